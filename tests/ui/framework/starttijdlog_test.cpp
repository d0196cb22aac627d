/*
 * Drives the start-up log with a clock the test moves by hand. A line gets its time only when the
 * next one is logged, so the last line has none.
 */
#include "ui/framework/forms/starttijdlog.h"

#include <gtest/gtest.h>

using namespace std::chrono;

TEST(StartTijdLog, EachLineShowsHowLongItsOwnStepTook) {
  steady_clock::time_point nu{};
  TStartTijdLog log("TZylHoofdForm.create", [&] { return nu; });
  log.LogTijd("A");
  nu += milliseconds(5);
  log.LogTijd("B");
  nu += milliseconds(12);
  log.LogTijd("C");
  // A took 5 ms, B 12 ms; C is still running.
  EXPECT_EQ(log.Regels(), (std::vector<std::string>{"       0  TZylHoofdForm.create",
                                                    "       5  A", "      12  B", "C"}));
}

TEST(StartTijdLog, RoundsAndStaysSilentWhenOff) {
  steady_clock::time_point nu{};
  TStartTijdLog log("start", [&] { return nu; });
  nu += microseconds(2500);  // 2.5 ms rounds to 3
  log.LogTijd("A");
  // Switching off also leaves the running step open: B is not added, and A does not get the 7 ms.
  log.ZetAan(false);
  nu += milliseconds(7);
  log.LogTijd("B");
  EXPECT_EQ(log.Regels(), (std::vector<std::string>{"       3  start", "A"}));
}
