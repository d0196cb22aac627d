// The main window's commands: colour schemes, help, edit commands and the
// back and forward history of visited entries, on three fake screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "foundation/formservices.h"
#include "platform/messages.h"
#include "tests/support/wachttot.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/controls/grid/drawgrid.h"
#include "ui/framework/dialogs/zoekdialoog.h"
#include "ui/framework/forms/bewerkcommando.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/opmaak.h"
#include "ui/framework/forms/screenprint.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

// Records what the colour commands would store, and takes the place of the settings-dependent
// start-up with Registreer. Three screens come from two factories: "Bezit" is a FakeA with several
// pages, the other two are FakeB and differ only in their registered name.
class DrieSchermen : public TZylHoofdForm {
 public:
  // The letters handed to BewaarKleur, oldest first. Its length tells a repeated store of the same
  // letter from no store at all.
  std::vector<char> bewaard;
  bool veelKleuren = true;

  // The order of registration fixes the screen numbers and so which screen counts as first:
  // "Personalia" is 0, "Bezit" 1, "Totalen" 2.
  void RegistreerSubForms() override {
    auto b = [](QWidget*) -> TZylSubForm* { return new fakes::FakeB(); };
    auto a = [](QWidget*) -> TZylSubForm* { return new fakes::FakeA(); };
    RegistreerSubForm("Personalia", b, GetSubFormPaneel());
    RegistreerSubForm("Bezit", a, GetSubFormPaneel());
    RegistreerSubForm("Totalen", b, GetSubFormPaneel());
  }
  void BewaarKleur(char letter, TTermijn&) override { bewaard.push_back(letter); }
  bool MeerDan256Kleuren() const override { return veelKleuren; }
  // The screens and their table of contents without the settings files.
  void Registreer() {
    // Registration comes first because the loop runs to the number of registered names. All three
    // screens are made before the first one starts, so the table of contents already holds their
    // pages when a test looks up a path. Starting the first screen leaves one entry in the
    // history, which the history tests count on.
    RegistreerSubForms();
    for (int i = 0; i < AantalGeregistreerd(); ++i) CreateSubForm(RegistratieNaam(i));
    StartEersteSubForm();
  }
};

// A grid holding its cell editor: the commands go to the grid.
class BewerkGrid : public QWidget, public ZylForms::IBewerkbaar {
 public:
  // The editor is a child, so the focus sits on a plain QLineEdit while the edit interface is on
  // its parent. A command reaches the log only if the main window looks upwards from the focused
  // widget.
  BewerkGrid() : editor(new QLineEdit(this)) {}
  void Knip() override { log.push_back("Knip"); }
  void Kopieer() override { log.push_back("Kopieer"); }
  void Plak() override { log.push_back("Plak"); }
  void MaakOngedaan() override { log.push_back("MaakOngedaan"); }
  QLineEdit* editor;
  std::vector<std::string> log;
};

// The program's own grid: its methods take the commands.
class TelGrid : public TZylDrawGrid {
 public:
  // The editor hangs under the viewport instead of directly under the grid, so the search from the
  // focused widget has to climb past the viewport to find the grid.
  TelGrid() : editor(new QLineEdit(viewport())) {}
  bool Knippen() override { return Noteer("Knippen"); }
  bool Kopieren() override { return Noteer("Kopieren"); }
  bool Plakken() override { return Noteer("Plakken"); }
  bool OngedaanMaken() override { return Noteer("OngedaanMaken"); }
  bool WeigerMuisKlik(int, int) override { return false; }
  void ShiftPijlToets() override {}
  bool VerlaatCel(int, int) override { return false; }
  void ControleerCel() override {}
  void SynchroniseerKolommen() override {}
  void SetSizeGridGoed() override {}
  void BewaarOngedaanInfo() override {}
  bool IsRekenKolom() override { return false; }
  bool IsKolomReadonly(int) override { return false; }
  // Each override logs its own name, and these names differ from those of BewerkGrid ("Kopieren"
  // against "Kopieer"), so a log also shows by which route the command came.
  bool Noteer(const std::string& s) {
    log.push_back(s);
    return true;
  }
  QLineEdit* editor;
  std::vector<std::string> log;
};

// Gives each test a fresh main window with its screens made, a recorder for message boxes and the
// colours as they were. The colours and the message service are global, so what a test changes
// there has to be undone before the next one.
class ZylHoofdCommandoTest : public ::testing::Test {
 protected:
  fakes::Omgeving omgeving;
  platform::RecordingMessageService meldingen;
  std::unique_ptr<DrieSchermen> hoofd;
  // Taken when the fixture is constructed, before SetUp builds a window, so TearDown can put back
  // the colours from before the test.
  ZylForms::TKleurRij begin = ZylForms::HuidigeKleuren();

