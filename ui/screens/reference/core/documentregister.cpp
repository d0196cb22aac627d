#include "ui/screens/reference/core/documentregister.h"

#include <filesystem>

#include "foundation/inifile.h"
#include "foundation/settingsfolder.h"
#include "foundation/texts.h"

TDocumentRegister::TDocumentRegister() : bestand_(ZoekBestand()) {}

TDocumentRegister::TDocumentRegister(PadUtf8 bestand) : bestand_(std::move(bestand)) {}

PadUtf8 TDocumentRegister::ZoekBestand() {
  std::error_code ec;
  const std::string alleGebruikers = wtAlg32::GevondenAlleGebruikersIni();
  if (!alleGebruikers.empty()) return alleGebruikers;
  const std::string gedeeld = wtAlg32::GetWindowsIniNaam();
  if (!gedeeld.empty() && std::filesystem::is_regular_file(gedeeld, ec)) return gedeeld;
  return {};
}

bool TDocumentRegister::BestandGevonden() const {
  std::error_code ec;
  return !bestand_.empty() && std::filesystem::is_regular_file(bestand_, ec);
}

TDocumentRegister::TDocumentEntry TDocumentRegister::ReadDocumentEntry(const std::string& sleutel) const {
  TDocumentEntry e;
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
  std::error_code ec;
  return e.BestandGevonden && !e.Databestand.empty() && std::filesystem::is_regular_file(e.Databestand, ec);
}
