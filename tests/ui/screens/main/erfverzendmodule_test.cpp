// What the main window tells of the sending module in each state it can be
// in: the boxes of the start, and what "Start Telvaro" says or does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/inifiles.h"
#include "foundation/settingsfolder.h"
#include "platform/codec1252.h"
#include "tests/support/acl.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/tvmstub/tvmstandin.h"
#include "tests/ui/screens/main/erfverzendwereld.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/sending/tvmformdll.h"

namespace {

using erftest::ErfVerzendWereld;

// The words for a module the user has not switched on.
const std::string kZetAan =
    "Om Telvaro te kunnen starten dient u naar\r\nhet menu 'Instellingen/Opslaggebieden TVM wijzigen' "
    "\r\nte gaan en dan een vinkje te plaatsen bij  'Telvaro \r\nkan worden gestart vanuit het huidige "
    "programma' ";
const std::string kStartKop = "De verzendmodule Telvaro kon niet worden geladen.\r\nHet programmabestand ";
const std::string kNietGestartKop =
    "Telvaro kan niet worden gestart: de verzendmodule kon niet worden geladen.\r\nHet programmabestand ";
const std::string kDaarna =
    platform::W("Daarna wordt Telvaro geladen bij de volgende start van het programma, of meteen wanneer u "
                "Instellingen › Opslaggebieden TVM wijzigen met OK sluit.");
const std::string kOpnieuw =
    "Installeer Telvaro opnieuw (de nieuwste versie staat op " + std::string(Tvm::DownloadAdres) + ").";
const std::string kAlleenBeheerder =
    "Laat de beheerder het bestand en de mappen erboven alleen voor de beheerder schrijfbaar maken, of "
    "installeer Telvaro opnieuw in een map die alleen de beheerder kan wijzigen.";
const std::string kDoorAnderen =
    " (of de map waarin het staat) kan door anderen worden gewijzigd en wordt daarom niet geladen: een ander zou "
    "er zo zijn eigen programma in kunnen zetten.";

enum class Rechten { Geen, Root };  // what the row needs beyond a plain start

struct Toestand {
  const char* waarom;
  const char* variant;  // the stand-in installed ("" none)
  bool aan;             // "StartTVM"
  Rechten nodig;
  // Changes the installed module; a text when the row cannot run here.
  std::function<std::string(TvmStandIn&)> maak;
  // After the library's path: why it did not load (empty: it loads, or is
  // not asked to), then what to do.
  std::function<std::string(const TvmStandIn&)> reden;
  std::string advies;
};

std::string Dll(const TvmStandIn& w) { return w.data + "DLL"; }

const std::vector<Toestand>& Toestanden() {
  static const std::vector<Toestand> t = {
      {"switched off, a module that would load", "volledig", false, Rechten::Geen, nullptr, nullptr, ""},
      {"switched on, a module that loads", "volledig", true, Rechten::Geen, nullptr, nullptr, ""},
      {"switched on, no module in the program area", "", true, Rechten::Geen, nullptr,
       [](const TvmStandIn&) { return std::string(" is niet gevonden."); }, kOpnieuw},
      {"switched on, a module of another version", "andereversie", true, Rechten::Geen, nullptr,
       [](const TvmStandIn&) {
         return std::string(" hoort bij een andere versie van Telvaro of van dit programma.");
       },
       kOpnieuw},
      {"switched on, the library it needs beside it missing", "methulp", true, Rechten::Geen, nullptr,
       [](const TvmStandIn&) {
         return std::string(" mist een onderdeel dat het nodig heeft; de installatie is niet volledig.");
       },
       kOpnieuw},
      {"switched on, installed in a colleague's folder", "volledig", true, Rechten::Root,
       [](TvmStandIn& w) -> std::string {
         if (::chown(Dll(w).c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.gid) != 0)
           return "the folder could not be given to the colleague";
         return "";
       },
       [](const TvmStandIn& w) { return kDoorAnderen + " De map " + Dll(w) + " is van gebruiker bxcollega."; },
       kAlleenBeheerder},
      {"switched on, installed in the office's 2770 group folder", "volledig", true, Rechten::Root,
       [](TvmStandIn& w) -> std::string {
         if (::chmod(Dll(w).c_str(), 02770) != 0 || !testaccounts::DeelMetKantoor(Dll(w)))
           return "the folder could not be given to the office group";
         return "";
       },
       [](const TvmStandIn& w) {
         return kDoorAnderen + " In de map " + Dll(w) +
                " mag de groep bxkantoor schrijven, waarin ook gebruiker bxgebruiker zit.";
       },
       kAlleenBeheerder},
      {"switched on, a root folder whose ACL lets the office group write", "volledig", true, Rechten::Root,
       [](TvmStandIn& w) -> std::string {
         if (!acl::Ondersteund(w.data)) return "the file system keeps no ACLs";
         if (acl::Zet(Dll(w), {{acl::Eigenaar, 7}, {acl::EigenGroep, 5}, {acl::Groep, 7, testaccounts::kKantoor},
                               {acl::Masker, 7}, {acl::Anderen, 5}}) != 0)
           return "the folder's ACL could not be set";
         return "";
       },
       [](const TvmStandIn& w) {
         return kDoorAnderen + " In de map " + Dll(w) +
                " mag de groep bxkantoor via een ACL-regel schrijven, waarin ook gebruiker bxgebruiker zit.";
       },
       kAlleenBeheerder},
  };
  return t;
}

struct ErfVerzendModule : ErfVerzendWereld {
  // The module of the row installed, with the send folder, and the setting.
  void Installeer(const Toestand& t) {
    TTermijn termijn;
    // The world before goes first: its end removes the settings it made.
    tvm.reset();
    tvm = std::make_unique<TvmStandIn>(t.variant, 1);
    std::filesystem::create_directories(tvm->data + "Verzenden/EDIfact");
    TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Boedix2021", "StartTVM", t.aan ? "1" : "0", termijn);
  }
  // A start of the program: the main window made anew, the holder emptied
  // as at the end of a run.
  void Start() {
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    Tvm::TvmFormDLL().Versie = 0;
    Tvm::TvmFormDLL().VersieTekst.clear();
    Boxen().clear();
    hoofd.reset(MaakForm<TfErfMain>());
  }
};

// Each state over two starts (a setting that stays on tries again each
// start): the start says a module that did not load in exactly one box,
// with why and what to do, and nothing for one that loads or is off; "Start
// Telvaro" then says why the module did not start and what to do, sends the
// user to the tick only where it is off, and shows a module that loaded.
TEST_F(ErfVerzendModule, EachStateOfTheModuleIsToldTrulyAtTheStartAndByStartTelvaro) {
  TOvergeslagenRijen overgeslagen;
  for (const Toestand& t : Toestanden()) {
    SCOPED_TRACE(t.waarom);
    if (t.nodig == Rechten::Root && (::geteuid() != 0 || !TestAccountsActive())) {
      overgeslagen.Rij(t.waarom, ::geteuid() != 0 ? "needs root to give the folder to others"
                                                  : TestAccountsWhyNot());
      continue;
    }
    hoofd.reset();
    Tvm::TvmFormDLL().Afsluiten();
    Installeer(t);
    if (t.maak) {
      if (const std::string waarom = t.maak(*tvm); !waarom.empty()) {
        overgeslagen.Rij(t.waarom, waarom);
        continue;
      }
    }
    const std::string bib = tvm->Bibliotheek();
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      Start();
      const std::vector<std::string> bijStart = Meldingen();
      ASSERT_TRUE(hoofd->Actie("StartTelvaro1")->isEnabled());
      EXPECT_EQ(hoofd->TvmStartbaar(), t.aan && !t.reden);
      if (!t.reden) {
        EXPECT_TRUE(bijStart.empty()) << testing::PrintToString(bijStart);
      } else {
        ASSERT_EQ(bijStart.size(), 1u) << testing::PrintToString(bijStart);
        EXPECT_EQ(Boxen().calls()[0].kind, platform::MsgKind::Error);
        EXPECT_EQ(bijStart[0].rfind(kStartKop + bib + t.reden(*tvm) + "\r\n\r\n" + t.advies + "\r\n", 0), 0u)
            << bijStart[0];
      }

      Boxen().clear();
      hoofd->Actie("StartTelvaro1")->trigger();
      const std::vector<std::string> gezegd = Meldingen();
      if (!t.aan) {
        ASSERT_EQ(gezegd.size(), 1u) << testing::PrintToString(gezegd);
        EXPECT_EQ(gezegd[0], kZetAan);
        EXPECT_EQ(Boxen().calls()[0].kind, platform::MsgKind::Information);
      } else if (!t.reden) {
        EXPECT_TRUE(gezegd.empty()) << testing::PrintToString(gezegd);
        EXPECT_TRUE(Tvm::TvmFormDLL().IsGeladen());
      } else {
        ASSERT_EQ(gezegd.size(), 1u) << testing::PrintToString(gezegd);
        EXPECT_EQ(gezegd[0], kNietGestartKop + bib + t.reden(*tvm) + "\r\n\r\n" + t.advies + "\r\n" + kDaarna);
        EXPECT_EQ(Boxen().calls()[0].kind, platform::MsgKind::Warning);
        EXPECT_FALSE(Tvm::TvmFormDLL().IsGeladen());
      }
    }
  }
}

}  // namespace
