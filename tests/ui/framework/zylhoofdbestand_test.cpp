// The main window's return-file flow: the ask-to-save question, save and
// save as, opening, the recent-file list, automatic saving and the
// document of the start-up after an orderly or a crashed run.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/overgeslagenrijen.h"
#include "tests/support/anderprogramma.h"
#include "tests/support/bijmelding.h"
#include "tests/support/test_accounts.h"
#include "tests/support/wachttot.h"
#include "tests/ui/framework/fakes/bestandshoofd.h"
#include "acl.h"
#include "als_gebruiker.h"
#include "als_gebruiker_apart.h"
#include "as_other_user.h"
#include "foundation/logfile.h"
#include "foundation/returnmark.h"
#include "foundation/sharedfile.h"
#include "platform/placefile.h"
#include "platform/qt/qtcodec.h"
#include "platform/systemerrors.h"

using fakes::Aangifte;
using fakes::BestandsHoofd;
using fakes::BestandsWereld;

namespace {

std::string Lees(const std::string& pad) { return XdgOmgeving::lees(pad); }

bool Bestaat(const std::string& pad) { return std::filesystem::exists(pad); }

std::vector<std::string> Lijst(BestandsHoofd& h) { return h.BestandsLijst(); }

}  // namespace

// ---------------------------------------------------------------------------
// Ask to save
// ---------------------------------------------------------------------------

TEST(AskToSave, EveryAnswerAndSaveOutcome) {
  TTermijn termijn;
  enum Uitkomst { Gelukt, Mislukt, Geannuleerd };
  struct Geval {
    bool automatisch;
    bool benoemd;
    int antwoord;  // the question's answer (not asked with automatic saving)
    Uitkomst opslag;
    bool vraagGesteld;
    bool verwacht;
    bool gewijzigdNa;
  };
  using namespace platform;
  const Geval gevallen[] = {
      // The question, a named return.
      {false, true, mrYes, Gelukt, true, true, false},
      {false, true, mrYes, Mislukt, true, false, true},
      {false, true, mrNo, Gelukt, true, true, false},
      {false, true, mrCancel, Gelukt, true, false, true},
      // The question, an unnamed return: Yes opens the save dialog.
      {false, false, mrYes, Gelukt, true, true, false},
      {false, false, mrYes, Geannuleerd, true, false, true},
      {false, false, mrNo, Gelukt, true, true, false},
      {false, false, mrCancel, Gelukt, true, false, true},
      // Automatic saving: no question.
      {true, true, 0, Gelukt, false, true, false},
      {true, true, 0, Mislukt, false, false, true},
      {true, false, 0, Gelukt, false, true, false},
      {true, false, 0, Geannuleerd, false, false, true},  // the program stays open
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(testing::Message() << g.automatisch << g.benoemd << g.antwoord << g.opslag);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    h.SetAutomatischeOpslag(g.automatisch);
    if (g.benoemd) {
      ASSERT_TRUE(h.Leesgegevens(w.Bestand("Jansen.E21A", "oud"), termijn));
    }
    Aangifte().inhoud = "nieuw";
    GegevensGewijzigd = true;
    w.meldingen.clear();
    if (g.antwoord) w.meldingen.answer(g.antwoord);
    if (g.opslag == Gelukt && !g.benoemd) w.dialoog.antwoorden.push_back(w.map + "Nieuw.E21A");
    // The return file's write fails at its first byte.
    if (g.opslag == Mislukt) platform::test_hooks::failAtomicWriteAfter(0);
    const bool antwoord = h.VraagOmOpTeSlaan(termijn);
    platform::test_hooks::failAtomicWriteAfter(-1);
    EXPECT_EQ(antwoord, g.verwacht);
    EXPECT_EQ(GegevensGewijzigd, g.gewijzigdNa);
    const auto c = w.meldingen.calls();
    const bool gevraagd = !c.empty() && c[0].text.find("U heeft gegevens gewijzigd") != std::string::npos;
    EXPECT_EQ(gevraagd, g.vraagGesteld);
    if (gevraagd) {
      EXPECT_EQ(c[0].text,
                "Vadavizu ridaderorive 2021 : U heeft gegevens gewijzigd\n\rmaar het bestand nog "
                "niet opgeslagen.\n\rWilt u het bestand opslaan?");
      EXPECT_EQ(c[0].buttons, platform::mbYesNoCancel);
    }
    if (g.opslag == Gelukt && g.verwacht && g.antwoord != mrNo) {
      EXPECT_EQ(Lees(HuidigBestand + ".E21A"), "AANGIFTE:nieuw");
    }
    if (g.benoemd && !g.verwacht) {
      EXPECT_EQ(Lees(w.map + "Jansen.E21A"), "AANGIFTE:oud");
    }
  }
}

TEST(AskToSave, AnOpenDialogBeepsAndRefusesAndAnUnchangedReturnPasses) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  GegevensGewijzigd = false;
  EXPECT_TRUE(h.VraagOmOpTeSlaan(termijn));
  EXPECT_TRUE(w.meldingen.calls().empty());
  fakes::FakeDialoog* dialoog = new fakes::FakeDialoog(&h);
  h.SetActieveDialoog(dialoog);
  EXPECT_FALSE(h.VraagOmOpTeSlaan(termijn));
  EXPECT_EQ(w.piep.count(), 1);
  h.DialoogVerdwijnt(dialoog);
  delete dialoog;
}

// ---------------------------------------------------------------------------
// Save as, open, missing and read-only files
// ---------------------------------------------------------------------------

TEST(SaveAs, ADottedNameIsRefusedAndCancelRestoresNameAndFolder) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  ASSERT_TRUE(h.Leesgegevens(w.Bestand("Jansen.E21A", "x"), termijn));
  const std::string map = DirDitJaar;
  const std::string andere = w.xdg.map("ander") + "/";
  GegevensGewijzigd = true;
  w.meldingen.clear();
  w.dialoog.antwoorden = {andere + "jan.sen", ""};
  EXPECT_FALSE(h.OpslaanAls(termijn));
  ASSERT_EQ(w.meldingen.calls().size(), 1u);
  EXPECT_EQ(w.meldingen.calls()[0].text, "U kunt geen punten in de bestandsnaam gebruiken");
  EXPECT_EQ(w.dialoog.vragen.size(), 2u);  // the dialog again
  EXPECT_EQ(HuidigBestand, w.map + "Jansen");
  EXPECT_EQ(DirDitJaar, map);
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_FALSE(Bestaat(andere + "jan.sen.E21A"));
  // The dialog as it was offered.
  const auto& v = w.dialoog.vragen[0];
  EXPECT_TRUE(v.Opslaan);
  EXPECT_EQ(v.FilterNaam, "Vadavizu ridaderorive (*.E21A)");
  EXPECT_EQ(v.StandaardExtensie, "E21A");
  EXPECT_EQ(v.Naam, w.map + "Jansen.E21A");
  EXPECT_EQ(v.HelpContext, 205);
}

TEST(SaveAs, AnUnnamedReturnIsOfferedAsNaamloosAndAFailedSaveRestoresTheOldName) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  GegevensGewijzigd = true;
  Aangifte().inhoud = "a";
  // A folder that does not exist cannot take the file.
  const std::string dicht = w.map + "bestaat-niet/";
  w.dialoog.antwoorden = {dicht + "Pietersen.E21A", w.map + "Pietersen.E21A"};
  const bool eerste = h.OpslaanAls(termijn);
  // The first choice failed (reported, the dialog again), the second one saved.
  EXPECT_TRUE(eerste);
  EXPECT_EQ(w.dialoog.vragen[0].Naam, "Naamloos.E21A");
  ASSERT_FALSE(w.meldingen.calls().empty());
  EXPECT_EQ(w.meldingen.calls()[0].text.rfind("Fout bij het opslaan van " + dicht + "Pietersen.E21A\n\r", 0), 0u);
  EXPECT_EQ(HuidigBestand, w.map + "Pietersen");
  EXPECT_EQ(Lees(w.map + "Pietersen.E21A"), "AANGIFTE:a");
  EXPECT_FALSE(GegevensGewijzigd);
  // Cancelling an unnamed return's save as keeps it changed and unnamed.
  h.Nieuw(termijn);
  GegevensGewijzigd = true;
  w.dialoog.antwoorden = {""};
  EXPECT_FALSE(h.OpslaanAls(termijn));
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_EQ(HuidigBestand, "");
}

// Save As under a name that bore nothing when it was chosen: a file that
// another program puts there before the save's rename is not replaced.
// The box names it, the return keeps its old name and stays changed, and
// the same name chosen again (the file now there, asked about) replaces it.
TEST(SaveAs, AFileThatAppearsUnderTheNewNameBeforeTheSaveIsNotReplaced) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  ASSERT_TRUE(h.Leesgegevens(w.Bestand("Jansen.E21A", "oud"), termijn));
  Aangifte().inhoud = "nieuw";
  GegevensGewijzigd = true;
  const std::string nieuw = w.map + "Nieuw.E21A";
  fakes::BestandsHaken::voorPlaatsenStap = [&] { std::ofstream(nieuw, std::ios::binary) << "AANGIFTE:van een ander"; };
  w.meldingen.clear();
  w.dialoog.antwoorden = {nieuw, ""};
  EXPECT_FALSE(h.OpslaanAls(termijn));
  fakes::BestandsHaken::voorPlaatsenStap = nullptr;
  EXPECT_EQ(Lees(nieuw), "AANGIFTE:van een ander");
  ASSERT_EQ(w.meldingen.calls().size(), 1u);
  EXPECT_EQ(w.meldingen.calls()[0].text,
            "Fout bij het opslaan van " + nieuw +
                "\n\rDe aangifte kon niet worden opgeslagen: onder deze naam is intussen een ander bestand gezet "
                "(door een ander programma of een andere gebruiker). Dat bestand is niet overschreven; uw "
                "wijzigingen zijn niet opgeslagen.\r\nDe aangifte blijft open met wat u hebt ingevoerd; sla haar zo "
                "nodig met Opslaan als onder een andere naam of in een andere map op.");
  EXPECT_EQ(HuidigBestand, w.map + "Jansen");
  EXPECT_EQ(Lees(w.map + "Jansen.E21A"), "AANGIFTE:oud");
  EXPECT_TRUE(GegevensGewijzigd);
  // Chosen again, with the file there: the dialog's own question was the
  // user's Ja, and what was there is replaced.
  w.meldingen.clear();
  w.dialoog.antwoorden = {nieuw};
  EXPECT_TRUE(h.OpslaanAls(termijn));
  EXPECT_EQ(Lees(nieuw), "AANGIFTE:nieuw");
  EXPECT_FALSE(GegevensGewijzigd);
}

// Save As writes onto the file it looked at when the name was chosen, or
// asked about: another program's file renamed onto the target after that
// look (before the save's rename, or while the program's own question is
// up) is not replaced. The box says so, the rival keeps its bytes, and the
// return keeps its name and its changes.
TEST(SaveAs, AFileRenamedOntoTheTargetAfterItsLookIsKeptAndTheUserTold) {
  struct Geval {
    const char* waarom;
    const char* doel;   // the name chosen
    bool bestaat;       // a return there (not the open one) when chosen
    bool tijdensVraag;  // the open return's file, changed since read: the rival comes while asked
  };
  const Geval gevallen[] = {
      {"a new name, before the rename", "Nieuw.E21A", false, false},
      {"another return there, before the rename", "Pietersen.E21A", true, false},
      {"the open return's changed file, while the question is up", "Jansen.E21A", true, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TTermijn termijn;
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    ASSERT_TRUE(h.Leesgegevens(w.Bestand("Jansen.E21A", "oud"), termijn));
    if (g.bestaat && !g.tijdensVraag) w.Bestand(g.doel, "pietersen");
    if (g.tijdensVraag) {
      ::usleep(20000);  // a later modification time than the read's
      std::ofstream(w.map + "Jansen.E21A", std::ios::binary | std::ios::trunc) << "AANGIFTE:elders opgeslagen";
    }
    Aangifte().inhoud = "hier getypt";
    GegevensGewijzigd = true;
    const std::string doel = w.map + g.doel;
    const auto rivaal = [&] {
      XdgOmgeving::schrijf(w.map + "rivaal", "AANGIFTE:van de rivaal");
      ASSERT_EQ(::rename((w.map + "rivaal").c_str(), doel.c_str()), 0);
    };
    BijMelding boxen;
    platform::setMessageService(&boxen);
    if (g.tijdensVraag) {
      boxen.tekst = "Dit bestand is gewijzigd";
      boxen.stap = rivaal;
      boxen.answer(platform::mrYes);
    } else {
      fakes::BestandsHaken::voorPlaatsenStap = rivaal;
    }
    w.dialoog.antwoorden = {doel, ""};
    const bool opgeslagen = h.OpslaanAls(termijn);
    fakes::BestandsHaken::voorPlaatsenStap = nullptr;
    platform::setMessageService(&w.meldingen);
    EXPECT_FALSE(opgeslagen);
    EXPECT_EQ(Lees(doel), "AANGIFTE:van de rivaal");
    const auto c = boxen.calls();
    ASSERT_EQ(c.size(), g.tijdensVraag ? 2u : 1u);
    EXPECT_EQ(c.back().text.rfind("Fout bij het opslaan van " + doel + "\n\r", 0), 0u) << c.back().text;
    EXPECT_NE(c.back().text.find("niet overschreven"), std::string::npos) << c.back().text;
    EXPECT_EQ(HuidigBestand, w.map + "Jansen");
    EXPECT_EQ(Aangifte().inhoud, "hier getypt");
    EXPECT_TRUE(GegevensGewijzigd);
    for (const auto& e : std::filesystem::directory_iterator(w.map))
      EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary file was left: " << e.path();
    GegevensGewijzigd = false;
  }
}

namespace {

enum class Rivaal { Geen, Hernoemd, InPlaats };

// The save as through Qt's file dialog, as the test user, in a process of
// its own (a forked child of this process, whose file dialogs may have left
// threads, could hang). Its arguments: the open return's file, the name
// typed, the rival ("geen", "hernoemd", "inplaats") and the answer to the
// question ("ja", "nee"). It gives what the save and its boxes did and what
// the target holds after.
std::string OpslaanAlsDoorDeDialoog(const std::vector<std::string>& a) {
  if (a.size() != 4) return "four arguments expected";
  const std::string &eigen = a[0], &doel = a[1];
  const std::string map = eigen.substr(0, eigen.rfind('/') + 1);
  const Rivaal rivaalSoort = a[2] == "hernoemd" ? Rivaal::Hernoemd : a[2] == "inplaats" ? Rivaal::InPlaats : Rivaal::Geen;
  const auto rivaal = [&] {
    if (rivaalSoort == Rivaal::Hernoemd) {
      XdgOmgeving::schrijf(map + "rivaal", "AANGIFTE:van de rivaal");
      if (::rename((map + "rivaal").c_str(), doel.c_str()) != 0) std::perror("rename");
    } else if (rivaalSoort == Rivaal::InPlaats) {
      std::ofstream(doel, std::ios::binary | std::ios::trunc) << "AANGIFTE:van de rivaal";
    }
  };
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  ZylForms::ZetBestandsDialoog(nullptr);
  TTermijn termijn;
  if (!h.Leesgegevens(eigen, termijn)) return "not opened";
  Aangifte().inhoud = "hier getypt";
  GegevensGewijzigd = true;
  BijMelding boxen;
  boxen.tekst = " bestaat al.";
  boxen.stap = rivaal;
  boxen.answer(a[3] == "ja" ? platform::mrYes : platform::mrNo);
  platform::setMessageService(&boxen);
  // The name typed and Return; the dialog that comes again cancelled.
  int dialogen = 0;
  ModaalWacht dialoog = ElkModaal<QFileDialog>([&](QFileDialog* d) {
    auto* naam = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (++dialogen > 1 || !naam) {
      d->reject();
      return;
    }
    naam->setText(QString::fromUtf8(doel.c_str()));
    QTest::keyClick(naam, Qt::Key_Return);
  });
  const bool opgeslagen = h.OpslaanAls(termijn);
  platform::setMessageService(&w.meldingen);
  std::string uit = "opgeslagen " + std::to_string(opgeslagen) + ", dialogen " + std::to_string(dialogen) +
                    ", gewijzigd " + std::to_string(static_cast<bool>(GegevensGewijzigd)) + ", naam " +
                    (HuidigBestand == map + "Jansen" ? std::string("Jansen") : HuidigBestand) + "\n";
  for (const auto& c : boxen.calls()) uit += "box: " + c.text + "\n";
  return uit + "doel: " + Lees(doel) + "\n";
}
const TAparteStap kOpslaanAlsDoorDeDialoog("SaveAs.OpslaanAlsDoorDeDialoog", OpslaanAlsDoorDeDialoog);

}  // namespace

// Bestand > Opslaan als... through Qt's file dialog onto another return:
// the program asks whether to replace it right after its look at that
// file, and replaces only that file. Another program's file renamed onto
// the name, or bytes written into the file, while the question is up are
// kept, and one box says so; without that, Ja replaces the file and Nee
// keeps it (the dialog comes again). Run as the test user in a process of
// its own.
TEST(SaveAs, ThroughTheFileDialogOnlyTheFileAskedAboutIsReplaced) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* waarom;
    Rivaal rivaal;
    bool ja;
    const char* uitkomst;  // '@' the target, '#' the save's box of the refusal
  };
  const Geval gevallen[] = {
      {"no other program, Ja: replaced", Rivaal::Geen, true,
       "opgeslagen 1, dialogen 1, gewijzigd 0, naam @\n"
       "box: @.E21A bestaat al.\r\nWilt u het vervangen?\n"
       "doel: AANGIFTE:hier getypt\n"},
      {"no other program, Nee: kept", Rivaal::Geen, false,
       "opgeslagen 0, dialogen 2, gewijzigd 1, naam Jansen\n"
       "box: @.E21A bestaat al.\r\nWilt u het vervangen?\n"
       "doel: AANGIFTE:pietersen\n"},
      {"another file renamed onto the name while asked", Rivaal::Hernoemd, true,
       "opgeslagen 0, dialogen 2, gewijzigd 1, naam Jansen\n"
       "box: @.E21A bestaat al.\r\nWilt u het vervangen?\n"
       "box: #\n"
       "doel: AANGIFTE:van de rivaal\n"},
      {"bytes written into the file while asked", Rivaal::InPlaats, true,
       "opgeslagen 0, dialogen 2, gewijzigd 1, naam Jansen\n"
       "box: @.E21A bestaat al.\r\nWilt u het vervangen?\n"
       "box: #\n"
       "doel: AANGIFTE:van de rivaal\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    const std::string eigen = w.Bestand("Jansen.E21A", "oud");
    const std::string doel = w.Bestand("Pietersen.E21A", "pietersen");
    openForOtherUsers(w.map);
    for (const auto& e : std::filesystem::recursive_directory_iterator(w.xdg.tmp.path()))
      ASSERT_EQ(::lchown(e.path().c_str(), testaccounts::kGebruiker.uid, testaccounts::kGebruiker.gid), 0);
    const char* rivaal = g.rivaal == Rivaal::Hernoemd ? "hernoemd" : g.rivaal == Rivaal::InPlaats ? "inplaats" : "geen";
    const TKindUitkomst kind = AlsGebruikerApart(testaccounts::kGebruiker, "SaveAs.OpslaanAlsDoorDeDialoog",
                                                 {eigen, doel, rivaal, g.ja ? "ja" : "nee"});
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    std::string verwacht = g.uitkomst;
    const std::string kaal = doel.substr(0, doel.size() - 5);
    for (std::size_t i; (i = verwacht.find('@')) != std::string::npos;) verwacht.replace(i, 1, kaal);
    // The refusal names the target first and says that it was not written
    // over; its words are the save's own, tested with it.
    if (const std::size_t i = verwacht.find('#'); i != std::string::npos) {
      const std::size_t begin = kind.tekst.find("box: Fout bij het opslaan van " + doel + "\n\r");
      ASSERT_NE(begin, std::string::npos) << kind.tekst;
      const std::size_t eind = kind.tekst.find("\ndoel: ", begin);
      const std::string box = kind.tekst.substr(begin + 5, eind - begin - 5);
      EXPECT_NE(box.find("niet overschreven"), std::string::npos) << box;
      verwacht.replace(i, 1, box);
    }
    EXPECT_EQ(kind.tekst, verwacht);
    for (const auto& e : std::filesystem::directory_iterator(w.map))
      EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary file was left: " << e.path();
    GegevensGewijzigd = false;
  }
}

