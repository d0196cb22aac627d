// The sending commands against the stand-in sending module.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <fstream>

#include "foundation/valuekinds.h"
#include "platform/atomicfile.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/tvmstub/tvmstandin.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "tests/ui/screens/main/erfverzendwereld.h"
#include "foundation/storageareas.h"
#include "tests/support/mapinlabel.h"
#include "tests/support/slotvananderen.h"
#include "ui/framework/dialogs/dirdlg.h"
#include "ui/framework/dialogs/resultaten.h"
#include "xbrl/sending/gui/frmbapiopslaggebieden.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/statusrec.h"
#include "foundation/names.h"
#include "xbrl/sending/tvmformdll.h"
#include "xbrl/sending/tvminstellingen.h"
#include "tests/support/wachttot.h"
#include "tests/xbrl/merkzin.h"
#include "platform/codec1252.h"
#include "foundation/logfile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

using erftest::ErfMainWereld;
using erftest::ErfVerzendWereld;
using erftest::KlasseDlg;


TEST_F(ErfVerzendWereld, WithoutTheModuleOnlyDownloadIsOfferedAndNothingIsSaid) {
  hoofd.reset(MaakForm<TfErfMain>());
  EXPECT_TRUE(Meldingen().empty());
  EXPECT_TRUE(hoofd->Actie("DownloadenTVM1")->isVisible());
  EXPECT_FALSE(hoofd->Actie("Verzendbestandaanmaken")->isEnabled());
  EXPECT_FALSE(hoofd->Actie("StartTelvaro1")->isEnabled());
  EXPECT_TRUE(hoofd->Menu("mnuVerzenden")->isEnabled());
  EXPECT_FALSE(hoofd->TvmStartbaar());
  // "Start Telvaro" (reached otherwise) explains where to switch it on.
  hoofd->mStartTvmClick();
  ASSERT_EQ(Meldingen().size(), 1u);
  EXPECT_EQ(Meldingen()[0],
            "Om Telvaro te kunnen starten dient u naar\r\nhet menu 'Instellingen/Opslaggebieden TVM wijzigen' "
            "\r\nte gaan en dan een vinkje te plaatsen bij  'Telvaro \r\nkan worden gestart vanuit het huidige "
            "programma' ");
  EXPECT_EQ(Boxen().calls()[0].kind, platform::MsgKind::Information);
}

TEST_F(ErfVerzendWereld, StartTvmOnWithoutTheModuleSaysWhy) {
  TTermijn termijn;
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "1", termijn);
  hoofd.reset(MaakForm<TfErfMain>());
  ASSERT_FALSE(Meldingen().empty());
  EXPECT_EQ(Meldingen()[0].rfind("Fout bij ophalen opslaggebied Telvaro\r\n", 0), 0u) << Meldingen()[0];
  EXPECT_EQ(Boxen().calls()[0].kind, platform::MsgKind::Error);
  EXPECT_FALSE(hoofd->TvmStartbaar());
}

TEST_F(ErfVerzendWereld, AnEmptyDateOfDeathSavesAndShowsNothing) {
  Module();
  Maak();
  Boxen().clear();
  hoofd->VerzendbestandaanmakenClick();
  EXPECT_TRUE(Meldingen().empty());
  EXPECT_TRUE(HuidigBestand.empty());
  EXPECT_TRUE(erftest::Starts().empty());
}

TEST_F(ErfVerzendWereld, AMissingSendFolderIsNamedWithoutItsSlash) {
  Module("12.7", false);
  Maak();
  OpenRealistisch();
  EXPECT_FALSE(hoofd->Actie("Verzendbestandaanmaken")->isEnabled());
  EXPECT_TRUE(hoofd->Actie("DownloadenTVM1")->isVisible());
  Boxen().clear();
  hoofd->VerzendbestandaanmakenClick();
  ASSERT_EQ(Meldingen().size(), 1u);
  EXPECT_EQ(Meldingen()[0], "Opslaggebied XBRL-bestanden (" + tvm->data +
                                "Verzenden/EDIfact)\r\nvoor verzending met Digipoort niet gevonden.\r\n"
                                "Het verzendbestand kan niet worden aangemaakt.");
}

// The folder for files to send reached through a colleague's link in a
// folder everyone may write in: there, so the command is offered, but the
// send says why it cannot be used (the link and its owner), never that the
// folder was not found; nothing is made where the link leads.
TEST_F(ErfVerzendWereld, ASendFolderBehindARefusedLinkIsNamedNotNotFound) {
  Module("12.7", false);
  const std::string verzenden = tvm->data + "Verzenden";
  std::filesystem::create_directories(verzenden);
  ASSERT_EQ(::chmod(verzenden.c_str(), 01777), 0);
  const std::string elders = tvm->dir.path().string() + "/elders";
  std::filesystem::create_directories(elders);
  std::filesystem::create_symlink(elders, verzenden + "/EDIfact");
  ASSERT_EQ(::lchown((verzenden + "/EDIfact").c_str(), 4242, 4242), 0);
  Maak();
  OpenRealistisch();
  EXPECT_TRUE(hoofd->Actie("Verzendbestandaanmaken")->isEnabled());
  EXPECT_FALSE(hoofd->Actie("DownloadenTVM1")->isVisible());
  Boxen().clear();
  hoofd->VerzendbestandaanmakenClick();
  ASSERT_EQ(Meldingen().size(), 1u);
  EXPECT_EQ(Meldingen()[0].rfind("Opslaggebied XBRL-bestanden voor verzending met Digipoort:\r\nDe koppeling "
                                 "(symbolische link) " + verzenden + "/EDIfact (eigenaar: nummer 4242) wordt niet gevolgd",
                                 0),
            0u)
      << Meldingen()[0];
  EXPECT_EQ(Meldingen()[0].find("niet gevonden"), std::string::npos) << Meldingen()[0];
  EXPECT_TRUE(std::filesystem::is_empty(elders));
}

TEST_F(ErfVerzendWereld, AnOldModuleIsWarnedAtStartAndStopsTheSendFile) {
  Module("12.6");
  hoofd.reset(MaakForm<TfErfMain>());
  hoofd->ZetUrlOpener([](const QUrl&) { return true; });
  EXPECT_TRUE(hoofd->TvmStartbaar());
  EXPECT_FALSE(hoofd->TvmVersieVoldoende());
  ASSERT_FALSE(Meldingen().empty());
  EXPECT_EQ(Meldingen()[0], "Voor digitale verzending heeft u een verouderde versie van Telvaro (12,6)\r\n"
                            "Download en/of installeer de meest recente versie.");
  OpenRealistisch();
  Boxen().clear();
  hoofd->VerzendbestandaanmakenClick();
  ASSERT_EQ(Meldingen().size(), 1u);
  EXPECT_EQ(Meldingen()[0], std::string("Voor verzending is minimaal versie 12,7 van\r\nTelvaro vereist. Uw huidige "
                                        "versie is 12,6.\r\nDownload de nieuwste versie via ") +
                                TfErfMain::MakerWebsite +
                                " en installeer deze.\r\nHet verzendbestand wordt NIET aangemaakt. ");
  EXPECT_TRUE(erftest::Starts().empty());
  // 12.10 is newer than 12.7.
  hoofd.reset();
  Tvm::TvmFormDLL().Afsluiten();
  Tvm::TvmFormDLL().Versie = 0;
  Tvm::TvmFormDLL().VersieTekst.clear();
  TvmWereld::Schrijf(tvm->data + "DLL/TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.10\n[StandIn]\nStatus=1\n");
  hoofd.reset(MaakForm<TfErfMain>());
  EXPECT_TRUE(hoofd->TvmVersieVoldoende());
}

