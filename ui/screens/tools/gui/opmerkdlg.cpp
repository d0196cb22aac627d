/*
 * Shows warning lines in a read-only text, or hands them to an installed function in place of the
 * dialog. ToonOpmerkingen chooses between the two on every call, and the modal way returns once
 * the user has closed the list.
 */
#include "ui/screens/tools/gui/opmerkdlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/qtcodec.h"
#include "ui/controls/statusbalk.h"

namespace {
// Made at first use, so it can be set at any moment of the program's start.
TOpmerkingenToner& Toner() {
  static TOpmerkingenToner t;
  return t;
}
}  // namespace

TOpmerkDlg::TOpmerkDlg(QWidget* eigenaar) : QDialog(eigenaar) {
  setObjectName(QStringLiteral("TOpmerkDlg"));
  setWindowTitle(QStringLiteral("Waarschuwingen"));
  resize(479, 410);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* sluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
  sluiten->setObjectName(QStringLiteral("BitBtn1"));
  connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);
  status_ = new TStatusBalk(this);
  status_->setSizeGripEnabled(false);
  auto* onder = new QHBoxLayout;
  onder->addWidget(status_, 1);
  onder->addWidget(sluiten);
  auto* l = new QVBoxLayout(this);
  l->addWidget(memo_, 1);
  l->addLayout(onder);
}

void TOpmerkDlg::VoegToe(const std::vector<std::string>& regels) {
  for (const std::string& r : regels) {
    // A line may hold its own line breaks (the column warnings do).
    QString t = platform::qt::toQString(r);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One final break is dropped, as appendPlainText starts a new paragraph itself: "a\r\nb\r\n"
    // gives the lines a and b without a blank one after them.
    if (t.endsWith('\n')) t.chop(1);
    memo_->appendPlainText(t);
  }
  // Starts the reader at the first warning, not at the end.
  memo_->moveCursor(QTextCursor::Start);
}

void ToonOpmerkingen(QWidget* eigenaar, const std::vector<std::string>& regels) {
  if (regels.empty()) return;
  // An empty std::function tests false and leads to the dialog.
  if (Toner()) {
    Toner()(regels);
    return;
  }
  TOpmerkDlg d(eigenaar);
  d.VoegToe(regels);
  d.exec();
}

void ZetOpmerkingenToner(TOpmerkingenToner toner) { Toner() = std::move(toner); }
