// The ini file: reading, the change under a lock and the typed values.
#include "foundation/inifile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/boundedwait.h"
#include "foundation/fileutils.h"
#include "foundation/inifile_p.h"
#include "foundation/lockfile.h"
#include "foundation/meldingen_p.h"
#include "foundation/names.h"
#include "foundation/padhulp_p.h"
#include "foundation/perkeysave.h"
#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "foundation/shellfolders.h"
#include "foundation/strtypes.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filerights.h"
#include "platform/folders.h"
#include "platform/codec1252.h"
#include "platform/ownedfd.h"

namespace fs = std::filesystem;
using foundation_detail::gelijkZonderHoofdletters;
using foundation_detail::utf8Pad;
using foundation_detail::zonderRegeleinden;

namespace {

constexpr std::size_t kMaxWaarde = 2047;
constexpr std::size_t kMaxBestand = 16u * 1024u * 1024u;

bool isGeldigeUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    char32_t cp;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; }
    else return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// A parsed line: kind and, for sections and keys, the name (UTF-8).
struct Ontleed {
  enum Soort { Overig, Sectie, Sleutel } soort = Overig;
  std::string naam;
  std::string waarde;  // raw, trimmed, UTF-8
};

Ontleed ontleed(const std::string& regel) {
  Ontleed o;
  std::string t = trim(regel);
  if (t.empty() || t[0] == ';') return o;
  if (t[0] == '[') {
    auto e = t.find(']');
    o.soort = Ontleed::Sectie;
    o.naam = trim(std::string_view(t).substr(1, e == std::string::npos ? std::string::npos : e - 1));
    return o;
  }
  auto is = t.find('=');
  if (is == std::string::npos) return o;
  o.soort = Ontleed::Sleutel;
  o.naam = trim(std::string_view(t).substr(0, is));
  o.waarde = trim(std::string_view(t).substr(is + 1));
  return o;
}

// The value as the reader sees it: one pair of outer quotes removed, in
// Windows-1252, at most 2,047 characters.
std::string leesbareWaarde(const std::string& ruw) {
  std::string w = ruw;
  if (w.size() >= 2 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front())
    w = w.substr(1, w.size() - 2);
  std::string t = platform::utf8ToCp1252(w);
  if (t.size() > kMaxWaarde) t.resize(kMaxWaarde);
  return t;
}

void controleerNaam(const std::string& naam, const char* wat) {
  std::string t = trim(naam);
  bool fout = t.empty();
  for (char c : t)
    if (c == '=' || c == ']' || c == '\r' || c == '\n' || c == '\0') fout = true;
  if (std::string_view(wat) == "sleutel" && !t.empty() && (t[0] == '[' || t[0] == ';')) fout = true;
  if (fout)
    throw EIniFileException(std::string("Ongeldige ") + wat + "naam voor het instellingenbestand: \"" +
                            naam + "\"");
}


// An integer as the settings files hold it: what the text routines read as
// a whole number (decimal or "$" hexadecimal, optional sign), with "0x"
// hexadecimal read as "$"; anything else gives false.
bool leesGeheel(const std::string& tekst, int& waarde) {
  std::string t = tekst;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t = "$" + t.substr(2);
  std::int32_t w = 0;
  if (!StrTypes::TekstNaarInt(t, w)) return false;
  waarde = w;
  return true;
}

// A float with the decimal comma ("1,5", "-2,25E3") as the text routines
// read it; what a double cannot hold gives false.
bool leesFloat(const std::string& tekst, double& waarde) {
  if (tekst.empty()) return false;
  long double v = 0;
  try {
    v = StrTypes::TekstNaarFloat(tekst);
  } catch (const platform::EConvertError&) {
    return false;
  }
  if (!std::isfinite(v) || std::fabs(v) > static_cast<long double>(std::numeric_limits<double>::max()))
    return false;
  waarde = static_cast<double>(v);
  return true;
}

std::string schrijfFloat(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  std::string s(buf, r.ptr);
  std::string uit;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (ch == '.') uit += ',';
    else if (ch == 'e') {
      uit += 'E';
      std::size_t j = i + 1;
      if (j < s.size() && (s[j] == '+' || s[j] == '-')) { if (s[j] == '-') uit += '-'; ++j; }
      while (j + 1 < s.size() && s[j] == '0') ++j;
      uit += s.substr(j);
      break;
    } else uit += ch;
  }
  return uit;
}

// A refused change: why the lock could not be had, naming the lock file and
// what lies in its place, and that the program goes on with it.
std::string SlotMelding(const std::string& waarom) {
  return "Het instellingenbestand is niet bijgewerkt. " + waarom +
         " Tot het programma wordt afgesloten, blijft de nieuwe instelling in gebruik.";
}

