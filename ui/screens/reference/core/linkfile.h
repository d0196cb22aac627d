#pragma once
// One installed title of the fiscal reference work and its link file
// (".brq"): the title's topics and, per program that links to it, the
// keyword under which that program refers to each topic.
//
// A link file is a sequence of values, each a type byte and its payload:
//   2/3/4 integer of 1/2/4 bytes (signed, little-endian); 19 an 8-byte
//   integer (dates only); 6 text with a 1-byte length; 12 text with a
//   4-byte length; 18 text of UTF-16LE characters (4-byte count); 20 UTF-8
//   text (4-byte length); 8/9 false/true (no payload); 17 an 8-byte date.
// The values: magic "BRQ2", Jaar, the file's date, Code, Naam, a further
// text, Onderwerpvoorloop, three skipped texts, Kleur, two skipped
// integers, n and n program keys, m and m records (Vlag, Titel, Subtitel,
// Onderwerp, Zoekvraag, PlxZoekvraag, k and k keywords).
//
// Texts are Windows-1252; UTF-16 and UTF-8 texts are converted, characters
// without a Windows-1252 form become '?'. Paths are UTF-8.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/paths.h"

class TBRQInfo;

// One topic of a title.
struct TBrqRecord {
  int Index = 0;  // 0-based position in the file
  bool Vlag = false;
  std::string Titel, Subtitel, Onderwerp, Zoekvraag, PlxZoekvraag;
  // One keyword per program key of the title, in the same order; a record
  // with fewer keywords than keys has '' for the rest (Trefwoord).
  std::vector<std::string> Trefwoorden;
  TBRQInfo* Titelinfo = nullptr;  // the owning title

  // The keyword in the program key's column, '' when the record has none.
  const std::string& Trefwoord(std::size_t kolom) const;
  // The title's Onderwerpvoorloop followed by Onderwerp.
  std::string TopicName() const;
};

class TBRQInfo {
 public:
  // The largest link file read; a larger one counts as damaged.
  static constexpr std::size_t kMaxGrootte = 64u << 20;

  TBRQInfo() = default;
  TBRQInfo(const TBRQInfo&) = delete;
  TBRQInfo& operator=(const TBRQInfo&) = delete;

  // The link file's path ('' until set).
  PadUtf8 LinkFileName;

  std::int32_t Kleur = 0;  // TColor of the title in the list
  std::string Jaar;        // edition text
  std::string Code;        // title code ("ERF2021")
  std::string Naam;        // display name
  std::string Extra;       // the further text of the file; nothing uses it
  std::string Onderwerpvoorloop;

  bool NfoAanwezig = false;
  PadUtf8 NfoBestand;  // the infobase file
  bool PlxAanwezig = false;
  PadUtf8 PlxBestand;    // the second product's content file
  PadUtf8 PlxProgramma;  // the second product's viewer ("Plx")
  bool PdfAanwezig = false;

  std::vector<std::string> ProgramKeys;
  std::vector<std::unique_ptr<TBrqRecord>> Records;

  // Why the last read stopped ('' after a sound read or a wrong magic).
  const std::string& Beschadiging() const { return beschadiging_; }

  // Reads LinkFileName. True when the magic matched and the file was read
  // to its last record. A wrong magic leaves the title without records; a
  // damaged file (a value of a kind not allowed where it stands, a length
  // past the end, a file over 64 MiB, an unreadable file) likewise, and
  // its reason is kept (Beschadiging) and written to the log as
  // "Koppelingsbestand <name> is beschadigd: <reason>". Never throws.
  bool ReadLinkFile();
  bool ReadLinkFileFrom(const PadUtf8& pad);
  // The same over bytes already in memory (no log line).
  bool ReadLinkBytes(std::string_view bytes);

  // Title libraries are never loaded: code from a per-user folder would
  // run inside the program. Always false.
  bool LoadTitleDll() { return false; }

 private:
  void wis();
  std::string beschadiging_;
};
