#include "xbrl/engine/occurrences.h"

#include <unordered_map>

#include "xbrl/engine/facttree.h"
#include "xbrl/engine/taxdata.h"

namespace {

struct Scan {
  std::vector<TXOccursExcess> found;
  std::unordered_map<unsigned, std::size_t> place;  // concept -> index in found
};

void ScanNode(const TXTree& node, Scan& scan) {
  if (node.Count() == 0) return;
  // Children per concept within this node; the tree holds at most a few
  // thousand children under one node.
  std::unordered_map<unsigned, std::size_t> counts;
  for (std::size_t i = 0; i < node.Count(); ++i) {
    const TXTree& child = *node.Child(i);
    if (child.Count() > 0) ++counts[child.Id()];
  }
  for (std::size_t i = 0; i < node.Count(); ++i) {
    const TXTree& child = *node.Child(i);
    if (child.Count() == 0) continue;
    const auto c = counts.find(child.Id());
    if (c == counts.end()) continue;  // this concept was judged already
    const std::size_t n = c->second;
    counts.erase(c);
    const TTaxData* dict = child.Dict();
    if (!dict || dict->GetDataKind(child.Id()) != 0) continue;
    const unsigned limit = dict->GetMaxOccurs(child.Id());
    if (limit == 0 || n <= limit) continue;
    const auto p = scan.place.find(child.Id());
    if (p == scan.place.end()) {
      scan.place.emplace(child.Id(), scan.found.size());
      scan.found.push_back({child.Id(), node.Id(), n, limit});
    } else if (scan.found[p->second].Count < n) {
      scan.found[p->second].Count = n;
    }
  }
  for (std::size_t i = 0; i < node.Count(); ++i) ScanNode(*node.Child(i), scan);
}

}  // namespace

std::vector<TXOccursExcess> FindOccursExcess(const TXTree& root) {
  Scan scan;
  ScanNode(root, scan);
  return std::move(scan.found);
}
