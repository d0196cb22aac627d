#include "ui/framework/forms/zylhoofdform.h"

#include "ui/framework/forms/dialoogmaat.h"
#include "ui/framework/dialogs/zoekdlgext.h"
#include "ui/framework/forms/buitenaanroep.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "foundation/gui/screen.h"
#include "foundation/settingsfolder.h"
#include "foundation/settingspair.h"

#include "foundation/valuekinds.h"
#include "platform/qt/events.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/opmaak.h"
#include "ui/framework/forms/screenprint.h"
#include "ui/controls/waitcursor.h"
#include "ui/framework/forms/scaling.h"
#include "ui/framework/forms/vensterwijziging.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylsubform.h"

using namespace ZylForms;

namespace {
constexpr const char* kEscTekst = "Esc - sluit venster";

// The settings object that ZetInIniAdmin uses: the main window's once it
// has one, else a new one that is freed again.
TMorvaneINI* OpenHoofdIni() {
  if (::HoofdForm)
    if (TMorvaneINI* ini = ::HoofdForm->LokaleIni()) return ini;
  return new TMorvaneINI();
}
void SluitHoofdIni(TMorvaneINI*& ini) {
  if (ini && !(::HoofdForm && ini == ::HoofdForm->LokaleIni())) delete ini;
  ini = nullptr;
}

// A left mouse button pressed in one of the main window's widgets. Qt hands
// an unaccepted press on to the parents; the press counts once.
class MuisFilter : public QObject {
 public:
  explicit MuisFilter(TZylHoofdForm* hoofd) : QObject(hoofd), hoofd_(hoofd) {
    connect(qApp, &QApplication::focusChanged, this, [this] { ++focusWissels_; });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // A message box or dialog over the main window.
    if (e->type() == QEvent::WindowBlocked && watched == hoofd_->windowHandle()) ++blokkades_;
    if (e->type() != QEvent::MouseButtonPress) return false;
    auto* muis = static_cast<QMouseEvent*>(e);
    if (muis->button() != Qt::LeftButton) return false;
    // The copies Qt makes for the parents carry the same time and place.
    const Druk druk{muis->timestamp(), muis->globalPosition()};
    // The press as the window gets it, before Qt gives the focus to the
    // widget under the pointer.
    if (qobject_cast<QWindow*>(watched)) {
      if (watched == hoofd_->windowHandle()) {
        vensterDruk_ = druk;
        wisselsVoorDruk_ = focusWissels_;
        blokkadesVoorDruk_ = blokkades_;
      }
      return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != hoofd_) return false;
    // Opening a menu of the menu bar leaves the field being typed in as it
    // is (its selection is what Knippen and Kopiëren act on).
    if (qobject_cast<QMenuBar*>(w)) return false;
    // A command widget finishes the input itself, with its check, or acts
    // beside it (help, the calculator): see ZylForms::KlikRondtInvoerAf.
    bool invoerAfronden = !ZylForms::KlikRondtInvoerAf(w) && !ZylForms::KlikLaatInvoer(w);
    // A press that moved the focus made the field it left finish its input
    // as the focus left it (a refused input has the focus sent back): the
    // refusal is not shown a second time for the same click.
    if (druk == vensterDruk_ && focusWissels_ != wisselsVoorDruk_) invoerAfronden = false;
    // A press into the field being typed in is no leaving of it: the user
    // puts a refused text right there.
    if (QWidget* focus = QApplication::focusWidget()) {
      auto* veld = dynamic_cast<QWidget*>(ZoekOmhoog<IInvoerAfsluiting>(focus, hoofd_));
      if (veld && (veld == w || veld->isAncestorOf(w))) invoerAfronden = false;
    }
    if (bezig_ && druk == laatste_) return false;
    laatste_ = druk;
    if (!bezig_) {
      bezig_ = true;
      QTimer::singleShot(0, this, [this] { bezig_ = false; });
    }
    const int blokkadesVoor = druk == vensterDruk_ ? blokkadesVoorDruk_ : blokkades_;
    Afgeschermd("Muis", [this, invoerAfronden] { hoofd_->LinkerMuisKnop(invoerAfronden); });
    // A message shown inside this press (a field that refused its input as
    // the focus left it or as this press finished it) ran its own loop,
    // and that loop took the release: the press goes no further. A node of
    // the tree would be highlighted without being opened, a button would
    // stay down.
    return blokkades_ != blokkadesVoor;
  }

