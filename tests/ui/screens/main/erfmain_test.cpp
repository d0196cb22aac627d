// The main window's edit menu.
#include "ui/screens/main/erfmain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/inifiles.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/source_paths.h"
#include "tests/support/wachttot.h"
#include "ui/framework/forms/zylform.h"
#include "ui/framework/newsfeed/nieuwsfeed.h"
#include "ui/framework/newsfeed/rssreaderdlg.h"

namespace {

TEST(ErfMain, TheEditMenuActsOnTheFocusedControl) {
  TfErfMain hoofd;
  struct Item {
    const char* naam;
    QString tekst;
    QKeySequence toets;
  };
  const Item items[] = {
      {"mHerstel", "&Herstel", QKeySequence("Ctrl+Z")},
      {"mKnippen", "K&nippen", QKeySequence("Ctrl+X")},
      {"mKopieren", QString::fromUtf8("&Kopi\xC3\xABren"), QKeySequence("Ctrl+C")},
      {"mPlakken", "&Plakken", QKeySequence("Ctrl+V")},
  };
  EXPECT_EQ(hoofd.BewerkenMenu()->title(), "Be&werken");
  for (const Item& i : items) {
    auto* a = hoofd.findChild<QAction*>(i.naam);
    ASSERT_NE(a, nullptr) << i.naam;
    EXPECT_EQ(a->text(), i.tekst);
    EXPECT_EQ(a->shortcut(), i.toets);
  }

  QLineEdit veld("erfenis");
  veld.show();
  veld.activateWindow();
  veld.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&veld));
  ASSERT_EQ(QApplication::focusWidget(), &veld);
  veld.selectAll();
  // As the user opens the menu: the commands follow the field's state.
  emit hoofd.BewerkenMenu()->aboutToShow();
  hoofd.findChild<QAction*>("mKnippen")->trigger();
  EXPECT_EQ(veld.text(), "");
  emit hoofd.BewerkenMenu()->aboutToShow();
  hoofd.findChild<QAction*>("mHerstel")->trigger();
  EXPECT_EQ(veld.text(), "erfenis");
  // Nothing selected: nothing to cut or copy, and the menu says so.
  veld.deselect();
  emit hoofd.BewerkenMenu()->aboutToShow();
  EXPECT_FALSE(hoofd.findChild<QAction*>("mKnippen")->isEnabled());
  EXPECT_FALSE(hoofd.findChild<QAction*>("mKopieren")->isEnabled());
  EXPECT_TRUE(hoofd.findChild<QAction*>("mPlakken")->isEnabled());
}

// The main window's news feed and support e-mail, with the stand-in
// reader as the program folder's feed reader and a settings world of the
// test's own.
struct ErfMainFeed : ::testing::Test {
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::vector<std::vector<std::string>> getoond;

