#include "xbrl/sending/statuslijst.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/inifiles.h"
#include "platform/atomicfile.h"
#include "platform/messages.h"
#include "platform/folders.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/as_other_user.h"
#include "tests/support/ingangen.h"
#include "tests/support/kindmetsein.h"
#include "tests/support/tempdir.h"
#include "tests/support/test_accounts.h"
#include "tests/support/thuis_van_gebruiker.h"
#include "tests/xbrl/merkzin.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/verzendstatus.h"

namespace {

namespace fs = std::filesystem;

std::string Lees(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Schrijf(const std::string& pad, const std::string& inhoud) {
  fs::create_directories(fs::path(pad).parent_path());
  std::ofstream(pad, std::ios::binary) << inhoud;
}

std::string Lock(std::uint8_t in, std::uint32_t teller) {
  return std::string{static_cast<char>(in), static_cast<char>(teller & 0xff), static_cast<char>((teller >> 8) & 0xff),
                     static_cast<char>((teller >> 16) & 0xff), static_cast<char>(teller >> 24)};
}

void ZetLeeftijd(const std::string& pad, std::time_t secondenGeleden) {
  const timeval t{std::time(nullptr) - secondenGeleden, 0};
  const timeval tijden[2] = {t, t};
  ASSERT_EQ(::utimes(pad.c_str(), tijden), 0);
}

std::string Bytes(const TStatusRec& r) {
  return std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte);
}

TStatusRec Aangifte(const std::string& id, int run) {
  TStatusRec r;
  r.SetNaam("J. de Vries");
  r.SetFiNummer("123456782");
  r.SetProgramID(202);
  r.SetJaar(2021);
  r.SetStatus(1);
  r.SetRunnummer(run);
  r.SetBelastingNummerSoort(1);
  r.SetBerichtID(id);
  r.SetDatum("12122026");
  return r;
}

class Wachtrij : public ::testing::Test {
 protected:
  void SetUp() override {
    Tvm::WisInstellingen();
    data = dir.path().string() + "/data/";
    Tvm::Instellingen().BapiDir = data;
    // The pauses are recorded and made: the waits end at a bound in time.
    test_hooks::ZetWachtStap([this](int ms) {
      wachttijden.push_back(ms);
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
  }
  void TearDown() override {
    test_hooks::ZetWachtStap({});
    Tvm::WisInstellingen();
    platform::test_hooks::failAtomicWriteAfter(-1);
  }
  std::string Queue() const { return data + "Status/Waiting.bpi"; }
  std::string LockBestand() const { return data + "Status/Waiting.inf"; }

  TempDir dir;
  std::string data;
  std::vector<int> wachttijden;
  platform::ScopedRecordingMessages boxen;
};

TEST_F(Wachtrij, OntbrekendeWachtrijWordtAangemaakt) {
  TTermijn termijn;
  const TStatusRec r = Aangifte("ERF21A", 1);
  ASSERT_TRUE(Tvm::ZetInWachtrij(r, termijn));
  const std::string q = Lees(Queue());
  ASSERT_EQ(q.size(), 753u);
  TStatusRec terug = TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()));
  EXPECT_EQ(terug.BerichtID(), "ERF21A");
  EXPECT_EQ(terug.VerzendMedium(), "e");  // filled in by Add
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 1));
  EXPECT_TRUE(boxen.service.calls().empty());
  struct stat st {};
  ASSERT_EQ(::stat(Queue().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Two colleagues send into a sending area the office shares (2770 or 2370,
// the office's group) whose queue is empty: no queue and no lock file. The
// first is held right after making the lock file, before it has its rights,
// with a umask that leaves the group only reading; the second sends then.
// Neither is refused nor shown a box, and the queue names both sends, in
// both orders.
TEST_F(Wachtrij, TwoColleaguesSendingIntoAnEmptySharedAreaAreNeverRefused) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  openForOtherUsers(dir.path());
  const TGebruiker* paren[][2] = {{&testaccounts::kGebruiker, &testaccounts::kCollega},
                                  {&testaccounts::kCollega, &testaccounts::kGebruiker}};
  for (const mode_t modus : {02770u, 02370u})
    for (const auto& paar : paren) {
      SCOPED_TRACE(std::to_string(paar[0]->uid) + " held, " + std::to_string(paar[1]->uid) + " sends, folders " +
                   (modus == 02770u ? "2770" : "2370"));
      fs::remove_all(data);
      for (const std::string& map : {data, data + "Status"}) {
        fs::create_directories(map);
        ASSERT_EQ(::chown(map.c_str(), 0, testaccounts::kKantoor), 0);
        ASSERT_EQ(::chmod(map.c_str(), modus), 0);
      }
      // A send as the colleague: its outcome and every box it showed.
      // Each sends a return of a deceased of their own.
      const auto verzend = [&](const TGebruiker& wie, const std::string& id, const std::string& fiNummer) {
        // A home of the colleague's own, for the notes of the queues in use.
        const std::string thuis = dir.path().string() + "/thuis-" + std::to_string(wie.uid);
        fs::create_directories(thuis + "/data");
        GeefAan(thuis, wie.uid);
        ::setenv("HOME", thuis.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (thuis + "/data").c_str(), 1);
        if (!WordGebruiker(wie)) ::_exit(4);
        ::umask(027);
        TTermijn termijn;
        TStatusRec r = Aangifte(id, 1);
        r.SetFiNummer(fiNummer);
        std::string uit = Tvm::ZetInWachtrij(r, termijn) ? "geplaatst" : "niet geplaatst";
        for (const auto& b : boxen.service.calls()) uit += "\nbox: " + b.text;
        return uit;
      };
      TKindMetSein eerste(
          [&](const TKindMetSein::Sein& sein) {
            bool gehouden = false;
            platform::test_hooks::beforeNewRights([&](const std::string&) {
              if (!std::exchange(gehouden, true)) sein();
            });
            return verzend(*paar[0], "ERF21A", "123456782");
          },
          20);
      ASSERT_TRUE(eerste.Bereikt());
      const TKindUitkomst tweede = InKind([&] { return verzend(*paar[1], "ERF21B", "111222333"); }, 20);
      eerste.Verder();
      const TKindUitkomst eerst = eerste.Uitkomst();
      EXPECT_EQ(tweede.tekst, "geplaatst");
      EXPECT_EQ(eerst.tekst, "geplaatst");
      const std::string q = Lees(Queue());
      std::set<std::string> ids;
      for (std::size_t i = 0; i + TStatusRec::Grootte <= q.size(); i += TStatusRec::Grootte)
        ids.insert(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i).BerichtID());
      EXPECT_EQ(ids, (std::set<std::string>{"ERF21A", "ERF21B"}));
      struct stat st {};
      ASSERT_EQ(::stat(LockBestand().c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0660u);
      EXPECT_EQ(st.st_gid, testaccounts::kKantoor);
    }
}

TEST_F(Wachtrij, OudLockBlokkeertNiet) {
  TTermijn termijn;
  Schrijf(LockBestand(), Lock(1, 7));
  ZetLeeftijd(LockBestand(), 3 * 3600);
  Schrijf(Queue(), "");
  ZetLeeftijd(Queue(), 3 * 3600);
  ASSERT_TRUE(Tvm::ZetInWachtrij(Aangifte("ERF21A", 1), termijn));
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 8));
  EXPECT_TRUE(boxen.service.calls().empty());
}

