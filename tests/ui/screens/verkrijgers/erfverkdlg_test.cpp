// The acquirer dialog by keys: pages, the acquirer and partner switches,
// the caption, the changed flag, the derived lines and the person page.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QScrollArea>

#include "foundation/gui/screen.h"
#include "returndata/records/persons.h"
#include "returndata/records/returnfile.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/opmaak.h"
#include "ui/framework/forms/screenprint.h"
#include "returndata/records/scalarfields.h"
#include "tests/support/kleurmeting.h"
#include "tests/ui/screens/verkrijgers/verkrijgeromgeving.h"
#include "ui/controls/calclabel.h"
#include "ui/screens/verkrijgers/verkrijgerslijst.h"

namespace {

using namespace verkrijgerstest;
namespace V = returndata::TVerkrijgerRec;
namespace A = returndata::TAdresRec;

// Fills a record directly, past the dialog's fields, so the full name that typing would build has
// to be set by hand here: "J." and "de Vries" give "J. de Vries". The category is left as it was,
// so a test that depends on one sets it itself.
void Persoon(returndata::RecordView r, const char* voorletters, const char* achternaam, const char* geboren) {
  r.set(V::kgVoorlettersVerk, voorletters);
  r.set(V::kgAchternaamVerk, achternaam);
  r.set(V::kgGebDatVerk1, geboren);
  r.set(V::Naam, std::string(voorletters) + " " + achternaam);
}

// Ten Page Downs lead from page 0 to page 10. The title and help topic are globals that follow the
// current page, so they are read before each key and entry i of both lists belongs to page i.
TEST(ErfVerkDlg, PgDnAndPgUpWalkTheElevenTabsWithTheEndsDisabled) {
  DialoogOmgeving o;
  o.Open(0, 1);
  EXPECT_EQ(o.dlg->Pagina(), 0);
  EXPECT_FALSE(o.Control<QPushButton>("spbVorigePag")->isEnabled());
  std::vector<std::string> titels, help;
  for (int i = 0; i < 10; ++i) {
    titels.push_back(PaginaTitel);
    help.push_back(HelpOnderwerp);
    // The focused control is noted before the key is sent, so a failing step names the control
    // that had the keyboard at that moment.
    QWidget* f = QApplication::focusWidget();
    const std::string focus = f ? f->objectName().toStdString() + "/" + f->metaObject()->className() : "-";
    o.Toets(Qt::Key_PageDown);
    EXPECT_EQ(o.dlg->Pagina(), i + 1) << focus;
    EXPECT_EQ(o.dlg->TabSet()->TabIndex(), i + 1);
  }
  // The loop reads before it steps, so the eleventh page still has to be added here; without this
  // the title list would be one short.
  titels.push_back(PaginaTitel);
  help.push_back(HelpOnderwerp);
  EXPECT_FALSE(o.Control<QPushButton>("spbVolgendePag")->isEnabled());
  // One key too many at the end: the page must stay 10 and not wrap round to 0. The Page Up after
  // the walk back checks the same at page 0.
  o.Toets(Qt::Key_PageDown);
  EXPECT_EQ(o.dlg->Pagina(), 10);
  const std::vector<std::string> verwachteTitels = {
      "Verkrijger, personalia", "Verkrijger, verkrijging", "Verkrijger, verkrijging", "Verkrijger, verkrijging",
      "Verkrijger, ficties", "Verkrijger, ficties", "Verkrijger, ficties",
      "Verkrijger, bijzonderheden - bedrijfsopvolging", "Verkrijger, bijzonderheden - bedrijfsopvolging",
      "Verkrijger, bijzonderheden - bedrijfsopvolging", "Verkrijger, tax"};
  EXPECT_EQ(titels, verwachteTitels);
  EXPECT_EQ(help[0], "Dudidazadozaradaz__Verkrijger__Scherm_1__Personalia");
  EXPECT_EQ(help[3], "EfbelastingVerkrijgers_Verkrij");
  EXPECT_EQ(help[8], "Verkrijgers_Voortzetten_beding");
  EXPECT_EQ(help[9], "VerkrijgersOnderneming");
  EXPECT_EQ(help[10], "ErfbelastingVerkrijgers_Verkri");
  for (int i = 10; i > 0; --i) o.Toets(Qt::Key_PageUp);
  EXPECT_EQ(o.dlg->Pagina(), 0);
  EXPECT_FALSE(o.Control<QPushButton>("spbVorigePag")->isEnabled());
  o.Toets(Qt::Key_PageUp);
  EXPECT_EQ(o.dlg->Pagina(), 0);
}

// List 0 holds the acquirers and list 1 their partners under the same number, so F4 changes only
// the group and keeps the number. With the partner flag set, the acquirer in record 1 is captioned
// as number 2.
TEST(ErfVerkDlg, CaptionCountsThePartnerAndF4SwitchesToThePartnerAndBack) {
  DialoogOmgeving o;
  PartnerIsVerkrijger = true;
  Persoon(o.R(0, 1), "J.", "de Vries", "01011970");
  o.R(0, 1).set(V::Naam, "J. de Vries");
  o.R(0, 1).set(V::Categorie, "b");
  o.Open(0, 1);
  // The recalculation of the opening sets the flags from the return: set
  // them again as a return with a partner would.
  PartnerIsVerkrijger = true;
  // Builds the texts again from the flag just set; opening the dialog anew would recalculate and
  // lose it.
  o.dlg->UpdateTekst();
  EXPECT_EQ(o.Tekst("lblWieIsWie"), "Verkrijger nr. 2 (J. de Vries)");
  EXPECT_EQ(o.dlg->windowTitle().toStdString(), "Verkrijger nr. 2 (J. de Vries)");
  EXPECT_TRUE(o.Zichtbaar("bVorige"));
  // Cleared just before the switch, so the check further down sees only what F4 itself changed and
  // not what opening did.
  GegevensGewijzigd = false;
  o.Toets(Qt::Key_F4);
  EXPECT_EQ(o.hoofd.groep, 1);
  // The flag is set once more after the switch, because the caption's number depends on it and
  // must not rest on what the switch left behind.
  PartnerIsVerkrijger = true;
  o.dlg->UpdateTekst();
  EXPECT_EQ(o.Tekst("lblWieIsWie"), "Partner verkrijger nr. 2 (J. de Vries)");
  EXPECT_EQ(o.Tekst("bVerkEcht"), "naar verkrijger (F4)");
  EXPECT_FALSE(o.Zichtbaar("bVorige"));
  EXPECT_FALSE(o.Zichtbaar("bVolgende"));
  EXPECT_TRUE(o.Zichtbaar("lbPartnerAlleen"));
  // Viewing the partner changes nothing but the empty partner address.
  EXPECT_FALSE(GegevensGewijzigd);
  o.Toets(Qt::Key_F4);
  EXPECT_EQ(o.hoofd.groep, 0);
  EXPECT_EQ(o.Tekst("bVerkEcht"), "naar partner (F4)");
  EXPECT_TRUE(o.Zichtbaar("bVolgende"));
}

// Categories h, i and k refuse the switch even with a birth date, and category b refuses it
// without one. Only b and l with a date go to the partner.
TEST(ErfVerkDlg, F4DoesNothingOnAnInstitutionOrWithoutBirthDate) {
  struct Geval {
    const char* categorie;
    const char* geboren;
    bool wisselt;
  };
  const Geval gevallen[] = {{"h", "01011970", false}, {"i", "01011970", false}, {"k", "01011970", false},
                            {"b", "", false},         {"b", "01011970", true},  {"l", "01011970", true}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.categorie) + "/" + g.geboren);
    DialoogOmgeving o;
    Persoon(o.R(0, 2), "A.", "Bakker", g.geboren);
    o.R(0, 2).set(V::Categorie, g.categorie);
    o.Open(0, 2);
    o.Toets(Qt::Key_F4);
    // Open put the group at 0, so a 1 here can only come from F4.
    EXPECT_EQ(o.hoofd.groep, g.wisselt ? 1 : 0);
    // After a switch the same button leads back to the acquirer, so it has to be enabled on the
    // partner too.
    EXPECT_EQ(o.Control<QPushButton>("bVerkEcht")->isEnabled(), g.wisselt || o.hoofd.groep == 1);
  }
}

