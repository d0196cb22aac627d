#include "ui/framework/forms/zyldlgform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/gui/screen.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "tests/support/kleurmeting.h"
#include "tests/support/wachttot.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/zylradiogroup.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/opmaak.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/screenprint.h"

using fakes::FakeA;
using fakes::FakeDialoog;

namespace {

TEST(DialoogMaat, TheSizeGuard) {
  struct Geval {
    const char* waarom;
    int b, h;
    bool normaal;
    int klasse, ppi, minB, minH;
    int verwachtB, verwachtH;
  };
  const Geval gevallen[] = {
      {"small screen: 84/100, then held at 640 x 480", 700, 500, true, 0, 96, 640, 480, 640, 480},
      {"small screen: 500 high becomes 420, then 480 again", 600, 500, true, 0, 96, 640, 480, 504, 480},
      {"small screen, just under the limits: only scaled", 639, 479, true, 0, 96, 640, 480, 537, 402},
      {"small screen, maximised: only scaled", 700, 500, false, 0, 96, 640, 480, 588, 420},
      // (400 + 1) x sqrt(1.25) = 448.33; (300 + 1) x sqrt(1.25) = 336.53
      {"120 dpi: each side + 1 times sqrt(1.25)", 400, 300, true, 1, 120, 865, 660, 448, 337},
      {"96 dpi, large screen: unchanged", 500, 400, true, 3, 96, 760, 586, 500, 400},
      {"96 dpi, larger than the window limits: held there", 900, 700, true, 3, 96, 760, 586, 760, 586},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const TDialoogMaat m = BerekenDialoogMaat(g.b, g.h, g.normaal, g.klasse, g.ppi, g.minB, g.minH);
    EXPECT_EQ(m.Breedte, g.verwachtB);
    EXPECT_EQ(m.Hoogte, g.verwachtH);
  }
}

struct VasteSchermInfo : wtAlgAll::SchermInfo {
  int breedte, hoogte, ppi;
  VasteSchermInfo(int b, int h, int p) : breedte(b), hoogte(h), ppi(p) {}
  int Breedte() const override { return breedte; }
  int Hoogte() const override { return hoogte; }
  int BitsPerPixel() const override { return 32; }
  int PixelsPerInch() const override { return ppi; }
};

class GroteDialoog : public TZylDlgForm {
 public:
  explicit GroteDialoog(QWidget* eigenaar, int b, int h) : TZylDlgForm(eigenaar) { resize(b, h); }
};

class ZylDlgFormTest : public ::testing::Test {
 protected:
  fakes::Omgeving omgeving;
  std::unique_ptr<fakes::TelHoofdForm> hoofd;
  std::unique_ptr<FakeA> scherm;
  QLineEdit* veld = nullptr;
  fakes::FakeGrid* grid = nullptr;

  void SetUp() override {
    FakeDialoog::gemaakt = 0;
    FakeDialoog::getoond = 0;
    FakeDialoog::acties.clear();
  }
  void TearDown() override {
    FakeDialoog::acties.clear();
    wtAlgAll::ZetSchermInfo(nullptr);
    ZylForms::ZetOpmaker(nullptr);
  }

