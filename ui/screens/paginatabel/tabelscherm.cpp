#include "ui/screens/paginatabel/tabelscherm.h"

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
    BouwRolPagina(pagina, p.rijen);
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
