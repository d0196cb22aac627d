#pragma once
// The duplicate-tuple check: finds repeatable tuples that would be reported
// twice with the same content for the same owner. It walks the pruned,
// sorted fact tree of a build, which holds the facts in the order and with
// the content the instance is written with.
//
// An occurrence is identified by its path from the root element and its
// text content (the item values below it in document order, joined by one
// blank); its owner is the text content of its parent, or of the
// grandparent when the tuple is all its parent holds (at the top level: the
// whole instance). Two occurrences with the same key (compared without
// regard to case) and the same owner are duplicates.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "xbrl/engine/dictionary.h"
#include "xbrl/engine/xbuilder.h"

class TXbrlDubbelCust {
 public:
  // Called every 10 occurrences; setting stop ends the scan.
  using Voortgang = std::function<void(bool& stop, int total, int done)>;

  TXbrlDubbelCust() = default;
  virtual ~TXbrlDubbelCust() = default;

  // Scans the tuples of the rows with more than one occurrence allowed and
  // members. wortel is the fact tree's root; wortelNaam the instance's root
  // element. True when the scan ran to its end.
  bool CheckDuplicates(const TXTree& wortel, const std::string& wortelNaam, std::span<const TXbrlRecord> concepten,
                       Voortgang voortgang);

  const std::vector<std::string>& Meldingen() const { return meldingen_; }

 protected:
  std::vector<std::string> meldingen_;
};
