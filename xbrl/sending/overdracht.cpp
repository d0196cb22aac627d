#include "xbrl/sending/overdracht.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <string_view>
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
#include "platform/filerights.h"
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

bool CheckTVM(std::string& Melding, TTermijn& termijn) {
  Melding.clear();
  try {
    if (HaalTVMdirsUitINI(Melding, termijn)) return true;
    const std::string dir = StrTypes::Trim(GetVerzendDir());
    if (dir.empty()) {
      if (Melding.empty()) Melding = "Opslaggebied te verzenden bestanden niet opgegeven";
      return false;
    }
    // Folders the program makes here hold names and fiscal numbers. The
    // folder is tested as opened, not again through its path.
    const TGedeeldeMap map = MaakEnOpenMap(dir);
    if (!map) {
      Melding = map.melding;
      return false;
    }
    return EnsureDir(map.fd, dir, Melding, termijn);
  } catch (const std::exception& e) {
    Melding = "Het opslaggebied van Telvaro kon niet worden gecontroleerd:" + CRLF + e.what();
    return false;
  }
}

bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels, std::istream* Bijlage,
              std::string& Melding, TTermijn& termijn, bool* aandacht) {
  if (aandacht) *aandacht = false;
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
  return ZetTekstInTVM(std::move(Rec), tekst, Bijlage, Melding, termijn, nullptr, aandacht);
}

namespace {

// The send file this send placed ('geplaatst' as it was seen then) goes
// again, from the folder it was placed in; whatever lies there instead
// stays. True when nothing of this send is left under the name. 'zin'
// says to the user what became of it, and that the return can be sent
// again.
bool VerwijderGeplaatst(const TGedeeldeMap& map, const std::string& kaal, const std::string& doel,
                        const struct stat& geplaatst, std::string& zin, TTermijn& termijn) {
  const std::string later = CRLF + "U kunt de aangifte later opnieuw verzenden met Verzendbestand aanmaken.";
  std::string reden;
  if (VerwijderEigen(map.fd, kaal, geplaatst, reden, termijn)) {
    wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(doel) + " verwijderd: het staat niet in de wachtrij.", true);
    zin = "Het verzendbestand " + PadInMelding(doel) + " is weer verwijderd." + later;
    return true;
  }
  if (reden.empty()) {  // gone already
    zin = "Het verzendbestand " + PadInMelding(doel) + " is er niet meer." + later;
    return true;
  }
  wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(doel) + " niet verwijderd: " + reden + ".", true);
  zin = "Het verzendbestand " + PadInMelding(doel) + " kon niet worden verwijderd (" + reden +
        ") en blijft staan; het wordt niet verzonden." + later;
  // Whatever else lies under the name by now is no file of this send's.
  return !BekijkIngang(map.fd, kaal.c_str()).isHetzelfde(geplaatst);
}

