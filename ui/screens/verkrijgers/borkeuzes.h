#pragma once
// The rows that a business-succession page (substantial interest or
// enterprise) has alike for an acquirer and for the deceased's partner: the
// business and its values, what the holder acquires, the choices (prior
// consultation, another division within 2 years, the correction, the
// exemption and deferral requests with their outcomes, the latency and the
// share taxed under the scheme), and the separated private assets.
// oVeld(veld) binds a field of the page's business entry, borVeld(veld) one
// of the holder's succession entry; the forms with an entry number,
// oVeldVan(e, veld) and borVeldVan(e, veld), bind those of entry e.
#include <string>
#include <vector>

#include "returndata/records/blocks.h"
#include "returndata/records/fields.h"
#include "ui/screens/paginatabel/paginatabel.h"
#include "ui/screens/verkrijgers/paginacellen.h"

namespace verkrijgers {

// The business's name and two rows of its values; the first value is the
// field at eersteWaarde of the business entry, and nulCel (when given) ends
// the first row.
template <class OVeldF>
void VoegBorWaardenToe(std::vector<paginatabel::TPaginaRij>& r, bool ab, std::size_t eersteWaarde,
                       const paginatabel::TVeldFunctie* nulCel, OVeldF oVeld) {
  using namespace paginatabel;
  r.push_back(Grid(ab ? "AB-onderneming" : "Onderneming", ab ? "KgAbNaamOnderneming" : "KgONDNaamOnderneming",
                   RoTekst(40), oVeld(returndata::ShortStr<40>{843})));
  const std::string toon = ab ? "KgToonWaardeAB" : "KgToonWaardeOND";
  const std::vector<std::size_t> rij1 = ab ? std::vector<std::size_t>{eersteWaarde, 232, 244, 256}
                                           : std::vector<std::size_t>{eersteWaarde, 244, 256};
  const std::vector<std::size_t> rij2 = ab ? std::vector<std::size_t>{280, 300, 284, 288, 164}
                                           : std::vector<std::size_t>{280, 284, 288, 164};
  for (std::size_t c = 0; c < rij1.size(); ++c)
    r.push_back(Grid(c == 0 ? "Waarde objectieve onderneming " : "", toon, RoBedrag(static_cast<int>(c), 0),
                     oVeld(returndata::I32{rij1[c]})));
  if (nulCel) r.push_back(Grid("", toon, RoBedrag(static_cast<int>(rij1.size()), 0), *nulCel));
  for (std::size_t c = 0; c < rij2.size(); ++c)
    r.push_back(Grid(c == 0 ? "Waarde in erfenis i.v.m. BOR" : "", toon, RoBedrag(static_cast<int>(c), 1),
                     oVeld(returndata::I32{rij2[c]}))
                    .LabelId("lbl" + toon + "2"));
}

// What the holder acquires of the business, under the caption wie.
template <class BorVeldF>
void VoegBorVerkrijgingToe(std::vector<paginatabel::TPaginaRij>& r, bool ab, const char* wie, BorVeldF borVeld) {
  using namespace paginatabel;
  namespace B = returndata::TBedrijfsopvolgingRec;
  const std::string verk = ab ? "KgVerkrijgingAB" : "KgVerkrijgingOnd";
  int c = 0;
  r.push_back(Grid(wie, verk, Bedrag(c++, 0), borVeld(B::Verkregen)));
  if (ab) r.push_back(Grid("", verk, Bedrag(c++, 0), borVeld(B::BelegdKwalificerend)));
  r.push_back(Grid("", verk, Bedrag(c++, 0), borVeld(B::TbsPanden)));
  r.push_back(Grid("", verk, RoBedrag(c++, 0), borVeld(B::Totaal)));
  r.push_back(Grid("", verk, RoBedrag(c++, 0), borVeld(B::Latentie)));
}

// The separated private assets: business entries 11 to 13.
template <class OVeldVanF, class BorVeldVanF>
void VoegApvToe(std::vector<paginatabel::TPaginaRij>& r, OVeldVanF oVeldVan, BorVeldVanF borVeldVan) {
  using namespace paginatabel;
  namespace B = returndata::TBedrijfsopvolgingRec;
  r.push_back(Kop("Fictie: Afgezonderd particulier vermogen en (evt.) BOR", "lbApv"));
  KolomKoppen(r, "KgApv", "lbApvKol",
              {"APV", "Obj.Ondern", "Dl.Overl.", "Fictie", "Vrij*", "Vrijgesteld", "Cons*", "Gecons"});
  for (int e = 11; e <= 13; ++e) {
    const int rij = e - 11;
    r.push_back(Grid("", "KgApv", RoTekst(20, 0, rij), oVeldVan(e, returndata::ShortStr<40>{843})));
    r.push_back(Grid("", "KgApv", RoBedrag(1, rij), oVeldVan(e, returndata::I32{256})));
    r.push_back(Grid("", "KgApv", RoBedrag(2, rij), oVeldVan(e, returndata::I32{288})));
    r.push_back(Grid("", "KgApv", Bedrag(3, rij), borVeldVan(e, B::Verkregen)));
    r.push_back(Grid("", "KgApv", LetterCel("JjNn", 4, rij), borVeldVan(e, B::VerzoektVrijstelling)));
    r.push_back(Grid("", "KgApv", RoBedrag(5, rij), borVeldVan(e, B::Vrijgesteld)));
    r.push_back(Grid("", "KgApv", LetterCel("JjNn", 6, rij), borVeldVan(e, B::Conserverend)));
    r.push_back(Grid("", "KgApv", RoBedrag(7, rij), borVeldVan(e, B::Geconserveerd)));
  }
  r.push_back(Label("lbApvHint", "*=J/N", loInfo));
}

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
