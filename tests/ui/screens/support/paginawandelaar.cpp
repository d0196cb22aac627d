/*
 * Drives a paged form through simulated key presses and checks, cell by cell, that what is typed
 * reaches the right bytes of the return's records. A tab-separated table is read into rows, the
 * rows are expanded into single cells, and each cell is resolved to an address from its block
 * name, entry and offset. The walk moves from page to page with PgDn, compares the controls bound
 * there with the table, then types into the cells in table order. Findings are gathered as text in
 * a report instead of stopping the walk, but a malformed table throws. Focus has to be on a cell
 * before text is typed into it, and pending events are processed after each key step before a
 * record is read.
 */
#include "tests/ui/screens/support/paginawandelaar.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/strtypes.h"
#include "platform/ext80.h"
#include "platform/qt/qtcodec.h"
#include "returndata/records/fields.h"
#include "returndata/records/indexing.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/inplaceedit.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/controls/zylradiogroup.h"
#include "ui/framework/forms/zylsubform.h"

namespace paginawandeling {

namespace ix = returndata::indexing;

namespace {

// Unlike plain getline splitting this keeps an empty last column: "a", tab, "b", tab gives three
// parts, the last one empty. Without that a row ending in a tab would fail the column count in
// LeesTsvTekst.
std::vector<std::string> Splits(const std::string& regel, char teken) {
  std::vector<std::string> delen;
  std::string deel;
  std::istringstream in(regel);
  while (std::getline(in, deel, teken)) delen.push_back(deel);
  if (!regel.empty() && regel.back() == teken) delen.emplace_back();
  return delen;
}

// The whole text must be a number: stoi alone would read "12x" as 12, so the count of characters
// used is compared with the length. Empty, partial and overflowing input all end in the same
// runtime_error, with the table's line and column name.
int Getal(const std::string& s, int regelNr, const char* kolom) {
  try {
    std::size_t n = 0;
    const int v = std::stoi(s, &n);
    if (n != s.size()) throw std::invalid_argument(s);
    return v;
  } catch (const std::exception&) {
    throw std::runtime_error("regel " + std::to_string(regelNr) + ": " + kolom + " is geen getal: '" + s + "'");
  }
}

// "n" or "n/stap".
void MetStap(const std::string& s, int regelNr, const char* kolom, int& waarde, int& stap) {
  // A lone dash means the column does not apply and gives 0 with step 0. "5/2" gives value 5 and
  // step 2, a plain "5" gives step 0, so the entry or offset stays the same on every row of the
  // range.
  if (s == "-") {
    waarde = 0;
    stap = 0;
    return;
  }
  const auto p = s.find('/');
  waarde = Getal(s.substr(0, p), regelNr, kolom);
  stap = p == std::string::npos ? 0 : Getal(s.substr(p + 1), regelNr, kolom);
}

// The map is built on first use, so a block can also be registered from a static initialiser in
// another source file, whatever the order in which those run.
std::map<std::string, std::function<std::uint8_t*(returndata::ReturnData&, int)>>& Register() {
  static std::map<std::string, std::function<std::uint8_t*(returndata::ReturnData&, int)>> r;
  return r;
}

}  // namespace

// Blank lines and lines starting with # are skipped but still counted, so the number in an error
// is the line in the file. The first line left after that is taken as the heading and dropped
// unread; a table without a heading would lose its first row.
std::vector<TsvRij> LeesTsvTekst(const std::string& tekst) {
  static const std::set<std::string> soorten = {"tekst", "cijfers", "letters", "datum", "letter", "getal", "perc",
                                                "radio", "check", "calc", "alleenlezen"};
  std::vector<TsvRij> rijen;
  std::istringstream in(tekst);
  std::string regel;
  int nr = 0;
  bool kop = true;
  while (std::getline(in, regel)) {
    ++nr;
    // LeesTsv reads in binary mode, so a CRLF file still has its carriage return here; left in
    // place it would end up in the last column and make the capacity unreadable.
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    if (regel.empty() || regel[0] == '#') continue;
    if (kop) {
      kop = false;
      continue;
    }
    const auto d = Splits(regel, '\t');
    if (d.size() != 10)
      throw std::runtime_error("regel " + std::to_string(nr) + ": 10 kolommen verwacht, " + std::to_string(d.size()) +
                               " gevonden");
    TsvRij r;
    r.regelNr = nr;
    r.pagina = Getal(d[0], nr, "pagina");
    r.id = d[1];
    r.kolom = Getal(d[2], nr, "kolom");
    // "2-8/2" gives rows 2, 4, 6 and 8; "0-3" gives 0 to 3. Any dash counts as the range sign, so
    // a negative row fails as a non-number.
    const auto streep = d[3].find('-');
    if (streep == std::string::npos) {
      r.rijVan = r.rijTot = Getal(d[3], nr, "rij");
    } else {
      r.rijVan = Getal(d[3].substr(0, streep), nr, "rij");
      int tot = 0;
      MetStap(d[3].substr(streep + 1), nr, "rij", tot, r.rijStap);
      r.rijTot = tot;
      // A range without a step goes up by one; a step of 0 would keep the loop in Cellen on the
      // first row forever.
      if (r.rijStap == 0) r.rijStap = 1;
      if (r.rijTot < r.rijVan) throw std::runtime_error("regel " + std::to_string(nr) + ": rij loopt terug");
    }
    r.blok = d[4];
    MetStap(d[5], nr, "entry", r.entry, r.entryStap);
    MetStap(d[6], nr, "offset", r.offset, r.offsetStap);
    r.soort = d[7];
    if (!soorten.count(r.soort)) throw std::runtime_error("regel " + std::to_string(nr) + ": onbekende soort " + r.soort);
    r.getypt = d[8];
    r.capaciteit = d[9] == "-" ? 0 : Getal(d[9], nr, "capaciteit");
    rijen.push_back(r);
  }
  return rijen;
}

std::vector<TsvRij> LeesTsv(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  if (!f) throw std::runtime_error("kan " + pad + " niet lezen");
  std::stringstream s;
  s << f.rdbuf();
  return LeesTsvTekst(s.str());
}

std::string Cel::Naam() const {
  return bron->id + "[" + std::to_string(bron->kolom) + "," + std::to_string(rij) + "]";
}

// Entry and offset follow the position within the range, not the row number: rows 2-6/2 with entry
// 5/3 give entries 5, 8 and 11. Each cell points to its table row, so the vector passed in must
// outlive the cells and must not be changed meanwhile.
std::vector<Cel> Cellen(const std::vector<TsvRij>& rijen) {
  std::vector<Cel> cellen;
  for (const TsvRij& r : rijen) {
    int i = 0;
    for (int rij = r.rijVan; rij <= r.rijTot; rij += r.rijStap, ++i) {
      Cel c;
      c.bron = &r;
      c.rij = rij;
      c.entry = r.entry + i * r.entryStap;
      c.offset = r.offset + i * r.offsetStap;
      cellen.push_back(c);
    }
  }
  return cellen;
}

// A second registration under the same name replaces the first. The names built into VeldAdres are
// tested before the register, so registering one of those has no effect.
void RegistreerBlok(const std::string& naam, std::function<std::uint8_t*(returndata::ReturnData&, int)> record) {
  Register()[naam] = std::move(record);
}

// Tellers and Bedragen entries are lowered by one before the offset is computed, the other blocks
// pass the entry on as the table gives it. A registered function that returns null ends in the
// same exception as an unknown name. The offset is added without a range check, so the table must
// keep it inside the record.
std::uint8_t* VeldAdres(returndata::ReturnData& rd, const std::string& blok, int entry, int offset) {
  std::uint8_t* basis = nullptr;
  if (blok == "Teksten") basis = rd.AangifteTeksten.data() + ix::tekstOffset(entry);
  else if (blok == "Keuzes") basis = rd.AangifteKeuzes.data() + ix::keuzeOffset(entry);
  else if (blok == "Tellers") basis = rd.AangifteTellers.data() + ix::tellerOffset(entry - 1);
  else if (blok == "Bedragen") basis = rd.AangifteBedragen.data() + ix::bedragOffset(entry - 1);
  else if (blok == "Persoon") basis = rd.PersoonTabel.data() + ix::entryOffset(entry, 10, 156);
  else if (blok == "Adres") basis = rd.AdresTabel.data() + ix::entryOffset(entry, 10, 185);
  else if (auto it = Register().find(blok); it != Register().end()) basis = it->second(rd, entry);
  if (!basis) throw std::runtime_error("onbekend blok " + blok);
  return basis + offset;
}

// Names come in order of first binding and once each, since a grid may be bound for several cells
// under one object name. Without a variable list the result is empty.
std::vector<std::string> GebondenNamen() {
  std::vector<std::string> namen;
  if (!wtAlg32::Varlijst) return namen;
  for (int i = 1; i < wtAlg32::Varlijst->Count(); ++i) {
    const wtAlg32::TTransClass* t = wtAlg32::Varlijst->GetItem(i);
    if (!t || !t->widget) continue;
    const std::string naam = t->widget->objectName().toStdString();
    if (std::find(namen.begin(), namen.end(), naam) == namen.end()) namen.push_back(naam);
  }
  return namen;
}

void Wacht() {
  // Several passes, so that work posted while handling one pass gets its turn in the next.
  for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

// True only if the grid really ended up on the cell with the focus on itself or on a child such as
// its editor; a grid may refuse the move or go elsewhere. The row counts from the first data row,
// so the fixed rows are added.
bool FocusCel(QWidget* w, int kolom, int rij) {
  auto* g = dynamic_cast<TKolomGrid*>(w);
  if (!g || !g->isEnabled() || !g->isVisible() || !g->IsInvoerbaar()) return false;
  g->setFocus(Qt::OtherFocusReason);
  Wacht();
  const int r = rij + g->FixedRows();
  if (g->Col() != kolom || g->Row() != r) {
    g->FocusCell(kolom, r, true);
    Wacht();
  }
  QWidget* f = QApplication::focusWidget();
  return g->Col() == kolom && g->Row() == r && (f == g || (f && g->isAncestorOf(f)));
}

void TypInCel(QWidget* w, const std::string& tekst, int toets) {
  auto* g = dynamic_cast<TKolomGrid*>(w);
  if (!g) return;
  // Expects FocusCel to have succeeded. Keys go to the in-place editor if there is one, whose old
  // text is removed first so that the new text replaces it; otherwise they go to the grid itself.
  QWidget* doel = g->InplaceEditor() ? static_cast<QWidget*>(g->InplaceEditor()) : g;
  if (auto* e = qobject_cast<QLineEdit*>(doel)) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
  }
  QTest::keyClicks(doel, platform::qt::toQString(tekst));
  // The closing key goes to whatever has the focus by now, because typing may have moved it.
  // Leaving the cell matters: until then the text may exist only in the editor.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : doel, static_cast<Qt::Key>(toets));
  Wacht();
}

void KiesRadio(QWidget* w, char teken) {
  auto* g = dynamic_cast<TZylCustomRadioGroup*>(w);
  if (!g) return;
  g->setFocus(Qt::OtherFocusReason);
  Wacht();
  QWidget* f = QApplication::focusWidget();
  // The key goes to the focused widget, which may be a button inside the group rather than the
  // group itself.
  QTest::keyClick(f ? f : g, teken);
  Wacht();
}

namespace {

// The state of one walk. Each cell method reports a cell that refuses input at the start as
// switched off, not as an error; a cell that stops accepting input halfway is an error.
struct Wandelaar {
  IWandelDoel& doel;
  returndata::ReturnData& rd;
  const WandelOpties& opties;
  WandelVerslag verslag;
  // Raised for each generated value and shared by all pages, so neighbouring cells get different
  // contents and a value stored in the wrong field can be noticed.
  int teller = 0;

