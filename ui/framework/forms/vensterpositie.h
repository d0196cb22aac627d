#pragma once
// A window's size, position and state in a settings file (keys
// WindowsState, Breedte, Hoogte, PosX, PosY of the caller's section).
#include <string>

#include "foundation/boundedwait.h"

class QWidget;
class TIniFile;

namespace ZylForms {

// Normal or minimised: "Normaal" and the bounds; maximised: only
// "Maximaal". A failing write shows an error box; nothing is raised.
void BewaarVensterPositie(QWidget* venster, TIniFile& ini, const std::string& sectie, TTermijn& termijn);
// Only for a window in the normal state: the stored bounds, kept on the
// screen and at least 30 x 30; then maximised when the state is exactly
// "Maximaal". Errors reach the caller.
void HerstelVensterPositie(QWidget* venster, TIniFile& ini, const std::string& sectie);

}  // namespace ZylForms
