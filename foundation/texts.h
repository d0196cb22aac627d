#pragma once
// The program's routines on texts: character sets, the message box, words,
// padding and trimming, search forms, versions, percent-encoding, printing a
// list of lines and the identifier list. Texts are Windows-1252 bytes;
// positions count from 1; case folding is ASCII only.
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/messages.h"

namespace StrTypes {

// ---------------------------------------------------------------------------
// A set of characters, e.g. the characters allowed in a field.
class TekenSet {
 public:
  TekenSet() = default;
  // The characters of the text are the members.
  TekenSet(std::string_view leden);  // NOLINT(implicit)
  TekenSet(const char* leden) : TekenSet(std::string_view(leden)) {}  // NOLINT
  static TekenSet Bereik(unsigned char van, unsigned char tot);
  static TekenSet Cijfers() { return Bereik('0', '9'); }
  static TekenSet Alles() { return Bereik(0, 255); }

  bool Bevat(char c) const { return bits_[static_cast<unsigned char>(c)]; }
  TekenSet& VoegToe(char c) {
    bits_.set(static_cast<unsigned char>(c));
    return *this;
  }
  TekenSet operator+(const TekenSet& o) const;
  TekenSet operator-(const TekenSet& o) const;
  TekenSet Complement() const;

 private:
  std::bitset<256> bits_;
};

// A list of lines, as the list and text routines of this program use it.
using TStrings = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Message box. The program's own messages go through it.
using TMsgDlgType = platform::MsgKind;
inline constexpr TMsgDlgType mtWarning = platform::MsgKind::Warning;
inline constexpr TMsgDlgType mtError = platform::MsgKind::Error;
inline constexpr TMsgDlgType mtInformation = platform::MsgKind::Information;
inline constexpr TMsgDlgType mtConfirmation = platform::MsgKind::Confirmation;
inline constexpr TMsgDlgType mtCustom = platform::MsgKind::Custom;
// Buttons: platform::mbYes | platform::mbNo ... (platform/messages.h).
using TMsgDlgButtons = unsigned;

// Shows the text with the dialog type and buttons and returns the modal
// result of the pressed button (platform::mrOk, mrYes, ...).
int ToonBericht(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen,
                int helpContext = 0);

// ---------------------------------------------------------------------------
// Words and tokens.
std::string WoordNr(int n, const std::string& tekst, const TekenSet& scheidingstekens);
void SplitsWoorden(const std::string& tekst, TStrings& lijst, const TekenSet& scheidingstekens);
void SplitsInLijst(const std::string& tekst, char scheidingsteken, TStrings& lijst,
                   const TekenSet& toegestaan);

class TcodeString {
 public:
  int Positie = 1;
  std::string Tekst;
  char Scheidingsteken = ',';

