// The return object: block sizes, the reset, the acquirer records and the
// counting conventions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>

#include "platform/errors.h"
#include "returndata/records/aangiftestand.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"

using namespace returndata;

namespace {

// Looks at the raw bytes and not through the fields, so characters left behind an empty length
// byte are noticed too. An empty range counts as zero.
bool allZero(const std::uint8_t* p, std::size_t n) {
  return std::all_of(p, p + n, [](std::uint8_t b) { return b == 0; });
}

// Fills a block with a value that is not zero in any byte, so each byte the code under test skips
// stays visible.
template <class Block>
void scribble(Block& b) {
  std::fill(b.data(), b.data() + b.size(), std::uint8_t{0xA5});
}

}  // namespace

// The sizes follow from entries times entry size: 150 texts of 41 bytes give 6150, 6 x 18 lines of
// 80 give 8640, 80 answers of 2 give 160, 151 totals of 4 give 604, 400 counters of 4 give 1600
// and 201 amounts of 10 give 2010.
TEST(RecordsSizes, BlocksAndRecords) {
  auto rd = ReturnData::create();
  EXPECT_EQ(rd->AangifteTeksten.size(), 6150u);
  EXPECT_EQ(rd->AangifteTekstRegels.size(), 8640u);
  EXPECT_EQ(rd->AangifteKeuzes.size(), 160u);
  EXPECT_EQ(rd->RubriekTotalen.size(), 604u);
  EXPECT_EQ(rd->AangifteTellers.size(), 1600u);
  EXPECT_EQ(rd->AangifteBedragen.size(), 2010u);
  EXPECT_EQ(rd->OndernemingTabel.size(), 61400u);
  EXPECT_EQ(rd->Verkrijger(0, 0).size(), 13330u);
  EXPECT_EQ(rd->Persoon(1).size(), 156u);
  EXPECT_EQ(rd->Adres(1).size(), 185u);
  EXPECT_EQ(rd->SpecificatieRegels.regel(1).size(), 186u);
  EXPECT_EQ(rd->HuidigeSpecificatieregel.size(), 186u);
  EXPECT_EQ(rd->VerkrijgerWerkrecord.size(), 13330u);

  // The sizes stand in the order of Sectie9Blokken and are compared by position, so a block added
  // or moved there needs the same change here.
  const std::array<std::size_t, 25> section9 = {1200, 810,   216,   265,   265,  1440, 1000, 1020, 1130,
                                                550,  1374,  60550, 6330,  6510, 41560, 28840, 92, 305,
                                                71,   1932,  1850,  1560,  4300, 800,  1640};
  auto blocks = rd->Sectie9Blokken();
  std::size_t total9 = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i].size, section9[i]) << blocks[i].name;
    total9 += blocks[i].size;
  }
  // The 25 sizes add up to 165610, which the constant has to follow when a block changes.
  EXPECT_EQ(total9, ReturnData::kSectie9Grootte);

  // An empty return file: the three string sections take one byte per
  // empty entry, then the fixed blocks, the two acquirer records numbered
  // 199 and section 9.
  std::size_t empty = 150 + 6 * 18 + 80 + rd->RubriekTotalen.size() + rd->AangifteTellers.size() +
                      rd->AangifteBedragen.size() + rd->OndernemingTabel.size() +
                      2 * TVerkrijgerRec::kSize + total9;
  // Worked out: 150 + 108 + 80 = 338 bytes for the empty strings, 4552 after the totals, counters
  // and amounts, 65952 after the businesses, 92612 after the two acquirer records, and 258222 with
  // the 165610 of section 9.
  EXPECT_EQ(empty, 258222u);
}

