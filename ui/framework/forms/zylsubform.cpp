/*
 * Gives a screen its place in a panel of the main window, its pages, its tabs and its keys.
 * InitSubForm prepares it: it scales and places the screen, builds the page list from which tabs
 * and contents entries are derived, and reads the open file. After that UpdateStatus steers each
 * page change: VerlaatPagOk checks the page being left, GaNaarPagina tests whether the target
 * exists, and ZetPagina shows it and reconnects the controls. Keys and tab clicks end in that same
 * chain. The global HoofdForm may be null, so it is tested before it is used.
 */
#include "ui/framework/forms/zylsubform.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVariant>
#include <algorithm>

#include "foundation/gui/afdrukscherm.h"
#include "foundation/gui/screen.h"
#include "foundation/logfile.h"
#include "foundation/valuekinds.h"
#include "foundation/zylfouten.h"
#include "platform/qt/events.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formerrors.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/helpviewer.h"
#include "ui/framework/forms/pendingevents_p.h"
#include "ui/controls/waitcursor.h"
#include "ui/framework/forms/scaling.h"
#include "ui/framework/forms/screenprint.h"
#include "ui/framework/forms/zyldlgform.h"

using namespace ZylForms;
using platform::qt::MessageEvent;

namespace {

// Cuts spaces only, no tabs or line ends. For "  ab " the first other character is at 2 and the
// last at 3, so substr(2, 2) gives "ab". A text of nothing but spaces returns early, before npos
// could reach substr.
std::string TrimSpaties(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string UnderscoreAlsSpatie(std::string s) {
  for (char& c : s)
    if (c == '_') c = ' ';
  return s;
}

}  // namespace

using zylforms_detail::VerwerkWachtende;

// ===========================================================================
// TZylChildForm
// ===========================================================================

TZylChildForm::TZylChildForm(QWidget* parent)
    : QWidget(parent ? parent : (::HoofdForm ? ::HoofdForm->GetSubFormPaneel() : nullptr)),
      TZylBasisForm(this) {
  // Without this the form would appear along with a parent that is shown later. StartOpPagina
  // shows a sub form when it is entered.
  hide();
  setAutoFillBackground(true);
}

// A null panel leaves the parent as it is but clears paneel_, after which the form simply keeps
// its design size.
void TZylChildForm::PlaatsInPaneel(QWidget* paneel, int breedte, int hoogte) {
  if (paneel && parentWidget() != paneel) {
    // setParent hides a widget, so its visibility is noted first and put back afterwards.
    const bool zichtbaar = isVisible();
    setParent(paneel);
    setVisible(zichtbaar);
  }
  if (paneel_ != paneel && volgtPaneelHoogte_) {
    // Has to happen before paneel_ is overwritten, or the old panel would go on sending its events
    // to this form.
    if (paneel_) paneel_->removeEventFilter(this);
    if (paneel) paneel->installEventFilter(this);
  }
  paneel_ = paneel;
  ontwerpMaat_ = QSize(breedte, hoogte);
  PasMaatAan();
}

void TZylChildForm::ZetOntwerpMaat(int breedte, int hoogte) {
  ontwerpMaat_ = QSize(breedte, hoogte);
  PasMaatAan();
}

// The design height is a minimum for a form that follows its panel: with a design height of 600, a
// panel of 750 gives 750 and a panel of 500 still gives 600. The width does not follow the panel.
void TZylChildForm::PasMaatAan() {
  int hoogte = ontwerpMaat_.height();
  if (volgtPaneelHoogte_ && paneel_ && parentWidget() == paneel_) hoogte = std::max(hoogte, paneel_->height());
  setGeometry(0, 0, ontwerpMaat_.width(), hoogte);
}

bool TZylChildForm::eventFilter(QObject* object, QEvent* e) {
  if (object == paneel_ && e->type() == QEvent::Resize) PasMaatAan();
  // The resize is only observed, not consumed, so the panel still handles it itself.
  return QWidget::eventFilter(object, e);
}

// ===========================================================================
// TZylSubForm
// ===========================================================================

TZylSubForm::TZylSubForm(QWidget* parent) : TZylChildForm(parent) {}

// The main window must not keep pointing at a screen that no longer exists.
TZylSubForm::~TZylSubForm() {
  if (::HoofdForm && ::HoofdForm->HuidigeSubForm() == this) ::HoofdForm->ZetHuidigeSubForm(nullptr);
}

std::string TZylSubForm::SchermNaam() const {
  return UnderscoreAlsSpatie(platform::qt::fromQString(objectName()));
}

std::string TZylSubForm::GetHuidigePaginaNaam() const {
  if (huidigePagina_ < 0 || huidigePagina_ >= AantalPaginas()) return {};
  return paginas_[huidigePagina_];
}

int TZylSubForm::PaginaIndex(const std::string& naam) const {
  for (int i = 0; i < AantalPaginas(); ++i)
    if (paginas_[i] == naam) return i;
  return -1;
}

// A screen without a notebook counts as one page that bears the screen's name, so the code for
// pages, tabs and contents needs no separate case for it.
void TZylSubForm::VulPaginaLijst() {
  paginas_.clear();
  if (notebook_)
    paginas_ = notebook_->PaginaNamen();
  else
    paginas_.push_back(SchermNaam());
}

// The screen itself comes first, with page -1, followed by its pages. A blank name is left out but
// the numbering does not close up: pages "A", " " and "B" give entries for pages 0 and 2.
void TZylSubForm::VulTocLijst() {
  toc_.clear();
  toc_.push_back({1, SchermNaam(), -1, ""});
  for (int i = 0; i < AantalPaginas(); ++i) {
    const std::string naam = TrimSpaties(paginas_[i]);
    if (naam.empty()) continue;
    // paginaTeksten_ may be shorter than the page list; a page beyond its end gets an empty text.
    toc_.push_back({2, naam, i, i < static_cast<int>(paginaTeksten_.size()) ? paginaTeksten_[i] : ""});
  }
}

void TZylSubForm::RegistreerToc() {
  VulTocLijst();
  schermNummer_ = ::HoofdForm ? ::HoofdForm->SubFormNummer(SchermNaam()) : -1;
  if (::HoofdForm)
    for (const TSchermTocRec& rec : toc_) ::HoofdForm->VoegTocRecToe(rec, schermNummer_);
}

// Empty names and names that start with an underscore get no tab, so tab and page numbers can
// differ: pages "A", "_B" and "C" give tab 0 for page 0 and tab 1 for page 2. That is why the code
// converts by name, through PaginaIndex and GetTabIndex.
void TZylSubForm::VulTabSet() {
  if (!TabSet) return;
  TabSet->LeegTabs();
  for (const std::string& naam : paginas_)
    if (!naam.empty() && naam[0] != '_') TabSet->VoegTabToe(naam);
  TabSet->ZetZichtbaar(TabSet->AantalTabs() > 0);
  if (TabSet->Zichtbaar()) TabSet->ZetTabIndex(0);
  TabSet->Herteken();
}

std::string TZylSubForm::GetPaginaNaam(int tabIndex) const {
  return TabSet ? TabSet->TabNaam(tabIndex) : std::string();
}

int TZylSubForm::GetTabIndex(const std::string& paginaNaam) const {
  if (!TabSet) return -1;
  for (int i = 0; i < TabSet->AantalTabs(); ++i)
    if (TabSet->TabNaam(i) == paginaNaam) return i;
  return -1;
}

void TZylSubForm::SetAlleenLezen(bool alleenLezen) {
  if (alleenLezen == alleenLezen_) return;
  alleenLezen_ = alleenLezen;
  SchermWandelingen().ZetAlleenLezen(this, alleenLezen);
  // The colour belongs to the main window, so a screen that is not the current one leaves it
  // alone; UpdateOmgeving makes the same choice of colour.
  if (::HoofdForm && ::HoofdForm->HuidigeSubForm() == this)
    ::HoofdForm->SetKleur(alleenLezen ? 'R' : ::HoofdForm->GebruikersKleurSchema());
}

void TZylSubForm::ToonPagina() {
  if (notebook_ && huidigePagina_ >= 0 && huidigePagina_ < AantalPaginas())
    notebook_->ToonPagina(paginas_[huidigePagina_]);
}

int TZylSubForm::EersteBestaande() {
  for (int i = 0; i < AantalPaginas(); ++i)
    if (PaginaBestaat(i)) return i;
  return -1;
}

// Turns a wish into an existing page, or -1 if there is none. INT_MAX asks for the last existing
// page, -2 for the current one and a number from 0 up for that page. If the wished page does not
// exist, the first existing one is taken: with only pages 1 and 2 present, n = 0 gives 1. An error
// while searching is reported here and does not reach the caller.
int TZylSubForm::GeldigePagina(int n) {
  int gevonden = -1;
  try {
    if (n == INT_MAX) {
      for (int i = AantalPaginas() - 1; i >= 0; --i)
        if (PaginaBestaat(i)) {
          gevonden = i;
          break;
        }
    } else if (n == -2 && PaginaBestaat(huidigePagina_)) {
      gevonden = huidigePagina_;
    } else if (n >= 0 && PaginaBestaat(n)) {
      gevonden = n;
    } else {
      gevonden = EersteBestaande();
    }
  } catch (...) {
    std::string tekst;
    try {
      throw;
    } catch (const std::exception& e) {
      tekst = e.what();
    } catch (...) {
      tekst = "Onbekende fout";
    }
    wtAlg32::FoutMelding("Welke pagina van dit scherm getoond moet worden, kon niet worden bepaald:\r\n" + tekst, false);
  }
  return gevonden;
}

// True means that the page exists, not that it is now shown: ZetPagina does nothing when
// UpdateStatus does not allow a change.
bool TZylSubForm::GaNaarPagina(int n) {
  if (!PaginaBestaat(n)) return false;
  ZetPagina(n);
  return true;
}

void TZylSubForm::GaNaarPaginaNaam(const std::string& naam) {
  const int n = PaginaIndex(naam);
  if (n < 0 || !GaNaarPagina(n)) throw EOngeldigePagina("Kon niet naar " + naam + " toe");
}

// A page without a tab of its own falls under the nearest earlier page that has one. With pages
// "A", "_B" and "C", page 1 selects the tab of "A". If no such tab is found the whole tab set is
// hidden.
void TZylSubForm::VolgTabSet() {
  if (!TabSet) return;
  int tab = -1;
  for (int p = std::min(huidigePagina_, AantalPaginas() - 1); p >= 0 && tab < 0; --p)
    tab = GetTabIndex(paginas_[p]);
  if (tab >= 0)
    TabSet->ZetTabIndex(tab);
  else
    TabSet->ZetZichtbaar(false);
  TabSet->Herteken();
}

void TZylSubForm::ZetPagina(int pagina) {
  // From usRust a change is refused; VerlaatPagOk has to accept the old page first, which moves
  // the status to usGecontroleerd.
  if (UpdateStatus != usGecontroleerd && UpdateStatus != usInAanbouw &&
      UpdateStatus != usNaPaginaWissel)
    return;
  // Must be noted here, because UpdateStatus is overwritten just below and the test needs its old
  // value.
  const bool naWissel = NavigatieBoom != nullptr && UpdateStatus == usGecontroleerd;
  try {
    UpdateStatus = UpdateStatus == usNaPaginaWissel ? usZonderFocus : usNieuweFocus;
    huidigePagina_ = pagina;
    if (::HoofdForm) ::HoofdForm->KoppelTocAanPagina(this);
    ToonPagina();
  } catch (...) {
    // The controls are reconnected on both ways out. After an error huidigePagina_ already holds
    // the new page.
    HerkoppelControls();
    throw;
  }
  HerkoppelControls();
  VolgTabSet();
  if (naWissel) NaPaginaWissel();
}

void TZylSubForm::StartOpPagina(int pagina) {
  show();
  if (DummyKnop()) DummyKnop()->setEnabled(true);
  // The tabs have to be there before GaNaarPagina, since VolgTabSet looks up the page's tab by
  // name.
  VulTabSet();
  if (TabSet) TabSet->ZetTekstVeld("");
  VoorStartOpPagina();
  if (!GaNaarPagina(pagina))
    throw EOngeldigePagina("Het scherm heeft geen pagina " + std::to_string(pagina) + " die getoond kan worden.");
}

void TZylSubForm::Verlaatsubform() {
  OpschonenGegevens();
  hide();
}

// The real check happens only in usRust. Success leaves usGecontroleerd behind, which lets
// ZetPagina through and lets a further call pass without checking again. A caller that stays on
// the page after all has to set usRust itself, as VolgendePagina does.
bool TZylSubForm::VerlaatPagOk() {
  focusWacht_ = false;
  switch (UpdateStatus) {
    case usRust: {
      if (ControleerActieveControl() && MagPaginaVerlaten()) {
        UpdateStatus = usGecontroleerd;
        if (IKolomGrid* grid = ActiefGrid()) grid->GaNaarCel(0, 0);
        return true;
      }
      // The focus goes back to the control that refused its value.
      if (QWidget* actief = ActieveControl(); actief && actief != this) {
        // If the active control lies inside a grid, the grid gets the focus back and not the
        // widget within it.
        auto* grid = ZoekOmhoog<IKolomGrid>(actief, this);
        TeFocussenControl = grid ? dynamic_cast<QWidget*>(grid) : actief;
      }
      // TeFocussenControl and this status are both set before UpdateControls runs, so that it
      // finds them in place.
      UpdateStatus = usHerfocus;
      UpdateControls();
      if (::HoofdForm) ::HoofdForm->KoppelTocAanPagina(this);
      return false;
    }
    case usGecontroleerd:
    case usNieuweFocus:
    case usActieveControl:
    case usInAanbouw:
    case usNaPaginaWissel:
      return true;
    default:
      // The remaining statuses fall back to usRust and let the page go without a check.
      UpdateStatus = usRust;
      return true;
  }
}

// GaNaarPagina returns false for a page that does not exist, so the loop passes over it: from page
// 2, with page 3 missing, it goes to 4. After the last page the next screen follows. Without one,
// usRust undoes the usGecontroleerd that VerlaatPagOk left, or the current page would no longer be
// checked.
void TZylSubForm::VolgendePagina() {
  if (!VerlaatPagOk()) return;
  for (int n = huidigePagina_ + 1; n < AantalPaginas(); ++n)
    if (GaNaarPagina(n)) return;
  if (::HoofdForm && ::HoofdForm->HeeftVolgendeSubForm())
    ::HoofdForm->GaNaarVolgendeSubForm();
  else
    UpdateStatus = usRust;
}

void TZylSubForm::VorigePagina() {
  if (!VerlaatPagOk()) return;
  for (int n = huidigePagina_ - 1; n >= 0; --n)
    if (GaNaarPagina(n)) return;
  if (::HoofdForm && ::HoofdForm->HeeftVorigeSubForm())
    ::HoofdForm->GaNaarVorigeSubForm();
  else
    UpdateStatus = usRust;
}

// Goes by the tab's name, since its number need not be the page's number. The status must already
// have left usRust, through MagTabWisselen or VerlaatPagOk, or ZetPagina ignores the click. A name
// without an existing page throws EOngeldigePagina.
void TZylSubForm::TabSetKlik() {
  if (!TabSet) return;
  GaNaarPaginaNaam(GetPaginaNaam(TabSet->TabIndex()));
}

bool TZylSubForm::MagTabWisselen() {
  if (!TabSet) return false;
  if (UpdateStatus != usRust) return true;
  if (VerlaatPagOk()) return true;
  // VerlaatPagOk has set usHerfocus and run UpdateControls; a refusal ends in usRust, so the next
  // attempt is checked again.
  UpdateStatus = usRust;
  return false;
}

void TZylSubForm::VolgendeSubForm() {
  if (!VerlaatPagOk()) return;
  if (TabSet) {
    for (int t = TabSet->TabIndex() + 1; t < TabSet->AantalTabs(); ++t) {
      const int p = PaginaIndex(TabSet->TabNaam(t));
      if (p >= 0 && PaginaBestaat(p)) {
        // The tab is selected first because TabSetKlik reads the page from TabIndex().
        TabSet->ZetTabIndex(t);
        TabSetKlik();
        return;
      }
    }
  }
  // This calls VerlaatPagOk once more. If the first call ran its check from usRust, the status is
  // now usGecontroleerd and the page is not checked twice.
  NaarVolgendeSubForm();
}

void TZylSubForm::VorigeSubForm() {
  if (!VerlaatPagOk()) return;
  if (TabSet) {
    for (int t = TabSet->TabIndex() - 1; t >= 0; --t) {
      const int p = PaginaIndex(TabSet->TabNaam(t));
      if (p >= 0 && PaginaBestaat(p)) {
        TabSet->ZetTabIndex(t);
        TabSetKlik();
        return;
      }
    }
  }
  NaarVorigeSubForm();
}

void TZylSubForm::NaarVolgendeSubForm() {
  if (!VerlaatPagOk()) return;
  if (::HoofdForm && ::HoofdForm->HeeftVolgendeSubForm()) ::HoofdForm->GaNaarVolgendeSubForm();
}

void TZylSubForm::NaarVorigeSubForm() {
  if (!VerlaatPagOk()) return;
  if (::HoofdForm && ::HoofdForm->HeeftVorigeSubForm()) ::HoofdForm->GaNaarVorigeSubForm();
}

void TZylSubForm::KeuzeGewijzigd() {
  if (Keuze != 0) FocusRichting = 1;
}

// Gives controls that were made after InitSubForm the treatment the rest of the screen has already
// had. The two flags show which steps InitSubForm has passed; a step still to come is left to
// InitSubForm, which would otherwise do it twice.
void TZylSubForm::RichtLaterGemaaktIn(QWidget* onder) {
  if (!onder) return;
  if (geschaald_ && wtAlgAll::SchermKlasse == 0) SchaalOnderDoor(onder, 84, 100);
  if (jaarCodesVervangen_) SchermWandelingen().VervangJaarCodesInControls(onder);
  ZetOpmaak(onder, Venstermaten.FontGrootte, Venstermaten.FontNaam);
  if (alleenLezen_) SchermWandelingen().ZetAlleenLezen(onder, true);
  if (::HoofdForm) ::HoofdForm->PasGebiedToe(onder);
}

void TZylSubForm::InitSubForm(QWidget* paneel) {
  notebook_ = ZoekOnder<INotebook>(this);
  alleenLezen_ = false;
  // Scaling comes before PlaatsInPaneel, so that the geometry set there decides the final size of
  // the screen.
  if (wtAlgAll::SchermKlasse == 0) SchaalDoor(this, 84, 100);
  geschaald_ = true;
  PlaatsInPaneel(paneel, ::HoofdForm ? ::HoofdForm->SchermGebiedBreedte() : Venstermaten.SchermBreedte,
                 Venstermaten.SchermHoogte);
  VulPaginaLijst();
  // Follows VulPaginaLijst, whose page count it needs, and precedes RegistreerToc, which copies
  // these texts into the contents entries.
  paginaTeksten_.assign(paginas_.size(), std::string());
  WisGegevens();
  SchermWandelingen().VervangJaarCodesInControls(this);
  jaarCodesVervangen_ = true;
  RegistreerToc();
  if (HuidigBestand.empty()) return;
  // A return that cannot be read leaves this screen empty and is forgotten,
  // also when the reset fails as well. A file that could not be opened ends
  // here; any other error goes on to the caller.
  struct Vergeet {
    void operator()(TZylSubForm& scherm) {
      struct Leeg {
        // A destructor does the clearing, so it also runs when WisGegevens throws; that new error
        // then reaches the caller in place of the one from reading.
        ~Leeg() { HuidigBestand.clear(); }
      } leeg;
      scherm.WisGegevens();
    }
  };
  try {
    LeesGegevens();
  } catch (const EOpenFout&) {
    Vergeet{}(*this);
  } catch (...) {
    Vergeet{}(*this);
    throw;
  }
}

void TZylSubForm::InitVarList() {
  // Value changes on a screen reach the main window, which passes them on.
  HuidigForm = ::HoofdForm ? static_cast<ZylForms::IZylForm*>(::HoofdForm) : this;
  if (IBindingLijst* lijst = BindingLijst()) lijst->MaakLeeg();
}

QWidget* TZylSubForm::GetPaginaOuder() {
  if (notebook_)
    if (QWidget* kind = notebook_->LaatsteKind()) return kind;
  return this;
}

void TZylSubForm::UpdateMeldingen() {
  if (::HoofdForm) ::HoofdForm->VerversWaarschuwingen(this);
}

void TZylSubForm::UpdateOmgeving() {
  if (::HoofdForm) ::HoofdForm->SetKleur(alleenLezen_ ? 'R' : ::HoofdForm->GebruikersKleurSchema());
  Herbereken();
}

void TZylSubForm::VerversNaWijziging() {
  // The page has been accepted and may be about to change, so the base form's refresh is skipped.
  // The controls are only reconnected, and only if the current page still exists after the change.
  if (UpdateStatus == usGecontroleerd) {
    if (PaginaBestaat(huidigePagina_)) {
      UpdateStatus = usActieveControl;
      HerkoppelControls();
    }
    return;
  }
  TZylBasisForm::VerversNaWijziging();
}

void TZylSubForm::EscIngedrukt() {
  if (!::HoofdForm || !::HoofdForm->TocNaarBoven(this)) EscOpBovensteNiveau();
}

void TZylSubForm::ZetFocus() {
  // The main window came back to the front (a window over it closed, such
  // as the calculator after "Plak"): the field that had the focus keeps
  // it, as the user left it.
  if (QWidget* vorige = window()->focusWidget();
      vorige && vorige != this && isAncestorOf(vorige) && vorige->isVisible() && vorige->isEnabled()) {
    // A window remembers its focus widget while it is inactive. setFocus is needed only when the
    // application's focus is somewhere else.
    if (QApplication::focusWidget() != vorige) vorige->setFocus(Qt::ActiveWindowFocusReason);
    VerwerkWachtende();
    return;
  }
  setFocus(Qt::OtherFocusReason);
  VerwerkWachtende();
  QWidget* actief = ActieveControl();
  // Handling the waiting events did not bring the focus to a control. The old target is dropped,
  // and focusWacht_ and the UpdateDone message leave the matter to the handling of that message;
  // VerlaatPagOk clears the flag.
  if (!actief || actief == this) {
    TeFocussenControl = nullptr;
    focusWacht_ = true;
    SendMessage(static_cast<int>(platform::qt::Msg::UpdateDone), 0, 0);
  }
}

namespace {
// May be called only while an exception is being handled: the bare throw raises that exception
// again to find its type, and without one it ends the program through std::terminate.
std::string FoutTekst() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Onbekende fout";
  }
}
}  // namespace

