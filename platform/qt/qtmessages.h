#pragma once
// The Qt message service: QMessageBox with Dutch button texts. A box
// belongs to the window the user works in (the active window, else the
// open modal one) and opens over it; a call from another thread is handed
// to the user-interface thread and waits there.
#include "platform/messages.h"

class QWidget;

namespace platform::qt {

// Places a box once it shows (over its owner, inside the screen); the
// windows' layer installs the placement its own dialogs get. Without one,
// Qt centres the box on its owner.
using BoxPlaatsing = void (*)(QWidget* box);
void setMessageBoxPlacement(BoxPlaatsing plaatsing);

// A window with this property set to true (the start-up splash, which
// closes itself a moment later; the notice of a start that waits for the
// running program) never owns a box: when a box is raised it steps aside
// (is hidden), active or not, and the box stands on its own, so that a
// question or message is not closed with that window before it is
// answered.
inline constexpr char kWijktVoorMeldingen[] = "boedixWijktVoorMeldingen";

class QtMessageService : public MessageService {
 public:
  int show(const std::string& text, MsgKind kind, unsigned buttons, int helpContext) override;
  int show(const std::string& text, MsgKind kind, unsigned buttons, int helpContext, const std::string& caption,
           int defaultButton) override;
};

// Installs the Qt message and beep services for the run of the program.
void installQtPlatformServices();

}  // namespace platform::qt