TEST_F(ErfVerzendWereld, TheChecksDecideAndASendFileIsQueuedAndShown) {
  Module();
  Maak();
  ASSERT_TRUE(hoofd->TvmStartbaar());
  ASSERT_TRUE(hoofd->Actie("Verzendbestandaanmaken")->isEnabled());
  OpenRealistisch();
  // Left otherwise than with "Verzenden", or a kind-9 warning: nothing made.
  for (auto [geannuleerd, mag] : {std::pair{true, true}, std::pair{false, false}}) {
    KlasseDlg::geannuleerd = geannuleerd;
    KlasseDlg::magVerzenden = mag;
    erftest::Starts().clear();
    hoofd->Actie("Verzendbestandaanmaken")->trigger();
    ASSERT_EQ(erftest::Starts().size(), 1u);
    EXPECT_EQ(erftest::Starts()[0].parameter, 2);
    EXPECT_EQ(Wachtrij(Tvm::WachtrijNaam()) + Wachtrij(Tvm::ProcessingNaam()), 0);
  }
  KlasseDlg::geannuleerd = false;
  KlasseDlg::magVerzenden = true;
  Boxen().clear();
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  EXPECT_TRUE(Meldingen().empty()) << (Meldingen().empty() ? "" : Meldingen()[0]);
  // The run number the file took is saved with the return: nothing is left
  // to save when the program closes.
  EXPECT_GT(returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer), 0);
  EXPECT_FALSE(GegevensGewijzigd);
  // The module was shown: it took the one record into its processing list.
  Tvm::TvmFormDLL().Afsluiten();
  EXPECT_EQ(Wachtrij(Tvm::ProcessingNaam()), 1);
  EXPECT_TRUE(lijsten.empty());
}

TEST_F(ErfVerzendWereld, DuplicatedTuplesAreListedAndNothingIsHandedOver) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  // The first bank account of the return once more, to the euro.
  OpenRealistisch([](returndata::ReturnData& rd) {
    erven2021fixture::VoegRegelToe(rd, "340.00", "NL91ABNA0417164300", 32400, 0, 32400);
  });
  Boxen().clear();
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  ASSERT_EQ(Meldingen().size(), 1u);
  const std::string m = Meldingen()[0];
  EXPECT_EQ(m.rfind("Het verzendbestand is niet aangemaakt: deze gegevens komen er dubbel in voor.\r\n", 0), 0u) << m;
  EXPECT_NE(m.find("NL91ABNA0417164300"), std::string::npos) << m;
  const std::string slot =
      "\r\n\r\nLees de help onder \"Verzenden\"\r\nNeem anders contact op met onze TSD voor een oplossing";
  ASSERT_GE(m.size(), slot.size());
  EXPECT_EQ(m.substr(m.size() - slot.size()), slot);
  // One finding: one line between the heading and the closing lines.
  EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 4) << m;
  EXPECT_EQ(Boxen().calls()[0].kind, platform::MsgKind::Error);
  EXPECT_EQ(Wachtrij(Tvm::WachtrijNaam()) + Wachtrij(Tvm::ProcessingNaam()), 0);
  EXPECT_TRUE(lijsten.empty());
}

// The builder's findings are asked about before anything is queued: "Nee"
// stops without a further message, "Ja" queues.
TEST_F(ErfVerzendWereld, TheBuildersFindingsAreAskedBeforeQueueing) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  // The contact's adviser number with a minus: no negative number there.
  OpenRealistisch([](returndata::ReturnData& rd) { rd.AangifteTeksten.set(returndata::TekstNr{60}, "-4567"); });
  for (const int antwoord : {platform::mrNo, platform::mrYes}) {
    SCOPED_TRACE(antwoord);
    Boxen().clear();
    Boxen().answer(antwoord);
    hoofd->Actie("Verzendbestandaanmaken")->trigger();
    ASSERT_EQ(Meldingen().size(), 1u);
    const auto vraag = Boxen().calls()[0];
    EXPECT_EQ(vraag.kind, platform::MsgKind::Warning);
    EXPECT_EQ(vraag.buttons, platform::mbYesNo);
    EXPECT_EQ(vraag.text.rfind("Bij het aanmaken van het verzendbestand is het volgende gevonden:\r\n", 0), 0u);
    EXPECT_NE(vraag.text.find("4567"), std::string::npos) << vraag.text;
    EXPECT_EQ(Wachtrij(Tvm::WachtrijNaam()), antwoord == platform::mrYes ? 1 : 0);
  }
}

// A section over the message's limit: nothing is queued and the error names
// the section, its count and the limit.
TEST_F(ErfVerzendWereld, AReturnOverALimitIsNotQueued) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  OpenRealistisch([](returndata::ReturnData& rd) {
    for (int i = 10; i < 110; ++i) {
      returndata::RecordView v = rd.Verkrijger(0, i);
      erven2021fixture::ZetPersoon(v.sub(returndata::TVerkrijgerRec::Persoon), "V.", "", "500000001", "01011970",
                                   "Verkrijger " + std::to_string(i));
      v.set(returndata::TVerkrijgerRec::Categorie, "c");
      v.set(returndata::TVerkrijgerRec::Verkrijging, 1000);
    }
  });
  Boxen().clear();
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  EXPECT_EQ(Wachtrij(Tvm::WachtrijNaam()), 0);
  bool genoemd = false;
  for (const std::string& m : Meldingen())
    genoemd |= m.find("verkrijgers met een aangifte; het elektronische bericht staat er ten hoogste 99 toe.") !=
               std::string::npos && m.find("Fout bij aanmaken verzendbestand: ") != std::string::npos;
  EXPECT_TRUE(genoemd) << (Meldingen().empty() ? "" : Meldingen().back());
  EXPECT_TRUE(lijsten.empty());
}

TEST_F(ErfVerzendWereld, WithoutStartingTheModuleTheWaitingListIsShown) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  EXPECT_FALSE(hoofd->TvmStartbaar());
  OpenRealistisch();
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  EXPECT_EQ(Wachtrij(Tvm::WachtrijNaam()), 1);
  ASSERT_EQ(lijsten.size(), 1u);
  EXPECT_EQ(lijsten[0], "Voor verzending gereedstaande aangiften");
}

