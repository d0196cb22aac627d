/*
 * Keeps track of which widget belongs to which form and steers each form from its widget's events.
 * A filter on the widget turns show, close, activation and private messages into calls on the
 * form, while two application-wide filters see keys, clicks and shortcuts first and finish open
 * input before a command acts. A changed value or a full refresh leads to UpdateControls, which
 * recalculates and redraws, then posts messages so that the focus is placed and NaUpdate runs
 * afterwards. UpdateStatus carries the state between these steps and decides what a change
 * arriving in between may do.
 */
#include "ui/framework/forms/zylform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>
#include <optional>
#include <unordered_map>

#include "foundation/gui/formkoppeling.h"
#include "foundation/logfile.h"
#include "foundation/valuekinds.h"
#include "foundation/zylfouten.h"
#include "platform/qt/events.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/helpviewer.h"
#include "ui/framework/forms/zylhoofdform.h"

using platform::qt::MessageEvent;

namespace ZylForms {

// The bare throw raises the exception in hand again, so that its type can be sorted out here. With
// no exception being handled it ends the program through std::terminate.
void MeldHuidigeFout(const std::string& stap) {
  std::string tekst;
  try {
    throw;
  } catch (const std::exception& e) {
    tekst = e.what();
  } catch (...) {
    tekst = "Onbekende fout";
  }
  wtAlg32::FoutMelding(stap + ": " + tekst, false);
}

// Watches the form's own widget.
class FormFilter : public QObject {
 public:
  // The widget owns the filter as a child. A form that outlives its widget therefore finds its
  // QPointer to the filter empty.
  FormFilter(QWidget* venster, TZylForm* form) : QObject(venster), form_(form) {
    venster->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != parent()) return false;
    // Stays false when the form's handler throws: the error is reported and the widget still gets
    // its event.
    bool verbruikt = false;
    Afgeschermd("Venster", [&] { verbruikt = form_->VensterEvent(e); });
    return verbruikt;
  }

 private:
  TZylForm* form_;
};

namespace {

// Maps a widget to its form without owning either. The constructor and destructor of TZylForm keep
// it up to date, with one form per widget: a second form on the same widget would replace the
// entry.
std::unordered_map<const QWidget*, TZylForm*>& formen() {
  static std::unordered_map<const QWidget*, TZylForm*> m;
  return m;
}

// Sees every key before the control it is meant for and hands it to the
// innermost form that holds the control. Releasing a key (not a repeat)
// clears the key lock.
class ToetsFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyRelease) {
      // A key held down also produces releases marked as repeats. Clearing the lock on those would
      // open it while the key is still down.
      if (!static_cast<QKeyEvent*>(e)->isAutoRepeat()) ToetsSlot = false;
      return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    TZylForm* form = TZylForm::Omvattend(w);
    if (!form) return false;
    auto* toets = static_cast<QKeyEvent*>(e);
    bool verbruikt = false;
    Afgeschermd("Toets", [&] {
      // The order matters: only a command key makes the control finish its input, ordinary typing
      // goes straight to ToetsVooraf. A refusal swallows the key, so the command never starts.
      if (form->IsCommandoToets(toets) && !RondInvoerAf(w)) {
        verbruikt = true;
        return;
      }
      verbruikt = form->ToetsVooraf(w, toets);
    });
    return verbruikt;
  }
};

// A click on a command widget that finishes the input (see ZetCommando),
// or its shortcut, in the window that holds the focused control first lets
// that control finish its input; a refused input keeps the command from
// happening. Widgets that take the focus when clicked would make the
// control finish its input as it loses the focus, but a button that does
// not (a tool button, a flat button, a clickable label) would otherwise act
// while the typed text is still in the editor only. A command marked to act
// beside the input (help, the calculator) is left alone.
class CommandoFilter : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::Shortcut)
      return false;
    // A shortcut event has no mouse button, so its type is tested before the cast to QMouseEvent.
    if (t != QEvent::Shortcut && static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isEnabled() || !KlikRondtInvoerAf(w)) return false;
    QWidget* focus = QApplication::focusWidget();
    // Nothing to finish first when the command widget has the focus itself, or when the focus is
    // in another window.
    if (!focus || focus == w || focus->window() != w->window()) return false;
    bool goed = true;
    Afgeschermd("Invoer afronden", [&] { goed = RondInvoerAf(focus, w); });
    return !goed;
  }
};

