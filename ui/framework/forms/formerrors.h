#pragma once
// The form framework's own errors.
#include <string>

#include "foundation/zylfouten.h"

// A page that does not exist or cannot be shown.
class EOngeldigePagina : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

// A list position that does not exist, e.g. a screen that is not
// registered: "Lijstindex buiten bereik (-1)".
class ELijstIndex : public EZylFouten {
 public:
  explicit ELijstIndex(int index)
      : EZylFouten("Lijstindex buiten bereik (" + std::to_string(index) + ")") {}
};
