// The page tables: the builder's controls, the binding in table order, the
// rules applied by name, the lower-case column option, and the page walker
// over a small screen of two pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "platform/messages.h"
#include "returndata/records/returndata.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/opmaak.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/paginatabel/paginaregels.h"
#include "ui/screens/paginatabel/tabelscherm.h"

namespace {

using namespace paginatabel;
using returndata::KeuzeNr;
using returndata::TekstNr;
using returndata::TellerIndex;
namespace TPersoonRec = returndata::TPersoonRec;
namespace TAdresRec = returndata::TAdresRec;

// Rows that repeat an id extend one grid: the two kgNaam rows give columns 0 and 1 of a single
// row, the two kgAantallen rows give rows 0 and 1 of a single column. The tests below count on
// these ids, positions and record indices, and kTsv repeats them, so a change here has to be made
// there too.
std::vector<TPaginaDef> Tabellen() {
  std::vector<TPaginaDef> p(2);
  p[0].naam = "Eerste";
  p[0].rijen = {
      Kop("Gegevens"),
      Grid("Datum in ###+", "kgDatum", DatumCel(), TekstVeld(TekstNr{4})),
      Grid("Naam", "kgNaam", TekstCel(10, 0), PersoonVeld(1, TPersoonRec::Voorletters)),
      Grid("", "kgNaam", TekstCel(34, 1), PersoonVeld(1, TPersoonRec::Achternaam)),
      Grid("Postcode", "kgPostcode", TekstCel(10), AdresVeld(1, TAdresRec::Postcode)),
      Grid("Soort", "kgSoort", LetterCel("AaBb"), KeuzeVeld(KeuzeNr{7})),
      Radio("Geslacht", "ErgGeslacht", {"Man", "Vrouw"}, TekstVeld(TekstNr{136})),
      Label("Invullen1", "Vul de datum in", loAttentie).Naast(),
      Calc("Leeftijd", "clLeeftijd", valInt, 0, 3, TellerVeld(TellerIndex{110})),
      Knop("btnKopieer", "Kopieer"),
  };
  p[1].naam = "Tweede";
  p[1].rijen = {
      Grid("Aantal kinderen", "kgAantallen", GetalCel(valPosInt, 2, 0, 0), TellerVeld(TellerIndex{19})),
      Grid("Aantal vooroverleden", "kgAantallen", GetalCel(valPosInt, 2, 0, 1), TellerVeld(TellerIndex{91})),
      Grid("Percentage", "kgPerc", PercentageCel(5, 2), BedragVeld(returndata::BedragIndex{3})),
      Grid("BSN", "kgBsn", TekstCel(9, 0), PersoonVeld(7, TPersoonRec::BSN)),
      Grid("", "kgBsn", AlleenLezenCel(2, 1), PersoonVeld(7, TPersoonRec::BSNControle)),
      Check("Bijlage", "cbBijlage", KeuzeVeld(KeuzeNr{41})),
  };
  return p;
}

class TestScherm : public TTabelScherm {
  Q_OBJECT
 public:
  TestScherm() : TTabelScherm(nullptr, Tabellen()) {
    setObjectName("Test");
    resize(900, 600);
  }
};

// The limit is inclusive: Tot(0) still walks page 0 and leaves out the pages after it.
paginawandeling::WandelOpties Tot(int pagina) {
  paginawandeling::WandelOpties o;
  o.totPagina = pagina;
  return o;
}

// The return, the variable list and the two change flags are global and outlive a test, so this
// fixture empties them around the screen. The message recorder is declared before the screen, so
// it exists before the screen is made and is destroyed after it.
struct Omgeving {
  platform::ScopedRecordingMessages berichten;
  returndata::ReturnData& rd = returndata::aangifte();
  std::unique_ptr<TestScherm> scherm;
  Omgeving() {
    // Cleared before the screen is made, so that no value left by an earlier test is bound or
    // shown.
    returndata::WisAangifte();
    scherm.reset(MaakForm<TestScherm>());
    scherm->InitSubForm(nullptr);
    scherm->StartOpPagina(0);
    scherm->show();
    // Qt gives keyboard focus only inside the active window, and the tests type into cells. The
    // result of the wait is dropped, so a window that is not activated in time does not fail the
    // test at this point.
    scherm->activateWindow();
    (void)QTest::qWaitForWindowActive(scherm.get());
    paginawandeling::Wacht();
  }
  ~Omgeving() {
    // The destructor body runs before the members are destroyed. Without this explicit reset the
    // screen would still exist while the variable list and the return are emptied under it.
    scherm.reset();
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    UpdateNodig = false;
    returndata::WisAangifte();
  }
};

// A screen of three pages whose pages are made when first needed, as the
// program's start makes them; it counts the announcements of made pages
// and the clicks on the third page's button.
class LaterScherm : public TTabelScherm {
  Q_OBJECT
 public:
  LaterScherm() : TTabelScherm(nullptr, DriePaginas()) {}
  // Static because it supplies an argument for the base constructor, when no LaterScherm object
  // exists yet.
  static std::vector<TPaginaDef> DriePaginas() {
    std::vector<TPaginaDef> p = Tabellen();
    p.push_back({"Derde", {Knop("btnDerde", "Derde"), Grid("Naam", "kgDerde", TekstCel(10), TekstVeld(TekstNr{5}))}});
    return p;
  }
  // Set only after the base constructor has run, and a virtual call made in that constructor would
  // not reach the PaginaKlaar below. The counts can therefore start only with Bouw(), also for a
  // page that was made together with the screen.
  std::vector<int> klaar = std::vector<int>(3, 0);
  int klikken = 0;

