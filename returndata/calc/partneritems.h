#pragma once
// The surviving partner's items outside the division of the estate: funeral
// costs, life insurance, the usufruct of the transferred dwelling and
// assets, deliveries and take-over clauses, the pension company, separated
// private assets, an earlier inheritance (two-stage acquisition), periodic
// benefits valued by age and the partner's business shares. They fill the
// partner's counters in AangifteTellers and ReturnData::FictiesPartner.
// Whole euros; overflow throws platform::EIntOverflow.
#include <cstdint>

#include "platform/checked.h"
#include "returndata/records/blocks.h"
#include "returndata/records/fields.h"

// The estate-level step of the surviving partner. Does nothing beyond
// clearing a few counters when the partner does not count as an acquirer.
void BerekenFictieveVerkrijgingenLangstlevende();

// factor x Trunc(bedrag x 0.06 + 0.0000001): the value of a usufruct of
// bedrag at 6 % a year; jaarbedrag receives the yearly 6 %.
std::int32_t ZesProcentMaalFactor(std::int32_t factor, std::int32_t bedrag, std::int32_t& jaarbedrag);

// One person's share of the transferred dwelling (a TWoningVruchtgebruikRec
// view; the partner's own record or an acquirer's sub-record): cleared, and
// when the person has its usufruct ("j"), valued at 6 % a year times factor;
// the dwelling counts one more usufructuary and keeps the value.
void WaardeerWoningVruchtgebruik(returndata::ReturnData& rd, returndata::RecordView deel, std::int32_t factor);

// One person's share of a transferred asset (the person's item against the
// asset's entry k of VermogensOverdrachtTabel): cleared, and when the person
// has its usufruct ("v"), valued at 6 % a year times factor; the asset counts
// one more usufructuary and keeps the value. The clearing is inline: the
// acquirer step does it for twelve items of every acquirer, and few of them
// hold a usufruct.
void WaardeerVruchtgebruikDeel(returndata::RecordView item, returndata::RecordView e, std::int32_t factor);
inline void WaardeerOverdrachtDeel(returndata::RecordView item, returndata::RecordView e, std::int32_t factor) {
  namespace O = returndata::TOverdrachtDeelRec;
  item.set(O::Fictie, 0);
  item.set(O::Bedrag1, 0);
  item.set(O::Bedrag2, 0);
  if (item.is(O::VruchtgebruikOfEigendom, 'v')) WaardeerVruchtgebruikDeel(item, e, factor);
}

// Trunc(a x BegrensdeVerhouding(b, c) + 0.5): a's share b / c, at most a.
std::int32_t DeelNaarVerhouding(std::int32_t a, std::int32_t b, std::int32_t c);

// One delivery or take-over line (a TLeveringRec view): its fiction, the
// value above the price paid and at least 0, stored in the line.
std::int32_t LeveringFictie(returndata::RecordView regel);
// The fictions of the five delivery or take-over lines regel(1) ..
// regel(5) of the partner or of an acquirer, each stored in its line, summed.
template <class RegelK>
std::int32_t TelLeveringenOp(RegelK regel) {
  std::int32_t som = 0;
  for (int k = 1; k <= static_cast<int>(returndata::TLeveringRec::kAantal); ++k)
    som = platform::checkedAdd(som, LeveringFictie(regel(k)));
  return som;
}