// Each step has its own handler, so a failure is reported and the next step still gets its turn.
void TZylSubForm::DoApplicationActivate() {
  QWidget* hoofd = ::HoofdForm;
  try {
    if ((hoofd && !hoofd->isVisible()) || !isVisible()) {
      if (hoofd) hoofd->show();
      show();
      VerwerkWachtende();
    }
  } catch (...) {
    wtAlg32::FoutMelding("Het programmavenster kon niet worden getoond:\r\n" + FoutTekst(), false);
  }
  try {
    if (hoofd && hoofd->isMinimized()) {
      hoofd->showNormal();
      VerwerkWachtende();
    }
  } catch (...) {
    wtAlg32::FoutMelding("Het geminimaliseerde programmavenster kon niet worden hersteld:\r\n" + FoutTekst(), false);
  }
  // The refresh and the waiting events can delete the widget. A QPointer then becomes null, where
  // a plain pointer would be left dangling.
  QPointer<QWidget> onthouden;
  try {
    // With a dialog on top, or another form as HuidigForm, there is no refresh and no focus is
    // remembered, so the focus is not taken away from it at the end.
    if (::HoofdForm && HuidigForm == ::HoofdForm && !::HoofdForm->BovensteDialoog()) {
      onthouden = QApplication::focusWidget();
      VolledigVerversen();
    }
  } catch (...) {
    wtAlg32::FoutMelding("Het scherm kon niet worden bijgewerkt:\r\n" + FoutTekst(),
                         false);
  }
  VerwerkWachtende();
  if (onthouden && KanFocus(onthouden)) onthouden->setFocus(Qt::OtherFocusReason);
}

