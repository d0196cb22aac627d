#pragma once
// The print layer as a print test starts it: its state reset, the default
// printer settings applied, the Qt output installed, no message handler,
// and the given target (4 rich text, 5 PDF, ...).
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/canvasuitvoer.h"
#include "print/output/regelbewerkingen.h"
#include "print/output/uitvoerdoel.h"

inline void StartAfdrukLaag(int doel) {
  HerstelAfdrukLaag();
  HerstelRegelBewerkingen();
  ZetStandaardPrinterInstellingen();
  PasPrinterInstellingenToe();
  InstalleerAfdrukUitvoer();
  ZetBerichtenVerwerker(nullptr);
  Doel = doel;
}
