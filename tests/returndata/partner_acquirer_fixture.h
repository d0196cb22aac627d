#pragma once
// The cleared return of the estate tests, also without fictitious totals,
// recalculation warnings or simple interest, for the tests of the surviving
// partner's items and an acquirer's own data; each test sets the flags and
// the fields it needs.
#include <gtest/gtest.h>

#include <cstdint>

#include "estate_fixture.h"
#include "returndata/calc/claiminterest.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/records/returndata.h"

class PartnerAcquirer : public OpLegeAangifte {
 protected:
  void SetUp() override {
    OpLegeAangifte::SetUp();
    EnkelvoudigeRenteVlag = false;
    WisFictieveTotalen();
    WisHerberekeningWaarschuwingen();
  }

  returndata::RecordView woning() { return rd.WoningOverdracht.view(); }
  returndata::RecordView verkrijger(int g, int n) { return rd.Verkrijger(g, n); }
  std::int32_t teller(int k) { return rd.AangifteTellers.get(returndata::TellerIndex{k}); }
  void zetTeller(int k, std::int32_t v) { rd.AangifteTellers.set(returndata::TellerIndex{k}, v); }
};

// The surviving partner counts as an acquirer: married in community of
// property, died 01-03-2021, the partner then 52.
class PartnerItems : public PartnerAcquirer {
 protected:
  void SetUp() override {
    PartnerAcquirer::SetUp();
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "01032021");
    rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, "1");
    rd.Persoon(returndata::PersoonNr::Langstlevende).set(returndata::TPersoonRec::Geboortedatum, "15061968");
    GehuwdMetGemeenschap();
  }
};