 private:
  struct Druk {
    quint64 tijd = 0;
    QPointF plaats;
    bool operator==(const Druk& o) const { return tijd == o.tijd && plaats == o.plaats; }
  };
  TZylHoofdForm* hoofd_;
  Druk laatste_;
  bool bezig_ = false;
  Druk vensterDruk_;
  int focusWissels_ = 0;
  int wisselsVoorDruk_ = 0;
  int blokkades_ = 0;
  int blokkadesVoorDruk_ = 0;
};
}  // namespace

TZylHoofdForm::TZylHoofdForm(QWidget* parent) : QMainWindow(parent), TZylForm(this) {
  subFormPaneel_ = new QWidget(this);
  subFormPaneel_->setObjectName("SubFormPaneel");
  setCentralWidget(subFormPaneel_);
  boomBreedte_ = Venstermaten.BoomBreedte;
  feedTimer_ = new QTimer(this);
  feedTimer_->setInterval(100);
  connect(feedTimer_, &QTimer::timeout, this,
          [this] { Afgeschermd("Nieuws ophalen", [this] { NieuwsFeedTik(); }); });
  autoTimer_ = new QTimer(this);
  autoTimer_->setInterval(300000);
  connect(autoTimer_, &QTimer::timeout, this,
          [this] { platform::qt::postMessage(this, platform::qt::Msg::AutoSave, 0, 0); });
  if (qApp) {
    muisFilter_ = new MuisFilter(this);
    qApp->installEventFilter(muisFilter_);
    // Every window shown over this one: what it showed when it opened, to
    // tell a change from a look when the system ends the run.
    ZylForms::VolgVensters();
    // The application's activation: the outside caller's check and the
    // end of input when another program takes the focus.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
      if (s == Qt::ApplicationActive)
        OnApplicationActivate();
      else if (s == Qt::ApplicationInactive)
        OnApplicationDeActivate();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nu) {
      if (nu && !qobject_cast<QMenuBar*>(nu) && !qobject_cast<QMenu*>(nu)) laatsteFocus_ = nu;
    });
  }
}

TZylHoofdForm::~TZylHoofdForm() {
  // The application's focus and activation signals no longer reach this
  // window: QWidget's destructor closes it and moves the focus, after this
  // window's own members are gone.
  if (qApp) disconnect(qApp, nullptr, this, nullptr);
  // The search window is a child that clears zoekDlgExt_ when it ends: it
  // ends now, while this window is whole, not among the children Qt deletes
  // after this destructor.
  delete zoekDlgExt_;
  zoekDlgExt_ = nullptr;
  if (ZylForms::HoofdForm() == this) {
    ZylForms::ZetHoofdForm(nullptr);
    wtAlg32::ZetLokaleIniBron(nullptr, nullptr);
    ZylForms::ZetOpmaker(nullptr);
  }
  if (::HoofdForm == this) ::HoofdForm = nullptr;
  delete muisFilter_;
  muisFilter_ = nullptr;
  feedTimer_->stop();
  autoTimer_->stop();
  // The window goes without the orderly end (that removed the run's mark)
  // while the run leaves work unsaved: an end by the system that did not
  // pass the question to save, or dropped typed text. The mark stays, so
  // the next start says that the run did not end correctly and offers the
  // return again.
  if (loopMerk_ && WerkNietBewaard()) loopMerk_->LaatAchter();
}

void TZylHoofdForm::InitIniConst() {
  iniConst_.Constante100 = 100;
  iniConst_.pc_Versienummer = VersieTekst().substr(0, 20);
  iniConst_.MinVensterBreedte = Venstermaten.MinVensterBreedte;
  iniConst_.MinVensterHoogte = Venstermaten.MinVensterHoogte;
}

