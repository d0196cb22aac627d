// The builder: whole instances, contexts, units, pruning, ordering and the
// cursor's messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "tempdir.h"
#include "xbrl/engine/xbuilder.h"
#include "xbrltest.h"
#include "source_paths.h"
#include "testfiles.h"

namespace {

std::string readFile(const std::string& path) { return testfiles::lees(path); }

// The golden files are compared byte for byte; with XBRL_WRITE_GOLDEN set
// in the environment the test writes them instead (to be reviewed by hand).
std::string golden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(BOEDIX_TEST_DATA_DIR) + "/" + name;
  // The rewrite comes before the read, so with the variable set the caller compares the text with
  // itself and the comparison passes whatever was built.
  if (std::getenv("XBRL_WRITE_GOLDEN")) platform::writeFileAtomic(path, actual);
  return readFile(path);
}

// Resuming at p + 1 instead of past the match counts overlapping hits too: "aa" occurs twice in
// "aaa". A search for part of a longer name also counts that longer name, so callers that want one
// exact id include its quotes.
std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// Writes the instance to a file of its own and lets xmllint check that it is
// well-formed XML.
bool wellFormed(const std::string& text) {
  TempDir dir;
  const std::string file = dir.file("instance.xbrl");
  platform::writeFileAtomic(file, text);
  // The single quotes keep a path with blanks in one argument. xmllint prints no document, and its
  // error text is discarded, so a malformed instance shows up only as a false result.
  const std::string command = "xmllint --noout '" + file + "' 2>/dev/null";
  // A missing xmllint also gives a non-zero status, so these checks fail on a machine without it
  // instead of being skipped.
  return std::system(command.c_str()) == 0;
}

// Text written by a full return: items, tuples (nested ones too), every
// value kind, accents and characters that need care.
bool fillSample(TestWriter& w) {
  // The calls form one && chain: they run from left to right, and the first refusal skips the rest
  // and makes the whole fill return false. Pushes and pulls must therefore stay balanced within
  // the chain. The surname carries two single-byte accented letters, a double blank, an ampersand
  // and angle brackets.
  return w.WriteString("J.", true, 16001) && w.WriteString("van der", true, 16002) &&
         w.WriteString("Lo\xEFs  M\xFCller & Zn <b>", true, 16003) && w.WriteDate("15032021", true, 16004) &&
         w.WriteJN("j", true, 16006, false) && w.WriteDecimal(true, 16007, 12.3456L, false) &&
         // A bank account, its members written in another order than the names'.
         w.Push(16115) && w.WriteAmount(true, 16119, 1234.5L, false) && w.WriteAmount(true, 16120, 2500, false) &&
         w.WriteString("NL91ABNA0417164300", true, 16118) && w.WriteAmount(true, 16116, 0, false) &&
         w.WriteAmount(true, 16117, 0, false) && w.Pull(16115) &&
         // A business clause with a receiver.
         w.Push(16147) && w.WriteString("Bakkerij", true, 16149) && w.WriteString("01", true, 16151) &&
         w.WriteAmount(true, 16150, 85, false) && w.Push(16153) && w.WriteString("Jansen", true, 16158) &&
         w.WriteDate("01011980", true, 16155) && w.WriteString("P.", true, 16159) && w.Pull(16153) &&
         w.Pull(16147) &&
         // An acquirer with two legacies and a contribution.
         w.Push(16501) && w.WriteString("Vries", true, 16502) && w.WriteAmount(true, 16506, 1, false) &&
         w.WriteString("01", true, 16509) && w.Push(16526) && w.WriteString("Schilderij", true, 16529) &&
         w.WriteAmount(true, 16531, 1500, false) && w.WriteJN("n", true, 16528, false) && w.Pull(16526) &&
         w.Push(16523) && w.WriteString("Auto", true, 16524) && w.WriteAmount(true, 16525, 7000, false) &&
         w.Pull(16523) && w.Push(16526) && w.WriteString("Boeken", true, 16529) &&
         w.WriteAmount(true, 16531, 250, false) && w.Pull(16526) && w.Pull(16501);
}

}  // namespace

