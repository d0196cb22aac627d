#pragma once
// Screen, redraw-lock, colour and text-width helpers for the forms and the
// controls. The screen is reached through a small interface so that tests
// can stand in any size and resolution.
#include <QPalette>
#include <QPoint>
#include <QStringList>
#include <string>
#include <vector>

#include "foundation/tcolor.h"

class QColor;
class QFont;
class QMetaObject;
class QPainter;
class QWidget;

namespace wtAlgAll {

// ---- The screen ----
class SchermInfo {
 public:
  virtual ~SchermInfo() = default;
  virtual int Breedte() const = 0;          // pixels
  virtual int Hoogte() const = 0;           // pixels
  virtual int BitsPerPixel() const = 0;
  virtual int PixelsPerInch() const = 0;    // logical dots per inch
};
// The installed screen: Qt's primary screen unless a test installed one.
const SchermInfo& HuidigScherm();
// Installs a screen (not owned); nullptr restores Qt's primary screen.
void ZetSchermInfo(const SchermInfo* info);

// The screen-size class 0..5 of a width and height.
constexpr int SchermKlasseVoor(int w, int h) {
  if (w < 800 || h < 600) return 0;
  if (w < 1024 || h < 768) return 1;
  if (w < 1152 || h < 864) return 2;
  if (w < 1280 || h < 1024) return 3;
  if (w < 1600 || h < 1200) return 4;
  return 5;
}
// Computes the class of the current screen and stores it in SchermKlasse.
int BepaalSchermKlasse();
// "1280x1024".
void GeefSchermAfmeting(std::string& tekst);
bool IsZelfdeSchermAfmeting(const std::string& tekst);
bool MeerDan256Kleuren();
// 8 x 96 / pixels per inch, rounded.
int GeschaaldeFontGrootte();

// ---- Redraw lock: one window at a time, nested ----
// Locks the widget's drawing when no window is locked; the same widget
// again only raises the count; another widget is ignored.
void BlokkeerSchermUpdate(QWidget* control);
// Lowers the count for the locked widget; the last unlock draws again.
void DeblokkeerSchermUpdate(QWidget* control);
// The nesting count (0 when nothing is locked).
int SchermBlokkadeTeller();

// ---- Colours ----
// A system colour (0x80000000 | index) resolved to its RGB value through
// the palette; any other value with its top byte cleared.
TColor KleurNaarRGBWaarde(TColor kleur);
TColor KleurNaarRGBWaarde(TColor kleur, const QPalette& palet);
// c1 = blue, c2 = green, c3 = red of the resolved colour.
void KleurNaarRGB(TColor kleur, int& c1, int& c2, int& c3);
bool IsDonkereKleur(TColor kleur);
bool IsLichteKleur(TColor kleur);
TColor VerschuifKleur(TColor kleur, int delta);
TColor MengKleuren(TColor a, TColor b);
// A colour as Qt draws it, a system colour resolved as KleurNaarRGBWaarde
// does (the screens and the printed pages alike).
QColor NaarQColor(TColor kleur);
TColor VanQColor(const QColor& kleur);

// How far two colours stand apart for the eye: the ratio of their relative
// luminances (each plus 0.05), from 1 (the same) to 21 (black on white).
double ContrastVerhouding(TColor a, TColor b);
// The ratio from which a text stands out clearly from what lies behind it:
// the least that ordinary text on a screen needs to be read with ease
// (also by a user who sees less sharply or less colour).
inline constexpr double kLeesbaarContrast = 4.5;
// The text colour to draw on `achter`: `gewenst` when it stands out from it
// clearly, else `reserve` when that does, else black or white, whichever
// stands out more.
TColor LeesbareKleur(TColor gewenst, TColor achter, TColor reserve);
TColor LeesbareKleur(TColor gewenst, TColor achter);

// A switched-off control's text is plainly fainter than the same text
// switched on (at most this part of its contrast with the background) and
// can still be read (at least this contrast), as a desktop draws it.
inline constexpr double kUitgeschakeldDeel = 0.7;
inline constexpr double kUitgeschakeldContrast = 2.0;
// The switched-off form of the text colour `tekst` on `achter`: the mix of
// the two that stands out from `achter` midway (by ratio) between the two
// bounds above.
TColor UitgeschakeldeKleur(TColor tekst, TColor achter);

// Sets the text role `rol` for text drawn on `achter`: `tekst` while the
// control is switched on, its switched-off form (UitgeschakeldeKleur) in
// the Disabled group.
void ZetTekstKleur(QPalette& palet, QPalette::ColorRole rol, TColor tekst, TColor achter);
// The same with the colour that stands out from `achter` (LeesbareKleur).
// Every text colour chosen to stand out from a background is set through
// here; call it again once the background changes (another scheme).
void ZetLeesbareKleur(QPalette& palet, QPalette::ColorRole rol, TColor gewenst, TColor achter,
                      TColor reserve);
void ZetLeesbareKleur(QPalette& palet, QPalette::ColorRole rol, TColor gewenst, TColor achter);
// The same on a widget's own palette.
void ZetLeesbareKleur(QWidget* w, QPalette::ColorRole rol, TColor gewenst, TColor achter, TColor reserve);
void ZetLeesbareKleur(QWidget* w, QPalette::ColorRole rol, TColor gewenst, TColor achter);
// The same on what the widget's palette puts behind that text: its window
// colour behind WindowText, its field behind Text, its face behind
// ButtonText.
void ZetLeesbareKleur(QWidget* w, QPalette::ColorRole rol, TColor gewenst);
// Gives the palette's text roles (WindowText, Text, ButtonText) their
// switched-off form on their own background, keeping the colours they have
// switched on: a platform's own grey hardly stands out from a menu's white
// or a button's face.
void ZetUitgeschakeldeTeksten(QPalette& palet);
// Gives the text of the current item of a list or tree (HighlightedText)
// the colour that stands out from the highlight it is drawn on (LeesbareKleur),
// while its window is active and while it is not: the platform's white
// hardly stands out from its middle blue.
void ZetLeesbareMarkering(QPalette& palet);

// Draws one line with the painter's current pen.
void TekenLijn(QPainter& dc, QPoint van, QPoint naar);

// ---- Controls ----
// The first child widget of the class (depth first, in child order).
QWidget* ZoekControlVanKlasse(QWidget* parent, const QMetaObject& klasse);
template <class T>
T* ZoekControlVanKlasse(QWidget* parent) {
  return static_cast<T*>(ZoekControlVanKlasse(parent, T::staticMetaObject));
}

// ---- Text widths ----
// The widest line (Windows-1252 texts) in the font; with an italic font
// each line is measured with a blank appended.
int MaxTekstWijdte(const std::vector<std::string>& regels, const QFont& font);
void BerekenTekstVerschil(int& dHoogte, int& dWijdte, const std::vector<std::string>& oud,
                          int regelHoogte, const QFont& font, const std::vector<std::string>& nieuw);

}  // namespace wtAlgAll
