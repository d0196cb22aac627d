/*
 * Gives forms and controls their screen measures, a nested redraw lock, colour arithmetic and text
 * widths. Screen questions go through HuidigScherm, which prefers an installed SchermInfo over
 * Qt's primary screen. The lock is one shared record of a widget and a count. Colour functions
 * first resolve a TColor through KleurNaarRGBWaarde, so system colours and plain values can be
 * mixed freely; on top of that, contrast ratios decide which text colour is readable, and the
 * palette setters write the result. The lock and the palettes are plain unguarded state of Qt
 * widgets, so they belong to the GUI thread.
 */
#include "foundation/gui/screen.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "foundation/valuekinds.h"
#include "platform/qt/qtcodec.h"

namespace wtAlgAll {

namespace {

// Qt's primary screen; sensible values when there is none.
class QtScherm : public SchermInfo {
 public:
  int Breedte() const override {
    const QScreen* s = scherm();
    return s ? s->size().width() : 1024;
  }
  int Hoogte() const override {
    const QScreen* s = scherm();
    return s ? s->size().height() : 768;
  }
  int BitsPerPixel() const override {
    const QScreen* s = scherm();
    return s ? s->depth() : 32;
  }
  int PixelsPerInch() const override {
    const QScreen* s = scherm();
    // Adding 0.5 before the cast rounds to the nearest whole number: 95.6 becomes 96.
    return s ? static_cast<int>(s->logicalDotsPerInch() + 0.5) : 96;
  }

 private:
  // Without an application object, or with a QCoreApplication that has no GUI, the cast gives null
  // and the callers fall back on their fixed values.
  static const QScreen* scherm() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
  }
};

const QtScherm gQtScherm;
const SchermInfo* gScherm = nullptr;

// The lock: teller counts the nested calls for venster. The QPointer turns null by itself when the
// widget is destroyed, so a positive count with a null pointer means an abandoned lock.
struct Blokkade {
  QPointer<QWidget> venster;
  int teller = 0;
};
Blokkade gBlokkade;

// A window that was destroyed while locked no longer holds the lock.
void ruimVerlatenBlokkadeOp() {
  if (gBlokkade.teller > 0 && gBlokkade.venster.isNull()) {
    gBlokkade.teller = 0;
  }
}

// The divisor must not be zero; the only caller tests for that. The product is formed in 64 bits
// so it cannot overflow.
int muldiv(int a, int b, int c) {
  // multiply, then divide, rounding halves away from zero
  const long long p = static_cast<long long>(a) * b;
  // Rounds on absolute values by adding half the divisor, with everything doubled to stay in
  // integers. For 8 x 96 / 120 this is (1536 + 120) / 240 = 6; for an exact half such as 3 / 2 it
  // is (6 + 2) / 4 = 2. The sign is put back afterwards.
  const long long q = (2 * (p < 0 ? -p : p) + (c < 0 ? -c : c)) / (2LL * (c < 0 ? -c : c));
  return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

// The palette role of a Windows system-colour index.
QColor systeemKleur(unsigned index, const QPalette& p) {
  // Index 25 and everything above 30 have no entry and come out black.
  switch (index) {
    case 0: return p.color(QPalette::Mid);                                 // scroll bar
    case 1: return p.color(QPalette::Window);                              // desktop
    case 2: case 27: return p.color(QPalette::Active, QPalette::Highlight);  // active caption
    case 3: case 28: return p.color(QPalette::Inactive, QPalette::Highlight);
    case 4: case 30: return p.color(QPalette::Window);                     // menu, menu bar
    case 5: return p.color(QPalette::Base);                                // window
    case 6: return p.color(QPalette::Shadow);                              // window frame
    case 7: return p.color(QPalette::WindowText);                          // menu text
    case 8: return p.color(QPalette::Text);                                // window text
    case 9: return p.color(QPalette::Active, QPalette::HighlightedText);   // caption text
    case 10: case 11: return p.color(QPalette::Window);                    // borders
    case 12: return p.color(QPalette::Dark);                               // application workspace
    case 13: case 29: return p.color(QPalette::Highlight);                 // highlight
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);                             // button face
    case 16: return p.color(QPalette::Dark);                               // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);           // grey text
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: return p.color(QPalette::Light);                              // button highlight
    case 21: return p.color(QPalette::Shadow);                             // 3D dark shadow
    case 22: return p.color(QPalette::Midlight);                           // 3D light
    case 23: return p.color(QPalette::ToolTipText);                        // info text
    case 24: return p.color(QPalette::ToolTipBase);                        // info background
    case 26: return p.color(QPalette::Link);                               // hot light
    default: return QColor(0, 0, 0);
  }
}

// Without a GUI application there is no application palette to ask for, so a default one stands
// in.
QPalette huidigPalet() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette()
                                                                      : QPalette();
}

}  // namespace

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

