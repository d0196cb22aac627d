// The main window's commands: edit commands, printing the window or the
// screen, help, the search dialogs, colour schemes, the window font and the
// back and forward history of visited entries.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QEvent>
#include <QPalette>
#include <QTimer>

#include "foundation/gui/afdrukscherm.h"
#include "foundation/gui/screen.h"
#include "foundation/logfile.h"
#include "foundation/settingspair.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "print/output/qt/printerkeuze.h"
#include "ui/controls/nbtabset.h"
#include "ui/controls/schermwandelingen.h"
#include "ui/controls/waitcursor.h"
#include "ui/controls/zyltreeview.h"
#include "ui/framework/dialogs/zoekdialoog.h"
#include "ui/framework/dialogs/zoekdlgext.h"
#include "ui/framework/newsfeed/nieuwsfeed.h"
#include "ui/framework/forms/bewerkcommando.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/screenprint.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

constexpr std::size_t kMaxVooruit = 20;

void ZetAchtergrond(QWidget* w, TColor kleur) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(QPalette::Window, wtAlgAll::NaarQColor(kleur));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// ---- Edit commands ----

QWidget* TZylHoofdForm::BewerkDoel() const {
  QWidget* f = QApplication::focusWidget();
  if (f && (qobject_cast<QMenuBar*>(f) || qobject_cast<QMenu*>(f))) return laatsteFocus_.data();
  return f;
}

void TZylHoofdForm::Knippen() {
  ZylForms::StuurBewerkCommando(BewerkDoel(), ZylForms::TBewerkCommando::Knippen);
}
void TZylHoofdForm::Kopieren() {
  ZylForms::StuurBewerkCommando(BewerkDoel(), ZylForms::TBewerkCommando::Kopieren);
}
void TZylHoofdForm::Plakken() {
  ZylForms::StuurBewerkCommando(BewerkDoel(), ZylForms::TBewerkCommando::Plakken);
}
void TZylHoofdForm::OngedaanMaken() {
  ZylForms::StuurBewerkCommando(BewerkDoel(), ZylForms::TBewerkCommando::OngedaanMaken);
}

// ---- Help ----

void TZylHoofdForm::ToonHelp() {
  if (helpBestand_.empty()) {
    platform::messages().show("Geen help beschikbaar", platform::MsgKind::Information,
                              platform::mbOK, 0);
    return;
  }
  if (TZylDlgForm* d = BovensteDialoog())
    d->ToonHelpOnderwerp();
  else if (TZylSubForm* s = HuidigeSubForm())
    s->ToonHelpOnderwerp();
}

// ---- Printing the window or the screen ----

void TZylHoofdForm::AfdrukVenster() {
  try {
    ZylControls::TWachtCursor wacht;
    // On the run's current printer (HaalHuidigePrinter, the print settings).
    wtAlg32::AfdrukScherm(this, GeselecteerdePrinter());
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(e.what(), false);
  }
}

void TZylHoofdForm::DrukSchermAf() {
  TZylSubForm* s = HuidigeSubForm();
  if (!s) return;
  try {
    s->AfdrukSchermbeeld();
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(e.what(), false);
  }
}

// ---- The search dialogs ----

void TZylHoofdForm::OpenZoekDialoog() {
  if (BovensteDialoog()) return;
  // Every screen's entries (its pages need not be made for them).
  MaakSchermenTot(AantalGeregistreerd() - 1);
  TzoekenRec rec;
  rec.TocLijst = &toc_;
  TdlgZoeken* dialoog = nullptr;
  if (DoeModaleDialoog(dialoog, reinterpret_cast<std::intptr_t>(&rec)) == platform::mrOk &&
      rec.Gevonden)
    GaNaarTocRec(*rec.Gevonden);
}

void TZylHoofdForm::OpenZoekDlgExt() {
  MaakAlleSchermen();
  const bool nieuw = zoekDlgExt_ == nullptr;
  Activeerdialoog(zoekDlgExt_, 0, false);
  if (nieuw && zoekDlgExt_)
    connect(zoekDlgExt_, &QObject::destroyed, this, [this] { zoekDlgExt_ = nullptr; });
}

// ---- Colour schemes ----

void TZylHoofdForm::BewaarKleur(char letter, TTermijn& termijn) {
  if (!inibestand_) return;
  try {
    inibestand_->WriteString(iniConst_.Sectie(), "Kleur", std::string(1, letter), termijn);
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(std::string("Kleur niet bewaard: ") + e.what(), false);
  }
}

