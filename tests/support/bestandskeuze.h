#pragma once
// The program's file dialog in a test: it answers the next name of a list;
// an empty name, or none left, is a cancel.
#include <string>
#include <vector>

#include "ui/framework/forms/bestandsdialoog.h"

struct TBestandsKeuze : ZylForms::IBestandsDialoog {
  std::vector<std::string> antwoorden;
  bool Kies(const ZylForms::TBestandsDialoogVraag&, std::string& gekozen) override {
    if (antwoorden.empty()) return false;
    gekozen = antwoorden.front();
    antwoorden.erase(antwoorden.begin());
    return !gekozen.empty();
  }
};
