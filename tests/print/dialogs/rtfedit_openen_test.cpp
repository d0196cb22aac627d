// The editor's Openen with a name typed into its file dialog behind a
// colleague's folder that keeps the user out: the program's box names that
// folder and its owner and the dialog stays; never Qt's "not found". A file
// the user may reach is chosen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "print/dialogs/rtfedit.h"
#include "tests/support/geslotenmapopenen.h"

namespace {

TEST(RtfEditOpenen, ANameTypedBehindAFolderThatKeepsTheUserOutIsRefusedByThatFolder) {
  ControleerOpenenAchterGeslotenMap("brief.rtf", "eigen.rtf", "{\\rtf1 eigen\\par}",
                                    [](const std::string& getypt, const std::string& werk) {
                                      auto editor = std::make_unique<TRTFEdit>();
                                      return GetyptInOpenDialoog(getypt,
                                                                 [&] { return editor->KiesOpenBestand(werk); });
                                    });
}

}  // namespace