TEST(RecordsReset, WisAangifteClearsEveryBlockAndSetsTheStartValues) {
  auto rd = ReturnData::create();
  // Dirty everything the reset must clear.
  scribble(rd->AangifteTeksten);
  scribble(rd->AangifteTekstRegels);
  scribble(rd->AangifteKeuzes);
  scribble(rd->RubriekTotalen);
  scribble(rd->AangifteTellers);
  scribble(rd->AangifteBedragen);
  scribble(rd->OndernemingTabel);
  scribble(rd->FictiesPartner);
  // These blocks are reached through the list alone, so a block missing from Sectie9Blokken would
  // be neither dirtied nor checked here.
  for (const BlockRef& b : rd->Sectie9Blokken()) std::fill(b.data, b.data + b.size, std::uint8_t{0x5A});
  for (int g = 0; g < 2; ++g)
    for (int n = 0; n < 200; ++n) {
      RecordView r = rd->Verkrijger(g, n);
      std::fill(r.data(), r.data() + r.size(), std::uint8_t{0x77});
    }
  scribble(rd->VerkrijgerWerkrecord);
  // Each current number gets a value other than its start value, so a number the reset forgets
  // cannot pass by chance.
  rd->HuidigEigenWoningNummer = 3;
  rd->HuidigOnroerendeZaakNummer = 40;
  rd->HuidigABNummer = 5;
  rd->HuidigOndernemingNummer = 9;
  rd->HuidigABZonderNummer = 33;
  rd->HuidigAPVNummer = 13;
  rd->HuidigBoedelNummer = rd->HuidigHypotheekNummer = rd->HuidigSchuldErfgenaamNummer = 7;
  rd->HuidigSchenkingOpPapierNummer = 12;
  rd->WeigeringsLetter = "y";
  // A specificatieregel that the reset must leave alone.
  rd->SpecificatieRegels.regel(1).data()[0] = 1;
  rd->AantalSpecificatieregels = 2;

  rd->WisAangifte();

  EXPECT_TRUE(allZero(rd->AangifteTeksten.data(), rd->AangifteTeksten.size()));
  EXPECT_TRUE(allZero(rd->AangifteTekstRegels.data(), rd->AangifteTekstRegels.size()));
  EXPECT_TRUE(allZero(rd->AangifteKeuzes.data(), rd->AangifteKeuzes.size()));
  EXPECT_TRUE(allZero(rd->AangifteTellers.data(), rd->AangifteTellers.size()));
  EXPECT_TRUE(allZero(rd->AangifteBedragen.data(), rd->AangifteBedragen.size()));
  EXPECT_TRUE(allZero(rd->OndernemingTabel.data(), rd->OndernemingTabel.size()));
  EXPECT_TRUE(allZero(rd->FictiesPartner.data(), rd->FictiesPartner.size()));
  for (const BlockRef& b : rd->Sectie9Blokken()) EXPECT_TRUE(allZero(b.data, b.size)) << b.name;

  // Entry 0 starts at the largest 32-bit value and not at 0, which is why the zero check on the
  // next line begins 4 bytes further.
  EXPECT_EQ(rd->RubriekTotalen.get(0), 2147483647);
  EXPECT_TRUE(allZero(rd->RubriekTotalen.data() + 4, rd->RubriekTotalen.size() - 4));

  EXPECT_EQ(rd->WeigeringsLetter, "x");
  EXPECT_EQ(rd->HuidigEigenWoningNummer, 1);
  EXPECT_EQ(rd->HuidigOnroerendeZaakNummer, 1);
  EXPECT_EQ(rd->HuidigABNummer, 1);
  // Not every current number starts at 1: this one starts at 6, and the two below at 21 and 11.
  EXPECT_EQ(rd->HuidigOndernemingNummer, 6);
  EXPECT_EQ(rd->HuidigABZonderNummer, 21);
  EXPECT_EQ(rd->HuidigAPVNummer, 11);
  EXPECT_EQ(rd->HuidigBoedelNummer, 1);
  EXPECT_EQ(rd->HuidigHypotheekNummer, 1);
  EXPECT_EQ(rd->HuidigSchuldErfgenaamNummer, 1);
  EXPECT_EQ(rd->HuidigSchenkingOpPapierNummer, 1);

  // Every acquirer record empty with its list and number set.
  for (int g = 0; g < 2; ++g)
    for (int n = 0; n < 200; ++n) {
      ConstRecordView r = rd->Verkrijger(g, n);
      // The first two bytes are the record's own list and number; each fits in one byte, as the
      // highest number is 199.
      ASSERT_EQ(r.data()[0], g);
      ASSERT_EQ(r.data()[1], n);
      // An ASSERT, so that a broken reset stops at the first bad record instead of reporting up to
      // 400 of them.
      ASSERT_TRUE(allZero(r.data() + 2, r.size() - 2)) << g << "/" << n;
    }
  // Reads the same two bytes through their named fields, which ties Groep to byte 0 and Nummer to
  // byte 1.
  ConstRecordView r17 = rd->Verkrijger(1, 7);
  EXPECT_EQ(r17.get(TVerkrijgerRec::Groep), 1);
  EXPECT_EQ(r17.get(TVerkrijgerRec::Nummer), 7);
  // Unlike the records in the table, the working record gets no list or number: all its bytes are
  // 0.
  EXPECT_TRUE(allZero(rd->VerkrijgerWerkrecord.data(), rd->VerkrijgerWerkrecord.size()));

  // The specificatieregels are not the reset's business.
  EXPECT_EQ(rd->SpecificatieRegels.regel(1).data()[0], 1);
  EXPECT_EQ(rd->AantalSpecificatieregels, 2);
}

