/*
 * Turns amounts, ratios and date texts into the whole euros, rates and strings that the
 * computation uses, without keeping state of its own. The interest routines first get their period
 * from JarenTussenDatums, which rejects unusable dates before DeelVanJaar reads digits at fixed
 * positions. The compound ones then pass that period to SamengesteldeGroei or to its unrounded
 * counterpart. An unusable date gives a period of 0, while overflow in the checked helpers throws.
 * The predicates and texts at the end read acquirer records, and their short forms pass on the
 * program's one return.
 */
#include "returndata/calc/calchelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/rounding.h"
#include "foundation/strtypes.h"
#include "platform/checked.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"

using platform::checkedAdd;
using platform::checkedMul;
using platform::checkedSub;
using platform::checkedTrunc;

// ---------------------------------------------------------------------------
// Rounding, ratios and percentages

std::int32_t AfkappenMetMarge(long double x) { return checkedTrunc(x + 0.0000001L); }

// Two negatives give a positive ratio, so -1 and -4 yield 0.25. Mixed signs or a zero on either
// side yield 0, which also keeps the division away from b = 0.
long double BegrensdeVerhouding(std::int32_t a, std::int32_t b) {
  if (!((a > 0 && b > 0) || (a < 0 && b < 0))) return 0.0L;
  // Rounding to double can put a ratio just below its decimal value, so a caller that scales and
  // truncates it needs a margin.
  double r = static_cast<double>(static_cast<long double>(a) / b);
  if (r < 0.0) r = 0.0;
  if (r > 1.0) r = 1.0;
  return r;
}

long double PercentageMax100(std::int32_t a, std::int32_t b) {
  if (a <= 0 || b <= 0) return 0.0L;
  return std::min(static_cast<long double>(a) / b, 1.0L) * 100;
}

long double PercentageTweeDecimalen(std::int32_t a, std::int32_t b) {
  if (a <= 0 || b <= 0) return 0.0L;
  // The half unit is added before the cap, so the result cannot pass 100. For 2 and 3 the sum is
  // about 0.66672, which truncates to 6667 and gives 66.67.
  const long double r = std::min(static_cast<long double>(a) / b + 0.00005L, 1.0L);
  return static_cast<long double>(checkedTrunc(r * 10000)) / 100;
}

void BreukPer10000(std::int32_t& teller, std::int32_t& noemer, std::int32_t a, std::int32_t b) {
  // The addend keeps 29 / 100 at 2900 when the stored ratio is a hair too low. Real fractions are
  // still cut off: 2 / 3 gives 6666.
  teller = b == 0 ? 0 : checkedTrunc(BegrensdeVerhouding(a, b) * 10000 + 0.0000001L);
  noemer = 10000;
}

namespace {

// An amount of 0 returns before the factor is used, and a negative amount counts as 0. The addend
// stays just under 1 so that whole products are not raised: at 30 % and factor 1, 100 gives 30 and
// 101 (30.3) gives 31.
std::int32_t AfgerondOmhoogMaal(std::int32_t bedrag, long double factor, long double percentage) {
  if (bedrag == 0) return 0;
  const long double b = static_cast<long double>(std::max<std::int32_t>(0, bedrag));
  // Truncated to 64 bits and limited at 0 before the 32-bit range check: a
  // negative factor gives 0, however large the product.
  return platform::checkedNarrow(std::max<std::int64_t>(
      0, platform::checkedTrunc64(b * factor * percentage + 0.999999L)));
}

}  // namespace

std::int32_t AfgerondOmhoogMaalJaarfactor(std::int32_t bedrag, long double factor) {
  return AfgerondOmhoogMaal(bedrag, factor, LatentiePercentage);
}

std::int32_t AfgerondOmhoog30Procent(std::int32_t bedrag, long double factor) {
  return AfgerondOmhoogMaal(bedrag, factor, 0.3L);
}

std::int32_t AfgerondOmhoog20Procent(std::int32_t bedrag, long double factor) {
  return AfgerondOmhoogMaal(bedrag, factor, 0.2L);
}

std::int32_t VijfProcentOverschot(std::int32_t a, std::int32_t b) {
  const std::int32_t overschot = std::max<std::int32_t>(0, checkedSub(a, b));
  // With a = 1000 and b = 900 the excess of 100 gives 5. With b = 20 the 5 % of 980 would be 49,
  // so the limit makes it 20.
  return std::min(b, checkedTrunc(static_cast<long double>(overschot) * 0.05L + 0.5L));
}

