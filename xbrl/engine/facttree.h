#pragma once
// The fact tree of a dictionary. A node without children is an item, one
// with children a tuple.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTaxData;
class TXContext;

class TXTree {
 public:
  TXTree(TXTree* parent, TTaxData* dict, std::uint16_t id, std::string value, std::int32_t seq,
         bool previousPeriod, TXContext* context);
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
  TXTree* Child(std::size_t i) const { return fChildren[i].get(); }

  TXTree* AddChild(std::unique_ptr<TXTree> child);
  // True when the node holds no value anywhere below it.
  bool IsEmpty() const;
  // Removes empty children (from the last to the first) and prunes the others.
  void Prune();
  // Orders the children of every tuple below this node by the local part of
  // their element names (case-insensitive, stable); this node's own children
  // keep their order when keepOwnOrder is set (the root).
  void SortTree(bool keepOwnOrder);

 private:
  struct SortKeys;
  void SortTree(bool keepOwnOrder, SortKeys& keys);
  void CollectIds(SortKeys& keys) const;
  TXTree* fParent;
  TTaxData* fDict;
  std::uint16_t fId;
  std::string fValue;
  std::int32_t fSeq;
  bool fPreviousPeriod;
  TXContext* fContext;
  std::vector<std::unique_ptr<TXTree>> fChildren;
};
