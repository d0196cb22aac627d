/*
 * Builds the support mail as a mailto URL and hands it to the user's mail program. MailHelpDesk
 * drives it: after an optional question about an outdated version it gathers the lines of Rapport,
 * the caller's hook, the extra lines and the log, and BouwMailto turns them into one URL. The
 * order of gathering matters, because the URL has a length limit and what comes last is dropped
 * first. A failed TVM lookup becomes a report line instead of stopping the mail.
 */
#include "ui/framework/newsfeed/helpdeskmail.h"

#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>
#include <exception>
#include <memory>
#include <sstream>

#include "foundation/inifile.h"
#include "foundation/logfile.h"
#include "foundation/sharedfile.h"
#include "foundation/storageareas.h"
#include "foundation/sysinfo.h"
#include "foundation/texts.h"
#include "platform/buildinfo.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"

namespace Helpdesk {

namespace {

// A folder with this name does not count as the file.
bool BestaatBestand(const std::string& pad) { return QFileInfo(QString::fromStdString(pad)).isFile(); }

// A log larger than this is no log the program wrote.
constexpr std::size_t kMaxLog = 64u * 1024u * 1024u;

// Both separators are accepted as an ending. An empty map would give "/", the root, so callers
// test for empty first.
std::string MetSlash(const std::string& map) {
  if (!map.empty() && (map.back() == '/' || map.back() == '\\')) return map;
  return map + "/";
}

}  // namespace

// Each outcome of the lookup becomes a line of text, so the reader of the mail sees how far it
// got. No lines at all come back when leesBapi is not set or neither folder exists. An exception
// keeps the lines gathered so far and adds its own text as the last one.
std::vector<std::string> TvmRegels(const std::function<std::string(const std::string&)>& leesBapi) {
  std::vector<std::string> regels;
  try {
    const std::string map = leesBapi ? leesBapi("Bapi_DIR_PROG") : std::string();
    if (!map.empty() && wtAlg32::OpslaggebiedBestaat(map)) {
      const std::string ini = MetSlash(map) + "TVM.INI";
      if (BestaatBestand(ini)) {
        TIniFile tvm(ini);
        const std::string modus = tvm.ReadString("TVM", "TvmMode", "");
        const std::string versie = wtAlg32::NormaliseerVersie(tvm.ReadString("TVM", "Versie", "0.0"));
        if (!modus.empty()) {
          // The mode is part of the file name: mode "X" in folder "C:/prog" looks for
          // "C:/prog/TVMX.exe".
          const std::string programma = MetSlash(map) + "TVM" + modus + ".exe";
          if (BestaatBestand(programma))
            regels.push_back("TVM " + modus + " (" + versie + "): " + programma);
          else
            regels.push_back("TVM " + modus + " (" + versie + ") - programmabestand niet gevonden");
        } else {
          regels.push_back("TVM (" + versie + ") - TVMmodus niet in TVM.INI");
        }
      } else {
        regels.push_back("TVM.INI niet gevonden in " + map);
      }
    }
    // The data folder is reported on its own, also when the program folder is unknown or has no
    // TVM.INI.
    const std::string data = leesBapi ? leesBapi("Bapi_DIR") : std::string();
    if (!data.empty() && wtAlg32::OpslaggebiedBestaat(data)) regels.push_back("Opslaggebied gegevens TVM: " + data);
  } catch (const std::exception& e) {
    regels.push_back(std::string("Fout bij ophalen gegevens TVM: ") + e.what());
  }
  return regels;
}

void VoegFoutmeldingenToe(std::vector<std::string>& regels, const std::string& logBestand) {
  // Only the user's own log is put in the mail: a link under its name is
  // not followed (the mail would carry the file it points at) and a FIFO is
  // not waited on.
  std::string bytes, melding;
  // A log that cannot be read leaves regels untouched, without a heading, and the mail is still
  // made.
  if (logBestand.empty() || !LeesGedeeld(logBestand, bytes, kMaxLog, melding, TEigendom::AlleenEigen)) return;
  std::istringstream in(bytes);
  std::vector<std::string> log;
  std::string regel;
  while (std::getline(in, regel)) {
    // getline splits at LF only. A CR left at the end would double up with the CR LF that
    // BouwMailto puts after each line.
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    log.push_back(regel);
  }
  regels.push_back("FOUTMELDINGEN");
  std::vector<std::string> blok;  // gathered from the end, so in reverse
  auto sluitBlok = [&] {
    if (blok.empty()) return;
    regels.insert(regels.end(), blok.rbegin(), blok.rend());
    regels.push_back("");
    blok.clear();
  };
  // Walks the log backwards, with blank lines as the borders between entries. The log "A1", "A2",
  // "", "B1" gives "B1", "", "A1", "A2", "": the entries are turned round, but the lines within
  // one keep their order. Several blank lines in a row give one separator, since an empty blok
  // adds nothing.
  for (auto it = log.rbegin(); it != log.rend(); ++it) {
    if (StrTypes::Trim(*it).empty())
      sluitBlok();
    else
      blok.push_back(*it);
  }
  // The oldest entry usually has no blank line before it, so the loop alone would leave it out.
  sluitBlok();
}

std::vector<std::string> Rapport(const Gegevens& g) {
  std::vector<std::string> r = {
      std::string(43, '='),
      "Om onze technische support desk zo goed mogelijk van dienst te kunnen zijn, verzoeken wij u onderstaande "
      "informatie mee te sturen:",
      "Applicatie: Vadavizu ridaderorive 2021 versie " + g.versie,
      "Windows versie: " + g.windowsVersie,
      "Programma_naam: " + g.programmaBestand,
      "Lokale instellingen: " + g.lokaleIni,
  };
  if (!g.netwerkIni.empty()) r.push_back("Netwerkinstellingen: " + g.netwerkIni);
  if (!g.dirDitJaar.empty()) r.push_back("Opslaggebied: " + g.dirDitJaar);
  for (std::string& t : TvmRegels(g.leesBapi)) r.push_back(std::move(t));
  return r;
}

QUrl BouwMailto(const std::string& adres, const std::string& versie, const std::vector<std::string>& regels,
                int maxTekens) {
  // Subject and body are percent-encoded before they enter the query, so that "&", "=", "+" or "%"
  // in a report line stays text and does not split or change the query.
  auto maak = [&](const QString& body) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(platform::qt::toQString(adres));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"),
                   QString(QUrl::toPercentEncoding(QStringLiteral("Boedix2021 ") + platform::qt::toQString(versie))));
    q.addQueryItem(QStringLiteral("body"), QString(QUrl::toPercentEncoding(body)));
    url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
  };
  QString body = QStringLiteral("\r\n\r\n\r\n\r\n");
  QUrl url = maak(body);
  for (const std::string& r : regels) {
    const QString langer = body + platform::qt::toQString(r) + QStringLiteral("\r\n");
    const QUrl proef = maak(langer);
    // The limit counts the whole encoded URL, address and subject included. Encoding makes text
    // longer: a line end takes 6 characters and a euro sign 9. The first line that does not fit
    // ends the loop, even if a shorter one follows, so the report is cut only at its end and has
    // no gaps.
    if (proef.toEncoded().size() > maxTekens) break;  // only whole lines
    body = langer;
    url = proef;
  }
  return url;
}

