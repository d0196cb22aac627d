#pragma once
// "Bewerken meerdere cellen": the block dialog of the column grid. It lies
// exactly over the grid and shows its cells; the user selects a block and
// copies it (raw texts, TAB between cells, CR LF after every row), cuts it
// or erases it. Result platform::mrYes asks the grid to erase the block.
#include <QDialog>

class QTableWidget;
class QPushButton;
class TKolomGrid;

// A block of cells in grid coordinates (header rows included).
struct TGridBlokKeuze {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TGridCopyDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TGridCopyDlg(TKolomGrid* grid);

  void GeefSelectie(TGridBlokKeuze& blok) const;
  // Puts the selected block's raw texts on the clipboard.
  void Kopieer();

  QTableWidget* Grid1() const { return grid1_; }
  QTableWidget* Grid2() const { return grid2_; }
  QPushButton* KopieerKnop() const { return kopieer_; }
  QPushButton* WisKnop() const { return wis_; }
  QPushButton* KnipKnop() const { return knip_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QTableWidget* grid1_;
  QTableWidget* grid2_;
  QPushButton* kopieer_;
  QPushButton* wis_;
  QPushButton* knip_;
};
