#pragma once
// Recurring detail blocks of the acquisition statements per acquirer:
// a periodic benefit with its term and capitalised value, an agreement
// item, a pension-company acquisition, the other fictitious acquisitions,
// the 6% fictitious income and one legacy line. The caller hands over the
// values; nothing here reads beyond the record it is given.
#include <cstdint>
#include <string>

#include "returndata/records/fields.h"

// One benefit item (337 bytes); volgnummer counts the printed benefits
// from 1.
void PrintUitkeringSpecificatie(returndata::ConstRecordView item, int volgnummer);
// One agreement item (53 bytes).
void PrintFictieveVerkrijgingItem(returndata::ConstRecordView item);
void PrintPensioenBVVerkrijging(const std::string& naam, const std::string& rsin, std::int64_t waardeAandelen,
                                const std::string& betaaldAntwoord, std::int64_t fictief, std::int64_t latentie,
                                std::int64_t waardestijging, std::int64_t vergoeding);
void PrintOverigeFictieveVerkrijgingen(std::int64_t overnamebeding, std::int64_t ongebruikt, std::int64_t lening,
                                       std::int64_t schenkingOpPapier);
void PrintFictieveInkomsten(std::int64_t inkomsten, int jaren, long double factor);
// One legacy line record (text +0, acquisition +41, full value +49,
// code +63).
void PrintLegaatRegel(returndata::ConstRecordView record);
