// The office data dialog in the program's main window: typed into with real
// keys, read from and written to the office file of the storage area.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/settingspair.h"
#include "returndata/records/office.h"
#include "tests/support/hulpvanouder.h"
#include "tests/support/kleurmeting.h"
#include "tests/support/koppelingen.h"
#include "tests/support/mapinlabel.h"
#include "tests/ui/screens/dialogs/dialoogwereld.h"
#include "tests/ui/screens/support/layoutcontrole.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/forms/kleurschema.h"
#include "tests/support/rivaal.h"
#include "tests/support/rootmacht.h"

namespace {

namespace fs = std::filesystem;
using dialoogtest::DialoogWereld;

// Hands a folder and all in it to an owner and group.
void GeefAan(const fs::path& map, uid_t eigenaar, gid_t groep) {
  std::error_code ec;
  (void)::chown(map.c_str(), eigenaar, groep);
  for (auto it = fs::recursive_directory_iterator(map, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    (void)::lchown(it->path().c_str(), eigenaar, groep);
}
using returndata::TKantoorGegevens;

struct KantoorWereld : DialoogWereld {
  std::string gebied;
  KantoorWereld() {
    gebied = xdg.map("Kantoor") + "/";
    // No return screen: an empty personal-data page would keep its page.
    ErfDialogen::RegistreerSchermFabriek("Personalia", {});
    Instellingen("[Boedix2021]\nRSS Productservice mode=0\nDir_Kantoor=" + gebied + "\n");
    returndata::WisKantoorgegevens();
  }
  ~KantoorWereld() override {
    returndata::WisKantoorgegevens();
    returndata::KantoorOpslaggebied.clear();
  }
  static void SchrijfKantoorbestand(const std::string& map, const TKantoorGegevens& g) {
    XdgOmgeving::schrijf(map + "Kant2021", returndata::KantoorNaarTekst(g));
  }
  static TKantoorGegevens LeesKantoorbestand(const std::string& map) {
    TKantoorGegevens g;
    returndata::KantoorUitTekst(XdgOmgeving::lees(map + "Kant2021"), g);
    return g;
  }
  bool Kantoor(const std::function<void(TdlgKantoor*)>& stap) {
    return InDialoog<TdlgKantoor>("mBewerkKantoorGegs", stap);
  }
  // Opens the dialog and ends it by 'sluit': true where it stayed open (or
  // did not open).
  bool SluitBlijftOpen(const std::function<void(TdlgKantoor*)>& sluit) {
    bool open = true;
    const bool geopend = Kantoor([&](TdlgKantoor* d) {
      sluit(d);
      paginawandeling::Wacht();
      open = d->isVisible();
    });
    return !geopend || open;
  }
  static void Typ(TdlgKantoor* d, const char* grid, int rij, const std::string& tekst) {
    ASSERT_TRUE(paginawandeling::FocusCel(d->Grid(grid), 0, rij)) << grid << rij;
    paginawandeling::TypInCel(d->Grid(grid), tekst, Qt::Key_Tab);
  }
};

// The cells as the form shows them: grid, row, typed limit, capacity of the
// field, digits only, and the field of the office file.
struct Cel {
  const char* grid;
  int rij;
  int limiet;
  int capaciteit;
  bool cijfers;
  std::string TKantoorGegevens::*veld;
};
using G = TKantoorGegevens;
const std::vector<Cel> kCellen = {
    {"kgKantoorNaam", 0, 35, 50, false, &G::Naam1},
    {"kgKantoorNaam", 1, 35, 50, false, &G::Naam2},
    {"kgKantoorBecon", 0, 10, 50, true, &G::Beconnummer},
    {"KgNotarisnummer", 0, 6, 79, false, &G::Protocolnummer},
    {"kgTelFax", 0, 25, 50, false, &G::Telefoon},
    {"Kgfax", 0, 25, 50, false, &G::Fax},
    {"kgEmail", 0, 40, 50, false, &G::Email},
    {"kgKoepelOrganisatie", 0, 20, 50, false, &G::Koepelorganisatie},
    {"kgStraat", 0, 35, 50, false, &G::BezoekStraat},
    {"kgHuisNr", 0, 5, 50, true, &G::BezoekHuisnummer},
    {"kgHuisNrExt", 0, 10, 50, false, &G::BezoekToevoeging},
    {"kgPostCode", 0, 10, 50, false, &G::BezoekPostcode},
    {"kgPlaats", 0, 29, 50, false, &G::BezoekPlaats},
    {"kgLocBezoek", 0, 50, 50, false, &G::BezoekLand},
    {"kgLocBezoek", 1, 50, 50, false, &G::BezoekLocatie},
    {"kgStraat2", 0, 35, 50, false, &G::PostStraat},
    {"kgHuisNr2", 0, 5, 50, true, &G::PostHuisnummer},
    {"kgHuisNrExt2", 0, 10, 50, false, &G::PostToevoeging},
    {"kgPostcode2", 0, 10, 50, false, &G::PostPostcode},
    {"kgPlaats2", 0, 29, 50, false, &G::PostPlaats},
    {"kgLocPost", 0, 50, 50, false, &G::PostLand},
    {"kgLocPost", 1, 50, 50, false, &G::PostLocatie},
    {"kgVerzend_VoorVoegsels", 0, 15, 50, false, &G::ContactVoorletters},
    {"kgVerzend_Tussenvoegsels", 0, 15, 50, false, &G::ContactTussenvoegsel},
    {"kgVerzend_Achternaam", 0, 40, 50, false, &G::ContactAchternaam},
    {"KgVerzend_Telefoon", 0, 25, 50, false, &G::ContactTelefoon},
    {"KgVerzend_Becon", 0, 10, 50, true, &G::ContactBeconnummer},
    {"kgBSNofFIvoorUitstel", 0, 9, 50, true, &G::FiscaalNummerUitstel},
};

// A text of n characters that differs per cell.
std::string Lang(std::size_t cel, int n, bool cijfers) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += cijfers ? static_cast<char>('0' + (cel + static_cast<std::size_t>(i)) % 10)
                 : static_cast<char>('a' + (cel + static_cast<std::size_t>(i)) % 26);
  return s;
}

TEST_F(KantoorWereld, EveryCellTakesItsLimitAndDigitsWhereAskedAndIsWrittenOnClosing) {
  MaakEnToon();
  std::vector<std::string> gebonden;
  ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
    gebonden = paginawandeling::GebondenNamen();
    for (std::size_t i = 0; i < kCellen.size(); ++i) {
      const Cel& c = kCellen[i];
      if (std::string(c.grid) == "kgBSNofFIvoorUitstel") {
        EXPECT_TRUE(d->Grid(c.grid)->isHidden()) << "the BSN row stays hidden";
        continue;
      }
      // Five characters beyond the limit, and a letter among the digits.
      std::string tekst = Lang(i, c.limiet + 5, c.cijfers);
      if (c.cijfers) tekst.insert(1, "x");
      Typ(d, c.grid, c.rij, tekst);
    }
    d->bbOk->click();
  }));
  const std::vector<std::string> verwacht = {
      "kgKantoorNaam", "kgKantoorBecon", "KgNotarisnummer", "kgTelFax", "Kgfax", "kgEmail",
      "kgKoepelOrganisatie", "kgStraat", "kgHuisNr", "kgHuisNrExt", "kgPostCode", "kgPlaats", "kgLocBezoek",
      "kgStraat2", "kgHuisNr2", "kgHuisNrExt2", "kgPostcode2", "kgPlaats2", "kgLocPost", "pnlVerzend",
      "kgVerzend_VoorVoegsels", "kgVerzend_Tussenvoegsels", "kgVerzend_Achternaam", "KgVerzend_Telefoon",
      "KgVerzend_Becon", "kgBSNofFIvoorUitstel", "pnlTerugKnop"};
  EXPECT_EQ(gebonden, verwacht);
  const TKantoorGegevens g = LeesKantoorbestand(gebied);
  for (std::size_t i = 0; i < kCellen.size(); ++i) {
    const Cel& c = kCellen[i];
    if (std::string(c.grid) == "kgBSNofFIvoorUitstel") continue;
    EXPECT_EQ(g.*(c.veld), Lang(i, c.limiet, c.cijfers)) << c.grid << "[" << c.rij << "]";
    EXPECT_EQ(returndata::KantoorGegevens.*(c.veld), g.*(c.veld)) << "the program keeps the values";
  }
}