  // The recorder is installed before the window is made, so a message during the making is caught
  // as well. It is cleared at the end so that a test counts its own messages from zero.
  void SetUp() override {
    platform::setMessageService(&meldingen);
    hoofd.reset(MaakForm<DrieSchermen>());
    hoofd->Registreer();
    meldingen.clear();
  }
  // The window goes first, while the message service it may still use is installed. The global
  // pointer is then cleared because the recorder it points to dies with the fixture.
  void TearDown() override {
    hoofd.reset();
    ZylForms::ZetKleuren(begin);
    platform::setMessageService(nullptr);
  }
  std::string Huidig() const {
    return hoofd->HuidigeSubForm() ? hoofd->HuidigeSubForm()->SchermNaam() : "";
  }
  int Index(const std::string& pad) const {
    int i = -1;
    hoofd->ZoekTocOpPad(pad, i);
    return i;
  }
};

// ---- Colour schemes ----

TEST_F(ZylHoofdCommandoTest, ReadOnlySchemeIsPaleGreenAndNeverStored) {
  // 'G' is a user's choice and is stored. 'R' then changes the colours and KleurSchema, but
  // GebruikersKleurSchema stays 'G' and bewaard keeps its one letter, so the way back to the
  // user's scheme is not lost.
  hoofd->SetKleur('G');
  EXPECT_EQ(hoofd->bewaard, (std::vector<char>{'G'}));
  EXPECT_EQ(KleurAchtergrond, 0xB0B0B0u);
  EXPECT_EQ(ZylForms::HuidigeLabelKleuren().Kop, 0x500000u);
  hoofd->SetKleur('R');
  EXPECT_EQ(KleurAchtergrond, 0xE8FFE8u);
  EXPECT_EQ(KleurGeselecteerd, 0xC0DCC0u);
  EXPECT_EQ(hoofd->palette().color(QPalette::Window), QColor(0xE8, 0xFF, 0xE8));
  EXPECT_EQ(hoofd->KleurSchema(), 'R');
  EXPECT_EQ(hoofd->GebruikersKleurSchema(), 'G');
  EXPECT_EQ(hoofd->bewaard, (std::vector<char>{'G'}));  // Kleur unchanged
  // The scheme in use is 'R' at this point, so going back to 'G' is a real change and stores the
  // letter a second time.
  hoofd->SetKleur(hoofd->GebruikersKleurSchema());
  EXPECT_EQ(KleurAchtergrond, 0xB0B0B0u);
  EXPECT_EQ(hoofd->bewaard, (std::vector<char>{'G', 'G'}));
  // The letter already in use: nothing written, nothing changed.
  hoofd->SetKleur('G');
  EXPECT_EQ(hoofd->bewaard.size(), 2u);
}

// Starts from 'W' so that the colours before the change are known to come from a scheme with a
// row. The new letter becomes both the current and the user's scheme, while the colour row stays
// as 'W' left it.
TEST_F(ZylHoofdCommandoTest, ALetterWithoutARowIsStoredAndChangesNoColour) {
  hoofd->SetKleur('W');
  const ZylForms::TKleurRij voor = ZylForms::HuidigeKleuren();
  hoofd->SetKleur('D');
  EXPECT_EQ(hoofd->KleurSchema(), 'D');
  EXPECT_EQ(hoofd->GebruikersKleurSchema(), 'D');
  EXPECT_EQ(hoofd->bewaard.back(), 'D');
  EXPECT_EQ(ZylForms::HuidigeKleuren(), voor);
}

TEST_F(ZylHoofdCommandoTest, SchemeSFollowsAChangedApplicationPalette) {
  const QPalette oud = QApplication::palette();
  hoofd->SetKleur('S');
  QPalette nieuw = oud;
  nieuw.setColor(QPalette::Base, QColor(0x11, 0x22, 0x33));
  QApplication::setPalette(nieuw);
  QCoreApplication::processEvents();
  // The global colours hold red in the lowest byte: red 0x11, green 0x22 and blue 0x33 make
  // 0x332211. The pale green of the read-only scheme cannot show this order, as its red and blue
  // are equal.
  EXPECT_EQ(KleurAchtergrond, 0x332211u);
  EXPECT_EQ(hoofd->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
  // The application palette outlives the test, so it is put back here. The events are handled
  // while the window still exists.
  QApplication::setPalette(oud);
  QCoreApplication::processEvents();
}

// ---- Help ----

TEST_F(ZylHoofdCommandoTest, HelpWithoutAHelpFileSaysSoAlsoOverADialog) {
  hoofd->ToonHelp();
  fakes::FakeDialoog* d = nullptr;
  // Activeerdialoog makes the dialog and returns it through d, which starts as null. From then on
  // it is the active dialog, so the second call for help runs with a dialog open.
  ASSERT_TRUE(hoofd->Activeerdialoog(d, 0, false));
  ASSERT_EQ(hoofd->ActieveDialoog(), d);
  hoofd->ToonHelp();
  const auto calls = meldingen.calls();
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& c : calls) {
    EXPECT_EQ(c.text, "Geen help beschikbaar");
    EXPECT_EQ(c.kind, platform::MsgKind::Information);
  }
  EXPECT_TRUE(omgeving.help.oproepen.empty());
  // The test deletes the dialog itself, before TearDown takes down the main window.
  delete d;
}

