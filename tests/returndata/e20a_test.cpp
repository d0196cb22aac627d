// The previous year's file: a synthetic "E20A" file with sentinel bytes,
// read with the conversion, checked against the conversion maps of the
// previous layout written out by hand.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/zylfouten.h"
#include "returndata/records/e20a.h"
#include "returndata/records/returnfile.h"
#include "returndata/records/rubrics.h"
#include "as_other_user.h"
#include "tempdir.h"
#include "tests/support/e20a_fixture.h"

using namespace returndata;
using e20atest::OudBestand;

namespace {

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string bytesVanBestand(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The four ways a stretch of a new entry can be expected to look: the same bytes as in the old
// entry, a string with its length byte in front, zeros, or a fixed 32-bit number.
enum class Soort { Kopie, Tekst, Nul, Getal };
struct Check {
  Soort soort;
  // Offsets count from the start of the entry, not of the file, so one list of checks serves every
  // entry of a table.
  std::size_t nieuw, oud, lengte;  // Tekst: lengte = capacity; Getal: oud = the value
};
Check kopie(std::size_t n, std::size_t o, std::size_t len) { return {Soort::Kopie, n, o, len}; }
// The capacity leaves out the length byte, so a string field takes cap + 1 bytes: tekst(2, 2, 40)
// covers 2..42 and the next field starts at 43.
Check tekst(std::size_t n, std::size_t o, std::size_t cap) { return {Soort::Tekst, n, o, cap}; }
Check nul(std::size_t n, std::size_t len) { return {Soort::Nul, n, 0, len}; }

// Checks one new entry against its old entry.
void controleer(const char* wat, const std::uint8_t* nieuw, const std::uint8_t* oud, const std::vector<Check>& checks) {
  // Nul and Getal checks do not read the old entry, so a caller may pass a null old pointer when
  // its list holds nothing else.
  for (const Check& c : checks) {
    switch (c.soort) {
      case Soort::Kopie:
        EXPECT_EQ(std::memcmp(nieuw + c.nieuw, oud + c.oud, c.lengte), 0) << wat << " copy at " << c.nieuw;
        break;
      case Soort::Tekst: {
        // The sentinel length bytes lie above every capacity: the full
        // capacity is copied.
        const std::size_t len = std::min<std::size_t>(oud[c.oud], c.lengte);
        // The expected length is the old one cut to the new capacity: 69 in a field of 59 must
        // give 59, while 50 stays 50. What stands behind the text in the new field is not
        // compared.
        EXPECT_EQ(nieuw[c.nieuw], len) << wat << " string length at " << c.nieuw;
        EXPECT_EQ(std::memcmp(nieuw + c.nieuw + 1, oud + c.oud + 1, len), 0) << wat << " string at " << c.nieuw;
        break;
      }
      case Soort::Nul:
        // The assertion returns from the whole function at the first byte that is not zero, which
        // keeps a shifted block from flooding the output. The later checks of that entry are then
        // skipped, but the calling test goes on.
        for (std::size_t i = 0; i < c.lengte; ++i)
          ASSERT_EQ(nieuw[c.nieuw + i], 0) << wat << " zero at " << c.nieuw + i;
        break;
      case Soort::Getal: {
        std::int32_t v;
        // Copied out instead of read through an int pointer because the offset need not be
        // aligned: the one such check stands at 274, which is no multiple of 4.
        std::memcpy(&v, nieuw + c.nieuw, 4);
        EXPECT_EQ(v, static_cast<std::int32_t>(c.oud)) << wat << " value at " << c.nieuw;
        break;
      }
    }
  }
}

// The pointer borrows the string's storage, so the string must outlive it and may not be changed
// while it is in use.
const std::uint8_t* u8(const std::string& s, std::size_t off = 0) {
  return reinterpret_cast<const std::uint8_t*>(s.data()) + off;
}

// (c) insurance, (d) legacy, (e) business succession, (g) usufruct of the dwelling.
std::vector<Check> verzekeringChecks(std::size_t n, std::size_t o) {
  // The new entry is 36 + 36 + 4 + 14 = 90 bytes against 84 old ones. The old bytes 76..83 have no
  // counterpart, and the new tail must be zero.
  return {tekst(n, o, 35), tekst(n + 36, o + 36, 35), kopie(n + 72, o + 72, 4), nul(n + 76, 14)};
}
std::vector<Check> legaatChecks(std::size_t n, std::size_t o) {
  // The new entry is 102 bytes, the old one 65. Offsets stay equal up to 65. The four bytes at 45
  // are not carried over but must be zero, and the other 37 zeros are the new tail.
  return {tekst(n, o, 40),           kopie(n + 41, o + 41, 4),  nul(n + 45, 4),
          kopie(n + 49, o + 49, 12), tekst(n + 61, o + 61, 1), tekst(n + 63, o + 63, 1),
          nul(n + 65, 37)};
}
std::vector<Check> bofChecks(std::size_t n, std::size_t o) {
  // Twelve new zeros replace four old bytes at 4, so what follows moves up by 8: old 8 lands at 16
  // and old 28 at 36. Ten more zeros at 66 raise the shift to 18, so old 58 lands at 76. The entry
  // grows from 62 to 80 bytes.
  return {kopie(n, o, 4),           nul(n + 4, 12),           kopie(n + 16, o + 8, 16), nul(n + 32, 4),
          kopie(n + 36, o + 28, 8), nul(n + 44, 4),           kopie(n + 48, o + 40, 8), kopie(n + 56, o + 48, 10),
          nul(n + 66, 10),          tekst(n + 76, o + 58, 1), tekst(n + 78, o + 60, 1)};
}
std::vector<Check> vruchtChecks(std::size_t n, std::size_t o) {
  // Sixteen zeros are put in after the first string and the other 74 bytes move up whole, so 76
  // old bytes become 92 and none is lost.
  return {tekst(n, o, 1), nul(n + 2, 16), kopie(n + 18, o + 2, 74)};
}

void voegToe(std::vector<Check>& a, const std::vector<Check>& b) { a.insert(a.end(), b.begin(), b.end()); }

}  // namespace

TEST(VorigJaar, EmptyFileIs223407BytesAndReads) {
  OudBestand oud;
  oud.maakLeeg();
  const std::string b = oud.bytes();
  EXPECT_EQ(b.size(), kLegeE20AGrootte);
  auto d = ReturnData::create();
  // The second argument selects the previous year's layout; the same bytes read with false are
  // refused, as DamagedOldFileIsRefused checks.
  AangifteUitBytes(b, true, *d);
  EXPECT_EQ(d->AantalSpecificatieregels, 1);
  // Every converted block is empty, except the fixed -1 of the gifts on paper.
  auto leeg = ReturnData::create();
  // Builds the expected return by hand: an empty one with -1 in the 40 entries, because the
  // conversion writes that number even when the old file holds no gift.
  for (int n = 1; n <= 40; ++n) leeg->SchenkingOpPapierTabel.entry(n).set(TSchenkingOpPapierRec::GekoppeldeVerkrijger, -1);
  const std::string b2 = AangifteNaarBytes(*d);
  const std::string b3 = AangifteNaarBytes(*leeg);
  // Fatal on purpose: the three-iterator std::mismatch below walks the second string for the
  // length of the first and would run past its end if that were shorter.
  ASSERT_EQ(b2.size(), b3.size());
  // Comparing the offset of the first difference with the size makes a failure print where the
  // files part, which a plain comparison of the strings would not show.
  EXPECT_EQ(std::mismatch(b2.begin(), b2.end(), b3.begin()).first - b2.begin(), static_cast<long>(b2.size()));
}

TEST(VorigJaar, EveryConversionMapWithSentinelBytes) {
  OudBestand oud;
  // Real estate entry 1: an address of the land of 69 characters; entry 2: 50.
  std::string land69(69, 'L');
  // Running letters instead of one repeated letter make a text that is copied from the wrong
  // offset differ from the expected one.
  for (std::size_t i = 0; i < land69.size(); ++i) land69[i] = static_cast<char>('A' + i % 26);
  // Byte 859 is the length byte and the text starts at 860. Its 69 characters fill the old bytes
  // 860..928, just up to the next field at 929, while the new field has room for 59.
  oud.onroerend[859] = 69;
  oud.onroerend.replace(860, 69, land69);
  oud.onroerend[1181 + 859] = 50;
  // The file is put together after the changes to entries 1 and 2; the blocks of the fixture then
  // serve as the expected old bytes for the checks below.
  const std::string b = oud.bytes();
  auto d = ReturnData::create();
  AangifteUitBytes(b, true, *d);

  // (a) business entries 1 and 40.
  for (int e : {1, 40}) {
    // The new tables count entries from 1 and the old block is addressed from 0, so entry 40
    // starts at 39 * 1611.
    const std::uint8_t* o = u8(oud.onderneming, static_cast<std::size_t>(e - 1) * 1611);
    // The 80 zeros at 240 shift what follows by 80: old 240 lands at 320, and the ten strings of
    // 41 bytes from old 640 start at 720.
    std::vector<Check> c = {kopie(0, 0, 240), nul(240, 80), kopie(320, 240, 400)};
    for (std::size_t k = 0; k < 10; ++k) c.push_back(tekst(720 + 41 * k, 640 + 41 * k, 40));
    c.push_back(kopie(1130, 1050, 200));
    for (std::size_t k = 0; k < 10; ++k) c.push_back(tekst(1330 + 2 * k, 1250 + 2 * k, 1));
    // The old side jumps from 1270 to 1426, so 156 old bytes are dropped, the stretch {1270, 1425}
    // listed for kOnderneming in the test of the dropped bytes. The shift turns from +80 into -76.
    c.push_back(kopie(1350, 1426, 185));
    controleer("onderneming", d->OndernemingTabel.entry(e).data(), o, c);
  }

  // (b) the acquirer record [0][1].
  {
    // The first two bytes of a record are its list and its number within that list. The expected
    // record is therefore a copy of the fixture's with 0 and 1 filled in, to match Verkrijger(0,
    // 1).
    std::string ov = oud.verkrijger;
    ov[0] = 0;
    ov[1] = 1;
    const std::uint8_t* o = u8(ov);
    std::vector<Check> c = {kopie(0, 0, 2),
                            tekst(2, 2, 40),
                            tekst(43, 43, 40),
                            tekst(84, 84, 40),
                            kopie(125, 125, 156),
                            kopie(281, 281, 185),
                            nul(466, 84),
                            tekst(550, 550, 1),
                            tekst(552, 552, 1),
                            nul(554, 2),
                            tekst(556, 556, 1),
                            tekst(558, 558, 1),
                            nul(560, 2),
                            tekst(562, 562, 1),
                            tekst(564, 564, 1)};
    // Each legacy grows by 37 bytes, so ten of them add 370 to the shift: the next field goes from
    // old 566 + 650 = 1216 to new 566 + 1020 = 1586.
    for (std::size_t k = 0; k < 10; ++k) voegToe(c, legaatChecks(566 + 102 * k, 566 + 65 * k));
    // The 1354 zeros at 2716 raise the shift from 370 to 1724, which is why old 2346 is expected
    // at 4070.
    voegToe(c, {kopie(1586, 1216, 1130), nul(2716, 1354), kopie(4070, 2346, 188), tekst(4258, 2534, 40),
                tekst(4299, 2575, 40), kopie(4340, 2616, 12), kopie(4352, 2628, 305)});
    // Nine insurances grow by 6 bytes each, so the field behind them moves from 3689 to 5467, a
    // shift of 1778.
    for (std::size_t k = 0; k < 9; ++k) voegToe(c, verzekeringChecks(4657 + 90 * k, 2933 + 84 * k));
    voegToe(c, {tekst(5467, 3689, 8), tekst(5476, 3698, 8), kopie(5485, 3707, 62)});
    voegToe(c, vruchtChecks(5547, 3769));
    // The 45 zeros at 5855 stand in for the 45 dropped bytes 4061..4105, so the shift of 1794 is
    // the same on both sides of them. The two zeros at 6538 do likewise for 4744..4745.
    voegToe(c, {kopie(5639, 3845, 216), nul(5855, 45), kopie(5900, 4106, 8), kopie(5908, 4114, 265),
                kopie(6173, 4379, 265), kopie(6438, 4644, 20), tekst(6458, 4664, 40), tekst(6499, 4705, 38),
                nul(6538, 2), kopie(6540, 4746, 4), tekst(6544, 4750, 1), kopie(6546, 4752, 28)});
    // Eighteen records grow by 18 bytes each: they end at 6574 + 1440 = 8014 in the new record and
    // at 4780 + 1116 = 5896 in the old one.
    for (std::size_t k = 0; k < 18; ++k) voegToe(c, bofChecks(6574 + 80 * k, 4780 + 62 * k));
    // The 64 zeros at 9684 take the place of 60 dropped bytes, 5912..5971, so the shift grows by 4
    // there, from 3772 to 3776.
    voegToe(c, {nul(8014, 1640), kopie(9654, 5896, 8), nul(9662, 14), kopie(9676, 5904, 8), nul(9684, 64),
                kopie(9748, 5972, 1685), kopie(11433, 7657, 20)});
    for (std::size_t k = 0; k < 20; ++k) c.push_back(tekst(11453 + 2 * k, 7677 + 2 * k, 1));
    voegToe(c, {kopie(11493, 7717, 84), nul(11577, 80)});
    for (std::size_t k = 0; k < 21; ++k) c.push_back(tekst(11657 + 71 * k, 7801 + 71 * k, 70));
    c.push_back(kopie(13148, 9292, 164));
    for (std::size_t k = 0; k < 5; ++k) c.push_back(tekst(13312 + 2 * k, 9456 + 2 * k, 1));
    // The last eight zeros bring the new record to 13330 bytes; the old one ends at 9466.
    c.push_back(nul(13322, 8));
    controleer("verkrijger", d->Verkrijger(0, 1).data(), o, c);
    // The fixture has one record for all acquirers, so these bytes show that the records came out
    // in their own place: number 199 in list 0 and a record of list 1.
    EXPECT_EQ(d->Verkrijger(0, 199).data()[1], 199);
    EXPECT_EQ(d->Verkrijger(1, 199).data()[0], 1);
  }

  // Section 9.
  auto direct = [&](const std::string& oudBlok, const std::uint8_t* nieuw, const char* wat) {
    // For blocks whose layout did not change. The length is that of the old block, so the new one
    // must be at least as large.
    EXPECT_EQ(std::memcmp(nieuw, oudBlok.data(), oudBlok.size()), 0) << wat;
  };
  direct(oud.pensioen, d->PensioenTabel.data(), "pensioen");
  direct(oud.overdrachtDelen, d->OverdrachtDelenLangstlevende.data(), "overdracht");
  direct(oud.levering, d->LeveringNaOverlijdenTabel.data(), "levering");
  direct(oud.overnamebeding, d->OvernamebedingTabel.data(), "overnamebeding");
  direct(oud.gereserveerd1000, d->Gereserveerd1000.data(), "1000");
  direct(oud.legatenLast, d->LegatenLastLangstlevende.data(), "legaten last");
  direct(oud.onverdeeld, d->OnverdeeldeBoedelTabel.data(), "onverdeeld");
  direct(oud.hypotheek, d->HypotheekTabel.data(), "hypotheek");
  direct(oud.buitenland, d->BuitenlandseBelastingLangstlevende.data(), "buitenland");
  direct(oud.woningOverdracht, d->WoningOverdracht.data(), "woningoverdracht");
  direct(oud.adres, d->AdresTabel.data(), "adres");
  direct(oud.persoon, d->PersoonTabel.data(), "persoon");
  direct(oud.gereserveerd4300, d->Gereserveerd4300.data(), "4300");
  // Blocks the old layout lacks stay empty.
  controleer("inbreng", d->InbrengLangstlevende.data(), nullptr, {nul(0, 550)});
  controleer("landgoed", d->LandgoedDelenLangstlevende.data(), nullptr, {nul(0, 800)});
  controleer("overname", d->OndernemingOvernameLangstlevende.data(), nullptr, {nul(0, 1640)});

  // The first and the last entry are checked: a wrong stride on either side leaves entry 0 right
  // but shows in entry 8, which starts at 720 in the new table and 672 in the old one.
  for (std::size_t e : {0u, 8u})  // (c)
    controleer("verzekering", d->VerzekeringTabel.data() + 90 * e, u8(oud.verzekering, 84 * e),
               verzekeringChecks(0, 0));
  for (std::size_t e : {0u, 9u})  // (d)
    controleer("legaat", d->LegatenLangstlevende.data() + 102 * e, u8(oud.legaten, 65 * e), legaatChecks(0, 0));
  for (std::size_t e : {0u, 17u})  // (e)
    controleer("bof", d->BedrijfsopvolgingTabel.data() + 80 * e, u8(oud.bedrijfsopvolging, 62 * e), bofChecks(0, 0));
  for (std::size_t e : {0u, 2u})  // (f)
    controleer("eigen woning", d->EigenWoningTabel.data() + 458 * e, u8(oud.eigenWoning, 327 * e),
               {tekst(0, 0, 40), kopie(41, 41, 185), tekst(226, 226, 1), tekst(228, 228, 1), kopie(230, 230, 12),
                nul(242, 216)});
  // The same checks as for the part inside the acquirer record at 5547, now at offset 0 of a block
  // of its own.
  controleer("vruchtgebruik", d->WoningVruchtgebruik.data(), u8(oud.vruchtgebruik), vruchtChecks(0, 0));  // (g)

  // (h) real estate: entries 1..30 converted, 31..50 empty.
  const std::vector<Check> onroerend = {
      kopie(0, 0, 400),    kopie(400, 400, 185), tekst(585, 585, 1), nul(587, 2),       tekst(589, 589, 1),
      tekst(591, 591, 1),  kopie(593, 593, 10),  kopie(603, 603, 48), kopie(651, 651, 34), tekst(685, 685, 1),
      tekst(687, 687, 8),  kopie(696, 696, 24),  nul(720, 8),        tekst(728, 728, 79), tekst(808, 808, 50),
      tekst(859, 859, 59), nul(919, 10),         tekst(929, 929, 1), nul(931, 8),        kopie(939, 1095, 43),
      kopie(982, 1138, 43), nul(1025, 186)};
  // Entry 0 has the address that is cut and entry 1 the one that fits; 29 is the last entry that
  // the old file fills.
  for (std::size_t e : {0u, 1u, 29u})
    controleer("onroerend", d->OnroerendeZaakTabel.data() + 1211 * e, u8(oud.onroerend, 1181 * e), onroerend);
  // States the cut in readable form: the first 59 of the 69 letters remain.
  EXPECT_EQ(d->OnroerendeZaakTabel.entry(1).get(TOnroerendeZaakRec::KgAdresLanderij), land69.substr(0, 59));
  EXPECT_EQ(d->OnroerendeZaakTabel.entry(2).data()[859], 50);
  for (int e = 31; e <= 50; ++e)
    controleer("onroerend leeg", d->OnroerendeZaakTabel.entry(e).data(), nullptr, {nul(0, 1211)});

  // Only six bytes come in, two at 2 and four at 174, so old 2 lands at 4 and old 172 at 178, and
  // the entry grows from 4150 to 4156.
  for (std::size_t e : {0u, 9u})  // (i)
    controleer("schuld", d->SchuldErfgenamenTabel.data() + 4156 * e, u8(oud.schuld, 4150 * e),
               {tekst(0, 0, 1), nul(2, 2), kopie(4, 2, 156), kopie(160, 158, 4), kopie(164, 162, 10), nul(174, 4),
                kopie(178, 172, 880), kopie(1058, 1052, 32), kopie(1090, 1084, 2589), kopie(3679, 3673, 34),
                kopie(3713, 3707, 400), kopie(4113, 4107, 43)});
  // The -1 at 274 is not read from the old entry. It stands in the new one next to eight zeros at
  // 266, where twelve old bytes, 255..266, are dropped. The last 400 old bytes are not carried
  // over either: the new tail is zero.
  for (std::size_t e : {0u, 39u})  // (j)
    controleer("schenking", d->SchenkingOpPapierTabel.data() + 721 * e, u8(oud.schenking, 710 * e),
               {tekst(0, 0, 1), tekst(2, 2, 1), tekst(4, 4, 1), nul(6, 11), tekst(17, 6, 40), kopie(58, 47, 156),
                kopie(214, 203, 34), kopie(248, 237, 10), kopie(258, 247, 8), nul(266, 8),
                {Soort::Getal, 274, static_cast<std::size_t>(-1), 4}, kopie(278, 267, 43), nul(321, 400)});
  EXPECT_EQ(d->SchenkingOpPapierTabel.entry(40).get(TSchenkingOpPapierRec::GekoppeldeVerkrijger), -1);
  // Sixteen zeros at 93 and fourteen at 147 make up the difference between 131 and 161 bytes.
  for (std::size_t e : {0u, 11u})  // (k)
    controleer("vermogen", d->VermogensOverdrachtTabel.data() + 161 * e, u8(oud.vermogen, 131 * e),
               {tekst(0, 0, 79), tekst(80, 80, 8), kopie(89, 89, 4), nul(93, 16), kopie(109, 93, 38), nul(147, 14)});

  // The specificatieregels.
  EXPECT_EQ(d->AantalSpecificatieregels, 3);
  // A line is 185 bytes in the old file, so the second starts at 185. In the new record the same
  // bytes start one further on, behind its first byte.
  EXPECT_EQ(std::memcmp(d->SpecificatieRegels.regel(2).data() + 1, oud.regels.data() + 185, 185), 0);
  EXPECT_TRUE(d->SpecificatieRegels.inGebruik(2));
}

TEST(VorigJaar, DroppedOldBytesAreExactlyTheKnownOnes) {
  // The bytes of an old entry that no conversion row reads.
  auto gedropt = [](const e20a::OmzetTabel& t) {
    // One flag for each old byte; what is still false after all rows were walked is what the
    // conversion loses.
    std::vector<bool> gebruikt(t.oudeGrootte);
    // A std::function because the lambda calls itself for nested tables. The second argument is
    // where the nested entry starts in the outer one, so the flags stay in offsets of the
    // outermost entry.
    std::function<void(const e20a::OmzetTabel&, std::size_t)> dek = [&](const e20a::OmzetTabel& tt, std::size_t b) {
      for (const e20a::OmzetRegel& r : tt.regels)
        for (std::uint32_t k = 0; k < r.aantal; ++k) {
          const std::size_t o = b + r.oud + k * r.oudStap;
          if (r.bewerking == e20a::Bewerking::Kopie)
            for (std::size_t i = 0; i < r.lengte; ++i) gebruikt[o + i] = true;
          // A positive waarde is the capacity of the old string, so the whole old field with its
          // length byte counts as read even where the new field is shorter. That is why 919..928
          // of real estate, the end of a cut address, is not listed as dropped.
          if (r.bewerking == e20a::Bewerking::Tekst)
            for (std::size_t i = 0; i < (r.waarde > 0 ? r.waarde + 1u : r.lengte); ++i) gebruikt[o + i] = true;
          if (r.bewerking == e20a::Bewerking::Tabel) dek(*r.sub, o);
        }
    };
    dek(t, 0);
    std::vector<std::pair<std::size_t, std::size_t>> v;
    // Joins neighbouring unread bytes into stretches with both ends included: bytes 76 to 83 give
    // {76, 83}. A read byte in between starts a new stretch.
    for (std::size_t i = 0; i < gebruikt.size();) {
      if (gebruikt[i]) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < gebruikt.size() && !gebruikt[j]) ++j;
      v.emplace_back(i, j - 1);
      i = j;
    }
    return v;
  };
  using R = std::vector<std::pair<std::size_t, std::size_t>>;
  EXPECT_EQ(gedropt(e20a::kOnderneming), (R{{1270, 1425}}));
  EXPECT_EQ(gedropt(e20a::kVerzekering), (R{{76, 83}}));
  EXPECT_EQ(gedropt(e20a::kLegaat), (R{{45, 48}}));
  EXPECT_EQ(gedropt(e20a::kBedrijfsopvolging), (R{{4, 7}, {24, 27}, {36, 39}}));
  EXPECT_EQ(gedropt(e20a::kEigenWoning), (R{{242, 326}}));
  // An empty list means that the rows read every old byte. A new row or a changed length in a
  // conversion table has to be reflected in these lists.
  EXPECT_EQ(gedropt(e20a::kWoningVruchtgebruik), R{});
  EXPECT_EQ(gedropt(e20a::kOnroerendeZaak), (R{{587, 588}, {720, 727}, {931, 1094}}));
  EXPECT_EQ(gedropt(e20a::kSchuldErfgenamen), R{});
  EXPECT_EQ(gedropt(e20a::kSchenkingOpPapier), (R{{255, 266}, {310, 709}}));
  EXPECT_EQ(gedropt(e20a::kVermogensOverdracht), R{});
  // The acquirer record: its own stretches, then those of its legacies,
  // insurances and business-succession records.
  R verkrijger = {{466, 549}, {554, 555}, {560, 561}};
  // The stretch {45, 48} of a single legacy, moved to each of the ten places: 611..614 for the
  // first, 676..679 for the second.
  for (std::size_t k = 0; k < 10; ++k) verkrijger.emplace_back(566 + 65 * k + 45, 566 + 65 * k + 48);
  for (std::size_t k = 0; k < 9; ++k) verkrijger.emplace_back(2933 + 84 * k + 76, 2933 + 84 * k + 83);
  verkrijger.emplace_back(4061, 4105);
  verkrijger.emplace_back(4744, 4745);
  // Three stretches for each of the eighteen records, the same ones as in kBedrijfsopvolging; for
  // the first record 4784..4787, 4804..4807 and 4816..4819.
  for (std::size_t k = 0; k < 18; ++k) {
    verkrijger.emplace_back(4780 + 62 * k + 4, 4780 + 62 * k + 7);
    verkrijger.emplace_back(4780 + 62 * k + 24, 4780 + 62 * k + 27);
    verkrijger.emplace_back(4780 + 62 * k + 36, 4780 + 62 * k + 39);
  }
  verkrijger.emplace_back(5912, 5971);
  EXPECT_EQ(gedropt(e20a::kVerkrijger), verkrijger);
}