 protected:
  // The page has to be in the book already when it is announced: indexOf gives -1 for an unknown
  // widget, which would index outside klaar. Each announcement of the third page adds a
  // connection, so announcing it twice would make one click count as two.
  void PaginaKlaar(QWidget* pagina) override {
    ++klaar[static_cast<std::size_t>(Boek()->indexOf(pagina))];
    if (auto* k = ZoekControl<QToolButton>(pagina, "btnDerde")) connect(k, &QToolButton::clicked, this, [this] { ++klikken; });
  }
};

// The switch is static and holds for every screen made while it is on. The destructor turns it off
// however the test ends, also after a failed ASSERT. It does not restore an earlier value but sets
// false, which the other tests rely on.
struct PaginasLater {
  PaginasLater() { TZylHoofdForm::ZetSchermenNaEersteTekening(true); }
  ~PaginasLater() { TZylHoofdForm::ZetSchermenNaEersteTekening(false); }
};

TEST(TabelSchermLater, APageIsMadeWhenAskedForOrShownOnceWithTheScreensState) {
  // Declared before the screen, because the switch has to be on when the screen is constructed;
  // with it off, all pages would be made at once and the checks below would fail.
  PaginasLater later;
  LaterScherm s;
  EXPECT_TRUE(s.PaginaGemaakt(0));
  EXPECT_FALSE(s.PaginaGemaakt(1));
  EXPECT_FALSE(s.PaginaGemaakt(2));
  // Looks for the widget itself, so that the answer of PaginaGemaakt is not the only evidence that
  // page 1 does not exist.
  EXPECT_EQ(s.findChild<TKolomGrid*>("kgAantallen"), nullptr);
  // The page made with the screen reaches the screen's own class once the
  // screen is built, without the screen asking for it.
  EXPECT_EQ(s.klaar, (std::vector<int>{0, 0, 0}));
  s.Bouw();
  EXPECT_EQ(s.klaar, (std::vector<int>{1, 0, 0}));
  // The page names are there from the start: the table of contents needs them.
  EXPECT_EQ(s.Boek()->PaginaNamen(), (std::vector<std::string>{"Eerste", "Tweede", "Derde"}));

  s.InitSubForm(nullptr);
  // Set while page 1 has not been made yet: its grid can only be read-only afterwards if making a
  // page takes over the state of the screen.
  s.SetAlleenLezen(true);
  // Asked for: made, announced, and read-only as the screen is.
  QWidget* tweede = s.PaginaWidget(1);
  ASSERT_TRUE(s.PaginaGemaakt(1));
  auto* grid = ZoekControl<TKolomGrid>(tweede, "kgAantallen");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->AlleenLezen());
  // Shown: made, and its button is connected once.
  s.Boek()->setCurrentIndex(2);
  ASSERT_TRUE(s.PaginaGemaakt(2));
  auto* knop = ZoekControl<QToolButton>(s.PaginaWidget(2), "btnDerde");
  ASSERT_NE(knop, nullptr);
  knop->click();
  EXPECT_EQ(s.klikken, 1);
  // Asking for a finished page again, or leaving it and coming back, must not make or announce it
  // a second time; the counts stay at 1 for each page and nothing is left for MaakVolgendePagina.
  s.PaginaWidget(2);
  s.Boek()->setCurrentIndex(0);
  s.Boek()->setCurrentIndex(2);
  EXPECT_EQ(s.klaar, (std::vector<int>{1, 1, 1}));
  EXPECT_FALSE(s.MaakVolgendePagina());
}

