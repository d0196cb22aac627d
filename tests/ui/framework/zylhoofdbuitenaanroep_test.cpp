// The main window's part of the start by an outside caller: the hand-over
// goes through the file flow (the question whether to save first), nothing
// happens while a window is open over the program, later starts' arguments
// are honoured, and losing the focus ends the current screen's input.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <chrono>

#include "foundation/inifile.h"
#include "tests/support/wachttot.h"
#include "tests/ui/framework/fakes/bestandshoofd.h"
#include "ui/framework/forms/buitenaanroep.h"
#include "ui/framework/forms/zylsubform.h"

using fakes::Aangifte;
using fakes::BestandsHoofd;
using fakes::BestandsWereld;
using namespace std::chrono_literals;

namespace {

using Klok = std::chrono::system_clock;
const Klok::time_point kNu = Klok::from_time_t(1800000000);

// Writes the five hand-over keys as the outside caller does.
void SchrijfSleutels(const std::string& ini, const std::string& bestand, Klok::time_point moment,
                     const std::string& scherm = "") {
                       TTermijn termijn;
  TIniFile f(ini);
  f.WriteBool("Boedix2021", "Correct_afgesloten", true, termijn);
  f.WriteString("Boedix2021", "OpenAangifteBestand", bestand, termijn);
  f.WriteString("Boedix2021", "OpenAangifteTijd", ZylForms::HandOverTijdTekst(moment), termijn);
  f.WriteString("Boedix2021", "SubformNaam", scherm, termijn);
  f.WriteString("Boedix2021", "PaginaNaam", "", termijn);
  f.WriteInteger("Boedix2021", "Kenmerk", 0, termijn);
}

bool SleutelsWeg(const std::string& ini) {
  return TIniFile(ini).ReadString("Boedix2021", "OpenAangifteBestand", "?") == "?" &&
         TIniFile(ini).ReadString("Boedix2021", "OpenAangifteTijd", "?") == "?";
}

BestandsHoofd& StartMet(BestandsWereld& w, std::vector<std::string> args, Klok::time_point* nu) {
  w.hoofd.reset(MaakForm<BestandsHoofd>());
  w.hoofd->ZetOpstartArgumenten(std::move(args));
  w.hoofd->ZetBuitenAanroepKlok([nu] { return *nu; });
  w.hoofd->BouwZyl();
  return *w.hoofd;
}

}  // namespace

TEST(OutsideCallerOnTheMainWindow, TheStartUpOpensAFreshHandOverAndDropsAStaleOne) {
  struct Geval {
    std::chrono::seconds oud;
    bool geopend;
  };
  for (const Geval g : {Geval{59s, true}, Geval{61s, false}}) {
    SCOPED_TRACE(g.oud.count());
    BestandsWereld w;
    const std::string bestand = w.Bestand("Jansen.E21A", "erflater Jansen");
    SchrijfSleutels(w.lokaal(), bestand, kNu - g.oud);
    Klok::time_point nu = kNu;
    BestandsHoofd& h = StartMet(w, {"/s"}, &nu);
    EXPECT_TRUE(SleutelsWeg(w.lokaal()));
    EXPECT_EQ(Aangifte().gelezen, g.geopend ? 1 : 0);
    EXPECT_EQ(HuidigBestand, g.geopend ? w.map + "Jansen" : std::string());
    if (g.geopend) { EXPECT_EQ(Aangifte().inhoud, "erflater Jansen"); }
    // The hand-over took the place of the news feed.
    EXPECT_EQ(h.feed.empty(), g.geopend);
  }
}

