#pragma once
// The settings folder holds names of deceased persons (in the log) and
// citizen service numbers (in the office file): only its owner may read it.
#include <string>

#include "platform/folders.h"

namespace platform {

// Makes the folder and any missing parent with mode 0700 whatever the
// umask (platform/folders.h, FolderUse::Private). An existing folder of
// this user that others may enter is narrowed to 0700. The folder is the
// user's own: a link on the way that is not the user's own set-up, or
// another user's folder in its place, is refused (why says which) and
// nothing is made through it.
// False (errno set) when the folder does not exist afterwards.
bool makePrivateFolder(const std::string& pathUtf8, PathRefusal* why = nullptr);

// Makes the folder and any missing parent with mode 0700; folders of the
// user's that exist already (the user's own choice) are left as they are.
// For the program's own places the user may choose (the help copy, the
// guard's reserve folder): refused as makePrivateFolder refuses. A storage
// area of the office (returns, texts, office data) is opened by
// platform/areafolder.h instead. False (errno set) when the folder does not
// exist afterwards.
bool makeFoldersPrivate(const std::string& pathUtf8, PathRefusal* why = nullptr);

}  // namespace platform
