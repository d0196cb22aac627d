// Every colour scheme keeps every text readable: the main window with the
// program's own wiring, started as it ships (the first screen before the
// first paint, the others later) with the realistic return open, shows
// every page of the table of contents; on each, every label, button, list
// and tree row, grid cell and column heading, menu-bar item and tab caption
// is measured in the window's own pixels: the colour of most of its text
// area is the background, the pixel that differs most from it the text,
// and the two must stand at least 3:1 apart (relative luminance). The same
// holds after the user picks another scheme while the program runs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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
#include "tests/ui/screens/layout/programmabedrading.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/grid/gridheader.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"

namespace kleurcontrast {

using paginawandeling::Wacht;

constexpr double kMinsteContrast = 3.0;

double Kanaal(int c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminantie(QRgb k) {
  return 0.2126 * Kanaal(qRed(k)) + 0.7152 * Kanaal(qGreen(k)) + 0.0722 * Kanaal(qBlue(k));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminantie(a), lb = Luminantie(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Uitslag {
  double verhouding = 1.0;
  QRgb achter = 0, tekst = 0;
};

// The colour most of the area has is what lies behind the text; the pixel
// that stands out most from it is the text's own colour (the inside of a
// stroke, where no smoothing blends it with the background).
Uitslag Meet(const QImage& beeld, const QRect& gebied) {
  const QRect r = gebied.intersected(beeld.rect());
  Uitslag u;
  if (r.isEmpty()) return u;
  std::map<QRgb, int> tel;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++tel[beeld.pixel(x, y) & 0xFFFFFF];
  int meest = -1;
  for (const auto& [kleur, n] : tel)
    if (n > meest) {
      meest = n;
      u.achter = kleur;
    }
  u.tekst = u.achter;
  for (const auto& [kleur, n] : tel) {
    const double c = Contrast(kleur, u.achter);
    if (c > u.verhouding) {
      u.verhouding = c;
      u.tekst = kleur;
    }
  }
  return u;
}

// Where a text of this size stands in a rectangle with this alignment.
QRect TekstVlak(const QWidget* w, const QString& tekst, const QRect& binnen, Qt::Alignment uitlijning,
                const QFont& font) {
  const QSize maat = QFontMetrics(font).size(Qt::TextSingleLine, tekst);
  return QStyle::alignedRect(w->layoutDirection(), uitlijning, maat.boundedTo(binnen.size()), binnen);
}

std::string Naam(const QWidget* w) {
  std::string n = w->objectName().toStdString();
  return n.empty() ? w->metaObject()->className() : n;
}

struct Meting {
  std::string wat;
  QRect vlak;  // in the window
};

// The texts of the window that are on screen now.
std::vector<Meting> Teksten(QWidget* venster) {
  std::vector<Meting> m;
  // The part of a widget its parents show (in its own coordinates); the
  // grids' frame lies over them as a sibling, so the widget's own visible
  // region is no measure.
  auto zichtbaarDeel = [venster](QWidget* w) {
    QRect r = w->rect();
    for (QWidget* o = w; o && o != venster; o = o->parentWidget()) {
      QWidget* ouder = o->parentWidget();
      if (!ouder) break;
      r = r.intersected(QRect(w->mapFrom(ouder, QPoint(0, 0)), ouder->size()));
    }
    return r;
  };
  auto zichtbaar = [venster, zichtbaarDeel](QWidget* w) {
    return w->isVisible() && w->window() == venster && !zichtbaarDeel(w).isEmpty();
  };
  // A text partly scrolled out of sight is not measured: its visible part
  // may be blanks.
  auto inVenster = [venster, zichtbaarDeel](QWidget* w, const QRect& r) {
    if (r.isEmpty() || !zichtbaarDeel(w).contains(r)) return QRect();
    return QRect(w->mapTo(venster, r.topLeft()), r.size());
  };
  auto voegToe = [&m](std::string wat, const QRect& r) {
    if (r.width() > 2 && r.height() > 2) m.push_back({std::move(wat), r});
  };
  for (QLabel* l : venster->findChildren<QLabel*>()) {
    if (!zichtbaar(l) || l->text().trimmed().isEmpty()) continue;
    const QString eerste = l->text().split(QLatin1Char('\n')).first();
    voegToe("label " + Naam(l) + " \"" + l->text().toStdString() + "\"",
            inVenster(l, TekstVlak(l, eerste, l->contentsRect(), l->alignment(), l->font())));
  }
  for (QAbstractButton* b : venster->findChildren<QAbstractButton*>()) {
    if (!zichtbaar(b) || b->text().trimmed().isEmpty()) continue;
    if (auto* t = qobject_cast<QToolButton*>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
    voegToe("knop " + Naam(b) + " \"" + b->text().toStdString() + "\"", inVenster(b, b->rect()));
  }
  for (QListWidget* lijst : venster->findChildren<QListWidget*>()) {
    if (!zichtbaar(lijst)) continue;
    for (int i = 0; i < lijst->count(); ++i) {
      QListWidgetItem* item = lijst->item(i);
      if (item->text().trimmed().isEmpty()) continue;
      const QRect r = lijst->visualItemRect(item).adjusted(1, 1, -1, -1);
      voegToe("regel " + Naam(lijst) + (item->isSelected() ? " (gekozen) " : " ") + item->text().toStdString(),
              inVenster(lijst->viewport(), r));
    }
  }
  for (QTreeWidget* boom : venster->findChildren<QTreeWidget*>()) {
    if (!zichtbaar(boom)) continue;
    for (QTreeWidgetItemIterator it(boom); *it; ++it) {
      const QRect r = boom->visualItemRect(*it);
      if (r.isEmpty() || !boom->viewport()->rect().intersects(r)) continue;
      voegToe("boom " + (*it)->text(0).toStdString() + ((*it)->isSelected() ? " (gekozen)" : ""),
              inVenster(boom->viewport(), r.adjusted(1, 1, -1, -1)));
    }
  }
  for (QTableView* tabel : venster->findChildren<QTableView*>()) {
    if (!zichtbaar(tabel) || !tabel->model()) continue;
    auto* grid = dynamic_cast<TKolomGrid*>(tabel);
    // A plain table over a column grid holds its column headings.
    const std::string soort = grid ? "cel " : "kop ";
    const QAbstractItemModel* model = tabel->model();
    for (int rij = 0; rij < model->rowCount(); ++rij)
      for (int kol = 0; kol < model->columnCount(); ++kol) {
        const QModelIndex i = model->index(rij, kol);
        if (model->data(i).toString().trimmed().isEmpty()) continue;
        if (tabel->isRowHidden(rij) || tabel->isColumnHidden(kol)) continue;
        const QRect r = tabel->visualRect(i).adjusted(2, 2, -2, -2);
        if (!tabel->viewport()->rect().intersects(r)) continue;
        voegToe(soort + Naam(tabel) + " [" + std::to_string(kol) + "," + std::to_string(rij) + "] " +
                    model->data(i).toString().toStdString(),
                inVenster(tabel->viewport(), r));
      }
    // A column grid's own fixed rows.
    QHeaderView* kop = grid ? grid->horizontalHeader() : nullptr;
    if (!kop || !zichtbaar(kop)) continue;
    for (int s = 0; s < kop->count(); ++s) {
      const int kolom = s + grid->FixedCols();
      int y = 0;
      for (int rij = 0; rij < grid->FixedRows(); ++rij) {
        const int h = grid->GetRowHeights(rij);
        const std::string tekst = grid->Cells(kolom, rij);
        const QRect r(kop->sectionViewportPosition(s), y, kop->sectionSize(s), h);
        y += h + grid->GridLineWidth();
        if (QString::fromLatin1(tekst.c_str()).trimmed().isEmpty() || kop->isSectionHidden(s)) continue;
        voegToe("kop " + Naam(grid) + " \"" + tekst + "\"", inVenster(kop->viewport(), r.adjusted(2, 2, -2, -2)));
      }
    }
  }
  for (QMenuBar* balk : venster->findChildren<QMenuBar*>()) {
    if (!zichtbaar(balk)) continue;
    for (QAction* a : balk->actions()) {
      if (!a->isVisible() || a->text().isEmpty()) continue;
      voegToe("menu " + a->text().toStdString(), inVenster(balk, balk->actionGeometry(a).adjusted(2, 2, -2, -2)));
    }
  }
  for (QTabBar* tabs : venster->findChildren<QTabBar*>()) {
    if (!zichtbaar(tabs)) continue;
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      const QString t = QString(tabs->tabText(i)).remove(QLatin1Char('&'));
      voegToe("tab \"" + t.toStdString() + "\"" + (i == tabs->currentIndex() ? " (gekozen)" : ""),
              inVenster(tabs, TekstVlak(tabs, t, tabs->tabRect(i), Qt::AlignCenter, tabs->font())));
    }
  }
  return m;
}

// Every file question is cancelled.
struct GeenBestand : ZylForms::IBestandsDialoog {
  GeenBestand() { ZylForms::ZetBestandsDialoog(this); }
  ~GeenBestand() override { ZylForms::ZetBestandsDialoog(nullptr); }
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string&) override { return false; }
};

struct KleurContrast : ::testing::Test {
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  GeenBestand geenBestand;
  std::unique_ptr<TfErfMain> hoofd;
  std::vector<std::string> fouten;
  int gemeten = 0;
  std::map<std::string, int> soorten;  // texts measured by kind

  void TearDown() override {
    if (hoofd) hoofd->ZetSluiten();
    hoofd.reset();
    TZylHoofdForm::ZetSchermenNaEersteTekening(false);
    ErfDialogen::WisFabrieken();
    if (wtAlg32::Varlijst) wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
  }

  // The program as it ships, started with the stored scheme and the
  // realistic return (read-only when asked: the screens then take the
  // read-only scheme).
  void Start(char schema, bool alleenLezen = false) {
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                         std::string("[Boedix2021]\nRSS Productservice mode=0\nKleur=") + schema + "\n");
    ErfDialogen::WisFabrieken();
    layoutwandeling::InstalleerProgramma(berichten.service);
    const std::string naam = xdg.map("aangiften") + "/realistisch";
    auto fixture = erven2021fixture::RealistischeAangifte();
    checksfixture::VulAanVoorBezitEnVerkrijgers(*fixture);
    XdgOmgeving::schrijf(naam + ".E21A", returndata::AangifteNaarBytes(*fixture));
    // Beside the pictures, the return they show, to open in the program.
    if (const char* map = std::getenv("BOEDIX_KLEUR_MAP"); map && *map)
      XdgOmgeving::schrijf(std::string(map) + "/realistisch.E21A", returndata::AangifteNaarBytes(*fixture));
    if (alleenLezen)
      std::filesystem::permissions(naam + ".E21A", std::filesystem::perms::owner_read);
    TZylHoofdForm::ZetSchermenNaEersteTekening(true);
    hoofd.reset(MaakForm<TfErfMain>());
    hoofd->ZetUrlOpener([](const QUrl&) { return true; });
    hoofd->ZetMailOpener([](const QUrl&) { return true; });
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    Wacht();
    ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam));
    Wacht();
    // Every screen in the table of contents before the walk; each page is
    // still made when the walk first shows it.
    ASSERT_TRUE(zoalsgeleverd::WachtOpAlleSchermen(*hoofd));
  }

