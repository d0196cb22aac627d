// Page navigation of the main window over fake screens: "Vorige" and
// "Volgende" through the table of contents, the page history, the help
// topic per page and the screen status.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "returndata/records/returndata.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

using erftest::ErfMainWereld;

// Drives the main window over three small screens made by registered factories, so that the pages,
// their order and their titles are fixed by the test. Each screen is a sub form around a fake
// notebook with the given page names; the window joins screen and page into paths such as
// \Bezit\Rubriek, which the tests compare. The fixture registers the factories in its constructor,
// and each test then calls Maak() to build the window before it uses hoofd. The return, the
// changed flag and the count of page walks outlive a single window, so they are set or cleared
// explicitly.
class PaginaScherm : public TZylSubForm {
 public:
  PaginaScherm(QWidget* ouder, const char* naam, std::vector<std::string> paginas,
               std::vector<std::string> titels = {})
      : TZylSubForm(ouder), titels_(std::move(titels)) {
    setObjectName(naam);
    resize(400, 300);
    new fakes::FakeNotebook(this, std::move(paginas));
  }
  // The base runs first and the fixed title is put over its result. A screen made without titles,
  // such as Personalia, fails the range check on each page and keeps the base's title; page 1 of
  // Bezit gets "340.00 Effecten".
  void VulPaginaTitel() override {
    TZylSubForm::VulPaginaTitel();
    const int p = HuidigePagina();
    if (p >= 0 && p < static_cast<int>(titels_.size())) PaginaTitel = titels_[p];
  }
  // The screen's own page walk, counted: the main window's walk takes the
  // page keys.
  static inline int eigenWandeling = 0;
  // Counts before passing the call on, so a walk that the base refuses is counted too.
  void VolgendePagina() override {
    ++eigenWandeling;
    TZylSubForm::VolgendePagina();
  }
  void VorigePagina() override {
    ++eigenWandeling;
    TZylSubForm::VorigePagina();
  }

 private:
  std::vector<std::string> titels_;
};

struct ErfNavigatieWereld : ErfMainWereld {
  // The factories must be known before Maak() runs in the test body, hence their place in the
  // constructor.
  ErfNavigatieWereld() {
    ErfDialogen::RegistreerSchermFabriek("Personalia", [](QWidget* o) -> TZylSubForm* {
      return new PaginaScherm(o, "Personalia", {"Overledene", "Testament"});
    });
    ErfDialogen::RegistreerSchermFabriek("Bezit", [](QWidget* o) -> TZylSubForm* {
      return new PaginaScherm(o, "Bezit", {"Algemeen", "Rubriek"}, {"Algemeen", "340.00 Effecten"});
    });
    ErfDialogen::RegistreerSchermFabriek("Overig", [](QWidget* o) -> TZylSubForm* {
      return new PaginaScherm(o, "Overig", {"Overige gegevens"});
    });
    // The return is shared by the whole process: the date is emptied here and again in the
    // destructor, so a year set by one test does not show in the next.
    returndata::aangifte().AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "");
  }
  ~ErfNavigatieWereld() override {
    returndata::aangifte().AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "");
  }
  // Gives null when the window has no button of that name; callers check before use.
  QPushButton* Knop(const char* naam) { return hoofd->findChild<QPushButton*>(naam); }
};

TEST_F(ErfNavigatieWereld, NextAndPreviousWalkThePagesOfTheTableOfContents) {
  Maak();
  // The five screens in order, skipping those without a factory.
  ASSERT_EQ(hoofd->AantalGeregistreerd(), 3);
  EXPECT_EQ(hoofd->RegistratieNaam(0), "Personalia");
  EXPECT_EQ(hoofd->RegistratieNaam(1), "Bezit");
  EXPECT_EQ(hoofd->RegistratieNaam(2), "Overig");
  hoofd->show();
  hoofd->GaNaarPagina("");
  EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Overledene");
  EXPECT_FALSE(hoofd->VorigeKnop()->isEnabled());
  EXPECT_TRUE(hoofd->VolgendeKnop()->isEnabled());
  std::vector<std::string> paden;
  // The bound of 10 ends the loop if the button never goes disabled; the comparison below then
  // fails instead of the test hanging. Four clicks are expected from the first page.
  while (hoofd->VolgendeKnop()->isEnabled() && paden.size() < 10) {
    hoofd->VolgendeKnop()->click();
    paden.push_back(hoofd->HuidigPad());
  }
  const std::vector<std::string> verwacht = {"\\Personalia\\Testament", "\\Bezit\\Algemeen", "\\Bezit\\Rubriek",
                                             "\\Overig\\Overige gegevens"};
  EXPECT_EQ(paden, verwacht);
  EXPECT_TRUE(hoofd->VorigeKnop()->isEnabled());
  // Going back over a screen boundary lands on the last page of the screen before, not on its
  // first.
  hoofd->VorigeKnop()->click();
  EXPECT_EQ(hoofd->HuidigPad(), "\\Bezit\\Rubriek");
  // The estate page of rubric 340.00.
  A("mHelpditscherm")->trigger();
  // Must stop the test when nothing was asked, as back() on an empty list is undefined.
  ASSERT_FALSE(help.gevraagd.empty());
  EXPECT_EQ(help.gevraagd.back(), "Bezit_Overig_bezit");
  hoofd->GaNaarPagina("\\Personalia\\Testament");
  A("mHelpditscherm")->trigger();
  EXPECT_EQ(help.gevraagd.back(), "TestamentOfNiet");  // page 1 of the screen
  // A path the table does not hold changes nothing.
  hoofd->GaNaarPagina("\\Bestaat\\Niet");
  EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Testament");
}

