#pragma once
// The program's own wiring, the one main() calls, with the test's message
// service put back afterwards so that no message box waits for a click.
#include "app/programma.h"
#include "platform/messages.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"

namespace layoutwandeling {

inline void InstalleerProgramma(platform::MessageService& berichten) {
  boedix::InstalleerProgramma();
  platform::setMessageService(&berichten);
}

}  // namespace layoutwandeling
