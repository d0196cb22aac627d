// The conversion dialog in the program's main window: started from
// "Converteren ...", a source chosen in the scripted file dialog, a target
// area in the scripted folder chooser, and the guards on the target.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QGroupBox>

#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "foundation/names.h"
#include "platform/filerights.h"
#include "foundation/settingspair.h"
#include "returndata/records/returnfile.h"
#include "tests/support/anderprogramma.h"
#include "tests/support/bijmelding.h"
#include "tests/support/collegamap.h"
#include "tests/support/e20a_fixture.h"
#include "tests/support/mapinlabel.h"
#include "tests/support/thuis_van_gebruiker.h"
#include "tests/ui/screens/dialogs/dialoogwereld.h"
#include "tests/ui/screens/support/layoutcontrole.h"
#include "ui/framework/forms/formglobals.h"
#include "foundation/returnmark.h"
#include "platform/atomicfile.h"
#include "tests/support/rootmacht.h"

namespace {

namespace fs = std::filesystem;
using dialoogtest::DialoogWereld;

struct ConvertWereld : DialoogWereld {
  std::string vorig, gebied;
  ConvertWereld() {
    vorig = xdg.map("Vorig") + "/";
    gebied = xdg.map("Gebied") + "/";
  }
  // An empty return of last year's edition.
  void SchrijfVorigJaar(const std::string& naam) {
    e20atest::OudBestand oud;
    oud.maakLeeg();
    XdgOmgeving::schrijf(naam, oud.bytes());
  }
  // The counter entry of a written return file (from 0).
  static std::int32_t Teller(const std::string& bestand, int i) {
    auto d = returndata::ReturnData::create();
    returndata::AangifteUitBytes(XdgOmgeving::lees(bestand), false, *d);
    return d->AangifteTellers.get(returndata::TellerIndex{i});
  }
  // A saved return that is the open one.
  void OpenAangifte(const std::string& naam, const std::string& tekst) {
    TTermijn termijn;
    returndata::WisAangifte();
    returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, tekst);
    ASSERT_TRUE(returndata::SchrijfAangiftebestand(naam, ""));
    ASSERT_TRUE(hoofd->Leesgegevens(naam + ".E21A", termijn));
    ASSERT_EQ(HuidigBestand, naam);
  }
  static std::string Naam() { return returndata::aangifte().AangifteTeksten.get(returndata::TekstNr{20}); }
  bool Converteer(const std::function<void(TConvertDlg*)>& stap) {
    return InDialoog<TConvertDlg>("Converteren1", stap);
  }
  // Last year's Jansen converted into the area: the file and the folder
  // chosen in their dialogs and Start clicked, the dialog then open or not
  // as 'blijftOpen' says (none: not looked at). False when it never came.
  bool ConverteerJansen(std::optional<bool> blijftOpen) {
    bestanden.antwoorden = {vorig + "Jansen.E20A"};
    mappen.antwoorden = {gebied};
    return Converteer([&](TConvertDlg* d) {
      d->btnSourceDir->click();
      d->btnTargetDir->click();
      d->bStart->click();
      if (blijftOpen) {
        EXPECT_EQ(d->isVisible(), *blijftOpen);
      }
    });
  }
};

TEST_F(ConvertWereld, ConvertsLastYearsFileIntoTheChosenAreaAndOpensIt) {
  SchrijfVorigJaar(vorig + "Jansen.E20A");
  MaakEnToon();
  bestanden.antwoorden = {vorig + "Jansen.E20A"};
  mappen.antwoorden = {gebied};
  bool gesloten = false;
  ASSERT_TRUE(Converteer([&](TConvertDlg* d) {
    EXPECT_EQ(d->windowTitle().toStdString(), "Converteren van vadavizu ridaderorive 2020 naar vadavizu ridaderorive 2021");
    EXPECT_FALSE(d->bStart->isEnabled());
    EXPECT_TRUE(d->NewLabel1->isHidden());
    d->btnSourceDir->click();
    // The whole name in the tooltip, in the panel as its width allows.
    EXPECT_TRUE(mapinlabel::ToontMap(*d->pSource, QString::fromStdString(vorig + "Jansen.E20A")));
    EXPECT_EQ(d->eTargetFile->text().toStdString(), "Jansen");
    EXPECT_TRUE(d->bStart->isEnabled());
    d->btnTargetDir->click();
    EXPECT_TRUE(mapinlabel::ToontMap(*d->pTargetDir, QString::fromStdString(gebied)));
    d->bStart->click();
    gesloten = !d->isVisible();
  }));
  EXPECT_TRUE(gesloten);
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message: " << t;
  // The questions as the user saw them.
  ASSERT_EQ(bestanden.vragen.size(), 1u);
  EXPECT_EQ(bestanden.vragen[0].Titel, "Selecteer vadavizu ridaderorive 2020 (bron-)bestand");
  EXPECT_EQ(bestanden.vragen[0].FilterNaam, "vadavizu ridaderorive 2020 bestand (*.E20A *.e20a)");
  ASSERT_EQ(mappen.titels.size(), 1u);
  EXPECT_EQ(mappen.titels[0], "Selecteer vadavizu ridaderorive 2021 opslaggebied");
  // The converted file, marked as converted, is the open return.
  ASSERT_TRUE(fs::exists(gebied + "Jansen.E21A"));
  EXPECT_EQ(Teller(gebied + "Jansen.E21A", 180), -1);
  EXPECT_EQ(HuidigBestand, gebied + "Jansen");
  EXPECT_FALSE(GegevensGewijzigd);
  EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Overledene");
  EXPECT_EQ(hoofd->GetIniBestand().ReadString("Boedix2021", "Dir_VorigJaar", ""), vorig);
}