  void Fout(const Cel& c, const std::string& wat) { verslag.fouten.push_back(c.Naam() + ": " + wat); }

  std::string Tekst(const std::uint8_t* p, int cap) const { return returndata::raw::loadShortStr(p, cap); }

  // Capitals only: the counter in base 26, padded.
  std::string UniekeLetters(int lengte) {
    ++teller;
    std::string s;
    for (int n = teller; n > 0; n /= 26) s.insert(s.begin(), static_cast<char>('A' + n % 26));
    while (s.size() < static_cast<std::size_t>(lengte)) s.insert(s.begin(), 'Z');
    // Keeps the tail, where the fastest changing letters are: counter 27 at length 4 gives "ZZBB".
    return s.substr(s.size() - static_cast<std::size_t>(lengte));
  }

  // Counter 8 at length 5 gives "W8abc", or "80123" for digits only. Here the front is kept, so
  // the counter stays visible when the text is cut.
  std::string UniekeTekst(int lengte, bool cijfers) {
    ++teller;
    std::string s = (cijfers ? "" : "W") + std::to_string(teller);
    const char* vul = cijfers ? "0123456789" : "abcdefghijklmnopqrstuvwxyz";
    for (std::size_t i = 0; s.size() < static_cast<std::size_t>(lengte); ++i) s += vul[i % (cijfers ? 10 : 26)];
    return s.substr(0, static_cast<std::size_t>(lengte));
  }