TEST_F(KantoorWereld, ValuesLongerThanTheLimitKeepTheirCapacity) {
  TKantoorGegevens g;
  for (std::size_t i = 0; i < kCellen.size(); ++i)
    g.*(kCellen[i].veld) = Lang(i, kCellen[i].capaciteit, kCellen[i].cijfers);
  SchrijfKantoorbestand(gebied, g);
  MaakEnToon();
  ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) { d->bbOk->click(); }));
  const TKantoorGegevens terug = LeesKantoorbestand(gebied);
  for (const Cel& c : kCellen) EXPECT_EQ(terug.*(c.veld), g.*(c.veld)) << c.grid << "[" << c.rij << "]";
}

TEST_F(KantoorWereld, BeconLabelsFollowTheCheck) {
  MaakEnToon();
  struct Geval {
    std::string tekst;
    bool fout;
  };
  // 100001: 6x1 = 6, mod 11 = 6, not the last digit 1; 100006: 6 = 6.
  const std::vector<Geval> gevallen = {{"100001", true}, {"100006", false}, {"100001", true}, {"", false}};
  ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
    EXPECT_TRUE(d->lblBeconKantoorFout->isHidden());
    EXPECT_TRUE(d->lblBeconVerzendFout->isHidden());
    EXPECT_EQ(d->lblBeconKantoorFout->text().toStdString(), "BECONnummer ??");
    EXPECT_EQ(d->lblBeconVerzendFout->text().toStdString(), "BECON nummer niet correct");
    for (const Geval& g : gevallen) {
      Typ(d, "kgKantoorBecon", 0, g.tekst);
      EXPECT_EQ(d->lblBeconKantoorFout->isVisible(), g.fout) << g.tekst;
      Typ(d, "KgVerzend_Becon", 0, g.tekst);
      EXPECT_EQ(d->lblBeconVerzendFout->isVisible(), g.fout) << g.tekst;
    }
    EXPECT_TRUE(d->lblBsnFiUit_notOK->isHidden());
    d->bbOk->click();
  }));
}

// Under Blauw and Zwart every label stands out from what lies behind it:
// the dialog's dark background, the light grey area of the contact person,
// the panel of the storage area.
TEST_F(KantoorWereld, EveryLabelStandsOutUnderTheDarkSchemes) {
  MaakEnToon();
  const ZylForms::TKleurRij begin = ZylForms::HuidigeKleuren();
  for (char schema : {'B', 'Z', 'C'}) {
    SCOPED_TRACE(std::string("scheme ") + schema);
    hoofd->SetKleur(schema);
    ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
      const QImage beeld = d->grab().toImage();
      int gemeten = 0;
      for (QLabel* l : d->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(d) || l->text().trimmed().isEmpty()) continue;
        ++gemeten;
        EXPECT_GE(kleurmeting::TekstContrast(beeld, QRect(l->mapTo(d, QPoint(0, 0)), l->size())), 3.0)
            << l->text().toStdString();
      }
      EXPECT_GT(gemeten, 15);
      d->bbOk->click();
    }));
  }
  ZylForms::ZetKleuren(begin);
}

TEST_F(KantoorWereld, TheFirstTaxOfficeOfTheListGetsItsNamePadded) {
  returndata::VulBelastingkantoorLijsten();
  ASSERT_FALSE(returndata::BelastingkantoorLijst.empty());
  const auto& [naam, code] = returndata::BelastingkantoorLijst.front();
  ASSERT_LT(naam.size(), 22u);
  TKantoorGegevens g;
  g.BelastingkantoorCode = code;
  SchrijfKantoorbestand(gebied, g);
  MaakEnToon();
  ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
    Typ(d, "kgKantoorNaam", 0, "Notariaat");
    d->bbOk->click();
  }));
  const TKantoorGegevens terug = LeesKantoorbestand(gebied);
  EXPECT_EQ(terug.BelastingkantoorNaam, naam + std::string(22 - naam.size(), ' '));
  EXPECT_EQ(terug.Naam1, "Notariaat");
}

