#include "ui/screens/paginatabel/paginasbijnodig.h"

#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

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
      gemeld_(static_cast<std::size_t>(aantal), false),
      mislukt_(static_cast<std::size_t>(aantal), false) {
  // A page shown is a page needed.
  QObject::connect(&boek_, &QStackedWidget::currentChanged, &ontvanger_, [this](int pagina) { Maak(pagina); });
}

bool TPaginasBijNodig::Gemaakt(int pagina) const {
  return pagina >= 0 && pagina < Aantal() && gemaakt_[static_cast<std::size_t>(pagina)];
}

void TPaginasBijNodig::Maak(int pagina) {
  if (pagina < 0 || pagina >= Aantal() || Gemaakt(pagina)) return;
  const auto i = static_cast<std::size_t>(pagina);
  // Counted as made while it is being made: its controls may show the
  // page, which asks for it again.
  gemaakt_[i] = true;
  QWidget* blad = boek_.widget(pagina);
  const QObjectList eerder = blad ? blad->children() : QObjectList();
  try {
    maak_(pagina);
  } catch (...) {
    // What the failed making left on the page goes, and the page counts as
    // not made: it is made whole when it is needed next. The caller
    // reports the failure.
    gemaakt_[i] = false;
    mislukt_[i] = true;
    if (blad) {
      std::vector<QPointer<QObject>> nieuw;
      for (QObject* o : blad->children())
        if (!eerder.contains(o)) nieuw.emplace_back(o);
      for (const QPointer<QObject>& o : nieuw) delete o.data();
    }
    throw;
  }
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
  // A page whose making failed waits until it is needed: made again on
  // every turn, it would report its failure on every turn.
  for (int i = 0; i < Aantal(); ++i)
    if (!Gemaakt(i) && !mislukt_[static_cast<std::size_t>(i)]) {
      Maak(i);
      return true;
    }
  return false;
}

void TPaginasBijNodig::MaakAlle() {
  for (int i = 0; i < Aantal(); ++i) Maak(i);
}

}  // namespace paginatabel
