#pragma once
// A target that keeps what it is sent instead of drawing it: per page,
// every line with its fields (columns, alignment, shading, the style codes
// before it) and its text. Document tests install it for a value of Doel
// and read the pages back, as text or as a field dump.
#include <string>
#include <vector>

#include "print/output/uitvoerdoel.h"

struct TOpgenomenVeld {
  int Begin = 1;
  int Eind = 0;
  TUitlijning Uitlijning = TUitlijning::Links;
  bool Gemarkeerd = false;
  std::string Stijlen;  // style codes received since the previous field
  std::string Tekst;
};

struct TOpgenomenRegel {
  bool Klein = false;  // a small empty line
  std::vector<TOpgenomenVeld> Velden;
  std::string StijlenNa;  // style codes after the last field
  // The fields at their columns, trailing blanks removed.
  std::string Tekst() const;
};

struct TOpgenomenPagina {
  std::vector<TOpgenomenRegel> Regels;
};

class TOpnameUitvoer : public TUitvoerDoel {
 public:
  // What OpenUitvoer gives the layer as lines per page.
  int PaginaLengteBijOpenen = 64;
  // Make OpenUitvoer fail.
  bool OpenWeigeren = false;

  std::vector<TOpgenomenPagina> Paginas;
  int VervallenRegels = 0;  // lines with text dropped from the buffer
  // Pages ended: a printer starts the next page at each, so more ends than
  // pages with lines means a blank page on paper.
  int PaginaEinden = 0;
  int AantalGeopend = 0;
  int AantalGesloten = 0;
  bool Afgebroken = false;

  // Everything recorded forgotten.
  void Wis();
  // The text of one page (from 1): its lines, each ending in '\n'.
  std::string PaginaTekst(int pagina) const;
  // All pages: a "--- pagina n ---" line, then per line its number and
  // fields: [begin-end L|R|C|- *shaded <codes> "text"].
  std::string Dump() const;
  // All lines of all pages (small empty lines left out) as text.
  std::vector<std::string> Regels() const;

  bool OpenUitvoer() override;
  bool SluitUitvoer() override;
  void BeginRegel() override;
  void Veld(const TVeld& veld) override;
  void Stijl(char code) override;
  void EindeRegel() override;
  void KleineWitregel() override;
  void NieuwePagina() override;
  void Afbreken() noexcept override;
  void RegelsVervallen(int aantal) override;

 private:
  TOpgenomenRegel regel_;
  std::string stijlen_;
  bool paginaOpen_ = false;
  TOpgenomenPagina& pagina();
};
