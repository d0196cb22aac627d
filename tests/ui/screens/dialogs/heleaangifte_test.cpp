// A whole return entered by keyboard in the program's main window: a new
// return, the deceased on the personal-data screen, one bank account on the
// estate screen, the totals on the way, one child as acquirer through the
// acquirer dialog, the print choices of the other-questions screen, saved
// with Ctrl+S into the scripted file dialog; the program closes without a
// question, a new start opens the file with every screen showing the same
// values, and a second save writes the same bytes. No mouse event is sent
// on the way: an application event filter fails the test on one.
//
// Expected tax, by hand (2021): 500,000 - 21,282 (child) = 478,718 taxable;
// 10% of 128,751 = 12,875.10, plus 20% of 349,967 = 69,993.40: 82,868.50,
// shown as 82.868.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <memory>

#include "returndata/records/persons.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/rubrics.h"
#include "tests/ui/screens/dialogs/dialoogwereld.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zyllistbox.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/overig/overig.h"
#include "ui/screens/totalen/totalen.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"
#include "tests/support/wachttot.h"

namespace {

using paginawandeling::Wacht;

// Fails the test on every mouse event the application sees.
struct GeenMuis : QObject {
  std::vector<std::string> gezien;
  GeenMuis() { qApp->installEventFilter(this); }
  ~GeenMuis() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        gezien.push_back(o->objectName().toStdString() + " " + std::to_string(static_cast<int>(e->type())));
        break;
      default:
        break;
    }
    return false;
  }
};

struct HeleAangifte : dialoogtest::DialoogWereld {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  GeenMuis muis;
  std::string bestand;
  HeleAangifte() {
    ErfDialogen::RegistreerSchermFabriek("Bezit", [](QWidget* e) -> TZylSubForm* { return new TfBezit(e); });
    ErfDialogen::RegistreerSchermFabriek("Totalen", [](QWidget* e) -> TZylSubForm* { return new TfTotalen(e); });
    ErfDialogen::RegistreerSchermFabriek("Verkrijgers",
                                         [](QWidget* e) -> TZylSubForm* { return new TfVerkrijgers(e); });
    ErfDialogen::RegistreerSchermFabriek("Overig", [](QWidget* e) -> TZylSubForm* { return new TfOverig(e); });
    bestand = xdg.map("Aangiften") + "/Heel";
  }
  ~HeleAangifte() override {
    for (const std::string& m : muis.gezien) ADD_FAILURE() << "mouse event: " << m;
  }
  void Start() {
    MaakEnToon();
    hoofd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
    Wacht();
  }
  static QWidget* Focus() { return QApplication::focusWidget(); }
  void Toets(int toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // A closed dialog gives the activation back to the main window (the
    // offscreen platform has no window manager that does so).
    if (!QApplication::activeWindow()) {
      hoofd->activateWindow();
      (void)QTest::qWaitForWindowActive(hoofd.get());
      Wacht();
    }
    QWidget* doel = QApplication::activeModalWidget();
    if (!doel) doel = Focus() ? Focus() : hoofd.get();
    else if (Focus() && doel->isAncestorOf(Focus())) doel = Focus();
    QTest::keyClick(doel, static_cast<Qt::Key>(toets), mods);
    Wacht();
  }
  std::string Scherm() const {
    TZylSubForm* s = hoofd->HuidigeSubForm();
    return s ? s->objectName().toStdString() : std::string();
  }
  template <class T>
  T* Control(QWidget* binnen, const char* naam) {
    return binnen->findChild<T*>(QString::fromLatin1(naam));
  }
  TKolomGrid* Grid(const char* naam) { return Control<TKolomGrid>(hoofd.get(), naam); }
  // Types into a cell (focused by the program, without the mouse) and
  // leaves it with Tab.
  void Typ(TKolomGrid* grid, int kolom, int rij, const std::string& tekst) {
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(paginawandeling::FocusCel(grid, kolom, rij)) << grid->objectName().toStdString();
    paginawandeling::TypInCel(grid, tekst, Qt::Key_Tab);
  }
  // From the estate screen over the totals screen to the acquirers screen
  // with Ctrl+Tab; the totals show the estate's 500.000 on the way.
  void NaarVerkrijgers() {
    Toets(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Scherm(), "Totalen");
    std::string totalen;
    for (const char* id : {"clTotBezit1", "clTotBezit2", "clTotBezit3"})
      if (auto* l = Control<TCalcLabel>(hoofd.get(), id)) totalen += "[" + l->text().toStdString() + "]";
    EXPECT_NE(totalen.find("500.000"), std::string::npos) << totalen;
    Toets(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Scherm(), "Verkrijgers");
  }
  // The print choices of the other-questions screen, answered by their hot
  // characters, and their stored answers.
  struct Keuze {
    const char* groep;
    char teken;
  };
  static std::vector<Keuze> Afdrukkeuzes() {
    return {{"ErgFictiesOverslaan", 'j'}, {"ErgVerkrijgersNieuwePagina", 'j'}, {"ErgNietVerzondenOverslaan", 'j'},
            {"ErgAbOpBiljiet", 'b'}, {"ErgOnleesbaarBSN", 'j'}};
  }
  static std::vector<std::string> Afdrukantwoorden() {
    returndata::ReturnData& rd = returndata::aangifte();
    namespace K = returndata::Keuze;
    namespace T = returndata::Tekst;
    return {rd.AangifteKeuzes.get(K::FictiesOverslaan), rd.AangifteKeuzes.get(K::VerkrijgersNieuwePagina),
            rd.AangifteKeuzes.get(K::NietVerzondenOverslaan), rd.AangifteTeksten.get(T::AbOpBiljet),
            rd.AangifteTeksten.get(T::OnleesbaarBSN)};
  }
  static int Rubriek(const std::string& code) {
    for (std::size_t i = 0; i < returndata::RubriekTabel.size(); ++i)
      if (returndata::RubriekTabel[i].Code == code) return static_cast<int>(i) + 1;
    return 0;
  }
};

