#include "xbrl/sending/uitstel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "tests/support/as_other_user.h"
#include "tests/support/test_accounts.h"
#include "tests/support/thuis_van_gebruiker.h"
#include "tests/support/slotvananderen.h"
#include "tests/xbrl/merkzin.h"
#include "tests/xbrl/tvmwereld.h"
#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/verzendstatus.h"
#include "xbrl/sending/voortgang.h"
#include "xbrl/sending/wachtrijnotities.h"

namespace {

constexpr std::size_t R = Tvm::UitstelRecordGrootte;

// A deferral file of three records for three taxpayers; every other byte
// holds a pattern, so a stray write shows.
std::string DrieRecords() {
  std::string b(3 * R, '\0');
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 7 + 3) % 251);
  const char* fi[] = {"111222333", "1234.56.782", "200000007"};
  for (int r = 0; r < 3; ++r) {
    const std::size_t o = r * R + Tvm::TUitstelRecord::oFiNummer;
    b[o] = static_cast<char>(std::strlen(fi[r]));
    std::memcpy(&b[o + 1], fi[r], std::strlen(fi[r]));
  }
  return b;
}

void ZetGetal(std::string& b, std::size_t o, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b[o + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}
void ZetDatum(std::string& b, std::size_t o, const std::string& d) {
  TTermijn termijn;
  b[o] = static_cast<char>(d.size());
  std::memcpy(&b[o + 1], d.data(), d.size());
}

class NepVoortgang : public Tvm::IVoortgang {
 public:
  void ZandloperAan() override { log.push_back("zandloper aan"); }
  void ZandloperUit() override { log.push_back("zandloper uit"); }
  void InitVoortgang(const std::string& titel, int aantal, bool stop) override {
    log.push_back(titel + " " + std::to_string(aantal) + (stop ? " stop" : ""));
  }
  void VolgendeStap() override {
    ++stappen;
    if (bijStap) bijStap();
  }
  void SluitVoortgang() override { log.push_back("sluit"); }
  std::vector<std::string> log;
  int stappen = 0;
  // Runs at each record of the update: what another program does meanwhile.
  std::function<void()> bijStap;
};

class Uitstel : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string fout;
    TTermijn termijn;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
    map = w.dir.path().string() + "/Fendal/";
    TvmWereld::Schrijf(map + "UitSchat.20", DrieRecords());
    Tvm::WisUitstelToestand();
    Tvm::ZetUitstelMap(map);
    Tvm::ZetVoortgang(&voortgang);
  }
  void TearDown() override {
    Tvm::ZetVoortgang(nullptr);
    Tvm::WisUitstelToestand();
  }
  std::string Bestand() const { return TvmWereld::Lees(map + "UitSchat.20"); }
  std::vector<std::int32_t> Slotlijst() const { return Slotlijst(map); }
  // The lock list beside the deferral file in the folder 'in'.
  static std::vector<std::int32_t> Slotlijst(const std::string& in) {
    const std::string s = TvmWereld::Lees(in + "UitSchat.20#");
    std::vector<std::int32_t> v;
    for (std::size_t i = 0; i + 4 <= s.size(); i += 4) {
      std::int32_t x;
      std::memcpy(&x, &s[i], 4);
      v.push_back(x);
    }
    return v;
  }
  static bool AllesVrij(const std::vector<std::int32_t>& v) {
    for (auto x : v)
      if (x != 0) return false;
    return true;
  }
  static TStatusRec Rec(int soort, const std::string& fi, int status) {
    TStatusRec r;
    r.SetProgramID(soort);
    r.SetFiNummer(fi);
    r.SetStatus(status);
    r.SetStatusDatum("15032021");
    r.SetBerichtID("B" + std::to_string(soort) + "_" + fi);
    r.SetVerzendMedium("e");  // as the queue code fills it on reading
    return r;
  }
  void SchrijfProcessing(const std::vector<TStatusRec>& recs) {
    std::string b;
    for (const auto& r : recs) b.append(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte);
    TvmWereld::Schrijf(w.data + "Status/Processing.bpi", b);
  }
  std::vector<TStatusRec> LeesProcessing() {
    const std::string q = TvmWereld::Lees(w.data + "Status/Processing.bpi");
    std::vector<TStatusRec> r;
    for (std::size_t i = 0; i + 753 <= q.size(); i += 753)
      r.push_back(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i));
    return r;
  }

  TvmWereld w;
  std::string map;
  NepVoortgang voortgang;
};

