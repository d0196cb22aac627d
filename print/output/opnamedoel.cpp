/*
 * Records print output in memory so that it can be read back as text. Style codes gather in
 * stijlen_ until the next field or the line's end takes them; fields gather in regel_, and
 * EindeRegel moves the finished line onto the current page. A page comes into being only when a
 * line is stored, so ending a page merely marks it closed. The reading methods work from the
 * stored pages alone.
 */
#include "print/output/opnamedoel.h"

#include "print/output/afdruklaag.h"

std::string TOpgenomenRegel::Tekst() const {
  std::string r;
  for (const TOpgenomenVeld& v : Velden) {
    // Begin counts from 1, so a field at column 5 with text "abc" starts at offset 4 and the line
    // is padded to 7 characters. Eind and the alignment play no part here, and a later field
    // overwrites an earlier one where they overlap.
    const std::size_t begin = v.Begin > 0 ? static_cast<std::size_t>(v.Begin - 1) : 0;
    if (r.size() < begin + v.Tekst.size()) r.resize(begin + v.Tekst.size(), ' ');
    r.replace(begin, v.Tekst.size(), v.Tekst);
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// PaginaLengteBijOpenen and OpenWeigeren are settings, not recordings, and keep their values.
void TOpnameUitvoer::Wis() {
  Paginas.clear();
  VervallenRegels = 0;
  PaginaEinden = 0;
  AantalGeopend = AantalGesloten = 0;
  Afgebroken = false;
  regel_ = TOpgenomenRegel{};
  stijlen_.clear();
  paginaOpen_ = false;
}

TOpgenomenPagina& TOpnameUitvoer::pagina() {
  if (!paginaOpen_ || Paginas.empty()) {
    Paginas.emplace_back();
    paginaOpen_ = true;
  }
  return Paginas.back();
}

std::string TOpnameUitvoer::PaginaTekst(int nummer) const {
  std::string r;
  if (nummer < 1 || nummer > static_cast<int>(Paginas.size())) return r;
  for (const TOpgenomenRegel& regel : Paginas[static_cast<std::size_t>(nummer - 1)].Regels) {
    if (regel.Klein) continue;
    r += regel.Tekst();
    r += '\n';
  }
  return r;
}

std::vector<std::string> TOpnameUitvoer::Regels() const {
  std::vector<std::string> r;
  for (const TOpgenomenPagina& p : Paginas)
    for (const TOpgenomenRegel& regel : p.Regels)
      if (!regel.Klein) r.push_back(regel.Tekst());
  return r;
}

std::string TOpnameUitvoer::Dump() const {
  std::string r;
  int n = 0;
  for (const TOpgenomenPagina& p : Paginas) {
    r += "--- pagina " + std::to_string(++n) + " ---\n";
    // Small empty lines are numbered too, so these numbers can run ahead of the positions in
    // Regels().
    int i = 0;
    for (const TOpgenomenRegel& regel : p.Regels) {
      r += std::to_string(++i) + ":";
      if (regel.Klein) r += " (klein)";
      for (const TOpgenomenVeld& v : regel.Velden) {
        r += " [" + std::to_string(v.Begin) + "-" + std::to_string(v.Eind) + " ";
        switch (v.Uitlijning) {
          case TUitlijning::Links: r += 'L'; break;
          case TUitlijning::Rechts: r += 'R'; break;
          case TUitlijning::Midden: r += 'C'; break;
          case TUitlijning::Lijn: r += '-'; break;
        }
        if (v.Gemarkeerd) r += " *";
        for (char c : v.Stijlen) r += " <" + std::to_string(static_cast<int>(c)) + ">";
        r += " \"" + v.Tekst + "\"]";
      }
      for (char c : regel.StijlenNa) r += " <" + std::to_string(static_cast<int>(c)) + ">";
      r += '\n';
    }
  }
  return r;
}

bool TOpnameUitvoer::OpenUitvoer() {
  // A refused open is counted as well.
  ++AantalGeopend;
  if (OpenWeigeren) return false;
  PaginaLengte = PaginaLengteBijOpenen;
  // Earlier pages stay; the first line of this output starts a new one.
  paginaOpen_ = false;
  return true;
}

bool TOpnameUitvoer::SluitUitvoer() {
  ++AantalGesloten;
  return !Afgebroken;
}

void TOpnameUitvoer::BeginRegel() {
  regel_ = TOpgenomenRegel{};
  stijlen_.clear();
}

void TOpnameUitvoer::Veld(const TVeld& veld) {
  TOpgenomenVeld v;
  v.Begin = veld.Begin;
  v.Eind = veld.Eind;
  v.Uitlijning = veld.Uitlijning;
  v.Gemarkeerd = veld.Gemarkeerd;
  v.Stijlen = stijlen_;
  v.Tekst = veld.Tekst;
  stijlen_.clear();
  regel_.Velden.push_back(std::move(v));
}

void TOpnameUitvoer::Stijl(char code) { stijlen_ += code; }

void TOpnameUitvoer::EindeRegel() {
  regel_.StijlenNa = stijlen_;
  stijlen_.clear();
  pagina().Regels.push_back(std::move(regel_));
  // A moved-from line has no dependable content, so regel_ is made afresh.
  regel_ = TOpgenomenRegel{};
}

void TOpnameUitvoer::KleineWitregel() {
  TOpgenomenRegel r;
  r.Klein = true;
  pagina().Regels.push_back(std::move(r));
}

void TOpnameUitvoer::NieuwePagina() {
  ++PaginaEinden;
  paginaOpen_ = false;
}

void TOpnameUitvoer::Afbreken() noexcept { Afgebroken = true; }
void TOpnameUitvoer::RegelsVervallen(int aantal) { VervallenRegels += aantal; }
