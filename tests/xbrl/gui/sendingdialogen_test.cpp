// The sending hand-over on the form framework's dialogs: the status
// update's progress goes to the framework's progress window and the
// storage-area choice from a list to its combo choice dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QProgressBar>

#include "ui/framework/dialogs/maakkeuze.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/controls/zylmemo.h"
#include "ui/framework/dialogs/voortgang.h"
#include "ui/controls/zyletiket.h"
#include "ui/controls/zyllabel.h"
#include "xbrl/sending/gui/opslagkeuzes.h"
#include "xbrl/sending/gui/tvmresultaten.h"
#include "xbrl/sending/gui/tvmvoortgang.h"
#include "xbrl/sending/voortgang.h"
#include "tests/support/wachttot.h"

namespace {

// Drives the progress through the Tvm interface and checks it on the framework side, where
// Venster() gives the open window, or null once it is closed.
TEST(SendingDialogen, TheStatusUpdatesProgressIsTheFrameworksWindow) {
  Tvm::InstalleerTvmVoortgang();
  Tvm::IVoortgang* v = Tvm::Voortgang();
  ASSERT_NE(v, nullptr);
  v->InitVoortgang("Bijwerken Processing.bpi", 4, false);
  TfrmShowVoortGang* venster = bbShowVoortGang::Venster();
  ASSERT_NE(venster, nullptr);
  std::string melding;
  venster->GeefMelding(melding);
  EXPECT_EQ(melding, "Bijwerken Processing.bpi");
  EXPECT_EQ(venster->Balk()->maximum(), 4);
  v->VolgendeStap();
  v->VolgendeStap();
  // Two steps of the four are taken, so the close below comes while the bar is still at 2 and does
  // not wait for the maximum.
  EXPECT_EQ(venster->Balk()->value(), 2);
  v->SluitVoortgang();
  EXPECT_EQ(bbShowVoortGang::Venster(), nullptr);
  // A step after the close does not open the window again.
  v->VolgendeStap();
  EXPECT_EQ(bbShowVoortGang::Venster(), nullptr);
  Tvm::ZetVoortgang(nullptr);
}

TEST(SendingDialogen, TheChoiceFromAListIsTheComboChoiceDialog) {
  Tvm::ZetOpslagKeuzes(nullptr);  // the program's own choosers
  struct Geval {
    const char* waarom;
    int voorkeuze;
    int kies;       // index the user picks, -1: cancels
    bool verwacht;
    int index;      // index after the call
  } gevallen[] = {
      {"preselected entry, OK", 1, 1, true, 1},
      {"another entry, OK", 0, 2, true, 2},
      {"cancel keeps the index", 1, -1, false, 1},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::string titel, kop, voorgekozen;
    std::vector<std::string> uitleg;
    // The handler has to be set up before ComboKeuze, which returns only after the dialog is
    // closed. It copies the texts out first and then closes the dialog itself.
    ModaalWacht wacht = ZodraModaal<TdlgComboKeuze>([&](TdlgComboKeuze* dlg) {
      titel = dlg->windowTitle().toStdString();
      kop = dlg->Titel()->Caption();
      uitleg = dlg->ToelichtingLabel()->Lines();
      voorgekozen = dlg->Combo()->currentText().toStdString();
      if (g.kies < 0) {
        dlg->reject();
      } else {
        dlg->Combo()->setCurrentIndex(g.kies);
        dlg->accept();
      }
    });
    // Passed in as the preselection and read back as the result: the second row goes in as 0 and
    // comes out as 2, the cancelled row stays at 1.
    int index = g.voorkeuze;
    const bool ok = Tvm::OpslagKeuzes().ComboKeuze("Opslaggebied Telvaro", "Kies de instantie",
                                                   "Regel een\r\nRegel twee", {"Db", "Classic", "Netwerk"}, index);
    // Proves that the handler really ran, so the strings compared below came from the dialog.
    EXPECT_TRUE(wacht.Gedaan());
    EXPECT_EQ(ok, g.verwacht);
    EXPECT_EQ(index, g.index);
    EXPECT_EQ(titel, "Opslaggebied Telvaro");
    EXPECT_EQ(kop, "Kies de instantie");
    EXPECT_EQ(uitleg, (std::vector<std::string>{"Regel een", "Regel twee"}));
    // The text was read before the handler picked anything, so it follows voorkeuze and not kies:
    // in the second row it is "Db", although entry 2 is chosen.
    EXPECT_EQ(voorgekozen, g.voorkeuze == 1 ? "Classic" : "Db");
  }
}

TEST(SendingDialogen, TheQueueListIsShownInTheResultsWindow) {
  Tvm::InstalleerTvmResultaten();
  ASSERT_NE(Tvm::ResultatenVenster(), nullptr);
  std::string titel, tekst;
  // The hook copies title and text while the window exists, so that they can be compared after
  // ToonResultaten returns.
  bbResults::ZetToonHaak([&](TfrmResults& dlg) {
    titel = dlg.windowTitle().toStdString();
    tekst = dlg.Memo()->Tekst();
  });
  Tvm::ResultatenVenster()->ToonResultaten("Voor verzending gereedstaande aangiften", {"Soort Naam", "-----"});
  // The hook refers to local strings and must be removed before they go out of scope.
  bbResults::ZetToonHaak(nullptr);
  Tvm::ZetResultatenVenster(nullptr);
  EXPECT_EQ(titel, "Voor verzending gereedstaande aangiften");
  // The two list entries arrive joined by one CR LF, with none after the last.
  EXPECT_EQ(tekst, "Soort Naam\r\n-----");
}

}  // namespace
