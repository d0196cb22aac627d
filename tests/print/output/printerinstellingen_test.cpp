// The print settings: reading, writing and applying them.
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "afdruk_fixture.h"
#include "foundation/inifiles.h"
#include "foundation/lockfile.h"
#include "foundation/perkeysave.h"
#include "ingangen.h"
#include "tempdir.h"
#include "testfiles.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/kindmetsein.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"

namespace {

class PrinterInstellingenTest : public AfdrukTest {
 protected:
  void SetUp() override {
    AfdrukTest::SetUp();
    PrinterMap = dir.path().string() + "/";
    PrinterBestandsnaam = "Boedix2021.prs";
  }
  void Schrijf(const std::string& inhoud) {
    std::ofstream(dir.file("Boedix2021.prs"), std::ios::binary) << inhoud;
  }
  // Saves what was set; the reason of a failed save and every box.
  std::string Bewaar() {
    TTermijn termijn;
    std::string waarom;
    WinPrinterSchrijf(termijn, &waarom);
    for (const auto& c : berichten.service.calls()) waarom += "\nbox: " + c.text;
    return waarom;
  }
  TempDir dir;
};

TEST_F(PrinterInstellingenTest, OnlyLinkerMGivesDefaultsOtherwise) {
  Schrijf("[Printer]\r\nLinkerM=12\r\n");
  PrinterInstellingen.StandaardGr = 13;  // from an earlier read: replaced by the default
  WinPrinterLees();
  TPrinterInstellingen verwacht;
  verwacht.RKopIB = "Toelichting inkomen 2020";
  verwacht.LinkerM = 12;
  const TPrinterInstellingen& p = PrinterInstellingen;
  EXPECT_EQ(p.LinkerM, 12);
  EXPECT_EQ(p.HetFont, "Arial");
  EXPECT_EQ(p.RKopIB, "Toelichting inkomen 2020");
  EXPECT_EQ(p.RKopVB, "");
  EXPECT_EQ(p.StandaardGr, 10);
  EXPECT_EQ(p.SubKopGr, 12);
  EXPECT_EQ(p.RasterZ, 2);
  EXPECT_EQ(p.BovenM, 4);
  EXPECT_EQ(p.OnderM, 4);
  EXPECT_EQ(p.EuroSymbool, '\x80');
  EXPECT_EQ(p.GuldenSymbool, '\x83');
  EXPECT_EQ(p.ValSymAfdruk, 2);
  EXPECT_EQ(std::make_tuple(p.Kop1Vet, p.Kop2Vet, p.SubKopVet, p.PaginaKopVet), std::make_tuple(1, 1, 1, 0));
  EXPECT_EQ(std::make_tuple(p.Kop1Cursief, p.Kop2Cursief, p.SubKopCursief, p.PaginaKopCursief),
            std::make_tuple(0, 0, 1, 1));
  EXPECT_EQ(std::make_tuple(p.Kop1Onderstreept, p.Kop2Onderstreept, p.SubKopOnderstreept,
                            p.PaginaKopOnderstreept),
            std::make_tuple(0, 1, 0, 0));
  EXPECT_EQ(std::make_tuple(p.SubKopRechts, p.SubKopKapitaal, p.NulAfdruk, p.KantNaamErboven, p.Wysiwyg,
                            p.Nihilprint, p.LijnSoort, p.LijnOnderGetal),
            std::make_tuple(1, 0, 1, 1, 1, 1, 1, 1));
  EXPECT_TRUE(berichten.service.calls().empty());
}

TEST_F(PrinterInstellingenTest, MissingFileGivesDefaults) {
  PrinterInstellingen.LinkerM = 3;
  WinPrinterLees();
  EXPECT_EQ(PrinterInstellingen.LinkerM, 8);
  EXPECT_TRUE(berichten.service.calls().empty());
}

TEST_F(PrinterInstellingenTest, LongTextsAreCut) {
  Schrijf("[Printer]\r\nHetFont=" + std::string(50, 'F') + "\r\nRKopIB=" + std::string(45, 'r') + "\r\n");
  WinPrinterLees();
  EXPECT_EQ(PrinterInstellingen.HetFont, std::string(40, 'F'));
  EXPECT_EQ(PrinterInstellingen.RKopIB, std::string(40, 'r'));
}

TEST_F(PrinterInstellingenTest, WrittenKeyOrderWithHiddenGroups) {
  TTermijn termijn;
  ZetToonGroep(TInstellingGroep::KopTeksten, false);
  ZetToonGroep(TInstellingGroep::KantoorNaam, false);
  ZetStandaardPrinterInstellingen();
  WinPrinterSchrijf(termijn);
  std::ifstream in(dir.file("Boedix2021.prs"));
  std::vector<std::string> sleutels;
  std::string regel;
  while (std::getline(in, regel)) {
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    const auto is = regel.find('=');
    if (is != std::string::npos) sleutels.push_back(regel.substr(0, is));
  }
  const std::vector<std::string> verwacht = {
      "Wysiwyg",          "HetFont",       "LinkerM",        "BovenM",           "OnderM",
      "ValSymAfdruk",     "EuroSymbool",   "GuldenSymbool",  "NulAfdruk",        "Nihilprint",
      "LijnSoort",        "LijnOnderGetal", "RasterZ",       "StandaardGr",      "Kop1Gr",
      "Kop1Vet",          "Kop1Cursief",   "Kop1Onderstreept", "Kop2Gr",         "Kop2Vet",
      "Kop2Cursief",      "Kop2Onderstreept", "SubKopGr",    "SubKopVet",        "SubKopCursief",
      "SubKopOnderstreept", "SubKopRechts", "SubKopKapitaal", "PaginaKopGr",     "PaginaKopVet",
      "PaginaKopCursief", "PaginaKopOnderstreept"};
  EXPECT_EQ(sleutels, verwacht);
  // The euro sign survives the round trip.
  PrinterInstellingen.EuroSymbool = 'x';
  WinPrinterLees();
  EXPECT_EQ(PrinterInstellingen.EuroSymbool, '\x80');
}

// The print settings may be the office's: a colleague changes the file
// after this program read it, and this program then saves. Only what was
// set here since the read is written; the colleague's change of another
// setting stays. A setting both changed holds what was set here, the later
// save of it, and one box names it with the colleague's value it replaced.
TEST_F(PrinterInstellingenTest, ASaveWritesOnlyWhatWasSetHereSoAColleaguesChangeStays) {
  struct Geval {
    const char* waarom;
    std::string collega;   // the file as the colleague saved it
    int linkerHier;        // LinkerM as set here (8: unchanged)
    int linker, boven;     // the file afterwards
    const char* box;       // '': none
    // The colleague saved while this save waited for the file's lock:
    // the read, the comparison and the write are one step under it.
    bool onderSlot = false;
    // No file lay there at the read: the colleague's save made it.
    bool zonderBestand = false;
  };
  const Geval gevallen[] = {
      {"another setting changed here", "[Printer]\r\nLinkerM=8\r\nBovenM=20\r\n", 12, 12, 20, ""},
      {"nothing changed here", "[Printer]\r\nLinkerM=8\r\nBovenM=20\r\n", 8, 8, 20, ""},
      {"the same setting changed by both", "[Printer]\r\nLinkerM=10\r\nBovenM=5\r\n", 12, 12, 5,
       "Deze instelling was gewijzigd nadat u de afdrukinstellingen opende (door een collega of een ander "
       "programma); die waarde is vervangen door wat u instelde:\r\n- Linkermarge: 10"},
      {"both set it alike", "[Printer]\r\nLinkerM=12\r\nBovenM=5\r\n", 12, 12, 5, ""},
      {"the colleague took a key away: its default", "[Printer]\r\nBovenM=5\r\n", 12, 12, 5, ""},
      {"another setting changed here, the colleague's save just before under the lock",
       "[Printer]\r\nLinkerM=8\r\nBovenM=20\r\n", 12, 12, 20, "", true},
      {"the same setting changed by both, the colleague's save just before under the lock",
       "[Printer]\r\nLinkerM=10\r\nBovenM=5\r\n", 12, 12, 5,
       "Deze instelling was gewijzigd nadat u de afdrukinstellingen opende (door een collega of een ander "
       "programma); die waarde is vervangen door wat u instelde:\r\n- Linkermarge: 10",
       true},
      // Whether the file lies there is decided under the lock too: the
      // colleague's first save is not written over with every key.
      {"no file at the read, the colleague's first save just before under the lock",
       "[Printer]\r\nLinkerM=8\r\nBovenM=20\r\n", 12, 12, 20, "", true, true},
  };
  TTermijn termijn;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    berichten.service.clear();
    std::filesystem::remove(dir.file("Boedix2021.prs"));
    if (!g.zonderBestand) Schrijf("[Printer]\r\nLinkerM=8\r\nBovenM=5\r\n");
    WinPrinterLees();
    ASSERT_EQ(PrinterInstellingen.BovenM, g.zonderBestand ? 4 : 5);
    bool eenmaal = false;
    if (g.onderSlot)
      test_hooks::ZetNaInstellingenSlot([&](const std::string&) {
        if (!std::exchange(eenmaal, true)) Schrijf(g.collega);
      });
    else
      Schrijf(g.collega);
    PrinterInstellingen.LinkerM = g.linkerHier;
    EXPECT_TRUE(WinPrinterSchrijf(termijn));
    test_hooks::ZetNaInstellingenSlot({});
    EXPECT_EQ(eenmaal, g.onderSlot);
    TIniFile ini(dir.file("Boedix2021.prs"));
    EXPECT_EQ(ini.ReadInteger("Printer", "LinkerM", 0), g.linker);
    EXPECT_EQ(ini.ReadInteger("Printer", "BovenM", 0), g.boven);
    const auto boxen = berichten.service.calls();
    if (*g.box == '\0') {
      EXPECT_TRUE(boxen.empty()) << boxen.front().text;
    } else {
      ASSERT_EQ(boxen.size(), 1u);
      EXPECT_EQ(boxen[0].text, "De afdrukinstellingen zijn opgeslagen in " + dir.file("Boedix2021.prs") + ". " + g.box);
      EXPECT_EQ(boxen[0].kind, platform::MsgKind::Information);
    }
  }
}

