/*
 * Checks what a report leaves in the log file and what it shows in a message box. The shared
 * fixture points the XDG folders into a temporary folder and records boxes instead of showing
 * them, so a test calls ErrorMessage or FoutMelding and then compares the log's text with the
 * recorded calls. The log's folder has to be made before the first report. Later tests cover
 * threads, the version in the head line, characters outside the code page, and odd entries under
 * the log's name.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "foundation/formservices.h"
#include "foundation/logfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/shownname.h"
#include "ingangen.h"
#include "tempdir.h"

namespace {

class LogFileTest : public ::testing::Test {
 protected:
  // The old values are saved before they are overwritten; nullopt marks a variable that was not
  // set, which is different from one set to an empty text.
  void SetUp() override {
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
      const char* old = std::getenv(v);
      saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
    }
    setenv("XDG_DATA_HOME", (dir_.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (dir_.path() / "etc").c_str(), 1);
  }
  // Runs after a failed assertion too, so the next test gets the environment back; a variable that
  // did not exist is removed, not set to empty.
  void TearDown() override {
    for (auto& [k, v] : saved_) {
      if (v) setenv(k.c_str(), v->c_str(), 1);
      else unsetenv(k.c_str());
    }
  }
  std::string logName() {
    std::string naam;
    wtAlg32::GetLogBestandsNaam(naam);
    return naam;
  }
  // Gives an empty text when the log cannot be opened, so a missing log shows up as a failed
  // comparison in the test.
  std::string logText() {
    std::ifstream in(logName(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  void makeLogFolder() {
    const std::string n = logName();
    std::filesystem::create_directories(std::filesystem::path(n).parent_path());
  }

  TempDir dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  platform::ScopedRecordingMessages fake_;
};

}  // namespace

TEST_F(LogFileTest, ReportIsLoggedWithHeadLineAndShown) {
  makeLogFolder();
  const std::string text = platform::W("Eerste regel\r\nTweede r\xC3\xA9gel\tmet tab");
  EXPECT_EQ(wtAlg32::ErrorMessage(text, platform::MsgKind::Warning, platform::mbYesNo, 7, false), platform::mrYes);
  const std::string log = logText();
  // regex_match must cover the whole log: one head line, the two lines of text without the tab,
  // and an empty line, with nothing before or after.
  const std::regex shape(
      "\\d{2}-\\d{2}-\\d{4} \\d{2}:\\d{2}:\\d{2} [^ ]+ [0-9.]+\r\n"
      "Eerste regel\r\nTweede rgelmet tab\r\n\r\n");
  EXPECT_TRUE(std::regex_match(log, shape)) << log;
  ASSERT_EQ(fake_.service.calls().size(), 1u);
  EXPECT_EQ(fake_.service.calls()[0].text, text);  // the box shows the text in full
  EXPECT_EQ(fake_.service.calls()[0].helpContext, 7);

  wtAlg32::FoutMelding("Nog een", true);  // appended, log only
  EXPECT_EQ(fake_.service.calls().size(), 1u);
  EXPECT_NE(logText().find("\r\n\r\n"), std::string::npos);
  // The new report is 7 characters plus two line ends of 2, so 11 in all: found at size - 11, it
  // is the last thing in the log.
  EXPECT_EQ(logText().rfind("Nog een\r\n\r\n"), logText().size() - 11);
}

TEST_F(LogFileTest, UnwritableLogShowsTheCombinedBoxEvenForLogOnly) {
  if (::geteuid() == 0) {
    // root writes through read-only modes; use a folder in place of the file
    makeLogFolder();
    // A folder under the log's name cannot be opened for writing, not even by root.
    std::filesystem::create_directories(logName());
  } else {
    makeLogFolder();
    std::ofstream(logName()) << "";
    ::chmod(logName().c_str(), 0444);
  }
  // The second argument asks for the log only, yet a failed write must still reach the user, so
  // one box is expected, beginning with the report itself.
  EXPECT_EQ(wtAlg32::FoutMelding("Schijf vol", true), 1);
  ASSERT_EQ(fake_.service.calls().size(), 1u);
  const auto call = fake_.service.calls()[0];
  EXPECT_EQ(call.kind, platform::MsgKind::Error);
  EXPECT_EQ(call.text.rfind("Schijf vol\r\n\r\nDeze melding kon niet in het logbestand worden geschreven:\r\n", 0), 0u);
}

TEST_F(LogFileTest, ReportsFromSeveralThreadsStayWhole) {
  makeLogFolder();
  constexpr int kThreads = 4;
  constexpr int kReports = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kReports; ++i)
        wtAlg32::FoutMelding("Draad " + std::to_string(t) + " melding " + std::to_string(i) + "\nvervolg", true);
    });
  for (auto& th : threads) th.join();
  // Read only after all the threads are joined, so no report is still being written.
  const std::string log = logText();
  // Every report is its head line, its two lines and an empty line, never
  // interleaved with another report.
  const std::regex report("[^\r\n]+\r\nDraad \\d melding \\d+\r\nvervolg\r\n\r\n");
  // A report broken up by another no longer fits the pattern and lowers the count below 4 * 50 =
  // 200. The pattern takes one digit for the thread, so kThreads can be at most 10.
  const auto begin = std::sregex_iterator(log.begin(), log.end(), report);
  EXPECT_EQ(std::distance(begin, std::sregex_iterator()), kThreads * kReports);
  EXPECT_TRUE(fake_.service.calls().empty());
}

namespace {
class VersieHoofdForm : public ZylForms::IZylHoofdForm {
 public:
  std::string Versie() const override { return "21.9.4"; }
  TMorvaneINI* LokaleIni() override { return nullptr; }
};
}  // namespace

TEST_F(LogFileTest, HeadLineCarriesTheMainWindowsVersion) {
  makeLogFolder();
  VersieHoofdForm hoofd;
  ZylForms::ZetHoofdForm(&hoofd);
  wtAlg32::FoutMelding("Met hoofdvenster", true);
  // The registered pointer refers to a local object, so it is cleared before that goes out of
  // scope; this also sets up the second report, which must fall back on the program's own version
  // number.
  ZylForms::ZetHoofdForm(nullptr);
  std::string eigen;
  ZylForms::HaalVersienummer(eigen);
  wtAlg32::FoutMelding("Zonder hoofdvenster", true);
  const std::string log = logText();
  // The group catches what follows the word after the time; the date at the start keeps the
  // report's own lines from matching.
  const std::regex kop("\\d{2}-\\d{2}-\\d{4} \\d{2}:\\d{2}:\\d{2} [^ ]+ ([^\r\n]+)\r\n");
  std::vector<std::string> versies;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), kop); it != std::sregex_iterator(); ++it)
    versies.push_back((*it)[1]);
  ASSERT_EQ(versies.size(), 2u) << log;
  EXPECT_EQ(versies[0], "21.9.4");
  EXPECT_EQ(versies[1], eigen);
}

// A path in a report shows its real name in the box; the log keeps its plain
// characters and writes the others as '?', as for any path before.
TEST_F(LogFileTest, APathShownByItsRealNameIsLoggedWithQuestionMarks) {
  makeLogFolder();
  // Neither the first letter of the folder nor the file's name exists in code page 1252. Each is
  // two bytes in UTF-8 but gives one question mark in the log: "?odz/?".
  const std::string tekst = "Bestand /a/" + platform::utf8ToCp1252Shown("\xC5\x81odz/\xCF\x88") + " niet gevonden";
  wtAlg32::ErrorMessage(tekst, platform::MsgKind::Error, platform::mbOK, 0, false);
  ASSERT_EQ(fake_.service.calls().size(), 1u);
  EXPECT_EQ(platform::cp1252ToUtf8Shown(fake_.service.calls()[0].text),
            "Bestand /a/\xC5\x81odz/\xCF\x88 niet gevonden");
  EXPECT_NE(logText().find("\r\nBestand /a/?odz/? niet gevonden\r\n"), std::string::npos) << logText();
}

// Whatever lies under the log's name, a report neither hangs nor writes
// through a link nor makes a file elsewhere: the log is used only when it
// is a regular file of the user's own (or nothing, and then made), and
// otherwise the box names the entry and what lies there.
TEST_F(LogFileTest, WhatLiesUnderTheLogsNameIsNeverFollowedNorWaitedOn) {
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    const std::filesystem::path naam = logName();
    // Every case starts with an empty log folder, so no entry or log of the case before it
    // remains.
    std::filesystem::remove_all(naam.parent_path());
    makeLogFolder();
    const TIngangOpstelling ingang(naam, dir_.path() / "buiten", geval.soort);
    if (ingang.Overslaan(overgeslagen, geval.waarom)) continue;
    // The child records its own boxes and hands their text back as its result, because what it
    // records does not reach fake_ in this process.
    const TKindUitkomst kind = InKind([] {
      platform::ScopedRecordingMessages boxen;
      wtAlg32::FoutMelding("Schijf vol", true);
      std::string getoond;
      for (const auto& c : boxen.service.calls()) getoond += c.text;
      return getoond;
    });
    ASSERT_TRUE(kind.beeindigd) << "the report hung or crashed";
    EXPECT_EQ(kind.code, 0);
    ingang.ControleerOngemoeid();
    // A foreign entry must stay the same entry and give the combined box with its path; in the
    // other cases the report is logged and no box appears.
    if (IsVreemd(geval.soort)) {
      ingang.ControleerZelfdeIngang();
      EXPECT_EQ(kind.tekst.rfind("Schijf vol\r\n\r\nDeze melding kon niet in het logbestand worden geschreven:\r\n", 0), 0u)
          << kind.tekst;
      EXPECT_NE(kind.tekst.find(naam.string()), std::string::npos) << kind.tekst;
      EXPECT_EQ(kind.tekst.find("beschadigd"), std::string::npos) << kind.tekst;
    } else {
      EXPECT_EQ(kind.tekst, "");
      EXPECT_NE(logText().find("\r\nSchijf vol\r\n"), std::string::npos);
      struct stat st {};
      ASSERT_EQ(::lstat(naam.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_mode & 0777, 0600u);
      if (geval.soort == TIngangSoort::Rommel) {
        // The length is given explicitly, less the closing zero, so that a zero byte inside the
        // earlier content would not cut the comparison short.
        const std::string eerder(TIngangOpstelling::kRommel, sizeof TIngangOpstelling::kRommel - 1);
        EXPECT_EQ(logText().rfind(eerder, 0), 0u) << "the earlier lines were kept";
      }
    }
  }
}
