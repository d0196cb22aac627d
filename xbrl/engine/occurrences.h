#pragma once
// How often each tuple occurs in a fact tree, held against the dictionary's
// maximum occurrence: the tax authority refuses an instance in which a tuple
// occurs more often (within one enclosing tuple, or at the top level) than
// the taxonomy allows.
#include <cstddef>
#include <memory>
#include <optional>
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

// The same findings gathered while a tree is filled and written out: each
// complete top-level node is scanned once, where it is written (its nodes
// are at hand then), and only the top level is left for the end.
class TXOccursScan {
 public:
  TXOccursScan();
  ~TXOccursScan();
  TXOccursScan(const TXOccursScan&) = delete;
  TXOccursScan& operator=(const TXOccursScan&) = delete;

  // A top-level node of the tree that will not change again, in the tree's
  // order.
  void AddTopLevel(const TXTree& node);
  // What FindOccursExcess(root) finds; nothing when root holds a tuple that
  // was not given to AddTopLevel in its order (the tree changed since):
  // then only a scan of the whole tree tells.
  std::optional<std::vector<TXOccursExcess>> Result(const TXTree& root) const;

 private:
  struct Scan;
  std::unique_ptr<Scan> fScan;
  std::vector<const TXTree*> fTuples;  // the top-level tuples given
};