// Why the folder 'pad' no longer is the folder 'map' opened at its check
// (what lies in its place now, or that another folder does), or "".
std::string MapVervangen(const std::string& pad, const TGedeeldeMap& map) {
  const TGedeeldeMap nu = OpenMapVanGebied(pad);
  if (!nu) return nu.melding;
  struct stat a{}, b{};
  if (::fstat(nu.fd, &a) == 0 && ::fstat(map.fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) return "";
  return "De map " + PadInMelding(pad) + " is tijdens het plaatsen door een andere map vervangen.";
}

// An attachment with content goes into the folder of send reports under
// the message identifier, with the extension of its kind and the mode of a
// new shared file; whether that worked does not change the send. A link,
// FIFO, folder or another user's file under its name is refused.
void BewaarBijlage(std::istream& bijlage, const std::string& berichtID, TTermijn& termijn) {
  bijlage.seekg(0, std::ios::end);
  const auto grootte = bijlage.tellg();
  bijlage.seekg(0);
  if (grootte <= 0) return;
  const int soort = wtAlg32::GetDocTypeVanStream(bijlage);
  bijlage.clear();
  bijlage.seekg(0);
  const std::string bytes((std::istreambuf_iterator<char>(bijlage)), std::istreambuf_iterator<char>());
  const std::string mapNaam = GetVerslagDir();
  const std::string doel = VerzendbestandPad(wtAlg32::ZetOmNaarUNC(mapNaam), berichtID, soort);
  // Written in the folder as checked.
  const TGedeeldeMap map = MaakEnOpenMap(mapNaam);
  std::string fout = map.melding;
  if (!map || !EnsureDir(map.fd, mapNaam, fout, termijn)) {
    wtAlg32::FoutMelding("Fout bij opslaan document:" + CRLF + fout + CRLF + PadInMelding(doel), false);
    return;
  }
  try {
    SchrijfInGedeeldeMap(map, SplitsPad(doel).naam, doel, bytes, -1, TEigendom::AlleenEigen);
  } catch (const platform::EFileWrite& e) {
    // The document named once, then why.
    wtAlg32::FoutMelding("Fout bij opslaan document:" + CRLF + PadInMelding(doel) + CRLF + e.reason(), false);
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
                          std::istream* Bijlage, std::string& Melding, TTermijn& termijn, TNaamGebruik* naamGebruik,
                          bool& aandacht) {
  const std::string verzendDir = wtAlg32::ZetOmNaarUNC(GetVerzendDir());
  const std::string doel = VerzendbestandPad(verzendDir, Rec.BerichtID, wtAlg32::GetDocType(Verzendtekst));
  const auto nietOpgeslagen = [&Rec](const std::string& oorzaak) {
    std::string tekst =
        "Kon verzendbestand " + Rec.BerichtID + " niet opslaan in: " + PadInMelding(GetVerzendDir());
    if (!oorzaak.empty()) tekst += CRLF + oorzaak;
    return tekst;
  };
  // A link in place of the program's own folders is refused before
  // anything is written through it, and the folder as checked is the one
  // written in: a folder put in its place afterwards is never written in.
  const TGedeeldeMap map = MaakEnOpenMap(verzendDir);
  const std::string kaal = SplitsPad(doel).naam;
  std::string fout = map.melding;
  if (!map || !EnsureDir(map.fd, verzendDir, fout, termijn)) {
    Melding = nietOpgeslagen(fout);
    return false;
  }

  const bool statusBestand = Rec.VerzendStatus == 10 && Instellingen().IsTVMDatabase;
  TPlaatsing plaatsing;
  plaatsing.bestand = doel;
  plaatsing.eerder = Identiteit(map.fd, kaal);
  plaatsing.grootte = Verzendtekst.size();
  plaatsing.controle = Controlegetal(Verzendtekst);
  // Which return it is, for the start that finds the send cut off.
  plaatsing.naam = Rec.Naam;
  plaatsing.fiNummer = Rec.FiNummer;
  plaatsing.aangifte = Rec.Aangiftebestand.empty() ? Rec.Bestandsnaam : PadInMelding(Rec.Aangiftebestand);
  if (statusBestand) {
    plaatsing.statusbestand = StatusBestandsnaam(status);
  } else {
    plaatsing.wachtrij = WachtrijNaam();
    plaatsing.verwerking = ProcessingNaam();
  }
  TPlaatsingsRecord record;
  if (!record.Leg(Rec.BerichtID, plaatsing, termijn))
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
    // A colleague's send placed under the same name since the look (a copy
    // of this return made ready at the same moment) is refused in the
    // rename itself, not replaced.
    SchrijfInGedeeldeMap(map, kaal, doel, Verzendtekst, -1, TEigendom::AlleenEigen, [&](const struct stat* oud) {
      if (oud && oud->st_uid != EigenGebruiker()) {
        const TIngang nu = BekijkIngang(map.fd, kaal.c_str());
        throw platform::EFileWrite(IngangMelding(doel, nu), IngangReden(nu));
      }
    });
    geplaatst = true;
    ::fstatat(map.fd, kaal.c_str(), &geplaatstSt, AT_SYMLINK_NOFOLLOW);
  } catch (const platform::EFileWrite& e) {
    fout = e.what();
  } catch (const std::exception& e) {
    fout = platform::utf8ToCp1252Shown(e.what());
  }
  if (!geplaatst) {
    record.Wis(termijn);
    // A colleague's send file under the name (a copy of this return made
    // ready at the same moment): the name is that send's, this one may take
    // another. The refusal itself is said in the writer's words.
    if (const TIngang nu = BekijkIngang(map.fd, kaal.c_str());
        naamGebruik && nu.soort == TIngang::Soort::Bestand && !nu.eigen())
      *naamGebruik = TNaamGebruik::Bezet;
    Melding = nietOpgeslagen(fout);
    return false;
  }
  // The sending module finds the file by the folder's name: when that no
  // longer leads to the folder written in (another user put something in
  // its place meanwhile), the file is not where the queue would send the
  // module, so it is taken back and the send refused.
  std::string teruggenomen;
  if (const std::string weg = MapVervangen(verzendDir, map); !weg.empty()) {
    if (VerwijderGeplaatst(map, kaal, doel, geplaatstSt, teruggenomen, termijn)) record.Wis(termijn);
    Melding = nietOpgeslagen(weg) + CRLF + teruggenomen;
    return false;
  }
  if (Bijlage) BewaarBijlage(*Bijlage, Rec.BerichtID, termijn);
  // One failure gives one message, about the part that failed: the
  // queue's own messages are collected, not shown. A file that nothing
  // names does not stay behind.
  std::vector<std::string> meldingen;
  std::vector<TVervangenVerzending> vervangen;
  // The placing record goes only once the file it names is gone: a file
  // whose removal was refused keeps its record for a later clean-up.
  if (statusBestand) {
    if (!SchrijfStatusBestand(status, Rec.BerichtIDPartner, fout, termijn)) {
      if (VerwijderGeplaatst(map, kaal, doel, geplaatstSt, teruggenomen, termijn)) record.Wis(termijn);
      Melding = fout + CRLF + teruggenomen;
      return false;
    }
  } else if (!ZetInWachtrij(status, meldingen, termijn, &vervangen)) {
    if (VerwijderGeplaatst(map, kaal, doel, geplaatstSt, teruggenomen, termijn)) record.Wis(termijn);
    // Under the heading that the return was not made ready: that the
    // queue was not changed, why (each cause once), and what became of the
    // file.
    Melding = "De wachtrij voor verzending is niet bijgewerkt.";
    for (const std::string& m : meldingen) Melding += CRLF + m;
    Melding += CRLF + teruggenomen;
    return false;
  }
  record.Wis(termijn);
  // What the queue said on the way (damaged records set aside) goes with
  // the outcome, and so do the waiting sends of this return it replaced.
  for (const std::string& m : meldingen) Melding += (Melding.empty() ? "" : CRLF) + m;
  if (const std::string v = VervangenMelding(vervangen); !v.empty()) Melding += (Melding.empty() ? "" : CRLF) + v;
  if (!meldingen.empty() || VraagtAandacht(vervangen)) aandacht = true;
  // Another send under the same name (a colleague's copy of this return
  // made ready at the same moment) may have put its file there since: the
  // queue then sends that one, and the sender is told.
  if (const TIngang nu = BekijkIngang(map.fd, kaal.c_str()); !nu.isHetzelfde(geplaatstSt)) {
    std::string wat = "Het verzendbestand " + PadInMelding(doel) + " is na het plaatsen vervangen";
    if (nu.bestaat())
      wat += " door een bestand van gebruiker " + platform::utf8ToCp1252Shown(platform::ownerName(nu.st.st_uid));
    wat += "; de wachtrij verzendt wat daar nu staat, niet deze verzending. Controleer de aangifte en verzend "
           "haar zo nodig opnieuw.";
    Melding += (Melding.empty() ? "" : CRLF) + wat;
    aandacht = true;
  }
  return true;
}

}  // namespace

