// The acquirer dialog's pages 1..10: acquisition, legacies, fictions,
// business succession and tax.
#include "returndata/records/acquirer.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/verkrijgers/borkeuzes.h"
#include "ui/screens/verkrijgers/verkrijgerconstanten.h"
#include "ui/screens/verkrijgers/verkrijgertabel.h"

namespace verkrijgers {

using namespace paginatabel;
namespace V = returndata::TVerkrijgerRec;
namespace Tl = returndata::Teller;
using returndata::Answer;
using returndata::Ext80;
using returndata::I32;
// A text field of N characters; the braces take its offset, as in Str<79>{728}. The Tax page steps
// its Str<70> fields by 71 bytes, so a text takes one byte more than N.
template <std::size_t N>
using Str = returndata::ShortStr<N>;

namespace {

// Nee comes first, so radio rows with this list pass Tekens("nj"). The list of the same name for
// page 0 is a separate object: both are local to their own source, and a change here does not
// reach the other.
const std::vector<std::string> kNeeJa = {"Nee", "Ja"};

// A field of the current record at its offset.
template <class F>
TVeldFunctie VVeld(F veld) {
  // veld is copied into the function while the record is fetched on each call, so a row can be
  // built before an acquirer is chosen and follows the context afterwards.
  return [veld](returndata::ReturnData& rd, const TKoppelContext& c) {
    return wtAlg32::TVariabele::Veld(rd.Verkrijger(c.groep, c.nummer), veld);
  };
}
// Field veld of entry k (from 1) of a table of the current record that
// starts at basis with entries of grootte bytes.
template <class F>
TVeldFunctie VEntry(std::size_t basis, std::size_t grootte, int k, F veld) {
  // Entries count from 1, hence k - 1. With basis 566 and grootte 102, entry 3 starts at 566 + 2 *
  // 102 = 770 and runs through 871. k is not checked here; k = 0 would land one entry before the
  // table.
  return [=](returndata::ReturnData& rd, const TKoppelContext& c) {
    returndata::RecordView r =
        rd.Verkrijger(c.groep, c.nummer).slice(basis + grootte * static_cast<std::size_t>(k - 1), grootte);
    // veld counts from the start of the slice, not of the acquirer record, which is why one set of
    // field definitions fits every entry of a table.
    return wtAlg32::TVariabele::Veld(r, veld);
  };
}
// Field veld of business entry k (OndernemingTabel); k < 1 picks the
// current holding (0) or enterprise (-1).
template <class F>
TVeldFunctie OVeld(int k, F veld) {
  // The context is ignored: OndernemingTabel belongs to the return as a whole, so all acquirers
  // see the same business entry.
  return [=](returndata::ReturnData& rd, const TKoppelContext&) {
    // The current number is read on each call, not when the row is built. Rows made with k = 0 or
    // -1 thus follow along when another holding or enterprise becomes current, without rebuilding
    // the page.
    const int e = k == 0 ? rd.HuidigABNummer : (k < 0 ? rd.HuidigOndernemingNummer : k);
    return wtAlg32::TVariabele::Veld(rd.OndernemingTabel.entry(e), veld);
  };
}
// Business-succession entry k of the current record; k < 1 as above.
template <class F>
TVeldFunctie BorVeld(int k, F veld) {
  return [=](returndata::ReturnData& rd, const TKoppelContext& c) {
    // The same choice as in OVeld, so that both functions, given the same k, speak of the same
    // business: one reads its general data, the other this acquirer's part in it.
    const int e = k == 0 ? rd.HuidigABNummer : (k < 0 ? rd.HuidigOndernemingNummer : k);
    // Entries of 80 bytes from 6574, e counting from 1: entry 2 starts at 6654. The takeover
    // entries start at 8014 = 6574 + 18 * 80, so only numbers 1 to 18 stay inside this stretch.
    return wtAlg32::TVariabele::Veld(
        rd.Verkrijger(c.groep, c.nummer).slice(6574 + 80 * static_cast<std::size_t>(e - 1), 80), veld);
  };
}
// An I32 inside the 41-byte takeover entry that goes with business k, where 0 and negative values
// pick the current one as in BorVeld. With holding 2 current and offset 28 it reads at 8014 + 41 +
// 28 = 8083.
TVeldFunctie OvernameVeld(int k, std::size_t offset) {
  return [=](returndata::ReturnData& rd, const TKoppelContext& c) {
    const int e = k == 0 ? rd.HuidigABNummer : (k < 0 ? rd.HuidigOndernemingNummer : k);
    return wtAlg32::TVariabele::Veld(
        rd.Verkrijger(c.groep, c.nummer).slice(8014 + 41 * static_cast<std::size_t>(e - 1), 41), I32{offset});
  };
}
// A field function that looks at neither the return nor the context, for cells that must be bound
// to something but have no field. Any number other than 1 or 2 gives Nul().
TVeldFunctie Constante(int welke) {
  return [welke](returndata::ReturnData&, const TKoppelContext&) {
    switch (welke) {
      case 1: return wtAlg32::TVariabele::Van(EenSpatie());
      case 2: return wtAlg32::TVariabele::Van(TweeSpaties());
      default: return wtAlg32::TVariabele::Van(Nul());
    }
  };
}


// A calculated integer of the current acquirer, addressed by its bare offset in the record. The
// offset is taken as an I32 without any check, so it has to be the start of a four-byte number.
TPaginaRij CalcV(const char* label, const char* id, std::size_t off) {
  return Calc(label, id, valInt, 0, 11, VVeld(I32{off}));
}
// Looks like CalcV on screen, but the value comes from a counter of the return and not from the
// acquirer record.
TPaginaRij CalcT(const char* label, const char* id, returndata::TellerIndex t) {
  return Calc(label, id, valInt, 0, 11, TellerVeld(t));
}

// The rows follow the calculation from share to tax due, so their order is the order in which a
// reader adds and subtracts. The Calc rows only show results; the Grid rows are the input.
std::vector<TPaginaRij> Verkrijging() {
  std::vector<TPaginaRij> r;
  // The share is kept as two separate whole numbers, numerator here and denominator in the next
  // row, and not as a decimal, so a third stays exactly 1/3.
  r.push_back(Grid("Vul in: erfdeel als breuk ", "kgErfDlBreukLinks", Positief(4), VVeld(V::ErfdeelTeller)));
  r.push_back(Grid("", "kgErfDlBreukRechts", Positief(5), VVeld(V::ErfdeelNoemer)).Naast());
  r.push_back(CalcT("van", "ClResteertNaLegaten", Tl::Resteert).Naast());
  r.push_back(CalcV("", "clWaardeTotVerk2", 4134).Naast());
  r.push_back(Label("pnlSterSter", "* *", loAlarm).Naast());
  r.push_back(CalcV("Legaten ten laste van nalatenschap  (PgDn)", "ClTotLegatenNalatenschap", 4074));
  r.push_back(CalcV("Legaat(en) ten laste van andere verkrijger(s)  (PgDn)   Bij :", "ClLEgaatVanAnder", 4070));
  r.push_back(CalcV("Inbreng (PgDn)   Af :", "ClInbrengVErkr", 5896));
  r.push_back(CalcV("Legaat andere verkrijgers (zie aldaar) ten laste van deze verkrijger   Af :",
                    "ClLegatenNaarAnderen", 4078));
  // The claim and the surviving partner's usufruct, a few rows down, each get a full line with
  // labels that have their own ids, so either line can be addressed apart from the other.
  r.push_back(CalcT("Vruchtgebruik vordering", "clVrucht", Tl::Vrucht).LabelId("lbVrucht"));
  r.push_back(Grid("waarvan", "kgVruchtBreukLinks", Positief(3), VVeld(V::VruchtgebruikTeller)).Naast().LabelId("lbVruchtWaarvan"));
  r.push_back(Grid("/", "kgVruchtBreukRechts", Positief(4), VVeld(V::VruchtgebruikNoemer)).Naast().LabelId("lbVruchtStreep"));
  r.push_back(Grid("of", "KgOverruleVorderingAf", Bedrag(), VVeld(V::KgOverruleVorderingAf)).Naast().LabelId("lbVruchtOf"));
  r.push_back(CalcV("Af :", "clAf", 4090).Naast().LabelId("lbVruchtAf"));
  r.push_back(CalcT("Vruchtgebruik langstlevende", "clBloot", Tl::Bloot).LabelId("lbBloot"));
  // Bound to the same numerator and denominator as kgVruchtBreukLinks and kgVruchtBreukRechts
  // above. There is one fraction in the record; what is entered on one line is also the value of
  // the other.
  r.push_back(Grid("waarvan", "kgBlootBreukLinks", Positief(3), VVeld(V::VruchtgebruikTeller)).Naast().LabelId("lbBlootWaarvan"));
  r.push_back(Grid("/", "kgBlootBreukRechts", Positief(4), VVeld(V::VruchtgebruikNoemer)).Naast().LabelId("lbBlootStreep"));
  // Unlike the fraction, the overriding amount is separate for the two lines: this one writes
  // AfwijkendVruchtgebruik, the one above KgOverruleVorderingAf.
  r.push_back(Grid("of", "KgOverruleVruchtgebruikAf", Bedrag(), VVeld(V::AfwijkendVruchtgebruik)).Naast().LabelId("lbBlootOf"));
  r.push_back(CalcV("", "clBij", 4094).Naast());
  r.push_back(Grid("I.v.m. vruchtgebruik in bijzondere gevallen (zie F1-help).", "KgCorrectieVG", Bedrag(),
                   VVeld(V::KgCorrectieVG)));
  r.push_back(CalcV("Totaal :", "clTotVerkr", 4138));
  r.push_back(CalcV("Latentie  Af :", "clLatentieVerkr", 4250));
  r.push_back(CalcV("Ficties Bij :", "clFictiesVerk2", 4340).LabelId("lbFicties"));
  r.push_back(Calc("Verkrijging partner van deze verkrijger (F4) :", "clVerkrEcht", valInt, 0, 11,
                   [](returndata::ReturnData& rd, const TKoppelContext& c) {
                     // The group is fixed at 1 and only the number comes from the context: for
                     // acquirer 3 this reads Verkrijger(1, 3), whatever c.groep is. VVeld cannot
                     // be used here because it would follow the group.
                     return wtAlg32::TVariabele::Veld(rd.Verkrijger(1, c.nummer), V::Verkrijging);
                   })
                  .LabelId("lbVerkrEcht"));
  r.push_back(Label("lbF4Hint",
                    "Als deze verkrijger gehuwd is met een andere verkrijger, vul dan via F4 die verkrijger/verkrijging in. ",
                    loInfo));
  r.push_back(Label("lbZieVerkrijger", "Zie voor verdere berekening de verkrijger (F4)", loAttentie));
  r.push_back(CalcV("Vrijgesteld ondernemingsvermogen :", "ClVrijONdern", 9654));
  r.push_back(CalcV("Belastbaar :", "clBelastbaar", 4182));
  r.push_back(Label("lbVrijstelling", "Vrijstelling"));
  // Starts with an empty text and has no field; the id is the only handle by which the text can be
  // set. The same holds for lblTariefGroep, lblMarginaal and lblToonGeheven.
  r.push_back(Label("lblToonVrijstel", "", loGetal).Naast());
  r.push_back(CalcV("", "clVrijstIncCorr", 4158).Naast());
  r.push_back(Grid("+ / - correctie (niet verzonden) ", "kgCorrVrijstelling", Bedrag(), VVeld(V::CorrectieVrijstelling)));
  r.push_back(CalcV("Belastbaar volgens tabel :", "clBelVlgsTabel", 4190));
  r.push_back(Label("lblTariefGroep", ""));
  r.push_back(CalcV("", "clTariefBel", 4206).Naast());
  r.push_back(Label("lblMarginaal", ""));
  r.push_back(Label("lblCorrectieTekst", "Correctie (i.v.m. ficties / dubbel belast)"));
  r.push_back(Label("lblToonGeheven", "", loGetal).Naast());
  r.push_back(CalcV("Verschuldigd :", "clSaldo_Belasting", 4222));
  r.push_back(Grid("Toelichting (niet in verzending) ", "kgOmsErfdeel", TekstCel(33), VVeld(V::ToelichtingErfdeel)));
  // Hidden rows keep these two values bound to the page under their ids without taking a place in
  // the visible calculation.
  r.push_back(CalcV("", "ClPartnerStatus", 9680).Verborgen());
  r.push_back(CalcV("", "ClWaardeVruchtVerzend", 11573).Verborgen());
  return r;
}

// Two tables of the current record: eight legacies of 102 bytes from 566, and six contributions of
// 55 bytes from 2716. The totals below them come partly from the record and partly from counters.
std::vector<TPaginaRij> Legaat() {
  std::vector<TPaginaRij> r;
  namespace L = returndata::TLegaatRec;
  // Seven headings for columns 0 to 6 of the cells below. The empty fourth heading belongs to the
  // filler column, and leaving it out would shift the headings after it.
  KolomKoppen(r, "KgLegaat", "lbLegaat", {"Omschrijving (verplicht)", "Waarde", "Vrij j/n", "", "Bruto", "Vb", "X"});
  for (int k = 1; k <= 8; ++k) {
    // Cell positions count from 0 and table entries from 1, hence k - 1 for the row. All cells
    // pass the same grid id and are told apart by column and row.
    paginatabel::TGridCel oms = TekstCel(35, 0, k - 1);
    r.push_back(Grid("", "KgLegaat", oms, VEntry(566, 102, k, L::Omschrijving)));
    r.push_back(Grid("", "KgLegaat", Bedrag(1, k - 1), VEntry(566, 102, k, L::Waarde)));
    r.push_back(Grid("", "KgLegaat", LetterCel("JjNn", 2, k - 1), VEntry(566, 102, k, L::VrijVanRechten)));
    // Column 3 has no field in the legacy entry. It is read-only and bound to a constant space, so
    // that Bruto, Vb and X keep columns 4 to 6.
    r.push_back(Grid("", "KgLegaat", RoTekst(1, 3, k - 1), Constante(1)));
    r.push_back(Grid("", "KgLegaat", Bedrag(4, k - 1), VEntry(566, 102, k, L::Bruto)));
    r.push_back(Grid("", "KgLegaat", LetterCel("VvBb", 5, k - 1), VEntry(566, 102, k, L::VruchtgebruikOfBloot)));
    r.push_back(Grid("", "KgLegaat", LetterCel("Xx", 6, k - 1), VEntry(566, 102, k, L::Geweigerd)));
  }
  r.push_back(Label("lbGeweigerd", "X=Geweigerd ", loInfo));
  r.push_back(Label("lbAltK", "Alt+K = Vruchtgebruikberekening", loInfo));
  namespace I = returndata::TInbrengRec;
  for (int k = 1; k <= 6; ++k) {
    // The caption stands beside the first line only.
    r.push_back(Grid(k == 1 ? "In de nalatenschap in te brengen legaten  / schenkingen" : "", "KgInTeBrengen",
                     TekstCel(35, 0, k - 1), VEntry(2716, 55, k, I::Omschrijving))
                    .LabelId("lbInTeBrengen"));
    r.push_back(Grid("", "KgInTeBrengen", Bedrag(1, k - 1), VEntry(2716, 55, k, I::Waarde)));
  }
  // The same counter as ClResteertNaLegaten on the previous page; the two rows show one value
  // under different ids.
  r.push_back(CalcT("Restant nalatenschap na alle legaten", "clRestNaLegaten", Tl::Resteert));
  r.push_back(CalcV("Totale waarde legaten t.l.v. nalatenschap", "clTotLegaat", 4114));
  r.push_back(CalcV("Primair recht", "clPrimRecht", 4118));
  r.push_back(CalcT("", "ClTotPrimallen", Tl::PrimairRecht).Verborgen());
  return r;
}

}  // namespace

// The headings stand outside the unnamed namespace because the header declares them for use
// elsewhere too. Their order is the column order of the grid in Legaat2(): entry 0 heads column 0.
const std::vector<std::string>& LandgoedKoppen() {
  static const std::vector<std::string> koppen = {"Naam landgoed (zie bezit)", "Vrijgesteld", "Teller", "Noemer",
                                                  "Aandeel"};
  return koppen;
}

// Four headings for columns 0 to 3 of kgEenmaligeUitkeringLv; a new column means a heading here
// and a cell in Fictie1().
const std::vector<std::string>& UitkeringKoppen() {
  static const std::vector<std::string> koppen = {"Uitkeringsinstantie", "Polisnummer", "Uitkering", "Perc IB belast"};
  return koppen;
}

// Six headings for kgfictieBezit. Only "*V/E" heads a column that is filled in; the star points to
// the hint below that grid.
const std::vector<std::string>& FictieBezitKoppen() {
  static const std::vector<std::string> koppen = {"Omschrijving", "Restwaarde", "Vruchtgebruik",
                                                  "Fict.koopsom", "*V/E",       "Fictie"};
  return koppen;
}

const std::vector<std::string>& LeveringKoppen() {
  static const std::vector<std::string> koppen = {"Omschrijving vermogensdeel", "Waarde", "Koopsom"};
  return koppen;
}

// This grid uses the same entry layout as the deliveries; what is called "Vergoeding" here is the
// Koopsom field of that entry.
const std::vector<std::string>& OvernamebedingKoppen() {
  static const std::vector<std::string> koppen = {"Omschrijving vermogensdeel", "Waarde", "Vergoeding"};
  return koppen;
}

const std::vector<std::string>& EldersKoppen() {
  static const std::vector<std::string> koppen = {"Landcode", "Tax", "Teller", "Noemer", "Aftrek", "Omschrijving"};
  return koppen;
}

namespace {

// Joins the legacies charged to other acquirers with the estates grid. The first are six entries
// of 113 bytes from 1586; the second mixes data of the return with data of the acquirer.
std::vector<TPaginaRij> Legaat2() {
  std::vector<TPaginaRij> r;
  namespace LL = returndata::TLegaatLastRec;
  r.push_back(Kop("Legaten toegekend aan deze verkrijger ten laste van ander verkrijger(s)", "lbKopLegatenAnderen"));
  KolomKoppen(r, "KgLegatenAnderen", "lbLegatenAnderen", {"Omschrijving (verplicht)", "Waarde", "Nr verk*", "P **", "Naam verkrijger", "X"});
  for (int k = 1; k <= 6; ++k) {
    r.push_back(Grid("", "KgLegatenAnderen", TekstCel(35, 0, k - 1), VEntry(1586, 113, k, LL::Omschrijving)));
    r.push_back(Grid("", "KgLegatenAnderen", Bedrag(1, k - 1), VEntry(1586, 113, k, LL::Waarde)));
    // The other acquirer is referred to by number in a cell of width 3, and the P in the next
    // column tells whether the partner is meant. The name in column 4 is read-only.
    r.push_back(Grid("", "KgLegatenAnderen", Bedrag(2, k - 1, 3), VEntry(1586, 113, k, LL::NummerVerkrijger)));
    r.push_back(Grid("", "KgLegatenAnderen", LetterCel("Pp", 3, k - 1), VEntry(1586, 113, k, LL::Partner)));
    r.push_back(Grid("", "KgLegatenAnderen", RoTekst(30, 4, k - 1), VEntry(1586, 113, k, LL::NaamVerkrijger)));
    r.push_back(Grid("", "KgLegatenAnderen", LetterCel("Xx", 5, k - 1), VEntry(1586, 113, k, LL::Geweigerd)));
  }
  r.push_back(Label("lbNrVerkHint", "* Vul het nummer in van de andere verkrijger uit de lijst verkrijgers. ", loInfo));
  r.push_back(Label("lbPHint", "** Vul P in als het om de partner van die verkrijger gaat.", loInfo));
  r.push_back(Kop("Landgoederen onder NSW", "lbKopLandgoederen"));
  namespace LG = returndata::TLandgoedDeelRec;
  KolomKoppen(r, "KgVerkrijgerLandgoed", "lbLandgoed", LandgoedKoppen());
  // All 50 estates get a row, although seven are visible at a time. The acquirer's own parts take
  // 16 bytes each from 3266, so the last one ends before 3266 + 50 * 16 = 4066.
  for (int k = 1; k <= 50; ++k) {
    // Makes the field functions for the two columns that describe the estate itself. tekst chooses
    // how the offset is read: as a text of 79 characters or as an I32.
    auto onroerend = [k](std::size_t off, bool tekst) {
      // k is captured again by value, because onroerend and the loop variable are gone by the time
      // the field is read. A capture by reference would dangle.
      return TVeldFunctie([k, off, tekst](returndata::ReturnData& rd, const TKoppelContext&) {
        returndata::RecordView e = rd.OnroerendeZaakTabel.entry(k);
        return tekst ? wtAlg32::TVariabele::Veld(e, Str<79>{off}) : wtAlg32::TVariabele::Veld(e, I32{off});
      });
    };
    // The number of visible rows is set once per line, on the cell of column 0; the other cells of
    // the line do not repeat it.
    r.push_back(Grid("", "KgVerkrijgerLandgoed", RoTekst(35, 0, k - 1), onroerend(728, true))
                    .ZichtbareRijen(kLandgoedRijenZichtbaar));
    r.push_back(Grid("", "KgVerkrijgerLandgoed", RoBedrag(1, k - 1), onroerend(720, false)));
    // From here on the columns come from the acquirer's record. Only the shared k links them to
    // the estate in columns 0 and 1, so entry 4 here always belongs to real-estate entry 4.
    r.push_back(Grid("", "KgVerkrijgerLandgoed", Bedrag(2, k - 1, 5), VEntry(3266, 16, k, LG::Teller)));
    r.push_back(Grid("", "KgVerkrijgerLandgoed", Bedrag(3, k - 1, 5), VEntry(3266, 16, k, LG::Noemer)));
    r.push_back(Grid("", "KgVerkrijgerLandgoed", RoBedrag(4, k - 1), VEntry(3266, 16, k, LG::Aandeel)));
  }
  return r;
}

// Brings together three kinds of input: insurance payments, pensions and annuities, and a gift
// shortly before death. Each block has its grid first and its calculated results after it.
std::vector<TPaginaRij> Fictie1() {
  std::vector<TPaginaRij> r;
  namespace U = returndata::TVerzekeringRec;
  r.push_back(Kop("8ab Levens-/ongevallenverzekering in 1 keer uitbetaald (overledene=verzekeringnemer+verzekerde)",
                  "lbUitkeringen"));
  KolomKoppen(r, "kgEenmaligeUitkeringLv", "lbUitkeringenKol", UitkeringKoppen());
  // Five entries of 90 bytes from 4657, so the last one starts at 4657 + 4 * 90 = 5017.
  for (int k = 1; k <= 5; ++k) {
    r.push_back(Grid("", "kgEenmaligeUitkeringLv", TekstCel(35, 0, k - 1), VEntry(4657, 90, k, U::Instantie)));
    r.push_back(Grid("", "kgEenmaligeUitkeringLv", TekstCel(20, 1, k - 1), VEntry(4657, 90, k, U::Polisnummer)));
    r.push_back(Grid("", "kgEenmaligeUitkeringLv", Bedrag(2, k - 1), VEntry(4657, 90, k, U::Uitkering)));
    r.push_back(Grid("", "kgEenmaligeUitkeringLv", PercentageCel(8, 4, 3, k - 1), VEntry(4657, 90, k, U::PercentageIB)));
  }
  r.push_back(CalcV("", "ClLevensverz", 4348));
  namespace P = V::Pensioen;
  r.push_back(Kop("10 Pensioenen (P) en lijfrenten (L)", "lbPensioenen"));
  KolomKoppen(r, "kgPensioenBlok", "lbPensioenenKol",
              {"Polisnummer", "P/L", "Start op", "Eindigt op", "Bedrag/jr", "A/V*", "X", "J", "Kapitalisatie", "Instantie"});
  // Five entries of 337 bytes from 9748; the table ends at 9748 + 5 * 337 = 11433, just before the
  // total at 11437. Columns 0 to 9 match the ten headings above.
  for (int k = 1; k <= 5; ++k) {
    const int rij = k - 1;
    r.push_back(Grid("", "kgPensioenBlok", TekstCel(20, 0, rij), VEntry(9748, 337, k, P::Polisnummer)));
    r.push_back(Grid("", "kgPensioenBlok", LetterCel("PpLl", 1, rij), VEntry(9748, 337, k, P::Soort)));
    r.push_back(Grid("", "kgPensioenBlok", DatumCel(2, rij), VEntry(9748, 337, k, P::StartOp)));
    r.push_back(Grid("", "kgPensioenBlok", DatumCel(3, rij), VEntry(9748, 337, k, P::EindigtOp)));
    r.push_back(Grid("", "kgPensioenBlok", Bedrag(4, rij), VEntry(9748, 337, k, P::BedragPerJaar)));
    r.push_back(Grid("", "kgPensioenBlok", LetterCel("aAvV", 5, rij), VEntry(9748, 337, k, P::AOfV)));
    r.push_back(Grid("", "kgPensioenBlok", LetterCel("xX", 6, rij), VEntry(9748, 337, k, P::Geweigerd)));
    r.push_back(Grid("", "kgPensioenBlok", LetterCel("JjNn", 7, rij), VEntry(9748, 337, k, P::J)));
    // The one read-only column of this grid: the capitalised value is a result, while the cells
    // around it are its input.
    r.push_back(Grid("", "kgPensioenBlok", RoBedrag(8, rij), VEntry(9748, 337, k, P::Kapitalisatie)));
    r.push_back(Grid("", "kgPensioenBlok", TekstCel(15, 9, rij), VEntry(9748, 337, k, P::Instantie)));
  }
  r.push_back(CalcV("Totaal ", "clPensioenA70", 11437));
  r.push_back(CalcV("Factor bij leeftijd op datum overlijden =", "clFactorVrucht", 11493));
  r.push_back(CalcV("Latente belastingschuld ", "ClLatentiePensioen", 11561));
  r.push_back(CalcV("", "clPensioenWaarde", 11557));
  // A grid of one line with the date in column 0 and two amounts in columns 1 and 2. These are
  // plain fields of the acquirer record and no table entry, hence VVeld.
  r.push_back(Grid("8c Schenking binnen 180 dagen vóór overlijden ", "KgSchenking", DatumCel(0, 0), VVeld(V::SchenkingsDatum8c))
                  .LabelId("lbSchenking"));
  r.push_back(Grid("", "KgSchenking", Positief(8, 1, 0), VVeld(V::SchenkingBedrag8c)));
  r.push_back(Grid("", "KgSchenking", Positief(8, 2, 0), VVeld(V::Schenkbelasting8c)));
  r.push_back(CalcV("Fictie", "ClSchenkFictie", 5489));
  r.push_back(CalcV("Verrekenbare schenkbelasting", "ClVerrekenbaarSchenkingsbel", 5497));
  return r;
}

// The home and the other property given or sold earlier both draw on the return for what was
// transferred and on the acquirer record for this acquirer's part in it.
std::vector<TPaginaRij> Fictie2() {
  std::vector<TPaginaRij> r;
  // Three choices, with the letters of Tekens in the order of the captions: j, e, n. The & marks
  // the access key in the caption and is not part of the shown text.
  r.push_back(Radio("8d Verkrijging woning die eerder was gekocht/geschonken (zie ook Totalen/Ficties 1) ",
                    "ErgVoortzetWoning", {"&Ja", "&Eigendom", "&N.v.t."}, VVeld(Answer{5547}))
                  .Tekens("jen"));
  // There is one transferred home per return, so the function takes no entry number and ignores
  // the context. Each acquirer sees the same starting values.
  auto woning = [](std::size_t off) {
    return TVeldFunctie([off](returndata::ReturnData& rd, const TKoppelContext&) {
      return wtAlg32::TVariabele::Veld(rd.WoningOverdracht.view(), I32{off});
    });
  };
  r.push_back(Calc("In aanmerking te nemen waarde   ", "ClInAanmerkingWoning", valInt, 0, 11, woning(53))
                  .LabelId("lbInAanmerking"));
  r.push_back(Calc("", "ClInAanmerkingVol", valInt, 0, 11, woning(37)).Naast());
  r.push_back(Label("lbHalfMin", "/2    -/-").Naast());
  r.push_back(Grid("x 1/                  =", "KgDeelWoning", Bedrag(0, 0, 2), VVeld(I32{5573})).LabelId("lbDeelWoning"));
  r.push_back(CalcV("", "ClBlootEigendom", 5597).Naast());
  // KgkoopsomWOning is one line with two columns: the price in (0, 0) and the remission in (1, 0).
  // The first number is the column.
  r.push_back(Grid("Koopsom ", "KgkoopsomWOning", Bedrag(0, 0), VVeld(I32{5549})).LabelId("lbKoopsom"));
  r.push_back(Grid("-/- kwijtschelding", "KgkoopsomWOning", Bedrag(1, 0), VVeld(I32{5553})));
  r.push_back(CalcV("Fictieve rente", "ClFictieveRente", 5601));
  r.push_back(CalcV("  =", "ClVermindering", 5605).Naast());
  // Here the two cells share column 0 and differ in row, (0, 0) and (0, 1), so the grid stands
  // upright and each line has its own caption and label id.
  r.push_back(Grid("Betaalde schenkbelasting (schenkingsrecht)", "KgSchenkingsrecht", Bedrag(0, 0), VVeld(I32{5557}))
                  .LabelId("lbSchenkingsrecht"));
  r.push_back(Grid("Betaalde overdrachtsbelasting", "KgSchenkingsrecht", Bedrag(0, 1), VVeld(I32{5561}))
                  .LabelId("lbOverdrachtsbelasting"));
  r.push_back(CalcV("Fictie", "ClWOningFictie", 5621));
  // The only extended value on this page. It takes ten bytes from 5629, right up to the entries at
  // 5639, so reading it as a CalcV integer would give a wrong number.
  r.push_back(Calc("", "ClFictieveRentePeriode", valExt, 4, 11, VVeld(Ext80{5629})).Verborgen());
  namespace O = returndata::TVermogensOverdrachtRec;
  namespace FB = returndata::TOverdrachtDeelRec;
  r.push_back(Kop("8e Overig bezit dat eerder was gekocht/geschonken (zie ook Totalen/Ficties 2)", "lbFictieBezit"));
  KolomKoppen(r, "kgfictieBezit", "lbFictieBezitKol", FictieBezitKoppen());
  // Twelve lines that pair transfer k of the return with the acquirer's own 18-byte entry k from
  // 5639. Entry 12 starts at 5639 + 11 * 18 = 5837.
  for (int k = 1; k <= 12; ++k) {
    const int rij = k - 1;
    // The same construction as onroerend on the estates page, but on OverdrachtenMetVruchtgebruik:
    // a text of 79 characters or an I32 at the given offset.
    auto overdracht = [k](std::size_t off, bool tekst) {
      return TVeldFunctie([k, off, tekst](returndata::ReturnData& rd, const TKoppelContext&) {
        returndata::RecordView e = rd.OverdrachtenMetVruchtgebruik.entry(k);
        return tekst ? wtAlg32::TVariabele::Veld(e, Str<79>{off}) : wtAlg32::TVariabele::Veld(e, I32{off});
      });
    };
    r.push_back(Grid("", "kgfictieBezit", RoTekst(40, 0, rij), overdracht(0, true)));
    r.push_back(Grid("", "kgfictieBezit", RoBedrag(1, rij), overdracht(89, false)));
    // Columns 2 and 3 stand in the reverse order of their place in the entry: usufruct at 121
    // comes before the notional price at 117. The offsets follow the headings, not the record.
    r.push_back(Grid("", "kgfictieBezit", RoBedrag(2, rij), overdracht(121, false)));
    r.push_back(Grid("", "kgfictieBezit", RoBedrag(3, rij), overdracht(117, false)));
    // The choice V or E is made per acquirer, so it is kept in the acquirer's entry. It is the
    // only cell of the line that takes input.
    r.push_back(Grid("", "kgfictieBezit", LetterCel("VvEe", 4, rij), VEntry(5639, 18, k, FB::VruchtgebruikOfEigendom)));
    r.push_back(Grid("", "kgfictieBezit", RoBedrag(5, rij), VEntry(5639, 18, k, FB::Fictie)));
  }
  r.push_back(Label("lbVEHint", "* V=vruchtgebruik / E=eigendom", loInfo));
  namespace LV = returndata::TLeveringRec;
  r.push_back(Kop("8f Overeenkomst tot levering van zaken na het overlijden ", "lbLeveringen"));
  KolomKoppen(r, "KgLeveringen", "lbLeveringenKol", LeveringKoppen());
  // Two entries of 53 bytes, at 5908 and 5961, each with description, value and price.
  for (int k = 1; k <= 2; ++k) {
    r.push_back(Grid("", "KgLeveringen", TekstCel(40, 0, k - 1), VEntry(5908, 53, k, LV::Omschrijving)));
    r.push_back(Grid("", "KgLeveringen", Bedrag(1, k - 1), VEntry(5908, 53, k, LV::Waarde)));
    r.push_back(Grid("", "KgLeveringen", Bedrag(2, k - 1), VEntry(5908, 53, k, LV::Koopsom)));
  }
  r.push_back(CalcV("", "ClFictieLeveringen", 5529));
  return r;
}

// Collects the smaller fictions. Apart from the takeover clauses at the top, its rows are single
// fields of the acquirer record, even where several of them form one grid.
std::vector<TPaginaRij> Fictie3() {
  std::vector<TPaginaRij> r;
  namespace LV = returndata::TLeveringRec;
  r.push_back(Kop("8g Overnamebeding/verblijvingsbeding (excl ondernemingsvermogen)", "lbOvernamebeding"));
  KolomKoppen(r, "KgOvernamebeding", "lbOvernamebedingKol", OvernamebedingKoppen());
  // Uses the layout of the deliveries on the previous page, but a table of its own at 6173 and
  // 6226; the two grids do not share data.
  for (int k = 1; k <= 2; ++k) {
    r.push_back(Grid("", "KgOvernamebeding", TekstCel(40, 0, k - 1), VEntry(6173, 53, k, LV::Omschrijving)));
    r.push_back(Grid("", "KgOvernamebeding", Bedrag(1, k - 1), VEntry(6173, 53, k, LV::Waarde)));
    r.push_back(Grid("", "KgOvernamebeding", Bedrag(2, k - 1), VEntry(6173, 53, k, LV::Koopsom)));
  }
  r.push_back(CalcV("", "ClFictieOvernamebeding", 5533));
  r.push_back(CalcV("Overnamebeding/verblijvingsbeding (ondernemingsvermogen) zie volgende pagina (PgDn)",
                    "ClFictieOVernameOnd", 9658));
  r.push_back(Kop("8k Bovenmatige rente (art. 9)", "lbKopBovenRente"));
  r.push_back(Grid("Werkelijk betaalde rentepercentage ", "kgRentepercBovenRente", PercentageCel(8, 4),
                   VVeld(V::kgRentepercBovenRente)));
  r.push_back(Grid("Enkelvoudig (e) / Samengesteld (s) ", "kgEnkelSamenBovenRente", LetterCel("EeSs"),
                   VVeld(V::kgEnkelSamenBovenRente)));
  r.push_back(Radio("Variabele rente?", "ErgVariabelBovenRente", kNeeJa, VVeld(V::ErgVariabelBovenRente)).Tekens("nj"));
  r.push_back(Grid("Bedrag bovenmatige rente", "kgWaardeBovenRente", Positief(8), VVeld(V::kgWaardeBovenRente)));
  r.push_back(Kop("14 Bijzondere ficties ", "lbKopBijzFicties"));
  // One grid of two lines whose cells are bound to two unrelated fields. The row number says
  // nothing about where the value is stored.
  r.push_back(Grid("Fictie artikel 15 (renteloze/laagrenderende lening)", "KgBijzFicties", Bedrag(0, 0),
                   VVeld(V::KgBijzFicties1))
                  .LabelId("lbBijzFicties"));
  r.push_back(Grid("Fictie niet-nakoming rentebetalingseis schenking op papier", "KgBijzFicties", Bedrag(0, 1),
                   VVeld(V::SchenkingOpPapierF3))
                  .LabelId("lbBijzFicties2"));
  r.push_back(Kop("8i Waardestijging aandelen voor aandeelhouder/bloedverwant door vervallen pensioenuitkering  ",
                  "lbKopPensioenBv"));
  r.push_back(Grid("Naam pensioen-bv of nv ", "KgNaamPensioenBv", TekstCel(40), VVeld(V::PensioenBvNaam)));
  r.push_back(Grid("RSIN pensioen-bv of nv", "KgAandelenRSIN", TekstCel(9, 0), VVeld(V::PensioenBvRsin)));
  // A read-only mark of two characters beside the RSIN, in column 1 of the same grid.
  r.push_back(Grid("", "KgAandelenRSIN", RoTekst(2, 1), VVeld(V::RsinMerk)));
  r.push_back(Grid("Waarde aandelen na vrijval", "KgWaardeAandelen", Bedrag(0, 0), VVeld(V::KgWaardeAandelen1))
                  .LabelId("lbWaardeAandelen1"));
  r.push_back(Grid("Betaald door aandeelhouder ", "KgWaardeAandelen", Bedrag(0, 1), VVeld(V::KgWaardeAandelen2))
                  .LabelId("lbWaardeAandelen2"));
  r.push_back(Grid("Waardestijging door vrijval pensioenrechten ", "KgWaardeAandelen", Bedrag(0, 2),
                   VVeld(V::KgWaardeAandelen3))
                  .LabelId("lbWaardeAandelen3"));
  // Ja comes first here, so the letters are "jn". Putting kNeeJa in this row without also turning
  // the letters round would store the opposite answer.
  r.push_back(Radio("Berekening latentie IB over alleen waardestijging?", "ERgLatIBOver_WS", {"Ja", "Nee"},
                    VVeld(V::LatentieAlleenWaardestijging))
                  .Tekens("jn"));
  r.push_back(CalcV("Fictie", "Clfictieaandelen", 6438).LabelId("lbFictieAandelen"));
  r.push_back(Kop("9 Eerdere erfenis  (fideï-commis)", "lbKopEerder"));
  r.push_back(Grid("Verkregen via bezwaarde", "KgEerderErven", Bedrag(0, 0), VVeld(V::TweetrapsVerkrijging)).LabelId("lbEerder1"));
  r.push_back(Grid("Eerder verkregen van insteller", "KgEerderErven", Bedrag(0, 1), VVeld(V::TweetrapsTotaal)).LabelId("lbEerder2"));
  r.push_back(Grid("Verkrijgingscategorie (a...l)", "KGeerderTarief", LetterCel("AaBbCcDdEeFfGgHhIiJjKkLl"),
                   VVeld(V::CategorieEerder)));
  r.push_back(Label("lbEerderTariefHint", "a=ouder b..e=kind f=kleinkind l=anders (zie help) ", loInfo).Naast());
  r.push_back(CalcV("Tarief", "ClTariefEERder", 6554));
  r.push_back(Label("lbJaNeeHint", "Zie voor ja/nee vragen Totalen/Ficties ", loInfo));
  return r;
}

// Page 7: three grids of takeovers, entries van..tot.
void Overnames(std::vector<TPaginaRij>& r, const char* kop, const char* id, int van, int tot) {
  namespace OV = returndata::TOvernameRec;
  // The label ids are derived from the grid id: "KgOvernameOnderneming" gives
  // "lbKgOvernameOnderneming" for the heading and the same with "Kol" for the column captions. A
  // distinct id per call therefore keeps the labels distinct too.
  r.push_back(Kop(kop, std::string("lb") + id));
  KolomKoppen(r, id, std::string("lb") + id + "Kol", {"", "Totaal", "Tot.vergoed", "Overname", "Betaald", "Fictie"});
  for (int k = van; k <= tot; ++k) {
    const int rij = k - van;
    // k is at least 1 in the calls below, so OVeld takes the entry itself and never the current
    // holding or enterprise. Name and totals are read-only here.
    r.push_back(Grid("", id, RoTekst(30, 0, rij), OVeld(k, Str<40>{843})));
    r.push_back(Grid("", id, RoBedrag(1, rij), OVeld(k, I32{32})));
    r.push_back(Grid("", id, RoBedrag(2, rij), OVeld(k, I32{76})));
    // The acquirer's takeover entry has the same number as the business: for k = 21 it starts at
    // 8014 + 20 * 41 = 8834. Takeover price and payment are input, the fiction in column 5 is the
    // result.
    r.push_back(Grid("", id, Bedrag(3, rij), VEntry(8014, 41, k, OV::Overname)));
    r.push_back(Grid("", id, Bedrag(4, rij), VEntry(8014, 41, k, OV::Betaald)));
    r.push_back(Grid("", id, RoBedrag(5, rij), VEntry(8014, 41, k, OV::Fictie)));
  }
}

// The ranges divide one numbering over three grids: 1 to 5 holdings with the scheme, 6 to 10
// enterprises, 21 to 30 holdings without it. A changed range must not overlap another, or one
// entry would appear in two grids.
std::vector<TPaginaRij> Fictie4() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("8i Overname/verblijvingsbeding ondernemingsvermogen  (verwanten)", "lbKopOvernames"));
  Overnames(r, "Aandelen AB zonder BOR", "KgOvernameABzonder", 21, 30);
  Overnames(r, "Aandelen AB met BOR", "KgOvernameABMetBor", 1, 5);
  Overnames(r, "Onderneming", "KgOvernameOnderneming", 6, 10);
  return r;
}

