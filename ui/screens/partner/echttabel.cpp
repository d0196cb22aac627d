// The partner dialog's pages 0..9.
#include "ui/screens/partner/echttabel.h"

#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/verkrijgers/borkeuzes.h"
#include "ui/screens/verkrijgers/verkrijgerconstanten.h"
#include "ui/screens/verkrijgers/verkrijgertabel.h"

namespace partner {

using namespace paginatabel;
using returndata::Answer;
using returndata::Ext80;
using returndata::I32;
// Used with a bare offset for fields that are not named here: Str<79>{728} is a text field at
// offset 728 of its entry, just as I32{720} is a number at 720.
template <std::size_t N>
using Str = returndata::ShortStr<N>;

namespace {

// Button order matters: the radio rows that use this list pass the characters "nj", n for the
// first button and j for the second. Swapping the words alone would reverse the stored answers.
const std::vector<std::string> kNeeJa = {"Nee", "Ja"};

// Counter, amount, text and choice entries by the number the return's
// documentation gives them (counter and amount entry n is element [n-1]).
TVeldFunctie Teller(int n) { return TellerVeld(returndata::TellerIndex{n - 1}); }
// BedragN(6) reads index 5. Code that takes an index directly uses the lower number: the age that
// the page rules read at index 111 is entry 112 in the numbering used here.
TVeldFunctie BedragN(int n) { return BedragVeld(returndata::BedragIndex{n - 1}); }
TVeldFunctie TekstN(int n) { return TekstVeld(returndata::TekstNr{n}); }
// Choice and text numbers pass unshifted: KeuzeN(40) is choice number 40. Adding the minus one of
// the counters here would bind the neighbouring choice.
TVeldFunctie KeuzeN(int n) { return KeuzeVeld(returndata::KeuzeNr{n}); }

// Entry k (from 1) of one of the return's partner blocks.
using TBlokEntry = returndata::RecordView (*)(returndata::ReturnData&, int);
// Builds the function that finds a field when a row is bound. The block accessor, the entry number
// and the field are captured by value, but the entry itself is looked up in the return passed at
// the call, so the tables can be made without a return at hand.
template <class F>
TVeldFunctie BVeld(TBlokEntry blok, int k, F veld) {
  return [=](returndata::ReturnData& rd, const TKoppelContext&) { return wtAlg32::TVariabele::Veld(blok(rd, k), veld); };
}
// These accessors share the signature of TBlokEntry, which lets one BVeld serve the different
// blocks. Entries 1 to 8 of this block are the free lines of the legacy page; 9 and 10 belong to
// the two optimisation commands.
returndata::RecordView Legaten(returndata::ReturnData& rd, int k) { return rd.LegatenPartner.entry(k); }
returndata::RecordView Inbreng(returndata::ReturnData& rd, int k) { return rd.InTeBrengenLangstlevende.entry(k); }
returndata::RecordView LegatenAnderen(returndata::ReturnData& rd, int k) {
  return rd.LegatenAnderenLangstlevende.entry(k);
}
returndata::RecordView Landgoederen(returndata::ReturnData& rd, int k) { return rd.LandgoederenLangstlevende.entry(k); }
returndata::RecordView Verzekeringen(returndata::ReturnData& rd, int k) { return rd.VerzekeringenLangstlevende.entry(k); }
returndata::RecordView FictieBezit(returndata::ReturnData& rd, int k) { return rd.FictieBezitLangstlevende.entry(k); }
// A single record instead of a block of entries, so the number is ignored. It is there to fit
// TBlokEntry, and the rows pass 0.
returndata::RecordView Woning(returndata::ReturnData& rd, int) { return rd.WoningLangstlevende.view(); }
returndata::RecordView WoningOverdracht(returndata::ReturnData& rd, int) { return rd.WoningOverdracht.view(); }
returndata::RecordView Leveringen(returndata::ReturnData& rd, int k) { return rd.LeveringenLangstlevende.entry(k); }
returndata::RecordView Bedingen(returndata::ReturnData& rd, int k) { return rd.OvernamebedingenLangstlevende.entry(k); }
returndata::RecordView Pensioenen(returndata::ReturnData& rd, int k) { return rd.PensioenenLangstlevende.entry(k); }
returndata::RecordView Elders(returndata::ReturnData& rd, int k) { return rd.EldersLangstlevende.entry(k); }
returndata::RecordView Onroerend(returndata::ReturnData& rd, int k) { return rd.OnroerendeZaakTabel.entry(k); }
returndata::RecordView Overdrachten(returndata::ReturnData& rd, int k) { return rd.OverdrachtenMetVruchtgebruik.entry(k); }

// k < 1 picks the current holding (0) or enterprise (-1).
int Onderneming(const returndata::ReturnData& rd, int k) {
  // Examples: 0 gives the current holding's number, -1 the current enterprise's, and 21 stays 21.
  // The values 0 and -1 are thus not entries themselves and must pass through here before an entry
  // is fetched.
  return k == 0 ? rd.HuidigABNummer : (k < 0 ? rd.HuidigOndernemingNummer : k);
}
template <class F>
TVeldFunctie OVeld(int k, F veld) {
  // The number is resolved inside the function, not when the table is built. The same control
  // therefore shows another business once the current number has changed and the field is bound
  // again.
  return [=](returndata::ReturnData& rd, const TKoppelContext&) {
    return wtAlg32::TVariabele::Veld(rd.OndernemingTabel.entry(Onderneming(rd, k)), veld);
  };
}
// The partner's business succession data for the same entry number that OVeld uses, so a row of
// one business can combine fields from both blocks.
template <class F>
TVeldFunctie BorVeld(int k, F veld) {
  return [=](returndata::ReturnData& rd, const TKoppelContext&) {
    return wtAlg32::TVariabele::Veld(rd.OndernemingsvermogenLangstlevende.entry(Onderneming(rd, k)), veld);
  };
}
// The partner's takeover data, again under the business table's entry number. The takeover grids
// pass entry numbers from 1 up, the succession pages 0 or -1.
template <class F>
TVeldFunctie OvernameVeld(int k, F veld) {
  return [=](returndata::ReturnData& rd, const TKoppelContext&) {
    return wtAlg32::TVariabele::Veld(rd.OvernamesLangstlevende.entry(Onderneming(rd, k)), veld);
  };
}

using verkrijgers::Bedrag;
using verkrijgers::Positief;
using verkrijgers::RoBedrag;
using verkrijgers::RoTekst;
// A calculated whole number from the counters, by entry number: CalcT with 119 shows index 118.
TPaginaRij CalcT(const char* label, const char* id, int n) { return Calc(label, id, valInt, 0, 11, Teller(n)); }

// Page 0. The ids and label ids are also the names by which EchtVerkrijgingRegels and
// PaginaGebouwd find the controls, so a renamed row has to be renamed there as well.
std::vector<TPaginaRij> Verkrijging() {
  namespace P = returndata::TPersoonRec;
  namespace A = returndata::TAdresRec;
  // The partner is entry 2 of both the persons and the addresses. CopyPersonalia writes to this
  // same address entry, and the age and BSN rules read this same person.
  constexpr int kPartner = 2;
  std::vector<TPaginaRij> r;
  r.push_back(Grid("Voorletters, tussenv en achternaam", "kgVoorlettersEcht", TekstCel(10), PersoonVeld(kPartner, P::Voorletters)));
  r.push_back(Grid("", "kgTussenvEcht", TekstCel(10), PersoonVeld(kPartner, P::Tussenvoegsel)).Naast());
  r.push_back(Grid("", "kgAchternaamEcht", TekstCel(40), PersoonVeld(kPartner, P::Achternaam)).Naast());
  r.push_back(Grid("Straat, huisnummer en toevoeging", "kgStraatEcht", TekstCel(24), AdresVeld(kPartner, A::Straat)));
  r.push_back(Grid("", "kgHuisnrEcht", TekstCel(5), AdresVeld(kPartner, A::Huisnummer)).Naast());
  r.push_back(Grid("", "kgHuisnrToevEcht", TekstCel(4), AdresVeld(kPartner, A::Toevoeging)).Naast());
  r.push_back(Grid("Post-/zipcode, woonplaats en land", "kgPostcodeEcht", TekstCel(9), AdresVeld(kPartner, A::Postcode)));
  r.push_back(Grid("", "kgWoonplaatsEcht", TekstCel(24), AdresVeld(kPartner, A::Woonplaats)).Naast());
  r.push_back(Grid("", "kgLandcodeEcht", TekstCel(3), AdresVeld(kPartner, A::Landcode)).Naast());
  r.push_back(Knop("CopyPersonalia", "Kopieer adres overledene"));
  r.push_back(Grid("Geboortedatum", "kgGebDatEcht", DatumCel(), PersoonVeld(kPartner, P::Geboortedatum)));
  // Made empty: the age rule fills it on a refresh, for example "(67 jr.)", and blanks it when the
  // birth date is missing.
  r.push_back(Label("lbLeeftijd", "").Naast());
  r.push_back(Grid("BSN", "kgSofiEcht", TekstCel(9), PersoonVeld(kPartner, P::BSN)));
  // The rules show this mark while BSNOk rejects the number and hide it otherwise.
  r.push_back(Label("lbFoutBSN", "Foutief BSN", loAlarm).Naast());
  // The characters follow the buttons, Man with m and Vrouw with v, although the caption names
  // them the other way round.
  r.push_back(Radio("Geslacht (v/m)", "ErgGeslachtPartner", {"Man", "Vrouw"}, KeuzeN(10)).Tekens("mv"));
  r.push_back(Radio("Overslaan bij verzending? ", "ErgOverslaanVerzending", kNeeJa, KeuzeN(56)).Tekens("nj"));
  r.push_back(Label("lbOverslaanHint", "Ja = voor deze verkrijger (nu) geen aangifte doen.", loInfo));
  r.push_back(Grid("Toelichting (niet in verzending)", "kgErfenisTekst", TekstCel(35), TekstN(77)));
  // The label id replaces the default caption name because the rules rewrite this caption:
  // "Erfdeel partner" normally, "Deel volle eigendom" for settlement "2".
  r.push_back(Grid("Erfdeel partner", "kgBreukTeller", Positief(4), Teller(117)).LabelId("lbErfdeel"));
  r.push_back(Grid("/", "kgBreukDeel", Positief(5), Teller(118)).Naast().LabelId("lbBreukStreep"));
  r.push_back(CalcT("Totaal", "clRekenWaarde", 119).Naast());
  // Counter 83 also stands at the foot of the legacy page as clRestNaLegaten, so both places show
  // the same remainder.
  r.push_back(CalcT("", "ClResteertNaLegaten", 83).Naast());
  r.push_back(CalcT("Legaten ten laste van nalatenschap e.d. (PgDn)", "ClTotLegatenNalatenschap", 136));
  r.push_back(CalcT("Legaten ten laste van anderen (2x PgDn)", "ClLegaatVanAnderen", 137));
  r.push_back(CalcT("Legaten van langstlevende aan anderen                                          Af:",
                    "ClLegaatNaarAnderen", 142));
  // The label id is what PaginaGebouwd searches for to turn this caption into a link to page 3.
  r.push_back(CalcT("Ficties   (3x PgDn) ", "clFicties", 135).LabelId("lblFicties"));
  r.push_back(CalcT("Latentie (zie BOR)                                                                                  Af: ",
                    "clLatenties", 145));
  // The panel of the parental estate division (or the legal division).
  r.push_back(Kop("", "lbPanelKop"));
  r.push_back(CalcT("Waarde van vordering", "clWaardeVordering", 125));
  r.push_back(CalcT("Factor UBSW op overlijdensdatum", "clFactorUitvBesl", 126));
  // The control's own id begins with lbl, so its caption gets a double prefix in the rules. The
  // percent sign is a separate label and is listed there under its own name.
  r.push_back(Calc("Samengestelde rente-percentage", "lblSamengestRent", valExt, 2, 5, BedragN(6)));
  r.push_back(Label("lbSamengestProcent", "%").Naast());
  r.push_back(Calc("Geen fictief vruchtgebruik bij enkelvoudig", "lblVermijd", valExt, 2, 5, BedragN(8)));
  r.push_back(Label("lbVermijdProcent", "%").Naast());
  // This row and the next two form one line: the opening bracket and the number, then "jaren)",
  // then the warning about a provisional life table. That warning stays empty and hidden unless
  // the rules find the table provisional and the panel is shown.
  r.push_back(Calc("(over", "clOverlevingsJaren_Ext", valExt, 3, 9, BedragN(101)).LabelId("lbOverJaren"));
  r.push_back(Label("lbJaren", "jaren)").Naast());
  r.push_back(Label("lbVoorlopigeTabel", "", loAlarm).Naast());
  // Here Ja comes first, so the characters are "jn" and kNeeJa cannot be used.
  r.push_back(Radio("Negatief vruchtgebruik toestaan?", "ergVruchtgebruikNegatief", {"Ja", "Nee"}, KeuzeN(38)).Tekens("jn"));
  // Shown for settlement "1" or the legal division, under the same condition as the panel, but
  // switched by its own rule.
  r.push_back(CalcT("Fictief vruchtgebruik", "clWaardeVruchtGebrOBV", 127));
  // The usufruct computation (settlement "2").
  r.push_back(CalcT("Vruchtgebruik over (rest=)                               -/-", "clBelastMetVrucht", 124));
  // Shows counter 126, the same value as clFactorUitvBesl in the panel. The two rows need separate
  // ids because the rules switch them by different conditions.
  r.push_back(Calc("Factor = ", "clFactorWrdByVrg", valInt, 0, 11, Teller(126)).Naast());
  r.push_back(CalcT("", "clWaardeVruchtGebrVrg", 128).Naast());
  r.push_back(Grid("", "KgCorrVruchtgebruik", Bedrag(), Teller(158)).Naast());
  // The correction (settlements "3" and "5").
  r.push_back(Grid("Vruchtgebruik (zie F1-help)", "kgCorrTekst", TekstCel(30), TekstN(90)).Lengte(25));
  r.push_back(Grid("+/-", "kgCorrBedrag", Bedrag(), Teller(214)).Naast());
  // The number of children with its word and remainder is shown for settlements "1" and "2" and
  // under the legal division. Counter 93 returns on the legacy page as ClAantalKinderen.
  r.push_back(CalcT("Voor", "clAantalkindLP", 93));
  r.push_back(Label("lbKinderen", "kinderen").Naast());
  r.push_back(CalcT("", "clRestVoorKinderen", 149).Naast());
  r.push_back(CalcT("Waarde verkrijging", "clSaldoVerkrijging", 151));
  r.push_back(CalcT("", "ClWaardeVruchtVerzend", 130).Verborgen());
  return r;
}

// Page 1. The ten legacy entries are spread over three grids: entries 1 to 8 in KgLegaat, 9 in
// KgAfVulLegaat and 10 in KgVruchtOptimum.
std::vector<TPaginaRij> Legaat() {
  namespace L = returndata::TLegaatRec;
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Legaten testamentair toegekend aan langstlevende echtgenoot/geregistreerde partner ten laste van "
                  "nalatenschap",
                  "lbKopLegaat"));
  KolomKoppen(r, "KgLegaat", "lbLegaat", {"Omschrijving (verplicht)", "Waarde", "Vrij j/n", "", "Bruto", "Vb", "X"});
  for (int k = 1; k <= 8; ++k) {
    // Entries count from 1 and grid rows from 0, so entry 8 lands in row 7. The other grid loops
    // keep the same shift.
    const int rij = k - 1;
    r.push_back(Grid("", "KgLegaat", TekstCel(35, 0, rij), BVeld(Legaten, k, L::Omschrijving)));
    r.push_back(Grid("", "KgLegaat", Bedrag(1, rij), BVeld(Legaten, k, L::Waarde)));
    // Letter cells list both cases of the permitted letters, so j and J are equally good input.
    r.push_back(Grid("", "KgLegaat", LetterCel("JjNn", 2, rij), BVeld(Legaten, k, L::VrijVanRechten)));
    // Column 3 has no field in the legacy record. It is bound to a fixed one-space value,
    // read-only, so that the amounts and letters after it keep their column numbers under the
    // headings.
    r.push_back(Grid("", "KgLegaat", RoTekst(1, 3, rij), [](returndata::ReturnData&, const TKoppelContext&) {
                  return wtAlg32::TVariabele::Van(verkrijgers::EenSpatie());
                }));
    r.push_back(Grid("", "KgLegaat", Bedrag(4, rij), BVeld(Legaten, k, L::Bruto)));
    r.push_back(Grid("", "KgLegaat", LetterCel("VvBb", 5, rij), BVeld(Legaten, k, L::VruchtgebruikOfBloot)));
    r.push_back(Grid("", "KgLegaat", LetterCel("Xx", 6, rij), BVeld(Legaten, k, L::Geweigerd)));
  }
  // Lines 9 and 10 take the whole description: the commands book texts of
  // up to 38 characters there.
  r.push_back(Radio("Bereken afvullegaat op", "ergAfvullegaatOptimalisatie_tv", {"tarief   ", "vrijstelling", "niet"},
                    KeuzeN(40))
                  .Tekens("tvn"));
  r.push_back(Knop("ebCalcAfvullegaat", "Bereken afvullegaat op").Naast());
  // Entry 9 sits in row 0 of a grid of its own. Optimaliseer compares the whole block before and
  // after, so a change made to this line by a command marks the return as changed.
  r.push_back(Grid("", "KgAfVulLegaat", TekstCel(40, 0, 0), BVeld(Legaten, 9, L::Omschrijving)).LabelId("lbAfVulLegaat"));
  r.push_back(Grid("", "KgAfVulLegaat", Bedrag(1, 0), BVeld(Legaten, 9, L::Waarde)));
  // This choice goes with the button beside it. EchtLegaatRegels sets the state of both by one
  // condition, settlement "2" or "3", and the click tests that condition again.
  r.push_back(Radio("", "ergVruchtgebruikOptimalisatie_tv", {"zichzelf", "kinderen", "beiden"}, KeuzeN(8))
                  .Tekens("zkb"));
  r.push_back(Knop("ebBetaaltVruchtgebruik", "Betaalt belasting van").Naast());
  r.push_back(Grid("", "KgVruchtOptimum", TekstCel(40, 0, 0), BVeld(Legaten, 10, L::Omschrijving)).LabelId("lbVruchtOptimum"));
  r.push_back(Grid("", "KgVruchtOptimum", Bedrag(1, 0), BVeld(Legaten, 10, L::Waarde)));
  namespace I = returndata::TInbrengRec;
  for (int k = 1; k <= 5; ++k) {
    // The caption stands beside the first line only.
    r.push_back(Grid(k == 1 ? "In nalatenschap in te brengen " : "", "KgInTeBrengen", TekstCel(35, 0, k - 1),
                     BVeld(Inbreng, k, I::Omschrijving))
                    .LabelId("lbInTeBrengen"));
    r.push_back(Grid("", "KgInTeBrengen", Bedrag(1, k - 1), BVeld(Inbreng, k, I::Waarde)));
  }
  // The answer is kept in text entry 7, unlike the other questions on this page, which use choice
  // entries.
  r.push_back(Radio("Kosten begrafenis t.l.v. langstlevende", "ErgKostenTLVLangstlevende", kNeeJa, TekstN(7)).Tekens("nj"));
  r.push_back(CalcT("", "ClKostenCrematieLL", 18).Naast());
  r.push_back(CalcT("Totale waarde legaten t.l.v. nalatenschap", "clTotLegaat", 223));
  r.push_back(CalcT("Primair recht", "clPrimRecht", 116));
  r.push_back(CalcT("Onbenutte vrijstelling", "ClOnbenutteVrijstelling", 146));
  r.push_back(CalcT("Totale belasting", "clBelasting1", 183));
  r.push_back(CalcT("Aantal kinderen (bij personalia) ", "ClAantalKinderen", 93));
  r.push_back(CalcT("Restant nalatenschap na alle legaten", "clRestNaLegaten", 83));
  r.push_back(Label("lbAltK", "Alt+K = Vruchtgebruikberekening", loInfo));
  return r;
}

