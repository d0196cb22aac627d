// The main window's screen registry, the switch between screens and the
// table of contents.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <climits>

#include "foundation/logfile.h"
#include "foundation/valuekinds.h"
#include "foundation/strtypes.h"
#include "platform/messages.h"
#include "platform/qt/events.h"
#include "ui/controls/waitcursor.h"
#include "ui/framework/forms/formerrors.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/screenprint.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

// The form in which registry names are kept and compared: "Winst_en_verlies" becomes "Winst en
// verlies", so both spellings find the same screen.
std::string AlsSpaties(std::string naam) {
  std::replace(naam.begin(), naam.end(), '_', ' ');
  return naam;
}

// Ignores case for ASCII letters only. Bytes from 128 up, such as those of accented letters, must
// be equal, which keeps the comparison independent of the text encoding. The unsigned type
// matters: std::tolower may not be given a negative value.
bool GelijkZonderHoofdletters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]);
    const unsigned char y = static_cast<unsigned char>(b[i]);
    const unsigned char lx = x < 128 ? static_cast<unsigned char>(std::tolower(x)) : x;
    const unsigned char ly = y < 128 ? static_cast<unsigned char>(std::tolower(y)) : y;
    if (lx != ly) return false;
  }
  return true;
}

// What did not happen, then the reason on a line of its own.
void Meld(const std::string& kop, const std::exception& e) {
  wtAlg32::FoutMelding(kop + "\r\n" + e.what(), false);
}

// One setting for the whole program, not one per window, which is why its setter and getter use no
// window's data.
bool gSchermenNaEersteTekening = false;

}  // namespace

void TZylHoofdForm::ZetSchermenNaEersteTekening(bool aan) { gSchermenNaEersteTekening = aan; }
bool TZylHoofdForm::SchermenNaEersteTekening() { return gSchermenNaEersteTekening; }

// ---------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------

void TZylHoofdForm::RegistreerSubForm(const std::string& naam, SchermMaker maker, QWidget* ouder) {
  // The order of registration is the screen's number, used for next and previous and for the table
  // of contents. The maker is only stored here and runs in CreateSubForm. A name registered twice
  // is not refused, but lookups find the first.
  register_.push_back({AlsSpaties(naam), std::move(maker), ouder});
}

std::string TZylHoofdForm::RegistratieNaam(int index) const {
  if (index < 0 || index >= AantalGeregistreerd()) throw ELijstIndex(index);
  return register_[index].naam;
}

// Gives the registry number, or -1 for an unknown name. Callers that cannot go on without the
// screen turn the -1 into an ELijstIndex.
int TZylHoofdForm::SubFormNummer(const std::string& naam) const {
  const std::string sleutel = AlsSpaties(naam);
  for (int i = 0; i < AantalGeregistreerd(); ++i)
    if (GelijkZonderHoofdletters(register_[i].naam, sleutel)) return i;
  return -1;
}

// Makes one screen: call the maker, build it, record it, initialise it in its parent and apply the
// layout. It does not look whether the screen exists already; MaakSchermenTot does that before
// calling.
int TZylHoofdForm::CreateSubForm(const std::string& naam) {
  LogTijd("TZylHoofdForm.CreateSubForm: " + naam);
  ZylControls::TWachtCursor wacht;
  const int index = SubFormNummer(naam);
  if (index < 0) throw ELijstIndex(index);
  const Registratie& reg = register_[index];
  TZylSubForm* scherm = reg.maker(this);
  scherm->Bouw();
  std::string objectNaam = naam;
  std::replace(objectNaam.begin(), objectNaam.end(), ' ', '_');
  QWidget* venster = dynamic_cast<QWidget*>(scherm);
  venster->setObjectName(QString::fromStdString(objectNaam));
  // Recorded before InitSubForm, so GetSubForm finds the screen while it is being initialised. The
  // entry also stays when InitSubForm throws, so later rounds see the screen as made and do not
  // build it a second time.
  gemaakt_.emplace_back(naam, venster);
  try {
    // A screen registered without a parent, or whose parent has gone since, is placed in the
    // general screen panel.
    scherm->InitSubForm(reg.ouder ? reg.ouder.data() : GetSubFormPaneel());
  } catch (...) {
    // Runs after a failure as well, since the screen stays in gemaakt_; the exception then goes on
    // to the caller.
    PaginasToegevoegd();
    throw;
  }
  ZylForms::ZetOpmaak(venster, Venstermaten.FontGrootte, Venstermaten.FontNaam);
  PaginasToegevoegd();
  // This is the place in gemaakt_, not the registry number; the two differ when screens are made
  // out of order.
  return static_cast<int>(gemaakt_.size()) - 1;
}

