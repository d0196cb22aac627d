// The sending area's files in folders that other programs and users write
// in: whatever lies under one of their names (a link to the user's own
// letter, a link to nothing, a FIFO, a folder, another user's file, junk),
// the program neither hangs nor changes, makes or removes what is not its
// own; it works on its own entry or refuses with a Dutch message that names
// the entry. Each row runs in a forked child with an alarm.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/dates.h"
#include "foundation/inifiles.h"
#include "foundation/sharedfile.h"
#include "foundation/strtypes.h"
#include "tests/support/as_other_user.h"
#include "tests/support/ingangen.h"
#include "tests/support/koppelingen.h"
#include "tests/support/test_accounts.h"
#include "tests/xbrl/tvmwereld.h"
#include "xbrl/sending/bestandsio.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/uitstel.h"
#include "xbrl/sending/verzendstatus.h"
#include "tests/support/overgeslagenrijen.h"

namespace {

namespace fs = std::filesystem;
using tvmtest::Bericht;
using tvmtest::Controlegetal;
using tvmtest::kXbrl;
using tvmtest::Log;

const std::string kId = "ErfBel2021_12345678201";

// The bytes of a regular file; "" for anything else (a FIFO is never opened).
std::string LeesGewoon(const std::string& pad) {
  struct stat st{};
  return ::lstat(pad.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? TvmWereld::Lees(pad) : std::string();
}

TStatusRec Aangifte(const std::string& id) {
  TStatusRec r;
  r.SetNaam("J. de Vries");
  r.SetFiNummer("123456782");
  r.SetProgramID(202);
  r.SetJaar(2021);
  r.SetStatus(1);
  r.SetRunnummer(1);
  r.SetBelastingNummerSoort(1);
  r.SetBerichtID(id);
  r.SetDatum("12122026");
  r.SetStatusDatum("11122026");
  r.SetVerzendMedium("e");
  return r;
}

std::string Bytes(const TStatusRec& r) {
  return std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte);
}

// One of the program's files in a shared folder and the step that uses it.
struct TPlek {
  const char* naam;
  // The file's path in the world.
  std::function<std::string(const TvmWereld&)> pad;
  // What must be there before the entry is placed (the queue the lock
  // guards, the deferral folder, ...).
  std::function<void(TvmWereld&)> klaarzetten;
  // The step; "gelukt" or "mislukt", then what it said.
  std::function<std::string(TvmWereld&)> stap;
  // Shared by design: another user's regular file is used as one's own.
  bool vanAnderen;
};

std::string Uitkomst(bool gelukt, const std::string& melding) { return (gelukt ? "gelukt\n" : "mislukt\n") + melding; }

std::string Uitstel(const TvmWereld& w) { return w.dir.path().string() + "/Fendal/"; }

// A record appended to the waiting queue.
std::string ZetInWachtrijStap(TvmWereld&) {
  TTermijn termijn;
  std::vector<std::string> meldingen;
  const bool ok = Tvm::ZetInWachtrij(Aangifte("ERF21A"), meldingen, termijn);
  std::string tekst;
  for (const auto& m : meldingen) tekst += m + "\n";
  return Uitkomst(ok, tekst);
}

// A record lock of the deferral file taken and given back.
std::string RecordSlotStap(TvmWereld& w) {
  TTermijn termijn;
  const std::string naam = Uitstel(w) + "UitSchat.20";
  const int code = Tvm::VergrendelRecord(naam, 1, termijn);
  return Uitkomst(code == 0 && Tvm::OntgrendelRecord(naam, 1, termijn) == 0, "code " + std::to_string(code));
}

const TPlek kPlekken[] = {
    {"waiting queue's lock (Waiting.inf)", [](const TvmWereld& w) { return w.data + "Status/Waiting.inf"; },
     [](TvmWereld& w) { fs::create_directories(w.data + "Status"); },
     ZetInWachtrijStap,
     true},
    {"waiting queue (Waiting.bpi)", [](const TvmWereld& w) { return w.data + "Status/Waiting.bpi"; },
     [](TvmWereld& w) { fs::create_directories(w.data + "Status"); },
     ZetInWachtrijStap,
     true},
    {"set-aside bytes beside a damaged queue (Waiting.bpi.beschadigd)",
     [](const TvmWereld& w) { return w.data + "Status/Waiting.bpi.beschadigd"; },
     [](TvmWereld& w) {
       TvmWereld::Schrijf(w.data + "Status/Waiting.bpi", Bytes(Aangifte("ERF21OUD")) + std::string(120, 'r'));
     },
     ZetInWachtrijStap,
     true},
    {"processing list's lock at a status update (Processing.inf)",
     [](const TvmWereld& w) { return w.data + "Status/Processing.inf"; },
     [](TvmWereld& w) { TvmWereld::Schrijf(w.data + "Status/Processing.bpi", Bytes(Aangifte("ERF21A"))); },
     [](TvmWereld& w) {
       TTermijn termijn;
       Tvm::VerwerkProcessing(termijn);
       // The update kept the record (no deferral folder) and wrote it back.
       const std::string lock = LeesGewoon(w.data + "Status/Processing.inf");
       return Uitkomst(lock.size() == 5 && lock[0] == 0, "");
     },
     true},
    {"a message's status file (.sts)", [](const TvmWereld& w) { return w.data + "Verzenden/EDIfact/ERF21A.sts"; },
     [](TvmWereld& w) { fs::create_directories(w.data + "Verzenden/EDIfact"); },
     [](TvmWereld&) {
       TTermijn termijn;
       std::string fout;
       const bool ok = Tvm::SchrijfStatusBestand(Aangifte("ERF21A"), "ERF21P", fout, termijn);
       return Uitkomst(ok, fout);
     },
     false},
    {"the deferral lock registry's guard (UitSchat.20!)", [](const TvmWereld& w) { return Uitstel(w) + "UitSchat.20!"; },
     [](TvmWereld& w) { fs::create_directories(Uitstel(w)); },
     RecordSlotStap,
     true},
    {"the deferral lock list (UitSchat.20#)", [](const TvmWereld& w) { return Uitstel(w) + "UitSchat.20#"; },
     [](TvmWereld& w) { fs::create_directories(Uitstel(w)); },
     RecordSlotStap,
     true},
    {"the deferral file (UitSchat.20)", [](const TvmWereld& w) { return Uitstel(w) + "UitSchat.20"; },
     [](TvmWereld& w) { fs::create_directories(Uitstel(w)); },
     [](TvmWereld& w) {
       TTermijn termijn;
       Tvm::ZetUitstelMap(Uitstel(w));
       // 10 written, 1 not found (nothing, junk or another user's file of no
       // record for this number), 0 no deferral file.
       const int r = Tvm::ZetUitstelDatum("111222333", "15032021", termijn);
       return Uitkomst(r == 0 || r == 1 || r == 10, "resultaat " + std::to_string(r));
     },
     true},
    {"the send file (.xbrl)", [](const TvmWereld& w) { return w.data + "Verzenden/EDIfact/" + kId + ".xbrl"; },
     [](TvmWereld& w) { fs::create_directories(w.data + "Verzenden/EDIfact"); },
     [](TvmWereld&) {
       TTermijn termijn;
       std::string melding;
       const bool ok = Tvm::ZetTekstInTVM(Bericht(kId), kXbrl, nullptr, melding, termijn);
       return Uitkomst(ok, melding);
     },
     false},
    {"the attachment in the reports folder (.txt)",
     [](const TvmWereld& w) { return w.data + "Verzendverslagen/" + kId + ".txt"; },
     [](TvmWereld& w) { fs::create_directories(w.data + "Verzendverslagen"); },
     [](TvmWereld& w) {
       TTermijn termijn;
       std::istringstream bijlage("Verzendverslag van de aangifte\r\n");
       std::string melding;
       Tvm::ZetTekstInTVM(Bericht(kId), kXbrl, &bijlage, melding, termijn);
       const std::string pad = w.data + "Verzendverslagen/" + kId + ".txt";
       const bool ok = LeesGewoon(pad) == "Verzendverslag van de aangifte\r\n";
       return Uitkomst(ok, melding);
     },
     false},
    {"the module's TVM.INI", [](const TvmWereld& w) { return w.data + "DLL/TVM.INI"; },
     [](TvmWereld& w) { fs::remove(w.data + "DLL/TVM.INI"); },
     [](TvmWereld&) {
       TTermijn termijn;
       std::string fout;
       const bool ok = Tvm::HaalTVMdirsUitINI(fout, termijn);
       // With nothing there the module is said to be missing.
       return Uitkomst(ok || fout.rfind("Bestand niet gevonden:", 0) == 0, fout);
     },
     true},
};

// Runs a step of the program in a forked child (a hang fails the row
// instead of the test program): what it answered, then the boxes it raised
// and what it logged.
TKindUitkomst WatDeStapZei(TvmWereld& w, const std::function<std::string()>& stap) {
  const std::size_t logVoor = Log().size();
  return InKind([&] {
    const std::string r = stap();
    std::string boxen;
    for (const auto& c : w.boxen.service.calls()) boxen += c.text + "\n";
    return r + "\n" + boxen + Log().substr(logVoor);
  });
}

class GedeeldeMappen : public ::testing::Test {
 protected:
  void SetUp() override { StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5); }
  void TearDown() override {
    StrTypes::LosVasteKlok();
    Tvm::WisUitstelToestand();
    std::error_code ec;
    fs::remove_all(Tvm::PlaatsingenMap(), ec);
    fs::remove_all(Tvm::AfgebrokenMap(), ec);
  }
};

