/*
 * Checks the search for tuples that occur more than once with the same content. Small helpers fill
 * a dictionary by opening a tuple, adding facts and closing it again, after which the checker
 * walks the fact tree and collects its messages. The cases settle what counts as equal, that equal
 * tuples must share the same parent, and how a progress callback ends the search early. Nearly
 * every test works on a dictionary of its own; the last one runs the check on a complete return
 * and needs a pinned clock.
 */
#include "xbrl/engine/dubbel.h"

#include <gtest/gtest.h>

#include "erven2021_fixture.h"
#include "xbrl/return2021/dubbelerven.h"

using namespace returndata;
using namespace erven2021fixture;

namespace {

constexpr unsigned kBank = 16115, kRekening = 16118, kSaldo = 16120;
constexpr unsigned kVerkrijger = 16501, kVerkrijgerNummer = 16513, kLegaat = 16526, kLegaatOmschrijving = 16529,
                   kLegaatWaarde = 16531;

// The facts land in the tuple that is open, so the order is push, add, pull. A failed ASSERT
// leaves this helper but not the test that called it.
void Bank(TTaxData& d, const std::string& rekening, const std::string& saldo) {
  d.PushNode(kBank, "");
  ASSERT_TRUE(d.AddFact(kRekening, rekening));
  ASSERT_TRUE(d.AddFact(kSaldo, saldo));
  ASSERT_TRUE(d.PullNode(kBank));
}

// Must be called while an acquirer is open, since 16526 is a member of 16501.
void Legaat(TTaxData& d, const std::string& omschrijving, const std::string& waarde) {
  d.PushNode(kLegaat, "");
  ASSERT_TRUE(d.AddFact(kLegaatOmschrijving, omschrijving));
  ASSERT_TRUE(d.AddFact(kLegaatWaarde, waarde));
  ASSERT_TRUE(d.PullNode(kLegaat));
}

// The given root name becomes the start of the path in each message. The result is passed on only
// when the caller asks for it.
std::vector<std::string> Scan(TTaxData& d, bool* resultaat = nullptr) {
  TXbrlDubbelCust check;
  const bool r = check.CheckDuplicates(*d.FactTree(), "xbrli:xbrl", ErvenConcepts(), nullptr);
  if (resultaat) *resultaat = r;
  return check.Meldingen();
}

TEST(DubbeleTuples, GelijkeBanktegoedenEenMelding) {
  TErven_Custom d;
  Bank(d, "NL01BANK0123456789", "1000");
  Bank(d, "NL01BANK0123456789", "1000");
  Bank(d, "NL01BANK0123456789", "1000");  // a third adds no second message
  Bank(d, "NL02BANK0123456789", "1000");
  bool r = false;
  const auto m = Scan(d, &r);
  // True means that the search ran to its end, not that nothing was found: here it comes with a
  // message.
  EXPECT_TRUE(r);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0],
            "Meerdere regels met dezelfde inhoud (xbrli:xbrl/bd-t-ext1:BankBalancesSpecification/|"
            "NL01BANK0123456789 1000) in \"Banktegoed\"");
}

// The account numbers differ only in "bank" against "BANK" and still count as the same content.
TEST(DubbeleTuples, HoofdletterverschilTeltNiet) {
  TErven_Custom d;
  Bank(d, "NL01bank0123456789", "1000");
  Bank(d, "NL01BANK0123456789", "1000");
  EXPECT_EQ(Scan(d).size(), 1u);
}

TEST(DubbeleTuples, ElkeTupleEenmaalGeenMelding) {
  TErven_Custom d;
  Bank(d, "NL01BANK0123456789", "1000");
  Bank(d, "NL01BANK0123456789", "1001");
  bool r = false;
  EXPECT_TRUE(Scan(d, &r).empty());
  EXPECT_TRUE(r);
}

// Values are joined with a blank: "NL1" + "23" is not "NL12" + "3".
TEST(DubbeleTuples, SamenvoegingMetSpatie) {
  // The contents compared are "NL1 23" and "NL12 3"; without the blank both would read "NL123".
  TErven_Custom d;
  Bank(d, "NL1", "23");
  Bank(d, "NL12", "3");
  EXPECT_TRUE(Scan(d).empty());
}