// The file dialog's cases give the same verdicts in one process whatever
// ran before them: the folder chooser leaves threads (Qt's pool, its
// model's), and a save as the test user forked of that process hung until
// its alarm. This program started again on the chooser's case and two saves
// as the test user (one through the dialog, one in a forked child), in
// both orders of their suites (gtest's shuffle, seeds tried until each
// order ran).
TEST(SaveAs, TheFileDialogsCasesPassInOneProcessWhateverRanBefore) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const std::string zelf = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string kiezer = "DirDlgTest.StartsInTheCurrentFolderAndHidesAMissingDefault";
  const std::string dialoog = "SaveAs.ThroughTheFileDialogOnlyTheFileAskedAboutIsReplaced";
  const std::string gevorkt = "SaveAs.OntoAColleaguesReturnOnlyOneTheUserMayWriteIsReplaced";
  bool kiezerEerst = false, kiezerLaatst = false;
  for (int zaad = 1; zaad <= 20 && !(kiezerEerst && kiezerLaatst); ++zaad) {
    // Plain output, and none of gtest's settings of the shell or of this
    // run (its result file, its mark of an early end).
    const std::string opdracht =
        "env -u TEST_PREMATURE_EXIT_FILE -u GTEST_OUTPUT -u GTEST_REPEAT -u GTEST_FAIL_FAST "
        "-u GTEST_ALSO_RUN_DISABLED_TESTS -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u TESTBRIDGE_TEST_ONLY '" +
        zelf + "' --gtest_color=no --gtest_brief=0 --gtest_shuffle --gtest_random_seed=" + std::to_string(zaad) +
        " --gtest_filter=" + kiezer + ":" + dialoog + ":" + gevorkt + " 2>&1";
    FILE* p = ::popen(opdracht.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string uit;
    char blok[4096];
    while (const std::size_t n = std::fread(blok, 1, sizeof blok, p)) uit.append(blok, n);
    const int status = ::pclose(p);
    const std::size_t k = uit.find("[ RUN      ] " + kiezer), d = uit.find("[ RUN      ] " + dialoog);
    ASSERT_NE(k, std::string::npos) << uit;
    ASSERT_NE(d, std::string::npos) << uit;
    SCOPED_TRACE(k < d ? "the chooser first" : "the chooser last");
    (k < d ? kiezerEerst : kiezerLaatst) = true;
    EXPECT_EQ(status, 0) << uit;
    for (const std::string& geval : {kiezer, dialoog, gevorkt})
      EXPECT_NE(uit.find("[       OK ] " + geval), std::string::npos) << uit;
  }
  EXPECT_TRUE(kiezerEerst && kiezerLaatst) << "twenty seeds gave one order only";
}

// Ctrl+S killed in the instant right after the save's exchange (as by
// kill -9), while the program's mark of the open return holds the old
// version, or right before it, where the return bears a second hidden name
// of the save's making; the next start reopens the return, marks it, and
// its save removes what the killed save left under hidden names. A file
// under a hidden name of the same form that the program did not make
// stays.
TEST(ReplacedOnDisk, WhatASaveKilledInItsRenameStepLeftGoesAtTheNextSaveAndNothingElse) {
  struct Geval {
    const char* wat;
    bool naRuil;  // killed right after the exchange (else right before it)
    const char* aangifte;  // the return's bytes after the kill
    std::vector<std::string> verborgen;  // what its hidden names hold then
  };
  const Geval gevallen[] = {
      {"killed right after the exchange", true, "AANGIFTE:nieuw", {"AANGIFTE:oud", "AANGIFTE:oud"}},
      {"killed right before the exchange", false, "AANGIFTE:oud", {"AANGIFTE:nieuw", "AANGIFTE:oud"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    TTermijn termijn;
    BestandsWereld w;
    const std::string pad = w.Bestand("Jansen.E21A", "oud");
    const std::string vreemd = ".Jansen.E21A.tmpAnder1";
    XdgOmgeving::schrijf(w.map + vreemd, "van een ander");
    // The folder's hidden names but the foreign one, with their bytes.
    const auto verborgen = [&] {
      std::vector<std::string> uit;
      for (const auto& e : std::filesystem::directory_iterator(w.map)) {
        const std::string naam = e.path().filename().string();
        if (naam[0] == '.' && naam != vreemd) uit.push_back(Lees(e.path().string()));
      }
      std::sort(uit.begin(), uit.end());
      return uit;
    };
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      BestandsHoofd& h = w.Start();
      if (!h.Leesgegevens(pad, termijn)) ::_exit(2);
      Aangifte().inhoud = "nieuw";
      GegevensGewijzigd = true;
      const auto dood = [] { ::_exit(0); };
      if (g.naRuil)
        platform::test_hooks::afterExchange(dood);
      else
        platform::test_hooks::afterLook(dood);
      h.Opslaan(termijn);
      ::_exit(3);  // not killed where it should have been
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Lees(pad), g.aangifte);
    EXPECT_EQ(verborgen(), g.verborgen);

    BestandsHoofd& h = w.Start();
    ASSERT_EQ(HuidigBestand, w.map + "Jansen") << testing::PrintToString(w.Teksten());
    Aangifte().inhoud = "volgende";
    GegevensGewijzigd = true;
    EXPECT_TRUE(h.Opslaan(termijn)) << testing::PrintToString(w.Teksten());
    EXPECT_EQ(Lees(pad), "AANGIFTE:volgende");
    EXPECT_EQ(verborgen(), std::vector<std::string>{});
    EXPECT_EQ(Lees(w.map + vreemd), "van een ander");
    GegevensGewijzigd = false;
  }
}

// Ctrl+S while two other programs rename their files onto the return's
// name in the save's rename step, the second between its exchange and the
// exchange back: the first then bears the name, the second lies under the
// save's hidden name. Neither is removed, and the box says where the
// second lies; what was typed stays in the window, still changed.
TEST(ReplacedOnDisk, TwoFilesRenamedOntoTheReturnInTheRenameStepBothStayAndTheBoxSaysWhere) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string pad = w.Bestand("Jansen.E21A", "oud");
  ASSERT_TRUE(h.Leesgegevens(pad, termijn));
  Aangifte().inhoud = "hier getypt";
  GegevensGewijzigd = true;
  const auto rivaal = [&](const std::string& inhoud) {
    XdgOmgeving::schrijf(w.map + "rivaal", inhoud);
    ASSERT_EQ(::rename((w.map + "rivaal").c_str(), pad.c_str()), 0);
  };
  platform::test_hooks::afterLook([&] { rivaal("AANGIFTE:eerste rivaal"); });
  platform::test_hooks::afterExchange([&] { rivaal("AANGIFTE:tweede rivaal"); });
  w.meldingen.clear();
  EXPECT_FALSE(h.Opslaan(termijn));
  platform::test_hooks::afterLook(nullptr);
  platform::test_hooks::afterExchange(nullptr);
  EXPECT_EQ(Lees(pad), "AANGIFTE:eerste rivaal");
  std::string verborgen;
  for (const auto& e : std::filesystem::directory_iterator(w.map))
    if (e.path().filename().string()[0] == '.') verborgen = e.path().string();
  ASSERT_FALSE(verborgen.empty());
  EXPECT_EQ(Lees(verborgen), "AANGIFTE:tweede rivaal");
  ASSERT_EQ(w.meldingen.calls().size(), 1u);
  const std::string box = w.meldingen.calls()[0].text;
  EXPECT_EQ(box.rfind("Fout bij het opslaan van " + pad + "\n\r", 0), 0u) << box;
  EXPECT_NE(box.find("onder de naam " + verborgen + " te staan en is daar gelaten."), std::string::npos) << box;
  EXPECT_EQ(Aangifte().inhoud, "hier getypt");
  EXPECT_TRUE(GegevensGewijzigd);
  GegevensGewijzigd = false;
}

// Bestand > Opslaan als... onto a colleague's return in a group folder
// (2775) the user may write in: a return the user may only read (0644) is
// refused before anything is made, the box names it once, with its owner,
// and it stays the very file it was; one the user may write (the group's
// 0664, or a named ACL entry for the user on the colleague's 0600) is
// replaced, keeping its group, and the colleague (65533, in no group) can
// still read and write it. The user's own read-only return is said to be
// read-only. Run as the ordinary user (bxlid1), whose group is the
// folder's. (That a replaced file keeps its mode is the writer's, tested
// with it: this window's stand-in save gives its own, 0600, which the
// colleague's named entry then widens in the mode's group bits, the mask.)
TEST(SaveAs, OntoAColleaguesReturnOnlyOneTheUserMayWriteIsReplaced) {
  TTermijn termijn;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  // What the box of a save that wrote nothing adds to why.
  const std::string kNietsOpgeslagen =
      "\r\nEr is niets opgeslagen. De aangifte blijft open met wat u hebt ingevoerd; sla haar zo nodig met Opslaan "
      "als onder een andere naam of in een andere map op.";
  const std::vector<acl::Regel> gebruikerSchrijft = {
      {acl::Eigenaar, 6}, {acl::Gebruiker, 6, kGewoneGebruiker}, {acl::EigenGroep, 0}, {acl::Masker, 6}, {acl::Anderen, 0}};
  struct Geval {
    const char* waarom;
    uid_t eigenaar;
    mode_t modus;
    std::vector<acl::Regel> regels;
    bool vervangen;
    std::string reden;  // the box's reason where refused
  };
  const Geval gevallen[] = {
      {"the colleague's return the group may only read (0644): refused", 65533, 0644, {}, false,
       "Het bestand (eigenaar: nummer 65533) mag door deze gebruiker niet worden gewijzigd; het wordt niet "
       "vervangen, gewijzigd of verwijderd. Laat de eigenaar of de beheerder de rechten aanpassen." + kNietsOpgeslagen},
      {"the colleague's return the group may write (0664): replaced", 65533, 0664, {}, true, ""},
      {"the colleague's 0600 return with a named entry for the user: replaced", 65533, 0600, gebruikerSchrijft, true,
       ""},
      {"the user's own read-only return (0444): refused as read-only", kGewoneGebruiker, 0444, {}, false,
       "Het bestand is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten van het bestand aan." +
           kNietsOpgeslagen},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string kantoor = w.xdg.map("kantoor");
    // The colleague keeps its rights through a named ACL entry.
    if (g.vervangen && !acl::Ondersteund(kantoor)) {
      overgeslagen.Rij(g.waarom, "the file system keeps no ACLs");
      continue;
    }
    // The settings and the log are the user's.
    openForOtherUsers(kantoor);
    for (const auto& e : std::filesystem::recursive_directory_iterator(w.xdg.tmp.path()))
      ASSERT_EQ(::lchown(e.path().c_str(), kGewoneGebruiker, kGewoneGroep), 0) << e.path();
    ASSERT_EQ(::chown(kantoor.c_str(), 0, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(kantoor.c_str(), 02775), 0);
    const std::string collega = kantoor + "/Pietersen.E21A";
    XdgOmgeving::schrijf(collega, "AANGIFTE:van de collega");
    ASSERT_EQ(::chown(collega.c_str(), g.eigenaar, kGewoneGroep), 0);
    ASSERT_EQ(::chmod(collega.c_str(), g.modus), 0);
    if (!g.regels.empty()) {
      ASSERT_EQ(acl::Zet(collega, g.regels), 0);
    }
    struct stat voor {};
    ASSERT_EQ(::stat(collega.c_str(), &voor), 0);
    Aangifte().inhoud = "van de gebruiker";
    GegevensGewijzigd = true;
    // The dialog asked whether to replace it; Ja. A refusal opens the
    // dialog again, which is cancelled.
    w.dialoog.antwoorden = {collega, ""};
    EXPECT_TRUE(asUserWithoutRights([&] {
      w.meldingen.clear();
      const bool opgeslagen = h.OpslaanAls(termijn);
      // The user's settings cannot be written as this user either; those
      // boxes are their own.
      std::vector<std::string> fouten;
      for (const auto& c : w.meldingen.calls())
        if (c.text.rfind("Fout bij het opslaan van ", 0) == 0) fouten.push_back(c.text);
      const bool goed =
          g.vervangen
              ? opgeslagen && fouten.empty() && HuidigBestand == kantoor + "/Pietersen" && !GegevensGewijzigd
              : !opgeslagen && fouten.size() == 1 &&
                    fouten[0] == "Fout bij het opslaan van " + collega + "\n\r" + g.reden && GegevensGewijzigd;
      if (!goed) {
        std::fprintf(stderr, "opgeslagen %d, %s, gewijzigd %d\n", opgeslagen, HuidigBestand.c_str(), static_cast<bool>(GegevensGewijzigd) ? 1 : 0);
        for (const auto& c : w.meldingen.calls()) std::fprintf(stderr, "melding: %s\n", c.text.c_str());
      }
      return goed;
    }));
    struct stat na {};
    ASSERT_EQ(::stat(collega.c_str(), &na), 0);
    if (g.vervangen) {
      EXPECT_EQ(Lees(collega), "AANGIFTE:van de gebruiker");
      EXPECT_EQ(na.st_uid, kGewoneGebruiker);
      EXPECT_EQ(na.st_gid, kGewoneGroep);
      EXPECT_EQ(na.st_mode & 07777, 0660u);
      EXPECT_EQ(WatMag({65533, 65533, {65533}}, collega), "rw") << "the colleague";
    } else {
      EXPECT_EQ(Lees(collega), "AANGIFTE:van de collega");
      EXPECT_EQ(na.st_ino, voor.st_ino);
      EXPECT_EQ(na.st_uid, g.eigenaar);
      EXPECT_EQ(na.st_mode, voor.st_mode);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kantoor), {}), 1) << "a temporary file was left";
  }
}

