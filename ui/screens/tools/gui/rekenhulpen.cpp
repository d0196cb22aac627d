/*
 * Pairs each side calculator's class name with a maker and hands the pairs one by one to the
 * caller's register function; a dialog is built only when its maker is called.
 */
#include "ui/screens/tools/gui/rekenhulpen.h"

#include "ui/screens/tools/gui/bovenmatigerentedialoog.h"
#include "ui/screens/tools/gui/erfbelastingdialoog.h"
#include "ui/screens/tools/gui/fictiedialoog.h"
#include "ui/screens/tools/gui/kapitaliserendialoog.h"
#include "ui/screens/tools/gui/renteomrekeningdialoog.h"
#include "ui/screens/tools/gui/sparendialoog.h"

namespace {
// The lambda captures nothing, so a maker stays valid after registration, and each call builds a
// new T with the given owner.
template <class T>
TZylHoofdForm::DialoogMaker Maker() {
  return [](QWidget* eigenaar) -> TZylDlgForm* { return new T(eigenaar); };
}
}  // namespace

void RegistreerRekenhulpen(const TRekenhulpRegistratie& registreer) {
  registreer("TfKapitaliseren", Maker<TfKapitaliseren>());
  registreer("TfrmSparen", Maker<TfrmSparen>());
  registreer("TfBovenmatigeRente", Maker<TfBovenmatigeRente>());
  registreer("TfRenteEnkelvSameng", Maker<TfRenteEnkelvSameng>());
  registreer("TfFictieSchuldigErkenning", Maker<TfFictieSchuldigErkenning>());
  registreer("TfErfbelasting", Maker<TfErfbelasting>());
}
