#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/logfile.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "platform/ext80.h"
#include "recalc_fixtures.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/office.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/rubrics.h"
#include "tempdir.h"
#include "as_other_user.h"
#include "e20a_fixture.h"
#include "foundation/sharedfile.h"
#include "platform/errors.h"
#include "ingangen.h"
#include "koppelingen.h"
#include "tests/support/geweigerdemap.h"
#include "tests/support/overgeslagenrijen.h"
#include "tests/support/test_accounts.h"
#include "platform/whomaywrite.h"
#include "socketbestand.h"
#include "source_paths.h"
#include "testfiles.h"
#include "verkrijgersectie.h"

using namespace returndata;

namespace {

constexpr std::size_t kSectie8Leeg = 338 + 604 + 1600 + 2010 + 61400;  // texts all empty

std::string leesBestand(const std::string& pad) {
  EXPECT_TRUE(std::filesystem::is_regular_file(pad)) << pad;
  return testfiles::lees(pad);
}
void schrijfBestand(const std::string& pad, const std::string& bytes) { testfiles::schrijf(pad, bytes); }

void zetI32(std::string& b, std::size_t off, std::int32_t v) { std::memcpy(b.data() + off, &v, 4); }

// Offsets of the sections of a file (E21A) whose sections 1..3 are walked.
struct Secties {
  std::size_t s1 = 0, s2, s3, s4, s5, s6, s7, s8;
};

Secties zoekSecties(const std::string& b) {
  Secties s;
  std::size_t p = 0;
  auto loop = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const auto len = static_cast<std::uint8_t>(b[p]);
      p += len ? 2u + len : 1u;
    }
  };
  loop(150);
  s.s2 = p;
  loop(108);
  s.s3 = p;
  loop(80);
  s.s4 = p;
  s.s5 = s.s4 + 604;
  s.s6 = s.s5 + 1600;
  s.s7 = s.s6 + 2010;
  s.s8 = s.s7 + 61400;
  return s;
}

// A return with something in every section.
void vul(ReturnData& d) {
  d.AangifteTeksten.set(1, "10102021");
  d.AangifteTeksten.set(4, platform::W("één"));
  d.AangifteTeksten.set(150, std::string(40, 'z'));
  d.AangifteTekstRegels.set(1, 1, "eerste regel");
  d.AangifteTekstRegels.set(6, 18, std::string(79, 'q'));
  d.AangifteKeuzes.set(1, "j");
  d.AangifteKeuzes.set(80, "n");
  d.RubriekTotalen.set(4, 12345);
  d.AangifteTellers.set(0, 3);
  d.AangifteTellers.set(399, -7);
  d.AangifteBedragen.set(0, 1.25L);
  d.AangifteBedragen.set(200, -3.5L);
  d.OndernemingTabel.entry(1).set(TOndernemingRec::KGPercONDbijBof, 0.75L);
  d.OndernemingTabel.entry(40).data()[1534] = 0x5A;
  d.Verkrijger(0, 1).set(TVerkrijgerRec::Naam, "Jan de Vries");
  d.Verkrijger(0, 3).set(TVerkrijgerRec::Naam, "Piet");
  d.Verkrijger(1, 3).set(TVerkrijgerRec::Naam, "Partner van Piet");
  d.Verkrijger(0, 199).set(TVerkrijgerRec::Verschuldigd, 99);
  d.PensioenTabel.entry(1).data()[0] = 7;
  d.OnroerendeZaakTabel.entry(50).set(TOnroerendeZaakRec::VerhuurdDeel, 0.5L);
  d.OndernemingOvernameLangstlevende.entry(40).data()[40] = 0x11;
  d.Gereserveerd4300.data()[4299] = 0x22;
  d.PersoonTabel.entry(10).data()[155] = 1;
  for (int i = 1; i <= 3; ++i) {
    RecordView r = d.SpecificatieRegels.regel(i);
    r.set(TSpecRegelRec::InGebruik, 1);
    r.set(TSpecRegelRec::Rubriekcode, "340.00");
    r.set(TSpecRegelRec::Omschrijving, "rekening " + std::to_string(i));
    r.set(TSpecRegelRec::Bedrag, 1000 * i);
    r.set(TSpecRegelRec::Kolom1Waarde, 5.5L);
  }
  d.AantalSpecificatieregels = 4;
}

std::unique_ptr<ReturnData> gevuld() {
  auto d = ReturnData::create();
  vul(*d);
  return d;
}

// The state of a return as one byte string (everything a file holds).
std::string beeld(ReturnData& d) {
  std::string s;
  auto add = [&s](const std::uint8_t* p, std::size_t n) { s.append(reinterpret_cast<const char*>(p), n); };
  add(d.AangifteTeksten.data(), d.AangifteTeksten.size());
  add(d.AangifteTekstRegels.data(), d.AangifteTekstRegels.size());
  add(d.AangifteKeuzes.data(), d.AangifteKeuzes.size());
  add(d.RubriekTotalen.data(), d.RubriekTotalen.size());
  add(d.AangifteTellers.data(), d.AangifteTellers.size());
  add(d.AangifteBedragen.data(), d.AangifteBedragen.size());
  add(d.OndernemingTabel.data(), d.OndernemingTabel.size());
  for (int g = 0; g < 2; ++g)
    for (int n = 0; n < 200; ++n) add(d.Verkrijger(g, n).data(), 13330);
  for (const BlockRef& b : d.Sectie9Blokken()) add(b.data, b.size);
  for (int i = 1; i <= 1000; ++i) add(d.SpecificatieRegels.regel(i).data(), 186);
  s += std::to_string(d.AantalSpecificatieregels);
  return s;
}

std::vector<std::pair<int, int>> verkrijgerVolgorde(const std::string& b, std::size_t start, int aantal) {
  std::vector<std::pair<int, int>> v;
  for (int i = 0; i < aantal; ++i) {
    const std::size_t p = start + static_cast<std::size_t>(i) * 13330;
    v.emplace_back(static_cast<std::uint8_t>(b[p]), static_cast<std::uint8_t>(b[p + 1]));
  }
  return v;
}

}  // namespace

TEST(Aangiftebestand, EmptyReturnIs258222BytesWithTwoAcquirerRecords) {
  auto d = ReturnData::create();
  const std::string b = AangifteNaarBytes(*d);
  ASSERT_EQ(b.size(), kLegeE21AGrootte);
  EXPECT_EQ(b.size(), 338u + 604 + 1600 + 2010 + 61400 + 26660 + 165610);
  EXPECT_EQ(b.substr(0, 338), std::string(338, '\0'));
  EXPECT_EQ(verkrijgerVolgorde(b, kSectie8Leeg, 2), (std::vector<std::pair<int, int>>{{0, 199}, {1, 199}}));
  // The counters the writer sets, in memory and in the file.
  EXPECT_EQ(d->AangifteTellers.get(9), 1);
  EXPECT_EQ(d->AangifteTellers.get(189), 199);
  EXPECT_EQ(d->AangifteTellers.get(196), 1);
  std::int32_t stop;
  std::memcpy(&stop, b.data() + 338 + 604 + 4 * 189, 4);
  EXPECT_EQ(stop, 199);

  auto terug = ReturnData::create();
  terug->AangifteTeksten.set(3, "weg");  // replaced by the read
  AangifteUitBytes(b, false, *terug);
  EXPECT_TRUE(beeld(*terug) == beeld(*d));
  EXPECT_EQ(terug->AantalSpecificatieregels, 1);
}

