#include "xbrl/sending/overdracht.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <grp.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/dates.h"
#include "tests/support/acl.h"
#include "tests/support/as_other_user.h"
#include "tests/support/test_accounts.h"
#include "tests/support/thuis_van_gebruiker.h"
#include "tests/xbrl/tvmwereld.h"
#include "xbrl/sending/plaatsingen.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/statusrec.h"

namespace {

const std::vector<std::string> kXbrl{
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\">"
    "</xbrli:xbrl>"};

// The sending tests' message, made from a return file.
TVerzendStatusRec Bericht(const std::string& id) {
  TVerzendStatusRec r = tvmtest::Bericht(id);
  r.Bestandsnaam = "devries.erf";
  return r;
}

class Overdracht : public ::testing::Test {
 protected:
  void SetUp() override { StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5); }
  void TearDown() override { StrTypes::LosVasteKlok(); }
  std::vector<TStatusRec> Wachtrij() {
    const std::string q = TvmWereld::Lees(w.data + "Status/Waiting.bpi");
    std::vector<TStatusRec> r;
    for (std::size_t i = 0; i + 753 <= q.size(); i += 753)
      r.push_back(TStatusRec::VanBytes(reinterpret_cast<const std::uint8_t*>(q.data()) + i));
    return r;
  }
  TvmWereld w;
};

TEST_F(Overdracht, GeslaagdZonderWaarschuwingToontNiets) {
  TTermijn termijn;
  ASSERT_TRUE(Tvm::ZetInTVM(Bericht("ErfBel2021_12345678201"), kXbrl, {}, termijn));
  EXPECT_TRUE(w.boxen.service.calls().empty());
  EXPECT_EQ(w.Bestanden("Verzenden/EDIfact"), (std::vector<std::string>{"ErfBel2021_12345678201.xbrl"}));
  EXPECT_TRUE(w.Bestanden("Verzendverslagen").empty());  // empty attachment: no document
  const auto q = Wachtrij();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].BerichtID(), "ErfBel2021_12345678201");
  EXPECT_EQ(q[0].Datum(), "12122026");
  EXPECT_EQ(q[0].AanmaakDatum(), "12122026");
  EXPECT_EQ(q[0].Tijd(), "0905");
  EXPECT_EQ(q[0].Status(), 1);
  EXPECT_EQ(q[0].BelastingNummer(), "123456782");
  EXPECT_EQ(q[0].VerzendMedium(), "d");
  EXPECT_EQ(q[0].Periode(), 40);
}

TEST_F(Overdracht, WaarschuwingenGaanDoor) {
  TTermijn termijn;
  TVerzendStatusRec r = Bericht("a b");
  ASSERT_TRUE(Tvm::ZetInTVM(r, kXbrl, {}, termijn));
  auto calls = w.boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Verzending in TVM geplaatst.\r\nBericht identificatie niet Ok (a b)");
  EXPECT_EQ(w.Bestanden("Verzenden/EDIfact"), (std::vector<std::string>{"a b.xbrl"}));

  w.boxen.service.clear();
  r = Bericht("ERF2");
  r.VerzendStatus = 7;
  ASSERT_TRUE(Tvm::ZetInTVM(r, kXbrl, {}, termijn));
  calls = w.boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  // The same return again: the new record replaces the older one, and the
  // sender is told which send it replaced and that its file went.
  EXPECT_EQ(calls[0].text,
            "Verzending in TVM geplaatst.\r\nfoutieve verzendStatus 7\r\n"
            "Deze verzending vervangt in de wachtrij een eerdere verzending van dezelfde aangifte (verzendbestand "
            "a b, J. de Vries, aangifte devries.erf, klaargezet op 12-12-2026 om 09:05).");
  ASSERT_EQ(Wachtrij().size(), 1u);
  EXPECT_EQ(Wachtrij()[0].BerichtID(), "ERF2");
}