// Fills the gaps up to and including index and skips what exists: with screen 0 made, index 2
// makes 1 and 2. An index past the end stops at the last screen, and -1 does nothing.
void TZylHoofdForm::MaakSchermenTot(int index) {
  for (int i = 0; i <= index && i < AantalGeregistreerd(); ++i)
    if (!GetSubForm(register_[i].naam)) {
      const int nr = CreateSubForm(register_[i].naam);
      PasStartToe(gemaakt_[nr].second);
    }
}

int TZylHoofdForm::EersteOngemaaktScherm() const {
  for (int i = 0; i < AantalGeregistreerd(); ++i)
    if (!GetSubForm(register_[i].naam)) return i;
  return -1;
}

void TZylHoofdForm::MaakAlleSchermen() {
  // All screens come first, then the pages of each. With an empty registry the index is -1 and
  // nothing is made.
  MaakSchermenTot(AantalGeregistreerd() - 1);
  for (const auto& [naam, venster] : gemaakt_)
    if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr)
      s->MaakAllePaginas();
}

bool TZylHoofdForm::ZoekTocOpPadInSchermen(const std::string& tekst, int& index) {
  // The entries of a screen not made yet come after those of the screens
  // before it: the screens are made in turn until one holds the path, so
  // the first entry found is the one a table of all screens gives first.
  for (int stap = 0; stap <= AantalGeregistreerd(); ++stap) {
    if (ZoekTocOpPad(tekst, index)) return true;
    const int volgende = EersteOngemaaktScherm();
    if (volgende < 0) return false;
    MaakSchermenTot(volgende);
  }
  return false;
}

// Builds the rest in small pieces while the user works. Each call makes one piece and queues the
// next through the event loop; when nothing is left, no new call is queued and the closing steps
// run once.
void TZylHoofdForm::MaakVolgendScherm() {
  if (Sluiten()) return;
  // With a delay of 0 the next piece waits for the event loop, so input and painting get their
  // turn in between. The window is the timer's context, so Qt drops the call when the window is
  // destroyed.
  const auto verder = [this] { QTimer::singleShot(0, this, [this] { MaakVolgendScherm(); }); };
  // One piece per turn: the current screen's next page, a screen not made
  // yet, then the other screens' pages.
  if (TZylSubForm* huidig = HuidigeSubForm()) {
    // Becomes true only when MaakVolgendePagina returns true. A page whose building throws
    // therefore does not count as made and is not a reason for another turn.
    bool gemaakt = false;
    ZylForms::Afgeschermd("Volgende pagina opbouwen", [&] { gemaakt = huidig->MaakVolgendePagina(); });
    if (gemaakt) return verder();
  }
  for (int i = 0; i < AantalGeregistreerd(); ++i)
    if (!GetSubForm(register_[i].naam)) {
      ZylForms::Afgeschermd("Scherm opbouwen", [this, i] { MaakSchermenTot(i); });
      return verder();
    }
  for (const auto& [naam, venster] : gemaakt_)
    if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr) {
      bool gemaakt = false;
      ZylForms::Afgeschermd("Volgende pagina opbouwen", [&] { gemaakt = s->MaakVolgendePagina(); });
      if (gemaakt) return verder();
    }
  // All screens are there: the table of contents' warnings cover them all.
  if (HuidigeSubForm()) ZylForms::Afgeschermd("Waarschuwingen bijwerken", [this] { VerversWaarschuwingen(nullptr); });
  ZylForms::Afgeschermd("Schermen opbouwen", [this] { AlleSchermenGemaakt(); });
  // Set last, after the warnings and AlleSchermenGemaakt have had their turn.
  schermenKlaar_ = true;
}

// Gives null for a screen not made yet and for one whose window has gone. Both names are
// converted, because gemaakt_ keeps the name as CreateSubForm received it, possibly with
// underscores.
TZylSubForm* TZylHoofdForm::GetSubForm(const std::string& naam) const {
  for (const auto& [n, venster] : gemaakt_)
    if (venster && GelijkZonderHoofdletters(AlsSpaties(n), AlsSpaties(naam)))
      return dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster));
  return nullptr;
}

