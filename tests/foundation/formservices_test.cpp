/*
 * Checks the form services with recording fakes in place of real windows. A changed value travels
 * from MeldWaardeGewijzigd through the global HuidigForm as a sent message, and a WijzigingsCyclus
 * answers it by running its hook, or by posting the message when it is already running. Other
 * tests register a main form, a settings maker, a colour listener or screen hooks, and check which
 * one is used and who frees what. Much of this state is global (HuidigForm, MeldWijzigingen,
 * HuidigBestand, ValutaTeken, the registered main form), so tests put back what they change, by a
 * guard or by hand, or a later test would see it.
 */
#include "foundation/formservices.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <deque>
#include <stdexcept>
#include <vector>

#include "foundation/sysinfo.h"
#include "foundation/valuekinds.h"
#include "platform/codec1252.h"

namespace {

// A form that records its messages; posted messages wait in a queue that
// the test delivers, as the event loop would.
class FakeForm : public ZylForms::IZylForm {
 public:
  struct Msg {
    int msg;
    std::intptr_t w, l;
  };
  std::vector<Msg> sent, posted;
  // Runs inside SendMessage, before it returns, so a test can let a receiver react synchronously.
  // When empty, messages are only recorded.
  std::function<void(const Msg&)> onSend;

  void SendMessage(int msg, std::intptr_t w, std::intptr_t l) override {
    sent.push_back({msg, w, l});
    if (onSend) onSend(sent.back());
  }
  void PostMessage(int msg, std::intptr_t w, std::intptr_t l) override {
    posted.push_back({msg, w, l});
  }
};

class FakeHoofdForm : public ZylForms::IZylHoofdForm {
 public:
  std::string Versie() const override { return "21.3.1"; }
  TMorvaneINI* LokaleIni() override { return ini; }
  TMorvaneINI* ini = nullptr;
};

// Declare the guard after the form it registers: only the pointer is passed on, and destruction in
// reverse order withdraws it while the form still exists. It leaves no main form registered,
// rather than the previous one.
struct HoofdFormGuard {
  explicit HoofdFormGuard(ZylForms::IZylHoofdForm* f) { ZylForms::ZetHoofdForm(f); }
  ~HoofdFormGuard() { ZylForms::ZetHoofdForm(nullptr); }
};

struct HuidigFormGuard {
  explicit HuidigFormGuard(ZylForms::IZylForm* f) { HuidigForm = f; }
  ~HuidigFormGuard() {
    HuidigForm = nullptr;
    // Set back here as well, so that a test which switches reporting off cannot silence the tests
    // after it.
    MeldWijzigingen = true;
  }
};

}  // namespace

TEST(FormServices, ChangeReportIsSentToTheCurrentFormWithTheItemInTheHighWord) {
  FakeForm form;
  HuidigFormGuard guard(&form);
  wtAlgAll::MeldWaardeGewijzigd(0x1234);
  ASSERT_EQ(form.sent.size(), 1u);
  EXPECT_EQ(form.sent[0].msg, 1428);
  EXPECT_EQ(form.sent[0].w, 0);
  // The item number is shifted past the low 16 bits: 0x1234 arrives as 0x12340000, with a low word
  // of zero.
  EXPECT_EQ(form.sent[0].l, std::intptr_t(0x1234) << 16);

  MeldWijzigingen = false;  // the grid pastes into several cells
  wtAlgAll::MeldWaardeGewijzigd(7);
  EXPECT_EQ(form.sent.size(), 1u);
}

TEST(FormServices, ChangeReportWithoutCurrentFormDoesNothing) {
  HuidigForm = nullptr;
  EXPECT_NO_THROW(wtAlgAll::MeldWaardeGewijzigd(1));
}

