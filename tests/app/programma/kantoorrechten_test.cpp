// Whom a file the program makes is for follows from the folder it lands in,
// by one rule: in a folder the office shares (its group's where someone
// else opened it to that group, or by the set-group-id bit or a group that
// is not the user's login group; its default ACL's; or its owner's, who
// shares it with the user by ACL entries) the office opens, changes and
// replaces it; anywhere else, the user's own folder of a login group every
// account has included, no one but the user reads it. Every kind of file
// the program makes in a storage area (the office data, a return, a PDF, a
// send file, the sending queue), made by the program's own writer, as the
// test's own accounts (a user, a colleague in the office's group, an
// outsider, two accounts that share one login group, and two whose login
// group is the office's), each in a forked child. The scene is set up as
// root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "afdrukstart.h"
#include "foundation/inifiles.h"
#include "foundation/sharedfile.h"
#include "foundation/boundedwait.h"
#include "platform/atomicfile.h"
#include "platform/messages.h"
#include "print/output/afdruklaag.h"
#include "returndata/records/office.h"
#include "returndata/records/returnfile.h"
#include "foundation/inifile.h"
#include "foundation/sysinfo.h"
#include "ui/screens/reference/zylscrambler.h"
#include "xbrl/sending/uitstel.h"
#include "kantoorsoorten.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/acl.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/statuslijst.h"

