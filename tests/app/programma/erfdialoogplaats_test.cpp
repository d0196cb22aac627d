// Every dialog opens centred on the window it belongs to, placed before the
// window system shows it, and stays centred at the size it takes once
// shown: the open and save dialogs (Qt's own, as the program shows them)
// and the list of returns ready to be sent, over the program's main
// window; also while another thread keeps a core busy. The list shows its
// lines whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/zylmemo.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/dialoogmaat.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/tvmformdll.h"
#include "xbrl/sending/tvminstellingen.h"

namespace {

// The frames of the first dialog of class T (a window) and of its owner at
// the moment the window system shows it, before anything moves it later.
template <class T>
class EersteTonen : public QObject {
 public:
  EersteTonen() { qApp->installEventFilter(this); }
  ~EersteTonen() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show || gezien) return false;
    auto* d = qobject_cast<T*>(o);
    if (!d || !d->isWindow() || !d->windowHandle()) return false;
    QPointer<T> dialoog = d;
    QObject::connect(d->windowHandle(), &QWindow::visibleChanged, this, [this, dialoog](bool zichtbaar) {
      if (!zichtbaar || gezien || !dialoog) return;
      gezien = true;
      frame = dialoog->frameGeometry();
      if (QWidget* ouder = dialoog->parentWidget()) eigenaar = ouder->window()->frameGeometry();
    });
    return false;
  }
  bool gezien = false;
  QRect frame, eigenaar;
};

