// The main window's open and Save As against what a save may do: a return
// opens to be changed (and marked) only where a save could replace it; a
// screen that may be older than its file never replaces it without a
// question; and the box that names another program of this user's says
// which display only where that is known.
//
// Rows about rights run as the ordinary user bxlid1 (kGewoneGebruiker) in a
// forked child, the colleague being another uid (4242) that root set the
// scene for; without root and the tests' own accounts they are skipped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/whomaywrite.h"
#include "tests/support/bindmount.h"
#include "tests/support/acl.h"
#include "tests/support/anderprogramma.h"
#include "tests/support/als_gebruiker.h"
#include "tests/support/as_other_user.h"
#include "tests/support/collegamap.h"
#include "tests/support/hulpvanouder.h"
#include "tests/support/ingangen.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/tempdir.h"
#include "tests/ui/framework/fakes/bestandshoofd.h"
#include "foundation/returnmark.h"
#include "foundation/sharedfile.h"
#include "ui/framework/forms/zylhoofdform.h"

namespace openrechttest {

using fakes::Aangifte;
using fakes::BestandsHoofd;
using fakes::BestandsWereld;

std::string Lees(const std::string& pad) { return XdgOmgeving::lees(pad); }

const char* const kAlleenLezen =
    "\r\nDit is een alleen-lezen bestand.\r\nVeranderingen die u maakt kunnen niet worden opgeslagen. ";

std::string VraagOverNieuwer(const std::string& pad) {
  return pad +
         "\r\nDit bestand is gewijzigd nadat de aangifte op dit scherm eruit werd gelezen: wat hier staat, kan ouder "
         "zijn dan wat er nu in staat.\r\nWilt u het toch vervangen door de aangifte van dit scherm? Wat sindsdien in "
         "het bestand is opgeslagen, gaat dan verloren.";
}

std::string EldersOpenMelding(const std::string& pad, const std::string& waar) {
  return pad + "\r\nDeze aangifte is al geopend " + waar +
         ".\r\nZe wordt hier daarom alleen-lezen geopend: veranderingen die u maakt kunnen niet worden "
         "opgeslagen. Wilt u haar wijzigen, sluit haar dan in dat programma en open haar hier opnieuw.";
}

constexpr uid_t kGebruiker = kGewoneGebruiker;  // the user of the program (bxlid1)
constexpr uid_t kCollega = 4242;

// The group a file of this owner has: the user's login group, else the
// number's own.
gid_t EigenGroep(uid_t eigenaar) { return eigenaar == kGebruiker ? kGewoneGroep : eigenaar; }

// The open asks what the save will ask: whether the file's entry may be
// replaced (its rights, the sticky rule) and whether a new file may be
// made in its folder. A return no save could replace opens read-only with
// the reason in the one box, and holds no lock on it, so that its owner's
// program opens it to be changed; the user's own returns open as always.
TEST(OpenRights, AReturnOpensToBeChangedAndMarkedOnlyWhereASaveCouldReplaceIt) {
  TTermijn termijn;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  enum class Reden { Geen, Sticky, Bestand, Map, AlleenLezen };
  struct Geval {
    const char* waarom;
    uid_t mapEigenaar;
    unsigned mapModus;
    uid_t bestandEigenaar;
    unsigned bestandModus;
    Reden reden;  // Geen: opens to be changed
  };
  const Geval gevallen[] = {
      {"a colleague's 0666 return in a sticky 1777 folder", 0, 01777, kCollega, 0666, Reden::Sticky},
      {"a colleague's 0666 return in the colleague's sticky folder", kCollega, 01777, kCollega, 0666, Reden::Sticky},
      {"a colleague's 0666 return in the colleague's 0755 folder", kCollega, 0755, kCollega, 0666, Reden::Map},
      {"a colleague's 0644 return in a folder open to all", 0, 0777, kCollega, 0644, Reden::Bestand},
      {"a colleague's 0666 return in a folder open to all without the sticky bit", 0, 0777, kCollega, 0666,
       Reden::Geen},
      {"the user's own return in the user's own folder", kGebruiker, 0700, kGebruiker, 0600, Reden::Geen},
      {"the user's own return in a sticky 1777 folder", 0, 01777, kGebruiker, 0600, Reden::Geen},
      {"the user's own read-only return (0444): the return can be saved under another name", kGebruiker, 0700,
       kGebruiker, 0444, Reden::AlleenLezen},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string map = w.xdg.map("rij");
    const std::string pad = map + "/Jansen.E21A";
    XdgOmgeving::schrijf(pad, "AANGIFTE:jansen");
    openForOtherUsers(map);
    ASSERT_EQ(::chown(pad.c_str(), g.bestandEigenaar, EigenGroep(g.bestandEigenaar)), 0);
    ASSERT_EQ(::chmod(pad.c_str(), g.bestandModus), 0);
    ASSERT_EQ(::chown(map.c_str(), g.mapEigenaar, EigenGroep(g.mapEigenaar)), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    std::string reden;
    switch (g.reden) {
      case Reden::Sticky:
        reden = "Het bestand (eigenaar: " + platform::ownerName(kCollega) +
                ") staat in een map waarin alleen de eigenaar een bestand mag vervangen of verwijderen (sticky bit); "
                "deze gebruiker mag het daarom niet vervangen. Laat de eigenaar het verwijderen of de beheerder de "
                "rechten aanpassen.";
        break;
      case Reden::Bestand:
        reden = "Het bestand (eigenaar: " + platform::ownerName(kCollega) +
                ") mag door deze gebruiker niet worden gewijzigd; het wordt niet vervangen, gewijzigd of verwijderd. "
                "Laat de eigenaar of de beheerder de rechten aanpassen.";
        break;
      case Reden::Map:
        reden = "De map " + map + " bestaat, maar deze gebruiker (" + kGewoneGebruikerNaam +
                ") mag er geen bestanden in maken (eigenaar: " + platform::ownerName(kCollega) +
                ", groep: " + platform::groupName(EigenGroep(kCollega)) +
                ", rechten: 0755). Vraag de eigenaar of de beheerder om rechten. Een gewijzigde aangifte kan er "
                "daarom niet worden opgeslagen; sla haar zo nodig met Opslaan als in een andere map op.";
        break;
      case Reden::AlleenLezen:
        reden = "Het bestand is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten van het bestand "
                "aan, of sla op onder een andere naam met Opslaan als.";
        break;
      case Reden::Geen:
        break;
    }
    const bool alleenLezen = g.reden != Reden::Geen;
    const bool eigen = g.bestandEigenaar == kGebruiker;
    const bool goed = asUserWithoutRights([&] {
      bool ok = true;
      const auto verwacht = [&ok](bool waar, const std::string& wat) {
        if (!waar) {
          ok = false;
          ADD_FAILURE() << wat;
        }
      };
      w.meldingen.clear();
      verwacht(h.OpenBestandNaVraag(pad, termijn), "opened");
      verwacht(HuidigBestand == map + "/Jansen" && Aangifte().inhoud == "jansen", "its data and name");
      verwacht(h.AlleenLezen() == alleenLezen, "read-only: " + std::to_string(h.AlleenLezen()));
      // The mark only on a return this program may save.
      verwacht(IsOpenInEenProgramma(pad) == !alleenLezen, "marked: " + std::to_string(IsOpenInEenProgramma(pad)));
      int boxen = 0;
      for (const auto& c : w.meldingen.calls())
        if (c.text.find("alleen-lezen") != std::string::npos) {
          ++boxen;
          verwacht(c.text == pad + kAlleenLezen + "\r\n" + reden, "the box: " + c.text);
        }
      verwacht(boxen == (alleenLezen ? 1 : 0), "boxes: " + testing::PrintToString(w.Teksten()));
      // What the save then does: refused on a read-only one, the file
      // kept; the user's own saved.
      Aangifte().inhoud = "hier getypt";
      GegevensGewijzigd = true;
      if (alleenLezen) {
        verwacht(!h.Opslaan(termijn), "the save refused");
        verwacht(Lees(pad) == "AANGIFTE:jansen", "the file unchanged");
      } else if (eigen) {
        verwacht(h.Opslaan(termijn), "saved: " + testing::PrintToString(w.Teksten()));
        verwacht(Lees(pad) == "AANGIFTE:hier getypt", "the file saved");
        verwacht(IsOpenInEenProgramma(pad), "still marked after the save");
      }
      GegevensGewijzigd = false;
      return ok;
    });
    EXPECT_TRUE(goed);
    // Back here, the program's child gone: nothing holds the file.
    EXPECT_FALSE(IsOpenInEenProgramma(pad));
    if (alleenLezen) {
      EXPECT_EQ(Lees(pad), "AANGIFTE:jansen");
    }
  }
}

// The open asks the one rule for links before it marks: a return reached
// through a link the rule refuses (a colleague's link in the office's 2775
// folder, root's link there, the user's own link in a 2775 folder another
// member of its group may write in) opens read-only with the rule's reason,
// which names the link and its owner, and takes no lock on the file the
// link leads to, so no colleague can make this user lock a return; the
// user's own link in the user's own folder opens to be changed, marked, and
// its save writes the file it leads to.
TEST(OpenThroughALink, ARefusedLinkOpensReadOnlyWithoutALockAndTheUsersOwnLinkAsAlways) {
  TTermijn termijn;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  // The user's login group, which bxlid2 has too.
  constexpr gid_t kKantoorGroep = kGewoneGroep;
  struct Geval {
    const char* waarom;
    uid_t mapEigenaar;
    unsigned mapModus;
    uid_t koppelingEigenaar;
    bool geweigerd;
    const char* eigenaarNaam;  // named in the box where refused
  };
  const Geval gevallen[] = {
      {"a colleague's link in the office's 2775 folder", 0, 02775, kCollega, true, "nummer 4242"},
      {"root's link in the office's 2775 folder", 0, 02775, 0, true, "root"},
      {"the user's own link in the user's own 0755 folder", kGebruiker, 0755, kGebruiker, false, ""},
      {"the user's own link in the user's 2775 folder another member of its group may write in", kGebruiker,
       02775, kGebruiker, true, kGewoneGebruikerNaam},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string basis = w.xdg.map("koppeling");
    openForOtherUsers(basis);
    const std::string thuis = basis + "/thuis", map = basis + "/map";
    std::filesystem::create_directories(thuis);
    std::filesystem::create_directories(map);
    const std::string doel = thuis + "/Jansen.E21A";
    XdgOmgeving::schrijf(doel, "AANGIFTE:jansen");
    ASSERT_EQ(::chown(doel.c_str(), kGebruiker, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(doel.c_str(), 0600), 0);
    ASSERT_EQ(::chown(thuis.c_str(), kGebruiker, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(thuis.c_str(), 0700), 0);
    ASSERT_EQ(::chown(map.c_str(), g.mapEigenaar, kKantoorGroep), 0);
    ASSERT_EQ(::chmod(map.c_str(), g.mapModus), 0);
    const std::string pad = map + "/Link.E21A";
    std::filesystem::create_symlink(doel, pad);
    ASSERT_EQ(::lchown(pad.c_str(), g.koppelingEigenaar, kKantoorGroep), 0);
    const bool goed = asUserWithoutRights([&] {
      bool ok = true;
      const auto verwacht = [&ok](bool waar, const std::string& wat) {
        if (!waar) {
          ok = false;
          ADD_FAILURE() << wat;
        }
      };
      w.meldingen.clear();
      verwacht(h.OpenBestandNaVraag(pad, termijn), "opened");
      verwacht(HuidigBestand == map + "/Link" && Aangifte().inhoud == "jansen", "its data and name");
      verwacht(h.AlleenLezen() == g.geweigerd, "read-only: " + std::to_string(h.AlleenLezen()));
      verwacht(IsOpenInEenProgramma(doel) == !g.geweigerd,
               "the link's target marked: " + std::to_string(IsOpenInEenProgramma(doel)));
      int boxen = 0;
      for (const auto& c : w.meldingen.calls())
        if (c.text.find("alleen-lezen") != std::string::npos) {
          ++boxen;
          // The rule's reason, naming the link and its owner.
          const std::string koppeling = pad + " (eigenaar: " + g.eigenaarNaam + ")";
          verwacht(c.text.rfind(pad + kAlleenLezen + "\r\n", 0) == 0 &&
                       c.text.find(koppeling) != std::string::npos &&
                       c.text.find("koppeling (symbolische link)") != std::string::npos,
                   "the box: " + c.text);
        }
      verwacht(boxen == (g.geweigerd ? 1 : 0), "boxes: " + testing::PrintToString(w.Teksten()));
      Aangifte().inhoud = "hier getypt";
      GegevensGewijzigd = true;
      if (g.geweigerd) {
        verwacht(!h.Opslaan(termijn), "the save refused");
        verwacht(Lees(doel) == "AANGIFTE:jansen", "the link's target unchanged");
      } else {
        verwacht(h.Opslaan(termijn), "saved: " + testing::PrintToString(w.Teksten()));
        verwacht(Lees(doel) == "AANGIFTE:hier getypt", "the link's target saved");
        verwacht(IsOpenInEenProgramma(doel), "still marked after the save");
      }
      verwacht(std::filesystem::is_symlink(pad), "the link stays");
      GegevensGewijzigd = false;
      return ok;
    });
    EXPECT_TRUE(goed);
    EXPECT_FALSE(IsOpenInEenProgramma(doel));
  }
}

// A screen read while another program had the return, which that program
// then changed and closed: a Save As onto the file it was read from asks
// first, "Nee" the default, naming the file; Nee keeps the newer file (and
// the dialog comes again), Ja replaces it. Where the file did not change,
// or another name is chosen, it saves as always.
TEST(SaveAsOntoNewerWork, AScreenOlderThanItsFileReplacesItOnlyAfterJa) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    // What the other program does to the file before it closes it ('nullptr':
    // nothing).
    std::function<void(const std::string&)> wijzig;
    bool andereNaam;
  };
  const auto gelijkeGrootteAndereTijd = [](const std::string& pad) {
    {
      std::ofstream f(pad, std::ios::binary | std::ios::in | std::ios::out);
      f << "AANGIFTE:NIEUWER";  // as long as "AANGIFTE:OUDER__"
    }
    timespec tijden[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, pad.c_str(), tijden, 0), 0);
  };
  const Geval gevallen[] = {
      {"saved there (a new file under the name)",
       [](const std::string& pad) { platform::writeFileAtomic(pad, "AANGIFTE:NIEUWER WERK", 0644); }, false},
      {"written in place (the same file, another size)",
       [](const std::string& pad) { std::ofstream(pad, std::ios::binary | std::ios::trunc) << "AANGIFTE:NIEUWER"; },
       false},
      {"written in place (the same size, another time)", gelijkeGrootteAndereTijd, false},
      {"closed without a change", nullptr, false},
      {"saved there, Save As to another name", [](const std::string& pad) {
         platform::writeFileAtomic(pad, "AANGIFTE:NIEUWER WERK", 0644);
       },
       true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string pad = w.Bestand("Jansen.E21A", "OUDER__");
    auto ander = std::make_unique<TAnderProgramma>(pad);
    ASSERT_TRUE(ander->Houdt());
    ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
    ASSERT_TRUE(h.AlleenLezen());
    if (g.wijzig) g.wijzig(pad);
    ander->Sluit();
    const std::string nieuwer = Lees(pad);
    const bool gevraagd = g.wijzig && !g.andereNaam;
    const std::string doel = g.andereNaam ? w.map + "Kopie.E21A" : pad;
    Aangifte().inhoud = "hier getypt";
    GegevensGewijzigd = true;
    if (gevraagd) {
      // Nee: nothing replaced, the dialog again (then Annuleren).
      w.meldingen.clear();
      w.meldingen.answer(platform::mrNo);
      w.dialoog.vragen.clear();
      w.dialoog.antwoorden = {pad, ""};
      EXPECT_FALSE(h.OpslaanAls(termijn));
      const auto c = w.meldingen.calls();
      ASSERT_EQ(c.size(), 1u) << testing::PrintToString(w.Teksten());
      EXPECT_EQ(c[0].text, VraagOverNieuwer(pad));
      EXPECT_EQ(c[0].kind, platform::MsgKind::Confirmation);
      EXPECT_EQ(c[0].buttons, platform::mbYesNo);
      EXPECT_EQ(c[0].defaultButton, platform::mrNo);
      EXPECT_EQ(w.dialoog.vragen.size(), 2u);
      EXPECT_EQ(Lees(pad), nieuwer);
      EXPECT_TRUE(h.AlleenLezen());
      EXPECT_TRUE(GegevensGewijzigd);
      EXPECT_FALSE(IsOpenInEenProgramma(pad));
    }
    // Ja (or no question): saved, and the return is this program's there.
    w.meldingen.clear();
    if (gevraagd) w.meldingen.answer(platform::mrYes);
    w.dialoog.antwoorden = {doel};
    EXPECT_TRUE(h.OpslaanAls(termijn)) << testing::PrintToString(w.Teksten());
    EXPECT_EQ(w.meldingen.calls().size(), gevraagd ? 1u : 0u) << testing::PrintToString(w.Teksten());
    EXPECT_EQ(Lees(doel), "AANGIFTE:hier getypt");
    if (g.andereNaam) {
      EXPECT_EQ(Lees(pad), nieuwer);
    }
    EXPECT_FALSE(h.AlleenLezen());
    EXPECT_TRUE(IsOpenInEenProgramma(doel));
    GegevensGewijzigd = false;
  }
}

// The screen's own saves keep it a copy of its file: a Save As onto that
// file afterwards asks nothing, also where the file system keeps no locks
// (no mark says that the file is this program's).
TEST(SaveAsOntoNewerWork, AfterItsOwnSavesASaveAsOntoTheSameFileAsksNothing) {
  TTermijn termijn;
  for (const bool zonderSloten : {false, true}) {
    SCOPED_TRACE(zonderSloten ? "without locks" : "with locks");
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string pad = w.Bestand("Jansen.E21A", "j");
    test_hooks::ZetSlotFout(zonderSloten ? ENOLCK : 0);
    ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
    h.SetAutomatischeOpslag(true);
    Aangifte().inhoud = "eerste";
    GegevensGewijzigd = true;
    ASSERT_TRUE(h.Opslaan(termijn));
    Aangifte().inhoud = "tweede";
    GegevensGewijzigd = true;
    ASSERT_TRUE(h.AutomatischOpslaan());
    Aangifte().inhoud = "derde";
    GegevensGewijzigd = true;
    w.meldingen.clear();
    w.dialoog.antwoorden = {pad};
    EXPECT_TRUE(h.OpslaanAls(termijn));
    test_hooks::ZetSlotFout(0);
    EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
    EXPECT_EQ(Lees(pad), "AANGIFTE:derde");
    GegevensGewijzigd = false;
  }
}

// A return read-only by its rights whose rights come back (seen by the
// check of a cancelled open dialog): it becomes this program's to change,
// marked, only while it is still the file that was read, its bytes the
// ones read; one that another program saved meanwhile, or an older copy
// of the same size put back over it with its time (cp -p), stays
// read-only, and its Save As asks.
TEST(SaveAsOntoNewerWork, AReadOnlyReturnBecomesChangeableOnlyWhileItIsTheFileThatWasRead) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    bool gewijzigd;
    std::string nieuwer;  // what the file then holds
  };
  const Geval gevallen[] = {
      {"unchanged", false, "AANGIFTE:j"},
      {"saved elsewhere meanwhile", true, "AANGIFTE:nieuwer"},
      {"an older copy of the same size put back with its time (cp -p), then writable", true, "AANGIFTE:k"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const bool gewijzigd = g.gewijzigd;
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string pad = w.Bestand("Jansen.E21A", "j");
    const std::string kopie = w.Bestand("Kopie.E21A", "k");
    ASSERT_EQ(std::system(("touch -r '" + pad + "' '" + kopie + "'").c_str()), 0);
    std::filesystem::permissions(pad, std::filesystem::perms::owner_read);
    ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
    ASSERT_TRUE(h.AlleenLezen());
    ASSERT_FALSE(IsOpenInEenProgramma(pad));
    // Later than the open by more than the clock's step: the new rights
    // give the file another change time, which the save then expects.
    ::usleep(50000);
    // Made writable first: whoever then writes it needs the right (only
    // root may write a file of mode 0400).
    std::filesystem::permissions(pad, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    if (g.nieuwer == "AANGIFTE:nieuwer") {
      platform::writeFileAtomic(pad, "AANGIFTE:nieuwer", 0644);
    } else if (g.nieuwer == "AANGIFTE:k") {
      ASSERT_EQ(std::system(("cp -p '" + kopie + "' '" + pad + "'").c_str()), 0);
      std::filesystem::permissions(pad, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    w.meldingen.clear();
    EXPECT_TRUE(h.ControleerHuidigBestand(pad, termijn));
    EXPECT_EQ(h.AlleenLezen(), gewijzigd);
    EXPECT_EQ(IsOpenInEenProgramma(pad), !gewijzigd);
    EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
    Aangifte().inhoud = "hier getypt";
    GegevensGewijzigd = true;
    if (gewijzigd) {
      w.meldingen.answer(platform::mrNo);
      w.dialoog.antwoorden = {pad, ""};
      EXPECT_FALSE(h.OpslaanAls(termijn));
      ASSERT_EQ(w.meldingen.calls().size(), 1u) << testing::PrintToString(w.Teksten());
      EXPECT_EQ(w.meldingen.calls()[0].text, VraagOverNieuwer(pad));
      EXPECT_EQ(Lees(pad), g.nieuwer);
    } else {
      EXPECT_TRUE(h.Opslaan(termijn));
      EXPECT_EQ(Lees(pad), "AANGIFTE:hier getypt");
    }
    GegevensGewijzigd = false;
  }
}

// This user's other program, named in the open's box: "op dit
// beeldscherm" or "op een ander beeldscherm" only as its display is.
TEST(OpenElsewhereDisplay, TheBoxNamesAnotherDisplayOnlyWhenTheHoldersDisplayDiffers) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    std::vector<std::string> daar;
    const char* waar;
  };
  const Geval gevallen[] = {
      {"the same display", {"DISPLAY=:7"}, "in een ander programma van uzelf op dit beeldscherm"},
      {"another display", {"DISPLAY=:8"}, "in een ander programma van uzelf op een ander beeldscherm"},
      {"no display", {}, "in een ander programma van uzelf"},
  };
  TEigenBeeldscherm hier(":7", nullptr);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string pad = w.Bestand("Jansen.E21A", "j");
    TAnderProgramma ander(pad, false, g.daar);
    ASSERT_TRUE(ander.Houdt());
    w.meldingen.clear();
    ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
    ASSERT_EQ(w.meldingen.calls().size(), 1u) << testing::PrintToString(w.Teksten());
    EXPECT_EQ(w.meldingen.calls()[0].text, EldersOpenMelding(pad, g.waar));
  }
}

// What Opslaan als and the open ask before a return is replaced names a
// folder that no longer lets the user in, where a save would be refused:
// the return in a colleague's 0700 folder shared with the user by a named
// entry alone, the entry removed since, reached by its own path (the
// folder itself), by the user's own link, through the colleague's folder
// mounted into the user's folder, and by the user's own relative link
// through the colleague's home the user may pass but not read (0711); and
// by the user's own link, the folder there letting the user in but no
// longer taking files. The folder is named as the user reached it (with
// where the link leads), the folder that refuses with its own owner,
// group, rights and ACL. While shared, nothing keeps the save. As the
// ordinary user (bxlid1).
TEST(SaveAsRefusal, AFolderThatNoLongerLetsTheUserInIsNamedAsTheUserReachedIt) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  enum class Weg { Zelf, Koppeling, Gekoppeld, KoppelingLangsThuis, KoppelingNaarOnschrijfbaar };
  struct Geval {
    const char* waarom;
    Weg weg;
  };
  const Geval gevallen[] = {
      {"the colleague's folder by its own path", Weg::Zelf},
      {"the user's own link into the colleague's folder", Weg::Koppeling},
      {"the colleague's folder mounted into the user's folder", Weg::Gekoppeld},
      {"the user's own relative link through the colleague's 0711 home", Weg::KoppelingLangsThuis},
      {"the user's own link into the colleague's folder, the office's folder there no longer taking files",
       Weg::KoppelingNaarOnschrijfbaar},
  };
  const uid_t collega = testaccounts::kCollega.uid;
  const std::string collegaNaam = platform::ownerName(collega), collegaGroep = platform::groupName(collega);
  const std::string nietOpslaan =
      " Een gewijzigde aangifte kan er daarom niet worden opgeslagen; sla haar zo nodig met Opslaan als in een "
      "andere map op.";
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TempDir dir;
    openForOtherUsers(dir.path());
    const std::filesystem::path basis = std::filesystem::canonical(dir.path());
    const bool langsThuis = g.weg == Weg::KoppelingLangsThuis;
    if (langsThuis) {
      std::filesystem::create_directory(basis / "thuis");
      ASSERT_EQ(::chown((basis / "thuis").c_str(), collega, collega), 0);
      ASSERT_EQ(::chmod((basis / "thuis").c_str(), 0711), 0);
    }
    const std::filesystem::path prive = langsThuis ? basis / "thuis" / "prive" : basis / "prive";
    std::filesystem::create_directory(prive);
    ASSERT_EQ(::chown(prive.c_str(), collega, collega), 0);
    ASSERT_EQ(::chmod(prive.c_str(), 0700), 0);
    if (acl::Zet(prive.string(), {{acl::Eigenaar, 7}, {acl::Gebruiker, 7, kGebruiker}, {acl::EigenGroep, 0},
                                  {acl::Masker, 7}, {acl::Anderen, 0}}) != 0) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    // The office's folder in it, where the return lies (Zelf: in the
    // colleague's folder itself).
    const std::filesystem::path map = g.weg == Weg::Zelf ? prive : prive / "sub";
    if (g.weg != Weg::Zelf) {
      std::filesystem::create_directory(map);
      ASSERT_EQ(::chown(map.c_str(), collega, kGewoneGroep), 0);
      ASSERT_EQ(::chmod(map.c_str(), 02770), 0);
    }
    const std::string aangifte = (map / "Jansen.E21A").string();
    XdgOmgeving::schrijf(aangifte, "AANGIFTE:jansen");
    ASSERT_EQ(::chown(aangifte.c_str(), kGebruiker, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(aangifte.c_str(), 0600), 0);
    const std::filesystem::path werk = basis / "werk";
    std::filesystem::create_directory(werk);
    ASSERT_EQ(::chown(werk.c_str(), kGebruiker, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(werk.c_str(), 0700), 0);
    std::string gebruikt = map.string(), via, geweigerd = prive.string();  // as the user names the folder
    std::function<std::string()> alsRoot;
    if (g.weg == Weg::Gekoppeld) {
      const std::string op = (werk / "gedeeld").string(), bron = prive.string();
      std::filesystem::create_directory(op);
      alsRoot = [bron, op] { return GekoppeldInEigenNaamruimte(bron, op); };
      gebruikt = op + "/sub";
      geweigerd = op;
    } else if (g.weg != Weg::Zelf) {
      const std::string link = (werk / "link").string();
      const std::string doel = langsThuis ? "../thuis/prive/sub" : map.string();
      ASSERT_EQ(::symlink(doel.c_str(), link.c_str()), 0);
      ASSERT_EQ(::lchown(link.c_str(), kGebruiker, kGewoneGroep), 0);
      gebruikt = link;
      via = " (via een koppeling: " + map.string() + ")";
    }
    const std::string pad = gebruikt + "/Jansen.E21A";
    const auto reden = [&] {
      const TKindUitkomst kind = InKind([&]() -> std::string {
        if (alsRoot) {
          if (std::string niet = alsRoot(); !niet.empty()) return "SKIP:" + niet;
        }
        if (!becomeUserWithoutRights()) return "GEEN GEBRUIKER";
        return "reden:" + ZylForms::RedenNietTeVervangen(pad);
      });
      return kind.beeindigd ? kind.tekst : "VASTGELOPEN " + kind.tekst;
    };
    const std::string gedeeld = reden();
    if (gedeeld.rfind("SKIP:", 0) == 0) {
      overgeslagen.Rij(g.waarom, gedeeld.substr(5));
      continue;
    }
    EXPECT_EQ(gedeeld, "reden:") << "shared, a save could replace it";
    if (g.weg == Weg::KoppelingNaarOnschrijfbaar) {
      ASSERT_EQ(::chmod(map.c_str(), 02750), 0);
      EXPECT_EQ(reden(), "reden:De map " + gebruikt + via + " bestaat, maar deze gebruiker (" + kGewoneGebruikerNaam +
                             ") mag er geen bestanden in maken (eigenaar: " + collegaNaam + ", groep: " +
                             kGewoneGroepNaam + ", rechten: 2750). Vraag de eigenaar of de beheerder om rechten." +
                             nietOpslaan);
      continue;
    }
    ASSERT_EQ(acl::Zet(prive.string(), {{acl::Eigenaar, 7}, {acl::EigenGroep, 0}, {acl::Masker, 0}, {acl::Anderen, 0}}),
              0);
    const std::string gegevens = "(eigenaar: " + collegaNaam + ", groep: " + collegaGroep +
                                 ", rechten: 0700, met toegangsrechten (ACL))";
    const std::string verwacht =
        g.weg == Weg::Zelf
            ? "De map " + gebruikt + " bestaat, maar deze gebruiker (" + kGewoneGebruikerNaam + ") mag er niet in " +
                  gegevens + ": er kunnen geen bestanden in worden gelezen, gemaakt of vervangen. Vraag de eigenaar (" +
                  collegaNaam + ") of de beheerder deze gebruiker toegang tot de map te geven."
            : "De map " + gebruikt + via + " ligt in de map " + geweigerd + ", en daar mag deze gebruiker (" +
                  kGewoneGebruikerNaam + ") niet in " + gegevens + ": er kunnen daarom geen bestanden in " + gebruikt +
                  " worden gelezen, gemaakt of vervangen. Vraag de eigenaar (" + collegaNaam +
                  ") of de beheerder deze gebruiker toegang tot de map " + geweigerd + " te geven.";
    EXPECT_EQ(reden(), "reden:" + verwacht + nietOpslaan);
  }
}

// A return in a colleague's folder that lets the user in by an ACL entry,
// opened as the user reaches it (by the folder's own path, the user's own
// link, the folder mounted into the user's folder, the user's own relative
// link through the colleague's 0711 home). Then the colleague keeps the
// user out (the ACL entry removed, the folder closed, the home closed) or
// removes the files. Bestand > Openen with a name typed in that folder
// refuses it, naming the folder that keeps the user out and its owner,
// never as a file that is not there; Annuleren leaves the open return on
// screen, named and unchanged, with one box that says why its file can no
// longer be reached and that it stays. "Niet gevonden" only for files that
// are gone. As the ordinary user (bxlid1).
TEST(CancelledOpen, TheOpenReturnStaysAndAFolderThatNoLongerLetsTheUserInIsNamed) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  using collegamap::Dicht;
  using collegamap::Weg;
  struct Geval {
    const char* waarom;
    Weg weg;
    std::optional<Dicht> dicht;  // none: the colleague removes the files
  };
  const Geval gevallen[] = {
      {"the colleague's folder by its own path, the ACL entry removed", Weg::Zelf, Dicht::AclWeg},
      {"the user's own link into the colleague's folder, the ACL entry removed", Weg::Koppeling, Dicht::AclWeg},
      {"the user's own link into the colleague's folder, the folder closed", Weg::Koppeling, Dicht::MapDicht},
      {"the colleague's folder mounted into the user's folder, the ACL entry removed", Weg::Gekoppeld,
       Dicht::AclWeg},
      {"the user's own relative link through the colleague's 0711 home, the ACL entry removed",
       Weg::KoppelingLangsThuis, Dicht::AclWeg},
      {"the user's own relative link through the colleague's 0711 home, the home closed", Weg::KoppelingLangsThuis,
       Dicht::ThuisDicht},
      {"the user's own link into the colleague's folder, the files removed", Weg::Koppeling, std::nullopt},
  };
  const std::string blijftOpen =
      "De aangifte blijft open met wat u hebt ingevoerd; sla haar zo nodig met Opslaan als onder een andere naam "
      "of in een andere map op.";
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    TempDir dir;
    openForOtherUsers(dir.path());
    const collegamap::TScene s =
        collegamap::Maak(std::filesystem::canonical(dir.path()), g.weg, {"Jansen.E21A", "Pietersen.E21A"});
    if (!s.overslaan.empty()) {
      overgeslagen.Rij(g.waarom, s.overslaan);
      continue;
    }
    const std::string jansen = s.gebruikt + "/Jansen.E21A", pietersen = s.gebruikt + "/Pietersen.E21A";
    const std::function<void()> sluit = [&] {
      if (g.dicht) {
        s.Sluit(*g.dicht);
      } else {
        std::filesystem::remove(s.map / "Jansen.E21A");
        std::filesystem::remove(s.map / "Pietersen.E21A");
      }
    };
    const TKindUitkomst kind = hulpvanouder::AlsGebruikerMetHulp(
        [&](const hulpvanouder::TVraag& vraag) -> std::string {
          if (!h.OpenBestandNaVraag(jansen, termijn)) return "not opened: " + testing::PrintToString(w.Teksten());
          const std::string naam = HuidigBestand;
          const QString titel = h.windowTitle();
          const bool alleenLezen = h.AlleenLezen();
          if (!vraag("sluit")) return "no help from the parent";
          std::string uit;
          const auto stand = [&] {
            uit += std::string("naam ") + (HuidigBestand == naam ? "dezelfde" : "'" + HuidigBestand + "'") +
                   ", inhoud " + Aangifte().inhoud + ", titel " +
                   (h.windowTitle() == titel ? std::string("dezelfde") : "'" + h.windowTitle().toStdString() + "'") +
                   ", alleen-lezen " + (h.AlleenLezen() == alleenLezen ? "als voor" : "anders") + ", gewijzigd " +
                   std::to_string(static_cast<bool>(GegevensGewijzigd)) + "\n";
            for (const auto& c : w.meldingen.calls()) uit += "box: " + c.text + "\n";
            w.meldingen.clear();
          };
          // A name typed in that folder, then Annuleren.
          w.meldingen.clear();
          w.dialoog.antwoorden = {pietersen};
          uit += "getypt: geopend " + std::to_string(h.Openen(termijn)) + ", ";
          stand();
          w.dialoog.antwoorden = {""};
          uit += "annuleren: geopend " + std::to_string(h.Openen(termijn)) + ", ";
          stand();
          return uit;
        },
        {{"sluit", sluit}}, 60, s.alsRoot);
    if (kind.tekst.rfind("SKIP:", 0) == 0) {
      overgeslagen.Rij(g.waarom, kind.tekst.substr(5));
      continue;
    }
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    const auto waarom = [&](const std::string& pad) {
      return g.dicht ? "Het bestand " + pad + " kan niet worden bereikt: " + s.MapWeigert(*g.dicht)
                     : "Bestand " + pad + " niet gevonden";
    };
    const std::string ongewijzigd =
        "naam dezelfde, inhoud Jansen.E21A, titel dezelfde, alleen-lezen als voor, gewijzigd 0\n";
    EXPECT_EQ(kind.tekst, "getypt: geopend 0, " + ongewijzigd + "box: " + waarom(pietersen) + "\n" +
                              "annuleren: geopend 0, " + ongewijzigd + "box: " + waarom(jansen) + "\r\n" +
                              blijftOpen + "\n");
  }
}

}  // namespace openrechttest
