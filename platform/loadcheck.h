#pragma once
// The rule for loading a shared library into this program (the sending
// module's library, the reference work's reading module): code that
// someone else could have changed would run as this user, with the
// returns' citizen service numbers and figures at hand.
#include <string>

namespace platform {

// True when the absolute path names an existing file that may be loaded:
// the name as given, its folder, the file it leads to and that file's
// folder can be changed by no one but this user and root (asked of
// people: platform/whomaywrite.h), and a symbolic link given belongs to this user or root.
// whoElse, when given, gets (UTF-8, beginning with a space) who else may
// change what was refused, where that is the reason: " In de map /opt/x
// mag iedereen schrijven (rechten: 0777)."; else it is emptied.
bool mayLoadLibrary(const std::string& pathUtf8, std::string* whoElse = nullptr);

}  // namespace platform
