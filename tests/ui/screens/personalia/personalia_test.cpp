// The personal-data screen by real keys: the page walker over all five
// pages, the page-0 calculation and leave rule, the age and BSN labels, the
// country name, the copy buttons and the decisions on faults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "foundation/strtypes.h"
#include "platform/codec1252.h"
#include "returndata/records/aangiftestand.h"
#include "returndata/records/office.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/tempdir.h"
#include "tests/ui/screens/personalia/personaliaomgeving.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylradiogroup.h"
#include "ui/framework/forms/formglobals.h"

namespace {

using personaliatest::Omgeving;
using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
namespace T = returndata::Tekst;
namespace K = returndata::Keuze;
namespace P = returndata::TPersoonRec;
namespace A = returndata::TAdresRec;

// The same rows steer the walks and the coverage check of the first test, so a cell added to the
// table must be reachable in at least one of the walks.
std::vector<paginawandeling::TsvRij> Tsv() {
  return paginawandeling::LeesTsv(std::string(BOEDIX_TEST_DATA_DIR) + "/personalia.tsv");
}

// Page 0 filled so that it may be left: date of death, married.
void VulPagina0(Omgeving& o) {
  // A date in 2021 is stored as typed, without a message, so tests that start with this helper
  // find no box waiting.
  o.Typ("kgDatumOverl", "15062021");
  // Situation '1' counts as a partner for the tax, which the tests of the partner's labels and of
  // the copy button on page 4 rely on; '4' is the answer without one.
  o.Kies("ErgPartnersituatie", '1');
}

// A single walk cannot reach every cell, because the answers on one part of a page switch other
// parts off. The names typed are therefore gathered over the five walks, and coverage is judged on
// the union at the end.
TEST(PersonaliaWandeling, EveryCellOfTheFivePagesStoresAtItsOwnOffset) {
  const auto rijen = Tsv();
  // The row count is pinned because the coverage loop below passes over whatever rows it gets:
  // with half a table it would still succeed.
  ASSERT_EQ(rijen.size(), 120u);
  // Each walk leaves other parts of pages 1 and 2 enabled: without a will,
  // undone or not; with a will, the whole estate to the partner, to another
  // acquirer, or not to one.
  std::vector<std::map<std::string, char>> walks = {
      {},
      {{"ErgOngedaanGemaakt", 'j'}},
      {{"ErgWelOfGeenTestament", 'j'}, {"ErgVordering", 'j'}, {"ErgAfsprakenRente2", 'j'}, {"ErgIsErExecuteur", 'j'}},
      {{"ErgWelOfGeenTestament", 'j'}, {"ErgHeelVermogenEen", 'a'}},
      {{"ErgWelOfGeenTestament", 'j'}, {"ErgHeelVermogenEen", 'n'}},
  };
  std::set<std::string> getypt;
  for (const auto& keuzes : walks) {
    // A new environment for each walk: its destructor wipes the return, so an answer such as 'j'
    // for a will does not carry over and enable cells in the next walk.
    Omgeving o;
    paginawandeling::WandelOpties opties;
    opties.keuzes = keuzes;
    const auto verslag = paginawandeling::Wandel(*o.scherm, o.rd, rijen, opties);
    EXPECT_THAT(verslag.fouten, IsEmpty());
    EXPECT_EQ(verslag.bereiktePaginas, (std::vector<int>{0, 1, 2, 3, 4}));
    getypt.insert(verslag.getypt.begin(), verslag.getypt.end());
  }
  // Checked after the last walk, since a cell skipped in one walk may be typed in a later one.
  for (const auto& c : paginawandeling::Cellen(rijen))
    EXPECT_TRUE(getypt.count(c.Naam())) << c.Naam() << " was never typed into";
}

// The year is replaced and day and month stay: 15062020 becomes 15062021. As the stored date now
// lies in 2021, sending is enabled and the label about the year stays hidden.
TEST(PersonaliaDatum, ADateOfDeathIn2020IsMovedInto2021WithAMessage) {
  Omgeving o;
  o.Typ("kgDatumOverl", "15062020");
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::Overlijdensdatum), "15062021");
  EXPECT_THAT(o.Meldingen(), Contains("Overlijden moet in (of na) 2021 liggen: datum 15062020 wordt aangepast"));
  EXPECT_TRUE(o.hoofd.verzenden);
  EXPECT_FALSE(o.Zichtbaar("lbSituatieDatum"));
}

