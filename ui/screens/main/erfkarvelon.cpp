// The main window's reference-work link: the component, its settings, the
// hidden reference-work button and Shift+F1.
#include <QApplication>
#include <QShortcut>
#include <QToolButton>
#include <filesystem>

#include "foundation/shellfolders.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/main/erfverkrijgersdiensten.h"
#include "ui/screens/reference/zylkarvelon.h"

void TfErfMain::BouwKarvelon() {
  // Its titles are set up and loaded once, with the other helpers.
  karvelonComponent_ = new TZylKarvelon(this, {}, false);
  ZetHoofdKarvelon(karvelonComponent_);
  if (QToolButton* k = Snelknop("sbKarvelon"))
    connect(k, &QToolButton::clicked, this, [this] { sbKarvelonClick(); });
  // Shift+F1 in the main window and in the dialogs over it.
  auto* naslag = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  naslag->setContext(Qt::ApplicationShortcut);
  connect(naslag, &QShortcut::activated, this, [this] { NaslagwerkVerzoek(); });
}

void TfErfMain::sbKarvelonClick() {
  const std::filesystem::path programma(ZylSHFolder::ProgrammaBestand());
  if (karvelonComponent_ && EigenKoppelingAanwezig(programma.parent_path().string())) karvelonComponent_->ToonOnderwerpen();
}

void TfErfMain::NaslagwerkVerzoek() {
  if (!karvelonComponent_) return;
  // Not over a box or a window of its own that waits for an answer.
  QWidget* modaal = QApplication::activeModalWidget();
  if (modaal && !qobject_cast<TZylDlgForm*>(modaal)) return;
  if (BovensteDialoog())
    karvelonComponent_->ToonOnderwerpen();
  else
    sbKarvelonClick();
}

void TErfVerkrijgersDiensten::Naslagwerk() {
  if (TZylKarvelon* k = hoofd_.KarvelonComponent()) k->ToonOnderwerpen();
}

TKarvelonTitels& TfErfMain::Karvelon() const { return karvelonComponent_->Titels(); }
