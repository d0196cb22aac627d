#pragma once
// How often a message names a file: a box names its file once, and the
// reasons after the name do not name it again.
#include <cstddef>
#include <string>

inline std::size_t KeerGenoemd(const std::string& tekst, const std::string& naam) {
  if (naam.empty()) return 0;
  std::size_t keer = 0;
  for (std::size_t p = tekst.find(naam); p != std::string::npos; p = tekst.find(naam, p + naam.size())) ++keer;
  return keer;
}