// Another program holds the settings file's lock beyond the wait: the
// save writes nothing and keeps nothing for a later write, and says so,
// naming the file; once the lock is free the same save lands.
TEST_F(PrinterInstellingenTest, ASaveThatCannotHaveTheFilesLockWritesNothingAndSaysSo) {
  Schrijf("[Printer]\r\nLinkerM=8\r\n");
  WinPrinterLees();
  PrinterInstellingen.LinkerM = 12;
  const std::string pad = dir.file("Boedix2021.prs");
  std::string waarom;
  {
    TTermijn termijn;
    const TVasteSlot ander(pad + ".lock", 0600, TEigendom::OokVanAnderen, termijn);
    ASSERT_EQ(ander.stand(), TVasteSlot::Stand::Vast);
    EXPECT_FALSE(WinPrinterSchrijf(termijn, &waarom));
  }
  EXPECT_EQ(waarom.rfind("Fout bij opslag afdrukinstellingen:\r\nKon niet schrijven naar " + pad + ":\r\n", 0), 0u)
      << waarom;
  EXPECT_NE(waarom.find("Er is niets opgeslagen."), std::string::npos) << waarom;
  EXPECT_EQ(testfiles::lees(pad), "[Printer]\r\nLinkerM=8\r\n");
  TTermijn termijn;
  EXPECT_TRUE(WinPrinterSchrijf(termijn, &waarom)) << waarom;
  EXPECT_EQ(TIniFile(pad).ReadInteger("Printer", "LinkerM", 0), 12);
  EXPECT_TRUE(berichten.service.calls().empty());
}

