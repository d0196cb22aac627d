// The marks of running programs beside the settings keys: programs are
// child processes that make their mark and are then killed (the system
// lets go of their lock, nothing of theirs runs) or end in order.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/tempdir.h"
#include "ui/framework/forms/runmark.h"

namespace {

using Anderen = TLoopMerk::Anderen;

// A program's mark in a child process of its own, held until the child is
// killed or told to end in order. Every wait is on the child's own word
// (a pipe), never on time.
class MerkProgramma {
 public:
  MerkProgramma(const std::string& map, const std::string& bestand) {
    int naarKind[2], vanKind[2];
    if (::pipe(naarKind) != 0 || ::pipe(vanKind) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(naarKind[1]);
      ::close(vanKind[0]);
      char opdracht = 0;
      {
        TLoopMerk merk(map);
        if (!bestand.empty()) merk.ZetBestand(bestand);
        const char klaar = merk.Bruikbaar() ? '1' : '0';
        if (::write(vanKind[1], &klaar, 1) != 1) ::_exit(2);
        if (::read(naarKind[0], &opdracht, 1) != 1) ::_exit(3);
      }  // the orderly end: the mark goes
      ::_exit(0);
    }
    ::close(naarKind[0]);
    ::close(vanKind[1]);
    naarKind_ = naarKind[1];
    char klaar = 0;
    bruikbaar_ = ::read(vanKind[0], &klaar, 1) == 1 && klaar == '1';
    ::close(vanKind[0]);
  }
  ~MerkProgramma() { Dood(); }
  bool Bruikbaar() const { return bruikbaar_; }
  // Killed: no orderly end.
  void Dood() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wacht();
  }
  void EindigInOrde() {
    if (pid_ <= 0) return;
    const char e = 'e';
    if (::write(naarKind_, &e, 1) != 1) ::kill(pid_, SIGKILL);
    Wacht();
  }

 private:
  void Wacht() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    ::close(naarKind_);
  }
  pid_t pid_ = -1;
  int naarKind_ = -1;
  bool bruikbaar_ = false;
};

std::set<std::string> Inhoud(const std::string& map) {
  std::set<std::string> namen;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(map, ec)) namen.insert(e.path().filename().string());
  return namen;
}

// The returns the mark files of the folder name.
std::multiset<std::string> Bestanden(const std::string& map) {
  std::multiset<std::string> uit;
  for (const std::string& naam : Inhoud(map)) {
    if (naam.size() < 8 || naam.substr(naam.size() - 8) != ".bestand") continue;
    std::ifstream f(map + "/" + naam);
    std::stringstream s;
    s << f.rdbuf();
    uit.insert(s.str());
  }
  return uit;
}

}  // namespace

