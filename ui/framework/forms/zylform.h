#pragma once
// The base of every form of the program and its update cycle.
//
// A form is the Qt class a Qt user expects (the main window a QMainWindow, a
// dialog a QDialog, a screen a QWidget); beside it stands this core, which
// every form class inherits next to its Qt class and which holds the form's
// state, the reaction to a changed bound value (message 1428), the update
// cycle with its hooks and the focus placement after it (1436, 1458). The
// core watches its widget's own events (show, close, activation, the private
// messages) through an event filter and sees every key for its controls
// before they do. No exception leaves an event handler: each is reported
// through the message service.
//
// Construction happens in two steps: the C++ constructors, then Bouw(),
// which runs the parts that call the descendants' hooks (RegistreerAls-
// HuidigeForm, MaakGegevens, the first refresh). MaakForm<T>() does both;
// the dialog starters and the screen registry use it.
#include <QPointer>
#include <QPushButton>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/formservices.h"
#include "ui/controls/commandoinvoer.h"

class QEvent;
class QKeyEvent;
class TDummyButton;

namespace platform::qt {
class MessageEvent;
}
namespace ZylForms {
class IInvoerAfsluiting;
class IKolomGrid;
class FormFilter;
}  // namespace ZylForms

namespace ZylForms {
// Reports the exception being handled (call inside a catch block) as the
// step's name, ": " and its message, through the log and the message box.
void MeldHuidigeFout(const std::string& stap);
// Runs f; an exception is reported and goes no further. False after one.
template <class F>
bool Afgeschermd(const std::string& stap, F&& f) {
  try {
    f();
    return true;
  } catch (...) {
    MeldHuidigeFout(stap);
    return false;
  }
}

// Before a command acts, the control that has the focus finishes its open
// input (a grid checks and stores the cell being typed in), as a page
// change does: the form that holds the control runs its input check
// (TZylBasisForm::ControleerActieveControl). True when there is nothing
// to finish or the input passed; false when the control refused it (it
// has said why) and the command must not run. focus: the control that had
// the focus (nullptr: the application's focus widget); bron: the widget
// the command comes from, when a command of the input control itself (a
// button inside a grid) is to be left alone.
bool RondInvoerAf(QWidget* focus = nullptr, const QWidget* bron = nullptr);

// The one answer to "may the control's open input be left": the control
// finishes its input (a grid checks and stores the cell being typed in, and
// leaves a cell only passed through as it is) and says whether it passed.
// Asked afresh every time, by every command, page change and ending of a
// dialog: the answer an earlier refusal left behind never counts, so a
// value the user only passed through cannot keep a dialog from ending
// without a word. True without a control (nullptr).
bool InvoerMagWordenVerlaten(IInvoerAfsluiting* invoer);

// KlikRondtInvoerAf and KlikLaatInvoer: ui/controls/commandoinvoer.h.
// The function keys that act beside the input, in every form: F1 (help),
// Shift+F1 (the reference work) and F5 (the calculator). Every other
// function key first lets the control finish its input.
bool ToetsLaatInvoer(int toets, Qt::KeyboardModifiers modifiers);
}  // namespace ZylForms

class TZylForm : public ZylForms::IZylForm {
 public:
  explicit TZylForm(QWidget* venster);
  ~TZylForm() override;
  TZylForm(const TZylForm&) = delete;
  TZylForm& operator=(const TZylForm&) = delete;

  QWidget* Venster() const { return venster_; }
  // The form of a widget (exactly), or nullptr.
  static TZylForm* VanVenster(const QWidget* venster);
  // The innermost form that holds the widget (the widget itself included),
  // within the widget's own window.
  static TZylForm* Omvattend(const QWidget* widget);

  // The second step of the construction; runs once.
  void Bouw();
  bool IsGebouwd() const { return gebouwd_; }

  void SendMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) override;
  void PostMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) override;

  // Handed to Initialiseer on the first show.
  std::intptr_t StartParameter() const { return startParameter_; }
  void ZetStartParameter(std::intptr_t p) { startParameter_ = p; }
  bool IsGetoond() const { return getoond_; }
  bool HuidigeFormVlag() const { return huidigeFormVlag_; }
  bool Bezig1428() const { return cyclus_.Bezig(); }

  // Whether construction and activation make this form HuidigForm.
  virtual bool RegistreerAlsHuidigeForm() { return true; }
  // One-time initialisation with the start parameter, on the first show.
  virtual void Initialiseer(std::intptr_t /*startParameter*/) {}
  // The reaction to message 1428.
  virtual void WaardeGewijzigd() = 0;

  // The window became active.
  virtual void Activeer();
  // May the form close? Base: true; then 1449 to the controls.
  virtual bool SluitVraag();
  // A private message to the form; true when handled.
  virtual bool Bericht(const platform::qt::MessageEvent& e);
  // A key pressed in one of the form's controls, before the control sees
  // it; true consumes it.
  virtual bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e);
  // Whether the key is a command of the form (rather than input for the
  // control): the open input is finished before ToetsVooraf sees it, and
  // a refused input swallows the key. Base: none.
  virtual bool IsCommandoToets(const QKeyEvent* /*e*/) const { return false; }

  // Message 1428: busy → posted again; else WaardeGewijzigd.
  void Ontvang1428();

 protected:
  // The descendants' part of Bouw(), after the base part.
  virtual void BouwVerder() {}
  // An event of the form's own widget; true consumes it.
  virtual bool VensterEvent(QEvent* e);
  void ToonEersteKeer();

 private:
  friend class ZylForms::FormFilter;

  QWidget* venster_;
  QPointer<ZylForms::FormFilter> filter_;
  ZylForms::WijzigingsCyclus cyclus_;
  std::intptr_t startParameter_ = 0;
  bool getoond_ = false;
  bool huidigeFormVlag_ = false;
  bool gebouwd_ = false;
};