// Without a fill function there are no facts, which leaves just the fixed frame of five lines. The
// actual text is also handed to golden(), because that function may have to write it to disk
// first.
TEST(XbrlBuilder, EmptyInstanceIsByteExact) {
  const auto built = buildInstance(nullptr);
  ASSERT_TRUE(built.ok);
  EXPECT_EQ(built.lines.size(), 5u);
  EXPECT_EQ(built.text(), golden("empty_instance.xbrl", built.text()));
  EXPECT_TRUE(wellFormed(built.text()));
  EXPECT_TRUE(built.messages.empty());
}

// This pins the complete output for fillSample, so any change in order, indentation, number format
// or escaping shows as a byte difference. The line that loops over the messages prints each one as
// a failure of its own, which gives the reason beside the bare mismatch.
TEST(XbrlBuilder, SampleInstanceIsByteExact) {
  const auto built = buildInstance(fillSample);
  ASSERT_TRUE(built.ok);
  EXPECT_TRUE(built.failed.empty());
  EXPECT_EQ(built.text(), golden("sample_instance.xbrl", built.text()));
  EXPECT_TRUE(wellFormed(built.text()));
  for (const auto& m : built.messages) ADD_FAILURE() << m.Text;
}

TEST(XbrlBuilder, RootElementDeclaresTheNinePrefixesInOrder) {
  const auto built = buildInstance(nullptr);
  ASSERT_GE(built.lines.size(), 3u);
  const std::string& root = built.lines[1];
  // rfind with start position 0 can match only at the beginning, so this is a starts-with test
  // that does not search the rest of the line.
  EXPECT_EQ(root.rfind("<xbrli:xbrl xml:lang=\"nl\" xmlns:link=", 0), 0u);
  EXPECT_EQ(root.substr(root.size() - 3), "\" >");  // the blank before ">" stays
  std::size_t pos = 0;
  // Each search starts just after the previous hit, so a prefix that stands too early is not
  // found. The blank before xmlns and the =" after the prefix keep "bd-i" from matching
  // "bd-i-ext1".
  for (const char* prefix : {"link", "xbrli", "iso4217", "bd-i", "bd-i-ext1", "bd-t", "bd-t-ext1", "nl-cd", "xlink"}) {
    const auto p = root.find(std::string(" xmlns:") + prefix + "=\"", pos);
    ASSERT_NE(p, std::string::npos) << prefix;
    pos = p + 1;
  }
  // The loop proves that the nine are present and in order; this count proves that there is no
  // tenth.
  EXPECT_EQ(countOf(root, "xmlns:"), 9u);
  EXPECT_EQ(built.lines[2],
            "<link:schemaRef xlink:type=\"simple\" "
            "xlink:href=\"http://www.nltaxonomie.nl/nt15/bd/20210217/entrypoints/bd-rpt-erf-aangifte-2021.xsd\"/>");
}

TEST(XbrlBuilder, EveryFactLandsOnTheOneContextSOverledene) {
  const auto built = buildInstance(fillSample);
  const std::string text = built.text();
  EXPECT_EQ(countOf(text, "<xbrli:context "), 1u);
  EXPECT_EQ(countOf(text, "<xbrli:context id=\"sOverledene\">"), 1u);
  // Comparing the two counts shows that no fact refers to another context, without fixing how many
  // facts the sample writes.
  EXPECT_EQ(countOf(text, "contextRef=\"sOverledene\""), countOf(text, "contextRef="));
  EXPECT_NE(text.find("<xbrli:identifier scheme=\"www.belastingdienst.nl/identificatie\">111222333</xbrli:identifier>"),
            std::string::npos);
}

