// The main window's menu against its design, and what each command starts.
#include <gtest/gtest.h>

#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

#include "foundation/zylfouten.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/framework/dialogs/zoekdlgext.h"
#include "print/output/qt/printerkeuze.h"
#include "returndata/records/returndata.h"

namespace {

using erftest::ErfMainWereld;
using erftest::Starts;

// One line per item: "name|caption|shortcut", "-" for a separator, ">" a
// submenu's items.
std::vector<std::string> Regels(QMenu* menu, const std::string& inspringing = "") {
  // Walks the menu in display order and calls itself for submenus, so a whole menu becomes one
  // flat list that can be compared in a single step.
  std::vector<std::string> r;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      r.push_back(inspringing + "-");
      continue;
    }
    // QKeySequence::toString gives the portable form by default, so the expected "Ctrl+N" does not
    // depend on the platform or its language. An item without a shortcut ends in a bare "|".
    r.push_back(inspringing + a->objectName().toStdString() + "|" + a->text().toUtf8().toStdString() + "|" +
                a->shortcut().toString().toStdString());
    // A submenu's items follow directly after the line of the item that opens it, with one more
    // ">" per level: "Kleur1|K&leur|" is followed by ">mKleurCreme|...".
    if (a->menu())
      for (const std::string& s : Regels(a->menu(), inspringing + ">")) r.push_back(s);
  }
  return r;
}

// Names, captions, shortcuts, separators and order are all compared, so any change to the menu has
// to be made in this table as well.
TEST_F(ErfMainWereld, TheMenuBarIsTheDesignedMenu) {
  Maak();
  const std::vector<std::pair<std::string, std::vector<std::string>>> verwacht = {
      {"&Bestand",
       {"mNieuw|&Nieuw|Ctrl+N", "mOpenen|&Openen...|Ctrl+O", "mOpslaan|O&pslaan|Ctrl+S",
        "mOpslaanAls|Ops&laan als...|", "Converteren1|Converteren ...|",
        "ImporterenuitCSV1|Importeren Personalia uit CSV ...|",
        "ImporterenBezituitCSV1|Importeren Bezit uit CSV ...|", "-",
        "mPrinterinstellingen|Printerinstellingen...|", "mAfdrukinstellingen|Afdrukinstellingen...|",
        "mAfdrukken|Af&drukken...|Ctrl+P", "mPrintScreen|&Schermafdruk|Alt+F12", "-", "mAfsluiten|&Afsluiten|",
        "-", "mBestand1|&1.|", "mBestand2|&2.|", "mBestand3|&3.|", "mBestand4|&4.|", "mBestand5|&5.|",
        "mBestand6|&6.|", "mBestand7|&7|", "mBestand8|&8|", "mBestand9|&9|"}},
      {"Be&werken",
       {"mHerstel|&Herstel|Ctrl+Z", "-", "mKnippen|K&nippen|Ctrl+X", "mKopieren|&Kopi\xC3\xABren|Ctrl+C",
        "mPlakken|&Plakken|Ctrl+V"}},
      {"&Aangifte",
       {"mPersonalia|&Personalia|", "mBezit|&Bezit|", "mTotalen|&Totalen|", "mVerkrijgers|&Verkrijgers|",
        "mOverig|&Overig|"}},
      {"Verzenden",
       {"DownloadenTVM1|Downloaden TVM|", "Verzendbestandaanmaken|Verzendbestand aanmaken|",
        "StartTelvaro1|Start Telvaro|"}},
      {"&Instellingen",
       {"mBewerkKantoorGegs|&Kantoorgegevens bewerken|", "-", "mWijzigOpslagGebied|Opslaggebieden &wijzigen|",
        ">mWijzigOpslagTeksten|&Tekstbestanden (rtf-/pdf-bestanden)|", ">mWijzigOpslagKantoor|&Kantoorgegevens|",
        "OpslaggebiedenTVMwijzigen1|Opslaggebieden TVM wijzigen|", "-", "Kleur1|K&leur|",
        ">mKleurCreme|&Cr\xC3\xA8me|", ">mKleurGrijs|&Grijs|", ">mKleurBlauw|&Blauw|", ">mKleurZwart|&Zwart|",
        ">mKleurWit|&Wit|", ">mKleurNevel|&Nevel|", ">mKleurAqua|&Aqua|", ">mKleurZeegroen|Z&eegroen|",
        ">mKleurSysteem|&Systeem|", ">mKleurMorvane|&Morvane|", "mHints|&Hints|",
        "mAutoOpslag|Automatische &opslag|", "-",
        "mRSSGeenberichten|RSS Productservice bij opstarten: Geen berichten|",
        "mRSSProgrammagerelateerdeberichten|RSS Productservice bij opstarten: Alleen berichten voor dit "
        "programma|",
        "mRSSAlleberichten|RSS Productservice bij opstarten: Alle berichten|"}},
      {"E&xtra",
       {"Zoeken1|Zoeken ...|F3", "Rekenmachine1|&Rekenmachine|F5", "Waarschuwingen1|Waarschuwingen|F7", "-",
        "Kapitalisatie1|Kapitalisatie|Alt+K", "Bovenmatigerente1|Bovenmatige rente|",
        "Renteberekening1|Renteberekening|", "Fict1|Fictie Schuldigerkenning|",
        "Spaarcalculator1|Spaarcalculator|Ctrl+Shift+F5", "Erfbelasting1|Erfbelasting|"}},
      {"B&ladwijzer", {"Addbookmark1|&Toevoegen bladwijzer|", "Editbookmark1|&Organiseren bladwijzers|", "-"}},
      {"&Help",
       {"mHelpditscherm|&Help bij dit scherm|F1", "-", "Website1|www.morvane.nl|",
        "Onlineupdatecheck1|Online updatecheck...|", "RSSProductservice1|RSS Productservice|",
        "Kwintornl1|Kwintor - Professional|", "Helpdeskemailen1|Support desk e-mailen|", "-", "Leesmij1|Leesmij|",
        "mVersie|In&fo|Ctrl+Shift+F1"}},
  };
  const std::vector<QMenu*> menus = hoofd->HoofdMenus();
  // This must stop the test on a difference, because the loop below uses one index for both lists.
  ASSERT_EQ(menus.size(), verwacht.size());
  for (std::size_t i = 0; i < menus.size(); ++i) {
    EXPECT_EQ(menus[i]->title().toStdString(), verwacht[i].first);
    EXPECT_EQ(Regels(menus[i]), verwacht[i].second) << verwacht[i].first;
  }
  // The hint of the conversion names this edition and the one before.
  EXPECT_EQ(A("Converteren1")->statusTip(), "Bestand van Boedix2020 overzetten naar Boedix2021");
  // After the start-up: "O&pslaan" off, "Verzenden" shown, no auto-repeat.
  EXPECT_FALSE(A("mOpslaan")->isEnabled());
  EXPECT_TRUE(hoofd->Menu("mnuVerzenden")->menuAction()->isVisible());
  EXPECT_FALSE(A("Spaarcalculator1")->autoRepeat());
}

