// The program's main window as it ships (the screens after the first
// paint): every page step (a click or Return in the tree, "Vorige",
// "Volgende", a step through the page history, a move the page refuses)
// leaves the tree's highlight, the page history and the page buttons on
// the page shown; the arrow keys in the tree only move the highlight; and
// a warning of the realistic return opens its own rubric the first time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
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
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "modaal.h"
#include "ui/controls/zylchecklist.h"
#include "ui/controls/zyllabel.h"
#include "ui/screens/checks/checkengine.h"
#include "ui/screens/checks/gui/erfletop.h"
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
    programmaomgeving::InstalleerVoorTest(xdg, berichten);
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
    QByteArrayList argumenten;
    if (!bestand.empty()) argumenten << QByteArray::fromStdString(bestand);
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
  // Moves the dialog so that the point of its label lies over the tree's
  // node of the path; the point on the screen.
  QPoint OverKnoop(QWidget& dialoog, QWidget& label, QPoint punt, const std::string& pad) {
    QTreeWidget* boom = hoofd->Boom();
    QTreeWidgetItem* knoop = Knoop(pad);
    EXPECT_NE(knoop, nullptr) << pad;
    if (!knoop) return {};
    boom->scrollToItem(knoop);
    const QPoint doel = boom->viewport()->mapToGlobal(boom->visualItemRect(knoop).center());
    dialoog.move(dialoog.pos() + doel - label.mapToGlobal(punt));
    QTest::qWait(20);
    // The screen's edge may keep the dialog a little away.
    const QPoint plek = label.mapToGlobal(punt);
    EXPECT_EQ(boom->itemAt(boom->viewport()->mapFromGlobal(plek)), knoop);
    return plek;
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
  // The click goes to a node of the last screen, which is in the tree once
  // the start has made every screen.
  ASSERT_TRUE(zoalsgeleverd::WachtOpAlleSchermen(*hoofd));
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

// The warnings of the realistic return that point into the estate screen:
// a double-click on the link in the warnings dialog opens the rubric the
// warning names, the first time after the start as the second, whether the
// estate screen was made after the first paint or before it. The link lies
// over another page's node of the tree: the double-click's second press
// and release, which the window system hands to what is under the pointer
// once the dialog has closed, open nothing.
TEST_F(PaginaStap, AWarningOpensItsOwnRubricTheFirstTime) {
  // The own dwelling with its WOZ value as entered and its place left
  // out, a bank account without its number.
  const std::string bestand = RealistischeAangifte([](returndata::ReturnData& rd) {
    returndata::RecordView woning = rd.EigenWoningTabel.entry(1);
    woning.set(returndata::TEigenWoningRec::WozJaarOverlijden, 350000);
    woning.sub(returndata::TEigenWoningRec::Adres).set(returndata::TAdresRec::Woonplaats, "");
    erven2021fixture::VoegRegelToe(rd, "340.00", "", 500, 0, 500);
  });
  // The warnings as the warnings dialog lists them for the opened return.
  std::vector<checks::Melding> bezit;
  Start(bestand);
  QPointer<QTimer> lees = BijModaal<TdlgErfLetOp>([&](TdlgErfLetOp* d) {
    for (const checks::Melding& m : d->Uitkomst().meldingen)
      if (m.link.rfind("Bezit\\", 0) == 0) bezit.push_back(m);
    d->done(0);
  });
  hoofd->Actie("Waarschuwingen1")->trigger();
  paginawandeling::Wacht();
  delete lees.data();
  hoofd.reset();
  ASSERT_FALSE(bezit.empty());
  for (bool later : {true, false}) {
    for (const checks::Melding& m : bezit) {
      SCOPED_TRACE(m.tekst + (later ? " (screens after the first paint)" : " (screens at the start)"));
      Start(bestand, later);
      std::vector<std::string> geopend;
      for (int keer = 0; keer < 2; ++keer) {
        bool gevonden = false;
        QPointer<QTimer> wacht = BijModaal<TdlgErfLetOp>([&](TdlgErfLetOp* d) {
          QLabel* link = nullptr;
          for (int i = 0; i < d->ZylCheckList1->Count(); ++i)
            if (d->Uitkomst().meldingen[static_cast<std::size_t>(i)].tekst == m.tekst)
              link = d->ZylCheckList1->Item(i)->Label;
          gevonden = link != nullptr;
          if (!link) return d->done(0);
          const QPoint punt(5, 5);
          const QPoint onder = OverKnoop(*d, *link, punt, "\\Personalia\\Correspondentie");
          QTest::mouseClick(link, Qt::LeftButton, {}, punt);
          // The double-click's second press and release, where the pointer
          // is (for the window beneath they are a click of their own).
          if (QWidget* w = QApplication::widgetAt(onder)) QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFromGlobal(onder));
          if (d->isVisible()) d->done(0);
        });
        hoofd->Actie("Waarschuwingen1")->trigger();
        paginawandeling::Wacht();
        delete wacht.data();
        ASSERT_TRUE(gevonden);
        geopend.push_back(Getoond());
        VolgtGetoond("the warning's link");
        // The user's pause before the next click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // Somewhere else before the second jump.
        hoofd->GaNaarPagina(kOverledene);
        paginawandeling::Wacht();
      }
      EXPECT_EQ(geopend[0], geopend[1]);
      EXPECT_EQ(geopend[0].rfind("\\" + m.link, 0), 0u) << geopend[0];
      hoofd.reset();
    }
  }
}


}  // namespace erfpaginastap
