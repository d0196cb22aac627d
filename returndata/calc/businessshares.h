#pragma once
// An acquirer's (or the surviving partner's) share in one of the first 13
// business entries: the acquired value, the conditional exemption of the
// business-succession facility, the value kept under a conserving
// assessment and the latent income tax the acquirer may deduct. Whole
// euros; overflow throws platform::EIntOverflow.
#include "returndata/records/fields.h"

namespace returndata {
class ReturnData;
}

// Values share record S (80 bytes) of business entry k (1..13, record B of
// OndernemingTabel) with its context record D (a 41-byte further line of
// the same acquirer: the deduction at 4, the remaining value at 16 which is
// written here, a further latent tax at 24). Writes S and D.16 only: the
// entry's totals over all acquirers are rebuilt by TelOndernemingAandelenOp,
// so a share may be valued as often as the computation needs.
void BerekenOndernemingAandeel(int k, returndata::RecordView d, returndata::ConstRecordView b,
                               returndata::RecordView s);

// Values the shares of acquirer record r (list 0 or 1) in business entries
// 1..13, each with the further line of the same number as its context
// (whose latent tax of the old-age reserve is set to 0 first), and sums
// them into the record's exempt value (9654), latent tax (4254), returned
// latent tax (11553) and conserved value (4242), each set to 0 first.
void BerekenOndernemingsaandelenVerkrijger(returndata::ReturnData& rd, returndata::RecordView r);

// Rebuilds, for business entries 1..13, the totals over all shares of the
// acquired (140), exempt (144) and conserved (148) values and the numbers
// of shares claiming the exemption (200) and asking a conserving
// assessment (204): from the surviving partner's share records when the
// partner counts as an acquirer, and from the share records of every
// acquirer record of both lists. Runs once per recalculation, after the
// acquirers' tax.
void TelOndernemingAandelenOp();
