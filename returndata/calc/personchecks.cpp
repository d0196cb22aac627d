/*
 * Turns what was entered for a person or an address into flags, a mark and a problem text, written
 * back into the same record. The address checks all go through Controleer, which normalises the
 * country code first because that code decides whether the Dutch or the foreign rules run. The
 * person checks reduce the BSN to digits before testing it, so the stored number and its mark
 * agree. The office data go to the sending person and address, and a second copy passes those on
 * to the contact person; neither copy runs the checks.
 */
#include "returndata/calc/personchecks.h"

#include <string>
#include <string_view>

#include "foundation/countries.h"
#include "foundation/names.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/records/office.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"

using returndata::RecordView;
namespace A = returndata::TAdresRec;
namespace P = returndata::TPersoonRec;

namespace {

// Digits are kept in order until max is reached: "12.34-5" with max 4 gives "1234".
std::string Cijfers(const std::string& s, std::size_t max = std::string::npos) {
  std::string r;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      if (r.size() >= max) break;
      r += c;
    }
  }
  return r;
}

// Strips spaces only, not tabs. A text of nothing but spaces must return early, because b is then
// npos and substr would throw.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Upper case, keeping the letters A-Z only.
std::string HoofdlettersAZ(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') r += c;
  }
  return r;
}

// The cut to three letters comes after the filtering, so a written-out name can match too:
// "Nederland" becomes "NED" and then "NLD". Input without letters gives an empty code.
std::string Landcode(const std::string& ingevoerd) {
  std::string code = HoofdlettersAZ(Trim(ingevoerd)).substr(0, 3);
  if (code == "NL" || code == "NED") code = "NLD";
  return code;
}

// Vestiging reduces completeness to the place, plus a valid country code abroad.
enum class Soort { Gewoon, Vestiging };

// The problem text of an address without a place.
std::string_view PlaatsLeeg(Soort soort) {
  if (soort == Soort::Vestiging) return "Vestigingsplaats is leeg";
  return "Woonplaats is leeg";
}

