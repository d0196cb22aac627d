/*
 * Calculates the present value of a yearly payment or usufruct, for life, for a term or without
 * end. BerekenKapitalisatie takes its input from the module variables, derives the yearly amount,
 * picks one of the two valuation functions or a fixed multiple, and stores the results in the same
 * set of variables. The valuation functions take arguments but also write KapitalisatieFactor, so
 * calling them directly changes that shared state.
 */
#include "returndata/calc/valuation.h"

#include <algorithm>
#include <cstdint>

#include "platform/checked.h"

std::string KapitalisatieVruchtgebruik;
std::int32_t KapitalisatieBedrag = 0;
std::string KapitalisatieAfhankelijkheid;
std::int32_t KapitalisatieLeeftijd = 0;
long double KapitalisatieLooptijd = 0.0L;
std::int32_t KapitalisatieJaarbedrag = 0;
std::int32_t KapitalisatieFactor = 0;
std::int32_t KapitalisatieWaarde = 0;
std::int32_t KapitalisatieBlootEigendom = 0;

namespace {

// Value per year of term inside each band of five years (the last band has
// no end), by class: 1 age 1-39, 2 age 40-59, 3 age 60 and older, 4 not
// life-dependent.
constexpr long double kTermijnFactor[6][4] = {
    {0.84L, 0.83L, 0.75L, 0.85L},
    {0.62L, 0.60L, 0.40L, 0.64L},
    {0.46L, 0.42L, 0.15L, 0.48L},
    {0.34L, 0.28L, 0.04L, 0.36L},
    {0.25L, 0.18L, 0.02L, 0.28L},
    {0.12L, 0.06L, 0.00L, 0.15L},
};

bool IsJ(const std::string& s) { return !s.empty() && s[0] == 'j'; }

}  // namespace

std::int32_t LeeftijdsFactor(std::int32_t leeftijd) {
  if (leeftijd < 1) return 0;  // 0 also stands for "no birth date entered"
  // The limits rise, so each test needs only the upper end of its band; the order must be kept.
  if (leeftijd <= 19) return 16;
  if (leeftijd <= 29) return 15;
  if (leeftijd <= 39) return 14;
  if (leeftijd <= 49) return 13;
  if (leeftijd <= 54) return 12;
  if (leeftijd <= 59) return 11;
  if (leeftijd <= 64) return 10;
  if (leeftijd <= 69) return 8;
  if (leeftijd <= 74) return 7;
  if (leeftijd <= 79) return 5;
  if (leeftijd <= 84) return 4;
  if (leeftijd <= 89) return 3;
  return 2;  // 90 and older: the decree's last row has no upper limit
}

std::int32_t KapitaliseerLevenslang(std::int32_t bedrag, std::int32_t leeftijd) {
  KapitalisatieFactor = LeeftijdsFactor(leeftijd);
  const std::int32_t product = platform::checkedMul(bedrag, KapitalisatieFactor);
  return platform::checkedTrunc(static_cast<long double>(product) + 0.0000001L);
}

std::int32_t KapitaliseerTijdelijk(std::int32_t bedrag, std::int32_t leeftijd,
                                   const std::string& levensafhankelijk, long double looptijd,
                                   std::int32_t& klasse) {
  const bool levens = IsJ(levensafhankelijk);
  klasse = 4;
  if (levens) {
    // An age below 1 matches no class and keeps class 4, but the lifelong cap below is then 0, and
    // so is the result.
    if (leeftijd >= 1 && leeftijd <= 39)
      klasse = 1;
    else if (leeftijd >= 40 && leeftijd <= 59)
      klasse = 2;
    else if (leeftijd >= 60)
      klasse = 3;
  }
  std::int64_t som = 0;
  for (int i = 1; i <= 6; ++i) {
    // The years that fall in band i: a term of 12 gives 5, 5, 2, 0, 0, 0. For 1,000 a year in
    // class 4 that is 4,250 + 3,200 + 960 = 8,410.
    long double y = std::max(0.0L, looptijd - 5 * (i - 1));
    if (i < 6) y = std::min(y, 5.0L);
    // Each band is truncated on its own before adding, so the sum can be lower than one truncation
    // at the end.
    const std::int64_t deel =
        platform::checkedTrunc64(kTermijnFactor[i - 1][klasse - 1] * y * bedrag + 0.0000001L);
    if (__builtin_add_overflow(som, deel, &som)) throw platform::EIntOverflow();
  }
  const std::int32_t totaal = platform::checkedNarrow(som);
  // A term that depends on a life is never worth more than the payment for that whole life.
  if (levens) return std::min(totaal, KapitaliseerLevenslang(bedrag, leeftijd));
  // Reached only by long terms: 60 years in class 4 come to 18.30 times the yearly amount, which
  // is cut to 17.
  const std::int32_t plafond = platform::checkedMul(17, bedrag);
  if (plafond < totaal) {
    KapitalisatieFactor = 17;
    return plafond;
  }
  return totaal;
}

void BerekenKapitalisatie() {
  KapitalisatieFactor = 0;
  const bool afhankelijk = !KapitalisatieAfhankelijkheid.empty();
  const std::string vlag = afhankelijk ? "j" : "";
  const bool vruchtgebruik = IsJ(KapitalisatieVruchtgebruik);
  if (vruchtgebruik)
    KapitalisatieJaarbedrag = platform::checkedTrunc(
        static_cast<long double>(KapitalisatieBedrag) * 0.06L + 0.0000001L);
  else
    KapitalisatieJaarbedrag = KapitalisatieBedrag;
  // The default is written to the module variable itself, so it remains visible there after the
  // call.
  if (vruchtgebruik && KapitalisatieAfhankelijkheid.empty()) KapitalisatieAfhankelijkheid.assign(1, '1');

  // Terms below 0.0001, negative ones included, count as no term.
  const bool termijn = KapitalisatieLooptijd >= 0.0001L;
  std::int32_t klasse = 0;
  std::int32_t waarde = 0;
  const char soort = KapitalisatieAfhankelijkheid.empty() ? '\0' : KapitalisatieAfhankelijkheid[0];
  if (soort == '1' || soort == '2' || soort == '3') {
    std::int32_t a = KapitalisatieLeeftijd;
    if (soort == '2') {
      // The shift can move the age to another factor: 42 becomes 37, giving 14 instead of 13.
      a = platform::checkedSub(KapitalisatieLeeftijd, 5);
      // The youngest of several lives is really born: a shifted age below 1
      // is still a young person's age, not "no birth date".
      if (KapitalisatieLeeftijd >= 1 && a < 1) a = 1;
    } else if (soort == '3') {
      a = platform::checkedAdd(KapitalisatieLeeftijd, 5);
    }
    if (!termijn)
      waarde = KapitaliseerLevenslang(KapitalisatieJaarbedrag, a);
    else
      waarde = KapitaliseerTijdelijk(KapitalisatieJaarbedrag, a, vlag, KapitalisatieLooptijd,
                                     klasse);
  } else if (soort == '\0') {
    if (!termijn)
      waarde = platform::checkedMul(17, KapitalisatieJaarbedrag);
    else
      waarde = KapitaliseerTijdelijk(KapitalisatieJaarbedrag, KapitalisatieLeeftijd, "",
                                     KapitalisatieLooptijd, klasse);
  }
  KapitalisatieWaarde = waarde;
  // A usufruct of 200,000 yields 12,000 a year; for life at age 62 the factor 10 makes it worth
  // 120,000, leaving 80,000 here.
  KapitalisatieBlootEigendom =
      vruchtgebruik ? platform::checkedSub(KapitalisatieBedrag, waarde) : 0;
}