TEST(TabelSchermLater, TheNextPageIsMadeOnePerCallInOrder) {
  PaginasLater later;
  LaterScherm s;
  s.Bouw();
  // The result tells whether a page was made. Page 0 came with the screen, so of three pages two
  // are left: the calls give true, true and then false.
  EXPECT_TRUE(s.MaakVolgendePagina());
  EXPECT_TRUE(s.PaginaGemaakt(1));
  EXPECT_FALSE(s.PaginaGemaakt(2));
  EXPECT_TRUE(s.MaakVolgendePagina());
  EXPECT_FALSE(s.MaakVolgendePagina());
  EXPECT_EQ(s.klaar, (std::vector<int>{1, 1, 1}));
  // Without the switch every page is made with the screen.
  TZylHoofdForm::ZetSchermenNaEersteTekening(false);
  LaterScherm alles;
  alles.Bouw();
  EXPECT_TRUE(alles.PaginaGemaakt(1) && alles.PaginaGemaakt(2));
  // Bouw() announces the pages that exist by then, so three pages made early are reported once
  // each, just as pages made later are.
  EXPECT_EQ(alles.klaar, (std::vector<int>{1, 1, 1}));
}

TEST(PaginaBouwer, OneGridPerIdSizedToItsCellsWithNamedLabels) {
  Omgeving o;
  QWidget* p0 = o.scherm->PaginaWidget(0);
  auto* naam = ZoekControl<TSchermGrid>(p0, "kgNaam");
  ASSERT_NE(naam, nullptr);
  // Two table rows with the same id but columns 0 and 1 become a grid of two columns and one row;
  // kgAantallen further down is the reverse, one column with two rows.
  EXPECT_EQ(naam->KolomCount(), 2);
  EXPECT_EQ(naam->RijCount(), 1);
  EXPECT_EQ(naam->Kolom(0).MaxKars(), 10);
  EXPECT_EQ(naam->Kolom(1).MaxKars(), 34);
  // ZoekControl returns a single control, so a second grid of the same name would go unnoticed
  // without this count.
  EXPECT_EQ(p0->findChildren<TSchermGrid*>(QString("kgNaam")).size(), 1);
  auto* aantallen = ZoekControl<TSchermGrid>(o.scherm->PaginaWidget(1), "kgAantallen");
  ASSERT_NE(aantallen, nullptr);
  EXPECT_EQ(aantallen->KolomCount(), 1);
  EXPECT_EQ(aantallen->RijCount(), 2);

  // The caption of a grid becomes a label named "lbl" plus the grid's id; the rules use that name
  // to address it, as with lblkgNaam in the state test.
  auto* label = ZoekControl<TNewLabel>(p0, "lblkgDatum");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Caption(), "Datum in 2021") << "year code replaced";
  auto* groep = ZoekControl<TZylCustomRadioGroup>(p0, "ErgGeslacht");
  ASSERT_NE(groep, nullptr);
  // The keys come from the first letters of the choices in lower case: "Man" gives m and "Vrouw"
  // gives v, the letters that kTsv lists for this group.
  EXPECT_EQ(groep->HotChar(0), 'm');
  EXPECT_EQ(groep->HotChar(1), 'v');
  EXPECT_NE(ZoekControl<QToolButton>(p0, "btnKopieer"), nullptr);
  EXPECT_NE(ZoekControl<TCalcLabel>(p0, "clLeeftijd"), nullptr);
  EXPECT_TRUE(ZoekControl<TSchermGrid>(o.scherm->PaginaWidget(1), "kgBsn")->Kolom(1).Readonly());
  EXPECT_TRUE(ZoekControl<TSchermGrid>(p0, "kgSoort")->KleineLetter(0));
}

