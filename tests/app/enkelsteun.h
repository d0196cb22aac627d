#pragma once
// What the guard's own tests and the tests that run the program both use:
// a start's listen lock held in this process, another user's socket on the
// guard's abstract name, environment variables set for a while, and the
// account's own guard folders put back as they were.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/as_other_user.h"
#include "tests/support/wachttijd.h"
#include "tests/support/rootmacht.h"

// The listen lock held as a start holds it between its look and its
// listen: open and locked from the moment it is made, until Laat(). A test
// holds starts there and lets them go at the moment it means.
class SlotHouder {
 public:
  explicit SlotHouder(const QString& naam) : pad_(QFile::encodeName(naam + ".lock")) {
    fd_ = ::open(pad_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    goed_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    // Watched only after this holder's own opening: the next opening is a
    // start that looked, found nobody and now waits for the lock. (Openings
    // not read in between merge into one event, so this counts to one.)
    waker_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    goed_ = goed_ && waker_ >= 0 && ::inotify_add_watch(waker_, pad_.constData(), IN_OPEN) >= 0;
  }
  ~SlotHouder() {
    Laat();
    if (waker_ >= 0) ::close(waker_);
  }
  bool goed() const { return goed_; }
  // Waits until a start opened the lock file, at most ms; true when one did.
  bool WachtOpEenWachtende(int ms) {
    pollfd p{waker_, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
  }
  // True when the process has the lock file open: it looked, found nobody
  // and waits for the lock (a start opens it nowhere else).
  bool WachtDaar(qint64 pid) const {
    struct stat slot{};
    if (::stat(pad_.constData(), &slot) != 0) return false;
    const QString map = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(map).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
      struct stat st{};
      if (::stat(QFile::encodeName(map + '/' + fd).constData(), &st) == 0 && st.st_dev == slot.st_dev &&
          st.st_ino == slot.st_ino)
        return true;
    }
    return false;
  }
  // Lets the waiting starts go.
  void Laat() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  QByteArray pad_;
  int fd_ = -1;
  int waker_ = -1;
  bool goed_ = false;
};

// Whether some process holds the listen lock of the socket 'naam' (a
// program, or a start between its look and its listen), looked at without
// making anything.
inline bool SlotGehouden(const QString& naam) {
  const int fd = ::open(QFile::encodeName(naam + ".lock").constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool gehouden = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return gehouden;
}

// The name of the user's private folder in 'basis' taken by someone else:
// under root a folder of the ordinary user bxlid1, otherwise a link of the
// user's own (which the guard never follows or takes either).
inline bool NeemPriveNaam(const QString& basis) {
  const QByteArray pad = QFile::encodeName(basis + QStringLiteral("/boedix2021-%1").arg(::geteuid()));
  if (HasRootPowers()) return ::mkdir(pad.constData(), 0700) == 0 && ::chown(pad.constData(), kGewoneGebruiker, kGewoneGroep) == 0;
  return ::symlink(QFile::encodeName(basis).constData(), pad.constData()) == 0;
}

// Environment variables set for a while, as another start's environment
// has them; put back as they were.
class Omgeving {
 public:
  Omgeving() {
    for (const char* naam : kNamen) oud_.append({naam, qEnvironmentVariableIsSet(naam), qgetenv(naam)});
  }
  ~Omgeving() {
    for (const auto& [naam, gezet, waarde] : oud_) Zet(naam, gezet ? std::optional<QByteArray>(waarde) : std::nullopt);
  }
  static void Zet(const char* naam, const std::optional<QByteArray>& waarde) {
    if (waarde)
      qputenv(naam, *waarde);
    else
      qunsetenv(naam);
  }
  static constexpr const char* kNamen[] = {"XDG_RUNTIME_DIR", "TMPDIR", "HOME", "XDG_CACHE_HOME", "DISPLAY",
                                           "WAYLAND_DISPLAY"};

 private:
  struct Oud {
    const char* naam;
    bool gezet;
    QByteArray waarde;
  };
  QList<Oud> oud_;
};

// The guard's places that belong to the account rather than to a test's
// environment (the private folder in the fixed temporary folder, and the
// state folder in the account's home, with the folders above it that a
// start makes): a test that lets the guard use them removes at its end
// those that were not there before, so the machine is left as it was.
// They are the account's, not the test's: every test program of the user
// that uses them (another CTest entry beside this one, a run in another
// checkout) would see its programs' places removed under them by the end
// of another such test. So the test holds them alone while it runs: the
// holder waits its bound for another test's hold to end, and a test goes
// on only once it holds them (Vast()).
class AccountMappenTerug {
 public:
  AccountMappenTerug() {
    const std::string eigen = "boedix2021-" + std::to_string(::geteuid());
    const std::string slot = "/tmp/boedix-tests-accountmappen-" + std::to_string(::geteuid()) + ".lock";
    slot_ = ::open(slot.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const auto tot = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAccountWachtMs);
    while (slot_ >= 0 && !vast_) {
      vast_ = ::flock(slot_, LOCK_EX | LOCK_NB) == 0;
      if (vast_ || errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= tot) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!vast_) return;
    paden_.push_back("/tmp/" + eigen);
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir && *pw->pw_dir == '/') {
      const std::filesystem::path home(pw->pw_dir);
      // Deepest first, so each is judged before the one above it goes.
      paden_.push_back(home / ".local/state" / eigen);
      paden_.push_back(home / ".local/state");
      paden_.push_back(home / ".local");
    }
    for (const auto& pad : paden_) bestond_.push_back(std::filesystem::exists(std::filesystem::symlink_status(pad)));
  }
  ~AccountMappenTerug() {
    std::error_code ec;
    // The guard's own folders go whole; a folder above them only when
    // nothing else came into it meanwhile (another program of the account
    // may have made it its own).
    for (std::size_t i = 0; i < paden_.size(); ++i)
      if (!bestond_[i]) {
        if (paden_[i].filename().string().rfind("boedix2021-", 0) == 0)
          std::filesystem::remove_all(paden_[i], ec);
        else
          std::filesystem::remove(paden_[i], ec);
      }
    if (slot_ >= 0) ::close(slot_);
  }
  AccountMappenTerug(const AccountMappenTerug&) = delete;
  AccountMappenTerug& operator=(const AccountMappenTerug&) = delete;
  // True once the test holds the account's places alone.
  bool Vast() const { return vast_; }

 private:
  // Another test's hold lasts its programs' starts and ends: a few seconds,
  // far more on a busy machine; this bound stays within a CTest entry's.
  static constexpr int kAccountWachtMs = 4 * kRuimeWachttijdMs;
  int slot_ = -1;
  bool vast_ = false;
  std::vector<std::filesystem::path> paden_;
  std::vector<bool> bestond_;
};

// Another user (uid 4242) in a forked child holds the abstract name 'naam':
// bound, and listening when 'luistert'. It tells over a pipe when it holds
// the name ('K', or 'F' when it could not), and for every connection it
// took whether anything was written on it ('D') or not ('0').
class VreemdeHouder {
 public:
  VreemdeHouder(const QByteArray& naam, bool luistert) {
    if (::pipe2(pijp_, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pijp_[0]);
      if (::setgroups(0, nullptr) != 0 || ::setgid(4242) != 0 || ::setuid(4242) != 0) ::_exit(3);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un un{};
      un.sun_family = AF_UNIX;
      std::memcpy(un.sun_path + 1, naam.constData(), static_cast<std::size_t>(naam.size()));
      const auto lengte = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + naam.size());
      if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&un), lengte) != 0 || (luistert && ::listen(fd, 8) != 0)) {
        (void)!::write(pijp_[1], "F", 1);
        ::_exit(4);
      }
      (void)!::write(pijp_[1], "K", 1);
      for (;;) {
        if (!luistert) {
          ::pause();
          continue;
        }
        const int verbinding = ::accept(fd, nullptr, nullptr);
        if (verbinding < 0) continue;
        char buf[256];
        ssize_t totaal = 0, n;
        while ((n = ::read(verbinding, buf, sizeof buf)) > 0) totaal += n;
        (void)!::write(pijp_[1], totaal > 0 ? "D" : "0", 1);
        ::close(verbinding);
      }
    }
    ::close(pijp_[1]);
    pijp_[1] = -1;
    char k = 0;
    goed_ = pid_ > 0 && ::read(pijp_[0], &k, 1) == 1 && k == 'K';
  }
  ~VreemdeHouder() { Stop(); }
  bool goed() const { return goed_; }
  // Ends the holder (the name is free then); what it told of the
  // connections it took.
  QByteArray Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
      char buf[256];
      ssize_t n;
      while ((n = ::read(pijp_[0], buf, sizeof buf)) > 0) verbindingen_.append(buf, n);
    }
    if (pijp_[0] >= 0) ::close(pijp_[0]);
    pijp_[0] = -1;
    return verbindingen_;
  }

 private:
  int pijp_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool goed_ = false;
  QByteArray verbindingen_;
};

// The process that listens on the abstract name, as a connection to it
// tells (0 when nobody does).
inline pid_t LuisteraarVan(const QByteArray& naam) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un un{};
  un.sun_family = AF_UNIX;
  std::memcpy(un.sun_path + 1, naam.constData(), static_cast<std::size_t>(naam.size()));
  const auto lengte = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + naam.size());
  ucred wie{};
  socklen_t wieLengte = sizeof wie;
  const bool goed = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&un), lengte) == 0 &&
                    ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &wie, &wieLengte) == 0;
  if (fd >= 0) ::close(fd);
  return goed ? wie.pid : 0;
}

// The socket's file name the guard gives the session, the same in every
// folder.
inline QString SocketBestandVan(const QByteArray& sessie) {
  return "/boedix2021-" +
         QString::fromLatin1(QCryptographicHash::hash(sessie, QCryptographicHash::Sha256).toHex().left(16)) + ".sock";
}
