#pragma once
// The program's application object. Each input the user gives (a key, a
// click, the close of a window, a drop) is one command: every wait on what
// others hold while it is handled, in however many routines, spends from
// the one bound that the input's delivery starts (boundedwait.h). Input
// that arrives while a command runs (a click in a dialog the command
// opened) is part of that command.
#include <QApplication>

class QEvent;

class TCommandoApplicatie : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* ontvanger, QEvent* e) override;
};

// Whether the event is input the user gave, and so a command of its own.
bool IsInvoerVanGebruiker(const QEvent* e);
