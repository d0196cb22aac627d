#pragma once
// The acquirer dialog and the acquirers screen over the program's return,
// with a recording main window for the current acquirer.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "foundation/formservices.h"
#include "foundation/valuekinds.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/returndata.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/nbtabset.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"

namespace verkrijgerstest {

struct FakeHoofd : verkrijgers::IVerkrijgersHoofd {
  int groep = 0;
  int nummer = 1;
  int kapitaliseren = 0;
  int naslag = 0;
  int VerkrijgerGroep() const override { return groep; }
  void ZetVerkrijgerGroep(int g) override { groep = g; }
  int VerkrijgerNummer() const override { return nummer; }
  void ZetVerkrijgerNummer(int n) override { nummer = n; }
  void VerversHuidigScherm() override {}
  void StartSubForm(const std::string&, int) override {}
  void Kapitaliseren() override { ++kapitaliseren; }
  void Naslagwerk() override { ++naslag; }
};

// The main window's base and the records; each test builds its dialog.
struct Basis {
  platform::ScopedRecordingMessages berichten;
  FakeHoofd hoofd;
  returndata::ReturnData& rd = returndata::aangifte();
  std::unique_ptr<TZylHoofdForm> venster;
  TZylHoofdForm* oudHoofd = ::HoofdForm;

  Basis() {
    HuidigBestand.clear();
    returndata::MaakVerkrijgers();
    returndata::WisAangifte();
    verkrijgers::ZetVerkrijgersHoofd(&hoofd);
    venster.reset(MaakForm<TZylHoofdForm>());
    ::HoofdForm = venster.get();
  }
  ~Basis() {
    ::HoofdForm = oudHoofd;
    venster.reset();
    verkrijgers::ZetVerkrijgersHoofd(nullptr);
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    UpdateNodig = false;
    PartnerIsVerkrijger = false;
    returndata::WisAangifte();
  }
  returndata::RecordView R(int g, int n) { return rd.Verkrijger(g, n); }
};

struct DialoogOmgeving : Basis {
  std::unique_ptr<TErfVerkDlg> dlg;

  void Open(int groep, int nummer) {
    hoofd.groep = groep;
    hoofd.nummer = nummer;
    dlg.reset(new TErfVerkDlg(venster.get()));
    dlg->Bouw();
    dlg->resize(1100, 850);
    dlg->show();
    dlg->activateWindow();
    (void)QTest::qWaitForWindowActive(dlg.get());
    paginawandeling::Wacht();
  }
  ~DialoogOmgeving() {
    if (dlg) {
      dlg->hide();
      dlg.reset();
    }
  }
  template <class T = QWidget>
  T* Control(const std::string& id) const {
    return dlg->findChild<T*>(QString::fromStdString(id));
  }
  void Toets(int toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : dlg.get(), static_cast<Qt::Key>(toets), mods);
    paginawandeling::Wacht();
  }
  void Typ(const std::string& id, const std::string& tekst, int kolom = 0, int rij = 0) {
    QWidget* g = Control(id);
    if (paginawandeling::FocusCel(g, kolom, rij)) paginawandeling::TypInCel(g, tekst, Qt::Key_Tab);
  }
  bool Zichtbaar(const std::string& id) const {
    QWidget* w = Control(id);
    return w && w->isVisibleTo(dlg.get());
  }
  std::string Tekst(const std::string& id) const {
    if (auto* l = Control<QLabel>(id)) return l->text().toStdString();
    if (auto* b = Control<QPushButton>(id)) return b->text().toStdString();
    return "?";
  }
};

}  // namespace verkrijgerstest
