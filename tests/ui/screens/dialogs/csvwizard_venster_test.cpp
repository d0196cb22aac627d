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
#include <functional>
#include <memory>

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

// Not yet working: the wizard started modally here is never seen as the
// active modal window, so the steps do not run; left disabled until the
// start is understood.
TEST_F(CsvWizardVenster, DISABLED_LoadingAFileKeepsTheWizardOpenAndShowsItsPreview) {
  MaakEnToon();
  hoofd->resize(1366, 768);
  keuze.pad = xdg.tmp.file("twee.csv");
  std::ofstream(keuze.pad, std::ios::binary) << "relatie;achternaam;voorletters\r\nkind;Jansen;A.\r\n";
  bool open = false, voorbeeld = false;
  bool bereikt = false;
  auto stap = [&](TCSVParser_Personalia_Dlg* d) {
    d->findChild<QToolButton*>("sbInlezen")->click();
    paginawandeling::Wacht();
    open = d->isVisible() && QApplication::activeModalWidget() == d;
    EXPECT_EQ(keuze.getoond, 1);
    EXPECT_TRUE(d->findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith("relatie;achternaam"));
    EXPECT_EQ(d->StatusTekst(0), "1 records gelezen");
    d->findChild<QPushButton*>("bVolgende")->click();
    paginawandeling::Wacht();
    voorbeeld = d->isVisible() && d->Pagina() == 1 &&
                d->findChild<QTableView*>("ListView1")->model()->rowCount() == 1;
    if (const char* map = std::getenv("BOEDIX_SCHERMAFDRUKKEN")) {
      // The main window with the wizard where it stands over it.
      QPixmap scherm = hoofd->grab();
      {
        QPainter p(&scherm);
        p.drawPixmap(d->frameGeometry().topLeft() - hoofd->frameGeometry().topLeft(), d->grab());
      }
      scherm.save(QString::fromUtf8(map) + "/csvwizard_voorbeeld.png");
    }
  };
  // Run modally over the main window, as the menu starts it.
  auto poging = std::make_shared<std::function<void(int)>>();
  *poging = [&, poging](int rest) {
    auto* d = dynamic_cast<TCSVParser_Personalia_Dlg*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) {
      if (rest > 0) QTimer::singleShot(10, [poging, rest] { (*poging)(rest - 1); });
      return;
    }
    bereikt = true;
    paginawandeling::Wacht();
    stap(d);
    if (QApplication::activeModalWidget() == d && d->isVisible()) d->reject();
  };
  QTimer::singleShot(0, [poging] { (*poging)(300); });
  TCSVParser_Personalia_Dlg* dlg = nullptr;
  hoofd->DoeModaleDialoog(dlg, 0);
  paginawandeling::Wacht();
  *poging = [](int) {};
  ASSERT_TRUE(bereikt);
  EXPECT_TRUE(open) << "the wizard closed when the file was loaded";
  EXPECT_TRUE(voorbeeld);
}

}  // namespace
