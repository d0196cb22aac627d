#include "xbrl/sending/tvminstellingen.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/logfile.h"
#include "foundation/sysinfo.h"
#include "platform/atomicfile.h"
#include "tests/support/tempdir.h"
#include "tests/support/as_other_user.h"
#include "tests/support/geweigerdemap.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"
#include "tests/support/thuis_van_gebruiker.h"

namespace {

namespace fs = std::filesystem;

void Schrijf(const fs::path& p, const std::string& inhoud) {
  TTermijn termijn;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << inhoud;
}

class HoofdFormNep : public ZylForms::IZylHoofdForm {
 public:
  std::string Versie() const override { return "1.0"; }
  TMorvaneINI* LokaleIni() override { return &ini; }
  TMorvaneINI ini;
};

// A temporary world: a data area with the module's program folder, the
// per-user settings file and a network settings file.
class TvmInstellingen : public ::testing::Test {
 protected:
  void SetUp() override {
    TTermijn termijn;
    data = dir.path().string() + "/data/";
    Schrijf(fs::path(data) / "DLL" / "TvmClassic.exe", "");
    Schrijf(fs::path(data) / "DLL" / "TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.7\n");
    fs::create_directories(data + "EKA");
    net = dir.file("MorvaneNetwerk.ini");
    Schrijf(net, "");
    wtAlg32::SetMorvaneNetwerkIniNaam(net, termijn);
    Lokaal("Bapi", "Bapi_DIR", data);
    Tvm::WisInstellingen();
  }
  void TearDown() override {
    TTermijn termijn;
    ZylForms::ZetHoofdForm(nullptr);
    std::error_code ec;
    fs::remove(wtAlg32::GetLokaleIniNaam(), ec);
    wtAlg32::SetMorvaneNetwerkIniNaam("", termijn);
    Tvm::WisInstellingen();
  }
  void Lokaal(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
    TTermijn termijn;
    fs::create_directories(fs::path(wtAlg32::GetLokaleIniNaam()).parent_path());
    TIniFile(wtAlg32::GetLokaleIniNaam()).WriteString(sectie, sleutel, waarde, termijn);
  }
  void Netwerk(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
    TTermijn termijn;
    TIniFile(net).WriteString(sectie, sleutel, waarde, termijn);
  }
  std::string Map(const std::string& naam) {
    fs::create_directories(dir.path() / naam);
    return dir.path().string() + "/" + naam + "/";
  }
  bool Lees() {
    TTermijn termijn;
    fout.clear();
    return Tvm::HaalTVMdirsUitINI(fout, termijn);
  }

