// The ordering of the fact tree before it is written: every tuple's children
// by the local part of their element names, case-insensitive and stable; the
// root keeps the order of its children.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "xbrl/engine/dictionary.h"
#include "xbrl/engine/facttree.h"
#include "xbrl/engine/xbuilder.h"

namespace {

std::string key(unsigned id) {
  std::string e = ErvenConcept(id).Element;
  e = e.substr(e.find(':') + 1);
  for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return e;
}

struct Child {
  unsigned id;
  std::string value;
};

std::vector<Child> childrenOf(const TXTree& node) {
  std::vector<Child> out;
  for (std::size_t i = 0; i < node.Count(); ++i) out.push_back({node.Child(i)->Id(), node.Child(i)->Value()});
  return out;
}

}  // namespace

TEST(TXTree, SortTreeOrdersEveryTupleByLocalNameStablyAndKeepsTheRootsOrder) {
  TErven_Custom dict;
  // Concepts spread over the dictionary, each given several times with
  // values that show the order of adding.
  std::vector<unsigned> ids;
  for (unsigned id = kErvenLastConcept; id >= kErvenFirstConcept; id -= 37) ids.push_back(id);
  const std::vector<std::vector<unsigned>> orders = {
      {},                                                  // a tuple without children
      {0},                                                 // one child
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},      // as given
      {5, 3, 5, 0, 9, 3, 3, 12, 1, 0, 7, 5, 2, 11, 4, 6},  // repeats out of order
      {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 13, 0},
  };
  for (const auto& order : orders) {
    auto root = std::make_unique<TXTree>(nullptr, &dict, 0, "", 0, false, nullptr);
    std::vector<Child> rootExpected;
    std::vector<Child> tupleExpected;
    // The root's own children stand in reverse order, with the tuple first.
    TXTree* tuple = root->AddChild(std::make_unique<TXTree>(root.get(), &dict, ids[1], "", 0, false, nullptr));
    rootExpected.push_back({ids[1], ""});
    for (std::size_t i = 0; i < order.size(); ++i) {
      const unsigned id = ids[order[i]];
      const std::string value = "v" + std::to_string(i);
      tuple->AddChild(std::make_unique<TXTree>(tuple, &dict, id, value, 0, false, nullptr));
      tupleExpected.push_back({id, value});
    }
    for (unsigned id : {ids[0], ids[13], ids[5]}) {
      root->AddChild(std::make_unique<TXTree>(root.get(), &dict, id, "r", 0, false, nullptr));
      rootExpected.push_back({id, "r"});
    }
    std::stable_sort(tupleExpected.begin(), tupleExpected.end(),
                     [](const Child& a, const Child& b) { return key(a.id) < key(b.id); });

    root->SortTree(true);

    const auto rootGot = childrenOf(*root);
    ASSERT_EQ(rootGot.size(), rootExpected.size());
    for (std::size_t i = 0; i < rootGot.size(); ++i) EXPECT_EQ(rootGot[i].id, rootExpected[i].id) << i;
    const auto got = childrenOf(*root->Child(0));
    ASSERT_EQ(got.size(), tupleExpected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].id, tupleExpected[i].id) << "place " << i;
      EXPECT_EQ(got[i].value, tupleExpected[i].value) << "place " << i;
    }
  }
}

// Nodes from a dictionary's pool and nodes the tree owns, mixed at every
// level: pruning takes out exactly the empty ones of both kinds, and the
// tree and its pool end without a leak or a second free (run under
// valgrind or a sanitizer to see the latter).
TEST(TXTree, PruneKeepsValuedNodesOfPoolAndOwnedChildrenAlike) {
  TErven_Custom dict;
  const unsigned a = kErvenFirstConcept, b = kErvenFirstConcept + 1;
  {
    TXTreePool pool;
    auto root = std::make_unique<TXTree>(nullptr, &dict, 0, "", 0, false, nullptr);
    // pooled tuple: an empty pooled item, a valued owned item, an empty
    // owned tuple holding an empty pooled item
    TXTree* t1 = root->AddPooledChild(pool, &dict, a, "", 1, false, nullptr);
    t1->AddPooledChild(pool, &dict, b, "", 2, false, nullptr);
    t1->AddChild(std::make_unique<TXTree>(t1, &dict, b, "bewaard", 3, false, nullptr));
    TXTree* leeg = t1->AddChild(std::make_unique<TXTree>(t1, &dict, a, "", 4, false, nullptr));
    leeg->AddPooledChild(pool, &dict, b, "", 5, false, nullptr);
    // owned tuple with only empty children of both kinds: goes entirely
    TXTree* t2 = root->AddChild(std::make_unique<TXTree>(root.get(), &dict, a, "", 6, false, nullptr));
    t2->AddPooledChild(pool, &dict, b, "", 7, false, nullptr);
    t2->AddChild(std::make_unique<TXTree>(t2, &dict, b, "", 8, false, nullptr));
    // pooled tuple below an owned one, with a long value (not held inline)
    TXTree* t3 = root->AddChild(std::make_unique<TXTree>(root.get(), &dict, a, "", 9, false, nullptr));
    TXTree* t4 = t3->AddPooledChild(pool, &dict, a, "", 10, false, nullptr);
    t4->AddPooledChild(pool, &dict, b, std::string(100, 'x'), 11, false, nullptr);

    root->Prune();

    ASSERT_EQ(root->Count(), 2u);
    EXPECT_EQ(root->Child(0)->Seq(), 1);
    ASSERT_EQ(root->Child(0)->Count(), 1u);
    EXPECT_EQ(root->Child(0)->Child(0)->Value(), "bewaard");
    EXPECT_EQ(root->Child(1)->Seq(), 9);
    ASSERT_EQ(root->Child(1)->Count(), 1u);
    ASSERT_EQ(root->Child(1)->Child(0)->Count(), 1u);
    EXPECT_EQ(root->Child(1)->Child(0)->Child(0)->Value(), std::string(100, 'x'));
    EXPECT_FALSE(root->IsEmpty());
    root.reset();  // the root goes before its pool, as in a dictionary
  }
  // A dictionary's own tree: its nodes come from its pool.
  ASSERT_TRUE(dict.AddFact(a, "J"));
  ASSERT_EQ(dict.FactTree()->Count(), 1u);
  EXPECT_EQ(dict.FactTree()->Child(0)->Value(), "J");
}
