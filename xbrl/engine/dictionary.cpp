/*
 * Compiles the concept and data type tables into the program and hands them out whole or by row.
 * Both come from one include file, where a macro selects the rows wanted. Checks at compile time
 * prove that a row's place follows from its number, and the lookups depend on this by indexing
 * without a search.
 */
#include "xbrl/engine/dictionary.h"

#include <string>

#include "platform/errors.h"

namespace {

constexpr TXbrlRecord kConcepts[] = {
#define XBRL_CONCEPT_ROWS
#include "xbrl/erven_dictionary.inc"
#undef XBRL_CONCEPT_ROWS
};

constexpr TDataTypeRec kDataTypes[] = {
#define XBRL_DATATYPE_ROWS
#include "xbrl/erven_dictionary.inc"
#undef XBRL_DATATYPE_ROWS
};

constexpr bool conceptsContiguous() {
  for (std::size_t i = 0; i < std::size(kConcepts); ++i)
    if (kConcepts[i].Id != kErvenFirstConcept + i) return false;
  return true;
}

constexpr bool dataTypesNumbered() {
  for (std::size_t i = 0; i < std::size(kDataTypes); ++i)
    if (kDataTypes[i].Number != i + 1) return false;
  return true;
}

// Code 0 passes, as tuples have no data type.
constexpr bool typeCodesValid() {
  for (const auto& r : kConcepts)
    if (r.TypeCode > kErvenDataTypeCount) return false;
  return true;
}

// 16537 - 16001 + 1 makes 537 rows.
static_assert(std::size(kConcepts) == kErvenLastConcept - kErvenFirstConcept + 1);
static_assert(conceptsContiguous(), "concept ids must run 16001..16537 without gaps");
static_assert(std::size(kDataTypes) == kErvenDataTypeCount);
static_assert(dataTypesNumbered(), "data types must be numbered 1..139 in order");
static_assert(typeCodesValid());

}  // namespace

std::span<const TXbrlRecord> ErvenConcepts() { return kConcepts; }

std::span<const TDataTypeRec> ErvenDataTypes() { return kDataTypes; }

const TXbrlRecord& ErvenConcept(unsigned id) {
  if (id < kErvenFirstConcept || id > kErvenLastConcept)
    throw platform::ERangeError("Concept " + std::to_string(id) + " bestaat niet in de taxonomie");
  // Id 16005 is found at index 4. The range check has to come first, as a lower id would wrap
  // around in the unsigned subtraction.
  return kConcepts[id - kErvenFirstConcept];
}

const TDataTypeRec& ErvenDataType(unsigned n) {
  // The TypeCode 0 of a tuple throws here, so callers must test for it first.
  if (n < 1 || n > kErvenDataTypeCount)
    throw platform::ERangeError("Gegevenstype " + std::to_string(n) + " bestaat niet");
  return kDataTypes[n - 1];
}