// Views hold a pointer into the blocks, so a reset has to clear in place; storage allocated anew
// would leave views taken earlier pointing at memory that is gone.
TEST(RecordsReset, ResetKeepsEveryAddress) {
  auto rd = ReturnData::create();
  const std::uint8_t* tellers = rd->AangifteTellers.data();
  const std::uint8_t* verkrijger = rd->Verkrijger(0, 5).data();
  const std::uint8_t* regel = rd->SpecificatieRegels.regel(10).data();
  rd->WisAangifte();
  rd->WisSpecificatieregels();
  rd->MaakVerkrijgers();  // a second call keeps the records where they are
  rd->MaakSpecificatieregels();
  EXPECT_EQ(rd->AangifteTellers.data(), tellers);
  EXPECT_EQ(rd->Verkrijger(0, 5).data(), verkrijger);
  EXPECT_EQ(rd->SpecificatieRegels.regel(10).data(), regel);
}

TEST(RecordsReset, Specificatieregels) {
  auto rd = ReturnData::create();
  // The count starts at 1 even though no line is in use yet.
  EXPECT_EQ(rd->AantalSpecificatieregels, 1);
  EXPECT_EQ(rd->CapaciteitSpecificatieregels, 1000);
  for (int n = 1; n <= 1000; ++n) ASSERT_FALSE(rd->SpecificatieRegels.inGebruik(n));
  RecordView r = rd->SpecificatieRegels.regel(1000);
  // The first and the last of the 186 bytes of the last line, so a clearing that stops short, in
  // lines or in bytes, is noticed.
  r.data()[0] = 1;
  r.data()[185] = 9;
  rd->AantalSpecificatieregels = 4;
  rd->CapaciteitSpecificatieregels = 3;
  rd->WisSpecificatieregels();
  EXPECT_EQ(rd->AantalSpecificatieregels, 1);
  EXPECT_EQ(rd->CapaciteitSpecificatieregels, 1000);
  EXPECT_FALSE(rd->SpecificatieRegels.inGebruik(1000));
  // The view was taken before the reset and still reads the line, which shows that the line was
  // cleared where it stands.
  EXPECT_EQ(r.data()[185], 0);
  // Lines are numbered from 1 to 1000, unlike the acquirers, whose numbers start at 0.
  EXPECT_THROW(rd->SpecificatieRegels.regel(0), platform::ERangeError);
  EXPECT_THROW(rd->SpecificatieRegels.regel(1001), platform::ERangeError);
}

TEST(RecordsAcquirers, ListIndexAndRangeChecks) {
  // Of the values tried, 1 alone leads to list 0; 0, 2 and -1 all land in list 1, so the function
  // itself refuses none of them.
  EXPECT_EQ(VerkrijgerLijstIndex(1), 0);
  EXPECT_EQ(VerkrijgerLijstIndex(0), 1);
  EXPECT_EQ(VerkrijgerLijstIndex(2), 1);
  EXPECT_EQ(VerkrijgerLijstIndex(-1), 1);

  auto rd = ReturnData::create();
  EXPECT_NO_THROW(rd->Verkrijger(0, 0));
  EXPECT_NO_THROW(rd->Verkrijger(1, 199));
  EXPECT_THROW(rd->Verkrijger(2, 1), platform::ERangeError);
  EXPECT_THROW(rd->Verkrijger(-1, 1), platform::ERangeError);
  EXPECT_THROW(rd->Verkrijger(0, 200), platform::ERangeError);
  EXPECT_THROW(rd->Verkrijger(0, -1), platform::ERangeError);

  // Once the records are released, even a valid list and number gives a range error rather than a
  // view of freed memory.
  rd->VrijVerkrijgers();
  EXPECT_FALSE(rd->VerkrijgerTabel.aangemaakt());
  EXPECT_THROW(rd->Verkrijger(0, 1), platform::ERangeError);
  rd->MaakVerkrijgers();
  // Has to come after MaakVerkrijgers, as it fills records that must exist; it is what gives each
  // record its list and number again.
  rd->VulVerkrijgersMetSjabloon();
  EXPECT_EQ(rd->Verkrijger(1, 3).get(TVerkrijgerRec::Nummer), 3);
}

