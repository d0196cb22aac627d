#include "ui/framework/forms/opmaak.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <cmath>

#include "foundation/gui/screen.h"
#include "foundation/logfile.h"
#include "ui/controls/flatbutton.h"
#include "ui/controls/grid/doos.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zylchecklist.h"
#include "ui/controls/zylgraphics.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/zyllistbox.h"
#include "ui/controls/zylnb.h"
#include "ui/controls/zylpanel.h"
#include "ui/controls/zylradiogroup.h"
#include "ui/controls/zylspinedit.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/zylform.h"
#include "ui/framework/forms/zylhoofdform.h"

namespace ZylForms {

namespace {

int gMetingen = 0;
struct {
  int grootte = 0;
  std::string naam;
  int uitkomst = 0;
} gCache;

// What the control draws its texts on when it draws no field or face.
TColor Achter(const QWidget* w) { return wtAlgAll::VanQColor(w->palette().color(QPalette::Active, QPalette::Window)); }

// The scheme's text colour for every text role of a control that draws its
// texts on `achter` (an input field's white, a grid's colour), where it
// stands out there, else a readable one; fainter while switched off.
void TekstKleur(QWidget* w, TColor achter) {
  QPalette p = w->palette();
  for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    wtAlgAll::ZetLeesbareKleur(p, rol, KleurTekst, achter);
  w->setPalette(p);
}

void Achtergrond(QWidget* w, TColor k) {
  QPalette p = w->palette();
  const QColor c = wtAlgAll::NaarQColor(k);
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// A caption (a radio button's, a check box's, a group box's) stands on what
// lies behind the control: the scheme's text colour where it stands out
// there, else a readable one. What is drawn on the input fields' white (a
// radio button's dot, a check box's tick, an entry's text inside a group
// box) and on a button's face takes the text colour that stands out there:
// a light text colour of a dark scheme would leave a chosen button looking
// empty. A switched-off control draws each in its fainter form.
void OpschriftKleur(QWidget* w) {
  QPalette p = w->palette();
  const TColor knop = wtAlgAll::VanQColor(p.color(QPalette::Active, QPalette::Button));
  wtAlgAll::ZetLeesbareKleur(p, QPalette::WindowText, KleurTekst, Achter(w));
  wtAlgAll::ZetLeesbareKleur(p, QPalette::ButtonText, KleurTekst, knop);
  wtAlgAll::ZetLeesbareKleur(p, QPalette::Text, KleurTekst, KleurInvoerVeld);
  w->setPalette(p);
}

// A platform button's caption on its face, also in a dialog with colours
// of its own: the platform's own switched-off grey hardly stands out from
// the face.
void KnopTekst(QWidget* w) {
  wtAlgAll::ZetLeesbareKleur(w, QPalette::ButtonText, KleurTekst,
                             wtAlgAll::VanQColor(w->palette().color(QPalette::Active, QPalette::Button)));
}

// The indicator of a radio button or check box keeps the input fields'
// white in every scheme, also on a panel area.
void WitIndicatorVeld(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, wtAlgAll::NaarQColor(KleurInvoerVeld));
  w->setPalette(p);
}

// The parent's colour again.
void OuderAchtergrond(QWidget* w) {
  if (QWidget* ouder = w->parentWidget()) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ouder->palette().color(QPalette::Window));
    w->setPalette(p);
  }
  w->setAutoFillBackground(false);
}

void Lettertype(QWidget* w, const std::string* naam, int grootte) {
  QFont f = w->font();
  if (naam) f.setFamily(QString::fromLatin1(naam->c_str()));
  if (grootte > 0) f.setPointSize(grootte);
  w->setFont(f);
}

int GepasteGrootte(int grootte, const std::string& naam) {
  if (grootte == gCache.grootte && naam == gCache.naam) return gCache.uitkomst;
  const int s = CalcFontSize(grootte, naam);
  gCache.grootte = grootte;
  gCache.naam = naam;
  gCache.uitkomst = s;
  return s;
}

// A button of the platform: the name; a bold font one size below s, any
// other font s only when it is larger.
void KnopOpmaak(QWidget* w, int s, const std::string& naam) {
  QFont f = w->font();
  f.setFamily(QString::fromLatin1(naam.c_str()));
  if (f.bold())
    f.setPointSize(s - 1);
  else if (f.pointSize() > s)
    f.setPointSize(s);
  w->setFont(f);
}