TEST_F(Uitstel, StatusUpdateTable) {
  TTermijn termijn;
  // Day numbers count from 1 January 1600 (day 0). To 1-1-2021: 421 years
  // with 103 leap days (1600-2020 every fourth year, not 1700, 1800, 1900):
  // 421 x 365 + 103 = 153768; then January 31 + February 28 + 14 = 153841.
  constexpr std::int32_t Dag150321 = 153841;
  struct Geval {
    const char* waarom;
    int soort;
    const char* fi;
    int status;
    bool blijft;      // the processing record stays
    int record;       // deferral record changed (1-based), 0 none
    char wijziging;   // 'U' deferral date, 'V' provisional assessment, 'S' estimate
    std::int32_t code;
    bool anderSlot;   // another program holds record 2's lock
  };
  const Geval gevallen[] = {
      {"IB 2020 sent: deferral date of record 2 set", 192, "123456782", 5, false, 2, 'U', 0, false},
      {"VpB 2020 with status 8: deferral date too", 194, "111222333", 8, false, 1, 'U', 0, false},
      {"fiscal number not in the file: record goes, nothing changes", 192, "999999990", 5, false, 0, 0, 0, false},
      {"Erven 2021 status 1: removed, file untouched", 202, "123456782", 1, false, 0, 0, 0, false},
      {"IB 2021 (year 2022): stays untouched", 204, "123456782", 5, true, 0, 0, 0, false},
      {"status 12: stays untouched", 192, "123456782", 12, true, 0, 0, 0, false},
      {"status 0: stays untouched", 192, "123456782", 0, true, 0, 0, 0, false},
      {"status 15 and above: stays", 192, "123456782", 15, true, 0, 0, 0, false},
      {"VA 2021 status 9: provisional assessment code 3", 201, "200000007", 9, false, 3, 'V', 3, false},
      {"VA 2021 status 14: code 1", 201, "200000007", 14, false, 3, 'V', 1, false},
      {"record locked by another program: stays for a later run", 192, "123456782", 5, true, 0, 0, 0, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TvmWereld::Schrijf(map + "UitSchat.20", DrieRecords());
    std::filesystem::remove(map + "UitSchat.20#");
    if (g.anderSlot) { ASSERT_EQ(Tvm::VergrendelRecord(map + "UitSchat.20", 2, termijn), 0); }
    const TStatusRec rec = Rec(g.soort, g.fi, g.status);
    SchrijfProcessing({rec});

    Tvm::WerkVerzendstatusBij(termijn);

    std::string verwacht = DrieRecords();
    if (g.record) {
      const std::size_t o = (g.record - 1) * R;
      ZetGetal(verwacht, o + Tvm::TUitstelRecord::oEigenPositie, g.record - 1);
      if (g.wijziging == 'U') {
        ZetDatum(verwacht, o + Tvm::TUitstelRecord::oUitstelDatum, "15032021");
        ZetGetal(verwacht, o + Tvm::TUitstelRecord::oUitstelDagNummer, Dag150321);
      } else if (g.wijziging == 'V') {
        ZetDatum(verwacht, o + Tvm::TUitstelRecord::oVADatum, "15032021");
        ZetGetal(verwacht, o + Tvm::TUitstelRecord::oVAStatusCode, g.code);
      }
    }
    EXPECT_TRUE(Bestand() == verwacht);
    const auto over = LeesProcessing();
    if (g.blijft) {
      ASSERT_EQ(over.size(), 1u);
      EXPECT_TRUE(over[0].Bytes() == rec.Bytes());
    } else {
      // Every record handled: the list and its lock file are gone.
      EXPECT_TRUE(over.empty());
      EXPECT_FALSE(std::filesystem::exists(w.data + "Status/Processing.bpi"));
      EXPECT_FALSE(std::filesystem::exists(w.data + "Status/Processing.inf"));
    }
    if (g.anderSlot) {
      EXPECT_EQ(Slotlijst(), std::vector<std::int32_t>{2});
      ASSERT_EQ(Tvm::OntgrendelRecord(map + "UitSchat.20", 2, termijn), 0);
    } else {
      EXPECT_TRUE(AllesVrij(Slotlijst()));
    }
  }
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

TEST_F(Uitstel, MixedListKeepsOnlyTheWaitingRecordsInOrder) {
  TTermijn termijn;
  const TStatusRec a = Rec(204, "1", 5), b = Rec(192, "123456782", 5), c = Rec(192, "2", 12);
  SchrijfProcessing({a, b, c});
  EXPECT_TRUE(Tvm::WerkVerzendstatusBij(termijn));
  const auto over = LeesProcessing();
  ASSERT_EQ(over.size(), 2u);
  EXPECT_TRUE(over[0].Bytes() == a.Bytes());
  EXPECT_TRUE(over[1].Bytes() == c.Bytes());
  EXPECT_EQ(voortgang.log, (std::vector<std::string>{"zandloper aan", "Bijwerken Processing.bpi 3", "sluit",
                                                     "zandloper uit"}));
  EXPECT_EQ(voortgang.stappen, 3);
}

TEST_F(Uitstel, WithoutDeferralFileNothingHappens) {
  TTermijn termijn;
  Tvm::WisUitstelToestand();  // no folder, and no main window to read it from
  SchrijfProcessing({Rec(192, "123456782", 5)});
  EXPECT_FALSE(Tvm::WerkVerzendstatusBij(termijn));
  EXPECT_EQ(LeesProcessing().size(), 1u);
}

TEST_F(Uitstel, GuardGivesUpAfterTenAttemptsWhenItsFolderIsMissing) {
  TTermijn termijn;
  const std::string naam = w.dir.path().string() + "/weg/UitSchat.20";
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(Tvm::VergrendelRecord(naam, 1, termijn), 3);
  // At most ten counted attempts, the pauses between them within the bound
  // of a wait on others.
  EXPECT_LE(w.wachttijden.size(), 9u);
  EXPECT_FALSE(w.wachttijden.empty());
  EXPECT_LE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(3000));
  EXPECT_FALSE(std::filesystem::exists(w.dir.path() / "weg"));
}

// How often 'deel' stands in 'tekst'.
std::size_t Keren(const std::string& tekst, const std::string& deel) {
  std::size_t n = 0;
  for (auto p = tekst.find(deel); p != std::string::npos; p = tekst.find(deel, p + deel.size())) ++n;
  return n;
}

// Another program's hold at the start: the start's update of the processing
// list and the deferral file waits at most the bound in all (about 2 s; 3 s
// leaves room for a busy machine), however many records, keeps what it could
// not do for a later run with one line in the log and no box, and never
// keeps the processing list marked in use while it waits.
TEST_F(Uitstel, AtTheStartAnothersHoldIsWaitedOnAtMostTheBoundInAll) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  using Sl = TSlotSoort;
  const auto rij = [](TSlotGebied gebied, const char* naam, TSlotSoort soort) {
    const TAndermansSlot* r = AndermansSlot(gebied, naam, soort);
    EXPECT_NE(r, nullptr) << naam;
    return r;
  };
  const TAndermansSlot* systeemslot = rij(TSlotGebied::Verzendgebied, "Status/Processing.inf", Sl::Systeemslot);
  const TAndermansSlot* inGebruik = rij(TSlotGebied::Verzendgebied, "Status/Processing.inf", Sl::InGebruik);
  const TAndermansSlot* bewaker = rij(TSlotGebied::Uitstelmap, "UitSchat.20!", Sl::Flock);
  const TAndermansSlot* statusMap = rij(TSlotGebied::Verzendgebied, "Status", Sl::Flock);
  const TAndermansSlot* wachtrij = rij(TSlotGebied::Verzendgebied, "Status/Waiting.inf", Sl::Systeemslot);
  const TAndermansSlot* verzendMap = rij(TSlotGebied::Verzendgebied, "Verzenden/EDIfact", Sl::Flock);
  ASSERT_TRUE(systeemslot && inGebruik && bewaker && statusMap && wachtrij && verzendMap);
  const std::vector<TStatusRec> drie = {Rec(192, "123456782", 5), Rec(194, "111222333", 8), Rec(201, "200000007", 9)};
  struct Geval {
    const char* waarom;
    std::vector<const TAndermansSlot*> sloten;
    std::vector<TStatusRec> records;
    const char* logregel;  // the one line about what was kept
  };
  const std::string lijstNaam = w.data + "Status/Processing.bpi";
  const std::string vergrendeld = "kan niet worden vergrendeld: vergrendeld door een ander programma";
  const Geval gevallen[] = {
      {"the list's system lock, one record", {systeemslot}, {drie[0]}, "Processing.bpi kan niet worden vergrendeld"},
      {"the list in use by the module, one record", {inGebruik}, {drie[0]}, "Processing.bpi is sinds "},
      {"the guard, one record", {bewaker}, {drie[0]}, "1 statusbericht(en) uit "},
      {"the guard and the Status folder, three records", {bewaker, statusMap}, drie, "3 statusbericht(en) uit "},
      {"every lock, three records",
       {systeemslot, wachtrij, statusMap, verzendMap, bewaker},
       drie,
       "Processing.bpi kan niet worden vergrendeld"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TvmWereld::Schrijf(map + "UitSchat.20", DrieRecords());
    std::filesystem::remove(map + "UitSchat.20#");
    SchrijfProcessing(g.records);
    const std::string lockNaam = w.data + "Status/Processing.inf";
    TvmWereld::Schrijf(lockNaam, std::string(5, '\0'));
    std::vector<std::unique_ptr<TAndermansSlotOpzet>> anderen;
    for (const TAndermansSlot* s : g.sloten) {
      SCOPED_TRACE(s->wat);
      anderen.push_back(std::make_unique<TAndermansSlotOpzet>(s->gebied == TSlotGebied::Uitstelmap ? map : w.data, *s));
      ASSERT_TRUE(anderen.back()->Gehouden());
    }
    const bool eigenMerk = std::find(g.sloten.begin(), g.sloten.end(), inGebruik) == g.sloten.end();
    // At every pause of a wait: is the list marked in use (by this program,
    // where the other did not mark it)?
    std::atomic<int> pauzes{0}, gemarkeerd{0};
    test_hooks::ZetWachtStap([&](int ms) {
      ++pauzes;
      if (eigenMerk && TvmWereld::Lees(lockNaam).substr(0, 1) == std::string(1, '\x01')) ++gemarkeerd;
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
    const std::string logVoor = tvmtest::Log();
    const auto begin = std::chrono::steady_clock::now();
    TTermijn termijn;  // each row is a start of its own
    Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn);
    const auto duur = std::chrono::steady_clock::now() - begin;
    test_hooks::ZetWachtStap({});
    EXPECT_LE(duur, std::chrono::milliseconds(3000));
    EXPECT_GT(pauzes.load(), 0);  // it did wait
    EXPECT_EQ(gemarkeerd.load(), 0);
    // Nothing done, all kept, nothing shown.
    EXPECT_TRUE(Bestand() == DrieRecords());
    const auto over = LeesProcessing();
    ASSERT_EQ(over.size(), g.records.size());
    for (std::size_t i = 0; i < over.size(); ++i) EXPECT_TRUE(over[i].Bytes() == g.records[i].Bytes()) << i;
    EXPECT_TRUE(w.boxen.service.calls().empty());
    const std::string log = tvmtest::Log().substr(logVoor.size());
    EXPECT_EQ(Keren(log, g.logregel), 1u) << log;
    if (std::string(g.logregel).find("vergrendeld") != std::string::npos) {
      EXPECT_NE(log.find(vergrendeld), std::string::npos) << log;
    }
    // The module's mark is said as it is: since when, until when.
    if (std::string(g.logregel).find("is sinds") != std::string::npos) {
      EXPECT_NE(log.find("Processing.bpi " + tvmtest::MerkZin(lockNaam)), std::string::npos) << log;
    }
    anderen.clear();
    if (eigenMerk) {
      EXPECT_EQ(TvmWereld::Lees(lockNaam).substr(0, 1), std::string(1, '\0'));
    }
    EXPECT_TRUE(AllesVrij(Slotlijst()));
  }
}

// Three status records that each change a deferral record: VpB 2020 with
// status 8 (record 1, deferral date), IB 2020 sent (record 2, deferral
// date), VA 2021 with status 9 (record 3, provisional assessment code 3).
std::vector<TStatusRec> DrieStatussen() {
  const auto rec = [](int soort, const std::string& fi, int status) {
    TStatusRec r;
    r.SetProgramID(soort);
    r.SetFiNummer(fi);
    r.SetStatus(status);
    r.SetStatusDatum("15032021");
    r.SetBerichtID("B" + std::to_string(soort) + "_" + fi);
    r.SetVerzendMedium("e");
    return r;
  };
  return {rec(192, "123456782", 5), rec(194, "111222333", 8), rec(201, "200000007", 9)};
}

// The deferral file as those three records leave it, applied once. Day
// numbers count from 1 January 1600: 15 March 2021 is day 153841 (421 years
// with 103 leap days, then 31 + 28 + 14 days).
std::string NaDrieStatussen() {
  std::string b = DrieRecords();
  for (int r = 0; r < 3; ++r) ZetGetal(b, r * R + Tvm::TUitstelRecord::oEigenPositie, r);
  for (int r : {0, 1}) {
    ZetDatum(b, r * R + Tvm::TUitstelRecord::oUitstelDatum, "15032021");
    ZetGetal(b, r * R + Tvm::TUitstelRecord::oUitstelDagNummer, 153841);
  }
  ZetDatum(b, 2 * R + Tvm::TUitstelRecord::oVADatum, "15032021");
  ZetGetal(b, 2 * R + Tvm::TUitstelRecord::oVAStatusCode, 3);
  return b;
}

// The notes about applied records that the program keeps.
std::vector<std::string> VerwerktNotities() {
  std::vector<std::string> namen;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Tvm::WachtrijnotitiesMap(), ec))
    if (e.path().extension() == ".verwerkt") namen.push_back(e.path().filename().string());
  return namen;
}