TEST_F(GedeeldeMappen, EveryPlaceRefusesWhatIsNotItsOwnWithoutHangingOrWritingThroughIt) {
  TTermijn termijn;
  TOvergeslagenRijen overgeslagen;
  for (const TPlek& plek : kPlekken) {
    for (const TIngangGeval& geval : kIngangGevallen) {
      const std::string rij = std::string(plek.naam) + ": " + geval.waarom;
      SCOPED_TRACE(rij);
      TvmWereld w;
      std::string fout;
      ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
      plek.klaarzetten(w);
      const std::string pad = plek.pad(w);
      const TIngangOpstelling opstelling(pad, w.dir.path() / "buiten", geval.soort);
      if (opstelling.Overslaan(overgeslagen, rij)) continue;
      const TKindUitkomst uit = WatDeStapZei(w, [&] { return plek.stap(w); });
      ASSERT_TRUE(uit.beeindigd) << "hung or crashed: " << uit.code;
      ASSERT_EQ(uit.code, 0) << uit.tekst;
      const bool gebruikt = geval.soort == TIngangSoort::Niets || geval.soort == TIngangSoort::Rommel ||
                            (geval.soort == TIngangSoort::VanAnderen && plek.vanAnderen);
      if (gebruikt) {
        EXPECT_EQ(uit.tekst.rfind("gelukt\n", 0), 0u) << uit.tekst;
        EXPECT_EQ(uit.tekst.find("Onder de naam"), std::string::npos) << uit.tekst;
        // Another user's shared file was used as the protocol wants (its
        // bytes may change); nothing else is checked of it.
        if (geval.soort != TIngangSoort::VanAnderen) opstelling.ControleerOngemoeid();
        continue;
      }
      // Refused, saying where and what: in a box that names the file first,
      // the reason does not name it again.
      EXPECT_TRUE(uit.tekst.find("Onder de naam " + pad + " staat een") != std::string::npos ||
                  uit.tekst.find(pad + "\r\nOnder deze naam staat een") != std::string::npos)
          << uit.tekst;
      if (geval.soort == TIngangSoort::VanAnderen) {
        EXPECT_NE(uit.tekst.find("van een andere gebruiker"), std::string::npos) << uit.tekst;
      }
      for (const char* nooit : {"eschadigd lockbestand", "Systeemfout", "in gebruik door een andere applicatie"})
        EXPECT_EQ(uit.tekst.find(nooit), std::string::npos) << uit.tekst;
      opstelling.ControleerOngemoeid();
      opstelling.ControleerZelfdeIngang();
    }
  }
}

