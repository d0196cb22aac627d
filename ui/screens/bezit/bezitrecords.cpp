/*
 * Maps a page kind to its name, its range of entries, its current-number field in ReturnData and
 * the record at that number. Bereik and HuidigNummer are the lookups the rest builds on:
 * BegrensNummers clamps with both, HuidigRecord reads the entry at the number, and StapRecord
 * moves it. The numbers live in ReturnData, so no state is kept here.
 */
#include "ui/screens/bezit/bezitrecords.h"

#include <algorithm>

#include "platform/errors.h"

namespace bezit {

const char* PaginaNaam(int soort) {
  // The position in the list is the page kind, so the order must follow TPaginaSoort.
  static const char* const kNamen[kAantalPaginaSoorten] = {
      "kaartenbakafhandeling", "Bezit", "EigenWoning", "Onroer", "Landgoederen", "Boedel", "AbZonder",
      "AbNieuw", "OndernemingInput", "Hypotheken", "SchuldAanErfgenamen", "Schulden", "VarRenteSchulden",
      "SchenkingOpPapier"};
  return soort >= 0 && soort < kAantalPaginaSoorten ? kNamen[soort] : "";
}

TRecordBereik Bereik(int soort) {
  switch (soort) {
    case kEigenWoning: return {1, 3};
    case kOnroer:
    case kLandgoederen: return {1, 50};
    case kBoedel: return {1, 10};
    // Three kinds divide OndernemingTabel between them: 1 to 5, 6 to 10 and 21 to 40. The ranges
    // must stay disjoint, or two pages would show the same entry.
    case kAbZonder: return {21, 40};
    case kAbNieuw: return {1, 5};
    case kOnderneming: return {6, 10};
    case kHypotheken: return {1, 10};
    case kSchuldErfgenamen:
    case kSchulden:
    case kVarRente: return {1, 10};
    case kSchenking: return {1, 40};
    default: return {0, 0};
  }
}

std::int32_t* HuidigNummer(returndata::ReturnData& rd, int soort) {
  switch (soort) {
    case kEigenWoning: return &rd.HuidigEigenWoningNummer;
    case kOnroer:
    case kLandgoederen: return &rd.HuidigOnroerendeZaakNummer;
    case kBoedel: return &rd.HuidigBoedelNummer;
    case kAbZonder: return &rd.HuidigABZonderNummer;
    case kAbNieuw: return &rd.HuidigABNummer;
    case kOnderneming: return &rd.HuidigOndernemingNummer;
    case kHypotheken: return &rd.HuidigHypotheekNummer;
    case kSchuldErfgenamen:
    case kSchulden:
    case kVarRente: return &rd.HuidigSchuldErfgenaamNummer;
    case kSchenking: return &rd.HuidigSchenkingOpPapierNummer;
    default: return nullptr;
  }
}

void BegrensNummers(returndata::ReturnData& rd) {
  // Starts at the first kind with a number, so the pointer is never null here. Kinds that share a
  // number also share a range, so clamping it twice changes nothing.
  for (int soort = kEigenWoning; soort < kAantalPaginaSoorten; ++soort) {
    std::int32_t* n = HuidigNummer(rd, soort);
    const TRecordBereik b = Bereik(soort);
    *n = std::clamp(*n, b.eerste, b.laatste);
  }
  rd.ABZonderToonNummer = rd.HuidigABZonderNummer - 20;
  rd.OndernemingToonNummer = rd.HuidigOndernemingNummer - 5;
}

int ToonNummer(const returndata::ReturnData& rd, int soort) {
  if (soort == kAbZonder) return rd.HuidigABZonderNummer - 20;
  if (soort == kOnderneming) return rd.HuidigOndernemingNummer - 5;
  std::int32_t* n = HuidigNummer(const_cast<returndata::ReturnData&>(rd), soort);
  return n ? *n : 0;
}

returndata::RecordView HuidigRecord(returndata::ReturnData& rd, int soort) {
  const std::int32_t* n = HuidigNummer(rd, soort);
  if (!n) throw platform::ERangeError("page kind without a record: " + std::to_string(soort));
  switch (soort) {
    case kEigenWoning: return rd.EigenWoningTabel.entry(*n);
    case kOnroer:
    case kLandgoederen: return rd.OnroerendeZaakTabel.entry(*n);
    case kBoedel: return rd.OnverdeeldeBoedelTabel.entry(*n);
    case kAbZonder:
    case kAbNieuw:
    case kOnderneming: return rd.OndernemingTabel.entry(*n);
    case kHypotheken: return rd.HypotheekTabel.entry(*n);
    case kSchenking: return rd.SchenkingOpPapierTabel.entry(*n);
    // Only the three debt kinds get here; the null check has already turned away kinds without a
    // record.
    default: return rd.SchuldErfgenamenTabel.entry(*n);
  }
}

// Any negative direction steps down, zero or more steps up. On kOnroer, 50 stepped up stays 50 and
// gives false.
bool StapRecord(returndata::ReturnData& rd, int soort, int richting) {
  std::int32_t* n = HuidigNummer(rd, soort);
  if (!n) return false;
  const TRecordBereik b = Bereik(soort);
  const std::int32_t oud = *n;
  // Also a number below the range (page 6: below 21) comes back into it.
  *n = std::clamp(oud + (richting < 0 ? -1 : 1), b.eerste, b.laatste);
  if (oud < b.eerste || oud > b.laatste) *n = std::clamp(oud, b.eerste, b.laatste);
  // Refreshes the shown numbers too: a step from 6 to 7 on page 8 takes OndernemingToonNummer from
  // 1 to 2.
  BegrensNummers(rd);
  return *n != oud;
}

}  // namespace bezit
