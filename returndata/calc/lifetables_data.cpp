// Remaining life expectancy in years by age (row = age from 0), man then
// woman, for the 34 life tables of the program. The values, their source and
// whether they are published or a provisional estimate are kept in
// returndata/data/lifetables/ (one file per table, in the order of
// returndata/data/lifetables.tsv); the build turns them into the constant
// tables included here.
#include "returndata/calc/lifetables_data.h"

namespace levenstabellen {
namespace {

#define BOEDIX_LEVENSTABELLEN
#include "returndata/yearly_tables.inc"
#undef BOEDIX_LEVENSTABELLEN

static_assert(kGegenereerdeTabellen == kAantalTabellen, "one data file per life table");

}  // namespace

const TTabelData kTabellen[kAantalTabellen] = {BOEDIX_TABELLEN};

}  // namespace levenstabellen
