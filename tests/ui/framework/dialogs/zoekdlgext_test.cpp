// The text search over the tree's page headings and the screens' labels:
// three pages on two screens, a navigation tree, the search, the short
// mode, choosing with the blinking label and reopening.
#include "ui/framework/dialogs/zoekdlgext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "foundation/gui/screen.h"
#include "platform/messages.h"
#include "tests/support/wachttot.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zyletiket.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/zylnb.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

// 60 characters: listed as its first 50 and "...".
const std::string kLang = "Toelichting bij de verdeling van de nalatenschap en de legaten";

// The notebook of a screen, as the screen's page list sees it.
class ZoekNb : public TZylNb, public ZylForms::INotebook {
 public:
  explicit ZoekNb(QWidget* ouder) : TZylNb(ouder) {}
  std::vector<std::string> PaginaNamen() const override {
    std::vector<std::string> namen;
    for (const QString& p : Pages()) namen.push_back(p.toStdString());
    return namen;
  }
  void ToonPagina(const std::string& naam) override { SetActivePage(QString::fromStdString(naam)); }
  QWidget* LaatsteKind() const override { return count() ? widget(count() - 1) : nullptr; }
};

TNewLabel* Label(QWidget* pagina, const std::string& tekst) {
  auto* l = new TNewLabel(pagina);
  l->SetCaption(tekst);
  return l;
}

// Personalia: pages "Overledene" and "Adres".
class PersonaliaScherm : public TZylSubForm {
 public:
  PersonaliaScherm() : TZylSubForm(nullptr) {
    auto* nb = new ZoekNb(this);
    QWidget* overledene = nb->AddPage("Overledene");
    Label(overledene, "Naam van de overledene");
    Label(overledene, "  Aangifte erfbelasting  ");
    Label(overledene, "abc");            // shorter than 4
    Label(overledene, "___ invullen");   // a fill-in mark
    Label(overledene, "2021");           // a year
    Label(overledene, "Verborgen tekst")->hide();
    auto* reken = new TCalcLabel(overledene);
    reken->SetCaption("Berekend bedrag");
    QWidget* adres = nb->AddPage("Adres");
    Label(adres, "Aangifte erfbelasting");  // the same text on another page
    woonplaats = Label(adres, "Woonplaats");
    Label(adres, "woonplaats");  // the same text on this page
    Label(adres, kLang);
  }
  TNewLabel* woonplaats;
};

// Bezit: one page "Woning" with a label of two lines.
class BezitScherm : public TZylSubForm {
 public:
  BezitScherm() : TZylSubForm(nullptr) {
    auto* nb = new ZoekNb(this);
    QWidget* woning = nb->AddPage("Woning");
    auto* etiket = new TZylEtiket(woning);
    etiket->SetLines({"Eigen woning van de erflater", "WOZ-waarde"});
  }
};

// A tree that only takes the nodes.
class Boom : public ITocBoom {
 public:
  void* VoegKnoopToe(void*, const std::string&) override { return this; }
  void ZetKnoopPad(void*, const std::string&) override {}
  void ZetKnoopTekst2(void*, const std::string&) override {}
  std::string GeselecteerdPad() const override { return {}; }
  void SelecteerKnoop(const std::string&) override {}
  void Verberg() override {}
  void Toon() override {}
  int Breedte() const override { return 90; }
  void ZetBreedte(int) override {}
};

class ZoekHoofd : public TZylHoofdForm {
 public:
  Boom boom;
  void RegistreerSubForms() override {
    RegistreerSubForm("Personalia", [](QWidget*) -> TZylSubForm* { return new PersonaliaScherm(); },
                      GetSubFormPaneel());
    RegistreerSubForm("Bezit", [](QWidget*) -> TZylSubForm* { return new BezitScherm(); },
                      GetSubFormPaneel());
  }
  // Only the first screen is made; the dialog makes the others.
  void Registreer() {
    ZetTocBoom(&boom);
    RegistreerSubForms();
    StartEersteSubForm();
  }
};

class ZoekDlgExtTest : public ::testing::Test {
 protected:
  fakes::Omgeving omgeving;
  platform::RecordingMessageService meldingen;
  std::unique_ptr<ZoekHoofd> hoofd;

  void SetUp() override {
    platform::setMessageService(&meldingen);
    hoofd.reset(MaakForm<ZoekHoofd>());
    hoofd->Registreer();
    hoofd->show();
  }
  void TearDown() override {
    hoofd.reset();
    platform::setMessageService(nullptr);
  }
  TZoekDlgExt1* Open() {
    hoofd->OpenZoekDlgExt();
    return hoofd->ZoekDlgExt();
  }
  static std::vector<std::string> Rijen(TZoekDlgExt1* d) {
    std::vector<std::string> uit;
    for (int i = 0; i < d->lboxContents->count(); ++i)
      uit.push_back(d->lboxContents->item(i)->text().toStdString());
    return uit;
  }
  static void Typ(TZoekDlgExt1* d, const char* tekst) { d->Entry1->setEditText(tekst); }
};

