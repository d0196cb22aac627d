/*
 * Turns shell-folder numbers into absolute paths taken from environment variables, the
 * user-dirs.dirs file and the home folder, and finds the path of the running program. A lookup
 * enters through SHGetFolderPath, which has folderUtf8 pick the source and translates the outcome
 * into S_OK, E_FAIL or E_NOTIMPL; GetFolderPath reduces both errors to ''. Nothing is cached, so a
 * changed environment shows at the next call. The only shared state is two strings set by the test
 * hooks, which are read and written under one mutex.
 */
#include "foundation/shellfolders.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include "foundation/padhulp_p.h"

namespace ZylSHFolder {
namespace {

// A static inside the function is built on first use, so static initialisers elsewhere can call
// in. Hold this mutex while using the reference from programmaOverride or programmaIniMap.
std::mutex& programmaMutex() {
  static std::mutex m;
  return m;
}
std::string& programmaOverride() {
  static std::string s;
  return s;
}
std::string& programmaIniMap() {
  static std::string s;
  return s;
}

// An absolute folder from the environment; XDG says relative values are
// to be ignored.
std::string omgeving(const char* naam) {
  const char* v = std::getenv(naam);
  // An empty value fails here too: its first character is the terminating zero.
  if (!v || v[0] != '/') return {};
  return v;
}

std::string thuisMap() {
  std::string h = omgeving("HOME");
  if (!h.empty()) return h;
  // Reached when HOME is unset or relative. The passwd record is the C library's own storage, so
  // its text is copied out on return.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return pw->pw_dir;
  return {};
}

// Strips every trailing slash but keeps the root: "/a//" gives "/a" and "//" gives "/".
std::string zonderEindSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string configHome() {
  std::string v = omgeving("XDG_CONFIG_HOME");
  if (!v.empty()) return zonderEindSlash(v);
  std::string h = thuisMap();
  return h.empty() ? std::string() : h + "/.config";
}

// A user folder (XDG_DOCUMENTS_DIR, XDG_DESKTOP_DIR): from the environment,
// else from "user-dirs.dirs" in the configuration folder, else $HOME/<fallback>.
std::string gebruikersMap(const char* sleutel, const char* standaard) {
  std::string v = omgeving(sleutel);
  if (!v.empty()) return zonderEindSlash(v);
  const std::string home = thuisMap();
  const std::string cfg = configHome();
  if (!cfg.empty()) {
    std::ifstream in(cfg + "/user-dirs.dirs");
    std::string regel;
    const std::string prefix = std::string(sleutel) + "=";
    // The first line that starts with the key decides. If its value is unusable, the loop stops
    // and the fallback under the home folder applies.
    while (std::getline(in, regel)) {
      if (regel.rfind(prefix, 0) != 0) continue;
      std::string w = regel.substr(prefix.size());
      // Must come before the quote test, or a CRLF file would end in '\r' and keep its quotes.
      if (!w.empty() && w.back() == '\r') w.pop_back();
      if (w.size() >= 2 && w.front() == '"' && w.back() == '"') w = w.substr(1, w.size() - 2);
      if (w.rfind("$HOME", 0) == 0) {
        if (home.empty()) break;
        // With home "/home/u", "$HOME/Docs" becomes "/home/u/Docs"; 5 is the length of "$HOME".
        w = home + w.substr(5);
      }
      if (!w.empty() && w[0] == '/') return zonderEindSlash(w);
      break;
    }
  }
  return home.empty() ? std::string() : home + "/" + standaard;
}

std::string folderUtf8(int csidl, bool& bekend) {
  bekend = true;
  switch (csidl) {
    case CSIDL_LOCAL_APPDATA: {
      std::string v = omgeving("XDG_DATA_HOME");
      if (!v.empty()) return zonderEindSlash(v);
      std::string h = thuisMap();
      return h.empty() ? std::string() : h + "/.local/share";
    }
    case CSIDL_APPDATA:
      return configHome();
    case CSIDL_PERSONAL:
      return gebruikersMap("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_DESKTOPDIRECTORY:
      return gebruikersMap("XDG_DESKTOP_DIR", "Desktop");
    case CSIDL_COMMON_APPDATA: {
      const char* v = std::getenv("XDG_CONFIG_DIRS");
      std::string lijst = v ? v : "";
      std::size_t begin = 0;
      // Takes the first absolute entry: ":rel:/opt/cfg/" gives "/opt/cfg". An empty list makes one
      // pass and falls through to the default.
      while (begin <= lijst.size()) {
        std::size_t eind = lijst.find(':', begin);
        if (eind == std::string::npos) eind = lijst.size();
        std::string deel = lijst.substr(begin, eind - begin);
        if (!deel.empty() && deel[0] == '/') return zonderEindSlash(deel);
        begin = eind + 1;
      }
      return "/etc/xdg";
    }
    default:
      bekend = false;
      return {};
  }
}

}  // namespace

long SHGetFolderPath(void* /*window*/, int csidl, void* /*token*/, unsigned /*flags*/,
                     std::string& buffer) {
  buffer.clear();
  bool bekend = false;
  std::string p = folderUtf8(csidl, bekend);
  // Tested before the empty path, since an unknown number also gives ''.
  if (!bekend) return E_NOTIMPL;
  if (p.empty()) return E_FAIL;
  buffer = p;
  return S_OK;
}

std::string GetFolderPath(int csidl) {
  std::string buffer;
  if (SHGetFolderPath(nullptr, csidl, nullptr, 0, buffer) != S_OK) return {};
  return buffer;
}

std::string WindowsMap() { return configHome(); }

std::string ProgrammaBestand() {
  {
    std::lock_guard<std::mutex> lock(programmaMutex());
    if (!programmaOverride().empty()) return programmaOverride();
  }
  char buf[4096];
  // readlink writes no terminating zero, so the text is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

std::string ProgrammaIniMap() {
  std::lock_guard<std::mutex> lock(programmaMutex());
  return programmaIniMap();
}

namespace test_hooks {
void ZetProgrammaBestand(const std::string& naam) {
  std::lock_guard<std::mutex> lock(programmaMutex());
  programmaOverride() = naam;
}

std::string ZetProgrammaIniMap(const std::string& map) {
  std::lock_guard<std::mutex> lock(programmaMutex());
  // Copied before the assignment, under the same lock, so that a test can put the old folder back.
  std::string oud = programmaIniMap();
  programmaIniMap() = zonderEindSlash(map);
  return oud;
}
}  // namespace test_hooks

}  // namespace ZylSHFolder
