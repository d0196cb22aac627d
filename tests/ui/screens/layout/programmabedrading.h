#pragma once
// The program's own wiring as main() installs it before the main window is
// made: the platform services, the print output, the shared dialogs, the
// warnings dialog's starter, the five return screens and every dialog class
// of the menus. The single-instance check, the splash and the event loop of
// main() stay out. When main() gets one wiring routine of its own, this
// header calls that instead.
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/gui/printstrings_qt.h"
#include "foundation/gui/qtsysteemdiensten.h"
#include "foundation/gui/screen.h"
#include "platform/qt/qtmessages.h"
#include "print/output/qt/canvasuitvoer.h"
#include "ui/framework/dialogs/formdiensten.h"
#include "ui/framework/forms/zylform.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/checks/checkengine.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/dialogs/convertdlg.h"
#include "ui/screens/dialogs/kantoordlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/overig/overig.h"
#include "ui/screens/personalia/personalia.h"
#include "ui/screens/tools/bladwijzers/bookmarkdlg.h"
#include "ui/screens/tools/gui/csvimportdialogen.h"
#include "ui/screens/tools/gui/rekenhulpen.h"
#include "ui/screens/totalen/totalen.h"
#include "ui/screens/verkrijgers/verkrijgersscherm.h"
#include "xbrl/sending/gui/tvmresultaten.h"
#include "xbrl/sending/gui/tvmvoortgang.h"

namespace layoutwandeling {

// As main() does it; the message service stays the one the test installed.
inline void InstalleerProgramma() {
  StrTypes::InstalleerQtTekstPrinter();
  wtAlg32::InstalleerQtSysteemDiensten();
  InstalleerAfdrukUitvoer();
  ZylForms::InstalleerFormDiensten();
  Tvm::InstalleerTvmVoortgang();
  Tvm::InstalleerTvmResultaten();
  wtAlgAll::BepaalSchermKlasse();

  ErfDialogen::RegistreerLetOpStarter([](TZylHoofdForm& hoofd, int modus) {
    checks::MagVerzenden = true;
    TLetOpParameters p;
    p.Modus = modus;
    TdlgErfLetOp* dlg = nullptr;
    hoofd.DoeModaleDialoog(dlg, reinterpret_cast<std::intptr_t>(&p));
    return ErfDialogen::TLetOpUitslag{checks::Geannuleerd, checks::MagVerzenden};
  });
  ErfDialogen::RegistreerSchermFabriek("Personalia", [](QWidget* e) -> TZylSubForm* { return new TfPersonalia(e); });
  ErfDialogen::RegistreerSchermFabriek("Bezit", [](QWidget* e) -> TZylSubForm* { return new TfBezit(e); });
  ErfDialogen::RegistreerSchermFabriek("Totalen", [](QWidget* e) -> TZylSubForm* { return new TfTotalen(e); });
  ErfDialogen::RegistreerSchermFabriek("Verkrijgers",
                                       [](QWidget* e) -> TZylSubForm* { return new TfVerkrijgers(e); });
  ErfDialogen::RegistreerSchermFabriek("Overig", [](QWidget* e) -> TZylSubForm* { return new TfOverig(e); });
  ErfDialogen::RegistreerDialoogFabriek("TfBookmarkDlg",
                                        [](QWidget* e) -> TZylDlgForm* { return new TfBookmarkDlg(e); });
  ErfDialogen::RegistreerDialoogFabriek("TConvertDlg", [](QWidget* e) -> TZylDlgForm* { return new TConvertDlg(e); });
  ErfDialogen::RegistreerDialoogFabriek("TdlgKantoor", [](QWidget* e) -> TZylDlgForm* { return new TdlgKantoor(e); });
  RegistreerRekenhulpen([](const std::string& klasse, TZylHoofdForm::DialoogMaker maker) {
    ErfDialogen::RegistreerDialoogFabriek(klasse, std::move(maker));
  });
  RegistreerCsvImport([](const std::string& klasse, TZylHoofdForm::DialoogMaker maker) {
    ErfDialogen::RegistreerDialoogFabriek(klasse, std::move(maker));
  });
}

}  // namespace layoutwandeling