// A later year is accepted as typed, without a box. The user learns of it from the label
// lbSituatieDatum and from sending staying disabled.
TEST(PersonaliaDatum, ADateOfDeathIn2022KeepsSendingDisabled) {
  Omgeving o;
  o.Typ("kgDatumOverl", "15032022");
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::Overlijdensdatum), "15032022");
  EXPECT_FALSE(o.hoofd.verzenden);
  EXPECT_TRUE(o.Zichtbaar("lbSituatieDatum"));
  EXPECT_THAT(o.Meldingen(), IsEmpty());
}

// 2021 is not a leap year, so replacing the year would give 29022021, a day that does not exist.
// The field is stored empty instead, and the leave rule of page 0 then asks for the date.
TEST(PersonaliaDatum, The29thOfFebruary2020IsAskedAgain) {
  Omgeving o;
  o.Typ("kgDatumOverl", "29022020");
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::Overlijdensdatum), "");
  EXPECT_THAT(o.Meldingen(), Contains("Overlijden moet in (of na) 2021 liggen: datum 29022020 bestaat niet in 2021. "
                                      "Vul de datum van overlijden opnieuw in."));
  // Cleared so that what is read next comes from the PgDn and not from the typing.
  o.berichten.service.clear();
  o.PgDn();
  EXPECT_EQ(o.scherm->HuidigePagina(), 0);
  EXPECT_THAT(o.Meldingen(), Contains("Vul eerst de datum van overlijden in."));
}

// The end by the system takes the date being typed without a box. A date
// the page would adjust, or ask again, with its message is not kept: no
// box, the return in memory byte for byte as before the take and what the
// page enables as before, the date typed still in its cell. A date of 2021
// is stored.
TEST(PersonaliaDatum, TheEndsSilentTakeKeepsNoDateThePageWouldAdjust) {
  // The field bewaard tells whether the date must reach the return; the expected return value and
  // the checks after the take follow from it.
  struct Geval {
    const char* datum;
    bool bewaard;
  };
  for (const Geval& g : {Geval{"15062020", false}, Geval{"29022020", false}, Geval{"15062021", true}}) {
    SCOPED_TRACE(g.datum);
    Omgeving o;
    auto* grid = o.Control<TKolomGrid>("kgDatumOverl");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(paginawandeling::FocusCel(grid, 0, 0));
    // Typed without Tab, unlike Typ: leaving the cell would run the ordinary take with its
    // message, and nothing would be left open for the silent one.
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(g.datum));
    // The starting state is recorded after the typing and just before the take, so the comparisons
    // below measure the take alone.
    o.berichten.service.clear();
    GegevensGewijzigd = false;
    const returndata::AangifteStand voor(o.rd);
    const bool verzenden = o.hoofd.verzenden;

    // The call returns true when typed text stays behind unstored, hence the negation: 15062020 is
    // not kept, so true is expected; 15062021 is kept, so false.
    EXPECT_EQ(o.scherm->NeemOpenInvoerZonderMelding(true), !g.bewaard) << "typed text left not stored";
    paginawandeling::Wacht();

    EXPECT_THAT(o.Meldingen(), IsEmpty());
    if (g.bewaard) {
      EXPECT_EQ(o.rd.AangifteTeksten.get(T::Overlijdensdatum), g.datum);
      EXPECT_TRUE(GegevensGewijzigd);
      continue;
    }
    EXPECT_TRUE(returndata::AangifteStand(o.rd) == voor) << "the return is not as before the take";
    EXPECT_FALSE(GegevensGewijzigd);
    EXPECT_EQ(o.hoofd.verzenden, verzenden) << "the page follows the return as it was";
    // The typed date is in the first row below the fixed ones, so the row index is FixedRows() and
    // not 0. StripString and Trim come before the comparison with the bare digits.
    EXPECT_EQ(StrTypes::Trim(grid->StripString(grid->Cells(0, grid->FixedRows()), 0)), g.datum);
    EXPECT_TRUE(grid->HeeftGetypteInvoer());
  }
}

