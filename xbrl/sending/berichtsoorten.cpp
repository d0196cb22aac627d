/*
 * Turns the number of a message kind into a display name, a year, yes/no answers about its group,
 * and the stem of its file name. The names come from one table, filled on first use and only read
 * afterwards; years and groups are worked out from number ranges and lists written out separately,
 * so a new kind has to be entered in each of them. The stem is built from a status record: its
 * kind picks the layout, and some layouts end in the last digit of the kind's year. No call
 * depends on an earlier one.
 */
#include "xbrl/sending/berichtsoorten.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "foundation/names.h"
#include "xbrl/sending/statusrec.h"

namespace {

// Highest index of the name table. The fills below index without a bounds check, so a new kind or
// block must stay within it; the last block ends at 204 + 9 = 213.
constexpr int MaxSoort = 215;

using Namen = std::array<std::string, MaxSoort + 1>;

// The order matters: single names, then the blocks, then names that replace block entries, and
// last the filler for what is still empty.
Namen maakNamen() {
  Namen n;
  const auto zet = [&n](std::initializer_list<int> soorten, const char* naam) {
    for (int s : soorten) n[static_cast<std::size_t>(s)] = naam;
  };
  zet({0}, "IB 2001");
  zet({1}, "IB 2001 O");
  zet({2}, "VpB 2001");
  zet({3, 7, 13, 23}, "Best.EKA's");
  zet({4}, "IB 2002");
  zet({5}, "IB 2002 O");
  zet({6}, "VpB 2002");
  zet({8}, "VIA's");
  zet({9}, "UZGB");
  zet({10}, "IB 2003");
  zet({11}, "IB 2003 W");
  zet({12}, "VpB 2003");
  zet({14}, "OB 2004");
  zet({15}, "ICL 2004");
  zet({16}, "Loon 2004");
  zet({17}, "EKA status");
  zet({18}, "EKA's");
  zet({19}, "Bericht");
  zet({20}, "IB 2004");
  zet({21}, "IB 2004 W");
  zet({22}, "VpB 2004");
  zet({24}, "OB 2005");
  zet({25}, "ICL 2005");
  zet({26}, "Loon 2005");
  zet({30}, "IB 2005");
  zet({31}, "IB 2005 W");
  zet({32}, "VpB 2005");
  zet({33}, "SBA's");
  zet({34}, "OB 2006");
  zet({35}, "ICL 2006");
  zet({36}, "Loon 2006");
  zet({37}, "SBU's");
  zet({40}, "IB 2006");
  zet({41}, "IB 2006 W");
  zet({42}, "VpB 2006");
  zet({43}, "Aanvr.SBA's");
  zet({44}, "OB 2007");
  zet({45}, "ICL 2007");
  zet({46}, "Loon 2007");
  zet({50}, "IB 2007");
  zet({51}, "IB 2007 W");
  zet({52}, "VpB 2007");
  zet({53}, "Intr.SBA's");
  zet({54}, "OB 2008");
  zet({55}, "ICL 2008");
  zet({56}, "Loon 2008");
  zet({57}, "Uitstel 2007");
  zet({58}, "Schatting 07/08");
  zet({60}, "IB 2008");
  zet({61}, "IB 2008 W");
  zet({62}, "VpB 2008");
  zet({63}, "Act.VIA");
  zet({64}, "OB 2009");
  zet({65}, "ICL 2009");
  zet({66}, "Loon 2009");
  zet({67}, "Uitstel 2008");
  zet({68}, "Schatting");
  zet({69}, "VA 2009");
  zet({70}, "IB 2009");
  zet({71}, "IB 2009 W");
  zet({72}, "VpB 2009");
  zet({73}, "VA 2009 nw");
  zet({74}, "OB 2010");
  zet({75}, "ICP 2010");
  zet({76}, "Loon 2010");
  zet({77}, "Uitstel 2009");
  zet({78}, "SO VpB 09/10");
  zet({79}, "VA 2010");
  zet({80}, "IB 2010");
  zet({81}, "Toeslagen 2011");
  zet({82}, "VpB 2010");
  zet({83}, "VA 2010 nw");
  zet({84}, "OB 2011");
  zet({85}, "ICP 2011");
  zet({86}, "Loon 2011");
  zet({87}, "Uitstel 2010");
  zet({89}, "VA 2011");

  // From 90 on every block of ten kinds follows one pattern, Y the block's year.
  const std::array<std::pair<int, int>, 11> blokken{{{90, 2011},
                                                     {100, 2012},
                                                     {110, 2013},
                                                     {120, 2014},
                                                     {130, 2015},
                                                     {140, 2016},
                                                     {160, 2017},
                                                     {170, 2018},
                                                     {180, 2019},
                                                     {192, 2020},
                                                     {204, 2021}}};
  // Example: {192, 2020} gives 192 "IB 2020", 196 "OB 2021" and 201 "VA 2021". The starts are not
  // all ten apart: 150..159, 190, 191, 202 and 203 lie outside the blocks and are named below.
  for (const auto& [begin, y] : blokken) {
    const std::string jy = std::to_string(y);
    const std::string jv = std::to_string(y + 1);
    const auto b = static_cast<std::size_t>(begin);
    n[b + 0] = "IB " + jy;
    n[b + 1] = "Toeslagen " + jv;
    n[b + 2] = "VpB " + jy;
    n[b + 3] = "OBSUP " + jv;
    n[b + 4] = "OB " + jv;
    n[b + 5] = "ICP " + jv;
    n[b + 6] = "Loon " + jv;
    n[b + 7] = "Uitstel " + jy;
    n[b + 8] = "Aanw.ps " + jy;
    n[b + 9] = "VA " + jv;
  }
  // This and the next two replace block names, so they must come after the loop: 93 would
  // otherwise read "OBSUP 2012".
  zet({93}, "Aanvr.VIA");
  zet({103}, "Ann.VIA");
  zet({113}, "VIA ophalen");
  zet({150}, "OBSUP -2014");
  zet({154}, "Erven 2017");
  zet({155}, "Schenken 2017");
  zet({156}, "Erven 2018");
  zet({157}, "Schenken 2018");
  zet({158}, "Erven 2019");
  zet({159}, "Schenken 2019");
  zet({190}, "Erven 2020");
  zet({191}, "Schenken 2020");
  zet({202}, "Erven 2021");
  zet({203}, "Schenken 2021");
  zet({214}, "Erven 2022");
  zet({215}, "Schenken 2022");
  // Numbers given no name, such as 27, 88 and 151, get the same text as a number outside the
  // table.
  for (auto& s : n)
    if (s.empty()) s = "Onbekend";
  return n;
}

bool In(int soort, std::initializer_list<int> lijst) {
  return std::find(lijst.begin(), lijst.end(), soort) != lijst.end();
}

bool Tussen(int soort, int van, int tot) { return soort >= van && soort <= tot; }

// A kind of the every-ten series r, r+10, ..., tot (r..tot inclusive), or one of the extras.
bool Reeks(int soort, int eerste, int laatste, std::initializer_list<int> extra) {
  // The upper bound keeps out later numbers with the same last digit: with 14..144, 144 matches
  // but 154 ("Erven 2017") does not.
  if (soort >= eerste && soort <= laatste && (soort - eerste) % 10 == 0) return true;
  return In(soort, extra);
}

// Pads only, never cuts: "7" to width 2 gives "07", while "123" stays whole.
std::string LinksNullen(const std::string& s, std::size_t n) {
  return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

}  // namespace

std::string SoortNaam(int soort) {
  // Built once, at the first call; C++ makes this initialisation of a local static happen once
  // even with several threads.
  static const Namen namen = maakNamen();
  if (soort < 0 || soort > MaxSoort) return "Onbekend";
  return namen[static_cast<std::size_t>(soort)];
}

// The year is often one later than the year in the name: 90 ("IB 2011") gives 2012, as does 94
// ("OB 2012"), but 154 ("Erven 2017") gives 2017.
int SoortJaar(int soort) {
  // Kinds without a year give 0. Without this test 8 would reach the formula at the end and give
  // 2003.
  if (In(soort, {8, 9, 13, 17, 18, 19, 23, 33, 37, 53, 59, 63, 103})) return 0;
  if (Tussen(soort, 0, 2)) return 2002;
  if (Tussen(soort, 4, 6)) return 2003;
  if (Tussen(soort, 10, 12) || Tussen(soort, 14, 16)) return 2004;
  if (Tussen(soort, 20, 22) || Tussen(soort, 24, 26)) return 2005;
  if (Tussen(soort, 30, 32) || Tussen(soort, 34, 36)) return 2006;
  if (Tussen(soort, 40, 42) || Tussen(soort, 44, 46)) return 2007;
  if (Tussen(soort, 50, 52) || Tussen(soort, 54, 58)) return 2008;
  if (Tussen(soort, 60, 62) || Tussen(soort, 64, 69)) return 2009;
  if (Tussen(soort, 70, 79)) return 2010;
  if (Tussen(soort, 80, 87) || soort == 89) return 2011;
  if (Tussen(soort, 90, 92) || Tussen(soort, 94, 99)) return 2012;
  if (Tussen(soort, 100, 102) || Tussen(soort, 104, 109)) return 2013;
  if (Tussen(soort, 110, 112) || Tussen(soort, 114, 119) || soort == 150) return 2014;
  if (Tussen(soort, 120, 129)) return 2015;
  if (Tussen(soort, 130, 139) || soort == 152 || soort == 153) return 2016;
  if (Tussen(soort, 140, 149) || soort == 154 || soort == 155) return 2017;
  if (soort == 156 || soort == 157 || Tussen(soort, 160, 169)) return 2018;
  if (soort == 158 || soort == 159 || Tussen(soort, 170, 179)) return 2019;
  if (Tussen(soort, 180, 191)) return 2020;
  if (Tussen(soort, 192, 203)) return 2021;
  if (Tussen(soort, 204, 215)) return 2022;
  // For numbers no range above takes: 43 gives 4 + 2003 = 2007, and 113 gives 11 + 2003 = 2014.
  return soort / 10 + 2003;
}

// 2022 gives "2"; a kind without a year gives "0".
std::string SoortJaarCijfer(int soort) {
  const std::string jaar = std::to_string(SoortJaar(soort));
  return jaar.substr(jaar.size() - 1);
}

// There is no upper limit: numbers above the name table count too.
bool IsBerichtSoort(int soort) { return soort == 8 || soort == 9 || soort >= 17; }

// Up to 71 the "O" and "W" variants belong here as well; from 80 on only the first number of a
// block does, since the next one is "Toeslagen".
bool IsIBSoort(int soort) {
  return In(soort, {0, 1, 4, 5, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 70, 71, 80, 90, 100, 110, 120,
                    130, 140, 160, 170, 180, 192, 204});
}

bool IsVpBSoort(int soort) {
  return In(soort, {2, 6, 12, 22, 32, 42, 52, 62, 72, 82, 92, 102, 112, 122, 132, 142, 162, 172, 182, 194, 206});
}

bool IsIBofVpBSoort(int soort) { return IsIBSoort(soort) || IsVpBSoort(soort); }
// The extras are the fourth number after each block start from 160 on, for example 192 + 4 = 196;
// the starts no longer keep the step of ten.
bool IsOBSoort(int soort) { return Reeks(soort, 14, 144, {164, 174, 184, 196, 208}); }
bool IsICPSoort(int soort) { return Reeks(soort, 15, 145, {165, 175, 185, 197, 209}); }
bool IsLoonSoort(int soort) { return Reeks(soort, 16, 146, {166, 176, 186, 198, 210}); }
// Written out in full because 93, 103 and 113, which hold this place in their blocks, carry VIA
// names.
bool IsOBSUPSoort(int soort) { return In(soort, {123, 133, 143, 150, 163, 173, 183, 195, 207}); }
// The series stops at 149 because 159 is "Schenken 2019". Kinds 73 and 83 are left to
// IsVANieuwSoort.
bool IsVASoort(int soort) { return Reeks(soort, 69, 149, {169, 179, 189, 201, 213}); }
bool IsVANieuwSoort(int soort) { return soort == 73 || soort == 83; }
bool IsSchattingSoort(int soort) { return soort == 58 || soort == 68 || soort == 78; }

// The kind alone decides which fields of the record go into the stem.
std::string BerichtBestandsnaam(const TStatusRec& rec) {
  const int soort = rec.ProgramID();
  // Tested first, so the layouts below only concern kinds under 17 other than 8 and 9.
  if (IsBerichtSoort(soort)) return rec.BerichtID();
  if (In(soort, {0, 1, 2, 4, 5, 6, 10, 11, 12}))
    return StrTypes::FiscaalNummerSleutel(rec.FiNummer(), rec.Runnummer(), SoortJaarCijfer(soort));
  // Number "1234" with run 7 and kind 3 gives "001234-00007-3"; kind 13 has no year and ends in
  // "-0".
  if (In(soort, {3, 7, 13}))
    return LinksNullen(rec.FiNummer(), 6) + "-" + LinksNullen(std::to_string(rec.Runnummer()), 5) + "-" +
           SoortJaarCijfer(soort);
  // Year 4 and run 3 give "04" and "R03" around the full creation date; a longer year or run
  // number goes in whole.
  if (soort == 14 || soort == 15)
    return rec.FiNummer() + "B" + LinksNullen(std::to_string(rec.Jaar()), 2) + rec.AanmaakDatum() + "R" +
           LinksNullen(std::to_string(rec.Runnummer()), 2);
  // Unlike the "B" layout, this takes only the first two characters of the creation date.
  if (soort == 16)
    return rec.FiNummer() + "L" + LinksNullen(std::to_string(rec.Jaar()), 2) + rec.AanmaakDatum().substr(0, 2) +
           "R" + LinksNullen(std::to_string(rec.Runnummer()), 2);
  // The tests above cover 0 and up, so only a negative kind gets an empty stem.
  return "";
}