// The office's print settings on their first day as on any later one: two
// colleagues (bxgebruiker opens first, bxcollega second) each open them,
// set a margin and save, in either order, in the office's folder (root's,
// the office group's, 2770). The file lay there at both opens (made by the
// office, RasterZ 3), at neither, or was made by bxcollega between the two
// opens. Each one's margin lands (the later one's where both set the same
// one), the maker's RasterZ stays, the later save writes no key its user
// did not set, and only the later saver of the same margin meets one box,
// naming it and the earlier one's value. The file stays the office's (0660,
// its group), whoever made or wrote it.
TEST_F(PrinterInstellingenTest, TwoColleaguesEachKeepTheirOwnSettingAndOnlyTheSameSettingIsSaid) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
  const TGebruiker root{0, 0, {0, testaccounts::kKantoor}};
  enum class Begin { Aanwezig, Afwezig, TussenGemaakt };
  const std::pair<Begin, const char*> beginnen[] = {{Begin::Aanwezig, "the file there at both opens"},
                                                    {Begin::Afwezig, "no file at either open"},
                                                    {Begin::TussenGemaakt, "bxcollega made it between the opens"}};
  const auto bewaar = [&] { return Bewaar(); };
  const auto maak = [&](const TGebruiker& wie) {
    return AlsGebruiker(wie, [&] {
      WinPrinterLees();
      PrinterInstellingen.RasterZ = 3;
      return bewaar();
    });
  };
  int rij = 0;
  for (const auto& [begin, beginWaarom] : beginnen) {
    for (const bool gebruikerEerst : {true, false}) {
      for (const bool zelfdeSleutel : {false, true}) {
        SCOPED_TRACE(std::string(beginWaarom) + (gebruikerEerst ? ", bxgebruiker" : ", bxcollega") +
                     " saves first, " + (zelfdeSleutel ? "both set LinkerM" : "LinkerM and BovenM"));
        const std::filesystem::path kantoor = dir.path() / ("kantoor" + std::to_string(++rij));
        koppelingen::Map(kantoor, 0, testaccounts::kKantoor, 02770);
        PrinterMap = kantoor.string() + "/";
        const std::string naam = PrinterMap + "Boedix2021.prs";
        if (begin == Begin::Aanwezig) {
          ASSERT_EQ(maak(root).tekst, "");
        }
        // bxgebruiker sets LinkerM 3; bxcollega LinkerM 5 or BovenM 6.
        const auto opent = [&](const TGebruiker& wie, const char* sleutel, int waarde) {
          return [&, sleutel, waarde](const TKindMetSein::Sein& sein) -> std::string {
            if (!WordGebruiker(wie)) return "GEEN GEBRUIKER";
            WinPrinterLees();
            sein();
            (std::string(sleutel) == "LinkerM" ? PrinterInstellingen.LinkerM : PrinterInstellingen.BovenM) = waarde;
            return bewaar();
          };
        };
        TKindMetSein gebruiker(opent(testaccounts::kGebruiker, "LinkerM", 3), 20);
        ASSERT_TRUE(gebruiker.Bereikt());
        if (begin == Begin::TussenGemaakt) {
          ASSERT_EQ(maak(testaccounts::kCollega).tekst, "");
        }
        TKindMetSein collega(opent(testaccounts::kCollega, zelfdeSleutel ? "LinkerM" : "BovenM",
                                   zelfdeSleutel ? 5 : 6),
                             20);
        ASSERT_TRUE(collega.Bereikt());
        TKindMetSein& eerst = gebruikerEerst ? gebruiker : collega;
        TKindMetSein& later = gebruikerEerst ? collega : gebruiker;
        // A save onto a file that lay there sets only its user's key: every
        // other key of the file afterwards holds what it held before.
        int stap = 0;
        const auto alleen = [&](const std::string& voor, const char* sleutel) {
          if (voor.empty()) return;
          const std::string ervoor = dir.file("voor" + std::to_string(++stap) + ".ini");
          koppelingen::Schrijf(ervoor, voor);
          TIniFile toen(ervoor), nu(naam);
          std::vector<std::string> sleutels;
          nu.ReadSection("Printer", sleutels);
          for (const std::string& k : sleutels) {
            if (k != sleutel) {
              EXPECT_EQ(nu.ReadString("Printer", k, "-"), toen.ReadString("Printer", k, "-")) << k;
            }
          }
        };
        const char* eersteSleutel = gebruikerEerst || zelfdeSleutel ? "LinkerM" : "BovenM";
        const char* latereSleutel = !gebruikerEerst || zelfdeSleutel ? "LinkerM" : "BovenM";
        const std::string voorEerste = leesIngangBytes(naam);
        eerst.Verder();
        EXPECT_EQ(eerst.Uitkomst().tekst, "") << "the earlier save";
        alleen(voorEerste, eersteSleutel);
        const std::string voorLatere = leesIngangBytes(naam);
        later.Verder();
        if (zelfdeSleutel) {
          // The child's settings lie where the test's do: the same text.
          EXPECT_EQ(later.Uitkomst().tekst, "\nbox: " + VervangenMelding({{"Linkermarge", gebruikerEerst ? "3" : "5"}}))
              << "the later save";
        } else {
          EXPECT_EQ(later.Uitkomst().tekst, "") << "the later save";
        }
        alleen(voorLatere, latereSleutel);
        TIniFile ini(naam);
        EXPECT_EQ(ini.ReadInteger("Printer", "LinkerM", 0), zelfdeSleutel && gebruikerEerst ? 5 : 3);
        if (!zelfdeSleutel) {
          EXPECT_EQ(ini.ReadInteger("Printer", "BovenM", 0), 6);
        }
        EXPECT_EQ(ini.ReadInteger("Printer", "RasterZ", 0), begin == Begin::Afwezig ? 2 : 3);
        struct stat st {};
        ASSERT_EQ(::stat(naam.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_gid, testaccounts::kKantoor);
      }
    }
  }
}

