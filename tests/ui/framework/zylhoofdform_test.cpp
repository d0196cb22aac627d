// The main window's start-up chain, screen registry and table of contents,
// with five fake screens.
#include "ui/framework/forms/zylhoofdform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <climits>
#include <memory>
#include <stdexcept>

#include "foundation/gui/screen.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

// Registers "Personalia", "Bezit" (pages P1, _Verborgen, P3), "Totalen",
// "Verkrijgers" and "Mijn Scherm" (pages as Bezit); every start-up step it
// is given writes a line of its own in the timing log.
class VijfSchermen : public TZylHoofdForm {
 public:
  // Holds the recalculations alone. The start-up steps go to the timing log through Stap, so a
  // screen change can be checked without them.
  std::vector<std::string> log;
  // The step that has to throw, compared as a whole with the text given to Stap. Empty means that
  // no step fails.
  std::string gooiIn;

  // The line is written before the throw, so a failing step is in the timing log too.
  void Stap(const std::string& naam) {
    LogTijd(naam);
    if (naam == gooiIn) throw std::runtime_error(naam + " faalt");
  }
  // The order gives the screen numbers 0 to 4. "Mijn_Scherm" is registered with an underscore but
  // goes by "Mijn Scherm" in the log and as screen name.
  void RegistreerSubForms() override {
    Stap("RegistreerSubForms");
    auto b = [](QWidget*) -> TZylSubForm* { return new fakes::FakeB(); };
    auto a = [](QWidget*) -> TZylSubForm* { return new fakes::FakeA(); };
    RegistreerSubForm("Personalia", b, GetSubFormPaneel());
    RegistreerSubForm("Bezit", a, GetSubFormPaneel());
    RegistreerSubForm("Totalen", b, GetSubFormPaneel());
    RegistreerSubForm("Verkrijgers", b, GetSubFormPaneel());
    RegistreerSubForm("Mijn_Scherm", a, GetSubFormPaneel());
  }
  void ControleerSchermResolutie() override { Stap("ControleerSchermResolutie"); }
  void CreateIniBestanden(TTermijn&) override { Stap("CreateIniBestanden"); }
  void VerwerkIniBestand(TTermijn&) override { Stap("VerwerkIniBestand"); }
  void HaalBestandsNamen() override { Stap("HaalBestandsNamen"); }
  void HaalPersoonlijkeInstellingen(TTermijn&) override { Stap("HaalPersoonlijkeInstellingen"); }
  void SetOpslagPrinter() override { Stap("SetOpslagPrinter"); }
  void WinPrinterLees() override { Stap("WinPrinterLees"); }
  void OpenStartDocument() override { Stap("OpenStartDocument"); }
  // False says that no file was opened, and the start-up then goes on to the news feed, which is
  // the last step in the expected log.
  bool CheckAutoOpenBestand() override {
    Stap("CheckAutoOpenBestand");
    return false;
  }
  void StartNieuwsFeed(const std::string& product) override { Stap("StartNieuwsFeed " + product); }
  // Keeps the lines of the timing log as the start-up hands them over, since the log itself is off
  // by the time a test can look.
  void ToonOpstartresultaten(const std::vector<std::string>& regels) override { getoond = regels; }
  // Logged before the throw, like the steps, but in the list of its own. The text thrown is what
  // the message box has to repeat.
  void Calchoofdform() override {
    log.push_back("Calchoofdform");
    if (gooiIn == "Calchoofdform") throw std::runtime_error("de totalen kloppen niet");
  }
  std::vector<std::string> getoond;
};

// Takes the time off each line: eight characters, a blank at index 8 and one more character, so
// "12345678  Stap" becomes "Stap". A line that is shorter or has no blank at that place is kept
// whole, such as the empty last line. The length test also keeps substr(10) within the text.
std::vector<std::string> ZonderTijden(const std::vector<std::string>& regels) {
  std::vector<std::string> uit;
  for (const std::string& r : regels) uit.push_back(r.size() >= 10 && r[8] == ' ' ? r.substr(10) : r);
  return uit;
}

// Makes the window but does not start it: a test chooses between the whole start-up through Start
// and registering screens by hand, which leaves them unmade.
class ZylHoofdFormTest : public ::testing::Test {
 protected:
  fakes::Omgeving omgeving;
  platform::RecordingMessageService meldingen;
  std::unique_ptr<VijfSchermen> hoofd;

  void SetUp() override {
    platform::setMessageService(&meldingen);
    hoofd.reset(MaakForm<VijfSchermen>());
  }
  void TearDown() override {
    hoofd.reset();
    platform::setMessageService(nullptr);
  }
  // The whole start-up, after which all five screens exist and the first is current. Its messages
  // are dropped, so a test counts from zero.
  void Start() {
    hoofd->BouwZyl();
    meldingen.clear();
  }
  std::string Huidig() const {
    return hoofd->HuidigeSubForm() ? hoofd->HuidigeSubForm()->SchermNaam() : "";
  }
  // Needs a current screen; unlike Huidig it has no answer for a window without one.
  int Pagina() const { return hoofd->HuidigeSubForm()->HuidigePagina(); }
};

