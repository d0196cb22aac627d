#pragma once
// A paged dialog of the acquirers' part (an acquirer's or the partner's)
// over the program's return, with a recording main window for the current
// acquirer, and the key, typing and lookup helpers the dialog tests share.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "foundation/formservices.h"
#include "platform/messages.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"

namespace paginadlgtest {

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

// Dialog Dlg over the base: Toon builds and shows it, the rest reach its
// controls by objectName and press keys where the focus is.
template <class Dlg>
struct DialoogBasis : Basis {
  std::unique_ptr<Dlg> dlg;

  ~DialoogBasis() {
    if (dlg) {
      dlg->hide();
      dlg.reset();
    }
  }
  void Toon() {
    dlg.reset(new Dlg(venster.get()));
    dlg->Bouw();
    dlg->resize(1100, 850);
    dlg->show();
    dlg->activateWindow();
    (void)QTest::qWaitForWindowActive(dlg.get());
    paginawandeling::Wacht();
  }
  template <class T = QWidget>
  T* Control(const std::string& id) const {
    return dlg->template findChild<T*>(QString::fromStdString(id));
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
  // Types the text into the cell and stays there: the cell's editor keeps
  // the focus and the text, the record does not have it yet. False when
  // the cell could not be reached.
  bool TypZonderVerlaten(const std::string& id, const std::string& tekst, int kolom = 0, int rij = 0) {
    QWidget* g = Control(id);
    if (!paginawandeling::FocusCel(g, kolom, rij)) return false;
    QWidget* f = QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(f)) {
      e->selectAll();
      QTest::keyClick(e, Qt::Key_Delete);
    }
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(tekst.c_str()));
    return QApplication::focusWidget() && g->isAncestorOf(QApplication::focusWidget());
  }
  void KlikOp(const std::string& id) {
    if (QWidget* w = Control(id)) QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    paginawandeling::Wacht();
  }
  bool Zichtbaar(const std::string& id) const {
    QWidget* w = Control(id);
    return w && w->isVisibleTo(dlg.get());
  }
};

}  // namespace paginadlgtest
