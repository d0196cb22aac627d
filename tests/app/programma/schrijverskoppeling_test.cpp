// Every writer of the program against a link under its file's name that is
// not the user's own set-up (a colleague's link in an office folder, where
// another user can put or replace it): each refuses before anything is
// made, names the link, and the link's target stays as it was. Under root
// the link is a colleague's (uid 4242); an ordinary user's run uses the
// user's own link in a folder every user may write in (0777), which the
// rule refuses the same way. And every writer against what a write of its
// own that was killed left beside the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/fileutils.h"
#include "foundation/inifile.h"
#include "foundation/returnmark.h"
#include "foundation/sharedfile.h"
#include "print/output/documentbestand.h"
#include "print/output/qt/canvasuitvoer.h"
#include "platform/placefile.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/ingangen.h"
#include "tests/support/koppelingen.h"
#include "tests/support/restjes.h"
#include "ui/screens/reference/zylscrambler.h"
#include "ui/screens/tools/bladwijzers/bladwijzerbestanden.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/plaatsingen.h"
#include "xbrl/sending/wachtrijnotities.h"
#include "tests/support/rootmacht.h"

namespace {

namespace fs = std::filesystem;
using namespace koppelingen;

struct Schrijver {
  const char* waarom;
  const char* naam;  // the file's name in the office folder
  // Writes to 'pad'; gives back what the user is told (empty: written).
  std::function<std::string(const std::string& pad, const fs::path& map)> schrijf;
};

std::string Tekst(const std::exception& e) { return e.what(); }

const Schrijver kSchrijvers[] = {
    {"the return's save (Ctrl+S, the automatic save, Save As)", "Jansen.E21A",
     [](const std::string& pad, const fs::path&) -> std::string {
       try {
         returndata::SchrijfAangiftebestand(pad.substr(0, pad.size() - 5), "");
         return {};
       } catch (const std::exception& e) {
         return Tekst(e);
       }
     }},
    {"the open return's save, replacing only the file its mark is on (Ctrl+S, Save As and the conversion "
     "onto a return)",
     "Pietersen.E21A",
     [](const std::string& pad, const fs::path&) -> std::string {
       // Looked at and marked when opened (or chosen), then saved.
       TAangifteMerk merk;
       if (merk.Neem(pad) == TAangifteMerk::Uitkomst::Elders) return "open elsewhere";
       const TAangifteOpSchijf gezien = merk.OpSchijf();
       try {
         returndata::SchrijfAangiftebestand(
             pad.substr(0, pad.size() - 5), "", [&](const TNieuwAangiftebestand& nieuw) {
               merk.VoorPlaatsen(nieuw, pad);
               nieuw.voorVervangen = [&, mapFd = nieuw.mapFd](const struct stat* onder) {
                 merk.ToetsVoorVervangen(gezien, mapFd, onder, pad);
               };
             });
         merk.NaOpslaan();
         return {};
       } catch (const std::exception& e) {
         merk.NaOpslaan();
         return Tekst(e);
       }
     }},
    {"a letter's rich text (the print run's documents)", "Brief.rtf",
     [](const std::string& pad, const fs::path&) -> std::string {
       // Looked at before the user is asked, then written.
       std::string reden;
       TAangifteOpSchijf gezien;
       if (BekijkDocumentPlek(pad, reden, gezien) == TDocumentPlek::Geweigerd) return reden;
       try {
         SchrijfDocument(pad, "{\\rtf1 brief\\par}", gezien);
         return {};
       } catch (const std::exception& e) {
         return "looked at as free, then: " + Tekst(e);
       }
     }},
    {"a PDF of a print run", "Aangifte.pdf",
     [](const std::string& pad, const fs::path&) -> std::string {
       return SchrijfPdfBestand(pad, QByteArray("%PDF-1.4\n%%EOF\n"), true, NeemDocumentOpSchijf(pad));
     }},
    {"a document of the editor, saved where the user chose", "Notitie.rtf",
     [](const std::string& pad, const fs::path&) -> std::string {
       // Looked at before the user is asked, then written.
       const TAangifteOpSchijf gezien = NeemDocumentOpSchijf(pad);
       try {
         SchrijfGekozenDocument(pad, "{\\rtf1 notitie\\par}", gezien);
         return {};
       } catch (const std::exception& e) {
         return Tekst(e);
       }
     }},
    {"the scrambler", "Notities.zyl",
     [](const std::string& pad, const fs::path&) -> std::string {
       return TZylScrambler::WriteFile(pad, "geheime notitie", 16, 0) ? std::string() : "refused";
     }},
    {"the bookmarks", "Boedix2021_1.blz",
     [](const std::string& pad, const fs::path& map) -> std::string {
       TBladwijzerBestanden bestanden{pad, (map / "Boedix2021_2.blz").string()};
       std::vector<TBladwijzerKnoop> knopen(1);
       knopen[0].Tekst = "Jansen";
       try {
         SchrijfBladwijzers(bestanden, knopen);
         return {};
       } catch (const std::exception& e) {
         return Tekst(e);
       }
     }},
    {"a settings file", "MorvaneLokaal.ini",
     [](const std::string& pad, const fs::path&) -> std::string {
       TTermijn termijn;
       try {
         TIniFile ini(pad);
         ini.WriteString("Algemeen", "Sleutel", "waarde", termijn);
         return {};
       } catch (const std::exception& e) {
         return Tekst(e);
       }
     }},
    {"a file of the sending area", "Wachtrij.bpi",
     [](const std::string& pad, const fs::path&) -> std::string {
       try {
         SchrijfGedeeldAtomisch(pad, "wachtrij", -1, 0600);
         return {};
       } catch (const std::exception& e) {
         return Tekst(e);
       }
     }},
    {"a copied file (the help copy, the return's copy)", "Kopie.E21A",
     [](const std::string& pad, const fs::path& map) -> std::string {
       const fs::path bron = map.parent_path() / "bron.txt";
       Schrijf(bron, "bron");
       std::string fout;
       return CopyFileWithDate(bron.string(), pad, false, fout) ? std::string() : "refused: " + fout;
     }},
};

TEST(SchrijversEnKoppelingen, EveryWriterRefusesALinkThatIsNotTheUsersOwnSetUp) {
  const bool root = HasRootPowers();
  for (const Schrijver& s : kSchrijvers) {
    SCOPED_TRACE(s.waarom);
    TempDir dir;
    const fs::path kantoor = dir.path() / "kantoor", thuis = dir.path() / "thuis";
    fs::create_directories(kantoor);
    fs::create_directories(thuis);
    ASSERT_EQ(::chmod(kantoor.c_str(), root ? 02775 : 0777), 0);
    const fs::path doel = thuis / "geheim.txt";
    Schrijf(doel, "geheim");
    const fs::path link = kantoor / s.naam;
    fs::create_symlink(doel, link);
    if (root) {
      ASSERT_EQ(::lchown(link.c_str(), kCollega, kKantoorGroep), 0);
    }
    const std::string gezegd = s.schrijf(link.string(), kantoor);
    EXPECT_FALSE(gezegd.empty()) << "written through the link";
    EXPECT_EQ(Lees(doel), "geheim");
    EXPECT_TRUE(IsKoppelingNaar(link, doel));
    EXPECT_EQ(Ingangen(thuis), 1u);
    EXPECT_EQ(Ingangen(kantoor), 1u) << "something was made";
    // The scrambler says no more than that it could not write.
    if (gezegd != "refused") {
      EXPECT_NE(gezegd.find("koppeling (symbolische link)"), std::string::npos) << gezegd;
      if (root) {
        EXPECT_NE(gezegd.find("nummer 4242"), std::string::npos) << gezegd;
      }
    }
  }
}

// The same writers follow the user's own link in the user's own folder:
// the target is written, the link stays.
TEST(SchrijversEnKoppelingen, EveryWriterFollowsTheUsersOwnLinkInTheUsersOwnFolder) {
  for (const Schrijver& s : kSchrijvers) {
    SCOPED_TRACE(s.waarom);
    TempDir dir;
    const fs::path eigen = dir.path() / "eigen", data = dir.path() / "data";
    fs::create_directories(eigen);
    fs::create_directories(data);
    ASSERT_EQ(::chmod(eigen.c_str(), 0700), 0);
    const fs::path doel = data / s.naam;
    const fs::path link = eigen / s.naam;
    fs::create_symlink(doel, link);
    const std::string gezegd = s.schrijf(link.string(), eigen);
    EXPECT_EQ(gezegd, "");
    EXPECT_TRUE(fs::is_regular_file(doel));
    EXPECT_TRUE(IsKoppelingNaar(link, doel));
  }
}

// Every writer where a write of the same file was killed right after it
// gave the file a second, hidden name (the name its inode gives, its last
// step before it puts the new file in place), the file's link count 2 when
// the next write looks at it: the next write replaces the file, and nothing
// of the program's is left beside it (that name, the killed write's new
// file). A writer that looked at the file before its clean-up removed that
// name replaces it all the same: the file is the one it looked at, with
// the bytes it looked at. A colleague's leftovers stay: a file under a
// hidden name of the same form that is not the name its inode gives, and,
// where the test may give a file another owner, a colleague's new file
// under the name its inode gives. Played with the leftovers laid down as
// such a kill leaves them, and with the writer's own write killed there
// (a writer whose write has no such step writes the file whole then).
TEST(SchrijversEnKoppelingen, EveryWriterTakesWhatItsOwnKilledWriteLeftAndLeavesAColleaguesLeftovers) {
  const bool root = HasRootPowers();
  for (const bool gedood : {false, true}) {
    for (const Schrijver& s : kSchrijvers) {
      SCOPED_TRACE(std::string(s.waarom) + (gedood ? ", its own write killed" : ", the leftovers laid down"));
      TempDir dir;
      const fs::path kantoor = dir.path() / "kantoor";
      fs::create_directories(kantoor);
      const fs::path doel = kantoor / s.naam;
      Schrijf(doel, "oud");
      const fs::path vreemd = kantoor / ("." + std::string(s.naam) + ".tmpAnder1");
      Schrijf(vreemd, "van een ander programma");
      fs::path vanCollega;
      if (root) {
        vanCollega = restjes::MaakEigenVerborgen(kantoor, s.naam, "van de collega");
        ASSERT_FALSE(vanCollega.empty());
        ASSERT_EQ(::chown(vanCollega.c_str(), kCollega, kKantoorGroep), 0);
      }
      bool tweeNamen = true;
      if (gedood) {
        const TKindUitkomst kind = InKind([&] {
          platform::test_hooks::afterLook([] { ::_exit(0); });
          return "niet gedood: " + s.schrijf(doel.string(), kantoor);
        });
        ASSERT_TRUE(kind.beeindigd);
        ASSERT_EQ(kind.code, 0) << kind.tekst;
        tweeNamen = kind.tekst.empty();
        if (!tweeNamen) {
          EXPECT_EQ(kind.tekst, "niet gedood: ");
        }
        restjes::WachtTotKlokVoorbij(doel);
      } else {
        ASSERT_TRUE(restjes::LaatGedoodeSchrijfAchter(doel, "half geschreven"));
      }
      struct stat voor {};
      ASSERT_EQ(::stat(doel.c_str(), &voor), 0);
      EXPECT_EQ(voor.st_nlink, tweeNamen ? 2u : 1u);
      EXPECT_EQ(s.schrijf(doel.string(), kantoor), "");
      struct stat na {};
      ASSERT_EQ(::stat(doel.c_str(), &na), 0);
      // (A settings file written whole already is not written again
      // with the same values.)
      if (tweeNamen) {
        EXPECT_NE(na.st_ino, voor.st_ino) << "not replaced";
      }
      EXPECT_NE(Lees(doel), "oud");
      std::vector<std::string> verborgen;
      for (const auto& e : fs::directory_iterator(kantoor))
        if (const std::string naam = e.path().filename().string(); naam[0] == '.') verborgen.push_back(naam);
      std::sort(verborgen.begin(), verborgen.end());
      std::vector<std::string> vanAnderen{vreemd.filename().string()};
      if (root) vanAnderen.push_back(vanCollega.filename().string());
      std::sort(vanAnderen.begin(), vanAnderen.end());
      EXPECT_EQ(verborgen, vanAnderen);
      EXPECT_EQ(Lees(vreemd), "van een ander programma");
      if (root) {
        EXPECT_EQ(Lees(vanCollega), "van de collega");
      }
    }
  }
}

// The files beside the settings against a colleague who, after the start,
// moves the user's "Morvane" folder aside in the user's group-writable data
// folder and makes a 2777 "Morvane/Instellingen" of the colleague's in its
// place: each is refused before anything is made there, the refusal naming
// the colleague's folder and owner where the writer says why; in the user's
// own set-up (the same data folder, nothing swapped) each is written.
TEST(SchrijversEnKoppelingen, NoFileBesideTheSettingsIsMadeInAColleaguesFolderPutInItsPlace) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "needs root to act as a colleague: " << WhyNoRootPowers();
  struct Bestand {
    const char* waarom;
    // Writes as the program does; gives back what the user is told (empty:
    // written; "niet vastgelegd": refused, said in the log by its caller).
    std::function<std::string()> schrijf;
    std::string (*gemaakt)();  // the file it makes when written
  };
  const Bestand bestanden[] = {
      {"the bookmarks (and their backup)",
       []() -> std::string {
         std::vector<TBladwijzerKnoop> knopen(1);
         knopen[0].Tekst = "Jansen";
         try {
           SchrijfBladwijzers(TBladwijzerBestanden::Standaard(), knopen);
           return {};
         } catch (const std::exception& e) {
           return Tekst(e);
         }
       },
       [] { return TBladwijzerBestanden::Standaard().Data; }},
      {"the notes about the queues",
       []() -> std::string {
         TTermijn termijn;
         return Tvm::ZetVerwerktBewaard("/kantoor/Wachtrij.bpi", {0x1234}, termijn) ? "" : "niet vastgelegd";
       },
       [] { return Tvm::WachtrijnotitiesMap(); }},
      {"the placing records",
       []() -> std::string {
         TTermijn termijn;
         Tvm::TPlaatsingsRecord record;
         Tvm::TPlaatsing plaatsing;
         plaatsing.bestand = "/kantoor/Verzenden/ErfBel2021_1.xml";
         return record.Leg("ErfBel2021_1", plaatsing, termijn) ? "" : "niet vastgelegd";
       },
       [] { return Tvm::PlaatsingenMap() + "ErfBel2021_1.plaatsing"; }},
  };
  for (const bool verwisseld : {false, true}) {
    for (const Bestand& b : bestanden) {
      SCOPED_TRACE(std::string(b.waarom) + (verwisseld ? ", the folder swapped" : ", the user's own set-up"));
      XdgOmgeving xdg;
      const fs::path data = xdg.map("data");
      const fs::path morvane = data / "Morvane", instellingen = morvane / "Instellingen";
      openForOtherUsers(data);
      Map(data, kGebruiker, kKantoorGroep, 02775);
      Map(morvane, kGebruiker, kGebruikerGroep, 0700);
      Map(instellingen, kGebruiker, kGebruikerGroep, 0700);
      if (verwisseld) {
        fs::rename(morvane, data / "Morvane.oud");
        Map(morvane, kCollega, kCollega, 02777);
        Map(instellingen, kCollega, kCollega, 02777);
      }
      const TKindUitkomst uit = InKind(b.schrijf, 20, true);
      ASSERT_TRUE(uit.beeindigd);
      if (!verwisseld) {
        EXPECT_EQ(uit.tekst, "");
        EXPECT_TRUE(fs::exists(b.gemaakt())) << b.gemaakt();
        continue;
      }
      EXPECT_NE(uit.tekst, "") << "written in the colleague's folder";
      EXPECT_EQ(Ingangen(instellingen), 0u) << "something was made in the colleague's folder";
      EXPECT_EQ(Ingangen(morvane), 1u);
      if (uit.tekst != "niet vastgelegd") {
        EXPECT_NE(uit.tekst.find(morvane.string()), std::string::npos) << uit.tekst;
        EXPECT_NE(uit.tekst.find(kCollegaNaam), std::string::npos) << uit.tekst;
      }
    }
  }
}

}  // namespace
