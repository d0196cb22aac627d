#include "returndata/records/acquirer.h"

namespace returndata {

int VerkrijgerLijstIndex(int code) { return code == 1 ? 0 : 1; }

}  // namespace returndata
