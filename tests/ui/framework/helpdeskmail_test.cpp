/*
 * Exercises the helpdesk mail from its parts to the sending: log entries gathered into lines, the
 * report with its TVM line, the mailto URL with its length limit, and the version question and
 * failure message around opening it. Files are written in temporary directories. The settings
 * reader, version check and opener are passed in as callables, so each test decides what they
 * answer.
 */
#include "ui/framework/newsfeed/helpdeskmail.h"

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/buildinfo.h"
#include "platform/messages.h"
#include "tests/support/ingangen.h"
#include "tests/support/tempdir.h"

namespace {

// Binary mode keeps the \r\n pairs exactly as given. The temporary stream closes at the end of the
// statement, so the file is complete when the caller reads it.
void Schrijf(const std::string& pad, const std::string& inhoud) {
  std::ofstream(pad, std::ios::binary) << inhoud;
}

// Decodes the body and splits it at line breaks. Empty pieces are kept, so "a\r\nb\r\n" gives "a",
// "b" and a final empty string.
std::vector<std::string> BodyRegels(const QUrl& url) {
  const QUrlQuery q(url);
  const QString body = q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
  std::vector<std::string> regels;
  for (const QString& r : body.split(QStringLiteral("\r\n"))) regels.push_back(r.toStdString());
  return regels;
}

TEST(HelpdeskLog, EntriesNewestFirstEachInItsOwnOrder) {
  TempDir map;
  Schrijf(map.file("log.txt"), "A1\r\nA2\r\n\r\nB1\r\nB2\r\n");
  std::vector<std::string> regels;
  Helpdesk::VoegFoutmeldingenToe(regels, map.file("log.txt"));
  // The blank line in the file divides two entries: B moves ahead of A, B1 stays before B2, and
  // each entry is followed by an empty line.
  const std::vector<std::string> verwacht = {"FOUTMELDINGEN", "B1", "B2", "", "A1", "A2", ""};
  EXPECT_EQ(regels, verwacht);
  std::vector<std::string> geen;
  // For an absent log not even the heading is added.
  Helpdesk::VoegFoutmeldingenToe(geen, map.file("bestaat-niet.txt"));
  EXPECT_TRUE(geen.empty());
}

// Only the user's own log goes into the mail: what a link under its name
// points at is not sent, and a FIFO there is not waited on.
TEST(HelpdeskLog, WhatLiesUnderTheLogsNameThatIsNotTheLogIsNotSent) {
  TempDir map;
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    const std::filesystem::path log = map.path() / "log" / "boedix2021.log";
    // Each case starts without the log directory, so nothing from the previous round remains.
    std::filesystem::remove_all(map.path() / "log");
    const TIngangOpstelling ingang(log, map.path() / "buiten", geval.soort);
    if (ingang.Overslaan(overgeslagen, geval.waarom)) continue;
    // The lines are joined with "|" into the single text that the outcome carries, so an empty
    // text means that the heading is missing too.
    const TKindUitkomst kind = InKind([&] {
      std::vector<std::string> regels;
      Helpdesk::VoegFoutmeldingenToe(regels, log.string());
      std::string uit;
      for (const std::string& r : regels) uit += r + "|";
      return uit;
    });
    ASSERT_TRUE(kind.beeindigd) << "gathering the log hung or crashed";
    ingang.ControleerOngemoeid();
    // Only the Rommel case counts as a real log. rfind with position 0 matches at the very start
    // only, so the heading must come first whatever follows it.
    if (geval.soort == TIngangSoort::Rommel)
      EXPECT_EQ(kind.tekst.rfind("FOUTMELDINGEN|", 0), 0u) << kind.tekst;
    else
      EXPECT_EQ(kind.tekst, "");
  }
}