bool ZetTekstInTVM(TVerzendStatusRec Rec, const std::string& Verzendtekst, std::istream* Bijlage,
                   std::string& Melding, TTermijn& termijn, TNaamGebruik* naamGebruik, bool* aandacht) {
  Melding.clear();
  if (aandacht) *aandacht = false;
  bool vraagt = false;
  // Every way out says whether what Melding holds asks the user anything.
  const auto uit = [&](bool gelukt) {
    if (aandacht) *aandacht = vraagt;
    return gelukt;
  };
  if (naamGebruik) *naamGebruik = TNaamGebruik::Vrij;
  if (IsLeegTekst(Verzendtekst)) {
    Melding = "Fout bij plaatsen in TVM:" + CRLF + "Verzendbestand niet gevuld";
    return false;
  }
  try {
    if (!CheckTVM(Melding, termijn)) {
      if (Melding.empty()) Melding = "Check TVM faalt";
      return false;
    }
    if (Rec.VerzendStatus != 10 && Rec.VerzendStatus != 100) {
      Melding = "foutieve verzendStatus " + std::to_string(Rec.VerzendStatus);
      Rec.VerzendStatus = 100;
      vraagt = true;
    }
    if (!IsGeldigBerichtID(Rec.BerichtID) || !IsBruikbaarBerichtID(Rec.BerichtID)) {
      Melding = "Bericht identificatie niet Ok (" + Rec.BerichtID + ")";
      vraagt = true;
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
    // What a killed send of this program left half-done goes first; a
    // colleague's send file such a send left named by no queue is said at
    // once, in a box of its own.
    RuimVerweesdeVerzendbestandenOp(BerichtVoorvoegsel(Rec.BerichtID), nullptr, termijn);
    // A send file another send still needs is never replaced.
    std::string reden;
    const std::string doel = VerzendbestandPad(wtAlg32::ZetOmNaarUNC(GetVerzendDir()), Rec.BerichtID,
                                               wtAlg32::GetDocType(Verzendtekst));
    const TNaamGebruik gebruik = BerichtNaamGebruik(status, doel, reden, termijn);
    if (naamGebruik) *naamGebruik = gebruik;
    if (gebruik != TNaamGebruik::Vrij) {
      Melding = "Het verzendbestand " + Rec.BerichtID + " is niet aangemaakt: " + reden + ".";
      return false;
    }

    return uit(PlaatsVerzendbestand(Rec, status, Verzendtekst, Bijlage, Melding, termijn, naamGebruik, vraagt));
  } catch (const std::exception& e) {
    Melding = "Fout bij plaatsen in TVM:" + CRLF + e.what();
    return uit(false);
  }
}

bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels,
              const std::vector<std::string>& BijlageRegels, std::string& Melding, TTermijn& termijn) {
  std::stringstream bijlage;
  for (const auto& r : BijlageRegels) bijlage << r << "\r\n";
  return ZetInTVM(std::move(Rec), VerzendRegels, &bijlage, Melding, termijn);
}

