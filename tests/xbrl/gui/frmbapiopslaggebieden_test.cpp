#include "xbrl/sending/gui/frmbapiopslaggebieden.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/paths.h"
#include "platform/codec1252.h"
#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/lockfile.h"
#include "foundation/perkeysave.h"
#include "foundation/storageareas.h"
#include "foundation/sysinfo.h"
#include "platform/qt/qtcodec.h"
#include "tests/support/allegebruikersmap.h"
#include "tests/support/geweigerdemap.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/ingangen.h"
#include "tests/support/kleurmeting.h"
#include "tests/support/koppelingen.h"
#include "tests/support/mapinlabel.h"
#include "tests/support/test_accounts.h"
#include "tests/support/thuis_van_gebruiker.h"
#include "tests/xbrl/tvmwereld.h"
#include <QTextLayout>
#include <QTextOption>

#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "xbrl/sending/gui/opslagkeuzes.h"

namespace {

// A reason wrapped in its label is read whole there: the text is the
// tooltip's (but for the breaks it may take after '/'), all its lines fit
// the label's height, and no piece between two breaks runs past its edge.
bool HeelGetoond(const QLabel* l) {
  QString t = l->text();
  if (t.remove(QChar(0x200B)) != l->toolTip() || l->height() < l->heightForWidth(l->width())) return false;
  // Laid out as the label lays out a wrapped text: no line wider than
  // the room it has.
  const int ruimte = l->contentsRect().width() - 2 * l->margin();
  QTextLayout opmaak(l->text(), l->font());
  QTextOption optie;
  optie.setWrapMode(QTextOption::WordWrap);
  opmaak.setTextOption(optie);
  opmaak.beginLayout();
  bool past = true;
  for (QTextLine regel = opmaak.createLine(); regel.isValid(); regel = opmaak.createLine()) {
    regel.setLineWidth(ruimte);
    if (regel.naturalTextWidth() > ruimte + 0.5) past = false;
  }
  opmaak.endLayout();
  return past;
}


using G = TfrmBapiOpslaggebieden;

// The choosers, answering from a script.
class GescripteKeuzes : public Tvm::IOpslagKeuzes {
 public:
  bool VraagDir(const std::string& titel, const std::string&, const std::string&, std::string& gekozen) override {
    titels.push_back(titel);
    if (mappen.empty()) return false;
    gekozen = mappen.front();
    mappen.pop_front();
    return true;
  }
  bool ComboKeuze(const std::string& caption, const std::string&, const std::string&,
                  const std::vector<std::string>& lijst, int& index) override {
    titels.push_back(caption);
    voorkeuze = index;
    aangeboden = lijst;
    if (keuze < 0) return false;
    index = keuze;
    return true;
  }
  bool ZoekDirs(const std::string& caption, const std::string& bestand, std::string& gekozen) override {
    titels.push_back(caption + " / " + bestand);
    if (gevonden.empty()) return false;
    gekozen = gevonden;
    return true;
  }
  std::deque<std::string> mappen;
  std::vector<std::string> aangeboden;
  int keuze = -1, voorkeuze = -2;
  std::string gevonden;
  std::vector<std::string> titels;
};

class HoofdFormNep : public ZylForms::IZylHoofdForm {
 public:
  std::string Versie() const override { return "1.0"; }
  TMorvaneINI* LokaleIni() override { return &ini; }
  TMorvaneINI ini;
};

class Opslaggebieden : public ::testing::Test {
 protected:
  void SetUp() override {
    Tvm::ZetOpslagKeuzes(&keuzes);
    ZylForms::ZetHoofdForm(&hoofd);
  }
  void TearDown() override {
    delete dlg;
    ZylForms::ZetHoofdForm(nullptr);
    Tvm::ZetOpslagKeuzes(nullptr);
  }
  std::string Map(const std::string& naam) {
    const std::string m = w.dir.path().string() + "/" + naam + "/";
    std::filesystem::create_directories(m);
    return m;
  }
  void Lokaal(const std::string& sleutel, const std::string& waarde) {
    TTermijn termijn;
    TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("Bapi", sleutel, waarde, termijn);
  }
  std::string LeesLokaal(const std::string& sleutel) {
    return TIniFile(wtAlg32::GetLokaleIniNaam()).ReadString("Bapi", sleutel, "");
  }
  void Toon() {
    dlg = MaakForm<G>(nullptr);
    dlg->SetOpstarten(true);
    dlg->show();
    QApplication::processEvents();
    ASSERT_TRUE(dlg->Getoond());
  }
  template <class T = QWidget>
  T* C(const char* naam) {
    T* c = dlg->findChild<T*>(naam);
    EXPECT_NE(c, nullptr) << naam;
    return c;
  }
  // A label's text as read (the breaks a reason may take after '/' are
  // not read).
  std::string Tekst(const char* naam) {
    return platform::qt::fromQString(C<QLabel>(naam)->text().remove(QChar(0x200B)));
  }
  // The whole text of a folder label (its tooltip), once the label is seen
  // to show it as a user must see it in the label's width.
  std::string Toont(const char* naam) {
    const QLabel* l = C<QLabel>(naam);
    EXPECT_TRUE(mapinlabel::ToontMap(*l, l->toolTip()));
    return l->toolTip().toStdString();
  }
  void Klik(const char* naam) { C<QAbstractButton>(naam)->click(); }
  std::vector<std::string> Boxen() {
    std::vector<std::string> t;
    for (const auto& c : w.boxen.service.calls()) t.push_back(c.text);
    return t;
  }
  void MaakStandaardMappen(const std::string& data) {
    for (const char* sub : {"Verzenden/EDIfact", "EKA", "Verzendverslagen"})
      std::filesystem::create_directories(data + sub);
  }

  TvmWereld w;
  GescripteKeuzes keuzes;
  HoofdFormNep hoofd;
  G* dlg = nullptr;
};

TEST_F(Opslaggebieden, ShowsTheAreasAndItsControls) {
  MaakStandaardMappen(w.data);
  Toon();
  EXPECT_EQ(dlg->windowTitle(), "Opslaggebieden Telvaro");
  EXPECT_EQ(Toont("LTVM"), wtAlg32::DisplayPath(w.data) + " ");
  EXPECT_EQ(Toont("LDirProgs"), wtAlg32::DisplayPath(w.data + "DLL/") + " ");
  // Opened, the dialog makes room for a whole folder up to 3/5 of the
  // screen's width: one that draws within that shows whole.
  const int ruimte = QGuiApplication::primaryScreen()->availableGeometry().width() * 3 / 5;
  for (const char* naam : {"LTVM", "LDirProgs"}) {
    const QLabel* l = C<QLabel>(naam);
    if (l->fontMetrics().boundingRect(QRect(), Qt::TextSingleLine, l->toolTip()).width() <= ruimte) {
      EXPECT_EQ(l->text().toStdString(), l->toolTip().toStdString()) << naam;
    }
  }
  EXPECT_EQ(dlg->Map(G::gVerzBest), w.data + "Verzenden/EDIfact/");
  EXPECT_EQ(dlg->Map(G::gWebBest), w.data + "Verzenden/EDIfact/");
  EXPECT_TRUE(C<QLabel>("LKopTVM")->font().bold());
  EXPECT_TRUE(C<QLabel>("LTVM")->font().italic());
  // No separate send area: its row is off; the network ini exists, so the
  // all-users boxes show.
  EXPECT_FALSE(C<QCheckBox>("cbxUitDir")->isChecked());
  EXPECT_FALSE(C("sbVerzBest")->isEnabled());
  EXPECT_FALSE(C("sbWebbest")->isEnabled());
  EXPECT_TRUE(C("sbProgs")->isEnabled());
  EXPECT_FALSE(C("cbxTVM")->isHidden());
  EXPECT_FALSE(C("cbxTVMlocal")->isHidden());
  EXPECT_TRUE(C("LGeenRechten")->isHidden());
  EXPECT_EQ(C("sbZoekDirTVM")->toolTip(),
            "Het opslaggebied waarin de aangiften staan laten opzoeken door het programma");
  EXPECT_TRUE(Boxen().empty());
}

TEST_F(Opslaggebieden, NewDataAreaMovesOnlyTheDefaultAreas) {
  MaakStandaardMappen(w.data);
  const std::string elders = Map("ontvangen-elders");
  Lokaal("In_Dir", elders);
  const std::string b = Map("B");
  MaakStandaardMappen(b);
  Toon();
  ASSERT_EQ(dlg->Map(G::gOntvBest), elders);
  ASSERT_EQ(dlg->Map(G::gVerzVers), w.data + "Verzendverslagen/");
  keuzes.mappen = {b};
  Klik("sbTVM");
  EXPECT_EQ(keuzes.titels, std::vector<std::string>{"Opslaggebied Telvaro"});
  EXPECT_EQ(dlg->Map(G::gData), b);
  EXPECT_EQ(dlg->Map(G::gVerzBest), b + "Verzenden/EDIfact/");
  EXPECT_EQ(dlg->Map(G::gVerzVers), b + "Verzendverslagen/");
  EXPECT_EQ(dlg->Map(G::gOntvBest), elders);
  EXPECT_TRUE(dlg->Gewijzigd());
}

TEST_F(Opslaggebieden, SearchingTheDataAreaTakesTheParentOfTheFoundFolder) {
  MaakStandaardMappen(w.data);
  const std::string b = Map("B");
  MaakStandaardMappen(b);
  Toon();
  keuzes.gevonden = Map("B/Params");
  Klik("sbZoekDirTVM");
  EXPECT_EQ(keuzes.titels, std::vector<std::string>{"Zoeken instantie Telvaro (Classic) / Params.bpi"});
  EXPECT_EQ(dlg->Map(G::gData), b);
  keuzes.gevonden = w.data + "DLL/";
  Klik("sbZoekDirProg");
  EXPECT_EQ(keuzes.titels.back(), "Zoeken programmabestanden Telvaro / TVM2002.so");
  EXPECT_EQ(dlg->Map(G::gProgs), w.data + "DLL/");
}

TEST_F(Opslaggebieden, DatabaseModeChoosesAnInstance) {
  TTermijn termijn;
  TvmWereld::Schrijf(w.data + "DLL/TVM.INI", "[TVM]\nTvmMode=db\nVersie=12.7\n");
  MaakStandaardMappen(w.data);
  // A folder named outside ASCII: offered as its text, chosen as itself.
  const std::string b = Map("inst-Zoë");
  MaakStandaardMappen(b);
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("TvmInstanties", "inst00", w.data, termijn);
  TIniFile(wtAlg32::GetLokaleIniNaam()).WritePad("TvmInstanties", "inst01", b, termijn);
  Toon();
  EXPECT_TRUE(Boxen().empty());  // the data area is one of the instances
  EXPECT_TRUE(C("sbZoekDirTVM")->isHidden());
  keuzes.keuze = 1;
  Klik("sbTVM");
  EXPECT_EQ(keuzes.titels, std::vector<std::string>{"Wijzigen instantie TVM (database versie)"});
  EXPECT_EQ(keuzes.aangeboden, (std::vector<std::string>{w.data, PadInMelding(b)}));
  EXPECT_EQ(keuzes.voorkeuze, 0);
  EXPECT_EQ(dlg->Map(G::gData), b);
  EXPECT_EQ(dlg->Map(G::gVerzVers), b + "Verzendverslagen/");
}

TEST_F(Opslaggebieden, DatabaseModeWarnsWhenTheDataAreaIsNoInstance) {
  TTermijn termijn;
  TvmWereld::Schrijf(w.data + "DLL/TVM.INI", "[TVM]\nTvmMode=db\nVersie=12.7\n");
  MaakStandaardMappen(w.data);
  TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString("TvmInstanties", "inst00", Map("ander"), termijn);
  Toon();
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0].rfind("Het opslaggebied gegevens Telvaro zoals dit in \r\nhet instellingenbestand", 0), 0u);
}

