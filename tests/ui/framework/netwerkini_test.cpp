// The office-wide network settings file for code with or without the main
// window, and its check.
#include "ui/framework/forms/netwerkini.h"

#include <gtest/gtest.h>

#include "foundation/inifile.h"
#include "foundation/settingsfolder.h"
#include "tests/ui/framework/fakes/bestandshoofd.h"

using fakes::BestandsWereld;

TEST(NetwerkIni, WithoutAMainWindowThePlainFileAndItsWriteTestDecide) {
  TTermijn termijn;
  XdgOmgeving xdg;
  platform::RecordingMessageService meldingen;
  platform::setMessageService(&meldingen);
  const std::string netwerk = xdg.map("kantoor") + "/MorvaneNetwerk.ini";
  XdgOmgeving::schrijf(netwerk, "[Algemeen]\nProviderType=SQL\ndbAuthentication=3\n");
  bool bestaat = false, schrijfbaar = false;
  ZylForms::ControleerMorvaneNetWerkINI(netwerk, bestaat, schrijfbaar);
  EXPECT_TRUE(bestaat);
  EXPECT_TRUE(schrijfbaar);  // the provider rule is the main window's
  ZylForms::ControleerMorvaneNetWerkINI(xdg.tmp.file("kantoor/weg.ini"), bestaat, schrijfbaar);
  EXPECT_FALSE(bestaat);
  EXPECT_FALSE(schrijfbaar);

  wtAlg32::SetMorvaneNetwerkIniNaam(netwerk, termijn);
  std::shared_ptr<TIniFile> ini = ZylForms::OpenNetwerkIni();
  ASSERT_NE(ini, nullptr);
  EXPECT_EQ(ini->FileName(), netwerk);
  EXPECT_EQ(ini->ReadString("Algemeen", "ProviderType", ""), "SQL");
  ZylForms::SluitNetwerkIni(ini);
  EXPECT_EQ(ini, nullptr);
  EXPECT_TRUE(meldingen.calls().empty());
  platform::setMessageService(nullptr);
}

TEST(NetwerkIni, TheMainWindowsObjectIsSharedAndFollowsARenamedFile) {
  TTermijn termijn;
  BestandsWereld w;
  const std::string eerste = w.xdg.map("kantoor") + "/MorvaneNetwerk.ini";
  const std::string tweede = w.xdg.map("elders") + "/MorvaneNetwerk.ini";
  XdgOmgeving::schrijf(eerste, "[Algemeen]\nProviderType=SQL\ndbAuthentication=4\n");
  XdgOmgeving::schrijf(tweede, "[Algemeen]\nProviderType=\n");
  fakes::BestandsHoofd& h = w.Start();
  h.HeropenNetwerkIni(eerste, termijn);
  ASSERT_NE(h.NetwerkIni(), nullptr);

  // The main window's answer for its own file: not writable (provider 4),
  // although the file itself may be written.
  bool bestaat = false, schrijfbaar = true;
  ZylForms::ControleerMorvaneNetWerkINI(eerste, bestaat, schrijfbaar);
  EXPECT_TRUE(bestaat);
  EXPECT_FALSE(schrijfbaar);
  ZylForms::ControleerMorvaneNetWerkINI(tweede, bestaat, schrijfbaar);
  EXPECT_TRUE(bestaat);
  EXPECT_TRUE(schrijfbaar);

  std::shared_ptr<TIniFile> ini = ZylForms::OpenNetwerkIni();
  EXPECT_EQ(ini.get(), h.NetwerkIni());
  ZylForms::SluitNetwerkIni(ini);
  ASSERT_NE(h.NetwerkIni(), nullptr);  // left open
  EXPECT_EQ(h.NetwerkIni()->ReadString("Algemeen", "ProviderType", ""), "SQL");

  // The network file's name changed: the main window reopens on it first.
  wtAlg32::SetMorvaneNetwerkIniNaam(tweede, termijn);
  ini = ZylForms::OpenNetwerkIni();
  ASSERT_NE(h.NetwerkIni(), nullptr);
  EXPECT_EQ(ini.get(), h.NetwerkIni());
  EXPECT_EQ(h.NetwerkIni()->FileName(), tweede);
  EXPECT_TRUE(h.NetwerkSchrijfbaar());
  ZylForms::SluitNetwerkIni(ini);
}
