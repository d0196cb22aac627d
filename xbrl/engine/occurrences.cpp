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
