#include "ui/framework/newsfeed/nieuwsfeed.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/shellfolders.h"
#include "platform/messages.h"
#include "tests/support/source_paths.h"
#include "tests/support/tempdir.h"
#include "tests/support/wachttot.h"
#include "ui/framework/newsfeed/rssreaderdlg.h"

namespace {

// A program folder with the stand-in reader and a feed fixture.
struct Feed : ::testing::Test {
  TempDir map;
  std::vector<std::vector<std::string>> getoond;  // titles per dialog shown
  std::string titelSleutel = "";
  int geschreven = 0;
  platform::ScopedRecordingMessages berichten;

  Feed() {
    const std::string data = boedixTestDataDir();
    std::filesystem::copy_file(data + "/standin_rssreader.sh", map.file("WyxRssReader"));
    std::filesystem::permissions(map.file("WyxRssReader"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    ZylSHFolder::test_hooks::ZetProgrammaBestand(map.file("boedix2021"));
    ::setenv("BOEDIX_RSS_FIXTURE", (data + "/rss_nieuws.xml").c_str(), 1);
    ::setenv("BOEDIX_RSS_GEDRAG", "", 1);
    TRSSReaderDlg::ZetToonHaak([this](TRSSReaderDlg& dlg) {
      std::vector<std::string> titels;
      for (int i = 0; i < dlg.Lijst()->topLevelItemCount(); ++i)
        titels.push_back(dlg.Lijst()->topLevelItem(i)->text(0).toStdString());
      getoond.push_back(titels);
    });
  }
  ~Feed() override {
    TRSSReaderDlg::ZetToonHaak(nullptr);
    ZylSHFolder::test_hooks::ZetProgrammaBestand("");
    ::unsetenv("BOEDIX_RSS_GEDRAG");
  }
  TRSSNieuws::Koppeling Koppeling() {
    TRSSNieuws::Koppeling k;
    k.LeesTitel = [this] { return titelSleutel; };
    k.SchrijfTitel = [this](const std::string& t) {
      titelSleutel = t;
      ++geschreven;
    };
    return k;
  }
  // Runs the event loop until the fetch is over and the timer has fired.
  static void Wacht(TRSSNieuws& nieuws) {
    EXPECT_TRUE(WachtTot([&] { return !nieuws.Reader().Bezig() && !nieuws.Timer()->isActive(); }))
        << "the fetch did not end";
  }
};

TEST(RSSKeywords, TheProgramsKeywordList) {
  EXPECT_EQ(TRSSNieuws::GetRSSKeywords("Vadavizu ridaderorive 2021", "Boedix2021"),
            "Vadavizu ridaderorive 2021;Boedix2021;TVM;Telvaro");
  EXPECT_EQ(TRSSNieuws::GetRSSKeywords("Morvane Vadavizu CLASSIC", "X"), " Vadavizu ;X;TVM;Telvaro");
}

TEST_F(Feed, ModeZeroFetchesNothingAtStartUpButTheHelpCommandShowsAll) {
  TRSSNieuws nieuws(Koppeling());
  nieuws.RSSModus = 0;
  nieuws.Trefwoorden = TRSSNieuws::GetRSSKeywords("Vadavizu ridaderorive 2021", "Boedix2021");
  nieuws.ShowRSSProductServicePlus(true, true, "Vadavizu ridaderorive 2021");
  EXPECT_FALSE(nieuws.Reader().Bezig());
  Wacht(nieuws);
  EXPECT_TRUE(getoond.empty());
  nieuws.ShowRSSProductService(true, false);
  Wacht(nieuws);
  ASSERT_EQ(getoond.size(), 1u);
  const std::vector<std::string> alle = {" VADAVIZU RIDADERORIVE-2021 beschikbaar", " Nieuws over iets anders",
                                         " Update 1.2.3 Vadavizu ridaderorive 2021"};
  EXPECT_EQ(getoond[0], alle);
  EXPECT_EQ(geschreven, 0);  // the Help command's empty title is not stored
}

TEST_F(Feed, StartUpShowsOnlyWhatIsNewAndRemembersTheTitle) {
  TRSSNieuws nieuws(Koppeling());
  nieuws.Trefwoorden = TRSSNieuws::GetRSSKeywords("Vadavizu ridaderorive 2021", "Boedix2021");
  // A new first title: stored, and every shown item listed.
  nieuws.ShowRSSProductServicePlus(true, true, "Vadavizu ridaderorive 2021");
  Wacht(nieuws);
  ASSERT_EQ(getoond.size(), 1u);
  const std::vector<std::string> getoondeItems = {" VADAVIZU RIDADERORIVE-2021 beschikbaar",
                                                  " Update 1.2.3 Vadavizu ridaderorive 2021"};
  EXPECT_EQ(getoond[0], getoondeItems);
  EXPECT_EQ(titelSleutel, "VADAVIZU RIDADERORIVE-2021 beschikbaar");
  EXPECT_FALSE(nieuws.Reader().IsNieuwsteVersie("1.2.2"));
  EXPECT_TRUE(nieuws.Reader().IsNieuwsteVersie("1.2.3"));
  // The same first title again: nothing shown, the key untouched.
  nieuws.ShowRSSProductServicePlus(true, true, "Vadavizu ridaderorive 2021");
  Wacht(nieuws);
  EXPECT_EQ(getoond.size(), 1u);
  EXPECT_EQ(geschreven, 1);
  // No item passes the keywords: no dialog.
  nieuws.Trefwoorden = "Onbekend";
  titelSleutel.clear();
  nieuws.ShowRSSProductServicePlus(true, true, "");
  Wacht(nieuws);
  EXPECT_EQ(getoond.size(), 1u);
}

TEST_F(Feed, HangingGarbageAndStderrOnlyShowNothingAndNoMessage) {
  for (const char* gedrag : {"hangt", "rommel", "stderr"}) {
    ::setenv("BOEDIX_RSS_GEDRAG", gedrag, 1);
    TRSSNieuws nieuws(Koppeling());
    nieuws.Reader().ZetLimieten(300, 4 * 1024 * 1024);
    QElapsedTimer klok;
    klok.start();
    nieuws.ShowRSSProductService(true, false);
    Wacht(nieuws);
    EXPECT_LT(klok.elapsed(), 5000) << gedrag;  // the hanging reader was killed, not waited for
    EXPECT_FALSE(nieuws.Reader().Bezig()) << gedrag;
    EXPECT_TRUE(getoond.empty()) << gedrag;
  }
  EXPECT_TRUE(berichten.service.calls().empty());
}

TEST_F(Feed, OutputPastTheCapIsDropped) {
  TRSSNieuws nieuws(Koppeling());
  nieuws.Reader().ZetLimieten(5000, 100);
  nieuws.ShowRSSProductService(true, false);
  Wacht(nieuws);
  EXPECT_TRUE(getoond.empty());
}

TEST_F(Feed, AFirstStrayCharacterIsDroppedAndTheFeedStillReads) {
  ::setenv("BOEDIX_RSS_GEDRAG", "x", 1);
  TRSSNieuws nieuws(Koppeling());
  nieuws.ShowRSSProductService(true, false);
  Wacht(nieuws);
  ASSERT_EQ(getoond.size(), 1u);
  EXPECT_EQ(getoond[0].size(), 3u);
}

TEST_F(Feed, ClosingDuringAFetchIsClean) {
  ::setenv("BOEDIX_RSS_GEDRAG", "hangt", 1);
  {
    TRSSNieuws nieuws(Koppeling());
    nieuws.ShowRSSProductService(true, false);
    EXPECT_TRUE(nieuws.Reader().Bezig());
  }
  // Nothing may show after the close: a short look, as there is nothing to
  // wait for.
  QTest::qWait(50);
  EXPECT_TRUE(getoond.empty());
}

TEST_F(Feed, MissingReaderIsSilentAtStartUpAndToldOnRequest) {
  std::filesystem::remove(map.file("WyxRssReader"));
  TRSSNieuws nieuws(Koppeling());
  nieuws.ShowRSSProductServicePlus(true, true, "");
  EXPECT_TRUE(berichten.service.calls().empty());
  nieuws.ShowRSSProductService(true, false);
  const auto calls = berichten.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text.rfind("WyxRssReader (" + map.file("WyxRssReader") + ") niet gevonden \r\ntbv de RSS van ", 0),
            0u);
}

TEST_F(Feed, ADialogDueUnderAModalWindowShowsSoonAfterItCloses) {
  TRSSNieuws nieuws(Koppeling());
  QDialog modaal;
  qint64 gesloten = -1, getoondOp = -1;
  QElapsedTimer klok;
  klok.start();
  TRSSReaderDlg::ZetToonHaak([&](TRSSReaderDlg&) { getoondOp = klok.elapsed(); });
  QTimer::singleShot(0, &modaal, [&] { nieuws.ShowRSSProductService(true, false); });
  // The modal window closes once the fetch is over and the dialog has been
  // due under it for a while (on a slow machine the fetch itself takes long).
  QTimer sluiten;
  sluiten.setInterval(20);
  QObject::connect(&sluiten, &QTimer::timeout, &modaal, [&] {
    const bool wachtOpSluiten = klok.elapsed() >= 1500 && !nieuws.Reader().Bezig() && nieuws.Timer()->isActive();
    if (!wachtOpSluiten && klok.elapsed() < kRuimeWachttijdMs) return;
    sluiten.stop();
    EXPECT_EQ(getoondOp, -1);  // not while the modal window is open
    gesloten = klok.elapsed();
    modaal.accept();
  });
  sluiten.start();
  modaal.exec();
  Wacht(nieuws);
  ASSERT_GE(getoondOp, 0);
  EXPECT_GE(getoondOp, gesloten);
  // Shown by the 100 ms retry timer, not by a later fetch; the bound is wide because a loaded
  // machine delays the event loop (no timing is measured here).
  EXPECT_LE(getoondOp - gesloten, 2000);
}

TEST(RSSDialoog, WheelMovesTheSelectionOneRowBySign) {
  TRSSReaderDlg dlg;
  std::vector<TRSSData> items(3);
  for (int i = 0; i < 3; ++i) {
    items[static_cast<std::size_t>(i)].Titel = "Item " + std::to_string(i);
    items[static_cast<std::size_t>(i)].Link = "https://a.example/" + std::to_string(i);
    items[static_cast<std::size_t>(i)].Tonen = true;
  }
  std::string geopend;
  TRSSReaderDlg::ZetToonHaak([&](TRSSReaderDlg& d) {
    TRSSLijst* lv = d.Lijst();
    auto draai = [&](int delta) {
      QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      QApplication::sendEvent(lv->viewport(), &e);
    };
    lv->topLevelItem(0)->setSelected(true);
    draai(+120);  // away from the user on the first row: nothing
    EXPECT_EQ(lv->indexOfTopLevelItem(lv->currentItem()), 0);
    draai(-120);  // towards the user: the next row
    EXPECT_EQ(lv->indexOfTopLevelItem(lv->currentItem()), 1);
    EXPECT_TRUE(lv->topLevelItem(1)->isSelected());
    draai(+300);  // a large delta away from the user still goes back
    EXPECT_EQ(lv->indexOfTopLevelItem(lv->currentItem()), 0);
    EXPECT_TRUE(d.LeesVerderKnop()->isEnabled());
    d.LeesVerder();
  });
  TRSSReaderDlg::ZetOpener([&](const std::string& link) {
    geopend = link;
    return true;
  });
  dlg.ToonBerichten(items);
  TRSSReaderDlg::ZetToonHaak(nullptr);
  TRSSReaderDlg::ZetOpener(nullptr);
  EXPECT_EQ(geopend, "https://a.example/0");
}

}  // namespace