TEST_F(Wachtrij, SchrijfTellerLooptRondNaHetGrootsteGetal) {
  TTermijn termijn;
  const std::uint32_t gevallen[][2] = {{7, 8}, {0x7FFFFFFF, 0x80000000}, {0xFFFFFFFF, 0}};
  int run = 1;
  for (const auto& [voor, na] : gevallen) {
    SCOPED_TRACE(voor);
    Schrijf(LockBestand(), Lock(0, voor));
    Schrijf(Queue(), "");
    ZetLeeftijd(Queue(), 3600);
    ASSERT_TRUE(Tvm::ZetInWachtrij(Aangifte("ERF21A", run++), termijn));
    EXPECT_EQ(Lees(LockBestand()), Lock(0, na));
    EXPECT_EQ(Lees(Queue()).size(), 753u);
  }
  EXPECT_TRUE(boxen.service.calls().empty());
}

// A fresh mark of another program: four tries half a second apart, within
// the bound, then the question; the user's answer is the wait (Retry tries
// once more at once), and a command given up ends with why. The mark is
// said as it is: since when, and when it lapses.
TEST_F(Wachtrij, VersLockLeidtNaVierPogingenTotVraag) {
  TTermijn termijn;
  Schrijf(LockBestand(), Lock(1, 7));
  ZetLeeftijd(LockBestand(), 600);
  boxen.service.answer(platform::mrRetry);
  boxen.service.answer(platform::mrAbort);
  std::vector<std::string> meldingen;
  EXPECT_FALSE(Tvm::ZetInWachtrij(Aangifte("ERF21A", 1), meldingen, termijn));
  const auto calls = boxen.service.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].buttons, platform::mbAbortRetryIgnore);
  EXPECT_EQ(calls[0].text.rfind("De wachtrij (" + Queue() + ") " +
                                    tvmtest::MerkZin(LockBestand()) + "\r\n\r\n",
                                0),
            0u)
      << calls[0].text;
  // Three pauses between the four tries (the last cut short where the
  // bound ends first), none after the answer.
  EXPECT_LE(wachttijden.size(), 3u);
  EXPECT_FALSE(wachttijden.empty());
  for (const int ms : wachttijden) EXPECT_LE(ms, 500);
  ASSERT_FALSE(meldingen.empty());
  EXPECT_EQ(meldingen.back(), "Het bestand " + Queue() + " " + tvmtest::MerkZin(LockBestand()));
  EXPECT_FALSE(fs::exists(Queue()));
  EXPECT_EQ(Lees(LockBestand()), Lock(1, 7));  // someone else's lock is left alone

  // Ignore frees the lock and goes on, keeping the count of writes.
  boxen.service.clear();
  boxen.service.answer(platform::mrIgnore);
  ZetLeeftijd(LockBestand(), 600);
  Schrijf(Queue(), "");  // an existing (empty, old) queue keeps the lock file's count
  ZetLeeftijd(Queue(), 3600);
  ASSERT_TRUE(Tvm::ZetInWachtrij(Aangifte("ERF21A", 1), termijn));
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 8));
}

