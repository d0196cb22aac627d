/*
 * Converts the content of a form field between its typed, stored and displayed forms, with a
 * TvalType choosing the rules at each step. Pasted text goes through MaakInvoerStr,
 * IsGeldigeWaarde judges a text without changing it, MaakStrToType fills a TWaardeRec,
 * MaakTypeToStr turns that back into plain text, and MaakDisplayStr and TekenWaarde format and
 * place it. ControleerDatum and ControleerPeriode are the common parsers behind checking and
 * displaying, and for dates behind storing too. Several steps test ranges of TvalType, so the
 * order of that enumeration matters here. Shared state is small: the current form, the switch for
 * change messages, the currency sign and one debug listener.
 */
#include "foundation/valuekinds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "foundation/accents.h"
#include "foundation/dates.h"
#include "foundation/formservices.h"
#include "foundation/meldingen_p.h"
#include "foundation/rounding.h"
#include "foundation/strtypes.h"
#include "platform/codec1252.h"
#include "platform/converterror.h"
#include "platform/messages.h"

// ---- Program-wide state ----
ZylForms::IZylForm* HuidigForm = nullptr;
TGewijzigdVlag GegevensGewijzigd;
bool UpdateNodig = true;
bool InvoerAkkoord = true;
bool MeldWijzigingen = true;
std::uint8_t FocusRichting = 0;

// Every assignment notifies the main form, also when the value stays the same or becomes false.
// The flag is stored first, so a handler that reads it already sees the new value. Without a main
// form only the flag changes.
TGewijzigdVlag& TGewijzigdVlag::operator=(bool gewijzigd) {
  gewijzigd_ = gewijzigd;
  if (ZylForms::IZylHoofdForm* hoofd = ZylForms::HoofdForm()) hoofd->GegevensGewijzigdGezet();
  return *this;
}