TEST(RecordsAcquirers, WhichRecordsCarryData) {
  auto rd = ReturnData::create();
  using namespace TVerkrijgerRec;
  struct Case {
    const char* what;
    int lijst;
    void (*fill)(RecordView);
    bool expected;
  };
  // The two lists are judged by different fields. List 0 counts the birth date, relationship code,
  // name, joint acquisition and tax balance; list 1 counts the name, own acquisition and tax
  // balance. Amounts count when they are not 0, so -5 and -1 do as well.
  const Case cases[] = {
      {"empty", 0, [](RecordView) {}, false},
      {"birth date only", 0, [](RecordView r) { r.set(kgGebDatVerk1, "01011950"); }, true},
      {"relationship text only", 0, [](RecordView r) { r.set(Relatie, "zoon"); }, false},
      {"relationship code", 0, [](RecordView r) { r.set(Categorie, "b"); }, true},
      {"name", 0, [](RecordView r) { r.set(Naam, "J. Dam"); }, true},
      {"joint acquisition", 0, [](RecordView r) { r.set(Belastbaar, -5); }, true},
      {"own acquisition only", 0, [](RecordView r) { r.set(Verkrijging, 100); }, false},
      {"tax balance", 0, [](RecordView r) { r.set(Verschuldigd, 1); }, true},
      {"partner empty", 1, [](RecordView) {}, false},
      {"partner name", 1, [](RecordView r) { r.set(Naam, "A"); }, true},
      {"partner birth date only", 1, [](RecordView r) { r.set(kgGebDatVerk1, "01011950"); }, false},
      {"partner own acquisition", 1, [](RecordView r) { r.set(Verkrijging, 3); }, true},
      {"partner joint acquisition only", 1, [](RecordView r) { r.set(Belastbaar, 3); }, false},
      {"partner tax balance", 1, [](RecordView r) { r.set(Verschuldigd, -1); }, true},
  };
  for (const Case& c : cases) {
    // The rows share record 4, so without this reset the data of one row would make the next one
    // true.
    rd->WisAangifte();
    RecordView r = rd->Verkrijger(c.lijst, 4);
    c.fill(r);
    EXPECT_EQ(VerkrijgerBevatGegevens(r, c.lijst), c.expected) << c.what;
  }
}

