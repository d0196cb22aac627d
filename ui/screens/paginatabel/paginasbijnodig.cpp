#include "ui/screens/paginatabel/paginasbijnodig.h"

#include <QStackedWidget>

#include "ui/controls/zylnb.h"
#include "ui/framework/forms/zylsubform.h"

namespace paginatabel {

TPaginasBijNodig::TPaginasBijNodig(TZylSubForm* scherm, TZylNb& boek, int aantal, PaginaActie maak,
                                   PaginaActie klaar)
    : scherm_(scherm),
      boek_(boek),
      maak_(std::move(maak)),
      klaar_(std::move(klaar)),
      gemaakt_(static_cast<std::size_t>(aantal), false),
      gemeld_(static_cast<std::size_t>(aantal), false) {
  // A page shown is a page needed.
  QObject::connect(&boek_, &QStackedWidget::currentChanged, &ontvanger_, [this](int pagina) { Maak(pagina); });
}

bool TPaginasBijNodig::Gemaakt(int pagina) const {
  return pagina >= 0 && pagina < Aantal() && gemaakt_[static_cast<std::size_t>(pagina)];
}

void TPaginasBijNodig::Maak(int pagina) {
  if (pagina < 0 || pagina >= Aantal() || Gemaakt(pagina)) return;
  gemaakt_[static_cast<std::size_t>(pagina)] = true;
  maak_(pagina);
  if (!opgezet_) return;
  // Connected by the screen, then styled and set as the screen's other
  // controls (in the order a screen made whole gets them).
  Meld(pagina);
  if (scherm_) scherm_->RichtLaterGemaaktIn(boek_.widget(pagina));
}

void TPaginasBijNodig::Meld(int pagina) {
  const auto i = static_cast<std::size_t>(pagina);
  if (!gebouwd_ || !gemaakt_[i] || gemeld_[i]) return;
  gemeld_[i] = true;
  if (klaar_) klaar_(pagina);
}

void TPaginasBijNodig::SchermGebouwd() {
  gebouwd_ = true;
  for (int i = 0; i < Aantal(); ++i) Meld(i);
}

bool TPaginasBijNodig::MaakVolgende() {
  for (int i = 0; i < Aantal(); ++i)
    if (!Gemaakt(i)) {
      Maak(i);
      return true;
    }
  return false;
}

void TPaginasBijNodig::MaakAlle() {
  for (int i = 0; i < Aantal(); ++i) Maak(i);
}

}  // namespace paginatabel