TEST_F(Wachtrij, RestEnLegeRecordsVallenWeg) {
  TTermijn termijn;
  TStatusRec leeg;
  leeg.SetNaam("niet gebruikt");
  Schrijf(Queue(), Bytes(Aangifte("A", 1)) + Bytes(leeg) + Bytes(Aangifte("B", 1)) + std::string(94, 'x'));
  Tvm::TStatuslijst lijst(termijn);
  lijst.SetFileNaam(Queue());
  ASSERT_TRUE(lijst.LeesLijst(2, false));
  EXPECT_EQ(lijst.Count(), 2);
  EXPECT_EQ(lijst.Overgeslagen(), 1);

  // 1,600 bytes: two records, the last 94 ignored.
  Schrijf(Queue(), Bytes(Aangifte("A", 1)) + Bytes(Aangifte("B", 1)) + std::string(94, 'x'));
  ASSERT_TRUE(lijst.LeesLijst(2, false));
  EXPECT_EQ(lijst.Count(), 2);

  Schrijf(Queue(), Bytes(Aangifte("A", 1)) + Bytes(leeg) + Bytes(Aangifte("B", 1)) + std::string(94, 'x'));
  TStatusRec c = Aangifte("C", 1);
  c.SetFiNummer("999999990");
  ASSERT_TRUE(Tvm::ZetInWachtrij(c, termijn));
  const std::string q = Lees(Queue());
  ASSERT_EQ(q.size(), 3u * 753u);
  const auto* p = reinterpret_cast<const std::uint8_t*>(q.data());
  EXPECT_EQ(TStatusRec::VanBytes(p).BerichtID(), "A");
  EXPECT_EQ(TStatusRec::VanBytes(p + 753).BerichtID(), "B");
  EXPECT_EQ(TStatusRec::VanBytes(p + 1506).BerichtID(), "C");
}

TEST_F(Wachtrij, ZelfdeAangifteVervangtOudere) {
  TTermijn termijn;
  struct Geval {
    const char* naam;
    int run;
    int nummerSoort;
    const char* oudID;
    std::size_t records;
    bool bestandenWeg;
  };
  const Geval gevallen[] = {
      {"andere run", 2, 1, "ERF21OUD", 1, true},
      // Another name under the same run number: nothing names its files
      // once its record is gone.
      {"zelfde run, andere naam", 1, 1, "ERF21OUD", 1, true},
      // The new message's own name: the file under it is the new one's.
      {"zelfde naam, andere run", 2, 1, "ERF21NIEUW", 1, false},
      {"nummersoort 0", 2, 0, "ERF21OUD", 2, false},
      {"ongeldige stam", 2, 1, "ERF 21", 1, false},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    fs::remove_all(data);
    const std::string verzend = data + "Verzenden/EDIfact/" + g.oudID + ".xbrl";
    const std::string verslag = data + "Verzendverslagen/" + g.oudID + ".pdf";
    Schrijf(verzend, "x");
    Schrijf(verslag, "x");
    Schrijf(Queue(), Bytes(Aangifte(g.oudID, 1)));
    TStatusRec nieuw = Aangifte("ERF21NIEUW", g.run);
    nieuw.SetBelastingNummerSoort(g.nummerSoort);
    ASSERT_TRUE(Tvm::ZetInWachtrij(nieuw, termijn));
    const std::string q = Lees(Queue());
    ASSERT_EQ(q.size(), g.records * 753u);
    EXPECT_EQ(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + (g.records - 1) * 753)
                  .BerichtID(),
              "ERF21NIEUW");
    EXPECT_EQ(fs::exists(verzend), !g.bestandenWeg);
    EXPECT_EQ(fs::exists(verslag), !g.bestandenWeg);
  }
}

