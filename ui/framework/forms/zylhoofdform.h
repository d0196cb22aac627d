#pragma once
// The base of the main window: a QMainWindow with a host panel for the
// return screens. Value changes (1428) go on to the open dialog or the
// current screen; the dialog starters open dialogs over it; while a dialog
// is open the tab set is disabled and the info bar says how to close it;
// 1440 and the window's activation end the dialog again.
//
// The table-of-contents, warning, file and history calls that the screens
// make are empty here; the main window of the program fills them.
#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "foundation/boundedwait.h"
#include "foundation/formservices.h"
#include "foundation/returnmark.h"
#include "platform/messages.h"
#include "ui/framework/forms/iniconstanten.h"
#include "ui/framework/forms/runmark.h"
#include "ui/framework/forms/starttijdlog.h"
#include "ui/framework/forms/tocrec.h"
#include "ui/framework/forms/zylform.h"
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class QTimer;
class TMorvaneINI;
class TIniFile;
class TZylSubForm;
class TZylDlgForm;
class TZoekDlgExt1;

namespace ZylForms {
class TBuitenAanroep;
// The save dialog's name check: a name is needed, and no '.' after the
// last '/'. Warns and returns false otherwise.
bool GeldigeBestandsnaam(const std::string& naam);
// Why a save could not replace what lies under the name pad (UTF-8), as
// the program's writer would refuse it: a link the one rule for links
// refuses, anything but a regular file, a file this user may not replace,
// a folder this user may not change; '' where it could, or where nothing
// lies there. Windows-1252 text.
std::string RedenNietTeVervangen(const std::string& pad);
}  // namespace ZylForms

// One entry of a screen's own table of contents.
struct TSchermTocRec {
  int Niveau = 1;       // 1 the screen, 2 a page
  std::string Naam;
  int Pagina = -1;      // -1 for the screen's own entry
  std::string Tekst;
};

class TZylHoofdForm : public QMainWindow, public TZylForm, public ZylForms::IZylHoofdForm {
  Q_OBJECT
 public:
  explicit TZylHoofdForm(QWidget* parent = nullptr);
  ~TZylHoofdForm() override;

  // ---- What the plain layers see of the main window ----
  std::string Versie() const override { return VersieTekst(); }
  // The per-user settings object once the start-up has opened it.
  TMorvaneINI* LokaleIni() override { return inibestand_.get(); }
  // The constants of the settings object (InitIniConst).
  const TIniConstanten& IniConst() const { return iniConst_; }
  TIniConstanten& IniConst() { return iniConst_; }
  virtual void InitIniConst();

  // The panel in which the screens are placed.
  QWidget* GetSubFormPaneel() const { return subFormPaneel_; }
  TZylSubForm* HuidigeSubForm() const;
  void ZetHuidigeSubForm(TZylSubForm* scherm);
  // The dialog on top of the open dialogs: the one the user is in, which
  // holds the page's fields and gets the value changes; none when none is
  // open. Ask this whenever "the open dialog" is meant.
  TZylDlgForm* BovensteDialoog() const;
  // The first of the open dialogs, the one started from the main window
  // itself; none when none is open.
  TZylDlgForm* ActieveDialoog() const;
  // The open dialog right above the given one; none for the top and for a
  // dialog that is not open.
  TZylDlgForm* DialoogBoven(const TZylDlgForm* dialoog) const;
  // The open dialog right under the given one; none for the first and for
  // a dialog that is not open.
  TZylDlgForm* DialoogOnder(const TZylDlgForm* dialoog) const;

  bool Sluiten() const { return sluiten_; }
  void ZetSluiten() { sluiten_ = true; }

  // ---- Dialogs over the main window ----
  // The modal result; 0 without showing when the current screen's page may
  // not be left. The dialog lives only for the call; the variable holds it
  // meanwhile.
  template <class T>
  int DoeModaleDialoog(T*& dialoog, std::intptr_t parameter) {
    return StartModaal([](QWidget* eigenaar) -> TZylDlgForm* { return MaakDialoog<T>(eigenaar); },
                       [&dialoog](TZylDlgForm* d) { dialoog = static_cast<T*>(d); }, parameter);
  }
  template <class T>
  int DoeModaleDialoogZonderParam(T*& dialoog) {
    return DoeModaleDialoog(dialoog, 0);
  }
  // Shows a dialog modally or not; an existing one in the variable is shown
  // again. The caller releases it. False when the page may not be left.
  template <class T>
  bool Activeerdialoog(T*& dialoog, std::intptr_t parameter, bool modaal) {
    TZylDlgForm* d = dialoog;
    const bool ok = ActiveerMet(
        d, [](QWidget* eigenaar) -> TZylDlgForm* { return MaakDialoog<T>(eigenaar); }, parameter,
        modaal);
    dialoog = static_cast<T*>(d);
    return ok;
  }
  template <class T>
  bool ActiveerdialoogZonderParam(T*& dialoog, bool modaal) {
    return Activeerdialoog(dialoog, 0, modaal);
  }

