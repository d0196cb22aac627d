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
  karvelon_ = new TZylKarvelon(this);
  karvelon_->Titels().OfferColor = false;
  karvelon_->Titels().OfferPlx = false;
  karvelon_->Titels().OfferKwintor = true;
  ZetHoofdKarvelon(karvelon_);
  if (QToolButton* k = Snelknop("sbKarvelon"))
    connect(k, &QToolButton::clicked, this, [this] { sbKarvelonClick(); });
  // Shift+F1 in the main window and in the dialogs over it.
  auto* naslag = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  naslag->setContext(Qt::ApplicationShortcut);
  connect(naslag, &QShortcut::activated, this, [this] { NaslagwerkVerzoek(); });
}

void TfErfMain::sbKarvelonClick() {
  const std::filesystem::path programma(ZylSHFolder::ProgrammaBestand());
  if (karvelon_ && EigenKoppelingAanwezig(programma.parent_path().string())) karvelon_->ToonOnderwerpen();
}

void TfErfMain::NaslagwerkVerzoek() {
  if (!karvelon_) return;
  // Not over a box or a window of its own that waits for an answer.
  QWidget* modaal = QApplication::activeModalWidget();
  if (modaal && !qobject_cast<TZylDlgForm*>(modaal)) return;
  if (ActieveDialoog())
    karvelon_->ToonOnderwerpen();
  else
    sbKarvelonClick();
}

void TErfVerkrijgersDiensten::Naslagwerk() {
  if (TZylKarvelon* k = hoofd_.Karvelon()) k->ToonOnderwerpen();
}