TEST_F(Opslaggebieden, ReadOnlyNetworkIniLocksOnlyItsOwnAreas) {
  MaakStandaardMappen(w.data);
  const std::string net = Map("netwerk");
  // The office's file is reached through a link: the program cannot write
  // it (it would replace the link), but reads it.
  const std::string echt = w.dir.path().string() + "/echt-netwerk.ini";
  TvmWereld::Schrijf(echt, "[Bapi]\nIn_Dir=" + net + "\n[TVM]\nTvmMode=Classic\nVersie=912.7\n");
  std::filesystem::remove(w.net);
  std::filesystem::create_symlink(echt, w.net);
  Toon();
  EXPECT_EQ(dlg->Map(G::gOntvBest), net);
  EXPECT_FALSE(C("LGeenRechten")->isHidden());
  for (const char* box : {"cbxTVM", "cbxProgs", "cbxVerzBest", "cbxOntvBest", "cbxWebBest", "cbxVerzVers"})
    EXPECT_FALSE(C(box)->isEnabled()) << box;
  EXPECT_TRUE(C<QCheckBox>("cbxOntvBest")->isChecked());
  EXPECT_FALSE(C("sbOntvBest")->isEnabled());
  EXPECT_TRUE(C("sbVerzVers")->isEnabled());
  EXPECT_TRUE(C("sbTVM")->isEnabled());
}

// A send area named outside ASCII (and outside Windows-1252) is shown by its
// own name and kept as that folder when the dialog is confirmed.
TEST_F(Opslaggebieden, ASendAreaNamedOutsideAsciiIsShownAndKeptAsItIs) {
  MaakStandaardMappen(w.data);
  const std::string uit = Map("Łódź/Zoë");
  Lokaal("Uit_dir", uit);
  Tvm::WisInstellingen();
  Toon();
  ASSERT_TRUE(C<QCheckBox>("cbxUitDir")->isChecked());
  EXPECT_EQ(dlg->Map(G::gVerzBest), uit);
  EXPECT_EQ(Toont("LDirVerzBest"), wtAlg32::DisplayPath(uit) + " ");
  Klik("btnOK");
  EXPECT_TRUE(Boxen().empty()) << Boxen().front();
  EXPECT_EQ(Tvm::GetVerzendDir(), uit);
  EXPECT_FALSE(std::filesystem::exists(w.dir.path().string() + "/" + platform::cp1252ToUtf8("Łódź")));
}

TEST_F(Opslaggebieden, UncheckedSeparateSendAreaSavesAnEmptyUitDir) {
  MaakStandaardMappen(w.data);
  const std::string uit = Map("uit");
  Lokaal("Uit_dir", uit);
  Toon();
  ASSERT_TRUE(C<QCheckBox>("cbxUitDir")->isChecked());
  EXPECT_TRUE(C("sbVerzBest")->isEnabled());
  EXPECT_EQ(dlg->Map(G::gVerzBest), uit);
  Klik("cbxUitDir");
  EXPECT_FALSE(C("sbVerzBest")->isEnabled());
  EXPECT_EQ(dlg->Map(G::gVerzBest), w.data + "Verzenden/EDIfact/");
  Klik("btnOK");
  EXPECT_TRUE(Boxen().empty()) << Boxen().front();
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(LeesLokaal("Uit_dir"), "");
  EXPECT_FALSE(Tvm::HeeftUitDir());
  EXPECT_EQ(LeesLokaal("Bapi_DIR"), w.data);
  EXPECT_TRUE(std::filesystem::is_directory(w.data + "Status"));
  EXPECT_TRUE(hoofd.ini.ReadBool(wtAlg32::GetProgrammaNaam(), "StartTVM", false));
}

TEST_F(Opslaggebieden, RootIsRefusedAndThePreviousFolderStays) {
  MaakStandaardMappen(w.data);
  const std::string uit = Map("uit");
  Lokaal("Uit_dir", uit);
  Toon();
  for (const char* knop : {"sbVerzBest", "sbVerzVers", "sbOntvBest"}) {
    SCOPED_TRACE(knop);
    w.boxen.service.clear();
    const auto voor = std::string(knop) == "sbVerzBest" ? G::gVerzBest
                      : std::string(knop) == "sbVerzVers" ? G::gVerzVers
                                                          : G::gOntvBest;
    const std::string was = dlg->Map(voor);
    keuzes.mappen = {"/"};
    Klik(knop);
    EXPECT_EQ(Boxen(), std::vector<std::string>{"U kunt niet de root kiezen als opslaggebied"});
    EXPECT_EQ(dlg->Map(voor), was);
  }
  EXPECT_FALSE(dlg->Gewijzigd());
}

TEST_F(Opslaggebieden, CancelAsksOnlyAfterAChange) {
  MaakStandaardMappen(w.data);
  Toon();
  Klik("btnAnnuleren");
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(dlg->result(), QDialog::Rejected);
  EXPECT_FALSE(dlg->isVisible());
  delete dlg;
  dlg = nullptr;

  Toon();
  keuzes.mappen = {Map("verslagen")};
  Klik("sbVerzVers");
  ASSERT_TRUE(dlg->Gewijzigd());
  w.boxen.service.answer(platform::mrNo);
  Klik("btnAnnuleren");
  EXPECT_EQ(Boxen(), std::vector<std::string>{"Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?"});
  EXPECT_TRUE(dlg->isVisible());
  w.boxen.service.answer(platform::mrYes);
  Klik("btnAnnuleren");
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->result(), QDialog::Rejected);
  // Nothing was saved.
  EXPECT_EQ(LeesLokaal("Dir_Verzendverslag"), "");
}

// OK refuses, keeping the dialog open and storing nothing, an area it
// needs that is not given, and before that every area that was given but
// cannot be used, named with the reason its label shows.
TEST_F(Opslaggebieden, OkRefusedWithEachOfItsTexts) {
  TTermijn termijn;
  const std::string slot = "\r\n\r\nEr is niets opgeslagen; het venster blijft open.";
  struct Geval {
    const char* waarom;
    bool opstarten;
    std::function<void(const std::string& data)> zet;
    std::function<std::string(const std::string& data)> tekst;
  };
  const Geval gevallen[] = {
      {"the program area's folder gone while the module may be started", true,
       [](const std::string& data) { std::filesystem::remove_all(data + "DLL"); },
       [&](const std::string& data) {
         return "Opslaggebied programmabestanden TVM kan niet worden gebruikt:\r\nHet opslaggebied (" + data +
                "DLL) bestaat niet" + slot;
       }},
      {"the program area's folder gone, the module not started from here: named all the same", false,
       [](const std::string& data) { std::filesystem::remove_all(data + "DLL"); },
       [&](const std::string& data) {
         return "Opslaggebied programmabestanden TVM kan niet worden gebruikt:\r\nHet opslaggebied (" + data +
                "DLL) bestaat niet" + slot;
       }},
      {"no data area", false,
       [&](const std::string&) { TIniFile(wtAlg32::GetLokaleIniNaam()).DeleteKey("Bapi", "Bapi_DIR", termijn); },
       [](const std::string&) { return std::string("Opslaggebied gegevens Telvaro niet opgegeven"); }},
      // A missing "EKA" is made on OK; a file in its place cannot be.
      {"a file in the received area's place", false,
       [](const std::string& data) {
         std::filesystem::remove_all(data + "EKA");
         TvmWereld::Schrijf(data + "EKA", "");
       },
       [&](const std::string& data) {
         return "Opslaggebied ontvangstbevestigingen Webservice kan niet worden gebruikt:\r\nHet opslaggebied (" +
                data + "EKA) bestaat niet: onder die naam staat een bestand (eigenaar: " +
                testaccounts::EigenNaam() + ") en geen map; er is niets gemaakt." + slot;
       }},
      {"a separate send area chosen where a file is in the way", false,
       [](const std::string& data) {
         std::filesystem::remove_all(data + "Verzenden");
         TvmWereld::Schrijf(data + "Verzenden", "");
       },
       [&](const std::string& data) {
         return "Opslaggebied te verzenden bestanden kan niet worden gebruikt:\r\nHet opslaggebied (" + data +
                "Verzenden/EDIfact) bestaat niet: Onder de naam " + data + "Verzenden staat een bestand (eigenaar: " +
                testaccounts::EigenNaam() + ") en geen map; er is niets gemaakt." + slot;
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TvmWereld wereld;
    // The module may not be started from this program: its files need not be there.
    hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", false, termijn);
    MaakStandaardMappen(wereld.data);
    g.zet(wereld.data);
    dlg = MaakForm<G>(nullptr);
    dlg->SetOpstarten(g.opstarten);
    dlg->show();
    QApplication::processEvents();
    if (std::string(g.waarom).find("separate send area") != std::string::npos) Klik("cbxUitDir");
    wereld.boxen.service.clear();
    const std::string voor = TvmWereld::Lees(wtAlg32::GetLokaleIniNaam());
    Klik("btnOK");
    const auto calls = wereld.boxen.service.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, g.tekst(wereld.data));
    EXPECT_EQ(calls[0].kind, platform::MsgKind::Warning);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(TvmWereld::Lees(wtAlg32::GetLokaleIniNaam()), voor) << "something was stored";
    delete dlg;
    dlg = nullptr;
    hoofd.ini.DeleteKey(wtAlg32::GetProgrammaNaam(), "StartTVM", termijn);
  }
}

}  // namespace

