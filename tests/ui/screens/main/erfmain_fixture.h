#pragma once
// A main window in a settings world of the test's own: no feed at start,
// recorded messages, help and web addresses, and fake dialogs by class name
// that record their start and close themselves.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "tests/foundation/xdg_omgeving.h"
#include "ui/framework/forms/helpviewer.h"
#include "returndata/records/returndata.h"
#include "returndata/records/returnfile.h"
#include "tests/support/wachttot.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/framework/forms/zylform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"

namespace erftest {

struct Start {
  std::string klasse;
  std::intptr_t parameter;
};
inline std::vector<Start>& Starts() {
  static std::vector<Start> s;
  return s;
}

// A dialog of another part: records its class and start parameter and
// closes itself once shown; the warnings dialog answers as set.
class KlasseDlg : public TZylDlgForm {
 public:
  KlasseDlg(QWidget* eigenaar, std::string klasse) : TZylDlgForm(eigenaar), klasse_(std::move(klasse)) {}
  void Initialiseer(std::intptr_t p) override { Starts().push_back({klasse_, p}); }
  static inline bool geannuleerd = false;
  static inline bool magVerzenden = true;

 protected:
  void showEvent(QShowEvent* e) override {
    TZylDlgForm::showEvent(e);
    QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
  }

 private:
  std::string klasse_;
};

// The personal-data screen as far as the return file goes: it resets,
// reads and writes the program's return, with one page.
class AangifteScherm : public TZylSubForm {
 public:
  explicit AangifteScherm(QWidget* ouder) : TZylSubForm(ouder) {
    setObjectName("Personalia");
    resize(400, 300);
    struct Haken : ZylForms::SchermHaken {
      void Reset() override { returndata::WisAangifte(); }
      void Laad() override {
        int status = 0;
        returndata::LeesAangiftebestand(HuidigBestand, "", status);
      }
      void Bewaar(const TVoorPlaatsen& voorPlaatsen) override {
        returndata::SchrijfAangiftebestand(ZylForms::TrimHuidigBestand(), "", voorPlaatsen);
      }
    };
    ZetHaken(std::make_unique<Haken>());
  }
};

inline void RegistreerAangifteScherm() {
  ErfDialogen::RegistreerSchermFabriek("Personalia",
                                       [](QWidget* o) -> TZylSubForm* { return new AangifteScherm(o); });
}

inline void RegistreerKlasse(const std::string& klasse) {
  // The warnings dialog through its starter: a fake dialog started modally
  // with the mode, answering as set.
  if (klasse == "TdlgErfLetOp") {
    ErfDialogen::RegistreerLetOpStarter([](TZylHoofdForm& h, int modus) {
      h.StartModaal([](QWidget* e) -> TZylDlgForm* { return new KlasseDlg(e, "TdlgErfLetOp"); },
                    [](TZylDlgForm*) {}, modus);
      return ErfDialogen::TLetOpUitslag{KlasseDlg::geannuleerd, KlasseDlg::magVerzenden};
    });
    return;
  }
  ErfDialogen::RegistreerDialoogFabriek(
      klasse, [klasse](QWidget* e) -> TZylDlgForm* { return new KlasseDlg(e, klasse); });
}

class HelpOpname : public ZylForms::IHelpViewer {
 public:
  void ToonOnderwerp(const std::string& o, const std::string& a) override { gevraagd.push_back(o + "#" + a); }
  void ToonTrefwoord(const std::string& t) override { gevraagd.push_back(t); }
  void ToonContext(int c) override { gevraagd.push_back(std::to_string(c)); }
  std::vector<std::string> gevraagd;
};

// Closes the next modal window that opens (a real dialog of the program)
// and counts it; the watch ends with the ModaalSluiter.
struct ModaalSluiter {
  int gesloten = 0;
  std::vector<std::string> klassen;
  ModaalWacht wacht;
  void Wacht() {
    wacht = ZodraModaal([this](QWidget* w) {
      ++gesloten;
      klassen.push_back(w->metaObject()->className());
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
  }
};

struct ErfMainWereld : ::testing::Test {
  XdgOmgeving xdg;
  platform::ScopedRecordingMessages berichten;
  HelpOpname help;
  std::vector<QUrl> geopend;
  std::unique_ptr<TfErfMain> hoofd;

  ErfMainWereld() {
    // Every case starts from an empty return, as the program does, whatever
    // an earlier case of the process left in it.
    returndata::WisAangifte();
    XdgOmgeving::schrijf(xdg.tmp.file("bin/Boedix2021.htm"), "<html></html>");
    XdgOmgeving::schrijf(wtAlg32::GetLokaleIniNaam(), "[Boedix2021]\nRSS Productservice mode=0\n");
    ErfDialogen::WisFabrieken();
    Starts().clear();
    KlasseDlg::geannuleerd = false;
    KlasseDlg::magVerzenden = true;
    ZylForms::ZetHelpViewer(&help);
  }
  ~ErfMainWereld() override {
    hoofd.reset();
    ZylForms::ZetHelpViewer(nullptr);
    ErfDialogen::WisFabrieken();
    GegevensGewijzigd = false;
    HuidigBestand.clear();
  }
  void Maak() {
    hoofd.reset(MaakForm<TfErfMain>());
    hoofd->ZetUrlOpener([this](const QUrl& u) {
      geopend.push_back(u);
      return true;
    });
    berichten.service.clear();
  }
  QAction* A(const char* naam) {
    QAction* a = hoofd->Actie(naam);
    EXPECT_NE(a, nullptr) << naam;
    return a;
  }
  std::vector<std::string> Teksten() const {
    std::vector<std::string> t;
    for (const auto& c : berichten.service.calls()) t.push_back(c.text);
    return t;
  }
};

}  // namespace erftest
