#pragma once
// The settings folder holds names of deceased persons (in the log) and
// citizen service numbers (in the office file): only its owner may read it.
#include <string>

namespace platform {

// Makes the folder and any missing parent with mode 0700 whatever the
// umask (platform/folders.h, FolderUse::Private). An existing folder of
// this user that others may enter is narrowed to 0700; a folder of another
// user is left alone.
// False (errno set) when the folder does not exist afterwards.
bool makePrivateFolder(const std::string& pathUtf8);

// Makes the folder and any missing parent with mode 0700; folders that
// exist already (the user's own choice) are left as they are. For the
// folders of returns and printed output, whose file names are usually the
// deceased's. False (errno set) when the folder does not exist afterwards.
bool makeFoldersPrivate(const std::string& pathUtf8);

}  // namespace platform
