// A send that replaces a waiting send of the same return: the sender is
// told whose send it replaced and what became of its file; no send file
// stays in the area that nothing names, also when the send is cut off at
// any step of the queue's rewrite; a colleague's file is named, never
// removed. Two colleagues, each with a copy of one return, send it into one
// shared area one after the other and at the same moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/dates.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "foundation/strtypes.h"
#include "platform/placefile.h"
#include "tests/support/ingangen.h"
#include "tests/support/slotvananderen.h"
#include "tests/support/test_accounts.h"
#include "tests/xbrl/tvmwereld.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/plaatsingen.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/verzendstatus.h"
#include "xbrl/sending/wachtrijnotities.h"

namespace {

namespace fs = std::filesystem;
using tvmtest::Bericht;
using tvmtest::kXbrl;
using tvmtest::Log;

const std::string kVvVoorvoegsel = "ErfBel2021_";

// The message identifier of the return's run (1..9).
std::string VvId(int run) { return kVvVoorvoegsel + "1234567820" + std::to_string(run); }

std::vector<std::string> VvWachtrijIds(const std::string& bestand) {
  const std::string q = TvmWereld::Lees(bestand);
  std::vector<std::string> ids;
  for (std::size_t i = 0; i + TStatusRec::Grootte <= q.size(); i += TStatusRec::Grootte)
    ids.push_back(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i).BerichtID());
  return ids;
}

// A send as the program gives it: the return's next run number, or the next
// one while a name is still another send's. "gereed" or "mislukt", a line
// end, then what the user is told.
std::string VvVerzend(const std::string& aangifte, int run) {
  TTermijn termijn;
  std::string melding;
  bool gelukt = false;
  for (;; ++run) {
    TVerzendStatusRec r = Bericht(VvId(run), run);
    r.Bestandsnaam = aangifte;
    Tvm::TNaamGebruik gebruik = Tvm::TNaamGebruik::Vrij;
    gelukt = Tvm::ZetTekstInTVM(r, kXbrl, nullptr, melding, termijn, &gebruik);
    if (gebruik != Tvm::TNaamGebruik::Bezet || run >= 9) break;
  }
  return std::string(gelukt ? "gereed" : "mislukt") + "\n" + melding;
}

// The copy's second send, in a child killed at the queue's step 'stap'.
TKindUitkomst VerzendGedoodBij(const std::string& stap) {
  return InKind([&stap]() -> std::string {
    Tvm::test_hooks::ZetWachtrijStap([&stap](const std::string& s) {
      if (s == stap) ::raise(SIGKILL);
    });
    return VvVerzend("kopie.E21A", 2);
  });
}

// Steps started at one moment, each in a child of its own (ended by an
// alarm after 30 seconds): every child waits until all are forked.
std::vector<TKindUitkomst> VvTegelijk(const std::vector<std::function<std::string()>>& stappen) {
  std::vector<TKindUitkomst> uit(stappen.size());
  int start[2];
  if (::pipe(start) != 0) return uit;
  std::vector<std::pair<int, pid_t>> kinderen;
  for (const auto& stap : stappen) {
    int buis[2];
    if (::pipe(buis) != 0) break;
    const pid_t kind = ::fork();
    if (kind == 0) {
      ::close(start[1]);
      ::close(buis[0]);
      ::alarm(30);
      char c;
      while (::read(start[0], &c, 1) < 0 && errno == EINTR) {
      }
      std::string tekst;
      try {
        tekst = stap();
      } catch (const std::exception& e) {
        tekst = std::string("uitzondering: ") + e.what();
      }
      std::size_t weg = 0;
      while (weg < tekst.size()) {
        const ssize_t n = ::write(buis[1], tekst.data() + weg, tekst.size() - weg);
        if (n <= 0) break;
        weg += static_cast<std::size_t>(n);
      }
      ::_exit(0);
    }
    ::close(buis[1]);
    kinderen.emplace_back(buis[0], kind);
  }
  ::close(start[0]);
  ::close(start[1]);  // all go
  for (std::size_t i = 0; i < kinderen.size(); ++i) uit[i] = UitkomstVanKind(kinderen[i].first, kinderen[i].second);
  return uit;
}

bool VvBevat(const std::string& tekst, const std::string& deel) { return tekst.find(deel) != std::string::npos; }

