/*
 * Recursive walks that change or question the controls below a widget. Each walk takes a snapshot
 * of the direct children through Kinderen, tests the type of each child in a fixed order, and then
 * acts on it, descends into it or passes it by. The read-only, overstrike and border walks go
 * through Inhoud to reach the content of a scroll area. ZetControlsVisible and ZetControlsEnabled
 * do not walk at all; they work straight on the lists they are given.
 */
#include "ui/controls/schermwandelingen.h"

#include <QAction>
#include <QGroupBox>
#include <QPointer>
#include <QScrollArea>

#include "foundation/fiscaldata.h"
#include "foundation/formservices.h"
#include "foundation/gui/formkoppeling.h"
#include "platform/qt/events.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zylcombobox.h"
#include "ui/controls/zyletiket.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/zylnb.h"
#include "ui/controls/zylpanel.h"
#include "ui/controls/zylradiogroup.h"

namespace wtAlg32 {

namespace {

// The widgets among the children, in child order (taken before the walk,
// so a handler may add or remove children).
std::vector<QPointer<QWidget>> Kinderen(QWidget* control) {
  std::vector<QPointer<QWidget>> kinderen;
  // Inhoud gives null for a scroll area without content, and the walk then ends here with nothing
  // to visit.
  if (!control) return kinderen;
  for (QObject* o : control->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) kinderen.emplace_back(w);
  return kinderen;
}

// A form embedded in the control (a window of its own is never walked).
bool IsForm(const QWidget* w) { return ZylForms::FormVanVenster(w) != nullptr; }

// The content of a scroll box holds its controls.
QWidget* Inhoud(QWidget* w) {
  // QScrollArea keeps its content below a viewport widget. A walk over its direct children would
  // meet the viewport, which is none of the listed containers, and stop there.
  if (auto* sa = qobject_cast<QScrollArea*>(w)) return sa->widget();
  return w;
}

bool IsPaginaOfNotitieboek(const QWidget* w) {
  return qobject_cast<const TPage*>(w) || qobject_cast<const TZylNb*>(w);
}

// The containers the lock and the overstrike walks descend into.
bool IsInvoerContainer(const QWidget* w) {
  return IsPaginaOfNotitieboek(w) || IsForm(w) || qobject_cast<const TZylPanel*>(w) ||
         qobject_cast<const QScrollArea*>(w);
}

// The form is handed down unchanged, so texts in nested panels and pages are put to the same code
// hook as those at the top.
void VervangJaarCodesOnder(QWidget* control, ZylForms::IZylForm* form) {
  for (const QPointer<QWidget>& k : Kinderen(control)) {
    // A handler run for an earlier sibling may have deleted this child; its QPointer is then null.
    if (!k) continue;
    if (auto* etiket = qobject_cast<TZylCustomEtiket*>(k)) {
      std::vector<std::string> regels = etiket->Lines();
      for (std::string& r : regels) r = VervangJaarCodes(r, form);
      // Written back only when a text really changed, so a label without placeholders is not set
      // again.
      if (regels != etiket->Lines()) etiket->SetLines(regels);
    } else if (auto* label = qobject_cast<TNewLabel*>(k)) {
      const std::string nieuw = VervangJaarCodes(label->Caption(), form);
      if (nieuw != label->Caption()) label->SetCaption(nieuw);
    } else if (auto* grid = qobject_cast<TKolomGrid*>(k)) {
      bool gewijzigd = false;
      for (int c = 0; c < grid->ColData().Count(); ++c) {
        TColObject& kolom = grid->Kolom(c);
        if (kolom.KopRegel().empty()) continue;
        const std::string nieuw = VervangJaarCodes(kolom.KopRegel(), form);
        if (nieuw != kolom.KopRegel()) {
          kolom.SetKopRegel(nieuw);
          gewijzigd = true;
        }
      }
      // Done once after the loop over the columns, and only when at least one header text changed.
      if (gewijzigd) grid->VulKopRegel();
    } else if (auto* groep = qobject_cast<TZylCustomRadioGroup*>(k)) {
      std::vector<std::string> items = groep->Items();
      for (std::string& i : items) i = VervangJaarCodes(i, form);
      if (items != groep->Items()) groep->SetItems(items);
    } else if (IsPaginaOfNotitieboek(k) || qobject_cast<TZylPanel*>(k)) {
      VervangJaarCodesOnder(k, form);
    }
  }
}

}  // namespace

// Scans from left to right and takes four characters per placeholder, so inserted text is not
// scanned again. In "#####" the first four characters are replaced and the fifth is copied; a
// "###" at the very end is too short to match and is copied too. Because result is cleared first,
// it must not be the same string as tekst.
void VervangJaarCodes(const std::string& tekst, ZylForms::IZylForm* form, std::string& result) {
  result.clear();
  std::size_t p = 0;
  while (p < tekst.size()) {
    if (p + 4 <= tekst.size() && tekst.compare(p, 3, "###") == 0) {
      const char c = tekst[p + 3];
      switch (c) {
        case '#': result += BasisJaarStr; break;
        case '+': result += AangifteJaarStr; break;
        case '-': result += VorigJaarStr; break;
        case '2': result += VolgendJaarStr; break;
        default: {
          // Starts as the four original characters, which are appended as they are when there is
          // no form to ask.
          std::string code = std::string("###") + c;
          if (form && form->IsBasisForm()) form->VervangJaarCode(c, code);
          result += code;
        }
      }
      p += 4;
    } else {
      result += tekst[p];
      ++p;
    }
  }
}

std::string VervangJaarCodes(const std::string& tekst, ZylForms::IZylForm* form) {
  std::string result;
  VervangJaarCodes(tekst, form, result);
  return result;
}

void VervangJaarCodesInControls(QWidget* control) {
  if (!control) return;
  VervangJaarCodesOnder(control, ZylForms::TopFormVan(control));
}

void ZetAlleenLezen(QWidget* control, bool alleenLezen) {
  for (const QPointer<QWidget>& k : Kinderen(control)) {
    if (!k) continue;
    if (auto* grid = qobject_cast<TKolomGrid*>(k)) {
      grid->ZetAlleenLezen(alleenLezen);
    } else if (auto* doos = dynamic_cast<IGridHouder*>(k.data())) {
      // IGridHouder is not a QObject, so it takes a dynamic_cast to find it. The walk does not
      // descend into the box, as the box passes the switch on itself.
      doos->ZetAlleenLezen(alleenLezen);
    } else if (auto* groep = qobject_cast<TZylCustomRadioGroup*>(k)) {
      groep->ZetAlleenLezen(alleenLezen);
    } else if (auto* box = qobject_cast<TZylCheckBox*>(k)) {
      box->ZetAlleenLezen(alleenLezen);
    } else if (auto* combo = qobject_cast<TZylCustomComboBox*>(k)) {
      combo->ZetAlleenLezen(alleenLezen);
    } else if (IsInvoerContainer(k)) {
      ZetAlleenLezen(Inhoud(k), alleenLezen);
    }
  }
}

void ZetOverstrikeMode(QWidget* control, bool modus) {
  for (const QPointer<QWidget>& k : Kinderen(control)) {
    if (!k) continue;
    if (auto* grid = qobject_cast<TKolomGrid*>(k)) {
      grid->SetOverwriteMode(modus);
    } else if (auto* doos = dynamic_cast<IGridHouder*>(k.data())) {
      // InnerGrid may give null, and the box is then passed over.
      if (TKolomGrid* binnen = doos->InnerGrid()) binnen->SetOverwriteMode(modus);
    } else if (IsInvoerContainer(k)) {
      ZetOverstrikeMode(Inhoud(k), modus);
    }
  }
}

void ZetKadersOmInvulVelden(QWidget* control, int randstijl) {
  for (const QPointer<QWidget>& k : Kinderen(control)) {
    if (!k) continue;
    if (auto* grid = qobject_cast<TKolomGrid*>(k)) {
      grid->SetBorderStyle(randstijl);
    } else if (auto* doos = dynamic_cast<IGridHouder*>(k.data())) {
      if (TKolomGrid* binnen = doos->InnerGrid()) binnen->SetBorderStyle(randstijl);
    } else if (IsPaginaOfNotitieboek(k) || IsForm(k) || qobject_cast<TZylPanel*>(k) ||
               qobject_cast<QGroupBox*>(k) || qobject_cast<QScrollArea*>(k)) {
      // A page's rows lie in a scroll area, as for the other walks.
      ZetKadersOmInvulVelden(Inhoud(k), randstijl);
    }
  }
}

void ZetControlsVisible(bool zichtbaar, const std::vector<QWidget*>& controls) {
  for (QWidget* w : controls)
    if (w) w->setVisible(zichtbaar);
}

void ZetControlsEnabled(bool aan, const std::vector<QObject*>& objecten) {
  for (QObject* o : objecten) {
    // Must come before the QWidget test: a grid is a widget too and would otherwise lose its
    // Enabled state.
    if (auto* grid = qobject_cast<TKolomGrid*>(o)) {
      grid->SetActief(aan);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
      w->setEnabled(aan);
    } else if (auto* a = qobject_cast<QAction*>(o)) {
      a->setEnabled(aan);
    } else {
      // A null element fails all three casts and is reported here as "nil", whereas
      // ZetControlsVisible skips it.
      const std::string klasse = o ? o->metaObject()->className() : "nil";
      throw EOnbekendElement(klasse + " is niet gedefinieerd in ZetControlsEnabled");
    }
  }
}

bool StuurBerichtNaarControls(QWidget* form, int bericht) {
  for (const QPointer<QWidget>& k : Kinderen(form)) {
    if (!k) continue;
    if (platform::qt::sendMessageResult(k, bericht, 0, 0) != 0) return true;
    // The message may have deleted the child, so the pointer is tested again before its children
    // are walked.
    if (k && !IsForm(k) && StuurBerichtNaarControls(k, bericht)) return true;
  }
  return false;
}

}  // namespace wtAlg32
