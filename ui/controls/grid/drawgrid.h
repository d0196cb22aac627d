#pragma once
// The event layer over the grid engine: each data hook fires its event when
// one is assigned. TZylDrawGrid is what forms and the column grid build on.
#include "ui/controls/grid/zylcustomgrid.h"

class TZylCustomDrawGrid : public TZylCustomGrid {
  Q_OBJECT
 public:
  using TZylCustomGrid::TZylCustomGrid;

  TMovedEvent OnColumnMoved;
  TDrawCellEvent OnDrawCell;
  TMovedEvent OnRowMoved;
  TSelectCellEvent OnSelectCell;
  TSetEditEvent OnSetEditText;
  TNotifyEvent OnTopLeftChanged;
  TGetEditEvent OnGetEditMask;
  TGetEditEvent OnGetEditText;

  void ColumnMoved(int van, int naar) override;
  void RowMoved(int van, int naar) override;
  std::string GetEditMask(int kolom, int rij) override;
  std::string GetEditText(int kolom, int rij) override;
  void SetEditText(int kolom, int rij, const std::string& tekst) override;
  bool SelectCell(int kolom, int rij) override;
  void DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState state) override;
  void TopLeftChanged() override;
};

class TZylDrawGrid : public TZylCustomDrawGrid {
  Q_OBJECT
 public:
  using TZylCustomDrawGrid::TZylCustomDrawGrid;
};
