#include "returndata/calc/tariff.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/checked.h"

static_assert(std::numeric_limits<long double>::digits == 64, "80-bit extended needed");

std::int32_t Tariefjaar = 2021;
std::string TariefjaarTekst;
std::int32_t GrensEersteSchijf = 0;
std::int32_t VrijstellingPartner = 0;
std::int32_t MinimumVrijstellingPartner = 0;
std::int32_t VrijstellingKind = 0;
std::int32_t VrijstellingKindMetBeperking = 0;
std::int32_t VrijstellingOuder = 0;
std::int32_t VrijstellingOverigen = 0;
std::int32_t VrijstellingOverigeVerkrijgers = 2244;
std::int32_t GrensOndernemingsvrijstelling = 0;
long double PercentageOndernemingsvrijstelling = 0.0L;
long double LatentiePercentage = 0.0L;

namespace {

struct TJaarParameters {
  std::int32_t jaar;
  std::int32_t grensEersteSchijf;
  std::int32_t partner;
  std::int32_t kind;
  std::int32_t overigen;
  std::int32_t ouder;
  std::int32_t kindMetBeperking;
  std::int32_t minimumPartner;
  std::int32_t grensOnderneming;
};

// The parameters of the tax years, newest first (returndata/data/tariff.tsv).
constexpr TJaarParameters kJaren[] = {
#define BOEDIX_TARIEF_RIJEN
#include "returndata/yearly_tables.inc"
#undef BOEDIX_TARIEF_RIJEN
};

// Rates in percent by tariff group: up to the bracket limit, above it.
constexpr std::int32_t kTarief[2][2] = {{10, 20}, {30, 40}};

// A bracket's tax in whole euros: product / 100 + 0.0000001 in extended
// precision, truncated. For a product p = 100 m + r with 0 <= p <= 2 * 10^11
// (beyond any 32-bit amount times 40, and m fits in 32 bits) that is
// exactly m: with r = 0 the quotient is m itself and the margin keeps it
// there; with r >= 1 the fraction lies between 0.01 and 0.99 and the
// rounding errors (below 10^-9 for a 64-bit mantissa) and the margin
// (10^-7) cannot carry it past a whole euro. So the integer quotient gives
// the same euros without the extended division.
std::int32_t Honderdste(std::int64_t product) {
  if (product >= 0 && product <= 200'000'000'000) return static_cast<std::int32_t>(product / 100);
  return platform::checkedTrunc(static_cast<long double>(product) / 100 + 0.0000001L);
}

}  // namespace

void ZetTariefjaar(std::int32_t jaar, bool /*ongebruikt*/) {
  if (jaar < 2010) {
    ZetTariefjaar(2021);
    return;
  }
  Tariefjaar = jaar;
  const std::int32_t rijJaar = std::min<std::int32_t>(jaar, 2021);
  for (const TJaarParameters& p : kJaren) {
    if (p.jaar != rijJaar) continue;
    GrensEersteSchijf = p.grensEersteSchijf;
    VrijstellingPartner = p.partner;
    VrijstellingKind = p.kind;
    VrijstellingOverigen = p.overigen;
    VrijstellingOuder = p.ouder;
    VrijstellingKindMetBeperking = p.kindMetBeperking;
    MinimumVrijstellingPartner = p.minimumPartner;
    GrensOndernemingsvrijstelling = p.grensOnderneming;
    TariefjaarTekst = std::to_string(p.jaar);
    break;
  }
  PercentageOndernemingsvrijstelling = 0.83L;
  LatentiePercentage = 0.0625L;
}

std::int32_t Tariefgroep(char code) {
  switch (code) {
    case 'b': case 'c': case 'd': case 'e': case 'j': case 'p':
      return 1;
    case 'f': case 'g':
      return 3;
    case 'h': case 'i': case 'k':
      return 0;
    default:  // empty ("-"), "a", "l", "m", "n", "o" and any other character
      return 2;
  }
}

std::int32_t Tariefgroep(const std::string& code) {
  return Tariefgroep(code.empty() ? '-' : code[0]);
}

std::int32_t BerekenVrijstelling(const std::string& code, std::int32_t pensioen,
                                 std::int32_t& helftPensioen, std::int32_t& dertigProcent,
                                 std::int32_t& korting, bool begrensd) {
  helftPensioen = 0;
  dertigProcent = 0;
  korting = 0;
  const char c = code.empty() ? '-' : code[0];
  switch (c) {
    case '-': case 'g': case 'j': case 'l':
      return VrijstellingOverigen;
    case 'a':
      return VrijstellingOuder;
    case 'b': case 'd': case 'e': case 'f':
      return VrijstellingKind;
    case 'c':
      return VrijstellingKindMetBeperking;
    case 'p': {
      helftPensioen = platform::checkedTrunc((static_cast<long double>(pensioen) + 0.0000001L) / 2);
      std::int32_t h = helftPensioen;
      if (begrensd)
        h = std::min(helftPensioen,
                     platform::checkedSub(VrijstellingPartner, MinimumVrijstellingPartner));
      dertigProcent = platform::checkedTrunc(static_cast<long double>(h) * 0.3L + 0.99999L);
      korting = platform::checkedSub(helftPensioen, dertigProcent);
      return std::max(platform::checkedSub(VrijstellingPartner, korting),
                      MinimumVrijstellingPartner);
    }
    default:  // h, i, k (exempt), m, n, o and any other character
      return 0;
  }
}

namespace {

// The brackets of tariff group 1 or 2 (any other group: all 0), for
// BerekenBelastingSchijven and BerekenErfbelasting alike.
TErfbelasting Schijven(std::int32_t bedrag, std::int32_t groep) {
  TErfbelasting r;
  if (groep < 1 || groep > 2) return r;
  const std::int32_t laag = kTarief[groep - 1][0];
  const std::int32_t hoog = kTarief[groep - 1][1];
  const std::int32_t b = std::max<std::int32_t>(0, bedrag);
  if (b >= GrensEersteSchijf)
    r.tarief = hoog;
  else if (b == 0)
    r.tarief = 0;
  else
    r.tarief = laag;
  // The product of amount and rate is formed in 64 bits: it is exact, so the
  // result is the same as a 32-bit product wherever that one fits, and an
  // amount above 53 million euros is taxed instead of failing.
  const std::int64_t eerste =
      static_cast<std::int64_t>(std::min(b, GrensEersteSchijf)) * laag;
  r.deelEersteSchijf = Honderdste(eerste);
  const std::int64_t tweede =
      static_cast<std::int64_t>(std::max<std::int32_t>(0, platform::checkedSub(b, GrensEersteSchijf))) *
      hoog;
  r.deelTweedeSchijf = Honderdste(tweede);
  r.belasting = platform::checkedAdd(r.deelEersteSchijf, r.deelTweedeSchijf);
  return r;
}

}  // namespace

std::int32_t BerekenBelastingSchijven(std::int32_t bedrag, std::int32_t groep,
                                      std::int32_t& tarief, std::int32_t& deelEersteSchijf,
                                      std::int32_t& deelTweedeSchijf) {
  const TErfbelasting r = Schijven(bedrag, groep);
  tarief = r.tarief;
  deelEersteSchijf = r.deelEersteSchijf;
  deelTweedeSchijf = r.deelTweedeSchijf;
  return r.belasting;
}

std::int32_t BelastingGroep(std::int32_t bedrag, std::int32_t groep, std::int32_t& tarief) {
  std::int32_t eerste = 0;
  std::int32_t tweede = 0;
  return BerekenBelastingSchijven(bedrag, groep, tarief, eerste, tweede);
}

TErfbelasting BerekenErfbelasting(std::int32_t groep, std::int32_t bedrag) {
  TErfbelasting r;
  if (groep < 1 || groep > 3) return r;
  if (groep <= 2) return Schijven(bedrag, groep);
  // Group 3: the group-1 tax plus 80 %; the bracket parts stay 0.
  const TErfbelasting groep1 = Schijven(bedrag, 1);
  r.belasting = platform::checkedTrunc(static_cast<long double>(groep1.belasting) * 1.8L + 0.0000001L);
  r.tarief = platform::checkedTrunc(static_cast<long double>(groep1.tarief) * 1.8L + 0.0000001L);
  return r;
}

std::int32_t ErfbelastingMetTarief(std::int32_t groep, std::int32_t bedrag, std::int32_t& tarief) {
  const TErfbelasting r = BerekenErfbelasting(groep, bedrag);
  tarief = r.tarief;
  return r.belasting;
}

std::int32_t Tariefpercentage(std::int32_t bedrag, std::int32_t groep) {
  return BerekenErfbelasting(groep, bedrag).tarief;
}
