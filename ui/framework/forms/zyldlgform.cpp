#include "ui/framework/forms/zyldlgform.h"

#include "ui/framework/forms/dialoogmaat.h"

#include <QApplication>
#include <QKeyEvent>
#include <cmath>
#include <memory>

#include "foundation/gui/afdrukscherm.h"
#include "foundation/gui/screen.h"
#include "foundation/paths.h"
#include "foundation/rounding.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/pendingevents_p.h"
#include "ui/controls/waitcursor.h"
#include "ui/framework/forms/scaling.h"
#include "ui/framework/forms/screenprint.h"

using namespace ZylForms;

TDialoogMaat BerekenDialoogMaat(int breedte, int hoogte, bool normaal, int schermKlasse, int ppi,
                                int minBreedte, int minHoogte) {
  TDialoogMaat m{breedte, hoogte};
  if (schermKlasse == 0) {
    m.Breedte = MulDiv(breedte, 84, 100);
    m.Hoogte = MulDiv(hoogte, 84, 100);
    // The limits are compared with the sizes before scaling, and may make a
    // scaled dialog larger again (500 high: 420, then 480).
    if (normaal) {
      if (hoogte > 479) m.Hoogte = 480;
      if (breedte > 639) m.Breedte = 640;
    }
  }
  if (normaal && ppi != 96 && ppi > 0) {
    const long double factor = std::sqrt(static_cast<long double>(ppi) / 96.0L);
    m.Hoogte = RondAf((m.Hoogte + 1) * factor);
    m.Breedte = RondAf((m.Breedte + 1) * factor);
  }
  if (m.Hoogte > minHoogte) {
    wtAlgAll::DebugMelding("hoogte dialoog (" + std::to_string(m.Hoogte) +
                           ") is groter dan toegestaan (" + std::to_string(minHoogte) + ")");
    m.Hoogte = minHoogte;
  }
  if (m.Breedte > minBreedte) {
    wtAlgAll::DebugMelding("breedte dialoog (" + std::to_string(m.Breedte) +
                           ") is groter dan toegestaan (" + std::to_string(minBreedte) + ")");
    m.Breedte = minBreedte;
  }
  return m;
}

using zylforms_detail::VerwerkWachtende;

TZylDlgForm::TZylDlgForm(QWidget* eigenaar) : QDialog(eigenaar), TZylBasisForm(this) {
  // Widened for its title before it is placed, in its own Show event.
  setProperty(kPlaatstZelf, true);
}

TZylDlgForm::~TZylDlgForm() {
  if (::HoofdForm) ::HoofdForm->DialoogVerdwijnt(this);
}

TZylHoofdForm* TZylDlgForm::GetHoofdForm() const { return ::HoofdForm; }

TZylDlgForm* TZylDlgForm::KindDialoog() const {
  // A dialog that closed (hidden and kept for a next time, as the topic
  // list) no longer stands in the chain: another may be started.
  TZylDlgForm* kind = ::HoofdForm ? ::HoofdForm->DialoogBoven(this) : nullptr;
  return kind && kind->isVisible() ? kind : nullptr;
}

void TZylDlgForm::BouwVerder() {
  TZylBasisForm::BouwVerder();
  ControleerDialoogMaat();
  if (::HoofdForm) {
    const char schema = ::HoofdForm->KleurSchema();
    SchermWandelingen().ZetKadersOmInvulVelden(
        this, ::HoofdForm->KadersOmInvulVelden() || schema == 'W' || schema == 'Z');
  }
  SchermWandelingen().VervangJaarCodesInControls(this);
}