TEST(Aangiftebestand, AcquirerSectionOrder) {
  auto d = ReturnData::create();
  d->Verkrijger(0, 1).set(TVerkrijgerRec::Naam, "een");
  d->Verkrijger(0, 3).set(TVerkrijgerRec::Naam, "drie");
  d->Verkrijger(1, 3).set(TVerkrijgerRec::Naam, "partner drie");
  d->Verkrijger(1, 7).set(TVerkrijgerRec::Verkrijging, 5);
  const std::string b = AangifteNaarBytes(*d);
  EXPECT_EQ(b.size(), kLegeE21AGrootte + 4 * 13330);
  EXPECT_EQ(verkrijgerVolgorde(b, kSectie8Leeg, 6),
            (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 3}, {1, 7}, {0, 199}, {1, 199}}));
}

TEST(Aangiftebestand, RecordsWithAnyDataAreWritten) {
  // A BSN alone, an address alone or a legacy alone is data too.
  auto d = ReturnData::create();
  d->Verkrijger(0, 5).sub(TVerkrijgerRec::Persoon).set(TPersoonRec::BSN, "111222333");
  d->Verkrijger(0, 6).sub(TVerkrijgerRec::Adres).set(TAdresRec::Straat, "Dorpsstraat");
  d->Verkrijger(1, 8).sub(TVerkrijgerRec::Legaten, 1).set(TLegaatRec::Waarde, 500);
  const std::string b = AangifteNaarBytes(*d);
  EXPECT_EQ(verkrijgerVolgorde(b, kSectie8Leeg, 5),
            (std::vector<std::pair<int, int>>{{0, 5}, {0, 6}, {1, 8}, {0, 199}, {1, 199}}));
  auto terug = ReturnData::create();
  AangifteUitBytes(b, false, *terug);
  EXPECT_EQ(terug->Verkrijger(0, 5).sub(TVerkrijgerRec::Persoon).get(TPersoonRec::BSN), "111222333");
  EXPECT_EQ(terug->Verkrijger(1, 8).sub(TVerkrijgerRec::Legaten, 1).get(TLegaatRec::Waarde), 500);
}

TEST(Aangiftebestand, FilledReturnRoundTripsByteIdentically) {
  auto d = gevuld();
  const std::string b1 = AangifteNaarBytes(*d);
  auto terug = ReturnData::create();
  AangifteUitBytes(b1, false, *terug);
  EXPECT_TRUE(AangifteNaarBytes(*terug) == b1);
  EXPECT_TRUE(beeld(*terug) == beeld(*d));
  EXPECT_EQ(terug->AangifteTeksten.get(4), platform::W("één"));
  EXPECT_EQ(terug->AangifteBedragen.get(200), -3.5L);
  EXPECT_EQ(terug->Verkrijger(1, 3).get(TVerkrijgerRec::Naam), "Partner van Piet");
  // The string encoding: "10102021" is 8, 8, then the characters.
  EXPECT_EQ(b1.substr(0, 10), std::string("\x08\x08", 2) + "10102021");
}

TEST(Aangiftebestand, LineGapsAreClosedUpOnSave) {
  auto d = gevuld();
  d->SpecificatieRegels.regel(2).set(TSpecRegelRec::InGebruik, 0);
  const std::string b = AangifteNaarBytes(*d);
  EXPECT_EQ(b.size() % 185, (b.size() - 2 * 185) % 185);
  auto terug = ReturnData::create();
  AangifteUitBytes(b, false, *terug);
  EXPECT_EQ(terug->AantalSpecificatieregels, 3);
  EXPECT_EQ(terug->SpecificatieRegels.regel(1).get(TSpecRegelRec::Omschrijving), "rekening 1");
  EXPECT_EQ(terug->SpecificatieRegels.regel(2).get(TSpecRegelRec::Omschrijving), "rekening 3");
  EXPECT_EQ(terug->SpecificatieRegels.regel(2).get(TSpecRegelRec::InGebruik), 1);
  EXPECT_FALSE(terug->SpecificatieRegels.inGebruik(3));
}

TEST(Aangiftebestand, AllThousandLinesAreRead) {
  auto d = ReturnData::create();
  for (int i = 1; i <= 1000; ++i) {
    d->SpecificatieRegels.regel(i).set(TSpecRegelRec::InGebruik, 1);
    d->SpecificatieRegels.regel(i).set(TSpecRegelRec::Bedrag, i);
  }
  d->AantalSpecificatieregels = 1001;
  const std::string b = AangifteNaarBytes(*d);
  EXPECT_EQ(b.size(), kLegeE21AGrootte + 1000 * 185);
  auto terug = ReturnData::create();
  AangifteUitBytes(b, false, *terug);
  EXPECT_EQ(terug->AantalSpecificatieregels, 1001);
  EXPECT_EQ(terug->SpecificatieRegels.regel(1000).get(TSpecRegelRec::Bedrag), 1000);
}

TEST(Aangiftebestand, StopNumberZeroEndsAfterPartnerRecord24) {
  auto d = ReturnData::create();
  d->Verkrijger(1, 24).set(TVerkrijgerRec::Naam, "vierentwintig");
  std::string b = AangifteNaarBytes(*d);
  // An older file: no stop number, and no records after [1][24].
  zetI32(b, 338 + 604 + 4 * 189, 0);
  b.erase(kSectie8Leeg + 13330, 2 * 13330);
  auto terug = ReturnData::create();
  AangifteUitBytes(b, false, *terug);
  EXPECT_EQ(terug->Verkrijger(1, 24).get(TVerkrijgerRec::Naam), "vierentwintig");
  EXPECT_EQ(terug->PersoonTabel.entry(1).get(TPersoonRec::Achternaam), "");
}

TEST(Aangiftebestand, RecordNumberAbove199IsSkipped) {
  auto d = ReturnData::create();
  d->Verkrijger(0, 2).set(TVerkrijgerRec::Naam, "twee");
  std::string b = AangifteNaarBytes(*d);
  b[kSectie8Leeg + 1] = static_cast<char>(230);
  auto terug = ReturnData::create();
  AangifteUitBytes(b, false, *terug);
  EXPECT_EQ(terug->Verkrijger(0, 2).get(TVerkrijgerRec::Naam), "");
}

// ---------------------------------------------------------------------------
// The file the size of what it holds: the recalculation writes check texts,
// flags and amounts into every acquirer slot, and those records are left
// out; a saved, read and recalculated return is the same return, and so is
// a file of before that holds every slot.

