/*
 * Keeps one progress window for the whole program, along with a record of its last message,
 * maximum, position and Stop state. InitVoortgang opens or reuses the window, ZetVoortgang moves
 * the bar, and SluitVoortgang saves the state and deletes the window. The record lets ZetVoortgang
 * reopen a closed window without a new InitVoortgang. Events are processed at each of these steps,
 * so the window repaints while the caller's work holds up the event loop.
 */
#include "ui/framework/dialogs/voortgang.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "foundation/texts.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/dialogs/paneelvenster.h"

TfrmShowVoortGang::TfrmShowVoortGang(QWidget* eigenaar)
    : QWidget(eigenaar, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TFRMSHOWVOORTGANG"));
  const TPaneelVenster paneelVenster = BouwPaneelVenster(this, QMargins(8, 4, 8, 4));
  QFrame* paneel = paneelVenster.paneel;
  QVBoxLayout* binnen = paneelVenster.indeling;
  melding_ = new TNewLabel(paneel);
  melding_->setObjectName(QStringLiteral("LMelding"));
  binnen->addWidget(melding_);
  auto* rij = new QHBoxLayout;
  balk_ = new QProgressBar(paneel);
  balk_->setObjectName(QStringLiteral("ProgressBar1"));
  balk_->setFixedHeight(17);
  balk_->setMinimumWidth(391 - 16);
  balk_->setTextVisible(false);
  rij->addWidget(balk_, 1);
  stop_ = new TZylBitBtn(paneel);
  stop_->setObjectName(QStringLiteral("bbStop"));
  stop_->SetCaption("Stop");
  stop_->Loaded();
  stop_->hide();
  rij->addWidget(stop_);
  binnen->addLayout(rij);
  connect(stop_, &QPushButton::clicked, this, [this] {
    if (OnStop) OnStop();
  });
  resize(412, 55);
}

// Only the difference counts: in a window 412 wide, a text going from 100 to 160 gives 472, and
// going back gives 412 again. Both widths come from the label's own text, as it stands before and
// after SetCaption.
void TfrmShowVoortGang::ZetMelding(const std::string& tekst) {
  const QFontMetrics fm(melding_->font());
  const int oud = fm.horizontalAdvance(melding_->text());
  melding_->SetCaption(tekst);
  const int nieuw = fm.horizontalAdvance(melding_->text());
  resize(std::max(MinimaleBreedte, width() + (nieuw - oud)), height());
}

void TfrmShowVoortGang::GeefMelding(std::string& tekst) const { tekst = melding_->Caption(); }

namespace {

struct Onthouden {
  std::string melding;
  int max = 1;
  int positie = 0;
  bool stop = false;
};

TfrmShowVoortGang* venster_ = nullptr;
Onthouden onthouden_;

bool ModaalOpen() { return QApplication::activeModalWidget() != nullptr; }

void Onthoud(const TfrmShowVoortGang& v) {
  v.GeefMelding(onthouden_.melding);
  onthouden_.max = v.Balk()->maximum();
  onthouden_.positie = v.Balk()->value();
  // isHidden reads the button's own state; isVisible would also be false whenever the window
  // itself is hidden.
  onthouden_.stop = !v.StopKnop()->isHidden();
}

}  // namespace

namespace bbShowVoortGang {

void ZetBereik(int min, int max, QProgressBar& balk) {
  // A maximum of at least 1 avoids the range 0..0, which Qt draws as a busy indicator. A min of 10
  // with a max of 5 becomes 4.
  max = std::clamp(max, 1, 65534);
  min = std::clamp(min, 0, 65533);
  min = std::min(min, max - 1);
  balk.setRange(min, max);
  balk.setValue(min);
  balk.setValue(0);
  balk.show();
}

void ZetPositie(int positie, QProgressBar& balk) {
  // A bar that has been reset can have a value below its minimum, so the step counts from the
  // minimum at least. At the maximum the step is clamped and the bar stays put.
  if (positie == 0) positie = std::max(balk.value(), balk.minimum()) + 1;
  balk.setValue(std::clamp(positie, balk.minimum(), balk.maximum()));
  QCoreApplication::processEvents();
}

void ZetVoortgang(int positie) {
  if (venster_ == nullptr) {
    // A copy is needed: InitVoortgang takes the message by reference and overwrites onthouden_,
    // its position included.
    const Onthouden was = onthouden_;
    InitVoortgang(was.melding, was.max, was.stop);
    // Still no window, as InitVoortgang opens none while a modal one is active.
    if (venster_ == nullptr) return;
    // The caller's position is dropped on reopening: with 7 remembered and 9 passed, the bar comes
    // back at 7.
    positie = was.positie;
    if (positie == 0) {  // the remembered position is the place to be, not a step
      venster_->Balk()->setValue(venster_->Balk()->minimum());
      QCoreApplication::processEvents();
      return;
    }
  }
  try {
    ZetPositie(positie, *venster_->Balk());
    onthouden_.positie = venster_->Balk()->value();
  } catch (const std::exception& e) {
    StrTypes::ToonBericht(e.what(), StrTypes::mtError, platform::mbOK);
    SluitVoortgang();
  }
}

void SluitVoortgang() {
  if (venster_ == nullptr) return;
  // Has to come before the delete, as the state is read from the widgets. Pointers obtained from
  // Venster are invalid after this call.
  Onthoud(*venster_);
  venster_->hide();
  QCoreApplication::processEvents();
  delete venster_;
  venster_ = nullptr;
}

TfrmShowVoortGang* Venster() { return venster_; }

}  // namespace bbShowVoortGang

void InitVoortgang(const std::string& melding, int max, bool toonStop) {
  QCoreApplication::processEvents();
  // Leaves before onthouden_ changes, so the state of the earlier run stays remembered.
  if (ModaalOpen()) return;
  // Not owned by the main window: the unit frees it, so no window can free
  // it behind the unit's back.
  if (venster_ == nullptr) venster_ = new TfrmShowVoortGang(nullptr);
  Onthoud(*venster_);
  bbShowVoortGang::ZetBereik(0, max, *venster_->Balk());
  venster_->ZetMelding(melding);
  venster_->StopKnop()->setVisible(toonStop);
  // Stores the maximum after clamping, so a max of 0 is remembered as 1.
  onthouden_ = {melding, venster_->Balk()->maximum(), 0, toonStop};
  venster_->show();
  QCoreApplication::processEvents();
}