void TZylDlgForm::ControleerDialoogMaat() {
  if (::HoofdForm) setFont(::HoofdForm->font());
  const bool normaal =
      (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
  const int ppi = wtAlgAll::HuidigScherm().PixelsPerInch();
  const TDialoogMaat maat =
      BerekenDialoogMaat(width(), height(), normaal, wtAlgAll::SchermKlasse, ppi,
                         Venstermaten.MinVensterBreedte, Venstermaten.MinVensterHoogte);
  if (wtAlgAll::SchermKlasse == 0) {
    SchaalDoor(this, 84, 100);
    QFont f = font();
    f.setFamily("MS Sans Serif");
    f.setPointSize(8);
    setFont(f);
  }
  if (normaal && ppi != 96) {
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
  }
  resize(maat.Breedte, maat.Hoogte);
  // The background first: the class styling picks the text colours that
  // stand out from it.
  NeemKleurSchemaOver();
  ZetOpmaak(this, font().pointSize(), platform::qt::fromQString(font().family()));
}

bool TZylDlgForm::NeemKleurSchemaOver() {
  if (!::HoofdForm || ::HoofdForm->KleurSchema() == ' ') return false;
  if (testAttribute(Qt::WA_SetPalette) && palette().color(QPalette::Window) != schemaAchter_) return false;
  PasKleurenToe(this);
  schemaAchter_ = palette().color(QPalette::Window);
  return true;
}

bool TZylDlgForm::ControleerGrid() {
  // The commands' own answer (ControleerActieveControl), so the keys, the
  // buttons and the window's close judge the cell alike.
  return InvoerMagWordenVerlaten(ActiefGrid());
}

// ---------------------------------------------------------------------------
// Starting
// ---------------------------------------------------------------------------

int TZylDlgForm::ToonModaal(TZylDlgForm* dialoog) { return dialoog->exec(); }

int TZylDlgForm::StartModaalVoor(QWidget* eigenaar, const TZylHoofdForm::DialoogMaker& maak,
                                 const TZylHoofdForm::DialoogZetter& zet, std::intptr_t parameter) {
  std::unique_ptr<TZylDlgForm> dialoog;
  {
    ZylControls::TWachtCursor wacht;
    dialoog.reset(maak(eigenaar));
    dialoog->Gestart = true;
    dialoog->Modaal = true;
    dialoog->ZetStartParameter(parameter);
    dialoog->Bouw();
  }
  zet(dialoog.get());
  struct Vrij {
    const TZylHoofdForm::DialoogZetter& zet;
    ~Vrij() { zet(nullptr); }
  } vrij{zet};
  const int resultaat = ToonModaal(dialoog.get());
  // The end of the dialog, posted when it closed, runs while it still exists.
  VerwerkWachtende();
  return resultaat;
}

int TZylDlgForm::StartModaal(const TZylHoofdForm::DialoogMaker& maak,
                             const TZylHoofdForm::DialoogZetter& zet, std::intptr_t parameter) {
  if (!ControleerGrid()) return 0;
  if (KindDialoog()) {
    wtAlgAll::DebugMelding("Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is ");
    return 0;
  }
  return StartModaalVoor(this, maak, zet, parameter);
}

bool TZylDlgForm::ActiveerMet(TZylDlgForm*& dialoog, const TZylHoofdForm::DialoogMaker& maak,
                              std::intptr_t parameter, bool modaal) {
  if (!ControleerGrid()) return false;
  if (KindDialoog()) {
    wtAlgAll::DebugMelding("Er wordt een dialoog opgestart \r\nterwijl een andere dialoog aktief is ");
    return false;
  }
  if (!dialoog) {
    ZylControls::TWachtCursor wacht;
    std::unique_ptr<TZylDlgForm> nieuw(maak(::HoofdForm ? static_cast<QWidget*>(::HoofdForm) : this));
    nieuw->Bouw();
    dialoog = nieuw.release();
  }
  dialoog->Gestart = true;
  // The requested mode is kept on the new dialog, whose deactivation reads it.
  dialoog->Modaal = modaal;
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
// The chain
// ---------------------------------------------------------------------------

void TZylDlgForm::RegistreerDialoogKeten() {
  if (::HoofdForm) ::HoofdForm->DialoogBegint(this);
}

void TZylDlgForm::ActiveerDialoog(bool metActivering) {
  actief_ = true;
  if (!Gestart)
    wtAlgAll::DebugMelding(
        "Dialoog is niet correct opgestart; Gebruik Activeerdialoog of DoeModaleDialoog");
  // The user is back in this dialog: the ones over it end.
  if (TZylDlgForm* kind = KindDialoog(); kind && ::HoofdForm)
    if (!::HoofdForm->BeeindigDialogen(kind, platform::mrCancel)) return;
  RegistreerDialoogKeten();
  if (metActivering) TZylForm::Activeer();
  if (::HoofdForm && palette().color(QPalette::Window) != ::HoofdForm->palette().color(QPalette::Window)) {
    // Another scheme was picked since the dialog was made (one kept for a
    // next time): its texts follow the new background.
    if (NeemKleurSchemaOver()) {
      ZetOpmaak(this, font().pointSize(), platform::qt::fromQString(font().family()));
    } else if (!testAttribute(Qt::WA_SetPalette)) {
      QPalette p = palette();
      p.setColor(QPalette::Window, ::HoofdForm->palette().color(QPalette::Window));
      setPalette(p);
    }
  }
  VolledigVerversen();
}

void TZylDlgForm::Deactiveer() {
  // An ending that came through Beeindig has taken the cell being typed in,
  // or has left it alone on purpose; any other (the dialog's own done())
  // takes it here. The dialog has ended all the same, and gives the page's
  // fields back.
  if (einde_ == TEindeStaat::Open) ControleerGrid();
  if (::HoofdForm) ::HoofdForm->DialoogVerdwijnt(this);
}

void TZylDlgForm::HerkoppelControls() {
  // Only the open dialog on top binds its controls: one that has ended
  // (its run still busy after a jump to a page) or one under another
  // leaves the fields with whoever holds them.
  if (::HoofdForm && ::HoofdForm->BovensteDialoog() != this) return;
  TZylBasisForm::HerkoppelControls();
}

// ---------------------------------------------------------------------------
// The file a dialog shows
// ---------------------------------------------------------------------------

void TZylDlgForm::AlsGelezen() {
  houdtRecord_ = true;
  alsGelezen_ = GetoondeTekst();
  onleesbaar_.clear();
  ZylForms::NeemOpname(this);
}

void TZylDlgForm::OnleesbaarGelezen(const std::string& bestandUtf8) {
  houdtRecord_ = true;
  alsGelezen_ = GetoondeTekst();
  onleesbaar_ = bestandUtf8;
  ZylForms::NeemOpname(this);
}

void TZylDlgForm::NietsGelezen() {
  houdtRecord_ = true;
  alsGelezen_.reset();
  onleesbaar_.clear();
}

bool TZylDlgForm::WijktAfVanGeopend() const {
  if (houdtRecord_ && Bewaren() != TBewaren::Niets) return true;
  return ZylForms::VerschiltVanOpname(this);
}

TZylDlgForm::TBewaren TZylDlgForm::Bewaren() const {
  if (alsGelezen_ && *alsGelezen_ == GetoondeTekst()) return TBewaren::Niets;
  return onleesbaar_.empty() ? TBewaren::Schrijven : TBewaren::Geweigerd;
}

std::string TZylDlgForm::NietVervangen() const {
  return "Het bestand " + PadInMelding(onleesbaar_) +
         " kon niet worden gelezen toen dit venster werd geopend; het wordt niet vervangen door wat het venster "
         "toont.";
}

void TZylDlgForm::ZetModalResult(int resultaat) { Beeindig(resultaat, TEinde::Bewaren); }

bool TZylDlgForm::Beeindig(int resultaat, TEinde einde) {
  if (einde == TEinde::ZonderBewaren) {
    // Nothing is taken and nothing is asked, so nothing can wait on a box
    // of the dialog's. One of its boxes already open (the cell's warning,
    // a question of its close query) is the caller's to close; the close
    // that showed it then finds the dialog ended.
    einde_ = TEindeStaat::ZonderBewaren;
    done(resultaat);
    return true;
  }
  if (!SluitVraagNaCel()) return false;
  einde_ = TEindeStaat::Bewaard;
  done(resultaat);
  return true;
}

bool TZylDlgForm::SluitVraagNaCel() {
  // The cell being typed in is finished before the dialog's own close query
  // looks at what it stores: a button clicked by its accelerator, Esc and
  // the window system's close leave the focus in the cell, so the cell was
  // never left. A value its check refuses keeps the dialog open on it,
  // after its one warning. A dialog ended without storing while that
  // warning was shown asks nothing more.
  return ControleerGrid() && einde_ != TEindeStaat::ZonderBewaren && SluitVraag();
}

bool TZylDlgForm::SluitVraag() {
  // The cell was taken just before (SluitVraagNaCel): it is not checked,
  // and does not warn, a second time.
  const bool ok = TZylForm::SluitVraag();
  // The first dialog, started from the main window itself: the main window
  // ends what is left.
  if (ok && ::HoofdForm && ::HoofdForm->ActieveDialoog() == this)
    platform::qt::postMessage(::HoofdForm, platform::qt::Msg::Msg1440);
  return ok;
}

void TZylDlgForm::WaardeGewijzigd() {
  TZylDlgForm* kind = KindDialoog();
  if (isActiveWindow() || !kind)
    VerversNaWijziging();
  else
    kind->WaardeGewijzigd();
}

void TZylDlgForm::EscIngedrukt() {
  // The close takes the cell being typed in; a value its check refuses
  // keeps the dialog open.
  close();
}

bool TZylDlgForm::IsCommandoToets(const QKeyEvent* e) const {
  // F10 is the cell's own: Shift+F10 opens its popup menu on the text.
  // Help, the reference work and the calculator act beside the input.
  return e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12 && e->key() != Qt::Key_F10 &&
         !ZylForms::ToetsLaatInvoer(e->key(), e->modifiers());
}

bool TZylDlgForm::ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) {
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int k = e->key();
  if (k == Qt::Key_Escape && mods == Qt::NoModifier) {
    EscIngedrukt();
    return true;
  }
  if (k == Qt::Key_F5 && mods == Qt::ShiftModifier) {
    ShiftF5Ingedrukt();
    return true;
  }
  if (k == Qt::Key_F12 && mods == Qt::AltModifier) {
    wtAlg32::AfdrukScherm(this);
    return true;
  }
  if (k == Qt::Key_F1 && mods == Qt::NoModifier) {
    ToonHelpOnderwerp();
    return true;
  }
  if (k == Qt::Key_F5 && mods == Qt::NoModifier) {
    if (::HoofdForm) ::HoofdForm->OpenRekenmachine();
    return true;
  }
  return TZylBasisForm::ToetsVooraf(ontvanger, e);
}

bool TZylDlgForm::VensterBovenDialoog(QWidget* venster) const {
  // The program's own dialogs keep their chain.
  if (dynamic_cast<TZylDlgForm*>(venster)) return false;
  for (QWidget* w = venster; w; w = w->parentWidget())
    if (w == this) return true;
  // A modal window shown while this one is open runs above it, whatever
  // its owner (the file dialog takes the window that was active).
  QWidget* modaal = QApplication::activeModalWidget();
  return modaal && modaal != this && isVisible() && venster->window() == modaal->window();
}

bool TZylDlgForm::VensterEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::Show:
      // Shown again (one kept for a next time): a new ending is to come.
      if (!e->spontaneous()) einde_ = TEindeStaat::Open;
      TZylBasisForm::VensterEvent(e);
      if (!actief_) ActiveerDialoog(true);
      // Opened centred on its owner (at the size its first update gave
      // it), never larger than the screen, never beside it.
      if (!e->spontaneous()) {
        if (!geplaatst_) {
          geplaatst_ = true;
          VerbreedVoorTitel(this, DialoogClientGebied(this));
          PlaatsDialoog(this);
        }
        PasDialoogInScherm(this, DialoogClientGebied(this));
      }
      return false;
    case QEvent::Hide:
      // Hidden, not only out of sight with its minimised owner: it ends,
      // active or not.
      if (!isVisible()) {
        actief_ = false;
        Deactiveer();
      }
      return false;
    case QEvent::WindowActivate:
      if (!actief_ && isVisible()) ActiveerDialoog(true);
      return false;
    case QEvent::WindowDeactivate:
      // Only a move to another window of the program; the program losing
      // the focus leaves the dialog as it is, and so does a window opened
      // over it (a file dialog, a message): that one belongs to the dialog,
      // and ending the dialog's chain would hide it and so close it.
      // A dialog shown modally runs on when a window it blocks (the main
      // window) is activated by the window system: it ends through its own
      // buttons only. The cell being typed is taken; the dialog stays open
      // until it is hidden (the main window's activation ends it).
      if (actief_ && QApplication::activeWindow() && QApplication::activeWindow() != this &&
          !VensterBovenDialoog(QApplication::activeWindow()) && !isModal()) {
        actief_ = false;
        ControleerGrid();
      }
      return false;
    case QEvent::Close:
      // Closed without a result of its own: Cancel. A hidden one has ended.
      if (isVisible() && !Beeindig(platform::mrCancel, TEinde::Bewaren)) e->ignore();
      return true;
    default:
      return TZylBasisForm::VensterEvent(e);
  }
}
