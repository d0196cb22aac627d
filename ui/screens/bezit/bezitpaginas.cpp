/*
 * Builds the tables of rows that describe the estate pages: labels, grids, choices and buttons,
 * with the inputs tied to fields of a record. PaginaRijen picks the builder for a kind; the
 * builder fills a fresh vector with help from shared parts such as Adres, Persoon, Correctie and
 * Knoppen. No record is read while building: a row holds a function that finds the current record
 * when it is called, so one table serves whichever record number is current. The offsets are byte
 * positions and must match the record's layout, as must the field types and text sizes.
 */
#include "ui/screens/bezit/bezitpaginas.h"

#include "returndata/calc/estateoverview.h"
#include "returndata/records/blocks.h"
#include "ui/screens/bezit/bezitrecords.h"
#include "ui/screens/bezit/bezitregels.h"

namespace bezit {

namespace {

using namespace paginatabel;
using returndata::Answer;
using returndata::Ext80;
using returndata::I32;
using returndata::RecordView;
using returndata::ReturnData;
using returndata::ShortStr;
using wtAlg32::TVariabele;
namespace A = returndata::TAdresRec;
namespace P = returndata::TPersoonRec;

// A field of the page's current record, at its offset in the record.
template <class F>
TVeldFunctie Rec(int soort, F veld) {
  // The kind and the field are captured by value, because the function lives on in the row after
  // the builder has returned. HuidigRecord is asked again at each call; a stored record address
  // would keep pointing at the old record after a change of number.
  return [soort, veld](ReturnData& rd, const TKoppelContext&) {
    return TVariabele::Veld(HuidigRecord(rd, soort), veld);
  };
}
TVeldFunctie Bedrag(int soort, std::size_t off) { return Rec(soort, I32{off}); }
template <std::size_t N>
TVeldFunctie Tekst(int soort, std::size_t off) {
  // N is the size of the stored field, not of the input cell. A field takes N + 1 bytes, which is
  // why the lines of 79 characters in Toelichting lie 80 apart.
  return Rec(soort, ShortStr<N>{off});
}
TVeldFunctie Antwoord(int soort, std::size_t off) { return Rec(soort, Answer{off}); }
// Binds an Ext80, ten bytes wide, whatever it stands for: percentages, but in VarRente also an
// interest amount.
TVeldFunctie Perc(int soort, std::size_t off) { return Rec(soort, Ext80{off}); }
TVeldFunctie Nummer(std::int32_t ReturnData::*n) {
  return [n](ReturnData& rd, const TKoppelContext&) { return TVariabele::Van(rd.*n); };
}

TGridCel Getal(int kolom = 0, int rij = 0) { return GetalCel(valInt, 11, kolom, rij); }
// The read-only counterpart of Getal, for amounts the page shows but does not take in. It sets
// toonNul as well, so a read-only number of another type, as in Schenking, needs both flags set by
// hand.
TGridCel Toon(int kolom = 0, int rij = 0) {
  TGridCel c = GetalCel(valInt, 12, kolom, rij);
  c.alleenLezen = true;
  c.toonNul = true;
  return c;
}
TGridCel ToonTekst(int maxKars, int kolom = 0, int rij = 0) { return AlleenLezenCel(maxKars, kolom, rij); }
TGridCel Es(int kolom = 0, int rij = 0) {
  TGridCel c = LetterCel("EeSs", kolom, rij);
  return c;
}
// The order is tied to the letters "nj" given to Tekens: the first option goes with n, the second
// with j. Turning the options round without the letters would swap the answers.
const std::vector<std::string> kNeeJa = {"&Nee", "&Ja"};

// An address (street, house number, addition; postcode, city, country
// code) at offset a of the record.
void Adres(std::vector<TPaginaRij>& t, int soort, std::size_t a, const char* gridAdres, const char* gridPlaats,
           const char* straatLabel = "Straat, huisnummer, toevoeging") {
  // Each grid has cells in columns 0 to 2, and only the first carries the label. The field offset
  // is the start of the address plus the offset inside TAdresRec, so the same rows serve an
  // address at 41, 400 or 1350.
  t.push_back(Grid(straatLabel, gridAdres, TekstCel(24, 0), Tekst<24>(soort, a + A::Straat.off)));
  t.push_back(Grid("", gridAdres, TekstCel(5, 1), Tekst<5>(soort, a + A::Huisnummer.off)));
  t.push_back(Grid("", gridAdres, TekstCel(4, 2), Tekst<4>(soort, a + A::Toevoeging.off)));
  t.push_back(Grid("Postcode, plaats en (evt) Land ", gridPlaats, TekstCel(9, 0), Tekst<9>(soort, a + A::Postcode.off)));
  // The cell is given 24 characters while the stored field holds 50; the template number must
  // follow the record, the cell number the screen.
  t.push_back(Grid("", gridPlaats, TekstCel(24, 1), Tekst<50>(soort, a + A::Woonplaats.off)));
  t.push_back(Grid("", gridPlaats, TekstCel(3, 2), Tekst<3>(soort, a + A::Landcode.off)));
}

// A person's name, BSN and date of birth at offset p of the record.
void Persoon(std::vector<TPaginaRij>& t, int soort, std::size_t p, const char* naamLabel, const char* voorletter,
             const char* tussenvoegsel, const char* achternaam, const char* bsnLabel, const char* bsn,
             const char* geboorte) {
  // The three parts of the name are separate grids, the last two marked Naast and without a label
  // of their own. The offsets add p to those of TPersoonRec; p is 4, 58 or 400 in the calls below.
  t.push_back(Grid(naamLabel, voorletter, TekstCel(10), Tekst<10>(soort, p + P::Voorletters.off)));
  t.push_back(Grid("", tussenvoegsel, TekstCel(10), Tekst<10>(soort, p + P::Tussenvoegsel.off)).Naast());
  t.push_back(Grid("", achternaam, TekstCel(30), Tekst<40>(soort, p + P::Achternaam.off)).Naast());
  t.push_back(Grid(bsnLabel, bsn, TekstCel(9, 0), Tekst<10>(soort, p + P::BSN.off)));
  t.push_back(Grid("", bsn, ToonTekst(2, 1), Tekst<2>(soort, p + P::BsnMerk.off)));
  t.push_back(Grid("Geboortedatum", geboorte, DatumCel(), Tekst<10>(soort, p + P::Geboortedatum.off)));
}

void Toelichting(std::vector<TPaginaRij>& t, int soort, std::size_t off, const char* id) {
  // Five lines, each 80 bytes after the one before: from offset 0 they start at 0, 80, 160, 240
  // and 320 and end just before 400, where the address, person or account number of such a record
  // begins. Only the first line gets the label.
  for (int r = 0; r < 5; ++r)
    t.push_back(Grid(r == 0 ? "Toelichting (eigen gebruik) " : "", id, TekstCel(60, 0, r),
                     Tekst<79>(soort, off + 80 * static_cast<std::size_t>(r))));
}

// "Nr." and the record buttons; the own-dwelling page hides them and shows
// the dwelling the current number names.
void Knoppen(std::vector<TPaginaRij>& t, int soort, TVeldFunctie nummer) {
  const TRecordKnoppen k = RecordKnoppen(soort);
  const bool verborgen = soort == kEigenWoning;
  TPaginaRij nr = Calc("Nr.", k.nummer, valInt, 0, 3, std::move(nummer));
  TPaginaRij vorige = Knop(k.vorige, "<");
  TPaginaRij volgende = Knop(k.volgende, ">");
  // Hidden rows are still added, so the named buttons and number exist on the own-dwelling page
  // too. Verborgen changes the row in place; the rows are moved into the table below and must not
  // be used after that.
  if (verborgen) {
    nr.Verborgen();
    vorige.Verborgen();
    volgende.Verborgen();
  }
  t.push_back(std::move(nr));
  t.push_back(std::move(vorige.Naast()));
  t.push_back(std::move(volgende.Naast()));
}

void Correctie(std::vector<TPaginaRij>& t, int soort, std::size_t correctie, std::size_t saldo) {
  // The ids of both grids come from CorrectieRij, by kind, while the caller gives the offsets. The
  // correction is typed, the balance only shown; in each call the balance lies 4 bytes after the
  // correction, as with 250 and 254.
  const TCorrectieRij n = CorrectieRij(soort);
  t.push_back(Grid(" ", n.correctie, Getal(), Bedrag(soort, correctie)));
  t.push_back(Grid(" ", n.saldo, Toon(), Bedrag(soort, saldo)));
}

// The amounts typed in lie at 230 to 238 and the results shown at 242, 246 and 258, with the
// correction and its balance between them at 250 and 254. Screen order thus differs from record
// order, and an offset cannot be derived from the row above it.
std::vector<TPaginaRij> EigenWoning() {
  const int s = kEigenWoning;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbVerhuurdeWoningen", "Vul verhuurde woningen e.d. op volgend scherm in"));
  t.push_back(Knop("btKopieerAdres", "Kopieer adres overledene"));
  Adres(t, s, 41, "KgAdresEW", "KgPlaatsEigenWoning");
  t.push_back(Grid("WOZ-waarde overlijdensjaar", "KgCijfersEW", Getal(0, 0), Bedrag(s, 230)));
  // Cells with the same grid id and rising row numbers fill one grid. The label ids of the later
  // rows end in the row number; the first row gets no explicit id.
  t.push_back(Grid("WOZ-waarde jaar na overlijden ", "KgCijfersEW", Getal(0, 1), Bedrag(s, 234)).LabelId("lblKgCijfersEW1"));
  t.push_back(Grid("Eventuele erfpachtcanon/jaar", "KgCijfersEW", Getal(0, 2), Bedrag(s, 238)).LabelId("lblKgCijfersEW2"));
  t.push_back(Grid("Einddatum erfpacht", "KgEinddatumErfpacht", DatumCel(), Tekst<8>(s, 327)));
  t.push_back(Radio("Serviceflat?", "ErgServiceFlat", kNeeJa, Antwoord(s, 226)).Tekens("nj"));
  t.push_back(Label("lbDanSomsEconomisch", "Dan soms economische waarde invullen ").Verborgen());
  t.push_back(Grid("WOZ-waarde", "KgberekendeWoning", Toon(0, 0), Bedrag(s, 242)));
  t.push_back(Grid("Af: waarde erfpachtcanon", "KgberekendeWoning", Toon(0, 1), Bedrag(s, 246)).LabelId("lblKgberekendeWoning1"));
  t.push_back(Grid("Waarde woning nalatenschap ", "KgberekendeWoning", Toon(0, 2), Bedrag(s, 258)).LabelId("lblKgberekendeWoning2"));
  t.push_back(Grid("Af: deel anderen", "KgAandeelDerdenWOning", Getal(), Bedrag(s, 262)));
  Correctie(t, s, 250, 254);
  Knoppen(t, s, Nummer(&ReturnData::HuidigEigenWoningNummer));
  return t;
}

std::vector<TPaginaRij> Onroer() {
  const int s = kOnroer;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbMaximaal50", "Maximaal 50 andere onroerende zaken, zie ook volgend scherm (PgDn). "));
  t.push_back(Radio("Type onroerende zaak ", "ErgTypeOnroer",
                    {"&1 Woning", "&2 Vakantiewoning (tijd)", "&3 Landgoed", "&4 Overig"}, Antwoord(s, 585))
                  .Tekens("1234"));
  t.push_back(Label("lbVulOokVolgend", "Vul ook volgend scherm in", loSubKop));
  Adres(t, s, 400, "KgAdresOnroer", "KgPlaatsOnroer");
  t.push_back(Grid("Waarde", "KgCijfersOnroer", Getal(0, 0), Bedrag(s, 603)));
  t.push_back(Grid("Eventuele erfpachtcanon/jaar", "KgCijfersOnroer", Getal(0, 1), Bedrag(s, 607)).LabelId("lblKgCijfersOnroer1"));
  t.push_back(Grid("Einddatum erfpacht", "KgErfpachtDatum", DatumCel(), Tekst<8>(s, 1025)));
  t.push_back(Radio("Verhuurd?", "ErgVerhuurd", {"&Niet", "&Deels", "&Geheel"}, Antwoord(s, 591)).Tekens("ndg"));
  t.push_back(Grid("Jaarlijks huurbedrag", "KgHuurbedragOnroer", Getal(), Bedrag(s, 611)));
  t.push_back(Radio("Reële huur (puntensysteem)?", "ERgPuntenSysteem", kNeeJa, Antwoord(s, 589)).Tekens("nj"));
  // The rented area stands above the total on the page but behind it in the record: 619 against
  // 615.
  t.push_back(Grid("Aantal m2 verhuurd", "KgVierkantMeters", GetalCel(valInt, 7), Bedrag(s, 619)));
  t.push_back(Grid("Totaal m2 ", "KgVierkantMeterstotaal", GetalCel(valInt, 7), Bedrag(s, 615)));
  t.push_back(Radio("Geldt vervreemdingsbeperking?", "ErgOnVerVreemdBaar", kNeeJa, Antwoord(s, 929)).Tekens("nj"));
  t.push_back(Grid("Waarde onverhuurd deel", "KgberekendeOnroer", Toon(0, 0), Bedrag(s, 623)));
  t.push_back(Grid("Af: waarde erfpachtcanon", "KgberekendeOnroer", Toon(0, 1), Bedrag(s, 631)).LabelId("lblKgberekendeOnroer1"));
  t.push_back(Grid("Waarde verhuurd deel", "KgberekendeOnroer", Toon(0, 2), Bedrag(s, 647)).LabelId("lblKgberekendeOnroer2"));
  t.push_back(Grid("Waarde woning nalatenschap ", "KgberekendeOnroer", Toon(0, 3), Bedrag(s, 659)).LabelId("lblKgberekendeOnroer3"));
  t.push_back(Grid("Af: aandeel anderen", "KgAandeelDerdenOnroer", Getal(), Bedrag(s, 663)));
  Correctie(t, s, 651, 655);
  Toelichting(t, s, 0, "KgOnroerToelichting");
  Knoppen(t, s, Nummer(&ReturnData::HuidigOnroerendeZaakNummer));
  return t;
}

// Extra data for a property already entered: the number comes from HuidigOnroerendeZaakNummer, the
// same as on the Onroer page, and no record buttons are added here. Both pages therefore go by one
// number.
std::vector<TPaginaRij> Landgoederen() {
  const int s = kLandgoederen;
  std::vector<TPaginaRij> t;
  t.push_back(Calc("Extra info bij ORZ nr", "ClOnroerZaakNr", valInt, 0, 3, Nummer(&ReturnData::HuidigOnroerendeZaakNummer)));
  t.push_back(Grid("", "KgAdresLanderij", ToonTekst(59), Tekst<59>(s, 859)).Naast());
  t.push_back(Grid("Kadastrale aanduiding", "KgKadastraal", TekstCel(59, 0, 0), Tekst<60>(s, 1034)));
  t.push_back(Grid("", "KgKadastraal", TekstCel(59, 0, 1), Tekst<60>(s, 1095)));
  t.push_back(Label("lbAdresIncompleet", "(als adres incompleet is"));
  t.push_back(Label("lbLandgoedTBS", "en bij landgoed of TBS)"));
  t.push_back(Radio("Pand is ter beschikking gesteld aan ", "ErgTBSAAN", {"&1 BV (met BOR)", "&2 Onderneming", "&3 Nvt"},
                    Antwoord(s, 1156))
                  .Tekens("123"));
  // The number typed in column 0 is a four-byte amount like the others. The text in column 1 is a
  // separate field at 1170 that is only shown, so it has to be filled outside this table.
  t.push_back(Grid("Vul nummer BV/onderneming in (1..5): ", "KgTbSPandNr", GetalCel(valInt, 2, 0), Bedrag(s, 1158)));
  t.push_back(Grid("", "KgTbSPandNr", ToonTekst(40, 1), Tekst<40>(s, 1170)));
  t.push_back(Grid("Liquidatiewaarde TBS-pand", "KGTbsPandLiq", Getal(), Bedrag(s, 1162)));
  t.push_back(Label("lbLandgoed", "Landgoed", loSubKop));
  t.push_back(Radio("Onder Natuurschoonwet?", "ErgLandgoederen",
                    {"&1 Gerangschikt", "&2 Aangevraagd", "&3 Niet gerangschikt", "&4 Nvt"}, Antwoord(s, 685))
                  .Tekens("1234"));
  t.push_back(Grid("Naam landgoed", "KgNaamLandGoed", TekstCel(40), Tekst<79>(s, 728)));
  t.push_back(Grid("Datum aanvraag erfgenamen", "KGDatumAanvraag", DatumCel(), Tekst<8>(s, 687)));
  t.push_back(Grid("Evt. beschikkingsnummer ", "KgBeschikkingsnummer", TekstCel(40), Tekst<50>(s, 808)));
  t.push_back(Radio("Opengesteld voor publiek? ", "ErgLandgoedOpengesteld", kNeeJa, Antwoord(s, 931)).Tekens("nj"));
  t.push_back(Radio("Komt voort uit APV?", "ErgKomtVOortAPV", kNeeJa, Antwoord(s, 933)).Tekens("nj"));
  KolomKoppen(t, "KgLandgoederen", "lbOpstallenLanderijen", {"Opstallen", "Landerijen"});
  // Two columns by two rows, stored row by row: the offset is 696 plus 8 for each row and 4 for
  // each column, so the "Landerijen" cell in row 1 is at 696 + 8 + 4 = 708. The left cell carries
  // the label of the row.
  t.push_back(Grid("Waarde economisch verkeer", "KgLandgoederen", Getal(0, 0), Bedrag(s, 696)));
  t.push_back(Grid("", "KgLandgoederen", Getal(1, 0), Bedrag(s, 700)));
  t.push_back(Grid("Bestemmingswaarde", "KgLandgoederen", Getal(0, 1), Bedrag(s, 704)).LabelId("lblKgLandgoederen1"));
  t.push_back(Grid("", "KgLandgoederen", Getal(1, 1), Bedrag(s, 708)));
  t.push_back(Grid("Mogelijke vrijstelling", "KgLandGoedVrij", Toon(), Bedrag(s, 720)));
  return t;
}

// The person starts at 400, right after the five lines of explanation. The correction and balance
// at 556 and 560 come before the value at 564, though the page shows them after it.
std::vector<TPaginaRij> Boedel() {
  const int s = kBoedel;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbMaximaal10Boedels", "U kunt maximaal 10 aandelen in niet verdeelde erfenis invullen"));
  t.push_back(Label("lbGegevensErflater", "Gegevens van degene wiens erfenis nog niet is verdeeld:"));
  t.push_back(Label("lbAchternaamVerplicht", "Achternaam en geboortedatum verplicht "));
  Persoon(t, s, 400, "Naam erflater", "kgBoedelVOorletter", "KgBoedelTussenvoegsel", "KgBoedelAchternaam",
          "BSN erflater", "KgBoedelBsn", "kgBoedelGeboortedatum");
  t.push_back(Grid("Waarde niet verdeelde erfenis", "kgBoedelWaarde", Getal(0, 0), Bedrag(s, 564)));
  t.push_back(Grid("Af: deel anderen", "kgBoedelWaarde", Getal(0, 1), Bedrag(s, 568)).LabelId("lblkgBoedelWaarde1"));
  Correctie(t, s, 556, 560);
  Toelichting(t, s, 0, "KgBoedelOmschrijving");
  Knoppen(t, s, Nummer(&ReturnData::HuidigBoedelNummer));
  return t;
}

// The fields pages 6, 7 and 8 share, by their names on the page.
struct TZaakNamen {
  // The members are filled by position. As they are all of one type, two swapped strings still
  // compile and give a field the name or label of another. overgenomen is the one member that is
  // passed as nullptr, and Zaak tests it for that.
  const char *naamLabel, *naam, *vormLabel, *vorm, *adresLabel, *adres, *plaats, *rsin, *goingLabel, *going,
      *liqLabel, *liq, *rekenLabel, *rekenwaarde, *partnerLabel, *partner, *erflaterLabel, *erflater, *overgenomen,
      *nalatenschap, *correctie, *saldo, *erfenis, *vergoedingLabel, *vergoeding, *doorLabel, *door;
};

// The rows can be shared because the three kinds of record keep these fields at the same offsets.
// vormen and tekens go together: one letter for each option, in the same order, as "&BV" and "&NV"
// with "bn".
void Zaak(std::vector<TPaginaRij>& t, int s, const TZaakNamen& n, std::vector<std::string> vormen,
          const char* tekens) {
  t.push_back(Grid(n.naamLabel, n.naam, TekstCel(40), Tekst<40>(s, 843)));
  t.push_back(Radio(n.vormLabel, n.vorm, std::move(vormen), Antwoord(s, 1332)).Tekens(tekens).Naast());
  Adres(t, s, 1350, n.adres, n.plaats, n.adresLabel);
  t.push_back(Grid("RSIN", n.rsin, TekstCel(9, 0), Tekst<40>(s, 884)));
  t.push_back(Grid("", n.rsin, ToonTekst(2, 1), Tekst<40>(s, 966)));
  t.push_back(Grid(n.goingLabel, n.going, Getal(), Bedrag(s, 0)));
  t.push_back(Grid(n.liqLabel, n.liq, Getal(), Bedrag(s, 4)));
  t.push_back(Grid(n.rekenLabel, n.rekenwaarde, Toon(), Bedrag(s, 8)));
  t.push_back(Grid(n.partnerLabel, n.partner, Getal(), Bedrag(s, 12)));
  // A null name for the taken-over part chooses between two layouts. With null, the share of the
  // deceased can be typed and the taken-over part becomes row 1 of the same grid, with an id such
  // as lblKgAbDeelErflater1. With a name, the share is only shown and the taken-over part gets its
  // own grid. The fields are the same either way, 20 and 32.
  if (n.overgenomen == nullptr) {
    t.push_back(Grid(n.erflaterLabel, n.erflater, Getal(0, 0), Bedrag(s, 20)));
    t.push_back(Grid("Af: Overgenomen (beding) ", n.erflater, Getal(0, 1), Bedrag(s, 32))
                    .LabelId(std::string("lbl") + n.erflater + "1"));
  } else {
    t.push_back(Grid(n.erflaterLabel, n.erflater, Toon(), Bedrag(s, 20)));
    t.push_back(Grid("Af: Overgenomen (beding) ", n.overgenomen, Getal(), Bedrag(s, 32)));
  }
  t.push_back(Grid("In nalatenschap ", n.nalatenschap, Toon(), Bedrag(s, 36)));
  Correctie(t, s, 40, 44);
  t.push_back(Grid("Waarde voor erfenis", n.erfenis, Toon(), Bedrag(s, 192)));
  t.push_back(Grid(n.vergoedingLabel, n.vergoeding, Getal(), Bedrag(s, 76)));
  t.push_back(Radio(n.doorLabel, n.door, kNeeJa, Antwoord(s, 1338)).Tekens("nj"));
}

std::vector<TPaginaRij> AbZonder() {
  const int s = kAbZonder;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbMaximaal20", "Maximaal 20 keer  aanmerkelijk belang zonder BOR (PgDn voor met BOR)"));
  Zaak(t, s,
       {"Naam van de onderneming ", "KgAbZonderNaamOnderneming", "", "ErgBvNvZonder",
        "Straat, huisnummer, toevoeging", "KgAdresABZonder", "KgPlaatsABZonder", "KgRSINABZonder", "Going concern",
        "KgGoingABZonder", "Liquidatie", "KgLiquidatieAbZonder", "Waarde hele onderneming", "KgRekenwaardeZonder",
        "Deel partner ", "KgAbPartnerZonder", "Deel overledene ", "KgAbDeelErflaterZonder", nullptr,
        "KgAbZonderNlatenschap1", "KgAbZonderCorrectieBEdrag", "KGSaldoABZonderDisplay", "KgAbZonderWaardeErfenis",
        "Vergoeding (i.v.m.beding)", "KgAbZonderVoortzetVergoeding", "Doorschuifregeling (in IB-aangifte gekozen)?",
        "ErgVoortzettenAB"},
       {"&BV", "&NV"}, "bn");
  t.push_back(Label("lbBijNeeAfrekenen", "Bij nee geldt afrekenen (zie F1-help) "));
  // Field 36 is shown a second time: Zaak already ties it to KgAbZonderNlatenschap1. Two grids
  // with different ids thus read one value.
  t.push_back(Grid("Relevant vermogen nalatenschap", "KgAbZonderNalatenschap", Toon(), Bedrag(s, 36)));
  t.push_back(Grid("Verkrijgingsprijs", "KgVerkrijgingprijsZonder", Getal(0, 0), Bedrag(s, 64)));
  t.push_back(Grid("Correctie-vermogen (zie F1-help)", "KgVerkrijgingprijsZonder", Getal(0, 1), Bedrag(s, 136))
                  .LabelId("lblKgVerkrijgingprijsZonder1"));
  t.push_back(Grid("Latentie berekenen over ", "KgAbLatentieZonder", Toon(0, 0), Bedrag(s, 132)));
  t.push_back(Grid("Berekende latentie", "KgAbLatentieZonder", Toon(0, 1), Bedrag(s, 160)).LabelId("lblKgAbLatentieZonder1"));
  t.push_back(Grid("In aanmerking te nemen bedrag", "KgAbLatentieZonder", Toon(0, 2), Bedrag(s, 164))
                  .LabelId("lblKgAbLatentieZonder2"));
  // The cell is marked read-only before it is copied into the row. The percentage is hidden on
  // this page and lies at 1160, not at the 1130 that the other two business pages use.
  TGridCel perc = PercentageCel(8, 2);
  perc.alleenLezen = true;
  t.push_back(Grid("", "KGAAndeelErfenis", perc, Perc(s, 1160)).Verborgen());
  Knoppen(t, s, Nummer(&ReturnData::ABZonderToonNummer));
  return t;
}

// The latency fields have the offsets of AbZonder (64, 136, 132, 160 and 164); this page adds the
// investment assets, the TBS buildings and the objective enterprise. Its number is HuidigABNummer,
// apart from the ABZonderToonNummer of the other page.
std::vector<TPaginaRij> AbNieuw() {
  const int s = kAbNieuw;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbMaximaal5AB", "Maximaal 5 aanmerkelijk belang met BOR (incl.bezitseis en voortzeteis)"));
  t.push_back(Label("lbZiePgUp", "Zie PgUp voor direct afrekenen of doorschuiven zonder BOR "));
  Zaak(t, s,
       {"Naam van de onderneming ", "KgAbNaamOnderneming", "", "ErgBvNv", "Straat, huisnummer, toevoeging",
        "KgAdresAb", "KgPlaatsAB", "KgRSINAB", "Waarde going concern ", "KgGoingAB", "Liquidatiewaarde",
        "KgLiquidatieAb", "Waarde hele ondern (incl. beleg)", "KgRekenwaarde", "Deel partner ", "KgAbPartner",
        "Deel overledene", "KgAbDeelErflater", nullptr, "KgNalatenschapABmet1", "KgAbCorrectieBEdrag",
        "KGSaldoABDisplay", "KgWaardeErfenisABmet", "Vergoeding (beding) ", "KgAbVoortzetVergoeding",
        "Doorschuifregeling (in IB)?", "ErgabDoorschuiven"},
       {"&BV", "&NV"}, "bn");
  t.push_back(Grid("Hierin begrepen beleggingsvermogen", "KgABBeleggingsvermogen", Getal(), Bedrag(s, 260)));
  t.push_back(Grid("Relevant vermogen nalatenschap", "KgNalatenschapABmet", Toon(), Bedrag(s, 36)));
  t.push_back(Grid("Verkrijgingsprijs", "KgVerkrijgingprijs", Getal(0, 0), Bedrag(s, 64)));
  t.push_back(Grid("Correctie latentie over", "KgVerkrijgingprijs", Getal(0, 1), Bedrag(s, 136)).LabelId("lblKgVerkrijgingprijs1"));
  t.push_back(Grid("Latentie berekenen over ", "KgAbLatentie", Toon(0, 0), Bedrag(s, 132)));
  t.push_back(Grid("Berekende latentie", "KgAbLatentie", Toon(0, 1), Bedrag(s, 160)).LabelId("lblKgAbLatentie1"));
  t.push_back(Grid("In aanmerking te nemen bedrag", "KgAbLatentie", Toon(0, 2), Bedrag(s, 164)).LabelId("lblKgAbLatentie2"));
  t.push_back(Grid("Beleggingsvermogen in erfenis", "KgABBeleggingsvermogeninerfenis", Getal(), Bedrag(s, 304)));
  t.push_back(Grid("TBS panden in erfenis", "KgAbTBSinErfenis", Toon(), Bedrag(s, 284)));
  // Row order and record order differ: rows 0 to 3 read 240, 232, 244 and 256. When rows are
  // rearranged, the offset must move with its label.
  t.push_back(Grid("Objectieve onderneming: ond.vermogen", "KgABObjectiefEnPandenBOR", Toon(0, 0), Bedrag(s, 240)));
  t.push_back(Grid("Kwalificerend beleggingsvermogen", "KgABObjectiefEnPandenBOR", Toon(0, 1), Bedrag(s, 232))
                  .LabelId("lblKgABObjectiefEnPandenBOR1"));
  t.push_back(Grid("TBS panden in objectieve onderneming ", "KgABObjectiefEnPandenBOR", Toon(0, 2), Bedrag(s, 244))
                  .LabelId("lblKgABObjectiefEnPandenBOR2"));
  t.push_back(Grid("Waarde objectieve onderneming bij BOR", "KgABObjectiefEnPandenBOR", Toon(0, 3), Bedrag(s, 256))
                  .LabelId("lblKgABObjectiefEnPandenBOR3"));
  TGridCel perc = PercentageCel(12, 4);
  perc.alleenLezen = true;
  t.push_back(Grid("Indien BOR (kies bij verkrijgers)", "KGPercABbijBof", perc, Perc(s, 1130)));
  t.push_back(Label("lbBelastAB", "belast").Naast());
  Knoppen(t, s, Nummer(&ReturnData::HuidigABNummer));
  return t;
}

// The one business page that gives overgenomen a name, so the share of the deceased is shown and
// not typed. Its five legal forms go with the letters e, v, m, c and o in that order, each the
// first letter of its option.
std::vector<TPaginaRij> Onderneming() {
  const int s = kOnderneming;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbMaximaal5", "Maximaal 5"));
  Zaak(t, s,
       {"Naam onderneming ", "KgONDNaamOnderneming", "Type onderneming", "ErgOndVorm", "Straat, huisnr, toevoeging",
        "KgAdresOND", "KgPlaatsOND", "KgRSINOND", "Waarde going concern", "KgGoingOND", "Liquidatiewaarde",
        "KgLiquidatieOND", "Waarde hele ondern (incl. beleg)", "KgOndRekenwaarde", "Deel echtgenoot/partner ",
        "KgONDPartner", "Deel overledene", "KgONDDeelErflater", "KgONDOvergenomen", "KgOndernemingInNalatenschap",
        "KgONDCorrectieBEdrag", "KGSaldoONDDisplay", "KGWaardeEfenisOnderneming", "Vergoeding (beding) ",
        "KgOndVoortzetVergoeding", "Doorschuifregeling (in IB)?", "ErgVoortzettenOnderneming"},
       {"&Eenmansz", "&Vof", "&Maats", "&Cv", "&Overig"}, "evmco");
  t.push_back(Grid("Hierin begrepen beleggingsvermogen", "kgOndBeleggingsvermogen", Getal(), Bedrag(s, 260)));
  // The shares at 208, 212 and 216 are typed, while the reserves in the estate at 224 are only
  // shown. The subtraction named in the labels is not done in this table, which only ties cells to
  // fields.
  t.push_back(Grid("Af: Deel anderen", "KgONDDeelAnderen", Getal(), Bedrag(s, 208)));
  t.push_back(Grid("Stille reserves gehele onderneming", "KgOndStilleReserves", Getal(0, 0), Bedrag(s, 172)));
  t.push_back(Grid("Af: Stille reserves anderen", "KgOndStilleReserves", Getal(0, 1), Bedrag(s, 212))
                  .LabelId("lblKgOndStilleReserves1"));
  t.push_back(Grid("Af: Stille reserv.echtgen./partner buiten gem. ", "KgOndStilPartner", Getal(), Bedrag(s, 216)));
  t.push_back(Grid("Stille reserves in nalatenschap", "KgStilInNalatenschap", Toon(), Bedrag(s, 224)));
  t.push_back(Grid("Berekende latentie ", "KgONDLatentie", Toon(0, 0), Bedrag(s, 160)));
  t.push_back(Grid("In aanmerking te nemen bedrag", "KgONDLatentie", Toon(0, 1), Bedrag(s, 164)).LabelId("lblKgONDLatentie1"));
  t.push_back(Grid("Stand FOR (t.b.v.partner)", "KGFOR", Getal(0, 0), Bedrag(s, 180)));
  t.push_back(Grid("", "KGFOR", Toon(1, 0), Bedrag(s, 60)));
  t.push_back(Grid("Beleggingsvermogen (in erfenis)", "kgOndBeleggingsvermogenErfenis", Getal(), Bedrag(s, 304)));
  t.push_back(Grid("TBS panden (in erfenis) ", "KgPandenErfenisOV", Toon(), Bedrag(s, 284)));
  t.push_back(Grid("Objectieve onderneming: ond.vermogen", "KgObjectieveONderNemingOV", Toon(0, 0), Bedrag(s, 240)));
  t.push_back(Grid("TBS panden (obj.ondern) ", "KgObjectieveONderNemingOV", Toon(0, 1), Bedrag(s, 244))
                  .LabelId("lblKgObjectieveONderNemingOV1"));
  t.push_back(Grid("Waarde objectieve onderneming bij BOR", "KgObjectieveONderNemingOV", Toon(0, 2), Bedrag(s, 256))
                  .LabelId("lblKgObjectieveONderNemingOV2"));
  TGridCel perc = PercentageCel(10, 2);
  perc.alleenLezen = true;
  t.push_back(Grid("Indien BOR (kies bij verkrijgers)", "KGPercONDbijBof", perc, Perc(s, 1130)));
  t.push_back(Label("lbBelastOND", "belast").Naast());
  Knoppen(t, s, Nummer(&ReturnData::OndernemingToonNummer));
  return t;
}

std::vector<TPaginaRij> Hypotheken() {
  const int s = kHypotheken;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbMaximaal10Hypotheken", "U kunt maximaal 10 hypotheken invullen"));
  t.push_back(Grid("Rekeningnummer ", "KgHypotheekRekeningNr", TekstCel(34), Tekst<34>(s, 400)));
  // Columns 0 and 1 are typed, column 2 is only shown; the three lie side by side at 558, 562 and
  // 566.
  t.push_back(Grid("Stand  / nog te betalen rente", "kgHypotheekStand", Getal(0), Bedrag(s, 558)));
  t.push_back(Grid("", "kgHypotheekStand", Getal(1), Bedrag(s, 562)));
  t.push_back(Grid("", "kgHypotheekStand", Toon(2), Bedrag(s, 566)));
  t.push_back(Grid("Indien levens/ongevallen verzekering, het bedrag van de uitkering: ", "KgLOenANderen",
                   Getal(0, 0), Bedrag(s, 570)));
  t.push_back(Grid("Af: deel anderen", "KgLOenANderen", Getal(0, 1), Bedrag(s, 586)).LabelId("lblKgLOenANderen1"));
  Correctie(t, s, 574, 578);
  // The field holds 79 characters though the cell takes 40. It fills 80 bytes from 437, so the
  // policy number starts at 517, and the 41 bytes of that end where the balance at 558 begins.
  t.push_back(Grid("Naam instelling verzekering", "kgLomsLO", TekstCel(40, 0, 0), Tekst<79>(s, 437)));
  t.push_back(Grid("Polisnummer verzekering", "kgLomsLO", TekstCel(40, 0, 1), Tekst<40>(s, 517)).LabelId("lblkgLomsLO1"));
  Toelichting(t, s, 0, "KgHypotheekToelichting");
  Knoppen(t, s, Nummer(&ReturnData::HuidigHypotheekNummer));
  return t;
}

// The record starts with two answers at 0 and 2, so the person begins at 4 and each personal field
// is at 4 plus its offset in TPersoonRec. The explanation lies far behind, at 3713, unlike the
// pages where it opens the record.
std::vector<TPaginaRij> SchuldErfgenamen() {
  const int s = kSchuldErfgenamen;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbMaximaal10Schulden", "U kunt maximaal 10 schulden aan erfgenamen invullen "));
  t.push_back(Label("lbTotaalPerPartner", "Vul zo mogelijk totaalbedrag in per eerder overleden partner!"));
  t.push_back(Label("lbZieVolgende", "Zie de volgende schermen voor hulpberekeningen van de waarde van de schuld "
                                     "inclusief (variabele) rente. "));
  Persoon(t, s, 4, "Naam overleden partner", "KgOudpartnerVoorletter", "KgOudpartnertussenvoegsel",
          "KgOudpartnerAchternaam", "Burgerservicenummer", "KgOudpartnerBSN", "KgOudpartnerGebdatum");
  t.push_back(Grid("Datum overlijden", "KgOudpartnerOverldatum", DatumCel(), Tekst<10>(s, 4 + P::Overlijdensdatum.off)));
  t.push_back(Grid("Oorspronkelijke schuld", "KgSchuldBedragErfgenamen", Getal(), Bedrag(s, 160)));
  t.push_back(Grid("Rentepercentage", "kgRentePercentageErfgenaam", PercentageCel(4, 3), Perc(s, 164)));
  t.push_back(Grid("Enkelv./Sameng          E/S", "KGESErfgenaam", Es(), Antwoord(s, 0)));
  t.push_back(Radio("Variabel percentage?", "ERgVariabelSchuldErf", kNeeJa, Antwoord(s, 2)).Tekens("nj"));
  t.push_back(Grid("Opgebouwd rentebedrag", "kgOpgebouwdeRenteErfgenaam", GetalCel(valPosInt, 11), Bedrag(s, 174)));
  t.push_back(Grid("Af: deel anderen", "KgAandeelAnderenErfgenamen", Getal(), Bedrag(s, 3691)));
  Correctie(t, s, 3679, 3683);
  Toelichting(t, s, 3713, "KgSchuldErfgenaamOmschrijving");
  Knoppen(t, s, Nummer(&ReturnData::HuidigSchuldErfgenaamNummer));
  return t;
}

// A calculation sheet for a debt in up to ten parts. It has no record buttons, and the name and
// date of death are only shown, from the offsets that SchuldErfgenamen uses for the person.
std::vector<TPaginaRij> Schulden() {
  const int s = kSchulden;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbNietVerzonden", "Deze hulpberekening wordt NIET verzonden"));
  t.push_back(Label("lbBovenmatigFicties", "Verwerk zelf de bovenmatige rente bij Ficties.  Bij eerste overlijden "
                                           "voor 1-1-1993 geldt uitzondering. "));
  t.push_back(Label("lbTotaleSchuld", "Verwerk zelf de totale schuld  én de totale rente als schuld bij rubriek "
                                      "620.00 (PgUp)"));
  t.push_back(Grid("Naam en overlijdensdatum eerder overledene  (PgUp)", "kgEerderOvlPartner", ToonTekst(40, 0),
                   Tekst<40>(s, 4 + P::Achternaam.off)));
  t.push_back(Grid("", "kgEerderOvlPartner", ToonTekst(10, 1), Tekst<10>(s, 4 + P::Overlijdensdatum.off)));
  {
    const char* koppen[7] = {"Omschrijving", "Datum vanaf", "Schuldbedrag", "Rente%", "E/S", "Rente", "Bovenmatig"};
    for (int k = 0; k < 7; ++k)
      t.push_back(Label("lbKopVerdeling" + std::to_string(k), koppen[k]).Kolom("KGOVerbedeling", k).Naast(k > 0));
  }
  for (int r = 0; r < 10; ++r) {
    // Each row takes 88 bytes from 178 on: row 3 starts at 178 + 264 = 442, and the tenth ends at
    // 1058, where the first total is. Inside a row the amounts at 52, 56 and 64 come before the
    // percentage at 68, which is not the order of the columns, so each cell needs its own offset.
    const std::size_t g = 178 + 88 * static_cast<std::size_t>(r);
    TGridCel rente = Toon(5, r);
    TGridCel boven = Toon(6, r);
    t.push_back(Grid("", "KGOVerbedeling", TekstCel(18, 0, r), Tekst<40>(s, g)));
    t.push_back(Grid("", "KGOVerbedeling", DatumCel(1, r), Tekst<8>(s, g + 41)));
    t.push_back(Grid("", "KGOVerbedeling", Getal(2, r), Bedrag(s, g + 52)));
    t.push_back(Grid("", "KGOVerbedeling", PercentageCel(4, 3, 3, r), Perc(s, g + 68)));
    t.push_back(Grid("", "KGOVerbedeling", Es(4, r), Antwoord(s, g + 50)));
    t.push_back(Grid("", "KGOVerbedeling", rente, Bedrag(s, g + 56)));
    t.push_back(Grid("", "KGOVerbedeling", boven, Bedrag(s, g + 64)));
  }
  // The totals under the debt, interest and excess columns.
  t.push_back(Calc("", "Clschuld", valInt, 0, 12, Bedrag(s, 1058)).Kolom("KGOVerbedeling", 2));
  // The totals repeat the spacing of a row: 1058, 1062 and 1070 lie as far apart as 52, 56 and 64.
  // The column numbers 2, 5 and 6 must follow any change in the grid's columns.
  t.push_back(Calc("", "clrente", valInt, 0, 12, Bedrag(s, 1062)).Kolom("KGOVerbedeling", 5).Naast());
  t.push_back(Calc("", "ClBovenmatig", valInt, 0, 12, Bedrag(s, 1070)).Kolom("KGOVerbedeling", 6).Naast());
  return t;
}

// The sheet for a debt with a changing rate: one debt amount above fifty periods, each with a
// start date, a rate and E or S. Like Schulden it has no record buttons.
std::vector<TPaginaRij> VarRente() {
  const int s = kVarRente;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbTotaalRentebedrag", "Gebruik het totaal rentebedrag van de hulpberekening zo nodig bij "
                                           "rubriek 620.00 (2x PgUp)"));
  t.push_back(Label("lbBovenmatigFicties2", "Verwerk zelf de bovenmatige rente bij Ficties.  Bij eerste overlijden "
                                            "voor 1-1-1993 geldt uitzondering. "));
  t.push_back(Grid("Naam en overlijdensdatum eerder overledene  (2x PgUp)", "KgVarRenteErfgenaam", ToonTekst(40, 0),
                   Tekst<40>(s, 4 + P::Achternaam.off)));
  t.push_back(Grid("", "KgVarRenteErfgenaam", ToonTekst(10, 1), Tekst<10>(s, 4 + P::Overlijdensdatum.off)));
  t.push_back(Grid("Schuldbedrag", "kgSchuldBedrag", GetalCel(valPosInt, 11), Bedrag(s, 1149)));
  {
    const char* koppen[4] = {"Datum vanaf", "Rente%", "E/S", "Rentebedrag"};
    for (int k = 0; k < 4; ++k)
      t.push_back(Label("lbKopVarRente" + std::to_string(k), koppen[k]).Kolom("kgSchuldVarRente", k).Naast(k > 0));
  }
  for (int r = 0; r < 50; ++r) {
    // Each row takes 50 bytes from 1153, right after the debt amount at 1149. Row 49 starts at
    // 1153 + 2450 = 3603 and ends at 3653, the place of the total.
    const std::size_t g = 1153 + 50 * static_cast<std::size_t>(r);
    // Unlike in Schulden, the interest here is an Ext80 and not a whole amount; that is why it is
    // bound through Perc and its cell gets two decimals. Bedrag would read four of its ten bytes
    // as a number.
    TGridCel rente = GetalCel(valPosExt, 14, 3, r);
    rente.decimalen = 2;
    rente.alleenLezen = true;
    t.push_back(Grid("", "kgSchuldVarRente", DatumCel(0, r), Tekst<8>(s, g)));
    t.push_back(Grid("", "kgSchuldVarRente", PercentageCel(4, 3, 1, r), Perc(s, g + 28)));
    t.push_back(Grid("", "kgSchuldVarRente", Es(2, r), Antwoord(s, g + 38)));
    t.push_back(Grid("", "kgSchuldVarRente", rente, Perc(s, g + 40)));
  }
  // The total interest under its column.
  t.push_back(Calc("", "CalcLabel1", valPosInt, 0, 12, Bedrag(s, 3653)).Kolom("kgSchuldVarRente", 3));
  t.push_back(Calc("Bovenmatig", "CalcLabel2", valPosInt, 0, 12, Bedrag(s, 3661)));
  return t;
}

