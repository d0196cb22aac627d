#pragma once
// Whether a window over the program holds a change: what it shows differs
// from what it showed when it opened, whatever control holds it. An end by
// the system closes every such window as with Cancel and asks it this one
// question; a change it drops is work the run leaves unsaved, so the next
// start offers the return again. A window only looked at, or changed and
// changed back, holds none.
//
// The answer, in one place (HoudtWijziging):
// - a window whose state is not all in standard controls gives its own
//   (IVensterWijziging: the calculator's figure, the editor's documents;
//   the dialog base answers from its own record of what it read);
// - otherwise the window's controls are compared with the record taken
//   when it was shown (VolgVensters): a line, a text field, a check box, a
//   radio button, a choice, a spin box or date, a calendar's date, a
//   slider, and in a list, tree or table the items' ticks, the texts the
//   user can edit and a choice of several items;
// - a control bound to a variable (a grid cell, a bound check box, choice,
//   radio group or memo) stores what the user finishes at once, into the
//   return (the question to save offers it) or into the dialog's own
//   record (which answers for it); of such a control only what is typed
//   and not stored yet counts, where it differs from what the control held.
#include <QWidget>

#include "ui/controls/eigenwijziging.h"

namespace ZylForms {

// Takes the record of what the window's controls show now: when it is
// shown, and when what it shows has been kept.
void NeemOpname(const QWidget* venster);
// The window's controls differ from that record, or a bound control holds
// typed text it has not stored that differs from what it held. A window
// without a record (shown before the watch began) answers only the latter.
bool VerschiltVanOpname(const QWidget* venster);
// The one question: the window's own answer where it gives one, else its
// controls' (VerschiltVanOpname). False without a window.
bool HoudtWijziging(const QWidget* venster);
// Starts the watch that takes each window's record as it is shown (after
// the window's own handling of its show, which fills its controls). Once
// per application; later calls do nothing.
void VolgVensters();

}  // namespace ZylForms