// With a help file set, the global keyword in HelpOnderwerp ends up at the help fake as "trefwoord
// verkrijgers" and no message box appears.
TEST_F(ZylHoofdCommandoTest, HelpWithAHelpFileAsksTheCurrentScreen) {
  hoofd->SetHelpBestand("erf.chm");
  HelpOnderwerp = "verkrijgers";
  hoofd->ToonHelp();
  EXPECT_TRUE(meldingen.calls().empty());
  EXPECT_EQ(omgeving.help.oproepen, (std::vector<std::string>{"trefwoord verkrijgers"}));
}

// ---- Edit commands ----

TEST_F(ZylHoofdCommandoTest, EditCommandsReachAFocusedLineEditAndAGrid) {
  // A separate window, not a part of the main window: the commands find their target through the
  // application's focus, not among the main window's own children.
  QWidget venster;
  auto* laag = new QVBoxLayout(&venster);
  auto* veld = new QLineEdit("abc", &venster);
  auto* grid = new BewerkGrid();
  laag->addWidget(veld);
  laag->addWidget(grid);
  // Focus is given only within an active window, so the window is shown and activated first. The
  // assertion below stops the test if the focus did not arrive, since the commands would then have
  // no proper target.
  fakes::ToonActief(&venster);
  veld->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), veld);
  veld->selectAll();
  hoofd->Knippen();
  EXPECT_EQ(veld->text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "abc");
  hoofd->Plakken();
  hoofd->Plakken();
  EXPECT_EQ(veld->text(), "abcabc");
  hoofd->OngedaanMaken();
  // How much one undo takes back from a QLineEdit is left open; the test asks just that the
  // doubled text is gone.
  EXPECT_NE(veld->text(), "abcabc");
  veld->selectAll();
  hoofd->Kopieren();
  EXPECT_EQ(QApplication::clipboard()->text(), veld->text());

  // The grid's cell editor has the focus: the grid's own methods run and
  // the editor's text stays.
  grid->editor->setText("x");
  grid->editor->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), grid->editor);
  hoofd->Knippen();
  hoofd->Kopieren();
  hoofd->Plakken();
  hoofd->OngedaanMaken();
  EXPECT_EQ(grid->log, (std::vector<std::string>{"Knip", "Kopieer", "Plak", "MaakOngedaan"}));
  // An unchanged "x" shows that the QLineEdit did not carry out the commands as well, next to the
  // grid.
  EXPECT_EQ(grid->editor->text(), "x");

  auto* echt = new TelGrid();
  laag->addWidget(echt);
  echt->editor->setText("y");
  echt->editor->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), echt->editor);
  hoofd->Kopieren();
  hoofd->Plakken();
  EXPECT_EQ(echt->log, (std::vector<std::string>{"Kopieren", "Plakken"}));
  EXPECT_EQ(echt->editor->text(), "y");
}

// ---- Searching by path and the history ----

TEST_F(ZylHoofdCommandoTest, SearchingByPath) {
  // Starts away from the first screen, so that staying put (the empty path) can be told from going
  // to the first entry (a lone backslash). Both count as found and write no debug line; an unknown
  // path returns false and writes one.
  hoofd->StartSubForm("Bezit", "", -1);
  ASSERT_EQ(Huidig(), "Bezit");
  EXPECT_TRUE(hoofd->ZoekTocRecOpPad(""));
  EXPECT_EQ(Huidig(), "Bezit");
  EXPECT_TRUE(hoofd->ZoekTocRecOpPad("\\"));
  EXPECT_EQ(Huidig(), "Personalia");
  EXPECT_TRUE(omgeving.debug.empty());
  EXPECT_FALSE(hoofd->ZoekTocRecOpPad("\\Nergens"));
  EXPECT_EQ(omgeving.debug, (std::vector<std::string>{"TocRec \\Nergens niet gevonden"}));
  EXPECT_TRUE(hoofd->ZoekTocRecOpPad("\\Bezit\\P3"));
  EXPECT_EQ(Huidig(), "Bezit");
  // P3 is page 2, counted from 0, because the hidden page between P1 and P3 keeps its number.
  EXPECT_EQ(hoofd->HuidigeSubForm()->HuidigePagina(), 2);
  // Case is significant; the caption search works alike.
  int i = -1;
  EXPECT_FALSE(hoofd->ZoekTocOpPad("\\bezit", i));
  EXPECT_TRUE(hoofd->ZoekTocOpNaam("Totalen", i));
  EXPECT_EQ(hoofd->Toc()[i]->Tekst, "Totalen");
}

