/*
 * Gives the forms access to the binding list, the calculator and the walks over the controls
 * through interfaces that can be swapped. Each accessor returns the installed object, or else a
 * built-in one that forwards to wtAlg32 or, for the calculator, does nothing. The Zet functions
 * replace the pointer and nullptr brings the built-in one back.
 */
#include "ui/framework/forms/controlinterfaces.h"

#include <QPointer>
#include <vector>

#include "foundation/gui/formkoppeling.h"
#include "platform/qt/events.h"
#include "ui/controls/schermwandelingen.h"
#include "ui/controls/varlist.h"

namespace ZylForms {

namespace {
// Installed objects are not owned: whoever installs one must reset the pointer before destroying
// it.
IBindingLijst* gLijst = nullptr;

// The program's own binding list.
class Programmalijst : public IBindingLijst {
 public:
  void MaakLeeg() override { wtAlg32::Varlijst->MaakLeeg(); }
  void ToonAlleVariabelen() override { wtAlg32::ToonAlleVariabelen(); }
  void HernummerTabVolgorde() override { wtAlg32::Varlijst->HernummerTabVolgorde(); }
  QWidget* EersteFocusbareControl() override { return wtAlg32::Varlijst->EersteFocusbareControl(); }
  QWidget* LaatsteFocusbareControl() override { return wtAlg32::Varlijst->LaatsteFocusbareControl(); }
  int Aantal() const override { return wtAlg32::Varlijst->Count(); }
};
Programmalijst gProgrammalijst;

// Stands in while no calculator is installed, so Rekenmachine can return a reference and callers
// need no null test.
class GeenRekenmachine : public IRekenmachine {
 public:
  void Toon(QWidget*, int, QWidget*) override {}
};
GeenRekenmachine gGeenRekenmachine;
IRekenmachine* gRekenmachine = nullptr;

// The program's walks over the controls (a border is the grid's single
// border style).
class ControlWandelingen : public ISchermWandelingen {
 public:
  void VervangJaarCodesInControls(QWidget* control) override { wtAlg32::VervangJaarCodesInControls(control); }
  void ZetAlleenLezen(QWidget* control, bool alleenLezen) override {
    wtAlg32::ZetAlleenLezen(control, alleenLezen);
  }
  void ZetKadersOmInvulVelden(QWidget* control, bool kaders) override {
    wtAlg32::ZetKadersOmInvulVelden(control, kaders ? 1 : 0);
  }
  bool StuurBerichtNaarControls(QWidget* form, int bericht) override {
    return wtAlg32::StuurBerichtNaarControls(form, bericht);
  }
};
ControlWandelingen gControlWandelingen;
ISchermWandelingen* gWandelingen = nullptr;
}  // namespace

IBindingLijst* BindingLijst() {
  // An installed list goes first, even when Varlijst does not exist. Without either the result is
  // null, so callers must test it; this also keeps Programmalijst from using a null Varlijst.
  if (gLijst) return gLijst;
  return wtAlg32::Varlijst ? &gProgrammalijst : nullptr;
}
void ZetBindingLijst(IBindingLijst* lijst) { gLijst = lijst; }

IRekenmachine& Rekenmachine() { return gRekenmachine ? *gRekenmachine : gGeenRekenmachine; }
void ZetRekenmachine(IRekenmachine* rekenmachine) { gRekenmachine = rekenmachine; }

ISchermWandelingen& SchermWandelingen() {
  return gWandelingen ? *gWandelingen : gControlWandelingen;
}
void ZetSchermWandelingen(ISchermWandelingen* wandelingen) { gWandelingen = wandelingen; }

// Goes straight to the wtAlg32 walk: an object installed with ZetSchermWandelingen does not see
// these messages.
bool StuurBerichtNaarChildren(QWidget* form, int bericht) {
  return wtAlg32::StuurBerichtNaarControls(form, bericht);
}

}  // namespace ZylForms