// Each failing test overwrites melding, so the text shown is that of the last one that failed;
// moving a test changes which problem is reported. The flags do not depend on that order.
void Controleer(RecordView adres, bool metPostcode, Soort soort) {
  // An address with nothing filled in (most acquirers' records) gets what
  // the checks below give it: in the Netherlands, incomplete, the empty
  // place named; an empty country code is allowed (IsGeldigeLandCode("",
  // true, true, true)) and an empty postcode is not valid
  // (FormatteerPostcode("") is empty).
  if (adres.tekst(A::Landcode).empty() && adres.tekst(A::Straat).empty() && adres.tekst(A::Woonplaats).empty() &&
      adres.tekst(A::Postcode).empty() && adres.tekst(A::Huisnummer).empty() && adres.tekst(A::Toevoeging).empty()) {
    adres.set(A::Landcode, "");
    adres.set(A::LandcodeOk, 1);
    adres.set(A::InNederland, 1);
    adres.set(A::PostcodeOk, metPostcode ? 0 : 1);
    adres.set(A::Compleet, 0);
    adres.set(A::Melding, PlaatsLeeg(soort));
    return;
  }
  // PostcodeOk keeps this 1 abroad and when metPostcode is false; the other two flags are set
  // again below.
  adres.set(A::InNederland, 1);
  adres.set(A::Compleet, 0);
  adres.set(A::PostcodeOk, 1);
  std::string melding;

  const std::string land = Landcode(adres.get(A::Landcode));
  adres.set(A::Landcode, land);
  const bool landOk = IsGeldigeLandCode(land, true, true, true);
  adres.set(A::LandcodeOk, landOk ? 1 : 0);
  // An empty code counts as the Netherlands, so the foreign branch below can rely on a non-empty
  // one.
  const bool inNederland = land.empty() || land == "NLD";
  adres.set(A::InNederland, inNederland ? 1 : 0);

  const std::string straat = adres.get(A::Straat);
  const std::string plaats = adres.get(A::Woonplaats);
  const std::string postcode = adres.get(A::Postcode);
  const std::string huisnummer = adres.get(A::Huisnummer);
  const std::string toevoeging = adres.get(A::Toevoeging);
  bool compleet = false;

  if (inNederland) {
    const std::string d = Cijfers(huisnummer);
    // The whole field must consist of digits: "12a" reduces to "12", differs from the input and
    // fails.
    const bool huisnummerOk = !d.empty() && d == huisnummer;
    if (!huisnummerOk) melding = "Huisnummer (" + huisnummer + ") onjuist";
    bool postcodeOk = true;
    if (metPostcode) {
      // An empty result is how FormatteerPostcode reports an invalid postcode. The record keeps
      // the postcode as entered, not the formatted one.
      postcodeOk = !FormatteerPostcode(postcode).empty();
      adres.set(A::PostcodeOk, postcodeOk ? 1 : 0);
      if (!postcodeOk) {
        melding = "Postcode (" + postcode + ")?";
        if (land.empty()) melding += " OF  landcode leeg";
        // With the country-code hint the fixed words take 30 characters, so a postcode of up to 10
        // fits within the 40; a longer one pushes the end of the hint off.
        melding = melding.substr(0, 40);
      }
    }
    // Comes last, so an empty place hides a house number or postcode problem.
    if (plaats.empty())
      melding = PlaatsLeeg(soort);
    // For Vestiging the address can be complete while melding still names a house number or
    // postcode problem.
    if (soort == Soort::Vestiging)
      compleet = !plaats.empty();
    else
      compleet = postcodeOk && huisnummerOk && !plaats.empty();
  } else {
    // The order of these tests gives a wrong country code precedence over an empty postcode, then
    // place, house number and street.
    if (straat.empty()) melding = "Straatnaam is leeg";
    // Abroad either the house number or the addition is enough, and neither has to be numeric.
    if (huisnummer.empty() && toevoeging.empty()) melding = "Huisnummer en toevoeging zijn leeg";
    if (plaats.empty()) melding = "Woonplaats is leeg";
    if (postcode.empty()) melding = "Post/zipcode is leeg";
    if (!landOk) melding = "Onjuiste landcode(" + land + ")";
    if (soort == Soort::Vestiging)
      compleet = !plaats.empty() && landOk;
    else
      compleet = !straat.empty() && !(huisnummer.empty() && toevoeging.empty()) && !plaats.empty() &&
                 !postcode.empty() && landOk;
  }
  adres.set(A::Compleet, compleet ? 1 : 0);
  adres.set(A::Melding, melding);
}

}  // namespace

void ControleerAdres(RecordView adres, bool metPostcode) { Controleer(adres, metPostcode, Soort::Gewoon); }

void ControleerAdresMetPostcode(RecordView adres) { Controleer(adres, true, Soort::Gewoon); }

// The postcode is still tested here, so its flag and problem text are set even though completeness
// ignores them.
void ControleerVestigingsadres(RecordView adres) { Controleer(adres, true, Soort::Vestiging); }

void FormatteerPostcode(const std::string& tekst, std::string& uit) {
  std::string hoog;
  // The upper-cased copy is finished before uit is cleared, so a caller may pass the same string
  // for both parameters.
  for (char c : tekst) hoog += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  uit.clear();
  if (!StrTypes::PostcodeGeldig(hoog)) return;
  for (char c : hoog)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) uit += c;
}

std::string FormatteerPostcode(const std::string& tekst) {
  std::string uit;
  FormatteerPostcode(tekst, uit);
  return uit;
}

namespace {

// The mark beside a citizen service number: none without a number.
std::string_view BsnMerk(const std::string& bsn, bool geldig) {
  if (bsn.empty()) return "";
  return geldig ? " v" : "??";
}

}  // namespace

// Leaves BsnGeldig alone; ControleerPersoon sets that flag as well. An entry of more than ten
// digits is stored and tested as its first ten.
void ControleerBSNVeld(RecordView persoon) {
  const std::string bsn = Cijfers(persoon.get(P::BSN), 10);
  persoon.set(P::BSN, bsn);
  persoon.set(P::BsnMerk, BsnMerk(bsn, BSNOk(bsn)));
}