  TempDir dir;
  std::string data, net, fout;
};

// Without a data area no folder is derived from it: the send and report
// folders are empty, not relative to the working folder.
TEST_F(TvmInstellingen, WithoutADataAreaNoFolderIsDerived) {
  Tvm::WisInstellingen();
  EXPECT_EQ(Tvm::GetVerzendDir(), "");
  EXPECT_EQ(Tvm::GetWebDir(), "");
  EXPECT_EQ(Tvm::GetVerslagDir(), "");
}

TEST_F(TvmInstellingen, ProgrammaMapOnderDataEnAfgeleideNamen) {
  ASSERT_TRUE(Lees()) << fout;
  EXPECT_EQ(Tvm::GetBapiProgDir(), data + "DLL/");
  EXPECT_EQ(Tvm::TVMIniNaam(), data + "DLL/TVM.INI");
  EXPECT_EQ(Tvm::WachtrijNaam(), data + "Status/Waiting.bpi");
  EXPECT_EQ(Tvm::ProcessingNaam(), data + "Status/Processing.bpi");
  EXPECT_EQ(Tvm::GetVerzendDir(), data + "Verzenden/EDIfact/");
  EXPECT_EQ(Tvm::GetWebDir(), data + "Verzenden/EDIfact/");
  EXPECT_EQ(Tvm::GetVerslagDir(), data + "Verzendverslagen/");
  EXPECT_EQ(Tvm::ProgrammaNaam(), "TvmClassic.exe");
  EXPECT_FALSE(Tvm::Instellingen().IsTVMDatabase);
  EXPECT_EQ(Tvm::Instellingen().VersieNummer, 127);
  EXPECT_TRUE(Tvm::Instellingen().TVMGevonden);

  const std::string uit = Map("uit");
  Lokaal("Bapi", "Uit_dir", uit);
  ASSERT_TRUE(Lees()) << fout;
  EXPECT_EQ(Tvm::WachtrijNaam(), uit + "Waiting2.bpi");
  EXPECT_EQ(Tvm::ProcessingNaam(), uit + "Processing.bpi");
  EXPECT_EQ(Tvm::GetVerzendDir(), uit);
}

TEST_F(TvmInstellingen, LocalSettingsBapiDirHoudtDataMaarNietUitMap) {
  const std::string andere = Map("anderedata");
  const std::string uitLokaal = Map("uitlokaal");
  const std::string uitNet = Map("uitnet");
  Lokaal("Bapi", "LocalSettingsBapiDir", "1");
  Lokaal("Bapi", "Uit_dir", uitLokaal);
  Netwerk("Bapi", "Bapi_DIR", andere);
  Netwerk("Bapi", "Uit_dir", uitNet);
  ASSERT_TRUE(Lees()) << fout;
  EXPECT_EQ(Tvm::GetBapiDir(), data);
  EXPECT_FALSE(Tvm::Instellingen().BapiDirVanNetwerk);
  EXPECT_EQ(Tvm::GetUitDir(), uitNet);
  EXPECT_TRUE(Tvm::Instellingen().UitDirVanNetwerk);
  EXPECT_TRUE(Tvm::Instellingen().NetwerkIniGelezen);
}

TEST_F(TvmInstellingen, NetwerkwaardeVoorOntbrekendeMapWordtGenegeerd) {
  const std::string verslag = Map("verslagen");
  Lokaal("Bapi", "Dir_Verzendverslag", verslag);
  Netwerk("Bapi", "Dir_Verzendverslag", dir.path().string() + "/bestaatniet/");
  ASSERT_TRUE(Lees()) << fout;
  EXPECT_EQ(Tvm::GetVerslagDir(), verslag);
  EXPECT_FALSE(Tvm::Instellingen().VerslagDirVanNetwerk);
}

TEST_F(TvmInstellingen, ModuleOntbreektMetEnZonderStartTVM) {
  TTermijn termijn;
  fs::remove(fs::path(data) / "DLL" / "TvmClassic.exe");
  fs::remove(fs::path(data) / "DLL" / "TVM.INI");
  ASSERT_FALSE(Lees());
  EXPECT_EQ(fout.rfind("Telvaro is niet gevonden op uw systeem.\r\nDownload en installeer Telvaro vanaf:\r\n", 0), 0u)
      << fout;
  EXPECT_NE(fout.find("/productservice/productnieuws"), std::string::npos);

  HoofdFormNep hoofd;
  ZylForms::ZetHoofdForm(&hoofd);
  hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", false, termijn);
  EXPECT_TRUE(Lees()) << fout;
  EXPECT_FALSE(Tvm::Instellingen().StartTVM);
}

TEST_F(TvmInstellingen, TvmIniOntbreektMetStartTVM) {
  fs::remove(fs::path(data) / "DLL" / "TVM.INI");
  ASSERT_FALSE(Lees());
  EXPECT_EQ(fout, "Bestand niet gevonden:\r\n" + data + "DLL/TVM.INI\r\n" +
                      "De installatie is niet correct uitgevoerd en/of \r\n" +
                      "het opslaggebied programmabestanden is onjuist. ");
}

// The module's own file behind a link a colleague put in the office's
// program folder (one the office's group may write in): refused before it
// is read, and named with the link's owner, not said to be missing. Read
// as the user, a member of the office's group, in a child.
TEST_F(TvmInstellingen, TvmIniAchterEenKoppelingVanEenCollegaWordtGeweigerdEnGenoemd) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  const fs::path dll = fs::path(data) / "DLL";
  Schrijf(dir.path() / "elders" / "TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.7\n");
  fs::remove(dll / "TVM.INI");
  fs::create_symlink(dir.path() / "elders" / "TVM.INI", dll / "TVM.INI");
  // The user's own world, but for the office's program folder and the
  // colleague's link in it.
  GeefAan(dir.path(), gebruiker.uid);
  openForOtherUsers(dir.path());
  ASSERT_EQ(::lchown((dll / "TVM.INI").c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
  ASSERT_EQ(::chown(dll.c_str(), 0, testaccounts::kKantoor), 0);
  ASSERT_EQ(::chmod(dll.c_str(), 02770), 0);
  std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
  const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] { return (Lees() ? "GELEZEN\n" : "GEWEIGERD\n") + fout; });
  vanGebruiker.reset();
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  EXPECT_NE(kind.tekst.find(data + "DLL/TVM.INI"), std::string::npos) << kind.tekst;
  EXPECT_NE(kind.tekst.find("bxcollega"), std::string::npos) << kind.tekst;
  EXPECT_EQ(kind.tekst.find("niet gevonden"), std::string::npos) << kind.tekst;
  EXPECT_EQ(kind.tekst.rfind("GEWEIGERD\n", 0), 0u) << kind.tekst;
}