void TZylHoofdForm::LeesAlleGegevens() {
  for (const auto& [n, venster] : gemaakt_)
    if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr)
      s->LeesGegevens();
}

// All or nothing: when one screen fails, what the others had read ahead is dropped too and the
// error goes on. No screen is then left holding data of a reading that was not completed.
void TZylHoofdForm::LeesAlleGegevensVooraf(const std::string& naam) {
  try {
    for (const auto& [n, venster] : gemaakt_)
      if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr)
        s->LeesGegevensVooraf(naam);
  } catch (...) {
    VergeetAlleGegevensVooraf();
    throw;
  }
}

void TZylHoofdForm::VergeetAlleGegevensVooraf() {
  for (const auto& [n, venster] : gemaakt_)
    if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr)
      s->VergeetGegevensVooraf();
}

void TZylHoofdForm::SchrijfAlleGegevens(const TVoorPlaatsen& voorPlaatsen) {
  // Read-only screens are left out, so their data is not written back.
  for (const auto& [n, venster] : gemaakt_)
    if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr)
      if (!s->GetAlleenLezen()) s->SchrijfGegevens(voorPlaatsen);
}

// ---------------------------------------------------------------------------
// Switching screens
// ---------------------------------------------------------------------------

bool TZylHoofdForm::StartSubForm(const std::string& naam, const std::string& paginaNaam,
                                 int pagina) {
  // The way to a page runs through checks that may refuse, then leaving the old screen, then
  // opening the new one. Up to the choice of page a refusal returns false with the old screen
  // still current.
  bool resultaat = false;
  try {
    // The cell being typed in a dialog over the page is checked and stored
    // while the dialog's bindings hold: the new page binds its own.
    if (TZylDlgForm* d = BovensteDialoog(); d && d->isVisible() && !d->ControleerGrid()) return false;
    TZylSubForm* huidig = HuidigeSubForm();
    if (huidig && !huidig->VerlaatPagOk()) return false;
    TZylSubForm* scherm = GetSubForm(naam);
    if (!scherm) {
      // An unregistered name fails as its creation does.
      const int nr = SubFormNummer(naam);
      if (nr < 0) throw ELijstIndex(nr);
      // The screens before it first, so the table of contents keeps its
      // order; each made as the start would have left it.
      MaakSchermenTot(nr);
      scherm = GetSubForm(naam);
      if (!scherm) throw ELijstIndex(nr);
    }
    std::int32_t keuze;
    // With a page name given, pagina carries the choice number instead of a page, and the page is
    // looked up by name. An unknown name leaves -1 for GeldigePagina to judge. Without a name the
    // screen keeps its present choice.
    if (!paginaNaam.empty()) {
      keuze = pagina;
      const auto& lijst = scherm->PaginaLijst();
      pagina = -1;
      for (int i = 0; i < static_cast<int>(lijst.size()); ++i)
        if (lijst[i] == paginaNaam) {
          pagina = i;
          break;
        }
    } else {
      keuze = scherm->GetKeuze();
    }
    // Turns the request into a page that can be shown. Callers here pass -1 when they have no
    // particular page in mind and INT_MAX when coming back from the next screen. A negative answer
    // ends the switch before the old screen is left.
    const int toon = scherm->GeldigePagina(pagina);
    if (toon < 0) return false;
    // Only for a real change of screen, not for another page of the same one. Leaving and
    // calculating are guarded separately, so an error in one is reported without keeping the user
    // from the new screen.
    if (huidig && huidig != scherm) {
      try {
        huidig->Verlaatsubform();
      } catch (const std::exception& e) {
        Meld("Het vorige scherm kon niet goed worden verlaten:", e);
      }
      try {
        Calchoofdform();
      } catch (const std::exception& e) {
        Meld("De berekening bij het wisselen van scherm is mislukt:", e);
      }
    }
    try {
      ZetHuidigeSubForm(scherm);
      if (scherm->VerlaatPagOk()) {
        // The choice goes in before the page opens, so the page starts with the right one.
        scherm->SetKeuze(keuze);
        try {
          scherm->StartOpPagina(toon);
        } catch (const std::exception& e) {
          Meld("Het scherm kon niet op de gevraagde pagina worden geopend:", e);
        }
        // Also true when StartOpPagina failed: the screen has been switched by then, and the
        // failure has been reported.
        resultaat = true;
        // The page is the user's now: with a modal dialog open the dialogs
        // over it end, top first, whoever started them (a warning of a
        // print run's checks jumps here while the print dialog's run is
        // still busy under it). A search window left open on its own stays.
        const bool modaalOpen = std::any_of(dialogen_.begin(), dialogen_.end(), [](const QPointer<QWidget>& d) {
          auto* dlg = d ? dynamic_cast<TZylDlgForm*>(TZylForm::VanVenster(d)) : nullptr;
          return dlg && dlg->Modaal;
        });
        if (modaalOpen) {
          BeeindigDialogen(nullptr, platform::mrOk);
          try {
            QApplication::processEvents();
          } catch (const std::exception& e) {
            Meld("Het venster kon na het sluiten van de dialoog niet worden bijgewerkt:", e);
          }
        }
      }
    } catch (const std::exception& e) {
      Meld("Het scherm kon niet worden gewisseld:", e);
    }
  } catch (const std::exception& e) {
    // OK tries the first screen instead, Abort leaves things as they are. If the first screen
    // cannot be opened either, the same question comes back, and Abort is the way out.
    const int knop = wtAlg32::ErrorMessage(std::string("Het scherm kon niet worden geopend:") + "\r\n" +
                                               e.what(),
                                           platform::MsgKind::Error,
                                           platform::mbOK | platform::mbAbort, 0, false);
    if (knop == platform::mrOk) StartEersteSubForm();
  }
  return resultaat;
}

