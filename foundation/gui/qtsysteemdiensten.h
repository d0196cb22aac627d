#pragma once
// The desktop side of the shell calls: opening a checked address or file
// with the desktop's program for it, and the open-file dialog.
#include <QString>

#include "foundation/sysinfo.h"

namespace wtAlg32 {

class QtSysteemDiensten : public SysteemDiensten {
 public:
  bool open(const std::string& doelUtf8, OpenDoel soort) override;
  bool kiesBestand(const BestandsKeuze& keuze, std::string& gekozen) override;
};

// Installs one QtSysteemDiensten for the rest of the run (called at start-up).
void InstalleerQtSysteemDiensten();

// The Qt name filter of a filter text "omschrijving (patroon) |patroon".
QString QtBestandsFilter(const std::string& filter);

}  // namespace wtAlg32
