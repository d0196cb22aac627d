#pragma once
// A small n-ary tree of named nodes: lookup by backslash path, a depth-first
// walk with callbacks and a binary stream form of its own ("ZYTR").
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class TZylTree;

class TZylTreeNode {
 public:
  TZylTreeNode(TZylTree* tree, TZylTreeNode* previous, TZylTreeNode* next, TZylTreeNode* firstChild,
               TZylTreeNode* parent);
  virtual ~TZylTreeNode() = default;
  TZylTreeNode(const TZylTreeNode&) = delete;
  TZylTreeNode& operator=(const TZylTreeNode&) = delete;

  // Copies every field, links included.
  virtual void Assign(const TZylTreeNode& source);
  // Length of the node's stream record.
  virtual std::int32_t RecordSize() const;
  // Reads one record at the stream's position; false when the record head or
  // one of its texts (with its zero byte) is not all there.
  virtual bool LoadFromStream(std::istream& stream, std::int32_t& childOffset, std::int32_t& nextOffset);
  virtual bool SaveToStream(std::ostream& stream, std::int32_t childOffset, std::int32_t nextOffset);

  TZylTreeNode* FirstChild = nullptr;
  TZylTreeNode* Next = nullptr;
  TZylTreeNode* Parent = nullptr;
  TZylTreeNode* Prev = nullptr;
  TZylTree* Owner = nullptr;
  std::string Name;  // Windows-1252
  std::string Path;
  std::string Info;
  std::int32_t Value1 = 0;
  std::int32_t Value2 = 0;
  std::int32_t UserData = 0;  // copied by Assign, never streamed
};

// The base of a data object a node class may attach.
class TZylTreeNodeData {
 public:
  explicit TZylTreeNodeData(TZylTreeNode* node) : Node(node) {}
  virtual ~TZylTreeNodeData() = default;
  virtual std::int32_t DataSize() const { return 0; }
  virtual bool SaveData(std::ostream&) { return true; }
  virtual bool LoadData(std::istream&) { return true; }

  TZylTreeNode* Node;
};

// A visit: may replace the node by another one; false stops the walk.
using TZylTreeVisit = std::function<bool(TZylTreeNode*& node, int level)>;
// A path step: the path so far (\A\B) and the segment; false stops the walk.
using TZylPathVisit = std::function<bool(const std::string& pathSoFar, const std::string& segment)>;

inline constexpr int kWalkFromTopLevel = 1;  // begin at the top, callbacks from start on
inline constexpr int kWalkOnlyBranch = 2;    // start and its descendants only

// The deepest nesting the stream form holds (one stack entry per level).
inline constexpr int kZylTreeMaxDepth = 1024;

class TZylTree {
 public:
  TZylTree() = default;
  virtual ~TZylTree();
  TZylTree(const TZylTree&) = delete;
  TZylTree& operator=(const TZylTree&) = delete;

  virtual TZylTreeNode* Add(TZylTreeNode* node, const std::string& name);
  virtual TZylTreeNode* AddChild(TZylTreeNode* node, const std::string& name);
  virtual TZylTreeNode* AddPath(const std::string& path);
  virtual TZylTreeNode* AddNode(TZylTreeNode* node, const std::string& name, std::int32_t value1,
                                std::int32_t value2, const std::string& path, const std::string& info,
                                int flags);
  virtual void Clear();
  virtual TZylTreeNode* CreateNode(TZylTreeNode* previous, TZylTreeNode* next, TZylTreeNode* firstChild,
                                   TZylTreeNode* parent);
  // Only a leaf is deleted; false for a node with children.
  virtual bool DeleteNode(TZylTreeNode* node);
  virtual void FreeNode(TZylTreeNode* node);
  // Clears the tree first; false for a head or record the stream does not hold
  // in full, another magic or version, or nesting deeper than 1,024 levels.
  virtual bool LoadFromStream(std::istream& stream);
  // False when the tree is nested deeper than 1,024 levels or the stream fails.
  virtual bool SaveToStream(std::ostream& stream);
  // Exchanges the places of two nodes, children travelling along. False when
  // either is missing, or one lies inside the other's branch.
  virtual bool SwapNodes(TZylTreeNode* a, TZylTreeNode* b);

  TZylTreeNode* VindKnoopOpPad(const std::string& path) const;
  TZylTreeNode* FindSibling(TZylTreeNode* start, const std::string& name) const;
  TZylTreeNode* LastSibling(TZylTreeNode* node) const;
  TZylTreeNode* FirstSibling(TZylTreeNode* node) const;
  TZylTreeNode* TopLevelNode(TZylTreeNode* node) const;
  int Level(const TZylTreeNode* node) const;

  // 0 for a complete walk, 1 when a callback stopped it.
  int Walk(TZylTreeNode* start, bool descend, int flags, const TZylTreeVisit& preVisit,
           const TZylTreeVisit& postVisit);
  // -1 for a rejected path, 0 complete, 1 stopped.
  static int WalkPath(const std::string& path, const TZylPathVisit& callback);
  void DeleteBranch(TZylTreeNode* node, bool onlyThisBranch);

  std::int32_t StreamSize() const;

  TZylTreeNode* Root = nullptr;

 protected:
  // Called after each change of the tree's shape.
  virtual void Changed() {}

 private:
  bool loadChain(std::istream& stream, std::streamoff end, TZylTreeNode* parent, int depth);
};
