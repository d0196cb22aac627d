// Start by an outside caller: the switch, the hand-over keys and their
// 60-second rule, the 10-second check on activation, with a pinned clock.
#include "ui/framework/forms/buitenaanroep.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/inifile.h"
#include "platform/messages.h"
#include "tests/support/tempdir.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

using namespace std::chrono_literals;
using ZylForms::TBuitenAanroep;
using ZylForms::THandOver;
using ZylForms::TKlok;
using ZylForms::TStartVerzoek;

// The fixture's keys and the TBuitenAanroep under test must use this same section, or the
// hand-over would not be found.
const char* const kSectie = "Boedix2021";

TEST(StartArgumenten, OnlyAnExactFirstSwitchCounts) {
  struct Geval {
    std::vector<std::string> args;
    TStartVerzoek::Soort soort;
    std::string bestand;
  };
  // The first argument is compared as a whole and without regard to case, so "/sx" and a path
  // containing "/s1" do not count. After "/s" the second argument decides: none means the keys,
  // "/g" the foreground, anything else here is a file to open.
  const Geval gevallen[] = {
      {{}, TStartVerzoek::Geen, ""},
      {{"/home/adviseur/s1/x.E21A"}, TStartVerzoek::Geen, ""},  // no switch in a path
      {{"Jansen.E21A", "/s"}, TStartVerzoek::Geen, ""},          // "/s" only as the first
      {{"/S"}, TStartVerzoek::Sleutels, ""},
      {{"/s"}, TStartVerzoek::Sleutels, ""},
      {{"/sx"}, TStartVerzoek::Geen, ""},
      {{"/s", "/g"}, TStartVerzoek::Voorgrond, ""},
      {{"/s", "/G"}, TStartVerzoek::Voorgrond, ""},
      {{"/s", "/tmp/a b/Jansen.E21A"}, TStartVerzoek::Bestand, "/tmp/a b/Jansen.E21A"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(::testing::PrintToString(g.args));
    const TStartVerzoek v = ZylForms::LeesStartArgumenten(g.args);
    EXPECT_EQ(v.soort, g.soort);
    EXPECT_EQ(v.bestand, g.bestand);
  }
}

TEST(StartArgumenten, TheMomentTextReadsBack) {
  TKlok::time_point t{};
  ASSERT_TRUE(ZylForms::LeesHandOverTijd("13-12-2026 01:02:03", t));
  EXPECT_EQ(ZylForms::HandOverTijdTekst(t), "13-12-2026 01:02:03");
  // Each text breaks one thing: nothing there, year first, a day February lacks, hour 25, and a
  // character left over after a moment that is valid by itself.
  for (const char* fout : {"", "2026-12-13 01:02:03", "31-02-2026 10:00:00", "13-12-2026 25:00:00",
                           "13-12-2026 01:02:03x"})
    EXPECT_FALSE(ZylForms::LeesHandOverTijd(fout, t)) << fout;
}

// Runs a TBuitenAanroep on a real ini file in a temporary folder, with every hook replaced.
// Openings from a hand-over land in geopend, the other hooks write a word to log, and the tests
// set modaal and nu to steer the answers. The hooks capture this, so a change to either member
// counts from the next call on, without a new SetUp.
class BuitenAanroepTest : public ::testing::Test {
 protected:
  TempDir tmp;
  TIniFile ini{tmp.file("Boedix2021.ini")};
  // A whole second, because the hand-over text has no fractions: an age of 59 seconds is still
  // exactly 59 after writing and reading back.
  TKlok::time_point nu = TKlok::from_time_t(1800000000);
  bool modaal = false;
  std::vector<THandOver> geopend;
  std::vector<std::string> log;
  // Declared last and so destroyed first: it was given a pointer to ini and hooks that refer to
  // the members above.
  std::unique_ptr<TBuitenAanroep> aanroep;

  void SetUp() override {
    TBuitenAanroep::Haken h;
    h.ModaalOpen = [this] { return modaal; };
    // Reports success for every hand-over, so the size of geopend is the number of times something
    // was opened.
    h.AutoOpen = [this](const THandOver& o, TTermijn&) {
      geopend.push_back(o);
      return true;
    };
    h.BrengNaarVoorgrond = [this] { log.push_back("voorgrond"); };
    h.OpenBestandNaVraag = [this](const std::string& b, TTermijn&) { log.push_back("open " + b); };
    h.SchermActivatie = [this] { log.push_back("scherm"); };
    h.Nu = [this] { return nu; };
    aanroep = std::make_unique<TBuitenAanroep>(&ini, kSectie, h);
  }
  // Writes a complete set of keys as the outside caller would. oud is the age at the present nu,
  // and a negative one puts the moment in the future: -30s is written as nu + 30 s. Moving nu
  // afterwards makes the keys older.
  void Schrijf(std::chrono::seconds oud, const std::string& scherm = "Verkrijgers") {
    TTermijn termijn;
    ini.WriteString(kSectie, "OpenAangifteBestand", "/data/Jansen.E21A", termijn);
    ini.WriteString(kSectie, "OpenAangifteTijd", ZylForms::HandOverTijdTekst(nu - oud), termijn);
    ini.WriteString(kSectie, "SubformNaam", scherm, termijn);
    ini.WriteString(kSectie, "PaginaNaam", "Erfgenamen", termijn);
    ini.WriteInteger(kSectie, "Kenmerk", 3, termijn);
  }
  // Looks at the whole section, so one key left behind is enough to make it false.
  bool SleutelsWeg() {
    std::vector<std::string> keys;
    ini.ReadSection(kSectie, keys);
    return keys.empty();
  }
};

// 59 and 61 seconds lie on either side of the 60-second limit. Keys that are too old are removed
// as well, without opening anything.
TEST_F(BuitenAanroepTest, KeysOf59SecondsOpenTheReturnAndOf61AreDropped) {
  TTermijn termijn;
  aanroep->ZetArgumenten({"/s"});
  Schrijf(59s);
  EXPECT_TRUE(aanroep->StartPolling());
  ASSERT_EQ(geopend.size(), 1u);
  EXPECT_EQ(geopend[0].Bestand, "/data/Jansen.E21A");
  EXPECT_EQ(geopend[0].SubformNaam, "Verkrijgers");
  EXPECT_EQ(geopend[0].PaginaNaam, "Erfgenamen");
  EXPECT_EQ(geopend[0].Kenmerk, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"voorgrond"}));
  EXPECT_TRUE(SleutelsWeg());

  Schrijf(61s);
  // Ten seconds on, the activation may check again. That would make the keys 71 seconds old, so
  // the time is written once more to test 61 exactly.
  nu += 10s;
  // The hand-over was written 61 seconds before this moment as well.
  ini.WriteString(kSectie, "OpenAangifteTijd", ZylForms::HandOverTijdTekst(nu - 61s), termijn);
  aanroep->OnApplicationActivate();
  EXPECT_EQ(geopend.size(), 1u);
  EXPECT_TRUE(SleutelsWeg());
  EXPECT_EQ(log.back(), "scherm");  // nothing taken over: the screen's hook
}

