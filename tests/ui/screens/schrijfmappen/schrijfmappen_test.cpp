// Every file the program writes and reads back, in a folder of the user's
// own that the user may write in but not list (0300, as a drop folder):
// the kernel lets the user make, replace, read and remove files there by
// their names, so each writer makes its file there and each reader reads
// it back, as the return's own save does. Run as the tests' own user
// (root would pass any mode), each row in a child of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/dates.h"
#include "foundation/fileutils.h"
#include "foundation/inifile.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/filerights.h"
#include "platform/messages.h"
#include "print/output/documentbestand.h"
#include "returndata/records/office.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/as_other_user.h"
#include "tests/support/test_accounts.h"
#include "tests/support/thuis_van_gebruiker.h"
#include "tests/xbrl/tvmwereld.h"
#include "ui/screens/tools/bladwijzers/bladwijzerbestanden.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/statusrec.h"

namespace {

namespace fs = std::filesystem;

// The bytes of a file as the user's own reader gets them ("" where none).
std::string Lees(const std::string& pad) {
  std::string bytes;
  return platform::readWholeFile(pad, bytes) ? bytes : std::string();
}

// A document of a print run (a PDF, or rich text): looked at as the run
// looks before it asks, written, looked at again (now the user's own, to
// be asked about) and replaced; what the folder holds then.
std::string Document(const std::string& pad, const std::string& eerst, const std::string& daarna) {
  std::string reden;
  TAangifteOpSchijf gezien;
  if (BekijkDocumentPlek(pad, reden, gezien) != TDocumentPlek::Vrij) return "eerste blik: " + reden;
  SchrijfDocument(pad, eerst, gezien);
  if (BekijkDocumentPlek(pad, reden, gezien) != TDocumentPlek::Eigen) return "tweede blik: " + reden;
  SchrijfDocument(pad, daarna, gezien);
  return Lees(pad);
}

// The editor's own document: saved, saved over, and opened as the editor
// opens one.
std::string EditorDocument(const std::string& pad) {
  SchrijfGekozenDocument(pad, "{\\rtf1 eerst}", NeemDocumentOpSchijf(pad));
  SchrijfGekozenDocument(pad, "{\\rtf1 daarna}", NeemDocumentOpSchijf(pad));
  return Lees(pad);
}

// The office data: the dialog's first read finds nothing there (and says
// nothing), its close writes the file, the next opening reads it back.
std::string Kantoorgegevens(const std::string& map) {
  platform::ScopedRecordingMessages boxen;
  returndata::KantoorOpslaggebied = map + "/";
  returndata::WisKantoorgegevens();
  std::string uit = returndata::LeesKantoor() ? "gelezen" : "leeg";
  returndata::KantoorGegevens.Naam1 = "Kantoor Zuid";
  std::string waarom;
  if (!returndata::SchrijfKantoor(&waarom)) return uit + "; niet geschreven: " + waarom;
  returndata::WisKantoorgegevens();
  uit += returndata::LeesKantoor() ? "; teruggelezen: " + returndata::KantoorGegevens.Naam1 : "; niet teruggelezen";
  for (const auto& c : boxen.service.calls()) uit += "\n" + c.text;
  return uit;
}

// A settings file: a value written, and read back by another reader.
std::string Instellingen(const std::string& pad) {
  TTermijn termijn;
  TIniFile(pad).WriteString("Mappen", "Teksten", "/tekst", termijn);
  TIniFile(pad).WriteString("Mappen", "Kantoor", "/kantoor", termijn);
  TIniFile terug(pad);
  return terug.ReadString("Mappen", "Teksten", "") + " " + terug.ReadString("Mappen", "Kantoor", "");
}

// The two bookmark files, written and read back as a pair.
std::string Bladwijzers(const std::string& map) {
  const TBladwijzerBestanden bestanden{map + "/Boedix_1.blz", map + "/Boedix_2.blz"};
  std::vector<TBladwijzerKnoop> knopen(2);
  knopen[0] = {0, "Aangifte", true, ""};
  knopen[1] = {1, "Overledene", false, "\\Personalia\\Overledene"};
  SchrijfBladwijzers(bestanden, knopen);
  std::vector<TBladwijzerKnoop> terug;
  if (LeesBladwijzers(bestanden, terug) != TBladwijzerLaden::Geladen) return "niet teruggelezen";
  std::string uit;
  for (const auto& k : terug) uit += k.Tekst + (k.IsMap ? "/" : "=" + k.Pad) + " ";
  return uit;
}

// A message handed to the sending module: its send file, its status file
// (with a status that has one) and the waiting queue, each read back by the
// program's reader of that file.
const std::vector<std::string> kVerzendRegels{
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\">"
    "</xbrli:xbrl>"};

TVerzendStatusRec Bericht(const std::string& id, int status) {
  TVerzendStatusRec r = tvmtest::Bericht(id);
  r.Bestandsnaam = "devries.erf";
  r.VerzendStatus = status;
  return r;
}

std::string Verzendbestand(const std::string& data) {
  TTermijn termijn;
  std::string melding;
  if (!Tvm::ZetInTVM(Bericht("ERF1", 100), kVerzendRegels, {}, melding, termijn)) return "niet geplaatst: " + melding;
  std::string bytes;
  if (!LeesGedeeld(data + "Verzenden/EDIfact/ERF1.xbrl", bytes, 1u << 20, melding, TEigendom::AlleenEigen))
    return "niet teruggelezen: " + melding;
  return bytes.substr(0, 21);
}

std::string Statusbestand(const std::string& data) {
  TTermijn termijn;
  std::string melding;
  TVerzendStatusRec bericht = Bericht("ERF1", 10);
  bericht.BerichtIDPartner = "ERF1P";
  if (!Tvm::ZetInTVM(bericht, kVerzendRegels, {}, melding, termijn)) return "niet geplaatst: " + melding;
  Tvm::TGedeeldeIni status(data + "Verzenden/EDIfact/ERF1.sts", TEigendom::AlleenEigen);
  return status.Ini().ReadString("TvmStatus", "BerichtID", "") + " " +
         status.Ini().ReadString("TvmStatus", "BerichtIDPartner", "");
}

std::string Wachtrij(const std::string& data) {
  TTermijn termijn;
  std::string melding;
  // The second hand-over (another return) reads the queue the first wrote,
  // and adds to it.
  TVerzendStatusRec ander = Bericht("ERF2", 100);
  ander.FiNummer = "111222333";
  for (const TVerzendStatusRec& bericht : {Bericht("ERF1", 100), ander})
    if (!Tvm::ZetInTVM(bericht, kVerzendRegels, {}, melding, termijn))
      return bericht.BerichtID + " niet geplaatst: " + melding;
  std::string q;
  if (!LeesGedeeld(data + "Status/Waiting.bpi", q, 1u << 20, melding, TEigendom::AlleenEigen))
    return "niet teruggelezen: " + melding;
  std::string uit;
  for (std::size_t i = 0; i + TStatusRec::Grootte <= q.size(); i += TStatusRec::Grootte)
    uit += TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i).BerichtID() + " ";
  return uit;
}