// Called by every form's constructor but installs the filters once. Without an application object
// it leaves the pointer empty, so a later form tries again. Both filters belong to qApp. Their
// mutual order is of no importance, as they react to different event types.
void InstalleerToetsFilter() {
  static ToetsFilter* filter = nullptr;
  if (filter || !qApp) return;
  filter = new ToetsFilter;
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
  auto* commando = new CommandoFilter;
  commando->setParent(qApp);
  qApp->installEventFilter(commando);
}

bool ZichtbaarEnIngeschakeld(QWidget* control) {
  QWidget* venster = control->window();
  return venster->isVisible() && venster->isEnabled();
}

}  // namespace
}  // namespace ZylForms

using namespace ZylForms;

// ===========================================================================
// TZylForm
// ===========================================================================

TZylForm::TZylForm(QWidget* venster)
    : venster_(venster), cyclus_(*this, [this] { WaardeGewijzigd(); }) {
  formen()[venster_] = this;
  RegistreerFormVenster(venster_, this);
  filter_ = new FormFilter(venster_, this);
  InstalleerToetsFilter();
}

TZylForm::~TZylForm() {
  // Leaves no global pointer to a destroyed form behind.
  if (HuidigForm == this) HuidigForm = nullptr;
  AfmeldenFormVenster(venster_);
  formen().erase(venster_);
  // Empty when the widget went first and took its child along; deleting a null pointer does
  // nothing.
  delete filter_.data();
}

TZylForm* TZylForm::VanVenster(const QWidget* venster) {
  const auto it = formen().find(venster);
  return it == formen().end() ? nullptr : it->second;
}

// Climbs from the widget through its parents. For an edit field in a screen inside the main
// window, the screen's form is found before that of the main window. Each widget is looked up
// before the window test, so a form whose widget is itself a window is still found.
TZylForm* TZylForm::Omvattend(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (TZylForm* f = VanVenster(w)) return f;
    // A window of its own (a message box, a file dialog) is no part of the
    // form that owns it.
    if (w->isWindow()) return nullptr;
  }
  return nullptr;
}

void TZylForm::Bouw() {
  if (gebouwd_) return;
  // Set before the hooks run, so a hook that calls Bouw() again changes nothing. It also stays set
  // when a hook throws.
  gebouwd_ = true;
  // A virtual call, which in the constructor would not yet reach the descendant's version. The
  // answer is kept, and Activeer and WaardeGewijzigd go by it later.
  huidigeFormVlag_ = RegistreerAlsHuidigeForm();
  if (huidigeFormVlag_) HuidigForm = this;
  BouwVerder();
}

void TZylForm::SendMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  platform::qt::sendMessage(venster_, msg, wParam, lParam);
}

void TZylForm::PostMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  platform::qt::postMessage(venster_, msg, wParam, lParam);
}

void TZylForm::Ontvang1428() { cyclus_.Ontvang(); }

void TZylForm::Activeer() {
  if (huidigeFormVlag_) HuidigForm = this;
}

bool TZylForm::SluitVraag() {
  // Message 1449 goes only to controls that had 1448 before: getoond_ becomes true after 1448 was
  // sent.
  if (getoond_) SchermWandelingen().StuurBerichtNaarControls(venster_, 1449);
  return true;
}

bool TZylForm::Bericht(const MessageEvent& e) {
  if (e.msg() == wtAlgAll::WM_WAARDE_GEWIJZIGD) {
    Ontvang1428();
    return true;
  }
  return false;
}

bool TZylForm::ToetsVooraf(QWidget*, QKeyEvent*) { return false; }

// Initialiseer comes before 1448, so the controls get that message in a form that is already
// initialised. The flag is set last: after an exception the next show runs these steps again.
void TZylForm::ToonEersteKeer() {
  if (getoond_) return;
  Initialiseer(startParameter_);
  SchermWandelingen().StuurBerichtNaarControls(venster_, 1448);
  getoond_ = true;
}

