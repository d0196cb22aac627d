#pragma once
// Making the send file of the inheritance-tax return 2021: the builder with
// the 2021 writer turns the return into one XBRL instance; when asked to,
// the instance is handed over to the sending module under the next message
// number of the return.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "returndata/records/returndata.h"

class TErvenXBuilder;
class TTaxData;
class TXTree;

// The start of the identifier of every message of this program (the send
// file's name): "ErfBel2021_" + fiscal number + run number.
inline constexpr const char* kErfBerichtVoorvoegsel = "ErfBel2021_";

class TXbrl_Erven {
 public:
  // Works on the given return (the program's one return by default).
  explicit TXbrl_Erven(returndata::ReturnData& rd);
  TXbrl_Erven();
  ~TXbrl_Erven();

  // Fouten (may be null) receives the builder's messages. Verzenden false:
  // only build (true when the instance is not empty); true: build and hand
  // over (true only when the hand-over succeeded).
  //
  // The instance is made in memory in one go. Before anything is written,
  // every tuple count is held against the dictionary's limit: a return over
  // a limit is not handed over, and Fouten receives one message per
  // exceeded section (also in LimietMeldingen). The builder's level-0
  // findings then go to BevestigBevindingen, when set: false stops before
  // anything is written (Afgebroken then tells so). Only then is the send
  // file written, once.
  bool MaakVerzendbestand(std::vector<std::string>* Fouten, bool Verzenden, TTermijn& termijn);

  // Asked before the hand-over with the builder's level-0 findings; true:
  // go on.
  std::function<bool(const std::vector<std::string>&)> BevestigBevindingen;
  // The exceeded limits of the last build, in the user's words.
  const std::vector<std::string>& LimietMeldingen() const { return limieten_; }
  // The last request stopped because the user chose not to go on.
  bool Afgebroken() const { return afgebroken_; }
  // The last request's hand-over failed and said so itself, in its one box:
  // the caller adds none.
  bool OverdrachtGemeld() const { return overdrachtGemeld_; }

  std::string XmlTekst;
  // The pruned, sorted fact tree of the last build (null before one); it
  // lives as long as this object.
  const TXTree* FeitenBoom() const;

 private:
  bool BevestigDoorgaan();
  bool GeefOver(const std::string& fiNummer, std::vector<std::string>* Fouten, TTermijn& termijn);

  returndata::ReturnData& rd_;
  std::unique_ptr<TErvenXBuilder> builder_;
  TTaxData* dict_ = nullptr;
  std::vector<std::string> limieten_;
  bool afgebroken_ = false;
  bool overdrachtGemeld_ = false;
};
