// The field accessors of the return's byte images.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/codec1252.h"
#include "platform/errors.h"
#include "returndata/records/fields.h"

using namespace returndata;

namespace {

constexpr ShortStr<10> kNaam{3};

struct Buffer {
  std::array<std::uint8_t, 32> b{};
  RecordView view() { return RecordView(b.data(), b.size()); }
};

}  // namespace

TEST(RecordsShortStr, BadLengthByteIsClampedOnRead) {
  Buffer buf;
  buf.b[3] = 200;  // a damaged length byte
  for (int i = 0; i < 10; ++i) buf.b[4 + i] = static_cast<std::uint8_t>('a' + i);
  buf.b[14] = 'Z';  // the byte after the field must not be read
  EXPECT_EQ(buf.view().get(kNaam), "abcdefghij");
}

// A 0 byte inside a text (a damaged file) ends it, in short texts (scanned
// by hand) and longer ones (by the library) alike; read in place or copied,
// the text is the same and each damaged read is reported.
TEST(RecordsShortStr, ZeroByteEndsTheTextAndIsReported) {
  static int meldingen = 0;
  raw::setDamagedTextReporter([](const std::uint8_t*, std::size_t) { ++meldingen; });
  struct Geval {
    std::string bytes;  // the stored characters, length byte = their count
    std::string tekst;
    int meldingen;
  };
  const Geval gevallen[] = {
      {"", "", 0},
      {"j", "j", 0},
      {"15062021", "15062021", 0},
      {std::string("ab\0d", 4), "ab", 1},
      {std::string("\0", 1), "", 1},
      {std::string("1506202\0", 8), "1506202", 1},
      {"Jansen-Vos", "Jansen-Vos", 0},
      {std::string("Jansen\0Vos", 10), "Jansen", 1},
      {std::string("123456789\0", 10), "123456789", 1},
  };
  for (const Geval& g : gevallen) {
    Buffer buf;
    buf.b[3] = static_cast<std::uint8_t>(g.bytes.size());
    for (std::size_t i = 0; i < g.bytes.size(); ++i) buf.b[4 + i] = static_cast<std::uint8_t>(g.bytes[i]);
    meldingen = 0;
    EXPECT_EQ(buf.view().get(kNaam), g.tekst) << g.tekst;
    EXPECT_EQ(buf.view().tekst(kNaam), g.tekst) << g.tekst;
    EXPECT_EQ(meldingen, 2 * g.meldingen) << g.tekst;
  }
  raw::setDamagedTextReporter(nullptr);
}

namespace {
std::vector<const std::uint8_t*> gGemeld;
void OnthoudBeschadigd(const std::uint8_t* veld, std::size_t) { gGemeld.push_back(veld); }
}  // namespace

// Read in place, a text answers as the copied one (a damaged length is cut at the
// field or at the first 0 byte), and only a damaged text is reported, once
// per question as a read would.
TEST(RecordsShortStr, InPlaceTextAnswersAsTheReadTextAndReportsOnlyADamagedOne) {
  struct Geval {
    const char* waarom;
    std::uint8_t beeld[5];  // a ShortStr<4>: length byte and four characters
    bool leeg;
    char eerste;
    bool gemeld;
  };
  const Geval gevallen[] = {
      {"empty", {0, 'x', 'y', 0, 0}, true, 0, false},
      {"one character", {1, 'j', 0, 0, 0}, false, 'j', false},
      {"the whole field", {4, 'a', 'b', 'c', 'd'}, false, 'a', false},
      {"length beyond the field: cut at 4", {9, 'a', 'b', 'c', 'd'}, false, 'a', true},
      {"a 0 byte first: empty", {3, 0, 'b', 'c', 0}, true, 0, true},
      {"a 0 byte later: cut there", {3, 'a', 0, 'c', 0}, false, 'a', true},
      {"length beyond the field and a 0 byte first", {200, 0, 'b', 'c', 'd'}, true, 0, true},
  };
  const ShortStr<4> veld{0};
  raw::setDamagedTextReporter(&OnthoudBeschadigd);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::uint8_t beeld[5];
    std::memcpy(beeld, g.beeld, sizeof beeld);
    const ConstRecordView r(beeld, sizeof beeld);
    gGemeld.clear();
    const std::string_view tekst = r.tekst(veld);
    EXPECT_EQ(tekst.empty(), g.leeg);
    EXPECT_EQ(tekst.empty() ? 0 : tekst[0], g.eerste);
    EXPECT_EQ(std::string(tekst), r.get(veld));
    EXPECT_EQ(gGemeld.size(), g.gemeld ? 2u : 0u);
    for (const std::uint8_t* p : gGemeld) EXPECT_EQ(p, beeld);
  }
  raw::setDamagedTextReporter(nullptr);
}

TEST(RecordsShortStr, StoresWindows1252Bytes) {
  Buffer buf;
  buf.view().set(kNaam, platform::W("Müller"));
  EXPECT_EQ(buf.b[3], 6);
  EXPECT_EQ(buf.b[5], 0xFC);  // ü in Windows-1252
  EXPECT_EQ(buf.view().get(kNaam), platform::W("Müller"));
  EXPECT_EQ(platform::cp1252ToUtf8(buf.view().get(kNaam)), "Müller");
}