namespace {

// The program-files warning on OK comes before anything is written: "OK"
// there keeps the dialog open with the settings as they were, "Negeren"
// stores every area.
TEST_F(Opslaggebieden, StoppingAtTheProgramFilesWarningStoresNothing) {
  TTermijn termijn;
  MaakStandaardMappen(w.data);
  hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", false, termijn);
  const std::string leeg = Map("zonder-programma");
  Lokaal("Bapi_DIR_PROG", leeg);
  const std::string b = Map("B");
  MaakStandaardMappen(b);
  Toon();
  dlg->SetOpstarten(false);
  ASSERT_EQ(dlg->Map(G::gProgs), leeg);
  keuzes.mappen = {b};
  Klik("sbTVM");
  ASSERT_EQ(dlg->Map(G::gData), b);
  for (const int antwoord : {platform::mrOk, platform::mrIgnore}) {
    SCOPED_TRACE(antwoord);
    w.boxen.service.clear();
    w.boxen.service.answer(antwoord);
    Klik("btnOK");
    ASSERT_EQ(Boxen().size(), 1u) << ::testing::PrintToString(Boxen());
    EXPECT_EQ(Boxen()[0], "Programmabestand Telvaro \r\nniet gevonden in :\r\n" + leeg);
    const bool gestopt = antwoord == platform::mrOk;
    EXPECT_EQ(dlg->isVisible(), gestopt);
    EXPECT_EQ(LeesLokaal("Bapi_DIR"), gestopt ? w.data : b);
  }
}

}  // namespace

namespace {

// Opening with nothing usable set is no error: the labels say what is
// missing. A stored data folder that has gone is named in its label.
TEST_F(Opslaggebieden, NothingUsableSetOpensWithoutAnErrorAndNamesAGoneFolder) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    bool opgeslagen;  // a data folder is stored, but it has gone
  };
  for (const Geval g : {Geval{"nothing stored", false}, Geval{"stored folder gone", true}}) {
    SCOPED_TRACE(g.waarom);
    const std::string weg = w.dir.path().string() + "/weg/";
    if (g.opgeslagen)
      Lokaal("Bapi_DIR", weg);
    else
      TIniFile(wtAlg32::GetLokaleIniNaam()).DeleteKey("Bapi", "Bapi_DIR", termijn);
    w.boxen.service.clear();
    delete dlg;
    dlg = nullptr;
    Toon();
    EXPECT_TRUE(Boxen().empty()) << Boxen().front();
    const QLabel* ltvm = C<QLabel>("LTVM");
    if (ltvm->wordWrap()) {
      EXPECT_TRUE(HeelGetoond(ltvm)) << Tekst("LTVM");
    }
    const std::string label = ltvm->wordWrap() ? ltvm->toolTip().toStdString() : Toont("LTVM");
    if (g.opgeslagen) {
      EXPECT_NE(label.find(wtAlg32::DisplayPath(w.dir.path().string() + "/weg")), std::string::npos) << label;
      EXPECT_NE(label.find("bestaat niet"), std::string::npos) << label;
    } else {
      EXPECT_EQ(label, "Het opslaggebied is niet opgegeven");
    }
    EXPECT_EQ(dlg->Map(G::gData), "");
    EXPECT_EQ(Tekst("LDirVerzVers"), "Het opslaggebied is niet opgegeven");
  }
}

// Under the dark schemes the dialog stands in the scheme's background: the
// warning that an area is not set and the plain texts stand out from it.
TEST_F(Opslaggebieden, TheWarningsStandOutFromTheBackgroundInEveryScheme) {
  TTermijn termijn;
  TIniFile(wtAlg32::GetLokaleIniNaam()).DeleteKey("Bapi", "Bapi_DIR", termijn);
  const ZylForms::TKleurRij begin = ZylForms::HuidigeKleuren();
  {
    std::unique_ptr<TZylHoofdForm> venster(MaakForm<TZylHoofdForm>());
    for (char schema : {'B', 'Z', 'C'}) {
      SCOPED_TRACE(std::string("scheme ") + schema);
      venster->SetKleur(schema);
      delete dlg;
      dlg = nullptr;
      Toon();
      ASSERT_EQ(Tekst("LTVM"), "Het opslaggebied is niet opgegeven");
      const QImage beeld = dlg->grab().toImage();
      for (const char* naam : {"LTVM", "LDirVerzVers", "LKopTVM"}) {
        QLabel* l = C<QLabel>(naam);
        EXPECT_GE(kleurmeting::TekstContrast(beeld, QRect(l->mapTo(dlg, QPoint(0, 0)), l->size())), 3.0) << naam;
      }
    }
    delete dlg;
    dlg = nullptr;
  }
  ZylForms::ZetKleuren(begin);
  ZylForms::ZetLabelKleurenUitSchema();
}

}  // namespace

namespace {

// A very long folder keeps the dialog on the screen: its label loses the
// middle of the path, the tooltip holds it whole, and the folder chosen is
// the whole one.
TEST_F(Opslaggebieden, AVeryLongFolderIsShortenedInItsLabelOnly) {
  MaakStandaardMappen(w.data);
  std::string lang = "diep";
  while (lang.size() < 300) lang += "/nog-een-map-met-een-lange-naam";
  const std::string map = Map(lang);
  Toon();
  keuzes.mappen = {map};
  Klik("sbVerzVers");
  ASSERT_EQ(dlg->Map(G::gVerzVers), map);
  QLabel* l = C<QLabel>("LDirVerzVers");
  const std::string heel = wtAlg32::DisplayPath(map) + " ";
  EXPECT_EQ(platform::qt::fromQString(l->toolTip()), heel);
  EXPECT_NE(platform::qt::fromQString(l->text()), heel);
  EXPECT_TRUE(mapinlabel::ToontMap(*l, l->toolTip()));
  EXPECT_LE(dlg->width(), QGuiApplication::primaryScreen()->availableGeometry().width());

  // However wide the user makes the dialog, the label shows what fits of
  // the folder, its start and its end, and draws nothing past its edge.
  const int breed = dlg->width();
  for (int b = breed; b <= breed + 60; ++b) {
    dlg->resize(b, dlg->height());
    ASSERT_TRUE(mapinlabel::ToontMap(*l, l->toolTip())) << "dialog " << b << " wide, label " << l->width();
  }
}

// A folder chosen after the dialog opened, however long, and a box
// switched leave the dialog at its width and centred on its owner, as
// every dialog stands; the path's label shortens the path instead.
TEST_F(Opslaggebieden, ChoosingAFolderKeepsTheDialogsSizeAndPlace) {
  MaakStandaardMappen(w.data);
  // The owner fills the (small) test screen: the dialog stands centred
  // across it, and as high as the screen lets it.
  QWidget eigenaar;
  eigenaar.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
  eigenaar.show();
  dlg = MaakForm<G>(&eigenaar);
  // The owner takes the dialog with it.
  QObject::connect(dlg, &QObject::destroyed, [this] { dlg = nullptr; });
  dlg->SetOpstarten(true);
  dlg->show();
  QApplication::processEvents();
  ASSERT_TRUE(dlg->Getoond());
  const QSize maat = dlg->size();
  const int boven = dlg->frameGeometry().top();
  auto afstand = [&] {
    return std::abs(dlg->frameGeometry().center().x() - eigenaar.frameGeometry().center().x()) +
           std::abs(dlg->frameGeometry().top() - boven);
  };
  ASSERT_LE(afstand(), 1);
  std::string lang = "verzendverslagen";
  while (lang.size() < 120) lang += "/een-map-met-een-langere-naam";
  const std::string map = Map(lang);
  keuzes.mappen = {map};
  Klik("sbVerzVers");
  QApplication::processEvents();
  ASSERT_EQ(dlg->Map(G::gVerzVers), map);
  EXPECT_EQ(dlg->width(), maat.width());
  EXPECT_LE(afstand(), 1);
  QLabel* l = C<QLabel>("LDirVerzVers");
  const std::string heel = wtAlg32::DisplayPath(map) + " ";
  EXPECT_EQ(platform::qt::fromQString(l->toolTip()), heel);
  EXPECT_NE(l->text().toStdString(), heel);
  EXPECT_TRUE(mapinlabel::ToontMap(*l, l->toolTip()));
  // The separate send area switched on keeps the width and the centre.
  Klik("cbxUitDir");
  QApplication::processEvents();
  EXPECT_EQ(dlg->width(), maat.width());
  EXPECT_LE(afstand(), 1);
  // A short folder shows whole again.
  const std::string kort = Map("kort");
  keuzes.mappen = {kort};
  Klik("sbVerzVers");
  QApplication::processEvents();
  EXPECT_EQ(Toont("LDirVerzVers"), wtAlg32::DisplayPath(kort) + " ");
  EXPECT_EQ(dlg->width(), maat.width());
}

}  // namespace

namespace {

// What the dialog showed and did, as the user met it, one line each.
std::string Verslag(G* d, const std::vector<platform::RecordingMessageService::Call>& boxen) {
  std::string uit;
  for (const char* naam : {"LTVM", "LDirProgs"}) {
    const QLabel* l = d->findChild<QLabel*>(naam);
    uit += std::string(naam) + ": " + platform::qt::fromQString(l->toolTip()) + "\n";
    // A reason is shown whole in the label itself: all its lines in the
    // label's height, nothing left out.
    if (l->wordWrap() && !HeelGetoond(l))
      uit += std::string(naam) + " niet heel getoond: " + platform::qt::fromQString(l->text()) + "\n";
  }
  uit += "programma: " + d->Map(G::gProgs) + "\n";
  for (const auto& c : boxen) uit += "box: " + c.text + "\n";
  uit += std::string("open: ") + (d->isVisible() ? "ja" : "nee") + "\n";
  return uit;
}

// An administrator's install of the module in 'beheer' (root's, open to
// every user): its program folder, holding the library and its settings
// file; returned with a trailing slash, as the settings keep it.
std::string BeheerdersInstallatie(const TempDir& beheer) {
  openForOtherUsers(beheer.path());
  const std::string prog = (beheer.path() / "telvaro").string() + "/";
  TvmWereld::Schrijf(prog + "TVM2002.so", "");
  TvmWereld::Schrijf(prog + "TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.7\n");
  return prog;
}

}  // namespace

