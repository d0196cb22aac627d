#pragma once
// Writing the sending module's storage areas back: per user (the per-user
// settings file and, when in use, the shared "Morvane.ini") and, when the
// area is set for all users, into the office-wide network settings file.
// Folders are file-system names in UTF-8 ending in '/'; they are stored as
// paths (TIniFile::WritePad), the rule of every other folder setting.
#include <string>

#include "foundation/boundedwait.h"

namespace Tvm {

// A non-empty folder that is not absolute raises EZylFouten "Aanduiding
// schijf of netwerk ontbreekt of is onjuist"; a missing folder is made.
void SchrijfBapiDir(const std::string& dir, const std::string& sleutel, bool netwerk, TTermijn& termijn);

// Each stores the value in its program-wide setting and writes it; the two
// with a rights check give false (after their warning) when they cancel.
bool SetBapiDir(const std::string& dir, bool netwerk, TTermijn& termijn);
bool SetBapiProgDir(const std::string& dir, bool netwerk, TTermijn& termijn);
void SetUitDir(const std::string& dir, bool netwerk, TTermijn& termijn);
void SetWebDir(const std::string& dir, bool netwerk, TTermijn& termijn);
void SetInDir(const std::string& dir, bool netwerk, TTermijn& termijn);
void SetVerslagDir(const std::string& dir, bool netwerk, TTermijn& termijn);

// The rights warning with the area's word ("gegevens", "programmabestanden").
std::string RechtenWaarschuwing(const std::string& woord);

}  // namespace Tvm
