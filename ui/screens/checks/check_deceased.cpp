// Return checks, rules 5..13: the deceased's name, birth date, age, citizen
// service number and address.
#include "foundation/dates.h"
#include "foundation/names.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/checks/addresschecks.h"
#include "ui/screens/checks/checkgroups.h"

namespace checks {

using namespace returndata;

void ControleerOverledene(TControle& c) {
  const ConstRecordView p = c.rd.Persoon(PersoonNr::Overledene);
  const std::string achternaam = p.get(TPersoonRec::Achternaam);
  // The whole name is tested first: nothing filled in gives 5, while initials without a surname
  // give 6.
  if (StrTypes::VoegNaamSamen(p.get(TPersoonRec::Voorletters), p.get(TPersoonRec::Tussenvoegsel), achternaam)
          .empty())
    c.Voeg(5);
  else if (achternaam.empty())
    c.Voeg(6);

  const std::string geboren = p.get(TPersoonRec::Geboortedatum);
  const std::string& overlijden = c.Overlijdensdatum();
  // Without a birth date only 7 is given, as the age and the order of the dates cannot be judged.
  if (geboren.empty()) {
    c.Voeg(7);
  } else {
    const std::int32_t leeftijd = c.rd.AangifteTellers.get(Teller::LeeftijdOverledene);
    if (leeftijd >= 121) c.Voeg(8);
    if (StrTypes::DatumEerder(c.vandaag, overlijden)) c.Voeg(9);
    // The else keeps a birth date after the death from also being reported as an age of zero or
    // less.
    if (StrTypes::DatumEerder(overlijden, geboren))
      c.Voeg(10);
    else if (leeftijd <= 0)
      c.Voeg(11);
  }

  const std::string bsn = p.get(TPersoonRec::BSN);
  // The deceased's number is required, so an empty one is as wrong as an invalid one.
  if (bsn.empty() || !BSNOk(bsn)) c.Voeg(12);
  ControleerAdresCompleet(c, 13, c.rd.Adres(AdresNr::Overledene), "Adres overledene");
}

}  // namespace checks