// The record starts with the answers, then the date of the deed at 8, which takes 9 bytes, the
// description at 17, which takes 41, and the person at 58. The page puts the description first and
// the date after the person.
std::vector<TPaginaRij> Schenking() {
  const int s = kSchenking;
  std::vector<TPaginaRij> t;
  t.push_back(Label("lbMaximaal40", "U kunt maximaal 40 schenkingen op papier invullen. "));
  t.push_back(Label("lbNotarieleAkte", "Het gaat hier alleen om schenkingen waarvoor een notariële akte is gemaakt. "));
  t.push_back(Grid("Omschrijving", "KgSchenkingOpPapierOms", TekstCel(40), Tekst<40>(s, 17)));
  t.push_back(Label("lbEigenGebruik", "Voor eigen gebruik ").Naast());
  Persoon(t, s, 58, "Naam ontvanger schenking", "KgSchenkingOpPapierVoorletter", "KgSchenkingOpPapiertussenvoegsel",
          "KgSchenkingOpPapierAchternaam", "BSN", "KgSchenkingOpPapierBSN", "KgSchenkingOpPapierGebdatum");
  t.push_back(Grid("Datum akte", "KgDatumAKteSchenking", DatumCel(), Tekst<8>(s, 8)));
  t.push_back(Grid("Rentepercentage", "kgRentePercentageSchenkingOpPapier", PercentageCel(4, 3), Perc(s, 248)));
  t.push_back(Grid("Enkelv./Sameng          E / S", "KGESSchenkingOpPapier", Es(), Antwoord(s, 4)));
  t.push_back(Radio("Variabel rentepercentage?", "ErgVariabeleRente", kNeeJa, Antwoord(s, 6)).Tekens("nj"));
  t.push_back(Radio("Is er daadwerkelijk de vereiste rente betaald? ", "ErgRenteBetaaldSchenkingOpPapier", kNeeJa,
                    Antwoord(s, 2))
                  .Tekens("nj"));
  t.push_back(Grid("Waarde schenking op papier", "KgBedragSchenkingOpPapier", Getal(0, 0), Bedrag(s, 258)));
  t.push_back(Grid("Dit jaar nog te betalen rente", "KgBedragSchenkingOpPapier", Getal(0, 1), Bedrag(s, 262))
                  .LabelId("lblKgBedragSchenkingOpPapier1"));
  t.push_back(Grid("Af: deel anderen", "KgAandeelAnderenSchenkingOpPapier", Getal(), Bedrag(s, 226)));
  Correctie(t, s, 214, 218);
  t.push_back(Label("lbVerrekening", "T.b.v. verrekening schenkbelasting", loSubKop));
  t.push_back(Grid("Bedrag fictie", "kgbedragFictie", Toon(), Bedrag(s, 270)));
  t.push_back(Grid("Betaalde schenkbelasting", "kgSchenkbelasting", Getal(), Bedrag(s, 330)));
  t.push_back(Grid("Datum betaald", "kgDatumBetaald", DatumCel(), Tekst<8>(s, 321)));
  // Toon cannot be used here because the cell needs valPosInt, so the two flags it would set are
  // set by hand.
  TGridCel verrek = GetalCel(valPosInt, 12);
  verrek.alleenLezen = true;
  verrek.toonNul = true;
  t.push_back(Grid("Te verrekenen belasting/rente", "kgVerrekSRSB", verrek, Bedrag(s, 334)));
  t.push_back(Label("lbFictieVraag14", "Vul zonodig de waarde van de fictie in bij vraag 14 (Verkrijgers, tab F3) "));
  Knoppen(t, s, Nummer(&ReturnData::HuidigSchenkingOpPapierNummer));
  return t;
}