TEST_F(ZoekDlgExtTest, TheFirstShowMakesEveryScreenAndListsHeadingsAndRealTexts) {
  ASSERT_EQ(hoofd->GemaakteSchermen().size(), 1u);
  TZoekDlgExt1* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->EigenaarFout());
  EXPECT_EQ(hoofd->GemaakteSchermen().size(), 2u);
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(d->Opgebouwd());
  EXPECT_EQ(d->windowTitle(), "Tekst Zoeken");
  // Tree: Overledene, Adres, Woning. Texts: two on Overledene, three on
  // Adres (Woonplaats once), two lines on Woning. Years, marks, short,
  // hidden and calculated texts are left out.
  EXPECT_EQ(d->Lijst().Aantal(), 10);
  EXPECT_EQ(d->RecMax1->text(), "10");
  EXPECT_FALSE(d->RecMax1->isVisible());
  const std::string kort = kLang.substr(0, 50) + "...";
  EXPECT_EQ(Rijen(d), (std::vector<std::string>{"Aangifte erfbelasting", "Aangifte erfbelasting", "Adres",
                                                "Eigen woning van de erflater", "Naam van de overledene",
                                                "Overledene", kort, "Woning", "Woonplaats",
                                                "WOZ-waarde"}));
  EXPECT_FALSE(d->ZoekButton1->isEnabled());
}

TEST_F(ZoekDlgExtTest, EveryWordInAnyOrderAndCase) {
  TZoekDlgExt1* d = Open();
  const std::vector<std::string> twee{"Aangifte erfbelasting", "Aangifte erfbelasting"};
  Typ(d, "aangifte erf");
  EXPECT_EQ(Rijen(d), twee);
  Typ(d, "  ERF  Aangifte ");
  EXPECT_EQ(Rijen(d), twee);
  Typ(d, "woning");
  EXPECT_EQ(Rijen(d), (std::vector<std::string>{"Eigen woning van de erflater", "Woning"}));
  Typ(d, "nergens");
  EXPECT_TRUE(Rijen(d).empty());
  Typ(d, "");
  EXPECT_EQ(Rijen(d).size(), 10u);
  // Selecting a row shows its page path and enables "Zoeken".
  Typ(d, "erflater");
  d->lboxContents->setCurrentRow(0);
  EXPECT_EQ(d->Desc->text(), "\\Bezit\\Woning");
  EXPECT_TRUE(d->ZoekButton1->isEnabled());
  Typ(d, "overled");  // a new list: nothing selected
  EXPECT_TRUE(d->Desc->text().isEmpty());
  EXPECT_FALSE(d->ZoekButton1->isEnabled());
}

// A text typed in full as an entry reads (case and outer blanks aside)
// chooses that entry: "Zoeken" is on and goes there; a text that is only
// part of entries chooses none.
TEST_F(ZoekDlgExtTest, ATextTypedAsAnEntryReadsChoosesThatEntry) {
  struct Geval {
    const char* getypt;
    int rij;           // the row chosen; -1: none
    const char* pad;   // where "Zoeken" goes
    const char* scherm;
    int pagina;
  };
  const std::string lang = "  " + kLang + " ";
  // (The parts come first: the history's completion would otherwise
  // complete them to the entry chosen before.)
  const Geval gevallen[] = {
      // Only part of an entry, or of two.
      {"Woonplaat", -1, "", "", 0},
      {"woning van", -1, "", "", 0},
      {"Woonplaats", 0, "\\Personalia\\Adres", "Personalia", 1},
      {"WOZ-WAARDE", 0, "\\Bezit\\Woning", "Bezit", 0},
      // Two entries hold it; the one that is the text is chosen.
      {"woning", 1, "\\Bezit\\Woning", "Bezit", 0},
      // Shown cut to 50 characters, typed in full.
      {lang.c_str(), 0, "\\Personalia\\Adres", "Personalia", 1},
  };
  TZoekDlgExt1* d = Open();
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.getypt);
    if (!d->isVisible()) hoofd->OpenZoekDlgExt();
    QLineEdit* regel = d->Entry1->lineEdit();
    regel->selectAll();
    QTest::keyClicks(regel, QString::fromLatin1(g.getypt));
    ASSERT_EQ(d->Entry1->currentText(), QString::fromLatin1(g.getypt));
    EXPECT_EQ(d->ZoekButton1->isEnabled(), g.rij >= 0);
    if (g.rij < 0) {
      EXPECT_TRUE(d->lboxContents->selectedItems().isEmpty());
      EXPECT_TRUE(d->Desc->text().isEmpty());
      continue;
    }
    ASSERT_EQ(d->lboxContents->selectedItems().size(), 1);
    EXPECT_EQ(d->lboxContents->row(d->lboxContents->selectedItems().front()), g.rij);
    EXPECT_EQ(d->Desc->text(), QString::fromLatin1(g.pad));
    QTest::mouseClick(d->ZoekButton1, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    ASSERT_NE(hoofd->HuidigeSubForm(), nullptr);
    EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), g.scherm);
    EXPECT_EQ(hoofd->HuidigeSubForm()->HuidigePagina(), g.pagina);
  }
  // Enter in the search line keeps the entry typed in full, not the first row.
  hoofd->OpenZoekDlgExt();
  d->Entry1->lineEdit()->selectAll();
  QTest::keyClicks(d->Entry1->lineEdit(), QStringLiteral("woning"));
  QTest::keyClick(d->Entry1->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(d->lboxContents->currentRow(), 1);
  EXPECT_EQ(d->Desc->text(), "\\Bezit\\Woning");
}

