// The folder chooser on temporary folders, with scripted message boxes.
#include "ui/framework/dialogs/dirdlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <sstream>

#include "foundation/formservices.h"
#include "foundation/inifile.h"
#include "foundation/settingspair.h"
#include "foundation/storageareas.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/as_other_user.h"
#include "tests/support/ingangen.h"
#include "tests/support/geweigerdemap.h"
#include "tests/support/koppelingen.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/tempdir.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "tests/support/rootmacht.h"

namespace fs = std::filesystem;

namespace {

class DirDlgTest : public ::testing::Test {
 protected:
  TempDir tmp;
  platform::RecordingMessageService meldingen;
  void SetUp() override { platform::setMessageService(&meldingen); }
  void TearDown() override { platform::setMessageService(nullptr); }

  std::string Map(const std::string& naam) {
    fs::create_directories(tmp.path() / naam);
    return (tmp.path() / naam).string();
  }
  // Runs the chooser; the script acts on the open dialog.
  bool Vraag(std::string& map, const std::string& standaard,
             const std::function<void(TDirDlg&)>& script, TIniFile* ini = nullptr) {
    ModaalWacht wacht = ZodraModaal<TDirDlg>([&](TDirDlg* d) { script(*d); });
    const bool gekozen = ZylForms::VraagDirMetDialoog("Kies", map, standaard, ini, nullptr);
    EXPECT_TRUE(wacht.Gedaan()) << "the chooser did not show";
    return gekozen;
  }
};

TEST_F(DirDlgTest, StartsInTheCurrentFolderAndHidesAMissingDefault) {
  std::string map = (tmp.path() / "bestaat-niet").string();
  std::string gezien;
  bool standaardZichtbaar = true;
  EXPECT_FALSE(Vraag(map, (tmp.path() / "ook-niet").string(), [&](TDirDlg& d) {
    gezien = d.HuidigeMap();
    standaardZichtbaar = d.btnStandaardwaarde->isVisible();
    d.reject();
  }));
  EXPECT_EQ(gezien, wtAlg32::UNCZonderSlash(wtAlg32::HuidigeDirectory()));
  EXPECT_FALSE(standaardZichtbaar);
  EXPECT_EQ(map, (tmp.path() / "bestaat-niet").string());  // unchanged on cancel
}

// A folder far down a long list of its neighbours is in view when the
// chooser opens on it, also once the tree has read those neighbours (they
// come in above it, in the background).
TEST_F(DirDlgTest, TheTreeShowsTheStartFolderBelowManyNeighbours) {
  for (int n = 0; n < 60; ++n) Map("buur" + std::to_string(100 + n));
  std::string map = Map("zz-doel/docs/Morvane/2021");
  bool gelezen = false;
  bool gezien = false;
  std::string huidig;
  EXPECT_FALSE(Vraag(map, "", [&](TDirDlg& d) {
    const QAbstractItemModel* model = d.Boom->model();
    const auto buren = [&] {
      const QModelIndex i = d.Boom->currentIndex();
      if (!i.isValid()) return false;
      QModelIndex ouder = i;
      for (int n = 0; n < 4 && ouder.isValid(); ++n) ouder = ouder.parent();  // the test's folder
      return ouder.isValid() && model->rowCount(ouder) == 61;
    };
    const auto inBeeld = [&] {
      const QModelIndex i = d.Boom->currentIndex();
      if (!i.isValid()) return false;
      const QRect r = d.Boom->visualRect(i);
      return r.isValid() && d.Boom->viewport()->rect().contains(r.center());
    };
    gelezen = WachtTot(buren);
    gezien = WachtTot(inBeeld);
    huidig = d.HuidigeMap();
    d.reject();
  }));
  EXPECT_TRUE(gelezen) << "the neighbours were never read";
  EXPECT_TRUE(gezien) << "the start folder's row is out of view";
  EXPECT_EQ(huidig, wtAlg32::UNCZonderSlash(map));
}

TEST_F(DirDlgTest, AnExistingDefaultIsOfferedAndChosen) {
  const std::string standaard = Map("standaard");
  std::string map;
  EXPECT_TRUE(Vraag(map, standaard, [&](TDirDlg& d) {
    EXPECT_TRUE(d.btnStandaardwaarde->isVisible());
    d.OKBtn->click();
  }));
  EXPECT_EQ(map, standaard);
}

TEST_F(DirDlgTest, ATypedFolderBecomesCurrentWithin400ms) {
  const std::string a = Map("a"), b = Map("b");
  TDirDlg d(nullptr, nullptr);
  d.SetDirectory(a);
  d.show();
  d.ESelectedDir->setText(QString::fromStdString(b));
  // The 400 ms timer takes it over (more time allowed on a loaded machine).
  ASSERT_TRUE(WachtTot([&] { return d.HuidigeMap() == b; })) << d.HuidigeMap();
  // A folder that does not exist is never made current: a short look past
  // the timer's 400 ms, as there is nothing to wait for.
  d.ESelectedDir->setText(QString::fromStdString(a + "/nee"));
  QTest::qWait(450);
  EXPECT_EQ(d.HuidigeMap(), b);
}

TEST_F(DirDlgTest, OkOnAMissingFolderAsksToCreateIt) {
  const std::string a = Map("a");
  const std::string nieuw = (tmp.path() / "x" / "y" / "z").string();
  TDirDlg d(nullptr, nullptr);
  d.SetDirectory(a);
  d.show();
  d.ESelectedDir->setText(QString::fromStdString(nieuw));
  meldingen.answer(platform::mrCancel);
  d.OKBtn->click();
  EXPECT_TRUE(d.isVisible());  // Cancel keeps the dialog
  EXPECT_FALSE(fs::exists(nieuw));
  ASSERT_EQ(meldingen.calls().size(), 1u);
  EXPECT_EQ(meldingen.calls()[0].text, "Map " + nieuw + " bestaat niet. Map aanmaken?");
  meldingen.answer(platform::mrOk);
  d.OKBtn->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(fs::is_directory(nieuw));
  EXPECT_EQ(d.HuidigeMap(), nieuw);  // as typed
}

// OK checks the folder as its use will: a storage area the program makes
// files in, whoever made it, a link on the way only by the one rule for
// links. What will not work is refused with the reason, naming what it
// refused, and nothing is made through a refused link. The chooser runs as
// the user of the scene (bxlid1, of the office's group) in a forked child:
// root would be let in anywhere.
TEST_F(DirDlgTest, OkRefusesWhatTheUseWouldRefuseAndTakesAColleaguesArea) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can set the scene of a colleague: " << WhyNoRootPowers();
  namespace k = koppelingen;
  k::Scene s(02775);
  const fs::path gebied = s.kantoor / "Erfbelasting";
  k::Map(gebied, k::kCollega, k::kKantoorGroep, 02775);
  const fs::path gesloten = s.kantoor / "Gesloten";
  k::Map(gesloten, k::kCollega, k::kKantoorGroep, 02755);
  k::Map(s.thuis / "bestaand", k::kGebruiker, k::kGebruikerGroep, 0700);
  k::Koppeling(s.kantoor / "NaarBestaand", s.thuis / "bestaand", k::kCollega);
  k::Koppeling(s.kantoor / "NaarNiets", s.thuis / "nieuw", k::kCollega);
  const auto koppelingTekst = [](const fs::path& koppeling) {
    return "De koppeling (symbolische link) " + koppeling.string() +
           " (eigenaar: nummer 4242) wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of "
           "vervangen. Er is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam.";
  };
  struct Geval {
    const char* waarom;
    fs::path map;
    bool gevraagd;  // asked whether to make it
    std::string weigering;  // '' accepted; else the refusal's opening words
    const char* noemt = "";  // and what else it names
  };
  const Geval gevallen[] = {
      {"a colleague's area in the office folder", gebied, false, ""},
      {"a new folder in a colleague's area", gebied / "Teksten", true, ""},
      {"a colleague's area the user may not make files in", gesloten, false,
       "De map " + gesloten.string() + " bestaat, maar deze gebruiker (" + kGewoneGebruikerNaam + ")", "nummer 4242"},
      {"a new folder in a colleague's area the user may not make folders in", gesloten / "Teksten", true,
       "De map " + (gesloten / "Teksten").string() + " kon niet worden aangemaakt"},
      {"a colleague's link to an existing folder", s.kantoor / "NaarBestaand", false,
       koppelingTekst(s.kantoor / "NaarBestaand")},
      {"a colleague's link to a missing folder", s.kantoor / "NaarNiets", true,
       koppelingTekst(s.kantoor / "NaarNiets")},
      {"a colleague's link on the way", s.kantoor / "NaarBestaand" / "Teksten", true,
       koppelingTekst(s.kantoor / "NaarBestaand")},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // What the user met: the boxes, each a line, and how the chooser ended.
    const TKindUitkomst kind = InKind(
        [&] {
          meldingen.clear();
          TDirDlg d(nullptr, nullptr);
          d.show();
          d.ESelectedDir->setText(QString::fromStdString(g.map.string()));
          if (g.gevraagd) meldingen.answer(platform::mrOk);
          d.OKBtn->click();
          std::string uit;
          for (const auto& c : meldingen.calls()) uit += c.text + "\n";
          uit += d.isVisible() ? "open" : d.result() == QDialog::Accepted ? "gekozen" : "gesloten";
          d.reject();
          return uit;
        },
        60, true);
    ASSERT_TRUE(kind.beeindigd && kind.code == 0) << kind.code << " " << kind.tekst;
    std::vector<std::string> regels;
    std::stringstream ss(kind.tekst);
    for (std::string r; std::getline(ss, r);) regels.push_back(r);
    ASSERT_FALSE(regels.empty());
    EXPECT_EQ(regels.back(), g.weigering.empty() ? "gekozen" : "open") << "a refused folder keeps the dialog";
    regels.pop_back();
    std::size_t i = 0;
    if (g.gevraagd) {
      ASSERT_GT(regels.size(), i);
      EXPECT_EQ(regels[i++], "Map " + g.map.string() + " bestaat niet. Map aanmaken?");
    }
    if (g.weigering.empty()) {
      EXPECT_EQ(regels.size(), i) << kind.tekst;
      continue;
    }
    ASSERT_EQ(regels.size(), i + 1) << kind.tekst;
    EXPECT_EQ(regels[i].rfind(g.weigering, 0), 0u) << regels[i];
    EXPECT_NE(regels[i].find(g.noemt), std::string::npos) << regels[i];
  }
  struct stat st {};
  ASSERT_EQ(::stat((gebied / "Teksten").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, k::kGebruiker) << "made by the user";
  EXPECT_EQ(st.st_gid, k::kKantoorGroep) << "the office's, as the area it is in";
  EXPECT_FALSE(fs::exists(gesloten / "Teksten"));
  EXPECT_FALSE(fs::exists(s.thuis / "nieuw")) << "made through the link";
  EXPECT_TRUE(fs::is_empty(s.thuis / "bestaand")) << "made through the link";
}

// A folder in a colleague's folder that no longer lets the user in,
// reached four ways and shut two ways: OK names it as the user reached it,
// the folder that refuses and its owner, without first asking whether to
// make a folder that is there; one that is gone is offered to be made
// (Annuleren here). The chooser stays open. As the user (bxgebruiker), in
// a forked child.
TEST_F(DirDlgTest, OkNamesAFolderThatKeepsTheUserOutAndAsksOnlyForOneThatIsGone) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TOvergeslagenRijen overgeslagen;
  for (const geweigerdemap::Geval& g : geweigerdemap::AlleGevallen()) {
    SCOPED_TRACE(g.waarom);
    const geweigerdemap::Scene s(g);
    if (!s.nietHier.empty()) {
      overgeslagen.Rij(g.waarom, s.nietHier);
      continue;
    }
    s.Weiger();
    const std::string uit = s.AlsGebruiker(
        [&] {
          meldingen.clear();
          meldingen.answer(platform::mrCancel);
          TDirDlg d(nullptr, nullptr);
          d.show();
          d.ESelectedDir->setText(QString::fromStdString(s.pad));
          d.OKBtn->click();
          std::string tekst;
          for (const auto& c : meldingen.calls()) tekst += c.text + "\n";
          tekst += d.isVisible() ? "open" : "dicht";
          d.reject();
          return tekst;
        },
        60);
    if (uit.rfind("SKIP:", 0) == 0) {
      overgeslagen.Rij(g.waarom, uit.substr(5));
      continue;
    }
    if (g.hoe == geweigerdemap::Hoe::Ontbreekt) {
      EXPECT_EQ(uit, "Map " + s.pad + " bestaat niet. Map aanmaken?\nopen");
      continue;
    }
    EXPECT_EQ(uit.substr(uit.size() - 5), "\nopen") << uit;
    EXPECT_EQ(uit.find("Map aanmaken?"), std::string::npos) << uit;
    EXPECT_EQ(geweigerdemap::Toets(s, uit), "");
  }
}

