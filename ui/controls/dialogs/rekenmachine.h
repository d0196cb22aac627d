#pragma once
// The pocket calculator that a numeric grid cell opens (an operator typed
// in the cell, or the "&Rekenmachine" command) and that the form framework
// opens. "Plak" (or P) hands the shown number over: it is kept in
// KolSGrid::RekenmachineResultaat and message 1432 is posted to the target
// window, then the dialog closes with OK. The "Wetenschappelijk" choice is
// kept in the per-user settings file.
#include <QDialog>
#include <QPointer>
#include <map>
#include <string>

#include "ui/controls/dialogs/rekenkern.h"
#include "ui/controls/eigenwijziging.h"

class QButtonGroup;
class QCheckBox;
class QToolButton;
class TNewLabel;

namespace KolSGrid {
// The calculator's last handed-over result (read by the column grid on
// message 1432).
extern std::string RekenmachineResultaat;
}  // namespace KolSGrid

class TRekenMachine : public QDialog, public ZylForms::IVensterWijziging {
  Q_OBJECT
 public:
  explicit TRekenMachine(QWidget* eigenaar = nullptr);
  ~TRekenMachine() override;

  // The window that receives message 1432; enables "Plak".
  void SetDoelControl(QWidget* doel);
  // Preloads the text and applies the key as an operator (0: nothing).
  void Start(char toets, const std::string& tekst);

  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int c) { helpContext_ = c; }

  KolSGrid::TRekenKern& Kern() { return kern_; }
  TNewLabel* Scherm() const { return scherm_; }
  QCheckBox* WetenschappelijkBox() const { return wetenschappelijk_; }
  // A button by its caption ("7", "+", "Plak", "MR", ...); nullptr for none.
  QToolButton* Knop(const QString& caption) const;
  QToolButton* ButEtoF() const { return butEtoF_; }
  QToolButton* ButFtoE() const { return butFtoE_; }

  // The figure shown, the operator pending or the memory differ from
  // when the calculator was shown (the scientific choice is kept in the
  // settings as it is made).
  bool WijktAfVanGeopend() const override { return Stand() != geopend_; }

  static constexpr const char* IniSectie = "RekenMachine";
  static constexpr const char* IniSleutel = "Wetenschappelijk";

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  QToolButton* MaakKnop(const QString& caption, const QString& hint, char toets);
  void Druk(char toets);
  void Plak();
  void Ververs();
  // What the calculator holds of the user's: the figure, the operator
  // pending and the memory.
  std::string Stand() const;

  KolSGrid::TRekenKern kern_;
  TNewLabel* scherm_ = nullptr;
  QCheckBox* wetenschappelijk_ = nullptr;
  QButtonGroup* operatoren_ = nullptr;
  QToolButton* nietZicht_ = nullptr;
  QToolButton* plak_ = nullptr;
  QToolButton* mr_ = nullptr;
  QToolButton* butEtoF_ = nullptr;
  QToolButton* butFtoE_ = nullptr;
  std::map<QString, QToolButton*> knoppen_;
  QPointer<QWidget> doel_;
  int helpContext_ = 789;
  std::string geopend_;  // Stand() when it was shown
};
