// The real main window in the mode the program ships in: the first page is
// painted before the other screens and pages are made. A screen or page
// made later must be the same as one the start made: the text search (F3)
// opened in the first second, and a walk over every page compared with a
// window whose screens were all made at once (values, states, colours,
// fonts, frames and overstrike), with the realistic return, a read-only
// return and another colour scheme.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "platform/messages.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/returndata.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/dialogs/zoekdlgext.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace erfgeleverdtest {

struct Wereld {
  const char* naam;
  const char* instellingen;  // extra lines of the settings file
  bool alleenLezen;
};

struct Geleverd : ::testing::Test {
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TfErfMain> hoofd;
  std::string naam;

  Geleverd() {
    // The help beside the program: the start asks for none.
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    ErfDialogen::WisFabrieken();
    boedix::InstalleerProgramma();
    platform::setMessageService(&berichten.service);
  }
  ~Geleverd() override {
    hoofd.reset();
    TZylHoofdForm::ZetSchermenNaEersteTekening(false);
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    returndata::WisAangifte();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
  }

  // The program's start with the realistic return, as the command line
  // opens it; the window is shown but the event loop has not run yet.
  void Start(bool later, const Wereld& w) {
    hoofd.reset();
    returndata::WisAangifte();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                         std::string("[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\n") +
                             w.instellingen);
    naam = xdg.map("aangiften") + "/VanDerBerg";
    const std::string bestand = naam + ".E21A";
    std::filesystem::remove(bestand);
    std::ofstream(bestand, std::ios::binary)
        << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    if (w.alleenLezen) ::chmod(bestand.c_str(), 0444);
    TZylHoofdForm::ZetSchermenNaEersteTekening(later);
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(bestand)});
    hoofd->resize(1366, 768);
    hoofd->show();
  }

  TZylSubForm* Scherm(const char* n) const { return hoofd->GetSubForm(n); }
  // F3: the menu's "Zoeken ..." with its key.
  void Zoeken() {
    QAction* zoeken = hoofd->Actie("Zoeken1");
    ASSERT_EQ(zoeken->shortcut(), QKeySequence(Qt::Key_F3));
    zoeken->trigger();
  }
};

// ---- The text search in the first second ----

TEST_F(Geleverd, TheSearchInTheFirstSecondMakesTheScreensAsTheStartLeftThem) {
  const Wereld w{"blauw", "Kleur=B\nOverstrikemode=1\nKadersOmInvulVelden=1\n", true};
  Start(true, w);
  // Before the first paint: only the first screen is there.
  ASSERT_EQ(Scherm("Bezit"), nullptr);
  ASSERT_EQ(Scherm("Totalen"), nullptr);
  ASSERT_TRUE(hoofd->AlleenLezen());
  // A read-only return shows in the read-only scheme; the user's stays.
  ASSERT_EQ(hoofd->GebruikersKleurSchema(), 'B');
  Zoeken();
  ASSERT_NE(hoofd->ZoekDlgExt(), nullptr);
  hoofd->ZoekDlgExt()->hide();
  TZylSubForm* personalia = Scherm("Personalia");
  ASSERT_NE(personalia, nullptr);
  const QColor achtergrond = personalia->Venster()->palette().color(QPalette::Window);
  for (const char* n : {"Bezit", "Totalen", "Verkrijgers", "Overig"}) {
    SCOPED_TRACE(n);
    TZylSubForm* s = Scherm(n);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->GetAlleenLezen());
    EXPECT_EQ(s->Venster()->palette().color(QPalette::Window), achtergrond);
    EXPECT_EQ(s->Venster()->font().family(), personalia->Venster()->font().family());
    EXPECT_EQ(s->Venster()->font().pointSize(), personalia->Venster()->font().pointSize());
    // Every page was made by the search, each grid as the start set them
    // (the acquirers' screen holds a list, no grid).
    const auto grids = s->Venster()->findChildren<TKolomGrid*>();
    if (std::string(n) != "Verkrijgers") {
      ASSERT_FALSE(grids.isEmpty());
    }
    int fout = 0;
    for (TKolomGrid* g : grids)
      if (!g->AlleenLezen() || !g->OverwriteMode() || g->BorderStyle() != 1) {
        if (++fout <= 3)
          ADD_FAILURE() << g->objectName().toStdString() << " read-only " << g->AlleenLezen() << " overstrike "
                        << g->OverwriteMode() << " frame " << g->BorderStyle();
      }
    EXPECT_EQ(fout, 0) << "of " << grids.size() << " grids";
  }
}

