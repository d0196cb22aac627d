/*
 * Presents the wizard's preview to a table view without copying it: the model holds a reference,
 * and ticking a box writes straight into the row. The wizard changes the same rows outside the
 * model and must then call Ververs, or the view keeps showing the old state.
 */
#include "ui/screens/tools/gui/csvvoorbeeldmodel.h"

#include "platform/qt/qtcodec.h"

TCsvVoorbeeldModel::TCsvVoorbeeldModel(csvimport::TVoorbeeld& voorbeeld, QObject* parent)
    : QAbstractTableModel(parent), v_(voorbeeld) {}

int TCsvVoorbeeldModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(v_.rijen.size());
}

// Three header fields give four columns, the extra one being the check column. Without a header
// there are no columns at all, not even that one.
int TCsvVoorbeeldModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || v_.kolommen.empty() ? 0 : static_cast<int>(v_.kolommen.size()) + 1;
}

QVariant TCsvVoorbeeldModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const csvimport::TRij& r = v_.rijen[static_cast<std::size_t>(index.row())];
  if (index.column() == 0) {
    if (role == Qt::CheckStateRole) return r.aangevinkt ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole) return r.gemarkeerd ? QStringLiteral("x") : QString();
    return {};
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  // Table column 2 is cell 1, because of the check column. A row may have fewer cells than the
  // header; the missing ones show empty.
  const auto c = static_cast<std::size_t>(index.column() - 1);
  if (c >= r.cellen.size()) return {};
  return platform::qt::toQString(r.cellen[c]);
}

bool TCsvVoorbeeldModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
  v_.rijen[static_cast<std::size_t>(index.row())].aangevinkt =
      static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags TCsvVoorbeeldModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant TCsvVoorbeeldModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section == 0) return QStringLiteral("x");
  const auto c = static_cast<std::size_t>(section - 1);
  return c < v_.kolommen.size() ? platform::qt::toQString(v_.kolommen[c]) : QVariant();
}

// A full reset, since rows and columns may both have changed. It also drops the view's current row
// and selection.
void TCsvVoorbeeldModel::Ververs() {
  beginResetModel();
  endResetModel();
}