// The overview has no current record. Its main grid reads Boedeloverzicht, without the ReturnData
// passed in, and the costs below read RubriekTotalen of that ReturnData. Every amount cell is
// read-only, so nothing is entered on this page.
std::vector<TPaginaRij> Overzicht() {
  std::vector<TPaginaRij> t;
  // The heading's three words, each over its own column of the estate
  // results (private, community, the deceased's share).
  t.push_back(Label("lbOverzichtKop", "Privé", loSubKop).Kolom("KgBEzit", 0));
  t.push_back(Label("lbOverzichtKop1", "Gemeenschappelijk", loSubKop).Kolom("KgBEzit", 1).Naast());
  t.push_back(Label("lbOverzichtKop2", "Erfenis", loSubKop).Kolom("KgBEzit", 2).Naast());
  for (int r = 0; r < 16; ++r) {
    const TOverzichtRegel& o = kOverzichtRegels[r];
    for (int c = 0; c < 4; ++c) {
      TGridCel cel = Toon(c, r);
      const int regel = o.regel;
      TPaginaRij cell = Grid(c == 0 ? o.tekst : "", "KgBEzit", cel, [c, regel](ReturnData&, const TKoppelContext&) {
        return TVariabele::Van(returndata::I32{0}, reinterpret_cast<std::uint8_t*>(Boedeloverzicht.adres(c, regel - 1)));
      });
      // The line's caption opens the rubric.
      if (c == 0) cell.LabelId(std::string("lnkBezit") + std::to_string(r)).Koppeling(o.link);
      t.push_back(std::move(cell));
    }
  }
  const struct {
    const char* tekst;
    const char* link;
    int entry;
  } kosten[3] = {{"Kosten begrafenis/crematie", "Bezit\\805.00", 53},
                 {"Uitkeringen ", "Bezit\\806.00", 54},
                 {"Overige kosten t.l.v. de nalatenschap", "Bezit\\840.00", 52}};
  for (int r = 0; r < 3; ++r) {
    // The entry is copied out of the local array, which no longer exists when the function runs.
    // The entries 53, 54 and 52 are places in RubriekTotalen and do not follow the order of the
    // rows.
    const int k = kosten[r].entry;
    t.push_back(Grid(kosten[r].tekst, "KgKostenNalatenschap", Toon(0, r), [k](ReturnData& rd, const TKoppelContext&) {
                  return TVariabele::Element(rd.RubriekTotalen, returndata::TellerIndex{k});
                })
                    .LabelId(std::string("lnkKosten") + std::to_string(r))
                    .Koppeling(kosten[r].link));
  }
  return t;
}

}  // namespace

