#pragma once
// A name typed into an open dialog and Return, as the user does; a dialog
// still open after that (the name was refused) is cancelled. What the
// program's boxes said ("box: " and the text), what Qt's own boxes said
// ("qt: "), and what the dialog gave: "gekozen <name>", or "geannuleerd".
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <functional>
#include <string>

#include "platform/messages.h"
#include "tests/support/wachttot.h"

// kies opens the dialog and gives the name chosen, '' where none was.
inline std::string GetyptInOpenDialoog(const std::string& getypt, const std::function<std::string()>& kies) {
  platform::RecordingMessageService boxen;
  platform::setMessageService(&boxen);
  std::string qt;
  ModaalWacht qtBox = ElkModaal<QMessageBox>([&](QMessageBox* b) {
    qt += "qt: " + b->text().toStdString() + "\n";
    b->accept();
  });
  ModaalWacht dialoog = ElkModaal<QFileDialog>([&](QFileDialog* d) {
    if (auto* naam = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      naam->setText(QString::fromUtf8(getypt.c_str()));
      QTest::keyClick(naam, Qt::Key_Return);
    }
    if (d->isVisible()) d->reject();
  });
  const std::string gekozen = kies();
  platform::setMessageService(nullptr);
  std::string uit = gekozen.empty() ? "geannuleerd\n" : "gekozen " + gekozen + "\n";
  for (const auto& c : boxen.calls()) uit += "box: " + c.text + "\n";
  return uit + qt;
}
