#pragma once
// The fact tree of a dictionary. A node without children is an item, one
// with children a tuple.
//
// The nodes a dictionary adds come from its TXTreePool: a few large blocks
// instead of one allocation per fact, freed together with the dictionary. A
// node handed to AddChild as a unique_ptr stays owned by its parent.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTaxData;
class TXContext;
class TXTree;

// The storage of a tree's nodes: nodes are made in blocks and destroyed
// together, in the order they were made, when the pool goes.
class TXTreePool {
 public:
  TXTreePool() = default;
  ~TXTreePool();
  TXTreePool(const TXTreePool&) = delete;
  TXTreePool& operator=(const TXTreePool&) = delete;

  TXTree* New(TXTree* parent, TTaxData* dict, std::uint16_t id, const std::string& value, std::int32_t seq,
              bool previousPeriod, TXContext* context);

 private:
  static constexpr std::size_t kBlockNodes = 4096;
  std::vector<TXTree*> fBlocks;
  std::size_t fUsed = kBlockNodes;  // nodes made in the last block
};

class TXTree {
 public:
  TXTree(TXTree* parent, TTaxData* dict, std::uint16_t id, std::string value, std::int32_t seq,
         bool previousPeriod, TXContext* context);
  ~TXTree();
  TXTree(const TXTree&) = delete;
  TXTree& operator=(const TXTree&) = delete;

  TXTree* Parent() const { return fParent; }
  TTaxData* Dict() const { return fDict; }
  std::uint16_t Id() const { return fId; }
  const std::string& Value() const { return fValue; }
  std::int32_t Seq() const { return fSeq; }
  bool PreviousPeriod() const { return fPreviousPeriod; }
  TXContext* Context() const { return fContext; }
  std::size_t Count() const { return fChildren.size(); }
  TXTree* Child(std::size_t i) const { return fChildren[i]; }

  // The tree owns the child from now on.
  TXTree* AddChild(std::unique_ptr<TXTree> child);
  // Adds a child that lives in the pool its parent's dictionary keeps.
  TXTree* AddPooledChild(TXTreePool& pool, TTaxData* dict, std::uint16_t id, const std::string& value,
                         std::int32_t seq, bool previousPeriod, TXContext* context);
  // True when the node holds no value anywhere below it.
  bool IsEmpty() const;
  // Removes empty children (from the last to the first) and prunes the others.
  void Prune();
  // Orders the children of every tuple below this node by the local part of
  // their element names (case-insensitive, stable); this node's own children
  // keep their order when keepOwnOrder is set (the root).
  void SortTree(bool keepOwnOrder);

 private:
  friend class TXTreePool;
  struct SortKeys;
  void SortTree(bool keepOwnOrder, SortKeys& keys);
  void CollectIds(SortKeys& keys) const;
  // Gives up a child that was taken out of the tree: one the tree owns is
  // deleted, a pooled one stays in its pool until the pool goes.
  static void Release(TXTree* child);
  TXTree* fParent;
  TTaxData* fDict;
  std::string fValue;
  std::vector<TXTree*> fChildren;
  TXContext* fContext;
  std::int32_t fSeq;
  std::uint16_t fId;
  bool fPreviousPeriod;
  bool fPooled = false;
};
