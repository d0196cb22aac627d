#pragma once
// Question 4 of the printed return, "4 Gegevens erfgenamen": one block per
// heir or acquirer of this return (the surviving partner first), with
// identity, relation, share, legacies and contributions.
#include <cstdint>
#include <string>

void PrintVraag4();
void PrintErfgenaamLangstlevende();
// Acquirer k (1..199) of list 0 or 1.
void PrintErfgenaam(int lijst, int k);
void PrintErfgenaamKop(const std::string& naam, const std::string& fiscaalNummer, const std::string& geboortedatum,
                       const std::string& geslacht);
void PrintErfdeel(std::int32_t teller, std::int32_t noemer, std::int32_t vruchtgebruikSoort,
                  std::int32_t vruchtgebruikWaarde, const std::string& legitieme, bool hetHeleVermogen);
void PrintLegatenLangstlevende();
void PrintInbrengLangstlevende();
// The partner's relation to the deceased as printed.
std::string RelatieLangstlevende();
// " * " for a legacy free of tax ("j"), " X " for a refused one (its answer
// equals the return's refusal letter); else empty.
std::string LegaatVrijMerk(const std::string& antwoord);
std::string LegaatGeweigerdMerk(const std::string& antwoord);
// The running number of the last block printed by question 4.
extern std::int32_t ErfgenaamNummer;
