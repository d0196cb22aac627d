#pragma once
// The split of an estate item's value over other parties, the deceased's
// private part and the marital community. Every split item (dwellings, real
// estate, undivided estates, mortgages, debts to heirs, gifts on paper)
// embeds a value split record (returndata::TWaardeSplitsing); the item's
// computation sets the value and then calls VerdeelWaardeGemeenschap.
//
// Reads the partner flags of partnerflags.h. Whole euros; overflow throws
// platform::EIntOverflow.
#include "returndata/records/fields.h"

// Derives the second column, the balance (value minus other parties), the
// private and the community part from the value and the two entered amounts,
// which are cut back where they exceed what they split: the other parties to
// a non-negative value, the first column to a non-negative balance. With a
// community of property the first column is the private part, otherwise the
// community part; without a marriage all of the balance is private.
void VerdeelWaardeGemeenschap(returndata::RecordView w);
