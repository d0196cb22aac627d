#pragma once
// The system's special folders by their shell-folder number (CSIDL), mapped
// onto the XDG base and user folders, and the program file itself.
//
//   28 (local application data, the default settings base)  $XDG_DATA_HOME
//   26 (roaming application data)                            $XDG_CONFIG_HOME
//    5 (documents)                                           the XDG documents folder
//   16 (desktop)                                             the XDG desktop folder
//   35 (application data of all users)                       first folder of $XDG_CONFIG_DIRS
//
// The folder that holds the shared "Morvane.ini" (the Windows folder of the
// Windows edition) is $XDG_CONFIG_HOME. Folders are UTF-8 file-system names
// (paths.h), without a trailing '/'.
#include <string>

namespace ZylSHFolder {

inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 16;
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_LOCAL_APPDATA = 28;
inline constexpr int CSIDL_COMMON_APPDATA = 35;

inline constexpr long S_OK = 0;
inline constexpr long E_FAIL = static_cast<long>(0x80004005u);
inline constexpr long E_NOTIMPL = static_cast<long>(0x80004001u);

// The path of the special folder; '' when there is none.
std::string GetFolderPath(int csidl);

// The shell call behind GetFolderPath: S_OK with the folder in buffer, or an
// error code (E_NOTIMPL for a folder number this system does not know).
long SHGetFolderPath(void* window, int csidl, void* token, unsigned flags, std::string& buffer);

// The folder that holds the shared "Morvane.ini" ('' when there is none).
std::string WindowsMap();

// The program file's full name (UTF-8 file-system name).
std::string ProgrammaBestand();

// The folder that holds the program's own settings file (the program
// file's name with ".ini") when a test run keeps it apart; '' : the file
// lies beside the program file.
std::string ProgrammaIniMap();

namespace test_hooks {
// Lets a test pretend the program file lives elsewhere ('' restores it).
void ZetProgrammaBestand(const std::string& naam);
// Keeps the program's own settings file in 'map' instead of beside the
// program file ('' : beside it again), so that a test run reads and writes
// it in a folder of its own; gives the folder set before.
std::string ZetProgrammaIniMap(const std::string& map);
}  // namespace test_hooks

}  // namespace ZylSHFolder
