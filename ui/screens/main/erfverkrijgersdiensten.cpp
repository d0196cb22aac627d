#include "ui/screens/main/erfverkrijgersdiensten.h"

#include <QAction>

#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfmain.h"

int TErfVerkrijgersDiensten::VerkrijgerGroep() const { return hoofd_.VerkrijgerGroep(); }

void TErfVerkrijgersDiensten::ZetVerkrijgerGroep(int groep) { hoofd_.SetVerkrijgerGroep(groep == 1 ? 1 : 0); }

int TErfVerkrijgersDiensten::VerkrijgerNummer() const { return hoofd_.VerkrijgerNummer(); }

void TErfVerkrijgersDiensten::ZetVerkrijgerNummer(int nummer) {
  hoofd_.SetVerkrijgerNummer(nummer < 1 ? 1 : (nummer > 199 ? 199 : nummer));
}

void TErfVerkrijgersDiensten::VerversHuidigScherm() {
  if (TZylSubForm* scherm = hoofd_.HuidigeSubForm()) scherm->VerversNaWijziging();
}

void TErfVerkrijgersDiensten::StartSubForm(const std::string& naam, int pagina) {
  hoofd_.StartSubForm(naam, "", pagina);
}

void TErfVerkrijgersDiensten::Kapitaliseren() {
  // The menu's own command, so that a class registered after the window
  // was made is found and one without a factory stays closed.
  hoofd_.VerversFabriekActies();
  if (QAction* a = hoofd_.Actie("Kapitalisatie1"); a && a->isEnabled()) a->trigger();
}