// A return open read-only is not saved, so no send file is made of it: the
// one box names it, says that nothing was made and how a copy can be sent.
TEST_F(ErfVerzendWereld, AReadOnlyReturnMakesNoSendFileAndSaysHowACopyCanBeSent) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  OpenRealistisch();
  const std::string bestand = HuidigBestand + ".E21A";
  std::string voor;
  ASSERT_TRUE(platform::readWholeFile(bestand, voor));
  hoofd->SetAlleenLezen(true);
  ASSERT_TRUE(hoofd->OpslaanGeweigerd());
  erftest::Starts().clear();
  Boxen().clear();
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  ASSERT_EQ(Meldingen().size(), 1u) << ::testing::PrintToString(Meldingen());
  const std::string box = Meldingen()[0];
  EXPECT_EQ(box.rfind("Het bestand " + bestand + " is alleen-lezen geopend en kan niet worden opgeslagen: er is geen "
                      "verzendbestand aangemaakt.",
                      0),
            0u)
      << box;
  EXPECT_NE(box.find("Opslaan als onder een andere naam op; van die kopie kunt u een verzendbestand aanmaken."),
            std::string::npos)
      << box;
  EXPECT_EQ(Boxen().calls()[0].kind, platform::MsgKind::Warning);
  // Nothing made, nothing checked, the file as it was.
  EXPECT_TRUE(erftest::Starts().empty());
  EXPECT_EQ(Wachtrij(Tvm::WachtrijNaam()), 0);
  EXPECT_TRUE(lijsten.empty());
  std::string na;
  ASSERT_TRUE(platform::readWholeFile(bestand, na));
  EXPECT_TRUE(na == voor);
}

TEST_F(ErfVerzendWereld, AFailingHandOverIsSaidInItsOneBox) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  OpenRealistisch();
  // The waiting queue cannot be written (a folder stands in its place).
  std::filesystem::create_directories(Tvm::WachtrijNaam());
  Boxen().clear();
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  // The hand-over says why in its one box; the command adds no second,
  // empty one.
  ASSERT_EQ(Meldingen().size(), 1u);
  EXPECT_EQ(Meldingen().front().rfind("De aangifte kon niet klaar worden gezet voor verzending:", 0), 0u)
      << Meldingen().front();
  EXPECT_EQ(Meldingen().front().find("Fout bij aanmaken verzendbestand"), std::string::npos) << Meldingen().front();
  EXPECT_EQ(Boxen().calls().back().kind, platform::MsgKind::Error);
}

// The send command while another program holds the waiting queue: the
// question says so and offers trying again or stopping, never a release
// this program cannot make; stopped, the one message about the hand-over
// says plainly that the return was not queued, why (once, after two tries),
// that its send file was removed again and that it can be sent later. The
// return keeps its run number for that later send.
TEST_F(ErfVerzendWereld, AQueueHeldByAnotherProgramIsSaidPlainly) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  OpenRealistisch();
  const std::int32_t run = returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer);
  const TAndermansSlot* rij = AndermansSlot(TSlotGebied::Verzendgebied, "Status/Waiting.inf", TSlotSoort::Systeemslot);
  ASSERT_NE(rij, nullptr);
  TAndermansSlotOpzet ander(tvm->data, *rij);
  ASSERT_TRUE(ander.Gehouden());
  Boxen().clear();
  Boxen().answer(platform::mrRetry);
  Boxen().answer(platform::mrAbort);
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  const auto calls = Boxen().calls();
  ASSERT_GE(calls.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(calls[i].text.rfind("De wachtrij (" + Tvm::WachtrijNaam() +
                                      ") wordt gebruikt door een ander programma (mogelijk van een andere gebruiker).",
                                  0),
              0u)
        << calls[i].text;
    EXPECT_EQ(calls[i].text.find("Negeren"), std::string::npos) << calls[i].text;
    EXPECT_EQ(calls[i].buttons, platform::mbAbort | platform::mbRetry);
  }
  const std::string kop = "De aangifte kon niet klaar worden gezet voor verzending:\r\n";
  const auto einde = std::find_if(calls.begin(), calls.end(), [&](const auto& c) { return c.text.rfind(kop, 0) == 0; });
  ASSERT_NE(einde, calls.end());
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.text.rfind(kop, 0) == 0; }), 1);
  const std::string verzendmap = tvm->data + "Verzenden/EDIfact/";
  const std::string verwacht = kop + "De wachtrij voor verzending is niet bijgewerkt.\r\nHet bestand " +
                               Tvm::WachtrijNaam() +
                               " kan niet worden vergrendeld: vergrendeld door een ander programma (mogelijk van een "
                               "andere gebruiker).\r\nHet verzendbestand " + verzendmap + "ErfBel2021_";
  EXPECT_EQ(einde->text.rfind(verwacht, 0), 0u) << einde->text;
  const std::string slot =
      ".xbrl is weer verwijderd.\r\nU kunt de aangifte later opnieuw verzenden met Verzendbestand aanmaken.";
  EXPECT_EQ(einde->text.size() > slot.size() ? einde->text.substr(einde->text.size() - slot.size()) : einde->text, slot);
  for (const auto& c : calls)
    for (const char* naam : {"ZetInTVM", "ZetInWachtrij", "Statusrec", "tatuslijst", "BestandVrijgeven", "Fout in "})
      EXPECT_EQ(c.text.find(naam), std::string::npos) << naam << " in: " << c.text;
  // Nothing queued, no send file left, the run number not used.
  EXPECT_EQ(Wachtrij(Tvm::WachtrijNaam()), 0);
  for (const auto& e : std::filesystem::directory_iterator(verzendmap))
    EXPECT_NE(e.path().extension(), ".xbrl") << e.path();
  EXPECT_EQ(returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer), run);
}

TEST_F(ErfVerzendWereld, TheStorageAreaCommandActivatesOrSwitchesOff) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  ASSERT_FALSE(hoofd->TvmStartbaar());
  auto kies = [](bool aan) {
    return ZodraModaal<TfrmBapiOpslaggebieden>([aan](TfrmBapiOpslaggebieden* d) {
      d->SetOpstarten(aan);
      d->OK();
    });
  };
  Boxen().clear();
  ModaalWacht wacht = kies(true);
  hoofd->Actie("OpslaggebiedenTVMwijzigen1")->trigger();
  EXPECT_TRUE(wacht.Gedaan());
  EXPECT_TRUE(hoofd->TvmStartbaar());
  ASSERT_FALSE(Meldingen().empty());
  EXPECT_EQ(Meldingen().back(), "Telvaro is geactiveerd");
  EXPECT_TRUE(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadBool("Boedix2021", "StartTVM", false));
  EXPECT_TRUE(hoofd->Actie("StartTelvaro1")->isEnabled());
  Boxen().clear();
  wacht = kies(false);
  hoofd->Actie("OpslaggebiedenTVMwijzigen1")->trigger();
  EXPECT_TRUE(wacht.Gedaan());
  EXPECT_FALSE(hoofd->TvmStartbaar());
  EXPECT_FALSE(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadBool("Boedix2021", "StartTVM", true));
}


// A module that cannot be loaded, switched on with the area command: one
// box, that the sending module could not be loaded and why, and nothing
// after it.
TEST_F(ErfVerzendWereld, AModuleThatCannotBeLoadedIsSaidInOneBox) {
  TTermijn termijn;
  Module();
  TvmWereld::Schrijf(tvm->Bibliotheek(), std::string(4096, 'x'));
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  Boxen().clear();
  ModaalWacht wacht = ZodraModaal<TfrmBapiOpslaggebieden>([](TfrmBapiOpslaggebieden* d) {
    d->SetOpstarten(true);
    d->OK();
  });
  hoofd->Actie("OpslaggebiedenTVMwijzigen1")->trigger();
  EXPECT_TRUE(wacht.Gedaan());
  EXPECT_FALSE(hoofd->TvmStartbaar());
  ASSERT_EQ(Meldingen().size(), 1u) << testing::PrintToString(Meldingen());
  EXPECT_EQ(Meldingen()[0].rfind("De verzendmodule Telvaro kon niet worden geladen.\r\nHet programmabestand " +
                                     tvm->Bibliotheek() + " is beschadigd",
                                 0),
            0u)
      << Meldingen()[0];
}