// A refused lock is said once and not asked about as a queue in use: no
// four attempts, no question, and the queue stays free for the others.
TEST_F(GedeeldeMappen, ARefusedLockIsOneMessageNotAQuestion) {
  TTermijn termijn;
  TvmWereld w;
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  fs::create_directories(w.data + "Status");
  ASSERT_EQ(::mkfifo((w.data + "Status/Waiting.inf").c_str(), 0666), 0);
  EXPECT_FALSE(Tvm::ZetInWachtrij(Aangifte("ERF21A"), termijn));
  const auto calls = w.boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].text.find("staat een FIFO (named pipe)"), std::string::npos) << calls[0].text;
  EXPECT_TRUE(w.wachttijden.empty());
  EXPECT_FALSE(fs::exists(w.data + "Status/Waiting.bpi"));
}

// A link to nothing under the deferral registry's guard: the record lock
// fails at once, with a word the first time in the run, not after ten
// silent waits.
TEST_F(GedeeldeMappen, ALinkToNothingUnderTheGuardFailsAtOnceWithAWord) {
  TTermijn termijn;
  TvmWereld w;
  const std::string map = Uitstel(w);
  fs::create_directories(map);
  fs::create_symlink(w.dir.path() / "nergens", map + "UitSchat.20!");
  EXPECT_EQ(Tvm::VergrendelRecord(map + "UitSchat.20", 1, termijn), 5);
  EXPECT_EQ(Tvm::VergrendelRecord(map + "UitSchat.20", 1, termijn), 5);
  EXPECT_TRUE(w.wachttijden.empty());
  const auto calls = w.boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].text.find("Onder de naam " + map + "UitSchat.20! staat een koppeling"), std::string::npos)
      << calls[0].text;
  EXPECT_FALSE(fs::exists(w.dir.path() / "nergens"));
}