  // The character to leave in the field after all choices were tried, so later cells that depend
  // on it see a chosen state: "jn" with choice j is typed as j, n, j. The table's characters must
  // not be empty.
  char Eind(const Cel& c, const std::string& tekens) const {
    auto it = opties.keuzes.find(c.bron->id);
    return it != opties.keuzes.end() ? it->second : tekens.back();
  }

  void TekstCel(const Cel& c, QWidget* w, std::uint8_t* p, bool cijfers, bool letters = false) {
    // For text cells the typed column holds the maximum input length. This runs outside the try in
    // Pagina, so a non-number here ends the whole walk.
    const int max = Getal(c.bron->getypt, c.bron->regelNr, "getypt");
    const int cap = c.bron->capaciteit;
    // A short string takes a length byte plus its capacity, so this is the first byte beyond the
    // field. It is remembered before typing three characters too many, to show whether the
    // overflow ran into the next field.
    const std::uint8_t erna = p[1 + cap];
    if (!FocusCel(w, c.bron->kolom, c.rij)) return Uitgeschakeld(c);
    TypInCel(w, letters ? UniekeLetters(max + 3) : UniekeTekst(max + 3, cijfers), Qt::Key_Tab);
    if (p[0] > cap) Fout(c, "lengte " + std::to_string(p[0]) + " boven de capaciteit");
    if (p[1 + cap] != erna) Fout(c, "de byte na het veld is veranderd");
    if (Tekst(p, cap).empty()) Fout(c, "te lange invoer niet opgeslagen");
    const std::string waarde = letters ? UniekeLetters(max) : UniekeTekst(max, cijfers);
    if (!FocusCel(w, c.bron->kolom, c.rij)) return Fout(c, "de cel neemt geen invoer meer");
    TypInCel(w, waarde, Qt::Key_Tab);
    // The shorter of input limit and capacity decides: with limit 5 and capacity 3, "W8abc" must
    // be stored as "W8a".
    const std::string verwacht = waarde.substr(0, static_cast<std::size_t>(std::min(max, cap)));
    if (Tekst(p, cap) != verwacht) Fout(c, "opgeslagen '" + Tekst(p, cap) + "', verwacht '" + verwacht + "'");
    verslag.getypt.insert(c.Naam());
  }