// A settings file that the system error fout kept from being written, with
// the cause the user can act on. bestandZelf: the file itself may not be
// written; otherwise the error came from making the new file, or the lock,
// in the file's folder. mapGeweigerd: the writer's own words for a folder that
// refused it, from the walk it made (empty: worded here).
EIniFileException SchrijfFout(const std::string& naamUtf8, int fout, bool bestandZelf,
                              const std::string& mapGeweigerd = {}) {
  const bool geweigerd = fout == EACCES || fout == EPERM || fout == EROFS;
  TIniOorzaak oorzaak = TIniOorzaak::Anders;
  std::string reden;
  const std::string map = SplitsPad(naamUtf8).map;
  if (geweigerd && bestandZelf) {
    // Whose file it is and why it may not be changed (its rights, its
    // attribute), as every writer says it.
    oorzaak = TIniOorzaak::AlleenLezen;
    const platform::OwnedFd mapFd{::open(map.empty() ? "." : map.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    const std::string kaal = SplitsPad(naamUtf8).naam;
    struct stat st {};
    const platform::ReplaceRight recht =
        mapFd.fd >= 0 && ::fstatat(mapFd.fd, kaal.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            ? platform::replaceRight(mapFd.fd, kaal.c_str(), st)
            : platform::ReplaceRight::Allowed;
    reden = recht != platform::ReplaceRight::Allowed
                ? platform::replaceRefusalText(recht, "", st.st_uid)
                : platform::folderRefusalText(mapFd.fd, map, fout);
  } else if (geweigerd) {
    // Whose folder keeps the user out (the folder itself, or one on the
    // way that no longer lets the user in), its rights and what takes the
    // write away, and whom to ask, as every writer says it.
    oorzaak = TIniOorzaak::MapDicht;
    reden = !mapGeweigerd.empty() ? mapGeweigerd : platform::folderRefusalText(-1, map, fout);
  } else if (fout == ENOSPC || fout == EDQUOT) {
    oorzaak = TIniOorzaak::SchijfVol;
    reden = "De schijf is vol: " + SysteemFoutTekst(fout);
  } else {
    reden = SysteemFoutTekst(fout);
  }
  return EIniFileException("Kon niet schrijven naar " + foundation_detail::padTekst(naamUtf8) + ":\r\n" + reden,
                           reden, oorzaak, fout);
}

// An exclusive lock beside a settings file, held for one change, so that
// two programs on the file (two users of a shared file, or one user on two
// machines with one home) never write over each other's change; the lock
// file exists only while it is held (TVasteSlot). It is a file of its own
// because the settings file is replaced at each write. Without the lock the
// change is not made: EIniSlotFout when something else lies under the
// lock's name or the lock fails, EIniFileException when its folder cannot
// be used (the file could not be written there either), and Bezet when
// another program still held it at the bound of the wait. Only on a file
// system that has no locks at all does the change go on without one.
class BestandsSlot {
 public:
  BestandsSlot(const std::string& naamUtf8, bool gedeeld, TTermijn& termijn)
      : slot_(naamUtf8 + ".lock", Modus(naamUtf8, gedeeld), gedeeld ? TEigendom::OokVanAnderen : TEigendom::AlleenEigen,
              termijn) {
    switch (slot_.stand()) {
      case TVasteSlot::Stand::Vast:
      case TVasteSlot::Stand::ZonderSloten:
        NaInstellingenSlot(naamUtf8);
        return;
      case TVasteSlot::Stand::Systeemfout:
        throw SchrijfFout(naamUtf8, slot_.ingang().fout, false);
      case TVasteSlot::Stand::NietVast:
        if (slot_.fout() == EWOULDBLOCK) return;
        break;
      case TVasteSlot::Stand::Geweigerd:
        break;
    }
    throw EIniSlotFout(SlotMelding(slot_.melding()));
  }

  // Another program held the lock for as long as the wait lasts.
  bool Bezet() const { return slot_.stand() == TVasteSlot::Stand::NietVast; }

 private:
  // The lock is as open as the shared file it guards (whoever may change
  // that file may lock it), and private beside a file of one user. Beside
  // a shared file not made yet (the office's first save) it has the rights
  // the folder's rule gives that file when it is made: a colleague who may
  // make the file meets the first saver's lock as one to wait for, not as
  // another user's private file that refuses the save.
  static mode_t Modus(const std::string& naamUtf8, bool gedeeld) { return InstellingenSlotModus(naamUtf8, gedeeld); }
  TVasteSlot slot_;
};

// ------------------------------------------------ changes kept from the file
// The changes of a file that its lock kept from it (refused, or held by
// another program beyond the wait), in their order, by the file's full name
// (links resolved). Reads of the file see them, so the program goes on with
// what it wrote; the first write that gets the lock makes them on the file
// before its own change, and what is left at the end of the run is written
// then (SchrijfBewaardeInstellingen).

struct Bewaard {
  bool gedeeld = false;  // as the file was opened: its lock and a new file's mode
  // Kept by a file whose folder must be the user's own (the settings): the
  // end of the run writes it under the same check.
  bool eigenMap = false;
  std::vector<foundation_detail::IniWijziging> wijzigingen;
};

std::mutex gBewaardMutex;
std::map<std::string, Bewaard> gBewaard;

bool ietsBewaard() {
  std::lock_guard<std::mutex> lock(gBewaardMutex);
  return !gBewaard.empty();
}

std::vector<foundation_detail::IniWijziging> bewaard(const std::string& bestand) {
  std::lock_guard<std::mutex> lock(gBewaardMutex);
  auto it = gBewaard.find(bestand);
  return it == gBewaard.end() ? std::vector<foundation_detail::IniWijziging>{} : it->second.wijzigingen;
}

// Kept in their order, one change per key: a later change of a key takes
// the place of the earlier, and the erasure of a section ends every earlier
// change of it, so the list stays as long as the keys the program writes.
void bewaar(const std::string& bestand, bool gedeeld, const std::vector<foundation_detail::IniWijziging>& wijzigingen,
            bool eigenMap) {
  using W = foundation_detail::IniWijziging;
  std::lock_guard<std::mutex> lock(gBewaardMutex);
  Bewaard& bewaard = gBewaard[bestand];
  bewaard.gedeeld = bewaard.gedeeld || gedeeld;
  bewaard.eigenMap = bewaard.eigenMap || eigenMap;
  auto& lijst = bewaard.wijzigingen;
  for (const W& w : wijzigingen) {
    if (w.soort == W::WisSectie) {
      std::erase_if(lijst, [&w](const W& oud) { return gelijkZonderHoofdletters(oud.sectie, w.sectie); });
      lijst.push_back(w);
      continue;
    }
    const auto zelfde = std::find_if(lijst.begin(), lijst.end(), [&w](const W& oud) {
      return oud.soort != W::WisSectie && gelijkZonderHoofdletters(oud.sectie, w.sectie) &&
             gelijkZonderHoofdletters(oud.sleutel, w.sleutel);
    });
    if (zelfde != lijst.end()) *zelfde = w;
    else lijst.push_back(w);
  }
}

// Kept changes that reached the file (one that was kept again meanwhile
// with another value stays).
void vergeetBewaard(const std::string& bestand, const std::vector<foundation_detail::IniWijziging>& gemaakt) {
  if (gemaakt.empty()) return;
  using W = foundation_detail::IniWijziging;
  std::lock_guard<std::mutex> lock(gBewaardMutex);
  auto it = gBewaard.find(bestand);
  if (it == gBewaard.end()) return;
  std::erase_if(it->second.wijzigingen, [&gemaakt](const W& w) {
    return std::any_of(gemaakt.begin(), gemaakt.end(), [&w](const W& g) {
      return g.soort == w.soort && g.sectie == w.sectie && g.sleutel == w.sleutel && g.waarde == w.waarde;
    });
  });
  if (it->second.wijzigingen.empty()) gBewaard.erase(it);
}

// ------------------------------------------------ the order of changes
// While a bundle of writes to a file is open, every change of that file that
// this program makes is noted with its number in one count of all its
// changes. At the bundle's end a change of the bundle is made again only
// when no later change of the same key (or the erasure of its section) was
// made meanwhile, so the last write of a key wins, whoever made it. Files
// are known by their full name with links resolved, so that objects on a
// bare name, a link or the full name meet.

struct BestandsOrde {
  int bundels = 0;
  std::uint64_t versie = 0;  // grows at each note: a bundle's view is out of date
  // Newest change of a key (folded section, folded key) and newest erasure
  // of a section.
  std::map<std::pair<std::string, std::string>, std::uint64_t> sleutels;
  std::map<std::string, std::uint64_t> secties;
};

std::mutex gOrdeMutex;
std::uint64_t gOrdeTeller = 0;
std::map<std::string, BestandsOrde> gOrde;

// Section and key names compare without regard to ASCII case.
std::string gevouwen(const std::string& naam) {
  std::string r = naam;
  for (char& c : r) c = StrTypes::KleineLetter(c);
  return r;
}

std::string ordeNaam(const std::string& naamUtf8) {
  if (naamUtf8.empty()) return {};
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(naamUtf8, ec);
  return ec ? naamUtf8 : p.string();
}

bool ordeActief() {
  std::lock_guard<std::mutex> lock(gOrdeMutex);
  return !gOrde.empty();
}

std::uint64_t volgendNummer() {
  std::lock_guard<std::mutex> lock(gOrdeMutex);
  return ++gOrdeTeller;
}

void openBundel(const std::string& bestand) {
  if (bestand.empty()) return;
  std::lock_guard<std::mutex> lock(gOrdeMutex);
  ++gOrde[bestand].bundels;
}

void sluitBundel(const std::string& bestand) {
  if (bestand.empty()) return;
  std::lock_guard<std::mutex> lock(gOrdeMutex);
  auto it = gOrde.find(bestand);
  if (it != gOrde.end() && --it->second.bundels <= 0) gOrde.erase(it);
}

std::uint64_t ordeVersie(const std::string& bestand) {
  std::lock_guard<std::mutex> lock(gOrdeMutex);
  auto it = gOrde.find(bestand);
  return it == gOrde.end() ? 0 : it->second.versie;
}

// Notes a change made on the file now (nummer 0: it gets the next number)
// or a bundle's change made again (its own number).
void noteer(const std::string& bestand, const foundation_detail::IniWijziging& w) {
  if (bestand.empty()) return;
  std::lock_guard<std::mutex> lock(gOrdeMutex);
  auto it = gOrde.find(bestand);
  if (it == gOrde.end()) return;  // no bundle open: no one asks
  const std::uint64_t nummer = w.nummer ? w.nummer : ++gOrdeTeller;
  BestandsOrde& orde = it->second;
  std::uint64_t& laatste = w.soort == foundation_detail::IniWijziging::WisSectie
                               ? orde.secties[gevouwen(w.sectie)]
                               : orde.sleutels[{gevouwen(w.sectie), gevouwen(w.sleutel)}];
  laatste = std::max(laatste, nummer);
  ++orde.versie;
}

// A later change of the key, or erasure of its section, than this one.
bool ingehaald(const std::string& bestand, const foundation_detail::IniWijziging& w) {
  if (bestand.empty()) return false;
  std::lock_guard<std::mutex> lock(gOrdeMutex);
  auto it = gOrde.find(bestand);
  if (it == gOrde.end()) return false;
  const BestandsOrde& orde = it->second;
  const std::string s = gevouwen(w.sectie);
  if (auto e = orde.secties.find(s); e != orde.secties.end() && e->second > w.nummer) return true;
  if (w.soort == foundation_detail::IniWijziging::WisSectie) return false;
  auto k = orde.sleutels.find({s, gevouwen(w.sleutel)});
  return k != orde.sleutels.end() && k->second > w.nummer;
}

// A key of the section written or removed after the change numbered nummer.
bool laterGewijzigd(const std::string& bestand, const std::string& sectie, const std::string& sleutel,
                    std::uint64_t nummer) {
  if (bestand.empty()) return false;
  std::lock_guard<std::mutex> lock(gOrdeMutex);
  auto it = gOrde.find(bestand);
  if (it == gOrde.end()) return false;
  auto k = it->second.sleutels.find({gevouwen(sectie), gevouwen(sleutel)});
  return k != it->second.sleutels.end() && k->second > nummer;
}

// ------------------------------------------------ changes of the lines

// A line of a file as it was read, kept byte for byte while no change
// touches it (IniMetWijzigingen): its text as the rules read it (UTF-8),
// its own bytes and its own line end.
struct BronRegel {
  std::string tekst;
  std::string ruw;    // as the file held it, without the line end
  std::string einde;  // "\r\n", "\n"; "" or "\r" for a last line without one
  bool gelezen = false;  // the file held it (else made here)
  bool nieuw = true;     // made or changed here: written from tekst
  bool operator==(const BronRegel&) const = default;
};

const std::string& tekstVan(const std::string& regel) { return regel; }
const std::string& tekstVan(const BronRegel& regel) { return regel.tekst; }
void zetTekst(std::string& regel, std::string tekst) { regel = std::move(tekst); }
void zetTekst(BronRegel& regel, std::string tekst) {
  regel.tekst = std::move(tekst);
  regel.nieuw = true;
}
template <class Regel>
Regel nieuweRegel(std::string tekst) {
  if constexpr (std::is_same_v<Regel, std::string>) {
    return tekst;
  } else {
    Regel r;
    r.tekst = std::move(tekst);
    return r;
  }
}

// The change on the lines; false when it left them as they were. An erased
// section keeps the keys bewaar names (their name as the line holds it).
template <class Regel>
bool pasToe(const foundation_detail::IniWijziging& w, std::vector<Regel>& regels,
            const std::function<bool(const std::string&)>& bewaar = {}) {
  const std::string& s = w.sectie;
  const std::string& k = w.sleutel;
  switch (w.soort) {
    case foundation_detail::IniWijziging::Schrijf: {
      // Find the first matching section and, in it, the key.
      std::size_t kop = std::string::npos, laatste = std::string::npos;
      for (std::size_t i = 0; i < regels.size(); ++i) {
        Ontleed o = ontleed(tekstVan(regels[i]));
        if (o.soort == Ontleed::Sectie) {
          if (kop != std::string::npos) break;
          if (gelijkZonderHoofdletters(o.naam, s)) { kop = i; laatste = i; }
        } else if (kop != std::string::npos) {
          if (o.soort == Ontleed::Sleutel && gelijkZonderHoofdletters(o.naam, k)) {
            // The same line again: the file stays as it is (no rewrite).
            std::string regel = o.naam + "=" + w.waarde;
            if (tekstVan(regels[i]) == regel) return false;
            zetTekst(regels[i], std::move(regel));
            return true;
          }
          if (!trim(tekstVan(regels[i])).empty()) laatste = i;
        }
      }
      if (kop == std::string::npos) {
        regels.push_back(nieuweRegel<Regel>("[" + s + "]"));
        regels.push_back(nieuweRegel<Regel>(k + "=" + w.waarde));
      } else {
        regels.insert(regels.begin() + static_cast<std::ptrdiff_t>(laatste + 1), nieuweRegel<Regel>(k + "=" + w.waarde));
      }
      return true;
    }
    case foundation_detail::IniWijziging::WisSleutel: {
      bool inSectie = false, gehad = false;
      for (std::size_t i = 0; i < regels.size(); ++i) {
        Ontleed o = ontleed(tekstVan(regels[i]));
        if (o.soort == Ontleed::Sectie) {
          if (inSectie) return false;
          inSectie = !gehad && gelijkZonderHoofdletters(o.naam, s);
          gehad = gehad || inSectie;
        } else if (inSectie && o.soort == Ontleed::Sleutel && gelijkZonderHoofdletters(o.naam, k)) {
          regels.erase(regels.begin() + static_cast<std::ptrdiff_t>(i));
          return true;
        }
      }
      return false;
    }
    case foundation_detail::IniWijziging::WisSectie: {
      bool wis = false;
      std::vector<Regel> rest;
      // A section that keeps keys keeps its heading, held back until one of
      // its keys is kept.
      const Regel* kop = nullptr;
      for (const auto& r : regels) {
        Ontleed o = ontleed(tekstVan(r));
        if (o.soort == Ontleed::Sectie) {
          wis = gelijkZonderHoofdletters(o.naam, s);
          kop = wis ? &r : nullptr;
        }
        if (!wis) {
          rest.push_back(r);
        } else if (o.soort == Ontleed::Sleutel && bewaar && bewaar(o.naam)) {
          if (kop) rest.push_back(*kop);
          kop = nullptr;
          rest.push_back(r);
        }
      }
      const bool gewijzigd = rest != regels;
      regels = std::move(rest);
      return gewijzigd;
    }
  }
  return false;
}

// ------------------------------------------------ a copy's changes on the file as it is now

// A file's text as the ini file's rules read it: the BOM apart, each line
// with its own bytes and line end, its text in UTF-8.
struct BronTekst {
  std::string bom;
  bool utf8 = true;  // valid UTF-8; else read as Windows-1252
  std::vector<BronRegel> regels;
};

BronTekst leesBron(std::string_view bytes) {
  BronTekst t;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    t.bom = std::string(bytes.substr(0, 3));
    bytes.remove_prefix(3);
  }
  t.utf8 = isGeldigeUtf8(bytes);
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    const std::size_t eind = bytes.find('\n', begin);
    BronRegel r;
    r.gelezen = true;
    r.nieuw = false;
    r.ruw = std::string(bytes.substr(begin, eind == std::string_view::npos ? std::string_view::npos : eind - begin));
    r.einde = eind == std::string_view::npos ? "" : "\n";
    if (!r.ruw.empty() && r.ruw.back() == '\r') {
      r.ruw.pop_back();
      r.einde.insert(0, "\r");
    }
    r.tekst = t.utf8 ? r.ruw : platform::cp1252ToUtf8(r.ruw);
    t.regels.push_back(std::move(r));
    if (eind == std::string_view::npos) break;
    begin = eind + 1;
  }
  return t;
}

// The line end a new line of the text takes: the text's own (its first,
// as the ini file judges it); none where no line ends.
std::string regeleindeVan(const BronTekst& t) {
  for (const BronRegel& r : t.regels)
    if (r.einde.find('\n') != std::string::npos) return r.einde;
  return {};
}

// The keys a reader sees: of every section its first heading, of every key
// in it the first line; in file order.
struct LeesbareSectie {
  std::string naam;
  std::vector<std::pair<std::string, std::string>> sleutels;  // name, value as the line holds it
  std::map<std::string, std::string> waarden;                 // by folded name
};

std::vector<LeesbareSectie> leesbareSleutels(const std::vector<BronRegel>& regels) {
  std::vector<LeesbareSectie> secties;
  std::map<std::string, std::size_t> gehad;
  std::size_t huidig = std::string::npos;
  for (const BronRegel& r : regels) {
    Ontleed o = ontleed(r.tekst);
    if (o.soort == Ontleed::Sectie) {
      huidig = std::string::npos;
      if (gehad.emplace(gevouwen(o.naam), secties.size()).second) {
        huidig = secties.size();
        secties.push_back({o.naam, {}, {}});
      }
    } else if (huidig != std::string::npos && o.soort == Ontleed::Sleutel && !o.naam.empty()) {
      LeesbareSectie& s = secties[huidig];
      if (s.waarden.emplace(gevouwen(o.naam), o.waarde).second) s.sleutels.emplace_back(o.naam, o.waarde);
    }
  }
  return secties;
}

const LeesbareSectie* vindSectie(const std::vector<LeesbareSectie>& secties, const std::string& naam) {
  for (const LeesbareSectie& s : secties)
    if (gelijkZonderHoofdletters(s.naam, naam)) return &s;
  return nullptr;
}

}  // namespace

