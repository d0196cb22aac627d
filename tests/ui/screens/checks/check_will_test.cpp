// Rules 26..43: the will, the statutory division's interest agreement, the
// notary and the content of the will.
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/checks/group_case.h"

namespace checks {
namespace {

using namespace returndata;

// Keuze and Tekst below share their names with the scopes in Keuze::TestamentJN and
// Tekst::DatumRente1. A name before :: is never looked up as a function, so both uses can stand
// side by side.
void Keuze(ReturnData& rd, KeuzeNr k, const char* v) { rd.AangifteKeuzes.set(k, v); }
void Tekst(ReturnData& rd, TekstNr t, const char* v) { rd.AangifteTeksten.set(t, v); }

// No will, married, children: the statutory division without a will, with
// another interest rate agreed on the given date.
auto Rente(const char* datum, long double percentage, const char* enkelvoudig = "e") {
  return [=](ReturnData& rd) {
    Keuze(rd, Keuze::TestamentJN, "n");
    Keuze(rd, Keuze::AfsprakenRente1, "j");
    Tekst(rd, Tekst::DatumRente1, datum);
    Keuze(rd, Keuze::Enkelvoudig1, enkelvoudig);
    rd.AangifteBedragen.set(Bedrag::NieuweRente1, percentage);
    // Must precede the recalculation, which works out the AlleKinderen counter tested below.
    rd.AangifteTellers.set(returndata::Teller::AantalKinderen, 1);
    Herbereken();
    // Guards the rows that expect nothing: without children the statutory division would not
    // apply, and they could pass for the wrong reason. ASSERT_GT returns from the enclosing
    // function, so it needs this lambda to return void, and a failure leaves the lambda only, not
    // the test.
    ASSERT_GT(rd.AangifteTellers.get(returndata::Teller::AlleKinderen), 0);
  };
}

TEST(ControleTestament, Gevallen) {
  // Dates are set against the death on 15-03-2021: an agreement on that day gives 30, one on the
  // 16th is accepted. A rate of 0.0005 is merely unusual (31, kind 7), while -0.5 is an error (32)
  // and must not bring 31 as well. The clean return already leaves everything to another acquirer,
  // so the rows for 42 and 43 need one change each.
  DraaiGevallen(
      {
          {"will question not answered: 26",
           [](ReturnData& rd) {
             Keuze(rd, Keuze::TestamentJN, "");
             Herbereken();
           },
           M2,
           {{26, 8}}},
          {"statutory division undone without date: 27",
           [](ReturnData& rd) { Keuze(rd, Keuze::OngedaanGemaakt, "j"); }, M0, {{27, 8}}},
          {"undone before the death: 28",
           [](ReturnData& rd) {
             Keuze(rd, Keuze::OngedaanGemaakt, "j");
             // One day before the death. The next row differs only in its date, 01042021, and
             // expects nothing.
             Tekst(rd, Tekst::DatumOngedaan, "14032021");
           },
           M2,
           {{28, 9}}},
          {"undone after the death: nothing",
           [](ReturnData& rd) {
             Keuze(rd, Keuze::OngedaanGemaakt, "j");
             Tekst(rd, Tekst::DatumOngedaan, "01042021");
           },
           M0,
           {}},
          {"agreed rate without date: 29", Rente("", 4.0L), M0, {{29, 8}}},
          {"agreed on the day of death: 30", Rente("15032021", 4.0L), M0, {{30, 8}}},
          {"agreed after the death: nothing", Rente("16032021", 4.0L), M0, {}},
          {"rate 0.0005 %: 31", Rente("16032021", 0.0005L), M0, {{31, 7}}},
          {"rate -0.5 %: 32 only", Rente("16032021", -0.5L), M0, {{32, 9}}},
          {"simple or compound not answered: 33", Rente("16032021", 4.0L, ""), M2, {{33, 9}}},
          {"no will, no agreement: nothing of 29..33",
           [](ReturnData& rd) {
             Keuze(rd, Keuze::TestamentJN, "n");
             Herbereken();
           },
           M0,
           {}},
          {"no will: none of the notary's rules 34..43",
           [](ReturnData& rd) {
             // The "n" alone must silence the faults planted below. With a will, other rows show
             // them giving 34 (no notary's name), 36 (no signing date), 42 (no acquirer chosen)
             // and 43 (a claim).
             Keuze(rd, Keuze::TestamentJN, "n");
             rd.Persoon(PersoonNr::Notaris).set(TPersoonRec::Achternaam, "");
             Tekst(rd, Tekst::DatumTestament, "");
             Tekst(rd, Tekst::CDRnummer, "1");
             Keuze(rd, Keuze::Vordering, "j");
             Herbereken();
             // Written after Herbereken, so that the 0 is what the check reads.
             rd.AangifteTellers.set(Teller::AllesVerkrijgernr, 0);
           },
           M0,
           {}},
          {"notary without name: 34",
           [](ReturnData& rd) {
             rd.Persoon(PersoonNr::Notaris).set(TPersoonRec::Achternaam, "");
             Herbereken();
           },
           M0,
           {{34, 8}}},
          {"notary without place: 35",
           [](ReturnData& rd) {
             rd.Adres(AdresNr::Notaris).set(TAdresRec::Woonplaats, "");
             Herbereken();
           },
           M2,
           {{35, 2}}},
          {"will without signing date: 36", [](ReturnData& rd) { Tekst(rd, Tekst::DatumTestament, ""); }, M0,
           {{36, 8}}},
          {"will signed after the death: 37", [](ReturnData& rd) { Tekst(rd, Tekst::DatumTestament, "16032021"); },
           M0, {{37, 8}}},
          {"CDR number of 18: 38", [](ReturnData& rd) { Tekst(rd, Tekst::CDRnummer, "123456789012345678"); }, M2,
           {{38, 9}}},
          {"everything to a partner who is no tax partner: 39",
           [](ReturnData& rd) {
             // The same situation 4 that switches off the partner's rules 14 to 25; combined with
             // everything going to the partner it gives 39, an error even on request.
             Tekst(rd, Tekst::Partnersituatie, "4");
             Keuze(rd, Keuze::HeelVermogenEen, "j");
             Herbereken();
           },
           M0,
           {{39, 9}}},
          {"everything to the partner, claim, later agreement without date: 40",
           [](ReturnData& rd) {
             // The three answers build on each other: everything to the partner, a claim, and a
             // later agreement about its interest. The next row repeats them and changes only the
             // date and the mode, so an empty date gives 40 and the day of death 41.
             Keuze(rd, Keuze::HeelVermogenEen, "j");
             Keuze(rd, Keuze::Vordering, "j");
             Keuze(rd, Keuze::AfsprakenRente2, "j");
             Tekst(rd, Tekst::DatumRente2, "");
             Herbereken();
           },
           M0,
           {{40, 8}}},
          {"that agreement on the day of death: 41",
           [](ReturnData& rd) {
             Keuze(rd, Keuze::HeelVermogenEen, "j");
             Keuze(rd, Keuze::Vordering, "j");
             Keuze(rd, Keuze::AfsprakenRente2, "j");
             Tekst(rd, Tekst::DatumRente2, "15032021");
             Herbereken();
           },
           M2,
           {{41, 9}}},
          {"everything to another acquirer not chosen: 42",
           [](ReturnData& rd) { rd.AangifteTellers.set(Teller::AllesVerkrijgernr, 0); }, M0, {{42, 8}}},
          {"everything to another acquirer with a claim: 43",
           [](ReturnData& rd) { Keuze(rd, Keuze::Vordering, "j"); }, M2, {{43, 8}}},
      },
      26, 43);
}

TEST(ControleTestament, NotarisAdresNoemtDeVestigingsplaats) {
  ReturnData& rd = checksfixture::schoneAangifte();
  rd.Adres(AdresNr::Notaris).set(TAdresRec::Woonplaats, "");
  Herbereken();
  const Uitkomst u = Controleer(rd, Modus::OpVerzoek, "20092021");
  // rfind with position 0 can match only at the start, so this tests a prefix and leaves the rest
  // of the message open. The closing bracket directly after vestigingsplaats makes sure that no
  // other field is listed. The full text is streamed so that a failure shows it.
  EXPECT_EQ(TekstVan(u, 35).rfind("Adres notaris aanvullen: (vestigingsplaats)\r\n", 0), 0u) << TekstVan(u, 35);
}

}  // namespace
}  // namespace checks