TEST_F(KantoorWereld, AnotherStorageArea) {
  TTermijn termijn;
  const std::string metBestand = xdg.map("MetBestand") + "/";
  const std::string zonder = xdg.map("Zonder") + "/";
  TKantoorGegevens eigen, ander;
  eigen.Naam1 = "Eigen kantoor";
  ander.Naam1 = "Ander kantoor";
  SchrijfKantoorbestand(gebied, eigen);
  SchrijfKantoorbestand(metBestand, ander);
  MaakEnToon();
  TMorvaneINI& ini = hoofd->GetIniBestand();

  // The same folder (spelt with "/." at the end) changes nothing, not even
  // the setting.
  const std::string zonderSlash = gebied.substr(0, gebied.size() - 1);
  ini.WriteString("Boedix2021", "Dir_Kantoor", zonderSlash, termijn);
  mappen.antwoorden = {gebied + "."};
  ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
    d->sbDir_kantoor->click();
    EXPECT_EQ(d->Grid("kgKantoorNaam")->Cells(0, 0), "Eigen kantoor");
    d->bbOk->click();
  }));
  ASSERT_EQ(mappen.titels, std::vector<std::string>{"Opslaggebied kantoorgegevens"});
  EXPECT_EQ(ini.ReadString("Boedix2021", "Dir_Kantoor", ""), zonderSlash);

  // An area with an office file: its data are shown; what was typed went
  // to the area left first.
  mappen.antwoorden = {metBestand};
  ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
    Typ(d, "kgKantoorNaam", 1, "getypt");
    d->sbDir_kantoor->click();
    EXPECT_EQ(d->Grid("kgKantoorNaam")->Cells(0, 0), "Ander kantoor");
    EXPECT_EQ(d->Grid("kgKantoorNaam")->Cells(0, 1), "");
    d->bbOk->click();
  }));
  EXPECT_EQ(ini.ReadString("Boedix2021", "Dir_Kantoor", ""), metBestand);
  EXPECT_EQ(hoofd->KantoorMap(), metBestand);
  EXPECT_EQ(LeesKantoorbestand(metBestand).Naam1, "Ander kantoor");
  EXPECT_EQ(LeesKantoorbestand(metBestand).Naam2, "");
  EXPECT_EQ(LeesKantoorbestand(gebied).Naam1, "Eigen kantoor");
  EXPECT_EQ(LeesKantoorbestand(gebied).Naam2, "getypt");

  // An area without one: the data stay and are written there on closing,
  // and what was typed went to the area left as well.
  mappen.antwoorden = {zonder};
  ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
    Typ(d, "kgKantoorNaam", 1, "tweede regel");
    d->sbDir_kantoor->click();
    EXPECT_EQ(d->Grid("kgKantoorNaam")->Cells(0, 0), "Ander kantoor");
    EXPECT_EQ(d->Grid("kgKantoorNaam")->Cells(0, 1), "tweede regel");
    d->bbOk->click();
  }));
  EXPECT_EQ(ini.ReadString("Boedix2021", "Dir_Kantoor", ""), zonder);
  EXPECT_EQ(LeesKantoorbestand(zonder).Naam1, "Ander kantoor");
  EXPECT_EQ(LeesKantoorbestand(zonder).Naam2, "tweede regel");
  EXPECT_EQ(LeesKantoorbestand(metBestand).Naam1, "Ander kantoor");
  EXPECT_EQ(LeesKantoorbestand(metBestand).Naam2, "tweede regel");
  for (const std::string& t : Teksten()) ADD_FAILURE() << "message: " << t;
}

