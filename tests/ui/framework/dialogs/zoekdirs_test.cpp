// The storage-area search on a temporary tree with a hidden folder and a
// symbolic-link loop.
#include "ui/framework/dialogs/zoekdirs.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "tests/support/tempdir.h"
#include "tests/support/wachttot.h"

namespace fs = std::filesystem;

namespace {

// Tests the search for folders that hold a given file, both directly through ZoekMappenMet and
// through the dialog TfrmZoekDirs. EenStation offers the dialog a single station, the temporary
// folder, so that a search stays inside the tree built in SetUp. The dialog searches in the
// background: a test sets the file name, shows the dialog, starts Zoek and waits until Bezig is
// false before it reads the list. The results outlive the dialog that found them.
class EenStation : public TZylDriveCombo::Bron {
 public:
  explicit EenStation(std::string pad) : pad_(std::move(pad)) {}
  std::vector<TZylDriveCombo::Station> Stations() const override { return {{pad_, pad_}}; }
  bool IsGereed(const std::string&) const override { return true; }

 private:
  std::string pad_;
};

class ZoekDirsTest : public ::testing::Test {
 protected:
  TempDir tmp;
  // Ends in a slash because found and visited folders are reported that way, so expected values
  // can be written as root + "a/".
  std::string root;
  void SetUp() override {
    root = tmp.path().string() + "/";
    for (const char* m : {"a", ".verborgen", "b/c", "x/y"}) fs::create_directories(tmp.path() / m);
    // x holds the name in lower case only; the expected results leave x out, which pins the match
    // as case-sensitive.
    for (const char* f : {"a/Params.bpi", ".verborgen/Params.bpi", "b/c/Params.bpi", "x/params.bpi"})
      std::ofstream(tmp.path() / f) << "p";
    // The link in b points back to the top of the tree, so a walk that followed it would come
    // round to the same folders again.
    fs::create_directory_symlink(tmp.path(), tmp.path() / "b" / "lus");  // a loop
  }
  std::vector<std::string> Lijst(const TfrmZoekDirs& d) {
    std::vector<std::string> uit;
    for (int i = 0; i < d.DirListBox->count(); ++i)
      uit.push_back(d.DirListBox->item(i)->text().toStdString());
    return uit;
  }
  // ASSERT_TRUE needs a void function and on a timeout leaves only this helper; the calling test
  // carries on with its own checks.
  void ZoekEnWacht(TfrmZoekDirs& d) {
    d.Zoek();
    ASSERT_TRUE(WachtTot([&] { return !d.Bezig(); }));
  }
};

TEST_F(ZoekDirsTest, EachFolderHoldingTheFileOnceAndTheWalkEnds) {
  std::atomic<bool> stop{false};
  std::vector<std::string> bezocht;
  const auto gevonden = ZylForms::ZoekMappenMet(root, "Params.bpi", stop,
                                                [&](const std::string& m) { bezocht.push_back(m); });
  EXPECT_EQ(gevonden, (std::vector<std::string>{root + ".verborgen/", root + "a/", root + "b/c/"}));
  // Breadth-first: the start folder first, the deepest last; the link is
  // never entered.
  ASSERT_FALSE(bezocht.empty());
  EXPECT_EQ(bezocht.front(), root);
  EXPECT_EQ(std::count(bezocht.begin(), bezocht.end(), root + "b/lus/"), 0);
  EXPECT_EQ(bezocht.size(), 7u);  // root, a, .verborgen, b, x, b/c, x/y
}

TEST_F(ZoekDirsTest, AStopRequestEndsTheWalkAtOnce) {
  // The flag is set before the call. The tree has three matching folders, so an empty result shows
  // that the walk obeyed the flag.
  std::atomic<bool> stop{true};
  EXPECT_TRUE(ZylForms::ZoekMappenMet(root, "Params.bpi", stop, nullptr).empty());
}

TEST_F(ZoekDirsTest, TheDialogListsTheResultAndKeepsItForTheRun) {
  {
    TfrmZoekDirs d(nullptr, std::make_unique<EenStation>(tmp.path().string()));
    d.SetZoekBestand("Params.bpi");
    d.ZoekNaam = "Telvaro";
    d.show();
    ZoekEnWacht(d);
    EXPECT_EQ(Lijst(d), (std::vector<std::string>{root + ".verborgen/", root + "a/", root + "b/c/"}));
    EXPECT_EQ(d.LGevonden->text().toStdString(),
              "Gevonden opslaggebieden Telvaro in " + tmp.path().string());
    EXPECT_TRUE(d.bbOk->isEnabled());
    std::string map;
    // No row was selected by the test, so the folder given back is the first of the list.
    d.GetGekozenOpslaggebied(map);
    EXPECT_EQ(map, root + ".verborgen/");
  }
  // The first dialog is gone by now and this one never searches, so its three rows can only come
  // from the kept results.
  TfrmZoekDirs opnieuw(nullptr, std::make_unique<EenStation>(tmp.path().string()));
  opnieuw.show();
  EXPECT_EQ(Lijst(opnieuw).size(), 3u);
  EXPECT_EQ(TfrmZoekDirs::LaatsteResultaten().size(), 3u);
}

TEST_F(ZoekDirsTest, NothingFoundSaysSoAndLeavesOkDisabled) {
  TfrmZoekDirs d(nullptr, std::make_unique<EenStation>(tmp.path().string()));
  d.SetZoekBestand("Bestaat.niet");
  d.ZoekNaam = "Telvaro";
  d.show();
  ZoekEnWacht(d);
  // Kept results may carry over from a test run earlier in the same process; a search that finds
  // nothing must still leave the list empty.
  EXPECT_TRUE(Lijst(d).empty());
  EXPECT_EQ(d.LGevonden->text().toStdString(),
            "Geen opslaggebieden Telvaro in " + tmp.path().string() + " gevonden.");
  EXPECT_FALSE(d.bbOk->isEnabled());
  EXPECT_TRUE(d.bbZoek->isDefault());
}

TEST_F(ZoekDirsTest, TheListIsPrintedInCourierNewAndAPrinterErrorIsReported) {
  platform::RecordingMessageService meldingen;
  platform::setMessageService(&meldingen);
  std::vector<std::string> regels;
  std::string font;
  int punten = 0;
  // The printer function is shared and this one refers to local variables, so it must be replaced
  // before the test returns.
  ZylForms::ZetTekstAfdrukker([&](const std::vector<std::string>& r, const std::string& f, int p) {
    regels = r;
    font = f;
    punten = p;
  });
  TfrmZoekDirs d(nullptr, std::make_unique<EenStation>(tmp.path().string()));
  d.SetZoekBestand("Params.bpi");
  d.ZoekNaam = "Telvaro";
  d.show();
  EXPECT_TRUE(d.bbPrint->isVisible());
  EXPECT_FALSE(d.rgPrograms->isVisible());  // the file is always set
  // Called directly instead of through ZoekEnWacht, because the button has to be checked while the
  // search is still running.
  d.Zoek();
  EXPECT_FALSE(d.bbPrint->isEnabled());  // not while searching
  ASSERT_TRUE(WachtTot([&] { return !d.Bezig(); }));
  EXPECT_TRUE(d.bbPrint->isEnabled());
  d.bbPrint->click();
  // The printout is a heading, an empty line and one line per folder, with five spaces before each
  // text.
  EXPECT_EQ(regels, (std::vector<std::string>{
                        "     Gevonden opslaggebieden van Telvaro op station " + tmp.path().string(), "",
                        "     " + root + ".verborgen/", "     " + root + "a/", "     " + root + "b/c/"}));
  EXPECT_EQ(font, "Courier New");
  EXPECT_EQ(punten, 10);
  EXPECT_TRUE(meldingen.calls().empty());

  ZylForms::ZetTekstAfdrukker([](const std::vector<std::string>&, const std::string&, int) {
    throw EZylFouten("geen papier");
  });
  // The first print left no messages, so exactly one call here belongs to the failure, with the
  // exception's text on its second line.
  d.bbPrint->click();
  ASSERT_EQ(meldingen.calls().size(), 1u);
  EXPECT_EQ(meldingen.calls()[0].text, "De lijst van gevonden opslaggebieden kon niet worden afgedrukt:\r\ngeen papier");
  ZylForms::ZetTekstAfdrukker(nullptr);
  platform::setMessageService(nullptr);
}

}  // namespace
