#pragma once
// The outcome of checking a preview: either a box message that stops the
// check (no rows, a required column missing), or the list of row errors
// with its six leading lines, or success. Checking marks and ticks the
// rows with an error and writes normalised values back into the cells.
#include <string>
#include <vector>

#include "ui/screens/tools/csv/csvvoorbeeld.h"

namespace csvimport {

struct TValidatie {
  bool ok = false;
  std::string melding;               // a message box instead of the list
  int aantalFouten = 0;
  std::vector<std::string> regels;   // the warnings list (with its lead)
};

// Collects the errors of one check.
class TFoutLijst {
 public:
  explicit TFoutLijst(TVoorbeeld& v);
  // Marks row r and adds "Regel <line>: <tekst>".
  void Meld(std::size_t r, const std::string& tekst);
  // The result: with errors the lead lines and the errors, else ok.
  TValidatie Uitslag() const;

 private:
  TVoorbeeld& v_;
  int aantal_ = 0;
  std::vector<std::string> fouten_;
};

}  // namespace csvimport
