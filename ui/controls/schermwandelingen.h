#pragma once
// Walks over the controls of a screen or dialog: year placeholders in the
// texts, the read-only lock, the overstrike mode and border of the input
// grids, showing, hiding, enabling and disabling groups of controls, and
// one private message to every control of a form. Each walk visits the
// direct children of the given control in child order and descends into
// the containers it lists.
#include <QObject>
#include <QWidget>
#include <string>
#include <vector>

#include "foundation/zylfouten.h"

class TKolomGrid;

namespace ZylForms {
class IZylForm;
}

namespace wtAlg32 {

// A control that holds one column grid of its own (the card box): the walks
// reach its grid through it.
class IGridHouder {
 public:
  virtual ~IGridHouder() = default;
  virtual TKolomGrid* InnerGrid() = 0;
  // The box's own read-only switch; it passes the switch to its grid.
  virtual void ZetAlleenLezen(bool alleenLezen) = 0;
};

// Replaces the year placeholders "####" (2020), "###+" (2021), "###-"
// (2019) and "###2" (2022); any other "###" + c is asked of the form's code
// hook when the form is one of the program's own, else left as it stands.
void VervangJaarCodes(const std::string& tekst, ZylForms::IZylForm* form, std::string& result);
std::string VervangJaarCodes(const std::string& tekst, ZylForms::IZylForm* form);

// The placeholders in every label, multi-line label, grid column header
// and radio-group item under the control (the form is the control's
// top-level form).
void VervangJaarCodesInControls(QWidget* control);
// Read-only mode of every input control under the control (a control that
// ignores the lock stays editable).
void ZetAlleenLezen(QWidget* control, bool alleenLezen);
// Overstrike mode of every column grid under the control.
void ZetOverstrikeMode(QWidget* control, bool modus);
// Border style of every column grid under the control (0 none, 1 single).
void ZetKadersOmInvulVelden(QWidget* control, int randstijl);
void ZetControlsVisible(bool zichtbaar, const std::vector<QWidget*>& controls);

// Raised by ZetControlsEnabled for an element it does not know.
class EOnbekendElement : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};
// A column grid becomes (in)active and keeps its Enabled; any other widget
// and a menu item (QAction) are enabled or disabled. Anything else raises
// EOnbekendElement ("<class> is niet gedefinieerd in ZetControlsEnabled")
// after the elements before it were changed.
void ZetControlsEnabled(bool aan, const std::vector<QObject*>& objecten);
// Hands the message (parameters 0) to every child in child order until one
// answers with a result other than 0; a child that is no form of its own
// is walked right after it. True when a control answered.
bool StuurBerichtNaarControls(QWidget* form, int bericht);

}  // namespace wtAlg32