TEST_F(ErfMainWereld, RadioGroupsColourLettersAndFeedModes) {
  Maak();
  const std::vector<std::pair<const char*, const char*>> kleuren = {
      {"mKleurCreme", "C"}, {"mKleurGrijs", "G"}, {"mKleurBlauw", "B"}, {"mKleurZwart", "Z"},
      {"mKleurWit", "W"},   {"mKleurNevel", "N"}, {"mKleurAqua", "A"},  {"mKleurZeegroen", "T"},
      {"mKleurSysteem", "S"}, {"mKleurMorvane", "E"}};
  // The group is taken from the first colour; the loop then requires that same group of every
  // other colour, so that ticking one unticks the rest.
  QActionGroup* groep = A("mKleurCreme")->actionGroup();
  ASSERT_NE(groep, nullptr);
  EXPECT_TRUE(groep->isExclusive());
  for (const auto& [naam, letter] : kleuren) {
    // The letter is what ends up in the settings, and it is not always the initial of the name:
    // mKleurZeegroen carries T and mKleurMorvane carries E.
    EXPECT_EQ(A(naam)->data().toString().toStdString(), letter) << naam;
    EXPECT_EQ(A(naam)->actionGroup(), groep) << naam;
  }
  A("mKleurAqua")->trigger();
  EXPECT_EQ(hoofd->KleurSchema(), 'A');
  EXPECT_TRUE(A("mKleurAqua")->isChecked());
  // Read while the window is still open: the choice is stored when the command runs, not when the
  // window closes.
  EXPECT_EQ(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadString("Boedix2021", "Kleur", "?"), "A");
  // The next start ticks Aqua.
  Maak();
  // Maak builds the new window before reset destroys the old one, so the tick can only come from a
  // letter that was already stored at that moment.
  EXPECT_TRUE(A("mKleurAqua")->isChecked());

  QActionGroup* rss = A("mRSSGeenberichten")->actionGroup();
  ASSERT_NE(rss, nullptr);
  // The feed modes need a group of their own; in a shared exclusive group, choosing a mode would
  // untick the colour.
  EXPECT_NE(rss, groep);
  // Listed in menu order, which is not numeric order: the second item is mode 2 and the third is
  // mode 1.
  const std::vector<std::pair<const char*, int>> modes = {
      {"mRSSGeenberichten", 0}, {"mRSSProgrammagerelateerdeberichten", 2}, {"mRSSAlleberichten", 1}};
  for (const auto& [naam, mode] : modes) {
    EXPECT_EQ(A(naam)->actionGroup(), rss);
    A(naam)->trigger();
    EXPECT_EQ(hoofd->RSSProductserviceMode(), mode) << naam;
  }
  // Opening "&Instellingen" ticks the present mode.
  hoofd->SetRSSProductserviceMode(0);
  // SetRSSProductserviceMode changes the mode without going through the menu items. Emitting
  // aboutToShow stands for the user opening the menu, the moment by which the tick must agree with
  // the mode.
  emit hoofd->Menu("mnuInstellingen")->aboutToShow();
  EXPECT_TRUE(A("mRSSGeenberichten")->isChecked());
  hoofd->SetRSSProductserviceMode(2);
  emit hoofd->Menu("mnuInstellingen")->aboutToShow();
  EXPECT_TRUE(A("mRSSProgrammagerelateerdeberichten")->isChecked());
}

