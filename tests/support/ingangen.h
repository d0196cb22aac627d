#pragma once
// What may lie under the name of one of the program's files in a folder that
// others may write in (or in its private folder), and the checks that the
// program neither hung on it, nor changed, made or removed what is not its
// own. A test places one entry per row of kIngangGevallen, runs the
// program's step in a forked child with an alarm (a hang then fails the row
// instead of stopping the test program) and checks the disk afterwards.
//
// The user's own file that a link points at lies outside the folder; its
// bytes, mode and modification time must stay as they were. "Another user's
// file" is a regular file handed to the ordinary user of the checks
// (kGewoneGebruiker, as_other_user.h); only root can do that, so without
// root that row cannot run (Overslaan), and the test notes it as such.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/as_other_user.h"
#include "tests/support/overgeslagenrijen.h"

enum class TIngangSoort {
  Niets,                 // nothing: the step works
  KoppelingNaarBestand,  // a link to a file of the user's
  KoppelingNaarAlleenLezen,
  KoppelingNaarNiets,    // a link to a name where nothing is
  Fifo,
  Map,
  VanAnderen,            // another user's regular file
  Rommel,                // a file of the user's own holding junk
  // About rights: the step runs as an ordinary user (InKind's
  // alsGewoneGebruiker; under root the ordinary user kGewoneGebruiker, and
  // the file is root's), to whom the file is another's that may not be written.
  VanAnderenAlleenLezen,    // another user's file, 0644
  VanAnderenOnschrijfbaar,  // another user's file, 0444
};

struct TIngangGeval {
  TIngangSoort soort;
  const char* waarom;
};

inline constexpr TIngangGeval kIngangGevallen[] = {
    {TIngangSoort::Niets, "nothing under the name: the step works"},
    {TIngangSoort::KoppelingNaarBestand, "a link to the user's letter: not followed"},
    {TIngangSoort::KoppelingNaarAlleenLezen, "a link to a read-only letter: not followed, mode kept"},
    {TIngangSoort::KoppelingNaarNiets, "a link to nothing: nothing made where it points"},
    {TIngangSoort::Fifo, "a FIFO: no wait"},
    {TIngangSoort::Map, "a folder: kept"},
    {TIngangSoort::VanAnderen, "another user's file"},
    {TIngangSoort::Rommel, "a file of the user's with junk"},
};

// Rows about rights: another user's file this user may not write, which is
// never written, replaced or removed (its bytes, owner and inode stay). The
// step of these rows runs as an ordinary user: InKind(..., true).
inline constexpr TIngangGeval kRechtenGevallen[] = {
    {TIngangSoort::VanAnderenAlleenLezen, "another user's file this user may not write (0644)"},
    {TIngangSoort::VanAnderenOnschrijfbaar, "another user's read-only file (0444)"},
};

// A link under the name: in a folder others may write in, the program's one
// rule for links refuses it in its own words ("... koppeling (symbolische
// link) (eigenaar: ...)").
inline bool IsKoppeling(TIngangSoort s) {
  return s == TIngangSoort::KoppelingNaarBestand || s == TIngangSoort::KoppelingNaarAlleenLezen ||
         s == TIngangSoort::KoppelingNaarNiets;
}

inline bool IsRechtenRij(TIngangSoort s) {
  return s == TIngangSoort::VanAnderenAlleenLezen || s == TIngangSoort::VanAnderenOnschrijfbaar;
}

// Whether the row is a refusal for a step that takes only entries of its own.
inline bool IsVreemd(TIngangSoort s) {
  return s != TIngangSoort::Niets && s != TIngangSoort::Rommel;
}

inline std::string leesIngangBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A file that a step had to leave alone is the very one it was: same
// inode, owner and mode, same bytes (replaced by a rename, it would differ).
inline void ControleerOnveranderd(const std::filesystem::path& pad, const struct stat& voor,
                                  const std::string& inhoud) {
  struct stat na {};
  ASSERT_EQ(::lstat(pad.c_str(), &na), 0) << pad;
  EXPECT_EQ(na.st_ino, voor.st_ino) << pad << " was replaced";
  EXPECT_EQ(na.st_uid, voor.st_uid) << pad << " changed hands";
  EXPECT_EQ(na.st_mode, voor.st_mode) << pad;
  EXPECT_EQ(leesIngangBytes(pad), inhoud) << pad << " was written";
}

// An empty folder that every user may write in, made afresh.
inline void MaakMapVoorAnderen(const std::filesystem::path& map) {
  std::filesystem::remove_all(map);
  std::filesystem::create_directories(map);
  ::chmod(map.c_str(), 0777);
}

// One placed entry and what it must leave alone (the folder 'buiten' is
// made afresh).
class TIngangOpstelling {
 public:
  static constexpr const char* kBrief = "Beste notaris,\r\nHierbij de stukken van de nalatenschap.\r\n";
  static constexpr char kRommel[] = "\x01\xff[[[ geen regel\r\n\x00\x7f=\n";