TEST(Open, OtherExtensionsAreRefusedAndAnyCaseOfE21AIsAccepted) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  XdgOmgeving::schrijf(w.map + "Jansen.txt", "AANGIFTE:t");
  const std::string klein = w.Bestand("klein.e21a", "k");
  w.dialoog.antwoorden = {w.map + "Jansen.txt", klein};
  EXPECT_TRUE(h.Openen(termijn));
  ASSERT_EQ(w.meldingen.calls().size(), 1u);
  // Named as chosen, with the extension a return has.
  EXPECT_EQ(w.meldingen.calls()[0].text, "Het bestand " + w.map + "Jansen.txt is geen aangiftebestand van "
                                         "Vadavizu ridaderorive 2021 en is niet geopend: de naam van een "
                                         "aangiftebestand eindigt op '.E21A'.");
  EXPECT_EQ(HuidigBestand, w.map + "klein");
  EXPECT_EQ(Aangifte().inhoud, "k");
  // Saved again under its real name.
  Aangifte().inhoud = "k2";
  GegevensGewijzigd = true;
  EXPECT_TRUE(h.Opslaan(termijn));
  EXPECT_EQ(Lees(klein), "AANGIFTE:k2");
  EXPECT_FALSE(Bestaat(w.map + "klein.E21A"));
  // The open dialog as offered.
  const auto& v = w.dialoog.vragen[0];
  EXPECT_FALSE(v.Opslaan);
  EXPECT_TRUE(v.BestandMoetBestaan);
  EXPECT_EQ(v.FilterNaam, "Vadavizu ridaderorive (*.E21A) ");
}

TEST(Open, ReadingTheOpenReturnAgainByItsOwnNameKeepsTheName) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  ASSERT_TRUE(h.Leesgegevens(w.Bestand("Jansen.E21A", "j"), termijn));
  ASSERT_TRUE(h.Leesgegevens(HuidigBestand, termijn));
  EXPECT_EQ(HuidigBestand, w.map + "Jansen");
  EXPECT_EQ(Aangifte().inhoud, "j");
}

TEST(Open, AMissingOrDamagedFileLeavesTheOpenReturnAsItWas) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  ASSERT_TRUE(h.Leesgegevens(w.Bestand("Jansen.E21A", "j"), termijn));
  TIniFile lokaal(w.lokaal());
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Huidige_Bestand", ""), w.map + "Jansen");
  // A change on screen, not saved.
  Aangifte().inhoud = "j, gewijzigd";
  GegevensGewijzigd = true;
  const QString titel = h.windowTitle();
  struct Geval {
    const char* wat;
    std::string bestand;
    std::string melding;
  };
  XdgOmgeving::schrijf(w.map + "Kapot.E21A", "rommel");
  const Geval gevallen[] = {
      {"missing", w.map + "Weg.E21A", "Bestand " + w.map + "Weg.E21A niet gevonden"},
      {"damaged", w.map + "Kapot.E21A", "Fout bij openen van " + w.map + "Kapot.E21A\n\rbeschadigd bestand"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    w.meldingen.clear();
    // "Nee" to the question whether to save.
    w.meldingen.answer(platform::mrNo);
    EXPECT_FALSE(h.OpenBestandNaVraag(g.bestand, termijn));
    const auto c = w.meldingen.calls();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NE(c[0].text.find("U heeft gegevens gewijzigd"), std::string::npos);
    EXPECT_EQ(c[1].text, g.melding);
    EXPECT_EQ(HuidigBestand, w.map + "Jansen");
    EXPECT_EQ(Aangifte().inhoud, "j, gewijzigd");
    EXPECT_TRUE(GegevensGewijzigd);
    EXPECT_EQ(h.windowTitle(), titel);
    EXPECT_EQ(lokaal.ReadString("Boedix2021", "Huidige_Bestand", "?"), w.map + "Jansen");
  }
  EXPECT_EQ(Lees(w.map + "Kapot.E21A"), "rommel");
}

TEST(Open, OneAccurateMessagePerKindOfFailure) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  struct Geval {
    const char* wat;
    std::function<std::string(BestandsWereld&)> maak;  // the file to open
    std::string melding;                                // after the folder's path
    bool onderAndereGebruiker;                          // the file's rights matter
    bool blijftOpen = true;                             // the open return stays as it was
  };
  const Geval gevallen[] = {
      {"not found", [](BestandsWereld&) { return std::string("Weg.E21A"); }, "Bestand @Weg.E21A niet gevonden",
       false},
      {"a folder", [](BestandsWereld& w) { std::filesystem::create_directories(w.map + "Map.E21A"); return std::string("Map.E21A"); },
       "@Map.E21A is een map en geen bestand; er is niets geopend.", false},
      {"damaged", [](BestandsWereld& w) { XdgOmgeving::schrijf(w.map + "Kapot.E21A", "rommel"); return std::string("Kapot.E21A"); },
       "Fout bij openen van @Kapot.E21A\n\rbeschadigd bestand", false},
      {"too large", [](BestandsWereld& w) { w.Bestand("Groot.E21A", std::string(1100 * 1024, 'g')); return std::string("Groot.E21A"); },
       "Fout bij openen van @Groot.E21A\n\rte groot voor een aangifte", false},
      // Read, then a later step failed: the data may be partly in.
      {"failed after reading", [](BestandsWereld& w) { w.Bestand("Half.E21A", "HALF"); return std::string("Half.E21A"); },
       "Fout bij openen van @Half.E21A\n\rherberekening mislukt\n\rLet op: Gegevens kunnen onjuist zijn.", false,
       false},
      {"no right to read",
       [](BestandsWereld& w) {
         const std::string p = w.Bestand("Geheim.E21A", "g");
         std::filesystem::permissions(p, std::filesystem::perms::owner_write);
         return std::string("Geheim.E21A");
       },
       // {ik}: the user the child runs as; the file is root's, as the test made it.
       "Het bestand @Geheim.E21A kan niet worden gelezen: het is van gebruiker root, groep root, rechten 0200, "
       "en deze gebruiker ({ik}) mag het niet lezen. Vraag de eigenaar of de beheerder om leesrechten. "
       "Er is niets geopend.",
       true},
  };
  // In a folder whose name Windows-1252 lacks, the message box shows the
  // folder's real name.
  TOvergeslagenRijen overgeslagen;
  for (const char* folder : {"aangiften", "aangiften/\xC5\x81\xC3\xB3" "d\xC5\xBA"})
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.wat) + " in " + folder);
    if (g.onderAndereGebruiker && !CanRunAsAnotherUser()) {
      overgeslagen.Rij(std::string(g.wat) + " in " + folder, WhyNotAsAnotherUser());
      continue;
    }
    BestandsWereld w;
    w.map = w.xdg.map(folder) + "/";
    BestandsHoofd& h = w.Start();
    ASSERT_TRUE(h.Leesgegevens(w.Bestand("Open.E21A", "open"), termijn));
    const std::string naam = g.maak(w);
    std::string verwacht = g.melding;
    verwacht.replace(verwacht.find('@'), 1, w.map);
    auto controle = [&] {
      if (const std::size_t ik = verwacht.find("{ik}"); ik != std::string::npos) {
        const struct passwd* pw = ::getpwuid(::geteuid());
        verwacht.replace(ik, 4, pw ? pw->pw_name : "nummer " + std::to_string(::geteuid()));
      }
      w.meldingen.clear();
      const bool geopend = h.OpenBestandNaVraag(w.map + naam, termijn);
      const auto c = w.meldingen.calls();
      // As another user the settings cannot be written either; that has
      // its own message. The file gets exactly one, and no other about it.
      int zelfde = 0, andere = 0;
      for (const auto& m : c) {
        // As the message box shows it.
        if (platform::qt::toQString(m.text) == QString::fromUtf8(verwacht.c_str())) ++zelfde;
        else if (m.text.find(naam) != std::string::npos || m.text.find("alleen-lezen") != std::string::npos) ++andere;
      }
      const bool alleenDeze = g.onderAndereGebruiker ? true : c.size() == 1;
      const bool open = g.blijftOpen ? HuidigBestand == w.map + "Open" && Aangifte().inhoud == "open"
                                     : HuidigBestand.empty() && Aangifte().inhoud.empty();
      return !geopend && zelfde == 1 && andere == 0 && alleenDeze && open;
    };
    if (g.onderAndereGebruiker) {
      openForOtherUsers(w.map);
      EXPECT_TRUE(asUserWithoutRights(controle));
    } else {
      EXPECT_TRUE(controle()) << (w.meldingen.calls().empty()
                                      ? std::string("(geen melding)")
                                      : platform::qt::toQString(w.meldingen.calls()[0].text).toStdString());
    }
  }
}

TEST(Open, AReadOnlyFileOpensWithAWarningAndIsNotSaved) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string pad = w.Bestand("Vast.E21A", "v");
  std::filesystem::permissions(pad, std::filesystem::perms::owner_read);
  EXPECT_TRUE(h.OpenBestandNaVraag(pad, termijn));
  ASSERT_EQ(w.meldingen.calls().size(), 1u);
  // Root may replace the file all the same, so the mode alone makes it
  // read-only; any other user is also told that the save could not replace
  // it, and what to do.
  const std::string reden =
      ::geteuid() == 0 ? ""
                       : "\r\nHet bestand is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten van "
                         "het bestand aan, of sla op onder een andere naam met Opslaan als.";
  EXPECT_EQ(w.meldingen.calls()[0].text,
            pad + "\r\nDit is een alleen-lezen bestand.\r\nVeranderingen die u maakt kunnen niet "
                  "worden opgeslagen. " + reden);
  EXPECT_TRUE(h.AlleenLezen());
  EXPECT_NE(h.windowTitle().toStdString().find("(Vergrendeld)"), std::string::npos);
  w.meldingen.clear();
  GegevensGewijzigd = true;
  EXPECT_FALSE(h.Opslaan(termijn));
  ASSERT_EQ(w.meldingen.calls().size(), 1u);
  EXPECT_EQ(w.meldingen.calls()[0].text, "Dit is een alleen-lezen bestand en kan niet worden opgeslagen");
  EXPECT_EQ(Lees(pad), "AANGIFTE:v");
}

// ---------------------------------------------------------------------------
// The recent-file list
// ---------------------------------------------------------------------------

TEST(RecentFiles, OnceEachNewestFirstAndTenKeys) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string a = w.Bestand("A.E21A", "a");
  const std::string b = w.Bestand("B.E21A", "b");
  h.OpenBestandNaVraag(a, termijn);
  h.OpenBestandNaVraag(b, termijn);
  h.OpenBestandNaVraag(a, termijn);
  EXPECT_EQ(Lijst(h), (std::vector<std::string>{w.map + "A", w.map + "B"}));
  h.Nieuw(termijn);
  EXPECT_EQ(Lijst(h), (std::vector<std::string>{"", w.map + "A", w.map + "B"}));
  TIniFile lokaal(w.lokaal());
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Bestandsnaam0", "?"), "");
  EXPECT_EQ(lokaal.ReadString("Boedix2021", "Bestandsnaam1", "?"), w.map + "A");
  // Read back at the next start: the empty entry is skipped, then the
  // start-up puts one on top for the unnamed return.
  w.hoofd.reset();
  BestandsHoofd& h2 = w.Start();
  EXPECT_EQ(Lijst(h2), (std::vector<std::string>{"", w.map + "A", w.map + "B"}));
  // Twelve files: ten keys.
  for (int i = 0; i < 12; ++i) h2.OpenBestandNaVraag(w.Bestand("F" + std::to_string(i) + ".E21A", "f"), termijn);
  EXPECT_EQ(Lijst(h2).size(), 14u);
  std::vector<std::string> sleutels;
  TIniFile(w.lokaal()).ReadSection("Boedix2021", sleutels);
  int n = 0;
  for (const auto& s : sleutels) n += s.rfind("Bestandsnaam", 0) == 0;
  EXPECT_EQ(n, 10);
  EXPECT_EQ(TIniFile(w.lokaal()).ReadString("Boedix2021", "Bestandsnaam0", ""), w.map + "F11");
}

// ---------------------------------------------------------------------------
// Automatic saving
// ---------------------------------------------------------------------------

TEST(AutoSave, SavesOnlyAChangedNamedWritableReturnWithTheSettingOn) {
  TTermijn termijn;
  struct Geval {
    bool gewijzigd, instelling, benoemd, alleenLezen, sluiten;
    bool opgeslagen;
  };
  const Geval gevallen[] = {
      {true, true, true, false, false, true},
      {false, true, true, false, false, false},
      {true, false, true, false, false, false},
      {true, true, false, false, false, false},
      {true, true, true, true, false, false},
      {true, true, true, false, true, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(testing::Message() << g.gewijzigd << g.instelling << g.benoemd << g.alleenLezen
                                    << g.sluiten);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string pad = w.Bestand("Auto.E21A", "oud");
    if (g.benoemd) {
      ASSERT_TRUE(h.Leesgegevens(pad, termijn));
    }
    h.SetAutomatischeOpslag(g.instelling);
    if (g.alleenLezen) h.SetAlleenLezen(true);
    if (g.sluiten) h.ZetAfgesloten();
    Aangifte().inhoud = "nieuw";
    GegevensGewijzigd = g.gewijzigd;
    EXPECT_TRUE(h.AutoOpslagTimer()->isActive());
    EXPECT_EQ(h.AutomatischOpslaan(), g.opgeslagen);
    EXPECT_EQ(Lees(pad), g.opgeslagen ? "AANGIFTE:nieuw" : "AANGIFTE:oud");
    EXPECT_TRUE(h.AutoOpslagTimer()->isActive());
    EXPECT_EQ(h.AutoOpslagTimer()->interval(), 300000);
  }
}

TEST(AutoSave, WaitsForAModalWindowAndRunsOnceItHasClosed) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string pad = w.Bestand("Auto.E21A", "oud");
  ASSERT_TRUE(h.Leesgegevens(pad, termijn));
  h.SetAutomatischeOpslag(true);
  Aangifte().inhoud = "nieuw";
  GegevensGewijzigd = true;
  QDialog modaal;
  modaal.setModal(true);
  modaal.show();
  ASSERT_NE(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(h.AutomatischOpslaan());
  EXPECT_EQ(Lees(pad), "AANGIFTE:oud");
  modaal.hide();
  ASSERT_TRUE(WachtTot([&] { return Lees(pad) == "AANGIFTE:nieuw"; })) << Lees(pad);
  EXPECT_EQ(Lees(pad), "AANGIFTE:nieuw");
  EXPECT_FALSE(GegevensGewijzigd);
}

TEST(AutoSave, AWriteThatFailsHalfWayKeepsTheOldFileAndTheTimerRuns) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string pad = w.Bestand("Auto.E21A", std::string(4000, 'o'));
  ASSERT_TRUE(h.Leesgegevens(pad, termijn));
  const std::string voor = Lees(pad);
  h.SetAutomatischeOpslag(true);
  Aangifte().inhoud = std::string(5000, 'n');
  GegevensGewijzigd = true;
  w.meldingen.clear();
  platform::test_hooks::failAtomicWriteAfter(2048);
  EXPECT_FALSE(h.AutomatischOpslaan());
  platform::test_hooks::failAtomicWriteAfter(-1);
  EXPECT_EQ(Lees(pad), voor);
  ASSERT_EQ(w.meldingen.calls().size(), 1u);
  EXPECT_EQ(w.meldingen.calls()[0].text.rfind("Fout bij het opslaan van " + w.map + "Auto.E21A\n\r", 0), 0u);
  // The writer's reason follows without naming the file again.
  EXPECT_EQ(w.meldingen.calls()[0].text,
            "Fout bij het opslaan van " + w.map + "Auto.E21A\n\rHet bestand kan niet worden geschreven: " +
                platform::systeemFoutTekst(ENOSPC) +
                "\r\nEr is niets opgeslagen. De aangifte blijft open met wat u hebt ingevoerd; sla haar zo nodig met "
                "Opslaan als onder een andere naam of in een andere map op.");
  EXPECT_TRUE(GegevensGewijzigd);
  EXPECT_TRUE(h.AutoOpslagTimer()->isActive());
  // Nothing left beside the file.
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(w.map)) n += e.path().filename() != "Auto.E21A";
  EXPECT_EQ(n, 0);
}

