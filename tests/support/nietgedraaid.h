#pragma once
// The table rows of one case that could not run here (no root's powers,
// no tests' own accounts): the case asserts its other rows, then skips
// with these rows and why as its reason, so that the run's list names them.
#include <string>
#include <utility>
#include <vector>

class TNietGedraaideRijen {
 public:
  void Noteer(std::string rij, std::string waarom) { rijen_.emplace_back(std::move(rij), std::move(waarom)); }
  bool Leeg() const { return rijen_.empty(); }
  // "rows not run: a; b (why); c (why)": rows with one reason together.
  std::string Reden() const {
    std::string tekst = "rows not run: ";
    for (std::size_t i = 0; i < rijen_.size(); ++i) {
      tekst += rijen_[i].first;
      const bool laatsteMetReden = i + 1 == rijen_.size() || rijen_[i + 1].second != rijen_[i].second;
      tekst += laatsteMetReden ? " (" + rijen_[i].second + ")" : "";
      if (i + 1 < rijen_.size()) tekst += "; ";
    }
    return tekst;
  }

 private:
  std::vector<std::pair<std::string, std::string>> rijen_;
};
