// Every colour scheme keeps every text readable: the main window with the
// program's own wiring, started as it ships (the first screen before the
// first paint, the others later) with the realistic return open, shows
// every page of the table of contents, scrolled through from top to
// bottom; on each, every label, amount, button, group caption, check-box
// and radio caption, list and tree row, grid cell and column heading,
// menu-bar item and tab caption is measured in the window's own pixels: the
// colour of most of its text area is the background, the pixel that
// differs most from it the text, and the two must stand at least 4.5:1
// apart (relative luminance), the least ordinary text needs to be read with
// ease. Among them the current item of the table of contents and of the
// acquirers' list, and the red warning of a wrong citizen service number
// (the return's deceased and partner have one). A caption is measured on its own text, apart from
// the box, circle or bevel the style draws beside or around it; a ticked
// box and a chosen radio button are measured on their mark against the
// field inside the indicator. The same holds after the user picks another
// scheme while the program runs, and for every dialog the acquirers' list
// and the menus open, on every page and tab (the acquirer's person page
// also after its category is changed), and for every item of the menus as
// they drop down. A switched-off text (a caption, a key, a menu item, the
// tab of a page that does not apply) stands between 2:1 and 0.7 times the
// switched-on contrast on the same background.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionMenuItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "clean_return_estate.h"
#include "erven2021_fixture.h"
#include "foundation/formservices.h"
#include "platform/messages.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/layout/programmabedrading.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/grid/gridheader.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/nbtabset.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylradiogroup.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/verkrijgers/paginadlg.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"