// The expected list fixes the order: registration before the check of the resolution, all screens
// made before the settings are read, the start document after the caption. The first line comes
// from the constructor, so the log runs from before BouwZyl.
TEST_F(ZylHoofdFormTest, TheStartUpRunsItsStepsInOrderAndLogsEach) {
  hoofd->BouwZyl();
  const std::vector<std::string> verwacht = {
      "TZylHoofdForm.create",
      "TZylHoofdForm.BouwZyl",
      "RegistreerSubForms",
      "ControleerSchermResolutie",
      "TZylHoofdForm.CreateSubForm: Personalia",
      "TZylHoofdForm.CreateSubForm: Bezit",
      "TZylHoofdForm.CreateSubForm: Totalen",
      "TZylHoofdForm.CreateSubForm: Verkrijgers",
      "TZylHoofdForm.CreateSubForm: Mijn Scherm",
      "CreateIniBestanden",
      "VerwerkIniBestand",
      "HaalBestandsNamen",
      "HaalPersoonlijkeInstellingen",
      "SetOpslagPrinter",
      "WinPrinterLees",
      "TZylHoofdForm.InitInfoBalk",
      "TZylHoofdForm.VulCaption",
      "OpenStartDocument",
      "TZylHoofdForm.StartHetProgramma",
      "CheckAutoOpenBestand",
      "StartNieuwsFeed Vadavizu ridaderorive 2021",
      "",
  };
  EXPECT_EQ(ZonderTijden(hoofd->getoond), verwacht);
  // The log is switched off after it has been shown, so later steps add nothing to it.
  EXPECT_FALSE(hoofd->StartLog().Aan());
  EXPECT_TRUE(hoofd->OpstartenKlaar());
  EXPECT_EQ(::HoofdForm, hoofd.get());
  EXPECT_EQ(Huidig(), "Personalia");
  EXPECT_EQ(hoofd->windowTitle().toStdString(), "Vadavizu ridaderorive   (naamloos)");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The steps for the settings share one fate: once CreateIniBestanden throws, HaalBestandsNamen is
// skipped. The later CheckAutoOpenBestand still runs once and the start-up counts as finished,
// with one message box for the failure.
TEST_F(ZylHoofdFormTest, AFailingSettingsStepIsReportedAndTheStartGoesOn) {
  hoofd->gooiIn = "CreateIniBestanden";
  hoofd->BouwZyl();
  const auto c = meldingen.calls();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].text, "Fout bij opstarten:\r\nCreateIniBestanden faalt");
  EXPECT_EQ(c[0].buttons, platform::mbOK);
  const auto regels = ZonderTijden(hoofd->getoond);
  EXPECT_EQ(std::count(regels.begin(), regels.end(), "HaalBestandsNamen"), 0);
  EXPECT_EQ(std::count(regels.begin(), regels.end(), "CheckAutoOpenBestand"), 1);
  EXPECT_TRUE(hoofd->OpstartenKlaar());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Unlike a settings step, a failing registration is not caught and reported: the exception leaves
// BouwZyl without a message box and the start-up stays unfinished. The wait cursor must be gone on
// this path too.
TEST_F(ZylHoofdFormTest, AFailingRegistrationEndsTheConstructionWithTheCursorRestored) {
  hoofd->gooiIn = "RegistreerSubForms";
  EXPECT_THROW(hoofd->BouwZyl(), std::runtime_error);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(meldingen.calls().empty());
  EXPECT_FALSE(hoofd->OpstartenKlaar());
}

TEST_F(ZylHoofdFormTest, StartingAScreenByNameAndPage) {
  Start();
  // Drops what the start-up may have logged, so the one Calchoofdform below belongs to the change
  // of screen.
  hoofd->log.clear();
  // Bezit with no page name and -1: the first screen is left, the totals
  // are recalculated and the first existing page shows.
  EXPECT_TRUE(hoofd->StartSubForm("Bezit", "", -1));
  EXPECT_EQ(Huidig(), "Bezit");
  EXPECT_EQ(Pagina(), 0);
  EXPECT_EQ(hoofd->log, (std::vector<std::string>{"Calchoofdform"}));
  // The last page, then a page name the screen does not have.
  EXPECT_TRUE(hoofd->StartSubForm("Bezit", "", INT_MAX));
  EXPECT_EQ(Pagina(), 2);
  EXPECT_TRUE(hoofd->StartSubForm("Bezit", "Bestaat niet", 0));
  EXPECT_EQ(Pagina(), 0);
  // The page name wins over the number: P3 leads to page 2 although 0 is given. The unknown name
  // just above falls back to page 0.
  EXPECT_TRUE(hoofd->StartSubForm("Bezit", "P3", 0));
  EXPECT_EQ(Pagina(), 2);
  // A blank and "_" name the same screen, in any case.
  EXPECT_EQ(hoofd->SubFormNummer("Mijn_Scherm"), 4);
  EXPECT_EQ(hoofd->SubFormNummer("mijn scherm"), 4);
  EXPECT_TRUE(hoofd->StartSubForm("Mijn_Scherm", "", -1));
  EXPECT_EQ(Huidig(), "Mijn Scherm");
  EXPECT_TRUE(meldingen.calls().empty());
}

