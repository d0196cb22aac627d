// The sending area as the user chose it: folders with names outside ASCII,
// the send file a killed send left half-placed (and every other file, which
// stays), and one message for one failure (also on a full disk).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/dates.h"
#include "foundation/logfile.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "foundation/strtypes.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "tests/support/as_other_user.h"
#include "tests/support/ingangen.h"
#include "tests/support/slotvananderen.h"
#include "tests/xbrl/merkzin.h"
#include "tests/xbrl/tvmwereld.h"
#include "xbrl/sending/opslagsetters.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/plaatsingen.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/uitstel.h"
#include "xbrl/sending/verzendstatus.h"
#include "xbrl/sending/wachtrijnotities.h"

namespace {

namespace fs = std::filesystem;
using tvmtest::Bericht;
using tvmtest::Controlegetal;
using tvmtest::kXbrl;
using tvmtest::Log;

std::vector<std::string> Wachtrij(const std::string& bestand) {
  const std::string q = TvmWereld::Lees(bestand);
  std::vector<std::string> ids;
  for (std::size_t i = 0; i + TStatusRec::Grootte <= q.size(); i += TStatusRec::Grootte)
    ids.push_back(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i).BerichtID());
  return ids;
}

std::string WachtrijBytes(const std::vector<TStatusRec>& recs) {
  std::string b;
  for (const auto& r : recs) b.append(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte);
  return b;
}

TStatusRec QueueRecord(const std::string& id, int status) {
  TStatusRec r;
  r.SetNaam("J. de Vries");
  r.SetFiNummer("123456782");
  r.SetProgramID(202);
  r.SetJaar(2021);
  r.SetStatus(status);
  r.SetStatusDatum("11122026");
  r.SetBerichtID(id);
  r.SetVerzendMedium("d");
  return r;
}

void Verouder(const std::string& pad, int seconden) {
  struct utimbuf t{};
  t.actime = t.modtime = std::time(nullptr) - seconden;
  ASSERT_EQ(::utime(pad.c_str(), &t), 0) << pad;
}

class Verzendgebied : public ::testing::Test {
 protected:
  void SetUp() override { StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5); }
  void TearDown() override {
    StrTypes::LosVasteKlok();
    Tvm::WisUitstelToestand();
    std::error_code ec;
    fs::remove_all(Tvm::PlaatsingenMap(), ec);
    fs::remove_all(Tvm::AfgebrokenMap(), ec);
    fs::remove_all(Tvm::WachtrijnotitiesMap(), ec);
  }
  std::string Verzenden() const { return w.data + "Verzenden/EDIfact/"; }
  std::string Waiting() const { return w.data + "Status/Waiting.bpi"; }
  std::string Processing() const { return w.data + "Status/Processing.bpi"; }
  // The sending module holds the waiting queue (a fresh lock) until the
  // object ends.
  std::unique_ptr<TAndermansSlotOpzet> WachtrijVanAnder() const {
    const TAndermansSlot* rij = AndermansSlot(TSlotGebied::Verzendgebied, "Status/Waiting.inf", TSlotSoort::InGebruik);
    EXPECT_NE(rij, nullptr);
    return rij ? std::make_unique<TAndermansSlotOpzet>(w.data, *rij) : nullptr;
  }
  // The placement records left in the program's own folder.
  static std::vector<std::string> Plaatsingen() {
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Tvm::PlaatsingenMap(), ec))
      namen.push_back(e.path().filename().string());
    return namen;
  }
  // A send killed once its file is in place (or, voorHetPlaatsen, just
  // before the file would replace what stands under its name) while another
  // program holds the queue: the send stops where it waits for the queue.
  void AfgebrokenVerzending(const std::string& id, int run, bool voorHetPlaatsen = false) {
    TTermijn termijn;
    auto module = WachtrijVanAnder();
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      test_hooks::ZetWachtStap([](int) { ::raise(SIGKILL); });
      // Only the send file: its placing record is written whole before it.
      platform::test_hooks::abandonAtomicWriteBeforeRename(voorHetPlaatsen, ".xbrl");
      std::string melding;
      Tvm::ZetTekstInTVM(Bericht(id, run), kXbrl, nullptr, melding, termijn);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    module.reset();
    ASSERT_EQ(Plaatsingen(), std::vector<std::string>{id + ".plaatsing"});
    EXPECT_TRUE(Wachtrij(Waiting()).empty());
  }
  // A send of rec killed during the hand-over once its file is in place:
  // while the module holds the queue (eigenMerk false, as above; the test
  // holds it for the module already with moduleHoudtAl), or while its own
  // run has the queue marked in use ("01") and writes it: that write fails
  // and is tried again, and the send is killed at the pause.
  void AfgebrokenInOverdracht(const TVerzendStatusRec& rec, bool eigenMerk, bool moduleHoudtAl = false) {
    TTermijn termijn;
    std::unique_ptr<TAndermansSlotOpzet> module;
    if (!eigenMerk && !moduleHoudtAl) module = WachtrijVanAnder();
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      test_hooks::ZetWachtStap([](int) { ::raise(SIGKILL); });
      if (eigenMerk) platform::test_hooks::failFileSyncs(EIO, "Waiting.bpi");
      std::string melding;
      Tvm::ZetTekstInTVM(rec, kXbrl, nullptr, melding, termijn);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    module.reset();
    if (eigenMerk) {
      ASSERT_EQ(TvmWereld::Lees(w.data + "Status/Waiting.inf").substr(0, 1), std::string(1, '\x01'));
    }
    ASSERT_TRUE(fs::is_regular_file(Verzenden() + rec.BerichtID + ".xbrl"));
    EXPECT_TRUE(Wachtrij(Waiting()).empty());
  }
  TvmWereld w;
};

// A folder named outside ASCII is the folder used: set for the user or for
// all users, read back by the next start, and the send file lands in it
// (not in a folder named by the bytes of its name read as Windows-1252).
TEST_F(Verzendgebied, FoldersOutsideAsciiRoundTripThroughTheSettings) {
  TTermijn termijn;
  for (const char* naam : {"Zoë", "Łódź", "ψ", "Kantoor A"}) {
    for (const bool netwerk : {false, true}) {
      SCOPED_TRACE(std::string(naam) + (netwerk ? " (alle gebruikers)" : ""));
      const std::string basis = w.dir.path().string() + "/" + (netwerk ? "net" : "eigen") + std::to_string(std::strlen(naam));
      const std::string map = basis + "/" + naam + "/TVM/";
      fs::create_directories(map);
      Tvm::SetUitDir(map, netwerk, termijn);
      // Stored as the folder's own name, in UTF-8.
      const std::string opgeslagen = "Uit_dir=" + map.substr(0, map.size() - 1) + "\n";
      const std::string lokaal = TvmWereld::Lees(wtAlg32::GetLokaleIniNaam());
      EXPECT_NE(lokaal.find(opgeslagen), std::string::npos) << lokaal;
      if (netwerk) {
        const std::string net = TvmWereld::Lees(w.net);
        EXPECT_NE(net.find(opgeslagen), std::string::npos) << net;
      }
      Tvm::WisInstellingen();
      std::string fout;
      ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
      EXPECT_EQ(Tvm::GetVerzendDir(), map);
      EXPECT_EQ(Tvm::Instellingen().UitDirVanNetwerk, netwerk);
      std::string melding;
      ASSERT_TRUE(Tvm::ZetTekstInTVM(Bericht("ErfBel2021_12345678201"), kXbrl, nullptr, melding, termijn)) << melding;
      EXPECT_TRUE(fs::is_regular_file(map + "ErfBel2021_12345678201.xbrl"));
      EXPECT_EQ(Wachtrij(map + "Waiting2.bpi"), std::vector<std::string>{"ErfBel2021_12345678201"});
      // Nothing beside the chosen folder.
      std::vector<std::string> naast;
      for (const auto& e : fs::directory_iterator(basis)) naast.push_back(e.path().filename().string());
      EXPECT_EQ(naast, std::vector<std::string>{naam});
      Tvm::SetUitDir("", true, termijn);
    }
  }
}

// Settings files written before: the value as UTF-8, as a Windows-1252
// file of the Windows programs, and as the UTF-8 bytes read as Windows-1252
// characters (what the shared settings file got from earlier editions).
TEST_F(Verzendgebied, FoldersInSettingsWrittenEarlierStillReadRight) {
  TTermijn termijn;
  const std::string map = w.dir.path().string() + "/Zoë/TVM/";
  fs::create_directories(map);
  const std::string alsUtf8 = map;
  const std::string als1252 = platform::utf8ToCp1252(map);
  const std::string dubbel = platform::cp1252ToUtf8(map);
  for (const std::string& waarde : {alsUtf8, als1252, dubbel}) {
    SCOPED_TRACE(waarde);
    TvmWereld::Schrijf(w.net, "[Bapi]\r\nUit_dir=" + waarde + "\r\n");
    Tvm::WisInstellingen();
    std::string fout;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
    EXPECT_EQ(Tvm::GetVerzendDir(), map);
  }
}

