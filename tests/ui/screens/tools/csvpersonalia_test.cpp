// The import of personal data: checking the cells and planning the writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/tools/csvimport_support.h"
#include "ui/screens/tools/csv/csvpersonalia.h"

namespace {

using namespace csvimport;
using csvtest::Beeld;
using csvtest::LegeAangifte;
namespace P = returndata::TPersoonRec;
namespace A = returndata::TAdresRec;
namespace V = returndata::TVerkrijgerRec;
namespace T = returndata::Tekst;
namespace L = returndata::TLegaatRec;

// Splits the text on semicolons and keeps the personal data columns. The warnings are dropped, so
// a test that needs them calls LeesInLijst itself.
TVoorbeeld Lees(const std::string& tekst) { return csvtest::Voorbeeld(tekst, PersonaliaKolommen()); }

// Searches the report lines for a fragment. Messages about the file as a whole are in melding and
// have to be compared there.
bool Bevat(const TValidatie& v, const std::string& tekst) {
  return std::any_of(v.regels.begin(), v.regels.end(),
                     [&](const std::string& r) { return r.find(tekst) != std::string::npos; });
}

// Without a required column or without rows there is nothing to check per row, so the result is
// one message in melding. The second argument of the validation is the partner situation already
// in the return; empty means that none was filled in.
TEST(CsvPersonaliaValidatie, RequiredColumnsAndNoRows) {
  auto zonderRelatie = Lees("achternaam\nJansen\n");
  EXPECT_EQ(ValideerPersonalia(zonderRelatie, "").melding, "Kan verplichte kolom \"relatie\" niet vinden");
  auto zonderNaam = Lees("relatie\nkind\n");
  EXPECT_EQ(ValideerPersonalia(zonderNaam, "").melding, "Kan verplichte kolom \"achternaam\" niet vinden");
  auto alleenKop = Lees("relatie;achternaam\n");
  EXPECT_EQ(ValideerPersonalia(alleenKop, "").melding, "Geen data regels gevonden");
}

TEST(CsvPersonaliaValidatie, WithoutNumberColumnNoNumberChecks) {
  // "Achternaam" is the column "achternaam"; no "bsn_rsin": no 11-test.
  const auto u = LeesInLijst(Regels("Relatie;Achternaam\nkind;Jansen\n"), ';', PersonaliaKolommen(),
                             PersonaliaVerwacht());
  // Exactly one warning also shows that the two columns present were recognised despite their
  // capitals. A missing expected column is a warning and does not block the import.
  ASSERT_EQ(u.waarschuwingen.size(), 1u);
  EXPECT_EQ(u.waarschuwingen[0], "Kolom bsn_rsin is niet gevonden");
  // A copy, because validation rewrites cells and marks rows, and u is const.
  TVoorbeeld v = u.voorbeeld;
  EXPECT_TRUE(ValideerPersonalia(v, "").ok);
}

TEST(CsvPersonaliaValidatie, CellTable) {
  // column, cell -> the error (empty: none) and the cell afterwards.
  struct Geval {
    const char* kolom;
    const char* cel;
    const char* fout;
    const char* daarna;
  };
  // The number test weighs the digits 9, 8, 7 down to 2 and the last one -1; the sum must be
  // divisible by 11. 111222333 gives 66 and passes, 123456789 gives 147 and fails. 31021950 has
  // the right form but 31 February does not exist. Initials are cut to five letters, while a
  // number that is too long is kept whole, so that a wrong number cannot pass as a shortened one.
  const Geval gevallen[] = {
      {"relatie", "oom", "Regel 2: Relatie oom onbekend", "? Anders"},
      {"relatie", "KIND", "", "kind"},
      {"bsn_rsin", "1234567890", "Regel 2: BSN 1234567890 te lang", "1234567890"},  // not cut
      {"bsn_rsin", "123456789", "Regel 2: Onjuist BSN/RSIN: 123456789", "123456789"},
      {"bsn_rsin", "111.222.333", "", "111222333"},
      {"geslacht", "Vrouw", "", "v"},
      {"geslacht", "vrouw", "", "v"},
      {"geslacht", "M", "Regel 2: Geslacht (M) onjuist; moet m(an)/v(rouw) zijn", "M"},  // not emptied
      {"geslacht", "m", "", "m"},
      {"geboortedatum", "31-12-1950", "", "31121950"},
      {"geboortedatum", "31021950", "Regel 2: Geboortedatum (31021950) niet OK (vereist formaat: ddmmjjjj)", "31021950"},
      {"erfdeel", "0,5", "Regel 2: Erfdeel (0,5) is geen breuk, moet / bevatten", "0,5"},
      {"erfdeel", "1/3", "", "1/3"},
      {"erfdeel", "1/0", "Regel 2: Erfdeel (1/0)", "1/0"},
      {"erfdeel", "a/3", "Regel 2: Erfdeel (a/3) is geen geldige breuk", "a/3"},
      {"erfdeel", "99999999999/3", "Regel 2: Erfdeel (99999999999/3) is te groot", "99999999999/3"},
      {"legaat_waarde", "1250,50", "", "1250,50"},
      {"legaat_waarde", "1.250", "Regel 2: bedrag (1.250) is geen geheel getal; schrijf het zonder punten", "1.250"},
      {"legaat_waarde", "50%", "Regel 2: bedrag (50%) is geen geheel getal; schrijf het zonder punten", "50%"},
      {"legaat_waarde", "3000000000", "Regel 2: bedrag 3000000000 is te groot", "3000000000"},
      {"voorletters", "ABCDEFG", "", "ABCDE"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.kolom) + " " + g.cel);
    // A relation is tested in column 0. Another cell comes third, behind a valid relation and
    // name, so that no second error can hide the one expected.
    const bool relatie = std::string(g.kolom) == "relatie";
    TVoorbeeld v = Lees(relatie ? std::string("relatie;achternaam\n") + g.cel + ";Jansen\n"
                                : std::string("relatie;achternaam;") + g.kolom + "\nkind;Jansen;" + g.cel + "\n");
    const TValidatie u = ValideerPersonalia(v, "");
    const std::size_t c = relatie ? 0 : 2;
    // Checked for valid and invalid cells alike, since validation also normalises: KIND becomes
    // kind, 111.222.333 loses its points and 31-12-1950 its dashes.
    EXPECT_EQ(v.rijen[0].cellen[c], g.daarna);
    if (*g.fout) {
      EXPECT_FALSE(u.ok);
      EXPECT_TRUE(Bevat(u, g.fout)) << (u.regels.empty() ? u.melding : u.regels.back());
      // A faulty row is ticked as well as marked. Removal works on the ticked rows, so the user
      // can delete the faulty ones without looking them up.
      EXPECT_TRUE(v.rijen[0].gemarkeerd && v.rijen[0].aangevinkt);
      // Still invalid at the next check until the user changes it.
      EXPECT_FALSE(ValideerPersonalia(v, "").ok);
    } else {
      EXPECT_TRUE(u.ok) << (u.regels.empty() ? u.melding : u.regels.back());
    }
  }
}