TEST(HelpdeskRapport, OptionalLinesAndTheSendingModule) {
  TempDir map;
  std::filesystem::create_directories(map.file("tvm"));
  std::map<std::string, std::string> bapi;
  Helpdesk::Gegevens g;
  g.versie = "1.0.0";
  g.lokaleIni = "/home/u/.config/Boedix2021.ini";
  // Captures the map by reference, so the Bapi_DIR_PROG entry added further down is seen by this
  // same reader. A name that is not set reads as an empty string.
  g.leesBapi = [&](const std::string& s) { return bapi[s]; };

  auto bevat = [](const std::vector<std::string>& r, const std::string& begin) {
    for (const auto& l : r)
      if (l.rfind(begin, 0) == 0) return true;
    return false;
  };
  std::vector<std::string> r = Helpdesk::Rapport(g);
  // With netwerkIni and dirDitJaar still unset, their lines must be left out altogether rather
  // than shown without a value.
  EXPECT_FALSE(bevat(r, "Netwerkinstellingen: "));
  EXPECT_FALSE(bevat(r, "Opslaggebied: "));
  EXPECT_EQ(r[0], std::string(43, '='));
  EXPECT_EQ(r[2], "Applicatie: Vadavizu ridaderorive 2021 versie 1.0.0");

  g.netwerkIni = "/net/Morvane.ini";
  g.dirDitJaar = "/data/2021";
  r = Helpdesk::Rapport(g);
  EXPECT_TRUE(bevat(r, "Netwerkinstellingen: /net/Morvane.ini"));
  EXPECT_TRUE(bevat(r, "Opslaggebied: /data/2021"));

  // The expected texts fix the fallbacks: without Versie the version reads 0.0, 93.4 is shown as
  // 3.4, and the message about the program file appears only once TvmMode is present.
  struct Geval {
    const char* ini;  // nullptr: no TVM.INI
    std::string verwacht;
  } gevallen[] = {
      {"[TVM]\r\nVersie=2.1\r\n", "TVM (2.1) - TVMmodus niet in TVM.INI"},
      {"[TVM]\r\n", "TVM (0.0) - TVMmodus niet in TVM.INI"},
      {"[TVM]\r\nTvmMode=X\r\nVersie=93.4\r\n", "TVM X (3.4) - programmabestand niet gevonden"},
      {nullptr, "TVM.INI niet gevonden in " + map.file("tvm")},
  };
  bapi["Bapi_DIR_PROG"] = map.file("tvm");
  for (const auto& geval : gevallen) {
    // Removed first, so that the nullptr case does not find the file of the round before.
    std::filesystem::remove(map.file("tvm/TVM.INI"));
    if (geval.ini != nullptr) Schrijf(map.file("tvm/TVM.INI"), geval.ini);
    const std::vector<std::string> tvm = Helpdesk::TvmRegels(g.leesBapi);
    ASSERT_EQ(tvm.size(), 1u);
    EXPECT_EQ(tvm[0], geval.verwacht);
  }
}

TEST(HelpdeskMail, ALongReportStaysWithinTheLimitAndEndsWithAWholeLine) {
  std::vector<std::string> regels;
  // Each line has at least 34 characters, so 200 of them come to more than 6800 and cannot fit.
  // The & and = would break up the query if they were not escaped.
  for (int i = 0; i < 200; ++i) regels.push_back("Regel " + std::to_string(i) + " met wat tekst & tekens = ?");
  const QUrl url = Helpdesk::BouwMailto("support@example.nl", "1.0.0", regels);
  // The limit is checked on the encoded form, where an escaped character such as & takes three
  // bytes.
  const QByteArray tekst = url.toEncoded();
  EXPECT_LE(tekst.size(), 2000);
  EXPECT_TRUE(tekst.startsWith("mailto:support@example.nl?"));
  const std::vector<std::string> body = BodyRegels(url);
  // Also keeps the index body.size() - 2 below in range.
  ASSERT_GE(body.size(), 6u);
  EXPECT_EQ(body.back(), "");  // the body ends with a line break: the last line is whole
  // The final piece is empty, so the last real line is one before it. A line cut halfway would
  // match none of the originals.
  const std::string laatste = body[body.size() - 2];
  EXPECT_NE(std::find(regels.begin(), regels.end(), laatste), regels.end()) << laatste;
  EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral("Boedix2021 1.0.0"));
}

TEST(HelpdeskMail, NoToTheVersionQuestionPreparesNothingAndAFailedOpenIsReported) {
  platform::ScopedRecordingMessages berichten;
  Helpdesk::Gegevens g;
  g.versie = "1.0";
  bool geopend = false;
  Helpdesk::Haken h;
  h.isNieuwsteVersie = [](const std::string&) { return false; };
  h.open = [&](const QUrl&) {
    geopend = true;
    return true;
  };
  // Answers the question that follows from isNieuwsteVersie returning false; with No, open must
  // not be reached.
  berichten.service.answer(platform::mrNo);
  EXPECT_FALSE(Helpdesk::MailHelpDesk(g, nullptr, h));
  EXPECT_FALSE(geopend);
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  EXPECT_EQ(berichten.service.calls()[0].caption, "Helpdesk e-mailen");
  EXPECT_EQ(berichten.service.calls()[0].defaultButton, platform::mrNo);

  // Drops the recorded question, so the count of 1 at the end covers both sends below: without a
  // version check neither asks anything, and only the failed open reports.
  berichten.service.clear();
  h.isNieuwsteVersie = nullptr;
  const std::vector<std::string> extra = {"Extra regel"};
  QUrl gezien;
  h.open = [&](const QUrl& u) {
    gezien = u;
    return true;
  };
  EXPECT_TRUE(Helpdesk::MailHelpDesk(g, &extra, h));
  const std::vector<std::string> body = BodyRegels(gezien);
  EXPECT_NE(std::find(body.begin(), body.end(), "Extra regel"), body.end());

  h.open = [](const QUrl&) { return false; };
  EXPECT_FALSE(Helpdesk::MailHelpDesk(g, nullptr, h));
  ASSERT_EQ(berichten.service.calls().size(), 1u);
  // The address to write to, for the user to copy.
  EXPECT_EQ(berichten.service.calls()[0].text,
            std::string("Het e-mailprogramma kon niet worden geopend.\r\nEr is geen e-mailprogramma gevonden. "
                        "Stuur uw e-mail aan:\r\n") +
                platform::kSupportAdres);
}

}  // namespace
