// Invariants of the concept dictionary and the data types of the
// inheritance-tax return.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "xbrl/engine/dictionary.h"
#include "xbrl/engine/xbuilder.h"

namespace {

// Without a colon find gives npos, and npos + 1 wraps to 0, so a name that has no prefix comes
// back whole.
std::string localName(const char* element) {
  std::string s = element;
  return s.substr(s.find(':') + 1);
}

// Changes just the letters a to z, so the outcome does not depend on the locale. The argument is a
// copy, and the caller's string stays as it was.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Type code 0 can mark a tuple because the numbers of the data types start at 1.
bool isTuple(const TXbrlRecord& r) { return r.TypeCode == 0; }

}  // namespace

// An id can be turned into an index by subtracting 16001, and a type number by subtracting 1, as
// long as the tables have no gaps. A row inserted in the middle shifts all later rows and fails
// here at the first one. The sizes fit the last id: 16537 - 16001 + 1 = 537.
TEST(ErvenDictionary, IdsRunContiguouslyFrom16001To16537) {
  const auto concepts = ErvenConcepts();
  ASSERT_EQ(concepts.size(), 537u);
  for (std::size_t i = 0; i < concepts.size(); ++i) EXPECT_EQ(concepts[i].Id, 16001 + i);
  const auto types = ErvenDataTypes();
  ASSERT_EQ(types.size(), 139u);
  for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(types[i].Number, i + 1);
}

TEST(ErvenDictionary, LookupsOutsideTheTablesAreRangeErrors) {
  // These are the direct neighbours of the first and last valid id, where an off-by-one in the
  // range check would show. The 0 matters too, because it is the value of Parent for a concept
  // without a tuple.
  EXPECT_THROW(ErvenConcept(16000), platform::ERangeError);
  EXPECT_THROW(ErvenConcept(16538), platform::ERangeError);
  EXPECT_THROW(ErvenConcept(0), platform::ERangeError);
  EXPECT_THROW(ErvenDataType(0), platform::ERangeError);
  EXPECT_THROW(ErvenDataType(140), platform::ERangeError);
  TErven_Custom dict;
  // The same limits are tried through the dictionary object, with the first and last row as valid
  // counterparts.
  EXPECT_EQ(dict.GetElementName(16001), "bd-i:ContactInitials");
  EXPECT_EQ(dict.GetElementName(16537), "bd-i-ext1:TrustCapitalValue");
  EXPECT_THROW(dict.GetElementName(16000), platform::ERangeError);
  EXPECT_THROW(dict.GetElementName(16538), platform::ERangeError);
  EXPECT_THROW(dict.IsMandatory(16538), platform::ERangeError);
  EXPECT_THROW(dict.GetDataTypeRec(140), platform::ERangeError);
  EXPECT_EQ(std::string(dict.GetDataTypeRec(127).TypeName), "dateItemType");
}

// One pass over the table checks each record by itself and against its parent, and counts the
// tuples for the totals at the end. The record id is added to most messages, because a failure in
// a loop could otherwise not be traced to its row.
TEST(ErvenDictionary, TuplesAndTopLevel) {
  int tuples = 0, nested = 0, topTuples = 0;
  std::set<int> topTupleOrders;
  for (const auto& r : ErvenConcepts()) {
    // Type code and data kind must agree on what a tuple is, since code may test either of them.
    EXPECT_EQ(isTuple(r), r.DataKind == 0) << r.Id;
    if (isTuple(r)) {
      ++tuples;
      if (r.Parent != 0) {
        ++nested;
      } else {
        ++topTuples;
        topTupleOrders.insert(r.Volgorde);
      }
      EXPECT_GE(r.MaxOccurs, 1) << r.Id;
      // Two tuples, 16126 and 16127, do not have the flag, so it cannot be used in place of the
      // type code to recognise a tuple.
      EXPECT_EQ(r.TupleFlag, (r.Id == 16126 || r.Id == 16127) ? 0 : 1) << r.Id;
    } else {
      EXPECT_EQ(r.TupleFlag, 0) << r.Id;
      EXPECT_EQ(r.MemberCount, 0) << r.Id;
      EXPECT_LE(r.MaxOccurs, 1) << r.Id;
    }
    // The top level has two blocks: single items with ids 16001 to 16100 and order numbers 1 to
    // 100, then the tuples with order numbers 101 to 132. The next condition tests the reverse,
    // that the ids up to 16100 contain nothing else.
    if (r.Parent == 0 && !isTuple(r)) {
      EXPECT_GE(r.Id, 16001);
      EXPECT_LE(r.Id, 16100);
      EXPECT_EQ(r.Volgorde, r.Id - 16000);
    }
    if (r.Id <= 16100) {
      EXPECT_EQ(r.Parent, 0);
      EXPECT_FALSE(isTuple(r));
    }
    EXPECT_EQ(r.Instant, 0) << r.Id;
    EXPECT_EQ(r.Flag, r.Mandatory) << r.Id;
    EXPECT_EQ(r.Reserved1, 0u);
    // A member follows its tuple and has the next level.
    if (r.Parent != 0) {
      const auto& p = ErvenConcept(r.Parent);
      EXPECT_TRUE(isTuple(p)) << r.Id;
      // A tuple has a lower id than its members, so a single pass through the table meets the
      // tuple first.
      EXPECT_LT(p.Id, r.Id);
      EXPECT_EQ(r.Level, p.Level + 1) << r.Id;
    } else {
      EXPECT_EQ(r.Level, 1) << r.Id;
    }
  }
  EXPECT_EQ(tuples, 51);
  EXPECT_EQ(nested, 19);
  EXPECT_EQ(topTuples, 32);
  std::set<int> expected;
  for (int o = 101; o <= 132; ++o) expected.insert(o);
  // The set drops duplicates, but together with the count of 32 top tuples it proves that each
  // order number from 101 to 132 is used exactly once.
  EXPECT_EQ(topTupleOrders, expected);
}

