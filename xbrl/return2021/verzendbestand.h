#pragma once
// Making the send file of the inheritance-tax return 2021: the builder with
// the 2021 writer turns the return into one XBRL instance; when asked to,
// the instance is handed over to the sending module under the next message
// number of the return.
#include <memory>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"

class TErvenXBuilder;
class TTaxData;
class TXTree;

class TXbrl_Erven {
 public:
  // Works on the given return (the program's one return by default).
  explicit TXbrl_Erven(returndata::ReturnData& rd);
  TXbrl_Erven();
  ~TXbrl_Erven();

  // Fouten (may be null) receives the builder's messages. Verzenden false:
  // only build (true when the instance is not empty); true: build and hand
  // over (true only when the hand-over succeeded).
  bool MaakVerzendbestand(std::vector<std::string>* Fouten, bool Verzenden);

  std::string XmlTekst;
  // The pruned, sorted fact tree of the last build (null before one); it
  // lives as long as this object.
  const TXTree* FeitenBoom() const;

 private:
  returndata::ReturnData& rd_;
  std::unique_ptr<TErvenXBuilder> builder_;
  TTaxData* dict_ = nullptr;
};
