#pragma once
// The topics of the reference work that belong to a page: the list the
// selection dialog shows for a keyword (the page's title).
//
// Rules: the keyword is compared lower case and trimmed, otherwise exactly,
// with the record's keyword in the program key's column; "*" or show-all
// lists every record with a non-empty keyword for the program. Titles that
// do not list the program key contribute nothing. Records with an empty
// Titel are skipped. The sort text is Titel (cut to MaxLength characters
// plus "..." when MaxLength is above 0) followed by Subtitel; entries are
// sorted on it with ASCII case ignored and an entry whose sort text is
// already listed (in any case) is left out, so the first one met wins. In
// show-all mode a record is also left out when an entry whose sort text is
// its cut title alone is listed.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/screens/reference/core/linkfile.h"

// One line of the list.
struct TDispInfo {
  std::string Tekst;  // the cut title, trimmed
  const TBRQInfo* Titel = nullptr;
  const TBrqRecord* Record = nullptr;
  std::string SorteerTekst;
  // What the list shows: Titel, and " (" + Subtitel + ")" when the trimmed
  // Subtitel is not empty.
  std::string RegelTekst() const;
};

struct TOnderwerpLijst {
  std::string Trefwoord;  // the keyword, lower case and trimmed
  bool ToonAlles = false;
  bool MeerdereTitels = false;  // the kept records come from more than one title
  std::vector<TDispInfo> Regels;  // in sorted order
};

#include <memory>

TOnderwerpLijst VulLijst(const std::vector<std::unique_ptr<TBRQInfo>>& titels, const std::string& programKey,
                         const std::string& trefwoord, bool toonAlles, std::uint16_t maxLength);
TOnderwerpLijst VulLijst(const std::vector<const TBRQInfo*>& titels, const std::string& programKey,
                         const std::string& trefwoord, bool toonAlles, std::uint16_t maxLength);
