#pragma once
// A main window for the settings and file-flow tests: the program's
// constants, one screen "Personalia" whose hooks read and write a small
// return file (atomically, as the real return file is written), scripted
// file dialogs and a settings world of its own.
#include <QApplication>
#include <deque>
#include <memory>
#include <stdexcept>
#include <functional>
#include <string>
#include <utility>

#include "foundation/gui/screen.h"
#include "foundation/inifiles.h"
#include "foundation/shellfolders.h"
#include "foundation/valuekinds.h"
#include "platform/atomicfile.h"
#include "platform/beep.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"
#include "tests/ui/framework/fakes/fakecontrols.h"
#include "tests/ui/framework/fakes/fakeforms.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"

namespace fakes {

// The return "held" by the test screen.
struct KleineAangifte {
  std::string inhoud;
  int gelezen = 0;
  int geschreven = 0;
};
inline KleineAangifte& Aangifte() {
  static KleineAangifte a;
  return a;
}

class BestandsHaken : public ZylForms::SchermHaken {
 public:
  void Reset() override { Aangifte().inhoud.clear(); }
  // Like the return reader: a file is read aside and taken over whole or
  // not at all.
  void LeesVooraf(const std::string& naam) override {
    VergeetVooraf();
    vooraf_ = Lees(naam);
    voorafNaam_ = naam;
    heeftVooraf_ = true;
  }
  void VergeetVooraf() override {
    heeftVooraf_ = false;
    vooraf_.clear();
    voorafNaam_.clear();
  }
  void Laad() override {
    const std::string inhoud = heeftVooraf_ && voorafNaam_ == HuidigBestand ? vooraf_ : Lees(HuidigBestand);
    VergeetVooraf();
    Aangifte().inhoud = inhoud;
    // A step after the read that fails: part of the data is in.
    if (Aangifte().inhoud.rfind("HALF", 0) == 0) throw EZylFouten("herberekening mislukt");
    ++Aangifte().gelezen;
  }
  // Run once just before the next save's new file takes its name (another
  // program's step in that moment).
  inline static std::function<void()> voorPlaatsenStap;
  // Under the file's real name, as the return file is saved: the new file
  // is marked as open before it bears the name.
  void Bewaar(const TVoorPlaatsen& voorPlaatsen) override {
    platform::AtomicFileWriter schrijver(::HoofdForm->EchteBestandsnaam(HuidigBestand + ".E21A"), 0600);
    schrijver.write("AANGIFTE:" + Aangifte().inhoud);
    schrijver.commit([&](int fd) {
      if (voorPlaatsenStap) std::exchange(voorPlaatsenStap, nullptr)();
      platform::ReplaceCheck voorVervangen;
      std::function<void()> naPlaatsen;
      if (voorPlaatsen) voorPlaatsen({fd, schrijver.folderFd(), schrijver.targetName(), voorVervangen, naPlaatsen});
      schrijver.replaceOnlyIf(std::move(voorVervangen));
      schrijver.whenPlaced(std::move(naPlaatsen));
    });
    ++Aangifte().geschreven;
  }

