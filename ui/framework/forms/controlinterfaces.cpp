#include "ui/framework/forms/controlinterfaces.h"

#include <QPointer>
#include <vector>

#include "foundation/gui/formkoppeling.h"
#include "platform/qt/events.h"
#include "ui/controls/varlist.h"

namespace ZylForms {

namespace {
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

class GeenRekenmachine : public IRekenmachine {
 public:
  void Toon(QWidget*, int, QWidget*) override {}
};
GeenRekenmachine gGeenRekenmachine;
IRekenmachine* gRekenmachine = nullptr;

// The framework's own walks: it knows no input-control classes, so only the
// message walk does anything.
class EigenWandelingen : public ISchermWandelingen {
 public:
  void VervangJaarCodesInControls(QWidget*) override {}
  void ZetAlleenLezen(QWidget*, bool) override {}
  void ZetKadersOmInvulVelden(QWidget*, bool) override {}
  bool StuurBerichtNaarControls(QWidget* form, int bericht) override {
    return StuurBerichtNaarChildren(form, bericht);
  }
};
EigenWandelingen gEigenWandelingen;
ISchermWandelingen* gWandelingen = nullptr;
}  // namespace

IBindingLijst* BindingLijst() {
  if (gLijst) return gLijst;
  return wtAlg32::Varlijst ? &gProgrammalijst : nullptr;
}
void ZetBindingLijst(IBindingLijst* lijst) { gLijst = lijst; }

IRekenmachine& Rekenmachine() { return gRekenmachine ? *gRekenmachine : gGeenRekenmachine; }
void ZetRekenmachine(IRekenmachine* rekenmachine) { gRekenmachine = rekenmachine; }

ISchermWandelingen& SchermWandelingen() {
  return gWandelingen ? *gWandelingen : gEigenWandelingen;
}
void ZetSchermWandelingen(ISchermWandelingen* wandelingen) { gWandelingen = wandelingen; }

bool StuurBerichtNaarChildren(QWidget* form, int bericht) {
  if (!form) return false;
  // A handler may add or remove children.
  std::vector<QPointer<QWidget>> kinderen;
  for (QObject* o : form->children())
    if (auto* w = qobject_cast<QWidget*>(o)) kinderen.emplace_back(w);
  for (const QPointer<QWidget>& w : kinderen) {
    if (!w) continue;
    if (platform::qt::sendMessageResult(w, bericht, 0, 0) != 0) return true;
    if (!w->isWindow() && !FormVanVenster(w) && StuurBerichtNaarChildren(w, bericht)) return true;
  }
  return false;
}

}  // namespace ZylForms
