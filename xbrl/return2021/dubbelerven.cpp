/*
 * Builds the return's instance with a local TXbrl_Erven and runs the inherited duplicate scan over
 * its fact tree.
 */
#include "xbrl/return2021/dubbelerven.h"

#include <string>
#include <vector>

#include "xbrl/engine/dictionary.h"
#include "xbrl/return2021/verzendbestand.h"

TXbrlDblErven::TXbrlDblErven(returndata::ReturnData& rd) : rd_(rd) {}
TXbrlDblErven::TXbrlDblErven() : rd_(returndata::aangifte()) {}

bool TXbrlDblErven::Check(Voortgang voortgang) {
  // Cleared before building, so a failed build leaves no findings of an earlier run behind.
  meldingen_.clear();
  TXbrl_Erven erven(rd_);
  std::vector<std::string> fouten;
  // Only made, not sent: nothing waits on others.
  TTermijn nietVerzonden = TTermijn::ZonderWachten();
  if (!erven.MaakVerzendbestand(&fouten, false, nietVerzonden) || !erven.FeitenBoom()) return false;
  return CheckDuplicates(*erven.FeitenBoom(), "xbrli:xbrl", ErvenConcepts(), std::move(voortgang));
}
