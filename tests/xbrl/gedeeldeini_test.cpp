// An ini-format file of the sending area (the module's "TVM.INI", a send's
// status file), read into a copy, changed there and written back while the
// module and colleagues write it too, without a lock (the module takes
// none): what this program changed since its read lands on the file as it
// is by then, and nothing else of it changes: a colleague's change of
// another key stays, a key taken away here stays away, and every line no
// change touches keeps its bytes, its line end and its encoding.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "foundation/boundedwait.h"
#include "foundation/inifile.h"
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

struct Geval {
  const char* waarom;
  std::optional<std::string> gelezen;  // the file when it is read (nullopt: none)
  std::function<void(TIniFile&, TTermijn&)> wij;  // this program's changes on the copy
  std::optional<std::string> collega;  // the file when Bewaar reads it again (nullopt: removed)
  std::string verwacht;                // the file after Bewaar
  bool geschreven = true;              // Bewaar put a new file in place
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
      {"a key taken away here stays away; one left here keeps the colleague's value",
       "[TVM]\r\nA=1\r\nB=2\r\nC=3\r\n", [](TIniFile& ini, TTermijn& t) { ini.DeleteKey("TVM", "C", t); },
       "[TVM]\r\nA=10\r\nB=2\r\nC=30\r\n", "[TVM]\r\nA=10\r\nB=2\r\n"},
      {"a key the colleague took away and this program left stays away",
       "[TVM]\r\nA=1\r\nB=2\r\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "B", "5", t); },
       "[TVM]\r\nB=2\r\n", "[TVM]\r\nB=5\r\n"},
      {"a key both changed: this program's, the later write",
       "[TVM]\nA=1\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "A", "3", t); },
       "[TVM]\nA=2\n", "[TVM]\nA=3\n"},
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
      {"a file the colleague removed gets ours alone, not the keys read before",
       "[TVM]\nA=1\n", [](TIniFile& ini, TTermijn& t) { ini.WriteString("TVM", "B", "2", t); },
       std::nullopt, "[TVM]\nB=2\n"},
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
    if (g.collega) testfiles::schrijf(pad, *g.collega);
    else fs::remove(pad);
    struct stat voor {};
    (void)::stat(pad.c_str(), &voor);
    ini.Bewaar();
    EXPECT_EQ(testfiles::lees(pad), g.verwacht);
    struct stat na {};
    ASSERT_EQ(::stat(pad.c_str(), &na), 0);
    EXPECT_EQ(g.collega && na.st_ino == voor.st_ino, !g.geschreven);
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
  ini.Bewaar();
  testfiles::schrijf(pad, "[TVM]\r\nA=5\r\nB=3\r\nC=1\r\n");
  ini.Ini().WriteString("TVM", "C", "2", termijn);
  ini.Bewaar();
  EXPECT_EQ(testfiles::lees(pad), "[TVM]\r\nA=5\r\nB=3\r\nC=2\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(pad.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Two colleagues of the office, each with the module's file read, each
// saving a key of their own, in both orders: both keys land, beside the
// maker's, whoever of the office made the file (each of the two, or root
// as the administrator) and whatever the office folder lets its owner do
// (2770, 2370); the file stays the office group's to change.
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
        SCOPED_TRACE(std::string(modus == 02770 ? "2770" : "2370") + ", made by " + makerNaam + ", first " +
                     std::to_string(eerst->uid));
        const fs::path kantoor = dir.path() / ("kantoor" + std::to_string(++rij));
        koppelingen::Map(kantoor, 0, testaccounts::kKantoor, modus);
        const std::string pad = (kantoor / "TVM.INI").string();
        const TKindUitkomst gemaakt = AlsGebruiker(*maker, [&]() -> std::string {
          try {
            Tvm::TGedeeldeIni ini(pad, TEigendom::OokVanAnderen);
            TTermijn termijn;
            ini.Ini().WriteString("TVM", "TvmMode", "Classic", termijn);
            ini.Bewaar();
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
              ini.Ini().WriteString("TVM", "Door" + std::to_string(wie->uid), "1", termijn);
              ini.Bewaar();
              return "";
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
        EXPECT_EQ(b.Uitkomst().tekst, "");
        EXPECT_EQ(testfiles::lees(pad), "[TVM]\nTvmMode=Classic\nDoor" + std::to_string(eerst->uid) + "=1\nDoor" +
                                            std::to_string(later->uid) + "=1\n");
        struct stat st {};
        ASSERT_EQ(::stat(pad.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_gid, testaccounts::kKantoor);
      }
    }
  }
}

}  // namespace
