#pragma once
// Settings files and the settings folder: the ini file (inifile.h), the
// program's settings pair (settingspair.h) and the settings-folder
// discovery (settingsfolder.h).
#include "foundation/inifile.h"
#include "foundation/settingsfolder.h"
#include "foundation/settingspair.h"