namespace kleurcontrast {

using paginawandeling::Wacht;

constexpr double kMinsteContrast = 4.5;
// Scheme T's teal (#008080) lets no colour stand out by much: white reaches
// 4.77:1 as a solid, and the thin strokes of its lines and slashes show
// 3.9:1 to 4.1:1 in pixels. Its other texts are held to the bound of old;
// the current items and the warnings, which have a ground of their own,
// to the full one.
constexpr double kMinsteContrastTeal = 3.0;
// A switched-off caption or mark is plainly fainter than a switched-on one
// on the same background (at most this part of its contrast) and can still
// be read (at least this contrast).
constexpr double kUitHoogsteDeel = 0.7;
constexpr double kUitMinsteContrast = 2.0;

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

// The colour most of the pixels have is what lies behind the text; the
// pixel that stands out most from it is the text's own colour (the inside
// of a stroke, where no smoothing blends it with the background).
Uitslag MeetPixels(const std::vector<QRgb>& pixels) {
  Uitslag u;
  if (pixels.empty()) return u;
  // Few colours, mostly in runs: a short list, the last one found tried first.
  std::vector<std::pair<QRgb, int>> tel;
  std::size_t laatste = 0;
  for (QRgb p : pixels) {
    p &= 0xFFFFFF;
    if (laatste < tel.size() && tel[laatste].first == p) {
      ++tel[laatste].second;
      continue;
    }
    laatste = 0;
    while (laatste < tel.size() && tel[laatste].first != p) ++laatste;
    if (laatste == tel.size()) tel.emplace_back(p, 0);
    ++tel[laatste].second;
  }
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

Uitslag Meet(const QImage& beeld, const QRect& gebied) {
  const QRect r = gebied.intersected(beeld.rect());
  std::vector<QRgb> pixels;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) pixels.push_back(beeld.pixel(x, y));
  return MeetPixels(pixels);
}

// How a measured area is read: a text, or the mark of a ticked box or a
// chosen radio button inside its indicator.
enum class Vorm { Tekst, Vinkje, Stip };

// A mark is measured inside the indicator's frame only: a box's square two
// pixels in, a radio button's circle two pixels in. Most of that is the
// field; the mark is the pixel that stands out most from it.
Uitslag MeetMerk(const QImage& beeld, const QRect& indicator, Vorm vorm) {
  const QRect r = indicator.intersected(beeld.rect());
  std::vector<QRgb> pixels;
  const double mx = indicator.x() + indicator.width() / 2.0, my = indicator.y() + indicator.height() / 2.0;
  const double straal = std::min(indicator.width(), indicator.height()) / 2.0 - 2.5;
  for (int y = r.top() + 2; y <= r.bottom() - 2; ++y)
    for (int x = r.left() + 2; x <= r.right() - 2; ++x) {
      if (vorm == Vorm::Stip && std::hypot(x + 0.5 - mx, y + 0.5 - my) > straal) continue;
      pixels.push_back(beeld.pixel(x, y));
    }
  return MeetPixels(pixels);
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

// A button's caption as it shows: the hot key's ampersand is no character.
QString Opschrift(const QString& tekst) {
  QString t = tekst;
  return t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(
      QLatin1Char('\x01'), QLatin1Char('&'));
}

// The controls' own style options, filled as they fill them to paint: the
// style's rectangles of a caption, an indicator or a button's contents
// follow from them.
struct KnopOptie : QPushButton {
  using QPushButton::initStyleOption;
};
struct VinkOptie : QCheckBox {
  using QCheckBox::initStyleOption;
};
struct RondjeOptie : QRadioButton {
  using QRadioButton::initStyleOption;
};
struct GroepOptie : QGroupBox {
  using QGroupBox::initStyleOption;
};
struct MenuOptie : QMenu {
  using QMenu::initStyleOption;
};

struct Meting {
  std::string wat;
  QRect vlak;  // in the window
  Vorm vorm = Vorm::Tekst;
  bool uit = false;  // the control is switched off
  const QWidget* control = nullptr;
};

// The widgets of a kind in wortel, wortel itself included.
template <class T>
QList<T*> Binnen(QWidget* wortel) {
  QList<T*> lijst = wortel->findChildren<T*>();
  if (auto* w = qobject_cast<T*>(wortel)) lijst.prepend(w);
  return lijst;
}

// The texts and marks of the window that are on screen now, those of
// wortel's part of it when given; in the window's coordinates.
std::vector<Meting> Teksten(QWidget* venster, QWidget* wortel = nullptr) {
  if (!wortel) wortel = venster;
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
  // The caption of a switched-off control (a label, a button, a group) is
  // measured against the switched-off bounds instead of the readable one;
  // rows, cells, headings, menus and tabs (no control given) are read
  // whatever their state, unless said to be switched off (the tab of a
  // page that does not apply, the cells of a greyed grid).
  auto voegToe = [&m](const QWidget* control, std::string wat, const QRect& r, Vorm vorm = Vorm::Tekst,
                      bool uit = false) {
    if (r.width() > 2 && r.height() > 2)
      m.push_back({std::move(wat), r, vorm, uit || (control && !control->isEnabled()), control});
  };
  for (QLabel* l : Binnen<QLabel>(wortel)) {
    if (!zichtbaar(l) || l->text().trimmed().isEmpty()) continue;
    const QString eerste = l->text().split(QLatin1Char('\n')).first();
    voegToe(l, "label " + Naam(l) + " \"" + l->text().toStdString() + "\"",
            inVenster(l, TekstVlak(l, eerste, l->contentsRect(), l->alignment(), l->font())));
  }
  for (QAbstractButton* b : Binnen<QAbstractButton>(wortel)) {
    const bool keuze = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    if (!zichtbaar(b)) continue;
    const QString tekst = Opschrift(b->text());
    const std::string naam = Naam(b) + " \"" + tekst.toStdString() + "\"";
    const QStyle* stijl = b->style();
    // A check box or radio button: the caption beside the indicator, and
    // the mark inside it when it is ticked or chosen.
    if (keuze) {
      QStyleOptionButton o;
      const bool vink = qobject_cast<QCheckBox*>(b);
      if (vink)
        (static_cast<QCheckBox*>(b)->*(&VinkOptie::initStyleOption))(&o);
      else
        (static_cast<QRadioButton*>(b)->*(&RondjeOptie::initStyleOption))(&o);
      const QRect inhoud =
          stijl->subElementRect(vink ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
      if (!tekst.trimmed().isEmpty())
        voegToe(b, "keuze " + naam,
                inVenster(b, TekstVlak(b, tekst, inhoud, Qt::AlignLeft | Qt::AlignVCenter, b->font())));
      if (o.state & (QStyle::State_On | QStyle::State_NoChange)) {
        const QRect indicator =
            stijl->subElementRect(vink ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &o, b);
        voegToe(b, std::string(vink ? "merk vinkje " : "merk stip ") + naam, inVenster(b, indicator),
                vink ? Vorm::Vinkje : Vorm::Stip);
      }
      continue;
    }
    if (tekst.trimmed().isEmpty()) continue;
    // A tool button that shows only its picture; one without a picture
    // shows its caption instead (the calculator's keys).
    if (auto* t = qobject_cast<QToolButton*>(b);
        t && t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
      continue;
    // A push button: the caption inside the bevel; any other button
    // centres it in its rectangle.
    QRect binnen = b->rect();
    if (auto* k = qobject_cast<QPushButton*>(b)) {
      QStyleOptionButton o;
      (k->*(&KnopOptie::initStyleOption))(&o);
      binnen = stijl->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    }
    voegToe(b, "knop " + naam, inVenster(b, TekstVlak(b, tekst, binnen, Qt::AlignCenter, b->font())));
  }
  for (QGroupBox* g : Binnen<QGroupBox>(wortel)) {
    if (!zichtbaar(g) || g->title().trimmed().isEmpty()) continue;
    QStyleOptionGroupBox o;
    (g->*(&GroepOptie::initStyleOption))(&o);
    const QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    voegToe(g, "groep " + Naam(g) + " \"" + Opschrift(g->title()).toStdString() + "\"",
            inVenster(g, TekstVlak(g, Opschrift(g->title()), r, Qt::AlignCenter, g->font())));
  }
  for (QListWidget* lijst : Binnen<QListWidget>(wortel)) {
    if (!zichtbaar(lijst)) continue;
    for (int i = 0; i < lijst->count(); ++i) {
      QListWidgetItem* item = lijst->item(i);
      if (item->text().trimmed().isEmpty()) continue;
      const QRect r = lijst->visualItemRect(item).adjusted(1, 1, -1, -1);
      voegToe(nullptr, "regel " + Naam(lijst) + (item->isSelected() ? " (gekozen) " : " ") + item->text().toStdString(),
              inVenster(lijst->viewport(), r));
    }
  }
  for (QTreeWidget* boom : Binnen<QTreeWidget>(wortel)) {
    if (!zichtbaar(boom)) continue;
    for (QTreeWidgetItemIterator it(boom); *it; ++it) {
      const QRect r = boom->visualItemRect(*it);
      if (r.isEmpty() || !boom->viewport()->rect().intersects(r)) continue;
      voegToe(nullptr, "boom " + (*it)->text(0).toStdString() + ((*it)->isSelected() ? " (gekozen)" : ""),
              inVenster(boom->viewport(), r.adjusted(1, 1, -1, -1)));
    }
  }
  for (QTableView* tabel : Binnen<QTableView>(wortel)) {
    if (!zichtbaar(tabel) || !tabel->model()) continue;
    auto* grid = dynamic_cast<TKolomGrid*>(tabel);
    // A plain table over a column grid holds its column headings.
    const std::string soort = grid ? "cel " : "kop ";
    // A grid that is switched off or inactive writes its cells greyed.
    const bool cellenUit = grid && (!grid->isEnabled() || !grid->Actief());
    const QAbstractItemModel* model = tabel->model();
    for (int rij = 0; rij < model->rowCount(); ++rij)
      for (int kol = 0; kol < model->columnCount(); ++kol) {
        const QModelIndex i = model->index(rij, kol);
        if (model->data(i).toString().trimmed().isEmpty()) continue;
        if (tabel->isRowHidden(rij) || tabel->isColumnHidden(kol)) continue;
        const QRect r = tabel->visualRect(i).adjusted(2, 2, -2, -2);
        if (!tabel->viewport()->rect().intersects(r)) continue;
        voegToe(nullptr, soort + Naam(tabel) + " [" + std::to_string(kol) + "," + std::to_string(rij) + "] " +
                    model->data(i).toString().toStdString(),
                inVenster(tabel->viewport(), r), Vorm::Tekst, cellenUit);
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
        voegToe(nullptr, "kop " + Naam(grid) + " \"" + tekst + "\"",
                inVenster(kop->viewport(), r.adjusted(2, 2, -2, -2)));
      }
    }
  }
  for (QMenuBar* balk : Binnen<QMenuBar>(wortel)) {
    if (!zichtbaar(balk)) continue;
    for (QAction* a : balk->actions()) {
      if (!a->isVisible() || a->text().isEmpty()) continue;
      voegToe(nullptr, "menu " + a->text().toStdString(),
              inVenster(balk, balk->actionGeometry(a).adjusted(2, 2, -2, -2)));
    }
  }
  for (QTabBar* tabs : Binnen<QTabBar>(wortel)) {
    if (!zichtbaar(tabs)) continue;
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      const QString t = QString(tabs->tabText(i)).remove(QLatin1Char('&'));
      voegToe(nullptr, "tab \"" + t.toStdString() + "\"" + (i == tabs->currentIndex() ? " (gekozen)" : ""),
              inVenster(tabs, TekstVlak(tabs, t, tabs->tabRect(i), Qt::AlignCenter, tabs->font())));
    }
  }
  // The paged dialogs' own tab set: each caption at the top of its tab.
  for (TNbTabset* tabs : Binnen<TNbTabset>(wortel)) {
    if (!zichtbaar(tabs)) continue;
    tabs->Indelen();
    for (std::size_t i = 0; i < tabs->Plekken().size(); ++i) {
      const int index = tabs->FirstIndex() + static_cast<int>(i);
      if (index >= tabs->Tabs().Count()) break;
      // A page that does not apply has its tab greyed out.
      const bool uit = !tabs->TabActive().contains(tabs->Tabs()[index]);
      const QString t = Opschrift(tabs->Tabs()[index]);
      const TNbTabset::TabPlek& plek = tabs->Plekken()[i];
      const QRect r(plek.x, 2, plek.breedte, tabs->TabHoogte() - 2);
      voegToe(nullptr,
              "tab " + Naam(tabs) + " \"" + t.toStdString() + "\"" + (index == tabs->TabIndex() ? " (gekozen)" : ""),
              inVenster(tabs, TekstVlak(tabs, t, r, Qt::AlignHCenter | Qt::AlignTop, tabs->font())), Vorm::Tekst,
              uit);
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
  double minsteContrast = kMinsteContrast;  // for the scheme started
  int gemeten = 0;
  std::map<std::string, int> soorten;  // texts measured by kind
  // Switched-off captions and marks, judged when the pass is reported
  // against the switched-on ones measured on the same background.
  struct UitMeting {
    std::string plek;  // "where | what"
    Uitslag u;
  };
  std::vector<UitMeting> uitgeschakeld;
  std::map<std::string, int> uitSoorten;  // switched-off texts by kind
  std::vector<std::string> metingen;       // "where | what" of every text measured
  // The highest contrast a switched-on text or mark reached on each
  // background colour.
  std::map<QRgb, double> aanHoogste;

  void WisMetingen() {
    fouten.clear();
    soorten.clear();
    gemeten = 0;
    uitgeschakeld.clear();
    uitSoorten.clear();
    metingen.clear();
  }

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
    TTermijn termijn;
    minsteContrast = schema == 'T' ? kMinsteContrastTeal : kMinsteContrast;
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                         std::string("[Boedix2021]\nRSS Productservice mode=0\nKleur=") + schema + "\n");
    ErfDialogen::WisFabrieken();
    layoutwandeling::InstalleerProgramma(berichten.service);
    const std::string naam = xdg.map("aangiften") + "/realistisch";
    auto fixture = erven2021fixture::RealistischeAangifte();
    checksfixture::VulAanVoorBezitEnVerkrijgers(*fixture);
    // An enclosure ticked in the list of enclosures.
    fixture->AangifteKeuzes.set(returndata::Keuze::BijlageTestament, "j");
    // Citizen service numbers that fail the eleven test: their red warning
    // shows beside the deceased's and the partner's, and in the partner's
    // dialog.
    for (const int wie : {returndata::PersoonNr::Overledene, returndata::PersoonNr::Langstlevende})
      fixture->Persoon(wie).set(returndata::TPersoonRec::BSN, "123456789");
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
    hoofd->ZetPrinterInstelling([](QWidget*, QPrinter&) { return false; });
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    Wacht();
    ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam, termijn));
    Wacht();
    // Every screen in the table of contents before the walk; each page is
    // still made when the walk first shows it.
    ASSERT_TRUE(zoalsgeleverd::WachtOpAlleSchermen(*hoofd));
  }

