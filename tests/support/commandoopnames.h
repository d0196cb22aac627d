#pragma once
// Recording stand-ins for the help viewer and the calculator: a test counts
// how often a command reached them.
#include <string>

#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/helpviewer.h"

namespace commandoopname {

struct HelpOpname : ZylForms::IHelpViewer {
  int getoond = 0;
  void ToonOnderwerp(const std::string&, const std::string&) override { ++getoond; }
  void ToonTrefwoord(const std::string&) override { ++getoond; }
  void ToonContext(int) override { ++getoond; }
};

struct RekenmachineOpname : ZylForms::IRekenmachine {
  int geopend = 0;
  void Toon(QWidget*, int, QWidget*) override { ++geopend; }
};

}  // namespace commandoopname
