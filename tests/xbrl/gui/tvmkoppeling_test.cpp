// The link to the sending module end to end, with the stand-in library.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "erven2021_fixture.h"
#include "wachttot.h"
#include "foundation/logfile.h"
#include "foundation/valuekinds.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/kleinebibliotheek.h"
#include "tests/support/test_accounts.h"
#include "platform/codec1252.h"
#include "platform/loadcheck.h"
#include "tests/support/tvmstub/tvmstandin.h"
#include "xbrl/return2021/verzendbestand.h"
#include "xbrl/sending/gui/terugroeprelais.h"
#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/tvmformdll.h"
#include "xbrl/sending/uitstel.h"
#include "xbrl/sending/voortgang.h"

using namespace erven2021fixture;

namespace {

std::string HuidigeMap() {
  char buf[4096];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// Records on which thread the status update ran.
class DraadVoortgang : public Tvm::IVoortgang {
 public:
  void ZandloperAan() override { opGuiDraad = QThread::currentThread() == QCoreApplication::instance()->thread(); }
  void ZandloperUit() override {}
  void InitVoortgang(const std::string&, int, bool) override {}
  void VolgendeStap() override {}
  void SluitVoortgang() override {}
  bool opGuiDraad = false;
};

std::atomic<bool> teruggeroepenVanAndereDraad{false};
std::thread::id guiDraad;

// Stands between the module and the relay to see the calling thread.
void Verklikker() {
  teruggeroepenVanAndereDraad = std::this_thread::get_id() != guiDraad;
  Tvm::TTvmTerugroepRelais::Terugroep();
}

std::vector<TStatusRec> LeesLijst(const std::string& pad) {
  const std::string q = TvmWereld::Lees(pad);
  std::vector<TStatusRec> r;
  for (std::size_t i = 0; i + 753 <= q.size(); i += 753)
    r.push_back(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i));
  return r;
}

class TvmKoppeling : public ::testing::Test {
 protected:
  void TearDown() override {
    Tvm::TvmFormDLL().Afsluiten();
    Tvm::TvmFormDLL().VerwerkProc = nullptr;
    Tvm::ZetVoortgang(nullptr);
    Tvm::WisUitstelToestand();
  }
  bool Start() {
    TTermijn termijn;
    const std::string voor = HuidigeMap();
    const bool ok = Tvm::TvmFormDLL().Start(0x1234, termijn);
    EXPECT_EQ(HuidigeMap(), voor);  // the current directory is never changed
    return ok;
  }
  std::string EnigeBox(const TvmWereld& w) {
    const auto calls = w.boxen.service.calls();
    EXPECT_EQ(calls.size(), 1u);
    return calls.empty() ? std::string() : calls[0].text;
  }
};

TEST_F(TvmKoppeling, EndToEndWithTheStandIn) {
  TTermijn termijn;
  TvmStandIn w("volledig", 1);
  PinKlokEnVersie();
  auto rd = RealistischeAangifte();
  // A deferral file exists, so the status update runs.
  const std::string fendal = w.dir.path().string() + "/Fendal/";
  TvmWereld::Schrijf(fendal + "UitSchat.20", std::string(Tvm::UitstelRecordGrootte, 'x'));
  Tvm::ZetUitstelMap(fendal);
  DraadVoortgang voortgang;
  Tvm::ZetVoortgang(&voortgang);
  auto* relais = Tvm::InstalleerTvmRelais();
  ASSERT_EQ(Tvm::TvmFormDLL().VerwerkProc, &Tvm::TTvmTerugroepRelais::Terugroep);
  Tvm::TvmFormDLL().VerwerkProc = &Verklikker;
  guiDraad = std::this_thread::get_id();
  const int updatesVoor = relais->AantalUpdates();

  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  ASSERT_TRUE(Start()) << (w.boxen.service.calls().empty() ? "" : w.boxen.service.calls()[0].text);
  auto eigenaar = reinterpret_cast<std::intptr_t (*)(std::intptr_t)>(
      ::dlsym(Tvm::TvmFormDLL().DllHandle, "StandInEigenaar"));
  ASSERT_NE(eigenaar, nullptr);
  EXPECT_EQ(eigenaar(0), 0x1234);

  std::vector<std::string> fouten;
  TXbrl_Erven erven(*rd);
  ASSERT_TRUE(erven.MaakVerzendbestand(&fouten, true, termijn));
  const auto wachtend = LeesLijst(w.data + "Status/Waiting.bpi");
  ASSERT_EQ(wachtend.size(), 1u);
  EXPECT_EQ(wachtend[0].ProgramID(), 202);

  Tvm::TvmFormDLL().Toon();
  // The module took the record; the status update waits for the event loop.
  EXPECT_TRUE(LeesLijst(w.data + "Status/Waiting.bpi").empty());
  const auto bezig = LeesLijst(w.data + "Status/Processing.bpi");
  ASSERT_EQ(bezig.size(), 1u);
  EXPECT_EQ(bezig[0].Status(), 1);
  EXPECT_EQ(bezig[0].BerichtID(), wachtend[0].BerichtID());

  ASSERT_TRUE(WachtTot([&] { return relais->AantalUpdates() != updatesVoor; })) << "no status update came";
  EXPECT_EQ(relais->AantalUpdates(), updatesVoor + 1);
  EXPECT_TRUE(teruggeroepenVanAndereDraad);
  EXPECT_TRUE(voortgang.opGuiDraad);
  // Erven 2021 processed: out of the list, the deferral file untouched.
  EXPECT_FALSE(std::filesystem::exists(w.data + "Status/Processing.bpi"));
  EXPECT_EQ(TvmWereld::Lees(fendal + "UitSchat.20"), std::string(Tvm::UitstelRecordGrootte, 'x'));

  Tvm::TvmFormDLL().Afsluiten();
  EXPECT_FALSE(Tvm::TvmFormDLL().IsGeladen());
  EXPECT_EQ(Tvm::TvmFormDLL().Module, 0);
  EXPECT_EQ(Tvm::TvmFormDLL().ShowTVM, nullptr);
  StrTypes::LosVasteKlok();
  WisRekenresultaten();
  GegevensGewijzigd = false;
}

// Each module that cannot be loaded gives one box: that the sending module
// could not be loaded, the library by its path, why in words and what to
// do; the loader's own text (symbol names) only in the log.
TEST_F(TvmKoppeling, AModuleThatCannotBeLoadedIsSaidInOneBox) {
  const std::string kop = "De verzendmodule Telvaro kon niet worden geladen.\r\nHet programmabestand ";
  const std::string opnieuw =
      "Installeer Telvaro opnieuw (de nieuwste versie staat op " + std::string(Tvm::DownloadAdres) + ").";
  // The setting is not switched off: the box says so, and that each start
  // tries again.
  const std::string blijftAan = platform::W(
      "Telvaro blijft aangezet om vanuit dit programma te starten: bij elke start van het programma wordt het "
      "opnieuw geladen. Wilt u dat niet, zet het dan uit met Instellingen › Opslaggebieden TVM wijzigen.");
  struct Geval {
    const char* waarom;
    const char* variant;
    std::function<void(TvmStandIn&)> maak;
    std::string reden;   // after the library's path
    std::string advies;  // what to do
    const char* inLog;   // the loader's words, kept out of the box
    // Shared with the office group (bxgebruiker and bxcollega): the refusal
    // then says who else may change it, here ("MAP": the library's folder).
    const char* gedeeldIn = nullptr;
  };
  const Geval gevallen[] = {
      {"no library in the program area", "", nullptr, " is niet gevonden.", opnieuw, nullptr},
      {"built against another version: a name it needs is missing", "andereversie", nullptr,
       " hoort bij een andere versie van Telvaro of van dit programma.", opnieuw, "TvmKernVanEenAndereVersie"},
      {"an entry point missing", "zonderupdate", nullptr,
       " hoort bij een andere versie van Telvaro of van dit programma.", opnieuw, "UpdateTVM"},
      {"damaged: cut short", "volledig",
       [](TvmStandIn& w) { std::filesystem::resize_file(w.Bibliotheek(), 100); },
       " is beschadigd of is geen programmabestand voor deze computer.", opnieuw,
       "Het bestand is beschadigd: de tabel van zijn delen loopt voorbij het einde van het bestand."},
      {"damaged: no library at all", "volledig",
       [](TvmStandIn& w) { TvmWereld::Schrijf(w.Bibliotheek(), std::string(4096, 'x')); },
       " is beschadigd of is geen programmabestand voor deze computer.", opnieuw, nullptr},
      // Sound, perhaps, but more than the load check reads: said as such,
      // not as damaged.
      {"more libraries of its own beside it than are checked", "volledig",
       [](TvmStandIn& w) { bibliotheekbouw::ModuleMetBibliothekenErnaast(w.data + "DLL", "TVM2002.so", 64); },
       " wordt niet geladen: het laadt meer dan na te gaan is, zodat niet vast te stellen is dat alleen de "
       "beheerder kan wijzigen wat het laadt. Het bestand laadt meer dan 64 programmabibliotheken uit eigen mappen; "
       "dat is niet na te gaan.",
       opnieuw + " Blijft deze melding, meld dit dan bij de leverancier van Telvaro.", nullptr},
      {"a list of what it needs longer than the load check reads", "volledig",
       [](TvmStandIn& w) {
         const std::vector<std::pair<ElfW(Sxword), std::string>> lang(4100, {DT_DEBUG, ""});
         TvmWereld::Schrijf(w.Bibliotheek(), bibliotheekbouw::KleineBibliotheek(lang));
       },
       " wordt niet geladen: het laadt meer dan na te gaan is, zodat niet vast te stellen is dat alleen de "
       "beheerder kan wijzigen wat het laadt. Het bestand is groter dan dit programma leest: de lijst van wat het "
       "nodig heeft, telt meer dan 4096 regels.",
       opnieuw + " Blijft deze melding, meld dit dan bij de leverancier van Telvaro.", nullptr},
      {"group-writable library", "volledig", [](TvmStandIn& w) {
         ::chmod(w.Bibliotheek().c_str(), 0775);
         ASSERT_TRUE(testaccounts::DeelMetKantoor(w.Bibliotheek())) << "a group with someone else in it";
       },
       " (of de map waarin het staat) kan door anderen worden gewijzigd en wordt daarom niet geladen: een ander "
       "zou er zo zijn eigen programma in kunnen zetten.",
       "Laat de beheerder het bestand en de mappen erboven alleen voor de beheerder schrijfbaar maken, of "
       "installeer Telvaro opnieuw in een map die alleen de beheerder kan wijzigen.",
       nullptr, "het bestand zelf"},
      {"group-writable folder", "volledig", [](TvmStandIn& w) {
         ::chmod((w.data + "DLL").c_str(), 0775);
         ASSERT_TRUE(testaccounts::DeelMetKantoor(w.data + "DLL")) << "a group with someone else in it";
       },
       " (of de map waarin het staat) kan door anderen worden gewijzigd en wordt daarom niet geladen: een ander "
       "zou er zo zijn eigen programma in kunnen zetten.",
       "Laat de beheerder het bestand en de mappen erboven alleen voor de beheerder schrijfbaar maken, of "
       "installeer Telvaro opnieuw in een map die alleen de beheerder kan wijzigen.",
       nullptr, "de map MAP"},
  };
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.gedeeldIn && !TestAccountsActive()) {
      overgeslagen.Rij(g.waarom, TestAccountsWhyNot());
      continue;
    }
    TvmStandIn w(g.variant);
    if (g.maak) g.maak(w);
    EXPECT_FALSE(Start());
    const std::string box = EnigeBox(w);
    std::string reden = g.reden;
    if (g.gedeeldIn) {
      // The group's first member other than root, who runs this.
      std::string waar = g.gedeeldIn;
      if (const auto m = waar.find("MAP"); m != std::string::npos) waar.replace(m, 3, w.data + "DLL");
      reden += " In " + waar + " mag de groep bxkantoor schrijven, waarin ook gebruiker bxgebruiker zit.";
    }
    EXPECT_EQ(box, kop + w.Bibliotheek() + reden + "\r\n\r\n" + g.advies + "\r\n" + blijftAan);
    // "Start Telvaro" gives the same reason and advice, and how the load is
    // tried again.
    EXPECT_EQ(Tvm::TvmFormDLL().NietGestart,
              "Telvaro kan niet worden gestart: de verzendmodule kon niet worden geladen.\r\nHet programmabestand " +
                  w.Bibliotheek() + reden + "\r\n\r\n" + g.advies + "\r\n" +
                  platform::W("Daarna wordt Telvaro geladen bij de volgende start van het programma, of meteen "
                              "wanneer u Instellingen › Opslaggebieden TVM wijzigen met OK sluit."));
    EXPECT_FALSE(Tvm::TvmFormDLL().IsGeladen());
    for (const char* intern : {"undefined symbol", "TvmKernVanEenAndereVersie", "CreateTVM", "UpdateTVM", "ELF"})
      EXPECT_EQ(box.find(intern), std::string::npos) << intern;
    if (g.inLog) {
      std::string log;
      wtAlg32::GetLogBestandsNaam(log);
      EXPECT_NE(TvmWereld::Lees(log).find(g.inLog), std::string::npos) << log;
    }
  }
}

