// The program end to end in a temporary home: the main window made and
// wired as the program makes it (its screens, the warnings dialog, help);
// the realistic return named on the command line, the pages walked with
// "Volgende" and the page keys, help on a rubric, the send file handed to
// the stand-in sending module after the warnings dialog, and the saved
// file read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>
#include <QPushButton>
#include <algorithm>
#include <fstream>

#include "app/programma.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "returndata/records/returnfile.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/tvmstub/tvmstandin.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zyllistbox.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/framework/forms/formglobals.h"
#include "foundation/settingsfolder.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/checks/checkengine.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvmformdll.h"
#include "tests/support/wachttot.h"

namespace {

using paginawandeling::Wacht;

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

int Wachtrij() {
  TTermijn termijn;
  Tvm::TStatuslijst lijst(termijn);
  lijst.SetFileNaam(Tvm::WachtrijNaam());
  lijst.LeesLijst(2, true);
  return lijst.Count();
}

// The desktop's opening of files and addresses, recorded.
class Bureaublad : public QObject {
  Q_OBJECT
 public:
  Bureaublad() {
    for (const char* schema : {"http", "https", "file"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(schema), this, "Open");
  }
  ~Bureaublad() override {
    for (const char* schema : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
  }
  std::vector<QUrl> geopend;
 public slots:
  void Open(const QUrl& url) { geopend.push_back(url); }
};

struct Programma : erftest::ErfMainWereld {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  // The program's own wiring: its screens, dialogs, help and services; the
  // message boxes recorded.
  Programma() {
    boedix::InstalleerProgramma();
    platform::setMessageService(&berichten.service);
  }
  ~Programma() override {
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    returndata::WisAangifte();
  }
  // A page key as the user presses it: to the control that has the focus.
  void Toets(Qt::Key k) {
    QWidget* doel = QApplication::focusWidget();
    if (!doel || !hoofd->isAncestorOf(doel)) doel = hoofd->HuidigeSubForm();
    QTest::keyClick(doel, k);
    Wacht();
  }
};

TEST_F(Programma, TheProgramOpensWalksSendsAndSavesTheRealisticReturn) {
  TTermijn termijn;
  TvmStandIn tvm("volledig", 1);
  std::filesystem::create_directories(tvm.data + "Verzenden/EDIfact");
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", "0", termijn);
  Tvm::TvmFormDLL().Versie = 0;
  Tvm::TvmFormDLL().VersieTekst.clear();
  // A help page for the estate rubric's topic.
  XdgOmgeving::schrijf(wtAlg32::GetHelpDir() + "Bezit_Overig_bezit.htm", "<html></html>");
  Bureaublad bureaublad;

  const std::string naam = xdg.map("aangiften") + "/VanDerBerg";
  // The realistic return made fit to send: valid adviser numbers, and no
  // request for the business relief the checks cannot match with business
  // assets.
  auto aangifte = erven2021fixture::RealistischeAangifte();
  aangifte->AangifteTeksten.set(returndata::TekstNr{26}, "123456");
  aangifte->AangifteTeksten.set(returndata::TekstNr{60}, "123456");
  for (returndata::RecordView bor : {aangifte->BedrijfsopvolgingPartner.entry(6),
                                     aangifte->Verkrijger(0, 1).sub(returndata::TVerkrijgerRec::Bedrijfsopvolging, 6)}) {
    bor.set(returndata::TBedrijfsopvolgingRec::VerzoektVrijstelling, "n");
    bor.set(returndata::TBedrijfsopvolgingRec::Conserverend, "n");
  }
  const std::string origineel = returndata::AangifteNaarBytes(*aangifte);
  std::ofstream(naam + ".E21A", std::ios::binary) << origineel;
  hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
  hoofd->show();
  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  ASSERT_EQ(HuidigBestand, naam);
  EXPECT_NE(hoofd->windowTitle().toStdString().find("VanDerBerg.E21A"), std::string::npos);
  // The estate screen starts at its first rubric after the opened file.
  hoofd->SchermKnop("Bezit")->click();
  Wacht();
  auto* bezit = dynamic_cast<TfBezit*>(hoofd->GetSubForm("Bezit"));
  ASSERT_NE(bezit, nullptr);
  ASSERT_EQ(hoofd->HuidigeSubForm(), bezit);
  EXPECT_EQ(bezit->HuidigeRubriek(), 1);
  EXPECT_EQ(bezit->BoxBezit()->currentRow(), 0);

  // "Volgende" to the last page: the personal-data pages, the 29 rubrics,
  // the totals, the acquirers and the other questions.
  hoofd->GaNaarPagina("");
  Wacht();
  std::vector<std::string> paden = {hoofd->HuidigPad()};
  while (hoofd->VolgendeKnop()->isEnabled() && paden.size() < 60) {
    hoofd->VolgendeKnop()->click();
    Wacht();
    ASSERT_NE(hoofd->HuidigPad(), paden.back()) << "Volgende stayed on " << paden.back();
    paden.push_back(hoofd->HuidigPad());
    // Every screen shows the currency indicator on its own page.
    ASSERT_NE(hoofd->HuidigeSubForm(), nullptr);
    EXPECT_EQ(hoofd->Valuta()->parentWidget(), hoofd->HuidigeSubForm()->GetPaginaOuder()) << paden.back();
  }
  ASSERT_GE(paden.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(paden.begin(), paden.begin() + 5),
            (std::vector<std::string>{"\\Personalia\\Overledene", "\\Personalia\\Testament of niet",
                                      "\\Personalia\\Inhoud testament", "\\Personalia\\Notaris / Executeur",
                                      "\\Personalia\\Correspondentie"}));
  EXPECT_EQ(std::count_if(paden.begin(), paden.end(),
                          [](const std::string& p) { return p.rfind("\\Bezit\\", 0) == 0; }),
            29);
  EXPECT_EQ(paden[5].substr(0, 13), "\\Bezit\\200.00");
  EXPECT_NE(std::find(paden.begin(), paden.end(), "\\Bezit\\340.00  Bank- en spaarrekeningen"), paden.end());
  EXPECT_NE(std::find_if(paden.begin(), paden.end(),
                         [](const std::string& p) { return p.rfind("\\Totalen\\", 0) == 0; }),
            paden.end());
  EXPECT_NE(std::find_if(paden.begin(), paden.end(),
                         [](const std::string& p) { return p.rfind("\\Verkrijgers\\", 0) == 0; }),
            paden.end());
  EXPECT_EQ(paden.back().rfind("\\Overig\\", 0), 0u) << paden.back();
  EXPECT_FALSE(hoofd->VolgendeKnop()->isEnabled());

  // PgUp walks the same pages back: to the page before, across screens.
  Toets(Qt::Key_PageUp);
  EXPECT_EQ(hoofd->HuidigPad(), paden[paden.size() - 2]);
  Toets(Qt::Key_PageDown);
  EXPECT_EQ(hoofd->HuidigPad(), paden.back());
  // From the first rubric back to the last personal-data page, and PgDn
  // steps from one rubric to the next.
  hoofd->GaNaarPagina(paden[5]);
  Wacht();
  Toets(Qt::Key_PageUp);
  EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Correspondentie");
  hoofd->GaNaarPagina("\\Bezit\\340.00  Bank- en spaarrekeningen");
  Wacht();
  const int bank = bezit->HuidigeRubriek();
  Toets(Qt::Key_PageDown);
  EXPECT_EQ(bezit->HuidigeRubriek(), bank + 1);
  Toets(Qt::Key_PageUp);
  EXPECT_EQ(bezit->HuidigeRubriek(), bank);
  EXPECT_EQ(hoofd->HuidigPad(), "\\Bezit\\340.00  Bank- en spaarrekeningen");

  // F1 on the rubric opens the help page of its topic.
  QTest::keyClick(hoofd->HuidigeSubForm(), Qt::Key_F1);
  ASSERT_FALSE(bureaublad.geopend.empty()) << ::testing::PrintToString(Teksten());
  EXPECT_EQ(bureaublad.geopend.back().fileName().toStdString(), "Bezit_Overig_bezit.htm");

  // "Verzendbestand aanmaken": one record waits for the module, and the
  // waiting list is shown.
  std::vector<std::string> lijsten;
  bbResults::ZetToonHaak([&](TfrmResults& r) { lijsten.push_back(r.windowTitle().toStdString()); });
  bool gecontroleerd = false;
  const ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([&](TdlgErfLetOp* d) {
    gecontroleerd = true;
    if (d->bbOk->isEnabled() && d->bbOk->isVisible()) {
      d->bbOk->click();
    } else {
      std::string fouten;
      for (const auto& m : checks::Controleer(returndata::aangifte(), checks::Modus(2), StrTypes::Vandaag()).meldingen)
        if (m.soort == checks::kSoortFout) fouten += m.tekst + "\n";
      ADD_FAILURE() << "the realistic return may be sent:\n" << fouten;
      d->bbTerug->click();
    }
  });
  hoofd->Actie("Verzendbestandaanmaken")->trigger();
  EXPECT_TRUE(gecontroleerd) << "the warnings dialog comes first";
  bbResults::ZetToonHaak(nullptr);
  EXPECT_EQ(Wachtrij(), 1);
  EXPECT_EQ(lijsten, std::vector<std::string>{"Voor verzending gereedstaande aangiften"});

  // The saved file reads back and saves to the same bytes (the hand-over
  // numbered the message in the return: saved first). It is not the
  // fixture's bytes: the recalculation fills the derived fields of the
  // return (the file keeps the acquirer records that carry data or hold
  // what the user typed).
  GegevensGewijzigd = true;
  ASSERT_TRUE(hoofd->Opslaan(termijn));
  const std::string bewaard = Lees(naam + ".E21A");
  ASSERT_FALSE(bewaard.empty());
  ASSERT_TRUE(hoofd->OpenBestandNaVraag(naam, termijn));
  GegevensGewijzigd = true;
  ASSERT_TRUE(hoofd->Opslaan(termijn));
  EXPECT_TRUE(Lees(naam + ".E21A") == bewaard);
}

}  // namespace

#include "erfprogramma_test.moc"