TEST(ErvenDictionary, KindCountsAndDataTypes) {
  std::map<int, int> kinds;
  std::map<int, int> perType;
  for (const auto& r : ErvenConcepts()) {
    ++kinds[r.DataKind];
    if (isTuple(r)) continue;
    ++perType[r.TypeCode];
    const auto& t = ErvenDataType(r.TypeCode);
    // The one record whose own kind differs from the kind of its type. Code that needs the kind of
    // a concept must read it from the concept, because the type would call this text an integer.
    if (r.Id == 16490) {
      // A text concept whose type is an integer type.
      EXPECT_EQ(r.DataKind, 1);
      EXPECT_EQ(t.DataKind, 3);
      EXPECT_EQ(std::string(t.TypeName), "nonNegativeInteger19FItemType");
    } else {
      EXPECT_EQ(r.DataKind, t.DataKind) << r.Id;
    }
  }
  // The seven counts add up to the whole table: 51 + 197 + 157 + 16 + 67 + 41 + 8 = 537.
  EXPECT_EQ(kinds[0], 51);
  EXPECT_EQ(kinds[1], 196 + 1);  // 16490 included
  EXPECT_EQ(kinds[2], 157);
  EXPECT_EQ(kinds[3], 16);
  EXPECT_EQ(kinds[4], 67);
  // count() is used here because kinds[5] would insert the key and raise the size checked below
  // from 7 to 8.
  EXPECT_EQ(kinds.count(5), 0u);  // no concept of the second decimal kind
  EXPECT_EQ(kinds[6], 41);
  EXPECT_EQ(kinds[7], 8);
  EXPECT_EQ(kinds.size(), 7u);

  // How many concepts use each type, and the lengths the checks read.
  struct Use {
    int type;
    const char* name;
    int kind, min, max, fixed, concepts;
  };
  // Rows with a fixed length have 0 for both minimum and maximum, and rows with a minimum and
  // maximum have 0 for the fixed length. The four types of kind 3 serve 17 concepts, one more than
  // the 16 counted above, because 16490 counts as text there.
  const Use uses[] = {
      {6, "benefitTerminationItemType", 1, 0, 0, 0, 2},  {8, "interestItemType", 1, 0, 0, 0, 7},
      {9, "legalFormItemType", 1, 0, 0, 0, 2},           {11, "movablePropertyItemType", 1, 0, 0, 0, 1},
      {13, "relationCodeItemType", 1, 0, 0, 0, 1},       {17, "anstring10VItemType", 1, 1, 10, 0, 52},
      {23, "anstring200VItemType", 1, 1, 200, 0, 52},    {24, "anstring20VItemType", 1, 1, 20, 0, 1},
      {26, "anstring24VItemType", 1, 1, 24, 0, 1},       {28, "anstring30VItemType", 1, 1, 30, 0, 1},
      {30, "anstring34VItemType", 1, 1, 34, 0, 3},       {38, "anstring70VItemType", 1, 1, 70, 0, 1},
      {39, "anstring80VItemType", 1, 1, 80, 0, 2},       {40, "anstring8FItemType", 1, 0, 0, 8, 1},
      {41, "anstring9VItemType", 1, 1, 9, 0, 2},         {47, "int9Fixed_ItemType", 1, 0, 0, 0, 31},
      {49, "monetaryNoDecimals10VItemType", 2, 0, 0, 0, 146},
      {63, "nonNegativeInteger6FItemType", 1, 0, 0, 0, 7},
      {73, "anstring140VItemType", 1, 1, 140, 0, 3},     {75, "anstring40VItemType", 1, 1, 40, 0, 13},
      {76, "anstring50VItemType", 1, 1, 50, 0, 2},       {78, "nonNegativeInteger19FItemType", 3, 0, 0, 0, 1},
      {79, "nonNegativeInteger6VItemType", 3, 0, 0, 0, 7},
      {80, "nonNegativeInteger9VItemType", 3, 0, 0, 0, 2},
      {81, "nonNegativeMonetaryNoDecimals10VItemType", 2, 0, 0, 0, 1},
      {83, "perc3_4ItemType", 7, 0, 0, 0, 8},            {84, "positiveInteger6VItemType", 3, 0, 0, 0, 7},
      {85, "positiveMonetaryNoDecimals10VItemType", 2, 0, 0, 0, 10},
      {87, "telephoneItemType", 1, 0, 0, 0, 1},          {89, "isoCountryCodes3CharactersItemType", 1, 0, 0, 0, 3},
      {99, "emailItemType", 1, 6, 254, 0, 1},            {101, "houseLetterNLItemType", 1, 0, 0, 0, 1},
      {102, "houseNumberNLItemType", 1, 0, 0, 0, 1},     {107, "nlzipItemType", 1, 0, 0, 0, 1},
      {118, "string24ItemType", 1, 1, 24, 0, 1},         {120, "string4ItemType", 1, 1, 4, 0, 1},
      {122, "string80ItemType", 1, 1, 80, 0, 1},         {126, "booleanItemType", 4, 0, 0, 1, 67},
      {127, "dateItemType", 6, 0, 0, 0, 41},
  };
  int used = 0;
  for (const auto& u : uses) {
    const auto& t = ErvenDataType(u.type);
    EXPECT_EQ(std::string(t.TypeName), u.name);
    EXPECT_EQ(t.DataKind, u.kind) << u.name;
    EXPECT_EQ(t.MinLength, u.min) << u.name;
    EXPECT_EQ(t.MaxLength, u.max) << u.name;
    EXPECT_EQ(t.FixedLength, u.fixed) << u.name;
    EXPECT_EQ(perType[u.type], u.concepts) << u.name;
    used += u.concepts;
  }
  // All concepts that are not tuples: 537 - 51 = 486.
  EXPECT_EQ(used, 486);
  // Each row was found with a count above zero, so equal sizes mean that no concept uses a type
  // missing from the list.
  EXPECT_EQ(perType.size(), std::size(uses));
  // Some of the rows no concept uses; the checks know them by name.
  EXPECT_EQ(std::string(ErvenDataType(1).TypeName), "contactItemType");
  EXPECT_EQ(std::string(ErvenDataType(46).TypeName), "gYearItemType");
  EXPECT_EQ(std::string(ErvenDataType(59).TypeName), "nonNegativeInteger3FItemType");
  EXPECT_EQ(std::string(ErvenDataType(139).TypeName), "tokenItemType");
}

