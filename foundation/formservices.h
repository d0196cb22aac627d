#pragma once
// What the foundation, the return data and the controls use of the form
// framework: the current form as a small interface (the framework's forms
// implement it), the main window's version text and settings object, the
// "value changed" cycle (message 1428), the focus report (1442), year
// placeholders, help, the currency and label-colour settings, the current
// file name and the personal-data screen's hooks.
//
// Plain C++: the Qt form classes implement these interfaces; tests use fakes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/returnmark.h"
#include "foundation/tcolor.h"

class TMorvaneINI;

namespace ZylForms {

// ---------------------------------------------------------------------------
// A form as the plain layers see it.
// ---------------------------------------------------------------------------
class IZylForm {
 public:
  virtual ~IZylForm() = default;
  // Delivers a private message at once; returns when it was handled.
  virtual void SendMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) = 0;
  // Queues a private message for the event loop.
  virtual void PostMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) = 0;
  // True for the screens and the program's own dialogs (TZylBasisForm).
  virtual bool IsBasisForm() const { return false; }
  // Year placeholder "###" + c that the common replacement does not know;
  // the base form gives "###" + c back unchanged.
  virtual void VervangJaarCode(char c, std::string& tekst) { tekst = std::string("###") + c; }
  // Shows the form's help (see BepaalHelpDoel).
  virtual void ToonHelpOnderwerp() {}
};

// The main window as the plain layers see it.
class IZylHoofdForm {
 public:
  virtual ~IZylHoofdForm() = default;
  // The main window's version constant.
  virtual std::string Versie() const = 0;
  // The main window's own per-user settings object (not to be freed).
  virtual TMorvaneINI* LokaleIni() = 0;
  // GegevensGewijzigd was written: the main window brings its save command
  // in step with it.
  virtual void GegevensGewijzigdGezet() {}
};

// The main window, or nullptr while there is none. Not owned.
void ZetHoofdForm(IZylHoofdForm* hoofdForm);
IZylHoofdForm* HoofdForm();

// The program's version text: the main window's when one exists, otherwise
// the program's own ("%d.%d.%d", or "%d.%d" when the release number is 0).
// Never fails.
void HaalVersienummer(std::string& versie);

// ---------------------------------------------------------------------------
// The per-user settings object.
// ---------------------------------------------------------------------------
// OpenLokaleIni gives the main window's settings object when a main window
// exists (the handle then does not own it), otherwise a new object on the
// per-user settings file (owned by the handle), made by the installed maker
// or else as a plain TMorvaneINI. SluitLokaleIni releases the handle; an object the handle owns is
// freed, the main window's never, whatever happened in between.
using LokaleIniMaker = std::function<std::shared_ptr<TMorvaneINI>()>;
// nullptr restores the plain TMorvaneINI.
void ZetLokaleIniMaker(LokaleIniMaker maker);
std::shared_ptr<TMorvaneINI> OpenLokaleIni();
void SluitLokaleIni(std::shared_ptr<TMorvaneINI>& ini);

// ---------------------------------------------------------------------------
// Message 1428: a bound value changed.
// ---------------------------------------------------------------------------
// The handler of a form: when the form is not already handling one, it
// marks itself busy, runs its change hook and clears the mark; when busy, it
// posts message 1428 to itself again (both parameters 0) so that the cycle
// runs once more afterwards. With alleenAlsGereed (the screens and dialogs)
// the hook runs only once the form has been marked ready.
class WijzigingsCyclus {
 public:
  WijzigingsCyclus(IZylForm& form, std::function<void()> wijzigHaak, bool alleenAlsGereed = false);
  // Handles one message 1428 (its parameters are not read).
  void Ontvang();
  bool Bezig() const { return bezig_; }
  void ZetGereed(bool gereed) { gereed_ = gereed; }
  bool Gereed() const { return gereed_; }

 private:
  IZylForm& form_;
  std::function<void()> haak_;
  bool alleenAlsGereed_;
  bool gereed_ = false;
  bool bezig_ = false;
};

// ---------------------------------------------------------------------------
// Message 1442: an own input control got the focus.
// ---------------------------------------------------------------------------
// The main window remembers the control last reported; a different control
// is remembered and handed to the current screen's hook.
class ControlFocusVolger {
 public:
  // Returns true when the control differs from the last one (the hook ran).
  bool Meld(const void* control, const std::function<void(const void*)>& schermHaak);
  const void* Laatste() const { return laatste_; }
  // Forgets the control (when it is destroyed or the screen changes).
  void Vergeet() { laatste_ = nullptr; }

 private:
  const void* laatste_ = nullptr;
};

// ---------------------------------------------------------------------------
// Help.
// ---------------------------------------------------------------------------
// The program's current help keyword; the check list writes it before it
// asks a form for help.
extern std::string HuidigHelpTrefwoord;

