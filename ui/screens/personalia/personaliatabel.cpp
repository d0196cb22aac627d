/*
 * Describes the five pages of the personal-data screen as lists of rows, in which an input row
 * ties a control id to a field of the return. Each page function appends its rows from top to
 * bottom, and PersonaliaPaginas puts the lists in page order 0 to 4, the numbering that the
 * titles, the help topics and the rules also use. The rules switch controls by id, so an id
 * changed here must change there too. Rows may share an id, forming the cells of one grid, and two
 * pages may share a field. No state is kept: each call builds new rows.
 */
#include "ui/screens/personalia/personaliatabel.h"

#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"

namespace personalia {

using namespace paginatabel;
namespace T = returndata::Tekst;
namespace K = returndata::Keuze;
namespace Tl = returndata::Teller;
namespace B = returndata::Bedrag;
namespace P = returndata::TPersoonRec;
namespace A = returndata::TAdresRec;
namespace AdresNr = returndata::AdresNr;
namespace PersoonNr = returndata::PersoonNr;

namespace {

// Option lists shared by several questions. The rules test the stored answer, such as "j", and not
// these captions; a question with a third choice brings its own list.
const std::vector<std::string> kNeeJa = {"Nee", "Ja"};
const std::vector<std::string> kManVrouw = {"Man", "Vrouw"};

// Street, number and addition of an address in one grid.
void Straat(std::vector<TPaginaRij>& r, const char* label, const char* id, int adres) {
  // The last argument of TekstCel is the column here, so the three rows fill columns 0, 1 and 2 of
  // one grid. The label goes on the first row alone, which gives the whole address line a single
  // caption. The rows are appended to r, so the call must stand where the address belongs on the
  // page.
  r.push_back(Grid(label, id, TekstCel(24, 0), AdresVeld(adres, A::Straat)));
  r.push_back(Grid("", id, TekstCel(5, 1), AdresVeld(adres, A::Huisnummer)));
  r.push_back(Grid("", id, TekstCel(4, 2), AdresVeld(adres, A::Toevoeging)));
}

// A calculated value with its caption and "%".
void Waarde(std::vector<TPaginaRij>& r, const char* label, const char* labelId, const char* id, const char* procentId,
            returndata::BedragIndex k) {
  // Takes three ids, for the caption, the value and the percent sign. A rule that hides the value
  // has to name all three, as RegelsPagina1 does with NlSamengestRentZT, lblSamengestRentZT and
  // NlProcentZT1; otherwise a loose caption or "%" stays on the page.
  r.push_back(Calc(label, id, valExt, 2, 5, BedragVeld(k)).LabelId(labelId));
  r.push_back(Label(procentId, "%").Naast());
}

// Page 0. Warnings and ages stand beside the field they concern, through Naast(), which refers to
// the row before it; inserting a row between the two would move the warning to another field.
// RegelsPagina0 decides which of them are seen.
std::vector<TPaginaRij> Overledene() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Overledene", "lbKopOverledene"));
  r.push_back(Grid("Datum van overlijden in ###+", "kgDatumOverl", DatumCel(), TekstVeld(T::Overlijdensdatum)));
  // This label and the next share the place beside the date and are not shown together: an empty
  // date shows this one, "15032020" the next, and "15032021" neither.
  r.push_back(Label("Invullen1", "Vul datum overlijden in", loAttentie).Naast());
  r.push_back(Label("lbSituatieDatum", "Verzending alleen bij overlijden in ###+", loAttentie).Naast());
  r.push_back(Grid("Voorletter(s), tussenv. en achternaam", "kgVoorlettersOverl", TekstCel(10),
                   PersoonVeld(PersoonNr::Overledene, P::Voorletters)));
  r.push_back(Grid("", "kgTussenvoegselOverl", TekstCel(10), PersoonVeld(PersoonNr::Overledene, P::Tussenvoegsel)).Naast());
  r.push_back(Grid("", "kgAchternaamOverl", TekstCel(34), PersoonVeld(PersoonNr::Overledene, P::Achternaam)).Naast());
  r.push_back(Grid("Geboortedatum", "kgGebDatOverl", DatumCel(), PersoonVeld(PersoonNr::Overledene, P::Geboortedatum)));
  // The caption is just a start value. Once both dates are known, RegelsPagina0 replaces it with
  // the age, for example "Leeftijd = 83".
  r.push_back(Label("lbLeeftijd1", "Leeftijd = ").Naast());
  r.push_back(Grid("Burgerservicenummer", "kgSofiOverl", TekstCel(9), PersoonVeld(PersoonNr::Overledene, P::BSN)));
  r.push_back(Label("lbFoutSofi", "Onjuist Burgerservicenummer ", loAlarm).Naast());
  // The deceased's sex is kept in a text field, while the partner's, further down, is kept in a
  // choice field, although both rows use the same options.
  r.push_back(Radio("Geslacht", "ErgGeslachtOverledene", kManVrouw, TekstVeld(T::GeslachtOverledene)));
  r.push_back(Kop("Adres overledene", "lbKopAdresOverledene"));
  r.push_back(Label("lbAdresNietVerzonden", "Adres(sen) vanaf 2021 niet meer verzonden ", loInfo));
  Straat(r, "Straat, huisnummer en toevoeging", "kgAdresOverl", AdresNr::Overledene);
  r.push_back(Grid("Postcode en woonplaats", "kgPostcodeOverl", TekstCel(10), AdresVeld(AdresNr::Overledene, A::Postcode)));
  r.push_back(Grid("", "kgWoonplaatsOverl", TekstCel(30), AdresVeld(AdresNr::Overledene, A::Woonplaats)).Naast());
  r.push_back(Grid("Landcode en land", "kgLandcodeOverledene", TekstCel(3), AdresVeld(AdresNr::Overledene, A::Landcode)));
  // The country name has a text field of its own outside the address record, which supplies the
  // country code.
  r.push_back(Grid("", "kgLandOverledene", TekstCel(40), TekstVeld(T::LandOverledene)).Naast());
  r.push_back(Kop("Partnersituatie op de sterfdag", "lbKopPartnersituatie"));
  // The digit that starts each caption is the value the rules compare: "3" opens the
  // living-together question and "4" suppresses the partner's age.
  r.push_back(Radio("", "ErgPartnersituatie",
                    {"1 = gehuwd", "2 = gereg.partner", "3 = samenwoonpartner", "4 = geen erfbelastingpartner"},
                    TekstVeld(T::Partnersituatie)));
  r.push_back(Label("Invullen2", "Vul partnersituatie in", loAttentie).Naast());
  // The partner's details go into the person record Langstlevende, the same one that the age and
  // number checks of RegelsPagina0 read.
  r.push_back(Grid("Voorletter(s), tussenv. en naam partner", "kgVoorlettersPartner", TekstCel(10),
                   PersoonVeld(PersoonNr::Langstlevende, P::Voorletters)));
  r.push_back(Grid("", "kgTussenvoegselPartner", TekstCel(10), PersoonVeld(PersoonNr::Langstlevende, P::Tussenvoegsel)).Naast());
  r.push_back(Grid("", "kgAchternaampartner", TekstCel(34), PersoonVeld(PersoonNr::Langstlevende, P::Achternaam)).Naast());
  r.push_back(Grid("Geboortedatum partner", "kgGeboortedatumEchtgenoot", DatumCel(),
                   PersoonVeld(PersoonNr::Langstlevende, P::Geboortedatum)));
  r.push_back(Label("lbLeeftijd2", "Leeftijd = ").Naast());
  r.push_back(Grid("Burgerservicenummer partner", "kgSofiEchtgenoot", TekstCel(9), PersoonVeld(PersoonNr::Langstlevende, P::BSN)));
  // Can appear for situations "1" and "2" only, unlike the deceased's warning, which does not
  // depend on the situation.
  r.push_back(Label("lbFoutSofiEch", "Onjuist Burgerservicenummer", loAlarm).Naast());
  r.push_back(Radio("Geslacht", "ErgGeslachtPartner", kManVrouw, KeuzeVeld(K::GeslachtPartner)));
  r.push_back(Kop("Voorwaarden", "lbVoorwaarden"));
  // Three answers instead of yes or no. The date of the deed below opens on "j" as well as on "a",
  // since both mean that conditions exist.
  r.push_back(Radio("Huwelijks/partnervoorwaarden?", "ErgHuwelijksvoorwaarden",
                    {"&Nee", "&Ja", "j&A met finaal verrekenbeding"}, KeuzeVeld(K::Huwelijksvoorwaarden)));
  r.push_back(Grid("Datum akte voorwaarden", "KgDatumVoorwaarden", DatumCel(), TekstVeld(T::DatumVoorwaarden)));
  // The first option leads on to the date of the deed below; the second leaves that date closed.
  r.push_back(Radio("Samenwoonsituatie ", "ERgSamenwoon", {"1 = met akte", "2 = zonder akte (tenminste 5 jaar)"},
                    KeuzeVeld(K::Samenwoon)));
  r.push_back(Grid("Datum notariële samenwoonakte", "kgDatumAkte", DatumCel(), TekstVeld(T::DatumAkte)));
  // Two calculated counters that stay out of sight. They have a place in the table and are bound
  // to their fields, but RegelsPagina0 holds no entry that would show them.
  r.push_back(Calc("", "ClMaanden", valInt, 0, 3, TellerVeld(Tl::Maanden)).Verborgen());
  r.push_back(Calc("", "Cldagen", valInt, 0, 3, TellerVeld(Tl::Dagen)).Naast().Verborgen());
  return r;
}

// Page 1. The answer about the testament divides the work: without "j" the questions below are
// open here, and with "j" the user goes on to the next page. Most rows carry a LabelId because the
// rules address these captions by short ids such as "Tle".
std::vector<TPaginaRij> TestamentOfNiet() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Kinderen", "lbKopKinderen"));
  // The three counts are rows 0, 1 and 2 of one grid, given by the last argument of GetalCel. As
  // the id is shared, the second and third set their own label ids to keep the captions apart.
  r.push_back(Grid("Aantal nagelaten kinderen bij overlijden", "kgAantallen", GetalCel(valPosInt, 2, 0, 0),
                   TellerVeld(Tl::AantalKinderen)));
  r.push_back(Grid("Aantal vooroverleden kinderen met nakomelingen", "kgAantallen", GetalCel(valPosInt, 2, 0, 1),
                   TellerVeld(Tl::AantalVooroverledenKinderen))
                  .LabelId("lblkgAantallen1"));
  r.push_back(Grid("Aantal vooroverleden kinderen zonder nakomelingen", "kgAantallen", GetalCel(valPosInt, 2, 0, 2),
                   TellerVeld(Tl::AantalVerdereKinderen))
                  .LabelId("lblkgAantallen2"));
  r.push_back(Kop("Testament of niet", "lbKopTestamentOfNiet"));
  // This answer also governs the pages on the testament's contents and on the notary, which read
  // the same field through Testament().
  r.push_back(Radio("Heeft de overledene een testament gemaakt?", "ErgWelOfGeenTestament", kNeeJa,
                    KeuzeVeld(K::TestamentJN)));
  r.push_back(Label("NlVulInHierna", "Ja, ga dan verder op het volgende scherm ", loInfo).Naast());
  r.push_back(Kop("Geen testament", "Tla"));
  r.push_back(Label("lbBijPartnerEnKinderen", "Bij gehuwde/geregistreerde partner en kinderen", loInfo));
  // Answer "j" opens the date in the next row and closes the interest question after it, so the
  // two paths exclude each other.
  r.push_back(Radio("Heeft langstlevende echtgen./gereg.partner wettelijke verdeling ongedaan gemaakt?  ",
                    "ErgOngedaanGemaakt", kNeeJa, KeuzeVeld(K::OngedaanGemaakt))
                  .LabelId("Tle"));
  r.push_back(Grid("Zo ja, vanaf welke datum?  (dd-mm-jjjj) ", "KgDatongedaan", DatumCel(), TekstVeld(T::DatumOngedaan))
                  .LabelId("Tlf"));
  r.push_back(Radio("Hebben 1 of meer erfgenamen afspraken gemaakt over de rente? ", "ERgAfsprakenRente1", kNeeJa,
                    KeuzeVeld(K::AfsprakenRente1))
                  .LabelId("Tlg"));
  // From here to the life-expectancy table the rows belong to the interest agreement, and
  // RegelsPagina1 opens them as one group.
  r.push_back(Grid("Zo ja, op datum", "KGDatumRente1", DatumCel(), TekstVeld(T::DatumRente1)).LabelId("Tlh"));
  r.push_back(Grid("Afgesproken percentage ", "kgNieuweRente1", PercentageCel(5, 2), BedragVeld(B::NieuweRente1))
                  .LabelId("Tli"));
  // The cell takes capitals and small letters alike, so either case can end up in the return; code
  // that tests the letter should read it through Antwoord, which lower-cases it.
  r.push_back(Grid("Enkelvoudig (e) / Samengesteld (s) ", "KgEnkelvoudig1", LetterCel("EeSs"), KeuzeVeld(K::Enkelvoudig1))
                  .LabelId("Tlj"));
  r.push_back(Radio("Variabele rente (in afwijking van wettelijke rente)?", "ErgVariabel", kNeeJa, KeuzeVeld(K::Variabel))
                  .LabelId("NlVariabel"));
  // Bound to the same field as the table code on the page with the testament's contents: a value
  // entered on one page is also the value of the other.
  r.push_back(Grid("Levensverwachtingtabel  (Bd/AG/CBS/Q)", "kgLEvensVErwachtingGeenTestament", LetterCel("AaBbCcQq"),
                   KeuzeVeld(K::LevensverwachtingCode))
                  .LabelId("Nllevensverwachting"));
  // These three results come from the same amounts as the three on the next page. The control ids
  // differ, so that each page can hide its own set.
  Waarde(r, "Samengestelde rente-percentage", "NlSamengestRentZT", "lblSamengestRentZT", "NlProcentZT1",
         B::RenteHoog);
  Waarde(r, "Fictief vruchtgebruik", "NlFictVruchtgZT", "lblFictVruchtgZt", "NlProcentZT2", B::VruchtgebruikPercentage);
  Waarde(r, "Geen fictief vruchtgebruik bij enkelvoudig", "NlVermijdZT", "lblVermijdzt", "NlProcentZT3",
         B::EnkelvoudigBijZesProcent);
  // Shares its field with the refusal question on the next page. The rules open this one without a
  // testament and the other with one, so at most one of the two is open for input.
  r.push_back(Radio("Heeft iemand zijn erfdeel geweigerd? ", "ergVerworpenZonder", kNeeJa, KeuzeVeld(K::Verworpen))
                  .LabelId("nlGeweigerdZonder"));
  return r;
}