  using DialoogMaker = std::function<TZylDlgForm*(QWidget* eigenaar)>;
  using DialoogZetter = std::function<void(TZylDlgForm*)>;
  int StartModaal(const DialoogMaker& maak, const DialoogZetter& zet, std::intptr_t parameter);
  virtual bool ActiveerMet(TZylDlgForm*& dialoog, const DialoogMaker& maak, std::intptr_t parameter,
                           bool modaal);

  // The program's open dialogs stand on one stack, whoever started them: a
  // dialog goes on when it starts (shown or activated) and off when it ends
  // (hidden or released). The stack is the one record of which dialogs are
  // open and which started which: a dialog's starter is the one under it,
  // or the main window for the first. The dialog on top holds the page's
  // fields (its controls are the bound ones and value changes go to it);
  // when it ends the dialog under it takes them back, and when the last one
  // ends the page does, so that what the user types there reaches the
  // return. SetActieveDialoog with a dialog puts it on the stack, with none
  // ends every open dialog (EindeDialoog).
  void SetActieveDialoog(TZylDlgForm* dialoog);
  void DialoogBegint(TZylDlgForm* dialoog);
  void DialoogVerdwijnt(TZylDlgForm* dialoog);
  // The first dialog opens over the main window: the tab set is disabled
  // and the info bar says how to close it.
  virtual void BeginDialoog(TZylDlgForm* dialoog);
  // The user is back on the main window: the open dialogs end, top first,
  // each as closed without a result of its own (Cancel). Only while a
  // screen is current.
  virtual void EindeDialoog();
  // Every way the program ends dialogs comes here. Ends `vanaf` and every
  // open dialog above it (all open dialogs when `vanaf` is none), top first,
  // each through its own ending: its close query (which takes the grid
  // cell being typed in, as leaving it does), then done(resultaat), which
  // hides it and gives one shown modally that result. A close query that
  // refuses keeps that dialog open, and every dialog under it. Then the
  // dialog left on top, or the page, takes the fields back. True when
  // every dialog asked for has ended; true at once for a `vanaf` that is
  // not open.
  bool BeeindigDialogen(const TZylDlgForm* vanaf, int resultaat);
  // Ends an open dialog, or shows the current screen with the focus.
  virtual void ActiveerHuidigeSubForm();
  // Refreshes the current screen: status 4 with the flag, else 6.
  void UpdateHuidigeSubForm(bool focus);
  // The calculator on the main window (F5 in a dialog).
  virtual void OpenRekenmachine();
  // Called by a screen once it is shown or recalculated: the main window
  // shows the screen's state (buttons, name and year, currency).
  virtual void ToonSchermStatus() {}
  virtual void ToonValuta() {}
  // The screen area became wider: the window's own limits follow.
  virtual void SchermGebiedGewijzigd() {}
  // The narrowest the navigation tree may be (base: its design width); a
  // wider tree leaves the screen area less of the screen.
  virtual int MinsteBoomBreedte() const;
  // PgUp (-1) and PgDn (+1) on a screen: true when the main window walks
  // the pages itself; false leaves the walk to the screen.
  virtual bool PaginaToets(int richting) {
    (void)richting;
    return false;
  }
  // The news feed's keywords: the long title and the program name; the
  // program's main window adds its own.
  virtual std::string GetRSSKeywords();

  // ---- Filled by the program's main window ----
  // ---- Start-up ----
  // The start-up chain; runs once after construction.
  virtual void BouwZyl();
  void LogTijd(const std::string& tekst) { startLog_.LogTijd(tekst); }
  TStartTijdLog& StartLog() { return startLog_; }
  virtual void StartHetProgramma();
  virtual void ControleerSchermResolutie();
  virtual void VulCaption();
  // The application title ("Vadavizu ridaderorive") and version text.
  virtual std::string ApplicatieTitel() const { return titel_; }
  void ZetApplicatieTitel(std::string titel) { titel_ = std::move(titel); }
  virtual std::string VersieTekst() const { return versie_; }
  void ZetVersieTekst(std::string versie) { versie_ = std::move(versie); }
  // The open return's full name without extension ("" for an unnamed one).
  virtual std::string GetHuidigBestand() const;
  // The return-file extension ("E21A").
  virtual std::string GetExtensie() const { return iniConst_.Extensie; }
  bool OpstartenKlaar() const { return opstartenKlaar_; }