TEST_F(HeleAangifte, EnteredByKeysSavedReopenedAndSavedAgain) {
  bestanden.antwoorden = {bestand + ".E21A"};
  Start();

  // ---- A new return ----
  Toets(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(Scherm(), "Personalia");
  EXPECT_TRUE(HuidigBestand.empty());

  // ---- The deceased ----
  Typ(Grid("kgDatumOverl"), 0, 0, "15062021");
  Typ(Grid("kgAchternaamOverl"), 0, 0, "Jansen");
  Typ(Grid("kgSofiOverl"), 0, 0, "111222333");
  paginawandeling::KiesRadio(Control<QWidget>(hoofd.get(), "ErgPartnersituatie"), '4');
  returndata::ReturnData& rd = returndata::aangifte();
  EXPECT_EQ(rd.AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "15062021");
  EXPECT_EQ(rd.AangifteTeksten.get(returndata::Tekst::Partnersituatie), "4");
  Toets(Qt::Key_PageDown);
  paginawandeling::KiesRadio(Control<QWidget>(hoofd.get(), "ErgWelOfGeenTestament"), 'n');
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message on the personal-data screen: " << t;
  berichten.service.clear();

  // ---- The estate: one bank account ----
  Toets(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(Scherm(), "Bezit");
  auto* bezit = dynamic_cast<TfBezit*>(hoofd->HuidigeSubForm());
  ASSERT_NE(bezit, nullptr);
  const int bank = Rubriek("340.00");
  ASSERT_GT(bank, 1);
  while (bezit->HuidigeRubriek() < bank) {
    const int voor = bezit->HuidigeRubriek();
    Toets(Qt::Key_PageDown);
    ASSERT_GT(bezit->HuidigeRubriek(), voor) << "PgDn moves on";
  }
  ASSERT_EQ(bezit->HuidigeRubriek(), bank);
  Typ(bezit->KgCommon(), 0, 0, "Rekening 1");
  Typ(bezit->KgCommon(), 1, 0, "500000");
  ASSERT_EQ(rd.AantalSpecificatieregels >= 1, true);
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message on the estate screen: " << t;
  berichten.service.clear();

  // ---- The acquirers: one child ----
  NaarVerkrijgers();
  auto* verkrijgers = dynamic_cast<TfVerkrijgers*>(hoofd->HuidigeSubForm());
  ASSERT_NE(verkrijgers, nullptr);
  QListWidget* lijst = verkrijgers->BoxVerkrijgers();
  ASSERT_GE(lijst->count(), 1);
  bool inDialoog = false;
  std::vector<std::string> dialoogFouten;
  ModaalWacht wacht = ZodraModaal<TErfVerkDlg>([&](TErfVerkDlg* d) {
    inDialoog = true;
    Wacht();
    auto grid = [&](const char* n) { return d->findChild<TKolomGrid*>(QString::fromLatin1(n)); };
    Typ(grid("kgAchternaamVerk"), 0, 0, "Jansen");
    Typ(grid("kgGebDatVerk1"), 0, 0, "01011980");
    Typ(grid("kgCatVerk1"), 0, 0, "b");
    Toets(Qt::Key_PageDown);
    Typ(grid("kgErfDlBreukLinks"), 0, 0, "1");
    Typ(grid("kgErfDlBreukRechts"), 0, 0, "1");
    Toets(Qt::Key_Escape);
    if (d->isVisible()) {
      dialoogFouten.push_back("Esc left the acquirer dialog open");
      d->reject();
    }
  });
  if (!lijst->hasFocus()) {
    lijst->setFocus(Qt::OtherFocusReason);
    Wacht();
  }
  lijst->setCurrentRow(0);
  Toets(Qt::Key_Return);
  ASSERT_TRUE(inDialoog) << "Enter opens the acquirer dialog";
  for (const std::string& f : dialoogFouten) ADD_FAILURE() << f;
  ASSERT_GE(lijst->count(), 1);
  const std::string regel = lijst->item(0)->text().toStdString();
  EXPECT_NE(regel.find("Jansen"), std::string::npos) << regel;
  EXPECT_EQ(regel.substr(regel.find_last_not_of(' ') - 5, 6), "82.868") << regel;
  auto* belasting = Control<TCalcLabel>(verkrijgers, "clBelasting1");
  ASSERT_NE(belasting, nullptr);
  EXPECT_NE(belasting->text().toStdString().find("82.868"), std::string::npos) << belasting->text().toStdString();
  EXPECT_EQ(rd.AangifteTellers.get(returndata::TellerIndex{182}), 82868);
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message on the acquirers screen: " << t;
  berichten.service.clear();

  // ---- The other questions: the print choices by hot characters ----
  Toets(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(Scherm(), "Overig");
  for (const Keuze& k : Afdrukkeuzes()) {
    QWidget* groep = Control<QWidget>(hoofd.get(), k.groep);
    ASSERT_NE(groep, nullptr) << k.groep;
    paginawandeling::KiesRadio(groep, k.teken);
  }
  const std::vector<std::string> antwoorden = {"j", "j", "j", "b", "j"};
  EXPECT_EQ(Afdrukantwoorden(), antwoorden);
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message on the other-questions screen: " << t;
  berichten.service.clear();

  // ---- Saved with Ctrl+S, closed without a question ----
  Toets(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(HuidigBestand, bestand);
  ASSERT_TRUE(std::filesystem::exists(bestand + ".E21A"));
  EXPECT_FALSE(GegevensGewijzigd);
  const std::string eerste = XdgOmgeving::lees(bestand + ".E21A");
  EXPECT_TRUE(hoofd->close());
  Wacht();
  EXPECT_FALSE(hoofd->isVisible());
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message on saving or closing: " << t;
  hoofd.reset();
  if (wtAlg32::Varlijst) wtAlg32::Varlijst->MaakLeeg();
  returndata::WisAangifte();
  returndata::WisSpecificatieregels();
  HuidigBestand.clear();

  // ---- A new start opens the file: the same values everywhere ----
  bestanden.antwoorden = {bestand + ".E21A"};
  Start();
  Toets(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(HuidigBestand, bestand);
  ASSERT_EQ(Scherm(), "Personalia");
  EXPECT_EQ(Grid("kgDatumOverl")->Cells(0, 0).substr(0, 2), "15");
  EXPECT_EQ(Grid("kgAchternaamOverl")->Cells(0, 0), "Jansen");
  EXPECT_EQ(Grid("kgSofiOverl")->Cells(0, 0), "111222333");
  Toets(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(Scherm(), "Bezit");
  bezit = dynamic_cast<TfBezit*>(hoofd->HuidigeSubForm());
  while (bezit->HuidigeRubriek() < bank) {
    const int voor = bezit->HuidigeRubriek();
    Toets(Qt::Key_PageDown);
    ASSERT_GT(bezit->HuidigeRubriek(), voor);
  }
  EXPECT_EQ(bezit->KgCommon()->Cells(0, bezit->KgCommon()->FixedRows()), "Rekening 1");
  EXPECT_NE(bezit->KgCommon()->Cells(1, bezit->KgCommon()->FixedRows()).find("500.000"), std::string::npos);
  NaarVerkrijgers();
  verkrijgers = dynamic_cast<TfVerkrijgers*>(hoofd->HuidigeSubForm());
  EXPECT_EQ(verkrijgers->BoxVerkrijgers()->item(0)->text().toStdString(), regel);
  EXPECT_NE(Control<TCalcLabel>(verkrijgers, "clBelasting1")->text().toStdString().find("82.868"), std::string::npos);

  Toets(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(Scherm(), "Overig");
  EXPECT_EQ(Afdrukantwoorden(), antwoorden);

  // ---- A second save writes the same bytes ----
  // Shift+F12 saves the unchanged return all the same (Ctrl+S is off while
  // nothing changed).
  EXPECT_FALSE(GegevensGewijzigd);
  std::filesystem::remove(bestand + ".E21A");
  Toets(Qt::Key_F12, Qt::ShiftModifier);
  ASSERT_TRUE(std::filesystem::exists(bestand + ".E21A")) << "Shift+F12 saved";
  EXPECT_TRUE(XdgOmgeving::lees(bestand + ".E21A") == eerste) << "the second save is byte-identical";
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message after reopening: " << t;
}

}  // namespace
