#pragma once
// Value kinds of the input fields: which characters may be typed, how a
// typed text is checked, stored, displayed and laid out, the conversion of
// pasted text, guilder/euro, and the program-wide state that the binding of
// controls, the grid and the form framework share.
//
// All texts are Windows-1252 bytes in std::string.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/zylfouten.h"

namespace ZylForms {
class IZylForm;
}

// The value kinds. The ordinals are fixed: tables and stored column
// definitions index by them, so the four retired kinds keep their numbers.
enum TvalType : std::uint8_t {
  val1KarStr = 0,      // one character (a code)
  valJN = 1,           // yes/no, typed as J or N
  valTekst = 2,        // text; accents removed on display and on paste
  valPeriode = 3,      // period within a year: two day-month dates
  valDatum = 4,        // date with a two-digit year
  valDatumEE = 5,      // date with a four-digit year
  valJaarStr = 6,      // year kept as text
  valJaarInt = 7,      // year kept as integer
  valPosInt = 8,       // integer, not negative
  valInt = 9,          // integer
  valPercReal_ = 10,   // retired
  valPosReal_ = 11,    // retired
  valReal_ = 12,       // retired
  valPercExt = 13,     // percentage, extended float
  valPerc_ = 14,       // retired
  valPosExt = 15,      // amount, extended float, not negative
  valExt = 16,         // amount, extended float
  valPosInt64 = 17,    // 64-bit integer, not negative
  valInt64 = 18,       // 64-bit integer
  valTekstMetAcc = 19  // text that keeps its accents
};
inline constexpr int AantalValTypes = 20;

// How a currency text is drawn beside a number.
enum TValutaDisp : std::uint8_t { vdGeen = 0, vdNormaal = 1, vdSpeciaal = 2 };

// One typed value. The kind decides which field holds the value:
// Tekst for kinds 0-6 and 19 (at most 255 characters), Getal for 7-9,
// Bedrag for 13, 15, 16 and Groot for 17, 18.
struct TWaardeRec {
  TvalType Soort = valTekst;
  std::string Tekst;
  std::int32_t Getal = 0;
  long double Bedrag = 0.0L;
  std::int64_t Groot = 0;
};

// ---- Program-wide state (user-interface thread only) ----
// The form that receives the "value changed" message (1428); set by the form
// framework when a form becomes current. Not owned.
extern ZylForms::IZylForm* HuidigForm;
// The return's data changed since the last save. Read as a bool; every
// write is reported to the main window (IZylHoofdForm::GegevensGewijzigdGezet),
// so that its save command follows the flag whoever sets it, also a dialog
// that sets the flag aside while it shows and puts it back when it ends.
class TGewijzigdVlag {
 public:
  constexpr TGewijzigdVlag() = default;
  TGewijzigdVlag(const TGewijzigdVlag&) = delete;
  TGewijzigdVlag& operator=(const TGewijzigdVlag&) = delete;
  TGewijzigdVlag& operator=(bool gewijzigd);
  operator bool() const { return gewijzigd_; }

 private:
  bool gewijzigd_ = false;
};
extern TGewijzigdVlag GegevensGewijzigd;
// Sets GegevensGewijzigd aside while it lives (a dialog whose own changes
// are not the return's) and puts it back when it ends, by every way out.
class TGewijzigdBewaarder {
 public:
  TGewijzigdBewaarder() : bewaard_(GegevensGewijzigd) {}
  ~TGewijzigdBewaarder() { GegevensGewijzigd = bewaard_; }
  TGewijzigdBewaarder(const TGewijzigdBewaarder&) = delete;
  TGewijzigdBewaarder& operator=(const TGewijzigdBewaarder&) = delete;
  bool Bewaard() const { return bewaard_; }

 private:
  bool bewaard_;
};
// Bound controls must be reloaded.
extern bool UpdateNodig;
// The last input check of the active control passed.
extern bool InvoerAkkoord;
// MeldWaardeGewijzigd reports only while this is set (the grid clears it
// while it pastes into several cells).
extern bool MeldWijzigingen;
// Direction of the next focus move: 0 none, 1 forward, 2 backward.
extern std::uint8_t FocusRichting;