TEST(ErfVerkDlg, NextAcquirerDisabledOnAnUnusedRecordAndOn199) {
  DialoogOmgeving o;
  Persoon(o.R(0, 1), "A.", "Eerste", "01011970");
  o.Open(0, 1);
  auto* volgende = o.Control<QPushButton>("bVolgende");
  auto* vorige = o.Control<QPushButton>("bVorige");
  EXPECT_TRUE(volgende->isEnabled());
  // Number 1 is the first acquirer a user can step to, so there is no way back from it.
  EXPECT_FALSE(vorige->isEnabled());
  GegevensGewijzigd = false;
  QTest::mouseClick(volgende, Qt::LeftButton);
  paginawandeling::Wacht();
  EXPECT_EQ(o.hoofd.nummer, 2);
  // Record 2 was never filled in. The dialog may stand on the first unused record, to add an
  // acquirer, but may not step past it.
  EXPECT_FALSE(volgende->isEnabled());
  EXPECT_TRUE(vorige->isEnabled());
  EXPECT_FALSE(GegevensGewijzigd);  // a step changes no byte
  // The first dialog is destroyed before another record is filled and opened, so the buttons are
  // judged on a newly built dialog.
  o.dlg.reset();
  // Record 199 is given a person first; otherwise the button could be disabled because the record
  // is unused and not because it is the last.
  Persoon(o.R(0, 199), "Z.", "Laatste", "01011970");
  o.Open(0, 199);
  EXPECT_FALSE(o.Control<QPushButton>("bVolgende")->isEnabled());
}

