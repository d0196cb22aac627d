// The program's main window as it ships (the screens after the first
// paint): every page step (a click or Return in the tree, "Vorige",
// "Volgende", a step through the page history, a move the page refuses,
// also one refused inside the press in a real message box) leaves the
// tree's highlight, the page history and the page buttons on the page
// shown; the page shown chosen again keeps the way forward; the page
// buttons follow the screens made later; the arrow keys in the tree only
// move the highlight; and a warning of the realistic return opens its own
// rubric the first time, holding back only the rest of the double-click
// that opened it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "app/programma.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/qtmessages.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/echteberichten.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "tests/support/wachttot.h"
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

// The mouse clock of the test's events, also of those QTest makes: the time
// of a new gesture of the test's own, well after every event before it and
// never part of a double-click with them.
int NieuwGebaar() {
  QTest::lastMouseTimestamp += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1000;
  return QTest::lastMouseTimestamp;
}

// The left button as the window system hands it over: to a window, at a
// point of the screen and a time of its own; Qt finds the widget under the
// pointer and tells a double-click by the times and places of the presses.
void LinkerKnop(QWindow* venster, QEvent::Type soort, QPoint plek, int tijd) {
  ASSERT_NE(venster, nullptr);
  const Qt::MouseButtons knoppen = soort == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  qt_handleMouseEvent(venster, venster->mapFromGlobal(plek), plek, knoppen, Qt::LeftButton, soort, {}, tijd);
  QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, tijd);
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
    // Until the window system has moved it; the screen's edge may keep the
    // dialog a little away.
    const auto plek = [&] { return label.mapToGlobal(punt); };
    EXPECT_TRUE(WachtTot([&] { return boom->itemAt(boom->viewport()->mapFromGlobal(plek())) == knoop; }))
        << pad;
    return plek();
  }
  // Where the tree shows the node of the path, on the screen.
  QPoint OpKnoop(const std::string& pad) {
    QTreeWidget* boom = hoofd->Boom();
    QTreeWidgetItem* knoop = Knoop(pad);
    EXPECT_NE(knoop, nullptr) << pad;
    if (!knoop) return {};
    boom->scrollToItem(knoop);
    return boom->viewport()->mapToGlobal(boom->visualItemRect(knoop).center());
  }
  // The date of death and the partner situation, by keys: every page can
  // be opened.
  void VulOverlijdenIn() {
    ASSERT_TRUE(paginawandeling::FocusCel(Control("kgDatumOverl"), 0, 0));
    paginawandeling::TypInCel(Control("kgDatumOverl"), "01032021", Qt::Key_Tab);
    paginawandeling::KiesRadio(Control("ErgPartnersituatie"), '4');
    ASSERT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "01032021");
  }
  // A date of birth that does not exist, typed into its cell and not left.
  void TypOnbestaandeGeboortedatum() {
    ASSERT_TRUE(paginawandeling::FocusCel(Control("kgGebDatOverl"), 0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, "31132021");
  }
  void ZetGeboortedatumGoed() {
    ASSERT_TRUE(paginawandeling::FocusCel(Control("kgGebDatOverl"), 0, 0));
    paginawandeling::TypInCel(Control("kgGebDatOverl"), "01011940", Qt::Key_Tab);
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
  // On the last page of a screen, "Volgende" waits for the next screen,
  // which the start makes after its first paint; it is enabled as soon as
  // that screen is there. Once every screen is there, a disabled button is
  // the end of the return.
  const auto volgendeKan = [&] {
    EXPECT_TRUE(
        WachtTot([&] { return hoofd->VolgendeKnop()->isEnabled() || zoalsgeleverd::SchermenGemaakt(*hoofd); }));
    return hoofd->VolgendeKnop()->isEnabled();
  };
  std::vector<std::string> heen = {Getoond()};
  while (volgendeKan() && heen.size() < 200) {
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
  ModaalWacht lees = ZodraModaal<TdlgErfLetOp>([&](TdlgErfLetOp* d) {
    for (const checks::Melding& m : d->Uitkomst().meldingen)
      if (m.link.rfind("Bezit\\", 0) == 0) bezit.push_back(m);
    d->done(0);
  });
  hoofd->Actie("Waarschuwingen1")->trigger();
  paginawandeling::Wacht();
  lees = ModaalWacht();
  hoofd.reset();
  ASSERT_FALSE(bezit.empty());
  for (bool later : {true, false}) {
    for (const checks::Melding& m : bezit) {
      SCOPED_TRACE(m.tekst + (later ? " (screens after the first paint)" : " (screens at the start)"));
      Start(bestand, later);
      std::vector<std::string> geopend;
      for (int keer = 0; keer < 2; ++keer) {
        bool gevonden = false;
        ModaalWacht wacht = ZodraModaal<TdlgErfLetOp>([&](TdlgErfLetOp* d) {
          QLabel* link = nullptr;
          for (int i = 0; i < d->ZylCheckList1->Count(); ++i)
            if (d->Uitkomst().meldingen[static_cast<std::size_t>(i)].tekst == m.tekst)
              link = d->ZylCheckList1->Item(i)->Label;
          gevonden = link != nullptr;
          if (!link) return d->done(0);
          const QPoint punt(5, 5);
          const QPoint onder = OverKnoop(*d, *link, punt, "\\Personalia\\Correspondentie");
          // A double-click on the link: its first click opens the page and
          // closes the dialog; its second press, double-click and release
          // go to the main window beneath the pointer.
          const int tijd = NieuwGebaar();
          LinkerKnop(d->windowHandle(), QEvent::MouseButtonPress, onder, tijd);
          LinkerKnop(d->windowHandle(), QEvent::MouseButtonRelease, onder, tijd + 60);
          LinkerKnop(hoofd->windowHandle(), QEvent::MouseButtonPress, onder, tijd + 150);
          LinkerKnop(hoofd->windowHandle(), QEvent::MouseButtonRelease, onder, tijd + 210);
          if (d->isVisible()) d->done(0);
        });
        hoofd->Actie("Waarschuwingen1")->trigger();
        paginawandeling::Wacht();
        wacht = ModaalWacht();
        ASSERT_TRUE(gevonden);
        geopend.push_back(Getoond());
        VolgtGetoond("the warning's link");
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

// A date of birth that does not exist, typed and not left; then a press on
// the node of another page. The field's own check refuses the date inside
// that press, in the program's real message box, whose loop takes the
// press's release as the window system hands it over (to the window that
// has the press). After OK the page shown, the highlighted node, the page
// history and the buttons are all still those of "Overledene", and the
// date waits in its cell to be put right.
TEST_F(PaginaStap, ARefusalInsideThePressOnANodeLeavesTheHighlightOnThePageShown) {
  Start();
  VulOverlijdenIn();
  ASSERT_EQ(Getoond(), kOverledene);
  const std::vector<std::string> historie = hoofd->Paginahistorie().Lijst();
  TypOnbestaandeGeboortedatum();
  const QPoint plek = OpKnoop("\\Personalia\\Notaris / Executeur");
  EchteBerichten echte;
  echte.metDeMuis = false;
  const int tijd = NieuwGebaar();
  echte.terwijlGetoond = [&] { LinkerKnop(hoofd->windowHandle(), QEvent::MouseButtonRelease, plek, tijd + 90); };
  platform::setMessageService(&echte);
  LinkerKnop(hoofd->windowHandle(), QEvent::MouseButtonPress, plek, tijd);
  paginawandeling::Wacht();
  platform::setMessageService(&berichten.service);
  ASSERT_EQ(echte.teksten.size(), 1u);
  EXPECT_EQ(echte.teksten[0].rfind("U heeft een niet-bestaande datum", 0), 0u) << echte.teksten[0];
  EXPECT_EQ(Getoond(), kOverledene);
  VolgtGetoond("the refusal inside the press");
  EXPECT_EQ(hoofd->Paginahistorie().Lijst(), historie);
  QWidget* f = QApplication::focusWidget();
  EXPECT_TRUE(f && Control("kgGebDatOverl")->isAncestorOf(f));
  // Put right, the next click on the node opens its page.
  ZetGeboortedatumGoed();
  Klik("\\Personalia\\Notaris / Executeur");
  EXPECT_EQ(Getoond(), "\\Personalia\\Notaris / Executeur");
  VolgtGetoond("the click after the date was put right");
  EXPECT_TRUE(Meldingen().empty()) << Meldingen().front();
}

// After a step back to "Overledene", the page shown chosen again keeps the
// page ahead of it: a click on its own node, and a move it refuses. ">"
// then still goes to "Testament of niet".
TEST_F(PaginaStap, AfterAStepBackThePageShownChosenAgainKeepsTheWayForward) {
  Start();
  VulOverlijdenIn();
  Klik(kTestamentOfNiet);
  ASSERT_EQ(Getoond(), kTestamentOfNiet);
  struct Zet {
    const char* stap;
    std::function<void()> doe;
    bool geweigerd;
  };
  const Zet zetten[] = {
      {"a click on the node of the page shown", [&] { Klik(kOverledene); }, false},
      {"a click the page refuses (a date that does not exist)",
       [&] {
         TypOnbestaandeGeboortedatum();
         Klik("\\Personalia\\Notaris / Executeur");
       },
       true},
  };
  for (const Zet& z : zetten) {
    SCOPED_TRACE(z.stap);
    KlikKnop(Knop("bUndoBackward1"));
    ASSERT_EQ(Getoond(), kOverledene);
    const std::vector<std::string> historie = hoofd->Paginahistorie().Lijst();
    const int index = hoofd->Paginahistorie().Index();
    berichten.service.clear();
    z.doe();
    EXPECT_EQ(Meldingen().empty(), !z.geweigerd);
    EXPECT_EQ(Getoond(), kOverledene);
    VolgtGetoond(z.stap);
    EXPECT_EQ(hoofd->Paginahistorie().Lijst(), historie);
    EXPECT_EQ(hoofd->Paginahistorie().Index(), index);
    EXPECT_TRUE(Knop("bUndoForward1")->isEnabled());
    if (z.geweigerd) ZetGeboortedatumGoed();
    KlikKnop(Knop("bUndoForward1"));
    EXPECT_EQ(Getoond(), kTestamentOfNiet);
    VolgtGetoond("\">\" afterwards");
  }
}

// The start as the program ships: only the personal-data screen is made
// before the first paint. On its last page "Volgende" waits for the estate
// screen; as soon as that screen is made, it is enabled and goes to the
// estate's first rubric.
TEST_F(PaginaStap, VolgendeOnTheLastPersonalPageFollowsTheEstateScreenMadeLater) {
  const std::string bestand = RealistischeAangifte();
  TZylHoofdForm::ZetSchermenNaEersteTekening(true);
  hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(bestand)});
  hoofd->resize(1366, 768);
  ASSERT_EQ(hoofd->GetSubForm("Bezit"), nullptr);
  const char* const laatste = "\\Personalia\\Correspondentie";
  hoofd->GaNaarPagina(laatste);
  paginawandeling::Wacht();
  ASSERT_EQ(Getoond(), laatste);
  ASSERT_EQ(Paginas().back(), laatste);
  VolgtGetoond("before the estate screen is made");
  EXPECT_FALSE(hoofd->VolgendeKnop()->isEnabled());
  hoofd->show();
  // The button as it is once the estate screen is there, before the start
  // makes anything else.
  bool volgendeBijBezit = false;
  ASSERT_TRUE(WachtTot([&] {
    if (!hoofd->GetSubForm("Bezit")) return false;
    volgendeBijBezit = hoofd->VolgendeKnop()->isEnabled();
    return true;
  }));
  EXPECT_TRUE(volgendeBijBezit);
  VolgtGetoond("the estate screen made");
  KlikKnop(hoofd->VolgendeKnop());
  EXPECT_EQ(Getoond().rfind("\\Bezit\\200.00", 0), 0u) << Getoond();
  VolgtGetoond("Volgende into the estate screen");
  EXPECT_TRUE(Meldingen().empty()) << Meldingen().front();
}

// A warning's link followed with the mouse: only the rest of a double-click
// on it is held back, and only that double-click's own (by the events'
// times and places, as Qt tells a double-click). A click right after a
// single click elsewhere, or at the same place after the double-click
// interval, opens its page.
TEST_F(PaginaStap, AfterAWarningsJumpOnlyTheRestOfItsDoubleClickIsHeldBack) {
  const std::string bestand = RealistischeAangifte([](returndata::ReturnData& rd) {
    erven2021fixture::VoegRegelToe(rd, "340.00", "", 500, 0, 500);
  });
  Start(bestand);
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const char* const onderLink = "\\Personalia\\Correspondentie";
  struct Geval {
    const char* waarom;
    const char* pad;  // where the next click lands (nullptr: where the link was)
    int na;           // its press, so many ms after the link's press
    bool opent;       // it opens the page under it
  };
  const Geval gevallen[] = {
      {"the double-click's second click", nullptr, 150, false},
      {"a click elsewhere right after a single click", kOverledene, 150, true},
      {"a click at the same place after the double-click interval", nullptr, interval + 150, true},
      {"a click elsewhere after the double-click interval", kTestamentOfNiet, interval + 150, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    hoofd->GaNaarPagina(kOverledene);
    paginawandeling::Wacht();
    std::string link;
    QPoint onder;
    int boven = 0;  // the tree's scroll position then
    int tijd = 0;
    ModaalWacht wacht = ZodraModaal<TdlgErfLetOp>([&](TdlgErfLetOp* d) {
      QLabel* label = nullptr;
      for (int i = 0; i < d->ZylCheckList1->Count() && !label; ++i)
        if (d->Uitkomst().meldingen[static_cast<std::size_t>(i)].link.rfind("Bezit\\", 0) == 0) {
          label = d->ZylCheckList1->Item(i)->Label;
          link = d->Uitkomst().meldingen[static_cast<std::size_t>(i)].link;
        }
      if (!label) return d->done(0);
      onder = OverKnoop(*d, *label, QPoint(5, 5), onderLink);
      boven = hoofd->Boom()->verticalScrollBar()->value();
      tijd = NieuwGebaar();
      LinkerKnop(d->windowHandle(), QEvent::MouseButtonPress, onder, tijd);
      LinkerKnop(d->windowHandle(), QEvent::MouseButtonRelease, onder, tijd + 60);
      if (d->isVisible()) d->done(0);
    });
    hoofd->Actie("Waarschuwingen1")->trigger();
    paginawandeling::Wacht();
    wacht = ModaalWacht();
    ASSERT_FALSE(link.empty());
    const std::string gesprongen = Getoond();
    ASSERT_EQ(gesprongen.rfind("\\" + link, 0), 0u) << gesprongen;
    // The next click, after the dialog has gone. The tree shows the
    // selected page now; the node the link lay over comes back under the
    // pointer, as it was (a leaked second click would open it).
    hoofd->Boom()->verticalScrollBar()->setValue(boven);
    ASSERT_EQ(Pad(hoofd->Boom()->itemAt(hoofd->Boom()->viewport()->mapFromGlobal(onder))), onderLink);
    const QPoint plek = g.pad ? OpKnoop(g.pad) : onder;
    LinkerKnop(hoofd->windowHandle(), QEvent::MouseButtonPress, plek, tijd + g.na);
    LinkerKnop(hoofd->windowHandle(), QEvent::MouseButtonRelease, plek, tijd + g.na + 60);
    paginawandeling::Wacht();
    EXPECT_EQ(Getoond(), g.opent ? std::string(g.pad ? g.pad : onderLink) : gesprongen);
    VolgtGetoond("the next click");
  }
  EXPECT_TRUE(Meldingen().empty()) << Meldingen().front();
}


}  // namespace erfpaginastap