// A step of a screen change that fails says in words what did not happen,
// then why: one box, and the change goes on as far as it can.
TEST_F(ZylHoofdFormTest, AFailingStepOfAScreenChangeSaysWhatDidNotHappen) {
  // Each case fills at most one of the two places where a step can throw: a hook of the new screen
  // or the recalculation of the main window.
  struct Geval {
    const char* waarom;
    std::string haakVanBezit;  // the hook of the screen "Bezit" that throws
    std::string stapVanHoofd;  // the main window's step that throws
    std::string melding;
  };
  const Geval gevallen[] = {
      {"the new screen cannot start at its page", "VoorStartOpPagina", "",
       "Het scherm kon niet op de gevraagde pagina worden geopend:\r\nhaak VoorStartOpPagina faalt"},
      {"the recalculation on the way fails", "", "Calchoofdform",
       "De berekening bij het wisselen van scherm is mislukt:\r\nde totalen kloppen niet"},
  };
  Start();
  ASSERT_TRUE(hoofd->StartSubForm("Bezit", "", -1));
  auto* bezit = dynamic_cast<fakes::FakeScherm*>(hoofd->GetSubForm("Bezit"));
  ASSERT_NE(bezit, nullptr);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // Each round starts from another screen, so that going to "Bezit" is a real change. This
    // happens before the failure is set up, and its messages are cleared.
    ASSERT_TRUE(hoofd->StartSubForm("Totalen", "", -1));
    meldingen.clear();
    bezit->haken.gooiIn = g.haakVanBezit;
    hoofd->gooiIn = g.stapVanHoofd;
    hoofd->StartSubForm("Bezit", "", -1);
    // Taken away right after the one call, so the way back to "Totalen" in the next round does not
    // fail as well.
    bezit->haken.gooiIn.clear();
    hoofd->gooiIn.clear();
    ASSERT_EQ(meldingen.calls().size(), 1u);
    EXPECT_EQ(meldingen.calls()[0].text, g.melding);
    // In both cases the new screen is shown despite the failure; the message does not call the
    // change off.
    EXPECT_EQ(Huidig(), "Bezit");
  }
}

TEST_F(ZylHoofdFormTest, AnUnknownScreenIsReportedAndOkStartsTheFirstScreen) {
  Start();
  hoofd->StartSubForm("Totalen", "", -1);
  // Abort comes first because it leaves "Totalen" in place, so both rounds start from the same
  // screen. OK then goes to the first screen.
  for (int antwoord : {platform::mrAbort, platform::mrOk}) {
    SCOPED_TRACE(antwoord);
    meldingen.clear();
    meldingen.answer(antwoord);
    EXPECT_FALSE(hoofd->StartSubForm("Onbekend", "", -1));
    const auto c = meldingen.calls();
    ASSERT_EQ(c.size(), 1u);
    // An unknown name gives number -1, and that is the index the message quotes.
    EXPECT_EQ(c[0].text, "Het scherm kon niet worden geopend:\r\nLijstindex buiten bereik (-1)");
    EXPECT_EQ(c[0].buttons, platform::mbOK | platform::mbAbort);
    EXPECT_EQ(Huidig(), antwoord == platform::mrOk ? "Personalia" : "Totalen");
  }
}

// The questions whether there is a next or previous screen look at the ends of the list, but the
// moves themselves wrap: at the first screen there is no previous one, yet going back leads to the
// last. Backwards arrives at the last page of a screen (2), forwards at the first (0).
TEST_F(ZylHoofdFormTest, NextAndPreviousScreenWrapAround) {
  Start();
  EXPECT_FALSE(hoofd->HeeftVorigeSubForm());
  EXPECT_TRUE(hoofd->HeeftVolgendeSubForm());
  hoofd->GaNaarVorigeSubForm();  // from the first: the last, at its last page
  EXPECT_EQ(Huidig(), "Mijn Scherm");
  EXPECT_EQ(Pagina(), 2);
  EXPECT_FALSE(hoofd->HeeftVolgendeSubForm());
  EXPECT_TRUE(hoofd->HeeftVorigeSubForm());
  hoofd->GaNaarVolgendeSubForm();  // from the last: the first
  EXPECT_EQ(Huidig(), "Personalia");
  hoofd->GaNaarVolgendeSubForm();
  EXPECT_EQ(Huidig(), "Bezit");
  EXPECT_EQ(Pagina(), 0);
}