// A storage area's check on a file system without unnamed files: a named
// test file made and removed again (the folder, held only as a place,
// cannot be locked for the removal).
std::string OpslaggebiedCheck(const std::string& map) {
  platform::ScopedRecordingMessages boxen;
  foundation_test::ZetProefMetNaam(true);
  TTermijn termijn;
  std::string fout;
  std::string uit = EnsureDir(map, fout, termijn) ? "bruikbaar" : "niet bruikbaar: " + fout;
  for (const auto& c : boxen.service.calls()) uit += "\n" + c.text;
  return uit;
}

struct TRij {
  const char* wat;
  // 'map': the user's 0300 folder; 'data': the sending area, its own
  // folders each 0300 as well.
  std::function<std::string(const std::string& map, const std::string& data)> stap;
  const char* verwacht;
  // The files the row leaves in 'map' (and nothing else there), or in the
  // sending area below 'data'.
  std::vector<std::string> bestanden;
};

const TRij kRijen[] = {
    {"a print run's PDF",
     [](const std::string& map, const std::string&) {
       return Document(map + "/r Overig.pdf", "%PDF-1.4 eerste", "%PDF-1.4 tweede");
     },
     "%PDF-1.4 tweede",
     {"r Overig.pdf"}},
    {"a print run's rich text",
     [](const std::string& map, const std::string&) {
       return Document(map + "/r Overig.rtf", "{\\rtf1 eerste}", "{\\rtf1 tweede}");
     },
     "{\\rtf1 tweede}",
     {"r Overig.rtf"}},
    {"the editor's document",
     [](const std::string& map, const std::string&) { return EditorDocument(map + "/brief.rtf"); },
     "{\\rtf1 daarna}",
     {"brief.rtf"}},
    {"the office data, through the dialog's reader",
     [](const std::string& map, const std::string&) { return Kantoorgegevens(map); },
     "leeg; teruggelezen: Kantoor Zuid",
     {"Kant2021"}},
    {"a settings file",
     [](const std::string& map, const std::string&) { return Instellingen(map + "/Boedix.ini"); },
     "/tekst /kantoor",
     {"Boedix.ini"}},
    {"the bookmarks",
     [](const std::string& map, const std::string&) { return Bladwijzers(map); },
     "Aangifte/ Overledene=\\Personalia\\Overledene ",
     {"Boedix_1.blz", "Boedix_2.blz"}},
    {"a storage area's check by a named test file",
     [](const std::string& map, const std::string&) { return OpslaggebiedCheck(map); },
     "bruikbaar",
     {}},
    {"the send file",
     [](const std::string&, const std::string& data) { return Verzendbestand(data); },
     "<?xml version=\"1.0\" e",
     {"Verzenden/EDIfact/ERF1.xbrl"}},
    {"the status file",
     [](const std::string&, const std::string& data) { return Statusbestand(data); },
     "ERF1 ERF1P",
     {"Verzenden/EDIfact/ERF1.sts"}},
    {"the waiting queue",
     [](const std::string&, const std::string& data) { return Wachtrij(data); },
     "ERF1 ERF2 ",
     {"Status/Waiting.bpi"}},
};