// ---------------------------------------------------------------------------
// The document of the start-up
// ---------------------------------------------------------------------------

// After a run that ended badly its return is reopened, never a file given
// to this start; the reopen notice names every given file that is not that
// return, and says how to open it. The texts as the message box shows them,
// every file by its file's name; the return opened at the end is the
// file's content, not only its name.
TEST(StartDocument, AfterACrashTheRememberedFileIsReopenedAndTheGivenFilesAreNamedAsNotOpened) {
  const std::string heropen = "Vadavizu ridaderorive 2021 werd niet correct afgesloten.\r\nHet desbetreffende "
                              "bestand wordt nu heropend: \r\n@Onthouden.E21A\r\nControleer of er gegevens "
                              "verloren zijn gegaan.";
  const std::string eenNiet = "\r\n\r\nHet bestand dat bij het starten werd opgegeven, is daarom niet geopend:\r\n";
  const std::string eenSlot = "Open het via Bestand \u203A Openen zodra u klaar bent met het heropende bestand.";
  const std::string meerNiet =
      "\r\n\r\nDe bestanden die bij het starten werden opgegeven, zijn daarom niet geopend:\r\n";
  const std::string meerSlot = "Open ze via Bestand \u203A Openen zodra u klaar bent met het heropende bestand.";
  struct Geval {
    const char* waarom;
    std::vector<std::string> argumenten;  // '@' is the returns' folder
    std::string melding;                  // after the reopen notice
    std::string open;                     // at the end of the start
    std::string inhoud;                   // of the return then open
  };
  const Geval gevallen[] = {
      {"no file given", {}, "", "Onthouden", "o"},
      {"another file given", {"@Opdracht.E21A"}, eenNiet + "@Opdracht.E21A\r\n" + eenSlot, "Onthouden", "o"},
      {"a name outside Windows-1252",
       {"@\xC5\x81\xC3\xB3" "d\xC5\xBA.E21A"},
       eenNiet + "@\xC5\x81\xC3\xB3" "d\xC5\xBA.E21A\r\n" + eenSlot,
       "Onthouden",
       "o"},
      {"the reopened return itself, its extension in lower case", {"@Onthouden.e21a"}, "", "Onthouden", "o"},
      {"the reopened return through a link", {"@Koppeling.E21A"}, "", "Onthouden", "o"},
      {"several files, a switch and one of them twice",
       {"@Opdracht.E21A", "/g", "@Ander.E21A", "@Onthouden.E21A", "@Opdracht.E21A"},
       meerNiet + "@Opdracht.E21A\r\n@Ander.E21A\r\n" + meerSlot,
       "Onthouden",
       "o"},
      // The outside caller's own check opens its file after the reopen.
      {"an outside caller's start", {"/s", "@Opdracht.E21A"}, "", "Opdracht", "p"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    const auto invullen = [&w](const std::string& t) { return w.InDeMap(t); };
    w.Bestand("Onthouden.E21A", "o");
    w.Bestand("Opdracht.E21A", "p");
    w.Bestand("Ander.E21A", "a");
    w.Bestand("\xC5\x81\xC3\xB3" "d\xC5\xBA.E21A", "l");
    std::filesystem::create_symlink(w.map + "Onthouden.E21A", w.map + "Koppeling.E21A");
    XdgOmgeving::schrijf(w.lokaal(), "[Boedix2021]\nCorrect_afgesloten=0\nHuidige_Bestand=" + w.map +
                                         "Onthouden\n");
    std::vector<std::string> argumenten;
    for (const std::string& a : g.argumenten) argumenten.push_back(invullen(a));
    w.Start(argumenten);
    ASSERT_EQ(w.meldingen.calls().size(), 1u) << testing::PrintToString(w.Teksten());
    EXPECT_EQ(platform::qt::toQString(w.meldingen.calls()[0].text).toStdString(), invullen(heropen + g.melding));
    EXPECT_EQ(HuidigBestand, w.map + g.open);
    EXPECT_EQ(Aangifte().inhoud, g.inhoud);
    EXPECT_EQ(TIniFile(w.lokaal()).ReadString("Boedix2021", "Correct_afgesloten", "?"), "0");
  }
}

// The program holds one return: of several files given to a start the
// first is opened, and the user is told, by name, which others were not.
TEST(StartDocument, OfSeveralFilesGivenTheFirstOpensAndTheOthersAreNamed) {
  const std::string begin = "U heeft meer dan \u00E9\u00E9n bestand opgegeven. Het programma opent \u00E9\u00E9n "
                            "aangifte tegelijk";
  const std::string slot = "\r\nOpen ze zo nodig via Bestand \u203A Openen.";
  struct Geval {
    const char* waarom;
    std::vector<std::string> argumenten;  // '@' is the returns' folder
    std::vector<std::string> meldingen;
    std::string open;
  };
  const Geval gevallen[] = {
      {"three files",
       {"@A.E21A", "@B.E21A", "@C.E21A"},
       {begin + " en heeft alleen het eerste bestand geopend:\r\n@A.E21A\r\n\r\nNiet geopend:\r\n@B.E21A\r\n@C.E21A\r\n" +
        slot},
       "A"},
      {"the first one missing",
       {"@Weg.E21A", "@B.E21A"},
       {"Bestand @Weg.E21A niet gevonden", begin + ".\r\n\r\nNiet geopend:\r\n@B.E21A\r\n" + slot},
       ""},
      {"one file by two names and a switch", {"A.E21A", "/g", "@A.e21a", "./A.E21A"}, {}, "A"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    const auto invullen = [&w](const std::string& t) { return w.InDeMap(t); };
    for (const char* n : {"A", "B", "C"}) w.Bestand(std::string(n) + ".E21A", n);
    std::filesystem::current_path(w.map);
    XdgOmgeving::schrijf(w.lokaal(), "[Boedix2021]\nCorrect_afgesloten=1\n");
    std::vector<std::string> argumenten;
    for (const std::string& a : g.argumenten) argumenten.push_back(invullen(a));
    w.Start(argumenten);
    std::filesystem::current_path("/");
    std::vector<std::string> verwacht, gezien;
    for (const std::string& m : g.meldingen) verwacht.push_back(invullen(m));
    for (const auto& c : w.meldingen.calls()) gezien.push_back(platform::qt::toQString(c.text).toStdString());
    EXPECT_EQ(gezien, verwacht);
    EXPECT_EQ(HuidigBestand, g.open.empty() ? "" : w.map + g.open);
  }
}

TEST(StartDocument, AReturnSavedUnderANameOutsideWindows1252IsReopenedAfterAKill) {
  TTermijn termijn;
  BestandsWereld w;
  const std::string map = w.xdg.map("aangiften/\xC5\x81\xC3\xB3" "d\xC5\xBA") + "/";
  const std::string naam = map + "\xCF\x88";  // ψ
  int pijp[2];
  ASSERT_EQ(::pipe(pijp), 0);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // The program's run: save as, then wait to be killed.
    ::close(pijp[0]);
    BestandsHoofd& h = w.Start();
    w.dialoog.antwoorden.push_back(naam + ".E21A");
    Aangifte().inhoud = "gered";
    GegevensGewijzigd = true;
    const char klaar = h.OpslaanAls(termijn) ? 'J' : 'N';
    if (::write(pijp[1], &klaar, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(pijp[1]);
  pollfd p{pijp[0], POLLIN, 0};
  char klaar = 0;
  const bool gelezen = ::poll(&p, 1, 60000) == 1 && ::read(pijp[0], &klaar, 1) == 1;
  ::kill(kind, SIGKILL);
  int status = 0;
  ::waitpid(kind, &status, 0);
  ::close(pijp[0]);
  ASSERT_TRUE(gelezen);
  ASSERT_EQ(klaar, 'J');
  ASSERT_TRUE(WIFSIGNALED(status));
  struct stat st {};
  ASSERT_EQ(::stat((naam + ".E21A").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // The settings hold the name itself, not a Windows-1252 rendering of it.
  const std::string instellingen = Lees(w.lokaal());
  EXPECT_NE(instellingen.find("Huidige_Bestand=" + naam + "\n"), std::string::npos) << instellingen;
  EXPECT_NE(instellingen.find("Bestandsnaam0=" + naam + "\n"), std::string::npos) << instellingen;

  // The next start finds the run ended badly and reopens the file.
  BestandsHoofd& h = w.Start();
  ASSERT_EQ(w.meldingen.calls().size(), 1u) << testing::PrintToString(w.Teksten());
  // The notice names the file as it is called, as the message box shows it.
  EXPECT_EQ(platform::qt::toQString(w.meldingen.calls()[0].text).toStdString(),
            "Vadavizu ridaderorive 2021 werd niet correct afgesloten.\r\nHet desbetreffende "
            "bestand wordt nu heropend: \r\n" + naam + ".E21A\r\nControleer of er gegevens verloren zijn gegaan.");
  EXPECT_EQ(HuidigBestand, naam);
  EXPECT_EQ(Aangifte().inhoud, "gered");
  EXPECT_TRUE(h.windowTitle().endsWith(QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA/\xCF\x88")))
      << h.windowTitle().toStdString();
  ASSERT_FALSE(h.BestandsLijst().empty());
  EXPECT_EQ(h.BestandsLijst().front(), naam);
}

TEST(StartDocument, AfterACrashWithoutARememberedFileTheCommandLineFileOpens) {
  BestandsWereld w;
  const std::string opdracht = w.Bestand("Opdracht.E21A", "p");
  XdgOmgeving::schrijf(w.lokaal(), "[Boedix2021]\nCorrect_afgesloten=0\n");
  w.Start({opdracht});
  EXPECT_TRUE(w.meldingen.calls().empty());
  EXPECT_EQ(HuidigBestand, w.map + "Opdracht");
}

TEST(StartDocument, TheCommandLinesFileIsTheFirstArgumentThatIsNoSwitch) {
  BestandsWereld w;
  w.Bestand("Jansen.E21A", "j");
  const std::string s1 = w.xdg.map("aangiften/s1") + "/";
  XdgOmgeving::schrijf(s1 + "Jansen.E21A", "AANGIFTE:s1");
  std::filesystem::current_path(w.map);
  struct Geval {
    std::vector<std::string> argumenten;
    std::string bestand;
  };
  const Geval gevallen[] = {
      {{w.map + "Jansen.E21A"}, w.map + "Jansen"},
      {{s1 + "Jansen.E21A"}, s1 + "Jansen"},  // no cut at "/s"
      {{"Jansen.E21A", "/s"}, w.map + "Jansen"},
      {{"/S"}, ""},
      {{"/s", "/g"}, ""},
      // The outside caller's start: left to that check, which opens it.
      {{"/s", w.map + "Jansen.E21A"}, w.map + "Jansen"},
      {{"/G", w.map + "Jansen.E21A"}, w.map + "Jansen"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.argumenten[0]);
    w.hoofd.reset();
    HuidigBestand.clear();
    w.meldingen.clear();
    XdgOmgeving::schrijf(w.lokaal(), "[Boedix2021]\nCorrect_afgesloten=1\n");
    Aangifte().gelezen = 0;
    w.Start(g.argumenten);
    EXPECT_EQ(HuidigBestand, g.bestand);
    EXPECT_EQ(Aangifte().gelezen, g.bestand.empty() ? 0 : 1);  // read once, never twice
    EXPECT_TRUE(w.meldingen.calls().empty());
    // Without a document, an empty entry on top of the recent files.
    if (g.bestand.empty()) {
      EXPECT_EQ(w.hoofd->BestandsLijst().front(), "");
    }
  }
  std::filesystem::current_path("/");
}

// A file given to a start that is no return of this program is named as the
// user gave it, with why, and nothing is opened; a name without extension
// still means the return of that name, and so does a name with a dot when
// only the return exists.
TEST(StartDocument, AFileGivenIsNamedAsGivenWithWhyWhenItIsNoReturn) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const std::string geenAangifte = " is geen aangiftebestand van Vadavizu ridaderorive 2021 en is niet geopend: "
                                   "de naam van een aangiftebestand eindigt op '.E21A'.";
  struct Geval {
    const char* waarom;
    std::string gegeven;  // '@' is the returns' folder
    std::string melding;  // the one box; '' none
    platform::MsgKind soort;
    std::string open;     // the return open afterwards
  };
  using platform::MsgKind;
  const Geval gevallen[] = {
      {"a file with another extension", "@Brief.txt", "Het bestand @Brief.txt" + geenAangifte, MsgKind::Warning, ""},
      {"last year's extension, to the framework another one", "@Oud.E20A", "Het bestand @Oud.E20A" + geenAangifte,
       MsgKind::Warning, ""},
      {"another extension, missing", "@Weg.txt", "Bestand @Weg.txt niet gevonden", MsgKind::Error, ""},
      {"a plain file without extension and no return of its name", "@Notities",
       "Het bestand @Notities" + geenAangifte, MsgKind::Warning, ""},
      {"a folder given without extension", "@Map", "@Map is een map en geen bestand; er is niets geopend.",
       MsgKind::Error, ""},
      {"a name without extension: the return of that name", "@Jansen", "", MsgKind::Error, "Jansen"},
      {"a name without extension beside a folder of that name: the return", "@Pieters", "", MsgKind::Error,
       "Pieters"},
      {"the return extension in lower case", "@Jansen.e21a", "", MsgKind::Error, "Jansen"},
      {"a return whose name holds a dot, given without its extension", "@jan.sen", "", MsgKind::Error, "jan.sen"},
      {"no file and no return of the name", "@Weg", "Bestand @Weg.E21A niet gevonden", MsgKind::Error, ""},
      {"the return extension, missing: named as given", "@Weg.e21a", "Bestand @Weg.e21a niet gevonden",
       MsgKind::Error, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    w.Bestand("Jansen.E21A", "j");
    w.Bestand("Pieters.E21A", "p");
    w.Bestand("jan.sen.E21A", "s");
    XdgOmgeving::schrijf(w.map + "Brief.txt", "Beste,");
    XdgOmgeving::schrijf(w.map + "Oud.E20A", "AANGIFTE:vorig jaar");
    XdgOmgeving::schrijf(w.map + "Notities", "AANGIFTE:geen");
    std::filesystem::create_directories(w.map + "Map");
    std::filesystem::create_directories(w.map + "Pieters");
    XdgOmgeving::schrijf(w.lokaal(), "[Boedix2021]\nCorrect_afgesloten=1\n");
    w.Start({w.InDeMap(g.gegeven)});
    if (g.melding.empty()) {
      EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
    } else {
      ASSERT_EQ(w.meldingen.calls().size(), 1u) << testing::PrintToString(w.Teksten());
      EXPECT_EQ(platform::qt::toQString(w.meldingen.calls()[0].text).toStdString(), w.InDeMap(g.melding));
      EXPECT_EQ(w.meldingen.calls()[0].kind, g.soort);
    }
    EXPECT_EQ(HuidigBestand, g.open.empty() ? "" : w.map + g.open);
  }
}

// ---------------------------------------------------------------------------
// A return open in another program
// ---------------------------------------------------------------------------
// The other programs are child processes that hold the lock the program
// puts on an open return (tests/support/anderprogramma.h): another process
// is what a second program is, what the system's list of locks names, and
// what can be killed. A colleague's program is such a child as the
// ordinary user bxlid1, which needs root and the tests' own accounts.

namespace {

// The other programs here have no display: whose display it is cannot be told.
const char* const kZelfElders = "in een ander programma van uzelf";

std::string EldersOpenMelding(const std::string& pad, const std::string& waar) {
  return pad + "\r\nDeze aangifte is al geopend " + waar +
         ".\r\nZe wordt hier daarom alleen-lezen geopend: veranderingen die u maakt kunnen niet worden "
         "opgeslagen. Wilt u haar wijzigen, sluit haar dan in dat programma en open haar hier opnieuw.";
}

std::string CollegaElders() { return "in een programma van gebruiker " + platform::ownerName(kGewoneGebruiker); }

// A return file that a colleague may read too.
std::string GedeeldBestand(BestandsWereld& w, const std::string& naam, const std::string& inhoud) {
  const std::string pad = w.Bestand(naam, inhoud);
  std::filesystem::permissions(pad, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                        std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  openForOtherUsers(w.map);
  return pad;
}

struct Houder {
  const char* waarom;
  bool alsCollega;
};
const Houder kHouders[] = {
    {"this user's program on another display", false},
    {"a colleague's program", true},
};

// A colleague's program needs root to be another user: without root its
// row is noted as one that cannot run.
bool KanNiet(const Houder& h, TOvergeslagenRijen& overgeslagen, const std::string& rij) {
  if (!h.alsCollega || ::geteuid() == 0) return false;
  overgeslagen.Rij(rij, "a colleague's program needs root to be another user");
  return true;
}

}  // namespace

TEST(OpenElsewhere, AReturnOpenInAnotherProgramOpensReadOnlyWithOneBoxAndItsFileIsNotSaved) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  TOvergeslagenRijen overgeslagen;
  for (const Houder& hd : kHouders) {
    SCOPED_TRACE(hd.waarom);
    if (KanNiet(hd, overgeslagen, hd.waarom)) continue;
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    ASSERT_TRUE(h.Leesgegevens(w.Bestand("Eigen.E21A", "eigen"), termijn));
    ASSERT_TRUE(IsOpenInEenProgramma(w.map + "Eigen.E21A"));
    const std::string pad = GedeeldBestand(w, "Jansen.E21A", "jansen");
    TAnderProgramma ander(pad, hd.alsCollega);
    ASSERT_TRUE(ander.Houdt());
    w.meldingen.clear();
    EXPECT_TRUE(h.OpenBestandNaVraag(pad, termijn));
    ASSERT_EQ(w.meldingen.calls().size(), 1u) << testing::PrintToString(w.Teksten());
    EXPECT_EQ(w.meldingen.calls()[0].text, EldersOpenMelding(pad, hd.alsCollega ? CollegaElders() : kZelfElders));
    EXPECT_EQ(w.meldingen.calls()[0].kind, platform::MsgKind::Warning);
    // Opened, to be read: its data, its name, and the read-only state.
    EXPECT_EQ(HuidigBestand, w.map + "Jansen");
    EXPECT_EQ(Aangifte().inhoud, "jansen");
    EXPECT_TRUE(h.AlleenLezen());
    EXPECT_TRUE(h.windowTitle().endsWith(" (Vergrendeld)")) << h.windowTitle().toStdString();
    EXPECT_EQ(Lijst(h).front(), w.map + "Jansen");
    // The return it replaced is let go.
    EXPECT_FALSE(IsOpenInEenProgramma(w.map + "Eigen.E21A"));
    // Whatever is typed, nothing of it reaches the file: not by a save, not
    // by the automatic save, not by the question at the close.
    w.meldingen.clear();
    Aangifte().inhoud = "hier getypt";
    GegevensGewijzigd = true;
    EXPECT_FALSE(h.Opslaan(termijn));
    ASSERT_EQ(w.meldingen.calls().size(), 1u);
    EXPECT_EQ(w.meldingen.calls()[0].text, "Dit is een alleen-lezen bestand en kan niet worden opgeslagen");
    h.SetAutomatischeOpslag(true);
    EXPECT_FALSE(h.AutomatischOpslaan());
    EXPECT_TRUE(h.VraagOmOpTeSlaan(termijn));
    EXPECT_EQ(Lees(pad), "AANGIFTE:jansen");
    EXPECT_EQ(Aangifte().geschreven, 0);
    GegevensGewijzigd = false;
  }
}

// Once the other program has closed the return, or was killed, the return
// opens to be changed, and is this program's then. Until it is opened
// again it stays read-only, also through the check that a cancelled open
// dialog makes: what is on screen may be older than the file.
TEST(OpenElsewhere, OnceTheOtherProgramHasEndedTheReturnOpensToBeChangedAgain) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  TOvergeslagenRijen overgeslagen;
  for (const Houder& hd : kHouders)
    for (const bool gedood : {false, true}) {
      const std::string rij = std::string(hd.waarom) + (gedood ? ", killed" : ", closed in order");
      SCOPED_TRACE(rij);
      if (KanNiet(hd, overgeslagen, rij)) continue;
      BestandsWereld w;
      BestandsHoofd& h = w.Start();
      const std::string pad = GedeeldBestand(w, "Jansen.E21A", "jansen");
      auto ander = std::make_unique<TAnderProgramma>(pad, hd.alsCollega);
      ASSERT_TRUE(ander->Houdt());
      ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
      ASSERT_TRUE(h.AlleenLezen());
      if (gedood)
        ander->Dood();
      else
        ander->Sluit();
      ASSERT_FALSE(IsOpenInEenProgramma(pad));
      w.meldingen.clear();
      EXPECT_TRUE(h.ControleerHuidigBestand(pad, termijn));
      EXPECT_TRUE(h.AlleenLezen());
      EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
      EXPECT_FALSE(IsOpenInEenProgramma(pad));

      EXPECT_TRUE(h.OpenBestandNaVraag(pad, termijn));
      EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
      EXPECT_FALSE(h.AlleenLezen());
      EXPECT_FALSE(h.windowTitle().contains("Vergrendeld")) << h.windowTitle().toStdString();
      EXPECT_TRUE(IsOpenInEenProgramma(pad));
      Aangifte().inhoud = "hier gewijzigd";
      GegevensGewijzigd = true;
      EXPECT_TRUE(h.Opslaan(termijn));
      EXPECT_EQ(Lees(pad), "AANGIFTE:hier gewijzigd");
      // And now another program finds it open here.
      EXPECT_TRUE(IsOpenInEenProgramma(pad));
    }
}

// Every save replaces the file: the new one is marked before it bears the
// name, so another program that opens it after the save still finds it
// open; a save under another name moves the mark, a new return lets go.
TEST(OpenElsewhere, ASaveKeepsTheReturnMarkedForEveryOtherProgram) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string pad = w.Bestand("Jansen.E21A", "j");
  ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
  EXPECT_TRUE(IsOpenInEenProgramma(pad));
  struct Opslag {
    const char* waarom;
    std::function<bool()> doe;
  };
  const Opslag opslagen[] = {
      {"Opslaan", [&] { return h.Opslaan(termijn); }},
      {"the automatic save", [&] { return h.AutomatischOpslaan(); }},
      {"Opslaan again", [&] { return h.Opslaan(termijn); }},
  };
  h.SetAutomatischeOpslag(true);
  int n = 0;
  for (const Opslag& o : opslagen) {
    SCOPED_TRACE(o.waarom);
    struct stat voor {};
    ASSERT_EQ(::stat(pad.c_str(), &voor), 0);
    Aangifte().inhoud = "versie " + std::to_string(++n);
    GegevensGewijzigd = true;
    ASSERT_TRUE(o.doe());
    struct stat na {};
    ASSERT_EQ(::stat(pad.c_str(), &na), 0);
    EXPECT_NE(na.st_ino, voor.st_ino);  // a new file
    EXPECT_EQ(Lees(pad), "AANGIFTE:versie " + std::to_string(n));
    EXPECT_TRUE(IsOpenInEenProgramma(pad));
    TAnderProgramma derde(pad);
    EXPECT_FALSE(derde.Houdt());
  }
  const std::string nieuw = w.map + "Pietersen.E21A";
  w.dialoog.antwoorden = {nieuw};
  GegevensGewijzigd = true;
  ASSERT_TRUE(h.OpslaanAls(termijn));
  EXPECT_TRUE(IsOpenInEenProgramma(nieuw));
  EXPECT_FALSE(IsOpenInEenProgramma(pad));
  h.Nieuw(termijn);
  EXPECT_FALSE(IsOpenInEenProgramma(nieuw));
  // An unnamed return saved under a name is marked from its first save on.
  Aangifte().inhoud = "naamloos";
  GegevensGewijzigd = true;
  w.dialoog.antwoorden = {w.map + "Klaassen.E21A"};
  ASSERT_TRUE(h.OpslaanAls(termijn));
  EXPECT_TRUE(IsOpenInEenProgramma(w.map + "Klaassen.E21A"));
  // The window goes: so does the mark.
  w.hoofd.reset();
  EXPECT_FALSE(IsOpenInEenProgramma(w.map + "Klaassen.E21A"));
}

// Opening the open return again keeps its mark; a file that is refused
// takes none and leaves the open return's.
TEST(OpenElsewhere, AReopenKeepsTheMarkAndARefusedFileTakesNone) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string pad = w.Bestand("Jansen.E21A", "j");
  ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
  ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
  EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
  EXPECT_FALSE(h.AlleenLezen());
  EXPECT_TRUE(IsOpenInEenProgramma(pad));
  XdgOmgeving::schrijf(w.map + "Kapot.E21A", "rommel");
  EXPECT_FALSE(h.OpenBestandNaVraag(w.map + "Kapot.E21A", termijn));
  EXPECT_EQ(HuidigBestand, w.map + "Jansen");
  EXPECT_TRUE(IsOpenInEenProgramma(pad));
  EXPECT_FALSE(IsOpenInEenProgramma(w.map + "Kapot.E21A"));
  // A file this user may not write opens read-only without a mark: it
  // keeps no one else from changing it where they may.
  const std::string vast = w.Bestand("Vast.E21A", "v");
  std::filesystem::permissions(vast, std::filesystem::perms::owner_read);
  ASSERT_TRUE(h.OpenBestandNaVraag(vast, termijn));
  EXPECT_TRUE(h.AlleenLezen());
  EXPECT_FALSE(IsOpenInEenProgramma(vast));
  EXPECT_FALSE(IsOpenInEenProgramma(pad));
}

TEST(OpenElsewhere, SaveAsOntoAReturnOpenInAnotherProgramIsRefused) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const std::string weigering =
      "\r\nDeze aangifte is geopend %s en kan daarom niet worden overschreven.\r\nKies een andere naam, of "
      "sluit de aangifte eerst in dat programma.";
  struct Geval {
    const char* waarom;
    bool zelfAlleenLezen;  // the open return is the one open elsewhere
  };
  const Geval gevallen[] = {
      {"another return is open here", false},
      {"the return open here read-only is the one open elsewhere", true},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Houder& hd : kHouders)
    for (const Geval& g : gevallen) {
      const std::string rij = std::string(hd.waarom) + ", " + g.waarom;
      SCOPED_TRACE(rij);
      if (KanNiet(hd, overgeslagen, rij)) continue;
      BestandsWereld w;
      BestandsHoofd& h = w.Start();
      const std::string bezet = GedeeldBestand(w, "Bezet.E21A", "van de ander");
      TAnderProgramma ander(bezet, hd.alsCollega);
      ASSERT_TRUE(ander.Houdt());
      const std::string eigen = g.zelfAlleenLezen ? bezet : w.Bestand("Eigen.E21A", "eigen");
      ASSERT_TRUE(h.OpenBestandNaVraag(eigen, termijn));
      ASSERT_EQ(h.AlleenLezen(), g.zelfAlleenLezen);
      const std::string naam = HuidigBestand, map = DirDitJaar;
      Aangifte().inhoud = "hier getypt";
      GegevensGewijzigd = true;
      w.meldingen.clear();
      w.dialoog.antwoorden = {bezet, ""};
      EXPECT_FALSE(h.OpslaanAls(termijn));
      ASSERT_EQ(w.meldingen.calls().size(), 1u) << testing::PrintToString(w.Teksten());
      std::string verwacht = bezet + weigering;
      verwacht.replace(verwacht.find("%s"), 2, hd.alsCollega ? CollegaElders() : kZelfElders);
      EXPECT_EQ(w.meldingen.calls()[0].text, verwacht);
      EXPECT_EQ(w.dialoog.vragen.size(), 2u);  // the dialog again, for another name
      EXPECT_EQ(Lees(bezet), "AANGIFTE:van de ander");
      EXPECT_EQ(HuidigBestand, naam);
      EXPECT_EQ(DirDitJaar, map);
      EXPECT_TRUE(GegevensGewijzigd);
      EXPECT_EQ(h.AlleenLezen(), g.zelfAlleenLezen);
      EXPECT_EQ(h.windowTitle().endsWith(" (Vergrendeld)"), g.zelfAlleenLezen) << h.windowTitle().toStdString();
      if (!g.zelfAlleenLezen) {
        EXPECT_TRUE(IsOpenInEenProgramma(eigen));
      }
      // Once the other has closed it, it may be written over, and is this
      // program's then.
      ander.Sluit();
      w.meldingen.clear();
      w.dialoog.antwoorden = {bezet};
      EXPECT_TRUE(h.OpslaanAls(termijn)) << testing::PrintToString(w.Teksten());
      EXPECT_EQ(Lees(bezet), "AANGIFTE:hier getypt");
      EXPECT_FALSE(h.AlleenLezen());
      EXPECT_TRUE(IsOpenInEenProgramma(bezet));
      if (!g.zelfAlleenLezen) {
        EXPECT_FALSE(IsOpenInEenProgramma(eigen));
      }
    }
}

// A Save As that fails changes nothing: after its error box and Annuleren
// the return is read-only as before (the title, the colours, the refused
// save), with its name, folder and number. The rows of rights run as an
// ordinary user, to whom a file or folder of another may not be written.
TEST(SaveAs, AFailedSaveAsKeepsTheReadOnlyStateWithTheNameFolderAndNumber) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    bool elders;          // read-only as another program has it open; else by the file's rights
    bool gewoneGebruiker; // the rows of rights
    std::function<std::string(BestandsWereld&)> doel;  // a name that cannot be written
  };
  const auto eenMap = [](BestandsWereld& w) {
    std::filesystem::create_directories(w.map + "Map.E21A");
    return w.map + "Map.E21A";
  };
  const auto dichteMap = [](BestandsWereld& w) {
    // Another's file in a folder this user may not write in.
    const std::string map = w.xdg.map("dicht") + "/";
    XdgOmgeving::schrijf(map + "Doel.E21A", "AANGIFTE:doel");
    std::filesystem::permissions(map + "Doel.E21A", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write |
                                                        std::filesystem::perms::others_read);
    std::filesystem::permissions(map, std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
    openForOtherUsers(map);
    return map + "Doel.E21A";
  };
  const Geval gevallen[] = {
      {"open elsewhere, a folder under the name", true, false, eenMap},
      {"open elsewhere, a folder that is not there", true, false,
       [](BestandsWereld& w) { return w.map + "weg/Doel.E21A"; }},
      {"a file without write permission, a folder under the name", false, false, eenMap},
      {"open elsewhere, another's file in a folder this user may not write", true, true, dichteMap},
      {"another's file this user may not write, the same", false, true, dichteMap},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.gewoneGebruiker && !CanRunAsAnotherUser()) {
      overgeslagen.Rij(g.waarom, WhyNotAsAnotherUser());
      continue;
    }
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string pad = GedeeldBestand(w, "Jansen.E21A", "jansen");
    // The returns' folder open to the ordinary user, who makes nothing else
    // in it; the file one that user may change, unless its rights are what
    // makes it read-only.
    std::filesystem::permissions(w.map, std::filesystem::perms::all);
    if (g.elders && g.gewoneGebruiker)
      std::filesystem::permissions(pad, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                            std::filesystem::perms::others_read |
                                            std::filesystem::perms::others_write);
    if (!g.elders && !g.gewoneGebruiker) std::filesystem::permissions(pad, std::filesystem::perms::owner_read);
    const std::string doel = g.doel(w);
    std::unique_ptr<TAnderProgramma> ander;
    if (g.elders) {
      ander = std::make_unique<TAnderProgramma>(pad);
      ASSERT_TRUE(ander->Houdt());
    }
    const auto controle = [&]() -> bool {
      bool goed = true;
      const auto verwacht = [&goed](bool ok, const std::string& wat) {
        if (!ok) {
          goed = false;
          ADD_FAILURE() << wat;
        }
      };
      w.meldingen.clear();
      verwacht(h.OpenBestandNaVraag(pad, termijn), "opened");
      verwacht(h.AlleenLezen(), "read-only after the open");
      const std::string naam = HuidigBestand, map = DirDitJaar;
      h.SetDocumentNummer(7);
      Aangifte().inhoud = "hier getypt";
      GegevensGewijzigd = true;
      w.meldingen.clear();
      w.dialoog.vragen.clear();
      w.dialoog.antwoorden = {doel, ""};
      verwacht(!h.OpslaanAls(termijn), "the save as failed");
      // As another user the log cannot be written either, which the box
      // of the failed save says too.
      int fouten = 0;
      for (const auto& m : w.meldingen.calls())
        if (m.text.find("Fout bij het opslaan van " + doel + "\n\r") != std::string::npos) ++fouten;
      verwacht(fouten == 1, "one error box: " + testing::PrintToString(w.Teksten()));
      verwacht(w.dialoog.vragen.size() == 2, "the dialog again, then Annuleren");
      verwacht(h.AlleenLezen(), "still read-only");
      verwacht(h.windowTitle().endsWith(" (Vergrendeld)"), "the title: " + h.windowTitle().toStdString());
      verwacht(h.KleurSchema() == 'R', std::string("the read-only colours: ") + h.KleurSchema());
      verwacht(HuidigBestand == naam && DirDitJaar == map && h.DocumentNummer() == 7, "name, folder and number");
      verwacht(GegevensGewijzigd, "still changed");
      // Still refused as before, also after a cancelled open dialog.
      w.dialoog.antwoorden = {""};
      h.Openen(termijn);
      verwacht(h.AlleenLezen(), "still read-only after a cancelled open dialog");
      w.meldingen.clear();
      verwacht(!h.Opslaan(termijn), "the save refused");
      verwacht(Lees(pad) == "AANGIFTE:jansen", "the file unchanged");
      GegevensGewijzigd = false;
      return goed;
    };
    if (g.gewoneGebruiker) {
      EXPECT_TRUE(asUserWithoutRights(controle));
    } else {
      EXPECT_TRUE(controle());
    }
    EXPECT_EQ(Lees(pad), "AANGIFTE:jansen");
    if (g.gewoneGebruiker) {
      EXPECT_EQ(Lees(doel), "AANGIFTE:doel");
    }
  }
}

// The title names the return as it was saved: a changed name shows once
// it is saved (by any save), and a save that failed leaves the title as
// the file is.
TEST(Title, TheTitleFollowsTheReturnAsSaved) {
  TTermijn termijn;
  // The program's title names the deceased; here the test return's text.
  class TitelHoofd : public BestandsHoofd {
   public:
    void VulCaption() override { setWindowTitle(QString::fromStdString(Aangifte().inhoud)); }
  };
  BestandsWereld w;
  w.hoofd.reset(MaakForm<TitelHoofd>());
  w.hoofd->BouwZyl();
  BestandsHoofd& h = *w.hoofd;
  ASSERT_TRUE(h.OpenBestandNaVraag(w.Bestand("Jansen.E21A", "Jansen"), termijn));
  EXPECT_EQ(h.windowTitle(), "Jansen");
  struct Stap {
    const char* waarom;
    std::string naam;
    std::function<bool()> sla;
    bool mislukt;
    std::string titel;
  };
  h.SetAutomatischeOpslag(true);
  const Stap stappen[] = {
      {"Opslaan", "Pietersen", [&] { return h.Opslaan(termijn); }, false, "Pietersen"},
      {"a save that failed", "Klaassen", [&] { return h.Opslaan(termijn); }, true, "Pietersen"},
      {"the automatic save", "de Vries", [&] { return h.AutomatischOpslaan(); }, false, "de Vries"},
      {"Opslaan als", "Bakker",
       [&] {
         w.dialoog.antwoorden = {w.map + "Bakker.E21A"};
         return h.OpslaanAls(termijn);
       },
       false, "Bakker"},
  };
  for (const Stap& s : stappen) {
    SCOPED_TRACE(s.waarom);
    Aangifte().inhoud = s.naam;
    GegevensGewijzigd = true;
    if (s.mislukt) platform::test_hooks::failAtomicWriteAfter(0);
    EXPECT_EQ(s.sla(), !s.mislukt);
    platform::test_hooks::failAtomicWriteAfter(-1);
    EXPECT_EQ(h.windowTitle().toStdString(), s.titel);
  }
  GegevensGewijzigd = false;
  // The return closed (a new return, a read that failed half-way): the
  // title names the emptied return, not the one the screens held.
  h.ResetAlles(termijn);
  EXPECT_EQ(Aangifte().inhoud, "");
  EXPECT_EQ(h.windowTitle().toStdString(), "") << "the title after the reset";
}

// Where the file system keeps no locks a return opens and saves as it
// did, unmarked, and the log says so once. The note is once a run: the
// count starts again here, and the world's own log holds only this test's.
TEST(OpenElsewhere, WithoutLocksAReturnOpensAndSavesAsBefore) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string pad = w.Bestand("Jansen.E21A", "j");
  test_hooks::VergeetMeldingZonderMerk();
  std::string log;
  wtAlg32::GetLogBestandsNaam(log);
  const std::string voor = std::filesystem::exists(log) ? Lees(log) : std::string();
  test_hooks::ZetSlotFout(ENOLCK);
  EXPECT_TRUE(h.OpenBestandNaVraag(pad, termijn));
  EXPECT_TRUE(h.OpenBestandNaVraag(pad, termijn));
  Aangifte().inhoud = "k";
  GegevensGewijzigd = true;
  EXPECT_TRUE(h.Opslaan(termijn));
  test_hooks::ZetSlotFout(0);
  EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
  EXPECT_FALSE(h.AlleenLezen());
  EXPECT_EQ(Lees(pad), "AANGIFTE:k");
  EXPECT_FALSE(IsOpenInEenProgramma(pad));
  const std::string inhoud = Lees(log).substr(voor.size());
  int keer = 0;
  for (auto i = inhoud.find("niet als geopend gemarkeerd"); i != std::string::npos;
       i = inhoud.find("niet als geopend gemarkeerd", i + 1))
    ++keer;
  EXPECT_EQ(keer, 1) << inhoud;
}

// The reopen after a run that ended badly marks the return as any open
// does; where another program has it open meanwhile, it opens read-only
// with that program's box after the reopen notice.
TEST(StartDocument, TheReopenAfterACrashMarksTheReturnOrOpensItReadOnlyWhereItIsOpenElsewhere) {
  for (const bool elders : {false, true}) {
    SCOPED_TRACE(elders ? "open in another program" : "free");
    BestandsWereld w;
    const std::string pad = w.Bestand("Onthouden.E21A", "o");
    XdgOmgeving::schrijf(w.lokaal(), "[Boedix2021]\nCorrect_afgesloten=0\nHuidige_Bestand=" + w.map +
                                         "Onthouden\n");
    std::unique_ptr<TAnderProgramma> ander;
    if (elders) {
      ander = std::make_unique<TAnderProgramma>(pad);
      ASSERT_TRUE(ander->Houdt());
    }
    BestandsHoofd& h = w.Start();
    const auto c = w.Teksten();
    ASSERT_EQ(c.size(), elders ? 2u : 1u) << testing::PrintToString(c);
    EXPECT_NE(c[0].find("werd niet correct afgesloten"), std::string::npos) << c[0];
    if (elders) {
      EXPECT_EQ(c[1], EldersOpenMelding(pad, kZelfElders));
    }
    EXPECT_EQ(HuidigBestand, w.map + "Onthouden");
    EXPECT_EQ(Aangifte().inhoud, "o");
    EXPECT_EQ(h.AlleenLezen(), elders);
    if (ander) ander->Sluit();
    EXPECT_EQ(IsOpenInEenProgramma(pad), !elders);
  }
}

// ---------------------------------------------------------------------------
// A return replaced on disk while it is open here
// ---------------------------------------------------------------------------

namespace {

// The box of a save that found the return replaced on disk.
std::string VervangenMelding(const std::string& pad) {
  return pad +
         "\r\nDeze aangifte is op schijf vervangen sinds u haar hier opende (door een ander programma, een kopie of "
         "het terugzetten van een bestand). Het bestand is niet overschreven; uw wijzigingen zijn niet "
         "opgeslagen.\r\n\r\nJa: uw wijzigingen opslaan onder een andere naam (Opslaan als).\r\nNee: de aangifte "
         "opnieuw openen zoals ze nu op schijf staat; uw wijzigingen vervallen.\r\nAnnuleren: niets doen; uw "
         "wijzigingen staan dan alleen in dit venster.";
}

// The box of a save that found the very file it read or wrote written
// into since (in place, or a copy put back over it).
std::string GewijzigdMelding(const std::string& pad) {
  return pad +
         "\r\nDeze aangifte is op schijf gewijzigd sinds u haar hier opende (door een ander programma, een kopie of "
         "het terugzetten van een bestand). Het bestand is niet overschreven; uw wijzigingen zijn niet "
         "opgeslagen.\r\n\r\nJa: uw wijzigingen opslaan onder een andere naam (Opslaan als).\r\nNee: de aangifte "
         "opnieuw openen zoals ze nu op schijf staat; uw wijzigingen vervallen.\r\nAnnuleren: niets doen; uw "
         "wijzigingen staan dan alleen in dit venster.";
}

// The file that bears the name: its inode.
ino_t Inode(const std::string& pad) {
  struct stat st {};
  return ::stat(pad.c_str(), &st) == 0 ? st.st_ino : 0;
}

int TijdelijkeBestanden(const std::string& map) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(map))
    n += e.path().filename().string().find(".tmp") != std::string::npos;
  return n;
}

}  // namespace