const SchermInfo& HuidigScherm() { return gScherm ? *gScherm : gQtScherm; }
void ZetSchermInfo(const SchermInfo* info) { gScherm = info; }

int BepaalSchermKlasse() {
  const SchermInfo& s = HuidigScherm();
  // The weaker of the two dimensions decides the class: 1280x1024 gives 4, but 1366x768 gives only
  // 2 because its height is below 864.
  SchermKlasse = SchermKlasseVoor(s.Breedte(), s.Hoogte());
  return SchermKlasse;
}

void GeefSchermAfmeting(std::string& tekst) {
  const SchermInfo& s = HuidigScherm();
  tekst = std::to_string(s.Breedte()) + "x" + std::to_string(s.Hoogte());
}

bool IsZelfdeSchermAfmeting(const std::string& tekst) {
  std::string nu;
  GeefSchermAfmeting(nu);
  return tekst == nu;
}

// Eight bits per pixel is exactly 256 colours, hence strictly more than 8.
bool MeerDan256Kleuren() { return HuidigScherm().BitsPerPixel() > 8; }

// The size shrinks as the resolution grows: 8 at 96 dpi, 6 at 120 dpi (6.4 rounded), 5 at 144 dpi
// (5.33 rounded).
int GeschaaldeFontGrootte() {
  const int dpi = HuidigScherm().PixelsPerInch();
  if (dpi <= 0) return 8;  // no resolution known: the unscaled size
  return muldiv(8, 96, dpi);
}

// ---------------------------------------------------------------------------
// Redraw lock
// ---------------------------------------------------------------------------

void BlokkeerSchermUpdate(QWidget* control) {
  if (!control) return;
  // Has to run before the count is read; otherwise a destroyed widget would keep the lock and no
  // other window could ever take it.
  ruimVerlatenBlokkadeOp();
  if (gBlokkade.teller == 0) {
    control->setUpdatesEnabled(false);
    gBlokkade.venster = control;
    gBlokkade.teller = 1;
  } else if (gBlokkade.venster == control) {
    ++gBlokkade.teller;
  }
}

void DeblokkeerSchermUpdate(QWidget* control) {
  if (!control) return;
  ruimVerlatenBlokkadeOp();
  // A widget whose lock request was ignored also ends up here, so its unlock cannot release the
  // lock another widget holds.
  if (gBlokkade.teller <= 0 || gBlokkade.venster != control) return;
  if (gBlokkade.teller == 1) {
    control->setUpdatesEnabled(true);
    gBlokkade.venster = nullptr;
    gBlokkade.teller = 0;
  } else {
    --gBlokkade.teller;
  }
}

int SchermBlokkadeTeller() {
  ruimVerlatenBlokkadeOp();
  return gBlokkade.teller;
}

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------

TColor KleurNaarRGBWaarde(TColor kleur, const QPalette& palet) {
  if (IsSysteemKleur(kleur)) return VanQColor(systeemKleur(kleur & 0xFF, palet));
  return kleur & 0x00FFFFFFu;
}

TColor KleurNaarRGBWaarde(TColor kleur) {
  // Plain values are answered first, so that the application palette is fetched only for a system
  // colour.
  if (!IsSysteemKleur(kleur)) return kleur & 0x00FFFFFFu;
  return KleurNaarRGBWaarde(kleur, huidigPalet());
}

void KleurNaarRGB(TColor kleur, int& c1, int& c2, int& c3) {
  const TColor k = KleurNaarRGBWaarde(kleur);
  c1 = BlauwVan(k);
  c2 = GroenVan(k);
  c3 = RoodVan(k);
}

// Each channel has to be at most 128. A colour with channels on both sides, such as pure red (255,
// 0, 0), is neither dark nor light, so this is not the opposite of IsLichteKleur.
bool IsDonkereKleur(TColor kleur) {
  int b, g, r;
  KleurNaarRGB(kleur, b, g, r);
  return b < 129 && g < 129 && r < 129;
}

bool IsLichteKleur(TColor kleur) {
  int b, g, r;
  KleurNaarRGB(kleur, b, g, r);
  return b > 128 && g > 128 && r > 128;
}

// Each channel stops at 0 or 255, so shifting back does not always restore the colour: 250 + 20
// gives 255, and 255 - 20 gives 235.
TColor VerschuifKleur(TColor kleur, int delta) {
  int b, g, r;
  KleurNaarRGB(kleur, b, g, r);
  auto klem = [delta](int c) { return std::clamp(c + delta, 0, 255); };
  return MaakRGB(klem(r), klem(g), klem(b));
}