TEST(VorigJaar, TablesFitTheirEntries) {
  const e20a::OmzetTabel* tabellen[] = {&e20a::kOnderneming,      &e20a::kVerkrijger,         &e20a::kVerzekering,
                                        &e20a::kLegaat,           &e20a::kBedrijfsopvolging,  &e20a::kEigenWoning,
                                        &e20a::kWoningVruchtgebruik, &e20a::kOnroerendeZaak,   &e20a::kSchuldErfgenamen,
                                        &e20a::kSchenkingOpPapier, &e20a::kVermogensOverdracht};
  for (const e20a::OmzetTabel* t : tabellen) {
    // Counts how many times each new byte is written, to find rows that overlap.
    std::vector<int> nieuw(t->nieuweGrootte, 0);
    for (const e20a::OmzetRegel& r : t->regels) {
      // Fatal because aantal - 1 is unsigned: with a count of 0 it would wrap round and make the
      // end offsets below meaningless.
      ASSERT_GE(r.aantal, 1u) << t->naam;
      // The end, not included, of the last repetition: a row of ten at 720 with stride and length
      // 41 ends at 720 + 9 * 41 + 41 = 1130.
      const std::size_t laatsteNieuw = r.nieuw + (r.aantal - 1) * r.nieuwStap + r.lengte;
      EXPECT_LE(laatsteNieuw, t->nieuweGrootte) << t->naam << " row " << r.nieuw;
      // The old side can be longer or shorter than the new one: a nested table uses its own old
      // size, and a string with its own old capacity uses that plus the length byte.
      const std::size_t oudLengte = r.bewerking == e20a::Bewerking::Tabel ? r.sub->oudeGrootte
                                    : r.bewerking == e20a::Bewerking::Tekst && r.waarde > 0
                                        ? static_cast<std::size_t>(r.waarde) + 1
                                        : r.lengte;
      // The other kinds of row take nothing from the old entry, so their old offset is not held to
      // its size.
      if (r.bewerking == e20a::Bewerking::Kopie || r.bewerking == e20a::Bewerking::Tekst ||
          r.bewerking == e20a::Bewerking::Tabel) {
        EXPECT_LE(r.oud + (r.aantal - 1) * r.oudStap + oudLengte, t->oudeGrootte) << t->naam << " row " << r.nieuw;
      }
      for (std::uint32_t k = 0; k < r.aantal; ++k)
        for (std::size_t i = 0; i < r.lengte; ++i) ++nieuw[r.nieuw + k * r.nieuwStap + i];
    }
    // Zero is allowed: a new byte need not be written by a row. Twice is not, since the outcome
    // would then depend on the order of the rows.
    for (std::size_t i = 0; i < nieuw.size(); ++i) EXPECT_LE(nieuw[i], 1) << t->naam << " byte " << i << " twice";
  }
}