// Page 2 holds two independent grids: six legacies charged to other acquirers, and the partner's
// shares in the estates.
std::vector<TPaginaRij> Legaat2() {
  namespace LL = returndata::TLegaatLastRec;
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Legaten toegekend aan langstlevende ten laste van andere verkrijger(s)", "lbKopLegatenAnderen"));
  KolomKoppen(r, "KgLegatenEchtAnderen", "lbLegatenAnderen",
              {"Omschrijving (verplicht)", "Waarde", "Nr verk*", "P **", "Naam verkrijger", "X"});
  for (int k = 1; k <= 6; ++k) {
    const int rij = k - 1;
    r.push_back(Grid("", "KgLegatenEchtAnderen", TekstCel(35, 0, rij), BVeld(LegatenAnderen, k, LL::Omschrijving)));
    r.push_back(Grid("", "KgLegatenEchtAnderen", Bedrag(1, rij), BVeld(LegatenAnderen, k, LL::Waarde)));
    // The number of the other acquirer is typed here. The name in column 4 is a read-only field of
    // the same entry.
    r.push_back(Grid("", "KgLegatenEchtAnderen", Bedrag(2, rij, 3), BVeld(LegatenAnderen, k, LL::NummerVerkrijger)));
    r.push_back(Grid("", "KgLegatenEchtAnderen", LetterCel("Pp", 3, rij), BVeld(LegatenAnderen, k, LL::Partner)));
    r.push_back(Grid("", "KgLegatenEchtAnderen", RoTekst(30, 4, rij), BVeld(LegatenAnderen, k, LL::NaamVerkrijger)));
    r.push_back(Grid("", "KgLegatenEchtAnderen", LetterCel("Xx", 5, rij), BVeld(LegatenAnderen, k, LL::Geweigerd)));
  }
  r.push_back(Label("lbNrVerkHint", "* Vul het nummer in van de andere verkrijger uit de lijst verkrijgers. ", loInfo));
  r.push_back(Kop("Landgoederen onder NSW", "lbKopLandgoederen"));
  namespace LG = returndata::TLandgoedDeelRec;
  KolomKoppen(r, "KgVerkrijgerLandgoed", "lbLandgoed", verkrijgers::LandgoedKoppen());
  // The grid pairs two blocks by number: description and value come from the return's property
  // entry k, the fraction and the share from the partner's entry k. Both must keep the same order,
  // or a share would stand beside another property.
  for (int k = 1; k <= 50; ++k) {
    const int rij = k - 1;
    // The number of visible rows is given with column 0, although the grid has 50 rows; the cells
    // of the other columns do not repeat it.
    r.push_back(Grid("", "KgVerkrijgerLandgoed", RoTekst(35, 0, rij), BVeld(Onroerend, k, Str<79>{728}))
                    .ZichtbareRijen(verkrijgers::kLandgoedRijenZichtbaar));
    r.push_back(Grid("", "KgVerkrijgerLandgoed", RoBedrag(1, rij), BVeld(Onroerend, k, I32{720})));
    // Numerator and denominator of the partner's part are typed in; the resulting share in column
    // 4 is read-only.
    r.push_back(Grid("", "KgVerkrijgerLandgoed", Bedrag(2, rij, 5), BVeld(Landgoederen, k, LG::Teller)));
    r.push_back(Grid("", "KgVerkrijgerLandgoed", Bedrag(3, rij, 5), BVeld(Landgoederen, k, LG::Noemer)));
    r.push_back(Grid("", "KgVerkrijgerLandgoed", RoBedrag(4, rij), BVeld(Landgoederen, k, LG::Aandeel)));
  }
  return r;
}