// The three name parts are stored one by one, and the full name is joined from them with single
// spaces. The record counts as in use from then on, and the return as changed.
TEST(ErfVerkDlg, TypedSurnameBuildsTheNameOfANewAcquirer) {
  DialoogOmgeving o;
  o.Open(0, 1);
  o.Typ("kgVoorlettersVerk", "P.");
  o.Typ("kgTussenvVerk", "van");
  o.Typ("kgAchternaamVerk", "Dijk");
  EXPECT_EQ(o.R(0, 1).get(V::Naam), "P. van Dijk");
  EXPECT_TRUE(verkrijgers::VerkrijgerInGebruik(o.rd, 1));
  EXPECT_TRUE(GegevensGewijzigd);
}

// What the user types and erases again goes from the saved return: a BSN
// typed for a new acquirer and cleared leaves neither its digits nor the
// record in the file; a surname shortened leaves none of its old end.
TEST(ErfVerkDlg, ErasedAndShortenedTextLeavesTheSavedFile) {
  DialoogOmgeving o;
  o.Open(0, 1);
  // The file image before anything is typed, kept as the measure for the size after the number is
  // erased again.
  const std::string zonder = returndata::AangifteNaarBytes(o.rd);
  o.Typ("kgSofiVerk1", "123456782");
  ASSERT_EQ(o.R(0, 1).get(V::kgSofiVerk1), "123456782");
  // Proves that the digits do reach the file while they are filled in; without it the later check
  // that they are gone could pass for the wrong reason.
  ASSERT_NE(returndata::AangifteNaarBytes(o.rd).find("123456782"), std::string::npos);
  o.Typ("kgSofiVerk1", "");
  EXPECT_EQ(o.R(0, 1).get(V::kgSofiVerk1), "");
  EXPECT_TRUE(GegevensGewijzigd);
  const std::string bytes = returndata::AangifteNaarBytes(o.rd);
  EXPECT_EQ(bytes.find("123456782"), std::string::npos);
  EXPECT_FALSE(returndata::VerkrijgerWordtOpgeslagen(o.R(0, 1), 0));
  // Equal size shows that the erased record takes no room in the file, not even as an empty one.
  EXPECT_EQ(bytes.size(), zonder.size());

  // The surname lands both in its own field and in the joined name. The search goes through the
  // whole file, so a tail left behind in either of them would be found.
  o.Typ("kgVoorlettersVerk", "P.");
  o.Typ("kgAchternaamVerk", "Dijkstra-Oosterhuis");
  ASSERT_EQ(o.R(0, 1).get(V::Naam), "P. Dijkstra-Oosterhuis");
  o.Typ("kgAchternaamVerk", "Dijkstra");
  EXPECT_EQ(o.R(0, 1).get(V::Naam), "P. Dijkstra");
  const std::string kort = returndata::AangifteNaarBytes(o.rd);
  EXPECT_NE(kort.find("Dijkstra"), std::string::npos);
  EXPECT_EQ(kort.find("Oosterhuis"), std::string::npos);
}

