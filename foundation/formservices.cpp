/*
 * Keeps the program-wide state through which the plain layers reach the main window, the settings
 * object, the label colours, the current return's name and the shared dialogs. The main window and
 * the dialog services are set from outside as plain pointers that are not owned; the version text,
 * the settings object and the dialogs each have a fallback for when none is set. The change cycle,
 * the focus report and the help target are small decisions that act only through the form, hook or
 * arguments handed to them.
 */
#include "foundation/formservices.h"

#include <atomic>
#include <map>

#include "foundation/inifiles.h"
#include "foundation/sysinfo.h"
#include "foundation/valuekinds.h"
#include "platform/buildinfo.h"
#include "platform/codec1252.h"

std::string HuidigBestand;

namespace ZylForms {

namespace {
// Read by the log from worker threads too.
std::atomic<IZylHoofdForm*> gHoofdForm{nullptr};

// A static inside the function is built at the first call, so a maker can be installed during
// start-up whatever the order in which globals are initialised.
LokaleIniMaker& iniMaker() {
  static LokaleIniMaker maker;
  return maker;
}

struct KleurStaat {
  LabelKleuren kleuren;
  // Ordered by number, so listeners are called in the order in which they were added.
  std::map<int, std::function<void(const LabelKleuren&)>> luisteraars;
  // Only counts up: the number of a removed listener is not given out again, and removing it twice
  // cannot hit a later one.
  int volgende = 1;
};
KleurStaat& kleurStaat() {
  static KleurStaat s;
  return s;
}
}  // namespace

std::string HuidigHelpTrefwoord;

void ZetHoofdForm(IZylHoofdForm* hoofdForm) { gHoofdForm = hoofdForm; }
IZylHoofdForm* HoofdForm() { return gHoofdForm; }

void HaalVersienummer(std::string& versie) {
  try {
    if (IZylHoofdForm* hoofd = gHoofdForm.load()) {
      versie = hoofd->Versie();
      return;
    }
  } catch (...) {
    // falls back to the program's own version
  }
  try {
    versie = wtAlg32::GetBestandsVersie("");
    // An empty version text counts as a failure too and leads on to the build constants below.
    if (!versie.empty()) return;
  } catch (...) {
  }
  versie = wtAlg32::VersieTekst(platform::kVersionMajor, platform::kVersionMinor, platform::kVersionPatch);
}

void ZetLokaleIniMaker(LokaleIniMaker maker) { iniMaker() = std::move(maker); }

std::shared_ptr<TMorvaneINI> OpenLokaleIni() {
  if (IZylHoofdForm* hoofd = gHoofdForm.load()) {
    TMorvaneINI* eigen = hoofd->LokaleIni();
    // The empty deleter lets callers treat both kinds of handle alike: resetting this one leaves
    // the main window's object alive.
    if (eigen) return std::shared_ptr<TMorvaneINI>(eigen, [](TMorvaneINI*) {});  // not owned
  }
  if (iniMaker()) return iniMaker()();
  return std::make_shared<TMorvaneINI>();  // the per-user settings file
}

void SluitLokaleIni(std::shared_ptr<TMorvaneINI>& ini) { ini.reset(); }

// ---------------------------------------------------------------------------

WijzigingsCyclus::WijzigingsCyclus(IZylForm& form, std::function<void()> wijzigHaak,
                                   bool alleenAlsGereed)
    : form_(form), haak_(std::move(wijzigHaak)), alleenAlsGereed_(alleenAlsGereed) {}

void WijzigingsCyclus::Ontvang() {
  // Reached when the hook itself changes a bound value. Posting instead of calling keeps the hook
  // from nesting; the queued message is handled after the current run.
  if (bezig_) {
    form_.PostMessage(wtAlgAll::WM_WAARDE_GEWIJZIGD, 0, 0);
    return;
  }
  // The destructor clears the mark on each way out, also when the hook throws; otherwise later
  // messages would only be posted again and the hook would never run.
  struct Markering {
    bool& b;
    explicit Markering(bool& v) : b(v) { b = true; }
    ~Markering() { b = false; }
  } markering(bezig_);
  // A change that arrives before the form is ready is dropped, not kept for later.
  if (alleenAlsGereed_ && !gereed_) return;
  if (haak_) haak_();
}

bool ControlFocusVolger::Meld(const void* control,
                              const std::function<void(const void*)>& schermHaak) {
  if (control == laatste_) return false;
  // Stored before the hook runs, so a hook that causes the same control to be reported again does
  // not start itself anew.
  laatste_ = control;
  if (schermHaak) schermHaak(control);
  return true;
}

HelpDoel BepaalHelpDoel(const std::string& trefwoord, int helpContext) {
  HelpDoel d;
  if (trefwoord.empty()) {
    d.soort = HelpDoel::Context;
    d.context = helpContext;
  } else if (auto p = trefwoord.find('#'); p != std::string::npos) {
    // Splits at the first '#': "a#b#c" gives topic "a" and anchor "b#c".
    d.soort = HelpDoel::OnderwerpMetAnker;
    d.onderwerp = trefwoord.substr(0, p);
    d.anker = trefwoord.substr(p + 1);
  } else {
    d.soort = HelpDoel::Trefwoord;
    d.trefwoord = trefwoord;
  }
  return d;
}

void ZetValutaTeken(bool verbergValuta) {
  wtAlgAll::ValutaTeken = verbergValuta ? std::string(" ") : platform::W("€");
}

const LabelKleuren& HuidigeLabelKleuren() { return kleurStaat().kleuren; }

void ZetLabelKleuren(const LabelKleuren& kleuren) {
  auto& s = kleurStaat();
  s.kleuren = kleuren;
  const auto luisteraars = s.luisteraars;  // a listener may remove itself
  // Runs over the copy, so a listener added during this round is first called at the next change
  // of colours.
  for (const auto& [nr, l] : luisteraars)
    if (l) l(s.kleuren);
}

int VoegLabelKleurLuisteraarToe(std::function<void(const LabelKleuren&)> luisteraar) {
  auto& s = kleurStaat();
  const int nr = s.volgende++;
  s.luisteraars[nr] = std::move(luisteraar);
  return nr;
}

void VerwijderLabelKleurLuisteraar(int nummer) { kleurStaat().luisteraars.erase(nummer); }

void InitSubFormHaken(SchermHaken& haken) {
  haken.Reset();
  if (HuidigBestand.empty()) return;
  try {
    haken.Laad();
  } catch (...) {
    // The file that failed is forgotten even when the reset fails too, so
    // that no other screen tries to load it again.
    struct Vergeet {
      ~Vergeet() { HuidigBestand.clear(); }
    } vergeet;
    haken.Reset();
    throw;
  }
}

// Only blanks are trimmed, not tabs. For "  a b " b is 2 and e is 4, so substr(2, 3) keeps "a b";
// a name of blanks alone becomes empty, which means no return is open.
std::string TrimHuidigBestand() {
  const auto b = HuidigBestand.find_first_not_of(' ');
  if (b == std::string::npos) {
    HuidigBestand.clear();
  } else {
    const auto e = HuidigBestand.find_last_not_of(' ');
    HuidigBestand = HuidigBestand.substr(b, e - b + 1);
  }
  return HuidigBestand;
}

}  // namespace ZylForms

namespace ZylForms {
namespace {

// Stands in while no dialogs are installed, so callers need no null test. A choice comes back as
// cancelled, with the text or index argument left as the caller set it.
class StilleDiensten : public IFormDiensten {
 public:
  void ToonResultaten(const std::vector<std::string>&, const std::string&) override {}
  int MaakKeuze(const std::string&, const std::string&, const std::vector<std::string>&, bool, int,
                std::string&) override {
    return -1;
  }
  bool ComboKeuze(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&,
                  int&) override {
    return false;
  }
  void InitVoortgang(const std::string&, int, bool) override {}
  void ZetVoortgang(int) override {}
  void SluitVoortgang() override {}
  void ZandloperAan() override {}
  void ZandloperUit() override {}
};

StilleDiensten stilleDiensten_;
IFormDiensten* formDiensten_ = nullptr;

}  // namespace

void ZetFormDiensten(IFormDiensten* diensten) { formDiensten_ = diensten; }
// Decided at each call; a reference kept from before ZetFormDiensten still points to the earlier
// object.
IFormDiensten& FormDiensten() { return formDiensten_ != nullptr ? *formDiensten_ : stilleDiensten_; }

}  // namespace ZylForms
