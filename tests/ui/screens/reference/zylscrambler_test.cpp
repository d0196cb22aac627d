/*
 * Checks the stored form of a document: a 16-byte header with block and filler length, then the
 * document in blocks with filler behind each. The tests write with WriteFile or Vercijfer and read
 * back with ReadFile, first whole documents, then damaged and oversized files that must be
 * refused. The last test runs the separate zylscramble program and reads its output with the same
 * reader.
 */
#include "ui/screens/reference/zylscrambler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QCoreApplication>
#include <QProcess>

#include "tempdir.h"
#include "tests/support/wachttot.h"

namespace {

// Gives n predictable bytes, starting 11, 48, 85. As 37 is odd, 256 bytes in a row all differ, so
// a shift of fewer than 256 places shows up in a comparison.
std::string Bytes(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 37 + 11) & 0xFF);
  return s;
}

TEST(ZylScrambler, RoundTripOverBlockAndFillerLengths) {
  struct Geval { const char* waarom; std::size_t lengte; std::uint32_t blok, vul; };
  const Geval gevallen[] = {
      {"several blocks, a short last one", 10000, 4096, 61},
      {"exactly two blocks", 8192, 4096, 61},
      {"one byte blocks", 50, 1, 3},
      {"no filler", 5000, 512, 0},
      {"document shorter than a block", 100, 4096, 17},
      {"empty document", 0, 64, 5},
  };
  TempDir tmp;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string doc = Bytes(g.lengte);
    // The rows share one name, so a shorter document after a longer one also shows that WriteFile
    // leaves no old bytes behind.
    const std::string pad = tmp.file("doc.zyl");
    ASSERT_TRUE(TZylScrambler::WriteFile(pad, doc, g.blok, g.vul));
    // Header, then each block's document bytes and its filler.
    const std::size_t blokken = (g.lengte + g.blok - 1) / g.blok;
    EXPECT_EQ(std::filesystem::file_size(pad), 16 + g.lengte + blokken * g.vul);
    // Filled beforehand to show that ReadFile replaces the content and does not append to it.
    std::string terug = "oud";
    ASSERT_TRUE(TZylScrambler::ReadFile(pad, terug));
    EXPECT_EQ(terug, doc);
  }
}

TEST(ZylScrambler, TheStoredFormStartsWithItsHeader) {
  const std::string s = TZylScrambler::Vercijfer("abc", 2, 1);
  // "ZYLSCR01", L = 2, F = 1, "ab", filler, "c", filler.
  ASSERT_EQ(s.size(), 16u + 3u + 2u);
  EXPECT_EQ(s.substr(0, 8), "ZYLSCR01");
  // The lengths are 32-bit numbers, lowest byte first. The explicit 8 is needed because the
  // literal holds zero bytes.
  EXPECT_EQ(s.substr(8, 8), std::string("\x02\0\0\0\x01\0\0\0", 8));
  EXPECT_EQ(s.substr(16, 2), "ab");
  EXPECT_EQ(s.substr(19, 1), "c");
}

TEST(ZylScrambler, RefusesWhatIsNotAWholeStoredDocument) {
  // Four blocks of 300, 300, 300 and 100 bytes, so the first filler lies at offsets 316 to 335.
  const std::string goed = TZylScrambler::Vercijfer(Bytes(1000), 300, 20);
  std::string ander = goed;
  ander[7] = '2';
  std::string filler = goed;
  // Flips one bit at offset 321, inside the first filler: the document bytes are intact, yet the
  // reader must refuse the file.
  filler[16 + 300 + 5] ^= 0x40;
  struct Geval { const char* waarom; std::string bytes; };
  const Geval gevallen[] = {
      {"wrong header", ander},
      {"a plain PDF", "%PDF-1.4\n" + Bytes(200)},
      {"empty file", ""},
      {"header only half", goed.substr(0, 12)},
      {"cut inside the last filler", goed.substr(0, goed.size() - 1)},
      {"cut inside a filler in the middle", goed.substr(0, 16 + 300 + 10)},
      {"cut right after a block's document bytes", goed.substr(0, 16 + 300)},
      {"changed filler", filler},
      {"block length 0", std::string("ZYLSCR01\0\0\0\0\0\0\0\0abc", 19)},
  };
  TempDir tmp;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string pad = tmp.file("x.zyl");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // ReadFile opens the file.
    std::ofstream(pad, std::ios::binary | std::ios::trunc) << g.bytes;
    std::string doel = "oud";
    EXPECT_FALSE(TZylScrambler::ReadFile(pad, doel));
    // A refusal also empties the target, so no caller goes on with the old content.
    EXPECT_TRUE(doel.empty());
  }
  std::string doel;
  EXPECT_FALSE(TZylScrambler::ReadFile(tmp.file("bestaat-niet.zyl"), doel));
}

TEST(ZylScrambler, RefusesFilesOverHalfAGibibyteUnread) {
  TempDir tmp;
  const std::string pad = tmp.file("groot.zyl");
  {
    // With filler length 0 the zeros added below still fit the format, which leaves the size as
    // the reason to refuse.
    std::ofstream(pad, std::ios::binary) << TZylScrambler::Vercijfer("abc", 4096, 0);
  }
  // A sparse file just over the limit, valid header in front.
  std::filesystem::resize_file(pad, TZylScrambler::MaxBestandsGrootte + 1);
  std::string doel;
  EXPECT_FALSE(TZylScrambler::ReadFile(pad, doel));
}

TEST(ZylScramble, TheToolStoresADocumentTheReaderGetsBack) {
  // The tool is built beside the test programs' folder tree.
  const QString tool = QCoreApplication::applicationDirPath() + "/../../../ui/screens/zylscramble";
  if (!std::filesystem::exists(tool.toStdString())) GTEST_SKIP() << "zylscramble is not built";
  TempDir tmp;
  const std::string doc = Bytes(20000);
  std::ofstream(tmp.file("doc.pdf"), std::ios::binary) << doc;
  QProcess p;
  p.start(tool, {QString::fromStdString(tmp.file("doc.pdf")), QString::fromStdString(tmp.file("doc.zyl")),
                 "1000", "7"});
  // Also false when the tool cannot be started. The process must have ended before p is started
  // again below.
  ASSERT_TRUE(p.waitForFinished(kRuimeWachttijdMs));
  ASSERT_EQ(p.exitCode(), 0);
  // 20 blocks of 1000 bytes, each with 7 filler bytes, behind the 16-byte header.
  EXPECT_EQ(std::filesystem::file_size(tmp.file("doc.zyl")), 16u + 20000u + 20u * 7u);
  std::string terug;
  ASSERT_TRUE(TZylScrambler::ReadFile(tmp.file("doc.zyl"), terug));
  EXPECT_EQ(terug, doc);
  // A block length of 0 is refused.
  p.start(tool, {QString::fromStdString(tmp.file("doc.pdf")), QString::fromStdString(tmp.file("nul.zyl")), "0"});
  ASSERT_TRUE(p.waitForFinished(kRuimeWachttijdMs));
  EXPECT_NE(p.exitCode(), 0);
  // A refused call may not leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(tmp.file("nul.zyl")));
}

}  // namespace
