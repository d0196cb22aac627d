#pragma once
// What the calculators take from the open return: the date of death as
// entered ("ddmmyyyy") and the birth dates of the deceased and of the
// surviving partner.
#include <string>

std::string RekenhulpOverlijdensdatum();
std::string RekenhulpGeboortedatumOverledene();
std::string RekenhulpGeboortedatumPartner();