// The step that makes this window the program's main window for the plain
// layers too.
void TZylHoofdForm::InstalleerHoofdForm() {
  ::HoofdForm = this;
  ZylForms::ZetHoofdForm(this);
  wtAlg32::ZetLokaleIniBron(&OpenHoofdIni, &SluitHoofdIni);
  ZylForms::ZetOpmaker(&ZylForms::ZetOpmaakVanKlassen);
}

void TZylHoofdForm::BouwVerder() { ::HoofdForm = this; }

// ---------------------------------------------------------------------------
// Read-only, closing, window size
// ---------------------------------------------------------------------------

void TZylHoofdForm::SetAlleenLezen(bool alleenLezen) {
  if (alleenLezen == alleenLezen_) return;
  alleenLezen_ = alleenLezen;
  for (const auto& [naam, venster] : gemaakt_)
    if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr)
      s->SetAlleenLezen(alleenLezen);
  VulCaption();
}

bool TZylHoofdForm::SluitVraag() {
  // A dialog left open over the window ends first, as closed by the user,
  // so that what is typed in it counts before the question to save; one
  // that keeps a refused cell keeps the window open.
  if (!BeeindigDialogen(nullptr, platform::mrCancel)) return false;
  bool ok = TZylForm::SluitVraag() && MagSluiten();
  for (const auto& [naam, venster] : gemaakt_)
    if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr)
      if (!s->SluitVraag()) ok = false;
  return ok;
}

void TZylHoofdForm::BewaakVenstermaat() {
  if (sluiten_) return;
  const TVenstermaten& m = Venstermaten;
  int breedte = width();
  int hoogte = height();
  if (hoogte < m.MinVensterHoogte) hoogte = m.MinVensterHoogte;
  bool plaatsSchermen = true;
  if (m.BoomBreedte < 1) {
    if (breedte < m.MinVensterBreedte) breedte = m.MinVensterBreedte;
  } else {
    const int boom = breedte - m.MinVensterBreedte - schermExtra_ + m.BoomBreedte;
    if (boom_ && boom != boomBreedte_ && !wijdteBezig_) {
      plaatsSchermen = false;
      if (hoogte != height()) resize(breedte, hoogte);
      SetWijdteBoom(boom);
      return;
    }
  }
  if (breedte != width() || hoogte != height()) resize(breedte, hoogte);
  if (!plaatsSchermen) return;
  for (const auto& [naam, venster] : gemaakt_) {
    if (auto* scherm = dynamic_cast<TZylChildForm*>(venster.data()))
      scherm->ZetOntwerpMaat(SchermGebiedBreedte(), m.SchermHoogte);
    else if (venster)
      venster->setGeometry(0, 0, SchermGebiedBreedte(), m.SchermHoogte);
  }
}

int TZylHoofdForm::MinsteBoomBreedte() const { return Venstermaten.BoomBreedte; }

int TZylHoofdForm::SchermGebiedBreedte() const { return Venstermaten.SchermBreedte + schermExtra_; }

void TZylHoofdForm::VerbreedSchermGebied(int extra) {
  if (extra <= 0 || sluiten_) return;
  const TVenstermaten& m = Venstermaten;
  // Never wider than the screen leaves beside the smallest tree: a page
  // wider still scrolls.
  const int boomExtra = m.BoomBreedte < 1 ? 0 : std::max(0, MinsteBoomBreedte() - m.BoomBreedte);
  const int ruimte = std::max(0, SchermBreedteVoorVenster() - m.MinVensterBreedte - boomExtra);
  extra = std::min(extra, ruimte - schermExtra_);
  if (extra <= 0) return;
  schermExtra_ += extra;
  SchermGebiedGewijzigd();
  if (m.BoomBreedte < 1 || !boom_) {
    BewaakVenstermaat();
    return;
  }
  const int boom = width() - m.MinVensterBreedte - schermExtra_ + m.BoomBreedte;
  // The same tree width still places the screens at their new width.
  if (boom == boomBreedte_) BewaakVenstermaat();
  else SetWijdteBoom(boom);
}