// The data area, and the module's program folder in it, in a colleague's
// folder that no longer lets the user in: the reading of the areas and
// the installation check name the folder as the user reached it, the
// folder that refuses and its owner, never a module that is not found;
// one that is gone is not found. While shared, both pass. As the user
// (bxgebruiker), in a forked child.
TEST_F(TvmInstellingen, AnAreaThatKeepsTheUserOutIsNamedWithTheFolderThatRefuses) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  GeefAan(dir.path(), gebruiker.uid);
  openForOtherUsers(dir.path());
  TOvergeslagenRijen overgeslagen;
  for (const geweigerdemap::Geval& g : geweigerdemap::AlleGevallen()) {
    SCOPED_TRACE(g.waarom);
    const geweigerdemap::Scene s(g);
    if (!s.nietHier.empty()) {
      overgeslagen.Rij(g.waarom, s.nietHier);
      continue;
    }
    for (const char* naam : {"DLL", "EKA"}) geweigerdemap::Scene::MaakMap(s.gebied / naam, testaccounts::kCollega.uid, testaccounts::kKantoor, 02770);
    Schrijf(s.gebied / "DLL" / "TvmClassic.exe", "");
    Schrijf(s.gebied / "DLL" / "TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.7\n");
    Lokaal("Bapi", "Bapi_DIR", s.pad + "/");
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    const auto lees = [&] {
      return s.AlsGebruiker([&] {
        std::string installatie;
        const bool geinstalleerd = Tvm::ControleerInstallatie(s.pad + "/DLL/", installatie);
        return (Lees() ? std::string("GELEZEN") : "GEWEIGERD\n" + fout) + "\n" +
               (geinstalleerd ? std::string("GEINSTALLEERD") : "NIET\n" + installatie);
      });
    };
    const std::string gedeeld = lees();
    if (gedeeld.rfind("SKIP:", 0) == 0) {
      vanGebruiker.reset();
      overgeslagen.Rij(g.waarom, gedeeld.substr(5));
      continue;
    }
    EXPECT_EQ(gedeeld, "GELEZEN\nGEINSTALLEERD") << "while shared";
    s.Weiger();
    const std::string geweigerd = lees();
    vanGebruiker.reset();
    const std::size_t tweede = geweigerd.find("\nNIET\n");
    ASSERT_NE(tweede, std::string::npos) << geweigerd;
    const std::string gebieden = geweigerd.substr(0, tweede), installatie = geweigerd.substr(tweede + 6);
    EXPECT_EQ(gebieden.rfind("GEWEIGERD\n", 0), 0u) << gebieden;
    for (const std::string& tekst : {gebieden, installatie})
      EXPECT_EQ(geweigerdemap::Toets(s, tekst, "/DLL", "Telvaro is niet gevonden op uw systeem."), "");
  }
}