bool IsHouder(QWidget* w) {
  if (qobject_cast<TPage*>(w) || qobject_cast<QStackedWidget*>(w) || TZylForm::VanVenster(w))
    return true;
  if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLabel*>(w)) return false;
  return qobject_cast<QFrame*>(w) || w->metaObject() == &QWidget::staticMetaObject;
}

void StijlEen(QWidget* w, int grootte, int s, const std::string& naam) {
  if (auto* label = qobject_cast<TZylCustomLabel*>(w)) {
    label->PasOpmaakToe(label->LabelOpmaak(), s, naam);
    if (!label->Hyperlink().empty() && ::HoofdForm)
      label->HyperlinkHandler = [](TZylCustomLabel* l) {
        if (::HoofdForm) ::HoofdForm->ZoekTocRecMetSubstring(l->Hyperlink());
      };
  } else if (auto* radio = qobject_cast<TZylCustomRadioGroup*>(w)) {
    const bool opVlak = radio->StaatOpZylVlak();
    if (opVlak)
      Achtergrond(radio, KleurVlak);
    else
      OuderAchtergrond(radio);
    Lettertype(radio, &naam, s);
    WitIndicatorVeld(radio);
    OpschriftKleur(radio);
    radio->SetBorderColor(wtAlgAll::VanQColor(radio->palette().color(QPalette::Active, QPalette::WindowText)));
    radio->update();
  } else if (auto* grid = dynamic_cast<TKolomGrid*>(w)) {
    ZetGridOpmaak(grid, naam);
  } else if (auto* box = qobject_cast<TZylCheckBox*>(w)) {
    const bool opVlak = box->StaatOpZylVlak();
    if (opVlak)
      Achtergrond(box, KleurVlak);
    else
      OuderAchtergrond(box);
    Lettertype(box, &naam, s);
    WitIndicatorVeld(box);
    OpschriftKleur(box);
  } else if (auto* vlak = qobject_cast<TZylVlak*>(w)) {
    if (vlak->AutoColor()) vlak->SetColor(KleurVlak);
  } else if (auto* lijn = qobject_cast<TZylLijn*>(w)) {
    lijn->SetColor(KleurTekst);
  } else if (auto* lijst = qobject_cast<TZylCheckList*>(w)) {
    if (!lijst->ParentColor) {
      lijst->Color = KleurInvoerVeld;
      Achtergrond(lijst, KleurInvoerVeld);
    }
    QFont f = lijst->Font();
    f.setFamily(QString::fromLatin1(naam.c_str()));
    f.setPointSize(s);
    lijst->SetFont(f);
    Lettertype(lijst, &naam, s);
    TekstKleur(lijst, lijst->ParentColor ? Achter(lijst) : KleurInvoerVeld);
    lijst->HighlightedFontColor = KleurMuisOver;
  } else if (auto* knop = qobject_cast<TSpecBtn*>(w)) {
    if (!knop->CanChangeColors) return;
    knop->SetButtoncolor(wtAlgAll::NaarQColor(KleurKnop));
    knop->SetButtonDownColor(wtAlgAll::NaarQColor(KleurGeselecteerd));
    knop->SetMoveOverTextColor(wtAlgAll::NaarQColor(KleurMuisOver));
    knop->SetTextColor(wtAlgAll::NaarQColor(KleurTekst));
    Lettertype(knop, &naam, 0);
    knop->update();
  } else if (qobject_cast<QPushButton*>(w)) {
    KnopTekst(w);
    KnopOpmaak(w, s, naam);
  } else if (auto* snel = qobject_cast<QToolButton*>(w)) {
    if (snel->autoRaise())
      TekstKleur(snel, Achter(snel));
    else
      KnopTekst(snel);
    KnopOpmaak(w, s, naam);
  } else if (qobject_cast<QCheckBox*>(w)) {
    WitIndicatorVeld(w);
    OpschriftKleur(w);
    Lettertype(w, &naam, s);
  } else if (qobject_cast<QComboBox*>(w)) {
    Achtergrond(w, KleurInvoerVeld);
    TekstKleur(w, KleurInvoerVeld);
    Lettertype(w, &naam, s);
  } else if (qobject_cast<QGroupBox*>(w)) {
    OpschriftKleur(w);
    Lettertype(w, nullptr, s);
    ZetOpmaakVanKlassen(w, grootte, naam);
  } else if (qobject_cast<QSpinBox*>(w)) {
    Achtergrond(w, KleurInvoerVeld);
    TekstKleur(w, KleurInvoerVeld);
    Lettertype(w, nullptr, s);
  } else if (auto* pijl = qobject_cast<TZylArrow*>(w)) {
    pijl->SetLineColor(KleurTekst);
  } else if (qobject_cast<QListWidget*>(w)) {
    Achtergrond(w, KleurInvoerVeld);
    TekstKleur(w, KleurInvoerVeld);
    Lettertype(w, nullptr, s);
  } else if (auto* doos = qobject_cast<TDoos*>(w)) {
    doos->SetTekstKleur(KleurTekst);
    doos->SetAchtergrondKleur(KleurAchtergrond);
    ZetGridOpmaak(doos->Grid(), naam);
  } else if (auto* paneel = qobject_cast<TZylPanel*>(w)) {
    // Its texts stand on the panel's own colour, not on the window's.
    wtAlgAll::ZetLeesbareKleur(paneel, QPalette::WindowText, KleurTekst, paneel->Kleur());
    ZetOpmaakVanKlassen(paneel, grootte, naam);
  } else if (auto* schuif = qobject_cast<QScrollArea*>(w)) {
    if (schuif->widget()) ZetOpmaakVanKlassen(schuif->widget(), grootte, naam);
  } else if (IsHouder(w)) {
    ZetOpmaakVanKlassen(w, grootte, naam);
  }
}

}  // namespace