// The areas changed to a module that is too old: judged at once, as at the
// start, so the send command says so without a restart.
TEST_F(ErfVerzendWereld, TheModuleOfChangedAreasIsJudgedAtOnce) {
  TTermijn termijn;
  Module("12.5");
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  ASSERT_TRUE(hoofd->TvmVersieVoldoende()) << "not judged at the start: the module is not started from here";
  Boxen().clear();
  ModaalWacht wacht = ZodraModaal<TfrmBapiOpslaggebieden>([](TfrmBapiOpslaggebieden* d) {
    d->SetOpstarten(true);
    d->OK();
  });
  hoofd->Actie("OpslaggebiedenTVMwijzigen1")->trigger();
  ASSERT_TRUE(wacht.Gedaan());
  EXPECT_FALSE(hoofd->TvmVersieVoldoende());
  OpenRealistisch();
  Boxen().clear();
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  ASSERT_FALSE(Meldingen().empty());
  EXPECT_NE(Meldingen().back().find("Het verzendbestand wordt NIET aangemaakt."), std::string::npos)
      << Meldingen().back();
  EXPECT_EQ(Wachtrij(Tvm::WachtrijNaam()), 0);
}

// The folder chooser answered as the user would: each question takes the
// next folder of the list; an empty list cancels.
struct MapAntwoorden {
  std::vector<std::string> antwoorden;
  std::vector<std::string> titels;
  MapAntwoorden() {
    ZylForms::ZetMapKiezer([this](const std::string& titel, std::string& map, const std::string&) {
      return Vraag(titel, map);
    });
  }
  ~MapAntwoorden() { ZylForms::ZetMapKiezer(nullptr); }
  MapAntwoorden(const MapAntwoorden&) = delete;
  MapAntwoorden& operator=(const MapAntwoorden&) = delete;
  bool Vraag(const std::string& titel, std::string& map) {
    titels.push_back(titel);
    if (antwoorden.empty()) return false;
    map = antwoorden.front();
    antwoorden.erase(antwoorden.begin());
    return true;
  }
};

// What the storage-area dialog showed while it was open, and how it ended.
struct OpslagVerloop {
  bool geopend = false;
  std::vector<std::string> meldingenBijOpenen;
  // The data folder's label: whether it shows its whole folder (tooltip)
  // as a user must see it in its width, and that whole.
  ::testing::AssertionResult dataToont = ::testing::AssertionFailure() << "not looked at";
  std::string dataHeel;
  bool openNaEnter = false;
};

// Opens the storage-area dialog through the main window's menu item and
// runs stappen on it while it is open; a dialog still open afterwards is
// cancelled so the test ends.
OpslagVerloop OpenOpslaggebieden(ErfVerzendWereld& w,
                                 const std::function<void(TfrmBapiOpslaggebieden&, OpslagVerloop&)>& stappen) {
  OpslagVerloop v;
  ModaalWacht wacht = ZodraModaal<TfrmBapiOpslaggebieden>([&](TfrmBapiOpslaggebieden* d) {
    v.geopend = true;
    v.meldingenBijOpenen = w.Meldingen();
    stappen(*d, v);
    if (QApplication::activeModalWidget() == d) d->reject();
  });
  w.hoofd->Actie("OpslaggebiedenTVMwijzigen1")->trigger();
  return v;
}

void KlikMetMuis(TfrmBapiOpslaggebieden& d, const char* knop) {
  auto* b = d.findChild<QPushButton*>(knop);
  ASSERT_NE(b, nullptr) << knop;
  QTest::mouseClick(b, Qt::LeftButton);
}

// A new user: the sending module is installed, the settings do not name it
// yet. The menu points to the storage-area dialog; there the data folder is
// chosen and Enter stores it, after which the send file can be made.
TEST_F(ErfVerzendWereld, ChoosingTheDataAreaAndEnterStoresItAndEnablesTheSendFile) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).DeleteKey("Bapi", "Bapi_DIR", termijn);
  Maak();
  ASSERT_FALSE(hoofd->Actie("Verzendbestandaanmaken")->isEnabled());
  MapAntwoorden kiezer;
  kiezer.antwoorden = {tvm->data};
  Boxen().clear();
  const OpslagVerloop v = OpenOpslaggebieden(*this, [&](TfrmBapiOpslaggebieden& d, OpslagVerloop& v) {
    KlikMetMuis(d, "sbTVM");
    const QLabel* data = d.findChild<QLabel*>("LTVM");
    v.dataToont = mapinlabel::ToontMap(*data, data->toolTip());
    v.dataHeel = data->toolTip().toStdString();
    // Enter where the mouse left the focus: on the button just used.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Return);
    v.openNaEnter = d.isVisible();
  });
  ASSERT_TRUE(v.geopend);
  // Nothing is wrong yet when nothing was set: no error on opening.
  EXPECT_TRUE(v.meldingenBijOpenen.empty()) << v.meldingenBijOpenen.front();
  EXPECT_EQ(kiezer.titels, std::vector<std::string>{"Opslaggebied Telvaro"});
  EXPECT_EQ(v.dataHeel, wtAlg32::DisplayPath(tvm->data) + " ");
  EXPECT_TRUE(v.dataToont);
  EXPECT_FALSE(v.openNaEnter);
  EXPECT_TRUE(Meldingen().empty()) << Meldingen().front();
  TIniFile ini(wtAlg32::GetLokaleIniNaam());
  EXPECT_EQ(ini.ReadString("Bapi", "Bapi_DIR", ""), tvm->data);
  EXPECT_EQ(ini.ReadString("Bapi", "Bapi_DIR_PROG", ""), tvm->data + "DLL/");
  EXPECT_TRUE(hoofd->Actie("Verzendbestandaanmaken")->isEnabled());
  EXPECT_TRUE(hoofd->Actie("StartTelvaro1")->isEnabled());
}

