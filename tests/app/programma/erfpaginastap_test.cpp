// The program's main window as it ships (the screens after the first
// paint): every page step (a click or Return in the tree, "Vorige",
// "Volgende", a step through the page history, a move the page refuses)
// leaves the tree's highlight, the page history and the page buttons on
// the page shown; the arrow keys in the tree only move the highlight.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace erfpaginastap {

std::string Pad(const QTreeWidgetItem* knoop) {
  return knoop ? knoop->data(0, Qt::UserRole).toString().toLatin1().toStdString() : std::string();
}

struct PaginaStap : ::testing::Test {
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TfErfMain> hoofd;

  PaginaStap() {
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(),
                         "[Boedix2021]\nRSS Productservice mode=0\nSplashScreen=0\nStartTVM=0\n");
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    ErfDialogen::WisFabrieken();
    boedix::InstalleerProgramma();
    platform::setMessageService(&berichten.service);
  }
  ~PaginaStap() override {
    hoofd.reset();
    TZylHoofdForm::ZetSchermenNaEersteTekening(false);
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
    wtAlg32::Varlijst->MaakLeeg();
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    GegevensGewijzigd = false;
    UpdateNodig = false;
    HuidigBestand.clear();
  }
  // The window as the program makes it, with the return file when given.
  void Start(const std::string& bestand = {}, bool schermenLater = true) {
    TZylHoofdForm::ZetSchermenNaEersteTekening(schermenLater);
    QStringList argumenten;
    if (!bestand.empty()) argumenten << QString::fromStdString(bestand);
    hoofd = boedix::MaakHoofdvenster(argumenten);
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
    berichten.service.clear();
  }
  std::string RealistischeAangifte(const std::function<void(returndata::ReturnData&)>& wijzig = {}) {
    const std::string naam = xdg.map("aangiften") + "/VanDerBerg";
    auto rd = erven2021fixture::RealistischeAangifte();
    if (wijzig) wijzig(*rd);
    std::ofstream(naam + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*rd);
    return naam + ".E21A";
  }

  std::string Getoond() const {
    const int i = hoofd->TocIndex();
    return i >= 0 && i < static_cast<int>(hoofd->Toc().size()) ? hoofd->Toc()[i]->Pad : std::string();
  }
  std::string Gemarkeerd() const { return Pad(hoofd->Boom()->currentItem()); }
  // The pages of the table of contents in order (its headings have none).
  std::vector<std::string> Paginas() const {
    std::vector<std::string> p;
    for (const TTocRec* r : hoofd->Toc())
      if (!r->Pad.empty()) p.push_back(r->Pad);
    return p;
  }
  QPushButton* Knop(const char* naam) const { return hoofd->findChild<QPushButton*>(naam); }
  // What must hold after every page step: the highlighted node, the named
  // page and the page buttons all follow the page shown.
  void VolgtGetoond(const std::string& stap) const {
    SCOPED_TRACE(stap);
    const std::string getoond = Getoond();
    ASSERT_FALSE(getoond.empty());
    EXPECT_EQ(Gemarkeerd(), getoond);
    EXPECT_EQ(hoofd->HuidigPad(), getoond);
    const std::vector<std::string> p = Paginas();
    EXPECT_EQ(hoofd->VorigeKnop()->isEnabled(), getoond != p.front());
    EXPECT_EQ(hoofd->VolgendeKnop()->isEnabled(), getoond != p.back());
  }
  QTreeWidgetItem* Knoop(const std::string& pad) const {
    for (QTreeWidgetItemIterator it(hoofd->Boom()); *it; ++it)
      if (Pad(*it) == pad) return *it;
    return nullptr;
  }
  void Klik(const std::string& pad) {
    QTreeWidget* boom = hoofd->Boom();
    QTreeWidgetItem* knoop = Knoop(pad);
    ASSERT_NE(knoop, nullptr) << pad;
    boom->scrollToItem(knoop);
    const QRect r = boom->visualItemRect(knoop);
    ASSERT_TRUE(r.isValid()) << pad;
    QTest::mouseClick(boom->viewport(), Qt::LeftButton, {}, r.center());
    paginawandeling::Wacht();
  }
  void Toets(QWidget* w, Qt::Key toets) {
    QTest::keyClick(w, toets);
    paginawandeling::Wacht();
  }
  void KlikKnop(QPushButton* knop) {
    ASSERT_NE(knop, nullptr);
    QTest::mouseClick(knop, Qt::LeftButton);
    paginawandeling::Wacht();
  }
  std::vector<std::string> Meldingen() const {
    std::vector<std::string> m;
    for (const auto& c : berichten.service.calls()) m.push_back(c.text);
    return m;
  }
  template <class T = QWidget>
  T* Control(const char* naam) const {
    return hoofd->HuidigeSubForm() ? dynamic_cast<QWidget*>(hoofd->HuidigeSubForm())->findChild<T*>(naam) : nullptr;
  }
};

