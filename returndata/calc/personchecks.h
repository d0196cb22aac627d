#pragma once
// The checks of the persons and addresses the return holds, wherever the
// record lies (PersoonTabel, AdresTabel, or a person or address embedded in
// an estate item or an acquirer): the derived flags and the problem text
// the screens show beside the input, and the two copies of the
// personal-data screen that fill the sending and the contact person from
// the office data.
//
// The views must be person records (156 bytes) or address records (185
// bytes); a smaller view throws platform::ERangeError at the first field
// outside it. Texts are Windows-1252.
#include <string>

#include "returndata/records/fields.h"

// Sets the address's four derived flags (in the Netherlands, country code
// valid, postcode valid, complete) and its problem text. The country code is
// rewritten in upper case, "NL" and "NED" as "NLD". Without metPostcode the
// postcode is not tested and counts as valid.
void ControleerAdres(returndata::RecordView adres, bool metPostcode);
// ControleerAdres with the postcode test.
void ControleerAdresMetPostcode(returndata::RecordView adres);
// The notary's address: only the place of establishment makes it complete.
void ControleerVestigingsadres(returndata::RecordView adres);

// uit := the upper-cased tekst reduced to 0-9 and A-Z when that is a valid
// Dutch postcode (a digit 1-9, three digits, two letters), else empty.
void FormatteerPostcode(const std::string& tekst, std::string& uit);
std::string FormatteerPostcode(const std::string& tekst);

// The person's BSN is reduced to its digits (at most 10) and its mark set:
// empty without a number, "??" when it fails the eleven test, " v" when it
// passes.
void ControleerBSNVeld(returndata::RecordView persoon);
// The person's derived flags (name filled, BSN valid, birth date filled,
// treated as institution), then ControleerBSNVeld.
void ControleerPersoon(returndata::RecordView persoon);

// Person entry 6 and address entry 6 of the program's return, and its two
// sending identification numbers (texts 26 and 27), from the office data
// (KantoorGegevens). The postal address is used when its street is filled,
// else the visiting address.
void KopieerKantoorgegevens();
// Person and address entry 4 := entry 6; texts 60 := 26 and 58 := 27.
void KopieerCorrespondentiegegevens();
