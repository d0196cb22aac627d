/*
 * Holds warnings in the order they were added and owns them: a reference handed out by position
 * stays valid while further warnings are appended, until the list is emptied.
 */
#include "foundation/warninglist.h"

#include <stdexcept>

void TWarningList::AddWaarschuwing(int soort, const std::string& tekst, int nummer, const std::string& tekst2,
                                   int waarde, bool vlag, const std::string& tekst3) {
  items_.push_back(std::make_unique<TWaarschuwing>(soort, tekst, nummer, tekst2, waarde, vlag, tekst3));
  if (soort == 9) flag_ = false;
}

TWaarschuwing& TWarningList::GetWaarschuwing(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return *items_[static_cast<std::size_t>(index)];
}

const TWaarschuwing& TWarningList::GetWaarschuwing(int index) const {
  return const_cast<TWarningList*>(this)->GetWaarschuwing(index);
}

void TWarningList::MaakLeeg() {
  // Reset one by one because clear() alone does not promise an order of destruction.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) it->reset();
  items_.clear();
}