  void MeetPagina(const std::string& waar) {
    const QImage beeld = hoofd->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With BOEDIX_KLEUR_MAP set, every page measured goes there as a PNG.
    if (const char* map = std::getenv("BOEDIX_KLEUR_MAP"); map && *map) {
      QString naam = QString::fromStdString(waar);
      naam.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.]+")), QStringLiteral("_"));
      beeld.save(QString::fromUtf8(map) + QLatin1Char('/') + naam + QStringLiteral(".png"));
    }
    for (const Meting& m : Teksten(hoofd.get())) {
      ++gemeten;
      ++soorten[m.wat.substr(0, m.wat.find(' '))];
      const Uitslag u = Meet(beeld, m.vlak);
      if (u.verhouding < kMinsteContrast) {
        char regel[160];
        std::snprintf(regel, sizeof regel, " | %.2f:1 (#%06x op #%06x)", u.verhouding, u.tekst, u.achter);
        fouten.push_back(waar + " | " + m.wat + regel);
      }
    }
  }

  // Every page of the table of contents, and the acquirers' list with its
  // second line chosen.
  void MeetAllePaginas(const std::string& waar) {
    // The table of contents grows while the screens made later come in.
    for (std::size_t n = 0; n < hoofd->Toc().size(); ++n) {
      const TTocRec* rec = hoofd->Toc()[n];
      if (rec->PaginaNr < 0 || rec->Pad.empty() || rec->WaarschuwingNiveau == 10) continue;
      const std::string pad = rec->Pad;
      hoofd->GaNaarPagina(pad);
      Wacht();
      if (auto* v = dynamic_cast<TfVerkrijgers*>(hoofd->HuidigeSubForm()); v && v->BoxVerkrijgers()->count() > 1) {
        v->BoxVerkrijgers()->setCurrentRow(1);
        Wacht();
      }
      MeetPagina(waar + " " + pad);
    }
  }

  void Rapporteer(const std::string& wat) {
    // Each text once (with the first page it failed on): the header and
    // the menu bar fail on every page alike.
    std::string lijst;
    std::set<std::string> gezien;
    for (const std::string& f : fouten) {
      const std::size_t van = f.find(" | "), tot = f.rfind(" | ");
      if (gezien.size() >= 80 || !gezien.insert(f.substr(van, tot - van)).second) continue;
      lijst += f + "\n";
    }
    std::string telling;
    for (const auto& [soort, n] : soorten) telling += " " + soort + " " + std::to_string(n);
    std::printf("%s: measured%s\n", wat.c_str(), telling.c_str());
    EXPECT_GT(gemeten, 500) << wat << ": too few texts measured";
    // Each kind of text is there to be measured.
    for (const char* soort : {"label", "knop", "regel", "boom", "cel", "kop", "menu", "tab"})
      EXPECT_GT(soorten[soort], 0) << wat << ": no " << soort << " measured";
    EXPECT_TRUE(fouten.empty()) << wat << ": " << fouten.size() << " of " << gemeten
                                << " texts below 3:1:\n" << lijst;
  }
};

