/*
 * Works a value split record out in place, from value through balance to private and community
 * part; the value must be set beforehand, and entered amounts that are cut back are overwritten in
 * the record.
 */
#include "returndata/calc/valuesplit.h"

#include <algorithm>

#include "platform/checked.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/blocks.h"

namespace W = returndata::TWaardeSplitsing;

void VerdeelWaardeGemeenschap(returndata::RecordView w) {
  w.set(W::Merk, 0);
  const std::int32_t waarde = w.get(W::Waarde);
  if (waarde >= 0) w.set(W::AandeelDerden, std::min(w.get(W::AandeelDerden), waarde));
  const std::int32_t saldo = platform::checkedSub(waarde, w.get(W::AandeelDerden));
  w.set(W::Saldo, saldo);
  w.set(W::SaldoKopie, saldo);
  if (saldo >= 0) w.set(W::EersteKolom, std::min(w.get(W::EersteKolom), saldo));
  w.set(W::PriveDeel, saldo);
  w.set(W::TweedeKolom, saldo);
  w.set(W::GemeenschapDeel, 0);
  if (!PartnerGehuwdOfGeregistreerd) return;
  // A negative balance skipped the cut above, so the minimum is taken again: balance -10 with
  // first column 5 gives deel -10 and rest 0.
  const std::int32_t deel = std::min(w.get(W::EersteKolom), saldo);
  const std::int32_t rest = platform::checkedSub(saldo, deel);
  w.set(W::TweedeKolom, rest);
  if (GemeenschapVanGoederen) {
    w.set(W::PriveDeel, deel);
    w.set(W::GemeenschapDeel, rest);
  } else {
    w.set(W::GemeenschapDeel, deel);
    w.set(W::PriveDeel, rest);
  }
}
