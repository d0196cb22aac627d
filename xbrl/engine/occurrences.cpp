#include "xbrl/engine/occurrences.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "xbrl/engine/facttree.h"
#include "xbrl/engine/taxdata.h"

namespace {

struct Scan {
  std::vector<TXOccursExcess> found;
  std::unordered_map<unsigned, std::size_t> place;  // concept -> index in found
  // Tuples per concept within the nodes being scanned, in the order they
  // first occur (a tuple holds few different concepts, so a short list
  // does): each node uses the end of it while it counts.
  std::vector<std::pair<unsigned, std::size_t>> counts;
};

// Holds the counts of node's tuples (from base on) against their limits.
void Evaluate(const TXTree& node, std::size_t base, Scan& scan) {
  const TTaxData* dict = node.Child(0)->Dict();
  for (std::size_t k = base; k < scan.counts.size(); ++k) {
    const auto [id, n] = scan.counts[k];
    if (!dict || dict->GetDataKind(id) != 0) continue;
    const unsigned limit = dict->GetMaxOccurs(id);
    if (limit == 0 || n <= limit) continue;
    const auto p = scan.place.find(id);
    if (p == scan.place.end()) {
      scan.place.emplace(id, scan.found.size());
      scan.found.push_back({id, node.Id(), n, limit});
    } else if (scan.found[p->second].Count < n) {
      scan.found[p->second].Count = n;
    }
  }
}

// A node with children; only its children with children of their own are
// tuples, and only those are scanned further.
void ScanNode(const TXTree& node, Scan& scan) {
  const std::size_t base = scan.counts.size();
  bool nested = false;
  for (std::size_t i = 0; i < node.Count(); ++i) {
    const TXTree& child = *node.Child(i);
    if (child.Count() == 0) continue;
    nested = true;
    const auto from = scan.counts.begin() + static_cast<std::ptrdiff_t>(base);
    auto it = std::find_if(from, scan.counts.end(), [&](const auto& c) { return c.first == child.Id(); });
    if (it == scan.counts.end())
      scan.counts.emplace_back(child.Id(), 1);
    else
      ++it->second;
  }
  if (!nested) return;
  Evaluate(node, base, scan);
  scan.counts.resize(base);
  for (std::size_t i = 0; i < node.Count(); ++i)
    if (const TXTree& child = *node.Child(i); child.Count() != 0) ScanNode(child, scan);
}

}  // namespace

std::vector<TXOccursExcess> FindOccursExcess(const TXTree& root) {
  Scan scan;
  if (root.Count() != 0) ScanNode(root, scan);
  return std::move(scan.found);
}

struct TXOccursScan::Scan : ::Scan {};

TXOccursScan::TXOccursScan() : fScan(std::make_unique<Scan>()) {}
TXOccursScan::~TXOccursScan() = default;

void TXOccursScan::AddTopLevel(const TXTree& node) {
  if (node.Count() == 0) return;
  fTuples.push_back(&node);
  ScanNode(node, *fScan);
}

std::optional<std::vector<TXOccursExcess>> TXOccursScan::Result(const TXTree& root) const {
  std::size_t k = 0;
  for (std::size_t i = 0; i < root.Count(); ++i) {
    const TXTree* child = root.Child(i);
    if (child->Count() == 0) continue;
    if (k == fTuples.size() || fTuples[k] != child) return std::nullopt;
    ++k;
  }
  if (k != fTuples.size()) return std::nullopt;
  // The top level first, as a scan of the whole tree finds it; then what
  // was found inside, in its order, a tuple found at both only once.
  ::Scan scan;
  if (!fTuples.empty()) {
    // Only the top level: its tuples are not scanned again.
    for (const TXTree* t : fTuples) {
      auto it = std::find_if(scan.counts.begin(), scan.counts.end(), [&](const auto& c) { return c.first == t->Id(); });
      if (it == scan.counts.end())
        scan.counts.emplace_back(t->Id(), 1);
      else
        ++it->second;
    }
    Evaluate(root, 0, scan);
  }
  for (const TXOccursExcess& o : fScan->found) {
    const auto p = scan.place.find(o.Id);
    if (p == scan.place.end()) {
      scan.place.emplace(o.Id, scan.found.size());
      scan.found.push_back(o);
    } else if (scan.found[p->second].Count < o.Count) {
      scan.found[p->second].Count = o.Count;
    }
  }
  return std::move(scan.found);
}
