#pragma once
// The reading side of TPdfStructuur: Poppler reads the document in the
// reading module (boedix_pdflezer, see pdfmodule.h), which also holds the
// reader's view, so that Poppler and the many libraries it needs are not
// loaded with the program. The module and the program are built together,
// with the same compiler and Qt.
#include <QByteArray>
#include <vector>

#include "ui/screens/reference/pdf/pdfstructuur.h"

class IPdfLezer {
 public:
  virtual ~IPdfLezer() = default;
  virtual bool Open(const QByteArray& bytes) = 0;
  virtual void Sluit() = 0;
  virtual bool Geladen() const = 0;
  virtual int PaginaAantal() const = 0;
  virtual std::vector<TPdfOutlineItem> Outline() const = 0;
  virtual TPdfPlek Bestemming(const QByteArray& naam) const = 0;
  virtual std::vector<TPdfLink> Links(int pagina) const = 0;
};

// The module's one entry: a new reader, owned by the caller.
extern "C" IPdfLezer* boedix_maak_pdflezer();
using TMaakPdfLezer = IPdfLezer* (*)();
