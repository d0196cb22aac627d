// A jump to a page ends the dialogs over the program, top first, in the
// program's own window: a modal dialog opened over the open search window
// (the checks of F7, or a dialog whose run goes on after the jump) ends
// with the jump whether the jump comes from a warning in it, from its own
// run or from a hit of the search under it. Afterwards no dialog is open,
// the cursor is in the field the page starts on, and what is typed there
// reaches the return.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <functional>
#include <string>

#include "app/programma.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/app/programma/programmaomgeving.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/wachttot.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylchecklist.h"
#include "ui/framework/dialogs/zoekdlgext.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

// Named: the test sources are compiled in batches.
namespace erfdialoogeinde {

constexpr const char* kOverledene = "\\Personalia\\Overledene";
constexpr const char* kBank = "\\Bezit\\340.00  Bank- en spaarrekeningen";
// The checks' warning "Geen geboortedatum overledene ingevuld", whose link
// leads to the deceased's page.
constexpr int kGeenGeboortedatum = 7;

// A dialog of the program shown modally over whatever is open, whose run
// goes on after a jump it makes (as the print dialog's run does after a
// warning of its checks was followed).
class DoorlopendeDialoog : public TZylDlgForm {
 public:
  explicit DoorlopendeDialoog(QWidget* eigenaar) : TZylDlgForm(eigenaar) { resize(200, 100); }
};

struct Sprong;

struct DialoogEinde : ::testing::Test {
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  std::unique_ptr<TfErfMain> hoofd;
  TZoekDlgExt1* zoek = nullptr;

  DialoogEinde() { programmaomgeving::InstalleerVoorTest(xdg, berichten); }
  ~DialoogEinde() override {
    Sluit();
    Tvm::TvmFormDLL().Afsluiten();
    ErfDialogen::WisFabrieken();
  }

  // The realistic return without the deceased's birth date, opened from
  // its file, on another screen than the deceased's page, with the search
  // window open over it.
  void Maak() {
    const std::string naam = xdg.map("aangiften") + "/VanDerBerg";
    auto aangifte = erven2021fixture::RealistischeAangifte();
    aangifte->Persoon(returndata::PersoonNr::Overledene).set(returndata::TPersoonRec::Geboortedatum, "");
    std::ofstream(naam + ".E21A", std::ios::binary) << returndata::AangifteNaarBytes(*aangifte);
    aangifte.reset();
    hoofd = boedix::MaakHoofdvenster({QByteArray::fromStdString(naam + ".E21A")});
    hoofd->resize(1366, 768);
    hoofd->show();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
    hoofd->GaNaarPagina(kBank);
    ASSERT_TRUE(WachtTot([&] { return hoofd->HuidigPad() == kBank; })) << hoofd->HuidigPad();
    hoofd->Actie("Zoeken1")->trigger();
    zoek = hoofd->ZoekDlgExt();
    ASSERT_TRUE(zoek && WachtTot([&] { return zoek->isVisible(); })) << "the search window";
    ASSERT_EQ(hoofd->BovensteDialoog(), zoek);
    berichten.service.clear();
  }

  // The search's hit for the deceased's page selected.
  ::testing::AssertionResult KiesTrefferOverledene() const {
    zoek->Entry1->setEditText("overledene");
    for (int i = 0; i < zoek->lboxContents->count(); ++i) {
      zoek->lboxContents->setCurrentRow(i);
      if (zoek->Desc->text() == QString::fromLatin1(kOverledene)) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no hit on the deceased's page";
  }

  void Sluit() {
    GegevensGewijzigd = false;
    hoofd.reset();
    zoek = nullptr;
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    HuidigBestand.clear();
  }
  void Doorloop(const Sprong& sprong);
  // The fatal failures of the test so far (HasFatalFailure would count
  // those of the rows before this one too).
  static int Fatale() {
    const ::testing::TestResult* r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).fatally_failed();
    return n;
  }