// A text that the next row continues beside starts a line: it stands in
// the caption column and its continuation on the same line; a text that
// nothing continues keeps a line of its own, and the next one goes below.
TEST(PaginaBouwer, ATextContinuedBesideStartsALineWithItsContinuation) {
  QWidget pagina;
  const std::vector<TPaginaRij> rijen = {
      Label("lbVrijstelling", "Vrijstelling"),
      Label("lblToonVrijstel", "21.282", loGetal).Naast(),
      Label("lbLos", "Een tekst op een regel van zichzelf"),
      Label("lbOnder", "Daaronder"),
  };
  // Built on a bare widget without a screen, so that only the placing of the rows is tested, with
  // no binding or page switching involved.
  BouwPagina(&pagina, rijen);
  pagina.resize(700, 300);
  // The positions are compared after the page has been shown and the layout has had its turn;
  // before that the rectangles need not be the final ones.
  pagina.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pagina));
  paginawandeling::Wacht();
  // Gives a control's rectangle in page coordinates, so that controls with different parents can
  // be compared. A name that is not found fails the test but returns an empty rectangle, so the
  // remaining checks run without a null pointer.
  auto plek = [&](const char* naam) {
    QWidget* w = ZoekControl<QWidget>(&pagina, naam);
    EXPECT_NE(w, nullptr) << naam;
    return w ? QRect(w->mapTo(&pagina, QPoint(0, 0)), w->size()) : QRect();
  };
  const QRect kop = plek("lbVrijstelling"), tekst = plek("lblToonVrijstel");
  // Centres are compared instead of tops, with two pixels of slack, since the two labels have
  // different styles and may differ in height.
  EXPECT_LE(std::abs(kop.center().y() - tekst.center().y()), 2) << "the continuation is on the caption's line";
  EXPECT_GT(tekst.left(), kop.right());
  // QRect::bottom() is the last row of pixels inside the rectangle, so a larger top means that the
  // labels do not overlap at all.
  EXPECT_GT(plek("lbLos").top(), kop.bottom());
  EXPECT_GT(plek("lbOnder").top(), plek("lbLos").bottom());
}

// A label is made in the font the screen's class styling gives it, so its
// text is measured once: styling the page afterwards (as a screen and a
// page made later are styled) changes no label's font, size or place.
TEST(PaginaBouwer, ALabelIsMadeInTheClassFontSoStylingMovesNothing) {
  QWidget pagina;
  const std::vector<TPaginaRij> rijen = {
      Kop("Gegevens"),
      Grid("Datum van overlijden in 2021", "kgDatum", DatumCel(), TekstVeld(TekstNr{4})),
      Label("Invullen1", "Vul datum overlijden in", loAttentie).Naast(),
      Label("lbInfo", "Adres(sen) vanaf 2021 niet meer verzonden", loInfo),
      Label("lbKop", "Totalen", loGroteKop),
      Label("lbKlein", "toelichting", loKlein),
  };
  BouwPagina(&pagina, rijen);
  const QList<TNewLabel*> labels = pagina.findChildren<TNewLabel*>();
  // The grid's caption and the four Label rows already make five. Without this minimum the loops
  // below would pass on an empty list.
  ASSERT_GE(labels.size(), 5);
  struct Staat {
    QFont font;
    QRect plek;
  };
  // Filled in the order of labels, and that same list is walked again after the styling, so index
  // i means the same label in both.
  std::vector<Staat> voor;
  for (TNewLabel* l : labels) voor.push_back({l->font(), l->geometry()});
  ZylForms::ZetOpmaakVanKlassen(&pagina, Venstermaten.FontGrootte, Venstermaten.FontNaam);
  for (int i = 0; i < labels.size(); ++i) {
    const TNewLabel* l = labels[i];
    EXPECT_EQ(l->font().toString(), voor[static_cast<std::size_t>(i)].font.toString()) << l->objectName().toStdString();
    EXPECT_EQ(l->geometry(), voor[static_cast<std::size_t>(i)].plek) << l->objectName().toStdString();
  }
}

