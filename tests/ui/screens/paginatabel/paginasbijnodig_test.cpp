// The pages of a notebook made when first needed: a page whose making
// fails does not count as made, keeps nothing of the failed making, is left
// alone by the making one per turn, and is made whole when it is needed
// next.
#include <gtest/gtest.h>

#include <QLayout>
#include <QToolButton>
#include <stdexcept>
#include <vector>

#include "ui/controls/zylnb.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/paginatabel/paginasbijnodig.h"
#include "ui/screens/paginatabel/paginatabel.h"

namespace {

using namespace paginatabel;

TEST(PaginasBijNodig, APageWhoseMakingFailedIsMadeWholeWhenNeededNext) {
  TZylNb boek;
  for (const char* naam : {"Eerste", "Tweede", "Derde"}) boek.AddPage(naam);
  const std::vector<TPaginaRij> rijen = {Label("lbUitleg", "Uitleg"), Knop("btnKopieer", "Kopieer")};
  // The second page fails as a binding that does not fit would: after its
  // controls were built.
  bool faalt = true;
  int pogingen = 0;
  std::vector<int> gemeld;
  TPaginasBijNodig bijNodig(
      nullptr, boek, boek.count(),
      [&](int p) {
        BouwRolPagina(boek.widget(p), rijen);
        if (p != 1) return;
        ++pogingen;
        if (faalt) throw std::runtime_error("Paginatabel: btnKopieer past niet bij zijn veld");
      },
      [&](int p) { gemeld.push_back(p); });
  bijNodig.EerstePaginasGemaakt();
  bijNodig.SchermGebouwd();
  // What the caller reports: every failure that reaches it.
  int meldingen = 0;
  const auto alsDeAanroeper = [&](const auto& doe) {
    try {
      doe();
    } catch (const std::exception&) {
      ++meldingen;
    }
  };

  QWidget* tweede = boek.widget(1);
  const QObjectList leeg = tweede->children();
  alsDeAanroeper([&] { bijNodig.Maak(1); });
  EXPECT_EQ(meldingen, 1);
  EXPECT_FALSE(bijNodig.Gemaakt(1));
  EXPECT_EQ(tweede->children(), leeg) << "the failed making left controls on the page";
  EXPECT_EQ(tweede->layout(), nullptr);

  // The making one per turn after the first paint makes the other pages
  // and leaves the failed one until it is needed: its failure is not
  // reported again on every turn.
  bool meer = true;
  for (int beurt = 0; meer && beurt < 10; ++beurt) alsDeAanroeper([&] { meer = bijNodig.MaakVolgende(); });
  EXPECT_FALSE(meer);
  EXPECT_TRUE(bijNodig.Gemaakt(0));
  EXPECT_TRUE(bijNodig.Gemaakt(2));
  EXPECT_EQ(meldingen, 1);
  EXPECT_EQ(pogingen, 1);

  // Shown, it is made again, once, with one set of controls.
  faalt = false;
  boek.setCurrentIndex(1);
  EXPECT_TRUE(bijNodig.Gemaakt(1));
  EXPECT_EQ(pogingen, 2);
  EXPECT_EQ(tweede->findChildren<QToolButton*>("btnKopieer").size(), 1);
  ASSERT_NE(tweede->layout(), nullptr);
  EXPECT_EQ(tweede->layout()->count(), 1);
  boek.setCurrentIndex(0);
  boek.setCurrentIndex(1);
  EXPECT_EQ(pogingen, 2);
  EXPECT_EQ(meldingen, 1);
  EXPECT_EQ(gemeld, (std::vector<int>{0, 2, 1}));
}

}  // namespace
