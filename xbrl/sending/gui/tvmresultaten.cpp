/*
 * Hands titled result lists to the form framework's window, whose call takes the lines before the
 * title.
 */
#include "xbrl/sending/gui/tvmresultaten.h"

#include "ui/framework/dialogs/resultaten.h"

namespace Tvm {

void TTvmResultatenQt::ToonResultaten(const std::string& titel, const std::vector<std::string>& regels) {
  bbResults::ToonResultaten(regels, titel);
}

void InstalleerTvmResultaten() {
  // Static, so the pointer handed over stays valid after this function returns.
  static TTvmResultatenQt resultaten;
  ZetResultatenVenster(&resultaten);
}

}  // namespace Tvm