void MeldResultaatTVM(std::string Melding, bool Gelukt, bool Aandacht) {
  if (Gelukt && Melding.empty()) return;
  Melding = (Gelukt ? "Verzending in TVM geplaatst." : "De aangifte kon niet klaar worden gezet voor verzending:") + CRLF + Melding;
  // A send placed is a success, also one that replaces a waiting send: an
  // error box only where it was not placed.
  const platform::MsgKind soort = !Gelukt   ? platform::MsgKind::Error
                                  : Aandacht ? platform::MsgKind::Warning
                                             : platform::MsgKind::Information;
  wtAlg32::ErrorMessage(Melding, soort, platform::mbOK, 0, false);
}

bool ZetTekstInTVM(TVerzendStatusRec Rec, const std::string& Verzendtekst, std::istream* Bijlage, TTermijn& termijn) {
  std::string melding;
  bool aandacht = false;
  const bool gelukt = ZetTekstInTVM(std::move(Rec), Verzendtekst, Bijlage, melding, termijn, nullptr, &aandacht);
  MeldResultaatTVM(melding, gelukt, aandacht);
  return gelukt;
}

bool ZetInTVM(TVerzendStatusRec Rec, const std::vector<std::string>& VerzendRegels,
              const std::vector<std::string>& BijlageRegels, TTermijn& termijn) {
  std::stringstream bijlage;
  for (const auto& r : BijlageRegels) bijlage << r << "\r\n";
  std::string melding;
  bool aandacht = false;
  const bool gelukt = ZetInTVM(std::move(Rec), VerzendRegels, &bijlage, melding, termijn, &aandacht);
  MeldResultaatTVM(melding, gelukt, aandacht);
  return gelukt;
}

}  // namespace Tvm