// The dialog is widened for its long title: the groups, the fields and
// the buttons follow its width, so no empty band stays at the right.
TEST_F(ConvertWereld, TheContentFillsTheDialogsWidth) {
  MaakEnToon();
  ASSERT_TRUE(Converteer([&](TConvertDlg* d) {
    for (int breedte : {d->width(), 638, 800}) {
      SCOPED_TRACE(breedte);
      d->resize(breedte, d->height());
      QApplication::processEvents();
      const int rechts = d->width() - 10;
      for (QWidget* w : {static_cast<QWidget*>(d->gbVoorJaar), static_cast<QWidget*>(d->gbDitJaar),
                         static_cast<QWidget*>(d->Button3)})
        EXPECT_EQ(w->geometry().right() + 1, rechts) << w->objectName().toStdString();
      // Inside the groups: the source folder to the group's edge, the name
      // and the target folder up to the browse button.
      EXPECT_EQ(d->pSource->geometry().right() + 1, d->gbVoorJaar->width() - 10);
      EXPECT_EQ(d->btnTargetDir->geometry().right() + 1, d->gbDitJaar->width() - 10);
      EXPECT_EQ(d->pTargetDir->geometry().right() + 11, d->btnTargetDir->x());
      EXPECT_EQ(d->eTargetFile->geometry().right(), d->pTargetDir->geometry().right());
      EXPECT_EQ(d->bStart->geometry().right() + 11, d->Button3->x());
    }
  }));
}

// Folders of 200 characters lose their middle in their panels, in the
// room each panel has at every width of the dialog: start, mark and end
// drawn whole inside the panel's border; the tooltips hold them whole.
TEST_F(ConvertWereld, LongFoldersLoseTheirMiddleAtEveryWidth) {
  const std::string langVorig = dialoogtest::MaakMapVanLengte(xdg.map("LangVorig") + "/", 200);
  const std::string langDoel = dialoogtest::MaakMapVanLengte(xdg.map("LangDoel") + "/", 200);
  SchrijfVorigJaar(langVorig + "Jansen.E20A");
  Instellingen("[Boedix2021]\nRSS Productservice mode=0\nDir_DitJaar=" + langDoel + "\n");
  MaakEnToon();
  bestanden.antwoorden = {langVorig + "Jansen.E20A"};
  ASSERT_TRUE(Converteer([&](TConvertDlg* d) {
    d->btnSourceDir->click();
    struct Paneel {
      QLabel* label;
      std::string heel;
    };
    const Paneel panelen[] = {{d->pSource, langVorig + "Jansen.E20A"}, {d->pTargetDir, langDoel}};
    // Widths pixel by pixel over more than a letter, so that somewhere the
    // shortened folder fills its room up to the last pixel.
    std::vector<int> breedtes = {d->width(), 800};
    for (int b = 638; b < 660; ++b) breedtes.push_back(b);
    for (int breedte : breedtes) {
      d->resize(breedte, d->height());
      QApplication::processEvents();
      for (const Paneel& p : panelen) {
        SCOPED_TRACE(p.label->objectName().toStdString() + " at " + std::to_string(breedte) + " px");
        EXPECT_TRUE(mapinlabel::ToontMap(*p.label, QString::fromStdString(p.heel)));
        EXPECT_NE(p.label->text().toStdString(), p.heel) << "shortened";
      }
      if (breedte > 640 && breedte < 800) continue;
      for (const layoutcontrole::Bevinding& b : layoutcontrole::Controleer(d, "Converteren"))
        if (b.control.find("pSource") != std::string::npos || b.control.find("pTargetDir") != std::string::npos)
          ADD_FAILURE() << breedte << " px: " << layoutcontrole::Tekst({b});
    }
  }));
}

