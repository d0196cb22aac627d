// The XBRL builder's message list.
#include "xbrl/engine/messagelist.h"

void TXMessageList::Add(const std::string& text, int level) {
  for (const auto& m : fItems)
    if (m.Text == text && m.Level <= level) return;
  fItems.push_back({text, level});
}
