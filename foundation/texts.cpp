// The program's routines on texts.
#include "foundation/texts.h"

#include <algorithm>
#include <system_error>

#include "foundation/accents.h"
#include "foundation/numberformatting.h"
#include "foundation/numberparsing.h"

namespace StrTypes {

// ---------------------------------------------------------------------------
// TekenSet

TekenSet::TekenSet(std::string_view leden) {
  // A plain char may be signed, so without the cast a byte such as 0xE9 would turn into a huge
  // index and bitset::set would throw.
  for (char c : leden) bits_.set(static_cast<unsigned char>(c));
}

TekenSet TekenSet::Bereik(unsigned char van, unsigned char tot) {
  TekenSet s;
  // The counter is wider than a byte on purpose: with tot = 255 an unsigned char would wrap to 0
  // and the loop would not end. Both bounds are included, and van > tot gives an empty set.
  for (unsigned c = van; c <= tot; ++c) s.bits_.set(c);
  return s;
}

TekenSet TekenSet::operator+(const TekenSet& o) const {
  TekenSet s;
  s.bits_ = bits_ | o.bits_;
  return s;
}

TekenSet TekenSet::operator-(const TekenSet& o) const {
  TekenSet s;
  s.bits_ = bits_ & ~o.bits_;
  return s;
}

TekenSet TekenSet::Complement() const {
  TekenSet s;
  // Flips all 256 byte values, so the result also holds control characters and bytes above 0x7F
  // that were not in the set.
  s.bits_ = ~bits_;
  return s;
}

// ---------------------------------------------------------------------------
// Message box

int ToonBericht(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen,
                int helpContext) {
  return platform::messages().show(tekst, soort, knoppen, helpContext);
}

// ---------------------------------------------------------------------------
// Words and tokens

namespace {

// The next word at or after position i (0-based): false when there is none;
// else begin is where it starts and i where it ends.
bool VolgendWoord(const std::string& tekst, const TekenSet& scheidingstekens, std::size_t& i,
                  std::size_t& begin) {
  const std::size_t len = tekst.size();
  while (i < len && scheidingstekens.Bevat(tekst[i])) ++i;
  // By now i stands at the end of the text, so a further call with the same i gives false again.
  if (i >= len) return false;
  begin = i;
  while (i < len && !scheidingstekens.Bevat(tekst[i])) ++i;
  return true;
}

}  // namespace

// Counts words from 1. A run of separators counts as one, so with "," as separator word 2 of
// "a,,b" is "b", not an empty text. A number below 1 or past the last word gives an empty text.
std::string WoordNr(int n, const std::string& tekst, const TekenSet& scheidingstekens) {
  if (n < 1) return {};
  int woord = 0;
  std::size_t i = 0, begin = 0;
  while (VolgendWoord(tekst, scheidingstekens, i, begin))
    if (++woord == n) return tekst.substr(begin, i - begin);
  return {};
}

// Appends to lijst without clearing it, so a caller can collect the words of several texts.
void SplitsWoorden(const std::string& tekst, TStrings& lijst, const TekenSet& scheidingstekens) {
  std::size_t i = 0, begin = 0;
  while (VolgendWoord(tekst, scheidingstekens, i, begin)) lijst.push_back(tekst.substr(begin, i - begin));
}

void SplitsInLijst(const std::string& tekst, char scheidingsteken, TStrings& lijst,
                   const TekenSet& toegestaan) {
  TekenSet set = toegestaan;
  // The separator has to survive the filter below even when the caller did not allow it; otherwise
  // all parts would run together into one.
  set.VoegToe(scheidingsteken);
  TcodeString code;
  code.Scheidingsteken = scheidingsteken;
  // Filtering comes before splitting. With digits allowed and "," as separator, "12,3x,,4" becomes
  // "12,3,,4", and the loop then adds "12", "3" and "4".
  code.ZetTekst(AlleenTekens(tekst, set));
  bool einde = false;
  std::string deel;
  for (;;) {
    code.VolgendDeel(einde, deel);
    if (einde) break;
    deel = Trim(deel);
    // Parts that are empty after trimming are skipped, so an index in lijst need not match the
    // position of the part in the text.
    if (!deel.empty()) lijst.push_back(deel);
  }
}

void TcodeString::ZetTekst(const std::string& tekst) {
  Tekst = tekst;
  // Rewinds to the first character; a position left over from an earlier text would skip the start
  // of this one.
  Positie = 1;
}

// Hands out one part per call and keeps its place in Positie, which counts from 1. For "a,b" the
// calls give "a" (Positie 3), then "b" (Positie 4, past the end), and then einde. An empty part
// between two separators is returned as an empty deel, so callers must test einde and not deel. A
// separator at the very end adds no empty last part.
void TcodeString::VolgendDeel(bool& einde, std::string& deel) {
  const int len = static_cast<int>(Tekst.size());
  // Positie is a public field; a value below 1 would wrap to a huge offset in the subtraction
  // below.
  if (Positie < 1) Positie = 1;
  if (Positie > len) {
    einde = true;
    deel.clear();
    return;
  }
  einde = false;
  const std::size_t begin = static_cast<std::size_t>(Positie - 1);
  const std::size_t sep = Tekst.find(Scheidingsteken, begin);
  if (sep == std::string::npos) {
    deel = Tekst.substr(begin);
    Positie = len + 1;
  } else {
    deel = Tekst.substr(begin, sep - begin);
    // sep counts from 0 and Positie from 1, so +1 converts the position and another +1 steps over
    // the separator.
    Positie = static_cast<int>(sep) + 2;
  }
}

// ---------------------------------------------------------------------------
// Padding, alignment and trimming

std::string VulRechts(const std::string& tekst, char teken, int veldlengte) {
  std::string s = tekst;
  // The sign is tested before the cast, since a negative width would become an enormous unsigned
  // length. A text that already fills the field is returned whole, not cut.
  if (veldlengte > 0 && s.size() < static_cast<std::size_t>(veldlengte))
    s.append(static_cast<std::size_t>(veldlengte) - s.size(), teken);
  return s;
}

std::string VulLinks(const std::string& tekst, char teken, int veldlengte) {
  if (veldlengte > 0 && tekst.size() < static_cast<std::size_t>(veldlengte))
    return std::string(static_cast<std::size_t>(veldlengte) - tekst.size(), teken) + tekst;
  return tekst;
}

std::string VoorloopNullen(const std::string& tekst, int veldlengte) {
  return VulLinks(tekst, '0', veldlengte);
}
std::string RechtsUitlijnen(const std::string& tekst, int veldlengte) {
  return VulLinks(tekst, ' ', veldlengte);
}
std::string LinksUitlijnen(const std::string& tekst, int veldlengte) {
  return VulRechts(tekst, ' ', veldlengte);
}
std::string GetalMetNullen(long long getal, int veldlengte) {
  return VulLinks(GetalStr(getal), '0', veldlengte);
}
std::string Spaties(int n) { return n <= 0 ? std::string() : std::string(static_cast<std::size_t>(n), ' '); }

// Compares as unsigned char, because with a signed char the accented Windows-1252 letters would be
// negative, count as <= ' ' and be trimmed away. A text of blanks alone gives an empty text, as b
// stops at e.
std::string Trim(const std::string& tekst) {
  std::size_t b = 0, e = tekst.size();
  while (b < e && static_cast<unsigned char>(tekst[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(tekst[e - 1]) <= ' ') --e;
  return tekst.substr(b, e - b);
}

// Trims first, so leading blanks don't use up the n characters. The cut can still leave a blank at
// the end: "  ab cd" with n = 3 gives "ab ".
std::string TrimKort(const std::string& tekst, int n) { return Copy(Trim(tekst), 1, n); }

// The result has exactly n - 1 characters, padded with spaces or cut: "ab" with n = 5 gives "ab"
// and two spaces, and "abcdef" gives "abcd".
std::string VastVeld(const std::string& tekst, int n) {
  if (n <= 1) return {};
  return Copy(VulRechts(tekst, ' ', n), 1, n - 1);
}

// Removes spaces only; unlike Trim it leaves tabs, line ends and other control characters in
// place.
std::string TrimLinks(const std::string& tekst) {
  const std::size_t b = tekst.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : tekst.substr(b);
}
std::string TrimRechts(const std::string& tekst) {
  const std::size_t e = tekst.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : tekst.substr(0, e + 1);
}
std::string TrimSpaties(const std::string& tekst) { return TrimLinks(TrimRechts(tekst)); }

std::string Hoofdletters(const std::string& tekst) {
  std::string s = tekst;
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
std::string KleineLetters(const std::string& tekst) {
  std::string s = tekst;
  for (char& c : s) c = KleineLetter(c);
  return s;
}
char KleineLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UnderscoreNaarSpatie(const std::string& tekst) {
  std::string s = tekst;
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}
std::string SpatieNaarUnderscore(const std::string& tekst) {
  std::string s = tekst;
  std::replace(s.begin(), s.end(), ' ', '_');
  return s;
}

std::string Copy(const std::string& tekst, int index, int n) {
  // Moving a low index up to 1 does not shorten n: Copy("abcd", 0, 2) gives "ab".
  if (index < 1) index = 1;
  // This test keeps substr from throwing on a start past the end, and keeps a negative n from
  // becoming a huge count. An n that runs past the end needs no test, as substr stops there.
  if (n <= 0 || static_cast<std::size_t>(index) > tekst.size()) return {};
  return tekst.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(n));
}

// ---------------------------------------------------------------------------
// Character filters, search and predicates

std::string AlleenTekens(const std::string& tekst, const TekenSet& toegestaan) {
  std::string s;
  s.reserve(tekst.size());
  for (char c : tekst)
    if (toegestaan.Bevat(c)) s.push_back(c);
  return s;
}

std::string AlleenCijfers(const std::string& tekst) { return AlleenTekens(tekst, TekenSet::Cijfers()); }

int Pos(const std::string& deel, const std::string& tekst) {
  // std::string::find reports an empty text at offset 0, which would come out here as a match at
  // position 1.
  if (deel.empty()) return 0;
  const std::size_t p = tekst.find(deel);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int PosOfMinEen(const std::string& deel, const std::string& tekst) {
  const int p = Pos(deel, tekst);
  return p == 0 ? -1 : p;
}

int LaatstePos(const std::string& deel, const std::string& tekst) {
  // Without this test rfind would match an empty text at the end and give the length plus 1.
  if (deel.empty()) return 0;
  const std::size_t p = tekst.rfind(deel);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// Ignores ASCII case and the spaces around both texts. If either is empty after trimming the
// answer is false, so an empty search text doesn't match everything.
bool KomtVoorIn(const std::string& deel, const std::string& tekst) {
  const std::string d = KleineLetters(TrimSpaties(deel));
  const std::string t = KleineLetters(TrimSpaties(tekst));
  if (d.empty() || t.empty()) return false;
  return t.find(d) != std::string::npos;
}

std::string VerwijderDeel(const std::string& deel, const std::string& tekst) {
  // The position is found in the lower-case copies but used on the original. That works because
  // KleineLetters changes bytes one for one and keeps the length. Only the first occurrence is
  // removed, and an empty deel leaves the text as it is.
  const int p = Pos(KleineLetters(deel), KleineLetters(tekst));
  if (p == 0) return tekst;
  std::string s = tekst;
  s.erase(static_cast<std::size_t>(p - 1), deel.size());
  return s;
}

std::string ZoekNorm(const std::string& tekst) {
  static const TekenSet kToegestaan = TekenSet::Cijfers() + TekenSet::Bereik('a', 'z');
  // The order matters: the filter lets through only digits and a to z, so letters that are still
  // upper case or accented when they reach it are lost. "Jan 12-B" becomes "jan12b".
  return AlleenTekens(KleineLetters(Accents::ZonderAccenten(tekst)), kToegestaan);
}

// Two texts without any letter or digit both reduce to an empty text and so count as equal,
// whereas BevatZoekTekst gives false for them.
bool ZelfdeZoekTekst(const std::string& a, const std::string& b) { return ZoekNorm(a) == ZoekNorm(b); }

bool BevatZoekTekst(const std::string& deel, const std::string& tekst) {
  return KomtVoorIn(ZoekNorm(deel), ZoekNorm(tekst));
}

bool IsGevuld(const std::string& tekst) { return !tekst.empty(); }
bool NietNul(long long n) { return n != 0; }

// Looks at the first four characters only, so "2024-01" passes too.
bool VierCijfers(const std::string& tekst) {
  if (tekst.size() < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (tekst[i] < '0' || tekst[i] > '9') return false;
  return true;
}

bool LijstHeeftTekst(const TStrings& lijst) {
  for (const auto& r : lijst)
    if (!Trim(r).empty()) return true;
  return false;
}

std::int32_t Max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
std::int32_t Min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
std::int32_t NietNegatief(std::int32_t x) { return x > 0 ? x : 0; }
long double MaxExt(long double a, long double b) { return a > b ? a : b; }
long double MinExt(long double a, long double b) { return a < b ? a : b; }

// ---------------------------------------------------------------------------
// Versions

void NormaliseerVersie(const std::string& tekst, std::string& result) {
  static const TekenSet kVersie = TekenSet::Cijfers() + TekenSet(".");
  const std::string t = AlleenTekens(tekst, kVersie);
  // Starting with one empty part keeps delen.back() valid for the first digit and makes an empty
  // text come out as "0".
  std::vector<std::string> delen(1);
  for (char c : t) {
    if (c == '.') {
      if (delen.size() == 3) break;  // a third dot ends the text
      delen.emplace_back();
    } else {
      delen.back().push_back(c);
    }
  }
  result.clear();
  for (std::size_t i = 0; i < delen.size(); ++i) {
    if (i > 0) result.push_back('.');
    result += delen[i].empty() ? "0" : delen[i];
  }
}

std::string NormaliseerVersie(const std::string& tekst) {
  std::string r;
  NormaliseerVersie(tekst, r);
  return r;
}

void SplitsVersie(const std::string& tekst, int& a, int& b, int& c, int& d) {
  int* delen[4] = {&a, &b, &c, &d};
  // All four are cleared first, because the loop stops at the last dot and would leave the later
  // numbers unset.
  for (int* p : delen) *p = 0;
  std::size_t begin = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t punt = tekst.find('.', begin);
    const std::string deel = tekst.substr(begin, punt == std::string::npos ? std::string::npos : punt - begin);
    *delen[i] = TekstNaarIntDef(Trim(deel));
    if (punt == std::string::npos) break;
    // After a dot at the very end begin equals the length, which substr still accepts, giving an
    // empty part. Anything after a fourth dot is ignored.
    begin = punt + 1;
  }
}

// Compares part by part as numbers, not as text, so "1.10" comes after "1.9". Missing parts are 0,
// which makes "2.1" and "2.1.0" equal. The result is -1, 0 or 1.
int VergelijkVersie(const std::string& a, const std::string& b) {
  int x[4], y[4];
  SplitsVersie(a, x[0], x[1], x[2], x[3]);
  SplitsVersie(b, y[0], y[1], y[2], y[3]);
  for (int i = 0; i < 4; ++i) {
    if (x[i] < y[i]) return -1;
    if (x[i] > y[i]) return 1;
  }
  return 0;
}

void VersieNaarTekst(long double x, std::string& result) {
  std::string s = FloatMetScheiding(2, '.', x);
  // A final zero is dropped, otherwise a dot goes in before the last character: "7.20" becomes
  // "7.2" and "7.25" becomes "7.2.5".
  if (!s.empty() && s.back() == '0')
    s.pop_back();
  else if (!s.empty())
    s.insert(s.size() - 1, 1, '.');
  result = s;
}

std::string VersieNaarTekst(long double x) {
  std::string r;
  VersieNaarTekst(x, r);
  return r;
}

// ---------------------------------------------------------------------------
// Percent-encoding

void ProcentCodeer(const std::string& tekst, const TekenSet& tecoderen, std::string& result) {
  static const char kHex[] = "0123456789ABCDEF";
  // Built up in a separate text, so tekst and result may be the same string.
  std::string r;
  for (char c : tekst) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Control characters other than CR and LF, and bytes above '~', are left out of the result
    // altogether, even when tecoderen contains them. Accented letters thus disappear instead of
    // being encoded.
    if (!((u >= ' ' && u <= '~') || u == '\r' || u == '\n')) continue;
    if (tecoderen.Bevat(c)) {
      r.push_back('%');
      // The high half of the byte comes first: '&' is 0x26 and gives "%26". Using u and not c
      // keeps the index from going negative.
      r.push_back(kHex[u >> 4]);
      r.push_back(kHex[u & 15]);
    } else {
      r.push_back(c);
    }
  }
  result = r;
}

std::string ProcentCodeer(const std::string& tekst, const TekenSet& tecoderen) {
  std::string r;
  ProcentCodeer(tekst, tecoderen, r);
  return r;
}

void UrlCodeer(const std::string& tekst, std::string& result) {
  // Holds all printable ASCII except letters and digits, so "a b&c" becomes "a%20b%26c". It suits
  // a single value, not a whole address, whose ":" and "/" would be encoded too. As "%" is in the
  // set, encoding twice turns "%20" into "%2520".
  static const TekenSet kUrl(std::string_view("\n\r !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"));
  ProcentCodeer(tekst, kUrl, result);
}

std::string UrlCodeer(const std::string& tekst) {
  std::string r;
  UrlCodeer(tekst, r);
  return r;
}

// ---------------------------------------------------------------------------
// Printing a list

namespace {
// Not owned: whoever installs a device must remove it with ZetTekstPrinter(nullptr) before
// destroying it, or PrintStrings would use a dangling pointer.
TekstPrinter* gPrinter = nullptr;
}

void ZetTekstPrinter(TekstPrinter* printer) { gPrinter = printer; }
TekstPrinter* HuidigeTekstPrinter() { return gPrinter; }

bool PrintStrings(const TStrings& lijst) {
  TekstPrinter* printer = gPrinter;
  // True only while the device is open and not yet being closed; it decides whether a failure
  // calls Afbreken.
  bool open = false;
  try {
    // Thrown inside the try so that a missing printer ends in the same message and false result as
    // a failure while printing.
    if (printer == nullptr) throw std::runtime_error("Er is geen printer beschikbaar.");
    printer->Open("Courier New", 8);
    open = true;
    for (const auto& regel : lijst) {
      // A line with "~~~" anywhere in it only starts a new page; its own text is not printed.
      if (regel.find("~~~") != std::string::npos)
        printer->NieuwePagina();
      else
        printer->Regel(regel);
    }
    // Cleared before Sluit, so that an exception from Sluit itself is not followed by Afbreken.
    open = false;
    printer->Sluit();
    return true;
  } catch (const std::exception& e) {
    if (open) printer->Afbreken();
    ToonBericht("De lijst kon niet worden afgedrukt:\r\n" + std::string(e.what()), mtError, platform::mbOK, 0);
    return false;
  }
}

// ---------------------------------------------------------------------------
// Identifier list

const std::string& TIDstringlist::Strings(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  // The reference points into the list, so it must not be kept across Add, AddID, Delete or Clear.
  return regels_[static_cast<std::size_t>(index)].first;
}

// Gives nullptr for a line added with Add. The list keeps ownership, so the caller must not delete
// the object; the pointer survives growth of the list but not Delete of its line or Clear.
TIDobj* TIDstringlist::Objects(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return regels_[static_cast<std::size_t>(index)].second.get();
}

int TIDstringlist::Add(const std::string& tekst) {
  regels_.emplace_back(tekst, nullptr);
  return Count() - 1;
}

int TIDstringlist::AddID(const std::string& tekst, int id) {
  regels_.emplace_back(tekst, std::make_unique<TIDobj>(id));
  return Count() - 1;
}

// Unlike Strings and Objects this does not throw: a bad index and a line without an object both
// give 0, which can't be told apart from a stored ID of 0.
int TIDstringlist::GetID(int index) const {
  if (index < 0 || index >= Count()) return 0;
  const auto& obj = regels_[static_cast<std::size_t>(index)].second;
  return obj ? obj->ID : 0;
}

void TIDstringlist::Clear() { regels_.clear(); }

void TIDstringlist::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  // Destroys the line's TIDobj as well and moves later lines down one index, so a loop that
  // deletes several lines should run from the end.
  regels_.erase(regels_.begin() + index);
}

int TIDstringlist::IndexOf(const std::string& tekst) const {
  // The search text is folded once here and each line in the loop; both sides must be treated
  // alike or a match would be missed. With duplicates the lowest index is returned.
  const std::string zoek = CaseSensitive ? tekst : KleineLetters(tekst);
  for (int i = 0; i < Count(); ++i) {
    const std::string& r = regels_[static_cast<std::size_t>(i)].first;
    if ((CaseSensitive ? r : KleineLetters(r)) == zoek) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Timing table

namespace {
struct TProfilerSlot {
  std::int64_t teller = 0;
  std::int64_t minimum = 2147483647;
  std::int64_t maximum = 0;
  std::int64_t totaal = 0;
  std::string naam;
};
TProfilerSlot gProfiler[101];
}  // namespace

void WisProfiler() {
  // Assigning a fresh slot also empties the name and puts minimum back at its high starting value,
  // which zeroing the numbers would not do.
  for (auto& s : gProfiler) s = TProfilerSlot{};
}

}  // namespace StrTypes
