/*
 * Describes the eight pages of the totals screen as lists of rows: labels, grid cells, computed
 * amounts, radio groups and buttons. A bound row carries a function that looks up its variable
 * when it is called, so building the tables reads no values and the same row can later point to
 * another entry. The control ids tie the tables to the other code, since rules, button handlers
 * and links find controls by name. Two values come from TSchermWaarden instead of the return, so
 * that record must live as long as the pages.
 */
#include "ui/screens/totalen/totalentabel.h"

#include "returndata/calc/estateoverview.h"
#include "returndata/records/blocks.h"
#include "returndata/records/scalarfields.h"

namespace totalen {

using namespace paginatabel;
using returndata::ReturnData;
using wtAlg32::TVariabele;
namespace T = returndata::Tekst;
namespace K = returndata::Keuze;
namespace Tl = returndata::Teller;
namespace P = returndata::TPersoonRec;
namespace A = returndata::TAdresRec;
namespace W = returndata::TWoningOverdrachtRec;
namespace V = returndata::TVermogensOverdrachtRec;
namespace O = returndata::TOndernemingRec;

namespace {

// Same order as the letters \"nj\" that the radio rows pass to Tekens.
const std::vector<std::string> kNeeJa = {"Nee", "Ja"};

// The settlor of a two-tier bequest, and the address of the dwelling of
// question 8d.
constexpr int kPersoonInsteller = 5;
// Same number as in the screen's copy button, which fills this address.
constexpr int kAdresWoning = 5;

// Line l (from 1) of an estate-results column: private 0, community 1, in
// the estate 2.
TVeldFunctie Boedel(int kolom, int regel) {
  // Reads the global estate overview and not the return passed in. Lines count from 1 here and
  // from 0 in adres, so Boedel(0, 35) is element 34 of the private column.
  return [kolom, regel](ReturnData&, const TKoppelContext&) {
    return TVariabele::Van(returndata::I32{0}, reinterpret_cast<std::uint8_t*>(Boedeloverzicht.adres(kolom, regel - 1)));
  };
}

// AangifteTellers "entry n" is element [n - 1].
TVeldFunctie Teller(int entry) { return TellerVeld(returndata::TellerIndex{entry - 1}); }

// Takes the field descriptor, whatever its type, and finds the dwelling block again at each call,
// so no pointer into the return is kept in the table.
template <class F>
TVeldFunctie Woning(F veld) {
  return [veld](ReturnData& rd, const TKoppelContext&) { return TVariabele::Veld(rd.WoningOverdracht.view(), veld); };
}

// The entry counts from 1 and is fixed when the row is built, unlike APV below.
template <class F>
TVeldFunctie Overdracht(int entry, F veld) {
  return [entry, veld](ReturnData& rd, const TKoppelContext&) {
    return TVariabele::Veld(rd.OverdrachtenMetVruchtgebruik.entry(entry), veld);
  };
}

// A field of the separated private assets shown (OndernemingTabel entry
// HuidigAPVNummer, 11..13).
template <class F>
TVeldFunctie APV(F veld) {
  // The current number is read at the call and not when the row is built. After a step from 11 to
  // 12 the same rows give the fields of entry 12, once they are bound again.
  return [veld](ReturnData& rd, const TKoppelContext&) {
    return TVariabele::Veld(rd.OndernemingTabel.entry(rd.HuidigAPVNummer), veld);
  };
}
// N is the longest text the field holds and offset its first byte within the entry. The fields
// used below lie N + 1 bytes apart: 24 at 1354, 50 at 1379, 9 at 1430, 3 at 1440, 5 at 1444 and 4
// at 1450. A wrong N or offset would read and overwrite a neighbour.
template <std::size_t N>
TVeldFunctie APVAdres(std::size_t offset) {
  return [offset](ReturnData& rd, const TKoppelContext&) {
    return TVariabele::Van(returndata::ShortStr<N>{0}, rd.OndernemingTabel.entry(rd.HuidigAPVNummer).data() + offset);
  };
}

// A cell for a computed amount: the user cannot change it, and a zero is shown as such instead of
// left blank.
paginatabel::TGridCel Toon(int kolom = 0, int rij = 0) {
  paginatabel::TGridCel c = GetalCel(valInt, 12, kolom, rij);
  c.alleenLezen = true;
  c.toonNul = true;
  return c;
}
paginatabel::TGridCel Bedrag(int kolom = 0, int rij = 0) { return GetalCel(valInt, 12, kolom, rij); }
// Small counts and the parts of a fraction: two digits, not negative.
paginatabel::TGridCel Twee(int kolom = 0, int rij = 0) { return GetalCel(valPosInt, 2, kolom, rij); }
paginatabel::TGridCel TekstCap(int maxKars, int kolom = 0, int rij = 0) { return TekstCel(maxKars, kolom, rij); }

// Width 12 and no decimals, like the amount cells, so totals line up with the grid columns.
TPaginaRij Bedr(const std::string& label, const std::string& id, TVeldFunctie veld) {
  return Calc(label, id, valInt, 0, 12, std::move(veld));
}

// The position is the link to the estate overview: text i belongs to line i + 1 and to label
// lbBezit(i + 1), which RubriekLinks uses. Changing the order here alone would put a text beside
// another line's amounts.
const char* const kBezitRegels[14] = {
    "Eigen woning in Nederland",     "Eigen woning in buitenland",
    "Overige woningen in Nederland", "Overige woningen buitenland",
    "Overige onroerende zaken in Nederland", "Overige onroerende zaken buitenland",
    "Roerende zaken",                "Bank- en spaarrekeningen",
    "Contant geld",                  "Effecten, aandelen, enz.",
    "Vorderingen",                   "Aanmerkelijk belang",
    "Ondernemingsvermogen",          "Overige bezittingen"};

const char* const kSchuldRegels[4] = {"Hypotheekschulden", "Schuld aan erfgenamen", "Schenkingen op papier",
                                      "Andere schulden"};

// Only a starting text, with room for two lines; TotalenRegels supplies the real one under the
// same id.
void BurgerlijkeStaat(std::vector<TPaginaRij>& r, const char* id) {
  r.push_back(Label(id, "De overledene was alleenstaand, de kolom gemeenschappelijk bezit is niet van toepassing\n",
                    loInfo));
}

// Two grids share the fourteen lines. The private grid has two columns, private and in the estate,
// and the common grid stands to its right, so the columns on the screen run 0, 2, 1 in Boedel
// terms.
std::vector<TPaginaRij> Overzicht() {
  std::vector<TPaginaRij> r;
  BurgerlijkeStaat(r, "lbBurgStaat0");
  r.push_back(Kop("Samenvatting bezittingen", "lbKopOverzicht"));
  // The heading's words, each over the column of its amounts.
  r.push_back(Label("lbKolommen0", "Privé vermogen", loSubKop).Kolom("KgPriveBezit", 0));
  // Kolom ties the heading to a grid column, so the word stays above its amounts when widths
  // change.
  r.push_back(Label("lbKolommen0Erfenis", "In erfenis", loSubKop).Kolom("KgPriveBezit", 1).Naast());
  r.push_back(Label("lbKolommen0Gem", "Gemeenschappelijk", loSubKop).Kolom("KgGemBezit", 0).Naast());
  for (int i = 0; i < 14; ++i) {
    // Rows with the same id build one grid; Toon(0, i) names the column and row of the cell in it.
    r.push_back(Grid(kBezitRegels[i], "KgPriveBezit", Toon(0, i), Boedel(0, i + 1))
                    .LabelId("lbBezit" + std::to_string(i + 1)));
    // Only the cell that opens the second grid asks for a place beside the first. The later ones
    // just add rows to it.
    if (i == 0) r.push_back(Grid("", "KgGemBezit", Toon(0, i), Boedel(1, i + 1)).Naast());
    else r.push_back(Grid("", "KgGemBezit", Toon(0, i), Boedel(1, i + 1)));
    // The estate amount belongs to the private grid as its second column, hence that id with
    // column 1.
    r.push_back(Grid("", "KgPriveBezit", Toon(1, i), Boedel(2, i + 1)));
  }
  r.push_back(Bedr("Totaalbedrag bezittingen", "clTotBezit1", Boedel(0, 35)).Kolom("KgPriveBezit", 0));
  r.push_back(Bedr("", "clTotBezit3", Boedel(2, 35)).Kolom("KgPriveBezit", 1).Naast());
  r.push_back(Bedr("", "clTotBezit2", Boedel(1, 35)).Kolom("KgGemBezit", 0).Naast());
  return r;
}

// Takes the screen values because the other costs are shown from there; the remaining amounts come
// from the estate overview and the counters.
std::vector<TPaginaRij> Nalatenschap(TSchermWaarden& w) {
  std::vector<TPaginaRij> r;
  BurgerlijkeStaat(r, "lbBurgStaat1");
  r.push_back(Kop("Samenvatting bezittingen/schulden", "lbKopNalatenschap"));
  // The heading's words, each over the column of its amounts.
  r.push_back(Label("lbKolommen1", "Privé vermogen", loSubKop).Kolom("kgPriveSchuld", 0));
  r.push_back(Label("lbKolommen1Erfenis", "In erfenis", loSubKop).Kolom("kgPriveSchuld", 1).Naast());
  r.push_back(Label("lbKolommen1Gem", "Gemeenschappelijk", loSubKop).Kolom("KGGemSchuld", 0).Naast());
  r.push_back(Bedr("Totaalbedrag bezittingen", "clSamenvTotBezit1", Boedel(0, 35)).Kolom("kgPriveSchuld", 0));
  r.push_back(Bedr("", "clSamenvTotBezit3", Boedel(2, 35)).Kolom("kgPriveSchuld", 1).Naast());
  r.push_back(Bedr("", "clSamenvTotBezit2", Boedel(1, 35)).Kolom("KGGemSchuld", 0).Naast());
  for (int i = 0; i < 4; ++i) {
    r.push_back(Grid(kSchuldRegels[i], "kgPriveSchuld", Toon(0, i), Boedel(0, 31 + i))
                    .LabelId("lbSchuld" + std::to_string(i + 1)));
    if (i == 0) r.push_back(Grid("", "KGGemSchuld", Toon(0, i), Boedel(1, 31 + i)).Naast());
    else r.push_back(Grid("", "KGGemSchuld", Toon(0, i), Boedel(1, 31 + i)));
    r.push_back(Grid("", "kgPriveSchuld", Toon(1, i), Boedel(2, 31 + i)));
  }
  r.push_back(Bedr("Bezittingen -/- schulden ", "ClTot1", Boedel(0, 37)).Kolom("kgPriveSchuld", 0));
  r.push_back(Bedr("", "clTot3", Boedel(2, 37)).Kolom("kgPriveSchuld", 1).Naast());
  r.push_back(Bedr("", "clTot2", Boedel(1, 37)).Kolom("KGGemSchuld", 0).Naast());
  // From here on the amounts are counters of the return and no longer estate lines.
  r.push_back(Bedr("Saldo privé-vermogen", "clPriveVerm", Teller(69)));
  r.push_back(Bedr("Saldo huwelijksgoederengemeenschap =", "clHuwGoedGem", Teller(68)));
  r.push_back(Bedr("Waarvan helft =", "clHuwGoedGemHelft", Teller(70)).Naast());
  r.push_back(Bedr("Saldo van de nalatenschap", "clNalatenschap", Teller(71)));
  r.push_back(Bedr("Af: begrafenis- of crematiekosten", "clCremKost", Teller(19)));
  // The return keeps these costs as a negative total, so the row shows the positive copy that
  // WerkWaardenBij makes. The lambda holds a reference to w, which must stay in place.
  r.push_back(Bedr("Af: Overige kosten ten laste van de nalatenschap", "clSchuldNalatenschap",
                   [&w](ReturnData&, const TKoppelContext&) { return TVariabele::Van(w.kostenNalatenschap); }));
  r.push_back(Bedr("Zuiver saldo van de nalatenschap", "clZuiverSaldo", Teller(72)));
  // The first button stands for n and the second for j. TotalenRegels sets the state of this
  // question by its id.
  r.push_back(Radio("Begrafeniskosten ten laste van langstlevende? ", "ErgKostenTLVLangstlevende", kNeeJa,
                    TekstVeld(T::KostenTlvLangstlevende))
                  .Tekens("nj"));
  return r;
}

// Most fields come from the WoningOverdracht block, but the second deed date, the business payment
// answer and the country text are separate text fields, and the address is record 5.
std::vector<TPaginaRij> Ficties1() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("8d Schenking/verkoop tijdens leven van de eigen woning waarin overledene bleef wonen ",
                  "lbKopFictie1"));
  // The two dates share a grid but not a record: row 0 is in the dwelling block, row 1 is a text
  // field of the return.
  r.push_back(Grid("Datum notariële akte opgemaakt ", "KgDatumWoningFictie", DatumCel(0, 0),
                   Woning(W::KgDatumWoningFictie)));
  r.push_back(Grid("Datum notariële akte overdracht ", "KgDatumWoningFictie", DatumCel(0, 1),
                   TekstVeld(T::DatumWoningFictie))
                  .LabelId("lblKgDatumWoningFictie1"));
  // Column 0 is input and column 1 shows the matching half field read-only; the next two values
  // follow the same pattern.
  r.push_back(Grid("Waarde bij overdracht ", "KgWoningFictie", Bedrag(0, 0), Woning(W::Waarde)));
  r.push_back(Grid("", "KgWoningFictie", Toon(1, 0), Woning(W::WaardeHelft)));
  // The field called Betaald holds the value in 2010 here. TotalenRegels enables the row through
  // the label id, depending on the deed date in row 0 of the grid above.
  r.push_back(Grid("Waarde van de woning in 2010", "KgWoningFictie", Bedrag(0, 1), Woning(W::Betaald))
                  .LabelId("lblKgWoningFictie1"));
  r.push_back(Grid("", "KgWoningFictie", Toon(1, 1), Woning(W::BetaaldHelft)));
  // Likewise the field Verder holds the value at death on this page.
  r.push_back(Grid("Waarde van de woning bij overlijden ", "KgWoningFictie", Bedrag(0, 2), Woning(W::Verder))
                  .LabelId("lblKgWoningFictie2"));
  r.push_back(Grid("", "KgWoningFictie", Toon(1, 2), Woning(W::VerderHelft)));
  // Both cells are results: on the left the value used for the calculation, on the right the part
  // taken into account.
  r.push_back(Grid("Waarde woning voor berekening / In aanmerking", "kgWoningVruchtVantoepas", Toon(0, 0),
                   Woning(W::InAanmerking)));
  r.push_back(Grid("", "kgWoningVruchtVantoepas", Toon(1, 0), Woning(W::ClInAanmerkingWoning)));
  r.push_back(Radio("Betaalde overledene zakelijke vergoeding  voor inwoning? ", "ergZakelijkeVergoeding", kNeeJa,
                    TekstVeld(T::ZakelijkeVergoeding))
                  .Tekens("nj"));
  // Kept in the dwelling block, unlike the question above. TotalenRegels makes its state depend on
  // there being no community of property.
  r.push_back(Radio("Helft in aanmerking nemen? ", "ErgHelftInAanmerkingNemen", kNeeJa,
                    Woning(W::ErgHelftInAanmerkingNemen))
                  .Tekens("nj"));
  // A count, so four positions wide instead of twelve; the amount that goes with it stands beside
  // it.
  r.push_back(Calc("Bij             verkrijgers toegekend vruchtgebruik", "ClAantalmetvrucht", valInt, 0, 4,
                   Woning(W::ClAantalmetvrucht)));
  r.push_back(Bedr("", "ClVruchtBijVerkrijgers", Woning(W::ClVruchtBijVerkrijgers)).Naast());
  r.push_back(Calc("Aantal  verkrijgers met toegekend bloot eigendom", "ClBlootBijverkrijgers", valInt, 0, 4,
                   Woning(W::ClBlootBijverkrijgers)));
  r.push_back(Kop("Adres van de woning", "lbKopAdresWoning"));
  // The screen finds the button by this id to connect the copy action.
  r.push_back(Knop("ebFictWoningKopieerAdres", "Kopieer adres overledene").Naast());
  // The three cells are separate fields of one address record, with at most 24, 5 and 4
  // characters.
  r.push_back(Grid("Straat, huisnummer en toevoeging", "kgWoning_adres", TekstCap(24, 0),
                   AdresVeld(kAdresWoning, A::Straat)));
  r.push_back(Grid("", "kgWoning_adres", TekstCap(5, 1), AdresVeld(kAdresWoning, A::Huisnummer)));
  r.push_back(Grid("", "kgWoning_adres", TekstCap(4, 2), AdresVeld(kAdresWoning, A::Toevoeging)));
  r.push_back(Grid("Postcode en woonplaats", "kgWoning_Postcode", TekstCap(10), AdresVeld(kAdresWoning, A::Postcode)));
  r.push_back(Grid("", "kgWoning_Woonplaats", TekstCap(24), AdresVeld(kAdresWoning, A::Woonplaats)).Naast());
  r.push_back(Grid("Landcode en land", "KgWoning_land", TekstCap(3), AdresVeld(kAdresWoning, A::Landcode)));
  // The country name is not part of the address record; it has its own text field.
  r.push_back(Grid("", "kgWoning_LandTekst", TekstCap(35), TekstVeld(T::WoningLandTekst)).Naast());
  r.push_back(Label("lbHintFictie1a",
                    "Vul bij verkrijgers de overige gegevens over deze vraag in (zoals koopsom, voortgezet "
                    "vruchtgebruik e.d.).",
                    loInfo));
  r.push_back(Label("lbHintFictie1b", "Bijv. bij overlijden langstlevende ", loInfo));
  return r;
}