// Another program (another user's) holds the lock on the processing list's
// folder, for as long as it likes, while the start applies three status
// records to the deferral file. The list is never marked in use at a pause
// of a wait; the records leave it in the same run (the list is written
// empty: its removal needs that lock), and none is applied twice: once a
// sibling program changed a deferral record again, the next starts leave
// it as the sibling wrote it. With the folder free the empty list goes,
// with its lock file.
TEST_F(Uitstel, AnothersHoldOnTheListsFolderNeitherKeepsTheListMarkedNorHasARecordAppliedTwice) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const TAndermansSlot* statusMap = AndermansSlot(TSlotGebied::Verzendgebied, "Status", TSlotSoort::Flock);
  ASSERT_NE(statusMap, nullptr);
  const std::string lijstNaam = w.data + "Status/Processing.bpi";
  const std::string lockNaam = w.data + "Status/Processing.inf";
  SchrijfProcessing(DrieStatussen());
  TvmWereld::Schrijf(lockNaam, std::string(5, '\0'));
  auto ander = std::make_unique<TAndermansSlotOpzet>(w.data, *statusMap);
  ASSERT_TRUE(ander->Gehouden());
  // At every pause of a wait: is the list marked in use?
  std::atomic<int> gemarkeerd{0};
  test_hooks::ZetWachtStap([&](int ms) {
    if (TvmWereld::Lees(lockNaam).substr(0, 1) == std::string(1, '\x01')) ++gemarkeerd;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  });

  Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn);
  EXPECT_TRUE(Bestand() == NaDrieStatussen());
  EXPECT_TRUE(LeesProcessing().empty());
  EXPECT_EQ(TvmWereld::Lees(lockNaam).substr(0, 1), std::string(1, '\0'));

  // A sibling program sets another deferral date in record 2.
  std::string zus = Bestand();
  ZetDatum(zus, R + Tvm::TUitstelRecord::oUitstelDatum, "01042021");
  TvmWereld::Schrijf(map + "UitSchat.20", zus);
  Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn);
  EXPECT_TRUE(Bestand() == zus);
  EXPECT_EQ(TvmWereld::Lees(lockNaam).substr(0, 1), std::string(1, '\0'));

  ander.reset();
  Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn);
  EXPECT_TRUE(Bestand() == zus);
  EXPECT_FALSE(std::filesystem::exists(lijstNaam));
  EXPECT_FALSE(std::filesystem::exists(lockNaam));
  test_hooks::ZetWachtStap({});
  EXPECT_EQ(gemarkeerd.load(), 0);
  EXPECT_TRUE(VerwerktNotities().empty());
  EXPECT_TRUE(AllesVrij(Slotlijst()));
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

