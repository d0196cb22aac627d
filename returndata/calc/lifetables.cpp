/*
 * Looks up life expectancies by kind, year, sex and age, words the source of the table, and values
 * rented dwellings. KiesTabel decides which table applies and how an age becomes a row; the lookup
 * and the published and provisional tests go through it, so they agree on the table. The
 * LevensverwachtingTariefjaar functions and the rent percentage take their year from Tariefjaar,
 * which must be set beforehand. The two WaardeVerhuurdeWoning functions pass through
 * BerekenVerhuurdeWoning, which gets its percentage from ZoekStap.
 */
#include "returndata/calc/lifetables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/checked.h"
#include "returndata/calc/lifetables_data.h"
#include "returndata/calc/tariff.h"

namespace {

using namespace levenstabellen;

// Negative, so it cannot be confused with a table index, which starts at 0.
constexpr int kGeen = -1;

struct TKeuze {
  int tabel = kGeen;
  bool voltooideLeeftijd = false;  // row by completed age, else by rounded-up age
};

char KleineLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The family a kind letter chooses: 'q', 'p', 'c', 'b' (also for an empty
// kind) or 'a' (also for every other character). The lookup and the source
// text both go by it, so the text names the table that was read.
char Familie(const std::string& soort) {
  if (soort.empty()) return 'b';
  const char s = KleineLetter(soort[0]);
  return (s == 'q' || s == 'p' || s == 'c' || s == 'b') ? s : 'a';
}

// The years are tested from new to old, so the order of the branches matters: kind 'q' in 2018
// falls through to the test for 2017 and later. A year before the oldest branch leaves kGeen, for
// instance 2015 for 'p' or 2009 for 'c'.
TKeuze KiesTabel(const std::string& soort, std::int32_t jaar) {
  const char s = Familie(soort);
  TKeuze k;
  switch (s) {
    case 'q':
      if (jaar >= 2021) k.tabel = tCohort2021;
      else if (jaar == 2020) k.tabel = tCohort2020;
      else if (jaar == 2019) k.tabel = tCohort2019;
      else if (jaar >= 2017) k.tabel = tCohort2017;
      else if (jaar == 2016) k.tabel = tCohort2016;
      break;
    case 'p':
      if (jaar >= 2021) k.tabel = tPeriode2021;
      else if (jaar == 2020) k.tabel = tPeriode2020;
      else if (jaar == 2019) k.tabel = tPeriode2019;
      else if (jaar >= 2017) k.tabel = tPeriode2017;
      else if (jaar == 2016) k.tabel = tPeriode2016;
      break;
    case 'c':
      if (jaar >= 2021) k.tabel = tCbs2019;
      else if (jaar >= 2010) k.tabel = tCbs2008 + (jaar - 2010);
      break;
    case 'b':
      if (jaar >= 2021) k.tabel = tBd2021;
      else if (jaar == 2020) k.tabel = tBd2020;
      else if (jaar == 2019) k.tabel = tBd2019;
      else if (jaar == 2018) k.tabel = tBd2018;
      else if (jaar >= 2016) k.tabel = tBd2016;
      // From 2019 on this kind reads its row by completed age; before that the age is rounded up.
      k.voltooideLeeftijd = jaar >= 2019;
      break;
    default:  // "a" and every other character
      if (jaar >= 2019) {
        k.tabel = tGbmv2012;
        k.voltooideLeeftijd = true;
      } else if (jaar >= 2016) k.tabel = tPeriode2016;
      else if (jaar >= 2013) k.tabel = tGbm2005;
      else if (jaar >= 2007) k.tabel = tGbm2000;
      else if (jaar >= 2002) k.tabel = tOud2002;
      else if (jaar >= 1997) k.tabel = tOud1997;
      else if (jaar >= 1992) k.tabel = tOud1992;
      else if (jaar >= 1987) k.tabel = tOud1987;
      break;
  }
  return k;
}

// Rent-ratio steps per range of tax years (returndata/data/rented-dwelling.tsv):
// the percentage applies while the ratio (per mille) does not exceed the
// bound; the last step of a range has no bound.
struct TStap {
  std::int32_t eersteJaar;
  std::int32_t laatsteJaar;
  std::int32_t grens;  // per mille; 0 = no bound
  std::int32_t percentage;
};

constexpr TStap kStappen[] = {
#define BOEDIX_HUURSTAPPEN
#include "returndata/yearly_tables.inc"
#undef BOEDIX_HUURSTAPPEN
};

// Takes the first step that fits, so the steps of a year must stand in rising order with the
// unbounded one last. A rent of 7000 on a value of 200,000 meets a bound of 35 exactly (7,000,000
// on both sides) and still falls within it.
std::int32_t ZoekStap(std::int32_t jaar, std::int32_t huur, std::int32_t woz) {
  // ratio <= bound, i.e. huur / woz * 1000 <= grens, compared exactly.
  const std::int64_t huurPromille = static_cast<std::int64_t>(huur) * 1000;
  // A year without any step gives 100, the value of a dwelling that is not rented.
  std::int32_t laatste = 100;
  for (const TStap& s : kStappen) {
    if (jaar < s.eersteJaar || jaar > s.laatsteJaar) continue;
    if (s.grens == 0 || huurPromille <= static_cast<std::int64_t>(s.grens) * woz) return s.percentage;
    laatste = s.percentage;
  }
  return laatste;
}

}  // namespace

bool LevenstabelGepubliceerd(const std::string& soort, std::int32_t jaar) {
  const TKeuze k = KiesTabel(soort, jaar);
  return k.tabel != kGeen && kTabellen[k.tabel].gepubliceerd;
}

bool LevenstabelVoorlopig(const std::string& soort, std::int32_t jaar) {
  const TKeuze k = KiesTabel(soort, jaar);
  // Not simply the opposite of LevenstabelGepubliceerd: without a table for the year both answer
  // false.
  return k.tabel != kGeen && !kTabellen[k.tabel].gepubliceerd;
}

long double Levensverwachting(std::int32_t geslacht, const std::string& soort, std::int32_t jaar,
                              long double leeftijd, bool& gepubliceerd) {
  // Set before the lookup. A false here can also mean that there is no table, in which case the
  // lookup returns 0.
  gepubliceerd = LevenstabelGepubliceerd(soort, jaar);
  return Levensverwachting(geslacht, soort, jaar, leeftijd);
}

long double LevensverwachtingTariefjaar(std::int32_t geslacht, const std::string& soort,
                                        long double leeftijd, bool& gepubliceerd) {
  return Levensverwachting(geslacht, soort, Tariefjaar, leeftijd, gepubliceerd);
}

// Keeps two ages because the tables differ in how they pick a row: a serves the completed age up
// to 120, b the rounded-up age up to 99. Age 67.3 gives row 67 by completed age and row 68 by
// rounding up.
long double Levensverwachting(std::int32_t geslacht, const std::string& soort, std::int32_t jaar,
                              long double leeftijd) {
  // geslacht is used directly as the column of the table, so a value outside 0 and 1 must be
  // stopped here.
  if (geslacht < 0 || geslacht > 1) throw platform::ERangeError();
  long double a;
  long double b;
  // The test for not-a-number has to be explicit, because such a value fails every comparison and
  // would reach the conversion to a row.
  if (std::isnan(leeftijd) || leeftijd < 0) {
    a = 0;
    b = 0;
  } else if (leeftijd > 120) {
    a = 120;
    b = 99;
  } else if (leeftijd > 99) {
    a = leeftijd;
    b = 99;
  } else {
    a = leeftijd;
    b = leeftijd;
  }
  const std::int32_t afgerondOmhoog = static_cast<std::int32_t>(std::ceil(b));     // 0..99
  // The small addition makes an age that falls just short through rounding, such as 66.999995,
  // count as 67.
  const std::int32_t voltooid = platform::checkedTrunc(a + 0.00001L);              // 0..120
  const TKeuze k = KiesTabel(soort, jaar);
  if (k.tabel == kGeen) return 0.0L;
  const TTabelData& t = kTabellen[k.tabel];
  // Ages past the end of the table use its last row.
  const std::int32_t rij = std::min(k.voltooideLeeftijd ? voltooid : afgerondOmhoog, t.rijen - 1);
  return t.waarden[rij][geslacht];
}

long double LevensverwachtingTariefjaar(std::int32_t geslacht, const std::string& soort,
                                        long double leeftijd) {
  return Levensverwachting(geslacht, soort, Tariefjaar, leeftijd);
}

void BronLevensverwachting(const std::string& soort, std::int32_t jaar, std::string& tekst) {
  const char s = Familie(soort);
  const std::string jaarTekst = std::to_string(jaar);
  tekst.clear();
  if (s == 'a' || s == 'p' || s == 'q') {
    if (s == 'a' && jaar >= 2019) {
      // From 2019 on kind "a" reads the GBMV period table: name that table.
      tekst = "AG GBMV Periodetafel 2012-2017";
    } else if (jaar >= 2021) {
      tekst = std::string("AG prognosetafel 2020 ") +
              (s == 'q' ? "cohortlevensverwachting, prognosejaar "
                        : "periodelevensverwachting, prognosejaar ") +
              jaarTekst;
    } else if (jaar >= 2019) {
      tekst = std::string("AG prognosetafel 2018 ") +
              (s == 'q' ? "cohortlevensverwachting, prognosejaar "
                        : "periodelevensverwachting, prognosejaar ") +
              jaarTekst;
    } else if (jaar >= 2016) {
      // Kind 'a' gets the period wording here, in line with KiesTabel, which gives it the period
      // table of 2016 for 2016 to 2018.
      tekst = std::string("AG prognosetafel 2014 ") +
              (s == 'q' ? "cohortlevensverwachting" : "periodelevensverwachting");
    } else if (jaar >= 2013) {
      tekst = "AG GBM/GBV 2005-2010";
    } else if (jaar >= 2007) {
      tekst = "AG GBM/GBV 2000-2005";
    }
  } else if (s == 'c') {
    // From 2010 to 2020 the table is two years older than the year asked for, so 2015 reads "CBS
    // 2013", matching the offset in KiesTabel; from 2021 on it stays at 2019.
    tekst = "CBS ";
    if (jaar >= 2021)
      tekst += "2019";
    else if (jaar >= 2010)
      tekst += std::to_string(jaar - 2);
  } else {  // 'b'
    tekst = "Belastingdienst " + jaarTekst;
  }
}

std::string BronLevensverwachting(const std::string& soort, std::int32_t jaar) {
  std::string tekst;
  BronLevensverwachting(soort, jaar, tekst);
  return tekst;
}

std::int32_t PercentageVerhuurdeWoning(std::int32_t huur, std::int32_t woz) {
  // A dwelling without rent (or without WOZ value) is valued as not rented;
  // valuing it at 0 would drop it from the estate.
  if (huur < 1 || woz < 1) return 100;
  return ZoekStap(Tariefjaar, huur, woz);
}

std::int32_t BerekenVerhuurdeWoning(std::int32_t huur, std::int32_t woz, long double& huurpercentage,
                                    std::int32_t& percentage) {
  huurpercentage = 0.0L;
  percentage = 0;
  // Keeps the division below from meeting a WOZ value of 0, and gives the full value at 100 %, or
  // 0 when woz is negative.
  if (huur < 1 || woz < 1) {
    percentage = 100;
    return std::max<std::int32_t>(0, woz);
  }
  // Serves as a result for the caller; the step itself is chosen by the exact comparison in
  // ZoekStap. A rent of 9000 on 300,000 gives 3, and if the step is 60 % the value becomes
  // 180,000.
  huurpercentage = static_cast<long double>(huur) / (static_cast<long double>(woz) / 100);
  percentage = PercentageVerhuurdeWoning(huur, woz);
  return std::max<std::int32_t>(
      0, platform::checkedTrunc(static_cast<long double>(percentage) / 100 * woz + 0.0000001L));
}

std::int32_t WaardeVerhuurdeWoningMetPercentage(std::int32_t huur, std::int32_t woz,
                                                std::int32_t& percentage) {
  long double huurpercentage = 0.0L;
  return BerekenVerhuurdeWoning(huur, woz, huurpercentage, percentage);
}

std::int32_t WaardeVerhuurdeWoning(std::int32_t huur, std::int32_t woz) {
  std::int32_t percentage = 0;
  return WaardeVerhuurdeWoningMetPercentage(huur, woz, percentage);
}

std::int32_t WaardeTweeenzestigProcent(std::int32_t bedrag) {
  // 0.62 has no exact binary form, so a product could land just under a whole euro; the addition
  // repairs that before the cut. An amount of 1001 gives 620, a negative one 0.
  return std::max<std::int32_t>(
      0, platform::checkedTrunc(static_cast<long double>(bedrag) * 0.62L + 0.0000001L));
}