// "Kopieer adres overledene" with a surname still in its field: the name
// is stored first, so the caption shows it at once, and the address is
// copied.
TEST(ErfVerkDlg, CopyingTheAddressStoresTheNameStillBeingTyped) {
  DialoogOmgeving o;
  returndata::RecordView overledene = o.rd.Adres(returndata::AdresNr::Overledene);
  overledene.set(A::Straat, "Kerkstraat");
  overledene.set(A::Woonplaats, "Ede");
  o.Open(0, 1);
  o.Typ("kgVoorlettersVerk", "A.");
  // The initials alone already form a name, so the caption shows "(A.)" before there is a surname.
  EXPECT_NE(o.dlg->windowTitle().toStdString().find("(A.)"), std::string::npos);
  ASSERT_TRUE(o.TypZonderVerlaten("kgAchternaamVerk", "Jansen"));
  o.KlikOp("CopyPersonalia");
  EXPECT_EQ(o.R(0, 1).get(V::Naam), "A. Jansen");
  EXPECT_NE(o.dlg->windowTitle().toStdString().find("(A. Jansen)"), std::string::npos)
      << o.dlg->windowTitle().toStdString();
  EXPECT_EQ(o.R(0, 1).sub(V::Adres).get(A::Straat), "Kerkstraat");
  EXPECT_EQ(o.R(0, 1).sub(V::Adres).get(A::Woonplaats), "Ede");
}

TEST(ErfVerkDlg, PartnerAddressCopiedOnlyWhenWhollyEmpty) {
  DialoogOmgeving o;
  Persoon(o.R(0, 1), "A.", "Eerste", "01011970");
  returndata::RecordView a = o.R(0, 1).sub(V::Adres);
  a.set(A::Straat, "Dorpsstraat");
  a.set(A::Huisnummer, "12");
  a.set(A::Postcode, "1234 AB");
  a.set(A::Woonplaats, "Ede");
  a.set(A::Landcode, "NLD");
  // The partner lives abroad: a street and city, no postcode or number.
  returndata::RecordView p = o.R(1, 1).sub(V::Adres);
  p.set(A::Straat, "Rue Haute");
  p.set(A::Woonplaats, "Bruxelles");
  // Opening on the partner list is what triggers the copy. Street and city are filled, so the
  // address is not empty and nothing may be taken over, although the other fields are blank.
  o.Open(1, 1);
  EXPECT_EQ(p.get(A::Straat), "Rue Haute");
  EXPECT_EQ(p.get(A::Woonplaats), "Bruxelles");
  o.dlg.reset();
  // Street and city were the only fields filled in, so clearing them makes the address wholly
  // empty. The next opening then copies all five fields, the country code included.
  p.set(A::Straat, "");
  p.set(A::Woonplaats, "");
  o.Open(1, 1);
  EXPECT_EQ(p.get(A::Straat), "Dorpsstraat");
  EXPECT_EQ(p.get(A::Huisnummer), "12");
  EXPECT_EQ(p.get(A::Postcode), "1234 AB");
  EXPECT_EQ(p.get(A::Woonplaats), "Ede");
  EXPECT_EQ(p.get(A::Landcode), "NLD");
}

