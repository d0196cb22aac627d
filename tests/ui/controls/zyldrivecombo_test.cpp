/*
 * Checks that the drive combo changes its station only when its source reports the volume ready,
 * and otherwise shows a message and keeps the old one. A fake source with three fixed volumes
 * makes the outcome independent of the machine, while a recorder catches the messages and a signal
 * spy the announcements. The last test asks the real Qt source about the root volume.
 */
#include "ui/controls/zyldrivecombo.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <set>

#include "platform/messages.h"

namespace {

struct NepBron : TZylDriveCombo::Bron {
  // Paths listed here count as not ready; any other path is ready.
  std::set<std::string> nietGereed;
  std::vector<TZylDriveCombo::Station> Stations() const override {
    return {{"/", "/"}, {"/media/stick", "/media/stick [STICK]"}, {"/mnt/net", "/mnt/net"}};
  }
  bool IsGereed(const std::string& pad) const override { return !nietGereed.count(pad); }
};

TEST(TZylDriveCombo, AVolumeThatIsNotReadyIsRefusedAndThePreviousOneStays) {
  platform::ScopedRecordingMessages meldingen;
  auto bron = std::make_unique<NepBron>();
  // Filled before the source is moved into the combo, after which bron is null.
  bron->nietGereed = {"/media/stick", "/mnt/net"};
  TZylDriveCombo combo(nullptr, std::move(bron));
  QSignalSpy gekozen(&combo, &TZylDriveCombo::StationGekozen);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.HuidigStation(), "/");

  combo.Kies(1);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.HuidigStation(), "/");
  ASSERT_EQ(meldingen.service.calls().size(), 1u);
  EXPECT_EQ(meldingen.service.calls()[0].text, "Station /media/stick: is niet gereed");
  // The message is kept for later failures.
  combo.Kies(2);
  EXPECT_EQ(meldingen.service.calls().back().text, "Station /media/stick: is niet gereed");
  // Neither refused choice was announced.
  EXPECT_EQ(gekozen.count(), 0);
}

TEST(TZylDriveCombo, AReadyVolumeIsChosenAndAnnounced) {
  platform::ScopedRecordingMessages meldingen;
  TZylDriveCombo combo(nullptr, std::make_unique<NepBron>());
  QSignalSpy gekozen(&combo, &TZylDriveCombo::StationGekozen);
  combo.SetYourMessage("Kies een ander station");
  combo.Kies(2);
  EXPECT_EQ(combo.HuidigStation(), "/mnt/net");
  EXPECT_EQ(combo.currentIndex(), 2);
  ASSERT_EQ(gekozen.count(), 1);
  EXPECT_EQ(gekozen[0][0].toString(), "/mnt/net");
  EXPECT_TRUE(meldingen.service.calls().empty());
}

TEST(TZylDriveCombo, TheQtSourceListsTheRootVolume) {
  auto bron = TZylDriveCombo::QtBron();
  bool wortel = false;
  for (const auto& s : bron->Stations()) wortel = wortel || s.pad == "/";
  EXPECT_TRUE(wortel);
  EXPECT_TRUE(bron->IsGereed("/"));
  // A path that does not exist is reported as not ready.
  EXPECT_FALSE(bron->IsGereed("/bestaat/niet"));
}

}  // namespace
