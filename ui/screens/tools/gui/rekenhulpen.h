#pragma once
// The side calculators of the tools menu, by class name, for the main
// window's class-name -> dialog table:
//   "TfKapitaliseren", "TfrmSparen", "TfBovenmatigeRente",
//   "TfRenteEnkelvSameng", "TfFictieSchuldigErkenning", "TfErfbelasting".
// The main window registers them once (RegistreerRekenhulpen with its own
// table's add) and starts one modally through its dialog start.
#include <string>

#include "ui/framework/forms/zylhoofdform.h"

using TRekenhulpRegistratie = std::function<void(const std::string& klasseNaam, TZylHoofdForm::DialoogMaker maker)>;

void RegistreerRekenhulpen(const TRekenhulpRegistratie& registreer);
