/*
 * Follows a typed value through the conversions: IsGeldigeWaarde checks the text and returns 0 or
 * an error number, MaakStrToType stores it in a TWaardeRec, MaakTypeToStr writes it back, and
 * MaakDisplayStr formats it for the screen. The kind passed along selects the rules at each step,
 * so most tests are tables of a text, a kind and the expected outcome. Pasted text, drawing
 * positions and guilder amounts have their own tests. The currency text and the debug listener are
 * program-wide, and the tests that change them put them back. The last test runs random texts
 * through the whole chain.
 */
#include "foundation/valuekinds.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/formservices.h"
#include "platform/codec1252.h"
#include "platform/messages.h"

using namespace wtAlgAll;

namespace {

// The order of the arguments differs from MaakDisplayStr: the number of decimals comes before
// toonNul here, so the short calls in the tables can leave out everything after it.
std::string display(const std::string& t, TvalType soort, int decimalen = 0, int breedte = 11,
                    bool toonNul = false, bool metValuta = false, const std::string& valuta = "") {
  std::string r;
  MaakDisplayStr(t, toonNul, decimalen, soort, breedte, metValuta, valuta, r);
  return r;
}

// Returns the whole record, because the kinds use different fields: Tekst for texts, dates and
// periods, Getal for integers, Bedrag for amounts and percentages, Groot for 64-bit numbers.
TWaardeRec stored(const std::string& t, TvalType soort, int decimalen = 0) {
  TWaardeRec w;
  MaakStrToType(t, soort, decimalen, w);
  return w;
}

std::string paste(const std::string& t, TvalType soort, int maxKars, int decimalen = 0,
                  const std::string& toegestaan = "") {
  // Filled beforehand, so that a call which leaves the result alone shows up, also where an empty
  // text is expected.
  std::string r = "unchanged";
  MaakInvoerStr(t, toegestaan, soort, maxKars, decimalen, r);
  return r;
}

}  // namespace

TEST(ValueKinds, OrdinalsAreFixed) {
  // A kind inserted before valTekstMetAcc shifts the numbers after it and fails here. The loop
  // over kinds at the end of these tests also casts plain numbers to TvalType.
  EXPECT_EQ(val1KarStr, 0);
  EXPECT_EQ(valJN, 1);
  EXPECT_EQ(valPeriode, 3);
  EXPECT_EQ(valJaarInt, 7);
  EXPECT_EQ(valPercReal_, 10);
  EXPECT_EQ(valReal_, 12);
  EXPECT_EQ(valPercExt, 13);
  EXPECT_EQ(valPerc_, 14);
  EXPECT_EQ(valExt, 16);
  EXPECT_EQ(valInt64, 18);
  EXPECT_EQ(valTekstMetAcc, 19);
  EXPECT_EQ(sizeof(TvalType), 1u);
}

TEST(ValueKinds, StartValuesOfTheProgramWideState) {
  // These variables are read without being set first, so the test holds as long as no test run
  // earlier in the same process leaves one of them changed.
  EXPECT_EQ(HuidigForm, nullptr);
  EXPECT_TRUE(UpdateNodig);
  EXPECT_TRUE(InvoerAkkoord);
  EXPECT_TRUE(MeldWijzigingen);
  EXPECT_EQ(FocusRichting, 0);
  EXPECT_EQ(StatusTeksten[0], "");
  EXPECT_EQ(StatusTeksten[3], "In orde");
  EXPECT_EQ(StatusTeksten[10], "Geen toegang tot deze pagina");
}

TEST(ValueKinds, TwoDigitYears) {
  struct Case { std::string in, out; };
  // Two digits turn at 30: 29 becomes 2029 and 30 becomes 1930. Shorter or three-digit years are
  // filled with zeros on the left, longer ones are cut after four digits, and an empty text gives
  // 0000.
  for (const Case& c : std::vector<Case>{
           {"29", "2029"}, {"30", "1930"}, {"00", "2000"}, {"99", "1999"}, {"2021", "2021"},
           {"5", "0005"}, {"202", "0202"}, {"20211", "2021"}, {"", "0000"}}) {
    std::string j;
    MaakJaarStr(c.in, j);
    EXPECT_EQ(j, c.out) << c.in;
  }
}

// ---- Dates ----