TEST_F(ConvertWereld, StartIsEnabledByANameAndAloneReportsTheMissingPattern) {
  Instellingen("[Boedix2021]\nRSS Productservice mode=0\nDir_VorigJaar=" + vorig + "\n");
  MaakEnToon();
  ASSERT_TRUE(Converteer([&](TConvertDlg* d) {
    EXPECT_EQ(d->BronBestand(), vorig + "*.E20A");
    EXPECT_FALSE(d->bStart->isEnabled());
    d->eTargetFile->setText("Nieuw");
    EXPECT_TRUE(d->bStart->isEnabled());
    d->eTargetFile->setText("   ");
    EXPECT_FALSE(d->bStart->isEnabled()) << "blanks are no name";
    d->eTargetFile->setText("Nieuw");
    d->bStart->click();
    EXPECT_TRUE(d->isVisible());
    d->eTargetFile->clear();
    EXPECT_FALSE(d->bStart->isEnabled());
  }));
  EXPECT_EQ(Teksten(), std::vector<std::string>{"Kan bestand " + vorig + "*.E20A niet vinden"});
  EXPECT_FALSE(fs::exists(DirDitJaar + "/Nieuw.E21A"));
  // Nothing was converted: the setting stays as it was.
  EXPECT_EQ(hoofd->GetIniBestand().ReadString("Boedix2021", "Dir_VorigJaar", ""), vorig);
}

TEST_F(ConvertWereld, LastYearsFolderComesFromTheOwnKeyThenLastEditionThenThisYear) {
  const std::string eigen = xdg.map("Eigen") + "/", editie = xdg.map("Editie") + "/";
  struct Geval {
    std::string ini;
    std::string verwacht;  // '' : this year's folder
  };
  const std::vector<Geval> gevallen = {
      {"Dir_VorigJaar=" + eigen + "\n[Boedix2020]\nDir_DitJaar=" + editie + "\n", eigen},
      {"[Boedix2020]\nDir_DitJaar=" + editie + "\n", editie},
      {"", ""},
  };
  for (const Geval& g : gevallen) {
    Instellingen("[Boedix2021]\nRSS Productservice mode=0\n" + g.ini);
    MaakEnToon();
    const std::string verwacht = g.verwacht.empty() ? StrTypes::VoegSlashToe(DirDitJaar) : g.verwacht;
    bestanden.vragen.clear();
    bestanden.antwoorden = {""};
    ASSERT_TRUE(Converteer([&](TConvertDlg* d) {
      EXPECT_EQ(d->BronBestand(), verwacht + "*.E20A") << g.ini;
      d->btnSourceDir->click();
    }));
    ASSERT_EQ(bestanden.vragen.size(), 1u);
    EXPECT_EQ(StrTypes::VoegSlashToe(bestanden.vragen[0].Map), verwacht) << g.ini;
    hoofd->ZetSluiten();
    hoofd.reset();
  }
}

TEST_F(ConvertWereld, TheOpenReturnIsNeverTheTarget) {
  SchrijfVorigJaar(vorig + "Jansen.E20A");
  MaakEnToon();
  OpenAangifte(gebied + "Jansen", "open aangifte");
  const std::string voor = XdgOmgeving::lees(gebied + "Jansen.E21A");
  fs::create_directory_symlink(gebied, xdg.tmp.file("Verwijzing"));
  const std::string verwijzing = xdg.tmp.file("Verwijzing") + "/";
  // The same name in other case, and the same file through a linked folder.
  struct Geval {
    std::string map, naam;
  };
  for (const Geval& g : {Geval{gebied, "jansen"}, Geval{gebied, " Jansen "}, Geval{verwijzing, "Jansen"}}) {
    berichten.service.clear();
    bestanden.antwoorden = {vorig + "Jansen.E20A"};
    mappen.antwoorden = {g.map};
    ASSERT_TRUE(Converteer([&](TConvertDlg* d) {
      d->btnSourceDir->click();
      d->btnTargetDir->click();
      d->eTargetFile->setText(QString::fromStdString(g.naam));
      d->bStart->click();
      EXPECT_TRUE(d->isVisible());
    }));
    const std::string doel = StrTypes::VoegSlashToe(g.map) + (g.naam == " Jansen " ? "Jansen" : g.naam);
    EXPECT_EQ(Teksten(), std::vector<std::string>{"Doel bestand " + doel +
                                                   " is in gebruik. Kies een andere bestandsnaam."})
        << g.map << g.naam;
    EXPECT_EQ(HuidigBestand, gebied + "Jansen");
    EXPECT_EQ(Naam(), "open aangifte");
    EXPECT_TRUE(XdgOmgeving::lees(gebied + "Jansen.E21A") == voor);
  }
}