// The lines of the overview in screen order: caption, link and line number in Boedeloverzicht. The
// numbers do not rise with the rows, so a new line must bring its own. The size 16 also stands in
// the loop of Overzicht, and the two must change together.
const TOverzichtRegel kOverzichtRegels[16] = {
    {"Eigen woning", "Bezit\\300.00", 18},
    {"Overige onroerende zaken", "Bezit\\305.00", 17},
    {"Roerende zaken", "Bezit\\330.00", 7},
    {"Bank- en spaarrekeningen", "Bezit\\340.00", 8},
    {"Contant geld", "Bezit\\340.10", 9},
    {"Effecten, aandelen, enz.", "Bezit\\350.00", 10},
    {"Vorderingen", "Bezit\\360.10", 11},
    {"Aandeel niet verdeelde erfenis", "Bezit\\370.00", 23},
    {"Andere bezittingen", "Bezit\\370.10", 24},
    {"Aanmerkelijk belang (zonder BOR)", "Bezit\\380.00", 38},
    {"Aanmerkelijk belang (met BOR)", "Bezit\\400.00", 39},
    {"Ondernemingsvermogen", "Bezit\\500.00", 13},
    {"Hypotheekschulden", "Bezit\\610.00", 31},
    {"Schulden aan erfgenamen", "Bezit\\620.00", 32},
    {"Schenkingen op papier", "Bezit\\630.00", 33},
    {"Andere schulden", "Bezit\\630.20", 34},
};

