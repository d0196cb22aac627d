// The layout walk: the main window with the program's own wiring opens the
// realistic return, visits every page of the table of contents, every
// dialog the menus open and the acquirer and partner dialogs with all their
// pages, and checks each with the layout checks (overlap, cut captions,
// inputs out of reach, windows larger than the screen). A PNG of every page
// and dialog goes into the pictures' folder (layoutcontrole::SchermafdrukMap)
// under the name BOEDIX_LAYOUT_MAP gives, with the list of findings beside it.
//
// CTest runs it once per screen size (the offscreen platform's screen comes
// from a small configuration file); started without BOEDIX_LAYOUT_MAP it is
// skipped, since the default offscreen screen is no real desktop.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "clean_return_estate.h"
#include "erven2021_fixture.h"
#include "foundation/formservices.h"
#include "platform/messages.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/ui/screens/layout/bekendebevindingen.h"
#include "tests/ui/screens/layout/programmabedrading.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/checks/checkengine.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/overig/overig.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/totalen/totalen.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "tests/support/wachttot.h"
#include "tests/support/schermbeeldmap.h"
#include "tests/ui/screens/support/layoutcontrole.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/verkrijgers/paginadlg.h"

namespace {

using layoutcontrole::Bevinding;
using paginawandeling::Wacht;

// Every file question is cancelled.
struct GeenBestand : ZylForms::IBestandsDialoog {
  GeenBestand() { ZylForms::ZetBestandsDialoog(this); }
  ~GeenBestand() override { ZylForms::ZetBestandsDialoog(nullptr); }
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string&) override { return false; }
};

// Commands the walk does not trigger: they end the program, replace the
// open return, or start the sending module or a print run.
const std::set<std::string> kOverslaan = {
    "mAfsluiten", "mNieuw", "mOpenen", "mPrintScreen", "mStartTvm", "Verzendbestandaanmaken1",
};

// A row of the expected findings matches with "*" and "?" wildcards.
bool Past(const char* patroon, const std::string& tekst) {
  QString re = QRegularExpression::escape(QString::fromUtf8(patroon));
  re.replace(QStringLiteral("\\*"), QStringLiteral(".*")).replace(QStringLiteral("\\?"), QStringLiteral("."));
  return QRegularExpression(QRegularExpression::anchoredPattern(re)).match(QString::fromStdString(tekst)).hasMatch();
}

struct LayoutWandeling : ::testing::Test {
  XdgOmgeving xdg;
  // The program as it ships: pages made after the first paint.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  platform::ScopedRecordingMessages berichten;
  GeenBestand geenBestand;
  std::unique_ptr<TfErfMain> hoofd;
  std::string map;
  std::vector<Bevinding> bevindingen;
  std::set<std::string> bekeken;  // pages and dialogs already checked
  int beelden = 0;
  std::vector<std::string> breder;  // pages wider than the screen area

  // The screen area is as wide as the page shown needs: nothing of it lies
  // beyond the right edge behind a horizontal scroll bar.
  void ZoekBreder(const std::string& pagina) {
    for (QScrollArea* rol : hoofd->findChildren<QScrollArea*>())
      if (rol->window() == hoofd.get() && rol->isVisible() && rol->horizontalScrollBar()->isVisible())
        breder.push_back(pagina + " | " + layoutcontrole::ControlNaam(rol) + " | page " +
                         std::to_string(rol->widget() ? rol->widget()->width() : 0) + " px in " +
                         std::to_string(rol->viewport()->width()) + " px");
  }

  // The navigation tree shows every caption of its open branches whole.
  void BekijkBoom(const std::string& pagina) {
    auto b = layoutcontrole::ControleerBoomTeksten(hoofd->findChild<QTreeWidget*>(), pagina);
    bevindingen.insert(bevindingen.end(), b.begin(), b.end());
  }

  // A normal window keeps its width on every page of the table of
  // contents, inside the available area; at the width its start chose,
  // every page fits beside the tree.
  void LoopNormaalVenster(const std::string& naam, const QRect& scherm, bool heel) {
    const int breedte = hoofd->width();
    for (const TTocRec* rec : hoofd->Toc()) {
      if (rec->PaginaNr < 0 || rec->Pad.empty() || rec->WaarschuwingNiveau == 10) continue;
      hoofd->GaNaarPagina(rec->Pad);
      Wacht();
      const std::string pagina = naam + " " + rec->Pad;
      auto v = layoutcontrole::ControleerVenster(hoofd.get(), pagina, scherm);
      bevindingen.insert(bevindingen.end(), v.begin(), v.end());
      BekijkBoom(pagina);
      if (heel) ZoekBreder(pagina);
      if (hoofd->width() != breedte)
        bevindingen.push_back({pagina, "fErfMain", layoutcontrole::Soort::MaatWisselt,
                               std::to_string(hoofd->width()) + " px breed, eerst " + std::to_string(breedte) + " px"});
    }
  }