TEST(ValueKinds, DatesParseDisplayAndStore) {
  struct Case {
    std::string in;
    TvalType soort;
    std::string shown, stored;
  };
  // Separators are free and may be missing, and a fourth part is ignored. valDatum keeps two
  // digits of the year and valDatumEE four, so 1-5-95 is stored as 010595 or as 01051995. The year
  // is completed before the leap day is judged: 29/02/00 means 2000, which has one.
  for (const Case& c : std::vector<Case>{
           {"1-5-95", valDatum, "01/05/95", "010595"},
           {"1-5-95", valDatumEE, "01/05/1995", "01051995"},
           {"1.5.2021", valDatumEE, "01/05/2021", "01052021"},
           {"1/5/2021/99", valDatumEE, "01/05/2021", "01052021"},
           {"010529", valDatumEE, "01/05/2029", "01052029"},
           {"010530", valDatumEE, "01/05/1930", "01051930"},
           {"0105 2021", valDatumEE, "01/05/2021", "01052021"},
           {"01052021", valDatum, "01/05/21", "010521"},
           {"29/02/2020", valDatumEE, "29/02/2020", "29022020"},
           {"29/02/00", valDatumEE, "29/02/2000", "29022000"},
           {"01/01/202", valDatumEE, "01/01/0202", "01010202"},
       }) {
    EXPECT_EQ(IsGeldigeWaarde(c.in, c.soort), 0) << c.in;
    EXPECT_EQ(display(c.in, c.soort), c.shown) << c.in;
    EXPECT_EQ(stored(c.in, c.soort).Tekst, c.stored) << c.in;
  }
}

TEST(ValueKinds, InvalidDatesGiveTheirKindsError) {
  // The faults differ (a part missing, a day the month lacks, a part of three digits, no leap
  // year), yet the number returned depends on the kind alone: 2 for valDatum, 9 for valDatumEE.
  for (const std::string in : {"1/5", "31/04/2021", "29/02/2021", "32/01/2021", "1/123/2021",
                               "123/5/2021", "00/05/2021", "abc"}) {
    EXPECT_EQ(IsGeldigeWaarde(in, valDatum), 2) << in;
    EXPECT_EQ(IsGeldigeWaarde(in, valDatumEE), 9) << in;
    std::string t = in;
    EXPECT_FALSE(ControleerDatum(t, valDatumEE)) << in;
    EXPECT_EQ(t, in) << "an invalid date leaves the text alone";
    // Storing an invalid date gives an empty text, the same as no date at all, so the difference
    // is lost unless IsGeldigeWaarde is asked first. The display keeps what was typed.
    EXPECT_EQ(stored(in, valDatumEE).Tekst, "") << in;
    EXPECT_EQ(display(in, valDatumEE), in) << "shown as typed";
  }
}

TEST(ValueKinds, EmptyDateMasks) {
  // A mask with nothing but separators and blanks counts as empty, and empty is valid. Displaying
  // an empty date gives the mask back, with two or four blanks for the year according to the kind.
  EXPECT_EQ(IsGeldigeWaarde("/  /", valDatum), 0);
  EXPECT_EQ(IsGeldigeWaarde("  /  /  ", valDatum), 0);
  EXPECT_EQ(IsGeldigeWaarde("  /  /    ", valDatumEE), 0);
  EXPECT_EQ(IsGeldigeWaarde("", valDatumEE), 0);
  EXPECT_EQ(display("", valDatum), "  /  /  ");
  EXPECT_EQ(display("", valDatumEE), "  /  /    ");
  EXPECT_EQ(stored("  /  /    ", valDatumEE).Tekst, "");
}

// ---- Periods ----

TEST(ValueKinds, Periods) {
  struct Case {
    std::string in;
    int fout;
    std::string shown;
  };
  // A period has no year, so 29/02 is accepted. Error 3 means that the text cannot be read as two
  // existing days, 6 that the end lies before the beginning, as with 10 May to 1 March; equal days
  // are allowed. A run of four digits may fill the last two parts, so 1/3/1005 ends on 10/05. A
  // refused text is shown as typed.
  for (const Case& c : std::vector<Case>{
           {"0103-1005", 0, "01/03-10/05"},
           {"1/3 - 10/5", 0, "01/03-10/05"},
           {"01031005", 0, "01/03-10/05"},
           {"2902-0103", 0, "29/02-01/03"},
           {"0103-0103", 0, "01/03-01/03"},
           {"1005-0103", 6, "1005-0103"},
           {"3102-0103", 3, "3102-0103"},
           {"01/03-10", 3, "01/03-10"},
           {"1/3/1005", 0, "01/03-10/05"},
           {"1/3/10/0512", 3, "1/3/10/0512"},  // a four-digit run cannot fill only the last part
           {"0103-31041", 3, "0103-31041"},
       }) {
    EXPECT_EQ(IsGeldigeWaarde(c.in, valPeriode), c.fout) << c.in;
    EXPECT_EQ(display(c.in, valPeriode), c.shown) << c.in;
  }
  EXPECT_EQ(IsGeldigeWaarde("/  -  /", valPeriode), 0);
  EXPECT_EQ(IsGeldigeWaarde("  /  -  /  ", valPeriode), 0);
  EXPECT_EQ(display("", valPeriode), "  /  -  /  ");
}

