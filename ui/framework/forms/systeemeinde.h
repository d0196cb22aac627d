#pragma once
// The run ended by the system (a logout, "kill"; app/eindesignalen.h), as
// every window of the program meets it. From the signal until the run ends,
// or until the user keeps the program at the question to save, every window
// over the main window closes as with Cancel and without a question of its
// own: what it held and did not keep is work left unsaved (the end notes
// it), so the next start offers the return again. A window whose close may
// ask or refuse asks DoorSysteemBeeindigd first.
//
// A window that waits in a loop of its own waits in ToonTotGesloten: like
// every dialog's exec(), that loop ends when the run ends
// (QCoreApplication::exit), also when the run was ending before it began,
// so no window holds the end past its limit.
class QWidget;

namespace ZylForms {

bool DoorSysteemBeeindigd();
// Set by the end's handler: true at the signal, false again where the user
// keeps the program (or the handler goes).
void ZetDoorSysteemBeeindigd(bool beeindigd);

// Shows the window and waits, running the events, until the program hides
// it (its close) or it goes, or until the run ends; the window is hidden
// then. Its modality is the caller's to set.
void ToonTotGesloten(QWidget& venster);

}  // namespace ZylForms
