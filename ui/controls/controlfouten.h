#pragma once
// Errors of the input controls and the binding. Messages are Windows-1252.
#include "foundation/zylfouten.h"

// A value of the wrong kind for a calc label.
class EvalFout : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

// A value of the wrong kind for a combo box.
class EComboBoxFout : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

// A control bound to a variable of the wrong type.
class EKoppelFout : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};
