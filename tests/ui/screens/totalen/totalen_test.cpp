// The totals screen by real keys: the page walker over its eight pages
// (page 5 at the first and the last separated private assets), the
// marital texts, the legitimate portion's group and amount, the deed-date
// and community enabling, the APV buttons, the jumps by path and the
// rubric links.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QToolButton>

#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "returndata/records/rubrictotals.h"
#include "tests/ui/screens/totalen/schermenhoofd.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/zyllabel.h"
#include "ui/screens/totalen/totalenregels.h"

namespace {

using paginawandeling::TsvRij;
using schermentest::Omgeving;
using schermentest::Wacht;
using ::testing::IsEmpty;
namespace T = returndata::Tekst;
namespace K = returndata::Keuze;
namespace Tl = returndata::Teller;
namespace L = returndata::TSpecRegelRec;
namespace W = returndata::TWoningOverdrachtRec;

// Ties the block names used in the table to the memory they stand for, so the walker can look up
// where a typed cell must land. Call it after the window is built: the last entry keeps the raw
// pointer to this window's totals screen and holds only as long as that screen lives.
void RegistreerBlokken(TfTotalen* scherm) {
  using returndata::ReturnData;
  paginawandeling::RegistreerBlok("Boedelresultaten", [](ReturnData&, int e) {
    // The table counts entries from 1 and the rows here count from 0, so entry 1 is row 0.
    return reinterpret_cast<std::uint8_t*>(Boedeloverzicht.adres(e - 1, 0));
  });
  // There is a single record of this block, so the entry number is ignored.
  paginawandeling::RegistreerBlok("WoningOverdracht", [](ReturnData& rd, int) { return rd.WoningOverdracht.data(); });
  paginawandeling::RegistreerBlok("OverdrachtenMetVruchtgebruik",
                                  [](ReturnData& rd, int e) { return rd.OverdrachtenMetVruchtgebruik.entry(e).data(); });
  paginawandeling::RegistreerBlok("Ondernemingen", [](ReturnData& rd, int e) { return rd.OndernemingTabel.entry(e).data(); });
  // These two numbers live in the screen, not in the return: entry 1 is the costs amount, every
  // other entry the APV sequence number.
  paginawandeling::RegistreerBlok("Scherm", [scherm](ReturnData&, int e) {
    std::int32_t* v = e == 1 ? &scherm->Waarden().kostenNalatenschap : &scherm->Waarden().apvVolgnummer;
    return reinterpret_cast<std::uint8_t*>(v);
  });
}

std::vector<TsvRij> Tabel() { return paginawandeling::LeesTsv(std::string(boedixSourceDir()) + "/tests/ui/screens/totalen/data/totalen.tsv"); }

// Married on marriage conditions: every question of the pages is open
// (the funeral costs question needs a partner, "Helft in aanmerking
// nemen? " no community).
void GehuwdOpVoorwaarden(returndata::ReturnData& rd) {
  rd.AangifteTeksten.set(T::Partnersituatie, "1");
  rd.AangifteKeuzes.set(K::Huwelijksvoorwaarden, "j");
}

TfTotalen* Totalen(const Omgeving& o) { return o.hoofd->Totalen(); }

// A calculation label's value without the blanks that right-align it.
std::string Getoond(const Omgeving& o, const std::string& id) {
  // A missing control, or one of another type, gives a text naming the id, so the comparison fails
  // with a readable message instead of a null pointer being followed.
  auto* l = o.Control<TCalcLabel>(id);
  if (!l) return "<geen " + id + ">";
  std::string s = l->Caption();
  // Turns "  66.666" into "66.666". For a caption of blanks alone the search gives npos, and
  // erasing that many characters leaves an empty string.
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

std::string Caption(const Omgeving& o, const std::string& id) {
  if (auto* l = o.Control<TZylCustomLabel>(id)) return l->Caption();
  return "<geen " + id + ">";
}

TEST(TotalenWandeling, EveryCellOfTheEightPagesStoresAtItsOwnOffset) {
  const auto rijen = Tabel();
  Omgeving o("Totalen", GehuwdOpVoorwaarden);
  ASSERT_EQ(o.hoofd->Huidig(), "Totalen");
  RegistreerBlokken(Totalen(o));
  const auto verslag = paginawandeling::Wandel(*Totalen(o), o.rd, rijen);
  EXPECT_THAT(verslag.fouten, IsEmpty());
  EXPECT_EQ(verslag.bereiktePaginas, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_THAT(verslag.uitgeschakeld, IsEmpty());
  // An empty error list does not prove that a cell was visited, so each cell of the table is also
  // looked up by name among those typed into.
  for (const auto& c : paginawandeling::Cellen(rijen))
    EXPECT_TRUE(verslag.getypt.count(c.Naam())) << c.Naam() << " was never typed into";
}

TEST(TotalenWandeling, Page5BindsTheLastSeparatedPrivateAssetsAfterTwoPressesOfVolgendeAPV) {
  // The same table serves both walks. Just the rows of this block move to entry 13, the last one;
  // the other blocks keep the entries the table gives them.
  auto rijen = Tabel();
  for (TsvRij& r : rijen)
    if (r.blok == "Ondernemingen") r.entry = 13;
  Omgeving o("Totalen", GehuwdOpVoorwaarden);
  RegistreerBlokken(Totalen(o));
  paginawandeling::WandelOpties opties;
  opties.totPagina = 5;
  // The hook gets each page number and acts on page 5 alone. There two presses move the current
  // entry from 11 by way of 12 to 13, which has to happen before the cells are typed, as they are
  // expected in entry 13.
  opties.opPagina = [&](int pagina) {
    if (pagina != 5) return;
    for (int i = 0; i < 2; ++i) {
      o.Control<QToolButton>("btVolgendeAPV")->click();
      Wacht();
    }
  };
  const auto verslag = paginawandeling::Wandel(*Totalen(o), o.rd, rijen, opties);
  EXPECT_THAT(verslag.fouten, IsEmpty());
  EXPECT_EQ(o.rd.HuidigAPVNummer, 13);
  // Entry 11 kept nothing of what was typed at entry 13.
  EXPECT_EQ(o.rd.OndernemingTabel.entry(11).get(returndata::TOndernemingRec::Naam), "");
  // The counterpart of the check on entry 11: without it the test would also pass if the name had
  // been stored in neither entry.
  EXPECT_NE(o.rd.OndernemingTabel.entry(13).get(returndata::TOndernemingRec::Naam), "");
}

// Two rows of the same grid are tried apart: row 1 goes to 1 and back to 0, then row 0 goes to 2
// with row 1 empty again. So either row alone must change the caption, and the caption must also
// return.
TEST(TotalenTeksten, ThePortionIsForTheChildrenWhenThereAreAny) {
  Omgeving o("Totalen");
  o.NaarPagina(7);
  ASSERT_EQ(o.Scherm()->HuidigePagina(), 7);
  EXPECT_EQ(Caption(o, "lbPortie"), "(groot)ouders");
  o.Typ("kgAantalKind", "1", 0, 1);  // a predeceased child with descendants counts
  EXPECT_EQ(Caption(o, "lbPortie"), "kinderen");
  o.Typ("kgAantalKind", "0", 0, 1);
  EXPECT_EQ(Caption(o, "lbPortie"), "(groot)ouders");
  o.Typ("kgAantalKind", "2", 0, 0);
  EXPECT_EQ(Caption(o, "lbPortie"), "kinderen");
}

TEST(TotalenTeksten, TheMaritalSituationOverTheColumns) {
  struct Geval {
    const char* situatie;
    const char* voorwaarden;
    const char* eerste;
    const char* tweede;
  };
  // Situations 3 and 4 give the single text whatever the conditions say, as the "3" with "j" case
  // shows. For a partner, unanswered conditions read the same as "n".
  const Geval gevallen[] = {
      {"4", "", "De overledene was alleenstaand, de kolom gemeenschappelijk bezit is niet van toepassing", ""},
      {"3", "j", "De overledene was alleenstaand, de kolom gemeenschappelijk bezit is niet van toepassing", ""},
      {"1", "j", "De overledene was gehuwd/partner", "op huwelijkse-/samenwoonvoorwaarden"},
      {"2", "a", "De overledene was gehuwd/partner", "huw.voorwaarden met finaal verrekenbeding"},
      {"1", "n", "De overledene was gehuwd/partner", "in gemeenschap van goederen"},
      {"1", "", "De overledene was gehuwd/partner", "in gemeenschap van goederen"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.situatie) + "/" + g.voorwaarden);
    // The answers are set in the preparation, before the recalculation and before the screen
    // starts, and each case gets a window and a return of its own, so no caption is left over from
    // the case before.
    Omgeving o("Totalen", [&](returndata::ReturnData& rd) {
      rd.AangifteTeksten.set(T::Partnersituatie, g.situatie);
      rd.AangifteKeuzes.set(K::Huwelijksvoorwaarden, g.voorwaarden);
    });
    // The line break is there even when the second text is empty, so the caption for a single
    // person ends in "\n".
    const std::string verwacht = std::string(g.eerste) + "\n" + g.tweede;
    EXPECT_EQ(Caption(o, "lbBurgStaat0"), verwacht);
    o.NaarPagina(1);
    EXPECT_EQ(Caption(o, "lbBurgStaat1"), verwacht);
  }
}

// Tries both sides of the boundary, with dates typed as day, month, year: 31122009 is the last day
// that enables the label, 01012010 the first that disables it again. The other value's label must
// stay enabled with the later date.
TEST(TotalenFicties1, TheValueIn2010CountsOnlyForADeedBefore2010) {
  Omgeving o("Totalen", GehuwdOpVoorwaarden);
  o.NaarPagina(2);
  ASSERT_EQ(o.Scherm()->HuidigePagina(), 2);
  QWidget* label = o.Control("lblKgWoningFictie1");
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isEnabled());  // no deed date
  o.Typ("KgDatumWoningFictie", "31122009");
  // Shows that the date reached the record, so the enabling checked next rests on a stored date
  // and not just on typed characters.
  EXPECT_EQ(o.rd.WoningOverdracht.view().get(W::KgDatumWoningFictie), "31122009");
  EXPECT_TRUE(label->isEnabled());
  o.Typ("KgDatumWoningFictie", "01012010");
  EXPECT_FALSE(label->isEnabled());
  EXPECT_TRUE(o.Control("lblKgWoningFictie")->isEnabled());
}

TEST(TotalenFicties1, HalfTheDwellingIsAskedOnlyWithoutACommunityOfProperty) {
  const struct {
    const char* voorwaarden;
    bool gevraagd;
  // "a" (with a final settlement clause) keeps the community of property.
  } gevallen[] = {{"", false}, {"n", false}, {"j", true}, {"a", false}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.voorwaarden);
    Omgeving o("Totalen", [&](returndata::ReturnData& rd) {
      rd.AangifteTeksten.set(T::Partnersituatie, "1");
      rd.AangifteKeuzes.set(K::Huwelijksvoorwaarden, g.voorwaarden);
    });
    o.NaarPagina(2);
    EXPECT_EQ(o.Control("ErgHelftInAanmerkingNemen")->isEnabled(), g.gevraagd);
    EXPECT_EQ(o.Control("lblErgHelftInAanmerkingNemen")->isEnabled(), g.gevraagd);
  }
}