// A data folder the module has not filled yet: its folders for files to
// send, confirmations and reports are made on OK instead of refusing it.
TEST_F(ErfVerzendWereld, AFreshDataFolderGetsItsFoldersOnOk) {
  TTermijn termijn;
  Module("12.7", false);
  TIniFile(wtAlg32::GetLokaleIniNaam()).DeleteKey("Bapi", "Bapi_DIR", termijn);
  std::filesystem::remove_all(tvm->data + "EKA");
  Maak();
  MapAntwoorden kiezer;
  kiezer.antwoorden = {tvm->data};
  Boxen().clear();
  std::string verzendLabel;
  OpenOpslaggebieden(*this, [&](TfrmBapiOpslaggebieden& d, OpslagVerloop&) {
    KlikMetMuis(d, "sbTVM");
    // The whole path (a path longer than the label's room is shortened in
    // the label; its tooltip holds it whole).
    verzendLabel = d.findChild<QLabel*>("LDirVerzBest")->toolTip().toStdString();
    KlikMetMuis(d, "btnOK");
  });
  EXPECT_TRUE(Meldingen().empty()) << Meldingen().front();
  EXPECT_EQ(verzendLabel, wtAlg32::DisplayPath(tvm->data + "Verzenden/EDIfact/") + " ");
  for (const char* sub : {"Verzenden/EDIfact", "EKA", "Verzendverslagen", "Status"})
    EXPECT_TRUE(std::filesystem::is_directory(tvm->data + sub)) << sub;
  EXPECT_EQ(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadString("Bapi", "Bapi_DIR", ""), tvm->data);
  EXPECT_TRUE(hoofd->Actie("Verzendbestandaanmaken")->isEnabled());
}

// The main window activated while the dialog is open (as a window manager
// may do when the folder chooser closes, or a click on the main window's
// title bar): the dialog stays, keeps the chosen folder, and Enter stores it.
TEST_F(ErfVerzendWereld, ActivatingTheMainWindowLeavesTheDialogOpenWithItsChoice) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).DeleteKey("Bapi", "Bapi_DIR", termijn);
  Maak();
  hoofd->show();
  QApplication::processEvents();
  MapAntwoorden kiezer;
  kiezer.antwoorden = {tvm->data};
  bool openNaActiveren = false;
  QWidget* actiefNaActiveren = nullptr;
  std::string dataNaActiveren;
  OpenOpslaggebieden(*this, [&](TfrmBapiOpslaggebieden& d, OpslagVerloop&) {
    KlikMetMuis(d, "sbTVM");
    hoofd->activateWindow();
    QApplication::processEvents();
    QApplication::processEvents();
    openNaActiveren = d.isVisible();
    actiefNaActiveren = QApplication::activeWindow();
    dataNaActiveren = d.Map(TfrmBapiOpslaggebieden::gData);
    if (openNaActiveren) QTest::keyClick(&d, Qt::Key_Return);
  });
  EXPECT_TRUE(openNaActiveren);
  EXPECT_NE(actiefNaActiveren, static_cast<QWidget*>(hoofd.get()));
  EXPECT_EQ(dataNaActiveren, tvm->data);
  EXPECT_EQ(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadString("Bapi", "Bapi_DIR", ""), tvm->data);
  EXPECT_TRUE(hoofd->Actie("Verzendbestandaanmaken")->isEnabled());
}

// Escape, Annuleren and the close button close the dialog alone and store nothing, also after
// an error on opening (the module is to be started from the program, but
// its program files are gone).
TEST_F(ErfVerzendWereld, EscapeAndCancelCloseTheDialogAloneAndStoreNothing) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "1", termijn);
  std::filesystem::remove(tvm->data + "DLL/TvmClassic.exe");
  std::filesystem::remove(tvm->data + "DLL/TVM2002.so");
  Maak();
  const std::string ander = tvm->dir.path().string() + "/ander/";
  std::filesystem::create_directories(ander + "EKA");
  struct Geval {
    const char* naam;
    bool kiezen;  // a folder was chosen first
  };
  for (const Geval g : {Geval{"Escape", false}, Geval{"Escape", true}, Geval{"btnAnnuleren", true},
                        Geval{"sluitknop", true}}) {
    SCOPED_TRACE(std::string(g.naam) + (g.kiezen ? " after a choice" : ""));
    MapAntwoorden kiezer;
    kiezer.antwoorden = {ander};
    Boxen().clear();
    Boxen().answer(platform::mrYes);
    bool openNa = true;
    const OpslagVerloop v = OpenOpslaggebieden(*this, [&](TfrmBapiOpslaggebieden& d, OpslagVerloop&) {
      if (g.kiezen) KlikMetMuis(d, "sbTVM");
      if (std::string(g.naam) == "Escape")
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
      else if (std::string(g.naam) == "sluitknop")
        d.close();
      else
        KlikMetMuis(d, g.naam);
      openNa = d.isVisible();
    });
    ASSERT_TRUE(v.geopend);
    // The error says what is missing and what to do.
    ASSERT_FALSE(v.meldingenBijOpenen.empty());
    EXPECT_NE(v.meldingenBijOpenen[0].find("Telvaro is niet gevonden"), std::string::npos)
        << v.meldingenBijOpenen[0];
    EXPECT_FALSE(openNa);
    EXPECT_EQ(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadString("Bapi", "Bapi_DIR", ""), tvm->data);
    // After a choice the user is asked before it is dropped.
    const auto m = Meldingen();
    EXPECT_EQ(std::count(m.begin(), m.end(), "Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?"),
              g.kiezen ? 1 : 0);
    EXPECT_FALSE(hoofd->Actie("Verzendbestandaanmaken")->isEnabled());
  }
}

// The queue files as the sending module leaves them once it has taken the
// waiting sends: their records moved into its processing list.
void ModuleNeemtWachtrij() {
  const std::string wachtrij = TvmWereld::Lees(Tvm::WachtrijNaam());
  TvmWereld::Schrijf(Tvm::ProcessingNaam(), TvmWereld::Lees(Tvm::ProcessingNaam()) + wachtrij);
  std::filesystem::remove(Tvm::WachtrijNaam());
}

std::vector<TStatusRec> LijstRecords(const std::string& lijst) {
  const std::string q = TvmWereld::Lees(lijst);
  std::vector<TStatusRec> r;
  for (std::size_t i = 0; i + TStatusRec::Grootte <= q.size(); i += TStatusRec::Grootte)
    r.push_back(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i));
  return r;
}

std::string FiNummerVanAangifte() {
  return StrTypes::FiscaalNummerNorm(
      returndata::aangifte().Persoon(returndata::PersoonNr::Overledene).get(returndata::TPersoonRec::BSN));
}

// A copy of a return (the same fiscal number and counter), changed and sent
// while the sending module has the first's send in its processing list: the
// first's send file keeps its bytes, the copy's send takes the next run
// number, which the copy keeps.
TEST_F(ErfVerzendWereld, ACopysSendLeavesTheModulesFileAndTakesTheNextRunNumber) {
  TTermijn termijn;
  Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  OpenRealistisch();
  const std::string kopie = xdg.map("aangiften") + "/VanDerBerg kopie";
  {
    auto rd = erven2021fixture::RealistischeAangifte();
    erven2021fixture::VoegRegelToe(*rd, "630.20", "Nota apotheek", 500, 0, 500);
    std::ofstream(kopie + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*rd);
  }
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  const std::string id = "ErfBel2021_" + FiNummerVanAangifte();
  const std::string map = tvm->data + "Verzenden/EDIfact/";
  const std::string eerste = TvmWereld::Lees(map + id + "01.xbrl");
  ASSERT_FALSE(eerste.empty());
  ModuleNeemtWachtrij();

  ASSERT_TRUE(hoofd->OpenBestandNaVraag(kopie, termijn));
  ASSERT_EQ(returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer), 0);
  Boxen().clear();
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  EXPECT_TRUE(Meldingen().empty()) << ::testing::PrintToString(Meldingen());
  EXPECT_EQ(TvmWereld::Lees(map + id + "01.xbrl"), eerste);
  const std::string tweede = TvmWereld::Lees(map + id + "02.xbrl");
  EXPECT_FALSE(tweede.empty());
  EXPECT_NE(tweede, eerste);
  const auto wachtend = LijstRecords(Tvm::WachtrijNaam());
  ASSERT_EQ(wachtend.size(), 1u);
  EXPECT_EQ(wachtend[0].BerichtID(), id + "02");
  EXPECT_EQ(wachtend[0].Runnummer(), 2);
  ASSERT_EQ(LijstRecords(Tvm::ProcessingNaam()).size(), 1u);
  EXPECT_EQ(LijstRecords(Tvm::ProcessingNaam())[0].BerichtID(), id + "01");
  // The copy keeps the number it took, saved.
  EXPECT_EQ(returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer), 2);
  EXPECT_FALSE(GegevensGewijzigd);
}

