// The main window's start-up chain, screen registry and table of contents,
// with five fake screens.
#include "ui/framework/forms/zylhoofdform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <climits>
#include <memory>
#include <stdexcept>

#include "platform/messages.h"
#include "platform/qt/events.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

// Registers "Personalia", "Bezit" (pages P1, _Verborgen, P3), "Totalen",
// "Verkrijgers" and "Mijn Scherm" (pages as Bezit); every start-up step it
// is given writes a line of its own in the timing log.
class VijfSchermen : public TZylHoofdForm {
 public:
  std::vector<std::string> log;
  std::string gooiIn;

  void Stap(const std::string& naam) {
    LogTijd(naam);
    if (naam == gooiIn) throw std::runtime_error(naam + " faalt");
  }
  void RegistreerSubForms() override {
    Stap("RegistreerSubForms");
    auto b = [](QWidget*) -> TZylSubForm* { return new fakes::FakeB(); };
    auto a = [](QWidget*) -> TZylSubForm* { return new fakes::FakeA(); };
    RegistreerSubForm("Personalia", b, GetSubFormPaneel());
    RegistreerSubForm("Bezit", a, GetSubFormPaneel());
    RegistreerSubForm("Totalen", b, GetSubFormPaneel());
    RegistreerSubForm("Verkrijgers", b, GetSubFormPaneel());
    RegistreerSubForm("Mijn_Scherm", a, GetSubFormPaneel());
  }
  void ControleerSchermResolutie() override { Stap("ControleerSchermResolutie"); }
  void CreateIniBestanden() override { Stap("CreateIniBestanden"); }
  void VerwerkIniBestand() override { Stap("VerwerkIniBestand"); }
  void HaalBestandsNamen() override { Stap("HaalBestandsNamen"); }
  void HaalPersoonlijkeInstellingen() override { Stap("HaalPersoonlijkeInstellingen"); }
  void SetOpslagPrinter() override { Stap("SetOpslagPrinter"); }
  void WinPrinterLees() override { Stap("WinPrinterLees"); }
  void OpenStartDocument() override { Stap("OpenStartDocument"); }
  bool CheckAutoOpenBestand() override {
    Stap("CheckAutoOpenBestand");
    return false;
  }
  void StartNieuwsFeed(const std::string& product) override { Stap("StartNieuwsFeed " + product); }
  void ToonOpstartresultaten(const std::vector<std::string>& regels) override { getoond = regels; }
  void Calchoofdform() override { log.push_back("Calchoofdform"); }
  std::vector<std::string> getoond;
};

std::vector<std::string> ZonderTijden(const std::vector<std::string>& regels) {
  std::vector<std::string> uit;
  for (const std::string& r : regels) uit.push_back(r.size() >= 10 && r[8] == ' ' ? r.substr(10) : r);
  return uit;
}

class ZylHoofdFormTest : public ::testing::Test {
 protected:
  fakes::Omgeving omgeving;
  platform::RecordingMessageService meldingen;
  std::unique_ptr<VijfSchermen> hoofd;

  void SetUp() override {
    platform::setMessageService(&meldingen);
    hoofd.reset(MaakForm<VijfSchermen>());
  }
  void TearDown() override {
    hoofd.reset();
    platform::setMessageService(nullptr);
  }
  void Start() {
    hoofd->BouwZyl();
    meldingen.clear();
  }
  std::string Huidig() const {
    return hoofd->HuidigeSubForm() ? hoofd->HuidigeSubForm()->SchermNaam() : "";
  }
  int Pagina() const { return hoofd->HuidigeSubForm()->HuidigePagina(); }
};