TEST(ErvenDictionary, TheNinetyFourMandatoryConcepts) {
  const std::set<int> mandatory = {
      16106, 16108, 16117, 16118, 16120, 16122, 16126, 16127, 16130, 16132, 16150, 16151, 16153, 16174,
      16188, 16191, 16195, 16196, 16198, 16202, 16221, 16223, 16224, 16233, 16239, 16248, 16256, 16262,
      16282, 16283, 16290, 16291, 16293, 16295, 16305, 16309, 16311, 16315, 16325, 16327, 16334, 16335,
      16339, 16341, 16344, 16350, 16351, 16354, 16356, 16359, 16360, 16361, 16364, 16365, 16366, 16367,
      16374, 16380, 16383, 16386, 16390, 16397, 16399, 16403, 16404, 16405, 16409, 16411, 16414, 16419,
      16421, 16422, 16424, 16432, 16434, 16435, 16438, 16442, 16444, 16447, 16458, 16460, 16465, 16475,
      16481, 16483, 16484, 16506, 16509, 16513, 16519, 16521, 16533, 16537};
  // A number typed twice would vanish silently in the set; the size check brings that to light
  // before the list is used.
  ASSERT_EQ(mandatory.size(), 94u);
  TErven_Custom dict;
  for (const auto& r : ErvenConcepts()) {
    // The list is compared in both directions: a listed concept must be mandatory and an unlisted
    // one must not be. The table and the dictionary's own answer are tested separately.
    const bool m = mandatory.count(r.Id) != 0;
    EXPECT_EQ(r.Mandatory, m ? 1 : 0) << r.Id;
    EXPECT_EQ(dict.IsMandatory(r.Id), m) << r.Id;
    if (m) {
      EXPECT_NE(r.Parent, 0) << r.Id;  // only members of tuples
    }
    EXPECT_FALSE(dict.IsInstant(r.Id));
  }
}