  // ---- Screens ----
  using SchermMaker = std::function<TZylSubForm*(QWidget* eigenaar)>;
  void RegistreerSubForm(const std::string& naam, SchermMaker maker, QWidget* ouder);
  template <class T>
  void RegistreerSubForm(const std::string& naam, QWidget* ouder) {
    RegistreerSubForm(naam, [](QWidget* eigenaar) -> TZylSubForm* { return new T(eigenaar); },
                      ouder);
  }
  int AantalGeregistreerd() const { return static_cast<int>(register_.size()); }
  std::string RegistratieNaam(int index) const;
  int CreateSubForm(const std::string& naam);
  TZylSubForm* GetSubForm(const std::string& naam) const;
  // When set before a main window is made, its start makes only the first
  // registered screen, and screens that can make their pages later make
  // only what their first page needs; after the window's first paint one
  // piece follows per turn of the event loop (the current screen's next
  // page, the next screen in registration order, so the table of contents
  // keeps its order, then the other screens' pages), and a screen or page
  // is made at once whenever it is needed sooner. Off unless the program's
  // start sets it.
  static void ZetSchermenNaEersteTekening(bool aan);
  // What the program's one-program guard says of a program of the user on
  // another display, asked once the start reads the run-state keys (none:
  // the guard cannot tell).
  static void ZetAnderProgrammaGetuige(std::function<TAnderGetuige()> getuige);
  static bool SchermenNaEersteTekening();
  // The making after the first paint has ended: every screen and page is
  // made and what waited for them all (the warnings of every page, the
  // room for the widest page) is done.
  bool MakenNaEersteTekeningKlaar() const { return schermenKlaar_; }
  // Makes every registered screen not made yet, in registration order,
  // and every page of every screen that makes its pages when first needed.
  // This and the making of the screens up to one asked for (a switch of
  // screen, a path looked up) are the only ways a screen is made after the
  // start: each gets what the start gave the screens made before it.
  void MaakAlleSchermen();
  // Controls made under `gebied` after the start get the main window's
  // settings: the font's class styling, the field frames and overstrike.
  void PasGebiedToe(QWidget* gebied);
  const std::vector<std::pair<std::string, QPointer<QWidget>>>& GemaakteSchermen() const {
    return gemaakt_;
  }
  virtual bool StartSubForm(const std::string& naam, const std::string& paginaNaam, int pagina);
  virtual void StartEersteSubForm();
  virtual void Calchoofdform() {}
  void LeesAlleGegevens();
  // Every created screen reads its share of the file naam (without
  // extension) aside; the first refusal throws, and then nothing read
  // aside is kept.
  void LeesAlleGegevensVooraf(const std::string& naam);
  void VergeetAlleGegevensVooraf();
  // Every created screen that may be changed writes its share; the return
  // file's writer runs voorPlaatsen before its new file takes the name.
  void SchrijfAlleGegevens(const TVoorPlaatsen& voorPlaatsen);

  // ---- Table of contents ----
  virtual void KoppelTocAanPagina(TZylSubForm* scherm);
  virtual void VoegTocRecToe(const TSchermTocRec& rec, int schermNummer);
  void VoegTocRecToe(TTocRec& rec, int schermNummer);
  // Esc on a screen: one level up in the table of contents; false when
  // the screen's own top-level hook must run.
  virtual bool TocNaarBoven(TZylSubForm* scherm);
  virtual bool GaNaarTocRec(const TTocRec& rec);
  void GaNaarTocIndex(int n);
  void KiesTocIndex(int n);
  void ResetTocIndex() { tocIndex_ = -1; }
  int TocIndex() const { return tocIndex_; }
  const TTocList& Toc() const { return toc_; }
  const TTocList& Geschiedenis() const { return geschiedenis_; }
  void ZoekTocRecMetSubstring(const std::string& tekst);
  // The navigation tree the table fills (not owned; nullptr: none).
  void ZetTocBoom(ITocBoom* boom) { boom_ = boom; }
  ITocBoom* TocBoom() const { return boom_; }
  virtual void InitTocKnoop(void* /*knoop*/) {}
  // A screen made after the others added its pages to the table of
  // contents (also when it failed after that): what depends on the pages
  // around the one shown follows.
  virtual void PaginasToegevoegd() {}
  // Warnings.
  std::vector<TTocWaarschuwing>& Waarschuwingen() { return waarschuwingen_; }
  std::vector<TTocWaarschuwing>& Waarschuwingen2() { return waarschuwingen2_; }
  void WisWaarschuwingen();
  virtual void VulWaarschuwingen() {}
  virtual void VerversWaarschuwingen(TZylSubForm* scherm);
  virtual void ZetTocWaarschuwingsNiveaus();
  virtual void NaWaarschuwingen() {}
  // Every screen and page is made (the start made some after its first
  // paint).
  virtual void AlleSchermenGemaakt() {}
  virtual std::string GetWaarschuwingTekst(int soort) const;