  // naam: the program's file; buiten: a folder outside the shared one, for
  // what the links point at.
  TIngangOpstelling(const std::filesystem::path& naam, const std::filesystem::path& buiten, TIngangSoort soort)
      : naam_(naam), soort_(soort), brief_(buiten / "brief.txt"), niets_(buiten / "nergens.txt") {
    std::filesystem::remove_all(buiten);
    std::filesystem::create_directories(buiten);
    std::filesystem::create_directories(naam.parent_path());
    { std::ofstream(brief_, std::ios::binary) << kBrief; }
    ::chmod(brief_.c_str(), soort == TIngangSoort::KoppelingNaarAlleenLezen ? 0444 : 0640);
    // A time in the past, so a write in the same second is seen.
    const struct timespec tijden[2] = {{1600000000, 0}, {1600000000, 123456789}};
    ::utimensat(AT_FDCWD, brief_.c_str(), tijden, 0);
    ::stat(brief_.c_str(), &briefSt_);
    switch (soort) {
      case TIngangSoort::Niets:
        break;
      case TIngangSoort::KoppelingNaarBestand:
      case TIngangSoort::KoppelingNaarAlleenLezen:
        std::filesystem::create_symlink(brief_, naam);
        break;
      case TIngangSoort::KoppelingNaarNiets:
        std::filesystem::create_symlink(niets_, naam);
        break;
      case TIngangSoort::Fifo:
        ::mkfifo(naam.c_str(), 0666);
        break;
      case TIngangSoort::Map:
        std::filesystem::create_directory(naam);
        { std::ofstream(naam / "van.een.ander", std::ios::binary) << "blijft"; }
        break;
      case TIngangSoort::VanAnderen:
        { std::ofstream(naam, std::ios::binary) << kBrief; }
        ::chmod(naam.c_str(), 0666);
        if (::chown(naam.c_str(), kGewoneGebruiker, kGewoneGroep) != 0) overslaan_ = true;
        ::utimensat(AT_FDCWD, naam.c_str(), tijden, 0);
        break;
      case TIngangSoort::Rommel:
        { std::ofstream(naam, std::ios::binary) << std::string(kRommel, sizeof kRommel - 1); }
        ::chmod(naam.c_str(), 0600);
        break;
      case TIngangSoort::VanAnderenAlleenLezen:
      case TIngangSoort::VanAnderenOnschrijfbaar:
        // Root's file; the step runs as the ordinary user.
        { std::ofstream(naam, std::ios::binary) << kBrief; }
        ::chmod(naam.c_str(), soort == TIngangSoort::VanAnderenAlleenLezen ? 0644 : 0444);
        ::utimensat(AT_FDCWD, naam.c_str(), tijden, 0);
        break;
    }
    ::lstat(naam.c_str(), &naamSt_);
  }

  // Another user's row needs root to hand a file away.
  bool Overslaan() const {
    return overslaan_ || ((soort_ == TIngangSoort::VanAnderen || IsRechtenRij(soort_)) && ::geteuid() != 0);
  }
  // The same, the row noted under 'rij' with its reason where it cannot run.
  bool Overslaan(TOvergeslagenRijen& overgeslagen, const std::string& rij) const {
    if (!Overslaan()) return false;
    overgeslagen.Rij(rij, overslaan_ ? "root could not hand the file to the ordinary user"
                                     : "only root can hand a file to another user");
    return true;
  }

