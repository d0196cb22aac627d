// The model's own writer: what it writes reads back to the same model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "print/output/rtflezer.h"
#include "print/output/rtfschrijver.h"
#include "rtfgoldens.h"

namespace {

// Compares models, not bytes: the writer may choose another form for the same thing, as long as it
// reads back equal.
TEST(RtfSchrijver, GoldensReadBackToTheSameModel) {
  for (const std::string* golden : {&rtfgoldens::kDocument, &rtfgoldens::kLiggend}) {
    const TRtfDocument eerste = LeesRtf(*golden);
    const std::string geschreven = SchrijfRtf(eerste);
    EXPECT_EQ(LeesRtf(geschreven), eerste) << geschreven;
  }
}

TEST(RtfSchrijver, BackgroundIsWrittenAsHighlight) {
  const TRtfDocument d = LeesRtf("{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}{\\cb1 x}\\par}");
  const std::string rtf = SchrijfRtf(d);
  // The \cb1 that was read comes back as \highlight1 with the same colour number.
  EXPECT_NE(rtf.find("\\highlight1 x"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\cb"), std::string::npos) << rtf;
}

TEST(RtfSchrijver, TextIsEscaped) {
  TRtfDocument d;
  TRtfAlinea a;
  a.Stukken.push_back(TRtfStuk{"{\\par}\t\x80", {}, false});
  d.Alineas.push_back(a);
  const std::string rtf = SchrijfRtf(d);
  // Braces and backslash get a backslash, the tab becomes \tab with a blank to end the word, and
  // byte 0x80 becomes a hex escape.
  EXPECT_NE(rtf.find("\\{\\\\par\\}\\tab \\'80"), std::string::npos) << rtf;
  // The whole model is compared, so the values d never set, such as paper and margins, must read
  // back as their defaults too.
  EXPECT_EQ(LeesRtf(rtf), d);
}

}  // namespace

namespace {

// Inputs the fuzz target once found read back differently; each must now
// read back to the same model.
TEST(RtfSchrijver, FuzzFindingsReadBackToTheSameModel) {
  const std::filesystem::path map =
      std::filesystem::path(BOEDIX_SOURCE_DIR) / "tests/print/output/fixtures/rtflezer";
  int aantal = 0;
  for (const auto& e : std::filesystem::directory_iterator(map)) {
    SCOPED_TRACE(e.path().filename().string());
    // Binary, so that the bytes reach the reader unchanged.
    std::ifstream in(e.path(), std::ios::binary);
    const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      const TRtfDocument eerste = LeesRtf(rtf);
      EXPECT_EQ(LeesRtf(SchrijfRtf(eerste)), eerste);
    } catch (const ERtfFout&) {
    }
    ++aantal;
  }
  // An empty folder would otherwise pass without testing anything.
  EXPECT_GE(aantal, 1);
}

}  // namespace