TEST_F(ZylHoofdFormTest, MakingAllScreensMakesEveryScreenInTurnWithTheReadOnlyState) {
  // Registers without BouwZyl, so no screen exists yet and the test can watch them being made.
  hoofd->RegistreerSubForms();
  EXPECT_TRUE(hoofd->GemaakteSchermen().empty());
  // Set before there is a screen to tell, so each screen has to take over the read-only state when
  // it is made.
  hoofd->SetAlleenLezen(true);
  hoofd->MaakAlleSchermen();
  ASSERT_EQ(hoofd->GemaakteSchermen().size(), 5u);
  const char* const volgorde[] = {"Personalia", "Bezit", "Totalen", "Verkrijgers", "Mijn Scherm"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(hoofd->GemaakteSchermen()[i].first, volgorde[i]);
    EXPECT_TRUE(hoofd->GetSubForm(volgorde[i])->GetAlleenLezen()) << volgorde[i];
  }
  // Made once: a second call makes nothing new.
  hoofd->MaakAlleSchermen();
  EXPECT_EQ(hoofd->GemaakteSchermen().size(), 5u);
}

TEST_F(ZylHoofdFormTest, APathLookedUpMakesTheScreensUpToTheOneThatHoldsIt) {
  hoofd->RegistreerSubForms();
  hoofd->StartEersteSubForm();
  ASSERT_EQ(hoofd->GemaakteSchermen().size(), 1u);
  // Screens are made one by one in order of registration until the path is found. "Totalen" is the
  // third, so three exist and asking for "Verkrijgers" gives null.
  EXPECT_TRUE(hoofd->ZoekTocRecOpPad("\\Totalen"));
  EXPECT_EQ(Huidig(), "Totalen");
  EXPECT_EQ(hoofd->GemaakteSchermen().size(), 3u);
  EXPECT_EQ(hoofd->GetSubForm("Verkrijgers"), nullptr);
  // A path no screen holds has made them all, and is not found.
  EXPECT_FALSE(hoofd->ZoekTocRecOpPad("\\Nergens"));
  EXPECT_EQ(hoofd->GemaakteSchermen().size(), 5u);
  // The failed search made the remaining screens but did not change the current one.
  EXPECT_EQ(Huidig(), "Totalen");
}

// ---- Table of contents ----

TEST_F(ZylHoofdFormTest, PathsOfHeadingsAndPages) {
  TTocRec personalia;
  personalia.Tekst = "Personalia";
  personalia.Niveau = 1;
  personalia.PaginaNr = -1;
  TTocRec overledene;
  overledene.Tekst = "Overledene";
  overledene.Niveau = 2;
  overledene.PaginaNr = 0;
  // The heading goes in first, as the page below it takes its path from the headings above: level
  // 1 "Personalia" and level 2 "Overledene" give \Personalia\Overledene. The heading itself, with
  // page -1, gets no path. The table keeps the address of the record, so a record must stay alive
  // and in place while the table is used.
  hoofd->VoegTocRecToe(personalia, 0);
  hoofd->VoegTocRecToe(overledene, 0);
  EXPECT_EQ(personalia.Pad, "");
  EXPECT_EQ(overledene.Pad, "\\Personalia\\Overledene");
  ASSERT_EQ(hoofd->Toc().size(), 2u);
  EXPECT_EQ(hoofd->Toc()[1], &overledene);  // the same record, not a copy
}

TEST_F(ZylHoofdFormTest, EscOnTheFirstPageRunsTheScreensTopLevelHook) {
  Start();
  // The table holds each screen's heading and pages; Personalia's first
  // page follows its heading.
  auto* p = static_cast<fakes::FakeScherm*>(hoofd->HuidigeSubForm());
  // A heading and its first page can carry the same text, which is why the name appears twice in
  // this path.
  ASSERT_EQ(hoofd->Toc()[hoofd->TocIndex()]->Pad, "\\Personalia\\Personalia");
  p->haken.log.clear();
  // The page directly after the screen's heading has no level above it, so Esc runs the hook and
  // the screen stays.
  p->EscIngedrukt();
  EXPECT_EQ(p->haken.log, (std::vector<std::string>{"EscOpBovensteNiveau"}));
  EXPECT_EQ(Huidig(), "Personalia");
  // On P3 of Bezit, Esc goes to the first page after Bezit's heading.
  hoofd->StartSubForm("Bezit", "P3", 0);
  auto* b = static_cast<fakes::FakeScherm*>(hoofd->HuidigeSubForm());
  b->haken.log.clear();
  // P3 does have somewhere to go, so Esc moves to page 0 and the hook stays silent.
  b->EscIngedrukt();
  EXPECT_EQ(Pagina(), 0);
  EXPECT_EQ(std::count(b->haken.log.begin(), b->haken.log.end(), "EscOpBovensteNiveau"), 0);
}

