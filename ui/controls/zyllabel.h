#pragma once
// The program's labels: a style (heading, information, amount, hyperlink,
// alarm ...) that sets font, colour and weight from the program-wide label
// colours, right-aligned labels that keep their right edge, highlighting
// under the mouse and hyperlinks. Captions are Windows-1252 texts.
#include <QLabel>
#include <functional>
#include <string>

#include "foundation/tcolor.h"

enum TLabelOpmaak : int {
  loGeen = 0,
  loNormaal,
  loGetal,
  loGetalVet,
  loGetalSize,
  loGetalSizeVet,
  loInfo,
  loGroteKop,
  loKleineKop,
  loSubKop,
  loHtml,
  loTotaal,
  loAttentie,
  loAlarm,
  loKlein,
  loLijn,
  loKolomKop,
  loCustom
};

// A font style set.
struct TFontStijl {
  bool vet = false;
  bool schuin = false;
  bool onderstreept = false;
  bool doorgestreept = false;
  bool operator==(const TFontStijl&) const = default;
};

namespace ZylLabels {

// The font size a style gives for a base size; geschaald is the screen's
// scaled standard size (8 x 96 / pixels per inch).
int FontGrootte(TLabelOpmaak stijl, int grootte, int geschaald);
// The font name a style gives ("MS Sans Serif" or "Courier New" for the
// number styles, else lettertype).
std::string FontNaam(TLabelOpmaak stijl, int grootte, const std::string& lettertype);

}  // namespace ZylLabels

class TZylCustomLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TZylCustomLabel(QWidget* parent = nullptr);

  void SetCaption(const std::string& tekst);
  std::string Caption() const { return caption_; }

  // Automatic sizing to the caption (a right-aligned label keeps its right
  // edge, others their left edge).
  void SetAutoSize(bool aan);
  bool AutoSize() const { return autoSize_; }
  void SetAlignment(Qt::Alignment a);

  bool CanChangeColors() const { return canChangeColors_; }
  virtual void SetCanChangeColors(bool aan);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool aan) { hotTrack_ = aan; }
  TColor MouseOverColor() const { return mouseOverColor_; }
  void SetMouseOverColor(TColor k) { mouseOverColor_ = k; }
  TFontStijl MouseOverStyle() const { return mouseOverStyle_; }
  void SetMouseOverStyle(TFontStijl s) { mouseOverStyle_ = s; }

  // The right edge; setting it moves the label so that it ends there.
  int Eind() const { return x() + width(); }
  void SetEind(int eind);

  TLabelOpmaak LabelOpmaak() const { return opmaak_; }
  // Applies the style unless it is unchanged; without CanChangeColors the
  // style becomes loGeen (loCustom stays).
  void SetLabelOpmaak(TLabelOpmaak stijl);
  // The same in the given base size and font name, also when the style is
  // unchanged: a label made for a screen takes the screen's class font at
  // once, so its text is not measured in the default font first.
  void SetLabelOpmaak(TLabelOpmaak stijl, int grootte, const std::string& lettertype);
  // What the form designer does for a new style: alignment, hot tracking,
  // the rule caption and the standard font, then the style itself.
  void ZetOpmaakMetVoorinstelling(TLabelOpmaak stijl);
  // Applies a style with a base size and font name.
  virtual void PasOpmaakToe(TLabelOpmaak stijl, int grootte, const std::string& lettertype);
  int BasisGrootte() const { return basisGrootte_; }

  std::string Hyperlink() const { return hyperlink_; }
  void SetHyperlink(const std::string& h) { hyperlink_ = h; }
  std::function<void()> OnChangeLabelOpmaak;
  std::function<void(TZylCustomLabel*)> HyperlinkHandler;
  std::function<void()> OnClick;

  // Font and background colours as the program keeps them. The font colour
  // is the switched-on one; a switched-off label draws a fainter form of it.
  TColor FontKleur() const;
  void SetFontKleur(TColor k);
  void SetKleur(TColor k);  // the label colour (drawn when not transparent)
  bool Transparent() const { return !autoFillBackground(); }
  void SetTransparent(bool aan) { setAutoFillBackground(!aan); }
  TFontStijl FontStijl() const;
  void SetFontStijl(TFontStijl s);

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  // Recomputes the size from the caption when AutoSize is on.
  virtual void PasGrootteAan();
  void ZetCaptionIntern(const std::string& tekst);

  TLabelOpmaak opmaak_ = loNormaal;

 private:
  std::string caption_;
  bool autoSize_ = true;
  bool canChangeColors_ = true;
  bool hotTrack_ = false;
  TColor mouseOverColor_ = 0xFF0000;
  TFontStijl mouseOverStyle_{false, false, true, false};
  TColor opgeslagenKleur_ = 0;
  TFontStijl opgeslagenStijl_;
  bool muisErboven_ = false;
  int basisGrootte_ = 9;
  std::string hyperlink_;
};

// A fixed text.
class TNewLabel : public TZylCustomLabel {
  Q_OBJECT
 public:
  explicit TNewLabel(QWidget* parent = nullptr) : TZylCustomLabel(parent) {}
};
