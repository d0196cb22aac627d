// The page walker over the estate screen: every cell of the overview,
// rubric 340.00 and the twelve record pages, typed by keys and checked at
// the offsets of the field tables (data/bezit.tsv), for the first and the
// last record of every record page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>
#include <memory>
#include <set>

#include "platform/messages.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/records/returndata.h"
#include "tests/support/source_paths.h"
#include "tests/ui/screens/bezit/bezithoofd.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/bezit/bezitrecords.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"

namespace {

using paginawandeling::TsvRij;
using paginawandeling::Wacht;

void RegistreerBlokken() {
  using returndata::ReturnData;
  paginawandeling::RegistreerBlok("EigenWoningen", [](ReturnData& rd, int e) { return rd.EigenWoningTabel.entry(e).data(); });
  paginawandeling::RegistreerBlok("OnroerendeZaken",
                                  [](ReturnData& rd, int e) { return rd.OnroerendeZaakTabel.entry(e).data(); });
  paginawandeling::RegistreerBlok("OnverdeeldeBoedels",
                                  [](ReturnData& rd, int e) { return rd.OnverdeeldeBoedelTabel.entry(e).data(); });
  paginawandeling::RegistreerBlok("Ondernemingen", [](ReturnData& rd, int e) { return rd.OndernemingTabel.entry(e).data(); });
  paginawandeling::RegistreerBlok("Hypotheken", [](ReturnData& rd, int e) { return rd.HypotheekTabel.entry(e).data(); });
  paginawandeling::RegistreerBlok("SchuldenErfgenamen",
                                  [](ReturnData& rd, int e) { return rd.SchuldErfgenamenTabel.entry(e).data(); });
  paginawandeling::RegistreerBlok("SchenkingenOpPapier",
                                  [](ReturnData& rd, int e) { return rd.SchenkingOpPapierTabel.entry(e).data(); });
  paginawandeling::RegistreerBlok("SpecificatieRegels",
                                  [](ReturnData& rd, int e) { return rd.SpecificatieRegels.regel(e).data(); });
  paginawandeling::RegistreerBlok("Boedelresultaten", [](ReturnData&, int e) {
    return reinterpret_cast<std::uint8_t*>(Boedeloverzicht.adres(e - 1, 0));
  });
  paginawandeling::RegistreerBlok("RubriekTotalen", [](ReturnData& rd, int) { return rd.RubriekTotalen.data(); });
  paginawandeling::RegistreerBlok("Nummers", [](ReturnData& rd, int e) {
    std::int32_t* n[] = {&rd.HuidigEigenWoningNummer, &rd.HuidigOnroerendeZaakNummer, &rd.HuidigBoedelNummer,
                         &rd.ABZonderToonNummer,      &rd.HuidigABNummer,            &rd.OndernemingToonNummer,
                         &rd.HuidigHypotheekNummer,   &rd.HuidigSchuldErfgenaamNummer,
                         &rd.HuidigSchenkingOpPapierNummer};
    return reinterpret_cast<std::uint8_t*>(n[e - 1]);
  });
}

// The rubric (1-based) of a TSV page: page p is rubric p + 1.
struct Omgeving {
  // As the program ships: pages and screens made when first needed.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  platform::ScopedRecordingMessages berichten;
  returndata::ReturnData& rd = returndata::aangifte();
  std::unique_ptr<BezitHoofd> hoofd;
  TfBezit* scherm = nullptr;
  Omgeving() {
    RegistreerBlokken();
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    Boedeloverzicht.clear();
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
    rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, "1");  // married: correction rows shown
    hoofd.reset(MaakForm<BezitHoofd>());
    hoofd->BouwZyl();
    hoofd->show();
    hoofd->activateWindow();
    (void)QTest::qWaitForWindowActive(hoofd.get());
    hoofd->StartSubForm("Bezit", "", 0);
    scherm = hoofd->Bezit();
    Wacht();
  }
  ~Omgeving() {
    hoofd.reset();
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    UpdateNodig = false;
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
  }
};

std::vector<TsvRij> Tabel() {
  return paginawandeling::LeesTsv(std::string(boedixSourceDir()) + "/tests/ui/screens/bezit/data/bezit.tsv");
}

// Cells whose typed value the recalculation rewrites (a share of others or
// a correction limited to the item's value, a business number outside
// 1..5): the walker's small values would not stay.
// Their binding is checked with values that stay (RewrittenCells below).
bool HerschrevenCel(const TsvRij& r) {
  static const std::set<std::string> begrensd = {
      "KgAandeelDerdenWOning", "KgCorrectieBEdragWoning", "KgAandeelDerdenOnroer", "KgCorrectieBEdragOnroer",
      "kgBoedelCorrectie",     "KgCorHypotheek",          "KgCorSchuldErfgenamen", "KgCorSchenkingOpPapier"};
  if (begrensd.count(r.id)) return true;
  if (r.id == "KgTbSPandNr") return r.kolom == 0;
  if (r.id == "kgBoedelWaarde" || r.id == "KgLOenANderen") return r.rijVan == 1;
  if (r.id == "KgCommon") return r.kolom >= 2;
  return false;
}