namespace {

// The slots whose record holds any input byte (before the recalculation)
// or carries data (after it): what the file must hold besides [0][199] and
// [1][199].
using Slots = std::vector<std::pair<int, int>>;

Slots MetInvoer(ReturnData& d) {
  Slots s;
  for (int n = 1; n <= 198; ++n)
    for (int g = 0; g <= 1; ++g)
      if (VerkrijgerHeeftInvoer(d.Verkrijger(g, n), g)) s.emplace_back(g, n);
  return s;
}

Slots Verwacht(const Slots& invoer, ReturnData& d) {
  Slots s;
  for (int n = 1; n <= 198; ++n)
    for (int g = 0; g <= 1; ++g)
      if (std::find(invoer.begin(), invoer.end(), std::pair<int, int>{g, n}) != invoer.end() ||
          VerkrijgerBevatGegevens(d.Verkrijger(g, n), g))
        s.emplace_back(g, n);
  s.emplace_back(0, 199);
  s.emplace_back(1, 199);
  return s;
}

// Reads bytes into the program's return (as a fresh start would) and
// recalculates it; the return's image.
std::string GelezenEnHerberekend(const std::string& bytes) {
  recalcfix::LegeAangifte();
  AangifteUitBytes(bytes, false, aangifte());
  HerberekenAangifte();
  EXPECT_TRUE(HerberekeningGeldig());
  return beeld(aangifte());
}

// An acquirer of whom only the address was typed, with the lines the
// acquirer dialog derives from it.
void AlleenAdres() {
  recalcfix::LegeAangifte();
  RecordView r = aangifte().Verkrijger(0, 4);
  r.set(TVerkrijgerRec::kgStraatVerk, "Dorpsstraat");
  r.set(TVerkrijgerRec::kgHuisnrVerk, "12");
  r.set(TVerkrijgerRec::kgPostcodeVerk, "3811AB");
  r.set(TVerkrijgerRec::kgWoonplaatsVerk, "Amersfoort");
  r.set(TVerkrijgerRec::Adresregel, "Dorpsstraat 12");
  r.set(TVerkrijgerRec::Woonplaatsregel, "3811AB  Amersfoort");
}

}  // namespace

TEST(Aangiftebestand, RecalculatedReturnsKeepOnlyRecordsWithInputOrData) {
  std::vector<recalcfix::Scenario> gevallen = recalcfix::AlleScenarios();
  gevallen.push_back({"an acquirer with only an address typed", &AlleenAdres});
  for (const recalcfix::Scenario& sc : gevallen) {
    SCOPED_TRACE(sc.naam);
    sc.bouw();
    ReturnData& d = aangifte();
    const Slots invoer = MetInvoer(d);
    HerberekenAangifte();
    ASSERT_TRUE(HerberekeningGeldig());
    const std::string bytes = AangifteNaarBytes(d);
    const std::string origineel = beeld(d);  // with the counters the writer sets
    EXPECT_EQ(verkrijgersectie::Records(bytes), Verwacht(invoer, d));
    // The file of before held every slot of a recalculated return.
    const std::string alleSlots = verkrijgersectie::MetAlleSlots(bytes, d);
    EXPECT_EQ(alleSlots.size() - bytes.size(), (2 * 199 - Verwacht(invoer, d).size()) * 13330);

    // Read back and recalculated: the same return, from the new file and
    // from the file with every slot.
    EXPECT_TRUE(GelezenEnHerberekend(bytes) == origineel);
    EXPECT_TRUE(AangifteNaarBytes(aangifte()) == bytes);
    EXPECT_TRUE(GelezenEnHerberekend(alleSlots) == origineel);
    EXPECT_TRUE(AangifteNaarBytes(aangifte()) == bytes);
  }
  recalcfix::LegeAangifte();
}

TEST(Aangiftebestand, RecalculatedEmptyReturnStaysTheEmptyReturnsSize) {
  recalcfix::LegeAangifte();
  HerberekenAangifte();
  const std::string bytes = AangifteNaarBytes(aangifte());
  // Past the texts (the date of death, the partner code and the texts the
  // recalculation fills), the file is as large as a new return's: the two
  // closing acquirer records and no others (it was 5,536,944 bytes).
  const std::size_t teksten = verkrijgersectie::Begin(bytes) - kSectie8Leeg;
  EXPECT_EQ(bytes.size(), kLegeE21AGrootte + teksten);
  EXPECT_LT(teksten, 100u);
  EXPECT_EQ(verkrijgersectie::Records(bytes), (Slots{{0, 199}, {1, 199}}));

  AlleenAdres();
  HerberekenAangifte();
  const std::string adres = AangifteNaarBytes(aangifte());
  EXPECT_EQ(adres.size(), bytes.size() + 13330);
  EXPECT_EQ(verkrijgersectie::Records(adres), (Slots{{0, 4}, {0, 199}, {1, 199}}));
  recalcfix::LegeAangifte();
}

// ---------------------------------------------------------------------------
// Damaged files: each gives the Dutch error and leaves the return as it was.