TEST(RecordsAcquirers, NestedRecordsAtTheirOffsets) {
  auto rd = ReturnData::create();
  using namespace TVerkrijgerRec;
  RecordView v = rd->Verkrijger(0, 12);
  // Written through the nested person and read back under the acquirer's own field name: both have
  // to name the same bytes.
  v.sub(Persoon).set(TPersoonRec::Achternaam, "Dam");
  EXPECT_EQ(v.get(kgAchternaamVerk), "Dam");
  v.sub(Adres).set(TAdresRec::Huisnummer, "12");
  EXPECT_EQ(v.get(kgHuisnrVerk), "12");
  // Legacy 10 from the estate lies at 566 + 9 x 102.
  RecordView legaat10 = v.sub(Legaten, 10);
  // The offset is 566 + 918 = 1484; nested entries count from 1, so the tenth lies nine sizes
  // after the first.
  EXPECT_EQ(legaat10.data() - v.data(), 566 + 9 * 102);
  legaat10.set(TLegaatRec::Waarde, 1234);
  // Checks the stored bytes themselves: the value lies 41 bytes into the legacy, at 1484 + 41 =
  // 1525 in the record.
  EXPECT_EQ(raw::loadI32(v.data() + 566 + 9 * 102 + 41), 1234);
  // Foreign tax item 1 at 4352, insurance 9 at 4657 + 8 x 90.
  EXPECT_EQ(v.sub(Elders, 1).data() - v.data(), 4352);
  EXPECT_EQ(v.sub(Uitkeringen, 9).data() - v.data(), 4657 + 8 * 90);
  EXPECT_THROW(v.sub(Uitkeringen, 10), platform::ERangeError);
  // Fictitious item 5 is the transferred dwelling at 9700.
  EXPECT_EQ(Ficties.at(5).off, 9700u);
  // Seven items after item 5, at 4 bytes each: 9700 + 28 = 9728.
  EXPECT_EQ(Ficties.at(12).off, 9728u);
  // Teksten, Antwoorden and the numbered amounts are second ways to reach fields that also have a
  // name; when a named field moves, its number here has to lead to the new place.
  EXPECT_EQ(Teksten.at(10).off, ToelichtingErfdeel.off);
  EXPECT_EQ(Teksten.at(13).off, GehuwdMet.off);
  EXPECT_EQ(Teksten.at(7).off, DatumOverdrachtsbelasting1.off);
  EXPECT_EQ(KgUitstelWoning.at(1).off, 13152u);
  EXPECT_EQ(Bedragen13148.at(22).off, 13232u);
  EXPECT_EQ(Antwoorden.at(1).off, Geslacht.off);
  // The last succession entry ends exactly where the takeovers begin, so a change in its size or
  // count shifts into the next table.
  EXPECT_EQ(Bedrijfsopvolging.at(18).off + TBedrijfsopvolgingRec::kSize, Overnames.off);
  // The capacity is one less than the bytes the field takes, as the length byte comes first.
  EXPECT_EQ(PensioenBvRsin.kCapacity, 38u);
  EXPECT_EQ(PensioenBvNaam.kCapacity, 40u);
  EXPECT_EQ(SchenkingsDatum8c.kCapacity, 8u);
  EXPECT_EQ(Uitkeringen.kCount, 9u);
  EXPECT_EQ(Elders.off, 4352u);
}

// The counting conventions: "entry n" from 1, [k] from 0, byte offsets.
TEST(RecordsIndexing, ConventionTable) {
  struct Row {
    int entry;         // "entry n" as counted from 1
    int index;         // [k]
    std::size_t byte;  // offset within AangifteTellers
  };
  // One row traced: entry 104 is index 103, and 103 x 4 = byte 412. The three numbers of a row
  // have to describe the same counter.
  const Row rows[] = {
      {1, 0, 0},        {10, 9, 36},     {104, 103, 412}, {183, 182, 728},
      {190, 189, 756},  {205, 204, 816}, {318, 317, 1268}, {400, 399, 1596},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(indexing::tellerEntry(r.entry).k, r.index);
    EXPECT_EQ(indexing::tellerAtOffset(r.byte).k, r.index);
    EXPECT_EQ(indexing::tellerOffset(r.index), r.byte);
  }
  // Amounts follow the same pattern with 10 bytes each: entry 101 is index 100, at byte 1000.
  EXPECT_EQ(indexing::bedragEntry(101).k, 100);
  EXPECT_EQ(indexing::bedragAtOffset(1000).k, 100);
  EXPECT_EQ(indexing::bedragOffset(3), 30u);
  // Texts and answers are numbered from 1 and have no entry 0: text 4 lies at 3 x 41 = 123, answer
  // 56 at 55 x 2 = 110.
  EXPECT_EQ(indexing::tekstOffset(1), 0u);
  EXPECT_EQ(indexing::tekstOffset(4), 123u);
  EXPECT_EQ(indexing::tekstOffset(150), 6109u);
  EXPECT_EQ(indexing::keuzeOffset(56), 110u);
  EXPECT_EQ(indexing::tekstRegelOffset(1, 1), 0u);
  EXPECT_EQ(indexing::tekstRegelOffset(6, 1), 7200u);
  EXPECT_EQ(indexing::tekstRegelOffset(6, 18), 8560u);
  // The arguments are entry, number of entries and entry size: (3 - 1) x 156 = 312.
  EXPECT_EQ(indexing::entryOffset(3, 10, 156), 312u);

  // Byte 818 lies inside the counter that starts at 816. An offset that is not the start of a
  // counter is refused and not rounded down.
  EXPECT_THROW(indexing::tellerAtOffset(818), platform::ERangeError);
  // The first byte after the block, although it is a multiple of 4.
  EXPECT_THROW(indexing::tellerAtOffset(1600), platform::ERangeError);
  EXPECT_THROW(indexing::bedragAtOffset(2010), platform::ERangeError);
  EXPECT_THROW(indexing::tekstRegelOffset(7, 1), platform::ERangeError);
  EXPECT_THROW(indexing::tekstRegelOffset(1, 19), platform::ERangeError);
  EXPECT_THROW(indexing::entryOffset(11, 10, 156), platform::ERangeError);
  EXPECT_THROW(indexing::entryOffset(0, 10, 156), platform::ERangeError);
}