  void SetUp() override {
    const char* m = std::getenv("BOEDIX_LAYOUT_MAP");
    if (!m || !*m) GTEST_SKIP() << "run through CTest's layout entries, which set the screen size";
    map = SchermbeeldMap(m);
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(), "[Boedix2021]\nRSS Productservice mode=0\n");
    ErfDialogen::WisFabrieken();
    layoutwandeling::InstalleerProgramma(berichten.service);
  }
  void TearDown() override {
    if (hoofd) hoofd->ZetSluiten();
    hoofd.reset();
    ErfDialogen::WisFabrieken();
    if (wtAlg32::Varlijst) wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
  }

  void Bekijk(QWidget* venster, const std::string& pagina) {
    if (!bekeken.insert(pagina).second) return;
    auto b = layoutcontrole::Controleer(venster, pagina);
    bevindingen.insert(bevindingen.end(), b.begin(), b.end());
    char nr[8];
    std::snprintf(nr, sizeof nr, "%03d-", beelden++);
    layoutcontrole::Schermafdruk(venster, map, nr + pagina);
  }

  static std::string Titel(QWidget* w) {
    std::string t = w->metaObject()->className();
    if (!w->windowTitle().isEmpty()) t += " " + w->windowTitle().toStdString();
    return t;
  }

  // A dialog's pages: the paged acquirer and partner frame by its own
  // page steps, a tab widget by its tabs, else the dialog as it opens.
  void BekijkDialoog(QWidget* d) {
    const std::string titel = Titel(d);
    // As it opened: centred on its owner.
    if (!bekeken.count(titel) && !bekeken.count(titel + "/0")) {
      auto c = layoutcontrole::ControleerGecentreerd(d, titel);
      bevindingen.insert(bevindingen.end(), c.begin(), c.end());
    }
    if (auto* p = qobject_cast<TPaginaDlg*>(d)) {
      std::vector<std::pair<std::string, QSize>> maten;
      for (int i = 0; i < 60; ++i) {
        const std::string pagina = titel + "/" + std::to_string(p->Pagina());
        Bekijk(d, pagina);
        maten.emplace_back(pagina, d->size());
        const int voor = p->Pagina();
        p->spbVolgendePagClick();
        Wacht();
        if (p->Pagina() == voor || !d->isVisible()) break;
      }
      // One size on every page: the buttons below stay under the mouse.
      auto m = layoutcontrole::ControleerVasteMaat(d, maten);
      bevindingen.insert(bevindingen.end(), m.begin(), m.end());
      return;
    }
    Bekijk(d, titel);
    for (auto* tabs : d->findChildren<QTabWidget*>()) {
      if (tabs->window() != d) continue;
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        Wacht();
        Bekijk(d, titel + "/" + tabs->tabText(i).toStdString());
      }
    }
  }

  // Runs the command; each modal dialog it opens (one over another too) is
  // checked and cancelled, each window it shows beside the main window is
  // checked and closed.
  void DoeEnBekijk(const std::function<void()>& doe) {
    std::set<QWidget*> voor;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) voor.insert(w);
    ModaalWacht modaal = ElkModaal(
        [this](QWidget* m) {
          Wacht();
          BekijkDialoog(m);
          if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
          else m->close();
        },
        [this](QWidget* m) { return m != hoofd.get(); });
    doe();
    Wacht();
    modaal = ModaalWacht();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || voor.count(w) || qobject_cast<QMenu*>(w)) continue;
      BekijkDialoog(w);
      w->close();
    }
    Wacht();
  }

  static void VerzamelActies(QMenu* menu, std::vector<QAction*>& uit) {
    emit menu->aboutToShow();
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu()) VerzamelActies(a->menu(), uit);
      else uit.push_back(a);
    }
  }

  void Start() {
    TTermijn termijn;
    const std::string naam = xdg.map("aangiften") + "/realistisch";
    {
      // The realistic return, completed as the checks want it.
      auto fixture = erven2021fixture::RealistischeAangifte();
      checksfixture::VulAanVoorBezitEnVerkrijgers(*fixture);
      if (fixture->AangifteTeksten.get(returndata::Tekst::Overlijdensdatum).empty())
        fixture->AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
      XdgOmgeving::schrijf(naam + ".E21A", returndata::AangifteNaarBytes(*fixture));
    }
    hoofd.reset(MaakForm<TfErfMain>());
    hoofd->ZetUrlOpener([](const QUrl&) { return true; });
    hoofd->ZetMailOpener([](const QUrl&) { return true; });
    hoofd->ZetPrinterInstelling([](QWidget*, QPrinter&) { return false; });
    hoofd->showMaximized();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    Wacht();
    // As the file menu opens a chosen file.
    ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam, termijn));
    Wacht();
    // The walk takes the table of contents of every screen.
    ASSERT_TRUE(zoalsgeleverd::WachtOpAlleSchermen(*hoofd));
  }

  void Rapporteer() {
    const auto& bekend = layoutwandeling::BekendeBevindingen();
    std::vector<Bevinding> nieuw;
    std::vector<bool> gebruikt(bekend.size(), false);
    for (const Bevinding& b : bevindingen) {
      bool gevonden = false;
      for (std::size_t i = 0; i < bekend.size(); ++i)
        if (Past(bekend[i].pagina, b.pagina) && Past(bekend[i].control, b.control) &&
            bekend[i].soort == layoutcontrole::SoortNaam(b.soort)) {
          gebruikt[i] = gevonden = true;
          break;
        }
      if (!gevonden) nieuw.push_back(b);
    }
    std::ofstream(map + "/bevindingen.txt") << layoutcontrole::Tekst(bevindingen);
    std::ofstream(map + "/nieuwe-bevindingen.txt") << layoutcontrole::Tekst(nieuw);
    for (std::size_t i = 0; i < bekend.size(); ++i)
      if (!gebruikt[i])
        std::printf("expected finding no longer seen: %s | %s | %s\n", bekend[i].pagina, bekend[i].control,
                    bekend[i].soort);
    std::printf("layout walk: %zu pages and dialogs, %zu findings, %zu not expected; PNGs in %s\n", bekeken.size(),
                bevindingen.size(), nieuw.size(), map.c_str());
    EXPECT_TRUE(nieuw.empty()) << nieuw.size() << " findings:\n" << layoutcontrole::Tekst(nieuw);
  }
};