TEST_F(ZylHoofdFormTest, TheHistoryKeepsTheNewest25PagesOnce) {
  Start();
  TZylSubForm* scherm = hoofd->HuidigeSubForm();
  // Thirty entries on the current page, told apart by their choice number.
  std::vector<TTocRec> recs(30);
  for (int i = 0; i < 30; ++i) {
    recs[i].Tekst = "Keuze " + std::to_string(i + 1);
    recs[i].Niveau = 3;
    recs[i].PaginaNr = scherm->HuidigePagina();
    // All thirty share one page, so the choice number is what lets KoppelTocAanPagina find the
    // right record after SetKeuze.
    recs[i].KeuzeNr = i + 1;
    hoofd->VoegTocRecToe(recs[i], 0);
  }
  for (int i = 0; i < 30; ++i)
    for (int keer = 0; keer < 2; ++keer) {  // the same entry twice: once
      scherm->SetKeuze(i + 1);
      hoofd->KoppelTocAanPagina(scherm);
    }
  // Sixty calls give thirty different entries, as each repeat counts once. The newest 25 remain,
  // so Keuze 30 is at index 0 and Keuze 6 (30 - 24) at index 24. The entry from the start-up has
  // dropped out too.
  ASSERT_EQ(hoofd->Geschiedenis().size(), 25u);
  EXPECT_EQ(hoofd->Geschiedenis()[0]->Tekst, "Keuze 30");
  EXPECT_EQ(hoofd->Geschiedenis()[1]->Tekst, "Keuze 29");
  EXPECT_EQ(hoofd->Geschiedenis()[24]->Tekst, "Keuze 6");
  EXPECT_EQ(hoofd->Toc()[hoofd->TocIndex()], &recs[29]);
}

TEST_F(ZylHoofdFormTest, WarningLevelsPerEntry) {
  Start();
  hoofd->StartSubForm("Bezit", "", -1);
  const int nr = hoofd->SubFormNummer("Bezit");
  int eerste = -1;
  // Looks for the entry of page 0; the heading of the same screen has the same screen number but
  // page -1.
  for (int i = 0; i < static_cast<int>(hoofd->Toc().size()); ++i)
    if (hoofd->Toc()[i]->SubFormNr == nr && hoofd->Toc()[i]->PaginaNr == 0) eerste = i;
  ASSERT_GE(eerste, 0);
  // Three warnings on one entry. Going by the results, the last number separates two groups: the
  // first group yields its highest level, 9 out of 7 and 9, and the second its 3 apart from it.
  // The text asked for with 0 joins "a" and "b" and leaves out "c".
  hoofd->Waarschuwingen2() = {{"a", 7, eerste, 0}, {"b", 9, eerste, 0}, {"c", 3, eerste, 1}};
  hoofd->VerversWaarschuwingen(nullptr);
  EXPECT_EQ(hoofd->Toc()[eerste]->WaarschuwingNiveau, 9);
  EXPECT_EQ(hoofd->Toc()[eerste]->WaarschuwingNiveau2, 3);
  EXPECT_EQ(hoofd->GetWaarschuwingTekst(0), "a\r\nb");
  // Bezit's heading (page -1) does not exist as a page: 10.
  for (TTocRec* r : hoofd->Toc())
    if (r->SubFormNr == nr && r->PaginaNr == -1) { EXPECT_EQ(r->WaarschuwingNiveau, 10); }
}

TEST_F(ZylHoofdFormTest, SearchingTheTable) {
  Start();
  // Blanks alone are not searched for: the screen stays and no debug line is written, unlike with
  // "xyz", which also stays but is reported.
  hoofd->ZoekTocRecMetSubstring("   ");
  EXPECT_EQ(Huidig(), "Personalia");
  EXPECT_TRUE(omgeving.debug.empty());
  // The text is compared with the path, so it can hold the separator and thereby pick one page of
  // one screen.
  hoofd->ZoekTocRecMetSubstring("Mijn Scherm\\P3");
  EXPECT_EQ(Huidig(), "Mijn Scherm");
  EXPECT_EQ(Pagina(), 2);
  hoofd->ZoekTocRecMetSubstring("xyz");
  EXPECT_EQ(Huidig(), "Mijn Scherm");
  ASSERT_FALSE(omgeving.debug.empty());
  EXPECT_EQ(omgeving.debug.back(), "TocRec met substring \"xyz\" niet gevonden");
}

}  // namespace

