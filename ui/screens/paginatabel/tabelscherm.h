#pragma once
// A return screen built from page tables: a notebook with one page per
// table (its controls, made by the page builder, in a scroll area), and the binding of the
// current page's table on every InitVarList. A screen derives from it and
// adds what the tables cannot say: its rules (UpdateTekst), its page
// calculation and its buttons' actions.
//
// When the program makes its screens after the first paint, a page's
// controls are made when the page is first needed (shown, or asked for by
// PaginaWidget) or in a later turn of the event loop; until then the
// notebook holds an empty page under the page's caption. Otherwise every
// page is made in the constructor.
#include <memory>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/paginatabel/paginasbijnodig.h"
#include "ui/screens/paginatabel/paginatabel.h"
#include "ui/screens/paginatabel/schermcontrols.h"

namespace paginatabel {

// A page: its name (the notebook page's caption) and its rows.
struct TPaginaDef {
  std::string naam;
  std::vector<TPaginaRij> rijen;
};

class TTabelScherm : public TZylSubForm {
  Q_OBJECT
 public:
  TTabelScherm(QWidget* parent, std::vector<TPaginaDef> paginas);

  TSchermNotebook* Boek() const { return boek_; }
  int AantalTabelPaginas() const { return static_cast<int>(paginas_.size()); }
  // The page's widget, its controls made, and rows (checked: a page
  // outside gives nullptr / no rows).
  QWidget* PaginaWidget(int pagina) const;
  bool PaginaGemaakt(int pagina) const;
  // True when the control of that name lies on a page not made yet (by
  // the page tables).
  bool OpOngemaaktePagina(const std::string& id) const;
  TPaginaRijen Rijen(int pagina) const;
  const std::vector<TPaginaDef>& PaginaDefs() const { return paginas_; }

  // The base's, then the current page's table in its order.
  void InitVarList() override;
  bool MaakVolgendePagina() override;
  void MaakAllePaginas() override;
  // The record the bound fields pick; the base: entry 1 of everything.
  virtual TKoppelContext KoppelContext() const { return {}; }
  // The return the tables bind to.
  virtual returndata::ReturnData& Aangifte() const { return returndata::aangifte(); }

 protected:
  // A page's controls were made: the screen connects what lies on it
  // (its buttons, its links). Called once per page, once the screen is
  // built, also for the pages made with it.
  virtual void PaginaKlaar(QWidget* /*pagina*/) {}
  // The pages made with the screen are announced here.
  void BouwVerder() override;

 private:
  std::vector<TPaginaDef> paginas_;
  TSchermNotebook* boek_;
  std::unique_ptr<TPaginasBijNodig> bijNodig_;
};

}  // namespace paginatabel
