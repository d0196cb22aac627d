#pragma once
// The hourglass and the progress window of the status update on Qt: the
// application's wait cursor and a small progress dialog without a Stop
// button. Installed by the program at start-up (the form framework's own
// progress window can take its place once it exists).
#include <memory>

#include "xbrl/sending/voortgang.h"

class QProgressDialog;

namespace Tvm {

class TTvmVoortgangQt : public IVoortgang {
 public:
  TTvmVoortgangQt();
  ~TTvmVoortgangQt() override;
  void ZandloperAan() override;
  void ZandloperUit() override;
  void InitVoortgang(const std::string& titel, int aantal, bool stopKnop) override;
  void VolgendeStap() override;
  void SluitVoortgang() override;

 private:
  std::unique_ptr<QProgressDialog> venster_;
  int zandlopers_ = 0;
};

// Installs one program-wide instance (user-interface thread).
void InstalleerTvmVoortgang();

}  // namespace Tvm
