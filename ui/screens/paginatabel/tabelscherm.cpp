#include "ui/screens/paginatabel/tabelscherm.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/codec1252.h"
#include "platform/qt/qtcodec.h"
#include "ui/screens/paginatabel/paginabouwer.h"

namespace paginatabel {

TTabelScherm::TTabelScherm(QWidget* parent, std::vector<TPaginaDef> paginas)
    : TZylSubForm(parent), paginas_(std::move(paginas)) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  boek_ = new TSchermNotebook(this);
  boek_->setObjectName("Nb");
  l->addWidget(boek_);
  for (const TPaginaDef& p : paginas_) {
    TPage* pagina = boek_->AddPage(platform::qt::toQString(platform::W(p.naam)));
    // A page larger than the screen area scrolls rather than being cut off.
    auto* pl = new QVBoxLayout(pagina);
    pl->setContentsMargins(0, 0, 0, 0);
    auto* rol = new QScrollArea(pagina);
    rol->setFrameShape(QFrame::NoFrame);
    rol->setWidgetResizable(true);
    rol->setFocusPolicy(Qt::NoFocus);
    auto* inhoud = new QWidget(rol);
    BouwPagina(inhoud, p.rijen);
    rol->setWidget(inhoud);
    pl->addWidget(rol);
  }
}

QWidget* TTabelScherm::PaginaWidget(int pagina) const {
  return pagina >= 0 && pagina < boek_->count() ? boek_->widget(pagina) : nullptr;
}

TPaginaRijen TTabelScherm::Rijen(int pagina) const {
  if (pagina < 0 || pagina >= AantalTabelPaginas()) return {};
  return paginas_[static_cast<std::size_t>(pagina)].rijen;
}

void TTabelScherm::InitVarList() {
  TZylSubForm::InitVarList();
  const int p = HuidigePagina();
  if (QWidget* w = PaginaWidget(p)) KoppelPagina(w, Rijen(p), Aangifte(), KoppelContext());
}

}  // namespace paginatabel
