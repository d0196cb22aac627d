/*
 * Keeps the installed pointer in one plain global; callers must handle null.
 */
#include "xbrl/sending/voortgang.h"

namespace Tvm {
namespace {
IVoortgang* geinstalleerd = nullptr;
}
void ZetVoortgang(IVoortgang* voortgang) { geinstalleerd = voortgang; }
IVoortgang* Voortgang() { return geinstalleerd; }
}  // namespace Tvm
