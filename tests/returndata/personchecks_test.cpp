/*
 * Tests the checks on address and person records, and the copy of the office's details into the
 * sender's and the correspondence records. The checks work in place: a test fills fields of a
 * RecordView on the shared return rd, runs a check, and reads flags, normalised fields and problem
 * text back from the same record. The two record tables reuse one record for all their rows, so it
 * is cleared and given a stale text before each check. The copy tests start from KantoorGegevens,
 * which must be filled before KopieerKantoorgegevens runs; the correspondence copy follows it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "estate_fixture.h"
#include "returndata/calc/personchecks.h"

namespace A = returndata::TAdresRec;
namespace P = returndata::TPersoonRec;
using returndata::RecordView;

namespace {

enum class Check { MetPostcode, ZonderPostcode, Vestiging };

// Rows are filled in by position and the neighbouring fields are nearly all strings, so two
// swapped values still compile; keep the order when adding a field.
struct AdresGeval {
  const char* waarom;
  Check check;
  const char *straat, *huisnummer, *toevoeging, *postcode, *plaats, *land;
  // expected
  const char* landNa;
  // An empty country code counts as the Netherlands. Abroad postcodeOk is 1 even for an empty
  // postcode, which then shows up only in the text and, outside the notary check, in compleet.
  int inNederland, landOk, postcodeOk, compleet;
  // Holds one problem, that of the last test to fail: without postcode and place the place is
  // named. A text does not imply an incomplete address, since a notary's place alone gives
  // compleet 1 with "Postcode ()?".
  const char* melding;
};

class Adrescontrole : public OpLegeAangifte {};

TEST_F(Adrescontrole, Table) {
  const AdresGeval gevallen[] = {
      {"nl and a blank become NLD", Check::MetPostcode, "Dorpsstraat", "12", "", "1234 AB", "Ede", "nl ",
       "NLD", 1, 1, 1, 1, ""},
      {"NED becomes NLD", Check::MetPostcode, "Dorpsstraat", "12", "", "1234AB", "Ede", "NED",
       "NLD", 1, 1, 1, 1, ""},
      {"BEL is abroad and valid", Check::MetPostcode, "Rue Haute", "7", "", "1000", "Brussel", "bel",
       "BEL", 0, 1, 1, 1, ""},
      {"XYZ is abroad with an invalid code", Check::MetPostcode, "Rue Haute", "7", "", "1000", "Brussel", "XYZ",
       "XYZ", 0, 0, 1, 0, "Onjuiste landcode(XYZ)"},
      {"abroad: the last failing test is shown", Check::MetPostcode, "", "", "", "", "Brussel", "BEL",
       "BEL", 0, 1, 1, 0, "Post/zipcode is leeg"},
      {"abroad: the suffix alone is a house number", Check::MetPostcode, "Rue Haute", "", "b", "1000", "Brussel",
       "BEL", "BEL", 0, 1, 1, 1, ""},
      {"house number 12a", Check::MetPostcode, "Dorpsstraat", "12a", "", "1234AB", "Ede", "NLD",
       "NLD", 1, 1, 1, 0, "Huisnummer (12a) onjuist"},
      {"no postcode and no country code", Check::MetPostcode, "Dorpsstraat", "12", "", "", "Ede", "",
       "", 1, 1, 0, 0, "Postcode ()? OF  landcode leeg"},
      {"no postcode, country code NLD", Check::MetPostcode, "Dorpsstraat", "12", "", "12", "Ede", "NLD",
       "NLD", 1, 1, 0, 0, "Postcode (12)?"},
      {"no postcode and no place", Check::MetPostcode, "Dorpsstraat", "12", "", "", "", "",
       "", 1, 1, 0, 0, "Woonplaats is leeg"},
      {"without the postcode test any postcode is valid", Check::ZonderPostcode, "Dorpsstraat", "12", "", "xx",
       "Ede", "", "", 1, 1, 1, 1, ""},
      {"notary: the place alone is complete", Check::Vestiging, "", "", "", "", "Ede", "NLD",
       "NLD", 1, 1, 0, 1, "Postcode ()?"},
      {"notary without a place", Check::Vestiging, "Dorpsstraat", "12", "", "1234AB", "", "NLD",
       "NLD", 1, 1, 1, 0, "Vestigingsplaats is leeg"},
      {"notary abroad: place and a valid code", Check::Vestiging, "", "", "", "", "Brussel", "BEL",
       "BEL", 0, 1, 1, 1, "Post/zipcode is leeg"},
      // Nothing filled in: in the Netherlands (an empty country code is
      // allowed), an empty postcode is not a valid one.
      {"nothing filled in", Check::MetPostcode, "", "", "", "", "", "", "", 1, 1, 0, 0, "Woonplaats is leeg"},
      {"nothing filled in, no postcode test", Check::ZonderPostcode, "", "", "", "", "", "", "", 1, 1, 1, 0,
       "Woonplaats is leeg"},
      {"notary, nothing filled in", Check::Vestiging, "", "", "", "", "", "", "", 1, 1, 0, 0,
       "Vestigingsplaats is leeg"},
  };
  for (const AdresGeval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const RecordView adres = rd.Adres(1);
    adres.clear();
    // Rows that expect an empty text pass only if the check wipes this old one.
    adres.set(A::Melding, "oud");
    adres.set(A::Straat, g.straat);
    adres.set(A::Huisnummer, g.huisnummer);
    adres.set(A::Toevoeging, g.toevoeging);
    adres.set(A::Postcode, g.postcode);
    adres.set(A::Woonplaats, g.plaats);
    adres.set(A::Landcode, g.land);
    switch (g.check) {
      case Check::MetPostcode: ControleerAdresMetPostcode(adres); break;
      case Check::ZonderPostcode: ControleerAdres(adres, false); break;
      case Check::Vestiging: ControleerVestigingsadres(adres); break;
    }
    // Normalised in the record itself: "nl " and "NED" become NLD and "bel" becomes BEL, while an
    // empty code stays empty.
    EXPECT_EQ(adres.get(A::Landcode), g.landNa);
    EXPECT_EQ(adres.get(A::InNederland), g.inNederland);
    EXPECT_EQ(adres.get(A::LandcodeOk), g.landOk);
    EXPECT_EQ(adres.get(A::PostcodeOk), g.postcodeOk);
    EXPECT_EQ(adres.get(A::Compleet), g.compleet);
    EXPECT_EQ(adres.get(A::Melding), g.melding);
    EXPECT_EQ(adres.get(A::Postcode), g.postcode) << "the postcode itself is left as entered";
  }
}

TEST_F(Adrescontrole, ProblemTextIsCutAtForty) {
  const RecordView adres = rd.Adres(2);
  adres.set(A::Huisnummer, "1");
  // The place has to be filled, because its own message would replace the one about the postcode.
  // The country code is left out on purpose: that brings in the second half of the text, where NLD
  // gives only "Postcode (12)?".
  adres.set(A::Woonplaats, "Ede");
  adres.set(A::Postcode, "ABCDEFGHI");
  ControleerAdresMetPostcode(adres);
  // "Postcode (ABCDEFGHI)?" is 21 characters, the addition 19 more.
  EXPECT_EQ(adres.get(A::Melding), std::string("Postcode (ABCDEFGHI)? OF  landcode leeg").substr(0, 40));
}

// Four digits, the first not 0, and two letters come back in capitals without the blank; anything
// else in the table gives an empty string, not the input.
TEST(FormatteerPostcode, Table) {
  struct Geval { const char* in; const char* uit; };
  const Geval gevallen[] = {
      {"1234 ab", "1234AB"}, {"1234AB", "1234AB"}, {"0123AB", ""}, {"", ""}, {"1234A", ""}, {"12345B", ""},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(FormatteerPostcode(std::string(g.in)), g.uit) << g.in;
  // The overload with an output argument must replace what the string already held.
  std::string uit = "oud";
  FormatteerPostcode("9999zz", uit);
  EXPECT_EQ(uit, "9999ZZ");
}

class Persooncontrole : public OpLegeAangifte {};

TEST_F(Persooncontrole, Table) {
  struct Geval {
    const char* waarom;
    const char *achternaam, *instelling, *antwoord, *geboortedatum, *bsn;
    // expected
    int naamGevuld, gebGevuld, isInstelling, bsnGeldig;
    const char *bsnNa, *merk;
  };
  // A birth date outweighs the answer j, and j outweighs a surname. For the number, weights 9 down
  // to 2 and then -1 give 66 for 111222333, a multiple of 11, but 147 for 123456789, which is not.
  const Geval gevallen[] = {
      // The field holds ten characters, so one point fits between the groups.
      {"person with surname, institution name and birth date", "Jansen", "Stichting X", "", "01011950",
       "111222.333", 1, 1, 0, 1, "111222333", " v"},
      {"institution answer j, no birth date", "Jansen", "", "j", "", "", 1, 0, 1, 0, "", ""},
      {"answer j, but a birth date", "", "", "j", "01011950", "", 0, 1, 0, 0, "", ""},
      {"institution name without surname", "", "Stichting X", "", "", "123456789", 0, 0, 1, 0, "123456789",
       "??"},
      {"ten digits fail the test", "Jansen", "", "", "", "1234567890", 1, 0, 0, 0, "1234567890", "??"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const RecordView p = rd.Persoon(1);
    p.clear();
    // The row without a number expects an empty mark, so the check must also clear an old one.
    p.set(P::BsnMerk, "xx");
    p.set(P::Achternaam, g.achternaam);
    p.set(P::NaamInstelling, g.instelling);
    p.set(P::InstellingJN, g.antwoord);
    p.set(P::Geboortedatum, g.geboortedatum);
    p.set(P::BSN, g.bsn);
    ControleerPersoon(p);
    EXPECT_EQ(p.get(P::NaamGevuld), g.naamGevuld);
    EXPECT_EQ(p.get(P::GeboortedatumGevuld), g.gebGevuld);
    EXPECT_EQ(p.get(P::IsInstelling), g.isInstelling);
    EXPECT_EQ(p.get(P::BsnGeldig), g.bsnGeldig);
    // Separators are dropped from the valid number; a number that fails stays as entered.
    EXPECT_EQ(p.get(P::BSN), g.bsnNa);
    EXPECT_EQ(p.get(P::BsnMerk), g.merk);
  }
}

TEST_F(Persooncontrole, BsnFieldAlone) {
  const RecordView p = rd.Persoon(3);
  p.set(P::BSN, "111-222333");
  ControleerBSNVeld(p);
  EXPECT_EQ(p.get(P::BSN), "111222333");
  EXPECT_EQ(p.get(P::BsnMerk), " v");
  // Same record again: emptying the number must take away the " v" of the first call.
  p.set(P::BSN, "");
  ControleerBSNVeld(p);
  EXPECT_EQ(p.get(P::BsnMerk), "");
}

// A view too short for the record must end in an exception, not in access beyond its 20 bytes.
TEST_F(Persooncontrole, TooSmallViewIsARangeError) {
  std::uint8_t kort[20] = {};
  EXPECT_THROW(ControleerPersoon(RecordView(kort, sizeof kort)), platform::ERangeError);
  EXPECT_THROW(ControleerAdresMetPostcode(RecordView(kort, sizeof kort)), platform::ERangeError);
}

class Kantoorkopie : public OpLegeAangifte {};

TEST_F(Kantoorkopie, VisitingAddressWhenThePostalStreetIsEmpty) {
  auto& k = returndata::KantoorGegevens;
  k.Naam1 = "Notariskantoor De Boer";
  k.ContactVoorletters = "A.B.";
  k.ContactTussenvoegsel = "de";
  // Without a contact surname the office name goes to NaamInstelling; the next test has a surname
  // and leaves that field alone.
  k.ContactAchternaam = "";
  k.BezoekStraat = "Markt";
  k.BezoekHuisnummer = "3";
  k.BezoekToevoeging = "a";
  k.BezoekPostcode = "6711AA";
  k.BezoekPlaats = "Ede";
  k.PostPostcode = "6710BB";  // no postal street: the postal address is not used
  // Only the digits of both numbers are copied: "123-456" gives 123456 and "P 12/34" gives 1234.
  k.Beconnummer = "123-456";
  k.Protocolnummer = "P 12/34";
  // Set on the target beforehand, because the copy must keep the country code that is already
  // there.
  rd.Adres(returndata::AdresNr::Verzender).set(A::Landcode, "NLD");

  KopieerKantoorgegevens();
  const auto p = rd.Persoon(returndata::PersoonNr::Verzender);
  EXPECT_EQ(p.get(P::Voorletters), "A.B.");
  EXPECT_EQ(p.get(P::Tussenvoegsel), "de");
  EXPECT_EQ(p.get(P::Achternaam), "");
  EXPECT_EQ(p.get(P::NaamInstelling), "Notariskantoor De Boer");
  const auto a = rd.Adres(returndata::AdresNr::Verzender);
  EXPECT_EQ(a.get(A::Straat), "Markt");
  EXPECT_EQ(a.get(A::Huisnummer), "3");
  EXPECT_EQ(a.get(A::Toevoeging), "a");
  EXPECT_EQ(a.get(A::Postcode), "6711AA");
  EXPECT_EQ(a.get(A::Woonplaats), "Ede");
  EXPECT_EQ(a.get(A::Landcode), "NLD");
  EXPECT_EQ(rd.AangifteTeksten.get(returndata::Tekst::VerzendIDnummer1), "123456");
  EXPECT_EQ(rd.AangifteTeksten.get(returndata::Tekst::VerzendIDnummer2), "1234");

  KopieerCorrespondentiegegevens();
  // Record 6 is the sender just filled, record 4 the correspondence copy; all bytes must match,
  // not just the fields set above.
  EXPECT_EQ(std::memcmp(rd.Persoon(4).data(), rd.Persoon(6).data(), P::kSize), 0);
  EXPECT_EQ(std::memcmp(rd.Adres(4).data(), rd.Adres(6).data(), A::kSize), 0);
  // The two numbers change places: the sender's first becomes the correspondence's second, and the
  // other way round.
  EXPECT_EQ(rd.AangifteTeksten.get(returndata::Tekst::CorrIDnummer2), "123456");
  EXPECT_EQ(rd.AangifteTeksten.get(returndata::Tekst::CorrIDnummer1), "1234");
}

TEST_F(Kantoorkopie, PostalAddressAndSurname) {
  auto& k = returndata::KantoorGegevens;
  k.Naam1 = "Kantoor";
  k.ContactAchternaam = "Visser";
  k.BezoekStraat = "Markt";
  // A filled postal street is enough to choose the postal address, although a visiting street is
  // present too.
  k.PostStraat = "Postbus";
  k.PostHuisnummer = "100";
  k.PostPlaats = "Ede";
  rd.Persoon(returndata::PersoonNr::Verzender).set(P::NaamInstelling, "ongewijzigd");
  KopieerKantoorgegevens();
  EXPECT_EQ(rd.Persoon(6).get(P::Achternaam), "Visser");
  EXPECT_EQ(rd.Persoon(6).get(P::NaamInstelling), "ongewijzigd");
  EXPECT_EQ(rd.Adres(6).get(A::Straat), "Postbus");
  EXPECT_EQ(rd.Adres(6).get(A::Huisnummer), "100");
}

}  // namespace
