#pragma once
// The record pages of the estate screen: which table and which entries each
// page kind shows, its current-record number and the number shown in "Nr.",
// and the step of the record buttons. Plain C++: no widgets.
#include <cstdint>

#include "returndata/records/returndata.h"

namespace bezit {

// The page kinds of the inner notebook (the index of its page).
enum TPaginaSoort : int {
  kRegels = 0,           // "kaartenbakafhandeling"
  kOverzicht = 1,        // "Bezit"
  kEigenWoning = 2,      // "EigenWoning"
  kOnroer = 3,           // "Onroer"
  kLandgoederen = 4,     // "Landgoederen"
  kBoedel = 5,           // "Boedel"
  kAbZonder = 6,         // "AbZonder"
  kAbNieuw = 7,          // "AbNieuw"
  kOnderneming = 8,      // "OndernemingInput"
  kHypotheken = 9,       // "Hypotheken"
  kSchuldErfgenamen = 10,  // "SchuldAanErfgenamen"
  kSchulden = 11,        // "Schulden"
  kVarRente = 12,        // "VarRenteSchulden"
  kSchenking = 13,       // "SchenkingOpPapier"
};
inline constexpr int kAantalPaginaSoorten = 14;

// The notebook page names by kind.
const char* PaginaNaam(int soort);

struct TRecordBereik {
  int eerste = 0;
  int laatste = 0;
};
// The entries a record page shows; {0, 0} for the kinds 0 and 1.
TRecordBereik Bereik(int soort);

// The current-record number of the kind (nullptr for 0 and 1).
std::int32_t* HuidigNummer(returndata::ReturnData& rd, int soort);

// Clamps every current number into its range (before binding: a number out
// of range never reaches a record accessor) and sets the two shown
// numbers.
void BegrensNummers(returndata::ReturnData& rd);

// The number "Nr." shows: the entry less 20 on page 6, less 5 on page 8,
// the entry itself on the others.
int ToonNummer(const returndata::ReturnData& rd, int soort);

// The record the page kind shows (after BegrensNummers); kind 0 and 1 have
// none (a range error).
returndata::RecordView HuidigRecord(returndata::ReturnData& rd, int soort);

// A record button: one entry down (-1) or up (+1), never past the ends of
// the range (no wrap-around). Gives whether the number changed.
bool StapRecord(returndata::ReturnData& rd, int soort, int richting);

}  // namespace bezit