TEST_F(TvmInstellingen, ModusUitNetwerkIni) {
  Schrijf(fs::path(data) / "DLL" / "TVM.INI", "[Bapi]\nBapi_DIR=x\n");
  Netwerk("TVM", "TvmMode", "db");
  Netwerk("TVM", "Versie", "912.7");
  ASSERT_TRUE(Lees()) << fout;
  EXPECT_TRUE(Tvm::Instellingen().IsTVMDatabase);
  EXPECT_EQ(Tvm::Instellingen().Versie, "12.7");
  EXPECT_EQ(Tvm::Instellingen().VersieNummer, 127);
  EXPECT_EQ(Tvm::ProgrammaNaam(), "TvmDb.exe");
}

TEST_F(TvmInstellingen, VersieMetNegenInNetwerkIni) {
  ASSERT_TRUE(Lees()) << fout;
  EXPECT_EQ(TIniFile(net).ReadString("TVM", "Versie", ""), "912.7");
  EXPECT_EQ(TIniFile(net).ReadString("TVM", "TvmMode", ""), "Classic");
  ASSERT_TRUE(Lees()) << fout;  // read back: the same version, no rewrite needed
  EXPECT_EQ(Tvm::Instellingen().Versie, "12.7");
  EXPECT_EQ(Tvm::VersieVoorNetwerk("9.5"), "9.5");
  // The data area is written into the module's own settings file.
  EXPECT_EQ(TIniFile(data + "DLL/TVM.INI").ReadString("Bapi", "Bapi_DIR", ""), data);
}

