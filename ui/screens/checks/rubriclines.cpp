// The detail lines of one rubric for the return checks.
#include "ui/screens/checks/rubriclines_p.h"

namespace checks {

returndata::TSpecificatieLijstRegel SpecificatieregelAlsLijstRegel(returndata::ConstRecordView r) {
  namespace S = returndata::TSpecRegelRec;
  returndata::TSpecificatieLijstRegel e;
  const std::string omschrijving = r.get(S::Omschrijving);
  e.OmschrijvingLang = omschrijving;
  // The short description keeps at most 45 bytes: a text of 60 is cut here and stays whole in
  // OmschrijvingLang. An empty description is fine too, since substr accepts a start equal to the
  // length.
  e.Omschrijving = omschrijving.substr(0, 45);
  e.Waarde = r.get(S::Bedrag);
  e.DeelAnderen = r.get(S::DeelAnderen);
  e.PriveDeel = r.get(S::PriveDeel);
  e.GemeenschapDeel = r.get(S::GemeenschapDeel);
  e.RenteSoort = r.get(S::Letterkolom);
  e.RentePercentage = r.get(S::Kolom1Waarde);
  return e;
}

}  // namespace checks
