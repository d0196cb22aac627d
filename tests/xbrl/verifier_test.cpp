// The checks of item values against their data types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xbrl/engine/dictionary.h"
#include "xbrl/engine/verifier.h"
#include "xbrl/engine/xbuilder.h"
#include "xbrltest.h"

namespace {

// The messages one value gives against data type n, label "Veld".
std::vector<TXMessage> check(unsigned typeNumber, const std::string& value) {
  // Each call gets its own dictionary, so the messages of one table row can't mix with those of
  // another, nor can an earlier row make a later finding count as a repeat.
  TErven_Custom dict;
  TVerifier v(ErvenDataType(typeNumber), dict);
  // Expected true for values that break their type as well: a finding shows up only in the
  // messages, not in the result. EXPECT is used because gtest's ASSERT macros need a function that
  // returns void.
  EXPECT_TRUE(v.Verify(value, "Veld"));
  return dict.Messages().Items();
}

// One row of the table. The messages stand in the order in which they must be reported, since the
// loop compares them by index; an empty list means the value must give no message.
struct Expect {
  unsigned type;
  std::string value;
  std::vector<TXMessage> messages;
};

}  // namespace

TEST(TVerifier, EveryMessageFromAValueThatBreaksItsType) {
  // Rows to trace: "12a45" against type 63 has five characters instead of 6, which gives the level
  // 1 length message first and then the level 0 digits message. "-123456" has seven characters but
  // gives only the negative message, which shows 123456: the sign doesn't count towards the
  // length. Spaces around "150" give no message either.
  const Expect cases[] = {
      // Amounts and integers whose type is not negative.
      {81, "-150", {{"Veld: Bedrag [150] mag niet negatief zijn.", 0}}},
      {81, "  150 ", {}},
      {79, "12a", {{"Veld: Bedrag [12a] mag alleen cijfer bevatten.", 0}}},
      {79, "1.5", {{"Veld: Bedrag [1.5] mag alleen cijfer bevatten.", 0}}},
      {78, "-1", {{"Veld: Bedrag [1] mag niet negatief zijn.", 0}}},
      // Other amount types are not checked.
      {49, "-150", {}},
      {85, "-3", {}},
      // Digits with a fixed length.
      {63, "12a45",
       {{"Bij Veld: Tekst lengte van [12a45] is niet 6", 1}, {"Veld: Bedrag [12a45] mag alleen cijfer bevatten.", 0}}},
      {63, "12a456", {{"Veld: Bedrag [12a456] mag alleen cijfer bevatten.", 0}}},
      {63, "123456", {}},
      {63, "-123456", {{"Veld: Bedrag [123456] mag niet negatief zijn.", 0}}},
      {46, "21", {{"Bij Veld: Tekst lengte van [21] is niet 4", 1}}},
      {59, "1234", {{"Bij Veld: Tekst lengte van [1234] is niet 3", 1}}},
      {7, "A1", {{"Bij Veld: Tekst lengte van [A1] is niet 3", 1}, {"Veld: Bedrag [A1] mag alleen cijfer bevatten.", 0}}},
      // Exact and maximum lengths.
      {107, "1234A", {{"Veld: De tekst lengte van [1234A] is niet 6", 0}}},
      {107, "", {}},
      {107, "1234AB", {}},
      {43, "NLDX", {{"Veld: De tekst lengte van [NLDX] is niet 3", 0}}},
      {42, "ab", {{"Veld: De tekst lengte van [ab] is niet 1", 0}}},
      {16, "abc", {{"Veld: De tekst lengte van [abc] is niet 4", 0}}},
      {21, "123456789012345", {{"Veld: De tekst lengte van [123456789012345] is langer dan 14", 0}}},
      {1, "abcd", {{"Veld: De tekst lengte van [abcd] is langer dan 3", 0}}},
      {1, "abc", {}},
      // Types with minimum, maximum or fixed length.
      {17, "123456789012", {{"Bij Veld: Tekst 123456789012 moet worden afgekort tot bijv. 1234567890", 1}}},
      {17, "1234567890", {}},
      {17, "", {}},
      {40, "abc", {{"Bij Veld: Tekst lengte van abc is niet 8", 1}}},
      {40, "abcdefgh", {}},
      {99, "a@b", {}},  // lengthened to the minimum for the checks, no message
      {99, std::string(255, 'x'),
       {{"Bij Veld: Tekst " + std::string(255, 'x') + " moet worden afgekort tot bijv. " + std::string(254, 'x'), 1}}},
      // Not checked at all.
      {138, std::string(600, 'x'), {}},
      {3, "XXXXX", {}},
      {47, "12345678901234", {}},
      {126, "misschien", {}},
      {127, "31-12-2021", {}},
      {83, "abc", {}},
  };
  for (const auto& c : cases) {
    const auto got = check(c.type, c.value);
    // The sizes must match before the loop below indexes both lists by i. A mismatch ends the
    // whole test, so the rows after it aren't run.
    ASSERT_EQ(got.size(), c.messages.size()) << "type " << c.type << " value " << c.value;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Text, c.messages[i].Text) << "type " << c.type;
      EXPECT_EQ(got[i].Level, c.messages[i].Level) << "type " << c.type;
    }
  }
}

