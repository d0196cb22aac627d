// The page walker over the acquirers screen's totals and over all eleven
// pages of the acquirer dialog, for an acquirer (list 0) and for the partner
// of an acquirer (list 1), both at number 2: every cell typed by keys and
// checked at the offsets of the field tables (data/*.tsv); pages 8 and 9
// once more at holding 5 and enterprise 10.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <set>

#include "returndata/records/scalarfields.h"
#include "tests/support/source_paths.h"
#include "tests/ui/screens/verkrijgers/verkrijgeromgeving.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "tests/ui/screens/support/zoalsgeleverd.h"

namespace {

using namespace verkrijgerstest;
using paginawandeling::TsvRij;
namespace V = returndata::TVerkrijgerRec;

int gWandelGroep = 0;

void RegistreerBlokken() {
  using returndata::ReturnData;
  paginawandeling::RegistreerBlok("Verkrijger", [](ReturnData& rd, int e) { return rd.Verkrijger(gWandelGroep, e).data(); });
  paginawandeling::RegistreerBlok("Partner", [](ReturnData& rd, int e) { return rd.Verkrijger(1, e).data(); });
  paginawandeling::RegistreerBlok("Ondernemingen", [](ReturnData& rd, int e) { return rd.OndernemingTabel.entry(e).data(); });
  paginawandeling::RegistreerBlok("OnroerendeZaken",
                                  [](ReturnData& rd, int e) { return rd.OnroerendeZaakTabel.entry(e).data(); });
  paginawandeling::RegistreerBlok("Overdrachten",
                                  [](ReturnData& rd, int e) { return rd.OverdrachtenMetVruchtgebruik.entry(e).data(); });
  paginawandeling::RegistreerBlok("Woning", [](ReturnData& rd, int) { return rd.WoningOverdracht.view().data(); });
}

std::vector<TsvRij> Tabel(const char* naam) {
  return paginawandeling::LeesTsv(std::string(boedixSourceDir()) + "/tests/ui/screens/verkrijgers/data/" + naam);
}

// Pages 8 and 9 at holding 5 and enterprise 10: the business entry moves
// from 1 to 5 (6 to 10), and the acquirer's succession entry (80 bytes from
// 6574) and takeover entry (41 bytes from 8014) move along; the separated
// private assets (entries 11..13) stay.
std::vector<TsvRij> BijLaatsteNummers(std::vector<TsvRij> rijen) {
  for (TsvRij& r : rijen) {
    if (r.pagina == 8) {
      if (r.blok == "Ondernemingen" && r.entry == 1) r.entry = 5;
      if (r.blok == "Verkrijger" && r.offset >= 6574 && r.offset < 6574 + 80) r.offset += 4 * 80;
      if (r.blok == "Verkrijger" && r.offset == 8014 + 28) r.offset += 4 * 41;
    } else if (r.pagina == 9) {
      if (r.blok == "Ondernemingen" && r.entry == 6) r.entry = 10;
      if (r.blok == "Verkrijger" && r.offset >= 6974 && r.offset < 6974 + 80) r.offset += 4 * 80;
    }
  }
  return rijen;
}

struct WandelOmgeving : DialoogOmgeving {
  WandelOmgeving() {
    RegistreerBlokken();
    // A married deceased whose children share by the parental estate
    // division: the partner counts and the usufruct claim is shown.
    rd.AangifteTeksten.set(returndata::Tekst::Overlijdensdatum, "15062021");
    rd.AangifteTeksten.set(returndata::Tekst::Partnersituatie, "1");
    // The will leaves everything to the partner with the children's claim:
    // settlement "1" (the recalculation derives it from these answers).
    rd.AangifteKeuzes.set(returndata::Keuze::TestamentJN, "j");
    rd.AangifteKeuzes.set(returndata::Keuze::HeelVermogenEen, "j");
    rd.AangifteKeuzes.set(returndata::Keuze::Vordering, "j");
    R(0, 1).set(V::kgAchternaamVerk, "Eerste");
    R(0, 1).set(V::Naam, "Eerste");
    R(0, 2).set(V::kgAchternaamVerk, "Tweede");
    R(0, 2).set(V::Naam, "Tweede");
    R(0, 2).set(V::kgGebDatVerk1, "01011980");
    R(0, 2).set(V::Categorie, "b");
    // The mark behind the pension company's RSIN follows its validity: an
    // invalid number from the start keeps the walker's texts from changing it.
    for (int g : {0, 1}) R(g, 2).set(V::PensioenBvRsin, "ongeldig");
  }
  ~WandelOmgeving() { gWandelGroep = 0; }

  // The messages shown during the walk: a page rule naming a control that
  // is not there reports itself here.
  std::vector<std::string> Meldingen() const {
    std::vector<std::string> m;
    for (const auto& c : berichten.service.calls()) m.push_back(c.text);
    return m;
  }

  paginawandeling::WandelVerslag Wandel(int groep, const std::vector<TsvRij>& rijen,
                                        const paginawandeling::WandelOpties& opties) {
    gWandelGroep = groep;
    Open(groep, 2);
    paginawandeling::DialoogDoel doel(*dlg, [this] { return dlg->Pagina(); },
                                      [this] { return dlg->PaginaWidget(dlg->Pagina()); });
    return paginawandeling::Wandel(doel, rd, rijen, opties);
  }
};

paginawandeling::WandelOpties Opties() {
  paginawandeling::WandelOpties o;
  // The walk ends on a child (the usufruct claim stays shown) and on the
  // dwelling choice "Eigendom" (the purchase-price line is open).
  o.keuzes["kgCatVerk1"] = 'b';
  o.keuzes["ErgVoortzetWoning"] = 'e';
  return o;
}

std::string Lijst(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& t : v) s += "\n  " + t;
  return s;
}

