#pragma once
// The named entries of RubriekTotalen, the estate-items block (151 totals
// of 32-bit whole euros; entry k at byte offset 4k). The rubric table names
// the totals of the specificatieregels; the estate step fills the totals of
// the rubrics with a table of their own.
//
// Usage: rd.RubriekTotalen.get(Rubriektotaal::Hypotheken).
#include "returndata/records/indexing.h"

namespace returndata::Rubriektotaal {

// Private and community totals of the specificatieregels (the community
// total is the next entry).
inline constexpr TellerIndex KunstAntiekPrive{74};   // 330.20
inline constexpr TellerIndex VoertuigenPrive{76};    // 330.00
inline constexpr TellerIndex InboedelPrive{78};      // 330.10
inline constexpr TellerIndex RoerendOverigPrive{44}; // 330.30
inline constexpr TellerIndex BankPrive{80};          // 340.00
inline constexpr TellerIndex BankGemeenschap{81};
inline constexpr TellerIndex ContantPrive{118};      // 340.10
inline constexpr TellerIndex EffectenPrive{82};      // 350.00
inline constexpr TellerIndex OverigeEffectenPrive{84};  // 350.10
inline constexpr TellerIndex AndereBezittingenPrive{94};  // 370.10
inline constexpr TellerIndex DirectOpeisbaarPrive{102};   // 360.10
inline constexpr TellerIndex VorderingenPrive{112};       // 360.20
inline constexpr TellerIndex AndereSchuldenPrive{89};     // 630.20
inline constexpr TellerIndex AndereSchuldenGemeenschap{90};
inline constexpr TellerIndex Bank{4};                // 340.00: amounts
inline constexpr TellerIndex BankDeelAnderen{58};    // 340.00: shares of others

// Single totals.
inline constexpr TellerIndex VerderBedrag{33};       // compared with the share total
inline constexpr TellerIndex Belastingschulden{50};  // 630.30 private tax debts
inline constexpr TellerIndex OverigeKosten{52};      // 840.00
inline constexpr TellerIndex Begrafeniskosten{53};   // 805.00
inline constexpr TellerIndex Uitkeringen{54};        // 806.00 funeral-fund payments

// Totals of the rubrics with a table of their own.
inline constexpr TellerIndex EigenWoningen{15};      // 300.00
inline constexpr TellerIndex OnroerendeZaken{16};    // 305.00
inline constexpr TellerIndex OnverdeeldeBoedels{24}; // 370.00
inline constexpr TellerIndex Hypotheken{25};         // 610.00: debts plus interest
inline constexpr TellerIndex SchuldenErfgenamen{26}; // 620.00
inline constexpr TellerIndex AantalLandgoederen{61}; // 325.00: count of country estates
inline constexpr TellerIndex ABZonderBOR{63};        // 380.00
inline constexpr TellerIndex ABMetBOR{64};           // 400.00
inline constexpr TellerIndex ABZonderBOROvergenomen{65};  // taken over under a clause
inline constexpr TellerIndex Ondernemingsvermogen{67};    // 500.00
inline constexpr TellerIndex SchenkingenOpPapier{97};     // 630.00

}  // namespace returndata::Rubriektotaal