  void DatumCel(const Cel& c, QWidget* w, std::uint8_t* p) {
    ++teller;
    char buf[16];
    // Days stop at 28 so that every month has them; counter 30 gives 03022021.
    std::snprintf(buf, sizeof buf, "%02d%02d2021", 1 + teller % 28, 1 + (teller / 28) % 12);
    if (!FocusCel(w, c.bron->kolom, c.rij)) return Uitgeschakeld(c);
    TypInCel(w, buf, Qt::Key_Tab);
    const int cap = c.bron->capaciteit ? c.bron->capaciteit : 10;
    if (Tekst(p, cap) != buf) Fout(c, "opgeslagen '" + Tekst(p, cap) + "', verwacht '" + buf + "'");
    verslag.getypt.insert(c.Naam());
  }

  void LetterCel(const Cel& c, QWidget* w, std::uint8_t* p) {
    const std::string& tekens = c.bron->getypt;
    if (!FocusCel(w, c.bron->kolom, c.rij)) return Uitgeschakeld(c);
    std::string reeks = tekens;
    reeks.push_back(Eind(c, tekens));
    for (char t : reeks) {
      if (!FocusCel(w, c.bron->kolom, c.rij)) return Fout(c, "de cel neemt geen invoer meer");
      TypInCel(w, std::string(1, t), Qt::Key_Tab);
      // A letter cell is expected to store capitals as small letters, other characters unchanged.
      // RadioCel expects the character exactly as given.
      const char klein = (t >= 'A' && t <= 'Z') ? static_cast<char>(t - 'A' + 'a') : t;
      const std::string opgeslagen = Tekst(p, 1);
      if (opgeslagen.size() != 1 || opgeslagen[0] != klein) {
        std::string melding = "'";
        melding += t;
        Fout(c, melding + "' opgeslagen als '" + opgeslagen + "'");
      }
    }
    verslag.getypt.insert(c.Naam());
  }

