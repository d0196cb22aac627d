#pragma once
// Another program's hold on what the program shares with others, as a test
// sets it up: the table of holds (what is held, how, by whom) and the child
// process that keeps one until the test lets go. Anyone who may open a file
// or folder may lock it, also another user, and keep it as long as they
// like: the program must never wait on such a hold for longer than its
// bound, and a row checks that by the time taken.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/support/as_other_user.h"

// How the other program holds it.
enum class TSlotSoort {
  Flock,        // an exclusive flock on the file or folder (the program's own
                // locks, the folder locks, the deferral registry's guard)
  Systeemslot,  // a system lock (fcntl, of the open file) on the whole file, as
                // another program on this machine holds a queue's lock file: a
                // read lock, which anyone who may read the file can take and
                // which keeps every write lock out
  InGebruik,    // a queue's 5-byte lock file written just now with "in use"
                // set, as the sending module does (it takes no system lock)
};

// Whose program holds it. Under root, another user's child gives up root
// for the ordinary user kGewoneGebruiker (as_other_user.h).
enum class THouder { AndereGebruiker, ZelfdeGebruiker };

// The folder a row's name is below.
enum class TSlotGebied {
  Verzendgebied,  // the sending module's data area ("Status/...")
  Uitstelmap,     // the folder of the shared deferral file
  Instellingen,   // a folder of settings files shared by all users
};

struct TAndermansSlot {
  const char* wat;  // in words, for the trace
  TSlotGebied gebied;
  const char* naam;  // below the gebied's folder
  bool isMap;        // the name is a folder's
  TSlotSoort soort;
  THouder wie;
  bool mapVoorIedereen;  // the folder it lies in is one every user may write in
};

// Every hold of another program the tests set up.
inline constexpr TAndermansSlot kAndermansSloten[] = {
    {"another user's lock on the Status folder", TSlotGebied::Verzendgebied, "Status", true, TSlotSoort::Flock,
     THouder::AndereGebruiker, false},
    {"another user's lock on the Verzenden/EDIfact folder", TSlotGebied::Verzendgebied, "Verzenden/EDIfact", true,
     TSlotSoort::Flock, THouder::AndereGebruiker, false},
    {"another program's system lock on Waiting.inf", TSlotGebied::Verzendgebied, "Status/Waiting.inf", false,
     TSlotSoort::Systeemslot, THouder::AndereGebruiker, false},
    {"Waiting.inf in use by the sending module", TSlotGebied::Verzendgebied, "Status/Waiting.inf", false,
     TSlotSoort::InGebruik, THouder::ZelfdeGebruiker, false},
    {"another program's system lock on Processing.inf", TSlotGebied::Verzendgebied, "Status/Processing.inf", false,
     TSlotSoort::Systeemslot, THouder::AndereGebruiker, false},
    {"Processing.inf in use by the sending module", TSlotGebied::Verzendgebied, "Status/Processing.inf", false,
     TSlotSoort::InGebruik, THouder::ZelfdeGebruiker, false},
    {"another user's hold on the deferral guard", TSlotGebied::Uitstelmap, "UitSchat.20!", false, TSlotSoort::Flock,
     THouder::AndereGebruiker, false},
    {"another user's lock on a folder others write in", TSlotGebied::Instellingen, "Status", true, TSlotSoort::Flock,
     THouder::AndereGebruiker, true},
    {"another user's lock on a shared settings file's lock", TSlotGebied::Instellingen, "Morvane.ini.lock", false,
     TSlotSoort::Flock, THouder::AndereGebruiker, true},
};

// The row of the table that holds 'naam' in 'gebied' so; nullptr when none
// does (a test asks only for rows that are there).
inline const TAndermansSlot* AndermansSlot(TSlotGebied gebied, const std::string& naam, TSlotSoort soort) {
  for (const TAndermansSlot& r : kAndermansSloten)
    if (r.gebied == gebied && naam == r.naam && r.soort == soort) return &r;
  return nullptr;
}