class VervangenVerzending : public ::testing::Test {
 protected:
  void SetUp() override { StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5); }
  void TearDown() override {
    StrTypes::LosVasteKlok();
    Tvm::test_hooks::ZetWachtrijStap({});
    Leeg();
  }
  // No queue, no send files, nothing in the user's own folders of sends.
  void Leeg() const {
    std::error_code ec;
    fs::remove_all(w.data + "Status", ec);
    fs::remove_all(Verzenden(), ec);
    fs::remove_all(Tvm::PlaatsingenMap(), ec);
    fs::remove_all(Tvm::AfgebrokenMap(), ec);
    fs::remove_all(Tvm::WachtrijnotitiesMap(), ec);
  }
  std::string Verzenden() const { return w.data + "Verzenden/EDIfact/"; }
  std::string Waiting() const { return w.data + "Status/Waiting.bpi"; }
  std::string Processing() const { return w.data + "Status/Processing.bpi"; }
  std::vector<std::string> Bestanden() const { return w.Bestanden("Verzenden/EDIfact"); }
  static uid_t EigenaarVan(const std::string& pad) {
    struct stat st {};
    return ::lstat(pad.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
  }
  // The send files the queue names, as the area would hold them.
  std::vector<std::string> Genoemd() const {
    std::vector<std::string> namen;
    for (const std::string& id : VvWachtrijIds(Waiting())) namen.push_back(id + ".xbrl");
    std::sort(namen.begin(), namen.end());
    return namen;
  }
  TvmWereld w;
};

// A send of the same return killed at each step of the queue's rewrite:
// what the queue names then, what lies in the area, and what the next start
// or send leaves: only files the queue names, the user told of a send cut
// off before the queue named it.
TEST_F(VervangenVerzending, ASendCutOffAtEachStepOfTheQueueRewriteLeavesNothingUnnamed) {
  struct Geval {
    const char* stap;
    std::vector<std::string> wachtrij;  // what the queue names after the kill
    std::vector<std::string> bestanden; // what lies in the area then
    bool opgeruimdInLog;                // the next clean-up removes the replaced file
  };
  const std::string een = VvId(1) + ".xbrl", twee = VvId(2) + ".xbrl";
  const Geval gevallen[] = {
      {"gelezen", {VvId(1)}, {een, twee}, false},
      {"notitie", {VvId(1)}, {een, twee}, false},
      {"geschreven", {VvId(2)}, {een, twee}, true},
      {"vrijgegeven", {VvId(2)}, {een, twee}, true},
      {"verwijderd", {VvId(2)}, {twee}, false},
  };
  for (const bool start : {true, false}) {
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(std::string(g.stap) + (start ? ", then a start" : ", then a send"));
      Leeg();
      ASSERT_EQ(VvVerzend("kopie.E21A", 1), "gereed\n");
      ASSERT_EQ(VvWachtrijIds(Waiting()), std::vector<std::string>{VvId(1)});
      const std::string stap = g.stap;
      const TKindUitkomst kind = VerzendGedoodBij(stap);
      ASSERT_EQ(kind.code, -SIGKILL) << kind.tekst;
      EXPECT_EQ(VvWachtrijIds(Waiting()), g.wachtrij);
      EXPECT_EQ(Bestanden(), g.bestanden);

      const std::size_t logVoor = Log().size();
      TTermijn termijn;
      std::vector<Tvm::TAfgebrokenVerzending> afgebroken;
      if (start) {
        std::string fout;
        ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
        Tvm::RuimOpEnWerkVerzendstatusBij(kVvVoorvoegsel, &afgebroken, termijn);
        EXPECT_EQ(VvWachtrijIds(Waiting()), g.wachtrij);
      } else {
        EXPECT_EQ(VvVerzend("kopie.E21A", 3).substr(0, 7), "gereed\n");
        EXPECT_EQ(VvWachtrijIds(Waiting()), std::vector<std::string>{VvId(3)});
      }
      // Nothing lies in the area that the queue does not name.
      EXPECT_EQ(Bestanden(), Genoemd());
      const std::string log = Log().substr(logVoor);
      EXPECT_EQ(VvBevat(log, een + " verwijderd: een latere verzending van dezelfde aangifte verving het in de wachtrij."),
                g.opgeruimdInLog)
          << log;
      // Cut off before the queue named it: the start tells the user that
      // this send did not go.
      if (start) {
        const bool voorDeWachtrij = g.wachtrij == std::vector<std::string>{VvId(1)};
        ASSERT_EQ(afgebroken.size(), voorDeWachtrij ? 1u : 0u);
        if (voorDeWachtrij) {
          EXPECT_EQ(afgebroken[0].berichtID, VvId(2));
        }
      }
      // Nothing of the cut-off send is left in the user's folder of sends.
      std::error_code ec;
      EXPECT_TRUE(fs::is_empty(Tvm::PlaatsingenMap(), ec) || !fs::exists(Tvm::PlaatsingenMap()));
    }
  }
}