TEST(ValueKinds, StoredPeriods) {
  struct Case { std::string in, out; };
  // MaakPeriodeStr rearranges digits and does not judge the result. Three digits are split where a
  // day is possible: 315 becomes 31 and 05, but 512 becomes 05 and 12, because 51 is no day. Nine
  // digits in one word come back without a hyphen.
  for (const Case& c : std::vector<Case>{
           {"0103-1005", "0103-1005"},
           {"01/03-10/05", "0103-1005"},
           {"1/3 - 10/5", "0103-1005"},
           {"315", "3105"},
           {"512", "0512"},
           {"315 1012", "3105-1012"},
           {"01031005", "0103-1005"},
           {"010310051 x", "010310051"},  // a long word: all digits instead
           {"", ""},
       }) {
    std::string r;
    MaakPeriodeStr(c.in, r);
    EXPECT_EQ(r, c.out) << c.in;
  }
  EXPECT_EQ(stored("01/03-10/05", valPeriode).Tekst, "0103-1005");
}

// ---- Numbers ----

TEST(ValueKinds, NumberChecks) {
  struct Case {
    std::string in;
    TvalType soort;
    int fout;
  };
  // Error 4 is a minus where the kind allows none, 5 a text that is no number of that kind, 7 a
  // number out of range. The lower bound of valInt is -2147483647, one short of what 32 bits can
  // hold. A point for thousands is refused in amounts, blanks count as empty, and the text, year
  // text and real kinds accept x.
  for (const Case& c : std::vector<Case>{
           {"2147483647", valInt, 0},
           {"-2147483647", valInt, 0},
           {"2147483648", valInt, 7},
           {"-2147483648", valInt, 7},
           {"12,5", valInt, 5},
           {"12,5", valPosInt, 5},
           {"12,5", valInt64, 5},
           {"-5", valPosInt, 4},
           {"-3", valPosExt, 4},
           {"-3", valExt, 0},
           {"-3", valPosInt64, 4},
           {"abc", valExt, 5},
           {"1.234,56", valExt, 5},
           {"-", valInt, 5},
           {"1-2", valInt, 5},
           {"  ", valInt, 0},
           {"12,50", valPercExt, 0},
           {"9223372036854775807", valInt64, 0},
           {"99999999999999999999", valInt64, 7},
           {"-99999999999999999999", valInt64, 7},
           {"99999999999999999999", valPosInt64, 7},
           {"-2147483648,5", valPosInt, 5},  // a later finding replaces an earlier one
           {"21", valJaarInt, 0},
           {"x", valTekst, 0},
           {"x", valJaarStr, 0},
           {"x", valPercReal_, 0},
       }) {
    EXPECT_EQ(IsGeldigeWaarde(c.in, c.soort), c.fout) << c.in << " kind " << int(c.soort);
  }
}