// A dictionary holds several named contexts, and those with equal content are linked to an earlier
// one, so that one context can stand for all of them. The test looks at the links after Build(),
// because the parameters and names have to be filled in first.
TEST(XbrlBuilder, ContextPeriodKindsLinkToTheFirstEqualContext) {
  TErvenXBuilder builder;
  TXParams params(21);
  fillParams(params);
  std::string text;
  builder.Start(text, params);
  auto holder = std::make_unique<TestWriter>(nullptr);
  // The pointer is taken before std::move empties holder. Moving the unique_ptr does not move the
  // writer itself, so dict stays usable as long as the builder keeps the writer alive.
  TTaxData* dict = holder->GetTaxData();
  // With -1 the context ids carry no serial number; the last test passes 7 and gets
  // "sOverledene07".
  builder.AddHolder(std::move(holder), "", -1);
  ASSERT_TRUE(builder.Build());
  auto& c = dict->Contexts();
  TXContext* gj = c.Find("GJ");
  EXPECT_EQ(c.Find("DJ")->Resolved(), gj);
  EXPECT_EQ(c.Find("M")->Resolved(), gj);
  EXPECT_EQ(c.Find("VJ")->Resolved(), gj);  // the previous period is the same year
  // Link goes one step back and Resolved() follows the steps to the end: M links to VJ, and VJ in
  // turn resolves to GJ.
  EXPECT_EQ(c.Find("M")->Link, c.Find("VJ"));  // the last equal one before it
  // A context without an equal one before it resolves to itself.
  EXPECT_EQ(c.Find("DJI")->Resolved(), c.Find("DJI"));
  EXPECT_EQ(c.Find("3")->Resolved(), c.Find("1"));
  EXPECT_EQ(c.Find("U")->Resolved(), c.Find("V"));
  EXPECT_EQ(c.Find("r")->Resolved(), c.Find("R"));
  EXPECT_EQ(gj->GetNameStr(), "sOverledene");
  // Linking does not take away a context's own name: DJ resolves to GJ but still answers with its
  // own suffix, while GJ has the bare prefix.
  EXPECT_EQ(c.Find("DJ")->GetNameStr(), "sOverledeneDJ");
  EXPECT_EQ(gj->Identifier, "111222333");
  EXPECT_EQ(gj->Party, 1);
}

// Equal contexts are shared across holders as well. The second writer sets a prefix of its own,
// yet its fact must refer to the id from the first holder, or the text would contain two contexts
// with the same content.
TEST(XbrlBuilder, TwoHoldersWithEqualContextsShareOneContext) {
  TErvenXBuilder builder;
  TXParams params(21);
  fillParams(params);
  std::string text;
  builder.Start(text, params);
  builder.AddHolder(std::make_unique<TestWriter>([](TestWriter& w) { return w.WriteString("A.", true, 16001); }), "",
                    -1);
  builder.AddHolder(std::make_unique<TestWriter>([](TestWriter& w) {
                      w.GetTaxData()->SetContextPrefix("sTweede");
                      return w.WriteString("B.", true, 16001);
                    }),
                    "", -1);
  ASSERT_TRUE(builder.Build());
  EXPECT_EQ(countOf(text, "<xbrli:context "), 1u);
  EXPECT_EQ(countOf(text, "contextRef=\"sOverledene\""), 2u);
  EXPECT_TRUE(wellFormed(text));
}

