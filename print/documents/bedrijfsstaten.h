#pragma once
// The two statements per business entry at the end of an acquirer's tax
// statement: the conditional business-succession exemption and the latent
// income tax the acquirer may deduct. Only amounts the business step
// stored are printed.
#include "returndata/records/fields.h"

// n: the business entry (1..13 as called); entry: its 1,535-byte item;
// share: the acquirer's 80-byte succession item for entry n.
void PrintBORVrijstelling(int n, returndata::ConstRecordView entry, returndata::ConstRecordView share);
// continuation: the acquirer's 41-byte business-agreement item for n.
void PrintLatenteBelasting(int n, returndata::ConstRecordView entry, returndata::ConstRecordView share,
                           returndata::ConstRecordView continuation);