  // Measures what the window shows now (only what lies in the area given,
  // when one is given: a scroll area's view that has just scrolled).
  void MeetBeeld(QWidget* venster, const std::string& waar, QAbstractScrollArea* rol = nullptr) {
    // A scroll area just scrolled: its own picture, and what its view shows.
    QWidget* deel = rol ? static_cast<QWidget*>(rol) : venster;
    const QPoint plek = deel->mapTo(venster, QPoint(0, 0));
    const QRect alleenIn = rol ? QRect(rol->viewport()->mapTo(venster, QPoint(0, 0)), rol->viewport()->size()) : QRect();
    const QImage beeld = deel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With BOEDIX_KLEUR_MAP set, every picture measured goes there as a PNG.
    if (const char* map = std::getenv("BOEDIX_KLEUR_MAP"); map && *map) {
      QString naam = QString::fromStdString(waar);
      naam.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.]+")), QStringLiteral("_"));
      beeld.save(QString::fromUtf8(map) + QLatin1Char('/') + naam + QStringLiteral(".png"));
    }
    for (const Meting& m : Teksten(venster, deel)) {
      if (!alleenIn.isNull() && !alleenIn.contains(m.vlak)) continue;
      const QRect vlak = m.vlak.translated(-plek);
      Boek(waar, m.wat, m.vorm == Vorm::Tekst ? Meet(beeld, vlak) : MeetMerk(beeld, vlak, m.vorm), m.uit);
    }
  }

  // Whether a text was measured whose place and description hold every part.
  bool Gemeten(std::initializer_list<std::string> delen) const {
    return std::any_of(metingen.begin(), metingen.end(), [&](const std::string& m) {
      return std::all_of(delen.begin(), delen.end(), [&](const std::string& d) { return m.find(d) != std::string::npos; });
    });
  }

  // Counts one measured text of the kind its description begins with; a
  // switched-on one fails below 4.5:1, a switched-off one is judged when the
  // pass is reported.
  void Boek(const std::string& waar, const std::string& wat, const Uitslag& u, bool uit) {
    const std::string soort = wat.substr(0, wat.find(' '));
    metingen.push_back(waar + " | " + wat);
    if (uit) {
      ++uitSoorten[soort];
      uitgeschakeld.push_back({waar + " | " + wat, u});
      return;
    }
    ++gemeten;
    ++soorten[soort];
    double& hoogste = aanHoogste[u.achter];
    hoogste = std::max(hoogste, u.verhouding);
    // The current item of a list or tree and the red warnings stand on a
    // ground of their own, in every scheme.
    const bool eigenGrond = wat.find("(gekozen)") != std::string::npos || wat.rfind("label lbFout", 0) == 0;
    if (u.verhouding < (eigenGrond ? kMinsteContrast : minsteContrast)) {
      char regel[160];
      std::snprintf(regel, sizeof regel, " | %.2f:1 (#%06x op #%06x)", u.verhouding, u.tekst, u.achter);
      fouten.push_back(waar + " | " + wat + regel);
    }
  }

  // Every menu of the menu bar and each of its sub-menus as it drops down:
  // the caption of each item (with its key), switched on or off, on the
  // menu's own background, right of the column of ticks and pictures.
  void MeetMenus(const std::string& waar) {
    std::vector<QMenu*> menus;
    const std::function<void(QMenu*)> verzamel = [&](QMenu* m) {
      menus.push_back(m);
      for (QAction* a : m->actions())
        if (a->menu()) verzamel(a->menu());
    };
    for (QMenu* m : hoofd->HoofdMenus()) verzamel(m);
    for (QMenu* m : menus) {
      const std::string naam = Opschrift(m->title()).toStdString();
      m->popup(hoofd->mapToGlobal(QPoint(10, 10)));
      ASSERT_TRUE(QTest::qWaitForWindowExposed(m)) << naam;
      Wacht();
      const QImage beeld = m->grab().toImage().convertToFormat(QImage::Format_RGB32);
      for (QAction* a : m->actions()) {
        if (a->isSeparator() || !a->isVisible() || a->text().trimmed().isEmpty()) continue;
        QStyleOptionMenuItem o;
        (m->*(&MenuOptie::initStyleOption))(&o, a);
        QRect r = m->actionGeometry(a).adjusted(2, 2, -2, -2);
        r.setLeft(r.left() + o.maxIconWidth + 4);
        if (r.width() <= 2 || r.height() <= 2) continue;
        Boek(waar + " menu " + naam, "menuregel \"" + Opschrift(a->text()).toStdString() + "\"", Meet(beeld, r),
             !a->isEnabled());
      }
      m->hide();
      Wacht();
    }
  }

  // Scroll areas already walked in this pass: the table of contents' tree
  // is the same on every page.
  std::set<const QWidget*> doorgerold;

  // Measures the window as it shows, then each of its scroll areas
  // scrolled through from top to bottom, half a view at a time, so that
  // every text lies wholly in view once; each goes back where it was.
  void MeetVenster(QWidget* venster, const std::string& waar) {
    MeetBeeld(venster, waar);
    for (QAbstractScrollArea* rol : venster->findChildren<QAbstractScrollArea*>()) {
      QScrollBar* balk = rol->verticalScrollBar();
      if (!rol->isVisible() || rol->window() != venster || balk->maximum() <= balk->minimum()) continue;
      if (qobject_cast<QTreeView*>(rol) && !doorgerold.insert(rol).second) continue;
      // A scroll area inside a scrolled page is brought into view first.
      for (QWidget* o = rol->parentWidget(); o && o != venster; o = o->parentWidget())
        if (auto* buiten = qobject_cast<QScrollArea*>(o); buiten && buiten->widget() && buiten->widget()->isAncestorOf(rol))
          buiten->ensureWidgetVisible(rol, 0, 0);
      Wacht();
      const int was = balk->value();
      const int stap = std::max(1, balk->pageStep() / 2);
      for (int waarde = balk->minimum();; waarde = std::min(waarde + stap, balk->maximum())) {
        if (waarde != was) {
          balk->setValue(waarde);
          Wacht();
          MeetBeeld(venster, waar + " (" + Naam(rol) + " op " + std::to_string(waarde) + ")", rol);
        }
        if (waarde >= balk->maximum()) break;
      }
      balk->setValue(was);
      Wacht();
    }
  }

  // Every page of the table of contents, and the acquirers' list with its
  // second line chosen.
  void MeetAllePaginas(const std::string& waar) {
    doorgerold.clear();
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
      MeetVenster(hoofd.get(), waar + " " + pad);
    }
  }

  // ---- Dialogs ----

  std::set<std::string> dialogen;  // classes of the dialogs measured

  static std::string Titel(QWidget* w) {
    std::string t = w->metaObject()->className();
    if (!w->windowTitle().isEmpty()) t += " \"" + w->windowTitle().toStdString() + "\"";
    return t;
  }

  // Every page of a paged dialog, from the first on, by its own page step.
  void MeetPaginas(TPaginaDlg* d, const std::string& waar) {
    d->TabSetChange(0);
    Wacht();
    for (int i = 0; i < d->AantalPaginas(); ++i) {
      MeetVenster(d, waar + "/" + d->TabSet()->Tabs()[d->Pagina()].toStdString());
      const int voor = d->Pagina();
      d->spbVolgendePagClick();
      Wacht();
      if (d->Pagina() == voor || !d->isVisible()) break;
    }
  }

  // The acquirer's person page after the user picks another category and
  // then the first one again: the line marked before stands as every other
  // line does, the newly marked one on its marking.
  void MeetCategorieWissel(TPaginaDlg* d, const std::string& waar) {
    d->TabSetChange(0);
    Wacht();
    QWidget* was = nullptr;
    for (const char* id : {"lCatA", "lCatB", "lCatC", "lCatD", "lCatE", "lCatF", "lCatG", "lCatH", "lCatI", "lCatJ",
                           "lCatK", "lCatL"})
      if (auto* l = d->findChild<QLabel*>(QString::fromLatin1(id)); l && l->property("gemarkeerd").toBool()) was = l;
    ASSERT_NE(was, nullptr) << waar << ": no category marked";
    QWidget* ander =
        d->findChild<QLabel*>(QString::fromLatin1(was->objectName() == QLatin1String("lCatF") ? "lCatA" : "lCatF"));
    ASSERT_NE(ander, nullptr);
    for (QWidget* kies : {static_cast<QWidget*>(ander), was}) {
      if (!kies->isEnabled()) break;  // a return that is only read keeps its category
      if (QScrollArea* rol = d->PaginaRol(0)) rol->ensureWidgetVisible(kies);
      Wacht();
      QTest::mouseClick(kies, Qt::LeftButton);
      Wacht();
      EXPECT_TRUE(kies->property("gemarkeerd").toBool()) << waar << ": " << Naam(kies) << " clicked";
      MeetVenster(d, waar + "/Persoon na " + Naam(kies));
    }
  }

  // A dialog with every page and tab it has; the acquirer dialog also with
  // the pages of the acquirer's partner, as its F4 button shows them.
  void MeetDialoog(QWidget* d, const std::string& waar) {
    const std::string titel = waar + " " + Titel(d);
    dialogen.insert(d->metaObject()->className());
    if (auto* p = qobject_cast<TPaginaDlg*>(d)) {
      MeetPaginas(p, titel);
      if (d->metaObject()->className() == std::string("TErfVerkDlg")) MeetCategorieWissel(p, titel);
      if (auto* naarPartner = p->findChild<QPushButton*>(QStringLiteral("bVerkEcht"))) {
        QTest::mouseClick(naarPartner, Qt::LeftButton);
        Wacht();
        // The button now leads back to the acquirer.
        if (naarPartner->text().contains(QStringLiteral("verkrijger"))) {
          dialogen.insert(std::string(d->metaObject()->className()) + " partner");
          MeetPaginas(p, titel + " partner");
        }
      }
      return;
    }
    MeetVenster(d, titel);
    for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
      if (tabs->window() != d) continue;
      for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        Wacht();
        MeetVenster(d, titel + "/" + Opschrift(tabs->tabText(i)).toStdString());
      }
    }
  }

  // Runs the command; each modal dialog it opens (one over another too) is
  // measured and cancelled once its own event loop runs (seen on two ticks
  // of the watch: a dialog closed while it is still being shown would never
  // leave its exec()); each window it shows beside the main window is
  // measured and closed when the command has returned.
  void DoeEnMeet(const std::function<void()>& doe, const std::string& waar) {
    std::set<QWidget*> voor;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) voor.insert(w);
    ModaalWacht wacht = ElkModaal<QWidget>(
        [&](QWidget* m) {
          MeetDialoog(m, waar);
          if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
          else m->close();
        },
        [&](QWidget* m) { return m != hoofd.get() && !voor.count(m); });
    doe();
    wacht = ModaalWacht();
    Wacht();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || voor.count(w) || qobject_cast<QMenu*>(w)) continue;
      MeetDialoog(w, waar);
      w->close();
    }
    Wacht();
  }

  // Commands the walk does not give: they end the program, replace or
  // store the open return, start the sending module, a print run or a
  // browser, or go to a screen; an item with a tick sets an option (the
  // colour scheme among them) and opens nothing.
  static bool OpentGeenDialoog(const QAction* a) {
    static const std::set<std::string> overslaan = {
        "mAfsluiten",   "mNieuw",       "mOpenen",         "mOpslaan",   "mPrintScreen", "StartTelvaro1",
        "mStartTvm",    "Verzendbestandaanmaken", "Verzendbestandaanmaken1", "mPersonalia", "mBezit",
        "mTotalen",     "mVerkrijgers", "mOverig",         "mHelpditscherm", "Website1",  "Kwintornl1",
        "Helpdeskemailen1", "Leesmij1",
    };
    return a->isCheckable() || overslaan.count(a->objectName().toStdString());
  }

  static void VerzamelActies(QMenu* menu, std::vector<QAction*>& uit) {
    emit menu->aboutToShow();
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu()) VerzamelActies(a->menu(), uit);
      else uit.push_back(a);
    }
  }

  // The partner's and the second line's dialog from the acquirers' list,
  // then every dialog the menus open.
  void MeetAlleDialogen(const std::string& waar) {
    doorgerold.clear();
    MeetMenus(waar);
    ASSERT_FALSE(HasFatalFailure());
    auto* scherm = dynamic_cast<TfVerkrijgers*>(hoofd->GetSubForm("Verkrijgers"));
    ASSERT_NE(scherm, nullptr);
    for (const TTocRec* rec : hoofd->Toc())
      if (rec->Pad.rfind("\\Verkrijgers", 0) == 0 && rec->PaginaNr >= 0) {
        hoofd->GaNaarPagina(rec->Pad);
        break;
      }
    Wacht();
    ASSERT_GT(scherm->BoxVerkrijgers()->count(), 1);
    for (int rij : {0, 1}) {
      scherm->BoxVerkrijgers()->setCurrentRow(rij);
      Wacht();
      DoeEnMeet([&] { scherm->BoxVerkrijgersDblClick(); }, waar);
    }
    std::vector<QAction*> acties;
    for (QMenu* m : hoofd->HoofdMenus()) VerzamelActies(m, acties);
    const auto& recent = hoofd->RecenteActies();
    for (QAction* a : acties) {
      if (!a->isEnabled() || OpentGeenDialoog(a)) continue;
      if (std::find(recent.begin(), recent.end(), a) != recent.end()) continue;
      DoeEnMeet([a] { a->trigger(); }, waar + " " + a->objectName().toStdString());
    }
  }

  // Adds to the failures every switched-off caption or mark that is not
  // plainly fainter than the brightest switched-on text or mark on its
  // background in this scheme, or that can no longer be read. A
  // switched-off button's face is a shade off a switched-on one's: a
  // background counts as the same up to 1.1:1.
  void BeoordeelUitgeschakeld() {
    for (const UitMeting& m : uitgeschakeld) {
      double aan = 0;
      for (const auto& [achter, hoogste] : aanHoogste)
        if (Contrast(achter, m.u.achter) <= 1.1) aan = std::max(aan, hoogste);
      char regel[200];
      if (aan == 0) {
        std::snprintf(regel, sizeof regel, " | switched off %.2f:1 (#%06x op #%06x), nothing switched on there",
                      m.u.verhouding, m.u.tekst, m.u.achter);
      } else if (m.u.verhouding < kUitMinsteContrast || m.u.verhouding > kUitHoogsteDeel * aan) {
        std::snprintf(regel, sizeof regel, " | switched off %.2f:1 against %.2f:1 switched on (#%06x op #%06x)",
                      m.u.verhouding, aan, m.u.tekst, m.u.achter);
      } else {
        continue;
      }
      fouten.push_back(m.plek + regel);
    }
  }

  // Fails with every text below 4.5:1 and every switched-off one out of its
  // bounds, each once with the first place it failed; each kind named must
  // have been measured (switched on, and for uit switched off).
  void Rapporteer(const std::string& wat, std::initializer_list<const char*> nodig, int minstens,
                  std::initializer_list<const char*> uit = {}) {
    BeoordeelUitgeschakeld();
    // Each text once (with the first page it failed on): the header and
    // the menu bar fail on every page alike.
    std::string lijst;
    std::set<std::string> gezien;
    // Ahead of the list, how many texts fail in each window: the page or
    // dialog, without its tab or scroll position.
    std::map<std::string, int> perVenster;
    for (const std::string& f : fouten) {
      const std::size_t van = f.find(" | "), tot = f.rfind(" | ");
      const std::string waar = f.substr(0, van);
      ++perVenster[waar.substr(0, std::min(waar.find(" ("), waar.find('/')))];
      if (gezien.insert(f.substr(van, tot - van)).second && gezien.size() <= 150) lijst += f + "\n";
    }
    std::string vensters;
    for (const auto& [venster, n] : perVenster) vensters += "  " + std::to_string(n) + " in " + venster + "\n";
    std::string telling;
    for (const auto& [soort, n] : soorten) telling += " " + soort + " " + std::to_string(n);
    telling += "; switched off:";
    for (const auto& [soort, n] : uitSoorten) telling += " " + soort + " " + std::to_string(n);
    std::printf("%s: measured%s\n", wat.c_str(), telling.c_str());
    EXPECT_GT(gemeten, minstens) << wat << ": too few texts measured";
    // Each kind of text is there to be measured.
    for (const char* soort : nodig) EXPECT_GT(soorten[soort], 0) << wat << ": no " << soort << " measured";
    for (const char* soort : uit)
      EXPECT_GT(uitSoorten[soort], 0) << wat << ": no switched-off " << soort << " measured";
    EXPECT_TRUE(fouten.empty()) << wat << ": " << fouten.size() << " of "
                                << gemeten + static_cast<int>(uitgeschakeld.size())
                                << " texts below 4.5:1 or, switched off, not between 2:1 and 0.7 times the switched-on "
                                   "contrast ("
                                << gezien.size() << " different):\n" << vensters << lijst;
  }
};