void TZylHoofdForm::StartEersteSubForm() {
  if (!register_.empty()) StartSubForm(register_.front().naam, "", -1);
}

// Tells whether a next screen exists without wrapping round, unlike GaNaarVolgendeSubForm, which
// starts again at the first.
bool TZylHoofdForm::HeeftVolgendeSubForm() const {
  TZylSubForm* s = HuidigeSubForm();
  return s && SubFormNummer(s->SchermNaam()) + 1 < AantalGeregistreerd();
}

bool TZylHoofdForm::HeeftVorigeSubForm() const {
  TZylSubForm* s = HuidigeSubForm();
  return s && SubFormNummer(s->SchermNaam()) > 0;
}

void TZylHoofdForm::GaNaarVolgendeSubForm() {
  TZylSubForm* s = HuidigeSubForm();
  if (!s || register_.empty()) return;
  int i = SubFormNummer(s->SchermNaam()) + 1;
  // Wraps past the end: with three screens, number 2 leads to 3 and so to 0. A current screen that
  // is not in the registry gives -1 + 1 = 0, the first screen.
  if (i >= AantalGeregistreerd() || i <= 0) i = 0;
  StartSubForm(register_[i].naam, "", -1);
}

void TZylHoofdForm::GaNaarVorigeSubForm() {
  TZylSubForm* s = HuidigeSubForm();
  if (!s || register_.empty()) return;
  int i = SubFormNummer(s->SchermNaam()) - 1;
  // From the first screen this gives -1 and so the last one. The INT_MAX below asks for a page at
  // the far end, so that going back enters a screen from behind.
  if (i < 0) i = AantalGeregistreerd() - 1;
  StartSubForm(register_[i].naam, "", INT_MAX);
}

// ---------------------------------------------------------------------------
// Table of contents
// ---------------------------------------------------------------------------

void TZylHoofdForm::VoegTocRecToe(const TSchermTocRec& rec, int schermNummer) {
  // The new record lives in tocRecords_, while toc_ and geschiedenis_ hold only pointers to it.
  // The container must therefore leave existing records in place when it grows.
  TTocRec r;
  r.Tekst = rec.Naam;
  r.Niveau = rec.Niveau;
  r.PaginaNr = rec.Pagina;
  r.PaginaTekst = rec.Tekst;
  tocRecords_.push_back(std::move(r));
  VoegTocRecToe(tocRecords_.back(), schermNummer);
}