namespace foundation_detail {

std::string zonderRegeleinden(const std::string& waarde) {
  std::string r;
  r.reserve(waarde.size());
  for (char c : waarde)
    if (c != '\r' && c != '\n' && c != '\0') r += c;
  return r;
}

}  // namespace foundation_detail

bool GeenInstellingenTekst(std::string_view bytes) {
  constexpr std::size_t kReeks = 512;
  std::size_t nullen = 0, reeks = 0;
  for (const char c : bytes) {
    if (c != '\0') {
      reeks = 0;
      continue;
    }
    ++nullen;
    if (++reeks >= kReeks) return true;
  }
  return nullen > 0 && nullen * 4 >= bytes.size();
}

std::string GeenInstellingenMelding(const std::string& bestandUtf8) {
  return "Het bestand " + PadInMelding(bestandUtf8) +
         " is geen instellingenbestand: het bevat nultekens (zoals een stroomstoring of een afgebroken kopie kan "
         "achterlaten). Het wordt niet gebruikt en niet overschreven; verwijder het of zet een goede kopie terug.";
}

// ---------------------------------------------------------------- TIniFile

struct TIniFile::Inhoud {
  std::vector<std::string> regels;  // UTF-8, without line ends
  std::string regeleinde = "\n";
  std::string bom;
  bool bestaat = false;
  bool onleesbaar = false;  // exists but could not be read: never overwritten
  // In a folder that others may write in: why what lies under the name is
  // not used (a link, FIFO, folder, device), naming it; a read then finds
  // no keys and a change is refused with this text.
  std::string weigering;
  // Its bytes are no settings file's: why (naming it); a change is refused
  // with this text.
  std::string geenInstellingen;
  struct stat st {};
};

