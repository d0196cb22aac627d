#pragma once
// Questions 11 "Ondernemingsvermogen", 12 "Aanvraag toepassing van de
// bedrijfsopvolgingsregeling", 13 "Met de aanslag te verrekenen
// belastingen" and 14 "Bijzondere situaties" of the printed return, and
// the business computation aids "Rekenhulp A" to "Rekenhulp G".
#include <string>

#include "returndata/records/fields.h"

void PrintVraag11();
void PrintVraag11Onderneming(int k);
void PrintVraag11APV(int k);
void PrintVraag12();
void PrintVraag12Onderneming(int k);
// One applicant of business entry k: the business-agreement item (41
// bytes) and the business-succession record (80 bytes) of that entry.
void PrintVraag12Aanvrager(int k, const std::string& naam, const std::string& fiscaalNummer,
                           returndata::ConstRecordView overeenkomst, returndata::ConstRecordView opvolging);
void PrintOndertekeningRegels();
void PrintVraag13();
void PrintVraag14();

// The aids on a business entry record (1,535 bytes); F and G also take the
// applicant's business-succession record, G its business-agreement item.
void PrintRekenhulpA(returndata::ConstRecordView onderneming);
void PrintRekenhulpB(returndata::ConstRecordView onderneming);
void PrintRekenhulpC(returndata::ConstRecordView onderneming);
void PrintRekenhulpD(returndata::ConstRecordView onderneming);
void PrintRekenhulpE(returndata::ConstRecordView onderneming);
void PrintRekenhulpF(returndata::ConstRecordView onderneming, returndata::ConstRecordView opvolging);
void PrintRekenhulpG(returndata::ConstRecordView onderneming, returndata::ConstRecordView opvolging,
                     returndata::ConstRecordView overeenkomst);
// Kind 'G' (going concern) or 'L' (liquidation).
void PrintRekenhulpABWaarde(returndata::ConstRecordView onderneming, char soort);
// Prefix "Goingconcern" or "Liquidatie".
void PrintRekenhulpIBWaarde(returndata::ConstRecordView onderneming, const std::string& soort);