TEST_F(ConvertWereld, AnExistingTargetIsOverwrittenOnlyAfterYes) {
  TTermijn termijn;
  SchrijfVorigJaar(vorig + "Jansen.E20A");
  MaakEnToon();
  OpenAangifte(gebied + "Ander", "open aangifte");
  returndata::WisAangifte();
  returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "bestaand");
  ASSERT_TRUE(returndata::SchrijfAangiftebestand(gebied + "Jansen", ""));
  ASSERT_TRUE(hoofd->Leesgegevens(gebied + "Ander.E21A", termijn));
  const std::string voor = XdgOmgeving::lees(gebied + "Jansen.E21A");

  berichten.service.answer(platform::mrNo);
  ASSERT_TRUE(ConverteerJansen(true));
  ASSERT_EQ(Teksten(), std::vector<std::string>{"Doel bestand " + gebied + "Jansen bestaat al. Overschrijven?"});
  EXPECT_EQ(berichten.service.calls()[0].buttons, platform::mbYes | platform::mbNo);
  EXPECT_TRUE(XdgOmgeving::lees(gebied + "Jansen.E21A") == voor);
  EXPECT_EQ(HuidigBestand, gebied + "Ander");
  EXPECT_EQ(Naam(), "open aangifte");

  berichten.service.clear();
  berichten.service.answer(platform::mrYes);
  ASSERT_TRUE(ConverteerJansen(false));
  EXPECT_EQ(Teksten().size(), 1u);
  EXPECT_FALSE(XdgOmgeving::lees(gebied + "Jansen.E21A") == voor);
  EXPECT_EQ(Teller(gebied + "Jansen.E21A", 180), -1);
  EXPECT_EQ(HuidigBestand, gebied + "Jansen");
  EXPECT_EQ(Naam(), "");
}

// A target the write would refuse, a colleague's link (to a return of the
// colleague's) or FIFO, is refused in place of the question whether to
// overwrite it: one box that says what lies there, nothing converted, the
// entry and the open return as they were.
TEST_F(ConvertWereld, ATargetTheWriteWouldRefuseIsRefusedInPlaceOfTheOverwriteQuestion) {
  if (!HasRootPowers()) GTEST_SKIP() << "only root can give a link or FIFO to a colleague: " << WhyNoRootPowers();
  constexpr uid_t kCollega = 61002;
  const std::string collega = platform::ownerName(kCollega);
  SchrijfVorigJaar(vorig + "Jansen.E20A");
  MaakEnToon();
  OpenAangifte(gebied + "Ander", "open aangifte");
  const std::string vanCollega = xdg.map("Collega") + "/Jansen.E21A";
  XdgOmgeving::schrijf(vanCollega, "van de collega");
  ASSERT_EQ(::chown(vanCollega.c_str(), kCollega, kCollega), 0);
  struct Geval {
    const char* waarom;
    std::function<void(const std::string&)> maak;
    std::string reden;
  };
  const std::string doel = gebied + "Jansen.E21A";
  const Geval gevallen[] = {
      {"a colleague's link",
       [&](const std::string& pad) {
         fs::create_symlink(vanCollega, pad);
         ASSERT_EQ(::lchown(pad.c_str(), kCollega, kCollega), 0);
       },
       "De koppeling (symbolische link) " + doel + " (eigenaar: " + collega + ") wordt niet gevolgd"},
      {"a colleague's FIFO",
       [&](const std::string& pad) {
         ASSERT_EQ(::mkfifo(pad.c_str(), 0600), 0);
         ASSERT_EQ(::chown(pad.c_str(), kCollega, kCollega), 0);
       },
       "Onder deze naam staat een FIFO (named pipe) van een andere gebruiker (" + collega +
           "); die wordt niet gebruikt. Laat het verwijderen door de beheerder."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove(doel);
    g.maak(doel);
    struct stat voor {};
    ASSERT_EQ(::lstat(doel.c_str(), &voor), 0);
    berichten.service.clear();
    berichten.service.answer(platform::mrYes);
    ASSERT_TRUE(ConverteerJansen(true));
    const std::vector<std::string> teksten = Teksten();
    ASSERT_EQ(teksten.size(), 1u) << ::testing::PrintToString(teksten);
    EXPECT_EQ(teksten[0].rfind("Doel bestand " + gebied + "Jansen wordt niet overschreven; er is niets geconverteerd.\r\n" +
                                   g.reden,
                               0),
              0u)
        << teksten[0];
    struct stat na {};
    ASSERT_EQ(::lstat(doel.c_str(), &na), 0);
    EXPECT_EQ(na.st_ino, voor.st_ino);
    EXPECT_EQ(na.st_uid, kCollega);
    EXPECT_EQ(XdgOmgeving::lees(vanCollega), "van de collega");
    EXPECT_EQ(HuidigBestand, gebied + "Ander");
    EXPECT_EQ(Naam(), "open aangifte");
  }
}

// A return that another program has open is not converted over: said
// before the question whether to overwrite it, that file as it was, the
// open return kept; once that program has closed it, the question comes.
TEST_F(ConvertWereld, ATargetOpenInAnotherProgramIsRefusedBeforeTheOverwriteQuestion) {
  TTermijn termijn;
  SchrijfVorigJaar(vorig + "Jansen.E20A");
  MaakEnToon();
  OpenAangifte(gebied + "Ander", "open aangifte");
  returndata::WisAangifte();
  returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "van de ander");
  ASSERT_TRUE(returndata::SchrijfAangiftebestand(gebied + "Jansen", ""));
  ASSERT_TRUE(hoofd->Leesgegevens(gebied + "Ander.E21A", termijn));
  const std::string voor = XdgOmgeving::lees(gebied + "Jansen.E21A");
  auto ander = std::make_unique<TAnderProgramma>(gebied + "Jansen.E21A");
  ASSERT_TRUE(ander->Houdt());
  ASSERT_TRUE(ConverteerJansen(true));
  EXPECT_EQ(Teksten(), std::vector<std::string>{"Doel bestand " + gebied + "Jansen is geopend in een ander programma van "
                                                "uzelf. Kies een andere bestandsnaam."});
  EXPECT_TRUE(XdgOmgeving::lees(gebied + "Jansen.E21A") == voor);
  EXPECT_EQ(HuidigBestand, gebied + "Ander");
  EXPECT_EQ(Naam(), "open aangifte");
  // Closed there: the question whether to overwrite, and "Nee" keeps it.
  ander->Sluit();
  berichten.service.clear();
  berichten.service.answer(platform::mrNo);
  ASSERT_TRUE(ConverteerJansen(true));
  EXPECT_EQ(Teksten(), std::vector<std::string>{"Doel bestand " + gebied + "Jansen bestaat al. Overschrijven?"});
  EXPECT_TRUE(XdgOmgeving::lees(gebied + "Jansen.E21A") == voor);
}

