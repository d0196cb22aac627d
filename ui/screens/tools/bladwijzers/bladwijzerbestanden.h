#pragma once
// The two bookmark files of the user: the tree ("<program>_1.blz", one
// line per node in depth-first order, as many tabs as the node's depth,
// then its text) and the node data ("<program>_2.blz", one line per node in
// the same order: "F" for a folder, "B" + the page path for a bookmark).
// Windows-1252 text, CR LF line ends (LF alone is read too). They live in
// the settings folder under the program file's name without extension.
//
// A missing half or files that do not match
// (another number of lines, a file over 1 MiB) give an empty list, after
// the files that are there were copied to "<name>.bak" (the next save would
// overwrite them). Writing goes through a temporary file and a rename, mode
// 0600; when the second file cannot be written the first is put back, so
// the pair on disk always matches. Their folder is checked as the settings
// file's is (the user's own, reached by the one rule for links) and both
// are read and written through that folder as checked: nothing is taken
// from or made in a folder another user put in its place.
#include <string>
#include <vector>

#include "foundation/paths.h"

struct TBladwijzerKnoop {
  int Diepte = 0;       // 0 for a top node
  std::string Tekst;    // Windows-1252
  bool IsMap = false;
  std::string Pad;      // the page path of a bookmark ("\Personalia\Overledene")
};

struct TBladwijzerBestanden {
  PadUtf8 Boom;  // file 1
  PadUtf8 Data;  // file 2
  // "<settings folder>/<program name without extension>_1.blz" and "_2.blz".
  static TBladwijzerBestanden Standaard();
};

// Onleesbaar: a file lies under a name but cannot be read (another user's,
// no right to read it, a folder or link in its place) or is no bookmark
// file (it holds NUL bytes, GeenInstellingenTekst): both are left as they
// are, and the tree is empty.
enum class TBladwijzerLaden { Geladen, Ontbreekt, Afwijkend, Onleesbaar };

// The largest bookmark file read; a larger one counts as not matching.
inline constexpr std::size_t kMaxBladwijzerBestand = 1u << 20;

// The nodes in file order with their depths; a jump of more than one level
// down reads as one level deeper than the line before, and the first line
// is a top node whatever its tabs.
// The file that could not be read, and why (naming it).
struct TBladwijzerLeesfout {
  PadUtf8 Bestand;
  std::string Waarom;
};
// Onleesbaar: which file and why in *fout.
TBladwijzerLaden LeesBladwijzers(const TBladwijzerBestanden& bestanden, std::vector<TBladwijzerKnoop>& knopen,
                                 TBladwijzerLeesfout* fout = nullptr);

// The two files' bytes (tabs, CR, LF and NUL in a text become blanks).
std::string BoomBytes(const std::vector<TBladwijzerKnoop>& knopen);
std::string DataBytes(const std::vector<TBladwijzerKnoop>& knopen);

// Writes both files; throws platform::EFileWrite (message: the file and the
// reason, or the refused link or folder and its owner) when one cannot be
// written, the old pair then left in place.
void SchrijfBladwijzers(const TBladwijzerBestanden& bestanden, const std::vector<TBladwijzerKnoop>& knopen);