TEST_F(Wachtrij, MislukteSchrijfactieGeeftOnwaarEnGeeftVrij) {
  TTermijn termijn;
  Schrijf(Queue(), Bytes(Aangifte("A", 1)));
  Schrijf(LockBestand(), Lock(0, 4));
  platform::test_hooks::failAtomicWriteAfter(10);
  TStatusRec b = Aangifte("B", 1);
  b.SetFiNummer("999999990");
  EXPECT_FALSE(Tvm::ZetInWachtrij(b, termijn));
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 4));
  EXPECT_EQ(Lees(Queue()), Bytes(Aangifte("A", 1)));
  const auto calls = boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text.rfind("De statuslijst " + Queue() + " kon niet worden opgeslagen:\r\n", 0), 0u) << calls[0].text;
}

// A queue whose write fails still names the older message of the same
// return: its send file and report stay. Only once the new queue is in
// place are they removed.
TEST_F(Wachtrij, MislukteSchrijfactieLaatDeBestandenVanDeOudereStaan) {
  TTermijn termijn;
  const std::string verzend = data + "Verzenden/EDIfact/ERF21OUD.xbrl";
  const std::string verslag = data + "Verzendverslagen/ERF21OUD.pdf";
  Schrijf(verzend, "x");
  Schrijf(verslag, "x");
  Schrijf(Queue(), Bytes(Aangifte("ERF21OUD", 1)));
  platform::test_hooks::failAtomicWriteAfter(10);
  EXPECT_FALSE(Tvm::ZetInWachtrij(Aangifte("ERF21NIEUW", 2), termijn));
  platform::test_hooks::failAtomicWriteAfter(-1);
  EXPECT_EQ(Lees(Queue()), Bytes(Aangifte("ERF21OUD", 1)));
  EXPECT_TRUE(fs::exists(verzend));
  EXPECT_TRUE(fs::exists(verslag));
}

// For a caller that reports the failure itself: the queue's messages are
// collected, not shown; a failed write leaves the queue as it was and free
// for the next program, with nothing beside it, and the older message's
// files in place. Written, the older message's files go.
TEST_F(Wachtrij, MeldingenVoorDeAanroeperEnNietsErnaast) {
  TTermijn termijn;
  const std::string verzend = data + "Verzenden/EDIfact/ERF21OUD.xbrl";
  Schrijf(verzend, "x");
  Schrijf(Queue(), Bytes(Aangifte("ERF21OUD", 1)));
  Schrijf(LockBestand(), Lock(0, 4));
  std::vector<std::string> meldingen;
  platform::test_hooks::failAtomicWriteAfter(10);
  EXPECT_FALSE(Tvm::ZetInWachtrij(Aangifte("ERF21NIEUW", 2), meldingen, termijn));
  platform::test_hooks::failAtomicWriteAfter(-1);
  ASSERT_EQ(meldingen.size(), 1u);
  EXPECT_EQ(meldingen[0].rfind("De statuslijst " + Queue() + " kon niet worden opgeslagen:\r\n", 0), 0u) << meldingen[0];
  EXPECT_TRUE(boxen.service.calls().empty());
  EXPECT_EQ(Lees(Queue()), Bytes(Aangifte("ERF21OUD", 1)));
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 4));
  EXPECT_TRUE(fs::exists(verzend));
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(data + "Status")) namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"Waiting.bpi", "Waiting.inf"}));

  ASSERT_TRUE(Tvm::ZetInWachtrij(Aangifte("ERF21NIEUW", 2), meldingen, termijn));
  EXPECT_TRUE(meldingen.empty());
  const std::string q = Lees(Queue());
  ASSERT_EQ(q.size(), 753u);
  EXPECT_EQ(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data())).BerichtID(), "ERF21NIEUW");
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 5));
  EXPECT_FALSE(fs::exists(verzend));
  EXPECT_TRUE(boxen.service.calls().empty());
}

