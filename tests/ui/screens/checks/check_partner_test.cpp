// Rules 14..25: the surviving partner and the cohabitation deed.
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/checks/group_case.h"

namespace checks {
namespace {

using namespace returndata;

// The record view comes back by value, yet a set on it must reach rd itself, because the rows
// change the partner through this temporary.
RecordView Partner(ReturnData& rd) { return rd.Persoon(PersoonNr::Langstlevende); }

// The lambda keeps only the pointer, so pass string literals, which outlive the table. Dates are
// ddmmyyyy. The recalculation turns the date into the age that is judged: at a death on
// 15-03-2021, 01011921 gives 100 and 01011920 gives 101.
auto Geboren(const char* datum) {
  return [datum](ReturnData& rd) {
    Partner(rd).set(TPersoonRec::Geboortedatum, datum);
    Herbereken();
  };
}

// Writes the age straight into the counter and does not recalculate, since that would derive it
// from the birth date again.
auto Leeftijd(std::int32_t jaren) {
  return [jaren](ReturnData& rd) { rd.AangifteTellers.set(Teller::LeeftijdLangstlevende, jaren); };
}

// Cohabiting with a notarial deed of the given date; the months and days
// between deed and death as the recalculation would count them.
auto Samenwonend(const char* akte, std::int32_t maanden, std::int32_t dagen) {
  return [=](ReturnData& rd) {
    rd.AangifteTeksten.set(Tekst::Partnersituatie, "3");
    rd.AangifteKeuzes.set(Keuze::Samenwoon, "1");
    rd.AangifteTeksten.set(Tekst::DatumAkte, akte);
    Herbereken();
    // Set after Herbereken so that these counts are the ones judged. The rows depend on it: deed
    // 15092020 gives rule 24 with 5 months 28 days, but nothing with 6 months.
    rd.AangifteTellers.set(Teller::Maanden, maanden);
    rd.AangifteTellers.set(Teller::Dagen, dagen);
  };
}

TEST(ControleLangstlevende, Gevallen) {
  DraaiGevallen(
      {
          {"no birth date: 14, ages not judged",
           [](ReturnData& rd) {
             // Geboren recalculates, so the 130 has to be written after it. An age of 121 brings
             // rule 16 in a later row; here the empty birth date must keep that rule silent.
             Geboren("")(rd);
             rd.AangifteTellers.set(Teller::LeeftijdLangstlevende, 130);
           },
           M0,
           {{14, 8}}},
          {"aged 9: 15", Leeftijd(9), M0, {{15, 8}}},
          {"aged exactly 100: nothing", Geboren("01011921"), M0, {}},
          {"aged 101: 17 as information", Geboren("01011920"), M2, {{17, 2}}},
          {"aged 121: 16, not 17", Leeftijd(121), M0, {{16, 9}}},
          {"no BSN: 18",
           [](ReturnData& rd) {
             Partner(rd).set(TPersoonRec::BSN, "");
             Herbereken();
           },
           M0,
           {{18, 8}}},
          {"a BSN that fails the eleven test: 19",
           [](ReturnData& rd) {
             // Weighted 9 down to 2 and -1 for the last digit, this sums to 147, which 11 does not
             // divide.
             Partner(rd).set(TPersoonRec::BSN, "123456789");
             Herbereken();
           },
           M2,
           {{19, 9}}},
          {"the deceased's BSN: 20",
           [](ReturnData& rd) {
             // Read from the deceased's record instead of typed, so the two numbers stay equal if
             // the clean return changes.
             Partner(rd).set(TPersoonRec::BSN, rd.Persoon(PersoonNr::Overledene).get(TPersoonRec::BSN));
             Herbereken();
           },
           M0,
           {{20, 8}}},
          {"an address without a place: 21",
           [](ReturnData& rd) {
             rd.Adres(AdresNr::Langstlevende).set(TAdresRec::Woonplaats, "");
             Herbereken();
           },
           M0,
           {{21, 2}}},
          {"deed without date: 22", Samenwonend("", 0, 0), M0, {{22, 8}}},
          {"deed 5 months 27 days: 23", Samenwonend("16092020", 5, 27), M2, {{23, 9}}},
          {"deed 4 months 29 days: 23", Samenwonend("14102020", 4, 29), M0, {{23, 8}}},
          {"deed 5 months 28 days: 24", Samenwonend("15092020", 5, 28), M2, {{24, 8}}},
          {"deed 6 months: nothing", Samenwonend("15092020", 6, 0), M0, {}},
          {"legacies charged to the partner without full ownership: 25",
           [](ReturnData& rd) {
             rd.AangifteTellers.set(Teller::LegatenTlvLangstlevende, 1000);
             rd.AangifteTellers.set(Teller::VolleEigendomPartner, -1);
           },
           M0,
           {{25, 8}}},
          {"no inheritance-tax partner: none of 14..25",
           [](ReturnData& rd) {
             // Situation 4 must silence the faults planted below, which other rows use to trigger
             // rules 14, 21 and 25.
             rd.AangifteTeksten.set(Tekst::Partnersituatie, "4");
             Partner(rd).set(TPersoonRec::Geboortedatum, "");
             Partner(rd).set(TPersoonRec::BSN, "123");
             rd.Adres(AdresNr::Langstlevende).set(TAdresRec::Woonplaats, "");
             Herbereken();
             rd.AangifteTellers.set(Teller::LegatenTlvLangstlevende, 1000);
             rd.AangifteTellers.set(Teller::VolleEigendomPartner, -1);
           },
           M2,
           {}},
      },
      14, 25);
}

TEST(ControleLangstlevende, MaandenInDeTekst) {
  checksfixture::schoneAangifte();
  Samenwonend("16092020", 5, 27)(aangifte());
  const Uitkomst u = Controleer(aangifte(), Modus::OpVerzoek, "20092021");
  // The 5 in the text is the Maanden counter set above. \xEB is a single byte; the escape ends
  // there because l is no hex digit.
  EXPECT_EQ(TekstVan(u, 23), "Datum notari\xEBle akte samenwoonpartners minimaal 6 maanden voor overlijden (nu 5 "
                             "maanden) of kies andere optie");
}

}  // namespace
}  // namespace checks
