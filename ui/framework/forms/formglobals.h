#pragma once
// Program-wide values of the form framework: the page title and help topic
// of the current page, the window-size constants, the key lock of the
// screens and the references to the main window and its shared controls.
// User-interface thread only.
#include <string>

#include "foundation/formservices.h"

class QWidget;
class TZylHoofdForm;

namespace ZylForms {
class ITabSet;
class IInfoBar;
}  // namespace ZylForms

// The title of the current page: cleared at the start of every update cycle
// and refilled by the screens' and dialogs' VulPaginaTitel.
extern std::string PaginaTitel;
// The help topic of the current page or dialog: a help keyword or
// topic#anchor. The same text as the check list's current help keyword.
inline std::string& HelpOnderwerp = ZylForms::HuidigHelpTrefwoord;

// The window-size constants. The main window's start-up sets them for
// small and high-resolution screens; these are their initial values.
struct TVenstermaten {
  int MinVensterBreedte = 760;
  int MinVensterHoogte = 586;
  int SchermBreedte = 660;   // a return screen
  int SchermHoogte = 426;
  int BoomBreedte = 90;      // the navigation tree
  int FontGrootte = 9;
  std::string FontNaam = "Arial";
};
extern TVenstermaten Venstermaten;

// Set by any key other than Shift, Ctrl and Alt that reaches a screen and
// cleared when a key is released, so that a held key acts once.
extern bool ToetsSlot;

// The main window; nullptr before its start-up and after its destruction.
extern TZylHoofdForm* HoofdForm;
// The main window's shared controls, found by its start-up chain; nullptr
// while there are none.
extern QWidget* NavigatieBoom;
extern ZylForms::ITabSet* TabSet;
extern ZylForms::IInfoBar* InfoBar;

// ---- The return-file flow ----
// Folder of the last opened or saved return (ends in '/'), and of the
// previous year's returns.
extern std::string DirDitJaar;
extern std::string DirVorigJaar;
// The help file's name without folder; the start-up makes it the program
// name + ".htm" when empty.
extern std::string HelpBestandsnaam;
// Help context of the open and save dialogs and the file messages (0: no
// Help button).
extern int BestandsHelpContext;
// Highest index of the recent-file keys Bestandsnaam0..Bestandsnaam9.
extern int MaxBestandsIndex;