TEST(RecordsShortStr, WritePastCapacityTruncatesAndStaysInsideTheField) {
  Buffer buf;
  buf.b[14] = 0xEE;
  buf.view().set(kNaam, "0123456789ABCDEF");
  EXPECT_EQ(buf.b[3], 10);
  EXPECT_EQ(buf.view().get(kNaam), "0123456789");
  EXPECT_EQ(buf.b[14], 0xEE);
}

// A shorter text clears what stood after it (an erased name does not stay in
// the file); the same text again leaves the image as it is, also an image
// whose tail an earlier program left filled.
TEST(RecordsShortStr, ShorterWriteClearsTheTailAndTheSameTextLeavesTheImage) {
  Buffer buf;
  buf.b[14] = 0xEE;  // the next field
  buf.view().set(kNaam, "abcdefgh");
  buf.view().set(kNaam, "xy");
  EXPECT_EQ(buf.b[3], 2);
  EXPECT_EQ(buf.view().get(kNaam), "xy");
  for (std::size_t i = 6; i <= 13; ++i) EXPECT_EQ(buf.b[i], 0) << i;
  EXPECT_EQ(buf.b[14], 0xEE);
  buf.view().set(kNaam, "");
  for (std::size_t i = 3; i <= 13; ++i) EXPECT_EQ(buf.b[i], 0) << i;

  // An image read from a file, with old characters beyond its length.
  const char beeld[] = "\x02xycdefghij";
  std::memcpy(buf.b.data() + 3, beeld, 11);
  std::array<std::uint8_t, 32> before = buf.b;
  buf.view().set(kNaam, buf.view().get(kNaam));
  EXPECT_EQ(buf.b, before);
  buf.view().set(kNaam, "xyz");
  EXPECT_EQ(buf.view().get(kNaam), "xyz");
  for (std::size_t i = 7; i <= 13; ++i) EXPECT_EQ(buf.b[i], 0) << i;
}

TEST(RecordsShortStr, EmptyAndAnswers) {
  Buffer buf;
  RecordView v = buf.view();
  constexpr Answer kJN{0};
  EXPECT_EQ(v.get(kJN), "");
  EXPECT_FALSE(v.is(kJN, 'j'));
  v.set(kJN, "j");
  EXPECT_TRUE(v.is(kJN, 'j'));
  EXPECT_FALSE(v.is(kJN, 'n'));
  v.set(kJN, "nee");  // one character fits
  EXPECT_EQ(v.get(kJN), "n");
  EXPECT_EQ(buf.b[2], 0);
  v.set(kJN, "");
  EXPECT_EQ(buf.b[0], 0);
  EXPECT_EQ(v.get(kJN), "");
}

TEST(RecordsExt80, ReadsBackWhatWasWritten) {
  const long double values[] = {0.0L,
                                -0.0L,
                                1.0L,
                                0.1L,
                                -3.75L,
                                6.0L / 7.0L,
                                1e-4940L,  // subnormal
                                std::numeric_limits<long double>::max(),
                                std::numeric_limits<long double>::min(),
                                -123456789.000000001L};
  Buffer buf;
  constexpr Ext80 kRente{7};  // unaligned
  for (long double v : values) {
    buf.view().set(kRente, v);
    long double r = buf.view().get(kRente);
    EXPECT_EQ(r, v);
    EXPECT_EQ(std::signbit(r), std::signbit(v));
  }
  // The stored image is the x87 format: 1.0 = mantissa 0x8000000000000000,
  // exponent 0x3FFF.
  buf.view().set(kRente, 1.0L);
  EXPECT_EQ(buf.b[7 + 7], 0x80);
  EXPECT_EQ(buf.b[7 + 8], 0xFF);
  EXPECT_EQ(buf.b[7 + 9], 0x3F);
}

TEST(RecordsIntegers, UnalignedLittleEndian) {
  Buffer buf;
  RecordView v = buf.view();
  constexpr I32 kBedrag{1};
  constexpr I64 kGroot{9};
  constexpr U16 kWoord{17};
  v.set(kBedrag, -2);
  EXPECT_EQ(buf.b[1], 0xFE);
  EXPECT_EQ(buf.b[4], 0xFF);
  EXPECT_EQ(v.get(kBedrag), -2);
  v.set(kBedrag, 2147483647);
  EXPECT_EQ(v.get(kBedrag), 2147483647);
  v.set(kGroot, -9000000000LL);
  EXPECT_EQ(v.get(kGroot), -9000000000LL);
  v.set(kWoord, 0xBEEF);
  EXPECT_EQ(buf.b[17], 0xEF);
  EXPECT_EQ(v.get(kWoord), 0xBEEF);
}

TEST(RecordsView, FieldsOutsideTheRecordThrow) {
  Buffer buf;
  RecordView v = buf.view();
  EXPECT_THROW(v.get(I32{29}), platform::ERangeError);
  EXPECT_NO_THROW(v.get(I32{28}));
  EXPECT_THROW(v.set(ShortStr<40>{0}, "x"), platform::ERangeError);
  EXPECT_THROW(v.sub(Embedded<33>{0}), platform::ERangeError);
  EXPECT_THROW(v.slice(30, 3), platform::ERangeError);
  constexpr Repeat<I32, 4> kRij{0};
  EXPECT_THROW(kRij.at(0), platform::ERangeError);
  EXPECT_THROW(kRij.at(5), platform::ERangeError);
  EXPECT_EQ(kRij.at(4).off, 12u);
}
