// Number parsing and formatting with the decimal comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include <stdlib.h>
#include <cmath>
#include <string>

#include "foundation/strtypes.h"
#include "tempdir.h"

using namespace StrTypes;

TEST(TekstNaarFloat, AcceptsDutchNumbers) {
  struct Geval {
    const char* tekst;
    long double waarde;
  };
  // The values are compared exactly, so 1234,56 must become the very long double that 1234.56L is.
  // 1e-5000 is too small to represent and becomes 0, while 1e5000 is too large and is among the
  // refused texts.
  const Geval gevallen[] = {
      {"1234,56", 1234.56L}, {"  -12,5 ", -12.5L}, {"+3", 3.0L},     {"0", 0.0L},
      {",5", 0.5L},          {"7,", 7.0L},         {"1,5E3", 1500.0L}, {"2e-2", 0.02L},
      {"1E+2", 100.0L},      {"\t42\r\n", 42.0L},  {"1e-5000", 0.0L},
  };
  for (const auto& g : gevallen) EXPECT_EQ(TekstNaarFloat(g.tekst), g.waarde) << g.tekst;
}

TEST(TekstNaarFloat, RejectsWhatIsNoNumber) {
  const char* fout[] = {"1.234,56", "1.5", "", "   ", "-", ",", "1,2,3", "12a", "1 000", "1e", "e5", "1e5000", "++1", "0x10"};
  for (const char* t : fout) EXPECT_THROW(TekstNaarFloat(t), platform::EConvertError) << t;
}

namespace {

// A Dutch locale (decimal comma) built for this test into a temporary
// folder that LOCPATH points to: the machines that run the tests have no
// comma locale installed. Empty when it cannot be built (the reason in
// waarom).
class KommaLocale {
 public:
  KommaLocale() {
    const char* oud = std::setlocale(LC_ALL, nullptr);
    // Copied at once: a later setlocale may overwrite the text it returned.
    bewaard_ = oud ? oud : "C";
    const char* locpath = std::getenv("LOCPATH");
    if (locpath) oudLocpath_ = locpath;
    // An unset LOCPATH is kept apart from an empty one, because the destructor must unset it again
    // rather than set it to an empty text.
    heeftOudLocpath_ = locpath != nullptr;
    const std::string cmd = "localedef -i nl_NL -f UTF-8 '" + map_.file("nl_NL.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) {
      waarom = "localedef could not build nl_NL.UTF-8 (no localedef or no locale sources)";
      return;
    }
    ::setenv("LOCPATH", map_.path().c_str(), 1);
    if (std::setlocale(LC_ALL, "nl_NL.UTF-8") == nullptr) {
      waarom = "the built nl_NL.UTF-8 locale could not be set";
      return;
    }
    actief = true;
  }
  // Runs as well after a constructor that gave up halfway with a return, and before map_ is
  // destroyed, so the process has left the built locale by the time its folder object goes.
  ~KommaLocale() {
    std::setlocale(LC_ALL, bewaard_.c_str());
    if (heeftOudLocpath_) ::setenv("LOCPATH", oudLocpath_.c_str(), 1);
    else ::unsetenv("LOCPATH");
  }
  bool actief = false;
  std::string waarom;

 private:
  TempDir map_;
  std::string bewaard_;
  std::string oudLocpath_;
  bool heeftOudLocpath_ = false;
};

}  // namespace

TEST(TekstNaarFloat, IgnoresTheProcessLocale) {
  // The Qt application sets the process locale; parsing and the number
  // texts must not follow it.
  KommaLocale locale;
  if (!locale.actief) GTEST_SKIP() << locale.waarom;
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");  // the locale really has a comma
  EXPECT_EQ(TekstNaarFloat("2,25"), 2.25L);
  EXPECT_EQ(TekstNaarFloat("-1234,5e2"), -123450.0L);
  EXPECT_THROW(TekstNaarFloat("2.25"), platform::EConvertError);
  EXPECT_EQ(FloatMetScheiding(2, ',', 2.25L), "2,25");
  EXPECT_EQ(FloatMetScheiding(4, '.', 1234.5L), "1234.5000");
}

