#pragma once
// A header of the grid: the horizontal one paints all fixed rows stacked
// above each data column, the vertical one all fixed columns beside each
// data row. Sizing by mouse follows the grid's sizing options.
#include <QHeaderView>

class TZylCustomGrid;

class TZylGridKop : public QHeaderView {
  Q_OBJECT
 public:
  TZylGridKop(Qt::Orientation o, TZylCustomGrid* grid);
  QSize sizeHint() const override;
  // The size of the fixed part across the header (sum of fixed extents).
  int VasteMaat() const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  TZylCustomGrid* grid_;
  bool eigenDruk_ = false;
};