// The rows of one page as page 0, the records moved by `verschuiving`.
std::vector<TsvRij> Pagina(const std::vector<TsvRij>& alle, int pagina, int verschuiving) {
  static const std::set<std::string> records = {"EigenWoningen",      "OnroerendeZaken",    "OnverdeeldeBoedels",
                                                "Ondernemingen",      "Hypotheken",         "SchuldenErfgenamen",
                                                "SchenkingenOpPapier"};
  std::vector<TsvRij> rijen;
  for (TsvRij r : alle) {
    if (r.pagina != pagina || HerschrevenCel(r)) continue;
    r.pagina = 0;
    if (records.count(r.blok)) r.entry += verschuiving;
    rijen.push_back(r);
  }
  return rijen;
}

// Every page binds all record pages at once: an id bound that belongs to
// another page of the table (or to the line grid) is no fault.
std::vector<std::string> Fouten(const paginawandeling::WandelVerslag& v, const std::set<std::string>& alleIds) {
  std::vector<std::string> f;
  for (const std::string& fout : v.fouten) {
    const auto pos = fout.find(" gebonden, niet in de tabel");
    if (pos != std::string::npos) {
      const std::string id = fout.substr(fout.find(": ") + 2, pos - fout.find(": ") - 2);
      if (alleIds.count(id) || id == "KgCommon" || id.rfind("ClTotal", 0) == 0 || id.rfind("clTotal", 0) == 0) continue;
    }
    f.push_back(fout);
  }
  return f;
}

struct Geval {
  int pagina;       // in the TSV: the rubric's index
  int laatste = 0;  // the last entry of the page's range, 0 = not a record page
  int eerste = 0;
};

TEST(BezitWandeling, EveryPageBindsItsFieldsAtTheirOffsets) {
  const auto alle = Tabel();
  std::set<std::string> alleIds;
  for (const TsvRij& r : alle) alleIds.insert(r.id);
  const Geval gevallen[] = {
      {0}, {8},
      {1, 3, 1}, {2, 50, 1}, {3, 50, 1}, {14, 10, 1}, {16, 40, 21}, {17, 5, 1}, {18, 10, 6},
      {19, 10, 1}, {20, 10, 1}, {21, 10, 1}, {22, 10, 1}, {23, 40, 1},
  };
  for (const Geval& g : gevallen) {
    for (bool laatsteRecord : {false, true}) {
      if (laatsteRecord && g.laatste == 0) continue;
      SCOPED_TRACE("page " + std::to_string(g.pagina) + (laatsteRecord ? ", last record" : ", first record"));
      Omgeving o;
      const int soort = returndata::RubriekTabel[static_cast<std::size_t>(g.pagina)].Pagina;
      if (laatsteRecord) *bezit::HuidigNummer(o.rd, soort) = g.laatste;
      o.scherm->GaNaarRubriek(g.pagina + 1);
      Wacht();
      ASSERT_EQ(o.scherm->HuidigeRubriek(), g.pagina + 1);
      paginawandeling::WandelOpties opties;
      // The real-estate type "1" partly rented shows the square metres.
      opties.keuzes = {{"ErgTypeOnroer", '1'}, {"ErgVerhuurd", 'd'}};
      const auto rijen = Pagina(alle, g.pagina, laatsteRecord ? g.laatste - g.eerste : 0);
      ASSERT_FALSE(rijen.empty());
      const auto verslag = paginawandeling::Wandel(*o.scherm, o.rd, rijen, opties);
      EXPECT_THAT(Fouten(verslag, alleIds), ::testing::IsEmpty());
      EXPECT_THAT(verslag.uitgeschakeld, ::testing::IsEmpty());
    }
  }
}

// The cells the walker leaves out show a value written into their field at
// the table's offset (a reload without recalculation), so they are bound
// to the right place too.
TEST(BezitWandeling, RewrittenCells) {
  const auto alle = Tabel();
  Omgeving o;
  int waarde = 700;
  for (const TsvRij& r : alle) {
    if (!HerschrevenCel(r)) continue;
    for (int rij = r.rijVan; rij <= r.rijTot; rij += r.rijStap) {
      if (r.id == "KgCommon" && rij > 0) continue;  // an empty rubric has its spare row only
      SCOPED_TRACE(r.id + "[" + std::to_string(r.kolom) + "," + std::to_string(rij) + "]");
      o.scherm->GaNaarRubriek(r.pagina + 1);
      Wacht();
      std::uint8_t* p = paginawandeling::VeldAdres(o.rd, r.blok, r.entry + (rij - r.rijVan) * r.entryStap,
                                                   r.offset + (rij - r.rijVan) * r.offsetStap);
      std::string verwacht;
      if (r.soort == "tekst") {
        verwacht = "Q" + std::to_string(++waarde % 100);
        returndata::raw::storeShortStr(p, static_cast<std::size_t>(r.capaciteit), verwacht);
      } else {
        verwacht = std::to_string(++waarde);
        returndata::raw::storeI32(p, waarde);
      }
      wtAlg32::ToonAlleVariabelen();
      auto* grid = o.scherm->findChild<TKolomGrid*>(QString::fromStdString(r.id));
      ASSERT_NE(grid, nullptr);
      EXPECT_THAT(grid->Cells(r.kolom, rij + grid->FixedRows()), ::testing::HasSubstr(verwacht));
    }
  }
}

}  // namespace
