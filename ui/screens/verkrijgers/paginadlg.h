#pragma once
// The paged frame the acquirer dialog (erfverkdlg.h) and the partner dialog
// (partner/echtdlg.h) share: the reference-work and help buttons, the tab
// set over the notebook of pages built from their tables, and the
// "< Vorige" / "Volgende >" / "Terug" buttons below. It walks the pages
// (tab click, PgUp/PgDn), shows help (F1), the reference work (Shift F1)
// and capitalisation (Alt K), and steps the business numbers of the
// substantial-interest and enterprise pages.
//
// Each page lies in a scroll area, so that a page taller than the screen
// scrolls while the buttons around it stay in view. Building the dialog
// builds its first page, the others are built when first shown. The dialog
// takes the size its largest page asks for, never more than the screen's
// available area, and keeps that size and its place on every page (it only
// grows when a page's rows change to need more): the first dialog of its
// kind in a run builds every page before it shows to measure them, later
// ones take the size measured then.
#include <QToolButton>
#include <string>
#include <vector>

#include <memory>

#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/paginatabel/paginasbijnodig.h"
#include "ui/screens/paginatabel/paginatabel.h"
#include "ui/screens/paginatabel/tabelscherm.h"

class QHBoxLayout;
class QScrollArea;
class QPushButton;
class QVBoxLayout;
class TNbTabset;

namespace paginatabel {
class TSchermNotebook;
}

class TPaginaDlg : public TZylDlgForm {
  Q_OBJECT
 public:
  int Pagina() const;
  // The page's widget, built when the dialog is built and the page not yet
  // (nullptr for a page outside the tables).
  QWidget* PaginaWidget(int pagina) const;
  // Builds the page when that has not been done yet; its notebook page, or
  // nullptr for a page outside the tables.
  QWidget* BouwPaginaIndien(int pagina);
  bool PaginaIsGebouwd(int pagina) const;
  int AantalPaginas() const { return static_cast<int>(paginas_.size()); }
  // The scroll area that holds a built page (nullptr before it is built).
  QScrollArea* PaginaRol(int pagina) const;
  // The size the largest built page asks for.
  QSize GrootstePagina();
  // The size the dialog takes for its largest built page inside the given
  // client area (the screen's available area less the window frame).
  QSize GewensteMaat(const QRect& gebied);
  // Fits the dialog to its largest built page inside the client area; it
  // grows up to it, and is moved back inside it.
  void PasMaatAan(const QRect& gebied);
  void PasMaatAan();
  // The largest page's size is kept per class and font.
  std::string GrootteSleutel() const;
  paginatabel::TPaginaRijen Rijen(int pagina) const;

  void ToonHelpOnderwerp() override {}
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;

  // ---- Commands ----
  void TabSetChange(int tab);
  void spbVorigePagClick();
  void spbVolgendePagClick();
  void spbTerugClick();
  // The business-number buttons (stap -1 or +1).
  void WijzigABNummer(int stap);
  void WijzigOndernemingNummer(int stap);
  void HelpKlik();

  TNbTabset* TabSet() const { return tabSet_; }

 protected:
  // Builds the frame around the pages; boekNaam names the notebook.
  TPaginaDlg(QWidget* eigenaar, std::vector<paginatabel::TPaginaDef> paginas,
             const std::vector<std::string>& tabTeksten, const char* boekNaam);
  ~TPaginaDlg() override;

  // Opening: the tab set in the main window's colours, page 0, "< Vorige" off.
  void OpenEerstePagina();
  // The selected tab takes the colour of the page under it.
  void KleurTab(QWidget* pagina);
  // Lets the active control finish its input; false when it refuses.
  bool LaatInvoerAf();
  // A radio group hands a key on to the form once more: one press, one
  // step. False when this press was already handled.
  bool EersteKeer();
  // A push button in the bottom row, after the page buttons.
  QPushButton* OnderKnop(const char* naam, const char* tekst, const char* hint);
  // Builds the first page; the others are built when first shown.
  void BouwVerder() override;
  // A page has just been built: its commands are connected here.
  virtual void PaginaGebouwd(int pagina, QWidget* inhoud);
  // Connects a tool button of a page, when it is there.
  template <class F>
  void Verbind(QWidget* inhoud, const char* naam, F actie) {
    if (auto* k = paginatabel::ZoekControl<QToolButton>(inhoud, naam)) connect(k, &QToolButton::clicked, this, actie);
  }
  bool VensterEvent(QEvent* e) override;

  QVBoxLayout* hoofdLayout_ = nullptr;
  QHBoxLayout* onderLayout_ = nullptr;
  paginatabel::TSchermNotebook* boek_ = nullptr;

 private:
  std::vector<paginatabel::TPaginaDef> paginas_;
  std::vector<QScrollArea*> rollen_;  // per page; nullptr until it is built
  std::unique_ptr<paginatabel::TPaginasBijNodig> bijNodig_;
  void BouwPagina(int pagina);
  TNbTabset* tabSet_ = nullptr;
  QPushButton* vorigePag_ = nullptr;
  QPushButton* volgendePag_ = nullptr;
  QPushButton* terug_ = nullptr;
  bool toetsGezien_ = false;
  // The largest page's size when the dialog was last fitted.
  QSize gepastVoor_;
  // Follows the application's focus; ended before the dialog is taken down
  // (hiding it moves the focus while this object is no longer whole).
  QMetaObject::Connection focusVolger_;
};
