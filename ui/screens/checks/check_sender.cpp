// Return checks, rules 44..66: the sender, the executor's BECON number, three
// questions of the totals screen (the single excess-interest fiction, the
// two-tier bequest of question 9, the country codes of question 13) and the
// contact person.
#include "foundation/countries.h"
#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/texts.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/records/office.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "returndata/records/sendlists.h"
#include "ui/screens/checks/addresschecks.h"
#include "ui/screens/checks/checkgroups.h"

namespace checks {

using namespace returndata;

namespace {

void ControleerVerzender(TControle& c) {
  const auto& teksten = c.rd.AangifteTeksten;
  const ConstRecordView p = c.rd.Persoon(PersoonNr::Verzender);
  const bool achternaam = !p.get(TPersoonRec::Achternaam).empty();
  const bool instelling = !p.get(TPersoonRec::NaamInstelling).empty();
  // Exactly one of the two names must be filled in: neither adds rule 44, both add rule 45.
  if (!achternaam && !instelling) c.Voeg(44);
  if (achternaam && instelling) c.Voeg(45);
  if (c.rd.Adres(AdresNr::Verzender).get(TAdresRec::Woonplaats).empty()) c.Voeg(46);
  const std::string becon = teksten.get(Tekst::VerzendIDnummer1);
  if (!becon.empty() && !BeconnummerOk(becon)) c.Voeg(47, {becon});

  if (c.rd.AangifteKeuzes.get(Keuze::IsErExecuteur) == "j") {
    const std::string executeur = teksten.get(Tekst::ExecuteurIDnummer1);
    if (!executeur.empty()) {
      // The length is tested only after BeconnummerOk accepts the number, so one number never gets
      // both findings. An empty number is passed over.
      if (!BeconnummerOk(executeur))
        c.Voeg(48, {executeur});
      else if (executeur.size() != 6)
        c.Voeg(49, {executeur});
    }
  }
}

void ControleerTotaalvragen(TControle& c) {
  TVerkrijgerLijst lijst;
  // One such fiction is accepted, two or more add rule 50. The list is there only because the call
  // fills it.
  if (VerzamelBovenmatigeRente(c.rd, lijst) > 1) c.Voeg(50);

  // Question 9: the settlor of a two-tier bequest.
  if (c.rd.AangifteKeuzes.get(Keuze::EerdereErfenis) == "j") {
    const ConstRecordView insteller = c.rd.Persoon(PersoonNr::EerdereErflater);
    const std::string overleden = insteller.get(TPersoonRec::Overlijdensdatum);
    const std::string bsn = insteller.get(TPersoonRec::BSN);
    // The settlor must have died strictly before the deceased: the same day on both sides already
    // adds rule 51. An empty date is left to rule 52.
    if (!overleden.empty() && !StrTypes::DatumEerder(overleden, c.Overlijdensdatum()))
      c.Voeg(51, {overleden, c.Overlijdensdatum()});
    if (overleden.empty()) c.Voeg(52);
    if (!bsn.empty() && bsn == c.rd.Persoon(PersoonNr::Overledene).get(TPersoonRec::BSN)) c.Voeg(53);
    // Surname or BSN is enough to identify the settlor; rule 54 needs both to be missing.
    if (insteller.get(TPersoonRec::Achternaam).empty() && bsn.empty()) c.Voeg(54);
  }

  // Question 13: one entry per country code; the list is empty when no
  // acquirer has a tax to be offset.
  TVerkrijgerLijst belastingen;
  // The returned count bounds the loop and the entries are numbered from 1, so a count of zero
  // reads nothing from the list.
  const int n = VerzamelTeVerrekenenBelastingen(c.rd, belastingen);
  for (int i = 1; i <= n; ++i) {
    const TVerkrijgerLijstRegel& r = belastingen[i];
    // The code is judged only where an amount is entered, so an entry with amount zero may have
    // any code.
    if (r.Bedrag1 != 0 && !IsGeldigeLandCode(r.Tekst1, false, true, true)) c.Voeg(55, {r.Tekst1});
  }
}

void ControleerContactpersoon(TControle& c) {
  const auto& teksten = c.rd.AangifteTeksten;
  const ConstRecordView p = c.rd.Persoon(PersoonNr::Contactpersoon);
  const bool naam = !p.get(TPersoonRec::Achternaam).empty();
  const bool kantoor = !p.get(TPersoonRec::NaamInstelling).empty();
  if (!naam && !kantoor) c.Voeg(56);
  if (naam && kantoor) c.Voeg(57);
  const std::string bsn = p.get(TPersoonRec::BSN);
  if (!bsn.empty() && !BSNOk(bsn)) c.Voeg(58, {bsn});
  const std::string becon = teksten.get(Tekst::CorrIDnummer2);
  if (!becon.empty() && !BeconnummerOk(becon)) c.Voeg(59, {becon});

  const ConstRecordView adres = c.rd.Adres(AdresNr::Contactpersoon);
  if (adres.get(TAdresRec::Compleet) == 0) {
    const std::string notarisnummer = teksten.get(Tekst::CorrIDnummer1);
    // One of the three numbers is enough to soften the outcome: the incomplete address then gives
    // rule 62 with its description. With none of them, the address check under rule 60 runs and
    // rule 61 is always added.
    if (becon.empty() && bsn.empty() && notarisnummer.empty()) {
      ControleerAdresCompleet(c, 60, adres, "Adres contactpersoon");
      c.Voeg(61);
    } else {
      c.Voeg(62, {AdresMeldingTekst(adres)});
    }
  }

  const std::string telefoon = teksten.get(Tekst::CorrTelnr1);
  const std::string email = teksten.get(Tekst::CorrTelnr2);
  // Either a phone number or an e-mail address will do. The phone tests form one chain, so at most
  // one of rules 63 to 65 is added: 20 characters pass the length test, while 21 add rule 64 and
  // skip the character test.
  if (telefoon.empty() && email.empty()) {
    c.Voeg(63);
  } else if (telefoon.size() > 20) {
    c.Voeg(64, {telefoon});
  } else if (StrTypes::AlleenTekens(telefoon, "0123456789+-") != telefoon) {
    c.Voeg(65);
  }
  // Stands outside the chain, so a faulty phone number does not hide a faulty e-mail address.
  if (!email.empty() && !StrTypes::EmailGeldig(email)) c.Voeg(66);
}

}  // namespace

// Voeg appends, so the order of these calls is the order of the findings in the result.
void ControleerVerzenderEnContactpersoon(TControle& c) {
  ControleerVerzender(c);
  ControleerTotaalvragen(c);
  ControleerContactpersoon(c);
}

}  // namespace checks