// A unit is declared only if some fact refers to it. The three blocks cover an amount alone, a
// decimal alone, and a mix of both units.
TEST(XbrlBuilder, UnitsOnlyWhenUsed) {
  {
    const auto built = buildInstance(
        [](TestWriter& w) { return w.Push(16115) && w.WriteAmount(true, 16120, 10, false) && w.Pull(16115); });
    const std::string text = built.text();
    EXPECT_EQ(countOf(text, "<xbrli:unit id=\"EUR\">"), 1u);
    EXPECT_EQ(countOf(text, "<xbrli:unit id=\"pure\">"), 0u);
    EXPECT_NE(text.find("<bd-i-ext1:BankBalancesBankAccountBalance contextRef=\"sOverledene\" unitRef=\"EUR\" "
                        "decimals=\"INF\">10</bd-i-ext1:BankBalancesBankAccountBalance>"),
              std::string::npos);
  }
  {
    const auto built = buildInstance([](TestWriter& w) { return w.WriteDecimal(true, 16007, 5.25L, false); });
    const std::string text = built.text();
    EXPECT_EQ(countOf(text, "<xbrli:unit id=\"EUR\">"), 0u);
    EXPECT_EQ(countOf(text, "<xbrli:unit id=\"pure\">"), 1u);
    // The decimal is padded to three digits before the point and four after it: 5.25 becomes
    // 005.2500.
    EXPECT_NE(text.find("unitRef=\"pure\" decimals=\"INF\">005.2500<"), std::string::npos);
  }
  {
    // An integer item and an amount: "pure" after "EUR", both before the facts.
    const auto built = buildInstance([](TestWriter& w) {
      // The integer is written before the amount, so the expected "EUR" before "pure" shows that
      // units do not follow the order of first use.
      return w.Push(16501) && w.WriteAmount(true, 16506, 3, false) && w.WriteAmount(true, 16508, 100, false) &&
             w.Pull(16501);
    });
    const std::string text = built.text();
    const auto eur = text.find("<xbrli:unit id=\"EUR\">");
    const auto pure = text.find("<xbrli:unit id=\"pure\">");
    const auto facts = text.find("<bd-t-ext1:TransfereeTaxDeclarationSpecification>");
    ASSERT_NE(eur, std::string::npos);
    ASSERT_NE(pure, std::string::npos);
    EXPECT_LT(eur, pure);
    EXPECT_LT(pure, facts);
    EXPECT_TRUE(wellFormed(text));
  }
}

// Empty values are accepted by the writing calls, so the chain runs on; the removal shows only in
// the finished text. Pruning has to work upwards: the receiver loses its members first, and only
// then is the business clause around it empty too.
TEST(XbrlBuilder, EmptyTuplesArePrunedWithTheirEnclosingTuple) {
  const auto built = buildInstance([](TestWriter& w) {
    return w.WriteString("Jansen", true, 16003) &&
           // Business clause whose texts are all empty; the receiver too.
           w.Push(16147) && w.WriteString("", true, 16151) && w.WriteString("  ", true, 16149) && w.Push(16153) &&
           w.WriteString("", true, 16158) && w.WriteDate("", true, 16155) && w.Pull(16153) && w.Pull(16147) &&
           // A bank account kept alive by one mandatory amount of 0.
           w.Push(16115) && w.WriteString("", true, 16118) && w.WriteAmount(true, 16120, 0.2L, false) &&
           w.Pull(16115);
  });
  ASSERT_TRUE(built.ok);
  const std::string text = built.text();
  // 16151 and 16153 are marked mandatory in the dictionary, but that does not keep an empty text
  // or an empty tuple alive.
  EXPECT_EQ(text.find("BusinessClause"), std::string::npos);
  EXPECT_EQ(text.find("BankBalancesBankAccountNumber"), std::string::npos);  // written empty, pruned
  // The amount 0.2 comes out as 0, and since 16120 is mandatory that 0 is written and saves its
  // tuple. The account number 16118 is mandatory as well but was empty text, so it is gone. The
  // expected string also fixes the \r\n line ends and the indent of two blanks.
  EXPECT_NE(text.find("<bd-t-ext1:BankBalancesSpecification>\r\n"
                      "  <bd-i-ext1:BankBalancesBankAccountBalance contextRef=\"sOverledene\" unitRef=\"EUR\" "
                      "decimals=\"INF\">0</bd-i-ext1:BankBalancesBankAccountBalance>\r\n"
                      "</bd-t-ext1:BankBalancesSpecification>\r\n"),
            std::string::npos);
  EXPECT_TRUE(wellFormed(text));
}