TEST_F(BuitenAanroepTest, AFutureMomentPassesAndAnUnreadableOneDoesNot) {
  TTermijn termijn;
  aanroep->ZetArgumenten({"/s"});
  Schrijf(-30s);
  EXPECT_TRUE(aanroep->StartPolling());
  EXPECT_EQ(geopend.size(), 1u);
  Schrijf(0s);
  // Only the time is spoiled and the rest of the keys is valid, so it must be the unreadable
  // moment that stops the opening. The keys are still cleared.
  ini.WriteString(kSectie, "OpenAangifteTijd", "gisteren", termijn);
  nu += 10s;
  aanroep->OnApplicationActivate();
  EXPECT_EQ(geopend.size(), 1u);
  EXPECT_TRUE(SleutelsWeg());
}

TEST_F(BuitenAanroepTest, ActivationsChecksAtMostOncePer10Seconds) {
  aanroep->ZetArgumenten({"/s"});
  EXPECT_FALSE(aanroep->StartPolling());
  nu += 10s;
  Schrijf(0s);
  aanroep->OnApplicationActivate();
  EXPECT_EQ(geopend.size(), 1u);
  // Halfway through the interval the activation leaves even fresh keys alone: they stay in the ini
  // file for a later check.
  nu += 5s;
  Schrijf(0s);
  aanroep->OnApplicationActivate();  // 5 s later: no check
  EXPECT_EQ(geopend.size(), 1u);
  EXPECT_FALSE(SleutelsWeg());
}

TEST_F(BuitenAanroepTest, AModalWindowLeavesTheKeysForALaterCheck) {
  aanroep->ZetArgumenten({"/s"});
  aanroep->StartPolling();
  nu += 10s;
  Schrijf(0s);
  // The check at 10 s finds the keys but a modal window is open, so it opens nothing and keeps
  // them. That check still starts a new interval: at 15 s nothing happens although the window is
  // gone, and at 20 s the keys, then 10 seconds old, are opened.
  modaal = true;
  aanroep->OnApplicationActivate();
  EXPECT_TRUE(geopend.empty());
  EXPECT_FALSE(SleutelsWeg());
  EXPECT_TRUE(log.empty());  // taken over: no screen hook
  modaal = false;
  nu += 5s;
  aanroep->OnApplicationActivate();  // too soon
  EXPECT_TRUE(geopend.empty());
  nu += 5s;  // 10 s after the previous check, keys 10 s old
  aanroep->OnApplicationActivate();
  EXPECT_EQ(geopend.size(), 1u);
  EXPECT_TRUE(SleutelsWeg());
}