// Named: the test sources are compiled in batches.
namespace kantoorrechten {

namespace fs = std::filesystem;
namespace ta = testaccounts;

using kantoorsoorten::Soort;

// The kinds of file shared with the office, and the sending queue.
std::vector<Soort> Soorten() {
  std::vector<Soort> soorten = kantoorsoorten::Soorten();
  soorten.push_back(
      Soort{"the sending queue", "Waiting.bpi",
       [](const fs::path& map, const std::string& inhoud) -> std::string {
         TTermijn termijn;
         try {
           Tvm::TStatuslijst lijst(termijn);
           lijst.SetFileNaam((map / "Waiting.bpi").string());
           if (!lijst.LeesLijst(1, false)) return "niet gelezen";
           TVerzendStatusRec rec;
           rec.BerichtID = inhoud.substr(0, 8);
           rec.Naam = inhoud;
           lijst.Add(Tvm::MaakStatusRec(rec));
           return lijst.SchrijfLijst() ? "" : "niet geschreven";
         } catch (const std::exception& e) {
           return e.what();
         }
       },
       [](const fs::path& map) -> std::string {
         TTermijn termijn;
         try {
           Tvm::TStatuslijst lijst(termijn);
           lijst.SetFileNaam((map / "Waiting.bpi").string());
           return lijst.LeesLijst(2, true) && lijst.Count() > 0 ? "gelezen" : "niet gelezen";
         } catch (const std::exception& e) {
           return std::string("niet gelezen: ") + e.what();
         }
       },
       true});
  return soorten;
}

constexpr uid_t kDeGebruiker = static_cast<uid_t>(-2);  // the row's user
constexpr gid_t kEigen = static_cast<gid_t>(-2);        // the row's user's login group

struct Map {
  const char* wat;
  const TGebruiker* wie;     // the user who makes the file
  const TGebruiker* ander;   // who opens and replaces it (office) or may not read it (elsewhere)
  bool vanKantoor;
  uid_t eigenaar;
  gid_t groep;
  mode_t modus;
  std::vector<acl::Regel> acl;  // access and default ACL alike (empty: none)
  gid_t verwachtGroep;
  // The named entries and mask of the new file, where they are not the
  // folder's named entries with a mask to read and write ('' where they are).
  std::string benoemd = "";
  std::vector<acl::Regel> standaard = {};  // its default ACL where it is not 'acl'
};

std::vector<Map> Mappen() {
  const std::vector<acl::Regel> groepAcl = {{acl::Eigenaar, 7}, {acl::EigenGroep, 7},
                                            {acl::Groep, 7, ta::kKantoor}, {acl::Masker, 7}, {acl::Anderen, 0}};
  // An office of two named in it, each of them, so that either's folder
  // is the other's too.
  const std::vector<acl::Regel> collegaAcl = {{acl::Eigenaar, 7},   {acl::Gebruiker, 7, ta::kGebruiker.uid},
                                              {acl::Gebruiker, 7, ta::kCollega.uid}, {acl::EigenGroep, 7},
                                              {acl::Masker, 7},    {acl::Anderen, 0}};
  // setfacl -m u:bxgebruiker:rwx -m d:u:bxgebruiker:rwx on the colleague's
  // own 0700 folder: the colleague shares it with the user alone.
  const std::vector<acl::Regel> gedeeldMetGebruiker = {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, ta::kGebruiker.uid},
                                                       {acl::EigenGroep, 0}, {acl::Masker, 7}, {acl::Anderen, 0}};
  // setfacl -m u:bxgebruiker:rwx -m u:bxmedew1:rwx -m d:u:bxmedew1:rwx on
  // the colleague's own 0700 folder: the user is let in by the access ACL
  // alone, a third person by the default ACL too.
  const std::vector<acl::Regel> derdeBinnen = {{acl::Eigenaar, 7},   {acl::Gebruiker, 7, ta::kGebruiker.uid},
                                               {acl::Gebruiker, 7, ta::kMedew1.uid}, {acl::EigenGroep, 0},
                                               {acl::Masker, 7},    {acl::Anderen, 0}};
  const std::vector<acl::Regel> derdeStandaard = {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, ta::kMedew1.uid},
                                                  {acl::EigenGroep, 0}, {acl::Masker, 7}, {acl::Anderen, 0}};
  return {
      {"the office's 2775 folder, a colleague's", &ta::kGebruiker, &ta::kCollega, true, ta::kCollega.uid,
       ta::kKantoor, 02775, {}, ta::kKantoor},
      {"the office's 2770 group folder", &ta::kGebruiker, &ta::kCollega, true, 0, ta::kKantoor, 02770, {},
       ta::kKantoor},
      {"the office group's 0770 folder that does not pass its group on", &ta::kGebruiker, &ta::kCollega, true, 0,
       ta::kKantoor, 0770, {}, ta::kKantoor},
      {"the user's folder shared by a group's ACL entries", &ta::kGebruiker, &ta::kCollega, true, kDeGebruiker,
       kEigen, 0770, groepAcl, kEigen},
      {"the user's folder shared by a colleague's ACL entries", &ta::kGebruiker, &ta::kCollega, true, kDeGebruiker,
       kEigen, 0770, collegaAcl, kEigen},
      {"a login group's 2775 folder: the set-group-id bit chose the group", &ta::kLid1, &ta::kLid2, true,
       kDeGebruiker, kEigen, 02775, {}, ta::kUsers},
      {"a login group's 0775 folder every account has", &ta::kLid1, &ta::kLid2, false, kDeGebruiker, kEigen, 0775,
       {}, ta::kUsers},
      {"the user's 0700 folder", &ta::kGebruiker, &ta::kCollega, false, kDeGebruiker, kEigen, 0700, {}, kEigen},
      {"the user's 0755 folder", &ta::kGebruiker, &ta::kCollega, false, kDeGebruiker, kEigen, 0755, {}, kEigen},
      {"a sticky 1777 folder", &ta::kGebruiker, &ta::kCollega, false, 0, 0, 01777, {}, kEigen},
      // An office whose accounts have the office's group as their login
      // group (useradd -g): what the administrator opened to that group is
      // the office's, with or without the set-group-id bit; the user's own
      // folder that the umask left open to it is not.
      {"an administrator's 0770 folder of the office's login group", &ta::kMedew1, &ta::kMedew2, true, 0,
       ta::kMedewerkers, 0770, {}, ta::kMedewerkers},
      {"an administrator's 2770 folder of the office's login group", &ta::kMedew1, &ta::kMedew2, true, 0,
       ta::kMedewerkers, 02770, {}, ta::kMedewerkers},
      {"the user's own 0775 folder of the office's login group", &ta::kMedew1, &ta::kMedew2, false, kDeGebruiker,
       kEigen, 0775, {}, kEigen},
      // What the user makes in a folder the colleague shares with the user
      // is the colleague's too, by a named entry of its own.
      {"a colleague's own folder shared with the user by a user ACL", &ta::kGebruiker, &ta::kCollega, true,
       ta::kCollega.uid, ta::kCollega.gid, 0700, gedeeldMetGebruiker, kEigen,
       "2:" + std::to_string(ta::kGebruiker.uid) + ":7 2:" + std::to_string(ta::kCollega.uid) + ":6 16:0:6 "},
      // A colleague's own folder whose default ACL shares it with a third
      // person: that person gets what it gives, and the colleague, who let
      // the user in, a named entry of its own.
      {"a colleague's own folder whose default ACL names a third person", &ta::kGebruiker, &ta::kCollega, true,
       ta::kCollega.uid, ta::kCollega.gid, 0700, derdeBinnen, kEigen,
       "2:" + std::to_string(ta::kCollega.uid) + ":6 2:" + std::to_string(ta::kMedew1.uid) + ":7 16:0:6 ",
       derdeStandaard},
  };
}

