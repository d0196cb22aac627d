// The program's start makes only the first screen before the window is
// painted; the others follow after the first paint, or at once when one is
// needed sooner. Either way the screens and the table of contents end as a
// start that makes them all at once leaves them.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "tests/support/wachttot.h"
#include "tests/ui/screens/main/erfmain_fixture.h"

namespace {

using erftest::AangifteScherm;
using erftest::ErfMainWereld;

const char* const kSchermen[] = {"Personalia", "Bezit", "Totalen"};

struct SchermenLater : ErfMainWereld {
  SchermenLater() {
    for (const char* naam : kSchermen)
      ErfDialogen::RegistreerSchermFabriek(naam, [](QWidget* o) -> TZylSubForm* { return new AangifteScherm(o); });
  }
  ~SchermenLater() override { TZylHoofdForm::ZetSchermenNaEersteTekening(false); }

  // The table of contents and the tree as text, in order.
  std::vector<std::string> Inhoud() const {
    std::vector<std::string> regels;
    for (const TTocRec* r : hoofd->Toc())
      regels.push_back(std::to_string(r->SubFormNr) + " " + r->Pad + " " + r->Tekst);
    for (QTreeWidgetItemIterator it(hoofd->Boom()); *it; ++it)
      regels.push_back("boom " + (*it)->text(0).toStdString());
    return regels;
  }
  std::vector<std::string> AllesMeteen() {
    Maak();
    std::vector<std::string> inhoud = Inhoud();
    hoofd.reset();
    return inhoud;
  }
  int Gemaakt() const {
    int n = 0;
    for (const char* naam : kSchermen) n += hoofd->GetSubForm(naam) != nullptr;
    return n;
  }
};

TEST_F(SchermenLater, TheOtherScreensFollowTheFirstPaintInTheirOrder) {
  const std::vector<std::string> verwacht = AllesMeteen();
  ASSERT_GT(verwacht.size(), 3u);
  TZylHoofdForm::ZetSchermenNaEersteTekening(true);
  Maak();
  EXPECT_EQ(Gemaakt(), 1);
  ASSERT_NE(hoofd->GetSubForm("Personalia"), nullptr);
  EXPECT_EQ(hoofd->HuidigeSubForm(), hoofd->GetSubForm("Personalia"));
  hoofd->show();
  EXPECT_TRUE(WachtTot([this] { return Gemaakt() == 3; }));
  EXPECT_EQ(Inhoud(), verwacht);
  EXPECT_EQ(hoofd->HuidigeSubForm(), hoofd->GetSubForm("Personalia"));
}

TEST_F(SchermenLater, AScreenNeededSoonerIsMadeAtOnceWithTheScreensBeforeIt) {
  const std::vector<std::string> verwacht = AllesMeteen();
  TZylHoofdForm::ZetSchermenNaEersteTekening(true);
  Maak();
  ASSERT_EQ(Gemaakt(), 1);
  EXPECT_TRUE(hoofd->StartSubForm("Totalen", "", 0));
  EXPECT_EQ(Gemaakt(), 3);
  EXPECT_EQ(hoofd->HuidigeSubForm(), hoofd->GetSubForm("Totalen"));
  EXPECT_EQ(Inhoud(), verwacht);
}

TEST_F(SchermenLater, AFindInTheTableOfContentsMakesTheScreensFirst) {
  TZylHoofdForm::ZetSchermenNaEersteTekening(true);
  Maak();
  ASSERT_EQ(Gemaakt(), 1);
  hoofd->ZoekTocRecMetSubstring("\\Totalen");
  EXPECT_EQ(Gemaakt(), 3);
  EXPECT_EQ(hoofd->HuidigeSubForm(), hoofd->GetSubForm("Totalen"));
}

TEST_F(SchermenLater, ALateScreenGetsTheReadOnlyStateOfTheOthers) {
  TZylHoofdForm::ZetSchermenNaEersteTekening(true);
  Maak();
  hoofd->SetAlleenLezen(true);
  hoofd->MaakAlleSchermen();
  ASSERT_EQ(Gemaakt(), 3);
  for (const char* naam : kSchermen) EXPECT_TRUE(hoofd->GetSubForm(naam)->GetAlleenLezen()) << naam;
}

}  // namespace
