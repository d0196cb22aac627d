#include "xbrl/sending/overdracht.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/paths.h"
#include "foundation/dates.h"
#include "foundation/fileutils.h"
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "foundation/storageareas.h"
#include "foundation/strtypes.h"
#include "foundation/sysinfo.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/codec1252.h"
#include "platform/privatefolder.h"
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
    if (!MaakMap(dir, &fout) && !fout.empty()) {
      Melding = fout;
      return false;
    }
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

namespace {

// ---- Placement records ----
//
// Before a send file is placed, a record of it is written into
// PlaatsingenMap() under the message identifier: the file's path, what stood
// under that name before, the size and a checksum of the bytes being
// placed, and the queue (with the processing list beside it) or status file
// that is to name the file. The sending process holds the record with a
// flock until it removes it again.

const std::string kPlaatsingExt = ".plaatsing";

// FNV-1a, 64 bits: tells the bytes a send was placing from other bytes
// under the same name.
std::uint64_t Controlegetal(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ULL;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

// What stands under a name: "" when nothing does, "?" when that cannot be
// told, else its size and modification time, which a file placed over it
// changes. (Device and inode numbers are left out: on a network share they
// may differ after the share is mounted again.)
std::string Identiteit(const std::string& pad) {
  struct stat st{};
  if (::lstat(pad.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? "" : "?";
  return std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + " " +
         std::to_string(st.st_mtim.tv_nsec);
}

struct TPlaatsing {
  std::string bestand;  // the send file
  std::string eerder;   // Identiteit of what stood under its name before
  std::uint64_t grootte = 0;
  std::uint64_t controle = 0;
  std::string wachtrij;       // the queue that is to name it ('' with a status file)
  std::string verwerking;     // the processing list beside that queue
  std::string statusbestand;  // the status file that is to name it ('' with a queue)
};

constexpr int kPlaatsingRegels = 7;

std::string AlsTekst(const TPlaatsing& p) {
  std::string t;
  const auto regel = [&t](const char* sleutel, const std::string& waarde) {
    t += sleutel;
    t += '=';
    t += waarde;
    t += '\n';
  };
  regel("bestand", p.bestand);
  regel("eerder", p.eerder);
  regel("grootte", std::to_string(p.grootte));
  regel("controle", std::to_string(p.controle));
  regel("wachtrij", p.wachtrij);
  regel("verwerking", p.verwerking);
  regel("statusbestand", p.statusbestand);
  return t;
}

bool LeesGetal(const std::string& tekst, std::uint64_t& getal) {
  const auto [eind, fout] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), getal);
  return fout == std::errc() && eind == tekst.data() + tekst.size() && !tekst.empty();
}

bool UitTekst(const std::string& tekst, TPlaatsing& p) {
  std::istringstream in(tekst);
  std::string regel;
  int gelezen = 0;
  while (std::getline(in, regel)) {
    const auto is = regel.find('=');
    if (is == std::string::npos) return false;
    const std::string sleutel = regel.substr(0, is), waarde = regel.substr(is + 1);
    if (sleutel == "bestand")
      p.bestand = waarde;
    else if (sleutel == "eerder")
      p.eerder = waarde;
    else if (sleutel == "grootte") {
      if (!LeesGetal(waarde, p.grootte)) return false;
    } else if (sleutel == "controle") {
      if (!LeesGetal(waarde, p.controle)) return false;
    } else if (sleutel == "wachtrij")
      p.wachtrij = waarde;
    else if (sleutel == "verwerking")
      p.verwerking = waarde;
    else if (sleutel == "statusbestand")
      p.statusbestand = waarde;
    else
      return false;
    ++gelezen;
  }
  return gelezen == kPlaatsingRegels && !p.bestand.empty() && p.bestand.front() == '/';
}

void SyncMap(const std::string& map) {
  const int fd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The record of one placing. Leg writes it durably under its name and holds
// it; Wis removes it. Dropped without Wis (a send that raised halfway), the
// record stays for the next clean-up, which looks at what the send left.
class TPlaatsingsRecord {
 public:
  TPlaatsingsRecord() = default;
  ~TPlaatsingsRecord() {
    if (fd_ >= 0) ::close(fd_);
  }
  TPlaatsingsRecord(const TPlaatsingsRecord&) = delete;
  TPlaatsingsRecord& operator=(const TPlaatsingsRecord&) = delete;

  // False (nothing left behind) when the record cannot be written.
  bool Leg(const std::string& berichtID, const TPlaatsing& p) {
    const std::string tekst = AlsTekst(p);
    // A name with a line end would make the record unreadable.
    if (std::count(tekst.begin(), tekst.end(), '\n') != kPlaatsingRegels) return false;
    const std::string map = PlaatsingenMap();
    if (!platform::makePrivateFolder(map)) return false;
    const std::string naam = map + berichtID + kPlaatsingExt;
    // Written under a hidden name and renamed: the record is whole or absent.
    std::string tijdelijk = map + "." + berichtID + kPlaatsingExt + ".XXXXXX";
    const int fd = ::mkostemp(tijdelijk.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The lock goes with the file through the rename; a file system without
    // such locks only loses the guard against a second program of this user.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const bool geschreven =
        VolledigSchrijven(fd, reinterpret_cast<const std::uint8_t*>(tekst.data()), tekst.size(), 0) &&
        ::fsync(fd) == 0 && ::rename(tijdelijk.c_str(), naam.c_str()) == 0;
    if (!geschreven) {
      ::unlink(tijdelijk.c_str());
      ::close(fd);
      return false;
    }
    SyncMap(map);
    fd_ = fd;
    naam_ = naam;
    return true;
  }

  void Wis() {
    if (fd_ < 0) return;
    // Only the record this send wrote and holds.
    struct stat st{};
    std::string reden;
    if (::fstat(fd_, &st) == 0) VerwijderEigen(naam_, st, reden);
    SyncMap(PlaatsingenMap());
    ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  std::string naam_;
};

enum class Wachtrijstand { Genoemd, NietGenoemd, Onbekend };

// Whether the queue (read under its lock) names the message. A queue that
// does not exist is looked at through its lock too when the lock file is
// there: another program may be making it just now.
Wachtrijstand NoemtBericht(const std::string& wachtrij, const std::string& berichtID) {
  if (wachtrij.empty()) return Wachtrijstand::NietGenoemd;
  // The queue's folder as named: a link to nothing there is something.
  const TOnderNaam map = OnderNaam(SplitsPad(wachtrij).map);
  if (map != TOnderNaam::Iets) return map == TOnderNaam::Niets ? Wachtrijstand::NietGenoemd : Wachtrijstand::Onbekend;
  TStatuslijst lijst;
  std::vector<std::string> meldingen;
  lijst.VangMeldingen(&meldingen);
  lijst.SetFileNaam(wachtrij);
  const TOnderNaam bestand = OnderNaam(wachtrij), slot = OnderNaam(lijst.LockNaam());
  if (bestand == TOnderNaam::Onbekend || slot == TOnderNaam::Onbekend) return Wachtrijstand::Onbekend;
  if (bestand == TOnderNaam::Niets && slot == TOnderNaam::Niets) return Wachtrijstand::NietGenoemd;
  // A damaged record might be the one that names it.
  if (!lijst.LeesOnderSlot() || !lijst.Beschadigd().empty()) return Wachtrijstand::Onbekend;
  for (const TStatusRec& r : lijst.Records())
    if (r.BerichtID() == berichtID) return Wachtrijstand::Genoemd;
  return Wachtrijstand::NietGenoemd;
}

bool LeesRecordTekst(int fd, std::string& tekst) {
  constexpr std::size_t kMax = 64 * 1024;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > static_cast<off_t>(kMax)) return false;
  tekst.resize(static_cast<std::size_t>(st.st_size));
  return VolledigLezen(fd, reinterpret_cast<std::uint8_t*>(tekst.data()), tekst.size(), 0);
}

// The folder a path names, as the folder it is (links and ".." resolved,
// no trailing '/'); '' when it cannot be told.
std::string EchteMap(const std::string& map) {
  if (map.empty()) return "";
  char* echt = ::realpath(map.c_str(), nullptr);
  if (!echt) return "";
  std::string r(echt);
  std::free(echt);
  return r;
}

// Whether two paths name the same place for a file (which need not exist
// yet): the same text, or the same path once links and ".." are resolved as
// far as the folders exist.
bool ZelfdePlek(const std::string& a, const std::string& b) {
  if (a == b) return true;
  if (a.empty() || b.empty() || a.front() != '/' || b.front() != '/') return false;
  std::error_code ecA, ecB;
  const std::filesystem::path echtA = std::filesystem::weakly_canonical(a, ecA);
  const std::filesystem::path echtB = std::filesystem::weakly_canonical(b, ecB);
  return !ecA && !ecB && echtA == echtB;
}

// The send file a record names, when it is one this program places: the
// message's own name (prefix and digits, ".xbrl") in the folder of files to
// send as the settings give it now, to be named by the queue and processing
// list (or the status file) this program uses there. The path returned lies
// in that folder as it is (links resolved); '' for any other record, which
// is not trusted with a file.
std::string EigenVerzendbestand(const TPlaatsing& p, const std::string& berichtID, const std::string& voorvoegsel) {
  if (berichtID.size() <= voorvoegsel.size() || berichtID.compare(0, voorvoegsel.size(), voorvoegsel) != 0 ||
      !IsBruikbaarBerichtID(berichtID))
    return "";
  for (std::size_t i = voorvoegsel.size(); i < berichtID.size(); ++i)
    if (berichtID[i] < '0' || berichtID[i] > '9') return "";
  const auto [map, naam] = SplitsPad(p.bestand);
  if (naam != berichtID + ".xbrl") return "";
  const std::string verzendDir = GetVerzendDir();
  if (verzendDir.empty()) return "";
  const std::string echt = EchteMap(map);
  if (echt.empty() || echt != EchteMap(wtAlg32::ZetOmNaarUNC(verzendDir))) return "";
  if (p.statusbestand.empty()) {
    if (!ZelfdePlek(p.wachtrij, WachtrijNaam()) || !ZelfdePlek(p.verwerking, ProcessingNaam())) return "";
  } else {
    TStatusRec rec;
    rec.SetBerichtID(berichtID);
    if (!p.wachtrij.empty() || !p.verwerking.empty() || !ZelfdePlek(p.statusbestand, StatusBestandsnaam(rec)))
      return "";
  }
  return echt + "/" + naam;
}

// An entry under a record's name that this program does not remove (not a
// regular file of this user's, or no longer the one looked at): it stays,
// and the log says so once in a run, not at every clean-up.
void Gelaten(const std::string& record, const std::string& reden) {
  if (!reden.empty() && EersteKeer(record + "\n" + reden))
    wtAlg32::FoutMelding("Plaatsingsrecord " + PadInMelding(record) + " niet verwijderd: " + reden +
                             ". Het verzendgebied is ongemoeid gelaten.",
                         true);
}

// The entry under a record's name when it is a regular file of this
// user's; anything else is left (and said once, with its kind) and gives
// no file.
TGedeeldBestand EigenRecord(const std::string& record) {
  const TIngang ingang = BekijkIngang(record);
  if (!ingang.bestaat()) return {};
  if (ingang.soort != TIngang::Soort::Bestand || !ingang.eigen()) {
    Gelaten(record, IngangSoort(ingang));
    return {};
  }
  TGedeeldBestand bestand = OpenGedeeld(record, O_RDONLY, 0, TEigendom::AlleenEigen);
  if (!bestand) Gelaten(record, IngangSoort(bestand.ingang));
  return bestand;
}

// A send file the clean-up leaves as it lies: said once in a run.
void VerzendbestandGelaten(const std::string& pad, const std::string& reden) {
  if (EersteKeer(pad + "\n" + reden))
    wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(pad) + " niet verwijderd: " + reden + ".", true);
}

// One surviving record: 1 when the send file it names was removed. The
// record goes once it has said what it can; it stays while the file or its
// queue cannot be looked at.
int RuimPlaatsingOp(const std::string& record, const std::string& berichtID, const std::string& voorvoegsel) {
  TGedeeldBestand bestand = EigenRecord(record);
  if (!bestand) return 0;
  const int fd = bestand.fd;
  // Held: the send that wrote it is still at work.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return 0;
  const struct stat gezien = bestand.st;
  const auto vergeet = [&record, &gezien] {
    std::string reden;
    if (VerwijderEigen(record, gezien, reden)) return true;
    Gelaten(record, reden);
    return false;
  };
  std::string tekst;
  TPlaatsing p;
  // A record that names anything but a send file of this program in its
  // place is no record of this program's: it is dropped and nothing else
  // is touched.
  std::string doel;
  if (!LeesRecordTekst(fd, tekst) || !UitTekst(tekst, p) || (doel = EigenVerzendbestand(p, berichtID, voorvoegsel)).empty()) {
    if (vergeet())
      wtAlg32::FoutMelding("Onleesbaar plaatsingsrecord " + PadInMelding(record) +
                               " verwijderd; het verzendgebied is ongemoeid gelaten.",
                           true);
    return 0;
  }
  // From here on the file is reached through its folder as it is.
  p.bestand = doel;
  const std::string nu = Identiteit(p.bestand);
  if (nu == "?") return 0;
  // Nothing was placed, or the name still holds what stood there before (or
  // what stood there could not be told then): the file is not the send's.
  if (nu.empty() || nu == p.eerder || p.eerder == "?") {
    vergeet();
    return 0;
  }
  // Only the very bytes that send was placing, in a regular file of this
  // user's, are its file: a link, FIFO, folder or another user's file under
  // the name is not (and is never opened or followed).
  TGedeeldBestand verzend = OpenGedeeld(p.bestand, O_RDONLY, 0, TEigendom::AlleenEigen);
  if (!verzend) {
    if (verzend.fout == 0) {
      VerzendbestandGelaten(p.bestand, IngangSoort(verzend.ingang));
      vergeet();
    }
    return 0;
  }
  const struct stat geplaatst = verzend.st;
  if (static_cast<std::uint64_t>(geplaatst.st_size) != p.grootte) {
    vergeet();
    return 0;
  }
  std::string inhoud(static_cast<std::size_t>(p.grootte), '\0');
  if (!inhoud.empty() &&
      !VolledigLezen(verzend.fd, reinterpret_cast<std::uint8_t*>(inhoud.data()), inhoud.size(), 0))
    return 0;
  verzend.sluit();
  if (Controlegetal(inhoud) != p.controle) {
    vergeet();
    return 0;
  }
  // Named after all (the send stopped just after writing its queue record).
  const TOnderNaam status = p.statusbestand.empty() ? TOnderNaam::Niets : OnderNaam(p.statusbestand);
  if (status == TOnderNaam::Onbekend) return 0;
  if (status == TOnderNaam::Iets) {
    vergeet();
    return 0;
  }
  for (const std::string& wachtrij : {p.wachtrij, p.verwerking}) {
    const Wachtrijstand stand = NoemtBericht(wachtrij, berichtID);
    if (stand == Wachtrijstand::Onbekend) return 0;
    if (stand == Wachtrijstand::Genoemd) {
      vergeet();
      return 0;
    }
  }
  std::string reden;
  if (!VerwijderEigen(p.bestand, geplaatst, reden)) {
    if (reden.empty())
      vergeet();  // gone already
    else
      VerzendbestandGelaten(p.bestand, reden);
    return 0;
  }
  wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(p.bestand) +
                           " verwijderd: een eerdere verzending is afgebroken voordat het in de wachtrij stond.",
                       true);
  vergeet();
  return 1;
}

bool EindigtOp(const std::string& tekst, const std::string& einde) {
  return tekst.size() >= einde.size() && tekst.compare(tekst.size() - einde.size(), einde.size(), einde) == 0;
}

int RuimOp(const std::string& voorvoegsel) {
  // Without the send folder of the settings no record can be judged: they
  // wait for a run that knows it.
  if (voorvoegsel.empty() || GetVerzendDir().empty()) return 0;
  // Nor while something else than a folder lies in place of one of the
  // program's own folders of files to send: nothing there is judged or
  // removed through it.
  {
    const TGebiedMap g = GebiedMapVan(GetVerzendDir());
    const TGedeeldeMap verzend = OpenSubmappen(g.basis, g.eigen, false);
    if (!verzend && verzend.ingang.bestaat()) {
      if (EersteKeer(verzend.melding))
        wtAlg32::FoutMelding("Het verzendgebied is niet opgeruimd. " + verzend.melding, true);
      return 0;
    }
  }
  const std::string map = PlaatsingenMap();
  std::vector<std::string> namen;
  {
    const std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(map.c_str()), ::closedir);
    if (!d) return 0;
    while (const dirent* e = ::readdir(d.get())) namen.emplace_back(e->d_name);
  }
  std::sort(namen.begin(), namen.end());
  int verwijderd = 0;
  for (const std::string& naam : namen) {
    if (naam.size() > 1 && naam.front() == '.') {
      // A record whose writing was cut off: its send file was not placed yet.
      if (naam.compare(1, voorvoegsel.size(), voorvoegsel) != 0 ||
          naam.find(kPlaatsingExt + ".", 1) == std::string::npos)
        continue;
      // Only a regular file of this user's, not held by a send at work.
      const TGedeeldBestand half = EigenRecord(map + naam);
      if (!half || (::flock(half.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) continue;
      std::string reden;
      if (!VerwijderEigen(map + naam, half.st, reden)) Gelaten(map + naam, reden);
      continue;
    }
    if (!EindigtOp(naam, kPlaatsingExt) || naam.compare(0, voorvoegsel.size(), voorvoegsel) != 0) continue;
    verwijderd += RuimPlaatsingOp(map + naam, naam.substr(0, naam.size() - kPlaatsingExt.size()), voorvoegsel);
  }
  return verwijderd;
}

// The send file this send placed ('geplaatst' as it was seen then) goes
// again; whatever lies there instead stays.
void VerwijderGeplaatst(const std::string& doel, const struct stat& geplaatst) {
  std::string reden;
  if (VerwijderEigen(doel, geplaatst, reden))
    wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(doel) + " verwijderd: het staat niet in de wachtrij.", true);
  else if (!reden.empty())
    wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(doel) + " niet verwijderd: " + reden + ".", true);
}

// An attachment with content goes into the folder of send reports under
// the message identifier, with the extension of its kind and the mode of a
// new shared file; whether that worked does not change the send. A link,
// FIFO, folder or another user's file under its name is refused.
void BewaarBijlage(std::istream& bijlage, const std::string& berichtID) {
  bijlage.seekg(0, std::ios::end);
  const auto grootte = bijlage.tellg();
  bijlage.seekg(0);
  if (grootte <= 0) return;
  const int soort = wtAlg32::GetDocTypeVanStream(bijlage);
  bijlage.clear();
  bijlage.seekg(0);
  const std::string bytes((std::istreambuf_iterator<char>(bijlage)), std::istreambuf_iterator<char>());
  const std::string map = GetVerslagDir();
  const std::string doel = VerzendbestandPad(wtAlg32::ZetOmNaarUNC(map), berichtID, soort);
  std::string fout;
  if ((!MaakMap(map, &fout) && !fout.empty()) || !EnsureDir(map, fout)) {
    wtAlg32::FoutMelding("Fout bij opslaan document:" + CRLF + fout + CRLF + PadInMelding(doel), false);
    return;
  }
  try {
    SchrijfInGedeeldeMap(doel, bytes, static_cast<int>(ModusVoorNieuw(doel)), TEigendom::AlleenEigen);
  } catch (const platform::EFileWrite& e) {
    wtAlg32::FoutMelding("Fout bij opslaan document:" + CRLF + e.what() + CRLF + PadInMelding(doel), false);
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding("Fout bij opslaan document:" + CRLF + platform::utf8ToCp1252Shown(e.what()) + CRLF +
                             PadInMelding(doel),
                         false);
  }
}

// The placing of a checked message: its record, the send file, the
// attachment, then the queue record or status file; the record goes once
// the file is named (or removed again). May raise.
bool PlaatsVerzendbestand(const TVerzendStatusRec& Rec, const TStatusRec& status, const std::string& Verzendtekst,
                          std::istream* Bijlage, std::string& Melding) {
  const std::string verzendDir = wtAlg32::ZetOmNaarUNC(GetVerzendDir());
  const std::string doel = VerzendbestandPad(verzendDir, Rec.BerichtID, wtAlg32::GetDocType(Verzendtekst));
  const auto nietOpgeslagen = [&Rec](const std::string& oorzaak) {
    std::string tekst =
        "Kon verzendbestand " + Rec.BerichtID + " niet opslaan in: " + PadInMelding(GetVerzendDir());
    if (!oorzaak.empty()) tekst += CRLF + oorzaak;
    return tekst;
  };
  std::string fout;
  // A link in place of the program's own folders is refused before
  // anything is written through it.
  if ((!MaakMap(verzendDir, &fout) && !fout.empty()) || !EnsureDir(verzendDir, fout)) {
    Melding = nietOpgeslagen(fout);
    return false;
  }

  const bool statusBestand = Rec.VerzendStatus == 10 && Instellingen().IsTVMDatabase;
  TPlaatsing plaatsing;
  plaatsing.bestand = doel;
  plaatsing.eerder = Identiteit(doel);
  plaatsing.grootte = Verzendtekst.size();
  plaatsing.controle = Controlegetal(Verzendtekst);
  if (statusBestand) {
    plaatsing.statusbestand = StatusBestandsnaam(status);
  } else {
    plaatsing.wachtrij = WachtrijNaam();
    plaatsing.verwerking = ProcessingNaam();
  }
  TPlaatsingsRecord record;
  if (!record.Leg(Rec.BerichtID, plaatsing))
    wtAlg32::FoutMelding("Kon het plaatsen van " + PadInMelding(doel) + " niet vastleggen in " +
                             PadInMelding(PlaatsingenMap()) +
                             "; een verzending die nu wordt afgebroken laat het bestand staan.",
                         true);

  // Names and fiscal numbers: the user's alone, or the office group's in a
  // shared area. Made durable before it is renamed into place.
  // Only nothing or a regular file of this user's is replaced: a link,
  // FIFO, folder or another user's file under the name is refused.
  bool geplaatst = false;
  struct stat geplaatstSt{};
  try {
    SchrijfInGedeeldeMap(doel, Verzendtekst, static_cast<int>(ModusVoorNieuw(doel)), TEigendom::AlleenEigen);
    geplaatst = true;
    ::lstat(doel.c_str(), &geplaatstSt);
  } catch (const platform::EFileWrite& e) {
    fout = e.what();
  } catch (const std::exception& e) {
    fout = platform::utf8ToCp1252Shown(e.what());
  }
  if (!geplaatst) {
    record.Wis();
    Melding = nietOpgeslagen(fout);
    return false;
  }
  if (Bijlage) BewaarBijlage(*Bijlage, Rec.BerichtID);
  // One failure gives one message, about the part that failed: the
  // queue's own messages are collected, not shown. A file that nothing
  // names does not stay behind.
  std::vector<std::string> meldingen;
  if (statusBestand) {
    if (!SchrijfStatusBestand(status, Rec.BerichtIDPartner, fout)) {
      VerwijderGeplaatst(doel, geplaatstSt);
      record.Wis();
      Melding = fout;
      return false;
    }
  } else if (!ZetInWachtrij(status, meldingen)) {
    VerwijderGeplaatst(doel, geplaatstSt);
    record.Wis();
    Melding = "Kon Statusrec niet in Statuslijst zetten";
    for (const std::string& m : meldingen) Melding += CRLF + m;
    return false;
  }
  record.Wis();
  // What the queue said on the way (damaged records set aside) goes with
  // the outcome.
  for (const std::string& m : meldingen) Melding += (Melding.empty() ? "" : CRLF) + m;
  return true;
}

}  // namespace