TEST(RecordsIndexing, BlocksUseTheConventions) {
  auto rd = ReturnData::create();
  rd->AangifteTellers.set(Teller::AantalVerkrijgers, 42);
  // Reads the bytes directly, since set and get could share the same wrong offset and still agree
  // with each other.
  EXPECT_EQ(raw::loadI32(rd->AangifteTellers.data() + 412), 42);
  EXPECT_EQ(rd->AangifteTellers.get(indexing::tellerEntry(104)), 42);
  rd->AangifteTellers.set(indexing::tellerAtOffset(816), 7);
  EXPECT_EQ(rd->AangifteTellers.get(Teller::SchenkingPartner), 7);

  rd->AangifteTeksten.set(Tekst::Overlijdensdatum, "01022021");
  // A text starts with its length byte: 8 for the eight digits of the date.
  EXPECT_EQ(rd->AangifteTeksten.data()[123], 8);
  EXPECT_EQ(rd->AangifteTeksten.get(4), "01022021");
  rd->AangifteKeuzes.set(Keuze::OverslaanLangstlevende, "j");
  EXPECT_EQ(rd->AangifteKeuzes.data()[110], 1);
  EXPECT_EQ(rd->AangifteKeuzes.data()[111], 'j');
  rd->AangifteBedragen.set(Bedrag::OverlevingsJaren, 12.5L);
  EXPECT_EQ(platform::loadExt80(rd->AangifteBedragen.data() + 1000), 12.5L);
  rd->AangifteTekstRegels.set(6, 3, "Kop 3");
  EXPECT_EQ(rd->AangifteTekstRegels.data()[7200 + 160], 5);
  EXPECT_EQ(rd->AangifteTekstRegels.get(6, 3), "Kop 3");
  rd->RubriekTotalen.set(150, -1);
  // Both names stand for one block, so what is written through one is read through the other.
  EXPECT_EQ(rd->AangifteBedragenKort.get(150), -1);
  rd->FictiesPartner.set(ItemNr{16}, 9);
  // Items count from 1, so item 16 lies at 15 x 4 = 60.
  EXPECT_EQ(raw::loadI32(rd->FictiesPartner.data() + 60), 9);

  // The limits differ per block: counters run from 0 to 399, amounts to 200 and totals to 150,
  // while texts, answers and table entries start at 1.
  EXPECT_THROW(rd->AangifteTellers.get(400), platform::ERangeError);
  EXPECT_THROW(rd->AangifteTellers.get(-1), platform::ERangeError);
  EXPECT_THROW(rd->AangifteBedragen.get(201), platform::ERangeError);
  EXPECT_THROW(rd->AangifteTeksten.get(0), platform::ERangeError);
  EXPECT_THROW(rd->AangifteTeksten.set(151, "x"), platform::ERangeError);
  EXPECT_THROW(rd->AangifteKeuzes.get(81), platform::ERangeError);
  EXPECT_THROW(rd->RubriekTotalen.get(151), platform::ERangeError);
  EXPECT_THROW(rd->PersoonTabel.entry(11), platform::ERangeError);
  EXPECT_THROW(rd->OndernemingTabel.entry(41), platform::ERangeError);
  EXPECT_NO_THROW(rd->OndernemingTabel.entry(40));
  EXPECT_THROW(rd->EigenWoningTabel.entry(0), platform::ERangeError);
}

TEST(RecordsGlobal, OneReturnForTheProgram) {
  ReturnData& a = aangifte();
  ReturnData& b = aangifte();
  EXPECT_EQ(&a, &b);
  a.AangifteTellers.set(Teller::Belasting, 5);
  // The free function works on the same single return, so the reference taken before it sees the
  // cleared counter.
  WisAangifte();
  EXPECT_EQ(a.AangifteTellers.get(Teller::Belasting), 0);
  EXPECT_EQ(a.RubriekTotalen.get(0), 2147483647);
}