std::int32_t OverschotPlusVijfProcent(std::int32_t a, std::int32_t b, bool metToeslag,
                                      std::int32_t& toeslag) {
  // Set before the early return, so the caller never keeps an old surcharge.
  toeslag = 0;
  if (a < 1) return 0;
  const std::int32_t m = std::min(a, b);
  const std::int32_t e = checkedSub(a, m);
  // Limiting the surcharge to m keeps the total at or below a, since e + m equals a. For 1000 and
  // 900 the total is 100 + 5 = 105; for 1000 and 20 the surcharge of 49 is cut to 20 and the total
  // is 1000.
  if (metToeslag)
    toeslag = std::min(checkedTrunc(static_cast<long double>(e) * 0.05L + 0.9999L), m);
  return checkedAdd(e, toeslag);
}

// ---------------------------------------------------------------------------
// Dates, ages and periods

namespace {

// A ddmmyyyy text of 8 characters as a number that orders as its yyyymmdd
// text would (byte by byte, unsigned); the low 32 bits hold mmdd.
inline std::uint64_t Sorteersleutel(const std::string& d) {
  // The cast to unsigned char stops a byte above 127 from being sign-extended into the higher
  // positions of the key.
  auto teken = [&](std::size_t i) -> std::uint64_t { return static_cast<unsigned char>(d[i]); };
  return teken(4) << 56 | teken(5) << 48 | teken(6) << 40 | teken(7) << 32 |  // yyyy
         teken(2) << 24 | teken(3) << 16 | teken(0) << 8 | teken(1);        // mmdd
}

// The year of a ddmmyyyy text: four digits as they stand, anything else as
// the number parser reads it.
bool JaarNumeriek(const std::string& d, std::int32_t& jaar) {
  if (d.size() >= 8) {
    auto cijfer = [&](std::size_t i) { return d[i] >= '0' && d[i] <= '9'; };
    if (cijfer(4) && cijfer(5) && cijfer(6) && cijfer(7)) {
      jaar = (d[4] - '0') * 1000 + (d[5] - '0') * 100 + (d[6] - '0') * 10 + (d[7] - '0');
      return true;
    }
  }
  // substr throws when the text has fewer than four characters; LeeftijdOpDatum has already
  // required eight.
  return StrTypes::TekstNaarInt(d.substr(4, 4), jaar);
}

// The part of the year up to and including a date already checked
// ("ddmmyyyy"): days from 1 January divided by the days of the year.
long double DeelVanJaar(const std::string& datum) {
  // Digits are read without any test, so the date must have passed GeldigeDatum8.
  auto twee = [&](std::size_t i) { return (datum[i] - '0') * 10 + (datum[i + 1] - '0'); };
  const int jaar = twee(4) * 100 + twee(6);
  const std::int32_t eerste = StrTypes::DagNummer(1, 1, jaar);
  const std::int32_t dagen = StrTypes::DagNummer(twee(0), twee(2), jaar) - eerste + 1;
  // The day itself counts: 1 January 2019 gives 1/365 and 31 December gives exactly 1. Leap years
  // divide by 366.
  return static_cast<long double>(dagen) / (StrTypes::DagNummer(31, 12, jaar) - eerste + 1);
}

// The length is tested here because the callers index positions 0 to 7 directly.
bool GeldigeDatum8(const std::string& d) { return d.size() == 8 && StrTypes::DatumGeldig(d); }

}  // namespace

std::int32_t LeeftijdOpDatum(const std::string& geboortedatum, const std::string& peildatum) {
  if (geboortedatum.size() != 8 || peildatum.size() != 8) return 0;
  std::int32_t geboortejaar = 0;
  std::int32_t peiljaar = 0;
  if (!JaarNumeriek(geboortedatum, geboortejaar) || !JaarNumeriek(peildatum, peiljaar)) return 0;
  const std::uint64_t geboren = Sorteersleutel(geboortedatum), peil = Sorteersleutel(peildatum);
  if (geboren > peil) return 0;
  // Starts from the age before this year's birthday. Born 15061950, a person is 69 on 14062020 and
  // 70 a day later. Someone born on 29 February gains the year on 1 March in a common year.
  std::int32_t leeftijd = checkedSub(checkedSub(peiljaar, geboortejaar), 1);
  // mmdd compared as text: the new age counts from the birthday itself.
  if ((geboren & 0xFFFFFFFFu) <= (peil & 0xFFFFFFFFu)) leeftijd = checkedAdd(leeftijd, 1);
  return leeftijd;
}

long double JarenTussenDatums(const std::string& van, const std::string& tot) {
  if (!GeldigeDatum8(van) || !GeldigeDatum8(tot)) return 0.0L;
  // Both are eight digits now: the years are their last four.
  auto jaar = [](const std::string& d) {
    return static_cast<long double>((d[4] - '0') * 1000 + (d[5] - '0') * 100 + (d[6] - '0') * 10 + (d[7] - '0'));
  };
  const long double totJaar = jaar(tot);
  const long double vanJaar = jaar(van);
  // Equal calendar days need not be a whole number of years apart: 28022019 to 28022020 gives
  // 59/366 against 59/365, just under 1. This matters to the rate conversions, which test for more
  // than 1 year.
  const long double r = (totJaar + DeelVanJaar(tot)) - (vanJaar + DeelVanJaar(van));
  return r < 0 ? 0.0L : r;
}

