// The partner dialog walked with the page walker: its ten pages reached
// with PgDn only, every cell typed with real keys and checked at the
// field's own offset in the return (echtdlg.tsv, transcribed by hand).
#include <gtest/gtest.h>

#include "returndata/records/scalarfields.h"
#include "tests/support/recalc_fixtures.h"
#include "tests/ui/screens/partner/echtomgeving.h"

namespace {

using echttest::Omgeving;
namespace K = returndata::Keuze;

std::vector<paginawandeling::TsvRij> Tabel() {
  return paginawandeling::LeesTsv(std::string(BOEDIX_TEST_DATA_DIR) + "/echtdlg.tsv");
}

paginawandeling::WandelVerslag Loop(Omgeving& o, const paginawandeling::WandelOpties& opties = {}) {
  echttest::RegistreerBlokken();
  o.Open();
  TfEchtDlg* d = o.dlg.get();
  paginawandeling::DialoogDoel doel(*d, [d] { return d->Pagina(); }, [d] { return d->PaginaWidget(d->Pagina()); });
  return paginawandeling::Wandel(doel, o.rd, Tabel(), opties);
}

// A married partner with a will of settlement "3" (neither the whole estate
// to one heir nor a usufruct): the correction line and the usufruct command
// show; the usufruct computation (settlement "2") and the panel of the
// legal division do not.
void Testament3() {
  recalcfix::LegeAangifte();
  recalcfix::Partner("01011954", 1, 2);
  returndata::ReturnData& rd = returndata::aangifte();
  rd.AangifteKeuzes.set(K::TestamentJN, "j");
  rd.AangifteKeuzes.set(K::HeelVermogenEen, "n");
  recalcfix::Bankrekening(1, 400000);
}

TEST(EchtWandeling, TheTenPagesStoreEveryCellAtItsOwnOffset) {
  Omgeving o;
  Testament3();
  const auto verslag = Loop(o);
  ASSERT_EQ(o.rd.AangifteKeuzes.get(K::Verdelingsvorm), "3");
  for (const std::string& f : verslag.fouten) ADD_FAILURE() << f;
  EXPECT_EQ(verslag.bereiktePaginas.size(), 10u);
  EXPECT_EQ(verslag.uitgeschakeld,
            (std::set<std::string>{"KgCorrVruchtgebruik[0,0]", "ergVruchtgebruikNegatief[0,0]"}));
  EXPECT_TRUE(verslag.getypt.count("KgVerkrijgerLandgoed[3,49]"));
  EXPECT_TRUE(verslag.getypt.count("kgPensioenBlok[9,9]"));
  EXPECT_TRUE(verslag.getypt.count("KgOvernameOnderneming[3,4]"));
}

// The page-0 cells the first walk found hidden: the usufruct computation
// with settlement "2", the panel's radio group under the legal division.
TEST(EchtWandeling, PageZeroCellsOfTheOtherSettlements) {
  {
    Omgeving o;
    recalcfix::VruchtgebruikTestament();
    paginawandeling::WandelOpties opties;
    opties.totPagina = 0;
    const auto verslag = Loop(o, opties);
    ASSERT_EQ(o.rd.AangifteKeuzes.get(K::Verdelingsvorm), "2");
    for (const std::string& f : verslag.fouten) ADD_FAILURE() << f;
    EXPECT_TRUE(verslag.getypt.count("KgCorrVruchtgebruik[0,0]"));
  }
  {
    Omgeving o;
    recalcfix::WettelijkeVerdeling();
    paginawandeling::WandelOpties opties;
    opties.totPagina = 0;
    const auto verslag = Loop(o, opties);
    ASSERT_TRUE(WettelijkeVerdelingVanToepassing);
    for (const std::string& f : verslag.fouten) ADD_FAILURE() << f;
    EXPECT_TRUE(verslag.getypt.count("ergVruchtgebruikNegatief[0,0]"));
  }
}

}  // namespace
