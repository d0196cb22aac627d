#pragma once
// The main window's navigation pieces without widgets: the help topic of a
// page and the history of visited pages.
#include <string>
#include <vector>

namespace ErfNavigatie {

// The help topic of the page shown: the screen's name, the page number and
// (for the estate screen) the page title, which begins with the rubric code.
std::string HelpOnderwerp(const std::string& scherm, int pagina, const std::string& paginaTitel);

// The history of visited pages, by path (the tree's nodes are rebuilt, so
// equal paths are the same page). At most about 500 entries: past 500 the
// 50 entries after the oldest go.
class TPaginahistorie {
 public:
  static constexpr int kMaximum = 500;
  static constexpr int kInkorting = 50;

  // A page was selected in the tree (outside a move through the history);
  // the page at the current position selected again changes nothing.
  void Selecteer(const std::string& pad);
  bool KanTerug() const { return index_ > 0 && !lijst_.empty(); }
  bool KanVerder() const {
    return index_ < static_cast<int>(lijst_.size()) - 1 && lijst_.size() > 1;
  }
  // One step back or forward; the path to go to ('' when none).
  std::string Terug();
  std::string Verder();
  bool InHistorie = false;
  int Index() const { return index_; }
  // Back to a position the history had (a step to a page that was not
  // shown).
  void HerstelIndex(int index);
  const std::vector<std::string>& Lijst() const { return lijst_; }

 private:
  std::vector<std::string> lijst_;
  int index_ = 0;
};

}  // namespace ErfNavigatie