TEST(FormServices, ChangeCycleRunsAtOnceAndAgainAfterwardsWhenBusy) {
  FakeForm form;
  HuidigFormGuard guard(&form);
  int cycles = 0;
  ZylForms::WijzigingsCyclus cyclus(form, [&] {
    ++cycles;
    // the page calculation stores a value, which reports a change again
    if (cycles == 1) wtAlgAll::MeldWaardeGewijzigd(5);
  });
  // Can only be connected once cyclus exists, because the handler captures it. Report 3 is sent,
  // Ontvang runs the hook (cycles becomes 1), and the hook reports 5. That send reaches Ontvang
  // again while the first is still busy, so it posts a message instead of running the hook inside
  // itself.
  form.onSend = [&](const FakeForm::Msg& m) {
    if (m.msg == 1428) cyclus.Ontvang();
  };

  wtAlgAll::MeldWaardeGewijzigd(3);
  EXPECT_EQ(cycles, 1) << "the send returns after the cycle has run";
  EXPECT_FALSE(cyclus.Bezig());
  ASSERT_EQ(form.posted.size(), 1u) << "the nested report is posted again";
  EXPECT_EQ(form.posted[0].msg, 1428);
  EXPECT_EQ(form.posted[0].w, 0);
  // The posted message does not carry item 5: it only asks for another cycle.
  EXPECT_EQ(form.posted[0].l, 0);

  // the event loop delivers the posted message: the cycle runs once more
  cyclus.Ontvang();
  // The hook reports a change only in its first run, so this second cycle ends the chain.
  EXPECT_EQ(cycles, 2);
}

TEST(FormServices, ChangeCycleClearsItsMarkWhenTheHookThrows) {
  FakeForm form;
  bool gooi = true;
  int cycles = 0;
  ZylForms::WijzigingsCyclus cyclus(form, [&] {
    ++cycles;
    if (gooi) throw std::runtime_error("fout");
  });
  EXPECT_THROW(cyclus.Ontvang(), std::runtime_error);
  // The exception reaches the caller, but the busy mark must be gone by then. If it stayed, the
  // next Ontvang would post a message instead of running the hook, and the form would stop
  // recalculating.
  EXPECT_FALSE(cyclus.Bezig());
  gooi = false;
  cyclus.Ontvang();
  EXPECT_EQ(cycles, 2);
  EXPECT_TRUE(form.posted.empty());
}

TEST(FormServices, ScreensRunTheirChangeHookOnlyOnceReady) {
  FakeForm form;
  int cycles = 0;
  ZylForms::WijzigingsCyclus cyclus(form, [&] { ++cycles; }, /*alleenAlsGereed=*/true);
  cyclus.Ontvang();
  // A report that comes before the screen is ready is dropped, not saved up: after ZetGereed and
  // one more Ontvang the count is 1, not 2.
  EXPECT_EQ(cycles, 0);
  cyclus.ZetGereed(true);
  cyclus.Ontvang();
  EXPECT_EQ(cycles, 1);
}

TEST(FormServices, FocusReportOnlyForANewControl) {
  ZylForms::ControlFocusVolger volger;
  int a = 0, b = 0;
  std::vector<const void*> gemeld;
  auto haak = [&](const void* c) { gemeld.push_back(c); };
  EXPECT_TRUE(volger.Meld(&a, haak));
  EXPECT_FALSE(volger.Meld(&a, haak));
  EXPECT_TRUE(volger.Meld(&b, haak));
  // Only the last reported control is remembered, so going back from b to a counts as new again.
  EXPECT_TRUE(volger.Meld(&a, haak));
  EXPECT_EQ(gemeld, (std::vector<const void*>{&a, &b, &a}));
  volger.Vergeet();
  EXPECT_TRUE(volger.Meld(&a, haak));
}

TEST(FormServices, YearPlaceholderOfTheBaseForm) {
  FakeForm form;
  std::string t;
  form.VervangJaarCode('x', t);
  EXPECT_EQ(t, "###x");
  EXPECT_FALSE(form.IsBasisForm());
}

TEST(FormServices, HelpTarget) {
  auto d = ZylForms::BepaalHelpDoel("", 1234);
  EXPECT_EQ(d.soort, ZylForms::HelpDoel::Context);
  EXPECT_EQ(d.context, 1234);
  d = ZylForms::BepaalHelpDoel("erfbelasting.htm#vrijstelling", 1234);
  EXPECT_EQ(d.soort, ZylForms::HelpDoel::OnderwerpMetAnker);
  EXPECT_EQ(d.onderwerp, "erfbelasting.htm");
  EXPECT_EQ(d.anker, "vrijstelling");
  d = ZylForms::BepaalHelpDoel("Legaten", 1234);
  EXPECT_EQ(d.soort, ZylForms::HelpDoel::Trefwoord);
  EXPECT_EQ(d.trefwoord, "Legaten");
}