// Page 2. The answer on who receives the whole estate splits the page: "j" can lead to the
// interest block, "a" to the number of another recipient and "n" to the other form near the end.
// Long questions are cut in two, a label followed by a radio row with the rest of the sentence,
// and the rules must switch both halves.
std::vector<TPaginaRij> InhoudTestament() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Testament (o.a.  met vordering op langstlevende)", "lbKopTestament"));
  r.push_back(Label("NlGeenPartner", "Partnersituatie (2x PgUp) niet correct, er is geen erfbelastingpartner", loAlarm));
  r.push_back(Label("NLa", "Heeft de overledene in zijn testament bepaald dat zijn \"hele vermogen\" naar één"));
  // Second half of the question begun in NLa. RegelsPagina2 therefore lists NLa and NlA1 together.
  r.push_back(Radio("persoon/instelling gaat?  ", "ErgHeelVermogenEen",
                    {"Nee", "Ja (echtgenoot/partner) ", "Andere verkrijger"}, KeuzeVeld(K::HeelVermogenEen))
                  .LabelId("NlA1"));
  // The cell needs an upper limit that is set on the finished object, hence the function that is
  // called on the spot. It returns a copy with maxWaarde "100", and the row can still be written
  // as one expression.
  r.push_back(Grid("Nummer andere verkrijger (uit lijst ingevulde verkrijgers)", "kgAllesVerkrijgernr", [] {
                paginatabel::TGridCel c = GetalCel(valPosInt, 3);
                c.maxWaarde = "100";
                return c;
              }(), TellerVeld(Tl::AllesVerkrijgernr)).LabelId("NlNummerandereVerkrijger"));
  r.push_back(Label("NLa3", "Heeft overledene bepaald dat de andere erfgenamen hun deel van de erfenis krijgen "));
  // Together with "j" for the partner, answer "j" here opens the interest block below; either
  // answer alone does not.
  r.push_back(Radio("in de vorm van een vordering op degene die alle vermogensbestanddelen krijgt?", "ErgVordering", kNeeJa,
                    KeuzeVeld(K::Vordering))
                  .LabelId("Nla4"));
  // Belongs to the interest block. The row with the same caption near the end of the page is for
  // estates that do not go to one person, and it uses another field.
  r.push_back(Radio("Rekenmethode", "ErgOBvOfWettelijk", {"Ouderlijke boedelverdeling", "Wettelijke verdeling"},
                    TekstVeld(T::OBvOfWettelijk))
                  .LabelId("NlTestamentVorm"));
  r.push_back(Grid("Rentepercentage genoemd in testament", "kgRentepercTestament", PercentageCel(5, 2),
                   BedragVeld(B::RentepercTestament))
                  .LabelId("Nlb"));
  // A loose percent sign beside an input, not made by Waarde, so the rules name it separately as
  // NewLabel8.
  r.push_back(Label("NewLabel8", "%").Naast());
  r.push_back(Grid("e/s", "kgEnkelSamenTestament", LetterCel("EeSs"), KeuzeVeld(K::EnkelSamenTestament))
                  .Naast()
                  .LabelId("NewLabel15"));
  r.push_back(Radio("Variabele rente?", "ErgVariabelTestament", kNeeJa, KeuzeVeld(K::VariabelTestament))
                  .LabelId("NewLabel26"));
  r.push_back(Label("Nlc", "Hebben alle erfgenamen afgesproken dat de persoon die alle vermogensbestanddelen"));
  r.push_back(Radio("krijgt, een ander rentepercentage betaalt over de schuld dan in het testament staat? ",
                    "ErgAfsprakenRente2", kNeeJa, KeuzeVeld(K::AfsprakenRente2))
                  .LabelId("Nlc2"));
  // This row and the three after it open when the heirs agreed on another rate, and only while the
  // interest block itself is open.
  r.push_back(Grid("Zo ja, op datum", "KgDatumRente2", DatumCel(), TekstVeld(T::DatumRente2)).LabelId("Nld"));
  r.push_back(Grid("Afgesproken percentage ", "KgNieuweRente2", PercentageCel(5, 2), BedragVeld(B::NieuweRente2))
                  .LabelId("NlE"));
  r.push_back(Grid("% e/s", "KgEnkelvoudig2", LetterCel("EeSs"), KeuzeVeld(K::Enkelvoudig2)).Naast().LabelId("Nlf"));
  r.push_back(Radio("Variabele rente?", "ergVarRenteWelTest2", kNeeJa, KeuzeVeld(K::VarRenteWelTest2))
                  .LabelId("NlVariabelTestamen"));
  r.push_back(Grid("Levensverwachtingtabel  (AG/CBS/Bd/Q)", "kgLEvensVErwachtingOBV", LetterCel("AaBbCcQq"),
                   KeuzeVeld(K::LevensverwachtingCode))
                  .LabelId("NlLEvensverwachtingOBV"));
  // Same values as on the previous page under other ids; here they also need a partner for
  // inheritance tax to be visible.
  Waarde(r, "Samengestelde rente-percentage", "NlSamengestRent", "lblSamengestRent", "NlProcent1", B::RenteHoog);
  Waarde(r, "Fictief vruchtgebruik", "NlFictVruchtg", "lblFictVruchtg", "NlProcent2", B::VruchtgebruikPercentage);
  Waarde(r, "Geen fictief vruchtgebruik bij enkelvoudig", "NlVermijd", "lblVermijd", "NlProcent3",
         B::EnkelvoudigBijZesProcent);
  // Opens on answer "n", so it is never open together with the interest block, which needs "j".
  r.push_back(Radio("Rekenmethode", "ERgAndereVorm", {"Vruchtgebruik langstlevende", "Anders"}, KeuzeVeld(K::AndereVorm))
                  .LabelId("NlAnderVorm"));
  r.push_back(Radio("Heeft iemand zijn erfdeel geweigerd? ", "ERgVerworpen", kNeeJa, KeuzeVeld(K::Verworpen))
                  .LabelId("nLgeweigerd"));
  r.push_back(Label("lbNotarisVolgendScherm", "Gegevens notaris in testament: volgend scherm (PgDn) ", loInfo));
  // Holds the description of the form of division out of sight; RegelsPagina2 has no entry that
  // shows it.
  r.push_back(Calc("", "NLTestamentVormViaKeuze", valTekst, 0, 40, TekstVeld(T::OmschrijvingVerdelingsvorm)).Verborgen());
  return r;
}