// Members are written sorted by local name, while the table has an order column of its own. This
// test proves that the two agree, so a renamed element or a wrong order number is noticed here.
TEST(ErvenDictionary, SortingAMembersLocalNamesFollowsTheOrderColumn) {
  // The records are kept by address after the loop, so ErvenConcepts() has to refer to a table
  // that stays in place, not to a temporary copy.
  std::map<int, std::vector<const TXbrlRecord*>> members;
  for (const auto& r : ErvenConcepts())
    if (r.Parent != 0) members[r.Parent].push_back(&r);
  int tuplesWithMembers = 0;
  for (const auto& r : ErvenConcepts()) {
    if (!isTuple(r)) continue;
    auto list = members[r.Id];
    // MemberCount may be larger than the number of members in the table, so order numbers within a
    // tuple can have gaps.
    EXPECT_LE(list.size(), r.MemberCount) << r.Id;
    if (list.empty()) continue;
    ++tuplesWithMembers;
    // Prefixes are left out and case is ignored, so bd-i and bd-t-ext1 members mix in one
    // sequence.
    std::stable_sort(list.begin(), list.end(), [](const TXbrlRecord* a, const TXbrlRecord* b) {
      return upper(localName(a->Element)) < upper(localName(b->Element));
    });
    int previous = 0;
    for (const auto* m : list) {
      // Strictly greater, so two members of a tuple cannot share an order number.
      EXPECT_GT(m->Volgorde, previous) << "tuple " << r.Id << " member " << m->Id;
      EXPECT_LE(m->Volgorde, r.MemberCount) << "tuple " << r.Id << " member " << m->Id;
      previous = m->Volgorde;
    }
  }
  // 3 of the 51 tuples have no members in the table.
  EXPECT_EQ(tuplesWithMembers, 48);
  // Nested tuples stand where their names put them.
  struct Place {
    int id, parent, order;
  };
  // Order does not follow the ids: in tuple 16121 the nested tuple 16141 has place 13 and 16132,
  // with the lower id, has place 14.
  const Place places[] = {{16126, 16121, 1},  {16127, 16121, 2},  {16132, 16121, 14}, {16141, 16121, 13},
                          {16153, 16147, 5},  {16198, 16185, 4},  {16199, 16185, 18}, {16202, 16185, 5},
                          {16224, 16220, 3},  {16241, 16231, 5},  {16248, 16231, 4},  {16256, 16255, 1},
                          {16262, 16255, 2},  {16296, 16287, 13}, {16315, 16308, 1},  {16424, 16420, 4},
                          {16447, 16443, 4},  {16523, 16501, 1},  {16526, 16501, 2}};
  for (const auto& p : places) {
    EXPECT_EQ(ErvenConcept(p.id).Parent, p.parent) << p.id;
    EXPECT_EQ(ErvenConcept(p.id).Volgorde, p.order) << p.id;
  }
}

TEST(ErvenDictionary, TupleLabelsAndLimits) {
  TErven_Custom dict;
  EXPECT_EQ(dict.GetLabel(16101), "Lijfrente");
  EXPECT_EQ(dict.GetLabel(16501), "Verkrijger waarvoor wel aangifte wordt gedaan");
  EXPECT_EQ(dict.GetLabel(16532), "Afgezonderd particulier vermogen");
  EXPECT_EQ(dict.GetMaxOccurs(16141), 10u);
  EXPECT_EQ(dict.GetMaxOccurs(16202), 40u);
  EXPECT_EQ(dict.GetMaxOccurs(16523), 25u);
  // A nested member points to its direct tuple, 16523, and not to the acquirer 16501 around that
  // one.
  EXPECT_EQ(dict.GetParentId(16525), 16523u);
  EXPECT_EQ(dict.GetVolgorde(16532), 132u);
  // The dictionary must pass on the mismatch of 16490 as it stands: type 78, but kind 1.
  EXPECT_EQ(dict.GetTypeCode(16490), 78);
  EXPECT_EQ(dict.GetDataKind(16490), 1);
  // An empty reference is allowed for three tuples and for no single item; a label is required for
  // every concept.
  int emptyReference = 0;
  for (const auto& r : ErvenConcepts()) {
    if (std::string(r.Reference).empty()) {
      ++emptyReference;
      EXPECT_TRUE(isTuple(r));
    }
    EXPECT_FALSE(std::string(r.Label).empty()) << r.Id;
  }
  EXPECT_EQ(emptyReference, 3);
}