// The print settings in the office's folder (root's, the office group's,
// 2770, or 2370: the office may list and write it, its owner only write):
// whoever made the file (either colleague, or root in the office group,
// each through the program), two colleagues open the settings, each changes another setting
// and saves, in either order. Each one's setting lands and stays, and so
// does the maker's; nobody meets a box; the file stays the office's (0660,
// the office group), whoever wrote it last.
TEST_F(PrinterInstellingenTest, EveryColleagueSavesTheOfficesSettingsWhoeverMadeTheFile) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
  // Root as the office's administrator, in its group (where root is not,
  // the folder is not the office's to root, and what root makes there is
  // root's alone).
  const TGebruiker root{0, 0, {0, testaccounts::kKantoor}};
  struct Wie {
    const char* naam;
    const TGebruiker* gebruiker;
  };
  const Wie gebruiker{"bxgebruiker", &testaccounts::kGebruiker}, collega{"bxcollega", &testaccounts::kCollega};
  const Wie makers[] = {gebruiker, collega, {"root", &root}};
  const std::pair<Wie, Wie> volgordes[] = {{gebruiker, collega}, {collega, gebruiker}};
  // What each colleague sets: bxgebruiker LinkerM, bxcollega BovenM (the
  // maker sets RasterZ).
  const auto zet = [](const TGebruiker& wie) {
    if (wie.uid == testaccounts::kGebruiker.uid) PrinterInstellingen.LinkerM = 12;
    else PrinterInstellingen.BovenM = 20;
  };
  const auto bewaar = [&] { return Bewaar(); };
  int rij = 0;
  for (const mode_t modus : {mode_t{02770}, mode_t{02370}}) {
    for (const Wie& maker : makers) {
      for (const auto& [eerst, later] : volgordes) {
        SCOPED_TRACE(std::string(modus == 02770 ? "2770" : "2370") + ", made by " + maker.naam + ", " + eerst.naam +
                     " saves first, then " + later.naam);
        const std::filesystem::path kantoor = dir.path() / ("kantoor" + std::to_string(++rij));
        koppelingen::Map(kantoor, 0, testaccounts::kKantoor, modus);
        PrinterMap = kantoor.string() + "/";
        const TKindUitkomst gemaakt = AlsGebruiker(*maker.gebruiker, [&] {
          WinPrinterLees();
          PrinterInstellingen.RasterZ = 3;
          return bewaar();
        });
        ASSERT_EQ(gemaakt.tekst, "");
        // Both have the settings open before either saves.
        const auto opent = [&](const TGebruiker* wie) {
          return [&, wie](const TKindMetSein::Sein& sein) -> std::string {
            if (!WordGebruiker(*wie)) return "GEEN GEBRUIKER";
            WinPrinterLees();
            const std::string gelezen = "RasterZ " + std::to_string(PrinterInstellingen.RasterZ);
            sein();
            zet(*wie);
            return gelezen + bewaar();
          };
        };
        TKindMetSein a(opent(eerst.gebruiker), 20), b(opent(later.gebruiker), 20);
        ASSERT_TRUE(a.Bereikt());
        ASSERT_TRUE(b.Bereikt());
        a.Verder();
        EXPECT_EQ(a.Uitkomst().tekst, "RasterZ 3") << eerst.naam;
        b.Verder();
        EXPECT_EQ(b.Uitkomst().tekst, "RasterZ 3") << later.naam;
        const std::string naam = PrinterMap + "Boedix2021.prs";
        TIniFile ini(naam);
        EXPECT_EQ(ini.ReadInteger("Printer", "LinkerM", 0), 12);
        EXPECT_EQ(ini.ReadInteger("Printer", "BovenM", 0), 20);
        EXPECT_EQ(ini.ReadInteger("Printer", "RasterZ", 0), 3);
        struct stat st {};
        ASSERT_EQ(::stat(naam.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_gid, testaccounts::kKantoor);
        EXPECT_EQ(st.st_uid, later.gebruiker->uid);
      }
    }
  }
}

