#pragma once
// The two CSV import wizards by class name, for the main window's
// class-name -> dialog table: "TCSVParser_Personalia_Dlg" and
// "TCSVParser_Bezit_Dlg".
#include "ui/screens/tools/gui/rekenhulpen.h"

void RegistreerCsvImport(const TRekenhulpRegistratie& registreer);