// At the top level the writer decides the order, as the surname before the initials shows. Inside
// a tuple the members are sorted, whatever the order of the calls.
TEST(XbrlBuilder, TupleChildrenSortedByLocalNameTopLevelInWriterOrder) {
  const auto built = buildInstance([](TestWriter& w) {
    return w.WriteString("Zwart", true, 16003) && w.WriteString("A.", true, 16001) &&
           w.Push(16115) && w.WriteAmount(true, 16119, 5, false) && w.WriteAmount(true, 16117, 4, false) &&
           w.WriteAmount(true, 16116, 3, false) && w.WriteString("NL01", true, 16118) &&
           w.WriteAmount(true, 16120, 1, false) && w.Pull(16115) &&
           // Two legacies of one acquirer keep the order in which they were written.
           w.Push(16501) && w.Push(16526) && w.WriteString("Eerste", true, 16529) && w.Pull(16526) &&
           w.WriteString("Vries", true, 16502) && w.Push(16526) && w.WriteString("Tweede", true, 16529) &&
           w.Pull(16526) && w.Push(16523) && w.WriteString("Inbreng", true, 16524) && w.Pull(16523) &&
           w.Pull(16501);
  });
  ASSERT_TRUE(built.ok);
  const std::string text = built.text();
  // Gives the position of the first occurrence. A missing text is reported by name here; EXPECT is
  // used because an ASSERT cannot stand in a lambda that returns a value.
  auto at = [&](const std::string& s) {
    const auto p = text.find(s);
    EXPECT_NE(p, std::string::npos) << s;
    return p;
  };
  EXPECT_LT(at("ContactSurname"), at("ContactInitials"));
  // The amounts and the account number were written in exactly the reverse of this order (16119,
  // 16117, 16116, 16118, 16120), so an unsorted tuple fails at every pair.
  const char* bank[] = {"BankBalancesBankAccountBalance", "BankBalancesBankAccountNumber",
                        "BankBalancesDeceasedPartnerCommonShare", "BankBalancesDeceasedPartnerShare",
                        "BankBalancesDeceasedPrivateShare"};
  for (int i = 0; i + 1 < 5; ++i) EXPECT_LT(at(bank[i]), at(bank[i + 1])) << bank[i];
  // The contribution was written last but its name sorts before the legacies. The surname was
  // written between the two legacies and has to end up after both, while "Eerste" stays before
  // "Tweede" because their tuples have equal names.
  EXPECT_LT(at("ContributionSpecification"), at("Eerste"));
  EXPECT_LT(at("Eerste"), at("Tweede"));
  EXPECT_LT(at("Tweede"), at("TransfereeTaxDeclarationSurname"));
}

// The expectations stand inside the fill function because the result of each single call matters
// here. It ends with a plain true, so the refused calls do not make the whole build fail.
TEST(XbrlBuilder, CursorAndIndicationMessages) {
  {
    const auto built = buildInstance([](TestWriter& w) {
      EXPECT_TRUE(w.Push(16115));
      EXPECT_FALSE(w.Pull(16101));  // not the open tuple
      EXPECT_TRUE(w.WriteAmount(true, 16120, 7, false));
      EXPECT_TRUE(w.Pull(16115));  // the open tuple stayed open
      EXPECT_FALSE(w.Pull(16115));  // nothing open any more
      // Id 0 is accepted by both Pull and Push, even with no tuple open, and adds neither a
      // message nor a failed id.
      EXPECT_TRUE(w.Pull(0));
      EXPECT_TRUE(w.Push(0));
      // Only lower case j and n count: "J" is refused with a message, whereas an empty value is
      // accepted and simply writes no fact.
      EXPECT_FALSE(w.WriteJN("J", true, 16006, false));
      EXPECT_TRUE(w.WriteJN("", true, 16006, false));
      return true;
    });
    ASSERT_TRUE(built.ok);
    ASSERT_EQ(built.messages.size(), 3u);
    // The text names the open tuple first and then the one that was asked for.
    EXPECT_EQ(built.messages[0].Text,
              "Pull van Name=bd-t-ext1:BankBalancesSpecification door Name=bd-t-ext1:AnnuityBenefitsSpecification");
    EXPECT_EQ(built.messages[1].Text, "Pull met lege ActiveTreeNode.");
    EXPECT_EQ(built.messages[2].Text, "Waarde [J] is geen ja (j) of nee (n) bij Name=bd-i-ext1:AgreementsDeviationLegalInterestIndication");
    for (const auto& m : built.messages) EXPECT_EQ(m.Level, 1);
    // The failed ids are kept in the order of the calls: the wrong Pull, the Pull with nothing
    // open, and the refused indication.
    EXPECT_EQ(built.failed, (std::vector<unsigned>{16101, 16115, 16006}));
    EXPECT_EQ(countOf(built.text(), "AgreementsDeviationLegalInterestIndication"), 0u);
  }
  {
    const auto built = buildInstance([](TestWriter& w) {
      // With the last argument true an empty indication is not skipped but written as false, so
      // 16528 and 16530 give the same value here.
      return w.WriteJN("j", true, 16006, false) && w.Push(16526) && w.WriteJN("", true, 16528, true) &&
             w.WriteJN("n", true, 16530, false) && w.Pull(16526);
    });
    const std::string text = built.text();
    EXPECT_NE(text.find(">true</bd-i-ext1:AgreementsDeviationLegalInterestIndication>"), std::string::npos);
    EXPECT_NE(text.find(">false</bd-i-ext1:LegacyAcceptedIndication>"), std::string::npos);
    EXPECT_NE(text.find(">false</bd-i-ext1:LegacyFreeFromRightIndication>"), std::string::npos);
  }
}

