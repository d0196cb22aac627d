#pragma once
// The cover page of the printed return: the tax and the form, the
// "Verzendverslag" mark for deaths after 28 February 2019, the reply
// address of the tax authority and the adviser's office details.
// soort 1: the return form; 2: the report (adds "en Rapport").
void PrintVoorblad(int soort);

// The tax year the program files for.
inline constexpr const char* BelastingjaarTekst = "2021";
