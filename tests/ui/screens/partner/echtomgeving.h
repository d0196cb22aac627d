/*
 * Opens the partner dialog, moves through its pages with real keys and clicks, and reads back what
 * its labels show. RegistreerBlokken links block names to the bytes of records in the return, so
 * that a page walk can compare a typed cell with the place where it is stored; it has to run
 * before a walk whose table uses those names. In Omgeving, Open comes first, because the other
 * methods work on the open dialog's current page and controls.
 */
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
#include "tests/ui/screens/support/paginadlgomgeving.h"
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

using paginadlgtest::FakeHoofd;

// The return's partner blocks by the names of the walker's table.
inline void RegistreerBlokken() {
  using returndata::ReturnData;
  namespace W = paginawandeling;
  // Each lambda captures nothing and gets the return and an entry number from the walker. It hands
  // back the start of that entry's bytes, from which a field's offset counts. The string is the
  // key and often differs from the member's name, so renaming it here alone would break the link
  // with the table.
  W::RegistreerBlok("LegatenPartner", [](ReturnData& rd, int e) { return rd.LegatenPartner.entry(e).data(); });
  W::RegistreerBlok("InTeBrengen", [](ReturnData& rd, int e) { return rd.InTeBrengenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("LegatenAnderen", [](ReturnData& rd, int e) { return rd.LegatenAnderenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("Landgoederen", [](ReturnData& rd, int e) { return rd.LandgoederenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("OnroerendeZaken", [](ReturnData& rd, int e) { return rd.OnroerendeZaakTabel.entry(e).data(); });
  W::RegistreerBlok("Verzekeringen", [](ReturnData& rd, int e) { return rd.VerzekeringenLangstlevende.entry(e).data(); });
  W::RegistreerBlok("FictieBezit", [](ReturnData& rd, int e) { return rd.FictieBezitLangstlevende.entry(e).data(); });
  W::RegistreerBlok("Overdrachten", [](ReturnData& rd, int e) { return rd.OverdrachtenMetVruchtgebruik.entry(e).data(); });
  // This block and the next are single records, not tables: the entry number is ignored and every
  // entry gives the same address.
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
struct Omgeving : paginadlgtest::DialoogBasis<TfEchtDlg> {
  void Open() { Toon(); }
  // Goes forward only: from page 0, NaarPagina(5) presses PgDn until the page is 5 or higher, and
  // a target at or before the current page presses nothing.
  void NaarPagina(int pagina) {
    while (dlg->Pagina() < pagina) {
      const int voor = dlg->Pagina();
      Toets(Qt::Key_PageDown);
      // A page that did not change means PgDn was not accepted; without this return the loop would
      // never end. The caller gets no result, so it has to check Pagina() itself.
      if (dlg->Pagina() == voor) return;
    }
  }
  // An id without a button clicks nothing and reports no failure, so a mistyped id only shows in
  // what the test checks afterwards.
  void Klik(const std::string& id) {
    if (auto* k = Control<QAbstractButton>(id)) QTest::mouseClick(k, Qt::LeftButton);
    paginawandeling::Wacht();
  }
  // A label's caption as the program keeps it (Windows-1252).
  std::string Tekst(const std::string& id) const {
    // The question mark tells a label that was not found from one whose caption is empty.
    if (auto* l = Control<TZylCustomLabel>(id)) return l->Caption();
    return "?";
  }
};

}  // namespace echttest