// The dialog as an ordinary user of the office (bxgebruiker, in a forked
// child under root): the module's program area is an
// administrator's install, root's 0755 folder holding the library and its
// settings file, which the user may read but not write. It is taken and
// kept after OK, and nothing is made in it. A data area the user may not
// write in is refused with the whole reason in its label, and OK names it
// with that reason, stays open and stores nothing.
TEST_F(Opslaggebieden, AnAdministratorsInstallIsTakenAndAnAreaTheUserMayNotWriteInIsNamed) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs root and the tests' own accounts";
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  const uid_t kGebruiker = gebruiker.uid;
  TTermijn termijn;
  // The user's own data area; the administrator's install and folders
  // the user may only read.
  MaakStandaardMappen(w.data);
  GeefAan(w.dir.path(), kGebruiker);
  openForOtherUsers(w.dir.path());
  TempDir beheer;
  const std::string prog = BeheerdersInstallatie(beheer);
  const std::string alleenLezen = (beheer.path() / "gegevens").string() + "/";
  MaakStandaardMappen(alleenLezen);
  // An install whose library only the administrator may read.
  const std::string gesloten = (beheer.path() / "gesloten").string() + "/";
  TvmWereld::Schrijf(gesloten + "TVM2002.so", "");
  TvmWereld::Schrijf(gesloten + "TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.7\n");
  ASSERT_EQ(::chmod((gesloten + "TVM2002.so").c_str(), 0600), 0);
  for (const std::string& m : {prog, alleenLezen, gesloten}) ASSERT_EQ(::chmod(m.c_str(), 0755), 0);
  hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", true, termijn);

  struct Geval {
    const char* waarom;
    std::string prog;
    std::string data;
    std::string verslag;  // what the user met
    std::string bapiDir;  // the data area stored after it
  };
  const std::string weigering = "De map " + alleenLezen.substr(0, alleenLezen.size() - 1) +
                                " bestaat, maar deze gebruiker (bxgebruiker) mag er geen bestanden in maken (eigenaar: "
                                "root, groep: root, rechten: 0755). Vraag de eigenaar of de beheerder om rechten, "
                                "of kies een andere map.";
  // Below it, the send reports' folder the module would use is refused
  // too, and named with it.
  const std::string verslagWeigering = "De map " + alleenLezen + "Verzendverslagen" +
                                       " bestaat, maar deze gebruiker (bxgebruiker) mag er geen bestanden in maken "
                                       "(eigenaar: root, groep: root, rechten: 0755). Vraag de eigenaar of de "
                                       "beheerder om rechten, of kies een andere map.";
  const std::string leesWeigering = "Het bestand " + gesloten +
                                    "TVM2002.so kan niet worden gelezen: het is van gebruiker root, groep root, "
                                    "rechten 0600, en deze gebruiker (bxgebruiker) mag het niet lezen. Vraag de "
                                    "eigenaar of de beheerder om leesrechten. Of kies een andere map.";
  const Geval gevallen[] = {
      {"the user's own data area beside the administrator's install: taken and kept", prog, w.data,
       "boxen bij openen: 0\nLTVM: " + w.data + " \nLDirProgs: " + prog + " \nprogramma: " + prog +
           "\nopen: nee\n",
       w.data},
      {"a data area the user may not write in: named with the reason whole, nothing stored", prog, alleenLezen,
       "boxen bij openen: 1\nLTVM: " + weigering + "\nLDirProgs: " + prog + " \nprogramma: " + prog +
           "\nbox: Opslaggebied gegevens Telvaro kan niet worden gebruikt:\r\n" + weigering +
           "\r\n\r\nOpslaggebied verzendverslagen Webservice kan niet worden gebruikt:\r\n" + verslagWeigering +
           "\r\n\r\nEr is niets opgeslagen; het venster blijft open.\nopen: ja\n",
       alleenLezen},
      {"an install whose library the user may not read: named, and kept as it was stored", gesloten, w.data,
       "boxen bij openen: 0\nLTVM: " + w.data + " \nLDirProgs: " + leesWeigering +
           "\nprogramma: \nbox: Opslaggebied programmabestanden TVM kan niet worden gebruikt:\r\n" + leesWeigering +
           "\r\n\r\nEr is niets opgeslagen; het venster blijft open.\nopen: ja\n",
       w.data},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Lokaal("Bapi_DIR_PROG", g.prog);
    Lokaal("Bapi_DIR", g.data);
    Tvm::WisInstellingen();
    std::optional<ThuisVanGebruiker> vanGebruiker(kGebruiker);
    const TKindUitkomst kind = AlsGebruiker(
        gebruiker,
        [&] {
          w.boxen.service.clear();
          G* d = MaakForm<G>(nullptr);
          d->SetOpstarten(true);
          d->show();
          QApplication::processEvents();
          // What opening said of the settings as read is not this test's.
          std::string uit = "boxen bij openen: " + std::to_string(w.boxen.service.calls().size()) + "\n";
          w.boxen.service.clear();
          d->findChild<QPushButton*>("btnOK")->click();
          QApplication::processEvents();
          uit += Verslag(d, w.boxen.service.calls());
          delete d;
          return uit;
        },
        60);
    vanGebruiker.reset();
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    EXPECT_EQ(kind.tekst, g.verslag);
    EXPECT_EQ(LeesLokaal("Bapi_DIR_PROG"), g.prog) << "the program area was dropped";
    EXPECT_EQ(LeesLokaal("Bapi_DIR"), g.bapiDir);
    EXPECT_EQ(koppelingen::Ingangen(prog), 2u) << "something was made in the install";
    EXPECT_EQ(koppelingen::Ingangen(alleenLezen), 3u) << "something was made in the read-only area";
  }
  hoofd.ini.DeleteKey(wtAlg32::GetProgrammaNaam(), "StartTVM", termijn);
}

// The program area is asked what loading the module asks: a library or a
// folder that others may change is refused in the label, in the module
// check's words, and OK names it instead of storing the area empty; an
// install no one else may change is taken.
TEST_F(Opslaggebieden, AProgramAreaOthersMayChangeIsRefusedAsLoadingWouldRefuseIt) {
  MaakStandaardMappen(w.data);
  struct Geval {
    const char* waarom;
    mode_t map, bibliotheek;
    bool geweigerd;
    const char* wie = "";  // who else may change it ("MAP": the install's folder)
  };
  const Geval gevallen[] = {
      {"an install only its owner may change", 0755, 0644, false},
      {"a folder everyone may write in", 0777, 0644, true, " In de map MAP mag iedereen schrijven (rechten: 0777)."},
      {"a library everyone may write", 0755, 0666, true,
       " In het bestand zelf mag iedereen schrijven (rechten: 0666)."},
  };
  int n = 0;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string prog = Map("prog" + std::to_string(n++));
    TvmWereld::Schrijf(prog + "TVM2002.so", "");
    TvmWereld::Schrijf(prog + "TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.7\n");
    ASSERT_EQ(::chmod((prog + "TVM2002.so").c_str(), g.bibliotheek), 0);
    ASSERT_EQ(::chmod(prog.c_str(), g.map), 0);
    Lokaal("Bapi_DIR_PROG", prog);
    Tvm::WisInstellingen();
    w.boxen.service.clear();
    delete dlg;
    dlg = nullptr;
    Toon();
    std::string wie = g.wie;
    if (const auto m = wie.find("MAP"); m != std::string::npos) wie.replace(m, 3, prog.substr(0, prog.size() - 1));
    const std::string reden =
        "Programmabestand " + prog + "TVM2002.so kan door anderen worden gewijzigd en wordt niet geladen." + wie;
    // A taken folder is whole in the tooltip (a long one loses its middle
    // in the label); a reason in the label itself.
    EXPECT_EQ(g.geweigerd ? Tekst("LDirProgs") : C<QLabel>("LDirProgs")->toolTip().toStdString(),
              g.geweigerd ? reden : prog + " ");
    EXPECT_EQ(dlg->Map(G::gProgs), g.geweigerd ? "" : prog);
    const std::string voor = TvmWereld::Lees(wtAlg32::GetLokaleIniNaam());
    w.boxen.service.clear();
    Klik("btnOK");
    if (g.geweigerd) {
      EXPECT_EQ(Boxen(), std::vector<std::string>{"Opslaggebied programmabestanden TVM kan niet worden gebruikt:\r\n" +
                                                  reden + "\r\n\r\nEr is niets opgeslagen; het venster blijft open."});
      EXPECT_TRUE(dlg->isVisible());
      EXPECT_EQ(TvmWereld::Lees(wtAlg32::GetLokaleIniNaam()), voor);
    } else {
      EXPECT_TRUE(Boxen().empty()) << Boxen().front();
      EXPECT_FALSE(dlg->isVisible());
      EXPECT_EQ(LeesLokaal("Bapi_DIR_PROG"), prog);
    }
  }

  // A long reason that comes with a folder chosen after the dialog opened
  // is read whole too: wrapped, every line in the label's height, and the
  // dialog as high as that needs, on the screen. Also where one name in the
  // folder is longer than a line (a deep temporary folder), and where the
  // reason makes the rows higher than the screen (they scroll).
  std::string diep = "Kantoor Zuid/Telvaro";
  while (diep.size() < 160) diep += "/een-map-met-een-lange-naam";
  const std::string langeNaam = "Kantoor Zuid/" + std::string(150, 'n');
  std::string hogerDanHetScherm = "Kantoor Noord/Telvaro";
  while (hogerDanHetScherm.size() < 900) hogerDanHetScherm += "/een-map-met-een-lange-naam";
  for (const std::string& lang : {diep, langeNaam, hogerDanHetScherm}) {
    SCOPED_TRACE(lang);
    const std::string prog = Map(lang);
    TvmWereld::Schrijf(prog + "TVM2002.so", "");
    ASSERT_EQ(::chmod(prog.c_str(), 0777), 0);
    keuzes.mappen = {prog};
    Klik("sbProgs");
    QApplication::processEvents();
    const QLabel* l = C<QLabel>("LDirProgs");
    EXPECT_EQ(Tekst("LDirProgs"), "Programmabestand " + prog +
                                      "TVM2002.so kan door anderen worden gewijzigd en wordt niet geladen. In de map " +
                                      prog.substr(0, prog.size() - 1) + " mag iedereen schrijven (rechten: 0777).");
    EXPECT_TRUE(HeelGetoond(l)) << "not read whole in its label";
    EXPECT_GE(l->height(), l->heightForWidth(l->width())) << "a line of the reason is cut off";
    EXPECT_GT(l->heightForWidth(l->width()), 2 * l->fontMetrics().height()) << "not wrapped";
    EXPECT_LE(dlg->frameGeometry().bottom(), QGuiApplication::primaryScreen()->availableGeometry().bottom());
  }
}


