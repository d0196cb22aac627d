// The main window's settings files: a first run, the version check, the
// network file, the personal settings and their setters, the orderly end.
#include <gtest/gtest.h>

#include "foundation/formservices.h"
#include "foundation/gui/screen.h"
#include "tests/ui/framework/fakes/bestandshoofd.h"
#include "ui/controls/grid/kolomgrid.h"

using fakes::BestandsHoofd;
using fakes::BestandsWereld;

namespace {

// A text counts as soon as it contains the fragment, so messages can carry other words around it;
// an empty list gives false.
bool Bevat(const std::vector<std::string>& teksten, const std::string& stuk) {
  for (const auto& t : teksten)
    if (t.find(stuk) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(Instellingen, AFirstRunUsesTheDefaultsAndAnOrderlyCloseIsRecorded) {
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  EXPECT_TRUE(w.meldingen.calls().empty()) << (w.Teksten().empty() ? "" : w.Teksten()[0]);
  EXPECT_EQ(h.KleurSchema(), 'C');
  EXPECT_EQ(h.VensterFontNaam(), "Arial");
  EXPECT_EQ(h.VensterFontGrootte(), 9);
  EXPECT_EQ(h.HintPauze(), 100);
  EXPECT_FALSE(h.AutomatischeOpslag());
  EXPECT_EQ(h.RSSProductserviceMode(), 2);
  EXPECT_TRUE(h.CorrectAfgesloten() == false);  // from the start on, until the orderly end
  // This reader stays open across the close further down. The later reads expect what the main
  // window wrote after the reader was opened, so a reader that kept the values from its
  // construction would fail them.
  TIniFile lokaal(w.lokaal());
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Correct_afgesloten", "?"), "0");
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Versie", "?"), "21.1.0");
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Naam", "?"), "Vadavizu ridaderorive 2021");
  EXPECT_EQ(h.HelpBestand(), w.xdg.tmp.file("bin/Boedix2021.htm"));
  // The plain layers reach the same settings object, and closing their
  // handle leaves it open.
  std::shared_ptr<TMorvaneINI> ini = ZylForms::OpenLokaleIni();
  EXPECT_EQ(ini.get(), &h.GetIniBestand());
  ZylForms::SluitLokaleIni(ini);
  EXPECT_NO_THROW(h.GetIniBestand().ReadString("Boedix2021", "Versie", ""));

  h.show();
  // The size is given after show and comes back from the settings file once the window has closed:
  // 800 as Breedte, 600 as Hoogte. The position is not checked.
  h.setGeometry(40, 50, 800, 600);
  // Closing is what turns Correct_afgesloten from "0" into "1", so the reads below must come after
  // it.
  EXPECT_TRUE(h.close());
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Correct_afgesloten", "?"), "1");
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "WindowsState", "?"), "Normaal");
  EXPECT_EQ(lokaal.ReadInteger("Boedix2021", "Breedte", 0), 800);
  EXPECT_EQ(lokaal.ReadInteger("Boedix2021", "Hoogte", 0), 600);
  EXPECT_TRUE(h.CorrectAfgesloten());
  EXPECT_TRUE(h.Sluiten());
}

TEST(Instellingen, TheSettingsObjectDoesNotExistBeforeTheStart) {
  BestandsWereld w;
  // The form is made without Start or BouwZyl, so asking for the settings object has to throw
  // instead of handing out a reference to nothing.
  w.hoofd.reset(MaakForm<BestandsHoofd>());
  try {
    w.hoofd->GetIniBestand();
    // Reached when nothing was thrown; without it a silent return would let the test pass.
    FAIL();
  } catch (const EZylFouten& e) {
    EXPECT_STREQ(e.what(), "Inibestand nog niet gecreeerd");
  }
}

TEST(Instellingen, ALowerRunningVersionIsWarnedAbout) {
  struct Geval {
    const char* opgeslagen;
    const char* lopend;
    bool waarschuwing;
  };
  // Stored version first, running version second. Stored 12.7 against running 12.6.3 warns; 12.7
  // against 12.7.0 does not, so an added zero part makes no difference.
  const Geval gevallen[] = {{"12.7", "12.6.3", true},
                            {"12.7", "12.7.0", false},
                            {"12.7", "12.7", false},
                            {"12.6.3", "12.7", false}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.opgeslagen) + " / " + g.lopend);
    BestandsWereld w;
    // The stored version and the running version text must both be in place before BouwZyl, after
    // which the warning is looked for.
    XdgOmgeving::schrijf(w.lokaal(), std::string("[Boedix2021]\nVersie=") + g.opgeslagen + "\n");
    w.hoofd.reset(MaakForm<BestandsHoofd>());
    w.hoofd->ZetVersieTekst(g.lopend);
    w.hoofd->BouwZyl();
    // Comparing with the expected flag catches an unwanted warning as well as a missing one; other
    // messages do not disturb the check.
    EXPECT_EQ(Bevat(w.Teksten(), "Het versienummer is lager"), g.waarschuwing);
  }
}

