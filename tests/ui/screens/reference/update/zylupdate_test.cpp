/*
 * Checks which addresses TZylUpdate sends to the browser and what TDlgUpdate shows, with neither a
 * browser nor a modal loop running. UpdateWereld gives the component two callbacks: one collects
 * the addresses, the other takes the place of the modal showing, notes the page and title and then
 * runs the test's script on the dialog. A test sets the component's fields and the script first,
 * calls ToonUpdateCheck or ToonEmailAlert, and reads the collected lists once that call has
 * returned. The last tests look at the template codes, the page texts and the form of the version
 * number.
 */
#include "ui/screens/reference/zylupdate.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextList>

#include "platform/messages.h"
#include "ui/screens/reference/core/addresses.h"
#include "ui/screens/reference/dlgupdate.h"

namespace {

// A component without a main window whose dialog is never really shown:
// the modal showing and the desktop are recorded.
struct UpdateWereld {
  // Must stand before update, which takes its address: members are built in this order and
  // destroyed in reverse, so the owner outlives the component.
  QWidget eigenaar;
  TZylUpdate update{&eigenaar};
  std::vector<std::string> geopend;
  // Index in the dialog's notebook at each showing: 0 is the e-mail alert, 1 the update check.
  std::vector<int> getoondePaginas;
  std::vector<QString> titels;
  // A script run while the dialog "is shown" (clicking its buttons).
  std::function<void(TDlgUpdate&)> terwijlGetoond;

  UpdateWereld() {
    // The answer true means that a browser took the address; false makes the dialog show a
    // message. The callbacks hold this, so an UpdateWereld must stay where it was made and not be
    // copied.
    update.ZetOpener([this](const std::string& a) {
      geopend.push_back(a);
      return true;
    });
    update.ZetModaalToner([this](QDialog* d) {
      auto* dlg = static_cast<TDlgUpdate*>(d);
      // Page and title are noted before the script runs, so its clicks cannot change what is
      // recorded.
      getoondePaginas.push_back(dlg->Notebook()->currentIndex());
      titels.push_back(dlg->windowTitle());
      if (terwijlGetoond) terwijlGetoond(*dlg);
      return 0;
    });
  }
  void Klik(TDlgUpdate& d, const char* knop) {
    auto* b = d.findChild<QAbstractButton*>(knop);
    // Ends Klik alone, not the calling test: a wrong object name is reported as a failure and the
    // null pointer is never clicked.
    ASSERT_NE(b, nullptr) << knop;
    b->click();
  }
};

QString Tekst(QTextBrowser* b) { return b->document()->toPlainText(); }

}  // namespace

TEST(ZylUpdate, TheUpdateCheckOpensTheSitesPageWithProductVersionAndModule) {
  UpdateWereld w;
  w.update.ProdIDStr = "KQ21";
  w.update.ModuleID = 1;
  // Sent as 21.1.0: the spaces go, and so does the fourth part.
  w.update.SetVersie(" 21.1.0.0 ");
  // The script stays set, so the second ToonUpdateCheck below clicks the button again.
  w.terwijlGetoond = [&](TDlgUpdate& d) { w.Klik(d, "sbCheckUpdate"); };
  w.update.ToonUpdateCheck();
  // An ASSERT, since the next line indexes titels.
  ASSERT_EQ(w.getoondePaginas, std::vector<int>{1});
  EXPECT_EQ(w.titels[0], "Online updatecheck");
  ASSERT_EQ(w.geopend.size(), 1u);
  EXPECT_EQ(w.geopend[0], KarvelonAdressen::MakerSite() +
                              "/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp&ProdID=KQ21"
                              "&Versie=21.1.0&ModuleID=1");
  // ModuleID 0: no module part; without ProdIDStr the number.
  w.geopend.clear();
  w.update.ModuleID = 0;
  w.update.ProdIDStr.clear();
  w.update.ProdID = 7;
  w.update.ToonUpdateCheck();
  ASSERT_EQ(w.geopend.size(), 1u);
  // Searches for the bare name, so that "&ModuleID=0" would fail as well.
  EXPECT_EQ(w.geopend[0].find("ModuleID"), std::string::npos);
  EXPECT_NE(w.geopend[0].find("&ProdID=7&Versie=21.1.0"), std::string::npos);
}

TEST(ZylUpdate, TheEmailAlertOpensItsPageWithProdIdZero) {
  UpdateWereld w;
  w.update.ProdIDStr = "KQ21";  // not used by the alert
  w.terwijlGetoond = [&](TDlgUpdate& d) {
    w.Klik(d, "sbEmailAlert");
    // This click must open nothing: the single address expected below belongs to sbEmailAlert.
    w.Klik(d, "sbTerug1");
  };
  w.update.ToonEmailAlert();
  ASSERT_EQ(w.getoondePaginas, std::vector<int>{0});
  EXPECT_EQ(w.titels[0], "E-mail alertservice");
  ASSERT_EQ(w.geopend.size(), 1u);
  EXPECT_EQ(w.geopend[0],
            KarvelonAdressen::MakerSite() + "/Default.asp?pagetype=service&doc=/service/EmailAlert.asp&ProdID=0");
}