// Root hands the folder to the user and closes it for listing.
void AlsInworpmap(const fs::path& map, uid_t wie) {
  fs::create_directories(map);
  ASSERT_EQ(::chown(map.c_str(), wie, wie), 0);
  ASSERT_EQ(::chmod(map.c_str(), 0300), 0);
}

TEST(SchrijfMappen, EveryWriterMakesItsFileInAFolderTheUserMayWriteInButNotListAndReadsItBack) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5);
  for (const TRij& rij : kRijen) {
    SCOPED_TRACE(rij.wat);
    // The sending area in the database mode, where a status of 10 has a
    // status file and one of 100 goes into the queue.
    TvmWereld w("db");
    GeefAan(w.dir.path(), gebruiker.uid);
    openForOtherUsers(w.dir.path());
    const fs::path map = w.dir.path() / "inworp";
    AlsInworpmap(map, gebruiker.uid);
    for (const char* eigen : {"Status", "Verzenden", "Verzenden/EDIfact", "Verzendverslagen"})
      AlsInworpmap(w.data + eigen, gebruiker.uid);
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
      try {
        return rij.stap(map.string(), w.data);
      } catch (const std::exception& e) {
        return "uitzondering: " + std::string(e.what());
      }
    });
    vanGebruiker.reset();
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    EXPECT_EQ(kind.tekst, rij.verwacht);
    // Nothing else: no temporary file or test file is left behind.
    std::vector<std::string> inMap;
    for (const auto& e : fs::directory_iterator(map)) inMap.push_back(e.path().filename().string());
    std::sort(inMap.begin(), inMap.end());
    std::vector<std::string> verwacht;
    for (const std::string& naam : rij.bestanden)
      if (naam.find('/') == std::string::npos) verwacht.push_back(naam);
    EXPECT_EQ(inMap, verwacht);
    for (const std::string& naam : rij.bestanden) {
      const fs::path pad = naam.find('/') == std::string::npos ? map / naam : fs::path(w.data + naam);
      struct stat st {};
      EXPECT_EQ(::lstat(pad.c_str(), &st), 0) << pad;
      EXPECT_TRUE(S_ISREG(st.st_mode)) << pad;
      EXPECT_EQ(st.st_uid, gebruiker.uid) << pad;
    }
  }
  StrTypes::LosVasteKlok();
}

// What the program takes back of its own goes from such a folder too: a
// send file whose status file cannot be written (a folder stands under its
// name) is removed again. The folder cannot be locked there (it is held
// only as a place): the removal goes on as on a file system without locks.
TEST(SchrijfMappen, ASendFileTakenBackGoesFromAFolderTheUserMayWriteInButNotList) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5);
  {
    TvmWereld w("db");
    GeefAan(w.dir.path(), gebruiker.uid);
    openForOtherUsers(w.dir.path());
    for (const char* eigen : {"Status", "Verzenden", "Verzenden/EDIfact", "Verzendverslagen"})
      AlsInworpmap(w.data + eigen, gebruiker.uid);
    fs::create_directories(w.data + "Verzenden/EDIfact/ERF3.sts");
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
      TTermijn termijn;
      std::string melding;
      const bool geplaatst = Tvm::ZetInTVM(Bericht("ERF3", 10), kVerzendRegels, {}, melding, termijn);
      return std::string(geplaatst ? "geplaatst\n" : "niet geplaatst\n") + melding;
    });
    vanGebruiker.reset();
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    const std::string bestand = w.data + "Verzenden/EDIfact/ERF3.xbrl";
    EXPECT_EQ(kind.tekst.rfind("niet geplaatst\nKon statusbestand niet schrijven: ", 0), 0u) << kind.tekst;
    EXPECT_NE(kind.tekst.find("Het verzendbestand " + bestand + " is weer verwijderd."), std::string::npos)
        << kind.tekst;
    EXPECT_FALSE(fs::exists(bestand));
  }
  StrTypes::LosVasteKlok();
}

