/*
 * Builds web addresses as plain strings and checks a scheme; nothing here opens an address or
 * touches the network. The builders take the site from the caller and append a fixed path, and
 * text values pass through Procentcodeer on the way in.
 */
#include "ui/screens/reference/core/addresses.h"

#include "platform/codec1252.h"
#include "ui/screens/reference/core/codetables.h"

#ifndef BOEDIX_MAKER_SITE
// Used only when the build defines no site itself. A replacement needs no trailing slash, because
// the builders append paths that begin with one.
#define BOEDIX_MAKER_SITE "https://www.morvane.nl"
#endif
#ifndef BOEDIX_PROFESSIONAL_SITE
#define BOEDIX_PROFESSIONAL_SITE "https://www.kwintor.nl"
#endif

namespace KarvelonAdressen {

namespace {

std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::string MakerSite() { return BOEDIX_MAKER_SITE; }
std::string ProfessioneleSite() { return BOEDIX_PROFESSIONAL_SITE; }

std::string Procentcodeer(const std::string& tekst1252) {
  static const char hex[] = "0123456789ABCDEF";
  std::string uit;
  // The loop variable is unsigned so that c >> 4 stays within 0..15 for bytes above 127. An
  // e-acute (E9 in Windows-1252) becomes C3 A9 in UTF-8 and leaves as "%C3%A9"; a "/" becomes
  // "%2F" and cannot add a path level.
  for (unsigned char c : platform::cp1252ToUtf8(tekst1252)) {
    const bool vrij = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (vrij) {
      uit += static_cast<char>(c);
    } else {
      uit += '%';
      uit += hex[c >> 4];
      uit += hex[c & 15];
    }
  }
  return uit;
}

bool MagOpenen(const std::string& adres) {
  if (adres.size() < 5) return false;
  const std::string k = klein(adres.substr(0, 8));
  return k.rfind("https://", 0) == 0 || k.rfind("http://", 0) == 0;
}

std::string Host(const std::string& site) {
  std::string h = site;
  const std::size_t schema = h.find("://");
  // The scheme goes first, otherwise its own slashes would be taken as the end of the host.
  if (schema != std::string::npos) h.erase(0, schema + 3);
  const std::size_t eind = h.find_first_of("/?#");
  if (eind != std::string::npos) h.resize(eind);
  return h;
}

std::string EmailAlertAdres(const std::string& site, std::int32_t prodId) {
  return site + "/Default.asp?pagetype=service&doc=/service/EmailAlert.asp" + "&ProdID=" + std::to_string(prodId);
}

std::string UpdateCheckAdres(const std::string& site, std::int32_t prodId, const std::string& prodIdStr,
                             const std::string& versie, std::int32_t moduleId) {
  const std::string product = prodIdStr.empty() ? std::to_string(prodId) : prodIdStr;
  std::string a = site + "/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp" + "&ProdID=" +
                  Procentcodeer(product) + "&Versie=" + Procentcodeer(versie);
  if (moduleId > 0) a += "&ModuleID=" + std::to_string(moduleId);
  return a;
}

std::string KwintorAdres(const std::string& site, const std::string& code, const std::string& jaar,
                         const std::string& onderwerp) {
  if (code.size() < 6) throw EZylFouten("De code " + code + " van dit onderwerp is te kort; het onderwerp kan niet online worden geopend.");
  // The length check above leaves at least two characters here: "IB2021" gives "ib", which
  // OnlineMap turns into "inkomstenbelasting".
  const std::string onderwerpcode = klein(code.substr(0, code.size() - 4));
  return site + "/content/karvelonken/" + Procentcodeer(KarvelonCodes::OnlineMap(onderwerpcode)) + "/" +
         Procentcodeer(jaar) + "/" + Procentcodeer(onderwerp) + ".aspx";
}

}  // namespace KarvelonAdressen
