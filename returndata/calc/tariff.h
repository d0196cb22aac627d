#pragma once
// The inheritance-tax tariff, the exemptions by relationship and the other
// fiscal parameters of the tax years 2010 to 2021.
//
// The module keeps the parameters of the year last loaded with
// ZetTariefjaar in its module variables; the recalculation loads the year of
// the date of death at its first step, the calculators load a year of their
// own choosing. Amounts are whole euros in 32-bit integers; the arithmetic is
// overflow-checked (platform::EIntOverflow / platform::ERangeError).
#include <cstdint>
#include <string>

// The tax year whose parameters are loaded (2021 at start).
extern std::int32_t Tariefjaar;
// The loaded row's year as text ("2021" for 2021 and later).
extern std::string TariefjaarTekst;
// Upper limit of the first tariff bracket.
extern std::int32_t GrensEersteSchijf;
extern std::int32_t VrijstellingPartner;
// The partner's exemption never falls below this.
extern std::int32_t MinimumVrijstellingPartner;
// Child, stepchild, foster child and grandchild.
extern std::int32_t VrijstellingKind;
extern std::int32_t VrijstellingKindMetBeperking;
extern std::int32_t VrijstellingOuder;
extern std::int32_t VrijstellingOverigen;
// Business value exempted in full.
extern std::int32_t GrensOndernemingsvrijstelling;
// Share of the business value above that limit that is exempted (0.83).
extern long double PercentageOndernemingsvrijstelling;
// Rate of the latent income tax (0.0625).
extern long double LatentiePercentage;

// Loads the parameters of jaar: 2021 and later the 2021 row, 2010..2020
// their own row; a year before 2010 loads 2021 as if 2021 had been asked.
// The second argument has no effect.
void ZetTariefjaar(std::int32_t jaar, bool ongebruikt = false);

// The tariff group of a relationship code: 0 exempt, 1, 2, or 3 (group 1
// plus 80 %). The text form looks at the first character; empty counts as
// "-".
std::int32_t Tariefgroep(char code);
std::int32_t Tariefgroep(const std::string& code);

// The exemption of a relationship code. For the surviving partner ("p") the
// pension value reduces the exemption, and the three out values tell how;
// for every other code they are 0.
std::int32_t BerekenVrijstelling(const std::string& code, std::int32_t pensioen,
                                 std::int32_t& helftPensioen, std::int32_t& dertigProcent,
                                 std::int32_t& korting, bool begrensd);

// Tax of tariff group 1 or 2 on bedrag in two brackets; tarief receives the
// marginal rate in percent. Other groups give 0.
std::int32_t BerekenBelastingSchijven(std::int32_t bedrag, std::int32_t groep,
                                      std::int32_t& tarief, std::int32_t& deelEersteSchijf,
                                      std::int32_t& deelTweedeSchijf);
std::int32_t BelastingGroep(std::int32_t bedrag, std::int32_t groep, std::int32_t& tarief);

// Result of BerekenErfbelasting. The bracket parts are 0 for group 3.
struct TErfbelasting {
  std::int32_t belasting = 0;         // the tax
  std::int32_t tarief = 0;            // the marginal rate in percent
  std::int32_t deelEersteSchijf = 0;  // tax of the first bracket
  std::int32_t deelTweedeSchijf = 0;  // tax of the second bracket
};

// Tax of tariff groups 1 to 3 (note: the group comes first). Any other group
// gives an all-zero result.
TErfbelasting BerekenErfbelasting(std::int32_t groep, std::int32_t bedrag);
std::int32_t ErfbelastingMetTarief(std::int32_t groep, std::int32_t bedrag, std::int32_t& tarief);
// The marginal rate of BerekenErfbelasting (amount first).
std::int32_t Tariefpercentage(std::int32_t bedrag, std::int32_t groep);

// The exemption for other acquirers of the return's year (2,244 in 2021):
// the printed form leaves the partner's block short below it.
extern std::int32_t VrijstellingOverigeVerkrijgers;
