#pragma once
// The program's list box: Page Up and Page Down go to the list's parent,
// Enter acts as a double click, and when the program gives it the focus
// with nothing selected the first item is selected.
#include <QListWidget>
#include <functional>

class TZylListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TZylListBox(QWidget* parent = nullptr);
  // The program's focus operation.
  void ZetFocus();
  std::function<void()> OnDblClick;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
};
