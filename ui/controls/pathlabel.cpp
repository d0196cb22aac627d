#include "ui/controls/pathlabel.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

namespace {

// The width QLabel leaves its text: inside the frame and the margins, less
// the indent it keeps at the text's side (half an "x", less the margin, in
// a framed label without one set). The same is kept free at the other end,
// so that the last letter does not touch the frame either.
int TekstRuimte(const QLabel& label) {
  int inspringen = label.indent();
  if (inspringen < 0 && label.frameWidth() > 0)
    inspringen = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label.margin();
  return label.contentsRect().width() - 2 * label.margin() - 2 * std::max(inspringen, 0);
}

// Keeps a label's shortened name in step with the label's size and font, as
// long as the label shows it (a text set otherwise ends that). A child of
// the label, so it goes with it.
class TPadVolger : public QObject {
 public:
  explicit TPadVolger(QLabel* label) : QObject(label), label_(label) { label->installEventFilter(this); }
  void Toon(const QString& pad) {
    heel_ = pad;
    label_->setToolTip(pad);
    getoond_ = PadInLabel(*label_, heel_);
    label_->setText(getoond_);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if ((e->type() == QEvent::Resize || e->type() == QEvent::FontChange) && label_->text() == getoond_) {
      const QString nieuw = PadInLabel(*label_, heel_);
      if (nieuw != getoond_) {
        getoond_ = nieuw;
        label_->setText(getoond_);
      }
    }
    return false;
  }

 private:
  QLabel* label_;
  QString heel_;
  QString getoond_;
};

}  // namespace

QString PadInLabel(const QLabel& label, const QString& pad) {
  const QFontMetrics fm = label.fontMetrics();
  const int ruimte = std::max(TekstRuimte(label), 1);
  // What is drawn counts, not the letters' advance: a slanted face (the
  // information style) reaches past its last letter.
  const auto getekend = [&fm](const QString& t) { return fm.boundingRect(QRect(), Qt::TextSingleLine, t).width(); };
  QString tekst = fm.elidedText(pad, Qt::ElideMiddle, ruimte);
  for (int r = ruimte; r > 1 && getekend(tekst) > ruimte;) {
    r -= std::max(getekend(tekst) - ruimte, 1);
    tekst = fm.elidedText(pad, Qt::ElideMiddle, std::max(r, 1));
  }
  return tekst;
}

void ToonPad(QLabel* label, const QString& pad) {
  TPadVolger* volger = nullptr;
  for (QObject* kind : label->children())
    if (auto* v = dynamic_cast<TPadVolger*>(kind)) volger = v;
  if (!volger) volger = new TPadVolger(label);
  volger->Toon(pad);
}
