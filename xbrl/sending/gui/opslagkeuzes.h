#pragma once
// The choosers the storage-areas form uses: the folder chooser, the choice
// from a list and the search for a storage area on a drive. The default is
// the form framework's folder chooser, combo choice dialog and storage-area
// search; tests install a scripted fake.
#include <string>
#include <vector>

namespace Tvm {

class IOpslagKeuzes {
 public:
  virtual ~IOpslagKeuzes() = default;
  // The folder chooser with a title, the current choice and a default;
  // false on cancel.
  virtual bool VraagDir(const std::string& titel, const std::string& huidig, const std::string& standaard,
                        std::string& gekozen) = 0;
  // A choice from a list; index preselected on entry, chosen on OK.
  virtual bool ComboKeuze(const std::string& caption, const std::string& titel, const std::string& uitleg,
                          const std::vector<std::string>& lijst, int& index) = 0;
  // Searches a drive for folders holding bestand; the chosen folder.
  virtual bool ZoekDirs(const std::string& caption, const std::string& bestand, std::string& gekozen) = 0;
};

// Not owned; nullptr restores the default.
void ZetOpslagKeuzes(IOpslagKeuzes* keuzes);
IOpslagKeuzes& OpslagKeuzes();

}  // namespace Tvm
