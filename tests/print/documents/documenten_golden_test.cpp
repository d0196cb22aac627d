// Documents 1 and 2 of the small return, whole: the rich-text files with the
// fixed printer metrics of the test measurer, and the recording target's
// field dumps. The files in data/ were reviewed when they were made
// (BOEDIX_WRITE_GOLDEN=1 writes them anew); a change in any line of either
// document shows here.
#include <cstdlib>
#include <filesystem>

#include "documenten_fixture.h"
#include "print/documents/aangifteformulier.h"
#include "print/documents/nalatenschap.h"
#include "tempdir.h"
#include "testfiles.h"

using namespace afdruktest;

namespace {

std::string DataPad(const std::string& naam) { return std::string(BOEDIX_TEST_DATA_DIR) + "/" + naam; }

void VergelijkOfSchrijf(const std::string& naam, const std::string& gemaakt) {
  const std::string pad = DataPad(naam);
  if (std::getenv("BOEDIX_WRITE_GOLDEN")) testfiles::schrijf(pad, gemaakt);
  const std::string verwacht = testfiles::lees(pad);
  ASSERT_FALSE(verwacht.empty()) << pad;
  EXPECT_EQ(gemaakt, verwacht) << naam;
}

class DocumentGoldenTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    KleineAangifte();
    OverzichtKleineAangifte();
  }
  // The document to the rich-text target.
  std::string NaarRtf(int (*document)()) {
    Doel = 4;
    Bestandsnaam = dir.file("document.rtf");
    std::filesystem::remove(Bestandsnaam);
    EXPECT_EQ(document(), 0);
    return testfiles::lees(Bestandsnaam);
  }
  // The document to the recording target, pages of 64 lines.
  std::string NaarOpname(int (*document)()) {
    opname.Wis();
    opname.PaginaLengteBijOpenen = 64;
    Doel = 2;
    EXPECT_EQ(document(), 0);
    return opname.Dump();
  }
  TempDir dir;
};

}  // namespace

TEST_F(DocumentGoldenTest, DocumentOneOfTheSmallReturn) {
  VergelijkOfSchrijf("document1_klein.rtf", NaarRtf(AfdrukDocAangifte));
  VergelijkOfSchrijf("document1_klein.txt", NaarOpname(AfdrukDocAangifte));
}

TEST_F(DocumentGoldenTest, DocumentTwoOfTheSmallReturn) {
  VergelijkOfSchrijf("document2_klein.rtf", NaarRtf(AfdrukDocNalatenschap));
  VergelijkOfSchrijf("document2_klein.txt", NaarOpname(AfdrukDocNalatenschap));
}