// A send killed between placing its file and queueing it leaves a file no
// queue names; the next start removes it, and so does the next send. While
// the queue cannot be read the file stays, to be looked at again later.
TEST_F(Verzendgebied, ASendKilledBeforeQueueingLeavesNoFileForGood) {
  TTermijn termijn;
  const std::size_t logVoor = Log().size();
  AfgebrokenVerzending("ErfBel2021_12345678201", 1);
  const std::string wees = Verzenden() + "ErfBel2021_12345678201.xbrl";
  ASSERT_TRUE(fs::is_regular_file(wees));
  // This process is the next start: it has read the settings.
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;

  auto module = WachtrijVanAnder();
  EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 0);
  EXPECT_TRUE(fs::exists(wees));
  EXPECT_EQ(Plaatsingen().size(), 1u);
  module.reset();
  // The next start; another program's prefix does not touch it.
  EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("Loon2021_", nullptr, termijn), 0);
  EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 1);
  EXPECT_FALSE(fs::exists(wees));
  EXPECT_TRUE(Plaatsingen().empty());
  EXPECT_NE(Log().substr(logVoor).find("ErfBel2021_12345678201.xbrl verwijderd: een eerdere verzending is "
                                       "afgebroken voordat het in de wachtrij stond."),
            std::string::npos);
  EXPECT_TRUE(w.boxen.service.calls().empty());

  // The next send: the file a killed send left goes before the new one is
  // placed; the new one leaves no record behind.
  AfgebrokenVerzending("ErfBel2021_12345678202", 2);
  std::string melding;
  ASSERT_TRUE(Tvm::ZetTekstInTVM(Bericht("ErfBel2021_12345678203", 3), kXbrl, nullptr, melding, termijn)) << melding;
  EXPECT_EQ(w.Bestanden("Verzenden/EDIfact"), std::vector<std::string>{"ErfBel2021_12345678203.xbrl"});
  EXPECT_EQ(Wachtrij(Waiting()), std::vector<std::string>{"ErfBel2021_12345678203"});
  EXPECT_TRUE(Plaatsingen().empty());
}

// Every look at a placing record's lock is the one lock that never waits:
// a record (or a half-written one) whose lock the seam says another holds
// is a send at work, and neither the start's clean-up nor forgetting the
// message touches it or its file; once free, the clean-up removes them.
TEST_F(Verzendgebied, ARecordHeldByAnotherIsASendAtWork) {
  TTermijn termijn;
  struct SlotHerstel {
    ~SlotHerstel() { test_hooks::ZetSlotFout(0); }
  } herstel;
  const std::string id = "ErfBel2021_12345678201";
  AfgebrokenVerzending(id, 1);
  const std::string wees = Verzenden() + id + ".xbrl";
  const std::string half = Tvm::PlaatsingenMap() + platform::hiddenTempPrefix(id + ".plaatsing") + "Ab12Cd";
  TvmWereld::Schrijf(half, "half");
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  test_hooks::ZetSlotFout(EWOULDBLOCK, "/Verzendplaatsingen/");
  EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 0);
  Tvm::VergeetPlaatsing(id, termijn);
  test_hooks::ZetSlotFout(0);
  EXPECT_TRUE(fs::exists(wees));
  std::vector<std::string> namen = Plaatsingen();
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"." + id + ".plaatsing.tmpAb12Cd", id + ".plaatsing"}));
  EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 1);
  EXPECT_FALSE(fs::exists(wees));
  EXPECT_TRUE(Plaatsingen().empty());
}

// A surviving record removes only the very file its send was placing, and
// only while nothing names it; in every other case the file stays and the
// record goes.
TEST_F(Verzendgebied, ASurvivingRecordRemovesOnlyTheFileItsSendPlaced) {
  TTermijn termijn;
  const std::size_t logVoor = Log().size();
  const std::string id = "ErfBel2021_12345678201";
  const std::string bestand = Verzenden() + id + ".xbrl";
  struct Geval {
    const char* waarom;
    std::function<void()> daarna;
    bool voorHetPlaatsen;
    std::string inhoud;  // what the file holds at the end
  };
  const Geval gevallen[] = {
      {"killed before its file (the same bytes) replaced the earlier one the module took", nullptr, true, kXbrl},
      {"another program placed its own file under the name since",
       [&] { TvmWereld::Schrijf(bestand, kXbrl + "\r\n"); }, false, kXbrl + "\r\n"},
      {"the queue names it (stopped just after queueing)",
       [&] { TvmWereld::Schrijf(Waiting(), WachtrijBytes({QueueRecord(id, 1)})); }, false, kXbrl},
      {"the module moved it to its processing list",
       [&] { TvmWereld::Schrijf(Processing(), WachtrijBytes({QueueRecord(id, 3)})); }, false, kXbrl},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(w.data + "Status");
    fs::remove_all(Verzenden());
    // The earlier message of the same name (an unchanged return sent again)
    // was queued, taken and sent.
    std::string melding;
    ASSERT_TRUE(Tvm::ZetTekstInTVM(Bericht(id), kXbrl, nullptr, melding, termijn)) << melding;
    fs::remove(Waiting());
    struct stat eerder{};
    ASSERT_EQ(::stat(bestand.c_str(), &eerder), 0);
    AfgebrokenVerzending(id, 1, g.voorHetPlaatsen);
    if (g.daarna) g.daarna();
    EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 0);
    EXPECT_EQ(TvmWereld::Lees(bestand), g.inhoud);
    struct stat nu{};
    ASSERT_EQ(::stat(bestand.c_str(), &nu), 0);
    if (g.voorHetPlaatsen) {
      EXPECT_EQ(nu.st_ino, eerder.st_ino);
    }
    EXPECT_TRUE(Plaatsingen().empty());
  }
  EXPECT_EQ(Log().substr(logVoor).find("een eerdere verzending is afgebroken"), std::string::npos);
}

// The sending module took a message out of the waiting queue and the status
// update, finding the deferral file, dropped its processing record: the send
// file is the module's and stays, at the next start and at the next send.
TEST_F(Verzendgebied, AMessageTheModuleTookKeepsItsFile) {
  TTermijn termijn;
  const std::size_t logVoor = Log().size();
  std::string melding;
  ASSERT_TRUE(Tvm::ZetTekstInTVM(Bericht("ErfBel2021_12345678201"), kXbrl, nullptr, melding, termijn)) << melding;
  EXPECT_TRUE(Plaatsingen().empty());
  const std::string bestand = Verzenden() + "ErfBel2021_12345678201.xbrl";
  TvmWereld::Schrijf(Waiting(), "");
  TvmWereld::Schrijf(Processing(), WachtrijBytes({QueueRecord("ErfBel2021_12345678201", 9)}));
  Verouder(bestand, 600);
  const std::string uitstel = w.dir.path().string() + "/Fendal/";
  TvmWereld::Schrijf(uitstel + "UitSchat.20", "");
  Tvm::ZetUitstelMap(uitstel);

  // The next start: the status update, then the clean-up.
  Tvm::WerkVerzendstatusBij(termijn);
  EXPECT_FALSE(fs::exists(Processing()));
  EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 0);
  EXPECT_TRUE(fs::exists(bestand));
  ASSERT_TRUE(Tvm::ZetTekstInTVM(Bericht("ErfBel2021_12345678202", 2), kXbrl, nullptr, melding, termijn)) << melding;
  EXPECT_TRUE(fs::exists(bestand));
  EXPECT_EQ(Log().substr(logVoor).find("afgebroken"), std::string::npos);
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