// A computed total under a grid column: the column is widened for the
// total's widest value, so the total is measured with as many characters
// as every value it shows (a sample of a shorter default once left it a
// character short), and it is as wide as it then needs.
TEST(PaginaBouwer, ATotalUnderAColumnGetsTheWidthOfItsWidestValue) {
  QWidget pagina;
  const std::vector<TPaginaRij> rijen = {
      Grid("", "kgRegels", TekstCel(10, 0, 0), TekstVeld(TekstNr{1})),
      Grid("", "kgRegels", GetalCel(valInt, 8, 1, 0), TellerVeld(TellerIndex{110})),
      Calc("", "clTotaal", valInt, 0, 12, TellerVeld(TellerIndex{111})).Kolom("kgRegels", 1),
  };
  BouwPagina(&pagina, rijen);
  pagina.resize(700, 300);
  pagina.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pagina));
  paginawandeling::Wacht();
  {
    auto* c = ZoekControl<TCalcLabel>(&pagina, "clTotaal");
    ASSERT_NE(c, nullptr);
    // The length of the text the label was built with, read before any value is set; this is the
    // text the column width was measured from.
    const std::size_t gemeten = c->Caption().size();
    // One digit, three digits and both ends of the 32-bit range must all give a caption of the
    // same length, so short values have to be padded. The lowest value is written as a subtraction
    // because 2147483648 does not fit in an int.
    for (std::int32_t waarde : {0, 999, 2147483647, -2147483647 - 1}) {
      TWaardeRec w;
      w.Soort = valInt;
      w.Getal = waarde;
      c->ZetWaarde(w);
      EXPECT_EQ(c->Caption().size(), gemeten) << waarde;
    }
    // sizeHint follows the current caption, which after the loop is that of the last value. The
    // sample text is put back so that the width is compared with what the sample needs.
    c->SetCaption(c->VoorbeeldTekst());
    EXPECT_GE(c->width(), c->sizeHint().width());
  }
}

TEST(PaginaBouwer, ATableNamingOneIdForTwoControlsIsRefused) {
  QWidget w;
  const std::vector<TPaginaRij> rijen = {Grid("A", "x", TekstCel(3), TekstVeld(TekstNr{1})),
                                         Radio("B", "x", {"Ja", "Nee"}, KeuzeVeld(KeuzeNr{1}))};
  // Repeating an id is allowed for the cells of one grid, but here "x" is first a grid and then a
  // radio group, and a name must lead to one control.
  EXPECT_THROW(BouwPagina(&w, rijen), EPaginaTabelFout);
}

TEST(PaginaKoppeling, BindsInTableOrderOnlyTheCurrentPage) {
  Omgeving o;
  // The heading, the loose label and the button are absent because they have no field, and kgNaam
  // appears once although it has two columns.
  EXPECT_EQ(paginawandeling::GebondenNamen(),
            (std::vector<std::string>{"kgDatum", "kgNaam", "kgPostcode", "kgSoort", "ErgGeslacht", "clLeeftijd"}));
  // Page 1 has not been opened, so its order is derived from its table rows and not from the live
  // binding.
  EXPECT_EQ(GebondenIds(o.scherm->Rijen(1)),
            (std::vector<std::string>{"kgAantallen", "kgPerc", "kgBsn", "cbBijlage"}));
}