TEST_F(ZoekDlgExtTest, TheShortModeListsOnlyTheTreesHeadings) {
  TZoekDlgExt1* d = Open();
  d->cbShortMode->click();
  EXPECT_EQ(Rijen(d), (std::vector<std::string>{"Adres", "Overledene", "Woning"}));
  EXPECT_EQ(d->RecMax1->text(), "3");
  Typ(d, "overledene");
  EXPECT_EQ(Rijen(d), (std::vector<std::string>{"Overledene"}));
  d->cbShortMode->click();
  EXPECT_EQ(Rijen(d), (std::vector<std::string>{"Naam van de overledene", "Overledene"}));
}

TEST_F(ZoekDlgExtTest, ChoosingHidesOpensThePageLetsTheLabelBlinkAndReopensWithTheText) {
  auto* personalia = dynamic_cast<PersonaliaScherm*>(hoofd->GetSubForm("Personalia"));
  ASSERT_NE(personalia, nullptr);
  TZoekDlgExt1* d = Open();
  hoofd->ZoekTocRecOpPad("\\Bezit\\Woning");
  ASSERT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Bezit");
  Typ(d, "woonplaats");
  ASSERT_EQ(Rijen(d), (std::vector<std::string>{"Woonplaats"}));
  // Enter in the search line: on to the list with the first row selected.
  QTest::keyClick(d->Entry1->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(d->lboxContents->currentRow(), 0);
  EXPECT_EQ(d->Desc->text(), "\\Personalia\\Adres");
  EXPECT_EQ(d->Entry1->currentText(), "woonplaats");  // the key did not reach the line

  // Of the two labels of that text on the page the first is the one kept.
  TZylCustomLabel* label = personalia->woonplaats;
  const TColor oud = label->FontKleur();
  EXPECT_EQ(hoofd->ActieveDialoog(), d);
  EXPECT_FALSE(omgeving.tabSet.ingeschakeld);
  d->ZoekButton1->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);  // the main window is in use again
  EXPECT_TRUE(omgeving.tabSet.ingeschakeld);
  EXPECT_EQ(hoofd->HuidigeSubForm(), personalia);
  EXPECT_EQ(personalia->HuidigePagina(), 1);
  EXPECT_EQ(d->GevondenControl(), label);
  EXPECT_EQ(d->OudeKleur(), oud);
  EXPECT_EQ(d->Historie(), (std::vector<std::string>{"woonplaats"}));
  // The label blinks: its text takes its background colour, then its own
  // again, eleven switches in all, then the timer stops on its own colour.
  const TColor achter = wtAlgAll::VanQColor(label->palette().color(QPalette::Window));
  ASSERT_NE(oud, achter);
  EXPECT_EQ(d->Timer1.interval(), 300);
  ASSERT_TRUE(WachtTot([&] { return label->FontKleur() == achter; }));
  EXPECT_TRUE(d->Timer1.isActive());
  ASSERT_TRUE(WachtTot([&] { return !d->Timer1.isActive(); }));
  EXPECT_EQ(label->FontKleur(), oud);
  EXPECT_EQ(d->KnipperTeller(), 0);

  // Reopening: the same dialog, the last text and its list.
  hoofd->OpenZoekDlgExt();
  EXPECT_EQ(hoofd->ZoekDlgExt(), d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->Entry1->currentText(), "woonplaats");
  EXPECT_EQ(Rijen(d), (std::vector<std::string>{"Woonplaats"}));
  // The text is the entry's in full: chosen again, "Zoeken" goes there.
  EXPECT_EQ(d->lboxContents->currentRow(), 0);
  EXPECT_EQ(d->Desc->text(), "\\Personalia\\Adres");
  EXPECT_TRUE(d->ZoekButton1->isEnabled());
  // A tree heading: no label to blink; the same text is not repeated in
  // the history.
  Typ(d, "woning");
  d->lboxContents->setCurrentRow(1);
  ASSERT_EQ(d->lboxContents->currentItem()->text(), "Woning");
  d->GaNaarGevonden();
  EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Bezit");
  EXPECT_EQ(d->GevondenControl(), nullptr);
  EXPECT_EQ(d->Historie(), (std::vector<std::string>{"woning", "woonplaats"}));
  hoofd->OpenZoekDlgExt();
  EXPECT_EQ(d->Entry1->currentText(), "woning");
  d->lboxContents->setCurrentRow(0);
  d->GaNaarGevonden();
  EXPECT_EQ(d->Historie(), (std::vector<std::string>{"woning", "woonplaats"}));
}