// Pages 8 and 9 (k = 0: the current holding, -1: the current enterprise).
std::vector<TPaginaRij> Bor(bool ab) {
  namespace B = returndata::TBedrijfsopvolgingRec;
  // No fixed number but a code that OVeld and BorVeld resolve on each read. This lets one page
  // serve all holdings, or all enterprises, one at a time.
  const int k = ab ? 0 : -1;
  // Both pages belong to the same dialog; the suffix keeps their label ids apart, as in
  // "lbKopBorAB" and "lbKopBorOnd".
  const std::string s = ab ? "AB" : "Ond";
  std::vector<TPaginaRij> r;
  r.push_back(Kop(ab ? "Bedrijfsopvolgingsregeling (BOR) Aanmerkelijk belang"
                     : "Bedrijfsopvolgingsregeling  (BOR) ondernemingsvermogen",
                  "lbKopBor" + s));
  r.push_back(Label("lbVulInBijVerkrijger" + s, "Vul in bij verkrijger (F4)", loAttentie));
  r.push_back(Knop(ab ? "bVorigeAB" : "bVorigeOnd", ab ? "Vorige AB" : "Vorige onderneming"));
  r.push_back(Knop(ab ? "bVolgendeAB" : "bVolgendeOnd", ab ? "Volgende AB" : "Volgende onderneming").Naast());
  r.push_back(Label("lbNummer" + s, "").Naast());
  // An acquirer's first value is its share at +312; its first row ends empty.
  const TVeldFunctie nul = Constante(0);
  // nul is a local passed by address, so it is valid only while this call runs. The helper has to
  // take a copy of the function for its row and may not keep the pointer.
  verkrijgers::VoegBorWaardenToe(r, ab, 312, &nul, [k](auto veld) { return OVeld(k, veld); });
  // The lambdas take auto because the helper passes fields of different types. They capture k by
  // value, so the functions they return keep working after Bor() has ended.
  verkrijgers::VoegBorVerkrijgingToe(r, ab, "Deze verkrijger", [k](auto veld) { return BorVeld(k, veld); });
  // Gets both sources: the first lambda reaches the business itself, the second this acquirer's
  // succession entry for that business. Swapping them would still compile but read other records.
  verkrijgers::VoegBorKeuzesToe(
      r, ab, [k](auto veld) { return OVeld(k, veld); }, [k](auto veld) { return BorVeld(k, veld); });
  if (ab) {
    // Only for holdings, so 0 is passed directly in place of k. The value is at offset 28 of the
    // takeover entry, outside the columns shown on the takeover page.
    r.push_back(Grid("Doorgeschoven verkrijgingsprijs (alleen papier)", "KgDOorgeschovenVerkrijgingsprijs", Bedrag(),
                     OvernameVeld(0, 28)));
    // Here the helper passes the entry number e itself, so nothing is captured. The rule for 0 and
    // negative numbers still applies inside OVeld and BorVeld.
    verkrijgers::VoegApvToe(
        r, [](int e, auto veld) { return OVeld(e, veld); }, [](int e, auto veld) { return BorVeld(e, veld); });
    r.push_back(Label("lbBorHint1", "Lees de help i.v.m. voorwaarden (F1) ", loInfo));
    r.push_back(Label("lbBorHint3",
                      "Bij Aandelen staat het vermogen, exclusief belegd vermogen.  Dit onderdeel is voor "
                      "Aanmerkelijk belang mét BOR.",
                      loInfo));
    r.push_back(Label("lbBorHint4",
                      "Dat betekent dat voldaan moet zijn aan de voorwaarden zoals de bezitseis en de voortzeteis.",
                      loInfo));
  } else {
    r.push_back(Label("lbBorHint2", "Het ondernemingsvermogen is exclusief belegd vermogen. ", loInfo));
    r.push_back(Label("lbBorHint5",
                      "Bij claimen van BOR gaan we ervan uit dat aan de eisen is voldaan (zoals de bezitsvereiste). ",
                      loInfo));
  }
  return r;
}