// A send stopped just after its queue record was written, and the module
// took the message and reported it (status 9) before the next start: the
// status update, finding the deferral file, drops that processing record.
// The file is the module's and stays, whether the start looks at it, or the
// module's callback drops the record during a run and a send cleans up
// after it.
TEST_F(Verzendgebied, AFileTheModuleTookStaysWhenItsPlacingRecordSurvived) {
  TTermijn termijn;
  const std::string id = "ErfBel2021_12345678201";
  const std::string bestand = Verzenden() + id + ".xbrl";
  const std::string uitstel = w.dir.path().string() + "/Fendal/";
  struct Geval {
    const char* waarom;
    std::function<void()> daarna;
  };
  const Geval gevallen[] = {
      {"one start", [&termijn] { Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn); }},
      {"the module's callback, then the next send",
       [&] {
         Tvm::WerkVerzendstatusBij(termijn);
         std::string melding;
         ASSERT_TRUE(Tvm::ZetTekstInTVM(Bericht("ErfBel2021_12345678202", 2), kXbrl, nullptr, melding, termijn)) << melding;
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::size_t logVoor = Log().size();
    fs::remove_all(w.data + "Status");
    fs::remove_all(Verzenden());
    AfgebrokenVerzending(id, 1);
    ASSERT_TRUE(fs::is_regular_file(bestand));
    TvmWereld::Schrijf(Processing(), WachtrijBytes({QueueRecord(id, 9)}));
    TvmWereld::Schrijf(uitstel + "UitSchat.20", "");
    Tvm::WisUitstelToestand();
    Tvm::ZetUitstelMap(uitstel);
    std::string fout;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
    g.daarna();
    EXPECT_FALSE(fs::exists(Processing()));
    EXPECT_EQ(TvmWereld::Lees(bestand), kXbrl);
    EXPECT_TRUE(Plaatsingen().empty());
    EXPECT_EQ(Log().substr(logVoor).find("afgebroken"), std::string::npos);
  }
}

// A placement record is trusted only with a send file of this program: the
// message's own name in the folder of files to send, with this program's
// queue. A record naming anything else, with the file's right size and
// checksum, is dropped and the file stays; so does a file reached through a
// link, or through ".." out of the send folder.
TEST_F(Verzendgebied, APlacingRecordNamesNothingButASendFileOfThisProgram) {
  TTermijn termijn;
  const std::string id = "ErfBel2021_12345678201";
  const std::string documenten = w.dir.path().string() + "/home/Documenten/";
  const std::string inhoud = "Mijn scriptie, versie 7\n";
  fs::create_directories(Verzenden());
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  struct Geval {
    const char* waarom;
    std::string record;  // the record's message identifier
    std::string bestand;
    std::string wachtrij, verwerking;
    std::function<void()> klaarzetten;
    bool weg;  // the file goes (this program's own record)
    // The record is not this program's (a link in the right place is the
    // module's or the user's: the record goes, and the log says the link
    // under the send file's name was left, naming its kind).
    bool vreemd = true;
  };
  const std::string eigen = Verzenden() + id + ".xbrl";
  // Every file and link of the user's folder and the send folder, and the
  // folder link, with what it holds or where it points.
  const auto Stand = [&] {
    std::map<std::string, std::string> stand;
    std::vector<fs::directory_entry> alles;
    for (const std::string& map : {w.dir.path().string() + "/home", Verzenden()}) {
      std::error_code ec;
      for (const auto& e : fs::recursive_directory_iterator(map, ec)) alles.push_back(e);
    }
    if (fs::is_symlink(w.dir.path() / "koppeling")) alles.emplace_back(w.dir.path() / "koppeling");
    for (const auto& e : alles) {
      const std::string pad = e.path().string();
      if (e.is_symlink())
        stand[pad] = "-> " + fs::read_symlink(e.path()).string();
      else if (e.is_regular_file())
        stand[pad] = TvmWereld::Lees(pad);
    }
    return stand;
  };
  const Geval gevallen[] = {
      {"this program's own record (the file goes)", id, eigen, Waiting(), Processing(),
       [&] { TvmWereld::Schrijf(eigen, inhoud); }, true},
      {"a document of the user", id, documenten + "scriptie.odt", Waiting(), Processing(),
       [&] { TvmWereld::Schrijf(documenten + "scriptie.odt", inhoud); }, false},
      {"the message's name in another folder", id, documenten + id + ".xbrl", Waiting(), Processing(),
       [&] { TvmWereld::Schrijf(documenten + id + ".xbrl", inhoud); }, false},
      {"out of the send folder by ..", id, Verzenden() + "../../../home/Documenten/" + id + ".xbrl", Waiting(),
       Processing(), [&] { TvmWereld::Schrijf(documenten + id + ".xbrl", inhoud); }, false},
      {"the send folder's name is a link to the documents", id, w.dir.path().string() + "/koppeling/" + id + ".xbrl",
       Waiting(), Processing(),
       [&] {
         TvmWereld::Schrijf(documenten + id + ".xbrl", inhoud);
         fs::create_directory_symlink(documenten, w.dir.path() / "koppeling");
       },
       false},
      {"the send file is a link to a document", id, eigen, Waiting(), Processing(),
       [&] {
         TvmWereld::Schrijf(documenten + "scriptie.odt", inhoud);
         fs::create_symlink(documenten + "scriptie.odt", eigen);
       },
       false, false},
      {"another name in the send folder", id, Verzenden() + "ErfBel2021_12345678299.xbrl", Waiting(), Processing(),
       [&] { TvmWereld::Schrijf(Verzenden() + "ErfBel2021_12345678299.xbrl", inhoud); }, false},
      {"not this program's kind of identifier", "ErfBel2021_notities", Verzenden() + "ErfBel2021_notities.xbrl",
       Waiting(), Processing(), [&] { TvmWereld::Schrijf(Verzenden() + "ErfBel2021_notities.xbrl", inhoud); }, false},
      {"a document as its queue", id, eigen, documenten + "lijst.txt", Processing(),
       [&] {
         TvmWereld::Schrijf(eigen, inhoud);
         TvmWereld::Schrijf(documenten + "lijst.txt", inhoud);
         TvmWereld::Schrijf(documenten + "lijst.txt.inf", inhoud);
       },
       false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::size_t logVoor = Log().size();
    fs::remove_all(documenten);
    fs::remove_all(Verzenden());
    fs::remove(w.dir.path() / "koppeling");
    fs::create_directories(Verzenden());
    g.klaarzetten();
    const std::string record = "bestand=" + g.bestand + "\neerder=\ngrootte=" + std::to_string(inhoud.size()) +
                               "\ncontrole=" + std::to_string(Controlegetal(inhoud)) + "\nwachtrij=" + g.wachtrij +
                               "\nverwerking=" + g.verwerking + "\nstatusbestand=\n";
    TvmWereld::Schrijf(Tvm::PlaatsingenMap() + g.record + ".plaatsing", record);
    const auto voor = Stand();
    EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), g.weg ? 1 : 0);
    EXPECT_TRUE(Plaatsingen().empty());
    const std::string log = Log().substr(logVoor);
    if (g.weg) {
      EXPECT_FALSE(fs::exists(eigen));
      EXPECT_NE(log.find("een eerdere verzending is afgebroken"), std::string::npos) << log;
      continue;
    }
    EXPECT_EQ(log.find("Onleesbaar plaatsingsrecord") != std::string::npos, g.vreemd) << log;
    if (g.vreemd) {
      EXPECT_EQ(log.find("Verzendbestand"), std::string::npos) << log;
    } else {
      EXPECT_NE(log.find("Verzendbestand " + g.bestand + " niet verwijderd: een koppeling."), std::string::npos)
          << log;
    }
    // Every file stands as it was, a link and what it points at alike.
    EXPECT_EQ(Stand(), voor);
  }
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

// The log says what was done with an entry under a record's name that holds
// no record: a folder or a FIFO, which is never removed (only a regular file
// of this user's is), is said to stay, once in a run rather than at every
// clean-up.
TEST_F(Verzendgebied, TheLogSaysWhatWasDoneWithAnEntryThatHoldsNoRecord) {
  TTermijn termijn;
  fs::create_directories(Verzenden());
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  struct Geval {
    const char* waarom;
    std::function<void(const std::string&)> klaarzetten;
    bool blijft;
    std::string gezegd;  // after the record's name
  };
  const Geval gevallen[] = {
      {"a folder",
       [](const std::string& record) {
         fs::create_directories(record);
         TvmWereld::Schrijf(record + "/notitie.txt", "van de gebruiker");
       },
       true, " niet verwijderd: een map. Het verzendgebied is ongemoeid gelaten."},
      {"a FIFO", [](const std::string& record) { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }, true,
       " niet verwijderd: een FIFO. Het verzendgebied is ongemoeid gelaten."},
  };
  fs::create_directories(Tvm::PlaatsingenMap());
  // What stays is said once in a run, and this process may have run this
  // case before (a repeat): each run of it looks at a message of its own.
  static int keer = 0;
  const std::string id = "ErfBel2021_1234567821" + std::to_string(keer++);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string record = Tvm::PlaatsingenMap() + id + ".plaatsing";
    fs::remove_all(record);
    g.klaarzetten(record);
    const std::size_t logVoor = Log().size();
    // The start's clean-up and the one before a send, in one run.
    EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 0);
    EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 0);
    EXPECT_EQ(fs::exists(fs::symlink_status(record)), g.blijft);
    if (fs::is_directory(fs::symlink_status(record))) {
      EXPECT_EQ(TvmWereld::Lees(record + "/notitie.txt"), "van de gebruiker");
    }
    const std::string log = Log().substr(logVoor);
    // Not called unreadable: it is no record at all.
    EXPECT_EQ(log.find("Onleesbaar"), std::string::npos) << log;
    const std::string naam = "Plaatsingsrecord " + record;
    EXPECT_NE(log.find(naam + g.gezegd), std::string::npos) << log;
    EXPECT_EQ(log.find(naam), log.rfind(naam)) << log;
  }
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

