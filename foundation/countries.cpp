/*
 * Holds the fixed country and tax-treaty tables and answers questions about country codes and
 * eight-digit dates. The source rows are constant pointers to literals; LandTabel and
 * VerdragLandTabel turn them into records on their first call and hand out the same table after
 * that. The name lookup and the code check put the given code in upper case and walk a table row
 * by row, comparing exactly. The date routines do not touch the tables: SplitsDatum cuts a text
 * into numbers through leesGetal, and DatumVerschil subtracts two such results.
 */
#include "foundation/countries.h"

#include "foundation/strtypes.h"
#include "platform/codec1252.h"

namespace {

// The names are written in UTF-8 here and held as Windows-1252.
struct LandBron {
  // Passes through platform::W when the table is built, so an accented letter that takes two bytes
  // here takes one there.
  const char* naam;
  // Must stand in upper case: the lookups put the caller's code in upper case and then compare
  // exactly, so a lower-case code here would never be found.
  const char* isoCode;
  // A missing currency is an empty string and not a null pointer, since a std::string is built
  // from it.
  const char* valuta;
  const char* isoCode2;
};

// The rows are not in strict alphabetical order: Isle of Man stands between Malta and Marokko, and
// Eswatini between Suriname and Syrië. A search that counts on sorted names would therefore miss
// rows. One row more than LandTabelAantal does not compile, but one row fewer leaves null pointers
// at the end, from which LandTabel would build strings, which is undefined. A new country
// therefore needs its row and the constant changed together.
constexpr LandBron kLanden[LandTabelAantal] = {
    {"(geen)", "", "", ""},
    {"Afghanistan", "AFG", "AFN", "AF"},
    {"Åland", "ALA", "", "AX"},
    {"Albanië", "ALB", "ALL", "AL"},
    {"Algerije", "DZA", "DZD", "DZ"},
    {"Amerikaanse Maagdeneilanden", "VIR", "", "VI"},
    {"Amerikaans-Samoa", "ASM", "USD", "AS"},
    {"Andorra", "AND", "EUR", "AD"},
    {"Angola", "AGO", "AOA", "AO"},
    {"Anguilla", "AIA", "XCD", "AI"},
    {"Antarctica", "ATA", "", "AQ"},
    {"Antigua en Barbuda", "ATG", "XCD", "AG"},
    {"Argentinië", "ARG", "ARS", "AR"},
    {"Armenië", "ARM", "AMD", "AM"},
    {"Aruba", "ABW", "AWG", "AW"},
    {"Australië", "AUS", "AUD", "AU"},
    {"Azerbeidzjan", "AZE", "AZN", "AZ"},
    {"Bahama's", "BHS", "BSD", "BS"},
    {"Bahrein", "BHR", "BHD", "BH"},
    {"Bangladesh", "BGD", "BDT", "BD"},
    {"Barbados", "BRB", "BBD", "BB"},
    {"België", "BEL", "EUR", "BE"},
    {"Belize", "BLZ", "BZD", "BZ"},
    {"Benin", "BEN", "XOF", "BJ"},
    {"Bermuda", "BMU", "BMD", "BM"},
    {"Bhutan", "BTN", "BTN", "BT"},
    {"Bolivia", "BOL", "BOB", "BO"},
    {"Bonaire, Saba, St Eustatius", "BES", "USD", "BQ"},
    {"Bosnië en Herzegovina", "BIH", "BAM", "BA"},
    {"Botswana", "BWA", "BWP", "BW"},
    {"Bouveteiland", "BVT", "NOK", "BV"},
    {"Brazilië", "BRA", "BRL", "BR"},
    {"Britse Maagdeneilanden", "VGB", "USD", "VG"},
    {"Brits Indische Oceaanterritorium", "IOT", "USD", "IO"},
    {"Brunei", "BRN", "", "BN"},
    {"Bulgarije", "BGR", "BGN", "BG"},
    {"Burkina Faso", "BFA", "XOF", "BF"},
    {"Burundi", "BDI", "BIF", "BI"},
    {"Cambodja", "KHM", "KHR", "KH"},
    {"Canada", "CAN", "CAD", "CA"},
    {"Centraal-Afrikaanse Republiek", "CAF", "XAF", "CF"},
    {"Chili", "CHL", "CLP", "CL"},
    {"China", "CHN", "CNY", "CN"},
    {"Christmaseiland", "CXR", "", "CX"},
    {"Cocoseilanden", "CCK", "AUD", "CC"},
    {"Colombia", "COL", "COP", "CO"},
    {"Comoren", "COM", "KMF", "KM"},
    {"Congo-Brazzaville", "COG", "XAF", "CG"},
    {"Congo-Kinshasa", "COD", "CDF", "CD"},
    {"Cookeilanden", "COK", "NZD", "CK"},
    {"Costa Rica", "CRI", "CRC", "CR"},
    {"Cuba", "CUB", "CUP", "CU"},
    {"Curaçao", "CUW", "ANG", "CW"},
    {"Cyprus", "CYP", "EUR", "CY"},
    {"Denemarken", "DNK", "DKK", "DK"},
    {"Djibouti", "DJI", "DJF", "DJ"},
    {"Dominica", "DMA", "XCD", "DM"},
    {"Dominicaanse Republiek", "DOM", "DOP", "DO"},
    {"Duitsland", "DEU", "EUR", "DE"},
    {"Ecuador", "ECU", "USD", "EC"},
    {"Egypte", "EGY", "EGP", "EG"},
    {"El Salvador", "SLV", "USD", "SV"},
    {"Equatoriaal-Guinea", "GNQ", "XAF", "GQ"},
    {"Eritrea", "ERI", "ERN", "ER"},
    {"Estland", "EST", "EUR", "EE"},
    {"Ethiopië", "ETH", "ETB", "ET"},
    {"Faeroer", "FRO", "DKK", "FO"},
    {"Falklandeilanden", "FLK", "FKP", "FK"},
    {"Fiji", "FJI", "FJD", "FJ"},
    {"Filipijnen", "PHL", "PHP", "PH"},
    {"Finland", "FIN", "EUR", "FI"},
    {"Frankrijk", "FRA", "EUR", "FR"},
    {"Franse Zd. en Antarctische Gebieden", "ATF", "", "TF"},
    {"Frans-Guyana", "GUF", "EUR", "GF"},
    {"Frans-Polynesië", "PYF", "XPF", "PF"},
    {"Gabon", "GAB", "XAF", "GA"},
    {"Gambia", "GMB", "GMD", "GM"},
    {"Georgië", "GEO", "GEL", "GE"},
    {"Ghana", "GHA", "GHS", "GH"},
    {"Gibraltar", "GIB", "GIP", "GI"},
    {"Grenada", "GRD", "XCD", "GD"},
    {"Griekenland", "GRC", "EUR", "GR"},
    {"Groenland", "GRL", "DKK", "GL"},
    {"Guadeloupe", "GLP", "EUR", "GP"},
    {"Guam", "GUM", "USD", "GU"},
    {"Guatemala", "GTM", "GTQ", "GT"},
    {"Guernsey", "GGY", "GBP", "GG"},
    {"Guinee", "GIN", "GNF", "GN"},
    {"Guinee-Bissau", "GNB", "XOF", "GW"},
    {"Guyana", "GUY", "GYD", "GY"},
    {"Haiti", "HTI", "HTG", "HT"},
    {"Heard en MacDonaldeilanden", "HMD", "AUD", "HM"},
    {"Honduras", "HND", "HNL", "HN"},
    {"Hongarije", "HUN", "HUF", "HU"},
    {"Hongkong", "HKG", "HKD", "HK"},
    {"Ierland", "IRL", "EUR", "IE"},
    {"IJsland", "ISL", "ISK", "IS"},
    {"India", "IND", "INR", "IN"},
    {"Indonesië", "IDN", "IDR", "ID"},
    {"Irak", "IRQ", "IQD", "IQ"},
    {"Iran", "IRN", "IRR", "IR"},
    {"Israël", "ISR", "ILS", "IL"},
    {"Italië", "ITA", "EUR", "IT"},
    {"Ivoorkust", "CIV", "XOF", "CI"},
    {"Jamaica", "JAM", "JMD", "JM"},
    {"Japan", "JPN", "JPY", "JP"},
    {"Jemen", "YEM", "YER", "YE"},
    {"Jersey", "JEY", "GBP", "JE"},
    {"Jordanië", "JOR", "JOD", "JO"},
    {"Kaaimaneilanden", "CYM", "KYD", "KY"},
    {"Kaapverdië", "CPV", "CVE", "CV"},
    {"Kameroen", "CMR", "XAF", "CM"},
    {"Kazachstan", "KAZ", "KZT", "KZ"},
    {"Kenia", "KEN", "KES", "KE"},
    {"Kirgizië", "KGZ", "KGS", "KG"},
    {"Kiribati", "KIR", "AUD", "KI"},
    {"Kleine Pacifische eilanden van de Verenigde Staten", "UMI", "", "UM"},
    {"Koeweit", "KWT", "KWD", "KW"},
    {"Kroatië", "HRV", "HRK", "HR"},
    {"Laos", "LAO", "LAK", "LA"},
    {"Lesotho", "LSO", "LSL", "LS"},
    {"Letland", "LVA", "EUR", "LV"},
    {"Libanon", "LBN", "LBP", "LB"},
    {"Liberia", "LBR", "LRD", "LR"},
    {"Libië", "LBY", "LYD", "LY"},
    {"Liechtenstein", "LIE", "CHF", "LI"},
    {"Litouwen", "LTU", "EUR", "LT"},
    {"Luxemburg", "LUX", "EUR", "LU"},
    {"Macau", "MAC", "MOP", "MO"},
    {"Macedonië", "MKD", "MKD", "MK"},
    {"Madagaskar", "MDG", "MGA", "MG"},
    {"Malawi", "MWI", "MWK", "MW"},
    {"Maldiven", "MDV", "MVR", "MV"},
    {"Maleisië", "MYS", "MYR", "MY"},
    {"Mali", "MLI", "XOF", "ML"},
    {"Malta", "MLT", "EUR", "MT"},
    {"Isle of Man", "IMN", "", "IM"},
    {"Marokko", "MAR", "MAD", "MA"},
    {"Marshalleilanden", "MHL", "USD", "MH"},
    {"Martinique", "MTQ", "EUR", "MQ"},
    {"Mauritanië", "MRT", "MRU", "MR"},
    {"Mauritius", "MUS", "MUR", "MU"},
    {"Mayotte", "MYT", "EUR", "YT"},
    {"Mexico", "MEX", "MXN", "MX"},
    {"Micronesia", "FSM", "", "FM"},
    {"Moldavië", "MDA", "MDL", "MD"},
    {"Monaco", "MCO", "EUR", "MC"},
    {"Mongolië", "MNG", "MNT", "MN"},
    {"Montenegro", "MNE", "EUR", "ME"},
    {"Montserrat", "MSR", "XCD", "MS"},
    {"Mozambique", "MOZ", "MZN", "MZ"},
    {"Myanmar", "MMR", "MMK", "MM"},
    {"Namibië", "NAM", "NAD", "NA"},
    {"Nauru", "NRU", "AUD", "NR"},
    {"Nederland", "NLD", "EUR", "NL"},
    {"Nepal", "NPL", "NPR", "NP"},
    {"Nicaragua", "NIC", "NIO", "NI"},
    {"Nieuw-Caledonië", "NCL", "XPF", "NC"},
    {"Nieuw-Zeeland", "NZL", "NZD", "NZ"},
    {"Niger", "NER", "", "NE"},
    {"Nigeria", "NGA", "NGN", "NG"},
    {"Niue", "NIU", "NZD", "NU"},
    {"Noordelijke Marianen", "MNP", "", "MP"},
    {"Noord-Korea", "PRK", "KPW", "KP"},
    {"Noorwegen", "NOR", "NOK", "NO"},
    {"Norfolk", "NFK", "AUD", "NF"},
    {"Oeganda", "UGA", "UGX", "UG"},
    {"Oekraine", "UKR", "UAH", "UA"},
    {"Oezbekistan", "UZB", "UZS", "UZ"},
    {"Oman", "OMN", "OMR", "OM"},
    {"Oostenrijk", "AUT", "EUR", "AT"},
    {"Oost-Timor", "TLS", "USD", "TL"},
    {"Pakistan", "PAK", "PKR", "PK"},
    {"Palau", "PLW", "USD", "PW"},
    {"Palestina", "PSE", "", "PS"},
    {"Panama", "PAN", "PAB", "PA"},
    {"Papoea-Nieuw-Guinea", "PNG", "PGK", "PG"},
    {"Paraguay", "PRY", "PYG", "PY"},
    {"Peru", "PER", "PEN", "PE"},
    {"Pitcairneilanden", "PCN", "NZD", "PN"},
    {"Polen", "POL", "PLN", "PL"},
    {"Portugal", "PRT", "EUR", "PT"},
    {"Puerto Rico", "PRI", "USD", "PR"},
    {"Qatar", "QAT", "QAR", "QA"},
    {"Réunion", "REU", "EUR", "RE"},
    {"Roemenië", "ROU", "RON", "RO"},
    {"Rusland", "RUS", "RUB", "RU"},
    {"Rwanda", "RWA", "RWF", "RW"},
    {"Saint-Barthélemy", "BLM", "", "BL"},
    {"Saint Kitts en Nevis", "KNA", "XCD", "KN"},
    {"Saint Lucia", "LCA", "XCD", "LC"},
    {"Saint-Pierre en Miquelon", "SPM", "EUR", "PM"},
    {"Saint Vincent en de Grenadines", "VCT", "XCD", "VC"},
    {"Salomonseilanden", "SLB", "SBD", "SB"},
    {"Samoa", "WSM", "WST", "WS"},
    {"San Marino", "SMR", "EUR", "SM"},
    {"Saoedi-Arabië", "SAU", "SAR", "SA"},
    {"Sao Tomé en Principe", "STP", "STN", "ST"},
    {"Senegal", "SEN", "XOF", "SN"},
    {"Servië", "SRB", "RSD", "RS"},
    {"Seychellen", "SYC", "SCR", "SC"},
    {"Sierra Leone", "SLE", "SLL", "SL"},
    {"Singapore", "SGP", "SGD", "SG"},
    {"Sint-Helena, Ascension en Tristan da Cunha", "SHN", "SHP", "SH"},
    {"Sint-Maarten (Fra)", "MAF", "EUR", "MF"},
    {"Sint Maarten (Ned)", "SXM", "ANG", "SX"},
    {"Slovenië", "SVN", "EUR", "SI"},
    {"Slowakije", "SVK", "EUR", "SK"},
    {"Soedan", "SDN", "SDG", "SD"},
    {"Somalië", "SOM", "SOS", "SO"},
    {"Spanje", "ESP", "EUR", "ES"},
    {"Spitsbergen en Jan Mayen", "SJM", "NOK", "SJ"},
    {"Sri Lanka", "LKA", "LKR", "LK"},
    {"Suriname", "SUR", "SRD", "SR"},
    {"Eswatini (vh. Swaziland)", "SWZ", "SZL", "SZ"},
    {"Syrië", "SYR", "SYP", "SY"},
    {"Tadzjikistan", "TJK", "TJS", "TJ"},
    {"Taiwan", "TWN", "TWD", "TW"},
    {"Tanzania", "TZA", "TZS", "TZ"},
    {"Thailand", "THA", "THB", "TH"},
    {"Togo", "TGO", "XOF", "TG"},
    {"Tokelau", "TKL", "NZD", "TK"},
    {"Tonga", "TON", "TOP", "TO"},
    {"Trinidad en Tobago", "TTO", "TTD", "TT"},
    {"Tsjaad", "TCD", "XAF", "TD"},
    {"Tsjechië", "CZE", "CZK", "CZ"},
    {"Tunesië", "TUN", "TND", "TN"},
    {"Turkije", "TUR", "TRY", "TR"},
    {"Turkmenistan", "TKM", "TMT", "TM"},
    {"Turks- en Caicoseilanden", "TCA", "USD", "TC"},
    {"Tuvalu", "TUV", "AUD", "TV"},
    {"Uruguay", "URY", "UYU", "UY"},
    {"Vanuatu", "VUT", "VUV", "VU"},
    {"Vaticaanstad", "VAT", "", "VA"},
    {"Venezuela", "VEN", "VES", "VE"},
    {"Verenigde Arabische Emiraten", "ARE", "AED", "AE"},
    {"Verenigde Staten", "USA", "USD", "US"},
    {"Verenigd Koninkrijk", "GBR", "GBP", "GB"},
    {"Vietnam", "VNM", "VND", "VN"},
    {"Wallis en Futuna", "WLF", "XPF", "WF"},
    {"Westelijke Sahara", "ESH", "", "EH"},
    {"Wit-Rusland", "BLR", "", "BY"},
    {"Zambia", "ZMB", "ZMW", "ZM"},
    {"Zimbabwe", "ZWE", "ZWL", "ZW"},
    {"Zuid-Afrika", "ZAF", "ZAR", "ZA"},
    {"Zuid-Georgia en de Zuidelijke Sandwicheilanden", "SGS", "", "GS"},
    {"Zuid-Korea", "KOR", "KRW", "KR"},
    {"Zuid-Soedan", "SSD", "SSP", "SS"},
    {"Zweden", "SWE", "SEK", "SE"},
    {"Zwitserland", "CHE", "CHE", "CH"},
};

struct VerdragBron {
  // May differ from the name in the country table (Uganda here, Oeganda there), so a row is
  // matched to its country by isoCode and not by name.
  const char* naam;
  const char* isoCode;
  // The three share one type, so swapped values still compile; the order in a row is what counts.
  // Marokko's 25, 25, 10 means 10 for royalties.
  double dividend, rente, royalty;
};

// Being negative, it cannot be mistaken for a real rate of 0, which the Verenigde Staten row has
// for interest and royalties. Code that calculates with a rate must test for it first.
constexpr double kOnb = VerdragTariefOnbekend;

// Positions matter here: IsGeldigeLandCode reads rows 1 to 94 by fixed number, and the first and
// last rows both have an empty code. A country added before the last row needs both
// VerdragLandTabelAantal and that bound raised by one. Some names are shortened to keep to the
// limit of 22 characters, which "Ver.Arabische Emiraten" fills exactly. Nederland itself has no
// row.
constexpr VerdragBron kVerdragLanden[VerdragLandTabelAantal] = {
    {"(geen)", "", 25, 25, 25},
    {"Albanië", "ALB", 15, 10, 10},
    {"Argentinië", "ARG", kOnb, kOnb, kOnb},
    {"Armenië", "ARM", kOnb, kOnb, kOnb},
    {"Aruba", "ABW", kOnb, kOnb, kOnb},
    {"Australië", "AUS", kOnb, kOnb, kOnb},
    {"Azerbeidzjan", "AZE", kOnb, kOnb, kOnb},
    {"Bahrein", "BHR", kOnb, kOnb, kOnb},
    {"Bangladesh", "BGD", kOnb, kOnb, kOnb},
    {"Barbados", "BRB", kOnb, kOnb, kOnb},
    {"Belarus (Wit-Rusland)", "BLR", kOnb, kOnb, kOnb},
    {"België", "BEL", kOnb, kOnb, kOnb},
    {"Bermuda", "BMU", kOnb, kOnb, kOnb},
    {"Bonaire,Saba,St Eustat", "BES", kOnb, kOnb, kOnb},
    {"Bosnië-Herzegovina", "BIH", kOnb, kOnb, kOnb},
    {"Brazilië", "BRA", kOnb, kOnb, kOnb},
    {"Bulgarije", "BGR", kOnb, kOnb, kOnb},
    {"Canada", "CAN", kOnb, kOnb, kOnb},
    {"China", "CHN", kOnb, kOnb, kOnb},
    {"Curaçao", "CUW", kOnb, kOnb, kOnb},
    {"Cyprus", "CYP", kOnb, kOnb, kOnb},
    {"Denemarken", "DNK", kOnb, kOnb, kOnb},
    {"Duitsland", "DEU", kOnb, kOnb, kOnb},
    {"Egypte", "EGY", kOnb, kOnb, kOnb},
    {"Estland", "EST", kOnb, kOnb, kOnb},
    {"Filippijnen", "PHL", kOnb, kOnb, kOnb},
    {"Finland", "FIN", kOnb, kOnb, kOnb},
    {"Frankrijk", "FRA", kOnb, kOnb, kOnb},
    {"Georgië", "GEO", kOnb, kOnb, kOnb},
    {"Ghana", "GHA", kOnb, kOnb, kOnb},
    {"Griekenland", "GRC", kOnb, kOnb, kOnb},
    {"Hongarije", "HUN", kOnb, kOnb, kOnb},
    {"Hongkong", "HKG", kOnb, kOnb, kOnb},
    {"Ierland", "IRL", kOnb, kOnb, kOnb},
    {"IJsland", "ISL", kOnb, kOnb, kOnb},
    {"India", "IND", kOnb, kOnb, kOnb},
    {"Indonesië", "IDN", kOnb, kOnb, kOnb},
    {"Israël", "ISR", kOnb, kOnb, kOnb},
    {"Italië", "ITA", kOnb, kOnb, kOnb},
    {"Japan", "JPN", kOnb, kOnb, kOnb},
    {"Jordanië", "JOR", kOnb, kOnb, kOnb},
    {"Kazachstan", "KAZ", kOnb, kOnb, kOnb},
    {"Koeweit", "KWT", kOnb, kOnb, kOnb},
    {"Kroatië", "HRV", kOnb, kOnb, kOnb},
    {"Letland", "LVA", kOnb, kOnb, kOnb},
    {"Litouwen", "LTU", kOnb, kOnb, kOnb},
    {"Luxemburg", "LUX", kOnb, kOnb, kOnb},
    {"Macedonië", "MKD", kOnb, kOnb, kOnb},
    {"Maleisië", "MYS", kOnb, kOnb, kOnb},
    {"Malta", "MLT", kOnb, kOnb, kOnb},
    {"Marokko", "MAR", 25, 25, 10},
    {"Mexico", "MEX", kOnb, kOnb, kOnb},
    {"Moldavië", "MDA", kOnb, kOnb, kOnb},
    {"Montenegro", "MNE", kOnb, kOnb, kOnb},
    {"Nieuw-Zeeland", "NZL", kOnb, kOnb, kOnb},
    {"Nigeria", "NGA", 15, 12.5, 12.5},
    {"Noorwegen", "NOR", kOnb, kOnb, kOnb},
    {"Oekraïne", "UKR", kOnb, kOnb, kOnb},
    {"Oezbekistan", "UZB", kOnb, kOnb, kOnb},
    {"Oman", "OMN", kOnb, kOnb, kOnb},
    {"Oostenrijk", "AUT", kOnb, kOnb, kOnb},
    {"Pakistan", "PAK", kOnb, kOnb, kOnb},
    {"Panama", "PAN", kOnb, kOnb, kOnb},
    {"Polen", "POL", kOnb, kOnb, kOnb},
    {"Portugal", "PRT", kOnb, kOnb, kOnb},
    {"Qatar", "QAT", kOnb, kOnb, kOnb},
    {"Roemenië", "ROU", kOnb, kOnb, kOnb},
    {"Rusland", "RUS", kOnb, kOnb, kOnb},
    {"Saudi-Arabië", "SAU", kOnb, kOnb, kOnb},
    {"Servië", "SRB", kOnb, kOnb, kOnb},
    {"Singapore", "SGP", kOnb, kOnb, kOnb},
    {"Sint Maarten (Ned)", "SXM", kOnb, kOnb, kOnb},
    {"Slovenië", "SVN", kOnb, kOnb, kOnb},
    {"Slowakije", "SVK", kOnb, kOnb, kOnb},
    {"Spanje", "ESP", kOnb, kOnb, kOnb},
    {"Sri Lanka", "LKA", kOnb, kOnb, kOnb},
    {"Suriname", "SUR", kOnb, kOnb, kOnb},
    {"Tadzjikistan", "TJK", kOnb, kOnb, kOnb},
    {"Taiwan", "TWN", kOnb, kOnb, kOnb},
    {"Thailand", "THA", kOnb, kOnb, kOnb},
    {"Tsjechië", "CZE", kOnb, kOnb, kOnb},
    {"Tunesië", "TUN", kOnb, kOnb, kOnb},
    {"Turkije", "TUR", kOnb, kOnb, kOnb},
    {"Uganda", "UGA", kOnb, kOnb, kOnb},
    {"Venezuela", "VEN", kOnb, kOnb, kOnb},
    {"Verenigd Koninkrijk", "GBR", kOnb, kOnb, kOnb},
    {"Ver.Arabische Emiraten", "ARE", kOnb, kOnb, kOnb},
    {"Verenigde Staten", "USA", 15, 0, 0},
    {"Vietnam", "VNM", kOnb, kOnb, kOnb},
    {"Zambia", "ZMB", kOnb, kOnb, kOnb},
    {"Zimbabwe", "ZWE", kOnb, kOnb, kOnb},
    {"Zuid-Afrika", "ZAF", kOnb, kOnb, kOnb},
    {"Zuid-Korea", "KOR", kOnb, kOnb, kOnb},
    {"Zweden", "SWE", kOnb, kOnb, kOnb},
    {"Zwitserland", "CHE", 15, 5, 0},
    {"(geen)                ", "", 25, 25, 25},
};

// Reads one part of a date: only digits make a number.
bool leesGetal(const std::string& s, std::size_t from, std::size_t len, int& out) {
  // The number is built up in v and reaches out only when every character was a digit, so a
  // caller's preset value survives a bad part.
  int v = 0;
  for (std::size_t i = from; i < from + len; ++i) {
    // Signs and blanks fail as well, so " 1" is not a number. The index is not tested here: the
    // caller must see to it that from + len lies within s.
    if (s[i] < '0' || s[i] > '9') return false;
    // For "2024" v goes 2, 20, 202, 2024. The callers ask for four digits at most, so an int
    // cannot overflow.
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

const std::array<TLandTabelRec, LandTabelAantal>& LandTabel() {
  // Built once, on the first call; C++ guards the initialisation of a local static, so two threads
  // may make that call together. Callers share this one table and may keep references to its rows
  // until static objects are destroyed at exit.
  static const std::array<TLandTabelRec, LandTabelAantal> tabel = [] {
    std::array<TLandTabelRec, LandTabelAantal> t;
    // Only the names need converting, since the codes are plain ASCII and read the same in both
    // encodings. Row i of the source stays row i of the result.
    for (int i = 0; i < LandTabelAantal; ++i)
      t[i] = {platform::W(kLanden[i].naam), kLanden[i].isoCode, kLanden[i].valuta, kLanden[i].isoCode2};
    return t;
  }();
  return tabel;
}

const std::array<TVerdragLandRec, VerdragLandTabelAantal>& VerdragLandTabel() {
  // Built at first use in the same way as LandTabel, but apart from it: asking for one table does
  // not build the other.
  static const std::array<TVerdragLandRec, VerdragLandTabelAantal> tabel = [] {
    std::array<TVerdragLandRec, VerdragLandTabelAantal> t;
    for (int i = 0; i < VerdragLandTabelAantal; ++i) {
      // The rates are copied as they stand, with no default for an unknown one: Albanië arrives
      // with 15, 10, 10 and Argentinië with -1, -1, -1.
      const VerdragBron& b = kVerdragLanden[i];
      t[i] = {platform::W(b.naam), b.isoCode, b.dividend, b.rente, b.royalty};
    }
    return t;
  }();
  return tabel;
}

// A row of its own and not an element of VerdragLandTabel, so a walk through that table never
// meets it. Its code is in neither table: LandNaamBijCode gives '' for it and IsGeldigeLandCode
// refuses it. Its rates are real zeros, not the marker for unknown.
const TVerdragLandRec& GeenVerdragLand() {
  static const TVerdragLandRec rij{"Nvt", "xxx", 0, 0, 0};
  return rij;
}

void LandNaamBijCode(const std::string& isoCode, std::string& naam) {
  // This copy also lets isoCode and naam be the same string, because naam is written only after
  // the last comparison.
  const std::string code = StrTypes::Hoofdletters(isoCode);
  // Starts at row 0, whose code is empty, and that is how the empty code finds its "(geen)". A
  // code of "nld" becomes "NLD" and gives "Nederland".
  for (const TLandTabelRec& r : LandTabel())
    if (r.isoCode == code) {
      naam = r.naam;
      return;
    }
  // Without this, an unknown code would leave the caller's earlier name standing.
  naam.clear();
}

// An empty result means an unknown code and nothing else, since no row of the table has an empty
// name.
std::string LandNaamBijCode(const std::string& isoCode) {
  std::string naam;
  LandNaamBijCode(isoCode, naam);
  return naam;
}

// The order of the tests decides the answer: first the empty code, then NLD, then one of the
// tables. "AFG" passes only with alleLanden, because it has no treaty row; "DEU" passes either
// way.
bool IsGeldigeLandCode(const std::string& code, bool nldToegestaan, bool leegToegestaan, bool alleLanden) {
  // The cut cannot turn a long text into a valid code: 40 characters remain, and the codes in the
  // tables have three.
  const std::string c = StrTypes::Hoofdletters(code.size() > 40 ? code.substr(0, 40) : code);
  if (leegToegestaan && c.empty()) return true;
  // Must come before the tables. Nederland is a row of LandTabel, so with alleLanden the search
  // would accept it even where nldToegestaan is false; the treaty table lacks it, so there it
  // would be refused even where it is allowed.
  if (c == "NLD") return nldToegestaan;
  // From here on c is not empty, so it cannot match the empty code of a "(geen)" row.
  if (c.empty()) return false;
  if (alleLanden) {
    const auto& t = LandTabel();
    for (int i = 1; i < LandTabelAantal; ++i)
      if (t[i].isoCode == c) return true;
  } else {
    const auto& t = VerdragLandTabel();
    // The bound is VerdragLandTabelAantal less two, which stops before the padded "(geen)" in row
    // 95.
    for (int i = 1; i <= 94; ++i)
      if (t[i].isoCode == c) return true;
  }
  return false;
}

void SplitsDatum(const std::string& datum, int& jaar, int& maand, int& dag) {
  // Set before anything is read, because each early return below leaves the remaining parts as
  // they are.
  jaar = 0;
  maand = 0;
  dag = 0;
  // This also covers the reads below, which go up to position 7 without testing the length.
  if (datum.size() != 8) return;
  // The year stands last in the text but is read first: "31x12024" gives 2024, 0, 0, while a bad
  // year gives three zeros.
  if (!leesGetal(datum, 4, 4, jaar)) return;
  if (!leesGetal(datum, 2, 2, maand)) return;
  // The answer may be ignored, since dag keeps its 0 on failure. Only digits are tested, so a
  // month 13 or a day 99 is passed on as it stands.
  leesGetal(datum, 0, 2, dag);
}

// Works from right to left, as in written subtraction: the days borrow from the months, and then
// the months from the years. From 15-11-2020 to 10-02-2022 gives 1, 2, 25.
void DatumVerschil(const std::string& datum1, const std::string& datum2, int& jaren, int& maanden, int& dagen) {
  // These need no starting value, because SplitsDatum sets its three results on every path. A text
  // it cannot read takes part as zeros: from "" to "01012024" gives 2024, 1, 1.
  int y1, m1, d1, y2, m2, d2;
  SplitsDatum(datum1, y1, m1, d1);
  SplitsDatum(datum2, y2, m2, d2);
  // In the example 10 is less than 15, so the day becomes 40 and the month 1, which leaves 25
  // days. With real days the result is never negative: at worst 1 + 30 - 31 = 0.
  if (d2 < d1) {
    d2 += 30;
    m2 -= 1;
  }
  dagen = d2 - d1;
  // Compares the month as the borrow above left it, so this step must come second. In the example
  // 1 is less than 11, so the month becomes 13 and the year 2021, which leaves 2 months.
  if (m2 < m1) {
    m2 += 12;
    y2 -= 1;
  }
  maanden = m2 - m1;
  // The years have nothing to borrow from, so only they turn negative when datum1 is the later of
  // two real dates: 01-03-2024 to 31-01-2024 gives -1, 10, 30.
  jaren = y2 - y1;
}
