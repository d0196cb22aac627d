#pragma once
// The base of the return screens. A screen is a QWidget placed in the main
// window's host panel (TZylChildForm); TZylSubForm adds its named pages (the
// pages of its notebook, or the screen itself), the current page, the
// page-leave check, page and tab navigation, the screen's table-of-contents
// entries, the data hooks, the read-only state and the screen keys.
//
// A page whose name begins with "_" has no tab. Moving to a page that does
// not exist throws EOngeldigePagina.
#include <QWidget>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/forms/zylform.h"
#include "ui/framework/forms/zylhoofdform.h"

class QPrinter;

namespace ZylForms {
class INotebook;
}

// The question of message 1443: a calculation label asks its screen for a
// value; the screen writes the answer.
struct TLabelWaardeVraag {
  QWidget* Label = nullptr;
  std::uint16_t Item = 0;
  std::uint8_t Soort = 0;
  std::int32_t Antwoord = 0;
};

class TZylChildForm : public QWidget, public TZylBasisForm {
  Q_OBJECT
 public:
  // Created hidden in the main window's host panel when no parent is given.
  explicit TZylChildForm(QWidget* parent = nullptr);
  bool RegistreerAlsHuidigeForm() override { return false; }
  // The screen takes the panel's top left corner and the given size; a
  // screen that follows the panel's height takes the panel's height when
  // that is more, also after the panel was resized.
  void PlaatsInPaneel(QWidget* paneel, int breedte, int hoogte);
  QWidget* Paneel() const { return paneel_; }
  // The design size again (the window's resize rule), in the same panel.
  void ZetOntwerpMaat(int breedte, int hoogte);
  // Every screen's pages use the height the window gives them instead of
  // leaving the panel's lower part empty; switched off before the screen
  // is placed, it keeps its design height.
  void ZetVolgtPaneelHoogte(bool aan) { volgtPaneelHoogte_ = aan; }
  bool VolgtPaneelHoogte() const { return volgtPaneelHoogte_; }

 protected:
  bool eventFilter(QObject* object, QEvent* e) override;

 private:
  void PasMaatAan();

  QWidget* paneel_ = nullptr;
  QSize ontwerpMaat_;
  bool volgtPaneelHoogte_ = true;
};

class TZylSubForm : public TZylChildForm {
  Q_OBJECT
 public:
  explicit TZylSubForm(QWidget* parent = nullptr);
  ~TZylSubForm() override;

  // The screen's name: its object name with "_" read as blanks.
  std::string SchermNaam() const;

  // ---- Pages ----
  const std::vector<std::string>& PaginaLijst() const { return paginas_; }
  std::vector<std::string>& PaginaTeksten() { return paginaTeksten_; }
  int HuidigePagina() const { return huidigePagina_; }
  int AantalPaginas() const { return static_cast<int>(paginas_.size()); }
  std::string GetHuidigePaginaNaam() const;
  ZylForms::INotebook* Notebook() const { return notebook_; }
  int GetSubFormNr() const { return schermNummer_; }
  const std::vector<TSchermTocRec>& EigenToc() const { return toc_; }

  // The page to show for n: -1 the first existing page, INT_MAX the last,
  // -2 the current one when it exists, another n itself when it exists;
  // otherwise the first existing; -1 when no page exists.
  int GeldigePagina(int n);
  bool GaNaarPagina(int n);
  void GaNaarPaginaNaam(const std::string& naam);
  // The page-leave check.
  bool VerlaatPagOk();
  void TabSetKlik();
  bool MagTabWisselen();
  // The focus request: with no active control the first bound control gets
  // the focus.
  void ZetFocus();
  // Prints the image of the screen on a page of the printer.
  void AfdrukSchermbeeld(QPrinter& printer);
  virtual void AfdrukSchermbeeld();

  std::int32_t Keuze = 0;  // the item chosen within the page