// Files in the send folder that no placing of this program left behind stay,
// however old and whatever names them: unqueued files of this program's
// naming, other programs' files, status files and reports.
TEST_F(Verzendgebied, FilesWithoutARecordOfThisProgramStayHoweverOld) {
  TTermijn termijn;
  const std::vector<std::string> blijven = {"ErfBel2021_12345678202.xbrl", "ErfBel2021_12345678203.xbrl",
                                            "ErfBel2021_12345678203.sts", "Loon2021_123.xbrl",
                                            "ErfBel2021_notities.xbrl", "ErfBel2021_12345678204.pdf"};
  const std::size_t logVoor = Log().size();
  for (const auto& n : blijven) {
    TvmWereld::Schrijf(Verzenden() + n, "x");
    Verouder(Verzenden() + n, 10 * 24 * 3600);
  }
  EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 0);
  std::string melding;
  ASSERT_TRUE(Tvm::ZetTekstInTVM(Bericht("ErfBel2021_12345678206", 6), kXbrl, nullptr, melding, termijn)) << melding;
  for (const auto& n : blijven) EXPECT_TRUE(fs::exists(Verzenden() + n)) << n;
  EXPECT_EQ(Log().substr(logVoor).find("verwijderd"), std::string::npos);
}

// A queue that cannot be written: the file it was to name goes again, and
// the one message says it was the queue.
TEST_F(Verzendgebied, AFailedQueueWriteRemovesTheFileAndBlamesTheQueueOnce) {
  TTermijn termijn;
  // Another program holds the queue; the user gives up.
  const auto module = WachtrijVanAnder();
  TvmWereld::Schrijf(Waiting(), "");
  w.boxen.service.answer(platform::mrAbort);
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_FALSE(Tvm::ZetTekstInTVM(Bericht("ErfBel2021_12345678201"), kXbrl, nullptr, termijn));
  // The bound of the command's waits, with room for a busy machine.
  EXPECT_LE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(3000));
  EXPECT_FALSE(fs::exists(Verzenden() + "ErfBel2021_12345678201.xbrl"));
  const auto calls = w.boxen.service.calls();
  ASSERT_EQ(calls.size(), 2u);  // the question, then the one message
  // The module's mark, said as it is.
  const std::string merk = tvmtest::MerkZin(w.data + "Status/Waiting.inf");
  EXPECT_NE(calls[0].text.find(merk), std::string::npos) << calls[0].text;
  EXPECT_EQ(calls[1].text,
            "De aangifte kon niet klaar worden gezet voor verzending:\r\nDe wachtrij voor verzending is niet bijgewerkt.\r\nHet bestand " + Waiting() + " " + merk +
                "\r\nHet verzendbestand " + Verzenden() +
                "ErfBel2021_12345678201.xbrl is weer verwijderd.\r\nU kunt de aangifte later opnieuw verzenden met "
                "Verzendbestand aanmaken.");
  EXPECT_TRUE(Plaatsingen().empty());
}

// A send whose queue record could not be written takes its file back; when
// that removal is refused (another program, maybe another user's, holds
// the send folder's lock), the placing record stays, so the next clean-up
// finds the file and removes it. Without the lock the file goes at once,
// and so does the record.
TEST_F(Verzendgebied, APlacingRecordStaysWhileItsSendFileCouldNotBeRemoved) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const std::string id = "ErfBel2021_12345678201";
  const std::string bestand = Verzenden() + id + ".xbrl";
  for (const bool vergrendeld : {false, true}) {
    SCOPED_TRACE(vergrendeld ? "the send folder held by another program" : "the send folder free");
    const std::size_t logVoor = Log().size();
    fs::remove_all(w.data + "Status");
    fs::remove_all(Verzenden());
    fs::remove_all(Tvm::PlaatsingenMap());
    fs::create_directories(Verzenden());
    ::chmod(Verzenden().c_str(), 0777);
    openForOtherUsers(Verzenden());
    // A folder under the queue's name: the queue record cannot be written.
    fs::create_directories(Waiting());
    std::optional<TSlotVanAnder> ander;
    if (vergrendeld) {
      ander.emplace(Verzenden());
      ASSERT_TRUE(ander->Gehouden());
    }
    std::string melding;
    EXPECT_FALSE(Tvm::ZetTekstInTVM(Bericht(id), kXbrl, nullptr, melding, termijn));
    EXPECT_EQ(melding.rfind("De wachtrij voor verzending is niet bijgewerkt.", 0), 0u) << melding;
    if (!vergrendeld) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(bestand)));
      EXPECT_TRUE(Plaatsingen().empty());
      continue;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(bestand)));
    EXPECT_EQ(Plaatsingen(), std::vector<std::string>{id + ".plaatsing"});
    EXPECT_NE(Log().substr(logVoor).find(id + ".xbrl niet verwijderd: vergrendeld door een ander programma"),
              std::string::npos)
        << Log().substr(logVoor);
    // The other program lets go; the next start removes the file no queue
    // names, and its record.
    ander.reset();
    fs::remove_all(Waiting());
    EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 1);
    EXPECT_FALSE(fs::exists(fs::symlink_status(bestand)));
    EXPECT_TRUE(Plaatsingen().empty());
  }
}

// Another program's hold when the user places a send: the command waits at
// most the bound in all (about 2 s; 3 s leaves room for a busy machine),
// however many of the locks it needs are held, asks about the queue once the
// bound is spent, and ends with why: a lock another program holds as such, a
// mark "in use" with since when and until when it lapses.
TEST_F(Verzendgebied, PlacingASendWaitsAtMostTheBoundOnAnothersHoldAndSaysWhy) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const auto rij = [](const char* naam, TSlotSoort soort) {
    const TAndermansSlot* r = AndermansSlot(TSlotGebied::Verzendgebied, naam, soort);
    EXPECT_NE(r, nullptr) << naam;
    return r;
  };
  const TAndermansSlot* systeemslot = rij("Status/Waiting.inf", TSlotSoort::Systeemslot);
  const TAndermansSlot* inGebruik = rij("Status/Waiting.inf", TSlotSoort::InGebruik);
  const TAndermansSlot* statusMap = rij("Status", TSlotSoort::Flock);
  const TAndermansSlot* verzendMap = rij("Verzenden/EDIfact", TSlotSoort::Flock);
  ASSERT_TRUE(systeemslot && inGebruik && statusMap && verzendMap);
  struct Geval {
    const char* waarom;
    std::vector<const TAndermansSlot*> sloten;
  };
  const Geval gevallen[] = {
      {"the queue's system lock", {systeemslot}},
      {"the queue in use by the module", {inGebruik}},
      {"the queue's system lock, the Status and the send folder", {systeemslot, statusMap, verzendMap}},
  };
  int run = 1;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::create_directories(Verzenden());
    std::vector<std::unique_ptr<TAndermansSlotOpzet>> anderen;
    for (const TAndermansSlot* s : g.sloten) {
      SCOPED_TRACE(s->wat);
      anderen.push_back(std::make_unique<TAndermansSlotOpzet>(w.data, *s));
      ASSERT_TRUE(anderen.back()->Gehouden());
    }
    w.boxen.service.clear();
    w.boxen.service.answer(platform::mrAbort);
    const std::string id = "ErfBel2021_123456782" + std::to_string(10 + run);
    std::string melding;
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(Tvm::ZetTekstInTVM(Bericht(id, run++), kXbrl, nullptr, melding, termijn));
    EXPECT_LE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(3000));
    const auto calls = w.boxen.service.calls();
    ASSERT_EQ(calls.size(), 1u);
    const bool merk = g.sloten.front() == inGebruik;
    const std::string merkZin = tvmtest::MerkZin(w.data + "Status/Waiting.inf");
    EXPECT_NE(calls[0].text.find(merk ? merkZin : "wordt gebruikt door een ander programma (mogelijk van een andere gebruiker)."),
              std::string::npos)
        << calls[0].text;
    const std::string slotTekst = "Het bestand " + Waiting() +
                                  (merk ? " " + merkZin
                                        : " kan niet worden vergrendeld: vergrendeld door een ander programma "
                                          "(mogelijk van een andere gebruiker).");
    EXPECT_NE(melding.find("\r\n" + slotTekst + "\r\n"), std::string::npos) << melding;
    EXPECT_FALSE(fs::exists(Waiting()));
    anderen.clear();
    // What the send could not remove under the held folder goes at a
    // later clean-up; the queue is free again for the next row.
    Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn);
    TvmWereld::Schrijf(w.data + "Status/Waiting.inf", std::string(5, '\0'));
  }
}

// The box fake that lets a test act as the other program while the user is
// asked: 'bijVraag' runs before each box is recorded and answered.
class VraagMetHaak : public platform::RecordingMessageService {
 public:
  std::function<void(const std::string& tekst)> bijVraag;
  int show(const std::string& text, platform::MsgKind kind, unsigned buttons, int helpContext) override {
    if (bijVraag) bijVraag(text);
    return RecordingMessageService::show(text, kind, buttons, helpContext);
  }
  int show(const std::string& text, platform::MsgKind kind, unsigned buttons, int helpContext,
           const std::string& caption, int defaultButton) override {
    if (bijVraag) bijVraag(text);
    return RecordingMessageService::show(text, kind, buttons, helpContext, caption, defaultButton);
  }
};

