// The fact tree of a dictionary: adding, pruning and ordering its nodes.
#include "xbrl/engine/facttree.h"

#include <algorithm>
#include <new>
#include <vector>

#include "foundation/strtypes.h"
#include "xbrl/engine/taxdata.h"

namespace {

std::string localName(const std::string& element) {
  const auto p = element.find(':');
  return p == std::string::npos ? element : element.substr(p + 1);
}

}  // namespace

TXTreePool::~TXTreePool() {
  for (std::size_t b = 0; b < fBlocks.size(); ++b) {
    TXTree* block = fBlocks[b];
    const std::size_t made = b + 1 == fBlocks.size() ? fUsed : kBlockNodes;
    for (std::size_t i = 0; i < made; ++i) block[i].~TXTree();
    ::operator delete(static_cast<void*>(block), std::align_val_t{alignof(TXTree)});
  }
}

TXTree* TXTreePool::New(TXTree* parent, TTaxData* dict, std::uint16_t id, const std::string& value, std::int32_t seq,
                        bool previousPeriod, TXContext* context) {
  if (fUsed == kBlockNodes) {
    void* raw = ::operator new(kBlockNodes * sizeof(TXTree), std::align_val_t{alignof(TXTree)});
    fBlocks.push_back(static_cast<TXTree*>(raw));
    fUsed = 0;
  }
  TXTree* node = new (fBlocks.back() + fUsed) TXTree(parent, dict, id, value, seq, previousPeriod, context);
  ++fUsed;
  node->fPooled = true;
  return node;
}

TXTree::TXTree(TXTree* parent, TTaxData* dict, std::uint16_t id, std::string value, std::int32_t seq,
               bool previousPeriod, TXContext* context)
    : fParent(parent),
      fDict(dict),
      fValue(std::move(value)),
      fContext(context),
      fSeq(seq),
      fId(id),
      fPreviousPeriod(previousPeriod) {}

TXTree::~TXTree() {
  for (TXTree* c : fChildren) Release(c);
}

void TXTree::Release(TXTree* child) {
  if (!child->fPooled) delete child;
}

TXTree* TXTree::AddChild(std::unique_ptr<TXTree> child) {
  child->fPooled = false;
  fChildren.push_back(child.get());
  return child.release();
}

TXTree* TXTree::AddPooledChild(TXTreePool& pool, TTaxData* dict, std::uint16_t id, const std::string& value,
                               std::int32_t seq, bool previousPeriod, TXContext* context) {
  TXTree* child = pool.New(this, dict, id, value, seq, previousPeriod, context);
  // A tuple holds a few facts: room for them at once rather than growing
  // one, two, four...
  if (fChildren.capacity() == 0) fChildren.reserve(8);
  fChildren.push_back(child);
  return child;
}

bool TXTree::IsEmpty() const {
  if (!fValue.empty()) return false;
  for (const TXTree* c : fChildren)
    if (!c->IsEmpty()) return false;
  return true;
}

void TXTree::Prune() {
  // Bottom-up in one pass: once a child's own empty descendants are gone,
  // it is empty exactly when it has no value and no child left.
  std::size_t kept = 0;
  for (TXTree* c : fChildren) {
    c->Prune();
    if (c->fValue.empty() && c->fChildren.empty())
      Release(c);
    else
      fChildren[kept++] = c;
  }
  fChildren.resize(kept);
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
  for (const TXTree* c : fChildren) {
    if (!keys.seen[c->fId]) {
      keys.seen[c->fId] = true;
      keys.ids.push_back(c->fId);
    }
    c->CollectIds(keys);
  }
}

void TXTree::SortTree(bool keepOwnOrder, SortKeys& keys) {
  for (TXTree* c : fChildren) c->SortTree(false, keys);
  if (keepOwnOrder || fChildren.size() < 2) return;
  const auto before = [&keys](const TXTree* a, const TXTree* b) {
    return keys.rank[a->fId] < keys.rank[b->fId];
  };
  // Children mostly stand in their order already; a stable sort keeps
  // equal ranks in the order they were added.
  if (std::is_sorted(fChildren.begin(), fChildren.end(), before)) return;
  std::stable_sort(fChildren.begin(), fChildren.end(), before);
}
