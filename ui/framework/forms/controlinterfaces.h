#pragma once
// What the forms need of the controls, the binding and the screen-wide
// walks, as small interfaces. The controls implement them (a column grid
// is an IKolomGrid, the notebook an INotebook, ...);
// the forms find them by a cast on the widget. The shared services (the
// binding list, the calculator, the walks) are installed once at start-up;
// tests install fakes.
#include <QWidget>
#include <string>
#include <vector>

#include "ui/controls/invoerafsluiting.h"

namespace ZylForms {

// ---------------------------------------------------------------------------
// The binding list of the current form. Item 0 is reserved; items 1 to
// Aantal()-1 bind controls.
// ---------------------------------------------------------------------------
class IBindingLijst {
 public:
  virtual ~IBindingLijst() = default;
  // Back to the reserved item; the undo list is cleared too.
  virtual void MaakLeeg() = 0;
  // Loads every bound control from its variable.
  virtual void ToonAlleVariabelen() = 0;
  // Tab order of the bound controls in binding order.
  virtual void HernummerTabVolgorde() = 0;
  // The first (items 1 upward) or last (downward) bound control that can
  // take the focus, or nullptr.
  virtual QWidget* EersteFocusbareControl() = 0;
  virtual QWidget* LaatsteFocusbareControl() = 0;
  virtual int Aantal() const = 0;
};
// The installed binding list; without one, the program's binding list
// (wtAlg32::Varlijst), or nullptr when that does not exist. Not owned.
IBindingLijst* BindingLijst();
void ZetBindingLijst(IBindingLijst* lijst);

// ---------------------------------------------------------------------------
// Controls, recognised by a cast on the widget (IInvoerAfsluiting and
// IKolomGrid: ui/controls/invoerafsluiting.h, beside the controls).
// ---------------------------------------------------------------------------
// The program's radio group: its buttons are never the focus target
// themselves, the group is.
class IRadioGroep {
 public:
  virtual ~IRadioGroep() = default;
};

// The notebook of a screen: one page per screen page.
class INotebook {
 public:
  virtual ~INotebook() = default;
  virtual std::vector<std::string> PaginaNamen() const = 0;  // in order
  virtual void ToonPagina(const std::string& naam) = 0;
  // The notebook's last windowed child control (where the main window
  // places its shared page element).
  virtual QWidget* LaatsteKind() const = 0;
};

// A bitmap button that may carry the help glyph.
class IHelpKnop {
 public:
  virtual ~IHelpKnop() = default;
  virtual bool HeeftHelpGlyph() const = 0;
  virtual int HelpContext() const = 0;
};

// The widget or the nearest ancestor up to (not beyond) the form that is
// of the interface, or nullptr.
template <class I>
I* ZoekOmhoog(QWidget* van, const QWidget* form) {
  for (QWidget* w = van; w; w = w->parentWidget()) {
    if (auto* i = dynamic_cast<I*>(w)) return i;
    if (w == form) break;
  }
  return nullptr;
}
// The first widget under the parent (depth first, in child order) that is
// of the interface, or nullptr.
template <class I>
I* ZoekOnder(const QWidget* parent) {
  if (!parent) return nullptr;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    if (auto* i = dynamic_cast<I*>(w)) return i;
    if (w->isWindow()) continue;
    if (auto* i = ZoekOnder<I>(w)) return i;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// The main window's shared controls (references in formglobals.h).
// ---------------------------------------------------------------------------
// The tab set over the screen area. Its tabs come in two parallel lists
// (the page names and the texts shown); the forms fill both alike.
class ITabSet {
 public:
  virtual ~ITabSet() = default;
  virtual void LeegTabs() = 0;
  virtual void VoegTabToe(const std::string& naam) = 0;
  virtual int AantalTabs() const = 0;
  virtual std::string TabNaam(int index) const = 0;  // '' outside the tabs
  virtual int TabIndex() const = 0;
  virtual void ZetTabIndex(int index) = 0;
  virtual bool Zichtbaar() const = 0;
  virtual void ZetZichtbaar(bool zichtbaar) = 0;
  virtual bool Ingeschakeld() const = 0;
  virtual void ZetIngeschakeld(bool aan) = 0;
  virtual void ZetTekstVeld(const std::string& tekst) = 0;
  virtual void Herteken() = 0;
};

// The main window's information bar.
class IInfoBar {
 public:
  virtual ~IInfoBar() = default;
  virtual std::string Speciaal() const = 0;
  virtual void ZetSpeciaal(const std::string& tekst) = 0;
};

// ---------------------------------------------------------------------------
// The calculator.
// ---------------------------------------------------------------------------
class IRekenmachine {
 public:
  virtual ~IRekenmachine() = default;
  // Shows the calculator modally over the owner; a grid as target receives
  // its result.
  virtual void Toon(QWidget* eigenaar, int helpContext, QWidget* doelGrid) = 0;
};
// Without one installed, no calculator opens.
IRekenmachine& Rekenmachine();
void ZetRekenmachine(IRekenmachine* rekenmachine);

// ---------------------------------------------------------------------------
// The screen-wide walks over a form's controls.
// ---------------------------------------------------------------------------
class ISchermWandelingen {
 public:
  virtual ~ISchermWandelingen() = default;
  // Year codes in captions, grid headers and radio items.
  virtual void VervangJaarCodesInControls(QWidget* control) = 0;
  // Read-only mode of every input control under the control.
  virtual void ZetAlleenLezen(QWidget* control, bool alleenLezen) = 0;
  // Border style of every input grid under the control.
  virtual void ZetKadersOmInvulVelden(QWidget* control, bool kaders) = 0;
  // Sends the message (parameters 0) to the controls until one answers.
  virtual bool StuurBerichtNaarControls(QWidget* form, int bericht) = 0;
};
// The installed walks; without any, the program's walks over its controls
// (wtAlg32, ui/controls/schermwandelingen.h).
ISchermWandelingen& SchermWandelingen();
void ZetSchermWandelingen(ISchermWandelingen* wandelingen);

// The message walk: each child in child order gets the message; an
// answer other than 0 (MessageEvent::setResult) ends the whole walk; a child that is no form of its own
// is walked right after it; windows of their own are left out. True when a
// control accepted it.
bool StuurBerichtNaarChildren(QWidget* form, int bericht);

}  // namespace ZylForms
