#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/inifiles.h"
#include "foundation/paths.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "xdg_omgeving.h"
#include "as_other_user.h"
#include "drukkemachine.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/kindmetsein.h"
#include "tests/support/test_accounts.h"
#include "volleschijf.h"

using namespace platform::literals;

namespace {

class IniTest : public ::testing::Test {
 protected:
  XdgOmgeving omg;
  std::string naam = omg.tmp.file("test.ini");
};

TEST_F(IniTest, ReadingFollowsTheSettingsFileRules) {
  XdgOmgeving::schrijf(naam,
                       "key=before any section\r\n"
                       "[Algemeen]\r\n"
                       "Naam = Eerste \r\n"
                       "NAAM=Tweede\r\n"
                       "Quoted=\"  met blanks  \"\r\n"
                       "Single='x'\r\n"
                       "Half=\"open\r\n"
                       "; Commentaar=1\r\n"
                       "geen gelijkteken\r\n"
                       "Leeg=\r\n"
                       "Is=a=b\r\n"
                       "Waar=true\r\n"
                       "Een=1\r\n"
                       "Hex=$1F\r\n"
                       "Hex2=0x10\r\n"
                       "Neg=-12\r\n"
                       "Te groot=2147483648\r\n"
                       "Float=1,5\r\n"
                       "FloatPunt=1.5\r\n"
                       "[algemeen]\r\n"
                       "Naam=Uit de tweede sectie\r\n"
                       "Nieuw=alleen hier\r\n");
  TIniFile ini(naam);
  struct Geval {
    const char* sectie;
    const char* sleutel;
    const char* verwacht;
  } gevallen[] = {
      {"ALGEMEEN", "naam", "Eerste"},         // case, trimmed, first wins
      {"Algemeen", "Quoted", "  met blanks  "},
      {"Algemeen", "Single", "x"},
      {"Algemeen", "Half", "\"open"},
      {"Algemeen", "; Commentaar", "std"},
      {"Algemeen", "geen gelijkteken", "std"},
      {"Algemeen", "Leeg", ""},               // present and empty: not the default
      {"Algemeen", "Is", "a=b"},
      {"Algemeen", "Nieuw", "std"},           // only the first section counts
      {"", "key", "std"},                     // before any section
      {"Ontbreekt", "Naam", "std"},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(ini.ReadString(g.sectie, g.sleutel, "std"), g.verwacht) << g.sleutel;

  EXPECT_TRUE(ini.ReadBool("Algemeen", "Een", false));
  EXPECT_FALSE(ini.ReadBool("Algemeen", "Waar", false));  // "true" is no integer
  EXPECT_TRUE(ini.ReadBool("Algemeen", "Waar", true));
  EXPECT_EQ(ini.ReadInteger("Algemeen", "Hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger("Algemeen", "Hex2", 0), 16);
  EXPECT_EQ(ini.ReadInteger("Algemeen", "Neg", 0), -12);
  EXPECT_EQ(ini.ReadInteger("Algemeen", "Te groot", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Algemeen", "Waar", 7), 7);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Algemeen", "Float", 0), 1.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Algemeen", "FloatPunt", 9), 9);

  std::vector<std::string> secties, sleutels;
  ini.ReadSections(secties);
  EXPECT_EQ(secties, std::vector<std::string>{"Algemeen"});
  ini.ReadSection("algemeen", sleutels);
  EXPECT_EQ(sleutels.front(), "Naam");
  EXPECT_TRUE(ini.ValueExists("Algemeen", "leeg"));
  EXPECT_FALSE(ini.ValueExists("Algemeen", "Nieuw"));
}

TEST_F(IniTest, MissingFileGivesDefaults) {
  TIniFile ini(omg.tmp.file("bestaat-niet.ini"));
  EXPECT_EQ(ini.ReadString("A", "B", "std"), "std");
  EXPECT_EQ(ini.ReadInteger("A", "B", 5), 5);
  std::vector<std::string> l{"x"};
  ini.ReadSections(l);
  EXPECT_TRUE(l.empty());
}

TEST_F(IniTest, LongValueIsCutAt2047Characters) {
  XdgOmgeving::schrijf(naam, "[A]\nB=" + std::string(3000, 'x') + "\n");
  TIniFile ini(naam);
  EXPECT_EQ(ini.ReadString("A", "B", ""), std::string(2047, 'x'));
}

TEST_F(IniTest, Windows1252FileIsReadAndRewrittenAsUtf8) {
  TTermijn termijn;
  XdgOmgeving::schrijf(naam, "[Adres]\r\nPlaats=\xC9tr\xE9 \x80\r\n");  // Windows-1252
  TIniFile ini(naam);
  EXPECT_EQ(ini.ReadString("Adres", "Plaats", ""), "Étré €"_w);
  ini.WriteString("Adres", "Straat", "Hoofdstraat", termijn);
  const std::string inhoud = XdgOmgeving::lees(naam);
  EXPECT_EQ(inhoud, "[Adres]\r\nPlaats=Étré €\r\nStraat=Hoofdstraat\r\n");
  EXPECT_EQ(TIniFile(naam).ReadString("Adres", "Plaats", ""), "Étré €"_w);
}

TEST_F(IniTest, Utf8FileKeepsCharactersOutsideWindows1252) {
  TTermijn termijn;
  XdgOmgeving::schrijf(naam, "[Mappen]\nA=/home/łukasz/data\nB=é\n");
  TIniFile ini(naam);
  EXPECT_EQ(ini.ReadString("Mappen", "B", ""), "é"_w);
  ini.WriteString("Mappen", "C", "x", termijn);
  EXPECT_EQ(XdgOmgeving::lees(naam), "[Mappen]\nA=/home/łukasz/data\nB=é\nC=x\n");
}

TEST_F(IniTest, WritesKeepPlacesAndOrderAndAreVisibleAtOnce) {
  TTermijn termijn;
  XdgOmgeving::schrijf(naam, "; kop\n[B]\nx=1\ny=2\n\n[A]\nz=3\n");
  TIniFile schrijver(naam);
  TIniFile lezer(naam);
  EXPECT_EQ(lezer.ReadString("B", "x", ""), "1");
  schrijver.WriteString("b", "X", "nieuw", termijn);    // replaced where it stands
  schrijver.WriteString("B", "w", "toegevoegd", termijn);  // end of its section
  schrijver.WriteString("C", "k", "v", termijn);        // new section at the end
  schrijver.WriteInteger("A", "i", -5, termijn);
  schrijver.WriteBool("A", "j", true, termijn);
  schrijver.WriteBool("A", "n", false, termijn);
  schrijver.WriteFloat("A", "f", 2.25, termijn);
  EXPECT_EQ(XdgOmgeving::lees(naam),
            "; kop\n[B]\nx=nieuw\ny=2\nw=toegevoegd\n\n[A]\nz=3\ni=-5\nj=1\nn=0\nf=2,25\n[C]\nk=v\n");
  EXPECT_EQ(lezer.ReadString("B", "x", ""), "nieuw");
  EXPECT_EQ(TIniFile(naam).ReadString("C", "k", ""), "v");
  EXPECT_DOUBLE_EQ(lezer.ReadFloat("A", "f", 0), 2.25);

  schrijver.DeleteKey("B", "y", termijn);
  schrijver.EraseSection("A", termijn);
  EXPECT_EQ(XdgOmgeving::lees(naam), "; kop\n[B]\nx=nieuw\nw=toegevoegd\n\n[C]\nk=v\n");
}

TEST_F(IniTest, WritingTheValueTheFileHoldsLeavesTheFileAlone) {
  TTermijn termijn;
  XdgOmgeving::schrijf(naam, "[A]\nb=1\nc = 2\n");
  struct stat voor {};
  ASSERT_EQ(::stat(naam.c_str(), &voor), 0);
  TIniFile ini(naam);
  ini.WriteString("a", "B", "1", termijn);  // the same line: not written again
  ini.WriteInteger("A", "b", 1, termijn);
  struct stat na {};
  ASSERT_EQ(::stat(naam.c_str(), &na), 0);
  // A rewrite renames a new file into place while the old one still
  // exists: the same inode means the file was not replaced.
  EXPECT_EQ(na.st_ino, voor.st_ino);
  // Another value, or the same value in another line's form, is written.
  ini.WriteString("A", "c", "2", termijn);
  ini.WriteString("A", "b", "3", termijn);
  EXPECT_EQ(XdgOmgeving::lees(naam), "[A]\nb=3\nc=2\n");
}

TEST_F(IniTest, WritesMadeTogetherReachTheFileAtTheEndInOneReplacement) {
  TTermijn termijn;
  XdgOmgeving::schrijf(naam, "[A]\nb=1\n");
  TIniFile ini(naam);
  ini.SchrijfSamen([&] {
    ini.WriteString("A", "b", "2", termijn);
    ini.WriteInteger("B", "n", 7, termijn);
    ini.DeleteKey("A", "x", termijn);
    // This object reads its own writes; the file is not touched yet.
    EXPECT_EQ(ini.ReadString("A", "b", ""), "2");
    EXPECT_EQ(TIniFile(naam).ReadString("A", "b", ""), "1");
    EXPECT_EQ(XdgOmgeving::lees(naam), "[A]\nb=1\n");
  }, termijn);
  EXPECT_EQ(XdgOmgeving::lees(naam), "[A]\nb=2\n[B]\nn=7\n");

  // An error inside: what was written before it is kept, the error goes on.
  EXPECT_THROW(ini.SchrijfSamen([&] {
    ini.WriteString("A", "c", "3", termijn);
    ini.WriteString("A", "k=", "v", termijn);
  }, termijn),
               EIniFileException);
  EXPECT_EQ(XdgOmgeving::lees(naam), "[A]\nb=2\nc=3\n[B]\nn=7\n");
  ini.WriteString("A", "c", "4", termijn);  // written at once again
  EXPECT_EQ(TIniFile(naam).ReadString("A", "c", ""), "4");
}

// While one object writes a bundle, another part of the program writes the
// same file through its own object (the window's placement, a storage area,
// the run's mark): the bundle's end keeps those writes and makes its own on
// top of them, in their order.
TEST_F(IniTest, ABundleKeepsWhatAnotherObjectWroteMeanwhile) {
  TTermijn termijn;
  XdgOmgeving::schrijf(naam, "[A]\nb=1\nweg=1\n[Oud]\nk=1\n");
  TIniFile ini(naam);
  ini.SchrijfSamen([&] {
    ini.WriteString("A", "b", "2", termijn);
    TIniFile ander(naam);
    ander.WriteString("Venster", "Links", "10", termijn);
    ander.WriteString("A", "c", "van elders", termijn);
    ander.WriteString("A", "b", "van elders", termijn);  // after the bundle's write: this one wins
    ini.DeleteKey("A", "weg", termijn);
    ini.EraseSection("Oud", termijn);
    ini.WriteInteger("B", "n", 7, termijn);
    ander.WriteString("Venster", "Boven", "20", termijn);
    // This object reads what the file will hold.
    EXPECT_EQ(ini.ReadString("A", "b", ""), "van elders");
    EXPECT_EQ(ini.ReadString("B", "n", ""), "7");
  }, termijn);
  EXPECT_EQ(XdgOmgeving::lees(naam),
            "[A]\nb=van elders\nc=van elders\n[Venster]\nLinks=10\nBoven=20\n[B]\nn=7\n");

  // A file made by the bundle: a key written and taken away again in it
  // does not come back, and a write from elsewhere stays.
  const std::string nieuw = omg.tmp.file("nieuw.ini");
  TIniFile ini2(nieuw);
  ini2.SchrijfSamen([&] {
    ini2.WriteString("A", "tijdelijk", "1", termijn);
    TIniFile(nieuw).WriteString("Elders", "k", "v", termijn);
    ini2.DeleteKey("A", "tijdelijk", termijn);
    ini2.WriteString("A", "blijft", "1", termijn);
  }, termijn);
  EXPECT_EQ(XdgOmgeving::lees(nieuw), "[Elders]\nk=v\n[A]\nblijft=1\n");
}

// The last write of a key wins, whoever made it: the object that writes a
// bundle (A) or another object of the program on the same file (B, or L
// through a link to it), in both orders.
TEST_F(IniTest, TheLastWriteOfAKeyWinsInAndOutOfABundle) {
  TTermijn termijn;
  struct Stap {
    char wie;  // 'A' in the bundle, 'B' another object, 'L' another object through a link
    char doe;  // 'w' write, 'd' delete the key, 'e' erase the section
    const char* sectie;
    const char* sleutel;
    const char* waarde;
  };
  struct Geval {
    const char* waarom;
    const char* begin;  // nullptr: no file
    std::vector<Stap> stappen;
    const char* eind;  // nullptr: no file
  };
  const Geval gevallen[] = {
      {"another object's later write stays", "[A]\nk=1\n",
       {{'A', 'w', "A", "k", "2"}, {'B', 'w', "A", "k", "3"}}, "[A]\nk=3\n"},
      {"another object's later removal stays", "[A]\nk=1\nj=1\n",
       {{'A', 'w', "A", "k", "2"}, {'B', 'd', "A", "k", ""}}, "[A]\nj=1\n"},
      {"the bundle's later write wins", "[A]\nk=1\n",
       {{'B', 'w', "A", "k", "3"}, {'A', 'w', "A", "k", "2"}}, "[A]\nk=2\n"},
      {"the bundle writes back the value the key had when it began", "[A]\nk=1\n",
       {{'A', 'w', "A", "x", "9"}, {'B', 'w', "A", "k", "3"}, {'A', 'w', "A", "k", "1"}}, "[A]\nk=1\nx=9\n"},
      {"the bundle's later removal wins", "[A]\nk=1\nj=1\n",
       {{'A', 'w', "A", "x", "9"}, {'B', 'w', "A", "k", "3"}, {'A', 'd', "A", "k", ""}}, "[A]\nj=1\nx=9\n"},
      {"names without regard to case", "[A]\nKey=1\n",
       {{'A', 'w', "A", "Key", "2"}, {'B', 'w', "a", "KEY", "3"}}, "[A]\nKey=3\n"},
      {"another object erases the section after the bundle wrote in it", "[A]\nk=1\n[Z]\nz=1\n",
       {{'A', 'w', "A", "k", "2"}, {'A', 'w', "Z", "y", "2"}, {'B', 'e', "A", "", ""}}, "[Z]\nz=1\ny=2\n"},
      {"a key written after the bundle erased its section stays", "[A]\nk=1\nj=1\n[Z]\nz=1\n",
       {{'A', 'e', "A", "", ""}, {'B', 'w', "A", "n", "5"}}, "[A]\nn=5\n[Z]\nz=1\n"},
      {"the bundle writes in a section another object erased", "[A]\nk=1\nj=1\n",
       {{'B', 'e', "A", "", ""}, {'A', 'w', "A", "k", "2"}}, "[A]\nk=2\n"},
      {"a key of a file the bundle makes, removed by another object", nullptr,
       {{'A', 'w', "A", "k", "2"}, {'B', 'd', "A", "k", ""}}, nullptr},
      {"a later write through a link to the file", "[A]\nk=1\n",
       {{'A', 'w', "A", "k", "2"}, {'L', 'w', "A", "k", "3"}}, "[A]\nk=3\n"},
      {"a later write of the bundle after one through a link", "[A]\nk=1\n",
       {{'A', 'w', "A", "x", "9"}, {'L', 'w', "A", "k", "3"}, {'A', 'w', "A", "k", "1"}}, "[A]\nk=1\nx=9\n"},
  };
  const std::string link = omg.tmp.file("link.ini");
  std::filesystem::create_symlink(naam, link);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::filesystem::remove(naam);
    if (g.begin) XdgOmgeving::schrijf(naam, g.begin);
    TIniFile ini(naam), ander(naam), viaLink(link);
    std::vector<std::string> gelezen;  // what the bundle's object reads at its end
    ini.SchrijfSamen([&] {
      for (const Stap& s : g.stappen) {
        TIniFile& wie = s.wie == 'A' ? ini : s.wie == 'B' ? ander : viaLink;
        if (s.doe == 'w') wie.WriteString(s.sectie, s.sleutel, s.waarde, termijn);
        else if (s.doe == 'd') wie.DeleteKey(s.sectie, s.sleutel, termijn);
        else wie.EraseSection(s.sectie, termijn);
      }
      for (const Stap& s : g.stappen) gelezen.push_back(ini.ReadString(s.sectie, s.sleutel, "(geen)"));
    }, termijn);
    if (g.eind) EXPECT_EQ(XdgOmgeving::lees(naam), g.eind);
    else EXPECT_FALSE(std::filesystem::exists(naam));
    TIniFile na(naam);
    for (std::size_t i = 0; i < g.stappen.size(); ++i)
      EXPECT_EQ(gelezen[i], na.ReadString(g.stappen[i].sectie, g.stappen[i].sleutel, "(geen)")) << i;
  }
}

// Two objects each write a bundle, the one inside the other: the bundle
// that ends first is written first, and the later write of a key still
// wins, in both orders.
TEST_F(IniTest, TwoBundlesOneInsideTheOtherKeepTheLastWrite) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    bool binnenstLaatst;  // the inner bundle writes the key after the outer one
    const char* eind;
  };
  const Geval gevallen[] = {
      {"the inner bundle's write is later", true, "[A]\nk=binnen\ny=1\nx=1\n"},
      {"the outer bundle's write is later", false, "[A]\nk=buiten\ny=1\nx=1\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    XdgOmgeving::schrijf(naam, "[A]\nk=0\n");
    TIniFile buiten(naam), binnen(naam);
    buiten.SchrijfSamen([&] {
      buiten.WriteString("A", "x", "1", termijn);
      if (g.binnenstLaatst) buiten.WriteString("A", "k", "buiten", termijn);
      binnen.SchrijfSamen([&] {
        binnen.WriteString("A", "y", "1", termijn);
        binnen.WriteString("A", "k", "binnen", termijn);
      }, termijn);
      if (!g.binnenstLaatst) buiten.WriteString("A", "k", "buiten", termijn);
    }, termijn);
    EXPECT_EQ(XdgOmgeving::lees(naam), g.eind);
  }
}

TEST_F(IniTest, ValuesLoseLineBreaksAndBadNamesAreRefused) {
  TTermijn termijn;
  TIniFile ini(naam);
  ini.WriteString("S", "K", std::string("een\r\ntwee") + std::string(1, '\0') + "driex", termijn);
  EXPECT_EQ(ini.ReadString("S", "K", ""), "eentweedriex");
  EXPECT_EQ(XdgOmgeving::lees(naam), "[S]\nK=eentweedriex\n");
  for (const char* sleutel : {"a=b", "a]", "a\nb", "[a", ""})
    EXPECT_THROW(ini.WriteString("S", sleutel, "v", termijn), EIniFileException) << sleutel;
  for (const char* sectie : {"a]b", "x\r\n[y", "a=b"})
    EXPECT_THROW(ini.WriteString(sectie, "k", "v", termijn), EIniFileException) << sectie;
  EXPECT_EQ(XdgOmgeving::lees(naam), "[S]\nK=eentweedriex\n");
}

TEST_F(IniTest, ReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  XdgOmgeving::schrijf(naam, "[A]\nb=1\n");
  ::chmod(naam.c_str(), 0444);
  // As a user without the rights to write it (under root: another user).
  openForOtherUsers(std::filesystem::path(naam).parent_path());
  EXPECT_TRUE(asUserWithoutRights([&] {
    TIniFile ini(naam);
    bool geweigerd = false;
    try {
      ini.WriteString("A", "b", "2", termijn);
    } catch (const EIniFileException&) {
      geweigerd = true;
    }
    return geweigerd && !wtAlg32::CanWriteToIniFile(naam);
  }));
  EXPECT_EQ(XdgOmgeving::lees(naam), "[A]\nb=1\n");
}

// A folder that refuses the settings file's new file is said in the words
// of the writer that met the refusal, from the walk it made to the folder
// (the settings file is written where a link of the user's own leads), not
// worded again from the file's name. The lock beside the file is one a
// stopped program left there, which the user may still take: the refusal
// comes from the new file itself.
TEST_F(IniTest, AFolderThatRefusesTheNewFileIsSaidInTheWritersOwnWords) {
  if (::geteuid() != 0 || !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace fs = std::filesystem;
  struct Geval {
    const char* waarom;
    // Makes the way below 'rij'; gives the settings file's name as the user
    // names it and the folder the file lies in.
    std::function<std::pair<std::string, fs::path>(const fs::path& rij)> maak;
  };
  const auto eigen = [](const fs::path& p, mode_t mode) {
    fs::create_directories(p);
    EXPECT_EQ(::chown(p.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    EXPECT_EQ(::chmod(p.c_str(), mode), 0);
  };
  const auto vanRoot = [](const fs::path& p, mode_t mode) {
    fs::create_directories(p);
    EXPECT_EQ(::chmod(p.c_str(), mode), 0);
  };
  const auto koppeling = [](const fs::path& link, const std::string& doel) {
    EXPECT_EQ(::symlink(doel.c_str(), link.c_str()), 0);
    EXPECT_EQ(::lchown(link.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
  };
  const Geval gevallen[] = {
      {"another's folder that takes no new files",
       [&](const fs::path& rij) {
         vanRoot(rij / "dicht", 0755);
         return std::pair{(rij / "dicht/instellingen.ini").string(), rij / "dicht"};
       }},
      {"the user's own folder, read-only",
       [&](const fs::path& rij) {
         eigen(rij / "eigen", 0500);
         return std::pair{(rij / "eigen/instellingen.ini").string(), rij / "eigen"};
       }},
      {"the user's own link into another's folder that takes no new files",
       [&](const fs::path& rij) {
         vanRoot(rij / "dicht", 0755);
         eigen(rij / "werk", 0700);
         koppeling(rij / "werk/link", (rij / "dicht").string());
         return std::pair{(rij / "werk/link/instellingen.ini").string(), rij / "dicht"};
       }},
      {"a folder reached past one the user may pass but not read",
       [&](const fs::path& rij) {
         vanRoot(rij / "doorgang/dicht", 0755);
         vanRoot(rij / "doorgang", 0711);
         return std::pair{(rij / "doorgang/dicht/instellingen.ini").string(), rij / "doorgang/dicht"};
       }},
  };
  openForOtherUsers(omg.tmp.path());
  int nummer = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const fs::path rij = omg.tmp.path() / ("rij" + std::to_string(++nummer));
    vanRoot(rij, 0755);
    const auto [pad, map] = g.maak(rij);
    // The lock a stopped program left, the user's.
    const fs::path slot = map / "instellingen.ini.lock";
    XdgOmgeving::schrijf(slot.string(), "");
    ASSERT_EQ(::chown(slot.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(slot.c_str(), 0600), 0);
    if (HasFailure()) return;
    const std::string doel = (map / "instellingen.ini").string();
    const TKindUitkomst kind = InKind(
        [&] {
          TTermijn termijn;
          std::string ini = "geschreven", schrijver = "geschreven";
          try {
            TIniFile(pad).WriteString("Mappen", "Teksten", "/tekst", termijn);
          } catch (const EIniFileException& e) {
            ini = e.Reden() + (e.Oorzaak() == TIniOorzaak::MapDicht ? "" : " (not as a refusing folder)");
          }
          // The writer on its own, on the name the settings file is written
          // under.
          try {
            platform::writeFileAtomic(doel, "[Mappen]\r\n", -1, platform::kByFolderRule);
          } catch (const platform::EFileWrite& e) {
            schrijver = e.folderRefused() ? e.refusal() : std::string("not a folder's refusal: ") + e.what();
          }
          return ini + "\n--\n" + schrijver;
        },
        60, /*alsGewoneGebruiker=*/true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    ASSERT_EQ(kind.code, 0) << kind.tekst;
    const std::size_t grens = kind.tekst.find("\n--\n");
    ASSERT_NE(grens, std::string::npos) << kind.tekst;
    const std::string ini = kind.tekst.substr(0, grens), schrijver = kind.tekst.substr(grens + 4);
    EXPECT_NE(schrijver, "geschreven");
    EXPECT_EQ(ini, schrijver);
    EXPECT_FALSE(fs::exists(doel));
  }
}

// The folder the writer met is the one said, also when another folder
// stands under its name by the time the refusal is told: the user's folder
// was made read-only and put aside, and a new one made in its place, while
// the settings file was written into it. Worded again from the name, the
// box would blame the new folder, which refuses nothing.
TEST_F(IniTest, AFolderPutAsideWhileTheFileWasWrittenIsSaidAsTheWriterMetIt) {
  if (::geteuid() != 0 || !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace fs = std::filesystem;
  openForOtherUsers(omg.tmp.path());
  const fs::path werk = omg.tmp.path() / "werk";
  for (const fs::path& p : {werk, werk / "sub"}) {
    fs::create_directories(p);
    ASSERT_EQ(::chown(p.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0700), 0);
  }
  const std::string sub = (werk / "sub").string(), opzij = (werk / "opzij").string();
  const std::string pad = sub + "/instellingen.ini";
  const TKindUitkomst kind = InKind(
      [&] {
        TTermijn termijn;
        platform::test_hooks::beforeAtomicRename(
            [&] {
              ::chmod(sub.c_str(), 0500);
              ::rename(sub.c_str(), opzij.c_str());
              ::mkdir(sub.c_str(), 0700);
            },
            "instellingen.ini");
        try {
          TIniFile(pad).WriteString("Mappen", "Teksten", "/tekst", termijn);
        } catch (const EIniFileException& e) {
          return e.Reden() + (e.Oorzaak() == TIniOorzaak::MapDicht ? "" : " (not as a refusing folder)");
        }
        return std::string("geschreven");
      },
      60, /*alsGewoneGebruiker=*/true);
  ::chmod(opzij.c_str(), 0700);
  ASSERT_TRUE(kind.beeindigd) << kind.tekst;
  ASSERT_EQ(kind.code, 0) << kind.tekst;
  // Where that folder lies now, with the rights that refused the file.
  EXPECT_EQ(kind.tekst.rfind("De map " + opzij + " is van deze gebruiker (", 0), 0u) << kind.tekst;
  EXPECT_NE(kind.tekst.find("alleen-lezen (rechten: 0500)"), std::string::npos) << kind.tekst;
  EXPECT_EQ(kind.tekst.find("(not as a refusing folder)"), std::string::npos) << kind.tekst;
}

TEST_F(IniTest, UnreadableFileIsNeverReplaced) {
  TTermijn termijn;
  // Larger than any settings file: it cannot be read, so it must not be
  // replaced by a file holding only the new key.
  const std::string groot = "[A]\nb=1\n" + std::string(17u * 1024u * 1024u, ';');
  XdgOmgeving::schrijf(naam, groot);
  TIniFile ini(naam);
  EXPECT_EQ(ini.ReadString("A", "b", "std"), "std");
  EXPECT_THROW(ini.WriteString("A", "c", "2", termijn), EIniFileException);
  EXPECT_EQ(std::filesystem::file_size(naam), groot.size());

  std::filesystem::create_directories(omg.tmp.file("map.ini"));
  TIniFile map(omg.tmp.file("map.ini"));
  EXPECT_THROW(map.WriteString("A", "c", "2", termijn), EIniFileException);
  EXPECT_TRUE(std::filesystem::is_directory(omg.tmp.file("map.ini")));
}

// A file of zeros (as a power loss leaves one, also after its lines) or one
// a quarter NUL bytes or more (UTF-16) is no settings file: where the
// caller asks so (a dialog's shared settings, private or the office's) it
// is read as one that cannot be read (no key, the default) and a change is
// refused naming it, the bytes left as they are; the user's own settings
// file as before (read as it stands, the change made after its bytes). A
// file with odd lines and no key, or a stray NUL among its lines, is still
// one.
TEST_F(IniTest, AFileOfZerosIsNoSettingsFileAndIsNeverWrittenOntoWhereAsked) {
  struct Geval {
    const char* waarom;
    std::string inhoud;
    bool gedeeld;
    bool alleenInstellingen;
    bool geweigerd;
  };
  const std::string nullen(64u * 1024u, '\0');
  const std::string utf16 = std::string("\xFF\xFE[\0A\0]\0\r\0\n\0b\0=\0\x31\0\r\0\n\0", 22);
  const Geval gevallen[] = {
      {"zeros, a dialog's own file", nullen, false, true, true},
      {"zeros, the office's file of a dialog", nullen, true, true, true},
      {"UTF-16, a dialog's own file", utf16, false, true, true},
      {"zeros, the user's own settings file", nullen, false, false, false},
      {"odd lines without a key, a dialog's own file", "; alleen commentaar\r\nzomaar tekst\r\n[leeg]\r\n", false,
       true, false},
      {"a stray NUL and control bytes among its lines, a dialog's own file",
       std::string("\x01\xff[[[ geen regel\r\n\x00\x7f=\n", 22), false, true, false},
      {"a block of zeros after its lines, a dialog's own file", "[A]\r\nb=1\r\n" + std::string(4096, '\0'), false,
       true, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TTermijn termijn;
    XdgOmgeving::schrijf(naam, g.inhoud);
    TIniFile ini(naam, g.gedeeld);
    if (g.alleenInstellingen) ini.AlleenInstellingen();
    EXPECT_EQ(ini.ReadString("A", "b", "std"), "std");
    if (!g.geweigerd) {
      ini.WriteString("A", "c", "2", termijn);
      EXPECT_EQ(ini.ReadString("A", "c", ""), "2");
      continue;
    }
    try {
      ini.WriteString("A", "c", "2", termijn);
      ADD_FAILURE() << "written";
    } catch (const EIniFileException& e) {
      EXPECT_EQ(std::string(e.what()), GeenInstellingenMelding(naam));
    }
    EXPECT_EQ(XdgOmgeving::lees(naam), g.inhoud);
  }
  EXPECT_TRUE(GeenInstellingenTekst(std::string(3, '\0')));
  EXPECT_TRUE(GeenInstellingenTekst("[A]\r\n" + std::string(512, '\0') + "b=1\r\n"));
  EXPECT_FALSE(GeenInstellingenTekst("[A]\r\n" + std::string(511, '\0') + "b=1\r\n" + std::string(2000, 'x')));
  EXPECT_FALSE(GeenInstellingenTekst("[A]\r\nb=\xE9\x1A\t\f\r\n"));
  EXPECT_FALSE(GeenInstellingenTekst(""));
}

TEST_F(IniTest, SharedFileLosesNoConcurrentChange) {
  TTermijn termijn;
  // Two writers with their own objects, as two users of an office file.
  auto schrijver = [&](char wie) {
    TIniFile ini(naam, true);
    for (int i = 0; i < 40; ++i) ini.WriteInteger("Kantoor", std::string(1, wie) + std::to_string(i), i, termijn);
  };
  std::thread a(schrijver, 'a'), b(schrijver, 'b');
  a.join();
  b.join();
  TIniFile ini(naam);
  std::vector<std::string> sleutels;
  ini.ReadSection("Kantoor", sleutels);
  EXPECT_EQ(sleutels.size(), 80u);
  EXPECT_EQ(ini.ReadInteger("Kantoor", "b39", 0), 39);
}

// Runs schrijf('a') and schrijf('b') in two child processes that start at
// the same moment, as two programs of one user; true when both returned
// true. Bounded: a program that hangs fails the test instead of stopping
// it, and is ended with it.
bool InTweeProgrammas(const std::function<bool(char)>& schrijf) {
  int start[2];
  if (::pipe(start) != 0) return false;
  std::vector<pid_t> programmas;
  for (char wie : {'a', 'b'}) {
    const pid_t pid = ::fork();
    if (pid < 0) break;
    if (pid == 0) {
      ::close(start[1]);
      // Both begin when the test closes the pipe.
      char c;
      while (::read(start[0], &c, 1) < 0 && errno == EINTR) {
      }
      bool goed = false;
      try {
        goed = schrijf(wie);
      } catch (...) {
      }
      ::_exit(goed ? 0 : 1);
    }
    programmas.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  bool alleGoed = programmas.size() == 2;
  for (pid_t pid : programmas) {
    int status = 0;
    bool klaar = false;
    for (auto tot = std::chrono::steady_clock::now() + std::chrono::minutes(5);
         !klaar && std::chrono::steady_clock::now() < tot;) {
      klaar = ::waitpid(pid, &status, WNOHANG) == pid;
      if (!klaar) ::usleep(10000);
    }
    if (!klaar) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    alleGoed = alleGoed && klaar && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return alleGoed;
}

// Every key of both programs, with the value each wrote.
int BewaardeSleutels(const std::string& naam, int perProgramma) {
  TIniFile ini(naam);
  int goed = 0;
  for (char wie : {'a', 'b'})
    for (int i = 0; i < perProgramma; ++i)
      goed += ini.ReadInteger("Venster", std::string(1, wie) + std::to_string(i), -1) == i;
  return goed;
}

// One user logged in on two machines with one home runs two programs on
// the same per-user settings file: each keeps every key it wrote.
TEST_F(IniTest, TwoProgramsWritingOnePersonalSettingsFileKeepEveryKey) {
  constexpr int kSleutels = 300;
  EXPECT_TRUE(InTweeProgrammas([&](char wie) {
    TIniFile ini(naam);
    for (int i = 0; i < kSleutels; ++i) {
      TTermijn termijn;  // each write a command of its own
      ini.WriteInteger("Venster", std::string(1, wie) + std::to_string(i), i, termijn);
    }
    // The program's end: what a lock kept reaches the file now.
    TTermijn einde;
    return SchrijfBewaardeInstellingen(einde);
  }));
  TIniFile ini(naam);
  std::vector<std::string> sleutels;
  ini.ReadSection("Venster", sleutels);
  EXPECT_EQ(sleutels.size(), 2u * kSleutels);
  EXPECT_EQ(BewaardeSleutels(naam, kSleutels), 2 * kSleutels);
  // The file stays private and no lock is left behind.
  struct stat st {};
  ASSERT_EQ(::stat(naam.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(naam + ".lock"));
}

// Whatever lies under the lock's name, no change is made without the lock
// and none is lost without a word. The user's own link or special file
// there is cleared away (never what a link points at) and two programs keep
// every key; a folder, or a file of another user, stays as it is, and every
// write is refused with a message that names it, while the program goes on
// with what it wrote and the next write that gets the lock makes it.
TEST_F(IniTest, WhateverLiesUnderTheLockNameNoChangeIsLostWithoutAWord) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace fs = std::filesystem;
  constexpr int kSleutels = 300;
  // A letter of the user's, that a link under the lock's name points at.
  const std::string brief = omg.tmp.file("brief.txt");
  XdgOmgeving::schrijf(brief, "Beste notaris,\n");
  struct Geval {
    const char* waarom;
    std::function<void(const std::string& slot)> klaarzetten;
    bool geweigerd;
  };
  std::vector<Geval> gevallen = {
      {"a link to nothing", [&](const std::string& slot) { fs::create_symlink(omg.tmp.file("nergens"), slot); },
       false},
      {"a link to a file of the user's", [&](const std::string& slot) { fs::create_symlink(brief, slot); }, false},
      {"a FIFO", [](const std::string& slot) { ASSERT_EQ(::mkfifo(slot.c_str(), 0600), 0); }, false},
      {"a folder",
       [](const std::string& slot) {
         fs::create_directory(slot);
         XdgOmgeving::schrijf(slot + "/notitie.txt", "van de gebruiker");
       },
       true},
  };
  // Only root can give a file to another user.
  if (::geteuid() == 0)
    gevallen.push_back({"a file of another user",
                        [](const std::string& slot) {
                          XdgOmgeving::schrijf(slot, "van een ander");
                          ASSERT_EQ(::chown(slot.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
                        },
                        true});
  // What lies under a name, and what it holds.
  const auto watErLigt = [](const std::string& pad) -> std::string {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(pad, ec);
    if (fs::is_symlink(st)) return "link naar " + fs::read_symlink(pad, ec).string();
    if (fs::is_directory(st)) return "map met " + XdgOmgeving::lees(pad + "/notitie.txt");
    if (fs::is_fifo(st)) return "fifo";
    if (fs::is_regular_file(st)) return "bestand met " + XdgOmgeving::lees(pad);
    return "";
  };
  int nummer = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string bestand = omg.tmp.file("venster" + std::to_string(++nummer) + ".ini");
    const std::string slot = bestand + ".lock";
    g.klaarzetten(slot);
    const std::string voor = watErLigt(slot);
    // Refused: the message names the entry, and reads still give what was
    // written, through the same object and through another.
    const std::string opDePlaats = "Het instellingenbestand is niet bijgewerkt. Onder de naam ";
    EXPECT_TRUE(InTweeProgrammas([&](char wie) {
      TIniFile ini(bestand);
      int goed = 0;
      for (int i = 0; i < kSleutels; ++i) {
        const std::string sleutel = std::string(1, wie) + std::to_string(i);
        try {
          // Each key is a command of its own, with its own bound.
          TTermijn termijn;
          ini.WriteInteger("Venster", sleutel, i, termijn);
          goed += !g.geweigerd;
        } catch (const EIniSlotFout& e) {
          const std::string melding = e.what();
          goed += g.geweigerd && melding.rfind(opDePlaats, 0) == 0 && melding.find(slot) != std::string::npos &&
                  ini.ReadInteger("Venster", sleutel, -1) == i;
        }
      }
      // Cleared away: the program's end writes what a lock kept from the
      // file (on a busy machine a write may wait past its bound).
      if (!g.geweigerd) {
        TTermijn einde;
        return goed == kSleutels && SchrijfBewaardeInstellingen(einde);
      }
      // Another object of the same program sees them too.
      return goed == kSleutels && BewaardeSleutels(bestand, kSleutels) == kSleutels;
    }));
    // What a link pointed at is never touched.
    EXPECT_EQ(XdgOmgeving::lees(brief), "Beste notaris,\n");
    if (!g.geweigerd) {
      EXPECT_EQ(watErLigt(slot), "");
      EXPECT_EQ(BewaardeSleutels(bestand, kSleutels), 2 * kSleutels);
      continue;
    }
    EXPECT_EQ(watErLigt(slot), voor);
    EXPECT_EQ(BewaardeSleutels(bestand, kSleutels), 0);
    EXPECT_FALSE(fs::exists(bestand));
    // Here too, and once the entry is gone, the next write makes the
    // refused one as well.
    TIniFile ini(bestand);
    TTermijn termijn;
    EXPECT_THROW(ini.WriteString("Venster", "Staat", "Maximaal", termijn), EIniSlotFout);
    EXPECT_EQ(ini.ReadString("Venster", "Staat", ""), "Maximaal");
    fs::remove_all(slot);
    ini.WriteInteger("Venster", "Breedte", 800, termijn);
    EXPECT_EQ(XdgOmgeving::lees(bestand), "[Venster]\nStaat=Maximaal\nBreedte=800\n");
  }
}

// The same on a machine that is busy with other work, where a program may
// wait for the lock longer than the wait's bound: it keeps what it wrote in
// use and writes it with a later write or at its end. No key is lost.
TEST_F(IniTest, TwoProgramsWritingOnePersonalSettingsFileKeepEveryKeyAlsoWithABusyLoopOnEachCore) {
  constexpr int kSleutels = 300;
  {
    const TDrukkeMachine druk;
    ASSERT_GT(druk.Lussen(), 0u);
    EXPECT_TRUE(InTweeProgrammas([&](char wie) {
      TIniFile ini(naam);
      for (int i = 0; i < kSleutels; ++i) {
        TTermijn termijn;  // each write a command of its own
        ini.WriteInteger("Venster", std::string(1, wie) + std::to_string(i), i, termijn);
      }
      // The program's end: what a lock kept reaches the file now.
      TTermijn einde;
      return SchrijfBewaardeInstellingen(einde);
    }));
  }
  std::vector<std::string> sleutels;
  TIniFile(naam).ReadSection("Venster", sleutels);
  EXPECT_EQ(sleutels.size(), 2u * kSleutels);
  EXPECT_EQ(BewaardeSleutels(naam, kSleutels), 2 * kSleutels);
  EXPECT_FALSE(std::filesystem::exists(naam + ".lock"));
}

namespace {

// Holds the lock of a settings file as another program of the user does
// while it writes the file (or as one that a busy machine keeps from
// running meanwhile), and lets go as such a program does: the lock file
// removed, then closed.
class AnderHoudtHetSlot {
 public:
  explicit AnderHoudtHetSlot(std::string slot) : slot_(std::move(slot)) {
    fd_ = ::open(slot_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    gehouden_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~AnderHoudtHetSlot() { LaatLos(); }
  AnderHoudtHetSlot(const AnderHoudtHetSlot&) = delete;
  AnderHoudtHetSlot& operator=(const AnderHoudtHetSlot&) = delete;
  bool Gehouden() const { return gehouden_; }
  void LaatLos() {
    if (fd_ < 0) return;
    ::unlink(slot_.c_str());
    ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string slot_;
  int fd_ = -1;
  bool gehouden_ = false;
};

// The program's log, in the settings folder of the test's world.
std::string LogVan(XdgOmgeving& omg) {
  std::string uit;
  for (const auto& e : std::filesystem::directory_iterator(omg.map("data/Morvane/Instellingen")))
    if (e.path().extension() == ".log") uit += XdgOmgeving::lees(e.path().string());
  return uit;
}

std::size_t Keren(const std::string& tekst, const std::string& stuk) {
  std::size_t n = 0;
  for (std::size_t p = tekst.find(stuk); p != std::string::npos; p = tekst.find(stuk, p + 1)) ++n;
  return n;
}

}  // namespace

// Another program of the user holds the settings file's lock for longer
// than the wait lasts (on a busy machine it may). The write refuses nothing
// and says nothing: the key stays in use and reaches the file, as the file
// then stands, at the next write, at the end of the object that wrote it or
// at the end of the run. Only when the end of the run still finds the lock
// held is the user told, once, naming the lock, and the log keeps it.
TEST_F(IniTest, AWriteThatCannotTakeTheLockWithinTheBoundKeepsItsKeyForLater) {
  TTermijn termijn;
  enum class Daarna { VolgendeSchrijf, EindeVanHetObject, EindeVanDeRun, NogVastAanHetEinde };
  struct Geval {
    const char* waarom;
    Daarna daarna;
    const char* opSchijf;  // the file afterwards
  };
  const Geval gevallen[] = {
      {"the next write, once the other let go, makes it with its own", Daarna::VolgendeSchrijf,
       "[Venster]\nStaat=Maximaal\nLinks=ander\nBreedte=800\n"},
      {"the end of the object that wrote it makes it", Daarna::EindeVanHetObject,
       "[Venster]\nStaat=Maximaal\nLinks=ander\n"},
      {"the end of the run makes it", Daarna::EindeVanDeRun, "[Venster]\nStaat=Maximaal\nLinks=ander\n"},
      {"still held at the end of the run: said once, the file as the other left it", Daarna::NogVastAanHetEinde,
       "[Venster]\nStaat=Normaal\nLinks=ander\n"},
  };
  int nummer = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    wtAlg32::test_hooks::HerstelInstellingen();  // a run of its own
    const std::string bestand = omg.tmp.file("venster" + std::to_string(++nummer) + ".ini");
    XdgOmgeving::schrijf(bestand, "[Venster]\nStaat=Normaal\n");
    platform::ScopedRecordingMessages meldingen;
    const std::string logVoor = LogVan(omg);
    AnderHoudtHetSlot ander(bestand + ".lock");
    ASSERT_TRUE(ander.Gehouden());
    auto ini = std::make_unique<TIniFile>(bestand);
    EXPECT_NO_THROW(ini->WriteString("Venster", "Staat", "Maximaal", termijn));
    // In use at once, through this object and any other; not on disk yet.
    EXPECT_EQ(ini->ReadString("Venster", "Staat", ""), "Maximaal");
    EXPECT_EQ(TIniFile(bestand).ReadString("Venster", "Staat", ""), "Maximaal");
    EXPECT_EQ(XdgOmgeving::lees(bestand), "[Venster]\nStaat=Normaal\n");
    // The other program writes a key of its own meanwhile: it stays.
    XdgOmgeving::schrijf(bestand, "[Venster]\nStaat=Normaal\nLinks=ander\n");
    switch (g.daarna) {
      case Daarna::VolgendeSchrijf:
        ander.LaatLos();
        ini->WriteInteger("Venster", "Breedte", 800, termijn);
        break;
      case Daarna::EindeVanHetObject:
        ander.LaatLos();
        ini.reset();
        break;
      case Daarna::EindeVanDeRun:
        ander.LaatLos();
        EXPECT_TRUE(SchrijfBewaardeInstellingen(termijn));
        break;
      case Daarna::NogVastAanHetEinde:
        EXPECT_FALSE(SchrijfBewaardeInstellingen(termijn));
        ander.LaatLos();
        // Said and forgotten: nothing is tried once more.
        EXPECT_EQ(ini->ReadString("Venster", "Staat", ""), "Normaal");
        EXPECT_TRUE(SchrijfBewaardeInstellingen(termijn));
        break;
    }
    ini.reset();
    EXPECT_EQ(XdgOmgeving::lees(bestand), g.opSchijf);
    EXPECT_FALSE(std::filesystem::exists(bestand + ".lock"));
    const auto calls = meldingen.service.calls();
    if (g.daarna != Daarna::NogVastAanHetEinde) {
      EXPECT_TRUE(calls.empty()) << calls.front().text;
      EXPECT_EQ(LogVan(omg), logVoor);
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(calls[0].text, "Fout bij schrijven naar " + bestand + "\n\rHet bestand " + bestand +
                                 ".lock bleef vergrendeld door een ander programma (mogelijk van een andere "
                                 "gebruiker).\r\nInstellingen die dit programma wijzigde, zijn daardoor niet "
                                 "opgeslagen.");
    EXPECT_EQ(Keren(LogVan(omg).substr(logVoor.size()), ".lock bleef vergrendeld door een ander programma"), 1u);
  }
}

TEST_F(IniTest, NoLockFileOutlivesAChange) {
  TTermijn termijn;
  // Three writers at once: the lock file is removed by each holder and made
  // anew by the next, and no change is lost on the way.
  auto schrijver = [&](char wie) {
    TIniFile ini(naam, true);
    for (int i = 0; i < 30; ++i) ini.WriteInteger("Bapi", std::string(1, wie) + std::to_string(i), i, termijn);
  };
  std::thread a(schrijver, 'a'), b(schrijver, 'b'), c(schrijver, 'c');
  a.join();
  b.join();
  c.join();
  std::vector<std::string> sleutels;
  TIniFile(naam).ReadSection("Bapi", sleutels);
  EXPECT_EQ(sleutels.size(), 90u);
  EXPECT_FALSE(std::filesystem::exists(naam + ".lock"));
  // One that a killed program left behind is taken over and removed.
  XdgOmgeving::schrijf(naam + ".lock", "");
  TIniFile(naam, true).WriteString("Bapi", "Bapi_DIR", "/kantoor/tvm/", termijn);
  EXPECT_FALSE(std::filesystem::exists(naam + ".lock"));
  // A file of one user leaves none behind either.
  TIniFile(naam).WriteString("Bapi", "Uit_dir", "/kantoor/uit/", termijn);
  EXPECT_FALSE(std::filesystem::exists(naam + ".lock"));
}

// The lock of a settings file not made yet. Class: every lock beside a
// file that is not there yet, shared (the office's print settings in the
// office's folder) or private. Table: the office folder 2770 or 2370 x
// which colleague saves first. The first save of the shared file holds its
// lock (kept just before the new file takes its name) while the other
// colleague saves another key: that one meets a lock to wait for, with the
// rights the folder gives the file (0660, the office's group), and is not
// refused; its change is kept, in use at once, and reaches the file when
// its settings end, after the first save let go: both keys land. A private
// file's lock stays the user's alone (0600) there too.
TEST_F(IniTest, TheFirstSaveOfAnOfficeFileLetsAColleagueWaitForItsLock) {
  if (::geteuid() != 0 || !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace fs = std::filesystem;
  struct Wie {
    const char* naam;
    const TGebruiker* eerst;
    const TGebruiker* later;
  };
  const Wie wies[] = {{"bxgebruiker saves first", &testaccounts::kGebruiker, &testaccounts::kCollega},
                      {"bxcollega saves first", &testaccounts::kCollega, &testaccounts::kGebruiker}};
  openForOtherUsers(omg.tmp.path());
  int rij = 0;
  for (const bool gedeeld : {true, false})
    for (const mode_t mapModus : {mode_t{02770}, mode_t{02370}})
      for (const Wie& wie : wies) {
        SCOPED_TRACE(std::string(gedeeld ? "shared" : "private") + ", office folder " +
                     (mapModus == 02770 ? "2770, " : "2370, ") + wie.naam);
        const fs::path kantoor = omg.tmp.path() / ("kantoor" + std::to_string(++rij));
        koppelingen::Map(kantoor, 0, testaccounts::kKantoor, mapModus);
        const std::string bestand = (kantoor / "Boedix2021.prs").string(), slot = bestand + ".lock";
        // As a colleague whose umask leaves the group only reading.
        const auto wordt = [](const TGebruiker& g) {
          if (!WordGebruiker(g)) ::_exit(4);
          ::umask(027);
        };
        TKindMetSein eerst(
            [&](const TKindMetSein::Sein& sein) -> std::string {
              wordt(*wie.eerst);
              bool gehouden = false;
              platform::test_hooks::beforeAtomicRename(
                  [&] {
                    gehouden = true;
                    sein();
                  },
                  "Boedix2021.prs");
              TTermijn termijn;
              try {
                TIniFile(bestand, gedeeld).WriteInteger("Printer", "LinkerM", 12, termijn);
              } catch (const std::exception& e) {
                return std::string("geweigerd: ") + e.what();
              }
              return gehouden ? "" : "niet gehouden";
            },
            30);
        ASSERT_TRUE(eerst.Bereikt());
        struct stat st {};
        ASSERT_EQ(::stat(slot.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, wie.eerst->uid);
        EXPECT_EQ(st.st_mode & 07777, gedeeld ? 0660u : 0600u);
        if (gedeeld) {
          EXPECT_EQ(st.st_gid, testaccounts::kKantoor);
        }
        if (!gedeeld) {
          eerst.Verder();
          EXPECT_EQ(eerst.Uitkomst().tekst, "");
          EXPECT_EQ(TIniFile(bestand).ReadInteger("Printer", "LinkerM", 0), 12);
          EXPECT_FALSE(fs::exists(slot));
          continue;
        }
        TKindMetSein later(
            [&](const TKindMetSein::Sein& sein) -> std::string {
              wordt(*wie.later);
              platform::ScopedRecordingMessages meldingen;
              auto ini = std::make_unique<TIniFile>(bestand, true);
              std::string uit;
              {
                // One try: the lock is held, the change kept.
                TTermijn geenWacht = TTermijn::ZonderWachten();
                try {
                  ini->WriteInteger("Printer", "BovenM", 20, geenWacht);
                } catch (const std::exception& e) {
                  uit += std::string("geweigerd: ") + e.what() + "\n";
                }
              }
              uit += "in gebruik " + std::to_string(ini->ReadInteger("Printer", "BovenM", 0)) +
                     (fs::exists(bestand) ? ", al op schijf" : "");
              sein();
              // The first save let go: the end of the settings makes it.
              ini.reset();
              for (const auto& c : meldingen.service.calls()) uit += "\nbox: " + c.text;
              return uit;
            },
            30);
        ASSERT_TRUE(later.Bereikt());
        eerst.Verder();
        EXPECT_EQ(eerst.Uitkomst().tekst, "");
        later.Verder();
        EXPECT_EQ(later.Uitkomst().tekst, "in gebruik 20");
        TIniFile ini(bestand);
        EXPECT_EQ(ini.ReadInteger("Printer", "LinkerM", 0), 12);
        EXPECT_EQ(ini.ReadInteger("Printer", "BovenM", 0), 20);
        ASSERT_EQ(::stat(bestand.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_gid, testaccounts::kKantoor);
        EXPECT_FALSE(fs::exists(slot));
      }
}

TEST_F(IniTest, LinkedFileIsChangedWhereTheLinkPoints) {
  TTermijn termijn;
  XdgOmgeving::schrijf(naam, "[A]\nb=1\n");
  std::filesystem::create_symlink(naam, omg.tmp.file("link.ini"));
  TIniFile ini(omg.tmp.file("link.ini"));
  ini.WriteString("A", "b", "2", termijn);
  EXPECT_TRUE(std::filesystem::is_symlink(omg.tmp.file("link.ini")));
  EXPECT_EQ(XdgOmgeving::lees(naam), "[A]\nb=2\n");
}

TEST_F(IniTest, BareNameLivesInTheSharedSettingsFolder) {
  TTermijn termijn;
  TIniFile ini("Morvane.ini");
  EXPECT_EQ(ini.FileName(), omg.tmp.file("config/Morvane.ini"));
  ini.WriteString("Boedix2021", "SplashScreen", "0", termijn);
  EXPECT_EQ(TIniFile(omg.tmp.file("config/Morvane.ini")).ReadInteger("Boedix2021", "SplashScreen", -1), 0);
}

TEST_F(IniTest, CanWriteTestLeavesNothingBehind) {
  EXPECT_TRUE(wtAlg32::CanWriteToIniFile(naam));
  EXPECT_FALSE(std::filesystem::exists(naam));
  XdgOmgeving::schrijf(naam, "[A]\nb=1\n");
  EXPECT_TRUE(wtAlg32::CanWriteToIniFile(naam));
  EXPECT_EQ(XdgOmgeving::lees(naam), "[A]\nb=1\n");
  EXPECT_FALSE(wtAlg32::CanWriteToIniFile(omg.tmp.file("geen-map/x.ini")));
  EXPECT_FALSE(wtAlg32::CanWriteToIniFile(""));
}

TEST_F(IniTest, PathsReadBackByteForByte) {
  TTermijn termijn;
  struct Geval {
    const char* wat;
    std::string pad;
    std::string opgeslagen;  // the line's value as the file holds it
  };
  const Geval gevallen[] = {
      {"plain", "/home/a/Aangiften/Jansen", "/home/a/Aangiften/Jansen"},
      {"outside Windows-1252", "/home/a/\xC5\x81\xC3\xB3" "d\xC5\xBA/\xCF\x88",
       "/home/a/\xC5\x81\xC3\xB3" "d\xC5\xBA/\xCF\x88"},
      {"Windows-1252 letters", "/home/a/caf\xC3\xA9 \xE2\x82\xAC", "/home/a/caf\xC3\xA9 \xE2\x82\xAC"},
      {"blanks at the end", "/home/a/Jansen  ", "\"/home/a/Jansen  \""},
      {"blank at the start", " relatief", "\" relatief\""},
      {"quotes at both ends", "'x'", "\"'x'\""},
      {"no UTF-8", "/home/a/\xFF\xFEx", "hex:2f686f6d652f612ffffe78"},
      {"line break", "/home/a/b\nc", "hex:2f686f6d652f612f620a63"},
      {"looks like the escape", "hex:41", "hex:6865783a3431"},
      {"semicolon and equals", "/a;b=c", "/a;b=c"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    std::filesystem::remove(naam);
    {
      TIniFile ini(naam);
      ini.WritePad("Boedix2021", "Huidige_Bestand", g.pad, termijn);
    }
    EXPECT_EQ(XdgOmgeving::lees(naam), "[Boedix2021]\nHuidige_Bestand=" + g.opgeslagen + "\n");
    TIniFile opnieuw(naam);
    EXPECT_EQ(opnieuw.ReadPad("Boedix2021", "Huidige_Bestand", "?"), g.pad);
  }
  // The file stays valid UTF-8, so its other values keep their characters.
  TIniFile ini(naam);
  ini.WriteString("Boedix2021", "Naam", "Caf\xE9", termijn);
  EXPECT_EQ(TIniFile(naam).ReadString("Boedix2021", "Naam", ""), "Caf\xE9");
  EXPECT_EQ(TIniFile(naam).ReadPad("Boedix2021", "Weg", "standaard"), "standaard");
}

TEST_F(IniTest, PathsOfAWindows1252FileReadAsItsCharacters) {
  XdgOmgeving::schrijf(naam, "[S]\nBestandsnaam0=/home/a/caf\xE9/Jansen\n");
  EXPECT_EQ(TIniFile(naam).ReadPad("S", "Bestandsnaam0", ""), "/home/a/caf\xC3\xA9/Jansen");
}

// ------------------------------------------------------------- TMorvaneINI

class MorvaneIniTest : public ::testing::Test {
 protected:
  XdgOmgeving omg;
  std::string lokaal() { return omg.tmp.file("data/Morvane/Instellingen/MorvaneLokaal.ini"); }
  std::string alle() { return omg.tmp.file("etc-xdg/Morvane/Morvane.ini"); }
  std::string windows() { return omg.tmp.file("config/Morvane.ini"); }
};

TEST_F(MorvaneIniTest, EmptyValueFallsBackToTheLowerFiles) {
  XdgOmgeving::schrijf(lokaal(), "[S]\nA=\nB=lokaal\n");
  XdgOmgeving::schrijf(alle(), "[S]\nA=X\nC=\nD=alle\n");
  XdgOmgeving::schrijf(windows(), "[S]\nC=windows\nD=windows\n[W]\nk=1\n");
  TMorvaneINI ini;
  EXPECT_EQ(ini.FileName(), lokaal());
  ASSERT_NE(ini.AlleGebruikersBestand(), nullptr);
  ASSERT_NE(ini.WindowsBestand(), nullptr);
  EXPECT_TRUE(ini.Schrijfbaar());
  EXPECT_EQ(ini.ReadString("S", "A", "std"), "X");
  EXPECT_EQ(ini.ReadString("S", "B", "std"), "lokaal");
  EXPECT_EQ(ini.ReadString("S", "C", "std"), "windows");
  EXPECT_EQ(ini.ReadString("S", "D", "std"), "alle");
  EXPECT_EQ(ini.ReadString("S", "E", "std"), "std");
  EXPECT_EQ(ini.ReadInteger("W", "k", 0), 1);  // typed reads fall back too

  std::vector<std::string> l;
  ini.ReadSection("s", l);
  EXPECT_EQ(l, (std::vector<std::string>{"A", "B", "C", "D"}));
  ini.ReadSections(l);
  EXPECT_EQ(l, (std::vector<std::string>{"S", "W"}));
}

// The all-users settings file lies in a folder the system names; what lies
// under its name other than a regular file is not taken for "no file": it is
// neither followed, read nor written through, and the user is told once a
// run which entry it is, however often a start reads the settings.
TEST_F(MorvaneIniTest, AnOddEntryUnderTheAllUsersFileIsNamedOnceAndNotFollowed) {
  TTermijn termijn;
  const std::filesystem::path alle = omg.tmp.path() / "etc-xdg" / "Morvane" / "Morvane.ini";
  ASSERT_EQ(wtAlg32::GetAlleGebruikersIniNaam(), alle.string());
  // A network file found through the program's own file: its name is then
  // copied into the other settings files, the all-users one among them.
  omg.map("share");
  const std::string netwerk = omg.tmp.file("share/MorvaneNetwerk.ini");
  XdgOmgeving::schrijf(netwerk, "[Algemeen]\nCSIDL=28\n");
  XdgOmgeving::schrijf(omg.tmp.file("bin/boedix2021.ini"), "[Algemeen]\nMorvaneNetwerk.ini=" + netwerk + "\n");
  const std::string kop = "Het instellingenbestand voor alle gebruikers wordt niet gebruikt.\r\nOnder de naam " +
                          alle.string() + " staat ";
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    wtAlg32::test_hooks::HerstelInstellingen();
    std::filesystem::remove_all(alle.parent_path());
    const TIngangOpstelling ingang(alle, omg.tmp.path() / "buiten", geval.soort);
    if (ingang.Overslaan(overgeslagen, geval.waarom)) continue;
    // A folder others may write in: no link there is the administrator's.
    ::chmod(alle.parent_path().c_str(), 0777);
    const TKindUitkomst kind = InKind([&termijn] {
      platform::ScopedRecordingMessages meldingen;
      (void)wtAlg32::GetMorvaneNetwerkIniNaam();
      for (int keer = 0; keer < 2; ++keer) {
        TMorvaneINI ini;
        (void)ini.ReadString("S", "A", "");
      }
      std::string naam, versie;
      (void)wtAlg32::LeesProgrammaSectie("Tuvrek", naam, versie);
      (void)wtAlg32::ZetInIniAdmin("S", "A", "waarde", termijn);
      std::string uit;
      for (const auto& c : meldingen.service.calls())
        uit += (c.kind == platform::MsgKind::Warning ? "waarschuwing: " : "anders: ") + c.text + "\n";
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << "the settings' use hung or crashed";
    // The administrator's own file (another user's, or one with junk) is
    // the all-users file.
    const bool vreemd = geval.soort != TIngangSoort::Niets && geval.soort != TIngangSoort::Rommel &&
                        geval.soort != TIngangSoort::VanAnderen;
    std::size_t keren = 0;
    for (std::size_t p = kind.tekst.find(kop); p != std::string::npos; p = kind.tekst.find(kop, p + 1)) ++keren;
    if (vreemd) {
      ingang.ControleerOngemoeid();
      ingang.ControleerZelfdeIngang();
      EXPECT_EQ(keren, 1u) << kind.tekst;
      EXPECT_NE(kind.tekst.find("waarschuwing: " + kop), std::string::npos) << kind.tekst;
    } else {
      EXPECT_EQ(keren, 0u) << kind.tekst;
    }
  }
}

// In a folder only its owner (the administrator, or this user) may change,
// a link under the all-users name is theirs to set and is followed to the
// file it leads to; a link to nothing there is still named.
TEST_F(MorvaneIniTest, ALinkInTheAdministratorsOwnFolderLeadsToTheAllUsersFile) {
  const std::filesystem::path alle = omg.tmp.path() / "etc-xdg" / "Morvane" / "Morvane.ini";
  ASSERT_EQ(wtAlg32::GetAlleGebruikersIniNaam(), alle.string());
  struct Geval {
    const char* waarom;
    bool doelEr;
  };
  const Geval gevallen[] = {
      {"a link to the office's file: followed, its values read", true},
      {"a link to nothing: named, not taken for no file", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    wtAlg32::test_hooks::HerstelInstellingen();
    std::filesystem::remove_all(alle.parent_path());
    std::filesystem::create_directories(alle.parent_path());
    ::chmod(alle.parent_path().c_str(), 0755);
    const std::string doel = omg.tmp.file("share/Kantoor.ini");
    std::filesystem::remove(doel);
    if (g.doelEr) XdgOmgeving::schrijf(doel, "[S]\nA=kantoor\n");
    std::filesystem::create_symlink(doel, alle);
    platform::ScopedRecordingMessages meldingen;
    TMorvaneINI ini;
    EXPECT_EQ(ini.ReadString("S", "A", "geen"), g.doelEr ? "kantoor" : "geen");
    std::size_t waarschuwingen = 0;
    for (const auto& c : meldingen.service.calls())
      if (c.text.find("Het instellingenbestand voor alle gebruikers wordt niet gebruikt.") != std::string::npos)
        ++waarschuwingen;
    EXPECT_EQ(waarschuwingen, g.doelEr ? 0u : 1u);
    EXPECT_EQ(std::filesystem::exists(doel), g.doelEr) << "nothing is made where the link points";
  }
}

TEST_F(MorvaneIniTest, WindowsFileWithoutSectionsIsNotOpened) {
  XdgOmgeving::schrijf(windows(), "; leeg\n");
  TMorvaneINI ini;
  EXPECT_EQ(ini.WindowsBestand(), nullptr);
  EXPECT_EQ(ini.AlleGebruikersBestand(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(omg.tmp.path() / "data/Morvane/Instellingen"));
}

TEST_F(MorvaneIniTest, ValueEqualToTheAllUsersValueRemovesTheKey) {
  TTermijn termijn;
  XdgOmgeving::schrijf(lokaal(), "[S]\nA=oud\nB=blijft\n");
  XdgOmgeving::schrijf(alle(), "[S]\nA=Kantoor\n");
  TMorvaneINI ini;
  ini.WriteString("S", "A", "KANTOOR", termijn);
  EXPECT_EQ(XdgOmgeving::lees(lokaal()), "[S]\nB=blijft\n");
  EXPECT_EQ(ini.ReadString("S", "A", ""), "Kantoor");
  ini.WriteString("S", "A", "eigen", termijn);
  EXPECT_EQ(XdgOmgeving::lees(lokaal()), "[S]\nB=blijft\nA=eigen\n");
  EXPECT_EQ(XdgOmgeving::lees(alle()), "[S]\nA=Kantoor\n");
}

TEST_F(MorvaneIniTest, WriteErrorsAreReportedNotRaised) {
  TTermijn termijn;
  platform::ScopedRecordingMessages fake;
  TMorvaneINI ini;
  EXPECT_NO_THROW(ini.WriteString("S", "a=b", "waarde", termijn));
  auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  const std::string begin = "Kon de gewijzigde instelling niet schrijven naar "
                            "instellingenbestand:\r\n" + lokaal() + "\r\n";
  EXPECT_EQ(calls[0].text.rfind(begin, 0), 0u) << calls[0].text;
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Error);
}

// A write the lock refuses is reported with what lies in the lock's place,
// by its real name, and the program goes on with what it wrote.
TEST_F(MorvaneIniTest, ARefusedWriteIsReportedNamingTheEntryAndStaysInUse) {
  TTermijn termijn;
  omg.zet("XDG_DATA_HOME", omg.map("privé"));
  wtAlg32::test_hooks::HerstelInstellingen();
  platform::ScopedRecordingMessages fake;
  TMorvaneINI ini;
  const std::string slot = ini.FileName() + ".lock";
  ASSERT_NE(slot.find("privé"), std::string::npos);
  std::filesystem::create_directory(slot);
  EXPECT_NO_THROW(ini.WriteString("S", "Kleur", "B", termijn));
  const auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Error);
  // The stored value ("B") is the program's code, not what the user chose.
  EXPECT_EQ(calls[0].text, "Kon de gewijzigde instelling niet schrijven naar instellingenbestand:\r\n" +
                               PadInMelding(ini.FileName()) +
                               "\r\nHet instellingenbestand is niet bijgewerkt. Onder de naam " + PadInMelding(slot) +
                               " staat een map; die wordt niet gebruikt. Verwijder of hernoem die map. Tot het "
                               "programma wordt afgesloten, blijft de nieuwe instelling in gebruik.");
  EXPECT_EQ(ini.ReadString("S", "Kleur", "C"), "B");
  EXPECT_TRUE(std::filesystem::is_directory(slot));
}

// A settings folder that cannot be written (read-only, or on a full disk)
// or a settings file that is read-only fails every write of a start alike:
// the user is told once a run, with the real cause, the start goes on, and
// the log keeps every failed write. The question whether the file is
// read-only is asked only where it is. The rows about rights run as an
// ordinary user: root writes anyway. A full disk is a small tmpfs where
// this test may mount one, else the atomic writer's seam fails the write
// with ENOSPC as a full disk does.
TEST_F(MorvaneIniTest, ASettingsFileThatCannotBeWrittenIsSaidOnceARunWithItsCause) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  enum class Staat { MapAlleenLezen, SchijfVol, BestandAlleenLezen };
  struct Geval {
    const char* waarom;
    Staat staat;
    const char* oorzaak;  // after "Fout bij schrijven naar <file>\n\r"; %s: the folder
  };
  const Geval gevallen[] = {
      {"the folder is read-only", Staat::MapAlleenLezen,
       "De map %s is van deze gebruiker (bxlid1), maar alleen-lezen (rechten: 0500); er kunnen geen bestanden in "
       "worden gemaakt. Pas de rechten van de map aan."},
      {"the disk is full", Staat::SchijfVol, "De schijf is vol: Er is onvoldoende ruimte op de schijf."},
      {"the file itself is read-only", Staat::BestandAlleenLezen, "Is het bestand soms Alleen-lezen (Read-only)?"},
  };
  const std::filesystem::path map = std::filesystem::path(lokaal()).parent_path();
  const std::string log = (map / "boedix2021.log").string();
  const uid_t gebruiker = ::geteuid() == 0 ? kGewoneGebruiker : ::geteuid();
  const gid_t groep = ::geteuid() == 0 ? kGewoneGroep : ::getegid();
  constexpr int kSchrijfacties = 16;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    wtAlg32::test_hooks::HerstelInstellingen();
    std::filesystem::remove_all(map);
    std::filesystem::create_directories(map);
    openForOtherUsers(map);
    // The user's own folder, file and log, as an earlier start left them.
    XdgOmgeving::schrijf(lokaal(), "[Boedix2021]\nNaam=oud\n");
    XdgOmgeving::schrijf(log, "");
    for (const std::string& p : {map.string(), lokaal(), log}) ASSERT_EQ(::chown(p.c_str(), gebruiker, groep), 0);
    ::chmod(map.c_str(), 0700);
    std::optional<TVolleSchijf> vol;
    bool doorDeNaad = false;  // a full disk through the atomic writer's seam
    switch (g.staat) {
      case Staat::MapAlleenLezen:
        ::chmod(map.c_str(), 0500);
        break;
      case Staat::BestandAlleenLezen:
        ::chmod(lokaal().c_str(), 0400);
        break;
      case Staat::SchijfVol:
        vol.emplace(map, std::vector<std::pair<std::string, std::string>>{{"MorvaneLokaal.ini", "[Boedix2021]\nNaam=oud\n"},
                                                                         {"boedix2021.log", ""}},
                    gebruiker, groep);
        doorDeNaad = !vol->Vol();
        break;
    }
    const bool echtVol = vol && vol->Vol();
    const TKindUitkomst kind = InKind([&] {
      if (doorDeNaad) platform::test_hooks::failAtomicWriteAfter(0);
      platform::ScopedRecordingMessages meldingen;
      TMorvaneINI ini;
      // The start's own keys, as the main window writes and reports them.
      try {
        ini.SchrijfSamen([&] {
          ini.TIniFile::WriteString("Boedix2021", "Naam", "Boedix2021", termijn);
          ini.TIniFile::WriteString("Boedix2021", "Versie", "21.1", termijn);
        }, termijn);
      } catch (const EIniFileException& e) {
        MeldIniSchrijffout(IniSchrijffoutMelding(ini.FileName(), e));
      }
      // And the personal settings one by one, as the start's setters do.
      for (int i = 0; i < kSchrijfacties; ++i) {
        const std::string sleutel = "Instelling" + std::to_string(i);
        if (i % 3 == 0) ini.WriteBool("Boedix2021", sleutel, true, termijn);
        else if (i % 3 == 1) ini.WriteInteger("Boedix2021", sleutel, i, termijn);
        else ini.WritePad("Boedix2021", sleutel, "/home/notaris/Aangiften", termijn);
      }
      // The end of the run has nothing left to write.
      const bool klaar = SchrijfBewaardeInstellingen(termijn);
      const auto calls = meldingen.service.calls();
      std::string uit = std::to_string(calls.size()) + (klaar ? " klaar" : " niet klaar");
      for (const auto& c : calls) uit += "\n--\n" + c.text;
      return uit;
    }, 60, /*alsGewoneGebruiker=*/true);
    ::chmod(map.c_str(), 0700);
    ASSERT_TRUE(kind.beeindigd) << kind.code << " " << kind.tekst;
    ASSERT_EQ(kind.code, 0) << kind.tekst;
    std::string oorzaak = g.oorzaak;
    if (const auto p = oorzaak.find("%s"); p != std::string::npos) oorzaak.replace(p, 2, map.string());
    // One box, naming the cause; the box of a full disk also says that the
    // log could not be written there.
    const std::string box = "Fout bij schrijven naar " + lokaal() + "\n\r" + oorzaak;
    EXPECT_EQ(kind.tekst.rfind("1 klaar\n--\n", 0), 0u) << kind.tekst;
    EXPECT_NE(kind.tekst.find(box), std::string::npos) << kind.tekst;
    if (g.staat != Staat::BestandAlleenLezen) {
      EXPECT_EQ(kind.tekst.find("Alleen-lezen"), std::string::npos) << kind.tekst;
    }
    // Nothing changed the file, and no lock or temporary file is left.
    EXPECT_EQ(XdgOmgeving::lees(lokaal()), "[Boedix2021]\nNaam=oud\n");
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(map)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    std::vector<std::string> verwacht = {"MorvaneLokaal.ini", "boedix2021.log"};
    if (echtVol) verwacht.push_back("vulsel");
    EXPECT_EQ(namen, verwacht);
    vol.reset();
    // The log keeps every failed write: the start's and each setter's
    // (a full disk holds no log).
    if (echtVol) continue;
    const std::string gelogd = XdgOmgeving::lees(log);
    EXPECT_EQ(Keren(gelogd, "Fout bij schrijven naar " + lokaal()), 1u) << gelogd;
    EXPECT_EQ(Keren(gelogd, "niet schrijven naar instellingenbestand:"), static_cast<std::size_t>(kSchrijfacties))
        << gelogd;
  }
}

TEST_F(MorvaneIniTest, DirectoriesAreReadOnlyWhenTheyExist) {
  TTermijn termijn;
  const std::string weg = omg.tmp.file("bestaat-niet");
  const std::string kantoor = omg.map("kantoor");
  XdgOmgeving::schrijf(lokaal(), "[Opslag]\nAangiften=" + weg + "\n");
  XdgOmgeving::schrijf(alle(), "[Opslag]\nAangiften=" + kantoor + "\n");
  TMorvaneINI ini;
  EXPECT_EQ(ini.ReadDirectory("Opslag", "Aangiften"), kantoor + "/");
  EXPECT_EQ(ini.ReadDirectory("Opslag", "Teksten"), "");

  ini.WriteDirectory("Opslag", "Aangiften", kantoor + "/", termijn);  // the all-users folder: key removed
  EXPECT_EQ(XdgOmgeving::lees(lokaal()), "[Opslag]\n");
  const std::string eigen = omg.map("eigen");
  ini.WriteDirectory("Opslag", "Aangiften", "  " + eigen + " ", termijn);
  EXPECT_EQ(XdgOmgeving::lees(lokaal()), "[Opslag]\nAangiften=" + eigen + "\n");
  ini.WriteDirectory("Opslag", "Aangiften", "", termijn);
  EXPECT_EQ(XdgOmgeving::lees(lokaal()), "[Opslag]\n");
}

// A storage area the settings name is that area whatever lies there now;
// the usable folder of a lower file still comes first, as ReadDirectory has
// it, and only a value no file holds is no area.
TEST_F(MorvaneIniTest, AStorageAreaIsTheFolderTheSettingsNameAlsoWhereNoFolderLies) {
  const std::string map = omg.map("teksten");
  const std::string bestand = omg.tmp.file("bestand");
  XdgOmgeving::schrijf(bestand, "geen map");
  const std::string weg = omg.tmp.file("weg");
  struct Geval {
    const char* waarom;
    std::string lokaal, alle, verwacht;
  };
  const Geval gevallen[] = {
      {"never chosen", "", "", ""},
      {"a folder", map, "", map + "/"},
      {"a file in its place", bestand, "", bestand + "/"},
      {"a missing folder, with a slash", weg + "/", "", weg + "/"},
      {"blanks around it", "  " + bestand + " ", "", bestand + "/"},
      {"a file, the all-users file a folder", bestand, map, map + "/"},
      {"nothing of the user's, a file in the all-users file", "", bestand, bestand + "/"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    XdgOmgeving::schrijf(lokaal(), "[Opslag]\nTeksten=" + g.lokaal + "\n");
    XdgOmgeving::schrijf(alle(), "[Opslag]\nTeksten=" + g.alle + "\n");
    EXPECT_EQ(TMorvaneINI().LeesOpslaggebied("Opslag", "Teksten"), g.verwacht);
  }
}

TEST_F(MorvaneIniTest, FoldersOutsideWindows1252AreStoredAsTheirNames) {
  TTermijn termijn;
  const std::string lodz = omg.map("\xC5\x81\xC3\xB3" "d\xC5\xBA");
  TMorvaneINI ini;
  ini.WriteDirectory("Opslag", "Aangiften", lodz + "/", termijn);
  EXPECT_EQ(XdgOmgeving::lees(lokaal()), "[Opslag]\nAangiften=" + lodz + "/\n");
  EXPECT_EQ(TMorvaneINI().ReadDirectory("Opslag", "Aangiften"), lodz + "/");
  // An earlier edition stored the name's bytes as Windows-1252 characters.
  const std::string cafe = omg.map("caf\xC3\xA9");
  XdgOmgeving::schrijf(lokaal(), "[Opslag]\nAangiften=" + platform::cp1252ToUtf8(cafe) + "\n");
  EXPECT_EQ(TMorvaneINI().ReadDirectory("Opslag", "Aangiften"), cafe + "/");
  // Paths fall back to the lower files on an empty value, as texts do.
  XdgOmgeving::schrijf(lokaal(), "[Opslag]\nHuidig=\n");
  XdgOmgeving::schrijf(alle(), "[Opslag]\nHuidig=" + lodz + "/x\n");
  EXPECT_EQ(TMorvaneINI().ReadPad("Opslag", "Huidig", ""), lodz + "/x");
}

// A refused write of the all-users file names the file and why, not the
// program's own name for the setting.
TEST_F(MorvaneIniTest, ARefusedAllUsersWriteNamesTheFileNotTheKey) {
  TTermijn termijn;
  XdgOmgeving::schrijf(alle(), "[S]\n");
  const std::string slot = alle() + ".lock";
  std::filesystem::create_directory(slot);
  platform::ScopedRecordingMessages fake;
  EXPECT_FALSE(wtAlg32::ZetInIniAdmin("S", "Bapi_DIR_PROG", "/opt/module", termijn));
  const auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Een instelling kon niet worden opgeslagen in het instellingenbestand voor alle "
                           "gebruikers " + PadInMelding(alle()) + ":\r\nHet instellingenbestand is niet bijgewerkt. "
                           "Onder de naam " + PadInMelding(slot) + " staat een map; die wordt niet gebruikt. "
                           "Verwijder of hernoem die map. Tot het programma wordt afgesloten, blijft de nieuwe "
                           "instelling in gebruik.");
  EXPECT_EQ(XdgOmgeving::lees(alle()), "[S]\n");
}

TEST_F(MorvaneIniTest, ZetInIniAdminWritesTheAllUsersFileOnly) {
  TTermijn termijn;
  EXPECT_FALSE(wtAlg32::ZetInIniAdmin("S", "K", "v", termijn));  // no all-users file
  XdgOmgeving::schrijf(alle(), "[S]\n");
  EXPECT_TRUE(wtAlg32::ZetInIniAdmin("S", "K", "v", termijn));
  EXPECT_EQ(XdgOmgeving::lees(alle()), "[S]\nK=v\n");
  EXPECT_FALSE(std::filesystem::exists(lokaal()));
}

}  // namespace

TEST_F(MorvaneIniTest, DatesAndTimesInTheirOneFormOnly) {
  XdgOmgeving::schrijf(lokaal(),
                       "[T]\ngoed=31-12-2021 23:59:58\nnul=30-12-1899 00:00:00\n"
                       "kort=1-1-2021 10:00:00\nfeb=29-02-2021 10:00:00\nuur=01-01-2021 24:00:00\n"
                       "tekst=gisteren\n");
  TMorvaneINI ini;
  // 31-12-2021 is day 44561 after 30-12-1899; 23:59:58 is 86398/86400 of a day.
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("T", "goed", -1), 44561.0 + 86398.0 / 86400.0);
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("T", "nul", -1), 0.0);
  for (const char* sleutel : {"kort", "feb", "uur", "tekst", "ontbreekt"})
    EXPECT_DOUBLE_EQ(ini.ReadDateTime("T", sleutel, -1), -1.0) << sleutel;
}

// The all-users settings file in a folder that others may write in: what
// another user put under its name is never followed, waited on, written or
// removed; a change is refused with a message that names the entry, and a
// read finds no keys there.
TEST_F(IniTest, WhatLiesUnderTheAllUsersFileInAFolderOthersWriteInIsLeftAlone) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const std::filesystem::path map = omg.tmp.path() / "etc-xdg" / "Morvane";
  const std::filesystem::path alle = map / "Morvane.ini";
  ASSERT_EQ(wtAlg32::GetAlleGebruikersIniNaam(), alle.string());
  std::vector<TIngangGeval> gevallen(std::begin(kIngangGevallen), std::end(kIngangGevallen));
  gevallen.insert(gevallen.end(), std::begin(kRechtenGevallen), std::end(kRechtenGevallen));
  TOvergeslagenRijen overgeslagen;
  for (const bool gedeeld : {false, true}) {
    for (const TIngangGeval& geval : gevallen) {
      const std::string rij = std::string(geval.waarom) + (gedeeld ? ", opened as shared" : "");
      SCOPED_TRACE(rij);
      MaakMapVoorAnderen(map);
      openForOtherUsers(map);
      const TIngangOpstelling ingang(alle, omg.tmp.path() / "buiten", geval.soort);
      if (ingang.Overslaan(overgeslagen, rij)) continue;
      const TKindUitkomst kind = InKind([&] {
        TIniFile ini(alle.string(), gedeeld);
        const std::string gelezen = ini.ReadString("Bapi", "Bapi_DIR", "geen");
        if (gelezen != "geen") return "gelezen: " + gelezen;
        try {
          ini.WritePad("Bapi", "Bapi_DIR", "/kantoor/tvm/", termijn);
        } catch (const EIniFileException& e) {
          return "geweigerd: " + std::string(e.what());
        }
        return std::string();
      }, 20, IsRechtenRij(geval.soort));
      ASSERT_TRUE(kind.beeindigd) << "the settings file's use hung or crashed";
      // Another user's regular file that may be replaced is a colleague's
      // shared settings file, written by the rule of every replacement
      // there: it keeps its owner (the process is root), mode and group.
      // Under a personal settings file's name it is not taken.
      if (gedeeld && geval.soort == TIngangSoort::VanAnderen) {
        EXPECT_EQ(kind.tekst, "");
        struct stat st {};
        ASSERT_EQ(::lstat(alle.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_uid, kGewoneGebruiker);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_NE(XdgOmgeving::lees(alle.string()).find("[Bapi]\r\nBapi_DIR=/kantoor/tvm/\r\n"), std::string::npos);
      } else if (IsVreemd(geval.soort)) {
        ingang.ControleerOngemoeid();
        ingang.ControleerZelfdeIngang();
        EXPECT_EQ(kind.tekst.rfind("geweigerd: ", 0), 0u) << kind.tekst;
        EXPECT_NE(kind.tekst.find(alle.string()), std::string::npos) << kind.tekst;
        EXPECT_EQ(kind.tekst.find("beschadigd"), std::string::npos) << kind.tekst;
        EXPECT_EQ(kind.tekst.find("Administrator"), std::string::npos) << kind.tekst;
        // A file this user may not write: the refusal names its owner.
        if (IsRechtenRij(geval.soort)) {
          EXPECT_NE(kind.tekst.find("(eigenaar: root) mag door deze gebruiker niet worden gewijzigd"), std::string::npos)
              << kind.tekst;
        }
      } else {
        ingang.ControleerOngemoeid();
        EXPECT_EQ(kind.tekst, "");
        struct stat st {};
        ASSERT_EQ(::lstat(alle.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        // The junk's line ends are kept.
        const std::string regeleinde = geval.soort == TIngangSoort::Rommel ? "\r\n" : "\n";
        EXPECT_NE(XdgOmgeving::lees(alle.string()).find("[Bapi]" + regeleinde + "Bapi_DIR=/kantoor/tvm/" + regeleinde),
                  std::string::npos);
      }
      // No temporary or lock file is left in the folder.
      std::size_t ingangen = 0;
      for (const auto& e : std::filesystem::directory_iterator(map)) {
        (void)e;
        ++ingangen;
      }
      EXPECT_EQ(ingangen, 1u);
    }
  }
}