  // The position of a screen's name in the registry, or -1.
  virtual int SubFormNummer(const std::string& naam) const;
  virtual bool HeeftVolgendeSubForm() const;
  virtual bool HeeftVorigeSubForm() const;
  virtual void GaNaarVolgendeSubForm();
  virtual void GaNaarVorigeSubForm();
  // ---- The return file ----
  virtual void ResetAlles(TTermijn& termijn);
  // What the command that asks to save does with the return after a true
  // answer. Sluiten: the return is closed or replaced at once, and the
  // answer No drops its changes. BlijftOpen: the return may stay open
  // (printing, the warnings, a file dialog or conversion that can still be
  // cancelled), so No only lets the command go on and the return keeps
  // counting as changed; whatever replaces it clears the flag itself.
  enum class TNaVraag { Sluiten, BlijftOpen };
  // True when the caller may go on (close, open, new, print); asks to save.
  virtual bool VraagOmOpTeSlaan(TTermijn& termijn, TNaVraag na = TNaVraag::Sluiten);
  // The save step without dialogs; errors pass on. The new file takes the
  // name only while that name still bears the file bewaker is on (when it
  // is on one: TAangifteMerk::ToetsNaam), else EAangifteVervangen and
  // nothing is replaced. With verwacht known, the name's folder must be
  // its folder and what bears the name its file unchanged, or nothing
  // (ToetsOpSchijf), else EAangifteVervangen (EAangiftemapVervangen for the
  // folder) and nothing is replaced or made; without bewaker and with
  // verwacht unknown, only a name that bears nothing is taken
  // (ToetsAlsGevraagd). Without an argument it is the open
  // return's own mark and the file it was read from or last saved to, for
  // a save of the open return under its own name.
  void SlaGegevensOp();
  void SlaGegevensOp(const TAangifteMerk* bewaker, const TAangifteOpSchijf& verwacht = {});
  virtual bool Opslaan(TTermijn& termijn);
  virtual bool OpslaanAls(TTermijn& termijn);
  bool Leesgegevens(const std::string& bestand, TTermijn& termijn);
  // The same, telling how a refusal ended: Geweigerd (a box said why) or
  // GeenAangifte (a box said that the file holds no return at all, so that
  // the open dialog can offer another).
  enum class TLeesUitkomst { Gelezen, Geweigerd, GeenAangifte };
  TLeesUitkomst LeesBestand(const std::string& bestand, TTermijn& termijn);
  virtual void OpenAllesEnRekenDoor(TTermijn& termijn);
  virtual bool Openen(TTermijn& termijn);
  virtual bool OpenBestandNaVraag(const std::string& bestand, TTermijn& termijn);
  virtual void OpenBestand(const std::string& bestand, TTermijn& termijn);
  virtual bool ControleerHuidigBestand(const std::string& volledigeNaam, TTermijn& termijn);
  virtual bool ControleerBestand(const std::string& volledigeNaam);
  // What a look at a file to open finds, changing nothing: why it cannot be
  // opened (the box's text; empty when it can), and whether it can only be
  // read. A return opens to be changed only where a save could replace it:
  // the question the file's writer asks (platform::replaceRight) and the
  // right to make a file in its folder; Reden says which of them refuses
  // (empty where only the file's own mode or medium makes it read-only).
  // What a save may replace is not taken from this look by the name: the
  // open takes it from the file it opens (TAangifteMerk::Neem).
  struct TBestandsToets {
    std::string Weigering;
    bool AlleenLezen = false;
    std::string Reden;
  };
  TBestandsToets ToetsBestand(const std::string& volledigeNaam) const;
  // The return about to be opened from this file can only be read: the
  // warning that says so, and the read-only state (off when it can be
  // written).
  void MeldAlleenLezen(const std::string& volledigeNaam, bool alleenLezen);
  // The return about to be opened from this file is open in another
  // program: the warning that says so (and whose, where known), and the
  // read-only state until the return is opened again.
  void MeldEldersOpen(const std::string& volledigeNaam, const TAangifteHouder& houder);
  // A save found the open return replaced on disk since it was opened here
  // (EAangifteVervangen: nothing was replaced): the box that says so and
  // offers Opslaan als or to open the return again as it is on disk. True
  // when the return was saved (under another name).
  // waarom says which box: the folder it was opened from was replaced
  // (EAangiftemapVervangen), the file written into (EAangifteGewijzigd), or
  // another file put in its place.
  bool KiesNaVervangenAangifte(TTermijn& termijn, const EAangifteVervangen& waarom);
  // The mark another step (the conversion) holds on the file that is
  // opened next: the open keeps it when it is on that file, the next reset
  // lets go of it.
  void NeemAangifteMerkOver(TAangifteMerk merk) { aangifteMerk_ = std::move(merk); }
  virtual bool Nieuw(TTermijn& termijn);
  void BijwerkenBestandsLijst(TTermijn& termijn);
  void BewaarBestandsNamen(TTermijn& termijn);
  const std::vector<std::string>& BestandsLijst() const { return bestandsLijst_; }
  virtual void WijzigBestandsMenu() {}
  virtual int AantalBestanden() const;
  virtual void ZetCorrectAfgesloten(TTermijn& termijn);
  virtual bool GetNegeerExtensie() const { return negeerExtensie_; }
  virtual void SetNegeerExtensie(bool aan) { negeerExtensie_ = aan; }
  virtual void SetDocumentNummer(int nummer) { documentNummer_ = nummer; }
  int DocumentNummer() const { return documentNummer_; }
  // The name without the return extension (or, with names without extension
  // handling, without any extension after the last '/').
  std::string ZonderExtensie(const std::string& naam) const;
  // The real name of name + "." + extension on disk: a file whose extension
  // differs only in case is taken when the exact one does not exist.
  std::string EchteBestandsnaam(const std::string& naamMetExtensie) const;
  // Two names of one return file (with or without the extension).
  bool ZelfdeAangifte(const std::string& a, const std::string& b) const;
  // The names among bestanden that are not `geopend` and not an earlier
  // name again.
  std::vector<std::string> AndereAangiften(const std::vector<std::string>& bestanden,
                                           const std::string& geopend) const;