// The leave rule reports one gap at a time, the date before the partner situation, and the page
// index stays 0 until both are filled.
TEST(PersonaliaPagina0, PgDnNeedsTheDateOfDeathAndThenThePartnerSituation) {
  Omgeving o;
  o.PgDn();
  EXPECT_EQ(o.scherm->HuidigePagina(), 0);
  // Exactly one box, although both answers are missing and both attention labels are shown.
  ASSERT_EQ(o.berichten.service.calls().size(), 1u);
  EXPECT_EQ(o.berichten.service.calls()[0].text, "Vul eerst de datum van overlijden in.");
  EXPECT_EQ(o.berichten.service.calls()[0].kind, platform::MsgKind::Warning);
  EXPECT_TRUE(o.Zichtbaar("Invullen1"));
  EXPECT_TRUE(o.Zichtbaar("Invullen2"));

  o.Typ("kgDatumOverl", "15062021");
  // The label goes as soon as the date is stored, before any new attempt to leave the page.
  EXPECT_FALSE(o.Zichtbaar("Invullen1"));
  o.berichten.service.clear();
  o.PgDn();
  EXPECT_EQ(o.scherm->HuidigePagina(), 0);
  EXPECT_THAT(o.Meldingen(), (std::vector<std::string>{"Vul de partnersituatie op de sterfdag in."}));

  // Situation '4' will do to leave the page: an answer is required, not a partner.
  o.Kies("ErgPartnersituatie", '4');
  EXPECT_FALSE(o.Zichtbaar("Invullen2"));
  o.PgDn();
  EXPECT_EQ(o.scherm->HuidigePagina(), 1);
  EXPECT_EQ(PaginaTitel, "Overledene, testament");
}

// The age is counted in full years on the date of death. Someone born 16-06-2003 turns 18 on
// 16-06-2021, a day too late, so 17. Born 15-06-1960, the birthday falls on the day itself and
// counts: 61.
TEST(PersonaliaPagina0, ThePartnersAgeLabelByAge) {
  struct Geval {
    const char* geboren;
    const char* tekst;
    TLabelOpmaak stijl;
  };
  // Date of death 15-06-2021.
  const Geval gevallen[] = {
      {"16062003", "Leeftijd = 17 ?", loAttentie},  // one day short of 18
      {"14061900", "Leeftijd = 121 ? ?", loAlarm},
      {"15061960", "Leeftijd = 61", loNormaal},
  };
  // One environment serves the three cases, so the label must also return from the alarm style to
  // the normal one when an ordinary date follows.
  Omgeving o;
  VulPagina0(o);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.geboren);
    o.Typ("kgGeboortedatumEchtgenoot", g.geboren);
    auto* label = o.Control<TZylCustomLabel>("lbLeeftijd2");
    ASSERT_TRUE(o.Zichtbaar("lbLeeftijd2"));
    EXPECT_EQ(label->Caption(), g.tekst);
    EXPECT_EQ(label->LabelOpmaak(), g.stijl);
  }
}