TEST(CsvPersonaliaValidatie, ErrorListLeadAndLineNumbers) {
  // Line 3 is blank: the error names line 4, the line in the text.
  TVoorbeeld v = Lees("relatie;achternaam\nkind;A\n\noom;B\n");
  const TValidatie u = ValideerPersonalia(v, "");
  // Six lead lines come first, at index 0 to 5, so the first real error is at index 6. A change in
  // the lead text shifts these positions.
  ASSERT_EQ(u.regels.size(), 7u);
  EXPECT_EQ(u.regels[0], "Er zijn 1 fouten gevonden");
  EXPECT_EQ(u.regels[2], "Verwijder de foutieve records [knop Verwijderen] of");
  EXPECT_EQ(u.regels[6], "Regel 4: Relatie oom onbekend");
  EXPECT_FALSE(v.rijen[0].gemarkeerd);
  EXPECT_TRUE(v.rijen[1].gemarkeerd);
}

TEST(CsvPersonaliaValidatie, ShareFromNumeratorAndDenominator) {
  TVoorbeeld v = Lees("relatie;achternaam;erfdeelteller;erfdeelnoemer\nkind;A;1;\nkind;B;1;3\nkind;C;;\n");
  const TValidatie u = ValideerPersonalia(v, "");
  // Only row A is wrong, with a numerator and no denominator. Row B has 1/3, and row C leaves both
  // empty, which means that no share was given and is allowed.
  EXPECT_EQ(u.aantalFouten, 1);
  EXPECT_TRUE(Bevat(u, "Regel 2: Erfdeel (1/)"));
}

