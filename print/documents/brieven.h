#pragma once
// The pieces addressed to the tax office: the cover letter of document 8
// and the request for a provisional assessment (document 6), and the two
// documents built from them.
#include <string>

void DigitaalIngediendDoor(std::string& tekst);
void DatumOfSpaties(const std::string& datum, std::string& tekst);
void PrintBriefBelastingdienst();
void PrintAntwoordnummerBlok();
void PrintVAOverledene();
void PrintVAVerkrijgers();
void PrintOndertekening();
// Document 6.
void PrintDocVA();
// Document 8: citizen service numbers readable whatever the option says;
// the option is restored however the run ends.
void PrintDocVerzendaanvulling();
