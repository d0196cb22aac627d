// Every dialog of the program with grid cells, ended every way there is,
// while a value is still being typed in a cell (the cell's editor holds it,
// the focus never left the cell): that value is handled exactly like the
// value of a cell left before, in the main window made by the program's
// own wiring. A value the cell's check refuses keeps the dialog open on
// that cell, whichever way the user tries. The program's end by the system
// (one signal, or two sent while it stood stopped) ends the dialog without
// storing: the cell being typed in is neither checked nor stored, and no
// box comes; text typed in it is work the run leaves unsaved, so the next
// start offers the return, and a dialog only looked at leaves none.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/eindesignalen.h"
#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/texts.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "print/output/printerinstellingen.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/office.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/hoofdvenstermetaangifte.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/gestoptesignalen.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/partner/echtdlg.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "xbrl/sending/tvmformdll.h"

namespace opencel {

using hoofdvenstermetaangifte::NaHetEinde;
using paginawandeling::Wacht;

// The ways a dialog ends.
enum class Weg { Muis, Sneltoets, Enter, Esc, Venster, Sprong, Programma, ProgrammaGestopt };
const char* Naam(Weg w) {
  switch (w) {
    case Weg::Muis: return "a mouse click on its closing button";
    case Weg::Sneltoets: return "the closing button's accelerator";
    case Weg::Enter: return "Enter in the cell, then Enter on the closing button";
    case Weg::Esc: return "Esc";
    case Weg::Venster: return "the window system's close (its close button, Alt+F4)";
    case Weg::Sprong: return "a jump to a page";
    case Weg::Programma: return "the program's end by the system: a TERM sent to it, nobody to ask";
    case Weg::ProgrammaGestopt: return "the program's end by the system: TERM and HUP sent to it while it stood stopped";
  }
  return "";
}
const Weg kWegen[] = {Weg::Muis,   Weg::Sneltoets, Weg::Enter,     Weg::Esc,
                      Weg::Venster, Weg::Sprong,   Weg::Programma, Weg::ProgrammaGestopt};
// The end by the system, one signal or two.
bool Systeem(Weg w) { return w == Weg::Programma || w == Weg::ProgrammaGestopt; }

// A cell: the grid's name and its data row.
struct Cel {
  const char* grid;
  int rij = 0;
};

struct OpenCel;

// A dialog of the program with grid cells: how it is opened, a cell left
// before and the cell typed in last (each with the value typed for way n
// over what the cell shows),
// its closing button and that button's accelerator (Alt+letter), and a
// cell with a value its check refuses (none when the value is "").
struct Dialoog {
  const char* naam;
  std::function<void(OpenCel&)> open;
  Cel verlaten;
  std::function<std::string(int, const std::string&)> waardeVerlaten;
  Cel open_;
  std::function<std::string(int, const std::string&)> waardeOpen;
  const char* knop;
  Qt::Key sneltoets = Qt::Key_unknown;
  Cel weigerCel{};
  std::string geweigerd{};
  // The dialog shows what it stored when it opens again (the inheritance
  // tax calculator starts from the return each time).
  bool toontBewaard = true;
  // Puts the refused value where the dialog reads its cell from, as an
  // older or edited file holds it (none: the dialog reads no such value).
  std::function<void(OpenCel&)> bewaarGeweigerd{};
};

struct OpenCel : hoofdvenstermetaangifte::HoofdvensterMetAangifte {
  // The program's handler of the signals, for a way that ends by them.
  std::optional<boedix::TEindeSignalen> signalen;
  // Before the end by the system: nothing else changed, and in a main
  // window that ended no run before (one that did keeps what it noted).
  void VoorSysteem(Weg weg, bool nieuwVenster) {
    if (!Systeem(weg)) return;
    if (nieuwVenster) {
      hoofd.reset();
      hoofdvenstermetaangifte::NaHetEinde();
      Maak();
    }
    GegevensGewijzigd = false;
  }
  // After it: the run leaves work unsaved (the next start offers the
  // return) exactly when text was typed in the dialog.
  void NaSysteem(Weg weg, bool getypt) {
    if (!Systeem(weg)) return;
    hoofdvenstermetaangifte::NaHetEinde();
    EXPECT_EQ(hoofd->WerkNietBewaard(), getypt) << "the typed text the end dropped is work left unsaved";
    signalen.reset();
  }
  std::vector<std::string> Berichten() const {
    std::vector<std::string> t;
    for (const auto& c : berichten.service.calls()) t.push_back(c.text);
    return t;
  }
  std::string GetoondePagina() const {
    const int i = hoofd->TocIndex();
    return i >= 0 && i < static_cast<int>(hoofd->Toc().size()) ? hoofd->Toc()[i]->Pad : std::string();
  }
  void Actie(const char* actie) { hoofd->Actie(actie)->trigger(); }
  // A page of the table of contents other than the one shown: where a
  // warning of the checks would jump.
  std::string SprongDoel() const {
    const std::string nu = GetoondePagina();
    return nu == "\\Personalia\\Testament of niet" ? "\\Personalia\\Overledene" : "\\Personalia\\Testament of niet";
  }
  // The acquirers screen's line of the acquirer (nummer 1 and up) or of the
  // partner (0), opened as a double click does.
  void VerkrijgersRegel(bool partner) {
    Actie("mVerkrijgers");
    Wacht();
    auto* scherm = dynamic_cast<TfVerkrijgers*>(hoofd->HuidigeSubForm());
    ASSERT_NE(scherm, nullptr);
    if (partner) {
      partner::OpenEchtDlg(scherm);
      return;
    }
    scherm->BoxVerkrijgers()->setCurrentRow(scherm->BoxVerkrijgers()->count() > 1 ? 1 : 0);
    scherm->BoxVerkrijgersDblClick();
  }
  // Opens the dialog and runs stap in it once it shows; a dialog still
  // shown afterwards is closed with Esc. False when no dialog came.
  bool InDialoog(const Dialoog& d, const std::function<void(TZylDlgForm*)>& stap) {
    const ModaalWacht wacht = ZodraModaal<TZylDlgForm>([&](TZylDlgForm* dlg) {
      Wacht();
      stap(dlg);
      if (dlg->isVisible()) QTest::keyClick(dlg, Qt::Key_Escape);
      if (dlg->isVisible()) dlg->QDialog::done(platform::mrCancel);
    });
    QTimer::singleShot(0, hoofd.get(), [this, &d] { d.open(*this); });
    const bool gekomen = WachtTot([&] { return wacht.Gedaan() || !wacht.Kijkt(); }) && wacht.Gedaan();
    Wacht();
    return gekomen;
  }
};

TKolomGrid* GridVan(QWidget* dlg, const Cel& c) { return dlg->findChild<TKolomGrid*>(QString::fromLatin1(c.grid)); }

// The cell's text as the dialog shows it (trimmed).
std::string Tekst(QWidget* dlg, const Cel& c) {
  TKolomGrid* g = GridVan(dlg, c);
  return g ? StrTypes::Trim(g->Cells(0, c.rij + g->FixedRows())) : "<geen grid>";
}

// Types the text into the cell, replacing what it held; with verlaat the
// cell is left by Enter, else the editor keeps the text and the focus.
bool TypIn(QWidget* dlg, const Cel& c, const std::string& tekst, bool verlaat) {
  TKolomGrid* g = GridVan(dlg, c);
  if (!g || !paginawandeling::FocusCel(g, 0, c.rij)) return false;
  if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
  }
  QTest::keyClicks(QApplication::focusWidget(), platform::qt::toQString(tekst));
  if (verlaat) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Wacht();
    return true;
  }
  return QApplication::focusWidget() && g->isAncestorOf(QApplication::focusWidget());
}

