// Rules 44..66: sender, executor, three questions of the totals screen and
// the contact person.
#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "tests/ui/screens/checks/group_case.h"

namespace checks {
namespace {

using namespace returndata;
namespace V = TVerkrijgerRec;

// Shares its name with the scope in Tekst::CorrTelnr1. That still compiles, because a name before
// :: is looked up among namespaces, types and templates only, so this function does not hide it.
// The value is a std::string so that the strings captured in Telefoon can be passed on as they
// are.
void Tekst(ReturnData& rd, TekstNr t, const std::string& v) { rd.AangifteTeksten.set(t, v); }
RecordView Persoon(ReturnData& rd, int n) { return rd.Persoon(n); }

// The two-tier bequest of question 9 (its "j" is a computed answer).
auto Tweetraps(const char* overleden, const char* bsn, const char* naam) {
  // No recalculation follows, so the "j" written here is still in place when the rules run. An
  // empty argument clears its field, which is how the rows for 52 and 54 remove the date, the BSN
  // and the name.
  return [=](ReturnData& rd) {
    rd.AangifteKeuzes.set(Keuze::EerdereErfenis, "j");
    RecordView p = Persoon(rd, PersoonNr::EerdereErflater);
    p.set(TPersoonRec::Overlijdensdatum, overleden);
    p.set(TPersoonRec::BSN, bsn);
    p.set(TPersoonRec::Achternaam, naam);
  };
}

// A foreign tax to be offset at the son (question 13).
auto Buitenland(const char* land, std::int32_t bedrag) {
  // The country code decides the outcome, with the tax held at 500: XYZ and NLD both give 55,
  // while BEL and an empty code give nothing.
  return [=](ReturnData& rd) {
    RecordView zoon = rd.Verkrijger(0, 1);
    zoon.set(V::Ficties.at(13), 1000);
    RecordView e = zoon.sub(V::Elders, 1);
    e.set(TEldersRec::Tax, bedrag);
    e.set(TEldersRec::Landcode, land);
  };
}

// The default e-mail address keeps rule 63 out of rows that are only about the number, since 63
// needs both fields empty. Both parameters are references, but [=] copies the strings themselves,
// so a temporary built from a literal may be gone by the time the lambda runs.
auto Telefoon(const std::string& telefoon, const std::string& email = "l.jansen@example.nl") {
  return [=](ReturnData& rd) {
    Tekst(rd, Tekst::CorrTelnr1, telefoon);
    Tekst(rd, Tekst::CorrTelnr2, email);
  };
}

// The contact person's address made incomplete; the BSN and the BECON
// number as given, no notary number.
auto ContactAdresOnvolledig(const char* bsn, const char* becon) {
  return [=](ReturnData& rd) {
    rd.Adres(AdresNr::Contactpersoon).set(TAdresRec::Huisnummer, "");
    Persoon(rd, PersoonNr::Contactpersoon).set(TPersoonRec::BSN, bsn);
    Tekst(rd, Tekst::CorrIDnummer2, becon);
    Tekst(rd, Tekst::CorrIDnummer1, "");
    // Recalculated last, once the address and all three numbers are in place, so that the check
    // sees results that belong to this combination.
    Herbereken();
  };
}

TEST(ControleVerzender, Gevallen) {
  // The clean return's sender is an institution without a surname: clearing NaamInstelling leaves
  // no name at all (44), and adding a surname gives two (45). For the executor, 123456 passes and
  // 123457 differs only in its last digit, so that row fails on the test and not on the length.
  DraaiGevallen(
      {
          {"sender without any name: 44",
           [](ReturnData& rd) { Persoon(rd, PersoonNr::Verzender).set(TPersoonRec::NaamInstelling, ""); }, M2,
           {{44, 9}}},
          {"sender with both names: 45",
           [](ReturnData& rd) { Persoon(rd, PersoonNr::Verzender).set(TPersoonRec::Achternaam, "Jansen"); }, M0,
           {{45, 8}}},
          {"sender without place: 46",
           [](ReturnData& rd) { rd.Adres(AdresNr::Verzender).set(TAdresRec::Woonplaats, ""); }, M2, {{46, 2}}},
          {"sender's BECON number of five digits: 47",
           [](ReturnData& rd) { Tekst(rd, Tekst::VerzendIDnummer1, "12345"); }, M0, {{47, 8}}},
          {"executor's BECON number of seven digits: 48",
           [](ReturnData& rd) { Tekst(rd, Tekst::ExecuteurIDnummer1, "1234567"); }, M2, {{48, 9}}},
          {"executor's six digits failing the test: 48",
           [](ReturnData& rd) { Tekst(rd, Tekst::ExecuteurIDnummer1, "123457"); }, M0, {{48, 8}}},
          {"executor's valid number: nothing",
           [](ReturnData& rd) { Tekst(rd, Tekst::ExecuteurIDnummer1, "123456"); }, M0, {}},
          {"no executor appointed: his number is not judged",
           [](ReturnData& rd) {
             // The number "1" is as unfit as those in the rows for 48; only the "n" keeps the rule
             // quiet.
             rd.AangifteKeuzes.set(Keuze::IsErExecuteur, "n");
             Tekst(rd, Tekst::ExecuteurIDnummer1, "1");
           },
           M0,
           {}},
      },
      44, 49);
}

TEST(ControleTotaalvragen, Gevallen) {
  // The settlor's dates lie around the death on 15-03-2021: the 16th and the 15th both give 51, so
  // he must have died on an earlier day. The row for 53 has no name but does have a BSN, and 54
  // stays away; it takes both to be missing.
  DraaiGevallen(
      {
          {"two excess-interest fictions: 50",
           [](ReturnData& rd) {
             // Two different acquirers are needed. The next row gives the same fiction to the
             // first one alone and expects nothing.
             rd.Verkrijger(0, 1).set(V::kgWaardeBovenRente, 1000);
             rd.Verkrijger(0, 2).set(V::kgWaardeBovenRente, 2000);
           },
           M0,
           {{50, 8}}},
          {"one excess-interest fiction: nothing",
           [](ReturnData& rd) { rd.Verkrijger(0, 1).set(V::kgWaardeBovenRente, 1000); }, M0, {}},
          {"settlor died after the deceased: 51", Tweetraps("16032021", "", "Smit"), M2, {{51, 9}}},
          {"settlor died the same day: 51", Tweetraps("15032021", "", "Smit"), M0, {{51, 8}}},
          {"settlor died before: nothing", Tweetraps("01012020", "", "Smit"), M0, {}},
          {"settlor without date of death: 52", Tweetraps("", "", "Smit"), M0, {{52, 8}}},
          {"settlor with the deceased's BSN: 53", Tweetraps("01012020", "111222333", ""), M0, {{53, 8}}},
          {"settlor without name and BSN: 52 and 54", Tweetraps("", "", ""), M0, {{52, 8}, {54, 8}}},
          {"foreign tax with an unknown country code: 55", Buitenland("XYZ", 500), M0, {{55, 9}}},
          {"foreign tax in the Netherlands: 55", Buitenland("NLD", 500), M0, {{55, 9}}},
          {"foreign tax without country code: nothing", Buitenland("", 500), M0, {}},
          {"foreign tax in Belgium: nothing", Buitenland("BEL", 500), M0, {}},
      },
      50, 55);
}

TEST(ControleContactpersoon, Gevallen) {
  // Here the clean return holds a surname and no institution, the reverse of the sender. An
  // incomplete address is an error with 60 and 61 when no number is given, but with BSN 200000007
  // it is only the information 62. That BSN passes the eleven test (9 x 2 - 7 = 11), so 58 does
  // not join in. The telephone text of 21 characters also holds blanks, yet 64 must come without
  // 65.
  DraaiGevallen(
      {
          {"no name: 56", [](ReturnData& rd) { Persoon(rd, PersoonNr::Contactpersoon).set(TPersoonRec::Achternaam, ""); },
           M2, {{56, 9}}},
          {"both names: 57",
           [](ReturnData& rd) { Persoon(rd, PersoonNr::Contactpersoon).set(TPersoonRec::NaamInstelling, "Kantoor"); },
           M0, {{57, 8}}},
          {"BSN failing the test: 58",
           [](ReturnData& rd) { Persoon(rd, PersoonNr::Contactpersoon).set(TPersoonRec::BSN, "123456789"); }, M0,
           {{58, 8}}},
          {"BECON number failing the test: 59", [](ReturnData& rd) { Tekst(rd, Tekst::CorrIDnummer2, "123457"); },
           M0, {{59, 8}}},
          {"incomplete address without any number: 60 and 61", ContactAdresOnvolledig("", ""), M2,
           {{60, 9}, {61, 9}}},
          {"incomplete address with a BSN: 62 only", ContactAdresOnvolledig("200000007", ""), M2, {{62, 2}}},
          {"no telephone, no e-mail: 63", Telefoon("", ""), M0, {{63, 8}}},
          {"only a telephone number with a blank: 65", Telefoon("020 1234567", ""), M0, {{65, 8}}},
          {"telephone +31-20-1234567: nothing", Telefoon("+31-20-1234567", ""), M0, {}},
          {"21 characters with letters: 64 only", Telefoon("020-1234567 toestel 1"), M2, {{64, 9}}},
          {"20 digits: nothing", Telefoon("01234567890123456789"), M0, {}},
          {"e-mail without @: 66", Telefoon("", "l.jansen.example.nl"), M0, {{66, 8}}},
      },
      56, 66);
}

TEST(ControleContactpersoon, OnvolledigAdresMetNummerNoemtHetProbleem) {
  ReturnData& rd = checksfixture::schoneAangifte();
  ContactAdresOnvolledig("200000007", "")(rd);
  const Uitkomst u = Controleer(rd, Modus::OpVerzoek, "20092021");
  const std::string melding = rd.Adres(AdresNr::Contactpersoon).get(TAdresRec::Melding);
  // The reason is taken from the address record when it holds one, and the fixed sentence serves
  // only when that field is empty. It is read after Controleer, so the comparison uses what the
  // record holds once the check has run.
  const std::string verwacht =
      melding.empty() ? "Bij adres in NLD zijn verplicht: huisnummer in cijfers en postcode" : melding;
  EXPECT_EQ(TekstVan(u, 62), "Adres contactpersoon is niet compleet, wordt niet verzonden " + verwacht);
}

TEST(ControleVerzender, TekstMetNummer) {
  ReturnData& rd = checksfixture::schoneAangifte();
  // Seven digits, one more than the valid 123456. The message has to repeat the number exactly as
  // entered.
  Tekst(rd, Tekst::ExecuteurIDnummer1, "1234567");
  const Uitkomst u = Controleer(rd, Modus::OpVerzoek, "20092021");
  EXPECT_EQ(TekstVan(u, 48), "Beconnummer executeur (1234567) is onjuist");
}

}  // namespace
}  // namespace checks
