// Where Qt's file dialog starts for a storage area (Bestand > Openen, Opslaan
// als): in the area, also one a colleague made in the office folder, made
// when missing; never behind a link another user could have put there, and
// nothing is made through one.
#include "ui/framework/forms/bestandsdialoog.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <filesystem>
#include <string>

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

}  // namespace
