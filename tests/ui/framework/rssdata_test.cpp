/*
 * Checks how the text of a news feed becomes a list of items to show. The parser takes the raw
 * bytes with a list of keywords and a product filter, and returns the titled items, the newest
 * version named in an update title and whether the input was read to its end. Dates, keywords,
 * versions, the start of the raw output and links each have a function that is tested alone with
 * literal input, so the tests share no state and can run in any order.
 */
#include "ui/framework/newsfeed/rssdata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ZylRSSReader;

// The long form gets Dutch day and month names and loses its seconds and zone without conversion:
// 23:59:59 +0100 stays 23:59. The day keeps its digits, "2" or "02". In the short form a month
// that is no number becomes an empty name, which leaves two blanks; text in neither form comes
// back unchanged.
TEST(RSSDatum, FeedDatesInDutch) {
  struct Geval {
    const char* in;
    const char* uit;
  } gevallen[] = {
      {"Tue, 02 Nov 2021 09:05:00 GMT", "Di 02 Nov 2021 09:05"},
      {"Sun, 31 Oct 2021 23:59:59 +0100", "Zo 31 Okt 2021 23:59"},
      {"Mon, 15 Mar 2021 10:20:30 +0100", "Ma 15 Maa 2021 10:20"},
      {"Tue, 2 Nov 2021 09:05:00 GMT", "Di 2 Nov 2021 09:05"},
      {"15-03-2021", "15 maa 2021"},
      {"15-xx-2021", "15  2021"},
      {"15-14-2021", "15-14-2021"},  // outside the month table: kept
      {"gisteren", "gisteren"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(ZetRSSDatumOm(g.in), g.uit) << g.in;
}

// One matching word is enough, in the title or the code, and an empty list shows everything. Case
// and punctuation don't count: "RIDADERORIVE-2021" matches "ridaderorive 2021".
TEST(RSSTrefwoorden, AnyWordInTitleOrCodeLettersAndDigitsOnly) {
  // Must outlive the table below, which holds pointers into it.
  const std::string lijst = "Vadavizu ridaderorive 2021;Boedix2021;TVM;Telvaro";
  struct Geval {
    const char* trefwoorden;
    const char* titel;
    const char* code;
    bool tonen;
  } gevallen[] = {
      {lijst.c_str(), "VADAVIZU RIDADERORIVE-2021 beschikbaar", "", true},
      {lijst.c_str(), "Nieuws over iets anders", "", false},
      {lijst.c_str(), "Nieuws over iets anders", "tvm", true},
      {";;Telvaro;", "Telvaro-koppeling", "", true},
      {"", "wat dan ook", "", true},
  };
  for (const auto& g : gevallen) EXPECT_EQ(PasseertTrefwoorden(g.trefwoorden, g.titel, g.code), g.tonen) << g.titel;
}

TEST(RSSUpdate, VersionFromAnUpdateTitleForTheFilter) {
  const std::string filter = "vadavizu ridaderorive 2021";
  // The version is what stands between "Update " and the filter, which is found whatever its case.
  EXPECT_EQ(UpdateVersie("Update 1.2.3 Vadavizu ridaderorive 2021", filter), "1.2.3");
  EXPECT_EQ(UpdateVersie("Nieuw: 1.2.3 Vadavizu ridaderorive 2021", filter), "");  // no "update "
  EXPECT_EQ(UpdateVersie("Update Vadavizu ridaderorive 2021", filter), "");        // filter before 12
  EXPECT_EQ(UpdateVersie("Update 1.2.3 Vadavizu ridaderorive 2021", ""), "");
  // Numerical: 1.10 is newer than 1.9.
  EXPECT_TRUE(IsNieuwsteVersie("1.9", "1.10"));
  // As text "1.10" would sort before "1.9"; by number 10 is more than 9. The second argument is
  // the candidate.
  EXPECT_FALSE(IsNieuwsteVersie("1.10", "1.9"));
  // With no version known yet, the first one found counts as newer.
  EXPECT_TRUE(IsNieuwsteVersie("", "0.1"));
}

TEST(RSSParse, ItemsCaseInsensitiveWithoutTitleSkippedLaterItemsRead) {
  const QByteArray xml =
      "<?xml version=\"1.0\"?><Rss><CHANNEL>"
      "<item><title>Een</title><link>https://a.example/1</link><pubDate>15-03-2021</pubDate></item>"
      "<item><link>https://a.example/2</link></item>"
      "<Item><Title>Drie</Title></Item>"
      "<item><title>Update 2.0.1 Vadavizu ridaderorive 2021</title><link>x</link></item>"
      "</CHANNEL></Rss>";
  // The filter has capitals and a trailing blank here, and the version must still be found.
  const ParseResultaat r = ParseRSS(xml, "", "Vadavizu ridaderorive 2021 ");
  // Four items go in; the one with only a link is dropped and the two after it are still read.
  ASSERT_EQ(r.lijst.size(), 3u);
  EXPECT_EQ(r.lijst[0].Titel, "Een");
  EXPECT_EQ(r.lijst[0].Datum, "15 maa 2021");
  EXPECT_EQ(r.lijst[1].Titel, "Drie");
  EXPECT_EQ(r.lijst[1].Link, "");
  EXPECT_TRUE(r.lijst[1].Tonen);
  EXPECT_EQ(r.nieuwsteVersie, "2.0.1");
  EXPECT_TRUE(r.compleet);
}

TEST(RSSParse, BrokenOrForeignInputGivesWhatCameBeforeAndNeverFails) {
  EXPECT_TRUE(ParseRSS("rommel \x01 geen xml", "", "").lijst.empty());
  EXPECT_TRUE(ParseRSS("<html><body/></html>", "", "").lijst.empty());
  EXPECT_TRUE(ParseRSS("", "", "").lijst.empty());
  const ParseResultaat half =
      ParseRSS("<rss><channel><item><title>Een</title></item><item><title>Tw", "", "");
  // The first item was closed before the text broke off and is kept; the second stops inside its
  // title and is not.
  ASSERT_EQ(half.lijst.size(), 1u);
  EXPECT_FALSE(half.compleet);
  // The declaration's encoding holds.
  const ParseResultaat latin =
      ParseRSS("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel><item><title>Caf\xE9</title>"
               "</item></channel></rss>",
               "", "");
  ASSERT_EQ(latin.lijst.size(), 1u);
  // The title comes out with one byte for the accented letter, not the two that UTF-8 would take.
  EXPECT_EQ(latin.lijst[0].Titel, "Caf\xE9");
}

// The UTF-8 byte order mark counts as one character, so all three of its bytes go.
TEST(RSSUitvoer, AFirstCharacterOtherThanTheTagIsDropped) {
  EXPECT_EQ(VoorbereidUitvoer("x<rss/>"), QByteArray("<rss/>"));
  EXPECT_EQ(VoorbereidUitvoer("<rss/>"), QByteArray("<rss/>"));
  EXPECT_EQ(VoorbereidUitvoer("\xEF\xBB\xBF<rss/>"), QByteArray("<rss/>"));
}

TEST(RSSLink, OnlyAbsoluteWebLinksMayBeOpened) {
  struct Geval {
    const char* link;
    bool mag;
  } gevallen[] = {{"https://nieuws.example/a", true}, {"http://nieuws.example/a?b=1", true},
                  {"file:///etc/passwd", false},      {"/relatief/pad", false},
                  {"javascript:alert(1)", false},     {"", false},
                  {"smb://server/share", false},      {"https:///geen-host", false}};
  for (const auto& g : gevallen) EXPECT_EQ(MagOpenen(g.link), g.mag) << g.link;
}

}  // namespace