namespace {

// A file in a folder that others may write in (IsMapVanAnderen): the file
// is used only when it is a regular file, looked at without following a
// link. In the user's own folder a settings file that is a link stays one,
// as the user made it.
bool InMapVanAnderen(const std::string& naamUtf8) {
  const int fd = ::open(SplitsPad(naamUtf8).map.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool anderen = ::fstat(fd, &st) == 0 && IsMapVanAnderen(st, fd);
  ::close(fd);
  return anderen;
}

}  // namespace

TIniFile::TIniFile(const std::string& bestand, bool gedeeld)
    : naam_(VolledigeNaam(bestand)), gedeeld_(gedeeld) {}

TIniFile::~TIniFile() {
  // What this object's lock kept from the file is made on it now, where the
  // lock is free at the first try (an object's end waits for nobody); else
  // it stays kept for a later write or the end of the run.
  if (!bewaardHier_ || naam_.empty() || !ietsBewaard()) return;
  try {
    TTermijn eenPoging = TTermijn::ZonderWachten();
    if (!bewaard(ordeNaam(doelNaam())).empty()) schrijfNaarSchijf({}, false, eenPoging);
  } catch (const std::exception&) {
  }
}

std::string TIniFile::VolledigeNaam(const std::string& bestand) {
  if (bestand.empty() || bestand.find('/') != std::string::npos) return bestand;
  std::string map = ZylSHFolder::WindowsMap();
  if (map.empty()) return bestand;
  return StrTypes::VoegSlashToe(map) + bestand;
}

std::shared_ptr<const TIniFile::Inhoud> TIniFile::laad() {
  std::lock_guard<std::mutex> lock(mutex_);
  auto schijf = leesSchijf();
  // Changes a refused lock kept from the file are the program's all the same.
  if (ietsBewaard() && !schijf->onleesbaar) {
    const std::string eigen = utf8Pad(naam_), orde = ordeNaam(eigen);
    std::vector<Wijziging> eerder = bewaard(orde);
    // Those a refused folder or link kept under the file's own name.
    if (orde != eigen)
      for (Wijziging& w : bewaard(eigen)) eerder.push_back(std::move(w));
    if (!eerder.empty()) {
      auto metEerder = std::make_shared<Inhoud>(*schijf);
      for (const Wijziging& w : eerder) pasToe(w, metEerder->regels);
      schijf = std::move(metEerder);
    }
  }
  if (samen_ == 0 || gedeeld_) return schijf;
  // Within a bundle: the file with the bundle's changes that still hold
  // made on it, as the bundle's end will write it; made again only when
  // the file or the order of changes moved on.
  const std::uint64_t versie = ordeVersie(samenBestand_);
  if (samenInhoud_ && samenBasis_ == schijf && samenVersie_ == versie) return samenInhoud_;
  auto inhoud = std::make_shared<Inhoud>(*schijf);
  if (!inhoud->onleesbaar)
    for (const Wijziging& w : samenWijzigingen_)
      if (!ingehaald(samenBestand_, w))
        pasToe(w, inhoud->regels, [&](const std::string& sleutel) {
          return laterGewijzigd(samenBestand_, w.sectie, sleutel, w.nummer);
        });
  samenInhoud_ = inhoud;
  samenBasis_ = schijf;
  samenVersie_ = versie;
  return inhoud;
}

std::shared_ptr<const TIniFile::Inhoud> TIniFile::leesSchijf() {
  const std::string naam = utf8Pad(naam_);
  const bool inGedeeldeMap = !naam.empty() && InMapVanAnderen(naam);
  struct stat st;
  if (naam.empty() || (inGedeeldeMap ? ::lstat(naam.c_str(), &st) : ::stat(naam.c_str(), &st)) != 0) {
    auto leeg = std::make_shared<Inhoud>();
    cache_ = leeg;
    return leeg;
  }
  if (!S_ISREG(st.st_mode)) {
    auto fout = std::make_shared<Inhoud>();
    fout->onleesbaar = true;
    if (inGedeeldeMap) fout->weigering = IngangMelding(naam, BekijkIngang(naam));
    cache_ = fout;
    return fout;
  }
  if (cache_ && cache_->bestaat && cache_->st.st_ino == st.st_ino &&
      cache_->st.st_dev == st.st_dev && cache_->st.st_size == st.st_size &&
      cache_->st.st_mtim.tv_sec == st.st_mtim.tv_sec &&
      cache_->st.st_mtim.tv_nsec == st.st_mtim.tv_nsec)
    return cache_;
  auto inhoud = std::make_shared<Inhoud>();
  std::string bytes;
  if (inGedeeldeMap) {
    // Read as looked at: what came under the name since is not followed
    // nor waited on. Another user's file is read (the administrator's
    // all-users settings); whether it may be changed is asked at a change.
    std::string melding;
    if (!LeesGedeeld(naam, bytes, kMaxBestand, melding, TEigendom::OokVanAnderen)) {
      inhoud->onleesbaar = true;
      if (BekijkIngang(naam).soort != TIngang::Soort::Bestand) inhoud->weigering = melding;
      return inhoud;
    }
  } else if (!platform::readWholeFile(naam, bytes, kMaxBestand)) {
    inhoud->onleesbaar = true;
    return inhoud;  // not cached: the next call tries again
  }
  if (alleenInstellingen_ && GeenInstellingenTekst(bytes)) {
    inhoud->onleesbaar = true;
    inhoud->geenInstellingen = GeenInstellingenMelding(naam);
    return inhoud;  // not cached: the next call looks again
  }
  inhoud->bestaat = true;
  inhoud->st = st;
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
    inhoud->bom = bytes.substr(0, 3);
    bytes.erase(0, 3);
  }
  if (!isGeldigeUtf8(bytes)) bytes = platform::cp1252ToUtf8(bytes);
  auto lf = bytes.find('\n');
  if (lf != std::string::npos && lf > 0 && bytes[lf - 1] == '\r') inhoud->regeleinde = "\r\n";
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t eind = bytes.find('\n', begin);
    std::string regel = bytes.substr(begin, eind == std::string::npos ? std::string::npos : eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    inhoud->regels.push_back(std::move(regel));
    if (eind == std::string::npos) break;
    begin = eind + 1;
  }
  cache_ = inhoud;
  return inhoud;
}

