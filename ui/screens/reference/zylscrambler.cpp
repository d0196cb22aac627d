/*
 * Turns a document into its stored block-and-filler form and back. Vercijfer and Ontcijfer work on
 * bytes in memory and undo each other for a block length above 0 and a stored size within
 * MaxBestandsGrootte; WriteFile and ReadFile add the disk work. Both directions take the filler
 * from VulByte, so a change there makes documents already stored with filler unreadable. Failures
 * to read, decode or write the file come back as false.
 */
#include "ui/screens/reference/zylscrambler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/atomicfile.h"

namespace {

constexpr char kKop[] = "ZYLSCR01";
constexpr std::size_t kKopLengte = 8 + 4 + 4;

// Low byte first, whatever the machine's own order. The cast through unsigned char keeps a byte
// such as 0x80 from widening to 0xFFFFFF80; the caller makes sure that pos + 3 lies inside s.
std::uint32_t Lees32(const std::string& s, std::size_t pos) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[pos + 3])) << 24;
}

void Schrijf32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Byte i of the filler after block b.
char VulByte(std::uint64_t blok, std::uint32_t i) {
  // Block 1, byte 2 gives 131 + 14 + 90 = 235 (0xEB); the mask keeps the low 8 bits.
  return static_cast<char>((blok * 131u + i * 7u + 0x5Au) & 0xFFu);
}

}  // namespace

bool TZylScrambler::Ontcijfer(const std::string& opgeslagen, std::string& doel) {
  // Cleared before the input is looked at, so opgeslagen and doel must be different strings.
  doel.clear();
  if (opgeslagen.size() < kKopLengte || opgeslagen.compare(0, 8, kKop) != 0) return false;
  if (opgeslagen.size() > MaxBestandsGrootte) return false;
  const std::uint64_t l = Lees32(opgeslagen, 8);
  const std::uint64_t f = Lees32(opgeslagen, 12);
  if (l == 0) return false;
  std::string uit;
  std::size_t pos = kKopLengte;
  std::uint64_t blok = 0;
  while (pos < opgeslagen.size()) {
    const std::size_t rest = opgeslagen.size() - pos;
    // Every block ends with its whole filler, so a block holds more than F bytes.
    if (rest <= f) return false;
    // With L 4, F 2 and 16 bytes after the header, the blocks take 4, 4 and then min(4, 4 - 2) = 2
    // document bytes.
    const std::size_t deel = static_cast<std::size_t>(std::min<std::uint64_t>(l, rest - f));
    if (deel < l && rest != deel + f) return false;
    uit.append(opgeslagen, pos, deel);
    pos += deel;
    for (std::uint32_t i = 0; i < f; ++i)
      if (opgeslagen[pos + i] != VulByte(blok, i)) return false;
    pos += static_cast<std::size_t>(f);
    ++blok;
  }
  doel.swap(uit);
  return true;
}

bool TZylScrambler::ReadFile(const std::string& bestand, std::string& doel) {
  doel.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(bestand, ec)) return false;
  const auto grootte = std::filesystem::file_size(bestand, ec);
  if (ec || grootte > MaxBestandsGrootte) return false;
  std::ifstream in(bestand, std::ios::binary);
  if (!in) return false;
  std::string inhoud(static_cast<std::size_t>(grootte), '\0');
  // Fails when the file shrank after its size was taken.
  if (!in.read(inhoud.data(), static_cast<std::streamsize>(inhoud.size()))) return false;
  // A file that grew while being read is read no further than its size.
  return Ontcijfer(inhoud, doel);
}

std::string TZylScrambler::Vercijfer(const std::string& document, std::uint32_t blokLengte,
                                     std::uint32_t vulLengte) {
  std::string uit(kKop, 8);
  Schrijf32(uit, blokLengte);
  Schrijf32(uit, vulLengte);
  if (blokLengte == 0) return uit;
  std::uint64_t blok = 0;
  for (std::size_t pos = 0; pos < document.size(); pos += blokLengte, ++blok) {
    uit.append(document, pos, blokLengte);
    for (std::uint32_t i = 0; i < vulLengte; ++i) uit.push_back(VulByte(blok, i));
  }
  return uit;
}

bool TZylScrambler::WriteFile(const std::string& bestand, const std::string& document,
                              std::uint32_t blokLengte, std::uint32_t vulLengte) {
  if (blokLengte == 0) return false;
  try {
    platform::writeFileAtomic(bestand, Vercijfer(document, blokLengte, vulLengte), -1, platform::kByFolderRule);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}