void TZylHoofdForm::VoegTocRecToe(TTocRec& rec, int schermNummer) {
  // tocPad_ and tocKnoop_ remember the latest entry of each level, so a parent has to be added
  // before its children. "Balans" at level 1 followed by "Activa" at level 2 gives the path
  // "\Balans\Activa". A level outside 1 to 5 gets no path and no tree node, but still a place in
  // toc_.
  rec.SubFormNr = schermNummer;
  void* knoop = nullptr;
  const int n = rec.Niveau;
  if (n == 1) {
    tocPad_[1] = "\\" + rec.Tekst;
    if (boom_) knoop = boom_->VoegKnoopToe(nullptr, rec.Tekst);
    rec.Pad = tocPad_[1];
    tocKnoop_[1] = knoop;
  } else if (n >= 2 && n <= 5) {
    tocPad_[n] = "\\" + rec.Tekst;
    if (boom_) knoop = boom_->VoegKnoopToe(tocKnoop_[n - 1], rec.Tekst);
    rec.Pad.clear();
    for (int i = 1; i <= n; ++i) rec.Pad += tocPad_[i];
    // Level 5 is the deepest, so its node can have no children and is not remembered.
    if (n <= 4) tocKnoop_[n] = knoop;
  }
  if (n >= 1 && n <= 5) {
    if (knoop) InitTocKnoop(knoop);
    // An entry without a page keeps its node but loses its own path. tocPad_ still holds its part,
    // so the paths of its children remain complete.
    if (rec.PaginaNr < 0) rec.Pad.clear();
    if (knoop) {
      boom_->ZetKnoopPad(knoop, rec.Pad);
      boom_->ZetKnoopTekst2(knoop, rec.KnoopTekst);
    }
  }
  toc_.push_back(&rec);
}

bool TZylHoofdForm::GaNaarTocRec(const TTocRec& rec) {
  // An entry that belongs to no registered screen cannot be opened.
  if (rec.SubFormNr < 0 || rec.SubFormNr >= AantalGeregistreerd()) return false;
  if (!StartSubForm(register_[rec.SubFormNr].naam, "", rec.PaginaNr)) return false;
  if (TZylSubForm* s = HuidigeSubForm()) {
    // A choice above 0 is set and announced to the screen after the page is open. Otherwise the
    // choice is put back to 0 without KeuzeGewijzigd.
    if (rec.KeuzeNr > 0) {
      s->SetKeuze(rec.KeuzeNr);
      s->KeuzeGewijzigd();
    } else {
      s->SetKeuze(0);
    }
  }
  return true;
}

void TZylHoofdForm::GaNaarTocIndex(int n) {
  if (n >= 0 && n < static_cast<int>(toc_.size())) GaNaarTocRec(*toc_[n]);
}

void TZylHoofdForm::KiesTocIndex(int n) {
  // Selecting the entry that is already current does nothing, so a selection made by
  // KoppelTocAanPagina does not open the page again.
  if (n != tocIndex_) GaNaarTocIndex(n);
}

// The opposite direction of GaNaarTocRec: finds the entry that belongs to the page now shown, by
// screen, page and choice together. Without a screen given, the current one is used.
void TZylHoofdForm::KoppelTocAanPagina(TZylSubForm* scherm) {
  if (!scherm) scherm = HuidigeSubForm();
  if (!scherm) return;
  const int nr = SubFormNummer(scherm->SchermNaam());
  const int pagina = scherm->HuidigePagina();
  const int keuze = scherm->GetKeuze();
  auto past = [&](const TTocRec* r) {
    return r->SubFormNr == nr && r->PaginaNr == pagina && r->KeuzeNr == keuze;
  };
  if (tocIndex_ >= 0 && tocIndex_ < static_cast<int>(toc_.size()) && past(toc_[tocIndex_]))
    return;
  int gevonden = -1;
  for (int i = 0; i < static_cast<int>(toc_.size()); ++i)
    if (past(toc_[i])) {
      gevonden = i;
      break;
    }
  if (gevonden < 0) {
    wtAlgAll::DebugMelding("TocNr (" + std::to_string(toc_.size()) + ") niet gevonden");
    return;
  }
  // Set before the tree node is selected, so that a KiesTocIndex following from that selection
  // finds the index equal and stops.
  tocIndex_ = gevonden;
  TTocRec* rec = toc_[gevonden];
  if (boom_ && boom_->GeselecteerdPad() != rec->Pad) boom_->SelecteerKnoop(rec->Pad);
  // Newest first, without the same entry twice in a row. At 26 entries the oldest is removed, so
  // 25 remain.
  if (geschiedenis_.empty() || geschiedenis_.front() != rec) {
    geschiedenis_.insert(geschiedenis_.begin(), rec);
    while (geschiedenis_.size() >= 26) geschiedenis_.erase(geschiedenis_.begin() + 25);
  }
}