TEST(VorigJaar, DamagedOldFileIsRefused) {
  OudBestand oud;
  std::string b = oud.bytes();
  auto d = ReturnData::create();
  // A mark in the target, to show at the end that the refused reads left it alone.
  d->AangifteTeksten.set(1, "blijft");
  // Lines are 185 bytes, so taking off 400 removes two whole lines and 30 bytes of a third. A cut
  // by a multiple of 185 would leave no partial line.
  std::string kort = b.substr(0, b.size() - 400);  // cut inside the lines: a partial line
  EXPECT_THROW(AangifteUitBytes(kort, true, *d), EZylFouten);
  std::string lijst = b;
  // The sum adds up the parts in front of the acquirers; the last, 64440, is the business table of
  // 40 * 1611 bytes. The records carry list 0 or 1, so 3 cannot be right.
  lijst[338 + 604 + 1600 + 2010 + 64440] = 3;  // list byte of the first acquirer record
  EXPECT_THROW(AangifteUitBytes(lijst, true, *d), EZylFouten);
  EXPECT_EQ(d->AangifteTeksten.get(1), "blijft");
  // An old file is no current file.
  EXPECT_THROW(AangifteUitBytes(b, false, *d), EZylFouten);
}

TEST(VorigJaar, ConversionOfAFileWritesTheNewReturn) {
  TempDir dir;
  OudBestand oud;
  {
    // The stream lives in a block of its own so that it is flushed and closed before the
    // conversion opens the file.
    std::ofstream f(dir.file("oud.E20A"), std::ios::binary);
    f << oud.bytes();
  }
  WisAangifte();
  WisSpecificatieregels();
  // Both names go in without extension; the conversion reads oud.E20A and writes nieuw.E21A.
  ConverteerVorigJaarAangifte(dir.file("oud"), dir.file("nieuw"));
  EXPECT_FALSE(ConversieVorigJaar);
  // The new file reads back as a current return with the converted blocks
  // and the mark of a conversion.
  int status = 0;
  // Reads into the global return, which was cleared above and which the conversion itself does not
  // fill, so the values below can only come from the new file.
  ASSERT_TRUE(LeesAangiftebestand(dir.file("nieuw"), "", status));
  EXPECT_EQ(std::memcmp(aangifte().OndernemingTabel.entry(1).data(), oud.onderneming.data(), 240), 0);
  EXPECT_EQ(aangifte().AantalSpecificatieregels, 3);
  EXPECT_EQ(aangifte().AangifteTellers.get(Teller::ConversieMerk), -1);
  WisAangifte();
  WisSpecificatieregels();
}