// ---------------------------------------------------------------------------
// Window size, tree width, close query, read-only, mouse, show/hide
// ---------------------------------------------------------------------------
namespace {

// Installs itself as the source of the screen's measurements while it lives and removes itself at
// the end. Breedte reads the field at each call, so a test can change the width along the way.
struct VastScherm : wtAlgAll::SchermInfo {
  int breedte;
  explicit VastScherm(int b) : breedte(b) { wtAlgAll::ZetSchermInfo(this); }
  ~VastScherm() override { wtAlgAll::ZetSchermInfo(nullptr); }
  int Breedte() const override { return breedte; }
  int Hoogte() const override { return 1080; }
  int BitsPerPixel() const override { return 32; }
  int PixelsPerInch() const override { return 96; }
};

// A tree that records its width and whether it is shown; setting the width
// tries to set it again (as a splitter's own move report would).
class BoomVanTest : public ITocBoom {
 public:
  // Set just around the call under test. While it is null, setting the width calls nothing back.
  TZylHoofdForm* hoofd = nullptr;
  int breedte = 90;
  bool zichtbaar = true;
  // The widths given to the tree, in order. A nested change that got through would show up here.
  std::vector<int> gezet;
  // Returns some pointer other than null as the handle of a node; the tests do not look at the
  // nodes.
  void* VoegKnoopToe(void*, const std::string&) override { return this; }
  void ZetKnoopPad(void*, const std::string&) override {}
  void ZetKnoopTekst2(void*, const std::string&) override {}
  std::string GeselecteerdPad() const override { return {}; }
  void SelecteerKnoop(const std::string&) override {}
  void Verberg() override { zichtbaar = false; }
  void Toon() override { zichtbaar = true; }
  int Breedte() const override { return breedte; }
  // Notes the width before it calls back, so the list stays in order. The call back asks for 7
  // more than was just set, a value that no expected result contains.
  void ZetBreedte(int b) override {
    breedte = b;
    gezet.push_back(b);
    if (hoofd) hoofd->SetWijdteBoom(b + 7);  // ignored: a call is running
  }
};

// A screen that counts what the main window asks of it.
class TelScherm : public fakes::FakeB {
 public:
  int beeindigd = 0;
  // Counts the UpdateDone messages, which the show and hide test reads as the sign that the focus
  // is placed.
  int focus1436 = 0;
  bool magSluiten = true;
  int sluitVragen = 0;
  void BeeindigInvoer() override {
    ++beeindigd;
    FakeB::BeeindigInvoer();
  }
  // Counted before the answer is worked out, so a refusing screen counts as asked too.
  bool SluitVraag() override {
    ++sluitVragen;
    return FakeB::SluitVraag() && magSluiten;
  }
  // Looks at the message and passes it on, so the screen handles it as it would without the
  // counting.
  bool Bericht(const platform::qt::MessageEvent& e) override {
    if (e.msg() == static_cast<int>(platform::qt::Msg::UpdateDone)) ++focus1436;
    return FakeB::Bericht(e);
  }
};

// Keeps the logging start-up steps of VijfSchermen but registers two counting screens instead of
// the five, so that GetSubForm yields a TelScherm for either name.
class TelSchermen : public VijfSchermen {
 public:
  bool magSluiten = true;
  void RegistreerSubForms() override {
    auto t = [](QWidget*) -> TZylSubForm* { return new TelScherm(); };
    RegistreerSubForm("Personalia", t, GetSubFormPaneel());
    RegistreerSubForm("Bezit", t, GetSubFormPaneel());
  }
  bool MagSluiten() override { return magSluiten; }
};

// Runs the whole start-up with a fixed screen size and a recording tree. Both are declared before
// the window, so they exist before it is made and outlive it.
class HoofdVensterTest : public ::testing::Test {
 protected:
  fakes::Omgeving omgeving;
  platform::RecordingMessageService meldingen;
  VastScherm scherm{1920};
  BoomVanTest boom;
  std::unique_ptr<TelSchermen> hoofd;

  void SetUp() override {
    platform::setMessageService(&meldingen);
    // The measurements are global and one test changes them, so each test starts from the
    // defaults.
    Venstermaten = TVenstermaten{};
    hoofd.reset(MaakForm<TelSchermen>());
    // Coupled before the start-up, so the tree is known from the first step on. The window is then
    // set to its minimum size, where a tree of 90 leaves no extra width.
    hoofd->ZetTocBoom(&boom);
    hoofd->BouwZyl();
    hoofd->resize(760, 586);
    meldingen.clear();
  }
  void TearDown() override {
    hoofd.reset();
    platform::setMessageService(nullptr);
  }
  // The cast is sound because both registered names make a TelScherm. The name has to be one of
  // the two, as another gives no screen.
  TelScherm* Scherm(const char* naam) { return static_cast<TelScherm*>(hoofd->GetSubForm(naam)); }
};

}  // namespace