// The dialog opened as an ordinary user of the office (bxgebruiker, in a forked
// child under root) with the module installed by an administrator and a
// data area that cannot be used: the box the opening shows when the
// settings cannot be read names the area once, as a folder (no trailing
// slash), in the refusal's own words, whole; the area's row says it too, as a file
// in the area's place is named with its owner. The user's own data area
// opens without a box.
TEST_F(Opslaggebieden, OpeningWithADataAreaThatCannotBeUsedNamesItOnceWhole) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs root and the tests' own accounts";
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  const uid_t kGebruiker = gebruiker.uid;
  TTermijn termijn;
  // The user's own data area; the administrator's install and folders
  // the user may only read.
  MaakStandaardMappen(w.data);
  GeefAan(w.dir.path(), kGebruiker);
  openForOtherUsers(w.dir.path());
  TempDir beheer;
  const std::string prog = BeheerdersInstallatie(beheer);
  const std::string gegevens = (beheer.path() / "gegevens").string();
  MaakStandaardMappen(gegevens + "/");
  const std::string bestand = (beheer.path() / "bestand").string();
  const std::string weg = (beheer.path() / "weg").string();
  TvmWereld::Schrijf(bestand, "geen map");
  for (const std::string& m : {prog, gegevens}) ASSERT_EQ(::chmod(m.c_str(), 0755), 0);
  hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", true, termijn);

  const std::string weigering = "De map " + gegevens +
                                " bestaat, maar deze gebruiker (bxgebruiker) mag er geen bestanden in maken (eigenaar: "
                                "root, groep: root, rechten: 0755). Vraag de eigenaar of de beheerder om rechten, "
                                "of kies een andere map.";
  const std::string geenMap = "Het opslaggebied (" + bestand + ") bestaat niet: onder die naam"
                              " staat een bestand (eigenaar: root) en geen map; er is niets gemaakt.";
  struct Geval {
    const char* waarom;
    std::string data;     // Bapi_DIR as stored
    std::string verslag;  // the boxes at opening and the data area's row
  };
  const Geval gevallen[] = {
      {"the user's own data area: no box", w.data, "LTVM: " + w.data + " \n"},
      {"a data area the user may not write in", gegevens + "/",
       "box: Fout bij ophalen opslaggebieden TVM\r\nOpslaggebied gegevens Telvaro:\r\n" + weigering + "\nLTVM: " + weigering + "\n"},
      {"a file in place of the data area: named with its owner, not said to be not given", bestand + "/",
       "box: Fout bij ophalen opslaggebieden TVM\r\nOpslaggebied gegevens Telvaro:\r\n" + geenMap + "\nLTVM: " + geenMap + "\n"},
      {"a stored data area that has gone: named, not said to be not given", weg + "/",
       "box: Fout bij ophalen opslaggebieden TVM\r\nOpslaggebied gegevens Telvaro:\r\nHet opslaggebied (" + weg + ") bestaat niet\nLTVM: Het opslaggebied (" + weg + ") bestaat niet\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Lokaal("Bapi_DIR_PROG", prog);
    Lokaal("Bapi_DIR", g.data);
    Tvm::WisInstellingen();
    std::optional<ThuisVanGebruiker> vanGebruiker(kGebruiker);
    const TKindUitkomst kind = AlsGebruiker(
        gebruiker,
        [&] {
          w.boxen.service.clear();
          G* d = MaakForm<G>(nullptr);
          d->SetOpstarten(true);
          d->show();
          QApplication::processEvents();
          std::string uit;
          for (const auto& c : w.boxen.service.calls()) uit += "box: " + c.text + "\n";
          uit += "LTVM: " + platform::qt::fromQString(d->findChild<QLabel*>("LTVM")->toolTip()) + "\n";
          delete d;
          return uit;
        },
        60);
    vanGebruiker.reset();
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    EXPECT_EQ(kind.tekst, g.verslag);
  }
  hoofd.ini.DeleteKey(wtAlg32::GetProgrammaNaam(), "StartTVM", termijn);
}

// A data area in a colleague's folder that no longer lets the user in,
// reached four ways and shut two ways: the box at opening, the data
// area's row and the chooser's refusal of that folder name the folder as
// the user reached it, the folder that refuses and its owner, never
// "bestaat niet"; a data area that is gone is said to be gone. While
// shared, the dialog opens without a box. As the user (bxgebruiker), in a
// forked child.
TEST_F(Opslaggebieden, ADataAreaThatKeepsTheUserOutIsNamedWithTheFolderThatRefuses) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs root and the tests' own accounts";
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  TTermijn termijn;
  GeefAan(w.dir.path(), gebruiker.uid);
  openForOtherUsers(w.dir.path());
  TempDir beheer;
  const std::string prog = BeheerdersInstallatie(beheer);
  ASSERT_EQ(::chmod(prog.c_str(), 0755), 0);
  hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", true, termijn);
  TOvergeslagenRijen overgeslagen;
  for (const geweigerdemap::Geval& g : geweigerdemap::AlleGevallen()) {
    SCOPED_TRACE(g.waarom);
    const geweigerdemap::Scene s(g);
    if (!s.nietHier.empty()) {
      overgeslagen.Rij(g.waarom, s.nietHier);
      continue;
    }
    for (const char* sub : {"Verzenden", "Verzenden/EDIfact", "EKA", "Verzendverslagen", "Status"})
      geweigerdemap::Scene::MaakMap(s.gebied / sub, testaccounts::kCollega.uid, testaccounts::kKantoor, 02770);
    Lokaal("Bapi_DIR_PROG", prog);
    Lokaal("Bapi_DIR", s.pad + "/");
    Tvm::WisInstellingen();
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    // The boxes at opening, the data area's row, and the boxes of choosing
    // the data area's folder for the send reports.
    const auto toon = [&] {
      return s.AlsGebruiker(
          [&] {
            w.boxen.service.clear();
            G* d = MaakForm<G>(nullptr);
            d->SetOpstarten(true);
            d->show();
            QApplication::processEvents();
            std::string uit;
            for (const auto& c : w.boxen.service.calls()) uit += "box: " + c.text + "\n";
            uit += "LTVM: " + platform::qt::fromQString(d->findChild<QLabel*>("LTVM")->toolTip()) + "\n";
            w.boxen.service.clear();
            keuzes.mappen = {s.pad};
            d->findChild<QAbstractButton*>("sbVerzVers")->click();
            for (const auto& c : w.boxen.service.calls()) uit += "keuze: " + c.text + "\n";
            delete d;
            return uit;
          },
          60);
    };
    const std::string gedeeld = toon();
    if (gedeeld.rfind("SKIP:", 0) == 0) {
      vanGebruiker.reset();
      overgeslagen.Rij(g.waarom, gedeeld.substr(5));
      continue;
    }
    EXPECT_EQ(gedeeld, "LTVM: " + s.pad + "/ \n") << "while shared: no box";
    s.Weiger();
    const std::string geweigerd = toon();
    vanGebruiker.reset();
    const std::size_t rij = geweigerd.find("LTVM: "), keuze = geweigerd.find("keuze: ");
    ASSERT_NE(rij, std::string::npos) << geweigerd;
    ASSERT_NE(keuze, std::string::npos) << geweigerd;
    EXPECT_EQ(geweigerd.rfind("box: Fout bij ophalen opslaggebieden TVM\r\nOpslaggebied gegevens Telvaro:\r\n", 0), 0u)
        << geweigerd;
    EXPECT_EQ(geweigerd.substr(keuze).rfind("keuze: Ongeldig opslaggebied:\r\n" + s.pad + "\r\n", 0), 0u) << geweigerd;
    for (const std::string& deel : {geweigerd.substr(0, rij), geweigerd.substr(rij, keuze - rij), geweigerd.substr(keuze)})
      EXPECT_EQ(geweigerdemap::Toets(s, deel), "");
  }
  hoofd.ini.DeleteKey(wtAlg32::GetProgrammaNaam(), "StartTVM", termijn);
}

// The module's send folder below the user's data area, in a folder there
// of a colleague's that the user may not enter: not taken for a folder
// still to be made, but named in its row and at OK with the folder that
// refuses and its owner. As the user (bxgebruiker), in a forked child.
TEST_F(Opslaggebieden, ASendFolderBehindAClosedFolderIsNamedNotTakenForOneToBeMade) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs root and the tests' own accounts";
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  TTermijn termijn;
  for (const char* sub : {"EKA", "Verzendverslagen"}) std::filesystem::create_directories(w.data + sub);
  GeefAan(w.dir.path(), gebruiker.uid);
  openForOtherUsers(w.dir.path());
  const std::string verzenden = w.data + "Verzenden";
  std::filesystem::create_directories(verzenden);
  ASSERT_EQ(::chown(verzenden.c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.gid), 0);
  ASSERT_EQ(::chmod(verzenden.c_str(), 0700), 0);
  TempDir beheer;
  const std::string prog = BeheerdersInstallatie(beheer);
  ASSERT_EQ(::chmod(prog.c_str(), 0755), 0);
  Lokaal("Bapi_DIR_PROG", prog);
  Lokaal("Bapi_DIR", w.data);
  Tvm::WisInstellingen();
  std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
  const TKindUitkomst kind = AlsGebruiker(
      gebruiker,
      [&] {
        w.boxen.service.clear();
        G* d = MaakForm<G>(nullptr);
        d->SetOpstarten(true);
        d->show();
        QApplication::processEvents();
        std::string uit = "LDirVerzBest: " + platform::qt::fromQString(d->findChild<QLabel*>("LDirVerzBest")->toolTip());
        w.boxen.service.clear();
        d->findChild<QPushButton*>("btnOK")->click();
        QApplication::processEvents();
        for (const auto& c : w.boxen.service.calls()) uit += "\nbox: " + c.text;
        delete d;
        return uit;
      },
      60);
  vanGebruiker.reset();
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  const std::size_t box = kind.tekst.find("\nbox: ");
  ASSERT_NE(box, std::string::npos) << kind.tekst;
  for (const std::string& deel : {kind.tekst.substr(0, box), kind.tekst.substr(box)}) {
    EXPECT_NE(deel.find("De map " + verzenden + "/EDIfact ligt in de map " + verzenden +
                        ", en daar mag deze gebruiker (bxgebruiker) niet in (eigenaar: bxcollega"),
              std::string::npos)
        << deel;
    EXPECT_EQ(deel.find("bestaat niet"), std::string::npos) << deel;
  }
  EXPECT_FALSE(std::filesystem::exists(verzenden + "/EDIfact")) << "nothing made";
}