// The labels are first made to appear under situation '1'. That they are gone after '4' is then
// due to the situation and not to missing input.
TEST(PersonaliaPagina0, WithoutATaxPartnerNoAgeNoBsnTestAndNoCopyFromThePartner) {
  Omgeving o;
  VulPagina0(o);
  o.Typ("kgGeboortedatumEchtgenoot", "15061960");
  o.Typ("kgSofiEchtgenoot", "123");
  EXPECT_TRUE(o.Zichtbaar("lbLeeftijd2"));
  EXPECT_TRUE(o.Zichtbaar("lbFoutSofiEch"));
  o.Kies("ErgPartnersituatie", '4');
  EXPECT_FALSE(o.Zichtbaar("lbLeeftijd2"));
  EXPECT_FALSE(o.Zichtbaar("lbFoutSofiEch"));
  // Four times PgDn leads from page 0 to page 4, the last one, where the copy buttons are.
  for (int i = 0; i < 4; ++i) o.PgDn();
  ASSERT_EQ(o.scherm->HuidigePagina(), 4);
  EXPECT_FALSE(o.Zichtbaar("ZylSpeedButton3"));
}

// The code fills in a name where none is stored, and a name already present wins over the code,
// even when the two no longer match.
TEST(PersonaliaPagina0, ACountryCodeWithoutANameGetsTheCountrysName) {
  Omgeving o;
  o.Typ("kgDatumOverl", "15062021");
  o.Typ("kgLandcodeOverledene", "BEL");
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::LandOverledene), platform::W("België"));
  // A name already there stays.
  o.rd.AangifteTeksten.set(T::LandOverledene, "Belgie (eigen)");
  // The name was set in the return directly, past the controls. They are made to show it first, so
  // that screen and return agree when the next code is typed.
  wtAlg32::ToonAlleVariabelen();
  o.Typ("kgLandcodeOverledene", "DEU");
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::LandOverledene), "Belgie (eigen)");
}

// "1234 AB XY" is ten characters with its blanks; the first nine, "1234 AB X", are kept. The
// country code is filled beforehand so that a tenth character spilling into it would show.
TEST(PersonaliaPagina0, ATenCharacterPostcodeKeepsNineAndLeavesTheCountryCode) {
  Omgeving o;
  o.rd.Adres(1).set(A::Landcode, "NLD");
  o.Typ("kgPostcodeOverl", "1234 AB XY");
  EXPECT_EQ(o.rd.Adres(1).get(A::Postcode), "1234 AB X");
  EXPECT_EQ(o.rd.Adres(1).get(A::Landcode), "NLD");
}

// The conditions are met one at a time: the date alone enables nothing, the situation adds the
// import of personal data, and for a married couple the second import waits for the prenuptial
// answer as well.
TEST(PersonaliaPagina0, TheCsvImportItemsFollowDateSituationAndPrenuptialAnswer) {
  Omgeving o;
  EXPECT_FALSE(o.hoofd.importPersonalia);
  o.Typ("kgDatumOverl", "15062021");
  EXPECT_FALSE(o.hoofd.importPersonalia);
  o.Kies("ErgPartnersituatie", '1');
  EXPECT_TRUE(o.hoofd.importPersonalia);
  EXPECT_FALSE(o.hoofd.importBezit) << "married without a prenuptial answer";
  o.Kies("ErgHuwelijksvoorwaarden", 'n');
  EXPECT_TRUE(o.hoofd.importBezit);
}

TEST(PersonaliaToetsen, OneLetterAnswersAreStoredLowerCase) {
  Omgeving o;
  VulPagina0(o);
  o.PgDn();
  ASSERT_EQ(o.scherm->HuidigePagina(), 1);
  // These four entries open the letter cells used below. The rules of page 1 enable them without a
  // will, for a married partner with children, with nothing undone and with an agreement on
  // interest.
  o.Typ("kgAantallen", "2");
  o.Kies("ErgWelOfGeenTestament", 'n');
  o.Kies("ErgOngedaanGemaakt", 'n');
  o.Kies("ERgAfsprakenRente1", 'j');
  o.Typ("KgEnkelvoudig1", "S");
  EXPECT_EQ(o.rd.AangifteKeuzes.get(K::Enkelvoudig1), "s");
  o.Typ("kgLEvensVErwachtingGeenTestament", "B");
  EXPECT_EQ(o.rd.AangifteKeuzes.get(K::LevensverwachtingCode), "b");
}