TEST_F(HoofdVensterTest, TheTreeWidthFitsTheWindowAndARunningChangeIgnoresAnother) {
  // Window width = tree width + minimum window width (760) - tree constant (90).
  struct Geval {
    int scherm, gevraagd, boom, venster;
    bool zichtbaar;
  };
  const Geval gevallen[] = {
      {1920, 150, 150, 820, true},  // 150 + 760 - 90
      {1920, 90, 90, 760, true},
      {1920, 0, 0, 670, false},     // hidden: width 1 to the tree, 0 counted
      {800, 400, 130, 800, true},   // wider than the screen: 800 - 760 + 90
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.gevraagd);
    scherm.breedte = g.scherm;
    // Asking for the width already in use changes nothing, so each row begins at another width: 91
    // when 90 is asked for, otherwise 90.
    hoofd->SetWijdteBoom(g.gevraagd == 90 ? 91 : 90);  // a different start
    boom.gezet.clear();
    boom.hoofd = hoofd.get();
    // The tree calls back during this call. In the first row that asks for 157 while 150 is being
    // set; the running change ignores it, so the widths stay 150 and 820.
    hoofd->SetWijdteBoom(g.gevraagd);
    boom.hoofd = nullptr;
    EXPECT_EQ(hoofd->HuidigeBoomBreedte(), g.boom);
    // A hidden tree gets width 1 while the window counts 0 for it: 0 + 760 - 90 = 670.
    EXPECT_EQ(boom.breedte, g.zichtbaar ? g.boom : 1);
    EXPECT_EQ(boom.zichtbaar, g.zichtbaar);
    EXPECT_EQ(hoofd->width(), g.venster);
    EXPECT_FALSE(hoofd->BoomWijzigingBezig());
    // The nested call from inside the change never got through.
    for (int b : boom.gezet) EXPECT_TRUE(b == g.boom || b == 1 || b == g.gevraagd) << b;
  }
  // The same width again changes nothing.
  boom.gezet.clear();
  hoofd->SetWijdteBoom(hoofd->HuidigeBoomBreedte());
  EXPECT_TRUE(boom.gezet.empty());
}

TEST_F(HoofdVensterTest, TheResizeGuardKeepsTheMinimumAndGivesExtraWidthToTheTree) {
  hoofd->SetWijdteBoom(90);
  // Wider: the tree takes the extra width (1000 - 760 + 90 = 330).
  hoofd->resize(1000, 700);
  // Called by hand because the window is not shown, and Qt holds back the resize event of a hidden
  // widget until it is.
  hoofd->BewaakVenstermaat();
  EXPECT_EQ(hoofd->HuidigeBoomBreedte(), 330);
  EXPECT_EQ(hoofd->width(), 1000);
  // Too low: the minimum height; the screens keep their constant size.
  hoofd->resize(1000, 300);
  hoofd->BewaakVenstermaat();
  EXPECT_EQ(hoofd->height(), 586);
  auto* p = dynamic_cast<QWidget*>(Scherm("Personalia"));
  // The screen keeps its 660 by 426 although the window is 1000 wide; the extra room goes to the
  // tree.
  EXPECT_EQ(p->geometry(), QRect(0, 0, 660, 426));
  // Without a tree constant the width has a minimum too.
  Venstermaten.BoomBreedte = 0;
  hoofd->resize(500, 600);
  hoofd->BewaakVenstermaat();
  EXPECT_EQ(hoofd->width(), 760);
  Venstermaten = TVenstermaten{};
  // While closing nothing is guarded.
  hoofd->ZetSluiten();
  // 300 is below the minimum of 586, so a height that stays shows that the guard did nothing.
  hoofd->resize(700, 300);
  hoofd->BewaakVenstermaat();
  EXPECT_EQ(hoofd->height(), 300);
}

TEST_F(HoofdVensterTest, EveryScreenIsAskedOnCloseAndAnyRefusalKeepsTheWindowOpen) {
  hoofd->StartSubForm("Bezit", "", 0);
  struct Geval {
    bool hoofdMag, personaliaMag, bezitMag, verwacht;
  };
  const Geval gevallen[] = {{true, true, true, true},
                            {false, true, true, false},
                            {true, false, true, false},
                            {true, true, false, false}};
  for (const Geval& g : gevallen) {
    hoofd->magSluiten = g.hoofdMag;
    Scherm("Personalia")->magSluiten = g.personaliaMag;
    Scherm("Bezit")->magSluiten = g.bezitMag;
    Scherm("Personalia")->sluitVragen = Scherm("Bezit")->sluitVragen = 0;
    // The question does not stop at the first refusal: in the second row the main window refuses
    // and in the third the first screen, and still each screen is asked exactly once.
    EXPECT_EQ(hoofd->SluitVraag(), g.verwacht);
    EXPECT_EQ(Scherm("Personalia")->sluitVragen, 1);
    EXPECT_EQ(Scherm("Bezit")->sluitVragen, 1);
  }
  // Through the window system: a refusal keeps the window shown.
  hoofd->show();
  Scherm("Bezit")->magSluiten = false;
  // A refusing screen must also hold back Qt's own way of closing, where close() returns false if
  // the window does not accept it.
  EXPECT_FALSE(hoofd->close());
  EXPECT_TRUE(hoofd->isVisible());
}