TEST(PaginaKoppeling, TheBoundFieldIsAskedAgainOnEveryBinding) {
  // A screen whose row gets its field from a function instead of a fixed place. The function
  // receives the context of the moment, so the same row can show person 1 and later person 3.
  struct Scherm : TTabelScherm {
    Scherm() : TTabelScherm(nullptr, Pagina()) {}
    static std::vector<TPaginaDef> Pagina() {
      std::vector<TPaginaDef> p(1);
      p[0].naam = "P";
      p[0].rijen = {Grid("Naam", "kgNaam", TekstCel(10),
                         [](returndata::ReturnData& rd, const TKoppelContext& c) {
                           return wtAlg32::TVariabele::Veld(rd.Persoon(c.entry), TPersoonRec::Voorletters);
                         })};
      return p;
    }
    // Passes the current entry on to the field function. The member is set after the base
    // constructor has run, so the context is valid only for bindings made after construction.
    TKoppelContext KoppelContext() const override { return {0, 0, entry, 0}; }
    int entry = 1;
  };
  platform::ScopedRecordingMessages berichten;
  returndata::WisAangifte();
  returndata::aangifte().Persoon(1).set(TPersoonRec::Voorletters, "A.B.");
  returndata::aangifte().Persoon(3).set(TPersoonRec::Voorletters, "C.D.");
  std::unique_ptr<Scherm> s(MaakForm<Scherm>());
  s->InitSubForm(nullptr);
  s->StartOpPagina(0);
  auto* g = ZoekControl<TSchermGrid>(s.get(), "kgNaam");
  // Searched for within the cell text, so that padding around the initials makes no difference.
  EXPECT_NE(g->Cells(0, 0).find("A.B."), std::string::npos);
  s->entry = 3;
  // Changing entry alone does not touch the grid; the refresh has to bind again and so call the
  // field function with entry 3.
  s->VolledigVerversen();
  EXPECT_NE(g->Cells(0, 0).find("C.D."), std::string::npos);
  // The same order as in Omgeving, done by hand because this test makes its own screen: first the
  // screen, then the variable list, then the return.
  s.reset();
  wtAlg32::Varlijst->MaakLeeg();
  returndata::WisAangifte();
}

TEST(PaginaRegels, StatesAreAppliedByName) {
  Omgeving o;
  QWidget* p0 = o.scherm->PaginaWidget(0);
  auto* datum = ZoekControl<TSchermGrid>(p0, "kgDatum");
  auto* label = ZoekControl<TNewLabel>(p0, "Invullen1");
  // The same enabled state works out differently per control: a grid stops accepting input, which
  // IsInvoerbaar shows, while a label is disabled as a widget.
  PasToestandenToe(p0, {Ingeschakeld("kgDatum", false), Zichtbaar("Invullen1", false),
                        Ingeschakeld("lblkgNaam", false)});
  EXPECT_FALSE(datum->IsInvoerbaar()) << "a grid becomes inactive";
  // isVisibleTo looks at the label's own state relative to the page, so the outcome does not
  // depend on whether the page and its window are on screen.
  EXPECT_FALSE(label->isVisibleTo(p0));
  EXPECT_FALSE(ZoekControl(p0, "lblkgNaam")->isEnabled());
  PasToestandenToe(p0, {Ingeschakeld("kgDatum", true), Zichtbaar("Invullen1", true),
                        Tekst("Invullen1", "Anders"), Stijl("Invullen1", loAlarm)});
  EXPECT_TRUE(datum->IsInvoerbaar());
  EXPECT_TRUE(label->isVisibleTo(p0));
  EXPECT_EQ(label->Caption(), "Anders");
  EXPECT_EQ(label->LabelOpmaak(), loAlarm);
  // An unknown id, and a text for a control that takes none such as a grid, raise an error instead
  // of being skipped, so a typing mistake in a rule comes to light.
  EXPECT_THROW(PasToestandenToe(p0, {Zichtbaar("bestaatNiet", true)}), EPaginaTabelFout);
  EXPECT_THROW(PasToestandenToe(p0, {Tekst("kgDatum", "x")}), EPaginaTabelFout);
}

