#pragma once
// A main window for the estate screen's tests: it registers "Personalia",
// "Bezit" and "Totalen" (the other two empty screens) and skips the
// start-up steps that read settings, files and the news feed.
#include <QWidget>
#include <string>

#include "tests/ui/screens/support/stilhoofd.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/bezit/bezitscherm.h"

class BezitHoofd : public StilHoofd {
 public:
  BezitHoofd() { resize(1200, 800); }
  void RegistreerSubForms() override {
    RegistreerSubForm("Personalia", [](QWidget*) -> TZylSubForm* { return new LeegScherm(); }, GetSubFormPaneel());
    RegistreerSubForm("Bezit", [](QWidget*) -> TZylSubForm* { return new TfBezit(); }, GetSubFormPaneel());
    RegistreerSubForm("Totalen", [](QWidget*) -> TZylSubForm* { return new LeegScherm(); }, GetSubFormPaneel());
  }
  TfBezit* Bezit() const { return dynamic_cast<TfBezit*>(GetSubForm("Bezit")); }
};