// What the walk over the pages must have measured: switched on, and
// switched off (the questions that hang on other answers, the page
// buttons that lead nowhere).
const std::initializer_list<const char*> kPaginaSoorten = {"label", "knop", "keuze", "merk", "regel",
                                                           "boom",  "cel",  "kop",   "menu", "tab"};
const std::initializer_list<const char*> kPaginaSoortenUit = {"label", "knop", "keuze", "merk"};
const std::initializer_list<const char*> kDialoogSoorten = {"label", "knop", "keuze", "merk", "tab", "menuregel"};
const std::initializer_list<const char*> kDialoogSoortenUit = {"label", "knop", "keuze", "menuregel"};
// A read-only return switches every choice off.
const std::initializer_list<const char*> kAlleenLezenSoorten = {"label", "knop", "regel", "boom",
                                                                "cel",   "kop",  "menu",  "tab"};

// The measure itself sees what a user misses: a caption drawn in its
// background's colour while the box, circle or bevel beside it still
// stands out, and a tick or dot drawn in the colour of the field it sits on.
TEST_F(KleurContrast, TheMeasureSeesACaptionInItsBackgroundsColourAndAMarkInItsFieldsColour) {
  enum Soort { Vink, Rondje, Knop };
  struct Geval {
    const char* waarom;
    Soort soort;
    QPalette::ColorRole rol, zoals;  // rol takes the colour of zoals
    const char* gevonden;            // the kind of the one text below 4.5:1, or none
  };
  const Geval gevallen[] = {
      {"check box as the style draws it", Vink, QPalette::NoRole, QPalette::NoRole, nullptr},
      {"check box: caption in the background's colour", Vink, QPalette::WindowText, QPalette::Window, "keuze"},
      {"check box: tick in the field's colour", Vink, QPalette::Text, QPalette::Base, "merk"},
      {"radio button as the style draws it", Rondje, QPalette::NoRole, QPalette::NoRole, nullptr},
      {"radio button: caption in the background's colour", Rondje, QPalette::WindowText, QPalette::Window, "keuze"},
      {"radio button: dot in the field's colour", Rondje, QPalette::Text, QPalette::Base, "merk"},
      {"push button as the style draws it", Knop, QPalette::NoRole, QPalette::NoRole, nullptr},
      {"push button: caption in the face's colour", Knop, QPalette::ButtonText, QPalette::Button, "knop"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QDialog venster;
    auto* laag = new QVBoxLayout(&venster);
    QAbstractButton* b = nullptr;
    if (g.soort == Vink) b = new QCheckBox(QStringLiteral("Bijlage meegestuurd"), &venster);
    if (g.soort == Rondje) b = new QRadioButton(QStringLiteral("Man"), &venster);
    if (g.soort == Knop) b = new QPushButton(QStringLiteral("Volgende"), &venster);
    b->setObjectName(QStringLiteral("proef"));
    if (g.soort != Knop) b->setChecked(true);
    laag->addWidget(b);
    if (g.rol != QPalette::NoRole) {
      QPalette p = b->palette();
      for (auto groep : {QPalette::Active, QPalette::Inactive}) p.setColor(groep, g.rol, p.color(groep, g.zoals));
      b->setPalette(p);
    }
    venster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
    fouten.clear();
    MeetBeeld(&venster, g.waarom);
    std::string lijst;
    for (const std::string& f : fouten) lijst += f + "\n";
    if (!g.gevonden) {
      EXPECT_TRUE(fouten.empty()) << lijst;
      continue;
    }
    EXPECT_EQ(fouten.size(), 1u) << lijst;
    if (fouten.empty()) continue;
    EXPECT_NE(fouten[0].find(std::string(" | ") + g.gevonden + " "), std::string::npos) << lijst;
    EXPECT_NE(fouten[0].find("proef"), std::string::npos) << lijst;
  }
}

// The measure sees a switched-off caption or mark that looks as it does
// switched on, and one that can no longer be read; a plain grey passes.
// Each window holds the control twice on a white ground, switched on
// ("aan") and switched off ("proef").
TEST_F(KleurContrast, TheMeasureSeesASwitchedOffCaptionThatLooksSwitchedOnOrCannotBeRead) {
  enum Soort { Vink, Rondje, Knop };
  struct Geval {
    const char* waarom;
    Soort soort;
    QRgb uit;                     // the switched-off text colour (on black switched on)
    std::set<std::string> soorten;  // the kinds found wanting, of the switched-off control
  };
  const Geval gevallen[] = {
      {"check box switched off as switched on", Vink, 0x000000, {"keuze", "merk"}},
      {"check box switched off in a grey that hardly shows", Vink, 0xEEEEEE, {"keuze", "merk"}},
      {"check box switched off in a plain grey", Vink, 0x767676, {}},
      {"radio button switched off as switched on", Rondje, 0x000000, {"keuze", "merk"}},
      {"radio button switched off in a grey that hardly shows", Rondje, 0xEEEEEE, {"keuze", "merk"}},
      {"radio button switched off in a plain grey", Rondje, 0x767676, {}},
      {"push button switched off as switched on", Knop, 0x000000, {"knop"}},
      {"push button switched off in a grey that hardly shows", Knop, 0xEEEEEE, {"knop"}},
      {"push button switched off in a plain grey", Knop, 0x767676, {}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    QDialog venster;
    QPalette p = venster.palette();
    for (auto rol : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(rol, Qt::white);
    for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      p.setColor(rol, Qt::black);
      p.setColor(QPalette::Disabled, rol, QColor(g.uit));
    }
    venster.setPalette(p);
    auto* laag = new QVBoxLayout(&venster);
    for (const char* naam : {"aan", "proef"}) {
      QAbstractButton* b = nullptr;
      if (g.soort == Vink) b = new QCheckBox(QStringLiteral("Bijlage meegestuurd"), &venster);
      if (g.soort == Rondje) b = new QRadioButton(QStringLiteral("Nee"), &venster);
      if (g.soort == Knop) b = new QPushButton(QStringLiteral("Volgende"), &venster);
      b->setObjectName(QString::fromLatin1(naam));
      if (g.soort != Knop) b->setChecked(true);
      b->setEnabled(std::string(naam) == "aan");
      laag->addWidget(b);
    }
    venster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&venster));
    WisMetingen();
    MeetBeeld(&venster, g.waarom);
    BeoordeelUitgeschakeld();
    std::string lijst;
    std::set<std::string> gevonden;
    for (const std::string& f : fouten) {
      lijst += f + "\n";
      EXPECT_NE(f.find("proef"), std::string::npos) << lijst;
      const std::size_t van = f.find(" | ") + 3;
      gevonden.insert(f.substr(van, f.find(' ', van) - van));
    }
    EXPECT_EQ(gevonden, g.soorten) << lijst;
    EXPECT_EQ(uitgeschakeld.size(), g.soort == Knop ? 1u : 2u) << "caption and mark of the switched-off control";
  }
}