// Another thread keeps a core busy while it lives.
class BezigeKern {
 public:
  explicit BezigeKern(bool aan) {
    if (aan)
      draad_ = std::thread([this] {
        volatile unsigned long n = 0;
        while (!stop_.load(std::memory_order_relaxed)) n = n + 1;
      });
  }
  ~BezigeKern() {
    stop_ = true;
    if (draad_.joinable()) draad_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread draad_;
};

std::string Tekst(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

struct DialoogPlaats : ::testing::Test {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;

  DialoogPlaats() {
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
    // The program's own file dialog, as the user meets it.
    ZylForms::ZetBestandsDialoog(nullptr);
  }
  ~DialoogPlaats() override {
    GegevensGewijzigd = false;
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    Tvm::WisInstellingen();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    HuidigBestand.clear();
  }
  // The realistic return open in the main window, whose centre is not the
  // screen's (a dialog centred on the screen does not pass for one centred
  // on its owner).
  void Maak() {
    TTermijn termijn;
    naam = xdg.map("aangiften") + "/VanDerBerg";
    std::ofstream(naam + ".E21A", std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    TIniFile(wtAlg32::GetLokaleIniNaam()).WriteBool("Boedix2021", "Correct_afgesloten", true, termijn);
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
    hoofd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    ASSERT_TRUE(WachtTot([this] { return HuidigBestand == naam; }));
    const QRect scherm = hoofd->screen()->availableGeometry();
    // Within the screen as far as the window's own minimum allows.
    hoofd->setGeometry(scherm.left() + 10, scherm.top() + 10, scherm.width() * 3 / 4, scherm.height() * 3 / 4);
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
    ASSERT_NE(hoofd->frameGeometry().center(), scherm.center()) << "the owner stands at the screen's centre";
  }
};

struct Dialoog {
  const char* naam;
  // Opens the dialog; the test's watch closes it.
  std::function<void(DialoogPlaats&)> open;
};

template <class T>
void Meet(DialoogPlaats& t, const Dialoog& d, bool bezig, const std::function<void(T*)>& kijk = {}) {
  SCOPED_TRACE(std::string(d.naam) + (bezig ? ", a core busy" : ""));
  // The main window is the user's again after the dialog before, as the
  // window system gives it back: the dialog opens over it.
  t.hoofd->activateWindow();
  ASSERT_TRUE(WachtTot([&t] { return QApplication::activeWindow() == t.hoofd.get(); }));
  EersteTonen<T> eerste;
  // A dialog that fits itself to its contents once shown stays centred at
  // the size it takes.
  QRect naGroei, eigenaarNaGroei;
  const ModaalWacht sluit = ZodraModaal<T>([&](T* dlg) {
    if (kijk) kijk(dlg);
    const QSize groter = dlg->size() + QSize(40, 30);
    dlg->resize(groter);
    if (WachtTot([&] { return dlg->size() == groter; })) {
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      naGroei = dlg->frameGeometry();
      eigenaarNaGroei = dlg->parentWidget() ? dlg->parentWidget()->window()->frameGeometry() : QRect();
    }
    dlg->reject();
  });
  {
    BezigeKern kern(bezig);
    d.open(t);
  }
  ASSERT_TRUE(WachtTot([&] { return sluit.Gedaan(); }));
  ASSERT_TRUE(eerste.gezien);
  const QPoint verschil = eerste.frame.center() - eerste.eigenaar.center();
  EXPECT_LE(std::abs(verschil.x()), 2) << Tekst(eerste.frame) << " over " << Tekst(eerste.eigenaar);
  EXPECT_LE(std::abs(verschil.y()), 2) << Tekst(eerste.frame) << " over " << Tekst(eerste.eigenaar);
  ASSERT_FALSE(naGroei.isEmpty()) << "the dialog did not take its new size";
  const QPoint groei = naGroei.center() - eigenaarNaGroei.center();
  EXPECT_LE(std::abs(groei.x()), 2) << "grown: " << Tekst(naGroei) << " over " << Tekst(eigenaarNaGroei);
  EXPECT_LE(std::abs(groei.y()), 2) << "grown: " << Tekst(naGroei) << " over " << Tekst(eigenaarNaGroei);
}

TEST_F(DialoogPlaats, TheOpenAndSaveDialogsShowCentredOnTheMainWindow) {
  Maak();
  const Dialoog dialogen[] = {
      {"Openen...", [](DialoogPlaats& t) { t.hoofd->Actie("mOpenen")->trigger(); }},
      {"Opslaan als...", [](DialoogPlaats& t) { t.hoofd->Actie("mOpslaanAls")->trigger(); }},
  };
  for (const Dialoog& d : dialogen)
    for (bool bezig : {false, true}) {
      Meet<QFileDialog>(*this, d, bezig);
      EXPECT_EQ(HuidigBestand, naam) << "cancelled: the return stays";
    }
}

// The file dialogs' columns (size, kind, date) show whole, the name column
// has the rest, and nothing scrolls sideways: the dialog is as wide as that
// needs within the screen.
TEST_F(DialoogPlaats, TheOpenAndSaveDialogsShowTheirColumnsWhole) {
  Maak();
  const Dialoog dialogen[] = {
      {"Openen...", [](DialoogPlaats& t) { t.hoofd->Actie("mOpenen")->trigger(); }},
      {"Opslaan als...", [](DialoogPlaats& t) { t.hoofd->Actie("mOpslaanAls")->trigger(); }},
  };
  for (const Dialoog& d : dialogen) {
    SCOPED_TRACE(d.naam);
    int breedte = 0, scherm = 0, naamKolom = 0, zijwaarts = -1, rijen = 0;
    std::vector<std::pair<int, int>> kolommen;  // (shown, needed) of size, kind, date
    Meet<QFileDialog>(*this, d, false, [&](QFileDialog* dlg) {
      auto* lijst = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
      if (!lijst) return;
      // The folder is read in the background: its return listed first.
      if (!WachtTot([&] { return lijst->model()->rowCount(lijst->rootIndex()) > 0; })) return;
      for (int i = 0; i < 5; ++i) QApplication::processEvents();
      rijen = lijst->model()->rowCount(lijst->rootIndex());
      breedte = dlg->width();
      scherm = DialoogClientGebied(dlg).width();
      naamKolom = lijst->header()->sectionSize(0);
      zijwaarts = lijst->horizontalScrollBar()->maximum();
      // What each row shows in the column, as wide as the view draws it.
      const QFontMetrics fm(lijst->font());
      for (int k = 1; k < lijst->header()->count(); ++k) {
        if (lijst->header()->isSectionHidden(k)) continue;
        int nodig = 0;
        for (int r = 0; r < rijen; ++r) {
          const QModelIndex i = lijst->model()->index(r, k, lijst->rootIndex());
          nodig = std::max(nodig, fm.horizontalAdvance(i.data().toString()));
        }
        kolommen.emplace_back(lijst->header()->sectionSize(k), nodig);
      }
    });
    ASSERT_GT(rijen, 0);
    EXPECT_GE(breedte, std::min(900, scherm - 80)) << "on a screen of " << scherm;
    EXPECT_GE(naamKolom, 120);
    EXPECT_EQ(zijwaarts, 0);
    ASSERT_FALSE(kolommen.empty());
    for (const auto& [getoond, nodig] : kolommen) EXPECT_GE(getoond, nodig);
  }
}

TEST_F(DialoogPlaats, TheListOfReturnsReadyToBeSentShowsCentredOnTheMainWindowWithItsLinesWhole) {
  TTermijn termijn;
  Maak();
  Tvm::Instellingen().BapiDir = xdg.map("tvm") + "/";
  TStatusRec r;
  r.SetNaam("J.P. van der Berg");
  r.SetFiNummer("111222333");
  r.SetProgramID(202);
  r.SetJaar(2021);
  r.SetStatus(1);
  r.SetRunnummer(1);
  r.SetBelastingNummerSoort(1);
  r.SetBerichtID("ERF21A");
  r.SetDatum("15032021");
  ASSERT_TRUE(Tvm::ZetInWachtrij(r, termijn));
  const Dialoog lijst{"Voor verzending gereedstaande aangiften", [&termijn](DialoogPlaats&) { Tvm::ToonTeVerzendenAangiften(termijn); }};
  for (bool bezig : {false, true}) {
    std::string titel, laatste;
    int teBreed = -1;
    Meet<TfrmResults>(*this, lijst, bezig, [&](TfrmResults* dlg) {
      titel = dlg->windowTitle().toStdString();
      laatste = dlg->Regels().back();
      // Laid out as shown: no line reaches past the list's edge.
      teBreed = dlg->Memo()->horizontalScrollBar()->maximum();
    });
    EXPECT_EQ(titel, "Voor verzending gereedstaande aangiften");
    EXPECT_EQ(laatste.substr(laatste.size() - 3), " Ok") << laatste;
    EXPECT_EQ(teBreed, 0) << "the line " << laatste << " is cut";
  }
}

}  // namespace
