#pragma once
// Errors that end a print job. EPrinterFout: the printer or PDF device
// failed; the job is aborted and its text shown.
#include "foundation/zylfouten.h"

class EAfdrukFout : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

class EPrinterFout : public EAfdrukFout {
 public:
  using EAfdrukFout::EAfdrukFout;
};
