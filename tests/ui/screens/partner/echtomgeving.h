#pragma once
// The partner dialog over the program's return, with a recording main
// window for the acquirers' part and the return's partner blocks known to
// the page walker.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "foundation/formservices.h"
#include "platform/messages.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"
#include "tests/ui/screens/support/paginawandelaar.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/nbtabset.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/partner/echtdlg.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"

namespace echttest {

struct FakeHoofd : verkrijgers::IVerkrijgersHoofd {
  int groep = 0;
  int nummer = 1;
  int kapitaliseren = 0;
  int naslag = 0;
  int VerkrijgerGroep() const override { return groep; }
  void ZetVerkrijgerGroep(int g) override { groep = g; }
  int VerkrijgerNummer() const override { return nummer; }
  void ZetVerkrijgerNummer(int n) override { nummer = n; }
  void VerversHuidigScherm() override {}
  void StartSubForm(const std::string&, int) override {}
  void Kapitaliseren() override { ++kapitaliseren; }
  void Naslagwerk() override { ++naslag; }
};

// The return's partner blocks by the names of the walker's table.
inline void RegistreerBlokken() {
  using returndata::ReturnData;
  namespace W = paginawandeling;
  W::RegistreerBlok("LegatenPartner", [](ReturnData& rd, int e) { return rd.LegatenPartner.entry(e).data(); });
  W::RegistreerBlok("InTeBrengen", [](ReturnData& rd, int e) { return rd.InTeBrengenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("LegatenAnderen", [](ReturnData& rd, int e) { return rd.LegatenAnderenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("Landgoederen", [](ReturnData& rd, int e) { return rd.LandgoederenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("OnroerendeZaken", [](ReturnData& rd, int e) { return rd.OnroerendeZaakTabel.entry(e).data(); });
  W::RegistreerBlok("Verzekeringen", [](ReturnData& rd, int e) { return rd.VerzekeringenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("FictieBezit", [](ReturnData& rd, int e) { return rd.FictieBezitLangstlevende.entry(e).data(); });
  W::RegistreerBlok("Overdrachten", [](ReturnData& rd, int e) { return rd.OverdrachtenMetVruchtgebruik.entry(e).data(); });
  W::RegistreerBlok("Woning", [](ReturnData& rd, int) { return rd.WoningLangstlevende.data(); });
  W::RegistreerBlok("WoningOverdracht", [](ReturnData& rd, int) { return rd.WoningOverdracht.data(); });
  W::RegistreerBlok("Leveringen", [](ReturnData& rd, int e) { return rd.LeveringenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("Bedingen", [](ReturnData& rd, int e) { return rd.OvernamebedingenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("Pensioenen", [](ReturnData& rd, int e) { return rd.PensioenenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("Ondernemingen", [](ReturnData& rd, int e) { return rd.OndernemingTabel.entry(e).data(); });
  W::RegistreerBlok("Bor", [](ReturnData& rd, int e) { return rd.OndernemingsvermogenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("Overnames", [](ReturnData& rd, int e) { return rd.OvernamesLangstlevende.entry(e).data(); });
  W::RegistreerBlok("Elders", [](ReturnData& rd, int e) { return rd.EldersLangstlevende.entry(e).data(); });
}

// The main window's base and the return; each test opens its dialog.
struct Omgeving {
  platform::ScopedRecordingMessages berichten;
  FakeHoofd hoofd;
  returndata::ReturnData& rd = returndata::aangifte();
  std::unique_ptr<TZylHoofdForm> venster;
  TZylHoofdForm* oudHoofd = ::HoofdForm;
  std::unique_ptr<TfEchtDlg> dlg;

  Omgeving() {
    HuidigBestand.clear();
    returndata::MaakVerkrijgers();
    returndata::WisAangifte();
    verkrijgers::ZetVerkrijgersHoofd(&hoofd);
    venster.reset(MaakForm<TZylHoofdForm>());
    ::HoofdForm = venster.get();
  }
  ~Omgeving() {
    if (dlg) {
      dlg->hide();
      dlg.reset();
    }
    ::HoofdForm = oudHoofd;
    venster.reset();
    verkrijgers::ZetVerkrijgersHoofd(nullptr);
    wtAlg32::Varlijst->MaakLeeg();
    GegevensGewijzigd = false;
    UpdateNodig = false;
    PartnerIsVerkrijger = false;
    returndata::WisAangifte();
  }
  void Open() {
    dlg.reset(new TfEchtDlg(venster.get()));
    dlg->Bouw();
    dlg->resize(1100, 850);
    dlg->show();
    dlg->activateWindow();
    (void)QTest::qWaitForWindowActive(dlg.get());
    paginawandeling::Wacht();
  }
  template <class T = QWidget>
  T* Control(const std::string& id) const {
    return dlg->findChild<T*>(QString::fromStdString(id));
  }
  void Toets(int toets, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : dlg.get(), static_cast<Qt::Key>(toets), mods);
    paginawandeling::Wacht();
  }
  void NaarPagina(int pagina) {
    while (dlg->Pagina() < pagina) {
      const int voor = dlg->Pagina();
      Toets(Qt::Key_PageDown);
      if (dlg->Pagina() == voor) return;
    }
  }
  void Typ(const std::string& id, const std::string& tekst, int kolom = 0, int rij = 0) {
    QWidget* g = Control(id);
    if (paginawandeling::FocusCel(g, kolom, rij)) paginawandeling::TypInCel(g, tekst, Qt::Key_Tab);
  }
  void Klik(const std::string& id) {
    if (auto* k = Control<QAbstractButton>(id)) QTest::mouseClick(k, Qt::LeftButton);
    paginawandeling::Wacht();
  }
  bool Zichtbaar(const std::string& id) const {
    QWidget* w = Control(id);
    return w && w->isVisibleTo(dlg.get());
  }
  // A label's caption as the program keeps it (Windows-1252).
  std::string Tekst(const std::string& id) const {
    if (auto* l = Control<TZylCustomLabel>(id)) return l->Caption();
    return "?";
  }
};

}  // namespace echttest