  // ---- Automatic saving ----
  // Every 300,000 ms message 1455; created disabled, enabled by the start-up.
  QTimer* AutoOpslagTimer() const { return autoTimer_; }
  virtual bool AutomatischOpslaan();
  // Whether the run has ended in order (false from the start on); what the
  // start decided about the run before it (BeslisStart).
  bool CorrectAfgesloten() const { return correctAfgesloten_; }
  const TStartBesluit& StartBesluit() const { return startBesluit_; }
  // The program's arguments (without the program name) for the start-up's
  // document step.
  void ZetOpstartArgumenten(std::vector<std::string> a) { argumenten_ = std::move(a); }
  bool OpenDocumentViaParameter(TTermijn& termijn);
  // The files a start names: its arguments that are no switch, as full
  // names in their order. None when an outside caller started it ("/s"
  // first): that check takes its own file.
  static std::vector<std::string> GegevenBestanden(const std::vector<std::string>& argumenten);
  // What a file the user gave (to a start, to the running program, or an
  // outside caller's) comes to, changing nothing: the return to read (its
  // name without the return extension), or the box that says why nothing
  // is opened, naming the file as it was given. A name with the return
  // extension is the return's file; one without extension is the return of
  // that name, unless only the file itself is there; one with another
  // extension is that file as given (when no such file exists but the name
  // plus the return extension does, that return).
  struct TGegevenBestand {
    std::string Naam;
    std::string Weigering;
    platform::MsgKind Soort = platform::MsgKind::Error;
  };
  TGegevenBestand ToetsGegevenBestand(const std::string& pad) const;
  // The box's text for a file of another kind than the return file, named
  // as given (the program's window says what to do with its own kinds).
  virtual std::string GeenAangifteTekst(const std::string& pad) const;
  // Whether the file (with its extension) holds no return at all, by its
  // own content: the words that say how, or "" (the base knows no content).
  virtual std::string GeenAangifteInhoud(const std::string& volledigeNaam) const;
  // The box's text for a file named as a return that holds none, named as
  // given; hoe says how it differs.
  std::string GeenAangifteInhoudTekst(const std::string& pad, const std::string& hoe) const;
  // The program opens one return at a time: after the first of several
  // files given to a start was opened (or tried), the user is told which
  // of the others were not opened, by name.
  void MeldAlleenEersteGeopend(const std::vector<std::string>& bestanden);
  // ---- Start by an outside caller ----
  // The arguments of a later start that begin with "/s".
  void VerwerkTweedeStart(const std::vector<std::string>& args);
  // The clock of the outside caller's checks (tests pin it).
  void ZetBuitenAanroepKlok(std::function<std::chrono::system_clock::time_point()> nu) {
    buitenKlok_ = std::move(nu);
  }
  // The application became active or inactive.
  void OnApplicationActivate();
  void OnApplicationDeActivate();