// The target is this program's from the look whether another has it open
// to the write: another program that opens it while "Overschrijven?" is up
// finds it open here (a process of its own, and a mark of another
// program's in this one); Ja converts onto it, and the converted return is
// open here with the mark on its new file. Without the question's Ja the
// mark goes again.
TEST_F(ConvertWereld, TheTargetIsHeldFromTheCheckThroughTheOverwriteQuestionToTheWrite) {
  TTermijn termijn;
  SchrijfVorigJaar(vorig + "Jansen.E20A");
  MaakEnToon();
  OpenAangifte(gebied + "Ander", "open aangifte");
  returndata::WisAangifte();
  returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "bestaand");
  ASSERT_TRUE(returndata::SchrijfAangiftebestand(gebied + "Jansen", ""));
  ASSERT_TRUE(hoofd->Leesgegevens(gebied + "Ander.E21A", termijn));
  const std::string doel = gebied + "Jansen.E21A";
  const std::string voor = XdgOmgeving::lees(doel);
  // Nee first, then Ja.
  for (const int antwoord : {platform::mrNo, platform::mrYes}) {
    SCOPED_TRACE(antwoord == platform::mrYes ? "Ja" : "Nee");
    BijMelding boxen;
    boxen.tekst = "Overschrijven?";
    platform::setMessageService(&boxen);
    bool anderProcesVond = false;
    TAangifteMerk::Uitkomst anderMerk = TAangifteMerk::Uitkomst::Niet;
    TAangifteHouder houder;
    boxen.stap = [&] {
      anderProcesVond = IsOpenInEenProgramma(doel);
      anderMerk = TAangifteMerk().Neem(doel, &houder);
    };
    boxen.answer(antwoord);
    const bool bereikt = ConverteerJansen(std::nullopt);
    platform::setMessageService(&berichten.service);
    ASSERT_TRUE(bereikt);
    std::vector<std::string> teksten;
    for (const auto& c : boxen.calls()) teksten.push_back(c.text);
    EXPECT_EQ(teksten, std::vector<std::string>{"Doel bestand " + gebied + "Jansen bestaat al. Overschrijven?"});
    EXPECT_TRUE(anderProcesVond);
    EXPECT_EQ(anderMerk, TAangifteMerk::Uitkomst::Elders);
    EXPECT_TRUE(houder.zelf);
    if (antwoord == platform::mrYes) {
      EXPECT_FALSE(XdgOmgeving::lees(doel) == voor);
      EXPECT_EQ(Teller(doel, 180), -1);
      EXPECT_EQ(HuidigBestand, gebied + "Jansen");
      EXPECT_FALSE(hoofd->AlleenLezen());
      // Marked on the converted file, as any open return here.
      EXPECT_TRUE(IsOpenInEenProgramma(doel));
      TAnderProgramma later(doel);
      EXPECT_FALSE(later.Houdt());
    } else {
      EXPECT_TRUE(XdgOmgeving::lees(doel) == voor);
      EXPECT_EQ(HuidigBestand, gebied + "Ander");
      EXPECT_FALSE(IsOpenInEenProgramma(doel));
    }
  }
  GegevensGewijzigd = false;
  hoofd.reset();
  EXPECT_FALSE(IsOpenInEenProgramma(doel));
}

