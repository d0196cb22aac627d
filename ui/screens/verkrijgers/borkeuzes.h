#pragma once
// The choices of a business-succession page (substantial interest or
// enterprise), the same for an acquirer and for the deceased's partner:
// prior consultation, another division within 2 years, the correction, the
// exemption and deferral requests with their outcomes, the latency and the
// share taxed under the scheme. oVeld(veld) binds a field of the business
// entry, borVeld(veld) one of the holder's succession entry.
#include <string>
#include <vector>

#include "returndata/records/blocks.h"
#include "returndata/records/fields.h"
#include "ui/screens/paginatabel/paginatabel.h"

namespace verkrijgers {

template <class OVeldF, class BorVeldF>
void VoegBorKeuzesToe(std::vector<paginatabel::TPaginaRij>& r, bool ab, OVeldF oVeld, BorVeldF borVeld) {
  using namespace paginatabel;
  namespace B = returndata::TBedrijfsopvolgingRec;
  const std::vector<std::string> neeJa = {"Nee", "Ja"};
  r.push_back(Radio("Heeft over deze onderneming vooroverleg BOR plaatsgehad? ", ab ? "ErgABVooroverlegBOR" : "ERGVooroverlegBOR",
                    neeJa, oVeld(returndata::Answer{1334}))
                  .Tekens("nj"));
  r.push_back(Radio("Binnen 2 jaar andere verdeling? ", ab ? "ErgABBinnen2jaarAnders" : "ErgBinnen2jaarAnders", neeJa,
                    oVeld(returndata::Answer{1336}))
                  .Tekens("nj"));
  r.push_back(Grid("Eventuele correctie +/-", ab ? "KGCorrLatentieAB" : "KGCorrLatentieOnd", GetalCel(valInt, 8, 0, 0),
                   borVeld(B::CorrectieLatentie)));
  r.push_back(Radio("Verzoekt vrijstelling? ", ab ? "ErgVrijstellingAB" : "ErgVrijstellingOnd", neeJa,
                    borVeld(B::VerzoektVrijstelling))
                  .Tekens("nj"));
  r.push_back(Calc("", ab ? "ClVRijstellingAB" : "ClVRijstellingOnd", valInt, 0, 11, borVeld(B::Vrijgesteld)).Naast());
  r.push_back(Radio("Verzoekt conserverende aanslag? ", ab ? "ErgConserverenAB" : "ErgConserverenOnd", neeJa,
                    borVeld(B::Conserverend))
                  .Tekens("nj"));
  r.push_back(Calc("", ab ? "ClConserverenAB" : "ClConserverenOnd", valInt, 0, 11, borVeld(B::Geconserveerd)).Naast());
  r.push_back(Calc("Latentie", ab ? "ClLatentieVerkrAB" : "ClVerkrijgerLatentieVoorBor", valInt, 0, 11,
                   borVeld(B::LatentieVoorBor)));
  r.push_back(Calc(ab ? "Verrekenbaar (evenredig) deel latentie" : "Verrekenbaar (evenredig) deel latentie stille reserves",
                   ab ? "ClVerrekenbareLatentieAB" : "ClVerrekenbareLatentieOnd", valInt, 0, 11,
                   borVeld(B::VerrekenbareLatentie)));
  paginatabel::TGridCel perc = paginatabel::PercentageCel(9, 4);
  perc.alleenLezen = true;
  r.push_back(Grid("Belast indien BOR", ab ? "KGPercABbijBof" : "KGPercOndbijBof", perc, oVeld(returndata::Ext80{1130})));
}

}  // namespace verkrijgers
