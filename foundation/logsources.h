#pragma once
// Where the log gets its folder, program name and version text.
#include <string>

namespace logsources {
std::string instellingenDir();
std::string programmaNaam();
std::string versieTekst();
}  // namespace logsources
