// The CSV import wizard run from the program's menu, modal over the main
// window, with a real window opened over it to choose the file (as the
// program's file dialog is): loading a file must leave the wizard open on
// its text and take it on to the preview.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <cstdlib>
#include <fstream>

#include "tests/ui/screens/dialogs/dialoogwereld.h"
#include "ui/screens/tools/gui/csvpersonaliadlg.h"
#include "ui/screens/tools/gui/opmerkdlg.h"

namespace {

// A file dialog that is a window of its own: shown modally over the active
// window, activated, then accepted with the file.
struct VensterKeuze : ZylForms::IBestandsDialoog {
  std::string pad;
  int getoond = 0;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    QDialog venster(QApplication::activeWindow());
    venster.setObjectName(QStringLiteral("bestandskeuze"));
    venster.setModal(true);
    QTimer::singleShot(0, &venster, [&] {
      QApplication::setActiveWindow(&venster);
      paginawandeling::Wacht();
      ++getoond;
      venster.accept();
    });
    if (venster.exec() != QDialog::Accepted) return false;
    gekozen = pad;
    return true;
  }
};

struct CsvWizardVenster : dialoogtest::DialoogWereld {
  VensterKeuze keuze;
  std::vector<std::vector<std::string>> opmerkingen;
  CsvWizardVenster() {
    ErfDialogen::RegistreerDialoogFabriek(
        "TCSVParser_Personalia_Dlg", [](QWidget* e) -> TZylDlgForm* { return new TCSVParser_Personalia_Dlg(e); });
    ZylForms::ZetBestandsDialoog(&keuze);
    ZetOpmerkingenToner([this](const std::vector<std::string>& r) { opmerkingen.push_back(r); });
  }
  ~CsvWizardVenster() override { ZetOpmerkingenToner({}); }
};

// The import is offered once the date of death and the partner situation
// are filled in (and the deceased's page may not be left before).
TEST_F(CsvWizardVenster, LoadingAFileKeepsTheWizardOpenAndShowsItsPreview) {
  MaakEnToon();
  hoofd->resize(1366, 768);
  EXPECT_FALSE(A("ImporterenuitCSV1")->isEnabled());
  returndata::ReturnData& rd = returndata::aangifte();
  rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
  rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, "4");
  wtAlg32::ToonAlleVariabelen();
  hoofd->HuidigeSubForm()->VerversNaWijziging();
  paginawandeling::Wacht();
  ASSERT_TRUE(A("ImporterenuitCSV1")->isEnabled());
  keuze.pad = xdg.tmp.file("twee.csv");
  std::ofstream(keuze.pad, std::ios::binary) << "relatie;bsn_rsin;achternaam;voorletters\r\nkind;111222333;Jansen;A.\r\n";
  bool open = false, voorbeeld = false;
  ASSERT_TRUE(InDialoog<TCSVParser_Personalia_Dlg>("ImporterenuitCSV1", [&](TCSVParser_Personalia_Dlg* d) {
    d->findChild<QToolButton*>("sbInlezen")->click();
    paginawandeling::Wacht();
    open = d->isVisible() && QApplication::activeModalWidget() == d;
    EXPECT_EQ(keuze.getoond, 1);
    EXPECT_TRUE(d->findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith("relatie;bsn_rsin;achternaam"));
    EXPECT_EQ(d->StatusTekst(0).toStdString(), "1 record gelezen");
    d->findChild<QPushButton*>("bVolgende")->click();
    paginawandeling::Wacht();
    voorbeeld = d->isVisible() && d->Pagina() == 1 &&
                d->findChild<QTableView*>("ListView1")->model()->rowCount() == 1;
    if (const char* map = std::getenv("BOEDIX_SCHERMAFDRUKKEN")) {
      // The screen as it stands: the main window with the wizard over it,
      // each at its place.
      QPixmap scherm(1366, 768);
      scherm.fill(Qt::darkGray);
      {
        QPainter p(&scherm);
        p.drawPixmap(hoofd->mapToGlobal(QPoint(0, 0)), hoofd->grab());
        p.drawPixmap(d->mapToGlobal(QPoint(0, 0)), d->grab());
      }
      scherm.save(QString::fromUtf8(map) + "/csvwizard_voorbeeld.png");
    }
  })) << testing::PrintToString(Teksten());
  EXPECT_TRUE(open) << "the wizard closed when the file was loaded";
  EXPECT_TRUE(voorbeeld);
  EXPECT_TRUE(opmerkingen.empty()) << testing::PrintToString(opmerkingen);
  EXPECT_TRUE(berichten.service.calls().empty()) << testing::PrintToString(Teksten());
}

}  // namespace
