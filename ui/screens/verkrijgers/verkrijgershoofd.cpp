/*
 * Keeps the current acquirer for the screen and its dialog, and passes refreshes and screen starts
 * to HoofdForm, doing nothing without one. Callers get the installed object, or else this default.
 */
#include "ui/screens/verkrijgers/verkrijgershoofd.h"

#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/reference/zylkarvelon.h"

namespace verkrijgers {

namespace {

class Standaard : public IVerkrijgersHoofd {
 public:
  int VerkrijgerGroep() const override { return groep_; }
  void ZetVerkrijgerGroep(int groep) override { groep_ = groep == 1 ? 1 : 0; }
  int VerkrijgerNummer() const override { return nummer_; }
  // Clamped to 1..199: 0 becomes 1 and 250 becomes 199.
  void ZetVerkrijgerNummer(int nummer) override { nummer_ = nummer < 1 ? 1 : (nummer > 199 ? 199 : nummer); }
  void VerversHuidigScherm() override {
    if (::HoofdForm && ::HoofdForm->HuidigeSubForm()) ::HoofdForm->HuidigeSubForm()->VerversNaWijziging();
  }
  void StartSubForm(const std::string& naam, int pagina) override {
    if (::HoofdForm) ::HoofdForm->StartSubForm(naam, "", pagina);
  }
  void Kapitaliseren() override {}
  void Naslagwerk() override { ToonNaslagwerk(); }

 private:
  int groep_ = 0;
  int nummer_ = 1;
};
Standaard gStandaard;
IVerkrijgersHoofd* gHoofd = nullptr;

}  // namespace

IVerkrijgersHoofd& VerkrijgersHoofd() { return gHoofd ? *gHoofd : gStandaard; }
// Keeps a bare pointer without owning it, so reset it with nullptr before the installed object is
// destroyed.
void ZetVerkrijgersHoofd(IVerkrijgersHoofd* hoofd) { gHoofd = hoofd; }

}  // namespace verkrijgers