// True means that Esc has been dealt with, false that the screen should handle it.
bool TZylHoofdForm::TocNaarBoven(TZylSubForm*) {
  // Without a current entry the screen handles Esc itself.
  if (tocIndex_ < 0 || tocIndex_ >= static_cast<int>(toc_.size())) return false;
  const int niveau = toc_[tocIndex_]->Niveau;
  // Walks back to the nearest entry of a higher level or one without a page. With levels 1, 2, 2
  // and the last one current, the walk passes the other level 2 and stops at the first entry.
  int i = tocIndex_ - 1;
  while (i >= 0 && !(toc_[i]->Niveau < niveau || toc_[i]->PaginaNr == -1)) --i;
  // Nothing above the current entry: the page stays and Esc counts as handled.
  if (i < 0) return true;
  // A heading without a page cannot be opened itself, so the first entry under it is taken. If
  // that is the current entry already, there is nowhere higher to go and the screen handles Esc.
  if (toc_[i]->PaginaNr == -1) {
    const int volgende = i + 1;
    if (volgende == tocIndex_) return false;
    GaNaarTocRec(*toc_[volgende]);
    return true;
  }
  GaNaarTocRec(*toc_[i]);
  return true;
}

void TZylHoofdForm::ZoekTocRecMetSubstring(const std::string& tekst) {
  if (StrTypes::TrimSpaties(tekst).empty()) return;
  // By path over every screen's entries (made as far as needed), then by
  // caption: a path not found has made them all.
  int index = -1;
  // The search by caption runs only when the path search fails. Either one fills index when it
  // succeeds, so it can be used directly below.
  if (ZoekTocOpPadInSchermen(tekst, index) || ZoekTocOpNaam(tekst, index)) {
    GaNaarTocRec(*toc_[index]);
    return;
  }
  wtAlgAll::DebugMelding("TocRec met substring \"" + tekst + "\" niet gevonden");
}

void TZylHoofdForm::WisWaarschuwingen() {
  waarschuwingen_.clear();
  for (TTocRec* r : toc_) r->WaarschuwingNiveau = r->WaarschuwingNiveau2 = 0;
}

// Clears first, then collects: the general warnings, those of the given or current screen, and the
// separately kept waarschuwingen2_, which survive the clearing. The levels come last, since they
// are worked out from the complete list.
void TZylHoofdForm::VerversWaarschuwingen(TZylSubForm* scherm) {
  WisWaarschuwingen();
  VulWaarschuwingen();
  if (!scherm) scherm = HuidigeSubForm();
  if (scherm) scherm->VulSubFormWaarschuwingen();
  for (const TTocWaarschuwing& w : waarschuwingen2_) waarschuwingen_.push_back(w);
  ZetTocWaarschuwingsNiveaus();
  NaWaarschuwingen();
}

void TZylHoofdForm::ZetTocWaarschuwingsNiveaus() {
  for (const TTocWaarschuwing& w : waarschuwingen_) {
    // A warning tied to no existing entry has nothing to mark in the table of contents, but stays
    // in the list.
    if (w.TocIndex < 0 || w.TocIndex >= static_cast<int>(toc_.size())) continue;
    std::int32_t& niveau =
        w.Soort == 0 ? toc_[w.TocIndex]->WaarschuwingNiveau : toc_[w.TocIndex]->WaarschuwingNiveau2;
    // The most serious warning counts: severities 1, 3 and 2 on one entry give level 3.
    niveau = std::max(niveau, static_cast<std::int32_t>(w.Ernst));
  }
  TZylSubForm* scherm = HuidigeSubForm();
  if (!scherm) return;
  const int nr = SubFormNummer(scherm->SchermNaam());
  // Comes after the warnings on purpose: an entry of the current screen whose page does not exist
  // gets level 10, whatever its warnings said.
  for (TTocRec* r : toc_)
    if (r->SubFormNr == nr && !scherm->PaginaBestaat(r->PaginaNr)) r->WaarschuwingNiveau = 10;
}

std::string TZylHoofdForm::GetWaarschuwingTekst(int soort) const {
  std::string tekst;
  bool eerste = true;
  for (const TTocWaarschuwing& w : waarschuwingen_)
    if (w.TocIndex == tocIndex_ && w.TocIndex >= 0 && w.Soort == soort) {
      if (!eerste) tekst += "\r\n";
      tekst += w.Tekst;
      eerste = false;
    }
  return tekst;
}
