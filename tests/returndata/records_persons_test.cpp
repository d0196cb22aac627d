// Names and address lines of the return's persons.
#include <gtest/gtest.h>

#include "platform/codec1252.h"
#include "platform/errors.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"

using namespace returndata;

namespace {

// Writes all three name parts, empty ones included, so nothing of an earlier name stays in the
// entry. The institution fields are left as they are.
void zetPersoon(ReturnData& rd, int n, const char* vl, const char* tv, const char* an) {
  RecordView p = rd.Persoon(n);
  p.set(TPersoonRec::Voorletters, vl);
  p.set(TPersoonRec::Tussenvoegsel, tv);
  p.set(TPersoonRec::Achternaam, an);
}

}  // namespace

TEST(RecordsPersons, NaamPersoon) {
  auto rd = ReturnData::create();
  struct Case {
    const char* vl;
    const char* tv;
    const char* an;
    const char* expected;
  };
  // Parts are joined by one blank and an empty part brings no blank with it. The last row shows
  // that outer blanks go, while the blank inside \"van der\" stays.
  const Case cases[] = {
      {"J.", "van", "Dam", "J. van Dam"},
      {"J.", "", "Dam", "J. Dam"},
      {"", "van", "Dam", "van Dam"},
      {"", "", "Dam", "Dam"},
      {"J.", "", "", "J."},
      {"", "", "", ""},
      {" J.", "van der", "Dam ", "J. van der Dam"},
  };
  for (const Case& c : cases) {
    zetPersoon(*rd, 1, c.vl, c.tv, c.an);
    EXPECT_EQ(NaamPersoon(*rd, 1), c.expected) << c.vl << "|" << c.tv << "|" << c.an;
  }
}

TEST(RecordsPersons, InstitutionGivesItsName) {
  auto rd = ReturnData::create();
  zetPersoon(*rd, 4, "J.", "van", "Dam");
  RecordView p = rd->Persoon(4);
  // A filled institution name is not enough: with IsInstelling still 0 the personal name is given.
  p.set(TPersoonRec::NaamInstelling, platform::W("Stichting Één"));
  EXPECT_EQ(NaamPersoon(*rd, 4), "J. van Dam");
  EXPECT_TRUE(NatuurlijkPersoon(p));
  // This byte switches both functions at once, the name to the institution's and NatuurlijkPersoon
  // to false.
  p.set(TPersoonRec::IsInstelling, 1);
  EXPECT_EQ(NaamPersoon(*rd, 4), platform::W("Stichting Één"));
  EXPECT_FALSE(NatuurlijkPersoon(p));
  // The institution answer alone does not decide it: the derived byte does.
  p.set(TPersoonRec::IsInstelling, 0);
  p.set(TPersoonRec::InstellingJN, "j");
  EXPECT_EQ(NaamPersoon(*rd, 4), "J. van Dam");
}

TEST(RecordsPersons, AddressLines) {
  auto rd = ReturnData::create();
  RecordView a = rd->Adres(2);
  a.set(TAdresRec::Woonplaats, "Utrecht");
  EXPECT_EQ(PostcodePlaatsPersoon(*rd, 2), "Utrecht");
  a.set(TAdresRec::Postcode, "1234 AB");
  // Two blanks stand between postcode and place; without a postcode, as above, the line starts at
  // the place.
  EXPECT_EQ(PostcodePlaatsPersoon(*rd, 2), "1234 AB  Utrecht");

  a.set(TAdresRec::Straat, "Dorpsstraat");
  a.set(TAdresRec::Huisnummer, "12");
  EXPECT_EQ(StraatPersoon(*rd, 2), "Dorpsstraat 12");
  a.set(TAdresRec::Toevoeging, "a");
  // The addition follows the house number without a blank, so a separator has to be part of the
  // addition itself, as in \"-II\".
  EXPECT_EQ(StraatPersoon(*rd, 2), "Dorpsstraat 12a");
  a.set(TAdresRec::Toevoeging, "-II");
  EXPECT_EQ(StraatPersoon(*rd, 2), "Dorpsstraat 12-II");
}

TEST(RecordsPersons, EntryOutsideOneToTenIsARangeError) {
  auto rd = ReturnData::create();
  for (int n : {0, 11, -1}) {
    EXPECT_THROW(NaamPersoon(*rd, n), platform::ERangeError) << n;
    EXPECT_THROW(StraatPersoon(*rd, n), platform::ERangeError) << n;
    EXPECT_THROW(PostcodePlaatsPersoon(*rd, n), platform::ERangeError) << n;
  }
  // The last valid entry, still empty, gives a text and no error.
  EXPECT_NO_THROW(NaamPersoon(*rd, 10));
}

TEST(RecordsPersons, ProgramWideForms) {
  // This is the one return shared by the whole program, so it is cleared before use and again at
  // the end; otherwise these names would reach other tests in the same run.
  ReturnData& rd = aangifte();
  rd.WisAangifte();
  zetPersoon(rd, 1, "A.", "", "Jansen");
  zetPersoon(rd, 2, "B.", "de", "Vries");
  rd.Adres(1).set(TAdresRec::Straat, "Laan");
  rd.Adres(1).set(TAdresRec::Huisnummer, "1");
  rd.Adres(2).set(TAdresRec::Woonplaats, "Delft");
  // One string serves all calls: each form replaces what it held and does not append.
  std::string s;
  // The forms without a number read a fixed entry: Overledene entry 1, Langstlevende entry 2.
  NaamOverledene(s);
  EXPECT_EQ(s, "A. Jansen");
  NaamLangstlevende(s);
  EXPECT_EQ(s, "B. de Vries");
  StraatOverledene(s);
  EXPECT_EQ(s, "Laan 1");
  PostcodePlaatsLangstlevende(s);
  EXPECT_EQ(s, "Delft");
  EXPECT_THROW(NaamPersoon(11, s), platform::ERangeError);

  // The forms that give the text as their result.
  rd.Adres(2).set(TAdresRec::Postcode, "2611 AB");
  rd.Adres(1).set(TAdresRec::Woonplaats, "Leiden");
  // These must give the same texts as the forms above that fill a string, and they check the entry
  // number in the same way.
  EXPECT_EQ(NaamOverledene(), "A. Jansen");
  EXPECT_EQ(NaamLangstlevende(), "B. de Vries");
  EXPECT_EQ(NaamPersoon(2), "B. de Vries");
  EXPECT_EQ(StraatOverledene(), "Laan 1");
  EXPECT_EQ(StraatPersoon(1), "Laan 1");
  EXPECT_EQ(PostcodePlaatsOverledene(), "Leiden");
  EXPECT_EQ(PostcodePlaatsLangstlevende(), "2611 AB  Delft");
  EXPECT_EQ(PostcodePlaatsPersoon(2), "2611 AB  Delft");
  EXPECT_THROW(NaamPersoon(0), platform::ERangeError);
  EXPECT_THROW(StraatPersoon(11), platform::ERangeError);
  EXPECT_THROW(PostcodePlaatsPersoon(-1), platform::ERangeError);
  rd.WisAangifte();
}