// Where no run number can be had, or it cannot be told whether the module
// still needs the name, nothing is written and one box says why.
TEST_F(ErfVerzendWereld, WhenNoRunNumberCanBeHadOneBoxSaysWhy) {
  struct Geval {
    const char* waarom;
    void (*aangifte)(returndata::ReturnData&);
    bool verwerkingBeschadigd;  // else the module holds the last number
    const char* woorden;
  };
  const Geval gevallen[] = {
      {"the module holds the last number the name can carry",
       [](returndata::ReturnData& rd) { rd.AangifteTellers.set(returndata::Teller::Berichtvolgnummer, 98); }, false,
       "Er is geen vrij volgnummer meer voor het verzendbestand van deze aangifte: volgnummer 99 is in gebruik "
       "bij andere verzendingen."},
      {"the processing list cannot be read", nullptr, true, "kon niet worden gelezen"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TTermijn termijn;
    tvm.reset();
    Module();
    TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
    Maak();
    OpenRealistisch(g.aangifte);
    const std::int32_t teller = returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer);
    const std::string id99 = "ErfBel2021_" + FiNummerVanAangifte() + "99";
    if (g.verwerkingBeschadigd) {
      TvmWereld::Schrijf(Tvm::ProcessingNaam(), std::string(100, 'x'));
    } else {
      TStatusRec r;
      r.SetBerichtID(id99);
      r.SetFiNummer(FiNummerVanAangifte());
      r.SetProgramID(202);
      r.SetStatus(1);
      TvmWereld::Schrijf(Tvm::ProcessingNaam(),
                         std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte));
    }
    Boxen().clear();
    hoofd->Actie("Verzendbestandaanmaken")->trigger();
    ASSERT_EQ(Meldingen().size(), 1u) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ(Meldingen()[0].rfind("Fout bij aanmaken verzendbestand", 0), 0u) << Meldingen()[0];
    EXPECT_NE(Meldingen()[0].find(g.woorden), std::string::npos) << Meldingen()[0];
    EXPECT_TRUE(tvm->Bestanden("Verzenden/EDIfact").empty());
    EXPECT_TRUE(LijstRecords(Tvm::WachtrijNaam()).empty());
    EXPECT_EQ(returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer), teller);
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
  }
}

// The messages of one command, with a look at the files each time a box
// comes up (the user reads it while the send waits).
class BoxenMetBlik : public platform::RecordingMessageService {
 public:
  std::function<void(const std::string&)> blik;
  // The short form comes through the long one.
  using RecordingMessageService::show;
  int show(const std::string& text, platform::MsgKind kind, unsigned buttons, int helpContext,
           const std::string& caption, int defaultButton) override {
    if (blik) blik(text);
    return RecordingMessageService::show(text, kind, buttons, helpContext, caption, defaultButton);
  }
};

std::vector<std::string> BoxTeksten(const platform::RecordingMessageService& boxen) {
  std::vector<std::string> t;
  for (const auto& c : boxen.calls()) t.push_back(c.text);
  return t;
}

std::vector<std::string> BerichtIDs(const std::string& lijst) {
  std::vector<std::string> ids;
  for (const TStatusRec& r : LijstRecords(lijst)) ids.push_back(r.BerichtID());
  return ids;
}

std::string LogTekst() {
  std::string log;
  wtAlg32::GetLogBestandsNaam(log);
  return TvmWereld::Lees(log);
}

// How another program holds the waiting queue while a copy is sent.
// (Schrijffout: none, but the queue cannot be written: the disk fails.)
enum class Houder { Geen, KaalMerk, Systeemslot, Schrijffout };
struct Wachtrijhouder {
  std::unique_ptr<TSlotVanAnder> merk;
  std::unique_ptr<TSlotVanAnder> slot;
  bool schrijffout = false;
  Wachtrijhouder(Houder h, const std::string& data) {
    if (h == Houder::Schrijffout) {
      platform::test_hooks::failFileSyncs(EIO, "Waiting.bpi");
      schrijffout = true;
    } else if (h == Houder::KaalMerk) {
      // The module's bare mark: byte 0 of the lock file set, no system lock.
      merk = std::make_unique<TSlotVanAnder>(data + "Status/Waiting.inf", TSlotSoort::InGebruik);
      EXPECT_TRUE(merk->Gehouden());
    } else if (h == Houder::Systeemslot) {
      // Another program of this user's (the lock file the first send made
      // is this user's own).
      slot = std::make_unique<TSlotVanAnder>(data + "Status/Waiting.inf", TSlotSoort::Systeemslot,
                                             THouder::ZelfdeGebruiker);
      EXPECT_TRUE(slot->Gehouden());
    }
  }
  ~Wachtrijhouder() { LaatLos(); }
  void LaatLos() {
    if (schrijffout) platform::test_hooks::failFileSyncs(0);
    schrijffout = false;
    if (merk) merk->LaatLos();
    if (slot) slot->LaatLos();
  }
};

// The realistic return sent and queued (its file ErfBel2021_<fi>01.xbrl),
// and a copy of it beside it with the same fiscal number and counter but one
// more estate line, not yet opened.
struct EersteVerzending {
  std::string kopie, id, map, eerste;
};
EersteVerzending VerzendEersteMaakKopie(ErfVerzendWereld& w, TTermijn& termijn) {
  w.tvm.reset();
  w.Module();
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  w.Maak();
  w.OpenRealistisch();
  EersteVerzending v;
  v.kopie = w.xdg.map("aangiften") + "/VanDerBerg kopie";
  auto rd = erven2021fixture::RealistischeAangifte();
  erven2021fixture::VoegRegelToe(*rd, "630.20", "Nota apotheek", 500, 0, 500);
  std::ofstream(v.kopie + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*rd);
  w.hoofd->Actie("Verzendbestandaanmaken")->trigger();
  v.id = "ErfBel2021_" + FiNummerVanAangifte();
  v.map = w.tvm->data + "Verzenden/EDIfact/";
  v.eerste = TvmWereld::Lees(v.map + v.id + "01.xbrl");
  return v;
}