TEST(ZylUpdate, DisabledShowsNoPageButTheSiteStillOpens) {
  UpdateWereld w;
  bool voor = false;
  // Would set voor if the check got as far as its event; Enabled has to stop it before that.
  w.update.OnBeforeCheckUpdate = [&](QObject*, bool&) { voor = true; };
  w.update.Enabled = false;
  w.update.ToonEmailAlert();
  w.update.ToonUpdateCheck();
  EXPECT_TRUE(w.getoondePaginas.empty());
  EXPECT_FALSE(voor);
  w.update.OpenWebsite();
  w.update.OpenProfessioneleSite();
  EXPECT_EQ(w.geopend, (std::vector<std::string>{KarvelonAdressen::MakerSite(), KarvelonAdressen::ProfessioneleSite()}));
}

TEST(ZylUpdate, TheEventsAroundTheCheck) {
  UpdateWereld w;
  std::vector<std::string> volgorde;
  bool begin = false;
  // verder goes in as true and is read back after the handler. Setting it to false cancels both
  // the page and OnAfterCheckUpdate, which is why "na" is missing after the first call.
  w.update.OnBeforeCheckUpdate = [&](QObject* s, bool& verder) {
    EXPECT_EQ(s, &w.update);
    begin = verder;  // true before the handler sets it
    volgorde.push_back("voor");
    verder = false;
  };
  w.update.OnAfterCheckUpdate = [&](QObject*) { volgorde.push_back("na"); };
  w.update.ToonUpdateCheck();
  EXPECT_TRUE(begin);
  EXPECT_TRUE(w.getoondePaginas.empty());
  EXPECT_EQ(volgorde, std::vector<std::string>{"voor"});
  // This handler leaves verder alone, so the check runs through to its end.
  w.update.OnBeforeCheckUpdate = [&](QObject*, bool&) { volgorde.push_back("voor"); };
  w.update.ToonUpdateCheck();
  // The list is not cleared between the calls: the first "voor" is from the cancelled check,
  // "voor" and "na" are from this one.
  EXPECT_EQ(volgorde, (std::vector<std::string>{"voor", "voor", "na"}));
  EXPECT_EQ(w.getoondePaginas.size(), 1u);
}

TEST(ZylUpdate, WebsiteDefaultsAndOnlyWebAddressesOpen) {
  UpdateWereld w;
  EXPECT_EQ(w.update.Website(), KarvelonAdressen::MakerSite());
  w.update.SetWebsite("https://elders.example");
  EXPECT_EQ(w.update.Website(), "https://elders.example");
  // A site of nothing but spaces counts as none and brings the default back.
  w.update.SetWebsite("   ");
  EXPECT_EQ(w.update.Website(), KarvelonAdressen::MakerSite());
  // A "file:" site, or anything else that is not http(s), opens nothing.
  for (const char* site : {"file:///etc/passwd", "ftp://x.nl", "mailto:a@b.nl", "x"}) {
    SCOPED_TRACE(site);
    // One UpdateWereld serves all four sites, so an address opened for an earlier one must not
    // count here.
    w.geopend.clear();
    w.update.SetWebsite(site);
    w.update.OpenWebsite();
    // Both buttons are clicked in one showing: findChild searches the whole dialog whichever page
    // is current, and click() does not need a visible button.
    w.terwijlGetoond = [&](TDlgUpdate& d) {
      w.Klik(d, "sbEmailAlert");
      w.Klik(d, "sbCheckUpdate");
    };
    w.update.ToonEmailAlert();
    EXPECT_TRUE(w.geopend.empty());
  }
}

// Without a browser each of the dialog's buttons says so in Dutch and gives
// the address to open by hand, as the help menu's links do; with one it
// says nothing.
TEST(ZylUpdate, TheDialogsButtonsSayWhenNoBrowserOpensTheAddress) {
  struct Geval {
    const char* knop;
    bool browser;
  };
  for (const Geval g : {Geval{"sbCheckUpdate", false}, Geval{"sbEmailAlert", false}, Geval{"sbCheckUpdate", true},
                        Geval{"sbEmailAlert", true}}) {
    SCOPED_TRACE(std::string(g.knop) + (g.browser ? " met browser" : " zonder browser"));
    // Made anew for each row and before any click, so the calls counted below belong to this row
    // alone.
    platform::ScopedRecordingMessages berichten;
    UpdateWereld w;
    // Replaces the opener set by UpdateWereld. It records the address even when it answers false,
    // because the expected message quotes that address.
    w.update.ZetOpener([&](const std::string& a) {
      w.geopend.push_back(a);
      return g.browser;
    });
    w.terwijlGetoond = [&](TDlgUpdate& d) { w.Klik(d, g.knop); };
    if (std::string(g.knop) == "sbCheckUpdate")
      w.update.ToonUpdateCheck();
    else
      w.update.ToonEmailAlert();
    // Exactly one attempt, also without a browser: a failed opening is not tried again. It also
    // guards the use of geopend[0] below.
    ASSERT_EQ(w.geopend.size(), 1u);
    const auto meldingen = berichten.service.calls();
    if (g.browser) {
      EXPECT_TRUE(meldingen.empty());
      continue;
    }
    ASSERT_EQ(meldingen.size(), 1u);
    EXPECT_EQ(meldingen[0].kind, platform::MsgKind::Information);
    EXPECT_EQ(meldingen[0].text, "Deze pagina kan niet worden geopend: er is geen webbrowser gevonden.\r\n"
                                 "Open het adres zelf in uw webbrowser:\r\n" +
                                     w.geopend[0]);
  }
}

