#pragma once
// A private folder of this run in a temporary folder that others may use
// too (the system's temporary folder, a text area): made and held by
// descriptor, so that what the program writes in it never lands in a
// folder another user put in its place. Paths are UTF-8; nothing here
// throws.
#include <string>
#include <string_view>

#include "platform/folders.h"

namespace platform {

// Opens the folder 'pathUtf8' by the one rule for links, for making a
// private folder in (O_PATH, close-on-exec): only where no one else can
// replace what this user makes there, that is a folder the user's own
// links may lie in (isOwnSetUp: the user's or root's folder that no one
// else may write in, or one with the sticky bit). -1 with errno otherwise;
// kPathRefused with *why filled for a refused link, or with *why empty and
// *reason (Windows-1252, naming the folder and its owner) where others
// could replace what is made there.
int openTempParent(const std::string& pathUtf8, PathRefusal* why, std::string* reason);

// Makes a new folder prefix + six random letters and digits, mode 0700, in
// the opened folder dirFd and opens it (read-only, no link followed,
// close-on-exec), only when it is the folder this user just made; name
// gets its name. -1 with errno otherwise.
int makePrivateTempFolderAt(int dirFd, std::string_view prefix, std::string& name);

// Removes the folder 'name' in dirFd, held open as folderFd: what lies in
// it (no folder), then the folder itself, only while the name still bears
// that folder. Nothing else is touched.
void removeTempFolderAt(int dirFd, const std::string& name, int folderFd);

}  // namespace platform