  // ---- Settings ----
  TMorvaneINI& GetIniBestand();
  virtual TMorvaneINI& GetPersoonlijkeIni() { return GetIniBestand(); }
  TIniFile* NetwerkIni() const { return netwerkIni_.get(); }
  bool NetwerkSchrijfbaar() const { return netwerkSchrijfbaar_; }
  virtual void HeropenNetwerkIni(const std::string& naam, TTermijn& termijn);
  // A folder setting, the network file first.
  std::string LeesIniString(const std::string& sectie, const std::string& sleutel,
                            const std::string& standaard);
  bool IniWaardeBestaat(const std::string& sectie, const std::string& sleutel);
  // <documents>/Morvane/2021/
  std::string GetDataMap() const;
  virtual std::string StandaardDirDitJaar() const;
  std::string GetVersienummer() const;
  // The storage-area question, starting at map: true with the folder
  // chosen in map (ending in '/'); nothing is stored.
  bool KiesOpslaggebied(std::string& map, const std::string& titel);
  // The question, and the folder chosen stored under the key in the user's
  // settings (the chooser is the last question); the same folder as map
  // changes nothing. False on cancel.
  virtual bool WijzigOpslaggebied(std::string& map, const std::string& sleutel,
                                  const std::string& titel, TTermijn& termijn);
  // The help file the run uses; one on a network disk is copied to a local
  // folder first ("HelpDir" of section "Algemeen", chosen with
  // KiesLokaleHelpMap) and the copy is used.
  void SetHelpBestand();
  std::string GetHelpBestand();
  // Lets the user choose the local folder for the help file's copy; false
  // on cancel. A folder that is not on a local disk is used only when the
  // user confirms it (then "IgnoreNetwerkHelp" is set).
  bool KiesLokaleHelpMap(std::string& map, TTermijn& termijn);
  // The printer named by HuidigePrinter becomes the current printer (the
  // default printer for an empty or unknown name).
  virtual bool HaalHuidigePrinter();
  const std::string& HelpBestand() const { return helpBestand_; }
  // Personal settings.
  void SetAutomatischeOpslag(bool aan);
  bool AutomatischeOpslag() const { return automatischeOpslag_; }
  void SetHints(bool aan);
  bool GetHints() const { return hints_; }
  void SetEenvoudigValutaSymbool(bool aan);
  bool EenvoudigValutaSymbool() const { return eenvoudigValuta_; }
  void ZetValutaSymbool();
  void SetOverstrikeMode(bool aan);
  bool OverstrikeMode() const { return overstrike_; }
  void SetRSSProductserviceMode(int mode);
  int RSSProductserviceMode() const { return rssMode_; }
  void SetKadersOmInvulVelden(bool aan);
  int HintPauze() const { return hintPauze_; }
  const std::string& VensterFontNaam() const { return fontNaam_; }
  int VensterFontGrootte() const { return fontGrootte_; }
  // Back and forward in the history of visited entries; the forward list
  // holds at most 20 entries, the next one first.
  virtual void Terug();
  virtual void Vooruit();
  const TTocList& VooruitLijst() const { return vooruit_; }
  // The first entry whose path (or caption) contains the text, case
  // significant.
  bool ZoekTocOpPad(const std::string& tekst, int& index) const;
  bool ZoekTocOpNaam(const std::string& tekst, int& index) const;
  // Goes to the page of a path; a single backslash starts the first screen,
  // an empty path does nothing.
  virtual bool ZoekTocRecOpPad(const std::string& pad);
  virtual void ToonDebugVenster() {}
  // ---- Commands ----
  // Cut, copy, paste and undo on the control that has the keyboard focus.
  virtual void Knippen();
  virtual void Kopieren();
  virtual void Plakken();
  virtual void OngedaanMaken();
  // The control the edit commands act on: the one with the keyboard focus;
  // while the menu bar holds the focus (a menu opened from the keyboard),
  // the control that had it before.
  QWidget* BewerkDoel() const;
  // Help for the open dialog or the current screen.
  virtual void ToonHelp();
  // Prints an image of the main window (after asking), with the wait
  // cursor meanwhile.
  virtual void AfdrukVenster();
  // Prints an image of the current screen, when there is one.
  virtual void DrukSchermAf();
  // The search over the table of contents: the plain dialog, modally; on
  // OK the chosen entry is shown. The program's main window may replace it
  // with the text search (OpenZoekDlgExt). Nothing while a dialog is open.
  virtual void OpenZoekDialoog();
  // The text search over the tree's headings and the screens' labels,
  // without making it modal; made on first use and kept.
  void OpenZoekDlgExt();
  TZoekDlgExt1* ZoekDlgExt() const { return zoekDlgExt_; }
  // Sets the help file directly (tests; a program without the settings).
  void SetHelpBestand(std::string bestand) { helpBestand_ = std::move(bestand); }
  // The colour scheme by letter ('R' read-only); the user's own letter.
  virtual void SetKleur(char letter);
  // Sets the colour variables for the present letter.
  virtual void ZetKleurSchema();
  // The scheme's colours on the main window and every created screen.
  void PasSchemaKleurenToe();
  // Gives the main window, every created screen and the tab set the font.
  void ZetLettertype(const QFont& font);
  char KleurSchema() const { return kleurSchema_; }
  char GebruikersKleurSchema() const { return gebruikersKleurSchema_; }
  void ZetGebruikersKleurSchema(char letter) { gebruikersKleurSchema_ = letter; }
  // The personal setting "KadersOmInvulVelden".
  virtual bool KadersOmInvulVelden() const { return kaders_; }

  // ---- Read-only return ----
  // A change is passed to every created screen and shown in the caption.
  virtual void SetAlleenLezen(bool alleenLezen);
  bool AlleenLezen() const { return alleenLezen_; }
  // Whether Opslaan refuses the return as read-only (the return and the
  // screen shown are both read-only).
  bool OpslaanGeweigerd() const;

  // ---- Window size and navigation-tree width ----
  // The resize guard; runs on every resize while the window is not closing.
  void BewaakVenstermaat();
  // Sets the navigation tree's width and fits the window to it; ignored
  // while an earlier call is still running.
  void SetWijdteBoom(int breedte);
  // The present width of the navigation tree (0: hidden).
  int HuidigeBoomBreedte() const { return boomBreedte_; }
  // The screen area's width: the design width, or more when a page needs
  // more in this platform's fonts. The window's resize rule counts with it:
  // the tree takes what the window has beyond the screen area.
  int SchermGebiedBreedte() const;
  // Widens the screen area by extra pixels (a page's overflow) and applies
  // the resize rule again; the area never narrows during the session.
  void VerbreedSchermGebied(int extra);
  // The widest the window may be: the screen's width, and for a shown
  // window no more than its screen's available area less its frame.
  int SchermBreedteVoorVenster() const;
  bool BoomWijzigingBezig() const { return wijdteBezig_; }

  // The news-feed timer (100 ms, created disabled); its tick runs
  // NieuwsFeedTik.
  QTimer* NieuwsFeedTimer() const { return feedTimer_; }

