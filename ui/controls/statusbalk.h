#pragma once
// The status bar of the program's dialogs and windows: never lower than a
// line of its text and the frames the style draws around its items, also
// while it shows no text yet (an empty bar asked for three pixels and then
// showed its item frames as tick marks, its text cut off).
#include <QStatusBar>

class TStatusBalk : public QStatusBar {
  Q_OBJECT
 public:
  // Without a size grip: the dialogs size themselves.
  explicit TStatusBalk(QWidget* ouder = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  int Hoogte() const;
};