// A send while another program holds the waiting queue: the question says
// who holds it and offers only what this program can do (a running
// program's lock cannot be broken; a mark "in use" can be lifted, at the
// user's word), each answer does what its line says, and a send given up
// ends in one message that says plainly that the return was not queued,
// why (once, however often the user tried again), what became of its send
// file, and that it can be sent later. No internal names anywhere.
TEST_F(Verzendgebied, AQueueHeldByAnotherProgramIsSaidAsItIs) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  using platform::mrAbort, platform::mrIgnore, platform::mrRetry;
  const TAndermansSlot* systeemslot =
      AndermansSlot(TSlotGebied::Verzendgebied, "Status/Waiting.inf", TSlotSoort::Systeemslot);
  const TAndermansSlot* merk = AndermansSlot(TSlotGebied::Verzendgebied, "Status/Waiting.inf", TSlotSoort::InGebruik);
  const TAndermansSlot* verzendMap = AndermansSlot(TSlotGebied::Verzendgebied, "Verzenden/EDIfact", TSlotSoort::Flock);
  ASSERT_TRUE(systeemslot && merk && verzendMap);
  struct Geval {
    const char* waarom;
    const TAndermansSlot* wachtrij;
    bool verzendmapVast;  // the send folder held too: the file cannot be taken back
    std::vector<int> antwoorden;
    bool losBijVraag;  // the other program lets go of the queue while the user is asked
    bool geplaatst;
  };
  const Geval gevallen[] = {
      {"a running program's lock: Retry tries again, Abort stops", systeemslot, false, {mrRetry, mrAbort}, false,
       false},
      {"a running program's lock, let go while asked: Retry queues", systeemslot, false, {mrRetry}, true, true},
      {"the module's mark: Retry, then Abort leaves the mark", merk, false, {mrRetry, mrAbort}, false, false},
      {"the module's mark: Ignore lifts it and queues", merk, false, {mrIgnore}, false, true},
      {"a running program's lock and the send folder: the file stays", systeemslot, true, {mrAbort}, false, false},
  };
  const std::string lock = w.data + "Status/Waiting.inf";
  const char* const intern[] = {"ZetInTVM", "ZetInWachtrij", "Statusrec", "tatuslijst", "BestandVrijgeven",
                                "Fout in ", "Geeft het bestand vrij"};
  const std::string later = "\r\nU kunt de aangifte later opnieuw verzenden met Verzendbestand aanmaken.";
  VraagMetHaak boxen;
  platform::setMessageService(&boxen);
  struct Terug {
    platform::MessageService* s;
    ~Terug() { platform::setMessageService(s); }
  } terug{&w.boxen.service};
  int run = 1;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(w.data + "Status");
    fs::remove_all(Verzenden());
    fs::remove_all(Tvm::PlaatsingenMap());
    fs::create_directories(Verzenden());
    auto ander = std::make_unique<TAndermansSlotOpzet>(w.data, *g.wachtrij);
    ASSERT_TRUE(ander->Gehouden());
    std::optional<TAndermansSlotOpzet> mapVast;
    if (g.verzendmapVast) {
      mapVast.emplace(w.data, *verzendMap);
      ASSERT_TRUE(mapVast->Gehouden());
    }
    const std::string lockVoor = TvmWereld::Lees(lock);
    const bool isMerk = g.wachtrij == merk;
    const std::string merkZin = tvmtest::MerkZin(lock);
    boxen.clear();
    for (const int a : g.antwoorden) boxen.answer(a);
    boxen.bijVraag = [&](const std::string&) {
      if (g.losBijVraag) ander.reset();
    };
    const std::string id = "ErfBel2021_123456782" + std::to_string(10 + run);
    const std::string bestand = Verzenden() + id + ".xbrl";
    EXPECT_EQ(Tvm::ZetTekstInTVM(Bericht(id, run++), kXbrl, nullptr, termijn), g.geplaatst);
    boxen.bijVraag = nullptr;
    const auto calls = boxen.calls();
    for (const auto& c : calls)
      for (const char* naam : intern) EXPECT_EQ(c.text.find(naam), std::string::npos) << naam << " in: " << c.text;

    // One question per answer, each the same.
    ASSERT_EQ(calls.size(), g.antwoorden.size() + (g.geplaatst ? 0 : 1));
    const std::string vraag =
        "De wachtrij (" + Waiting() + ") " +
        (isMerk ? merkZin : std::string("wordt gebruikt door een ander programma (mogelijk van een andere gebruiker).")) +
        "\r\n\r\nOpnieuw \t Nogmaals proberen\r\nAfbreken \t Stoppen: er wordt nu niets in de wachtrij gezet" +
        (isMerk ? "\r\nNegeren \t De markering opheffen en de wachtrij toch gebruiken (alleen als zeker is dat "
                  "geen programma, ook Telvaro niet, er nog mee bezig is)"
                : "");
    for (std::size_t i = 0; i < g.antwoorden.size(); ++i) {
      EXPECT_EQ(calls[i].text, vraag);
      EXPECT_EQ(calls[i].buttons, isMerk ? platform::mbAbortRetryIgnore : platform::mbAbort | platform::mbRetry);
    }
    if (g.geplaatst) {
      // Queued: the file stays for the module, the queue is free again.
      EXPECT_EQ(Wachtrij(Waiting()), std::vector<std::string>{id});
      EXPECT_TRUE(fs::exists(bestand));
      EXPECT_EQ(TvmWereld::Lees(lock).substr(0, 1), std::string(1, '\0'));
      EXPECT_TRUE(Plaatsingen().empty());
      continue;
    }
    // Stopped: nothing queued, another's mark left as it was.
    EXPECT_FALSE(fs::exists(Waiting()));
    EXPECT_EQ(TvmWereld::Lees(lock), lockVoor);
    const std::string oorzaak = "Het bestand " + Waiting() +
                                (isMerk ? " " + merkZin
                                        : " kan niet worden vergrendeld: vergrendeld door een ander programma "
                                          "(mogelijk van een andere gebruiker).");
    const std::string begin = "De aangifte kon niet klaar worden gezet voor verzending:\r\nDe wachtrij voor "
                              "verzending is niet bijgewerkt.\r\n" + oorzaak + "\r\n";
    const std::string& einde = calls.back().text;
    if (!g.verzendmapVast) {
      EXPECT_EQ(einde, begin + "Het verzendbestand " + bestand + " is weer verwijderd." + later);
      EXPECT_FALSE(fs::exists(bestand));
      continue;
    }
    // The file could not be taken back: said where it stays, and why.
    EXPECT_EQ(einde.rfind(begin + "Het verzendbestand " + bestand + " kon niet worden verwijderd (vergrendeld door", 0),
              0u)
        << einde;
    const std::string slot = ") en blijft staan; het wordt niet verzonden." + later;
    EXPECT_EQ(einde.size() > slot.size() ? einde.substr(einde.size() - slot.size()) : einde, slot);
    EXPECT_TRUE(fs::exists(bestand));
  }
}

