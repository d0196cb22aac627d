#pragma once
// Every wait of the sending code (lock file being written, queue busy,
// retry after the user's choice) goes through one function, so tests can
// replace it and never sleep.
#include <functional>

namespace Tvm {

// Waits ms milliseconds (the installed function; by default a real sleep).
void Wacht(int ms);
// Installs a replacement; an empty function restores the real sleep.
void ZetWachtFunctie(std::function<void(int)> functie);

}  // namespace Tvm