  // The main window with screen FakeA current on its first page.
  void MetHoofdvenster() {
    hoofd.reset(MaakForm<fakes::TelHoofdForm>());
    scherm.reset(MaakForm<FakeA>(&omgeving.lijst));
    auto* l = new QVBoxLayout(scherm.get());
    veld = new QLineEdit(scherm.get());
    grid = new fakes::FakeGrid(scherm.get());
    l->addWidget(veld);
    l->addWidget(grid);
    scherm->koppel.controls = {veld, grid};
    scherm->InitSubForm(hoofd->GetSubFormPaneel());
    hoofd->ZetHuidigeSubForm(scherm.get());
    scherm->StartOpPagina(0);
    fakes::ToonActief(hoofd.get());
    QCoreApplication::processEvents();
    scherm->verversd = 0;
  }
};

TEST_F(ZylDlgFormTest, TheSizeGuardOnAScreenThatIsInstalled) {
  std::vector<std::string> opmaak;
  ZylForms::ZetOpmaker([&](QWidget*, int grootte, const std::string& naam) {
    opmaak.push_back(naam + " " + std::to_string(grootte));
  });
  VasteSchermInfo klein(640, 480, 96);
  wtAlgAll::ZetSchermInfo(&klein);
  wtAlgAll::SchermKlasse = 0;
  Venstermaten.MinVensterBreedte = 640;  // as the start-up sets them for class 0
  Venstermaten.MinVensterHoogte = 480;
  std::unique_ptr<GroteDialoog> a(MaakForm<GroteDialoog>(nullptr, 700, 500));
  EXPECT_EQ(a->size(), QSize(640, 480));
  EXPECT_EQ(opmaak, (std::vector<std::string>{"MS Sans Serif 8"}));

  VasteSchermInfo fijn(1280, 1024, 120);
  wtAlgAll::ZetSchermInfo(&fijn);
  wtAlgAll::SchermKlasse = 3;
  Venstermaten = TVenstermaten{};
  std::unique_ptr<GroteDialoog> b(MaakForm<GroteDialoog>(nullptr, 400, 300));
  EXPECT_EQ(b->size(), QSize(448, 337));
  EXPECT_EQ(b->font().pointSize(), 8);
}

TEST_F(ZylDlgFormTest, AModalDialogIsNotStartedWhileThePageMayNotBeLeft) {
  MetHoofdvenster();
  grid->setFocus();
  grid->weigert = true;
  FakeDialoog* d = nullptr;
  EXPECT_EQ(hoofd->DoeModaleDialoog(d, 5), 0);
  EXPECT_EQ(FakeDialoog::gemaakt, 0);
  EXPECT_EQ(d, nullptr);
  EXPECT_FALSE(hoofd->Activeerdialoog(d, 5, false));
  EXPECT_EQ(FakeDialoog::gemaakt, 0);
}

TEST_F(ZylDlgFormTest, AModalDialogRunsOverTheMainWindowAndHandsBackToTheScreen) {
  MetHoofdvenster();
  FakeDialoog* d = nullptr;
  bool openGezien = false;
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    openGezien = d == dlg && hoofd->ActieveDialoog() == dlg && !omgeving.tabSet.ingeschakeld &&
                 omgeving.infoBar.speciaal == "Esc - sluit venster" &&
                 QApplication::activeModalWidget() == dlg && HuidigForm == dlg;
    dlg->ZetModalResult(1);
  });
  EXPECT_EQ(hoofd->DoeModaleDialoog(d, 5), 1);
  EXPECT_TRUE(openGezien);
  EXPECT_EQ(FakeDialoog::laatsteParameter, 5);
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
  EXPECT_EQ(omgeving.infoBar.speciaal, "");
  EXPECT_TRUE(omgeving.tabSet.ingeschakeld);
  EXPECT_EQ(HuidigForm, hoofd.get()) << "value changes reach the main window again";
  QCoreApplication::processEvents();
  EXPECT_EQ(scherm->verversd, 1);
}

TEST_F(ZylDlgFormTest, EscClosesTheDialogOnlyWithAValidGridCell) {
  MetHoofdvenster();
  FakeDialoog* d = nullptr;
  bool bleefOpen = false;
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    dlg->grid->setFocus();
    dlg->grid->weigert = true;
    QTest::keyClick(dlg->grid, Qt::Key_Escape);
    bleefOpen = dlg->isVisible();
    dlg->grid->weigert = false;
    QTest::keyClick(dlg->grid, Qt::Key_Escape);
  });
  EXPECT_EQ(hoofd->DoeModaleDialoog(d, 0), 2) << "closed by Esc: Cancel";
  EXPECT_TRUE(bleefOpen);
}

