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
};

void ScanNode(const TXTree& node, Scan& scan) {
  if (node.Count() == 0) return;
  // Tuples per concept within this node, in the order they first occur: a
  // tuple holds few different concepts, so a short list does.
  std::vector<std::pair<unsigned, std::size_t>> counts;
  for (std::size_t i = 0; i < node.Count(); ++i) {
    const TXTree& child = *node.Child(i);
    if (child.Count() == 0) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == child.Id(); });
    if (it == counts.end())
      counts.emplace_back(child.Id(), 1);
    else
      ++it->second;
  }
  const TTaxData* dict = node.Child(0)->Dict();
  for (const auto& [id, n] : counts) {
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
  for (std::size_t i = 0; i < node.Count(); ++i) ScanNode(*node.Child(i), scan);
}

}  // namespace

std::vector<TXOccursExcess> FindOccursExcess(const TXTree& root) {
  Scan scan;
  ScanNode(root, scan);
  return std::move(scan.found);
}
