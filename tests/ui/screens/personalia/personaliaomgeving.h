/*
 * Lets a test act on the screen as a user does and read the outcome from the return, the fake main
 * window and the recorded messages. The constructor brings the screen up on page 0; Typ, Kies and
 * PgDn then send input, and Zichtbaar and Meldingen read back what it caused. Return, value list
 * and form globals belong to the whole process, so the destructor resets them, and two
 * environments must not exist at once.
 */
#pragma once
// The personal-data screen shown over the program's return, with a
// recording main window and message service.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/formservices.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/personalia/personaliahoofd.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"

namespace personaliatest {

struct FakeHoofd : personalia::IPersonaliaHoofd {
  FakeHoofd() : indicator(new QWidget) {}
  // The page takes the indicator as a child and may delete it first. The QPointer is then null,
  // and deleting null does nothing.
  ~FakeHoofd() override { delete indicator.data(); }
  int schermStatus = 0;
  int valuta = 0;
  QPointer<QWidget> indicator;
  bool verzenden = false;
  bool importPersonalia = false;
  bool importBezit = false;
  std::vector<std::pair<std::string, int>> gestart;
  void ToonSchermStatus() override { ++schermStatus; }
  void ToonValuta() override { ++valuta; }
  QWidget* ValutaIndicator() override { return indicator; }
  void ZetVerzendenIngeschakeld(bool aan) override { verzenden = aan; }
  void ZetImportPersonaliaIngeschakeld(bool aan) override { importPersonalia = aan; }
  void ZetImportBezitIngeschakeld(bool aan) override { importBezit = aan; }
  void StartSubForm(const std::string& naam, int pagina) override { gestart.emplace_back(naam, pagina); }
};

struct Omgeving {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  platform::ScopedRecordingMessages berichten;
  FakeHoofd hoofd;
  returndata::ReturnData& rd = returndata::aangifte();
  // The main-window base passes the value changes on to its current screen.
  std::unique_ptr<TZylHoofdForm> venster;
  TZylHoofdForm* oudHoofd = ::HoofdForm;
  std::unique_ptr<TfPersonalia> scherm;

  Omgeving() {
    HuidigBestand.clear();
    // Set before the screen is made, because starting the screen already calls the main window.
    personalia::ZetPersonaliaHoofd(&hoofd);
    venster.reset(MaakForm<TZylHoofdForm>());
    ::HoofdForm = venster.get();
    scherm.reset(MaakForm<TfPersonalia>());
    venster->ZetHuidigeSubForm(scherm.get());
    scherm->resize(1100, 800);
    scherm->InitSubForm(nullptr);
    scherm->StartOpPagina(0);
    QWidget* w = scherm->window();
    w->resize(1200, 900);
    w->show();
    // Without an active window QApplication::focusWidget() gives null, and the key presses of the
    // tests would have no target.
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    paginawandeling::Wacht();
    berichten.service.clear();
  }
  ~Omgeving() {
    // The window lets go of the screen before the screen is destroyed, and the global is restored
    // before the window goes, so neither is left pointing at a deleted form.
    venster->ZetHuidigeSubForm(nullptr);
    scherm.reset();
    ::HoofdForm = oudHoofd;
    venster.reset();
    personalia::ZetPersonaliaHoofd(nullptr);
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    UpdateNodig = false;
    returndata::WisAangifte();
  }
  template <class T = QWidget>
  T* Control(const std::string& id) const {
    return scherm->findChild<T*>(QString::fromStdString(id));
  }
  // Types into a grid cell and leaves it with Tab.
  void Typ(const std::string& id, const std::string& tekst, int kolom = 0, int rij = 0) {
    QWidget* g = Control(id);
    // If the cell cannot take the focus, nothing is typed and no failure is raised here; it shows
    // in the caller's checks.
    if (paginawandeling::FocusCel(g, kolom, rij)) paginawandeling::TypInCel(g, tekst, Qt::Key_Tab);
  }
  void Kies(const std::string& id, char teken) { paginawandeling::KiesRadio(Control(id), teken); }
  void PgDn() {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : scherm.get(), Qt::Key_PageDown);
    paginawandeling::Wacht();
  }
  std::vector<std::string> Meldingen() const {
    std::vector<std::string> m;
    for (const auto& c : berichten.service.calls()) m.push_back(c.text);
    return m;
  }
  bool Zichtbaar(const std::string& id) const {
    QWidget* w = Control(id);
    // A control that is not found counts as not visible, so a false result does not prove that the
    // name exists.
    return w && w->isVisibleTo(scherm.get());
  }
};

}  // namespace personaliatest