// The data area written into the module's own file changes its one line:
// every other line keeps its bytes, its CR LF and its Windows-1252.
TEST_F(TvmInstellingen, TheModulesIniKeepsEveryOtherLineByteForByte) {
  const std::string kop = "; Telvaro\r\n[TVM]\r\nTvmMode=Classic\r\nVersie=12.7\r\nGebruiker=Ren\xE9\r\n[Bapi]\r\n";
  const std::string staart = "Taal=NL\r\n";
  Schrijf(fs::path(data) / "DLL" / "TVM.INI", kop + "Bapi_DIR=/elders/\r\n" + staart);
  ASSERT_TRUE(Lees()) << fout;
  std::ifstream in(data + "DLL/TVM.INI", std::ios::binary);
  const std::string nu((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(nu, kop + "Bapi_DIR=" + data + "\r\n" + staart);
}

// The module's own file left as zeros (a power loss), small or past what
// is read of it: the reading of the areas and the installation check say
// it is no settings file, naming it, and the data area is never written
// onto it; without StartTVM the areas are read all the same and the file
// is left alike.
TEST_F(TvmInstellingen, AModuleFileOfZerosIsSaidAndNeverWrittenOnto) {
  const fs::path tvm = fs::path(data) / "DLL" / "TVM.INI";
  for (const std::size_t nullen : {std::size_t{4096}, std::size_t{2} << 20}) {
    for (const bool starten : {true, false}) {
      SCOPED_TRACE(std::to_string(nullen) + " NUL bytes" + (starten ? ", StartTVM" : ", no StartTVM"));
      TTermijn termijn;
      Schrijf(tvm, std::string(nullen, '\0'));
      HoofdFormNep hoofd;
      ZylForms::ZetHoofdForm(&hoofd);
      hoofd.ini.WriteBool(wtAlg32::GetProgrammaNaam(), "StartTVM", starten, termijn);
      const bool gelezen = Lees();
      ZylForms::ZetHoofdForm(nullptr);
      std::string bytes;
      ASSERT_TRUE(platform::readWholeFile(tvm.string(), bytes, 4u << 20));
      EXPECT_EQ(bytes, std::string(nullen, '\0')) << "written onto";
      if (nullen < (1u << 20)) {
        std::string waarom;
        EXPECT_FALSE(Tvm::ControleerInstallatie(data + "DLL/", waarom));
        EXPECT_NE(waarom.find("is geen instellingenbestand: het bevat nultekens"), std::string::npos) << waarom;
      }
      if (starten) {
        EXPECT_FALSE(gelezen);
        EXPECT_NE(fout.find(tvm.string()), std::string::npos) << fout;
      } else {
        EXPECT_TRUE(gelezen) << fout;
      }
    }
  }
}

TEST(TvmVersie, VersieNummer) {
  const std::pair<const char*, int> gevallen[] = {{"12.7", 127}, {"12.10", 121}, {"9.5", 95},  {"12", 0},
                                                  {"", 0},       {"x.y", 0},     {"3.", 3},    {"1.2.3", 12}};
  for (const auto& [tekst, getal] : gevallen) EXPECT_EQ(Tvm::VersieNummer(tekst), getal) << tekst;
}

TEST_F(TvmInstellingen, ZoekVerzendbestandVolgorde) {
  ASSERT_TRUE(Lees()) << fout;
  const std::string edi = data + "Verzenden/EDIfact/";
  Schrijf(edi + "ERF1", "");
  Schrijf(edi + "ERF1.xml", "");
  std::string pad;
  ASSERT_TRUE(Tvm::ZoekVerzendbestand("ERF1", pad));
  EXPECT_EQ(pad, edi + "ERF1.xml");
  Schrijf(edi + "ERF1.xbrl", "");
  ASSERT_TRUE(Tvm::ZoekVerzendbestand("ERF1", pad));
  EXPECT_EQ(pad, edi + "ERF1.xbrl");
  // The separate send area comes first.
  const std::string uit = Map("uit");
  Lokaal("Bapi", "Uit_dir", uit);
  ASSERT_TRUE(Lees()) << fout;
  Schrijf(uit + "ERF1.edi", "");
  ASSERT_TRUE(Tvm::ZoekVerzendbestand("ERF1", pad));
  EXPECT_EQ(pad, uit + "ERF1.edi");
  EXPECT_FALSE(Tvm::ZoekVerzendbestand("ERF2", pad));
  EXPECT_EQ(pad, "");

  Schrijf(data + "Verzendverslagen/ERF1.txt", "");
  Schrijf(data + "Verzendverslagen/ERF1.xml", "");
  ASSERT_TRUE(Tvm::ZoekVerzendverslag("ERF1", pad));
  EXPECT_EQ(pad, data + "Verzendverslagen/ERF1.txt");
}

}  // namespace

namespace {

TEST_F(TvmInstellingen, SigningKeyInTheDataArea) {
  ASSERT_TRUE(Lees()) << fout;
  EXPECT_EQ(Tvm::SignKeyNaam(), data + "PKI/Sign.key");
  EXPECT_FALSE(Tvm::HeeftSignKey());
  Schrijf(fs::path(data) / "PKI" / "Sign.key", "sleutel");
  EXPECT_TRUE(Tvm::HeeftSignKey());
  Tvm::WisInstellingen();
  EXPECT_EQ(Tvm::SignKeyNaam(), "");
}

}  // namespace

namespace {

std::string LogTekst() {
  std::string naam;
  wtAlg32::GetLogBestandsNaam(naam);
  std::ifstream f(naam, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The office's network settings file that cannot be brought up to date (a
// link another user put in its place, in a folder others may write in):
// the settings are read all the same, the link and what it points at stay,
// and the log says why once in a run, not at every read.
TEST_F(TvmInstellingen, ANetworkFileThatCannotBeUpdatedIsSaidOnceInTheLog) {
  const std::string doel = dir.file("elders.ini");
  Schrijf(doel, "[Algemeen]\r\n");
  fs::remove(net);
  fs::create_symlink(doel, net);
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::replace);
  const std::size_t logVoor = LogTekst().size();
  for (int keer = 0; keer < 2; ++keer) ASSERT_TRUE(Lees()) << fout;
  const std::string log = LogTekst().substr(logVoor);
  // The program's one rule for links refuses it, naming it and its owner.
  const std::string regel = "TvmMode en Versie niet bijgewerkt in " + net + ": De koppeling (symbolische link) " +
                            net + " (eigenaar: " + platform::ownerName(::geteuid()) + ")";
  const std::size_t eerste = log.find(regel);
  EXPECT_NE(eerste, std::string::npos) << log;
  EXPECT_EQ(log.find(regel, eerste + 1), std::string::npos) << log;
  EXPECT_TRUE(fs::is_symlink(net));
  std::ifstream f(doel, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()), "[Algemeen]\r\n");
  fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::replace);
}

}  // namespace