// Open here, then replaced on disk by a rename (mv other a.E21A: another
// program's save, a restore, a copy tool), and perhaps opened by another
// program after that: neither Ctrl+S nor the automatic save writes over
// it. The user is told, once by the automatic save; the replacing file
// keeps its bytes; what was typed here stays in the window, still changed.
TEST(ReplacedOnDisk, NoSaveWritesOverAReturnReplacedSinceItWasOpenedAndTheUserIsTold) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    bool automatisch;   // the automatic save; else Opslaan (Ctrl+S)
    bool andereHouder;  // another program opened the replacing file
  };
  const Geval gevallen[] = {
      {"Ctrl+S, another program has the replacing file open", false, true},
      {"Ctrl+S, nobody has the replacing file open", false, false},
      {"the automatic save, another program has the replacing file open", true, true},
      {"the automatic save, nobody has the replacing file open", true, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string pad = w.Bestand("Jansen.E21A", "eigen");
    ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
    ASSERT_FALSE(h.AlleenLezen());
    const std::string ander = w.Bestand("Ander.E21A", "van de ander");
    ASSERT_EQ(::rename(ander.c_str(), pad.c_str()), 0);
    const ino_t vervanger = Inode(pad);
    std::unique_ptr<TAnderProgramma> houder;
    if (g.andereHouder) {
      houder = std::make_unique<TAnderProgramma>(pad);
      ASSERT_TRUE(houder->Houdt()) << "the replacing file is nobody's here";
    }
    h.SetAutomatischeOpslag(g.automatisch);
    Aangifte().inhoud = "hier getypt";
    GegevensGewijzigd = true;
    w.meldingen.clear();
    // Three tries; each answered Annuleren.
    for (int keer = 0; keer < 3; ++keer) {
      SCOPED_TRACE(keer);
      w.meldingen.answer(platform::mrCancel);
      EXPECT_FALSE(g.automatisch ? h.AutomatischOpslaan() : h.Opslaan(termijn));
      EXPECT_EQ(Lees(pad), "AANGIFTE:van de ander");
      EXPECT_EQ(Inode(pad), vervanger);
      EXPECT_EQ(TijdelijkeBestanden(w.map), 0);
      EXPECT_TRUE(GegevensGewijzigd);
      EXPECT_EQ(Aangifte().inhoud, "hier getypt");
      EXPECT_EQ(HuidigBestand, w.map + "Jansen");
    }
    // Ctrl+S says it each time it is asked; the automatic save once.
    const auto c = w.meldingen.calls();
    ASSERT_EQ(c.size(), g.automatisch ? 1u : 3u) << testing::PrintToString(w.Teksten());
    for (const auto& m : c) {
      EXPECT_EQ(m.text, VervangenMelding(pad));
      EXPECT_EQ(m.kind, platform::MsgKind::Warning);
      EXPECT_EQ(m.buttons, platform::mbYesNoCancel);
      EXPECT_EQ(m.defaultButton, platform::mrCancel);
    }
    EXPECT_EQ(IsOpenInEenProgramma(pad), g.andereHouder);
    if (houder) houder->Sluit();
    GegevensGewijzigd = false;
  }
}