// A lower number is a more serious level. A text already listed at 1 is dropped when it comes
// again at 1 or 2, but added at 0.
TEST(TVerifier, MessageListDropsARepeatedFindingOfTheSameOrLowerLevel) {
  TXMessageList list;
  list.Add("a", 1);
  list.Add("a", 1);
  list.Add("a", 2);
  EXPECT_EQ(list.Count(), 1u);
  list.Add("a", 0);  // more serious: added
  // The entry at level 1 stays beside the new one at level 0, so the count grows from 1 to 2
  // rather than one replacing the other.
  EXPECT_EQ(list.Count(), 2u);
  // Same level as the last entry but another text, so it doesn't count as a repeat.
  list.Add("b", 0);
  EXPECT_EQ(list.Count(), 3u);
}

TEST(TVerifier, AFailedCheckNeverStopsTheItem) {
  // The && chain stops at the first call that returns false. The second message expected below can
  // therefore come only if the write of the too long initials returned true.
  const auto built = buildInstance([](TestWriter& w) {
    return w.WriteString("ABCDEFGHIJKL", true, 16001)  // initials of at most 10
           && w.Push(16501) && w.WriteString("12ab", true, 16506) && w.Pull(16501);
  });
  ASSERT_TRUE(built.ok);
  const std::string text = built.text();
  // All twelve letters are in the output; the cut to ten appears only as the advice in the
  // message.
  EXPECT_NE(text.find("<bd-i:ContactInitials contextRef=\"sOverledene\">ABCDEFGHIJKL</bd-i:ContactInitials>"),
            std::string::npos);
  ASSERT_GE(built.messages.size(), 1u);
  EXPECT_EQ(built.messages[0].Text, "Bij Voorletters contactpersoon: Tekst ABCDEFGHIJKL moet worden afgekort tot bijv. ABCDEFGHIJ");
  EXPECT_EQ(built.messages[0].Level, 1);
  // The exact count guards the index 1 below, and shows that the two values gave one finding each.
  ASSERT_EQ(built.messages.size(), 2u);
  EXPECT_EQ(built.messages[1].Text,
            "Teller erfdeel verkrijger: Bedrag [12ab] mag alleen cijfer bevatten.");
  EXPECT_NE(text.find(">12ab</bd-i-ext1:TransfereeTaxDeclarationInheritancePercentageHeirNumerator>"), std::string::npos);
}

TEST(TVerifier, ANegativeMortgageValueIsWrittenAndReportedOnce) {
  // The same item with the same value is written in two successive groups, each opened by Push and
  // closed by Pull with the same number.
  const auto built = buildInstance([](TestWriter& w) {
    return w.Push(16381) && w.WriteAmount(true, 16386, -150, false) && w.Pull(16381) && w.Push(16381) &&
           w.WriteAmount(true, 16386, -150, false) && w.Pull(16381);
  });
  ASSERT_TRUE(built.ok);
  // The instance keeps the minus sign, while the message below shows the amount without it.
  EXPECT_NE(built.text().find(" unitRef=\"EUR\" decimals=\"INF\">-150</bd-i-ext1:InheritanceMortgagesMortgageValue>"),
            std::string::npos);
  // Both writes break the same rule with the same text and level, so the second finding is dropped
  // as a repeat and one message is left.
  ASSERT_EQ(built.messages.size(), 1u);
  EXPECT_EQ(built.messages[0].Text, "Waarde hypotheek: Bedrag [150] mag niet negatief zijn.");
  EXPECT_EQ(built.messages[0].Level, 0);
}