// Page 3, the target of the link on page 0: lblFictiesClick opens it by number.
std::vector<TPaginaRij> Ficties1() {
  std::vector<TPaginaRij> r;
  namespace U = returndata::TVerzekeringRec;
  r.push_back(Kop("8ab Levens-/ongevallenverzekering in 1 keer uitbetaald", "lbUitkeringen"));
  KolomKoppen(r, "kgEenmaligeUitkeringLv", "lbUitkeringenKol", verkrijgers::UitkeringKoppen());
  for (int k = 1; k <= 5; ++k) {
    const int rij = k - 1;
    r.push_back(Grid("", "kgEenmaligeUitkeringLv", TekstCel(35, 0, rij), BVeld(Verzekeringen, k, U::Instantie)));
    r.push_back(Grid("", "kgEenmaligeUitkeringLv", TekstCel(20, 1, rij), BVeld(Verzekeringen, k, U::Polisnummer)));
    r.push_back(Grid("", "kgEenmaligeUitkeringLv", Bedrag(2, rij), BVeld(Verzekeringen, k, U::Uitkering)));
    // The percentage stands in column 3; the first two arguments of PercentageCel describe the
    // number, the last two the cell's place.
    r.push_back(Grid("", "kgEenmaligeUitkeringLv", PercentageCel(8, 4, 3, rij), BVeld(Verzekeringen, k, U::PercentageIB)));
  }
  r.push_back(CalcT("", "ClLevensverz", 208));
  // One grid row of three cells from different stores: the date is text entry 94, the amounts are
  // counters 205 and 206.
  r.push_back(Grid("8c Schenking binnen 180 dagen vóór overlijden (en 6s te verrekenen bedragen)", "KgSchenking",
                   DatumCel(0, 0), TekstN(94))
                  .LabelId("lbSchenking"));
  r.push_back(Grid("", "KgSchenking", Positief(9, 1, 0), Teller(205)));
  r.push_back(Grid("", "KgSchenking", Positief(9, 2, 0), Teller(206)));
  // The answer is the field at offset 0 of the home record. The 0 before it is the entry number,
  // which the accessor ignores.
  r.push_back(Radio("Zet vruchtgebruik voort? ", "ERGVruchtvoortwoning", kNeeJa, BVeld(Woning, 0, Answer{0})).Tekens("nj"));
  // The two amounts below the question come from two records: this one from WoningOverdracht, the
  // fiction from the same home record as the answer.
  r.push_back(Calc("In aanmerking te nemen waarde", "ClInAanmerkingWoning", valInt, 0, 11,
                   BVeld(WoningOverdracht, 0, I32{37})));
  r.push_back(Calc("Fictie", "ClWOningFictie", valInt, 0, 11, BVeld(Woning, 0, I32{70})));
  namespace FB = returndata::TOverdrachtDeelRec;
  r.push_back(Kop("8e Overig bezit dat eerder was gekocht/geschonken (zie ook Totalen/Ficties 2)", "lbFictieBezit"));
  KolomKoppen(r, "kgfictieBezit", "lbFictieBezitKol", verkrijgers::FictieBezitKoppen());
  // Two blocks meet in one row: columns 0 to 3 show the transfer itself, read-only, while columns
  // 4 and 5 hold what belongs to the partner for that transfer. Entry k must mean the same
  // transfer in both.
  for (int k = 1; k <= 12; ++k) {
    const int rij = k - 1;
    r.push_back(Grid("", "kgfictieBezit", RoTekst(40, 0, rij), BVeld(Overdrachten, k, Str<79>{0})));
    r.push_back(Grid("", "kgfictieBezit", RoBedrag(1, rij), BVeld(Overdrachten, k, I32{89})));
    // The columns do not follow the order of the fields: column 2 reads offset 121 and column 3
    // offset 117. The headings are set by column, so swapping these two would put the values under
    // the wrong headings.
    r.push_back(Grid("", "kgfictieBezit", RoBedrag(2, rij), BVeld(Overdrachten, k, I32{121})));
    r.push_back(Grid("", "kgfictieBezit", RoBedrag(3, rij), BVeld(Overdrachten, k, I32{117})));
    r.push_back(Grid("", "kgfictieBezit", LetterCel("VvEe", 4, rij), BVeld(FictieBezit, k, FB::VruchtgebruikOfEigendom)));
    r.push_back(Grid("", "kgfictieBezit", RoBedrag(5, rij), BVeld(FictieBezit, k, FB::Fictie)));
  }
  r.push_back(Label("lbVEHint", "* V=vruchtgebruik / E=eigendom", loInfo));
  return r;
}