// A folder that truly keeps the user out (a colleague's, 0700): each
// writer and reader says so in the words of the one refusal routine (the
// folder, its owner, whom to ask), never in the system's bare words.
TEST(SchrijfMappen, AFolderThatKeepsTheUserOutIsNamedByTheOneRefusalRoutine) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  struct TGeval {
    const char* wat;
    std::function<std::string(const std::string& dicht)> stap;
    // Said as the routine says it for the folder by itself; else (the
    // office's storage area) in the storage areas' frame of the same words.
    bool zoAlsDeMap;
    // The closed folder: where the row's file lies.
    std::function<fs::path(const TvmWereld&)> waar = [](const TvmWereld& w) { return w.dir.path() / "dicht"; };
  };
  const TGeval gevallen[] = {
      {"a print run's PDF, at the look before the question",
       [](const std::string& dicht) {
         std::string reden;
         TAangifteOpSchijf gezien;
         return BekijkDocumentPlek(dicht + "/r Overig.pdf", reden, gezien) == TDocumentPlek::Geweigerd
                    ? reden
                    : std::string("niet geweigerd");
       },
       true},
      {"the office data, at the dialog's read",
       [](const std::string& dicht) {
         platform::ScopedRecordingMessages boxen;
         returndata::KantoorOpslaggebied = dicht + "/";
         std::string uit = returndata::LeesKantoor() ? "gelezen" : "niet gelezen";
         for (const auto& c : boxen.service.calls()) uit += "\n" + c.text;
         return uit;
       },
       false},
      {"the send file, where the sending area's queue folder is closed",
       [](const std::string& dicht) {
         TTermijn termijn;
         std::string melding;
         (void)dicht;
         Tvm::ZetInTVM(Bericht("ERF1", 100), kVerzendRegels, {}, melding, termijn);
         return melding;
       },
       true, [](const TvmWereld& w) { return fs::path(w.data + "Status"); }},
      {"the settings file for all users, at its look",
       [](const std::string&) {
         platform::ScopedRecordingMessages boxen;
         std::string uit = wtAlg32::BruikbareAlleGebruikersIni().empty() ? "niet gebruikt" : "gebruikt";
         for (const auto& c : boxen.service.calls()) uit += "\n" + c.text;
         return uit;
       },
       true, [](const TvmWereld&) { return fs::path(wtAlg32::GetAlleGebruikersIniNaam()).parent_path(); }},
  };
  StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5);
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    TvmWereld w("db");
    GeefAan(w.dir.path(), gebruiker.uid);
    openForOtherUsers(w.dir.path());
    const fs::path dicht = g.waar(w);
    fs::create_directories(dicht);
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    // (After the home is handed to the user: the folder may lie in it.)
    ASSERT_EQ(::chown(dicht.c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.uid), 0);
    ASSERT_EQ(::chmod(dicht.c_str(), 0700), 0);
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
      std::string uit;
      try {
        uit = g.stap(dicht.string());
      } catch (const std::exception& e) {
        uit = "uitzondering: " + std::string(e.what());
      }
      // The routine's words for this folder, as this user meets it.
      return uit + "\n---\n" + platform::folderRefusalText(-1, dicht.string(), EACCES);
    });
    vanGebruiker.reset();
    // A folder outside the world (the home's): gone, so no later test meets it.
    std::error_code ec;
    if (dicht.lexically_relative(w.dir.path()).string().rfind("..", 0) == 0) fs::remove_all(dicht, ec);
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    const std::size_t streep = kind.tekst.rfind("\n---\n");
    ASSERT_NE(streep, std::string::npos) << kind.tekst;
    const std::string gezegd = kind.tekst.substr(0, streep), woorden = kind.tekst.substr(streep + 5);
    if (g.zoAlsDeMap) {
      EXPECT_NE(gezegd.find(woorden), std::string::npos) << gezegd;
    }
    for (const std::string& deel : {"De map " + dicht.string(),
                                    std::string("(eigenaar: bxcollega, groep: bxcollega, rechten: 0700)"),
                                    std::string("Vraag de eigenaar (bxcollega)")})
      EXPECT_NE(gezegd.find(deel), std::string::npos) << deel << "\n" << gezegd;
    EXPECT_EQ(gezegd.find("Toegang geweigerd"), std::string::npos) << gezegd;
  }
  StrTypes::LosVasteKlok();
}

}  // namespace