void DagnummerNaarDatum(std::int32_t dagnummer, std::int32_t& dag, std::int32_t& maand,
                        std::int32_t& jaar) {
  dag = 0;
  maand = 0;
  jaar = 0;
  if (dagnummer <= 0) return;
  // Counts in quarter days from a year that begins on 1 March, so the leap day comes last. The
  // offset makes up for 1700, 1800 and 1900, which had no leap day; this is why the result holds
  // only within the range given in the header. Day number 109632 gives t = 438303, year 300 and d
  // = 0, which is 1 March 1900.
  const std::int32_t t = checkedSub(checkedMul(checkedSub(dagnummer, 56), 4), 1);
  jaar = t / 1461;
  const std::int32_t d = (t % 1461) / 4;
  // Five months from March hold 153 days, so this division finds the month without a table. For d
  // = 305 it gives month 9 and day 31, which is 31 December.
  maand = (5 * d + 2) / 153;
  dag = ((5 * d + 2) % 153 + 5) / 5;
  // Months 10 and 11 are January and February, which belong to the next calendar year.
  if (maand >= 10) {
    maand -= 9;
    jaar += 1;
  } else {
    maand += 3;
  }
  jaar += 1600;
}

bool DatumNa28022019(const std::string& tekst) {
  const std::string t = tekst.substr(0, 40);
  // An empty text answers false without reaching the date comparison.
  return !t.empty() && StrTypes::DatumEerder("28022019", t);
}

// ---------------------------------------------------------------------------
// Interest

std::int32_t EnkelvoudigeRenteTussenDatums(const std::string& van, const std::string& tot,
                                           std::int32_t bedrag, long double percentage,
                                           long double& jaren) {
  // Set before the amount is tested, so the caller receives the period even when there is no
  // interest; the three routines below do the same.
  jaren = JarenTussenDatums(van, tot);
  if (bedrag <= 0) return 0;
  // Rounds half up for positive interest: 10000 at 4 % over 2.5 years gives 1000.
  return checkedTrunc(static_cast<long double>(bedrag) / 100 * jaren * percentage + 0.5L);
}

long double EnkelvoudigeRenteTussenDatumsReeel(const std::string& van, const std::string& tot,
                                               std::int32_t bedrag, long double percentage,
                                               long double& jaren) {
  jaren = JarenTussenDatums(van, tot);
  if (bedrag <= 0) return 0.0L;
  return static_cast<long double>(bedrag) * jaren * percentage / 100;
}

std::int32_t SamengesteldeRenteTussenDatums(const std::string& van, const std::string& tot,
                                            std::int32_t bedrag, long double percentage,
                                            long double& jaren) {
  jaren = JarenTussenDatums(van, tot);
  if (bedrag <= 0) return 0;
  // The growth is not rounded half up as simple interest is. 1001 at 5 % over 2 years grows to
  // 1103.6025, is cut to 1103 and gives 102.
  return SamengesteldeGroei(bedrag, percentage, jaren);
}

long double SamengesteldeRenteTussenDatumsReeel(const std::string& van, const std::string& tot,
                                                std::int32_t bedrag, long double percentage,
                                                long double& jaren) {
  jaren = JarenTussenDatums(van, tot);
  if (bedrag <= 0) return 0.0L;
  return SamengesteldeGroeiReeel(bedrag, percentage, jaren);
}

std::int32_t SamengesteldeGroei(std::int32_t bedrag, long double percentage, long double jaren) {
  // The grown amount may exceed 32 bits while the growth itself fits: the
  // difference is formed in 64 bits and only the result is range-checked.
  const long double groei = Macht(1 + percentage / 100, jaren) * bedrag;
  std::int64_t verschil = 0;
  if (__builtin_sub_overflow(platform::checkedTrunc64(groei), std::int64_t{bedrag}, &verschil))
    throw platform::EIntOverflow();
  return platform::checkedNarrow(verschil);
}

long double SamengesteldeGroeiReeel(std::int32_t bedrag, long double percentage, long double jaren) {
  return Macht(1 + percentage / 100, jaren) * bedrag - bedrag;
}

long double EnkelvoudigNaarSamengesteld(long double percentage, long double jaren) {
  // Written as a negation so that a NaN period also returns the rate unchanged.
  if (!(jaren > 1)) return percentage;
  const long double grondtal = 1 + jaren * percentage / 100;
  // The logarithm below needs a positive base. At 6 % over 10 years the base is 1.6, whose tenth
  // root gives about 4.81 %.
  if (!(grondtal > 0)) throw platform::ERangeError();
  return std::exp(std::log(grondtal) / jaren) * 100 - 100;
}

