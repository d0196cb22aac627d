/*
 * Gives a notebook one captioned page per table and leaves the filling of the pages to bijNodig_,
 * whose callbacks build a page's controls and then announce it through PaginaKlaar. PaginaWidget
 * has a page made before handing it out, so InitVarList binds rows to controls that exist. The
 * index of a table in paginas_ is also the index of its notebook page, so neither order may change
 * alone.
 */
#include "ui/screens/paginatabel/tabelscherm.h"

#include <QVBoxLayout>

#include "platform/codec1252.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/paginatabel/paginabouwer.h"

namespace paginatabel {

TTabelScherm::TTabelScherm(QWidget* parent, std::vector<TPaginaDef> paginas)
    : TZylSubForm(parent), paginas_(std::move(paginas)) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  boek_ = new TSchermNotebook(this);
  boek_->setObjectName("Nb");
  l->addWidget(boek_);
  for (const TPaginaDef& p : paginas_) boek_->AddPage(platform::qt::toQString(platform::W(p.naam)));
  bijNodig_ = std::make_unique<TPaginasBijNodig>(
      this, *boek_, AantalTabelPaginas(),
      [this](int p) { BouwRolPagina(boek_->widget(p), paginas_[static_cast<std::size_t>(p)].rijen); },
      [this](int p) { PaginaKlaar(boek_->widget(p)); });
  const bool later = TZylHoofdForm::SchermenNaEersteTekening();
  // With later making on, page 0 alone is made here and the rest are left for later.
  for (int i = 0; i < AantalTabelPaginas(); ++i)
    if (!later || i == 0) bijNodig_->Maak(i);
  bijNodig_->EerstePaginasGemaakt();
}

void TTabelScherm::BouwVerder() {
  // PaginaKlaar is virtual, and a call during the constructor would end in this class's empty
  // version. Pages made there are therefore announced here.
  bijNodig_->SchermGebouwd();
  TZylSubForm::BouwVerder();
}

QWidget* TTabelScherm::PaginaWidget(int pagina) const {
  if (pagina < 0 || pagina >= boek_->count()) return nullptr;
  bijNodig_->Maak(pagina);
  return boek_->widget(pagina);
}

bool TTabelScherm::PaginaGemaakt(int pagina) const { return bijNodig_->Gemaakt(pagina); }

bool TTabelScherm::OpOngemaaktePagina(const std::string& id) const {
  for (int p = 0; p < AantalTabelPaginas(); ++p)
    if (!PaginaGemaakt(p))
      for (const TPaginaRij& r : paginas_[static_cast<std::size_t>(p)].rijen)
        if (r.id == id || r.LabelNaam() == id) return true;
  return false;
}

bool TTabelScherm::MaakVolgendePagina() { return bijNodig_->MaakVolgende(); }

void TTabelScherm::MaakAllePaginas() { bijNodig_->MaakAlle(); }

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
