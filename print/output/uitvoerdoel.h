#pragma once
// What the line-print layer hands finished lines to: one output target per
// value of Doel (0 screen preview, 2 printer, 4 rich-text file, 5 PDF
// file). The layer reads each line's markup and calls the target field by
// field; the targets draw or write them.
#include <cstdint>
#include <string>

enum class TUitlijning : std::uint8_t { Links, Midden, Rechts, Lijn };

// One field of a line. Columns are line columns from 1, the margin blanks
// included; Tekst holds exactly Eind - Begin + 1 characters.
struct TVeld {
  std::string Tekst;
  int Begin = 1;
  int Eind = 0;
  TUitlijning Uitlijning = TUitlijning::Links;
  bool Gemarkeerd = false;
  // Only in the rich-text header group: the field holds "###", to become
  // the page-number field.
  bool PaginaVeld = false;
};

class TUitvoerDoel {
 public:
  virtual ~TUitvoerDoel() = default;

  // Opens the output and measures the page (sets the layer's PaginaLengte).
  // False when it cannot be opened; the reason has been shown.
  virtual bool OpenUitvoer() = 0;
  // Only after OpenUitvoer: false when the document cannot be started.
  virtual bool StartDocument() { return true; }
  // The rich-text target writes its header group and closing brace here.
  virtual void SluitDocument() {}
  // Closes the output; true when the output was made.
  virtual bool SluitUitvoer() = 0;
  // The rich-text target keeps its header lines in the document's header
  // group instead of on every page.
  virtual bool IsTekstBestand() const { return false; }

  virtual void BeginRegel() {}
  virtual void Veld(const TVeld& veld) = 0;
  // A font or style switch (control characters 1, 6, 20..25, 28..31 and
  // the others passed on).
  virtual void Stijl(char code) = 0;
  virtual void EindeRegel() = 0;
  virtual void KleineWitregel() = 0;
  // Ends the page (the screen preview only counts).
  virtual void NieuwePagina() = 0;
  // Aborts a running printer job after an error; must not throw.
  virtual void Afbreken() noexcept {}
  // Lines that held text were dropped from the page buffer without output.
  virtual void RegelsVervallen(int /*aantal*/) {}
};

// The target for a value of Doel (not owned); nullptr removes it. The
// rich-text target (4) is there from the start; the window side installs
// 0, 2 and 5.
void ZetUitvoerDoel(int doel, TUitvoerDoel* uitvoer);
TUitvoerDoel* UitvoerDoel(int doel);
