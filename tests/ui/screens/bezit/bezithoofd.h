#pragma once
// A main window for the estate screen's tests: it registers "Personalia",
// "Bezit" and "Totalen" (the other two empty screens) and skips the
// start-up steps that read settings, files and the news feed.
#include <QWidget>
#include <string>

#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/bezit/bezitscherm.h"

class LeegScherm : public TZylSubForm {
 public:
  LeegScherm() { resize(900, 600); }
};

class BezitHoofd : public TZylHoofdForm {
 public:
  BezitHoofd() { resize(1200, 800); }
  void RegistreerSubForms() override {
    RegistreerSubForm("Personalia", [](QWidget*) -> TZylSubForm* { return new LeegScherm(); }, GetSubFormPaneel());
    RegistreerSubForm("Bezit", [](QWidget*) -> TZylSubForm* { return new TfBezit(); }, GetSubFormPaneel());
    RegistreerSubForm("Totalen", [](QWidget*) -> TZylSubForm* { return new LeegScherm(); }, GetSubFormPaneel());
  }
  void ControleerSchermResolutie() override {}
  void CreateIniBestanden() override {}
  void VerwerkIniBestand() override {}
  void HaalBestandsNamen() override {}
  void HaalPersoonlijkeInstellingen() override {}
  void OpenStartDocument() override {}
  bool CheckAutoOpenBestand() override { return false; }
  TfBezit* Bezit() const { return dynamic_cast<TfBezit*>(GetSubForm("Bezit")); }
  std::string Huidig() const { return HuidigeSubForm() ? HuidigeSubForm()->SchermNaam() : ""; }
};