TEST_F(ZylHoofdFormTest, TheStartUpRunsItsStepsInOrderAndLogsEach) {
  hoofd->BouwZyl();
  const std::vector<std::string> verwacht = {
      "TZylHoofdForm.create",
      "TZylHoofdForm.BouwZyl",
      "RegistreerSubForms",
      "ControleerSchermResolutie",
      "TZylHoofdForm.CreateSubForm: Personalia",
      "TZylHoofdForm.CreateSubForm: Bezit",
      "TZylHoofdForm.CreateSubForm: Totalen",
      "TZylHoofdForm.CreateSubForm: Verkrijgers",
      "TZylHoofdForm.CreateSubForm: Mijn Scherm",
      "CreateIniBestanden",
      "VerwerkIniBestand",
      "HaalBestandsNamen",
      "HaalPersoonlijkeInstellingen",
      "SetOpslagPrinter",
      "WinPrinterLees",
      "TZylHoofdForm.InitInfoBalk",
      "TZylHoofdForm.VulCaption",
      "OpenStartDocument",
      "TZylHoofdForm.StartHetProgramma",
      "CheckAutoOpenBestand",
      "StartNieuwsFeed Vadavizu ridaderorive 2021",
      "",
  };
  EXPECT_EQ(ZonderTijden(hoofd->getoond), verwacht);
  EXPECT_FALSE(hoofd->StartLog().Aan());
  EXPECT_TRUE(hoofd->OpstartenKlaar());
  EXPECT_EQ(::HoofdForm, hoofd.get());
  EXPECT_EQ(Huidig(), "Personalia");
  EXPECT_EQ(hoofd->windowTitle().toStdString(), "Vadavizu ridaderorive   (naamloos)");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ZylHoofdFormTest, AFailingSettingsStepIsReportedAndTheStartGoesOn) {
  hoofd->gooiIn = "CreateIniBestanden";
  hoofd->BouwZyl();
  const auto c = meldingen.calls();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].text, "Fout bij opstarten:\r\nCreateIniBestanden faalt");
  EXPECT_EQ(c[0].buttons, platform::mbOK);
  const auto regels = ZonderTijden(hoofd->getoond);
  EXPECT_EQ(std::count(regels.begin(), regels.end(), "HaalBestandsNamen"), 0);
  EXPECT_EQ(std::count(regels.begin(), regels.end(), "CheckAutoOpenBestand"), 1);
  EXPECT_TRUE(hoofd->OpstartenKlaar());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ZylHoofdFormTest, AFailingRegistrationEndsTheConstructionWithTheCursorRestored) {
  hoofd->gooiIn = "RegistreerSubForms";
  EXPECT_THROW(hoofd->BouwZyl(), std::runtime_error);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(meldingen.calls().empty());
  EXPECT_FALSE(hoofd->OpstartenKlaar());
}

TEST_F(ZylHoofdFormTest, StartingAScreenByNameAndPage) {
  Start();
  hoofd->log.clear();
  // Bezit with no page name and -1: the first screen is left, the totals
  // are recalculated and the first existing page shows.
  EXPECT_TRUE(hoofd->StartSubForm("Bezit", "", -1));
  EXPECT_EQ(Huidig(), "Bezit");
  EXPECT_EQ(Pagina(), 0);
  EXPECT_EQ(hoofd->log, (std::vector<std::string>{"Calchoofdform"}));
  // The last page, then a page name the screen does not have.
  EXPECT_TRUE(hoofd->StartSubForm("Bezit", "", INT_MAX));
  EXPECT_EQ(Pagina(), 2);
  EXPECT_TRUE(hoofd->StartSubForm("Bezit", "Bestaat niet", 0));
  EXPECT_EQ(Pagina(), 0);
  EXPECT_TRUE(hoofd->StartSubForm("Bezit", "P3", 0));
  EXPECT_EQ(Pagina(), 2);
  // A blank and "_" name the same screen, in any case.
  EXPECT_EQ(hoofd->SubFormNummer("Mijn_Scherm"), 4);
  EXPECT_EQ(hoofd->SubFormNummer("mijn scherm"), 4);
  EXPECT_TRUE(hoofd->StartSubForm("Mijn_Scherm", "", -1));
  EXPECT_EQ(Huidig(), "Mijn Scherm");
  EXPECT_TRUE(meldingen.calls().empty());
}

