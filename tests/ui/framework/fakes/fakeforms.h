#pragma once
// Forms for the tests: a plain basis form, the screens FakeA (pages "P1",
// "_Verborgen", "P3" in a notebook) and FakeB (no notebook), and a dialog.
// Each logs its hooks and binds the controls it is given.
#include <QDialog>
#include <QLineEdit>
#include <QWidget>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/framework/fakes/fakecontrols.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylform.h"
#include "ui/framework/forms/zylsubform.h"

namespace fakes {

// The hooks of the update cycle, logged by name.
struct HaakLog {
  std::vector<std::string> log;
  std::string gooiIn;  // this hook throws
  std::function<void()> inCalcPagina;
  void Noteer(const std::string& haak) {
    log.push_back(haak);
    if (haak == gooiIn) throw std::runtime_error("haak " + haak + " faalt");
    if (haak == "CalcPagina" && inCalcPagina) inCalcPagina();
  }
};

// The bound controls of a test form: bound after every InitVarList.
struct Koppelingen {
  std::vector<QWidget*> controls;
};

class TestForm : public QWidget, public TZylBasisForm {
  Q_OBJECT
 public:
  explicit TestForm(FakeBindingLijst* lijst = nullptr, bool huidig = true)
      : QWidget(nullptr), TZylBasisForm(this), lijst_(lijst), huidig_(huidig) {
    resize(300, 200);
  }
  bool RegistreerAlsHuidigeForm() override { return huidig_; }
  void InitVarList() override {
    TZylBasisForm::InitVarList();
    if (lijst_)
      for (QWidget* c : koppel.controls) lijst_->Koppel(c);
  }
  void CalcPagina() override { haken.Noteer("CalcPagina"); }
  void VulHelpOnderwerp() override {
    TZylBasisForm::VulHelpOnderwerp();
    haken.Noteer("VulHelpOnderwerp");
  }
  void VulPaginaTitel() override {
    TZylBasisForm::VulPaginaTitel();
    haken.Noteer("VulPaginaTitel");
  }
  void UpdateMeldingen() override { haken.Noteer("UpdateMeldingen"); }
  void UpdateOmgeving() override { haken.Noteer("UpdateOmgeving"); }
  void UpdateNaLaden() override { haken.Noteer("UpdateNaLaden"); }
  void UpdateTekst() override { haken.Noteer("UpdateTekst"); }
  void NaUpdate() override { haken.Noteer("NaUpdate"); }
  void Initialiseer(std::intptr_t p) override { haken.Noteer("Initialiseer " + std::to_string(p)); }

  HaakLog haken;
  Koppelingen koppel;

 private:
  FakeBindingLijst* lijst_;
  bool huidig_;
};

// A screen that logs its hooks.
class FakeScherm : public TZylSubForm {
  Q_OBJECT
 public:
  FakeScherm(const char* naam, FakeBindingLijst* lijst) : TZylSubForm(nullptr), lijst_(lijst) {
    setObjectName(naam);
    resize(400, 300);
  }
  void InitVarList() override {
    TZylSubForm::InitVarList();
    if (lijst_)
      for (QWidget* c : koppel.controls) lijst_->Koppel(c);
  }
  void CalcPagina() override { haken.Noteer("CalcPagina"); }
  void VulHelpOnderwerp() override {
    TZylSubForm::VulHelpOnderwerp();
    haken.Noteer("VulHelpOnderwerp");
  }
  void VulPaginaTitel() override {
    TZylSubForm::VulPaginaTitel();
    haken.Noteer("VulPaginaTitel");
  }
  void UpdateMeldingen() override {
    TZylSubForm::UpdateMeldingen();
    haken.Noteer("UpdateMeldingen");
  }
  void UpdateOmgeving() override {
    haken.Noteer("UpdateOmgeving");
    TZylSubForm::UpdateOmgeving();
  }
  void Herbereken() override { haken.Noteer("Herbereken"); }
  void UpdateNaLaden() override { haken.Noteer("UpdateNaLaden"); }
  void UpdateTekst() override { haken.Noteer("UpdateTekst"); }
  void VerversNaWijziging() override {
    ++verversd;
    TZylSubForm::VerversNaWijziging();
  }
  void VoorStartOpPagina() override { haken.Noteer("VoorStartOpPagina"); }
  void VolgendeSubForm() override {
    ++volgendeSubForm;
    TZylSubForm::VolgendeSubForm();
  }
  void F2Ingedrukt() override { haken.Noteer("F2"); }
  void F11Ingedrukt() override { haken.Noteer("F11"); }
  void ShiftF5Ingedrukt() override { haken.Noteer("ShiftF5"); }
  void EscOpBovensteNiveau() override { haken.Noteer("EscOpBovensteNiveau"); }
  void NaarVolgendeSubForm() override {
    haken.Noteer("NaarVolgendeSubForm");
    TZylSubForm::NaarVolgendeSubForm();
  }
  void NaarVorigeSubForm() override {
    haken.Noteer("NaarVorigeSubForm");
    TZylSubForm::NaarVorigeSubForm();
  }
  std::int32_t LabelWaarde(QWidget*, std::uint16_t item, std::uint8_t soort) override {
    return item * 10 + soort;
  }