// Every way a dialog ends takes the cell being typed in once: a refused
// cell warns once and keeps the dialog open (the dialog's own done() cannot
// be refused: it has ended). The end without storing takes nothing, and a
// refused cell does not keep it.
TEST_F(ZylDlgFormTest, EachEndingChecksTheCellOnceAndTheEndWithoutStoringChecksNothing) {
  MetHoofdvenster();
  using Einde = std::function<void(fakes::TelHoofdForm&, FakeDialoog*)>;
  struct Geval {
    const char* waarom;
    Einde eindig;
    int controles;    // checks of the cell by the ending
    bool weigerbaar;  // a refused cell keeps the dialog open
  };
  const Geval gevallen[] = {
      {"its button", [](fakes::TelHoofdForm&, FakeDialoog* d) { d->ZetModalResult(1); }, 1, true},
      {"Esc", [](fakes::TelHoofdForm&, FakeDialoog* d) { QTest::keyClick(d->grid, Qt::Key_Escape); }, 1, true},
      {"the window system's close", [](fakes::TelHoofdForm&, FakeDialoog* d) { d->windowHandle()->close(); }, 1,
       true},
      {"the end of the dialogs from the main window",
       [](fakes::TelHoofdForm& h, FakeDialoog*) { h.BeeindigDialogen(nullptr, platform::mrCancel); }, 1, true},
      {"its own done()", [](fakes::TelHoofdForm&, FakeDialoog* d) { d->done(1); }, 1, false},
      {"the end without storing",
       [](fakes::TelHoofdForm&, FakeDialoog* d) {
         EXPECT_TRUE(d->Beeindig(platform::mrCancel, TZylDlgForm::TEinde::ZonderBewaren));
       },
       0, false},
  };
  for (const Geval& g : gevallen) {
    for (const bool weigert : {false, true}) {
      SCOPED_TRACE(std::string(g.waarom) + (weigert ? ", a refused cell" : ", a valid cell"));
      FakeDialoog* d = nullptr;
      int controles = -1;
      bool open = false;
      FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
        QCoreApplication::processEvents();
        dlg->activateWindow();
        dlg->grid->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
        EXPECT_EQ(QApplication::focusWidget(), dlg->grid) << "the cell is being typed in";
        dlg->grid->weigert = weigert;
        const int voor = dlg->grid->controles;
        g.eindig(*hoofd, dlg);
        controles = dlg->grid->controles - voor;
        open = dlg->isVisible();
        dlg->grid->weigert = false;
        if (open) dlg->QDialog::done(1);
      });
      hoofd->DoeModaleDialoog(d, 0);
      EXPECT_EQ(controles, g.controles);
      EXPECT_EQ(open, weigert && g.weigerbaar);
      EXPECT_EQ(hoofd->BovensteDialoog(), nullptr) << "the ended dialog left the main window's stack";
    }
  }
}

// A dialog kept for a next time, ended without storing and shown again:
// its next ending takes the cell being typed in again.
TEST_F(ZylDlgFormTest, ADialogShownAgainAfterAnEndWithoutStoringTakesTheCellAtItsNextEnding) {
  MetHoofdvenster();
  FakeDialoog* d = nullptr;
  ASSERT_TRUE(hoofd->Activeerdialoog(d, 0, false));
  std::unique_ptr<FakeDialoog> eigen(d);
  EXPECT_TRUE(d->Beeindig(platform::mrCancel, TZylDlgForm::TEinde::ZonderBewaren));
  ASSERT_FALSE(d->isVisible());
  ASSERT_TRUE(hoofd->Activeerdialoog(d, 0, false));
  QCoreApplication::processEvents();
  d->grid->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), d->grid);
  const int voor = d->grid->controles;
  d->done(1);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(d->grid->controles - voor, 1);
}

TEST_F(ZylDlgFormTest, ASecondChildFromADialogIsRefused) {
  MetHoofdvenster();
  FakeDialoog* a = nullptr;
  FakeDialoog* b = nullptr;
  FakeDialoog* c = nullptr;
  int tweede = -1;
  int eerste = -1;
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    eerste = dlg->DoeModaleDialoog(b, 0);
    dlg->ZetModalResult(1);
  });
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    EXPECT_EQ(a->KindDialoog(), dlg);
    tweede = a->DoeModaleDialoog(c, 0);
    dlg->ZetModalResult(6);
  });
  EXPECT_EQ(hoofd->DoeModaleDialoog(a, 0), 1);
  EXPECT_EQ(eerste, 6);
  EXPECT_EQ(tweede, 0);
  EXPECT_EQ(FakeDialoog::gemaakt, 2);
  EXPECT_NE(std::find(omgeving.debug.begin(), omgeving.debug.end(),
                      "Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is "),
            omgeving.debug.end());
}

// A dialog the main window is asked for while one of its dialogs is open
// (the checks a print run shows) stands on that dialog, owned by the main
// window as before: its end leaves that dialog the main window's open
// one, and only the end of the chain hands back to the screen, whose
// controls are then bound again.
TEST_F(ZylDlgFormTest, ADialogAskedOfTheMainWindowOverAnOpenDialogJoinsItsChain) {
  MetHoofdvenster();
  FakeDialoog* a = nullptr;
  FakeDialoog* b = nullptr;
  int resultaat = -1;
  bool opA = false, eigenaar = false, aBleefOpen = false;
  int schermTussendoor = -1;
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    resultaat = hoofd->DoeModaleDialoog(b, 0);
    aBleefOpen = hoofd->ActieveDialoog() == dlg && !omgeving.tabSet.ingeschakeld;
    schermTussendoor = scherm->verversd;
    dlg->ZetModalResult(1);
  });
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    opA = a->KindDialoog() == dlg && hoofd->ActieveDialoog() == a;
    eigenaar = dlg->parentWidget() == hoofd.get();
    dlg->ZetModalResult(6);
  });
  EXPECT_EQ(hoofd->DoeModaleDialoog(a, 0), 1);
  EXPECT_EQ(resultaat, 6);
  EXPECT_TRUE(opA) << "the second dialog stands on the first";
  EXPECT_TRUE(eigenaar);
  EXPECT_TRUE(aBleefOpen) << "the first is still the main window's open dialog";
  EXPECT_EQ(schermTussendoor, 0) << "the screen takes nothing over while a dialog shows";
  QCoreApplication::processEvents();
  EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
  EXPECT_TRUE(omgeving.tabSet.ingeschakeld);
  EXPECT_EQ(HuidigForm, hoofd.get());
  EXPECT_EQ(scherm->verversd, 1) << "one hand-back, at the end of the chain";
  const std::vector<QPointer<QWidget>> gebonden(omgeving.lijst.controls);
  EXPECT_EQ(gebonden, (std::vector<QPointer<QWidget>>{veld, grid})) << "the screen's controls bound again";
}

