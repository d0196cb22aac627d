/*
 * Holds the shared start settings of a document: its kind, the page label with its width, and the
 * line width and columns, which are set once at load and can be set again by call.
 */
#include "print/documents/documentstart.h"

#include "foundation/strtypes.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/regelbewerkingen.h"

char DocumentSoort = ' ';
std::string PaginaLabel;
std::int32_t PaginaLabelLengte = 0;

void ZetDocumentKolommen() {
  RegelLengte = 77;
  Kolom2 = 43;
  Kolom3 = 55;
  Kolom4 = 67;
}

namespace {
// The constructor of this static object sets the columns without any caller.
struct DocumentStartOpstart {
  DocumentStartOpstart() { ZetDocumentKolommen(); }
} opstart;
}  // namespace

void ZetDocumentSoort(char soort) {
  DocumentSoort = soort;
  AangifteDocument = true;
  PasPrinterInstellingenToe();
}

void ZetPaginaLabel(const std::string& tekst) {
  if (Doel == 4) {
    PaginaLabelLengte = static_cast<std::int32_t>(tekst.size());
    PaginaLabel = StrTypes::Copy(RechtsVeld(tekst, PaginaLabelLengte) + "###", 1, 15);
    PaginaLabelLengte += 3;
  } else {
    // Here the width is measured after the cut, so it stays within 15: ten characters plus "###"
    // give 13.
    PaginaLabel = StrTypes::Copy(tekst + "###", 1, 15);
    PaginaLabelLengte = static_cast<std::int32_t>(PaginaLabel.size());
    PaginaLabel = StrTypes::Copy(RechtsVeld(PaginaLabel, PaginaLabelLengte), 1, 15);
  }
}

std::int32_t TelAangevinkt(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e) {
  return (a != 0) + (b != 0) + (c != 0) + (d != 0) + (e != 0);
}
