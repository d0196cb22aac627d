/*
 * Turns a scheme letter into ten colours and carries them to the global variables, widget palettes
 * and label styles. KleurRijVoor only looks a row up and changes nothing; ZetKleuren copies a row
 * into the variables. PasKleurenToe and ZetLabelKleurenUitSchema read those variables, so they
 * have to run after it. Texts are matched against the surface they stand on, so a scheme's text
 * colour is not always the one shown.
 */
#include "ui/framework/forms/kleurschema.h"

#include <QMenuBar>
#include <QPalette>
#include <QTreeView>
#include <QWidget>

#include "foundation/formservices.h"
#include "foundation/gui/screen.h"
#include "ui/controls/zylkleuren.h"
#include "ui/framework/forms/opmaak.h"

TColor KleurAchtergrond = 0xF6F6F6;
TColor KleurGeselecteerd = 0xC0C0C0;
TColor KleurPaneel = 0x808080;
TColor KleurKnop = 0xFFFFFF;
TColor KleurTekst = 0x000000;
TColor KleurGrijzeTekst = 0x808080;
TColor KleurKop = 0x800000;
TColor KleurLink = 0xFF0000;
TColor KleurAttentie = 0x000080;
TColor KleurMuisOver = 0xFF0000;

namespace ZylForms {
namespace {

// The tables below fill rij by position, so a field moved or inserted in TKleurRij shifts their
// colours without a compile error.
struct Regel {
  char letter;
  TKleurRij rij;
};

// Values 0x00BBGGRR, as the schemes were always stored. Column order:
// background, selected, panel, button, text, grey text, heading, link,
// attention, mouse over.
constexpr Regel kVeelKleuren[] = {
    {'A', {0xFFFF00, 0xFFFF00, 0x808000, 0xFFFFFF, 0x000000, 0x808080, 0x000080, 0x800000, 0x0000FF, 0x0000FF}},
    {'B', {0x800000, 0x800000, 0x808080, 0x808000, 0xFFFFFF, 0x808080, 0xFFFF00, 0x00FFFF, 0x00FF00, 0x0000FF}},
    {'C', {0xF0FBFF, 0xE0F0F0, 0x708070, 0xC0C0C0, 0x000000, 0x808080, 0x650000, 0x800000, 0x000080, 0xFF0000}},
    {'E', {0xAAE0FF, 0xAAE0FF, 0x996633, 0x0099FF, 0x000000, 0x66CCFF, 0xFFFFFF, 0xFF0000, 0x0000FF, 0x0000FF}},
    {'G', {0xB0B0B0, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x500000, 0x800000, 0x000080, 0xFF0000}},
    {'N', {0xF6F6F6, 0xF6F6F6, 0x500000, 0xC0C0C0, 0x000000, 0x808080, 0x650000, 0xCD0000, 0x3C14DC, 0xFF0000}},
    // Read-only: pale green; the background is the selected colour moved
    // 40 up in each component.
    {'R', {0xE8FFE8, 0xC0DCC0, 0x800000, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF}},
    {'T', {0x808000, 0x808000, 0xC0C0C0, 0xFFFFFF, 0x000020, 0x000060, 0x00FF00, 0x800000, 0x00FFFF, 0xFF0000}},
    {'W', {0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x333333, 0xA4A0A0, 0x701919, 0xC44710, 0x4763FF, 0xFF0000}},
    {'Z', {0x505050, 0x000000, 0x808080, 0x800000, 0xF6F6F6, 0xA0A0A0, 0x0099FF, 0x00FFFF, 0x00FF00, 0x00FF00}},
};

// Only five letters have a row here: A, B, C, E and T exist in the larger table alone, so with 256
// colours or fewer KleurRijVoor gives no value for them.
constexpr Regel kWeinigKleuren[] = {
    {'G', {0xC0C0C0, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x000080, 0x0000FF}},
    {'N', {0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF}},
    {'W', {0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF}},
    {'R', {0xFF08FF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x000080, 0xFF0000}},
    {'Z', {0x000000, 0x000000, 0x808080, 0x800000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x00FFFF, 0x00FF00, 0x0000FF}},
};

TColor Systeem(unsigned index, const QPalette& palet) {
  return wtAlgAll::KleurNaarRGBWaarde(clSysteemKleur | index, palet);
}

// Heading shares index 8 with the text, and attention is fixed at red (0x0000FF) whatever the
// palette says.
TKleurRij SysteemRij(const QPalette& p) {
  return {Systeem(5, p),  Systeem(15, p), Systeem(1, p),  Systeem(16, p), Systeem(8, p),
          Systeem(17, p), Systeem(8, p),  Systeem(2, p),  0x0000FF,       Systeem(26, p)};
}

}  // namespace

std::optional<TKleurRij> KleurRijVoor(char letter, bool meerDan256Kleuren, const QPalette& palet) {
  if (letter == 'S') {
    TKleurRij rij = SysteemRij(palet);
    if (!meerDan256Kleuren) rij.MuisOver = 0xFF0000;
    return rij;
  }
  if (meerDan256Kleuren) {
    for (const Regel& r : kVeelKleuren)
      if (r.letter == letter) {
        TKleurRij rij = r.rij;
        // Worked out from the selected colour, so a change of that one in the table carries over:
        // 0xC0 + 40 = 0xE8, and 0xDC + 40 = 260 stops at 0xFF, which gives the 0xE8FFE8 in the
        // row.
        if (letter == 'R') rij.Achtergrond = wtAlgAll::VerschuifKleur(rij.Geselecteerd, 40);
        return rij;
      }
    // Letters match exactly, and there is no fall-back to the smaller table.
    return std::nullopt;
  }
  for (const Regel& r : kWeinigKleuren)
    if (r.letter == letter) return r.rij;
  return std::nullopt;
}

TKleurRij HuidigeKleuren() {
  return {KleurAchtergrond, KleurGeselecteerd, KleurPaneel, KleurKnop, KleurTekst,
          KleurGrijzeTekst, KleurKop,          KleurLink,   KleurAttentie, KleurMuisOver};
}

void ZetKleuren(const TKleurRij& r) {
  KleurAchtergrond = r.Achtergrond;
  KleurGeselecteerd = r.Geselecteerd;
  KleurPaneel = r.Paneel;
  KleurKnop = r.Knop;
  KleurTekst = r.Tekst;
  KleurGrijzeTekst = r.GrijzeTekst;
  KleurKop = r.Kop;
  KleurLink = r.Link;
  KleurAttentie = r.Attentie;
  KleurMuisOver = r.MuisOver;
  // The controls' own copies: the panel-area colour (fixed) and the
  // control colour the check list picks its highlight from (the scheme's
  // button colour: white unless a scheme changes it).
  ZylControls::ZylVlakKleur = KleurVlak;
  ZylControls::ZylControlKleur = KleurKnop;
}

void PasKleurenToe(QWidget* gebied) {
  if (!gebied) return;
  using wtAlgAll::NaarQColor;
  using wtAlgAll::ZetLeesbareKleur;
  QPalette p = gebied->palette();
  // The platform's own button face, not KleurKnop: the Button role is left as it is, so the
  // caption has to be readable on this colour.
  const TColor knop = wtAlgAll::VanQColor(p.color(QPalette::Active, QPalette::Button));
  p.setColor(QPalette::Window, NaarQColor(KleurAchtergrond));
  p.setColor(QPalette::Base, NaarQColor(KleurInvoerVeld));
  ZetLeesbareKleur(p, QPalette::WindowText, KleurTekst, KleurAchtergrond);
  // Under scheme B the text is white (0xFFFFFF) and so are the input fields; unchanged it would
  // vanish there, so this role turns black while WindowText stays white on 0x800000.
  ZetLeesbareKleur(p, QPalette::Text, KleurTekst, KleurInvoerVeld);
  ZetLeesbareKleur(p, QPalette::ButtonText, KleurTekst, knop);
  // Children inherit this palette, also those made later; the loops below reach only the trees and
  // menu bars that exist now, at any depth.
  gebied->setPalette(p);
  gebied->setAutoFillBackground(true);
  // A tree stands on the input fields' white: its branch marks take the
  // text colour that stands out there.
  for (QTreeView* boom : gebied->findChildren<QTreeView*>())
    ZetLeesbareKleur(boom, QPalette::WindowText, KleurTekst, KleurInvoerVeld);
  // A menu bar writes its items in the button text colour, on the area's
  // own background.
  for (QMenuBar* balk : gebied->findChildren<QMenuBar*>())
    ZetLeesbareKleur(balk, QPalette::ButtonText, KleurTekst, KleurAchtergrond);
}

// k takes the values of this moment, so after a later ZetKleuren the label styles keep the old
// colours until this runs again.
void ZetLabelKleurenUitSchema() {
  LabelKleuren k;
  k.Tekst = KleurTekst;
  k.Kop = KleurKop;
  k.Hyperlink = KleurLink;
  k.Attentie = KleurAttentie;
  k.MuisOver = KleurMuisOver;
  ZetLabelKleuren(k);
}

}  // namespace ZylForms
