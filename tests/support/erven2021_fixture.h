#pragma once
// A realistic inheritance-tax return of 2021 for the electronic-return
// writer, shared by its tests and its benchmark. The return is filled
// through the records' named fields; the results of the recalculation
// (estate overview, fiction totals, partner flags, value splits and the
// computed acquirer amounts) are set directly, because the writer reads
// them as the last recalculation left them.
//
// The return: the deceased J.P. van der Berg, married in community of
// property to A. van der Berg-Smit; a will made before a notary; a contact
// person with an adviser number; an executor with a notary number; three
// acquirers (a son and his wife as the partner who acquires jointly, and a
// foundation); legacies (one refused, one of value 0); a contribution; the
// own dwelling and a partly let dwelling; bank accounts, a stock account, a
// receivable with interest and another debt; an enterprise (entry 6) whose
// succession facility the partner and the son ask for; a life insurance of
// the partner, a retirement benefit of the son and a gift within 180 days
// to the son's wife.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/numberformatting.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/rubrics.h"
#include "xbrl/engine/dictionary.h"
#include "xbrl/engine/xbuilder.h"
#include "xbrl/return2021/erven2021.h"

namespace erven2021fixture {

using namespace returndata;

inline void ZetPersoon(RecordView p, const std::string& voorletters, const std::string& tussenvoegsel,
                       const std::string& bsn, const std::string& geboren, const std::string& achternaam,
                       const std::string& instelling = {}) {
  p.set(TPersoonRec::Voorletters, voorletters);
  p.set(TPersoonRec::Tussenvoegsel, tussenvoegsel);
  p.set(TPersoonRec::BSN, bsn);
  p.set(TPersoonRec::Geboortedatum, geboren);
  p.set(TPersoonRec::Achternaam, achternaam);
  p.set(TPersoonRec::NaamInstelling, instelling);
}

inline void ZetAdres(RecordView a, bool nederland, const std::string& straat, const std::string& huisnummer,
                     const std::string& toevoeging, const std::string& postcode, const std::string& plaats,
                     const std::string& land) {
  a.set(TAdresRec::InNederland, nederland ? 1 : 0);
  a.set(TAdresRec::Compleet, 1);
  a.set(TAdresRec::Straat, straat);
  a.set(TAdresRec::Huisnummer, huisnummer);
  a.set(TAdresRec::Toevoeging, toevoeging);
  a.set(TAdresRec::Postcode, postcode);
  a.set(TAdresRec::Woonplaats, plaats);
  a.set(TAdresRec::Landcode, land);
}

// The lines of an acquirer record that the acquirer dialog derives from
// the person and address as they are typed, and that the documents print:
// the name as listed, the street line and the postcode-and-place line.
inline void ZetVerkrijgerRegels(RecordView v) {
  namespace V = TVerkrijgerRec;
  v.set(V::Naam, StrTypes::VoegNaamSamen(v.get(V::kgVoorlettersVerk), v.get(V::kgTussenvVerk),
                                         v.get(V::kgAchternaamVerk))
                     .substr(0, 40));
  const bool zonderAdres =
      v.get(V::kgStraatVerk).empty() && v.get(V::kgHuisnrVerk).empty() && v.get(V::kgHuisnrToevVerk).empty();
  v.set(V::Adresregel, zonderAdres ? std::string()
                                   : StrTypes::AdresRegel(v.get(V::kgStraatVerk), v.get(V::kgHuisnrVerk),
                                                          v.get(V::kgHuisnrToevVerk))
                                         .substr(0, 40));
  const std::string postcode = v.get(V::kgPostcodeVerk);
  const std::string plaats = postcode.empty() ? v.get(V::kgWoonplaatsVerk) : postcode + "  " + v.get(V::kgWoonplaatsVerk);
  v.set(V::Woonplaatsregel, plaats.substr(0, 40));
}

// An acquirer's person as the user types it, with the derived lines.
inline void ZetVerkrijger(RecordView v, const std::string& voorletters, const std::string& tussenvoegsel,
                          const std::string& bsn, const std::string& geboren, const std::string& achternaam) {
  ZetPersoon(v.sub(TVerkrijgerRec::Persoon), voorletters, tussenvoegsel, bsn, geboren, achternaam);
  ZetVerkrijgerRegels(v);
}

// A value split: value [2], private part [5], community part [6], the share
// of the deceased and the partner [7].
inline void ZetSplitsing(RecordView s, std::int32_t waarde, std::int32_t prive, std::int32_t gemeenschap,
                         std::int32_t samen) {
  s.set(TWaardeSplitsing::Waarde, waarde);
  s.set(TWaardeSplitsing::PriveDeel, prive);
  s.set(TWaardeSplitsing::GemeenschapDeel, gemeenschap);
  s.set(TWaardeSplitsing::SaldoKopie, samen);
}

// Amount k (from 0) of a business entry.
inline void ZetOndBedrag(RecordView ond, int k, std::int32_t v) { ond.set(I32{static_cast<std::size_t>(k) * 4}, v); }

// Appends a line of a rubric; returns its number.
inline int VoegRegelToe(ReturnData& rd, const std::string& rubriek, const std::string& omschrijving,
                        std::int32_t bedrag, std::int32_t prive, std::int32_t gemeenschap,
                        const std::string& letter = {}, long double rente = 0.0L, const std::string& kenmerken = {}) {
  const int n = rd.AantalSpecificatieregels;
  RecordView r = rd.SpecificatieRegels.regel(n);
  r.set(TSpecRegelRec::InGebruik, 1);
  r.set(TSpecRegelRec::Rubriekcode, rubriek);
  r.set(TSpecRegelRec::Omschrijving, omschrijving);
  r.set(TSpecRegelRec::Bedrag, bedrag);
  r.set(TSpecRegelRec::Netto, bedrag);
  r.set(TSpecRegelRec::PriveDeel, prive);
  r.set(TSpecRegelRec::GemeenschapDeel, gemeenschap);
  r.set(TSpecRegelRec::Letterkolom, letter);
  // The interest rate is typed as a text with a decimal comma; the value is
  // what the program reads from it (the recalculation reads it again).
  std::string renteTekst = rente == 0.0L ? std::string() : StrTypes::GetalMetKomma(static_cast<double>(rente), 0, 2);
  const long double gelezen = LeesGetalTekst(renteTekst);
  r.set(TSpecRegelRec::Kolom1Tekst, renteTekst);
  r.set(TSpecRegelRec::Kolom1Waarde, gelezen);
  r.set(TSpecRegelRec::Kolom2Tekst, kenmerken);
  rd.AantalSpecificatieregels = n + 1;
  return n;
}

// The recalculation's tables and flags, cleared.
inline void WisRekenresultaten() {
  BoedelOverzichtTabel.clear();
  WisFictieveTotalen();
  OndernemingsbedingAanwezig = false;
  PartnerGehuwdOfGeregistreerd = false;
  PartnerIsVerkrijger = false;
  GemeenschapVanGoederen = false;
  PartnerEnKinderen = false;
  WettelijkeVerdelingVanToepassing = false;
}

// The moment and the version every fixture instance is made with.
inline void PinKlokEnVersie() {
  StrTypes::ZetVasteKlok(2021, 9, 20, 10, 30);
  ZetSoftwareVersie("4.2.1");
}

inline std::unique_ptr<ReturnData> RealistischeAangifte() {
  BouwRubriektabel();
  WisRekenresultaten();
  auto rdp = ReturnData::create();
  ReturnData& rd = *rdp;
  auto tekst = [&](int n, const std::string& v) { rd.AangifteTeksten.set(TekstNr{n}, v); };
  auto keuze = [&](int n, const std::string& v) { rd.AangifteKeuzes.set(KeuzeNr{n}, v); };
  auto teller = [&](int byteOffset, std::int32_t v) { rd.AangifteTellers.set(TellerIndex{byteOffset / 4}, v); };

  // Persons and addresses.
  ZetPersoon(rd.Persoon(PersoonNr::Overledene), "J.P.", "van der", "111222333", "12051945", "Berg");
  ZetPersoon(rd.Persoon(PersoonNr::Langstlevende), "A.", "van der", "123456782", "03081948", "Berg-Smit");
  ZetPersoon(rd.Persoon(PersoonNr::Notaris), "K.", "de", "", "", "Wit");
  ZetPersoon(rd.Persoon(PersoonNr::Contactpersoon), "L.", "", "200000007", "", "Jansen");
  ZetPersoon(rd.Persoon(PersoonNr::Verzender), "", "", "300000005", "", "", "Jansen Fiscaal Advies B.V.");
  ZetPersoon(rd.Persoon(PersoonNr::Executeur), "P.", "", "400000003", "", "Bakker");
  ZetAdres(rd.Adres(AdresNr::Notaris), true, "Markt", "1", "", "3511AA", "Utrecht", "NL");
  ZetAdres(rd.Adres(AdresNr::Contactpersoon), true, "Stationsweg", "12a", "", "1234 ab", "Amersfoort", "NL");

  // Header, contact, declarant, executor.
  tekst(4, "15032021");                 // date of death
  tekst(12, "1");                       // married
  tekst(60, "4567");                    // contact: adviser number
  tekst(55, "033-4567890");
  tekst(56, "l.jansen@example.nl");
  tekst(26, "12345");                   // declarant: adviser number
  keuze(19, "j");                       // an executor
  tekst(48, "789");                     // executor: notary number
  // Marital property and will.
  keuze(2, "");                         // community of property
  keuze(9, "j");                        // a will
  keuze(20, "a");                       // another acquirer receives all
  keuze(32, "j");
  keuze(33, "j");                       // claim of the other heirs
  keuze(14, "j");                       // later interest agreement
  tekst(88, "01062021");
  rd.AangifteBedragen.set(Bedrag::NieuweRente2, 4.25L);
  keuze(55, "s");
  keuze(60, "n");
  rd.AangifteBedragen.set(Bedrag::RentepercTestament, 6.0L);
  keuze(6, "e");
  keuze(58, "j");
  keuze(24, "n");
  tekst(8, "123");                      // notary's protocol number
  tekst(14, "1234567890123456789");     // central register number (19)
  tekst(18, "10102010");                // date of the will
  tekst(141, "");
  teller(1256, 2);                      // acquirer 1 (after the partner) receives all
  // Family.
  teller(396, 1);                       // one child
  teller(388, 0);
  teller(428, 1);                       // one refused legacy
  tekst(7, "n");
  keuze(61, "n");
  keuze(66, "j");

  // Estate totals (recalculation results).
  teller(284, 512000);
  teller(72, 9500);
  rd.RubriekTotalen.set(TellerIndex{52}, 1200);  // other costs
  teller(280, 530700);
  teller(268, 1021400);
  teller(272, 0);
  PartnerGehuwdOfGeregistreerd = true;
  PartnerIsVerkrijger = true;
  GemeenschapVanGoederen = true;
  PartnerEnKinderen = true;
  auto ov = [&](int kolom, int rij, std::int32_t v) { BoedelOverzichtTabel.set(kolom, rij, v); };
  ov(TBoedelOverzicht::kGemeenschap, 34, 1098400);
  ov(TBoedelOverzicht::kGemeenschap, 14, 630000);
  ov(TBoedelOverzicht::kGemeenschap, 6, 15000);
  ov(TBoedelOverzicht::kGemeenschap, 24, 48400);
  ov(TBoedelOverzicht::kGemeenschap, 9, 25000);
  ov(TBoedelOverzicht::kGemeenschap, 10, 30000);
  ov(TBoedelOverzicht::kGemeenschap, 25, 250000);
  ov(TBoedelOverzicht::kGemeenschap, 35, 77000);
  ov(TBoedelOverzicht::kGemeenschap, 30, 75000);
  ov(TBoedelOverzicht::kGemeenschap, 29, 2000);
  ov(TBoedelOverzicht::kPrive, 13, 0);
  ov(TBoedelOverzicht::kAandeel, 19, 30000);    // an immediately claimable loan
  rd.RubriekTotalen.set(TellerIndex{27}, 1);    // at low interest
  rd.RubriekTotalen.set(TellerIndex{115}, 1);   // cash entered
  rd.RubriekTotalen.set(TellerIndex{118}, 0);
  rd.RubriekTotalen.set(TellerIndex{119}, 400);

  // Own dwelling.
  RecordView woning = rd.EigenWoningTabel.entry(1);
  woning.set(TEigenWoningRec::WozGebruikt, 350000);
  ZetSplitsing(woning.sub(TEigenWoningRec::Waardesplitsing), 350000, 0, 350000, 350000);
  ZetAdres(woning.sub(TEigenWoningRec::Adres), true, "Kerkstraat", "12-14", "", "3811CV", "Amersfoort", "NL");
  // A partly let dwelling.
  RecordView oz = rd.OnroerendeZaakTabel.entry(1);
  oz.set(TOnroerendeZaakRec::ErgTypeOnroer, "1");
  oz.set(TOnroerendeZaakRec::ErgVerhuurd, "d");
  oz.set(TOnroerendeZaakRec::ERgPuntenSysteem, "j");
  oz.set(TOnroerendeZaakRec::WozWaarde, 300000);
  oz.set(TOnroerendeZaakRec::KgHuurbedragOnroer, 9600);
  oz.set(TOnroerendeZaakRec::KgVierkantMeterstotaal, 120);
  oz.set(TOnroerendeZaakRec::KgVierkantMeters, 45);
  oz.set(TOnroerendeZaakRec::KgKadastraal.at(1), "Amersfoort");
  oz.set(TOnroerendeZaakRec::KgKadastraal.at(2), "C 1234");
  ZetSplitsing(oz.sub(TOnroerendeZaakRec::Waardesplitsing), 280000, 0, 280000, 280000);
  ZetAdres(oz.sub(TOnroerendeZaakRec::Adres), true, "Langestraat", "7", "b", "3811AB", "Amersfoort", "NL");

  // Specification lines.
  VoegRegelToe(rd, "340.00", "NL91ABNA0417164300", 32400, 0, 32400);
  VoegRegelToe(rd, "340.00", "NL20INGB0001234567", 16000, 0, 16000);
  VoegRegelToe(rd, "350.00", "Effectenrekening 55.66.77", 25000, 0, 25000);
  VoegRegelToe(rd, "360.10", "Lening aan zoon", 30000, 0, 30000, "S", 4.5L, "BV");
  VoegRegelToe(rd, "630.20", "Nota huisarts", 2000, 0, 2000);
  // Movable property (rubric totals of household effects).
  rd.RubriekTotalen.set(TellerIndex{2}, 15000);
  rd.RubriekTotalen.set(TellerIndex{79}, 15000);

  // The enterprise (entry 6) and its address abroad.
  RecordView ond = rd.OndernemingTabel.entry(6);
  ond.set(TOndernemingRec::Naam, "Bakkerij H\xE9l\xE8ne & Zn");
  ond.set(TOndernemingRec::Rsin, "234567892");
  ond.set(TOndernemingRec::RechtsvormCode, "vof");
  ond.set(TOndernemingRec::ErgVooroverlegBOR, "n");
  ond.set(TOndernemingRec::ErgBinnen2jaarAnders, "n");
  ond.set(TOndernemingRec::ErgVoortzettenOnderneming, "j");
  ZetAdres(ond.sub(TOndernemingRec::Adres), false, "Rue Neuve", "21", "A", "1000", "Bruxelles", "BEL");
  ZetOndBedrag(ond, 0, 240000);   // going concern
  ZetOndBedrag(ond, 1, 200000);   // liquidation
  ZetOndBedrag(ond, 2, 250000);   // value
  ZetOndBedrag(ond, 5, 250000);
  ZetOndBedrag(ond, 6, 250000);
  ZetOndBedrag(ond, 16, 0);
  ZetOndBedrag(ond, 21, 0);       // going concern counts
  ZetOndBedrag(ond, 29, 5000);
  ZetOndBedrag(ond, 30, 10000);
  ZetOndBedrag(ond, 31, 5000);
  ZetOndBedrag(ond, 32, 10000);
  ZetOndBedrag(ond, 42, 3000);
  ZetOndBedrag(ond, 43, 40000);
  ZetOndBedrag(ond, 44, 20000);
  ZetOndBedrag(ond, 50, 1);
  ZetOndBedrag(ond, 51, 1);
  ZetOndBedrag(ond, 58, 10000);
  ZetOndBedrag(ond, 62, 240000);
  ZetOndBedrag(ond, 63, 200000);
  ZetOndBedrag(ond, 65, 250000);
  RecordView borPartner = rd.BedrijfsopvolgingPartner.entry(6);
  borPartner.set(TBedrijfsopvolgingRec::Totaal, 83333);
  borPartner.set(TBedrijfsopvolgingRec::Verhouding1, 1.0L / 3.0L);
  borPartner.set(TBedrijfsopvolgingRec::VerzoektVrijstelling, "j");
  borPartner.set(TBedrijfsopvolgingRec::Conserverend, "n");
  borPartner.set(TBedrijfsopvolgingRec::Vrijgesteld, 83333);

  // Acquirers: the son (1, list 0), his wife (1, list 1), a foundation (2, list 0).
  RecordView zoon = rd.Verkrijger(0, 1);
  ZetVerkrijger(zoon, "M.", "van der", "500000001", "01021980", "Berg");
  zoon.set(TVerkrijgerRec::Categorie, "b");
  zoon.set(TVerkrijgerRec::LegitiemePortie, "n");
  zoon.set(TVerkrijgerRec::UitstelBetaling, "n");
  zoon.set(TVerkrijgerRec::ErfdeelTeller, 1);
  zoon.set(TVerkrijgerRec::ErfdeelNoemer, 2);
  zoon.set(TVerkrijgerRec::ClWaardeVruchtVerzend, 0);
  zoon.set(TVerkrijgerRec::Verkrijging, 256000);
  zoon.set(TVerkrijgerRec::Legaten1, 5000);
  zoon.set(TVerkrijgerRec::clTotLegaat, 5000);
  RecordView legaat = zoon.sub(TVerkrijgerRec::Legaten, 1);
  legaat.set(TLegaatRec::Omschrijving, "Schilderij Hollandse school");
  legaat.set(TLegaatRec::Waarde, 5000);
  legaat.set(TLegaatRec::VrijVanRechten, "n");
  legaat.set(TLegaatRec::Geweigerd, "x");       // refused
  RecordView legaat0 = zoon.sub(TVerkrijgerRec::Legaten, 2);
  legaat0.set(TLegaatRec::Omschrijving, "Horloge");
  legaat0.set(TLegaatRec::Waarde, 0);
  RecordView inbreng = zoon.sub(TVerkrijgerRec::InTeBrengen, 1);
  inbreng.set(TInbrengRec::Omschrijving, "Schenking 2015");
  inbreng.set(TInbrengRec::Waarde, 2000);
  RecordView borZoon = zoon.sub(TVerkrijgerRec::Bedrijfsopvolging, 6);
  borZoon.set(TBedrijfsopvolgingRec::Totaal, 166667);
  borZoon.set(TBedrijfsopvolgingRec::Verhouding1, 2.0L / 3.0L);
  borZoon.set(TBedrijfsopvolgingRec::VerzoektVrijstelling, "j");
  borZoon.set(TBedrijfsopvolgingRec::Conserverend, "j");
  borZoon.set(TBedrijfsopvolgingRec::LatentieVoorBor, 1200);
  borZoon.set(TBedrijfsopvolgingRec::VerrekenbareLatentie, 800);
  borZoon.set(TBedrijfsopvolgingRec::Vrijgesteld, 138333);
  borZoon.set(TBedrijfsopvolgingRec::Geconserveerd, 28334);
  RecordView pensioen = zoon.sub(TVerkrijgerRec::Pensioenen, 1);
  pensioen.set(TVerkrijgerRec::Pensioen::Polisnummer, "PF-778899");
  pensioen.set(TVerkrijgerRec::Pensioen::BedragPerJaar, 12000);
  pensioen.set(TVerkrijgerRec::Pensioen::Soort, "p");
  pensioen.set(TVerkrijgerRec::Pensioen::StartOp, "01042021");
  pensioen.set(TVerkrijgerRec::Pensioen::EindigtOp, "01042031");
  pensioen.set(TVerkrijgerRec::Pensioen::J, "j");

  RecordView schoondochter = rd.Verkrijger(1, 1);
  ZetVerkrijger(schoondochter, "S.", "", "700000008", "17111982", "Visser");
  schoondochter.set(TVerkrijgerRec::Categorie, "e");
  schoondochter.set(TVerkrijgerRec::Verkrijging, 10000);
  schoondochter.set(TVerkrijgerRec::SchenkingsDatum8c, "01022021");
  schoondochter.set(TVerkrijgerRec::SchenkingBedrag8c, 10000);

  RecordView stichting = rd.Verkrijger(0, 2);
  ZetVerkrijger(stichting, "", "", "812345678", "", "Stichting Hulp & Zorg");
  stichting.set(TVerkrijgerRec::Categorie, "k");
  stichting.set(TVerkrijgerRec::Verkrijging, 20000);
  stichting.set(TVerkrijgerRec::LegatenVrij, 20000);
  stichting.set(TVerkrijgerRec::clTotLegaat, 20000);
  RecordView legaatStichting = stichting.sub(TVerkrijgerRec::Legaten, 1);
  legaatStichting.set(TLegaatRec::Omschrijving, "Geldlegaat");
  legaatStichting.set(TLegaatRec::Waarde, 20000);
  legaatStichting.set(TLegaatRec::VrijVanRechten, "j");

  // The surviving partner's own amounts.
  teller(464, 1);
  teller(468, 2);
  teller(472, 256000);
  teller(480, 0);
  teller(516, 0);
  teller(448, 0);
  teller(452, 0);
  teller(544, 0);
  // The partner's life insurance.
  RecordView polis = rd.LevensverzekeringenPartner.entry(1);
  polis.set(TVerzekeringRec::Instantie, "Levensverzekering Mij. Zekerheid");
  polis.set(TVerzekeringRec::Polisnummer, "LV-123456");
  polis.set(TVerzekeringRec::Uitkering, 50000);
  polis.set(TVerzekeringRec::PercentageIB, 0.0L);

  // Fiction totals.
  FictieTellers[1] = 50000;
  FictieTellers[2] = 120000;
  FictieTellers[4] = 10000;
  FictieTellers[16] = 180000;
  FictieAanwezig[1] = true;
  FictieAanwezig[2] = true;
  FictieAanwezig[4] = true;
  FictieAanwezig[16] = true;
  rd.FictiesPartner.set(ItemNr{1}, 50000);
  zoon.set(TVerkrijgerRec::Ficties.at(2), 120000);
  schoondochter.set(TVerkrijgerRec::Ficties.at(4), 10000);
  return rdp;
}

// The largest return the writer takes: every acquirer slot (2 x 199) with
// ten legacies of each kind, ten contributions, nine insurances and five
// benefits; each collected section at its limit of 99 lines; 50 real-estate
// entries; 40 business entries with 99 applicants for each of 1..13; 10
// mortgages, 10 debts to heirs and 40 gifts on paper.
inline std::unique_ptr<ReturnData> MaximaleAangifte() {
  auto rdp = RealistischeAangifte();
  ReturnData& rd = *rdp;
  auto nr = [](int k) { return std::to_string(k); };
  for (int g = 0; g <= 1; ++g)
    for (int i = 1; i <= 199; ++i) {
      RecordView v = rd.Verkrijger(g, i);
      ZetVerkrijger(v, "V.", "van", "500000001", "01011970", "Verkrijger " + nr(i));
      v.set(TVerkrijgerRec::Categorie, "c");
      v.set(TVerkrijgerRec::Verkrijging, 1000);
      v.set(TVerkrijgerRec::ErfdeelTeller, 1);
      v.set(TVerkrijgerRec::ErfdeelNoemer, 398);
      v.set(TVerkrijgerRec::clTotLegaat, 1000);
      v.set(TVerkrijgerRec::Legaten1, 1000);
      v.set(TVerkrijgerRec::Legaten2, 1000);
      for (int k = 1; k <= 10; ++k) {
        RecordView l = v.sub(TVerkrijgerRec::Legaten, static_cast<std::size_t>(k));
        l.set(TLegaatRec::Omschrijving, "Legaat " + nr(k));
        l.set(TLegaatRec::Waarde, 100 * k);
        RecordView la = v.sub(TVerkrijgerRec::LegatenAnderen, static_cast<std::size_t>(k));
        la.set(TLegaatLastRec::Omschrijving, "Legaat ten laste van " + nr(k));
        la.set(TLegaatLastRec::BsnVerkrijger, "100000009");
        la.set(TLegaatLastRec::Waarde, 50 * k);
        RecordView in = v.sub(TVerkrijgerRec::InTeBrengen, static_cast<std::size_t>(k));
        in.set(TInbrengRec::Omschrijving, "Inbreng " + nr(k));
        in.set(TInbrengRec::Waarde, 10 * k);
      }
      for (int k = 1; k <= 9; ++k) {
        RecordView u = v.sub(TVerkrijgerRec::Uitkeringen, static_cast<std::size_t>(k));
        u.set(TVerzekeringRec::Instantie, "Verzekeraar " + nr(k));
        u.set(TVerzekeringRec::Polisnummer, "POL-" + nr(i) + "-" + nr(k));
        u.set(TVerzekeringRec::Uitkering, 1000 * k);
        u.set(TVerzekeringRec::PercentageIB, 12.5L);
      }
      for (int k = 1; k <= 5; ++k) {
        RecordView p = v.sub(TVerkrijgerRec::Pensioenen, static_cast<std::size_t>(k));
        p.set(TVerkrijgerRec::Pensioen::Polisnummer, "PEN-" + nr(k));
        p.set(TVerkrijgerRec::Pensioen::BedragPerJaar, 500 * k);
        p.set(TVerkrijgerRec::Pensioen::Soort, k % 2 ? "p" : "l");
        p.set(TVerkrijgerRec::Pensioen::StartOp, "01042021");
      }
      // The facility of entries 1..13: 98 acquirers and the partner.
      if (g == 0 && i <= 98)
        for (int n = 1; n <= 13; ++n) {
          RecordView f = v.sub(TVerkrijgerRec::Bedrijfsopvolging, static_cast<std::size_t>(n));
          f.set(TBedrijfsopvolgingRec::Totaal, 100);
          f.set(TBedrijfsopvolgingRec::Verhouding1, 0.01L);
          f.set(TBedrijfsopvolgingRec::VerzoektVrijstelling, "j");
        }
    }
  FictieAanwezig[3] = true;
  for (int n = 1; n <= 13; ++n) {
    RecordView f = rd.BedrijfsopvolgingPartner.entry(n);
    f.set(TBedrijfsopvolgingRec::Totaal, 100);
    f.set(TBedrijfsopvolgingRec::Verhouding1, 0.01L);
    f.set(TBedrijfsopvolgingRec::Conserverend, "j");
  }
  // The rubric lines: 99 in each collected section.
  rd.AantalSpecificatieregels = 1;
  const char* rubrieken[5][2] = {{"340.00", "340.00"}, {"350.00", "350.10"}, {"360.10", "360.20"},
                                 {"370.10", "370.10"}, {"630.20", "630.30"}};
  for (const auto& r : rubrieken)
    for (int k = 1; k <= 99; ++k)
      VoegRegelToe(rd, k <= 50 ? r[0] : r[1], "Regel " + nr(k), 100 * k, 0, 100 * k, "S", 3.5L, "B");
  // Real estate, businesses, mortgages, debts to heirs, gifts on paper.
  for (int n = 1; n <= 50; ++n) {
    RecordView oz = rd.OnroerendeZaakTabel.entry(n);
    oz.set(TOnroerendeZaakRec::ErgTypeOnroer, n % 3 == 0 ? "2" : "1");
    oz.set(TOnroerendeZaakRec::ErgVerhuurd, "d");
    oz.set(TOnroerendeZaakRec::WozWaarde, 100000 + n);
    oz.set(TOnroerendeZaakRec::KgHuurbedragOnroer, 1200);
    oz.set(TOnroerendeZaakRec::KgVierkantMeterstotaal, 100);
    oz.set(TOnroerendeZaakRec::KgVierkantMeters, 20);
    oz.set(TOnroerendeZaakRec::KgKadastraal.at(1), "Gemeente");
    oz.set(TOnroerendeZaakRec::KgKadastraal.at(2), "A " + nr(n));
    oz.set(TOnroerendeZaakRec::ErgTBSAAN, "1");
    oz.set(TOnroerendeZaakRec::KgTbSPandNr, 1 + n % 5);
    oz.set(TOnroerendeZaakRec::KGTbsPandLiq, 5000);
    ZetSplitsing(oz.sub(TOnroerendeZaakRec::Waardesplitsing), 100000 + n, 0, 100000 + n, 100000 + n);
    ZetAdres(oz.sub(TOnroerendeZaakRec::Adres), true, "Straat", nr(n), "", "3811AB", "Amersfoort", "NL");
  }
  for (int n = 1; n <= 40; ++n) {
    if (n >= 14 && n <= 20) continue;
    RecordView ond = rd.OndernemingTabel.entry(n);
    ond.set(TOndernemingRec::Naam, "Onderneming " + nr(n));
    ond.set(TOndernemingRec::Rsin, "234567892");
    ond.set(TOndernemingRec::RechtsvormCode, "bv");
    ond.set(TOndernemingRec::ErgVoortzettenOnderneming, "j");
    ZetAdres(ond.sub(TOndernemingRec::Adres), true, "Industrieweg", nr(n), "", "3812AA", "Amersfoort", "NL");
    for (int k : {0, 1, 2, 5, 6, 8, 19, 29, 30, 31, 32, 41, 42, 43, 44, 58, 61, 62, 63, 65}) ZetOndBedrag(ond, k, 1000 + k);
    ZetOndBedrag(ond, 50, 1);
  }
  OndernemingsbedingAanwezig = true;
  for (int n = 1; n <= 10; ++n) {
    RecordView h = rd.HypotheekTabel.entry(n);
    h.set(THypotheekRec::KgHypotheekRekeningNr, "HYP-" + nr(n));
    h.set(THypotheekRec::StandPlusRente, 10000 * n);
    h.set(THypotheekRec::UitkeringAanwezig, "j");
    h.set(THypotheekRec::kgLomsLO1, "Verzekeraar");
    h.set(THypotheekRec::kgLomsLO2, "POL-" + nr(n));
    ZetSplitsing(h.sub(THypotheekRec::Waardesplitsing), 10000 * n, 0, 10000 * n, 10000 * n);
    RecordView s = rd.SchuldEerderOverledenPartnerTabel.entry(n);
    s.set(TSchuldErfgenamenRec::KgSchuldBedragErfgenamen, 5000);
    ZetPersoon(s.sub(TSchuldErfgenamenRec::Persoon), "E.", "", "100000009", "01011940", "Eerder");
    ZetSplitsing(s.sub(TSchuldErfgenamenRec::Waardesplitsing), 5000, 0, 5000, 5000);
  }
  for (int n = 1; n <= 40; ++n) {
    RecordView s = rd.SchenkingOpPapierTabel.entry(n);
    s.set(TSchenkingOpPapierRec::KgDatumAKteSchenking, "01012015");
    ZetPersoon(s.sub(TSchenkingOpPapierRec::Persoon), "O.", "", "100000009", "01011990", "Ontvanger");
    ZetSplitsing(s.sub(TSchenkingOpPapierRec::Waardesplitsing), 2000, 0, 2000, 2000);
  }
  return rdp;
}

// The instance of the return as the builder writes it: one text, as the
// send step receives it.
struct Erven2021Instantie {
  bool ok = false;
  std::string xml;
  std::vector<TXMessage> meldingen;
  const std::string& tekst() const { return xml; }
};

// The realistic return as the open return, recalculated as the program
// leaves it after entry, the clock and the version pinned as above; false
// when the recalculation failed (HerberekeningFoutmelding says why).
// SluitRealistischeAangifte undoes the pins and the results.
inline bool OpenRealistischeAangifte() {
  PinKlokEnVersie();
  auto bron = RealistischeAangifte();
  KopieerOpgeslagenAangifte(*bron, aangifte());
  HerberekenAangifte();
  return HerberekeningGeldig();
}

inline void SluitRealistischeAangifte() {
  StrTypes::LosVasteKlok();
  WisRekenresultaten();
}

inline void ZetInstantieParams(TXParams& params, ReturnData& rd) {
  params.FiNum1 = StrTypes::FiscaalNummerNorm(rd.Persoon(PersoonNr::Overledene).get(TPersoonRec::BSN));
  params.HuidigBegin = params.HuidigEind = "2021-03-15";
  params.VorigBegin = params.VorigEind = "2021-03-15";
  params.DitJaar = "2021";
  params.VolgJaar = "2022";
}

inline Erven2021Instantie BouwInstantie(ReturnData& rd) {
  Erven2021Instantie uit;
  TErvenXBuilder builder;
  TXParams params(21);
  ZetInstantieParams(params, rd);
  builder.Start(uit.xml, params);
  builder.AddHolder(std::make_unique<Terven2021>(rd), "", -1);
  uit.ok = builder.Build();
  uit.meldingen = builder.Messages().Items();
  return uit;
}

// The largest number of tuples id within one enclosing node.
inline std::size_t MeesteBinnenEen(const TXTree& knoop, unsigned id) {
  std::size_t hier = 0, onder = 0;
  for (std::size_t i = 0; i < knoop.Count(); ++i) {
    const TXTree& kind = *knoop.Child(i);
    if (kind.Id() == id && kind.Count() > 0) ++hier;
    onder = std::max(onder, MeesteBinnenEen(kind, id));
  }
  return std::max(hier, onder);
}

// How many more tuples id the instance of the return holds within one
// enclosing node than the message allows (0 when within the limit).
inline std::size_t BovenDeGrens(ReturnData& rd, unsigned id) {
  std::string xml;
  TErvenXBuilder builder;
  TXParams params(21);
  ZetInstantieParams(params, rd);
  auto schrijver = std::make_unique<Terven2021>(rd);
  const TTaxData* dict = schrijver->TaxData();
  builder.Start(xml, params);
  builder.AddHolder(std::move(schrijver), "", -1);
  if (!builder.Build()) return 0;
  const std::size_t aantal = MeesteBinnenEen(*dict->FactTree(), id);
  const unsigned grens = ErvenConcept(id).MaxOccurs;
  return aantal > grens ? aantal - grens : 0;
}

// The largest return the electronic message allows: the maximal return with
// every section it holds over the message's limit cut back to the limit,
// from the last acquirer back; everything else as the maximal return has it.
// The sections so cut: acquirers with a return (99), life insurances (99),
// pensions (99), annuities (99) and the applicants for each business-
// succession facility (40).
inline std::unique_ptr<ReturnData> GrootsteToegestaneAangifte() {
  auto rdp = MaximaleAangifte();
  ReturnData& rd = *rdp;
  // The acquirer slots from the last one back.
  std::vector<std::pair<int, int>> achteraan;
  for (int g = 1; g >= 0; --g)
    for (int i = 199; i >= 1; --i) achteraan.emplace_back(g, i);
  std::size_t teveel = BovenDeGrens(rd, 16501);
  for (const auto& [g, i] : achteraan) {
    if (teveel == 0) break;
    RecordView v = rd.Verkrijger(g, i);
    if (v.get(TVerkrijgerRec::Verkrijging) == 0) continue;
    v.clear();
    --teveel;
  }
  // Cuts the entries of a repeated section of the acquirers that match.
  const auto snoei = [&](unsigned tuple, auto deel, std::size_t perVerkrijger, auto hoort) {
    std::size_t n = BovenDeGrens(rd, tuple);
    for (const auto& [g, i] : achteraan)
      for (std::size_t k = perVerkrijger; k >= 1 && n > 0; --k) {
        RecordView e = rd.Verkrijger(g, i).sub(deel, k);
        if (!hoort(e)) continue;
        e.clear();
        --n;
      }
  };
  snoei(16408, TVerkrijgerRec::Uitkeringen, 9,
        [](RecordView u) { return u.get(TVerzekeringRec::Uitkering) != 0; });
  const auto pensioen = [](const char* soort) {
    return [soort](RecordView p) { return p.get(TVerkrijgerRec::Pensioen::Soort) == soort; };
  };
  snoei(16468, TVerkrijgerRec::Pensioenen, 5, pensioen("p"));
  snoei(16101, TVerkrijgerRec::Pensioenen, 5, pensioen("l"));
  // An applicant asks for the facility of every business at once: an
  // acquirer's requests go together.
  std::size_t aanvragers = BovenDeGrens(rd, 16202);
  for (const auto& [g, i] : achteraan) {
    if (aanvragers == 0) break;
    RecordView v = rd.Verkrijger(g, i);
    if (v.sub(TVerkrijgerRec::Bedrijfsopvolging, 1).get(TBedrijfsopvolgingRec::Totaal) == 0) continue;
    for (std::size_t n = 1; n <= 18; ++n) v.sub(TVerkrijgerRec::Bedrijfsopvolging, n).clear();
    --aanvragers;
  }
  return rdp;
}

}  // namespace erven2021fixture
