// Feeds arbitrary bytes to the reference-work reader's open path, from
// memory: the stored document is unscrambled, the PDF document opened, its
// outline walked, named destinations resolved and the links of the pages
// they lead to read. Whatever the bytes, this ends without a crash, a hang
// or a place outside the document.
//
// The first byte chooses how the rest is taken: even, as a stored document
// (its scrambling blocks as they come); odd, as a PDF document that is
// stored first (block length from the second byte), so the fuzzer's
// changes reach the PDF reading as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "minipdf.h"
#include "ui/screens/reference/pdf/pdfstructuur.h"
#include "ui/screens/reference/zylscrambler.h"

namespace {

// A resolved place lies inside the document; the links of its page (each
// page read once) are go-to links inside the document or web links.
struct Controle {
  const TPdfStructuur& s;
  std::set<int> paginas;
  void operator()(const TPdfPlek& p) {
    if (!p.Geldig()) return;
    if (p.Pagina >= s.PaginaAantal() || !(p.Boven >= 0 && p.Boven <= 1)) std::abort();
    if (!paginas.insert(p.Pagina).second || paginas.size() > 4) return;
    for (const TPdfLink& link : s.Links(p.Pagina)) {
      if (link.Doel.Geldig() && link.Doel.Pagina >= s.PaginaAantal()) std::abort();
      if (!link.Doel.Geldig() && link.Adres.isEmpty()) std::abort();
    }
  }
};

}  // namespace

// The allocator's fill of new blocks, its long quarantine and the deep
// stacks it records for every block cost more than the reading itself
// (Poppler, which allocates most, is not instrumented). A fault's own stack
// is reported in full.
extern "C" const char* __asan_default_options() {
  return "max_malloc_fill_size=0:quarantine_size_mb=16:malloc_context_size=2";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Poppler sets up its global state with the first open document and drops
  // it with the last; one document kept open spares every input that.
  static TPdfStructuur anker;
  if (!anker.Geladen()) {
    const std::string klein = minipdf::Maak({{"anker"}}, {});
    if (!anker.Open(QByteArray(klein.data(), qsizetype(klein.size())))) std::abort();
  }
  if (size < 2) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string opgeslagen =
      data[0] % 2 == 0 ? std::string(reinterpret_cast<const char*>(data), size)
                       : TZylScrambler::Vercijfer(rest, 64u + data[1] * 16u, data[1] % 17u);
  std::string pdf;
  if (!TZylScrambler::Ontcijfer(opgeslagen, pdf)) return 0;
  TPdfStructuur s;
  if (!s.Open(QByteArray(pdf.data(), qsizetype(pdf.size())))) {
    if (s.Geladen() || s.PaginaAantal() != 0) std::abort();
    return 0;
  }
  const std::vector<TPdfOutlineItem> items = s.Outline();
  if (items.empty() || items.front().Level != -1) std::abort();
  Controle controleer{s, {}};
  for (std::size_t i = 1; i < items.size(); ++i) {
    controleer(items[i].Plek);
    // A few outline titles as topic names, as the reader tries them.
    if (i < 4) controleer(s.BestemmingVoorTekst(items[i].Titel.toStdString()));
  }
  for (const char* naam : {"Boom", "Tarief \x96 partner"}) controleer(s.BestemmingVoorTekst(naam));
  controleer(TPdfPlek{0, 0});
  return 0;
}