// What a start learns from the others' marks, and what it leaves on disk.
TEST(LoopMerk, AStartClaimsOnlyTheEndOfAProgramThatNoLongerRunsAndNeverWhileAnotherRuns) {
  struct Programma {
    const char* bestand;  // "" for no return open
    enum Einde { Draait, Gedood, InOrde } einde;
  };
  struct Geval {
    const char* waarom;
    std::vector<Programma> programmas;
    Anderen stand;
    std::set<std::string> geclaimd;  // one of these is taken ({""}: none)
    std::multiset<std::string> blijft;  // the returns named on disk afterwards, this start's included
  };
  const Geval gevallen[] = {
      {"no other program: the settings decide", {}, Anderen::Geen, {""}, {}},
      {"one that ended in order leaves nothing", {{"/a/A", Programma::InOrde}}, Anderen::Geen, {""}, {}},
      {"another program runs: nothing claimed, its mark kept", {{"/a/A", Programma::Draait}}, Anderen::Draait, {""},
       {"/a/A"}},
      {"one killed with a return: taken over by this start", {{"/a/A", Programma::Gedood}},
       Anderen::Achtergelaten, {"/a/A"}, {"/a/A"}},
      {"one killed without a return: a bad end with nothing to reopen", {{"", Programma::Gedood}},
       Anderen::Achtergelaten, {""}, {}},
      {"one killed while another runs: nothing claimed, the killed one's mark kept",
       {{"/a/A", Programma::Gedood}, {"/b/B", Programma::Draait}}, Anderen::Draait, {""}, {"/a/A", "/b/B"}},
      {"one ended in order, the other killed: the killed one's return",
       {{"/a/A", Programma::InOrde}, {"/b/B", Programma::Gedood}}, Anderen::Achtergelaten, {"/b/B"}, {"/b/B"}},
      {"both killed: one taken, the other left for the next start",
       {{"/a/A", Programma::Gedood}, {"/b/B", Programma::Gedood}}, Anderen::Achtergelaten, {"/a/A", "/b/B"},
       {"/a/A", "/b/B"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir tmp;
    const std::string map = tmp.file("Boedix2021-lopend");
    std::vector<std::unique_ptr<MerkProgramma>> programmas;
    for (const Programma& p : g.programmas) {
      programmas.push_back(std::make_unique<MerkProgramma>(map, p.bestand));
      ASSERT_TRUE(programmas.back()->Bruikbaar());
    }
    for (std::size_t i = 0; i < g.programmas.size(); ++i) {
      if (g.programmas[i].einde == Programma::Gedood) programmas[i]->Dood();
      if (g.programmas[i].einde == Programma::InOrde) programmas[i]->EindigInOrde();
    }
    std::string eerste;
    {
      TLoopMerk deze(map);
      ASSERT_TRUE(deze.Bruikbaar());
      const TLoopMerk::TBlik blik = deze.BekijkAnderen();
      EXPECT_EQ(blik.stand, g.stand);
      EXPECT_TRUE(g.geclaimd.count(blik.bestand)) << blik.bestand;
      EXPECT_EQ(Bestanden(map), g.blijft);
      eerste = blik.bestand;
      // Private: the folder and every file in it.
      struct stat st{};
      ASSERT_EQ(::stat(map.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u);
      for (const std::string& naam : Inhoud(map)) {
        ASSERT_EQ(::stat((map + "/" + naam).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << naam;
      }
    }
    // This start ended in order, and what it took over with it; the
    // programs still running are killed now. The next start finds what is
    // left, nothing twice.
    programmas.clear();
    std::multiset<std::string> rest = g.blijft;
    if (!eerste.empty()) rest.erase(rest.find(eerste));
    TLoopMerk volgende(map);
    const TLoopMerk::TBlik blik = volgende.BekijkAnderen();
    if (rest.empty()) {
      EXPECT_EQ(blik.stand, Anderen::Geen) << blik.bestand;
    } else {
      EXPECT_EQ(blik.stand, Anderen::Achtergelaten);
      EXPECT_TRUE(rest.count(blik.bestand)) << blik.bestand;
    }
  }
}

// Only a folder of the user's own holds marks: a link under its name is
// not followed, and the start goes by the settings keys alone.
TEST(LoopMerk, AMarkIsMadeOnlyInAFolderOfTheUsersOwn) {
  TempDir tmp;
  std::filesystem::create_directory(tmp.file("elders"));
  std::filesystem::create_directory_symlink(tmp.file("elders"), tmp.file("Boedix2021-lopend"));
  TLoopMerk merk(tmp.file("Boedix2021-lopend"));
  EXPECT_FALSE(merk.Bruikbaar());
  EXPECT_EQ(merk.BekijkAnderen().stand, Anderen::Geen);
  merk.ZetBestand("/a/A");
  EXPECT_TRUE(Inhoud(tmp.file("elders")).empty());
  // A folder left open to others is narrowed first.
  std::filesystem::create_directory(tmp.file("open"));
  ::chmod(tmp.file("open").c_str(), 0777);
  TLoopMerk open(tmp.file("open"));
  EXPECT_TRUE(open.Bruikbaar());
  struct stat st{};
  ASSERT_EQ(::stat(tmp.file("open").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}