// While the start applies the records, another program takes the
// processing list (its system lock) and keeps it past the bound: the
// applied records stay in the list, one line in the log says so, and the
// next start takes them out without applying them again (a sibling
// program's later change of the deferral file stays).
TEST_F(Uitstel, RecordsAppliedWhileAnotherTookTheListAreKeptAndNotAppliedAgain) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const TAndermansSlot* systeemslot =
      AndermansSlot(TSlotGebied::Verzendgebied, "Status/Processing.inf", TSlotSoort::Systeemslot);
  ASSERT_NE(systeemslot, nullptr);
  const std::string lijstNaam = w.data + "Status/Processing.bpi";
  const std::string lockNaam = w.data + "Status/Processing.inf";
  std::filesystem::remove_all(Tvm::WachtrijnotitiesMap());
  SchrijfProcessing(DrieStatussen());
  const std::string lijst = TvmWereld::Lees(lijstNaam);
  TvmWereld::Schrijf(lockNaam, std::string(5, '\0'));
  std::unique_ptr<TAndermansSlotOpzet> ander;
  voortgang.bijStap = [&] {
    if (!ander) ander = std::make_unique<TAndermansSlotOpzet>(w.data, *systeemslot);
  };
  const std::string logVoor = tvmtest::Log();
  Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn);
  voortgang.bijStap = nullptr;
  ASSERT_TRUE(ander && ander->Gehouden());
  EXPECT_TRUE(Bestand() == NaDrieStatussen());
  EXPECT_TRUE(TvmWereld::Lees(lijstNaam) == lijst);
  const std::string log = tvmtest::Log().substr(logVoor.size());
  EXPECT_EQ(Keren(log, "De verwerkte statusberichten blijven erin staan tot een volgende keer."), 1u) << log;
  EXPECT_EQ(VerwerktNotities().size(), 1u);
  EXPECT_TRUE(w.boxen.service.calls().empty());

  // A sibling program sets another deferral date in record 2; the other
  // program lets go of the list.
  std::string zus = Bestand();
  ZetDatum(zus, R + Tvm::TUitstelRecord::oUitstelDatum, "01042021");
  TvmWereld::Schrijf(map + "UitSchat.20", zus);
  ander.reset();
  Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn);
  EXPECT_TRUE(Bestand() == zus);
  EXPECT_FALSE(std::filesystem::exists(lijstNaam));
  EXPECT_TRUE(VerwerktNotities().empty());
  EXPECT_TRUE(AllesVrij(Slotlijst()));
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