// A send placed is said as a success: as information where the box only
// tells (the waiting send of this return it replaced, whose file went), as
// a warning where something is left for the user (a file that stays in the
// area unsent, an identifier that is not right, another file put under the
// send's name while the queue was written), as an error only where the
// send was not placed. One return sent again and again, each row after the
// one before; the queue's own box says it alike.
TEST_F(Overdracht, ASendPlacedIsSaidAsASuccessAndOnlyOneNotPlacedAsAnError) {
  namespace fs = std::filesystem;
  using platform::MsgKind;
  const std::string map = w.data + "Verzenden/EDIfact/";
  const std::string elders = w.dir.path().string() + "/elders.xbrl";
  struct Geval {
    const char* waarom;
    std::string id;
    std::function<void()> voor;  // what is done to the area before the send
    bool geplaatst;
    std::optional<MsgKind> soort;  // the box, or none
    const char* begin;             // how its text begins
    std::string ook = "";          // what it also says
  };
  const Geval gevallen[] = {
      {"the return's first send: nothing to say", "ErfBel2021_12345678201", [] {}, true, std::nullopt, ""},
      {"sent again, replacing the waiting send, whose file went", "ErfBel2021_12345678202", [] {}, true,
       MsgKind::Information, "Verzending in TVM geplaatst.\r\nDeze verzending vervangt in de wachtrij"},
      {"sent again, replacing a send whose file is a link now: it stays unsent", "ErfBel2021_12345678203",
       [&] {
         TvmWereld::Schrijf(elders, "elders");
         fs::remove(map + "ErfBel2021_12345678202.xbrl");
         fs::create_symlink(elders, map + "ErfBel2021_12345678202.xbrl");
       },
       true, MsgKind::Warning, "Verzending in TVM geplaatst.\r\nDeze verzending vervangt in de wachtrij"},
      {"an identifier that is not right, placed all the same", "ErfBel-2021 4", [] {}, true, MsgKind::Warning,
       "Verzending in TVM geplaatst.\r\nBericht identificatie niet Ok (ErfBel-2021 4)"},
      {"an identifier no file can bear: not placed", "ErfBel/2021", [] {}, false, MsgKind::Error,
       "De aangifte kon niet klaar worden gezet voor verzending:"},
      {"sent again while a copy of the return made ready at the same moment takes the send's name: the queue "
       "sends that file, not this send",
       "ErfBel2021_12345678206",
       [&] {
         Tvm::test_hooks::ZetWachtrijStap([&](const std::string& stap) {
           if (stap != "gelezen") return;
           TvmWereld::Schrijf(map + "kopie.xbrl", "<?xml version=\"1.0\"?><xbrl/>\r\n");
           fs::rename(map + "kopie.xbrl", map + "ErfBel2021_12345678206.xbrl");
         });
       },
       true, MsgKind::Warning, "Verzending in TVM geplaatst.\r\nDeze verzending vervangt in de wachtrij",
       "\r\nHet verzendbestand " + map + "ErfBel2021_12345678206.xbrl is na het plaatsen vervangen door een "
       "bestand van gebruiker "},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    g.voor();
    w.boxen.service.clear();
    TTermijn termijn;
    {
      struct ZonderStap {
        ~ZonderStap() { Tvm::test_hooks::ZetWachtrijStap({}); }
      } zonderStap;
      EXPECT_EQ(Tvm::ZetInTVM(Bericht(g.id), kXbrl, {}, termijn), g.geplaatst);
    }
    const auto calls = w.boxen.service.calls();
    ASSERT_EQ(calls.size(), g.soort ? 1u : 0u);
    if (!g.soort) continue;
    EXPECT_EQ(calls[0].kind, *g.soort) << calls[0].text;
    EXPECT_EQ(calls[0].text.rfind(g.begin, 0), 0u) << calls[0].text;
    EXPECT_NE(calls[0].text.find(g.ook), std::string::npos) << calls[0].text;
  }
  EXPECT_EQ(TvmWereld::Lees(elders), "elders");

  // The queue's own box: what a written queue replaced is information.
  w.boxen.service.clear();
  TTermijn termijn;
  ASSERT_TRUE(Tvm::ZetInWachtrij(Tvm::MaakStatusRec(Bericht("ErfBel2021_12345678205")), termijn));
  const auto calls = w.boxen.service.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, MsgKind::Information) << calls[0].text;
  EXPECT_EQ(calls[0].text.rfind("Deze verzending vervangt in de wachtrij", 0), 0u) << calls[0].text;
}

TEST_F(Overdracht, OnbruikbareIdentificatieWordtGeweigerd) {
  TTermijn termijn;
  for (const std::string& id : {std::string(), std::string(23, 'A'), std::string("."), std::string(".."),
                               std::string("a/b"), std::string("a\tb"), std::string("../../x")}) {
    SCOPED_TRACE(id);
    w.boxen.service.clear();
    EXPECT_FALSE(Tvm::ZetInTVM(Bericht(id), kXbrl, {}, termijn));
    const auto calls = w.boxen.service.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "De aangifte kon niet klaar worden gezet voor verzending:\r\nBericht identificatie niet Ok (" + id + ")");
  }
  EXPECT_TRUE(w.Bestanden("Verzenden/EDIfact").empty());
  EXPECT_TRUE(Wachtrij().empty());
}