// Read under the lock: a held queue is not read (and not waited for), a
// free one is read as it stands and left free, damaged bytes reported but
// not set aside; a missing queue reads as empty.
TEST_F(Wachtrij, LezenOnderSlot) {
  TTermijn termijn;
  Tvm::TStatuslijst lijst(termijn);
  lijst.SetFileNaam(Queue());
  ASSERT_TRUE(lijst.LeesOnderSlot());
  EXPECT_EQ(lijst.Count(), 0);
  EXPECT_FALSE(fs::exists(Queue()));

  Schrijf(Queue(), Bytes(Aangifte("A", 1)) + Bytes(Aangifte("B", 1)) + std::string(94, 'x'));
  Schrijf(LockBestand(), Lock(1, 7));
  wachttijden.clear();
  EXPECT_FALSE(lijst.LeesOnderSlot());
  EXPECT_TRUE(wachttijden.empty());
  EXPECT_EQ(Lees(LockBestand()), Lock(1, 7));

  Schrijf(LockBestand(), Lock(0, 7));
  std::vector<std::string> meldingen;
  lijst.VangMeldingen(&meldingen);
  ASSERT_TRUE(lijst.LeesOnderSlot());
  ASSERT_EQ(lijst.Count(), 2);
  EXPECT_EQ(lijst.Records()[1].BerichtID(), "B");
  EXPECT_EQ(lijst.Beschadigd().size(), 1u);
  EXPECT_EQ(meldingen.size(), 1u);
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 7));
  EXPECT_EQ(fs::file_size(Queue()), 2u * 753u + 94u);
  EXPECT_FALSE(fs::exists(lijst.ApartNaam()));
  EXPECT_TRUE(boxen.service.calls().empty());
}

TEST_F(Wachtrij, TeGrootBestandWordtGeweigerd) {
  TTermijn termijn;
  Schrijf(Queue(), "");
  fs::resize_file(Queue(), Tvm::MaxWachtrijGrootte + 753);
  EXPECT_FALSE(Tvm::ZetInWachtrij(Aangifte("A", 1), termijn));
  EXPECT_EQ(fs::file_size(Queue()), static_cast<std::uintmax_t>(Tvm::MaxWachtrijGrootte + 753));
  const auto calls = boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].text.find("groter dan 64 MB"), std::string::npos);
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 0));
}

// Eight programs append at the same time: every record arrives.
// A user who answers "Opnieuw" to the question that another program holds
// the queue, and counts every other box.
class OpnieuwBijBezet : public platform::MessageService {
 public:
  int show(const std::string& text, platform::MsgKind, unsigned buttons, int) override {
    if (text.find("wordt gebruikt door een ander programma") != std::string::npos &&
        (buttons & platform::mbRetry) != 0)
      return platform::mrRetry;
    ++anders;
    return platform::mrAbort;
  }
  int anders = 0;
};

TEST_F(Wachtrij, AchtProcessenTegelijk) {
  // A program that finds the queue taken (the pauses of 20 and 500 ms, made
  // without the lock) waits until the one that holds it lets go of its
  // system lock, instead of for a time: on one busy core a short pause may
  // pass before the holder ran at all. The pauses of 200 ms come while the
  // program may hold the lock itself (a queue being written): they stay
  // short.
  const std::string lock = LockBestand();
  test_hooks::ZetWachtStap([lock](int ms) {
    if (ms != 20 && ms != 500) return std::this_thread::yield();
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::this_thread::yield();
    struct flock fl{};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLKW, &fl) != 0 && errno == EINTR) {}
    ::close(fd);
  });
  fs::create_directories(data + "Status");
  std::vector<pid_t> kinderen;
  for (int k = 0; k < 8; ++k) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Eight programs appending at full speed may keep one waiting past
      // its few tries on a busy machine: then the user is asked, and this
      // user tries again, as the question offers. Any other box fails.
      OpnieuwBijBezet gebruiker;
      platform::setMessageService(&gebruiker);
      int fouten = 0;
      for (int i = 0; i < 100; ++i) {
        TStatusRec r = Aangifte("P" + std::to_string(k) + "N" + std::to_string(i), 1);
        r.SetRunnummer(k * 1000 + i);
        r.SetBelastingNummerSoort(0);
        TTermijn termijn;  // each append is a command of its own
        if (!Tvm::ZetInWachtrij(r, termijn)) ++fouten;
      }
      ::_exit(fouten == 0 && gebruiker.anders == 0 ? 0 : 1);
    }
    kinderen.push_back(pid);
  }
  for (pid_t pid : kinderen) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string q = Lees(Queue());
  ASSERT_EQ(q.size(), 800u * 753u);
  std::set<int> runs;
  for (std::size_t i = 0; i < 800; ++i)
    runs.insert(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i * 753).Runnummer());
  EXPECT_EQ(runs.size(), 800u);
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 800));
}

class ResultatenNep : public Tvm::IResultatenVenster {
 public:
  void ToonResultaten(const std::string& t, const std::vector<std::string>& r) override {
    titel = t;
    regels = r;
  }
  std::string titel;
  std::vector<std::string> regels;
};