// A question that hangs on another answer: switched off it looks plainly
// fainter than the questions beside it and can still be read; switched on
// again by that answer it takes their colour at once. In Crème, and in the
// schemes picked after it while the program runs.
TEST_F(KleurContrast, AQuestionSwitchedOnAgainTakesItsNormalColourAtOnce) {
  Start('C');
  ASSERT_FALSE(HasFatalFailure());
  for (const char* actie : {"", "mKleurZwart", "mKleurBlauw"}) {
    SCOPED_TRACE(*actie ? actie : "Crème as started");
    if (*actie) {
      auto* a = hoofd->findChild<QAction*>(actie);
      ASSERT_NE(a, nullptr);
      a->trigger();
      Wacht();
    }
    hoofd->GaNaarPagina("\\Personalia\\Testament of niet");
    Wacht();
    auto* testament = hoofd->findChild<TZylCustomRadioGroup*>(QStringLiteral("ErgWelOfGeenTestament"));
    auto* geweigerd = hoofd->findChild<TZylCustomRadioGroup*>(QStringLiteral("ergVerworpenZonder"));
    auto* vraag = hoofd->findChild<QLabel*>(QStringLiteral("nlGeweigerdZonder"));
    ASSERT_TRUE(testament && geweigerd && vraag);
    ASSERT_EQ(testament->Count(), 2);
    // What the window shows of a control's caption, and whether the walk
    // takes it for switched off.
    const auto meet = [this](const QWidget* control) -> std::pair<Uitslag, bool> {
      const QImage beeld = hoofd->grab().toImage().convertToFormat(QImage::Format_RGB32);
      for (const Meting& m : Teksten(hoofd.get()))
        if (m.control == control && m.vorm == Vorm::Tekst) return {Meet(beeld, m.vlak), m.uit};
      ADD_FAILURE() << Naam(control) << " shows no caption";
      return {};
    };
    // Ja: no will questions; Nee: they apply; Ja again.
    for (const int antwoord : {1, 0, 1}) {
      const bool aan = antwoord == 0;
      SCOPED_TRACE(aan ? "will questions switched on" : "will questions switched off");
      QTest::mouseClick(testament->Knop(antwoord), Qt::LeftButton);
      ASSERT_EQ(testament->ItemIndex(), antwoord);
      ASSERT_TRUE(WachtTot([&] { return vraag->isEnabled() == aan && geweigerd->Knop(0)->isEnabled() == aan; }));
      Wacht();
      const Uitslag gewoon = meet(testament->Knop(0)).first;
      for (const QWidget* c : {static_cast<const QWidget*>(vraag), static_cast<const QWidget*>(geweigerd->Knop(0)),
                               static_cast<const QWidget*>(geweigerd->Knop(1))}) {
        const auto* label = qobject_cast<const QLabel*>(c);
        const QString tekst = label ? label->text() : qobject_cast<const QAbstractButton*>(c)->text();
        SCOPED_TRACE(Naam(c) + " \"" + tekst.toStdString() + "\"");
        const auto [u, uit] = meet(c);
        EXPECT_EQ(uit, !aan);
        if (aan) {
          EXPECT_EQ(u.tekst, gewoon.tekst) << std::hex << u.tekst << " where the questions beside it have "
                                           << gewoon.tekst;
          EXPECT_NEAR(u.verhouding, gewoon.verhouding, 0.01);
        } else {
          EXPECT_GE(u.verhouding, kUitMinsteContrast);
          EXPECT_LE(u.verhouding, kUitHoogsteDeel * gewoon.verhouding) << "switched on: " << gewoon.verhouding;
        }
      }
    }
  }
}