bool TZylHoofdForm::MeerDan256Kleuren() const { return wtAlgAll::MeerDan256Kleuren(); }

void TZylHoofdForm::SetKleur(char letter) {
  TTermijn termijn;
  if (letter == kleurSchema_) return;
  wtAlgAll::BlokkeerSchermUpdate(this);
  struct Deblokkeer {
    QWidget* w;
    ~Deblokkeer() { wtAlgAll::DeblokkeerSchermUpdate(w); }
  } deblokkeer{this};
  const TColor oudPaneel = KleurPaneel;
  kleurSchema_ = letter;
  if (letter != 'R') {
    gebruikersKleurSchema_ = letter;
    BewaarKleur(letter, termijn);
  }
  ZetKleurSchema();
  PasSchemaKleurenToe();
  // Panels lying directly on the main window that had the panel colour.
  const QColor oud = wtAlgAll::NaarQColor(oudPaneel);
  QWidget* midden = centralWidget() ? centralWidget() : this;
  for (QObject* o : midden->children())
    if (auto* w = qobject_cast<QWidget*>(o);
        w && w != subFormPaneel_ && w->autoFillBackground() &&
        w->palette().color(QPalette::Window) == oud)
      ZetAchtergrond(w, KleurPaneel);
  if (auto* tabs = findChild<TNbTabset*>()) {
    tabs->SetSelectedColor(wtAlgAll::NaarQColor(KleurGeselecteerd));
    tabs->SetSelectedTextcolor(wtAlgAll::NaarQColor(KleurTekst));
    tabs->SetBackgroundColor(wtAlgAll::NaarQColor(KleurPaneel));
    tabs->SetUnselectedColor(wtAlgAll::NaarQColor(KleurKnop));
  }
  auto* boom = qobject_cast<TZylTreeView*>(NavigatieBoom);
  if (!boom) boom = findChild<TZylTreeView*>();
  if (boom && boom->CanChangeColors) {
    auto q = [](TColor k) { return wtAlgAll::NaarQColor(k); };
    boom->Color = q(KleurPaneel);
    boom->BackgroundColor = q(KleurKnop);
    boom->MouseOverItemColor = q(KleurKnop);
    TZylLetter muis = boom->MouseOverItemFont();
    muis.Kleur = q(KleurMuisOver);
    boom->SetMouseOverItemFont(muis);
    boom->ExpandedItemColor = q(KleurGeselecteerd);
    boom->SelectedBackgroundColor = q(KleurGeselecteerd);
    for (int staat = 0; staat < 4; ++staat) boom->SetVSBKleur(staat, q(KleurPaneel));
    TZylLetter f = boom->Font();
    f.Kleur = q(KleurTekst);
    boom->SetFont(f);
    TZylLetter sel = boom->SelectedFont();
    sel.Kleur = q(KleurTekst);
    boom->SetSelectedFont(sel);
    boom->update();
  }
  if (TZylSubForm* s = HuidigeSubForm()) s->Venster()->update();
}

void TZylHoofdForm::ZetKleurSchema() {
  const auto rij = ZylForms::KleurRijVoor(kleurSchema_, MeerDan256Kleuren(), QApplication::palette());
  if (!rij) return;
  ZylForms::ZetKleuren(*rij);
  ZylForms::ZetLabelKleurenUitSchema();
  // The backgrounds first: the class styling then picks the text colours
  // that stand out from them.
  PasSchemaKleurenToe();
  ZetLettertype(font());
}

void TZylHoofdForm::PasSchemaKleurenToe() {
  ZylForms::PasKleurenToe(this);
  for (const auto& [naam, scherm] : gemaakt_) ZylForms::PasKleurenToe(scherm);
}

void TZylHoofdForm::ZetLettertype(const QFont& f) {
  setFont(f);
  // Name and size, and the scheme's colours, reach every control of the
  // main window and of every created screen through the class styling.
  const std::string fontNaam = f.family().toLatin1().toStdString();
  const int grootte = f.pointSize() > 0 ? f.pointSize() : fontGrootte_;
  lettertypeGezet_ = true;
  lettertypeNaam_ = fontNaam;
  lettertypeGrootte_ = grootte;
  ZylForms::ZetOpmaak(this, grootte, fontNaam);
  for (const auto& [naam, scherm] : gemaakt_)
    if (scherm) {
      scherm->setFont(f);
      if (!isAncestorOf(scherm)) ZylForms::ZetOpmaak(scherm, grootte, fontNaam);
    }
  if (auto* tabs = findChild<TNbTabset*>()) {
    QFont eigen = f;
    eigen.setBold(tabs->font().bold());
    eigen.setItalic(tabs->font().italic());
    tabs->raise();
    tabs->setFont(eigen);
    tabs->update();
  }
}

