#pragma once
// The concept dictionary and the data types of the inheritance-tax return:
// two constant tables, compiled from xbrl/data/concepts.tsv and
// xbrl/data/datatypes.tsv.
#include <cstdint>
#include <span>

// One concept of the taxonomy's inheritance-tax entry point.
struct TXbrlRecord {
  std::uint16_t Id;        // 16001..16537
  std::uint16_t Parent;    // the enclosing tuple; 0 at the top level
  std::uint16_t TypeCode;  // data type 1..139; 0 for a tuple
  std::uint16_t Volgorde;  // place within the parent
  const char* Element;     // prefix and local name, e.g. "bd-i:ContactInitials"
  const char* Label;
  std::uint32_t Reserved1;
  const char* Source;
  const char* Article;
  const char* Reference;
  const char* Definition;
  std::uint16_t DataKind;  // 0 tuple, 1 text/code, 2 amount, 3 integer, 4 indication, 6 date, 7 decimal
  std::uint16_t Flag;
  std::uint16_t MaxOccurs;
  std::uint16_t Level;        // 1 top level, 2 in a top-level tuple, 3 in a nested tuple
  std::uint16_t MemberCount;  // members of a tuple in the taxonomy
  std::uint16_t Instant;
  std::uint16_t TupleFlag;
  std::uint16_t Reserved2;
  std::uint16_t Mandatory;  // always reported, even when 0 or false
  std::uint16_t Reserved3;
};

// One data type (item type) of the taxonomy.
struct TDataTypeRec {
  std::uint16_t Number;  // 1..139, its place in the table
  std::uint16_t Count;
  const char* TypeName;
  const char* BaseType;
  const char* SchemaPrefix;
  const char* Pattern;
  std::uint16_t MinLength;  // 0 = none
  std::uint16_t MaxLength;
  std::uint16_t FixedLength;
  std::uint16_t LowerBound;
  std::uint16_t UpperBound;
  std::uint16_t TotalDigits;
  std::uint16_t FractionDigits;
  std::uint8_t DataKind;
  std::uint8_t Extra;
};

constexpr std::uint16_t kErvenFirstConcept = 16001;
constexpr std::uint16_t kErvenLastConcept = 16537;
constexpr int kErvenDataTypeCount = 139;

// The whole tables, ordered by id / number.
std::span<const TXbrlRecord> ErvenConcepts();
std::span<const TDataTypeRec> ErvenDataTypes();

// Row of concept id; an id outside 16001..16537 throws platform::ERangeError.
const TXbrlRecord& ErvenConcept(unsigned id);
// Row of data type n; n outside 1..139 throws platform::ERangeError.
const TDataTypeRec& ErvenDataType(unsigned n);