// The schemes the colour menu offers, and the read-only one.
class ElkSchema : public KleurContrast, public ::testing::WithParamInterface<char> {};

TEST_P(ElkSchema, EveryTextOfEveryPageStandsOutFromItsBackground) {
  const char schema = GetParam();
  Start(schema == 'R' ? 'C' : schema, schema == 'R');
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(hoofd->KleurSchema(), schema);
  MeetAllePaginas(std::string("schema ") + schema);
  Rapporteer(std::string("scheme ") + schema);
}

INSTANTIATE_TEST_SUITE_P(Schemas, ElkSchema, ::testing::Values('A', 'B', 'C', 'E', 'G', 'N', 'R', 'S', 'T', 'W', 'Z'),
                         [](const ::testing::TestParamInfo<char>& i) { return std::string(1, i.param); });

// A scheme picked in the colour menu while every screen is already made
// reaches every label, row and heading made before it.
TEST_F(KleurContrast, ASchemePickedWhileRunningReachesEveryScreenMadeBefore) {
  Start('C');
  ASSERT_FALSE(HasFatalFailure());
  hoofd->MaakAlleSchermen();
  MeetAllePaginas("schema C");
  for (const char* actie : {"mKleurBlauw", "mKleurZwart", "mKleurMorvane", "mKleurGrijs"}) {
    auto* a = hoofd->findChild<QAction*>(actie);
    ASSERT_NE(a, nullptr) << actie;
    a->trigger();
    Wacht();
    MeetAllePaginas(std::string("na ") + actie);
  }
  Rapporteer("schemes picked while running");
}

}  // namespace kleurcontrast