// Ends the dialog the way given while the focus is in its open cell.
void Beeindig(OpenCel& w, TZylDlgForm* dlg, const Dialoog& d, Weg weg) {
  auto* knop = dlg->findChild<QAbstractButton*>(QString::fromLatin1(d.knop));
  ASSERT_NE(knop, nullptr) << d.knop;
  QWidget* focus = QApplication::focusWidget();
  switch (weg) {
    case Weg::Muis:
      QTest::mouseClick(knop, Qt::LeftButton);
      break;
    case Weg::Sneltoets:
      QTest::keyClick(focus, d.sneltoets, Qt::AltModifier);
      break;
    case Weg::Enter:
      QTest::keyClick(focus, Qt::Key_Return);
      Wacht();
      // The update the stored cell brings places the focus once more; a
      // refused cell keeps it.
      for (int i = 0; i < 20 && QApplication::focusWidget() != knop; ++i) {
        knop->setFocus(Qt::TabFocusReason);
        Wacht();
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      break;
    case Weg::Esc:
      QTest::keyClick(focus, Qt::Key_Escape);
      break;
    case Weg::Venster:
      // The window system asks the window to close: what its close button
      // and Alt+F4 (the window manager's key) send.
      ASSERT_NE(dlg->windowHandle(), nullptr);
      dlg->windowHandle()->close();
      break;
    case Weg::Sprong:
      w.hoofd->GaNaarPagina(w.SprongDoel());
      break;
    case Weg::Programma:
      w.signalen.emplace(*w.hoofd, false);
      ::kill(::getpid(), SIGTERM);
      break;
    case Weg::ProgrammaGestopt:
      w.signalen.emplace(*w.hoofd, true);
      EXPECT_TRUE(StuurTerwijlGestopt(::getpid(), {SIGTERM, SIGHUP}));
      break;
  }
  // A button's accelerator clicks it a moment later, as the button shows
  // itself pressed first.
  (void)WachtTot([&] { return !dlg->isVisible(); }, 1000);
}

// Which ways apply: the accelerator only where the closing button has one,
// Enter on the button only where it takes the focus and Enter presses it.
bool Geldt(const Dialoog& d, QWidget* dlg, Weg weg) {
  if (weg == Weg::Sneltoets) return d.sneltoets != Qt::Key_unknown;
  if (weg == Weg::Enter) {
    auto* knop = dlg->findChild<QPushButton*>(QString::fromLatin1(d.knop));
    return knop && knop->focusPolicy() != Qt::NoFocus && (knop->autoDefault() || knop->isDefault());
  }
  return true;
}

std::string Getal(int n) { return std::to_string(n); }
// The other answer of a yes/no cell than it shows.
std::string AnderJaNee(int, const std::string& nu) { return !nu.empty() && (nu[0] == 'J' || nu[0] == 'j') ? "n" : "j"; }

const std::vector<Dialoog>& Dialogen() {
  static const std::vector<Dialoog> lijst = {
      {"office data", [](OpenCel& w) { w.Actie("mBewerkKantoorGegs"); }, {"kgKoepelOrganisatie"},
       [](int n, const std::string&) { return "Koepel" + Getal(n); }, {"kgKantoorNaam"}, [](int n, const std::string&) { return "KantoorDrie" + Getal(n); },
       "bbOk", Qt::Key_S},
      {"print settings", [](OpenCel& w) { w.Actie("mAfdrukinstellingen"); }, {"kgBovenM"},
       [](int n, const std::string&) { return Getal(1 + n); }, {"kgLinkerM"}, [](int n, const std::string&) { return Getal(8 + n); }, "bbClose", Qt::Key_S,
       {"kgLinkerM"}, "20", true,
       [](OpenCel&) {
         // The left margin takes 0 to 15.
         std::filesystem::create_directories(PrinterMap);
         std::ofstream(PrinterMap + PrinterBestandsnaam, std::ios::binary) << "[Printer]\r\nLinkerM=20\r\n";
       }},
      {"print", [](OpenCel& w) { w.Actie("mAfdrukken"); }, {"kgAfdrukOpties", 1},
       AnderJaNee, {"kgAfdrukOpties", 0}, AnderJaNee,
       "spbTerug"},
      {"acquirer", [](OpenCel& w) { w.VerkrijgersRegel(false); }, {"kgAchternaamVerk"},
       [](int n, const std::string&) { return "Achter" + Getal(n); }, {"kgVoorlettersVerk"}, [](int n, const std::string&) { return "Q.R" + Getal(n); },
       "spbTerug", Qt::Key_unknown, {"kgGebDatVerk1"}, "31-02-1950", true,
       [](OpenCel&) { returndata::aangifte().Verkrijger(0, 1).set(returndata::TVerkrijgerRec::kgGebDatVerk1, "31021950"); }},
      {"partner", [](OpenCel& w) { w.VerkrijgersRegel(true); }, {"kgStraatEcht"},
       [](int n, const std::string&) { return "Straat" + Getal(n); }, {"kgVoorlettersEcht"}, [](int n, const std::string&) { return "P.Q" + Getal(n); },
       "spbTerug"},
      {"capitalisation", [](OpenCel& w) { w.Actie("Kapitalisatie1"); }, {"kgLeeftijd"},
       [](int n, const std::string&) { return Getal(40 + n); }, {"kgVervaltNa"},
       [](int n, const std::string&) { return Getal(10 + n); }, "spbTerug"},
      {"savings", [](OpenCel& w) { w.Actie("Spaarcalculator1"); }, {"kgBeginkapitaal"},
       [](int n, const std::string&) { return Getal(500 + n); }, {"kgSpaarbedrag"}, [](int n, const std::string&) { return Getal(600 + n); }, "spbTerug"},
      {"excessive interest", [](OpenCel& w) { w.Actie("Bovenmatigerente1"); }, {"kgOverlijdensdatumES"},
       [](int n, const std::string&) { return "0" + Getal(1 + n) + "-03-2021"; }, {"kgGeboortedatumLL"},
       [](int n, const std::string&) { return "0" + Getal(1 + n) + "-04-1950"; }, "spbTerug"},
      {"interest conversion", [](OpenCel& w) { w.Actie("Renteberekening1"); }, {"kgLooptijd"},
       [](int n, const std::string&) { return Getal(10 + n); }, {"kgRentePerc"}, [](int n, const std::string&) { return Getal(2 + n); }, "spbTerug"},
      {"fictitious debt", [](OpenCel& w) { w.Actie("Fict1"); }, {"kgLooptijd"}, [](int n, const std::string&) { return Getal(10 + n); },
       {"kgSchenkingsbedrag"}, [](int n, const std::string&) { return Getal(700 + n); }, "spbTerug"},
      {"inheritance tax", [](OpenCel& w) { w.Actie("Erfbelasting1"); }, {"kgBelasteVerkrijging"},
       [](int n, const std::string&) { return Getal(800 + n); }, {"kgJaarOverlijden"}, [](int n, const std::string&) { return Getal(2012 + n); }, "spbTerug",
       Qt::Key_unknown, {"kgJaarOverlijden"}, "2005", false},
  };
  return lijst;
}

// The value typed last, in the cell still open, is kept as the value typed
// in a cell left before is: stored when the dialog stores, and shown when
// the dialog opens again. No box is shown for a value the checks accept.
// The end by the system stores nothing of the open cell (a cell left
// before went where its binding puts it as it was left).
TEST_F(OpenCel, TheCellBeingTypedInIsKeptAsTheCellsLeftBeforeWhicheverWayTheDialogEnds) {
  for (const Dialoog& d : Dialogen()) {
    SCOPED_TRACE(d.naam);
    Maak();
    if (HasFatalFailure()) return;
    int n = 0;
    for (Weg weg : kWegen) {
      SCOPED_TRACE(Naam(weg));
      ++n;
      bool geldt = true;
      std::string voorOpen, voorVerlaten;
      bool zichtbaar = true;
      std::vector<std::string> boxen;
      std::string doel;
      VoorSysteem(weg, weg == Weg::ProgrammaGestopt);
      ASSERT_TRUE(InDialoog(d, [&](TZylDlgForm* dlg) {
        doel = SprongDoel();
        geldt = Geldt(d, dlg, weg);
        if (!geldt) return;
        voorOpen = Tekst(dlg, d.open_);
        voorVerlaten = Tekst(dlg, d.verlaten);
        ASSERT_NE(voorOpen, d.waardeOpen(n, voorOpen)) << "the value must be new to the cell";
        ASSERT_NE(voorVerlaten, d.waardeVerlaten(n, voorVerlaten)) << "the value must be new to the cell";
        ASSERT_TRUE(TypIn(dlg, d.verlaten, d.waardeVerlaten(n, voorVerlaten), true));
        ASSERT_TRUE(TypIn(dlg, d.open_, d.waardeOpen(n, voorOpen), false)) << "the cell's editor keeps the focus";
        berichten.service.clear();
        Beeindig(*this, dlg, d, weg);
        boxen = Berichten();
        zichtbaar = dlg->isVisible();
      })) << "the dialog did not open";
      NaSysteem(weg, true);
      if (!geldt) continue;
      EXPECT_FALSE(zichtbaar) << "the dialog ended";
      EXPECT_TRUE(boxen.empty()) << boxen.front();
      if (weg == Weg::Sprong) {
        EXPECT_EQ(GetoondePagina(), doel) << "the jump went ahead";
      }
      std::string naOpen, naVerlaten;
      ASSERT_TRUE(InDialoog(d, [&](TZylDlgForm* dlg) {
        naOpen = Tekst(dlg, d.open_);
        naVerlaten = Tekst(dlg, d.verlaten);
      }));
      // Each cell holds what was typed in it, or each what it held: never
      // the cell left kept and the open one dropped.
      const bool verlatenBewaard = naVerlaten != voorVerlaten;
      const bool openBewaard = naOpen != voorOpen;
      if (Systeem(weg)) {
        EXPECT_FALSE(openBewaard) << "the end by the system stored the open cell: " << voorOpen << " -> " << naOpen;
        continue;
      }
      EXPECT_EQ(openBewaard, verlatenBewaard) << "open cell " << voorOpen << " -> " << naOpen << ", cell left "
                                              << voorVerlaten << " -> " << naVerlaten;
      if (d.toontBewaard) {
        EXPECT_TRUE(openBewaard) << "the dialog stores what is typed in it";
      }
    }
    hoofd.reset();
    NaHetEinde();
  }
}

// A value the cell's check refuses, in the cell under the cursor: every way
// of closing that asks keeps the dialog open on that cell after the cell's
// one warning, and stores nothing of it; the program's end by the system
// cannot be refused and checks nothing: the dialog ends, the value is not
// stored and no box comes.
TEST_F(OpenCel, ARefusedValueInTheCellBeingTypedInKeepsTheDialogOpenOnIt) {
  for (const Dialoog& d : Dialogen()) {
    if (d.geweigerd.empty()) continue;
    SCOPED_TRACE(d.naam);
    Maak();
    if (HasFatalFailure()) return;
    for (Weg weg : kWegen) {
      SCOPED_TRACE(Naam(weg));
      bool geldt = true, zichtbaar = false, inCel = false;
      std::string voor, tijdens;
      std::vector<std::string> boxen;
      VoorSysteem(weg, weg == Weg::ProgrammaGestopt);
      ASSERT_TRUE(InDialoog(d, [&](TZylDlgForm* dlg) {
        geldt = Geldt(d, dlg, weg);
        if (!geldt) return;
        voor = Tekst(dlg, d.weigerCel);
        ASSERT_TRUE(TypIn(dlg, d.weigerCel, d.geweigerd, false));
        berichten.service.clear();
        Beeindig(*this, dlg, d, weg);
        Wacht();
        boxen = Berichten();
        zichtbaar = dlg->isVisible();
        QWidget* f = dlg->focusWidget();
        TKolomGrid* g = GridVan(dlg, d.weigerCel);
        inCel = f && (f == g || g->isAncestorOf(f));
        tijdens = Tekst(dlg, d.weigerCel);
      })) << "the dialog did not open";
      NaSysteem(weg, true);
      if (!geldt) continue;
      EXPECT_EQ(zichtbaar, !Systeem(weg));
      if (Systeem(weg)) {
        EXPECT_TRUE(boxen.empty()) << boxen.front();
      } else {
        ASSERT_FALSE(boxen.empty()) << "the cell's warning";
      }
      for (const std::string& b : boxen) EXPECT_EQ(b, boxen.front()) << "one warning, for the cell";
      // The mouse moves the focus to the button first, and Enter on the
      // button is reached by moving it there: the cell warns as it is left
      // and again as the click asks to close.
      if (weg != Weg::Muis && weg != Weg::Enter && !Systeem(weg)) {
        EXPECT_EQ(boxen.size(), 1u);
      }
      if (!Systeem(weg)) {
        EXPECT_TRUE(inCel) << "the cursor is back in the cell";
        EXPECT_EQ(tijdens, d.geweigerd) << "the cell keeps what was typed";
      }
      std::string na;
      ASSERT_TRUE(InDialoog(d, [&](TZylDlgForm* dlg) { na = Tekst(dlg, d.weigerCel); }));
      EXPECT_EQ(na, voor) << "nothing of the refused value is stored";
    }
    hoofd.reset();
    NaHetEinde();
  }
}

// The digits of a cell's text (a date shows with or without its dashes).
std::string Cijfers(const std::string& tekst) {
  std::string c;
  for (char t : tekst)
    if (t >= '0' && t <= '9') c += t;
  return c;
}

// A cell holding a stored value its check refuses, which the user only
// passed through (entered, or left once by Tab and warned about): every
// ending lets the cell stand as it is, as an ending leaves every cell not
// typed in. The dialog ends with no box, and the value stays as stored.
// Moving on from the cell inside the dialog still checks it: Tab and Enter
// in the cell give the cell's warning and keep the cursor there, so Enter
// never reaches the closing button.
TEST_F(OpenCel, AStoredValueOnlyPassedThroughNeverKeepsTheDialogFromEnding) {
  for (const Dialoog& d : Dialogen()) {
    if (!d.bewaarGeweigerd) continue;
    SCOPED_TRACE(d.naam);
    Maak();
    if (HasFatalFailure()) return;
    d.bewaarGeweigerd(*this);
    for (const bool eerstVerlaten : {false, true}) {
      SCOPED_TRACE(eerstVerlaten ? "left by Tab once, warned" : "entered only");
      for (Weg weg : kWegen) {
        SCOPED_TRACE(Naam(weg));
        bool geldt = true, zichtbaar = false, inCel = false;
        std::string getoond;
        std::vector<std::string> bijTab, boxen;
        VoorSysteem(weg, false);
      ASSERT_TRUE(InDialoog(d, [&](TZylDlgForm* dlg) {
          geldt = Geldt(d, dlg, weg);
          if (!geldt) return;
          getoond = Tekst(dlg, d.weigerCel);
          TKolomGrid* g = GridVan(dlg, d.weigerCel);
          ASSERT_TRUE(g && paginawandeling::FocusCel(g, 0, d.weigerCel.rij));
          berichten.service.clear();
          if (eerstVerlaten) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Wacht();
            bijTab = Berichten();
            berichten.service.clear();
          }
          if (weg == Weg::Enter) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            Wacht();
          } else {
            Beeindig(*this, dlg, d, weg);
            Wacht();
          }
          boxen = Berichten();
          zichtbaar = dlg->isVisible();
          QWidget* f = dlg->focusWidget();
          inCel = f && (f == g || g->isAncestorOf(f));
        })) << "the dialog did not open";
        NaSysteem(weg, false);
        if (!geldt) continue;
        ASSERT_EQ(Cijfers(getoond), Cijfers(d.geweigerd)) << "the dialog shows the stored value";
        if (eerstVerlaten) {
          EXPECT_EQ(bijTab.size(), 1u) << "the cell's one warning as Tab leaves it";
        }
        if (weg == Weg::Enter) {
          EXPECT_TRUE(zichtbaar) << "Enter moves on from the cell, as Tab does";
          EXPECT_EQ(boxen.size(), 1u) << "the cell's one warning";
          EXPECT_TRUE(inCel) << "the cursor is back in the cell";
        } else {
          EXPECT_FALSE(zichtbaar) << "the dialog ended";
          EXPECT_TRUE(boxen.empty()) << boxen.front();
        }
        std::string na;
        ASSERT_TRUE(InDialoog(d, [&](TZylDlgForm* dlg) { na = Tekst(dlg, d.weigerCel); }));
        EXPECT_EQ(na, getoond) << "the stored value stays as it was";
      }
    }
    hoofd.reset();
    NaHetEinde();
  }
}

}  // namespace opencel
