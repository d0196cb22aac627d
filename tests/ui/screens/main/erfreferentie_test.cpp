// The main window's bookmark dialog, update component and reference-work
// titles: made at creation, set up at the start, reached from the menus.
#include <gtest/gtest.h>

#include <QMenu>
#include <QStackedWidget>

#include "brq_encoder.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/screens/reference/core/addresses.h"
#include "ui/screens/reference/core/karvelontitles.h"
#include "ui/screens/reference/dlgupdate.h"
#include "ui/screens/reference/zylupdate.h"
#include "ui/screens/tools/bladwijzers/bookmarkdlg.h"

using erftest::ErfMainWereld;

TEST_F(ErfMainWereld, TheHelpersAreMadeAtCreationAndSetUpAtTheStart) {
  ErfDialogen::RegistreerDialoogFabriek("TfBookmarkDlg",
                                        [](QWidget* e) -> TZylDlgForm* { return new TfBookmarkDlg(e); });
  brq::Bestand b;
  b.Records = {{false, "Overledene", "", "T", "", "", {"Overledene"}}};
  XdgOmgeving::schrijf(xdg.tmp.file("bin/Erf2021.brq"), b.Bytes());
  Maak();

  // The bookmark dialog exists from the start, owned by the window.
  auto* bladwijzers = dynamic_cast<TfBookmarkDlg*>(hoofd->BladwijzerDialoog());
  ASSERT_NE(bladwijzers, nullptr);
  EXPECT_EQ(bladwijzers->parentWidget(), hoofd.get());
  EXPECT_FALSE(bladwijzers->isVisible());

  // The update component as the creation and the start-up set it.
  TZylUpdate& u = hoofd->Update();
  EXPECT_EQ(u.Website(), KarvelonAdressen::MakerSite());
  EXPECT_EQ(u.ProdID, 0);
  EXPECT_EQ(u.ProdIDStr, "KQ21");
  EXPECT_TRUE(u.Enabled);
  EXPECT_EQ(u.ModuleID, 1);
  EXPECT_EQ(u.ModuleName, "Dudidazadozaradaz");
  EXPECT_FALSE(u.Versie().empty());
  EXPECT_EQ(u.ProductNaam(), "Vadavizu ridaderorive");
  EXPECT_EQ(A("Website1")->text().toStdString(), KarvelonAdressen::Host(KarvelonAdressen::MakerSite()));

  // The reference work's settings and its titles, loaded at creation.
  TKarvelonTitels& k = hoofd->Karvelon();
  EXPECT_FALSE(k.OfferColor);
  EXPECT_TRUE(k.CanShowAll);
  EXPECT_FALSE(k.OfferPlx);
  EXPECT_TRUE(k.OfferKwintor);
  EXPECT_TRUE(k.ShowName);
  EXPECT_EQ(k.MaxLength, 0);
  EXPECT_EQ(k.ServerPath(), "Z:\\Karvelon link server");
  EXPECT_EQ(k.XMLInhoudName(), "inhoud7.xml");
  EXPECT_EQ(k.ProgramKey(), "boedix");
  ASSERT_EQ(k.Sleutels(), std::vector<std::string>{"erf2021"});
  EXPECT_EQ(k.Titels()[0]->Records.size(), 1u);
}

TEST_F(ErfMainWereld, TheHelpMenuGoesThroughTheUpdateComponent) {
  Maak();
  std::vector<int> paginas;
  hoofd->Update().ZetModaalToner([&](QDialog* d) {
    paginas.push_back(static_cast<TDlgUpdate*>(d)->Notebook()->currentIndex());
    return 0;
  });
  // The update check needs no factory: it is enabled and shows the update page.
  ASSERT_TRUE(A("Onlineupdatecheck1")->isEnabled());
  A("Onlineupdatecheck1")->trigger();
  EXPECT_EQ(paginas, std::vector<int>{1});
  EXPECT_EQ(hoofd->Update().Dialoog()->Versie, hoofd->Update().Versie());
  EXPECT_EQ(hoofd->Update().Dialoog()->ModuleID, 1);
  // The sites open through it; an address that is not a web address opens
  // nothing.
  A("Website1")->trigger();
  A("Kwintornl1")->trigger();
  hoofd->Update().SetWebsite("file:///etc/passwd");
  A("Website1")->trigger();
  ASSERT_EQ(geopend.size(), 2u);
  EXPECT_EQ(geopend[0].toString().toStdString(), KarvelonAdressen::MakerSite());
  EXPECT_EQ(geopend[1].toString().toStdString(), KarvelonAdressen::ProfessioneleSite());
}

TEST_F(ErfMainWereld, TheBookmarkMenuIsFilledByTheDialog) {
  ErfDialogen::RegistreerDialoogFabriek("TfBookmarkDlg",
                                        [](QWidget* e) -> TZylDlgForm* { return new TfBookmarkDlg(e); });
  Maak();
  auto* dlg = dynamic_cast<TfBookmarkDlg*>(hoofd->BladwijzerDialoog());
  ASSERT_NE(dlg, nullptr);
  XdgOmgeving::schrijf(dlg->Bestanden().Boom, "Bladwijzers\r\n\tOverledene\r\n\tLeeg\r\n");
  XdgOmgeving::schrijf(dlg->Bestanden().Data, "F\r\nB\\Personalia\\Overledene\r\nF\r\n");
  QMenu* menu = hoofd->Menu("mnuBladwijzer");
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  const QList<QAction*> acties = menu->actions();
  ASSERT_EQ(acties.size(), 5);
  EXPECT_EQ(acties[3]->text(), "Overledene");
  EXPECT_EQ(acties[4]->text(), "Leeg");
  // Opening the menu again gives the same items, not twice.
  emit menu->aboutToShow();
  EXPECT_EQ(menu->actions().size(), 5);
}
