#include "ui/framework/forms/zylhoofdform.h"

#include <QKeyEvent>
#include <memory>

#include "foundation/valuekinds.h"
#include "platform/qt/events.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/controls/waitcursor.h"
#include "ui/framework/forms/scaling.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylsubform.h"

using namespace ZylForms;

namespace {
constexpr const char* kEscTekst = "Esc - sluit venster";
}

TZylHoofdForm::TZylHoofdForm(QWidget* parent) : QMainWindow(parent), TZylForm(this) {
  subFormPaneel_ = new QWidget(this);
  subFormPaneel_->setObjectName("SubFormPaneel");
  setCentralWidget(subFormPaneel_);
}

TZylHoofdForm::~TZylHoofdForm() {
  if (::HoofdForm == this) ::HoofdForm = nullptr;
}

void TZylHoofdForm::BouwVerder() { ::HoofdForm = this; }

TZylSubForm* TZylHoofdForm::HuidigeSubForm() const {
  return huidigeSubForm_ ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(huidigeSubForm_))
                         : nullptr;
}

void TZylHoofdForm::ZetHuidigeSubForm(TZylSubForm* scherm) { huidigeSubForm_ = scherm; }

TZylDlgForm* TZylHoofdForm::ActieveDialoog() const {
  return actieveDialoog_ ? dynamic_cast<TZylDlgForm*>(TZylForm::VanVenster(actieveDialoog_))
                         : nullptr;
}

// ---------------------------------------------------------------------------
// Starting dialogs
// ---------------------------------------------------------------------------

int TZylHoofdForm::StartModaal(const DialoogMaker& maak, const DialoogZetter& zet,
                               std::intptr_t parameter) {
  if (TZylSubForm* scherm = HuidigeSubForm(); scherm && !scherm->VerlaatPagOk()) return 0;
  return TZylDlgForm::StartModaalVoor(this, this, maak, zet, parameter);
}

bool TZylHoofdForm::ActiveerMet(TZylDlgForm*& dialoog, const DialoogMaker& maak,
                                std::intptr_t parameter, bool modaal) {
  if (TZylSubForm* scherm = HuidigeSubForm(); scherm && !scherm->VerlaatPagOk()) return false;
  if (!dialoog) {
    ZylControls::TWachtCursor wacht;
    std::unique_ptr<TZylDlgForm> nieuw(maak(this));
    nieuw->Bouw();
    dialoog = nieuw.release();
  }
  dialoog->Gestart = true;
  dialoog->Modaal = modaal;
  dialoog->ZetStartForm(this);
  dialoog->ZetStartParameter(parameter);
  if (modaal) {
    dialoog->exec();
  } else {
    dialoog->show();
    dialoog->raise();
    dialoog->activateWindow();
  }
  return true;
}

// ---------------------------------------------------------------------------
// The open dialog
// ---------------------------------------------------------------------------

void TZylHoofdForm::SetActieveDialoog(TZylDlgForm* dialoog) {
  TZylDlgForm* huidig = ActieveDialoog();
  if (!huidig && dialoog)
    BeginDialoog(dialoog);
  else if (huidig && !dialoog)
    EindeDialoog();
  else
    actieveDialoog_ = dialoog;
}

void TZylHoofdForm::BeginDialoog(TZylDlgForm* dialoog) {
  actieveDialoog_ = dialoog;
  if (TabSet) TabSet->ZetIngeschakeld(false);
  if (InfoBar) InfoBar->ZetSpeciaal(kEscTekst);
}

