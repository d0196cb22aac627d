#pragma once
// A grid for the engine's tests: scripted leave-cell check, tab stops,
// read-only columns and texts; DrawCell paints a small swatch in the text
// colour the engine prepared, so tests read it back from the pixels.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/gui/screen.h"
#include "platform/beep.h"
#include "ui/controls/grid/drawgrid.h"
#include "ui/controls/grid/gridborder.h"
#include "ui/controls/grid/inplaceedit.h"

class TTestGrid : public TZylDrawGrid {
 public:
  using TZylDrawGrid::TZylDrawGrid;

  std::map<std::pair<int, int>, std::string> teksten;
  std::set<int> readonly;
  bool weiger = false;  // the leave-cell check rejects the saved cell
  struct Check {
    int kolom, rij;
    TGridCel bewaard, huidig;
  };
  std::vector<Check> checks;
  int shiftPijl = 0;
  int bewaarOngedaan = 0;
  int limiet = 0;
  bool rekenKolom = false;
  int rekenStarts = 0;
  char rekenToets = 0;
  std::string rekenTekst;
  bool rekenOK = false;
  bool plakAntwoord = false, knipAntwoord = false, kopieerAntwoord = false,
       wisAntwoord = false, ongedaanAntwoord = false, kanOngedaan = false;
  int plak = 0, knip = 0, kopieer = 0, wis = 0, ongedaan = 0;
  bool gooiBijSynchroniseren = false;
  std::string weigerTekens;  // characters the grid does not accept
  bool CanEditAcceptKey(char c) override { return weigerTekens.find(c) == std::string::npos; }

  bool WeigerMuisKlik(int x, int y) override {
    const TGridCel c = CalcCoordFromPoint(x, y);
    if (c.X >= FixedCols() && c.Y >= FixedRows() && c.X >= 0 && !GetTabStops(c.X)) {
      platform::beeper().beep();
      return true;
    }
    return false;
  }
  void ShiftPijlToets() override { ++shiftPijl; }
  bool gooiBijVerlaten = false;
  bool VerlaatCel(int kolom, int rij) override {
    checks.push_back({kolom, rij, BewaardeCel(), Huidig()});
    if (gooiBijVerlaten) throw EZylFouten("Ongeldige invoer in de cel.");
    return weiger;
  }
  void ControleerCel() override {}
  void SynchroniseerKolommen() override {
    if (gooiBijSynchroniseren) throw EInvalidGridOperation("kolommen");
  }
  void SetSizeGridGoed() override {}
  void BewaarOngedaanInfo() override { ++bewaarOngedaan; }
  bool IsRekenKolom() override { return rekenKolom; }
  bool IsKolomReadonly(int kolom) override { return readonly.count(kolom) > 0; }
  std::string GetEditText(int kolom, int rij) override {
    auto it = teksten.find({kolom, rij});
    return it == teksten.end() ? std::string() : it->second;
  }
  void SetEditText(int kolom, int rij, const std::string& tekst) override {
    teksten[{kolom, rij}] = tekst;
  }
  int GetEditLimit() override { return limiet; }
  void DrawCell(QPainter& p, int, int, const QRect& r, TGridDrawState) override {
    p.fillRect(QRect(r.x() + 2, r.y() + 2, 5, 5), p.pen().color());
  }
  bool StartRekenmachine(char toets, const std::string& tekst) override {
    ++rekenStarts;
    rekenToets = toets;
    rekenTekst = tekst;
    return rekenOK;
  }
  bool Plakken() override { return ++plak, plakAntwoord; }
  bool Knippen() override { return ++knip, knipAntwoord; }
  bool Kopieren() override { return ++kopieer, kopieerAntwoord; }
  bool Wissen() override { return ++wis, wisAntwoord; }
  bool OngedaanMaken() override { return ++ongedaan, ongedaanAntwoord; }
  bool KanOngedaanMaken() override { return kanOngedaan; }

  TGridCel Cel() const { return Huidig(); }
};

// The options of the program's input grids once entered: lines, editing
// with the editor always shown, Tab taken by the grid.
inline TGridOptions InvoerOpties() {
  return TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine,        goHorzLine,
                      goEditing,       goAlwaysShowEditor, goTabs};
}

// A window with an edit before and after one grid (3 columns, 2 data rows).
struct GridVenster {
  QWidget w;
  QLineEdit* voor;
  TTestGrid* grid;
  QLineEdit* na;
  explicit GridVenster(int kolommen = 3, int rijen = 2, bool tonen = true) {
    w.resize(400, 200);
    voor = new QLineEdit(&w);
    voor->setGeometry(10, 5, 100, 20);
    grid = new TTestGrid(&w);
    grid->setObjectName("grid");
    grid->SetKolomCount(kolommen);
    grid->SetRijCount(rijen);
    grid->SetOptions(InvoerOpties());
    grid->setGeometry(10, 40, 300, 60);
    na = new QLineEdit(&w);
    na->setGeometry(10, 150, 100, 20);
    if (tonen) Toon();
  }
  void Toon() {
    w.show();
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w);
  }
  // Gives the grid the focus as the user would, and lets the event loop run.
  void Focus() {
    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  QLineEdit* Editor() const { return grid->InplaceEditor(); }
  void Toets(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* doel = QApplication::focusWidget();
    QTest::keyClick(doel ? doel : grid, static_cast<Qt::Key>(key), mods);
  }
};

// A screen of 1280 x 1024 at the given resolution, installed for its lifetime.
class TestScherm : public wtAlgAll::SchermInfo {
 public:
  explicit TestScherm(int ppi, int breedte = 1280, int hoogte = 1024)
      : ppi_(ppi), b_(breedte), h_(hoogte) {
    wtAlgAll::ZetSchermInfo(this);
  }
  ~TestScherm() override { wtAlgAll::ZetSchermInfo(nullptr); }
  int Breedte() const override { return b_; }
  int Hoogte() const override { return h_; }
  int BitsPerPixel() const override { return 32; }
  int PixelsPerInch() const override { return ppi_; }

 private:
  int ppi_, b_, h_;
};