TEST_F(Overdracht, AlleenWitruimteIsLeeg) {
  TTermijn termijn;
  std::string melding;
  EXPECT_FALSE(Tvm::ZetInTVM(Bericht("ERF1"), {"  \r\n\t", ""}, {}, melding, termijn));
  EXPECT_EQ(melding, "Fout bij plaatsen in TVM:\r\nVerzendbestand niet gevuld");
  EXPECT_TRUE(w.Bestanden("Verzenden/EDIfact").empty());
}

TEST_F(Overdracht, BelastingNummerPerSoort) {
  TTermijn termijn;
  struct G {
    int soort, volgnummer, programID;
    const char* nummer;
    int soortNa;
  };
  const G gevallen[] = {
      {2, 3, 202, "123456782L03", 2},  {2, 123, 202, "123456782L123", 2}, {3, 7, 202, "123456782B07", 3},
      {4, 0, 202, "123456782V", 4},    {6, 0, 202, "", 6},                {11, 5, 202, "123456782", 11},
      {0, 1, 16, "123456782L01", 2},   {0, 1, 15, "123456782B01", 5},     {0, 0, 202, "123456782", 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.nummer);
    std::filesystem::remove(w.data + "Status/Waiting.bpi");
    TVerzendStatusRec r = Bericht("ERF" + std::to_string(g.soort) + "x" + std::to_string(g.volgnummer));
    r.BelastingNummerSoort = g.soort;
    r.Volgnummer = g.volgnummer;
    r.ProgramID = g.programID;
    std::string melding;
    ASSERT_TRUE(Tvm::ZetInTVM(r, kXbrl, {}, melding, termijn)) << melding;
    const auto q = Wachtrij();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].BelastingNummer(), g.nummer);
    EXPECT_EQ(q[0].BelastingNummerSoort(), g.soortNa);
  }
}

TEST_F(Overdracht, BijlageWordtNaastBerichtBewaard) {
  TTermijn termijn;
  std::string melding;
  ASSERT_TRUE(Tvm::ZetInTVM(Bericht("ERF1"), kXbrl, {"Verslag van de aangifte", "regel 2"}, melding, termijn)) << melding;
  const auto verslagen = w.Bestanden("Verzendverslagen");
  ASSERT_EQ(verslagen.size(), 1u);
  EXPECT_EQ(verslagen[0].rfind("ERF1.", 0), 0u);
}

TEST(OverdrachtDatabase, Status10SchrijftStatusbestand) {
  TTermijn termijn;
  StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5);
  TvmWereld w("db");
  TVerzendStatusRec r = Bericht("ERF1");
  r.VerzendStatus = 10;
  r.BerichtIDPartner = "ERF1P";
  std::string melding;
  ASSERT_TRUE(Tvm::ZetInTVM(r, kXbrl, {}, melding, termijn)) << melding;
  EXPECT_FALSE(std::filesystem::exists(w.data + "Status/Waiting.bpi"));
  TIniFile ini(w.data + "Verzenden/EDIfact/ERF1.sts");
  std::vector<std::string> regels;
  ini.ReadSectionValues("TvmStatus", regels);
  EXPECT_EQ(regels, (std::vector<std::string>{
                        "BerichtID=ERF1", "Naam=J. de Vries", "Achternaam=Vries", "FiNummer=123456782",
                        "Bestandsnaam=devries.erf", "AanmaakDatum=12122026", "AanmaakTijd=0905", "Jaar=2021",
                        "Periode=40", "BelastingNummer=123456782", "ProgramID=202", "Runnummer=1", "GebruikPin=",
                        "VerzendMedium=d", "KlantAkkoordVia=0", "BerichtIDPartner=ERF1P"}));

  // Status 100 appends to the queue in database mode too.
  r.VerzendStatus = 100;
  r.BerichtID = "ERF2";
  ASSERT_TRUE(Tvm::ZetInTVM(r, kXbrl, {}, melding, termijn)) << melding;
  EXPECT_EQ(std::filesystem::file_size(w.data + "Status/Waiting.bpi"), 753u);
  StrTypes::LosVasteKlok();
}