  // Close query: MagSluiten, then every created screen; any refusal keeps
  // the window open.
  bool SluitVraag() override;
  // The close of an end by the system (a logout, "kill"): the user's close,
  // except that the cell being typed in on the page shown is taken as
  // leaving it takes it, without a box: a value its check accepts is
  // stored, so the question to save offers it; one it refuses, or whose
  // store the page would answer with a box, is not stored (the return
  // stays as it was), and is typed text the end did not keep
  // (NoteerInvoerNietBewaard).
  // The save path asks the cell nothing more. Gesloten: the window went;
  // Gehouden: the user answered the question to save and the window stays
  // (Cancel, a save that failed); Geweigerd: it stayed without an answer.
  enum class TSysteemSluiting { Gesloten, Gehouden, Geweigerd };
  TSysteemSluiting SluitDoorSysteem();
  // True while a close of the window is under way (its question to save
  // may have gone while the close has not come back yet): a close started
  // meanwhile would be taken for the one under way.
  bool SluitingBezig() const { return sluitingBezig_; }
  // Typed text an end by the system did not keep: a window over the
  // program closed as with Cancel while it held typed text, the page's
  // open cell refused by its check or, on an end without the question,
  // not asked. Such a run does not count as ended correctly, whatever the
  // answer to the question to save: the next start says so and offers the
  // return again. A user who keeps the program has it before them again.
  void NoteerInvoerNietBewaard() { invoerNietBewaard_ = true; }
  // The end without the question: the page's open cell is neither checked
  // nor stored; typed text in it was not kept.
  void LaatOpenInvoer();
  // The run leaves work unsaved: changed data, or typed text not kept.
  bool WerkNietBewaard() const;

  // A left mouse button pressed anywhere in the main window: 1440 while a
  // dialog is open, else the current screen's control finishes its input
  // (unless the press is on a command, which finishes it itself or acts
  // beside it).
  void LinkerMuisKnop(bool invoerAfronden = true);

  void WaardeGewijzigd() override;
  void Activeer() override;
  bool Bericht(const platform::qt::MessageEvent& e) override;
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;

 protected:
  void BouwVerder() override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // The main window's own answer to a close request (before the screens).
  virtual bool MagSluiten() { return true; }
  // A tick of the news-feed timer.
  virtual void NieuwsFeedTik() {}
  // Step 1 of the start-up: this window becomes the main window of the
  // framework and of the plain layers (their settings object included).
  void InstalleerHoofdForm();
  // The settings object (made by the settings step).
  std::unique_ptr<TMorvaneINI>& Inibestand() { return inibestand_; }
  bool VensterEvent(QEvent* e) override;
  // Stores a scheme letter the user chose as Kleur in the program section
  // of the settings (nothing before the settings exist).
  virtual void BewaarKleur(char letter, TTermijn& termijn);
  // The screen's colour depth (more than 256 colours); tests stand in.
  virtual bool MeerDan256Kleuren() const;
  // ---- Steps of the start-up chain that later parts fill ----
  virtual bool StaatOpBureaublad() const { return false; }
  virtual void RegistreerSubForms() {}
  virtual void CreateIniBestanden(TTermijn& termijn);
  // Runs schrijf with its writes to the settings file made together; a file
  // that cannot be written is reported.
  void SchrijfInstellingenSamen(const std::function<void()>& schrijf, TTermijn& termijn);
  virtual void VerwerkIniBestand(TTermijn& termijn);
  // True when the settings step refused the start.
  virtual bool WordtAfgesloten() const { return false; }
  virtual void HaalBestandsNamen();
  virtual void HaalPersoonlijkeInstellingen(TTermijn& termijn);
  // The window's size when no stored placement fits this screen (the first
  // start, or a screen of another size): the window then opens centred at
  // this size. Base: the size it has.
  virtual void NieuweVenstermaat() {}
  // The folder and name of the print settings (Afdrukinstellingen, else
  // Dir_Kantoor, else <data folder>/Afdrukinstellingen; <program>.prs).
  virtual void SetOpslagPrinter();
  virtual void WinPrinterLees() {}
  virtual void InitInfoBalk() {}
  // The document part of the start (reopening after a crash, the command
  // line); the file flow fills it.
  virtual void OpenStartDocument();
  // The run's screen of the previous start, as the settings held it before
  // this start wrote its own.
  int OpgeslagenPPI() const { return opgeslagenPPI_; }
  // The outside caller's check at the end of the start-up: the hand-over
  // keys or the "/s" arguments; true when it took over. Later checks follow
  // the application's activation.
  virtual bool CheckAutoOpenBestand();
  virtual void StartNieuwsFeed(const std::string& /*product*/) {}
  virtual void ToonOpstartresultaten(const std::vector<std::string>& /*regels*/) {}
  // The class name used in the log lines.
  virtual std::string KlasseNaam() const { return "TZylHoofdForm"; }

 private:
  template <class T>
  static TZylDlgForm* MaakDialoog(QWidget* eigenaar) {
    return new T(eigenaar);
  }

