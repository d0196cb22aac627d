#pragma once
// The warnings list of the CSV imports: a read-only text of lines (column
// warnings after reading, row errors after checking, the outcome of the
// estate import) with a close button. ToonOpmerkingen shows it modally;
// tests install a recorder instead.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QStatusBar;

class TOpmerkDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TOpmerkDlg(QWidget* eigenaar);
  // Appends lines (Windows-1252).
  void VoegToe(const std::vector<std::string>& regels);
  QPlainTextEdit* Memo() const { return memo_; }

 private:
  QPlainTextEdit* memo_;
  QStatusBar* status_;
};

// Shows the lines in the warnings list; an empty list shows nothing.
void ToonOpmerkingen(QWidget* eigenaar, const std::vector<std::string>& regels);

// Replaces the modal list (tests); an empty function restores it.
using TOpmerkingenToner = std::function<void(const std::vector<std::string>& regels)>;
void ZetOpmerkingenToner(TOpmerkingenToner toner);
