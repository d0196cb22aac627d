// An ini-format file of the sending area (the module's "TVM.INI", a send's
// status file), read into a copy, changed there and written back while the
// module and colleagues write it too: what this program changed since its
// read lands on the file as it is by then, and nothing else of it changes:
// a colleague's change of another key stays, a key taken away here stays
// away, and every line no change touches keeps its bytes, its line end and
// its encoding. A key this program changed that a colleague set otherwise
// meanwhile is this program's, the later save, and is returned to be said.
// The file the office shares is read, compared and written under its one
// lock ("<name>.lock"), which the module, knowing no lock, never takes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/inifile.h"
#include "foundation/lockfile.h"
#include "foundation/perkeysave.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/kindmetsein.h"
#include "tests/support/koppelingen.h"
#include "tests/support/tempdir.h"
#include "tests/support/test_accounts.h"
#include "tests/support/testfiles.h"
#include "xbrl/sending/bestandsio.h"

namespace {

namespace fs = std::filesystem;

// Café and Zoë as Windows-1252 and as UTF-8.
const std::string kCafe1252 = "Caf\xE9";
const std::string kCafeUtf8 = "Caf\xC3\xA9";
const std::string kZoe1252 = "Zo\xEB";
const std::string kBom = "\xEF\xBB\xBF";

// What a Bewaar returned to be said, a line a key: "section/key: the
// colleague's text" ("-" where the colleague took the key away).
std::vector<std::string> Gezegd(const std::vector<TIniVervangen>& vervangen) {
  std::vector<std::string> uit;
  for (const TIniVervangen& v : vervangen) uit.push_back(v.sectie + "/" + v.sleutel + ": " + v.waarde.value_or("-"));
  return uit;
}

struct Geval {
  const char* waarom;
  std::optional<std::string> gelezen;  // the file when it is read (nullopt: none)
  std::function<void(TIniFile&, TTermijn&)> wij;  // this program's changes on the copy
  std::optional<std::string> collega;  // the file when Bewaar reads it again (nullopt: removed)
  std::string verwacht;                // the file after Bewaar
  bool geschreven = true;              // Bewaar put a new file in place
  std::vector<std::string> gezegd = {};  // the colleague's values this save replaced
  // The colleague saved while this save waited for the file's lock: its
  // file is there once the lock is taken, before anything is read.
  bool onderSlot = false;
};

// The class of the rule: a key set or taken away here, against a key the
// colleague set, took away or added meanwhile, in every form the module's
// file comes in (CR LF or LF, Windows-1252 or UTF-8, a BOM, no end to the
// last line, names in another case).
TEST(GedeeldeIni, BewaarMakesOnlyThisProgramsChangesOnTheFileAsItIsNow) {
  const std::string tvm1252 = "; Telvaro\r\n[TVM]\r\nTvmMode=Classic\r\nVersie=12.7\r\nNaam=" + kCafe1252 +
                              "\r\n[Bapi]\r\nBapi_DIR=/oud/\r\n";
  const Geval gevallen[] = {
      {"a colleague's change of another key and ours both land; CR LF and Windows-1252 stay",
       tvm1252, [](TIniFile& ini, TTermijn& t) { ini.WritePad("Bapi", "Bapi_DIR", "/nieuw/", t); },
       "; Telvaro\r\n[TVM]\r\nTvmMode=db\r\nVersie=12.8\r\nNaam=" + kCafe1252 + "\r\n[Bapi]\r\nBapi_DIR=/oud/\r\n",
       "; Telvaro\r\n[TVM]\r\nTvmMode=db\r\nVersie=12.8\r\nNaam=" + kCafe1252 + "\r\n[Bapi]\r\nBapi_DIR=/nieuw/\r\n"},
      {"a key taken away here stays away, its colleague's value said; one left here keeps the colleague's value",
       "[TVM]\r\nA=1\r\nB=2\r\nC=3\r\n", [](TIniFile& ini, TTermijn& t) { ini.DeleteKey("TVM", "C", t); },
       "[TVM]\r\nA=10\r\nB=2\r\nC=30\r\n", "[TVM]\r\nA=10\r\nB=2\r\n", true, {"TVM/C: 30"}},
      {"a key taken away here that the colleague left: away, nothing said",
       "[TVM]\r\nA=1\r\nC=3\r\n", [](TIniFile& ini, TTermijn& t) { ini.DeleteKey("TVM", "C", t); },
       "[TVM]\r\nA=10\r\nC=3\r\n", "[TVM]\r\nA=10\r\n"},
      {"a key the colleague took away and this program left stays away",
       "[TVM]\r\nA=1\r\nB=2\r\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "B", "5", t); },
       "[TVM]\r\nB=2\r\n", "[TVM]\r\nB=5\r\n"},
      {"a key both changed: this program's, the later write, and the colleague's value said",
       "[TVM]\nA=1\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "3", t); },
       "[TVM]\nA=2\n", "[TVM]\nA=3\n", true, {"TVM/A: 2"}},
      {"a key both changed alike: the colleague's file is not written, nothing said",
       "[TVM]\nA=1\nB=1\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "3", t); },
       "[TVM]\nA=3\nB=2\n", "[TVM]\nA=3\nB=2\n", false},
      {"a key set here that the colleague took away: ours, and said",
       "[TVM]\nA=1\nB=2\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "3", t); },
       "[TVM]\nB=2\n", "[TVM]\nB=2\nA=3\n", true, {"TVM/A: -"}},
      {"nothing changed here: nothing written over the colleague's file",
       "[TVM]\nA=1\n", [](TIniFile&, TTermijn&) {}, "[TVM]\nA=2\n", "[TVM]\nA=2\n", false},
      {"a new section of ours comes after the colleague's, in the file's line end and encoding",
       "[TVM]\r\nNaam=" + kCafe1252 + "\r\n",
       [](TIniFile& ini, TTermijn& t) { ini.WriteString("Nieuw", "Plaats", kZoe1252, t); },
       "[TVM]\r\nNaam=" + kCafe1252 + "\r\n[Collega]\r\nX=1\r\n",
       "[TVM]\r\nNaam=" + kCafe1252 + "\r\n[Collega]\r\nX=1\r\n[Nieuw]\r\nPlaats=" + kZoe1252 + "\r\n"},
      {"a character without a Windows-1252 form makes the file UTF-8 rather than lose it",
       "[TVM]\r\nNaam=" + kCafe1252 + "\r\n[Bapi]\r\nBapi_DIR=/oud/\r\n",
       [](TIniFile& ini, TTermijn& t) { ini.WritePad("Bapi", "Bapi_DIR", "/data/\xC5\x81\xC3\xB3" "d\xC5\xBA/", t); },
       "[TVM]\r\nNaam=" + kCafe1252 + "\r\n[Bapi]\r\nBapi_DIR=/oud/\r\n",
       "[TVM]\r\nNaam=" + kCafeUtf8 + "\r\n[Bapi]\r\nBapi_DIR=/data/\xC5\x81\xC3\xB3" "d\xC5\xBA/\r\n"},
      {"a section taken away takes only the keys read with it",
       "[TVM]\nA=1\n[Oud]\nP=1\nQ=2\n", [](TIniFile& ini, TTermijn& t) { ini.EraseSection("Oud", t); },
       "[TVM]\nA=2\n[Oud]\nP=1\nQ=2\nR=3\n", "[TVM]\nA=2\n[Oud]\nR=3\n"},
      {"a section taken away takes a key the colleague changed in it, and says its value",
       "[TVM]\nA=1\n[Oud]\nP=1\nQ=2\n", [](TIniFile& ini, TTermijn& t) { ini.EraseSection("Oud", t); },
       "[TVM]\nA=1\n[Oud]\nP=5\nQ=2\n", "[TVM]\nA=1\n", true, {"Oud/P: 5"}},
      {"a key written with the value read changes nothing: the colleague's file is not written",
       "[TVM]\nA=1\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "1", t); },
       "[TVM]\nA=2\n", "[TVM]\nA=2\n", false},
      {"a last line without an end keeps it where nothing follows; a new line gets the file's end",
       "[TVM]\r\nA=1", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "B", "2", t); },
       "[TVM]\r\nA=2", "[TVM]\r\nA=2\r\nB=2\r\n"},
      {"a BOM and UTF-8 stay",
       kBom + "[TVM]\nNaam=" + kCafeUtf8 + "\nA=1\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "3", t); },
       kBom + "[TVM]\nNaam=" + kCafeUtf8 + "\nA=1\nB=1\n", kBom + "[TVM]\nNaam=" + kCafeUtf8 + "\nA=3\nB=1\n"},
      {"names are compared without case; the file's spelling stays",
       "[TVM]\nbapi_dir=/oud/\n", [](TIniFile& ini, TTermijn& t) { ini.WritePad("tvm", "Bapi_DIR", "/n/", t); },
       "[tvm]\nbapi_dir=/oud/\nX=1\n", "[tvm]\nbapi_dir=/n/\nX=1\n"},
      {"a file the colleague made after the read takes ours beside theirs",
       std::nullopt, [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "B", "2", t); },
       "[TVM]\r\nA=1\r\n", "[TVM]\r\nA=1\r\nB=2\r\n"},
      {"a file the colleague made after the read with the same key: ours, and the colleague's value said",
       std::nullopt, [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "2", t); },
       "[TVM]\r\nA=1\r\n", "[TVM]\r\nA=2\r\n", true, {"TVM/A: 1"}},
      {"a file the colleague made after the read with our very key and value: not written",
       std::nullopt, [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "1", t); },
       "[TVM]\r\nA=1\r\n", "[TVM]\r\nA=1\r\n", false},
      // The read, the comparison and the write are one step under the
      // lock: a save that held it just before is read, not written over;
      // whether a file lies there is decided under it too.
      {"a colleague's save of another key just before, under the lock: both",
       "[TVM]\nA=1\nB=1\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "3", t); },
       "[TVM]\nA=1\nB=2\n", "[TVM]\nA=3\nB=2\n", true, {}, true},
      {"a colleague's save of the same key just before, under the lock: ours, and said",
       "[TVM]\nA=1\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "3", t); },
       "[TVM]\nA=2\n", "[TVM]\nA=3\n", true, {"TVM/A: 2"}, true},
      {"no file at the read, the colleague's first save just before, under the lock: ours beside theirs",
       std::nullopt, [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "B", "2", t); },
       "[TVM]\r\nA=1\r\n", "[TVM]\r\nA=1\r\nB=2\r\n", true, {}, true},
      // A file this save makes gets every key of the copy, as a file made
      // at the office's first save does.
      {"a file the colleague removed is made again with every key",
       "[TVM]\nA=1\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "B", "2", t); },
       std::nullopt, "[TVM]\nA=1\nB=2\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const TempDir dir;
    const fs::path pad = dir.path() / "TVM.INI";
    if (g.gelezen) testfiles::schrijf(pad, *g.gelezen);
    Tvm::TGedeeldeIni ini(pad.string(), TEigendom::OokVanAnderen);
    TTermijn termijn;
    g.wij(ini.Ini(), termijn);
    // The colleague writes in place: the file's inode shows whether Bewaar
    // put a new one there.
    const auto collega = [&] {
      if (g.collega) testfiles::schrijf(pad, *g.collega);
      else fs::remove(pad);
    };
    struct stat voor {};
    bool eenmaal = false;
    if (g.onderSlot) {
      test_hooks::ZetNaInstellingenSlot([&](const std::string& p) {
        if (p != pad.string() || std::exchange(eenmaal, true)) return;
        collega();
        (void)::stat(pad.c_str(), &voor);
      });
    } else {
      collega();
      (void)::stat(pad.c_str(), &voor);
    }
    EXPECT_EQ(Gezegd(ini.Bewaar(termijn)), g.gezegd);
    test_hooks::ZetNaInstellingenSlot({});
    EXPECT_EQ(eenmaal, g.onderSlot);
    EXPECT_EQ(testfiles::lees(pad), g.verwacht);
    struct stat na {};
    ASSERT_EQ(::stat(pad.c_str(), &na), 0);
    EXPECT_EQ(g.collega && na.st_ino == voor.st_ino, !g.geschreven);
    EXPECT_FALSE(fs::exists(pad.string() + ".lock")) << "the lock goes with the save";
  }
}

