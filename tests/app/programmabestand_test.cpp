// What the shipped program file itself holds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace programmabestand {

// The texts in the file as `strings` finds them: runs of at least four
// printable characters, one byte each or UTF-16LE (as QStringLiteral
// stores them).
std::vector<std::string> Teksten(const std::string& bytes) {
  std::vector<std::string> uit;
  auto afdrukbaar = [](unsigned char c) { return c >= 0x20 && c < 0x7F; };
  std::string loop;
  for (unsigned char c : bytes) {
    if (afdrukbaar(c)) {
      loop += static_cast<char>(c);
      continue;
    }
    if (loop.size() >= 4) uit.push_back(loop);
    loop.clear();
  }
  for (std::size_t begin = 0; begin < 2; ++begin) {
    loop.clear();
    for (std::size_t i = begin; i + 1 < bytes.size(); i += 2) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (afdrukbaar(c) && bytes[i + 1] == 0) {
        loop += static_cast<char>(c);
        continue;
      }
      if (loop.size() >= 4) uit.push_back(loop);
      loop.clear();
    }
  }
  return uit;
}

// The reading module is loaded from the program's own folder only: the
// program names no other place for it (a build folder that does not exist
// on the user's machine could be made by anyone).
TEST(ProgrammaBestand, NamesNoPlaceForTheReadingModuleButItsOwnFolder) {
  std::ifstream in(BOEDIX_PROGRAMMA, std::ios::binary);
  ASSERT_TRUE(in) << BOEDIX_PROGRAMMA;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int genoemd = 0;
  for (const std::string& t : Teksten(bytes)) {
    const auto naam = t.find("boedix_pdflezer.so");
    if (naam == std::string::npos) continue;
    ++genoemd;
    // Only "/boedix_pdflezer.so" (put after the program's folder) and texts
    // without a path.
    const auto schuin = t.find('/');
    EXPECT_TRUE(schuin == std::string::npos || (schuin + 1 == naam && t.find('/', naam) == std::string::npos))
        << t;
  }
  EXPECT_GT(genoemd, 0) << "the module's name is in the program";
}

}  // namespace programmabestand
