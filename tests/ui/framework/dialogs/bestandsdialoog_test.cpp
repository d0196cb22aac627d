// Where Qt's file dialog starts for a storage area (Bestand > Openen, Opslaan
// als): in the area, also one a colleague made in the office folder, made
// when missing; never behind a link another user could have put there, and
// nothing is made through one. And what an open dialog says of a name
// typed behind a folder that keeps the user out.
#include "ui/framework/forms/bestandsdialoog.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <filesystem>
#include <string>

#include "foundation/gui/openfiledialog.h"
#include "tests/support/collegamap.h"
#include "tests/support/getyptopenen.h"
#include "tests/support/ingangen.h"
#include "tests/support/koppelingen.h"
#include "tests/support/wachttot.h"
#include "tests/support/rootmacht.h"

namespace fs = std::filesystem;

namespace {

// The folder the dialog showed when it opened for 'map'.
std::string BeginMapVan(const std::string& map) {
  std::string gezien = "(niet getoond)";
  ModaalWacht wacht = ZodraModaal<QFileDialog>([&](QFileDialog* d) {
    gezien = d->directory().absolutePath().toStdString();
    d->reject();
  });
  ZylForms::TBestandsDialoogVraag v;
  v.FilterNaam = "Aangiften (*.E21A)";
  v.Patroon = "*.E21A";
  v.Map = map;
  std::string gekozen;
  if (ZylForms::BestandsDialoog().Kies(v, gekozen)) return "(gekozen: " + gekozen + ")";
  if (!wacht.Gedaan()) return "(niet getoond)";
  return gezien;
}

// The same as the user of the scene (bxlid1, the office's group), in a
// forked child: root would be let in anywhere.
std::string BeginMapAlsGebruiker(const std::string& map) {
  const TKindUitkomst kind = InKind([&] { return BeginMapVan(map); }, 60, true);
  return kind.beeindigd && kind.code == 0 ? kind.tekst : "(kind: " + std::to_string(kind.code) + " " + kind.tekst + ")";
}

TEST(BestandsDialoogBegin, StartsInTheAreaWhoeverMadeItAndNeverBehindAColleaguesLink) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can set the scene of a colleague: " << WhyNoRootPowers();
  namespace k = koppelingen;
  k::Scene s(02775);
  const fs::path gebied = s.kantoor / "Aangiften";
  k::Map(gebied, k::kCollega, k::kKantoorGroep, 02775);
  EXPECT_EQ(BeginMapAlsGebruiker(gebied.string()), gebied.string()) << "a colleague's area";
  EXPECT_EQ(BeginMapAlsGebruiker((gebied / "2021").string()), (gebied / "2021").string()) << "made when missing";
  EXPECT_TRUE(fs::is_directory(gebied / "2021"));
  struct stat st {};
  ASSERT_EQ(::stat((gebied / "2021").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, k::kGebruiker) << "made by the user";
  EXPECT_EQ(st.st_gid, k::kKantoorGroep) << "the office's, as the area it is in";

  // A colleague's link in the area's place, to a folder that is not there
  // yet: not started in, nothing made where it leads.
  k::Koppeling(s.kantoor / "Koppeling", s.thuis / "nieuw", k::kCollega);
  EXPECT_NE(BeginMapAlsGebruiker((s.kantoor / "Koppeling").string()), (s.kantoor / "Koppeling").string());
  EXPECT_NE(BeginMapAlsGebruiker((s.kantoor / "Koppeling" / "2021").string()), (s.thuis / "nieuw" / "2021").string());
  EXPECT_FALSE(fs::exists(s.thuis / "nieuw")) << "made through the link";

  // One to a folder that is there: not started in either.
  k::Map(s.thuis / "bestaand", k::kGebruiker, k::kGebruikerGroep, 0700);
  k::Koppeling(s.kantoor / "NaarBestaand", s.thuis / "bestaand", k::kCollega);
  const std::string begin = BeginMapAlsGebruiker((s.kantoor / "NaarBestaand").string());
  EXPECT_NE(begin, (s.kantoor / "NaarBestaand").string());
  EXPECT_NE(begin, (s.thuis / "bestaand").string());
  EXPECT_EQ(begin.rfind("(", 0), std::string::npos) << begin;

  // A colleague's area the user may not make files in (2755): the dialog
  // opens where the user may, not in it.
  const fs::path gesloten = s.kantoor / "Gesloten";
  k::Map(gesloten, k::kCollega, k::kKantoorGroep, 02755);
  const std::string elders = BeginMapAlsGebruiker((gesloten / "2021").string());
  EXPECT_NE(elders, (gesloten / "2021").string());
  EXPECT_EQ(elders.rfind("(", 0), std::string::npos) << elders;
  EXPECT_FALSE(fs::exists(gesloten / "2021"));
}

// The name typed into an open dialog (getypt: what it said and gave).
// editor: the open dialog of the editor and of the system's file chooser
// (wtAlg32::OpenBestandsDialoog), else the program's (Bestand > Openen,
// the CSV import, the conversion, the print settings, the help file).
std::string GetyptOpenen(bool editor, const std::string& map, const std::string& getypt) {
  return GetyptInOpenDialoog(getypt, [&] {
    std::string gekozen;
    if (editor) {
      wtAlg32::OpenBestandsDialoog d(nullptr, QString(), QString::fromUtf8(map.c_str()), "Aangiften (*.E21A)");
      if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
        gekozen = d.selectedFiles().first().toUtf8().toStdString();
    } else {
      ZylForms::TBestandsDialoogVraag v;
      v.FilterNaam = "Aangiften (*.E21A)";
      v.Patroon = "*.E21A";
      v.Map = map;
      v.BestandMoetBestaan = true;
      if (!ZylForms::BestandsDialoog().Kies(v, gekozen)) gekozen.clear();
    }
    return gekozen;
  });
}

// Bestand > Openen (and every other open dialog) with a name typed through
// the user's own link into a colleague's folder, the folder mounted into
// the user's folder, or the user's own relative link through the
// colleague's 0711 home, after the colleague removed the user's ACL entry
// or closed a folder on the way: the program's box names the folder that
// keeps the user out and its owner, and the dialog stays for another name;
// never Qt's "not found". A file that is really not there is left to Qt's
// own box; one that can be reached is chosen. As the ordinary user
// (bxlid1), in a forked child.
TEST(BestandsDialoogOpenen, ANameTypedBehindAFolderThatKeepsTheUserOutIsRefusedByThatFolder) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can set the scene of a colleague: " << WhyNoRootPowers();
  using collegamap::Dicht;
  using collegamap::Weg;
  enum class Uitkomst { Geweigerd, NietDaar, Gekozen };
  struct Geval {
    const char* waarom;
    Weg weg;
    Dicht dicht;
    Uitkomst uitkomst;
    bool koppelingOnderNaam = false;  // typed: the user's own link to the file, in the user's folder
  };
  const Geval gevallen[] = {
      {"the user's own link, the ACL entry removed", Weg::Koppeling, Dicht::AclWeg, Uitkomst::Geweigerd},
      {"the user's own link, the folder closed", Weg::Koppeling, Dicht::MapDicht, Uitkomst::Geweigerd},
      {"a bind mount, the ACL entry removed", Weg::Gekoppeld, Dicht::AclWeg, Uitkomst::Geweigerd},
      {"a relative link through a 0711 home, the home closed", Weg::KoppelingLangsThuis, Dicht::ThuisDicht,
       Uitkomst::Geweigerd},
      {"the user's own link under the file's name, into the colleague's folder, the ACL entry removed", Weg::Zelf,
       Dicht::AclWeg, Uitkomst::Geweigerd, true},
      {"the user's own link, a file that is not there", Weg::Koppeling, Dicht::AclWeg, Uitkomst::NietDaar},
      {"the user's own link, a file the user may reach", Weg::Koppeling, Dicht::AclWeg, Uitkomst::Gekozen},
  };
  for (const bool editor : {false, true})
    for (const Geval& g : gevallen) {
      SCOPED_TRACE(std::string(g.waarom) + (editor ? ", the editor's dialog" : ", the program's dialog"));
      TempDir dir;
      openForOtherUsers(dir.path());
      const collegamap::TScene s = collegamap::Maak(fs::canonical(dir.path()), g.weg, {"Jansen.E21A"});
      if (!s.overslaan.empty()) GTEST_SKIP() << s.overslaan;
      if (g.uitkomst == Uitkomst::Geweigerd) s.Sluit(g.dicht);
      std::string pad = s.gebruikt + (g.uitkomst == Uitkomst::NietDaar ? "/Weg.E21A" : "/Jansen.E21A");
      // The file as the box names it: where the user's link leads.
      const std::string bestand = pad;
      if (g.koppelingOnderNaam) {
        const std::string link = (s.werk / "Link.E21A").string();
        ASSERT_EQ(::symlink(pad.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
        pad = link;
      }
      const TKindUitkomst kind = InKind(
          [&]() -> std::string {
            if (s.alsRoot)
              if (const std::string niet = s.alsRoot(); !niet.empty()) return "SKIP:" + niet;
            if (!becomeUserWithoutRights()) return "GEEN GEBRUIKER";
            return GetyptOpenen(editor, s.werk.string(), pad);
          },
          60);
      if (kind.tekst.rfind("SKIP:", 0) == 0) GTEST_SKIP() << kind.tekst.substr(5);
      ASSERT_TRUE(kind.beeindigd) << kind.tekst;
      switch (g.uitkomst) {
        case Uitkomst::Geweigerd:
          EXPECT_EQ(kind.tekst, "geannuleerd\nbox: Het bestand " + bestand + " kan niet worden bereikt: " +
                                    s.MapWeigert(g.dicht) + "\n");
          break;
        case Uitkomst::NietDaar:
          // Qt's own box, which names the file; none of the program's.
          EXPECT_EQ(kind.tekst.rfind("geannuleerd\nqt: ", 0), 0u) << kind.tekst;
          EXPECT_NE(kind.tekst.find("Weg.E21A"), std::string::npos) << kind.tekst;
          EXPECT_EQ(kind.tekst.find("box: "), std::string::npos) << kind.tekst;
          break;
        case Uitkomst::Gekozen: EXPECT_EQ(kind.tekst, "gekozen " + pad + "\n"); break;
      }
    }
}

}  // namespace
