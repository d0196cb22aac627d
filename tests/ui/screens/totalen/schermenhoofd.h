#pragma once
// A main window with the return's five screens for the totals and
// other-questions screens' tests: the estate, totals and other-questions
// screens are the program's own, the personal-data and acquirers screens
// empty stand-ins. The start-up steps that read settings, files and the
// news feed are skipped.
#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "platform/messages.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/source_paths.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "tests/ui/screens/support/stilhoofd.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/overig/overig.h"
#include "ui/screens/totalen/totalen.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"

namespace schermentest {

class SchermenHoofd : public StilHoofd {
 public:
  SchermenHoofd() { resize(1300, 900); }
  void RegistreerSubForms() override {
    RegistreerSubForm("Personalia", [](QWidget*) -> TZylSubForm* { return new LeegScherm(); }, GetSubFormPaneel());
    RegistreerSubForm("Bezit", [](QWidget*) -> TZylSubForm* { return new TfBezit(); }, GetSubFormPaneel());
    RegistreerSubForm("Totalen", [](QWidget*) -> TZylSubForm* { return new TfTotalen(); }, GetSubFormPaneel());
    RegistreerSubForm("Verkrijgers", [](QWidget*) -> TZylSubForm* { return new LeegScherm(); }, GetSubFormPaneel());
    RegistreerSubForm("Overig", [](QWidget*) -> TZylSubForm* { return new TfOverig(); }, GetSubFormPaneel());
  }
  TfTotalen* Totalen() const { return dynamic_cast<TfTotalen*>(GetSubForm("Totalen")); }
  TfOverig* Overig() const { return dynamic_cast<TfOverig*>(GetSubForm("Overig")); }
  TfBezit* Bezit() const { return dynamic_cast<TfBezit*>(GetSubForm("Bezit")); }
};

inline void Wacht() { paginawandeling::Wacht(); }

// The main window over a fresh return that the preparation filled; the
// recalculation has run once (so the partner flags hold), then the named
// screen is started on its first page.
struct Omgeving {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  platform::ScopedRecordingMessages berichten;
  returndata::ReturnData& rd = returndata::aangifte();
  std::unique_ptr<SchermenHoofd> hoofd;

  template <class F>
  Omgeving(const std::string& scherm, F voorbereiding) {
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    Boedeloverzicht.clear();
    HuidigBestand.clear();
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
    voorbereiding(rd);
    ::HerberekenAangifte();
    hoofd.reset(MaakForm<SchermenHoofd>());
    hoofd->BouwZyl();
    hoofd->show();
    hoofd->activateWindow();
    (void)QTest::qWaitForWindowActive(hoofd.get());
    hoofd->StartSubForm(scherm, "", 0);
    Wacht();
    berichten.service.clear();
  }
  explicit Omgeving(const std::string& scherm) : Omgeving(scherm, [](returndata::ReturnData&) {}) {}
  ~Omgeving() {
    hoofd.reset();
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    UpdateNodig = false;
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    Boedeloverzicht.clear();
  }
  TZylSubForm* Scherm() const { return hoofd->HuidigeSubForm(); }
  template <class T = QWidget>
  T* Control(const std::string& id) const {
    return Scherm()->findChild<T*>(QString::fromStdString(id));
  }
  void Typ(const std::string& id, const std::string& tekst, int kolom = 0, int rij = 0) {
    QWidget* g = Control(id);
    if (paginawandeling::FocusCel(g, kolom, rij)) paginawandeling::TypInCel(g, tekst, Qt::Key_Tab);
  }
  void Kies(const std::string& id, char teken) { paginawandeling::KiesRadio(Control(id), teken); }
  void Toets(int toets) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : Scherm(), static_cast<Qt::Key>(toets));
    Wacht();
  }
  // PgDn until the page is shown (at most the screen's pages).
  void NaarPagina(int pagina) {
    for (int i = 0; i < 10 && Scherm()->HuidigePagina() < pagina; ++i) Toets(Qt::Key_PageDown);
  }
  std::vector<std::string> Meldingen() const {
    std::vector<std::string> m;
    for (const auto& c : berichten.service.calls()) m.push_back(c.text);
    return m;
  }
};

}  // namespace schermentest