TEST(RecordsGlobal, OtherNamesReachTheSameBlocks) {
  auto rd = ReturnData::create();
  // Equal addresses mean there is no second copy to keep in step: a write under one name is at
  // once visible under the other.
  EXPECT_EQ(rd->LegatenPartner.data(), rd->LegatenLangstlevende.data());
  EXPECT_EQ(rd->PeriodiekeUitkeringenPartner.data(), rd->PensioenTabel.data());
  EXPECT_EQ(rd->OndernemingsbedingPartner.data(), rd->OndernemingOvernameLangstlevende.data());
  EXPECT_EQ(rd->SchuldEerderOverledenPartnerTabel.data(), rd->SchuldErfgenamenTabel.data());
  EXPECT_EQ(rd->AangifteBedragenKort.data(), rd->RubriekTotalen.data());
}

// The list exists in a const and a non-const form; both must give the same blocks in the same
// order, or code that uses one would disagree with code that uses the other.
TEST(RecordsSizes, ConstSectionListMatches) {
  auto rd = ReturnData::create();
  const ReturnData& c = *rd;
  auto a = rd->Sectie9Blokken();
  auto b = c.Sectie9Blokken();
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_STREQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].data, b[i].data);
    EXPECT_EQ(a[i].size, b[i].size);
  }
}

// The stand of a return gives back every byte it held in memory, the parts
// the file leaves out (the lines' count and capacity, the current line and
// entries, the recalculation's own state) included, whatever was written
// over the return since; for a return laid out otherwise it writes nothing.
TEST(RecordsStand, ZetTerugGivesBackEveryByteTheReturnHeld) {
  auto rd = ReturnData::create();
  // The marks are spread over different kinds of storage, among them the last byte of the last
  // line and a record near the end of list 1, so an area left out of the stand would be missed in
  // the checks below.
  rd->AangifteTeksten.set(TekstNr{3}, "Pietersen");
  rd->Verkrijger(1, 198).data()[100] = 0x5A;
  rd->SpecificatieRegels.regel(1000).data()[185] = 0x11;
  rd->AantalSpecificatieregels = 7;
  rd->HuidigeSpecificatieregel.data()[0] = 1;
  rd->OndernemingToonNummer = 4;
  rd->WeigeringsLetter = "w";
  // These spans point at the live bytes of the return, which lets the test both measure and
  // overwrite everything the stand has to cover.
  const std::vector<std::span<std::uint8_t>> gebieden = AangifteStand::Gebieden(*rd);
  std::size_t omvang = 0;
  for (const auto& g : gebieden) omvang += g.size();
  // Every block, both lists of acquirer records, every line, and 15 numbers.
  EXPECT_EQ(omvang, 6150u + 8640u + 160u + 604u + 1600u + 2010u + 61400u + 400u * 13330u +
                        ReturnData::kSectie9Grootte + 1000u * 186u + 2u * 4u + 186u + 13330u + 16u * 4u + 12u * 4u);
  // Taken before the overwriting; the stand has to hold its own copy, since the bytes it came from
  // are destroyed next.
  const AangifteStand stand(*rd);
  for (const auto& g : gebieden) std::fill(g.begin(), g.end(), std::uint8_t{0xA5});
  // The letter is changed on its own, as its text is not among the bytes counted above.
  rd->WeigeringsLetter = "x";
  // Without this check a comparison that always found two stands equal would let the one after
  // ZetTerug pass.
  ASSERT_FALSE(AangifteStand(*rd) == stand);
  stand.ZetTerug(*rd);
  EXPECT_TRUE(AangifteStand(*rd) == stand);
  EXPECT_EQ(rd->AangifteTeksten.get(TekstNr{3}), "Pietersen");
  EXPECT_EQ(rd->Verkrijger(1, 198).data()[100], 0x5A);
  EXPECT_EQ(rd->AantalSpecificatieregels, 7);
  EXPECT_EQ(rd->OndernemingToonNummer, 4);
  EXPECT_EQ(rd->WeigeringsLetter, "w");

  rd->VrijVerkrijgers();
  // A text other than the one in the stand, so a ZetTerug that began writing before it noticed the
  // released records would bring back \"Pietersen\". The layout has to be checked before the first
  // byte is written.
  rd->AangifteTeksten.set(TekstNr{3}, "Jansen");
  EXPECT_THROW(stand.ZetTerug(*rd), std::logic_error);
  EXPECT_EQ(rd->AangifteTeksten.get(TekstNr{3}), "Jansen") << "nothing written";
}
