/*
 * A bounded stack: records are added and taken at the back, and the oldest leave at the front.
 */
#include "ui/controls/undolist.h"

namespace ZylControls {

void TUndoList::Push(const TUndoInfo& info) {
  // With 20 held, the next push drops the first.
  records_.push_back(info);
  while (static_cast<int>(records_.size()) > kMaxRecords) records_.pop_front();
}

std::optional<TUndoInfo> TUndoList::Pop() {
  if (records_.empty()) return std::nullopt;
  TUndoInfo info = std::move(records_.back());
  records_.pop_back();
  return info;
}

std::optional<TUndoInfo> TUndoList::Peek() const {
  if (records_.empty()) return std::nullopt;
  return records_.back();
}

void TUndoList::Leegmaken() { records_.clear(); }

}  // namespace ZylControls