// Two copies of one return (the same fiscal number and counter): the first
// sent and waiting in the queue, the second changed and sent while another
// program holds the queue. While the question about the queue is up, the
// first send's file still holds its own bytes (the second took the next run
// number); given up, the second's file goes again, the first's stays as the
// queue names it, and the box and the log say just that. A queue that cannot
// be written keeps the first send's record, and so its file.
TEST_F(ErfVerzendWereld, ACopysSendGivenUpWhileTheQueueIsHeldLeavesTheWaitingSendWhole) {
  struct Geval {
    const char* waarom;
    Houder houder;
  };
  const Geval gevallen[] = {
      {"the module's bare mark on the queue", Houder::KaalMerk},
      {"a running program's lock on the queue", Houder::Systeemslot},
      {"the queue cannot be written", Houder::Schrijffout},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TTermijn termijn;
    const EersteVerzending v = VerzendEersteMaakKopie(*this, termijn);
    const std::string &kopie = v.kopie, &id = v.id, &map = v.map, &eerste = v.eerste;
    ASSERT_FALSE(eerste.empty());
    ASSERT_EQ(BerichtIDs(Tvm::WachtrijNaam()), std::vector<std::string>{id + "01"});

    ASSERT_TRUE(hoofd->OpenBestandNaVraag(kopie, termijn));
    ASSERT_EQ(returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer), 0);
    Wachtrijhouder houder(g.houder, tvm->data);
    const std::string merk = tvmtest::MerkZin(tvm->data + "Status/Waiting.inf");
    const std::size_t logVoor = LogTekst().size();
    BoxenMetBlik boxen;
    int vragen = 0;
    boxen.blik = [&](const std::string& tekst) {
      if (tekst.rfind("De wachtrij (", 0) != 0) return;
      ++vragen;
      EXPECT_EQ(TvmWereld::Lees(map + id + "01.xbrl"), eerste);
      const std::string tweede = TvmWereld::Lees(map + id + "02.xbrl");
      EXPECT_FALSE(tweede.empty());
      EXPECT_NE(tweede, eerste);
      EXPECT_EQ(BerichtIDs(Tvm::WachtrijNaam()), std::vector<std::string>{id + "01"});
    };
    boxen.answer(platform::mrAbort);
    platform::setMessageService(&boxen);
    hoofd->Actie("Verzendbestandaanmaken")->trigger();
    platform::setMessageService(&Boxen());
    houder.LaatLos();
    EXPECT_EQ(vragen, g.houder == Houder::Schrijffout ? 0 : 1);

    // The first send: its bytes, still the one the queue names.
    EXPECT_EQ(TvmWereld::Lees(map + id + "01.xbrl"), eerste);
    EXPECT_EQ(BerichtIDs(Tvm::WachtrijNaam()), std::vector<std::string>{id + "01"});
    // The second: its file gone, its number not used.
    EXPECT_FALSE(std::filesystem::exists(map + id + "02.xbrl"));
    EXPECT_EQ(returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer), 0);
    const auto calls = boxen.calls();
    ASSERT_FALSE(calls.empty());
    const std::string kop = "De aangifte kon niet klaar worden gezet voor verzending:\r\n"
                            "De wachtrij voor verzending is niet bijgewerkt.\r\n";
    const std::string slot = "\r\nHet verzendbestand " + map + id + "02.xbrl is weer verwijderd.\r\n"
                             "U kunt de aangifte later opnieuw verzenden met Verzendbestand aanmaken.";
    const std::string& einde = calls.back().text;
    if (g.houder == Houder::Schrijffout) {
      EXPECT_EQ(einde.rfind(kop + "De statuslijst " + Tvm::WachtrijNaam() + " kon niet worden opgeslagen:\r\n", 0), 0u)
          << einde;
      EXPECT_EQ(einde.size() > slot.size() ? einde.substr(einde.size() - slot.size()) : einde, slot);
    } else {
      const std::string oorzaak =
          g.houder == Houder::KaalMerk
              ? " " + merk
              : std::string(" kan niet worden vergrendeld: vergrendeld door een ander programma (mogelijk van een "
                            "andere gebruiker).");
      EXPECT_EQ(einde, kop + "Het bestand " + Tvm::WachtrijNaam() + oorzaak + slot);
    }
    // Each fact once: the heading and the queue's sentence appear once.
    for (const std::string zin : {"De aangifte kon niet", "De wachtrij voor verzending is niet bijgewerkt."})
      EXPECT_EQ(einde.find(zin), einde.rfind(zin)) << einde;
    const std::string log = LogTekst().substr(logVoor);
    EXPECT_NE(log.find(id + "02.xbrl verwijderd: het staat niet in de wachtrij."), std::string::npos) << log;
    EXPECT_EQ(log.find(id + "01.xbrl"), std::string::npos) << log;
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
  }
}

// The same two copies, the second queued: until the queue has the second
// send's record, both files stay (the question about a held queue is the
// moment to look); the queue then replaces the first send's record, the
// first file goes with it, and the sender is told so in one box. The copy
// keeps the run number it took.
TEST_F(ErfVerzendWereld, ACopysSendQueuedReplacesTheWaitingSendAndTheFirstFileGoesWithItsRecord) {
  struct Geval {
    const char* waarom;
    Houder houder;  // let go while its question is up, then tried again
  };
  const Geval gevallen[] = {
      {"the queue free", Houder::Geen},
      {"the module's bare mark, lifted", Houder::KaalMerk},
      {"a running program's lock, let go", Houder::Systeemslot},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TTermijn termijn;
    const EersteVerzending v = VerzendEersteMaakKopie(*this, termijn);
    const std::string &kopie = v.kopie, &id = v.id, &map = v.map, &eerste = v.eerste;
    ASSERT_FALSE(eerste.empty());

    ASSERT_TRUE(hoofd->OpenBestandNaVraag(kopie, termijn));
    Wachtrijhouder houder(g.houder, tvm->data);
    BoxenMetBlik boxen;
    int vragen = 0;
    std::string tweede;
    boxen.blik = [&](const std::string& tekst) {
      if (tekst.rfind("De wachtrij (", 0) != 0) return;
      ++vragen;
      EXPECT_EQ(TvmWereld::Lees(map + id + "01.xbrl"), eerste);
      tweede = TvmWereld::Lees(map + id + "02.xbrl");
      EXPECT_FALSE(tweede.empty());
      EXPECT_EQ(BerichtIDs(Tvm::WachtrijNaam()), std::vector<std::string>{id + "01"});
      houder.LaatLos();
    };
    boxen.answer(platform::mrRetry);
    platform::setMessageService(&boxen);
    hoofd->Actie("Verzendbestandaanmaken")->trigger();
    platform::setMessageService(&Boxen());
    houder.LaatLos();
    EXPECT_EQ(vragen, g.houder == Houder::Geen ? 0 : 1) << testing::PrintToString(BoxTeksten(boxen));
    int meldingen = 0;
    for (const auto& c : boxen.calls()) {
      if (c.text.rfind("De wachtrij (", 0) == 0) continue;
      // Besides the question only the notice of the send it replaced.
      ++meldingen;
      EXPECT_EQ(c.text.rfind("Verzending in TVM geplaatst.\r\nDeze verzending vervangt in de wachtrij een eerdere "
                             "verzending van dezelfde aangifte (verzendbestand " + id + "01.xbrl, ",
                             0),
                0u)
          << c.text;
      EXPECT_NE(c.text.find(", klaargezet op "), std::string::npos) << c.text;
      EXPECT_TRUE(c.text.ends_with("\r\nHet verzendbestand van die verzending is verwijderd.")) << c.text;
      // A success, said as one: no error box.
      EXPECT_EQ(c.kind, platform::MsgKind::Information) << c.text;
    }
    EXPECT_EQ(meldingen, 1) << testing::PrintToString(BoxTeksten(boxen));

    const auto wachtend = LijstRecords(Tvm::WachtrijNaam());
    ASSERT_EQ(wachtend.size(), 1u);
    EXPECT_EQ(wachtend[0].BerichtID(), id + "02");
    EXPECT_EQ(wachtend[0].Runnummer(), 2);
    EXPECT_FALSE(std::filesystem::exists(map + id + "01.xbrl"));
    const std::string nu = TvmWereld::Lees(map + id + "02.xbrl");
    EXPECT_NE(nu, eerste);
    if (!tweede.empty()) {
      EXPECT_EQ(nu, tweede);
    }
    EXPECT_EQ(returndata::aangifte().AangifteTellers.get(returndata::Teller::Berichtvolgnummer), 2);
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
  }
}

