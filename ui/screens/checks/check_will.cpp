// Return checks, rules 26..43: the will, the statutory division and its
// interest agreement, the notary and the content of the will.
#include <cmath>

#include "foundation/dates.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/checks/addresschecks.h"
#include "ui/screens/checks/checkgroups.h"
#include "ui/screens/checks/derivedvalues.h"

namespace checks {

using namespace returndata;

namespace {

// Rules 34..43, only when a will was made.
void ControleerNotaris(TControle& c) {
  const auto& teksten = c.rd.AangifteTeksten;
  const auto& keuzes = c.rd.AangifteKeuzes;
  const std::string& overlijden = c.Overlijdensdatum();

  if (c.rd.Persoon(PersoonNr::Notaris).get(TPersoonRec::Achternaam).empty()) c.Voeg(34);
  ControleerAdresCompleet(c, 35, c.rd.Adres(AdresNr::Notaris), "Adres notaris");
  const std::string getekend = teksten.get(Tekst::DatumTestament);
  // A will signed on the day of death passes; only a later date adds rule 37.
  if (getekend.empty())
    c.Voeg(36);
  else if (StrTypes::DatumEerder(overlijden, getekend))
    c.Voeg(37);
  const std::string cdr = teksten.get(Tekst::CDRnummer);
  // Only the length is tested, and an empty number is accepted.
  if (!cdr.empty() && cdr.size() != 19) c.Voeg(38);

  const std::string inhoud = keuzes.get(Keuze::HeelVermogenEen);
  if (inhoud == "j" && !PartnerIsVerkrijger) c.Voeg(39);
  // All three answers must be "j" before the date of the second interest agreement matters.
  if (inhoud == "j" && keuzes.get(Keuze::Vordering) == "j" && keuzes.get(Keuze::AfsprakenRente2) == "j") {
    const std::string afspraak = teksten.get(Tekst::DatumRente2);
    // The opposite direction from the will's date: the agreement must be later than the death, so
    // one made on the day itself adds rule 41.
    if (afspraak.empty())
      c.Voeg(40);
    else if (!StrTypes::DatumEerder(overlijden, afspraak))
      c.Voeg(41);
  }
  // Answer "a" needs an acquirer number, where 0 means none was chosen, and cannot go with "j" for
  // Vordering. Both findings are possible at once.
  if (inhoud == "a" && c.rd.AangifteTellers.get(Teller::AllesVerkrijgernr) == 0) c.Voeg(42);
  if (inhoud == "a" && keuzes.get(Keuze::Vordering) == "j") c.Voeg(43);
}

}  // namespace

void ControleerTestamentEnNotaris(TControle& c) {
  const auto& teksten = c.rd.AangifteTeksten;
  const auto& keuzes = c.rd.AangifteKeuzes;
  const std::string& overlijden = c.Overlijdensdatum();
  const std::string testament = keuzes.get(Keuze::TestamentJN);

  // A missing answer does not end the checks; the tests below still run, except those of
  // ControleerNotaris, which need "j".
  if (testament.empty()) c.Voeg(26);

  // The date of undoing may be the day of death or later; an earlier one adds rule 28.
  if (keuzes.get(Keuze::OngedaanGemaakt) == "j") {
    const std::string ongedaan = teksten.get(Tekst::DatumOngedaan);
    if (ongedaan.empty())
      c.Voeg(27);
    else if (StrTypes::DatumEerder(ongedaan, overlijden))
      c.Voeg(28);
  }

  if (WettelijkeVerdelingZonderTestament(c.rd) && keuzes.get(Keuze::AfsprakenRente1) == "j") {
    const std::string afspraak = teksten.get(Tekst::DatumRente1);
    if (afspraak.empty())
      c.Voeg(29);
    else if (!StrTypes::DatumEerder(overlijden, afspraak))  // on or before the date of death
      c.Voeg(30);
    const long double rente = c.rd.AangifteBedragen.get(Bedrag::NieuweRente1);
    // The margins allow for rounding in the stored rate: 0.0005 counts as zero and adds rule 31,
    // 0.5 passes, and -2 adds rule 32.
    if (std::fabs(rente) < 0.001L) c.Voeg(31);
    if (rente < -0.00001L) c.Voeg(32);
    if (keuzes.get(Keuze::Enkelvoudig1).empty()) c.Voeg(33);
  }

  // Runs last, so rules 34 to 43 follow the findings above in the result.
  if (testament == "j") ControleerNotaris(c);
}

}  // namespace checks
