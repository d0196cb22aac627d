// The eight documents of the realistic return of the shared fixtures, as a
// user enters it and the recalculation leaves it, whole: the recording
// target's field dump of every page (columns, alignment, shading and text
// of each field). The files in data/ were reviewed page by page as printed
// PDF pages when they were made (BOEDIX_WRITE_GOLDEN=1 writes them anew);
// a change in any line of any document shows here.
#include <cstdlib>
#include <string>

#include "documenten_fixture.h"
#include "erven2021_fixture.h"
#include "print/documents/aangifteformulier.h"
#include "print/documents/brieven.h"
#include "print/documents/controle.h"
#include "print/documents/nalatenschap.h"
#include "print/documents/situatie.h"
#include "print/documents/verkrijgersdocument.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returnfile.h"
#include "testfiles.h"

using namespace afdruktest;

namespace {

class RealistischeDocumentenTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(erven2021fixture::OpenRealistischeAangifte()) << HerberekeningFoutmelding();
  }
  void TearDown() override {
    DocumentTest::TearDown();
    erven2021fixture::SluitRealistischeAangifte();
  }
  // The document as one job on the recording target, pages of 64 lines.
  std::string Opname(void (*document)()) {
    opname.Wis();
    opname.PaginaLengteBijOpenen = 64;
    Doel = 2;
    EXPECT_TRUE(AfdrukTaak([document](int) { document(); }));
    return opname.Dump();
  }
};

// Numbered as the print dialog numbers them.
struct Document {
  const char* naam;
  void (*routine)();
};

const Document kDocumenten[] = {
    {"document1_realistisch.txt", PrintDocAangifte},
    {"document2_realistisch.txt", PrintDocNalatenschap},
    {"document3_realistisch.txt", PrintDocVerkrijgers},
    {"document4_realistisch.txt", PrintDocOverig},
    {"document5_realistisch.txt", PrintDocControle},
    {"document6_realistisch.txt", PrintDocRapport},
    {"document7_realistisch.txt", PrintDocVerzendaanvulling},
    {"document8_realistisch.txt", PrintDocVA},
};

TEST_F(RealistischeDocumentenTest, EveryDocumentMatchesItsReviewedPages) {
  for (const Document& d : kDocumenten) {
    SCOPED_TRACE(d.naam);
    const std::string gemaakt = Opname(d.routine);
    const std::string pad = std::string(BOEDIX_TEST_DATA_DIR) + "/" + d.naam;
    if (std::getenv("BOEDIX_WRITE_GOLDEN")) testfiles::schrijf(pad, gemaakt);
    const std::string verwacht = testfiles::lees(pad);
    ASSERT_FALSE(verwacht.empty()) << pad;
    EXPECT_EQ(gemaakt, verwacht);
  }
}

}  // namespace