// A second Bewaar of one reading makes only what changed on the copy since
// the first, so a colleague's change in between stays too; the file keeps
// its mode.
TEST(GedeeldeIni, ASecondBewaarMakesOnlyTheChangesSinceTheFirst) {
  const TempDir dir;
  const fs::path pad = dir.path() / "TVM.INI";
  testfiles::schrijf(pad, "[TVM]\r\nA=1\r\nB=1\r\nC=1\r\n");
  ASSERT_EQ(::chmod(pad.c_str(), 0640), 0);
  Tvm::TGedeeldeIni ini(pad.string(), TEigendom::OokVanAnderen);
  TTermijn termijn;
  ini.Ini().WriteString("TVM", "A", "2", termijn);
  ini.Bewaar(termijn);
  testfiles::schrijf(pad, "[TVM]\r\nA=5\r\nB=3\r\nC=1\r\n");
  ini.Ini().WriteString("TVM", "C", "2", termijn);
  ini.Bewaar(termijn);
  EXPECT_EQ(testfiles::lees(pad), "[TVM]\r\nA=5\r\nB=3\r\nC=2\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(pad.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Two colleagues of the office, each with the module's file read, each
// saving a key of their own, in both orders: both keys land, beside the
// maker's, whoever of the office made the file (each of the two, or root
// as the administrator) and whatever the office folder lets its owner do
// (2770, 2370); the file stays the office group's to change. Both saving
// the same key: the later one's lands, and its save names the earlier
// one's value.
TEST(GedeeldeIni, EveryColleagueSavesAKeyOfTheirOwnWhoeverMadeTheFile) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
  const TGebruiker root{0, 0, {0, testaccounts::kKantoor}};
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  const TGebruiker& collega = testaccounts::kCollega;
  const std::pair<const char*, const TGebruiker*> makers[] = {
      {"bxgebruiker", &gebruiker}, {"bxcollega", &collega}, {"root", &root}};
  const std::pair<const TGebruiker*, const TGebruiker*> volgordes[] = {{&gebruiker, &collega}, {&collega, &gebruiker}};
  int rij = 0;
  for (const mode_t modus : {mode_t{02770}, mode_t{02370}}) {
    for (const auto& [makerNaam, maker] : makers) {
      for (const auto& [eerst, later] : volgordes) {
        for (const bool zelfde : {false, true}) {
          SCOPED_TRACE(std::string(modus == 02770 ? "2770" : "2370") + ", made by " + makerNaam + ", first " +
                       std::to_string(eerst->uid) + (zelfde ? ", the same key" : ", a key each"));
          const fs::path kantoor = dir.path() / ("kantoor" + std::to_string(++rij));
          koppelingen::Map(kantoor, 0, testaccounts::kKantoor, modus);
          const std::string pad = (kantoor / "TVM.INI").string();
          const TKindUitkomst gemaakt = AlsGebruiker(*maker, [&]() -> std::string {
            try {
              Tvm::TGedeeldeIni ini(pad, TEigendom::OokVanAnderen);
              TTermijn termijn;
              ini.Ini().WriteString("TVM", "TvmMode", "Classic", termijn);
              ini.Bewaar(termijn);
              return "";
            } catch (const std::exception& e) {
              return e.what();
            }
          });
          ASSERT_EQ(gemaakt.tekst, "");
          // Both have the file read before either saves.
          const auto opent = [&](const TGebruiker* wie) {
            return [&, wie](const TKindMetSein::Sein& sein) -> std::string {
              if (!WordGebruiker(*wie)) return "GEEN GEBRUIKER";
              try {
                Tvm::TGedeeldeIni ini(pad, TEigendom::OokVanAnderen);
                sein();
                TTermijn termijn;
                if (zelfde)
                  ini.Ini().WriteString("TVM", "Samen", std::to_string(wie->uid), termijn);
                else
                  ini.Ini().WriteString("TVM", "Door" + std::to_string(wie->uid), "1", termijn);
                std::string gezegd;
                for (const std::string& regel : Gezegd(ini.Bewaar(termijn))) gezegd += regel + "\n";
                return gezegd;
              } catch (const std::exception& e) {
                return e.what();
              }
            };
          };
          TKindMetSein a(opent(eerst), 20), b(opent(later), 20);
          ASSERT_TRUE(a.Bereikt());
          ASSERT_TRUE(b.Bereikt());
          a.Verder();
          EXPECT_EQ(a.Uitkomst().tekst, "");
          b.Verder();
          if (zelfde) {
            EXPECT_EQ(b.Uitkomst().tekst, "TVM/Samen: " + std::to_string(eerst->uid) + "\n");
            EXPECT_EQ(testfiles::lees(pad), "[TVM]\nTvmMode=Classic\nSamen=" + std::to_string(later->uid) + "\n");
          } else {
            EXPECT_EQ(b.Uitkomst().tekst, "");
            EXPECT_EQ(testfiles::lees(pad), "[TVM]\nTvmMode=Classic\nDoor" + std::to_string(eerst->uid) + "=1\nDoor" +
                                                std::to_string(later->uid) + "=1\n");
          }
          struct stat st {};
          ASSERT_EQ(::stat(pad.c_str(), &st), 0);
          EXPECT_EQ(st.st_mode & 07777, 0660u);
          EXPECT_EQ(st.st_gid, testaccounts::kKantoor);
        }
      }
    }
  }
}

// An earlier read of the run, which the user's change started from (the
// module's file when the storage areas' dialog opened), judges a key this
// save set: a key whose copy holds its text there is one this user did not
// change, and the colleague's value since stays; one this user changed
// replaces a colleague's change since that read, and says it.
TEST(GedeeldeIni, AnEarlierReadJudgesTheColleaguesChangeSinceFromThere) {
  struct Basisgeval {
    const char* waarom;
    std::string basis;    // the file at the earlier read ('': none there)
    std::string gelezen;  // the file at this object's read (a colleague's save in between)
    const char* mijn;     // the folder this user has now
    std::string verwacht;
    std::vector<std::string> gezegd;
  };
  const Basisgeval gevallen[] = {
      {"not changed here since: the colleague's folder stays, nothing said",
       "[Bapi]\r\nBapi_DIR=/d0/\r\n", "[Bapi]\r\nBapi_DIR=/da/\r\n", "/d0/", "[Bapi]\r\nBapi_DIR=/da/\r\n", {}},
      {"changed here, and by a colleague since: ours, the colleague's said",
       "[Bapi]\r\nBapi_DIR=/d0/\r\n", "[Bapi]\r\nBapi_DIR=/da/\r\n", "/db/", "[Bapi]\r\nBapi_DIR=/db/\r\n",
       {"Bapi/Bapi_DIR: /da/"}},
      {"changed here only: ours, nothing said",
       "[Bapi]\r\nBapi_DIR=/d0/\r\n", "[Bapi]\r\nBapi_DIR=/d0/\r\n", "/db/", "[Bapi]\r\nBapi_DIR=/db/\r\n", {}},
      {"no file at the earlier read, the colleague's folder since: ours, the colleague's said",
       "", "[TVM]\r\nTvmMode=db\r\n[Bapi]\r\nBapi_DIR=/dc/\r\n", "/db/",
       "[TVM]\r\nTvmMode=db\r\n[Bapi]\r\nBapi_DIR=/db/\r\n", {"Bapi/Bapi_DIR: /dc/"}},
      {"no file at the earlier read, the colleague's file without the key: ours, nothing said",
       "", "[TVM]\r\nTvmMode=db\r\n", "/db/", "[TVM]\r\nTvmMode=db\r\n[Bapi]\r\nBapi_DIR=/db/\r\n", {}},
  };
  for (const Basisgeval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const TempDir dir;
    const fs::path pad = dir.path() / "TVM.INI";
    testfiles::schrijf(pad, g.gelezen);
    Tvm::TGedeeldeIni ini(pad.string(), TEigendom::OokVanAnderen);
    TTermijn termijn;
    ini.Ini().WritePad("Bapi", "Bapi_DIR", g.mijn, termijn);
    EXPECT_EQ(Gezegd(ini.Bewaar(termijn, &g.basis)), g.gezegd);
    EXPECT_EQ(testfiles::lees(pad), g.verwacht);
  }
}

// Two colleagues' programs each read the office's file, each set a key and
// save, one after the other in either order: another key each, the same
// key to other values, the same key alike; the file there at both reads
// (made by the module) or at neither. Each one's change lands (the later
// one's where both set the same key), the module's key stays, a save
// changes no line of a key its user did not set, and only the later save
// of the same key to another value says the earlier one's value.
TEST(GedeeldeIni, TwoColleaguesEachKeepTheirChangeAndOnlyTheSameKeyIsSaid) {
  enum class Soort { AnderSleutel, ZelfdeSleutel, ZelfdeWaarde };
  const std::pair<Soort, const char*> soorten[] = {{Soort::AnderSleutel, "another key each"},
                                                   {Soort::ZelfdeSleutel, "the same key, other values"},
                                                   {Soort::ZelfdeWaarde, "the same key alike"}};
  // The file's lines without those of the key and its section's heading:
  // what a save of only that key leaves as it was.
  const auto zonder = [](const std::string& tekst, const std::string& sleutel) {
    std::string uit;
    std::size_t begin = 0;
    while (begin < tekst.size()) {
      std::size_t eind = tekst.find('\n', begin);
      eind = eind == std::string::npos ? tekst.size() : eind + 1;
      const std::string regel = tekst.substr(begin, eind - begin);
      if (regel.rfind(sleutel + "=", 0) != 0 && regel.rfind("[Bapi]", 0) != 0) uit += regel;
      begin = eind;
    }
    return uit;
  };
  for (const bool bestond : {true, false}) {
    for (const auto& [soort, soortWaarom] : soorten) {
      for (const bool aEerst : {true, false}) {
        SCOPED_TRACE(std::string(bestond ? "the file there" : "no file") + ", " + soortWaarom +
                     (aEerst ? ", A saves first" : ", B saves first"));
        const TempDir dir;
        const fs::path pad = dir.path() / "TVM.INI";
        if (bestond) testfiles::schrijf(pad, "[TVM]\r\nTvmMode=Classic\r\nVersie=12.7\r\n");
        const std::string sleutelA = "Bapi_DIR";
        const std::string sleutelB = soort == Soort::AnderSleutel ? "In_Dir" : "Bapi_DIR";
        const std::string waardeA = "/a/", waardeB = soort == Soort::ZelfdeWaarde ? "/a/" : "/b/";
        Tvm::TGedeeldeIni a(pad.string(), TEigendom::OokVanAnderen), b(pad.string(), TEigendom::OokVanAnderen);
        TTermijn termijn;
        a.Ini().WriteString("Bapi", sleutelA, waardeA, termijn);
        b.Ini().WriteString("Bapi", sleutelB, waardeB, termijn);
        Tvm::TGedeeldeIni& eerst = aEerst ? a : b;
        Tvm::TGedeeldeIni& later = aEerst ? b : a;
        const std::string& eersteSleutel = aEerst ? sleutelA : sleutelB;
        const std::string& latereSleutel = aEerst ? sleutelB : sleutelA;
        const std::string& eersteWaarde = aEerst ? waardeA : waardeB;
        const std::string& latereWaarde = aEerst ? waardeB : waardeA;

        const std::string voorEerste = bestond ? testfiles::lees(pad) : std::string();
        EXPECT_TRUE(eerst.Bewaar(termijn).empty()) << "the earlier save";
        const std::string naEerste = testfiles::lees(pad);
        if (bestond) {
          EXPECT_EQ(zonder(naEerste, eersteSleutel), zonder(voorEerste, eersteSleutel)) << "the earlier save";
        }
        const std::vector<std::string> gezegd = Gezegd(later.Bewaar(termijn));
        const std::string naLatere = testfiles::lees(pad);
        EXPECT_EQ(zonder(naLatere, latereSleutel), zonder(naEerste, latereSleutel)) << "the later save";
        if (soort == Soort::ZelfdeSleutel) {
          EXPECT_EQ(gezegd, std::vector<std::string>{"Bapi/Bapi_DIR: " + eersteWaarde});
        } else {
          EXPECT_TRUE(gezegd.empty()) << gezegd.front();
        }
        if (soort == Soort::ZelfdeWaarde) {
          EXPECT_EQ(naLatere, naEerste) << "the same value again is no change";
        }
        TIniFile nu(pad.string());
        EXPECT_EQ(nu.ReadString("Bapi", latereSleutel, ""), latereWaarde);
        if (soort == Soort::AnderSleutel) {
          EXPECT_EQ(nu.ReadString("Bapi", eersteSleutel, ""), eersteWaarde);
        }
        EXPECT_EQ(nu.ReadString("TVM", "TvmMode", ""), bestond ? "Classic" : "");
      }
    }
  }
}

// The read, the comparison and the write are one step under the file's
// one lock: a colleague's program that saves while this one holds it,
// right after this one took it, waits for it, and then makes its change
// on this one's file; both changes land.
TEST(GedeeldeIni, AColleaguesSaveWhileTheLockIsHeldWaitsForIt) {
  const TempDir dir;
  const fs::path pad = dir.path() / "TVM.INI";
  testfiles::schrijf(pad, "[TVM]\r\nTvmMode=Classic\r\n[Bapi]\r\nBapi_DIR=/oud/\r\nIn_Dir=/oud/\r\n");
  Tvm::TGedeeldeIni wij(pad.string(), TEigendom::OokVanAnderen), collega(pad.string(), TEigendom::OokVanAnderen);
  {
    TTermijn termijn;
    wij.Ini().WritePad("Bapi", "Bapi_DIR", "/wij/", termijn);
    collega.Ini().WritePad("Bapi", "In_Dir", "/collega/", termijn);
  }
  std::mutex m;
  std::condition_variable cv;
  bool wacht = false;
  test_hooks::ZetWachtStap([&](int ms) {
    {
      std::lock_guard<std::mutex> l(m);
      wacht = true;
    }
    cv.notify_all();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  });
  std::atomic<int> slotGenomen{0};
  std::thread draad;
  std::string collegaFout = "niet bewaard";
  bool zagWachten = false;
  test_hooks::ZetNaInstellingenSlot([&](const std::string& p) {
    if (p != pad.string() || slotGenomen++ != 0) return;
    // This save holds the lock: the colleague's program saves now, on a
    // thread of its own (its own command and wait).
    draad = std::thread([&] {
      try {
        TTermijn termijn;
        collega.Bewaar(termijn);
        collegaFout.clear();
      } catch (const std::exception& e) {
        collegaFout = e.what();
      }
    });
    std::unique_lock<std::mutex> l(m);
    zagWachten = cv.wait_for(l, std::chrono::seconds(10), [&] { return wacht; });
  });
  {
    TTermijn termijn;
    EXPECT_TRUE(wij.Bewaar(termijn).empty());
  }
  if (draad.joinable()) draad.join();
  test_hooks::ZetNaInstellingenSlot({});
  test_hooks::ZetWachtStap({});
  EXPECT_TRUE(zagWachten) << "the colleague's save did not wait for the lock";
  EXPECT_EQ(slotGenomen.load(), 2) << "each save under the lock";
  EXPECT_EQ(collegaFout, "");
  EXPECT_EQ(testfiles::lees(pad), "[TVM]\r\nTvmMode=Classic\r\n[Bapi]\r\nBapi_DIR=/wij/\r\nIn_Dir=/collega/\r\n");
}

// Another program holds the file's lock beyond the wait: the save writes
// nothing and says so, naming the file; the same save lands once the lock
// is free. A file of this user's own (a send's status file, named by its
// message) is written without the lock, and no lock file comes beside it.
TEST(GedeeldeIni, ASaveThatCannotHaveTheLockWritesNothingAndSaysSo) {
  const TempDir dir;
  const fs::path pad = dir.path() / "TVM.INI";
  const std::string inhoud = "[TVM]\r\nTvmMode=Classic\r\n";
  testfiles::schrijf(pad, inhoud);
  Tvm::TGedeeldeIni ini(pad.string(), TEigendom::OokVanAnderen), gekeken(pad.string(), TEigendom::OokVanAnderen);
  {
    TTermijn termijn;
    ini.Ini().WriteString("TVM", "Versie", "12.7", termijn);
  }
  {
    TTermijn termijn;
    const TVasteSlot ander(pad.string() + ".lock", 0600, TEigendom::OokVanAnderen, termijn);
    ASSERT_EQ(ander.stand(), TVasteSlot::Stand::Vast);
    // Only looked at: nothing to write, no lock waited for.
    EXPECT_TRUE(gekeken.Bewaar(termijn).empty());
    EXPECT_EQ(termijn.ResterendMs(), WachtGrensMs);
    try {
      ini.Bewaar(termijn);
      ADD_FAILURE() << "written while another held the lock";
    } catch (const EInstellingenSlotBezet& e) {
      EXPECT_EQ(std::string(e.what()), "Het bestand " + pad.string() +
                                           " bleef vergrendeld door een ander programma (een collega die het "
                                           "opslaat); er is niets opgeslagen. Probeer het zo nog eens.");
    }
    EXPECT_EQ(testfiles::lees(pad), inhoud);
  }
  TTermijn termijn;
  EXPECT_TRUE(ini.Bewaar(termijn).empty());
  EXPECT_EQ(testfiles::lees(pad), inhoud + "Versie=12.7\r\n");

  const fs::path sts = dir.path() / "ERF1.sts";
  Tvm::TGedeeldeIni status(sts.string(), TEigendom::AlleenEigen);
  status.Ini().WriteString("TvmStatus", "BerichtID", "ERF1", termijn);
  const TVasteSlot ander(sts.string() + ".lock", 0600, TEigendom::OokVanAnderen, termijn);
  ASSERT_EQ(ander.stand(), TVasteSlot::Stand::Vast);
  int genomen = 0;
  test_hooks::ZetNaInstellingenSlot([&](const std::string& p) { genomen += p == sts.string(); });
  EXPECT_TRUE(status.Bewaar(termijn).empty());
  test_hooks::ZetNaInstellingenSlot({});
  EXPECT_EQ(genomen, 0);
  EXPECT_EQ(TIniFile(sts.string()).ReadString("TvmStatus", "BerichtID", ""), "ERF1");
}

}  // namespace
