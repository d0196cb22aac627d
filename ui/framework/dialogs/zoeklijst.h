#pragma once
// The list behind the text search: the page headings of the navigation
// tree and the label texts of the screens' pages, each with the page path
// it leads to. Matching uses ASCII lower case; the list is sorted Dutch,
// without regard to case, once it is built.
#include <string>
#include <vector>

struct TTocRec;

namespace ZylForms {

// Only 'A'..'Z' become lower case; every other byte stays.
std::string AsciiKlein(std::string tekst);
// The words of a text: runs of blanks separate them; no empty word.
std::vector<std::string> SplitsWoorden(const std::string& tekst);
// True for a screen text (in ASCII lower case) that is no real text: fill-in
// marks, years and the names of settings of other programs.
bool IsGeenZoektekst(const std::string& klein);
// The text as listed: its first 50 characters and "..." when longer.
std::string ZoekWeergave(const std::string& tekst);

struct TZoekInfo {
  std::string Tekst;      // as shown (trimmed)
  std::string Klein;      // ASCII lower case, for matching
  std::string Pad;        // the page path it leads to
  const TTocRec* TocRec = nullptr;  // a screen text's page entry
  const void* Control = nullptr;    // the label it comes from
  bool Knoop = false;               // a page heading of the tree
  int LijstIndex = -1;
};

class TZoekLijst {
 public:
  // A page heading of the navigation tree; headings without a path are
  // left out.
  void VoegKnoopToe(const std::string& tekst, const std::string& pad);
  // The lines of a label on a page: skipped when they are no real text or
  // when the page already holds the same text.
  void VoegSchermTekstToe(const std::string& tekst, const TTocRec& rec, const void* control);
  // Sorts by the Dutch collation without regard to case (equal texts keep
  // their rows).
  void Sorteer();
  void Wis();

  // The rows of the entries that match: every word in any order; an empty
  // text takes all. Sets LijstIndex.
  std::vector<int> Zoek(const std::string& zoektekst);

  const std::vector<TZoekInfo>& Items() const { return items_; }
  int Aantal() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<TZoekInfo> items_;
  std::vector<std::string> sleutels_;  // "[" path "]" text, sorted
};

}  // namespace ZylForms