TEST(PaginaRegels, TheLastStateOfAnIdCounts) {
  std::vector<TToestand> l;
  VoegToe(l, {"a", "b"}, true);
  l.push_back(Ingeschakeld("a", false));
  // The last argument makes this a visibility state instead of an enabled state. The list now
  // reads: a on, b on, a off, b hidden. So a ends disabled, b stays enabled but hidden, and the
  // visibility of a was never given, which is nullopt and not false.
  VoegToe(l, {"b"}, false, true);
  EXPECT_EQ(IngeschakeldVolgens(l, "a"), false);
  EXPECT_EQ(IngeschakeldVolgens(l, "b"), true);
  EXPECT_EQ(ZichtbaarVolgens(l, "b"), false);
  EXPECT_EQ(ZichtbaarVolgens(l, "a"), std::nullopt);
}

TEST(SchermGrid, AOneLetterColumnStoresTheLetterLowerCase) {
  Omgeving o;
  QWidget* g = ZoekControl(o.scherm->PaginaWidget(0), "kgSoort");
  ASSERT_TRUE(paginawandeling::FocusCel(g, 0, 0));
  // The column accepts A, a, B and b. Tab leaves the cell, after which the record must hold the
  // lower-case letter; the second round shows that a typed lower-case letter is kept and replaces
  // the earlier one.
  paginawandeling::TypInCel(g, "B", Qt::Key_Tab);
  EXPECT_EQ(o.rd.AangifteKeuzes.get(KeuzeNr{7}), "b");
  ASSERT_TRUE(paginawandeling::FocusCel(g, 0, 0));
  paginawandeling::TypInCel(g, "a", Qt::Key_Tab);
  EXPECT_EQ(o.rd.AangifteKeuzes.get(KeuzeNr{7}), "a");
}

// The test screen's fields, transcribed as a screen's TSV is.
const char* kTsv =
    "# the test screen\n"
    "pagina\tid\tkolom\trij\tblok\tentry\toffset\tsoort\tgetypt\tcapaciteit\n"
    "0\tkgDatum\t0\t0\tTeksten\t4\t-\tdatum\t-\t40\n"
    "0\tkgNaam\t0\t0\tPersoon\t1\t0\ttekst\t10\t10\n"
    "0\tkgNaam\t1\t0\tPersoon\t1\t55\ttekst\t34\t40\n"
    "0\tkgPostcode\t0\t0\tAdres\t1\t80\ttekst\t10\t9\n"
    "0\tkgSoort\t0\t0\tKeuzes\t7\t-\tletter\tAaBb\t1\n"
    "0\tErgGeslacht\t0\t0\tTeksten\t136\t-\tradio\tmv\t40\n"
    "0\tclLeeftijd\t0\t0\tTellers\t111\t-\tcalc\ti32\t-\n"
    "1\tkgAantallen\t0\t0-1\tTellers\t20/72\t-\tgetal\t-\t-\n"
    "1\tkgPerc\t0\t0\tBedragen\t4\t-\tperc\t-\t-\n"
    "1\tkgBsn\t0\t0\tPersoon\t7\t22\ttekst\t9\t10\n"
    "1\tkgBsn\t1\t0\tPersoon\t7\t137\talleenlezen\t2\t2\n"
    "1\tcbBijlage\t0\t0\tKeuzes\t41\t-\tcheck\t-\t1\n";