void TZylHoofdForm::PasGebiedToe(QWidget* gebied) {
  if (!gebied) return;
  // The font's class styling, as ZetLettertype gave every control made
  // before it (inside the main window through the window's own walk).
  if (lettertypeGezet_) ZylForms::ZetOpmaak(gebied, lettertypeGrootte_, lettertypeNaam_);
  if (overstrike_) wtAlg32::ZetOverstrikeMode(gebied, true);
  ZylForms::SchermWandelingen().ZetKadersOmInvulVelden(gebied, kaders_);
}

void TZylHoofdForm::PasStartToe(QWidget* scherm) {
  if (!scherm) return;
  if (kleurSchema_ != ' ') ZylForms::PasKleurenToe(scherm);
  if (lettertypeGezet_) scherm->setFont(font());
  PasGebiedToe(scherm);
  if (auto* s = dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(scherm)); s && alleenLezen_) s->SetAlleenLezen(true);
}

bool TZylHoofdForm::VensterEvent(QEvent* e) {
  // The window has painted its first page: the other screens are made
  // once the window system has placed and sized it (a moment later), one
  // per turn of the event loop.
  if (e->type() == QEvent::Paint && schermenLater_ && !schermenKeten_) {
    schermenKeten_ = true;
    QTimer::singleShot(250, this, [this] { MaakVolgendScherm(); });
  }
  if (e->type() == QEvent::ApplicationPaletteChange) {
    // The system colours changed: scheme S reads them again.
    if (kleurSchema_ == 'S') ZetKleurSchema();
    update();
    for (const auto& [naam, scherm] : gemaakt_)
      if (scherm) scherm->update();
    return false;
  }
  // The question before closing is asked by closeEvent, inside the
  // close's command.
  if (e->type() == QEvent::Close) return false;
  return TZylForm::VensterEvent(e);
}

// ---- Searching the table of contents and the history ----

bool TZylHoofdForm::ZoekTocOpPad(const std::string& tekst, int& index) const {
  for (int i = 0; i < static_cast<int>(toc_.size()); ++i)
    if (toc_[i]->Pad.find(tekst) != std::string::npos) {
      index = i;
      return true;
    }
  return false;
}

bool TZylHoofdForm::ZoekTocOpNaam(const std::string& tekst, int& index) const {
  for (int i = 0; i < static_cast<int>(toc_.size()); ++i)
    if (toc_[i]->Tekst.find(tekst) != std::string::npos) {
      index = i;
      return true;
    }
  return false;
}

bool TZylHoofdForm::ZoekTocRecOpPad(const std::string& pad) {
  if (TZylSubForm* s = HuidigeSubForm(); s && !s->VerlaatPagOk()) return false;
  if (pad.empty()) return true;
  if (pad == "\\") {
    StartEersteSubForm();
    return true;
  }
  int index = -1;
  // The screens are made up to the one that holds the path.
  if (!ZoekTocOpPadInSchermen(pad, index)) {
    wtAlgAll::DebugMelding("TocRec " + pad + " niet gevonden");
    return false;
  }
  return GaNaarTocRec(*toc_[index]) && tocIndex_ == index;
}

// A step the page shown refuses (its page-leave check) leaves both lists
// as they were: the history keeps naming the page shown.
void TZylHoofdForm::Terug() {
  if (geschiedenis_.size() <= 1) return;
  const TTocList terug = geschiedenis_, vooruit = vooruit_;
  vooruit_.insert(vooruit_.begin(), geschiedenis_.front());
  if (vooruit_.size() > kMaxVooruit) vooruit_.resize(kMaxVooruit);
  geschiedenis_.erase(geschiedenis_.begin());
  if (GaNaarTocRec(*geschiedenis_.front())) return;
  geschiedenis_ = terug;
  vooruit_ = vooruit;
}

void TZylHoofdForm::Vooruit() {
  if (vooruit_.empty()) return;
  const TTocList vooruit = vooruit_;
  TTocRec* rec = vooruit_.front();
  vooruit_.erase(vooruit_.begin());
  if (!GaNaarTocRec(*rec)) vooruit_ = vooruit;
}

std::string TZylHoofdForm::GetRSSKeywords() {
  return TRSSNieuws::GetRSSKeywords(iniConst_.LangeTitel, iniConst_.Toepassing);
}
