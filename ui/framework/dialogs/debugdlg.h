#pragma once
// The trace window: an empty read-only text, stay-on-top, opened from a
// screen's key handler. Nothing writes into it in this build.
#include <QDialog>

class QPlainTextEdit;

class TDebugDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TDebugDlg(QWidget* eigenaar = nullptr);
  QPlainTextEdit* Memo() const { return memo_; }

 private:
  QPlainTextEdit* memo_;
};

// Opens the one trace window at (0, 0) owned by eigenaar (made once), empties
// it, makes it 60 high, shows it and gives the focus back to eigenaar.
void ToonDebugVenster(QWidget* eigenaar);
// The open trace window, or nullptr.
TDebugDlg* DebugVenster();