TEST(ErfVerkDlg, PersonPageOfThePartnerAndOfAnInstitution) {
  DialoogOmgeving o;
  Persoon(o.R(0, 2), "J.", "de Vries", "01011970");
  // The partner's own record is blank; the name shown beside "partner van" comes from record 2 of
  // the acquirers.
  o.Open(1, 2);
  EXPECT_FALSE(o.Zichtbaar("CopyPersonalia"));
  EXPECT_FALSE(o.Zichtbaar("kgCatVerk1"));
  EXPECT_FALSE(o.Zichtbaar("gbCategorie"));
  EXPECT_TRUE(o.Zichtbaar("kgStraatVerk"));
  EXPECT_EQ(o.Tekst("lbCategorie"), "Verkrijgingscategorie (via F4)");
  EXPECT_EQ(o.Tekst("lbAchternaam"), "Achternaam");
  EXPECT_EQ(o.Tekst("lbPartnerVanNaam"), "J. de Vries");
  EXPECT_TRUE(o.Zichtbaar("lbPartnerVan"));
  o.dlg.reset();
  // Only a surname is stored, without initials, birth date or category, and the page still has to
  // come up with the wording for an institution.
  o.R(0, 3).set(V::kgAchternaamVerk, "Stichting Goed");
  o.Open(0, 3);
  EXPECT_EQ(o.Tekst("lbBSN"), "BSN/RSIN");
  EXPECT_FALSE(o.Zichtbaar("lbLeeftijd"));
  EXPECT_TRUE(o.Zichtbaar("kgCatVerk1"));
  EXPECT_TRUE(o.Zichtbaar("CopyPersonalia"));
}

TEST(ErfVerkDlg, CategoryHighlightAndClick) {
  struct Geval {
    const char* categorie;
    const char* gemarkeerd;
  };
  // An empty category marks the same label as "l", so a new acquirer never shows a list without a
  // marked line.
  const Geval gevallen[] = {{"b", "lCatB"}, {"l", "lCatL"}, {"", "lCatL"}, {"k", "lCatK"}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.categorie);
    DialoogOmgeving o;
    Persoon(o.R(0, 1), "A.", "Eerste", "01011970");
    o.R(0, 1).set(V::Categorie, g.categorie);
    o.Open(0, 1);
    for (const char* id : {"lCatA", "lCatB", "lCatK", "lCatL"})
      EXPECT_EQ(o.Control(id)->property("gemarkeerd").toBool(), std::string(id) == g.gemarkeerd) << id;
  }
  DialoogOmgeving o;
  Persoon(o.R(0, 1), "A.", "Eerste", "01011970");
  o.Open(0, 1);
  // Opening may set the flag, so it is cleared here and the last check proves that the click
  // itself marks the return as changed.
  GegevensGewijzigd = false;
  QTest::mouseClick(o.Control("lCatF"), Qt::LeftButton);
  paginawandeling::Wacht();
  EXPECT_EQ(o.R(0, 1).get(V::Categorie), "f");
  EXPECT_TRUE(o.Control("lCatF")->property("gemarkeerd").toBool());
  EXPECT_TRUE(GegevensGewijzigd);
}