TEST_F(Wachtrij, GereedstaandeAangiften) {
  TTermijn termijn;
  ResultatenNep venster;
  Tvm::ZetResultatenVenster(&venster);
  Tvm::ToonTeVerzendenAangiften(termijn);
  EXPECT_EQ(venster.titel, "Voor verzending gereedstaande aangiften");
  ASSERT_EQ(venster.regels.size(), 2u);
  EXPECT_EQ(venster.regels[0], "Soort      Naam                     Fisc.Nr   Run Datum     ");
  EXPECT_EQ(venster.regels[1], std::string(65, '-'));

  TStatusRec fout = Aangifte("B", 3);
  fout.SetFoutCode(5);
  fout.SetFoutTekst(" Geweigerd");
  Schrijf(Queue(), Bytes(Aangifte("A", 3)) + Bytes(fout));
  Tvm::ToonTeVerzendenAangiften(termijn);
  ASSERT_EQ(venster.regels.size(), 4u);
  EXPECT_EQ(venster.regels[2], "Erven 2021 J. de Vries              123456782 3   12-12-2026 Ok");
  EXPECT_EQ(venster.regels[3], "Erven 2021 J. de Vries              123456782 3   12-12-2026 Geweigerd");
  Tvm::ZetResultatenVenster(nullptr);
}

TEST_F(Wachtrij, StatusbestandSleutelsInVolgorde) {
  TTermijn termijn;
  TStatusRec r = Aangifte("ERF21X", 2);
  r.SetPeriode(0);
  fs::create_directories(data + "Verzenden/EDIfact");
  std::string fout;
  ASSERT_TRUE(Tvm::SchrijfStatusBestand(r, "ERF21P", fout, termijn));
  TIniFile ini(data + "Verzenden/EDIfact/ERF21X.sts");
  std::vector<std::string> sleutels;
  ini.ReadSection("TvmStatus", sleutels);
  EXPECT_EQ(sleutels, (std::vector<std::string>{"BerichtID", "Naam", "Achternaam", "FiNummer", "Bestandsnaam",
                                                "AanmaakDatum", "AanmaakTijd", "Jaar", "Periode", "BelastingNummer",
                                                "ProgramID", "Runnummer", "GebruikPin", "VerzendMedium",
                                                "KlantAkkoordVia", "BerichtIDPartner"}));
  EXPECT_EQ(ini.ReadString("TvmStatus", "ProgramID", ""), "202");
  EXPECT_EQ(ini.ReadString("TvmStatus", "BerichtIDPartner", ""), "ERF21P");

  // A folder that cannot be written: the failure is told.
  Tvm::Instellingen().UitDir = data + "bestaatniet/";
  EXPECT_FALSE(Tvm::SchrijfStatusBestand(r, "", fout, termijn));
  EXPECT_EQ(fout, "Kon statusbestand niet schrijven: " + data + "bestaatniet/ERF21X.sts");
}

