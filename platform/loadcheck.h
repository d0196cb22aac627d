#pragma once
// The rule for loading a shared library into this program (the sending
// module's library, the reference work's reading module): code that
// someone else could have changed would run as this user, with the
// returns' citizen service numbers and figures at hand. The library is
// checked as opened and loaded by the path where that file lies, which no
// one but root and this user can change between the check and the load.
#include <cerrno>
#include <functional>
#include <string>

namespace platform {

// The errno of a library the rule refuses.
constexpr int kLibraryRefused = EPERM;
// The errno of a library whose list of what it pulls in cannot be read
// through (a damaged file).
constexpr int kLibraryUnreadable = ENOEXEC;
// The errno of a library that pulls in more than one check asks (more
// libraries, or folders and names to look in), or whose list of what it
// pulls in is larger than the check reads: a sound file, perhaps, but not
// one that can be checked.
constexpr int kLibraryPastBounds = E2BIG;

// Opens the library at the absolute path for loading: the path walked from
// the root name by name, each opened without following a link and looked
// at as opened; a link followed only where it is the user's own set-up
// (the one rule for links, platform/folders.h isOwnSetUp). Refused where
// anyone but this user and root (asked of people: platform/whomaywrite.h)
// may write in a folder on the way, or change the library itself; in a
// folder with the sticky bit only the owner of an entry may replace it, so
// there an entry that is not this user's (or root's) counts as another's.
// The libraries it pulls in are asked the same: every folder its RUNPATH or
// RPATH names ($ORIGIN: the library's folder as reached), which must also
// not be missing where others could make it, and the few folders below it
// where the loader looks too (glibc-hwcaps/x86-64-v3, tls, haswell, ...: one
// table), each where it is there or where others could make it; any other
// folder below (a log, data or queue folder) the loader never looks in,
// and it is not asked. Then every library it needs that lies in one of
// those or is named by its path, and so on for those; a folder that is
// relative (or an empty name: the folder the program works in), or named
// with $LIB, $PLATFORM or the like, is refused, as who may write there is
// not known before the load. What it needs by name from no folder it names
// comes from the system's own folders (root's) or the user's own
// LD_LIBRARY_PATH.
// The descriptor of the regular file reached (O_PATH, close-on-exec), or
// -1 with errno: kLibraryRefused where the rule refuses it,
// kLibraryUnreadable where what it pulls in cannot be read,
// kLibraryPastBounds where it pulls in more than can be checked, ENOENT (or
// ENOTDIR, EACCES) where the path leads to nothing, EISDIR or EINVAL to no
// regular file or the path is not absolute.
// whoElse, when given, gets (UTF-8, beginning with a space) who else may
// change what was refused, where that is the reason: " In de map /opt/x
// mag iedereen schrijven (rechten: 0777)."; for a library pulled in first
// which: " Het bestand laadt programmabibliotheken uit de map /srv/lib.
// In de map /srv/lib mag ..."; with kLibraryUnreadable what cannot be
// read: " Het bestand is beschadigd: ..."; with kLibraryPastBounds which
// bound: " Het bestand laadt meer dan 64 programmabibliotheken ...", " Het
// bestand is groter dan dit programma leest: ..."; else it is emptied.
int openLibraryToLoad(const std::string& pathUtf8, std::string* whoElse = nullptr);

// Whether openLibraryToLoad accepts the library now (for a setting that
// names it; the load itself checks again).
bool mayLoadLibrary(const std::string& pathUtf8, std::string* whoElse = nullptr);

// Loads the library opened by openLibraryToLoad (dlopen with dlopen's
// flags) by the path where the file checked lies (the descriptor's name),
// so that the loader takes the folder checked for its $ORIGIN. The
// descriptor is taken over and closed. The handle, or nullptr with *error
// (when given) the loader's words, the path in them replaced by
// shownPathUtf8.
void* loadOpenedLibrary(int fd, int flags, const std::string& shownPathUtf8, std::string* error = nullptr);

// Releases a library loaded by loadOpenedLibrary (dlclose).
void unloadLibrary(void* handle);

namespace test_hooks {
// Runs between the check and the load, just before loadOpenedLibrary
// loads (empty: nothing).
void beforeLoadingLibrary(std::function<void()> hook);
}  // namespace test_hooks

}  // namespace platform