  HaakLog haken;
  Koppelingen koppel;
  int verversd = 0;
  int volgendeSubForm = 0;

 private:
  FakeBindingLijst* lijst_;
};

// FakeA: a notebook with the pages "P1", "_Verborgen" and "P3".
class FakeA : public FakeScherm {
  Q_OBJECT
 public:
  explicit FakeA(FakeBindingLijst* lijst = nullptr);
  FakeNotebook* notebook;
};

// FakeB: no notebook.
class FakeB : public FakeScherm {
  Q_OBJECT
 public:
  explicit FakeB(FakeBindingLijst* lijst = nullptr) : FakeScherm("Fake_B", lijst) {}
};

// A main window that logs the calls the screens make on it.
class TelHoofdForm : public TZylHoofdForm {
  Q_OBJECT
 public:
  TelHoofdForm() { resize(800, 600); }
  void VoegTocRecToe(const TSchermTocRec& rec, int nummer) override {
    log.push_back("toc " + std::to_string(rec.Niveau) + " " + rec.Naam + " " +
                  std::to_string(rec.Pagina) + " nr " + std::to_string(nummer));
  }
  int SubFormNummer(const std::string& naam) const override { return naam == "Fake A" ? 3 : -1; }
  bool HeeftVolgendeSubForm() const override { return volgende; }
  bool HeeftVorigeSubForm() const override { return vorige; }
  void GaNaarVolgendeSubForm() override { log.push_back("GaNaarVolgendeSubForm"); }
  void GaNaarVorigeSubForm() override { log.push_back("GaNaarVorigeSubForm"); }
  bool Opslaan(TTermijn&) override {
    log.push_back("Opslaan");
    return true;
  }
  bool OpslaanAls(TTermijn&) override {
    log.push_back("OpslaanAls");
    return true;
  }
  bool Openen(TTermijn&) override {
    log.push_back("Openen");
    return true;
  }
  void Terug() override { log.push_back("Terug"); }
  void Vooruit() override { log.push_back("Vooruit"); }
  void ToonDebugVenster() override { log.push_back("ToonDebugVenster"); }
  void SetKleur(char letter) override {
    TZylHoofdForm::SetKleur(letter);
    log.push_back(std::string("SetKleur ") + letter);
  }
  std::vector<std::string> log;
  bool volgende = false;
  bool vorige = false;
};

// A dialog that logs its start parameter and may carry a grid.
class FakeDialoog : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit FakeDialoog(QWidget* eigenaar);
  ~FakeDialoog() override;
  void Initialiseer(std::intptr_t p) override;
  void VerversNaWijziging() override {
    ++verversd;
    TZylDlgForm::VerversNaWijziging();
  }
  // The dialog's own page title, which every refresh of it gives.
  void VulPaginaTitel() override { PaginaTitel = paginaTitel; }

  QLineEdit* veld;
  FakeGrid* grid;
  int verversd = 0;
  std::string paginaTitel;

  // Counters over every FakeDialoog of a test.
  static int gemaakt;
  static int getoond;
  static std::intptr_t laatsteParameter;
  // Each shown dialog takes the next action and runs it once it is shown
  // (modally: inside its own event loop).
  static std::deque<std::function<void(FakeDialoog*)>> acties;
};

}  // namespace fakes
