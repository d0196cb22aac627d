#pragma once
// The XBRL builder's message list: one line per finding, with its level 0
// or 1.
#include <cstddef>
#include <string>
#include <vector>

struct TXMessage {
  std::string Text;
  int Level = 0;
};

class TXMessageList {
 public:
  // Adds the text unless it already stands there with a level not above this one.
  void Add(const std::string& text, int level);
  const std::vector<TXMessage>& Items() const { return fItems; }
  std::size_t Count() const { return fItems.size(); }
  void Clear() { fItems.clear(); }

 private:
  std::vector<TXMessage> fItems;
};
