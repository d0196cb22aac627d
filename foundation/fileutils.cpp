#include "foundation/fileutils.h"

#include <charconv>
#include <cerrno>
#include <ctime>
#include <string_view>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

#include <fcntl.h>
#include <signal.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "foundation/boundedwait.h"
#include "foundation/meldingen_p.h"
#include "foundation/names.h"
#include "foundation/padhulp_p.h"
#include "foundation/sharedfile.h"
#include "platform/areafolder.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filerights.h"
#include "platform/folders.h"
#include "platform/codec1252.h"
#include "platform/systemerrors.h"

namespace fs = std::filesystem;
using namespace platform::literals;
using foundation_detail::fsPad;
using foundation_detail::utf8Pad;

namespace {

// The random numbers of the test files, seeded once from the clock.
unsigned willekeurigGetal() {
  static std::mutex mutex;
  static std::mt19937 gen(static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid()));
  std::lock_guard<std::mutex> lock(mutex);
  return std::uniform_int_distribution<unsigned>(0, 2147483646u)(gen);
}

// The named test file of EnsureDir: hidden, with the process number.
constexpr std::string_view kProefVoorvoegsel = ".Boedix2021-schrijftest-";
bool gProefMetNaam = false;

// Removes the named test files that a program left behind when it ended
// between making and removing one: files of this user whose process is gone
// (this machine) or that are older than an hour (another machine's).
void RuimProefbestandenOp(int mapFd, TTermijn& termijn) {
  std::vector<std::string> namen;
  if (!platform::listFolder(mapFd, namen)) return;
  const std::time_t nu = std::time(nullptr);
  for (const std::string& kaal : namen) {
    const std::string_view naam = kaal;
    if (naam.substr(0, kProefVoorvoegsel.size()) != kProefVoorvoegsel) continue;
    const std::string_view rest = naam.substr(kProefVoorvoegsel.size());
    long pid = 0;
    const auto [eind, fout] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (fout != std::errc() || eind == rest.data() || *eind != '-') continue;
    struct stat st;
    if (::fstatat(mapFd, kaal.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != EigenGebruiker())
      continue;
    const bool procesWeg = pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    // Only the file looked at: the folder may be shared, and what lies
    // under the name by now may be another's.
    std::string reden;
    if (procesWeg || nu - st.st_mtime > 60 * 60) VerwijderEigen(mapFd, kaal, st, reden, termijn);
  }
}

}  // namespace

std::string SysteemFoutTekst(int fout) { return platform::systeemFoutTekst(fout); }

namespace foundation_test {
void ZetProefMetNaam(bool metNaam) { gProefMetNaam = metNaam; }
}  // namespace foundation_test

bool EnsureDir(const std::string& dir, std::string& fout, TTermijn& termijn) {
  if (dir.empty()) return false;
  try {
    // A storage area is the office's: used whoever made it when this user
    // may make files in it; a link on the way only by the one rule; what
    // is made for it is shared with the folder above's group.
    platform::AreaFailure waarom;
    const int fd = platform::openAreaFolder(utf8Pad(dir), true, platform::AreaNeed::Write, &waarom);
    if (fd < 0) {
      fout = platform::areaFailureText(waarom, foundation_detail::padTekst(dir));
      return false;
    }
    // The test is made in the folder as opened here.
    const bool ok = EnsureDir(fd, dir, fout, termijn);
    ::close(fd);
    return ok;
  } catch (const std::exception& e) {
    fout = "De map " + foundation_detail::padTekst(dir) + " kon niet worden gecontroleerd: " +
           foundation_detail::foutTekst(e);
    return false;
  }
}

