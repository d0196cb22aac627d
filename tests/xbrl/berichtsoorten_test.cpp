/*
 * Checks how the number of a message kind leads to a name, a year, a set of groups and the stem of
 * a file name. The first two tests run tables of kind numbers through the lookup functions and
 * print the kind when a row fails. The last test fills one status record and then changes only its
 * program ID, so each difference between the expected stems comes from the kind alone.
 */
#include "xbrl/sending/berichtsoorten.h"

#include <gtest/gtest.h>

#include "xbrl/sending/statusrec.h"

namespace {

// One expected row: the kind number with the name and year that must be found for it. Year 0
// stands for a kind without a year.
struct SoortGeval {
  int soort;
  const char* naam;
  int jaar;
};

// Names and years from the kinds table, including the blocks of ten from 90 on.
TEST(BerichtSoorten, NamenEnJaren) {
  // Name and year are looked up independently. Kind 27 is "Onbekend" but still has year 2005,
  // while 13 has a name and year 0. The year in a name may also differ from the kind's own: 192 is
  // "IB 2020" with year 2021. Numbers outside the table, such as -1, must give an answer as well.
  const SoortGeval gevallen[] = {
      {0, "IB 2001", 2002},        {3, "Best.EKA's", 2003},   {13, "Best.EKA's", 0},
      {16, "Loon 2004", 2004},     {27, "Onbekend", 2005},    {59, "Onbekend", 0},
      {88, "Onbekend", 2011},      {89, "VA 2011", 2011},     {90, "IB 2011", 2012},
      {91, "Toeslagen 2012", 2012}, {93, "Aanvr.VIA", 2012},  {98, "Aanw.ps 2011", 2012},
      {103, "Ann.VIA", 0},         {113, "VIA ophalen", 2014}, {123, "OBSUP 2015", 2015},
      {149, "VA 2017", 2017},      {150, "OBSUP -2014", 2014}, {151, "Onbekend", 2018},
      {153, "Onbekend", 2016},     {168, "Aanw.ps 2017", 2018}, {190, "Erven 2020", 2020},
      {192, "IB 2020", 2021},      {198, "Loon 2021", 2021},  {201, "VA 2021", 2021},
      {202, "Erven 2021", 2021},   {203, "Schenken 2021", 2021}, {204, "IB 2021", 2022},
      {207, "OBSUP 2022", 2022},   {213, "VA 2022", 2022},    {215, "Schenken 2022", 2022},
      {216, "Onbekend", 2024},     {-1, "Onbekend", 2003},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(SoortNaam(g.soort), g.naam) << g.soort;
    EXPECT_EQ(SoortJaar(g.soort), g.jaar) << g.soort;
  }
  // The digit is the last one of the kind's year: 202 has 2021 and gives "1", and 13 has year 0
  // and gives "0".
  EXPECT_EQ(SoortJaarCijfer(202), "1");
  EXPECT_EQ(SoortJaarCijfer(13), "0");
}

TEST(BerichtSoorten, Groepen) {
  struct G {
    int soort;
    bool bericht, ib, vpb, ob, icp, loon, obsup, va;
  };
  // Being in a group does not make a kind a message: 0 is ib and 16 is loon, both with bericht
  // false. The reverse holds too: 8, 17 and 202 are messages in none of these groups.
  const G gevallen[] = {
      // soort bericht ib    vpb    ob     icp    loon   obsup  va
      {0, false, true, false, false, false, false, false, false},
      {8, true, false, false, false, false, false, false, false},
      {16, false, false, false, false, false, true, false, false},
      {17, true, false, false, false, false, false, false, false},
      {82, true, false, true, false, false, false, false, false},
      {144, true, false, false, true, false, false, false, false},
      {145, true, false, false, false, true, false, false, false},
      {154, true, false, false, false, false, false, false, false},
      {155, true, false, false, false, false, false, false, false},
      {156, true, false, false, false, false, false, false, false},
      {150, true, false, false, false, false, false, true, false},
      {192, true, true, false, false, false, false, false, false},
      {196, true, false, false, true, false, false, false, false},
      {197, true, false, false, false, true, false, false, false},
      {201, true, false, false, false, false, false, false, true},
      {202, true, false, false, false, false, false, false, false},
      {206, true, false, true, false, false, false, false, false},
      {-10, false, false, false, false, false, false, false, false},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(IsBerichtSoort(g.soort), g.bericht) << g.soort;
    EXPECT_EQ(IsIBSoort(g.soort), g.ib) << g.soort;
    EXPECT_EQ(IsVpBSoort(g.soort), g.vpb) << g.soort;
    // The combined check has no column of its own; its expected value follows from the ib and vpb
    // columns.
    EXPECT_EQ(IsIBofVpBSoort(g.soort), g.ib || g.vpb) << g.soort;
    EXPECT_EQ(IsOBSoort(g.soort), g.ob) << g.soort;
    EXPECT_EQ(IsICPSoort(g.soort), g.icp) << g.soort;
    EXPECT_EQ(IsLoonSoort(g.soort), g.loon) << g.soort;
    EXPECT_EQ(IsOBSUPSoort(g.soort), g.obsup) << g.soort;
    EXPECT_EQ(IsVASoort(g.soort), g.va) << g.soort;
  }
  // These two predicates are not in the table, so each gets one kind that belongs and one that
  // does not.
  EXPECT_TRUE(IsVANieuwSoort(73));
  EXPECT_FALSE(IsVANieuwSoort(79));
  EXPECT_TRUE(IsSchattingSoort(78));
  EXPECT_FALSE(IsSchattingSoort(88));
}

TEST(BerichtSoorten, Bestandsstammen) {
  TStatusRec r;
  r.SetBerichtID("ERF21-000123456-01");
  // A number of five digits makes the padding visible: it stays "12345" for kinds 16 and 14,
  // becomes six digits for 3 and nine for 10.
  r.SetFiNummer("12345");
  r.SetRunnummer(3);
  r.SetJaar(4);
  r.SetAanmaakDatum("15032004");

  // For this kind the stem is the message ID unchanged; the fiscal number, run and date play no
  // part.
  r.SetProgramID(202);
  EXPECT_EQ(BerichtBestandsnaam(r), "ERF21-000123456-01");
  // The closing 3 comes from the kind's year, not from the record, whose year was set to 4.
  r.SetProgramID(3);  // year 2003: digit 3; run padded to five
  EXPECT_EQ(BerichtBestandsnaam(r), "012345-00003-3");
  r.SetProgramID(16);  // "L", year in two digits, day of the creation date, "R", run in two
  EXPECT_EQ(BerichtBestandsnaam(r), "12345L0415R03");
  // Reads as number 12345, "B", year 04, the whole creation date 15032004, then "R" and run 03;
  // kind 16 takes only the day, 15, from that date.
  r.SetProgramID(14);
  EXPECT_EQ(BerichtBestandsnaam(r), "12345B0415032004R03");
  r.SetProgramID(10);  // normalised fiscal number, run 03, year digit 4
  EXPECT_EQ(BerichtBestandsnaam(r), "000012345-03-4");
}

}  // namespace
