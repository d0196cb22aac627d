#pragma once
// The main window in a temporary home with the dialogs of this folder
// registered, a scripted file dialog and folder chooser, and a helper that
// runs steps inside a modal dialog once it is shown.
#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/wachttot.h"
#include "tests/ui/screens/dialogs/mapkeuze_fake.h"
#include "tests/ui/screens/main/erfmain_fixture.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/screens/dialogs/convertdlg.h"
#include "ui/screens/dialogs/kantoordlg.h"
#include "ui/screens/personalia/personalia.h"

namespace dialoogtest {

// The file dialog: answers from a list ("" cancels) and keeps the questions.
struct BestandsKeuze : ZylForms::IBestandsDialoog {
  std::vector<std::string> antwoorden;
  std::vector<ZylForms::TBestandsDialoogVraag> vragen;
  bool Kies(const ZylForms::TBestandsDialoogVraag& v, std::string& gekozen) override {
    vragen.push_back(v);
    if (antwoorden.empty()) return false;
    const std::string a = antwoorden.front();
    antwoorden.erase(antwoorden.begin());
    if (a.empty()) return false;
    gekozen = a;
    return true;
  }
};

// A folder of n characters with its closing '/' (or a little longer when
// basis is already near n), made on disk below basis.
inline std::string MaakMapVanLengte(const std::string& basis, std::size_t n) {
  std::string map = basis;
  if (map.size() + 2 > n) map += "Kantoor/";
  while (map.size() < n) {
    const std::size_t rest = n - map.size();
    const std::size_t stuk = rest > 61 ? 59 : rest - 1;
    map += std::string(stuk, static_cast<char>('a' + map.size() % 26)) + "/";
  }
  std::filesystem::create_directories(map);
  return map;
}

struct DialoogWereld : erftest::ErfMainWereld {
  BestandsKeuze bestanden;
  MapKeuze mappen;
  DialoogWereld() {
    ErfDialogen::RegistreerSchermFabriek("Personalia", [](QWidget* e) -> TZylSubForm* { return new TfPersonalia(e); });
    ErfDialogen::RegistreerDialoogFabriek("TConvertDlg", [](QWidget* e) -> TZylDlgForm* { return new TConvertDlg(e); });
    ErfDialogen::RegistreerDialoogFabriek("TdlgKantoor", [](QWidget* e) -> TZylDlgForm* { return new TdlgKantoor(e); });
    ZylForms::ZetBestandsDialoog(&bestanden);
  }
  ~DialoogWereld() override {
    if (hoofd) hoofd->ZetSluiten();
    hoofd.reset();
    ZylForms::ZetBestandsDialoog(nullptr);
    if (wtAlg32::Varlijst) wtAlg32::Varlijst->MaakLeeg();
    returndata::WisAangifte();
    returndata::WisSpecificatieregels();
  }
  // Adds lines to the program section of the per-user settings (before Maak).
  void Instellingen(const std::string& regels) {
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(), regels);
  }
  void MaakEnToon() {
    Maak();
    hoofd->resize(1200, 900);
    hoofd->show();
    paginawandeling::Wacht();
  }
  // Triggers the action and runs stap inside the modal dialog of class T
  // once it is shown; a dialog still open afterwards is cancelled. True
  // when the dialog was reached.
  template <class T>
  bool InDialoog(const char* actie, const std::function<void(T*)>& stap) {
    const ModaalWacht wacht = ZodraModaal<T>([&](T* d) {
      paginawandeling::Wacht();
      stap(d);
      if (QApplication::activeModalWidget() == d && d->isVisible()) d->reject();
    });
    A(actie)->trigger();
    paginawandeling::Wacht();
    return wacht.Gedaan();
  }
};

}  // namespace dialoogtest
