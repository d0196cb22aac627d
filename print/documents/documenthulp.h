#pragma once
// Reading the program's return for the documents: every text read from a
// record passes through DataTekst before it is printed, and nothing here
// changes the return.
#include <cstdint>
#include <string>

#include "print/output/afdruklaag.h"
#include "returndata/records/indexing.h"
#include "returndata/records/returndata.h"

namespace documenten {

inline const returndata::ReturnData& Aangifte() { return returndata::aangifte(); }

// AangifteTeksten entry n, ready for print.
inline std::string Tekst(int n) { return DataTekst(Aangifte().AangifteTeksten.get(returndata::TekstNr{n})); }
// AangifteKeuzes entry n, as stored (only compared).
inline std::string Keuze(int n) { return Aangifte().AangifteKeuzes.get(returndata::KeuzeNr{n}); }
inline bool KeuzeIs(int n, const char* waarde) { return Keuze(n) == waarde; }
// AangifteTellers at a byte offset.
inline std::int32_t Teller(std::size_t offset) {
  return Aangifte().AangifteTellers.get(returndata::indexing::tellerAtOffset(offset));
}
// AangifteBedragenKort (the rubric totals) at a byte offset.
inline std::int32_t BedragKort(std::size_t offset) {
  return Aangifte().AangifteBedragenKort.get(returndata::indexing::tellerAtOffset(offset));
}
// AangifteBedragen at a byte offset.
inline long double Bedrag(std::size_t offset) {
  return Aangifte().AangifteBedragen.get(returndata::indexing::bedragAtOffset(offset));
}

// A string field of a record at an offset, ready for print.
template <std::size_t N>
std::string VeldTekst(returndata::ConstRecordView rec, std::size_t offset) {
  return DataTekst(rec.get(returndata::ShortStr<N>{offset}));
}
// A one-character answer, as stored.
inline std::string Antwoord(returndata::ConstRecordView rec, std::size_t offset) {
  return rec.get(returndata::Answer{offset});
}
inline std::int32_t Getal(returndata::ConstRecordView rec, std::size_t offset) {
  return rec.get(returndata::I32{offset});
}
inline long double Extended(returndata::ConstRecordView rec, std::size_t offset) {
  return rec.get(returndata::Ext80{offset});
}
inline std::uint8_t Byte(returndata::ConstRecordView rec, std::size_t offset) {
  return rec.get(returndata::U8{offset});
}

// A date "ddmmyyyy" as "dd-mm-yyyy".
std::string Datum(const std::string& ddmmjjjj);

}  // namespace documenten
