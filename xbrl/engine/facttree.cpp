// The fact tree of a dictionary: adding, pruning and ordering its nodes.
#include "xbrl/engine/facttree.h"

#include <algorithm>
#include <unordered_map>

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
// equal keys share a rank and ranks keep the order of the keys.
struct TXTree::SortKeys {
  std::unordered_map<unsigned, std::size_t> rank;
};

namespace {

void collectIds(const TXTree& node, std::unordered_map<unsigned, std::size_t>& ids) {
  for (std::size_t i = 0; i < node.Count(); ++i) {
    ids.emplace(node.Child(i)->Id(), 0);
    collectIds(*node.Child(i), ids);
  }
}

}  // namespace

void TXTree::SortTree(bool keepOwnOrder) {
  SortKeys keys;
  collectIds(*this, keys.rank);
  std::vector<std::pair<std::string, unsigned>> names;
  names.reserve(keys.rank.size());
  for (const auto& [id, r] : keys.rank) names.emplace_back(StrTypes::Hoofdletters(localName(fDict->GetElementName(id))), id);
  std::sort(names.begin(), names.end());
  std::size_t r = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0 && names[i].first != names[i - 1].first) ++r;
    keys.rank[names[i].second] = r;
  }
  SortTree(keepOwnOrder, keys);
}

void TXTree::SortTree(bool keepOwnOrder, SortKeys& keys) {
  for (auto& c : fChildren) c->SortTree(false, keys);
  if (keepOwnOrder || fChildren.size() < 2) return;
  std::vector<std::pair<std::size_t, std::unique_ptr<TXTree>>> keyed;
  keyed.reserve(fChildren.size());
  for (auto& c : fChildren) keyed.emplace_back(keys.rank.at(c->Id()), std::move(c));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) fChildren[i] = std::move(keyed[i].second);
}
