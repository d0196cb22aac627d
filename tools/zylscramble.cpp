// Writes a reference-work document in its stored form:
//   zylscramble <document.pdf> <stored file> [block length] [filler length]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/atomicfile.h"
#include "ui/screens/reference/zylscrambler.h"

// Converts a document to its stored form by reading it whole into memory and passing it to
// TZylScrambler. The exit code is 2 for wrong arguments, 1 for a failed read or write and 0 on
// success.
int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "gebruik: zylscramble <document.pdf> <opgeslagen bestand> [bloklengte] [vullengte]\n");
    return 2;
  }
  const unsigned long blok = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 4096;
  const unsigned long vul = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 61;
  // strtoul returns 0 for text without digits, so such a block length is refused. The upper bound
  // keeps both values intact in the 32-bit casts below.
  if (blok == 0 || blok > 0x7FFFFFFFul || vul > 0x7FFFFFFFul) {
    std::fprintf(stderr, "zylscramble: ongeldige blok- of vullengte\n");
    return 2;
  }
  std::string document;
  if (!platform::readWholeFile(argv[1], document, TZylScrambler::MaxBestandsGrootte)) {
    std::fprintf(stderr, "zylscramble: kan %s niet lezen\n", argv[1]);
    return 1;
  }
  if (!TZylScrambler::WriteFile(argv[2], document, static_cast<std::uint32_t>(blok),
                                static_cast<std::uint32_t>(vul))) {
    std::fprintf(stderr, "zylscramble: kan %s niet schrijven\n", argv[2]);
    return 1;
  }
  return 0;
}