// A note of replaced files that outlived its send is trusted only with a
// regular file of this user's, the very one noted, where the program looks
// for that message's files, of this program's naming, and not named again
// by the queue or the processing list; anything else stays as it lies. A
// queue another program holds keeps the note for a later run.
TEST_F(VervangenVerzending, ANoteThatOutlivedItsSendRemovesOnlyTheFileItNoted) {
  const bool collegaMogelijk = TestAccountsActive();
  struct Geval {
    const char* waarom;
    std::string id;                             // the replaced message
    std::function<std::string(const std::string&)> daarna;  // given the file noted; returns the file to look at
    bool weg;
  };
  const std::string elders = w.data + "Elders/";
  const Geval gevallen[] = {
      {"this user's file that nothing names", VvId(1), [](const std::string& p) { return p; }, true},
      {"the queue names it again", VvId(1),
       [this](const std::string& p) {
         TStatusRec r;
         r.SetBerichtID(VvId(1));
         r.SetProgramID(202);
         r.SetStatus(1);
         TvmWereld::Schrijf(Waiting(), std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte));
         return p;
       },
       false},
      {"the processing list names it", VvId(1),
       [this](const std::string& p) {
         TStatusRec r;
         r.SetBerichtID(VvId(1));
         r.SetProgramID(202);
         r.SetStatus(3);
         TvmWereld::Schrijf(Processing(),
                            std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte));
         return p;
       },
       false},
      {"another file of this user's under its name since", VvId(1),
       [](const std::string& p) {
         fs::remove(p);
         TvmWereld::Schrijf(p, "later");
         return p;
       },
       false},
      {"a colleague's file under its name since", VvId(1),
       [collegaMogelijk](const std::string& p) {
         if (collegaMogelijk) {
           EXPECT_EQ(::lchown(p.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
         }
         return p;
       },
       !collegaMogelijk},
      {"a link under its name since", VvId(1),
       [elders](const std::string& p) {
         TvmWereld::Schrijf(elders + "doel.xbrl", kXbrl);
         fs::remove(p);
         fs::create_symlink(elders + "doel.xbrl", p);
         return elders + "doel.xbrl";
       },
       false},
      {"a message of another program's naming", "Loon2021_1", [](const std::string& p) { return p; }, false},
  };
  // This process is the next start or send: it has read the settings.
  {
    TTermijn termijn;
    std::string fout;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  }
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Leeg();
    fs::remove_all(elders);
    const std::string pad = Verzenden() + g.id + ".xbrl";
    TvmWereld::Schrijf(pad, kXbrl);
    struct stat st {};
    ASSERT_EQ(::lstat(pad.c_str(), &st), 0);
    {
      Tvm::TVervangNotitie notitie;
      ASSERT_TRUE(notitie.Leg(VvId(2), {{g.id, pad, st}}));
      // Dropped without Wis: the send was cut off.
    }
    const std::string kijk = g.daarna(pad);
    TTermijn termijn;
    Tvm::RuimVerweesdeVerzendbestandenOp(kVvVoorvoegsel, nullptr, termijn);
    EXPECT_EQ(!fs::exists(fs::symlink_status(kijk)), g.weg);
    if (fs::is_symlink(fs::symlink_status(pad))) {
      EXPECT_EQ(TvmWereld::Lees(kijk), kXbrl);
    }
    // The note goes once it has nothing left to do.
    EXPECT_FALSE(fs::exists(Tvm::PlaatsingenMap() + VvId(2) + ".vervangen"));
  }

  // A note naming a file outside the folder of files to send is not
  // trusted with it.
  Leeg();
  const std::string buiten = elders + VvId(1) + ".xbrl";
  TvmWereld::Schrijf(buiten, kXbrl);
  struct stat st {};
  ASSERT_EQ(::lstat(buiten.c_str(), &st), 0);
  {
    Tvm::TVervangNotitie notitie;
    ASSERT_TRUE(notitie.Leg(VvId(2), {{VvId(1), buiten, st}}));
  }
  TTermijn termijn;
  Tvm::RuimVerweesdeVerzendbestandenOp(kVvVoorvoegsel, nullptr, termijn);
  EXPECT_TRUE(fs::exists(buiten));

  // While another program holds the queue the note waits; once free, the
  // file goes.
  Leeg();
  const std::string pad = Verzenden() + VvId(1) + ".xbrl";
  TvmWereld::Schrijf(pad, kXbrl);
  ASSERT_EQ(::lstat(pad.c_str(), &st), 0);
  {
    Tvm::TVervangNotitie notitie;
    ASSERT_TRUE(notitie.Leg(VvId(2), {{VvId(1), pad, st}}));
  }
  TvmWereld::Schrijf(Waiting(), "");
  {
    const TAndermansSlot* rij = AndermansSlot(TSlotGebied::Verzendgebied, "Status/Waiting.inf", TSlotSoort::InGebruik);
    ASSERT_NE(rij, nullptr);
    TAndermansSlotOpzet module(w.data, *rij);
    Tvm::RuimVerweesdeVerzendbestandenOp(kVvVoorvoegsel, nullptr, termijn);
    EXPECT_TRUE(fs::exists(pad));
    EXPECT_TRUE(fs::exists(Tvm::PlaatsingenMap() + VvId(2) + ".vervangen"));
  }
  Tvm::RuimVerweesdeVerzendbestandenOp(kVvVoorvoegsel, nullptr, termijn);
  EXPECT_FALSE(fs::exists(pad));
  EXPECT_FALSE(fs::exists(Tvm::PlaatsingenMap() + VvId(2) + ".vervangen"));
}