std::string Rechten(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return "weg";
  char uit[64];
  std::snprintf(uit, sizeof uit, "%u %o %u", static_cast<unsigned>(st.st_uid),
                static_cast<unsigned>(st.st_mode & 07777), static_cast<unsigned>(st.st_gid));
  return uit;
}

std::string Verwacht(uid_t eigenaar, mode_t modus, gid_t groep) {
  char uit[64];
  std::snprintf(uit, sizeof uit, "%u %o %u", static_cast<unsigned>(eigenaar), static_cast<unsigned>(modus),
                static_cast<unsigned>(groep));
  return uit;
}

// The named entries of a file's ACL and its mask.
std::string Benoemd(const fs::path& p) {
  std::string uit;
  for (const acl::Regel& r : acl::Lees(p.string()))
    if (r.soort == acl::Gebruiker || r.soort == acl::Groep || r.soort == acl::Masker)
      uit += std::to_string(r.soort) + ":" + std::to_string(r.id) + ":" + std::to_string(r.rechten) + " ";
  return uit;
}

class KantoorRechten : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
    openForOtherUsers(xdg.tmp.path());
    if (!acl::Ondersteund(xdg.tmp.path().string())) GTEST_SKIP() << "this file system keeps no ACLs";
    for (const TGebruiker* wie : {&ta::kGebruiker, &ta::kCollega, &ta::kLid1, &ta::kLid2, &ta::kMedew1, &ta::kMedew2})
      thuis[wie->uid] = kantoorsoorten::MaakThuis(xdg.tmp.path(), "thuis-" + std::to_string(wie->uid), wie->uid, wie->gid);
  }

  std::string Als(const TGebruiker& wie, const std::function<std::string()>& stap) {
    return kantoorsoorten::Als(wie, thuis[wie.uid], stap);
  }

  fs::path MaakMap(const Map& m, const std::string& naam) {
    const fs::path p = xdg.tmp.path() / naam;
    koppelingen::Map(p, m.eigenaar == kDeGebruiker ? m.wie->uid : m.eigenaar, m.groep == kEigen ? m.wie->gid : m.groep,
                     m.modus);
    if (!m.acl.empty()) {
      EXPECT_EQ(acl::Zet(p.string(), m.acl), 0);
      EXPECT_EQ(acl::ZetStandaard(p.string(), m.standaard.empty() ? m.acl : m.standaard), 0);
    }
    return p;
  }

  XdgOmgeving xdg;
  std::map<uid_t, fs::path> thuis;
};