// A jump to a page from the dialog on top (a warning followed in the checks
// of a print run) ends every open dialog, the top first, whoever started
// them; the dialog under it, whose run goes on afterwards and refreshes
// it, no longer takes the page's fields: they stay the screen's.
TEST_F(ZylDlgFormTest, AJumpEndsTheOpenDialogsTopFirstAndAnEndedOneTakesNoFields) {
  MetHoofdvenster();
  FakeDialoog* a = nullptr;
  FakeDialoog* b = nullptr;
  std::vector<std::string> einde;
  bool beideDicht = false, naSprongBijScherm = false, naVerversenBijScherm = false;
  const auto gebonden = [&] {
    return std::vector<QPointer<QWidget>>(omgeving.lijst.controls) == std::vector<QPointer<QWidget>>{veld, grid} &&
           HuidigForm == hoofd.get();
  };
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    QObject::connect(dlg, &QDialog::finished, dlg, [&] { einde.push_back("onder"); });
    hoofd->DoeModaleDialoog(b, 0);
    // The run of the dialog goes on after the jump and refreshes it.
    dlg->VolledigVerversen();
    naVerversenBijScherm = gebonden();
  });
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    QObject::connect(dlg, &QDialog::finished, dlg, [&] { einde.push_back("boven"); });
    // The jump: the page is shown, then the dialogs over it end.
    scherm->StartOpPagina(0);
    EXPECT_TRUE(hoofd->BeeindigDialogen(nullptr, platform::mrOk));
    beideDicht = !dlg->isVisible() && !a->isVisible() && !hoofd->ActieveDialoog();
    naSprongBijScherm = gebonden();
  });
  hoofd->DoeModaleDialoog(a, 0);
  EXPECT_EQ(einde, (std::vector<std::string>{"boven", "onder"}));
  EXPECT_TRUE(beideDicht);
  EXPECT_TRUE(naSprongBijScherm) << "the screen's controls bound after the jump";
  EXPECT_TRUE(naVerversenBijScherm) << "the ended dialog took the fields back";
  EXPECT_TRUE(omgeving.tabSet.ingeschakeld);
  EXPECT_TRUE(gebonden());
}

// A dialog under the top that ends (a window left open under a modal
// dialog, closed or released meanwhile) leaves the fields with the dialog
// on top: the user goes on typing where the cursor is, and that dialog is
// not refreshed nor its focus chosen again. Only the end of the top hands
// the fields back, here to the screen, once.
TEST_F(ZylDlgFormTest, OnlyTheTopDialogHandsTheFieldsBackWhenItEnds) {
  MetHoofdvenster();
  FakeDialoog* a = nullptr;
  FakeDialoog* b = nullptr;
  ASSERT_TRUE(hoofd->Activeerdialoog(a, 0, false));
  std::unique_ptr<FakeDialoog> eigenA(a);
  struct Gezien {
    bool overA = false, focusVoor = false, focusBleef = false, tekstBleef = false, veldenBijB = false;
    int ververst = -1;
  } gezien;
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    gezien.overA = hoofd->DialoogOnder(dlg) == a && hoofd->BovensteDialoog() == dlg;
    // The cursor in the second field, a text being typed.
    QCoreApplication::processEvents();
    dlg->grid->setFocus();
    QTest::keyClicks(dlg->grid, "12");
    gezien.focusVoor = QApplication::focusWidget() == dlg->grid;
    const int voor = dlg->verversd;
    a->close();
    QCoreApplication::processEvents();
    gezien.ververst = dlg->verversd - voor;
    gezien.focusBleef = QApplication::focusWidget() == dlg->grid;
    gezien.tekstBleef = dlg->grid->text() == "12";
    gezien.veldenBijB = HuidigForm == dlg && hoofd->BovensteDialoog() == dlg;
    dlg->ZetModalResult(1);
  });
  EXPECT_EQ(hoofd->DoeModaleDialoog(b, 0), 1);
  EXPECT_TRUE(gezien.overA);
  ASSERT_TRUE(gezien.focusVoor);
  EXPECT_FALSE(a->isVisible());
  EXPECT_EQ(gezien.ververst, 0) << "the dialog on top was refreshed when the one under it ended";
  EXPECT_TRUE(gezien.focusBleef) << "the cursor left the field being typed in";
  EXPECT_TRUE(gezien.tekstBleef);
  EXPECT_TRUE(gezien.veldenBijB);
  QCoreApplication::processEvents();
  EXPECT_EQ(hoofd->BovensteDialoog(), nullptr);
  EXPECT_EQ(HuidigForm, hoofd.get());
  EXPECT_EQ(scherm->verversd, 1) << "one hand-back, when the top ended";
}

