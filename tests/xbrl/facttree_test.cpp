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
