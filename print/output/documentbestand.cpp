#include "print/output/documentbestand.h"

#include <cerrno>

#include "foundation/sharedfile.h"
#include "platform/errors.h"

namespace {

TDocumentPlek Plek(const TIngang& ingang) {
  switch (ingang.soort) {
    case TIngang::Soort::Niets: return TDocumentPlek::Vrij;
    case TIngang::Soort::Bestand:
      if (ingang.eigen()) return TDocumentPlek::Eigen;
      break;
    case TIngang::Soort::Fout:
      // No folder yet: nothing lies there; making the file says the rest.
      if (ingang.fout == ENOENT || ingang.fout == ENOTDIR) return TDocumentPlek::Vrij;
      break;
    default: break;
  }
  return TDocumentPlek::Geweigerd;
}

}  // namespace

TDocumentPlek BekijkDocumentPlek(const std::string& pad, std::string& reden) {
  const TIngang ingang = BekijkIngang(pad);
  const TDocumentPlek plek = Plek(ingang);
  reden = plek == TDocumentPlek::Geweigerd ? IngangReden(ingang) : std::string();
  return plek;
}

void SchrijfDocument(const std::string& pad, std::string_view bytes) {
  const TIngang ingang = BekijkIngang(pad);
  if (Plek(ingang) == TDocumentPlek::Geweigerd) throw platform::EFileWrite(IngangMelding(pad, ingang), IngangReden(ingang));
  // The writer looks once more, without following a link, as it replaces.
  SchrijfGedeeldAtomisch(pad, bytes, -1, 0600);
}
