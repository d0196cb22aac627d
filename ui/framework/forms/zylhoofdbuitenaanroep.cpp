// The main window's part of the start by an outside caller: the check at
// the end of the start-up, the checks on activation, the arguments of a
// later start, and the end of input when the application loses focus.
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "foundation/settingspair.h"
#include "foundation/logfile.h"
#include "ui/framework/forms/buitenaanroep.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

ZylForms::TBuitenAanroep& TZylHoofdForm::BuitenAanroep() {
  if (buitenAanroep_) return *buitenAanroep_;
  ZylForms::TBuitenAanroep::Haken h;
  h.ModaalOpen = [this] { return QApplication::activeModalWidget() != nullptr || BovensteDialoog(); };
  h.AutoOpen = [this](const ZylForms::THandOver& o, TTermijn& termijn) {
    // The caller's name is only ever a path to read: made absolute and
    // handed to the file flow, which asks to save the open return first.
    ZylForms::THandOver b = o;
    std::error_code ec;
    std::string pad = std::filesystem::absolute(o.Bestand, ec).string();
    if (ec) pad = o.Bestand;
    // Named as given when it is no return at all, before the question
    // whether to save the open one.
    const TGegevenBestand gegeven = ToetsGegevenBestand(pad);
    if (!gegeven.Weigering.empty()) {
      platform::messages().show(gegeven.Weigering, gegeven.Soort, platform::mbOK, 0);
      return false;
    }
    b.Bestand = gegeven.Naam;
    return ZylForms::AutoOpen(
        *this, b, [this, &termijn] { return VraagOmOpTeSlaan(termijn, TNaVraag::BlijftOpen); },
        [this, &termijn](const std::string& f) { return Leesgegevens(f, termijn); });
  };
  h.BrengNaarVoorgrond = [this] { ZylForms::BrengNaarVoorgrond(this); };
  h.OpenBestandNaVraag = [this](const std::string& f, TTermijn& termijn) {
    if (OpenBestandNaVraag(f, termijn)) StartEersteSubForm();
  };
  h.SchermActivatie = [this] {
    if (TZylSubForm* s = HuidigeSubForm()) s->DoApplicationActivate();
  };
  h.Nu = [this] { return buitenKlok_ ? buitenKlok_() : std::chrono::system_clock::now(); };
  buitenAanroep_ = std::make_unique<ZylForms::TBuitenAanroep>(inibestand_.get(),
                                                              iniConst_.Sectie(), std::move(h));
  buitenAanroep_->ZetArgumenten(argumenten_);
  return *buitenAanroep_;
}

bool TZylHoofdForm::CheckAutoOpenBestand() { return BuitenAanroep().StartPolling(); }

void TZylHoofdForm::VerwerkTweedeStart(const std::vector<std::string>& args) {
  // Handed over while a window is open over the program: carried out once
  // it has closed, so that a named file is not lost.
  if (QApplication::activeModalWidget() || BovensteDialoog()) {
    QTimer::singleShot(500, this, [this, args] { VerwerkTweedeStart(args); });
    return;
  }
  BuitenAanroep().VerwerkTweedeStart(args);
}

void TZylHoofdForm::OnApplicationActivate() {
  if (buitenAanroep_) buitenAanroep_->OnApplicationActivate();
}

void TZylHoofdForm::OnApplicationDeActivate() {
  try {
    if (TZylSubForm* s = HuidigeSubForm()) s->BeeindigSchermInvoer();
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(std::string("De invoer in het scherm kon niet worden afgerond toen het programma naar de achtergrond ging:\r\n") + e.what(), false);
  }
}