// Page 4, the remaining fictions. Its totals are counters, while the lines above them live in
// blocks or in separate text and counter entries.
std::vector<TPaginaRij> Ficties2() {
  namespace LV = returndata::TLeveringRec;
  std::vector<TPaginaRij> r;
  r.push_back(Kop("8g Overeenkomst tot levering van zaken na het overlijden ", "lbLeveringen"));
  KolomKoppen(r, "KgLeveringen", "lbLeveringenKol", verkrijgers::LeveringKoppen());
  for (int k = 1; k <= 2; ++k) {
    r.push_back(Grid("", "KgLeveringen", TekstCel(40, 0, k - 1), BVeld(Leveringen, k, LV::Omschrijving)));
    r.push_back(Grid("", "KgLeveringen", Bedrag(1, k - 1), BVeld(Leveringen, k, LV::Waarde)));
    r.push_back(Grid("", "KgLeveringen", Bedrag(2, k - 1), BVeld(Leveringen, k, LV::Koopsom)));
  }
  r.push_back(CalcT("", "ClFictieLeveringen", 231));
  r.push_back(Kop("8h Overnamebeding/verblijvingsbeding (excl ondernemingsvermogen)", "lbOvernamebeding"));
  KolomKoppen(r, "KgOvernamebeding", "lbOvernamebedingKol", verkrijgers::OvernamebedingKoppen());
  for (int k = 1; k <= 2; ++k) {
    // The takeover clauses use the field names of the delivery record, so the two blocks must keep
    // the same layout for these three fields.
    r.push_back(Grid("", "KgOvernamebeding", TekstCel(40, 0, k - 1), BVeld(Bedingen, k, LV::Omschrijving)));
    r.push_back(Grid("", "KgOvernamebeding", Bedrag(1, k - 1), BVeld(Bedingen, k, LV::Waarde)));
    r.push_back(Grid("", "KgOvernamebeding", Bedrag(2, k - 1), BVeld(Bedingen, k, LV::Koopsom)));
  }
  r.push_back(CalcT("", "ClFictieOvernamebeding", 233));
  r.push_back(CalcT("Overnamebeding/verblijvingsbeding (ondernemingsvermogen 2x PgDn)", "ClOvernameOnd", 252));
  // This grid has two rows with separate captions, fed by counters that are not neighbours: row 0
  // takes 253 and row 1 takes 232. The two label ids keep the captions apart, as both rows share
  // one grid id.
  r.push_back(Grid("Fictie artikel 9 (bovenmatige rente) ", "KgOVernameBedingOV", Bedrag(0, 0), Teller(253))
                  .LabelId("lbBovenmatigeRente"));
  r.push_back(Grid("Fictie artikel 15 (renteloze/laagrenderende lening)", "KgOVernameBedingOV", Bedrag(0, 1), Teller(232))
                  .LabelId("lbArtikel15"));
  r.push_back(Grid("Naam van de bv of nv ", "KgNaamPensioenBv", TekstCel(40), TekstN(121)));
  // One grid row made of two text entries: the number itself is entry 120, and the read-only cell
  // beside it is entry 119.
  r.push_back(Grid("RSIN", "KgAandelenRSIN", TekstCel(9, 0), TekstN(120)));
  r.push_back(Grid("", "KgAandelenRSIN", RoTekst(2, 1), TekstN(119)));
  const char* aandelen[] = {"Waarde aandelen ná vrijval pensioenrechten", "Betaald door aandeelhouder ",
                            "Waardestijging door vrijval pensioenrechten "};
  // Rows 0, 1 and 2 take counters 235, 236 and 237 and the captions lbWaardeAandelen0 to 2. The
  // order of the texts above must match the order of those counters.
  for (int k = 0; k < 3; ++k)
    r.push_back(Grid(aandelen[k], "KgWaardeAandelen", Bedrag(0, k), Teller(235 + k)).LabelId("lbWaardeAandelen" + std::to_string(k)));
  r.push_back(Radio("Latentie IB alleen over waardestijging? ", "ERgLatIBOver_WS", kNeeJa, KeuzeN(39)).Tekens("nj"));
  r.push_back(CalcT("Fictie", "Clfictieaandelen", 234));
  r.push_back(Grid("Verkregen via bezwaarde", "KgEerderErven", Bedrag(0, 0), Teller(246)).LabelId("lbEerder1"));
  r.push_back(Grid("Eerder verkregen via insteller", "KgEerderErven", Bedrag(0, 1), Teller(254)).LabelId("lbEerder2"));
  // The twelve letters a to l, in both cases, are the accepted categories.
  r.push_back(Grid("Categorie verkrijger (a..l)", "KGeerderTarief", LetterCel("AaBbCcDdEeFfGgHhIiJjKkLl"), KeuzeN(16)));
  r.push_back(CalcT("Tarief over deze fictie", "ClTariefEerder", 177));
  return r;
}