long double SamengesteldNaarEnkelvoudig(long double percentage, long double jaren) {
  if (!(jaren > 1)) return percentage;
  // Spreads the total growth evenly over the years: 6 % compound over 10 years grows 79.08 %,
  // which is about 7.91 % simple.
  return (Macht(1 + percentage / 100, jaren) - 1) / jaren * 100;
}

// ---------------------------------------------------------------------------
// Identity number

bool BSNOk(const std::string& nummer) { return ElfProef(nummer.substr(0, 40), 0); }

// ---------------------------------------------------------------------------
// Predicates and display texts on the return records

namespace {

namespace V = returndata::TVerkrijgerRec;

}  // namespace

bool VerkrijgerInAangifte(const returndata::ReturnData& rd, std::int32_t n, std::int32_t g) {
  // Only an exact "j" leaves the acquirer out; an empty field counts as included.
  return rd.Verkrijger(g, n).get(V::Overslaan) != "j";
}

bool VerkrijgerInAangifte(std::int32_t n, std::int32_t g) {
  return VerkrijgerInAangifte(returndata::aangifte(), n, g);
}

bool LangstlevendeInAangifte(const returndata::ReturnData& rd) {
  // The answer is an exclusion, so an empty one keeps the partner in the return.
  return rd.AangifteKeuzes.get(56) != "j";
}

bool LangstlevendeInAangifte() { return LangstlevendeInAangifte(returndata::aangifte()); }

bool VerkrijgerCodeNietHIK(const returndata::ReturnData& rd, std::int32_t g, std::int32_t n) {
  const char c = rd.Verkrijger(g, n).teken(V::Categorie);
  if (c == 0) return true;
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  // Digits and other signs answer false, and the comparison with h, i and k is case-sensitive.
  return letter && c != 'h' && c != 'i' && c != 'k';
}

bool VerkrijgerCodeNietHIK(std::int32_t g, std::int32_t n) {
  return VerkrijgerCodeNietHIK(returndata::aangifte(), g, n);
}

void TariefTekstVerkrijger(const returndata::ReturnData& rd, std::int32_t g, std::int32_t n,
                           std::string& tekst) {
  const auto rec = rd.Verkrijger(g, n);
  const std::int32_t tarief =
      Tariefpercentage(rec.get(V::clBelVlgsTabel), rec.get(V::Tariefgroep));
  tekst = ("Marg.= " + std::to_string(tarief) + "% ").substr(0, 25);
}

void TariefTekstVerkrijger(std::int32_t g, std::int32_t n, std::string& tekst) {
  TariefTekstVerkrijger(returndata::aangifte(), g, n, tekst);
}

void TariefgroepTekst(const returndata::ReturnData& rd, std::int32_t g, std::int32_t n,
                      std::string& tekst) {
  // The single digits as chars: GCC 12 falsely warns (-Wrestrict) when a
  // one-character literal is assigned to a std::string and inlined.
  switch (rd.Verkrijger(g, n).get(V::Tariefgroep)) {
    case 1: tekst = '1'; break;
    case 2: tekst = '2'; break;
    case 3: tekst = "1+80%"; break;
    default: tekst.clear(); break;
  }
}

void TariefgroepTekst(std::int32_t g, std::int32_t n, std::string& tekst) {
  TariefgroepTekst(returndata::aangifte(), g, n, tekst);
}

void NaamLangstlevendeAlsVerkrijger(std::string& tekst) {
  // Depends on the partner flag as it stands at the call, so the flag must be up to date.
  if (PartnerIsVerkrijger)
    returndata::NaamLangstlevende(tekst);
  else
    tekst.clear();
}

void RechtsvormOmschrijving(const std::string& code, std::string& tekst) {
  if (code == "eenmansz") tekst = "Eenmanszaak";
  else if (code == "vof") tekst = "Vennootschap onder firma";
  else if (code == "maatschap") tekst = "Maatschap";
  else if (code == "cv") tekst = "Commanditaire vennootschap";
  else if (code == "bv") tekst = "Besloten vennootschap";
  else if (code == "nv") tekst = "Naamloze vennootschap";
  else tekst = code;
}

void VerdelingsvormOmschrijving(const std::string& code, std::string& tekst) {
  // Only the first character decides; whatever follows it is ignored.
  const std::string c = code.substr(0, 1);
  if (c.empty()) tekst = "Geen testament";
  else if (c == "1") tekst = "Ouderlijke boedelverdeling";
  else if (c == "2") tekst = "Vruchtgebruik langstlevende";
  else if (c == "3") tekst = "Anders";
  else if (c == "4") tekst = "Testament wet.verdeling";
  else if (c == "5") tekst = "Anders met vordering";
  else tekst = "verkeerd gevuld";
}