// A status file that cannot be written (a folder stands under its name):
// the send file goes again, and the message says so and that the return
// can be sent later.
TEST(OverdrachtDatabase, AStatusFileNotWrittenTakesTheSendFileBackAndSaysSo) {
  TTermijn termijn;
  TvmWereld w("db");
  std::filesystem::create_directories(w.data + "Verzenden/EDIfact/ERF3.sts");
  TVerzendStatusRec r = Bericht("ERF3");
  r.VerzendStatus = 10;
  std::string melding;
  EXPECT_FALSE(Tvm::ZetInTVM(r, kXbrl, {}, melding, termijn));
  const std::string bestand = w.data + "Verzenden/EDIfact/ERF3.xbrl";
  EXPECT_EQ(melding.rfind("Kon statusbestand niet schrijven: " + w.data + "Verzenden/EDIfact/ERF3.sts\r\n", 0), 0u)
      << melding;
  const std::string slot = "\r\nHet verzendbestand " + bestand +
                           " is weer verwijderd.\r\nU kunt de aangifte later opnieuw verzenden met Verzendbestand "
                           "aanmaken.";
  EXPECT_EQ(melding.size() > slot.size() ? melding.substr(melding.size() - slot.size()) : melding, slot);
  EXPECT_FALSE(std::filesystem::exists(bestand));
}

// The modes of everything the hand-over makes in the sending area: private
// to the user, or to the office's group where the area is shared; and no
// lock file outlives the hand-over.
class Modi : public ::testing::TestWithParam<bool> {};

mode_t Modus(const std::string& pad) {
  struct stat st {};
  EXPECT_EQ(::lstat(pad.c_str(), &st), 0) << pad;
  return st.st_mode & 07777;
}

// Handed over as the user, in a child: where the area is shared, a member
// of the office's group (bxkantoor, with bxcollega in it).
TEST_P(Modi, ElkBestandEnElkeMapInHetVerzendgebied) {
  if (!TestAccountsActive()) GTEST_SKIP() << "needs the tests' own accounts (root): the hand-over runs as the user";
  const TGebruiker& gebruiker = testaccounts::kGebruiker;
  const bool gedeeld = GetParam();
  StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5);
  const mode_t oud = ::umask(022);
  {
    TvmWereld w("db");
    GeefAan(w.dir.path(), gebruiker.uid);
    openForOtherUsers(w.dir.path());
    if (gedeeld) {
      ASSERT_EQ(::chown(w.data.c_str(), gebruiker.uid, testaccounts::kKantoor), 0);
      ASSERT_EQ(::chmod(w.data.c_str(), 02770), 0);
    }
    std::optional<ThuisVanGebruiker> vanGebruiker(gebruiker.uid);
    const TKindUitkomst kind = AlsGebruiker(gebruiker, [&] {
      TTermijn termijn;
      TVerzendStatusRec status = Bericht("ERF1");
      status.VerzendStatus = 10;
      std::string melding;
      if (!Tvm::ZetInTVM(status, kXbrl, {"Verslag"}, melding, termijn)) return "ERF1: " + melding;
      TVerzendStatusRec wachtrij = Bericht("ERF2");
      if (!Tvm::ZetInTVM(wachtrij, kXbrl, {}, melding, termijn)) return "ERF2: " + melding;
      return std::string("overgedragen");
    });
    vanGebruiker.reset();
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    ASSERT_EQ(kind.tekst, "overgedragen");

    const mode_t map = gedeeld ? 02770 : 0700;
    const mode_t bestand = gedeeld ? 0660 : 0600;
    const struct {
      const char* pad;
      mode_t modus;
    } verwacht[] = {
        {"Status", map},
        {"Status/Waiting.bpi", bestand},
        {"Status/Waiting.inf", bestand},
        {"Verzenden", map},
        {"Verzenden/EDIfact", map},
        {"Verzenden/EDIfact/ERF1.xbrl", bestand},
        {"Verzenden/EDIfact/ERF1.sts", bestand},
        {"Verzenden/EDIfact/ERF2.xbrl", bestand},
        {"Verzendverslagen", map},
    };
    for (const auto& v : verwacht) EXPECT_EQ(Modus(w.data + v.pad), v.modus) << v.pad;
    // The user's, and in the office's group, also where the folder would
    // not pass it on.
    for (const auto& v : verwacht) {
      struct stat st {};
      if (::lstat((w.data + v.pad).c_str(), &st) != 0) continue;
      EXPECT_EQ(st.st_uid, gebruiker.uid) << v.pad;
      if (gedeeld) {
        EXPECT_EQ(st.st_gid, testaccounts::kKantoor) << v.pad;
      }
    }
    for (const auto& v : w.Bestanden("Verzendverslagen")) EXPECT_EQ(Modus(w.data + "Verzendverslagen/" + v), bestand) << v;
    // Nothing else, and no lock file anywhere in the area.
    for (const auto& e : std::filesystem::recursive_directory_iterator(w.data)) {
      const std::string naam = e.path().filename().string();
      EXPECT_EQ(naam.find(".lock"), std::string::npos) << e.path();
    }
  }
  ::umask(oud);
  StrTypes::LosVasteKlok();
}