// Page 5: ten pension or annuity lines, followed by the calculation down to the tax due.
// UpdateTekst adds the marginal rate at the end.
std::vector<TPaginaRij> Recht() {
  namespace P = returndata::TPensioenRec;
  std::vector<TPaginaRij> r;
  r.push_back(Kop("10 Pensioenen (P),  lijfrenten (L)", "lbKopPensioenen"));
  KolomKoppen(r, "kgPensioenBlok", "lbPensioenen",
              {"Polisnummer", "P/L", "Start op", "Eindigt op", "Bedrag/jr", "A/V*", "J**", "Ft", "Kapitalisatie", "Instantie"});
  for (int k = 1; k <= 10; ++k) {
    const int rij = k - 1;
    r.push_back(Grid("", "kgPensioenBlok", TekstCel(16, 0, rij), BVeld(Pensioenen, k, P::Polisnummer)));
    r.push_back(Grid("", "kgPensioenBlok", LetterCel("PpLl", 1, rij), BVeld(Pensioenen, k, P::Soort)));
    r.push_back(Grid("", "kgPensioenBlok", DatumCel(2, rij), BVeld(Pensioenen, k, P::StartOp)));
    r.push_back(Grid("", "kgPensioenBlok", DatumCel(3, rij), BVeld(Pensioenen, k, P::EindigtOp)));
    r.push_back(Grid("", "kgPensioenBlok", Bedrag(4, rij, 7), BVeld(Pensioenen, k, P::BedragPerJaar)));
    // The letters are A and V; an empty cell has a meaning of its own, as the hint below the grid
    // says.
    r.push_back(Grid("", "kgPensioenBlok", LetterCel("aAvV", 5, rij), BVeld(Pensioenen, k, P::AOfV)));
    r.push_back(Grid("", "kgPensioenBlok", LetterCel("JjNn", 6, rij), BVeld(Pensioenen, k, P::J)));
    // The factor and, beside it, the capitalised value are read-only; the letter, date and amount
    // cells before them take input.
    r.push_back(Grid("", "kgPensioenBlok", RoTekst(2, 7, rij), BVeld(Pensioenen, k, P::FactorTekst)));
    r.push_back(Grid("", "kgPensioenBlok", RoBedrag(8, rij, 7), BVeld(Pensioenen, k, P::Kapitalisatie)));
    r.push_back(Grid("", "kgPensioenBlok", TekstCel(18, 9, rij), BVeld(Pensioenen, k, P::Instantie)));
  }
  r.push_back(Label("lbPensioenHint", "* A=Afkoop, V=Verhoging, leeg=nieuw   J**(bij tijdelijk)=afhankelijk van leven",
                    loInfo));
  r.push_back(Radio("Latentie maximeren?", "ERgMaximeerImputatie", kNeeJa, KeuzeN(29)).Tekens("nj"));
  // The lines of the calculation in screen order, with counter entry numbers that are not in
  // sequence. Some counters appear on other pages too: 151 is also clSaldoVerkrijging on page 0,
  // and 177 is also ClTariefEerder on page 4.
  struct {
    const char* label;
    const char* id;
    int entry;
  } const regels[] = {
      {"Gekapit .pensioen  à 50% =", "clPensioen", 147},   {"Inkortingswaarde", "clInkorting", 140},
      {"Latente belastingschuld ", "clLatentie", 148},     {"Verkrijging", "clVerkrijging", 151},
      {"Vrijstelling partner", "clVrijstellingPartner", 141}, {"Vrijstelling", "clVrijstelling", 153},
      {"Vrij onderneming", "clVrijOnderneming", 172},      {"Belastbaar", "clBelastbaar", 173},
      {"Erfbelasting", "clErfbelasting", 174},             {"Geheven", "clGeheven", 156},
      {"Elders belast", "clEldersBelast", 171},            {"Tweetrapsmaking", "clTweetrapsmaking", 177},
      {"Verschuldigd", "clVerschuldigd", 157},
  };
  for (const auto& g : regels) r.push_back(CalcT(g.label, g.id, g.entry));
  // Starts empty. The dialog fills it from counter 173, the clBelastbaar line above, and leaves it
  // empty for an amount below 1.
  r.push_back(Label("lblMarginaal", ""));
  return r;
}