  // The dialog stands over the search window on the main window's stack.
  bool OverZoek(TZylDlgForm* d) const {
    return hoofd->BovensteDialoog() == d && hoofd->DialoogOnder(d) == zoek && hoofd->ActieveDialoog() == zoek;
  }
};

// The warning about the birth date clicked as the user does; false when
// the list lacks it.
bool KlikWaarschuwing(TdlgErfLetOp* l) {
  const auto& meldingen = l->Uitkomst().meldingen;
  for (int i = 0; i < l->ZylCheckList1->Count() && i < static_cast<int>(meldingen.size()); ++i)
    if (meldingen[static_cast<std::size_t>(i)].nummer == kGeenGeboortedatum) {
      QTest::mouseClick(l->ZylCheckList1->Item(i)->Label, Qt::LeftButton, {}, QPoint(5, 5));
      return true;
    }
  return false;
}

// One way of jumping while a modal dialog stands over the open search:
// opens the dialog, jumps from the place the row names, and says whether
// the dialog was over the search and whether it outlived the jump.
struct Sprong {
  const char* waarom;
  std::function<void(DialoogEinde&, bool& overZoek, bool& bleefOpen)> doe;
};

// F7's checks over the search (its modal dialog joins the search's chain),
// and the jump made in it by 'spring'.
std::function<void(DialoogEinde&, bool&, bool&)> Controles(std::function<bool(DialoogEinde&, TdlgErfLetOp*)> spring) {
  return [spring](DialoogEinde& t, bool& overZoek, bool& bleefOpen) {
    bool gesprongen = false;
    const ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([&](TdlgErfLetOp* l) {
      overZoek = t.OverZoek(l);
      gesprongen = spring(t, l);
      bleefOpen = l->isVisible();
      if (bleefOpen) l->done(platform::mrCancel);
    });
    t.hoofd->StartControles(0);
    ASSERT_TRUE(WachtTot([&] { return letop.Gedaan(); })) << "the checks";
    ASSERT_TRUE(gesprongen) << "no jump made";
  };
}

const Sprong kSprongen[] = {
    {"a warning followed in the checks over the search",
     Controles([](DialoogEinde&, TdlgErfLetOp* l) { return KlikWaarschuwing(l); })},
    {"the search's hit chosen while the checks are over it",
     Controles([](DialoogEinde& t, TdlgErfLetOp*) {
       if (!t.KiesTrefferOverledene()) return false;
       t.zoek->ZoekButton1->click();
       return true;
     })},
    {"a dialog over the search whose run jumps and goes on",
     [](DialoogEinde& t, bool& overZoek, bool& bleefOpen) {
       DoorlopendeDialoog* d = nullptr;
       const ModaalWacht wacht = ZodraModaal<TZylDlgForm>(
           [&](TZylDlgForm* dlg) {
             overZoek = t.OverZoek(dlg);
             t.hoofd->ZoekTocRecOpPad(kOverledene);
             // The run goes on: a dialog still shown is closed by the test.
             bleefOpen = dlg->isVisible();
             if (bleefOpen) dlg->reject();
           },
           [](TZylDlgForm* dlg) { return dynamic_cast<DoorlopendeDialoog*>(dlg) != nullptr; });
       EXPECT_EQ(t.hoofd->DoeModaleDialoog(d, 0), platform::mrOk) << "a jump ends a modal dialog with OK";
       ASSERT_TRUE(WachtTot([&] { return wacht.Gedaan(); })) << "the dialog";
     }},
};

// One row: the window made, the jump, and what the user has afterwards.
void DialoogEinde::Doorloop(const Sprong& sprong) {
  const int fataal = Fatale();
  Maak();
  if (Fatale() > fataal) return;
  bool overZoek = false, bleefOpen = true;
  sprong.doe(*this, overZoek, bleefOpen);
  if (Fatale() > fataal) return;
  EXPECT_TRUE(overZoek) << "the modal dialog stood over the search";
  EXPECT_FALSE(bleefOpen) << "the modal dialog outlived the jump";
  // Back in the main window, as the window manager makes it active.
  hoofd->activateWindow();
  ASSERT_TRUE(WachtTot([&] { return hoofd->isActiveWindow() && !QApplication::activeModalWidget(); }));
  paginawandeling::Wacht();
  EXPECT_EQ(hoofd->HuidigPad(), kOverledene);
  EXPECT_FALSE(zoek->isVisible()) << "the search stayed open over the page";
  EXPECT_EQ(hoofd->BovensteDialoog(), nullptr);
  EXPECT_EQ(HuidigForm, static_cast<ZylForms::IZylForm*>(hoofd.get())) << "value changes go to a dialog";
  // The cursor is in the field the page starts on: the date of death.
  auto* datum = hoofd->findChild<TKolomGrid*>("kgDatumOverl");
  ASSERT_NE(datum, nullptr);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus && (focus == datum || datum->isAncestorOf(focus)))
      << "the cursor is in " << (focus ? focus->metaObject()->className() : "nothing") << " "
      << (focus ? focus->objectName().toStdString() : "");
  // Typed where the cursor is, as the user does, and left with Tab.
  ASSERT_NE(returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "01032021");
  if (auto* editor = qobject_cast<QLineEdit*>(focus)) {
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
  }
  for (const char c : std::string("01032021")) QTest::keyClick(QApplication::focusWidget(), c);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  paginawandeling::Wacht();
  EXPECT_EQ(returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "01032021")
      << "typed after the jump, not stored";
  EXPECT_TRUE(GegevensGewijzigd);
}

// A jump with a modal dialog over the open search window ends both: the
// page is the user's, the cursor is in the field the page starts on, and
// what is typed there reaches the return.
TEST_F(DialoogEinde, AJumpWithAModalDialogOverTheSearchEndsBothAndTheTypingReachesTheReturn) {
  for (const Sprong& sprong : kSprongen) {
    SCOPED_TRACE(sprong.waarom);
    Doorloop(sprong);
    Sluit();
  }
}

}  // namespace erfdialoogeinde