TEST(CsvPersonaliaValidatie, PartnerRows) {
  // A second partner row is reported even when both rows name the same relation, since a return
  // has room for one partner.
  TVoorbeeld twee = Lees("relatie;achternaam\ngehuwd;A\ngehuwd;B\n");
  EXPECT_TRUE(Bevat(ValideerPersonalia(twee, ""),
                    "Er was al een erfbelastingpartner (gehuwd) in het importbestand; nu nog \xE9\xE9n (gehuwd)?"));
  TVoorbeeld samen = Lees("relatie;achternaam\nsamenwonend;A\n");
  // The "1" stands for a marriage already recorded in the return, which a row with "samenwonend"
  // contradicts.
  EXPECT_TRUE(Bevat(ValideerPersonalia(samen, "1"),
                    "In dossier staat partnersituatie Gehuwd, in importbestand staat: samenwonend"));
  // A row "partner" next to "gehuwd" does not count as a second partner, and "gehuwd" agrees with
  // situation "1".
  TVoorbeeld gelijk = Lees("relatie;achternaam\ngehuwd;A\npartner;B\n");
  EXPECT_TRUE(ValideerPersonalia(gelijk, "1").ok);
}

TEST(CsvPersonaliaValidatie, LineThatCannotBeReadIsAnError) {
  const auto t = DecodeerBestand("relatie;achternaam\nkind;\"Jansen\nkind;\xC5\x81ukasz\n", "x.csv");
  TVoorbeeld v = csvtest::Voorbeeld(t.utf8, PersonaliaKolommen());
  const TValidatie u = ValideerPersonalia(v, "");
  // Both lines stay in the preview as faulty rows. If they were dropped while reading, the user
  // would import a file with people missing and not be told.
  EXPECT_EQ(u.aantalFouten, 2);
  EXPECT_TRUE(Bevat(u, "Regel 2: aanhalingsteken"));
  EXPECT_TRUE(Bevat(u, "Regel 3: teken U+0141"));
}

// The scenario of an empty return: the deceased, a married partner, child
// A whose partner has number B, child C and an "anders" row with number B.
const char* const kGezin =
    "relatie;bsn_rsin;voorletters;achternaam;geslacht;straat;huisnummer;plaats;erfdeel;legaat_oms;legaat_waarde;"
    "legaat_vvr;bsnpartnervan\n"
    "overledene;111222333;J.;Jansen;man;Dorpsstraat;1;Utrecht;;;;;\n"
    "gehuwd;111222345;M.;Jansen-Smit;vrouw;Dorpsstraat;1;Utrecht;1/2;Auto;1250,50;j;\n"
    "kind;111222357;A.;Jansen;m;Laan;2;Zeist;1/4;;;;111222382\n"
    "kind;111222369;C.;Jansen;v;Weg;3;Baarn;1/4;;;;\n"
    "anders;111222382;B.;Pietersen;v;Laan;2;Zeist;;;;;\n";