// The notes of records an earlier run applied but could not take out of
// the list go once the list is found empty (the module took the records
// out itself): a later status record with the very same bytes (the same
// report for the same taxpayer, sent again) is new and applied, not taken
// out unapplied without a word.
TEST_F(Uitstel, TheNotesOfAppliedRecordsGoWhenTheListIsFoundEmpty) {
  TTermijn termijn;
  const std::string lijstNaam = w.data + "Status/Processing.bpi";
  std::filesystem::remove_all(Tvm::WachtrijnotitiesMap());
  std::set<std::uint64_t> toegepast;
  for (const TStatusRec& r : DrieStatussen())
    toegepast.insert(tvmtest::Controlegetal(
        std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte)));
  ASSERT_TRUE(Tvm::ZetVerwerktBewaard(lijstNaam, toegepast, termijn));
  ASSERT_EQ(VerwerktNotities().size(), 1u);

  // The list as the module left it: empty. The start removes it, and the
  // notes with it.
  TvmWereld::Schrijf(lijstNaam, "");
  Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn);
  EXPECT_FALSE(std::filesystem::exists(lijstNaam));
  EXPECT_TRUE(VerwerktNotities().empty());
  EXPECT_TRUE(Tvm::VerwerktBewaard(lijstNaam).empty());

  // The same three reports again, byte for byte: applied.
  SchrijfProcessing(DrieStatussen());
  Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn);
  EXPECT_TRUE(Bestand() == NaDrieStatussen()) << "a record with the bytes of an earlier one was skipped";
  EXPECT_TRUE(LeesProcessing().empty());
  EXPECT_TRUE(VerwerktNotities().empty());
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

TEST_F(Uitstel, LockRegistry) {
  TTermijn termijn;
  const std::string n = map + "UitSchat.20";
  EXPECT_EQ(Tvm::VergrendelRecord(n, 3, termijn), 0);
  EXPECT_EQ(Tvm::VergrendelRecord(n, 1, termijn), 0);
  EXPECT_EQ(Tvm::VergrendelRecord(n, 3, termijn), 5);
  EXPECT_EQ(Tvm::VergrendelBestand(n, termijn), 5);
  EXPECT_EQ(Tvm::OntgrendelRecord(n, 3, termijn), 0);
  EXPECT_EQ(Slotlijst(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(Tvm::VergrendelRecord(n, 7, termijn), 0);  // the free slot is reused
  EXPECT_EQ(Slotlijst(), (std::vector<std::int32_t>{7, 1}));
  Tvm::OntgrendelRecord(n, 7, termijn);
  Tvm::OntgrendelRecord(n, 1, termijn);
  EXPECT_EQ(Tvm::VergrendelBestand(n, termijn), 0);
  EXPECT_EQ(Slotlijst(), std::vector<std::int32_t>{-1});
  EXPECT_EQ(Tvm::VergrendelRecord(n, 2, termijn), 5);
  EXPECT_EQ(Tvm::OntgrendelBestand(n, termijn), 0);
  EXPECT_TRUE(Slotlijst().empty());
  EXPECT_TRUE(w.wachttijden.empty());
}

TEST_F(Uitstel, FailedRecordWriteLeavesTheLockListFree) {
  TTermijn termijn;
  std::int32_t nummer = 0;
  int status = -1;
  ASSERT_TRUE(Tvm::ZoekUitstelRecord("200000007", nummer, status, termijn));
  EXPECT_EQ(nummer, 3);
  EXPECT_EQ(Slotlijst(), std::vector<std::int32_t>{3});
  EXPECT_FALSE(Tvm::SchrijfUitstelRecord(4, termijn));
  ASSERT_EQ(w.boxen.service.calls().size(), 1u);
  EXPECT_EQ(w.boxen.service.calls()[0].text, "Fout : recordnummer is te groot!");
  EXPECT_TRUE(AllesVrij(Slotlijst()));
  Tvm::SluitUitstelBestand(1, termijn);
  EXPECT_TRUE(Bestand() == DrieRecords());
}

TEST_F(Uitstel, SearchResults) {
  TTermijn termijn;
  std::int32_t nummer = 0;
  int status = -1;
  EXPECT_FALSE(Tvm::ZoekUitstelRecord("", nummer, status, termijn));
  EXPECT_EQ(status, 2);
  EXPECT_FALSE(Tvm::ZoekUitstelRecord("555", nummer, status, termijn));
  EXPECT_EQ(status, 1);
  // Compared after normalisation: dots and a missing leading zero do not count.
  ASSERT_TRUE(Tvm::ZoekUitstelRecord("1234 56 782", nummer, status, termijn));
  EXPECT_EQ(nummer, 2);
  EXPECT_EQ(Tvm::UitstelBuffer().Getal(Tvm::TUitstelRecord::oEigenPositie), 1);
  Tvm::OntgrendelRecord(map + "UitSchat.20", 2, termijn);
  Tvm::SluitUitstelBestand(1, termijn);
  // An empty file: not found.
  TvmWereld::Schrijf(map + "UitSchat.20", "");
  EXPECT_FALSE(Tvm::ZoekUitstelRecord("123456782", nummer, status, termijn));
  EXPECT_EQ(status, 1);
}

TEST_F(Uitstel, ExistingFileThatCannotBeOpenedIsNeverMadeAnew) {
  TTermijn termijn;
  std::filesystem::remove(map + "UitSchat.20");
  std::filesystem::create_directory(map + "UitSchat.20");
  EXPECT_LT(Tvm::OpenUitstelBestand(1, termijn), 0);
  ASSERT_EQ(w.boxen.service.calls().size(), 1u);
  EXPECT_EQ(w.boxen.service.calls()[0].text.rfind("Uitstel-/schattingsbestand -->> Fout ", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(map + "UitSchat.20"));
  // A missing file is made (empty).
  std::filesystem::remove(map + "UitSchat.20");
  EXPECT_EQ(Tvm::OpenUitstelBestand(2, termijn), 0);
  EXPECT_EQ(Tvm::AantalUitstelRecords(), 0);
  EXPECT_EQ(Slotlijst(), std::vector<std::int32_t>{-1});
  EXPECT_EQ(Tvm::SluitUitstelBestand(2, termijn), 0);
  EXPECT_TRUE(Slotlijst().empty());
  EXPECT_EQ(Tvm::OpenUitstelBestand(3, termijn), -1);
}

// ------------------------------------------------ the deferral folder

namespace fs = std::filesystem;

// The names in a folder with the length and a hash of their bytes ("name/"
// for a folder, "name -> target" for a link), to tell whether anything was
// written, made or removed there.
std::string Inhoud(const fs::path& map) {
  std::string uit;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(map, ec)) {
    uit += fs::relative(e.path(), map).string();
    if (e.is_symlink()) {
      uit += " -> " + fs::read_symlink(e.path()).string() + "\n";
    } else if (e.is_directory()) {
      uit += "/\n";
    } else {
      const std::string bytes = TvmWereld::Lees(e.path().string());
      uit += " " + std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes)) + "\n";
    }
  }
  return uit;
}

