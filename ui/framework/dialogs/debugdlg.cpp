/*
 * Keeps one trace window between calls: the first ToonDebugVenster makes it, later ones reuse it.
 * Its owner is fixed by that first call; a later eigenaar is only activated.
 */
#include "ui/framework/dialogs/debugdlg.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<TDebugDlg> venster_;  // forgets the window when its owner frees it
}

TDebugDlg::TDebugDlg(QWidget* eigenaar) : QDialog(eigenaar) {
  setObjectName(QStringLiteral("TDEBUGDLG"));
  setWindowTitle(QStringLiteral("Debug"));
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo"));
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setMinimumHeight(1);  // the window may be as low as 60
  lay->addWidget(memo_);
}

void ToonDebugVenster(QWidget* eigenaar) {
  if (venster_ == nullptr) {
    venster_ = new TDebugDlg(eigenaar);
    // Only a new window is placed, so one the user has moved stays there on the next call.
    venster_->move(0, 0);
  }
  venster_->Memo()->clear();
  // The height goes back to 60 on each call, while the width is kept.
  venster_->resize(venster_->width(), 60);
  venster_->show();
  if (eigenaar != nullptr) eigenaar->activateWindow();
}

TDebugDlg* DebugVenster() { return venster_; }
