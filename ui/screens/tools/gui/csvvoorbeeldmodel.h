#pragma once
// The preview list of a CSV import as a table model: column 0 "x" carries
// the row's check box and its error mark, then one column per header
// field. The model shows the rows of the wizard's preview and lets the user
// tick rows; everything else is read-only.
#include <QAbstractTableModel>

#include "ui/screens/tools/csv/csvvoorbeeld.h"

class TCsvVoorbeeldModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TCsvVoorbeeldModel(csvimport::TVoorbeeld& voorbeeld, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The preview changed as a whole (read again, checked, rows removed).
  void Ververs();

 private:
  csvimport::TVoorbeeld& v_;
};
