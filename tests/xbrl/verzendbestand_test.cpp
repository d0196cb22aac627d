#include "xbrl/return2021/verzendbestand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "erven2021_fixture.h"
#include "foundation/valuekinds.h"
#include "platform/atomicfile.h"
#include "returndata/records/scalarfields.h"
#include "source_paths.h"
#include "tests/support/slotvananderen.h"
#include "tests/xbrl/tvmwereld.h"
#include "xbrl/engine/dictionary.h"
#include "xbrl/sending/statusrec.h"

using namespace returndata;
using namespace erven2021fixture;

namespace {

class Verzendbestand : public ::testing::Test {
 protected:
  void SetUp() override {
    PinKlokEnVersie();
    rd = RealistischeAangifte();
    fi = StrTypes::FiscaalNummerNorm(rd->Persoon(PersoonNr::Overledene).get(TPersoonRec::BSN));
    GegevensGewijzigd = false;
  }
  void TearDown() override {
    StrTypes::LosVasteKlok();
    WisRekenresultaten();
    GegevensGewijzigd = false;
  }
  std::int32_t Teller() const { return rd->AangifteTellers.get(Teller::Berichtvolgnummer); }
  std::vector<TStatusRec> Wachtrij() {
    const std::string q = TvmWereld::Lees(w.data + "Status/Waiting.bpi");
    std::vector<TStatusRec> r;
    for (std::size_t i = 0; i + 753 <= q.size(); i += 753)
      r.push_back(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i));
    return r;
  }

  TvmWereld w;
  std::unique_ptr<ReturnData> rd;
  std::string fi;
};

// The golden instance of the writer, with the send step's period (the whole
// year 2021) in its context instead of the writer test's date.
std::string GoldenMetJaarperiode() {
  std::string g = TvmWereld::Lees(std::string(BOEDIX_TEST_DATA_DIR) + "/erven2021_realistic.xbrl");
  const std::string oud = "<xbrli:startDate>2021-03-15</xbrli:startDate>";
  const auto p = g.find(oud);
  if (p != std::string::npos) g.replace(p, oud.size(), "<xbrli:startDate>2021-01-01</xbrli:startDate>");
  const std::string eind = "<xbrli:endDate>2021-03-15</xbrli:endDate>";
  const auto q = g.find(eind);
  if (q != std::string::npos) g.replace(q, eind.size(), "<xbrli:endDate>2021-12-31</xbrli:endDate>");
  return g;
}

TEST_F(Verzendbestand, EersteBerichtKrijgtNummer01EnGoldenBestand) {
  TTermijn termijn;
  ASSERT_EQ(Teller(), 0);
  std::vector<std::string> fouten;
  TXbrl_Erven erven(*rd);
  ASSERT_TRUE(erven.MaakVerzendbestand(&fouten, true, termijn));
  EXPECT_TRUE(fouten.empty());
  EXPECT_TRUE(w.boxen.service.calls().empty());
  const std::string id = "ErfBel2021_" + fi + "01";
  const auto q = Wachtrij();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].BerichtID(), id);
  EXPECT_EQ(q[0].ProgramID(), 202);
  EXPECT_EQ(q[0].Runnummer(), 1);
  EXPECT_EQ(q[0].Periode(), 40);
  EXPECT_EQ(q[0].BelastingNummer(), fi);
  EXPECT_EQ(q[0].VerzendMedium(), "d");
  EXPECT_EQ(Teller(), 1);
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_EQ(TvmWereld::Lees(w.data + "Verzenden/EDIfact/" + id + ".xbrl"), GoldenMetJaarperiode());

  // The next request uses the next number.
  ASSERT_TRUE(erven.MaakVerzendbestand(&fouten, true, termijn));
  EXPECT_EQ(Wachtrij().back().BerichtID(), "ErfBel2021_" + fi + "02");
  EXPECT_EQ(Teller(), 2);
}

TEST_F(Verzendbestand, MislukteOverdrachtGebruiktNummerOpnieuw) {
  TTermijn termijn;
  // The sending module holds the queue; the user gives up.
  const TAndermansSlot* rij = AndermansSlot(TSlotGebied::Verzendgebied, "Status/Waiting.inf", TSlotSoort::InGebruik);
  ASSERT_NE(rij, nullptr);
  TAndermansSlotOpzet module(w.data, *rij);
  w.boxen.service.answer(platform::mrAbort);
  TXbrl_Erven erven(*rd);
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_FALSE(erven.MaakVerzendbestand(nullptr, true, termijn));
  // The bound of the command's waits, with room for a busy machine.
  EXPECT_LE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(3000));
  EXPECT_EQ(Teller(), 0);
  EXPECT_FALSE(GegevensGewijzigd);

  module.LaatLos();
  ASSERT_TRUE(erven.MaakVerzendbestand(nullptr, true, termijn));
  EXPECT_EQ(Wachtrij().back().BerichtID(), "ErfBel2021_" + fi + "01");
  EXPECT_EQ(Teller(), 1);
}

