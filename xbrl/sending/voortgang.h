#pragma once
// The hourglass cursor and the progress window as the sending code sees
// them. The form framework installs its windows; tests install fakes;
// without one installed nothing is shown.
#include <string>

namespace Tvm {

class IVoortgang {
 public:
  virtual ~IVoortgang() = default;
  virtual void ZandloperAan() = 0;
  virtual void ZandloperUit() = 0;
  // Opens the progress window with a title and the number of steps.
  virtual void InitVoortgang(const std::string& titel, int aantal, bool stopKnop) = 0;
  // One step further.
  virtual void VolgendeStap() = 0;
  virtual void SluitVoortgang() = 0;
};

// Not owned; nullptr: nothing is shown.
void ZetVoortgang(IVoortgang* voortgang);
IVoortgang* Voortgang();

}  // namespace Tvm