const char* const kOverledene = "\\Personalia\\Overledene";
const char* const kTestamentOfNiet = "\\Personalia\\Testament of niet";

// A new return: the click on "Testament of niet" is refused for the missing
// date of death. The page, the highlight, the history and the buttons stay
// on "Overledene", so that "Volgende" after the date goes to "Testament of
// niet" and skips nothing.
TEST_F(PaginaStap, ARefusedClickLeavesEverythingOnThePageShownAndVolgendeSkipsNothing) {
  Start();
  ASSERT_EQ(Getoond(), kOverledene);
  VolgtGetoond("start");
  Klik(kTestamentOfNiet);
  EXPECT_EQ(Meldingen(), std::vector<std::string>{"Vul eerst de datum van overlijden in."});
  EXPECT_EQ(Getoond(), kOverledene);
  VolgtGetoond("the refused click");
  EXPECT_EQ(hoofd->Paginahistorie().Lijst(), std::vector<std::string>{kOverledene});
  EXPECT_FALSE(Knop("bUndoBackward1")->isEnabled());

  // The date of death and the partner situation, by keys.
  ASSERT_TRUE(paginawandeling::FocusCel(Control("kgDatumOverl"), 0, 0));
  paginawandeling::TypInCel(Control("kgDatumOverl"), "01032021", Qt::Key_Tab);
  paginawandeling::KiesRadio(Control("ErgPartnersituatie"), '4');
  ASSERT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "01032021");
  berichten.service.clear();
  KlikKnop(hoofd->VolgendeKnop());
  EXPECT_EQ(Meldingen(), std::vector<std::string>{});
  EXPECT_EQ(Getoond(), kTestamentOfNiet);
  VolgtGetoond("Volgende");
}

// The arrow keys move the highlight only; "Vorige" and "Volgende" then go
// from the page shown, Return opens the highlighted page as a click does,
// and the page history steps back and forward over the pages shown.
TEST_F(PaginaStap, ArrowsMoveTheHighlightOnlyAndEveryPageStepEndsOnThePageShown) {
  Start(RealistischeAangifte());
  hoofd->GaNaarPagina("\\Personalia\\Inhoud testament");
  paginawandeling::Wacht();
  ASSERT_EQ(Getoond(), "\\Personalia\\Inhoud testament");
  VolgtGetoond("the page opened");
  const std::vector<std::string> historie = hoofd->Paginahistorie().Lijst();

  QTreeWidget* boom = hoofd->Boom();
  boom->setFocus();
  Toets(boom, Qt::Key_Down);
  Toets(boom, Qt::Key_Down);
  EXPECT_NE(Gemarkeerd(), Getoond());
  EXPECT_EQ(Getoond(), "\\Personalia\\Inhoud testament");
  EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Inhoud testament");
  EXPECT_EQ(hoofd->Paginahistorie().Lijst(), historie);
  // Far from the page shown: the last node of the tree.
  Toets(boom, Qt::Key_End);
  EXPECT_NE(boom->currentItem(), Knoop(Getoond()));
  EXPECT_TRUE(hoofd->VolgendeKnop()->isEnabled());
  EXPECT_TRUE(hoofd->VorigeKnop()->isEnabled());
  KlikKnop(hoofd->VorigeKnop());
  EXPECT_EQ(Getoond(), kTestamentOfNiet);
  VolgtGetoond("Vorige after the arrows");
  boom->setFocus();
  Toets(boom, Qt::Key_Up);
  KlikKnop(hoofd->VolgendeKnop());
  EXPECT_EQ(Getoond(), "\\Personalia\\Inhoud testament");
  VolgtGetoond("Volgende after the arrows");

  // Return opens the highlighted node.
  boom->setFocus();
  Toets(boom, Qt::Key_Down);
  const std::string gekozen = Gemarkeerd();
  ASSERT_NE(gekozen, Getoond());
  Toets(boom, Qt::Key_Return);
  EXPECT_EQ(Getoond(), gekozen);
  VolgtGetoond("Return");

  // The history's steps.
  KlikKnop(Knop("bUndoBackward1"));
  EXPECT_EQ(Getoond(), "\\Personalia\\Inhoud testament");
  VolgtGetoond("a step back");
  KlikKnop(Knop("bUndoForward1"));
  EXPECT_EQ(Getoond(), gekozen);
  VolgtGetoond("a step forward");
}