TEST_F(DirDlgTest, AnEmptyTextIsNoValidChoice) {
  TDirDlg d(nullptr, nullptr);
  d.show();
  d.ESelectedDir->clear();
  d.OKBtn->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(meldingen.calls().size(), 1u);
  EXPECT_EQ(meldingen.calls()[0].text, "Geen geldig opslaggebied gekozen");
}

TEST_F(DirDlgTest, TheHistoryKeepsTenExistingFoldersNewestFirst) {
  TIniFile ini(tmp.file("boedix.ini"));
  std::vector<std::string> mappen;
  for (int i = 0; i < 11; ++i) mappen.push_back(Map("m" + std::to_string(i)));
  for (const std::string& m : mappen) {
    std::string map = m;
    ASSERT_TRUE(Vraag(map, "", [](TDirDlg& d) { d.OKBtn->click(); }, &ini));
  }
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir0", ""), mappen[10]);
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir1", ""), mappen[9]);
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir9", ""), mappen[1]);  // m0 pushed out

  // A stored folder that vanished is not shown.
  fs::remove(mappen[9]);
  TDirDlg d(nullptr, &ini);
  d.HaalPrevDirs();
  ASSERT_EQ(d.lbHist->count(), 9);
  EXPECT_EQ(d.lbHist->item(0)->text().toStdString(), mappen[10] + "/");
  EXPECT_EQ(d.lbHist->item(1)->text().toStdString(), mappen[8] + "/");
}