// The status file is changed on a private copy and put back over its name:
// a file of the user's own keeps its other sections and its mode, a new one
// is the user's alone from its first byte.
TEST_F(GedeeldeMappen, AStatusFileKeepsItsOtherSectionsAndANewOneIsPrivate) {
  TTermijn termijn;
  TvmWereld w;
  std::string fout;
  ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
  const std::string map = w.data + "Verzenden/EDIfact/";
  fs::create_directories(map);
  ASSERT_TRUE(Tvm::SchrijfStatusBestand(Aangifte("ERF21A"), "", fout, termijn)) << fout;
  struct stat st{};
  ASSERT_EQ(::stat((map + "ERF21A.sts").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  TvmWereld::Schrijf(map + "ERF21B.sts", "[Eigen]\r\nSleutel=waarde\r\n");
  ASSERT_EQ(::chmod((map + "ERF21B.sts").c_str(), 0640), 0);
  ASSERT_TRUE(Tvm::SchrijfStatusBestand(Aangifte("ERF21B"), "ERF21P", fout, termijn)) << fout;
  TIniFile ini(map + "ERF21B.sts");
  EXPECT_EQ(ini.ReadString("Eigen", "Sleutel", ""), "waarde");
  EXPECT_EQ(ini.ReadString("TvmStatus", "BerichtIDPartner", ""), "ERF21P");
  ASSERT_EQ(::stat((map + "ERF21B.sts").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Nothing is left beside it.
  EXPECT_EQ(w.Bestanden("Verzenden/EDIfact"), (std::vector<std::string>{"ERF21A.sts", "ERF21B.sts"}));
}

// ---------------------------------------------------------------- clean-up

std::string SoundRecord(const TvmWereld& w, const std::string& bestand, const std::string& inhoud) {
  return "bestand=" + bestand + "\neerder=\ngrootte=" + std::to_string(inhoud.size()) +
         "\ncontrole=" + std::to_string(Controlegetal(inhoud)) + "\nwachtrij=" + w.data + "Status/Waiting.bpi" +
         "\nverwerking=" + w.data + "Status/Processing.bpi\nstatusbestand=\n";
}

// The clean-up removes only its own entries: a regular file of this user's,
// the one it looked at. Whatever else lies under a placing record's name
// (also a half-written record's hidden name) stays, and the log says so once
// as "niet verwijderd: <reden>"; another user's sound record does not make
// it remove the user's send file.
TEST_F(GedeeldeMappen, TheCleanUpRemovesOnlyItsOwnEntries) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  struct TNaam {
    const char* waarom;
    std::string kaal;
  };
  const TNaam namen[] = {{"the record's name", kId + ".plaatsing"},
                         {"a half-written record's hidden name", "." + kId + ".plaatsing.tmpAb12Cd"}};
  TOvergeslagenRijen overgeslagen;
  for (const TNaam& naam : namen) {
    for (const TIngangGeval& geval : kIngangGevallen) {
      const std::string rij = std::string(naam.waarom) + ": " + geval.waarom;
      SCOPED_TRACE(rij);
      TvmWereld w;
      std::string fout;
      ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
      // A send file of the user's that a sound record would remove.
      const std::string verzend = w.data + "Verzenden/EDIfact/" + kId + ".xbrl";
      TvmWereld::Schrijf(verzend, kXbrl);
      fs::remove_all(Tvm::PlaatsingenMap());
      fs::create_directories(Tvm::PlaatsingenMap());
      const std::string pad = Tvm::PlaatsingenMap() + naam.kaal;
      const TIngangOpstelling opstelling(pad, w.dir.path() / "buiten", geval.soort);
      if (opstelling.Overslaan(overgeslagen, rij)) continue;
      if (geval.soort == TIngangSoort::VanAnderen) {
        // Another user's sound record of the send file.
        TvmWereld::Schrijf(pad, SoundRecord(w, verzend, kXbrl));
        ASSERT_EQ(::chown(pad.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
      }
      const std::size_t logVoor = Log().size();
      const TKindUitkomst uit = InKind([&] {
        const int weg = Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn) +
                        Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn);
        return std::to_string(weg) + "\n" + Log().substr(logVoor);
      });
      ASSERT_TRUE(uit.beeindigd) << "hung or crashed: " << uit.code;
      ASSERT_EQ(uit.code, 0) << uit.tekst;
      EXPECT_EQ(uit.tekst.rfind("0\n", 0), 0u) << uit.tekst;
      EXPECT_EQ(TvmWereld::Lees(verzend), kXbrl) << "the user's send file was touched";
      EXPECT_TRUE(w.boxen.service.calls().empty());
      const std::string gezegd = "Plaatsingsrecord " + pad + " niet verwijderd: ";
      if (geval.soort == TIngangSoort::Niets) continue;
      if (geval.soort == TIngangSoort::Rommel) {
        // Its own unreadable record goes.
        EXPECT_FALSE(fs::exists(fs::symlink_status(pad)));
        continue;
      }
      EXPECT_NE(uit.tekst.find(gezegd), std::string::npos) << uit.tekst;
      EXPECT_EQ(uit.tekst.find(gezegd), uit.tekst.rfind(gezegd)) << "said more than once: " << uit.tekst;
      EXPECT_EQ(uit.tekst.find("Onleesbaar"), std::string::npos) << uit.tekst;
      if (geval.soort == TIngangSoort::VanAnderen) {
        EXPECT_NE(uit.tekst.find(gezegd + "een bestand van een andere gebruiker"), std::string::npos) << uit.tekst;
        EXPECT_EQ(TvmWereld::Lees(pad), SoundRecord(w, verzend, kXbrl));
      } else {
        opstelling.ControleerOngemoeid();
      }
      opstelling.ControleerZelfdeIngang();
    }
  }
}

// Under the send file's name of this program's own sound record: only the
// user's regular file with the bytes that send was placing is removed;
// a link, FIFO, folder, another user's file or other bytes stay untouched
// (the record goes: it names no file of this program's).
TEST_F(GedeeldeMappen, TheCleanUpRemovesOnlyTheSendFileItsRecordPlaced) {
  TTermijn termijn;
  TOvergeslagenRijen overgeslagen;
  for (const TIngangGeval& geval : kIngangGevallen) {
    SCOPED_TRACE(geval.waarom);
    TvmWereld w;
    std::string fout;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
    const std::string verzend = w.data + "Verzenden/EDIfact/" + kId + ".xbrl";
    fs::create_directories(w.data + "Verzenden/EDIfact");
    fs::remove_all(Tvm::PlaatsingenMap());
    const TIngangOpstelling opstelling(verzend, w.dir.path() / "buiten", geval.soort);
    if (opstelling.Overslaan(overgeslagen, geval.waarom)) continue;
    // The record names the bytes that lie (or a link points at) there.
    const std::string inhoud = geval.soort == TIngangSoort::Rommel     ? TvmWereld::Lees(verzend)
                               : geval.soort == TIngangSoort::Niets    ? kXbrl
                                                                       : std::string(TIngangOpstelling::kBrief);
    TvmWereld::Schrijf(Tvm::PlaatsingenMap() + kId + ".plaatsing", SoundRecord(w, verzend, inhoud));
    const TKindUitkomst uit = InKind([&] {
      return std::to_string(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn));
    });
    ASSERT_TRUE(uit.beeindigd) << "hung or crashed: " << uit.code;
    ASSERT_EQ(uit.code, 0) << uit.tekst;
    EXPECT_FALSE(fs::exists(Tvm::PlaatsingenMap() + kId + ".plaatsing"));
    if (geval.soort == TIngangSoort::Rommel) {
      // The user's own file with the very bytes the record names: it goes.
      EXPECT_EQ(uit.tekst, "1");
      EXPECT_FALSE(fs::exists(fs::symlink_status(verzend)));
      continue;
    }
    EXPECT_EQ(uit.tekst, "0");
    opstelling.ControleerOngemoeid();
    opstelling.ControleerZelfdeIngang();
  }
}

// ------------------------------------------- the program's own subfolders

// The names in a folder with their bytes ("name/" for a folder), to tell
// whether a step wrote, made or removed anything there.
std::string Inhoud(const fs::path& map) {
  std::string uit;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(map, ec)) {
    uit += fs::relative(e.path(), map).string();
    uit += e.is_directory() ? "/\n" : "=" + TvmWereld::Lees(e.path().string()) + "\n";
  }
  return uit;
}

// Another user replaced one of the folders the program makes inside the
// shared data area by a link (to a folder of the user's, or to nothing):
// the step refuses with a message naming the link, and nothing is made,
// read, written or removed where it points.
TEST_F(GedeeldeMappen, ALinkInPlaceOfAFolderTheProgramMakesIsRefused) {
  TTermijn termijn;
  struct TSubmap {
    const char* waarom;
    const char* naam;  // below the data area
    // The step; "gelukt" or "mislukt", then what it said.
    std::function<std::string(TvmWereld&)> stap;
    // Whether a link to nothing is said too (the start has nothing to do
    // without a processing list, so it says nothing then).
    bool nietsGezegd = true;
    // Whether the link is said at all (a search only finds nothing there).
    bool gezegd = true;
  };
  const auto zoek = [](bool verslag) {
    return [verslag](TvmWereld&) {
      std::string pad;
      const bool gevonden = verslag ? Tvm::ZoekVerzendverslag(kId, pad) : Tvm::ZoekVerzendbestand(kId, pad);
      return Uitkomst(gevonden, pad);
    };
  };
  const auto plaats = [&termijn](TvmWereld&) {
    std::string melding;
    const bool ok = Tvm::ZetTekstInTVM(Bericht(kId), kXbrl, nullptr, melding, termijn);
    return Uitkomst(ok, melding);
  };
  const TSubmap submappen[] = {
      {"the queue's folder, at a send", "Status", ZetInWachtrijStap},
      {"the queue's folder, at the status update of a start", "Status",
       [&termijn](TvmWereld&) { return Uitkomst(Tvm::VerwerkProcessing(termijn), ""); }, false},
      {"the folder above the send folder", "Verzenden", plaats},
      {"the send folder", "Verzenden/EDIfact", plaats},
      {"the reports folder, for an attachment", "Verzendverslagen",
       [&termijn](TvmWereld&) {
         std::istringstream bijlage("Verzendverslag van de aangifte\r\n");
         std::string melding;
         Tvm::ZetTekstInTVM(Bericht(kId), kXbrl, &bijlage, melding, termijn);
         return Uitkomst(false, melding);
       }},
      {"the send folder, for a message's status file", "Verzenden/EDIfact",
       [&termijn](TvmWereld&) {
         std::string fout;
         const bool ok = Tvm::SchrijfStatusBestand(Aangifte("ERF21A"), "ERF21P", fout, termijn);
         return Uitkomst(ok, fout);
       }},
      {"the send folder, searched for an older message's send file", "Verzenden/EDIfact", zoek(false), false, false},
      {"the folder above the send folder, searched", "Verzenden", zoek(false), false, false},
      {"the reports folder, searched for an older message's report", "Verzendverslagen", zoek(true), false, false},
  };
  for (const TSubmap& sub : submappen) {
    for (const bool naarNiets : {false, true}) {
      SCOPED_TRACE(std::string(sub.waarom) + (naarNiets ? ", a link to nothing" : ", a link to a folder"));
      TvmWereld w;
      std::string fout;
      ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
      // The user's own folder elsewhere, with what a queue there would hold.
      const fs::path doel = w.dir.path() / "buiten";
      fs::create_directories(doel / "EDIfact");
      TvmWereld::Schrijf((doel / "Processing.bpi").string(), Bytes(Aangifte("ERF21ANDER")));
      TvmWereld::Schrijf((doel / "brief.txt").string(), TIngangOpstelling::kBrief);
      // What a search through the link would find.
      TvmWereld::Schrijf((doel / (kId + ".xbrl")).string(), kXbrl);
      TvmWereld::Schrijf((doel / "EDIfact" / (kId + ".xbrl")).string(), kXbrl);
      TvmWereld::Schrijf((doel / (kId + ".pdf")).string(), "%PDF-1.4");
      const std::string voor = Inhoud(doel);
      const std::string link = w.data + sub.naam;
      fs::create_directories(fs::path(link).parent_path());
      fs::create_symlink(naarNiets ? doel / "nergens" : doel, link);
      const TKindUitkomst uit = WatDeStapZei(w, [&] { return sub.stap(w); });
      ASSERT_TRUE(uit.beeindigd) << "hung or crashed: " << uit.code;
      EXPECT_EQ(uit.tekst.rfind("mislukt\n", 0), 0u) << uit.tekst;
      if (sub.gezegd && (!naarNiets || sub.nietsGezegd)) {
        EXPECT_NE(uit.tekst.find("Onder de naam " + link + " staat een koppeling"), std::string::npos) << uit.tekst;
      }
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(Inhoud(doel), voor) << "written through the link";
      EXPECT_FALSE(fs::exists(fs::symlink_status(doel / "nergens")));
    }
  }
}

// The lock file's own open refuses what lies under its name: the read
// under the lock (the clean-up's look at a queue) does not look at the
// lock's name before it opens it, so only that open keeps it from writing
// the lock's bytes through a link or waiting on a FIFO.
TEST_F(GedeeldeMappen, TheLockFilesOwnOpenRefusesWhatIsNotALockFile) {
  TTermijn termijn;
  for (const TIngangGeval& geval : kIngangGevallen) {
    if (!IsVreemd(geval.soort) || geval.soort == TIngangSoort::VanAnderen) continue;
    SCOPED_TRACE(geval.waarom);
    TvmWereld w;
    std::string fout;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
    const std::string wachtrij = w.data + "Status/Waiting.bpi";
    TvmWereld::Schrijf(wachtrij, Bytes(Aangifte("ERF21A")));
    const TIngangOpstelling opstelling(w.data + "Status/Waiting.inf", w.dir.path() / "buiten", geval.soort);
    const TKindUitkomst uit = InKind([&] {
      Tvm::TStatuslijst lijst(termijn);
      std::vector<std::string> meldingen;
      lijst.VangMeldingen(&meldingen);
      lijst.SetFileNaam(wachtrij);
      std::string r = lijst.LeesOnderSlot() ? "gelezen\n" : "geweigerd\n";
      for (const auto& m : meldingen) r += m + "\n";
      return r;
    });
    ASSERT_TRUE(uit.beeindigd) << "hung or crashed: " << uit.code;
    EXPECT_EQ(uit.tekst.rfind("geweigerd\n", 0), 0u) << uit.tekst;
    EXPECT_NE(uit.tekst.find("Onder de naam " + w.data + "Status/Waiting.inf staat een"), std::string::npos)
        << uit.tekst;
    opstelling.ControleerOngemoeid();
    opstelling.ControleerZelfdeIngang();
    EXPECT_EQ(TvmWereld::Lees(wachtrij), Bytes(Aangifte("ERF21A")));
  }
}

// A queue or processing list whose name holds a link to nothing cannot be
// read, so whether it names the message cannot be told: the clean-up keeps
// the send file of a surviving record (a look that follows the link would
// see no queue and remove the file).
TEST_F(GedeeldeMappen, TheCleanUpKeepsTheSendFileWhenAQueueNameHoldsALinkToNothing) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TTermijn termijn;
  for (const char* lijst : {"Waiting.bpi", "Processing.bpi"}) {
    SCOPED_TRACE(lijst);
    TvmWereld w;
    std::string fout;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
    const std::string verzend = w.data + "Verzenden/EDIfact/" + kId + ".xbrl";
    TvmWereld::Schrijf(verzend, kXbrl);
    fs::remove_all(Tvm::PlaatsingenMap());
    TvmWereld::Schrijf(Tvm::PlaatsingenMap() + kId + ".plaatsing", SoundRecord(w, verzend, kXbrl));
    fs::create_directories(w.data + "Status");
    fs::create_symlink(w.dir.path() / "nergens", w.data + "Status/" + lijst);
    EXPECT_EQ(Tvm::RuimVerweesdeVerzendbestandenOp("ErfBel2021_", nullptr, termijn), 0);
    EXPECT_EQ(TvmWereld::Lees(verzend), kXbrl) << "the send file was removed";
    EXPECT_TRUE(fs::exists(Tvm::PlaatsingenMap() + kId + ".plaatsing"));
    EXPECT_FALSE(fs::exists(w.dir.path() / "nergens"));
  }
}

