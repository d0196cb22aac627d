// A window's placement in a settings file.
#include "ui/framework/forms/vensterpositie.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>

#include "foundation/gui/screen.h"
#include "foundation/inifiles.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"

namespace {

// Installs itself as the screen for as long as it exists, so that the limits in these tests come
// from a fixed 1920 x 1080 and not from the machine they run on.
struct Scherm1920 : wtAlgAll::SchermInfo {
  Scherm1920() { wtAlgAll::ZetSchermInfo(this); }
  ~Scherm1920() override { wtAlgAll::ZetSchermInfo(nullptr); }
  int Breedte() const override { return 1920; }
  int Hoogte() const override { return 1080; }
  int BitsPerPixel() const override { return 32; }
  int PixelsPerInch() const override { return 96; }
};

class Plaatsing : public ::testing::Test {
 protected:
  // Comes first because naam is built from its temporary folder, and members are initialised in
  // the order they are declared.
  XdgOmgeving omg;
  Scherm1920 scherm;
  // Records the message boxes, so a test can count them and read their text.
  platform::ScopedRecordingMessages meldingen;
  std::string naam = omg.tmp.file("plaats.ini");
};

}  // namespace

TEST_F(Plaatsing, StoredBoundsAreKeptOnTheScreen) {
  struct Geval {
    const char* inhoud;
    QRect verwacht;
    bool maximaal;
  };
  // Row two caps the width at 1920 and moves the left side from -200 to 0. Row three raises both
  // sides to the minimum of 30 and then shifts the window back onto the screen: 1920 - 30 = 1890
  // and 1080 - 30 = 1050. Row four shows that the state is case-sensitive: "maximaal" counts as
  // normal.
  const Geval gevallen[] = {
      {"WindowsState=Normaal\nBreedte=800\nHoogte=600\nPosX=100\nPosY=50\n", {100, 50, 800, 600}, false},
      {"Breedte=5000\nHoogte=600\nPosX=-200\nPosY=10\n", {0, 10, 1920, 600}, false},
      {"Breedte=10\nHoogte=10\nPosX=1910\nPosY=1075\n", {1890, 1050, 30, 30}, false},
      {"WindowsState=maximaal\nBreedte=700\nHoogte=500\nPosX=1\nPosY=2\n", {1, 2, 700, 500}, false},
      {"WindowsState=Maximaal\nBreedte=700\nHoogte=500\nPosX=1\nPosY=2\n", {1, 2, 1920, 1080}, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.inhoud);
    XdgOmgeving::schrijf(naam, std::string("[Venster]\n") + g.inhoud);
    TIniFile ini(naam);
    QWidget venster;
    // Differs from each expected result, so a restore that did nothing would fail.
    venster.setGeometry(5, 6, 640, 480);
    ZylForms::HerstelVensterPositie(&venster, ini, "Venster");
    EXPECT_EQ(venster.isMaximized(), g.maximaal);
    // Once maximised, the window's geometry is no longer the stored one, so the rectangle in the
    // last row is not compared.
    if (!g.maximaal) { EXPECT_EQ(venster.geometry(), g.verwacht); }
  }
}

TEST_F(Plaatsing, AMaximisedWindowStoresOnlyItsStateAndIsRestoredSizedThenMaximised) {
  TTermijn termijn;
  // Bounds from an earlier normal window. Saving the maximised one must leave them as they are, or
  // the size to go back to would be lost.
  XdgOmgeving::schrijf(naam, "[Venster]\nBreedte=700\nHoogte=500\nPosX=11\nPosY=12\n");
  TIniFile ini(naam);
  {
    QWidget venster;
    venster.setGeometry(0, 0, 900, 700);
    venster.showMaximized();
    ZylForms::BewaarVensterPositie(&venster, ini, "Venster", termijn);
  }
  // Only the state is added, after the existing keys; the 900 x 700 set above appears nowhere.
  EXPECT_EQ(XdgOmgeving::lees(naam),
            "[Venster]\nBreedte=700\nHoogte=500\nPosX=11\nPosY=12\nWindowsState=Maximaal\n");
  QWidget venster;
  venster.setGeometry(0, 0, 300, 200);
  ZylForms::HerstelVensterPositie(&venster, ini, "Venster");
  EXPECT_TRUE(venster.isMaximized());
  // A window that is maximised already is left as it is.
  ZylForms::HerstelVensterPositie(&venster, ini, "Venster");
  EXPECT_TRUE(venster.isMaximized());
}

TEST_F(Plaatsing, ANormalWindowStoresItsBoundsAndAFailingWriteIsReportedNotRaised) {
  TTermijn termijn;
  TIniFile ini(naam);
  QWidget venster;
  venster.setGeometry(20, 30, 400, 300);
  ZylForms::BewaarVensterPositie(&venster, ini, "Venster", termijn);
  EXPECT_EQ(ini.ReadString("Venster", "WindowsState", ""), "Normaal");
  EXPECT_EQ(ini.ReadInteger("Venster", "Breedte", 0), 400);
  EXPECT_EQ(ini.ReadInteger("Venster", "PosY", 0), 30);
  // A settings file in a folder that cannot be made: the error box names
  // the cause (a file stands where the folder should be), and asks nothing
  // about a read-only file.
  TIniFile kapot(omg.tmp.file("geen-map/plaats.ini"));
  // Put in place after kapot is constructed, so it is the save that runs into it.
  XdgOmgeving::schrijf(omg.tmp.file("geen-map"), "een bestand, geen map");
  EXPECT_NO_THROW(ZylForms::BewaarVensterPositie(&venster, kapot, "Venster", termijn));
  // Exactly one message also shows that the first save, to the good file, reported nothing.
  ASSERT_EQ(meldingen.service.calls().size(), 1u);
  EXPECT_EQ(meldingen.service.calls()[0].text,
            "Fout bij schrijven naar " + omg.tmp.file("geen-map/plaats.ini") + "\n\rEen deel van het pad is geen map.");
}

TEST_F(Plaatsing, AWriteTheLockRefusesIsReportedNamingTheEntryAndTheBoundsStayInUse) {
  TTermijn termijn;
  const std::string slot = naam + ".lock";
  // A folder under the lock file's name makes it impossible to take the lock, while the settings
  // file itself could be written.
  std::filesystem::create_directory(slot);
  TIniFile ini(naam);
  QWidget venster;
  venster.setGeometry(20, 30, 400, 300);
  EXPECT_NO_THROW(ZylForms::BewaarVensterPositie(&venster, ini, "Venster", termijn));
  ASSERT_EQ(meldingen.service.calls().size(), 1u);
  EXPECT_EQ(meldingen.service.calls()[0].text,
            "Fout bij schrijven naar " + naam +
                "\n\rHet instellingenbestand is niet bijgewerkt. Onder de naam " + slot +
                " staat een map; die wordt niet gebruikt. Verwijder of hernoem die map. Tot het programma wordt "
                "afgesloten, blijft de nieuwe instelling in gebruik.");
  // Nothing was written without the lock, so the bounds restored below can only come from the
  // values ini holds in memory.
  EXPECT_FALSE(std::filesystem::exists(naam));
  // The next window of this run takes the bounds all the same.
  QWidget volgende;
  // Other bounds than the saved ones, so the match below must come from the restore.
  volgende.setGeometry(5, 6, 640, 480);
  ZylForms::HerstelVensterPositie(&volgende, ini, "Venster");
  EXPECT_EQ(volgende.geometry(), QRect(20, 30, 400, 300));
}