TEST_F(ErfMainWereld, HintsAndAutomaticSavingFollowTheirMarks) {
  Maak();
  // The starting value is read rather than assumed, so the test holds whether hints are on or off
  // by default. Mark and setting must agree before and after the switch.
  const bool hints = hoofd->GetHints();
  EXPECT_EQ(A("mHints")->isChecked(), hints);
  A("mHints")->trigger();
  EXPECT_EQ(hoofd->GetHints(), !hints);
  EXPECT_EQ(A("mHints")->isChecked(), !hints);
  const bool auto_ = hoofd->AutomatischeOpslag();
  EXPECT_EQ(A("mAutoOpslag")->isChecked(), auto_);
  A("mAutoOpslag")->trigger();
  EXPECT_EQ(hoofd->AutomatischeOpslag(), !auto_);
  EXPECT_EQ(A("mAutoOpslag")->isChecked(), !auto_);
}

TEST_F(ErfMainWereld, CommandsOfOtherPartsStartTheirClassOrAreDisabled) {
  struct Geval {
    const char* actie;
    const char* klasse;
  };
  const Geval gevallen[] = {
      {"Kapitalisatie1", "TfKapitaliseren"},
      {"Bovenmatigerente1", "TfBovenmatigeRente"},
      {"Renteberekening1", "TfRenteEnkelvSameng"},
      {"Fict1", "TfFictieSchuldigErkenning"},
      {"Spaarcalculator1", "TfrmSparen"},
      {"Erfbelasting1", "TfErfbelasting"},
      {"Converteren1", "TConvertDlg"},
      {"Waarschuwingen1", "TdlgErfLetOp"},
  };
  // Without factories: disabled, and a trigger starts nothing.
  Maak();
  // The fixture's constructor has emptied the factories, so no class in the table can be started
  // yet.
  for (const Geval& g : gevallen) {
    EXPECT_FALSE(A(g.actie)->isEnabled()) << g.actie;
    A(g.actie)->trigger();
  }
  EXPECT_TRUE(Starts().empty());
  // The speed buttons share the actions.
  EXPECT_FALSE(hoofd->Snelknop("sbKapitalisatie")->isEnabled());

  // RegistreerKlasse gives each class a fake that records its start. TdlgErfLetOp is registered
  // through its own starter instead of the dialog factories, but its fake records in the same
  // list.
  for (const Geval& g : gevallen) erftest::RegistreerKlasse(g.klasse);
  // A registration after the window is made counts once a menu opens.
  emit hoofd->Menu("mnuExtra")->aboutToShow();
  // Only the "E&xtra" menu was opened, yet Converteren1, which sits in "&Bestand", must be enabled
  // too: opening one menu has to refresh the commands of the others.
  for (const Geval& g : gevallen) {
    ASSERT_TRUE(A(g.actie)->isEnabled()) << g.actie;
    // Cleared for each command, so the size check below counts the starts of this command alone
    // and catches a double start.
    Starts().clear();
    A(g.actie)->trigger();
    ASSERT_EQ(Starts().size(), 1u) << g.actie;
    EXPECT_EQ(Starts()[0].klasse, g.klasse);
    // The calculators and the warnings start with parameter (mode) 0.
    EXPECT_EQ(Starts()[0].parameter, 0);
  }
  EXPECT_TRUE(hoofd->Snelknop("sbKapitalisatie")->isEnabled());
  // The button has the menu's own QAction as its default action, so enabling the action enables
  // both, and no second state has to be kept in step.
  EXPECT_EQ(hoofd->Snelknop("sbKapitalisatie")->defaultAction(), A("Kapitalisatie1"));
  EXPECT_EQ(hoofd->Snelknop("sbKapitalisatie")->toolTip(), "Kapitalisatie (Alt+K)");

  // The shortcut of the savings calculator reaches the menu item.
  hoofd->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hoofd.get()));
  hoofd->activateWindow();
  // Shortcuts are matched against the active window; without this wait the key press could arrive
  // too early and start nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  Starts().clear();
  QTest::keyClick(hoofd.get(), Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].klasse, "TfrmSparen");
}