// Runs f in a child process whose folder 'map' is a file system of 'grootte'
// bytes (a mount namespace of its own; no root needed where user namespaces
// are allowed, and root without the right to mount, as in a container, takes
// the same way). The child's exit code, or -1 when such a folder cannot be
// made here.
int MetKleineSchijf(const std::string& map, const char* grootte, const std::function<int()>& f) {
  const pid_t kind = ::fork();
  if (kind < 0) return -1;
  if (kind == 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0 || ::unshare(CLONE_NEWNS) != 0) {
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
      auto schrijf = [](const char* bestand, const std::string& tekst) {
        const int fd = ::open(bestand, O_WRONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::write(fd, tekst.data(), tekst.size()) == static_cast<ssize_t>(tekst.size());
        if (fd >= 0) ::close(fd);
        return ok;
      };
      if (!schrijf("/proc/self/setgroups", "deny") ||
          !schrijf("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
          !schrijf("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n"))
        ::_exit(77);
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
    if (::mount("tmpfs", map.c_str(), "tmpfs", 0, (std::string("size=") + grootte).c_str()) != 0) ::_exit(77);
    ::_exit(f());
  }
  int status = 0;
  if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 77 ? -1 : WEXITSTATUS(status);
}

// A send on a full disk: one message, naming the full disk of the send
// area; the queue, on another disk, is left as it was and not blamed.
TEST_F(Verzendgebied, AFullDiskGivesOneMessageAboutTheDisk) {
  TTermijn termijn;
  fs::create_directories(w.data + "Verzenden");
  const std::string uitkomst = w.dir.file("uitkomst");
  const int r = MetKleineSchijf(w.data + "Verzenden", "64k", [&] {
    fs::create_directories(Verzenden());
    {
      // Filled up to the last block.
      const int fd = ::open((Verzenden() + "vulling").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      const std::string blok(4096, 'x');
      while (::write(fd, blok.data(), blok.size()) > 0) {}
      while (::write(fd, blok.data(), 1) > 0) {}
      ::close(fd);
    }
    std::string groot = kXbrl;
    groot.insert(groot.size() - 2, std::string(256 * 1024, ' '));
    const bool gelukt = Tvm::ZetTekstInTVM(Bericht("ErfBel2021_12345678201"), groot, nullptr, termijn);
    std::ofstream uit(uitkomst, std::ios::binary);
    uit << (gelukt ? "gelukt" : "mislukt") << '\n';
    for (const auto& c : w.boxen.service.calls()) uit << c.text << "\n--\n";
    uit << "bestanden:";
    for (const auto& e : fs::directory_iterator(Verzenden())) uit << ' ' << e.path().filename().string();
    uit << '\n';
    // In a user namespace of an ordinary user root is not mapped: the
    // machine's folders (/tmp above the settings folder) are nobody's
    // there, and the program rightly refuses its settings folder as well.
    struct stat wortel {};
    if (::stat("/", &wortel) == 0 && wortel.st_uid != 0) uit << "root onzichtbaar\n";
    return 0;
  });
  if (r < 0) GTEST_SKIP() << "geen eigen kleine schijf mogelijk in deze omgeving";
  ASSERT_EQ(r, 0);
  const std::string tekst = TvmWereld::Lees(uitkomst);
  EXPECT_EQ(tekst.rfind("mislukt\n", 0), 0u) << tekst;
  const std::string verwacht = "De aangifte kon niet klaar worden gezet voor verzending:\r\nKon verzendbestand ErfBel2021_12345678201 niet opslaan in: " +
                               Verzenden() + "\r\n";
  EXPECT_NE(tekst.find(verwacht), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("Er is onvoldoende ruimte op de schijf."), std::string::npos) << tekst;
  // The queue is neither blamed nor changed.
  EXPECT_EQ(tekst.find("wachtrij voor verzending"), std::string::npos) << tekst;
  EXPECT_EQ(tekst.find("De statuslijst "), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("bestanden: vulling\n"), std::string::npos) << tekst;
  EXPECT_FALSE(fs::exists(Waiting()));
  if (tekst.find("root onzichtbaar\n") != std::string::npos)
    GTEST_SKIP() << "one message only: not counted, as the small disk is a user namespace of user "
                 << ::geteuid() << " in which the machine's folders are nobody's and the settings folder is "
                 << "refused too; needs root";
  // One message.
  std::size_t berichten = 0;
  for (std::size_t p = 0; (p = tekst.find("\n--\n", p)) != std::string::npos; ++p) ++berichten;
  EXPECT_EQ(berichten, 1u) << tekst;
}

// ------------------------------------------------- the queue's mark "in use"

// The five bytes of a queue's lock file: the mark, then the count of writes.
std::string Slot(char inGebruik, std::uint8_t teller) { return std::string{inGebruik, static_cast<char>(teller), 0, 0, 0}; }

// A run of this user's that marked the queue in use (as a send does, before
// it writes the queue) and was killed then: the mark stays.
void GemarkeerdDoorAfgebrokenRun(const std::string& wachtrij) {
  TTermijn termijn;
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    Tvm::TStatuslijst lijst(termijn);
    lijst.SetFileNaam(wachtrij);
    if (!lijst.LeesLijst(1, true)) ::_exit(1);
    ::raise(SIGKILL);
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  const std::string lock = wachtrij.substr(0, wachtrij.size() - 4) + ".inf";
  ASSERT_EQ(TvmWereld::Lees(lock).substr(0, 1), std::string(1, '\x01')) << lock;
}

// The notes of marks the program keeps.
std::vector<std::string> MerkNotities() {
  std::vector<std::string> namen;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Tvm::WachtrijnotitiesMap(), ec))
    if (e.path().extension() == ".merk") namen.push_back(e.path().filename().string());
  return namen;
}

// A run of this user's killed after it marked a queue in use: the mark is
// its own, and the next send places its file at once (no question, no wait
// on the mark) and the next start frees the queues for the module, each
// saying in the log what it cleared. Nothing of the marks is left noted.
TEST_F(Verzendgebied, AMarkThisUsersKilledRunLeftIsClearedAtTheNextSendAndStart) {
  TTermijn termijn;
  const std::string id = "ErfBel2021_12345678201";
  const std::string waitingInf = w.data + "Status/Waiting.inf", processingInf = w.data + "Status/Processing.inf";
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  struct Geval {
    const char* waarom;
    bool verzending;  // else the start
  };
  for (const Geval& g : {Geval{"the next send", true}, Geval{"the next start", false}}) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(w.data + "Status");
    fs::remove_all(Verzenden());
    fs::remove_all(Tvm::WachtrijnotitiesMap());
    fs::create_directories(w.data + "Status");
    TvmWereld::Schrijf(waitingInf, Slot(0, 6));
    GemarkeerdDoorAfgebrokenRun(Waiting());
    if (!g.verzending) GemarkeerdDoorAfgebrokenRun(Processing());
    // The count of writes as the killed run left it (a queue it found
    // missing starts it anew).
    const std::uint8_t teller = static_cast<std::uint8_t>(TvmWereld::Lees(waitingInf).at(1));
    w.boxen.service.clear();
    {
      std::lock_guard<std::mutex> l(w.wachtSlot);
      w.wachttijden.clear();
    }
    const std::size_t logVoor = Log().size();
    if (g.verzending) {
      std::string melding;
      ASSERT_TRUE(Tvm::ZetTekstInTVM(Bericht(id), kXbrl, nullptr, melding, termijn)) << melding;
      EXPECT_TRUE(fs::is_regular_file(Verzenden() + id + ".xbrl"));
      EXPECT_EQ(Wachtrij(Waiting()), std::vector<std::string>{id});
      // Taken with the count of writes it had, and written once; not
      // waited for.
      EXPECT_EQ(TvmWereld::Lees(waitingInf), Slot(0, teller + 1));
      std::lock_guard<std::mutex> l(w.wachtSlot);
      EXPECT_TRUE(w.wachttijden.empty()) << w.wachttijden.size() << " pauses";
    } else {
      Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", nullptr, termijn);
      EXPECT_EQ(TvmWereld::Lees(waitingInf), Slot(0, teller));
      EXPECT_EQ(TvmWereld::Lees(processingInf).substr(0, 1), std::string(1, '\0'));
    }
    EXPECT_TRUE(w.boxen.service.calls().empty());
    const std::string log = Log().substr(logVoor);
    EXPECT_NE(log.find("De markering 'in gebruik' van " + Waiting() + " (sinds "), std::string::npos) << log;
    EXPECT_NE(log.find("was gezet door een run van dit programma die niet meer loopt; zij is opgeheven."),
              std::string::npos)
        << log;
    EXPECT_TRUE(MerkNotities().empty());
  }
}

