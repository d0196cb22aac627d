#include "print/output/documentbestand.h"

#include <cerrno>

#include "foundation/sharedfile.h"
#include "platform/errors.h"

TDocumentPlek BekijkDocumentPlek(const std::string& pad, std::string& melding) {
  melding.clear();
  const TIngang ingang = BekijkIngang(pad);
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
  melding = IngangMelding(pad, ingang);
  return TDocumentPlek::Geweigerd;
}

void SchrijfDocument(const std::string& pad, std::string_view bytes) {
  std::string melding;
  if (BekijkDocumentPlek(pad, melding) == TDocumentPlek::Geweigerd) throw platform::EFileWrite(melding);
  // The writer looks once more, without following a link, as it replaces.
  SchrijfGedeeldAtomisch(pad, bytes, -1, 0600);
}
