// The one table of the return checks. Rows 0..82 and from 901 are here;
// rows 83..214 (estate items, fictions, partner as acquirer, acquirers,
// children) are in ruletable_estate_acquirers.inc, included in their place.
#include "ui/screens/checks/ruletable.h"

#include <array>
#include <vector>

#include "platform/errors.h"
#include "platform/codec1252.h"

namespace checks {
namespace {

using S = RegelSoort;

// Pages of the return screens that the findings link to.
#define OVERLEDENE "Personalia\\Overledene"
// The doubled backslash is one character in the string, so the link reads Personalia\Testament,
// the screen and page form that Melding.link describes.
#define TESTAMENT "Personalia\\Testament"
#define INHOUD_TESTAMENT "Personalia\\Inhoud testament"
#define NOTARIS "Personalia\\Notaris"
#define CORRESPONDENTIE "Personalia\\Correspondentie"
#define VERKRIJGERS "Verkrijgers"
#define FICTIES3 "Totalen\\Ficties 3"

// A row holds a rule's number, kind, text template and link. In a template %1 to %9 mark the
// places that RegelTekst fills from the caller's parts; a template that is just %1 leaves the
// whole text to the caller. A new row goes in at its number's place, since the static_assert below
// the table stops the build on any other order. Index converts the texts to Windows-1252, so a
// text should use only characters which that code page has.
constexpr TControleRegel kRegels[] = {
    // The closing line when nothing blocks.
    {0, S::Info, "Totaal te betalen erfbelasting: %1", ""},

    // Date of death and edition.
    {1, S::Fout, "Digitale vadavizu ridaderorive kan alleen bij overlijden in 2021", OVERLEDENE},
    {2, S::Waarschuwing,
     "Afdruk is verzendverslag en mag formeel niet worden ingestuurd.  \r\n"
     "Overlijdens vanaf %1 moeten digitaal worden verzonden",
     OVERLEDENE},
    {3, S::Fout, "Adruk (of verzending) niet mogelijk voor vadavizu ridaderorive over 2017 of eerder", OVERLEDENE},
    {4, S::K, "Gebruik Boedix2020 voor verzending erfbelasting", OVERLEDENE},

    // The deceased.
    {5, S::K, "Naam overledene is niet ingevuld", OVERLEDENE},
    {6, S::K, "Achternaam overledene is niet ingevuld", OVERLEDENE},
    {7, S::K, "Geen geboortedatum overledene ingevuld", OVERLEDENE},
    {8, S::Fout, "Overledene ouder dan 120 jaar? ", OVERLEDENE},
    {9, S::K, "Datum overlijden ligt na vandaag", OVERLEDENE},
    {10, S::K, "Geboortedatum overledene ligt na overlijden", OVERLEDENE},
    {11, S::Waarschuwing, "Is geboortedatum overledene wel juist?", OVERLEDENE},
    {12, S::K, "Geen (correct) Burgerservicenummer overledene ingevuld", OVERLEDENE},
    {13, S::Info, "%1", OVERLEDENE},  // built by the address rule

    // The surviving partner and the cohabitation deed.
    {14, S::K, "Geen geboortedatum langstlevende ingevuld", OVERLEDENE},
    {15, S::Waarschuwing, "Is geboortedatum langstlevende wel juist: jonger dan 10 jaar?", OVERLEDENE},
    {16, S::Fout, "Langstlevende ouder dan 120 jaar? ", OVERLEDENE},
    {17, S::Info, "Langstlevende ouder 100 jaar: levensverwachting op die van 99-jarige gesteld", OVERLEDENE},
    {18, S::K, "BSN partner moet zijn ingevuld", OVERLEDENE},
    {19, S::K, "Geen (correct) Burgerservicenummer langstlevende ingevuld", OVERLEDENE},
    {20, S::K, "Burgerservicenummer langstlevende is gelijk aan overledene", OVERLEDENE},
    {21, S::Info, "%1", VERKRIJGERS},  // built by the address rule
    {22, S::K, "Vul bij samenwoonpartner met akte ook de datum van de notariële akte in (of kies andere optie)",
     OVERLEDENE},
    {23, S::K,
     "Datum notariële akte samenwoonpartners minimaal 6 maanden voor overlijden (nu %1 maanden) of kies andere optie",
     OVERLEDENE},
    {24, S::Waarschuwing,
     "Datum notariële akte samenwoonpartners moet minimaal 6 maanden voor overlijden zijn (nu %1 maanden)",
     OVERLEDENE},
    {25, S::Waarschuwing, "Legaten ten laste van langstlevende vereist voldoende volle eigendom bij langstlevende",
     VERKRIJGERS},

    // The will.
    {26, S::Waarschuwing,
     "De vraag \"Heeft de overledene een testament gemaakt\" is nog niet ingevuld (we verzenden/rekenen met geen "
     "testament)",
     TESTAMENT},
    {27, S::K, "Datum ongedaan maken wettelijke verdeling invullen", TESTAMENT},
    {28, S::K, "Datum ongedaan maken wettelijke verdeling moet na overlijdensdatum liggen", TESTAMENT},
    {29, S::K, "Datum afspraak ander rentepercentage invullen", TESTAMENT},
    {30, S::K, "Datum afspraak ander rentepercentage moet na overlijdensdatum liggen", TESTAMENT},
    {31, S::Ongebruikelijk, "Afgesproken rente is 0,0% ?", TESTAMENT},
    {32, S::Fout, "Afgesproken rente is negatief ?", TESTAMENT},
    {33, S::K, "Afgesproken rente:  enkelvoudig of samengesteld?", TESTAMENT},

    // The notary and the content of the will.
    {34, S::K, "Bij testament, dan naam notaris vermelden", NOTARIS},
    {35, S::Info, "%1", NOTARIS},  // built by the address rule
    {36, S::K, "Datum ondertekening testament invullen", NOTARIS},
    {37, S::K, "Datum ondertekening testament moet voor overlijdensdatum liggen", NOTARIS},
    {38, S::K, "CDR-nummer moet, indien ingevuld, exact 19 lang zijn", NOTARIS},
    {39, S::Fout,
     "Partnersituatie = geen erfbelastingpartner, maar bij Inhoud testament is gekozen voor hele vermogen naar "
     "partner ",
     OVERLEDENE},
    {40, S::K, "Datum afspraak ander rentepercentage dan testament invullen", INHOUD_TESTAMENT},
    {41, S::K, "Datum afspraak ander rentepercentage moet na overlijdensdatum liggen", INHOUD_TESTAMENT},
    {42, S::Waarschuwing, "Kies degene (via nummer verkrijger) die het gehele vermogen erft", INHOUD_TESTAMENT},
    {43, S::Waarschuwing,
     "Vordering i.v.m. verkrijging heel vermogen bij andere verkrijger dan successiepartner, vul zelf berekende "
     "waardes in ",
     INHOUD_TESTAMENT},

    // The sender and the executor.
    {44, S::K, "Achternaam persoon / Naam instelling  die verzendt niet ingevuld", CORRESPONDENTIE},
    {45, S::K, "Achternaam persoon / Naam instelling  die verzendt zijn allebei ingevuld (mag maar één!)",
     CORRESPONDENTIE},
    {46, S::Info, "Woonplaats verzender niet ingevuld", CORRESPONDENTIE},
    {47, S::K, "Beconnummer verzender (%1) is onjuist", CORRESPONDENTIE},
    {48, S::K, "Beconnummer executeur (%1) is onjuist", NOTARIS},
    {49, S::Waarschuwing, "Beconnummer executeur (%1) niet 6 lang (per ongeluk protocolnummer ingevoerd) ?", NOTARIS},

    // Questions of the totals screen tested here.
    {50, S::Waarschuwing,
     "Digitaal bericht kan maar één fictie bovenmatige rente aan\r\n"
     "verstuur ook de papieren bijlage (printoptie 8) per post!",
     ""},
    {51, S::K, "Tweetrapsmaking (vraag 9): Insteller later overleden (%1) dan erflater (%2)?", FICTIES3},
    {52, S::K, "Tweetrapsmaking (vraag 9): Overlijdensdatum insteller invullen!", FICTIES3},
    {53, S::K, "Tweetrapsmaking (vraag 9): BSN insteller tweetrapsmaking mag niet gelijk zijn aan BSN van overledene.",
     FICTIES3},
    {54, S::K, "Tweetrapsmaking (vraag 9): Vul tenminste achternaam of BSN insteller in,", FICTIES3},
    {55, S::Fout, "Te verrekenen belasting (vraag 13) Landcode (%1) onjuist. Gebruik Ctrl+L", ""},

    // The contact person.
    {56, S::K, "Contactpersoon: Naam persoon / Naam kantoor  niet ingevuld", CORRESPONDENTIE},
    {57, S::K, "Contactpersoon: Naam persoon / Naam kantoor  zijn beiden ingevuld (mag maar één!)", CORRESPONDENTIE},
    {58, S::K, "Contactpersoon: BSN (%1) is onjuist", CORRESPONDENTIE},
    {59, S::K, "Contactpersoon: Beconnummer (%1) is onjuist", CORRESPONDENTIE},
    {60, S::K, "%1", CORRESPONDENTIE},  // built by the address rule
    {61, S::K, "Of vul notarisnummer of beconnummer of bsn van contactpersoon in", CORRESPONDENTIE},
    {62, S::Info, "Adres contactpersoon is niet compleet, wordt niet verzonden %1", CORRESPONDENTIE},
    {63, S::K, "Telefoonnummer of e-mailadres van contactpersoon is verplicht", CORRESPONDENTIE},
    {64, S::K, "Telefoonnummer van contactpersoon (%1) mag maximaal 20 lang zijn!", CORRESPONDENTIE},
    {65, S::K, "Alleen nummers en evt. + en - toegestaan in telefoonnummer", CORRESPONDENTIE},
    {66, S::K, "E-mailadres van contactpersoon is onjuist", CORRESPONDENTIE},

    // The acquirers as a whole.
    {67, S::K, "Er zijn nog geen verkrijgers ingevuld", VERKRIJGERS},
    {68, S::K, "Er kan geen digitaal aangifte worden gedaan bij meer dan %1 verkrijgers", VERKRIJGERS},
    {69, S::Info,
     "%1 verkrijgers gemarkeerd voor wie (nu) geen aangifte wordt gedaan \r\n"
     "Zie afdruk aangifte voor lijst",
     VERKRIJGERS},
    {70, S::Waarschuwing, "Som van de breukdelen (%1) aanzienlijk meer dan 1. Controleer uw invoer.", VERKRIJGERS},
    {71, S::Info, "Som van de breukdelen (%1)  meer dan 1 ??", VERKRIJGERS},
    {72, S::Ongebruikelijk, "Geen testament gekozen, maar wel legaten ingevuld (kan bij codicil).", VERKRIJGERS},
    {73, S::Waarschuwing, "Nalatenschap minus legaten (%1) sterk ongelijk aan erfdelen (%2).", VERKRIJGERS},
    {74, S::Waarschuwing, "Nalatenschap minus legaten (%1) ongelijk aan erfdelen (%2).", VERKRIJGERS},
    {75, S::K, "Omschrijving ontbreekt bij legaat van %1 bij Verkrijger %2", VERKRIJGERS},
    {76, S::K,
     "Bij legaat ten laste van andere verkrijger van %1 bij Verkrijger %2 is de andere verkrijger niet gekozen of "
     "ontbreekt nog het BSN van die ander",
     VERKRIJGERS},
    {77, S::Waarschuwing, "Hoge rente (%1%) kan leiden tot fictieve verkrijging", ""},
    {78, S::Waarschuwing, "%1-testament: niet 100% van vruchtgebruik LL in mindering gebracht bij de verkrijgers", ""},
    {79, S::Info, "%1-testament: Belastingdienst kan alleen standaard vruchtgebruik aan. Controleer de aanslagen goed!",
     ""},
    {80, S::Waarschuwing, "Overlijdensdatum voor 1-1-2010 ?\r\nTarieven enz. van 2021 worden gebruikt", OVERLEDENE},
    {81, S::Waarschuwing, "Overlijdensdatum na 31-12-2021 ?\r\nTarieven enz. van 2021 worden gebruikt", OVERLEDENE},
    {82, S::Waarschuwing, "Geen testament, maar wel een executeur?", NOTARIS},

// ---- rows 83..214 ----
#include "ui/screens/checks/ruletable_estate_acquirers.inc"
// ---- end of rows 83..214 ----

    // The program's own additions.
    // 901: the recalculation failed; nothing else is checked.
    {901, S::Fout, "%1", ""},
    // 902: a warning the recalculation left for the checks.
    {902, S::Waarschuwing, "%1", ""},
    // 903: a life expectancy from a table that is not a published one.
    {903, S::Waarschuwing,
     "Levensverwachting uit een voorlopige tabel (%1): uitkomsten niet gebruiken voor de aangifte.", ""},
    // 904: a group of rules stopped on an error; the return cannot be judged.
    {904, S::Fout, "Controle van %1 afgebroken: %2", ""},
    // 905: the warnings list's line for the findings it cannot hold.
    {905, S::Waarschuwing,
     "Nog %1 meldingen passen niet in deze lijst (waarvan %2 fouten); ze staan op de afdruk van deze lijst.", ""},
    // 906: a section holds more entries than the electronic message allows.
    {906, S::Waarschuwing, "%1", ""},
};

#undef OVERLEDENE
#undef TESTAMENT
#undef INHOUD_TESTAMENT
#undef NOTARIS
#undef CORRESPONDENTIE
#undef VERKRIJGERS
#undef FICTIES3

// The highest number a row may have. It also sizes the lookup array in Index (0 to 999, so 1000
// places); a rule numbered 1000 or more needs a higher limit here first.
constexpr int kMaxNummer = 999;

// Runs at compile time, for the static_assert below. Comparing each row with the one before it is
// enough to prove strict ascent, and a number used twice fails as well because equal counts as not
// ascending. The rows of the included .inc file are part of the array and are tested with the
// rest.
constexpr bool tabelOplopend() {
  for (std::size_t i = 1; i < std::size(kRegels); ++i)
    if (kRegels[i].nummer <= kRegels[i - 1].nummer) return false;
  // With the order proven, the two ends bound the whole table: first 0 and last at most kMaxNummer
  // put every number within 0 to 999. The Index constructor relies on this when it uses the
  // numbers as subscripts without a test.
  return kRegels[0].nummer == 0 && kRegels[std::size(kRegels) - 1].nummer <= kMaxNummer;
}
static_assert(tabelOplopend(), "the check rows must be numbered in ascending order, each number once");

// Per number the row's index, or -1.
struct Index {
  // Subscripted by rule number, while the two vectors below are subscripted by row. Going from a
  // number to a text therefore takes two steps: number to row here, then row to text.
  std::array<int, kMaxNummer + 1> rij{};
  // Runs parallel to kRegels, as link1252 does: element i belongs to row i. Both must get exactly
  // one entry for each row, in table order.
  std::vector<std::string> tekst1252;
  std::vector<std::string> link1252;
  Index() {
    // Must come before the loop: the braces on the member set every place to 0, and 0 is a valid
    // row, so unused numbers would otherwise pass for rule 0. The last row is 906, for example, so
    // 999 keeps its -1.
    rij.fill(-1);
    for (std::size_t i = 0; i < std::size(kRegels); ++i) {
      // Rows 0 to 82 are numbered without gaps, so rule 5 is at row 5; after a gap the two differ,
      // and only this array links them.
      rij[static_cast<std::size_t>(kRegels[i].nummer)] = static_cast<int>(i);
      // The conversion is done once here, so that RegelTekst can join a template with parts byte
      // by byte. The accented letter in the text of rule 22, two bytes in UTF-8, becomes one byte.
      tekst1252.push_back(platform::utf8ToCp1252(kRegels[i].tekst));
      link1252.push_back(platform::utf8ToCp1252(kRegels[i].link));
    }
  }
};

const Index& index() {
  // Built on the first call and kept until the program ends, which is why RegelLink can hand out
  // references into it. The language makes this first construction happen once even when threads
  // call it together.
  static const Index i;
  return i;
}

// The common way from a rule number to its row for the text, link and row lookups. An unknown
// number is an error of the calling code, so it throws instead of returning an empty result;
// HeeftControleRegel is the way to ask first.
int rijVan(int nummer) {
  // Must precede the array access, which does no range test of its own: -1 would turn into a huge
  // subscript through the cast.
  if (nummer < 0 || nummer > kMaxNummer) throw platform::ERangeError();
  const int r = index().rij[static_cast<std::size_t>(nummer)];
  // The number is within range but no row carries it, as with 907.
  if (r < 0) throw platform::ERangeError();
  return r;
}

}  // namespace

// Gives the rows as the table writes them: placeholders unfilled and texts not converted to
// Windows-1252. For text to show, use RegelTekst and RegelLink.
std::span<const TControleRegel> ControleRegels() { return kRegels; }

bool HeeftControleRegel(int nummer) {
  // The range tests come first, and && stops at the first that fails, so the array is not read for
  // a number outside 0 to 999.
  return nummer >= 0 && nummer <= kMaxNummer && index().rij[static_cast<std::size_t>(nummer)] >= 0;
}

// The reference points into the constant table and stays valid; its texts are the unconverted
// ones. Throws ERangeError for a number without a row.
const TControleRegel& ControleRegel(int nummer) { return kRegels[rijVan(nummer)]; }

// Copies the template once from left to right and puts delen[0] in place of %1, delen[1] in place
// of %2, and so on. Inserted parts are not scanned again, so a part that itself contains %2
// appears unchanged. Parts are added byte for byte and must already be Windows-1252. Rule 905 with
// the parts 45 and 3 begins "Nog 45 meldingen" and goes on to "waarvan 3 fouten".
std::string RegelTekst(int nummer, std::span<const std::string> delen) {
  const std::string& sjabloon = index().tekst1252[static_cast<std::size_t>(rijVan(nummer))];
  std::string uit;
  uit.reserve(sjabloon.size() + 32);
  for (std::size_t i = 0; i < sjabloon.size(); ++i) {
    const char c = sjabloon[i];
    // Only a percent sign directly followed by 1 to 9 is a placeholder; others are plain text. In
    // rule 77, "(%1%)" with the part 8 becomes "(8%)", and "100% van" in rule 78 stays as it is.
    // One digit is read, so %10 would mean %1 followed by a 0.
    if (c == '%' && i + 1 < sjabloon.size() && sjabloon[i + 1] >= '1' && sjabloon[i + 1] <= '9') {
      const std::size_t k = static_cast<std::size_t>(sjabloon[i + 1] - '1');
      // A placeholder without a matching part disappears and raises no error: rule 74 with one
      // part ends in "erfdelen ().". Surplus parts are ignored.
      if (k < delen.size()) uit += delen[k];
      // Steps over the digit, which would otherwise be copied behind the inserted part.
      ++i;
    } else {
      uit += c;
    }
  }
  return uit;
}

// Empty for rules that have no page to open, such as 0 and 901. The reference stays valid, and an
// unknown number throws as in rijVan.
const std::string& RegelLink(int nummer) { return index().link1252[static_cast<std::size_t>(rijVan(nummer))]; }

}  // namespace checks
