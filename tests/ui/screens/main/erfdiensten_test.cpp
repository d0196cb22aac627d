// The main window's services: caption, the return's name, storage areas,
// and the print and office commands.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/valuekinds.h"
#include "print/dialogs/afdrukdiensten.h"
#include "print/dialogs/afdrukomgeving.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "ui/framework/dialogs/dirdlg.h"
#include "returndata/records/persons.h"
#include "tests/support/erven2021_fixture.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/personalia/personaliahoofd.h"
#include "tests/support/wachttot.h"
#include "tests/support/rootmacht.h"
#include "tests/support/geweigerdemap.h"
#include "tests/support/overgeslagenrijen.h"

namespace {

using erftest::ErfMainWereld;
using erftest::ModaalSluiter;
using erftest::Starts;

TEST_F(ErfMainWereld, TheCaptionNamesTheVersionTheDeceasedAndTheFile) {
  Maak();
  const std::string begin = "Morvane Vadavizu ridaderorive 2021 " + hoofd->VersieTekst() + "   ";
  hoofd->VulCaption();
  EXPECT_EQ(hoofd->windowTitle().toStdString(), begin + "   (naamloos)");
  HuidigBestand = "/tmp/aangiften/Jansen";
  hoofd->VulCaption();
  EXPECT_EQ(hoofd->windowTitle().toStdString(), begin + "   /tmp/aangiften/Jansen.E21A");
}

TEST_F(ErfMainWereld, TheReturnsNameLosesFolderAndExtensionOnly) {
  Maak();
  const struct {
    const char* bestand;
    const char* naam;
  } gevallen[] = {
      {"", ""},
      {"/tmp/map.met.punt/Jansen", "Jansen"},
      {"/tmp/map/ Jan Jansen ", "Jan Jansen"},
      {"/tmp/map/Jansen.v2", "Jansen.v2"},
  };
  for (const auto& g : gevallen) {
    HuidigBestand = g.bestand;
    EXPECT_EQ(hoofd->GetAangifteNaam(), g.naam) << g.bestand;
  }
}

TEST_F(ErfMainWereld, StorageAreaEmptyExistingAndMissing) {
  TTermijn termijn;
  Maak();
  TMorvaneINI& ini = hoofd->GetIniBestand();
  const std::string standaard = xdg.map("standaard") + "/";
  std::string map;
  // Empty key: the default + subfolder, created and written back.
  hoofd->GetOpslaggebied("TestGebied", standaard, map, "Sub");
  EXPECT_EQ(map, standaard + "Sub/");
  EXPECT_TRUE(std::filesystem::is_directory(map));
  EXPECT_EQ(ini.ReadDirectory("Boedix2021", "TestGebied"), standaard + "Sub/");
  // An existing stored folder is taken as it is.
  const std::string eigen = xdg.map("eigen") + "/";
  ini.WriteDirectory("Boedix2021", "TestGebied", eigen, termijn);
  hoofd->GetOpslaggebied("TestGebied", standaard, map, "Sub");
  EXPECT_EQ(map, eigen);
  // A stored folder that is gone (a share that is down): the default for
  // this run, the user's setting stays.
  std::filesystem::remove_all(eigen);
  const std::string bewaard = ini.ReadString("Boedix2021", "TestGebied", "");
  hoofd->GetOpslaggebied("TestGebied", standaard, map, "Sub");
  EXPECT_EQ(map, standaard + "Sub/");
  EXPECT_EQ(ini.ReadString("Boedix2021", "TestGebied", ""), bewaard);
}

// A default storage area a colleague made (the office folder of the print
// settings, say) is taken as it stands; one behind a colleague's link is
// refused naming the link, and nothing is made where it leads.
TEST_F(ErfMainWereld, AColleaguesDefaultAreaIsTakenAndOneBehindAColleaguesLinkRefused) {
  if (!HasRootPowers()) GTEST_SKIP() << "only root can hand a folder to a colleague: " << WhyNoRootPowers();
  Maak();
  const std::string collega = xdg.map("Erfbelasting");
  ASSERT_EQ(::chown(collega.c_str(), 4242, 4242), 0);
  ASSERT_EQ(::chmod(collega.c_str(), 02775), 0);
  std::string map;
  EXPECT_NO_THROW(hoofd->GetOpslaggebied("TestGebied", collega + "/", map, ""));
  EXPECT_EQ(map, collega + "/");
  EXPECT_NO_THROW(hoofd->GetOpslaggebied("TestGebied2", collega + "/", map, "Afdruk"));
  EXPECT_TRUE(std::filesystem::is_directory(collega + "/Afdruk"));

  const std::string koppeling = xdg.tmp.file("Koppeling");
  std::filesystem::create_symlink(xdg.tmp.file("elders"), koppeling);
  ASSERT_EQ(::lchown(koppeling.c_str(), 4242, 4242), 0);
  try {
    hoofd->GetOpslaggebied("TestGebied3", koppeling + "/", map, "Sub");
    ADD_FAILURE() << "taken through a colleague's link";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("De koppeling (symbolische link) " + koppeling + " (eigenaar: nummer 4242)", 0),
              0u)
        << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(xdg.tmp.file("elders")));
}