// The one routine that ends dialogs: those from a given one up end top
// first, each through its own ending (a modal one with the result asked
// for), the one under them takes the fields back; a close query that
// refuses keeps that dialog and every one under it open.
TEST_F(ZylDlgFormTest, TheDialogsFromOneUpEndTopFirstAndARefusalKeepsThoseUnderIt) {
  MetHoofdvenster();
  FakeDialoog* a = nullptr;
  FakeDialoog* b = nullptr;
  FakeDialoog* c = nullptr;
  std::vector<std::string> einde;
  int resultaatC = -1;
  struct Gezien {
    bool geweigerd = false, allenOpen = false, naWeigering = false, cursorInCel = false;
    bool geeindigd = false, bDicht = false, aBoven = false, veldenBijA = false;
  } gezien;
  // a (modal, from the main window) starts b (not modal), over which the
  // main window is asked for c (modal).
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    dlg->Activeerdialoog(b, 0, false);
    QObject::connect(b, &QDialog::finished, b, [&] { einde.push_back("b"); });
    resultaatC = hoofd->DoeModaleDialoog(c, 0);
    b->close();
    delete b;
    dlg->ZetModalResult(1);
  });
  FakeDialoog::acties.push_back([](FakeDialoog*) {});  // b's
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    QObject::connect(dlg, &QDialog::finished, dlg, [&] { einde.push_back("c"); });
    QCoreApplication::processEvents();
    dlg->grid->setFocus();
    dlg->grid->weigert = true;
    gezien.geweigerd = !hoofd->BeeindigDialogen(b, platform::mrOk);
    gezien.allenOpen = dlg->isVisible() && b->isVisible() && a->isVisible() && hoofd->BovensteDialoog() == dlg;
    QCoreApplication::processEvents();
    gezien.cursorInCel = QApplication::focusWidget() == dlg->grid;
    gezien.naWeigering = einde.empty();
    dlg->grid->weigert = false;
    gezien.geeindigd = hoofd->BeeindigDialogen(b, platform::mrOk);
    gezien.bDicht = !dlg->isVisible() && !b->isVisible();
    gezien.aBoven = a->isVisible() && hoofd->BovensteDialoog() == a;
    gezien.veldenBijA = HuidigForm == a;
    // Asked again for one no longer open: nothing more ends.
    EXPECT_TRUE(hoofd->BeeindigDialogen(b, platform::mrCancel));
    EXPECT_TRUE(a->isVisible());
  });
  EXPECT_EQ(hoofd->DoeModaleDialoog(a, 0), 1);
  EXPECT_TRUE(gezien.geweigerd) << "a refused cell ended the dialogs";
  EXPECT_TRUE(gezien.allenOpen);
  EXPECT_TRUE(gezien.naWeigering) << "a dialog ended before the refusal";
  EXPECT_TRUE(gezien.cursorInCel) << "the cursor left the refused cell";
  EXPECT_TRUE(gezien.geeindigd);
  EXPECT_EQ(einde, (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(resultaatC, platform::mrOk) << "the modal one ends with the result asked for";
  EXPECT_TRUE(gezien.bDicht);
  EXPECT_TRUE(gezien.aBoven) << "the dialog under them stays open";
  EXPECT_TRUE(gezien.veldenBijA) << "the dialog under them takes the fields back";
  QCoreApplication::processEvents();
  EXPECT_EQ(hoofd->BovensteDialoog(), nullptr);
  EXPECT_EQ(HuidigForm, hoofd.get());
}

// Closing the main window ends a dialog left open over it first, through
// the dialog's own close query: the cell being typed in is taken before the
// question to save, and a cell the check refuses keeps the dialog and the
// window open.
TEST_F(ZylDlgFormTest, ClosingTheMainWindowEndsAnOpenDialogThroughItsCloseQueryFirst) {
  MetHoofdvenster();
  FakeDialoog* d = nullptr;
  ASSERT_TRUE(hoofd->Activeerdialoog(d, 0, false));
  std::unique_ptr<FakeDialoog> eigen(d);
  QCoreApplication::processEvents();
  d->grid->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), d->grid);
  d->grid->weigert = true;
  int voor = d->grid->controles;
  EXPECT_FALSE(hoofd->SluitVraag());
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(hoofd->BovensteDialoog(), d);
  EXPECT_GT(d->grid->controles, voor) << "the open cell was not checked";
  d->grid->weigert = false;
  voor = d->grid->controles;
  EXPECT_TRUE(hoofd->SluitVraag());
  EXPECT_FALSE(d->isVisible());
  EXPECT_GT(d->grid->controles, voor) << "the open cell was not taken";
  EXPECT_EQ(hoofd->BovensteDialoog(), nullptr);
  EXPECT_EQ(HuidigForm, hoofd.get());
}

