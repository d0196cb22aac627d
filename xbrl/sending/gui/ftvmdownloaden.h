#pragma once
// The notice for the user whose sending module is not installed: why
// sending is not possible yet, a line that opens the module's download page
// in the browser, and a button to close. Showing it never marks the return
// as changed.
#include <QColor>
#include <optional>
#include <utility>

#include "foundation/valuekinds.h"
#include "ui/framework/forms/zyldlgform.h"

class QLabel;
class QWidget;

namespace Tvm {
// The page that offers the sending module for download free of charge.
inline constexpr const char* DownloadPaginaTVM = "https://www.morvane.nl/product-nieuws/telvaro-gratis-downloaden";
}  // namespace Tvm

class TfTVMdownloaden : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit TfTVMdownloaden(QWidget* eigenaar);

  void Initialiseer(std::intptr_t) override {}
  void InitVarList() override { TZylDlgForm::InitVarList(); }

  // The dialog's and the button panel's colour for a scheme letter; none
  // for a letter without colours of its own.
  static std::optional<std::pair<QColor, QColor>> SchemaKleuren(char letter);
  // The colour scheme of the owner (of the owner's owner for a dialog).
  char EigenaarSchema() const;
  // Opens the download page (the line's click).
  void DownloadKlik();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* object, QEvent* e) override;

 private:
  QWidget* pnlKnop_ = nullptr;
  QLabel* downloadRegel_ = nullptr;
  std::optional<TGewijzigdBewaarder> gewijzigd_;
};
