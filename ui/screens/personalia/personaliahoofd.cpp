/*
 * Hands out the one main-window object that the personal-data screen talks to: the installed one,
 * or a default whose status and menu calls do nothing. ToonStatusOpPagina fetches it on each call,
 * so a newly installed window takes effect at once.
 */
#include "ui/screens/personalia/personaliahoofd.h"

#include <QWidget>

#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/formglobals.h"

namespace personalia {

namespace {

class Standaard : public IPersonaliaHoofd {
 public:
  void ToonSchermStatus() override {}
  void ToonValuta() override {}
  QWidget* ValutaIndicator() override { return nullptr; }
  void ZetVerzendenIngeschakeld(bool) override {}
  void ZetImportPersonaliaIngeschakeld(bool) override {}
  void ZetImportBezitIngeschakeld(bool) override {}
  void StartSubForm(const std::string& naam, int pagina) override {
    if (::HoofdForm) ::HoofdForm->StartSubForm(naam, "", pagina);
  }
};
Standaard gStandaard;
IPersonaliaHoofd* gHoofd = nullptr;

}  // namespace

IPersonaliaHoofd& PersonaliaHoofd() { return gHoofd ? *gHoofd : gStandaard; }
void ZetPersonaliaHoofd(IPersonaliaHoofd* hoofd) { gHoofd = hoofd; }

void ToonStatusOpPagina(QWidget* pagina) {
  IPersonaliaHoofd& hoofd = PersonaliaHoofd();
  hoofd.ToonSchermStatus();
  if (QWidget* valuta = hoofd.ValutaIndicator()) {
    // setParent hides a Qt widget, so show() has to follow it; an indicator already on this page
    // is left as it is.
    if (pagina && valuta->parentWidget() != pagina) {
      valuta->setParent(pagina);
      valuta->show();
    }
  }
  hoofd.ToonValuta();
}

}  // namespace personalia
