#pragma once
// File attributes and the long form of a path. The program's attribute
// numbers are the Windows ones; on this system "read-only" is the owner's
// missing write permission and "hidden" a name that starts with '.'.
#include <initializer_list>
#include <string>

namespace wtAlgAll {

inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faSysFile = 0x04;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;

// The current attributes of a file or folder; -1 when it does not exist.
// Paths are program text (Windows-1252), as everywhere in the program.
int BestandsKenmerken(const std::string& bestand);
// The file exists and is read-only.
bool IsAlleenLezen(const std::string& bestand);
// The folder exists and it, or one of its parent folders, is hidden.
bool IsVerborgenMap(const std::string& dir);
// Adds the attributes; false (with an error box) when that fails. Only the
// read-only attribute can be changed here: the hidden attribute is part of
// the name, the others do not exist on this system; they are left alone.
bool PlaatsBestandsKenmerken(const std::string& bestand, std::initializer_list<int> kenmerken);
// Removes the attributes; as PlaatsBestandsKenmerken.
bool VerwijderBestandsKenmerken(const std::string& bestand, std::initializer_list<int> kenmerken);
// The long form of a path: there are no short 8.3 names here, so the path
// itself.
void KorteNaarLangeNaam(const std::string& pad, std::string& result);

}  // namespace wtAlgAll