// "wijzigen..." moves the dialog to another area: what was typed goes to
// the area being left first, by the dialog's rule (only what changed),
// whether the new area holds an office file or not; without a change
// nothing is written there. Where the area left holds a file that could
// not be read, the user is asked: "Nee" stays in that area with what was
// typed, "Ja" moves all the same; nothing is ever written over that file.
TEST_F(KantoorWereld, WhatWasTypedGoesToTheAreaLeftBeforeTheFolderButtonMovesTheDialog) {
  enum class Links { Bestand, Geen, Onleesbaar };
  struct Geval {
    const char* waarom;
    Links links;
    bool nieuwMetBestand;
    bool getypt;
    int antwoord;  // to the question where the area left cannot take it
  };
  const Geval gevallen[] = {
      {"a file left, a file in the new area", Links::Bestand, true, true, 0},
      {"a file left, none in the new area", Links::Bestand, false, true, 0},
      {"no file left, a file in the new area", Links::Geen, true, true, 0},
      {"no file left, none in the new area", Links::Geen, false, true, 0},
      {"a file left, nothing typed", Links::Bestand, true, false, 0},
      {"a file left that could not be read: Nee stays", Links::Onleesbaar, true, true, platform::mrNo},
      {"a file left that could not be read: Ja moves", Links::Onleesbaar, true, true, platform::mrYes},
      {"a file left that could not be read, none in the new area: Ja moves", Links::Onleesbaar, false, true,
       platform::mrYes},
  };
  MaakEnToon();
  TKantoorGegevens links, nieuw;
  links.Naam1 = "Links";
  nieuw.Naam1 = "Nieuw";
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string a = xdg.map("Links" + std::to_string(n)) + "/", b = xdg.map("Nieuw" + std::to_string(n)) + "/";
    ++n;
    if (g.links == Links::Bestand) SchrijfKantoorbestand(a, links);
    if (g.links == Links::Onleesbaar) fs::create_directory(a + "Kant2021");
    if (g.nieuwMetBestand) SchrijfKantoorbestand(b, nieuw);
    const auto staat = [](const std::string& pad) {
      struct stat st {};
      if (::lstat(pad.c_str(), &st) != 0) return std::string("geen");
      return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_nsec) + " " +
             (S_ISREG(st.st_mode) ? XdgOmgeving::lees(pad) : std::string("map"));
    };
    const std::string voorA = staat(a + "Kant2021"), voorB = staat(b + "Kant2021");
    hoofd->ZetKantoorMap(a);
    returndata::WisKantoorgegevens();
    mappen.antwoorden = {b};
    berichten.service.clear();
    std::string getoond, gebiedNa;
    ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
      if (g.getypt) Typ(d, "kgTelFax", 0, "070-1");
      if (g.antwoord) berichten.service.answer(g.antwoord);
      d->sbDir_kantoor->click();
      paginawandeling::Wacht();
      getoond = d->Grid("kgKantoorNaam")->Cells(0, 0) + "|" + d->Grid("kgTelFax")->Cells(0, 0);
      gebiedNa = hoofd->KantoorMap();
      // Closed; where it stays on the unreadable file, closed without
      // saving.
      berichten.service.answer(platform::mrYes);
      d->bbOk->click();
    }));
    const bool blijft = g.antwoord == platform::mrNo;
    EXPECT_EQ(gebiedNa, blijft ? a : b);
    const std::string naamLinks = g.links == Links::Bestand ? "Links" : "";
    if (blijft || !g.nieuwMetBestand)
      EXPECT_EQ(getoond, naamLinks + (g.getypt ? "|070-1" : "|")) << "what was typed stays on screen";
    else
      EXPECT_EQ(getoond, "Nieuw|");
    // The area left: what was typed there, on what it held; nothing
    // written where nothing was typed or the file could not be read.
    if (g.links == Links::Onleesbaar || !g.getypt) {
      EXPECT_EQ(staat(a + "Kant2021"), voorA);
    } else {
      TKantoorGegevens verwacht = g.links == Links::Bestand ? links : TKantoorGegevens{};
      verwacht.Telefoon = "070-1";
      EXPECT_EQ(XdgOmgeving::lees(a + "Kant2021"), returndata::KantoorNaarTekst(verwacht));
    }
    // The new area: its own file as it was, or what was on screen.
    if (blijft) {
      EXPECT_EQ(staat(b + "Kant2021"), voorB);
    } else if (g.nieuwMetBestand) {
      EXPECT_EQ(staat(b + "Kant2021"), voorB);
    } else {
      TKantoorGegevens verwacht = g.links == Links::Bestand ? links : TKantoorGegevens{};
      verwacht.Telefoon = "070-1";
      EXPECT_EQ(XdgOmgeving::lees(b + "Kant2021"), returndata::KantoorNaarTekst(verwacht));
    }
    // Boxes: none where the area left took it; where it could not, the
    // read's at the open, the question, and (staying) the close's.
    std::vector<std::string> boxen = Teksten();
    if (g.links != Links::Onleesbaar) {
      EXPECT_TRUE(boxen.empty()) << boxen.front();
    } else {
      ASSERT_EQ(boxen.size(), blijft ? 3u : 2u);
      EXPECT_EQ(boxen[0].rfind("De kantoorgegevens konden niet worden gelezen uit " + a + "Kant2021:\r\n", 0), 0u)
          << boxen[0];
      EXPECT_EQ(boxen[1], "De kantoorgegevens konden niet worden opgeslagen:\r\nHet bestand " + a +
                              "Kant2021 kon niet worden gelezen toen dit venster werd geopend; het wordt niet "
                              "vervangen door wat het venster toont.\r\n\r\nWat u hebt ingevoerd, is niet opgeslagen "
                              "in het opslaggebied dat u verlaat. Toch een ander opslaggebied kiezen?");
    }
    if (HasFailure()) return;
  }
}

// A folder of 200 characters, set when the dialog opens or chosen with
// "wijzigen...", stands between "Opslaggebied" and the buttons without its
// middle; its tooltip holds it whole.
TEST_F(KantoorWereld, ALongStorageAreaLosesItsMiddleBeforeTheButtons) {
  const std::string lang = dialoogtest::MaakMapVanLengte(xdg.map("Lang") + "/", 200);
  ASSERT_GE(lang.size(), 200u);
  MaakEnToon();
  struct Geval {
    const char* waarom;
    bool kiezen;
  };
  for (const Geval g : {Geval{"set when the dialog opens", false}, Geval{"chosen with wijzigen...", true}}) {
    SCOPED_TRACE(g.waarom);
    hoofd->ZetKantoorMap(g.kiezen ? gebied : lang);
    mappen.antwoorden = {lang};
    ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
      if (g.kiezen) d->sbDir_kantoor->click();
      paginawandeling::Wacht();
      TNewLabel* l = d->lbldir_Kantoor;
      EXPECT_TRUE(l->isVisible());
      const QString heel = QString::fromStdString(lang);
      EXPECT_TRUE(mapinlabel::ToontMap(*l, heel));
      const QString getoond = l->text();
      EXPECT_NE(getoond.toStdString(), lang);
      // What is drawn of the text ends before the first button begins.
      const int eind = l->mapTo(d, l->contentsRect().topLeft()).x() +
                       l->fontMetrics().boundingRect(QRect(), Qt::TextSingleLine, getoond).width();
      for (QPushButton* knop : {d->sbDir_kantoor, d->bbHelp, d->bbOk})
        EXPECT_LT(eind, knop->mapTo(d, QPoint(0, 0)).x()) << knop->objectName().toStdString();
      for (const layoutcontrole::Bevinding& b : layoutcontrole::Controleer(d, "Kantoorgegevens"))
        if (b.control.find("lbldir_Kantoor") != std::string::npos)
          ADD_FAILURE() << layoutcontrole::Tekst({b});
      d->bbOk->click();
    }));
  }
  EXPECT_EQ(hoofd->KantoorMap(), lang);
}

TEST_F(KantoorWereld, WithoutAUsableAreaOneWarningAndNothingWritten) {
  MaakEnToon();
  const std::string weg = xdg.tmp.file("Weg") + "/";
  hoofd->ZetKantoorMap(weg);
  GegevensGewijzigd = true;
  TdlgKantoor* dlg = nullptr;
  const int r = hoofd->DoeModaleDialoog(dlg, 0);
  EXPECT_EQ(r, platform::mrAbort);
  EXPECT_EQ(Teksten(), std::vector<std::string>{"Geen (correct) opslaggebied kantoorgegevens opgegeven."});
  EXPECT_FALSE(fs::exists(weg));
  EXPECT_TRUE(GegevensGewijzigd);
  GegevensGewijzigd = false;
}

