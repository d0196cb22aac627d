// A save of the open return that the file system refuses, in the program's
// own window, as the user meets it: the return's folder no longer lets the
// user write, or no longer lets the user in at all (a colleague removed the
// user's ACL entry, from a folder the group may pass or from one shared by
// that entry alone, also the one above the office's folder the user
// reaches through a link of the user's own, named as the user reached it
// with the colleague's folder that refuses; an ACL mask takes
// the write away, the user's own folder made read-only), a FIFO or a link
// put under the return's name, or a link put under the chosen name while
// Opslaan als asks whether to replace the file there. One box says why
// (a link as a link, not as a folder that was replaced), that nothing was
// saved, that the return is still open with what was typed and that
// Opslaan als saves it elsewhere (for a link under the open return's name,
// the question that offers Opslaan als); the file on disk, and a link,
// stay as they were, and the return still counts as changed.
//
// The user runs the program as an ordinary user in a forked child; what a
// colleague or administrator does meanwhile is done by a helper of root's
// forked before the child gave up root. The scene is set up as root.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/paths.h"
#include "gebruikersprogramma.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/support/acl.h"
#include "tests/support/as_other_user.h"
#include "tests/support/erven2021_fixture.h"
#include "tests/support/ingangen.h"
#include "tests/support/koppelingen.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"