// Twelve transfers are spread over two grids, because the fields of one transfer do not fit on one
// line. Row i of both grids is entry i + 1, so the grids must keep the same length and order.
std::vector<TPaginaRij> Ficties2() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("8e Schenking/verkoop tijdens leven van andere vermogensbestanddelen met behoud vruchtgebruik",
                  "lbKopFictie2"));
  {
    // One heading per grid column, in column order. The first label has no number in its id, the
    // next ones end in 1 to 4.
    const char* koppen[5] = {"Omschrijving (verplicht)", "Datum akte", "Waarde", "Koopsom", "Fict.rente"};
    for (int k = 0; k < 5; ++k)
      r.push_back(Label(k == 0 ? std::string("lbKolommenVrucht") : "lbKolommenVrucht" + std::to_string(k), koppen[k],
                        loSubKop)
                      .Kolom("kgVruchtgebruikBezit", k)
                      .Naast(k > 0));
  }
  for (int i = 0; i < 12; ++i) {
    const int e = i + 1;
    paginatabel::TGridCel oms = TekstCap(35, 0, i);
    // Six of the twelve rows are visible at a time. The setting is repeated on the first cell of
    // each row.
    r.push_back(Grid("", "kgVruchtgebruikBezit", oms, Overdracht(e, V::Omschrijving)).ZichtbareRijen(6));
    r.push_back(Grid("", "kgVruchtgebruikBezit", DatumCel(1, i), Overdracht(e, V::DatumAkte)));
    r.push_back(Grid("", "kgVruchtgebruikBezit", Bedrag(2, i), Overdracht(e, V::Waarde)));
    r.push_back(Grid("", "kgVruchtgebruikBezit", Bedrag(3, i), Overdracht(e, V::Koopsom)));
    // Read-only, since the interest is a result and not input.
    r.push_back(Grid("", "kgVruchtgebruikBezit", Toon(4, i), Overdracht(e, V::FictieveRente)));
  }
  {
    // The last heading, J/N *, is explained by the third hint at the foot of the page.
    const char* koppen[5] = {"Extra informatie", "Kwijtschelding", "Schenkbelasting", "Overdr.bel.", "J/N *"};
    for (int k = 0; k < 5; ++k)
      r.push_back(Label(k == 0 ? std::string("lbKolommenExtra") : "lbKolommenExtra" + std::to_string(k), koppen[k],
                        loSubKop)
                      .Kolom("KgExtraInforSchenkingTijdenSleven", k)
                      .Naast(k > 0));
  }
  for (int i = 0; i < 12; ++i) {
    const int e = i + 1;
    // The description can be changed only in the first grid; here it just shows which transfer the
    // row is about.
    paginatabel::TGridCel oms = AlleenLezenCel(35, 0, i);
    r.push_back(Grid("", "KgExtraInforSchenkingTijdenSleven", oms, Overdracht(e, V::Omschrijving)).ZichtbareRijen(6));
    r.push_back(Grid("", "KgExtraInforSchenkingTijdenSleven", Bedrag(1, i), Overdracht(e, V::Kwijtschelding)));
    r.push_back(Grid("", "KgExtraInforSchenkingTijdenSleven", Bedrag(2, i), Overdracht(e, V::Schenkbelasting)));
    r.push_back(Grid("", "KgExtraInforSchenkingTijdenSleven", Bedrag(3, i), Overdracht(e, V::Overdrachtsbelasting)));
    // Takes one letter in either case.
    r.push_back(Grid("", "KgExtraInforSchenkingTijdenSleven", LetterCel("JjNn", 4, i),
                     Overdracht(e, V::ZakelijkeVergoeding)));
  }
  r.push_back(Label("lbHintFictie2a",
                    "Vul de waarde bij overlijden in, vul bij verkrijgers de overige gegevens van deze vraag in en "
                    "andere ficties. ",
                    loInfo));
  r.push_back(Label("lbHintFictie2b", "Kies bij verkrijgers wie eigendom/vruchtgebruik krijgt (max 1 persoon/regel) ",
                    loInfo));
  r.push_back(Label("lbHintFictie2c", "* Ja = Zakelijke vergoeding betaald voor gebruik (bij onroerende zaak)", loInfo));
  return r;
}