// The zero-sized button that takes the focus when no bound control can; as
// the tab stop after the last bound control it sends Tab on to the first
// bound control and Shift+Tab to the last.
class TDummyButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TDummyButton(QWidget* form);

 protected:
  void focusInEvent(QFocusEvent* e) override;
};

class TZylBasisForm : public TZylForm {
 public:
  // The state of the update cycle.
  enum : std::uint8_t {
    usRust = 0,              // idle; also after a failed input check
    usControleer = 1,        // the active control's input is under test
    usGecontroleerd = 2,     // the active control's input passed
    usHerfocus = 3,          // update, focus TeFocussenControl again
    usNieuweFocus = 4,       // update, choose the focus afresh
    usActieveControl = 5,    // update, focus the active control
    usZonderFocus = 6,       // update without moving the focus
    usInAanbouw = 7,         // under construction
    usNaPaginaWissel = 8,    // screens: after a page change, no focus move
  };

  explicit TZylBasisForm(QWidget* venster);
  ~TZylBasisForm() override;

  bool IsBasisForm() const override { return true; }
  void VervangJaarCode(char c, std::string& tekst) override { tekst = VervangCode(c); }

  std::uint8_t UpdateStatus = usInAanbouw;
  // The control that gets the focus after the cycle; nullptr: the first
  // focusable bound control.
  QPointer<QWidget> TeFocussenControl;

  bool Sluiten() const { return sluiten_; }
  // Set by the shutdown; stays set.
  void ZetSluiten() { sluiten_ = true; }
  bool FocusWacht() const { return focusWacht_; }
  TDummyButton* DummyKnop() const { return dummy_; }

  // The data hooks (creation, destruction, reset, load, save).
  ZylForms::SchermHaken& Haken() { return *haken_; }
  void ZetHaken(std::unique_ptr<ZylForms::SchermHaken> haken);
  void MaakGegevens() { haken_->NaAanmaken(); }
  void VrijGegevens() { haken_->VoorVernietigen(); }
  void WisGegevens() { haken_->Reset(); }

  virtual QWidget* GetPaginaOuder() { return Venster(); }
  // InitVarList, tab order, OpschonenGegevens, UpdateControls.
  virtual void HerkoppelControls();
  // Makes this form HuidigForm and empties the binding list.
  virtual void InitVarList();
  virtual std::string VervangCode(char c) { return std::string("###") + c; }
  virtual void CalcPagina() {}
  virtual void UpdateMeldingen() {}
  virtual void UpdateOmgeving() {}
  virtual void UpdateTekst() {}
  virtual void UpdateNaLaden() {}
  virtual void VulHelpOnderwerp();
  virtual void VulPaginaTitel();
  virtual void NaUpdate() {}
  // The active control finishes its input (a grid checks its cell).
  virtual void BeeindigInvoer();
  virtual void VerversNaWijziging();
  virtual void OpschonenGegevens() {}
  void ToonHelpOnderwerp() override;
  virtual void ShiftF5Ingedrukt();
  virtual void EscIngedrukt() {}

  // The update cycle.
  void UpdateControls();
  // Status 4, then HerkoppelControls.
  void VolledigVerversen();
  // Status 1, BeeindigInvoer, then 2 when the input passed, else 0.
  bool ControleerActieveControl();
  // At an end by the system, which shows no box: with bewaren the active
  // control's typed text is stored as ControleerActieveControl stores it,
  // where its check accepts it and the store (the page's recalculation
  // included) needs no box, and without a box either way; else it is only
  // looked at. True when typed text is left that was not stored.
  bool NeemOpenInvoerZonderMelding(bool bewaren);
  void OpenRekenmachine();

  // The form's focused control, or nullptr.
  QWidget* ActieveControl() const;
  // The column grid that holds the focused control, or nullptr.
  ZylForms::IKolomGrid* ActiefGrid() const;
  // The platform's focus test (a grid: its own).
  static bool KanFocus(QWidget* control);

  void WaardeGewijzigd() override;
  bool Bericht(const platform::qt::MessageEvent& e) override;
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;

 protected:
  void BouwVerder() override;
  // Message 1436: places the focus.
  void PlaatsFocus();

 private:
  void BepaalTeFocussenControl();

  std::unique_ptr<ZylForms::SchermHaken> haken_;
  QPointer<TDummyButton> dummy_;
  bool sluiten_ = false;

 protected:
  // Set when 1436 is posted, cleared by its handler.
  bool focusWacht_ = false;
};

// Constructs a form and runs the rest of its construction.
template <class T, class... A>
T* MaakForm(A&&... args) {
  T* form = new T(std::forward<A>(args)...);
  try {
    form->Bouw();
  } catch (...) {
    delete form;
    throw;
  }
  return form;
}