TEST_F(ZylHoofdCommandoTest, BackAndForward) {
  // The history holds pointers to the records of the table itself, so "the same entry" can be
  // checked by address.
  const TTocRec* eerste = hoofd->Geschiedenis().at(0);
  ASSERT_EQ(hoofd->Geschiedenis().size(), 1u);
  hoofd->Terug();  // only the shown entry: nothing
  hoofd->Vooruit();  // nothing ahead: nothing
  EXPECT_EQ(hoofd->Toc()[hoofd->TocIndex()], eerste);
  EXPECT_TRUE(hoofd->VooruitLijst().empty());

  // The visits make the history Totalen, P3, first entry, newest first. Each Terug moves the
  // newest one to the forward list: after two steps the history holds one entry and the forward
  // list two. Vooruit moves them back in reverse order, P3 before Totalen.
  ASSERT_TRUE(hoofd->ZoekTocRecOpPad("\\Bezit\\P3"));
  ASSERT_TRUE(hoofd->ZoekTocRecOpPad("\\Totalen"));
  ASSERT_EQ(hoofd->Geschiedenis().size(), 3u);
  hoofd->Terug();
  EXPECT_EQ(hoofd->Toc()[hoofd->TocIndex()]->Pad, "\\Bezit\\P3");
  hoofd->Terug();
  EXPECT_EQ(hoofd->Toc()[hoofd->TocIndex()], eerste);
  EXPECT_EQ(hoofd->VooruitLijst().size(), 2u);
  hoofd->Vooruit();
  EXPECT_EQ(hoofd->Toc()[hoofd->TocIndex()]->Pad, "\\Bezit\\P3");
  hoofd->Vooruit();
  EXPECT_EQ(Huidig(), "Totalen");
  EXPECT_TRUE(hoofd->VooruitLijst().empty());
}

TEST_F(ZylHoofdCommandoTest, TheForwardListNeverExceeds20) {
  // 25 visits alternating between two pages fill the back list.
  for (int i = 0; i < 24; ++i)
    ASSERT_TRUE(hoofd->ZoekTocRecOpPad(i % 2 == 0 ? "\\Bezit\\P3" : "\\Totalen"));
  // 24 visits plus the entry from the start make 25. The visits alternate because the same entry
  // twice in a row is kept once. Going back 24 times leaves one entry in the history and would put
  // 24 in the forward list, which stops at 20.
  ASSERT_EQ(hoofd->Geschiedenis().size(), 25u);
  for (int i = 0; i < 24; ++i) hoofd->Terug();
  EXPECT_EQ(hoofd->Geschiedenis().size(), 1u);
  EXPECT_EQ(hoofd->VooruitLijst().size(), 20u);
}

}  // namespace

namespace {

// Notes the cursor at the time of each question; answers Cancel.
class CursorMeldingen : public platform::RecordingMessageService {
 public:
  // The cursor is noted before the base class records the call, so wachtcursor gets one value per
  // question. With no override cursor the pointer is null and false is noted. The answer is set
  // first, so it serves this very question.
  int show(const std::string& text, platform::MsgKind kind, unsigned buttons, int helpContext) override {
    const QCursor* c = QGuiApplication::overrideCursor();
    wachtcursor.push_back(c && c->shape() == Qt::WaitCursor);
    answer(platform::mrCancel);
    return RecordingMessageService::show(text, kind, buttons, helpContext);
  }
  std::vector<bool> wachtcursor;
};

// A screen whose image print is counted.
class AfdrukTelScherm : public fakes::FakeB {
 public:
  // Counts before it throws, so a failed print is counted too: one good and one failing print make
  // 2.
  void AfdrukSchermbeeld() override {
    ++afgedrukt;
    if (gooi) throw EZylFouten("Fout bij Afdrukken");
  }
  int afgedrukt = 0;
  bool gooi = false;
};

// One screen, registered only when the test asks for it, so that printing can first be tried on a
// window without a current screen.
class AfdrukHoofd : public TZylHoofdForm {
 public:
  void RegistreerSubForms() override {
    RegistreerSubForm("Scherm", [](QWidget*) -> TZylSubForm* { return new AfdrukTelScherm(); },
                      GetSubFormPaneel());
  }
};

}  // namespace