// Under Blauw the pages stand in the navy background: every caption on the
// person page (the marked category among them) and on the acquisition page
// and every Nee/Ja stands out from it in the dialog's own pixels.
TEST(ErfVerkDlg, UnderBlauwTheTextsOfThePagesStandOutFromTheNavyBackground) {
  using namespace kleurmeting;
  // The colours are shared by the whole program. They are kept here and put back at the end, after
  // the inner block has destroyed the dialog, so later tests start from the same scheme.
  const ZylForms::TKleurRij begin = ZylForms::HuidigeKleuren();
  {
    DialoogOmgeving o;
    ZylForms::ZetOpmaker(&ZylForms::ZetOpmaakVanKlassen);  // as the program's main window does
    o.venster->SetKleur('B');
    Persoon(o.R(0, 1), "A.", "Eerste", "01011970");
    o.R(0, 1).set(V::Categorie, "b");
    o.Open(0, 1);
    ASSERT_TRUE(o.Control("lCatB")->property("gemarkeerd").toBool());
    for (int pagina : {0, 1}) {
      SCOPED_TRACE("page " + std::to_string(pagina));
      if (pagina > 0) o.Toets(Qt::Key_PageDown);
      ASSERT_EQ(o.dlg->Pagina(), pagina);
      QScrollArea* rol = o.dlg->PaginaRol(pagina);
      ASSERT_NE(rol, nullptr);
      QWidget* dlg = o.dlg.get();
      // The visible part of the page in the dialog's coordinates, the same ones the grabbed image
      // uses. Text scrolled out of it has no pixels there to measure.
      const QRect zicht(rol->viewport()->mapTo(dlg, QPoint(0, 0)), rol->viewport()->size());
      const QImage beeld = dlg->grab().toImage();
      int gemeten = 0;
      // Hidden, blank and partly scrolled-out texts are passed over, and only what is really
      // measured is counted.
      const auto meet = [&](QWidget* w, const QRect& vlak, const QString& tekst) {
        if (!w->isVisibleTo(dlg) || tekst.trimmed().isEmpty() || !zicht.contains(vlak)) return;
        ++gemeten;
        EXPECT_GE(TekstContrast(beeld, vlak), 3.0) << w->objectName().toStdString() << " \"" << tekst.toStdString() << '"';
      };
      for (QLabel* l : rol->widget()->findChildren<QLabel*>())
        meet(l, QRect(l->mapTo(dlg, QPoint(0, 0)), l->size()), l->text());
      // For a radio button only the area of its caption is measured, so the round button beside it
      // cannot lend contrast to the text.
      for (QRadioButton* k : rol->widget()->findChildren<QRadioButton*>())
        meet(k, Vlakken(k, dlg).opschrift, k->text());
      // Keeps the test from passing when nearly everything was skipped.
      EXPECT_GT(gemeten, 10);
    }
  }
  ZylForms::ZetOpmaker(nullptr);
  ZylForms::ZetKleuren(begin);
  ZylForms::ZetLabelKleurenUitSchema();
}

TEST(ErfVerkDlg, ShiftF1AndAltKGoToTheMainWindow) {
  DialoogOmgeving o;
  o.Open(0, 1);
  o.Toets(Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(o.hoofd.naslag, 1);
  o.Toets(Qt::Key_K, Qt::AltModifier);
  EXPECT_EQ(o.hoofd.kapitaliseren, 1);
}

}  // namespace

namespace {

using namespace verkrijgerstest;

// Both sets run over five numbers: the first from 1 to 5, the second from 6 to 10 but shown as 1
// to 5, so 6 reads "1" and 10 reads "5".
TEST(ErfVerkDlg, BusinessNumberButtonsStopAtTheEnds) {
  DialoogOmgeving o;
  o.rd.HuidigABNummer = 1;
  o.rd.HuidigOndernemingNummer = 6;
  o.Open(0, 1);
  for (int i = 0; i < 8; ++i) o.Toets(Qt::Key_PageDown);
  ASSERT_EQ(o.dlg->Pagina(), 8);
  auto klik = [&](const char* naam) {
    QTest::mouseClick(o.Control(naam), Qt::LeftButton);
    paginawandeling::Wacht();
  };
  klik("bVorigeAB");
  EXPECT_EQ(o.rd.HuidigABNummer, 1);
  // Four clicks go from 1 to 5; the other two must do nothing.
  for (int i = 0; i < 6; ++i) klik("bVolgendeAB");
  EXPECT_EQ(o.rd.HuidigABNummer, 5);
  EXPECT_EQ(o.Tekst("lbNummerAB"), "5");
  o.Toets(Qt::Key_PageDown);
  ASSERT_EQ(o.dlg->Pagina(), 9);
  EXPECT_EQ(o.Tekst("lbNummerOnd"), "1");
  for (int i = 0; i < 6; ++i) klik("bVolgendeOnd");
  EXPECT_EQ(o.rd.HuidigOndernemingNummer, 10);
  EXPECT_EQ(o.Tekst("lbNummerOnd"), "5");
  for (int i = 0; i < 6; ++i) klik("bVorigeOnd");
  EXPECT_EQ(o.rd.HuidigOndernemingNummer, 6);
}

}  // namespace