// Closing writes the office file. When that write is refused (something
// another user put in its way after the dialog opened) the dialog stays
// open with what was typed and says why, naming what it refused; once the
// way is clear again, closing writes what was typed. The program runs as
// an ordinary user of the office (bxlid1, in a forked child under root) in
// a colleague's office area (2775, the office's group); root, the test,
// puts the colleague's entries in the way while the dialog is open.
TEST_F(KantoorWereld, ARefusedWriteKeepsTheDialogOpenWithWhatWasTyped) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can hand an entry to a colleague: " << WhyNoRootPowers();
  namespace k = koppelingen;
  const std::string bestand = gebied + "Kant2021";
  const std::string map = gebied.substr(0, gebied.size() - 1);
  // The user's home and settings are the user's; the office area is a
  // colleague's that the office's group may write in.
  GeefAan(xdg.tmp.path(), k::kGebruiker, k::kGebruikerGroep);
  openForOtherUsers(xdg.tmp.path());
  k::Map(map, k::kCollega, k::kKantoorGroep, 02775);
  const std::map<std::string, std::function<void()>> hulp = {
      {"fifo",
       [&] {
         ASSERT_EQ(::mkfifo(bestand.c_str(), 0666), 0);
         (void)::lchown(bestand.c_str(), k::kCollega, k::kCollega);
       }},
      {"weg", [&] { fs::remove(bestand); }},
      {"koppeling",
       [&] {
         fs::rename(map, map + "-echt");
         fs::create_symlink(map + "-echt", map);
         (void)::lchown(map.c_str(), k::kCollega, k::kCollega);
       }},
      {"terug",
       [&] {
         fs::remove(map);
         fs::rename(map + "-echt", map);
       }},
  };
  struct Geval {
    const char* waarom;
    const char* weiger;
    const char* herstel;
    std::string reden;  // what the box names after the file
  };
  const Geval gevallen[] = {
      {"a colleague's FIFO under the office file's name", "fifo", "weg", "Onder de naam " + bestand + " staat een FIFO"},
      {"a colleague's link in the area's place", "koppeling", "terug",
       "De koppeling (symbolische link) " + map + " (eigenaar: nummer 4242) wordt niet gevolgd"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // What the user met, a line each: whether the dialog stayed open, what
    // it kept, and each box.
    const TKindUitkomst kind = hulpvanouder::AlsGebruikerMetHulp(
        [&](const hulpvanouder::TVraag& vraag) {
          MaakEnToon();
          berichten.service.clear();
          std::string uit = "niet geopend";
          Kantoor([&](TdlgKantoor* d) {
            Typ(d, "kgKantoorNaam", 0, "Kantoor Zuid");
            const bool geweigerd = vraag(g.weiger);
            berichten.service.answer(platform::mrNo);
            d->bbOk->click();
            paginawandeling::Wacht();
            uit = std::string(geweigerd ? "" : "niet in de weg gezet\n") + (d->isVisible() ? "open" : "gesloten") +
                  "\n" + d->Grid("kgKantoorNaam")->Cells(0, 0) + "\n";
            vraag(g.herstel);
            d->bbOk->click();
          });
          // Each box ends in a mark of its own: a box has lines.
          for (const std::string& t : Teksten()) uit += t + "\x1e";
          return uit;
        },
        hulp);
    ASSERT_TRUE(kind.beeindigd && kind.code == 0) << kind.code << " " << kind.tekst;
    const auto regel = kind.tekst.find('\n', kind.tekst.find('\n') + 1);
    EXPECT_EQ(kind.tekst.substr(0, regel), "open\nKantoor Zuid") << "the dialog closed on a refused write";
    ASSERT_EQ(std::count(kind.tekst.begin(), kind.tekst.end(), '\x1e'), 1) << "one box: " << kind.tekst;
    const std::string box = kind.tekst.substr(regel + 1, kind.tekst.size() - regel - 2);
    EXPECT_EQ(box.rfind("De kantoorgegevens konden niet worden opgeslagen in " + bestand + ":\r\n", 0), 0u) << box;
    EXPECT_NE(box.find(g.reden), std::string::npos) << box;
    EXPECT_NE(box.find("Het venster blijft open met wat u hebt ingevoerd"), std::string::npos) << box;
    EXPECT_EQ(box.find("SchrijfKantoor"), std::string::npos) << box;
    EXPECT_EQ(LeesKantoorbestand(gebied).Naam1, "Kantoor Zuid");
    struct stat st {};
    ASSERT_EQ(::lstat(bestand.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, k::kGebruiker) << "written by the user";
    fs::remove(bestand);
  }

  // Closed anyway: nothing written, nothing more said, and what was typed
  // stays in the program for the next time.
  const TKindUitkomst kind = hulpvanouder::AlsGebruikerMetHulp(
      [&](const hulpvanouder::TVraag& vraag) {
        MaakEnToon();
        berichten.service.clear();
        std::string uit;
        Kantoor([&](TdlgKantoor* d) {
          Typ(d, "kgKantoorNaam", 0, "Kantoor West");
          vraag("fifo");
          berichten.service.answer(platform::mrYes);
          d->bbOk->click();
          paginawandeling::Wacht();
          uit += d->isVisible() ? "open\n" : "gesloten\n";
        });
        uit += std::to_string(Teksten().size()) + " box\n" + returndata::KantoorGegevens.Naam1;
        return uit;
      },
      hulp);
  ASSERT_TRUE(kind.beeindigd && kind.code == 0) << kind.code << " " << kind.tekst;
  EXPECT_EQ(kind.tekst, "gesloten\n1 box\nKantoor West");
  EXPECT_TRUE(fs::is_fifo(bestand));
  fs::remove(bestand);
}

// An office file that could not be read was not shown: closing without a
// change stores nothing over it and says nothing more than the read's box,
// however the dialog is closed. What is typed after it is never written
// over it; taken to an area without an office file, it is written there.
TEST_F(KantoorWereld, AfterAFailedReadClosingUnchangedStoresNothingAndSaysNothingMore) {
  const std::string bestand = gebied + "Kant2021";
  ASSERT_EQ(::mkfifo(bestand.c_str(), 0600), 0);
  MaakEnToon();
  const std::map<std::string, std::function<void(TdlgKantoor*)>> manieren = {
      {"Sluiten", [](TdlgKantoor* d) { d->bbOk->click(); }},
      {"Escape", [](TdlgKantoor* d) { QTest::keyClick(d, Qt::Key_Escape); }},
      {"closed from above", [](TdlgKantoor* d) { d->reject(); }},
  };
  for (const auto& [manier, sluit] : manieren) {
    SCOPED_TRACE(manier);
    berichten.service.clear();
    EXPECT_FALSE(SluitBlijftOpen(sluit));
    const std::vector<std::string> boxen = Teksten();
    ASSERT_EQ(boxen.size(), 1u) << boxen.back();
    EXPECT_EQ(boxen[0].rfind("De kantoorgegevens konden niet worden gelezen uit " + bestand + ":\r\n", 0), 0u)
        << boxen[0];
    EXPECT_TRUE(fs::is_fifo(bestand));
  }

  // The data on screen (the fields as they were before the failed read)
  // taken to an area without an office file: written there on closing.
  const std::string zonder = xdg.map("Zonder") + "/";
  returndata::KantoorGegevens.Naam1 = "Vorig kantoor";
  mappen.antwoorden = {zonder};
  berichten.service.clear();
  ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
    d->sbDir_kantoor->click();
    d->bbOk->click();
  }));
  EXPECT_EQ(Teksten().size(), 1u);
  EXPECT_EQ(LeesKantoorbestand(zonder).Naam1, "Vorig kantoor");
  EXPECT_TRUE(fs::is_fifo(bestand));
  hoofd->ZetKantoorMap(gebied);

  // In place of the FIFO a file too large to be office data: what is typed
  // after the failed read is not written over it. Closing says so, naming
  // the file, and keeps the dialog open on what was typed until the user
  // closes it without saving.
  fs::remove(bestand);
  const std::string groot((1u << 20) + 1, 'x');
  XdgOmgeving::schrijf(bestand, groot);
  berichten.service.clear();
  bool open = false;
  ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
    Typ(d, "kgKantoorNaam", 0, "Kantoor Noord");
    berichten.service.answer(platform::mrNo);
    d->bbOk->click();
    paginawandeling::Wacht();
    open = d->isVisible();
    berichten.service.answer(platform::mrYes);
    d->bbOk->click();
  }));
  EXPECT_TRUE(open);
  const std::vector<std::string> boxen = Teksten();
  ASSERT_EQ(boxen.size(), 3u);
  EXPECT_EQ(boxen[0].rfind("De kantoorgegevens konden niet worden gelezen uit " + bestand + ":\r\n", 0), 0u)
      << boxen[0];
  for (std::size_t i : {1u, 2u})
    EXPECT_EQ(boxen[i].rfind("De kantoorgegevens konden niet worden opgeslagen:\r\nHet bestand " + bestand +
                                 " kon niet worden gelezen toen dit venster werd geopend; het wordt niet vervangen "
                                 "door wat het venster toont.\r\n\r\nHet venster blijft open met wat u hebt "
                                 "ingevoerd; u kunt een ander opslaggebied kiezen.",
                             0),
              0u)
        << boxen[i];
  EXPECT_EQ(XdgOmgeving::lees(bestand), groot);
}