// OK checks all it would store before storing the first value: a program
// area without the module's settings file, one without the module (the
// user went on at the question), a folder the module needs that cannot be
// made, and a per-user settings file that cannot be written each leave the
// settings file, the folders, the send area and the program's settings as
// they were, and say so; the dialog keeps the new data area, and
// Annuleren's "without changing" is true. Run as an ordinary user.
TEST_F(Opslaggebieden, ARefusedOkStoresNothingAndCancelKeepsAllAsItWas) {
  if (::geteuid() != 0 || !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  TTermijn termijn;
  const std::string slot = "\r\n\r\nEr is niets opgeslagen; het venster blijft open.";
  const std::string vraag = "Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?";
  struct Geval {
    const char* waarom;
    std::function<void(const std::string& prog, const std::string& b)> zet;
    int bijOpenen;                // boxes on opening (the settings as read), not this test's
    std::vector<int> antwoorden;  // to the boxes in their order
    std::function<std::vector<std::string>(const std::string& prog, const std::string& b)> boxen;
    bool instellingenAlleenLezen = false;  // the user may not write the per-user settings file
  };
  const Geval gevallen[] = {
      {"a program area holding the library but no TVM.INI",
       [](const std::string& prog, const std::string&) { std::filesystem::remove(prog + "TVM.INI"); }, 1,
       {platform::mrYes},
       [&](const std::string& prog, const std::string&) {
         return std::vector<std::string>{"Bestand niet gevonden:\r\n" + prog +
                                             "TVM.INI\r\nDe installatie is niet correct uitgevoerd en/of \r\n"
                                             "het opslaggebied programmabestanden is onjuist. " + slot,
                                         vraag};
       }},
      {"a program area without the module, gone on at the question",
       [](const std::string& prog, const std::string&) {
         std::filesystem::remove(prog + "TVM.INI");
         std::filesystem::remove(prog + "TVM2002.so");
       },
       1, {platform::mrIgnore, platform::mrYes},
       [&](const std::string& prog, const std::string&) {
         return std::vector<std::string>{
             "Programmabestand Telvaro \r\nniet gevonden in :\r\n" + prog,
             "Telvaro is niet gevonden op uw systeem.\r\nDownload en installeer Telvaro vanaf:\r\n" +
                 std::string(Tvm::DownloadAdres) + slot,
             vraag};
       }},
      {"a file where the module's status folder is to be made",
       [](const std::string&, const std::string& b) { TvmWereld::Schrijf(b + "Status", ""); }, 0,
       {platform::mrYes},
       [&](const std::string&, const std::string& b) {
         return std::vector<std::string>{"De statusmap van Telvaro (" + b +
                                             "Status) bestaat niet: onder die naam staat een bestand (eigenaar: "
                                             "bxgebruiker) en geen map; er is niets gemaakt." + slot,
                                         vraag};
       }},
      {"a per-user settings file the user may not write", [](const std::string&, const std::string&) {}, 0,
       {platform::mrYes},
       [&](const std::string&, const std::string&) {
         return std::vector<std::string>{"Fout bij schrijven naar " + wtAlg32::GetLokaleIniNaam() +
                                             "\n\rIs het bestand soms Alleen-lezen (Read-only)?" + slot,
                                         vraag};
       },
       true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TvmWereld wereld;
    MaakStandaardMappen(wereld.data);
    TvmWereld::Schrijf(wereld.data + "Verzenden/EDIfact/wacht.xbrl", "eerste");
    const std::string prog = wereld.dir.path().string() + "/prog/";
    TvmWereld::Schrijf(prog + "TVM2002.so", "");
    TvmWereld::Schrijf(prog + "TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.7\n");
    const std::string b = wereld.dir.path().string() + "/B/";
    std::filesystem::create_directories(b);
    g.zet(prog, b);
    // With the per-user file refused, the all-users file (the user's to
    // write here) gets back what the rights check wrote in it first.
    std::optional<AlleGebruikersMap> omgeving;
    const std::filesystem::path alle = wereld.dir.path() / "etc" / "Morvane" / "Morvane.ini";
    if (g.instellingenAlleenLezen) {
      omgeving.emplace(wereld.dir.path() / "etc");
      TvmWereld::Schrijf(alle.string(), "[Algemeen]\nKantoor=1\n");
      ASSERT_EQ(wtAlg32::GevondenAlleGebruikersIni(), alle.string());
    }
    Lokaal("Bapi_DIR_PROG", prog);
    hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", true, termijn);
    GeefAan(wereld.dir.path(), gebruiker.uid);
    openForOtherUsers(wereld.dir.path());
    const std::string voor = TvmWereld::Lees(wtAlg32::GetLokaleIniNaam());
    const std::size_t inB = koppelingen::Ingangen(b);
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    if (g.instellingenAlleenLezen) {
      ASSERT_EQ(::chmod(wtAlg32::GetLokaleIniNaam().c_str(), 0444), 0);
    }
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
      wereld.boxen.service.clear();
      G* d = MaakForm<G>(nullptr);
      d->SetOpstarten(true);
      d->show();
      QApplication::processEvents();
      const Tvm::TTvmInstellingen was = Tvm::Instellingen();
      std::string uit = "boxen bij openen: " + std::to_string(wereld.boxen.service.calls().size()) + "\n";
      keuzes.mappen = {b};
      d->findChild<QPushButton*>("sbTVM")->click();
      uit += "gekozen: " + d->Map(G::gData) + "\n";
      wereld.boxen.service.clear();
      for (const int a : g.antwoorden) wereld.boxen.service.answer(a);
      d->findChild<QPushButton*>("btnOK")->click();
      uit += std::string("open na OK: ") + (d->isVisible() ? "ja" : "nee") + ", gekozen: " + d->Map(G::gData) + "\n";
      d->findChild<QPushButton*>("btnAnnuleren")->click();
      uit += std::string("open na Annuleren: ") + (d->isVisible() ? "ja" : "nee") + "\n";
      for (const auto& c : wereld.boxen.service.calls()) uit += "box: " + c.text + "\n";
      const Tvm::TTvmInstellingen& nu = Tvm::Instellingen();
      const bool zoals = nu.BapiDir == was.BapiDir && nu.BapiProgDir == was.BapiProgDir && nu.InDir == was.InDir &&
                         nu.UitDir == was.UitDir && nu.VerslagDir == was.VerslagDir && nu.WebDir == was.WebDir &&
                         nu.StartTVM == was.StartTVM && nu.LocalSettingsBapiDir == was.LocalSettingsBapiDir;
      uit += std::string("instellingen: ") + (zoals ? "zoals bij openen" : "gewijzigd") +
             ", verzendmap: " + Tvm::GetVerzendDir() + "\n";
      delete d;
      return uit;
    });
    vanGebruiker.reset();
    (void)::chmod(wtAlg32::GetLokaleIniNaam().c_str(), 0600);
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    std::string boxen;
    for (const std::string& t : g.boxen(prog, b)) boxen += "box: " + t + "\n";
    EXPECT_EQ(kind.tekst, "boxen bij openen: " + std::to_string(g.bijOpenen) + "\ngekozen: " + b +
                              "\nopen na OK: ja, gekozen: " + b + "\nopen na Annuleren: nee\n" + boxen +
                              "instellingen: zoals bij openen, verzendmap: " + wereld.data + "Verzenden/EDIfact/\n");
    EXPECT_EQ(TvmWereld::Lees(wtAlg32::GetLokaleIniNaam()), voor) << "the settings file changed";
    if (g.instellingenAlleenLezen) {
      EXPECT_EQ(TvmWereld::Lees(alle.string()), "[Algemeen]\nKantoor=1\n");
    }
    EXPECT_EQ(koppelingen::Ingangen(b), inB) << "something was made in the new data area";
    EXPECT_EQ(wereld.Bestanden("Verzenden/EDIfact"), std::vector<std::string>{"wacht.xbrl"});
    EXPECT_EQ(wereld.Bestanden(""), (std::vector<std::string>{"DLL", "EKA", "Verzenden", "Verzendverslagen"}));
    hoofd.ini.DeleteKey(wtAlg32::GetProgrammaNaam(), "StartTVM", termijn);
  }
}

// What OK can find out only once it stores (here: the office's settings
// file, in which this user sets the new data area for all users, became
// read-only after the dialog opened) is said with what was stored, and the
// dialog closes: the per-user settings and the program follow the new data
// area, whose folders are made; the office's file keeps the area it names
// that is not there. Run as an ordinary user.
TEST_F(Opslaggebieden, WhatFailsAfterStoringIsSaidWithWhatWasStoredAndTheDialogCloses) {
  if (::geteuid() != 0 || !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  TTermijn termijn;
  MaakStandaardMappen(w.data);
  const std::string b = w.dir.path().string() + "/B/";
  std::filesystem::create_directories(b);
  hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", false, termijn);
  GeefAan(w.dir.path(), gebruiker.uid);
  openForOtherUsers(w.dir.path());
  // The office's file, the user's: writable when the dialog opens.
  TvmWereld::Schrijf(w.net, "[Bapi]\nIn_Dir=" + w.dir.path().string() + "/weg/\n");
  ASSERT_EQ(::chown(w.net.c_str(), gebruiker.uid, gebruiker.gid), 0);
  ASSERT_EQ(::chmod(w.net.c_str(), 0644), 0);
  std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
  const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
    w.boxen.service.clear();
    G* d = MaakForm<G>(nullptr);
    d->SetOpstarten(false);
    d->show();
    QApplication::processEvents();
    std::string uit = "boxen bij openen: " + std::to_string(w.boxen.service.calls().size()) + "\n";
    keuzes.mappen = {b};
    d->findChild<QPushButton*>("sbTVM")->click();
    d->findChild<QCheckBox*>("cbxTVM")->setChecked(true);
    if (::chmod(w.net.c_str(), 0444) != 0) uit += "chmod mislukt\n";
    w.boxen.service.clear();
    d->findChild<QPushButton*>("btnOK")->click();
    for (const auto& c : w.boxen.service.calls()) uit += "box: " + c.text + "\n";
    uit += std::string("open: ") + (d->isVisible() ? "ja" : "nee") + ", uitkomst: " +
           (d->result() == QDialog::Accepted ? "OK" : "geen OK") + "\n";
    uit += "instellingen: " + Tvm::GetBapiDir() + ", verzendmap: " + Tvm::GetVerzendDir() + "\n";
    delete d;
    return uit;
  });
  vanGebruiker.reset();
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  EXPECT_EQ(kind.tekst, "boxen bij openen: 0\nbox: De opslaggebieden zijn opgeslagen in uw instellingen, maar niet "
                        "alles is gelukt:\r\nFout bij schrijven naar " + w.net +
                            "\n\rIs het bestand soms Alleen-lezen (Read-only)?\nopen: nee, uitkomst: OK\n"
                            "instellingen: " + b + ", verzendmap: " + b + "Verzenden/EDIfact/\n");
  EXPECT_EQ(LeesLokaal("Bapi_DIR"), b);
  {
    TIniFile net(w.net);
    EXPECT_EQ(net.ReadString("Bapi", "In_Dir", ""), w.dir.path().string() + "/weg/");
    EXPECT_FALSE(net.ValueExists("Bapi", "Bapi_DIR"));
  }
  for (const char* sub : {"Verzenden/EDIfact", "EKA", "Verzendverslagen", "Status"})
    EXPECT_TRUE(std::filesystem::is_directory(b + sub)) << sub;
  hoofd.ini.DeleteKey(wtAlg32::GetProgrammaNaam(), "StartTVM", termijn);
}

