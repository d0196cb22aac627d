// The link to the sending module end to end, with the stand-in library.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <thread>

#include "erven2021_fixture.h"
#include "wachttot.h"
#include "foundation/valuekinds.h"
#include "tests/support/mensen.h"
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

TEST_F(TvmKoppeling, VariantsAndRefusals) {
  const std::string kop = "Fout bij opstarten communicatie module.\n\r";
  {
    SCOPED_TRACE("no library in the program area");
    TvmStandIn w("");
    EXPECT_FALSE(Start());
    EXPECT_EQ(EnigeBox(w), kop + "Kan programma-bestand niet vinden:\r\n" + w.Bibliotheek());
  }
  {
    SCOPED_TRACE("without UpdateTVM");
    TvmStandIn w("zonderupdate");
    EXPECT_FALSE(Start());
    EXPECT_EQ(EnigeBox(w), kop + "Kan procedure UpdateTVM niet vinden in DLL:\n\r" + w.Bibliotheek());
  }
  {
    SCOPED_TRACE("without HideTVM and SetVerwerkProcTVM: starts");
    TvmStandIn w("zonderhide");
    EXPECT_TRUE(Start());
    EXPECT_TRUE(w.boxen.service.calls().empty());
    EXPECT_EQ(Tvm::TvmFormDLL().HideTVM, nullptr);
    EXPECT_EQ(Tvm::TvmFormDLL().SetVerwerkProcTVM, nullptr);
    EXPECT_NE(Tvm::TvmFormDLL().UpdateTVM, nullptr);
    Tvm::TvmFormDLL().Afsluiten();
  }
  for (const char* wat : {"library", "folder"}) {
    SCOPED_TRACE(std::string("group-writable ") + wat);
    TvmStandIn w("volledig");
    const std::string pad = std::string(wat) == std::string("library") ? w.Bibliotheek() : w.data + "DLL";
    ::chmod(pad.c_str(), 0775);
    ASSERT_TRUE(mensen::DeelMetAnderen(pad)) << "a group with someone else in it";
    EXPECT_FALSE(Start());
    EXPECT_EQ(EnigeBox(w), kop + "Programmabestand " + w.Bibliotheek() +
                               " kan door anderen worden gewijzigd en wordt niet geladen.");
    EXPECT_FALSE(Tvm::TvmFormDLL().IsGeladen());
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
  EXPECT_EQ(EnigeBox(w), "Fout bij opstarten communicatie module.\n\rFout bij ophalen opslaggebieden TVM:\r\n" + tekst);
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