  ErfMainFeed() {
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    const std::string data = std::string(boedixSourceDir()) + "/tests/ui/framework/data";
    const std::string reader = xdg.tmp.file("bin/WyxRssReader");
    std::filesystem::copy_file(data + "/standin_rssreader.sh", reader);
    std::filesystem::permissions(reader, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    ::setenv("BOEDIX_RSS_FIXTURE", (data + "/rss_nieuws.xml").c_str(), 1);
    ::setenv("BOEDIX_RSS_GEDRAG", "", 1);
    TRSSReaderDlg::ZetToonHaak([this](TRSSReaderDlg& dlg) {
      std::vector<std::string> titels;
      for (int i = 0; i < dlg.Lijst()->topLevelItemCount(); ++i)
        titels.push_back(dlg.Lijst()->topLevelItem(i)->text(0).toStdString());
      getoond.push_back(titels);
    });
  }
  ~ErfMainFeed() override {
    TRSSReaderDlg::ZetToonHaak(nullptr);
    ::unsetenv("BOEDIX_RSS_GEDRAG");
  }
  // Until the fetch is over and its dialog, if any, has been shown.
  static void Wacht(TfErfMain& hoofd) {
    EXPECT_TRUE(WachtTot([&] { return !hoofd.Nieuws().Reader().Bezig() && !hoofd.Nieuws().Timer()->isActive(); }))
        << "the fetch did not end";
  }
  static QAction* Help(TfErfMain& hoofd, const char* naam) {
    QAction* a = hoofd.findChild<QAction*>(naam);
    EXPECT_NE(a, nullptr) << naam;
    return a;
  }
};

TEST_F(ErfMainFeed, StartUpFetchesWhatIsNewForThisProgramAndRemembersTheTitle) {
  std::unique_ptr<TfErfMain> hoofd(MaakForm<TfErfMain>());
  EXPECT_EQ(hoofd->GetRSSKeywords(), "Vadavizu ridaderorive 2021;Boedix2021;TVM;Telvaro;VrelWin2021;");
  Wacht(*hoofd);
  // Mode 2 (the default): only the items for this program.
  ASSERT_EQ(getoond.size(), 1u);
  const std::vector<std::string> voorDitProgramma = {" VADAVIZU RIDADERORIVE-2021 beschikbaar",
                                                     " Update 1.2.3 Vadavizu ridaderorive 2021"};
  EXPECT_EQ(getoond[0], voorDitProgramma);
  const std::string lokaal = wtAlg32::GetLokaleIniNaam();
  EXPECT_EQ(TIniFile(lokaal).ReadString("Boedix2021", "RSS Titel", "?"), "VADAVIZU RIDADERORIVE-2021 beschikbaar");
  hoofd.reset();

  // The next start sees the same first title: nothing shown.
  hoofd.reset(MaakForm<TfErfMain>());
  Wacht(*hoofd);
  EXPECT_EQ(getoond.size(), 1u);
  hoofd.reset();
}

TEST_F(ErfMainFeed, ModeZeroIsStoredAndStopsTheStartUpFetchButNotTheHelpCommand) {
  TTermijn termijn;
  std::unique_ptr<TfErfMain> hoofd(MaakForm<TfErfMain>());
  Wacht(*hoofd);
  getoond.clear();
  hoofd->SetRSSProductserviceMode(0);
  hoofd.reset();
  const std::string lokaal = wtAlg32::GetLokaleIniNaam();
  EXPECT_EQ(TIniFile(lokaal).ReadInteger("Boedix2021", "RSS Productservice mode", -1), 0);
  // A new title in the feed would otherwise be shown at start-up.
  TIniFile(lokaal).WriteString("Boedix2021", "RSS Titel", "Ouder bericht", termijn);

  hoofd.reset(MaakForm<TfErfMain>());
  EXPECT_EQ(hoofd->RSSProductserviceMode(), 0);
  EXPECT_FALSE(hoofd->Nieuws().Reader().Bezig());
  Wacht(*hoofd);
  EXPECT_TRUE(getoond.empty());
  EXPECT_EQ(TIniFile(lokaal).ReadString("Boedix2021", "RSS Titel", "?"), "Ouder bericht");

  // Help, "RSS Productservice": every item.
  EXPECT_EQ(hoofd->HelpMenu()->title(), "&Help");
  Help(*hoofd, "RSSProductservice1")->trigger();
  Wacht(*hoofd);
  ASSERT_EQ(getoond.size(), 1u);
  EXPECT_EQ(getoond[0].size(), 3u);
  EXPECT_EQ(TIniFile(lokaal).ReadString("Boedix2021", "RSS Titel", "?"), "Ouder bericht");
}

TEST_F(ErfMainFeed, ClosingDuringAFetchKillsIt) {
  ::setenv("BOEDIX_RSS_GEDRAG", "hangt", 1);
  QElapsedTimer klok;
  klok.start();
  {
    std::unique_ptr<TfErfMain> hoofd(MaakForm<TfErfMain>());
    EXPECT_TRUE(WachtTot([&] { return hoofd->Nieuws().Reader().Bezig(); }));
  }
  // Nothing may show after the close: a short look, as there is nothing to
  // wait for.
  QTest::qWait(50);
  EXPECT_LT(klok.elapsed(), 10000);  // the 30-second reader was not waited for
  EXPECT_TRUE(getoond.empty());
}

TEST_F(ErfMainFeed, TheSupportMailCarriesTheStorageAreas) {
  std::unique_ptr<TfErfMain> hoofd(MaakForm<TfErfMain>());
  Wacht(*hoofd);
  QUrl gezien;
  hoofd->ZetMailOpener([&](const QUrl& u) {
    gezien = u;
    return true;
  });
  berichten.service.clear();
  berichten.service.answer(platform::mrYes);
  Help(*hoofd, "Helpdeskemailen1")->trigger();
  ASSERT_TRUE(gezien.isValid());
  EXPECT_EQ(gezien.scheme(), "mailto");
  const QString body = QUrlQuery(gezien).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
  EXPECT_TRUE(body.contains(QStringLiteral("Opslaggebied teksten: "))) << body.toStdString();
  EXPECT_TRUE(body.contains(QStringLiteral("Opslaggebied kantoor: "))) << body.toStdString();
  EXPECT_TRUE(body.contains(QStringLiteral("MorvaneLokaal.ini"))) << body.toStdString();

  // The mail program does not open: the message, and the command fails.
  hoofd->ZetMailOpener([](const QUrl&) { return false; });
  berichten.service.clear();
  EXPECT_FALSE(hoofd->MailHelpDesk());
  bool gemeld = false;
  for (const auto& c : berichten.service.calls())
    gemeld = gemeld || c.text.find("Het e-mailprogramma kon niet worden geopend.") != std::string::npos;
  EXPECT_TRUE(gemeld);
}

}  // namespace
