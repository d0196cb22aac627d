#pragma once
// The context menu of every column grid: undo, copy, paste, cut, insert or
// clear a row, guilder/euro conversion, calculator, today's date, country
// code, calendar, block copy/erase and fill-down. Each item's command is a
// virtual operation of the grid, so a descendant's override applies.
//
// The shortcuts do not go through QAction (the cell editor takes Ctrl+Z,
// C, V, X, A and Delete for itself): the grid and its cell editor hand
// every key to VoerSneltoetsUit, which runs the item of that key when the
// item was enabled at the menu's last opening.
#include <QMenu>
#include <array>

class TKolomGrid;

class TKolomPopUp : public QMenu {
  Q_OBJECT
 public:
  static constexpr int AantalItems = 18;
  enum Item {
    iOngedaan = 0, iKopieer, iPlak, iKnip, iScheiding1, iInvoegenRegel, iLeegmakenRegel, iVerborgenEuro,
    iEuroNaarGulden, iGuldenNaarEuro, iRekenmachine, iVandaag, iLandcode, iIBAN, iKalender, iScheiding2,
    iMeerdereCellen, iDoorkopieren
  };

  explicit TKolomPopUp(TKolomGrid* grid);
  TKolomGrid* Grid() const { return grid_; }
  QAction* Actie(int index) const { return acties_[static_cast<std::size_t>(index)]; }

  // The item of a key (-1 for none).
  static int ItemVanToets(int key, Qt::KeyboardModifiers mods);
  // Runs the command of the key's item when that item is enabled; true
  // when the key belongs to the menu (it is then consumed).
  bool VoerSneltoetsUit(int key, Qt::KeyboardModifiers mods);
  // Sets every item's visibility and enabled state for the current cell.
  void BijOpenen();
  void VoerUit(int index);

 private:
  TKolomGrid* grid_;
  std::array<QAction*, AantalItems> acties_{};
};
