#include "ui/screens/reference/pdf/pdfstructuur.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "readerfixture.h"

namespace {

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

std::unique_ptr<TPdfStructuur> Open(const std::string& pdf) {
  auto s = std::make_unique<TPdfStructuur>();
  EXPECT_TRUE(s->Open(Bytes(pdf)));
  return s;
}

// Destination -> page and top, in a document with only the dictionary, only
// the name tree, or both.
TEST(PdfStructuur, NamedDestinationsFromTheDictionaryTheTreeOrBoth) {
  struct Geval {
    const char* document;
    const char* naam;  // Windows-1252, as the program holds topic names
    int pagina;        // -1: no such destination
    double boven;
  };
  const double h = readerfixture::kHoog;
  const Geval gevallen[] = {
      {"dict", "Dict", 1, 300 / h},
      {"dict", "Tarief \x96 partner", 3, 150 / h},
      {"dict", "Boom", -1, 0},
      {"boom", "Boom", 2, 150 / h},
      // The tree writes the name in UTF-8; the program's name is the euro sign in Windows-1252.
      {"boom", "Vrijstelling \x80", 3, 450 / h},
      {"boom", "Dict", -1, 0},
      // Both: a name is found in either; the dictionary goes first.
      {"beide", "Dict", 1, 300 / h},
      {"beide", "Boom", 2, 150 / h},
      {"beide", "Vrijstelling \x80", 3, 450 / h},
      {"beide", "Beide", 1, 0},
      {"beide", "boom", -1, 0},
      {"beide", "", -1, 0},
      // Bytes that Windows-1252 leaves undefined.
      {"beide", "\x81\x8D\x8F\x90\x9D", -1, 0},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.document) + ": " + g.naam);
    const auto s = Open(readerfixture::Bestemmingen(g.document));
    const TPdfPlek p = s->BestemmingVoorTekst(g.naam);
    EXPECT_EQ(p.Pagina, g.pagina);
    if (g.pagina >= 0) {
      EXPECT_NEAR(p.Boven, g.boven, 0.002);
    }
  }
}

TEST(PdfStructuur, OutlineItemsKeepTheirPlacesAlsoByName) {
  // The name-tree-only item in a document with a dictionary as well.
  const auto s = Open(readerfixture::Bestemmingen("beide"));
  const std::vector<TPdfOutlineItem> items = s->Outline();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].Level, -1);
  struct Verwacht { int level; const char* titel; int pagina; double boven; };
  const Verwacht verwacht[] = {
      {0, "Hoofdstuk midden", 1, 0.5}, {1, "Naar de boom", 2, 0.25}, {0, "Slot", 3, 0.9}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(verwacht[i].titel);
    const TPdfOutlineItem& it = items[std::size_t(i) + 1];
    EXPECT_EQ(it.Level, verwacht[i].level);
    EXPECT_EQ(it.Titel, QString::fromLatin1(verwacht[i].titel));
    EXPECT_EQ(it.Plek.Pagina, verwacht[i].pagina);
    EXPECT_NEAR(it.Plek.Boven, verwacht[i].boven, 0.002);
  }
}

TEST(PdfStructuur, LinksOfAPageWithTheirAreasAndTargets) {
  const auto s = Open(readerfixture::Bestemmingen("beide"));
  const std::vector<TPdfLink> links = s->Links(0);
  ASSERT_EQ(links.size(), 3u);
  const double h = readerfixture::kHoog;
  // By name (tree only, beside a dictionary), to a place, and a web address.
  EXPECT_EQ(links[0].Doel.Pagina, 2);
  EXPECT_NEAR(links[0].Doel.Boven, 0.25, 0.002);
  EXPECT_EQ(links[1].Doel.Pagina, 3);
  EXPECT_NEAR(links[1].Doel.Boven, 0.75, 0.002);
  EXPECT_FALSE(links[2].Doel.Geldig());
  EXPECT_EQ(links[2].Adres, "https://www.example.nl/pagina?a=1");
  // Areas as fractions of the page from its top left.
  EXPECT_NEAR(links[0].Gebied.top(), 100 / h, 0.002);
  EXPECT_NEAR(links[0].Gebied.bottom(), 120 / h, 0.002);
  EXPECT_NEAR(links[0].Gebied.left(), 20.0 / 400, 0.002);
  EXPECT_TRUE(s->Links(1).empty());
  EXPECT_TRUE(s->Links(-1).empty());
  EXPECT_TRUE(s->Links(4).empty());
}

TEST(PdfStructuur, WhatIsNoReadableDocumentOpensNothing) {
  const std::string pdf = readerfixture::Bestemmingen();
  const std::string gevallen[] = {"", "geen pdf", pdf.substr(0, 40), std::string(3000, '\0')};
  for (const std::string& bytes : gevallen) {
    TPdfStructuur s;
    EXPECT_FALSE(s.Open(Bytes(bytes)));
    EXPECT_FALSE(s.Geladen());
    EXPECT_EQ(s.Outline().size(), 1u);
    EXPECT_FALSE(s.BestemmingVoorTekst("Dict").Geldig());
    EXPECT_TRUE(s.Links(0).empty());
  }
}

// The reading module is loaded after the program's static objects were
// made, so its library's static objects go first at the program's end: a
// document still open in a static object then must not crash the end.
TEST(PdfStructuurDeathTest, ADocumentStillOpenInAStaticObjectEndsTheProgramCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // What the child leaves when it fails goes with this folder.
  const TempDir map;
  const TmpdirBinnen kind(map);
  EXPECT_EXIT(
      {
        static TPdfStructuur blijvend;
        if (!blijvend.Open(Bytes(readerfixture::Bestemmingen("beide")))) std::_Exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