// The box's ways out: Ja saves what was typed under another name (and the
// return is that file then, marked, its saves ordinary again); Nee opens
// the return as it is on disk (read-only where another program has it).
TEST(ReplacedOnDisk, JaSavesUnderAnotherNameAndNeeOpensTheReturnAsItIsOnDisk) {
  TTermijn termijn;
  for (const int antwoord : {platform::mrYes, platform::mrNo}) {
    SCOPED_TRACE(antwoord == platform::mrYes ? "Ja: Opslaan als" : "Nee: opened again");
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string pad = w.Bestand("Jansen.E21A", "eigen");
    ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
    const std::string ander = w.Bestand("Ander.E21A", "van de ander");
    ASSERT_EQ(::rename(ander.c_str(), pad.c_str()), 0);
    TAnderProgramma houder(pad);
    ASSERT_TRUE(houder.Houdt());
    Aangifte().inhoud = "hier getypt";
    GegevensGewijzigd = true;
    w.meldingen.clear();
    w.meldingen.answer(antwoord);
    const std::string gered = w.map + "Gered.E21A";
    w.dialoog.antwoorden = {gered};
    EXPECT_EQ(h.Opslaan(termijn), antwoord == platform::mrYes);
    EXPECT_EQ(Lees(pad), "AANGIFTE:van de ander");
    if (antwoord == platform::mrYes) {
      ASSERT_EQ(w.meldingen.calls().size(), 1u) << testing::PrintToString(w.Teksten());
      EXPECT_EQ(Lees(gered), "AANGIFTE:hier getypt");
      EXPECT_EQ(HuidigBestand, w.map + "Gered");
      EXPECT_FALSE(GegevensGewijzigd);
      EXPECT_TRUE(IsOpenInEenProgramma(gered));
      // From here on its saves are ordinary ones.
      for (int n = 1; n <= 3; ++n) {
        Aangifte().inhoud = "daarna " + std::to_string(n);
        GegevensGewijzigd = true;
        EXPECT_TRUE(h.Opslaan(termijn));
        EXPECT_EQ(Lees(gered), "AANGIFTE:daarna " + std::to_string(n));
      }
      EXPECT_EQ(w.meldingen.calls().size(), 1u) << testing::PrintToString(w.Teksten());
    } else {
      EXPECT_FALSE(Bestaat(gered));
      const auto c = w.Teksten();
      ASSERT_EQ(c.size(), 2u) << testing::PrintToString(c);
      EXPECT_EQ(c[0], VervangenMelding(pad));
      EXPECT_EQ(c[1], EldersOpenMelding(pad, kZelfElders));
      EXPECT_EQ(Aangifte().inhoud, "van de ander");
      EXPECT_TRUE(h.AlleenLezen());
      EXPECT_FALSE(GegevensGewijzigd);
    }
    EXPECT_EQ(TijdelijkeBestanden(w.map), 0);
    GegevensGewijzigd = false;
  }
}

// The user's own return saves as often as the user likes, also through a
// link the user set up in the user's own home, and after a Save As: the
// check never stands in the way of the user's own file.
TEST(ReplacedOnDisk, TheUsersOwnReturnSavesEveryTimeAlsoThroughTheirOwnLinkAndAfterSaveAs) {
  TTermijn termijn;
  for (const bool viaKoppeling : {false, true}) {
    SCOPED_TRACE(viaKoppeling ? "opened through a link in the user's home" : "the file itself");
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    std::string pad = w.Bestand("Jansen.E21A", "0");
    if (viaKoppeling) {
      std::filesystem::create_directories(w.map + "echt");
      ASSERT_EQ(::rename(pad.c_str(), (w.map + "echt/Jansen.E21A").c_str()), 0);
      ASSERT_EQ(::symlink("echt/Jansen.E21A", pad.c_str()), 0);
    }
    ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
    h.SetAutomatischeOpslag(true);
    w.meldingen.clear();
    for (int n = 1; n <= 8; ++n) {
      SCOPED_TRACE(n);
      Aangifte().inhoud = std::to_string(n);
      GegevensGewijzigd = true;
      EXPECT_TRUE(n % 2 ? h.Opslaan(termijn) : h.AutomatischOpslaan());
      EXPECT_EQ(Lees(pad), "AANGIFTE:" + std::to_string(n));
      EXPECT_TRUE(IsOpenInEenProgramma(pad));
    }
    if (viaKoppeling) {
      EXPECT_TRUE(std::filesystem::is_symlink(pad));
    }
    const std::string nieuw = w.map + "Pietersen.E21A";
    w.dialoog.antwoorden = {nieuw};
    GegevensGewijzigd = true;
    ASSERT_TRUE(h.OpslaanAls(termijn));
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE(n);
      Aangifte().inhoud = "na opslaan als " + std::to_string(n);
      GegevensGewijzigd = true;
      EXPECT_TRUE(n % 2 ? h.Opslaan(termijn) : h.AutomatischOpslaan());
      EXPECT_EQ(Lees(nieuw), "AANGIFTE:na opslaan als " + std::to_string(n));
      EXPECT_TRUE(IsOpenInEenProgramma(nieuw));
    }
    // And Save As back onto its first name, which it lets go of.
    w.dialoog.antwoorden = {pad};
    Aangifte().inhoud = "terug";
    GegevensGewijzigd = true;
    ASSERT_TRUE(h.OpslaanAls(termijn));
    Aangifte().inhoud = "terug en opgeslagen";
    GegevensGewijzigd = true;
    EXPECT_TRUE(h.Opslaan(termijn));
    EXPECT_EQ(Lees(pad), "AANGIFTE:terug en opgeslagen");
    EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
    EXPECT_EQ(TijdelijkeBestanden(w.map), 0);
  }
}