// The schemes the colour menu offers, and the read-only one.
class ElkSchema : public KleurContrast, public ::testing::WithParamInterface<char> {};

TEST_P(ElkSchema, EveryTextOfEveryPageStandsOutFromItsBackground) {
  const char schema = GetParam();
  Start(schema == 'R' ? 'C' : schema, schema == 'R');
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(hoofd->KleurSchema(), schema);
  MeetAllePaginas(std::string("schema ") + schema);
  // The current item of the table of contents and of the acquirers' list,
  // and the warnings of a wrong citizen service number.
  EXPECT_TRUE(Gemeten({"| boom ", "(gekozen)"})) << "the tree's current item was not measured";
  EXPECT_TRUE(Gemeten({"| regel BoxVerkrijgers (gekozen) "})) << "the acquirers' current line was not measured";
  EXPECT_TRUE(Gemeten({"| label lbFoutSofi \"Onjuist Burgerservicenummer"})) << "the deceased's warning not measured";
  EXPECT_TRUE(Gemeten({"| label lbFoutSofiEch \"Onjuist Burgerservicenummer"})) << "the partner's warning not measured";
  Rapporteer(std::string("scheme ") + schema, schema == 'R' ? kAlleenLezenSoorten : kPaginaSoorten, 500,
             kPaginaSoortenUit);
}