TEST_F(Verzendbestand, AlleenBouwenSchrijftNiets) {
  TTermijn termijn;
  TXbrl_Erven erven(*rd);
  ASSERT_TRUE(erven.MaakVerzendbestand(nullptr, false, termijn));
  EXPECT_EQ(erven.XmlTekst + "\r\n", GoldenMetJaarperiode());
  EXPECT_FALSE(std::filesystem::exists(w.data + "Verzenden"));
  EXPECT_FALSE(std::filesystem::exists(w.data + "Status"));
  EXPECT_EQ(Teller(), 0);
  EXPECT_FALSE(GegevensGewijzigd);
}

TEST_F(Verzendbestand, Run100WordtGeweigerd) {
  TTermijn termijn;
  // "ErfBel2021_" + 9 digits + "100" is 23 characters: one more than the
  // queue record's field holds.
  rd->AangifteTellers.set(Teller::Berichtvolgnummer, 99);
  TXbrl_Erven erven(*rd);
  EXPECT_FALSE(erven.MaakVerzendbestand(nullptr, true, termijn));
  EXPECT_EQ(Teller(), 99);
  const auto calls = w.boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "De aangifte kon niet klaar worden gezet voor verzending:\r\nBericht identificatie niet Ok (ErfBel2021_" + fi + "100)");
  EXPECT_TRUE(Wachtrij().empty());
}

// The builder's level-0 findings (a value it had to leave out or change) are
// shown before the file is queued: the user may stop, and then nothing is
// written and the message number stays unused.
// The contact's adviser number with a minus: the taxonomy takes no negative number.
void ZetBevinding(ReturnData& rd) { rd.AangifteTeksten.set(TekstNr{60}, "-4567"); }

TEST_F(Verzendbestand, BevindingenVanDeBouwerGaanVoorafAanDeWachtrij) {
  TTermijn termijn;
  ZetBevinding(*rd);
  for (const bool doorgaan : {false, true}) {
    SCOPED_TRACE(doorgaan);
    std::vector<std::string> getoond;
    std::vector<std::string> fouten;
    TXbrl_Erven erven(*rd);
    erven.BevestigBevindingen = [&](const std::vector<std::string>& b) {
      getoond = b;
      return doorgaan;
    };
    EXPECT_EQ(erven.MaakVerzendbestand(&fouten, true, termijn), doorgaan);
    EXPECT_EQ(erven.Afgebroken(), !doorgaan);
    ASSERT_FALSE(getoond.empty());
    for (const std::string& b : getoond) EXPECT_NE(std::find(fouten.begin(), fouten.end(), b), fouten.end()) << b;
    EXPECT_EQ(Wachtrij().size(), doorgaan ? 1u : 0u);
    EXPECT_EQ(Teller(), doorgaan ? 1 : 0);
    // Stopped: nothing was written, not even a temporary file (the sending
    // area was not touched).
    if (!doorgaan) {
      EXPECT_FALSE(std::filesystem::exists(w.data + "Verzenden"));
    }
  }
}

TEST_F(Verzendbestand, ZonderBevindingenWordtNietsGevraagd) {
  TTermijn termijn;
  bool gevraagd = false;
  TXbrl_Erven erven(*rd);
  erven.BevestigBevindingen = [&](const std::vector<std::string>&) { return gevraagd = true, false; };
  ASSERT_TRUE(erven.MaakVerzendbestand(nullptr, true, termijn));
  EXPECT_FALSE(gevraagd);
  EXPECT_EQ(Wachtrij().size(), 1u);
}

// The largest return the message allows (every section the maximal return
// holds over a limit cut back to exactly its limit) is handed over whole:
// the file is the instance with its closing line end, byte for byte, and
// nothing else is left in the folder.
TEST_F(Verzendbestand, GrootsteToegestaneAangifteKomtHeelInHetBestand) {
  TTermijn termijn;
  auto groot = GrootsteToegestaneAangifte();
  TXbrl_Erven erven(*groot);
  std::vector<std::string> fouten;
  ASSERT_TRUE(erven.MaakVerzendbestand(&fouten, true, termijn)) << (fouten.empty() ? "" : fouten.front());
  EXPECT_TRUE(erven.LimietMeldingen().empty());
  for (const unsigned tuple : {16501u, 16408u, 16468u, 16101u, 16202u})
    EXPECT_EQ(MeesteBinnenEen(*erven.FeitenBoom(), tuple), ErvenConcept(tuple).MaxOccurs) << tuple;
  const std::string fiGroot = StrTypes::FiscaalNummerNorm(groot->Persoon(PersoonNr::Overledene).get(TPersoonRec::BSN));
  const std::string naam = "ErfBel2021_" + fiGroot + "01.xbrl";
  EXPECT_EQ(w.Bestanden("Verzenden/EDIfact"), std::vector<std::string>{naam});
  const std::string bestand = TvmWereld::Lees(w.data + "Verzenden/EDIfact/" + naam);
  EXPECT_TRUE(bestand == erven.XmlTekst + "\r\n") << bestand.size() << " " << erven.XmlTekst.size();
  EXPECT_EQ(Wachtrij().size(), 1u);
  WisRekenresultaten();
}