void TZylSubForm::AfdrukSchermbeeld(QPrinter& printer) {
  const QImage beeld = grab().toImage();
  ZylControls::TWachtCursor wacht;
  QPainter painter;
  if (!painter.begin(&printer)) throw EZylFouten("Fout bij Afdrukken");
  // Declared after painter and therefore destroyed before it, so painting is ended while the
  // painter still exists, also when DrukBitmap throws.
  struct Einde {
    QPainter& p;
    ~Einde() {
      if (p.isActive()) p.end();
    }
  } einde{painter};
  // The printable area in pixels at the printer's own resolution, so the factor leads from image
  // pixels to printer pixels.
  const QRect pagina = printer.pageLayout().paintRectPixels(printer.resolution());
  const double factor =
      SchaalNaarPagina(pagina.width(), pagina.height(), beeld.width(), beeld.height(), 100);
  DrukBitmap(painter, beeld, 0, 0, factor);
}

void TZylSubForm::AfdrukSchermbeeld() {
  QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  AfdrukSchermbeeld(printer);
}

// Looks upward from the focused control for the first HelpContext other than 0, so a control
// without one uses that of the widget around it. A property that was never set also reads as 0. If
// the focus lies outside this screen the search starts at the screen, and it stops at the window.
void TZylSubForm::HelpVerzoek() {
  QWidget* w = QApplication::focusWidget();
  if (!w || !(w == this || isAncestorOf(w))) w = this;
  for (; w; w = w->parentWidget()) {
    const int context = w->property("HelpContext").toInt();
    if (context != 0) {
      HelpViewer().ToonContext(context);
      return;
    }
    if (w->isWindow()) return;
  }
}