// The hook the conversion's caller gives gets the new file, whole, while the
// name still bears the file it replaces: what the caller puts on it (a
// lock) is there from the moment it bears the name.
TEST(VorigJaar, TheConversionHandsTheNewFileToItsCallerBeforeItTakesTheName) {
  TempDir dir;
  OudBestand oud;
  {
    std::ofstream f(dir.file("oud.E20A"), std::ios::binary);
    f << oud.bytes();
    // The temporary stream closes at the end of the statement, so the earlier file is on disk
    // under the target name before the conversion starts.
    std::ofstream(dir.file("nieuw.E21A"), std::ios::binary) << "de vorige";
  }
  WisAangifte();
  WisSpecificatieregels();
  struct stat nieuw {}, naamToen {};
  int keer = 0;
  ConverteerVorigJaarAangifte(dir.file("oud"), dir.file("nieuw"), [&](int fd) {
    ++keer;
    // fstat looks at the file behind the descriptor and stat at the file that bears the name; two
    // different inodes mean that the name has not been taken over yet. A failing assertion leaves
    // only the lambda.
    ASSERT_EQ(::fstat(fd, &nieuw), 0);
    ASSERT_EQ(::stat(dir.file("nieuw.E21A").c_str(), &naamToen), 0);
  });
  EXPECT_EQ(keer, 1);
  EXPECT_NE(naamToen.st_ino, nieuw.st_ino) << "the name still bore the old file";
  struct stat naamNu {};
  ASSERT_EQ(::stat(dir.file("nieuw.E21A").c_str(), &naamNu), 0);
  // The same inode as in the hook: the file is moved to its name, not copied, so a lock on the
  // descriptor concerns the file that now bears the name.
  EXPECT_EQ(naamNu.st_ino, nieuw.st_ino);
  // The size seen in the hook equals the final one, so nothing was added after the hook ran.
  EXPECT_EQ(nieuw.st_size, naamNu.st_size);
  EXPECT_EQ(static_cast<std::size_t>(naamNu.st_size), bytesVanBestand(dir.file("nieuw.E21A")).size());
  WisAangifte();
  WisSpecificatieregels();
}

