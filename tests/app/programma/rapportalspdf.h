#pragma once
// "maak .pdf-bestand" of the report alone, as the user does it in the
// program's print dialog: every other document unticked, the findings of
// the return's check passed by (the user goes on), the dialog closed.
#include <QAction>
#include <QCheckBox>
#include <QToolButton>

#include "print/dialogs/afdrukdlg.h"
#include "print/dialogs/documenttabel.h"
#include "tests/support/wachttot.h"
#include "ui/controls/zylbutton.h"
#include "ui/screens/checks/gui/erfletop.h"
#include "ui/screens/main/erfmain.h"

// False when no print dialog came.
[[nodiscard]] inline bool RapportAlsPdf(TfErfMain& hoofd) {
  const ModaalWacht afdruk = ZodraModaal<TAfdrukDlg>([](TAfdrukDlg* dlg) {
    for (int d = 1; d <= AantalAfdrukDocumenten; ++d)
      if (QCheckBox* v = dlg->Vinkje(static_cast<TAfdrukDocument>(d))) v->setChecked(false);
    dlg->Vinkje(TAfdrukDocument::Rapport)->setChecked(true);
    {
      const ModaalWacht letop = ZodraModaal<TdlgErfLetOp>([](TdlgErfLetOp* l) { l->bbTerug->click(); });
      dlg->sbPDF->click();
    }
    dlg->reject();
  });
  hoofd.Actie("mAfdrukken")->trigger();
  return WachtTot([&] { return afdruk.Gedaan(); });
}