// Two subjects on one page: the pension question, and the earlier inheritance, whose settlor is
// stored as a person of the return.
std::vector<TPaginaRij> Ficties3() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("8i Rechten op uitkeringen wegens verplichtingen vanuit bv of nv", "lbKopFictie3"));
  r.push_back(Label("lbPensioenUitBV1",
                    "Had de overledene recht op een pensioenuitkering, lijftente-uitkering of andere "));
  r.push_back(Label("lbPensioenUitBV2", "periodieke uitkering omdat een bv of nv verplichtingen tegenover hem had? "));
  // Has no text of its own, because the question is too long for one row and stands in the two
  // labels above.
  r.push_back(Radio("", "ErgPensioenUItBV", kNeeJa, KeuzeVeld(K::PensioenUitBV)).Tekens("nj"));
  r.push_back(Kop("9 Eerdere erfenis (fideï-commis / tweetrapsmaking / erfenis uit tweetrapstestament)",
                  "lbKopEerdereErfenis"));
  // All settlor fields belong to person 5, the one CalcPagina checks on this page.
  r.push_back(Grid("Naam insteller ", "KgVoorlEerdereErfenis", TekstCap(10, 0),
                   PersoonVeld(kPersoonInsteller, P::Voorletters)));
  r.push_back(Grid("", "KgVoorlEerdereErfenis", TekstCap(10, 1), PersoonVeld(kPersoonInsteller, P::Tussenvoegsel)));
  r.push_back(Grid("", "KGWieEerdereErfenis", TekstCap(40), PersoonVeld(kPersoonInsteller, P::Achternaam)).Naast());
  r.push_back(Grid("en/of BSN", "KgBsnInsteller", TekstCap(9, 0), PersoonVeld(kPersoonInsteller, P::BSN)));
  // A two-character mark next to the number, shown only and not for input.
  r.push_back(Grid("", "KgBsnInsteller", AlleenLezenCel(2, 1), PersoonVeld(kPersoonInsteller, P::BsnMerk)));
  r.push_back(Grid("Insteller van tweetrapsmaking is overleden op ", "KGWanneerEerdereErfenis", DatumCel(),
                   PersoonVeld(kPersoonInsteller, P::Overlijdensdatum)));
  // The amount is a counter of the return, not a field of the settlor.
  r.push_back(Grid("Waarde erfenis op basis tweetrapstestament", "kgWaardeEerdereErfenis", GetalCel(valPosInt, 12),
                   Teller(325)));
  r.push_back(Label("lbHintFictie3a", "Vul bij verkrijgers (tab F3) de overige gegevens (van de verwachters) in.  ",
                    loInfo));
  r.push_back(Label("lbHintFictie3b", "Als een bloedverwant eigenaar was, vul dan de fictie in bij verkrijgers. ",
                    loInfo));
  return r;
}

