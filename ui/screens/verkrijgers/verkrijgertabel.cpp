/*
 * Describes page 0 of the acquirer dialog as a list of rows and puts it in front of the pages that
 * VerdereDialoogPaginas() supplies. A field row holds no data but a function that gets the return
 * data and the binding context and looks up the acquirer record on that call, so one table serves
 * whichever acquirer the context points at. TabTeksten() and DialoogPaginas() are tied by position
 * only: a page added, dropped or moved in one needs the same change in the other.
 */
#include "ui/screens/verkrijgers/verkrijgertabel.h"

#include "returndata/records/acquirer.h"

namespace verkrijgers {

using namespace paginatabel;
namespace V = returndata::TVerkrijgerRec;

namespace {

// A template because the V fields differ in type. veld is captured by value, as the function is
// called long after this one has returned.
template <class F>
TVeldFunctie VVeld(F veld) {
  return [veld](returndata::ReturnData& rd, const TKoppelContext& c) {
    return wtAlg32::TVariabele::Veld(rd.Verkrijger(c.groep, c.nummer), veld);
  };
}

// Nee stands first to match Tekens("nj") on the radio rows below; the position in this list and
// the letter in that string must agree.
const std::vector<std::string> kNeeJa = {"Nee", "Ja"};

// Rows are pushed in display order. A Naast() row belongs with the row pushed just before it, so
// nothing may be inserted between the two.
std::vector<TPaginaRij> Persoon() {
  std::vector<TPaginaRij> r;
  r.push_back(Grid("Voorletters en tussenvoegsel", "kgVoorlettersVerk", TekstCel(10), VVeld(V::kgVoorlettersVerk))
                  .LabelId("lbVoorletters"));
  r.push_back(Grid("", "kgTussenvVerk", TekstCel(10), VVeld(V::kgTussenvVerk)).Naast());
  r.push_back(Grid("Achternaam of naam instelling", "kgAchternaamVerk", TekstCel(40), VVeld(V::kgAchternaamVerk))
                  .LabelId("lbAchternaam"));
  r.push_back(Label("lbPartnerVan", "Partner van"));
  r.push_back(Label("lbPartnerVanNaam", "").Naast());
  r.push_back(Grid("Straat, huisnr en toevoeging", "kgStraatVerk", TekstCel(24), VVeld(V::kgStraatVerk))
                  .LabelId("lbStraat"));
  r.push_back(Grid("", "kgHuisnrVerk", TekstCel(5), VVeld(V::kgHuisnrVerk)).Naast());
  r.push_back(Grid("", "kgHuisnrToevVerk", TekstCel(4), VVeld(V::kgHuisnrToevVerk)).Naast());
  r.push_back(Grid("Post-/zipcode,  woonplaats en land", "kgPostcodeVerk", TekstCel(9), VVeld(V::kgPostcodeVerk))
                  .LabelId("lbPostcode"));
  r.push_back(Grid("", "kgWoonplaatsVerk", TekstCel(24), VVeld(V::kgWoonplaatsVerk)).Naast());
  r.push_back(Grid("", "kgLandcodeVerk", TekstCel(3), VVeld(V::kgLandcodeVerk)).Naast());
  r.push_back(Knop("CopyPersonalia", "Kopieer adres overledene"));
  r.push_back(Grid("Geboortedatum", "kgGebDatVerk1", DatumCel(), VVeld(V::kgGebDatVerk1)));
  r.push_back(Label("lbLeeftijd", "").Naast());
  r.push_back(Grid("BSN / RSIN", "kgSofiVerk1", TekstCel(9), VVeld(V::kgSofiVerk1)).LabelId("lbBSN"));
  r.push_back(Label("lbFoutBSN", "Foutief BSN", loAlarm).Naast());
  r.push_back(Grid("Gehuwd met ", "kgGehuwdMetVerk1", AlleenLezenCel(40), VVeld(V::GehuwdMet)));
  r.push_back(Grid("Geslacht (m/v)", "kgGeslacht", LetterCel("mvMV"), VVeld(V::Geslacht)));
  // The set holds both cases of the twelve letters that CategorieLabels() explains; a change of
  // categories has to be made in both places.
  r.push_back(Grid("Verkrijgingscategorie (a..l)", "kgCatVerk1", LetterCel("AaBbCcDdEeFfGgHhIiJjKkLl"),
                   VVeld(V::Categorie))
                  .LabelId("lbCategorie"));
  r.push_back(Label("lbCatX", "x)").Naast());
  r.push_back(Kop(" x) Relatie met overledene / verkrijgingscategorie", "gbCategorie"));
  for (const TCategorieLabel& c : CategorieLabels()) r.push_back(Label(c.id, c.tekst));
  r.push_back(Grid("Relatie met overledene in woorden (voor eigen gebruik):", "kgVerwantVerk1", TekstCel(40),
                   VVeld(V::Relatie)));
  r.push_back(Radio("Overslaan in deze aangifte?", "ErgOverslaanVerzending", kNeeJa, VVeld(V::Overslaan)).Tekens("nj"));
  r.push_back(Label("lbOverslaanHint", "Ja = Voor deze verkrijger (nu) geen aangifte doen.", loInfo));
  r.push_back(
      Radio("Doet beroep op legitieme portie?", "ErgLegitiemePortie", kNeeJa, VVeld(V::LegitiemePortie)).Tekens("nj"));
  r.push_back(Label("lbLegitiemeHint", "Uitsluitend bij legitimarissen", loInfo));
  r.push_back(Label("lbPersoonHint", "Vul bij een persoon een geboortedatum en BSN in. Vul bij een instelling het RSIN in. ",
                    loInfo));
  // Hidden, with an empty caption: the tariff group is bound to the page under its id without
  // being shown.
  r.push_back(Calc("", "ClTariefgroep", valInt, 0, 3, VVeld(V::Tariefgroep)).Verborgen());
  return r;
}

}  // namespace

// Built once, on the first call, and returned by reference, so callers may keep the reference and
// the id pointers for the whole run.
const std::vector<TCategorieLabel>& CategorieLabels() {
  static const std::vector<TCategorieLabel> labels = {
      {"lCatA", "a. Ouder", 'a'},
      {"lCatB", "b. Kind", 'b'},
      {"lCatC", "c. Kind met beperking", 'c'},
      {"lCatD", "d. Stiefkind", 'd'},
      {"lCatE", "e. Pleegkind", 'e'},
      {"lCatF", "f. Kleinkind", 'f'},
      {"lCatG", "g. Achterkleinkind", 'g'},
      {"lCatH", "h. ANBI", 'h'},
      {"lCatI", "i. SBBI", 'i'},
      {"lCatJ", "j. Aanst/voorm. partner (zie F1-help)", 'j'},
      {"lCatK", "k. Vrijgesteld", 'k'},
      {"lCatL", "l. Anders", 'l'},
  };
  return labels;
}

// Eleven captions, as many as kAantalDialoogPaginas; index 0 is "Persoon" and index 8, "BOR", is
// the ninth page of DialoogPaginas().
const std::vector<std::string>& TabTeksten() {
  static const std::vector<std::string> tabs = {"Persoon", "Verkr.", "Legaat", "Leg 2", "Fict 1", "F2",
                                                "F3",      "F4",     "BOR",    "BOR 2", "Tax"};
  return tabs;
}

std::vector<TPaginaDef> DialoogPaginas() {
  std::vector<TPaginaDef> p;
  p.push_back({"Verkrijger 1/7", Persoon()});
  // Pages 1..10.
  std::vector<TPaginaDef> rest = VerdereDialoogPaginas();
  // The page is moved to avoid copying its rows; rest is not used afterwards.
  for (TPaginaDef& d : rest) p.push_back(std::move(d));
  return p;
}

}  // namespace verkrijgers
