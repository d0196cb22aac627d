/*
 * Turns a label style into font, colours and alignment, holds the label's edge in place when its
 * size changes, and handles hovering and clicks. SetLabelOpmaak and ZetOpmaakMetVoorinstelling
 * both go through PasOpmaakToe, which resolves font and colours, resizes through PasGrootteAan and
 * restores the position. Hovering saves the current colour and font style and puts them back on
 * leaving.
 */
#include "ui/controls/zyllabel.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPalette>

#include "foundation/formservices.h"
#include "ui/controls/commandoinvoer.h"
#include "foundation/gui/screen.h"
#include "platform/qt/qtcodec.h"

namespace {
// The alarm label's background: red.
constexpr TColor kAlarmKleur = 0x0000FF;
}  // namespace

namespace ZylLabels {

// With geschaald 8, base 9 gives 11 for loGroteKop, 9 for loKleineKop and 8 for loKlein and
// loKolomKop; base 18 gives 22, 20, 16 and 17. The last two styles leave a base that is not above
// geschaald as it is.
int FontGrootte(TLabelOpmaak stijl, int grootte, int geschaald) {
  switch (stijl) {
    case loGroteKop:
      return grootte > 16 ? grootte + 4 : grootte > 10 ? grootte + 3 : grootte + 2;
    case loKleineKop:
      return grootte > 16 ? grootte + 2 : grootte > 10 ? grootte + 1 : grootte;
    case loKlein:
      if (grootte > geschaald) return grootte >= 10 ? grootte - 2 : grootte - 1;
      return grootte;
    case loKolomKop:
      return grootte > geschaald ? grootte - 1 : grootte;
    default:
      return grootte;
  }
}

std::string FontNaam(TLabelOpmaak stijl, int grootte, const std::string& lettertype) {
  switch (stijl) {
    case loGetal:
    case loGetalVet:
    case loGetalSize:
    case loGetalSizeVet:
    case loLijn:
      return grootte == 8 ? "MS Sans Serif" : "Courier New";
    default:
      return lettertype;
  }
}

}  // namespace ZylLabels

TZylCustomLabel::TZylCustomLabel(QWidget* parent) : QLabel(parent) {
  // Plain text keeps a caption with angle brackets from being read as markup.
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(false);
  QFont f = font();
  f.setPointSize(basisGrootte_);
  setFont(f);
}

void TZylCustomLabel::SetCaption(const std::string& tekst) { ZetCaptionIntern(tekst); }

void TZylCustomLabel::ZetCaptionIntern(const std::string& tekst) {
  caption_ = tekst;
  setText(platform::qt::toQString(tekst));
  PasGrootteAan();
}

void TZylCustomLabel::SetAutoSize(bool aan) {
  autoSize_ = aan;
  PasGrootteAan();
}

void TZylCustomLabel::SetAlignment(Qt::Alignment a) {
  setAlignment(a);
  PasGrootteAan();
}

void TZylCustomLabel::PasGrootteAan() {
  if (!autoSize_) return;
  QSize s = sizeHint();
  if (alignment() & Qt::AlignRight) {
    // Read before the resize: a right edge at 200 with a new width of 60 puts x at 140.
    int eind = Eind();
    setGeometry(eind - s.width(), y(), s.width(), s.height());
  } else {
    resize(s);
  }
}

void TZylCustomLabel::SetCanChangeColors(bool aan) {
  canChangeColors_ = aan;
  // The look stays as it is; just the remembered style is dropped, except loCustom.
  if (!aan && opmaak_ != loCustom) opmaak_ = loGeen;
}

void TZylCustomLabel::SetEind(int eind) {
  if (eind != Eind()) move(eind - width(), y());
}

void TZylCustomLabel::SetLabelOpmaak(TLabelOpmaak stijl) {
  if (stijl == opmaak_) return;
  // Passes basisGrootte_, not the font's current size, so that steps do not add up: a loGroteKop
  // label shows 11 on base 9, and the next style starts again from 9.
  PasOpmaakToe(stijl, basisGrootte_, font().family().toStdString());
  // Set after PasOpmaakToe, so an OnChangeLabelOpmaak handler still reads the previous style.
  opmaak_ = (canChangeColors_ || stijl == loCustom) ? stijl : loGeen;
}

