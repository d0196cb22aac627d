/*
 * Saves a window's state and bounds under one ini section and puts them back later, fitted to the
 * current screen so that a placement saved on a larger one stays reachable.
 */
#include "ui/framework/forms/vensterpositie.h"

#include <QWidget>
#include <algorithm>

#include "foundation/gui/screen.h"
#include "foundation/inifile.h"

namespace ZylForms {

void BewaarVensterPositie(QWidget* venster, TIniFile& ini, const std::string& sectie, TTermijn& termijn) {
  try {
    if (venster->isMaximized() && !venster->isMinimized()) {
      // Only the state is written here, so size and position keys from an earlier normal save keep
      // their values.
      ini.WriteString(sectie, "WindowsState", "Maximaal", termijn);
      return;
    }
    // A minimised window's bounds are those it has when normal again.
    const QRect r = venster->isMinimized() ? venster->normalGeometry() : venster->geometry();
    const QRect g = r.isValid() ? r : venster->geometry();
    // The placement's keys in one replacement of the file.
    ini.SchrijfSamen([&] {
      ini.WriteString(sectie, "WindowsState", "Normaal", termijn);
      ini.WriteInteger(sectie, "Breedte", g.width(), termijn);
      ini.WriteInteger(sectie, "Hoogte", g.height(), termijn);
      ini.WriteInteger(sectie, "PosX", g.x(), termijn);
      ini.WriteInteger(sectie, "PosY", g.y(), termijn);
    }, termijn);
  } catch (const std::exception& e) {
    // A failed write is reported here and goes no further, so the caller carries on without the
    // saved placement.
    MeldIniSchrijffout(IniSchrijffoutMelding(ini.FileName(), e));
  }
}

void HerstelVensterPositie(QWidget* venster, TIniFile& ini, const std::string& sectie) {
  if (venster->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
    return;
  // The present bounds serve as defaults for missing keys.
  const QRect nu = venster->geometry();
  const std::string staat = ini.ReadString(sectie, "WindowsState", "Normaal");
  int w = ini.ReadInteger(sectie, "Breedte", nu.width());
  int h = ini.ReadInteger(sectie, "Hoogte", nu.height());
  int x = ini.ReadInteger(sectie, "PosX", nu.x());
  int y = ini.ReadInteger(sectie, "PosY", nu.y());
  const wtAlgAll::SchermInfo& scherm = wtAlgAll::HuidigScherm();
  const int W = scherm.Breedte();
  const int H = scherm.Hoogte();
  w = std::max(std::min(w, W), 30);
  h = std::max(std::min(h, H), 30);
  // Uses the width already limited above: on a screen 1920 wide, w = 800 and x = 1800 give x =
  // 1120. The outer max comes last, so a negative position becomes 0.
  x = std::max(std::min(x, W - w), 0);
  y = std::max(std::min(y, H - h), 0);
  venster->setGeometry(x, y, w, h);
  if (staat == "Maximaal") {
    venster->setGeometry(x, y, W, H);
    // The flag is added to the existing state, so other state bits survive.
    venster->setWindowState(venster->windowState() | Qt::WindowMaximized);
  }
}

}  // namespace ZylForms
