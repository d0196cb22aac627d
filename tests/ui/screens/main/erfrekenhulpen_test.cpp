// The side calculators started from the main window's menu while a return is
// open: using one changes neither the return, its tax, its changed flag nor
// the tax year of the recalculation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <cstdlib>
#include <iterator>

#include "returndata/calc/recalculation.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returnfile.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/screens/tools/gui/erfbelastingdialoog.h"
#include "ui/screens/tools/gui/rekenhulpen.h"

namespace {

using erftest::ErfMainWereld;

std::string Bytes(const std::string& pad) {
  std::ifstream in(pad, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Wacht() {
  for (int i = 0; i < 6; ++i) QApplication::processEvents();
}

// Types a value into the first row of a calculator's grid and leaves the
// cell with Enter, as the user does.
void Typ(TfErfbelasting& d, const char* grid, const QString& tekst) {
  TKolomGrid* g = d.Grid(grid);
  ASSERT_NE(g, nullptr) << grid;
  g->setFocus(Qt::TabFocusReason);
  Wacht();
  auto* e = g->InplaceEditor();
  if (!e) {
    QTest::keyClick(g, Qt::Key_F2);
    Wacht();
    e = g->InplaceEditor();
  }
  ASSERT_NE(e, nullptr) << grid;
  e->selectAll();
  QTest::keyClicks(e, tekst);
  QTest::keyClick(e, Qt::Key_Return);
  Wacht();
}

TEST_F(ErfMainWereld, TheCalculatorsLeaveTheOpenReturnAndItsTaxAlone) {
  RegistreerRekenhulpen([](const std::string& klasse, TZylHoofdForm::DialoogMaker maker) {
    ErfDialogen::RegistreerDialoogFabriek(klasse, std::move(maker));
  });
  Maak();
  returndata::ReturnData& rd = returndata::aangifte();
  auto bron = erven2021fixture::RealistischeAangifte();
  returndata::WisAangifte();
  returndata::KopieerOpgeslagenAangifte(*bron, rd);
  ZetTariefjaar(2021);
  HerberekenAangifte();
  GegevensGewijzigd = false;
  const returndata::TellerIndex belasting{182};
  const std::int32_t tax = rd.AangifteTellers.get(belasting);
  ASSERT_GT(tax, 0);
  const std::string voor = xdg.tmp.file("voor.E21A"), na = xdg.tmp.file("na.E21A");
  ASSERT_TRUE(returndata::SchrijfAangiftebestand(voor, ""));

  struct Start {
    const char* actie;
    const char* klasse;
    Qt::Key toets;  // Qt::Key_unknown: the menu item itself
    Qt::KeyboardModifiers met;
  };
  const Start starts[] = {
      {"Kapitalisatie1", "TfKapitaliseren", Qt::Key_K, Qt::AltModifier},
      {"Spaarcalculator1", "TfrmSparen", Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier},
      {"Bovenmatigerente1", "TfBovenmatigeRente", Qt::Key_unknown, {}},
      {"Renteberekening1", "TfRenteEnkelvSameng", Qt::Key_unknown, {}},
      {"Fict1", "TfFictieSchuldigErkenning", Qt::Key_unknown, {}},
      {"Erfbelasting1", "TfErfbelasting", Qt::Key_unknown, {}},
  };
  hoofd->show();
  for (const Start& s : starts) {
    SCOPED_TRACE(s.klasse);
    hoofd->activateWindow();
    (void)QTest::qWaitForWindowActive(hoofd.get());
    QAction* a = hoofd->Actie(s.actie);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    std::string geopend;
    bool gebruikt = false;
    const ModaalWacht modaal = ZodraModaal([&](QWidget* w) {
      geopend = w->metaObject()->className();
      if (auto* eb = qobject_cast<TfErfbelasting*>(w)) {
        // The quick tax of a death in 2020: another tariff year for the
        // calculator only.
        Typ(*eb, "kgJaarOverlijden", "2020");
        Typ(*eb, "kgBelasteVerkrijging", "200000");
        gebruikt = true;
      }
      QTest::keyClick(w, Qt::Key_Escape);
    });
    if (s.toets == Qt::Key_unknown) {
      a->trigger();
    } else {
      QTest::keyClick(hoofd.get(), s.toets, s.met);
    }
    ASSERT_TRUE(WachtTot([&] { return modaal.Gedaan(); }));
    Wacht();
    EXPECT_EQ(geopend, s.klasse);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (QWidget* open = QApplication::activeModalWidget()) open->close();
    if (std::string(s.klasse) == "TfErfbelasting") { EXPECT_TRUE(gebruikt); }
  }
  EXPECT_FALSE(GegevensGewijzigd);
  EXPECT_EQ(Tariefjaar, 2021);
  HerberekenAangifte();
  EXPECT_EQ(rd.AangifteTellers.get(belasting), tax);
  ASSERT_TRUE(returndata::SchrijfAangiftebestand(na, ""));
  EXPECT_EQ(Bytes(voor), Bytes(na));
}

// The savings calculator, opened with its key, fits itself to its rows as
// it is first activated: it stands centred on the main window at the size
// it ends with, also when that comes late.
TEST_F(ErfMainWereld, TheSavingsCalculatorStandsCentredOnTheMainWindowAtItsFinalSize) {
  RegistreerRekenhulpen([](const std::string& klasse, TZylHoofdForm::DialoogMaker maker) {
    ErfDialogen::RegistreerDialoogFabriek(klasse, std::move(maker));
  });
  Maak();
  hoofd->show();
  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  QPoint verschil(9999, 9999);
  QSize maat;
  std::string klasse;
  const auto gecentreerd = [&verschil] { return std::abs(verschil.x()) <= 3 && std::abs(verschil.y()) <= 3; };
  const ModaalWacht modaal = ZodraModaal([&](QWidget* w) {
    klasse = w->metaObject()->className();
    const auto meet = [&] {
      verschil = w->frameGeometry().center() - hoofd->frameGeometry().center();
      maat = w->size();
    };
    // Active, filled by its first activation, and what that posted has run.
    EXPECT_TRUE(WachtTot([&] { return QApplication::activeWindow() == w; }));
    Wacht();
    EXPECT_TRUE(WachtTot([&] {
      meet();
      return gecentreerd();
    })) << "centre off by " << verschil.x() << "," << verschil.y();
    Wacht();
    meet();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  QTest::keyClick(hoofd.get(), Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
  ASSERT_TRUE(WachtTot([&] { return modaal.Gedaan(); }));
  EXPECT_EQ(klasse, "TfrmSparen");
  EXPECT_TRUE(gecentreerd()) << "centre off by " << verschil.x() << "," << verschil.y() << " at " << maat.width()
                             << " x " << maat.height();
}

}  // namespace