TEST(TotalenFicties1, CopyingTheDeceasedsAddressOverTheDwellingsAddress) {
  Omgeving o("Totalen", [](returndata::ReturnData& rd) {
    rd.Adres(1).set(returndata::TAdresRec::Straat, "Dorpsstraat");
    rd.Adres(1).set(returndata::TAdresRec::Woonplaats, "Ergens");
  });
  o.NaarPagina(2);
  o.Control<QToolButton>("ebFictWoningKopieerAdres")->click();
  Wacht();
  // Compares the first 185 bytes of address 1 with those of address 5 rather than the two filled
  // fields, so fields left empty in the source must match as well.
  EXPECT_TRUE(std::equal(o.rd.Adres(1).data(), o.rd.Adres(1).data() + 185, o.rd.Adres(5).data()));
  EXPECT_TRUE(GegevensGewijzigd);
}

// Situation 3 is single for the marital text but still has this question open; just 4 closes it.
// The partner flags come from the recalculation in Omgeving's constructor, so the situation must
// be set in the preparation and not afterwards.
TEST(TotalenNalatenschap, TheFuneralCostsQuestionNeedsAPartnerForTheTax) {
  for (const char* situatie : {"1", "3", "4"}) {
    SCOPED_TRACE(situatie);
    Omgeving o("Totalen", [&](returndata::ReturnData& rd) { rd.AangifteTeksten.set(T::Partnersituatie, situatie); });
    o.NaarPagina(1);
    EXPECT_EQ(o.Control("ErgKostenTLVLangstlevende")->isEnabled(), std::string(situatie) != "4");
  }
}