void TZylHoofdForm::SetWijdteBoom(int breedte) {
  if (!boom_ || breedte == boomBreedte_ || wijdteBezig_) return;
  wijdteBezig_ = true;
  struct Vrij {
    bool& b;
    ~Vrij() { b = false; }
  } vrij{wijdteBezig_};
  const TVenstermaten& m = Venstermaten;
  auto zetBoom = [this](int b) {
    if (b > 0) {
      boom_->Toon();
      boomBreedte_ = b;
      boom_->ZetBreedte(b);
    } else {
      boom_->Verberg();
      boomBreedte_ = 0;
      boom_->ZetBreedte(1);
    }
  };
  zetBoom(breedte);
  // The tab set lies in the screen area's layout and follows its left edge.
  BewaakVenstermaat();
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  int nieuw = boomBreedte_ + m.MinVensterBreedte + schermExtra_ - m.BoomBreedte;
  const int scherm = SchermBreedteVoorVenster();
  if (scherm < nieuw) {
    nieuw = scherm;
    zetBoom(scherm - m.MinVensterBreedte - schermExtra_ + m.BoomBreedte);
    BewaakVenstermaat();
  }
  resize(nieuw, height());
  // A wider window that would now reach past the screen's edge moves back
  // onto it: its title bar and close button stay in view.
  if (isVisible()) PasDialoogInScherm(this, DialoogClientGebied(this));
}

int TZylHoofdForm::SchermBreedteVoorVenster() const {
  int breedte = wtAlgAll::HuidigScherm().Breedte();
  // A shown window counts with the screen it stands on: its available
  // area (without panels and docks) less its frame.
  if (isVisible()) {
    const QRect gebied = DialoogClientGebied(this);
    if (!gebied.isEmpty()) breedte = std::min(breedte, gebied.width());
  }
  return breedte;
}

void TZylHoofdForm::resizeEvent(QResizeEvent* e) {
  Afgeschermd("Venstermaat aanpassen", [this] { BewaakVenstermaat(); });
  QMainWindow::resizeEvent(e);
}

void TZylHoofdForm::showEvent(QShowEvent* e) {
  // A stored or computed placement that does not fit the screen it is
  // shown on is brought inside its available area.
  if (!e->spontaneous()) PasDialoogInScherm(this, DialoogClientGebied(this));
  QMainWindow::showEvent(e);
  if (TZylSubForm* scherm = HuidigeSubForm())
    scherm->SendMessage(static_cast<int>(platform::qt::Msg::UpdateDone), 0, 0);
}

void TZylHoofdForm::hideEvent(QHideEvent* e) {
  QMainWindow::hideEvent(e);
  if (TZylSubForm* scherm = HuidigeSubForm())
    scherm->SendMessage(static_cast<int>(platform::qt::Msg::UpdateDone), 0, 0);
}

void TZylHoofdForm::LinkerMuisKnop(bool invoerAfronden) {
  TZylSubForm* scherm = HuidigeSubForm();
  if (!scherm) return;
  if (BovensteDialoog())
    platform::qt::postMessage(this, platform::qt::Msg::Msg1440, 0, 0);
  else if (invoerAfronden)
    scherm->BeeindigInvoer();
}

TZylSubForm* TZylHoofdForm::HuidigeSubForm() const {
  return huidigeSubForm_ ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(huidigeSubForm_))
                         : nullptr;
}

void TZylHoofdForm::ZetHuidigeSubForm(TZylSubForm* scherm) { huidigeSubForm_ = scherm; }

namespace {
// Marks an unwinding of the open dialogs while it lives.
struct Afwikkeling {
  explicit Afwikkeling(bool& vlag) : vlag_(vlag) { vlag_ = true; }
  ~Afwikkeling() { vlag_ = false; }
  Afwikkeling(const Afwikkeling&) = delete;
  Afwikkeling& operator=(const Afwikkeling&) = delete;
  bool& vlag_;
};
}  // namespace

TZylDlgForm* TZylHoofdForm::ActieveDialoog() const {
  for (const QPointer<QWidget>& d : dialogen_)
    if (d) return dynamic_cast<TZylDlgForm*>(TZylForm::VanVenster(d));
  return nullptr;
}

TZylDlgForm* TZylHoofdForm::BovensteDialoog() const {
  for (auto d = dialogen_.rbegin(); d != dialogen_.rend(); ++d)
    if (*d) return dynamic_cast<TZylDlgForm*>(TZylForm::VanVenster(*d));
  return nullptr;
}