// The average per channel, halves rounded down: 255 and 0 give 127.
TColor MengKleuren(TColor a, TColor b) {
  int ab, ag, ar, bb, bg, br;
  KleurNaarRGB(a, ab, ag, ar);
  KleurNaarRGB(b, bb, bg, br);
  return MaakRGB((ar + br) / 2, (ag + bg) / 2, (ab + bb) / 2);
}

QColor NaarQColor(TColor kleur) {
  const TColor k = KleurNaarRGBWaarde(kleur);
  return QColor(RoodVan(k), GroenVan(k), BlauwVan(k));
}

TColor VanQColor(const QColor& kleur) { return MaakRGB(kleur.red(), kleur.green(), kleur.blue()); }

namespace {
// Relative luminance from 0 (black) to 1 (white). The channels are made linear before they are
// weighted, because stored sRGB values are not proportional to light.
double Luminantie(TColor kleur) {
  int b, g, r;
  KleurNaarRGB(kleur, b, g, r);
  auto lineair = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lineair(r) + 0.7152 * lineair(g) + 0.0722 * lineair(b);
}
}  // namespace

// The lighter colour always goes on top, so the order of the arguments does not matter and the
// result is at least 1. White and black give 1.05 / 0.05 = 21.
double ContrastVerhouding(TColor a, TColor b) {
  const double la = Luminantie(a), lb = Luminantie(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor LeesbareKleur(TColor gewenst, TColor achter, TColor reserve) {
  if (ContrastVerhouding(gewenst, achter) >= kLeesbaarContrast) return KleurNaarRGBWaarde(gewenst);
  if (ContrastVerhouding(reserve, achter) >= kLeesbaarContrast) return KleurNaarRGBWaarde(reserve);
  // Reached when neither candidate is clear enough; on a tie black wins. The result is in every
  // case a plain RGB value, also when a system colour was passed in.
  return ContrastVerhouding(0x000000, achter) >= ContrastVerhouding(0xFFFFFF, achter) ? 0x000000 : 0xFFFFFF;
}

// With the wish as its own reserve the second test fails just like the first, so an unclear wish
// leads straight to black or white.
TColor LeesbareKleur(TColor gewenst, TColor achter) { return LeesbareKleur(gewenst, achter, gewenst); }

TColor UitgeschakeldeKleur(TColor tekst, TColor achter) {
  // Both are resolved up front because the mixing below works on separate channels, which a
  // system-colour index does not have.
  tekst = KleurNaarRGBWaarde(tekst);
  achter = KleurNaarRGBWaarde(achter);
  const double aan = ContrastVerhouding(tekst, achter);
  // The geometric middle of the two bounds; a text that hardly stands out
  // at all gets no further than its own contrast.
  const double doel = std::clamp(std::sqrt(kUitgeschakeldContrast * kUitgeschakeldDeel * aan), 1.0, aan);
  auto meng = [&](double t) {
    auto kanaal = [t](int a, int b) { return static_cast<int>(std::lround(a + t * (b - a))); };
    return MaakRGB(kanaal(RoodVan(achter), RoodVan(tekst)), kanaal(GroenVan(achter), GroenVan(tekst)),
                   kanaal(BlauwVan(achter), BlauwVan(tekst)));
  };
  // From the background (t = 0, 1:1) to the text (t = 1, its contrast):
  // the least share of the text that reaches the aim.
  double laag = 0.0, hoog = 1.0;
  // Bisection in which hoog always holds a share whose mix reaches the aim. That is true at the
  // start, since t = 1 yields the text colour itself, and it is why hoog and not laag is used for
  // the result. After 24 halvings the interval is far smaller than one colour step.
  for (int i = 0; i < 24; ++i) {
    const double t = (laag + hoog) / 2;
    (ContrastVerhouding(meng(t), achter) >= doel ? hoog : laag) = t;
  }
  return meng(hoog);
}

void ZetTekstKleur(QPalette& palet, QPalette::ColorRole rol, TColor tekst, TColor achter) {
  // This call fills all colour groups, Disabled included, so the switched-off colour has to be set
  // after it.
  palet.setColor(rol, NaarQColor(tekst));
  palet.setColor(QPalette::Disabled, rol, NaarQColor(UitgeschakeldeKleur(tekst, achter)));
}

void ZetLeesbareKleur(QPalette& palet, QPalette::ColorRole rol, TColor gewenst, TColor achter, TColor reserve) {
  ZetTekstKleur(palet, rol, LeesbareKleur(gewenst, achter, reserve), achter);
}

void ZetLeesbareKleur(QPalette& palet, QPalette::ColorRole rol, TColor gewenst, TColor achter) {
  ZetLeesbareKleur(palet, rol, gewenst, achter, gewenst);
}

void ZetLeesbareKleur(QWidget* w, QPalette::ColorRole rol, TColor gewenst, TColor achter, TColor reserve) {
  // Works on a copy that is set back as a whole, since a widget's palette can only be replaced,
  // not changed in place.
  QPalette p = w->palette();
  ZetLeesbareKleur(p, rol, gewenst, achter, reserve);
  w->setPalette(p);
}

void ZetLeesbareKleur(QWidget* w, QPalette::ColorRole rol, TColor gewenst, TColor achter) {
  ZetLeesbareKleur(w, rol, gewenst, achter, gewenst);
}

namespace {
// The background role that Qt pairs with a text role; roles not listed are taken to lie on the
// window colour.
QPalette::ColorRole AchterRol(QPalette::ColorRole tekst) {
  switch (tekst) {
    case QPalette::Text: return QPalette::Base;
    case QPalette::ButtonText: return QPalette::Button;
    default: return QPalette::Window;
  }
}
}  // namespace

void ZetLeesbareKleur(QWidget* w, QPalette::ColorRole rol, TColor gewenst) {
  // The Active group is named explicitly, because a widget that is disabled at this moment would
  // otherwise give its Disabled background.
  ZetLeesbareKleur(w, rol, gewenst, VanQColor(w->palette().color(QPalette::Active, AchterRol(rol))));
}

void ZetUitgeschakeldeTeksten(QPalette& palet) {
  // Reads the Active colours and writes through ZetTekstKleur, so the Inactive group takes over
  // the Active text colour as well.
  for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    ZetTekstKleur(palet, rol, VanQColor(palet.color(QPalette::Active, rol)),
                  VanQColor(palet.color(QPalette::Active, AchterRol(rol))));
}

void ZetLeesbareMarkering(QPalette& palet) {
  // Each group is judged against its own highlight, as the two may differ; the Disabled group is
  // left as it is.
  for (auto groep : {QPalette::Active, QPalette::Inactive}) {
    const TColor achter = VanQColor(palet.color(groep, QPalette::Highlight));
    palet.setColor(groep, QPalette::HighlightedText,
                   NaarQColor(LeesbareKleur(VanQColor(palet.color(groep, QPalette::HighlightedText)), achter)));
  }
}

void TekenLijn(QPainter& dc, QPoint van, QPoint naar) {
  const QPoint punten[2] = {van, naar};
  dc.drawPolyline(punten, 2);
}

// ---------------------------------------------------------------------------
// Controls and text widths
// ---------------------------------------------------------------------------

QWidget* ZoekControlVanKlasse(QWidget* parent, const QMetaObject& klasse) {
  // The parent itself is never a match, and null gives null, which also ends the search for a
  // missing window.
  if (!parent) return nullptr;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    // Subclasses match too. A child is tested before its own children, and its whole subtree comes
    // before the next sibling, so a deeply nested match in the first child wins over a direct
    // second child.
    if (w->metaObject()->inherits(&klasse)) return w;
    if (!w->children().isEmpty()) {
      if (QWidget* gevonden = ZoekControlVanKlasse(w, klasse)) return gevonden;
    }
  }
  return nullptr;
}

int MaxTekstWijdte(const std::vector<std::string>& regels, const QFont& font) {
  const QFontMetrics fm(font);
  const bool cursief = font.italic();
  int max = 0;
  for (const std::string& r : regels) {
    QString t = platform::qt::toQString(r);
    // The advance width does not count the overhang of a slanted last letter; the blank leaves
    // room for it. An empty line therefore also has some width in an italic font.
    if (cursief) t += QLatin1Char(' ');
    max = std::max(max, fm.horizontalAdvance(t));
  }
  return max;
}

void BerekenTekstVerschil(int& dHoogte, int& dWijdte, const std::vector<std::string>& oud,
                          int regelHoogte, const QFont& font, const std::vector<std::string>& nieuw) {
  // New minus old, so a shorter text gives a negative difference: from 2 to 5 lines of 16 pixels
  // is 48, the reverse -48. The sizes are cast before subtracting because unsigned values would
  // wrap around.
  dHoogte = (static_cast<int>(nieuw.size()) - static_cast<int>(oud.size())) * regelHoogte;
  dWijdte = MaxTekstWijdte(nieuw, font) - MaxTekstWijdte(oud, font);
}

}  // namespace wtAlgAll
