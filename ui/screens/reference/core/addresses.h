#pragma once
// The web addresses the program opens for the maker: its web site (update
// check, e-mail alert), its professional reference site (Kwintor) and a
// topic of the reference work online. The sites are build settings
// (BOEDIX_MAKER_SITE, BOEDIX_PROFESSIONAL_SITE). Values put into an
// address are percent-encoded (as UTF-8); the fixed parts stay as
// written. Only "https://" and "http://" addresses are ever opened.
#include <cstdint>
#include <string>

#include "foundation/zylfouten.h"

namespace KarvelonAdressen {

// "https://www.morvane.nl" (scheme and host, no trailing slash).
std::string MakerSite();
// The professional reference site ("https://www.kwintor.nl").
std::string ProfessioneleSite();

// The Windows-1252 text as a query or path value: letters, digits and
// "-._~" stay, every other byte of its UTF-8 form becomes %XX.
std::string Procentcodeer(const std::string& tekst1252);

// True for an address that starts with "https://" or "http://" (ASCII case
// ignored) and has at least 5 characters.
bool MagOpenen(const std::string& adres);

// The host of a site address ("www.morvane.nl" of "https://www.morvane.nl/x").
std::string Host(const std::string& site);

// site + "/Default.asp?pagetype=service&doc=/service/EmailAlert.asp&ProdID=" + prodId
std::string EmailAlertAdres(const std::string& site, std::int32_t prodId);
// site + "/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp&ProdID=" +
// product + "&Versie=" + versie [+ "&ModuleID=" + moduleId when above 0];
// product is prodIdStr, or prodId in decimal when that is empty.
std::string UpdateCheckAdres(const std::string& site, std::int32_t prodId, const std::string& prodIdStr,
                             const std::string& versie, std::int32_t moduleId);

// The online topic: site + "/content/karvelonken/" + subject folder + "/" +
// jaar + "/" + topic name + ".aspx". The subject code is the title code
// without its last four characters, in lower case. A code shorter than 6
// characters throws EZylFouten("TBRQInfo.ExecuteKwintor(): Fout in
// karvelon link 1").
std::string KwintorAdres(const std::string& site, const std::string& code, const std::string& jaar,
                         const std::string& onderwerp);

}  // namespace KarvelonAdressen