TEST_F(ErfMainWereld, HelpItemsOpenTheirPagesAndTheReadme) {
  Maak();
  A("Website1")->trigger();
  A("Kwintornl1")->trigger();
  // Maak has installed an opener that only records the address, so no browser starts and the order
  // of opening can be checked.
  ASSERT_EQ(geopend.size(), 2u);
  EXPECT_EQ(geopend[0].host(), "www.morvane.nl");
  EXPECT_EQ(geopend[1].host(), "www.kwintor.nl");

  // Neither readme: the error.
  A("Leesmij1")->trigger();
  // Maak cleared the messages after building the window, so this single text comes from the
  // command and not from the start-up.
  ASSERT_EQ(Teksten().size(), 1u);
  EXPECT_EQ(Teksten()[0], "Leesmij.txt is niet aanwezig in de programma map (-directory) van Boedix2021");
  // Only the text file: shown in the result window.
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Leesmij.txt"), "Lees mij\r\n");
  std::string titel;
  // The hook captures the local titel by reference, so it has to be removed again before this test
  // ends.
  bbResults::ZetToonHaak([&](TfrmResults& r) { titel = r.windowTitle().toStdString(); });
  A("Leesmij1")->trigger();
  bbResults::ZetToonHaak(nullptr);
  EXPECT_EQ(titel, "Leesmij");
  // The page beside it goes to the browser instead.
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Leesmij.htm"), "<html></html>");
  A("Leesmij1")->trigger();
  // Both readmes exist now and the page wins. The count goes from 2 to 3, which also shows that
  // the two earlier readme commands opened no address.
  ASSERT_EQ(geopend.size(), 3u);
  EXPECT_TRUE(geopend[2].toLocalFile().endsWith("Leesmij.htm"));

  // F1 without a screen: the program's general topic.
  A("mHelpditscherm")->trigger();
  ASSERT_FALSE(help.gevraagd.empty());
  // The same topic that HelpOnderwerp gives for an empty screen name and page -1.
  EXPECT_EQ(help.gevraagd.back(), "Dudidazadozaradaz");
}

}  // namespace