// Whether the log gained a line with 'tekst' since 'voor'.
bool Gelogd(const std::string& voor, const std::string& tekst) {
  return tvmtest::Log().substr(voor.size()).find(tekst) != std::string::npos;
}

// The deferral folder lies in a folder the office's group shares (2770: any
// member may rename or replace the entries there). Another member swaps it
// for a link to a folder of their own, which holds a deferral file of its
// own, right after the program checked it; each check of the folder in a
// status update is a row. Nothing is made, changed or removed in the other
// member's folder: the update is done in the folder as checked (its guard
// and lock list made there), or refused with a message naming the link and
// the record kept for a later run.
TEST_F(Uitstel, ADeferralFolderSwappedForALinkAfterItsCheckIsNeverWrittenThrough) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own office group (root)";
  TTermijn termijn;
  const std::string kantoor = w.dir.path().string() + "/kantoor";
  const std::string uitstel = kantoor + "/Fendal";
  const std::string echt = uitstel + ".gecontroleerd/";
  const std::string ander = w.dir.path().string() + "/ander";
  const std::string koppeling = "De koppeling (symbolische link) " + uitstel + " (eigenaar: ";
  for (int na = 1; na <= 20; ++na) {
    SCOPED_TRACE("swapped after check " + std::to_string(na));
    fs::remove_all(kantoor);
    fs::remove_all(ander);
    fs::create_directories(uitstel);
    ASSERT_EQ(::chmod(kantoor.c_str(), 02770), 0);
    ASSERT_TRUE(testaccounts::DeelMetKantoor(kantoor));
    TvmWereld::Schrijf(uitstel + "/UitSchat.20", DrieRecords());
    TvmWereld::Schrijf(ander + "/UitSchat.20", DrieRecords());
    const std::string voor = Inhoud(ander);
    Tvm::WisUitstelToestand();
    Tvm::ZetUitstelMap(uitstel + "/");
    SchrijfProcessing({Rec(192, "123456782", 5)});
    const std::string logVoor = tvmtest::Log();
    int controles = 0;
    test_hooks::ZetNaMapCheck([&](const std::string& pad) {
      if (pad != uitstel || ++controles != na) return;
      fs::rename(uitstel, uitstel + ".gecontroleerd");
      fs::create_directory_symlink(ander, uitstel);
    });
    Tvm::WerkVerzendstatusBij(termijn);
    test_hooks::ZetNaMapCheck({});
    if (controles < na) {
      // The update checks the folder fewer times: the rows are done.
      EXPECT_GT(na, 1) << "the update never checked the deferral folder";
      break;
    }
    EXPECT_EQ(Inhoud(ander), voor) << "written in the other member's folder";
    ASSERT_TRUE(fs::is_symlink(uitstel));
    const bool bijgewerkt = TvmWereld::Lees(echt + "UitSchat.20") != DrieRecords();
    const bool gezegd = Gelogd(logVoor, koppeling);
    EXPECT_TRUE(bijgewerkt || gezegd) << tvmtest::Log().substr(logVoor.size());
    if (bijgewerkt) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(echt + "UitSchat.20!")));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(echt + "UitSchat.20#")));
      EXPECT_TRUE(LeesProcessing().empty());
    } else {
      EXPECT_EQ(LeesProcessing().size(), 1u);
      EXPECT_FALSE(fs::exists(fs::symlink_status(echt + "UitSchat.20!")));
    }
  }
}