void TZylCustomLabel::SetLabelOpmaak(TLabelOpmaak stijl, int grootte, const std::string& lettertype) {
  PasOpmaakToe(stijl, grootte, lettertype);
  opmaak_ = (canChangeColors_ || stijl == loCustom) ? stijl : loGeen;
}

void TZylCustomLabel::ZetOpmaakMetVoorinstelling(TLabelOpmaak stijl) {
  if (stijl != loCustom) {
    SetTransparent(stijl != loAlarm);
    hotTrack_ = stijl == loHtml;
    setCursor(stijl == loHtml ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A clickable label is a command that uses what was typed.
    if (stijl == loHtml)
      ZylForms::ZetCommando(this, ZylForms::TCommandoInvoer::Afronden);
    else
      ZylForms::WisCommando(this);
    bool rechts = stijl == loGetal || stijl == loGetalVet || stijl == loLijn || stijl == loKolomKop;
    // Must come before PasOpmaakToe, which picks the edge to hold from the alignment.
    setAlignment((rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (stijl == loLijn) ZetCaptionIntern("___________ ");
    // The range test relies on the four loGetal styles standing together in the enum.
    bool getal = (stijl >= loGetal && stijl <= loGetalSizeVet) || stijl == loLijn;
    PasOpmaakToe(stijl, 9, getal ? "Courier New" : "Arial");
  } else {
    PasOpmaakToe(stijl, basisGrootte_, font().family().toStdString());
  }
  opmaak_ = (canChangeColors_ || stijl == loCustom) ? stijl : loGeen;
}

// With CanChangeColors off this does nothing at all, not even the OnChangeLabelOpmaak call.
void TZylCustomLabel::PasOpmaakToe(TLabelOpmaak stijl, int grootte, const std::string& lettertype) {
  if (!canChangeColors_) return;
  const Qt::Alignment a = alignment();
  // The fixed point is taken before the font changes the width and is restored at the end: a
  // centred label at x = 100 with width 50 has 125, and at width 70 it lands on x = 90.
  int anker;
  if (a & Qt::AlignRight) {
    anker = Eind();
  } else if (a & Qt::AlignHCenter) {
    anker = x() + width() / 2;
  } else {
    anker = x();
  }
  if (stijl != loCustom) {
    const ZylForms::LabelKleuren& k = ZylForms::HuidigeLabelKleuren();
    basisGrootte_ = grootte;
    SetTransparent(stijl != loAlarm);
    QFont f = font();
    f.setFamily(QString::fromStdString(ZylLabels::FontNaam(stijl, grootte, lettertype)));
    f.setPointSize(ZylLabels::FontGrootte(stijl, grootte, wtAlgAll::GeschaaldeFontGrootte()));
    setFont(f);
    TColor kleur = k.Tekst;
    TFontStijl s;
    bool stijlZetten = true;
    switch (stijl) {
      case loGetalVet:
      case loGetalSizeVet:
      case loSubKop:
      case loKolomKop:
        s.vet = true;
        break;
      case loInfo:
        s.schuin = true;
        break;
      case loGroteKop:
      case loKleineKop:
        kleur = k.Kop;
        s.vet = true;
        break;
      case loHtml:
        kleur = k.Hyperlink;
        break;
      case loTotaal:
        // loTotaal keeps the bold and italic the label has; the other styles in this branch
        // overwrite all four flags, so nothing lingers from an earlier style.
        stijlZetten = false;
        break;
      case loAttentie:
        kleur = k.Attentie;
        s.vet = true;
        break;
      case loAlarm:
        kleur = clWhite;
        s.vet = true;
        // SetFontKleur below reads this background, as the alarm label is not transparent, so it
        // has to be set first.
        SetKleur(kAlarmKleur);
        break;
      case loKlein:
        if (wtAlgAll::IsDonkereKleur(k.Tekst)) {
          kleur = clBlack;
        } else if (wtAlgAll::IsLichteKleur(k.Tekst)) {
          kleur = clWhite;
        }
        break;
      default:
        break;
    }
    // The style's colour where it stands out from what lies behind the
    // label (a scheme's heading colour may be as light as its background),
    // else the scheme's text colour, else black or white. The alarm stands
    // on its own red in every scheme.
    if (stijl == loAlarm) {
      kleur = wtAlgAll::LeesbareKleur(kleur, kAlarmKleur);
    } else {
      const QWidget* achter = parentWidget() ? parentWidget() : this;
      kleur = wtAlgAll::LeesbareKleur(kleur, wtAlgAll::VanQColor(achter->palette().color(QPalette::Window)), k.Tekst);
    }
    SetFontKleur(kleur);
    if (stijlZetten) SetFontStijl(s);
    // Replaces a colour given earlier through SetMouseOverColor.
    mouseOverColor_ = k.MuisOver;
  }
  if (OnChangeLabelOpmaak) OnChangeLabelOpmaak();
  PasGrootteAan();
  if (a & Qt::AlignRight) {
    SetEind(anker);
  } else if (a & Qt::AlignHCenter) {
    move(anker - width() / 2, y());
  } else {
    move(anker, y());
  }
}

TColor TZylCustomLabel::FontKleur() const {
  // The active group holds the full colour, so a disabled label still reports it.
  return wtAlgAll::VanQColor(palette().color(QPalette::Active, QPalette::WindowText));
}

void TZylCustomLabel::SetFontKleur(TColor k) {
  // Switched off, the label draws the fainter form of the colour on what
  // lies behind it: its own colour, or its parent's when transparent.
  const QWidget* achter = Transparent() && parentWidget() ? parentWidget() : this;
  QPalette p = palette();
  wtAlgAll::ZetTekstKleur(p, QPalette::WindowText, k,
                          wtAlgAll::VanQColor(achter->palette().color(QPalette::Active, QPalette::Window)));
  setPalette(p);
}

void TZylCustomLabel::SetKleur(TColor k) {
  QPalette p = palette();
  p.setColor(QPalette::Window, wtAlgAll::NaarQColor(k));
  setPalette(p);
}

TFontStijl TZylCustomLabel::FontStijl() const {
  const QFont f = font();
  return TFontStijl{f.bold(), f.italic(), f.underline(), f.strikeOut()};
}

void TZylCustomLabel::SetFontStijl(TFontStijl s) {
  QFont f = font();
  f.setBold(s.vet);
  f.setItalic(s.schuin);
  f.setUnderline(s.onderstreept);
  f.setStrikeOut(s.doorgestreept);
  setFont(f);
}


void TZylCustomLabel::enterEvent(QEnterEvent* e) {
  QLabel::enterEvent(e);
  // SetLabelOpmaak does not switch hot tracking on, so a hyperlink label does it when the mouse
  // enters.
  if (opmaak_ == loHtml) hotTrack_ = true;
  // muisErboven_ keeps a second enter without a leave from saving the highlight as the normal
  // look.
  if (hotTrack_ && !muisErboven_) {
    muisErboven_ = true;
    opgeslagenKleur_ = FontKleur();
    opgeslagenStijl_ = FontStijl();
    SetFontKleur(mouseOverColor_);
    SetFontStijl(mouseOverStyle_);
  }
}

void TZylCustomLabel::leaveEvent(QEvent* e) {
  QLabel::leaveEvent(e);
  // Tests muisErboven_ rather than hotTrack_, so the look returns even when hot tracking was
  // switched off meanwhile.
  if (muisErboven_) {
    muisErboven_ = false;
    SetFontKleur(opgeslagenKleur_);
    SetFontStijl(opgeslagenStijl_);
  }
}

void TZylCustomLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  // Releasing the button outside the label cancels the click.
  if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
  // A hyperlink without a handler falls through to OnClick; with one, OnClick is not called.
  if (!hyperlink_.empty() && HyperlinkHandler) {
    HyperlinkHandler(this);
  } else if (OnClick) {
    OnClick();
  }
}
