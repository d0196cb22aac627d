#pragma once
// The table model of a grid: one model row per data row, one model column
// per data column; the texts come from the grid's edit-text hooks.
#include <QAbstractTableModel>

class TZylCustomGrid;

class TZylGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TZylGridModel(TZylCustomGrid* grid);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Grid cell of an index and back.
  int GridKolom(const QModelIndex& i) const;
  int GridRij(const QModelIndex& i) const;
  QModelIndex Index(int kolom, int rij) const;
  // A reset around a change of the counts.
  void BeginWijziging() { beginResetModel(); }
  void EindeWijziging() { endResetModel(); }
  void CelGewijzigd(int kolom, int rij);

 private:
  TZylCustomGrid* grid_;
};
