#pragma once
// The small message windows without a frame of their own (progress, busy
// message): the window is filled by one raised panel, whose column layout
// carries the window's controls.
#include <QFrame>
#include <QMargins>
#include <QVBoxLayout>
#include <QWidget>

struct TPaneelVenster {
  QFrame* paneel = nullptr;
  QVBoxLayout* indeling = nullptr;  // the panel's own layout, with the given margins
};

inline TPaneelVenster BouwPaneelVenster(QWidget* venster, const QMargins& marges) {
  TPaneelVenster p;
  p.paneel = new QFrame(venster);
  p.paneel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* buiten = new QVBoxLayout(venster);
  buiten->setContentsMargins(0, 0, 0, 0);
  buiten->addWidget(p.paneel);
  p.indeling = new QVBoxLayout(p.paneel);
  p.indeling->setContentsMargins(marges);
  return p;
}