// The conversion writes a file and leaves the open return alone: the open
// return keeps what it holds, the stored parts and the state the file does
// not hold alike, and the new file holds nothing of it (it is the file a
// conversion writes beside an empty open return).
TEST(VorigJaar, TheConversionLeavesTheOpenReturnAndTakesNothingOfIt) {
  TempDir dir;
  OudBestand oud;
  {
    std::ofstream f(dir.file("oud.E20A"), std::ios::binary);
    f << oud.bytes();
  }
  WisAangifte();
  WisSpecificatieregels();
  // The file to compare with, converted while the open return is empty; it has to be made before
  // the fields below are filled.
  ConverteerVorigJaarAangifte(dir.file("oud"), dir.file("leeg"));
  const std::string naastLeeg = bytesVanBestand(dir.file("leeg.E21A"));
  // State of another return: stored fields and what the file does not hold.
  aangifte().AangifteTeksten.set(20, "Open aangifte");
  aangifte().OndernemingTabel.entry(1).data()[0] = 0x5A;
  aangifte().FictiesPartner.set(ItemNr{3}, 12345);
  aangifte().HuidigHypotheekNummer = 7;
  aangifte().HuidigABNummer = 4;
  aangifte().WeigeringsLetter = "y";
  // Taken after the fields are set and before the second conversion, so that it records the state
  // that has to survive.
  const std::string open = AangifteNaarBytes(aangifte());
  ConverteerVorigJaarAangifte(dir.file("oud"), dir.file("nieuw"));
  // Compared inside EXPECT_TRUE so that a failure prints the message and not two whole files.
  EXPECT_TRUE(bytesVanBestand(dir.file("nieuw.E21A")) == naastLeeg) << "nothing of the open return in the new file";
  EXPECT_TRUE(AangifteNaarBytes(aangifte()) == open);
  EXPECT_EQ(aangifte().AangifteTeksten.get(20), "Open aangifte");
  // Checked by field, because state that is not stored in the file would not show up in the
  // comparison of bytes above.
  EXPECT_EQ(aangifte().FictiesPartner.get(ItemNr{3}), 12345);
  EXPECT_EQ(aangifte().HuidigHypotheekNummer, 7);
  EXPECT_EQ(aangifte().HuidigABNummer, 4);
  EXPECT_EQ(aangifte().WeigeringsLetter, "y");
  WisAangifte();
  WisSpecificatieregels();
}