TEST(TotalenAPV, TheButtonsStopAtTheFirstAndTheLast) {
  Omgeving o("Totalen");
  o.NaarPagina(5);
  ASSERT_EQ(o.Scherm()->HuidigePagina(), 5);
  ASSERT_NE(o.Control<TCalcLabel>("ClAPVNummer"), nullptr);
  // Waits after every press, so that each one is handled before the next and before the number is
  // read.
  auto klik = [&](const char* id, int maal) {
    for (int i = 0; i < maal; ++i) {
      o.Control<QToolButton>(id)->click();
      Wacht();
    }
  };
  // The return numbers these entries 11 to 13 and the label shows 1 to 3, so the shown number is
  // the entry less 10.
  EXPECT_EQ(o.rd.HuidigAPVNummer, 11);
  EXPECT_EQ(Getoond(o, "ClAPVNummer"), "1");
  klik("btVorigeAPV", 1);
  EXPECT_EQ(o.rd.HuidigAPVNummer, 11);
  EXPECT_EQ(Getoond(o, "ClAPVNummer"), "1");
  klik("btVolgendeAPV", 1);
  EXPECT_EQ(o.rd.HuidigAPVNummer, 12);
  EXPECT_EQ(Getoond(o, "ClAPVNummer"), "2");
  // One press more than needed twice over: from 12 the first gives 13 and the other two must
  // change nothing.
  klik("btVolgendeAPV", 3);
  EXPECT_EQ(o.rd.HuidigAPVNummer, 13);
  EXPECT_EQ(Getoond(o, "ClAPVNummer"), "3");
  // From 13 two presses reach 11; the remaining three must stay there.
  klik("btVorigeAPV", 5);
  EXPECT_EQ(o.rd.HuidigAPVNummer, 11);
  EXPECT_EQ(Getoond(o, "ClAPVNummer"), "1");
}