// Page 6: three grids of takeovers, entries van..tot.
void Overnames(std::vector<TPaginaRij>& r, const char* kop, const char* id, int van, int tot) {
  namespace OV = returndata::TOvernameRec;
  // The grid's id also names its heading and its column heads. For KgOvernameOnderneming these
  // become lbKgOvernameOnderneming and lbKgOvernameOndernemingKol, so the three grids on the page
  // do not clash.
  r.push_back(Kop(kop, std::string("lb") + id));
  KolomKoppen(r, id, std::string("lb") + id + "Kol", {"", "Totaal", "Overname", "Betaald", "Fictie"});
  for (int k = van; k <= tot; ++k) {
    // Rows count from the first entry of the range: with 21 to 30, entry 21 is row 0 and entry 30
    // is row 9.
    const int rij = k - van;
    // Name and total come from the business table and are read-only. Takeover and payment are
    // typed into the partner's own block under the same number, which also holds the resulting
    // fiction.
    r.push_back(Grid("", id, RoTekst(30, 0, rij), OVeld(k, Str<40>{843})));
    r.push_back(Grid("", id, RoBedrag(1, rij), OVeld(k, I32{32})));
    r.push_back(Grid("", id, Bedrag(2, rij), OvernameVeld(k, OV::Overname)));
    r.push_back(Grid("", id, Bedrag(3, rij), OvernameVeld(k, OV::Betaald)));
    r.push_back(Grid("", id, RoBedrag(4, rij), OvernameVeld(k, OV::Fictie)));
  }
}

