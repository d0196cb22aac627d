#pragma once
// A file the system will not let this user reach because a folder on the
// way to it, or its own folder, keeps the user out: a look at it fails as
// if it were not there. Every reader says it as the writers do: the folder
// as the user reached it, the folder that refuses, its owner, rights and
// whom to ask (folderRefusal, folderWriteBlockText), never as a file that
// is missing. Paths are UTF-8; nothing here throws.
#include <string>

namespace platform {

// Dutch (Windows-1252) text for the file 'pathUtf8' (as the user named
// it; a relative path counts from the process's folder) whose look or
// open the system refused with err (EACCES, EPERM): "Het bestand <pad>
// kan niet worden bereikt: " and the words of the folder that keeps the
// user out (through a link under the file's own name, the folder where it
// leads), or the system's words where no such folder is found as the
// folders are now. Empty for any other err (ENOENT: the file is not
// there), and where the file can be looked at after all (its own rights
// refused it): the caller says it in its own words then.
std::string unreachableFileText(const std::string& pathUtf8, int err);

// The same for the file as it is now: empty where it can be looked at, or
// where it is not there.
std::string unreachableFileText(const std::string& pathUtf8);

}  // namespace platform