TEST(ValueKinds, StoredNumbers) {
  // Storing is more lenient than checking: a lone minus gives error 5 above but is stored as 0,
  // points are dropped from 1.234, and -2147483648 is stored although the check answers 7.
  EXPECT_EQ(stored("-", valInt).Getal, 0);
  EXPECT_EQ(stored("-", valExt).Bedrag, 0.0L);
  EXPECT_EQ(stored("", valInt).Getal, 0);
  EXPECT_EQ(stored("21", valJaarInt).Getal, 2021);
  EXPECT_EQ(stored("45", valJaarInt).Getal, 1945);
  EXPECT_EQ(stored("1.234", valInt).Getal, 1234);
  EXPECT_EQ(stored("-1234", valInt).Getal, -1234);
  EXPECT_EQ(stored("-2147483648", valInt).Getal, -2147483647 - 1);
  EXPECT_EQ(stored("9223372036854775807", valInt64).Groot, INT64_MAX);
  EXPECT_EQ(stored("-12", valInt64).Soort, valInt64);
  // Halves are rounded away from zero as written in decimals, so 2,675 becomes 2,68 even though a
  // binary fraction may lie just below it. Pasting into an integer kind rounds differently, see
  // PastedText.
  EXPECT_EQ(stored("1234,567", valExt, 2).Bedrag, 1234.57L);
  EXPECT_EQ(stored("2,675", valExt, 2).Bedrag, 2.68L);
  EXPECT_EQ(stored("12,5", valPercExt, 0).Bedrag, 13.0L);
  EXPECT_EQ(stored("ja", valJN).Tekst, "J");
  EXPECT_EQ(stored("  b ", val1KarStr).Tekst, "B");
  EXPECT_EQ(stored("  tekst  ", valTekst).Tekst, "tekst");
  EXPECT_EQ(stored(std::string(300, 'a'), valTekst).Tekst.size(), 255u);
  EXPECT_EQ(stored("21", valJaarStr).Tekst, "2021");
  EXPECT_EQ(stored("x", valReal_).Soort, valReal_);
}

TEST(ValueKinds, ConversionErrorStoresZeroAndIsReported) {
  platform::ScopedRecordingMessages fake;
  TWaardeRec w;
  // Starts at 77, so the 0 expected below must have been written by the conversion.
  w.Getal = 77;
  MaakStrToType("12-3", valInt, 0, w);
  EXPECT_EQ(w.Getal, 0);
  MaakStrToType("99999999999", valInt, 0, w);
  EXPECT_EQ(w.Getal, 0);
  const auto calls = fake.service.calls();
  ASSERT_EQ(calls.size(), 2u);
  // Comparing rfind from position 0 tests how the text begins; what follows the line break is left
  // open.
  EXPECT_EQ(calls[0].text.rfind("De invoer \"12-3\" kon niet als getal worden gelezen; er is 0 genomen:\r\n", 0), 0u)
      << calls[0].text;
  EXPECT_EQ(calls[0].kind, platform::MsgKind::Error);
  EXPECT_EQ(calls[0].buttons, unsigned(platform::mbOK));
}

TEST(ValueKinds, TypedValueToText) {
  auto text = [](TWaardeRec w, int dec = 2) {
    std::string t = "x";
    MaakTypeToStr(w, dec, t);
    return t;
  };
  TWaardeRec w;
  w.Soort = valInt;
  // Zero is written as an empty text, and an amount that is practically zero is treated likewise.
  // Storing an empty text gives 0 again, so nothing is lost on the way back.
  w.Getal = 0;
  EXPECT_EQ(text(w), "");
  w.Getal = -42;
  EXPECT_EQ(text(w), "-42");
  w.Soort = valExt;
  w.Bedrag = 0.000000001L;
  EXPECT_EQ(text(w), "");
  w.Bedrag = 1234.5L;
  EXPECT_EQ(text(w), "1234,50");
  // An eighth is exact in binary, so this is a true half: it is rounded away from zero, to -0,13.
  w.Bedrag = -0.125L;
  EXPECT_EQ(text(w), "-0,13");
  w.Soort = valInt64;
  w.Groot = 12345678901LL;
  EXPECT_EQ(text(w), "12345678901");
  w.Soort = valTekst;
  w.Tekst = "  a b  ";
  EXPECT_EQ(text(w), "a b");

  std::vector<std::string> debug;
  // The listener holds a reference to the local vector, so it must be removed before the vector is
  // gone. That happens before the ASSERT below, which would leave the test when it fails.
  ZetDebugLuisteraar([&](const std::string& s) { debug.push_back(s); });
  w.Soort = valPosReal_;
  EXPECT_EQ(text(w), "");
  w.Soort = static_cast<TvalType>(25);
  EXPECT_EQ(text(w), "");
  ZetDebugLuisteraar(nullptr);
  ASSERT_EQ(debug.size(), 2u);
  EXPECT_EQ(debug[0], "MaakTypeToStr: Type real niet meer ondersteund");
}

// ---- Display ----