TEST_F(ZylDlgFormTest, ValueChangesGoToTheOpenDialog) {
  MetHoofdvenster();
  FakeDialoog* d = nullptr;
  int viaBinding = 0;
  int viaHoofdvenster = 0;
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    dlg->UpdateStatus = 0;
    omgeving.lijst.SchrijfTerug(2);  // the dialog's binding reports to the dialog
    viaBinding = dlg->verversd;
    dlg->UpdateStatus = 0;
    hoofd->SendMessage(1428, 0, 0);  // the main window passes it on
    viaHoofdvenster = dlg->verversd - viaBinding;
    dlg->ZetModalResult(1);
  });
  hoofd->DoeModaleDialoog(d, 0);
  EXPECT_EQ(viaBinding, 1);
  EXPECT_EQ(viaHoofdvenster, 1);
  EXPECT_EQ(scherm->verversd, 1) << "only the hand-back after the dialog";
  GegevensGewijzigd = false;
}

TEST_F(ZylDlgFormTest, ANonModalDialogEndsWhenTheMainWindowIsActivatedAgain) {
  MetHoofdvenster();
  FakeDialoog* d = nullptr;
  ASSERT_TRUE(hoofd->Activeerdialoog(d, 3, false));
  ASSERT_NE(d, nullptr);
  std::unique_ptr<FakeDialoog> eigen(d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->Modaal);
  EXPECT_EQ(hoofd->ActieveDialoog(), d);
  EXPECT_EQ(omgeving.infoBar.speciaal, "Esc - sluit venster");

  hoofd->ActiveerHuidigeSubForm();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
  EXPECT_EQ(scherm->verversd, 1);

  // Shown again from the same variable: no new dialog.
  ASSERT_TRUE(hoofd->Activeerdialoog(d, 3, false));
  EXPECT_EQ(FakeDialoog::gemaakt, 1);
  EXPECT_EQ(hoofd->ActieveDialoog(), d);
  // Released while open: the main window no longer counts it.
  eigen.reset();
  EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
  EXPECT_TRUE(omgeving.tabSet.ingeschakeld);
  EXPECT_EQ(omgeving.infoBar.speciaal, "");
}

// The main window is activated again when a window over it closes (the
// calculator after "Plak"): the field that had the focus keeps it; only a
// screen without a focused field of its own starts at its first field.
TEST_F(ZylDlgFormTest, ActivatingTheMainWindowAgainKeepsTheFocusedField) {
  MetHoofdvenster();
  grid->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(hoofd->focusWidget(), grid);
  hoofd->ActiveerHuidigeSubForm();
  QCoreApplication::processEvents();
  EXPECT_EQ(hoofd->focusWidget(), grid);
  EXPECT_EQ(QApplication::focusWidget(), grid);
  // Focus on the screen itself: it goes on to its first field.
  scherm->setFocus();
  QCoreApplication::processEvents();
  hoofd->ActiveerHuidigeSubForm();
  QCoreApplication::processEvents();
  EXPECT_EQ(hoofd->focusWidget(), veld);
}

TEST_F(ZylDlgFormTest, ADialogStartedFromADialogKeepsItsOwnMode) {
  MetHoofdvenster();
  FakeDialoog* a = nullptr;
  FakeDialoog* b = nullptr;
  bool modaalA = false;
  bool modaalB = true;
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    dlg->Activeerdialoog(b, 0, false);
    modaalA = dlg->Modaal;
    modaalB = b->Modaal;
    b->close();
    delete b;
    dlg->ZetModalResult(1);
  });
  hoofd->DoeModaleDialoog(a, 0);
  EXPECT_TRUE(modaalA);
  EXPECT_FALSE(modaalB);
}

