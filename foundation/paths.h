#pragma once
// Paths are the file system's own names, in UTF-8, from the moment a folder
// is found to the moment a file is opened: a folder named "Łodź" stays that
// folder. Every folder and file name the foundation takes or returns
// (settings folder, storage areas, ini files, log, documents) is such a
// name. A path becomes Windows-1252 text only where it is shown in a message
// (PadInMelding, which keeps every character) or stored as text in a record
// (PadAlsTekst); a path read back from such a text is
// converted once, where it is read.
#include <string>

using PadUtf8 = std::string;

// The path as Windows-1252 text, for a record field or a key; characters
// outside Windows-1252 become '?'.
std::string PadAlsTekst(const PadUtf8& pad);
// The path as Windows-1252 text for a message or a label the user reads: a
// character outside Windows-1252 is kept (marked, see
// platform::utf8ToCp1252Shown), so the user sees the file's real name.
std::string PadInMelding(const PadUtf8& pad);
// A path that was stored as Windows-1252 text, as a file-system name.
PadUtf8 TekstAlsPad(const std::string& tekst1252);