// A file this program did not read the settings from gets every key of
// the shown groups: another storage area, or the file gone since it was
// read (the defaults were read then).
TEST_F(PrinterInstellingenTest, AFileNotReadHereGetsEveryKey) {
  struct Geval {
    const char* waarom;
    bool andereMap;
  };
  TTermijn termijn;
  for (const Geval g : {Geval{"another storage area", true}, Geval{"the file removed and read again", false}}) {
    SCOPED_TRACE(g.waarom);
    PrinterMap = dir.path().string() + "/";
    Schrijf("[Printer]\r\nLinkerM=8\r\n");
    WinPrinterLees();
    PrinterInstellingen.LinkerM = 12;
    if (g.andereMap) {
      PrinterMap = dir.file("ander") + "/";
    } else {
      std::filesystem::remove(dir.file("Boedix2021.prs"));
      WinPrinterLees();
    }
    EXPECT_TRUE(WinPrinterSchrijf(termijn));
    TIniFile ini(PrinterMap + "Boedix2021.prs");
    std::vector<std::string> sleutels;
    ini.ReadSection("Printer", sleutels);
    EXPECT_EQ(sleutels.size(), PrinterSleutels().size());
    EXPECT_EQ(ini.ReadInteger("Printer", "BovenM", 0), 4);
  }
}

