#pragma once
// Paints each data cell through the grid (background, text colour, the
// descendant's DrawCell) and creates the in-place editor.
#include <QStyledItemDelegate>

class TZylCustomGrid;

class TZylGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TZylGridDelegate(TZylCustomGrid* grid);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  // The grid decides about Tab, Enter, Esc and focus loss, not the delegate.
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  TZylCustomGrid* grid_;
};