namespace wtAlgAll {

using ::TvalType;
using ::TValutaDisp;
using ::TWaardeRec;

// Screen-size class 0..5; computed at start-up by BepaalSchermKlasse
// (foundation/gui/screen.h) once the application object exists. Until then
// 5, so that nothing is shrunk for a small screen that was never measured.
extern int SchermKlasse;
// Currency text of the display mode vdNormaal. Starts as "e"; the main
// window sets it to the euro sign or a single blank.
extern std::string ValutaTeken;
// Hints of the check-list row kinds 0..10.
extern const std::array<std::string, 11> StatusTeksten;

// Error numbers of IsGeldigeWaarde and of the column grid's own findings.
enum FoutNummer : std::uint8_t {
  fnGeen = 0,
  fnOngeldigTeken = 1,
  fnDatum = 2,
  fnPeriode = 3,
  fnNietPositief = 4,
  fnGetal = 5,
  fnPeriodeVolgorde = 6,
  fnTeGroot = 7,
  fnBereik = 8,
  fnDatumEE = 9,
  fnExtraValidatie = 10
};
// The message of an error number 1..10; '' for any other number.
std::string FoutTekst(int nummer);

// ---- Per-kind tables ----
std::string ToegestaneTekens(TvalType soort);
int StandaardMaxKars(int maxKars, TvalType soort);
// Position (1-based) of the last character of tekst that is not allowed;
// 0 when all are allowed. An empty toegestaan means the kind's default set.
int PosOngeldigTeken(const std::string& tekst, const std::string& toegestaan, TvalType soort);
int BerekenTekenKars(TvalType soort, bool metValuta, const std::string& valutaStr, int decimalen,
                     int maxKars);

// ---- Years, dates and periods ----
void EeuwBijJaar(char eersteCijfer, std::string& eeuw);
void MaakJaarStr(const std::string& tekst, std::string& jaar);
// Parses a date typed in digit runs; when valid rewrites tekst as
// dd/mm/yy (valDatum) or dd/mm/yyyy (valDatumEE) and returns true.
bool ControleerDatum(std::string& tekst, TvalType soort);
// Parses a period; when valid rewrites tekst as dd/mm-dd/mm.
bool ControleerPeriode(std::string& tekst, bool& volgordeFout);

// ---- Check of a typed text: 0 when valid, else an error number ----
std::uint8_t IsGeldigeWaarde(const std::string& tekst, TvalType soort);

// ---- Stored form ----
void MaakStrToType(const std::string& tekst, TvalType soort, int decimalen, TWaardeRec& waarde);
void MaakPeriodeStr(const std::string& tekst, std::string& result);
void MaakDatumStr(const std::string& tekst, TvalType soort, std::string& result);
void MaakTypeToStr(const TWaardeRec& waarde, int decimalen, std::string& tekst);

// ---- Display form ----
void MaakDisplayStr(const std::string& tekst, bool toonNul, int decimalen, TvalType soort,
                    int breedte, bool metValuta, const std::string& valutaStr,
                    std::string& result);
void PeriodeDisplayStr(const std::string& tekst, std::string& result);
void DatumDisplayStr(const std::string& tekst, TvalType soort, std::string& result);
void GetalDisplayStr(const std::string& tekst, int decimalen, TvalType soort, int breedte,
                     bool metValuta, const std::string& valutaStr, std::string& result);
// "Ja" / "Nee"; any other first character leaves result as it was.
void JNNaarJaNee(const std::string& tekst, std::string& result);
void IntNaarDisplayStr(std::int32_t getal, std::string& tekst);

// ---- Pasted text ----
void MaakInvoerStr(const std::string& tekst, const std::string& toegestaan, TvalType soort,
                   int maxKars, int decimalen, std::string& result);

// ---- Drawing a value: the layout part ----
struct TRechthoek {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct TTekenIndeling {
  std::string tekst;     // the text to draw
  int x = 0, y = 0;      // where it starts
  bool rechts = false;   // a right-aligned number (to be clipped to the rectangle)
  std::string valuta;    // currency text to draw, '' for none
  int valutaX = 0, valutaY = 0;
};
// Measures a Windows-1252 text in pixels in the font that will draw it.
using TTekstBreedte = std::function<int(const std::string&)>;
// Where a display text and its currency go in a cell rectangle.
TTekenIndeling TekenWaarde(const std::string& tekst, const TRechthoek& rect, int dx, int dy,
                           TvalType soort, TValutaDisp valutaDisp, const std::string& valutaStr,
                           const TTekstBreedte& breedte);

// ---- Change report ----
// The private message number of "a bound value changed".
inline constexpr int WM_WAARDE_GEWIJZIGD = 1428;
void MeldWaardeGewijzigd(std::uint16_t id);

// ---- Guilder / euro ----
inline constexpr long double GuldensPerEuro = 2.20371L;
void Valutacoversie(const std::string& bedrag, std::int16_t decimalen, std::string& result,
                    long double factor);
void EuroNaarGulden(const std::string& bedrag, std::int16_t decimalen, std::string& result);
void GuldenNaarEuro(const std::string& bedrag, std::int16_t decimalen, std::string& result);

// ---- Diagnostics ----
// Receives diagnostic texts; does nothing unless a listener is installed
// (tests install one).
void DebugMelding(const std::string& tekst);
void ZetDebugLuisteraar(std::function<void(const std::string&)> luisteraar);

}  // namespace wtAlgAll