// One rule decides which replaced send file goes, right after the queue's
// rewrite and at the clean-up after a send cut off just after it: only the
// very file noted before the rewrite (this user's regular file, the same
// entry, size and time). Whatever is put under its name once it was noted
// stays, in either path.
TEST_F(VervangenVerzending, OneRuleDecidesWhichReplacedFileGoesWithOrWithoutAKill) {
  const bool collegaMogelijk = TestAccountsActive();
  const std::string elders = w.data + "Elders/doel.xbrl";
  struct Geval {
    const char* waarom;
    std::function<void(const std::string&)> daarna;  // done to the replaced send's file once it was noted
    bool weg;
  };
  const Geval gevallen[] = {
      {"the very file noted", [](const std::string&) {}, true},
      {"another file of this user's under its name since",
       [](const std::string& p) {
         fs::remove(p);
         TvmWereld::Schrijf(p, kXbrl);
       },
       false},
      {"the file written over since", [](const std::string& p) { TvmWereld::Schrijf(p, kXbrl + "<!-- later -->"); },
       false},
      {"a link under its name since",
       [elders](const std::string& p) {
         TvmWereld::Schrijf(elders, kXbrl);
         fs::remove(p);
         fs::create_symlink(elders, p);
       },
       false},
      {"a colleague's file under its name since",
       [collegaMogelijk](const std::string& p) {
         if (collegaMogelijk) {
           EXPECT_EQ(::lchown(p.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
         }
       },
       !collegaMogelijk},
  };
  const std::string pad = Verzenden() + VvId(1) + ".xbrl";
  for (const bool afgebroken : {false, true}) {
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(std::string(g.waarom) + (afgebroken ? ", the send cut off after the queue's rewrite" : ""));
      Leeg();
      fs::remove_all(w.data + "Elders");
      ASSERT_EQ(VvVerzend("kopie.E21A", 1), "gereed\n");
      const auto stap = [&g, &pad, afgebroken](const std::string& s) {
        if (s == "notitie") g.daarna(pad);
        if (afgebroken && s == "vrijgegeven") ::raise(SIGKILL);
      };
      if (afgebroken) {
        const TKindUitkomst kind = InKind([&stap]() -> std::string {
          Tvm::test_hooks::ZetWachtrijStap(stap);
          return VvVerzend("kopie.E21A", 2);
        });
        ASSERT_EQ(kind.code, -SIGKILL) << kind.tekst;
        // The next start's clean-up.
        TTermijn termijn;
        std::string fout;
        ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
        Tvm::RuimVerweesdeVerzendbestandenOp(kVvVoorvoegsel, nullptr, termijn);
      } else {
        Tvm::test_hooks::ZetWachtrijStap(stap);
        const std::string uit = VvVerzend("kopie.E21A", 2);
        Tvm::test_hooks::ZetWachtrijStap({});
        EXPECT_EQ(uit.substr(0, 7), "gereed\n") << uit;
        // Said to the sender: gone, or why it stays.
        EXPECT_EQ(VvBevat(uit, "Het verzendbestand van die verzending is verwijderd."), g.weg) << uit;
      }
      EXPECT_EQ(VvWachtrijIds(Waiting()), std::vector<std::string>{VvId(2)});
      EXPECT_EQ(!fs::exists(fs::symlink_status(pad)), g.weg);
      if (fs::exists(elders)) {
        EXPECT_EQ(TvmWereld::Lees(elders), kXbrl);
      }
    }
  }
}

// A send that replaced a colleague's waiting send, cut off at each step of
// the queue's rewrite: once the queue no longer names the colleague's file
// (names and fiscal numbers, which only the colleague or the area's keeper
// may remove), the next start, or else the next send, names it to the
// user: which file, whose, and whom to ask; in the log too, and once. The
// file itself is never touched.
TEST_F(VervangenVerzending, AColleaguesFileACutOffReplacingSendLeftIsNamedAtTheNextStartOrSend) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* stap;
    bool genoemd;  // the queue no longer names the colleague's send after the kill
  };
  const Geval gevallen[] = {{"notitie", false}, {"geschreven", true}, {"vrijgegeven", true}, {"verwijderd", true}};
  const std::string pad = Verzenden() + VvId(1) + ".xbrl";
  const std::string zin = "Het verzendbestand " + pad + " van gebruiker bxcollega staat nog in het verzendgebied";
  const std::string vraag = "Alleen bxcollega of de beheerder van het verzendgebied kan het verwijderen";
  for (const bool start : {true, false}) {
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(std::string(g.stap) + (start ? ", then a start" : ", then a send"));
      Leeg();
      TTermijn termijn;
      std::string fout;
      ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
      // The colleague's send of the return, waiting.
      TVerzendStatusRec oud = Bericht(VvId(1), 1);
      oud.Bestandsnaam = "kopie-collega.E21A";
      std::vector<std::string> meldingen;
      ASSERT_TRUE(Tvm::ZetInWachtrij(Tvm::MaakStatusRec(oud), meldingen, termijn));
      TvmWereld::Schrijf(pad, kXbrl);
      ASSERT_EQ(::lchown(pad.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
      const std::string stap = g.stap;
      const TKindUitkomst kind = VerzendGedoodBij(stap);
      ASSERT_EQ(kind.code, -SIGKILL) << kind.tekst;

      const std::size_t logVoor = Log().size();
      w.boxen.service.clear();
      std::string gezegd;
      if (start) {
        std::vector<Tvm::TAfgebrokenVerzending> afgebroken;
        std::vector<Tvm::TAchtergelatenBestand> achtergelaten;
        Tvm::RuimOpEnWerkVerzendstatusBij(kVvVoorvoegsel, &afgebroken, termijn, &achtergelaten);
        // The start's own box says it, with the sends cut off.
        gezegd = Tvm::AchtergelatenBestandenMelding(achtergelaten);
        EXPECT_TRUE(w.boxen.service.calls().empty());
      } else {
        EXPECT_EQ(VvVerzend("kopie.E21A", 3).substr(0, 7), "gereed\n");
        for (const auto& c : w.boxen.service.calls())
          if (VvBevat(c.text, zin)) {
            gezegd += c.text;
            EXPECT_EQ(c.kind, platform::MsgKind::Warning);
          }
      }
      EXPECT_EQ(VvBevat(gezegd, zin), g.genoemd) << gezegd;
      EXPECT_EQ(VvBevat(gezegd, vraag), g.genoemd) << gezegd;
      EXPECT_EQ(VvBevat(Log().substr(logVoor), zin), g.genoemd) << Log().substr(logVoor);
      // The colleague's file stays as it was.
      EXPECT_EQ(TvmWereld::Lees(pad), kXbrl);
      EXPECT_EQ(EigenaarVan(pad), testaccounts::kCollega.uid);
      // Said once: a later clean-up has nothing more to say.
      w.boxen.service.clear();
      const std::size_t logNa = Log().size();
      Tvm::RuimVerweesdeVerzendbestandenOp(kVvVoorvoegsel, nullptr, termijn);
      EXPECT_TRUE(w.boxen.service.calls().empty());
      EXPECT_FALSE(VvBevat(Log().substr(logNa), zin));
    }
  }
}