// Page 3. The notary's details open with a testament; the executor's details also need "j" to the
// executor question, which itself stays closed without a testament.
std::vector<TPaginaRij> Notaris() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Testament: gegevens notaris in het testament ", "lbKopNotaris"));
  r.push_back(Label("lbNotarisInfo1",
                    "Bij aanwezigheid van een testament zijn datum testament, naam en vestigingsplaats van de notaris verplicht. ",
                    loInfo));
  r.push_back(Grid("Datum testament", "kgDatumTestament", DatumCel(), TekstVeld(T::DatumTestament)));
  // Built apart from the row because specStr, here the ten digits, is set on the cell afterwards.
  // The cell for the CDR number below is made in the same way.
  paginatabel::TGridCel protocol = TekstCel(6);
  protocol.specStr = "0123456789";
  r.push_back(Grid("Protocolnummer notaris", "KgProtocolNummer", protocol, TekstVeld(T::ProtocolNummer)));
  paginatabel::TGridCel cdr = TekstCel(19);
  cdr.specStr = "0123456789";
  r.push_back(Grid("Centraal Digitaal Repertorium (CDR)", "kgCDRnummer", cdr, TekstVeld(T::CDRnummer)));
  // The parts of the name are columns 0, 1 and 2 of one grid, whereas page 0 gives each part an id
  // of its own and joins them with Naast().
  r.push_back(Grid("Naam notaris", "kgNotarisNaam", TekstCel(10, 0), PersoonVeld(PersoonNr::Notaris, P::Voorletters)));
  r.push_back(Grid("", "kgNotarisNaam", TekstCel(10, 1), PersoonVeld(PersoonNr::Notaris, P::Tussenvoegsel)));
  r.push_back(Grid("", "kgNotarisNaam", TekstCel(40, 2), PersoonVeld(PersoonNr::Notaris, P::Achternaam)));
  Straat(r, "Straat, huisnummer en toevoeging", "kgNotaris_adres", AdresNr::Notaris);
  r.push_back(Grid("Postcode en vestigingsplaats", "kgNotaris_Postcode", TekstCel(10), AdresVeld(AdresNr::Notaris, A::Postcode)));
  r.push_back(Grid("", "kgNotaris_Woonplaats", TekstCel(24), AdresVeld(AdresNr::Notaris, A::Woonplaats)).Naast());
  r.push_back(Grid("Landcode (indien<> NLD)  en land", "KgNotaris_land", TekstCel(3), AdresVeld(AdresNr::Notaris, A::Landcode)));
  r.push_back(Grid("", "kgNotaris_LandTekst", TekstCel(35), TekstVeld(T::NotarisLandTekst)).Naast());
  r.push_back(Kop("Executeur", "lbKopExecuteur"));
  r.push_back(Label("lbNotarisInfo2",
                    "Bij elektronische verzending is de contactpersoon (PgDn) altijd degene met wie de Belastingdienst bij vragen ",
                    loInfo));
  r.push_back(Label("lbNotarisInfo3", "contact opneemt. Adresgegevens executeur worden niet verzonden.", loInfo));
  // The answer controls the labels of the executor's name, office, numbers and address below.
  r.push_back(Radio("Is er een executeur benoemd?", "ErgIsErExecuteur", kNeeJa, KeuzeVeld(K::IsErExecuteur)));
  r.push_back(Grid("Naam persoon", "KgNaamExecuteur", TekstCel(10, 0), PersoonVeld(PersoonNr::Executeur, P::Voorletters)));
  r.push_back(Grid("", "KgNaamExecuteur", TekstCel(10, 1), PersoonVeld(PersoonNr::Executeur, P::Tussenvoegsel)));
  r.push_back(Grid("", "KgNaamExecuteur", TekstCel(40, 2), PersoonVeld(PersoonNr::Executeur, P::Achternaam)));
  r.push_back(Grid("of Naam kantoor/instelling", "KgNaamKantoorExecuteur", TekstCel(40),
                   PersoonVeld(PersoonNr::Executeur, P::NaamInstelling)));
  // Two alternatives in one column: the last argument puts them in rows 0 and 1. The second sets
  // its own label id, which RegelsPagina3 lists beside the first.
  r.push_back(Grid("Beconnummer executeur", "kgExecuteurIDnummer", TekstCel(6, 0, 0), TekstVeld(T::ExecuteurIDnummer1)));
  r.push_back(Grid("of Protocolnummer notaris", "kgExecuteurIDnummer", TekstCel(6, 0, 1), TekstVeld(T::ExecuteurIDnummer2))
                  .LabelId("lblkgExecuteurIDnummer1"));
  r.push_back(Grid("of BSN executeur/RSIN kantoor", "KgBSNExecuteur", TekstCel(9, 0), PersoonVeld(PersoonNr::Executeur, P::BSN)));
  // Column 1 of the same grid is read-only and shows the check field that goes with the number in
  // column 0.
  r.push_back(Grid("", "KgBSNExecuteur", AlleenLezenCel(2, 1), PersoonVeld(PersoonNr::Executeur, P::BSNControle)));
  Straat(r, "Straat, huisnummer en toevoeging", "kgExecuteur_adres", AdresNr::Executeur);
  r.push_back(Grid("Postcode en woonplaats", "kgExecuteur_Postcode", TekstCel(10), AdresVeld(AdresNr::Executeur, A::Postcode)));
  r.push_back(Grid("", "kgExecuteur_Woonplaats", TekstCel(24), AdresVeld(AdresNr::Executeur, A::Woonplaats)).Naast());
  return r;
}

