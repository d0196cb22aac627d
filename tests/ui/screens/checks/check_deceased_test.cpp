// Rules 5..13: the deceased.
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/checks/group_case.h"

namespace checks {
namespace {

using namespace returndata;

// Callers set fields on this temporary view and then drop it, so the cases depend on writes
// through the view landing in rd itself.
RecordView Overledene(ReturnData& rd) { return rd.Persoon(PersoonNr::Overledene); }

// Several rows pin which of two neighbouring rules gives way: with no name at all 5 is expected
// without 6. The rows for ages 121 and 120 write the counter directly and do not recalculate,
// unlike the rows that change a date.
TEST(ControleOverledene, Gevallen) {
  DraaiGevallen(
      {
          {"no name at all: 5",
           [](ReturnData& rd) {
             // All three name parts must be emptied to reach 5; emptying the surname alone, as in
             // the next case, gives 6.
             Overledene(rd).set(TPersoonRec::Voorletters, "");
             Overledene(rd).set(TPersoonRec::Tussenvoegsel, "");
             Overledene(rd).set(TPersoonRec::Achternaam, "");
             Herbereken();
           },
           M0,
           {{5, 8}}},
          {"no surname: 6, blocking before sending",
           [](ReturnData& rd) {
             Overledene(rd).set(TPersoonRec::Achternaam, "");
             Herbereken();
           },
           M2,
           {{6, 9}}},
          {"no birth date and a death after today: 7 only",
           [](ReturnData& rd) {
             Overledene(rd).set(TPersoonRec::Geboortedatum, "");
             // This date alone gives 9, as the next case shows. With the birth date missing as
             // well, only 7 is expected.
             rd.AangifteTeksten.set(Tekst::Overlijdensdatum, "15102021");
             Herbereken();
           },
           M0,
           {{7, 8}}},
          {"a death after today: 9",
           [](ReturnData& rd) {
             rd.AangifteTeksten.set(Tekst::Overlijdensdatum, "15102021");
             Herbereken();
           },
           M0,
           {{9, 8}}},
          {"aged 121: 8", [](ReturnData& rd) { rd.AangifteTellers.set(Teller::LeeftijdOverledene, 121); }, M0,
           {{8, 9}}},
          {"aged 120: nothing", [](ReturnData& rd) { rd.AangifteTellers.set(Teller::LeeftijdOverledene, 120); }, M0,
           {}},
          {"born after the death: 10, not 11",
           [](ReturnData& rd) {
             Overledene(rd).set(TPersoonRec::Geboortedatum, "16032021");
             Herbereken();
           },
           M0,
           {{10, 8}}},
          {"born the year of the death: age 0, 11",
           [](ReturnData& rd) {
             // A birth on 1 January in the year of the death is still before the death, so 10
             // stays quiet and the age of 0 gives 11.
             Overledene(rd).set(TPersoonRec::Geboortedatum, "01012021");
             Herbereken();
           },
           M0,
           {{11, 8}}},
          {"no citizen service number: 12",
           [](ReturnData& rd) {
             Overledene(rd).set(TPersoonRec::BSN, "");
             Herbereken();
           },
           M0,
           {{12, 8}}},
          {"a number that fails the eleven test: 12",
           [](ReturnData& rd) {
             // With the weights 9 down to 2 and -1 for the last digit, 123456789 adds up to 147,
             // which 11 does not divide. An empty number falls under the same rule 12.
             Overledene(rd).set(TPersoonRec::BSN, "123456789");
             Herbereken();
           },
           M2,
           {{12, 9}}},
          {"no house number: 13 as information",
           [](ReturnData& rd) {
             // A missing house number stays at level 2 even before sending, where the other
             // findings above rise to 9.
             rd.Adres(AdresNr::Overledene).set(TAdresRec::Huisnummer, "");
             Herbereken();
           },
           M2,
           {{13, 2}}},
      },
      5, 13);
}

TEST(ControleOverledene, AdrestekstRegel13) {
  ReturnData& rd = checksfixture::schoneAangifte();
  rd.Adres(AdresNr::Overledene).set(TAdresRec::Huisnummer, "");
  Herbereken();
  // The message is read after the recalculation and reused in the expected text, so the test fixes
  // how rule 13 joins its heading to the address problem, not how that problem is worded.
  const std::string melding = rd.Adres(AdresNr::Overledene).get(TAdresRec::Melding);
  const Uitkomst u = Controleer(rd, Modus::OpVerzoek, "20092021");
  EXPECT_EQ(TekstVan(u, 13), "Adres overledene aanvullen: (postcode, huisnummer en woonplaats)\r\n" + melding);
}

}  // namespace
}  // namespace checks
