#pragma once
// How often each tuple occurs in a fact tree, held against the dictionary's
// maximum occurrence: the tax authority refuses an instance in which a tuple
// occurs more often (within one enclosing tuple, or at the top level) than
// the taxonomy allows.
#include <cstddef>
#include <vector>

class TXTree;

struct TXOccursExcess {
  unsigned Id = 0;          // the tuple's concept
  unsigned ParentId = 0;    // the enclosing tuple's concept; 0 at the top level
  std::size_t Count = 0;    // the largest count within one enclosing tuple
  unsigned MaxOccurs = 0;   // the dictionary's limit
  bool operator==(const TXOccursExcess&) const = default;
};

// One finding per tuple concept that exceeds its limit anywhere in the tree,
// in the order the concepts first exceed it (document order).
std::vector<TXOccursExcess> FindOccursExcess(const TXTree& root);
