/*
 * Looks up a document key in an ini file whose path is settled at construction. The file's
 * existence is tested again at each lookup and the ini is opened anew, so no entry is cached
 * between calls.
 */
#include "ui/screens/reference/core/documentregister.h"

#include "foundation/inifile.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "foundation/texts.h"

TDocumentRegister::TDocumentRegister() : bestand_(ZoekBestand()) {}

TDocumentRegister::TDocumentRegister(PadUtf8 bestand) : bestand_(std::move(bestand)) {}

PadUtf8 TDocumentRegister::ZoekBestand() {
  // The all-users result is returned as it comes; only the shared path is tested for existence
  // here.
  const std::string alleGebruikers = wtAlg32::GevondenAlleGebruikersIni();
  if (!alleGebruikers.empty()) return alleGebruikers;
  const std::string gedeeld = wtAlg32::GetWindowsIniNaam();
  if (IetsOnder(gedeeld)) return gedeeld;
  return {};
}

bool TDocumentRegister::BestandGevonden() const { return IetsOnder(bestand_); }

TDocumentRegister::TDocumentEntry TDocumentRegister::ReadDocumentEntry(const std::string& sleutel) const {
  TDocumentEntry e;
  // Set before the early return and the read, so a caller can tell a missing settings file from a
  // key without an entry.
  e.BestandGevonden = BestandGevonden();
  const std::string s = StrTypes::Trim(sleutel);
  if (!e.BestandGevonden || s.empty()) return e;
  try {
    TIniFile ini(bestand_);
    e.Titel = ini.ReadString(s, "Titel", "");
    e.Databestand = ini.ReadPad(s, "Databestand", "");
  } catch (const std::exception&) {
    // an unreadable file registers nothing
  }
  return e;
}

bool TDocumentRegister::DocumentAvailable(const std::string& sleutel) const {
  if (StrTypes::Trim(sleutel).empty()) return false;
  const TDocumentEntry e = ReadDocumentEntry(sleutel);
  return e.BestandGevonden && IetsOnder(e.Databestand);
}