TEST(ZylUpdate, TildeCodesOfTheTemplates) {
  struct Geval {
    const char* regel;
    const char* uit;
  };
  // A tilde takes the next two characters as its code, whatever they are. In "~~01x" the code is
  // therefore "~0", which is unknown and dropped, and "1x" remains. An unknown "~03" vanishes too,
  // as does a code cut off by the end of the line.
  const Geval gevallen[] = {
      {"over ~01?", "over Naam?"}, {"31-12-~02.", "31-12-2021."}, {"a~03b", "ab"},
      {"~~01x", "1x"},             {"eind~", "eind"},             {"eind~0", "eind"},
      {"zonder", "zonder"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.regel);
    EXPECT_EQ(TDlgUpdate::VulPlaatshouders(g.regel, "Naam"), g.uit);
  }
}

TEST(ZylUpdate, ThePagesTexts) {
  UpdateWereld w;
  w.update.SetWebsite("https://www.morvane.nl");
  w.update.ToonEmailAlert();
  w.update.ToonUpdateCheck();
  // The component keeps one dialog between showings, so this pointer stays good for the
  // ToonEmailAlert at the end of the test.
  TDlgUpdate* d = w.update.Dialoog();
  const QString email = Tekst(d->EmailTekst());
  // "~01" is the product name (the application title without a main window)
  // and only on the e-mail page; "~02" is 2021.
  EXPECT_TRUE(email.contains("nieuws over Vadavizu ridaderorive? Maak"));
  EXPECT_TRUE(email.contains("eindigt in beginsel op 31-12-2021."));
  // No tilde left over means that every code in the template was replaced or dropped.
  EXPECT_FALSE(email.contains('~'));
  EXPECT_TRUE(email.contains(QString::fromUtf8("op de knop \u2018E-mail alertservice\u2019 om u aan te melden")));
  // Paragraph 6 names the site's host.
  EXPECT_TRUE(email.contains("regelmatig onze site (www.morvane.nl) bezoeken."));
  const QString upd = Tekst(d->UpdateTekst());
  EXPECT_FALSE(upd.contains("Vadavizu"));
  EXPECT_TRUE(upd.startsWith("Om snel te achterhalen"));
  // Arial 10 pt, 5 pt before and after; the two situations as bullets.
  int bullets = 0;
  for (QTextBlock b = d->UpdateTekst()->document()->begin(); b.isValid(); b = b.next()) {
    // Blocks without text are passed over, so the font and margin checks apply to real paragraphs.
    if (b.text().isEmpty()) continue;
    EXPECT_EQ(b.charFormat().fontPointSize(), 10);
    EXPECT_TRUE(b.charFormat().fontFamilies().toStringList().contains("Arial"));
    EXPECT_GT(b.blockFormat().topMargin(), 0);
    EXPECT_EQ(b.blockFormat().topMargin(), b.blockFormat().bottomMargin());
    // textList() is null for a block outside a list, so this counts the bulleted paragraphs.
    if (b.textList()) ++bullets;
  }
  EXPECT_EQ(bullets, 2);
  // Read only, following no link; the link labels hold the site.
  EXPECT_TRUE(d->EmailTekst()->isReadOnly());
  EXPECT_FALSE(d->EmailTekst()->openLinks());
  EXPECT_FALSE(d->UpdateTekst()->openExternalLinks());
  EXPECT_EQ(d->EmailLink()->text(), "https://www.morvane.nl");
  EXPECT_FALSE(d->EmailLink()->isVisible());
  // A product name of its own.
  w.update.SetProductNaam("Ander product");
  // Showing the page again has to fill its text anew; a text filled once, when the dialog was
  // made, would still hold the old name.
  w.update.ToonEmailAlert();
  EXPECT_TRUE(Tekst(d->EmailTekst()).contains("gebruikers van Ander product en eindigt"));
}

TEST(ZylUpdate, TheVersionToSend) {
  UpdateWereld w;
  struct Geval {
    const char* opgeslagen;
    const char* versie;
  };
  const Geval gevallen[] = {{"21.1.0.0", "21.1.0"}, {" 21.2 ", "21.2"}, {"21..3", "21.0.3"}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.opgeslagen);
    w.update.SetVersie(g.opgeslagen);
    EXPECT_EQ(w.update.Versie(), g.versie);
  }
}