namespace wtAlgAll {

// Until the start-up has measured the screen: no small-screen adjustments.
int SchermKlasse = 5;
std::string ValutaTeken = "e";

const std::array<std::string, 11> StatusTeksten = {
    "",
    "Archief",
    "Ter informatie",
    "In orde",
    "Rubriek is niet ingevuld",
    "Rubriek is ingevuld",
    "Geconverteerde gegevens zijn nog niet op het scherm getoond",
    "Ongebruikelijke situatie",
    "Waarschuwing",
    "Fout",
    "Geen toegang tot deze pagina",
};

namespace {

// ---------------------------------------------------------------------------
// Small text and number steps used below.
// ---------------------------------------------------------------------------

bool isCijfer(char c) { return c >= '0' && c <= '9'; }

std::string trim(const std::string& s) { return StrTypes::Trim(s); }

// The n-th run of decimal digits (every other character separates).
std::string cijferWoord(int n, const std::string& s) {
  // WoordNr wants the set of separators, so the digits are complemented: in "1 mei 95" run 1 is
  // "1" and run 2 is "95". A run that does not exist comes back empty, and the callers use that to
  // notice missing parts.
  static const StrTypes::TekenSet geenCijfers = StrTypes::TekenSet::Cijfers().Complement();
  return StrTypes::WoordNr(n, s, geenCijfers);
}

std::string rechtsUitlijnen(const std::string& s, int breedte) {
  return StrTypes::RechtsUitlijnen(s, breedte);
}

std::string kort255(const std::string& s) { return s.size() > 255 ? s.substr(0, 255) : s; }

// Logged and shown as an error box with an OK button.
void meldFout(const std::string& tekst) { foundation_detail::meldFout(tekst); }

// The listener lives in a function-local static, so it is constructed on first use and does not
// depend on the initialization order of other globals. The reference lets ZetDebugLuisteraar and
// DebugMelding work on the same object.
std::function<void(const std::string&)>& debugLuisteraar() {
  static std::function<void(const std::string&)> l;
  return l;
}

// valJaarStr is left out on purpose of the rules below: it is stored as text, so IsGeldigeWaarde
// does no numeric check on it.
bool isGetalSoort(TvalType s) {
  switch (s) {
    case valJaarInt: case valPosInt: case valInt: case valPercExt: case valPosExt:
    case valExt: case valPosInt64: case valInt64:
      return true;
    default:
      return false;
  }
}

bool isGeheelSoort(TvalType s) { return s == valJaarInt || s == valPosInt || s == valInt; }
bool isBedragSoort(TvalType s) { return s == valPercExt || s == valPosExt || s == valExt; }
bool isGrootSoort(TvalType s) { return s == valPosInt64 || s == valInt64; }

// Whole number of a text of '-' and digits; a text that is no such number,
// or lies outside [lo, hi], throws.
std::int64_t geheelGetal(const std::string& t, std::int64_t lo, std::int64_t hi) {
  std::int64_t v = 0;
  const char* b = t.data();
  const char* e = t.data() + t.size();
  auto [p, ec] = std::from_chars(b, e, v);
  // from_chars stops at the first character it cannot use, so p != e is what refuses a text such
  // as "1-2", which would otherwise be read as 1.
  if (t.empty() || ec != std::errc() || p != e || v < lo || v > hi)
    throw platform::EConvertError("'" + t + "' is geen geldig geheel getal");
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// Error texts
// ---------------------------------------------------------------------------

std::string FoutTekst(int nummer) {
  // Text 8 ends in a colon and a space, leaving room for the range to be put behind it. An unknown
  // number gives an empty text, not an error.
  switch (nummer) {
    case 1: return "U heeft een of meer onacceptabele karakters ingevoerd.";
    case 2:
      return "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
             "Voer dd/mm/jj formaat in bv.: 01/05/95 voor 1 mei 1995.";
    case 3:
      return "U heeft een niet-bestaande periode of de periode onjuist ingevoerd.\r\n"
             "Voer dd/mm-dd/mm formaat in bv.: 01/03-10/05 voor \r\n"
             "1 maart t/m 10 mei. (Ctrl+J geeft u direct 01/01-31/12)";
    case 4: return "U mag hier alleen positieve getallen invoeren.";
    case 5: return "U heeft het getal niet juist ingevoerd.";
    case 6:
      return "De tweede datum valt voor de eerste datum. Dit is niet juist.\r\n"
             "(Ctrl+J geeft u direct 01/01-31/12)";
    case 7: return "Het getal moet kleiner zijn dan 2,1 miljard. Voer een kleiner getal in AUB.";
    case 8: return "Het getal moet vallen binnen het bereik: ";
    case 9:
      return "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
             "Voer dd/mm/jjjj formaat in bv.: 01/05/1995 voor 1 mei 1995.";
    case 10: return "Voldoet niet aan extra validatie";
    default: return "";
  }
}

// ---------------------------------------------------------------------------
// Per-kind tables
// ---------------------------------------------------------------------------

std::string ToegestaneTekens(TvalType soort) {
  static const std::string cijfers = "1234567890";
  static const std::string tekst = [] {
    std::string s = "0123456789";
    for (char c = 'a'; c <= 'z'; ++c) s += c;
    for (char c = 'A'; c <= 'Z'; ++c) s += c;
    s += " -_+()*&!?,.\"':;<>/=%#$\\@~";
    return s;
  }();
  // Built from tekst, which must therefore stay declared above it. The loop adds the accented
  // letters of Windows-1252 as single bytes; 0xD7 and 0xF7 are skipped because they are the
  // multiplication and division signs in that range.
  static const std::string tekstMetAcc = [] {
    std::string s = tekst + platform::W("ŠŽšŒœžŸ¡");
    for (int c = 0xC0; c <= 0xFF; ++c)
      if (c != 0xD7 && c != 0xF7) s += static_cast<char>(c);
    return s;
  }();
  static const std::string datum = "1234567890\\ /-";
  switch (soort) {
    // An empty set accepts nothing: with this kind PosOngeldigTeken rejects each nonempty text and
    // MaakInvoerStr drops all characters, unless the caller passes a set of its own.
    case val1KarStr: return "";
    case valJN: return "JjNn ";
    case valTekst: return tekst;
    case valPeriode: case valDatum: case valDatumEE: return datum;
    case valJaarStr: case valJaarInt: case valPosInt: return cijfers;
    case valInt: return "-" + cijfers;
    case valPercExt: return "-1234567890.,";
    case valPosExt: return "1234567890.,";
    case valExt: return "-1234567890.,";
    case valPosInt64: return cijfers;
    case valInt64: return "-" + cijfers;
    case valTekstMetAcc: return tekstMetAcc;
    default: return " ";  // the retired kinds
  }
}

// A maxKars of 0 means "use the default". Kinds with eigenMax false have a fixed length and ignore
// the caller: valDatumEE stays 8 when 20 is asked, while valTekst becomes 20.
int StandaardMaxKars(int maxKars, TvalType soort) {
  int standaard;
  bool eigenMax;
  switch (soort) {
    case val1KarStr: standaard = 1; eigenMax = false; break;
    case valJN: standaard = 1; eigenMax = false; break;
    case valTekst: standaard = 40; eigenMax = true; break;
    case valPeriode: standaard = 9; eigenMax = false; break;
    case valDatum: standaard = 6; eigenMax = true; break;
    case valDatumEE: standaard = 8; eigenMax = false; break;
    case valJaarStr: case valJaarInt: standaard = 4; eigenMax = false; break;
    case valPosInt: case valInt: standaard = 9; eigenMax = true; break;
    case valPercExt: standaard = 6; eigenMax = true; break;
    case valPosExt: case valExt: standaard = 11; eigenMax = true; break;
    case valPosInt64: case valInt64: standaard = 10; eigenMax = true; break;
    case valTekstMetAcc: standaard = 40; eigenMax = true; break;
    default: standaard = 9; eigenMax = true; break;  // the retired kinds
  }
  return (maxKars != 0 && eigenMax) ? maxKars : standaard;
}

// Gives the 1-based position of the last character that is not allowed, or 0 when all are
// accepted. The scan runs from the end, so "1a2b3" with only digits allowed gives 4, not 2.
int PosOngeldigTeken(const std::string& tekst, const std::string& toegestaan, TvalType soort) {
  const std::string set = toegestaan.empty() ? ToegestaneTekens(soort) : toegestaan;
  for (std::size_t i = tekst.size(); i > 0; --i)
    if (set.find(tekst[i - 1]) == std::string::npos) return static_cast<int>(i);
  return 0;
}

// Counts the characters needed to show maxKars digits with their separators, currency sign and
// decimals. For valExt with maxKars 11, 2 decimals and a sign of one character: 11 + 10/3 = 3 dots
// + 1 + (2 + 1 for the comma) = 18. valPercExt needs one more for the '%'.
int BerekenTekenKars(TvalType soort, bool metValuta, const std::string& valutaStr, int decimalen,
                     int maxKars) {
  const int c = metValuta ? static_cast<int>(valutaStr.size()) : 0;
  const int g = (maxKars - 1) / 3;  // truncates toward zero, as div does
  const int dec = decimalen > 0 ? decimalen + 1 : 0;
  switch (soort) {
    case val1KarStr: case valTekst: case valPeriode: case valDatum: case valDatumEE:
    case valJaarStr: case valJaarInt: case valTekstMetAcc:
      return maxKars;
    case valJN: return maxKars + 1;
    case valPosInt: case valInt: case valPosInt64: case valInt64: return maxKars + g + c;
    case valPercExt: return maxKars + g + c + 1 + dec;
    case valPosExt: case valExt: return maxKars + g + c + dec;
    default: return 10;
  }
}

// ---------------------------------------------------------------------------
// Years, dates, periods
// ---------------------------------------------------------------------------

// GCC 12 at -O3 takes the string's own short buffer, after this assignment
// is inlined into its callers, for one that may be read uninitialized (in
// char_traits.h): a false alarm of that compiler, silenced here only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Two-digit years run from 1930 to 2029: "29" becomes 2029 and "30" becomes 1930. Storing and
// checking both rely on this one rule, so changing the boundary shifts the meaning of two-digit
// years everywhere they are read.
void EeuwBijJaar(char eersteCijfer, std::string& eeuw) {
  eeuw = (eersteCijfer == '0' || eersteCijfer == '1' || eersteCijfer == '2') ? "20" : "19";
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic pop
#endif

void MaakJaarStr(const std::string& tekst, std::string& jaar) {
  if (tekst.size() == 4) {
    jaar = tekst;
  } else if (tekst.size() == 2) {
    std::string eeuw;
    EeuwBijJaar(tekst[0], eeuw);
    jaar = eeuw + tekst;
  } else {
    // Other lengths are filled with zeros on the left or cut after four characters: "5" gives
    // "0005", "19951" gives "1995" and an empty text gives "0000". Nothing is refused here;
    // ControleerDatum leaves that to DatumGeldig.
    std::string t = tekst;
    if (t.size() < 4) t = std::string(4 - t.size(), '0') + t;
    jaar = t.substr(0, 4);
  }
}

// The length of the first digit run tells how the date was typed: 2 for separate parts, 4 for day
// and month together, 6 or 8 for everything in one run. So "1/5/95", "0105 95" and "010595" all
// give 01/05/95 for valDatum and 01/05/1995 for valDatumEE. The text is overwritten only on
// success; after a false return the caller still has the original.
bool ControleerDatum(std::string& tekst, TvalType soort) {
  std::string w1 = cijferWoord(1, tekst), w2 = cijferWoord(2, tekst), w3 = cijferWoord(3, tekst);
  // With the padding a one-digit day follows the same branch as a two-digit one, and the switch
  // needs no case for length 1.
  if (w1.size() == 1) w1 = "0" + w1;
  std::string dag, maand, jaar;
  switch (w1.size()) {
    case 2:
      dag = w1;
      if (w2.size() == 1)
        maand = "0" + w2;
      else if (w2.size() == 2)
        maand = w2;
      else
        return false;
      MaakJaarStr(w3, jaar);
      break;
    case 4:
      dag = w1.substr(0, 2);
      maand = w1.substr(2, 2);
      MaakJaarStr(w2, jaar);
      break;
    case 6:
      dag = w1.substr(0, 2);
      maand = w1.substr(2, 2);
      MaakJaarStr(w1.substr(4, 2), jaar);
      break;
    case 8:
      dag = w1.substr(0, 2);
      maand = w1.substr(2, 2);
      jaar = w1.substr(4, 4);
      break;
    default:
      return false;
  }
  if (!StrTypes::DatumGeldig(dag + maand + jaar)) return false;
  // The century is dropped only after the check, so leap days are judged on the full year. Reading
  // the short form again takes the century from EeuwBijJaar, so only years from 1930 up to 2029
  // come back unchanged.
  if (soort == valDatum) jaar = jaar.substr(2, 2);
  tekst = dag + "/" + maand + "/" + jaar;
  return true;
}

// Collects day, month, day, month in deel from digit runs of different lengths: "1/3-1005" fills
// 01 and 03 from two runs and 10 and 05 from the third, giving "01/03-10/05". The text changes
// only on success. volgordeFout is true only when both dates exist but stand in the wrong order,
// which lets the caller pick another error.
bool ControleerPeriode(std::string& tekst, bool& volgordeFout) {
  volgordeFout = false;
  std::string deel[4];
  int gevuld = 0;
  for (int run = 1; run <= 4 && gevuld < 4; ++run) {
    const std::string w = cijferWoord(run, tekst);
    switch (w.size()) {
      case 1:
        deel[gevuld++] = "0" + w;
        break;
      case 2:
        deel[gevuld++] = w;
        break;
      case 4:
        // A run of four fills two places, so with three already filled the second write would land
        // outside deel.
        if (gevuld == 3) return false;
        deel[gevuld++] = w.substr(0, 2);
        deel[gevuld++] = w.substr(2, 2);
        break;
      case 8:
        // Eight digits make up a complete period, so they are accepted only as the first run;
        // after other parts they would overwrite what was collected.
        if (run != 1) return false;
        for (int k = 0; k < 4; ++k) deel[k] = w.substr(2 * k, 2);
        gevuld = 4;
        break;
      default:  // a missing run, or one of another length
        return false;
    }
  }
  if (gevuld < 4) return false;
  // Both dates are checked in a leap year, so 29 February is accepted.
  if (!StrTypes::DatumGeldig(deel[0] + deel[1] + "96") || !StrTypes::DatumGeldig(deel[2] + deel[3] + "96")) return false;
  // Month before day, each in two digits, makes comparing text the same as comparing dates: for
  // 10/05-01/03 "0510" > "0301" is an order error. Two equal dates pass, and a period cannot run
  // past the end of the year.
  if (deel[1] + deel[0] > deel[3] + deel[2]) {
    volgordeFout = true;
    return false;
  }
  tekst = deel[0] + "/" + deel[1] + "-" + deel[2] + "/" + deel[3];
  return true;
}

// ---------------------------------------------------------------------------
// Check
// ---------------------------------------------------------------------------

std::uint8_t IsGeldigeWaarde(const std::string& tekst, TvalType soort) {
  // The result is 0 for an acceptable text and otherwise one of the fn error codes. Empty input is
  // acceptable for each kind; whether a field must be filled is not decided here.
  if (tekst.empty()) return 0;
  switch (soort) {
    case valPeriode: {
      std::string t = trim(tekst);
      bool volgordeFout = false;
      // "/  -  /" is what remains of the empty mask of PeriodeDisplayStr after trimming, so a
      // field that was displayed but never filled counts as empty. The parser works on the copy t,
      // so its normalized text does not reach the caller.
      if (t.empty() || t == "/  -  /" || ControleerPeriode(t, volgordeFout)) return 0;
      return volgordeFout ? fnPeriodeVolgorde : fnPeriode;
    }
    case valDatum:
    case valDatumEE: {
      std::string t = trim(tekst);
      if (t.empty() || t == "/  /" || ControleerDatum(t, soort)) return 0;
      return soort == valDatum ? fnDatum : fnDatumEE;
    }
    default:
      break;
  }
  if (!isGetalSoort(soort)) return 0;
  const std::string t = trim(tekst);
  if (t.empty()) return 0;
  long double v;
  try {
    v = StrTypes::TekstNaarFloat(t);
  } catch (const std::exception&) {
    return fnGetal;
  }
  std::uint8_t fout = 0;
  // The tests from here on overwrite one another, so the last one that applies decides: "-1,5" for
  // valPosInt is first fnNietPositief and ends as fnGetal because of the comma.
  if (isGeheelSoort(soort) && (v > 2147483647.0L || v < -2147483647.0L)) fout = fnTeGroot;
  // A 64-bit kind outside its range would otherwise pass here and be
  // stored as 0 later.
  if (isGrootSoort(soort) && (v > 9223372036854775807.0L || v < -9223372036854775807.0L))
    fout = fnTeGroot;
  if ((soort == valPosInt || soort == valPosExt || soort == valPosInt64) && v < 0) fout = fnNietPositief;
  if ((isGeheelSoort(soort) || isGrootSoort(soort)) && t.find(',') != std::string::npos) fout = fnGetal;
  return fout;
}

// ---------------------------------------------------------------------------
// Stored form
// ---------------------------------------------------------------------------

void MaakPeriodeStr(const std::string& tekst, std::string& result) {
  static const StrTypes::TekenSet scheiding(" -/\\");
  std::string r;
  for (int i = 1;; ++i) {
    const std::string w = StrTypes::WoordNr(i, tekst, scheiding);
    if (w.empty()) break;
    if (w.size() == 1) {
      r += "0" + w;
    } else if (w.size() == 2 || w.size() == 4) {
      r += w;
    } else if (w.size() == 3) {
      // Three characters are ambiguous. No day starts with 4 or higher, so "503" must be 5 March
      // and becomes "0503"; below that the first two are taken as the day, and "153" becomes
      // "1503".
      if (w[0] < '4')
        r += w.substr(0, 2) + "0" + w.substr(2, 1);
      else
        r += "0" + w;
    } else {
      // A longer word means the separators do not divide the text into parts; what was built so
      // far is thrown away and the digits of the whole text are taken.
      r = StrTypes::AlleenCijfers(tekst);
      break;
    }
  }
  result = r.size() == 8 ? r.substr(0, 4) + "-" + r.substr(4, 4) : r;
}

// Stores only digits: "1/5/95" becomes "010595" for valDatum and "01051995" for valDatumEE. A date
// that ControleerDatum refuses is stored as empty, without a message. valJaarStr skips that check
// and only has a two-digit year completed, "95" to "1995".
void MaakDatumStr(const std::string& tekst, TvalType soort, std::string& result) {
  std::string t = tekst;
  if (soort == valDatum || soort == valDatumEE) {
    if (!ControleerDatum(t, soort)) t.clear();
  }
  t = StrTypes::AlleenCijfers(t);
  std::string eeuw;
  if (soort == valDatumEE && t.size() == 6) {
    EeuwBijJaar(t[4], eeuw);
    t.insert(4, eeuw);
  } else if (soort == valJaarStr && t.size() == 2) {
    EeuwBijJaar(t[0], eeuw);
    t = eeuw + t;
  }
  result = t;
}

// Fills the kind and the one field that belongs to it; the other fields of waarde keep their old
// content, so a reader must go by Soort. Texts are cut at 255 characters without notice. Number
// texts that cannot be read are reported to the user and stored as 0.
void MaakStrToType(const std::string& tekst, TvalType soort, int decimalen, TWaardeRec& waarde) {
  waarde.Soort = soort;
  // Removes what the display form adds, such as thousands dots, spaces, '%' and currency signs:
  // "1.234" becomes "1234". A lone '-' counts as empty and so gives 0 without an error box.
  auto minEnCijfers = [](const std::string& s, bool komma) {
    std::string r;
    for (char c : s)
      if (isCijfer(c) || c == '-' || (komma && c == ',')) r += c;
    if (r == "-") r.clear();
    return r;
  };
  switch (soort) {
    case val1KarStr:
    case valJN: {
      const std::string t = trim(tekst);
      waarde.Tekst = StrTypes::Hoofdletters(StrTypes::Copy(t, 1, 1));
      return;
    }
    case valTekst:
    case valTekstMetAcc:
      waarde.Tekst = kort255(trim(tekst));
      return;
    case valPeriode: {
      std::string r;
      MaakPeriodeStr(tekst, r);
      waarde.Tekst = kort255(r);
      return;
    }
    case valDatum:
    case valDatumEE:
    case valJaarStr: {
      std::string r;
      MaakDatumStr(tekst, soort, r);
      waarde.Tekst = kort255(r);
      return;
    }
    default:
      break;
  }
  try {
    if (isGeheelSoort(soort)) {
      std::string t = minEnCijfers(tekst, false);
      // Set before the empty test, so that an emptied field stores 0 instead of keeping the
      // previous number. The other two number groups do the same.
      waarde.Getal = 0;
      if (t.empty()) return;
      if (soort == valJaarInt && t.size() == 2) {
        std::string eeuw;
        EeuwBijJaar(t[0], eeuw);
        t = eeuw + t;
      }
      // geheelGetal has already checked the 32-bit limits, so the cast cannot lose digits; a
      // number outside them ends in the catch below.
      waarde.Getal = static_cast<std::int32_t>(geheelGetal(t, -2147483648LL, 2147483647LL));
    } else if (isBedragSoort(soort)) {
      const std::string t = minEnCijfers(tekst, true);
      waarde.Bedrag = 0.0L;
      if (t.empty()) return;
      const long double v = StrTypes::TekstNaarFloat(t);
      // Going through text with the given number of decimals makes the stored amount the same as
      // the one MaakTypeToStr writes with those decimals.
      waarde.Bedrag = StrTypes::TekstNaarFloat(StrTypes::FloatMetScheiding(decimalen, ',', v));
    } else if (isGrootSoort(soort)) {
      const std::string t = minEnCijfers(tekst, false);
      waarde.Groot = 0;
      if (t.empty()) return;
      waarde.Groot = geheelGetal(t, INT64_MIN, INT64_MAX);
    }
    // The retired kinds store nothing but the kind.
  } catch (const std::exception& e) {
    waarde.Getal = 0;
    waarde.Bedrag = 0.0L;
    waarde.Groot = 0;
    meldFout("De invoer \"" + tekst + "\" kon niet als getal worden gelezen; er is 0 genomen:\r\n" + e.what());
  }
}

// The reverse of MaakStrToType. Zero becomes an empty text for all number kinds, so an empty field
// and a typed 0 can no longer be told apart afterwards; toonNul in MaakDisplayStr decides whether
// a 0 is shown. If a conversion throws, the text is left empty.
void MaakTypeToStr(const TWaardeRec& waarde, int decimalen, std::string& tekst) {
  try {
    const int s = waarde.Soort;
    // Relies on all text kinds except valTekstMetAcc lying between val1KarStr and valJaarStr in
    // the enumeration; a new kind inserted there would be read from Tekst.
    if ((s >= val1KarStr && s <= valJaarStr) || s == valTekstMetAcc) {
      tekst = trim(waarde.Tekst);
    } else if (isGeheelSoort(waarde.Soort)) {
      tekst = waarde.Getal == 0 ? "" : std::to_string(waarde.Getal);
    } else if (isBedragSoort(waarde.Soort)) {
      tekst = IsGelijk(waarde.Bedrag, 0.0L) ? "" : StrTypes::FloatMetScheiding(decimalen, ',', waarde.Bedrag);
    } else if (isGrootSoort(waarde.Soort)) {
      tekst = waarde.Groot == 0 ? "" : std::to_string(waarde.Groot);
    } else {
      tekst.clear();
      DebugMelding("MaakTypeToStr: Type real niet meer ondersteund");
    }
  } catch (...) {
    tekst.clear();
  }
}

// ---------------------------------------------------------------------------
// Display form
// ---------------------------------------------------------------------------

void JNNaarJaNee(const std::string& tekst, std::string& result) {
  if (tekst.empty()) {
    result.clear();
    return;
  }
  const char c = tekst[0];
  if (c == 'N' || c == 'n')
    result = "Nee";
  else if (c == 'J' || c == 'j')
    result = "Ja";
  // any other first character leaves the output as it was
}

void PeriodeDisplayStr(const std::string& tekst, std::string& result) {
  if (tekst.empty()) {
    result = "  /  -  /  ";
    return;
  }
  std::string t = tekst;
  bool volgordeFout = false;
  // The stored "0103-1005" is shown as "01/03-10/05". Text that is no valid period is shown as it
  // was, so that the user can see and correct it.
  result = ControleerPeriode(t, volgordeFout) ? t : tekst;
}

void DatumDisplayStr(const std::string& tekst, TvalType soort, std::string& result) {
  if (tekst.empty()) {
    // The mask leaves as many places for the year as the kind shows: two for valDatum, four for
    // valDatumEE. IsGeldigeWaarde recognizes both as empty after trimming.
    result = soort == valDatum ? "  /  /  " : "  /  /    ";
    return;
  }
  std::string t = tekst;
  result = ControleerDatum(t, soort) ? t : tekst;
}

// Expects a plain number with a decimal comma and no dots. Example for valPosExt with "1234567,5",
// 2 decimals, breedte 14 and a one-character currency sign: filled up to "1234567,50", dots added
// to "1.234.567,50", then right-aligned in 15 - 1 = 14 places behind the sign.
void GetalDisplayStr(const std::string& tekst, int decimalen, TvalType soort, int breedte,
                     bool metValuta, const std::string& valutaStr, std::string& result) {
  std::string s = tekst.empty() ? "0" : tekst;
  if (isGeheelSoort(soort) || isGrootSoort(soort)) decimalen = 0;
  std::size_t komma = s.find(',');
  if (decimalen > 0) {
    if (komma == std::string::npos) {
      s += ',';
      komma = s.size() - 1;
    }
    const std::size_t lengte = komma + 1 + static_cast<std::size_t>(decimalen);
    if (s.size() < lengte) s.append(lengte - s.size(), '0');  // more decimals are kept
  } else if (komma != std::string::npos) {
    s.erase(komma);  // cut, no rounding
  }
  if (soort != valJaarStr && soort != valJaarInt) {
    komma = s.find(',');
    // 1-based position before which the next '.' goes
    int pos = static_cast<int>(komma == std::string::npos ? s.size() + 1 : komma + 1) - 3;
    // a separator never goes directly after a leading '-'
    const int minPos = (!s.empty() && s[0] == '-') ? 2 : 1;
    // Dots are added from the right and only while there is room, since the digits matter more
    // than the grouping: "1234567" with breedte 8 becomes "1234.567" and gets no second dot.
    while (pos > minPos && static_cast<int>(s.size()) < breedte) {
      s.insert(static_cast<std::size_t>(pos - 1), 1, '.');
      pos -= 3;
    }
  }
  if (soort == valPercExt) s += '%';
  const int wijdte = breedte + 1;
  if (metValuta && soort != valJaarStr && soort != valJaarInt && soort != valPercExt) {
    const int ruimte = wijdte - static_cast<int>(valutaStr.size());
    // The sign stands at the left edge and the number at the right. If they do not fit together
    // the sign is left out, not the digits.
    if (static_cast<int>(s.size()) <= ruimte) {
      result = valutaStr + rechtsUitlijnen(s, ruimte);
      return;
    }
  }
  result = rechtsUitlijnen(s, wijdte);
}

void MaakDisplayStr(const std::string& tekst, bool toonNul, int decimalen, TvalType soort,
                    int breedte, bool metValuta, const std::string& valutaStr,
                    std::string& result) {
  // A negative width is treated as 0. Cast directly to size_t it would become a huge number and
  // substr would return the whole text.
  const std::size_t b = breedte > 0 ? static_cast<std::size_t>(breedte) : 0;
  switch (soort) {
    case val1KarStr:
      result = StrTypes::Hoofdletters(StrTypes::Copy(tekst, 1, 1));
      return;
    case valJN:
      JNNaarJaNee(tekst, result);
      return;
    case valTekst:
      result = Accents::ZonderAccenten(tekst.substr(0, b));
      return;
    case valTekstMetAcc:
      result = tekst.substr(0, b);
      return;
    case valPeriode:
      PeriodeDisplayStr(tekst, result);
      return;
    case valDatum:
    case valDatumEE:
      DatumDisplayStr(tekst, soort, result);
      return;
    default:
      break;
  }
  if (soort >= valJaarStr && soort <= valInt64) {
    // MaakTypeToStr writes zero as an empty text, so toonNul decides here between a blank field
    // and "0", or "0,00" with 2 decimals.
    if (tekst.empty() && !toonNul) {
      result.clear();
      return;
    }
    GetalDisplayStr(tekst, decimalen, soort, breedte, metValuta, valutaStr, result);
    return;
  }
  result.clear();
}

// Passing the number's own length as the width leaves no room for thousands dots, so 1234 is shown
// without one; the field is still one place wider than the number.
void IntNaarDisplayStr(std::int32_t getal, std::string& tekst) {
  const std::string s = std::to_string(getal);
  MaakDisplayStr(s, false, 0, valInt, static_cast<int>(s.size()), false, "", tekst);
}

// ---------------------------------------------------------------------------
// Pasted text
// ---------------------------------------------------------------------------

void MaakInvoerStr(const std::string& tekst, const std::string& toegestaan, TvalType soort,
                   int maxKars, int decimalen, std::string& result) {
  if (tekst.empty()) {
    result.clear();
    return;
  }
  std::string s = tekst;
  if (isGeheelSoort(soort) || isBedragSoort(soort)) {
    std::string r;
    for (char c : s)
      if (isCijfer(c) || c == '-' || c == 'E' || c == 'e' || c == ',') r += c;
    // An E may belong to an exponent and is kept by the filter, but at the front it comes from a
    // word: "EUR 12" is reduced to "E12" and then to "12".
    if (!r.empty() && (r[0] == 'E' || r[0] == 'e')) r.erase(0, 1);
    if (r.empty()) {
      result.clear();
      return;
    }
    s = r;
    try {
      const long double v = StrTypes::TekstNaarFloat(s);
      if (isGeheelSoort(soort)) {
        // Round: halves go to the even integer
        const long double g = std::nearbyint(v);
        // Casting a value outside the 64-bit range is undefined, so it is refused first. Written
        // as a negation, the test also catches NaN, for which each comparison is false.
        if (!(g >= -9223372036854775808.0L && g < 9223372036854775808.0L))
          throw std::out_of_range("buiten bereik");
        result = std::to_string(static_cast<std::int64_t>(g));
      } else {
        result = StrTypes::FloatMetScheiding(decimalen, ',', v);
      }
      return;
    } catch (const std::exception&) {
      // falls back to filtering by characters
    }
  }
  // Must come before the filter: the set of valTekst has no accented letters, so they would be
  // dropped instead of replaced by their plain form.
  if (soort == valTekst) s = Accents::ZonderAccenten(s);
  const std::string set = toegestaan.empty() ? ToegestaneTekens(soort) : toegestaan;
  int limiet = maxKars;
  // maxKars does not count the comma, decimals, minus sign or date separators, so room for them is
  // added. valExt with maxKars 11 and 2 decimals may take 11 + 3 + 1 = 15 characters; valDatum
  // with 6 may take 8, enough for "01/05/95".
  if (isBedragSoort(soort) && decimalen > 0) limiet += decimalen + 1;
  if (soort == valInt || soort == valPercExt || soort == valExt || soort == valInt64) limiet += 1;
  if (soort == valPeriode || soort == valDatum || soort == valDatumEE) limiet += 2;
  std::string r;
  for (char c : trim(s))
    if (set.find(c) != std::string::npos) r += c;
  // Without this a negative limit would reach resize as a huge size_t, even for an empty text.
  if (limiet < 0) limiet = 0;
  if (static_cast<int>(r.size()) > limiet) r.resize(static_cast<std::size_t>(limiet));
  result = r;
}

// ---------------------------------------------------------------------------
// Drawing layout
// ---------------------------------------------------------------------------

TTekenIndeling TekenWaarde(const std::string& tekst, const TRechthoek& rect, int dx, int dy,
                           TvalType soort, TValutaDisp valutaDisp, const std::string& valutaStr,
                           const TTekstBreedte& breedte) {
  TTekenIndeling r;
  r.y = rect.Top + dy;
  if (soort >= valJaarInt && soort <= valInt64 && !tekst.empty()) {
    std::string c;
    if (valutaDisp == vdNormaal)
      c = ValutaTeken;
    else if (valutaDisp == vdSpeciaal)
      c = valutaStr;
    std::string t = tekst;
    // GetalDisplayStr may already have put the sign in front of the number. It is removed here so
    // that it is not drawn twice, which works only if the same sign was used there.
    if (!c.empty() && t.compare(0, c.size(), c) == 0) t.erase(0, c.size());
    t = trim(t);
    r.tekst = t;
    r.rechts = true;
    r.x = rect.Right - (breedte ? breedte(t) : 0) - dx;
    if (!c.empty()) {
      const int cx = rect.Left + dx;
      // The sign is given only if the number does not run over it. In a rectangle from 0 to 100
      // with dx 2 and a sign 8 wide, a number 40 wide starts at 58 and leaves the sign in place;
      // one 95 wide starts at 3, before 10, and the sign is dropped.
      if (r.x >= cx + (breedte ? breedte(c) : 0)) {
        r.valuta = c;
        r.valutaX = cx;
        r.valutaY = rect.Top + dy;
      }
    }
    return r;
  }
  r.tekst = tekst;
  r.x = rect.Left + dx;
  return r;
}

// ---------------------------------------------------------------------------
// Change report
// ---------------------------------------------------------------------------

void MeldWaardeGewijzigd(std::uint16_t id) {
  if (!MeldWijzigingen || HuidigForm == nullptr) return;
  // The id travels in the upper 16 bits of the last argument, so id 5 arrives as 327680 and the
  // receiver must shift it back. It is widened before the shift, so that the shift is not done in
  // int.
  HuidigForm->SendMessage(WM_WAARDE_GEWIJZIGD, 0, static_cast<std::intptr_t>(id) << 16);
}

// ---------------------------------------------------------------------------
// Guilder / euro
// ---------------------------------------------------------------------------

void Valutacoversie(const std::string& bedrag, std::int16_t decimalen, std::string& result,
                    long double factor) {
  if (bedrag.empty()) {
    result.clear();
    return;
  }
  try {
    result = StrTypes::FloatMetScheiding(decimalen, ',', StrTypes::TekstNaarFloat(bedrag) * factor);
  } catch (const std::exception&) {
    result = bedrag;
    DebugMelding("Fout in Valutacoversie: " + bedrag);
  }
}

void EuroNaarGulden(const std::string& bedrag, std::int16_t decimalen, std::string& result) {
  Valutacoversie(bedrag, decimalen, result, GuldensPerEuro);
}

void GuldenNaarEuro(const std::string& bedrag, std::int16_t decimalen, std::string& result) {
  // Uses the inverse of the same constant as EuroNaarGulden. Both directions end in a limited
  // number of decimals, so converting there and back can differ in the last one.
  Valutacoversie(bedrag, decimalen, result, 1.0L / GuldensPerEuro);
}

// ---------------------------------------------------------------------------
// Diagnostics
// ---------------------------------------------------------------------------

void DebugMelding(const std::string& tekst) {
  // Without a listener the message is dropped, so calling this is allowed at any time.
  if (debugLuisteraar()) debugLuisteraar()(tekst);
}

// Replaces the previous listener, so there is one at a time; an empty function turns the messages
// off.
void ZetDebugLuisteraar(std::function<void(const std::string&)> luisteraar) {
  debugLuisteraar() = std::move(luisteraar);
}

}  // namespace wtAlgAll
