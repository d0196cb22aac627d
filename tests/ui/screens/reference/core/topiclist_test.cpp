#include "ui/screens/reference/core/topiclist.h"

#include <gtest/gtest.h>

#include "brq_encoder.h"

namespace {

std::unique_ptr<TBRQInfo> lees(const brq::Bestand& b) {
  auto t = std::make_unique<TBRQInfo>();
  EXPECT_TRUE(t->ReadLinkBytes(b.Bytes()));
  return t;
}

std::vector<std::string> regels(const TOnderwerpLijst& l) {
  std::vector<std::string> r;
  for (const auto& d : l.Regels) r.push_back(d.RegelTekst());
  return r;
}

// Two titles that list the program in different columns, and one that does
// not list it at all.
struct Titels {
  std::vector<std::unique_ptr<TBRQInfo>> lijst;
  Titels() {
    brq::Bestand a;
    a.Code = "ERF2021";
    a.ProgramKeys = {"vrelwin", "boedix"};
    a.Records = {
        {false, "Overledene", "personalia", "T1", "", "", {"", " OVERLEDENE "}},
        {false, "legaat", "", "T2", "", "", {"", "Overledene"}},
        {false, "Aangifte", "", "T3", "", "", {"", "Overledene, personalia"}},
        {false, "   ", "leeg", "T4", "", "", {"", "Overledene"}},
        {false, "Zonder trefwoord", "", "T5", "", "", {"Overledene", " "}},
    };
    brq::Bestand b;
    b.Code = "SCW2021";
    b.ProgramKeys = {"boedix"};
    b.Records = {
        {false, "OVERLEDENE", "Personalia", "U1", "", "", {"overledene"}},
        {false, "Erfdeel", "", "U2", "", "", {"overledene"}},
    };
    brq::Bestand c;
    c.Code = "IB2021";
    c.ProgramKeys = {"vrelwin"};
    c.Records = {{false, "Ander programma", "", "V1", "", "", {"Overledene"}}};
    lijst.push_back(lees(a));
    lijst.push_back(lees(b));
    lijst.push_back(lees(c));
  }
};

}  // namespace

TEST(VulLijst, KeywordMatchesIgnoreCaseAndBlanksButAreOtherwiseExact) {
  Titels t;
  const TOnderwerpLijst l = VulLijst(t.lijst, "boedix", "  Overledene ", false, 0);
  EXPECT_EQ(l.Trefwoord, "overledene");
  // Sorted without regard to case; "Overledene (personalia)" of the second
  // title is the same line in another case and is left out (the first one
  // met wins); "Overledene, personalia" is another keyword; an empty title
  // is skipped; the third title does not list the program.
  EXPECT_EQ(regels(l), (std::vector<std::string>{"Erfdeel", "legaat", "Overledene (personalia)"}));
  EXPECT_EQ(l.Regels[2].Titel, t.lijst[0].get());
  EXPECT_EQ(l.Regels[2].Record, t.lijst[0]->Records[0].get());
  EXPECT_TRUE(l.MeerdereTitels);
}

TEST(VulLijst, ShowAllAndTheStarListEveryRecordWithAKeywordForTheProgram) {
  Titels t;
  const TOnderwerpLijst ster = VulLijst(t.lijst, "boedix", "*", false, 0);
  const TOnderwerpLijst alles = VulLijst(t.lijst, "boedix", "iets anders", true, 0);
  const std::vector<std::string> verwacht = {"Aangifte", "Erfdeel", "legaat", "Overledene (personalia)"};
  EXPECT_EQ(regels(ster), verwacht);
  EXPECT_EQ(regels(alles), verwacht);
  EXPECT_TRUE(ster.ToonAlles);
  // A program that no title lists gets nothing, even in show-all mode.
  EXPECT_TRUE(VulLijst(t.lijst, "tuvrek", "*", true, 0).Regels.empty());
}

TEST(VulLijst, AnEmptyKeywordWithoutShowAllGivesAnEmptyList) {
  Titels t;
  const TOnderwerpLijst l = VulLijst(t.lijst, "boedix", "   ", false, 0);
  EXPECT_TRUE(l.Regels.empty());
  EXPECT_FALSE(l.MeerdereTitels);
}

TEST(VulLijst, MaxLengthCutsTheSortTextAndShowAllDropsRecordsUnderAListedCutTitle) {
  brq::Bestand a;
  a.Records = {
      {false, "Verkrijger onderneming", "", "T1", "", "", {"k"}},
      {false, "Verkrijger onderneming", "bedrijf", "T2", "", "", {"k"}},
      {false, "Verkrijgers", "", "T3", "", "", {"k"}},
  };
  std::vector<std::unique_ptr<TBRQInfo>> titels;
  titels.push_back(lees(a));
  // Cut to 10: "Verkrijger..." for the first two, "Verkrijger..." also for
  // the third (11 characters).
  const TOnderwerpLijst l = VulLijst(titels, "boedix", "k", false, 10);
  ASSERT_EQ(l.Regels.size(), 2u);
  EXPECT_EQ(l.Regels[0].SorteerTekst, "Verkrijger...");
  EXPECT_EQ(l.Regels[0].Tekst, "Verkrijger...");
  EXPECT_EQ(l.Regels[1].SorteerTekst, "Verkrijger...bedrijf");
  EXPECT_FALSE(l.MeerdereTitels);
  // In show-all mode the subtitled record falls under the listed cut title.
  const TOnderwerpLijst alles = VulLijst(titels, "boedix", "", true, 10);
  ASSERT_EQ(alles.Regels.size(), 1u);
  EXPECT_EQ(alles.Regels[0].Record, titels[0]->Records[0].get());
  // Without a cut every line stands.
  EXPECT_EQ(VulLijst(titels, "boedix", "k", false, 0).Regels.size(), 3u);
}