bool EnsureDir(int mapFd, const std::string& dir, std::string& fout, TTermijn& termijn) {
  // A file without a name: nothing is left behind, whatever happens to
  // the program. Only a file system without such files gets a named test
  // file, under a name that is found and removed again at the next check.
  int err = 0;
  if (!gProefMetNaam) {
    const int fd = ::openat(mapFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
    err = errno;
  }
  if (gProefMetNaam || err == EOPNOTSUPP || err == EISDIR || err == EINVAL) {
    RuimProefbestandenOp(mapFd, termijn);
    err = 0;
    std::string testNaam;
    int fd = -1;
    for (int poging = 0; poging < 16; ++poging) {
      testNaam = std::string(kProefVoorvoegsel) + std::to_string(::getpid()) + "-" +
                 std::to_string(willekeurigGetal()) + ".tmp";
      fd = ::openat(mapFd, testNaam.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0) break;
      err = errno;
      if (err != EEXIST) break;
    }
    if (fd >= 0) {
      // Only the file made here is removed: in a folder others write in,
      // the name may meanwhile be another's.
      struct stat gemaakt {};
      const bool gezien = ::fstat(fd, &gemaakt) == 0;
      ::close(fd);
      std::string reden;
      if (!(gezien && VerwijderEigen(mapFd, testNaam, gemaakt, reden, termijn)) && IetsOnder(mapFd, testNaam.c_str()))
        foundation_detail::meldFout("Geen verwijderrechten op:\r\n" + foundation_detail::padTekst(dir));
      return true;
    }
  }
  // A folder that refuses files says why, with its owner, its rights and
  // whom to ask, as every writer says it.
  fout = platform::folderRefusalText(mapFd, utf8Pad(dir), err, true);
  return false;
}

bool EnsureDirOk(const std::string& dir, TTermijn& termijn) {
  std::string fout;
  return EnsureDir(dir, fout, termijn);
}

bool CopyFileWithDate(const std::string& bron, const std::string& doel, bool nietOverschrijven,
                      std::string& fout) {
  fout.clear();
  const std::string bronUtf8 = utf8Pad(bron);
  const std::string doelUtf8 = utf8Pad(doel);
  struct stat st;
  if (::stat(bronUtf8.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (nietOverschrijven && IetsOnder(doelUtf8)) return false;
  try {
    std::string inhoud;
    errno = 0;  // so an unrelated earlier error is never named
    if (!platform::readWholeFile(bronUtf8, inhoud))
      throw std::runtime_error(platform::cp1252ToUtf8(SysteemFoutTekst(errno ? errno : EIO)));
    // The dates go on the new file itself before it takes the name: never
    // through the name, where a link would pass them on to its target.
    const struct timespec tijden[2] = {st.st_atim, st.st_mtim};
    platform::AtomicFileWriter schrijver(doelUtf8, static_cast<int>(st.st_mode & 0777));
    schrijver.write(inhoud);
    schrijver.commit([&tijden](int fd) {
      if (::futimens(fd, tijden) != 0) throw std::runtime_error(platform::cp1252ToUtf8(SysteemFoutTekst(errno)));
    });
    return true;
  } catch (const platform::EFileWrite& e) {
    fout = "Fout bij kopiëren bestand:\r\n"_w + foundation_detail::padTekst(bron) + "\r\n" + e.what();
  } catch (const std::exception& e) {
    fout = "Fout bij kopiëren bestand:\r\n"_w + foundation_detail::padTekst(bron) + "\r\n" +
           foundation_detail::foutTekst(e);
  }
  return false;
}

bool CopyFileWithDate(const std::string& bron, const std::string& doel, bool nietOverschrijven) {
  std::string fout;
  if (CopyFileWithDate(bron, doel, nietOverschrijven, fout)) return true;
  if (!fout.empty()) foundation_detail::meldFout(fout);
  return false;
}

namespace {
// The drive type a test declares (test_hooks::ZetDriveTypeBron).
using DriveTypeBron = std::function<int(const std::string&)>;
std::mutex gDriveTypeMutex;
DriveTypeBron gDriveTypeBron;

DriveTypeBron driveTypeBron() {
  std::lock_guard<std::mutex> lock(gDriveTypeMutex);
  return gDriveTypeBron;
}
}  // namespace

namespace test_hooks {
void ZetDriveTypeBron(std::function<int(const std::string& pad)> bron) {
  std::lock_guard<std::mutex> lock(gDriveTypeMutex);
  gDriveTypeBron = std::move(bron);
}
}  // namespace test_hooks

int GetPathDriveType(const std::string& pad) {
  if (const DriveTypeBron bron = driveTypeBron()) {
    const int soort = bron(pad);
    if (soort != DRIVE_UNKNOWN) return soort;
  }
  if (pad.empty() || (pad.size() == 1 && pad != "/")) return DRIVE_NO_ROOT_DIR;
  if (pad.size() >= 2 && pad[1] == ':') return DRIVE_NO_ROOT_DIR;  // a Windows drive: not on this system
  std::error_code ec;
  fs::path p = fsPad(pad);
  if (p.is_relative()) {
    p = fs::current_path(ec) / p;
    if (ec) return DRIVE_NO_ROOT_DIR;
  }
  // The nearest existing folder holds the answer.
  p = p.lexically_normal();
  while (!p.empty()) {
    if (fs::exists(p, ec)) break;
    if (p == p.root_path()) return DRIVE_NO_ROOT_DIR;
    p = p.parent_path();
  }
  struct statfs sf;
  if (p.empty() || ::statfs(p.c_str(), &sf) != 0) return DRIVE_NO_ROOT_DIR;
  switch (static_cast<unsigned long>(sf.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case 0xFF534D42ul:  // CIFS
    case 0xFE534D42ul:  // SMB2
    case 0x65735546ul:  // FUSE
    case 0x6B414653ul:  // AFS
    case CODA_SUPER_MAGIC:
    case 0x47504653ul:  // GPFS
    case 0x0BD00BD0ul:  // Lustre
    case 0x01021997ul:  // 9P
      return DRIVE_REMOTE;
    default:
      return DRIVE_FIXED;
  }
}

void UNCToDriveLetter(const std::string& pad, std::string& result) { result = pad; }

void ListLogicalDrives(std::vector<std::string>& lijst) { lijst.push_back("/"); }

void LongPathName(const std::string& pad, std::string& result) { result = pad; }

void GetTempDir(std::string& dir) {
  dir.clear();
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  if (ec) return;
  std::string t = StrTypes::ZonderSlash(foundation_detail::fsNaarTekst(p));
  if (t.size() > 256) return;
  dir = t;
}

int CharPosFrom(char teken, const std::string& tekst, int vanaf) {
  if (vanaf < 1) vanaf = 1;
  if (static_cast<std::size_t>(vanaf) > tekst.size()) return 0;
  auto p = tekst.find(teken, static_cast<std::size_t>(vanaf - 1));
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

bool ReadStringUntil(std::istream& stream, std::string& tekst, char eindteken, int max) {
  std::string gelezen;
  int aantal = 0;
  while (max < 0 || aantal < max) {
    char c;
    if (!stream.get(c)) {
      stream.clear(stream.rdstate() & ~(std::ios::failbit | std::ios::eofbit));
      return false;
    }
    ++aantal;
    if (c == eindteken) {
      tekst = std::move(gelezen);
      return true;
    }
    gelezen += c;
  }
  return false;
}

void ReadZeroTermString(std::istream& stream, std::string& tekst) {
  tekst.clear();
  std::string t;
  if (ReadStringUntil(stream, t, '\0', -1)) tekst = std::move(t);
}

bool WriteStringToStream(std::ostream& stream, const std::string& tekst) {
  if (!tekst.empty()) stream.write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
  return static_cast<bool>(stream);
}

bool WriteZeroTermString(std::ostream& stream, const std::string& tekst) {
  WriteStringToStream(stream, tekst);
  stream.put('\0');
  return static_cast<bool>(stream);
}