TEST(ValueKinds, NumberDisplay) {
  struct Case {
    std::string in;
    TvalType soort;
    int dec, breedte;
    bool metValuta;
    std::string valuta, out;
  };
  // The widths below add up when the euro sign counts as one character, as it does in code page
  // 1252; in UTF-8 it takes three bytes.
  const std::string euro = platform::W("€");
  // A result that fits has breedte + 1 characters, the extra one leaving room for a minus: 1234 at
  // width 9 gives five blanks and 1.234. When room is short, points go first, from the left:
  // 1.234.567,00 has 12 characters and becomes 1234.567,00 at width 11. A number that is still too
  // long is shown whole, not cut.
  for (const Case& c : std::vector<Case>{
           {"-1234", valInt, 0, 9, false, "", "    -1.234"},
           {"-123", valInt, 0, 9, false, "", "      -123"},
           {"-123456", valInt, 0, 9, false, "", "  -123.456"},
           {"1234", valInt, 0, 9, false, "", "     1.234"},
           {"123", valInt, 0, 3, false, "", " 123"},
           {"1234567", valExt, 2, 17, false, "", "      1.234.567,00"},
           {"1234567", valExt, 2, 11, false, "", " 1234.567,00"},
           {"1234567", valInt, 0, 4, false, "", "1234567"},
           {"12,5", valPercExt, 2, 6, false, "", " 12,50%"},
           {"12,5", valPercExt, 2, 6, true, "e", " 12,50%"},  // percentages have no currency
           {"2021", valJaarInt, 0, 4, true, "e", " 2021"},   // years: no currency, no point
           {"2021", valJaarStr, 0, 4, true, "e", " 2021"},
           {"1234", valExt, 2, 9, true, euro, euro + " 1.234,00"},
           {"1234", valInt, 0, 4, true, "EUR", " 1234"},      // does not fit with the currency
           {"12,345", valExt, 2, 9, false, "", "    12,345"},  // more decimals are kept
           {"12,9", valInt, 2, 9, false, "", "        12"},   // integer kinds: cut, not rounded
           {"", valExt, 2, 9, false, "", "      0,00"},
       }) {
    std::string r;
    GetalDisplayStr(c.in, c.dec, c.soort, c.breedte, c.metValuta, c.valuta, r);
    EXPECT_EQ(r, c.out) << c.in << " kind " << int(c.soort);
  }
  // GetalDisplayStr turns an empty text into 0,00, as the last row shows. MaakDisplayStr does so
  // when toonNul is set and otherwise leaves it empty.
  EXPECT_EQ(display("", valExt, 2, 9), "");
  EXPECT_EQ(display("", valExt, 2, 9, true), "      0,00");
}

TEST(ValueKinds, IntegerDisplayForScreens) {
  std::string t;
  // Unlike GetalDisplayStr this puts in no points and does not fill to a width; one blank precedes
  // the number, also before a minus.
  IntNaarDisplayStr(1234567, t);
  EXPECT_EQ(t, " 1234567");
  IntNaarDisplayStr(-5, t);
  EXPECT_EQ(t, " -5");
  IntNaarDisplayStr(0, t);
  EXPECT_EQ(t, " 0");
}

TEST(ValueKinds, TextKindsDisplay) {
  EXPECT_EQ(display("j", valJN), "Ja");
  EXPECT_EQ(display("N", valJN), "Nee");
  EXPECT_EQ(display("", valJN), "");
  // A letter other than J or N leaves the result as it was, so a caller must give it a sensible
  // value beforehand.
  std::string out = "vorige";
  JNNaarJaNee("x", out);
  EXPECT_EQ(out, "vorige");
  EXPECT_EQ(display("b", val1KarStr), "B");
  // valTekst loses its accents and is then cut to the width; valTekstMetAcc keeps them. Width 0
  // shows nothing.
  EXPECT_EQ(display(platform::W("Café Müller"), valTekst, 0, 8), "Cafe Mul");
  EXPECT_EQ(display(platform::W("Café Müller"), valTekstMetAcc, 0, 4), platform::W("Café"));
  EXPECT_EQ(display("abc", valTekst, 0, 0), "");
}

