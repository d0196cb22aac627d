#pragma once
// A storage area the user chose in the settings (the office data, the text
// and PDF output, the sending area and its folders, the deferral folder,
// the printer output, the returns): the office's, not the program's own.
// It is used when it exists and this user may work in it, whoever made it
// (often a colleague, in the office's shared folder); links on the way
// follow the one rule for links (platform/folders.h, isOwnSetUp); a folder
// the program makes for it, or below it, is the office's too
// (FolderUse::Shared: the group of the folder above). The program's own
// folders (settings, run marks, help copy, the guard's) are made by
// platform/privatefolder.h instead. Paths are UTF-8; nothing here throws.
#include <string>

#include "platform/filerights.h"
#include "platform/folders.h"

namespace platform {

// What this user must be able to do in the area.
enum class AreaNeed {
  Enter,  // reach files in it (read the office data file)
  Write,  // also make files in it (every area the program writes in)
};

// Why an area could not be used.
struct AreaFailure {
  enum class Kind {
    None,
    Refused,     // a link on the way the one rule refuses ('refusal')
    Missing,     // not there, and it was not to be made
    NotFolder,   // something else than a folder under its name
    NoRights,    // there, but this user may not do what 'need' asks, or may not pass a folder on the way
    NotMade,     // missing and could not be made ('err')
    Other,       // it could not be looked at or opened ('err')
  };
  Kind kind = Kind::None;
  int err = 0;
  PathRefusal refusal;
  struct stat st {};  // with NoRights: the folder as opened
  AreaNeed need = AreaNeed::Write;
  // With NoRights: what keeps the user out (folderRefusal): the area, or
  // a folder on the way to it that does not let the user in.
  FolderWriteBlock block;
  explicit operator bool() const { return kind != Kind::None; }
};

// Opens the storage area 'path' (made, with missing parents, when 'make'
// and it is missing), checked as its use needs: the kernel's answer for
// this user on the folder as opened (faccessat, effective ids: owner,
// group, mode and ACL; root may do anything). The folder, opened read-only
// and close-on-exec (for reaching names only, O_PATH, where the user may
// not list it); -1 with errno and *why filled otherwise (never a refused
// link followed, nothing made through one).
int openAreaFolder(const std::string& pathUtf8, bool make, AreaNeed need, AreaFailure* why = nullptr);

// The same without keeping the folder open: true when it is usable.
bool checkAreaFolder(const std::string& pathUtf8, bool make, AreaNeed need, AreaFailure* why = nullptr);

// Dutch (Windows-1252) text of the failure, naming the folder 'shownPath'
// (Windows-1252 text as the caller shows it): "De map … bestaat, maar …"
// for one that exists, the link and its owner (and who else may write
// where it lies) for a refused link, "… kon niet worden aangemaakt: …"
// for one that could not be made, naming the folder on the way that
// refused with its owner, group and rights, and a file that lies where a
// folder belongs with its owner.
std::string areaFailureText(const AreaFailure& why, const std::string& shownPath);

}  // namespace platform