namespace {

// The value of the key as the file holds it (trimmed, UTF-8); false when
// the key is not there.
template <class Regels>
bool vindRuw(const Regels& regels, const std::string& sectie, const std::string& sleutel,
             std::string& ruw) {
  const std::string s = trim(platform::cp1252ToUtf8(sectie));
  const std::string k = trim(platform::cp1252ToUtf8(sleutel));
  bool inSectie = false, sectieGehad = false;
  for (const auto& regel : regels) {
    Ontleed o = ontleed(regel);
    if (o.soort == Ontleed::Sectie) {
      if (inSectie) break;  // the first matching section wins
      inSectie = !sectieGehad && gelijkZonderHoofdletters(o.naam, s);
      sectieGehad = sectieGehad || inSectie;
    } else if (inSectie && o.soort == Ontleed::Sleutel && gelijkZonderHoofdletters(o.naam, k)) {
      ruw = std::move(o.waarde);
      return true;
    }
  }
  return false;
}

constexpr std::string_view kHexVoorvoegsel = "hex:";
// Paths longer than the system takes are no paths.
constexpr std::size_t kMaxPad = 4096;

}  // namespace

std::string TIniFile::PadAlsIniWaarde(const std::string& pad) {
  const bool hex = !isGeldigeUtf8(pad) || pad.find_first_of(std::string("\r\n\0", 3)) != std::string::npos ||
                   pad.rfind(kHexVoorvoegsel, 0) == 0;
  if (hex) {
    static const char* const cijfers = "0123456789abcdef";
    std::string w(kHexVoorvoegsel);
    for (unsigned char c : pad) {
      w += cijfers[c >> 4];
      w += cijfers[c & 15];
    }
    return w;
  }
  const bool randen = !pad.empty() && (isBlank(pad.front()) || isBlank(pad.back()) || pad.front() == '"' ||
                                       pad.front() == '\'' || pad.back() == '"' || pad.back() == '\'');
  return randen ? "\"" + pad + "\"" : pad;
}

std::string TIniFile::IniWaardeAlsPad(const std::string& ruw) {
  std::string w = ruw;
  if (w.size() >= 2 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front())
    w = w.substr(1, w.size() - 2);
  if (w.rfind(kHexVoorvoegsel, 0) == 0 && (w.size() - kHexVoorvoegsel.size()) % 2 == 0) {
    auto waarde = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    std::string pad;
    bool goed = true;
    for (std::size_t i = kHexVoorvoegsel.size(); goed && i < w.size(); i += 2) {
      const int h = waarde(w[i]), l = waarde(w[i + 1]);
      goed = h >= 0 && l >= 0;
      pad += static_cast<char>(h * 16 + l);
    }
    if (goed) return pad.size() > kMaxPad ? std::string() : pad;
  }
  return w.size() > kMaxPad ? std::string() : w;
}

std::string TIniFile::leesPad(const std::string& sectie, const std::string& sleutel, bool& gevonden) {
  auto inhoud = laad();
  std::string ruw;
  gevonden = vindRuw(inhoud->regels, sectie, sleutel, ruw);
  return gevonden ? IniWaardeAlsPad(ruw) : std::string();
}

std::string TIniFile::ReadPad(const std::string& sectie, const std::string& sleutel,
                              const std::string& standaard) {
  bool gevonden = false;
  std::string p = leesPad(sectie, sleutel, gevonden);
  return gevonden && !p.empty() ? p : standaard;
}

void TIniFile::WritePad(const std::string& sectie, const std::string& sleutel, const std::string& pad,
                        TTermijn& termijn) {
  schrijfPad(sectie, sleutel, pad, termijn);
}

std::string TIniFile::leesWaarde(const std::string& sectie, const std::string& sleutel,
                                 bool& gevonden) {
  auto inhoud = laad();
  std::string ruw;
  gevonden = vindRuw(inhoud->regels, sectie, sleutel, ruw);
  return gevonden ? leesbareWaarde(ruw) : std::string();
}

std::string TIniFile::ReadString(const std::string& sectie, const std::string& sleutel,
                                 const std::string& standaard) {
  bool gevonden = false;
  std::string w = leesWaarde(sectie, sleutel, gevonden);
  return gevonden ? w : standaard;
}

std::string TIniFile::doelNaam() const {
  std::string naam = utf8Pad(naam_);
  if (naam.empty()) throw EIniFileException("Geen naam voor het instellingenbestand opgegeven");
  // A settings file that is a link is changed where the link points where
  // the link is the user's own set-up (the program's one rule for links,
  // platform/folders.h); any other link on its way is refused and named.
  std::string kaal, bereikt;
  platform::PathRefusal waarom;
  const int map = platform::openFolderOf(AT_FDCWD, naam, kaal, &bereikt, &waarom);
  if (waarom) throw EIniIngangFout(platform::pathRefusalText(waarom));
  if (map < 0) return naam;  // what is tried next says why
  ::close(map);
  return bereikt;
}

namespace {

// A file that cannot be read is never replaced, nor one that may not be
// written. In a folder of others the one rule of every replacement there
// holds (TIngang::vervangbaar; the refusal names the owner and why); a
// shared file of another user (a colleague's or the administrator's) that
// this user may replace is written by it, keeping the rights it gave, while
// another user's file under a personal settings file's name is not taken.
template <class Inhoud>
void controleerSchrijfbaar(const Inhoud& inhoud, const std::string& naam, const std::string& getoond, bool gedeeld) {
  if (!inhoud.weigering.empty()) throw EIniIngangFout(inhoud.weigering);
  if (!inhoud.geenInstellingen.empty()) throw EIniFileException(inhoud.geenInstellingen);
  if (inhoud.onleesbaar)
    throw EIniFileException("Kon " + foundation_detail::padTekst(getoond) + " niet lezen; het bestand is niet gewijzigd");
  if (!inhoud.bestaat) return;
  const TIngang ingang = BekijkIngang(naam);
  if (InMapVanAnderen(naam) && ingang.soort == TIngang::Soort::Bestand &&
      (!ingang.vervangbaar || (!gedeeld && !ingang.eigen())))
    throw EIniIngangFout(IngangMelding(naam, ingang));
  if (!ingang.schrijfbaar) throw SchrijfFout(getoond, EACCES, true);
}

}  // namespace