// A source the conversion refuses gives its Dutch message naming the file,
// writes no new file and leaves the open return as it was; so does a new
// file that cannot be written.
TEST(VorigJaar, ARefusedConversionKeepsTheOpenReturnAndWritesNothing) {
  // Root reads a file whatever its permissions, so the row with the unreadable source needs
  // another account; without one the test is skipped.
  if (::geteuid() == 0 && !TestAccountsActive()) GTEST_SKIP() << TestAccountsWhyNot();
  TempDir dir;
  // The conversion runs under another user below, who has to be able to reach and write this
  // folder; otherwise rows could fail for a reason other than the one they name.
  openForOtherUsers(dir.path());
  OudBestand oud;
  const std::string goed = oud.bytes();
  auto huidig = ReturnData::create();
  std::string huidigeBytes;
  {
    // This year's return, for the row of a file of the wrong edition.
    auto d = ReturnData::create();
    d->AangifteTeksten.set(1, "Dit jaar");
    huidigeBytes = AangifteNaarBytes(*d);
  }
  struct Rij {
    const char* waarom;
    std::string inhoud;      // the source file; none when empty
    bool onleesbaar;         // the source may not be read by the user
    const char* doel;        // the new file's name
    const char* melding;     // the message holds
  };
  const Rij rijen[] = {
      {"no source file", "", false, "nieuw", ") werd niet gevonden"},
      {"not a return at all", "Dit is geen aangifte", false, "nieuw", "oud.E20A"},
      {"a 2020 return cut short", goed.substr(0, goed.size() - 400), false, "nieuw", "oud.E20A"},
      {"a 2021 return under the old extension", huidigeBytes, false, "nieuw", "oud.E20A"},
      {"a source the user may not read", goed, true, "nieuw", "oud.E20A"},
      {"a new file in a folder that does not exist", goed, false, "geen/map/nieuw", "geen/map/nieuw"},
  };
  for (const Rij& r : rijen) {
    SCOPED_TRACE(r.waarom);
    // A source left by the row before is read-only or closed and could not always be reopened for
    // writing, and the row without a source needs it gone. Removing a name that does not exist is
    // no error.
    std::filesystem::remove(dir.file("oud.E20A"));
    if (!r.inhoud.empty()) {
      std::ofstream(dir.file("oud.E20A"), std::ios::binary) << r.inhoud;
      using std::filesystem::perms;
      std::filesystem::permissions(dir.file("oud.E20A"), r.onleesbaar ? perms::none
                                                                      : perms::owner_read | perms::group_read |
                                                                            perms::others_read);
    }
    // Run as a user without rights: root reads a file that is closed to him.
    const bool ok = asUserWithoutRights([&] {
      // The open return is set up inside the function that runs as the other user, so the state
      // compared afterwards is the state this same run started from.
      WisAangifte();
      WisSpecificatieregels();
      aangifte().AangifteTeksten.set(20, "Open aangifte");
      aangifte().HuidigHypotheekNummer = 7;
      const std::string voor = AangifteNaarBytes(aangifte());
      std::string melding;
      // If nothing is thrown the message stays empty, and the search for the expected text then
      // fails, so a conversion that wrongly succeeds is noticed too.
      try {
        ConverteerVorigJaarAangifte(dir.file("oud"), dir.file(r.doel));
      } catch (const EZylFouten& e) {
        melding = e.what();
      }
      bool goedGegaan = true;
      // Notes a failure and goes on, so one run shows everything that is wrong with a row; the
      // flag carries the result out as the return value, which is checked once more outside.
      auto verwacht = [&](bool waar, const std::string& wat) {
        if (!waar) {
          ADD_FAILURE() << wat;
          goedGegaan = false;
        }
      };
      verwacht(melding.find(r.melding) != std::string::npos, "the message: " + melding);
      verwacht(AangifteNaarBytes(aangifte()) == voor, "the open return changed");
      verwacht(aangifte().AangifteTeksten.get(20) == "Open aangifte", "the open return's text");
      verwacht(aangifte().HuidigHypotheekNummer == 7, "the open return's current entry");
      verwacht(!ConversieVorigJaar, "the conversion flag is left set");
      verwacht(!std::filesystem::exists(dir.file(std::string(r.doel) + ".E21A")), "a new file was written");
      return goedGegaan;
    });
    EXPECT_TRUE(ok);
  }
  WisAangifte();
  WisSpecificatieregels();
}
