#pragma once
// The items of the product news feed and how its text is read: the parse of
// the feed's XML, the keyword test, the update notice and the Dutch date.
// Everything here works on the reader program's output as outside input:
// nothing in it is run or opened.
#include <QByteArray>
#include <string>
#include <vector>

struct TRSSData {
  std::string Datum;  // Dutch display form; empty without "pubDate"
  std::string Titel;
  std::string Link;   // empty when the item has no "link"
  bool Tonen = false; // passed the keyword test
};

namespace ZylRSSReader {

// "Tue, 02 Nov 2021 09:05:00 GMT" -> "Di 02 Nov 2021 09:05";
// "15-03-2021" -> "15 maa 2021". Other texts stay as they are.
std::string ZetRSSDatumOm(const std::string& datum);

// True when one of the ";"-separated words occurs in the title or the
// keyword code (letters and digits only, accents and case ignored). An
// empty list passes everything.
bool PasseertTrefwoorden(const std::string& trefwoorden, const std::string& titel, const std::string& code);

// The version of an update title ("update 1.2.3 <filter>..."); empty when
// the title is no update notice for the filter (lower-case, trimmed).
std::string UpdateVersie(const std::string& titel, const std::string& filter);

// The reader's output made ready for the parse: a first character other
// than "<" is dropped (a UTF-8 byte-order mark counts as one).
QByteArray VoorbereidUitvoer(const QByteArray& uitvoer);

struct ParseResultaat {
  std::vector<TRSSData> lijst;
  std::string nieuwsteVersie;  // of the last update item; empty when none
  bool compleet = false;       // the document was read to its end
};
// Parses rss/channel/item (element names ignoring ASCII case). An item
// without "title" is skipped; a parse error keeps the items before it.
ParseResultaat ParseRSS(const QByteArray& xml, const std::string& trefwoorden, const std::string& updateFilter);

// Numerical comparison: true when nieuwste <= versie, or nieuwste is empty.
bool IsNieuwsteVersie(const std::string& nieuwste, const std::string& versie);

// Only absolute http and https links may be opened.
bool MagOpenen(const std::string& link);

}  // namespace ZylRSSReader