// The names are in the order previous, next, number. The kinds listed are those whose builders
// call Knoppen; the overview, Landgoederen and the two calculation sheets have no record buttons
// and get empty names.
TRecordKnoppen RecordKnoppen(int soort) {
  switch (soort) {
    case kEigenWoning: return {"btVorigeEigenWoning", "btVolgendeEigenWoning", "ClEigenWOninGNr"};
    case kOnroer: return {"btVorigeOnroer", "btVolgendeOnroer", "ClOnroerNr"};
    case kBoedel: return {"btVorigeBoedel", "btVolgendeBoedel", "ClNrBoedel"};
    case kAbZonder: return {"btVorigeAbZonder", "btVolgendeAbZonder", "ClNummerAbZonder"};
    case kAbNieuw: return {"btVorigeAb", "btVolgendeAb", "ClNrab"};
    case kOnderneming: return {"btVorigeOnderneming", "btVolgendeOnderneming", "ClToonNummerOnderneming"};
    case kHypotheken: return {"btVorigeHypotheek", "btVolgendeHypotheek", "ClNrHypotheek"};
    case kSchuldErfgenamen: return {"btVorigeSchuldErfgenaam", "btVolgendeSchuldErfgenaam", "ClNrSchuldErfgenaam"};
    case kSchenking: return {"btVorigeSchenking", "btVolgendeSchenking", "ClNrSchenkingOpPapier"};
    default: return {"", "", ""};
  }
}

// Builds the table anew at each call, so a caller may change its own copy. A kind not listed gives
// an empty table, not an error. A new kind needs a case here, and one in RecordKnoppen when its
// builder uses Knoppen.
std::vector<paginatabel::TPaginaRij> PaginaRijen(int soort) {
  switch (soort) {
    case kOverzicht: return Overzicht();
    case kEigenWoning: return EigenWoning();
    case kOnroer: return Onroer();
    case kLandgoederen: return Landgoederen();
    case kBoedel: return Boedel();
    case kAbZonder: return AbZonder();
    case kAbNieuw: return AbNieuw();
    case kOnderneming: return Onderneming();
    case kHypotheken: return Hypotheken();
    case kSchuldErfgenamen: return SchuldErfgenamen();
    case kSchulden: return Schulden();
    case kVarRente: return VarRente();
    case kSchenking: return Schenking();
    default: return {};
  }
}

}  // namespace bezit