INSTANTIATE_TEST_SUITE_P(Verzendgebied, Modi, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gedeeld" : "Prive"; });

// A reports document and a queue that are there already are replaced with
// their own rights: the mode, and every entry of the ACL someone gave
// them, never the mode of a new file.
TEST(Rechten, EenVervangenVerslagEnEenVervangenWachtrijHoudenModusEnAcl) {
  TTermijn termijn;
  StrTypes::ZetVasteKlok(2026, 12, 12, 9, 5);
  std::string verslag;
  {
    // The reports document's name, as a first send gives it.
    TvmWereld eerst;
    std::string melding;
    ASSERT_TRUE(Tvm::ZetInTVM(Bericht("ERF1"), kXbrl, {"Verslag"}, melding, termijn)) << melding;
    ASSERT_EQ(eerst.Bestanden("Verzendverslagen").size(), 1u);
    verslag = "Verzendverslagen/" + eerst.Bestanden("Verzendverslagen")[0];
  }
  TvmWereld w;
  if (!acl::Ondersteund(w.data.substr(0, w.data.size() - 1))) GTEST_SKIP() << "this file system keeps no ACLs";
  // A colleague's entry someone gave both, its mask letting it read and
  // write (the mode's group bits), nothing for everyone else.
  const std::vector<acl::Regel> regels = {{acl::Eigenaar, 6}, {acl::Gebruiker, 6, 61002}, {acl::EigenGroep, 4},
                                          {acl::Masker, 6}, {acl::Anderen, 0}};
  for (const char* pad : {"Status/Waiting.bpi", ""}) {
    const std::string p = w.data + (*pad ? std::string(pad) : verslag);
    TvmWereld::Schrijf(p, *pad ? "" : "oud verslag");
    ASSERT_EQ(acl::Zet(p, regels), 0) << p;
  }
  std::string melding;
  ASSERT_TRUE(Tvm::ZetInTVM(Bericht("ERF1"), kXbrl, {"Verslag"}, melding, termijn)) << melding;
  for (const std::string& pad : {std::string("Status/Waiting.bpi"), verslag}) {
    SCOPED_TRACE(pad);
    EXPECT_EQ(Modus(w.data + pad), 0660u);
    EXPECT_EQ(acl::Lees(w.data + pad), regels);
  }
  EXPECT_EQ(TvmWereld::Lees(w.data + "Status/Waiting.bpi").size(), 753u);
  EXPECT_NE(TvmWereld::Lees(w.data + verslag), "oud verslag");
  StrTypes::LosVasteKlok();
}

}  // namespace

namespace {

std::string AlsQueueBytes(const TStatusRec& r) {
  return std::string(reinterpret_cast<const char*>(r.Bytes().data()), TStatusRec::Grootte);
}

}  // namespace