TEST(Aangiftebestand, CorruptFilesAreRefusedAndChangeNothing) {
  auto bron = gevuld();
  const std::string goed = AangifteNaarBytes(*bron);
  const Secties s = zoekSecties(goed);
  const std::size_t s9 = s.s8 + 5 * 13330;  // [0][1], [0][3], [1][3], [0][199], [1][199]
  const std::size_t s10 = s9 + 165610;
  ASSERT_EQ(goed.size(), s10 + 3 * 185);

  std::string nan(10, '\0');
  nan[7] = static_cast<char>(0xC0);
  nan[8] = static_cast<char>(0xFF);
  nan[9] = static_cast<char>(0x7F);
  std::string inf(10, '\0');
  inf[7] = static_cast<char>(0x80);
  inf[8] = static_cast<char>(0xFF);
  inf[9] = static_cast<char>(0xFF);

  // A file whose texts break the form every return file's texts have (or
  // that is empty) holds no return at all: it is no damaged return. One
  // that ends inside texts that keep the form is a return cut short.
  constexpr bool geenAangifte = true;
  struct Geval {
    const char* naam;
    std::function<void(std::string&)> maak;
    bool geen = false;
  };
  const std::vector<Geval> gevallen = {
      {"leeg bestand", [](std::string& b) { b.clear(); }, geenAangifte},
      {"afgebroken in sectie 1", [&](std::string& b) { b.resize(5); }},
      {"afgebroken in sectie 2", [&](std::string& b) { b.resize(s.s2 + 5); }},
      {"afgebroken in sectie 3", [&](std::string& b) { b.resize(s.s3 + 2); }},
      {"afgebroken in sectie 4", [&](std::string& b) { b.resize(s.s4 + 100); }},
      {"afgebroken in sectie 5", [&](std::string& b) { b.resize(s.s5 + 100); }},
      {"afgebroken in sectie 6", [&](std::string& b) { b.resize(s.s6 + 100); }},
      {"afgebroken in sectie 7", [&](std::string& b) { b.resize(s.s7 + 100); }},
      {"afgebroken in sectie 8", [&](std::string& b) { b.resize(s.s8 + 13330 + 5); }},
      {"zonder laatste verkrijger", [&](std::string& b) { b.resize(s9 - 13330); }},
      {"afgebroken in sectie 9", [&](std::string& b) { b.resize(s9 + 70000); }},
      {"onvolledige regel", [&](std::string& b) { b.resize(b.size() - 10); }},
      {"1.001 regels", [&](std::string& b) { b.append(998 * 185, '\0'); }},
      {"lengte boven 40", [&](std::string& b) { b[0] = 41; }, geenAangifte},
      {"tweede lengte anders", [&](std::string& b) { b[1] = 7; }, geenAangifte},
      {"regellengte boven 79", [&](std::string& b) { b[s.s2] = 80; }, geenAangifte},
      {"keuzelengte boven 1", [&](std::string& b) { b[s.s3] = 2; }, geenAangifte},
      {"stopnummer 5", [&](std::string& b) { zetI32(b, s.s5 + 4 * 189, 5); }},
      {"stopnummer 500", [&](std::string& b) { zetI32(b, s.s5 + 4 * 189, 500); }},
      {"lijst 2", [&](std::string& b) { b[s.s8] = 2; }},
      {"NaN in bedragen", [&](std::string& b) { b.replace(s.s6 + 50, 10, nan); }},
      {"oneindig in regel", [&](std::string& b) { b.replace(s10 + 185 + 165, 10, inf); }},
      {"NaN in onroerende zaak",
       [&](std::string& b) {
         // Section 9: 1200 + 810 + 216 + 265 + 265 + 1440 + 1000 + 1020 + 1130 + 550 + 1374
         b.replace(s9 + 9270 + 593, 10, nan);
       }},
      {"NaN in verkrijger", [&](std::string& b) { b.replace(s.s8 + 9662, 10, nan); }},
      {"te groot", [&](std::string& b) { b.resize(MaxAangiftebestandGrootte(false) + 1); }},
  };
  for (const Geval& g : gevallen) {
    std::string b = goed;
    g.maak(b);
    auto doel = ReturnData::create();
    doel->AangifteTeksten.set(2, "blijft staan");
    doel->Verkrijger(0, 9).set(TVerkrijgerRec::Naam, "blijft");
    const std::string voor = beeld(*doel);
    try {
      AangifteUitBytes(b, false, *doel, "test.E21A");
      ADD_FAILURE() << g.naam << ": no error";
    } catch (const EZylFouten& e) {
      const std::string m = e.what();
      const bool geen = dynamic_cast<const EGeenAangifte*>(&e) != nullptr;
      EXPECT_EQ(geen, g.geen) << g.naam << ": " << m;
      EXPECT_EQ(m.rfind(g.geen ? "Het bestand test.E21A is geen aangiftebestand: "
                               : "Het aangiftebestand test.E21A is beschadigd of onvolledig",
                        0),
                0u)
          << g.naam << ": " << m;
      EXPECT_EQ(m.find("beschadigd") == std::string::npos, g.geen) << g.naam << ": " << m;
    } catch (const std::exception& e) {
      ADD_FAILURE() << g.naam << ": " << e.what();
    }
    EXPECT_TRUE(beeld(*doel) == voor) << g.naam;
  }
  // The unchanged file still reads.
  auto doel = ReturnData::create();
  EXPECT_NO_THROW(AangifteUitBytes(goed, false, *doel));
}

TEST(Aangiftebestand, FuzzInputsGiveTheProgramsOwnError) {
  // Inputs kept from fuzzing the readers, one for each way a file can end
  // badly in the first sections; a crash input found later goes here too.
  const std::filesystem::path map = std::filesystem::path(BOEDIX_TEST_DATA_DIR) / "returnfile";
  int aantal = 0;
  for (const auto& f : std::filesystem::directory_iterator(map)) {
    std::string b;
    ASSERT_TRUE(platform::readWholeFile(f.path().string(), b));
    ++aantal;
    for (bool vorigJaar : {false, true}) {
      auto d = ReturnData::create();
      d->AangifteTeksten.set(1, "blijft");
      EXPECT_THROW(AangifteUitBytes(b, vorigJaar, *d), EZylFouten) << f.path();
      EXPECT_EQ(d->AangifteTeksten.get(1), "blijft");
    }
  }
  EXPECT_GE(aantal, 10);
}

// ---------------------------------------------------------------------------
// Files on disk.

class AangiftebestandOpSchijf : public ::testing::Test {
 protected:
  void SetUp() override {
    WisAangifte();
    WisSpecificatieregels();
    ConversieVorigJaar = false;
  }
  void TearDown() override {
    platform::test_hooks::failAtomicWriteAfter(-1);
    WisAangifte();
    WisSpecificatieregels();
    ConversieVorigJaar = false;
  }
  TempDir dir;
};

