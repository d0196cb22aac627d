// The value formats and the cleaning of texts.
#include <gtest/gtest.h>

#include "foundation/zylfouten.h"
#include "platform/codec1252.h"
#include "platform/errors.h"
#include "xbrl/engine/xbuilder.h"
#include "xbrltest.h"

using namespace platform::literals;

// Pins down the text forms that amounts, decimals, dates and free text take on their way into an
// XBRL instance. Three of the tests run a table of inputs through one function and print the
// failing input, so a new case is one extra row. The date test calls its function directly,
// because it also checks the refusals.
TEST(XbrlFormats, AmountsRoundHalfToEven) {
  struct Case {
    long double value;
    const char* text;
  } cases[] = {
      {0.0L, "0"},       {2.5L, "2"},          {3.5L, "4"},           {-2.5L, "-2"},    {-3.5L, "-4"},
      {-0.4L, "0"},      {0.5L, "0"},          {1.5L, "2"},           {2.4999L, "2"},   {2.5001L, "3"},
      {-150.0L, "-150"}, {1234567.0L, "1234567"}, {85.0L, "85"},     {-0.5L, "0"},
      {9007199254740993.0L, "9007199254740993"},  {-2147483649.0L, "-2147483649"},
  };
  for (const auto& c : cases) EXPECT_EQ(XbrlBedragTekst(c.value), c.text) << static_cast<double>(c.value);
  // 1e30 lies far beyond the 64-bit integer range of about 9.2e18, so an error is expected here
  // instead of a text.
  EXPECT_THROW(XbrlBedragTekst(1e30L), platform::ERangeError);
}

// The expected texts follow from rounding to four digits and then cutting to two: 12.34996 becomes
// 12.3500 and gives 012.3500, while 12.3456 loses its last two digits and gives 012.3400.
TEST(XbrlFormats, DecimalsKeepTwoFractionDigitsPaddedToFour) {
  struct Case {
    long double value;
    const char* text;
  } cases[] = {
      {12.3456L, "012.3400"}, {-5.25L, "-005.2500"},  {5.25L, "005.2500"},     {100.0L, "100.0000"},
      {0.5L, "000.5000"},     {0.0L, "000.0000"},     {1234.5L, "1234.5000"},  {12.34996L, "012.3500"},
      {0.12995L, "000.1300"}, {99.99995L, "100.0000"}, {0.00004L, "000.0000"}, {7.0L, "007.0000"},
      {0.1L, "000.1000"},     {3.14159L, "003.1400"}, {123456.78L, "123456.7800"}, {0.09999L, "000.1000"},
      // Negative values that round to zero carry no sign (minus zero).
      {-0.0L, "000.0000"},    {-0.00004L, "000.0000"}, {-0.0012L, "000.0000"}, {-0.004L, "000.0000"},
      {-0.005L, "000.0000"},  {-0.01L, "-000.0100"}, {-0.1L, "-000.1000"},
  };
  for (const auto& c : cases) EXPECT_EQ(XbrlDecimaalTekst(c.value), c.text) << static_cast<double>(c.value);
}

TEST(XbrlFormats, DatesFromDdmmyyyy) {
  EXPECT_EQ(MakeXBRLDate("31122021"), "2021-12-31");
  EXPECT_EQ(MakeXBRLDate("01012021"), "2021-01-01");
  EXPECT_EQ(MakeXBRLDate(""), "");
  EXPECT_EQ(MakeXBRLDate("1700-01-01"), "1700-01-01");
  // EXPECT_THROW cannot compare the message, so the exception is caught by hand; FAIL covers the
  // case where nothing is thrown.
  try {
    MakeXBRLDate("3112202");
    FAIL() << "a 7-character date must be refused";
  } catch (const EZylFouten& e) {
    EXPECT_STREQ(e.what(), "datum 3112202 heeft niet de vorm ddmmjjjj");
  }
  EXPECT_THROW(MakeXBRLDate("2021-12-31"), EZylFouten);
}

// Blanks are collapsed before unmappable characters are dropped, which is why the row with the ae
// ligature keeps two trailing blanks.
TEST(XbrlFormats, CleanText) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"  a  b\r\nc&d  ", "a b|cd"},
      {"\t\r\n Jan \t", "Jan"},
      {"a   b    c", "a b c"},
      {"<b>vet</b>", "bvet/b"},
      {"tab\there", "tabhere"},
      {std::string("x\x01y\x1Fz\x7F\0", 7), "xyz"},
      {"Lo\xC3\xAFs"_w, "Lois"},            // accents are folded, not dropped
      {"\xC3\x89""b\xC3\xA8ne"_w, "Ebene"},
      {"Fran\xC3\xA7oise M\xC3\xBCller \xC3\x98stergaard"_w, "Francoise Muller Ostergaard"},
      {"\xE2\x82\xAC 5 en \xC2\xA3 3"_w, "E 5 en P 3"},   // euro and pound signs
      {"\xC3\xA6 \xC3\x86 \xC2\xA9"_w, "a  "},            // ae ligature; capital one and the copyright sign dropped
      {"", ""},
      {"   ", ""},
      {"regel1\r\rregel2", "regel1||regel2"},
  };
  for (const auto& c : cases) EXPECT_EQ(TTaxData::CleanText(c.in), c.out) << c.in;
}