TEST_F(Geleverd, TheSearchListsTheLabelsOfTheTableScreens) {
  Start(true, Wereld{"standaard", "", false});
  Zoeken();
  TZoekDlgExt1* dlg = hoofd->ZoekDlgExt();
  ASSERT_NE(dlg, nullptr);
  std::map<std::string, int> perScherm;
  for (const ZylForms::TZoekInfo& i : dlg->Lijst().Items())
    if (!i.Knoop) {
      const auto tweede = i.Pad.find('\\', 1);
      ++perScherm[i.Pad.substr(1, tweede == std::string::npos ? std::string::npos : tweede - 1)];
    }
  for (const char* n : {"Personalia", "Totalen", "Verkrijgers", "Overig"})
    EXPECT_GT(perScherm[n], 0) << n << " has no label in the search";

  // A label of the deceased's page, found by its text, leads to its page.
  TZylSubForm* personalia = Scherm("Personalia");
  ASSERT_NE(personalia, nullptr);
  std::string tekst;
  for (TNewLabel* l : personalia->Venster()->findChildren<TNewLabel*>())
    if (l->isVisibleTo(personalia->Venster()) && l->Caption().size() >= 12 &&
        l->Caption().find_first_of("_#") == std::string::npos && l->Caption().find("xx") == std::string::npos) {
      tekst = l->Caption();
      break;
    }
  ASSERT_FALSE(tekst.empty());
  dlg->Entry1->setEditText(QString::fromLatin1(tekst.c_str()));
  ASSERT_GT(dlg->lboxContents->count(), 0) << tekst;
  bool opPersonalia = false;
  for (int r = 0; r < dlg->lboxContents->count(); ++r) {
    dlg->lboxContents->setCurrentRow(r);
    opPersonalia |= dlg->Desc->text().startsWith(QStringLiteral("\\Personalia\\"));
  }
  EXPECT_TRUE(opPersonalia) << tekst;
  dlg->hide();
}

// ---- Made later or at once: the same screens ----

std::string Kleur(const QPalette& p, QPalette::ColorGroup groep, QPalette::ColorRole rol) {
  return p.color(groep, rol).name(QColor::HexArgb).toStdString();
}

// How a control looks: the colours it paints with (background and the text
// on it, for the window, the input fields and the buttons), its font, its
// frame and, for a grid, overstrike and the cells' colour.
std::string Opmaak(QWidget* w) {
  const QPalette& p = w->palette();
  const QPalette::ColorGroup groep = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
  std::string s = " kleuren " + Kleur(p, groep, QPalette::Window) + "/" + Kleur(p, groep, QPalette::WindowText) +
                  " " + Kleur(p, groep, QPalette::Base) + "/" + Kleur(p, groep, QPalette::Text) + " " +
                  Kleur(p, groep, QPalette::Button) + "/" + Kleur(p, groep, QPalette::ButtonText);
  const QFont f = w->font();
  s += " letter " + f.family().toStdString() + " " +
       (f.pointSize() > 0 ? std::to_string(f.pointSize()) + "pt" : std::to_string(f.pixelSize()) + "px");
  if (auto* kader = qobject_cast<QFrame*>(w))
    s += " kader " + std::to_string(kader->frameStyle()) + "/" + std::to_string(kader->lineWidth());
  if (auto* e = qobject_cast<QLineEdit*>(w)) s += e->hasFrame() ? " kader" : " zonder-kader";
  if (auto* g = qobject_cast<TKolomGrid*>(w))
    s += std::string(g->OverwriteMode() ? " overschrijven" : " invoegen") + " rand " +
         std::to_string(g->BorderStyle()) + " cellen " + std::to_string(g->Color());
  else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
    s += t->overwriteMode() ? " overschrijven" : " invoegen";
  else if (auto* t = qobject_cast<QTextEdit*>(w))
    s += t->overwriteMode() ? " overschrijven" : " invoegen";
  return s;
}