TEST(FloatMetScheiding, EighteenDigitsThenHalfAwayFromZero) {
  struct Geval {
    long double x;
    int decimalen;
    const char* verwacht;
  };
  // Rounding first to 18 digits and then half away from zero hides the binary error: 2.675L has no
  // exact binary form, yet gives 2,68. A result that rounds to zero loses its minus sign (-0.001
  // gives 0,00), and a carry may add a digit (9.995 gives 10,00).
  const Geval gevallen[] = {
      {2.675L, 2, "2,68"},    {1.005L, 2, "1,01"},     {0.125L, 2, "0,13"},   {0.285L, 2, "0,29"},
      {-2.675L, 2, "-2,68"},  {-0.125L, 2, "-0,13"},   {2.5L, 0, "3"},        {-2.5L, 0, "-3"},
      {0.0L, 2, "0,00"},      {-0.001L, 2, "0,00"},    {9.995L, 2, "10,00"},  {999.5L, 0, "1000"},
      {1234567.891L, 2, "1234567,89"}, {0.1L + 0.2L, 2, "0,30"}, {100.0L, 0, "100"},
      {1.23456789L, 4, "1,2346"}, {0.00049L, 3, "0,000"}, {0.0005L, 3, "0,001"},
      {123456789012345678.0L, 0, "123456789012345678"},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(FloatMetScheiding(g.decimalen, ',', g.x), g.verwacht) << static_cast<double>(g.x);
  std::string r;
  FloatMetScheiding(3, '.', r, 1.5L);
  EXPECT_EQ(r, "1.500");
  // 1e19 has twenty digits, more than the 18 kept, and comes out in exponent form.
  EXPECT_EQ(FloatMetScheiding(2, ',', 1e19L).find("E+19") != std::string::npos, true);
}

TEST(GetalMetKomma, WidthDecimalsAndCapacity) {
  struct Geval {
    double x;
    int veld;
    int dec;
    const char* verwacht;
  };
  // The double nearest 2.675 lies just below it (2.67499999999999982), yet the result is 2,68.
  // Only the first 15 characters of the text are kept: 12,00 in a field of 20 has 15 blanks in
  // front, so no digit is left.
  const Geval gevallen[] = {
      {2.675, 0, 2, "2,68"},     {1.005, 0, 2, "1,01"},        {0.125, 0, 2, "0,13"},
      {0.285, 0, 2, "0,29"},     {6.25, 8, 4, "  6,2500"},     {6.0, 5, 2, " 6,00"},
      {-1.5, 6, 1, "  -1,5"},    {1.25, 6, 3, " 1,250"},       {42.0, 0, 0, "42"},
      {1234567890123.0, 0, 4, "1234567890123,0"},  // cut at 15 characters
      {12.0, 20, 2, "               "},              // padding counts towards the 15
  };
  for (const auto& g : gevallen) EXPECT_EQ(GetalMetKomma(g.x, g.veld, g.dec), g.verwacht) << g.x;
}

TEST(IntMetPunten, Separators) {
  struct Geval {
    int getal;
    int veld;
    const char* verwacht;
  };
  // At most two points are set, so 1234567890 keeps 1234 in front. Digits go before points:
  // 1234567 in 8 positions has room for one point and becomes 1234.567, and 12345 in 3 overruns
  // the field without any.
  const Geval gevallen[] = {
      {1234567, 12, "   1.234.567"}, {1234567890, 14, "  1234.567.890"}, {-1234, 10, "    -1.234"},
      {1234, 4, "1234"},             {123, 5, "  123"},                  {-123, 6, "  -123"},
      {-123456, 10, "  -123.456"},   {-1234567, 12, "  -1.234.567"},     {0, 3, "  0"},
      {1234567, 8, "1234.567"},      {12345, 3, "12345"},                {2147483647, 15, "   2147.483.647"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(IntMetPunten(g.getal, g.veld), g.verwacht) << g.getal;
  EXPECT_EQ(Trim(IntMetPunten(1234567890, 14)), "1234.567.890");
}

TEST(Int64MetPunten, ThirdSeparator) {
  struct Geval {
    long long getal;
    int veld;
    const char* verwacht;
  };
  // Here a third point is set, but no fourth: 1234567890123 keeps 1234 in front.
  const Geval gevallen[] = {
      {123456789012LL, 16, " 123.456.789.012"}, {1234567890LL, 14, " 1.234.567.890"},
      {123456789LL, 12, " 123.456.789"},         {-1234567890LL, 15, " -1.234.567.890"},
      {-123456789LL, 12, "-123.456.789"},        {1234567890123LL, 17, " 1234.567.890.123"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(Int64MetPunten(g.getal, g.veld), g.verwacht) << g.getal;
}

TEST(Integers, TekstNaarIntAndFriends) {
  std::int32_t n = 0;
  EXPECT_TRUE(TekstNaarInt("  42 ", n));
  EXPECT_EQ(n, 42);
  EXPECT_TRUE(TekstNaarInt("-2147483648", n));
  EXPECT_EQ(n, -2147483647 - 1);
  EXPECT_FALSE(TekstNaarInt("12a4", n));
  // On failure n holds the position, counted from 1, of the character that stopped the reading:
  // the a in 12a4 is the third, and the tenth digit takes 2147483648 past the int range.
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(TekstNaarInt("2147483648", n));
  EXPECT_EQ(n, 10);
  EXPECT_FALSE(TekstNaarInt("", n));
  EXPECT_EQ(TekstNaarIntDef(" 17"), 17);
  // Unlike TekstNaarInt, this one does not take a blank at the end and falls back to 0.
  EXPECT_EQ(TekstNaarIntDef("17 "), 0);
  EXPECT_EQ(TekstNaarIntDef("x"), 0);
  // Reading ends at a point or comma, so -1.234.567 gives -1, but a letter between digits is
  // skipped: 12a34,56 gives 1234.
  EXPECT_EQ(TekstNaarInt64(" -1.234.567"), -1);
  EXPECT_EQ(TekstNaarInt64("12a34,56"), 1234);
  EXPECT_EQ(TekstNaarInt64("9223372036854775807"), 9223372036854775807LL);
  EXPECT_THROW(TekstNaarInt64("99999999999999999999"), platform::EConvertError);
  EXPECT_EQ(TekstNaarInt64("abc"), 0);
  EXPECT_EQ(GetalStr(-12), "-12");
  EXPECT_EQ(GetalMetNullen(42, 5), "00042");
}

TEST(PuntNotatie, PuntenInGetalAndPuntTekstNaarFloat) {
  EXPECT_EQ(PuntenInGetal("1234567.89"), "1.234.567,89");
  EXPECT_EQ(PuntenInGetal("1234"), "1.234");
  EXPECT_EQ(PuntenInGetal("-123456"), "-123.456");
  EXPECT_EQ(PuntenInGetal("12.5"), "12,5");
  EXPECT_EQ(PuntenInGetal("1.5"), "1.5");  // shorter than 4: unchanged
  EXPECT_EQ(PuntTekstNaarFloat("12.75"), 12.75L);
  // An empty text counts as 0 here, where TekstNaarFloat throws.
  EXPECT_EQ(PuntTekstNaarFloat(""), 0.0L);
  EXPECT_THROW(PuntTekstNaarFloat("1.2.3"), platform::EConvertError);
}
