/*
 * Values the gifts on paper in two passes that share the gift records. The estate pass,
 * BerekenSchenkingenOpPapier, links each gift without paid interest to an acquirer, works out its
 * fictitious amount and adds its value to the estate overview and the rubric total. The acquirer
 * pass, SomSchenkingenOpPapierVerkrijger, then reads that link and amount to credit the gift tax,
 * so it needs the estate pass to have run first. Both take the partner flags from partnerflags.h
 * as they stand.
 */
#include "returndata/calc/paper_gifts.h"

#include <algorithm>
#include <string_view>

#include "foundation/dates.h"
#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/deathdate.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/personchecks.h"
#include "returndata/calc/valuesplit.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrictotals.h"

using platform::checkedAdd;
using platform::checkedTrunc;
using returndata::RecordView;
namespace G = returndata::TSchenkingOpPapierRec;
namespace P = returndata::TPersoonRec;
namespace V = returndata::TVerkrijgerRec;
namespace W = returndata::TWaardeSplitsing;
namespace RT = returndata::Rubriektotaal;

namespace {
constexpr int kRegelOverzicht = 32;
// Acquirer numbers start at 1, so this value can't be mistaken for a real link.
constexpr std::int32_t kGeenVerkrijger = -1;
}  // namespace

std::int32_t ZoekVerkrijgerOpBSN(const std::string& bsn, const std::string& /*achternaam*/) {
  if (bsn.empty()) return kGeenVerkrijger;
  const auto& rd = returndata::aangifte();
  for (int n = 1; n <= 199; ++n) {
    for (int g = 0; g <= 1; ++g) {
      const auto v = rd.Verkrijger(g, n);
      // The number alone is returned: a match in list 0 and one in list 1 give the same n.
      if (v.tekst(V::kgSofiVerk1) == bsn && v.get(V::SchenkingOpPapierF3) != 0) return n;
    }
  }
  return kGeenVerkrijger;
}

void BerekenSchenkingenOpPapier() {
  auto& rd = returndata::aangifte();
  rd.HuidigSchenkingOpPapierNummer = std::clamp(rd.HuidigSchenkingOpPapierNummer, 1, static_cast<int>(G::kAantal));
  // The line is cleared first because telDelen below adds the gifts to it one by one.
  Boedeloverzicht.wisRegel(kRegelOverzicht);
  std::int32_t totaal = 0;
  const std::string overlijden = Overlijdensdatum();
  // Whether the date of death is valid is settled once for the 40 gifts.
  const bool overlijdenGeldig = StrTypes::DatumGeldig(overlijden);

  for (int n = 1; n <= static_cast<int>(G::kAantal); ++n) {
    const RecordView s = rd.SchenkingOpPapierTabel.entry(n);
    const RecordView splitsing = s.sub(G::Waardesplitsing);
    // Reset before any test, so that a gift whose amount is removed or whose interest is now paid
    // keeps no link or fiction from an earlier run.
    s.set(G::Fictie, 0);
    s.set(G::GekoppeldeVerkrijger, kGeenVerkrijger);
    const std::int32_t bedrag = s.get(G::Bedrag);
    // A gift without a first amount counts for nothing: its second amount is skipped too, and
    // neither the overview nor the total gets it.
    if (bedrag == 0) {
      s.set(G::Waarde, 0);
      VerdeelWaardeGemeenschap(splitsing);
      continue;
    }
    const RecordView ontvanger = s.sub(G::Persoon);
    ControleerPersoon(ontvanger);
    s.set(G::Waarde, bedrag);
    // With interest paid the gift stays a debt at its plain value, without link or fiction, and so
    // without a tax credit later.
    if (!s.is(G::ErgRenteBetaaldSchenkingOpPapier, 'j')) {
      s.set(G::GekoppeldeVerkrijger, ZoekVerkrijgerOpBSN(ontvanger.get(P::BSN), ontvanger.get(P::Achternaam)));
      const std::string akte = s.get(G::KgDatumAKteSchenking);
      if (StrTypes::DatumGeldig(akte) && overlijdenGeldig) {
        // For 10000 and 5 years: 10000 * 0.06 * 5 = 3000 interest, so 13000. The tiny addition
        // keeps a product just below a whole euro from losing that euro when truncated.
        std::int32_t fictie = checkedAdd(
            bedrag, checkedTrunc(bedrag * 0.06L * JarenTussenDatums(akte, overlijden) + 0.000001L));
        // In a community of property half counts: 13000 becomes 6500, and an odd 13001 also gives
        // 6500.
        if (GemeenschapVanGoederen) fictie = checkedTrunc(static_cast<long double>(fictie) / 2.0L + 0.0000001L);
        s.set(G::Fictie, fictie);
      }
    }
    // Added after the fiction was worked out, so the second amount raises the debt but not the
    // fictitious amount. A negative one counts as 0.
    s.set(G::Waarde, checkedAdd(s.get(G::Waarde), std::max(0, s.get(G::TweedeBedrag))));
    VerdeelWaardeGemeenschap(splitsing);
    Boedeloverzicht.telDelen(kRegelOverzicht, splitsing.get(W::PriveDeel), splitsing.get(W::GemeenschapDeel));
    totaal = checkedAdd(totaal, s.get(G::Waarde));
  }
  rd.RubriekTotalen.set(RT::SchenkingenOpPapier, totaal);
}