// An office file that lies there but cannot be read by the user (root's
// 0600, as a restore by root leaves it; the user's own 0000; a folder in
// its place): opening the dialog says so in one box naming it and why;
// what is typed after it is never written over it: closing says so. Run as
// the user in a forked child.
TEST_F(KantoorWereld, AnOfficeFileThatCouldNotBeReadIsSaidAtTheOpenAndNeverReplaced) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can hand an entry to the user: " << WhyNoRootPowers();
  namespace k = koppelingen;
  const std::string bestand = gebied + "Kant2021";
  GeefAan(xdg.tmp.path(), k::kGebruiker, k::kGebruikerGroep);
  openForOtherUsers(xdg.tmp.path());
  struct Geval {
    const char* waarom;
    uid_t eigenaar;
    mode_t modus;
    bool map;
    const char* reden;
  };
  const Geval gevallen[] = {
      {"root's file, 0600", 0, 0600, false, "kan niet worden gelezen: het is van gebruiker root"},
      {"the user's own file, 0000", k::kGebruiker, 0000, false, "kan niet worden gelezen"},
      {"a folder in its place", k::kGebruiker, 0700, true, "staat een map"},
  };
  const auto staat = [&] {
    struct stat st {};
    if (::lstat(bestand.c_str(), &st) != 0) return std::string("geen");
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " " +
           (S_ISREG(st.st_mode) ? XdgOmgeving::lees(bestand) : std::string("map"));
  };
  TKantoorGegevens g0;
  g0.Naam1 = "Kantoor Oost";
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    fs::remove_all(bestand);
    if (g.map) {
      fs::create_directory(bestand);
    } else {
      SchrijfKantoorbestand(gebied, g0);
    }
    ASSERT_EQ(::lchown(bestand.c_str(), g.eigenaar, g.eigenaar == 0 ? 0 : k::kGebruikerGroep), 0);
    ASSERT_EQ(::chmod(bestand.c_str(), g.modus), 0);
    const std::string voor = staat();
    const TKindUitkomst kind = hulpvanouder::AlsGebruikerMetHulp(
        [&](const hulpvanouder::TVraag&) {
          MaakEnToon();
          berichten.service.clear();
          std::string uit;
          Kantoor([&](TdlgKantoor* d) {
            for (const std::string& t : Teksten()) uit += "bij openen: " + t + "\x1e";
            berichten.service.clear();
            Typ(d, "kgKantoorNaam", 0, "Kantoor Zuid");
            berichten.service.answer(platform::mrYes);
            d->bbOk->click();
            paginawandeling::Wacht();
            uit += d->isVisible() ? "open\x1e" : "gesloten\x1e";
          });
          for (const std::string& t : Teksten()) uit += "bij sluiten: " + t + "\x1e";
          return uit;
        },
        {});
    ASSERT_TRUE(kind.beeindigd && kind.code == 0) << kind.code << " " << kind.tekst;
    ASSERT_EQ(std::count(kind.tekst.begin(), kind.tekst.end(), '\x1e'), 3) << kind.tekst;
    const std::string lees = "bij openen: De kantoorgegevens konden niet worden gelezen uit " + bestand + ":\r\n";
    EXPECT_EQ(kind.tekst.rfind(lees, 0), 0u) << kind.tekst;
    EXPECT_NE(kind.tekst.substr(0, kind.tekst.find('\x1e')).find(g.reden), std::string::npos) << kind.tekst;
    EXPECT_NE(kind.tekst.find("\x1egesloten\x1e"
                              "bij sluiten: De kantoorgegevens konden niet worden opgeslagen:\r\nHet bestand " +
                              bestand + " kon niet worden gelezen toen dit venster werd geopend"),
              std::string::npos)
        << kind.tekst;
    EXPECT_EQ(staat(), voor);
  }
}