// A hit chosen while a dialog stands over the search ends that dialog
// first and then the search; a cell the dialog's check refuses keeps both
// open and opens no page. Once it is put right the hit ends both (the
// modal one with OK) and opens the page.
TEST_F(ZoekDlgExtTest, AHitEndsADialogOverTheSearchFirstAndARefusedCellThereStopsTheJump) {
  TZoekDlgExt1* d = Open();
  hoofd->ZoekTocRecOpPad("\\Bezit\\Woning");
  ASSERT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Bezit");
  Typ(d, "woonplaats");
  d->lboxContents->setCurrentRow(0);
  fakes::FakeDialoog::acties.clear();
  struct {
    bool overZoek = false, dialoogBleef = false, zoekBleef = false, geenSprong = false;
  } gezien;
  fakes::FakeDialoog::acties.push_back([&](fakes::FakeDialoog* dlg) {
    gezien.overZoek = hoofd->DialoogOnder(dlg) == d && hoofd->BovensteDialoog() == dlg;
    QCoreApplication::processEvents();
    dlg->grid->setFocus();
    dlg->grid->weigert = true;
    d->GaNaarGevonden();
    gezien.dialoogBleef = dlg->isVisible();
    gezien.zoekBleef = d->isVisible() && hoofd->ActieveDialoog() == d;
    gezien.geenSprong = hoofd->HuidigeSubForm()->SchermNaam() == "Bezit";
    dlg->grid->weigert = false;
    d->GaNaarGevonden();
  });
  fakes::FakeDialoog* over = nullptr;
  EXPECT_EQ(hoofd->DoeModaleDialoog(over, 0), platform::mrOk);
  fakes::FakeDialoog::acties.clear();
  EXPECT_TRUE(gezien.overZoek);
  EXPECT_TRUE(gezien.dialoogBleef);
  EXPECT_TRUE(gezien.zoekBleef);
  EXPECT_TRUE(gezien.geenSprong) << "the page was opened past a refused cell";
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(hoofd->BovensteDialoog(), nullptr);
  EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Personalia");
  EXPECT_EQ(hoofd->HuidigeSubForm()->HuidigePagina(), 1);
}

TEST_F(ZoekDlgExtTest, TheSearchControlsAreBoundWithoutAVariable) {
  TZoekDlgExt1* d = Open();
  wtAlg32::Varlijst->MaakLeeg();
  d->HerkoppelControls();
  ASSERT_EQ(wtAlg32::Varlijst->Count(), 4);
  EXPECT_EQ(wtAlg32::Varlijst->GetItem(1)->widget, d->Entry1);
  EXPECT_EQ(wtAlg32::Varlijst->GetItem(2)->widget, d->lboxContents);
  EXPECT_EQ(wtAlg32::Varlijst->GetItem(3)->widget, d->ZoekButton1);
  EXPECT_FALSE(wtAlg32::Varlijst->GetItem(1)->heeftVariabele);
  wtAlg32::Varlijst->MaakLeeg();
}

TEST(ZoekDlgExt, AnOwnerThatIsNoMainWindowDisablesEveryHandler) {
  fakes::Omgeving omgeving;
  QWidget eigenaar;
  TZoekDlgExt1 d(&eigenaar);
  EXPECT_TRUE(d.EigenaarFout());
  d.show();
  d.Entry1->setEditText("iets");
  d.BouwLijst();
  d.GaNaarGevonden();
  EXPECT_EQ(d.lboxContents->count(), 0);
  EXPECT_FALSE(d.Opgebouwd());
}

}  // namespace