TEST(ValueKinds, DisplayWidthPerKind) {
  struct Case {
    TvalType soort;
    bool metValuta;
    int dec, maxKars, out;
  };
  // Numbers get room for their points, (maxKars - 1) div 3, and for the currency text, the percent
  // sign and the comma with its decimals where they apply. An amount of 11 characters with
  // currency and two decimals needs 11 + 3 + 3 + 3 = 20. Texts, dates and years keep their
  // maximum. The real kind and an unknown number get a fixed 10.
  for (const Case& c : std::vector<Case>{
           {val1KarStr, false, 0, 1, 1},
           {valJN, false, 0, 1, 2},
           {valTekst, true, 0, 40, 40},
           {valDatumEE, false, 0, 8, 8},
           {valJaarInt, true, 0, 4, 4},
           {valPosInt, false, 0, 9, 11},   // 9 + (8 div 3)
           {valInt, true, 0, 9, 14},       // + the currency text "e  " (3)
           {valInt64, false, 0, 10, 13},
           {valPercExt, false, 2, 6, 6 + 1 + 1 + 3},
           {valPercExt, false, 0, 6, 6 + 1 + 1},
           {valExt, true, 2, 11, 11 + 3 + 3 + 3},
           {valPosExt, false, 0, 11, 14},
           {valInt, false, 0, 0, 0},       // (0 - 1) div 3 = 0
           {valReal_, true, 2, 11, 10},
           {static_cast<TvalType>(30), false, 0, 5, 10},
       }) {
    EXPECT_EQ(BerekenTekenKars(c.soort, c.metValuta, "e  ", c.dec, c.maxKars), c.out)
        << int(c.soort);
  }
}

TEST(ValueKinds, MaximumLengthAndAllowedCharacters) {
  // A column maximum of 0 stands for the default of the kind. For valDatumEE and valJN the column
  // has no say.
  EXPECT_EQ(StandaardMaxKars(0, valTekst), 40);
  EXPECT_EQ(StandaardMaxKars(25, valTekst), 25);
  EXPECT_EQ(StandaardMaxKars(25, valDatumEE), 8);  // a column's own maximum is not used
  EXPECT_EQ(StandaardMaxKars(12, valDatum), 12);
  EXPECT_EQ(StandaardMaxKars(3, valJN), 1);
  EXPECT_EQ(StandaardMaxKars(0, valPosInt64), 10);
  EXPECT_EQ(StandaardMaxKars(0, valPerc_), 9);

  // The position counts from 1 and is that of the last refused character, not the first: in 12a4b
  // both letters are refused and the answer is 5. The answer 0 means that everything is allowed,
  // as for an empty text.
  EXPECT_EQ(PosOngeldigTeken("12a4b", "", valInt), 5);
  EXPECT_EQ(PosOngeldigTeken("12a4", "", valInt), 3);
  EXPECT_EQ(PosOngeldigTeken("-1234", "", valInt), 0);
  EXPECT_EQ(PosOngeldigTeken("-1234", "", valPosInt), 1);
  EXPECT_EQ(PosOngeldigTeken("abc", "", val1KarStr), 3);  // a column naming no characters refuses all
  EXPECT_EQ(PosOngeldigTeken("", "", val1KarStr), 0);
  EXPECT_EQ(PosOngeldigTeken("AB", "ABC", val1KarStr), 0);
  EXPECT_EQ(PosOngeldigTeken(platform::W("Café"), "", valTekst), 4);
  EXPECT_EQ(PosOngeldigTeken(platform::W("Café Œuvre"), "", valTekstMetAcc), 0);
  EXPECT_EQ(PosOngeldigTeken(platform::W("2×3"), "", valTekstMetAcc), 2);
  EXPECT_EQ(PosOngeldigTeken("a\\b@c~d", "", valTekst), 0);
  EXPECT_EQ(PosOngeldigTeken("a|b", "", valTekst), 2);
  EXPECT_EQ(PosOngeldigTeken("x", "", valPosReal_), 1);
  EXPECT_EQ(PosOngeldigTeken("1/5-95\\ ", "", valDatum), 0);
}

// ---- Pasted text ----