// Any other mark is said as it is, with since when and until when it
// lapses, and left alone: a mark without a note (the sending module's), one
// whose note a running program of this user holds (on another machine with
// the same home, where its lock on the lock file does not reach), and a
// killed run's mark that another program wrote again since.
TEST_F(Verzendgebied, AnotherMarkIsSaidWithItsTimesAndLeftAlone) {
  TTermijn termijn;
  const std::string id = "ErfBel2021_12345678201";
  const std::string lock = w.data + "Status/Waiting.inf";
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  struct Geval {
    const char* waarom;
    std::function<void(std::unique_ptr<TSlotVanAnder>&)> klaarzetten;
  };
  const Geval gevallen[] = {
      {"no note: the module's mark", [&](std::unique_ptr<TSlotVanAnder>&) { TvmWereld::Schrijf(lock, Slot(1, 6)); }},
      {"the note of a run that still runs",
       [&](std::unique_ptr<TSlotVanAnder>& houder) {
         GemarkeerdDoorAfgebrokenRun(Waiting());
         const auto notities = MerkNotities();
         ASSERT_EQ(notities.size(), 1u);
         houder = std::make_unique<TSlotVanAnder>(Tvm::WachtrijnotitiesMap() + notities[0], TSlotSoort::Flock,
                                                  THouder::ZelfdeGebruiker);
         ASSERT_TRUE(houder->Gehouden());
       }},
      {"a killed run's mark written again since",
       [&](std::unique_ptr<TSlotVanAnder>&) {
         GemarkeerdDoorAfgebrokenRun(Waiting());
         struct stat st{};
         ASSERT_EQ(::stat(lock.c_str(), &st), 0);
         const struct timespec later[2] = {st.st_mtim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
         ASSERT_EQ(::utimensat(AT_FDCWD, lock.c_str(), later, 0), 0);
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(w.data + "Status");
    fs::remove_all(Verzenden());
    fs::remove_all(Tvm::WachtrijnotitiesMap());
    fs::create_directories(w.data + "Status");
    TvmWereld::Schrijf(lock, Slot(0, 6));
    std::unique_ptr<TSlotVanAnder> houder;
    g.klaarzetten(houder);
    const std::string voor = TvmWereld::Lees(lock);
    const std::string merk = tvmtest::MerkZin(lock);
    w.boxen.service.clear();
    w.boxen.service.answer(platform::mrAbort);
    std::string melding;
    EXPECT_FALSE(Tvm::ZetTekstInTVM(Bericht(id), kXbrl, nullptr, melding, termijn));
    const auto calls = w.boxen.service.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text.rfind("De wachtrij (" + Waiting() + ") " + merk + "\r\n\r\nOpnieuw", 0), 0u)
        << calls[0].text;
    EXPECT_EQ(calls[0].text.find("ander programma"), std::string::npos) << calls[0].text;
    const std::string slot = "Het bestand " + Waiting() + " " + merk;
    EXPECT_NE(melding.find("\r\n" + slot + "\r\n"), std::string::npos) << melding;
    EXPECT_EQ(melding.find("ander programma"), std::string::npos) << melding;
    EXPECT_EQ(TvmWereld::Lees(lock), voor);
    EXPECT_FALSE(fs::exists(Verzenden() + id + ".xbrl"));
  }
}

// ------------------------------------------- the clean-up and the placing

// The clean-up finds a send file that a killed send placed and that no queue
// names, while another program (another user's) holds the send folder's
// lock, which the removal needs: the file stays for now, and so does its
// placing record, so that a later clean-up still finds the file and removes
// it.
TEST_F(Verzendgebied, TheCleanUpKeepsThePlacingRecordWhileTheRemovalOfItsFileIsRefused) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const std::string id = "ErfBel2021_12345678201";
  AfgebrokenVerzending(id, 1);
  const std::string bestand = Verzenden() + id + ".xbrl";
  ASSERT_TRUE(fs::is_regular_file(bestand));
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  const TAndermansSlot* verzendMap =
      AndermansSlot(TSlotGebied::Verzendgebied, "Verzenden/EDIfact", TSlotSoort::Flock);
  ASSERT_NE(verzendMap, nullptr);
  {
    const TAndermansSlotOpzet ander(w.data, *verzendMap);
    ASSERT_TRUE(ander.Gehouden());
    const std::size_t logVoor = Log().size();
    EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 0);
    EXPECT_TRUE(fs::is_regular_file(bestand));
    EXPECT_EQ(Plaatsingen(), std::vector<std::string>{id + ".plaatsing"});
    const std::string log = Log().substr(logVoor);
    EXPECT_NE(log.find("Verzendbestand " + bestand + " niet verwijderd: vergrendeld door een ander programma"),
              std::string::npos)
        << log;
  }
  EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 1);
  EXPECT_FALSE(fs::exists(fs::symlink_status(bestand)));
  EXPECT_TRUE(Plaatsingen().empty());
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

// A surviving record of a send whose file a status file names (the
// module's database mode): the file stays when its status file was written
// (the send stopped just after that), also when a link to nothing lies
// under the status file's name; it goes when nothing does. The record goes
// in each case.
TEST_F(Verzendgebied, ASurvivingRecordOfASendWithAStatusFileLooksAtThatFile) {
  TTermijn termijn;
  const std::string id = "ErfBel2021_12345678201";
  const std::string bestand = Verzenden() + id + ".xbrl";
  const std::string sts = Verzenden() + id + ".sts";
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  struct Geval {
    const char* waarom;
    std::function<void()> klaarzetten;
    bool weg;
  };
  const Geval gevallen[] = {
      {"its status file written", [&] { TvmWereld::Schrijf(sts, "[TvmStatus]\r\nBerichtID=" + id + "\r\n"); }, false},
      {"a link to nothing under the status file's name",
       [&] { fs::create_symlink(w.dir.path() / "nergens", sts); }, false},
      {"no status file", [] {}, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(Verzenden());
    fs::remove_all(Tvm::PlaatsingenMap());
    fs::create_directories(Verzenden());
    TvmWereld::Schrijf(bestand, kXbrl);
    g.klaarzetten();
    TvmWereld::Schrijf(Tvm::PlaatsingenMap() + id + ".plaatsing",
                       "bestand=" + bestand + "\neerder=\ngrootte=" + std::to_string(kXbrl.size()) +
                           "\ncontrole=" + std::to_string(Controlegetal(kXbrl)) +
                           "\nwachtrij=\nverwerking=\nstatusbestand=" + sts + "\n");
    EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), g.weg ? 1 : 0);
    EXPECT_EQ(fs::exists(fs::symlink_status(bestand)), !g.weg);
    EXPECT_TRUE(Plaatsingen().empty());
  }
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

// Another user swaps the send folder for another folder of theirs, or for a
// link to one, while a send is being placed (in a group folder without the
// sticky bit any member may rename the user's entries). The module finds the
// send file by the folder's name, so every send ends with its file there,
// under that name, and named by the queue; or it is refused, saying why,
// with its file taken back and nothing left in the other user's folder.
// Each check of the folder in the send is a row: the swap comes right after
// it. (After the last check, which comes once the file is written, nothing
// the program does can see the swap.)
TEST_F(Verzendgebied, ASendFolderSwappedWhileItsFileIsPlacedIsRefusedWithWhy) {
  TTermijn termijn;
  const std::string map = w.data + "Verzenden/EDIfact";
  const std::string gecontroleerd = map + ".gecontroleerd";
  const fs::path anders = w.dir.path() / "anders";
  for (const bool koppeling : {false, true}) {
    int vervangenGezegd = 0;
    std::vector<std::string> uitkomsten;  // per row, for the rows before the last
    for (int na = 1; na <= 20; ++na) {
      SCOPED_TRACE(std::string(koppeling ? "a link" : "another folder") + ", swapped after check " +
                   std::to_string(na));
      const std::string id = "ErfBel2021_1234567820" + std::to_string(na % 10);
      fs::remove_all(w.data + "Status");
      if (fs::is_symlink(fs::symlink_status(map)))
        fs::remove(map);
      else
        fs::remove_all(map);
      fs::remove_all(gecontroleerd);
      fs::remove_all(anders);
      fs::remove_all(Tvm::PlaatsingenMap());
      fs::create_directories(map);
      fs::create_directories(anders);
      std::string fout;
      ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
      int controles = 0;
      test_hooks::ZetNaMapCheck([&](const std::string& pad) {
        if (pad != map || ++controles != na) return;
        fs::rename(map, gecontroleerd);
        if (koppeling)
          fs::create_directory_symlink(anders, map);
        else
          fs::create_directory(map);
      });
      std::string melding;
      const bool gelukt = Tvm::ZetTekstInTVM(Bericht(id, na), kXbrl, nullptr, melding, termijn);
      test_hooks::ZetNaMapCheck({});
      if (controles < na) {
        EXPECT_GT(na, 2) << "the send checked its folder too few times: " << melding;
        // The row before was the last check's: what it did counts not.
        if (!uitkomsten.empty()) uitkomsten.pop_back();
        break;
      }
      const std::string onderNaam = map + "/" + id + ".xbrl";
      std::string uitkomst;
      if (gelukt) {
        if (TvmWereld::Lees(onderNaam) != kXbrl) uitkomst = "placed where the folder's name does not lead";
        if (Wachtrij(Waiting()) != std::vector<std::string>{id}) uitkomst += " not queued";
      } else {
        if (melding.rfind("Kon verzendbestand " + id + " niet opslaan in: ", 0) != 0)
          uitkomst = "refused without saying where: " + melding;
        if (fs::exists(gecontroleerd + "/" + id + ".xbrl")) uitkomst += " its file left behind";
        if (melding.find("is tijdens het plaatsen door een andere map vervangen") != std::string::npos)
          ++vervangenGezegd;
      }
      // Nothing in the other user's folder.
      if (!fs::is_empty(anders)) uitkomst += " written in the other user's folder";
      if (!koppeling && fs::exists(onderNaam) && !gelukt) uitkomst += " a refused file in the new folder";
      uitkomsten.push_back(uitkomst);
    }
    ASSERT_FALSE(uitkomsten.empty());
    for (std::size_t i = 0; i < uitkomsten.size(); ++i)
      EXPECT_EQ(uitkomsten[i], "") << (koppeling ? "a link" : "another folder") << ", swapped after check " << i + 1;
    // The swap between the folder's check and the file's placing is seen.
    if (!koppeling) {
      EXPECT_GT(vervangenGezegd, 0);
    }
  }
}

// ------------------------------------------- a send cut off, said at the start

// A message of the return "Vries.E21A" (the deceased J. de Vries).
TVerzendStatusRec BerichtVan(const std::string& id, const std::string& naam = "J. de Vries",
                             const std::string& fiNummer = "123456782", const std::string& aangifte = "Vries.E21A") {
  TVerzendStatusRec r = Bericht(id);
  r.Naam = naam;
  r.FiNummer = fiNummer;
  r.Bestandsnaam = aangifte;
  return r;
}