// A sending module that does not load while the setting to start it is on:
// each start tries it and says so in one box whose words are true: the
// setting stays on, and each start tries again.
TEST_F(ErfVerzendWereld, AModuleThatDoesNotLoadAtTheStartSaysTheSettingStaysOn) {
  TTermijn termijn;
  Module();
  TvmWereld::Schrijf(tvm->Bibliotheek(), std::string(4096, 'x'));
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "1", termijn);
  const std::string kop = "De verzendmodule Telvaro kon niet worden geladen.\r\nHet programmabestand ";
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    Boxen().clear();
    hoofd.reset(MaakForm<TfErfMain>());
    EXPECT_FALSE(hoofd->TvmStartbaar());
    const auto boxen = Meldingen();
    ASSERT_EQ(std::count_if(boxen.begin(), boxen.end(), [&](const std::string& t) { return t.rfind(kop, 0) == 0; }),
              1)
        << testing::PrintToString(boxen);
    const std::string box = *std::find_if(boxen.begin(), boxen.end(), [&](const std::string& t) {
      return t.rfind(kop, 0) == 0;
    });
    EXPECT_EQ(box, kop + tvm->Bibliotheek() +
                       " is beschadigd of is geen programmabestand voor deze computer.\r\n\r\n"
                       "Installeer Telvaro opnieuw (de nieuwste versie staat op " + std::string(Tvm::DownloadAdres) +
                       ").\r\n" +
                       platform::W("Telvaro blijft aangezet om vanuit dit programma te starten: bij elke start van "
                                   "het programma wordt het opnieuw geladen. Wilt u dat niet, zet het dan uit met "
                                   "Instellingen › Opslaggebieden TVM wijzigen."));
    EXPECT_EQ(box.find("weer aan"), std::string::npos) << box;
    EXPECT_TRUE(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadBool("Boedix2021", "StartTVM", false));
  }
}

// The storage-area dialog's tick "kan worden gestart" is the setting as
// stored, not whether the module runs now: with a module that does not
// load it stays on, and OK without touching it keeps the setting on; not
// stored yet, it is on as the start took it (the areas are found).
TEST_F(ErfVerzendWereld, TheStartTickShowsTheStoredSettingAndOkKeepsIt) {
  for (const bool opgeslagen : {true, false}) {
    SCOPED_TRACE(opgeslagen ? "StartTVM=1 stored" : "StartTVM not stored");
    TTermijn termijn;
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    tvm.reset();  // its recording of the boxes ends before the next one's
    Module();
    TvmWereld::Schrijf(tvm->Bibliotheek(), std::string(4096, 'x'));
    if (opgeslagen)
      TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "1", termijn);
    else
      TIniFile(wtAlg32::GetLokaleIniNaam()).DeleteKey("Boedix2021", "StartTVM", termijn);
    Maak();
    ASSERT_FALSE(hoofd->TvmStartbaar());
    Boxen().clear();
    bool aangevinkt = false;
    bool openNaOK = true;
    const OpslagVerloop v = OpenOpslaggebieden(*this, [&](TfrmBapiOpslaggebieden& d, OpslagVerloop&) {
      aangevinkt = d.findChild<QCheckBox*>("cbxOpstarten")->isChecked();
      KlikMetMuis(d, "btnOK");
      openNaOK = d.isVisible();
    });
    ASSERT_TRUE(v.geopend);
    EXPECT_TRUE(aangevinkt);
    EXPECT_FALSE(openNaOK) << testing::PrintToString(Meldingen());
    EXPECT_TRUE(TIniFile(wtAlg32::GetLokaleIniNaam()).ReadBool("Boedix2021", "StartTVM", false));
    EXPECT_FALSE(hoofd->TvmStartbaar());
  }
}

}  // namespace

namespace {

// The tick set in the storage areas' dialog with a module that does not
// load: "Start Telvaro" then says why it did not start, not where to set
// the tick; the tick taken away there, it sends the user to the tick again.
TEST_F(ErfVerzendWereld, StartTelvaroFollowsWhatTheStorageAreasDialogDid) {
  TTermijn termijn;
  Module();
  std::filesystem::copy_file(std::string(tvmStubMap()) + "/andereversie/TVM2002.so", tvm->Bibliotheek(),
                             std::filesystem::copy_options::overwrite_existing);
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Maak();
  const std::string zetAan =
      "Om Telvaro te kunnen starten dient u naar\r\nhet menu 'Instellingen/Opslaggebieden TVM wijzigen' "
      "\r\nte gaan en dan een vinkje te plaatsen bij  'Telvaro \r\nkan worden gestart vanuit het huidige "
      "programma' ";
  const std::string nietGestart = "Telvaro kan niet worden gestart: de verzendmodule kon niet worden geladen.\r\n"
                                  "Het programmabestand " +
                                  tvm->Bibliotheek() +
                                  " hoort bij een andere versie van Telvaro of van dit programma.\r\n\r\n";
  const auto startTelvaro = [this] {
    Boxen().clear();
    hoofd->Actie("StartTelvaro1")->trigger();
    return Meldingen();
  };
  ASSERT_EQ(startTelvaro(), std::vector<std::string>{zetAan});
  for (const bool aan : {true, false}) {
    SCOPED_TRACE(aan ? "ticked" : "tick taken away");
    Boxen().clear();
    const OpslagVerloop v = OpenOpslaggebieden(*this, [&](TfrmBapiOpslaggebieden& d, OpslagVerloop&) {
      d.findChild<QCheckBox*>("cbxOpstarten")->setChecked(aan);
      KlikMetMuis(d, "btnOK");
    });
    ASSERT_TRUE(v.geopend);
    EXPECT_FALSE(hoofd->TvmStartbaar());
    const std::vector<std::string> gezegd = startTelvaro();
    ASSERT_EQ(gezegd.size(), 1u) << testing::PrintToString(gezegd);
    if (aan)
      EXPECT_EQ(gezegd[0].rfind(nietGestart, 0), 0u) << gezegd[0];
    else
      EXPECT_EQ(gezegd[0], zetAan);
  }
}

}  // namespace