TEST(ValueKinds, PastedText) {
  const std::string euro = platform::W("€");
  // Currency and points are removed before the number is read, and the result is written without
  // them, as a user would type it.
  EXPECT_EQ(paste(euro + " 1.234,56", valExt, 11, 2), "1234,56");
  // Without decimals a half goes to the even neighbour: 12,5 becomes 12 and 13,5 becomes 14. With
  // decimals a half goes up, so 12,345 becomes 12,35 further down.
  EXPECT_EQ(paste("12,5", valInt, 9), "12");
  EXPECT_EQ(paste("13,5", valInt, 9), "14");
  EXPECT_EQ(paste("-12,5", valInt, 9), "-12");
  EXPECT_EQ(paste("1e3", valPosInt, 9), "1000");
  EXPECT_EQ(paste("EUR 12", valInt, 9), "12");
  EXPECT_EQ(paste("12,345", valPercExt, 6, 2), "12,35");
  EXPECT_EQ(paste("abc", valInt, 9), "");
  EXPECT_EQ(paste("", valTekst, 40), "");
  // a text that does not convert is filtered by characters
  EXPECT_EQ(paste("1-2-3", valInt, 9), "1-2-3");
  EXPECT_EQ(paste("12--", valPosInt, 9), "12");
  // generic step: allowed characters, trimmed, cut to the limit
  EXPECT_EQ(paste(platform::W("  Café | Müller  "), valTekst, 40), "Cafe  Muller");
  EXPECT_EQ(paste(platform::W("Café"), valTekstMetAcc, 40), platform::W("Café"));
  // Nothing is trimmed after the filter, so the blank that stood before the dropped word remains.
  EXPECT_EQ(paste("1-5-1995 extra", valDatumEE, 8), "1-5-1995 ");
  EXPECT_EQ(paste("x1234567890123", valInt64, 10), "12345678901");  // 10 + 1 for the sign
  EXPECT_EQ(paste("ABCDEF", val1KarStr, 1, 0, "AB"), "A");
  EXPECT_EQ(paste("jaaa", valJN, 1), "j");
}

// ---- Drawing layout ----

TEST(ValueKinds, DrawingLayoutOfNumbersAndTexts) {
  // every character 7 pixels wide
  const TTekstBreedte w7 = [](const std::string& s) { return 7 * static_cast<int>(s.size()); };
  const TRechthoek rect{10, 20, 110, 40};
  // ValutaTeken is shared by the whole program. The checks up to the line that restores it are
  // EXPECTs, which continue after a failure, so the old value is put back then too.
  const std::string oud = ValutaTeken;
  ValutaTeken = "EUR";

  // The currency is taken out of the text and placed by itself at the left margin, 10 + 2 = 12,
  // while the number ends at the right margin: five characters take 35 pixels, so it begins at 110
  // - 35 - 2 = 73.
  auto r = TekenWaarde("EUR   1.234", rect, 2, 1, valInt, vdNormaal, "", w7);
  EXPECT_EQ(r.tekst, "1.234");
  EXPECT_TRUE(r.rechts);
  EXPECT_EQ(r.x, 110 - 35 - 2);
  EXPECT_EQ(r.y, 21);
  EXPECT_EQ(r.valuta, "EUR");
  EXPECT_EQ(r.valutaX, 12);

  // the number would overlap the currency: the currency is left out
  r = TekenWaarde("123456789012", rect, 2, 1, valInt64, vdNormaal, "", w7);
  EXPECT_EQ(r.valuta, "");

  // vdSpeciaal draws the text passed in instead of ValutaTeken; vdGeen draws none, even though one
  // is passed.
  r = TekenWaarde("  12 ", rect, 2, 0, valExt, vdSpeciaal, "$", w7);
  EXPECT_EQ(r.tekst, "12");
  EXPECT_EQ(r.valuta, "$");

  r = TekenWaarde("12", rect, 2, 0, valExt, vdGeen, "$", w7);
  EXPECT_EQ(r.valuta, "");

  r = TekenWaarde("tekst", rect, 2, 3, valTekst, vdNormaal, "", w7);
  EXPECT_EQ(r.tekst, "tekst");
  EXPECT_FALSE(r.rechts);
  EXPECT_EQ(r.x, 12);
  EXPECT_EQ(r.y, 23);

  r = TekenWaarde("", rect, 2, 0, valInt, vdNormaal, "", w7);
  EXPECT_FALSE(r.rechts);
  ValutaTeken = oud;
}

// ---- Guilder / euro ----

TEST(ValueKinds, GuilderAndEuro) {
  std::string r;
  // One euro is 2,20371 guilders, so 100 euro is 220,371, rounded to 220,37. The way back starts
  // from the unrounded amount to arrive at exactly 100,00.
  EuroNaarGulden("100", 2, r);
  EXPECT_EQ(r, "220,37");
  GuldenNaarEuro("220,371", 2, r);
  EXPECT_EQ(r, "100,00");
  GuldenNaarEuro("", 2, r);
  EXPECT_EQ(r, "");

  std::vector<std::string> debug;
  ZetDebugLuisteraar([&](const std::string& s) { debug.push_back(s); });
  // A point for thousands makes the conversion fail: the text comes back unconverted and the debug
  // listener is told. A caller cannot see this from the result alone.
  EuroNaarGulden("1.000", 2, r);
  ZetDebugLuisteraar(nullptr);
  EXPECT_EQ(r, "1.000");
  ASSERT_EQ(debug.size(), 1u);
  EXPECT_EQ(debug[0], "Fout in Valutacoversie: 1.000");
}

