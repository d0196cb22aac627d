#pragma once
// "maak .pdf-bestand" or "afdruk naar editor" of the report alone, as the
// user does it in the program's print dialog: every other document
// unticked, the findings of the return's check passed by (the user goes
// on), the editor the run opens closed again, the dialog closed.
#include <QAction>
#include <QCheckBox>
#include <QToolButton>

#include "print/dialogs/afdrukdlg.h"
#include "print/dialogs/documenttabel.h"
#include "print/dialogs/rtfedit.h"
#include "tests/support/wachttot.h"
#include "ui/controls/zylbutton.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/main/erfmain.h"

// The report printed through the dialog's button 'doel'; false when no
// print dialog came.
[[nodiscard]] inline bool RapportAfgedrukt(TfErfMain& hoofd, QToolButton* TAfdrukDlg::*doel) {
  const ModaalWacht afdruk = ZodraModaal<TAfdrukDlg>([doel](TAfdrukDlg* dlg) {
    for (int d = 1; d <= AantalAfdrukDocumenten; ++d)
      if (QCheckBox* v = dlg->Vinkje(static_cast<TAfdrukDocument>(d))) v->setChecked(false);
    dlg->Vinkje(TAfdrukDocument::Rapport)->setChecked(true);
    {
      const ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([](TdlgErfLetOp* l) { l->bbTerug->click(); });
      ModaalWacht editor;
      if (doel == &TAfdrukDlg::sbBestand) editor = ZodraModaal<TRTFEdit>([](TRTFEdit* e) { e->close(); });
      (dlg->*doel)->click();
    }
    dlg->reject();
  });
  hoofd.Actie("mAfdrukken")->trigger();
  return WachtTot([&] { return afdruk.Gedaan(); });
}

[[nodiscard]] inline bool RapportAlsPdf(TfErfMain& hoofd) { return RapportAfgedrukt(hoofd, &TAfdrukDlg::sbPDF); }
[[nodiscard]] inline bool RapportNaarEditor(TfErfMain& hoofd) {
  return RapportAfgedrukt(hoofd, &TAfdrukDlg::sbBestand);
}