// A damaged record between sound ones is set aside with its bytes, the sound
// ones are kept, and the user reads which file and which record.
TEST_F(Wachtrij, BeschadigdRecordWordtApartGezet) {
  TTermijn termijn;
  const auto metBytes = [](std::size_t offset, std::initializer_list<std::uint8_t> b) {
    TStatusRec r = Aangifte("X", 1);
    TStatusRec::Beeld beeld = r.Bytes();
    std::size_t i = offset;
    for (std::uint8_t v : b) beeld[i++] = v;
    return TStatusRec(beeld);
  };
  std::string ruis(753, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : ruis) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x);
  }
  const struct {
    const char* naam;
    std::string record;
    std::string gebrek;
  } gevallen[] = {
      {"ruis", ruis, "record 2: "},
      {"lengte", Bytes(metBytes(TStatusRec::oNaam, {200})), "record 2: lengte van Naam 200 groter dan 40"},
      {"stuurteken", Bytes(metBytes(TStatusRec::oNaam + 1, {0x07})), "record 2: Naam bevat stuurtekens"},
      {"datum", Bytes(metBytes(TStatusRec::oDatum, {8, '1', '2', 'x', '2', '2', '0', '2', '6'})),
       "record 2: Datum 12x22026 is ongeldig"},
      {"soort", Bytes(metBytes(TStatusRec::oProgramID, {0xb8, 0xbb, 0xba, 0x85})),
       "record 2: berichtsoort -2051359816 bestaat niet"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    fs::remove_all(data);
    boxen.service.clear();
    const std::string rest(120, 'r');
    Schrijf(Queue(), Bytes(Aangifte("A", 1)) + g.record + Bytes(Aangifte("B", 2)) + rest);

    // Shown without the lock: skipped, the file stays as it is.
    Tvm::TStatuslijst lijst(termijn);
    lijst.SetFileNaam(Queue());
    ASSERT_TRUE(lijst.LeesLijst(2, false));
    EXPECT_EQ(lijst.Count(), 2);
    ASSERT_EQ(lijst.Beschadigd().size(), 2u);
    EXPECT_EQ(lijst.Beschadigd()[0].rfind(g.gebrek, 0), 0u) << lijst.Beschadigd()[0];
    EXPECT_EQ(lijst.Beschadigd()[1], "onvolledig laatste record van 120 bytes");
    EXPECT_FALSE(fs::exists(lijst.ApartNaam()));
    ASSERT_EQ(boxen.service.calls().size(), 1u);
    EXPECT_NE(boxen.service.calls()[0].text.find("Beschadigde gegevens in " + Queue() + ":"), std::string::npos);

    // Taken to add a record: the damaged bytes go aside first.
    boxen.service.clear();
    TStatusRec c = Aangifte("C", 1);
    c.SetFiNummer("999999990");
    ASSERT_TRUE(Tvm::ZetInWachtrij(c, termijn));
    const std::string q = Lees(Queue());
    ASSERT_EQ(q.size(), 3u * 753u);
    const auto* p = reinterpret_cast<const std::uint8_t*>(q.data());
    EXPECT_EQ(TStatusRec::VanBytes(p).BerichtID(), "A");
    EXPECT_EQ(TStatusRec::VanBytes(p + 753).BerichtID(), "B");
    EXPECT_EQ(TStatusRec::VanBytes(p + 1506).BerichtID(), "C");
    EXPECT_EQ(Lees(Queue() + ".beschadigd"), g.record + rest);
    struct stat st {};
    ASSERT_EQ(::stat((Queue() + ".beschadigd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(boxen.service.calls().size(), 1u);
    EXPECT_NE(boxen.service.calls()[0].text.find("Deze zijn apart gezet in " + Queue() + ".beschadigd"),
              std::string::npos);
  }
}

TEST_F(Wachtrij, RecordenVanAndereProgrammasBlijven) {
  TTermijn termijn;
  // Other kinds, an error text over two lines, a status date with text.
  TStatusRec loon = Aangifte("L", 1);
  loon.SetProgramID(7001);
  loon.SetJaar(0);
  TStatusRec fout = Aangifte("F", 1);
  fout.SetFoutCode(3);
  fout.SetFoutTekst("Afgewezen:\r\nregel 2\tcode");
  fout.SetStatusDatum("12122026 verwerkt");
  fout.SetGebruikPin("j");
  Schrijf(Queue(), Bytes(loon) + Bytes(fout));
  Tvm::TStatuslijst lijst(termijn);
  lijst.SetFileNaam(Queue());
  ASSERT_TRUE(lijst.LeesLijst(2, false));
  EXPECT_EQ(lijst.Count(), 2);
  EXPECT_TRUE(lijst.Beschadigd().empty());
  EXPECT_TRUE(boxen.service.calls().empty());
}

TEST_F(Wachtrij, MapInPlaatsVanWachtrijInHetNederlands) {
  TTermijn termijn;
  fs::create_directories(Queue());
  Tvm::TStatuslijst lijst(termijn);
  lijst.SetFileNaam(Queue());
  EXPECT_FALSE(lijst.LeesLijst(2, false));
  const auto calls = boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "De statuslijst " + Queue() + " kon niet worden gelezen:\r\nOnder de naam " + Queue() +
                               " staat een map; die wordt niet gebruikt. Verwijder of hernoem die map.");
  EXPECT_FALSE(Tvm::ZetInWachtrij(Aangifte("A", 1), termijn));
  EXPECT_TRUE(fs::is_directory(Queue()));
}

TEST_F(Wachtrij, LockVanVerkeerdeLengteWordtGemeld) {
  TTermijn termijn;
  Schrijf(Queue(), "");
  ZetLeeftijd(Queue(), 3600);
  Schrijf(LockBestand(), std::string(7, '\x01'));
  ASSERT_TRUE(Tvm::ZetInWachtrij(Aangifte("A", 1), termijn));
  EXPECT_EQ(Lees(LockBestand()), Lock(0, 1));
  const auto calls = boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text.rfind("Beschadigd lockbestand " + LockBestand() + " (7 bytes in plaats van 5)", 0), 0u)
      << calls[0].text;
}

}  // namespace