// Follows one family through validation, planning and writing. The five rows end up in three kinds
// of places: the deceased and the partner in persons 1 and 2 with the fields that go with them,
// the children in list 0, and the partner of a child in list 1.
TEST(CsvPersonaliaImport, IntoAnEmptyReturn) {
  returndata::ReturnData& rd = LegeAangifte();
  TVoorbeeld v = Lees(kGezin);
  ASSERT_TRUE(ValideerPersonalia(v, "").ok);
  const TPlan plan = MaakPlanPersonalia(v, v.rijen.size(), rd);
  ASSERT_TRUE(plan.ok) << plan.weigering;
  PasToe(plan, rd);

  EXPECT_EQ(rd.Persoon(1).get(P::Achternaam), "Jansen");
  EXPECT_EQ(rd.Persoon(1).get(P::BSN), "111222333");
  EXPECT_EQ(rd.Adres(1).get(A::Woonplaats), "Utrecht");
  // The file says "man"; validation reduced it to the letter that is stored, so a plan made
  // without validation would not have the normalised value.
  EXPECT_EQ(rd.AangifteTeksten.get(T::GeslachtOverledene), "m");
  EXPECT_EQ(rd.Persoon(2).get(P::Achternaam), "Jansen-Smit");
  EXPECT_EQ(rd.AangifteKeuzes.get(returndata::Keuze::GeslachtPartner), "v");
  // The relation "gehuwd" in the partner's row sets the partner situation of the return to "1".
  EXPECT_EQ(rd.AangifteTeksten.get(T::Partnersituatie), "1");
  // The share 1/2 is stored as two numbers, a numerator and a denominator.
  EXPECT_EQ(rd.AangifteTellers.get(returndata::Teller::ErfdeelTellerPartner), 1);
  EXPECT_EQ(rd.AangifteTellers.get(returndata::Teller::ErfdeelNoemerPartner), 2);
  EXPECT_EQ(rd.LegatenPartner.entry(1).get(L::Omschrijving), "Auto");
  EXPECT_EQ(rd.LegatenPartner.entry(1).get(L::Waarde), 1250);  // the cents dropped
  EXPECT_EQ(rd.LegatenPartner.entry(1).get(L::VrijVanRechten), "j");

  // A in place 1, C in place 2, B as the partner (list 1) of A.
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Naam), "A. Jansen");
  // The category follows from the relation: "kind" gives "b" and "anders" gives "l".
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Categorie), "b");
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Adresregel), "Laan 2");
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Woonplaatsregel), "Zeist");
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Geslacht), "m");
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::ErfdeelTeller), 1);
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::ErfdeelNoemer), 4);
  // A has no legacy, yet the answer is written as "n" and not left empty.
  EXPECT_EQ(rd.Verkrijger(0, 1).sub(V::Legaten, 1).get(L::VrijVanRechten), "n");
  EXPECT_EQ(rd.Verkrijger(0, 2).get(V::Naam), "C. Jansen");
  // B has the same place number as A, but in list 1. The shared place number is what ties a
  // partner to the acquirer.
  EXPECT_EQ(rd.Verkrijger(1, 1).get(V::Naam), "B. Pietersen");
  EXPECT_EQ(rd.Verkrijger(1, 1).sub(V::Persoon).get(P::BSN), "111222382");
  EXPECT_EQ(rd.Verkrijger(1, 1).get(V::Categorie), "l");
  EXPECT_EQ(rd.Verkrijger(1, 1).get(V::ErfdeelNoemer), 1);  // no share given: 0/1
  // The record also holds its own list and place, so these two must agree with where it was
  // written.
  EXPECT_EQ(rd.Verkrijger(1, 1).get(V::Groep), 1);
  EXPECT_EQ(rd.Verkrijger(1, 1).get(V::Nummer), 1);
  // B was used as a partner and must not appear a second time as an acquirer of its own.
  EXPECT_EQ(rd.Verkrijger(0, 3).get(V::Naam), "");
  EXPECT_EQ(rd.Verkrijger(0, 0).get(V::Naam), "");  // never place 0
}

TEST(CsvPersonaliaImport, PartnerMatchNeedsAnEarlierNonEmptyNumber) {
  returndata::ReturnData& rd = LegeAangifte();
  // B comes before A names it: both become acquirers of their own. Empty
  // numbers never match.
  TVoorbeeld v = Lees(
      "relatie;bsn_rsin;achternaam;bsnpartnervan\n"
      "anders;111222382;B;\n"
      "kind;111222357;A;111222382\n"
      "kind;;C;\n");
  // The rows are planned in file order. When B is reached no earlier row has named its number, so
  // B takes place 1 and A place 2.
  const TPlan plan = MaakPlanPersonalia(v, v.rijen.size(), rd);
  ASSERT_TRUE(plan.ok);
  PasToe(plan, rd);
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Naam), "B");
  EXPECT_EQ(rd.Verkrijger(0, 2).get(V::Naam), "A");
  EXPECT_EQ(rd.Verkrijger(0, 3).get(V::Naam), "C");
  // A does name a partner number, so that number is kept in the partner record beside A (place 2),
  // without a name, as B's details went to B's own record.
  EXPECT_EQ(rd.Verkrijger(1, 2).sub(V::Persoon).get(P::BSN), "111222382");
  EXPECT_EQ(rd.Verkrijger(1, 2).get(V::Naam), "");
}

TEST(CsvPersonaliaImport, AcquirersGoAboveThoseInUse) {
  returndata::ReturnData& rd = LegeAangifte();
  // A name alone is enough to make a place count as in use.
  for (int n = 1; n <= 3; ++n) rd.Verkrijger(0, n).set(V::Naam, "Bestaand " + std::to_string(n));
  TVoorbeeld v = Lees(kGezin);
  const TPlan plan = MaakPlanPersonalia(v, v.rijen.size(), rd);
  ASSERT_TRUE(plan.ok);
  PasToe(plan, rd);
  EXPECT_EQ(rd.Verkrijger(0, 3).get(V::Naam), "Bestaand 3");
  // New acquirers start above the highest place in use, here at 4. B moves along to place 4 of
  // list 1, beside A.
  EXPECT_EQ(rd.Verkrijger(0, 4).get(V::Naam), "A. Jansen");
  EXPECT_EQ(rd.Verkrijger(0, 5).get(V::Naam), "C. Jansen");
  EXPECT_EQ(rd.Verkrijger(1, 4).get(V::Naam), "B. Pietersen");
}