// While "Overschrijven?" is up another program puts a file under the
// target's name (a rename), writes into the target in place, or puts a
// link there to a file in another folder: Ja replaces none of them, nor
// the file the link leads to. The conversion says so (a link as a link,
// not as a folder that was replaced) and converts nothing; the open return
// stays as it was.
TEST_F(ConvertWereld, ATargetReplacedOrWrittenWhileTheOverwriteQuestionIsUpIsNotReplaced) {
  TTermijn termijn;
  enum class Rivaal { Hernoemd, InPlaats, Koppeling };
  for (const Rivaal rivaal : {Rivaal::Hernoemd, Rivaal::InPlaats, Rivaal::Koppeling}) {
    const bool hernoemd = rivaal == Rivaal::Hernoemd;
    SCOPED_TRACE(hernoemd                       ? "another file renamed onto it"
                 : rivaal == Rivaal::InPlaats ? "written into in place"
                                               : "a link put there to a file in another folder");
    const std::string elders = xdg.map("elders") + "/Elders.E21A";
    SchrijfVorigJaar(vorig + "Jansen.E20A");
    MaakEnToon();
    OpenAangifte(gebied + "Ander", "open aangifte");
    returndata::WisAangifte();
    returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "bestaand");
    ASSERT_TRUE(returndata::SchrijfAangiftebestand(gebied + "Jansen", ""));
    ASSERT_TRUE(hoofd->Leesgegevens(gebied + "Ander.E21A", termijn));
    const std::string doel = gebied + "Jansen.E21A";
    BijMelding boxen;
    boxen.tekst = "Overschrijven?";
    platform::setMessageService(&boxen);
    boxen.stap = [&] {
      if (hernoemd) {
        XdgOmgeving::schrijf(gebied + "Nieuwer.E21A", "van een ander programma");
        ASSERT_EQ(::rename((gebied + "Nieuwer.E21A").c_str(), doel.c_str()), 0);
      } else if (rivaal == Rivaal::InPlaats) {
        std::ofstream(doel, std::ios::binary | std::ios::trunc) << "van een ander programma";
      } else {
        XdgOmgeving::schrijf(elders, "van een ander programma");
        fs::remove(doel);
        fs::create_symlink(elders, doel);
      }
    };
    boxen.answer(platform::mrYes);
    const bool bereikt = ConverteerJansen(true);
    platform::setMessageService(&berichten.service);
    ASSERT_TRUE(bereikt);
    const auto c = boxen.calls();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].text, "Doel bestand " + gebied + "Jansen bestaat al. Overschrijven?");
    EXPECT_NE(c[1].text.find("Doel bestand " + gebied + "Jansen is niet overschreven; er is niets geconverteerd."),
              std::string::npos)
        << c[1].text;
    if (rivaal == Rivaal::Koppeling) {
      EXPECT_EQ(c[1].text, "Doel bestand " + gebied +
                               "Jansen is niet overschreven; er is niets geconverteerd.\r\nOnder deze naam staat een "
                               "koppeling (symbolische link) naar " + elders +
                               "; die wordt niet gevolgd. Verwijder de koppeling.\r\nKies zo nodig opnieuw een doel.");
      EXPECT_TRUE(fs::is_symlink(doel));
    }
    EXPECT_EQ(XdgOmgeving::lees(doel), "van een ander programma");
    EXPECT_EQ(HuidigBestand, gebied + "Ander");
    EXPECT_EQ(Naam(), "open aangifte");
    EXPECT_FALSE(fs::exists(gebied + ".Jansen.E21A.tmp")) << "a temporary file was left";
    std::size_t aantal = 0;
    for (const auto& e : fs::directory_iterator(gebied)) aantal += e.path().filename().string()[0] == '.';
    EXPECT_EQ(aantal, 0u) << "a temporary file was left";
    GegevensGewijzigd = false;
    hoofd.reset();
  }
}