  void GetalCel(const Cel& c, QWidget* w, std::uint8_t* p, bool perc) {
    ++teller;
    const int heel = 1 + teller % 97;
    if (!FocusCel(w, c.bron->kolom, c.rij)) return Uitgeschakeld(c);
    if (perc) {
      TypInCel(w, std::to_string(heel % 10) + ",25", Qt::Key_Tab);
      // A quarter is exact in binary, so the stored value can be compared without a margin.
      // Counter 12 gives 13, typed as "3,25".
      const long double v = platform::loadExt80(p);
      if (v != heel % 10 + 0.25L) Fout(c, "opgeslagen " + std::to_string(static_cast<double>(v)));
    } else {
      TypInCel(w, std::to_string(heel), Qt::Key_Tab);
      if (returndata::raw::loadI32(p) != heel)
        Fout(c, "opgeslagen " + std::to_string(returndata::raw::loadI32(p)) + ", verwacht " + std::to_string(heel));
    }
    verslag.getypt.insert(c.Naam());
  }

  void RadioCel(const Cel& c, QWidget* w, std::uint8_t* p) {
    auto* g = dynamic_cast<TZylCustomRadioGroup*>(w);
    if (!g) return Fout(c, "geen radiogroep");
    if (!g->isEnabled() || !g->isVisible()) return Uitgeschakeld(c);
    const std::string& tekens = c.bron->getypt;
    std::string reeks = tekens;
    reeks.push_back(Eind(c, tekens));
    for (char t : reeks) {
      KiesRadio(g, t);
      if (Tekst(p, 1) != std::string(1, t)) Fout(c, std::string("'") + t + "' opgeslagen als '" + Tekst(p, 1) + "'");
    }
    verslag.getypt.insert(c.Naam());
  }

  void CheckCel(const Cel& c, QWidget* w, std::uint8_t* p) {
    auto* b = dynamic_cast<TZylCheckBox*>(w);
    if (!b) return Fout(c, "geen keuzevakje");
    if (!b->isEnabled() || !b->isVisible()) return Uitgeschakeld(c);
    b->setFocus(Qt::OtherFocusReason);
    Wacht();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : b, Qt::Key_J);
    Wacht();
    if (Tekst(p, 1) != "j") Fout(c, "'j' opgeslagen als '" + Tekst(p, 1) + "'");
    verslag.getypt.insert(c.Naam());
  }

  // A value written into the field shows after a reload.
  void Toont(const Cel& c, QWidget* w, std::uint8_t* p) {
    ++teller;
    const std::string& soort = c.bron->getypt;
    std::string verwacht;
    if (soort == "i32") {
      returndata::raw::storeI32(p, 100 + teller % 800);
      verwacht = std::to_string(100 + teller % 800);
    } else if (soort == "ext") {
      platform::storeExt80(p, 10 + teller % 80 + 0.25L);
      verwacht = std::to_string(10 + teller % 80) + ",25";
    } else {
      const int cap = c.bron->capaciteit;
      verwacht = UniekeTekst(std::min(cap, Getal(soort, c.bron->regelNr, "getypt")), false);
      returndata::raw::storeShortStr(p, static_cast<std::size_t>(cap), verwacht);
    }
    wtAlg32::ToonAlleVariabelen();
    std::string getoond;
    if (auto* l = dynamic_cast<TCalcLabel*>(w)) getoond = l->Caption();
    else if (auto* g = dynamic_cast<TKolomGrid*>(w)) getoond = g->Cells(c.bron->kolom, c.rij + g->FixedRows());
    else return Fout(c, "geen rekenlabel of grid");
    // Looks for the value anywhere in the shown text, so a unit or padding around it does no harm;
    // integers stay below 1000, so no thousands separator can split them.
    if (getoond.find(verwacht) == std::string::npos) Fout(c, "toont '" + getoond + "', verwacht '" + verwacht + "'");
  }

  void AlleenLezen(const Cel& c, QWidget* w, std::uint8_t* p) {
    const int cap = c.bron->capaciteit;
    // Copies the length byte and the text before typing. The comparison has to come before Toont,
    // which itself overwrites the field.
    const std::vector<std::uint8_t> voor(p, p + 1 + cap);
    if (FocusCel(w, c.bron->kolom, c.rij)) TypInCel(w, "ZZ", Qt::Key_Tab);
    else if (auto* g = dynamic_cast<TKolomGrid*>(w)) {
      QTest::keyClicks(g, "ZZ");
      Wacht();
    }
    if (!std::equal(voor.begin(), voor.end(), p)) Fout(c, "een alleen-lezen cel nam toetsen aan");
    Toont(c, w, p);
    verslag.getypt.insert(c.Naam());
  }

  void Uitgeschakeld(const Cel& c) { verslag.uitgeschakeld.insert(c.Naam()); }

