#pragma once
// A return screen built from page tables: a notebook with one page per
// table (its controls, made by the page builder, in a scroll area), and the binding of the
// current page's table on every InitVarList. A screen derives from it and
// adds what the tables cannot say: its rules (UpdateTekst), its page
// calculation and its buttons' actions.
#include <string>
#include <vector>

#include "returndata/records/returndata.h"
#include "ui/framework/forms/zylsubform.h"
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
  // The page's widget and rows (checked: a page outside gives nullptr / no rows).
  QWidget* PaginaWidget(int pagina) const;
  TPaginaRijen Rijen(int pagina) const;
  const std::vector<TPaginaDef>& PaginaDefs() const { return paginas_; }

  // The base's, then the current page's table in its order.
  void InitVarList() override;
  // The record the bound fields pick; the base: entry 1 of everything.
  virtual TKoppelContext KoppelContext() const { return {}; }
  // The return the tables bind to.
  virtual returndata::ReturnData& Aangifte() const { return returndata::aangifte(); }

 private:
  std::vector<TPaginaDef> paginas_;
  TSchermNotebook* boek_;
};

}  // namespace paginatabel