TEST_F(AangiftebestandOpSchijf, SaveAndReadBack) {
  vul(aangifte());
  ASSERT_TRUE(SchrijfAangiftebestand("  " + dir.file("aangifte") + " ", ""));
  const std::string verwacht = beeld(aangifte());
  const std::string pad = dir.file("aangifte.E21A");
  ASSERT_TRUE(std::filesystem::exists(pad));
  struct stat st;
  ASSERT_EQ(::stat(pad.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  WisAangifte();
  WisSpecificatieregels();
  int status = 5;
  ASSERT_TRUE(LeesAangiftebestand(dir.file("aangifte"), "", status));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(beeld(aangifte()) == verwacht);
}

TEST_F(AangiftebestandOpSchijf, MissingFileReturnsFalseAndChangesNothing) {
  aangifte().AangifteTeksten.set(1, "blijft");
  int status = 5;
  EXPECT_FALSE(LeesAangiftebestand(dir.file("bestaat-niet"), "", status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(aangifte().AangifteTeksten.get(1), "blijft");
  EXPECT_EQ(OpenFoutBestand("", dir.file("bestaat-niet.E21A")), ENOENT);
}

// Whether a file holds a return at all, from its own bytes as far as its
// texts go, before anything is asked or read: a text or nothing is none; a
// return cut short is a (damaged) return; a file that is not there or no
// regular file is left to the open, which says why.
TEST_F(AangiftebestandOpSchijf, AFileThatHoldsNoReturnIsToldByItsOwnBytes) {
  auto bron = gevuld();
  const std::string goed = AangifteNaarBytes(*bron);
  std::filesystem::create_directory(dir.file("map.E21A"));
  struct Rij {
    const char* naam;
    std::string inhoud;
    std::string hoe;
  };
  const Rij rijen[] = {
      {"tekst.E21A", "Memo: bel de notaris.\r\n", "wat erin staat, heeft niet de vorm van een aangifte"},
      {"leeg.E21A", "", "het is leeg"},
      {"goed.E21A", goed, ""},
      {"kort.E21A", goed.substr(0, 60), ""},
      {"afgekapt.E21A", goed.substr(0, goed.size() - 500), ""},
  };
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.naam);
    std::ofstream(dir.file(r.naam), std::ios::binary) << r.inhoud;
    EXPECT_EQ(GeenAangifteBestand(dir.file(r.naam)), r.hoe);
  }
  EXPECT_EQ(GeenAangifteBestand(dir.file("bestaat-niet.E21A")), "");
  EXPECT_EQ(GeenAangifteBestand(dir.file("map.E21A")), "");
}

TEST_F(AangiftebestandOpSchijf, ExistingFileThatCannotBeOpenedIsAnError) {
  std::filesystem::create_directory(dir.file("map.E21A"));
  aangifte().AangifteTeksten.set(1, "blijft");
  int status = 0;
  EXPECT_THROW(LeesAangiftebestand(dir.file("map"), "", status), EZylFouten);
  EXPECT_EQ(aangifte().AangifteTeksten.get(1), "blijft");
  EXPECT_NE(OpenFoutBestand("", dir.file("map.E21A")), 0);
}

// Anything but a regular file is refused before it is opened: a FIFO would
// block the open for good, a device (here through a link) would never end.
// The message is that of a file that cannot be read; nothing changes.
// A return in a colleague's folder that no longer lets the user in,
// reached four ways and shut two ways: the read names the folder as the
// user reached it, the folder that refuses and its owner, never the
// system's bare "Toegang geweigerd"; a return whose folder is gone is not
// there (false, nothing said). The file itself closed to the user: named
// with its owner, group and rights. Nothing of the open return changes.
// As the user (bxgebruiker), in a forked child.
TEST_F(AangiftebestandOpSchijf, AReturnBehindAFolderThatKeepsTheUserOutNamesTheFolderThatRefuses) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  const std::string bytes = AangifteNaarBytes(aangifte());
  aangifte().AangifteTeksten.set(1, "blijft");
  const auto lees = [](const geweigerdemap::Scene& s) {
    return s.AlsGebruiker([&]() -> std::string {
      int status = 0;
      std::string uit;
      try {
        uit = LeesAangiftebestand(s.pad + "/Jansen", "", status) ? "GELEZEN" : "NIET";
      } catch (const EZylFouten& e) {
        uit = std::string("FOUT ") + e.what();
      }
      return uit + "|" + aangifte().AangifteTeksten.get(1);
    });
  };
  TOvergeslagenRijen overgeslagen;
  for (const geweigerdemap::Geval& g : geweigerdemap::AlleGevallen()) {
    SCOPED_TRACE(g.waarom);
    const geweigerdemap::Scene s(g);
    if (!s.nietHier.empty()) {
      overgeslagen.Rij(g.waarom, s.nietHier);
      continue;
    }
    const std::filesystem::path bestand = s.gebied / "Jansen.E21A";
    std::ofstream(bestand, std::ios::binary) << bytes;
    ASSERT_EQ(::chown(bestand.c_str(), testaccounts::kCollega.uid, testaccounts::kKantoor), 0);
    ASSERT_EQ(::chmod(bestand.c_str(), 0660), 0);
    const std::string gedeeld = lees(s);
    if (gedeeld.rfind("SKIP:", 0) == 0) {
      overgeslagen.Rij(g.waarom, gedeeld.substr(5));
      continue;
    }
    EXPECT_EQ(gedeeld, "GELEZEN|") << "while shared";
    s.Weiger();
    const std::string geweigerd = lees(s);
    if (g.hoe == geweigerdemap::Hoe::Ontbreekt) {
      EXPECT_EQ(geweigerd, "NIET|blijft");
      continue;
    }
    EXPECT_EQ(geweigerd.rfind("FOUT Het aangiftebestand " + s.pad + "/Jansen.E21A kan niet worden bereikt: ", 0), 0u)
        << geweigerd;
    EXPECT_EQ(geweigerdemap::Toets(s, geweigerd), "");
    EXPECT_EQ(geweigerd.find("Toegang geweigerd"), std::string::npos) << geweigerd;
    EXPECT_EQ(geweigerd.substr(geweigerd.size() - 7), "|blijft") << "the open return stays";
  }
  // The file itself closed to the user, in a folder the user may enter.
  TempDir map;
  openForOtherUsers(map.path());
  const std::filesystem::path dicht = std::filesystem::canonical(map.path()) / "Jansen.E21A";
  std::ofstream(dicht, std::ios::binary) << bytes;
  ASSERT_EQ(::chown(dicht.c_str(), testaccounts::kCollega.uid, testaccounts::kCollega.gid), 0);
  ASSERT_EQ(::chmod(dicht.c_str(), 0600), 0);
  const TKindUitkomst kind = AlsGebruiker(testaccounts::kGebruiker, [&]() -> std::string {
    int status = 0;
    try {
      return LeesAangiftebestand((dicht.parent_path() / "Jansen").string(), "", status) ? "GELEZEN" : "NIET";
    } catch (const EZylFouten& e) {
      return e.what();
    }
  });
  ASSERT_TRUE(kind.beeindigd) << kind.code;
  EXPECT_EQ(kind.tekst, "Het bestand " + dicht.string() + " kan niet worden gelezen: het is van gebruiker bxcollega, groep " +
                            platform::groupName(testaccounts::kCollega.gid) +
                            ", rechten 0600, en deze gebruiker (bxgebruiker) mag het niet lezen. Vraag de eigenaar of "
                            "de beheerder om leesrechten.");
}

TEST_F(AangiftebestandOpSchijf, AFifoSocketOrDeviceIsRefusedBeforeItIsOpened) {
  ASSERT_EQ(::mkfifo(dir.file("fifo.E21A").c_str(), 0600), 0);
  const SocketBestand sok(dir.file("socket.E21A"));
  ASSERT_TRUE(sok.Gemaakt());
  std::filesystem::create_symlink("/dev/zero", dir.file("apparaat.E21A"));
  aangifte().AangifteTeksten.set(1, "blijft");
  for (const char* naam : {"fifo", "socket", "apparaat"}) {
    SCOPED_TRACE(naam);
    ::alarm(30);  // a read that blocks ends the test program instead of hanging it
    int status = 0;
    try {
      LeesAangiftebestand(dir.file(naam), "", status);
      ADD_FAILURE() << "read";
    } catch (const EZylFouten& e) {
      EXPECT_EQ(std::string(e.what()), "Het aangiftebestand " + dir.file(naam) + ".E21A kon niet worden gelezen.");
    }
    EXPECT_EQ(OpenFoutBestand("", dir.file(std::string(naam) + ".E21A")), EINVAL);
    ::alarm(0);
    EXPECT_EQ(aangifte().AangifteTeksten.get(1), "blijft");
  }
}

TEST_F(AangiftebestandOpSchijf, LowerCaseExtensionIsFoundUnderItsRealName) {
  vul(aangifte());
  const std::string bytes = AangifteNaarBytes(aangifte());
  schrijfBestand(dir.file("klein.e21a"), bytes);
  WisAangifte();
  int status = 0;
  ASSERT_TRUE(LeesAangiftebestand(dir.file("klein"), "", status));
  EXPECT_EQ(aangifte().AangifteTeksten.get(1), "10102021");
  EXPECT_EQ(OpenFoutBestand("", dir.file("klein.E21A")), 0);
  // Saving writes the same file, not a second one beside it.
  aangifte().AangifteTeksten.set(1, "gewijzigd");
  ASSERT_TRUE(SchrijfAangiftebestand(dir.file("klein"), ""));
  EXPECT_FALSE(std::filesystem::exists(dir.file("klein.E21A")));
  EXPECT_TRUE(leesBestand(dir.file("klein.e21a")) != bytes);
}

TEST_F(AangiftebestandOpSchijf, FailedSaveKeepsThePreviousFile) {
  vul(aangifte());
  ASSERT_TRUE(SchrijfAangiftebestand(dir.file("a"), ""));
  const std::string voor = leesBestand(dir.file("a.E21A"));
  aangifte().AangifteTeksten.set(1, "nieuw");
  platform::test_hooks::failAtomicWriteAfter(1000);
  EXPECT_THROW(SchrijfAangiftebestand(dir.file("a"), ""), EZylFouten);
  platform::test_hooks::failAtomicWriteAfter(-1);
  EXPECT_TRUE(leesBestand(dir.file("a.E21A")) == voor);
  // Nothing else was left in the folder.
  int aantal = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++aantal;
  EXPECT_EQ(aantal, 1);
}

TEST_F(AangiftebestandOpSchijf, SaveIntoMissingFolderIsAnError) {
  EXPECT_THROW(SchrijfAangiftebestand(dir.file("geen/map/a"), ""), EZylFouten);
}

TEST_F(AangiftebestandOpSchijf, ConversionFlagIsClearedOnEveryWayOut) {
  // Not found.
  try {
    ConverteerVorigJaarAangifte(dir.file("oud"), dir.file("nieuw"));
    FAIL();
  } catch (const EZylFouten& e) {
    EXPECT_EQ(std::string(e.what()), "De aangifte (" + dir.file("oud") + ") werd niet gevonden");
  }
  EXPECT_FALSE(ConversieVorigJaar);
  // Damaged.
  schrijfBestand(dir.file("oud.E20A"), "rommel");
  aangifte().AangifteTeksten.set(1, "blijft");
  EXPECT_THROW(ConverteerVorigJaarAangifte(dir.file("oud"), dir.file("nieuw")), EZylFouten);
  EXPECT_FALSE(ConversieVorigJaar);
  EXPECT_EQ(aangifte().AangifteTeksten.get(1), "blijft");
  EXPECT_FALSE(std::filesystem::exists(dir.file("nieuw.E21A")));
}

// The layout written out by hand: the string encoding, the counters the
// writer sets, the place and size of every block of section 9 and the first
// byte of a stored line.
TEST(Aangiftebestand, EveryBlockLiesWhereTheLayoutSaysItDoes) {
  auto d = ReturnData::create();
  d->AangifteTeksten.set(1, "abc");
  d->AangifteTekstRegels.set(1, 1, "r");
  d->AangifteKeuzes.set(1, "j");
  std::array<BlockRef, 25> blokken = d->Sectie9Blokken();
  for (std::size_t i = 0; i < blokken.size(); ++i) {
    blokken[i].data[0] = static_cast<std::uint8_t>(0x40 + i);
    blokken[i].data[blokken[i].size - 1] = static_cast<std::uint8_t>(0x80 + i);
  }
  RecordView r = d->SpecificatieRegels.regel(1);
  r.set(TSpecRegelRec::InGebruik, 1);
  r.set(TSpecRegelRec::Rubriekcode, "340.00");
  r.set(TSpecRegelRec::Bedrag, 4711);
  d->AantalSpecificatieregels = 2;

  const std::string b = AangifteNaarBytes(*d);
  auto byte = [&b](std::size_t p) { return static_cast<unsigned>(static_cast<std::uint8_t>(b[p])); };
  auto i32 = [&b](std::size_t p) {
    std::int32_t v;
    std::memcpy(&v, b.data() + p, 4);
    return v;
  };
  // Section 1: "abc" as 3, 3, 'a', 'b', 'c', then 149 empty texts.
  EXPECT_EQ(b.substr(0, 5), std::string("\3\3abc"));
  EXPECT_EQ(byte(5), 0u);
  const std::size_t s2 = 5 + 149;
  EXPECT_EQ(b.substr(s2, 3), std::string("\1\1r"));
  const std::size_t s3 = s2 + 3 + 107;
  EXPECT_EQ(b.substr(s3, 3), std::string("\1\1j"));
  const std::size_t s4 = s3 + 3 + 79;
  EXPECT_EQ(i32(s4), 2147483647);  // RubriekTotalen entry 0 after a reset
  const std::size_t s5 = s4 + 604;
  EXPECT_EQ(i32(s5 + 4 * 9), 1);
  EXPECT_EQ(i32(s5 + 4 * 189), 199);
  EXPECT_EQ(i32(s5 + 4 * 196), 1);
  const std::size_t s8 = s5 + 1600 + 2010 + 61400;
  EXPECT_EQ(verkrijgerVolgorde(b, s8, 2), (std::vector<std::pair<int, int>>{{0, 199}, {1, 199}}));
  const std::size_t s9 = s8 + 2 * 13330;
  const std::size_t grootte[25] = {1200, 810,  216,   265,  265,  1440, 1000, 1020, 1130, 550,  1374, 60550, 6330,
                                   6510, 41560, 28840, 92,  305,  71,   1932, 1850, 1560, 4300, 800,  1640};
  std::size_t p = s9;
  for (std::size_t i = 0; i < 25; ++i) {
    EXPECT_EQ(blokken[i].size, grootte[i]) << blokken[i].name;
    EXPECT_EQ(byte(p), 0x40 + i) << blokken[i].name;
    EXPECT_EQ(byte(p + grootte[i] - 1), 0x80 + i) << blokken[i].name;
    p += grootte[i];
  }
  EXPECT_EQ(p - s9, 165610u);
  // Section 10: bytes 1..185 of the line, the rubric code first.
  ASSERT_EQ(b.size(), p + 185);
  EXPECT_EQ(b.substr(p, 7), std::string("\6" "340.00"));
  EXPECT_EQ(i32(p + 129), 4711);
}

// A folder and a return whose names hold letters outside Windows-1252: the
// file is saved and read under its real name, the message shows that name
// (as the user interface shows it), and a full disk is named in Dutch.
TEST_F(AangiftebestandOpSchijf, NamesOutsideWindows1252AreTheRealFile) {
  const std::filesystem::path map = dir.path() / "Łodź";
  std::filesystem::create_directory(map);
  const std::string naam = (map / "erflater Şahin Győr").string();
  vul(aangifte());
  ASSERT_TRUE(SchrijfAangiftebestand(naam, ""));
  const std::string verwacht = beeld(aangifte());  // with the counters the save sets
  EXPECT_TRUE(std::filesystem::exists(naam + ".E21A"));
  int aantal = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++aantal;
  EXPECT_EQ(aantal, 1);  // no look-alike folder "?od?" beside it
  WisAangifte();
  WisSpecificatieregels();
  int status = 0;
  ASSERT_TRUE(LeesAangiftebestand(naam, "", status));
  EXPECT_TRUE(beeld(aangifte()) == verwacht);

  platform::test_hooks::failAtomicWriteAfter(0);
  try {
    SchrijfAangiftebestand(naam, "");
    ADD_FAILURE() << "no error";
  } catch (const EZylFouten& e) {
    const std::string tekst = e.what();
    EXPECT_NE(platform::cp1252ToUtf8Shown(tekst).find("Łodź/erflater Şahin Győr.E21A"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Er is onvoldoende ruimte op de schijf."), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find("No space"), std::string::npos) << tekst;
  }
}

// A length byte beyond its field: the name is cut at its first 0 byte (no
// 0 byte reaches comparisons or print), the file is read all the same, and
// the log gets one line for the read however many damaged texts it holds.
TEST_F(AangiftebestandOpSchijf, DamagedTextLengthIsCutAtTheFirstZeroAndLoggedOnce) {
  vul(aangifte());
  std::string bytes = AangifteNaarBytes(aangifte());
  for (const std::string& naam : {std::string("\x04Piet"), std::string("\x0CJan de Vries")}) {
    const auto pos = bytes.find(naam);
    ASSERT_NE(pos, std::string::npos);
    ASSERT_EQ(bytes.find(naam, pos + 1), std::string::npos);
    bytes[pos] = static_cast<char>(0xFF);
  }
  std::string log;
  wtAlg32::GetLogBestandsNaam(log);
  std::filesystem::remove(log);
  WisAangifte();
  AangifteUitBytes(bytes, false, aangifte(), "erflater.E21A");
  EXPECT_EQ(aangifte().Verkrijger(0, 3).get(TVerkrijgerRec::Naam), "Piet");
  EXPECT_EQ(aangifte().Verkrijger(0, 1).get(TVerkrijgerRec::Naam), "Jan de Vries");
  EXPECT_EQ(aangifte().Verkrijger(0, 3).get(TVerkrijgerRec::Naam), "Piet");
  std::string tekst;
  ASSERT_TRUE(platform::readWholeFile(log, tekst));
  // Piet is acquirer 0/3, the first damaged text the read meets.
  const auto eerste = tekst.find("Beschadigde tekst in het aangiftebestand erflater.E21A in verkrijger 0/3 op positie ");
  ASSERT_NE(eerste, std::string::npos) << tekst;
  EXPECT_EQ(tekst.find("Beschadigde tekst", eerste + 1), std::string::npos) << tekst;

  // The next read logs its own first damaged text.
  AangifteUitBytes(bytes, false, aangifte(), "erflater.E21A");
  EXPECT_EQ(aangifte().Verkrijger(0, 1).get(TVerkrijgerRec::Naam), "Jan de Vries");
  ASSERT_TRUE(platform::readWholeFile(log, tekst));
  EXPECT_NE(tekst.find("Beschadigde tekst", eerste + 1), std::string::npos) << tekst;
}

// A refused save names what it refused, before anything is made: a
// colleague's link on the way (a folder of the path) by its own path and
// owner, not as if it were the return's file; a FIFO, socket or folder
// under the return's name as such, with its owner where it is another
// user's, in the words the open uses. The refusal says a save that wrote
// nothing (ENietOpgeslagen): the save's box adds that the return stays open
// and can be saved elsewhere with Opslaan als. Acted in by the ordinary
// user.
TEST_F(AangiftebestandOpSchijf, ARefusedSaveNamesWhatItRefused) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  using namespace koppelingen;
  const std::string opslaanAls;  // the box's to say
  struct Geval {
    const char* waarom;
    std::function<void(const Scene&, const std::filesystem::path&)> maak;  // puts it at the return's name
    const char* map;                                                    // where the return goes, below the scene
    std::function<std::string(const Scene&)> reden;
  };
  const Geval gevallen[] = {
      {"a colleague's link on the way (the year's folder)",
       [](const Scene& s, const std::filesystem::path&) { Koppeling(s.kantoor / "2021", s.thuis, kCollega); },
       "kantoor/2021",
       [](const Scene& s) {
         return "De koppeling (symbolische link) " + (s.kantoor / "2021").string() + " (eigenaar: " + kCollegaNaam +
                ") wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of vervangen. Er is niets "
                "gemaakt of gewijzigd. Verwijder de koppeling of kies een andere naam.";
       }},
      {"a colleague's FIFO",
       [](const Scene&, const std::filesystem::path& p) {
         ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0);
         ASSERT_EQ(::lchown(p.c_str(), kCollega, kKantoorGroep), 0);
       },
       "kantoor",
       [&](const Scene&) {
         return "Onder deze naam staat een FIFO (named pipe) van een andere gebruiker (" + kCollegaNaam +
                "); die wordt niet gebruikt. Laat het verwijderen door de beheerder." + opslaanAls;
       }},
      {"the user's own FIFO in the user's home",
       [](const Scene&, const std::filesystem::path& p) {
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         ASSERT_EQ(::lchown(p.c_str(), kGebruiker, kGebruikerGroep), 0);
       },
       "thuis",
       [&](const Scene&) {
         return "Onder deze naam staat een FIFO (named pipe); die wordt niet gebruikt. Verwijder die." + opslaanAls;
       }},
      {"a colleague's socket",
       [](const Scene&, const std::filesystem::path& p) {
         SocketBestand sok(p.string());
         ASSERT_TRUE(sok.Gemaakt());
         ASSERT_EQ(::lchown(p.c_str(), kCollega, kKantoorGroep), 0);
       },
       "kantoor",
       [&](const Scene&) {
         return "Onder deze naam staat een verbindingsbestand (socket) van een andere gebruiker (" + kCollegaNaam +
                "); dat wordt niet gebruikt. Laat het verwijderen door de beheerder." + opslaanAls;
       }},
      {"a colleague's folder under the return's name",
       [](const Scene&, const std::filesystem::path& p) { Map(p, kCollega, kKantoorGroep, 02775); }, "kantoor",
       [&](const Scene&) {
         return "Onder deze naam staat een map van een andere gebruiker (" + kCollegaNaam +
                "); die wordt niet gebruikt. Laat het verwijderen door de beheerder." + opslaanAls;
       }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Scene s(02775);
    const std::filesystem::path map = s.dir.path() / g.map;
    const std::filesystem::path bestand = map / "Jansen.E21A";
    g.maak(s, bestand);
    const std::size_t kantoorVoor = Ingangen(s.kantoor), thuisVoor = Ingangen(s.thuis);
    vul(aangifte());
    const std::string naam = bestand.string().substr(0, bestand.string().size() - 5);
    const TKindUitkomst kind = InKind(
        [&] {
          try {
            SchrijfAangiftebestand(naam, "");
            return std::string("W");
          } catch (const ENietOpgeslagen& e) {
            return std::string("R") + e.what() + "|" + e.Reden();
          } catch (const EZylFouten& e) {
            return std::string("Z") + e.what() + "|" + e.Reden();
          }
        },
        20, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    const std::string reden = g.reden(s);
    EXPECT_EQ(kind.tekst, "RDe aangifte kon niet worden opgeslagen als " + bestand.string() + ":\r\n" + reden + "|" +
                              reden);
    // Nothing made or changed, where the name is or where the link points.
    EXPECT_EQ(Ingangen(s.kantoor), kantoorVoor);
    EXPECT_EQ(Ingangen(s.thuis), thuisVoor);
    EXPECT_EQ(Lees(s.geheim), "geheim van de gebruiker");
  }
}

// The return's save (Ctrl+S, the automatic save and Save As all come here)
// takes the program's one rule for links: a colleague's link in place of
// the user's return in an office folder (2775) or a sticky folder (1777),
// to a private file in the user's home, is refused naming the link and its
// owner, and the private file keeps its bytes; the user's own link in the
// user's own folder is followed (the target saved, the link kept). Acted
// in by the ordinary user in a forked child.
TEST_F(AangiftebestandOpSchijf, ASaveTakesTheUsersOwnLinkButNeverAColleagues) {
  if (!TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  using namespace koppelingen;
  struct Geval {
    const char* waarom;
    mode_t kantoorModus;
    bool vanCollega;  // else the user's own link, in the user's home
  };
  const Geval gevallen[] = {
      {"a colleague's link in a group folder (2775)", 02775, true},
      {"a colleague's link in a sticky folder (1777)", 01777, true},
      {"the user's own link in the user's own home", 02775, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    Scene s(g.kantoorModus);
    const std::filesystem::path doel = g.vanCollega ? s.geheim : s.thuis / "echt.E21A";
    const std::filesystem::path link = (g.vanCollega ? s.kantoor : s.thuis) / "Jansen.E21A";
    Koppeling(link, doel, g.vanCollega ? kCollega : kGebruiker);
    vul(aangifte());
    const std::string naam = link.string().substr(0, link.string().size() - 5);
    const TKindUitkomst kind = InKind(
        [&] {
          try {
            SchrijfAangiftebestand(naam, "");
            return std::string("W");
          } catch (const EZylFouten& e) {
            return std::string("R") + e.what();
          }
        },
        20, true);
    ASSERT_TRUE(kind.beeindigd) << kind.tekst;
    EXPECT_TRUE(IsKoppelingNaar(link, doel)) << "the link was replaced";
    if (g.vanCollega) {
      EXPECT_EQ(kind.tekst, "RDe aangifte kon niet worden opgeslagen als " + link.string() +
                                ":\r\nDeze koppeling (symbolische link) (eigenaar: " + kCollegaNaam +
                                ") wordt niet gevolgd: een andere gebruiker kan die daar hebben neergezet of "
                                "vervangen. Er is niets gemaakt of gewijzigd. Verwijder de koppeling of kies een "
                                "andere naam.");
      EXPECT_EQ(Lees(s.geheim), "geheim van de gebruiker");
      EXPECT_EQ(Ingangen(s.kantoor), 1u);
    } else {
      EXPECT_EQ(kind.tekst, "W");
      EXPECT_EQ(Lees(doel), AangifteNaarBytes(aangifte()));
    }
    EXPECT_EQ(Ingangen(s.thuis), g.vanCollega ? 1u : 3u);
  }
}

// A file the writer may not replace is refused in words that fit where
// the user is: only the open return's save, which keeps what was typed,
// offers Opslaan als, in the box that says its reason (so the reason here
// stops at the file); the conversion (nothing is open to save), the office
// data and a settings file say what can be done about the file itself, and
// nothing else. Acted in by the ordinary user on the user's own read-only
// files (root may write them); each file is left as it was.
TEST_F(AangiftebestandOpSchijf, OnlyTheReturnsSaveOffersOpslaanAls) {
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  openForOtherUsers(dir.path());
  const std::string map = dir.file("werk");
  std::filesystem::create_directories(map);
  const std::string alleenLezen = "Het bestand is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten "
                                  "van het bestand aan";
  struct Geval {
    const char* waarom;
    const char* bestand;                     // the read-only file, in the folder
    std::function<std::string()> schrijf;    // the writer, as the user: what it said
    std::function<std::string()> verwacht;   // its words
    bool map = false;                        // a folder under the name instead
  };
  const auto converteer = [&] {
    try {
      ConverteerVorigJaarAangifte(map + "/oud", map + "/nieuw");
    } catch (const EZylFouten& e) {
      return e.Reden();
    }
    return std::string("geconverteerd");
  };
  const Geval gevallen[] = {
      {"the return's save", "aangifte.E21A",
       [&] {
         try {
           SchrijfAangiftebestand(map + "/aangifte", "");
         } catch (const EZylFouten& e) {
           return e.Reden();
         }
         return std::string("opgeslagen");
       },
       [&] { return alleenLezen + "."; }},
      {"the conversion onto a read-only return", "nieuw.E21A", converteer,
       [&] {
         return "De aangifte kon niet als " + map + "/nieuw worden opgeslagen\r\n" + alleenLezen + ".";
       }},
      {"the conversion onto a folder under the new return's name: another target, not Opslaan als",
       "nieuw.E21A", converteer,
       [&] {
         return "De aangifte kon niet als " + map + "/nieuw worden opgeslagen\r\nOnder deze naam staat een map; die "
                "wordt niet gebruikt. Verwijder of hernoem die map.\r\nEr is niets opgeslagen. Kies zo nodig een "
                "ander doel.";
       },
       true},
      {"the office data", "Kant2021",
       [&] {
         KantoorOpslaggebied = map;
         std::string waarom;
         return SchrijfKantoor(&waarom) ? std::string("opgeslagen") : waarom;
       },
       [&] {
         return "De kantoorgegevens konden niet worden opgeslagen in " + map + "/Kant2021:\r\nHet bestand " + map +
                "/Kant2021 is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas de rechten van het bestand aan.";
       }},
      {"a settings file through the shared writer", "Instellingen.ini",
       [&] {
         try {
           SchrijfGedeeldAtomisch(map + "/Instellingen.ini", "[Nieuw]\r\n");
         } catch (const platform::EFileWrite& e) {
           return std::string(e.what());
         }
         return std::string("opgeslagen");
       },
       [&] {
         return "Het bestand " + map + "/Instellingen.ini is alleen-lezen; het wordt niet vervangen of gewijzigd. Pas "
                "de rechten van het bestand aan.";
       }},
  };
  {
    std::ofstream(map + "/oud.E20A", std::ios::binary) << e20atest::OudBestand().bytes();
  }
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    const std::string pad = map + "/" + g.bestand;
    std::filesystem::remove_all(pad);
    if (g.map) {
      std::filesystem::create_directory(pad);
      testfiles::schrijf(pad + "/binnen", "zoals het was");
    } else {
      testfiles::schrijf(pad, "zoals het was");
      ASSERT_EQ(::chmod(pad.c_str(), 0444), 0);
    }
    if (::geteuid() == 0) {
      for (const std::string& p : {map, pad, map + "/oud.E20A"}) ASSERT_EQ(::chown(p.c_str(), kGewoneGebruiker, kGewoneGroep), 0);
    }
    const TKindUitkomst kind = InKind(g.schrijf, 20, true);
    ASSERT_TRUE(kind.beeindigd) << kind.code;
    EXPECT_EQ(kind.tekst, g.verwacht());
    EXPECT_EQ(testfiles::lees(g.map ? pad + "/binnen" : pad), "zoals het was");
  }
  KantoorOpslaggebied.clear();
}
