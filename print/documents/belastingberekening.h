#pragma once
// The statement "Berekening verschuldigde erfbelasting" of the surviving
// partner and of each acquirer with a computation: who it is, what it
// acquires, its exemptions, the taxable sum and the tax by bracket, the
// credits, the two-step bequest and the business statements. It prints
// what the tax computation stored.
#include <cstdint>
#include <string>

// True when the acquirer record (group 0..1, index 0..199) holds a
// computation (documents 3 and 6); another group or index is a range
// error.
bool HeeftVerkrijgerBerekening(int groep, int index);
// The selection of the combined documents (7 and 8); same ranges.
bool VerkrijgerInRapport(int groep, int index);

std::string TariefgroepNaam(int code);
std::string PartnerRelatieTekst();
void PrintPersoonsgegevens(const std::string& naam, const std::string& adres, const std::string& woonplaats,
                           const std::string& relatie, const std::string& bsn, const std::string& geboortedatum);
void PrintSchijvenEnBelasting(std::int64_t belastbaar, const std::string& tariefnaam, std::int64_t belasting,
                              std::int64_t schijf1, std::int64_t schijf2, int kolom);

void PrintBerekeningPartner();
void PrintBerekeningVerkrijger(int groep, int index);
void PrintVerrekening(int index);
void PrintGezamenlijkeVerkrijging(int groep, int index);
void PrintTweetrapsmaking(int groep, int index);
