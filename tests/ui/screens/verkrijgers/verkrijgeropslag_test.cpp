// What of the acquirer records the return file keeps: every field a page
// lets the user fill in lies in the stretches that keep a record in the
// file; the realistic return comes back from its file, recalculated, with
// every bound value and every computed figure as it was; and an acquirer of
// whom only the address was typed in the program is saved and comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "erven2021_fixture.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tempdir.h"
#include "testfiles.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "ui/screens/overig/overigtabel.h"
#include "ui/screens/paginatabel/paginaregels.h"
#include "ui/screens/partner/echttabel.h"
#include "ui/screens/personalia/personaliatabel.h"
#include "ui/screens/verkrijgers/verkrijgerregels.h"
#include "ui/screens/verkrijgers/verkrijgertabel.h"
#include "verkrijgersectie.h"
#include "tests/support/wachttot.h"

namespace verkrijgeropslag {
namespace {

namespace V = returndata::TVerkrijgerRec;
using paginatabel::TPaginaDef;
using paginatabel::TRijSoort;

struct Tabellen {
  const char* naam;
  std::vector<TPaginaDef> paginas;
  bool verkrijgerDialoog;
};

std::vector<Tabellen> AlleTabellen() {
  return {{"acquirer dialog", verkrijgers::DialoogPaginas(), true},
          {"partner dialog", partner::EchtPaginas(), false},
          {"personal data", personalia::PersonaliaPaginas(), false},
          {"other questions", overig::OverigPaginas(), false}};
}

// Whether stretch [off, off + lengte) of a record of list lijst lies in one
// of the stretches that keep it in the file.
bool Opgeslagen(int lijst, std::size_t off, std::size_t lengte) {
  for (const returndata::TVeldBereik& b : returndata::VerkrijgerInvoerBereiken(lijst))
    if (off >= b.off && off + lengte <= b.off + b.lengte) return true;
  return false;
}

// Every field the user can type or choose on a page (a grid cell of a
// column that is not read-only, a radio group, a check box) that lands in
// an acquirer record, for an acquirer and for its partner, on every
// business entry the succession pages step through. The partner's page
// leaves out what it never shows (the relationship code: the acquirer's).
TEST(VerkrijgerOpslag, EveryFieldTheUserFillsInKeepsTheRecordInTheFile) {
  auto rd = returndata::ReturnData::create();
  const std::uint8_t* tabel = rd->Verkrijger(0, 0).data();
  constexpr std::size_t kLijst = V::kSize * V::kNummers;
  ASSERT_EQ(rd->Verkrijger(1, 199).data(), tabel + kLijst + 199 * V::kSize);
  int gezien = 0;
  for (const Tabellen& t : AlleTabellen()) {
    for (int g = 0; g <= 1; ++g) {
      for (int n : {1, 198}) {
        const auto regels = verkrijgers::PersoonRegels(*rd, g, n);
        for (int k = 0; k < 5; ++k) {
          rd->HuidigABNummer = 1 + k;
          rd->HuidigOndernemingNummer = 6 + k;
          const paginatabel::TKoppelContext ctx{g, n, 1, 0};
          for (const TPaginaDef& pagina : t.paginas) {
            // A column takes its settings from the first row that names it.
            std::map<std::pair<std::string, int>, bool> kolomAlleenLezen;
            for (const paginatabel::TPaginaRij& r : pagina.rijen)
              if (r.soort == TRijSoort::Grid) kolomAlleenLezen.emplace(std::pair{r.id, r.cel.kolom}, r.cel.alleenLezen);
            for (const paginatabel::TPaginaRij& r : pagina.rijen) {
              if (!r.veld) continue;
              const bool invoer =
                  r.soort == TRijSoort::Radio || r.soort == TRijSoort::Check ||
                  (r.soort == TRijSoort::Grid && !(r.cel.alleenLezen && kolomAlleenLezen[{r.id, r.cel.kolom}]));
              if (!invoer) continue;
              if (t.verkrijgerDialoog && g == 1 && paginatabel::ZichtbaarVolgens(regels, r.id) == false) continue;
              const wtAlg32::TVariabele v = r.veld(*rd, ctx);
              if (v.IsLeeg() || v.Adres() < tabel || v.Adres() >= tabel + 2 * kLijst) continue;
              const auto off = static_cast<std::size_t>(v.Adres() - tabel);
              const int lijst = static_cast<int>(off / kLijst);
              const std::size_t inRecord = off % V::kSize;
              ++gezien;
              EXPECT_TRUE(Opgeslagen(lijst, inRecord, v.Grootte()))
                  << t.naam << ", page " << pagina.naam << ", " << r.id << ": list " << lijst << " offset " << inRecord
                  << " (" << v.Grootte() << " bytes)";
            }
          }
        }
      }
    }
  }
  // The acquirer dialog's fields, for both lists, were all walked.
  EXPECT_GT(gezien, 2000);
}

// The return as the screens and the figures show it: the image of what its
// file holds, every value a page binds (acquirers 1 to 3 of both lists),
// the fictitious-acquisition totals and the recalculation's warnings.
struct Toestand {
  std::string beeld;
  std::vector<std::vector<std::uint8_t>> waarden;
  std::vector<std::int32_t> ficties;
  std::vector<std::string> waarschuwingen;
  bool operator==(const Toestand&) const = default;
};

Toestand Neem(returndata::ReturnData& rd) {
  Toestand t;
  auto voeg = [&t](const std::uint8_t* p, std::size_t n) { t.beeld.append(reinterpret_cast<const char*>(p), n); };
  voeg(rd.AangifteTeksten.data(), rd.AangifteTeksten.size());
  voeg(rd.AangifteTekstRegels.data(), rd.AangifteTekstRegels.size());
  voeg(rd.AangifteKeuzes.data(), rd.AangifteKeuzes.size());
  voeg(rd.RubriekTotalen.data(), rd.RubriekTotalen.size());
  voeg(rd.AangifteTellers.data(), rd.AangifteTellers.size());
  voeg(rd.AangifteBedragen.data(), rd.AangifteBedragen.size());
  voeg(rd.OndernemingTabel.data(), rd.OndernemingTabel.size());
  for (int g = 0; g <= 1; ++g)
    for (int n = 0; n < static_cast<int>(V::kNummers); ++n) voeg(rd.Verkrijger(g, n).data(), V::kSize);
  for (const returndata::BlockRef& b : rd.Sectie9Blokken()) voeg(b.data, b.size);
  for (int i = 1; i <= returndata::SpecificatieRegelsBlok::kCapaciteit; ++i)
    voeg(rd.SpecificatieRegels.regel(i).data(), returndata::SpecificatieRegelsBlok::kRecordSize);
  t.beeld += std::to_string(rd.AantalSpecificatieregels);
  for (const Tabellen& tab : AlleTabellen())
    for (int g = 0; g <= 1; ++g)
      for (int n = 1; n <= 3; ++n)
        for (const TPaginaDef& pagina : tab.paginas)
          for (const paginatabel::TPaginaRij& r : pagina.rijen)
            if (r.veld) t.waarden.push_back(r.veld(rd, paginatabel::TKoppelContext{g, n, 1, 0}).Bytes());
  for (int k = 1; k <= 16; ++k) t.ficties.push_back(FictieveTotalen[k]);
  t.waarschuwingen = HerberekeningWaarschuwingen();
  return t;
}

TEST(VerkrijgerOpslag, RealisticReturnComesBackFromItsFileWithEveryFigure) {
  TempDir map;
  returndata::MaakVerkrijgers();
  returndata::MaakSpecificatieregels();
  returndata::ReturnData& rd = returndata::aangifte();
  {
    auto bron = erven2021fixture::RealistischeAangifte();
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    returndata::KopieerOpgeslagenAangifte(*bron, rd);
  }
  ZetTariefjaar(2021);
  HerberekenAangifte();
  ASSERT_TRUE(HerberekeningGeldig());
  ASSERT_TRUE(returndata::SchrijfAangiftebestand(map.file("realistisch"), ""));
  const Toestand voor = Neem(rd);  // with the counters the writer sets
  const std::string bytes = testfiles::lees(map.file("realistisch.E21A"));
  // The son and his wife (acquirer 1, both lists), the foundation
  // (acquirer 2) and the two closing records; nothing else.
  EXPECT_EQ(verkrijgersectie::Records(bytes),
            (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {0, 2}, {0, 199}, {1, 199}}));
  EXPECT_LT(bytes.size(), returndata::kLegeE21AGrootte + 4 * returndata::kE21AVerkrijgerGrootte);

