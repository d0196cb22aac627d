#include "ui/screens/paginatabel/tabelscherm.h"

#include <QVBoxLayout>

#include "platform/codec1252.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/paginatabel/paginabouwer.h"

namespace paginatabel {

TTabelScherm::TTabelScherm(QWidget* parent, std::vector<TPaginaDef> paginas)
    : TZylSubForm(parent),
      paginas_(std::move(paginas)),
      gemaakt_(paginas_.size(), false),
      gemeld_(paginas_.size(), false) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  boek_ = new TSchermNotebook(this);
  boek_->setObjectName("Nb");
  l->addWidget(boek_);
  for (const TPaginaDef& p : paginas_) boek_->AddPage(platform::qt::toQString(platform::W(p.naam)));
  const bool later = TZylHoofdForm::SchermenNaEersteTekening();
  for (int i = 0; i < AantalTabelPaginas(); ++i)
    if (!later || i == 0) MaakPagina(i);
  inConstructor_ = false;
  // A page shown is a page needed.
  connect(boek_, &QStackedWidget::currentChanged, this, [this](int i) { MaakPagina(i); });
}

void TTabelScherm::MaakPagina(int pagina) const {
  if (pagina < 0 || pagina >= AantalTabelPaginas() || gemaakt_[static_cast<std::size_t>(pagina)]) return;
  gemaakt_[static_cast<std::size_t>(pagina)] = true;
  QWidget* w = boek_->widget(pagina);
  BouwRolPagina(w, paginas_[static_cast<std::size_t>(pagina)].rijen);
  if (inConstructor_) return;
  // Made after the screen: connected by the screen, then styled and set as
  // the screen's other controls (in the order a screen made whole gets
  // them).
  auto* scherm = const_cast<TTabelScherm*>(this);
  if (meldenKlaar_) scherm->Meld(pagina);
  scherm->RichtLaterGemaaktIn(w);
}

void TTabelScherm::Meld(int pagina) {
  const auto i = static_cast<std::size_t>(pagina);
  if (!gemaakt_[i] || gemeld_[i]) return;
  gemeld_[i] = true;
  PaginaKlaar(boek_->widget(pagina));
}

QWidget* TTabelScherm::PaginaWidget(int pagina) const {
  if (pagina < 0 || pagina >= boek_->count()) return nullptr;
  MaakPagina(pagina);
  return boek_->widget(pagina);
}

bool TTabelScherm::PaginaGemaakt(int pagina) const {
  return pagina >= 0 && pagina < AantalTabelPaginas() && gemaakt_[static_cast<std::size_t>(pagina)];
}

bool TTabelScherm::MaakVolgendePagina() {
  for (int i = 0; i < AantalTabelPaginas(); ++i)
    if (!gemaakt_[static_cast<std::size_t>(i)]) {
      MaakPagina(i);
      return true;
    }
  return false;
}

void TTabelScherm::MaakAllePaginas() {
  for (int i = 0; i < AantalTabelPaginas(); ++i) MaakPagina(i);
}

void TTabelScherm::MeldGemaaktePaginas() {
  meldenKlaar_ = true;
  for (int i = 0; i < AantalTabelPaginas(); ++i) Meld(i);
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
