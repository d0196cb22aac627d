// The records of send files being placed, and the clean-up of what a
// killed send left half-done (see overdracht.h for what each does).
#include "xbrl/sending/plaatsingen.h"

#include <fcntl.h>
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
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/fileutils.h"
#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "foundation/storageareas.h"
#include "platform/folders.h"
#include "platform/privatefolder.h"
#include "platform/atomicfile.h"
#include "platform/leftbehind.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvminstellingen.h"

namespace Tvm {
namespace {

// ---- Placement records ----
//
// Before a send file is placed, a record of it is written into
// PlaatsingenMap() under the message identifier: the file's path, what stood
// under that name before, the size and a checksum of the bytes being
// placed, the queue (with the processing list beside it) or status file
// that is to name the file, and which return it is. The sending process
// holds the record with a flock until it removes it again.

const std::string kPlaatsingExt = ".plaatsing";
// A send the clean-up removed, kept in the same form in a folder of its
// own until a start of the program has told the user: a clean-up made by
// a send of another program has no one to tell.
const std::string kAfgebrokenExt = ".afgebroken";
// The own files of waiting sends that a queue append replaced, to be
// removed once the queue without them is in place.
const std::string kVervangenExt = ".vervangen";
// The mark of a colleague's file in such a note.
const std::string kVanCollega = "collega";

// The lines that judge the file; the lines naming the return follow them
// (a record written before records named it has none).
constexpr int kPlaatsingRegels = 7;
constexpr int kAangifteRegels = 3;

// A name of the return on one line: a line end in it would end the record's
// line.
std::string OpEenRegel(std::string tekst) {
  for (char& c : tekst)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return tekst;
}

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
  regel("naam", OpEenRegel(p.naam));
  regel("finummer", OpEenRegel(p.fiNummer));
  regel("aangifte", OpEenRegel(p.aangifte));
  return t;
}

bool LeesGetal(const std::string& tekst, std::uint64_t& getal) {
  const auto [eind, fout] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), getal);
  return fout == std::errc() && eind == tekst.data() + tekst.size() && !tekst.empty();
}

bool UitTekst(const std::string& tekst, TPlaatsing& p) {
  std::istringstream in(tekst);
  std::string regel;
  int gelezen = 0, aangifte = 0;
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
    else {
      std::string* veld = sleutel == "naam"       ? &p.naam
                          : sleutel == "finummer" ? &p.fiNummer
                          : sleutel == "aangifte" ? &p.aangifte
                                                  : nullptr;
      if (!veld) return false;
      *veld = waarde;
      ++aangifte;
      continue;
    }
    ++gelezen;
  }
  return gelezen == kPlaatsingRegels && aangifte <= kAangifteRegels && !p.bestand.empty() &&
         p.bestand.front() == '/';
}

TGedeeldeMap OpenPlaatsingenMap(bool maken) { return OpenEigenMap(PlaatsingenMap(), maken); }