  // The file as it is written now, and as it was written before (every
  // slot), give the same return once read and recalculated.
  const std::string alleSlots = verkrijgersectie::MetAlleSlots(bytes, rd);
  EXPECT_EQ(alleSlots.size(), bytes.size() + 393 * returndata::kE21AVerkrijgerGrootte);
  for (const std::string* inhoud : {&bytes, &alleSlots}) {
    SCOPED_TRACE(inhoud == &bytes ? "as written now" : "with every slot");
    testfiles::schrijf(map.file("gelezen.E21A"), *inhoud);
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
    WisFictieveTotalen();
    int status = 0;
    ASSERT_TRUE(returndata::LeesAangiftebestand(map.file("gelezen"), "", status));
    HerberekenAangifte();
    const Toestand na = Neem(rd);
    EXPECT_TRUE(na.beeld == voor.beeld);
    EXPECT_TRUE(na.waarden == voor.waarden);
    EXPECT_EQ(na.ficties, voor.ficties);
    EXPECT_EQ(na.waarschuwingen, voor.waarschuwingen);
    EXPECT_TRUE(returndata::AangifteNaarBytes(rd) == bytes);
  }
  returndata::WisAangifte();
  returndata::WisSpecificatieregels();
}

// The save dialog answers with one name; the open dialog is never asked.
struct OpslaanOnder : ZylForms::IBestandsDialoog {
  std::string naam;
  OpslaanOnder() { ZylForms::ZetBestandsDialoog(this); }
  ~OpslaanOnder() override { ZylForms::ZetBestandsDialoog(nullptr); }
  bool Kies(const ZylForms::TBestandsDialoogVraag& v, std::string& gekozen) override {
    if (!v.Opslaan) return false;
    gekozen = naam;
    return true;
  }
};

void TypIn(QWidget* venster, const char* id, const std::string& tekst) {
  QWidget* g = venster->findChild<QWidget*>(id);
  ASSERT_NE(g, nullptr) << id;
  ASSERT_TRUE(paginawandeling::FocusCel(g, 0, 0)) << id;
  paginawandeling::TypInCel(g, tekst, Qt::Key_Tab);
}

// Opens acquirer 1 from the acquirers list with Enter and runs stap in its
// dialog, which then closes with Escape.
template <class F>
bool InDialoog(QListWidget* lijst, F stap) {
  bool geopend = false;
  ModaalWacht wacht = ZodraModaal<TErfVerkDlg>([&](TErfVerkDlg* dlg) {
    geopend = true;
    dlg->activateWindow();
    (void)QTest::qWaitForWindowActive(dlg);
    paginawandeling::Wacht();
    stap(dlg);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  lijst->setCurrentRow(0);
  lijst->setFocus();
  QTest::keyClick(lijst, Qt::Key_Return);
  paginawandeling::Wacht();
  return geopend;
}

// In the program's main window: only the address of acquirer 1 is typed in
// the acquirer dialog. The saved file holds that record (and no record the
// recalculation alone filled), reads back with the address, and the second
// save writes the same bytes.
using erftest::ErfMainWereld;

TEST_F(ErfMainWereld, AnAcquirerWithOnlyAnAddressTypedIsSavedAndComesBack) {
  TTermijn termijn;
  ErfDialogen::RegistreerSchermFabriek("Personalia", [](QWidget* e) -> TZylSubForm* { return new TfPersonalia(e); });
  ErfDialogen::RegistreerSchermFabriek("Verkrijgers", [](QWidget* e) -> TZylSubForm* { return new TfVerkrijgers(e); });
  OpslaanOnder opslaan;
  opslaan.naam = xdg.map("aangiften") + "/adres.E21A";
  returndata::WisAangifte();
  Maak();
  hoofd->resize(1400, 1000);
  hoofd->show();
  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  returndata::ReturnData& rd = returndata::aangifte();

  // The personal data first: the date of death and "no partner".
  ASSERT_NE(dynamic_cast<TfPersonalia*>(hoofd->HuidigeSubForm()), nullptr);
  TypIn(hoofd.get(), "kgDatumOverl", "15062021");
  paginawandeling::KiesRadio(hoofd->findChild<QWidget*>("ErgPartnersituatie"), '4');
  ASSERT_EQ(rd.AangifteTeksten.get(returndata::Tekst::Overlijdensdatum), "15062021");

  hoofd->StartSubForm(verkrijgers::kSchermNaam, "", 0);
  paginawandeling::Wacht();
  auto* scherm = dynamic_cast<TfVerkrijgers*>(hoofd->HuidigeSubForm());
  ASSERT_NE(scherm, nullptr);
  ASSERT_TRUE(InDialoog(scherm->BoxVerkrijgers(), [](QWidget* dlg) {
    TypIn(dlg, "kgStraatVerk", "Dorpsstraat");
    TypIn(dlg, "kgHuisnrVerk", "12");
    TypIn(dlg, "kgPostcodeVerk", "3811AB");
    TypIn(dlg, "kgWoonplaatsVerk", "Amersfoort");
  }));
  returndata::RecordView r = rd.Verkrijger(0, 1);
  ASSERT_EQ(r.get(V::kgStraatVerk), "Dorpsstraat");
  ASSERT_EQ(r.get(V::kgWoonplaatsVerk), "Amersfoort");
  ASSERT_TRUE(r.get(V::Naam).empty()) << "no name: the record carries no data of its own";

  hoofd->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd.get()));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hoofd.get(), Qt::Key_S,
                  Qt::ControlModifier);
  paginawandeling::Wacht();
  ASSERT_EQ(HuidigBestand, xdg.map("aangiften") + "/adres");
  const std::string eerste = XdgOmgeving::lees(opslaan.naam);
  ASSERT_FALSE(eerste.empty());
  EXPECT_EQ(verkrijgersectie::Records(eerste), (std::vector<std::pair<int, int>>{{0, 1}, {0, 199}, {1, 199}}));
  EXPECT_LT(eerste.size(), returndata::kLegeE21AGrootte + 2 * returndata::kE21AVerkrijgerGrootte);
  const std::string voor = Neem(rd).beeld;

  returndata::WisAangifte();
  const std::string bestand = HuidigBestand;  // a copy: reading resets the current name first
  ASSERT_TRUE(hoofd->Leesgegevens(bestand, termijn));
  paginawandeling::Wacht();
  EXPECT_EQ(r.get(V::kgStraatVerk), "Dorpsstraat");
  EXPECT_EQ(r.get(V::kgHuisnrVerk), "12");
  EXPECT_EQ(r.get(V::kgPostcodeVerk), "3811AB");
  EXPECT_EQ(r.get(V::kgWoonplaatsVerk), "Amersfoort");
  EXPECT_EQ(r.get(V::Adresregel), "Dorpsstraat 12");
  EXPECT_TRUE(Neem(rd).beeld == voor) << "the return read back is the return that was saved";
  ASSERT_TRUE(hoofd->Opslaan(termijn));
  EXPECT_TRUE(XdgOmgeving::lees(opslaan.naam) == eerste) << "the second save writes the same bytes";
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message: " << t;

  hoofd->ZetSluiten();
  hoofd.reset();
  wtAlg32::Varlijst->MaakLeeg();
  returndata::WisAangifte();
}

}  // namespace
}  // namespace verkrijgeropslag
