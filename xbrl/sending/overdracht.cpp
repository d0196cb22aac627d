#include "xbrl/sending/overdracht.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#include "foundation/paths.h"
#include "foundation/dates.h"
#include "foundation/fileutils.h"
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/storageareas.h"
#include "foundation/strtypes.h"
#include "foundation/sysinfo.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "xbrl/sending/berichtsoorten.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvminstellingen.h"

namespace Tvm {
namespace {

const std::string CRLF = "\r\n";

bool IsLeegTekst(std::string_view tekst) {
  for (char c : tekst)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

bool IsLeegNaTrimmen(const std::vector<std::string>& regels) {
  for (const auto& r : regels)
    if (!IsLeegTekst(r)) return false;
  return true;
}

std::string TweeCijfers(std::int32_t v) {
  std::string s = std::to_string(v);
  return s.size() >= 2 ? s : std::string(2 - s.size(), '0') + s;
}

std::string BelastingNummer(const TVerzendStatusRec& r) {
  std::string n;
  switch (r.BelastingNummerSoort) {
    case 0:
    case 1:
    case 10:
    case 11:
      n = r.FiNummer;
      break;
    case 2:
      n = r.FiNummer + "L" + TweeCijfers(r.Volgnummer);
      break;
    case 3:
    case 5:
      n = r.FiNummer + "B" + TweeCijfers(r.Volgnummer);
      break;
    case 4:
      n = r.FiNummer + "V";
      break;
    default:
      break;
  }
  return n.substr(0, 22);
}

// The send file's path: its identifier with the extension of its kind
// (".xbrl" for an instance).
std::string VerzendbestandPad(const std::string& map, const std::string& naam, int docSoort) {
  std::string doel = StrTypes::VoegSlashToe(map) + naam;
  const std::string ext = wtAlg32::GetDocExtensie(docSoort);
  if (!ext.empty()) {
    bool heeftExt = doel.size() >= ext.size();
    for (std::size_t i = 0; heeftExt && i < ext.size(); ++i) {
      char a = doel[doel.size() - ext.size() + i], b = ext[i];
      if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
      heeftExt = a == b;
    }
    if (!heeftExt) doel += ext;
  }
  return doel;
}

// The clean-up of RuimVerweesdeVerzendbestandenOp; may raise.
int RuimOp(const std::string& voorvoegsel, std::time_t minimaleLeeftijd);

}  // namespace

bool IsBruikbaarBerichtID(const std::string& id) {
  if (id.empty() || id.size() > 22 || id == "." || id == "..") return false;
  for (char c : id) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

TStatusRec MaakStatusRec(const TVerzendStatusRec& rec) {
  TStatusRec s;
  s.SetNaam(rec.Naam);
  s.SetAchternaam(rec.Achternaam);
  s.SetFiNummer(rec.FiNummer);
  s.SetBestandsnaam(rec.Bestandsnaam);
  const std::string datum = StrTypes::Vandaag();
  const std::string tijd = StrTypes::NuTijd();
  s.SetDatum(datum);
  s.SetAanmaakDatum(datum);
  s.SetTijd(tijd);
  s.SetAanmaakTijd(tijd);
  s.SetStatus(1);
  s.SetRunnummer(rec.Runnummer);
  s.SetProgramID(rec.ProgramID);
  s.SetBelastingNummer(BelastingNummer(rec));
  s.SetJaar(rec.Jaar);
  s.SetPeriode(rec.Periode);
  s.SetBelastingNummerSoort(rec.BelastingNummerSoort);
  s.SetVolgnummer(rec.Volgnummer);
  s.SetKlantAkkoordVia(rec.KlantAkkoordVia);
  s.SetExtraTekst(rec.ExtraTekst);
  s.SetGebruikPin(rec.GebruikPin.substr(0, 1));
  s.SetBerichtID(rec.BerichtID);
  s.SetVerzendMedium(rec.VerzendMedium.substr(0, 1));
  return s;
}

bool CheckTVM(std::string& Melding) {
  Melding.clear();
  try {
    if (HaalTVMdirsUitINI(Melding)) return true;
    const std::string dir = StrTypes::Trim(GetVerzendDir());
    if (dir.empty()) {
      if (Melding.empty()) Melding = "Opslaggebied te verzenden bestanden niet opgegeven";
      return false;
    }
    std::string fout;
    // Folders the program makes here hold names and fiscal numbers.
    MaakMap(dir);
    if (EnsureDir(dir, fout)) return true;
    Melding = fout;
    return false;
  } catch (const std::exception& e) {
    Melding = "Fout in CheckTVM:" + CRLF + e.what();
    return false;
  }
}

bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels, std::istream* Bijlage,
              std::string& Melding) {
  Melding.clear();
  if (IsLeegNaTrimmen(VerzendRegels)) {
    Melding = "Fout bij plaatsen in TVM:" + CRLF + "Verzendbestand niet gevuld";
    return false;
  }
  std::string tekst;
  try {
    std::size_t lengte = 0;
    for (const auto& r : VerzendRegels) lengte += r.size() + 2;
    tekst.reserve(lengte);
    for (const auto& r : VerzendRegels) {
      tekst += r;
      tekst += CRLF;
    }
  } catch (const std::exception& e) {
    Melding = "Fout bij plaatsen in TVM:" + CRLF + e.what();
    return false;
  }
  return ZetTekstInTVM(std::move(Rec), tekst, Bijlage, Melding);
}

TVerzendbestand::TVerzendbestand() = default;
TVerzendbestand::~TVerzendbestand() = default;

bool TVerzendbestand::Open(TVerzendStatusRec Rec, int DocSoort, std::string& Melding) {
  Melding.clear();
  schrijver_.reset();
  fout_.clear();
  open_ = false;
  try {
    if (!CheckTVM(Melding)) {
      if (Melding.empty()) Melding = "Check TVM faalt";
      return false;
    }
    if (Rec.VerzendStatus != 10 && Rec.VerzendStatus != 100) {
      Melding = "foutieve verzendStatus " + std::to_string(Rec.VerzendStatus);
      Rec.VerzendStatus = 100;
    }
    if (!IsGeldigBerichtID(Rec.BerichtID) || !IsBruikbaarBerichtID(Rec.BerichtID)) {
      Melding = "Bericht identificatie niet Ok (" + Rec.BerichtID + ")";
      // File name and queue field must name the same file inside its folder.
      if (!IsBruikbaarBerichtID(Rec.BerichtID)) return false;
    }
    if (Rec.BelastingNummerSoort == 0) {
      if (IsLoonSoort(Rec.ProgramID)) Rec.BelastingNummerSoort = 2;
      if (IsOBSUPSoort(Rec.ProgramID)) Rec.BelastingNummerSoort = 9;
      if (IsICPSoort(Rec.ProgramID)) Rec.BelastingNummerSoort = 5;
      if (IsOBSoort(Rec.ProgramID)) Rec.BelastingNummerSoort = 3;
    }
    status_ = MaakStatusRec(Rec);
    rec_ = std::move(Rec);
    // What a killed or failed send of this program left unqueued goes first.
    RuimVerweesdeVerzendbestandenOp(BerichtVoorvoegsel(rec_.BerichtID));

    const std::string verzendDir = wtAlg32::ZetOmNaarUNC(GetVerzendDir());
    MaakMap(verzendDir);
    doel_ = VerzendbestandPad(verzendDir, rec_.BerichtID, DocSoort);
    std::string fout;
    if (!EnsureDir(verzendDir, fout)) {
      Melding = NietOpgeslagen(fout);
      return false;
    }
    try {
      // Names and fiscal numbers: the user's alone, or the office group's
      // in a shared area.
      schrijver_ = std::make_unique<platform::AtomicFileWriter>(doel_,
                                                                static_cast<int>(ModusVoorNieuw(doel_)));
    } catch (const platform::EFileWrite& e) {
      fout_ = e.what();
    } catch (const std::exception& e) {
      fout_ = platform::utf8ToCp1252Shown(e.what());
    }
    if (!schrijver_) {
      Melding = NietOpgeslagen(fout_);
      return false;
    }
    open_ = true;
    return true;
  } catch (const std::exception& e) {
    Melding = "Fout bij plaatsen in TVM:" + CRLF + e.what();
    return false;
  }
}

void TVerzendbestand::Schrijf(std::string_view deel) {
  if (!schrijver_) return;
  try {
    schrijver_->write(deel);
  } catch (const platform::EFileWrite& e) {
    fout_ = e.what();
    schrijver_.reset();
  } catch (const std::exception& e) {
    fout_ = platform::utf8ToCp1252Shown(e.what());
    schrijver_.reset();
  }
}

std::size_t TVerzendbestand::Geschreven() const { return schrijver_ ? schrijver_->size() : 0; }

std::string TVerzendbestand::NietOpgeslagen(const std::string& oorzaak) const {
  std::string tekst = "Kon verzendbestand " + rec_.BerichtID + " niet opslaan in: " + PadInMelding(GetVerzendDir());
  if (!oorzaak.empty()) tekst += CRLF + oorzaak;
  return tekst;
}

void TVerzendbestand::VerwijderGeplaatst() {
  if (::unlink(doel_.c_str()) == 0)
    wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(doel_) + " verwijderd: het staat niet in de wachtrij.", true);
}

bool TVerzendbestand::Plaats(std::istream* Bijlage, std::string& Melding) {
  if (!open_) {
    if (Melding.empty()) Melding = "Fout bij plaatsen in TVM:" + CRLF + "Verzendbestand niet geopend";
    return false;
  }
  open_ = false;
  try {
    bool geplaatst = false;
    if (schrijver_) {
      try {
        schrijver_->commit();
        geplaatst = true;
      } catch (const platform::EFileWrite& e) {
        fout_ = e.what();
      } catch (const std::exception& e) {
        fout_ = platform::utf8ToCp1252Shown(e.what());
      }
    }
    // The file is made durable and placed first; the queue's new content is
    // made beside the queue only then, so the queue changes only once the
    // file it names is on disk under its name. A file whose writing failed
    // is not placed and the queue is not touched. The queue's own messages
    // are held back, so that one failure gives one message, about the part
    // that failed.
    TWachtrijToevoeging wachtrij;
    bool wachtrijBereid = false;
    const bool statusBestand = rec_.VerzendStatus == 10 && Instellingen().IsTVMDatabase;
    if (geplaatst && !statusBestand) wachtrijBereid = wachtrij.Bereid(status_);
    schrijver_.reset();
    if (!geplaatst) {
      Melding = NietOpgeslagen(fout_);
      return false;
    }
    // Held until the queue names the file: a clean-up of unqueued send
    // files (another start of the program) leaves a file alone while it is
    // held.
    const int vastgehouden = ::open(doel_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (vastgehouden >= 0) ::flock(vastgehouden, LOCK_SH | LOCK_NB);
    struct Loslaten {
      int fd;
      ~Loslaten() {
        if (fd >= 0) ::close(fd);
      }
    } loslaten{vastgehouden};
    std::string pad;
    if (Bijlage) {
      Bijlage->seekg(0, std::ios::end);
      const auto grootte = Bijlage->tellg();
      Bijlage->seekg(0);
      if (grootte > 0) {
        MaakMap(GetVerslagDir());
        if (wtAlg32::SaveDocumentnaarBestand(Bijlage, GetVerslagDir(), rec_.BerichtID) &&
            ZoekVerzendverslag(rec_.BerichtID, pad))
          ZetModusVoorNieuw(pad);
      }
    }
    if (TussenPlaatsenEnWachtrij()) TussenPlaatsenEnWachtrij()();
    if (statusBestand) {
      std::string fout;
      if (!SchrijfStatusBestand(status_, rec_.BerichtIDPartner, fout)) {
        VerwijderGeplaatst();
        Melding = fout;
        return false;
      }
    } else if (!wachtrijBereid || !wachtrij.Plaats()) {
      // Nothing names the file now: it does not stay behind.
      VerwijderGeplaatst();
      Melding = "Kon Statusrec niet in Statuslijst zetten";
      for (const std::string& m : wachtrij.Meldingen()) Melding += CRLF + m;
      return false;
    }
    // What the queue said on the way (damaged records set aside) goes with
    // the outcome.
    for (const std::string& m : wachtrij.Meldingen()) Melding += (Melding.empty() ? "" : CRLF) + m;
    return true;
  } catch (const std::exception& e) {
    Melding = "Fout bij plaatsen in TVM:" + CRLF + e.what();
    return false;
  }
}

std::function<void()>& TussenPlaatsenEnWachtrij() {
  static std::function<void()> stap;
  return stap;
}

std::string BerichtVoorvoegsel(const std::string& berichtID) {
  const auto streep = berichtID.rfind('_');
  if (streep == std::string::npos || streep == 0 || streep + 1 == berichtID.size()) return "";
  for (std::size_t i = streep + 1; i < berichtID.size(); ++i)
    if (berichtID[i] < '0' || berichtID[i] > '9') return "";
  return berichtID.substr(0, streep + 1);
}

int RuimVerweesdeVerzendbestandenOp(const std::string& voorvoegsel, std::time_t minimaleLeeftijd) {
  // A clean-up that fails is no reason to stop a send or a start.
  try {
    return RuimOp(voorvoegsel, minimaleLeeftijd);
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding("Opruimen van het verzendgebied: " + std::string(e.what()), true);
    return 0;
  }
}

namespace {

int RuimOp(const std::string& voorvoegsel, std::time_t minimaleLeeftijd) {
  if (voorvoegsel.empty()) return 0;
  const std::string map = GetVerzendDir();
  if (map.empty()) return 0;
  // Every queue this program or the sending module keeps: a message named
  // in any of them, or with a status file, stays.
  std::vector<std::string> wachtrijen = {WachtrijNaam(), ProcessingNaam()};
  if (!GetBapiDir().empty()) {
    wachtrijen.push_back(GetBapiDir() + "Status/Waiting.bpi");
    wachtrijen.push_back(GetBapiDir() + "Status/Waiting2.bpi");
    wachtrijen.push_back(GetBapiDir() + "Status/Processing.bpi");
  }
  std::set<std::string> genoemd;
  for (const std::string& naam : wachtrijen) {
    struct stat st{};
    if (::stat(naam.c_str(), &st) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) continue;
      return 0;  // a queue that cannot be looked at: nothing is removed
    }
    TStatuslijst lijst;
    std::vector<std::string> meldingen;
    lijst.VangMeldingen(&meldingen);
    lijst.SetFileNaam(naam);
    if (!lijst.LeesLijst(2, true) || !lijst.Beschadigd().empty()) return 0;
    for (const TStatusRec& r : lijst.Records()) genoemd.insert(r.BerichtID());
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(map.c_str()), ::closedir);
  if (!d) return 0;
  const std::time_t nu = std::time(nullptr);
  int verwijderd = 0;
  while (const dirent* e = ::readdir(d.get())) {
    const std::string naam = e->d_name;
    static const std::string ext = ".xbrl";
    if (naam.size() <= voorvoegsel.size() + ext.size() || naam.compare(0, voorvoegsel.size(), voorvoegsel) != 0 ||
        naam.compare(naam.size() - ext.size(), ext.size(), ext) != 0)
      continue;
    const std::string id = naam.substr(0, naam.size() - ext.size());
    if (BerichtVoorvoegsel(id) != voorvoegsel || id.size() > 22 || genoemd.count(id)) continue;
    const std::string pad = StrTypes::VoegSlashToe(map) + naam;
    struct stat st{};
    if (::stat((StrTypes::VoegSlashToe(map) + id + ".sts").c_str(), &st) == 0) continue;
    // Only a file of this user, no longer being written, and not held by a
    // send that is queueing it.
    if (::lstat(pad.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        nu - st.st_mtime < minimaleLeeftijd)
      continue;
    const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    const bool vrij = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (vrij && ::unlink(pad.c_str()) == 0) {
      ++verwijderd;
      wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(pad) +
                               " verwijderd: het stond niet in de wachtrij (een eerdere verzending is afgebroken).",
                           true);
    }
    ::close(fd);
  }
  return verwijderd;
}

}  // namespace

bool ZetTekstInTVM(TVerzendStatusRec Rec, const std::string& Verzendtekst, std::istream* Bijlage,
                   std::string& Melding) {
  Melding.clear();
  if (IsLeegTekst(Verzendtekst)) {
    Melding = "Fout bij plaatsen in TVM:" + CRLF + "Verzendbestand niet gevuld";
    return false;
  }
  TVerzendbestand bestand;
  if (!bestand.Open(std::move(Rec), wtAlg32::GetDocType(Verzendtekst), Melding)) return false;
  bestand.Schrijf(Verzendtekst);
  return bestand.Plaats(Bijlage, Melding);
}

bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels,
              const std::vector<std::string>& BijlageRegels, std::string& Melding) {
  std::stringstream bijlage;
  for (const auto& r : BijlageRegels) bijlage << r << "\r\n";
  return ZetInTVM(std::move(Rec), VerzendRegels, &bijlage, Melding);
}

void MeldResultaatTVM(std::string Melding, bool Gelukt) {
  if (Gelukt && Melding.empty()) return;
  Melding = (Gelukt ? "Verzending in TVM geplaatst." : "Fout in ZetInTVM") + CRLF + Melding;
  wtAlg32::FoutMelding(Melding, false);
}

bool ZetTekstInTVM(TVerzendStatusRec Rec, const std::string& Verzendtekst, std::istream* Bijlage) {
  std::string melding;
  const bool gelukt = ZetTekstInTVM(std::move(Rec), Verzendtekst, Bijlage, melding);
  MeldResultaatTVM(melding, gelukt);
  return gelukt;
}

bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels,
              const std::vector<std::string>& BijlageRegels) {
  std::string melding;
  const bool gelukt = ZetInTVM(std::move(Rec), VerzendRegels, BijlageRegels, melding);
  MeldResultaatTVM(melding, gelukt);
  return gelukt;
}

}  // namespace Tvm