// A link in place of the deferral folder is followed only where nobody but
// the user (and the system) could have put it: in a folder only the user
// may write in it is the user's own set-up, and where it points is checked
// the same way. In a folder others may write in it is refused, named in
// the log (and in a box once in the run), and nothing is made or changed
// where it points; the record stays for a later run.
TEST_F(Uitstel, ALinkInPlaceOfTheDeferralFolderIsFollowedOnlyWhereNobodyElseCouldHavePutIt) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root): the update runs as the user";
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  struct Geval {
    const char* waarom;
    mode_t boven;            // the folder above the deferral folder
    bool viaGedeeld;         // the link leads to a link in a shared folder
    bool kring;              // the link leads to itself
    bool vanAnder;           // the link is another user's (needs root)
    bool gevolgd;
  };
  const Geval gevallen[] = {
      {"a link in a folder the office's group shares", 02770, false, false, false, false},
      // The kernel lets no one else remove or replace the user's own link in
      // a sticky folder: it is the user's set-up.
      {"the user's own link in a folder everybody may write in (sticky)", 01777, false, false, false, true},
      {"the user's own link in a folder only the user writes in", 0700, false, false, false, true},
      {"the user's own link, leading to a link in a shared folder", 0700, true, false, false, false},
      {"the user's own link, leading round to itself", 0700, false, true, false, false},
      {"another user's link in a shared folder", 02770, false, false, true, false},
  };
  int rij = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string wortel = w.dir.path().string() + "/rij" + std::to_string(++rij);
    const std::string boven = wortel + "/boven";
    const std::string uitstel = boven + "/Fendal";
    const std::string doel = wortel + "/doel";
    fs::create_directories(boven);
    TvmWereld::Schrijf(doel + "/UitSchat.20", DrieRecords());
    // What is said: the link refused by the program's one rule for links
    // (the deferral folder's own, or the one it leads to), named with its
    // owner, or that the folder cannot be opened.
    const std::string eigenaar = g.vanAnder ? "bxcollega" : "bxgebruiker";
    std::string gezegd = "De koppeling (symbolische link) " + uitstel + " (eigenaar: " + eigenaar + ")";
    const std::string gedeeld = wortel + "/gedeeld";
    if (g.viaGedeeld) {
      fs::create_directories(gedeeld);
      fs::create_directory_symlink(doel, gedeeld + "/Data");
      fs::create_directory_symlink(gedeeld + "/Data", uitstel);
      gezegd = "De koppeling (symbolische link) " + gedeeld + "/Data (eigenaar: " + eigenaar + ")";
    } else if (g.kring) {
      fs::create_directory_symlink("Fendal", uitstel);
      gezegd = "Het bestand " + uitstel + " kan niet worden geopend";
    } else {
      fs::create_directory_symlink(doel, uitstel);
    }
    SchrijfProcessing({Rec(192, "123456782", 5)});
    // All of it the user's; then what the row shares with the office's
    // group (bxkantoor, with bxcollega in it), and the colleague's link.
    GeefAan(w.dir.path(), gebruiker.uid);
    openForOtherUsers(w.dir.path());
    ASSERT_EQ(::chmod(boven.c_str(), g.boven), 0);
    if ((g.boven & S_IWGRP) != 0) {
      ASSERT_TRUE(testaccounts::DeelMetKantoor(boven));
    }
    if (g.viaGedeeld) {
      ASSERT_EQ(::chmod(gedeeld.c_str(), 02770), 0);
      ASSERT_TRUE(testaccounts::DeelMetKantoor(gedeeld));
    }
    if (g.vanAnder) {
      ASSERT_EQ(::lchown(uitstel.c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.gid), 0);
    }
    const std::string voor = Inhoud(doel);
    Tvm::WisUitstelToestand();
    Tvm::ZetUitstelMap(uitstel);
    const std::string logVoor = tvmtest::Log();
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
      TTermijn termijn;
      w.boxen.service.clear();
      Tvm::WerkVerzendstatusBij(termijn);
      std::string boxen;
      for (const auto& c : w.boxen.service.calls()) boxen += "box: " + c.text + "\n";
      return boxen;
    });
    vanGebruiker.reset();
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    if (g.gevolgd) {
      EXPECT_EQ(kind.tekst, "");
      EXPECT_TRUE(TvmWereld::Lees(doel + "/UitSchat.20") != DrieRecords());
      EXPECT_TRUE(fs::is_regular_file(doel + "/UitSchat.20#"));
      struct stat st {};
      EXPECT_EQ(::lstat((doel + "/UitSchat.20#").c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, gebruiker.uid) << "made by the user";
      EXPECT_TRUE(LeesProcessing().empty());
      EXPECT_FALSE(Gelogd(logVoor, "koppeling")) << tvmtest::Log().substr(logVoor.size());
      continue;
    }
    // The refusal in one box.
    EXPECT_EQ(kind.tekst.rfind("box: Uitstel-/schattingsbestand -->> Fout 5: ", 0), 0u) << kind.tekst;
    EXPECT_EQ(kind.tekst.find("box: ", 1), std::string::npos) << kind.tekst;
    EXPECT_EQ(Inhoud(doel), voor) << "written where the link points";
    EXPECT_EQ(LeesProcessing().size(), 1u);
    EXPECT_TRUE(Gelogd(logVoor, gezegd)) << tvmtest::Log().substr(logVoor.size());
  }
}

