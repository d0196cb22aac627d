#pragma once
// The duplicate-tuple check of the inheritance-tax return 2021: builds the
// instance as the send file would hold it (without handing it over) and
// scans its repeatable tuples. The check never changes the return.
#include "returndata/records/returndata.h"
#include "xbrl/engine/dubbel.h"

class TXbrlDblErven : public TXbrlDubbelCust {
 public:
  explicit TXbrlDblErven(returndata::ReturnData& rd);
  TXbrlDblErven();

  // False when the instance cannot be built or the scan was stopped; the
  // findings are in Meldingen().
  bool Check(Voortgang voortgang);

 private:
  returndata::ReturnData& rd_;
};