// What the next start tells the user: the start's clean-up and status
// update, and the text of its box ("" for no box).
std::string VolgendeStart() {
  TTermijn termijn;
  std::vector<Tvm::TAfgebrokenVerzending> afgebroken;
  Tvm::RuimOpEnWerkVerzendstatusBij("ErfBel2021_", &afgebroken, termijn);
  return Tvm::AfgebrokenVerzendingenMelding(afgebroken);
}

// A send killed during the hand-over (Verzenden, then the send file made
// and handed over) leaves its file placed and unqueued. The next start
// removes that file, as the log says, and tells the user, who believes the
// return was sent, which return it was, that its send file was removed and
// how to send it again: once, not at the start after. A send whose record
// reached the queue (stopped just after queueing, or the module took it to
// its processing list) keeps its file and is not mentioned.
TEST_F(Verzendgebied, ASendCutOffDuringTheHandOverIsSaidOnceAtTheNextStart) {
  TTermijn termijn;
  const std::string id = "ErfBel2021_12345678201";
  const std::string bestand = Verzenden() + id + ".xbrl";
  const std::string verwijderd = "Verzendbestand " + bestand +
                                 " verwijderd: een eerdere verzending is afgebroken voordat het in de wachtrij stond.";
  const std::string gezegd = "Een eerdere verzending is afgebroken voordat de aangifte in de wachtrij stond:\r\n"
                             "  J. de Vries, fiscaal nummer 123456782, aangifte Vries.E21A (verzendbestand " +
                             id + ".xbrl)\r\n" +
                             "Het verzendbestand is verwijderd; de aangifte is niet verzonden.\r\n\r\n" +
                             "Verzend de aangifte opnieuw via Verzenden " + platform::W("›") +
                             " Verzendbestand aanmaken.";
  struct Geval {
    const char* waarom;
    bool eigenMerk;               // killed while its own run had the queue marked
    std::function<void()> daarna;  // what happened to the queues before the start
    bool afgebroken;
  };
  const Geval gevallen[] = {
      {"killed while its run had the queue marked in use and wrote it", true, nullptr, true},
      {"killed while it waited for the queue the module held", false, nullptr, true},
      {"its record reached the queue (stopped just after queueing)", false,
       [&] { TvmWereld::Schrijf(Waiting(), WachtrijBytes({QueueRecord(id, 1)})); }, false},
      {"the module moved it to its processing list", false,
       [&] { TvmWereld::Schrijf(Processing(), WachtrijBytes({QueueRecord(id, 3)})); }, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(w.data + "Status");
    fs::remove_all(Verzenden());
    fs::remove_all(Tvm::WachtrijnotitiesMap());
    AfgebrokenInOverdracht(BerichtVan(id), g.eigenMerk);
    if (g.daarna) g.daarna();
    ASSERT_EQ(Plaatsingen(), std::vector<std::string>{id + ".plaatsing"});
    // This process is the next start: it has read the settings.
    std::string fout;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
    const std::size_t logVoor = Log().size();
    w.boxen.service.clear();

    EXPECT_EQ(VolgendeStart(), g.afgebroken ? gezegd : "");
    EXPECT_EQ(fs::exists(bestand), !g.afgebroken);
    const std::string log = Log().substr(logVoor);
    EXPECT_EQ(log.find(verwijderd) != std::string::npos, g.afgebroken) << log;
    EXPECT_TRUE(Plaatsingen().empty());
    // The queue is free for the module again, and nothing was shown on the
    // way: the start shows its one box.
    EXPECT_EQ(TvmWereld::Lees(w.data + "Status/Waiting.inf").substr(0, 1), std::string(1, '\0'));
    EXPECT_TRUE(w.boxen.service.calls().empty());
    // Said once.
    EXPECT_EQ(VolgendeStart(), "");
  }
}

// Several sends cut off before a start are said in one box, one return a
// line: the second send could not judge what the first left while the
// module held the queue, and was killed waiting for it too. A record an
// earlier edition wrote names no return: its line names the send file.
TEST_F(Verzendgebied, SeveralSendsCutOffAreSaidInOneBoxAReturnALine) {
  TTermijn termijn;
  {
    const auto module = WachtrijVanAnder();
    AfgebrokenInOverdracht(BerichtVan("ErfBel2021_11122233301", "A. Jansen", "111222333", "Jansen.E21A"), false,
                           true);
    AfgebrokenInOverdracht(BerichtVan("ErfBel2021_12345678201"), false, true);
  }
  ASSERT_EQ(Plaatsingen().size(), 2u);
  // The earlier edition's record of a third send, with its file in place.
  const std::string oud = Verzenden() + "ErfBel2021_20000000701.xbrl";
  TvmWereld::Schrijf(oud, kXbrl);
  TvmWereld::Schrijf(Tvm::PlaatsingenMap() + "ErfBel2021_20000000701.plaatsing",
                     "bestand=" + oud + "\neerder=\ngrootte=" + std::to_string(kXbrl.size()) +
                         "\ncontrole=" + std::to_string(Controlegetal(kXbrl)) + "\nwachtrij=" + Waiting() +
                         "\nverwerking=" + Processing() + "\nstatusbestand=\n");
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  w.boxen.service.clear();

  EXPECT_EQ(VolgendeStart(),
            "Eerdere verzendingen zijn afgebroken voordat de aangiften in de wachtrij stonden:\r\n"
            "  A. Jansen, fiscaal nummer 111222333, aangifte Jansen.E21A (verzendbestand "
            "ErfBel2021_11122233301.xbrl)\r\n"
            "  J. de Vries, fiscaal nummer 123456782, aangifte Vries.E21A (verzendbestand "
            "ErfBel2021_12345678201.xbrl)\r\n"
            "  verzendbestand ErfBel2021_20000000701.xbrl\r\n"
            "De verzendbestanden zijn verwijderd; deze aangiften zijn niet verzonden.\r\n\r\n"
            "Verzend de aangiften opnieuw via Verzenden " +
                platform::W("›") + " Verzendbestand aanmaken.");
  EXPECT_TRUE(w.Bestanden("Verzenden/EDIfact").empty());
  EXPECT_TRUE(Plaatsingen().empty());
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

// A name with a line end in it (a name pasted with one) keeps the placing
// record to its lines: the record is written and read back, the name on
// one line.
TEST_F(Verzendgebied, ANameWithALineEndKeepsThePlacingRecordReadable) {
  TTermijn termijn;
  AfgebrokenInOverdracht(BerichtVan("ErfBel2021_12345678201", "J. de\r\nVries"), false);
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  const std::string tekst = VolgendeStart();
  EXPECT_NE(tekst.find("\r\n  J. de  Vries, fiscaal nummer 123456782"), std::string::npos) << tekst;
  EXPECT_FALSE(fs::exists(Verzenden() + "ErfBel2021_12345678201.xbrl"));
}

// The start's clearing of a mark this user's killed run left tries the
// list's lock once: while another program of the user's holds the lock
// file's system lock, nothing is waited for and the mark stays (the
// holder holds its own queue); once it lets go, the next start clears it.
TEST_F(Verzendgebied, TheStartsClearingOfALeftMarkTriesTheLockOnce) {
  TTermijn termijn;
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  const std::string lock = w.data + "Status/Waiting.inf";
  fs::create_directories(w.data + "Status");
  TvmWereld::Schrijf(lock, Slot(0, 6));
  GemarkeerdDoorAfgebrokenRun(Waiting());
  auto ander = std::make_unique<TSlotVanAnder>(lock, TSlotSoort::Systeemslot, THouder::ZelfdeGebruiker);
  ASSERT_TRUE(ander->Gehouden());
  {
    std::lock_guard<std::mutex> l(w.wachtSlot);
    w.wachttijden.clear();
  }
  Tvm::HefAchtergelatenMerkenOp(termijn);
  {
    std::lock_guard<std::mutex> l(w.wachtSlot);
    EXPECT_TRUE(w.wachttijden.empty()) << w.wachttijden.size() << " pauses";
  }
  EXPECT_EQ(TvmWereld::Lees(lock).substr(0, 1), std::string(1, '\x01'));

  ander.reset();
  Tvm::HefAchtergelatenMerkenOp(termijn);
  EXPECT_EQ(TvmWereld::Lees(lock).substr(0, 1), std::string(1, '\0'));
  EXPECT_TRUE(MerkNotities().empty());
  EXPECT_TRUE(w.boxen.service.calls().empty());
}

TEST(BerichtVoorvoegsel, OnlyDigitsAfterTheLastUnderscore) {
  const std::pair<const char*, const char*> gevallen[] = {
      {"ErfBel2021_12345678201", "ErfBel2021_"}, {"ErfBel2021_", ""},  {"_123", ""},
      {"ErfBel2021_1234a", ""},                  {"Zonder", ""},       {"A_B_12", "A_B_"},
  };
  for (const auto& [id, voorvoegsel] : gevallen) EXPECT_EQ(Tvm::BerichtVoorvoegsel(id), voorvoegsel) << id;
}

}  // namespace
