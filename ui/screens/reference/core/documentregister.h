#pragma once
// The reference work's locally installed PDF documents, as the maker's
// shared settings file "Morvane.ini" registers them: one section per
// document key (a title code such as "ERF2021") with "Titel" (the title
// shown by the reader) and "Databestand" (the stored document's path).
// The file is looked for in the all-users settings folder ("Morvane/"
// there) first, then in the shared settings folder, as every reader of the
// all-users file takes it (wtAlg32::GevondenAlleGebruikersIni: the
// administrator's link is followed; any other entry that is not a regular
// file is passed over, and named once). Read only.
#include <string>

#include "foundation/paths.h"

class TDocumentRegister {
 public:
  struct TDocumentEntry {
    bool BestandGevonden = false;  // the shared settings file exists
    std::string Titel;             // Windows-1252
    PadUtf8 Databestand;
  };

  // The settings file found as above ('' when there is none).
  TDocumentRegister();
  // A given settings file (tests, the reader's own choice).
  explicit TDocumentRegister(PadUtf8 bestand);

  static PadUtf8 ZoekBestand();
  const PadUtf8& Bestand() const { return bestand_; }
  bool BestandGevonden() const;

  // The key's entry; empty texts when the key has none.
  TDocumentEntry ReadDocumentEntry(const std::string& sleutel) const;
  // True when the trimmed key is not empty, the settings file exists and
  // its "Databestand" for the key names an existing file.
  bool DocumentAvailable(const std::string& sleutel) const;

 private:
  PadUtf8 bestand_;
};