// Covers tax paid abroad, transfer tax to be set off and deferred payment on the home. The last
// two parts compute their offsets in the loops instead of using named fields.
std::vector<TPaginaRij> Tax() {
  std::vector<TPaginaRij> r;
  namespace E = returndata::TEldersRec;
  r.push_back(Label("lbVulInBijVerkrijgerTax", "Vul in bij verkrijger (F4)", loAttentie));
  r.push_back(Kop("13b Elders belast", "lbElders"));
  KolomKoppen(r, "kgElders", "lbEldersKol", EldersKoppen());
  // Five entries of 61 bytes from 4352. They end exactly where the insurance entries of Fictie1()
  // begin, 4352 + 5 * 61 = 4657, so a sixth line would read and write those.
  for (int k = 1; k <= 5; ++k) {
    const int rij = k - 1;
    r.push_back(Grid("", "kgElders", TekstCel(3, 0, rij), VEntry(4352, 61, k, E::Landcode)));
    r.push_back(Grid("", "kgElders", Bedrag(1, rij), VEntry(4352, 61, k, E::Tax)));
    r.push_back(Grid("", "kgElders", Bedrag(2, rij), VEntry(4352, 61, k, E::Teller)));
    r.push_back(Grid("", "kgElders", Bedrag(3, rij), VEntry(4352, 61, k, E::Noemer)));
    r.push_back(Grid("", "kgElders", RoBedrag(4, rij), VEntry(4352, 61, k, E::Aftrek)));
    r.push_back(Grid("", "kgElders", TekstCel(30, 5, rij), VEntry(4352, 61, k, E::Omschrijving)));
  }
  r.push_back(CalcV("", "ClEldersTax", 4238));
  r.push_back(CalcV("", "ClEldersAftrek", 4234).Naast());
  r.push_back(Kop("13a Over ficties te verrekenen overdrachtsbelasting ", "lbOverdrachtsTax"));
  KolomKoppen(r, "KGOverdrachtsTax", "lbOverdrachtsTaxKol", {"Omschrijving fictie", "Belasting", "Vanaf", "Rente"});
  for (int k = 0; k < 3; ++k) {
    const std::size_t t = static_cast<std::size_t>(k);
    r.push_back(Grid("", "KGOverdrachtsTax", TekstCel(70, 0, k), VVeld(Str<70>{11870 + 71 * t})));
    r.push_back(Grid("", "KGOverdrachtsTax", Bedrag(1, k), VVeld(I32{11505 + 4 * t})));
    // The date is kept in a text field as wide as the description, with the same step of 71 bytes;
    // this run starts at 12083, where the three descriptions end.
    r.push_back(Grid("", "KGOverdrachtsTax", DatumCel(2, k), VVeld(Str<70>{12083 + 71 * t})));
    r.push_back(Grid("", "KGOverdrachtsTax", RoBedrag(3, k), VVeld(I32{11517 + 4 * t})));
  }
  r.push_back(Radio("3d Uitstel betaling bij verkrijging (blote eigendom van) eigen woning ", "ErgClaimtCA", kNeeJa,
                    VVeld(V::UitstelBetaling))
                  .Tekens("nj"));
  // The caption order fixes the storage place: caption k belongs to the I32 at 13152 + 4 * k, so
  // "Eigen middelen" is at 13164. Reordering the captions would attach them to other amounts.
  const char* uitstel[] = {"Waarde verkregen (blote eigendom) woning", "Rest verkrijging (excl.ondern.vermogen)",
                           "Ondernemingsvermogen ", "Eigen middelen van de verkrijger"};
  // The bound is written out and has to equal the number of captions; a higher one would read past
  // the array. The index also gives each caption its own label id, "lbUitstel0" to "lbUitstel3".
  for (int k = 0; k < 4; ++k)
    r.push_back(Grid(uitstel[k], "KgUitstelWoning", Bedrag(0, k), VVeld(I32{13152 + 4 * static_cast<std::size_t>(k)}))
                    .LabelId("lbUitstel" + std::to_string(k)));
  const char* recht[] = {"Belasting (zonder ondern.vermogen) ", "Belasting na vermindering met waarde woning",
                         "Belasting over woning ", "Verschil met rest verkrijging (voor cons.aanslag) ",
                         "Na aftrek eigen middelen, uitstel van betaling van"};
  // Five results from 13176 to 13192, read-only and bound in the same way as the four inputs
  // above.
  for (int k = 0; k < 5; ++k)
    r.push_back(Grid(recht[k], "KgRechtWoning", RoBedrag(0, k), VVeld(I32{13176 + 4 * static_cast<std::size_t>(k)}))
                    .LabelId("lbRecht" + std::to_string(k)));
  r.push_back(Label("lbTaxHint1",
                    "M.b.t. ficties art 8, 11 en 13 2e lid (zie F1-help). Deze bedragen worden niet gevraagd in de "
                    "aangifte.  ",
                    loInfo));
  r.push_back(Label("lbTaxHint2",
                    "(Overdr.bel. bij art. 10 vanaf 2021 wel verzendbaar). N.B. Maximeer zelf de te verrekenen "
                    "belasting (incl. rente).",
                    loInfo));
  r.push_back(Label("lbTaxHint3", "Alleen landcode en tax (in buitenland geheven belasting) in verzending en op biljet. ",
                    loInfo));
  return r;
}

}  // namespace

// The position here plus one is the page number: Verkrijging() is page 1, Bor(true) page 8 and
// Tax() page 10. TabTeksten() relies on that order, since nothing else links a tab to its page.
std::vector<TPaginaDef> VerdereDialoogPaginas() {
  std::vector<TPaginaDef> p;
  p.push_back({"Verkrijger 2/7", Verkrijging()});
  p.push_back({"VerkrijgerL", Legaat()});
  p.push_back({"Legaat 2", Legaat2()});
  p.push_back({"Verkrijger 3/7", Fictie1()});
  p.push_back({"Verkrijger 4/7", Fictie2()});
  p.push_back({"Verkrijger 5/7", Fictie3()});
  p.push_back({"VerkrijgerVoort", Fictie4()});
  p.push_back({"Verkrijger 6/7", Bor(true)});
  p.push_back({"Bor2", Bor(false)});
  p.push_back({"Verkrijger 7/7", Tax()});
  return p;
}

}  // namespace verkrijgers