  // ---- The screen's operations ----
  virtual void VulPaginaLijst();
  virtual void RegistreerToc();
  virtual void VulTabSet();
  virtual void SetAlleenLezen(bool alleenLezen);
  virtual bool GetAlleenLezen() const { return alleenLezen_; }
  virtual void ZetPagina(int pagina);
  virtual bool MagPaginaVerlaten() { return true; }
  virtual bool PaginaBestaat(int n) { return n >= 0 && n < AantalPaginas(); }
  virtual void ToonPagina();
  virtual std::int32_t GetKeuze() { return bewaard_; }
  virtual void SetKeuze(std::int32_t n) { bewaard_ = n; }
  virtual void VulSubFormWaarschuwingen() {}
  virtual void DoApplicationActivate();
  virtual void BeeindigSchermInvoer() { BeeindigInvoer(); }
  virtual void Herbereken() {}
  virtual void InitSubForm(QWidget* paneel);
  // Screens whose pages are made when first needed: makes the next page
  // not made yet (false when every page is there), or all of them.
  virtual bool MaakVolgendePagina() { return false; }
  virtual void MaakAllePaginas() {}
  // Controls made under `onder` after this screen was set up get what the
  // set-up and the main window's settings gave the screen's other controls:
  // the small screens' scaling, the year codes, the class styling, the
  // read-only state, the field frames and overstrike.
  void RichtLaterGemaaktIn(QWidget* onder);
  virtual void VoorStartOpPagina() {}
  void LeesGegevens() { Haken().Laad(); }
  // The screen's share of a return to open, read aside (throws when the
  // file is refused; nothing open changes), and forgotten again.
  void LeesGegevensVooraf(const std::string& naam) { Haken().LeesVooraf(naam); }
  void VergeetGegevensVooraf() { Haken().VergeetVooraf(); }
  void SchrijfGegevens(const TVoorPlaatsen& voorPlaatsen = {}) { Haken().Bewaar(voorPlaatsen); }
  virtual void StartOpPagina(int pagina);
  virtual void Verlaatsubform();
  virtual void VolgendePagina();
  virtual void VorigePagina();
  virtual std::string GetPaginaNaam(int tabIndex) const;
  virtual int GetTabIndex(const std::string& paginaNaam) const;
  virtual void VulTocLijst();
  virtual void KeuzeGewijzigd();
  virtual void NaPaginaWissel() {}
  virtual std::int32_t LabelWaarde(QWidget* /*label*/, std::uint16_t /*item*/, std::uint8_t /*soort*/) {
    return 0;
  }
  virtual void F2Ingedrukt() {}
  virtual void F3Ingedrukt() {}
  virtual void F4Ingedrukt() {}
  virtual void F6Ingedrukt() {}
  virtual void F7Ingedrukt() {}
  virtual void F8Ingedrukt() {}
  virtual void F9Ingedrukt() {}
  virtual void F11Ingedrukt() {}
  virtual void VorigeSubForm();
  virtual void VolgendeSubForm();
  virtual void NaarVorigeSubForm();
  virtual void NaarVolgendeSubForm();
  virtual void EscOpBovensteNiveau() {}
  // A bound control other than the last one reported got the focus.
  virtual void ControlGefocust(QWidget* /*control*/) {}

  // The screen keys (also passed on by the main window); true consumes.
  bool SchermToetsNeer(QKeyEvent* e);
  // F1: from the focused control up to the first with a help context.
  void HelpVerzoek();

  // ---- Overrides ----
  void InitVarList() override;
  QWidget* GetPaginaOuder() override;
  void UpdateMeldingen() override;
  void UpdateOmgeving() override;
  void VerversNaWijziging() override;
  void EscIngedrukt() override;
  bool Bericht(const platform::qt::MessageEvent& e) override;
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;

 private:
  int PaginaIndex(const std::string& naam) const;
  int EersteBestaande();
  void VolgTabSet();

  std::vector<std::string> paginas_;
  std::vector<std::string> paginaTeksten_;
  int huidigePagina_ = -1;
  ZylForms::INotebook* notebook_ = nullptr;
  std::vector<TSchermTocRec> toc_;
  int schermNummer_ = -1;
  bool alleenLezen_ = false;
  // How far InitSubForm got: scaled, year codes replaced.
  bool geschaald_ = false;
  bool jaarCodesVervangen_ = false;
  std::int32_t bewaard_ = 0;
};