// A send file under a name another send still needs keeps its bytes: the
// hand-over refuses and says why, so the caller can take another name. The
// queue's earlier send of the same return is no exception: the queue
// replaces its record only once the new send's is in, and until then the
// file is the earlier send's. A file under the name while the queue cannot
// be read may be one the queue names: it is left as well.
TEST_F(Overdracht, EenNaamDieEenAndereVerzendingNodigHeeftWordtNietOverschreven) {
  const std::string id = "ErfBel2021_12345678201";
  const std::string bestand = w.data + "Verzenden/EDIfact/" + id + ".xbrl";
  const std::string eerste = "de eerste verzending\r\n";
  const std::string tekst = kXbrl[0] + "\r\n";
  TStatusRec zelfde = Tvm::MaakStatusRec(Bericht(id));
  TStatusRec ander = zelfde;
  ander.SetJaar(2020);  // another return's send under the same name
  struct Geval {
    const char* waarom;
    std::function<void()> zet;
    Tvm::TNaamGebruik gebruik;
    const char* woorden;  // in the refusal ("" : placed)
  };
  int gehouden = -1;
  const Geval gevallen[] = {
      {"the module took it into its processing list",
       [&] { TvmWereld::Schrijf(w.data + "Status/Processing.bpi", AlsQueueBytes(zelfde)); }, Tvm::TNaamGebruik::Bezet,
       "de verzendmodule heeft een verzending onder deze naam in verwerking"},
      {"another send is placing it now",
       [&] {
         TvmWereld::Schrijf(Tvm::PlaatsingenMap() + id + ".plaatsing", "wordt geplaatst\n");
         gehouden = ::open((Tvm::PlaatsingenMap() + id + ".plaatsing").c_str(), O_RDONLY | O_CLOEXEC);
         ASSERT_EQ(::flock(gehouden, LOCK_EX | LOCK_NB), 0);
       },
       Tvm::TNaamGebruik::Bezet, "een andere verzending plaatst dit bestand nu"},
      {"the queue names it for another return",
       [&] { TvmWereld::Schrijf(w.data + "Status/Waiting.bpi", AlsQueueBytes(ander)); }, Tvm::TNaamGebruik::Bezet,
       "de wachtrij noemt het voor een andere aangifte"},
      {"the processing list cannot be read (a damaged record)",
       [&] { TvmWereld::Schrijf(w.data + "Status/Processing.bpi", std::string(100, 'x')); },
       Tvm::TNaamGebruik::Onbekend, "kon niet worden gelezen"},
      {"an earlier send of the same return still waits (a copy's, with the same counter)",
       [&] { TvmWereld::Schrijf(w.data + "Status/Waiting.bpi", AlsQueueBytes(zelfde)); }, Tvm::TNaamGebruik::Bezet,
       "de wachtrij noemt het voor een eerdere verzending van deze aangifte"},
      {"the queue is marked in use by the module and names it: looked at as it stands",
       [&] {
         TvmWereld::Schrijf(w.data + "Status/Waiting.bpi", AlsQueueBytes(zelfde));
         TvmWereld::Schrijf(w.data + "Status/Waiting.inf", std::string("\x01\0\0\0\0", 5));
       },
       Tvm::TNaamGebruik::Bezet, "de wachtrij noemt het voor een eerdere verzending van deze aangifte"},
      {"the queue is marked in use and cut short (a writer at work), a file under the name",
       [&] {
         TvmWereld::Schrijf(w.data + "Status/Waiting.bpi", AlsQueueBytes(zelfde).substr(0, 400));
         TvmWereld::Schrijf(w.data + "Status/Waiting.inf", std::string("\x01\0\0\0\0", 5));
       },
       Tvm::TNaamGebruik::Bezet,
       "er staat al een verzendbestand onder deze naam en de wachtrij "},
      {"the queue has a damaged record, a file under the name",
       [&] { TvmWereld::Schrijf(w.data + "Status/Waiting.bpi", std::string(100, 'x')); }, Tvm::TNaamGebruik::Bezet,
       " kon niet worden gelezen om na te gaan of een andere verzending het nog nodig heeft"},
      {"a file under the name that nothing names (left by no send of this program's) is replaced",
       [] {}, Tvm::TNaamGebruik::Vrij, ""},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    TTermijn termijn;
    std::filesystem::remove_all(w.data + "Status");
    std::filesystem::remove_all(Tvm::PlaatsingenMap());
    TvmWereld::Schrijf(bestand, eerste);
    g.zet();
    std::string melding;
    Tvm::TNaamGebruik gebruik = Tvm::TNaamGebruik::Vrij;
    const bool gelukt = Tvm::ZetTekstInTVM(Bericht(id), tekst, nullptr, melding, termijn, &gebruik);
    if (gehouden >= 0) ::close(gehouden);
    gehouden = -1;
    EXPECT_EQ(gebruik, g.gebruik);
    if (*g.woorden) {
      EXPECT_FALSE(gelukt);
      EXPECT_EQ(melding.rfind("Het verzendbestand " + id + " is niet aangemaakt: ", 0), 0u) << melding;
      EXPECT_NE(melding.find(g.woorden), std::string::npos) << melding;
      EXPECT_EQ(TvmWereld::Lees(bestand), eerste);
    } else {
      EXPECT_TRUE(gelukt) << melding;
      EXPECT_EQ(TvmWereld::Lees(bestand), tekst);
      ASSERT_EQ(Wachtrij().size(), 1u);
      EXPECT_EQ(Wachtrij()[0].BerichtID(), id);
    }
  }
}