// The state is passed on to screens that already exist, whether current or not, and the caption
// gains and loses its suffix along with it.
TEST_F(HoofdVensterTest, ReadOnlyReachesEveryScreenAndTheCaption) {
  hoofd->SetAlleenLezen(true);
  EXPECT_TRUE(Scherm("Personalia")->GetAlleenLezen());
  EXPECT_TRUE(Scherm("Bezit")->GetAlleenLezen());
  EXPECT_EQ(hoofd->windowTitle().toStdString(), "Vadavizu ridaderorive   (naamloos) (Vergrendeld)");
  hoofd->SetAlleenLezen(false);
  EXPECT_FALSE(Scherm("Bezit")->GetAlleenLezen());
  EXPECT_EQ(hoofd->windowTitle().toStdString(), "Vadavizu ridaderorive   (naamloos)");
}

TEST_F(HoofdVensterTest, ALeftClickEndsTheInputOrAsksTheOpenDialogToClose) {
  hoofd->show();
  TelScherm* p = Scherm("Personalia");
  ASSERT_EQ(hoofd->HuidigeSubForm(), p);
  auto klik = [](QWidget* w, Qt::MouseButton knop) {
    // Built by hand and sent straight to the widget, so no real mouse is needed. The events are
    // processed afterwards because the reaction may come later than the click itself.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), knop,
                  knop, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
  };
  klik(hoofd->GetSubFormPaneel(), Qt::LeftButton);
  // The count is not reset first, so 1 also says that the start-up did not end the input of this
  // screen.
  EXPECT_EQ(p->beeindigd, 1);
  klik(hoofd->GetSubFormPaneel(), Qt::RightButton);
  EXPECT_EQ(p->beeindigd, 1);
  // A click in another window is not the main window's.
  QWidget ander;
  ander.show();
  klik(&ander, Qt::LeftButton);
  EXPECT_EQ(p->beeindigd, 1);
}

TEST_F(HoofdVensterTest, ShowingAndHidingTheWindowPlacesTheScreensFocus) {
  TelScherm* p = Scherm("Personalia");
  p->focus1436 = 0;
  hoofd->show();
  // How many messages a show brings is left open, so the test asks for at least one here and for
  // more than before after hiding.
  EXPECT_GE(p->focus1436, 1);
  const int na = p->focus1436;
  hoofd->hide();
  EXPECT_GT(p->focus1436, na);
}

TEST_F(HoofdVensterTest, StepOneMakesTheWindowTheMainWindowOfThePlainLayersUntilItGoes) {
  // Two globals refer to the window: the one of the plain layers and ::HoofdForm. Both must be
  // null once the window is gone, or they would point to a destroyed object.
  EXPECT_EQ(ZylForms::HoofdForm(), hoofd.get());
  EXPECT_EQ(ZylForms::HoofdForm()->Versie(), hoofd->VersieTekst());
  // Before the settings step made its object, the plain layers make their own.
  EXPECT_EQ(hoofd->LokaleIni(), nullptr);
  // TearDown resets the pointer again, which does nothing on an empty one.
  hoofd.reset();
  EXPECT_EQ(ZylForms::HoofdForm(), nullptr);
  EXPECT_EQ(::HoofdForm, nullptr);
}

TEST_F(HoofdVensterTest, ConstantsAndTheFeedTimer) {
  // Set before InitIniConst, which takes the version text over into the constants and cuts it at
  // 20 characters.
  hoofd->ZetVersieTekst("21.1.0.0-een-heel-lange-versietekst");
  hoofd->InitIniConst();
  const TIniConstanten& c = hoofd->IniConst();
  EXPECT_EQ(c.Constante100, 100);
  EXPECT_EQ(c.pc_Versienummer, "21.1.0.0-een-heel-la");  // the first 20 characters
  EXPECT_EQ(c.MinVensterBreedte, 760);
  EXPECT_EQ(c.MinVensterHoogte, 586);
  ASSERT_NE(hoofd->NieuwsFeedTimer(), nullptr);
  EXPECT_EQ(hoofd->NieuwsFeedTimer()->interval(), 100);
  // The timer exists with its interval but does not run, as StartNieuwsFeed in VijfSchermen just
  // writes a log line.
  EXPECT_FALSE(hoofd->NieuwsFeedTimer()->isActive());
}