TEST_F(ZylDlgFormTest, ADialogShownWithoutAStarterIsReportedAndWorks) {
  std::unique_ptr<FakeDialoog> d(MaakForm<FakeDialoog>(nullptr));
  d->show();
  QCoreApplication::processEvents();
  EXPECT_NE(std::find(omgeving.debug.begin(), omgeving.debug.end(),
                      "Dialoog is niet correct opgestart; Gebruik Activeerdialoog of DoeModaleDialoog"),
            omgeving.debug.end());
  EXPECT_EQ(HuidigForm, d.get()) << "it bound its controls";
  EXPECT_EQ(FakeDialoog::getoond, 1);
}

TEST_F(ZylDlgFormTest, F5InADialogOpensTheMainWindowsCalculator) {
  MetHoofdvenster();
  FakeDialoog* d = nullptr;
  FakeDialoog::acties.push_back([&](FakeDialoog* dlg) {
    dlg->veld->setFocus();
    QTest::keyClick(dlg->veld, Qt::Key_F5);
    dlg->ZetModalResult(1);
  });
  hoofd->DoeModaleDialoog(d, 0);
  EXPECT_EQ(omgeving.rekenmachine.geopend, 1);
  EXPECT_EQ(omgeving.rekenmachine.laatsteEigenaar, hoofd.get());
}

// A dialog that shows a value of a file of its own (as the print settings
// and the office data do) and keeps the base's record of what it read,
// with a line beside it that nothing stores.
class MetRecord : public TZylDlgForm {
 public:
  explicit MetRecord(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
    regel = new QLineEdit(QStringLiteral("gelezen"), this);
    AlsGelezen();
  }
  // The file written: what the dialog shows is kept.
  void Schrijf() { AlsGelezen(); }
  std::string waarde = "gelezen";  // what the dialog shows of its file
  QLineEdit* regel;

 protected:
  std::string GetoondeTekst() const override { return waarde; }
};

// The one question an end by the system asks of a dialog: does what it
// shows differ from what it showed when it opened, or from what it last
// kept. Its record answers for its file's values, its controls for the
// rest; a value changed back, or a change the dialog wrote, is none.
TEST_F(ZylDlgFormTest, ADialogHoldsAChangeWhereItsRecordOrItsControlsDifferFromWhatItLastKept) {
  struct Geval {
    const char* waarom;
    std::function<void(MetRecord&)> stap;
    bool wijkt;
  };
  const Geval gevallen[] = {
      {"only looked at", [](MetRecord&) {}, false},
      {"its value changed", [](MetRecord& d) { d.waarde = "anders"; }, true},
      {"its value changed back",
       [](MetRecord& d) {
         d.waarde = "anders";
         d.waarde = "gelezen";
       },
       false},
      {"its line typed in", [](MetRecord& d) { QTest::keyClicks(d.regel, "x"); }, true},
      {"its line typed in and erased",
       [](MetRecord& d) {
         QTest::keyClicks(d.regel, "x");
         QTest::keyClick(d.regel, Qt::Key_Backspace);
       },
       false},
      {"its value changed and its line typed in, then written",
       [](MetRecord& d) {
         d.waarde = "anders";
         QTest::keyClicks(d.regel, "x");
         d.Schrijf();
       },
       false},
      {"written, then its line typed in again",
       [](MetRecord& d) {
         d.Schrijf();
         QTest::keyClicks(d.regel, "y");
       },
       true},
  };
  MetHoofdvenster();
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::unique_ptr<MetRecord> d(MaakForm<MetRecord>(hoofd.get()));
    d->Gestart = true;
    d->show();
    QCoreApplication::processEvents();
    d->regel->setFocus();
    QTest::keyClick(d->regel, Qt::Key_End);
    g.stap(*d);
    EXPECT_EQ(ZylForms::HoudtWijziging(d.get()), g.wijkt);
    d->Beeindig(platform::mrCancel, TZylDlgForm::TEinde::ZonderBewaren);
  }
}

// A window that fills its line as it is shown, in its own show event.
class VultBijTonen : public QDialog {
 public:
  VultBijTonen() : regel(new QLineEdit(this)) {}
  QLineEdit* regel;

 protected:
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    regel->setText(QStringLiteral("gevuld"));
  }
};