bool TZylForm::VensterEvent(QEvent* e) {
  // Private messages are picked out first; the cast relies on messageOf having recognised the
  // event.
  if (platform::qt::messageOf(e)) return Bericht(*static_cast<MessageEvent*>(e));
  switch (e->type()) {
    case QEvent::Show:
      ToonEersteKeer();
      return false;
    case QEvent::Close:
      if (!SluitVraag()) {
        // Ignoring the event keeps the window open, and returning true keeps it from the widget's
        // own close handling. The other cases return false, so the widget still does its part.
        e->ignore();
        return true;
      }
      return false;
    case QEvent::WindowActivate:
      Activeer();
      return false;
    default:
      return false;
  }
}

// ===========================================================================
// TDummyButton
// ===========================================================================

TDummyButton::TDummyButton(QWidget* form) : QPushButton(form) {
  setObjectName("Dummyknop");
  setGeometry(0, 0, 0, 0);
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  setFlat(true);
  // A hidden widget cannot take the focus, so the button is shown although it measures 0 by 0.
  show();
}

// Passes the focus on in the direction ToetsVooraf last stored in FocusRichting: 2 goes to the
// last bound control, anything else to the first. With fewer than two bound controls the focus
// stays here.
void TDummyButton::focusInEvent(QFocusEvent* e) {
  QPushButton::focusInEvent(e);
  IBindingLijst* lijst = BindingLijst();
  if (!lijst || lijst->Aantal() < 2) return;
  QWidget* doel = FocusRichting == 2 ? lijst->LaatsteFocusbareControl()
                                     : lijst->EersteFocusbareControl();
  if (doel && doel != this && ZichtbaarEnIngeschakeld(doel) && TZylBasisForm::KanFocus(doel))
    doel->setFocus(FocusRichting == 2 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// ===========================================================================
// TZylBasisForm
// ===========================================================================

TZylBasisForm::TZylBasisForm(QWidget* venster)
    : TZylForm(venster), haken_(std::make_unique<SchermHaken>()) {}

TZylBasisForm::~TZylBasisForm() {
  // An exception leaving a destructor would end the program, so a failing data hook is reported
  // here instead. The hooks are still alive, since members are destroyed after this body.
  try {
    VrijGegevens();
  } catch (...) {
    MeldHuidigeFout("Scherm sluiten");
  }
  delete dummy_.data();
}

void TZylBasisForm::ZetHaken(std::unique_ptr<SchermHaken> haken) {
  // An empty pointer becomes a default SchermHaken, so haken_ is never null and the data calls can
  // use it untested.
  haken_ = haken ? std::move(haken) : std::make_unique<SchermHaken>();
}

void TZylBasisForm::BouwVerder() {
  // The button must exist before the first refresh, which puts it in the tab order, and the data
  // before CalcPagina and the other hooks run. A form without the flag skips that refresh and
  // stays in usInAanbouw, where value changes are ignored.
  dummy_ = new TDummyButton(Venster());
  MaakGegevens();
  if (HuidigeFormVlag()) VolledigVerversen();
}

// HerkoppelControls numbers the binding list right after this call, so an override has to bind its
// controls here, after the base has emptied the list.
void TZylBasisForm::InitVarList() {
  HuidigForm = this;
  if (IBindingLijst* lijst = BindingLijst()) lijst->MaakLeeg();
}

void TZylBasisForm::HerkoppelControls() {
  InitVarList();
  if (IBindingLijst* lijst = BindingLijst()) {
    lijst->HernummerTabVolgorde();
    // The dummy button is the tab stop right after the last bound control.
    QWidget* laatste = lijst->LaatsteFocusbareControl();
    // Qt can only set a tab order between widgets of the same window.
    if (laatste && dummy_ && laatste != dummy_ && laatste->window() == dummy_->window())
      QWidget::setTabOrder(laatste, dummy_);
  }
  OpschonenGegevens();
  UpdateControls();
}

// Runs in every update cycle. An empty topic makes ToonHelpOnderwerp fall back on the form's help
// button.
void TZylBasisForm::VulHelpOnderwerp() { HelpOnderwerp.clear(); }
void TZylBasisForm::VulPaginaTitel() { PaginaTitel.clear(); }

// Usually sets the target PlaatsFocus reads later. States 3 and 6 keep the earlier target, 4 and 7
// clear it so that the first focusable control is chosen, and 5 takes the control that is active
// now.
void TZylBasisForm::BepaalTeFocussenControl() {
  switch (UpdateStatus) {
    case usHerfocus:
    case usZonderFocus:
      break;
    case usNieuweFocus:
    case usInAanbouw:
      TeFocussenControl = nullptr;
      break;
    case usActieveControl:
      TeFocussenControl = ActieveControl();
      break;
    default:
      wtAlgAll::DebugMelding("Foute wisselstatus in BepaalTeFocussenControl: " +
                             std::to_string(UpdateStatus));
      TeFocussenControl = nullptr;
  }
}

void TZylBasisForm::UpdateControls() {
  PaginaTitel.clear();
  if (sluiten_) {
    UpdateStatus = usRust;
    return;
  }
  try {
    BepaalTeFocussenControl();
    CalcPagina();
    VulHelpOnderwerp();
    VulPaginaTitel();
    UpdateMeldingen();
    UpdateOmgeving();
    // Only reported: a state outside 3 to 6 does not stop the update.
    if (UpdateStatus < usHerfocus || UpdateStatus > usZonderFocus)
      wtAlgAll::DebugMelding("Verkeerde UpdateStatus in UpdateControls:" +
                             std::to_string(UpdateStatus));
    if (IBindingLijst* lijst = BindingLijst()) lijst->ToonAlleVariabelen();
    UpdateNaLaden();
    UpdateTekst();
    UpdateNodig = false;
    if (UpdateStatus != usZonderFocus) {
      // The focus is placed when the posted message arrives, after this cycle. Two refreshes in a
      // row post two messages: the first places the focus and clears the flag, the second then
      // finds nothing to do.
      focusWacht_ = true;
      PostMessage(static_cast<int>(platform::qt::Msg::UpdateDone), 0, 0);
    }
  } catch (...) {
    // The cycle ends idle and announces nothing.
    UpdateStatus = usRust;
    throw;
  }
  UpdateStatus = usRust;
  PostMessage(static_cast<int>(platform::qt::Msg::UpdateDone2), 0, 0);
}

void TZylBasisForm::VolledigVerversen() {
  UpdateStatus = usNieuweFocus;
  HerkoppelControls();
}

// Asks the window, not the application, so the control is also known while the window is not
// active.
QWidget* TZylBasisForm::ActieveControl() const {
  QWidget* f = Venster()->focusWidget();
  if (f && f != Venster() && !Venster()->isAncestorOf(f)) return nullptr;
  return f;
}

IKolomGrid* TZylBasisForm::ActiefGrid() const {
  return ZoekOmhoog<IKolomGrid>(ActieveControl(), Venster());
}

void TZylBasisForm::BeeindigInvoer() {
  if (auto* a = ZoekOmhoog<IInvoerAfsluiting>(ActieveControl(), Venster())) a->BeeindigInvoer();
}

bool ZylForms::ToetsLaatInvoer(int toets, Qt::KeyboardModifiers modifiers) {
  struct Toets {
    int toets;
    Qt::KeyboardModifiers mods;
  };
  static const Toets kLatenInvoer[] = {
      {Qt::Key_F1, Qt::NoModifier},     // help
      {Qt::Key_F1, Qt::ShiftModifier},  // the reference work
      {Qt::Key_F5, Qt::NoModifier},     // the calculator
  };
  // Other modifiers, such as the keypad's, are dropped before comparing. F5 alone matches;
  // Shift+F5 does not, so it finishes the input first.
  const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  for (const Toets& t : kLatenInvoer)
    if (t.toets == toets && t.mods == m) return true;
  return false;
}

bool ZylForms::RondInvoerAf(QWidget* focus, const QWidget* bron) {
  if (!focus) focus = QApplication::focusWidget();
  if (!focus) return true;
  auto* form = dynamic_cast<TZylBasisForm*>(TZylForm::Omvattend(focus));
  if (!form || form->Sluiten() || form->UpdateStatus == TZylBasisForm::usInAanbouw) return true;
  // The check below works on the form's own focused control; for any other widget it would test
  // the wrong input.
  if (form->Venster()->focusWidget() != focus) return true;
  QWidget* invoer = nullptr;
  for (QWidget* w = focus; w && !invoer; w = w->parentWidget()) {
    if (dynamic_cast<IInvoerAfsluiting*>(w)) invoer = w;
    if (w == form->Venster()) break;
  }
  if (!invoer) return true;
  // A command from inside the input control, such as a button in a grid, does not force that
  // control to finish.
  if (bron && (bron == invoer || invoer->isAncestorOf(bron))) return true;
  return form->ControleerActieveControl();
}

bool ZylForms::InvoerMagWordenVerlaten(IInvoerAfsluiting* invoer) {
  // The check of the control decides, not the answer a refused cell left
  // behind earlier: a control with nothing to check (or a cell that needs
  // no store) would otherwise keep refusing every save, page change,
  // command and ending without a word.
  InvoerAkkoord = true;
  // The control gives its verdict through the shared flag InvoerAkkoord, so it is read directly
  // after the call.
  if (invoer) invoer->BeeindigInvoer();
  return InvoerAkkoord;
}

bool TZylBasisForm::ControleerActieveControl() {
  // While this state holds, a stored value that reports a change only causes CalcPagina, not a
  // full update in the middle of the check.
  UpdateStatus = usControleer;
  const bool akkoord = InvoerMagWordenVerlaten(ZoekOmhoog<IInvoerAfsluiting>(ActieveControl(), Venster()));
  UpdateStatus = akkoord ? usGecontroleerd : usRust;
  return akkoord;
}

// The result means "typed text remains". Without typed text it is false; with text and bewaren
// false it is true and nothing is touched; with bewaren true it is true only when the store
// failed.
bool TZylBasisForm::NeemOpenInvoerZonderMelding(bool bewaren) {
  auto* invoer = ZoekOmhoog<IInvoerAfsluiting>(ActieveControl(), Venster());
  if (!invoer || !invoer->HeeftGetypteInvoer()) return false;
  if (!bewaren) return true;
  UpdateStatus = usControleer;
  const bool bewaard = invoer->BewaarZonderMelding();
  UpdateStatus = bewaard ? usGecontroleerd : usRust;
  return !bewaard;
}

// At rest or after a passed check, a change starts a full cycle that leaves the focus alone. A
// change during an update starts no second cycle inside the first.
void TZylBasisForm::VerversNaWijziging() {
  switch (UpdateStatus) {
    case usRust:
    case usGecontroleerd:
      UpdateStatus = usZonderFocus;
      UpdateControls();
      break;
    case usControleer:
      CalcPagina();
      break;
    case usInAanbouw:
      break;
    default:
      UpdateStatus = usRust;
  }
}

void TZylBasisForm::WaardeGewijzigd() {
  if (HuidigeFormVlag()) VerversNaWijziging();
}

bool TZylBasisForm::KanFocus(QWidget* control) {
  if (!control) return false;
  if (auto* grid = dynamic_cast<IKolomGrid*>(control)) return grid->IsInvoerbaar();
  // Visibility is measured up to the window, not on screen, so a control in a window not yet shown
  // can qualify. Callers that move the focus therefore also ask ZichtbaarEnIngeschakeld.
  QWidget* venster = control->window();
  // The control and its parents up to the form: shown and enabled.
  return control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(venster) &&
         control->isEnabledTo(venster);
}

void TZylBasisForm::PlaatsFocus() {
  IBindingLijst* lijst = BindingLijst();
  QWidget* doel = TeFocussenControl;
  if (!doel || doel == dummy_ || !KanFocus(doel)) {
    doel = lijst ? lijst->EersteFocusbareControl() : nullptr;
    if (!doel) doel = dummy_;
  }
  // Must come before the KanFocus test below, which refuses a disabled button. When a bound
  // control is chosen, the button is disabled and drops out of the tab order.
  if (dummy_) dummy_->setEnabled(doel == dummy_);
  if (auto* grid = dynamic_cast<IKolomGrid*>(doel)) {
    grid->GaNaarCel(0, 0);
  } else if (qobject_cast<QRadioButton*>(doel) && doel->parentWidget() &&
             dynamic_cast<IRadioGroep*>(doel->parentWidget())) {
    // The group takes the focus in place of its radio button, and the tests below then apply to
    // the group.
    doel = doel->parentWidget();
  }
  if (doel && ZichtbaarEnIngeschakeld(doel) && KanFocus(doel)) doel->setFocus(Qt::OtherFocusReason);
  focusWacht_ = false;
}

bool TZylBasisForm::Bericht(const MessageEvent& e) {
  switch (e.msg()) {
    case static_cast<int>(platform::qt::Msg::UpdateDone):
      // The form may have begun closing, or an earlier message may have placed the focus, since
      // this one was posted.
      if (!sluiten_ && BindingLijst() && focusWacht_) PlaatsFocus();
      return true;
    case static_cast<int>(platform::qt::Msg::UpdateDone2):
      NaUpdate();
      return true;
    case static_cast<int>(platform::qt::Msg::ControlFocused):
      // The main window keeps track of the focused control.
      if (::HoofdForm) platform::qt::sendMessage(::HoofdForm, e.msg(), e.wParam(), e.lParam());
      return true;
    default:
      return TZylForm::Bericht(e);
  }
}

// Makes Tab run in a circle over the bound controls. With A, B and C, Tab on C goes to A and
// Shift+Tab on A goes to C; on B it returns false and Qt moves the focus as usual.
bool TZylBasisForm::ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) {
  const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool terug = e->key() == Qt::Key_Backtab ||
                     (e->key() == Qt::Key_Tab && (e->modifiers() & Qt::ShiftModifier));
  if (mods || (e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab)) return false;
  // Stored before the early returns, because the dummy button needs the direction also when Qt or
  // a grid handles the key.
  FocusRichting = terug ? 2 : 1;
  // A grid tabs through its own cells and leaves by itself.
  if (ZoekOmhoog<IKolomGrid>(ontvanger, Venster())) return false;
  IBindingLijst* lijst = BindingLijst();
  if (!lijst || lijst->Aantal() < 2) return false;
  QWidget* rand = terug ? lijst->EersteFocusbareControl() : lijst->LaatsteFocusbareControl();
  // The key may arrive at an inner editor of the control, so a descendant of the edge control
  // counts as well.
  if (!rand || !(rand == ontvanger || rand->isAncestorOf(ontvanger))) return false;
  // Past the last bound control to the first, before the first to the last.
  QWidget* doel = terug ? lijst->LaatsteFocusbareControl() : lijst->EersteFocusbareControl();
  if (!doel || !ZichtbaarEnIngeschakeld(doel) || !KanFocus(doel)) return false;
  doel->setFocus(terug ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  return true;
}

void TZylBasisForm::ShiftF5Ingedrukt() { wtAlgAll::DebugMelding("U heeft Shift+F5 ingedrukt !!!"); }

void TZylBasisForm::OpenRekenmachine() {
  IKolomGrid* grid = ActiefGrid();
  Rekenmachine().Toon(Venster(), 102, grid ? dynamic_cast<QWidget*>(grid) : nullptr);
}

namespace {
// Searches depth first in child order and returns the first button with a help glyph. A child that
// is a window is tested itself, but its contents are skipped.
IHelpKnop* ZoekHelpKnop(const QWidget* parent) {
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    if (auto* k = dynamic_cast<IHelpKnop*>(w); k && k->HeeftHelpGlyph()) return k;
    if (w->isWindow()) continue;
    if (IHelpKnop* k = ZoekHelpKnop(w)) return k;
  }
  return nullptr;
}
}  // namespace

void TZylBasisForm::ToonHelpOnderwerp() {
  if (HelpOnderwerp.empty()) {
    IHelpKnop* knop = ZoekHelpKnop(Venster());
    // Context 0 counts as none: no help is opened then.
    if (knop && knop->HelpContext() != 0) HelpViewer().ToonContext(knop->HelpContext());
    return;
  }
  const HelpDoel doel = BepaalHelpDoel(HelpOnderwerp, 0);
  if (doel.soort == HelpDoel::OnderwerpMetAnker)
    HelpViewer().ToonOnderwerp(doel.onderwerp, doel.anker);
  else
    HelpViewer().ToonTrefwoord(doel.trefwoord);
}