// Shows one of three entries at a time. The rows never change; the buttons change HuidigAPVNummer,
// which APV and APVAdres read at each binding.
std::vector<TPaginaRij> Ficties4(TSchermWaarden& w) {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("8j Afgezonderd particulier vermogen", "lbKopFictie4"));
  // The number shown is 1 to 3, worked out by WerkWaardenBij from entry 11 to 13.
  r.push_back(Calc("Nr.", "ClAPVNummer", valInt, 0, 2,
                   [&w](ReturnData&, const TKoppelContext&) { return TVariabele::Van(w.apvVolgnummer); }));
  // Both buttons are connected by these ids and lead to APVKnop with -1 and +1.
  r.push_back(Knop("btVorigeAPV", "Vorige APV").Naast());
  r.push_back(Knop("btVolgendeAPV", "Volgende APV").Naast());
  r.push_back(Label("lbMaximaal3", "Maximaal 3").Naast());
  r.push_back(Grid("Naam APV", "KgONDNaamOnderneming", TekstCap(40), APV(O::Naam)));
  r.push_back(Grid("Soort", "KgRechtsvormAPV", TekstCap(40), APV(O::KgRechtsvormAPV)));
  // The address fields are reached by byte offset; see APVAdres for how they follow each other.
  r.push_back(Grid("Straat, huisnr, toevoeging", "KgAdresOND", TekstCap(24, 0), APVAdres<24>(1354)));
  r.push_back(Grid("", "KgAdresOND", TekstCap(5, 1), APVAdres<5>(1444)));
  r.push_back(Grid("", "KgAdresOND", TekstCap(4, 2), APVAdres<4>(1450)));
  r.push_back(Grid("Postcode, plaats en (evt) Land ", "KgPlaatsOND", TekstCap(9, 0), APVAdres<9>(1430)));
  // The stored field has room for 50 characters, but the cell accepts 24.
  r.push_back(Grid("", "KgPlaatsOND", TekstCap(24, 1), APVAdres<50>(1379)));
  r.push_back(Grid("", "KgPlaatsOND", TekstCap(3, 2), APVAdres<3>(1440)));
  // Bound to the same three characters as the last cell of the row above, so both controls show
  // one value.
  r.push_back(Grid("(evt) Land ", "KgLand", TekstCap(3), APVAdres<3>(1440)));
  r.push_back(Grid("RSIN", "KgRSINOND", TekstCap(10, 0), APV(O::Rsin)));
  r.push_back(Grid("", "KgRSINOND", AlleenLezenCel(2, 1), APV(O::RsinMerk)));
  // Seven choices and seven letters in the same order: the fourth, Cv, is stored as c and the
  // last, Overig, as o. A new choice needs its letter at the same position.
  r.push_back(Radio("Type onderneming", "ErgOndVorm", {"Eenmansz", "Vof", "Maats", "Cv", "Bv", "Nv", "Overig"},
                    APV(O::ErgOndVorm))
                  .Tekens("evmcbno"));
  r.push_back(Grid("Waarde overledene", "KgONDDeelErflater", Bedrag(), APV(O::DeelOverledeneAPV)));
  r.push_back(Grid("Goingconcernwaarde", "KgGoingOND", Bedrag(), APV(O::KgGoingOND)));
  r.push_back(Grid("Liquidatiewaarde indien hoger ", "KgLiquidatieOND", Bedrag(), APV(O::KgLiquidatieOND)));
  // Follows from the calculation and is therefore read-only, unlike the three values above.
  r.push_back(Grid("Waarde objectieve onderneming", "KgOndRekenwaarde", Toon(), APV(O::Waarde)));
  r.push_back(Label("lbIndienBOR", "Indien BOR wordt geclaimd"));
  // Toon makes only whole amounts, so this percentage gets the same two settings by hand.
  paginatabel::TGridCel perc = PercentageCel(7, 2);
  perc.alleenLezen = true;
  perc.toonNul = true;
  r.push_back(Grid("belast", "KGPercONDbijBof", perc, APV(O::KGPercONDbijBof)));
  r.push_back(Radio("Vooroverleg BOR plaatsgehad? ", "ErgABVooroverlegBOR", kNeeJa, APV(O::ErgVooroverlegBOR))
                  .Tekens("nj"));
  r.push_back(Radio("Binnen 2 jaar andere verdeling? ", "ErgABBinnen2jaarAnders", kNeeJa, APV(O::ErgBinnen2jaarAnders))
                  .Tekens("nj"));
  r.push_back(Label("lbHintFictie4a", "Vul bij verkrijgers in welk deel hij of zij ontvangt en evt. BOR-claimt.",
                    loInfo));
  r.push_back(Label("lbHintFictie4b",
                    "BOR claimen betekent impliciet voortzetten door verkrijger en bezitseis bij overledene. ", loInfo));
  return r;
}