std::set<std::string> Ids(const std::set<std::string>& cellen) {
  std::set<std::string> ids;
  for (const std::string& c : cellen) ids.insert(c.substr(0, c.find('[')));
  return ids;
}

TEST(VerkrijgersWandeling, TheAcquirersElevenPagesBindTheirFieldsAtTheirOffsets) {
  WandelOmgeving o;
  const auto rijen = Tabel("erfverkdlg.tsv");
  const auto v = o.Wandel(0, rijen, Opties());
  EXPECT_TRUE(v.fouten.empty()) << Lijst(v.fouten);
  EXPECT_TRUE(o.Meldingen().empty()) << Lijst(o.Meldingen());
  EXPECT_EQ(v.bereiktePaginas.size(), 11u);
  // Shown for the parental estate division are only the claim's own cells:
  // the survivor's usufruct (settlement "2") and the special correction
  // ("3" or "5") take no input.
  const std::set<std::string> verwacht = {"kgBlootBreukLinks", "kgBlootBreukRechts", "KgOverruleVruchtgebruikAf",
                                          "KgCorrectieVG"};
  EXPECT_EQ(Ids(v.uitgeschakeld), verwacht);
}

TEST(VerkrijgersWandeling, ThePartnerRecordBindsTheSameFieldsOfListOne) {
  WandelOmgeving o;
  const auto rijen = Tabel("erfverkdlg.tsv");
  const auto v = o.Wandel(1, rijen, Opties());
  EXPECT_TRUE(v.fouten.empty()) << Lijst(v.fouten);
  EXPECT_TRUE(o.Meldingen().empty()) << Lijst(o.Meldingen());
  EXPECT_EQ(v.bereiktePaginas.size(), 11u);
  const std::set<std::string> ids = Ids(v.uitgeschakeld);
  // The partner has no category, no earlier inheritance and no estates of
  // its own; pages 8, 9 and 10 are filled in at the acquirer.
  for (const char* id : {"kgCatVerk1", "ErgLegitiemePortie", "KgEerderErven", "KGeerderTarief",
                         "KgVerkrijgerLandgoed", "KgVerkrijgingAB", "KgApv", "KgVerkrijgingOnd", "kgElders",
                         "KgUitstelWoning", "ErgClaimtCA"})
    EXPECT_TRUE(ids.count(id)) << id;
  for (const paginawandeling::Cel& c : paginawandeling::Cellen(rijen))
    if (c.bron->pagina >= 8 && c.bron->soort != "calc" && c.bron->soort != "alleenlezen" && v.getypt.count(c.Naam()))
      ADD_FAILURE() << c.Naam() << " took input in the partner record";
}

TEST(VerkrijgersWandeling, PagesEightAndNineAtTheLastHoldingAndEnterprise) {
  WandelOmgeving o;
  auto opties = Opties();
  opties.opPagina = [&o](int pagina) {
    const char* knop = pagina == 8 ? "bVolgendeAB" : (pagina == 9 ? "bVolgendeOnd" : nullptr);
    if (!knop) return;
    auto* k = o.Control<QToolButton>(knop);
    ASSERT_NE(k, nullptr) << knop;
    for (int i = 0; i < 5; ++i) {  // one more than needed: the last stays
      QTest::mouseClick(k, Qt::LeftButton);
      paginawandeling::Wacht();
    }
    EXPECT_EQ(o.Tekst(pagina == 8 ? "lbNummerAB" : "lbNummerOnd"), "5");
  };
  const auto v = o.Wandel(0, BijLaatsteNummers(Tabel("erfverkdlg.tsv")), opties);
  EXPECT_TRUE(v.fouten.empty()) << Lijst(v.fouten);
  EXPECT_TRUE(o.Meldingen().empty()) << Lijst(o.Meldingen());
  EXPECT_EQ(o.rd.HuidigABNummer, 5);
  EXPECT_EQ(o.rd.HuidigOndernemingNummer, 10);
}

TEST(VerkrijgersWandeling, TheScreensTotalsShowTheirCounters) {
  // As the program ships: the screen's pages made when first shown.
  zoalsgeleverd::ZoalsGeleverd geleverd;
  Basis b;
  RegistreerBlokken();
  std::unique_ptr<TfVerkrijgers> scherm(MaakForm<TfVerkrijgers>());
  b.venster->ZetHuidigeSubForm(scherm.get());
  scherm->resize(1000, 700);
  scherm->InitSubForm(nullptr);
  scherm->StartOpPagina(0);
  scherm->window()->show();
  paginawandeling::Wacht();
  const auto v = paginawandeling::Wandel(*scherm, b.rd, Tabel("verkrijgers.tsv"));
  std::vector<std::string> fouten;
  // The list is bound without a field.
  for (const std::string& f : v.fouten)
    if (f.find("BoxVerkrijgers gebonden") == std::string::npos) fouten.push_back(f);
  EXPECT_TRUE(fouten.empty()) << Lijst(fouten);
  EXPECT_EQ(v.getypt.size(), 12u);
  b.venster->ZetHuidigeSubForm(nullptr);
  scherm.reset();
}

}  // namespace