TEST(OutsideCallerOnTheMainWindow, AnEditedReturnIsAskedAboutBeforeTheHandOverOpens) {
  TTermijn termijn;
  // The answer to the question whether to save, and what is open after it.
  struct Geval {
    int antwoord;
    bool kGeopend;
  };
  for (const Geval g : {Geval{platform::mrCancel, false}, Geval{platform::mrNo, true}}) {
    SCOPED_TRACE(g.antwoord);
    BestandsWereld w;
    Klok::time_point nu = kNu;
    BestandsHoofd& h = StartMet(w, {}, &nu);
    ASSERT_TRUE(h.Leesgegevens(w.Bestand("Jansen.E21A", "oud"), termijn));
    const std::string k = w.Bestand("Klaassen.E21A", "erflater Klaassen");
    Aangifte().inhoud = "bewerkt";
    GegevensGewijzigd = true;
    w.meldingen.clear();
    w.meldingen.answer(g.antwoord);
    h.VerwerkTweedeStart({"/s", k});
    const auto c = w.meldingen.calls();
    ASSERT_FALSE(c.empty());
    EXPECT_NE(c[0].text.find("U heeft gegevens gewijzigd"), std::string::npos);
    EXPECT_EQ(HuidigBestand, w.map + (g.kGeopend ? "Klaassen" : "Jansen"));
    EXPECT_EQ(Aangifte().inhoud, g.kGeopend ? "erflater Klaassen" : "bewerkt");
    // Cancel keeps the edits; nothing was written over the open return.
    EXPECT_EQ(XdgOmgeving::lees(w.map + "Jansen.E21A"), "AANGIFTE:oud");
  }
}

TEST(OutsideCallerOnTheMainWindow, AFileHandedOverWhileADialogIsOpenWaitsForItToClose) {
  BestandsWereld w;
  Klok::time_point nu = kNu;
  BestandsHoofd& h = StartMet(w, {}, &nu);
  const std::string k = w.Bestand("Klaassen.E21A", "erflater Klaassen");
  {
    QDialog modaal(&h);
    modaal.setModal(true);
    modaal.show();
    ASSERT_TRUE(QApplication::activeModalWidget());
    h.VerwerkTweedeStart({"/s", k});
    // Nothing may be read while the dialog is open: a short look, as there
    // is nothing to wait for.
    QTest::qWait(100);
    EXPECT_EQ(Aangifte().gelezen, 0);
    EXPECT_TRUE(HuidigBestand.empty());
  }
  ASSERT_TRUE(WachtTot([] { return Aangifte().gelezen == 1; })) << Aangifte().gelezen;
  EXPECT_EQ(HuidigBestand, w.map + "Klaassen");
}

TEST(OutsideCallerOnTheMainWindow, ActivationReadsANewHandOverAtMostOncePer10Seconds) {
  BestandsWereld w;
  Klok::time_point nu = kNu;
  BestandsHoofd& h = StartMet(w, {"/s"}, &nu);
  EXPECT_EQ(Aangifte().gelezen, 0);
  const std::string bestand = w.Bestand("Jansen.E21A", "erflater Jansen");
  nu += 5s;
  SchrijfSleutels(w.lokaal(), bestand, nu);
  h.OnApplicationActivate();  // 5 s after the start-up's check: not read
  EXPECT_FALSE(SleutelsWeg(w.lokaal()));
  EXPECT_EQ(Aangifte().gelezen, 0);
  nu += 6s;
  h.OnApplicationActivate();
  EXPECT_TRUE(SleutelsWeg(w.lokaal()));
  EXPECT_EQ(Aangifte().gelezen, 1);
  EXPECT_EQ(HuidigBestand, w.map + "Jansen");
}

namespace {

class TelScherm : public fakes::BestandsScherm {
 public:
  static int& Beeindigd() {
    static int n = 0;
    return n;
  }
  void BeeindigSchermInvoer() override { ++Beeindigd(); }
};

class TelHoofd : public BestandsHoofd {
 public:
  void RegistreerSubForms() override {
    RegistreerSubForm("Personalia", [](QWidget*) -> TZylSubForm* { return new TelScherm(); },
                      GetSubFormPaneel());
  }
};

}  // namespace

TEST(OutsideCallerOnTheMainWindow, LosingTheFocusEndsTheCurrentScreensInput) {
  BestandsWereld w;
  std::unique_ptr<TelHoofd> h(MaakForm<TelHoofd>());
  h->OnApplicationDeActivate();  // no screen yet: nothing
  h->BouwZyl();
  ASSERT_NE(h->HuidigeSubForm(), nullptr);
  TelScherm::Beeindigd() = 0;
  h->OnApplicationDeActivate();
  EXPECT_EQ(TelScherm::Beeindigd(), 1);
  h.reset();
}