// Another program holds 'pad' so from the constructor until LaatLos or the
// end of the object. Gehouden() says whether the hold was had.
class TSlotVanAnder {
 public:
  explicit TSlotVanAnder(const std::filesystem::path& pad, TSlotSoort soort = TSlotSoort::Flock,
                         THouder wie = THouder::AndereGebruiker)
      : pad_(pad), soort_(soort) {
    if (soort == TSlotSoort::InGebruik) {
      SchrijfBytes('\x01');
      gehouden_ = true;
      return;
    }
    int klaar[2], einde[2];
    if (::pipe(klaar) != 0) return;
    if (::pipe(einde) != 0) {
      ::close(klaar[0]);
      ::close(klaar[1]);
      return;
    }
    kind_ = ::fork();
    if (kind_ == 0) {
      ::close(klaar[0]);
      ::close(einde[1]);
      if (wie == THouder::AndereGebruiker && ::geteuid() == 0 && !becomeUserWithoutRights()) ::_exit(3);
      const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
      bool vast = false;
      if (fd >= 0 && soort == TSlotSoort::Flock) {
        vast = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      } else if (fd >= 0) {
        struct flock fl {};
        fl.l_type = F_RDLCK;
        fl.l_whence = SEEK_SET;
        vast = ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
      }
      const char teken = vast ? 'J' : 'N';
      if (::write(klaar[1], &teken, 1) != 1) ::_exit(4);
      // Held until the test closes its end of the pipe.
      char c;
      while (::read(einde[0], &c, 1) < 0 && errno == EINTR) {}
      ::_exit(0);
    }
    ::close(klaar[1]);
    ::close(einde[0]);
    einde_ = einde[1];
    char teken = 'N';
    if (kind_ > 0)
      while (::read(klaar[0], &teken, 1) < 0 && errno == EINTR) {}
    ::close(klaar[0]);
    gehouden_ = teken == 'J';
  }
  ~TSlotVanAnder() { LaatLos(); }
  TSlotVanAnder(const TSlotVanAnder&) = delete;
  TSlotVanAnder& operator=(const TSlotVanAnder&) = delete;
  bool Gehouden() const { return gehouden_; }
  void LaatLos() {
    if (soort_ == TSlotSoort::InGebruik && gehouden_) SchrijfBytes('\0');
    gehouden_ = false;
    if (einde_ >= 0) ::close(einde_);
    einde_ = -1;
    // A holder forked later keeps a copy of this pipe's end: the child is
    // ended, not waited on to see the pipe close.
    if (kind_ > 0) ::kill(kind_, SIGKILL);
    if (kind_ > 0)
      while (::waitpid(kind_, nullptr, 0) < 0 && errno == EINTR) {}
    kind_ = -1;
  }

 private:
  // The first byte of the lock file; its count of writes stays.
  void SchrijfBytes(char inGebruik) {
    std::string bytes(5, '\0');
    std::ifstream(pad_, std::ios::binary).read(bytes.data(), 5);
    bytes[0] = inGebruik;
    std::ofstream(pad_, std::ios::binary | std::ios::trunc).write(bytes.data(), 5);
  }

  std::filesystem::path pad_;
  TSlotSoort soort_;
  pid_t kind_ = -1;
  int einde_ = -1;
  bool gehouden_ = false;
};

// A row of the table set up below 'wortel' (the folder its gebied stands
// for): the folders on the way made and open for the other user to pass,
// the entry made when missing (a folder for the name of a folder, else an
// empty file every user may read and write), and the hold taken.
class TAndermansSlotOpzet {
 public:
  TAndermansSlotOpzet(const std::filesystem::path& wortel, const TAndermansSlot& rij)
      : pad_(wortel / rij.naam), slot_(Maak(pad_, rij), rij.soort, rij.wie) {}
  bool Gehouden() const { return slot_.Gehouden(); }
  void LaatLos() { slot_.LaatLos(); }
  const std::filesystem::path& Pad() const { return pad_; }

 private:
  static const std::filesystem::path& Maak(const std::filesystem::path& pad, const TAndermansSlot& rij) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path map = rij.isMap ? pad : pad.parent_path();
    fs::create_directories(map, ec);
    if (rij.mapVoorIedereen) ::chmod(map.c_str(), 0777);
    openForOtherUsers(map);
    if (rij.isMap) {
      fs::permissions(pad, fs::perms::others_read | fs::perms::group_read, fs::perm_options::add, ec);
    } else if (!fs::exists(fs::symlink_status(pad, ec))) {
      std::ofstream(pad, std::ios::binary).write(rij.soort == TSlotSoort::InGebruik ? "\0\0\0\0\0" : "",
                                                 rij.soort == TSlotSoort::InGebruik ? 5 : 0);
      ::chmod(pad.c_str(), 0666);
    }
    return pad;
  }

  std::filesystem::path pad_;
  TSlotVanAnder slot_;
};