// What the sender is told of a waiting send of the same return that the
// append replaced: which send (its file, the deceased, the return's file,
// when it was made ready) and what became of its file.
TEST_F(VervangenVerzending, TheSenderIsToldWhatBecameOfTheReplacedSendsFile) {
  const std::string eerder = "Deze verzending vervangt in de wachtrij een eerdere verzending van dezelfde aangifte (";
  struct Geval {
    const char* waarom;
    int nieuweRun;
    std::function<void(const std::string& pad)> leg;  // what lies under the earlier send's name
    std::string tekst;                                // what the sender is told
    bool blijft;                                      // the entry under that name stays
  };
  const std::string elders = w.data + "Elders/doel.xbrl";
  const Geval gevallen[] = {
      {"this user's file", 2, [](const std::string& p) { TvmWereld::Schrijf(p, kXbrl); },
       eerder + "verzendbestand " + VvId(1) + ".xbrl, J. de Vries, aangifte kopie.E21A, klaargezet op 12-12-2026 om "
                "09:05).\r\nHet verzendbestand van die verzending is verwijderd.",
       false},
      {"a link in its place", 2,
       [elders](const std::string& p) {
         TvmWereld::Schrijf(elders, kXbrl);
         fs::create_directories(fs::path(p).parent_path());
         fs::create_symlink(elders, p);
       },
       eerder + "verzendbestand " + VvId(1) + ".xbrl, J. de Vries, aangifte kopie.E21A, klaargezet op 12-12-2026 om "
                "09:05).\r\nDat verzendbestand (" + w.data + "Verzenden/EDIfact/" + VvId(1) +
           ".xbrl) kon niet worden verwijderd (een koppeling) en blijft staan; het wordt niet verzonden.",
       true},
      {"no file any more", 2, [](const std::string&) {},
       eerder + "verzendbestand " + VvId(1) + ", J. de Vries, aangifte kopie.E21A, klaargezet op 12-12-2026 om 09:05).",
       false},
      {"under the new send's own name", 1, [](const std::string& p) { TvmWereld::Schrijf(p, kXbrl); },
       eerder + "verzendbestand " + VvId(1) + ", J. de Vries, aangifte kopie.E21A, klaargezet op 12-12-2026 om "
                "09:05).\r\nDie verzending droeg dezelfde naam als deze; de wachtrij verzendt het bestand dat nu "
                "onder die naam staat.",
       true},
  };
  TTermijn termijn;
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Leeg();
    fs::remove_all(w.data + "Elders");
    TVerzendStatusRec oud = Bericht(VvId(1), 1);
    oud.Bestandsnaam = "kopie.E21A";
    std::vector<std::string> meldingen;
    ASSERT_TRUE(Tvm::ZetInWachtrij(Tvm::MaakStatusRec(oud), meldingen, termijn));
    const std::string pad = Verzenden() + VvId(1) + ".xbrl";
    g.leg(pad);
    std::vector<Tvm::TVervangenVerzending> vervangen;
    TVerzendStatusRec nieuw = Bericht(VvId(g.nieuweRun), g.nieuweRun);
    ASSERT_TRUE(Tvm::ZetInWachtrij(Tvm::MaakStatusRec(nieuw), meldingen, termijn, &vervangen));
    EXPECT_EQ(Tvm::VervangenMelding(vervangen), g.tekst);
    EXPECT_EQ(fs::exists(fs::symlink_status(pad)), g.blijft);
    if (fs::exists(elders)) {
      EXPECT_EQ(TvmWereld::Lees(elders), kXbrl);
    }
    EXPECT_EQ(VvWachtrijIds(Waiting()), std::vector<std::string>{VvId(g.nieuweRun)});
  }
}