TEST_F(ZylHoofdFormTest, AnUnknownScreenIsReportedAndOkStartsTheFirstScreen) {
  Start();
  hoofd->StartSubForm("Totalen", "", -1);
  for (int antwoord : {platform::mrAbort, platform::mrOk}) {
    SCOPED_TRACE(antwoord);
    meldingen.clear();
    meldingen.answer(antwoord);
    EXPECT_FALSE(hoofd->StartSubForm("Onbekend", "", -1));
    const auto c = meldingen.calls();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].text, "Fout bij aktiveren subform:\r\rLijstindex buiten bereik (-1)");
    EXPECT_EQ(c[0].buttons, platform::mbOK | platform::mbAbort);
    EXPECT_EQ(Huidig(), antwoord == platform::mrOk ? "Personalia" : "Totalen");
  }
}

TEST_F(ZylHoofdFormTest, NextAndPreviousScreenWrapAround) {
  Start();
  EXPECT_FALSE(hoofd->HeeftVorigeSubForm());
  EXPECT_TRUE(hoofd->HeeftVolgendeSubForm());
  hoofd->GaNaarVorigeSubForm();  // from the first: the last, at its last page
  EXPECT_EQ(Huidig(), "Mijn Scherm");
  EXPECT_EQ(Pagina(), 2);
  EXPECT_FALSE(hoofd->HeeftVolgendeSubForm());
  EXPECT_TRUE(hoofd->HeeftVorigeSubForm());
  hoofd->GaNaarVolgendeSubForm();  // from the last: the first
  EXPECT_EQ(Huidig(), "Personalia");
  hoofd->GaNaarVolgendeSubForm();
  EXPECT_EQ(Huidig(), "Bezit");
  EXPECT_EQ(Pagina(), 0);
}

TEST_F(ZylHoofdFormTest, Message1438CreatesEveryScreenInTurn) {
  hoofd->RegistreerSubForms();
  EXPECT_TRUE(hoofd->GemaakteSchermen().empty());
  platform::qt::postMessage(hoofd.get(), platform::qt::Msg::Msg1438, 0, 0);
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  ASSERT_EQ(hoofd->GemaakteSchermen().size(), 5u);
  EXPECT_EQ(hoofd->GemaakteSchermen()[4].first, "Mijn Scherm");
  EXPECT_NE(hoofd->GetSubForm("Mijn_Scherm"), nullptr);
}

// ---- Table of contents ----

TEST_F(ZylHoofdFormTest, PathsOfHeadingsAndPages) {
  TTocRec personalia{"Personalia"};
  personalia.Niveau = 1;
  personalia.PaginaNr = -1;
  TTocRec overledene{"Overledene"};
  overledene.Niveau = 2;
  overledene.PaginaNr = 0;
  hoofd->VoegTocRecToe(personalia, 0);
  hoofd->VoegTocRecToe(overledene, 0);
  EXPECT_EQ(personalia.Pad, "");
  EXPECT_EQ(overledene.Pad, "\\Personalia\\Overledene");
  ASSERT_EQ(hoofd->Toc().size(), 2u);
  EXPECT_EQ(hoofd->Toc()[1], &overledene);  // the same record, not a copy
}

TEST_F(ZylHoofdFormTest, EscOnTheFirstPageRunsTheScreensTopLevelHook) {
  Start();
  // The table holds each screen's heading and pages; Personalia's first
  // page follows its heading.
  auto* p = static_cast<fakes::FakeScherm*>(hoofd->HuidigeSubForm());
  ASSERT_EQ(hoofd->Toc()[hoofd->TocIndex()]->Pad, "\\Personalia\\Personalia");
  p->haken.log.clear();
  p->EscIngedrukt();
  EXPECT_EQ(p->haken.log, (std::vector<std::string>{"EscOpBovensteNiveau"}));
  EXPECT_EQ(Huidig(), "Personalia");
  // On P3 of Bezit, Esc goes to the first page after Bezit's heading.
  hoofd->StartSubForm("Bezit", "P3", 0);
  auto* b = static_cast<fakes::FakeScherm*>(hoofd->HuidigeSubForm());
  b->haken.log.clear();
  b->EscIngedrukt();
  EXPECT_EQ(Pagina(), 0);
  EXPECT_EQ(std::count(b->haken.log.begin(), b->haken.log.end(), "EscOpBovensteNiveau"), 0);
}

