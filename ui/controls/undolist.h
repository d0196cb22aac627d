#pragma once
// The screen's undo list: the former texts of changed grid cells, shared by
// every column grid of the form that was bound last, so that Ctrl+Z undoes
// the last change on the screen even when it was made in another grid.
// Holds at most 20 records; the binding list owns it and empties it when a
// form binds its controls again.
#include <QPointer>
#include <QWidget>
#include <deque>
#include <optional>
#include <string>

namespace ZylControls {

// One undoable change: the grid, the first changed cell (engine column and
// row, header rows included) and the former texts of the changed block as
// paste text (TAB between cells, CR LF after every row; Windows-1252).
struct TUndoInfo {
  QPointer<QWidget> grid;  // null once the grid is gone
  int kolom = 0;
  int rij = 0;
  std::string tekst;
};

class TUndoList {
 public:
  static constexpr int kMaxRecords = 20;

  // Appends a copy; the oldest record goes when more than 20 are held.
  void Push(const TUndoInfo& info);
  // The last record, removed; nullopt when the list is empty.
  std::optional<TUndoInfo> Pop();
  // The last record, kept; nullopt when the list is empty.
  std::optional<TUndoInfo> Peek() const;
  void Leegmaken();
  int Count() const { return static_cast<int>(records_.size()); }
  bool Leeg() const { return records_.empty(); }

 private:
  std::deque<TUndoInfo> records_;
};

}  // namespace ZylControls
