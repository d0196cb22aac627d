#pragma once
// The border strip of a grid: a sibling widget one grid line wider on the
// left and the top, stacked under the grid; the grid draws the top and left
// outer edges on it in the colours of the cells beside them.
#include <QWidget>

class TZylCustomGrid;

class TGridBorder : public QWidget {
  Q_OBJECT
 public:
  TGridBorder(TZylCustomGrid* grid, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TZylCustomGrid* grid_;
};