  // The user's letter, what a link pointed at and what lay under the name
  // are as they were (except where the step took its own entry).
  void ControleerOngemoeid() const {
    struct stat nu {};
    ASSERT_EQ(::stat(brief_.c_str(), &nu), 0);
    EXPECT_EQ(leesIngangBytes(brief_), kBrief) << "the letter outside the folder was written";
    EXPECT_EQ(nu.st_mode & 07777, briefSt_.st_mode & 07777) << "the letter's mode was changed";
    EXPECT_EQ(nu.st_mtim.tv_sec, briefSt_.st_mtim.tv_sec);
    EXPECT_EQ(nu.st_mtim.tv_nsec, briefSt_.st_mtim.tv_nsec);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(niets_))) << "a file was made where a link points";
    struct stat ingang {};
    switch (soort_) {
      case TIngangSoort::KoppelingNaarBestand:
      case TIngangSoort::KoppelingNaarAlleenLezen:
      case TIngangSoort::KoppelingNaarNiets:
        EXPECT_TRUE(std::filesystem::is_symlink(naam_)) << "the link under the name was removed";
        break;
      case TIngangSoort::Fifo:
        ASSERT_EQ(::lstat(naam_.c_str(), &ingang), 0);
        EXPECT_TRUE(S_ISFIFO(ingang.st_mode));
        break;
      case TIngangSoort::Map:
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(naam_)));
        EXPECT_EQ(leesIngangBytes(naam_ / "van.een.ander"), "blijft");
        break;
      case TIngangSoort::VanAnderen:
        ASSERT_EQ(::lstat(naam_.c_str(), &ingang), 0);
        EXPECT_EQ(leesIngangBytes(naam_), kBrief) << "another user's file was written";
        EXPECT_EQ(ingang.st_uid, kGewoneGebruiker);
        EXPECT_EQ(ingang.st_mode & 07777, 0666u);
        break;
      case TIngangSoort::VanAnderenAlleenLezen:
      case TIngangSoort::VanAnderenOnschrijfbaar:
        ASSERT_EQ(::lstat(naam_.c_str(), &ingang), 0);
        EXPECT_EQ(leesIngangBytes(naam_), kBrief) << "another user's read-only file was written";
        EXPECT_EQ(ingang.st_uid, naamSt_.st_uid) << "another user's read-only file was replaced";
        EXPECT_EQ(ingang.st_ino, naamSt_.st_ino) << "another user's read-only file was replaced";
        EXPECT_EQ(ingang.st_mode, naamSt_.st_mode);
        break;
      default:
        break;
    }
  }

  // The step kept away from the entry: it is the very same as placed.
  void ControleerZelfdeIngang() const {
    struct stat nu {};
    if (soort_ == TIngangSoort::Niets) return;
    ASSERT_EQ(::lstat(naam_.c_str(), &nu), 0);
    EXPECT_EQ(nu.st_ino, naamSt_.st_ino);
    EXPECT_EQ(nu.st_mode, naamSt_.st_mode);
    EXPECT_EQ(nu.st_uid, naamSt_.st_uid);
  }

  const std::filesystem::path& Naam() const { return naam_; }
  TIngangSoort Soort() const { return soort_; }

 private:
  std::filesystem::path naam_;
  TIngangSoort soort_;
  std::filesystem::path brief_, niets_;
  struct stat briefSt_ {}, naamSt_ {};
  bool overslaan_ = false;
};

struct TKindUitkomst {
  bool beeindigd = false;  // the child ended by itself (no alarm, no crash)
  int code = -1;
  std::string tekst;       // what the child's step returned
};

// What the child 'kind' wrote into 'leesFd' until it closed it, and how it
// ended; closes leesFd.
inline TKindUitkomst UitkomstVanKind(int leesFd, pid_t kind) {
  TKindUitkomst uit;
  char blok[4096];
  ssize_t n;
  while ((n = ::read(leesFd, blok, sizeof blok)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) uit.tekst.append(blok, static_cast<std::size_t>(n));
  ::close(leesFd);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {}
  uit.beeindigd = WIFEXITED(status);
  uit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return uit;
}

// A child's answer written whole into 'fd' (as much as the reader takes).
inline void SchrijfAlles(int fd, const std::string& tekst) {
  std::size_t weg = 0;
  while (weg < tekst.size()) {
    const ssize_t n = ::write(fd, tekst.data() + weg, tekst.size() - weg);
    if (n <= 0) break;
    weg += static_cast<std::size_t>(n);
  }
}

// Runs stap in a forked child that an alarm ends after 'seconden'; what stap
// returns comes back through a pipe. alsGewoneGebruiker: under root the
// child first gives up root for the ordinary user (kGewoneGebruiker), so
// that the kernel's checks are the ones a user meets (a rights row); code 4
// when it cannot. Forked only of a process with one thread: of one with
// more it fails the test and runs nothing (DradenVanDitProces).
inline TKindUitkomst InKind(const std::function<std::string()>& stap, unsigned seconden = 20,
                            bool alsGewoneGebruiker = false) {
  TKindUitkomst uit;
  // Asked here, once, and not in every child.
  if (alsGewoneGebruiker && ::geteuid() == 0) (void)TestAccountsActive();
  if (const int draden = DradenVoorEenKind(); draden > 1) {
    ADD_FAILURE() << WaaromGeenGevorkteStap(draden);
    uit.tekst = WaaromGeenGevorkteStap(draden);
    return uit;
  }
  int buis[2];
  if (::pipe(buis) != 0) return uit;
  const pid_t kind = ::fork();
  if (kind < 0) return uit;
  if (kind == 0) {
    ::close(buis[0]);
    ::alarm(seconden);
    if (alsGewoneGebruiker && ::geteuid() == 0 && !becomeUserWithoutRights()) ::_exit(4);
    std::string tekst;
    int code = 0;
    try {
      tekst = stap();
    } catch (const std::exception& e) {
      tekst = std::string("uitzondering: ") + e.what();
      code = 2;
    } catch (...) {
      code = 3;
    }
    SchrijfAlles(buis[1], tekst);
    ::_exit(code);
  }
  ::close(buis[1]);
  return UitkomstVanKind(buis[0], kind);
}