// "Vorige opslaggebieden" as stored by earlier runs, with a folder that
// has gone since (in each place of the list) or a folder named twice: the
// chooser offers each folder that is there once, and OK stores that list
// with the chosen folder first and no key left past its end, so the next
// chooser offers no folder twice either.
TEST_F(DirDlgTest, TheHistoryNamesEachFolderOnceAndDropsOnesThatHaveGone) {
  struct Geval {
    const char* waarom;
    std::vector<std::string> opgeslagen;  // the stored keys in order: folder names, '-' one that has gone
    const char* gekozen;                  // the folder OK takes
    std::vector<std::string> daarna;      // the keys as stored after OK, then offered
  };
  const Geval gevallen[] = {
      {"gone first", {"-", "a", "b", "c"}, "c", {"c", "a", "b"}},
      {"gone second", {"a", "-", "b", "c"}, "c", {"c", "a", "b"}},
      {"gone third", {"a", "b", "-", "c"}, "b", {"b", "a", "c"}},
      {"gone last", {"a", "b", "c", "-"}, "a", {"a", "b", "c"}},
      {"all gone, a new folder chosen", {"-", "-"}, "n", {"n"}},
      {"a folder named twice, once with a slash", {"a", "b", "a/", "c"}, "c", {"c", "a", "b"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir plek;
    const auto pad = [&](const std::string& naam) { return (plek.path() / naam).string(); };
    for (const char* naam : {"a", "b", "c", "n"}) fs::create_directories(plek.path() / naam);
    std::string inhoud = "[Directories]\n";
    for (std::size_t i = 0; i < g.opgeslagen.size(); ++i)
      inhoud += "PrevDir" + std::to_string(i) + "=" + pad(g.opgeslagen[i] == "-" ? "weg" + std::to_string(i) : g.opgeslagen[i]) + "\n";
    koppelingen::Schrijf(plek.path() / "boedix.ini", inhoud);
    TIniFile ini((plek.path() / "boedix.ini").string());
    std::string map = pad(g.gekozen);
    ASSERT_TRUE(Vraag(map, "", [](TDirDlg& d) { d.OKBtn->click(); }, &ini));
    std::string verwacht, gezien;
    for (std::size_t i = 0; i < 10; ++i) {
      verwacht += " " + (i < g.daarna.size() ? pad(g.daarna[i]) : "-");
      gezien += " " + ini.ReadString("Directories", "PrevDir" + std::to_string(i), "-");
    }
    EXPECT_EQ(gezien, verwacht) << "stored";
    TDirDlg volgende(nullptr, &ini);
    volgende.HaalPrevDirs();
    verwacht.clear();
    gezien.clear();
    for (const std::string& m : g.daarna) verwacht += " " + pad(m) + "/";
    for (int n = 0; n < volgende.lbHist->count(); ++n) gezien += " " + volgende.lbHist->item(n)->text().toStdString();
    EXPECT_EQ(gezien, verwacht) << "offered";
  }
}

// "Vorige opslaggebieden" offers the areas stored by earlier choices and
// nothing else: a folder the user only passes on the way to the one
// chosen (clicked in the tree, typed, the default's button) never comes on
// the list while the chooser is open, and OK stores the chosen folder
// first with the stored ones after it, none of those passed.
TEST_F(DirDlgTest, TheHistoryListsOnlyStoredAreasNotFoldersPassedOnTheWay) {
  const std::string eerder = Map("eerder"), start = Map("start"), geklikt = Map("geklikt"), getypt = Map("getypt"),
                    standaard = Map("standaard"), gekozen = Map("gekozen");
  koppelingen::Schrijf(tmp.path() / "boedix.ini", "[Directories]\nPrevDir0=" + eerder + "\n");
  TIniFile ini(tmp.file("boedix.ini"));
  const auto lijst = [](const TDirDlg& d) {
    std::string t;
    for (int n = 0; n < d.lbHist->count(); ++n) t += " " + d.lbHist->item(n)->text().toStdString();
    return t;
  };
  std::string map = start;
  std::vector<std::string> onderweg;  // the list after each step
  ASSERT_TRUE(Vraag(
      map, standaard,
      [&](TDirDlg& d) {
        onderweg.push_back(lijst(d));
        // A click in the tree: the row of the folder becomes current.
        auto* model = static_cast<QFileSystemModel*>(d.Boom->model());
        d.Boom->setCurrentIndex(model->index(QString::fromStdString(geklikt)));
        EXPECT_TRUE(WachtTot([&] { return d.HuidigeMap() == geklikt; })) << d.HuidigeMap();
        onderweg.push_back(lijst(d));
        d.ESelectedDir->setText(QString::fromStdString(getypt));
        EXPECT_TRUE(WachtTot([&] { return d.HuidigeMap() == getypt; })) << d.HuidigeMap();
        onderweg.push_back(lijst(d));
        d.btnStandaardwaarde->click();
        EXPECT_EQ(d.HuidigeMap(), standaard);
        onderweg.push_back(lijst(d));
        d.ESelectedDir->setText(QString::fromStdString(gekozen));
        EXPECT_TRUE(WachtTot([&] { return d.HuidigeMap() == gekozen; })) << d.HuidigeMap();
        onderweg.push_back(lijst(d));
        d.OKBtn->click();
      },
      &ini));
  EXPECT_EQ(map, gekozen);
  const std::string alleenEerder = " " + eerder + "/";
  EXPECT_EQ(onderweg, std::vector<std::string>(5, alleenEerder));
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir0", "-"), gekozen);
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir1", "-"), eerder);
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir2", "-"), "-");
}

// Only what OK took is remembered among "Vorige opslaggebieden": a folder
// the user may not make files in (a colleague's, typed) is refused and not
// offered again; one that is taken is. Acted by the user, an ordinary
// account, in a forked child: root would be let in anywhere.
TEST_F(DirDlgTest, TheHistoryHoldsOnlyFoldersOkTook) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  using testaccounts::kCollega;
  using testaccounts::kGebruiker;
  openForOtherUsers(tmp.path());
  const fs::path dicht = tmp.path() / "collega";  // the colleague's, the user may only read it
  const fs::path thuis = tmp.path() / "thuis";
  const fs::path eigen = thuis / "eigen";
  const fs::path eerder = thuis / "eerder";  // chosen before, in the history
  const fs::path ini = thuis / "instellingen.ini";
  koppelingen::Map(dicht, kCollega.uid, kCollega.gid, 0755);
  for (const fs::path& m : {thuis, eigen, eerder}) koppelingen::Map(m, kGebruiker.uid, kGebruiker.gid, 0700);
  koppelingen::Schrijf(ini, "[Directories]\nPrevDir0=" + eerder.string() + "\n");
  ASSERT_EQ(::chown(ini.c_str(), kGebruiker.uid, kGebruiker.gid), 0);
  // OK on the typed folder: how the chooser ended, its boxes, and the
  // history as stored and as the chooser offers it next time.
  const auto kies = [&](const fs::path& map) {
    const TKindUitkomst kind = AlsGebruiker(kGebruiker, [&] {
      meldingen.clear();
      TIniFile bestand(ini.string());
      std::string uit;
      {
        // As the chooser is asked for a folder (VraagDir), without its
        // modal loop, which a forked child does not run.
        TDirDlg d(nullptr, &bestand);
        d.SetDirectory(eerder.string());
        d.HaalPrevDirs();
        d.show();
        d.ESelectedDir->setText(QString::fromStdString(map.string()));
        d.OKBtn->click();
        uit += d.isVisible() ? "open" : d.result() == QDialog::Accepted ? "gekozen" : "gesloten";
        for (const auto& c : meldingen.calls()) uit += "\nbox: " + c.text.substr(0, c.text.find(','));
        if (d.isVisible()) d.reject();
      }
      TIniFile terug(ini.string());
      uit += "\nstored:";
      for (int n = 0; n < 3; ++n) uit += " " + terug.ReadString("Directories", "PrevDir" + std::to_string(n), "-");
      TDirDlg volgende(nullptr, &terug);
      volgende.HaalPrevDirs();
      uit += "\noffered:";
      for (int n = 0; n < volgende.lbHist->count(); ++n) uit += " " + volgende.lbHist->item(n)->text().toStdString();
      return uit;
    });
    EXPECT_TRUE(kind.beeindigd) << kind.tekst;
    return kind.tekst;
  };
  EXPECT_EQ(kies(dicht), "open\nbox: De map " + dicht.string() + " bestaat\nstored: " + eerder.string() +
                             " - -\noffered: " + eerder.string() + "/");
  EXPECT_EQ(kies(eigen), "gekozen\nstored: " + eigen.string() + " " + eerder.string() + " -\noffered: " +
                             eigen.string() + "/ " + eerder.string() + "/");
}

TEST_F(DirDlgTest, AScriptedChooserStandsInForTheDialog) {
  ZylForms::ZetMapKiezer([](const std::string&, std::string& map, const std::string&) {
    map = "/gekozen";
    return true;
  });
  std::string map;
  EXPECT_TRUE(VraagDir("Titel", map, ""));
  EXPECT_EQ(map, "/gekozen");
  ZylForms::ZetMapKiezer(nullptr);
}

TEST_F(DirDlgTest, ACancelLeavesTheFolderAsItWasWhateverTheChooserDid) {
  ZylForms::ZetMapKiezer([](const std::string&, std::string& map, const std::string&) {
    map = "/half/getypt";
    return false;
  });
  std::string map = "/oud";
  EXPECT_FALSE(VraagDir("Titel", map, ""));
  EXPECT_EQ(map, "/oud");
  ZylForms::ZetMapKiezer(nullptr);
}

TEST_F(DirDlgTest, ThePlacementIsKeptUnderDirDlg) {
  TIniFile ini(tmp.file("boedix.ini"));
  std::string map = Map("plek");
  ASSERT_TRUE(Vraag(map, "", [](TDirDlg& d) {
    d.resize(640, 500);
    d.OKBtn->click();
  }, &ini));
  EXPECT_EQ(ini.ReadString("DirDlg", "WindowsState", ""), "Normaal");
  EXPECT_EQ(ini.ReadInteger("DirDlg", "Breedte", 0), 640);
  EXPECT_EQ(ini.ReadInteger("DirDlg", "Hoogte", 0), 500);
  // The next time it opens with that size; a cancel stores it too.
  int breedte = 0;
  EXPECT_FALSE(Vraag(map, "", [&](TDirDlg& d) {
    breedte = d.width();
    d.resize(700, 520);
    d.CancelBtn->click();
  }, &ini));
  EXPECT_EQ(breedte, 640);
  EXPECT_EQ(ini.ReadInteger("DirDlg", "Breedte", 0), 700);
}

TEST_F(DirDlgTest, WithoutSettingsOfItsOwnTheChooserUsesTheMainWindows) {
  XdgOmgeving xdg;
  TMorvaneINI ini;
  struct Hoofd : ZylForms::IZylHoofdForm {
    TMorvaneINI* ini;
    std::string Versie() const override { return "21.1.0"; }
    TMorvaneINI* LokaleIni() override { return ini; }
  } hoofd;
  hoofd.ini = &ini;
  ZylForms::ZetHoofdForm(&hoofd);
  std::string map = Map("kantoor");
  ModaalWacht wacht = ZodraModaal<TDirDlg>([](TDirDlg* d) { d->OKBtn->click(); });
  EXPECT_TRUE(VraagDir("Kies", map, ""));
  EXPECT_TRUE(wacht.Gedaan());
  ZylForms::ZetHoofdForm(nullptr);
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir0", ""), map);
  EXPECT_EQ(ini.ReadString("DirDlg", "WindowsState", ""), "Normaal");
}

}  // namespace

// An idle thread of Qt's pool, left by what the test did just before (the
// chooser's model asks the pool), ends before a step is forked: the step
// runs, instead of the fork being refused for a thread that has no work.
TEST(ForkedStep, AnIdlePoolThreadLeftByTheTestItselfEndsBeforeTheFork) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  std::atomic<bool> gedaan{false};
  QThreadPool::globalInstance()->start([&gedaan] { gedaan = true; });
  for (QDeadlineTimer grens(kRuimeWachttijdMs); !gedaan && !grens.hasExpired();) QThread::msleep(1);
  ASSERT_TRUE(gedaan);
  ASSERT_GT(DradenVanDitProces(), 1) << "the pool keeps its idle thread for a while";
  const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [] { return std::to_string(::getuid()); });
  EXPECT_TRUE(kind.beeindigd) << kind.tekst;
  EXPECT_EQ(kind.tekst, std::to_string(testaccounts::kGebruiker.uid));
}