// Four computed results in one read-only grid.
std::vector<TPaginaRij> Geweigerd() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Weigering legaten", "lbKopGeweigerd"));
  // Text and counter number go together in pairs, since the numbers follow no order that the loop
  // could derive.
  const struct {
    const char* tekst;
    int entry;
  } rijen[4] = {{"Aantal verkijgers die legaten weigerden", 108},
                {"Nu verschuldigd (na verwerping) ", 321},
                {"Verschuldigd als niet verworpen zou zijn", 316},
                {"Verschil ", 323}};
  for (int i = 0; i < 4; ++i) {
    TPaginaRij rij = Grid(rijen[i].tekst, "KgVErschil", Toon(0, i), Teller(rijen[i].entry));
    // The first row keeps the label name derived from the grid id. The others would clash with it
    // and get the endings 1 to 3.
    if (i > 0) rij.LabelId("lblKgVErschil" + std::to_string(i));
    r.push_back(std::move(rij));
  }
  r.push_back(Label("lbHintGeweigerd1",
                    "Voer geweigerde legaten in bij verkrijgers en markeer met X (vanaf 2021 weer in verzending).",
                    loInfo));
  r.push_back(Label("lbHintGeweigerd2",
                    "Als door het weigeren van legaten een successierechtelijk voordeel wordt behaald, volgt "
                    "navordering. ",
                    loInfo));
  return r;
}

