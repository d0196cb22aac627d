#pragma once
// What every rule group works with: the return, the mode, today's date, the
// mode-dependent kind K, and the add routine that takes a rule's text, kind
// and link from the rule table.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "returndata/records/returndata.h"
#include "ui/screens/checks/checkengine.h"

namespace checks {

class TControle {
 public:
  TControle(const returndata::ReturnData& rd, Modus modus, std::string vandaag);

  const returndata::ReturnData& rd;
  const Modus modus;
  const std::string vandaag;  // ddmmyyyy

  // 9 before sending, 8 otherwise; set after rule 1 (which is always 9).
  std::uint16_t K() const { return k_; }
  void ZetK() { k_ = modus == Modus::VoorVerzenden ? kSoortFout : kSoortWaarschuwing; }
  // Kv: K, but 7 for an acquirer marked to be skipped now.
  std::uint16_t Kv(bool overslaan) const { return overslaan ? kSoortOngebruikelijk : k_; }

  // The date of death (ddmmyyyy, may be empty).
  const std::string& Overlijdensdatum() const { return overlijdensdatum_; }

  // Adds the finding of a rule: its text (%1.. filled from delen), kind and
  // link from the table. A Kv rule is taken as K here; acquirer rules use
  // VoegVerkrijgerToe.
  Melding& Voeg(int nummer, std::initializer_list<std::string> delen = {});
  // The same with the acquirer's skip mark for a Kv rule.
  Melding& VoegVerkrijgerToe(int nummer, bool overslaan, std::initializer_list<std::string> delen = {});
  // The same with another link than the table's (such as "Bezit\" and a
  // rubric code).
  Melding& VoegMetLink(int nummer, const std::string& link, std::initializer_list<std::string> delen = {});

  // The kind a rule of the table takes in this run.
  std::uint16_t SoortVan(int nummer, bool overslaan = false) const;

  // The base add routine: one finding of the given kind. A kind above
  // 65535 is a programming error: platform::ERangeError.
  Melding& VoegWaarschuwingToe(int nummer, std::int64_t soort, std::string tekst, std::string link);

  Uitkomst uitkomst;

 private:
  std::uint16_t k_ = kSoortWaarschuwing;
  std::string overlijdensdatum_;
};

}  // namespace checks