void TZylHoofdForm::EindeDialoog() {
  // Closing the chain hides dialogs, whose deactivation would end it again.
  if (eindeBezig_) return;
  eindeBezig_ = true;
  struct Vrij {
    bool& b;
    ~Vrij() { b = false; }
  } vrij{eindeBezig_};
  TZylSubForm* scherm = HuidigeSubForm();
  if (!scherm || !TZylDlgForm::SluitDialoogKeten(ActieveDialoog())) return;
  actieveDialoog_ = nullptr;
  if (TabSet) TabSet->ZetIngeschakeld(true);
  if (InfoBar) InfoBar->ZetSpeciaal("");
  // The user is back on the main window: value changes go to it again,
  // also before the window system reports its activation.
  TZylForm::Activeer();
  // The screen takes over the values changed in the dialog.
  scherm->VoorStartOpPagina();
  scherm->VerversNaWijziging();
}

void TZylHoofdForm::DialoogVerdwijnt(TZylDlgForm* dialoog) {
  if (!dialoog || actieveDialoog_ != static_cast<QWidget*>(dialoog)) return;
  actieveDialoog_ = nullptr;
  if (TabSet) TabSet->ZetIngeschakeld(true);
  if (InfoBar && InfoBar->Speciaal() == kEscTekst) InfoBar->ZetSpeciaal("");
}

void TZylHoofdForm::ActiveerHuidigeSubForm() {
  if (ActieveDialoog()) {
    EindeDialoog();
    return;
  }
  TZylSubForm* scherm = HuidigeSubForm();
  if (scherm && isVisible()) {
    scherm->show();
    scherm->ZetFocus();
  }
}

void TZylHoofdForm::UpdateHuidigeSubForm(bool focus) {
  if (TZylSubForm* scherm = HuidigeSubForm()) {
    scherm->UpdateStatus = focus ? TZylBasisForm::usNieuweFocus : TZylBasisForm::usZonderFocus;
    scherm->HerkoppelControls();
  }
}

void TZylHoofdForm::OpenRekenmachine() {
  QWidget* doel = nullptr;
  if (TZylSubForm* scherm = HuidigeSubForm())
    if (IKolomGrid* grid = scherm->ActiefGrid()) doel = dynamic_cast<QWidget*>(grid);
  Rekenmachine().Toon(this, 102, doel);
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

void TZylHoofdForm::WaardeGewijzigd() {
  if (TZylDlgForm* dialoog = ActieveDialoog())
    dialoog->WaardeGewijzigd();
  else if (TZylSubForm* scherm = HuidigeSubForm())
    scherm->VerversNaWijziging();
}

void TZylHoofdForm::Activeer() {
  TZylForm::Activeer();
  ActiveerHuidigeSubForm();
}

bool TZylHoofdForm::Bericht(const platform::qt::MessageEvent& e) {
  if (e.msg() == static_cast<int>(platform::qt::Msg::Msg1440)) {
    if (!sluiten_ && ActieveDialoog()) Activeer();
    return true;
  }
  if (e.msg() == static_cast<int>(platform::qt::Msg::Msg1438)) {
    // Creates screen n of the registry and asks for the next one.
    const int n = static_cast<int>(e.wParam());
    if (n >= 0 && n < AantalGeregistreerd()) {
      if (!GetSubForm(RegistratieNaam(n))) CreateSubForm(RegistratieNaam(n));
      platform::qt::postMessage(this, platform::qt::Msg::Msg1438, n + 1, e.lParam());
    } else {
      platform::qt::postMessage(this, 1441, e.lParam(), 0);
    }
    return true;
  }
  if (e.msg() == 1430) return true;
  if (e.msg() == static_cast<int>(platform::qt::Msg::ControlFocused)) {
    TZylSubForm* scherm = HuidigeSubForm();
    focusVolger_.Meld(reinterpret_cast<const void*>(e.wParam()), [scherm](const void* control) {
      if (scherm) scherm->ControlGefocust(static_cast<QWidget*>(const_cast<void*>(control)));
    });
    return true;
  }
  return TZylForm::Bericht(e);
}

bool TZylHoofdForm::ToetsVooraf(QWidget*, QKeyEvent* e) {
  TZylSubForm* scherm = HuidigeSubForm();
  return scherm && scherm->SchermToetsNeer(e);
}