// The module's "TVM.INI" is the office's: a colleague's program writes it
// while this dialog is open (the data area it sets there, the module's own
// keys), and this user then stores the areas. The file keeps what this
// user did not change (a data area left as it was, another key); a data
// area this user chose lands, and where the colleague had set another one
// since the dialog opened, one box names the colleague's folder; the same
// folder is no change and writes nothing. The file lay there at the open,
// or came only after it (the module not started from here).
TEST_F(Opslaggebieden, AColleaguesChangeOfTheModulesFileStaysOrIsNamedOnce) {
  TTermijn termijn;
  struct Geval {
    const char* waarom;
    bool bijOpenen;  // the module's file there when the dialog opens
    // The file as the colleague's program leaves it, given the data area
    // as opened (d), this user's choice (b) and the colleague's (c).
    std::function<std::string(const std::string& d, const std::string& b, const std::string& c)> collega;
    bool kiest;                 // this user chooses B as data area
    const char* blijft;         // "b", "c", "d": the data area the file names afterwards
    bool alsCollega = false;    // the file afterwards is the colleague's byte for byte
    bool collegaGezegd = false; // one box names the colleague's folder
  };
  const std::string kop = "[TVM]\nTvmMode=Classic\nVersie=12.7\n[Bapi]\nBapi_DIR=";
  const Geval gevallen[] = {
      {"nothing in between: the choice lands", true,
       [&](const std::string& d, const std::string&, const std::string&) { return kop + d + "\n"; }, true, "b"},
      {"the colleague set another data area: the choice lands, the colleague's is named", true,
       [&](const std::string&, const std::string&, const std::string& c) { return kop + c + "\n"; }, true, "b",
       false, true},
      {"the colleague set the same data area: nothing written, nothing said", true,
       [&](const std::string&, const std::string& b, const std::string&) { return kop + b + "\n"; }, true, "b",
       true},
      {"the module changed its version: both stay, nothing said", true,
       [&](const std::string& d, const std::string&, const std::string&) {
         return "[TVM]\nTvmMode=Classic\nVersie=12.8\n[Bapi]\nBapi_DIR=" + d + "\n";
       },
       true, "b"},
      {"this user left the data area: the colleague's stays, nothing said", true,
       [&](const std::string&, const std::string&, const std::string& c) { return kop + c + "\n"; }, false, "c",
       true},
      {"no file at the open, the colleague's names another data area: the choice lands, the colleague's is named",
       false, [&](const std::string&, const std::string&, const std::string& c) { return kop + c + "\n"; }, true,
       "b", false, true},
      {"no file at the open, the colleague's names none: the choice lands, nothing said", false,
       [](const std::string&, const std::string&, const std::string&) {
         return std::string("[TVM]\nTvmMode=Classic\nVersie=12.7\n");
       },
       true, "b"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TvmWereld wereld;
    MaakStandaardMappen(wereld.data);
    const std::string b = wereld.dir.path().string() + "/B/", c = wereld.dir.path().string() + "/C/";
    MaakStandaardMappen(b);
    MaakStandaardMappen(c);
    const std::string ini = wereld.data + "DLL/TVM.INI";
    if (!g.bijOpenen) std::filesystem::remove(ini);
    hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", g.bijOpenen, termijn);
    dlg = MaakForm<G>(nullptr);
    dlg->SetOpstarten(g.bijOpenen);
    dlg->show();
    QApplication::processEvents();
    ASSERT_TRUE(dlg->Getoond());
    ASSERT_TRUE(wereld.boxen.service.calls().empty()) << wereld.boxen.service.calls().front().text;
    if (g.bijOpenen) {
      ASSERT_EQ(TvmWereld::Lees(ini), kop + wereld.data + "\n") << "the open wrote the data area";
    }
    const std::string vanCollega = g.collega(wereld.data, b, c);
    TvmWereld::Schrijf(ini, vanCollega);
    if (g.kiest) {
      keuzes.mappen = {b};
      Klik("sbTVM");
      ASSERT_EQ(dlg->Map(G::gData), b);
    }
    Klik("btnOK");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const std::string blijft = *g.blijft == 'b' ? b : *g.blijft == 'c' ? c : wereld.data;
    TIniFile na(ini);
    EXPECT_EQ(na.ReadString("Bapi", "Bapi_DIR", ""), blijft);
    EXPECT_EQ(na.ReadString("TVM", "Versie", ""), vanCollega.find("12.8") != std::string::npos ? "12.8" : "12.7");
    if (g.alsCollega) {
      EXPECT_EQ(TvmWereld::Lees(ini), vanCollega);
    }
    const auto boxen = wereld.boxen.service.calls();
    if (g.collegaGezegd) {
      ASSERT_EQ(boxen.size(), 1u);
      EXPECT_EQ(boxen[0].text, "De opslaggebieden zijn opgeslagen. Het opslaggebied gegevens Telvaro in " + ini +
                                   " was gewijzigd nadat u de opslaggebieden opende (door een collega of een ander "
                                   "programma); die waarde is vervangen door wat u instelde:\r\n"
                                   "- Opslaggebied gegevens Telvaro: " + c);
      EXPECT_EQ(boxen[0].kind, platform::MsgKind::Information);
    } else {
      EXPECT_TRUE(boxen.empty()) << boxen.front().text;
    }
    delete dlg;
    dlg = nullptr;
  }
  hoofd.ini.DeleteKey(wtAlg32::GetProgrammaNaam(), "StartTVM", termijn);
}

// Another program holds the module's file's lock beyond the wait when this
// user stores the areas: the per-user settings take the new data area, the
// module's file is left as it was, and the dialog's closing box says that
// it was not written there and why.
TEST_F(Opslaggebieden, TheModulesFileLockedByAnotherIsLeftAndSaid) {
  MaakStandaardMappen(w.data);
  const std::string b = Map("B");
  MaakStandaardMappen(b);
  const std::string ini = w.data + "DLL/TVM.INI";
  Toon();
  const std::string voor = TvmWereld::Lees(ini);
  keuzes.mappen = {b};
  Klik("sbTVM");
  {
    TTermijn termijn;
    const TVasteSlot ander(ini + ".lock", 0600, TEigendom::OokVanAnderen, termijn);
    ASSERT_EQ(ander.stand(), TVasteSlot::Stand::Vast);
    Klik("btnOK");
  }
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(LeesLokaal("Bapi_DIR"), b);
  EXPECT_EQ(TvmWereld::Lees(ini), voor);
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0], "De opslaggebieden zijn opgeslagen in uw instellingen, maar niet alles is gelukt:\r\n"
                        "Opslaggebied gegevens Telvaro niet bijgewerkt in " + ini + ":\r\nHet bestand " + ini +
                            " bleef vergrendeld door een ander programma (een collega die het opslaat); er is niets "
                            "opgeslagen. Probeer het zo nog eens.");
}

namespace {

// The office's network settings file as the colleagues' programs leave it:
// other sections and a comment around the areas' section, with Windows
// line ends; 'bapi' is that section's body, its lines in order.
std::string NetwerkTekst(const std::vector<std::string>& bapi) {
  std::string t = "; instellingen van het kantoor\r\n[Algemeen]\r\nCSIDL=28\r\n\r\n[Bapi]\r\n";
  for (const std::string& regel : bapi) t += regel + "\r\n";
  return t + "\r\n[TVM]\r\nTvmMode=Classic\r\nVersie=912.7\r\n";
}

}  // namespace