// A file as noted: device, inode, size and modification time; a file
// placed under its name since differs.
std::string StatTekst(const struct stat& st) {
  return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
         std::to_string(st.st_mtim.tv_sec) + " " + std::to_string(st.st_mtim.tv_nsec);
}

}  // namespace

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
std::string Identiteit(int mapFd, const std::string& kaal) {
  struct stat st{};
  if (::fstatat(mapFd, kaal.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT || errno == ENOTDIR ? "" : "?";
  return std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + " " +
         std::to_string(st.st_mtim.tv_nsec);
}
TPlaatsingsRecord::~TPlaatsingsRecord() {
  if (fd_ >= 0) ::close(fd_);
}

bool TPlaatsingsRecord::Leg(const std::string& berichtID, const TPlaatsing& p, TTermijn& termijn) {
  const std::string tekst = AlsTekst(p);
  // A name with a line end would make the record unreadable.
  if (std::count(tekst.begin(), tekst.end(), '\n') != kPlaatsingRegels + kAangifteRegels) return false;
  TGedeeldeMap map = OpenPlaatsingenMap(true);
  if (!map) return false;
  const std::string naam = berichtID + kPlaatsingExt;
  // Written whole by the atomic writer in the folder as opened, then held.
  // Until it is held, a clean-up of another program of this user may look
  // at it (and, nothing being placed yet, remove it): it is written again
  // until the name leads to the very record held. A file system without
  // such locks only loses the guard against a second program of this user.
  int fd = -1;
  bool fout = false;
  WachtOpAnder(termijn, [&] {
    try {
      platform::writeFileAtomicAt(map.fd, naam, PlaatsingenMap() + naam, tekst, 0600);
    } catch (const std::exception&) {
      fout = true;
      return true;
    }
    fd = ::openat(map.fd, naam.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat gehouden{};
    const int slot = ProbeerExclusief(fd);
    if ((slot == 0 || IsZonderSloten(slot)) && ::fstat(fd, &gehouden) == 0 &&
        BekijkIngang(map.fd, naam.c_str()).isHetzelfde(gehouden))
      return true;
    ::close(fd);
    fd = -1;
    return false;
  });
  if (fout || fd < 0) return false;
  fd_ = fd;
  map_ = std::move(map);
  naam_ = naam;
  return true;
}

bool TVervangNotitie::Leg(const std::string& berichtID, const std::vector<TVervangenBestand>& bestanden) {
  std::string tekst;
  for (const TVervangenBestand& b : bestanden) {
    // A name that would break its line is not noted (its removal then
    // rests on the send alone).
    if (b.pad.find_first_of("\t\r\n") != std::string::npos || b.berichtID.find_first_of("\t\r\n") != std::string::npos)
      continue;
    // A colleague's file is marked as such: only to be named, never removed.
    tekst += b.berichtID + "\t" + b.pad + "\t" + StatTekst(b.st) + (b.vanCollega ? "\t" + kVanCollega : "") + "\n";
  }
  if (tekst.empty() || !IsBruikbaarBerichtID(berichtID)) return false;
  TGedeeldeMap map = OpenPlaatsingenMap(true);
  if (!map) return false;
  const std::string naam = berichtID + kVervangenExt;
  try {
    platform::writeFileAtomicAt(map.fd, naam, PlaatsingenMap() + naam, tekst, 0600);
  } catch (const std::exception&) {
    return false;
  }
  if (::fstatat(map.fd, naam.c_str(), &st_, AT_SYMLINK_NOFOLLOW) != 0) return false;
  map_ = std::move(map);
  naam_ = naam;
  gelegd_ = true;
  return true;
}

void TVervangNotitie::Wis(TTermijn& termijn) {
  if (!gelegd_) return;
  gelegd_ = false;
  std::string reden;
  if (VerwijderEigen(map_.fd, naam_, st_, reden, termijn)) ::fsync(map_.fd);
}

void TPlaatsingsRecord::Wis(TTermijn& termijn) {
  if (fd_ < 0) return;
  // Only the record this send wrote and holds, in the folder it wrote it in.
  struct stat st{};
  std::string reden;
  if (::fstat(fd_, &st) == 0) VerwijderEigen(map_.fd, naam_, st, reden, termijn);
  ::fsync(map_.fd);
  ::close(fd_);
  fd_ = -1;
}

namespace {

enum class Wachtrijstand { Genoemd, NietGenoemd, Onbekend };
enum class Lijststand { Gelezen, Geen, Onbekend };

// The records of a queue or processing list, read under its lock: one try,
// or, with wachten, tries until the command's bound is spent. A list that
// does not exist is looked at through its lock too when the lock file is
// there: another program may be making it just now. Onbekend also when a
// record is damaged (it might be the one that matters).
Lijststand LeesLijstRecords(const std::string& wachtrij, bool wachten, std::vector<TStatusRec>& records,
                            TTermijn& termijn) {
  records.clear();
  if (wachtrij.empty()) return Lijststand::Geen;
  // The queue's folder as named: a link to nothing there is something.
  const TOnderNaam map = OnderNaam(SplitsPad(wachtrij).map);
  if (map != TOnderNaam::Iets) return map == TOnderNaam::Niets ? Lijststand::Geen : Lijststand::Onbekend;
  TStatuslijst lijst(termijn);
  std::vector<std::string> meldingen;
  lijst.VangMeldingen(&meldingen);
  lijst.SetFileNaam(wachtrij);
  const TOnderNaam bestand = lijst.OnderInMap(wachtrij), slot = lijst.OnderInMap(lijst.LockNaam());
  if (bestand == TOnderNaam::Onbekend || slot == TOnderNaam::Onbekend) return Lijststand::Onbekend;
  if (bestand == TOnderNaam::Niets && slot == TOnderNaam::Niets) return Lijststand::Geen;
  bool gelezen = lijst.LeesOnderSlot();
  if (!gelezen && wachten) gelezen = WachtOpAnder(termijn, [&lijst] { return lijst.LeesOnderSlot(); });
  if (!gelezen || !lijst.Beschadigd().empty()) return Lijststand::Onbekend;
  records = lijst.Records();
  return Lijststand::Gelezen;
}

// The records of a queue that another program holds now, as they stand,
// read without its lock: for a look at which names it holds, never for a
// change. Onbekend when it cannot be read whole (a writer may be at work).
Lijststand LeesLijstZonderSlot(const std::string& wachtrij, std::vector<TStatusRec>& records, TTermijn& termijn) {
  records.clear();
  TStatuslijst lijst(termijn);
  std::vector<std::string> meldingen;
  lijst.VangMeldingen(&meldingen);
  try {
    lijst.SetFileNaam(wachtrij);
  } catch (const std::exception&) {
    return Lijststand::Onbekend;
  }
  if (!lijst.LeesLijst(2, true) || !lijst.Beschadigd().empty()) return Lijststand::Onbekend;
  records = lijst.Records();
  return Lijststand::Gelezen;
}

// Whether the queue (read under its lock) names the message.
Wachtrijstand NoemtBericht(const std::string& wachtrij, const std::string& berichtID, TTermijn& termijn) {
  std::vector<TStatusRec> records;
  switch (LeesLijstRecords(wachtrij, false, records, termijn)) {
    case Lijststand::Geen:
      return Wachtrijstand::NietGenoemd;
    case Lijststand::Onbekend:
      return Wachtrijstand::Onbekend;
    case Lijststand::Gelezen:
      break;
  }
  for (const TStatusRec& r : records)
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

// A message identifier of this program's: its prefix, then digits only.
bool IsEigenBericht(const std::string& berichtID, const std::string& voorvoegsel) {
  if (voorvoegsel.empty() || berichtID.size() <= voorvoegsel.size() ||
      berichtID.compare(0, voorvoegsel.size(), voorvoegsel) != 0 || !IsBruikbaarBerichtID(berichtID))
    return false;
  for (std::size_t i = voorvoegsel.size(); i < berichtID.size(); ++i)
    if (berichtID[i] < '0' || berichtID[i] > '9') return false;
  return true;
}

// The send file a record names, when it is one this program places: the
// message's own name (prefix and digits, ".xbrl") in the folder of files to
// send as the settings give it now, to be named by the queue and processing
// list (or the status file) this program uses there. The path returned lies
// in that folder as it is (links resolved); '' for any other record, which
// is not trusted with a file.
std::string EigenVerzendbestand(const TPlaatsing& p, const std::string& berichtID, const std::string& voorvoegsel) {
  if (!IsEigenBericht(berichtID, voorvoegsel)) return "";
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
TGedeeldBestand EigenRecord(int mapFd, const std::string& kaal, const std::string& map = PlaatsingenMap()) {
  const std::string record = map + kaal;
  const TIngang ingang = BekijkIngang(mapFd, kaal.c_str());
  if (!ingang.bestaat()) return {};
  if (ingang.soort != TIngang::Soort::Bestand || !ingang.eigen()) {
    Gelaten(record, IngangSoort(ingang));
    return {};
  }
  TGedeeldBestand bestand = OpenGedeeld(mapFd, kaal, record, O_RDONLY, 0, TEigendom::AlleenEigen);
  if (!bestand) Gelaten(record, IngangSoort(bestand.ingang));
  return bestand;
}

// A send file the clean-up leaves as it lies: said once in a run.
void VerzendbestandGelaten(const std::string& pad, const std::string& reden) {
  if (EersteKeer(pad + "\n" + reden))
    wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(pad) + " niet verwijderd: " + reden + ".", true);
}

// A file of the folder map (opened as mapFd) whose writing under a name of
// this program's (prefix, extension ext) was cut off goes: only a regular
// file of this user's that its writer no longer holds.
void RuimHalfGeschrevenOp(int mapFd, const std::string& map, const std::string& naam, const std::string& voorvoegsel,
                          const std::string& ext, TTermijn& termijn) {
  const std::string voor = platform::hiddenTempTarget(naam);
  if (voor.compare(0, voorvoegsel.size(), voorvoegsel) != 0 || !voor.ends_with(ext)) return;
  const TGedeeldBestand half = EigenRecord(mapFd, naam, map);
  if (!half || !platform::takeIfLeftBehind(half.fd)) return;
  std::string reden;
  if (!VerwijderEigen(mapFd, naam, half.st, reden, termijn)) Gelaten(map + naam, reden);
}

// One surviving record: 1 when the send file it names was removed. The
// record goes once it has said what it can; it stays while the file or its
// queue cannot be looked at. records: the records' folder, kaal the
// record's name there; verzendMap: the folder of files to send as checked
// (none when it is not there).
int RuimPlaatsingOp(int records, const std::string& kaal, const TGedeeldeMap& verzendMap,
                    const std::string& berichtID, const std::string& voorvoegsel,
                    std::vector<TAfgebrokenVerzending>* afgebroken, TTermijn& termijn) {
  const std::string record = PlaatsingenMap() + kaal;
  TGedeeldBestand bestand = EigenRecord(records, kaal);
  if (!bestand) return 0;
  const int fd = bestand.fd;
  // Held: the send that wrote it is still at work.
  if (ProbeerExclusief(fd) == EWOULDBLOCK) return 0;
  const struct stat gezien = bestand.st;
  const auto vergeet = [&] {
    std::string reden;
    if (VerwijderEigen(records, kaal, gezien, reden, termijn)) return true;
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
  // From here on the file is reached through its folder as checked.
  p.bestand = doel;
  const std::string naam = SplitsPad(doel).naam;
  const std::string nu = verzendMap ? Identiteit(verzendMap.fd, naam) : "";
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
  TGedeeldBestand verzend = OpenGedeeld(verzendMap.fd, naam, p.bestand, O_RDONLY, 0, TEigendom::AlleenEigen);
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
  // The status file lies beside the send file: looked at in that folder as
  // checked.
  const TOnderNaam status = p.statusbestand.empty()
                                ? TOnderNaam::Niets
                                : OnderNaam(verzendMap.fd, SplitsPad(p.statusbestand).naam.c_str());
  if (status == TOnderNaam::Onbekend) return 0;
  if (status == TOnderNaam::Iets) {
    vergeet();
    return 0;
  }
  for (const std::string& wachtrij : {p.wachtrij, p.verwerking}) {
    const Wachtrijstand stand = NoemtBericht(wachtrij, berichtID, termijn);
    if (stand == Wachtrijstand::Onbekend) return 0;
    if (stand == Wachtrijstand::Genoemd) {
      vergeet();
      return 0;
    }
  }
  std::string reden;
  if (!VerwijderEigen(verzendMap.fd, naam, geplaatst, reden, termijn)) {
    if (reden.empty())
      vergeet();  // gone already
    else
      VerzendbestandGelaten(p.bestand, reden);
    return 0;
  }
  wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(p.bestand) +
                           " verwijderd: een eerdere verzending is afgebroken voordat het in de wachtrij stond.",
                       true);
  // Kept for the start that tells the user; said at once only where it
  // cannot be kept.
  try {
    const TGedeeldeMap bewaard = OpenEigenMap(AfgebrokenMap(), true);
    if (!bewaard) throw std::runtime_error(platform::cp1252ToUtf8(bewaard.melding));
    platform::writeFileAtomicAt(bewaard.fd, berichtID + kAfgebrokenExt, AfgebrokenMap() + berichtID + kAfgebrokenExt,
                                AlsTekst(p), 0600);
  } catch (const std::exception& e) {
    if (afgebroken)
      afgebroken->push_back({berichtID, p.naam, p.fiNummer, p.aangifte, p.bestand, {}});
    else
      wtAlg32::FoutMelding("Kon de afgebroken verzending " + berichtID + " niet bewaren om te melden: " +
                               platform::utf8ToCp1252Shown(e.what()),
                           true);
  }
  vergeet();
  return 1;
}

// A send of the same return in the queue now (the one the user may think
// was cut off, or an earlier one still to go), or "".
std::string WachtendeVanAangifte(const TPlaatsing& p, const std::string& voorvoegsel, TTermijn& termijn) {
  if (p.wachtrij.empty() || p.fiNummer.empty()) return "";
  std::vector<TStatusRec> records;
  if (LeesLijstRecords(WachtrijNaam(), false, records, termijn) != Lijststand::Gelezen) return "";
  for (const TStatusRec& r : records)
    if (r.FiNummer() == p.fiNummer && BerichtVoorvoegsel(r.BerichtID()) == voorvoegsel) return r.BerichtID();
  return "";
}

// The removed sends kept for a start: each goes into afgebroken and is then
// removed, once, by the one start that holds it.
void HaalBewaardeAfgebroken(const std::string& voorvoegsel, std::vector<TAfgebrokenVerzending>& afgebroken,
                            TTermijn& termijn) {
  const TGedeeldeMap map = OpenEigenMap(AfgebrokenMap(), false);
  std::vector<std::string> namen;
  if (!map || !platform::listFolder(map.fd, namen)) return;
  std::sort(namen.begin(), namen.end());
  const int records = map.fd;
  for (const std::string& naam : namen) {
    if (naam.size() > 1 && naam.front() == '.') {
      // Its writing was cut off: the send it names was said in the log.
      RuimHalfGeschrevenOp(records, AfgebrokenMap(), naam, voorvoegsel, kAfgebrokenExt, termijn);
      continue;
    }
    if (!naam.ends_with(kAfgebrokenExt) || naam.compare(0, voorvoegsel.size(), voorvoegsel) != 0) continue;
    const TGedeeldBestand bestand = EigenRecord(records, naam, AfgebrokenMap());
    if (!bestand) continue;
    const int slot = ProbeerExclusief(bestand.fd);
    if (slot != 0 && !IsZonderSloten(slot)) continue;
    if (!BekijkIngang(records, naam.c_str()).isHetzelfde(bestand.st)) continue;
    std::string tekst, reden;
    TPlaatsing p;
    if (LeesRecordTekst(bestand.fd, tekst) && UitTekst(tekst, p)) {
      const std::string berichtID = naam.substr(0, naam.size() - kAfgebrokenExt.size());
      afgebroken.push_back(
          {berichtID, p.naam, p.fiNummer, p.aangifte, p.bestand, WachtendeVanAangifte(p, voorvoegsel, termijn)});
    }
    if (!VerwijderEigen(records, naam, bestand.st, reden, termijn)) Gelaten(AfgebrokenMap() + naam, reden);
  }
}

enum class Vervangstand { Klaar, Later };

// One file of a surviving note: Klaar when nothing is left to do for it
// (removed, gone, named by a list again, or no longer the file noted),
// Later while a list cannot be read or the removal was refused.
Vervangstand RuimVervangenBestandOp(const std::string& berichtID, const std::string& pad, const std::string& stat,
                                    bool vanCollega, const std::string& voorvoegsel,
                                    std::vector<TAchtergelatenBestand>& achtergelaten, TTermijn& termijn) {
  if (!IsEigenBericht(berichtID, voorvoegsel)) return Vervangstand::Klaar;
  // Only where the program looks for that message's files now: a note that
  // names anything else is not trusted with a file.
  std::string gevonden;
  const bool daar = (ZoekVerzendbestand(berichtID, gevonden) && gevonden == pad) ||
                    (ZoekVerzendverslag(berichtID, gevonden) && gevonden == pad);
  if (!daar) return Vervangstand::Klaar;
  // A list that names the message again (or that cannot be read now) keeps
  // the file.
  for (const std::string& lijst : {WachtrijNaam(), ProcessingNaam()}) {
    const Wachtrijstand stand = NoemtBericht(lijst, berichtID, termijn);
    if (stand == Wachtrijstand::Onbekend) return Vervangstand::Later;
    if (stand == Wachtrijstand::Genoemd) return Vervangstand::Klaar;
  }
  const auto [mapNaam, kaal] = SplitsPad(pad);
  const TGedeeldeMap map = OpenMapVanGebied(mapNaam);
  if (!map) return map.ingang.bestaat() ? Vervangstand::Later : Vervangstand::Klaar;
  const TIngang ingang = BekijkIngang(map.fd, kaal.c_str());
  if (vanCollega) {
    // The colleague's file as noted, still theirs and named by no list: it
    // stays, and the user whose send replaced it is told whose it is.
    if (ingang.soort == TIngang::Soort::Bestand && !ingang.eigen() && StatTekst(ingang.st) == stat)
      achtergelaten.push_back({pad, platform::utf8ToCp1252Shown(platform::ownerName(ingang.st.st_uid))});
    return Vervangstand::Klaar;
  }
  // Anything else under the name since (a link, a colleague's file, another
  // of this user's) is not this note's to touch.
  if (!IsHetGenoteerdeBestand(ingang, stat)) return Vervangstand::Klaar;
  std::string reden;
  if (VerwijderEigen(map.fd, kaal, ingang.st, reden, termijn)) {
    wtAlg32::FoutMelding("Verzendbestand " + PadInMelding(pad) +
                             " verwijderd: een latere verzending van dezelfde aangifte verving het in de wachtrij.",
                         true);
    return Vervangstand::Klaar;
  }
  if (reden.empty()) return Vervangstand::Klaar;  // gone already
  VerzendbestandGelaten(pad, reden);
  return Vervangstand::Later;
}

// A note of replaced files that survived its send: each file is looked at,
// and the note goes once nothing is left to do.
void RuimVervangenOp(int records, const std::string& kaal, const std::string& voorvoegsel,
                     std::vector<TAchtergelatenBestand>& achtergelaten, TTermijn& termijn) {
  const TGedeeldBestand bestand = EigenRecord(records, kaal);
  if (!bestand) return;
  const struct stat gezien = bestand.st;
  std::string tekst;
  bool klaar = LeesRecordTekst(bestand.fd, tekst);
  if (klaar) {
    std::istringstream regels(tekst);
    std::string regel;
    while (std::getline(regels, regel)) {
      const auto tab1 = regel.find('\t');
      const auto tab2 = tab1 == std::string::npos ? tab1 : regel.find('\t', tab1 + 1);
      if (tab2 == std::string::npos) continue;
      const auto tab3 = regel.find('\t', tab2 + 1);
      const bool vanCollega = tab3 != std::string::npos && regel.substr(tab3 + 1) == kVanCollega;
      if (tab3 != std::string::npos && !vanCollega) continue;  // a mark this program does not know
      if (RuimVervangenBestandOp(regel.substr(0, tab1), regel.substr(tab1 + 1, tab2 - tab1 - 1),
                                 regel.substr(tab2 + 1, tab3 == std::string::npos ? std::string::npos : tab3 - tab2 - 1),
                                 vanCollega, voorvoegsel, achtergelaten, termijn) == Vervangstand::Later)
        klaar = false;
    }
  }
  if (!klaar) return;
  std::string reden;
  if (!VerwijderEigen(records, kaal, gezien, reden, termijn)) Gelaten(PlaatsingenMap() + kaal, reden);
}

int RuimOp(const std::string& voorvoegsel, std::vector<TAfgebrokenVerzending>* afgebroken,
           std::vector<TAchtergelatenBestand>& achtergelaten, TTermijn& termijn) {
  // Without the send folder of the settings no record can be judged: they
  // wait for a run that knows it.
  if (voorvoegsel.empty() || GetVerzendDir().empty()) return 0;
  // Nor while something else than a folder lies in place of one of the
  // program's own folders of files to send: nothing there is judged or
  // removed through it.
  const TGedeeldeMap verzend = OpenMapVanGebied(GetVerzendDir());
  if (!verzend && verzend.ingang.bestaat()) {
    if (EersteKeer(verzend.melding))
      wtAlg32::FoutMelding("Het verzendgebied is niet opgeruimd. " + verzend.melding, true);
    return 0;
  }
  const TGedeeldeMap records = OpenPlaatsingenMap(false);
  if (!records) return 0;
  const std::string map = PlaatsingenMap();
  std::vector<std::string> namen;
  if (!platform::listFolder(records.fd, namen)) return 0;
  std::sort(namen.begin(), namen.end());
  int verwijderd = 0;
  for (const std::string& naam : namen) {
    if (naam.size() > 1 && naam.front() == '.') {
      // A record whose writing was cut off: its send file was not placed yet.
      RuimHalfGeschrevenOp(records.fd, map, naam, voorvoegsel, kPlaatsingExt, termijn);
      RuimHalfGeschrevenOp(records.fd, map, naam, voorvoegsel, kVervangenExt, termijn);
      continue;
    }
    if (naam.ends_with(kVervangenExt) && naam.compare(0, voorvoegsel.size(), voorvoegsel) == 0) {
      RuimVervangenOp(records.fd, naam, voorvoegsel, achtergelaten, termijn);
      continue;
    }
    if (!naam.ends_with(kPlaatsingExt) || naam.compare(0, voorvoegsel.size(), voorvoegsel) != 0) continue;
    verwijderd +=
        RuimPlaatsingOp(records.fd, naam, verzend, naam.substr(0, naam.size() - kPlaatsingExt.size()), voorvoegsel,
                        afgebroken, termijn);
  }
  // What this clean-up or an earlier one (of any program of the user's)
  // removed.
  if (afgebroken) HaalBewaardeAfgebroken(voorvoegsel, *afgebroken, termijn);
  return verwijderd;
}


}  // namespace

std::string GenoteerdeIdentiteit(const struct stat& st) { return StatTekst(st); }

bool IsHetGenoteerdeBestand(const TIngang& nu, const std::string& genoteerd) {
  return nu.soort == TIngang::Soort::Bestand && nu.eigen() && StatTekst(nu.st) == genoteerd;
}

std::string AchtergelatenBestandenMelding(const std::vector<TAchtergelatenBestand>& achtergelaten) {
  const std::string CRLF = "\r\n";
  std::string tekst;
  for (const TAchtergelatenBestand& a : achtergelaten) {
    if (!tekst.empty()) tekst += CRLF + CRLF;
    tekst += "Het verzendbestand " + PadInMelding(a.bestand) + " van gebruiker " + a.eigenaar +
             " staat nog in het verzendgebied, maar geen wachtrij noemt het: een verzending van dezelfde aangifte "
             "verving het in de wachtrij en werd daarna afgebroken. Het wordt niet verzonden; het bevat namen en "
             "fiscale nummers." +
             CRLF + "Alleen " + a.eigenaar + " of de beheerder van het verzendgebied kan het verwijderen: vraag " +
             a.eigenaar + " of de beheerder dat te doen.";
  }
  return tekst;
}

std::string PlaatsingenMap() { return wtAlg32::GetInstellingenDir() + "Verzendplaatsingen/"; }
std::string AfgebrokenMap() { return wtAlg32::GetInstellingenDir() + "Afgebroken verzendingen/"; }

std::string BerichtVoorvoegsel(const std::string& berichtID) {
  const auto streep = berichtID.rfind('_');
  if (streep == std::string::npos || streep == 0 || streep + 1 == berichtID.size()) return "";
  for (std::size_t i = streep + 1; i < berichtID.size(); ++i)
    if (berichtID[i] < '0' || berichtID[i] > '9') return "";
  return berichtID.substr(0, streep + 1);
}

std::string AfgebrokenVerzendingenMelding(const std::vector<TAfgebrokenVerzending>& afgebroken) {
  if (afgebroken.empty()) return "";
  const std::string CRLF = "\r\n";
  const bool een = afgebroken.size() == 1;
  std::string tekst = een ? "Een eerdere verzending is afgebroken voordat de aangifte in de wachtrij stond:"
                          : "Eerdere verzendingen zijn afgebroken voordat de aangiften in de wachtrij stonden:";
  for (const TAfgebrokenVerzending& a : afgebroken) {
    // The return as the user knows it (the deceased, the fiscal number, the
    // return's file) as far as the record names it, then its send file,
    // which is all a record of an earlier edition names.
    std::string regel;
    for (const std::string& deel : {a.naam, a.fiNummer.empty() ? "" : "fiscaal nummer " + a.fiNummer,
                                     a.aangifte.empty() ? "" : "aangifte " + a.aangifte})
      if (!deel.empty()) regel += (regel.empty() ? "" : ", ") + deel;
    const std::string bestand = "verzendbestand " + PadInMelding(SplitsPad(a.bestand).naam);
    tekst += CRLF + "  " + (regel.empty() ? bestand : regel + " (" + bestand + ")");
    // The queue still sends what it holds of that return, with the figures
    // of then, unless a new send replaces it.
    if (!a.wachtend.empty())
      tekst += CRLF + "  Van deze aangifte staat nog een verzending in de wachtrij (verzendbestand " + a.wachtend +
               ".xbrl); een nieuwe verzending vervangt die.";
  }
  tekst += CRLF + (een ? "Het verzendbestand is verwijderd; de aangifte is niet verzonden."
                       : "De verzendbestanden zijn verwijderd; deze aangiften zijn niet verzonden.");
  static const std::string via = platform::W(" opnieuw via Verzenden › Verzendbestand aanmaken.");
  tekst += CRLF + CRLF + (een ? "Verzend de aangifte" : "Verzend de aangiften") + via;
  return tekst;
}

TNaamGebruik BerichtNaamGebruik(const TStatusRec& status, const std::string& verzendbestand, std::string& reden,
                                TTermijn& termijn) {
  reden.clear();
  const std::string id = status.BerichtID();
  if (const TGedeeldeMap records = OpenPlaatsingenMap(false);
      records && OnderNaam(records.fd, (id + kPlaatsingExt).c_str()) != TOnderNaam::Niets) {
    reden = "een andere verzending plaatst dit bestand nu, of is daarbij afgebroken en nog niet opgeruimd";
    return TNaamGebruik::Bezet;
  }
  std::vector<TStatusRec> lijst;
  if (LeesLijstRecords(ProcessingNaam(), true, lijst, termijn) == Lijststand::Onbekend) {
    reden = "de verwerkingslijst " + PadInMelding(ProcessingNaam()) +
            " van de verzendmodule kon niet worden gelezen, dus niet worden nagegaan of de verzendmodule dit "
            "bestand nog nodig heeft";
    // Where the user may not read it, why: in the list's reader's words (a
    // folder that keeps the user out named with its owner and whom to ask).
    std::string waarom = GeenToegangMelding(OpenGedeeld(ProcessingNaam(), O_RDONLY, 0, TEigendom::OokVanAnderen));
    while (!waarom.empty() && waarom.back() == '.') waarom.pop_back();
    if (!waarom.empty()) reden += ". " + waarom;
    return TNaamGebruik::Onbekend;
  }
  for (const TStatusRec& r : lijst)
    if (r.BerichtID() == id) {
      reden = "de verzendmodule heeft een verzending onder deze naam in verwerking";
      return TNaamGebruik::Bezet;
    }
  // A queue another program holds now (the module's mark "in use", a
  // running program's lock) is looked at as it stands: the append waits
  // for it later, but a file it names must not be written over meanwhile.
  Lijststand wachtrij = LeesLijstRecords(WachtrijNaam(), false, lijst, termijn);
  if (wachtrij == Lijststand::Onbekend) wachtrij = LeesLijstZonderSlot(WachtrijNaam(), lijst, termijn);
  switch (wachtrij) {
    case Lijststand::Gelezen:
      // The queue replaces a waiting send of the same return only once the
      // new send's record is in it; until then the earlier file is the one
      // it names, and a send given up before that must leave it whole.
      for (const TStatusRec& r : lijst)
        if (r.BerichtID() == id) {
          reden = ZelfdeAangifte(status, r) ? "de wachtrij noemt het voor een eerdere verzending van deze aangifte"
                                            : "de wachtrij noemt het voor een andere aangifte";
          return TNaamGebruik::Bezet;
        }
      break;
    case Lijststand::Onbekend:
      // Whether the queue names the file lying under the name cannot be
      // told now: it is left to whichever send it belongs to.
      if (OnderNaam(verzendbestand) != TOnderNaam::Niets) {
        reden = "er staat al een verzendbestand onder deze naam en de wachtrij " + PadInMelding(WachtrijNaam()) +
                " kon niet worden gelezen om na te gaan of een andere verzending het nog nodig heeft";
        return TNaamGebruik::Bezet;
      }
      break;
    case Lijststand::Geen:
      break;
  }
  return TNaamGebruik::Vrij;
}

void VergeetPlaatsing(const std::string& berichtID, TTermijn& termijn) {
  if (!IsBruikbaarBerichtID(berichtID)) return;
  const TGedeeldeMap records = OpenPlaatsingenMap(false);
  if (!records) return;
  const std::string kaal = berichtID + kPlaatsingExt;
  const TGedeeldBestand bestand = EigenRecord(records.fd, kaal);
  if (!bestand) return;
  // Held: a send of this message is at work and removes the record itself.
  if (ProbeerExclusief(bestand.fd) != EWOULDBLOCK) {
    std::string reden;
    if (VerwijderEigen(records.fd, kaal, bestand.st, reden, termijn))
      ::fsync(records.fd);
    else
      Gelaten(PlaatsingenMap() + kaal, reden);
  }
}

int RuimVerweesdeVerzendbestandenOp(const std::string& voorvoegsel, std::vector<TAfgebrokenVerzending>* afgebroken,
                                    TTermijn& termijn, std::vector<TAchtergelatenBestand>* achtergelaten) {
  // A clean-up that fails is no reason to stop a send or a start.
  std::vector<TAchtergelatenBestand> gevonden;
  int verwijderd = 0;
  try {
    verwijderd = RuimOp(voorvoegsel, afgebroken, gevonden, termijn);
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding("Opruimen van het verzendgebied: " + std::string(e.what()), true);
  }
  // A colleague's file that nothing names is said where the user reads it:
  // the caller's box, or one of its own; the log has it in either case.
  if (const std::string tekst = AchtergelatenBestandenMelding(gevonden); !tekst.empty()) {
    if (achtergelaten) {
      wtAlg32::SchrijfInLog(tekst);
      achtergelaten->insert(achtergelaten->end(), gevonden.begin(), gevonden.end());
    } else {
      wtAlg32::ErrorMessage(tekst, platform::MsgKind::Warning, platform::mbOK, 0, false);
    }
  }
  return verwijderd;
}

}  // namespace Tvm