// An office file that could not be read when the dialog opened is never
// written onto, however the dialog is closed ("Sluiten", then closing
// without saving; or closed from above, without its close query), even
// where the file can be read by the time it closes (its rights mended
// meanwhile): what the dialog shows is not what that file holds. The box
// says so, naming the file. Run as the user in a forked child: the user's
// own file, 0000.
TEST_F(KantoorWereld, AFileThatCouldNotBeReadAtTheOpenIsNeverWrittenOnHoweverTheDialogCloses) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  if (!HasRootPowers()) GTEST_SKIP() << "only root can hand an entry to the user: " << WhyNoRootPowers();
  namespace k = koppelingen;
  const std::string bestand = gebied + "Kant2021";
  GeefAan(xdg.tmp.path(), k::kGebruiker, k::kGebruikerGroep);
  openForOtherUsers(xdg.tmp.path());
  TKantoorGegevens g0;
  g0.Naam1 = "Kantoor Oost";
  for (const bool vanBoven : {false, true}) {
    for (const bool hersteld : {false, true}) {
      SCOPED_TRACE(std::string(vanBoven ? "closed from above" : "Sluiten") +
                   (hersteld ? ", readable again by the close" : ", still unreadable"));
      fs::remove_all(bestand);
      SchrijfKantoorbestand(gebied, g0);
      ASSERT_EQ(::lchown(bestand.c_str(), k::kGebruiker, k::kGebruikerGroep), 0);
      ASSERT_EQ(::chmod(bestand.c_str(), 0000), 0);
      const std::string voor = XdgOmgeving::lees(bestand);
      const TKindUitkomst kind = hulpvanouder::AlsGebruikerMetHulp(
          [&](const hulpvanouder::TVraag&) {
            MaakEnToon();
            berichten.service.clear();
            Kantoor([&](TdlgKantoor* d) {
              Typ(d, "kgKantoorNaam", 0, "Kantoor Zuid");
              if (hersteld) (void)::chmod(bestand.c_str(), 0600);
              if (vanBoven) return d->reject();
              berichten.service.answer(platform::mrYes);
              d->bbOk->click();
            });
            std::string uit;
            for (const std::string& t : Teksten()) uit += t + "\x1e";
            return uit;
          },
          {});
      ASSERT_TRUE(kind.beeindigd && kind.code == 0) << kind.code << " " << kind.tekst;
      ASSERT_EQ(std::count(kind.tekst.begin(), kind.tekst.end(), '\x1e'), 2) << kind.tekst;
      const std::string tweede = kind.tekst.substr(kind.tekst.find('\x1e') + 1);
      EXPECT_EQ(tweede.rfind("De kantoorgegevens konden niet worden opgeslagen:\r\nHet bestand " + bestand +
                                 " kon niet worden gelezen toen dit venster werd geopend; het wordt niet vervangen "
                                 "door wat het venster toont.",
                             0),
                0u)
          << tweede;
      ASSERT_EQ(::chmod(bestand.c_str(), 0600), 0);
      EXPECT_EQ(XdgOmgeving::lees(bestand), voor) << "never written onto";
    }
  }
}

// A colleague saved the office data while the dialog was open (the
// colleague's program puts its file under the name): closing keeps the
// colleague's save and writes only the field typed here onto it, with
// "Sluiten" or closed from above. Where the colleague changed the very
// field typed here to another value, this user's value stands and one
// box names the field and the colleague's value. Opened again, the
// dialog shows both.
TEST_F(KantoorWereld, AColleaguesSaveWhileTheDialogIsOpenKeepsTheirFieldsAndASameFieldIsSaid) {
  const std::string bestand = gebied + "Kant2021";
  TKantoorGegevens basis;
  basis.Naam1 = "Basis";
  MaakEnToon();
  struct Geval {
    const char* waarom;
    bool vanBoven;      // closed from above: no close query
    bool zelfdeVeld;    // the colleague changed the Beconnummer too
  };
  for (const Geval g : {Geval{"Sluiten, another field", false, false}, Geval{"from above, another field", true, false},
                        Geval{"Sluiten, the same field", false, true}, Geval{"from above, the same field", true, true}}) {
    SCOPED_TRACE(g.waarom);
    SchrijfKantoorbestand(gebied, basis);
    TKantoorGegevens collega = basis;
    collega.Naam1 = "DoorA";
    if (g.zelfdeVeld) collega.Beconnummer = "654321";
    berichten.service.clear();
    ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
      Typ(d, "kgKantoorBecon", 0, "123456");
      LegRivaalNeer(bestand, TRivaal::Hernoemd, returndata::KantoorNaarTekst(collega));
      if (g.vanBoven) return d->reject();
      d->bbOk->click();
    }));
    const std::vector<std::string> boxen = Teksten();
    if (g.zelfdeVeld)
      EXPECT_EQ(boxen, std::vector<std::string>{"De kantoorgegevens zijn opgeslagen in " + bestand +
                                                ". Dit gegeven was gewijzigd nadat u de kantoorgegevens opende (door "
                                                "een collega of een ander programma); die waarde is vervangen door wat "
                                                "u invoerde:\r\n- Beconnummer: \"654321\""});
    else
      EXPECT_TRUE(boxen.empty()) << boxen.front();
    TKantoorGegevens beide = collega;
    beide.Beconnummer = "123456";
    EXPECT_EQ(XdgOmgeving::lees(bestand), returndata::KantoorNaarTekst(beide));
    berichten.service.clear();
    std::string getoond;
    ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
      getoond = d->Grid("kgKantoorNaam")->Cells(0, 0) + "|" + d->Grid("kgKantoorBecon")->Cells(0, 0);
      d->bbOk->click();
    }));
    EXPECT_EQ(getoond, "DoorA|123456");
    EXPECT_TRUE(Teksten().empty());
    EXPECT_EQ(XdgOmgeving::lees(bestand), returndata::KantoorNaarTekst(beide));
  }
}