// Two colleagues of one office, each with a copy of one return, send it into
// one sending area the office shares (folders of the office group, 2770 or
// 2370).
class CollegaVerzending : public VervangenVerzending {
 protected:
  void SetUp() override {
    VervangenVerzending::SetUp();
    if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
    ASSERT_EQ(::chmod(w.dir.path().c_str(), 0711), 0);
    for (const char* map : {"", "Verzenden", "Verzenden/EDIfact", "Status", "Verzendverslagen"}) {
      fs::create_directories(w.data + map);
      ASSERT_EQ(::chmod((w.data + map).c_str(), 02770), 0) << map;
      ASSERT_TRUE(testaccounts::DeelMetKantoor(w.data + map)) << map;
    }
    for (const char* map : {"DLL", "EKA"}) ASSERT_EQ(::chmod((w.data + map).c_str(), 0755), 0);
    ASSERT_EQ(::chmod((w.data + "DLL/TVM.INI").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(w.net.c_str(), 0644), 0);
  }
  void Leeg() const {
    VervangenVerzending::Leeg();
    fs::create_directories(Verzenden());
    ::chmod((w.data + "Verzenden/EDIfact").c_str(), modus);
    testaccounts::DeelMetKantoor(w.data + "Verzenden/EDIfact");
    fs::create_directories(w.data + "Status");
    ::chmod((w.data + "Status").c_str(), modus);
    testaccounts::DeelMetKantoor(w.data + "Status");
  }
  // The mode of the area's folders the next Leeg makes: 2770, or 2370 (the
  // office may write and list them, their owner only write).
  mode_t modus = 02770;
  // The user's own settings (naming the shared area), in a home of the user's.
  std::string Thuis(const TGebruiker& wie) const {
    const std::string thuis = w.dir.path().string() + "/thuis-" + std::to_string(wie.uid);
    const std::string instellingen = thuis + "/data/Morvane/Instellingen/";
    if (!fs::exists(instellingen)) {
      fs::create_directories(instellingen);
      fs::copy_file(wtAlg32::GetLokaleIniNaam(), instellingen + "MorvaneLokaal.ini");
      for (const std::string& p : {thuis, thuis + "/data", thuis + "/data/Morvane", instellingen,
                                   instellingen + "MorvaneLokaal.ini"}) {
        EXPECT_EQ(::chown(p.c_str(), wie.uid, wie.gid), 0) << p;
        EXPECT_EQ(::chmod(p.c_str(), fs::is_directory(p) ? 0700 : 0600), 0) << p;
      }
    }
    return thuis;
  }
  // The user's send of the copy, as the user in a child of its own.
  std::function<std::string()> VerzendAls(const TGebruiker& wie) const {
    const std::string thuis = Thuis(wie);
    const std::string aangifte = "kopie-" + std::to_string(wie.uid) + ".E21A";
    return [wie, thuis, aangifte]() -> std::string {
      ::setenv("HOME", thuis.c_str(), 1);
      ::setenv("XDG_DATA_HOME", (thuis + "/data").c_str(), 1);
      if (::setgroups(wie.groepen.size(), wie.groepen.data()) != 0 || ::setgid(wie.gid) != 0 ||
          ::setuid(wie.uid) != 0)
        return "GEEN GEBRUIKER";
      Tvm::WisInstellingen();
      return VvVerzend(aangifte, 1);
    };
  }
  static std::string Naam(const TGebruiker& wie) { return wie.uid == testaccounts::kGebruiker.uid ? "bxgebruiker" : "bxcollega"; }
  uid_t Eigenaar(const std::string& naam) const {
    struct stat st {};
    return ::lstat((Verzenden() + naam).c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
  }
};

// One after the other, in both orders: the later sender is told that the
// send replaced the earlier one's (whose, which return, when it was made
// ready) and that the colleague's file stays unsent; that file is never
// removed, and it is the only file the queue does not name.
TEST_F(CollegaVerzending, TheLaterSenderIsToldWhoseSendItReplacedAndTheColleaguesFileStays) {
  const TGebruiker* paren[][2] = {{&testaccounts::kCollega, &testaccounts::kGebruiker},
                                  {&testaccounts::kGebruiker, &testaccounts::kCollega}};
  for (const mode_t m : {mode_t{02770}, mode_t{02370}}) {
    for (const auto& paar : paren) {
      const TGebruiker& eerst = *paar[0];
      const TGebruiker& later = *paar[1];
      SCOPED_TRACE(Naam(eerst) + " first, then " + Naam(later) + (m == 02370 ? ", folders 2370" : ", folders 2770"));
      modus = m;
      Leeg();
      const TKindUitkomst a = VvTegelijk({VerzendAls(eerst)})[0];
      ASSERT_EQ(a.tekst, "gereed\n");
      const TKindUitkomst b = VvTegelijk({VerzendAls(later)})[0];
      ASSERT_EQ(b.tekst.substr(0, 7), "gereed\n") << b.tekst;
      // The earlier send's name is the queue's: the later one takes the next.
      EXPECT_EQ(VvWachtrijIds(Waiting()), std::vector<std::string>{VvId(2)});
      EXPECT_EQ(Bestanden(), (std::vector<std::string>{VvId(1) + ".xbrl", VvId(2) + ".xbrl"}));
      EXPECT_EQ(Eigenaar(VvId(1) + ".xbrl"), eerst.uid);
      EXPECT_EQ(Eigenaar(VvId(2) + ".xbrl"), later.uid);
      EXPECT_EQ(b.tekst,
                "gereed\nDeze verzending vervangt in de wachtrij een eerdere verzending van dezelfde aangifte door "
                "gebruiker " + Naam(eerst) + " (verzendbestand " + VvId(1) + ".xbrl, J. de Vries, aangifte kopie-" +
                    std::to_string(eerst.uid) + ".E21A, klaargezet op 12-12-2026 om 09:05).\r\nDat verzendbestand (" +
                    Verzenden() + VvId(1) + ".xbrl) is van gebruiker " + Naam(eerst) +
                    " en blijft staan; de wachtrij noemt het niet meer, dus het wordt niet verzonden. Alleen " +
                    Naam(eerst) + " of de beheerder van het verzendgebied kan het verwijderen.");
    }
  }
}

// At the same moment, several rounds: the queue names one send of the
// return; every file in the area that the queue does not name is named to
// the user whose send replaced it, and every user told the return is ready
// whose send the queue does not name learns it from the one who replaced
// it, or in the user's own box.
TEST_F(CollegaVerzending, AtTheSameMomentEveryUnnamedFileAndEveryReplacedSendIsSaid) {
  for (int ronde = 0; ronde < 6; ++ronde) {
    SCOPED_TRACE("round " + std::to_string(ronde));
    modus = ronde % 2 == 0 ? 02770 : 02370;
    Leeg();
    const TGebruiker* wie[] = {&testaccounts::kGebruiker, &testaccounts::kCollega};
    const std::vector<TKindUitkomst> uit = VvTegelijk({VerzendAls(*wie[0]), VerzendAls(*wie[1])});
    ASSERT_EQ(uit.size(), 2u);
    const std::vector<std::string> wachtrij = VvWachtrijIds(Waiting());
    ASSERT_EQ(wachtrij.size(), 1u) << uit[0].tekst << "\n--\n" << uit[1].tekst;
    for (const TKindUitkomst& u : uit) ASSERT_TRUE(u.beeindigd) << u.tekst;
    for (const std::string& bestand : Bestanden()) {
      if (bestand == wachtrij[0] + ".xbrl") continue;
      // Unnamed: said, with its owner, to the other user.
      const uid_t eigenaar = Eigenaar(bestand);
      const int ander = eigenaar == wie[0]->uid ? 1 : 0;
      EXPECT_NE(eigenaar, wie[ander]->uid) << bestand;
      EXPECT_TRUE(VvBevat(uit[ander].tekst, "(" + Verzenden() + bestand + ") is van gebruiker " +
                                               Naam(*wie[1 - ander]) + " en blijft staan"))
          << bestand << "\n" << uit[ander].tekst;
    }
    for (int i = 0; i < 2; ++i) {
      if (uit[i].tekst.rfind("gereed\n", 0) != 0) continue;
      // Told ready: the queue names this user's send, or the colleague was
      // told it replaced it, or this user was told the file was replaced.
      const bool genoemd = Eigenaar(wachtrij[0] + ".xbrl") == wie[i]->uid;
      const bool gezegd = VvBevat(uit[1 - i].tekst, "een eerdere verzending van dezelfde aangifte door gebruiker " +
                                                      Naam(*wie[i])) ||
                          VvBevat(uit[i].tekst, "is na het plaatsen vervangen");
      EXPECT_TRUE(genoemd || gezegd) << uit[i].tekst << "\n--\n" << uit[1 - i].tekst;
    }
  }
}

// A colleague's send file under the name that this send's run number
// gives (a copy of the return the colleague is placing now): there already
// when the send looks, or renamed onto the name in the instant between its
// look and its own rename (over a file of this user's that nothing names).
// It is not replaced, and the send takes the next run number.
TEST_F(CollegaVerzending, AColleaguesFileUnderTheNameIsKeptAndTheSendTakesTheNextName) {
  const std::string pad = Verzenden() + VvId(1) + ".xbrl";
  const std::string vanCollega = "<?xml version=\"1.0\"?><xbrl>collega</xbrl>\r\n";
  const auto legNeer = [&] {
    TvmWereld::Schrijf(pad + ".kopie", vanCollega);
    EXPECT_EQ(::chown((pad + ".kopie").c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
    fs::rename(pad + ".kopie", pad);
  };
  for (const bool inDeHernoeming : {false, true}) {
    SCOPED_TRACE(inDeHernoeming ? "renamed onto the name in the rename itself" : "there already at the look");
    Leeg();
    if (inDeHernoeming) {
      TvmWereld::Schrijf(pad, "eerder");
      platform::test_hooks::afterLook(legNeer);
    } else {
      legNeer();
    }
    const std::string uit = VvVerzend("kopie.E21A", 1);
    platform::test_hooks::afterLook({});
    EXPECT_EQ(uit, "gereed\n");
    EXPECT_EQ(TvmWereld::Lees(pad), vanCollega);
    EXPECT_EQ(Eigenaar(VvId(1) + ".xbrl"), testaccounts::kCollega.uid);
    EXPECT_EQ(VvWachtrijIds(Waiting()), std::vector<std::string>{VvId(2)});
    EXPECT_EQ(TvmWereld::Lees(Verzenden() + VvId(2) + ".xbrl"), kXbrl);
  }
}

// A colleague's copy placed under the very name of this user's send while
// it waited for the queue: the queue sends that file, and the user is told.
TEST_F(CollegaVerzending, AFileReplacedUnderTheSendsNameMeanwhileIsSaid) {
  Leeg();
  const std::string pad = Verzenden() + VvId(1) + ".xbrl";
  Tvm::test_hooks::ZetWachtrijStap([&pad](const std::string& stap) {
    if (stap != "gelezen") return;
    TvmWereld::Schrijf(pad + ".kopie", "<?xml version=\"1.0\"?><xbrl/>\r\n");
    EXPECT_EQ(::chown((pad + ".kopie").c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
    fs::rename(pad + ".kopie", pad);
  });
  const std::string uit = VvVerzend("kopie.E21A", 1);
  Tvm::test_hooks::ZetWachtrijStap({});
  EXPECT_EQ(uit, "gereed\nHet verzendbestand " + pad +
                     " is na het plaatsen vervangen door een bestand van gebruiker bxcollega; de wachtrij verzendt wat "
                     "daar nu staat, niet deze verzending. Controleer de aangifte en verzend haar zo nodig opnieuw.");
}

}  // namespace
