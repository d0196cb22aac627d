// The model's own writer: what it writes reads back to the same model.
#include <gtest/gtest.h>

#include "print/output/rtflezer.h"
#include "print/output/rtfschrijver.h"
#include "rtfgoldens.h"

namespace {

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
  EXPECT_NE(rtf.find("\\highlight1 x"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\cb"), std::string::npos) << rtf;
}

TEST(RtfSchrijver, TextIsEscaped) {
  TRtfDocument d;
  TRtfAlinea a;
  a.Stukken.push_back(TRtfStuk{"{\\par}\t\x80", {}, false});
  d.Alineas.push_back(a);
  const std::string rtf = SchrijfRtf(d);
  EXPECT_NE(rtf.find("\\{\\\\par\\}\\tab \\'80"), std::string::npos) << rtf;
  EXPECT_EQ(LeesRtf(rtf), d);
}

}  // namespace