TEST(TotalenNavigatie, TheEntriesPathsAreThePageCaptionsAndAJumpShowsItsPage) {
  Omgeving o("Personalia");
  // The screens after the first are made when first needed: the move to
  // the totals' first page makes them as far as the totals.
  o.hoofd->ZoekTocRecMetSubstring("Totalen\\Overzicht");
  Wacht();
  ASSERT_EQ(o.hoofd->Huidig(), "Totalen");
  std::vector<std::pair<std::string, std::string>> paden;
  // rfind with start position 0 matches at the beginning only, so this keeps the paths that start
  // with "\Totalen\". The comparison below covers their order as well as their captions.
  for (const TTocRec* r : o.hoofd->Toc())
    if (r->Pad.rfind("\\Totalen\\", 0) == 0) paden.emplace_back(r->Pad, r->KnoopTekst);
  const std::vector<std::pair<std::string, std::string>> verwacht = {
      {"\\Totalen\\Overzicht", "Totalen overzicht"},   {"\\Totalen\\Nalatenschap", "Nalatenschap"},
      {"\\Totalen\\Ficties 1", "Fictie woning"},        {"\\Totalen\\Ficties 2", "Ficties vruchtgebruik"},
      {"\\Totalen\\Ficties 3", "Ficties overig"},       {"\\Totalen\\Ficties 4", "Ficties APV"},
      {"\\Totalen\\Geweigerd", "Weigering legaten"},    {"\\Totalen\\Bijz.", "Bijzonderheden"}};
  EXPECT_EQ(paden, verwacht);
  // The checks jump with the path's tail.
  o.hoofd->ZoekTocRecMetSubstring("Totalen\\Ficties 3");
  Wacht();
  ASSERT_EQ(o.hoofd->Huidig(), "Totalen");
  // Pages count from 0, so "Ficties 3" is the fifth path and page 4. The title alone could not
  // tell, since pages 2 to 5 share it.
  EXPECT_EQ(o.Scherm()->HuidigePagina(), 4);
  EXPECT_EQ(PaginaTitel, "Totalen, ficties");
  EXPECT_NE(o.Control("ErgPensioenUItBV"), nullptr);
  EXPECT_TRUE(o.Control("ErgPensioenUItBV")->isVisible());
}

TEST(TotalenNavigatie, PageTitles) {
  Omgeving o("Totalen");
  const char* const titels[8] = {"Totalen, overzicht", "Totalen, nalatenschap", "Totalen, ficties",
                                 "Totalen, ficties",   "Totalen, ficties",      "Totalen, ficties",
                                 "Totalen, bijzonderheden", "Totalen, bijzonderheden"};
  // The pages must be taken in rising order, because NaarPagina presses PgDn only and never goes
  // back. For page 0 it presses nothing.
  for (int p = 0; p < 8; ++p) {
    o.NaarPagina(p);
    ASSERT_EQ(o.Scherm()->HuidigePagina(), p);
    EXPECT_EQ(PaginaTitel, titels[p]) << p;
  }
}