void TIniFile::wijzig(Wijziging wijziging, TTermijn& termijn) {
  bool bundel;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bundel = samen_ > 0 && !gedeeld_;
  }
  if (!bundel) {
    schrijfNaarSchijf({std::move(wijziging)}, false, termijn);
    return;
  }
  // Kept for the end of the bundle, where it is made again on the file as
  // it stands then; reads through this object see it at once.
  const std::string naam = doelNaam();
  auto oud = laad();
  controleerSchrijfbaar(*oud, naam, naam_, gedeeld_);
  Inhoud nieuw = *oud;
  pasToe(wijziging, nieuw.regels);
  std::lock_guard<std::mutex> lock(mutex_);
  wijziging.nummer = volgendNummer();
  samenWijzigingen_.push_back(std::move(wijziging));
  // The view stays what the end will write as long as nothing else moved.
  if (samenInhoud_ == oud) samenInhoud_ = std::make_shared<const Inhoud>(std::move(nieuw));
  else samenInhoud_.reset();
}

bool TIniFile::schrijfNaarSchijf(const std::vector<Wijziging>& wijzigingen, bool opnieuw, TTermijn& termijn,
                                 const Bepaal& bepaal) {
  std::string naam;
  try {
    if (eigenMap_) {
      // Nothing is made in a settings folder that is not the user's own,
      // its lock included.
      platform::PathRefusal waarom;
      const int map = platform::openOwnFolder(SplitsPad(utf8Pad(naam_)).map, &waarom);
      if (map >= 0) ::close(map);
      if (waarom) throw EIniIngangFout(platform::pathRefusalText(waarom));
    }
    naam = doelNaam();
  } catch (const EIniIngangFout&) {
    // A folder or link refused on the way (another user's, put there after
    // the start) loses nothing the user set: the program goes on with the
    // changes, as with a refused lock. Kept under the file's own name, not
    // where a link on the way points now: a later write, or the end of the
    // run, makes them only where the file's own name leads by the same
    // checks.
    if (!wijzigingen.empty()) {
      bewaar(utf8Pad(naam_), gedeeld_, wijzigingen, eigenMap_);
      bewaardHier_ = true;
    }
    throw;
  }
  const std::string orde = ordeActief() ? ordeNaam(naam) : std::string();
  // Kept, not lost: the program goes on with the changes, and the next
  // write that gets the lock makes them, or the end of this object or of
  // the run.
  const auto bewaarWijzigingen = [&] {
    std::vector<Wijziging> gehouden;
    for (const Wijziging& w : wijzigingen)
      if (!(opnieuw && ingehaald(orde, w))) gehouden.push_back(w);
    bewaar(ordeNaam(naam), gedeeld_, gehouden, eigenMap_);
    bewaardHier_ = true;
  };
  std::optional<BestandsSlot> slot;
  try {
    slot.emplace(naam, gedeeld_, termijn);
  } catch (const EIniSlotFout&) {
    if (!bepaal) bewaarWijzigingen();
    throw;
  }
  // Another program holds the file a while (on a busy machine it may keep
  // it for longer than the wait): nothing is refused, and nothing to say
  // unless the end of the run still finds it held. Changes decided on
  // the file as it lies there are not kept: the caller says it.
  if (slot->Bezet()) {
    if (!bepaal) bewaarWijzigingen();
    return false;
  }
  std::shared_ptr<const Inhoud> oud;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.reset();  // read afresh under the lock
    oud = leesSchijf();
  }
  controleerSchrijfbaar(*oud, naam, naam_, gedeeld_);
  // Decided here, on the file as the lock keeps it, where the caller asks.
  const std::vector<Wijziging> bepaald = bepaal ? bepaal(*oud) : std::vector<Wijziging>{};
  const std::vector<Wijziging>& teMaken = bepaal ? bepaald : wijzigingen;
  Inhoud nieuw = *oud;
  bool gewijzigd = false;
  // Earlier changes that a refused lock kept from the file come first.
  const std::string bewaardNaam = ietsBewaard() ? ordeNaam(naam) : std::string();
  const std::vector<Wijziging> eerder = bewaardNaam.empty() ? std::vector<Wijziging>{} : bewaard(bewaardNaam);
  for (const Wijziging& w : eerder)
    if (pasToe(w, nieuw.regels)) gewijzigd = true;
  // And those a refused folder or link kept under the file's own name.
  const std::string eigenNaam = bewaardNaam.empty() || bewaardNaam == utf8Pad(naam_) ? std::string() : utf8Pad(naam_);
  const std::vector<Wijziging> eerderEigen = eigenNaam.empty() ? std::vector<Wijziging>{} : bewaard(eigenNaam);
  for (const Wijziging& w : eerderEigen)
    if (pasToe(w, nieuw.regels)) gewijzigd = true;
  std::vector<const Wijziging*> gemaakt;
  for (const Wijziging& w : teMaken) {
    if (opnieuw && ingehaald(orde, w)) continue;
    const auto laterBewaard = [&](const std::string& sleutel) {
      return opnieuw && laterGewijzigd(orde, w.sectie, sleutel, w.nummer);
    };
    if (pasToe(w, nieuw.regels, laterBewaard)) gewijzigd = true;
    gemaakt.push_back(&w);
  }
  if (gewijzigd) {
    std::string bytes = nieuw.bom;
    for (const auto& r : nieuw.regels) {
      bytes += r;
      bytes += nieuw.regeleinde;
    }
    try {
      // A new file takes the one rule for a new file's rights: the office's
      // where the office shares its folder (the network settings, the
      // print settings in the office's area), else the user's alone (a
      // settings file in the user's own folder).
      if (InMapVanAnderen(naam))
        SchrijfGedeeldAtomisch(naam, bytes, -1, platform::kByFolderRule);
      else
        platform::writeFileAtomic(naam, bytes, -1, platform::kByFolderRule);
    } catch (const platform::EFileWrite& e) {
      // The file itself was looked at above: a system error here is one
      // of making the new file in the folder (rights, room).
      if (e.systemError() != 0) throw SchrijfFout(naam, e.systemError(), false, e.refusal());
      throw EIniFileException(e.what(), e.reason(), TIniOorzaak::Anders, 0);
    }
  }
  vergeetBewaard(bewaardNaam, eerder);
  vergeetBewaard(eigenNaam, eerderEigen);
  // Noted while the file is locked, so that a change after this one on the
  // file comes after it in the order too. A write of the value the key
  // holds counts: it is the key's last write all the same.
  const std::string ordeNu = orde.empty() && ordeActief() ? ordeNaam(naam) : orde;
  for (const Wijziging* w : gemaakt) noteer(ordeNu, *w);
  std::lock_guard<std::mutex> lock(mutex_);
  cache_.reset();
  return true;
}

void TIniFile::noteerZonderSchrijven(const Wijziging& wijziging) {
  if (ordeActief()) noteer(ordeNaam(utf8Pad(naam_)), wijziging);
}

void TIniFile::SchrijfSamen(const std::function<void()>& schrijf, TTermijn& termijn) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (samen_++ == 0 && !gedeeld_) {
      samenBestand_ = ordeNaam(utf8Pad(naam_));
      openBundel(samenBestand_);
    }
  }
  // The outermost call makes the bundle's changes again, in their order, on
  // the file as it stands now, and writes it once (not at all when it holds
  // them already); a change that another object made later to the same key
  // stays.
  const auto beeindig = [this, &termijn] {
    std::vector<Wijziging> wijzigingen;
    std::string bestand;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (--samen_ > 0) return;
      wijzigingen.swap(samenWijzigingen_);
      bestand.swap(samenBestand_);
      samenInhoud_.reset();
      samenBasis_.reset();
    }
    struct Afmelden {
      const std::string& bestand;
      ~Afmelden() { sluitBundel(bestand); }
    } afmelden{bestand};
    if (!wijzigingen.empty()) schrijfNaarSchijf(wijzigingen, true, termijn);
  };
  try {
    schrijf();
  } catch (...) {
    // What was written before the error reaches the file, as it would
    // have without SchrijfSamen; the first error is the one reported.
    try {
      beeindig();
    } catch (const EIniFileException&) {
    }
    throw;
  }
  beeindig();
}