// Page 4. Sender and contact person are built alike but use separate person and address records,
// so filling in one leaves the other untouched until a copy button is used. The only rule for this
// page concerns the third button.
std::vector<TPaginaRij> Correspondentie() {
  std::vector<TPaginaRij> r;
  r.push_back(Kop("Verzending, contactpersoon, aanslagen", "lbKopCorrespondentie"));
  r.push_back(Kop("Verzender (elektronisch) ", "lbKopVerzender"));
  r.push_back(Label("lbOndertekenaar", "(gemachtigde om de aangifte te verzenden = \"ondertekenaar\")", loInfo).Naast());
  r.push_back(Grid("Naam persoon", "kgVpNaam", TekstCel(10, 0), PersoonVeld(PersoonNr::Verzender, P::Voorletters)));
  r.push_back(Grid("", "kgVpNaam", TekstCel(10, 1), PersoonVeld(PersoonNr::Verzender, P::Tussenvoegsel)));
  r.push_back(Grid("", "kgVpNaam", TekstCel(35, 2), PersoonVeld(PersoonNr::Verzender, P::Achternaam)));
  r.push_back(Knop("ZylSpeedButton1", "Kopieer uit kantoorgegevens ").Naast());
  r.push_back(Grid("of Naam kantoor", "KgVerzenderInstelling", TekstCel(40), PersoonVeld(PersoonNr::Verzender, P::NaamInstelling)));
  Straat(r, "Straat en huisnummer", "kgvpAdres", AdresNr::Verzender);
  r.push_back(Grid("Postcode en woonplaats", "kgvpPostcode", TekstCel(9), AdresVeld(AdresNr::Verzender, A::Postcode)));
  r.push_back(Grid("", "kgVpWoonplaats", TekstCel(24), AdresVeld(AdresNr::Verzender, A::Woonplaats)).Naast());
  r.push_back(Grid("Beconnummer ", "kgverzendIDnummer", TekstCel(6, 0, 0), TekstVeld(T::VerzendIDnummer1)));
  r.push_back(Grid("of Notaris(protocol)nummer", "kgverzendIDnummer", TekstCel(6, 0, 1), TekstVeld(T::VerzendIDnummer2))
                  .LabelId("lblkgverzendIDnummer1"));
  r.push_back(Grid("of BSN verzender/RSIN kantoor", "KgBsnVerzendpersoon", TekstCel(9, 0), PersoonVeld(PersoonNr::Verzender, P::BSN)));
  r.push_back(Grid("", "KgBsnVerzendpersoon", AlleenLezenCel(2, 1), PersoonVeld(PersoonNr::Verzender, P::BSNControle)));
  r.push_back(Kop("Contactpersoon", "lbKopContactpersoon"));
  r.push_back(Label("lbVoorCorrespondentie", "(voor correspondentie)", loInfo).Naast());
  r.push_back(Grid("Naam persoon", "kgcpNaam", TekstCel(10, 0), PersoonVeld(PersoonNr::Contactpersoon, P::Voorletters)));
  r.push_back(Grid("", "kgcpNaam", TekstCel(10, 1), PersoonVeld(PersoonNr::Contactpersoon, P::Tussenvoegsel)));
  r.push_back(Grid("", "kgcpNaam", TekstCel(35, 2), PersoonVeld(PersoonNr::Contactpersoon, P::Achternaam)));
  r.push_back(Knop("ZylSpeedButton2", "Kopieer van verzender ").Naast());
  // Visible only with a partner for inheritance tax. It follows the second button, so both stand
  // on the line of the contact person's name.
  r.push_back(Knop("ZylSpeedButton3", "Kopieer van Langstlevende ").Naast());
  r.push_back(Grid("of Naam kantoor", "KgContactKantoor", TekstCel(40), PersoonVeld(PersoonNr::Contactpersoon, P::NaamInstelling)));
  Straat(r, "Straat en huisnummer", "kgCpAdres", AdresNr::Contactpersoon);
  r.push_back(Grid("Postcode en woonplaats", "kgCpPostcode", TekstCel(9), AdresVeld(AdresNr::Contactpersoon, A::Postcode)));
  r.push_back(Grid("", "kgCpWoonplaats", TekstCel(24), AdresVeld(AdresNr::Contactpersoon, A::Woonplaats)).Naast());
  r.push_back(Grid("Landcode (<> NLD)  en land", "kgCpLandcode", TekstCel(3), AdresVeld(AdresNr::Contactpersoon, A::Landcode)));
  r.push_back(Grid("", "KgLandContact", TekstCel(35), TekstVeld(T::LandContact)).Naast());
  // Telephone and e-mail share one grid as rows 0 and 1, each with its own text field.
  r.push_back(Grid("Telefoonnummer", "kgCorrTelnr", TekstCel(40, 0, 0), TekstVeld(T::CorrTelnr1)));
  r.push_back(Grid("of E-mailadres", "kgCorrTelnr", TekstCel(40, 0, 1), TekstVeld(T::CorrTelnr2)).LabelId("lblkgCorrTelnr1"));
  r.push_back(Grid("Beconnummer ", "kgCorrIDnummer", TekstCel(6, 0, 0), TekstVeld(T::CorrIDnummer2)));
  r.push_back(Grid("of Notaris(protocol)nummer", "kgCorrIDnummer", TekstCel(6, 0, 1), TekstVeld(T::CorrIDnummer1))
                  .LabelId("lblkgCorrIDnummer1"));
  r.push_back(Grid("of BSN contactpersoon/RSIN kantoor", "KgBsnContactpersoon", TekstCel(9, 0),
                   PersoonVeld(PersoonNr::Contactpersoon, P::BSN)));
  r.push_back(Grid("", "KgBsnContactpersoon", AlleenLezenCel(2, 1), PersoonVeld(PersoonNr::Contactpersoon, P::BSNControle)));
  r.push_back(Radio("Aanslag afzonderlijk per verkrijger?", "ErgAanslagPerVerkrijger", kNeeJa,
                    KeuzeVeld(K::AanslagPerVerkrijger)));
  r.push_back(Label("lbAanslagInfo", "Bij nee worden aanslagen naar contactpersoon verzonden. ", loInfo));
  return r;
}

}  // namespace