int AantalFontMetingen() { return gMetingen; }

int KlasseGrootte(int grootte, const std::string& naam) { return GepasteGrootte(grootte, naam); }

int CalcFontSize(int grootte, const std::string& naam) {
  try {
    ++gMetingen;
    if (grootte < 1) return grootte;
    const int ppi = wtAlgAll::HuidigScherm().PixelsPerInch();
    QImage doek(1, 1, QImage::Format_RGB32);
    const int perMeter = static_cast<int>(std::lround(ppi / 0.0254));
    doek.setDotsPerMeterX(perMeter);
    doek.setDotsPerMeterY(perMeter);
    const QString negens = QStringLiteral("9999999999");
    QFont ref(naam == "Courier New" ? QStringLiteral("Courier New") : QStringLiteral("Arial"));
    ref.setPointSize(9);
    int refBreedte = QFontMetrics(ref, &doek).horizontalAdvance(negens);
    if (ppi != 96 || grootte > 9) --refBreedte;
    // MulDiv: the product divided by 9, rounded to the nearest.
    const int doel = static_cast<int>(std::lround(static_cast<double>(refBreedte) * grootte / 9.0));
    QFont f(QString::fromLatin1(naam.c_str()));
    for (int t = grootte;; --t) {
      f.setPointSize(t);
      if (t == 1 || QFontMetrics(f, &doek).horizontalAdvance(negens) <= doel) return t;
    }
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding("De lettergrootte voor lettertype " + naam + " kon niet worden bepaald:\r\n" + e.what(), false);
    return grootte;
  }
}

void ZetOpmaakVanKlassen(QWidget* ouder, int grootte, const std::string& naam) {
  if (!ouder) return;
  const int s = GepasteGrootte(grootte, naam);
  for (QObject* kind : ouder->children())
    if (auto* w = qobject_cast<QWidget*>(kind); w && !w->isWindow()) StijlEen(w, grootte, s, naam);
}

void ZetGridOpmaak(TKolomGrid* grid, const std::string& naam) {
  QFont vast = grid->FixedFont();
  vast.setFamily(QString::fromLatin1(naam.c_str()));
  vast.setPointSize(8);
  grid->SetFixedFont(vast);
  QFont f = grid->font();
  f.setPointSize(9);
  grid->setFont(f);
  grid->SetBorderColor(0x808080);
  const char schema = ::HoofdForm ? ::HoofdForm->KleurSchema() : ' ';
  const TColor kleur = schema == 'B' || schema == 'Z' ? 0x000000 : 0xFFFFFF;
  TekstKleur(grid, kleur);
  grid->SetColor(kleur);
  grid->SetSizeGridGoed();
}

}  // namespace ZylForms
