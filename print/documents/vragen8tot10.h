#pragma once
// Questions 8 "Aanvullende vragen" (with the insurance payouts of 8a and
// 8b), 9 "Tweetrapsmaking" and 10 "Pensioenen en lijfrenten" of the printed
// return: the question lines with their answers and, for a "Ja", the
// details of the partner and of every acquirer concerned.
#include <cstdint>
#include <string>

void PrintVraag8();
void PrintVraag8Verzekeringen();
void PrintVraag9();
void PrintVraag10();
// Flag k (1..16) of the fictitious acquisitions, 20 for the business
// agreements of question 8h; false for any other k.
bool AanvullendeVraagVlag(int k);

// One periodic benefit as question 10 prints it, from an acquirer's item or
// from the partner's benefit record.
struct TUitkering {
  std::string Soort;        // "l" annuity, "p" pension
  std::int32_t Bedrag = 0;  // yearly amount, or the lump sum when bought off
  std::string Polisnummer;
  std::string Betaalwijze;  // "a" bought off, "v" increased, else yearly
  std::string TotOverlijdenPartner;  // "j": also ends at the partner's death
  std::string EersteUitkering;       // "ddmmyyyy"
  std::string Einddatum;             // "ddmmyyyy"
};
void PrintUitkering(const TUitkering& uitkering, const std::string& soort, const std::string& naam,
                    const std::string& fiscaalNummer, const std::string& geboortedatum);