TEST(Instellingen, TheNetworkFileIsWritableOnlyWithoutAProviderOfKind3Or4) {
  TTermijn termijn;
  struct Geval {
    const char* inhoud;
    bool alleenLezen;  // the file itself
    bool schrijfbaar;
  };
  // With a provider named, dbAuthentication 3 and 4 block writing and 2 allows it. The last case
  // keeps the value 3 but names no provider, and the file is writable.
  const Geval gevallen[] = {
      {"[Algemeen]\nProviderType=SQL\ndbAuthentication=3\n", false, false},
      {"[Algemeen]\nProviderType=SQL\ndbAuthentication=4\n", false, false},
      {"[Algemeen]\nProviderType=SQL\ndbAuthentication=2\n", false, true},
      {"[Algemeen]\ndbAuthentication=3\n", false, true},  // no provider: the test decides
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.inhoud);
    BestandsWereld w;
    const std::string netwerk = w.xdg.tmp.file("MorvaneNetwerk.ini");
    XdgOmgeving::schrijf(netwerk, g.inhoud);
    w.hoofd.reset(MaakForm<BestandsHoofd>());
    // The network file can be opened on a form that has not been built. The object must exist
    // before its writability means anything, hence the ASSERT after it.
    w.hoofd->HeropenNetwerkIni(netwerk, termijn);
    ASSERT_NE(w.hoofd->NetwerkIni(), nullptr);
    EXPECT_EQ(w.hoofd->NetwerkSchrijfbaar(), g.schrijfbaar);
  }
  // A missing file: no network settings.
  BestandsWereld w;
  w.hoofd.reset(MaakForm<BestandsHoofd>());
  w.hoofd->HeropenNetwerkIni(w.xdg.tmp.file("bestaat-niet.ini"), termijn);
  EXPECT_EQ(w.hoofd->NetwerkIni(), nullptr);
  EXPECT_FALSE(w.hoofd->NetwerkSchrijfbaar());
}

TEST(Instellingen, AFolderSettingComesFromTheNetworkFileFirst) {
  TTermijn termijn;
  BestandsWereld w;
  const std::string kantoor = w.xdg.map("kantoor");
  const std::string eigen = w.xdg.map("eigen");
  const std::string netwerk = w.xdg.tmp.file("MorvaneNetwerk.ini");
  // Dir_DitJaar names an existing folder in both files, so the answer shows which file wins.
  // Dir_VorigJaar names a folder in the network file that was never made, which forces the step to
  // the local file.
  XdgOmgeving::schrijf(netwerk, "[Boedix2021]\nDir_DitJaar=" + kantoor +
                                    "\nDir_VorigJaar=" + w.xdg.tmp.file("weg") + "\n");
  XdgOmgeving::schrijf(w.lokaal(), "[Boedix2021]\nDir_DitJaar=" + eigen +
                                       "\nDir_VorigJaar=" + eigen + "\n");
  BestandsHoofd& h = w.Start();
  h.HeropenNetwerkIni(netwerk, termijn);
  // The folder is stored without a closing slash and returned with one; the plain default
  // "standaard" further down comes back unchanged.
  EXPECT_EQ(h.LeesIniString("Boedix2021", "Dir_DitJaar", "x"), kantoor + "/");
  // Not a folder in the network file: the user's own.
  EXPECT_EQ(h.LeesIniString("Boedix2021", "Dir_VorigJaar", "x"), eigen + "/");
  EXPECT_EQ(h.LeesIniString("Boedix2021", "Nergens", "standaard"), "standaard");
  EXPECT_TRUE(h.IniWaardeBestaat("Boedix2021", "Dir_VorigJaar"));
  EXPECT_FALSE(h.IniWaardeBestaat("Boedix2021", "Nergens"));
}

