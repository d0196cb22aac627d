/*
 * Shows a message, a hint and a row of labels on a white strip 16 pixels high. The text setters
 * store the new text and lay the panels out from the stored texts, so a panel is as wide as the
 * bar or zero wide. A resize runs the same placing methods again from the stored texts, offsets
 * and label count.
 */
#include "ui/controls/infobar.h"

#include <QPalette>

#include "foundation/gui/screen.h"
#include "platform/qt/qtcodec.h"

TInfoLabel::TInfoLabel(TInfoBar* bar) : TNewLabel(bar) {}

namespace {
QLabel* maakPaneel(QWidget* bar, const char* naam) {
  auto* p = new QLabel(QString::fromLatin1(naam), bar);
  p->setObjectName(QString::fromLatin1(naam));
  p->setAutoFillBackground(true);
  p->setGeometry(0, 0, 0, bar->height());
  p->show();
  return p;
}
}  // namespace

TInfoBar::TInfoBar(QWidget* parent) : QFrame(parent) {
  setObjectName("InfoPanel");
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setFixedHeight(16);
  // The special panel first, so the message panel lies above it.
  speciaalPanel_ = maakPaneel(this, "Speciaal");
  meldingPanel_ = maakPaneel(this, "Melding");
  QFont vet = meldingPanel_->font();
  vet.setBold(true);
  meldingPanel_->setFont(vet);
}

void TInfoBar::zetTekst(QLabel* panel, std::string& opslag, const std::string& tekst) {
  if (tekst != opslag) {
    opslag = tekst;
    // An empty text is not passed on: the label keeps its old text, and plaatsPanelen takes it out
    // of sight by giving it width 0.
    if (!tekst.empty()) panel->setText(platform::qt::toQString(tekst));
    plaatsPanelen();
  }
  update();
}

void TInfoBar::SetMelding(const std::string& tekst) { zetTekst(meldingPanel_, melding_, tekst); }
void TInfoBar::SetSpeciaal(const std::string& tekst) { zetTekst(speciaalPanel_, speciaal_, tekst); }

void TInfoBar::plaatsPanelen() {
  speciaalPanel_->setGeometry(0, 0, speciaal_.empty() ? 0 : width(), height());
  meldingPanel_->setGeometry(0, 0, melding_.empty() ? 0 : width(), height());
  // Lifts the message above its siblings, the labels included, so a message covers the whole bar
  // while it lasts.
  meldingPanel_->raise();
}

// A panel's text in its colour where that stands out from the bar's white,
// else in one that does; fainter while the bar is switched off.
void TInfoBar::SetMeldingKleur(const QColor& c) {
  if (c == meldingKleur_) return;
  meldingKleur_ = c;
  wtAlgAll::ZetLeesbareKleur(meldingPanel_, QPalette::WindowText, wtAlgAll::VanQColor(c));
}

void TInfoBar::SetSpeciaalKleur(const QColor& c) {
  if (c == speciaalKleur_) return;
  speciaalKleur_ = c;
  wtAlgAll::ZetLeesbareKleur(speciaalPanel_, QPalette::WindowText, wtAlgAll::VanQColor(c));
}

void TInfoBar::SetAantal(int aantal) {
  aantal = std::max(0, aantal);
  if (aantal == Aantal()) return;
  // Pointers obtained earlier from Label() dangle after this; an unchanged count returns above and
  // keeps them valid.
  for (TInfoLabel* l : labels_) delete l;
  labels_.clear();
  for (int i = 0; i < aantal; ++i) {
    auto* l = new TInfoLabel(this);
    l->setObjectName(QStringLiteral("List%1").arg(i));
    l->move(labelLeft_, labelTop_);
    l->show();
    labels_.push_back(l);
  }
  plaatsLabels();
}

void TInfoBar::SetLabelLeft(int x) {
  if (x == labelLeft_) return;
  labelLeft_ = x;
  plaatsLabels();
}

void TInfoBar::SetLabelTop(int y) {
  if (y == labelTop_) return;
  labelTop_ = y;
  for (TInfoLabel* l : labels_) l->move(l->x(), y);
}

void TInfoBar::plaatsLabels() {
  if (labels_.empty()) return;
  // Whole pixels: width 405, left 5 and 4 labels give step 100, so the labels stand at 5, 105, 205
  // and 305.
  const int stap = (width() - labelLeft_) / static_cast<int>(labels_.size());
  for (std::size_t i = 0; i < labels_.size(); ++i)
    labels_[i]->move(labelLeft_ + static_cast<int>(i) * stap, labelTop_);
}

void TInfoBar::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  plaatsPanelen();
  plaatsLabels();
}
