#pragma once
// A flat button drawn as a rounded rectangle around its caption, with its own
// colours per state and speed-button grouping (GroupIndex, Down, AllowAllUp).
// Each caption takes the readable form of its colour on the face it stands
// on; switched off, the fainter form of the switched-on caption.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

class TSpecBtn : public QAbstractButton {
  Q_OBJECT
 public:
  enum { stUp = 0, stDisabled = 1, stPressed = 2, stDown = 3, stHover = 4 };
  explicit TSpecBtn(QWidget* parent = nullptr);

  int State() const { return state_; }
  bool Down() const { return down_; }
  void SetDown(bool down);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int g);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool a);
  bool Highlight() const { return highlight_; }
  void SetHighlight(bool h);

  void SetCaption(const QString& c);
  void SetButtoncolor(const QColor& c);
  void SetButtonDownColor(const QColor& c);
  void SetTextColor(const QColor& c);
  void SetMoveOverTextColor(const QColor& c);
  void SetBorderSize(int n);
  void SetRoundNess(int n);
  void SetTightness(int n);
  bool CanChangeColors = true;

  // The five pictures, one above the other; rebuilt on caption, colour or
  // font changes, not on resizing.
  const QPixmap& Strip() const { return strip_; }
  int StripBouwTeller() const { return bouwTeller_; }
  void BouwStrip();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void zetState(int s);
  void meldGroep();
  void groepMelding(TSpecBtn* zender);

  int state_ = stUp;
  bool down_ = false, allowAllUp_ = false, highlight_ = true, dragging_ = false;
  int groupIndex_ = 0;
  QColor buttonColor_, buttonDownColor_, textColor_, moveOverTextColor_;
  int borderSize_ = 1, roundNess_ = 0, tightness_ = 1;
  QPixmap strip_;
  int bouwTeller_ = 0;
};
