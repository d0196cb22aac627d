/*
 * Turns the loaded titles, a program key and a keyword into the sorted, duplicate-free lines of
 * the selection dialog. Both VulLijst overloads end in the same loop, where a map ordered by
 * ZonderHoofdletters sorts and finds duplicates at once. The resulting entries borrow pointers to
 * titles and records, so those must outlive the list.
 */
#include "ui/screens/reference/core/topiclist.h"

#include <map>

#include "foundation/texts.h"

namespace {

char klein(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string kleineLetters(std::string s) {
  for (char& c : s) c = klein(c);
  return s;
}

// Bytes compare as unsigned, so characters above 127 sort after ASCII, and a text sorts before its
// own extension: "BTW" comes before "btw 2".
struct ZonderHoofdletters {
  bool operator()(const std::string& a, const std::string& b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned char x = static_cast<unsigned char>(klein(a[i]));
      const unsigned char y = static_cast<unsigned char>(klein(b[i]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

}  // namespace

// Built from the record's full Titel, not the cut Tekst, which serves only when there is no
// record.
std::string TDispInfo::RegelTekst() const {
  if (!Record) return Tekst;
  std::string t = Record->Titel;
  if (!StrTypes::Trim(Record->Subtitel).empty()) t += " (" + Record->Subtitel + ")";
  return t;
}

TOnderwerpLijst VulLijst(const std::vector<const TBRQInfo*>& titels, const std::string& programKey,
                         const std::string& trefwoord, bool toonAlles, std::uint16_t maxLength) {
  TOnderwerpLijst lijst;
  lijst.Trefwoord = kleineLetters(StrTypes::Trim(trefwoord));
  lijst.ToonAlles = toonAlles || lijst.Trefwoord == "*";
  // An empty keyword would otherwise match each record whose column is blank.
  if (!lijst.ToonAlles && lijst.Trefwoord.empty()) return lijst;

  std::map<std::string, TDispInfo, ZonderHoofdletters> gesorteerd;
  const TBRQInfo* vorigeTitel = nullptr;
  for (const TBRQInfo* titel : titels) {
    if (!titel) continue;
    // The key count stands for "not found", since valid columns run from 0 to count - 1.
    std::size_t kolom = titel->ProgramKeys.size();
    for (std::size_t i = 0; i < titel->ProgramKeys.size(); ++i)
      if (titel->ProgramKeys[i] == programKey) {
        kolom = i;
        break;
      }
    if (kolom == titel->ProgramKeys.size()) continue;
    for (const auto& r : titel->Records) {
      if (StrTypes::Trim(r->Titel).empty()) continue;
      const std::string sleutel = StrTypes::Trim(r->Trefwoord(kolom));
      if (lijst.ToonAlles) {
        if (sleutel.empty()) continue;
      } else if (kleineLetters(sleutel) != lijst.Trefwoord) {
        continue;
      }
      std::string kort = r->Titel;
      // With maxLength 5, "Belasting" becomes "Belas...".
      if (maxLength > 0 && kort.size() > maxLength) kort = kort.substr(0, maxLength) + "...";
      std::string sorteer = kort + r->Subtitel;
      if (vorigeTitel && vorigeTitel != titel) lijst.MeerdereTitels = true;
      vorigeTitel = titel;
      if (lijst.ToonAlles && gesorteerd.count(kort)) continue;
      if (gesorteerd.count(sorteer)) continue;
      TDispInfo d;
      d.Tekst = StrTypes::Trim(kort);
      d.Titel = titel;
      d.Record = r.get();
      d.SorteerTekst = sorteer;
      // sorteer is moved away here, so SorteerTekst must take its copy first.
      gesorteerd.emplace(std::move(sorteer), std::move(d));
    }
  }
  lijst.Regels.reserve(gesorteerd.size());
  for (auto& [s, d] : gesorteerd) lijst.Regels.push_back(std::move(d));
  return lijst;
}

TOnderwerpLijst VulLijst(const std::vector<std::unique_ptr<TBRQInfo>>& titels, const std::string& programKey,
                         const std::string& trefwoord, bool toonAlles, std::uint16_t maxLength) {
  std::vector<const TBRQInfo*> lijst;
  lijst.reserve(titels.size());
  for (const auto& t : titels) lijst.push_back(t.get());
  return VulLijst(lijst, programKey, trefwoord, toonAlles, maxLength);
}
