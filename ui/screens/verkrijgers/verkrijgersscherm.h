#pragma once
// The acquirers screen "Verkrijgers" (page "Overzicht"): one fixed-width
// line per acquirer, the surviving partner first when the partner counts as
// acquirer, the estate totals beside it, and the acquirer dialog of the
// selected line. The screen edits nothing itself; entering it compacts the
// acquirer list.
#include <functional>

#include "ui/screens/paginatabel/tabelscherm.h"

class QLabel;
class QListWidget;
class QPushButton;
class TCalcLabel;
class TErfVerkDlg;

class TfVerkrijgers : public paginatabel::TTabelScherm {
  Q_OBJECT
 public:
  explicit TfVerkrijgers(QWidget* parent = nullptr);

  QListWidget* BoxVerkrijgers() const { return box_; }

  void StartOpPagina(int pagina) override;
  void InitVarList() override;
  void CalcPagina() override;
  void UpdateTekst() override;
  void Herbereken() override;
  void VorigeSubForm() override;
  void VolgendeSubForm() override;

  // The list and the will caption again.
  void VerversTeksten();
  void BoxVerkrijgersClick();
  // Opens the dialog of the selected line; nothing without a selection.
  void BoxVerkrijgersDblClick();
  // The partner's line: this function when set, else the partner dialog.
  std::function<void()> OpenPartnerDialoog;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QListWidget* box_ = nullptr;
  QLabel* kop_ = nullptr;
  QLabel* testament1_ = nullptr;
  QLabel* testament2_ = nullptr;
  QPushButton* bewerken_ = nullptr;
  TErfVerkDlg* dialoog_ = nullptr;
};

namespace verkrijgers {
inline constexpr const char* kSchermNaam = "Verkrijgers";
}  // namespace verkrijgers