namespace {

TEST(ErfVerkDlg, TheTabSetTakesTheSchemesColoursAndThePagesColourForTheSelectedTab) {
  verkrijgerstest::DialoogOmgeving o;
  o.Open(0, 1);
  TNbTabset* t = o.dlg->TabSet();
  EXPECT_EQ(t->UnselectedColor(), wtAlgAll::NaarQColor(KleurKnop));
  EXPECT_EQ(t->BackgroundColor(), wtAlgAll::NaarQColor(KleurPaneel));
  EXPECT_EQ(t->SelectedTextcolor(), wtAlgAll::NaarQColor(KleurTekst));
  for (int i = 0; i < 3; ++i) {
    QWidget* pagina = o.dlg->PaginaWidget(o.dlg->Pagina());
    // The page's own background role is asked for, so the comparison holds whichever palette role
    // the page is painted with.
    EXPECT_EQ(t->SelectedColor(), pagina->palette().color(pagina->backgroundRole())) << "page " << o.dlg->Pagina();
    o.Toets(Qt::Key_PageDown);
  }
}

}  // namespace

namespace {

// The values of the tax part of the acquisition page end where the other
// amounts end, those given as text included: drawn as the amounts are,
// from the same left edge, in as many characters of the amounts' fixed
// pitch font (the test's platform may give a proportional one, where only
// equal texts end at the same pixel).
TEST(ErfVerkDlg, TheTaxPartsAmountsEndInOneColumn) {
  verkrijgerstest::DialoogOmgeving o;
  Persoon(o.R(0, 1), "J.", "de Vries", "01011970");
  o.R(0, 1).set(V::Categorie, "b");
  o.Open(0, 1);
  o.Toets(Qt::Key_PageDown);
  ASSERT_EQ(o.dlg->Pagina(), 1);
  QWidget* pagina = o.dlg->PaginaWidget(1);
  // One amount label serves as the measure for the others. The cast also fails when a value is
  // drawn by another kind of label.
  auto* maat = qobject_cast<TCalcLabel*>(o.Control("clBelastbaar"));
  ASSERT_NE(maat, nullptr);
  const QPoint links = maat->mapTo(pagina, QPoint(0, 0));
  for (const char* naam : {"clTotVerkr", "clBelVlgsTabel", "clTariefBel", "lblToonVrijstel", "lblToonGeheven",
                           "clSaldo_Belasting"}) {
    SCOPED_TRACE(naam);
    auto* w = qobject_cast<TCalcLabel*>(o.Control(naam));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->mapTo(pagina, QPoint(0, 0)).x(), links.x());
    EXPECT_EQ(w->HetType(), maat->HetType());
    EXPECT_EQ(w->font(), maat->font());
    // With the same left edge and font, an equal number of characters, padding included, makes the
    // amounts end in one column.
    EXPECT_EQ(w->Caption().size(), maat->Caption().size()) << "[" << w->Caption() << "]";
    if (w->Caption() == maat->Caption()) {
      EXPECT_EQ(w->width(), maat->width());
    }
  }
}

}  // namespace
