// The start of a return document: page label, flag counter, run-wide columns.
#include "documenten_fixture.h"
#include "print/output/regelbewerkingen.h"

// The tests call a start routine and look at what it returns or leaves in the global print state.
// The page place "###" counts as three characters, so "Blad: " with its 6 gives a label length of
// 9 on either target.
TEST_F(DocumentTest, PageLabelOnThePrinterIsTheTextWithThePagePlace) {
  Doel = 2;
  ZetPaginaLabel("Blad: ");
  EXPECT_EQ(PaginaLabelLengte, 9);
  EXPECT_EQ(PaginaLabel, RechtsVeld("Blad: ###", 9));
  EXPECT_EQ(ZichtbareLengte(PaginaLabel), 9);
}

TEST_F(DocumentTest, PageLabelOnTheRichTextTargetPutsThePagePlaceAfterTheField) {
  Doel = 4;
  ZetPaginaLabel("Blad: ");
  EXPECT_EQ(PaginaLabel, RechtsVeld("Blad: ", 6) + "###");
  EXPECT_EQ(PaginaLabelLengte, 9);
}

TEST_F(DocumentTest, TelAangevinktCountsNonZeroValues) {
  EXPECT_EQ(TelAangevinkt(1, 0, 5, 0, 0), 2);
  EXPECT_EQ(TelAangevinkt(0, 0, 0, 0, 0), 0);
  EXPECT_EQ(TelAangevinkt(-1, 2, 3, 4, 5), 5);
}

TEST_F(DocumentTest, TheDocumentKindSwitchesToReturnDocumentMode) {
  // Cleared beforehand, so that the true below can only come from the call.
  AangifteDocument = false;
  ZetDocumentSoort('g');
  EXPECT_EQ(DocumentSoort, 'g');
  EXPECT_TRUE(AangifteDocument);
  EXPECT_EQ(RegelLengte, 77);
  EXPECT_EQ(Kolom2, 43);
  EXPECT_EQ(Kolom3, 55);
  EXPECT_EQ(Kolom4, 67);
}
