/*
 * Builds, searches, reshapes and streams a tree whose nodes are linked to their parent, first
 * child and both neighbours. Adding by name or path ends in Add or AddChild, which link a node
 * made by CreateNode. DeleteNode takes a leaf only, so DeleteBranch uses the post visit of Walk to
 * remove children before their parent. SaveToStream runs the same walk, writing a record before
 * its children and rewriting it with its offsets afterwards, so the records lie in pre-order.
 * LoadFromStream relies on that order and rebuilds the links through AddNode.
 */
#include "foundation/zyltree.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

#include "foundation/recordstream.h"

namespace {

// Writes the low byte first whatever the machine's own byte order: 272 (0x110) goes out as the
// bytes 10 01 00 00.
void putInt(std::ostream& s, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  const char b[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                     static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
  s.write(b, 4);
}

std::int32_t getInt(const char* p) {
  std::uint32_t u = 0;
  // Works from the high byte down. Without the unsigned cast a byte of 0x80 or more could
  // sign-extend and overwrite the bits gathered so far.
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(p[i]);
  return static_cast<std::int32_t>(u);
}

// Reads a text up to its zero byte; false when the zero byte is missing.
bool readZeroTerm(std::istream& s, std::string& tekst) {
  tekst.clear();
  std::getline(s, tekst, '\0');
  // getline sets eof when the stream ends before the delimiter, which is how a missing zero byte
  // shows. An empty text passes, since its zero byte was still extracted.
  return !s.fail() && !s.eof();
}

void writeZeroTerm(std::ostream& s, const std::string& tekst) {
  s.write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
  s.put('\0');
}

// Cuts blanks and control characters from both ends. The unsigned casts keep accented Windows-1252
// letters (0x80 and up) from counting as negative and being cut too.
std::string trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// The segments of a path, or false when the path is rejected.
bool splitPath(const std::string& path, std::vector<std::string>& segments) {
  segments.clear();
  std::string p = trimmed(path);
  if (p.empty() || p[0] != '\\') return false;
  if (p.back() == '\\') p.pop_back();
  if (!p.empty()) p.erase(0, 1);
  if (p.empty()) return true;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = p.find('\\', from);
    segments.push_back(p.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return true;
}

constexpr char kMagic[4] = {'Z', 'Y', 'T', 'R'};
constexpr std::int32_t kHeadSize = 16;
constexpr std::int32_t kRecordHead = 16;

}  // namespace

// ---------------------------------------------------------------- node

TZylTreeNode::TZylTreeNode(TZylTree* tree, TZylTreeNode* previous, TZylTreeNode* next,
                           TZylTreeNode* firstChild, TZylTreeNode* parent)
    : FirstChild(firstChild), Next(next), Parent(parent), Prev(previous), Owner(tree) {}

// The neighbours are not told: parent, siblings and children keep pointing at the source, so the
// copy is not part of the tree until the caller relinks them.
void TZylTreeNode::Assign(const TZylTreeNode& source) {
  FirstChild = source.FirstChild;
  Next = source.Next;
  Parent = source.Parent;
  Prev = source.Prev;
  Owner = source.Owner;
  Name = source.Name;
  Path = source.Path;
  Info = source.Info;
  Value1 = source.Value1;
  Value2 = source.Value2;
  UserData = source.UserData;
}

// Must equal what SaveToStream writes, byte for byte: the tree's StreamSize and the child offsets
// are computed from it. An override of one needs the other to match.
std::int32_t TZylTreeNode::RecordSize() const {
  return static_cast<std::int32_t>(kRecordHead + Name.size() + 1 + Path.size() + 1 + Info.size() + 1);
}

bool TZylTreeNode::LoadFromStream(std::istream& stream, std::int32_t& childOffset, std::int32_t& nextOffset) {
  std::array<char, kRecordHead> head{};
  stream.read(head.data(), kRecordHead);
  if (stream.gcount() != kRecordHead) return false;
  nextOffset = getInt(head.data());
  childOffset = getInt(head.data() + 4);
  Value1 = getInt(head.data() + 8);
  Value2 = getInt(head.data() + 12);
  return readZeroTerm(stream, Name) && readZeroTerm(stream, Path) && readZeroTerm(stream, Info);
}

// The head has a fixed width, so a record can be overwritten in place with other offsets. The
// texts must hold no zero byte, as reading stops at the first one.
bool TZylTreeNode::SaveToStream(std::ostream& stream, std::int32_t childOffset, std::int32_t nextOffset) {
  putInt(stream, nextOffset);
  putInt(stream, childOffset);
  putInt(stream, Value1);
  putInt(stream, Value2);
  writeZeroTerm(stream, Name);
  writeZeroTerm(stream, Path);
  writeZeroTerm(stream, Info);
  return static_cast<bool>(stream);
}

// ---------------------------------------------------------------- tree

TZylTree::~TZylTree() {
  // Post-order without recursion, so a deep tree cannot exhaust the stack.
  TZylTreeNode* n = Root;
  while (n) {
    if (n->FirstChild) {
      n = n->FirstChild;
      continue;
    }
    TZylTreeNode* volgende = n->Next ? n->Next : n->Parent;
    // Unhooking the node makes its parent a leaf once the last child is gone, so the climb back to
    // the parent deletes it instead of descending again.
    if (n->Parent && n->Parent->FirstChild == n) n->Parent->FirstChild = n->Next;
    delete n;
    n = volgende;
  }
  Root = nullptr;
}

// Sets the new node's own links only; the caller must still make the sibling, parent or Root point
// to it.
TZylTreeNode* TZylTree::CreateNode(TZylTreeNode* previous, TZylTreeNode* next, TZylTreeNode* firstChild,
                                   TZylTreeNode* parent) {
  return new TZylTreeNode(this, previous, next, firstChild, parent);
}

void TZylTree::FreeNode(TZylTreeNode* node) { delete node; }

TZylTreeNode* TZylTree::Add(TZylTreeNode* node, const std::string& name) {
  // Any node of a sibling chain will do, as the new one goes at the end. A null node means the top
  // level, also in an empty tree, where the new node becomes Root.
  TZylTreeNode* last = LastSibling(node);
  TZylTreeNode* parent = node ? node->Parent : nullptr;
  TZylTreeNode* n = CreateNode(last, nullptr, nullptr, parent);
  n->Name = name;
  if (last)
    last->Next = n;
  else if (parent)
    parent->FirstChild = n;
  else
    Root = n;
  Changed();
  return n;
}

TZylTreeNode* TZylTree::AddChild(TZylTreeNode* node, const std::string& name) {
  if (!node) return nullptr;
  if (node->FirstChild) return Add(node->FirstChild, name);
  TZylTreeNode* n = CreateNode(nullptr, nullptr, nullptr, node);
  n->Name = name;
  node->FirstChild = n;
  Changed();
  return n;
}

TZylTreeNode* TZylTree::AddNode(TZylTreeNode* node, const std::string& name, std::int32_t value1,
                                std::int32_t value2, const std::string& path, const std::string& info,
                                int flags) {
  // Bit 1 makes the new node a child of node; without it, or with a null node, it joins node's
  // siblings or the top level.
  TZylTreeNode* n = ((flags & 1) && node) ? AddChild(node, name) : Add(node, name);
  n->Value1 = value1;
  n->Value2 = value2;
  n->Path = path;
  n->Info = info;
  return n;
}

TZylTreeNode* TZylTree::AddPath(const std::string& path) {
  if (VindKnoopOpPad(path)) return nullptr;
  std::vector<std::string> segments;
  if (!splitPath(path, segments)) return nullptr;
  TZylTreeNode* current = Root;
  TZylTreeNode* chain = Root;
  for (const std::string& seg : segments) {
    TZylTreeNode* n = nullptr;
    // The previous segment was found or made but has no children yet. With only A in the tree,
    // \A\B finds A, leaves chain null and so adds B under A.
    if (current && !chain) {
      n = AddChild(current, seg);
    } else {
      n = chain ? FindSibling(chain, seg) : nullptr;
      if (!n) n = chain ? Add(chain, seg) : Add(nullptr, seg);
    }
    current = n;
    chain = n->FirstChild;
  }
  return segments.empty() ? nullptr : current;
}

bool TZylTree::DeleteNode(TZylTreeNode* node) {
  if (!node || node->FirstChild) return false;
  if (node->Prev)
    node->Prev->Next = node->Next;
  else if (node->Parent)
    node->Parent->FirstChild = node->Next;
  if (node->Next) node->Next->Prev = node->Prev;
  // The first top-level node has neither Prev nor Parent, so Root is the link to move on; it
  // becomes null when the last node goes.
  if (Root == node) Root = node->Next;
  FreeNode(node);
  Changed();
  return true;
}

void TZylTree::DeleteBranch(TZylTreeNode* node, bool onlyThisBranch) {
  if (!node) return;
  Walk(node, true, onlyThisBranch ? kWalkOnlyBranch : 0, nullptr, [this](TZylTreeNode*& n, int) {
    // Next must be read before the node is freed. Handing it back through n makes the walk go on
    // there without touching the freed node.
    TZylTreeNode* volgende = n->Next;
    DeleteNode(n);
    n = volgende;
    return true;
  });
}

void TZylTree::Clear() {
  DeleteBranch(Root, false);
  Root = nullptr;
  Changed();
}

namespace {
// Puts `in` into the place `out` holds in the tree; `out` is left unlinked.
void replaceInPlace(TZylTree& tree, TZylTreeNode* out, TZylTreeNode* in) {
  // FirstChild is left alone on both nodes, which is why children travel along with their own
  // parent.
  in->Parent = out->Parent;
  in->Prev = out->Prev;
  in->Next = out->Next;
  if (in->Prev) in->Prev->Next = in;
  if (in->Next) in->Next->Prev = in;
  if (in->Parent && in->Parent->FirstChild == out) in->Parent->FirstChild = in;
  if (tree.Root == out) tree.Root = in;
  out->Parent = out->Prev = out->Next = nullptr;
}

bool inBranchOf(const TZylTreeNode* node, const TZylTreeNode* top) {
  for (const TZylTreeNode* p = node; p; p = p->Parent)
    if (p == top) return true;
  return false;
}
}  // namespace

bool TZylTree::SwapNodes(TZylTreeNode* a, TZylTreeNode* b) {
  if (!a || !b) return false;
  if (a == b) return true;
  // Swapping a node with one of its own descendants would loop the tree.
  if (inBranchOf(a, b) || inBranchOf(b, a)) return false;
  // Two placeholders hold the places, so adjacent nodes do not end up linked to themselves: a,b
  // becomes plekA,b, then plekA,plekB, then b,plekB and finally b,a.
  TZylTreeNode plekA(this, nullptr, nullptr, nullptr, nullptr);
  TZylTreeNode plekB(this, nullptr, nullptr, nullptr, nullptr);
  replaceInPlace(*this, a, &plekA);
  replaceInPlace(*this, b, &plekB);
  replaceInPlace(*this, &plekA, b);
  replaceInPlace(*this, &plekB, a);
  Changed();
  return true;
}

TZylTreeNode* TZylTree::FindSibling(TZylTreeNode* start, const std::string& name) const {
  if (!start) start = Root;
  for (TZylTreeNode* n = start; n; n = n->Next)
    if (n->Name == name) return n;
  // A node really named * wins; otherwise * matches the node the search started from. Siblings
  // before start are not looked at.
  return name == "*" ? start : nullptr;
}

TZylTreeNode* TZylTree::LastSibling(TZylTreeNode* node) const {
  TZylTreeNode* n = node ? node : Root;
  if (!n) return nullptr;
  while (n->Next) n = n->Next;
  return n;
}

TZylTreeNode* TZylTree::FirstSibling(TZylTreeNode* node) const {
  if (!node) return nullptr;
  while (node->Prev) node = node->Prev;
  return node;
}

TZylTreeNode* TZylTree::TopLevelNode(TZylTreeNode* node) const {
  if (!node || !Root) return nullptr;
  while (node->Parent) node = node->Parent;
  return node;
}

int TZylTree::Level(const TZylTreeNode* node) const {
  if (!node) return -1;
  int level = 0;
  for (const TZylTreeNode* p = node->Parent; p; p = p->Parent) ++level;
  return level;
}

TZylTreeNode* TZylTree::VindKnoopOpPad(const std::string& path) const {
  std::vector<std::string> segments;
  // A rejected path yields Root, whereas a lone backslash has no segments and yields null.
  if (!splitPath(path, segments)) return Root;
  TZylTreeNode* current = nullptr;
  TZylTreeNode* chain = Root;
  for (const std::string& seg : segments) {
    if (!chain) return nullptr;
    current = FindSibling(chain, seg);
    if (!current) return nullptr;
    chain = current->FirstChild;
  }
  return current;
}

// Looks at no nodes, only at the text: \A\B calls back with \A and A, then with \A\B and B.
int TZylTree::WalkPath(const std::string& path, const TZylPathVisit& callback) {
  std::vector<std::string> segments;
  if (!splitPath(path, segments)) return -1;
  std::string soFar;
  for (const std::string& seg : segments) {
    soFar += '\\';
    soFar += seg;
    if (callback && !callback(soFar, seg)) return 1;
  }
  return 0;
}

namespace {
struct WalkState {
  TZylTreeNode* start;
  // Shared by all levels of the recursion: once start is met it stays set, so ancestors the walk
  // came down through still get their post visit.
  bool active;
  bool descend;
  int flags;
  const TZylTreeVisit* pre;
  const TZylTreeVisit* post;
};

int walkChain(WalkState& w, TZylTreeNode* node, int level, bool top) {
  while (node) {
    if (!w.active && node == w.start) w.active = true;
    if (w.active && w.pre && *w.pre) {
      TZylTreeNode* n = node;
      if (!(*w.pre)(n, level)) return 1;
      // The visit chose another node: go on there without descending into or touching the old one.
      // The replacement gets its own pre visit, and null ends this chain.
      if (n != node) {
        node = n;
        continue;
      }
    }
    if (w.descend && node->FirstChild)
      if (walkChain(w, node->FirstChild, level + 1, false) == 1) return 1;
    // Worked out before the post visit, because that visit may free the node.
    const bool onlyThis = top && (w.flags & kWalkOnlyBranch) && node == w.start;
    if (w.active && w.post && *w.post) {
      TZylTreeNode* n = node;
      if (!(*w.post)(n, level)) return 1;
      if (onlyThis) return 0;
      if (n != node) {
        node = n;
        continue;
      }
    }
    if (onlyThis) return 0;
    node = node->Next;
  }
  return 0;
}
}  // namespace

int TZylTree::Walk(TZylTreeNode* start, bool descend, int flags, const TZylTreeVisit& preVisit,
                   const TZylTreeVisit& postVisit) {
  if (!start) start = Root;
  if (!start) return 0;
  // Begins at start's own top-level ancestor, so earlier top-level nodes are passed over. A deeper
  // start is reached only when descend is set.
  TZylTreeNode* begin = (flags & kWalkFromTopLevel) ? TopLevelNode(start) : start;
  WalkState w{start, !(flags & kWalkFromTopLevel), descend, flags, &preVisit, &postVisit};
  return walkChain(w, begin, Level(begin), true);
}

std::int32_t TZylTree::StreamSize() const {
  std::int64_t size = kHeadSize;
  // Pre-order without recursion.
  const TZylTreeNode* n = Root;
  while (n) {
    size += n->RecordSize();
    if (n->FirstChild) {
      n = n->FirstChild;
      continue;
    }
    while (n && !n->Next) n = n->Parent;
    // After a leaf without a next sibling the climb stops at the nearest ancestor that has one;
    // running out of ancestors ends the count.
    if (n) n = n->Next;
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX));
}

bool TZylTree::SaveToStream(std::ostream& stream) {
  stream.write(kMagic, 4);
  putInt(stream, 1);
  putInt(stream, 1);
  putInt(stream, StreamSize());
  if (!stream) return false;
  if (!Root) return true;

  TZylStack stack(4096);
  bool goed = true;
  const auto pre = [&](TZylTreeNode*& n, int) {
    // Remembers where the record begins; its offsets are still unknown, so zeros hold their place
    // until the post visit.
    stack.Push(static_cast<std::int32_t>(stream.tellp()));
    goed = n->SaveToStream(stream, 0, 0);
    return goed;
  };
  const auto post = [&](TZylTreeNode*& n, int) {
    const std::streamoff pos = stack.Pop();
    const std::streamoff end = stream.tellp();
    stream.seekp(pos);
    // The first child directly follows its parent's record, and the next sibling will start at the
    // present end. For A with one child B, one-letter names and no other texts, records take 20
    // bytes: from stream position 0, A lies at 16 and B at 36, so A gets child 36 and next 0.
    goed = n->SaveToStream(stream, n->FirstChild ? static_cast<std::int32_t>(pos + n->RecordSize()) : 0,
                           n->Next ? static_cast<std::int32_t>(end) : 0);
    stream.seekp(end);
    goed = goed && static_cast<bool>(stream);
    return goed;
  };
  try {
    Walk(Root, true, 0, pre, post);
  } catch (const std::overflow_error&) {
    // Deeper than the stack holds: the stream form cannot carry this tree.
    return false;
  }
  return goed;
}

bool TZylTree::LoadFromStream(std::istream& stream) {
  Clear();
  char head[kHeadSize];
  stream.read(head, kHeadSize);
  if (stream.gcount() != kHeadSize) return false;
  if (!std::equal(head, head + 4, kMagic) || getInt(head + 4) != 1) return false;
  const std::int32_t total = getInt(head + 12);
  // A smaller total would make the subtraction below negative and wrap to a huge size.
  if (total < kHeadSize) return false;

  // Take exactly the tree's bytes, in pieces, so a length beyond the bytes
  // present fails without a large allocation.
  std::string body;
  const std::size_t want = static_cast<std::size_t>(total - kHeadSize);
  char chunk[65536];
  while (body.size() < want) {
    const std::size_t n = std::min(sizeof chunk, want - body.size());
    stream.read(chunk, static_cast<std::streamsize>(n));
    const auto got = static_cast<std::size_t>(stream.gcount());
    body.append(chunk, got);
    if (got < n) return false;
  }
  std::istringstream in(body);
  // The failed load may have added nodes already, so the tree is emptied rather than left half
  // built.
  if (!loadChain(in, static_cast<std::streamoff>(body.size()), nullptr, 1)) {
    Clear();
    return false;
  }
  return true;
}

bool TZylTree::loadChain(std::istream& stream, std::streamoff end, TZylTreeNode* parent, int depth) {
  // Bounds the recursion, so a stream with endless nesting is refused; the top level counts as
  // depth 1.
  if (depth > kZylTreeMaxDepth) return false;
  TZylTreeNode scratch(this, nullptr, nullptr, nullptr, nullptr);
  for (;;) {
    if (stream.tellg() >= end) return true;
    std::int32_t child = 0, next = 0;
    if (!scratch.LoadFromStream(stream, child, next)) return false;
    TZylTreeNode* n =
        AddNode(parent, scratch.Name, scratch.Value1, scratch.Value2, scratch.Path, scratch.Info, 1);
    // Offsets serve only as yes or no: in pre-order the children come next in the stream, and
    // after them the next sibling.
    if (child != 0 && !loadChain(stream, end, n, depth + 1)) return false;
    if (next == 0) return true;
  }
}