// The target bore nothing when it was looked at; another program renames
// its file onto the name just before the converted return would take it:
// that file is not replaced. The conversion says so and converts nothing,
// and the open return stays as it was.
TEST_F(ConvertWereld, AFileRenamedOntoANewTargetBeforeTheWriteIsNotReplaced) {
  SchrijfVorigJaar(vorig + "Jansen.E20A");
  MaakEnToon();
  OpenAangifte(gebied + "Ander", "open aangifte");
  const std::string doel = gebied + "Jansen.E21A";
  platform::test_hooks::beforeAtomicRename(
      [&] {
        XdgOmgeving::schrijf(gebied + "Nieuwer.E21A", "van een ander programma");
        ASSERT_EQ(::rename((gebied + "Nieuwer.E21A").c_str(), doel.c_str()), 0);
      },
      "Jansen.E21A");
  const bool bereikt = ConverteerJansen(true);
  platform::test_hooks::beforeAtomicRename(nullptr);
  ASSERT_TRUE(bereikt);
  ASSERT_EQ(Teksten().size(), 1u);
  EXPECT_EQ(Teksten()[0].rfind("Doel bestand " + gebied + "Jansen is niet overschreven; er is niets geconverteerd.", 0),
            0u)
      << Teksten()[0];
  EXPECT_EQ(XdgOmgeving::lees(doel), "van een ander programma");
  EXPECT_EQ(HuidigBestand, gebied + "Ander");
  EXPECT_EQ(Naam(), "open aangifte");
  std::size_t verborgen = 0;
  for (const auto& e : fs::directory_iterator(gebied)) verborgen += e.path().filename().string()[0] == '.';
  EXPECT_EQ(verborgen, 0u) << "a temporary file was left";
  GegevensGewijzigd = false;
  hoofd.reset();
}

// A new target is marked from the moment it bears its name: the converted
// return opens here with that mark, and another program finds it open.
TEST_F(ConvertWereld, ANewTargetOpensMarked) {
  SchrijfVorigJaar(vorig + "Jansen.E20A");
  MaakEnToon();
  ASSERT_TRUE(ConverteerJansen(std::nullopt));
  EXPECT_EQ(HuidigBestand, gebied + "Jansen");
  EXPECT_TRUE(IsOpenInEenProgramma(gebied + "Jansen.E21A"));
  GegevensGewijzigd = false;
  hoofd.reset();
  EXPECT_FALSE(IsOpenInEenProgramma(gebied + "Jansen.E21A"));
}

TEST_F(ConvertWereld, ATargetNameCannotLeaveTheArea) {
  SchrijfVorigJaar(vorig + "Jansen.E20A");
  MaakEnToon();
  struct Geval {
    std::string naam, melding;
  };
  const std::string slash = "De bestandsnaam mag geen / of \\ bevatten.";
  const std::vector<Geval> gevallen = {
      {"../Jansen", slash},
      {"sub/Jansen", slash},
      {"..\\Jansen", slash},
      {"..", "U kunt geen punten in de bestandsnaam gebruiken"},
      {"Jansen.E21A", "U kunt geen punten in de bestandsnaam gebruiken"},
  };
  for (const Geval& g : gevallen) {
    berichten.service.clear();
    bestanden.antwoorden = {vorig + "Jansen.E20A"};
    mappen.antwoorden = {gebied};
    ASSERT_TRUE(Converteer([&](TConvertDlg* d) {
      d->btnSourceDir->click();
      d->btnTargetDir->click();
      d->eTargetFile->setText(QString::fromStdString(g.naam));
      d->bStart->click();
      EXPECT_TRUE(d->isVisible()) << g.naam;
    }));
    EXPECT_EQ(Teksten(), std::vector<std::string>{g.melding}) << g.naam;
  }
  // Nothing was written anywhere.
  for (const auto& e : fs::recursive_directory_iterator(xdg.tmp.path()))
    EXPECT_NE(e.path().extension(), ".E21A") << e.path();
}