TEST_F(ErfNavigatieWereld, PageKeysOnAScreenWalkTheTableOfContentsAsTheButtonsDo) {
  Maak();
  hoofd->show();
  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  // The count is static and shared by the three screens, so it starts from zero here.
  PaginaScherm::eigenWandeling = 0;
  // The current screen is looked up at each press because a key can switch screens: the second
  // PageDown leaves Personalia, and the third must go to Bezit.
  auto toets = [this](Qt::Key k) {
    QTest::keyClick(hoofd->HuidigeSubForm(), k);
    QCoreApplication::processEvents();
  };
  hoofd->GaNaarPagina("");
  std::vector<std::string> paden = {hoofd->HuidigPad()};
  // Six presses over five pages: four move on and two fall past the end, so the last page stands
  // three times in the list.
  for (int i = 0; i < 6; ++i) {
    toets(Qt::Key_PageDown);
    paden.push_back(hoofd->HuidigPad());
  }
  // Past the last page nothing happens.
  EXPECT_EQ(paden, (std::vector<std::string>{"\\Personalia\\Overledene", "\\Personalia\\Testament",
                                             "\\Bezit\\Algemeen", "\\Bezit\\Rubriek",
                                             "\\Overig\\Overige gegevens", "\\Overig\\Overige gegevens",
                                             "\\Overig\\Overige gegevens"}));
  toets(Qt::Key_PageUp);
  EXPECT_EQ(hoofd->HuidigPad(), "\\Bezit\\Rubriek");
  toets(Qt::Key_PageUp);
  toets(Qt::Key_PageUp);
  EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Testament");
  EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Personalia");
  // Stays zero only if no key press reached the screen's own walk, even where both walks would end
  // on the same page.
  EXPECT_EQ(PaginaScherm::eigenWandeling, 0);
}

TEST_F(ErfNavigatieWereld, BackTwiceThenANewPageDisablesForward) {
  Maak();
  hoofd->show();
  // The empty path opens the first page, so the history holds four pages with the last one
  // current.
  for (const char* p : {"", "\\Personalia\\Testament", "\\Bezit\\Algemeen", "\\Bezit\\Rubriek"}) hoofd->GaNaarPagina(p);
  QPushButton* terug = Knop("bUndoBackward1");
  QPushButton* verder = Knop("bUndoForward1");
  ASSERT_TRUE(terug && verder);
  EXPECT_TRUE(terug->isEnabled());
  EXPECT_FALSE(verder->isEnabled());
  terug->click();
  terug->click();
  EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Testament");
  EXPECT_TRUE(verder->isEnabled());
  verder->click();
  EXPECT_EQ(hoofd->HuidigPad(), "\\Bezit\\Algemeen");
  terug->click();
  // At this point Testament is current, with Algemeen and Rubriek ahead of it. The new page
  // replaces both, which leaves three entries and nothing to go forward to.
  hoofd->GaNaarPagina("\\Overig\\Overige gegevens");
  EXPECT_FALSE(verder->isEnabled());
  EXPECT_EQ(hoofd->Paginahistorie().Lijst(),
            (std::vector<std::string>{"\\Personalia\\Overledene", "\\Personalia\\Testament",
                                      "\\Overig\\Overige gegevens"}));
}

TEST_F(ErfNavigatieWereld, TheScreenStatusShowsButtonNameAndYear) {
  Maak();
  hoofd->show();
  hoofd->GaNaarPagina("\\Bezit\\Algemeen");
  hoofd->ToonSchermStatus();
  EXPECT_TRUE(hoofd->SchermKnop("Bezit")->isChecked());
  EXPECT_FALSE(hoofd->SchermKnop("Personalia")->isChecked());
  EXPECT_EQ(hoofd->TopTweede()->text(), "");
  GegevensGewijzigd = true;
  // The expected title takes its year from the last four digits, 2021; without a date the title
  // was empty.
  returndata::aangifte().AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "01022021");
  hoofd->ToonSchermStatus();
  EXPECT_EQ(hoofd->TopTweede()->text(), "Erfbelasting 2021");
  EXPECT_TRUE(A("mOpslaan")->isEnabled());
  EXPECT_TRUE(hoofd->Snelknop("sbBewaar")->isEnabled());
  // The screen buttons start their screen.
  hoofd->SchermKnop("Overig")->click();
  EXPECT_EQ(hoofd->HuidigPad(), "\\Overig\\Overige gegevens");
  A("mPersonalia")->trigger();
  EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Overledene");
}

}  // namespace