// The whole list of starts is compared, so one key press must start one screen, at page 0, and a
// second start would fail the test.
TEST(PersonaliaToetsen, CtrlTabStartsTheEstateScreen) {
  Omgeving o;
  VulPagina0(o);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  paginawandeling::Wacht();
  EXPECT_EQ(o.hoofd.gestart, (std::vector<std::pair<std::string, int>>{{"Bezit", 0}}));
}

// ---- Copy buttons ----

void Klik(Omgeving& o, const char* knop) {
  // The page with the button must have been reached first: pages are made when first needed, and
  // Control returns null for a name it does not find.
  QTest::mouseClick(o.Control<QToolButton>(knop), Qt::LeftButton);
  paginawandeling::Wacht();
}

// Records lie one after another, 185 bytes for an address and 156 for a person. The partner is
// record 2, from offset 185 or 156, and the contact record 4, from three times the record size.
TEST(PersonaliaKopieren, FromThePartnerCopiesBothWholeRecordsAndEmptiesTheContactsNumbers) {
  Omgeving o;
  VulPagina0(o);
  for (int i = 0; i < 4; ++i) o.PgDn();
  ASSERT_EQ(o.scherm->HuidigePagina(), 4);
  ASSERT_TRUE(o.Zichtbaar("ZylSpeedButton3"));
  // Every byte of the partner's records, the unused ones too.
  for (std::size_t i = 0; i < 185; ++i) o.rd.AdresTabel.data()[185 + i] = static_cast<std::uint8_t>(i % 7 + 1);
  // The pattern runs from 1 to 5 here and from 1 to 7 for the address, so it holds no zero, and a
  // byte left out of the copy stands out against an empty target.
  for (std::size_t i = 0; i < 156; ++i) o.rd.PersoonTabel.data()[156 + i] = static_cast<std::uint8_t>(i % 5 + 1);
  // Both numbers are filled first, otherwise finding them empty after the click would prove
  // nothing.
  o.rd.AangifteTeksten.set(T::CorrIDnummer2, "123456");
  o.rd.AangifteTeksten.set(T::CorrIDnummer1, "654321");
  // Reset after the filling, so that the flag found set at the end comes from the click.
  GegevensGewijzigd = false;
  Klik(o, "ZylSpeedButton3");
  // Source bytes 185 up to 370 are compared with the 185 bytes from offset 555; for the person it
  // is 156 up to 312 against those from 468.
  EXPECT_TRUE(std::equal(o.rd.AdresTabel.data() + 185, o.rd.AdresTabel.data() + 370, o.rd.AdresTabel.data() + 3 * 185));
  EXPECT_TRUE(std::equal(o.rd.PersoonTabel.data() + 156, o.rd.PersoonTabel.data() + 312,
                         o.rd.PersoonTabel.data() + 3 * 156));
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::CorrIDnummer2), "");
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::CorrIDnummer1), "");
  EXPECT_TRUE(GegevensGewijzigd);
}

TEST(PersonaliaKopieren, FromTheSenderToTheContact) {
  Omgeving o;
  VulPagina0(o);
  for (int i = 0; i < 4; ++i) o.PgDn();
  o.Typ("kgVpNaam", "Jansen", 2);
  // Row 0 of this grid is the number ending in 2 and row 1 the one ending in 1. Unlike the copy
  // from the partner, this one carries both numbers over.
  o.Typ("kgverzendIDnummer", "123456", 0, 0);
  o.Typ("kgverzendIDnummer", "77", 0, 1);
  Klik(o, "ZylSpeedButton2");
  EXPECT_EQ(o.rd.Persoon(4).get(P::Achternaam), "Jansen");
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::CorrIDnummer2), "123456");
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::CorrIDnummer1), "77");
  auto* grid = o.Control<TKolomGrid>("kgcpNaam");
  EXPECT_THAT(grid->Cells(2, 0), HasSubstr("Jansen")) << "the controls show the copy";
}