struct VerkrijgerMetLegaten {
  const char* nummer;
  std::vector<std::pair<const char*, const char*>> legaten;
};

void Verkrijgers(TTaxData& d, const std::vector<VerkrijgerMetLegaten>& lijst) {
  for (const auto& v : lijst) {
    d.PushNode(kVerkrijger, "");
    ASSERT_TRUE(d.AddFact(kVerkrijgerNummer, v.nummer));
    for (const auto& [o, w] : v.legaten) Legaat(d, o, w);
    ASSERT_TRUE(d.PullNode(kVerkrijger));
  }
}

TEST(DubbeleTuples, LegatenPerVerkrijger) {
  struct Geval {
    const char* naam;
    std::vector<VerkrijgerMetLegaten> verkrijgers;
    std::size_t meldingen;
  };
  // The path and values do not name the acquirer, so the key is the same text under both. The
  // parent has to be compared as well, and for every earlier owner of the key, not just the first.
  const Geval gevallen[] = {
      {"gelijke legaten onder twee verkrijgers",
       {{"111222333", {{"Auto", "5000"}}}, {"444555666", {{"Auto", "5000"}}}},
       0},
      {"dubbel legaat onder de eerste verkrijger",
       {{"111222333", {{"Auto", "5000"}, {"Auto", "5000"}}}, {"444555666", {}}},
       1},
      // The first owner of the key is not the only one that counts.
      {"dubbel legaat onder de tweede verkrijger",
       {{"111222333", {{"Auto", "5000"}}}, {"444555666", {{"Auto", "5000"}, {"Auto", "5000"}}}},
       1},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    TErven_Custom d;
    Verkrijgers(d, g.verkrijgers);
    const auto m = Scan(d);
    ASSERT_EQ(m.size(), g.meldingen);
    if (!m.empty()) {
      EXPECT_EQ(m[0],
                "Meerdere regels met dezelfde inhoud (xbrli:xbrl/bd-t-ext1:TransfereeTaxDeclarationSpecification/"
                "bd-t-ext1:LegacySpecification/|Auto 5000) in \"Legaat\"");
    }
  }
}

TEST(DubbeleTuples, VoortgangKanStoppen) {
  TErven_Custom d;
  // The number in each account keeps the tuples different, so the only message can be the one
  // about stopping.
  for (int i = 0; i < 25; ++i) Bank(d, "NL01BANK" + std::to_string(i), "1000");
  std::vector<std::pair<int, int>> aanroepen;
  TXbrlDubbelCust check;
  const bool r = check.CheckDuplicates(*d.FactTree(), "xbrli:xbrl", ErvenConcepts(),
                                       [&](bool& stop, int totaal, int gedaan) {
                                         // The callback is called after every ten tuples. At 10 it
                                         // lets the search go on, at 20 it stops it, and no
                                         // further call follows.
                                         aanroepen.emplace_back(totaal, gedaan);
                                         stop = gedaan >= 20;
                                       });
  EXPECT_FALSE(r);
  EXPECT_EQ(aanroepen, (std::vector<std::pair<int, int>>{{25, 10}, {25, 20}}));
  EXPECT_EQ(check.Meldingen(), (std::vector<std::string>{"Check op dubbele tuples is gestopt."}));
}

TEST(DubbeleTuples, RealistischeAangifteZonderDubbele) {
  PinKlokEnVersie();
  auto rd = RealistischeAangifte();
  TXbrlDblErven check(*rd);
  EXPECT_TRUE(check.Check(nullptr));
  // front() is evaluated only when the expectation fails, and then the list is not empty.
  EXPECT_TRUE(check.Meldingen().empty()) << check.Meldingen().front();
  // The checks above use EXPECT, so a failure does not skip these two calls and leave the pinned
  // state behind for other tests.
  StrTypes::LosVasteKlok();
  WisRekenresultaten();
}

}  // namespace
