/*
 * Turns the bytes of an RSS feed into a list of messages and judges versions and links. ParseRSS
 * walks the first channel, and for each item with a title it sets Tonen from the keywords, picks a
 * version out of the title and converts the date. VoorbereidUitvoer is a separate step on the raw
 * bytes, which ParseRSS does not call itself.
 */
#include "ui/framework/newsfeed/rssdata.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <array>
#include <cctype>
#include <sstream>

#include "foundation/texts.h"
#include "platform/qt/qtcodec.h"

namespace ZylRSSReader {

namespace {

// Changes only A to Z, so the bytes of UTF-8 letters stay intact and the locale has no influence.
std::string Kleine(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string DagNaam(const std::string& engels) {
  static const std::array<std::pair<const char*, const char*>, 7> dagen = {
      {{"Sun", "Zo"}, {"Mon", "Ma"}, {"Tue", "Di"}, {"Wed", "Wo"}, {"Thu", "Do"}, {"Fri", "Vr"}, {"Sat", "Za"}}};
  for (const auto& [e, n] : dagen)
    if (engels == e) return n;
  return engels;
}

// Only the months whose Dutch short form differs are listed; the others pass unchanged.
std::string MaandNaam(const std::string& engels) {
  if (engels == "Mar") return "Maa";
  if (engels == "May") return "Mei";
  if (engels == "Oct") return "Okt";
  return engels;
}

// The empty first entry lets a month number serve directly as the index.
const std::array<const char*, 14> kMaanden = {"",     "januari",   "februari", "maart",    "april",
                                              "mei",  "juni",      "juli",     "augustus", "september",
                                              "oktober", "november", "december", "januari"};

}  // namespace

// Handles two forms. "Tue, 2 Nov 2021 09:05:00 GMT" becomes "Di 2 Nov 2021 09:05", and the ten
// characters "02-11-2021" become "02 nov 2021". Text that is too short for either form comes back
// as it is.
std::string ZetRSSDatumOm(const std::string& datum) {
  if (datum.size() > 10) {
    // By its fields, so that a one-digit day converts as well:
    // "Tue, 2 Nov 2021 09:05:00 GMT".
    std::istringstream in(datum);
    std::string dag, nummer, maand, jaar, tijd;
    in >> dag >> nummer >> maand >> jaar >> tijd;
    if (dag.size() == 4 && dag[3] == ',' && !nummer.empty() && nummer.size() <= 2 && maand.size() == 3 &&
        jaar.size() == 4 && tijd.size() >= 5) {
      return DagNaam(dag.substr(0, 3)) + " " + nummer + " " + MaandNaam(maand) + " " + jaar + " " + tijd.substr(0, 5);
    }
    // The fallback cuts at fixed positions, the last ending at character 22, so shorter text is
    // returned first. "Tue  02 Nov 2021 09:05:00", without the comma, still gives "Di 02 Nov 2021
    // 09:05".
    if (datum.size() < 22) return datum;
    const std::string rest = datum.substr(5, 11);
    return DagNaam(datum.substr(0, 3)) + " " + rest.substr(0, 3) + MaandNaam(rest.substr(3, 3)) + rest.substr(6) +
           " " + datum.substr(17, 5);
  }
  if (datum.size() < 10) return datum;
  const std::string dag = datum.substr(0, 2);
  const std::string mm = datum.substr(3, 2);
  int maand = 0;
  if (std::isdigit(static_cast<unsigned char>(mm[0])) && std::isdigit(static_cast<unsigned char>(mm[1])))
    maand = (mm[0] - '0') * 10 + (mm[1] - '0');
  if (maand >= static_cast<int>(kMaanden.size())) return datum;  // outside the month table: keep the text
  return dag + " " + std::string(kMaanden[static_cast<std::size_t>(maand)]).substr(0, 3) + " " + datum.substr(6, 4);
}

// One matching word is enough, in the title or in the code. An empty list lets everything pass,
// but a list of only ";" holds no words and lets nothing pass.
bool PasseertTrefwoorden(const std::string& trefwoorden, const std::string& titel, const std::string& code) {
  if (trefwoorden.empty()) return true;
  std::string woord;
  std::istringstream in(trefwoorden);
  while (std::getline(in, woord, ';')) {
    if (woord.empty()) continue;
    if (StrTypes::BevatZoekTekst(woord, titel)) return true;
    if (!code.empty() && StrTypes::BevatZoekTekst(woord, code)) return true;
  }
  return false;
}

// Expects a title such as "Update 1.23 foo" with filter "foo". The filter must already be trimmed
// and in lower case, as ParseRSS passes it, because only the title is converted here.
std::string UpdateVersie(const std::string& titel, const std::string& filter) {
  if (filter.empty()) return {};
  const std::string s = Kleine(StrTypes::Trim(titel));
  const std::size_t gevonden = s.find(filter);
  if (gevonden == std::string::npos) return {};
  const std::size_t p = gevonden + 1;  // 1-based
  // In "update 1.23 foo" p is 13, and 13 - 9 gives the 4 characters "1.23" after "update ". The
  // minimum of 12 leaves at least three characters and keeps the unsigned length from wrapping
  // below zero.
  if (p < 12 || s.rfind("update ", 0) != 0) return {};
  return StrTypes::AlleenTekens(s.substr(7, p - 9), StrTypes::TekenSet(".0123456789"));
}

// An XML declaration must be the very first thing in the document. A UTF-8 byte order mark is
// removed whole; any other start than "<" loses exactly one byte.
QByteArray VoorbereidUitvoer(const QByteArray& uitvoer) {
  if (uitvoer.isEmpty() || uitvoer.startsWith('<')) return uitvoer;
  if (uitvoer.startsWith("\xEF\xBB\xBF")) return uitvoer.mid(3);
  return uitvoer.mid(1);
}

namespace {

// name() leaves out the namespace prefix, so "atom:link" also counts as "link".
bool Is(const QXmlStreamReader& xml, const char* naam) {
  return xml.name().compare(QLatin1String(naam), Qt::CaseInsensitive) == 0;
}

// Reads the item's direct children; false when the item cannot be used.
bool LeesItem(QXmlStreamReader& xml, TRSSData& item, std::string& code, bool& heeftTitel, std::string& datum) {
  while (xml.readNextStartElement()) {
    const bool titel = Is(xml, "title"), link = Is(xml, "link"), tw = Is(xml, "trefwoordcode"),
               pub = Is(xml, "pubdate");
    // Reads up to the child's end tag, nested markup included, so that the loop goes on with the
    // next sibling.
    const std::string tekst =
        platform::qt::fromQString(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    if (xml.hasError()) return false;
    // The first title counts even when it is empty, hence the flag. An empty link, code or date
    // leaves room for a later one.
    if (titel && !heeftTitel) {
      item.Titel = tekst;
      heeftTitel = true;
    } else if (link && item.Link.empty()) {
      item.Link = tekst;
    } else if (tw && code.empty()) {
      code = tekst;
    } else if (pub && datum.empty()) {
      datum = tekst;
    }
  }
  return !xml.hasError();
}

}  // namespace

ParseResultaat ParseRSS(const QByteArray& ruw, const std::string& trefwoorden, const std::string& updateFilter) {
  ParseResultaat r;
  const std::string filter = Kleine(StrTypes::Trim(updateFilter));
  QXmlStreamReader xml(ruw);
  if (!xml.readNextStartElement() || !Is(xml, "rss")) return r;
  bool kanaal = false;
  while (xml.readNextStartElement()) {
    if (Is(xml, "channel")) {
      kanaal = true;
      break;
    }
    xml.skipCurrentElement();
  }
  if (!kanaal) return r;
  while (xml.readNextStartElement()) {
    if (!Is(xml, "item")) {
      xml.skipCurrentElement();
      continue;
    }
    TRSSData item;
    std::string code, datum;
    bool heeftTitel = false;
    // Broken XML ends the loop but keeps the items already read; compleet then becomes false.
    if (!LeesItem(xml, item, code, heeftTitel, datum)) break;
    if (!heeftTitel) continue;
    item.Tonen = PasseertTrefwoorden(trefwoorden, item.Titel, code);
    const std::string versie = UpdateVersie(item.Titel, filter);
    // The version is taken also from items that the keywords hide, and a later match replaces an
    // earlier one.
    if (!versie.empty()) r.nieuwsteVersie = versie;
    item.Datum = datum.empty() ? std::string() : ZetRSSDatumOm(datum);
    r.lijst.push_back(std::move(item));
  }
  r.compleet = !xml.hasError();
  return r;
}

// With no version known from the feed the user's version counts as the newest, as does one that is
// ahead of the feed.
bool IsNieuwsteVersie(const std::string& nieuwste, const std::string& versie) {
  if (nieuwste.empty()) return true;
  return StrTypes::VergelijkVersie(nieuwste, versie) <= 0;
}

// Only a full http or https address with a host passes, so a feed link such as "file:" or
// "mailto:" is refused.
bool MagOpenen(const std::string& link) {
  const QUrl url(platform::qt::toQString(link), QUrl::StrictMode);
  if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
  const QString schema = url.scheme().toLower();
  return schema == QLatin1String("http") || schema == QLatin1String("https");
}

}  // namespace ZylRSSReader