std::vector<TPaginaRij> Voortzetting() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Overname/verblijvingsbeding ondernemingsvermogen ", "lbKopOvernames"));
  // The ranges divide the business entries: 21 to 30 for shares without the scheme, 1 to 5 for
  // shares with it, 6 to 10 for enterprises. The last range is why the dialog subtracts 5 to show
  // an enterprise's number.
  Overnames(r, "Aandelen AB zonder BOR", "KgOvernameABzonder", 21, 30);
  Overnames(r, "Aandelen AB met BOR", "KgOvernameABMetBor", 1, 5);
  Overnames(r, "Onderneming", "KgOvernameOnderneming", 6, 10);
  return r;
}

// Pages 7 and 8 (k = 0: the current holding, -1: the current enterprise).
std::vector<TPaginaRij> Bor(bool ab) {
  namespace B = returndata::TBedrijfsopvolgingRec;
  namespace OV = returndata::TOvernameRec;
  // Not an entry number but a marker for "the current one", resolved on binding. One set of
  // controls can thus serve whichever holding or enterprise is current.
  const int k = ab ? 0 : -1;
  // The suffix keeps the names of pages 7 and 8 apart. It yields lbNummerAB and lbNummerOnd, the
  // names UpdateTekst looks up to show the current number.
  const std::string s = ab ? "AB" : "Ond";
  std::vector<TPaginaRij> r;
  r.push_back(Kop(ab ? "Bedrijfsopvolgingsregeling (BOR) Aanmerkelijk belang"
                     : "Bedrijfsopvolgingsregeling  (BOR) ondernemingsvermogen",
                  "lbKopBor" + s));
  r.push_back(Knop(ab ? "bVorigeAB" : "bVorigeOnd", ab ? "Vorige AB" : "Vorige onderneming"));
  r.push_back(Knop(ab ? "bVolgendeAB" : "bVolgendeOnd", ab ? "Volgende AB" : "Volgende onderneming").Naast());
  r.push_back(Label("lbNummer" + s, "").Naast());
  // The partner's first value is the business entry's field at +8.
  verkrijgers::VoegBorWaardenToe(r, ab, 8, nullptr, [k](auto veld) { return OVeld(k, veld); });
  // The helpers decide which fields they need and ask these functions for a binding. The lambdas
  // add the partner's block and capture k by value, so the helpers need not know whose page they
  // fill.
  verkrijgers::VoegBorVerkrijgingToe(r, ab, "Verkregen door partner overledene",
                                     [k](auto veld) { return BorVeld(k, veld); });
  verkrijgers::VoegBorKeuzesToe(
      r, ab, [k](auto veld) { return OVeld(k, veld); }, [k](auto veld) { return BorVeld(k, veld); });
  if (ab) {
    // The 0 is the same marker as k in this branch and picks the current holding.
    r.push_back(Grid("Doorgeschoven verkrijgingsprijs (alleen papier)", "KgDOorgeschovenVerkrijgingsprijs", Bedrag(),
                     OvernameVeld(0, OV::DoorgeschovenVerkrijgingsprijs)));
    // Unlike the functions above, these receive the entry number from the helper and do not use k.
    verkrijgers::VoegApvToe(
        r, [](int e, auto veld) { return OVeld(e, veld); }, [](int e, auto veld) { return BorVeld(e, veld); });
    r.push_back(Label("lbBorHint1", "Lees de help i.v.m. voorwaarden (F1) ", loInfo));
  } else {
    // Here k is -1, so the amount is that of the current enterprise in the partner's takeover
    // block.
    r.push_back(Calc("Verrekenbaar i.v.m. FOR en voortzetten", "ClVerrekenbaarFOR", valInt, 0, 11,
                     OvernameVeld(k, OV::ClLatFOr)));
    r.push_back(Label("lbBorHint2", "Het ondernemingsvermogen is exclusief belegd vermogen. ", loInfo));
  }
  return r;
}