TEST(FormServices, VersionTextFromMainWindowOrProgram) {
  std::string v;
  ZylForms::HaalVersienummer(v);
  EXPECT_FALSE(v.empty());
  EXPECT_EQ(v, wtAlg32::GetBestandsVersie("")) << "the program's own version";
  FakeHoofdForm hoofd;
  HoofdFormGuard guard(&hoofd);
  ZylForms::HaalVersienummer(v);
  EXPECT_EQ(v, "21.3.1");
}

TEST(FormServices, LocalIniIsOwnedOnlyWhenMadeHere) {
  // An incomplete type is enough: the handle carries its own deleter.
  int vrijgegeven = 0;
  // The addresses 0x1000 and 0x2000 only serve to tell the two objects apart; there is no object
  // behind them. The deleter therefore counts its calls and frees nothing.
  TMorvaneINI* const gemaakt = reinterpret_cast<TMorvaneINI*>(0x1000);
  ZylForms::ZetLokaleIniMaker([&] {
    return std::shared_ptr<TMorvaneINI>(gemaakt, [&vrijgegeven](TMorvaneINI*) { ++vrijgegeven; });
  });

  auto ini = ZylForms::OpenLokaleIni();
  EXPECT_EQ(ini.get(), gemaakt);
  ZylForms::SluitLokaleIni(ini);
  EXPECT_EQ(ini, nullptr);
  EXPECT_EQ(vrijgegeven, 1);

  FakeHoofdForm hoofd;
  hoofd.ini = reinterpret_cast<TMorvaneINI*>(0x2000);
  {
    HoofdFormGuard guard(&hoofd);
    auto eigen = ZylForms::OpenLokaleIni();
    EXPECT_EQ(eigen.get(), hoofd.ini);
    ZylForms::SluitLokaleIni(eigen);
    EXPECT_EQ(vrijgegeven, 1) << "the main window's object is never freed";

    // opened while a main window exists, closed after it is gone: still not freed
    eigen = ZylForms::OpenLokaleIni();
    // Whether closing frees the object is settled when it is opened and stays with the handle.
    // Looking for a main window at closing time would go wrong both here and in the reverse case
    // below.
    ZylForms::ZetHoofdForm(nullptr);
    ZylForms::SluitLokaleIni(eigen);
    EXPECT_EQ(vrijgegeven, 1);
  }
  // opened without a main window, closed while one exists: freed
  ini = ZylForms::OpenLokaleIni();
  {
    HoofdFormGuard guard(&hoofd);
    ZylForms::SluitLokaleIni(ini);
  }
  EXPECT_EQ(vrijgegeven, 2);
  // The maker refers to local variables of this test, so it must not stay registered after the
  // test ends.
  ZylForms::ZetLokaleIniMaker(nullptr);
}

TEST(FormServices, CurrencySetting) {
  const std::string oud = wtAlgAll::ValutaTeken;
  EXPECT_EQ(oud, "e") << "start value";
  ZylForms::ZetValutaTeken(false);
  EXPECT_EQ(wtAlgAll::ValutaTeken, platform::W("€"));
  ZylForms::ZetValutaTeken(true);
  EXPECT_EQ(wtAlgAll::ValutaTeken, " ");
  wtAlgAll::ValutaTeken = oud;
}

TEST(FormServices, LabelColoursReachTheListeners) {
  const auto start = ZylForms::HuidigeLabelKleuren();
  EXPECT_EQ(start.Kop, 0x800000u);
  EXPECT_EQ(start.Attentie, 0x000080u);
  std::vector<TColor> gezien;
  const int nr = ZylForms::VoegLabelKleurLuisteraarToe(
      [&](const ZylForms::LabelKleuren& k) { gezien.push_back(k.Tekst); });
  ZylForms::LabelKleuren k = start;
  k.Tekst = 0x123456;
  ZylForms::ZetLabelKleuren(k);
  EXPECT_EQ(ZylForms::HuidigeLabelKleuren().Tekst, 0x123456u);
  // Removed before the start colours are put back, so the listener sees one change only. It also
  // holds a reference to the local gezien and must not outlive it.
  ZylForms::VerwijderLabelKleurLuisteraar(nr);
  ZylForms::ZetLabelKleuren(start);
  EXPECT_EQ(gezien, (std::vector<TColor>{0x123456}));
}

