#pragma once
// The address rules the checks share: the deceased, the partner, the
// notary, the contact person and the dwelling with usufruct. They read the
// flags and the problem text that the personal-data step's address check
// left in the address record (TAdresRec).
#include <cstdint>
#include <string>

#include "returndata/records/fields.h"
#include "ui/screens/checks/checkcontext.h"

namespace checks {

// The text of an incomplete address: naam + " aanvullen:" + a hint + CR LF
// + the record's problem text; empty when the record is complete. The hint
// is " (postcode, huisnummer en woonplaats)" for an address in the
// Netherlands (" (vestigingsplaats)" when naam contains "otaris") and
// " (Straat, huisnummer, postcode, woonplaats, landcode)" abroad.
std::string AdresCompleetTekst(returndata::ConstRecordView adres, const std::string& naam);

// Adds rule nummer with the kind of the table (or soort when given) and the
// link when the address is not complete.
void ControleerAdresCompleet(TControle& c, int nummer, returndata::ConstRecordView adres, const std::string& naam);
void ControleerAdresCompleet(TControle& c, int nummer, std::uint16_t soort, returndata::ConstRecordView adres,
                             const std::string& link, const std::string& naam);

// The problem text of an address for the rules that build their own
// message: empty when complete; else the record's problem text; else the
// general text for the Netherlands or abroad, with " (niet correct)" when the
// postcode (Netherlands) or the country code (abroad) is not valid.
std::string AdresMeldingTekst(returndata::ConstRecordView adres);

}  // namespace checks