// The first argument decides whether the value is written at all, the last whether a zero is
// written for an optional concept. The amount of -0.4 must end as "0" without a minus sign.
TEST(XbrlBuilder, ZeroAmountsOnlyWhenMandatoryOrAsked) {
  const auto built = buildInstance([](TestWriter& w) {
    return w.Push(16115) && w.WriteAmount(true, 16119, -0.4L, false)  // not mandatory: nothing
           && w.WriteAmount(true, 16116, -0.4L, true)                 // asked: 0
           && w.WriteAmount(true, 16120, -0.4L, false)                // mandatory: 0
           && w.WriteAmount(false, 16117, 99, true)                   // not to be written at all
           && w.WriteDecimal(true, 16007, 0, false) && w.Pull(16115);
  });
  const std::string text = built.text();
  EXPECT_EQ(text.find("BankBalancesDeceasedPrivateShare"), std::string::npos);
  EXPECT_EQ(text.find("BankBalancesDeceasedPartnerShare"), std::string::npos);
  EXPECT_EQ(text.find("AgreementsDeviationLegalInterestPercentage"), std::string::npos);
  EXPECT_NE(text.find(">0</bd-i-ext1:BankBalancesDeceasedPartnerCommonShare>"), std::string::npos);
  EXPECT_NE(text.find(">0</bd-i-ext1:BankBalancesBankAccountBalance>"), std::string::npos);
}

// WriteDate cuts its text by position, not by content: "1&" is the day, "<2" the month and "\"021"
// the year, which are put in the order year, month, day. Escaping must therefore take place on
// output. The double quote may stay as it is in element content.
TEST(XbrlBuilder, ValuesAreEscapedEvenWhereNotCleaned) {
  const auto built = buildInstance([](TestWriter& w) {
    return w.WriteDate("1&<2\"021", true, 16004) && w.Push(16115) && w.Pull(16115);
  });
  const std::string text = built.text();
  EXPECT_NE(text.find(">\"021-&lt;2-1&amp;</bd-i:DeceasedDate>"), std::string::npos) << text;
  EXPECT_TRUE(wellFormed(text));
}

// A value was already written when the fill returned false; none of it may reach the output, not
// even the fixed frame lines.
TEST(XbrlBuilder, AFailedFillLeavesTheOutputEmpty) {
  const auto built = buildInstance([](TestWriter& w) { return w.WriteString("x", true, 16003) && false; });
  EXPECT_FALSE(built.ok);
  EXPECT_TRUE(built.lines.empty());
}