namespace geweigerdeopslag {

namespace fs = std::filesystem;
using gebruikersprogramma::Programma;
using testaccounts::kCollega;
using testaccounts::kGebruiker;
using testaccounts::kKantoor;

// A step of root's while the user's program runs (a colleague's or an
// administrator's doing): forked while the child is still root, it waits
// until the program's side asks, runs the step and says it is done.
class RootHulp {
 public:
  explicit RootHulp(const std::function<void()>& stap) {
    if (::pipe2(naar_, O_CLOEXEC) != 0 || ::pipe2(terug_, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only its own ends: the program's side closing its end ends it.
      ::close(naar_[1]);
      ::close(terug_[0]);
      char c = 0;
      if (::read(naar_[0], &c, 1) == 1) {
        stap();
        (void)!::write(terug_[1], "k", 1);
      }
      ::_exit(0);
    }
    ::close(std::exchange(naar_[0], -1));
    ::close(std::exchange(terug_[1], -1));
  }
  ~RootHulp() {
    for (int fd : {naar_[0], naar_[1], terug_[0], terug_[1]})
      if (fd >= 0) ::close(fd);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  RootHulp(const RootHulp&) = delete;
  RootHulp& operator=(const RootHulp&) = delete;
  // Runs the step and waits for it; false when it could not.
  bool Doe() {
    char c = 0;
    return pid_ > 0 && ::write(naar_[1], "g", 1) == 1 && ::read(terug_[0], &c, 1) == 1;
  }

 private:
  int naar_[2] = {-1, -1}, terug_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// Qt's file dialog stood in for: the name chosen first, then Annuleren
// (the dialog comes back after a failed save); while the question whether
// to replace the file there is up, 'terwijl' runs (another's doing).
struct Dialoog : ZylForms::IBestandsDialoog {
  std::vector<std::string> antwoorden;
  std::function<void()> terwijl;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    if (antwoorden.empty()) return false;
    gekozen = antwoorden.front();
    antwoorden.erase(antwoorden.begin());
    return !gekozen.empty();
  }
  bool MagVervangen(const std::string&, int) override {
    if (terwijl) std::exchange(terwijl, nullptr)();
    return true;
  }
};

std::string Lees(const fs::path& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class GeweigerdeOpslag : public gebruikersprogramma::KantoorScene {
 protected:
  // A return of the user's own in map.
  static fs::path Aangifte(const fs::path& map, const std::string& naam) {
    const fs::path pad = map / (naam + ".E21A");
    std::ofstream(pad, std::ios::binary) << returndata::AangifteNaarBytes(*erven2021fixture::RealistischeAangifte());
    EXPECT_EQ(::chown(pad.c_str(), kGebruiker.uid, kKantoor), 0);
    EXPECT_EQ(::chmod(pad.c_str(), 0660), 0);
    return pad;
  }
};

// The table of refused writes against the box's words: why (the row's
// own), that nothing was saved, that the return is still open with what was
// typed, and the way out (Opslaan als).
TEST_F(GeweigerdeOpslag, EveryRefusedWriteSaysWhyThatNothingWasSavedAndHowToSaveElsewhere) {
  enum class Opdracht { Opslaan, OpslaanAls };
  struct Geval {
    const char* waarom;
    const char* map;  // below the test's folder; the colleague's where it starts with "kantoor"
    Opdracht opdracht;
    bool metAcl;  // needs a file system that keeps ACLs
    std::function<void(const fs::path& map, const fs::path& aangifte)> naOpenen;  // root's doing
    std::string woorden;  // why, '@' for the folder
    // The box is the question after a save that found another file under
    // the return's name (Ja: Opslaan als, Nee: open it again, Annuleren).
    bool vraag = false;
    // The colleague's folder is 0700, shared with the user by a named ACL
    // entry alone (no group passage).
    bool alleenDoorEntry = false;
    // The return lies in the office's folder (2770) inside the colleague's
    // ('map' below it: "sub"), opened through the user's own link to it in
    // the user's home ('#' in the words: the link; '^': the colleague's).
    bool doorKoppeling = false;
  };
  const std::string wie = "deze gebruiker (bxgebruiker)";
  const std::vector<acl::Regel> metGebruiker = {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kGebruiker.uid},
                                                {acl::EigenGroep, 5}, {acl::Masker, 7}, {acl::Anderen, 0}};
  const Geval gevallen[] = {
      {"Ctrl+S after the colleague removed the user's ACL entry from the folder", "kantoor/acl", Opdracht::Opslaan,
       true,
       [](const fs::path& map, const fs::path&) {
         acl::Zet(map.string(), {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kCollega.uid}, {acl::EigenGroep, 5},
                                 {acl::Masker, 7}, {acl::Anderen, 0}});
       },
       "Het bestand kan niet worden geschreven. De map @ bestaat, maar " + wie +
           " mag er geen bestanden in maken (eigenaar: bxcollega, groep: bxkantoor, rechten: 2770, met "
           "toegangsrechten (ACL)). Vraag de eigenaar of de beheerder om rechten."},
      {"Ctrl+S after the colleague removed the user's entry from a 0700 folder shared by that entry alone",
       "kantoor/alleen", Opdracht::Opslaan, true,
       [](const fs::path& map, const fs::path&) {
         // As setfacl -x u:<user> leaves it: the mask cut to the group's nothing.
         acl::Zet(map.string(), {{acl::Eigenaar, 7}, {acl::EigenGroep, 0}, {acl::Masker, 0}, {acl::Anderen, 0}});
       },
       "Het bestand kan niet worden geschreven. De map @ bestaat, maar " + wie +
           " mag er niet in (eigenaar: bxcollega, groep: bxkantoor, rechten: 0700, met toegangsrechten (ACL)): er "
           "kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Vraag de eigenaar (bxcollega) of de "
           "beheerder deze gebruiker toegang tot de map te geven.",
       false, true},
      {"Ctrl+S through the user's own link after the colleague removed the user's entry from the folder above",
       "kantoor/prive", Opdracht::Opslaan, true,
       [](const fs::path& map, const fs::path&) {
         acl::Zet(map.parent_path().string(),
                  {{acl::Eigenaar, 7}, {acl::EigenGroep, 0}, {acl::Masker, 0}, {acl::Anderen, 0}});
       },
       "Het bestand kan niet worden geschreven. De map # (via een koppeling: @) ligt in de map ^, en daar mag " + wie +
           " niet in (eigenaar: bxcollega, groep: bxkantoor, rechten: 0700, met toegangsrechten (ACL)): er kunnen "
           "daarom geen bestanden in # worden gelezen, gemaakt of vervangen. Vraag de eigenaar (bxcollega) of de "
           "beheerder deze gebruiker toegang tot de map ^ te geven.",
       false, true, true},
      {"Ctrl+S after a mask that takes the write away was put on the folder", "kantoor/masker", Opdracht::Opslaan,
       true,
       [](const fs::path& map, const fs::path&) {
         acl::Zet(map.string(), {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kGebruiker.uid}, {acl::EigenGroep, 5},
                                 {acl::Masker, 5}, {acl::Anderen, 0}});
       },
       "Het bestand kan niet worden geschreven. De map @ bestaat, maar " + wie +
           " mag er geen bestanden in maken (eigenaar: bxcollega, groep: bxkantoor, rechten: 2750, met "
           "toegangsrechten (ACL)): haar toegangsrechten (ACL) geven deze gebruiker schrijfrecht, maar het masker "
           "van die toegangsrechten neemt dat weg. Vraag de eigenaar of de beheerder het masker aan te passen."},
      {"Ctrl+S after the user's own folder was made read-only (chmod 0555)", "eigen", Opdracht::Opslaan, false,
       [](const fs::path& map, const fs::path&) { ::chmod(map.c_str(), 0555); },
       "Het bestand kan niet worden geschreven. De map @ is van " + wie +
           ", maar alleen-lezen (rechten: 0555); er kunnen geen bestanden in worden gemaakt. Pas de rechten van de "
           "map aan."},
      {"Ctrl+S after a FIFO was put under the return's name", "fifo", Opdracht::Opslaan, false,
       [](const fs::path&, const fs::path& aangifte) {
         fs::remove(aangifte);
         ::mkfifo(aangifte.c_str(), 0600);
         ::lchown(aangifte.c_str(), kGebruiker.uid, kGebruiker.gid);
       },
       "Onder deze naam staat een FIFO (named pipe); die wordt niet gebruikt. Verwijder die."},
      {"Ctrl+S after a link was put under the return's name", "koppeling-ctrl-s", Opdracht::Opslaan, false,
       [](const fs::path& map, const fs::path& aangifte) {
         fs::remove(aangifte);
         fs::create_symlink(map / "elders" / "Elders.E21A", aangifte);
         ::lchown(aangifte.c_str(), kGebruiker.uid, kGebruiker.gid);
       },
       "Onder deze naam staat een koppeling (symbolische link) naar @/elders/Elders.E21A; die wordt niet gevolgd. "
       "Verwijder de koppeling. Er is niets opgeslagen, ook niet waar de koppeling naar wijst.",
       true},
      {"Opslaan als onto a file there, a link put under the name while the question is up", "koppeling",
       Opdracht::OpslaanAls, false, {},
       "Onder deze naam staat een koppeling (symbolische link) naar @/elders/Elders.E21A; die wordt niet gevolgd. "
       "Verwijder de koppeling. Er is niets opgeslagen, ook niet waar de koppeling naar wijst."},
  };
  const std::vector<std::string> woordenVanElkeBox = {
      "Er is niets opgeslagen",                            // nothing written
      "De aangifte blijft open met wat u hebt ingevoerd",  // still open, with what was typed
      "sla haar zo nodig met Opslaan als onder een andere naam of in een andere map op.",  // the way out
  };
  const std::vector<std::string> woordenVanDeVraag = {
      "Er is niets opgeslagen",
      "Annuleren: niets doen; uw wijzigingen staan dan alleen in dit venster.",
      "Ja: uw wijzigingen opslaan onder een andere naam (Opslaan als).",
  };
  const bool metAcl = acl::Ondersteund(kantoor.string());
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.metAcl && !metAcl) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    const bool vanCollega = std::string(g.map).rfind("kantoor", 0) == 0;
    const fs::path collegaMap = vanCollega ? xdg.tmp.path() / g.map : thuis / "Documenten" / g.map;
    koppelingen::Map(collegaMap, vanCollega ? kCollega.uid : kGebruiker.uid, vanCollega ? kKantoor : kGebruiker.gid,
                     vanCollega && !g.alleenDoorEntry ? 02770 : 0700);
    // Where the return lies, and the folder as the user opens it.
    const fs::path map = g.doorKoppeling ? collegaMap / "sub" : collegaMap;
    fs::path geopend = map;
    if (g.doorKoppeling) {
      koppelingen::Map(map, kCollega.uid, kKantoor, 02770);
      geopend = thuis / "werk";
      fs::create_symlink(fs::canonical(map), geopend);
      ASSERT_EQ(::lchown(geopend.c_str(), kGebruiker.uid, kGebruiker.gid), 0);
    }
    if (vanCollega) {
      ASSERT_EQ(acl::Zet(collegaMap.string(), g.alleenDoorEntry ? std::vector<acl::Regel>{{acl::Eigenaar, 7},
                                                                                   {acl::Gebruiker, 7, kGebruiker.uid},
                                                                                   {acl::EigenGroep, 0},
                                                                                   {acl::Masker, 7},
                                                                                   {acl::Anderen, 0}}
                                                         : metGebruiker),
                0);
    }
    const fs::path aangifte = Aangifte(map, "Jansen");
    const std::string voor = Lees(aangifte);
    // Opslaan als: a file of the user's own under the chosen name, and the
    // folder the link will lead to.
    const fs::path doel = map / "Doel.E21A", elders = map / "elders" / "Elders.E21A";
    if (g.opdracht == Opdracht::OpslaanAls) Aangifte(map, "Doel");
    koppelingen::Map(map / "elders", kGebruiker.uid, kGebruiker.gid, 0700);
    koppelingen::Schrijf(elders, "elders");
    ASSERT_EQ(::chown(elders.c_str(), kGebruiker.uid, kGebruiker.gid), 0);
    // What root does while the user's program runs.
    std::unique_ptr<RootHulp> hulp;
    const std::string uit = InProgramma(
        [&](Programma& p) -> std::string {
          TTermijn termijn;
          if (!p.hoofd().OpenBestandNaVraag((geopend / "Jansen").string(), termijn))
            return "niet geopend\n" + p.Boxen();
          if (!p.Uitgewerkt()) return "niet uitgewerkt na openen\n";
          p.Boxen();
          if (g.naOpenen && !(hulp && hulp->Doe())) return "de stap van root liep niet\n";
          // What the user typed.
          returndata::aangifte().AangifteTeksten.set(returndata::TekstNr{20}, "Getypt");
          GegevensGewijzigd = true;
          Dialoog dialoog;
          ZylForms::ZetBestandsDialoog(&dialoog);
          if (g.opdracht == Opdracht::OpslaanAls) {
            dialoog.antwoorden = {doel.string(), ""};
            // The user's own link, in the user's own folder, to a return in
            // another folder: what the save would follow.
            dialoog.terwijl = [&] {
              fs::remove(doel);
              fs::create_symlink(elders, doel);
            };
            p.hoofd().Actie("mOpslaanAls")->trigger();
          } else {
            p.hoofd().Actie("mOpslaan")->trigger();
          }
          const bool klaar = p.Uitgewerkt();
          ZylForms::ZetBestandsDialoog(nullptr);
          if (!klaar) return "niet uitgewerkt\n";
          return p.Boxen() + (GegevensGewijzigd ? "gewijzigd\n" : "niet gewijzigd\n") + "open: " + HuidigBestand +
                 "\n" + "getypt: " +
                 returndata::aangifte().AangifteTeksten.get(returndata::TekstNr{20}) + "\n";
        },
        [&] {
          if (g.naOpenen) hulp = std::make_unique<RootHulp>([&] { g.naOpenen(map, aangifte); });
        });
    // One box, on the file the save wrote, with the row's why and the
    // words every such box has.
    const fs::path geschreven = g.opdracht == Opdracht::OpslaanAls ? doel : geopend / aangifte.filename();
    const std::string kop = g.vraag ? "box: " + PadInMelding(geschreven.string()) + "\r\n"
                                    : "box: Fout bij het opslaan van " + PadInMelding(geschreven.string()) + "\n\r";
    EXPECT_EQ(uit.rfind(kop, 0), 0u) << uit;
    EXPECT_EQ(uit.find("box: ", 1), std::string::npos) << uit;
    std::string waarom = g.woorden;
    for (const auto& [teken, pad] : {std::pair{'@', fs::canonical(map).string()}, std::pair{'#', geopend.string()},
                                     std::pair{'^', fs::canonical(collegaMap).string()}})
      for (std::size_t at; (at = waarom.find(teken)) != std::string::npos;) waarom.replace(at, 1, pad);
    EXPECT_EQ(uit.find(kop + waarom), 0u) << "why\n" << uit;
    for (const std::string& woorden : g.vraag ? woordenVanDeVraag : woordenVanElkeBox)
      EXPECT_NE(uit.find(woorden), std::string::npos) << woorden << "\n" << uit;
    // Still open as it was, with what was typed, and changed.
    EXPECT_NE(uit.find("\ngewijzigd\nopen: " + (geopend / "Jansen").string() + "\ngetypt: Getypt\n"), std::string::npos)
        << uit;
    // Nothing written: the return as it was, the link a link to the file
    // it led to, that file as it was.
    if (fs::is_regular_file(fs::symlink_status(aangifte))) {
      EXPECT_TRUE(Lees(aangifte) == voor) << "the return on disk was changed";
    }
    if (fs::is_symlink(geschreven)) {
      EXPECT_EQ(fs::read_symlink(geschreven), elders);
    }
    EXPECT_EQ(fs::is_symlink(geschreven), g.woorden.find("Onder deze naam staat een koppeling") != std::string::npos);
    EXPECT_EQ(Lees(elders), "elders");
    std::size_t tijdelijk = 0;
    for (const auto& e : fs::directory_iterator(map)) tijdelijk += e.path().filename().string()[0] == '.';
    EXPECT_EQ(tijdelijk, 0u) << "a temporary file was left";
    // Root's turn to clear up what the user may not.
    ::chmod(map.c_str(), 0700);
  }
}

}  // namespace geweigerdeopslag
