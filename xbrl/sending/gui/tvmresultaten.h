#pragma once
// The lists of the sending hand-over (the queue of returns ready to send)
// in the form framework's results window. Installed by the program at
// start-up.
#include "xbrl/sending/statuslijst.h"

namespace Tvm {

class TTvmResultatenQt : public IResultatenVenster {
 public:
  void ToonResultaten(const std::string& titel, const std::vector<std::string>& regels) override;
};

// Installs one program-wide instance (user-interface thread).
void InstalleerTvmResultaten();

}  // namespace Tvm
