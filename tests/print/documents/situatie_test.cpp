// Document 4: situation in words, free-text blocks and attachments.
#include "documenten_fixture.h"
#include "print/documents/situatie.h"
#include "returndata/records/returndata.h"
#include "returndata/records/textblocks.h"

using namespace afdruktest;

namespace {
// Keeps just the lines with something other than a space in them, in their printed order. The
// tests below index into the result, so blank spacing lines must not shift the positions; a print
// of blank lines alone gives an empty list.
std::vector<std::string> Gevuld(const std::vector<std::string>& regels) {
  std::vector<std::string> uit;
  for (const auto& r : regels)
    if (r.find_first_not_of(' ') != std::string::npos) uit.push_back(r);
  return uit;
}
}  // namespace

class SituatieTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    KleineAangifte();
    // Set after KleineAangifte, so these answers stand whatever that return filled in. With all of
    // them "n", a test sees just the lines it switches on itself.
    for (int k : {22, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54}) Keuze(k, "n");
  }
};

TEST_F(SituatieTest, AttachmentsOnlyWhenAnswered) {
  Print(PrintBijlagen);
  EXPECT_TRUE(Gevuld(Regels()).empty()) << Alles();
  Keuze(49, "j");
  Keuze(41, "j");
  Keuze(22, "j");
  Print(PrintBijlagen);
  const auto regels = Gevuld(Regels());
  // Three answers give five filled lines: the heading, three lines with a dash and one on proof of
  // interest payment. This has to be an ASSERT, because the fixed indices below would run past the
  // end of a shorter list.
  ASSERT_EQ(regels.size(), 5u) << Alles();
  EXPECT_NE(regels[0].find("De volgende bijlage(n) worden meegestuurd"), std::string::npos);
  EXPECT_NE(regels[1].find("- Testament"), std::string::npos);
  EXPECT_NE(regels[2].find("- Renteovereenkomst"), std::string::npos);
  EXPECT_NE(regels[3].find("- Schenking onder schuldigerkenning (schenking op papier)"), std::string::npos);
  EXPECT_NE(regels[4].find("Bij rentebetaling van minimaal jaarlijks 6%: betalingsbewijzen"), std::string::npos);
}

TEST_F(SituatieTest, PartnerSituationAndRegime) {
  struct Geval {
    const char *situatie, *regime;
    const char* regimeRegel;  // "" when none
    const char* datumLabel;   // "" when none
  };
  const Geval gevallen[] = {
      {"1", "j", "onder huwelijksvoorwaarden met", "Datuum akte huwelijksvoorwaarden"},
      {"1", "n", "in gemeenschap van goederen met", ""},
      {"2", "a", "onder partnervoorwaarden met finaal verrekenbeding met", "Datum akte partnervoorwaarden"},
      {"3", "j", "", ""},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.situatie) + g.regime);
    Tekst(12, g.situatie);
    Keuze(2, g.regime);
    // The date stays filled in for each case, so where no label is expected its absence comes from
    // the situation and regime, not from missing input.
    Tekst(141, "12061985");
    Print(PrintSituatieAlgemeen);
    if (*g.regimeRegel) {
      EXPECT_TRUE(Bevat(g.regimeRegel)) << Alles();
    } else {
      // The fragment is shared by "huwelijksvoorwaarden met" and "partnervoorwaarden met", so one
      // check rules out both wordings.
      EXPECT_FALSE(Bevat("voorwaarden met")) << Alles();
      EXPECT_FALSE(Bevat("gemeenschap van goederen"));
    }
    if (*g.datumLabel) {
      // The label is longer than the date's column: the date follows it.
      EXPECT_NE(Veld(g.datumLabel, "12-06-1985"), nullptr) << Alles();
    } else {
      EXPECT_FALSE(Bevat("12-06-1985"));
    }
  }
  // Looks at the last print of the loop, situation "3", the case without a regime line.
  EXPECT_TRUE(Bevat("was op de sterfdag samenwoonpartner van"));
}

TEST_F(SituatieTest, FreeTextBlocks) {
  auto& regels = returndata::aangifte().AangifteTekstRegels;
  regels.set(1, 2, "Eerste regel");
  regels.set(1, 5, "Tweede regel");
  regels.set(3, 1, "Blok drie");
  // Block 6 is not asked for by number below, yet its line is expected between those of block 1
  // and block 3.
  regels.set(6, 3, "Toelichting");
  // Block 2 is asked for and filled, but its text must stay out: the count of four has no room for
  // it.
  regels.set(2, 1, "Nooit hier");
  // Called once the texts are in and before the print, so that the marks fit the text being
  // printed.
  returndata::MarkeerGevuldeTekstblokken();
  Print([] {
    PrintVrijeTekstBlok(1);
    PrintVrijeTekstBlok(2);
    PrintVrijeTekstBlok(3);
    PrintVrijeTekstBlok(4);
  });
  const auto gevuld = Gevuld(Regels());
  ASSERT_EQ(gevuld.size(), 4u) << Alles();
  // Block 1 has no title: its lines without a heading.
  EXPECT_NE(gevuld[0].find("Eerste regel"), std::string::npos);
  EXPECT_NE(gevuld[1].find("Tweede regel"), std::string::npos);
  EXPECT_NE(gevuld[2].find("Toelichting"), std::string::npos);
  EXPECT_NE(gevuld[3].find("Blok drie"), std::string::npos);
}

TEST_F(SituatieTest, DocumentOrder) {
  Keuze(9, "j");
  Keuze(41, "j");
  Print(PrintDocOverig);
  const auto regels = Gevuld(Regels());
  const auto pos = [&](const std::string& t) {
    for (std::size_t i = 0; i < regels.size(); ++i)
      if (regels[i].find(t) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  // Anchors the next two comparisons: a text that is not found gives -1, which cannot be larger
  // than a position of 0 or more.
  ASSERT_GE(pos("ERFBELASTING"), 0) << Alles();
  EXPECT_LT(pos("ERFBELASTING"), pos("Postcode en woonplaats"));
  EXPECT_LT(pos("Postcode en woonplaats"), pos("Situatie en algemene gegevens"));
  EXPECT_LT(pos("De overledene heeft een testament opgemaakt"), pos("- Testament"));
}