// Every control of the screen shown, on the notebook pages shown: its
// place, value, state and look, one line each.
void Beschrijf(QWidget* ouder, const std::string& pad, std::vector<std::string>& uit) {
  std::map<std::string, int> gezien;
  auto* stapel = qobject_cast<QStackedWidget*>(ouder);
  for (QObject* o : ouder->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    std::string n = w->objectName().toStdString();
    if (n.empty() || n.rfind("qt_", 0) == 0) n = w->metaObject()->className();
    const std::string plaats = pad + "/" + n + "#" + std::to_string(gezien[n]++);
    std::string s = plaats + (w->isEnabled() ? " aan" : " uit") + (w->isVisible() ? " zichtbaar" : " verborgen");
    if (auto* e = qobject_cast<QLineEdit*>(w))
      s += std::string(e->isReadOnly() ? " alleen-lezen" : "") + " \"" + e->text().toStdString() + "\"";
    else if (auto* l = qobject_cast<QLabel*>(w))
      s += " \"" + l->text().toStdString() + "\"";
    else if (auto* k = qobject_cast<QAbstractButton*>(w))
      s += " \"" + k->text().toStdString() + "\"" + (k->isChecked() ? " aangevinkt" : "");
    else if (auto* c = qobject_cast<QComboBox*>(w))
      s += " " + std::to_string(c->currentIndex()) + " \"" + c->currentText().toStdString() + "\"";
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
      s += std::string(t->isReadOnly() ? " alleen-lezen" : "") + " \"" + t->toPlainText().toStdString() + "\"";
    else if (auto* t = qobject_cast<QTextEdit*>(w))
      s += std::string(t->isReadOnly() ? " alleen-lezen" : "") + " \"" + t->toPlainText().toStdString() + "\"";
    if (auto* g = qobject_cast<TKolomGrid*>(w)) s += g->AlleenLezen() ? " grid-alleen-lezen" : " grid";
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
      const QAbstractItemModel* m = v->model();
      for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
          const QString d = m->data(m->index(r, c)).toString();
          if (!d.isEmpty()) s += " [" + std::to_string(r) + "," + std::to_string(c) + "]" + d.toStdString();
        }
    }
    s += Opmaak(w);
    uit.push_back(s);
    // Of a notebook only the page shown: the others may not be made yet.
    if (stapel && w != stapel->currentWidget()) continue;
    Beschrijf(w, plaats, uit);
  }
}

// The pages of the table of contents, in order.
std::vector<std::string> Paden(const TfErfMain& hoofd) {
  std::vector<std::string> paden;
  for (const TTocRec* r : hoofd.Toc())
    if (r->PaginaNr >= 0 && !r->Pad.empty()) paden.push_back(r->Pad);
  return paden;
}

std::vector<std::string> Wandel(TfErfMain& hoofd, const std::vector<std::string>& paden) {
  std::vector<std::string> uit;
  for (const std::string& pad : paden) {
    hoofd.GaNaarPagina(pad);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    uit.push_back("pagina " + pad + " -> " + hoofd.HuidigPad());
    if (TZylSubForm* s = hoofd.HuidigeSubForm()) {
      uit.push_back("scherm " + s->SchermNaam() + Opmaak(s->Venster()));
      Beschrijf(s->Venster(), s->SchermNaam(), uit);
    }
  }
  return uit;
}

TEST_F(Geleverd, EveryPageMadeLaterIsTheSameAsOneMadeAtOnce) {
  const Wereld werelden[] = {
      {"standaard", "", false},
      {"alleen-lezen", "", true},
      {"zeegroen met kaders en overschrijven", "Kleur=T\nOverstrikemode=1\nKadersOmInvulVelden=1\n", false},
      // A dark scheme: light text, dark grid cells.
      {"donkerblauw", "Kleur=B\n", false},
  };
  for (const Wereld& w : werelden) {
    SCOPED_TRACE(w.naam);
    Start(false, w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
    // Last page first: the later screens' pages are then reached before
    // the program makes them on its own after the first paint.
    std::vector<std::string> paden = Paden(*hoofd);
    ASSERT_GT(paden.size(), 20u);
    std::reverse(paden.begin(), paden.end());
    const std::vector<std::string> meteen = Wandel(*hoofd, paden);

    Start(true, w);
    ASSERT_EQ(hoofd->AlleenLezen(), w.alleenLezen);
    const std::vector<std::string> later = Wandel(*hoofd, paden);
    std::vector<std::string> alle = Paden(*hoofd);
    std::reverse(alle.begin(), alle.end());
    EXPECT_EQ(alle, paden);

    ASSERT_FALSE(meteen.empty());
    int verschillen = 0;
    for (std::size_t i = 0; i < std::max(meteen.size(), later.size()); ++i) {
      const std::string a = i < meteen.size() ? meteen[i] : "(niets)";
      const std::string b = i < later.size() ? later[i] : "(niets)";
      if (a != b && ++verschillen <= 10) ADD_FAILURE() << "at once: " << a << "\nlater:   " << b;
    }
    EXPECT_EQ(verschillen, 0) << "of " << meteen.size() << " lines";
  }
}

}  // namespace erfgeleverdtest
