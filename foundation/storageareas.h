#pragma once
// Storage areas (opslaggebieden): the folders chosen for return files,
// texts, print settings, office data and the sending module's files. Checks
// before use with a Dutch explanation, the network (UNC) and display forms
// of a path, and path comparison. Path texts are Windows-1252.
#include <string>

#include "foundation/boundedwait.h"

namespace wtAlg32 {

// How storage-area paths are shown: 1 mapped drive letters (the start
// value), 2 network names; any other value leaves paths unchanged. Network
// names are used as they stand on this system, so all three show the path.
int PadNotatieModus();
void ZetPadNotatieModus(int modus);

// Checks a storage area; on failure melding says what is wrong, naming the
// folder ("... bestaat, maar ..." for one that exists; a folder on the way
// that keeps the user out in the refusal's own words, with the folder that
// refuses and its owner; "bestaat niet" only where nothing is there).
// Never raises. The
// area is the office's (platform/areafolder.h): used whoever made it, a
// link on the way only by the one rule for links, a missing one made
// shared with the group of the folder above. schrijfTest: the termijn of
// the command whose write test (EnsureDir) the folder must pass; none: the
// folder is made where it is missing and this user must be able to reach
// files in it. wat: what the folder is, as melding begins where it names
// the folder in its own words (a folder of the sending module's own is no
// storage area the user chose).
bool OKdir(const std::string& pad, std::string& melding, bool moetBestaan, TTermijn* schrijfTest,
           const std::string& wat = "Het opslaggebied");
// The words of a box about an area OKdir refused (melding) under the
// heading kop: the area's path (UTF-8) once, on a line of its own only
// where melding does not name it already.
std::string GebiedMelding(const std::string& kop, const std::string& pad, const std::string& melding);
// The same check without a message (the area is there and this user may
// reach files in it); no folder is made.
bool OpslaggebiedBestaat(const std::string& pad);
// The same, and the folder (made where missing) passes the write test.
bool OpslaggebiedBeschrijfbaar(const std::string& pad, TTermijn& termijn);
// dir with a trailing '/' when it is a usable existing folder, else ''.
std::string GeldigeDirMetSlash(const std::string& dir);
inline void GeldigeDirMetSlash(const std::string& dir, std::string& r) { r = GeldigeDirMetSlash(dir); }
bool IsGeldigeSchijf(const std::string& pad);
bool IsLokaleSchijf(const std::string& pad);
bool ProgrammaOpLokaleSchijf();
// The network form of a path: trimmed of blanks and control characters.
std::string ZetOmNaarUNC(const std::string& pad);
inline void ZetOmNaarUNC(const std::string& pad, std::string& r) { r = ZetOmNaarUNC(pad); }
// ZetOmNaarUNC without one trailing '/' (the root "/" stays).
std::string UNCZonderSlash(const std::string& pad);
inline void UNCZonderSlash(const std::string& pad, std::string& r) { r = UNCZonderSlash(pad); }
std::string DisplayPath(const std::string& pad);
inline void DisplayPath(const std::string& pad, std::string& r) { r = DisplayPath(pad); }
// Both name the same folder (file): the same text after ZetOmNaarUNC, the
// trailing '/' and "." / ".." steps aside, or the same existing file-system
// object. Case counts: two names differing in case are two folders.
bool IsZelfdePad(const std::string& padA, const std::string& padB);
bool IsZelfdeBestand(const std::string& bestandA, const std::string& bestandB);
std::string HuidigeDirectory();
inline void HuidigeDirectory(std::string& r) { r = HuidigeDirectory(); }

}  // namespace wtAlg32
