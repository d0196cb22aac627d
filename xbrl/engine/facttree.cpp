// The fact tree of a dictionary: adding, pruning and ordering its nodes.
#include "xbrl/engine/facttree.h"

#include <algorithm>
#include <vector>

#include "foundation/strtypes.h"
#include "xbrl/engine/taxdata.h"

namespace {

std::string localName(const std::string& element) {
  const auto p = element.find(':');
  return p == std::string::npos ? element : element.substr(p + 1);
}

}  // namespace

TXTree::TXTree(TXTree* parent, TTaxData* dict, std::uint16_t id, std::string value, std::int32_t seq,
               bool previousPeriod, TXContext* context)
    : fParent(parent),
      fDict(dict),
      fId(id),
      fValue(std::move(value)),
      fSeq(seq),
      fPreviousPeriod(previousPeriod),
      fContext(context) {}

TXTree* TXTree::AddChild(std::unique_ptr<TXTree> child) {
  fChildren.push_back(std::move(child));
  return fChildren.back().get();
}

bool TXTree::IsEmpty() const {
  if (!fValue.empty()) return false;
  for (const auto& c : fChildren)
    if (!c->IsEmpty()) return false;
  return true;
}

void TXTree::Prune() {
  // Bottom-up in one pass: once a child's own empty descendants are gone,
  // it is empty exactly when it has no value and no child left.
  for (auto& c : fChildren) c->Prune();
  std::erase_if(fChildren, [](const std::unique_ptr<TXTree>& c) { return c->fValue.empty() && c->fChildren.empty(); });
}

// The ordering of the elements below a node: the local part of each
// element's name in capitals, turned into a rank once per element so that
// equal keys share a rank and ranks keep the order of the keys. Ranks are
// held by element id (ids are 16 bits).
struct TXTree::SortKeys {
  std::vector<std::uint32_t> rank = std::vector<std::uint32_t>(std::size_t{1} << 16, 0);
  std::vector<std::uint16_t> ids;  // the elements below the node, each once
  std::vector<bool> seen = std::vector<bool>(std::size_t{1} << 16, false);
};

void TXTree::SortTree(bool keepOwnOrder) {
  SortKeys keys;
  CollectIds(keys);
  std::vector<std::pair<std::string, unsigned>> names;
  names.reserve(keys.ids.size());
  for (const unsigned id : keys.ids) names.emplace_back(StrTypes::Hoofdletters(localName(fDict->GetElementName(id))), id);
  std::sort(names.begin(), names.end());
  std::uint32_t r = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0 && names[i].first != names[i - 1].first) ++r;
    keys.rank[names[i].second] = r;
  }
  SortTree(keepOwnOrder, keys);
}

void TXTree::CollectIds(SortKeys& keys) const {
  for (const auto& c : fChildren) {
    if (!keys.seen[c->fId]) {
      keys.seen[c->fId] = true;
      keys.ids.push_back(c->fId);
    }
    c->CollectIds(keys);
  }
}

void TXTree::SortTree(bool keepOwnOrder, SortKeys& keys) {
  for (auto& c : fChildren) c->SortTree(false, keys);
  if (keepOwnOrder || fChildren.size() < 2) return;
  const auto before = [&keys](const std::unique_ptr<TXTree>& a, const std::unique_ptr<TXTree>& b) {
    return keys.rank[a->fId] < keys.rank[b->fId];
  };
  // Children mostly stand in their order already; a stable sort keeps
  // equal ranks in the order they were added.
  if (std::is_sorted(fChildren.begin(), fChildren.end(), before)) return;
  std::stable_sort(fChildren.begin(), fChildren.end(), before);
}