// Page 9. The first grid reads a block of five entries; the grids below it read runs of separate
// numbered entries, where the row number is added to a first number.
std::vector<TPaginaRij> Tax() {
  namespace E = returndata::TEldersRec;
  std::vector<TPaginaRij> r;
  r.push_back(Kop("13b Elders belast", "lbElders"));
  KolomKoppen(r, "kgElders", "lbEldersKol", verkrijgers::EldersKoppen());
  for (int k = 1; k <= 5; ++k) {
    const int rij = k - 1;
    r.push_back(Grid("", "kgElders", TekstCel(3, 0, rij), BVeld(Elders, k, E::Landcode)));
    r.push_back(Grid("", "kgElders", Bedrag(1, rij), BVeld(Elders, k, E::Tax)));
    r.push_back(Grid("", "kgElders", Bedrag(2, rij), BVeld(Elders, k, E::Teller)));
    r.push_back(Grid("", "kgElders", Bedrag(3, rij), BVeld(Elders, k, E::Noemer)));
    r.push_back(Grid("", "kgElders", RoBedrag(4, rij), BVeld(Elders, k, E::Aftrek)));
    r.push_back(Grid("", "kgElders", TekstCel(30, 5, rij), BVeld(Elders, k, E::Omschrijving)));
  }
  r.push_back(CalcT("", "ClEldersTax", 160));
  r.push_back(CalcT("", "ClEldersAftrek", 171).Naast());
  r.push_back(Kop("13a Over ficties te verrekenen overdrachtsbelasting ", "lbOverdrachtsTax"));
  KolomKoppen(r, "KGOverdrachtsTax", "lbOverdrachtsTaxKol", {"Omschrijving fictie", "Belasting", "Vanaf (datum)", "Rente"});
  // Each row takes one entry from four runs of three: texts 127 to 129, counters 273 to 275, texts
  // 130 to 132 and counters 276 to 278. A fourth row would run into the next set: text 130 is the
  // first date and counter 276 the first interest amount.
  for (int k = 0; k < 3; ++k) {
    r.push_back(Grid("", "KGOverdrachtsTax", TekstCel(40, 0, k), TekstN(127 + k)));
    r.push_back(Grid("", "KGOverdrachtsTax", Bedrag(1, k), Teller(273 + k)));
    r.push_back(Grid("", "KGOverdrachtsTax", DatumCel(2, k), TekstN(130 + k)));
    r.push_back(Grid("", "KGOverdrachtsTax", RoBedrag(3, k), Teller(276 + k)));
  }
  r.push_back(Radio("3d Uitstel betaling bij verkrijging (blote eigendom van) eigen woning ", "ErgClaimtCA", kNeeJa,
                    KeuzeN(12))
                  .Tekens("nj"));
  const char* uitstel[] = {"Waarde verkregen (blote eigendom) woning", "Rest verkrijging (excl.ondern.vermogen)",
                           "Ondernemingsvermogen ", "Eigen middelen van de verkrijger"};
  // Counters 301 to 304, typed in, in the order of the captions above; the label ids run from
  // lbUitstel0 to lbUitstel3.
  for (int k = 0; k < 4; ++k)
    r.push_back(Grid(uitstel[k], "KgUitstelWoning", Bedrag(0, k), Teller(301 + k)).LabelId("lbUitstel" + std::to_string(k)));
  const char* recht[] = {"Belasting (zonder ondern.vermogen) ", "Belasting na vermindering met waarde woning",
                         "Belasting over woning ", "Verschil met rest verkrijging (voor cons.aanslag) ",
                         "Na aftrek eigen middelen, uitstel van betaling van"};
  // Counters 307 to 311, read-only. They do not follow directly on the input rows: 305 and 306 lie
  // between the two runs and are not shown on this page.
  for (int k = 0; k < 5; ++k)
    r.push_back(Grid(recht[k], "KgRechtWoning", RoBedrag(0, k), Teller(307 + k)).LabelId("lbRecht" + std::to_string(k)));
  r.push_back(Label("lbTaxHint", "Alleen landcode en tax (in buitenland geheven belasting) in verzending. ", loInfo));
  return r;
}

}  // namespace

const std::vector<std::string>& EchtTabTeksten() {
  // Tab i stands for page i of EchtPaginas, so both lists need the same length and order; now they
  // have ten entries. The list is static because the function returns a reference to it.
  static const std::vector<std::string> tabs = {"Verkr.", "Legaat", "Leg 2", "Ficties 1", "F2",
                                                "Recht",  "F3",     "BOR",   "BOR 2",     "Tax"};
  return tabs;
}

// The position in this list is the page number used throughout the dialog: in UpdateTekst, in the
// help keywords and titles, and in the jump to page 3. Inserting a page in the middle shifts the
// numbers after it, and those places must follow.
std::vector<TPaginaDef> EchtPaginas() {
  std::vector<TPaginaDef> p;
  p.push_back({"Verkrijging", Verkrijging()});
  p.push_back({"Legaten", Legaat()});
  p.push_back({"Legaat 2", Legaat2()});
  p.push_back({"Ficties", Ficties1()});
  p.push_back({"Ficties2", Ficties2()});
  p.push_back({"Recht", Recht()});
  p.push_back({"Voortzetting", Voortzetting()});
  // Holding first, enterprise second: UpdateTekst sets lbNummerAB on page 7 and lbNummerOnd on
  // page 8.
  p.push_back({"Bijzonderheden", Bor(true)});
  p.push_back({"BOR 2", Bor(false)});
  p.push_back({"Tax", Tax()});
  return p;
}

}  // namespace partner
