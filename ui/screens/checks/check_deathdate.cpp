// Return checks, rules 1..4: the date of death against this edition (2021)
// and the sending mode.
#include "foundation/dates.h"
#include "foundation/texts.h"
#include "returndata/calc/calchelpers.h"
#include "ui/screens/checks/checkgroups.h"

namespace checks {

void ControleerOverlijdenEnEditie(TControle& c) {
  const std::string& overlijden = c.Overlijdensdatum();
  // Before K is set: always blocking.
  if (c.modus == Modus::VoorVerzenden && (overlijden.empty() || StrTypes::Copy(overlijden, 5, 4) != "2021"))
    c.Voeg(1);
  c.ZetK();
  if (c.modus == Modus::VoorAfdrukken && DatumNa28022019(overlijden))
    c.Voeg(2, {StrTypes::DatumMetScheiding("01102019", '-')});
  if (overlijden.empty() || StrTypes::DatumEerder(overlijden, "01012018"))
    c.Voeg(3);
  else if (StrTypes::DatumEerder(overlijden, "01012021"))
    c.Voeg(4);
}

}  // namespace checks