// True means the key is used up. False lets ToetsVooraf hand it to the base form, even when a
// command has already run here.
bool TZylSubForm::SchermToetsNeer(QKeyEvent* e) {
  TTermijn termijn;  // each key is a command of its own
  if (ToetsSlot) return false;
  // A modifier key on its own returns before ToetsSlot is set. Otherwise pressing Ctrl would take
  // the lock and the PageDown after it would be ignored.
  const int k = e->key();
  if (k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta ||
      k == Qt::Key_AltGr)
    return false;
  ToetsSlot = true;
  // Other modifiers, such as the one Qt sets for the numeric keypad, are masked out, because the
  // comparisons below ask for an exact match.
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Input still open in a field is finished before the command runs, unless ToetsLaatInvoer makes
  // an exception for this key.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12 && !ZylForms::ToetsLaatInvoer(k, e->modifiers())) BeeindigSchermInvoer();
  // Qt can report Tab with Shift as Key_Backtab, so Ctrl+Shift+Tab is accepted in both forms.
  const bool backtab = k == Qt::Key_Backtab;
  if (mods == Qt::NoModifier) {
    switch (k) {
      case Qt::Key_F1: HelpVerzoek(); return true;
      case Qt::Key_F2: F2Ingedrukt(); break;
      case Qt::Key_F3: F3Ingedrukt(); break;
      case Qt::Key_F4: F4Ingedrukt(); break;
      // The screen's calculator takes the key: the control with the focus
      // (a grid cell's own F5) must not open a second one after it.
      case Qt::Key_F5: OpenRekenmachine(); return true;
      case Qt::Key_F6: F6Ingedrukt(); break;
      case Qt::Key_F7: F7Ingedrukt(); break;
      case Qt::Key_F8: F8Ingedrukt(); break;
      case Qt::Key_F9: F9Ingedrukt(); break;
      case Qt::Key_F11: F11Ingedrukt(); break;
      case Qt::Key_F12: if (::HoofdForm) ::HoofdForm->OpslaanAls(termijn); break;
      case Qt::Key_Escape: EscIngedrukt(); break;
      case Qt::Key_PageUp:
        // The main window gets the first chance at the key; the screen turns its own page only if
        // PaginaToets returns false.
        if (!::HoofdForm || !::HoofdForm->PaginaToets(-1)) VorigePagina();
        break;
      case Qt::Key_PageDown:
        if (!::HoofdForm || !::HoofdForm->PaginaToets(+1)) VolgendePagina();
        break;
      default: break;
    }
  } else if (mods == Qt::ShiftModifier) {
    if (k == Qt::Key_F5) ShiftF5Ingedrukt();
    else if (k == Qt::Key_F12 && ::HoofdForm) ::HoofdForm->Opslaan(termijn);
  } else if (mods == Qt::ControlModifier) {
    switch (k) {
      // Used up here, so that the same Tab does not also reach the focused control.
      case Qt::Key_Tab: VolgendeSubForm(); return true;
      case Qt::Key_PageUp: VorigeSubForm(); break;
      case Qt::Key_PageDown: VolgendeSubForm(); break;
      case Qt::Key_F12: if (::HoofdForm) ::HoofdForm->Openen(termijn); break;
      default: break;
    }
  } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
    if (k == Qt::Key_Tab || backtab) {
      VorigeSubForm();
      return true;
    }
    if (k == Qt::Key_F5 && ::HoofdForm) ::HoofdForm->ToonDebugVenster();
    else if (k == Qt::Key_F12) AfdrukSchermbeeld();
  } else if (mods == Qt::AltModifier) {
    switch (k) {
      case Qt::Key_PageUp: NaarVorigeSubForm(); break;
      case Qt::Key_PageDown: NaarVolgendeSubForm(); break;
      case Qt::Key_Left: if (::HoofdForm) ::HoofdForm->Terug(); break;
      case Qt::Key_Right: if (::HoofdForm) ::HoofdForm->Vooruit(); break;
      case Qt::Key_F12: if (::HoofdForm) wtAlg32::AfdrukScherm(::HoofdForm); break;
      default: break;
    }
  }
  return false;
}

bool TZylSubForm::ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) {
  if (SchermToetsNeer(e)) return true;
  return TZylBasisForm::ToetsVooraf(ontvanger, e);
}

bool TZylSubForm::Bericht(const MessageEvent& e) {
  switch (e.msg()) {
    case static_cast<int>(platform::qt::Msg::Msg1439):
      wtAlgAll::DeblokkeerSchermUpdate(this);
      return true;
    case static_cast<int>(platform::qt::Msg::Msg1443):
      // lParam holds the address of the sender's own question, which must stay alive until the
      // message is handled. The answer is written into it and also set as the result. With a null
      // pointer nothing is filled in, but the message still counts as handled.
      if (auto* vraag = reinterpret_cast<TLabelWaardeVraag*>(e.lParam())) {
        vraag->Antwoord = LabelWaarde(vraag->Label, vraag->Item, vraag->Soort);
        e.setResult(vraag->Antwoord);
      }
      return true;
    default:
      return TZylBasisForm::Bericht(e);
  }
}