TEST(TotalenNavigatie, TheMortgageLabelOpensRubric610) {
  Omgeving o("Totalen");
  o.NaarPagina(1);
  auto* label = o.Control<TZylCustomLabel>("lbSchuld1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Hyperlink(), "Bezit\\610.00");
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
  Wacht();
  ASSERT_EQ(o.hoofd->Huidig(), "Bezit");
  // The current rubric counts from 1 and the table from 0. The check for at least 1 comes first
  // because 0 less 1, cast to size_t, would index far outside the table.
  const int n = o.hoofd->Bezit()->HuidigeRubriek();
  ASSERT_GE(n, 1);
  EXPECT_EQ(returndata::RubriekTabel[static_cast<std::size_t>(n - 1)].Code, "610.00");
}

TEST(TotalenNavigatie, EveryLinkLeadsToARubricOfTheEstateScreen) {
  Omgeving o("Totalen");
  // Every page shown once (each is made when first shown), and the estate
  // screen made as a move to it makes it.
  for (int p = 0; p < o.Scherm()->AantalPaginas(); ++p) o.NaarPagina(p);
  o.hoofd->StartSubForm("Bezit", "", 0);
  Wacht();
  // Control searches the current screen only, so the totals screen must be back in front before
  // its labels are looked up.
  o.hoofd->StartSubForm("Totalen", "", 0);
  Wacht();
  std::vector<std::string> paden;
  for (const TTocRec* r : o.hoofd->Toc()) paden.push_back(r->Pad);
  for (const totalen::TRubriekLink& l : totalen::RubriekLinks()) {
    SCOPED_TRACE(l.link);
    EXPECT_NE(o.Control<TZylCustomLabel>(l.label), nullptr);
    // A link need only occur somewhere within a path, as the links leave out the path's leading
    // part.
    EXPECT_TRUE(std::any_of(paden.begin(), paden.end(),
                            [&](const std::string& p) { return p.find(l.link) != std::string::npos; }));
  }
}

TEST(TotalenLegitiem, TwoChildrenOldLawAThirdShareOfTheEstate) {
  Omgeving o("Totalen", [](returndata::ReturnData& rd) {
    rd.AangifteTeksten.set(T::Partnersituatie, "4");
    const returndata::RecordView r = rd.SpecificatieRegels.regel(1);
    r.set(L::InGebruik, 1);
    r.set(L::Rubriekcode, "340.00");
    r.set(L::Omschrijving, "NL01");
    r.set(L::Bedrag, 300000);
    // The one line sits at index 1 and the count is set to 2, one above that index.
    rd.AantalSpecificatieregels = 2;
  });
  o.NaarPagina(7);
  ASSERT_EQ(o.Scherm()->HuidigePagina(), 7);
  o.Typ("kgAantalKind", "2", 0, 0);
  o.Kies("ERGoudrecht", 'j');
  o.Typ("kgWELinks", "1");
  o.Typ("kgWERechts", "3");
  // 300,000 x (2 x 1) / (3 x 3) = 66,666.67, cut to whole euros.
  EXPECT_EQ(Getoond(o, "clLegitNalatens"), "300.000");
  // The shown factor is 2/3 and the typed share 1/3, together 2/9 of the estate.
  EXPECT_EQ(Getoond(o, "clFactLinks"), "2");
  EXPECT_EQ(Getoond(o, "clFactRechts"), "3");
  EXPECT_EQ(Getoond(o, "clLegitOuders"), "66.666");
  // The counter keeps the plain number behind the grouped label. Rounding would have given 66,667,
  // so this also pins the cutting.
  EXPECT_EQ(o.rd.AangifteTellers.get(Tl::LegitOuders), 66666);
  EXPECT_EQ(Caption(o, "lbPortie"), "kinderen");
}

TEST(TotalenNalatenschap, TheOtherCostsAreShownAsAPositiveAmount) {
  Omgeving o("Totalen", [](returndata::ReturnData& rd) {
    const returndata::RecordView r = rd.SpecificatieRegels.regel(1);
    r.set(L::InGebruik, 1);
    r.set(L::Rubriekcode, "840.00");
    r.set(L::Omschrijving, "Notaris");
    r.set(L::Bedrag, 1250);
    rd.AantalSpecificatieregels = 2;
  });
  o.NaarPagina(1);
  // Only that the line reached the rubric total is checked here, not its sign; the positive amount
  // is required of the screen's own value and of the label.
  EXPECT_NE(o.rd.RubriekTotalen.get(returndata::Rubriektotaal::OverigeKosten), 0);
  EXPECT_EQ(Totalen(o)->Waarden().kostenNalatenschap, 1250);
  EXPECT_EQ(Getoond(o, "clSchuldNalatenschap"), "1.250");
}

}  // namespace