TEST(PersonaliaKopieren, FromTheOfficeFileOrNothingWithoutOne) {
  TempDir map;
  // The storage area is a global of the program; it is kept here and put back on the last line, so
  // that other tests find it unchanged.
  const std::string oud = returndata::KantoorOpslaggebied;
  Omgeving o;
  VulPagina0(o);
  for (int i = 0; i < 4; ++i) o.PgDn();
  // A name is present beforehand, so that a command that copies nothing can be told from one that
  // empties the record.
  o.rd.Persoon(6).set(P::Achternaam, "Verzender");
  // No storage area, then an area without a file: nothing is copied, and
  // the command shows one box: the read's own reason, or that there is no
  // office data.
  struct Geval {
    const char* waarom;
    std::string gebied;
    std::string melding;
  };
  const Geval gevallen[] = {
      {"no storage area: the read says why", "",
       "De kantoorgegevens konden niet worden gelezen:\r\nOpslaggebied kantoorgegevens:\r\nHet opslaggebied is niet "
       "opgegeven"},
      {"an area without a file", map.path().string(), "Er zijn geen kantoorgegevens gevonden; er is niets gekopieerd."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    returndata::KantoorOpslaggebied = g.gebied;
    o.berichten.service.clear();
    Klik(o, "ZylSpeedButton1");
    EXPECT_EQ(o.rd.Persoon(6).get(P::Achternaam), "Verzender");
    EXPECT_THAT(o.Meldingen(), ElementsAre(g.melding));
  }
  // The storage area is still the temporary directory of the last case, and the file name below is
  // asked for with that setting. The order of the cases therefore matters.
  returndata::TKantoorGegevens g;
  g.ContactVoorletters = "K.";
  g.ContactAchternaam = "Kantoor";
  g.BezoekStraat = "Dorpsstraat";
  g.BezoekPlaats = "Ede";
  g.Beconnummer = "123456";
  std::string naam;
  returndata::KantoorBestandsnaam(naam);
  // The stream is a temporary: it is closed at the end of this statement, so the file is complete
  // before the click reads it.
  std::ofstream(naam, std::ios::binary) << returndata::KantoorNaarTekst(g);
  Klik(o, "ZylSpeedButton1");
  EXPECT_EQ(o.rd.Persoon(6).get(P::Achternaam), "Kantoor");
  EXPECT_EQ(o.rd.Adres(6).get(A::Woonplaats), "Ede");
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::VerzendIDnummer1), "123456");
  returndata::KantoorOpslaggebied = oud;
}

// ---- The screen's hooks ----

TEST(PersonaliaHaken, TheScreensEntriesTitlesAndRecalculationHook) {
  Omgeving o;
  EXPECT_EQ(o.scherm->PaginaLijst(), (std::vector<std::string>{"Overledene", "Testament of niet", "Inhoud testament",
                                                               "Notaris / Executeur", "Correspondentie"}));
  // One entry for the screen itself, with page -1, and then one for each of the five pages. The
  // entry at index 4 thus belongs to page 3.
  ASSERT_EQ(o.scherm->EigenToc().size(), 6u);
  EXPECT_EQ(o.scherm->EigenToc()[0].Naam, "Personalia");
  EXPECT_EQ(o.scherm->EigenToc()[0].Pagina, -1);
  EXPECT_EQ(o.scherm->EigenToc()[4].Naam, "Notaris / Executeur");
  EXPECT_EQ(o.scherm->EigenToc()[4].Pagina, 3);
  EXPECT_EQ(PaginaTitel, "Overledene, personalia");
  // Starting the screen must have called both at least once; the exact number of calls is left
  // open.
  EXPECT_GT(o.hoofd.schermStatus, 0);
  EXPECT_GT(o.hoofd.valuta, 0);
  EXPECT_EQ(o.hoofd.indicator->parentWidget(), o.scherm->GetPaginaOuder()) << "imValuta on the page";
}