  void ZetTekst(const std::string& tekst);
  void VolgendDeel(bool& einde, std::string& deel);
};

// ---------------------------------------------------------------------------
// Padding, alignment and trimming.
std::string VulRechts(const std::string& tekst, char teken, int veldlengte);
std::string VulLinks(const std::string& tekst, char teken, int veldlengte);
std::string VoorloopNullen(const std::string& tekst, int veldlengte);
std::string RechtsUitlijnen(const std::string& tekst, int veldlengte);
std::string LinksUitlijnen(const std::string& tekst, int veldlengte);
std::string GetalMetNullen(long long getal, int veldlengte);
std::string Spaties(int n);
// Removes control characters and blanks (<= ' ') from both ends.
std::string Trim(const std::string& tekst);
std::string TrimKort(const std::string& tekst, int n);
std::string VastVeld(const std::string& tekst, int n);
std::string TrimLinks(const std::string& tekst);
std::string TrimRechts(const std::string& tekst);
std::string TrimSpaties(const std::string& tekst);
std::string Hoofdletters(const std::string& tekst);
std::string KleineLetters(const std::string& tekst);
char KleineLetter(char c);
std::string UnderscoreNaarSpatie(const std::string& tekst);
std::string SpatieNaarUnderscore(const std::string& tekst);

// 1-based substring, clamped: the first n characters from position index;
// out-of-range positions and counts give what is there, never fail.
std::string Copy(const std::string& tekst, int index, int n);

// ---------------------------------------------------------------------------
// Character filters, search and predicates.
std::string AlleenTekens(const std::string& tekst, const TekenSet& toegestaan);
std::string AlleenCijfers(const std::string& tekst);
// 1-based position of the first occurrence, 0 when absent.
int Pos(const std::string& deel, const std::string& tekst);
int PosOfMinEen(const std::string& deel, const std::string& tekst);
int LaatstePos(const std::string& deel, const std::string& tekst);
bool KomtVoorIn(const std::string& deel, const std::string& tekst);
std::string VerwijderDeel(const std::string& deel, const std::string& tekst);
std::string ZoekNorm(const std::string& tekst);
bool ZelfdeZoekTekst(const std::string& a, const std::string& b);
bool BevatZoekTekst(const std::string& deel, const std::string& tekst);
bool IsGevuld(const std::string& tekst);
bool NietNul(long long n);
bool VierCijfers(const std::string& tekst);
bool LijstHeeftTekst(const TStrings& lijst);
std::int32_t Max(std::int32_t a, std::int32_t b);
std::int32_t Min(std::int32_t a, std::int32_t b);
std::int32_t NietNegatief(std::int32_t x);
long double MaxExt(long double a, long double b);
long double MinExt(long double a, long double b);

// ---------------------------------------------------------------------------
// Versions.
void NormaliseerVersie(const std::string& tekst, std::string& result);
std::string NormaliseerVersie(const std::string& tekst);
void SplitsVersie(const std::string& tekst, int& a, int& b, int& c, int& d);
int VergelijkVersie(const std::string& a, const std::string& b);
void VersieNaarTekst(long double x, std::string& result);
std::string VersieNaarTekst(long double x);

// ---------------------------------------------------------------------------
// Percent-encoding.
void ProcentCodeer(const std::string& tekst, const TekenSet& tecoderen, std::string& result);
std::string ProcentCodeer(const std::string& tekst, const TekenSet& tecoderen);
void UrlCodeer(const std::string& tekst, std::string& result);
std::string UrlCodeer(const std::string& tekst);

// ---------------------------------------------------------------------------
// Printing a list of lines as plain text on the default printer. The
// window side installs the device (foundation/gui); without one every
// attempt fails with a message.
class TekstPrinter {
 public:
  virtual ~TekstPrinter() = default;
  // Opens the default printer as a plain text device with the font.
  virtual void Open(const std::string& fontNaam, int punten) = 0;
  // One line (Windows-1252), followed by a line end.
  virtual void Regel(const std::string& regel) = 0;
  // A form feed: the next line starts on a new page.
  virtual void NieuwePagina() = 0;
  // Closes the device (the job goes to the printer).
  virtual void Sluit() = 0;
  // Called instead of Sluit after a failure; must not throw.
  virtual void Afbreken() noexcept {}
};
// Installs the device (not owned); nullptr removes it.
void ZetTekstPrinter(TekstPrinter* printer);
TekstPrinter* HuidigeTekstPrinter();

bool PrintStrings(const TStrings& lijst);

// ---------------------------------------------------------------------------
// Identifier list.
class TIDobj {
 public:
  explicit TIDobj(int id = 0) : ID(id) {}
  int ID;
};

// A string list whose line objects are TIDobj instances that it owns.
class TIDstringlist {
 public:
  int Count() const { return static_cast<int>(regels_.size()); }
  const std::string& Strings(int index) const;
  TIDobj* Objects(int index) const;
  // Adds a line without an object.
  int Add(const std::string& tekst);
  int AddID(const std::string& tekst, int id);
  int GetID(int index) const;
  void Clear();
  void Delete(int index);
  // Index of the line, -1 when absent; without regard to ASCII case unless
  // CaseSensitive is set.
  int IndexOf(const std::string& tekst) const;
  bool CaseSensitive = false;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TIDobj>>> regels_;
};

// The unit's timing table (kept for completeness; nothing reads it).
void WisProfiler();

}  // namespace StrTypes