struct HelpDoel {
  enum Soort { Context, OnderwerpMetAnker, Trefwoord } soort = Context;
  int context = 0;          // Context: the form's help context
  std::string onderwerp;    // OnderwerpMetAnker: the topic before '#'
  std::string anker;        //                    and the anchor after it
  std::string trefwoord;    // Trefwoord: a jump to the keyword
};
// What ToonHelpOnderwerp shows: the form's help context when the keyword is
// empty; the topic and anchor when it contains '#'; else the keyword.
HelpDoel BepaalHelpDoel(const std::string& trefwoord, int helpContext);

// ---------------------------------------------------------------------------
// Settings of the main window that reach the controls.
// ---------------------------------------------------------------------------
// The currency text: the euro sign, or a single blank when the setting
// hides the currency.
void ZetValutaTeken(bool verbergValuta);

// The five program-wide label colours.
struct LabelKleuren {
  TColor Tekst = 0x000000;
  TColor Kop = 0x800000;
  TColor Hyperlink = 0xFF0000;
  TColor Attentie = 0x000080;
  TColor MuisOver = 0xFF0000;
};
const LabelKleuren& HuidigeLabelKleuren();
// Stores the colours and tells every listener (the labels re-apply their
// style).
void ZetLabelKleuren(const LabelKleuren& kleuren);
// Returns a number for VerwijderLabelKleurLuisteraar.
int VoegLabelKleurLuisteraarToe(std::function<void(const LabelKleuren&)> luisteraar);
void VerwijderLabelKleurLuisteraar(int nummer);

// ---------------------------------------------------------------------------
// The current return file.
// ---------------------------------------------------------------------------
}  // namespace ZylForms

// Folder and name of the current return file, without extension; empty
// when no return is open.
extern std::string HuidigBestand;

namespace ZylForms {

// ---------------------------------------------------------------------------
// Hooks of a screen (empty in the base form). The personal-data screen
// fills them with the return's set-up, reset, reading and writing.
// ---------------------------------------------------------------------------
class SchermHaken {
 public:
  virtual ~SchermHaken() = default;
  virtual void NaAanmaken() {}      // once, at the end of the construction
  virtual void VoorVernietigen() {} // first thing in the destructor
  virtual void Reset() {}           // screen initialised, or return closed
  // A return is about to be opened from naam (without extension): what the
  // screen reads of it is read aside, and a file that is refused throws
  // here, while the open return is still whole and untouched.
  virtual void LeesVooraf(const std::string& naam) { (void)naam; }
  // What LeesVooraf read aside is not going to be opened.
  virtual void VergeetVooraf() {}
  virtual void Laad() {}            // a return is opened (takes over what was read aside)
  // The return is saved; the screen that writes the return file hands
  // voorPlaatsen to its writer (SchrijfAangiftebestand), as the form that
  // holds the return's mark gave it.
  virtual void Bewaar(const TVoorPlaatsen& voorPlaatsen) { (void)voorPlaatsen; }
};

// The initialisation of a screen: the reset hook, then, when HuidigBestand
// is not empty, the load hook. When loading throws, the reset hook runs
// again, HuidigBestand is emptied and the exception goes on.
void InitSubFormHaken(SchermHaken& haken);

// The save hook's first step: HuidigBestand trimmed of blanks at both
// ends, stored back, and returned.
std::string TrimHuidigBestand();

}  // namespace ZylForms

namespace ZylForms {

// ---------------------------------------------------------------------------
// The shared dialogs as the plain layers (print, sending) reach them: the
// results window, the choice dialogs, the progress window and the wait
// cursor. The form framework installs its windows; tests install fakes;
// without one installed nothing is shown and every choice is cancelled.
// ---------------------------------------------------------------------------
class IFormDiensten {
 public:
  virtual ~IFormDiensten() = default;
  virtual void ToonResultaten(const std::vector<std::string>& lijst, const std::string& titel) = 0;
  // The chosen index and its text, or -1.
  virtual int MaakKeuze(const std::string& toelichting, const std::string& titel,
                        const std::vector<std::string>& keuzes, bool verplicht, int startIndex,
                        std::string& gekozen) = 0;
  // A choice from a drop-down list; index preselected on entry, chosen on OK.
  virtual bool ComboKeuze(const std::string& caption, const std::string& titel, const std::string& uitleg,
                          const std::vector<std::string>& lijst, int& index) = 0;
  virtual void InitVoortgang(const std::string& melding, int max, bool toonStop) = 0;
  // 0: one step further.
  virtual void ZetVoortgang(int positie) = 0;
  virtual void SluitVoortgang() = 0;
  virtual void ZandloperAan() = 0;
  virtual void ZandloperUit() = 0;
};

// Not owned; nullptr restores the silent default.
void ZetFormDiensten(IFormDiensten* diensten);
IFormDiensten& FormDiensten();

}  // namespace ZylForms