TEST_F(ConvertWereld, ALowerCaseExtensionIsFoundAndProposesTheName) {
  SchrijfVorigJaar(vorig + "jansen.e20a");
  MaakEnToon();
  bestanden.antwoorden = {vorig + "jansen.e20a"};
  mappen.antwoorden = {gebied};
  ASSERT_TRUE(Converteer([&](TConvertDlg* d) {
    d->btnSourceDir->click();
    EXPECT_EQ(d->eTargetFile->text().toStdString(), "jansen");
    d->btnTargetDir->click();
    d->bStart->click();
  }));
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message: " << t;
  EXPECT_TRUE(fs::exists(gebied + "jansen.E21A"));
  EXPECT_EQ(HuidigBestand, gebied + "jansen");
}

// A refused source is found out before the open return is touched: the
// return stays open with its unsaved change and its changed flag.
TEST_F(ConvertWereld, ADamagedSourceShowsTheReadersReasonAndKeepsTheOpenReturn) {
  // Last year's return, cut short in its last blocks.
  e20atest::OudBestand oud;
  oud.maakLeeg();
  const std::string heel = oud.bytes();
  XdgOmgeving::schrijf(vorig + "Kapot.E20A", heel.substr(0, heel.size() - 1000));
  MaakEnToon();
  OpenAangifte(gebied + "Open", "open aangifte");
  GegevensGewijzigd = false;
  bestanden.antwoorden = {vorig + "Kapot.E20A"};
  mappen.antwoorden = {gebied};
  ASSERT_TRUE(Converteer([&](TConvertDlg* d) {
    // Still changed, as after No to the question to save.
    GegevensGewijzigd = true;
    d->btnSourceDir->click();
    d->btnTargetDir->click();
    d->bStart->click();
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open for another try";
  }));
  // One error box: the source once, then why.
  const auto c = berichten.service.calls();
  ASSERT_EQ(c.size(), 1u) << ::testing::PrintToString(Teksten());
  const std::string& t = c[0].text;
  EXPECT_EQ(c[0].kind, platform::MsgKind::Error);
  EXPECT_EQ(t.rfind("Kan bestand " + vorig + "Kapot.E20A niet converteren:\r\n", 0), 0u) << t;
  EXPECT_EQ(t.find("Kapot", t.find("Kapot") + 1), std::string::npos) << t;
  EXPECT_NE(t.find("beschadigd of onvolledig"), std::string::npos) << t;
  EXPECT_EQ(t.find("werd niet gevonden"), std::string::npos) << t;
  EXPECT_EQ(HuidigBestand, gebied + "Open");
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_EQ(Naam(), "open aangifte");
  EXPECT_FALSE(returndata::ConversieVorigJaar);
  EXPECT_FALSE(fs::exists(gebied + "Kapot.E21A"));
  EXPECT_TRUE(fs::exists(gebied + "Open.E21A"));
  GegevensGewijzigd = false;
}

// Last year's return chosen through the user's own link into a colleague's
// folder, which the colleague then closed to the user: Start names that
// folder, its owner and whom to ask, never a file that cannot be found;
// one that is really gone still cannot be found. As the ordinary user
// (bxlid1), in a forked child.
TEST_F(ConvertWereld, ASourceBehindAFolderThatKeepsTheUserOutIsNamedByThatFolder) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can set the scene of a colleague: " << WhyNoRootPowers();
  GeefAan(xdg.tmp.path(), kGewoneGebruiker);
  openForOtherUsers(xdg.tmp.path());
  TempDir dir;
  openForOtherUsers(dir.path());
  const collegamap::TScene s =
      collegamap::Maak(fs::canonical(dir.path()), collegamap::Weg::Koppeling, {"Jansen.E20A"});
  if (!s.overslaan.empty()) GTEST_SKIP() << s.overslaan;
  s.Sluit(collegamap::Dicht::AclWeg);
  for (const char* naam : {"Jansen.E20A", "Weg.E20A"}) {
    SCOPED_TRACE(naam);
    // The file that is gone: in the user's own folder (in the closed one
    // nobody can tell).
    const bool weg = std::string(naam) == "Weg.E20A";
    const std::string pad = (weg ? s.werk.string() : s.gebruikt) + "/" + naam;
    const TKindUitkomst kind = InKind(
        [&] {
          MaakEnToon();
          bestanden.antwoorden = {pad};
          if (!Converteer([&](TConvertDlg* d) {
                d->btnSourceDir->click();
                d->eTargetFile->setText("Nieuw");
                d->bStart->click();
              }))
            return std::string("the dialog never came");
          std::string uit;
          for (const std::string& t : Teksten()) uit += "box: " + t + "\n";
          return uit;
        },
        60, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_EQ(kind.tekst, weg ? "box: Kan bestand " + pad + " niet vinden\n"
                              : "box: Het bestand " + pad + " kan niet worden bereikt: " +
                                    s.MapWeigert(collegamap::Dicht::AclWeg) + "\n");
  }
}

}  // namespace