TEST_F(TvmKoppeling, TheLoadersWordsInWords) {
  struct Geval {
    const char* lader;
    Tvm::TModuleFout soort;
  };
  const Geval gevallen[] = {
      {"/x/TVM2002.so: undefined symbol: _ZN3Tvm4KernEv", Tvm::TModuleFout::AndereVersie},
      {"/lib/libfoo.so.2: version `FOO_2.0' not found (required by /x/TVM2002.so)", Tvm::TModuleFout::AndereVersie},
      {"/x/TVM2002.so: wrong ELF class: ELFCLASS32", Tvm::TModuleFout::AndereVersie},
      {"/x/TVM2002.so: failed to map segment from shared object: Permission denied", Tvm::TModuleFout::Geweigerd},
      {"libtvmkern.so.3: cannot open shared object file: No such file or directory",
       Tvm::TModuleFout::OnderdeelOntbreekt},
      {"/x/TVM2002.so: invalid ELF header", Tvm::TModuleFout::Beschadigd},
      {"/x/TVM2002.so: file too short", Tvm::TModuleFout::Beschadigd},
      {"", Tvm::TModuleFout::Beschadigd},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.lader);
    EXPECT_EQ(Tvm::SoortLaadfout(g.lader), g.soort);
  }
}

// A start that loads forgets why an earlier one did not.
TEST_F(TvmKoppeling, AStartThatLoadsForgetsWhyAnEarlierOneDidNot) {
  TvmStandIn w("andereversie");
  EXPECT_FALSE(Start());
  EXPECT_FALSE(Tvm::TvmFormDLL().NietGestart.empty());
  std::filesystem::copy_file(std::string(tvmStubMap()) + "/volledig/TVM2002.so", w.Bibliotheek(),
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(Start());
  EXPECT_EQ(Tvm::TvmFormDLL().NietGestart, "");
  Tvm::TvmFormDLL().Afsluiten();
}

TEST_F(TvmKoppeling, WithoutHideAndSetVerwerkProcItStarts) {
  TvmStandIn w("zonderhide");
  EXPECT_TRUE(Start());
  EXPECT_TRUE(w.boxen.service.calls().empty());
  EXPECT_EQ(Tvm::TvmFormDLL().HideTVM, nullptr);
  EXPECT_EQ(Tvm::TvmFormDLL().SetVerwerkProcTVM, nullptr);
  EXPECT_NE(Tvm::TvmFormDLL().UpdateTVM, nullptr);
  Tvm::TvmFormDLL().Afsluiten();
}

// The library loaded is the one checked: the program area swapped for a
// folder holding another build between the check and the load leaves the
// complete one to run; the next start loads what is there by then.
TEST_F(TvmKoppeling, AFolderSwappedAfterTheCheckDoesNotChangeWhatIsLoaded) {
  TvmStandIn w("volledig");
  const std::string ander = w.data + "Ander";
  std::filesystem::create_directories(ander);
  std::filesystem::copy_file(w.data + "DLL/TVM.INI", ander + "/TVM.INI");
  std::filesystem::copy_file(std::string(tvmStubMap()) + "/zonderhide/TVM2002.so", ander + "/TVM2002.so");
  struct Opruimen {
    ~Opruimen() { platform::test_hooks::beforeLoadingLibrary({}); }
  } opruimen;
  platform::test_hooks::beforeLoadingLibrary([&] {
    std::filesystem::rename(w.data + "DLL", w.data + "Tussen");
    std::filesystem::rename(ander, w.data + "DLL");
  });
  ASSERT_TRUE(Start());
  platform::test_hooks::beforeLoadingLibrary({});
  EXPECT_TRUE(std::filesystem::exists(w.data + "Tussen/TVM2002.so")) << "not swapped";
  EXPECT_NE(Tvm::TvmFormDLL().HideTVM, nullptr);
  Tvm::TvmFormDLL().Afsluiten();
  ASSERT_TRUE(Start());
  EXPECT_EQ(Tvm::TvmFormDLL().HideTVM, nullptr);
  EXPECT_TRUE(w.boxen.service.calls().empty());
  Tvm::TvmFormDLL().Afsluiten();
}

// A module that comes with a library of its own beside it (RUNPATH
// $ORIGIN) is loaded so that the loader finds that library there: the
// loader's $ORIGIN is the folder checked. Folders beside it that the loader
// never looks in (a log folder everyone may write in, the office's queue
// folder) are no reason to refuse it; a colleague's library of that name
// where the loader looks for it (tls below the module's folder) is. The
// rows run in this order, as the library loaded first stays known to the
// loader by its name while the module is in the process.
TEST_F(TvmKoppeling, AModuleWithALibraryBesideItIsLoadedFromItsFolder) {
  namespace fs = std::filesystem;
  const std::string hulp = std::string(tvmStubMap()) + "/methulp/libtvmhulp.so";
  const std::string kop = "De verzendmodule Telvaro kon niet worden geladen.\r\nHet programmabestand ";
  const auto metHulp = [&hulp](TvmStandIn& w, const std::string& waar) {
    fs::create_directories(fs::path(w.data + "DLL/" + waar).parent_path());
    fs::copy_file(hulp, w.data + "DLL/" + waar, fs::copy_options::overwrite_existing);
  };
  {
    SCOPED_TRACE("the library missing beside it: the installation is not complete");
    TvmStandIn w("methulp");
    EXPECT_FALSE(Start());
    EXPECT_EQ(EnigeBox(w).rfind(kop + w.Bibliotheek() + " mist een onderdeel dat het nodig heeft", 0), 0u)
        << EnigeBox(w);
  }
  if (::geteuid() != 0 || !TestAccountsActive()) {
    std::cout << "[  SKIPPED ] a colleague's library where the loader looks: needs root and the tests' own "
                 "accounts ("
              << TestAccountsWhyNot() << ")\n";
  } else {
    SCOPED_TRACE("a colleague's library of that name in tls below the module's folder");
    TvmStandIn w("methulp");
    metHulp(w, "libtvmhulp.so");
    metHulp(w, "tls/libtvmhulp.so");
    ASSERT_EQ(::chown((w.data + "DLL/tls/libtvmhulp.so").c_str(), testaccounts::kCollega.uid,
                      testaccounts::kCollega.gid),
              0);
    EXPECT_FALSE(Start());
    EXPECT_EQ(EnigeBox(w).rfind(kop + w.Bibliotheek() + " (of de map waarin het staat) kan door anderen worden "
                                                      "gewijzigd en wordt daarom niet geladen: een ander zou er "
                                                      "zo zijn eigen programma in kunnen zetten. Het bestand laadt "
                                                      "de programmabibliotheek " +
                               w.data + "DLL/tls/libtvmhulp.so. Die programmabibliotheek is van gebruiker "
                                        "bxcollega.\r\n",
                                0),
              0u)
        << EnigeBox(w);
    EXPECT_FALSE(Tvm::TvmFormDLL().IsGeladen());
  }
  {
    SCOPED_TRACE("the library beside it, a log folder and the office's queue folder too");
    TvmStandIn w("methulp");
    metHulp(w, "libtvmhulp.so");
    fs::create_directories(w.data + "DLL/log");
    ::chmod((w.data + "DLL/log").c_str(), 01777);
    fs::create_directories(w.data + "DLL/wachtrij");
    ::chmod((w.data + "DLL/wachtrij").c_str(), 02770);
    testaccounts::DeelMetKantoor(w.data + "DLL/wachtrij");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(w.boxen.service.calls().empty());
    EXPECT_EQ(Tvm::TvmFormDLL().Module, 0x7E57);  // the number the library beside it gives
    Tvm::TvmFormDLL().Afsluiten();
  }
}

TEST_F(TvmKoppeling, WithoutTheModuleInstalled) {
  TTermijn termijn;
  TvmStandIn w("");
  std::filesystem::remove(w.data + "DLL/TvmClassic.exe");
  std::filesystem::remove(w.data + "DLL/TVM2002.so");
  const std::string tekst = std::string("Telvaro is niet gevonden op uw systeem.\r\n") +
                            "Download en installeer Telvaro vanaf:\r\n" + Tvm::DownloadAdres;
  std::string fout;
  EXPECT_FALSE(Tvm::HaalTVMdirsUitINI(fout, termijn));
  EXPECT_EQ(fout, tekst);
  EXPECT_FALSE(Start());
  EXPECT_EQ(EnigeBox(w),
            "De verzendmodule Telvaro kon niet worden geladen: de opslaggebieden van Telvaro zijn niet gevonden.\r\n" +
                tekst);
}

TEST_F(TvmKoppeling, ACallbackDuringAnUpdateRunsOnceAfterwards) {
  TvmWereld w;
  auto* relais = Tvm::InstalleerTvmRelais();
  const int voor = relais->AantalUpdates();
  int binnen = 0;
  Tvm::ZetNaStatusUpdate([&binnen] {
    if (binnen++ == 0) {
      // Two callbacks arrive while the first update runs.
      Tvm::TTvmTerugroepRelais::Terugroep();
      Tvm::TTvmTerugroepRelais::Terugroep();
      QCoreApplication::processEvents();
    }
  });
  Tvm::TTvmTerugroepRelais::Terugroep();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(relais->AantalUpdates(), voor + 2);
  EXPECT_EQ(binnen, 2);
  EXPECT_FALSE(relais->Bezig());
  Tvm::ZetNaStatusUpdate(nullptr);
}

}  // namespace
