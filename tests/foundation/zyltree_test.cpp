/*
 * Exercises TZylTree: building, path lookup, deletion, swapping, walking and its byte stream. Most
 * structural tests compare the tree with a short text from shape(), which also checks the Parent,
 * Prev and Next links on the way, so a right text with wrong links still fails. The TEST_F cases
 * start from a five-node tree held in Bouw, whose pointers name its nodes. The stream tests save
 * into a string stream, look at the raw bytes or damage them, and load them into a second tree
 * that often holds an old node first.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/zyltree.h"

namespace {

// Takes ints so that zero bytes and values above 0x7F can be written plainly; a zero in a C string
// literal would end the text early.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// Checks the link invariants of every node and answers the tree as text:
// names in pre-order, children in brackets.
std::string shape(const TZylTree& tree) {
  std::string out;
  // A lambda cannot name itself, so it gets itself as its first argument. One call covers one
  // sibling chain, and each node with children starts a call for the next level with itself as the
  // expected parent.
  const auto chain = [&](const auto& self, const TZylTreeNode* first, const TZylTreeNode* parent) -> void {
    const TZylTreeNode* prev = nullptr;
    for (const TZylTreeNode* n = first; n; n = n->Next) {
      EXPECT_EQ(n->Parent, parent) << n->Name;
      EXPECT_EQ(n->Prev, prev) << n->Name;
      if (n->Prev) {
        EXPECT_EQ(n->Prev->Next, n) << n->Name;
      }
      // No space goes before the first name or right after a bracket opens, which gives "A(B(C) D)
      // E".
      if (!out.empty() && out.back() != '(') out += ' ';
      out += n->Name;
      if (n->FirstChild) {
        out += '(';
        self(self, n->FirstChild, n);
        out += ')';
      }
      prev = n;
    }
  };
  chain(chain, tree.Root, nullptr);
  return out;
}

// \A(\B(\C) \D) \E
struct Bouw {
  // Kept apart from the fixture so that a test can make further fresh trees of the same shape, as
  // the swap test does for each row.
  TZylTree t;
  TZylTreeNode *a, *b, *c, *d, *e;
  Bouw() {
    a = t.Add(nullptr, "A");
    b = t.AddChild(a, "B");
    c = t.AddChild(b, "C");
    d = t.AddChild(a, "D");
    e = t.Add(nullptr, "E");
  }
};
struct Boom : ::testing::Test, Bouw {};

}  // namespace

TEST(ZylTree, AddOnAnEmptyTreeMakesTheRootAndAppendsAtTheTop) {
  TZylTree t;
  TZylTreeNode* a = t.Add(nullptr, "A");
  EXPECT_EQ(t.Root, a);
  TZylTreeNode* b = t.Add(nullptr, "B");
  EXPECT_EQ(a->Next, b);
  EXPECT_EQ(t.Root, a);
  // Without a parent AddChild makes nothing, whereas AddNode below falls back to the top level; X
  // is therefore absent from the shape.
  EXPECT_EQ(t.AddChild(nullptr, "X"), nullptr);
  TZylTreeNode* c = t.AddNode(a, "C", 7, -8, "\\A\\C", "info", 1);
  TZylTreeNode* d = t.AddNode(nullptr, "D", 0, 0, "", "", 1);  // no parent: top level
  EXPECT_EQ(shape(t), "A(C) B D");
  EXPECT_EQ(c->Value1, 7);
  EXPECT_EQ(c->Value2, -8);
  EXPECT_EQ(c->Path, "\\A\\C");
  EXPECT_EQ(c->Info, "info");
  EXPECT_EQ(t.Level(c), 1);
  // Levels count from 0 at the top, so -1 cannot be mistaken for a real one.
  EXPECT_EQ(t.Level(nullptr), -1);
  EXPECT_EQ(t.TopLevelNode(c), a);
  // Null stands for the top-level chain here: A, B, D.
  EXPECT_EQ(t.LastSibling(nullptr), d);
  EXPECT_EQ(t.FirstSibling(d), a);
}

TEST_F(Boom, VindKnoopOpPadFollowsTheSegments) {
  struct Geval {
    const char* pad;
    // Names a member instead of holding a node, because the table is written in terms of the
    // fixture's fields and each is looked up on this object when compared.
    TZylTreeNode* Bouw::*verwacht;  // nullptr member: none
  };
  const Geval gevallen[] = {
      {"\\A\\B", &Boom::b},
      {"\\A\\B\\", &Boom::b},       // trailing backslash dropped
      {"  \\A\\B\\C \t", &Boom::c},  // blanks trimmed
      {"A\\B", &Boom::a},           // no leading backslash: the root
      {"", &Boom::a},               // empty: the root
      {"\\", nullptr},              // single backslash: none
      {"\\*\\D", &Boom::d},         // star: the first of the chain
      {"\\A\\X", nullptr},
      {"\\A\\B\\C\\Y", nullptr},    // C has no children
      {"\\a", nullptr},             // case-sensitive
      {"\\E", &Boom::e},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.pad);
    // Reading through a null member pointer is undefined, so rows that expect no node are sorted
    // out first.
    EXPECT_EQ(t.VindKnoopOpPad(g.pad), g.verwacht ? this->*g.verwacht : nullptr);
  }
  // Even a path without a leading backslash, which gives the root elsewhere, gives null when there
  // is no root.
  TZylTree leeg;
  EXPECT_EQ(leeg.VindKnoopOpPad("A"), nullptr);
  EXPECT_EQ(leeg.VindKnoopOpPad("\\A"), nullptr);
}

// A node really named "*" wins over the star's wildcard meaning, although A stands before it. In
// the chain B, D no node has that name, so the star gives the first one, B.
TEST_F(Boom, AStarNamedNodeIsFoundLiterally) {
  TZylTreeNode* ster = t.Add(nullptr, "*");
  EXPECT_EQ(t.FindSibling(nullptr, "*"), ster);
  EXPECT_EQ(t.FindSibling(b, "*"), b);
}

// AddPath answers the last node it made, and null both when the whole path is already there and
// when the path is refused; a caller cannot tell these two apart by the result.
TEST(ZylTree, AddPathAddsOnlyWhatIsMissing) {
  TZylTree t;
  TZylTreeNode* a = t.Add(nullptr, "A");
  // A is there already, so B and C are made below it and C comes back.
  TZylTreeNode* c = t.AddPath("\\A\\B\\C");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name, "C");
  EXPECT_EQ(shape(t), "A(B(C))");
  EXPECT_EQ(t.AddPath("\\A\\B"), nullptr);  // exists
  EXPECT_EQ(t.AddPath("A\\Q"), nullptr);    // rejected
  EXPECT_EQ(shape(t), "A(B(C))");
  TZylTreeNode* f = t.AddPath("\\F\\G");
  EXPECT_EQ(shape(t), "A(B(C)) F(G)");
  EXPECT_EQ(f->Parent->Name, "F");
  EXPECT_EQ(t.AddPath("\\A\\H")->Parent, a);
  EXPECT_EQ(shape(t), "A(B(C) H) F(G)");

  TZylTree leeg;
  EXPECT_EQ(leeg.AddPath("A"), nullptr);
  // The refused path must not leave a half-made root behind.
  EXPECT_EQ(leeg.Root, nullptr);
  ASSERT_NE(leeg.AddPath("\\X\\Y"), nullptr);
  EXPECT_EQ(shape(leeg), "X(Y)");
}

TEST_F(Boom, DeleteNodeRemovesOnlyLeaves) {
  EXPECT_FALSE(t.DeleteNode(a));
  EXPECT_FALSE(t.DeleteNode(b));
  EXPECT_EQ(shape(t), "A(B(C) D) E");
}

TEST_F(Boom, DeleteNodeRelinksNeighboursParentAndRoot) {
  // The order matters: B becomes a leaf only once C is gone, and A only after B and D are, so each
  // later delete relies on the one before.
  EXPECT_TRUE(t.DeleteNode(c));
  EXPECT_EQ(shape(t), "A(B D) E");
  EXPECT_TRUE(t.DeleteNode(b));  // first child: the parent's FirstChild moves on
  EXPECT_EQ(a->FirstChild, d);
  EXPECT_EQ(shape(t), "A(D) E");
  EXPECT_TRUE(t.DeleteNode(d));
  EXPECT_TRUE(t.DeleteNode(a));  // the root moves on
  EXPECT_EQ(t.Root, e);
  EXPECT_EQ(shape(t), "E");
  EXPECT_FALSE(t.DeleteNode(nullptr));
}

TEST_F(Boom, DeleteBranchKeepsFollowingSiblingsOnlyWhenAsked) {
  // The tree is now A(B(C) D B2) E. Deleting B with true takes B and C and keeps D and B2;
  // deleting D with false then takes B2 along, but not E, which is in another chain.
  t.Add(b, "B2");  // last sibling: after D
  t.DeleteBranch(b, true);
  EXPECT_EQ(shape(t), "A(D B2) E");
  t.DeleteBranch(d, false);
  EXPECT_EQ(shape(t), "A E");
  t.Clear();
  EXPECT_EQ(t.Root, nullptr);
}

TEST_F(Boom, SwapNodesKeepsTheInvariants) {
  struct Geval {
    const char* waarom;
    TZylTreeNode* Bouw::*x;
    TZylTreeNode* Bouw::*y;
    const char* verwacht;
  };
  // The rows cover neighbours in both argument orders, a change of root and swaps between levels.
  // In the last one B takes C along to the top level while E takes B's place under A.
  const Geval gevallen[] = {
      {"adjacent children, first child changes", &Boom::b, &Boom::d, "A(D B(C)) E"},
      {"adjacent reversed order", &Boom::d, &Boom::b, "A(D B(C)) E"},
      {"adjacent top level, root changes", &Boom::a, &Boom::e, "E A(B(C) D)"},
      {"across parents", &Boom::c, &Boom::e, "A(B(E) D) C"},
      {"across levels, children travel", &Boom::b, &Boom::e, "A(E D) B(C)"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    // A swap changes the tree, so each row gets its own; the fixture's t stays untouched for the
    // refusals below.
    Bouw f;
    EXPECT_TRUE(f.t.SwapNodes(f.*g.x, f.*g.y));
    EXPECT_EQ(shape(f.t), g.verwacht);
  }
  EXPECT_FALSE(t.SwapNodes(a, nullptr));
  // A node cannot trade places with its own descendant; the call is refused and the tree stays as
  // it was.
  EXPECT_FALSE(t.SwapNodes(a, c));  // c lies inside a's branch
  EXPECT_EQ(shape(t), "A(B(C) D) E");
}

TEST_F(Boom, WalkVisitsDepthFirstWithFlags) {
  // Logs a name with its level on the way in and "/" with the name on the way out, so the text
  // shows nesting as well as order. Levels are those in the tree, not counted from the start: a
  // walk from B begins with "B1".
  const auto walk = [&](TZylTreeNode* start, int flags) {
    std::string log;
    t.Walk(start, true, flags,
           [&](TZylTreeNode*& n, int level) {
             log += n->Name + std::to_string(level) + " ";
             return true;
           },
           [&](TZylTreeNode*& n, int) {
             log += "/" + n->Name + " ";
             return true;
           });
    return log;
  };
  EXPECT_EQ(walk(nullptr, 0), "A0 B1 C2 /C /B D1 /D /A E0 /E ");
  // With no flags the walk covers the start and its following siblings, and does not climb to A or
  // E.
  EXPECT_EQ(walk(b, 0), "B1 C2 /C /B D1 /D ");
  // Flag 1: from the top, quiet until the start is reached.
  EXPECT_EQ(walk(d, kWalkFromTopLevel), "D1 /D /A E0 /E ");
  // Flag 2: the start's branch only.
  EXPECT_EQ(walk(b, kWalkOnlyBranch), "B1 C2 /C /B ");
  // Without descend.
  std::string log;
  // The post-visit may be null, and without descending just the top-level chain is seen.
  t.Walk(nullptr, false, 0, [&](TZylTreeNode*& n, int) { log += n->Name; return true; }, nullptr);
  EXPECT_EQ(log, "AE");
}

TEST_F(Boom, WalkStopsAndFollowsAReplacement) {
  std::string log;
  // A pre-visit that replaces B by D: the chain goes on at D, B's children unseen.
  EXPECT_EQ(t.Walk(nullptr, true, 0,
                   [&](TZylTreeNode*& n, int) {
                     log += n->Name;
                     // The node comes by reference, so assigning to it steers the walk. D then
                     // gets a pre-visit of its own, hence "ABDE" and not "ABE"; C is never
                     // reached.
                     if (n == b) n = d;
                     return true;
                   },
                   nullptr),
            0);
  EXPECT_EQ(log, "ABDE");
  log.clear();
  EXPECT_EQ(t.Walk(nullptr, true, 0,
                   [&](TZylTreeNode*& n, int) {
                     log += n->Name;
                     // False ends the whole walk, not just this branch: D and E are not visited,
                     // and Walk answers 1 instead of 0.
                     return n != c;
                   },
                   nullptr),
            1);
  EXPECT_EQ(log, "ABC");
}

// The result is 0 when the path was walked to its end, 1 when the callback stopped it, and -1 when
// the path was refused, in which case the callback is not called.
TEST(ZylTree, WalkPathGivesThePathSoFar) {
  std::vector<std::string> seen;
  const auto cb = [&](const std::string& soFar, const std::string& seg) {
    seen.push_back(soFar + "|" + seg);
    return seg != "STOP";
  };
  EXPECT_EQ(TZylTree::WalkPath(" \\A\\B\\ ", cb), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"\\A|A", "\\A\\B|B"}));
  seen.clear();
  EXPECT_EQ(TZylTree::WalkPath("\\A\\STOP\\C", cb), 1);
  // The segment that stops the walk has itself been seen, so A and STOP are both in the list.
  EXPECT_EQ(seen.size(), 2u);
  seen.clear();
  EXPECT_EQ(TZylTree::WalkPath("A\\B", cb), -1);
  EXPECT_EQ(TZylTree::WalkPath("   ", cb), -1);
  EXPECT_TRUE(seen.empty());
}

// ------------------------------------------------------------- stream

TEST(ZylTreeStream, OneNodeHasItsByteForm) {
  TZylTree t;
  t.Add(nullptr, "A");
  std::stringstream s;
  ASSERT_TRUE(t.SaveToStream(s));
  // 16 head + 16 record head + "A\0" + "\0" + "\0" = 36 = 0x24
  std::string verwacht = bytes({0x5A, 0x59, 0x54, 0x52, 1, 0, 0, 0, 1, 0, 0, 0, 0x24, 0, 0, 0});
  // A has zero values and no child, so its sixteen-byte record head is all zeros.
  verwacht += std::string(16, '\0');
  verwacht += bytes({0x41, 0, 0, 0});
  EXPECT_EQ(s.str(), verwacht);
  EXPECT_EQ(t.StreamSize(), 36);
}

TEST(ZylTreeStream, ThreeLevelsRoundTrip) {
  TZylTree t;
  TZylTreeNode* a = t.AddNode(nullptr, "Erflater", 1, -2, "\\Erflater", "i1", 0);
  TZylTreeNode* b = t.AddNode(a, "Bezit", 3, 4, "\\Erflater\\Bezit", "", 1);
  t.AddNode(b, "Woning \xe9", 5, 6, "", "info \xe9", 1);
  t.AddNode(b, "Auto", 7, 8, "p", "q", 0);
  t.AddNode(a, "Schulden", 9, 10, "", "", 1);
  t.Add(nullptr, "Verkrijgers")->Value1 = 2147483647;
  std::stringstream s;
  // Three bytes in front make absolute and relative offsets differ, so a mix-up between them
  // shows.
  s << "xyz";  // the tree stream begins at the current position
  ASSERT_TRUE(t.SaveToStream(s));
  s << "tail";
  EXPECT_EQ(static_cast<std::int32_t>(s.str().size()), 3 + t.StreamSize() + 4);
  // The first child's offset is absolute: record position + record size.
  const std::string raw = s.str();
  // Reads four bytes, lowest first. Going through unsigned char keeps a byte above 0x7F from being
  // widened to a negative number.
  const auto at = [&](std::size_t p) {
    return static_cast<std::int32_t>(static_cast<unsigned char>(raw[p]) | static_cast<unsigned char>(raw[p + 1]) << 8 |
                                     static_cast<unsigned char>(raw[p + 2]) << 16 |
                                     static_cast<unsigned char>(raw[p + 3]) << 24);
  };
  EXPECT_EQ(at(3 + 16 + 4), 3 + 16 + a->RecordSize());

  s.seekg(3);
  TZylTree u;
  u.Add(nullptr, "old");
  ASSERT_TRUE(u.LoadFromStream(s));
  std::string rest;
  // Loading must stop exactly at the tree's last byte, or part of "tail" would be missing here.
  std::getline(s, rest);
  EXPECT_EQ(rest, "tail");

  std::vector<std::string> x, y;
  const auto dump = [](TZylTree& tr, std::vector<std::string>& out) {
    tr.Walk(nullptr, true, 0,
            [&](TZylTreeNode*& n, int level) {
              out.push_back(std::to_string(level) + n->Name + "|" + n->Path + "|" + n->Info + "|" +
                            std::to_string(n->Value1) + "|" + std::to_string(n->Value2));
              return true;
            },
            nullptr);
  };
  dump(t, x);
  dump(u, y);
  EXPECT_EQ(x, y);
  // Guards the comparison above: two empty lists would be equal too.
  EXPECT_EQ(y.size(), 6u);
}

TEST(ZylTreeStream, EmptyTreeRoundTrips) {
  TZylTree t;
  std::stringstream s;
  ASSERT_TRUE(t.SaveToStream(s));
  // No nodes means no records, just the 16-byte head.
  EXPECT_EQ(s.str().size(), 16u);
  TZylTree u;
  u.Add(nullptr, "x");
  EXPECT_TRUE(u.LoadFromStream(s));
  EXPECT_EQ(u.Root, nullptr);
}

TEST(ZylTreeStream, DamagedStreamsAreRefusedAfterClearing) {
  TZylTree t;
  TZylTreeNode* a = t.Add(nullptr, "A");
  t.AddChild(a, "B");
  std::stringstream s;
  ASSERT_TRUE(t.SaveToStream(s));
  const std::string goed = s.str();  // 16 + (16+4) + (16+4) = 56 bytes

  // Copies the good stream with one four-byte number replaced, lowest byte first. The rows use
  // position 4 for the version and 12 for the total length.
  const auto metInt = [&](std::size_t pos, std::int32_t v) {
    std::string r = goed;
    for (int i = 0; i < 4; ++i) r[pos + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return r;
  };
  struct Geval {
    const char* waarom;
    std::string data;
  };
  std::string zonderNul = goed;
  zonderNul[55] = 'x';  // the last Info loses its zero byte
  // The lengths are chosen around the 56 good bytes: 57 is one too many, 46 leaves 10 of the
  // second record's 16 head bytes, and 53 leaves its head and the "B" without the closing zero.
  const Geval gevallen[] = {
      {"empty", ""},
      {"short head", goed.substr(0, 15)},
      {"other magic", "ZYTX" + goed.substr(4)},
      {"version 2", metInt(4, 2)},
      {"total length beyond the bytes", metInt(12, 57)},
      {"huge total length", metInt(12, 0x7FFFFFFF)},
      {"total length below the head", metInt(12, 8)},
      {"total length cuts a record head", metInt(12, 16 + 20 + 10)},
      {"total length cuts a text", metInt(12, 16 + 20 + 17)},
      {"string without its zero byte", zonderNul},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    std::istringstream in(g.data);
    TZylTree u;
    u.Add(nullptr, "old");
    EXPECT_FALSE(u.LoadFromStream(in));
    // A refused load still drops the old tree, so a caller must not count on keeping it.
    EXPECT_EQ(u.Root, nullptr);
  }
}

TEST(ZylTreeStream, NestingBeyondTheStackIsRefused) {
  TZylTree t;
  TZylTreeNode* n = t.Add(nullptr, "n");
  // Starts at 1 because the root is already one level.
  for (int i = 1; i < kZylTreeMaxDepth; ++i) n = t.AddChild(n, "n");
  std::stringstream s;
  ASSERT_TRUE(t.SaveToStream(s));  // 1,024 levels fit
  TZylTree u;
  ASSERT_TRUE(u.LoadFromStream(s));
  EXPECT_EQ(u.Level(u.VindKnoopOpPad("\\n")), 0);

  t.AddChild(n, "n");  // 1,025 levels
  std::stringstream s2;
  EXPECT_FALSE(t.SaveToStream(s2));

  // A hand-made stream nesting 1,025 levels: each record claims a child.
  std::string body;
  for (int i = 0; i <= kZylTreeMaxDepth; ++i) body += bytes({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'n', 0, 0, 0});
  // 1,025 records of 20 bytes plus the head make 20,516, so the stated length agrees with the
  // bytes present.
  const std::int32_t total = static_cast<std::int32_t>(16 + body.size());
  std::string head = bytes({'Z', 'Y', 'T', 'R', 1, 0, 0, 0, 1, 0, 0, 0});
  for (int i = 0; i < 4; ++i) head.push_back(static_cast<char>((total >> (8 * i)) & 0xFF));
  std::istringstream in(head + body);
  TZylTree v;
  EXPECT_FALSE(v.LoadFromStream(in));
  EXPECT_EQ(v.Root, nullptr);
}