// A move the page shown refuses (its cell holds a date that does not
// exist) changes nothing: not the page, the highlight, the history or the
// buttons, whichever way the move was asked.
TEST_F(PaginaStap, AMoveThePageRefusesChangesNeitherHighlightNorHistoryNorButtons) {
  Start(RealistischeAangifte());
  hoofd->GaNaarPagina(kTestamentOfNiet);
  paginawandeling::Wacht();
  hoofd->GaNaarPagina(kOverledene);
  paginawandeling::Wacht();
  ASSERT_EQ(Getoond(), kOverledene);
  const std::vector<std::string> historie = hoofd->Paginahistorie().Lijst();
  const int index = hoofd->Paginahistorie().Index();
  ASSERT_TRUE(Knop("bUndoBackward1")->isEnabled());
  struct Zet {
    const char* stap;
    std::function<void()> doe;
  };
  const Zet zetten[] = {
      {"a click in the tree", [&] { Klik("\\Overig\\Bijzonder"); }},
      {"Return in the tree",
       [&] {
         QTreeWidget* boom = hoofd->Boom();
         boom->setCurrentItem(Knoop("\\Totalen\\Ficties 1"));
         boom->setFocus();
         Toets(boom, Qt::Key_Return);
       }},
      {"Volgende", [&] { KlikKnop(hoofd->VolgendeKnop()); }},
      {"a step back in the history", [&] { KlikKnop(Knop("bUndoBackward1")); }},
      {"the screen's key back in the history", [&] { hoofd->Terug(); }},
  };
  for (const Zet& z : zetten) {
    SCOPED_TRACE(z.stap);
    QWidget* datum = Control("kgGebDatOverl");
    ASSERT_TRUE(paginawandeling::FocusCel(datum, 0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, "31132021");
    berichten.service.clear();
    const std::vector<TTocRec*> terug = hoofd->Geschiedenis();
    z.doe();
    EXPECT_FALSE(Meldingen().empty());
    EXPECT_EQ(Getoond(), kOverledene);
    VolgtGetoond(z.stap);
    EXPECT_EQ(hoofd->Paginahistorie().Lijst(), historie);
    EXPECT_EQ(hoofd->Paginahistorie().Index(), index);
    EXPECT_TRUE(Knop("bUndoBackward1")->isEnabled());
    EXPECT_EQ(hoofd->Geschiedenis(), terug);
    // The date put right for the next move.
    ASSERT_TRUE(paginawandeling::FocusCel(datum, 0, 0));
    paginawandeling::TypInCel(datum, "01011940", Qt::Key_Tab);
  }
}

// "Volgende" from the first page to the last visits every page of the
// table of contents in its order, the highlight on each; "Vorige" walks
// them back.
TEST_F(PaginaStap, VolgendeWalksTheWholeReturnPageByPage) {
  Start(RealistischeAangifte());
  hoofd->GaNaarPagina(kOverledene);
  paginawandeling::Wacht();
  std::vector<std::string> heen = {Getoond()};
  while (hoofd->VolgendeKnop()->isEnabled() && heen.size() < 200) {
    KlikKnop(hoofd->VolgendeKnop());
    VolgtGetoond("Volgende from " + heen.back());
    heen.push_back(Getoond());
  }
  EXPECT_EQ(heen, Paginas());
  std::vector<std::string> terug = {Getoond()};
  while (hoofd->VorigeKnop()->isEnabled() && terug.size() < 200) {
    KlikKnop(hoofd->VorigeKnop());
    VolgtGetoond("Vorige from " + terug.back());
    terug.push_back(Getoond());
  }
  std::reverse(terug.begin(), terug.end());
  EXPECT_EQ(terug, Paginas());
  EXPECT_TRUE(Meldingen().empty()) << Meldingen().front();
}

}  // namespace erfpaginastap
