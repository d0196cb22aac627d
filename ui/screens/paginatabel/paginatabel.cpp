/*
 * Makes the rows, cells and field functions that page tables are written with. A row builder sets
 * its kind and the members that kind needs; the rest keep the defaults of TPaginaRij and can be
 * changed by the chained modifiers. Cell builders fill a TGridCel for Grid, and the field
 * functions look nothing up until a binding calls them with a return.
 */
#include "ui/screens/paginatabel/paginatabel.h"

namespace paginatabel {

using wtAlg32::TVariabele;

TPaginaRij Grid(std::string label, std::string id, TGridCel cel, TVeldFunctie veld) {
  TPaginaRij r;
  r.soort = TRijSoort::Grid;
  r.label = std::move(label);
  r.id = std::move(id);
  r.cel = std::move(cel);
  r.veld = std::move(veld);
  return r;
}

// tekens stays empty, so the items stand for their hot characters unless the row is chained with
// Tekens().
TPaginaRij Radio(std::string label, std::string id, std::vector<std::string> items, TVeldFunctie veld) {
  TPaginaRij r;
  r.soort = TRijSoort::Radio;
  r.label = std::move(label);
  r.id = std::move(id);
  r.items = std::move(items);
  r.veld = std::move(veld);
  return r;
}

TPaginaRij Check(std::string label, std::string id, TVeldFunctie veld) {
  TPaginaRij r;
  r.soort = TRijSoort::Check;
  r.label = std::move(label);
  r.id = std::move(id);
  r.veld = std::move(veld);
  return r;
}

// lengte is the width of the shown value and lands in calcLengte; the row's own lengte, the bytes
// the binding passes, stays 0 until Lengte() sets it.
TPaginaRij Calc(std::string label, std::string id, TvalType soort, int decimalen, int lengte, TVeldFunctie veld) {
  TPaginaRij r;
  r.soort = TRijSoort::Calc;
  r.label = std::move(label);
  r.id = std::move(id);
  r.calcSoort = soort;
  r.calcDecimalen = decimalen;
  r.calcLengte = lengte;
  r.veld = std::move(veld);
  return r;
}

// The id comes first here, while Grid, Radio, Check and Calc take the label first: both are
// strings, so a swap compiles unnoticed.
TPaginaRij Label(std::string id, std::string tekst, TLabelOpmaak stijl) {
  TPaginaRij r;
  r.soort = TRijSoort::Label;
  r.id = std::move(id);
  r.label = std::move(tekst);
  r.stijl = stijl;
  return r;
}

TPaginaRij Link(std::string id, std::string tekst, std::string link) {
  TPaginaRij r;
  r.soort = TRijSoort::Link;
  r.id = std::move(id);
  r.label = std::move(tekst);
  r.link = std::move(link);
  return r;
}

// k counts the empty texts too, so names and columns stay in step: id "kop" with the texts "", "A"
// and "B" gives kop1 at column 1, which starts the line, and kop2 at column 2, put beside it by
// Naast.
void KolomKoppen(std::vector<TPaginaRij>& rijen, const std::string& grid, const std::string& id,
                 const std::vector<std::string>& koppen) {
  bool eerste = true;
  for (std::size_t k = 0; k < koppen.size(); ++k) {
    if (koppen[k].empty()) continue;
    rijen.push_back(Label(k == 0 ? id : id + std::to_string(k), koppen[k], loSubKop)
                        .Kolom(grid, static_cast<int>(k))
                        .Naast(!eerste));
    eerste = false;
  }
}

int BedragTekens() {
  // As a computed line shows an amount (TCalcLabel::ZetWaarde).
  std::string getoond;
  // Formats a zero at the width for kBedragCijfers digits and counts the characters, so the answer
  // follows the formatter rather than a fixed number.
  wtAlgAll::MaakDisplayStr("0", true, 0, valInt, wtAlgAll::BerekenTekenKars(valInt, false, "", 0, kBedragCijfers),
                           false, "", getoond);
  return static_cast<int>(getoond.size());
}

TPaginaRij Kop(std::string tekst, std::string id) {
  TPaginaRij r;
  r.soort = TRijSoort::Kop;
  r.id = std::move(id);
  r.label = std::move(tekst);
  r.stijl = loSubKop;
  return r;
}

TPaginaRij Knop(std::string id, std::string tekst) {
  TPaginaRij r;
  r.soort = TRijSoort::Knop;
  r.id = std::move(id);
  r.label = std::move(tekst);
  return r;
}

TGridCel TekstCel(int maxKars, int kolom, int rij) {
  TGridCel c;
  c.kolom = kolom;
  c.rij = rij;
  c.soort = valTekst;
  c.maxKars = maxKars;
  return c;
}

TGridCel DatumCel(int kolom, int rij) {
  TGridCel c;
  c.kolom = kolom;
  c.rij = rij;
  c.soort = valDatumEE;
  return c;
}

TGridCel LetterCel(std::string toegestaan, int kolom, int rij) {
  TGridCel c;
  c.kolom = kolom;
  c.rij = rij;
  c.soort = val1KarStr;
  c.specStr = std::move(toegestaan);
  c.kleineLetter = true;
  return c;
}

TGridCel GetalCel(TvalType soort, int maxKars, int kolom, int rij) {
  TGridCel c;
  c.kolom = kolom;
  c.rij = rij;
  c.soort = soort;
  c.maxKars = maxKars;
  return c;
}

TGridCel PercentageCel(int maxKars, int decimalen, int kolom, int rij) {
  TGridCel c;
  c.kolom = kolom;
  c.rij = rij;
  c.soort = valPercExt;
  c.maxKars = maxKars;
  c.decimalen = decimalen;
  return c;
}

TGridCel AlleenLezenCel(int maxKars, int kolom, int rij) {
  TGridCel c = TekstCel(maxKars, kolom, rij);
  c.alleenLezen = true;
  return c;
}

// Only the number is captured; the array is taken from the rd of each call, so one table can serve
// several returns and holds no reference to them.
TVeldFunctie TekstVeld(returndata::TekstNr n) {
  return [n](returndata::ReturnData& rd, const TKoppelContext&) { return TVariabele::Element(rd.AangifteTeksten, n); };
}
TVeldFunctie KeuzeVeld(returndata::KeuzeNr n) {
  return [n](returndata::ReturnData& rd, const TKoppelContext&) { return TVariabele::Element(rd.AangifteKeuzes, n); };
}
TVeldFunctie TellerVeld(returndata::TellerIndex k) {
  return [k](returndata::ReturnData& rd, const TKoppelContext&) { return TVariabele::Element(rd.AangifteTellers, k); };
}
TVeldFunctie BedragVeld(returndata::BedragIndex k) {
  return [k](returndata::ReturnData& rd, const TKoppelContext&) { return TVariabele::Element(rd.AangifteBedragen, k); };
}

}  // namespace paginatabel