TEST_F(BuitenAanroepTest, SwitchesOfTheOwnCommandLine) {
  // Without "/s" the keys are never read.
  Schrijf(0s);
  aanroep->ZetArgumenten({"/data/s1/x.E21A"});
  EXPECT_FALSE(aanroep->StartPolling());
  EXPECT_FALSE(SleutelsWeg());
  EXPECT_TRUE(geopend.empty());

  // "/s <file>": opened once, however often the program is activated.
  aanroep->ZetArgumenten({"/s", "/data/Pietersen.E21A"});
  EXPECT_TRUE(aanroep->CheckAutoOpenBestand());
  nu += 10s;
  aanroep->OnApplicationActivate();
  nu += 10s;
  aanroep->OnApplicationActivate();
  // Counts by file name and asks for at least one opening, because the keys written at the start
  // of this test were still in the ini file when this part began.
  ASSERT_GE(geopend.size(), 1u);
  EXPECT_EQ(std::count_if(geopend.begin(), geopend.end(),
                          [](const THandOver& h) { return h.Bestand == "/data/Pietersen.E21A"; }),
            1);

  // "/s /g": to the front at every check, nothing opened.
  geopend.clear();
  // The parts share one fixture, so what the earlier activations recorded must go before the
  // foreground calls are counted.
  log.clear();
  aanroep->ZetArgumenten({"/s", "/G"});
  nu += 10s;
  aanroep->OnApplicationActivate();
  nu += 10s;
  aanroep->OnApplicationActivate();
  EXPECT_TRUE(geopend.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"voorgrond", "voorgrond"}));
}

TEST_F(BuitenAanroepTest, ASecondStartsArgumentsAreHonoured) {
  aanroep->ZetArgumenten({});
  aanroep->StartPolling();
  // A bare path goes to the hook that asks first, not to AutoOpen, so it shows up in log and not
  // in geopend.
  aanroep->VerwerkTweedeStart({"/data/Jansen.E21A"});
  EXPECT_EQ(log, (std::vector<std::string>{"open /data/Jansen.E21A"}));
  Schrijf(2s);
  // nu has not moved since StartPolling, and no activation follows: the second start itself reads
  // the keys.
  aanroep->VerwerkTweedeStart({"/s"});
  ASSERT_EQ(geopend.size(), 1u);
  EXPECT_TRUE(SleutelsWeg());
}

// ---- Carrying the hand-over out on the main window ----

class TweeSchermen : public TZylHoofdForm {
 public:
  // The order matters: a hand-over without a screen name is expected to end at "Personalia", which
  // is registered first.
  void RegistreerSubForms() override {
    auto b = [](QWidget*) -> TZylSubForm* { return new fakes::FakeB(); };
    auto a = [](QWidget*) -> TZylSubForm* { return new fakes::FakeA(); };
    RegistreerSubForm("Personalia", b, GetSubFormPaneel());
    RegistreerSubForm("Bezit", a, GetSubFormPaneel());
  }
  // The screens without the rest of the start-up (no settings files).
  void Registreer() {
    // Registration comes first, since the start needs a screen to choose from.
    RegistreerSubForms();
    StartEersteSubForm();
  }
};

TEST(AutoOpen, StartsTheNamedScreenPageAndChoiceOrTheFirstScreen) {
  fakes::Omgeving omgeving;
  platform::RecordingMessageService meldingen;
  // The service is set for the whole program and points to a local object, so it must be reset
  // before this test returns.
  platform::setMessageService(&meldingen);
  {
    // The inner block destroys the main window while the message service is still in place.
    std::unique_ptr<TweeSchermen> hoofd(MaakForm<TweeSchermen>());
    hoofd->Registreer();
    std::vector<std::string> gelezen;
    // Stands in for reading the file and notes each name, so the size of gelezen shows whether a
    // call got as far as reading.
    auto lees = [&](const std::string& b) {
      gelezen.push_back(b);
      return true;
    };
    auto ja = [] { return true; };
    EXPECT_TRUE(ZylForms::AutoOpen(*hoofd, {"/d/J.E21A", "Bezit", "P3", 2}, ja, lees));
    EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Bezit");
    EXPECT_EQ(hoofd->HuidigeSubForm()->HuidigePagina(), 2);
    EXPECT_EQ(hoofd->HuidigeSubForm()->GetKeuze(), 2);  // Kenmerk with a page name: the choice
    // "Bezit" is the current screen here, so ending at "Personalia" shows that an empty name
    // starts the first screen and does not keep the current one.
    EXPECT_TRUE(ZylForms::AutoOpen(*hoofd, {"/d/J.E21A", "", "", 0}, ja, lees));
    EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Personalia");
    EXPECT_EQ(gelezen.size(), 2u);
    // The save question refused: nothing read, nothing started.
    EXPECT_FALSE(ZylForms::AutoOpen(*hoofd, {"/d/K.E21A", "Bezit", "", 0}, [] { return false; }, lees));
    EXPECT_EQ(gelezen.size(), 2u);
    EXPECT_EQ(hoofd->HuidigeSubForm()->SchermNaam(), "Personalia");
    // An empty file name: nothing to do.
    EXPECT_TRUE(ZylForms::AutoOpen(*hoofd, {}, ja, lees));
    EXPECT_EQ(gelezen.size(), 2u);
  }
  platform::setMessageService(nullptr);
}

}  // namespace