namespace {

// Another user's queue in a folder with the sticky bit, which the ACL or
// the group lets this user write: the kernel would refuse its replacement,
// so the queue is refused before anything is tried, and the message names
// the owner and why (not "Toegang geweigerd"). The queue stays as it was.
// Run as the ordinary user.
TEST_F(Wachtrij, AnotherUsersQueueInAStickyFolderIsRefusedSayingWhy) {
  TTermijn termijn;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const std::string status = data + "Status";
  fs::create_directories(status);
  ASSERT_EQ(::chmod(status.c_str(), 01777), 0);
  openForOtherUsers(status);
  Schrijf(Queue(), Bytes(Aangifte("ERF21OUD", 1)));
  ASSERT_EQ(::chown(Queue().c_str(), 65533, kGewoneGroep), 0);
  ASSERT_EQ(::chmod(Queue().c_str(), 0660), 0);
  struct stat voor {};
  ASSERT_EQ(::stat(Queue().c_str(), &voor), 0);
  const TKindUitkomst kind = InKind(
      [&] {
        Tvm::TStatuslijst lijst(termijn);
        std::vector<std::string> meldingen;
        lijst.VangMeldingen(&meldingen);
        lijst.SetFileNaam(Queue());
        std::string uit = lijst.HeeftSchrijfRechten() ? "ja\n" : "nee\n";
        for (const auto& m : meldingen) uit += m + "\n";
        return uit;
      },
      20, true);
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  EXPECT_EQ(kind.tekst.rfind("nee\nHet bestand " + Queue() + " (eigenaar: ", 0), 0u) << kind.tekst;
  EXPECT_NE(kind.tekst.find(") staat in een map waarin alleen de eigenaar een bestand mag vervangen of verwijderen "
                            "(sticky bit); deze gebruiker mag het daarom niet vervangen. Laat de eigenaar het "
                            "verwijderen of de beheerder de rechten aanpassen.\n"),
            std::string::npos)
      << kind.tekst;
  EXPECT_EQ(kind.tekst.find("Toegang geweigerd"), std::string::npos) << kind.tekst;
  struct stat na {};
  ASSERT_EQ(::stat(Queue().c_str(), &na), 0);
  EXPECT_EQ(na.st_ino, voor.st_ino);
  EXPECT_EQ(Lees(Queue()), Bytes(Aangifte("ERF21OUD", 1)));
}

// What a box finds of a list's mark when it shows: the user may leave a box
// open for as long as they like, and the module and the other programs
// must not find the list in use meanwhile.
class MerkBijMelding : public platform::MessageService {
 public:
  explicit MerkBijMelding(std::string lock) : lock_(std::move(lock)) {}
  int show(const std::string& tekst, platform::MsgKind, unsigned knoppen, int) override {
    meldingen.push_back({tekst, Lees(lock_).substr(0, 1)});
    return platform::defaultResult(knoppen);
  }
  struct Melding {
    std::string tekst, merk;
  };
  std::vector<Melding> meldingen;

 private:
  std::string lock_;
};

// A box raised while a list is held (damaged bytes found in the processing
// list the status update takes, a write of a held queue that fails) shows
// only once the list's mark is "00" again.
TEST_F(Wachtrij, ABoxRaisedWhileAListIsHeldShowsOnceItsMarkIsClearedAgain) {
  TTermijn termijn;
  const std::string processing = data + "Status/Processing.bpi";
  const std::string rest(120, 'r');
  struct Geval {
    const char* waarom;
    std::string lock;
    std::function<void()> doe;
    const char* begin;  // of the box's text
  };
  const Geval gevallen[] = {
      {"damaged bytes in the processing list the status update holds", data + "Status/Processing.inf",
       [&] {
         Schrijf(processing, Bytes(Aangifte("A", 1)) + rest);
         Tvm::VerwerkProcessing(termijn);
         EXPECT_EQ(Lees(processing + ".beschadigd"), rest);
       },
       "Beschadigde gegevens in "},
      {"a write of the held waiting queue that fails", LockBestand(),
       [&] {
         Tvm::TStatuslijst lijst(termijn);
         lijst.SetFileNaam(Queue());
         ASSERT_TRUE(lijst.LeesLijst(1, false));
         ASSERT_EQ(Lees(LockBestand()).substr(0, 1), std::string(1, '\x01'));
         lijst.Add(Aangifte("B", 2));
         platform::test_hooks::failAtomicWriteAfter(10);
         EXPECT_FALSE(lijst.SchrijfLijst());
         platform::test_hooks::failAtomicWriteAfter(-1);
       },
       "De statuslijst "},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(data);
    Schrijf(g.lock, Lock(0, 3));
    MerkBijMelding dienst(g.lock);
    platform::setMessageService(&dienst);
    g.doe();
    platform::setMessageService(&boxen.service);
    ASSERT_EQ(dienst.meldingen.size(), 1u);
    EXPECT_EQ(dienst.meldingen[0].tekst.rfind(g.begin, 0), 0u) << dienst.meldingen[0].tekst;
    EXPECT_EQ(dienst.meldingen[0].merk, std::string(1, '\0')) << "the box showed while the list was marked";
    EXPECT_EQ(Lees(g.lock).substr(0, 1), std::string(1, '\0'));
  }
}

}  // namespace