std::int32_t SomSchenkingenOpPapierVerkrijger(std::int32_t n, std::int32_t a, std::int32_t b) {
  auto& rd = returndata::aangifte();
  // The date of death is read at the first gift linked to n: most acquirers
  // have none. Nothing before that changes the text, and the estate step
  // (BerekenSchenkingenOpPapier) has read it earlier in the same pass, so a
  // damaged text is reported there as before.
  std::string overlijden;
  bool overlijdenGelezen = false;
  std::int32_t som = 0;
  for (int i = 1; i <= static_cast<int>(G::kAantal); ++i) {
    const RecordView s = rd.SchenkingOpPapierTabel.entry(i);
    const std::int32_t koppeling = s.get(G::GekoppeldeVerkrijger);
    // This test comes before the one on n, so every call also clears the credit of all unlinked
    // gifts.
    if (koppeling == kGeenVerkrijger) {
      s.set(G::kgVerrekSRSB, 0);
      continue;
    }
    if (koppeling != n) continue;
    if (!overlijdenGelezen) {
      overlijden = Overlijdensdatum();
      overlijdenGelezen = true;
    }
    // Cleared first: without a fiction, or with a or b below 1, the credit stays 0.
    s.set(G::kgVerrekSRSB, 0);
    const std::string betaald = s.get(G::kgDatumBetaald);
    long double jaren = 0.0L;
    // With an invalid date the years stay 0 and the tax is credited without interest.
    if (StrTypes::DatumGeldig(betaald) && StrTypes::DatumGeldig(overlijden))
      jaren = JarenTussenDatums(betaald, overlijden);
    const std::int32_t fictie = s.get(G::Fictie);
    if (fictie >= 1 && a >= 1 && b >= 1) {
      // The ceiling for the tax: a fiction of 13000 with a = 20000 and b = 5000 gives 3250. The
      // test above keeps a from being 0 here.
      const std::int32_t x = checkedTrunc(static_cast<long double>(fictie) / a * b + 0.0000001L);
      const std::int32_t belasting = s.get(G::kgSchenkbelasting);
      std::int32_t y = std::min(belasting, x);
      if (PartnerIsVerkrijger)
        y = std::min(checkedTrunc(static_cast<long double>(belasting) / 2.0L + 0.0000001L), x);
      // The interest is added after the ceiling was applied, so the credit may exceed x. A bounded
      // tax of 1000 paid 2 years before the death gives 1000 + 120 = 1120.
      s.set(G::kgVerrekSRSB, checkedAdd(y, checkedTrunc(y * jaren * 0.06L + 0.000001L)));
    }
    som = checkedAdd(som, s.get(G::kgVerrekSRSB));
  }
  return som;
}