  void Pagina(int pagina, const std::vector<Cel>& cellen) {
    // Called before the bound names are read, so bindings it changes count in the comparison
    // below.
    if (opties.opPagina) opties.opPagina(pagina);
    std::set<std::string> verwacht;
    // Ids in overslaan are still expected to be bound; only the typing is skipped for them.
    for (const Cel& c : cellen)
      if (c.bron->pagina == pagina) verwacht.insert(c.bron->id);
    const auto namen = GebondenNamen();
    const std::set<std::string> gebonden(namen.begin(), namen.end());
    for (const std::string& id : verwacht)
      if (!gebonden.count(id)) verslag.fouten.push_back("pagina " + std::to_string(pagina) + ": " + id + " niet gebonden");
    for (const std::string& id : gebonden)
      if (!verwacht.count(id)) verslag.fouten.push_back("pagina " + std::to_string(pagina) + ": " + id + " gebonden, niet in de tabel");
    for (const Cel& c : cellen) {
      if (c.bron->pagina != pagina || opties.overslaan.count(c.bron->id)) continue;
      // The page's own parent is searched before the window, so a control of the same name
      // elsewhere does not win. Both are looked up again for each cell, since typing may have
      // changed the page.
      QWidget* ouder = doel.PaginaOuder();
      QWidget* w = ouder ? ouder->findChild<QWidget*>(QString::fromStdString(c.bron->id)) : nullptr;
      if (!w) w = doel.Venster().findChild<QWidget*>(QString::fromStdString(c.bron->id));
      if (!w) {
        Fout(c, "geen control");
        continue;
      }
      std::uint8_t* p = nullptr;
      try {
        // A bad block name costs only this cell: the exception becomes a finding and the walk goes
        // on.
        p = VeldAdres(rd, c.bron->blok, c.entry, c.offset);
      } catch (const std::exception& e) {
        Fout(c, e.what());
        continue;
      }
      const std::string& s = c.bron->soort;
      if (s == "tekst" || s == "cijfers" || s == "letters") TekstCel(c, w, p, s == "cijfers", s == "letters");
      else if (s == "datum") DatumCel(c, w, p);
      else if (s == "letter") LetterCel(c, w, p);
      else if (s == "getal" || s == "perc") GetalCel(c, w, p, s == "perc");
      else if (s == "radio") RadioCel(c, w, p);
      else if (s == "check") CheckCel(c, w, p);
      else if (s == "calc") {
        Toont(c, w, p);
        verslag.getypt.insert(c.Naam());
      } else if (s == "alleenlezen") AlleenLezen(c, w, p);
    }
  }
};

}  // namespace

QWidget& SchermDoel::Venster() { return scherm_; }
int SchermDoel::Pagina() const { return scherm_.HuidigePagina(); }
QWidget* SchermDoel::PaginaOuder() { return scherm_.GetPaginaOuder(); }

WandelVerslag Wandel(TZylSubForm& scherm, returndata::ReturnData& rd, const std::vector<TsvRij>& rijen,
                     const WandelOpties& opties) {
  SchermDoel doel(scherm);
  return Wandel(doel, rd, rijen, opties);
}

// The form must be on page 0 at the start, as no key is pressed before the first page. The last
// page is the highest in the table, lowered to totPagina when that is not negative.
WandelVerslag Wandel(IWandelDoel& doel, returndata::ReturnData& rd, const std::vector<TsvRij>& rijen,
                     const WandelOpties& opties) {
  Wandelaar w{doel, rd, opties, {}, 0};
  const std::vector<Cel> cellen = Cellen(rijen);
  int laatste = 0;
  for (const TsvRij& r : rijen) laatste = std::max(laatste, r.pagina);
  if (opties.totPagina >= 0) laatste = std::min(laatste, opties.totPagina);
  for (int pagina = 0; pagina <= laatste; ++pagina) {
    if (pagina > 0) {
      QWidget* f = QApplication::focusWidget();
      QTest::keyClick(f ? f : &doel.Venster(), Qt::Key_PageDown);
      Wacht();
    }
    if (doel.Pagina() != pagina) {
      w.verslag.fouten.push_back("PgDn bereikte pagina " + std::to_string(pagina) + " niet (op pagina " +
                                 std::to_string(doel.Pagina()) + ")");
      // Once a page is missed the later ones would be tested against the wrong controls, so the
      // walk ends with what it has.
      break;
    }
    w.verslag.bereiktePaginas.push_back(pagina);
    w.Pagina(pagina, cellen);
  }
  return w.verslag;
}

}  // namespace paginawandeling