// ---- Error texts ----

TEST(ValueKinds, ErrorTexts) {
  // The numbers are those IsGeldigeWaarde returns, so 7 and 9 here belong to the too large number
  // and the four-digit-year date tested above. Outside 1 to 10 the text is empty.
  EXPECT_EQ(FoutTekst(1), "U heeft een of meer onacceptabele karakters ingevoerd.");
  EXPECT_EQ(FoutTekst(7),
            "Het getal moet kleiner zijn dan 2,1 miljard. Voer een kleiner getal in AUB.");
  EXPECT_EQ(FoutTekst(9),
            "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
            "Voer dd/mm/jjjj formaat in bv.: 01/05/1995 voor 1 mei 1995.");
  EXPECT_EQ(FoutTekst(0), "");
  EXPECT_EQ(FoutTekst(11), "");
  for (int i = 1; i <= 10; ++i) EXPECT_FALSE(FoutTekst(i).empty()) << i;
}

// ---- Robustness: no input makes a conversion fail, and an accepted value
// survives the way to its stored form and back ----

#include <cmath>
#include <random>

TEST(ValueKinds, AnyTextIsHandledWithoutFailureAndAcceptedValuesRoundTrip) {
  platform::ScopedRecordingMessages fake;  // conversion reports must not block
  // With a fixed seed each run tries the same texts, so a failure can be repeated.
  std::mt19937 rng(20210101);
  // Pieces that often join into something nearly valid, such as exponents, double separators and a
  // number beyond 32 bits. The two bytes above 0x7F are negative where char is signed, which would
  // upset a careless table lookup.
  const std::string bouwstenen[] = {"0", "1", "2", "9", "-", ",", ".", "/", " ", "e", "E",
                                    "31", "12", "2021", "29", "99999999999", "\x80", "\xE9", "a"};
  for (int n = 0; n < 20000; ++n) {
    std::string t;
    const int delen = static_cast<int>(rng() % 7);
    for (int i = 0; i < delen; ++i) t += bouwstenen[rng() % std::size(bouwstenen)];
    // Runs one past valTekstMetAcc, the highest number that OrdinalsAreFixed checks.
    for (int k = 0; k <= 20; ++k) {
      const auto soort = static_cast<TvalType>(k);
      std::string r;
      ASSERT_NO_THROW({
        const int fout = IsGeldigeWaarde(t, soort);
        TWaardeRec w;
        MaakStrToType(t, soort, 2, w);
        MaakTypeToStr(w, 2, r);
        MaakDisplayStr(t, true, 2, soort, 11, true, "e", r);
        MaakInvoerStr(t, "", soort, 9, 2, r);
        PosOngeldigTeken(t, "", soort);
        // as the grid accepts a value: allowed characters and a valid check
        // (amounts of 10^15 and more do not fit any column)
        if (fout == 0 && PosOngeldigTeken(t, "", soort) == 0 && std::fabs(w.Bedrag) < 1e15L &&
            (soort == valInt || soort == valPosInt || soort == valExt || soort == valPosExt ||
             soort == valPercExt || soort == valInt64 || soort == valPosInt64)) {
          // stored, written back, checked and stored again: the same value
          std::string terug;
          // The first store has already rounded to two decimals, so the second has nothing left to
          // round and the amounts can be compared exactly. Zero passes through here as an empty
          // text, which must be valid and give 0 again.
          MaakTypeToStr(w, 2, terug);
          EXPECT_EQ(IsGeldigeWaarde(terug, soort), 0) << t << " -> " << terug;
          TWaardeRec w2;
          MaakStrToType(terug, soort, 2, w2);
          EXPECT_EQ(w2.Getal, w.Getal) << t;
          EXPECT_EQ(w2.Bedrag, w.Bedrag) << t;
          EXPECT_EQ(w2.Groot, w.Groot) << t;
        }
      }) << "text '" << t << "' kind " << k;
    }
  }
}