namespace {
class FakeHaken : public ZylForms::SchermHaken {
 public:
  std::vector<std::string> log;
  bool laadFout = false;
  int resetFoutVanaf = 0;  // the reset of that call (1-based) and later ones fail
  void Reset() override {
    // Logged before the count, so the current call is included: with resetFoutVanaf at 2 the first
    // reset counts 1 and passes, the second counts 2 and throws.
    log.push_back("reset");
    if (resetFoutVanaf > 0 && static_cast<int>(std::count(log.begin(), log.end(), "reset")) >= resetFoutVanaf)
      throw std::logic_error("reset mislukt");
  }
  void Laad() override {
    // Records the file name as it stands during the load, which shows that it is not cleared
    // beforehand.
    log.push_back("laad:" + HuidigBestand);
    if (laadFout) throw std::runtime_error("kapot bestand");
  }
};
}  // namespace

TEST(FormServices, ScreenInitialisationLoadsTheCurrentFile) {
  FakeHaken h;
  HuidigBestand.clear();
  ZylForms::InitSubFormHaken(h);
  EXPECT_EQ(h.log, (std::vector<std::string>{"reset"}));

  h.log.clear();
  HuidigBestand = "/data/aangifte";
  ZylForms::InitSubFormHaken(h);
  EXPECT_EQ(h.log, (std::vector<std::string>{"reset", "laad:/data/aangifte"}));
  EXPECT_EQ(HuidigBestand, "/data/aangifte");
  HuidigBestand.clear();
}

TEST(FormServices, FailedLoadResetsAgainAndForgetsTheFile) {
  FakeHaken h;
  h.laadFout = true;
  HuidigBestand = "/data/kapot";
  EXPECT_THROW(ZylForms::InitSubFormHaken(h), std::runtime_error);
  // The second reset clears away whatever a half-finished load left in the screen.
  EXPECT_EQ(h.log, (std::vector<std::string>{"reset", "laad:/data/kapot", "reset"}));
  EXPECT_EQ(HuidigBestand, "");
}

TEST(FormServices, AFailingResetAfterAFailedLoadStillForgetsTheFile) {
  FakeHaken h;
  h.laadFout = true;
  h.resetFoutVanaf = 2;
  HuidigBestand = "/data/kapot";
  // Both the load and the second reset throw here. The test leaves open which exception comes out
  // and requires only that the file name is cleared all the same.
  EXPECT_ANY_THROW(ZylForms::InitSubFormHaken(h));
  EXPECT_EQ(h.log, (std::vector<std::string>{"reset", "laad:/data/kapot", "reset"}));
  EXPECT_EQ(HuidigBestand, "");
}

TEST(FormServices, SaveHookTrimsTheFileName) {
  HuidigBestand = "  /data/aangifte 1  ";
  // The trimmed name is both returned and stored in HuidigBestand; the space inside the name
  // stays.
  EXPECT_EQ(ZylForms::TrimHuidigBestand(), "/data/aangifte 1");
  EXPECT_EQ(HuidigBestand, "/data/aangifte 1");
  HuidigBestand = "   ";
  EXPECT_EQ(ZylForms::TrimHuidigBestand(), "");
  HuidigBestand.clear();
}

#include "foundation/inifiles.h"
#include "tempdir.h"

TEST(FormServices, WithoutMainWindowAPlainSettingsObjectIsMade) {
  TempDir dir;
  const char* oudData = std::getenv("XDG_DATA_HOME");
  const char* oudConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate the text getenv points at. Afterwards the old
  // pointers are only compared with null, to tell a variable that was not set from one that was
  // set but empty.
  const std::string bewaarData = oudData ? oudData : "", bewaarConfig = oudConfig ? oudConfig : "";
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  wtAlg32::test_hooks::HerstelInstellingen();
  {
    auto ini = ZylForms::OpenLokaleIni();
    ASSERT_NE(ini, nullptr);
    // Finding the folder at position 0 means that the settings file lies under the temporary
    // folder, not among the user's own settings.
    EXPECT_EQ(ini->FileName().rfind(dir.path().string(), 0), 0u) << ini->FileName();
    ZylForms::SluitLokaleIni(ini);
  }
  if (oudData) setenv("XDG_DATA_HOME", bewaarData.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oudConfig) setenv("XDG_CONFIG_HOME", bewaarConfig.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
  wtAlg32::test_hooks::HerstelInstellingen();
}