TEST_F(KantoorRechten, InTheOfficesFoldersTheOfficeOpensAndReplacesElsewhereNoOneButTheUserReads) {
  int n = 0;
  for (const Soort& s : Soorten()) {
    for (const Map& m : Mappen()) {
      SCOPED_TRACE(std::string(s.wat) + " in " + m.wat);
      const fs::path folder = MaakMap(m, "map" + std::to_string(++n));
      const fs::path bestand = folder / s.naam;
      const TGebruiker& wie = *m.wie;
      const TGebruiker& ander = *m.ander;
      const gid_t groep = m.verwachtGroep == kEigen ? wie.gid : m.verwachtGroep;
      ASSERT_EQ(Als(wie, [&] { return s.schrijf(folder, "Kantoor Noord"); }), "");
      if (!m.vanKantoor) {
        EXPECT_EQ(Rechten(bestand), Verwacht(wie.uid, 0600, groep));
        for (const TGebruiker* wieNiet : {&ta::kCollega, &ta::kLid1, &ta::kLid2, &ta::kMedew2, &ta::kBuiten})
          if (wieNiet != &wie) {
            EXPECT_EQ(WatMag(*wieNiet, bestand.string()), "--") << wieNiet->uid;
          }
        const std::string gelezen = Als(ander, [&] { return s.lees(folder); });
        EXPECT_EQ(gelezen.rfind("niet gelezen", 0), 0u) << gelezen;
        continue;
      }
      EXPECT_EQ(Rechten(bestand), Verwacht(wie.uid, 0660, groep));
      const std::string acl = Benoemd(bestand);
      if (!m.benoemd.empty()) {
        EXPECT_EQ(acl, m.benoemd);
      } else if (!m.acl.empty()) {
        // The default ACL's entry, its mask letting it read and write.
        std::string verwacht;
        for (const acl::Regel& r : m.acl)
          if (r.soort == acl::Gebruiker || r.soort == acl::Groep)
            verwacht += std::to_string(r.soort) + ":" + std::to_string(r.id) + ":7 ";
        EXPECT_EQ(acl, verwacht + "16:0:6 ");
      }
      EXPECT_EQ(WatMag(ander, bestand.string()), "rw");
      EXPECT_EQ(WatMag(ta::kBuiten, bestand.string()), "--");
      const std::string gelezen = Als(ander, [&] { return s.lees(folder); });
      EXPECT_NE(gelezen.rfind("niet gelezen", 0), 0u) << gelezen;
      if (!s.collegaVervangt) continue;
      // The colleague's own save over it: the office's file stays the
      // office's, with its group and its ACL.
      std::string vraag = s.vraag;
      if (const std::size_t at = vraag.find('@'); at != std::string::npos) vraag.replace(at, 1, bestand.string());
      EXPECT_EQ(Als(ander, [&] { return s.schrijf(folder, "Kantoor Zuid"); }), vraag);
      // Shared by its ACL, the file was in the user's own group, which the
      // colleague cannot give: the colleague's own then, which gets nothing
      // by the owning group's entry, as before. The ACL's entries stay (the
      // old owner's added where the office's does not let it in).
      EXPECT_EQ(Rechten(bestand), Verwacht(ander.uid, 0660, m.acl.empty() ? groep : ander.gid));
      if (!m.acl.empty()) {
        EXPECT_NE(Benoemd(bestand).find(acl), std::string::npos) << Benoemd(bestand);
        EXPECT_EQ(WatMag(ta::kLid1, bestand.string()), "--");
      }
      EXPECT_EQ(WatMag(wie, bestand.string()), "rw");
      EXPECT_EQ(WatMag(ta::kBuiten, bestand.string()), "--");
    }
  }
}

