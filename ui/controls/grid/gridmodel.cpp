/*
 * Presents the grid's non-fixed cells to Qt as a flat table and stores no texts itself. Reads and
 * writes shift an index by the fixed counts, then go through the grid's edit-text calls. Counts
 * are read live from the grid, so changing them needs a model reset around it.
 */
#include "ui/controls/grid/gridmodel.h"

#include <algorithm>

#include "platform/qt/qtcodec.h"
#include "ui/controls/grid/zylcustomgrid.h"

TZylGridModel::TZylGridModel(TZylCustomGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

int TZylGridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return std::max(0, grid_->RowCount() - grid_->FixedRows());
}

int TZylGridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return std::max(0, grid_->KolomCount() - grid_->FixedCols());
}

int TZylGridModel::GridKolom(const QModelIndex& i) const { return i.column() + grid_->FixedCols(); }
int TZylGridModel::GridRij(const QModelIndex& i) const { return i.row() + grid_->FixedRows(); }

QModelIndex TZylGridModel::Index(int kolom, int rij) const {
  // With 2 fixed rows and 1 fixed column, cell (3, 5) becomes index(3, 2); a fixed cell goes
  // negative and yields an invalid index.
  return index(rij - grid_->FixedRows(), kolom - grid_->FixedCols());
}

QVariant TZylGridModel::data(const QModelIndex& i, int role) const {
  if (!checkIndex(i, CheckIndexOption::IndexIsValid)) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  try {
    return platform::qt::toQString(grid_->GetEditText(GridKolom(i), GridRij(i)));
  } catch (const std::exception&) {
    // Exceptions must not pass through Qt's calling code, so a failed fetch reads as empty.
    return {};
  }
}

bool TZylGridModel::setData(const QModelIndex& i, const QVariant& value, int role) {
  if (!checkIndex(i, CheckIndexOption::IndexIsValid) || role != Qt::EditRole) return false;
  grid_->SetEditText(GridKolom(i), GridRij(i), platform::qt::fromQString(value.toString()));
  emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

Qt::ItemFlags TZylGridModel::flags(const QModelIndex& i) const {
  if (!i.isValid()) return Qt::NoItemFlags;
  // Without ItemIsEditable, Qt's views open no editor themselves.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TZylGridModel::CelGewijzigd(int kolom, int rij) {
  const QModelIndex i = Index(kolom, rij);
  // Fixed or out-of-range cells have no valid index and send no signal.
  if (i.isValid()) emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}