// All figures here are counters; apart from the added amount, the numbers of children and the
// fraction they are computed amounts that cannot be typed in.
std::vector<TPaginaRij> Bijzonder() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Legitieme portie (informatieve berekening) ", "lbKopLegitiem"));
  // The same counter 72 as the net balance on the second page.
  r.push_back(Bedr("Nalatenschap", "clLegitNalatens", Teller(72)));
  // The addition is input, counter 88; the amount beside it, counter 89, is the computed total.
  r.push_back(Grid("Toevoeging voor berekening", "kgToevoeging", Bedrag(), Teller(88)));
  r.push_back(Bedr("", "clLegitNalatensTot", Teller(89)).Naast());
  // Two rows of one grid, taken from counters 20 and 92, which are not neighbours.
  r.push_back(Grid("Aantal kinderen (biljet)", "kgAantalKind", Twee(0, 0), Teller(20)));
  r.push_back(Grid("Vooroverleden kinderen met nakomelingen (biljet)", "kgAantalKind", Twee(0, 1), Teller(92))
                  .LabelId("lblkgAantalKind1"));
  r.push_back(Radio("Berekening naar oud recht? ", "ERGoudrecht", kNeeJa, KeuzeVeld(K::OudRecht)).Tekens("nj"));
  // A fraction in two cells with a loose stroke between them: counter 94 above the line and 95
  // below it. The factor further down is built the same way from 90 and 91.
  r.push_back(Grid("Wettelijk erfdeel", "kgWELinks", Twee(), Teller(94)));
  r.push_back(Label("lbDeelstreep", "/").Naast());
  r.push_back(Grid("", "kgWERechts", Twee(), Teller(95)).Naast());
  r.push_back(Calc("Factor voor legitieme portie", "clFactLinks", valInt, 0, 2, Teller(90)));
  r.push_back(Label("lbFactorstreep", "/").Naast());
  r.push_back(Calc("", "clFactRechts", valInt, 0, 2, Teller(91)).Naast());
  r.push_back(Bedr("Legitieme portie", "clLegitOuders", Teller(96)));
  // Starting text only; TotalenRegels puts \"kinderen\" here when the return has children or
  // predeceased ones.
  r.push_back(Label("lbPortie", "(groot)ouders").Naast());
  return r;
}

}  // namespace