TEST_F(ZylHoofdFormTest, TheHistoryKeepsTheNewest25PagesOnce) {
  Start();
  TZylSubForm* scherm = hoofd->HuidigeSubForm();
  // Thirty entries on the current page, told apart by their choice number.
  std::vector<TTocRec> recs(30);
  for (int i = 0; i < 30; ++i) {
    recs[i].Tekst = "Keuze " + std::to_string(i + 1);
    recs[i].Niveau = 3;
    recs[i].PaginaNr = scherm->HuidigePagina();
    recs[i].KeuzeNr = i + 1;
    hoofd->VoegTocRecToe(recs[i], 0);
  }
  for (int i = 0; i < 30; ++i)
    for (int keer = 0; keer < 2; ++keer) {  // the same entry twice: once
      scherm->SetKeuze(i + 1);
      hoofd->KoppelTocAanPagina(scherm);
    }
  ASSERT_EQ(hoofd->Geschiedenis().size(), 25u);
  EXPECT_EQ(hoofd->Geschiedenis()[0]->Tekst, "Keuze 30");
  EXPECT_EQ(hoofd->Geschiedenis()[1]->Tekst, "Keuze 29");
  EXPECT_EQ(hoofd->Geschiedenis()[24]->Tekst, "Keuze 6");
  EXPECT_EQ(hoofd->Toc()[hoofd->TocIndex()], &recs[29]);
}

TEST_F(ZylHoofdFormTest, WarningLevelsPerEntry) {
  Start();
  hoofd->StartSubForm("Bezit", "", -1);
  const int nr = hoofd->SubFormNummer("Bezit");
  int eerste = -1;
  for (int i = 0; i < static_cast<int>(hoofd->Toc().size()); ++i)
    if (hoofd->Toc()[i]->SubFormNr == nr && hoofd->Toc()[i]->PaginaNr == 0) eerste = i;
  ASSERT_GE(eerste, 0);
  hoofd->Waarschuwingen2() = {{"a", 7, eerste, 0}, {"b", 9, eerste, 0}, {"c", 3, eerste, 1}};
  hoofd->VerversWaarschuwingen(nullptr);
  EXPECT_EQ(hoofd->Toc()[eerste]->WaarschuwingNiveau, 9);
  EXPECT_EQ(hoofd->Toc()[eerste]->WaarschuwingNiveau2, 3);
  EXPECT_EQ(hoofd->GetWaarschuwingTekst(0), "a\r\nb");
  // Bezit's heading (page -1) does not exist as a page: 10.
  for (TTocRec* r : hoofd->Toc())
    if (r->SubFormNr == nr && r->PaginaNr == -1) EXPECT_EQ(r->WaarschuwingNiveau, 10);
}

TEST_F(ZylHoofdFormTest, SearchingTheTable) {
  Start();
  hoofd->ZoekTocRecMetSubstring("   ");
  EXPECT_EQ(Huidig(), "Personalia");
  EXPECT_TRUE(omgeving.debug.empty());
  hoofd->ZoekTocRecMetSubstring("Mijn Scherm\\P3");
  EXPECT_EQ(Huidig(), "Mijn Scherm");
  EXPECT_EQ(Pagina(), 2);
  hoofd->ZoekTocRecMetSubstring("xyz");
  EXPECT_EQ(Huidig(), "Mijn Scherm");
  ASSERT_FALSE(omgeving.debug.empty());
  EXPECT_EQ(omgeving.debug.back(), "TocRec met substring \"xyz\" niet gevonden");
}

}  // namespace