TEST_F(PrinterInstellingenTest, HiddenKeysInTheFileAreStillRead) {
  Schrijf("[Printer]\r\nRKopIB=Eigen kop\r\nKantNaamErboven=0\r\ndefRKopIB=Anders\r\n");
  WinPrinterLees();
  EXPECT_EQ(PrinterInstellingen.RKopIB, "Eigen kop");
  EXPECT_EQ(PrinterInstellingen.KantNaamErboven, 0);
  EXPECT_EQ(defRKopIB, "Anders");
}

TEST_F(PrinterInstellingenTest, UnreadableFileKeepsTheValues) {
  std::filesystem::create_directory(dir.file("Boedix2021.prs"));  // a folder where the file should be
  PrinterInstellingen.LinkerM = 11;
  WinPrinterLees();
  EXPECT_EQ(PrinterInstellingen.LinkerM, 11);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text.rfind("Fout bij inlezen afdrukinstellingen:\r\n", 0), 0u);
  EXPECT_EQ(berichten.service.calls()[0].kind, platform::MsgKind::Error);
}

TEST_F(PrinterInstellingenTest, UnusableFolderOnWriting) {
  TTermijn termijn;
  std::ofstream(dir.file("geen-map")) << "x";
  PrinterMap = dir.file("geen-map") + "/sub/";
  WinPrinterSchrijf(termijn);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].text.rfind("Fout bij opslag afdrukinstellingen:\r\n", 0), 0u)
      << berichten.service.calls()[0].text;
}

TEST_F(PrinterInstellingenTest, CurrencySigns) {
  struct Geval {
    int valSymAfdruk;
    bool valSym;
    std::string tekens;
  };
  const Geval gevallen[] = {
      {0, false, "      "},
      {1, true, "fE$LYo"},
      {2, true, "\x83\x80$\xA3\xA5\xA4"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.valSymAfdruk);
    PrinterInstellingen.ValSymAfdruk = g.valSymAfdruk;
    PasPrinterInstellingenToe();
    EXPECT_EQ(ValSym, g.valSym);
    EXPECT_EQ(std::string(ValutaTekens, 6), g.tekens);
  }
  // Another value changes nothing.
  PrinterInstellingen.ValSymAfdruk = 7;
  PasPrinterInstellingenToe();
  EXPECT_EQ(std::string(ValutaTekens, 6), "\x83\x80$\xA3\xA5\xA4");
}

