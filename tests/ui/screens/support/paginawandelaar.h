#pragma once
// The page walker: a screen's field tables, transcribed by hand into a TSV
// file, walked over the running screen with real keys. It reaches each page
// with PgDn only, types a fitting unique value into every cell and checks
// the bytes at the field's own offset in the return (never through the
// screen's own table).
//
// TSV columns (tab-separated; empty lines and lines starting with '#' are
// skipped; the first other line is the header):
//   pagina   the page index
//   id       the control name
//   kolom    the grid column (0 for other controls)
//   rij      the grid row: "r", "r1-r2" or "r1-r2/stap"
//   blok     Teksten, Keuzes (entry n from 1), Tellers, Bedragen (entry n
//            as written: element [n-1]), Persoon, Adres, or a table
//            registered with RegistreerBlok
//   entry    "n" or "n/stap" (the step per row of a row range)
//   offset   the field's byte offset in the record: "o" or "o/stap"; "-" = 0
//   soort    tekst, cijfers (digits only), letters (capitals only), datum,
//            letter, getal, perc, radio, check, calc,
//            alleenlezen
//   getypt   tekst/alleenlezen: the typed maximum; letter: the allowed
//            characters; radio: the hot characters; others "-"
//   capaciteit  the text field's capacity in bytes (string[N]); "-" else
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"

class TZylSubForm;
class QWidget;

namespace paginawandeling {

struct TsvRij {
  int regelNr = 0;  // in the file, for messages
  int pagina = 0;
  std::string id;
  int kolom = 0;
  int rijVan = 0, rijTot = 0, rijStap = 1;
  std::string blok;
  int entry = 0, entryStap = 0;
  int offset = 0, offsetStap = 0;
  std::string soort;
  std::string getypt;
  int capaciteit = 0;
};

// Reads a TSV file; throws std::runtime_error naming the line of a bad row.
std::vector<TsvRij> LeesTsv(const std::string& pad);
std::vector<TsvRij> LeesTsvTekst(const std::string& tekst);

// One cell: a row of a TSV row's range.
struct Cel {
  const TsvRij* bron = nullptr;
  int rij = 0;
  int entry = 0;
  int offset = 0;
  std::string Naam() const;  // "id[kolom,rij]"
};
std::vector<Cel> Cellen(const std::vector<TsvRij>& rijen);

// The address of a cell's field in the return (the block's own counting).
// Throws std::runtime_error for an unknown block.
std::uint8_t* VeldAdres(returndata::ReturnData& rd, const std::string& blok, int entry, int offset);
// A table of records of another block: entry n (from 1) gives its record.
void RegistreerBlok(const std::string& naam, std::function<std::uint8_t*(returndata::ReturnData&, int entry)> record);

struct WandelOpties {
  // The character a radio group or letter cell ends on (default: the last
  // of its list).
  std::map<std::string, char> keuzes;
  // Cells that are not typed (their page still must bind them).
  std::set<std::string> overslaan;
  // Runs when a page has been reached, before its cells are typed.
  std::function<void(int pagina)> opPagina;
  // The last page to walk (default: the TSV's last).
  int totPagina = -1;
};

struct WandelVerslag {
  std::vector<std::string> fouten;
  std::set<std::string> getypt;          // cell names typed and checked
  std::set<std::string> uitgeschakeld;   // cells that took no input (disabled)
  std::vector<int> bereiktePaginas;
};

// What the walker walks: a window whose pages PgDn steps through, the
// index of the page shown and the parent of that page's controls (searched
// first; then the whole window).
class IWandelDoel {
 public:
  virtual ~IWandelDoel() = default;
  virtual QWidget& Venster() = 0;
  virtual int Pagina() const = 0;
  virtual QWidget* PaginaOuder() = 0;
};

// A screen of the main window: its own page and page parent.
class SchermDoel final : public IWandelDoel {
 public:
  explicit SchermDoel(TZylSubForm& scherm) : scherm_(scherm) {}
  QWidget& Venster() override;
  int Pagina() const override;
  QWidget* PaginaOuder() override;

 private:
  TZylSubForm& scherm_;
};

// A dialog with a notebook of its own: the page index and the page widget
// come from the dialog, e.g.
//   DialoogDoel doel(*dlg, [&] { return dlg->Pagina(); },
//                    [&] { return dlg->PaginaWidget(dlg->Pagina()); });
class DialoogDoel final : public IWandelDoel {
 public:
  DialoogDoel(QWidget& dialoog, std::function<int()> pagina, std::function<QWidget*()> paginaOuder = {})
      : dialoog_(dialoog), pagina_(std::move(pagina)), paginaOuder_(std::move(paginaOuder)) {}
  QWidget& Venster() override { return dialoog_; }
  int Pagina() const override { return pagina_(); }
  QWidget* PaginaOuder() override { return paginaOuder_ ? paginaOuder_() : &dialoog_; }

 private:
  QWidget& dialoog_;
  std::function<int()> pagina_;
  std::function<QWidget*()> paginaOuder_;
};

// Walks the screen or dialog (shown, active, on page 0) over the TSV's pages.
WandelVerslag Wandel(IWandelDoel& doel, returndata::ReturnData& rd, const std::vector<TsvRij>& rijen,
                     const WandelOpties& opties = {});
WandelVerslag Wandel(TZylSubForm& scherm, returndata::ReturnData& rd, const std::vector<TsvRij>& rijen,
                     const WandelOpties& opties = {});

// The object names of the bound controls of the binding list, in binding
// order, each once.
std::vector<std::string> GebondenNamen();

// ---- Keys ----
// Lets the posted focus moves and messages run, as between two keystrokes.
void Wacht();
// Puts the focus into a grid cell (data coordinates); false when the grid
// takes no input.
bool FocusCel(QWidget* grid, int kolom, int rij);
// Types the text into the focused grid cell (replacing it) and leaves with
// the key.
void TypInCel(QWidget* grid, const std::string& tekst, int toets);
// Chooses an item of a radio group by its hot character.
void KiesRadio(QWidget* groep, char teken);

}  // namespace paginawandeling