std::string PlaatsingenMap() { return wtAlg32::GetInstellingenDir() + "Verzendplaatsingen/"; }

std::string BerichtVoorvoegsel(const std::string& berichtID) {
  const auto streep = berichtID.rfind('_');
  if (streep == std::string::npos || streep == 0 || streep + 1 == berichtID.size()) return "";
  for (std::size_t i = streep + 1; i < berichtID.size(); ++i)
    if (berichtID[i] < '0' || berichtID[i] > '9') return "";
  return berichtID.substr(0, streep + 1);
}

void VergeetPlaatsing(const std::string& berichtID) {
  if (!IsBruikbaarBerichtID(berichtID)) return;
  const std::string record = PlaatsingenMap() + berichtID + kPlaatsingExt;
  const TGedeeldBestand bestand = EigenRecord(record);
  if (!bestand) return;
  // Held: a send of this message is at work and removes the record itself.
  if (::flock(bestand.fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
    std::string reden;
    if (VerwijderEigen(record, bestand.st, reden))
      SyncMap(PlaatsingenMap());
    else
      Gelaten(record, reden);
  }
}

int RuimVerweesdeVerzendbestandenOp(const std::string& voorvoegsel) {
  // A clean-up that fails is no reason to stop a send or a start.
  try {
    return RuimOp(voorvoegsel);
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding("Opruimen van het verzendgebied: " + std::string(e.what()), true);
    return 0;
  }
}

bool ZetTekstInTVM(TVerzendStatusRec Rec, const std::string& Verzendtekst, std::istream* Bijlage,
                   std::string& Melding) {
  // Placing a send is one command: its clean-up, the folder and queue locks
  // share one bound.
  TWachtRonde ronde;
  Melding.clear();
  if (IsLeegTekst(Verzendtekst)) {
    Melding = "Fout bij plaatsen in TVM:" + CRLF + "Verzendbestand niet gevuld";
    return false;
  }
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
    const TStatusRec status = MaakStatusRec(Rec);
    // What a killed send of this program left half-done goes first.
    RuimVerweesdeVerzendbestandenOp(BerichtVoorvoegsel(Rec.BerichtID));

    return PlaatsVerzendbestand(Rec, status, Verzendtekst, Bijlage, Melding);
  } catch (const std::exception& e) {
    Melding = "Fout bij plaatsen in TVM:" + CRLF + e.what();
    return false;
  }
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