// The position in this list is the page number that CalcPagina, TocTekst and PaginaTitel work
// with, so a page added or moved here has to change there as well. The captions also become the
// table-of-contents entries and so part of the paths.
std::vector<TPaginaDef> TotalenPaginas(TSchermWaarden& waarden) {
  return {
      {"Overzicht", Overzicht()},   {"Nalatenschap", Nalatenschap(waarden)}, {"Ficties 1", Ficties1()},
      {"Ficties 2", Ficties2()},    {"Ficties 3", Ficties3()},               {"Ficties 4", Ficties4(waarden)},
      {"Geweigerd", Geweigerd()},   {"Bijz.", Bijzonder()},
  };
}

std::string TocTekst(int pagina) {
  // One text per page, in page order. The array has a fixed size, so a new page without a text
  // would leave a null pointer here.
  static const char* const t[kAantalPaginas] = {"Totalen overzicht",     "Nalatenschap",    "Fictie woning",
                                                "Ficties vruchtgebruik", "Ficties overig",  "Ficties APV",
                                                "Weigering legaten",     "Bijzonderheden"};
  // A number outside the pages gives an empty text and never reaches the array.
  return pagina >= 0 && pagina < kAantalPaginas ? t[pagina] : std::string();
}

// Several pages share a title. The range test for the fictions needs their four page numbers to be
// consecutive; an unknown page gets an empty title.
std::string PaginaTitel(int pagina) {
  if (pagina == kPaginaOverzicht) return "Totalen, overzicht";
  if (pagina == kPaginaNalatenschap) return "Totalen, nalatenschap";
  if (pagina >= kPaginaFicties1 && pagina <= kPaginaFicties4) return "Totalen, ficties";
  if (pagina == kPaginaGeweigerd || pagina == kPaginaBijzonder) return "Totalen, bijzonderheden";
  return {};
}

const std::vector<TRubriekLink>& RubriekLinks() {
  static const std::vector<TRubriekLink> l = {
      {"lbBezit1", "Bezit\\300.00"},   {"lbBezit5", "Bezit\\305.00"},   {"lbBezit7", "Bezit\\330.00"},
      {"lbBezit8", "Bezit\\340.00"},   {"lbBezit9", "Bezit\\340.10"},   {"lbBezit10", "Bezit\\350.00"},
      {"lbBezit11", "Bezit\\360.10"},  {"lbBezit12", "Bezit\\400.00"},  {"lbBezit13", "Bezit\\500.00"},
      {"lbBezit14", "Bezit\\370.00"},  {"lbSchuld1", "Bezit\\610.00"},  {"lbSchuld2", "Bezit\\620.00"},
      {"lbSchuld3", "Bezit\\630.00"},  {"lbSchuld4", "Bezit\\630.20"},  {"lblclCremKost", "Bezit\\805.00"},
      {"lblclSchuldNalatenschap", "Bezit\\840.00"},
  };
  return l;
}

}  // namespace totalen
