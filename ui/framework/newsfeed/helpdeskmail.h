#pragma once
// The support e-mail: a mailto address with the installation report in its
// body, opened in the user's mail program. Nothing is sent by the program.
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

namespace Helpdesk {

// What the report is made of; the main window fills it.
struct Gegevens {
  std::string versie;            // the program's version text
  std::string windowsVersie;
  std::string programmaBestand;
  std::string lokaleIni;         // the per-user settings file
  std::string netwerkIni;        // empty when no network settings file is open
  std::string dirDitJaar;        // the storage area; may be empty
  // Reads a key of section "Bapi" (network settings first, then local).
  std::function<std::string(const std::string& sleutel)> leesBapi;
  std::string logBestand;        // the program's log file
};

// The sending module's lines (folder, TVM.INI, mode, version, data folder).
std::vector<std::string> TvmRegels(const std::function<std::string(const std::string&)>& leesBapi);
// "FOUTMELDINGEN" and the log's entries newest first, each followed by an
// empty line; nothing when the log file does not exist.
void VoegFoutmeldingenToe(std::vector<std::string>& regels, const std::string& logBestand);
// Report lines 1 to 9 (the header up to the sending module).
std::vector<std::string> Rapport(const Gegevens& g);

// "mailto:" + address, subject "Boedix2021 <versie>" and the body (four
// line breaks, then every line, CR LF each); at most maxTekens encoded
// characters, cut at whole report lines.
QUrl BouwMailto(const std::string& adres, const std::string& versie, const std::vector<std::string>& regels,
                int maxTekens = 2000);

struct Haken {
  std::function<bool(const std::string& versie)> isNieuwsteVersie;  // the feed; empty: always newest
  std::function<bool(std::vector<std::string>&)> voegHelpdeskInfoToe;  // may add lines or refuse
  std::function<bool(const QUrl&)> open;                              // default: the browser/mail program
};

// True when the mail program was asked to open the mail and did.
bool MailHelpDesk(const Gegevens& g, const std::vector<std::string>* extra, const Haken& haken);

}  // namespace Helpdesk
