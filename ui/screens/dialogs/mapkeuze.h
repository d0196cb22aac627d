#pragma once
// The folder chooser of the storage areas as the dialogs of this folder ask
// for it (kept in a file of its own: its header and the file-dialog header
// both name a chooser "MapKiezer").
#include <string>

namespace ErfDialoogHulp {

// The folder chooser with a caption, starting at map; true with the chosen
// folder in map, false on cancel (map unchanged).
bool KiesMap(const std::string& titel, std::string& map);

}  // namespace ErfDialoogHulp