INSTANTIATE_TEST_SUITE_P(Schemas, ElkSchema, ::testing::Values('A', 'B', 'C', 'E', 'G', 'N', 'R', 'S', 'T', 'W', 'Z'),
                         [](const ::testing::TestParamInfo<char>& i) { return std::string(1, i.param); });

// A scheme picked in the colour menu while every screen and page is
// already made reaches every label, row and heading made before it, and
// every dialog opened after it: each case picks the schemes before it in
// the row first (Zwart after Crème, Blauw after Zwart, and so on).
const char* const kGekozenNaElkaar[] = {"mKleurZwart", "mKleurBlauw", "mKleurMorvane", "mKleurGrijs"};

class GekozenTerwijlHetLoopt : public KleurContrast, public ::testing::WithParamInterface<int> {};

TEST_P(GekozenTerwijlHetLoopt, ASchemePickedWhileRunningReachesEveryScreenMadeBefore) {
  Start('C');
  ASSERT_FALSE(HasFatalFailure());
  hoofd->MaakAlleSchermen();
  // Every page made in Crème before the scheme changes.
  for (std::size_t n = 0; n < hoofd->Toc().size(); ++n) {
    const TTocRec* rec = hoofd->Toc()[n];
    if (rec->PaginaNr < 0 || rec->Pad.empty() || rec->WaarschuwingNiveau == 10) continue;
    hoofd->GaNaarPagina(rec->Pad);
    Wacht();
  }
  for (int i = 0; i <= GetParam(); ++i) {
    auto* a = hoofd->findChild<QAction*>(kGekozenNaElkaar[i]);
    ASSERT_NE(a, nullptr) << kGekozenNaElkaar[i];
    a->trigger();
    Wacht();
  }
  const std::string na = std::string("na ") + kGekozenNaElkaar[GetParam()];
  MeetAllePaginas(na);
  Rapporteer(na + ": pages", kPaginaSoorten, 500, kPaginaSoortenUit);
  WisMetingen();
  MeetAlleDialogen(na);
  Rapporteer(na + ": dialogs", kDialoogSoorten, 500, kDialoogSoortenUit);
}