// While the box that says the return is open elsewhere (or can only be
// read) shows, the window behind it already shows that return, read-only:
// its name in the title with "(Vergrendeld)", never "(naamloos)" with
// fields that look editable.
TEST(OpenElsewhere, WhileTheBoxShowsTheWindowShowsTheReturnReadOnly) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    bool elders;  // else a read-only file
  };
  const Geval gevallen[] = {
      {"open in another program", true},
      {"a read-only file", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    ASSERT_TRUE(h.OpenBestandNaVraag(w.Bestand("Eerder.E21A", "eerder"), termijn));
    const std::string pad = w.Bestand("Jansen.E21A", "jansen");
    std::unique_ptr<TAnderProgramma> houder;
    if (g.elders) {
      houder = std::make_unique<TAnderProgramma>(pad);
      ASSERT_TRUE(houder->Houdt());
    } else {
      std::filesystem::permissions(pad, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    }
    // What the window shows at the moment the box is shown.
    struct Toestand {
      QString titel;
      bool alleenLezen = false, schermAlleenLezen = false;
      std::string bestand, inhoud;
    };
    std::vector<Toestand> gezien;
    struct Kijker : platform::MessageService {
      std::function<void()> kijk;
      platform::RecordingMessageService* door = nullptr;
      int show(const std::string& t, platform::MsgKind k, unsigned b, int hc) override {
        kijk();
        return door->show(t, k, b, hc);
      }
    } kijker;
    kijker.door = &w.meldingen;
    kijker.kijk = [&] {
      TZylSubForm* s = h.HuidigeSubForm();
      gezien.push_back({h.windowTitle(), h.AlleenLezen(), s && s->GetAlleenLezen(), HuidigBestand,
                        Aangifte().inhoud});
    };
    platform::setMessageService(&kijker);
    w.meldingen.clear();
    EXPECT_TRUE(h.OpenBestandNaVraag(pad, termijn));
    platform::setMessageService(&w.meldingen);
    ASSERT_EQ(gezien.size(), 1u) << testing::PrintToString(w.Teksten());
    const Toestand& t = gezien[0];
    EXPECT_TRUE(t.titel.contains(QString::fromStdString(w.map + "Jansen"))) << t.titel.toStdString();
    EXPECT_TRUE(t.titel.endsWith(" (Vergrendeld)")) << t.titel.toStdString();
    EXPECT_FALSE(t.titel.contains("naamloos")) << t.titel.toStdString();
    EXPECT_TRUE(t.alleenLezen);
    EXPECT_TRUE(t.schermAlleenLezen);
    EXPECT_EQ(t.bestand, w.map + "Jansen");
    EXPECT_EQ(t.inhoud, "jansen");
    // And after the box, as before.
    EXPECT_TRUE(h.AlleenLezen());
    EXPECT_EQ(Aangifte().inhoud, "jansen");
    if (houder) houder->Sluit();
  }
}

// ---------------------------------------------------------------------------
// A return changed on disk in place, or its folder moved, while it is open
// here; as the ordinary user who has it open
// ---------------------------------------------------------------------------

namespace {

// What went wrong in a step that runs in a child process (as the ordinary
// user), said on the shared error output; empty when all went well.
struct Bevindingen {
  std::string tekst;
  void Zie(bool goed, const std::string& wat) {
    if (!goed) tekst += wat + "\n";
  }
  bool Goed(const std::vector<std::string>& meldingen) const {
    if (tekst.empty()) return true;
    std::fprintf(stderr, "%s", tekst.c_str());
    for (const std::string& m : meldingen) std::fprintf(stderr, "melding: %s\n", m.c_str());
    return false;
  }
};

// The world's files become the user's (bxlid1 under root), and stap runs
// as that user.
bool AlsDeGebruiker(BestandsWereld& w, const std::function<bool()>& stap) {
  if (::geteuid() == 0) {
    openForOtherUsers(w.map);
    for (const auto& e : std::filesystem::recursive_directory_iterator(w.xdg.tmp.path()))
      if (::lchown(e.path().c_str(), kGewoneGebruiker, kGewoneGroep) != 0) return false;
  }
  return asUserWithoutRights(stap);
}

// Runs a tool as the user's shell does; true when it succeeded.
bool Draai(const std::string& opdracht) { return std::system(opdracht.c_str()) == 0; }

// Every "{x}" in t replaced by its value.
std::string Vul(std::string t, const std::vector<std::pair<std::string, std::string>>& waarden) {
  for (const auto& [naam, waarde] : waarden)
    for (std::size_t i; (i = t.find(naam)) != std::string::npos;) t.replace(i, naam.size(), waarde);
  return t;
}

// The box of a save whose folder is no longer the one the return came from.
std::string MapVervangenMelding(const std::string& pad) {
  return pad +
         "\r\nDe map waaruit u deze aangifte opende, is sindsdien verplaatst, verwijderd of door een andere map "
         "vervangen (door een ander programma of een andere gebruiker). Er is niets opgeslagen, ook niet in de "
         "map die nu onder die naam staat; uw wijzigingen zijn niet opgeslagen.\r\n\r\nJa: uw wijzigingen opslaan "
         "onder een andere naam (Opslaan als).\r\nNee: de aangifte opnieuw openen zoals ze nu op schijf staat; uw "
         "wijzigingen vervallen.\r\nAnnuleren: niets doen; uw wijzigingen staan dan alleen in dit venster.";
}

const char* const kOpslaanVraag =
    "Vadavizu ridaderorive 2021 : U heeft gegevens gewijzigd\n\rmaar het bestand nog niet opgeslagen.\n\rWilt u het "
    "bestand opslaan?";

// The commands that save the open return under its own name.
enum class Opdracht { CtrlS, Automatisch, OpslaanAlsErop, SluitenMetJa };
struct TOpdracht {
  const char* waarom;
  Opdracht opdracht;
};
const TOpdracht kOpdrachten[] = {
    {"Ctrl+S", Opdracht::CtrlS},
    {"the automatic save", Opdracht::Automatisch},
    {"Save As onto the open file", Opdracht::OpslaanAlsErop},
    {"the close's question answered Ja", Opdracht::SluitenMetJa},
};

}  // namespace

// Another tool changes the open return, in place (its inode kept) or by a
// rename, after it was opened here; then each command that saves it under
// its own name. Nothing the tool wrote is lost, and the user is told: the
// box that it was changed on disk (Annuleren), or, for Save As onto it,
// the question whether to replace a file changed since it was read (Nee).
// What was typed stays in the window, still changed.
TEST(ChangedOnDisk, NoCommandWritesOverWhatAnotherToolWroteIntoOrOverTheOpenReturn) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  // {p} the return, {a} another file of its folder, {k} an older copy of
  // the return with as many bytes, given the return's modification time
  // before the open (a backup of it), {d} the folder.
  struct Gereedschap {
    const char* waarom;
    const char* opdracht;
    const char* wordt;  // what the return then holds
    bool inPlaats;      // the file read written into: "gewijzigd"; else another put there: "vervangen"
  };
  const Gereedschap gereedschappen[] = {
      {"cp of another file onto it (in place)", "cp '{a}' '{p}'", "AANGIFTE:van de ander", true},
      {"cat > (in place)", "cat '{a}' > '{p}'", "AANGIFTE:van de ander", true},
      {"cp -p of an older copy: same inode, size and modification time", "cp -p '{k}' '{p}'", "AANGIFTE:oude!",
       true},
      {"truncate and write (in place)", "truncate -s 0 '{p}' && printf 'AANGIFTE:ingekort' >> '{p}'",
       "AANGIFTE:ingekort", true},
      {"mv (by rename)", "mv '{a}' '{p}'", "AANGIFTE:van de ander", false},
      {"a copy under a temporary name renamed over it (rsync)", "cp '{a}' '{d}.Jansen.E21A.Xq3z9a' && mv "
       "'{d}.Jansen.E21A.Xq3z9a' '{p}'", "AANGIFTE:van de ander", false},
  };
  for (const Gereedschap& g : gereedschappen) {
    for (const TOpdracht& o : kOpdrachten) {
      SCOPED_TRACE(std::string(g.waarom) + ", then " + o.waarom);
      BestandsWereld w;
      BestandsHoofd& h = w.Start();
      const std::string pad = w.Bestand("Jansen.E21A", "eigen");
      const std::string ander = w.Bestand("Ander.E21A", "van de ander");
      const std::string kopie = w.Bestand("Kopie.E21A", "oude!");
      const std::string opdracht = Vul(g.opdracht, {{"{p}", pad}, {"{a}", ander}, {"{k}", kopie}, {"{d}", w.map}});
      EXPECT_TRUE(AlsDeGebruiker(w, [&] {
        Bevindingen b;
        b.Zie(Draai("touch -r '" + pad + "' '" + kopie + "'"), "touch");
        b.Zie(h.OpenBestandNaVraag(pad, termijn) && !h.AlleenLezen(), "not opened to be changed");
        Aangifte().inhoud = "hier getypt";
        GegevensGewijzigd = true;
        // Later than the open by more than the clock's step.
        ::usleep(50000);
        b.Zie(Draai(opdracht), "the tool failed");
        w.meldingen.clear();
        std::vector<std::string> verwacht;
        const std::string box = g.inPlaats ? GewijzigdMelding(pad) : VervangenMelding(pad);
        switch (o.opdracht) {
          case Opdracht::CtrlS:
            w.meldingen.answer(platform::mrCancel);
            b.Zie(!h.Opslaan(termijn), "saved");
            verwacht = {box};
            break;
          case Opdracht::Automatisch:
            // Said once; tried again at the next turn.
            h.SetAutomatischeOpslag(true);
            w.meldingen.answer(platform::mrCancel);
            b.Zie(!h.AutomatischOpslaan() && !h.AutomatischOpslaan(), "saved");
            verwacht = {box};
            break;
          case Opdracht::OpslaanAlsErop: {
            w.dialoog.antwoorden = {pad, ""};
            w.meldingen.answer(platform::mrNo);
            b.Zie(!h.OpslaanAls(termijn), "saved");
            const auto c = w.meldingen.calls();
            b.Zie(c.size() == 1 && c[0].buttons == platform::mbYesNo && c[0].defaultButton == platform::mrNo,
                  "not one question with Nee the default");
            verwacht = {pad +
                        "\r\nDit bestand is gewijzigd nadat de aangifte op dit scherm eruit werd gelezen: wat hier "
                        "staat, kan ouder zijn dan wat er nu in staat.\r\nWilt u het toch vervangen door de aangifte "
                        "van dit scherm? Wat sindsdien in het bestand is opgeslagen, gaat dan verloren."};
            b.Zie(HuidigBestand == w.map + "Jansen", "the name changed");
            break;
          }
          case Opdracht::SluitenMetJa:
            w.meldingen.answer(platform::mrYes);
            w.meldingen.answer(platform::mrCancel);
            b.Zie(!h.VraagOmOpTeSlaan(termijn), "closed");
            verwacht = {kOpslaanVraag, box};
            break;
        }
        b.Zie(w.Teksten() == verwacht, "not the boxes expected");
        b.Zie(Lees(pad) == g.wordt, "the tool's bytes are gone: " + Lees(pad));
        b.Zie(GegevensGewijzigd && Aangifte().inhoud == "hier getypt", "what was typed is lost");
        b.Zie(TijdelijkeBestanden(w.map) == 0, "a temporary file was left");
        GegevensGewijzigd = false;
        return b.Goed(w.Teksten());
      }));
      GegevensGewijzigd = false;
    }
  }
}

// The user's own saves in a row, by every command, of the file itself and
// through the user's own link: each saves, without a box but the close's
// question, as the ordinary user.
TEST(ChangedOnDisk, TheUsersOwnSavesInARowStillSaveAlsoThroughTheirOwnLink) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  for (const bool viaKoppeling : {false, true}) {
    SCOPED_TRACE(viaKoppeling ? "through the user's own link" : "the file itself");
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string pad = w.Bestand("Jansen.E21A", "0");
    std::string echt = pad;
    if (viaKoppeling) {
      std::filesystem::create_directories(w.map + "echt");
      echt = w.map + "echt/Jansen.E21A";
      ASSERT_EQ(::rename(pad.c_str(), echt.c_str()), 0);
      ASSERT_EQ(::symlink("echt/Jansen.E21A", pad.c_str()), 0);
    }
    EXPECT_TRUE(AlsDeGebruiker(w, [&] {
      Bevindingen b;
      b.Zie(h.OpenBestandNaVraag(pad, termijn) && !h.AlleenLezen(), "not opened to be changed");
      w.meldingen.clear();
      int n = 0;
      for (int ronde = 0; ronde < 2; ++ronde) {
        for (const TOpdracht& o : kOpdrachten) {
          const std::string inhoud = std::to_string(++n);
          Aangifte().inhoud = inhoud;
          GegevensGewijzigd = true;
          h.SetAutomatischeOpslag(o.opdracht == Opdracht::Automatisch);
          bool opgeslagen = false;
          switch (o.opdracht) {
            case Opdracht::CtrlS: opgeslagen = h.Opslaan(termijn); break;
            case Opdracht::Automatisch: opgeslagen = h.AutomatischOpslaan(); break;
            case Opdracht::OpslaanAlsErop:
              w.dialoog.antwoorden = {pad};
              opgeslagen = h.OpslaanAls(termijn);
              break;
            case Opdracht::SluitenMetJa:
              w.meldingen.answer(platform::mrYes);
              opgeslagen = h.VraagOmOpTeSlaan(termijn, TZylHoofdForm::TNaVraag::BlijftOpen);
              break;
          }
          b.Zie(opgeslagen && !GegevensGewijzigd, std::string(o.waarom) + " did not save " + inhoud);
          b.Zie(Lees(pad) == "AANGIFTE:" + inhoud, std::string(o.waarom) + ": " + Lees(pad));
          b.Zie(IsOpenInEenProgramma(echt), "the mark went");
        }
      }
      b.Zie(std::filesystem::is_symlink(pad) == viaKoppeling, "the link went");
      for (const std::string& t : w.Teksten()) b.Zie(t == kOpslaanVraag, "a box: " + t);
      b.Zie(TijdelijkeBestanden(w.map) == 0, "a temporary file was left");
      GegevensGewijzigd = false;
      return b.Goed(w.Teksten());
    }));
    GegevensGewijzigd = false;
  }
}

