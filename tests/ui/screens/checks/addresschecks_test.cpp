// The address rules: the text of an incomplete address and the problem
// text of the rules that build their own message.
#include "ui/screens/checks/addresschecks.h"

#include <array>

#include "returndata/records/persons.h"

namespace checks {
namespace {

using namespace returndata;

// Holds the raw bytes of one address record, zeroed at the start. A view from view() is built on a
// pointer into these bytes, so it must not outlive its Adres. Copying an Adres copies the bytes,
// and each copy then needs its own view.
struct Adres {
  std::array<std::uint8_t, TAdresRec::kSize> bytes{};
  RecordView view() { return RecordView(bytes.data(), bytes.size()); }
};

// The two validity flags default to true, so a case spells them out only when an invalid postcode
// or country code is what it tests.
Adres Maak(bool compleet, bool nederland, const char* melding, bool postcodeOk = true, bool landOk = true) {
  Adres a;
  a.view().set(TAdresRec::Compleet, compleet ? 1 : 0);
  a.view().set(TAdresRec::InNederland, nederland ? 1 : 0);
  a.view().set(TAdresRec::PostcodeOk, postcodeOk ? 1 : 0);
  a.view().set(TAdresRec::LandcodeOk, landOk ? 1 : 0);
  a.view().set(TAdresRec::Melding, melding);
  return a;
}

TEST(AdresCompleet, TekstPerSoortAdres) {
  struct Geval {
    const char* waarom;
    Adres adres;
    const char* naam;
    std::string tekst;
  };
  // The name matters only within the Netherlands, where "Adres notaris" asks for just the place.
  // The line break stays even when the record has no message to follow it.
  const Geval gevallen[] = {
      {"complete: nothing", Maak(true, true, ""), "Adres overledene", ""},
      {"the Netherlands", Maak(false, true, "Postcode onjuist"), "Adres overledene",
       "Adres overledene aanvullen: (postcode, huisnummer en woonplaats)\r\nPostcode onjuist"},
      {"the notary's place", Maak(false, true, ""), "Adres notaris", "Adres notaris aanvullen: (vestigingsplaats)\r\n"},
      {"abroad, also for a notary", Maak(false, false, "Landcode onjuist"), "Adres notaris",
       "Adres notaris aanvullen: (Straat, huisnummer, postcode, woonplaats, landcode)\r\nLandcode onjuist"},
  };
  // Each case is taken by value because view() is not const and the table is.
  for (Geval g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(AdresCompleetTekst(g.adres.view(), g.naam), g.tekst);
  }
}

TEST(AdresMelding, TekstPerToestand) {
  const std::string nld = "Bij adres in NLD zijn verplicht: huisnummer in cijfers en postcode";
  const std::string buiten =
      "Bij adres in buitenland zijn verplicht: straatnaam, huisnummer (evt toevoeging), post/zipcode, woonplaats en "
      "landcode";
  struct Geval {
    const char* waarom;
    Adres adres;
    std::string tekst;
  };
  // The rows fix an order of precedence: the complete flag silences even an old message, the
  // record's own message comes next, and the built text is last. Its suffix follows the postcode
  // flag at home and the country code flag abroad.
  const Geval gevallen[] = {
      {"complete", Maak(true, true, "oud bericht"), ""},
      {"the record's own message", Maak(false, true, "Huisnummer ontbreekt"), "Huisnummer ontbreekt"},
      {"the Netherlands, postcode valid", Maak(false, true, ""), nld},
      {"the Netherlands, postcode not valid", Maak(false, true, "", false), nld + " (niet correct)"},
      {"abroad, code valid", Maak(false, false, ""), buiten},
      {"abroad, code not valid", Maak(false, false, "", true, false), buiten + " (niet correct)"},
  };
  for (Geval g : gevallen) {
    SCOPED_TRACE(g.waarom);
    EXPECT_EQ(AdresMeldingTekst(g.adres.view()), g.tekst);
  }
}

}  // namespace
}  // namespace checks
