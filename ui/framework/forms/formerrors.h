#pragma once
// The form framework's own errors.
#include "foundation/zylfouten.h"

// A page that does not exist or cannot be shown.
class EOngeldigePagina : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};