TEST_F(LayoutWandeling, EveryPageAndDialogFitsTheScreenWithoutOverlapOrCutCaptions) {
  const QRect scherm = QGuiApplication::primaryScreen()->availableGeometry();
  std::printf("available screen: %dx%d\n", scherm.width(), scherm.height());
  // The program's first start (no stored placement, no return): the page
  // it shows first fits as well, before the user goes anywhere.
  hoofd.reset(MaakForm<TfErfMain>());
  hoofd->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
  Wacht();
  ZoekBreder("de eerste pagina bij de eerste start");
  Bekijk(hoofd.get(), "hoofdvenster bij de eerste start");
  BekijkBoom("hoofdvenster bij de eerste start");
  hoofd.reset();

  Start();
  ASSERT_FALSE(HasFatalFailure());

  // The window at its smallest, as a restored small window shows it.
  hoofd->showNormal();
  hoofd->resize(hoofd->minimumSize());
  Wacht();
  Bekijk(hoofd.get(), "hoofdvenster op de kleinste maat");
  hoofd->showMaximized();
  Wacht();

  // Every page of the table of contents.
  const int aantal = static_cast<int>(hoofd->Toc().size());
  ASSERT_GT(aantal, 0);
  for (int n = 0; n < aantal; ++n) {
    const TTocRec* rec = hoofd->Toc()[static_cast<std::size_t>(n)];
    if (rec->PaginaNr < 0 || rec->Pad.empty() || rec->WaarschuwingNiveau == 10) continue;
    hoofd->GaNaarPagina(rec->Pad);
    Wacht();
    Bekijk(hoofd.get(), rec->Pad);
    BekijkBoom(rec->Pad);
    ZoekBreder(rec->Pad);
  }
  // A normal window at the width the stored placement gave it (this is
  // the second start of the walk), and at its smallest against the right
  // edge: no page changes its width or pushes its title bar and close
  // button off the available area.
  hoofd->showNormal();
  Wacht();
  LoopNormaalVenster("normaal venster", scherm, true);
  hoofd->resize(hoofd->minimumSize());
  hoofd->move(scherm.right() + 1 - hoofd->frameGeometry().width(), scherm.top());
  Wacht();
  LoopNormaalVenster("kleinste venster", scherm, false);
  hoofd->showMaximized();
  Wacht();
  std::printf("%zu pages of the table of contents\n", bekeken.size());
  std::string lijst;
  for (const std::string& r : breder) lijst += r + "\n";
  EXPECT_TRUE(breder.empty()) << "pages that need a horizontal scroll bar:\n" << lijst;

  // The acquirer and partner dialogs of the acquirers screen, every line.
  for (const TTocRec* rec : hoofd->Toc())
    if (rec->Pad.rfind("\\Verkrijgers", 0) == 0 && rec->PaginaNr >= 0) {
      hoofd->GaNaarPagina(rec->Pad);
      break;
    }
  Wacht();
  auto* scherm2 = dynamic_cast<TfVerkrijgers*>(hoofd->HuidigeSubForm());
  ASSERT_NE(scherm2, nullptr) << (hoofd->HuidigeSubForm() ? hoofd->HuidigeSubForm()->SchermNaam() : "none");
  for (int r = 0; r < scherm2->BoxVerkrijgers()->count(); ++r) {
    scherm2->BoxVerkrijgers()->setCurrentRow(r);
    DoeEnBekijk([&] { scherm2->BoxVerkrijgersDblClick(); });
  }

  // Every command of the menus that opens a window.
  std::vector<QAction*> acties;
  for (QMenu* m : hoofd->HoofdMenus()) VerzamelActies(m, acties);
  for (QAction* a : acties) {
    if (!a->isEnabled() || kOverslaan.count(a->objectName().toStdString())) continue;
    const auto& recent = hoofd->RecenteActies();
    if (std::find(recent.begin(), recent.end(), a) != recent.end()) continue;
    DoeEnBekijk([a] { a->trigger(); });
  }
  Rapporteer();
}

}  // namespace