// ------------------------------------------ another user's file, read-only

// Another user's lock or deferral file in a folder everybody may write in,
// which this user may read but not write (0644, 0444) or not open at all
// (0600): the step is refused at once with one message that names the file
// and its owner. No waits and tries, no question whether to free a lock
// that cannot be freed, no silent return code; the file stays as it was.
// The step runs as an ordinary user (under root, bxlid1), so that the
// kernel's own checks refuse; the files are root's. Without root no file
// can be another user's: the test skips, saying why.
// The user's own files of the program (its log, its settings) handed to
// the ordinary user of a rights row for as long as the row runs: they are
// that user's own there (a log it cannot write would add a box of its own).
class TEigenVoorAnderen {
 public:
  TEigenVoorAnderen() {
    std::string log;
    wtAlg32::GetLogBestandsNaam(log);
    for (const std::string& naam : {log, wtAlg32::GetLokaleIniNaam()}) {
      if (!fs::exists(naam)) TvmWereld::Schrijf(naam, "");
      EXPECT_EQ(::chown(naam.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
      bestanden_.push_back(naam);
      for (fs::path p = fs::path(naam).parent_path(); p.has_parent_path() && p != p.root_path();
           p = p.parent_path()) {
        struct stat st{};
        if (::stat(p.c_str(), &st) != 0 || st.st_uid != ::geteuid()) break;
        modi_.emplace_back(p, st.st_mode & 07777);
        ::chmod(p.c_str(), (st.st_mode & 07777) | 0755);
      }
    }
  }
  ~TEigenVoorAnderen() {
    for (auto it = modi_.rbegin(); it != modi_.rend(); ++it) ::chmod(it->first.c_str(), it->second);
    for (const auto& naam : bestanden_) EXPECT_EQ(::chown(naam.c_str(), ::geteuid(), ::getegid()), 0);
  }

 private:
  std::vector<fs::path> bestanden_;
  std::vector<std::pair<fs::path, mode_t>> modi_;
};

TEST_F(GedeeldeMappen, AnotherUsersFileThisUserMayNotWriteIsRefusedOnceByName) {
  TTermijn termijn;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct TGeval {
    const char* waarom;
    const char* map;   // below the test's folder
    const char* naam;  // the other user's file
    mode_t modus;
    // The step, as the ordinary user: empty when it went on, else what it
    // said itself (besides its boxes).
    std::function<std::string(TvmWereld&, const std::string& map)> stap;
  };
  const auto geweigerd = [](bool ok, const std::string& tekst) { return ok ? std::string() : tekst + "\n"; };
  const auto wachtrij = [&](TvmWereld&, const std::string&) {
    return geweigerd(Tvm::ZetInWachtrij(Aangifte("ERF21A"), termijn), "");
  };
  const auto recordslot = [&](TvmWereld&, const std::string& map) {
    return geweigerd(Tvm::VergrendelRecord(map + "UitSchat.20", 1, termijn) != 5, "");
  };
  const TGeval gevallen[] = {
      {"the waiting queue's lock, readable", "data/Status/", "Waiting.inf", 0644, wachtrij},
      {"the waiting queue's lock, read-only to all", "data/Status/", "Waiting.inf", 0444, wachtrij},
      {"the waiting queue, readable", "data/Status/", "Waiting.bpi", 0644, wachtrij},
      {"the waiting queue, read-only to all", "data/Status/", "Waiting.bpi", 0444, wachtrij},
      // Not read and removed at the status update of a start.
      {"the processing list, readable", "data/Status/", "Processing.bpi", 0644,
       [&](TvmWereld&, const std::string&) { return geweigerd(Tvm::VerwerkProcessing(termijn), ""); }},
      {"a message's status file, readable", "data/Verzenden/EDIfact/", "ERF21A.sts", 0644,
       [&](TvmWereld&, const std::string&) {
         std::string fout;
         return geweigerd(Tvm::SchrijfStatusBestand(Aangifte("ERF21A"), "ERF21P", fout, termijn), fout);
       }},
      {"the deferral lock list, readable", "Fendal/", "UitSchat.20#", 0644, recordslot},
      {"the deferral lock list, read-only to all", "Fendal/", "UitSchat.20#", 0444, recordslot},
      {"the deferral registry's guard, closed to others", "Fendal/", "UitSchat.20!", 0600, recordslot},
  };
  for (const TGeval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TvmWereld w;
    std::string fout;
    ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
    const std::string map = w.dir.path().string() + "/" + g.map;
    fs::create_directories(map);
    for (fs::path p = map; p != w.dir.path() && p.has_parent_path(); p = p.parent_path())
      if (!p.filename().empty()) ::chmod(p.c_str(), 0777);
    openForOtherUsers(map);
    const std::string pad = map + g.naam;
    const std::string inhoud = g.naam[std::strlen(g.naam) - 1] == 'f' ? std::string("\0\0\0\0\0", 5) : "";
    TvmWereld::Schrijf(pad, inhoud);
    ASSERT_EQ(::chmod(pad.c_str(), g.modus), 0);
    struct stat voor{};
    ASSERT_EQ(::lstat(pad.c_str(), &voor), 0);
    const TEigenVoorAnderen eigenOpen;
    const bool goed = asUserWithoutRights([&] {
      std::string gezegd = g.stap(w, map);
      const bool weigering = !gezegd.empty();
      const auto calls = w.boxen.service.calls();
      for (const auto& c : calls) gezegd += c.text + "\n";
      // Said once (in one box, or by the step to its caller), named with
      // its owner.
      // A file this user may not even read says so, with its owner.
      const bool eenMelding = calls.size() <= 1 && gezegd.find(pad) != std::string::npos &&
                              (gezegd.find("(eigenaar: root)") != std::string::npos ||
                               gezegd.find("van een andere gebruiker (root)") != std::string::npos ||
                               gezegd.find(pad + " kan niet worden gelezen: het is van gebruiker root, groep root, "
                                                 "rechten 0600") != std::string::npos);
      const bool goed = weigering && eenMelding && w.wachttijden.empty() &&
                        gezegd.find("in gebruik door een andere applicatie") == std::string::npos;
      if (!goed)
        std::fprintf(stderr, "geweigerd %d, %zu wachttijden, gezegd:\n%s\n", weigering, w.wachttijden.size(),
                     gezegd.c_str());
      return goed;
    });
    EXPECT_TRUE(goed);
    EXPECT_EQ(voor.st_uid, 0u);
    ControleerOnveranderd(pad, voor, inhoud);
  }
}

// The module's own "TVM.INI", the installer's (another user's) file that
// this user may read but not write, in a folder everybody may write in: the
// data area it names is only a hint there, so a start that knows another
// one leaves the file as it is (bytes, owner, inode) and shows no box; the
// log says it at most.
TEST_F(GedeeldeMappen, TheModulesIniThisUserMayNotWriteIsLeftWithoutABox) {
  TTermijn termijn;
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  for (const mode_t modus : {0644, 0444}) {
    SCOPED_TRACE(modus);
    TvmWereld w;
    const std::string ini = w.data + "DLL/TVM.INI";
    const std::string inhoud = "[TVM]\nTvmMode=Classic\nVersie=12.7\n[Bapi]\nBapi_DIR=/elders/\n";
    TvmWereld::Schrijf(ini, inhoud);
    ASSERT_EQ(::chmod(ini.c_str(), modus), 0);
    // The office's data area, where everybody may write.
    for (const std::string& map : {w.data, w.data + "DLL", w.data + "EKA"}) ASSERT_EQ(::chmod(map.c_str(), 0777), 0);
    openForOtherUsers(w.data);
    struct stat voor{};
    ASSERT_EQ(::lstat(ini.c_str(), &voor), 0);
    const TEigenVoorAnderen eigenOpen;
    const bool goed = asUserWithoutRights([&] {
      std::string fout;
      const bool gelezen = Tvm::HaalTVMdirsUitINI(fout, termijn);
      const bool goed = gelezen && Tvm::GetBapiDir() == w.data && w.boxen.service.calls().empty();
      if (!goed) std::fprintf(stderr, "gelezen %d (%s), %zu boxen\n", gelezen, fout.c_str(), w.boxen.service.calls().size());
      return goed;
    });
    EXPECT_TRUE(goed);
    EXPECT_EQ(voor.st_uid, 0u);
    ControleerOnveranderd(ini, voor, inhoud);
  }
}

// ----------------------------------- a folder that cannot be made

// A configured folder of the sending area that cannot be made is refused
// saying which and why, in the words of every storage area (the sending
// code makes and opens it as the start checks it; the callers test the
// folder as opened, never again by its path); one this user may make is
// made. The rows about rights run as an ordinary user.
TEST_F(GedeeldeMappen, ASendingFolderThatCannotBeMadeIsRefusedSayingWhy) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  struct Geval {
    const char* waarom;
    const char* boven;  // what lies where the folder above it should be
    bool gewoneGebruiker;
    bool gemaakt;
    const char* zin;  // what follows "De map <map> ", from its start
  };
  const Geval gevallen[] = {
      {"a file in place of the folder above it", "bestand", false, false,
       "kan niet worden gebruikt: Onder de naam "},
      {"a folder above it this user may not write in", "0755", true, false, "kon niet worden aangemaakt: "},
      {"a folder above it this user may write in", "0777", true, true, ""},
  };
  // A folder this user may not write in must be another's.
  TOvergeslagenRijen overgeslagen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    if (g.gewoneGebruiker && !g.gemaakt && !CanRunAsAnotherUser()) {
      overgeslagen.Rij(g.waarom, WhyNotAsAnotherUser());
      continue;
    }
    TvmWereld w;
    const fs::path boven = w.dir.path() / "kantoor";
    if (std::string(g.boven) == "bestand") {
      TvmWereld::Schrijf(boven.string(), "notitie van de gebruiker");
    } else {
      fs::create_directories(boven);
      ::chmod(boven.c_str(), std::string(g.boven) == "0777" ? 0777 : 0755);
    }
    openForOtherUsers(boven);
    const std::string map = (boven / "Uit").string() + "/";
    const TKindUitkomst uit = InKind(
        [&] {
          const TGedeeldeMap m = Tvm::MaakEnOpenMap(map);
          return Uitkomst(static_cast<bool>(m), m.melding);
        },
        20, g.gewoneGebruiker);
    ASSERT_TRUE(uit.beeindigd) << "hung or crashed: " << uit.code;
    ASSERT_EQ(uit.code, 0) << uit.tekst;
    if (g.gemaakt) {
      EXPECT_EQ(uit.tekst, "gelukt\n");
      EXPECT_TRUE(fs::is_directory(map));
      continue;
    }
    const std::string begin = "mislukt\nDe map " + (boven / "Uit").string() + " " + g.zin;
    EXPECT_EQ(uit.tekst.rfind(begin, 0), 0u) << uit.tekst;
    // Why follows, once; no words of the sending code's own.
    EXPECT_GT(uit.tekst.size(), std::string("mislukt\nDe map ").size() + map.size()) << uit.tekst;
    EXPECT_EQ(uit.tekst.find(map, begin.size()), std::string::npos) << uit.tekst;
    EXPECT_EQ(uit.tekst.find("Kon opslaggebied niet maken"), std::string::npos) << uit.tekst;
    EXPECT_FALSE(fs::exists(fs::symlink_status(map)));
    if (fs::is_regular_file(boven)) {
      // The file that stands in the way is named with its owner.
      EXPECT_EQ(uit.tekst, begin + boven.string() + " staat een bestand (eigenaar: " + testaccounts::EigenNaam() +
                               ") en geen map; er is niets gemaakt.");
      EXPECT_EQ(TvmWereld::Lees(boven.string()), "notitie van de gebruiker");
    }
  }
}