void TIniFile::SchrijfOnderSlot(const std::string& sectie,
                                const std::function<TTeSchrijven(TIniFile& zoalsNu, bool bestaat)>& bepaal,
                                TTermijn& termijn) {
  controleerNaam(sectie, "sectie");
  const auto wijzigingen = [&](const Inhoud& nu) {
    std::vector<Wijziging> uit;
    for (const TSleutelZet& zet : bepaal(*this, nu.bestaat)) {
      controleerNaam(zet.sleutel, "sleutel");
      Wijziging w;
      w.soort = zet.waarde ? Wijziging::Schrijf : Wijziging::WisSleutel;
      w.sectie = trim(platform::cp1252ToUtf8(sectie));
      w.sleutel = trim(platform::cp1252ToUtf8(zet.sleutel));
      if (zet.waarde)
        w.waarde = zet.pad ? PadAlsIniWaarde(*zet.waarde) : platform::cp1252ToUtf8(zonderRegeleinden(*zet.waarde));
      uit.push_back(std::move(w));
    }
    return uit;
  };
  if (!schrijfNaarSchijf({}, false, termijn, wijzigingen)) {
    const std::string naam = utf8Pad(naam_);
    throw EIniSlotFout("Kon niet schrijven naar " + foundation_detail::padTekst(naam) + ":\r\n" +
                       VergrendelMelding(naam + ".lock", EWOULDBLOCK) + " Er is niets opgeslagen.");
  }
}

void TIniFile::schrijfWaarde(const std::string& sectie, const std::string& sleutel,
                             const std::string& waarde, TTermijn& termijn) {
  schrijfRuw(sectie, sleutel, platform::cp1252ToUtf8(zonderRegeleinden(waarde)), termijn);
}

void TIniFile::schrijfPad(const std::string& sectie, const std::string& sleutel, const std::string& pad,
                          TTermijn& termijn) {
  schrijfRuw(sectie, sleutel, PadAlsIniWaarde(pad), termijn);
}

void TIniFile::schrijfRuw(const std::string& sectie, const std::string& sleutel, const std::string& w,
                          TTermijn& termijn) {
  controleerNaam(sectie, "sectie");
  controleerNaam(sleutel, "sleutel");
  Wijziging wijziging;
  wijziging.soort = Wijziging::Schrijf;
  wijziging.sectie = trim(platform::cp1252ToUtf8(sectie));
  wijziging.sleutel = trim(platform::cp1252ToUtf8(sleutel));
  wijziging.waarde = w;
  wijzig(std::move(wijziging), termijn);
}

void TIniFile::WriteString(const std::string& sectie, const std::string& sleutel,
                           const std::string& waarde, TTermijn& termijn) {
  schrijfWaarde(sectie, sleutel, waarde, termijn);
}

void TIniFile::ReadSection(const std::string& sectie, std::vector<std::string>& lijst) {
  lijst.clear();
  auto inhoud = laad();
  const std::string s = trim(platform::cp1252ToUtf8(sectie));
  bool inSectie = false, gehad = false;
  for (const auto& regel : inhoud->regels) {
    Ontleed o = ontleed(regel);
    if (o.soort == Ontleed::Sectie) {
      if (inSectie) break;
      inSectie = !gehad && gelijkZonderHoofdletters(o.naam, s);
      gehad = gehad || inSectie;
    } else if (inSectie && o.soort == Ontleed::Sleutel && !o.naam.empty()) {
      lijst.push_back(platform::utf8ToCp1252(o.naam));
    }
  }
}

void TIniFile::ReadSections(std::vector<std::string>& lijst) {
  lijst.clear();
  auto inhoud = laad();
  for (const auto& regel : inhoud->regels) {
    Ontleed o = ontleed(regel);
    if (o.soort != Ontleed::Sectie) continue;
    std::string n = platform::utf8ToCp1252(o.naam);
    bool dubbel = std::any_of(lijst.begin(), lijst.end(),
                              [&](const std::string& x) { return gelijkZonderHoofdletters(x, n); });
    if (!dubbel) lijst.push_back(n);
  }
}

void TIniFile::ReadSectionValues(const std::string& sectie, std::vector<std::string>& lijst) {
  std::vector<std::string> sleutels;
  ReadSection(sectie, sleutels);
  lijst.clear();
  for (const auto& k : sleutels) lijst.push_back(k + "=" + ReadString(sectie, k, ""));
}

int TIniFile::ReadInteger(const std::string& sectie, const std::string& sleutel, int standaard) {
  int w;
  return leesGeheel(ReadString(sectie, sleutel, ""), w) ? w : standaard;
}

void TIniFile::WriteInteger(const std::string& sectie, const std::string& sleutel, int waarde, TTermijn& termijn) {
  WriteString(sectie, sleutel, std::to_string(waarde), termijn);
}

