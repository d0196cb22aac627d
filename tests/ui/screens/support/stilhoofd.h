#pragma once
// A main window for the screens' tests: it skips the start-up steps that
// read settings, files and the news feed; a test's window registers the
// screens it needs, with LeegScherm standing in for the others.
#include <QWidget>
#include <string>

#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

class LeegScherm : public TZylSubForm {
 public:
  LeegScherm() { resize(900, 600); }
};

class StilHoofd : public TZylHoofdForm {
 public:
  void ControleerSchermResolutie() override {}
  void CreateIniBestanden(TTermijn&) override {}
  void VerwerkIniBestand(TTermijn&) override {}
  void HaalBestandsNamen() override {}
  void HaalPersoonlijkeInstellingen(TTermijn&) override {}
  void OpenStartDocument() override {}
  bool CheckAutoOpenBestand() override { return false; }
  // The name of the screen shown, empty before the first.
  std::string Huidig() const { return HuidigeSubForm() ? HuidigeSubForm()->SchermNaam() : ""; }
};
