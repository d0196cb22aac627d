#pragma once
// The hourglass and the progress window of the status update on Qt: the
// application's wait cursor and the form framework's progress window
// (InitVoortgang, bbShowVoortGang). Installed by the program at start-up.
#include "xbrl/sending/voortgang.h"

namespace Tvm {

class TTvmVoortgangQt : public IVoortgang {
 public:
  TTvmVoortgangQt();
  ~TTvmVoortgangQt() override;
  void ZandloperAan() override;
  void ZandloperUit() override;
  // The framework's progress window with the title as its message line;
  // nothing is shown while a modal window is open.
  void InitVoortgang(const std::string& titel, int aantal, bool stopKnop) override;
  void VolgendeStap() override;
  void SluitVoortgang() override;

 private:
  int zandlopers_ = 0;
  bool open_ = false;
};

// Installs one program-wide instance (user-interface thread).
void InstalleerTvmVoortgang();

}  // namespace Tvm