bool MailHelpDesk(const Gegevens& g, const std::vector<std::string>* extra, const Haken& haken) {
  try {
    // Without this hook the question is skipped. "No" is the default answer, and anything but
    // "Yes" ends here with false before any data is gathered.
    if (haken.isNieuwsteVersie && !haken.isNieuwsteVersie(g.versie)) {
      const std::string vraag = "Uw huidige versie (" + g.versie + ") is NIET de nieuwste versie.\r\n" +
                                "Mogelijk is uw probleem met de nieuwste versie verholpen.\r\n" +
                                "Download en installeer daarom eerst de nieuwste versie !\r\n\r\n" +
                                "Wilt u nu toch een e-mail aan onze Service Desk sturen?";
      if (platform::messages().show(vraag, platform::MsgKind::Confirmation, platform::mbYesNo, 0,
                                    "Helpdesk e-mailen", platform::mrNo) != platform::mrYes)
        return false;
    }
    std::vector<std::string> regels = Rapport(g);
    // The hook works on the report lines themselves and can still cancel the mail by returning
    // false.
    if (haken.voegHelpdeskInfoToe && !haken.voegHelpdeskInfoToe(regels)) return false;
    // Placed before the log, so that a long log cannot push these lines out of the limited body.
    if (extra != nullptr && !extra->empty()) {
      regels.push_back("");
      regels.insert(regels.end(), extra->begin(), extra->end());
    }
    VoegFoutmeldingenToe(regels, g.logBestand);
    const QUrl url = BouwMailto(platform::kSupportAdres, g.versie, regels);
    // FullyEncoded keeps the escapes made by BouwMailto; the default form of toString would decode
    // part of them.
    const bool geopend = haken.open ? haken.open(url)
                                    : wtAlg32::OpenInBrowser(url.toString(QUrl::FullyEncoded).toStdString());
    if (!geopend) {
      // No mail program: the user gets the address to write to himself.
      StrTypes::ToonBericht(std::string("Het e-mailprogramma kon niet worden geopend.\r\n"
                                        "Er is geen e-mailprogramma gevonden. Stuur uw e-mail aan:\r\n") +
                                platform::kSupportAdres,
                            StrTypes::mtError, platform::mbOK);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(std::string("De e-mail aan de helpdesk kon niet worden samengesteld:\r\n") + e.what(), false);
    return false;
  }
}

}  // namespace Helpdesk