TEST(PaginaWandelaar, WalksEveryPageByPgDnAndChecksTheBytes) {
  Omgeving o;
  // Tellers and Bedragen count from 1 in this text and from 0 in the page tables: clLeeftijd has
  // 111 here and TellerIndex{110} there. In 20/72 the first number is the entry of row 0 and the
  // second the step per row, so rows 0-1 are entries 20 and 92.
  const auto rijen = paginawandeling::LeesTsvTekst(kTsv);
  ASSERT_EQ(rijen.size(), 12u);
  const auto verslag = paginawandeling::Wandel(*o.scherm, o.rd, rijen);
  EXPECT_THAT(verslag.fouten, ::testing::IsEmpty());
  EXPECT_EQ(verslag.bereiktePaginas, (std::vector<int>{0, 1}));
  // Twelve lines, of which the range 0-1 counts for two cells; the computed and the read-only cell
  // are included in the 13.
  EXPECT_EQ(verslag.getypt.size(), 13u) << "kgAantallen has two rows";
  EXPECT_TRUE(verslag.uitgeschakeld.empty());
  // Entry 20 and 92 as written: [19] and [91].
  EXPECT_NE(o.rd.AangifteTellers.get(TellerIndex{19}), 0);
  EXPECT_NE(o.rd.AangifteTellers.get(TellerIndex{91}), 0);
}

TEST(PaginaWandelaar, FindsAFieldBoundToTheWrongPlace) {
  Omgeving o;
  // The TSV claims the surname at offset 96 (the institution's name).
  std::string tsv = kTsv;
  // Only the expectation is moved; the screen still binds the surname at 55. Both texts are 12
  // characters long, so the rest of the table keeps its place.
  tsv.replace(tsv.find("Persoon\t1\t55"), 12, "Persoon\t1\t96");
  const auto verslag = paginawandeling::Wandel(*o.scherm, o.rd, paginawandeling::LeesTsvTekst(tsv),
                                               Tot(0));
  ASSERT_FALSE(verslag.fouten.empty());
  EXPECT_THAT(verslag.fouten[0], ::testing::HasSubstr("kgNaam[1,0]"));
}

TEST(PaginaWandelaar, ReportsIdsBoundOrMissingAgainstTheTsv) {
  Omgeving o;
  std::string tsv = kTsv;
  // One renamed id has to give two reports: the name in the table that is not bound, and the bound
  // name that the table lacks.
  tsv.replace(tsv.find("0\tkgPostcode"), 12, "0\tkgPostkode");
  const auto verslag = paginawandeling::Wandel(*o.scherm, o.rd, paginawandeling::LeesTsvTekst(tsv),
                                               Tot(0));
  EXPECT_THAT(verslag.fouten, ::testing::Contains(::testing::HasSubstr("kgPostkode niet gebonden")));
  EXPECT_THAT(verslag.fouten, ::testing::Contains(::testing::HasSubstr("kgPostcode gebonden, niet in de tabel")));
}

TEST(PaginaWandelaar, ABadTsvLineIsNamed) {
  struct Geval {
    const char* waarom;
    const char* regel;
    const char* melding;
  };
  const Geval gevallen[] = {
      {"too few columns", "0\tx\t0\t0\tTeksten\t4\t-\tdatum\t-", "regel 2: 10 kolommen"},
      {"unknown kind", "0\tx\t0\t0\tTeksten\t4\t-\tkleur\t-\t40", "onbekende soort kleur"},
      {"a page that is no number", "p\tx\t0\t0\tTeksten\t4\t-\tdatum\t-\t40", "pagina is geen getal"},
      {"a row range running back", "0\tx\t0\t3-1\tTeksten\t4\t-\tdatum\t-\t40", "rij loopt terug"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    try {
      paginawandeling::LeesTsvTekst(std::string("kop\n") + g.regel + "\n");
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(g.melding));
    }
  }
  returndata::ReturnData& rd = returndata::aangifte();
  EXPECT_THROW(paginawandeling::VeldAdres(rd, "Onbekend", 1, 0), std::runtime_error);
  // Entries count from 1 and a counter takes four bytes: (20 - 1) * 4 = 76.
  EXPECT_EQ(paginawandeling::VeldAdres(rd, "Tellers", 20, 0), rd.AangifteTellers.data() + 76);
  // The second address starts after one record of 185 bytes, and the offset of 80 within the
  // record is added to that.
  EXPECT_EQ(paginawandeling::VeldAdres(rd, "Adres", 2, 80), rd.AdresTabel.data() + 185 + 80);
}

}  // namespace

#include "paginatabel_test.moc"
