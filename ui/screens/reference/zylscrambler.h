#pragma once
// The stored reference-work documents: the PDF bytes cut into blocks with
// filler between them. A stored document is "ZYLSCR01", the block length L
// and the filler length F (32-bit, little-endian), then L document bytes
// and F filler bytes, repeated; the last block holds the remaining document
// bytes and its full filler. The filler is a fixed pattern, so a file cut
// inside a filler is seen. Plain C++: the reader window and the tool that
// writes the stored documents share it.
#include <cstdint>
#include <string>

class TZylScrambler {
 public:
  // Larger stored files are refused unread.
  static constexpr std::uint64_t MaxBestandsGrootte = 512ull * 1024 * 1024;

  // The document bytes of a stored file in doel; false (doel empty) when
  // the file is missing, too big, not in the stored form or cut short.
  static bool ReadFile(const std::string& bestand, std::string& doel);
  // The same over bytes already in memory.
  static bool Ontcijfer(const std::string& opgeslagen, std::string& doel);
  // The stored form of a document (blokLengte above 0).
  static std::string Vercijfer(const std::string& document, std::uint32_t blokLengte,
                               std::uint32_t vulLengte);
  // Writes the stored form to a file (temp file and rename); false on failure.
  static bool WriteFile(const std::string& bestand, const std::string& document,
                        std::uint32_t blokLengte, std::uint32_t vulLengte);
};