TEST(CsvPersonaliaImport, TooFewFreePlacesWritesNothing) {
  returndata::ReturnData& rd = LegeAangifte();
  // Place 198 in use: one place (199) left, the file has two acquirers.
  rd.Verkrijger(0, 198).set(V::Naam, "Laatste");
  // The image covers both lists, places 0 to 199, so a partner written by mistake would show up
  // too.
  const auto voor = Beeld(rd);
  TVoorbeeld v = Lees(kGezin);
  // Places 1 to 197 are empty but do not count, because new acquirers only go above the highest
  // one in use. The file counts as two acquirers, not three, since B goes into list 1 and takes no
  // place of its own.
  const TPlan plan = MaakPlanPersonalia(v, v.rijen.size(), rd);
  EXPECT_FALSE(plan.ok);
  EXPECT_EQ(plan.weigering,
            "Er is plaats voor nog 1 verkrijgers; het bestand bevat er 2. Er is niets ge\xEFmporteerd.");
  PasToe(plan, rd);
  EXPECT_TRUE(Beeld(rd) == voor);
}

TEST(CsvPersonaliaImport, AbsentColumnsLeaveTheDeceasedAndPartnerAlone) {
  returndata::ReturnData& rd = LegeAangifte();
  // These values belong to columns that the file lacks, or to a sex that it leaves empty. They
  // must still be there after the import.
  rd.Persoon(1).set(P::BSN, "111222333");
  rd.Adres(1).set(A::Straat, "Kerkstraat");
  rd.AangifteTellers.set(returndata::Teller::ErfdeelNoemerPartner, 3);
  rd.AangifteTeksten.set(T::GeslachtOverledene, "v");
  rd.AangifteKeuzes.set(returndata::Keuze::GeslachtPartner, "m");
  // No sex given for the partner: the answer stays (an empty answer would
  // read as a woman).
  TVoorbeeld v = Lees("relatie;achternaam;voorletters;geslacht\noverledene;Jansen;J.;\ngeregistreerd;Smit;;\n");
  ASSERT_TRUE(ValideerPersonalia(v, "").ok);
  const TPlan plan = MaakPlanPersonalia(v, v.rijen.size(), rd);
  ASSERT_TRUE(plan.ok);
  PasToe(plan, rd);
  EXPECT_EQ(rd.Persoon(1).get(P::Achternaam), "Jansen");
  // Number, street and share have no column in the file, so they keep their old values. A missing
  // column is not the same as an empty cell, which does clear the initials further down.
  EXPECT_EQ(rd.Persoon(1).get(P::BSN), "111222333");
  EXPECT_EQ(rd.Adres(1).get(A::Straat), "Kerkstraat");
  EXPECT_EQ(rd.AangifteTeksten.get(T::GeslachtOverledene), "v");
  EXPECT_EQ(rd.AangifteTellers.get(returndata::Teller::ErfdeelNoemerPartner), 3);
  EXPECT_EQ(rd.Persoon(2).get(P::Achternaam), "Smit");
  EXPECT_EQ(rd.Persoon(2).get(P::Voorletters), "");  // present and empty: written
  // The relation "geregistreerd" is stored as "2".
  EXPECT_EQ(rd.AangifteTeksten.get(T::Partnersituatie), "2");
  EXPECT_EQ(rd.AangifteKeuzes.get(returndata::Keuze::GeslachtPartner), "m");
}

TEST(CsvPersonaliaImport, FirstRowsOnly) {
  returndata::ReturnData& rd = LegeAangifte();
  TVoorbeeld v = Lees(kGezin);
  // The limit falls between A and the row of B, whose number A names. A must be imported even
  // though its partner lies outside the rows taken.
  const TPlan plan = MaakPlanPersonalia(v, 3, rd);  // up to child A
  ASSERT_TRUE(plan.ok);
  PasToe(plan, rd);
  EXPECT_EQ(rd.Verkrijger(0, 1).get(V::Naam), "A. Jansen");
  // C is the fourth row and falls outside the limit, so place 2 stays empty.
  EXPECT_EQ(rd.Verkrijger(0, 2).get(V::Naam), "");
}

}  // namespace
