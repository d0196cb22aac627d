#pragma once
// A notebook: a stack of named pages, one shown at a time.
#include <QStackedWidget>
#include <QStringList>

class TPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPage(const QString& caption, QWidget* parent = nullptr) : QWidget(parent), Caption(caption) {}
  QString Caption;
};

class TZylNb : public QStackedWidget {
  Q_OBJECT
 public:
  explicit TZylNb(QWidget* parent = nullptr) : QStackedWidget(parent) {}
  TPage* AddPage(const QString& caption);
  QStringList Pages() const;
  int PageIndex() const { return currentIndex(); }
  void SetPageIndex(int index);
  QString ActivePage() const;
  // Shows the page with that caption; false when there is none.
  bool SetActivePage(const QString& caption);
  TPage* Page(int index) const;
};