// The sending area's configured folder is the office's: a colleague's
// folder in the office folder (2775, the office's group) is used as the
// user, what is made below it is the office group's; a colleague's link in
// its place or on its way is refused by name and nothing is made where it
// leads.
TEST_F(GedeeldeMappen, TheConfiguredFolderIsTheOfficesAndAColleaguesLinkOnItsWayIsRefused) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  namespace k = koppelingen;
  struct Geval {
    const char* waarom;
    std::function<fs::path(const k::Scene&)> opzet;  // the configured folder
    const char* koppeling;                          // below the office folder; '' none
  };
  const Geval gevallen[] = {
      {"a colleague's folder",
       [](const k::Scene& s) {
         k::Map(s.kantoor / "Uit", k::kCollega, k::kKantoorGroep, 02775);
         return s.kantoor / "Uit" / "EDIfact";
       },
       ""},
      {"a colleague's link in its place",
       [](const k::Scene& s) {
         k::Koppeling(s.kantoor / "Uit", s.thuis / "nieuw", k::kCollega);
         return s.kantoor / "Uit";
       },
       "Uit"},
      {"a colleague's link on its way",
       [](const k::Scene& s) {
         k::Koppeling(s.kantoor / "Gedeeld", s.collegaMap, k::kCollega);
         return s.kantoor / "Gedeeld" / "Uit";
       },
       "Gedeeld"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TvmWereld w;
    k::Scene s(02775);
    const fs::path map = g.opzet(s);
    const TKindUitkomst uit = InKind(
        [&] {
          const TGedeeldeMap m = Tvm::MaakEnOpenMap(map.string() + "/");
          return Uitkomst(static_cast<bool>(m), m.melding);
        },
        20, true);
    ASSERT_TRUE(uit.beeindigd) << "hung or crashed: " << uit.code;
    if (!*g.koppeling) {
      EXPECT_EQ(uit.tekst, "gelukt\n");
      struct stat st {};
      ASSERT_EQ(::stat(map.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, k::kGebruiker);
      EXPECT_EQ(st.st_gid, k::kKantoorGroep);
      EXPECT_EQ(st.st_mode & 07777, 02770u);
      continue;
    }
    const std::string koppeling = (s.kantoor / g.koppeling).string();
    EXPECT_EQ(uit.tekst.rfind("mislukt\n", 0), 0u) << uit.tekst;
    EXPECT_NE(uit.tekst.find("De koppeling (symbolische link) " + koppeling + " (eigenaar: nummer 4242) wordt niet gevolgd"),
              std::string::npos)
        << uit.tekst;
    EXPECT_FALSE(fs::exists(s.thuis / "nieuw")) << "made through the link";
    EXPECT_EQ(k::Ingangen(s.collegaMap), 0u) << "made through the link";
  }
}

// ----------------------------------- a folder swapped after its check

// Another user swaps one of the program's own folders for a link to a
// folder of theirs after the program checked it (in a group folder without
// the sticky bit any member may rename the user's entries). Each check of
// that folder in the step is a row: the swap comes right after it. Nothing
// lands in the other user's folder; the file is in the folder as checked,
// or the step refused and said what lies in the folder's place.
TEST_F(GedeeldeMappen, AFolderSwappedForALinkAfterItsCheckIsNeverWrittenThrough) {
  TTermijn termijn;
  struct TWissel {
    const char* waarom;
    const char* map;      // below the data area
    const char* bestand;  // what the step writes there
    std::function<std::string(TvmWereld&)> stap;
  };
  const auto plaats = [&termijn](TvmWereld&) {
    std::string melding;
    const bool ok = Tvm::ZetTekstInTVM(Bericht(kId), kXbrl, nullptr, melding, termijn);
    return Uitkomst(ok, melding);
  };
  const std::string verzendbestand = kId + ".xbrl", verslag = kId + ".txt";
  const TWissel wissels[] = {
      {"the send file in the send folder", "Verzenden/EDIfact", verzendbestand.c_str(), plaats},
      {"the queue files in the status folder", "Status", "Waiting.bpi", ZetInWachtrijStap},
      {"the lock beside the queue", "Status", "Waiting.inf", ZetInWachtrijStap},
      {"the status file in the send folder", "Verzenden/EDIfact", "ERF21A.sts",
       [&termijn](TvmWereld&) {
         std::string fout;
         const bool ok = Tvm::SchrijfStatusBestand(Aangifte("ERF21A"), "ERF21P", fout, termijn);
         return Uitkomst(ok, fout);
       }},
      {"the attachment in the reports folder", "Verzendverslagen", verslag.c_str(),
       [&termijn](TvmWereld&) {
         std::istringstream bijlage("Verzendverslag van de aangifte\r\n");
         std::string melding;
         const bool ok = Tvm::ZetTekstInTVM(Bericht(kId), kXbrl, &bijlage, melding, termijn);
         return Uitkomst(ok, melding);
       }},
  };
  for (const TWissel& wissel : wissels) {
    // Row n: the swap after the n-th check of the folder, until the step
    // checks it fewer times.
    for (int na = 1; na <= 20; ++na) {
      SCOPED_TRACE(std::string(wissel.waarom) + ", swapped after check " + std::to_string(na));
      TvmWereld w;
      std::string fout;
      ASSERT_TRUE(Tvm::HaalTVMdirsUitINI(fout, termijn)) << fout;
      const std::string map = w.data + wissel.map;
      const std::string gecontroleerd = map + ".gecontroleerd";
      fs::create_directories(map);
      // The other user's folder, open to the user as a group folder is.
      const fs::path ander = w.dir.path() / "ander";
      fs::create_directories(ander);
      ::chmod(ander.c_str(), 0777);
      TvmWereld::Schrijf((ander / "brief.txt").string(), TIngangOpstelling::kBrief);
      const std::string voor = Inhoud(ander);
      const TKindUitkomst uit = WatDeStapZei(w, [&] {
        int controles = 0;
        test_hooks::ZetNaMapCheck([&](const std::string& pad) {
          if (pad != map || ++controles != na) return;
          fs::rename(map, gecontroleerd);
          fs::create_directory_symlink(ander, map);
        });
        const std::string r = wissel.stap(w);
        test_hooks::ZetNaMapCheck({});
        return std::to_string(controles) + "\n" + r;
      });
      ASSERT_TRUE(uit.beeindigd) << "hung or crashed: " << uit.code;
      ASSERT_EQ(uit.code, 0) << uit.tekst;
      const std::size_t regel = uit.tekst.find('\n');
      const int controles = std::stoi(uit.tekst.substr(0, regel));
      const std::string tekst = uit.tekst.substr(regel + 1);
      if (controles < na) {
        // The step checks the folder fewer times: the rows are done.
        EXPECT_GT(na, 1) << "the step never checked the folder: " << tekst;
        break;
      }
      EXPECT_EQ(Inhoud(ander), voor) << "written in the other user's folder";
      ASSERT_TRUE(fs::is_symlink(map));
      const bool inGecontroleerd = fs::is_regular_file(fs::symlink_status(gecontroleerd + "/" + wissel.bestand));
      const bool gezegd = tekst.find("Onder de naam " + map + " staat een koppeling") != std::string::npos;
      EXPECT_TRUE(inGecontroleerd || gezegd) << tekst;
      // A send that was refused leaves no send file that no queue names.
      if (std::string(wissel.map) == "Verzenden/EDIfact" && tekst.rfind("mislukt\n", 0) == 0) {
        EXPECT_FALSE(inGecontroleerd) << tekst;
      }
    }
  }
}

}  // namespace