// Cancel as the answer ends the print after the question. The test then checks that the override
// cursor is gone, so the wait cursor is taken away on the cancelled path as well.
TEST(ZylHoofdAfdruk, TheWindowIsPrintedAfterAskingWithTheWaitCursorMeanwhile) {
  fakes::Omgeving omgeving;
  CursorMeldingen meldingen;
  platform::setMessageService(&meldingen);
  std::unique_ptr<AfdrukHoofd> hoofd(MaakForm<AfdrukHoofd>());
  hoofd->AfdrukVenster();
  ASSERT_EQ(meldingen.calls().size(), 1u);
  // A search from the end limited to position 0 finds only a match at the start, so 0 means
  // "begins with". What follows the fixed words is not compared.
  EXPECT_EQ(meldingen.calls()[0].text.rfind("Afdruk scherm naar ", 0), 0u);
  EXPECT_EQ(meldingen.wachtcursor, (std::vector<bool>{true}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // back to the default

  // No current screen: nothing; a screen: its image print; its failure is
  // reported, not raised.
  meldingen.clear();
  hoofd->DrukSchermAf();
  EXPECT_TRUE(meldingen.calls().empty());
  hoofd->RegistreerSubForms();
  hoofd->StartEersteSubForm();
  auto* scherm = dynamic_cast<AfdrukTelScherm*>(hoofd->HuidigeSubForm());
  ASSERT_NE(scherm, nullptr);
  hoofd->DrukSchermAf();
  EXPECT_EQ(scherm->afgedrukt, 1);
  scherm->gooi = true;
  EXPECT_NO_THROW(hoofd->DrukSchermAf());
  EXPECT_EQ(scherm->afgedrukt, 2);
  ASSERT_EQ(meldingen.calls().size(), 1u);
  EXPECT_EQ(meldingen.calls()[0].text, "Fout bij Afdrukken");
  // Destroyed by hand while the recorder is still installed; left to the end of the scope, it
  // would go after the service was cleared.
  hoofd.reset();
  platform::setMessageService(nullptr);
}

TEST_F(ZylHoofdCommandoTest, TheSchemesColoursReachTheControlsOfTheScreensThroughTheStyling) {
  // The styling function is global, so it is taken away again at the end of the test.
  ZylForms::ZetOpmaker(ZylForms::ZetOpmaakVanKlassen);
  QWidget* scherm = hoofd->GetSubForm("Bezit");
  ASSERT_NE(scherm, nullptr);
  // One box sits on a screen and one directly on the main window. Both are added after the screens
  // were made, so their colours must come from the SetKleur calls below.
  auto* box = new QCheckBox(scherm);
  auto* eigen = new QCheckBox(hoofd.get());
  hoofd->SetKleur('B');  // text 0xFFFFFF
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(eigen->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
  hoofd->SetKleur('W');  // text 0x333333 on white
  EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0x33, 0x33, 0x33));
  ZylForms::ZetOpmaker(nullptr);
}

TEST_F(ZylHoofdCommandoTest, ThePlainSearchGoesToTheChosenEntry) {
  bool gezien = false;
  // Set up before the dialog opens, because OpenZoekDialoog returns only once the dialog has
  // closed; all work on the dialog happens inside this callback.
  const ModaalWacht zoeken = ZodraModaal<TdlgZoeken>([&](TdlgZoeken* d) {
    // Noted in here, as the active dialog is null again by the time the test checks it.
    gezien = hoofd->ActieveDialoog() == d;
    d->SearchKey1->setText("p3");
    // The list shows what the text finds a moment later.
    if (!WachtTot([d] { return d->ZylListBox1->count() > 0; })) {
      ADD_FAILURE() << "the list never showed what p3 finds";
      // Closing the dialog lets OpenZoekDialoog return, so the test fails with a message instead
      // of hanging.
      return d->reject();
    }
    d->ZylListBox1->setCurrentRow(0);
    d->bbOk->click();
  });
  hoofd->OpenZoekDialoog();
  EXPECT_TRUE(zoeken.Gedaan());
  EXPECT_TRUE(gezien);
  EXPECT_EQ(Huidig(), "Bezit");
  EXPECT_EQ(hoofd->HuidigeSubForm()->HuidigePagina(), 2);
  EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
}