  struct Registratie {
    std::string naam;  // "_" as blanks
    SchermMaker maker;
    QPointer<QWidget> ouder;
  };
  std::vector<Registratie> register_;
  std::vector<std::pair<std::string, QPointer<QWidget>>> gemaakt_;
  bool schermenLater_ = false;
  bool schermenKeten_ = false;
  bool schermenKlaar_ = false;
  void MaakSchermenTot(int index);
  // The registry index of the first screen not made yet; -1: all made.
  int EersteOngemaaktScherm() const;
  // ZoekTocOpPad over the entries of every registered screen, making the
  // screens in registry order only as far as the first that holds it.
  bool ZoekTocOpPadInSchermen(const std::string& tekst, int& index);
  void MaakVolgendScherm();
  // A screen made after the start gets what the start gave the screens
  // made before it (font, colours, field frames, overstrike, read-only).
  void PasStartToe(QWidget* scherm);
  bool lettertypeGezet_ = false;
  int lettertypeGrootte_ = 0;
  std::string lettertypeNaam_;
  std::deque<TTocRec> tocRecords_;
  TTocList toc_;
  TTocList geschiedenis_;
  TTocList vooruit_;
  std::string helpBestand_;
  int tocIndex_ = -1;
  std::string tocPad_[6];
  void* tocKnoop_[6] = {};
  ITocBoom* boom_ = nullptr;
  std::vector<TTocWaarschuwing> waarschuwingen_;
  std::vector<TTocWaarschuwing> waarschuwingen2_;
  TStartTijdLog startLog_{"TZylHoofdForm.create"};
  std::string titel_ = "Vadavizu ridaderorive";
  std::string versie_;
  bool opstartenKlaar_ = false;
  QWidget* subFormPaneel_;
  QPointer<QWidget> huidigeSubForm_;
  std::vector<QPointer<QWidget>> dialogen_;  // the open dialogs, the first started first
  bool dialogenSluiten_ = false;             // the stack is being unwound
  // The top has ended: the one under it, or the page, takes the fields back.
  void GeefVeldenTerug();
  ZylForms::ControlFocusVolger focusVolger_;  // message 1442
  QPointer<QWidget> laatsteFocus_;            // the last focus outside the menus
  bool sluiten_ = false;
  bool doorSysteem_ = false;  // the close of an end by the system runs
  bool beantwoord_ = false;   // its question to save was answered
  bool sluitingBezig_ = false;  // a close of the window is under way
  bool invoerNietBewaard_ = false;  // typed text an end by the system did not keep
  bool alleenLezen_ = false;
  bool wijdteBezig_ = false;
  int boomBreedte_ = 0;
  int schermExtra_ = 0;  // the screen area's width beyond the design width
  QTimer* feedTimer_ = nullptr;
  QObject* muisFilter_ = nullptr;
  std::unique_ptr<TMorvaneINI> inibestand_;
  TIniConstanten iniConst_;
  std::unique_ptr<TIniFile> netwerkIni_;
  bool netwerkSchrijfbaar_ = false;
  QTimer* autoTimer_ = nullptr;
  bool correctAfgesloten_ = true;
  TStartBesluit startBesluit_;
  // This program's mark beside the run-state keys, from VerwerkIniBestand
  // to the orderly end.
  std::unique_ptr<TLoopMerk> loopMerk_;
  int documentNummer_ = 0;
  // The open return's mark with the record of its file (what a save may
  // replace), and whether it opened read-only because another program has
  // it open.
  TAangifteMerk aangifteMerk_;
  bool eldersOpen_ = false;
  // The automatic save found the return replaced on disk and said so: it
  // says so once until a return is opened or saved again.
  bool vervangenGemeld_ = false;
  // The file the return on screen is a copy of: its real path, beside the
  // mark's record of it (aangifteMerk_.OpSchijf(): as it was when it was
  // read, looked at before the read, or as the save placed it). A save
  // onto that file replaces only that file, unchanged, in that folder
  // (else the box that it was changed on disk); Save As onto it asks first
  // when it has changed since (another program saved or wrote it
  // meanwhile).
  struct TGelezenBestand {
    bool bekend = false;
    std::string echtPad;
  };
  TGelezenBestand gelezen_;
  void OnthoudGelezen(const std::string& pad);
  // Whether doel is the file the return on screen was read from and has
  // changed since (another file under the name, another size or
  // modification time; with status also another change time where its
  // bytes are not the ones read: a copy of the same size put back with its
  // old time; a change of rights or links alone is none).
  bool GewijzigdSindsGelezen(const std::string& doel, bool status = true) const;
  bool negeerExtensie_ = false;
  std::vector<std::string> bestandsLijst_;
  std::vector<std::string> argumenten_;
  std::unique_ptr<ZylForms::TBuitenAanroep> buitenAanroep_;
  std::function<std::chrono::system_clock::time_point()> buitenKlok_;
  ZylForms::TBuitenAanroep& BuitenAanroep();
  bool automatischeOpslag_ = false;
  bool hints_ = true;
  bool eenvoudigValuta_ = false;
  bool overstrike_ = false;
  bool kaders_ = false;
  int rssMode_ = 2;
  int hintPauze_ = 100;
  std::string fontNaam_ = "Arial";
  int fontGrootte_ = 9;
  int opgeslagenPPI_ = 0;
  std::string opgeslagenAfmeting_;
  bool afmetingGelezen_ = false;
  bool autoWacht_ = false;
  TZoekDlgExt1* zoekDlgExt_ = nullptr;
  char kleurSchema_ = ' ';
  char gebruikersKleurSchema_ = 'G';
};
