#pragma once
// What the realistic return lacks for the checks on the estate items, the
// fictions, the partner as acquirer and every acquirer: the acquired
// business values behind the facility requests, the acquirers' addresses
// and the number of children entered on the personal-data screen (the son).
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/erven2021_fixture.h"

namespace checksfixture {

inline void VulAanVoorBezitEnVerkrijgers(returndata::ReturnData& rd) {
  using namespace returndata;
  namespace B = TBedrijfsopvolgingRec;
  // The enterprise holds no investment assets, so that its objective value
  // (the facility's measure) is its going-concern value.
  rd.OndernemingTabel.entry(6).set(TOndernemingRec::kgOndBeleggingsvermogen, 0);
  // The partner and the son ask the facility for the enterprise (entry 6)
  // on the shares they acquire.
  rd.BedrijfsopvolgingPartner.entry(6).set(B::Verkregen, 83333);
  rd.Verkrijger(0, 1).sub(TVerkrijgerRec::Bedrijfsopvolging, 6).set(B::Verkregen, 166667);
  // The acquirers' addresses.
  erven2021fixture::ZetAdres(rd.Verkrijger(0, 1).sub(TVerkrijgerRec::Adres), true, "Dorpsstraat", "3", "", "3812BB",
                             "Amersfoort", "NL");
  erven2021fixture::ZetAdres(rd.Verkrijger(1, 1).sub(TVerkrijgerRec::Adres), true, "Dorpsstraat", "3", "", "3812BB",
                             "Amersfoort", "NL");
  erven2021fixture::ZetAdres(rd.Verkrijger(0, 2).sub(TVerkrijgerRec::Adres), true, "Postbus", "100", "", "3500AC",
                             "Utrecht", "NL");
  // One child, the son.
  rd.AangifteTellers.set(Teller::AantalKinderen, 1);
}

}  // namespace checksfixture
