/*
 * Turns the flags of an address record into check messages, with an empty string meaning that
 * nothing is to be reported. Both ControleerAdresCompleet overloads take their text from
 * AdresCompleetTekst and differ only in whether a kind and a link go with the message.
 * AdresMeldingTekst adds nothing to the control itself, so its caller decides on the rule number.
 */
#include "ui/screens/checks/addresschecks.h"

#include "foundation/texts.h"
#include "returndata/records/persons.h"

namespace checks {

using namespace returndata;

std::string AdresCompleetTekst(ConstRecordView adres, const std::string& naam) {
  if (adres.get(TAdresRec::Compleet) != 0) return {};
  std::string hint;
  // "otaris" without its first letter matches both "Notaris" and "notaris".
  if (adres.get(TAdresRec::InNederland) != 0)
    hint = StrTypes::Pos("otaris", naam) > 0 ? " (vestigingsplaats)" : " (postcode, huisnummer en woonplaats)";
  else
    hint = " (Straat, huisnummer, postcode, woonplaats, landcode)";
  return naam + " aanvullen:" + hint + "\r\n" + adres.get(TAdresRec::Melding);
}

void ControleerAdresCompleet(TControle& c, int nummer, std::uint16_t soort, ConstRecordView adres,
                             const std::string& link, const std::string& naam) {
  std::string tekst = AdresCompleetTekst(adres, naam);
  if (!tekst.empty()) c.VoegWaarschuwingToe(nummer, soort, std::move(tekst), link);
}

void ControleerAdresCompleet(TControle& c, int nummer, ConstRecordView adres, const std::string& naam) {
  std::string tekst = AdresCompleetTekst(adres, naam);
  if (!tekst.empty()) c.Voeg(nummer, {tekst});
}

std::string AdresMeldingTekst(ConstRecordView adres) {
  if (adres.get(TAdresRec::Compleet) != 0) return {};
  std::string melding = adres.get(TAdresRec::Melding);
  // The record's own problem text goes first; the general texts below serve only when it is empty.
  if (!melding.empty()) return melding;
  if (adres.get(TAdresRec::InNederland) != 0) {
    std::string t = "Bij adres in NLD zijn verplicht: huisnummer in cijfers en postcode";
    if (adres.get(TAdresRec::PostcodeOk) == 0) t += " (niet correct)";
    return t;
  }
  std::string t =
      "Bij adres in buitenland zijn verplicht: straatnaam, huisnummer (evt toevoeging), post/zipcode, woonplaats en "
      "landcode";
  if (adres.get(TAdresRec::LandcodeOk) == 0) t += " (niet correct)";
  return t;
}

}  // namespace checks