// The return's folder moved, removed, or another put in its place (a
// colleague's mv in the shared office folder) while it is open: a save
// makes nothing in the folder now at that path, nor anywhere else, and
// says so; the file that was opened keeps its bytes. The name alone
// removed from the very folder it was opened from is made again there.
TEST(ChangedOnDisk, ASaveLandsOnlyInTheFolderTheReturnWasOpenedFrom) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    const char* opdracht;  // {t} the return's folder, {k} the office folder
    bool automatisch;
    bool opgeslagen;       // else the folder's box, and nothing made
    bool kopie = false;    // the new folder holds a copy of the return under its name
  };
  const Geval gevallen[] = {
      {"swapped: moved aside and a new one made", "mv '{t}' '{k}team.oud' && mkdir -m 2777 '{t}'", false, false},
      {"swapped for one holding a copy of the return",
       "mv '{t}' '{k}team.oud' && mkdir -m 2777 '{t}' && cp -p '{k}team.oud/Jansen.E21A' '{t}/'", false, false,
       true},
      {"swapped, the automatic save", "mv '{t}' '{k}team.oud' && mkdir -m 2777 '{t}'", true, false},
      {"moved", "mv '{t}' '{k}team.oud'", false, false},
      {"removed (its file moved out first)",
       "mkdir '{k}team.oud' && mv '{t}/Jansen.E21A' '{k}team.oud/' && rmdir '{t}'", false, false},
      {"the name removed from its own folder", "rm '{t}/Jansen.E21A'", false, true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    BestandsWereld w;
    BestandsHoofd& h = w.Start();
    const std::string team = w.map + "team";
    std::filesystem::create_directories(team);
    ASSERT_EQ(::chmod(team.c_str(), 02770), 0);
    XdgOmgeving::schrijf(team + "/Jansen.E21A", "AANGIFTE:eigen");
    const std::string pad = team + "/Jansen.E21A";
    const std::string opdracht = Vul(g.opdracht, {{"{t}", team}, {"{k}", w.map}});
    EXPECT_TRUE(AlsDeGebruiker(w, [&] {
      Bevindingen b;
      b.Zie(h.OpenBestandNaVraag(pad, termijn) && !h.AlleenLezen(), "not opened to be changed");
      Aangifte().inhoud = "hier getypt";
      GegevensGewijzigd = true;
      b.Zie(Draai(opdracht), "the move failed");
      w.meldingen.clear();
      w.meldingen.answer(platform::mrCancel);
      h.SetAutomatischeOpslag(g.automatisch);
      const bool opgeslagen = g.automatisch ? h.AutomatischOpslaan() : h.Opslaan(termijn);
      b.Zie(opgeslagen == g.opgeslagen, "saved: " + std::to_string(opgeslagen));
      if (g.opgeslagen) {
        b.Zie(w.Teksten().empty(), "a box");
        b.Zie(Lees(pad) == "AANGIFTE:hier getypt", "not made again: " + Lees(pad));
      } else {
        b.Zie(w.Teksten() == std::vector<std::string>{MapVervangenMelding(pad)}, "not the folder's box");
        b.Zie(GegevensGewijzigd && Aangifte().inhoud == "hier getypt", "what was typed is lost");
        b.Zie(Lees(w.map + "team.oud/Jansen.E21A") == "AANGIFTE:eigen", "the file opened changed");
        std::error_code ec;
        if (g.kopie)
          b.Zie(std::distance(std::filesystem::directory_iterator(team, ec), {}) == 1 &&
                    Lees(pad) == "AANGIFTE:eigen",
                "the copy in the new folder changed: " + Lees(pad));
        else
          b.Zie(!std::filesystem::exists(team, ec) || std::filesystem::is_empty(team, ec), "made in the new folder");
        for (const auto& e : std::filesystem::recursive_directory_iterator(w.map))
          b.Zie(e.path().filename() != "Jansen.E21A" || e.path() == w.map + "team.oud/Jansen.E21A" ||
                    (g.kopie && e.path() == pad),
                "made elsewhere: " + e.path().string());
      }
      GegevensGewijzigd = false;
      return b.Goed(w.Teksten());
    }));
    GegevensGewijzigd = false;
  }
}

// Save As onto a return of the user's that the user may replace but not
// read (0200): its one look records it all the same, so another program's
// file renamed onto it before the save's rename is not replaced, and the
// box says so. As the ordinary user.
TEST(ChangedOnDisk, SaveAsOntoAnUnreadableReturnReplacesOnlyTheFileItLookedAt) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string pad = w.Bestand("Jansen.E21A", "eigen");
  const std::string doel = w.Bestand("Pietersen.E21A", "pietersen");
  EXPECT_TRUE(AlsDeGebruiker(w, [&] {
    Bevindingen b;
    b.Zie(::chmod(doel.c_str(), 0200) == 0, "chmod");
    b.Zie(h.OpenBestandNaVraag(pad, termijn) && !h.AlleenLezen(), "not opened to be changed");
    Aangifte().inhoud = "hier getypt";
    GegevensGewijzigd = true;
    fakes::BestandsHaken::voorPlaatsenStap = [&] {
      XdgOmgeving::schrijf(w.map + "rivaal", "AANGIFTE:van de rivaal");
      b.Zie(::rename((w.map + "rivaal").c_str(), doel.c_str()) == 0, "rename");
    };
    w.meldingen.clear();
    w.dialoog.antwoorden = {doel, ""};
    b.Zie(!h.OpslaanAls(termijn), "saved");
    fakes::BestandsHaken::voorPlaatsenStap = nullptr;
    b.Zie(Lees(doel) == "AANGIFTE:van de rivaal", "the rival was replaced: " + Lees(doel));
    b.Zie(w.Teksten().size() == 1 && w.Teksten()[0].find("niet overschreven") != std::string::npos, "not told");
    b.Zie(GegevensGewijzigd && Aangifte().inhoud == "hier getypt", "what was typed is lost");
    GegevensGewijzigd = false;
    return b.Goed(w.Teksten());
  }));
  GegevensGewijzigd = false;
}

// ---------------------------------------------------------------------------
// What a save records, and what counts as a change of the file it recorded
// ---------------------------------------------------------------------------

namespace {

// The open return saved under its own name by command o, answering the
// close's question Ja; true when it saved.
bool SlaOpMet(BestandsHoofd& h, BestandsWereld& w, Opdracht o, const std::string& pad, TTermijn& termijn) {
  h.SetAutomatischeOpslag(o == Opdracht::Automatisch);
  switch (o) {
    case Opdracht::CtrlS: return h.Opslaan(termijn);
    case Opdracht::Automatisch: return h.AutomatischOpslaan();
    case Opdracht::OpslaanAlsErop: w.dialoog.antwoorden = {pad}; return h.OpslaanAls(termijn);
    case Opdracht::SluitenMetJa:
      w.meldingen.answer(platform::mrYes);
      return h.VraagOmOpTeSlaan(termijn, TZylHoofdForm::TNaVraag::BlijftOpen);
  }
  return false;
}

}  // namespace

// Another program renames its file onto the return's name in the very
// moment after a save's own rename. That save did place its file, and
// recorded that file, not what bears the name after it: the next save, by
// each command, finds another's file under the name, replaces nothing and
// says so; the rival keeps its bytes, what was typed stays in the window.
// Also through the user's own link, whose target the rival takes.
TEST(ChangedOnDisk, AFileRenamedOntoTheNameRightAfterASaveIsNotTakenForTheFileItSaved) {
  TTermijn termijn;
  for (const bool viaKoppeling : {false, true}) {
    for (const TOpdracht& o : kOpdrachten) {
      SCOPED_TRACE(std::string(viaKoppeling ? "through the user's own link" : "the file itself") +
                   ", the next save by " + o.waarom);
      BestandsWereld w;
      BestandsHoofd& h = w.Start();
      const std::string pad = w.Bestand("Jansen.E21A", "eigen");
      std::string echt = pad;
      if (viaKoppeling) {
        std::filesystem::create_directories(w.map + "echt");
        echt = w.map + "echt/Jansen.E21A";
        ASSERT_EQ(::rename(pad.c_str(), echt.c_str()), 0);
        ASSERT_EQ(::symlink("echt/Jansen.E21A", pad.c_str()), 0);
      }
      ASSERT_TRUE(h.OpenBestandNaVraag(pad, termijn));
      const std::string rivaal = w.Bestand("Rivaal.E21A", "van de rivaal");
      bool gedraaid = false;
      platform::test_hooks::afterAtomicRename(
          [&] { gedraaid = ::rename(rivaal.c_str(), echt.c_str()) == 0; }, "Jansen.E21A");
      Aangifte().inhoud = "eerste";
      GegevensGewijzigd = true;
      w.meldingen.clear();
      EXPECT_TRUE(h.Opslaan(termijn));
      platform::test_hooks::afterAtomicRename({});
      ASSERT_TRUE(gedraaid) << "the rival's rename did not run";
      EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
      ASSERT_EQ(Lees(pad), "AANGIFTE:van de rivaal");
      // The next save: the box (or, for Save As onto it, the question).
      Aangifte().inhoud = "tweede";
      GegevensGewijzigd = true;
      w.meldingen.clear();
      std::vector<std::string> verwacht;
      switch (o.opdracht) {
        case Opdracht::OpslaanAlsErop:
          w.meldingen.answer(platform::mrNo);
          w.dialoog.antwoorden = {pad, ""};
          EXPECT_FALSE(h.OpslaanAls(termijn));
          verwacht = {pad +
                      "\r\nDit bestand is gewijzigd nadat de aangifte op dit scherm eruit werd gelezen: wat hier "
                      "staat, kan ouder zijn dan wat er nu in staat.\r\nWilt u het toch vervangen door de aangifte "
                      "van dit scherm? Wat sindsdien in het bestand is opgeslagen, gaat dan verloren."};
          break;
        case Opdracht::SluitenMetJa:
          w.meldingen.answer(platform::mrYes);
          w.meldingen.answer(platform::mrCancel);
          EXPECT_FALSE(h.VraagOmOpTeSlaan(termijn));
          verwacht = {kOpslaanVraag, VervangenMelding(pad)};
          break;
        default:
          w.meldingen.answer(platform::mrCancel);
          EXPECT_FALSE(SlaOpMet(h, w, o.opdracht, pad, termijn));
          verwacht = {VervangenMelding(pad)};
          break;
      }
      EXPECT_EQ(w.Teksten(), verwacht);
      EXPECT_EQ(Lees(pad), "AANGIFTE:van de rivaal");
      EXPECT_EQ(std::filesystem::is_symlink(pad), viaKoppeling);
      EXPECT_TRUE(GegevensGewijzigd);
      EXPECT_EQ(Aangifte().inhoud, "tweede");
      EXPECT_EQ(TijdelijkeBestanden(w.map), 0);
      GegevensGewijzigd = false;
    }
  }
}

// Between the open and the save, something changes the return's details
// but not its bytes: its rights, an ACL entry that shares it with a
// colleague, a hard link to it, a read of it, a copy of the same bytes put
// back over it with its time. Each command then saves without a box, as
// the ordinary user (a backup by a hard link keeps the bytes it was made
// of). The change time alone decides nothing: the bytes do.
TEST(ChangedOnDisk, AChangeOfRightsOrLinksAloneIsNoChangeOfTheReturn) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  const std::uint32_t kCollega = 65533;  // a second ordinary user
  // {p} the return, {d} its folder, {k} a copy of it with the same bytes
  // and time.
  struct Wijziging {
    const char* waarom;
    const char* opdracht;  // run by the user's shell; empty: an ACL entry
    std::function<bool(const std::string& p, const std::string& d)> daarna;  // what holds after the saves
  };
  const Wijziging wijzigingen[] = {
      // (The rights the file has now are kept by the return file's own
      // writer: the test screen writes its file 0600, whatever it replaces;
      // the program's own test sees them kept.)
      {"chmod 0640", "chmod 0640 '{p}'", nullptr},
      {"an ACL entry that shares it with a colleague", "", nullptr},
      {"a hard link beside it (ln): the link keeps the bytes it was made of", "ln '{p}' '{d}Jansen.bak'",
       [](const std::string&, const std::string& d) { return Lees(d + "Jansen.bak") == "AANGIFTE:eigen"; }},
      {"a backup by hard links (cp -al)", "mkdir '{d}reserve' && cp -al '{p}' '{d}reserve/'",
       [](const std::string&, const std::string& d) { return Lees(d + "reserve/Jansen.E21A") == "AANGIFTE:eigen"; }},
      {"read: its access time set (touch -a)", "touch -a '{p}'", nullptr},
      {"cp -p of a copy with the same bytes and time", "cp -p '{k}' '{p}'", nullptr},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Wijziging& g : wijzigingen) {
    for (const TOpdracht& o : kOpdrachten) {
      const std::string rij = std::string(g.waarom) + ", then " + o.waarom;
      SCOPED_TRACE(rij);
      BestandsWereld w;
      if (!*g.opdracht && !acl::Ondersteund(w.map)) {
        overgeslagen.Rij(rij, "the returns' file system keeps no ACLs");
        continue;
      }
      BestandsHoofd& h = w.Start();
      const std::string pad = w.Bestand("Jansen.E21A", "eigen");
      const std::string kopie = w.Bestand("Kopie.E21A", "eigen");
      EXPECT_TRUE(AlsDeGebruiker(w, [&] {
        Bevindingen b;
        b.Zie(Draai("touch -r '" + pad + "' '" + kopie + "'"), "touch");
        b.Zie(h.OpenBestandNaVraag(pad, termijn) && !h.AlleenLezen(), "not opened to be changed");
        // Later than the open by more than the clock's step.
        ::usleep(50000);
        if (*g.opdracht) {
          b.Zie(Draai(Vul(g.opdracht, {{"{p}", pad}, {"{d}", w.map}, {"{k}", kopie}})), "the tool failed");
        } else {
          b.Zie(acl::Zet(pad, {{acl::Eigenaar, 6, 0}, {acl::Gebruiker, 6, kCollega}, {acl::EigenGroep, 4, 0},
                               {acl::Masker, 6, 0}, {acl::Anderen, 0, 0}}) == 0,
                "the ACL entry was not set");
        }
        struct stat st {};
        b.Zie(::stat(pad.c_str(), &st) == 0, "gone");
        w.meldingen.clear();
        // Twice each: the first meets the change, the second the file the
        // first placed.
        for (int keer = 1; keer <= 2; ++keer) {
          const std::string inhoud = "hier getypt " + std::to_string(keer);
          Aangifte().inhoud = inhoud;
          GegevensGewijzigd = true;
          b.Zie(SlaOpMet(h, w, o.opdracht, pad, termijn) && !GegevensGewijzigd, "not saved");
          b.Zie(Lees(pad) == "AANGIFTE:" + inhoud, "the file holds: " + Lees(pad));
        }
        for (const std::string& t : w.Teksten()) b.Zie(t == kOpslaanVraag, "a box: " + t);
        b.Zie(IsOpenInEenProgramma(pad), "the mark went");
        if (g.daarna) b.Zie(g.daarna(pad, w.map), "not as it was before the save");
        b.Zie(TijdelijkeBestanden(w.map) == 0, "a temporary file was left");
        GegevensGewijzigd = false;
        return b.Goed(w.Teksten());
      }));
      GegevensGewijzigd = false;
    }
  }
}

// Another program's copy renamed onto the name while the open takes its
// mark (between the file's open and its lock): the mark follows the file
// that bears the name, and the record is of that same file, taken from it,
// which is the one read; its saves then go on without a box, and a rename
// onto the name after the open is still caught.
TEST(ChangedOnDisk, TheOpenRecordsTheFileItMarkedAndRead) {
  TTermijn termijn;
  BestandsWereld w;
  BestandsHoofd& h = w.Start();
  const std::string pad = w.Bestand("Jansen.E21A", "eerste");
  const std::string kopie = w.Bestand("Kopie.E21A", "de kopie");
  int keer = 0;
  ::test_hooks::ZetNaMerkOpenen([&] {
    if (keer++ == 0) ::rename(kopie.c_str(), pad.c_str());
  });
  const bool geopend = h.OpenBestandNaVraag(pad, termijn);
  ::test_hooks::ZetNaMerkOpenen({});
  ASSERT_TRUE(geopend);
  ASSERT_GE(keer, 1) << "the seam ran";
  EXPECT_EQ(Aangifte().inhoud, "de kopie");
  EXPECT_TRUE(IsOpenInEenProgramma(pad));
  w.meldingen.clear();
  for (int n = 1; n <= 2; ++n) {
    Aangifte().inhoud = "hier " + std::to_string(n);
    GegevensGewijzigd = true;
    EXPECT_TRUE(h.Opslaan(termijn));
    EXPECT_EQ(Lees(pad), "AANGIFTE:hier " + std::to_string(n));
  }
  EXPECT_TRUE(w.meldingen.calls().empty()) << testing::PrintToString(w.Teksten());
  const std::string ander = w.Bestand("Ander.E21A", "van de ander");
  ASSERT_EQ(::rename(ander.c_str(), pad.c_str()), 0);
  Aangifte().inhoud = "daarna";
  GegevensGewijzigd = true;
  w.meldingen.answer(platform::mrCancel);
  EXPECT_FALSE(h.Opslaan(termijn));
  EXPECT_EQ(w.Teksten(), std::vector<std::string>{VervangenMelding(pad)});
  EXPECT_EQ(Lees(pad), "AANGIFTE:van de ander");
  GegevensGewijzigd = false;
}