// The position in this list is the page number. A page that is added or moved here has to change
// in the titles, the help topics and the switch of PersonaliaRegels as well, because nothing links
// them except the number.
std::vector<TPaginaDef> PersonaliaPaginas() {
  return {
      {"Overledene", Overledene()},
      {"Testament of niet", TestamentOfNiet()},
      {"Inhoud testament", InhoudTestament()},
      {"Notaris / Executeur", Notaris()},
      {"Correspondentie", Correspondentie()},
  };
}

const char* PaginaTitel(int pagina) {
  // The array size is fixed by kAantalPaginas: one title too many does not compile, but one too
  // few leaves a null pointer that the range check lets through. A page outside the range gives an
  // empty text.
  static const char* const titels[kAantalPaginas] = {"Overledene, personalia", "Overledene, testament",
                                                     "Overledene, testament", "Overledene, testament",
                                                     "Gekozen woonplaats"};
  return pagina >= 0 && pagina < kAantalPaginas ? titels[pagina] : "";
}

const char* HelpOnderwerp(int pagina) {
  // Follows the same order and range rule as the titles. The topics differ per page, even where
  // pages 1 to 3 share one title.
  static const char* const onderwerpen[kAantalPaginas] = {"Overledene", "TestamentOfNiet", "Testament", "Notaris",
                                                          "Correspondentie"};
  return pagina >= 0 && pagina < kAantalPaginas ? onderwerpen[pagina] : "";
}

}  // namespace personalia
