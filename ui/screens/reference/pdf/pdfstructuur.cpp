/*
 * Answers questions about a PDF document by passing them to a reader made by the loaded module.
 * The reader is made at the first Open and kept for later documents; Sluit closes the document but
 * not the reader. Until there is a reader, every query answers as for an empty document.
 */
#include "ui/screens/reference/pdf/pdfstructuur.h"

#include <QString>

#include "platform/codec1252.h"
#include "ui/screens/reference/pdf/pdflezer.h"
#include "ui/screens/reference/pdf/pdfmodule.h"

struct TPdfStructuur::Data {
  std::unique_ptr<IPdfLezer> lezer;
};

TPdfStructuur::TPdfStructuur() : d_(std::make_unique<Data>()) {}

// Withdrawn while d_ still exists: the registered ending holds its bare address and would
// otherwise reset a reader in freed memory.
TPdfStructuur::~TPdfStructuur() { PdfModuleBeeindigd(d_.get()); }

bool TPdfStructuur::Open(const QByteArray& bytes) {
  if (!d_->lezer) {
    const auto maak = reinterpret_cast<TMaakPdfLezer>(PdfModuleFunctie("boedix_maak_pdflezer"));
    if (!maak) return false;
    d_->lezer.reset(maak());
    if (!d_->lezer) return false;
    // A reader still alive at the program's end is closed before the
    // module's libraries end.
    PdfModuleLevend(d_.get(), [d = d_.get()] { d->lezer.reset(); });
  }
  return d_->lezer->Open(bytes);
}

void TPdfStructuur::Sluit() {
  if (d_->lezer) d_->lezer->Sluit();
}

bool TPdfStructuur::Geladen() const { return d_->lezer && d_->lezer->Geladen(); }

int TPdfStructuur::PaginaAantal() const { return d_->lezer ? d_->lezer->PaginaAantal() : 0; }

std::vector<TPdfOutlineItem> TPdfStructuur::Outline() const {
  if (!d_->lezer) return std::vector<TPdfOutlineItem>(1);
  return d_->lezer->Outline();
}

TPdfPlek TPdfStructuur::Bestemming(const QByteArray& naam) const {
  return d_->lezer ? d_->lezer->Bestemming(naam) : TPdfPlek{};
}

TPdfPlek TPdfStructuur::BestemmingVoorTekst(const std::string& naam1252) const {
  const QByteArray bytes(naam1252.data(), qsizetype(naam1252.size()));
  TPdfPlek p = Bestemming(bytes);
  if (p.Geldig()) return p;
  // An é is byte E9 in Windows-1252 and C3 A9 in UTF-8; a plain ASCII name is equal in both and is
  // looked up once.
  const std::string utf8 = platform::cp1252ToUtf8(naam1252);
  if (utf8 != naam1252) p = Bestemming(QByteArray(utf8.data(), qsizetype(utf8.size())));
  return p;
}

std::vector<TPdfLink> TPdfStructuur::Links(int pagina) const {
  return d_->lezer ? d_->lezer->Links(pagina) : std::vector<TPdfLink>{};
}