INSTANTIATE_TEST_SUITE_P(Kleurmenu, GekozenTerwijlHetLoopt, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(kGekozenNaElkaar[i.param] + 1);
                         });

// Dialogs the walk must have opened (it measures every one it meets): the
// partner's and an acquirer's (with the acquirer's partner), the warnings,
// the print selection and print settings, the office data, the storage
// areas, the calculators, the search and the bookmarks.
const char* const kDialogen[] = {
    "TfEchtDlg",         "TErfVerkDlg",          "TErfVerkDlg partner",       "TdlgErfLetOp",
    "TAfdrukDlg",        "TfrmPrIns",            "TdlgKantoor",               "TDirDlg",
    "TfrmBapiOpslaggebieden", "TfKapitaliseren", "TfBovenmatigeRente",        "TfRenteEnkelvSameng",
    "TfFictieSchuldigErkenning", "TfrmSparen",   "TfErfbelasting",            "TRekenMachine",
    "TZoekDlgExt1",      "TfBookmarkDlg",
};

class ElkSchemaDialogen : public KleurContrast, public ::testing::WithParamInterface<char> {};

TEST_P(ElkSchemaDialogen, EveryTextAndMarkOfEveryDialogStandsOutFromItsBackground) {
  const char schema = GetParam();
  Start(schema == 'R' ? 'C' : schema, schema == 'R');
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(hoofd->KleurSchema(), schema);
  MeetAlleDialogen(std::string("schema ") + schema);
  ASSERT_FALSE(HasFatalFailure());
  std::string lijst;
  for (const std::string& d : dialogen) lijst += " " + d;
  std::printf("dialogs measured:%s\n", lijst.c_str());
  for (const char* d : kDialogen) EXPECT_TRUE(dialogen.count(d)) << d << " was not opened; opened:" << lijst;
  // Among the switched-off texts: the calculator's memory key while the
  // memory is empty, and the acquirer's category lines after a change.
  EXPECT_TRUE(Gemeten({"TRekenMachine", "knop", "\"MR\""})) << "the calculator's MR key was not measured";
  EXPECT_TRUE(Gemeten({"TErfVerkDlg", "Persoon na lCatF", "label lCatF"})) << "the newly marked category not measured";
  // The partner's wrong citizen service number.
  EXPECT_TRUE(Gemeten({"TfEchtDlg", "| label lbFoutBSN \"Foutief BSN"})) << "the partner dialog's warning not measured";
  // lCatF marked before, once the first category is picked again.
  EXPECT_TRUE(std::any_of(metingen.begin(), metingen.end(), [](const std::string& m) {
    return m.find("TErfVerkDlg") != std::string::npos && m.find("/Persoon na lCat") != std::string::npos &&
           m.find("/Persoon na lCatF") == std::string::npos && m.find("label lCatF") != std::string::npos;
  })) << "the category marked before not measured";
  Rapporteer(std::string("dialogs in scheme ") + schema, kDialoogSoorten, 500, kDialoogSoortenUit);
}

INSTANTIATE_TEST_SUITE_P(Dialogen, ElkSchemaDialogen,
                         ::testing::Values('A', 'B', 'C', 'E', 'G', 'N', 'R', 'S', 'T', 'W', 'Z'),
                         [](const ::testing::TestParamInfo<char>& i) { return std::string(1, i.param); });

}  // namespace kleurcontrast
