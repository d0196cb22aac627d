// The ini file: reading, the change under a lock and the typed values.
#include "foundation/inifile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/fileutils.h"
#include "foundation/inifile_p.h"
#include "foundation/names.h"
#include "foundation/padhulp_p.h"
#include "foundation/shellfolders.h"
#include "foundation/strtypes.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/codec1252.h"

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

// An exclusive lock beside a shared file, held for one change. The lock
// file exists only while it is held: the holder removes it before it lets
// go, and a program that got the lock on a file that was removed meanwhile
// (its name now another file's, or none) tries again on the new one. A lock
// file a killed program left is taken over and removed in the same way.
class BestandsSlot {
 public:
  explicit BestandsSlot(const std::string& naamUtf8) : naam_(naamUtf8 + ".lock") {
    // The lock is as open as the file it guards (whoever may change the
    // shared file may lock it), and private beside a file of one user.
    struct stat st {};
    const mode_t mode = ::stat(naamUtf8.c_str(), &st) == 0 ? (st.st_mode & 0666) : 0600;
    for (int poging = 0; poging < 1000; ++poging) {
      fd_ = ::open(naam_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode);
      if (fd_ < 0) return;
      int r;
      while ((r = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {}
      if (r != 0) return;  // no locks on this file system: the change goes on unguarded, as before
      struct stat open {}, genoemd {};
      if (::fstat(fd_, &open) == 0 && ::lstat(naam_.c_str(), &genoemd) == 0 && open.st_dev == genoemd.st_dev &&
          open.st_ino == genoemd.st_ino) {
        vast_ = true;
        return;
      }
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~BestandsSlot() {
    if (fd_ < 0) return;
    if (vast_) ::unlink(naam_.c_str());
    ::close(fd_);
  }
  BestandsSlot(const BestandsSlot&) = delete;
  BestandsSlot& operator=(const BestandsSlot&) = delete;

 private:
  std::string naam_;
  int fd_ = -1;
  bool vast_ = false;
};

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

// ---------------------------------------------------------------- TIniFile

struct TIniFile::Inhoud {
  std::vector<std::string> regels;  // UTF-8, without line ends
  std::string regeleinde = "\n";
  std::string bom;
  bool bestaat = false;
  bool onleesbaar = false;  // exists but could not be read: never overwritten
  struct stat st {};
};

TIniFile::TIniFile(const std::string& bestand, bool gedeeld)
    : naam_(VolledigeNaam(bestand)), gedeeld_(gedeeld) {}

TIniFile::~TIniFile() = default;

std::string TIniFile::VolledigeNaam(const std::string& bestand) {
  if (bestand.empty() || bestand.find('/') != std::string::npos) return bestand;
  std::string map = ZylSHFolder::WindowsMap();
  if (map.empty()) return bestand;
  return StrTypes::VoegSlashToe(map) + bestand;
}

std::shared_ptr<const TIniFile::Inhoud> TIniFile::laad() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (samenInhoud_) return samenInhoud_;
  const std::string naam = utf8Pad(naam_);
  struct stat st;
  if (naam.empty() || ::stat(naam.c_str(), &st) != 0) {
    auto leeg = std::make_shared<Inhoud>();
    cache_ = leeg;
    return leeg;
  }
  if (!S_ISREG(st.st_mode)) {
    auto fout = std::make_shared<Inhoud>();
    fout->onleesbaar = true;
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
  if (!platform::readWholeFile(naam, bytes, kMaxBestand)) {
    inhoud->onleesbaar = true;
    return inhoud;  // not cached: the next call tries again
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

void TIniFile::WritePad(const std::string& sectie, const std::string& sleutel, const std::string& pad) {
  schrijfPad(sectie, sleutel, pad);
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

void TIniFile::wijzig(const Wijziging& wijziging) {
  std::string naam = utf8Pad(naam_);
  if (naam.empty()) throw EIniFileException("Geen naam voor het instellingenbestand opgegeven");
  // A settings file that is a link is changed where the link points.
  {
    std::error_code ec;
    if (fs::is_symlink(naam, ec)) {
      fs::path doel = fs::weakly_canonical(naam, ec);
      if (ec) throw EIniFileException("Kon niet schrijven naar " + foundation_detail::padTekst(naam_));
      naam = doel.string();
    }
  }
  std::unique_ptr<BestandsSlot> slot;
  if (gedeeld_) slot = std::make_unique<BestandsSlot>(naam);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.reset();  // read afresh under the lock
  }
  auto oud = laad();
  if (oud->onleesbaar)
    throw EIniFileException("Kon " + foundation_detail::padTekst(naam_) + " niet lezen; het bestand is niet gewijzigd");
  if (oud->bestaat && ::access(naam.c_str(), W_OK) != 0)
    throw EIniFileException("Kon niet schrijven naar " + foundation_detail::padTekst(naam_) + ":\r\n" +
                            SysteemFoutTekst(errno));
  Inhoud nieuw = *oud;
  if (!wijziging(nieuw.regels)) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (samen_ > 0 && !gedeeld_) {
      // Kept for the end of the bundle, where it is made again on the file
      // as it stands then; reads through this object see it at once.
      samenInhoud_ = std::make_shared<const Inhoud>(std::move(nieuw));
      samenWijzigingen_.push_back(wijziging);
      return;
    }
  }
  std::string bytes = nieuw.bom;
  for (const auto& r : nieuw.regels) {
    bytes += r;
    bytes += nieuw.regeleinde;
  }
  try {
    // A new settings file of one user is private; a new shared file is
    // readable by the others who share it.
    platform::writeFileAtomic(naam, bytes, -1, gedeeld_ ? 0644 : 0600);
  } catch (const platform::EFileWrite& e) {
    throw EIniFileException(e.what());
  }
  std::lock_guard<std::mutex> lock(mutex_);
  cache_.reset();
}

void TIniFile::SchrijfSamen(const std::function<void()>& schrijf) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++samen_;
  }
  // The outermost call makes the bundle's changes again, in their order, on
  // the file as it stands now, and writes it once (not at all when it holds
  // them already): a key another object wrote meanwhile stays.
  const auto beeindig = [this] {
    std::vector<Wijziging> wijzigingen;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (--samen_ > 0) return;
      samenInhoud_.reset();
      wijzigingen.swap(samenWijzigingen_);
    }
    if (wijzigingen.empty()) return;
    wijzig([&wijzigingen](std::vector<std::string>& regels) {
      const std::vector<std::string> voor = regels;
      for (const Wijziging& w : wijzigingen) w(regels);
      return regels != voor;
    });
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

void TIniFile::schrijfWaarde(const std::string& sectie, const std::string& sleutel,
                             const std::string& waarde) {
  schrijfRuw(sectie, sleutel, platform::cp1252ToUtf8(zonderRegeleinden(waarde)));
}

void TIniFile::schrijfPad(const std::string& sectie, const std::string& sleutel, const std::string& pad) {
  schrijfRuw(sectie, sleutel, PadAlsIniWaarde(pad));
}

void TIniFile::schrijfRuw(const std::string& sectie, const std::string& sleutel,
                          const std::string& w) {
  controleerNaam(sectie, "sectie");
  controleerNaam(sleutel, "sleutel");
  const std::string s = trim(platform::cp1252ToUtf8(sectie));
  const std::string k = trim(platform::cp1252ToUtf8(sleutel));
  wijzig([s, k, w](std::vector<std::string>& regels) {
    // Find the first matching section and, in it, the key.
    std::size_t kop = std::string::npos, laatste = std::string::npos;
    for (std::size_t i = 0; i < regels.size(); ++i) {
      Ontleed o = ontleed(regels[i]);
      if (o.soort == Ontleed::Sectie) {
        if (kop != std::string::npos) break;
        if (gelijkZonderHoofdletters(o.naam, s)) { kop = i; laatste = i; }
      } else if (kop != std::string::npos) {
        if (o.soort == Ontleed::Sleutel && gelijkZonderHoofdletters(o.naam, k)) {
          // The same line again: the file stays as it is (no rewrite).
          std::string regel = o.naam + "=" + w;
          if (regels[i] == regel) return false;
          regels[i] = std::move(regel);
          return true;
        }
        if (!trim(regels[i]).empty()) laatste = i;
      }
    }
    if (kop == std::string::npos) {
      regels.push_back("[" + s + "]");
      regels.push_back(k + "=" + w);
    } else {
      regels.insert(regels.begin() + static_cast<std::ptrdiff_t>(laatste + 1), k + "=" + w);
    }
    return true;
  });
}

void TIniFile::WriteString(const std::string& sectie, const std::string& sleutel,
                           const std::string& waarde) {
  schrijfWaarde(sectie, sleutel, waarde);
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

void TIniFile::WriteInteger(const std::string& sectie, const std::string& sleutel, int waarde) {
  WriteString(sectie, sleutel, std::to_string(waarde));
}

bool TIniFile::ReadBool(const std::string& sectie, const std::string& sleutel, bool standaard) {
  return ReadInteger(sectie, sleutel, standaard ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& sectie, const std::string& sleutel, bool waarde) {
  WriteString(sectie, sleutel, waarde ? "1" : "0");
}

double TIniFile::ReadFloat(const std::string& sectie, const std::string& sleutel, double standaard) {
  double w;
  return leesFloat(ReadString(sectie, sleutel, ""), w) ? w : standaard;
}

void TIniFile::WriteFloat(const std::string& sectie, const std::string& sleutel, double waarde) {
  WriteString(sectie, sleutel, schrijfFloat(waarde));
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

void TIniFile::DeleteKey(const std::string& sectie, const std::string& sleutel) {
  // Nothing to take away from a file that is not there (and holds no
  // write of a running bundle).
  if (const auto inhoud = laad(); !inhoud->bestaat && inhoud->regels.empty()) return;
  const std::string s = trim(platform::cp1252ToUtf8(sectie));
  const std::string k = trim(platform::cp1252ToUtf8(sleutel));
  wijzig([s, k](std::vector<std::string>& regels) {
    bool inSectie = false, gehad = false;
    for (std::size_t i = 0; i < regels.size(); ++i) {
      Ontleed o = ontleed(regels[i]);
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
  });
}

void TIniFile::EraseSection(const std::string& sectie) {
  // Nothing to take away from a file that is not there (and holds no
  // write of a running bundle).
  if (const auto inhoud = laad(); !inhoud->bestaat && inhoud->regels.empty()) return;
  const std::string s = trim(platform::cp1252ToUtf8(sectie));
  wijzig([s](std::vector<std::string>& regels) {
    bool gewijzigd = false, wis = false;
    std::vector<std::string> rest;
    for (auto& r : regels) {
      Ontleed o = ontleed(r);
      if (o.soort == Ontleed::Sectie) wis = gelijkZonderHoofdletters(o.naam, s);
      if (wis) gewijzigd = true;
      else rest.push_back(std::move(r));
    }
    regels = std::move(rest);
    return gewijzigd;
  });
}
