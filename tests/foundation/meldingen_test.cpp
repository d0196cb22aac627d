/*
 * Checks when an error report comes out and where it goes. Within nested MeldingenUitstel scopes
 * reports wait for the outermost one to end, and under a LogBronBewaking they reach the message
 * service but leave no log file. Both tests raise their reports in an inner block and look at the
 * recorded calls and the log after it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/logfile.h"
#include "foundation/meldingen_p.h"
#include "platform/messages.h"
#include "xdg_omgeving.h"

namespace {

std::string logNaam() {
  std::string n;
  wtAlg32::GetLogBestandsNaam(n);
  return n;
}

TEST(MeldingenTest, ReportsWaitWhileTheSettingsStateIsHeld) {
  XdgOmgeving omg;
  platform::ScopedRecordingMessages fake;
  {
    foundation_detail::MeldingenUitstel buiten;
    {
      foundation_detail::MeldingenUitstel binnen;
      foundation_detail::meldFout("eerste");
    }
    // With true as second argument the report goes to the log alone. The inner scope has ended by
    // now, yet buiten still holds both reports back.
    foundation_detail::meldFout("tweede", true);
    EXPECT_TRUE(fake.service.calls().empty());
    EXPECT_FALSE(std::filesystem::exists(logNaam()));
  }
  ASSERT_EQ(fake.service.calls().size(), 1u);
  EXPECT_EQ(fake.service.calls()[0].text, "eerste");
  const std::string log = XdgOmgeving::lees(logNaam());
  EXPECT_NE(log.find("eerste\r\n\r\n"), std::string::npos);
  EXPECT_NE(log.find("tweede\r\n\r\n"), std::string::npos);
}

TEST(MeldingenTest, ReportWhileTheLogFindsItsFolderIsOnlyShown) {
  XdgOmgeving omg;
  platform::ScopedRecordingMessages fake;
  {
    foundation_detail::LogBronBewaking bewaking;
    foundation_detail::meldFout("getoond");
    foundation_detail::meldFout("alleen log", true);
  }
  ASSERT_EQ(fake.service.calls().size(), 1u);
  EXPECT_EQ(fake.service.calls()[0].text, "getoond");
  EXPECT_FALSE(std::filesystem::exists(logNaam()));
}

}  // namespace
