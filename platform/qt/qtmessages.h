#pragma once
// The Qt message service: QMessageBox with Dutch button texts. A call from
// another thread is handed to the user-interface thread and waits there.
#include "platform/messages.h"

namespace platform::qt {

class QtMessageService : public MessageService {
 public:
  int show(const std::string& text, MsgKind kind, unsigned buttons, int helpContext) override;
  int show(const std::string& text, MsgKind kind, unsigned buttons, int helpContext, const std::string& caption,
           int defaultButton) override;
};

// Installs the Qt message and beep services for the run of the program.
void installQtPlatformServices();

}  // namespace platform::qt
