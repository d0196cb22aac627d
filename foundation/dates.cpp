// Dates, periods and times of the unit StrTypes.
#include "foundation/dates.h"

#include <cmath>
#include <ctime>

#include "foundation/fiscaldata.h"
#include "foundation/strtypes.h"

namespace StrTypes {

namespace {

// EncodeDate subtracts this and DecodeDate adds it back, so both must use the same number.
// 30-12-1899 is day 364 of its year and 693230 days lie in the years before it; together they make
// 693594, which encodes as 0.
constexpr int kDateDelta = 693594;  // days from 1-1-0001 to 30-12-1899
constexpr double kMSecsPerDay = 86400000.0;

// Indexed by month number without subtracting one. Entry 0 is empty and entry 13 repeats januari,
// because MaandNaam accepts 0 through 13.
const char* const kMaandNamen[14] = {"",     "januari", "februari",  "maart",   "april",
                                     "mei",  "juni",    "juli",      "augustus", "september",
                                     "oktober", "november", "december", "januari"};
const char* const kKorteMaanden[12] = {"jan", "feb", "mrt", "apr", "mei", "jun",
                                       "jul", "aug", "sep", "okt", "nov", "dec"};
const char* const kDagNamen[7] = {"zondag",    "maandag", "dinsdag", "woensdag",
                                  "donderdag", "vrijdag", "zaterdag"};
const char* const kKorteDagen[7] = {"zo", "ma", "di", "wo", "do", "vr", "za"};

// Two characters that must both be digits.
bool TweeCijfers(const std::string& s, std::size_t pos, int& waarde) {
  // The position counts from 0. On failure the output keeps its old value, so a caller that
  // ignores the result must have set it or checked the text before.
  if (pos + 2 > s.size()) return false;
  const char a = s[pos], b = s[pos + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  waarde = (a - '0') * 10 + (b - '0');
  return true;
}

int DagenInMaand(int jaar, int maand) {
  static const int kDagen[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (maand == 2 && IsSchrikkeljaar(jaar)) return 29;
  // The month must be 1 to 12 here, as it is used as an index unchecked.
  return kDagen[maand - 1];
}

std::string Twee(int n) { return GetalMetNullen(n, 2); }
std::string Vier(int n) { return GetalMetNullen(n, 4); }

[[noreturn]] void Fout(const char* tekst) { throw platform::EConvertError(tekst); }

// Day of the week of a date value, 0 = Sunday (30-12-1899 was a Saturday).
int Weekdag(TDateTime waarde) {
  const long long d = static_cast<long long>(std::trunc(waarde));
  // Value 0 gives 6 (zaterdag) and value 1 gives 0 (zondag). The second step with 7 keeps days
  // before 30-12-1899 in range: for -8, -2 % 7 stays -2 and becomes 5 (vrijdag).
  return static_cast<int>(((d + 6) % 7 + 7) % 7);
}

// The moment tests pin (see ZetVasteKlok); not set in a normal run.
bool gKlokVast = false;
std::tm gVasteKlok{};

std::tm NuLokaal() {
  if (gKlokVast) return gVasteKlok;
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

// ---------------------------------------------------------------------------
// Encoding and decoding of dates and times

TDateTime EncodeDate(int jaar, int maand, int dag) {
  // The order of the tests matters: the month is known to be 1 to 12 before DagenInMaand uses it
  // as an index.
  if (jaar < 1 || jaar > 9999 || maand < 1 || maand > 12 || dag < 1 || dag > DagenInMaand(jaar, maand))
    Fout("Invalid argument to date encode");
  long long dagNr = dag;
  for (int m = 1; m < maand; ++m) dagNr += DagenInMaand(jaar, m);
  // Counts the full years before this one, with their leap days by the Gregorian rule. For
  // 1-1-1900, i is 1899: 693135 + 474 - 18 + 4 + 1 = 693596, less kDateDelta gives 2.
  const long long i = jaar - 1;
  return static_cast<double>(i * 365 + i / 4 - i / 100 + i / 400 + dagNr - kDateDelta);
}

TDateTime EncodeTime(int uur, int minuut, int seconde, int milliseconde) {
  if (uur < 0 || uur >= 24 || minuut < 0 || minuut >= 60 || seconde < 0 || seconde >= 60 || milliseconde < 0 ||
      milliseconde >= 1000)
    Fout("Invalid argument to time encode");
  // The result is a fraction of a day from 0 up to but not including 1, so it can be added to a
  // whole date value; 12:00 gives 43200000 / 86400000 = 0.5.
  return (uur * 3600000.0 + minuut * 60000.0 + seconde * 1000.0 + milliseconde) / kMSecsPerDay;
}

namespace {
// Beyond this many days from 30-12-1899 (some 2.7 million years), or not a
// number at all, a value holds no date: it decodes as 0.
constexpr double kGeenDatum = 1e9;

// Whole days (since 30-12-1899, sign of the value) and milliseconds of the
// day of a date value; false (and zeros) for a value that holds no date.
bool Splits(TDateTime waarde, long long& dagen, long long& ms) {
  dagen = 0;
  ms = 0;
  // Written as a negated "less than" so that a NaN, which fails each comparison, is refused too.
  // The limit also keeps the millisecond count within a long long.
  if (!(std::fabs(waarde) < kGeenDatum)) return false;
  // Rounding to whole milliseconds comes before the split, so a tiny binary error does not turn a
  // time into the millisecond before it. It can carry into the next day: 1.9999999999 becomes day
  // 2 at 0 ms.
  const long double totaal = std::nearbyint(std::fabs(static_cast<long double>(waarde)) * kMSecsPerDay);
  const long long t = static_cast<long long>(totaal);
  dagen = t / 86400000LL;
  ms = t % 86400000LL;
  // Only the day count takes the sign; the fraction counts forward as time of day. So -1.25 is day
  // -1 at 06:00, the form TekstNaarDatumTijd makes.
  if (waarde < 0) dagen = -dagen;
  return true;
}
}  // namespace

void DecodeDate(TDateTime waarde, int& jaar, int& maand, int& dag) {
  long long dagen = 0, ms = 0;
  const bool datum = Splits(waarde, dagen, ms);
  long long t = dagen + kDateDelta;  // days since 1-1-0001 (day 1 = 1-1-0001)
  // Dates before 1-1-0001 and values without a date come back as 0, 0, 0. Callers test the year
  // for 0 before they use the month as an index.
  if (!datum || t <= 0) {
    jaar = maand = dag = 0;
    return;
  }
  // From here t counts from 0, so that the divisions below give full periods passed: 146097 days
  // in 400 years, 36524 in a century, 1461 in four years and 365 in a year.
  t -= 1;
  long long y = 1;
  y += (t / 146097) * 400;
  t %= 146097;
  long long i = t / 36524;
  // The last day of a 400-year block divides to 4, since its final century is one day longer. It
  // belongs to the fourth century, index 3; without this, 31-12-2000 would land in 2001.
  if (i == 4) i = 3;
  y += i * 100;
  t -= i * 36524;
  y += (t / 1461) * 4;
  t %= 1461;
  i = t / 365;
  // The same correction for the last day of a leap year: 1460 / 365 is 4, but 31 December is still
  // in the fourth year.
  if (i == 4) i = 3;
  y += i;
  t -= i * 365;
  jaar = static_cast<int>(y);
  int m = 1;
  // What remains is the day within the year, from 0. Full months are taken off until the rest
  // falls inside one: 59 in a common year loses 31 and 28 and ends as 1 March.
  while (t >= DagenInMaand(jaar, m)) {
    t -= DagenInMaand(jaar, m);
    ++m;
  }
  maand = m;
  dag = static_cast<int>(t) + 1;
}

void DecodeTime(TDateTime waarde, int& uur, int& minuut, int& seconde, int& milliseconde) {
  long long dagen = 0, ms = 0;
  // The result can be ignored, because Splits sets the milliseconds to 0 for a value without a
  // date, which gives 00:00:00.000.
  Splits(waarde, dagen, ms);
  uur = static_cast<int>(ms / 3600000);
  minuut = static_cast<int>(ms / 60000 % 60);
  seconde = static_cast<int>(ms / 1000 % 60);
  milliseconde = static_cast<int>(ms % 1000);
}

// ---------------------------------------------------------------------------
// Validity and counting

bool IsSchrikkeljaar(int jaar) { return jaar % 4 == 0 && (jaar % 100 != 0 || jaar % 400 == 0); }

bool DatumGeldig(const std::string& tekst) {
  int dag, maand, eeuw, jaar;
  if (tekst.size() == 6) {
    // Six digits are read as 20yy, so "290200" is valid because 2000 is a leap year.
    eeuw = 20;
    if (!TweeCijfers(tekst, 4, jaar)) return false;
  } else if (tekst.size() == 8) {
    if (!TweeCijfers(tekst, 4, eeuw) || !TweeCijfers(tekst, 6, jaar)) return false;
  } else {
    return false;
  }
  if (!TweeCijfers(tekst, 0, dag) || !TweeCijfers(tekst, 2, maand)) return false;
  // Century 00 is refused, so an eight-digit text needs a year of 0100 or later.
  if (dag < 1 || dag > 31 || maand < 1 || maand > 12 || eeuw == 0) return false;
  if (dag == 31 && (maand == 4 || maand == 6 || maand == 9 || maand == 11)) return false;
  if (maand == 2) return dag <= (IsSchrikkeljaar(eeuw * 100 + jaar) ? 29 : 28);
  return true;
}

std::int32_t DagNummer(const std::string& tekst) {
  std::string datum = tekst;
  if (tekst.size() == 6) {
    int jj = 0;
    if (!TweeCijfers(tekst, 4, jj)) return 0;
    // The century is filled in before the check, because DatumGeldig would read six digits as
    // 20yy. "010120" thus counts as 1-1-1920 and "010119" as 1-1-2019.
    datum = tekst.substr(0, 4) + (jj <= 19 ? "20" : "19") + tekst.substr(4, 2);
  }
  if (datum.size() != 8 || !DatumGeldig(datum)) return 0;
  int d = 0, m = 0, eeuw = 0, jj = 0;
  // The results need no test here; DatumGeldig has already found digits in all four places.
  TweeCijfers(datum, 0, d);
  TweeCijfers(datum, 2, m);
  TweeCijfers(datum, 4, eeuw);
  TweeCijfers(datum, 6, jj);
  return DagNummer(d, m, eeuw * 100 + jj);
}

std::int32_t DagNummer(int d, int m, int y) {
  // January and February of 1600 are answered directly, because the shift below would move them to
  // 1599 and make yy negative.
  if (y == 1600 && m == 1) return d - 1;
  if (y == 1600 && m == 2) return d + 30;
  // The year is made to start in March, with March as month 0, so that the leap day falls at the
  // very end of the shifted year.
  if (m < 3) {
    m += 9;
    y -= 1;
  } else {
    m -= 3;
  }
  const int yy = y - 1600;
  // The products come before the divisions, so that the leap days are counted by rounding down.
  // (153 * m + 2) / 5 gives the days before a month counted from March: 0, 31, 61. For 1-3-1600 it
  // all gives 0 + 0 + 0 + 1 + 59 = 60, after the 31 and 29 days numbered 0 to 59.
  return (yy / 100) * 146097 / 4 + (yy % 100) * 1461 / 4 + (153 * m + 2) / 5 + d + 59;
}

std::int32_t DagenInPeriode(const std::string& periode, const std::string& jaar) {
  const std::string cijfers = AlleenCijfers(periode);
  if (cijfers.size() != 8 || jaar.size() != 4) return 0;
  // With a four-character year both dates have eight characters, so the two-digit year rule of
  // DagNummer plays no part.
  const std::string van = cijfers.substr(0, 4) + jaar;
  const std::string tot = cijfers.substr(4, 4) + jaar;
  // A start or end date that does not exist in the year counts no days.
  if (!DatumGeldig(van) || !DatumGeldig(tot)) return 0;
  // Both ends count, hence the + 1: "0101-3101" gives 30 + 1 = 31 days.
  const std::int32_t n = DagNummer(tot) - DagNummer(van) + 1;
  return n < 0 ? 0 : n;
}

std::int32_t DagenInJaar(const std::string& jaar) {
  if (jaar.size() != 4) return 360;
  // A year text of four characters that are not a usable year gives 0 here, not 360, because
  // DagenInPeriode finds no valid dates.
  return DagenInPeriode("0101-3112", jaar);
}

// ---------------------------------------------------------------------------
// Month names and spelled-out dates

int MaandNummer(const std::string& tekst) { return TekstNaarIntDef(Copy(tekst, 3, 2)); }

std::string MaandNaam(const std::string& tekst) {
  const int m = MaandNummer(tekst);
  // Month 13 gives januari and month 0 an empty text; numbers outside the table also give an empty
  // text.
  return (m >= 0 && m <= 13) ? kMaandNamen[m] : "";
}

std::string DatumVoluit(const std::string& tekst) {
  if (tekst.empty()) return {};
  const int dag = TekstNaarIntDef(Copy(tekst, 1, 2));
  std::string jaar;
  if (tekst.size() == 6) {
    const std::string jj = Copy(tekst, 5, 2);
    // A six-character text gets its century here, by a limit that differs from the one in
    // DagNummer: "010150" is spelled with 2050.
    jaar = (TekstNaarIntDef(jj) <= 79 ? "20" : "19") + jj;
  } else {
    jaar = Copy(tekst, 5, 4);
  }
  std::string s = std::to_string(dag) + " " + MaandNaam(tekst) + " " + jaar;
  if (s.size() > 25) s.resize(25);
  return s;
}

std::string DatumSorteerbaar(const std::string& datum) {
  // Year, month and day are put in that order so that a plain text comparison follows the
  // calendar: "31122021" becomes "20211231" and "3112" becomes "1231". Other lengths are returned
  // unchanged, cut to 8.
  const std::string d = Copy(datum, 1, 8);
  switch (d.size()) {
    case 8:
      return d.substr(4, 4) + d.substr(2, 2) + d.substr(0, 2);
    case 6:
      return d.substr(4, 2) + d.substr(2, 2) + d.substr(0, 2);
    case 4:
      return d.substr(2, 2) + d.substr(0, 2);
    default:
      return d;
  }
}

// The order follows the calendar only for two texts of the same length, and for six digits only
// within one century, since the century is not filled in.
bool DatumEerder(const std::string& a, const std::string& b) { return DatumSorteerbaar(a) < DatumSorteerbaar(b); }

void DatumMetScheiding(const std::string& datum, char scheidingsteken, std::string& result) {
  if (datum.empty()) {
    result.clear();
    return;
  }
  const std::string jaar = datum.size() == 6 ? Copy(datum, 5, 2) : Copy(datum, 5, 4);
  // The full text is built before it is assigned, so result may be the same string as datum.
  // "05032021" with '-' gives "05-03-2021".
  result = Copy(datum, 1, 2) + scheidingsteken + Copy(datum, 3, 2) + scheidingsteken + jaar;
}

std::string DatumMetScheiding(const std::string& datum, char scheidingsteken) {
  std::string r;
  DatumMetScheiding(datum, scheidingsteken, r);
  return r;
}

// ---------------------------------------------------------------------------
// Conversions

TDateTime TekstNaarDatumTijd(const std::string& datum, const std::string& tijd) {
  const std::string ds = AlleenCijfers(datum);
  double datumDeel = 0;
  // An empty date is no error: the day part stays 0 and the result holds just the time.
  if (!ds.empty()) {
    int d = 0, m = 0, y = 0;
    if (ds.size() == 6) {
      int jj = 0;
      TweeCijfers(ds, 0, d);
      TweeCijfers(ds, 2, m);
      TweeCijfers(ds, 4, jj);
      y = 2000 + jj;
      // The year is first taken as 20yy and moved back a century when it lies beyond the limit,
      // which moves with BasisJaar.
      if (y > BasisJaar + 4) y = 1900 + jj;
    } else if (ds.size() == 8) {
      int eeuw = 0, jj = 0;
      TweeCijfers(ds, 0, d);
      TweeCijfers(ds, 2, m);
      TweeCijfers(ds, 4, eeuw);
      TweeCijfers(ds, 6, jj);
      y = eeuw * 100 + jj;
    } else {
      Fout("ongeldige datum");
    }
    // The length has been checked by now, but not the day and month; EncodeDate raises the error
    // for a date such as 31 February.
    datumDeel = EncodeDate(y, m, d);
  }
  const std::string ts = AlleenCijfers(tijd);
  double tijdDeel = 0;
  if (!ts.empty()) {
    int h = 0, n = 0, s = 0, z = 0;
    if (ts.size() != 4 && ts.size() != 6 && ts.size() != 9) Fout("ongeldige tijd");
    TweeCijfers(ts, 0, h);
    TweeCijfers(ts, 2, n);
    if (ts.size() >= 6) TweeCijfers(ts, 4, s);
    if (ts.size() == 9) z = std::stoi(ts.substr(6, 3));
    tijdDeel = EncodeTime(h, n, s, z);
  }
  // Before 30-12-1899 the time is subtracted, because Splits reads the fraction without its sign.
  // 29-12-1899 at 06:00 is -1 - 0.25 = -1.25, whereas adding would give -0.75, a different day and
  // time.
  return datumDeel < 0 ? datumDeel - tijdDeel : datumDeel + tijdDeel;
}

std::string DatumNaarTekst(TDateTime waarde) {
  // The negated test also catches a NaN. The first date that gets a text is 30-12-1899, and only
  // with a time later than 0.1 day.
  if (std::fabs(waarde) < 1E-8 || !(waarde > 0.1)) return {};
  int j, m, d;
  DecodeDate(waarde, j, m, d);
  if (j == 0) return {};  // a value that holds no date
  return Twee(d) + Twee(m) + Vier(j);
}

void DatumPlusDagen(int dagen, const std::string& datum, std::string& result) {
  // An empty date counts as 0, so one day added to it gives "31121899". The answer has eight
  // digits even for a six-digit date, and is empty when the sum is 0 or less.
  const double som = TekstNaarDatumTijd(datum, "") + dagen;
  result = DatumNaarTekst(std::nearbyint(som));
}

std::string DatumPlusDagen(int dagen, const std::string& datum) {
  std::string r;
  DatumPlusDagen(dagen, datum, r);
  return r;
}

void VolgendeDag(const std::string& datum, std::string& result) { DatumPlusDagen(1, datum, result); }

std::string VolgendeDag(const std::string& datum) { return DatumPlusDagen(1, datum); }

namespace {

// Date and time texts with the Dutch settings (date separator '-', time
// separator ':').
void Formatteer(const std::string& f, TDateTime w, std::string& uit, int diepte);

void FormatteerDeel(const std::string& f, TDateTime w, std::string& uit, int diepte) {
  // Limits how deep formats can expand into other formats. The fixed formats passed in below hold
  // no letters that expand again, so one level is used.
  if (diepte < 3) Formatteer(f, w, uit, diepte + 1);
}

void Formatteer(const std::string& f, TDateTime w, std::string& uit, int diepte) {
  int jaar, maand, dag, uur, minuut, sec, ms;
  DecodeDate(w, jaar, maand, dag);
  DecodeTime(w, uur, minuut, sec, ms);
  bool naUur = false;  // 'm' right after an hour means minutes
  std::size_t i = 0;
  const std::size_t n = f.size();
  // Measures the run of one letter from i, in either case, and moves i past it. The run length
  // picks the form: for 5 March 2021, "d" gives 5, "dd" 05 and "mmm" mrt.
  auto telling = [&](char c) {
    std::size_t k = i;
    while (k < n && (f[k] == c || f[k] == static_cast<char>(c - 'a' + 'A'))) ++k;
    const std::size_t cnt = k - i;
    i = k;
    return cnt;
  };
  while (i < n) {
    const char c = KleineLetter(f[i]);
    switch (c) {
      case '"':
      case '\'': {
        // Quoted text is copied as it stands, without the quotes, and ends at the same kind of
        // quote that opened it. Without a closing quote the rest of the format is taken literally.
        const std::size_t eind = f.find(f[i], i + 1);
        if (eind == std::string::npos) {
          uit += f.substr(i + 1);
          i = n;
        } else {
          uit += f.substr(i + 1, eind - i - 1);
          i = eind + 1;
        }
        break;
      }
      case 'c':
        ++i;
        FormatteerDeel("d-m-yyyy", w, uit, diepte);
        // At midnight to the second the time is left out; milliseconds do not count for this.
        if (uur != 0 || minuut != 0 || sec != 0) {
          uit += ' ';
          FormatteerDeel("h:nn:ss", w, uit, diepte);
        }
        break;
      case 'd': {
        const std::size_t k = telling('d');
        if (k == 1) uit += std::to_string(dag);
        else if (k == 2) uit += Twee(dag);
        else if (k == 3) uit += kKorteDagen[Weekdag(w)];
        else if (k == 4) uit += kDagNamen[Weekdag(w)];
        else if (k == 5) FormatteerDeel("d-m-yyyy", w, uit, diepte);
        else FormatteerDeel("dddd d mmmm yyyy", w, uit, diepte);
        naUur = false;
        break;
      }
      case 'm': {
        const std::size_t k = telling('m');
        // A separator such as ':' leaves naUur set, so "h:mm" at 14:07 gives "14:07". Three or
        // more letters still mean the month name.
        if (naUur && k <= 2) {
          uit += k == 1 ? std::to_string(minuut) : Twee(minuut);
        } else if (k == 1) {
          uit += std::to_string(maand);
        } else if (k == 2) {
          uit += Twee(maand);
        } else if (k == 3) {
          // The month is at least 1 here, because DatumTijdTekst turns away values without a date
          // before it formats.
          uit += kKorteMaanden[maand - 1];
        } else {
          uit += kMaandNamen[maand];
        }
        naUur = false;
        break;
      }
      case 'y': {
        const std::size_t k = telling('y');
        uit += k <= 2 ? Twee(jaar % 100) : Vier(jaar);
        naUur = false;
        break;
      }
      case 'h': {
        const std::size_t k = telling('h');
        uit += k == 1 ? std::to_string(uur) : Twee(uur);
        naUur = true;
        break;
      }
      case 'n': {
        const std::size_t k = telling('n');
        uit += k == 1 ? std::to_string(minuut) : Twee(minuut);
        naUur = false;
        break;
      }
      case 's': {
        const std::size_t k = telling('s');
        uit += k == 1 ? std::to_string(sec) : Twee(sec);
        naUur = false;
        break;
      }
      case 'z': {
        const std::size_t k = telling('z');
        uit += k == 1 ? std::to_string(ms) : VulLinks(std::to_string(ms), '0', 3);
        naUur = false;
        break;
      }
      case 't': {
        const std::size_t k = telling('t');
        FormatteerDeel(k == 1 ? "h:nn" : "h:nn:ss", w, uit, diepte);
        naUur = false;
        break;
      }
      case '/':
        uit += '-';
        ++i;
        break;
      case ':':
        uit += ':';
        ++i;
        break;
      default:
        // Copies the character itself and not c, which has been made lower case.
        uit += f[i];
        ++i;
        break;
    }
  }
}

}  // namespace

std::string DatumTijdTekst(const std::string& formaat, TDateTime waarde) {
  if (!(waarde > 0.1)) return {};
  int j, m, d;
  DecodeDate(waarde, j, m, d);
  if (j == 0) return {};  // a value that holds no date
  std::string uit;
  Formatteer(formaat, waarde, uit, 0);
  return uit;
}

void ZetVasteKlok(int jaar, int maand, int dag, int uur, int minuut) {
  // Clearing first leaves the seconds and the weekday at 0. The parts are stored unchecked in the
  // form of std::tm, years from 1900 and months from 0: March 2021 becomes 121 and 2.
  gVasteKlok = std::tm{};
  gVasteKlok.tm_year = jaar - 1900;
  gVasteKlok.tm_mon = maand - 1;
  gVasteKlok.tm_mday = dag;
  gVasteKlok.tm_hour = uur;
  gVasteKlok.tm_min = minuut;
  gKlokVast = true;
}

void LosVasteKlok() { gKlokVast = false; }

std::string Vandaag() {
  // One reading of the clock supplies day, month and year, so they belong to the same moment even
  // around midnight. A separate call to NuTijd reads the clock again.
  const std::tm tm = NuLokaal();
  return Twee(tm.tm_mday) + Twee(tm.tm_mon + 1) + Vier(tm.tm_year + 1900);
}

std::string VandaagKort() {
  const std::tm tm = NuLokaal();
  return Twee(tm.tm_mday) + Twee(tm.tm_mon + 1) + Twee((tm.tm_year + 1900) % 100);
}

std::string NuTijd() {
  const std::tm tm = NuLokaal();
  return Twee(tm.tm_hour) + Twee(tm.tm_min);
}

}  // namespace StrTypes