// The disk fails while the send file is made durable (the queue's new
// content is made meanwhile): the user is told, the file is not placed,
// and the queue keeps what it held and is free again.
TEST_F(Verzendbestand, SchijffoutBijHetVastleggenLaatDeWachtrijZoalsHijWas) {
  TTermijn termijn;
  ASSERT_TRUE(TXbrl_Erven(*rd).MaakVerzendbestand(nullptr, true, termijn));
  const std::string wachtrij = TvmWereld::Lees(w.data + "Status/Waiting.bpi");
  const std::string slot = TvmWereld::Lees(w.data + "Status/Waiting.inf");
  ASSERT_EQ(wachtrij.size(), 753u);
  ASSERT_EQ(slot.size(), 5u);
  EXPECT_EQ(slot[0], '\0');
  const auto bestanden = w.Bestanden("Verzenden/EDIfact");
  const auto boxenVooraf = w.boxen.service.calls().size();

  platform::test_hooks::failFileSyncs(EIO, ".xbrl");
  TXbrl_Erven erven(*rd);
  const bool gelukt = erven.MaakVerzendbestand(nullptr, true, termijn);
  platform::test_hooks::failFileSyncs(0);
  EXPECT_FALSE(gelukt);
  const auto calls = w.boxen.service.calls();
  // One message, about the file: the queue was not at fault.
  ASSERT_EQ(calls.size(), boxenVooraf + 1);
  EXPECT_EQ(calls[boxenVooraf].text.rfind("De aangifte kon niet klaar worden gezet voor verzending:\r\nKon verzendbestand ErfBel2021_", 0), 0u)
      << calls[boxenVooraf].text;
  EXPECT_EQ(calls[boxenVooraf].text.find("Statuslijst"), std::string::npos) << calls[boxenVooraf].text;
  EXPECT_EQ(w.Bestanden("Verzenden/EDIfact"), bestanden);
  EXPECT_TRUE(TvmWereld::Lees(w.data + "Status/Waiting.bpi") == wachtrij);
  EXPECT_EQ(TvmWereld::Lees(w.data + "Status/Waiting.inf"), slot);
  EXPECT_EQ(Teller(), 1);
}

// A sending area that fails half-way through the file: the user is told,
// nothing is placed or queued and the message number stays unused; the next
// request goes through.
TEST_F(Verzendbestand, SchrijffoutInHetVerzendgebiedLaatNietsAchter) {
  TTermijn termijn;
  TXbrl_Erven erven(*rd);
  platform::test_hooks::failAtomicWriteAfter(1000);
  const bool gelukt = erven.MaakVerzendbestand(nullptr, true, termijn);
  platform::test_hooks::failAtomicWriteAfter(-1);
  EXPECT_FALSE(gelukt);
  const auto calls = w.boxen.service.calls();
  // One message, with the cause.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text.rfind("De aangifte kon niet klaar worden gezet voor verzending:\r\nKon verzendbestand ErfBel2021_" + fi + "01 niet opslaan in: ", 0), 0u)
      << calls[0].text;
  EXPECT_NE(calls[0].text.find("\r\n", std::string("De aangifte kon niet klaar worden gezet voor verzending:\r\n").size()), std::string::npos)
      << "the cause follows: " << calls[0].text;
  EXPECT_TRUE(w.Bestanden("Verzenden/EDIfact").empty());
  EXPECT_TRUE(Wachtrij().empty());
  EXPECT_EQ(Teller(), 0);
  EXPECT_FALSE(GegevensGewijzigd);

  ASSERT_TRUE(erven.MaakVerzendbestand(nullptr, true, termijn));
  EXPECT_EQ(TvmWereld::Lees(w.data + "Verzenden/EDIfact/ErfBel2021_" + fi + "01.xbrl"), GoldenMetJaarperiode());
  EXPECT_EQ(Teller(), 1);
}

}  // namespace