TEST_F(KantoorWereld, ClosingRestoresTheChangedFlagOfTheOpenReturn) {
  MaakEnToon();
  for (bool voor : {false, true}) {
    GegevensGewijzigd = voor;
    bool binnen = true;
    ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
      binnen = GegevensGewijzigd;
      Typ(d, "kgEmail", 0, voor ? "a@b.nl" : "c@d.nl");
      d->bbOk->click();
    }));
    EXPECT_FALSE(binnen) << "editing office data is no change of the return";
    EXPECT_EQ(GegevensGewijzigd, voor);
  }
  EXPECT_EQ(LeesKantoorbestand(gebied).Email, "a@b.nl");
  GegevensGewijzigd = false;
}

}  // namespace

namespace {

// The office file as it lies: its bytes, inode and modification time
// (empty bytes and inode 0 where there is none).
struct Staat {
  std::string bytes;
  ino_t ino = 0;
  struct timespec tijd {};
  bool operator==(const Staat& b) const {
    return bytes == b.bytes && ino == b.ino && tijd.tv_sec == b.tijd.tv_sec && tijd.tv_nsec == b.tijd.tv_nsec;
  }
};
Staat StaatVan(const std::string& pad) {
  Staat s;
  struct stat st {};
  if (::lstat(pad.c_str(), &st) != 0) return s;
  s.bytes = XdgOmgeving::lees(pad);
  s.ino = st.st_ino;
  s.tijd = st.st_mtim;
  return s;
}

}  // namespace

// A look changes nothing: the dialog opened on the office file (one as
// the program writes it, one with a name longer than its field and an
// older layout's short file, or none) and closed with every cell as it
// was shown writes nothing, however it is closed: the file keeps its
// bytes, inode and time, and no box is shown. A cell typed in keeps every
// other line as it stood in the file.
TEST_F(KantoorWereld, ALookWritesNothingAndATypedCellChangesOnlyItsLine) {
  const std::string bestand = gebied + "Kant2021";
  TKantoorGegevens gewoon;
  gewoon.Naam1 = "Kantoor Noord";
  gewoon.Fax = "020-1";
  // 84 characters in the first name line, and an older layout of 19 lines
  // whose contact name is derived from line 14.
  std::string lang;
  for (const char* regel : {"Notariskantoor Van der Berg-Hoogeveen en Partners, Belastingadviseurs te Amsterdam N",
                            "tweede", "", "", "", "", "", "", "", "", "", "", "020-1", "J. de Vries"})
    lang += std::string(regel) + "\r\n";
  ASSERT_EQ(lang.find("\r\n"), 84u);
  for (int i = 14; i < 19; ++i) lang += (i == 17 || i == 18 ? "0" : "") + std::string("\r\n");
  struct Bestand {
    const char* wat;
    std::string tekst;  // empty: no office file
  };
  const Bestand bestanden[] = {{"a file as written", returndata::KantoorNaarTekst(gewoon)},
                               {"a long name, an older layout", lang},
                               {"no office file", ""}};
  const std::map<std::string, std::function<void(TdlgKantoor*)>> manieren = {
      {"Sluiten", [](TdlgKantoor* d) { d->bbOk->click(); }},
      {"Escape", [](TdlgKantoor* d) { QTest::keyClick(d, Qt::Key_Escape); }},
      {"closed from above", [](TdlgKantoor* d) { d->reject(); }},
      {"through every cell, then Sluiten",
       [](TdlgKantoor* d) {
         for (const Cel& c : kCellen) {
           if (d->Grid(c.grid)->isHidden() || !paginawandeling::FocusCel(d->Grid(c.grid), 0, c.rij)) continue;
           QTest::keyClick(d->Grid(c.grid), Qt::Key_Tab);
         }
         d->bbOk->click();
       }},
      {"typed, then typed back", [](TdlgKantoor* d) {
         const std::string was = d->Grid("Kgfax")->Cells(0, 0);
         Typ(d, "Kgfax", 0, "999");
         Typ(d, "Kgfax", 0, was);
         d->bbOk->click();
       }}};
  MaakEnToon();
  for (const Bestand& b : bestanden) {
    for (const auto& [manier, sluit] : manieren) {
      SCOPED_TRACE(std::string(b.wat) + ", " + manier);
      fs::remove(bestand);
      if (!b.tekst.empty()) XdgOmgeving::schrijf(bestand, b.tekst);
      const Staat voor = StaatVan(bestand);
      berichten.service.clear();
      EXPECT_FALSE(SluitBlijftOpen(sluit));
      EXPECT_TRUE(StaatVan(bestand) == voor) << XdgOmgeving::lees(bestand);
      EXPECT_TRUE(Teksten().empty()) << Teksten().front();
    }
    // A typed fax number: its line alone is new.
    SCOPED_TRACE(std::string(b.wat) + ", a fax number typed");
    fs::remove(bestand);
    if (!b.tekst.empty()) XdgOmgeving::schrijf(bestand, b.tekst);
    ASSERT_TRUE(Kantoor([&](TdlgKantoor* d) {
      Typ(d, "Kgfax", 0, "070-2");
      d->bbOk->click();
    }));
    TKantoorGegevens alsGelezen;
    returndata::KantoorUitTekst(b.tekst, alsGelezen);
    TKantoorGegevens getypt = alsGelezen;
    getypt.Fax = "070-2";
    EXPECT_EQ(XdgOmgeving::lees(bestand), returndata::KantoorNaarTekst(getypt, b.tekst));
    if (&b == &bestanden[1]) {
      EXPECT_EQ(XdgOmgeving::lees(bestand).substr(0, 86), lang.substr(0, 86)) << "the long name is kept whole";
    }
  }
}
