/*
 * Stands in as the message service for its lifetime, answers boxes unseen and holds the starting
 * state for ZetTerug.
 */
#include "ui/controls/stilleopslag.h"

#include "foundation/valuekinds.h"

namespace ZylControls {

TStilleOpslag::TStilleOpslag()
    : vorige_(&platform::messages()),
      stand_(returndata::aangifte()),
      gewijzigd_(GegevensGewijzigd),
      updateNodig_(UpdateNodig) {
  platform::setMessageService(this);
}

// Puts back the service found at construction, so nested objects must end in reverse order of
// their creation.
TStilleOpslag::~TStilleOpslag() { platform::setMessageService(vorige_); }

int TStilleOpslag::show(const std::string& tekst, platform::MsgKind, unsigned knoppen, int) {
  if (!gevraagd_) eersteMelding_ = tekst;
  gevraagd_ = true;
  return platform::safeResult(knoppen);
}

bool TStilleOpslag::AangifteGewijzigd() const {
  return !(returndata::AangifteStand(returndata::aangifte()) == stand_);
}

void TStilleOpslag::ZetTerug() {
  stand_.ZetTerug(returndata::aangifte());
  GegevensGewijzigd = gewijzigd_;
  UpdateNodig = updateNodig_;
}

}  // namespace ZylControls