// What a window showed when it opened is what it shows once its own show
// has run: a window that fills its controls then was only looked at.
TEST(VensterWijziging, AWindowThatFillsItsControlsAsItIsShownWasOnlyLookedAt) {
  ZylForms::VolgVensters();
  VultBijTonen v;
  v.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(ZylForms::HoudtWijziging(&v));
  v.regel->setFocus();
  QTest::keyClicks(v.regel, "x");
  EXPECT_TRUE(ZylForms::HoudtWijziging(&v));
}

// What the return's dialogs show: a caption, an amount and a heading in
// the label styles, a plain label, and a group box with a Nee/Ja choice and
// a ticked option.
class KleurDialoog : public TZylDlgForm {
 public:
  explicit KleurDialoog(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
    resize(420, 260);
    const auto label = [this](TLabelOpmaak stijl, const char* tekst, int y) {
      auto* l = new TNewLabel(this);
      l->ZetOpmaakMetVoorinstelling(stijl);
      l->SetCaption(tekst);
      l->move(10, y);
      return l;
    };
    labels = {label(loNormaal, "Geboortedatum", 10), label(loGetal, "48.025", 35),
              label(loKleineKop, "Afdrukselectie", 60)};
    plat = new QLabel(QStringLiteral("In verzending:"), this);
    plat->move(10, 90);
    groep = new QGroupBox(QStringLiteral("Afdrukopties"), this);
    groep->setGeometry(10, 120, 380, 110);
    keuze = new TZylRadioGroup(groep);
    keuze->SetItems({"Nee", "Ja"});
    keuze->SetItemIndex(1);
    keuze->move(10, 30);
    optie = new TZylCheckBox(groep);
    optie->setText(QStringLiteral("Voor eigen gebruik"));
    optie->setChecked(true);
    optie->setGeometry(10, 70, 250, 22);
  }
  std::vector<TNewLabel*> labels;
  QLabel* plat;
  QGroupBox* groep;
  TZylRadioGroup* keuze;
  TZylCheckBox* optie;
};

// Every text of a dialog stands out from the dialog's background, in every
// scheme, also in a dialog kept from before the user picked another scheme.
TEST_F(ZylDlgFormTest, ADialogsTextsStandOutFromItsBackgroundInEveryScheme) {
  using namespace kleurmeting;
  ZylForms::ZetOpmaker(ZylForms::ZetOpmaakVanKlassen);
  VasteSchermInfo scherm(1920, 1080, 96);
  wtAlgAll::ZetSchermInfo(&scherm);
  const ZylForms::TKleurRij begin = ZylForms::HuidigeKleuren();
  MetHoofdvenster();
  const auto meet = [this](KleurDialoog* d) {
    const bool actief = WachtTot([&] {
      return d->isActiveWindow() && d->palette().color(QPalette::Window) == hoofd->palette().color(QPalette::Window);
    });
    ASSERT_TRUE(actief) << "the dialog became active in the main window's background";
    d->keuze->SetBestFit(true);
    const QImage beeld = d->grab().toImage();
    for (TNewLabel* l : d->labels) {
      EXPECT_GE(TekstContrast(beeld, l->geometry()), 3.0) << "label " << l->Caption();
    }
    EXPECT_GE(TekstContrast(beeld, d->plat->geometry()), 3.0) << "the plain label";
    EXPECT_GE(TekstContrast(beeld, GroepKop(d->groep, d)), 3.0) << "the group box caption";
    for (QAbstractButton* k : {static_cast<QAbstractButton*>(d->keuze->Knop(0)),
                               static_cast<QAbstractButton*>(d->keuze->Knop(1)),
                               static_cast<QAbstractButton*>(d->optie)}) {
      EXPECT_GE(TekstContrast(beeld, Vlakken(k, d).opschrift), 3.0) << "caption " << k->text().toStdString();
    }
  };
  for (char schema : kSchemas) {
    SCOPED_TRACE(std::string("scheme ") + schema);
    hoofd->SetKleur(schema);
    KleurDialoog* d = nullptr;
    ASSERT_TRUE(hoofd->Activeerdialoog(d, 0, false));
    meet(d);
    d->hide();
    delete d;
  }
  {
    SCOPED_TRACE("made under Zwart, shown again after Blauw was picked");
    hoofd->SetKleur('Z');
    KleurDialoog* d = nullptr;
    ASSERT_TRUE(hoofd->Activeerdialoog(d, 0, false));
    meet(d);
    d->hide();
    hoofd->SetKleur('B');
    fakes::ToonActief(hoofd.get());
    ASSERT_TRUE(hoofd->Activeerdialoog(d, 0, false));
    meet(d);
    d->hide();
    delete d;
  }
  ZylForms::ZetKleuren(begin);
}

}  // namespace