TEST_F(PrinterInstellingenTest, ApplyingSetsTheLayer) {
  TPrinterInstellingen& p = PrinterInstellingen;
  p.LinkerM = 6;
  p.NulAfdruk = 0;
  p.Nihilprint = 0;
  p.RasterZ = 3;
  p.LijnSoort = 2;
  p.Wysiwyg = 0;
  p.SubKopKapitaal = 1;
  p.HetFont = "Courier New";
  PasPrinterInstellingenToe();
  EXPECT_EQ(Kantlijn, "      ");
  EXPECT_EQ(std::make_tuple(BovenRegels, OnderRegels), std::make_tuple(2, 0));
  EXPECT_TRUE(NulBlanco);
  EXPECT_EQ(NihilTekst, "0");
  EXPECT_EQ(GrijsNiveau, 192);
  EXPECT_EQ(LijnChar, '=');
  EXPECT_FALSE(PapierVanPrinter);
  EXPECT_EQ(SubKopInKapitaal, "j");
  EXPECT_EQ(WinRtf().Instellingen.LinkerM, 6);
  EXPECT_EQ(GrootVetFont.Naam, "Courier New");
  EXPECT_EQ(GrootVetFont.Grootte, 14);
  EXPECT_TRUE(SubKopFont.Cursief);
  AangifteDocument = true;  // the return's documents use the margins of the settings
  PasPrinterInstellingenToe();
  EXPECT_EQ(std::make_tuple(BovenRegels, OnderRegels), std::make_tuple(4, 4));
}

TEST_F(PrinterInstellingenTest, StorageArea) {
  const std::string eigen = dir.path().string() + "/";
  ZetOpslagPrinter(eigen, "", "/data/");
  EXPECT_EQ(PrinterMap, eigen);
  EXPECT_EQ(PrinterBestandsnaam, "Boedix2021.prs");
  ZetOpslagPrinter("", eigen, "/data/");
  EXPECT_EQ(PrinterMap, eigen);
  ZetOpslagPrinter("", dir.file("bestaat-niet") + "/", "/data/");
  EXPECT_EQ(PrinterMap, "/data/Afdrukinstellingen");
}

}  // namespace

// The print settings may lie in the office's folder, open to others: what
// lies under their name is never followed, waited on, written or removed;
// reading and saving work on a regular file or are refused with a message
// naming the entry.
TEST_F(PrinterInstellingenTest, WhatLiesUnderTheSettingsNameInAnOpenFolderIsLeftAlone) {
  TTermijn termijn;
  const std::filesystem::path map = dir.path() / "kantoor";
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    MaakMapVoorAnderen(map);
    PrinterMap = map.string() + "/";
    const std::filesystem::path naam = map / "Boedix2021.prs";
    const TIngangOpstelling ingang(naam, dir.path() / "buiten", geval.soort);
    if (ingang.Overslaan(overgeslagen, geval.waarom)) continue;
    const TKindUitkomst kind = InKind([&] {
      berichten.service.clear();
      PrinterInstellingen.LinkerM = 3;
      WinPrinterLees();
      std::string uit = "LinkerM " + std::to_string(PrinterInstellingen.LinkerM) + "\n";
      PrinterInstellingen.LinkerM = 17;
      WinPrinterSchrijf(termijn);
      for (const auto& c : berichten.service.calls()) uit += c.text + "\n";
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << "reading or saving hung or crashed";
    ingang.ControleerOngemoeid();
    if (IsVreemd(geval.soort)) {
      ingang.ControleerZelfdeIngang();
      const std::size_t opslag = kind.tekst.find("Fout bij opslag afdrukinstellingen:\r\n");
      ASSERT_NE(opslag, std::string::npos) << kind.tekst;
      EXPECT_NE(kind.tekst.find(naam.string(), opslag), std::string::npos) << kind.tekst;
      if (geval.soort != TIngangSoort::VanAnderen) {
        const std::size_t lees = kind.tekst.find("Fout bij inlezen afdrukinstellingen:\r\nOnder de naam " + naam.string());
        EXPECT_NE(lees, std::string::npos) << kind.tekst;
      }
      EXPECT_EQ(kind.tekst.find("beschadigd"), std::string::npos) << kind.tekst;
      EXPECT_EQ(kind.tekst.find("Read-only"), std::string::npos) << kind.tekst;
    } else {
      EXPECT_EQ(kind.tekst, "LinkerM 8\n");
      EXPECT_NE(leesIngangBytes(naam).find("LinkerM=17"), std::string::npos);
    }
  }
}