// The office's network settings file is shared: a colleague's program
// changes it while this user's dialog is open, and this user then changes
// the received area (set for all users to another folder, or no longer for
// all users) and presses OK. Each colleague's change stays, no key this
// user left is written or taken away (every other line keeps its bytes),
// the file keeps its mode and group, and one box names the colleague's
// value exactly where this user's change replaced it; a look writes
// nothing.
TEST_F(Opslaggebieden, AColleaguesChangeOfTheNetworkFileStaysOrIsNamedOnce) {
  enum Collega { Niets, AnderSleutel, ZelfdeSleutel, ZelfdeWaarde, SleutelWeg, AnderSleutelWeg };
  enum Gebruiker { AlleGebruikers, NietMeer, Kijkt };
  struct Geval {
    Collega collega;
    Gebruiker gebruiker;
    // The areas' section afterwards (from the folders: a office's received
    // area, r its reports' area, x the colleague's folder, y this user's).
    std::function<std::vector<std::string>(const std::string& a, const std::string& r, const std::string& x,
                                           const std::string& y)>
        na;
    const char* gezegd = nullptr;  // the colleague's value named ('-': none set)
  };
  const auto in = [](const std::string& m) { return "In_Dir=" + m; };
  const auto vv = [](const std::string& m) { return "Dir_Verzendverslag=" + m; };
  using S = const std::string&;
  const Geval gevallen[] = {
      {Niets, AlleGebruikers, [&](S, S r, S, S y) { return std::vector<std::string>{in(y), vv(r)}; }},
      {Niets, NietMeer, [&](S, S r, S, S) { return std::vector<std::string>{vv(r)}; }},
      {AnderSleutel, AlleGebruikers, [&](S, S, S x, S y) { return std::vector<std::string>{in(y), vv(x)}; }},
      {AnderSleutel, NietMeer, [&](S, S, S x, S) { return std::vector<std::string>{vv(x)}; }},
      {ZelfdeSleutel, AlleGebruikers, [&](S, S r, S, S y) { return std::vector<std::string>{in(y), vv(r)}; }, "x"},
      {ZelfdeSleutel, NietMeer, [&](S, S r, S, S) { return std::vector<std::string>{vv(r)}; }, "x"},
      {ZelfdeWaarde, AlleGebruikers, [&](S, S r, S, S y) { return std::vector<std::string>{in(y), vv(r)}; }},
      {ZelfdeWaarde, NietMeer, [&](S, S r, S, S) { return std::vector<std::string>{vv(r)}; }},
      {SleutelWeg, AlleGebruikers, [&](S, S r, S, S y) { return std::vector<std::string>{vv(r), in(y)}; }, "-"},
      {AnderSleutelWeg, AlleGebruikers, [&](S, S, S, S y) { return std::vector<std::string>{in(y)}; }},
      {AnderSleutelWeg, NietMeer, [&](S, S, S, S) { return std::vector<std::string>{}; }},
      {ZelfdeSleutel, Kijkt, [&](S, S r, S x, S) { return std::vector<std::string>{in(x), vv(r)}; }},
      {AnderSleutelWeg, Kijkt, [&](S a, S, S, S) { return std::vector<std::string>{in(a)}; }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE("collega " + std::to_string(g.collega) + ", gebruiker " + std::to_string(g.gebruiker));
    TvmWereld wereld;
    MaakStandaardMappen(wereld.data);
    const std::string basis = wereld.dir.path().string();
    const std::string a = basis + "/A/", r = basis + "/R/", x = basis + "/X/", y = basis + "/Y/";
    for (const std::string& m : {a, r, x, y}) std::filesystem::create_directories(m);
    const std::string net = wereld.net;
    TvmWereld::Schrijf(net, NetwerkTekst({in(a), vv(r)}));
    ASSERT_EQ(::chmod(net.c_str(), 0664), 0);
    ASSERT_EQ(::chown(net.c_str(), 0, 4321), 0);
    dlg = MaakForm<G>(nullptr);
    dlg->SetOpstarten(true);
    dlg->show();
    QApplication::processEvents();
    ASSERT_TRUE(dlg->Getoond());
    ASSERT_TRUE(wereld.boxen.service.calls().empty()) << wereld.boxen.service.calls().front().text;
    ASSERT_TRUE(C<QCheckBox>("cbxOntvBest")->isChecked());
    ASSERT_TRUE(C<QCheckBox>("cbxVerzVers")->isChecked());
    ASSERT_EQ(TvmWereld::Lees(net), NetwerkTekst({in(a), vv(r)})) << "the open wrote the file";
    // This user's change, before or after the colleague's: the same.
    if (g.gebruiker == AlleGebruikers) {
      keuzes.mappen = {y};
      Klik("sbOntvBest");
      ASSERT_EQ(dlg->Map(G::gOntvBest), y);
    } else if (g.gebruiker == NietMeer) {
      C<QCheckBox>("cbxOntvBest")->setChecked(false);
    }
    const std::string mijn = g.gebruiker == AlleGebruikers ? y : "";
    std::vector<std::string> collega;
    switch (g.collega) {
      case Niets: collega = {in(a), vv(r)}; break;
      case AnderSleutel: collega = {in(a), vv(x)}; break;
      case ZelfdeSleutel: collega = {in(x), vv(r)}; break;
      case ZelfdeWaarde: collega = mijn.empty() ? std::vector<std::string>{vv(r)} : std::vector<std::string>{in(y), vv(r)}; break;
      case SleutelWeg: collega = {vv(r)}; break;
      case AnderSleutelWeg: collega = {in(a)}; break;
    }
    TvmWereld::Schrijf(net, NetwerkTekst(collega));
    struct stat voor {};
    ASSERT_EQ(::stat(net.c_str(), &voor), 0);
    Klik("btnOK");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(TvmWereld::Lees(net), NetwerkTekst(g.na(a, r, x, y)));
    struct stat na {};
    ASSERT_EQ(::stat(net.c_str(), &na), 0);
    EXPECT_EQ(na.st_mode & 07777, 0664u);
    EXPECT_EQ(na.st_gid, 4321u);
    if (NetwerkTekst(collega) == NetwerkTekst(g.na(a, r, x, y))) {
      EXPECT_EQ(na.st_ino, voor.st_ino) << "the file was written without a change";
    }
    const auto boxen = wereld.boxen.service.calls();
    if (g.gezegd) {
      ASSERT_EQ(boxen.size(), 1u);
      EXPECT_EQ(boxen[0].text,
                "De opslaggebieden zijn opgeslagen. Een opslaggebied voor alle gebruikers in " + net +
                    " was gewijzigd nadat u de opslaggebieden opende (door een collega of een ander programma); die "
                    "waarde is vervangen door wat u instelde:\r\n- Opslaggebied ontvangstbevestigingen Webservice: " +
                    (*g.gezegd == 'x' ? x : std::string("(niet ingesteld voor alle gebruikers)")));
      EXPECT_EQ(boxen[0].kind, platform::MsgKind::Information);
    } else {
      EXPECT_TRUE(boxen.empty()) << boxen.front().text;
    }
    delete dlg;
    dlg = nullptr;
  }
}

// A colleague changed the data area both in the office's network settings
// file and in the module's file while this user chose another one for all
// users: both replacements are named in the one box.
TEST_F(Opslaggebieden, BothFilesReplacedAreNamedInOneBox) {
  MaakStandaardMappen(w.data);
  const std::string b = Map("B"), c = Map("C");
  MaakStandaardMappen(b);
  MaakStandaardMappen(c);
  Toon();
  ASSERT_FALSE(C<QCheckBox>("cbxTVM")->isChecked());
  keuzes.mappen = {b};
  Klik("sbTVM");
  C<QCheckBox>("cbxTVM")->setChecked(true);
  const std::string ini = w.data + "DLL/TVM.INI";
  TvmWereld::Schrijf(ini, "[TVM]\nTvmMode=Classic\nVersie=12.7\n[Bapi]\nBapi_DIR=" + c + "\n");
  TvmWereld::Schrijf(w.net, "[Bapi]\nBapi_DIR=" + c + "\n[TVM]\nTvmMode=Classic\nVersie=912.7\n");
  Klik("btnOK");
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(TIniFile(w.net).ReadString("Bapi", "Bapi_DIR", ""), b);
  EXPECT_EQ(TIniFile(ini).ReadString("Bapi", "Bapi_DIR", ""), b);
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0], "De opslaggebieden zijn opgeslagen. Een opslaggebied voor alle gebruikers in " + w.net +
                            " was gewijzigd nadat u de opslaggebieden opende (door een collega of een ander "
                            "programma); die waarde is vervangen door wat u instelde:\r\n- Opslaggebied gegevens "
                            "Telvaro: " + c + "\r\n\r\nHet opslaggebied gegevens Telvaro in " + ini +
                            " was gewijzigd nadat u de opslaggebieden opende (door een collega of een ander "
                            "programma); die waarde is vervangen door wat u instelde:\r\n- Opslaggebied gegevens "
                            "Telvaro: " + c);
}

// Another program holds the network settings file's lock beyond the wait
// when this user stores an area for all users: the per-user settings take
// it, the office's file is left as it was, and the dialog's closing box
// says that it was not written there.
TEST_F(Opslaggebieden, TheNetworkFileLockedByAnotherIsLeftAndSaid) {
  MaakStandaardMappen(w.data);
  const std::string y = Map("Y");
  TvmWereld::Schrijf(w.net, "[Bapi]\nIn_Dir=" + w.data + "EKA/\n");
  Toon();
  ASSERT_TRUE(C<QCheckBox>("cbxOntvBest")->isChecked());
  const std::string voor = TvmWereld::Lees(w.net);
  keuzes.mappen = {y};
  Klik("sbOntvBest");
  {
    TTermijn termijn;
    const TVasteSlot ander(w.net + ".lock", 0600, TEigendom::OokVanAnderen, termijn);
    ASSERT_EQ(ander.stand(), TVasteSlot::Stand::Vast);
    Klik("btnOK");
  }
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(LeesLokaal("In_Dir"), y);
  EXPECT_EQ(TvmWereld::Lees(w.net), voor);
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0], "De opslaggebieden zijn opgeslagen in uw instellingen, maar niet alles is gelukt:\r\n"
                        "Opslaggebieden voor alle gebruikers niet bijgewerkt:\r\nKon niet schrijven naar " + w.net +
                            ":\r\nHet bestand " + w.net + ".lock kan niet worden vergrendeld: vergrendeld door een "
                            "ander programma (mogelijk van een andere gebruiker). Er is niets opgeslagen.");
  // Nothing kept for later either: a later write of the file leaves the key.
  TTermijn termijn;
  TIniFile(w.net, true).WriteString("Algemeen", "CSIDL", "28", termijn);
  EXPECT_EQ(TIniFile(w.net).ReadString("Bapi", "In_Dir", ""), w.data + "EKA/");
}

// The office's network settings file names a reports' folder this machine
// cannot reach (the dialog shows this user's own, not set for all users)
// and this user sets another area for all users: the office's folder stays
// in the file, since this user did not change it; so does the key a
// colleague's save sets just as this save takes the file's lock.
TEST_F(Opslaggebieden, AFolderThisMachineLacksStaysInTheNetworkFile) {
  MaakStandaardMappen(w.data);
  const std::string kTvm = "[TVM]\nTvmMode=Classic\nVersie=912.7\n";
  const std::string y = Map("Y"), x = Map("X");
  const std::string weg = w.dir.path().string() + "/weg/";
  TvmWereld::Schrijf(w.net, "[Bapi]\nIn_Dir=" + w.data + "EKA/\nDir_Verzendverslag=" + weg + "\n");
  Toon();
  ASSERT_FALSE(C<QCheckBox>("cbxVerzVers")->isChecked());
  keuzes.mappen = {y};
  Klik("sbOntvBest");
  bool gedaan = false;
  test_hooks::ZetNaInstellingenSlot([&](const std::string& pad) {
    if (pad != w.net || gedaan) return;
    gedaan = true;
    TvmWereld::Schrijf(w.net, "[Bapi]\nIn_Dir=" + w.data + "EKA/\nDir_Verzendverslag=" + weg + "\nWeb_dir=" + x + "\n" + kTvm);
  });
  Klik("btnOK");
  test_hooks::ZetNaInstellingenSlot({});
  EXPECT_TRUE(gedaan);
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(TvmWereld::Lees(w.net),
            "[Bapi]\nIn_Dir=" + y + "\nDir_Verzendverslag=" + weg + "\nWeb_dir=" + x + "\n" + kTvm);
  EXPECT_TRUE(Boxen().empty()) << Boxen().front();
}

// OK without a change of any area set for all users neither writes the
// network settings file nor waits for its lock: another program holding
// it is not met, and nothing is said.
TEST_F(Opslaggebieden, OkWithoutAChangeForAllUsersLeavesTheNetworkFileAlone) {
  MaakStandaardMappen(w.data);
  const std::string y = Map("Y");
  TvmWereld::Schrijf(w.net, "[Bapi]\nIn_Dir=" + w.data + "EKA/\n[TVM]\nTvmMode=Classic\nVersie=912.7\n");
  Toon();
  const std::string voor = TvmWereld::Lees(w.net);
  // A per-user area changed: the reports' area, not set for all users.
  keuzes.mappen = {y};
  Klik("sbVerzVers");
  {
    TTermijn termijn;
    const TVasteSlot ander(w.net + ".lock", 0600, TEigendom::OokVanAnderen, termijn);
    ASSERT_EQ(ander.stand(), TVasteSlot::Stand::Vast);
    Klik("btnOK");
  }
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(LeesLokaal("Dir_Verzendverslag"), y);
  EXPECT_EQ(TvmWereld::Lees(w.net), voor);
  EXPECT_TRUE(Boxen().empty()) << Boxen().front();
}

// The office's network settings file holds no settings (zeros a power loss
// left) when this user opens the dialog and sets an area for all users: it
// is not written onto, neither at the open nor at OK, and the dialog's
// closing box says why.
TEST_F(Opslaggebieden, ANetworkFileThatIsNoSettingsFileIsNeverWrittenOnto) {
  MaakStandaardMappen(w.data);
  const std::string y = Map("Y");
  const std::string nullen(8192, '\0');
  TvmWereld::Schrijf(w.net, nullen);
  Toon();
  keuzes.mappen = {y};
  Klik("sbOntvBest");
  C<QCheckBox>("cbxOntvBest")->setChecked(true);
  Klik("btnOK");
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(LeesLokaal("In_Dir"), y);
  EXPECT_TRUE(TvmWereld::Lees(w.net) == nullen) << "the zeros were written onto";
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0], "De opslaggebieden zijn opgeslagen in uw instellingen, maar niet alles is gelukt:\r\n" +
                            IniSchrijffoutMelding(w.net, EIniFileException(GeenInstellingenMelding(w.net))));
}