TZylDlgForm* TZylHoofdForm::DialoogBoven(const TZylDlgForm* dialoog) const {
  bool onder = false;
  for (const QPointer<QWidget>& d : dialogen_) {
    if (onder && d) return dynamic_cast<TZylDlgForm*>(TZylForm::VanVenster(d));
    onder = onder || d == static_cast<const QWidget*>(dialoog);
  }
  return nullptr;
}

TZylDlgForm* TZylHoofdForm::DialoogOnder(const TZylDlgForm* dialoog) const {
  bool boven = false;
  for (auto d = dialogen_.rbegin(); d != dialogen_.rend(); ++d) {
    if (boven && *d) return dynamic_cast<TZylDlgForm*>(TZylForm::VanVenster(*d));
    boven = boven || *d == static_cast<const QWidget*>(dialoog);
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Starting dialogs
// ---------------------------------------------------------------------------

int TZylHoofdForm::StartModaal(const DialoogMaker& maak, const DialoogZetter& zet,
                               std::intptr_t parameter) {
  // Asked for while one of the program's dialogs is open (the checks of a
  // print run): the page under them is not being left, and the new dialog
  // is started as the open one's own, whose close ends only itself.
  if (BovensteDialoog()) return TZylDlgForm::StartModaalVoor(this, maak, zet, parameter);
  if (TZylSubForm* scherm = HuidigeSubForm(); scherm && !scherm->VerlaatPagOk()) return 0;
  return TZylDlgForm::StartModaalVoor(this, maak, zet, parameter);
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
// The open dialogs
// ---------------------------------------------------------------------------

void TZylHoofdForm::SetActieveDialoog(TZylDlgForm* dialoog) {
  if (dialoog)
    DialoogBegint(dialoog);
  else if (BovensteDialoog())
    EindeDialoog();
}

void TZylHoofdForm::DialoogBegint(TZylDlgForm* dialoog) {
  for (const QPointer<QWidget>& d : dialogen_)
    if (d == static_cast<QWidget*>(dialoog)) return;
  const bool eerste = !BovensteDialoog();
  dialogen_.emplace_back(dialoog);
  if (eerste) BeginDialoog(dialoog);
}

void TZylHoofdForm::DialoogVerdwijnt(TZylDlgForm* dialoog) {
  if (!dialoog) return;
  const bool bovenste = BovensteDialoog() == dialoog;
  const auto weg = std::remove_if(dialogen_.begin(), dialogen_.end(), [dialoog](const QPointer<QWidget>& d) {
    return !d || d == static_cast<QWidget*>(dialoog);
  });
  if (weg == dialogen_.end()) return;
  dialogen_.erase(weg, dialogen_.end());
  // A dialog under the top that ends (closed by a jump while the one over
  // it still runs) leaves the fields where they are.
  if (bovenste && !dialogenSluiten_) GeefVeldenTerug();
}

void TZylHoofdForm::GeefVeldenTerug() {
  if (TZylDlgForm* onder = BovensteDialoog()) {
    if (onder->isVisible()) onder->ActiveerDialoog(false);
    return;
  }
  if (TabSet) TabSet->ZetIngeschakeld(true);
  if (InfoBar && InfoBar->Speciaal() == kEscTekst) InfoBar->ZetSpeciaal("");
  // The user is back on the main window: value changes go to it again,
  // also before the window system reports its activation.
  TZylForm::Activeer();
  // The screen takes over the values changed in the dialog. Not while the
  // window closes: its screens are ending.
  if (TZylSubForm* scherm = HuidigeSubForm(); scherm && !sluiten_) {
    scherm->VoorStartOpPagina();
    scherm->VerversNaWijziging();
  }
}

void TZylHoofdForm::BeginDialoog(TZylDlgForm*) {
  if (TabSet) TabSet->ZetIngeschakeld(false);
  if (InfoBar) InfoBar->ZetSpeciaal(kEscTekst);
}

void TZylHoofdForm::EindeDialoog() {
  if (HuidigeSubForm()) BeeindigDialogen(nullptr, platform::mrCancel);
}

bool TZylHoofdForm::BeeindigDialogen(const TZylDlgForm* vanaf, int resultaat) {
  // Where the ending stops: the place of `vanaf` on the stack.
  const auto grens = [this, vanaf]() -> std::ptrdiff_t {
    if (!vanaf) return 0;
    const auto plek = std::find(dialogen_.begin(), dialogen_.end(), static_cast<const QWidget*>(vanaf));
    return plek == dialogen_.end() ? -1 : plek - dialogen_.begin();
  };
  const auto teEindigen = [this, &grens] {
    const std::ptrdiff_t g = grens();
    return g >= 0 && static_cast<std::ptrdiff_t>(dialogen_.size()) > g;
  };
  if (!teEindigen()) return true;
  // The hides of an unwinding bring the window system's activation of the
  // main window, which would end the dialogs again.
  if (dialogenSluiten_) return false;
  bool geeindigd = false;
  {
    const Afwikkeling bezig(dialogenSluiten_);
    while (teEindigen()) {
      const QPointer<QWidget> boven = dialogen_.back();
      auto* d = boven ? dynamic_cast<TZylDlgForm*>(TZylForm::VanVenster(boven)) : nullptr;
      // One already hidden (its run still busy) has ended; it only leaves
      // the stack.
      if (d && d->isVisible()) {
        d->ZetModalResult(resultaat);
        if (boven && d->isVisible()) break;  // its close query refused
      }
      // Its hide took it off already; one released meanwhile too.
      dialogen_.erase(std::remove_if(dialogen_.begin(), dialogen_.end(),
                                     [&boven](const QPointer<QWidget>& w) { return !w || w == boven; }),
                      dialogen_.end());
      geeindigd = true;
    }
  }
  // A refusal by the top itself leaves the fields, and the cursor, in the
  // cell it refused.
  if (geeindigd) GeefVeldenTerug();
  return !teEindigen();
}

void TZylHoofdForm::ActiveerHuidigeSubForm() {
  if (BovensteDialoog()) {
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
  // Opened from a dialog (its F5) the result goes to the dialog's grid,
  // else to the current screen's.
  QWidget* doel = nullptr;
  if (TZylDlgForm* dialoog = BovensteDialoog(); dialoog && dialoog->Venster() && dialoog->Venster()->isVisible()) {
    if (IKolomGrid* grid = dialoog->ActiefGrid()) doel = dynamic_cast<QWidget*>(grid);
  } else if (TZylSubForm* scherm = HuidigeSubForm()) {
    if (IKolomGrid* grid = scherm->ActiefGrid()) doel = dynamic_cast<QWidget*>(grid);
  }
  Rekenmachine().Toon(this, 102, doel);
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

void TZylHoofdForm::WaardeGewijzigd() {
  // The dialog on top holds the fields.
  if (TZylDlgForm* dialoog = BovensteDialoog())
    dialoog->WaardeGewijzigd();
  else if (TZylSubForm* scherm = HuidigeSubForm())
    scherm->VerversNaWijziging();
}

void TZylHoofdForm::Activeer() {
  // A modal dialog (or a message over it) runs on: the main window cannot
  // take over while it is open. A window manager may hand the main window
  // the focus for a moment, for instance when a window over the dialog
  // closes; ending the dialog's chain then would close it without a word
  // and lose what the user had chosen in it.
  if (QWidget* modaal = QApplication::activeModalWidget(); modaal && modaal != this && modaal->isVisible()) {
    modaal->raise();
    modaal->activateWindow();
    return;
  }
  TZylForm::Activeer();
  ActiveerHuidigeSubForm();
  // An automatic save that waited for a window over the program.
  if (autoWacht_) platform::qt::postMessage(this, platform::qt::Msg::AutoSave, 0, 0);
}

bool TZylHoofdForm::Bericht(const platform::qt::MessageEvent& e) {
  if (e.msg() == static_cast<int>(platform::qt::Msg::Msg1440)) {
    if (!sluiten_ && BovensteDialoog()) Activeer();
    return true;
  }
  if (e.msg() == 1430) return true;
  if (e.msg() == static_cast<int>(platform::qt::Msg::AutoSave)) {
    AutomatischOpslaan();
    return true;
  }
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