TEST(Instellingen, TheDefaultFolderOfThisYearsReturns) {
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string docs = w.xdg.tmp.file("docs");
  EXPECT_EQ(h.StandaardDirDitJaar(), docs + "/Morvane/2021/Boedix2021/");
  // The global must hold the same path as the method returns, closing slash included.
  EXPECT_EQ(DirDitJaar, docs + "/Morvane/2021/Boedix2021/");
}

TEST(Instellingen, SettersWriteOnlyOnAChangeAndFramesAlwaysReachTheScreens) {
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  TIniFile lokaal(w.lokaal());
  // The present value: nothing written.
  h.SetHints(true);
  h.SetAutomatischeOpslag(false);
  h.SetRSSProductserviceMode(2);
  h.SetOverstrikeMode(false);
  h.SetEenvoudigValutaSymbool(false);
  for (const char* sleutel : {"Hints", "Automatische_opslag", "RSS Productservice mode",
                              "Overstrikemode", "GebruikEenvoudigValutaSymbool"})
    EXPECT_FALSE(lokaal.ValueExists("Boedix2021", sleutel)) << sleutel;
  // A change: written.
  h.SetHints(false);
  h.SetAutomatischeOpslag(true);
  h.SetRSSProductserviceMode(0);
  h.SetEenvoudigValutaSymbool(true);
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Hints", ""), "0");
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Automatische_opslag", ""), "1");
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "RSS Productservice mode", ""), "0");
  // The simple currency symbol is a single space, held in a global. Switching the setting off must
  // replace that space again.
  EXPECT_EQ(wtAlgAll::ValutaTeken, " ");
  h.SetEenvoudigValutaSymbool(false);
  EXPECT_NE(wtAlgAll::ValutaTeken, " ");
  // The frames reach every screen each time, also with the same value.
  w.omgeving.wandelingen.kaders.clear();
  h.SetKadersOmInvulVelden(false);
  h.SetKadersOmInvulVelden(false);
  EXPECT_EQ(w.omgeving.wandelingen.kaders, (std::vector<bool>{false, false}));
}

TEST(Instellingen, SchemesWAndZSwitchTheFramesOnAndAnEmptySchemeIsTheDefault) {
  struct Geval {
    const char* kleur;
    char schema;
    bool kaders;
  };
  // W and Z bring the frames along, B does not. An empty Kleur is a key that is present without a
  // value; it gives C without frames and without a message.
  const Geval gevallen[] = {{"W", 'W', true}, {"Z", 'Z', true}, {"B", 'B', false}, {"", 'C', false}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.kleur);
    BestandsWereld w;
    XdgOmgeving::schrijf(w.lokaal(), std::string("[Boedix2021]\nKleur=") + g.kleur + "\n");
    BestandsHoofd& h = w.Start();
    EXPECT_EQ(h.KleurSchema(), g.schema);
    EXPECT_EQ(h.KadersOmInvulVelden(), g.kaders);
    EXPECT_TRUE(w.meldingen.calls().empty());
  }
}

TEST(Instellingen, TheOverstrikeModeIsWrittenOnAChangeAndReachesTheGridsOfEveryScreen) {
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  // front() on an empty list is undefined, so the test stops here if the start made no screens.
  ASSERT_FALSE(h.GemaakteSchermen().empty());
  QWidget* scherm = h.GemaakteSchermen().front().second;
  // The screen is the parent and deletes the grid. The grid is added after the start, so the
  // setter has to find the grids at the moment it is called.
  auto* grid = new TKolomGrid(scherm);
  TIniFile lokaal(w.lokaal());
  h.SetOverstrikeMode(true);
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Overstrikemode", ""), "1");
  EXPECT_TRUE(grid->OverwriteMode());
  // The grid is switched behind the main window's back, so it now differs from the setting. If the
  // next call passed its unchanged value on, the grid would return to overwriting and the check
  // would fail.
  grid->SetOverwriteMode(false);
  h.SetOverstrikeMode(true);  // the same value: nothing happens
  EXPECT_FALSE(grid->OverwriteMode());
  h.SetOverstrikeMode(false);
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Overstrikemode", ""), "0");
  EXPECT_FALSE(grid->OverwriteMode());
}