TEST(XbrlBuilder, ProgrammingErrorsRaiseTheirTexts) {
  // Runs f and compares the text of the exception it must raise. Only EZylFouten is caught, so an
  // exception of an unrelated type goes through and fails the test by itself.
  auto expectText = [](auto&& f, const std::string& text) {
    try {
      f();
      ADD_FAILURE() << "no exception, expected " << text;
    } catch (const EZylFouten& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
  };
  std::string text;
  TXParams params(21);
  fillParams(params);
  params.DitJaar = "21";
  expectText([&] { TErvenXBuilder().Start(text, params); }, "Verzendbestand: het aangiftejaar 21 is ongeldig");
  // Filling the parameters again restores the year changed above, so that the next call meets one
  // wrong value and not two.
  fillParams(params);
  params.VolgJaar = "";
  expectText([&] { TErvenXBuilder().Start(text, params); }, "Verzendbestand: het volgende jaar  is ongeldig");
  TXParams other(20);
  fillParams(other);
  expectText([&] { TErvenXBuilder().Start(text, other); }, "Verzendbestand: de soort aangifte is onbekend");
  expectText([] { TestWriterCube4(); }, "Verzendbestand: het onderdeel [4] van de taxonomie is onbekend.");
  TXParams p(21);
  expectText([&] { p.GiveFinum('K'); }, "Verzendbestand: geen fiscaal nummer voor dochters");
  expectText([&] { p.GiveFinum('z'); }, "Verzendbestand: geen fiscaal nummer voor onbekende soort z");
  expectText([&] { p.GiveParty('z'); }, "Verzendbestand: onbekende soort partij z");
  // The four known letters give party numbers 1 to 4. For the fiscal number '5' picks FiNum1 and
  // 'c' picks FiNum2.
  EXPECT_EQ(p.GiveParty('5'), 1);
  EXPECT_EQ(p.GiveParty('c'), 2);
  EXPECT_EQ(p.GiveParty('e'), 3);
  EXPECT_EQ(p.GiveParty('i'), 4);
  p.FiNum1 = "1";
  p.FiNum2 = "2";
  EXPECT_EQ(p.GiveFinum('5'), "1");
  EXPECT_EQ(p.GiveFinum('c'), "2");
  TErven_Custom dict;
  // A fresh dictionary already contains DJ and GJ: adding DJ again is refused, and GJ has no name
  // until one has been built from the prefix.
  expectText([&] { dict.Contexts().AddContext("DJ"); },
             "Verzendbestand: de naam DJ is al gebruikt voor een andere soort context");
  expectText([&] { dict.Contexts().Find("GJ")->GetNameStr(); }, "Verzendbestand: een context heeft geen naam");
  // A writer that forgets the context prefix cannot write its contexts.
  expectText([] { buildInstance([](TestWriter& w) {
                    w.GetTaxData()->SetContextPrefix("");
                    return w.WriteString("x", true, 16003);
                  }); },
             "Verzendbestand: een context heeft geen naam");
}

TEST(XbrlBuilder, SerialInContextIdsAndWritingOnlyTheFirstNode) {
  TErvenXBuilder builder;
  TXParams params(21);
  fillParams(params);
  std::string text;
  builder.Start(text, params);
  // With WriteAll off only the first fact reaches the text. The second WriteString still has to
  // return true, since a false would make the fill fail.
  auto holder = std::make_unique<TestWriter>([](TestWriter& w) {
    w.WriteAll = false;
    return w.WriteString("Eerste", true, 16003) && w.WriteString("A.", true, 16001);
  });
  TTaxData* dict = holder->GetTaxData();
  builder.AddHolder(std::move(holder), "", 7);
  ASSERT_TRUE(builder.Build());
  // The serial number is padded to two digits and stands between the prefix and the context's own
  // suffix: sOverledene, 07, DJ.
  EXPECT_EQ(dict->Contexts().Find("DJ")->GetNameStr(), "sOverledene07DJ");
  EXPECT_NE(text.find("<xbrli:context id=\"sOverledene07\">"), std::string::npos);
  EXPECT_NE(text.find("contextRef=\"sOverledene07\">Eerste</bd-i:ContactSurname>"), std::string::npos);
  EXPECT_EQ(text.find("ContactInitials"), std::string::npos);
}

