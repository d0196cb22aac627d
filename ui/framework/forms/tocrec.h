#pragma once
// The main window's table of contents: one entry per screen, page and
// deeper item, each with its level, path and warning levels.
#include <cstdint>
#include <string>
#include <vector>

struct TTocRec {
  std::string Tekst;
  std::string Tekst2;
  std::int32_t Niveau = 1;        // 1 screen, 2 page, 3..5 deeper
  std::int32_t PaginaNr = -1;     // -1: a heading without a page
  std::int32_t SubFormNr = -1;
  std::int32_t KeuzeNr = 0;       // 0 or less: none
  std::int32_t WaarschuwingNiveau = 0;   // 10: the page does not exist
  std::int32_t WaarschuwingNiveau2 = 0;
  std::string PaginaTekst;
  std::string KnoopTekst;
  std::string Pad;                // "\Personalia\Overledene"; empty for a heading
};

// A list of entries it does not own.
using TTocList = std::vector<TTocRec*>;

// One warning of the current check run.
struct TTocWaarschuwing {
  std::string Tekst;
  int Ernst = 0;
  int TocIndex = -1;  // -1: none
  int Soort = 0;
};

// The navigation tree as the table of contents uses it: nodes with a text,
// a second text and a path; one is selected.
class ITocBoom {
 public:
  virtual ~ITocBoom() = default;
  // A node under the parent (nullptr: a top-level node); its handle.
  virtual void* VoegKnoopToe(void* ouder, const std::string& tekst) = 0;
  virtual void ZetKnoopPad(void* knoop, const std::string& pad) = 0;
  virtual void ZetKnoopTekst2(void* knoop, const std::string& tekst) = 0;
  // Changes the second text of the node with the path later on (a screen
  // whose data changed); a tree without that does nothing.
  virtual void ZetKnoopTekst2OpPad(const std::string& pad, const std::string& tekst) {
    (void)pad;
    (void)tekst;
  }
  virtual std::string GeselecteerdPad() const = 0;
  // Selects the node with the path.
  virtual void SelecteerKnoop(const std::string& pad) = 0;
  virtual void Verberg() = 0;
  virtual void Toon() = 0;
  virtual int Breedte() const = 0;
  virtual void ZetBreedte(int breedte) = 0;
};