// The other files the program makes where the office works, each by its
// own writer, in the office group's 0770 folder that does not pass its
// group on: the shared settings, the deferral file with its guards, the
// sending queue with its lock, a system-info document, the reference
// document and a rich-text file of a print run. Every one is the office's
// group's, 0660, and the colleague opens it; a system-info document there
// already keeps its own rights.
TEST_F(KantoorRechten, EveryOtherWriterInTheOfficesFolderGivesTheOfficeItsFiles) {
  const Map kantoor{"", &ta::kGebruiker, &ta::kCollega, true, 0, ta::kKantoor, 0770, {}, ta::kKantoor};
  const fs::path map = MaakMap(kantoor, "kantoor");
  const fs::path bestaand = map / "Bestaand.txt";
  koppelingen::Schrijf(bestaand, "oud");
  ASSERT_EQ(::chown(bestaand.c_str(), ta::kGebruiker.uid, ta::kGebruiker.gid), 0);
  const std::vector<acl::Regel> eigen = {{acl::Eigenaar, 6}, {acl::Gebruiker, 4, ta::kBuiten.uid},
                                         {acl::EigenGroep, 0}, {acl::Masker, 4}, {acl::Anderen, 0}};
  ASSERT_EQ(acl::Zet(bestaand.string(), eigen), 0);
  const std::string gezegd = Als(ta::kGebruiker, [&]() -> std::string {
    TTermijn termijn;
    std::string uit;
    try {
      TIniFile(map / "Gedeeld.ini", true).WriteString("Kantoor", "Naam", "Noord", termijn);
    } catch (const std::exception& e) {
      uit += std::string("ini: ") + e.what() + "\n";
    }
    Tvm::ZetUitstelMap(map.string() + "/");
    if (Tvm::OpenUitstelBestand(2, termijn) != 0) uit += "uitstel niet geopend\n";
    Tvm::SluitUitstelBestand(2, termijn);
    Tvm::WisUitstelToestand();
    uit += Soorten()[4].schrijf(map, "Kantoor Noord");
    if (!wtAlg32::SaveDocumentnaarBestand("Systeeminformatie", map.string(), "Systeem.txt", termijn))
      uit += "systeeminformatie niet opgeslagen\n";
    if (!wtAlg32::SaveDocumentnaarBestand("Nieuw", map.string(), "Bestaand.txt", termijn))
      uit += "bestaand niet vervangen\n";
    if (!TZylScrambler::WriteFile((map / "Naslag.zyl").string(), "Naslagdocument", 16, 2))
      uit += "naslag niet geschreven\n";
    // A print run to a rich-text file for the word processor.
    StartAfdrukLaag(4);
    Bestandsnaam = (map / "Brief.rtf").string();
    if (!AfdrukTaak([](int) {
          PrintRegel("Kantoor Noord");
          PrintBuffer();
        }))
      uit += "rtf niet gemaakt\n";
    HerstelAfdrukLaag();
    return uit;
  });
  ASSERT_EQ(gezegd, "");
  EXPECT_EQ(koppelingen::Lees(bestaand), "Nieuw");
  EXPECT_EQ(Rechten(bestaand), Verwacht(ta::kGebruiker.uid, 0640, ta::kGebruiker.gid));
  EXPECT_EQ(acl::Lees(bestaand.string()), eigen);
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(map)) {
    const std::string naam = e.path().filename().string();
    namen.push_back(naam);
    if (naam == "Bestaand.txt") continue;
    SCOPED_TRACE(naam);
    EXPECT_EQ(Rechten(e.path()), Verwacht(ta::kGebruiker.uid, 0660, ta::kKantoor));
    EXPECT_EQ(WatMag(ta::kCollega, e.path().string()), "rw");
    EXPECT_EQ(WatMag(ta::kBuiten, e.path().string()), "--");
  }
  std::sort(namen.begin(), namen.end());
  // Each writer made its file (the guards of the deferral file stay, as the
  // queue's lock does).
  for (const char* naam : {"Brief.rtf", "Gedeeld.ini", "Naslag.zyl", "Systeem.txt", "Waiting.bpi"})
    EXPECT_TRUE(std::binary_search(namen.begin(), namen.end(), naam)) << naam;
  EXPECT_GE(namen.size(), 9u) << ::testing::PrintToString(namen);
}

}  // namespace kantoorrechten
