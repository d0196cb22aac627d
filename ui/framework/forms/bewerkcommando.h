#pragma once
// The edit commands of the main window (cut, copy, paste, undo) reach the
// control that has the keyboard focus. Qt's own text editors are served
// through their slots; the program's grids (and their cell editors) through
// the grid's own cut, copy, paste and undo; other controls may take part by
// implementing this interface.
class QWidget;

namespace ZylForms {

class IBewerkbaar {
 public:
  virtual ~IBewerkbaar() = default;
  virtual void Knip() = 0;
  virtual void Kopieer() = 0;
  virtual void Plak() = 0;
  virtual void MaakOngedaan() = 0;
};

enum class TBewerkCommando { Knippen, Kopieren, Plakken, OngedaanMaken };

// Sends the command to the widget: an IBewerkbaar or a grid (the widget or
// one of its parents, as a grid holds its cell editor) through its methods,
// else a QLineEdit, QPlainTextEdit or QTextEdit through its slot. False
// when nothing took it.
// The program's grid cell editor hands the command to its grid first and
// acts itself when the grid does not (cut and paste only in a cell that
// may be changed), as the editor does for its own keys.
bool StuurBewerkCommando(QWidget* doel, TBewerkCommando commando);

// Whether the command has something to act on in the widget: a text to
// cut or copy, a field that takes a paste, something to undo. The main
// window's edit commands are enabled by it.
bool KanBewerkCommando(QWidget* doel, TBewerkCommando commando);

}  // namespace ZylForms
