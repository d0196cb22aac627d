/*
 * Connects Qt's item view to the grid. Model indexes count data cells from 0, so they are shifted
 * by the fixed columns and rows before the grid is asked for sizes, painting or a cell rectangle.
 * The editor's text is loaded with UpdateContents and goes back through the model.
 */
#include "ui/controls/grid/griddelegate.h"

#include <QPainter>

#include "ui/controls/grid/gridmodel.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/zylcustomgrid.h"

TZylGridDelegate::TZylGridDelegate(TZylCustomGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void TZylGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const int kolom = index.column() + grid_->FixedCols();
  const int rij = index.row() + grid_->FixedRows();
  // The section holds the cell and the grid line after it.
  QRect r = option.rect;
  // With a column of 80 and a line of 1 the section is 81 wide; 80 goes to TekenCel, so the line
  // is not painted over.
  r.setWidth(grid_->GetColWidths(kolom));
  r.setHeight(grid_->GetRowHeights(rij));
  if (r.width() <= 0) return;
  grid_->TekenCel(*painter, kolom, rij, r, 0);
}

QWidget* TZylGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
  TZylInplaceEdit* e = grid_->MaakInplaceEditor();
  e->setParent(parent);
  return e;
}

void TZylGridDelegate::setEditorData(QWidget* editor, const QModelIndex&) const {
  if (auto* e = qobject_cast<TZylInplaceEdit*>(editor)) e->UpdateContents();
}

void TZylGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  if (auto* e = qobject_cast<TZylInplaceEdit*>(editor)) model->setData(index, e->text(), Qt::EditRole);
}

void TZylGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
  const int kolom = index.column() + grid_->FixedCols();
  const int rij = index.row() + grid_->FixedRows();
  QRect r = grid_->CellRect(kolom, rij);
  // CellRect answers in client coordinates while the editor is a child of the viewport. An empty
  // rectangle is passed on unshifted.
  if (!r.isEmpty()) r.translate(-grid_->ViewportInClient());
  if (auto* e = qobject_cast<TZylInplaceEdit*>(editor)) e->Verplaats(r);
}

bool TZylGridDelegate::eventFilter(QObject*, QEvent*) { return false; }