void ControleerPersoon(RecordView persoon) {
  const bool naam = !persoon.tekst(P::Achternaam).empty();
  const bool geboortedatum = !persoon.tekst(P::Geboortedatum).empty();
  persoon.set(P::NaamGevuld, naam ? 1 : 0);
  persoon.set(P::GeboortedatumGevuld, geboortedatum ? 1 : 0);
  const std::string_view ingevoerd = persoon.tekst(P::BSN);
  const std::string bsn = ingevoerd.empty() ? std::string() : Cijfers(std::string(ingevoerd), 10);
  persoon.set(P::BSN, bsn);
  // The eleven test fails an empty number. BSNOk is the same test on the
  // same digits (at most 10), so one run gives both the flag and the mark
  // that ControleerBSNVeld would set on the number just stored.
  const bool geldig = !bsn.empty() && ElfProefAlgemeen(bsn);
  persoon.set(P::BsnGeldig, geldig ? 1 : 0);
  // Either an explicit 'j' or an institution name without a surname is enough, but a filled birth
  // date overrules both: 'j' with a birth date ends as 0.
  bool instelling = persoon.is(P::InstellingJN, 'j') || (!persoon.tekst(P::NaamInstelling).empty() && !naam);
  if (geboortedatum) instelling = false;
  persoon.set(P::IsInstelling, instelling ? 1 : 0);
  persoon.set(P::BsnMerk, BsnMerk(bsn, geldig));
}

void KopieerKantoorgegevens() {
  using returndata::KantoorGegevens;
  auto& rd = returndata::aangifte();
  const RecordView persoon = rd.Persoon(returndata::PersoonNr::Verzender);
  persoon.set(P::Voorletters, KantoorGegevens.ContactVoorletters);
  persoon.set(P::Tussenvoegsel, KantoorGegevens.ContactTussenvoegsel);
  persoon.set(P::Achternaam, KantoorGegevens.ContactAchternaam);
  // An institution name beside an empty surname is what ControleerPersoon takes for an
  // institution, provided no birth date is filled.
  if (persoon.get(P::Achternaam).empty()) persoon.set(P::NaamInstelling, KantoorGegevens.Naam1);

  const RecordView adres = rd.Adres(returndata::AdresNr::Verzender);
  // One choice governs all five fields, so street and place cannot come from different addresses,
  // even when some postal fields are empty.
  const bool post = !KantoorGegevens.PostStraat.empty();
  adres.set(A::Straat, post ? KantoorGegevens.PostStraat : KantoorGegevens.BezoekStraat);
  adres.set(A::Huisnummer, post ? KantoorGegevens.PostHuisnummer : KantoorGegevens.BezoekHuisnummer);
  adres.set(A::Toevoeging, post ? KantoorGegevens.PostToevoeging : KantoorGegevens.BezoekToevoeging);
  adres.set(A::Postcode, post ? KantoorGegevens.PostPostcode : KantoorGegevens.BezoekPostcode);
  adres.set(A::Woonplaats, post ? KantoorGegevens.PostPlaats : KantoorGegevens.BezoekPlaats);

  rd.AangifteTeksten.set(returndata::Tekst::VerzendIDnummer1, Cijfers(KantoorGegevens.Beconnummer, 40));
  rd.AangifteTeksten.set(returndata::Tekst::VerzendIDnummer2, Cijfers(KantoorGegevens.Protocolnummer, 40));
}

void KopieerCorrespondentiegegevens() {
  auto& rd = returndata::aangifte();
  // Takes over the sending entries as they stand at this moment, so KopieerKantoorgegevens has to
  // run first if the contact person is to get the current office data.
  rd.Persoon(returndata::PersoonNr::Contactpersoon).copyFrom(rd.Persoon(returndata::PersoonNr::Verzender));
  rd.Adres(returndata::AdresNr::Contactpersoon).copyFrom(rd.Adres(returndata::AdresNr::Verzender));
  rd.AangifteTeksten.set(returndata::Tekst::CorrIDnummer2, rd.AangifteTeksten.get(returndata::Tekst::VerzendIDnummer1));
  rd.AangifteTeksten.set(returndata::Tekst::CorrIDnummer1, rd.AangifteTeksten.get(returndata::Tekst::VerzendIDnummer2));
}
