/*
 * Loads an ini-like file into a list of sections and answers registry-style questions from that
 * list. The constructor does all the file work; later calls only search memory and don't see
 * changes to the file. Section names and asked paths both go through Sleutelpad, so they can be
 * compared as plain texts. Sub-keys are not stored but derived from longer section names.
 */
#include "foundation/registry.h"

#include <fstream>
#include <iterator>

#include "foundation/settingsfolder.h"
#include "platform/codec1252.h"

namespace wtRegister {

namespace {

constexpr std::size_t kMaxBestand = 4u << 20;

// Only A to Z change, so the bytes of a multi-byte UTF-8 character are never altered.
char klein(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool gelijk(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (klein(a[i]) != klein(b[i])) return false;
  return true;
}

bool beginMet(const std::string& tekst, const std::string& begin) {
  return tekst.size() >= begin.size() && gelijk(tekst.substr(0, begin.size()), begin);
}

std::string trim(const std::string& s) {
  // The casts matter: where char is signed, bytes from 128 up would be negative and be stripped as
  // blanks. The '\r' of a Windows line end goes here too.
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

bool geldigeUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    if (c < 0x80) n = 0;
    else if ((c >> 5) == 0x6) n = 1;
    else if ((c >> 4) == 0xE) n = 2;
    else if ((c >> 3) == 0x1E) n = 3;
    else return false;
    // The bytes left include the lead byte, so they must exceed n; a character cut off at the end
    // makes the text invalid.
    if (s.size() - i <= n) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

PadUtf8 TRegistry::StandaardBestand() { return wtAlg32::GetInstellingenDir() + "Register.ini"; }

std::string TRegistry::Sleutelpad(const std::string& root, const std::string& pad) {
  std::string volledig = root + "\\" + pad;
  std::string uit;
  for (char c : volledig) {
    if (c == '/') c = '\\';
    // Drops a backslash at the start or after another one: root "HKEY_CURRENT_USER" with pad
    // "\Software//Morvane\" gives "HKEY_CURRENT_USER\Software\Morvane".
    if (c == '\\' && (uit.empty() || uit.back() == '\\')) continue;
    uit += c;
  }
  while (!uit.empty() && uit.back() == '\\') uit.pop_back();
  return uit;
}

TRegistry::TRegistry(const PadUtf8& bestand) {
  std::ifstream in(bestand, std::ios::binary);
  if (!in) return;
  std::string bytes;
  char buf[65536];
  // The last, shorter block makes read fail, but gcount still tells how many bytes arrived.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    // Returns before any parsing, so a file that is too large leaves no sections rather than half
    // of them.
    if (bytes.size() > kMaxBestand) return;
  }
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  // Decided for the file as a whole: one invalid sequence makes every byte be read as
  // Windows-1252.
  if (!geldigeUtf8(bytes)) bytes = platform::cp1252ToUtf8(bytes);
  // Points into secties_, which may move its elements when it grows. That holds because each
  // addition also sets this pointer anew.
  Sectie* huidig = nullptr;
  std::size_t begin = 0;
  // The equals sign lets a last line without a newline through; after it begin is size + 1 and the
  // loop ends.
  while (begin <= bytes.size()) {
    std::size_t eind = bytes.find('\n', begin);
    if (eind == std::string::npos) eind = bytes.size();
    const std::string regel = trim(bytes.substr(begin, eind - begin));
    begin = eind + 1;
    if (regel.empty() || regel[0] == ';') continue;
    if (regel.front() == '[' && regel.back() == ']') {
      const std::string naam = Sleutelpad(trim(regel.substr(1, regel.size() - 2)), "");
      // The first section of a name wins; a later one is not read.
      huidig = zoek(naam) ? nullptr : &secties_.emplace_back(Sectie{naam, {}});
      continue;
    }
    const std::size_t is = regel.find('=');
    // Skips lines before the first section and those under a repeated one, where huidig is null.
    if (!huidig || is == std::string::npos) continue;
    std::string waarde = trim(regel.substr(is + 1));
    // Removes one matching pair of quotes after trimming, so blanks inside them survive. The size
    // test keeps a lone quote as it is.
    if (waarde.size() >= 2 && (waarde.front() == '"' || waarde.front() == '\'') && waarde.back() == waarde.front())
      waarde = waarde.substr(1, waarde.size() - 2);
    huidig->waarden.emplace_back(trim(regel.substr(0, is)), waarde);
  }
}

const TRegistry::Sectie* TRegistry::zoek(const std::string& sleutelpad) const {
  for (const Sectie& s : secties_)
    if (gelijk(s.naam, sleutelpad)) return &s;
  return nullptr;
}

bool TRegistry::KeyExists(const std::string& root, const std::string& pad) const {
  const std::string sleutel = Sleutelpad(root, pad);
  if (zoek(sleutel)) return true;
  // A parent without a section of its own still exists through the sections below it.
  return HasSubKeys(root, pad);
}

bool TRegistry::HasSubKeys(const std::string& root, const std::string& pad) const {
  return !GetKeyNames(root, pad).empty();
}

std::vector<std::string> TRegistry::GetKeyNames(const std::string& root, const std::string& pad) const {
  // The closing backslash keeps "Soft" from matching "Software". For the key "A", sections "A\B\C"
  // and "A\b" together give the one name "B", spelled as it first occurs.
  const std::string voor = Sleutelpad(root, pad) + "\\";
  std::vector<std::string> namen;
  for (const Sectie& s : secties_) {
    if (!beginMet(s.naam, voor) || s.naam.size() == voor.size()) continue;
    std::string rest = s.naam.substr(voor.size());
    const std::size_t bs = rest.find('\\');
    if (bs != std::string::npos) rest.resize(bs);
    bool al = false;
    for (const auto& n : namen) al = al || gelijk(n, rest);
    if (!al) namen.push_back(rest);
  }
  return namen;
}

bool TRegistry::ReadString(const std::string& root, const std::string& pad, const std::string& naam,
                           std::string& waarde) const {
  waarde.clear();
  const Sectie* s = zoek(Sleutelpad(root, pad));
  if (!s) return false;
  const std::string gezocht = naam.empty() ? "@" : naam;
  // When a name occurs twice in a section, the first value wins.
  for (const auto& [n, w] : s->waarden)
    if (gelijk(n, gezocht)) {
      waarde = w;
      return true;
    }
  return false;
}

std::string TRegistry::ReadString(const std::string& root, const std::string& pad,
                                  const std::string& naam) const {
  std::string w;
  // The result can be ignored because the other overload empties w before it searches.
  ReadString(root, pad, naam, w);
  return w;
}

}  // namespace wtRegister