// The start-up gives the print settings their storage area through the
// "Afdrukinstellingen" setting, as the settings file on disk holds it.
TEST_F(ErfMainWereld, TheStartUpLeavesThePrintSettingsAreaInTheSettingsFile) {
  TTermijn termijn;
  const std::string lokaal = wtAlg32::GetLokaleIniNaam();
  const std::string eigen = xdg.map("afdruk eigen") + "/";
  const std::string weg = xdg.tmp.file("afdruk weg") + "/";
  struct Geval {
    const char* waarom;
    std::string opgeslagen;  // before the start; '' = no setting
    bool kantoor;            // afterwards the office folder, else as before
  };
  const Geval gevallen[] = {
      {"no setting: the office folder, written back", "", true},
      {"a folder of the user's own stays", eigen, false},
      // A share that is down: the user's setting stays for the next start.
      {"a folder that is gone stays the setting", weg, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    hoofd.reset();
    {
      TIniFile ini(lokaal);
      if (g.opgeslagen.empty())
        ini.DeleteKey("Boedix2021", "Afdrukinstellingen", termijn);
      else
        ini.WritePad("Boedix2021", "Afdrukinstellingen", g.opgeslagen, termijn);
    }
    Maak();
    const std::string kantoor = TfErfMain::KantoorMap();
    ASSERT_FALSE(kantoor.empty());
    const std::string opDeSchijf = TIniFile(lokaal).ReadPad("Boedix2021", "Afdrukinstellingen", "?");
    EXPECT_EQ(opDeSchijf, g.kantoor ? kantoor : g.opgeslagen);
    EXPECT_TRUE(std::filesystem::is_directory(kantoor));
    EXPECT_FALSE(std::filesystem::exists(weg));
  }
}

TEST_F(ErfMainWereld, PrintSettingsLeaveTheChangedFlagAsItWas) {
  Maak();
  for (bool gewijzigd : {false, true}) {
    GegevensGewijzigd = gewijzigd;
    ModaalSluiter sluiter;
    sluiter.Wacht();
    A("mAfdrukinstellingen")->trigger();
    EXPECT_EQ(sluiter.gesloten, 1);
    EXPECT_EQ(GegevensGewijzigd, gewijzigd);
    EXPECT_EQ(PrinterInstellingenNaam(), "Boedix2021.prs");
  }
  EXPECT_EQ(::AfdrukOmgeving().TekstenMap(), hoofd->DirTeksten());
}

TEST_F(ErfMainWereld, PrintingAsksToSaveAndCutsTheNameTo40) {
  Maak();
  // A cancelled question to save starts no print dialog.
  GegevensGewijzigd = true;
  berichten.service.answer(platform::mrCancel);
  {
    ModaalSluiter sluiter;
    sluiter.Wacht();
    A("mAfdrukken")->trigger();
    EXPECT_EQ(sluiter.gesloten, 0);
  }
  ASSERT_FALSE(Teksten().empty());
  GegevensGewijzigd = false;
  const std::string naam = "Aangifte van de familie Van Oldenbarnevelt-Van Wassenaer";
  HuidigBestand = xdg.map("aangiften") + "/" + naam;
  ModaalSluiter sluiter;
  sluiter.Wacht();
  A("mAfdrukken")->trigger();
  EXPECT_EQ(sluiter.gesloten, 1);
  EXPECT_EQ(::GetAangifteNaam(), naam.substr(0, 40));
}

// A field that refuses what was typed into it once the input ends.
class WeigerVeld : public QLineEdit, public ZylForms::IInvoerAfsluiting {
 public:
  using QLineEdit::QLineEdit;
  void BeeindigInvoer() override {
    ++gevraagd;
    InvoerAkkoord = false;
  }
  int gevraagd = 0;
};

class WeigerScherm : public TZylSubForm {
 public:
  explicit WeigerScherm(QWidget* ouder) : TZylSubForm(ouder) {
    setObjectName("Personalia");
    resize(400, 300);
    veld = new WeigerVeld(this);
    veld->setObjectName("edWeiger");
  }
  WeigerVeld* veld;
};

TEST_F(ErfMainWereld, ARefusedInputStartsNoPrintDialog) {
  ErfDialogen::RegistreerSchermFabriek("Personalia",
                                       [](QWidget* o) -> TZylSubForm* { return new WeigerScherm(o); });
  Maak();
  hoofd->show();
  ASSERT_TRUE(hoofd->StartSubForm("Personalia", "", 0));
  auto* scherm = dynamic_cast<WeigerScherm*>(hoofd->HuidigeSubForm());
  ASSERT_NE(scherm, nullptr);
  scherm->veld->setFocus();
  ASSERT_EQ(scherm->focusWidget(), scherm->veld);
  GegevensGewijzigd = true;
  berichten.service.clear();
  {
    ModaalSluiter sluiter;
    sluiter.Wacht();
    A("mAfdrukken")->trigger();
    EXPECT_EQ(sluiter.gesloten, 0);
  }
  EXPECT_EQ(scherm->veld->gevraagd, 1);
  // Not even the question to save: the command ended at the field, and
  // says that nothing was printed and why.
  EXPECT_EQ(Teksten(), (std::vector<std::string>{"Er is niets afgedrukt: de invoer in het veld is niet akkoord.\r\n"
                                                 "Verbeter de invoer en druk daarna opnieuw af."}));
  EXPECT_TRUE(GegevensGewijzigd);
  InvoerAkkoord = true;
  GegevensGewijzigd = false;
}

TEST_F(ErfMainWereld, AConvertedFileOpensWithoutAQuestionOnTheFirstPage) {
  TTermijn termijn;
  ErfDialogen::RegistreerSchermFabriek("Personalia",
                                       [](QWidget* o) -> TZylSubForm* { return new TfPersonalia(o); });
  Maak();
  hoofd->show();
  const std::string map = xdg.map("aangiften");
  auto rd = erven2021fixture::RealistischeAangifte();
  std::ofstream(map + "/Eerder.E21A", std::ios::binary) << returndata::AangifteNaarBytes(*rd);
  rd->Persoon(returndata::PersoonNr::Overledene).set(returndata::TPersoonRec::Achternaam, "Geconverteerd");
  std::ofstream(map + "/Omgezet.E21A", std::ios::binary) << returndata::AangifteNaarBytes(*rd);
  rd.reset();
  // A return open at a later page, changed, and the conversion dialog
  // still the active dialog when it hands over the converted file.
  ASSERT_TRUE(hoofd->OpenBestandNaVraag(map + "/Eerder", termijn));
  hoofd->GaNaarPagina("\\Personalia\\Correspondentie");
  ASSERT_EQ(hoofd->HuidigPad(), "\\Personalia\\Correspondentie");
  erftest::KlasseDlg dialoog(hoofd.get(), "TdlgConverteren");
  hoofd->SetActieveDialoog(&dialoog);
  GegevensGewijzigd = true;
  berichten.service.clear();
  hoofd->OpenGeconverteerdBestand(map + "/Omgezet");
  EXPECT_TRUE(Teksten().empty()) << Teksten().front();
  EXPECT_EQ(hoofd->ActieveDialoog(), nullptr);
  EXPECT_EQ(HuidigBestand, map + "/Omgezet");
  EXPECT_NE(returndata::NaamOverledene().find("Geconverteerd"), std::string::npos) << returndata::NaamOverledene();
  EXPECT_EQ(hoofd->HuidigPad(), "\\Personalia\\Overledene");
  EXPECT_FALSE(GegevensGewijzigd);
  returndata::WisAangifte();
}

TEST_F(ErfMainWereld, TheCurrencyIndicatorShowsTheEuroPicture) {
  Maak();
  QLabel* valuta = hoofd->Valuta();
  ASSERT_NE(valuta, nullptr);
  ASSERT_NE(hoofd->EuroBeeld(), nullptr);
  EXPECT_FALSE(hoofd->EuroBeeld()->isVisibleTo(hoofd.get()));
  EXPECT_EQ(hoofd->EuroBeeld()->pixmap().size(), QSize(16, 16));
  hoofd->ToonValuta();
  EXPECT_EQ(valuta->pixmap().cacheKey(), hoofd->EuroBeeld()->pixmap().cacheKey());
  EXPECT_EQ(valuta->toolTip(), "In deze aangifte wordt de EURO als valuta gebruikt");
  EXPECT_TRUE(valuta->text().isEmpty());
}

// The main window's storage areas are chosen in the same folder chooser as
// every other storage area: a folder typed there and confirmed is stored.
TEST_F(ErfMainWereld, TheTextAreaIsChosenInTheProgramsFolderChooser) {
  Maak();
  const std::string nieuw = xdg.map("Teksten");
  std::string titel;
  ModaalWacht wacht = ZodraModaal([&](QWidget* w) {
    auto* d = qobject_cast<TDirDlg*>(w);
    if (!d) {
      ADD_FAILURE() << "not the program's folder chooser: " << (w ? w->metaObject()->className() : "none");
      if (auto* ander = qobject_cast<QDialog*>(w)) ander->reject();
      return;
    }
    titel = d->windowTitle().toStdString();
    d->ESelectedDir->setText(QString::fromStdString(nieuw));
    d->OKBtn->click();
  });
  A("mWijzigOpslagTeksten")->trigger();
  EXPECT_TRUE(wacht.Gedaan());
  EXPECT_EQ(titel, "Opslaggebied tekst- (rtf- en pdf-) bestanden");
  EXPECT_EQ(hoofd->DirTeksten(), nieuw + "/");
  EXPECT_EQ(hoofd->GetIniBestand().ReadDirectory("Boedix2021", "Dir_Teksten"), nieuw + "/");
  EXPECT_TRUE(Teksten().empty()) << testing::PrintToString(Teksten());
}

TEST_F(ErfMainWereld, OfficeDataWithoutAnAreaAsksForItFirst) {
  erftest::RegistreerKlasse("TdlgKantoor");
  Maak();
  std::filesystem::remove_all(hoofd->KantoorMap());
  std::vector<std::string> titels;
  ZylForms::ZetMapKiezer([&](const std::string& titel, std::string&, const std::string&) {
    titels.push_back(titel);
    return false;
  });
  A("mBewerkKantoorGegs")->trigger();
  ZylForms::ZetMapKiezer(nullptr);
  ASSERT_EQ(titels.size(), 1u);
  EXPECT_EQ(titels[0], "Opslaggebied kantoornaam en afdrukinstellingen");
  EXPECT_TRUE(Starts().empty());
  // With an area the dialog starts.
  std::filesystem::create_directories(hoofd->KantoorMap());
  A("mBewerkKantoorGegs")->trigger();
  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_EQ(Starts()[0].klasse, "TdlgKantoor");
}

// The office data area in a colleague's folder that no longer lets the
// user in, reached four ways and shut two ways: Kantoorgegevens bewerken
// names the area as the user reached it, the folder that refuses and its
// owner, then offers the chooser; never "bestaat niet". An area that is
// gone is said to be gone. While shared, the dialog starts without a box.
// As the user (bxgebruiker), in a forked child.
TEST_F(ErfMainWereld, OfficeDataInAFolderThatKeepsTheUserOutNamesTheFolderThatRefuses) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  erftest::RegistreerKlasse("TdlgKantoor");
  Maak();
  const std::string eerder = hoofd->KantoorMap();
  TOvergeslagenRijen overgeslagen;
  for (const geweigerdemap::Geval& g : geweigerdemap::AlleGevallen()) {
    SCOPED_TRACE(g.waarom);
    const geweigerdemap::Scene s(g);
    if (!s.nietHier.empty()) {
      overgeslagen.Rij(g.waarom, s.nietHier);
      continue;
    }
    TfErfMain::ZetKantoorMap(s.pad + "/");
    const auto bewerk = [&] {
      return s.AlsGebruiker([&] {
        berichten.service.clear();
        Starts().clear();
        std::string uit;
        ZylForms::ZetMapKiezer([&](const std::string& titel, std::string&, const std::string&) {
          uit += "kiezer: " + titel + "\n";
          return false;
        });
        A("mBewerkKantoorGegs")->trigger();
        ZylForms::ZetMapKiezer(nullptr);
        for (const std::string& t : Teksten()) uit += "box: " + t + "\n";
        for (const auto& st : Starts()) uit += "start: " + st.klasse + "\n";
        return uit;
      });
    };
    const std::string gedeeld = bewerk();
    if (gedeeld.rfind("SKIP:", 0) == 0) {
      overgeslagen.Rij(g.waarom, gedeeld.substr(5));
      continue;
    }
    EXPECT_EQ(gedeeld, "start: TdlgKantoor\n") << "while shared";
    s.Weiger();
    const std::string geweigerd = bewerk();
    EXPECT_EQ(geweigerd.rfind("kiezer: Opslaggebied kantoornaam en afdrukinstellingen\nbox: Opslaggebied "
                              "kantoorgegevens:\r\n", 0),
              0u)
        << geweigerd;
    EXPECT_EQ(geweigerd.find("start: "), std::string::npos) << geweigerd;
    EXPECT_EQ(geweigerdemap::Toets(s, geweigerd), "");
  }
  TfErfMain::ZetKantoorMap(eerder);
}

}  // namespace

// The personal-data screen reaches this window's sending menu, import items,
// currency indicator and screen start through the services it installs.
TEST_F(ErfMainWereld, ThePersonalDataScreenReachesTheWindowsServices) {
  Maak();
  personalia::IPersonaliaHoofd& diensten = personalia::PersonaliaHoofd();
  EXPECT_NE(diensten.ValutaIndicator(), nullptr);
  QMenu* verzenden = hoofd->Menu("mnuVerzenden");
  ASSERT_NE(verzenden, nullptr);
  diensten.ZetVerzendenIngeschakeld(false);
  EXPECT_FALSE(verzenden->menuAction()->isEnabled());
  diensten.ZetVerzendenIngeschakeld(true);
  EXPECT_TRUE(verzenden->menuAction()->isEnabled());
  diensten.ZetImportPersonaliaIngeschakeld(false);
  EXPECT_FALSE(hoofd->Actie("ImporterenuitCSV1")->isEnabled());
  hoofd.reset();
  // Without the window the screen's calls do nothing.
  EXPECT_EQ(personalia::PersonaliaHoofd().ValutaIndicator(), nullptr);
}