 private:
  static std::string Lees(const std::string& naam) {
    std::string bytes;
    if (!platform::readWholeFile(naam + ".E21A", bytes) && !platform::readWholeFile(naam + ".e21a", bytes))
      throw EZylFouten("kan niet lezen");
    if (bytes.rfind("AANGIFTE:", 0) != 0) throw ENietGelezen("beschadigd bestand");
    if (bytes.size() > 1024 * 1024) throw ENietGelezen("te groot voor een aangifte");
    return bytes.substr(9);
  }
  bool heeftVooraf_ = false;
  std::string vooraf_, voorafNaam_;
};

class BestandsScherm : public FakeB {
 public:
  BestandsScherm() { ZetHaken(std::make_unique<BestandsHaken>()); }
};

class BestandsHoofd : public TZylHoofdForm {
 public:
  BestandsHoofd() { ZetVersieTekst("21.1.0"); }
  void InitIniConst() override {
    IniConst().Toepassing = "Boedix2021";
    TZylHoofdForm::InitIniConst();
    IniConst().Titel = "Vadavizu ridaderorive";
    IniConst().LangeTitel = "Vadavizu ridaderorive 2021";
    IniConst().VorigeEditie = "Boedix2020";
    IniConst().Extensie = "E21A";
  }
  void RegistreerSubForms() override {
    RegistreerSubForm("Personalia", [](QWidget*) -> TZylSubForm* { return new BestandsScherm(); },
                      GetSubFormPaneel());
  }
  void ZetAfgesloten() { ZetSluiten(); }
  int menuOpbouw = 0;
  void WijzigBestandsMenu() override { ++menuOpbouw; }
  std::vector<std::string> feed;
  void StartNieuwsFeed(const std::string& p) override { feed.push_back(p); }
};

// File dialogs that answer from a script: a name (OK) or "" (Cancel).
class DialoogScript : public ZylForms::IBestandsDialoog {
 public:
  std::deque<std::string> antwoorden;
  std::vector<ZylForms::TBestandsDialoogVraag> vragen;
  bool Kies(const ZylForms::TBestandsDialoogVraag& v, std::string& gekozen) override {
    vragen.push_back(v);
    if (antwoorden.empty()) return false;
    gekozen = antwoorden.front();
    antwoorden.pop_front();
    return !gekozen.empty();
  }
  // The question whether to replace a file there: Ja unless a Nee is
  // queued.
  std::vector<std::string> vervangVragen;
  std::deque<bool> vervangAntwoorden;
  bool MagVervangen(const std::string& naam, int) override {
    vervangVragen.push_back(naam);
    if (vervangAntwoorden.empty()) return true;
    const bool ja = vervangAntwoorden.front();
    vervangAntwoorden.pop_front();
    return ja;
  }
};

// A screen of 1920 x 1080 at 96 dpi in true colour.
struct VastScherm : wtAlgAll::SchermInfo {
  VastScherm() { wtAlgAll::ZetSchermInfo(this); }
  ~VastScherm() override { wtAlgAll::ZetSchermInfo(nullptr); }
  int Breedte() const override { return 1920; }
  int Hoogte() const override { return 1080; }
  int BitsPerPixel() const override { return 32; }
  int PixelsPerInch() const override { return 96; }
};

// The settings world, the scripted boxes, dialogs and beeps, and the main
// window (made, not yet started).
class BestandsWereld {
 public:
  XdgOmgeving xdg;
  VastScherm scherm;
  Omgeving omgeving;
  platform::RecordingMessageService meldingen;
  platform::CountingBeeper piep;
  DialoogScript dialoog;
  std::unique_ptr<BestandsHoofd> hoofd;
  std::string map;

  // t with every '@' replaced by the returns' folder.
  std::string InDeMap(std::string t) const {
    for (std::size_t i; (i = t.find('@')) != std::string::npos;) t.replace(i, 1, map);
    return t;
  }

  BestandsWereld() {
    platform::setMessageService(&meldingen);
    platform::setBeepService(&piep);
    ZylForms::ZetBestandsDialoog(&dialoog);
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    map = xdg.map("aangiften") + "/";
    Aangifte() = KleineAangifte{};
    GegevensGewijzigd = false;
    HuidigBestand.clear();
    DirDitJaar.clear();
    HelpBestandsnaam.clear();
    Venstermaten = TVenstermaten{};
  }
  ~BestandsWereld() {
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(nullptr);
    platform::setBeepService(nullptr);
    platform::setMessageService(nullptr);
    GegevensGewijzigd = false;
    HuidigBestand.clear();
  }
  std::string lokaal() const { return wtAlg32::GetLokaleIniNaam(); }
  // Makes the window and runs its start-up with these arguments.
  BestandsHoofd& Start(std::vector<std::string> argumenten = {}) {
    hoofd.reset(MaakForm<BestandsHoofd>());
    hoofd->ZetOpstartArgumenten(std::move(argumenten));
    hoofd->BouwZyl();
    return *hoofd;
  }
  // A return file holding this text.
  std::string Bestand(const std::string& naam, const std::string& inhoud) {
    XdgOmgeving::schrijf(map + naam, "AANGIFTE:" + inhoud);
    return map + naam;
  }
  std::vector<std::string> Teksten() const {
    std::vector<std::string> t;
    for (const auto& c : meldingen.calls()) t.push_back(c.text);
    return t;
  }
};

}  // namespace fakes
