/*
 * Checks the byte form of typed records in a TRecordStream, the refusal of damaged or mismatched
 * ones, and the limits of TZylStack. A record is a type and a length of four bytes each, low byte
 * first, followed by its data. A reader starts with LeesRecordKop; a successful read of data or
 * text then takes in the next header too, so Soort and Lengte already describe the record that
 * follows, and Einde is set after the last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "foundation/recordstream.h"
#include "platform/messages.h"
#include "xdg_omgeving.h"

namespace {
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}
}  // namespace

TEST(RecordStream, TextRecordsHaveTheirByteForm) {
  TRecordStream s;
  ASSERT_TRUE(SchrijfTekstRecord(s, "abc"));
  // Type 1 is text, and its length of 4 counts the closing zero byte; an empty text therefore has
  // length 1.
  EXPECT_EQ(s.Bytes(), bytes({1, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0}));

  TRecordStream empty;
  ASSERT_TRUE(SchrijfTekstRecord(empty, ""));
  EXPECT_EQ(empty.Bytes(), bytes({1, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(RecordStream, AWriteWithoutItsDataIsRefusedAndReported) {
  XdgOmgeving omg;
  platform::ScopedRecordingMessages fake;
  // A null pointer is refused here for its nonzero length; with length 0 it makes a valid empty
  // record, as the next test writes.
  struct Geval {
    const void* data;
    std::int32_t lengte;
  } gevallen[] = {{nullptr, 3}, {"abc", -1}, {nullptr, -4}};
  for (const auto& g : gevallen) {
    TRecordStream s;
    SchrijfTekstRecord(s, "voor");
    const std::string voor = s.Bytes();
    EXPECT_FALSE(SchrijfRecord(s, g.data, g.lengte, 2)) << g.lengte;
    EXPECT_EQ(s.Bytes(), voor) << "nothing half-written";
  }
  EXPECT_EQ(fake.service.calls().size(), 3u);
}

TEST(RecordStream, ReadsBackASequenceOfRecords) {
  TRecordStream s;
  SchrijfTekstRecord(s, "eerste");
  const std::int32_t n = 123456;
  SchrijfRecord(s, &n, 4, 7);
  SchrijfRecord(s, nullptr, 0, 8);
  SchrijfTekstRecord(s, "laatste");
  TRecordStream r(s.Bytes());

  std::string t;
  ASSERT_TRUE(LeesRecordKop(r));
  ASSERT_TRUE(LeesTekstRecord(r, t));
  EXPECT_EQ(t, "eerste");
  EXPECT_EQ(r.Soort, 7);
  std::int32_t back = 0;
  ASSERT_TRUE(LeesRecordData(r, &back, sizeof back));
  EXPECT_EQ(back, n);
  EXPECT_EQ(r.Soort, 8);
  EXPECT_EQ(r.Lengte, 0);
  EXPECT_FALSE(LeesRecordData(r, nullptr, 0));  // length 0 gives false, moves on
  ASSERT_TRUE(LeesTekstRecord(r, t));
  EXPECT_EQ(t, "laatste");
  EXPECT_TRUE(r.Einde);
  EXPECT_FALSE(LeesRecordKop(r));
}

TEST(RecordStream, TruncatedAndForgedStreamsAreRefused) {
  XdgOmgeving omg;  // the refusal is logged: not in the user's own log
  platform::ScopedRecordingMessages fake;
  {  // ends inside a header
    TRecordStream r(bytes({1, 0, 0, 0, 4, 0}));
    EXPECT_FALSE(LeesRecordKop(r));
    EXPECT_TRUE(r.Einde);
    char buf[8];
    EXPECT_FALSE(LeesRecordData(r, buf, sizeof buf));
    // The incomplete header used up all six bytes, and the read after it moves nothing.
    EXPECT_EQ(r.Position(), 6u);
  }
  {  // length beyond the bytes left
    // The length bytes 0x10 0x27 stand for 10000, with a single byte behind them.
    TRecordStream r(bytes({1, 0, 0, 0, 0x10, 0x27, 0, 0, 'a'}));
    ASSERT_TRUE(LeesRecordKop(r));
    std::string t = "unchanged";
    EXPECT_FALSE(LeesTekstRecord(r, t));
    EXPECT_EQ(t, "unchanged");
    EXPECT_TRUE(r.Einde);
  }
  {  // a huge length never allocates
    // Length 2147483647, the largest a signed 32-bit integer holds.
    TRecordStream r(bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}));
    ASSERT_TRUE(LeesRecordKop(r));
    std::string t;
    EXPECT_FALSE(LeesTekstRecord(r, t));
  }
  // The damaged streams so far were refused without a message shown; the buffer that is too small,
  // next, does give one.
  EXPECT_TRUE(fake.service.calls().empty());
  {  // length beyond the caller's buffer
    TRecordStream s;
    SchrijfRecord(s, "0123456789", 10, 5);
    TRecordStream r(s.Bytes());
    ASSERT_TRUE(LeesRecordKop(r));
    char small[4] = {};
    EXPECT_FALSE(LeesRecordData(r, small, sizeof small));
    EXPECT_TRUE(r.Einde);
    EXPECT_EQ(fake.service.calls().size(), 1u);
  }
  {  // text read on another type
    TRecordStream s;
    SchrijfRecord(s, "x", 1, 2);
    TRecordStream r(s.Bytes());
    ASSERT_TRUE(LeesRecordKop(r));
    std::string t;
    try {
      LeesTekstRecord(r, t);
      FAIL();
    } catch (const EStreamError& e) {
      EXPECT_STREQ(e.what(), "Datatype in ReadString is geen string");
    }
  }
}

TEST(ZylStack, BoundsAndErrors) {
  struct View : TZylStackView {
    std::string caption;
    std::vector<std::string> lines;
    void ToonTeller(const std::string& c) override { caption = c; }
    void ToonRegels(const std::vector<std::string>& r) override { lines = r; }
  } view;
  // 8 gives room for two values, as four-byte integers would need, so the third push overflows.
  TZylStack stack(8);
  stack.View = &view;
  stack.Push(10);
  stack.Push(-20);
  EXPECT_EQ(view.caption, "Stack pointer: 2");
  EXPECT_EQ(view.lines, (std::vector<std::string>{"10", "-20"}));
  try {
    stack.Push(30);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Stack overflow");
  }
  // The refused push changed nothing: the count is still 2 and -20 is still on top. Items are
  // numbered from the bottom, starting at 0.
  EXPECT_EQ(stack.Count(), 2);
  EXPECT_EQ(stack.Top(), -20);
  EXPECT_EQ(stack.Item(0), 10);
  try {
    stack.Item(2);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Invalid index (2)");
  }
  EXPECT_EQ(stack.Pop(), -20);
  EXPECT_EQ(stack.Pop(), 10);
  try {
    stack.Pop();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Stack underflow");
  }
  EXPECT_EQ(stack.Count(), 0);
}