TEST(PersonaliaHaken, ReadAndWriteTheReturnFileThroughTheFileHooks) {
  TempDir map;
  Omgeving o;
  const std::string naam = (map.path() / "aangifte").string();
  o.rd.AangifteTeksten.set(T::Overlijdensdatum, "01022021");
  // The blanks around the name are there on purpose: writing trims them, stores the trimmed name
  // back and puts the extension on the file alone.
  HuidigBestand = "  " + naam + " ";
  o.scherm->SchrijfGegevens();
  EXPECT_EQ(HuidigBestand, naam) << "blanks trimmed and stored back";
  EXPECT_TRUE(std::filesystem::exists(naam + ".E21A"));
  // Emptied in memory, so that the date found after reading can only have come from the file.
  o.rd.AangifteTeksten.set(T::Overlijdensdatum, "");
  o.scherm->LeesGegevens();
  EXPECT_EQ(o.rd.AangifteTeksten.get(T::Overlijdensdatum), "01022021");
  HuidigBestand = (map.path() / "bestaatniet").string();
  EXPECT_THROW(o.scherm->LeesGegevens(), EOpenFout);
  HuidigBestand.clear();
}

// The pointer is taken while the screen exists. By the end of the inner block the screen is
// destroyed and the return wiped, yet the table must still exist at the same address.
TEST(PersonaliaHaken, TheRecordsLiveOnWhenTheScreenGoes) {
  returndata::ReturnData& rd = returndata::aangifte();
  const std::uint8_t* verkrijger = nullptr;
  {
    Omgeving o;
    verkrijger = rd.Verkrijger(0, 1).data();
  }
  ASSERT_TRUE(rd.VerkrijgerTabel.aangemaakt());
  EXPECT_EQ(rd.Verkrijger(0, 1).data(), verkrijger);
}

}  // namespace

namespace {

// The control that has the focus (a grid's editor counts as its grid).
std::string Gefocust() {
  // The focus may be on an editor inside a grid, so the search climbs the parents to the nearest
  // grid or radio group. An empty string means that neither was found.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (dynamic_cast<TKolomGrid*>(w) || dynamic_cast<TZylCustomRadioGroup*>(w)) return w->objectName().toStdString();
  return "";
}

TEST(PersonaliaToetsen, TabGoesThroughTheCellsInTableOrder) {
  Omgeving o;
  ASSERT_TRUE(paginawandeling::FocusCel(o.Control("kgDatumOverl"), 0, 0));
  // The names stand for controls, not cells: kgAdresOverl is there three times because Tab stops
  // in three of its cells, while the radio group takes one stop.
  const std::vector<std::string> verwacht = {"kgDatumOverl",  "kgVoorlettersOverl",    "kgTussenvoegselOverl",
                                             "kgAchternaamOverl", "kgGebDatOverl",     "kgSofiOverl",
                                             "ErgGeslachtOverledene", "kgAdresOverl",  "kgAdresOverl",
                                             "kgAdresOverl",  "kgPostcodeOverl"};
  std::vector<std::string> bezocht = {Gefocust()};
  // The starting control is already in the list, so eleven expected names take ten Tab presses.
  for (std::size_t i = 1; i < verwacht.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    paginawandeling::Wacht();
    bezocht.push_back(Gefocust());
  }
  EXPECT_EQ(bezocht, verwacht);
}

}  // namespace

namespace {

TEST(PersonaliaHaken, AnUnknownPageGivesOnlyADebugText) {
  Omgeving o;
  std::vector<std::string> debug;
  // The listener holds a reference to the local vector and is therefore taken off again before the
  // test ends.
  wtAlgAll::ZetDebugLuisteraar([&](const std::string& t) { debug.push_back(t); });
  TfPersonalia los;  // not started: no page
  los.UpdateTekst();
  wtAlgAll::ZetDebugLuisteraar(nullptr);
  EXPECT_EQ(debug, (std::vector<std::string>{"TfPersonalia.UpdateTekst(): Onbekende paginaindex -1"}));
  EXPECT_TRUE(o.berichten.service.calls().empty());
}

}  // namespace
