#pragma once
// Questions 1 to 3 of the printed return: the deceased, the contact person
// and the declarant, with the signature blocks the form and the
// provisional-assessment request share.
#include <string>

void PrintVraag1();
void PrintVraag1c();
void PrintVraag1d();
void PrintNotarisTestament();
// Question 2 under the title prefix + "Contactpersoon" (the form passes "2 ").
void PrintContactpersoon(const std::string& nummer);
void PrintVraag3();
void PrintOndertekeningVraag3();
void PrintHandtekeningDatum(const std::string& letter);
void PrintHandtekeningPlaatsDatum(const std::string& letter);
std::string NummerSoortTekst(bool organisatie);
bool GemachtigdeIngevuld();