// The folder above the deferral folder takes the same rule: another user's
// link in its place, in a folder the office's group shares, is refused and
// named with its owner, and nothing is written where it points; the user's
// own link there, in a folder only the user writes in, is followed.
TEST_F(Uitstel, ALinkInPlaceOfTheFolderAboveTheDeferralFolderTakesTheSameRule) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root): the update runs as the user";
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  for (const bool vanAnder : {true, false}) {
    SCOPED_TRACE(vanAnder ? "another user's link in a group folder" : "the user's own link in the user's folder");
    const std::string wortel = w.dir.path().string() + (vanAnder ? "/ander" : "/eigen");
    const std::string doel = wortel + "/doel";
    fs::create_directories(doel + "/Fendal");
    TvmWereld::Schrijf(doel + "/Fendal/UitSchat.20", DrieRecords());
    const std::string boven = wortel + "/boven";
    fs::create_directory_symlink(doel, boven);
    SchrijfProcessing({Rec(192, "123456782", 5)});
    // All of it the user's; the group folder the office's group's
    // (bxkantoor, with bxcollega in it), the link in it bxcollega's.
    GeefAan(w.dir.path(), gebruiker.uid);
    openForOtherUsers(w.dir.path());
    ASSERT_EQ(::chmod(wortel.c_str(), vanAnder ? 02770 : 0700), 0);
    if (vanAnder) {
      ASSERT_TRUE(testaccounts::DeelMetKantoor(wortel));
      ASSERT_EQ(::lchown(boven.c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.gid), 0);
    }
    const std::string voor = Inhoud(doel);
    Tvm::WisUitstelToestand();
    Tvm::ZetUitstelMap(boven + "/Fendal");
    const std::string logVoor = tvmtest::Log();
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
      TTermijn termijn;
      Tvm::WerkVerzendstatusBij(termijn);
      return std::string("bijgewerkt");
    });
    vanGebruiker.reset();
    ASSERT_EQ(kind.tekst, "bijgewerkt");
    if (vanAnder) {
      EXPECT_EQ(Inhoud(doel), voor) << "written where the link points";
      EXPECT_EQ(LeesProcessing().size(), 1u);
      EXPECT_TRUE(Gelogd(logVoor, "De koppeling (symbolische link) " + boven + " (eigenaar: bxcollega)"))
          << tvmtest::Log().substr(logVoor.size());
    } else {
      EXPECT_TRUE(TvmWereld::Lees(doel + "/Fendal/UitSchat.20") != DrieRecords());
      EXPECT_TRUE(LeesProcessing().empty());
    }
  }
}

// The guard's lock goes through the one lock routine. On a file system that
// has no locks at all the registry goes on without the guard and says so at
// once, the first time in the run; no pause of a wait is made, where the
// guard used to try ten times for 1.8 s and then say that another program
// held it. Another holder past the bound keeps the record for a later run
// without a word; a lock that fails otherwise refuses, with a word.
TEST_F(Uitstel, TheGuardsLockFailingIsSaidAtOnce) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    int fout;
    int code;            // of the registry
    const char* gezegd;  // in the one box; nullptr: none
    // Its kind: a warning where the update goes on, an error where it was
    // refused.
    platform::MsgKind soort = platform::MsgKind::Error;
  };
  const Geval gevallen[] = {
      {"a file system without locks (ENOLCK): goes on without the guard", ENOLCK, 0, "kent geen vergrendeling",
       platform::MsgKind::Warning},
      {"a file system without locks (EOPNOTSUPP): the same", EOPNOTSUPP, 0, "kent geen vergrendeling",
       platform::MsgKind::Warning},
      {"another holds it past the bound: kept, silently", EWOULDBLOCK, 5, nullptr},
      {"the lock fails otherwise: refused with a word", EIO, 5, "kan niet worden vergrendeld"},
  };
  struct SlotHerstel {
    ~SlotHerstel() { test_hooks::ZetSlotFout(0); }
  } herstel;
  int rij = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // A folder of its own per row: each row's text is new to the run.
    const std::string eigen = w.dir.path().string() + "/rij" + std::to_string(++rij) + "/";
    TvmWereld::Schrijf(eigen + "UitSchat.20", DrieRecords());
    const std::string n = eigen + "UitSchat.20";
    Tvm::WisUitstelToestand();
    Tvm::ZetUitstelMap(eigen);
    w.boxen.service.clear();
    w.wachttijden.clear();
    test_hooks::ZetSlotFout(g.fout);
    EXPECT_EQ(Tvm::VergrendelRecord(n, 1, termijn), g.code);
    EXPECT_EQ(Tvm::OntgrendelRecord(n, 1, termijn), g.code);
    const int bijgewerkt = Tvm::ZetUitstelDatum("123456782", "15032021", termijn);
    test_hooks::ZetSlotFout(0);
    EXPECT_TRUE(w.wachttijden.empty()) << w.wachttijden.size() << " pauses";
    const auto calls = w.boxen.service.calls();
    if (g.gezegd) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_NE(calls[0].text.find(g.gezegd), std::string::npos) << calls[0].text;
      EXPECT_NE(calls[0].text.find(n + "!"), std::string::npos) << calls[0].text;
      EXPECT_EQ(calls[0].kind, g.soort) << calls[0].text;
    } else {
      EXPECT_TRUE(calls.empty());
    }
    if (g.code == 0) {
      // Done as with the guard: the record written, its lock given back.
      EXPECT_EQ(bijgewerkt, 10);
      EXPECT_TRUE(TvmWereld::Lees(n) != DrieRecords());
      EXPECT_TRUE(AllesVrij(Slotlijst(eigen)));
    } else {
      EXPECT_EQ(bijgewerkt, 3);
      EXPECT_TRUE(TvmWereld::Lees(n) == DrieRecords());
    }
  }
}

}  // namespace