bool TIniFile::ReadBool(const std::string& sectie, const std::string& sleutel, bool standaard) {
  return ReadInteger(sectie, sleutel, standaard ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& sectie, const std::string& sleutel, bool waarde, TTermijn& termijn) {
  WriteString(sectie, sleutel, waarde ? "1" : "0", termijn);
}

double TIniFile::ReadFloat(const std::string& sectie, const std::string& sleutel, double standaard) {
  double w;
  return leesFloat(ReadString(sectie, sleutel, ""), w) ? w : standaard;
}

void TIniFile::WriteFloat(const std::string& sectie, const std::string& sleutel, double waarde, TTermijn& termijn) {
  WriteString(sectie, sleutel, schrijfFloat(waarde), termijn);
}

bool TIniFile::SectionExists(const std::string& sectie) {
  std::vector<std::string> l;
  ReadSection(sectie, l);
  return !l.empty();
}

bool TIniFile::ValueExists(const std::string& sectie, const std::string& sleutel) {
  std::vector<std::string> l;
  ReadSection(sectie, l);
  return std::any_of(l.begin(), l.end(),
                     [&](const std::string& k) { return gelijkZonderHoofdletters(k, trim(sleutel)); });
}

void TIniFile::DeleteKey(const std::string& sectie, const std::string& sleutel, TTermijn& termijn) {
  Wijziging wijziging;
  wijziging.soort = Wijziging::WisSleutel;
  wijziging.sectie = trim(platform::cp1252ToUtf8(sectie));
  wijziging.sleutel = trim(platform::cp1252ToUtf8(sleutel));
  // Nothing to take away from a file that is not there (and holds no
  // write of a running bundle); a bundle's write of the key before this
  // stays away all the same.
  if (const auto inhoud = laad(); !inhoud->bestaat && inhoud->regels.empty())
    return noteerZonderSchrijven(wijziging);
  wijzig(std::move(wijziging), termijn);
}

void TIniFile::EraseSection(const std::string& sectie, TTermijn& termijn) {
  Wijziging wijziging;
  wijziging.soort = Wijziging::WisSectie;
  wijziging.sectie = trim(platform::cp1252ToUtf8(sectie));
  if (const auto inhoud = laad(); !inhoud->bestaat && inhoud->regels.empty())
    return noteerZonderSchrijven(wijziging);
  wijzig(std::move(wijziging), termijn);
}

std::string IniTekstAlsPad(const std::string& tekstUtf8) { return TIniFile::IniWaardeAlsPad(tekstUtf8); }

std::string IniMetWijzigingen(std::string_view gelezen, std::string_view gewijzigd, std::string_view nu,
                              std::vector<TIniVervangen>* vervangen, std::optional<std::string_view> basis) {
  using W = foundation_detail::IniWijziging;
  const BronTekst toen = leesBron(gelezen), straks = leesBron(gewijzigd);
  BronTekst doel = leesBron(nu);
  const std::vector<LeesbareSectie> voor = leesbareSleutels(toen.regels), na = leesbareSleutels(straks.regels);
  const std::vector<LeesbareSectie> vanaf = basis ? leesbareSleutels(leesBron(*basis).regels) : voor;
  const std::vector<LeesbareSectie> daar = leesbareSleutels(doel.regels);
  // A key that is not there compares as a text no line holds (no value
  // holds a line end).
  static const std::string geen = "\n";
  const auto tekstIn = [](const std::vector<LeesbareSectie>& secties, const std::string& sectie,
                          const std::string& sleutel) -> const std::string& {
    const LeesbareSectie* s = vindSectie(secties, sectie);
    if (!s) return geen;
    const auto w = s->waarden.find(gevouwen(sleutel));
    return w == s->waarden.end() ? geen : w->second;
  };
  // The one rule for a key this change sets (mijn) or takes away (geen).
  const auto besluit = [&](const std::string& sectie, const std::string& sleutel, const std::string& mijn) {
    const std::string& nuTekst = tekstIn(daar, sectie, sleutel);
    const TSleutelBesluit b = BesluitPerSleutel(&tekstIn(vanaf, sectie, sleutel), mijn, &nuTekst);
    if (b == TSleutelBesluit::Vervangen && vervangen)
      vervangen->push_back({sectie, sleutel, &nuTekst == &geen ? std::nullopt : std::optional<std::string>(nuTekst)});
    return b;
  };
  bool veranderd = false;
  const auto maak = [&](W::Soort soort, const std::string& sectie, const std::string& sleutel,
                        const std::string& waarde, const std::function<bool(const std::string&)>& bewaar = {}) {
    W w;
    w.soort = soort;
    w.sectie = sectie;
    w.sleutel = sleutel;
    w.waarde = waarde;
    if (pasToe(w, doel.regels, bewaar)) veranderd = true;
  };
  // Keys set (with another value than read, or new) and keys taken away.
  for (const LeesbareSectie& s : na) {
    const LeesbareSectie* oud = vindSectie(voor, s.naam);
    for (const auto& [sleutel, waarde] : s.sleutels) {
      if (oud) {
        const auto toenWaarde = oud->waarden.find(gevouwen(sleutel));
        if (toenWaarde != oud->waarden.end() && toenWaarde->second == waarde) continue;
      }
      if (besluit(s.naam, sleutel, waarde) != TSleutelBesluit::Laten) maak(W::Schrijf, s.naam, sleutel, waarde);
    }
    if (oud)
      for (const auto& [sleutel, waarde] : oud->sleutels)
        if (!s.waarden.contains(gevouwen(sleutel)) && besluit(s.naam, sleutel, geen) != TSleutelBesluit::Laten)
          maak(W::WisSleutel, s.naam, sleutel, {});
  }
  // A section taken away takes the keys read with it; a key that came in
  // it since stays, and so does one the rule leaves.
  for (const LeesbareSectie& s : voor) {
    if (vindSectie(na, s.naam)) continue;
    std::set<std::string> laten;
    for (const auto& [sleutel, waarde] : s.sleutels)
      if (besluit(s.naam, sleutel, geen) == TSleutelBesluit::Laten) laten.insert(gevouwen(sleutel));
    maak(W::WisSectie, s.naam, {}, {}, [&s, &laten](const std::string& sleutel) {
      return !s.waarden.contains(gevouwen(sleutel)) || laten.contains(gevouwen(sleutel));
    });
  }
  if (!veranderd) return std::string(nu);

  // A line no change touched keeps its bytes; a new one is written in the
  // file's own encoding where every character has a form in it.
  bool alsUtf8 = doel.utf8;
  for (const BronRegel& r : doel.regels)
    if (!alsUtf8 && r.nieuw && platform::cp1252ToUtf8(platform::utf8ToCp1252(r.tekst)) != r.tekst) alsUtf8 = true;
  std::string einde = regeleindeVan(doel);
  if (einde.empty()) einde = regeleindeVan(straks);
  if (einde.empty()) einde = "\n";
  std::string uit = doel.bom;
  for (std::size_t i = 0; i < doel.regels.size(); ++i) {
    const BronRegel& r = doel.regels[i];
    if (!r.nieuw && alsUtf8 == doel.utf8) uit += r.ruw;
    else uit += alsUtf8 ? r.tekst : platform::utf8ToCp1252(r.tekst);
    // A read line keeps its end; one that ended the file without one gets
    // the file's own once lines follow it.
    const bool laatste = i + 1 == doel.regels.size();
    uit += r.einde.find('\n') != std::string::npos || (laatste && r.gelezen) ? r.einde : einde;
  }
  return uit;
}

std::string IniSchrijffoutMelding(const std::string& bestand, const std::exception& fout) {
  const std::string kop = "Fout bij schrijven naar " + foundation_detail::padTekst(bestand) + "\n\r";
  const auto* ini = dynamic_cast<const EIniFileException*>(&fout);
  if (ini && ini->Oorzaak() == TIniOorzaak::AlleenLezen) return kop + "Is het bestand soms Alleen-lezen (Read-only)?";
  if (ini) return kop + ini->Reden();
  return kop + foundation_detail::foutTekst(fout);
}

namespace {
// Whether this run showed a failed settings write already.
std::atomic<bool> gSchrijffoutGetoond{false};
}  // namespace

void MeldIniSchrijffout(const std::string& tekst) {
  if (!gSchrijffoutGetoond.exchange(true))
    foundation_detail::meldFout(tekst);
  else
    foundation_detail::logAlleen(tekst);
}

bool SchrijfBewaardeInstellingen(TTermijn& termijn) {
  std::vector<std::tuple<std::string, bool, bool>> bestanden;
  {
    std::lock_guard<std::mutex> lock(gBewaardMutex);
    for (const auto& [naam, bewaard] : gBewaard) bestanden.emplace_back(naam, bewaard.gedeeld, bewaard.eigenMap);
  }
  bool alles = true;
  for (const auto& [naam, gedeeld, eigenMap] : bestanden) {
    std::string melding;
    {
      TIniFile ini(naam, gedeeld);
      ini.eigenMap_ = eigenMap;
      try {
        if (!ini.schrijfNaarSchijf({}, false, termijn))
          melding = "Fout bij schrijven naar " + foundation_detail::padTekst(naam) + "\n\rHet bestand " +
                    foundation_detail::padTekst(naam + ".lock") + " bleef " + SlotFoutTekst(EWOULDBLOCK);
      } catch (const std::exception& e) {
        melding = IniSchrijffoutMelding(naam, e);
      }
      ini.bewaardHier_ = false;  // said below; not tried once more
    }
    if (melding.empty()) continue;
    alles = false;
    {
      std::lock_guard<std::mutex> lock(gBewaardMutex);
      gBewaard.erase(naam);
    }
    MeldIniSchrijffout(melding + "\r\nInstellingen die dit programma wijzigde, zijn daardoor niet opgeslagen.");
  }
  return alles;
}

namespace test_hooks {
void BeginIniRun() {
  gSchrijffoutGetoond = false;
  std::lock_guard<std::mutex> lock(gBewaardMutex);
  gBewaard.clear();
}
}  // namespace test_hooks
