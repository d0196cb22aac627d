// Feeds arbitrary bytes as the news-feed reader program's output: the
// preparation and the XML parse must give a list (perhaps empty), and only
// http and https links may be found openable.
#include <QByteArray>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/qt/qtcodec.h"
#include "ui/framework/newsfeed/rssdata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray uitvoer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QByteArray xml = ZylRSSReader::VoorbereidUitvoer(uitvoer);
  for (const char* woorden : {"", "erf;successie"}) {
    const ZylRSSReader::ParseResultaat r = ZylRSSReader::ParseRSS(xml, woorden, "boedix");
    for (const TRSSData& item : r.lijst) {
      (void)ZylRSSReader::ZetRSSDatumOm(item.Datum);
      if (ZylRSSReader::MagOpenen(item.Link)) {
        const QString schema = QUrl(platform::qt::toQString(item.Link), QUrl::StrictMode).scheme().toLower();
        if (schema != QLatin1String("http") && schema != QLatin1String("https")) std::abort();
      }
    }
    (void)ZylRSSReader::IsNieuwsteVersie(r.nieuwsteVersie, "21.1.0");
  }
  return 0;
}