namespace {

TEST_F(ErfMainWereld, TheSearchDialogOpensOnceAndIsKept) {
  Maak();
  hoofd->show();
  hoofd->OpenZoekDialoog();
  auto* zoek = hoofd->findChild<TZoekDlgExt1*>();
  ASSERT_NE(zoek, nullptr);
  EXPECT_TRUE(zoek->isVisible());
  // Not modal, so the main window stays usable while the search dialog is open.
  EXPECT_FALSE(zoek->isModal());
  A("Zoeken1")->trigger();
  // The dialog is a child of the main window, so a second one would be found here. The menu
  // command must reuse the one OpenZoekDialoog made.
  EXPECT_EQ(hoofd->findChildren<TZoekDlgExt1*>().size(), 1);
}

TEST_F(ErfMainWereld, PrinterSetupRunsOnThePrintEnginesPrinter) {
  Maak();
  QPrinter* gezien = nullptr;
  // Replaces the real printer dialog. It keeps the address of the printer it receives and answers
  // false, after which the data may not be marked as changed.
  hoofd->ZetPrinterInstelling([&](QWidget* eigenaar, QPrinter& p) {
    EXPECT_EQ(eigenaar, hoofd.get());
    gezien = &p;
    return false;
  });
  // A global that other code may have set; it starts at false so that the check at the end says
  // something about this command.
  GegevensGewijzigd = false;
  A("mPrinterinstellingen")->trigger();
  // Compares addresses, not settings: the dialog must work on the very printer object
  // GeselecteerdePrinter returns, as changes to a copy would not reach it.
  EXPECT_EQ(gezien, &GeselecteerdePrinter());
  EXPECT_FALSE(GegevensGewijzigd);
}

TEST_F(ErfMainWereld, BothCsvImportsAreShownAndNeedTheDateAndThePartnerSituation) {
  // Both fakes are registered before the window is made, so a missing factory cannot be the reason
  // that the items are disabled below.
  erftest::RegistreerKlasse("TCSVParser_Personalia_Dlg");
  erftest::RegistreerKlasse("TCSVParser_Bezit_Dlg");
  returndata::aangifte().AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15032021");
  returndata::aangifte().AangifteTeksten.set(returndata::Tekst::Partnersituatie, "");
  Maak();
  hoofd->show();
  for (const char* naam : {"ImporterenuitCSV1", "ImporterenBezituitCSV1"}) {
    // The items stay in the menu while they cannot be used: visible, but disabled as long as the
    // partner situation is empty.
    EXPECT_TRUE(A(naam)->isVisible()) << naam;
    EXPECT_FALSE(A(naam)->isEnabled()) << naam;
  }
  // The old window goes first and a new one is made after the change, so this checks the state the
  // items get at start-up.
  hoofd.reset();
  returndata::aangifte().AangifteTeksten.set(returndata::Tekst::Partnersituatie, "1");
  Maak();
  hoofd->show();
  for (const char* naam : {"ImporterenuitCSV1", "ImporterenBezituitCSV1"}) EXPECT_TRUE(A(naam)->isEnabled()) << naam;
  A("ImporterenBezituitCSV1")->trigger();
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].klasse, "TCSVParser_Bezit_Dlg");
  returndata::WisAangifte();
}


// A command that fails says which command, as the menu shows it, and why:
// one box, never the item's internal name.
TEST_F(ErfMainWereld, AFailedCommandIsNamedByItsCaption) {
  struct Geval {
    const char* actie;
    const char* klasse;
    const char* melding;
  };
  // The expected text is the caption without its trailing dots, then a colon and the text of the
  // exception: "Converteren ..." becomes "Converteren: ...".
  const Geval gevallen[] = {
      {"Converteren1", "TConvertDlg", "Converteren: het venster kon niet worden gemaakt"},
      {"Kapitalisatie1", "TfKapitaliseren", "Kapitalisatie: het venster kon niet worden gemaakt"},
  };
  for (const Geval& g : gevallen)
    ErfDialogen::RegistreerDialoogFabriek(g.klasse, [](QWidget*) -> TZylDlgForm* {
      // The factory is registered, so the command is enabled; the failure comes only when the
      // command asks for its window. The command must turn it into a message instead of letting it
      // escape.
      throw EZylFouten("het venster kon niet worden gemaakt");
    });
  Maak();
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.actie);
    berichten.service.clear();
    ASSERT_TRUE(A(g.actie)->isEnabled());
    A(g.actie)->trigger();
    // Comparing the whole list also fails on a second box, not only on a wrong text.
    EXPECT_EQ(Teksten(), std::vector<std::string>{g.melding});
  }
}

}  // namespace
