// The system's file chooser (wtAlg32::KiesBestand) with a name typed behind
// a colleague's folder that keeps the user out: the program's box names
// that folder and its owner and the dialog stays; never Qt's "not found".
// A file the user may reach is chosen.
#include <gtest/gtest.h>

#include <string>

#include "foundation/gui/qtsysteemdiensten.h"
#include "tests/support/geslotenmapopenen.h"

namespace {

TEST(QtBestandsKeuze, ANameTypedBehindAFolderThatKeepsTheUserOutIsRefusedByThatFolder) {
  ControleerOpenenAchterGeslotenMap("Kant2021", "Eigen2021", "eigen",
                                    [](const std::string& getypt, const std::string& werk) {
                                      wtAlg32::QtSysteemDiensten diensten;
                                      wtAlg32::BestandsKeuze keuze;
                                      keuze.filter = "Kantoorbestand|*";
                                      keuze.beginMap = werk;
                                      return GetyptInOpenDialoog(getypt, [&] {
                                        std::string gekozen;
                                        return diensten.kiesBestand(keuze, gekozen) ? gekozen : std::string();
                                      });
                                    });
}

}  // namespace
