/*
 * Answers the print dialogs by passing their questions on: checks, settings and folders to the
 * main window behind hoofd_, office data to returndata, file choice and help to ZylForms, the
 * changed state to the global GegevensGewijzigd. Picking a storage area and storing it are
 * separate calls, tied together by the same key.
 */
#include "ui/screens/main/erfafdrukomgeving.h"

#include "foundation/inifile.h"
#include "foundation/settingspair.h"
#include "foundation/valuekinds.h"
#include "returndata/records/office.h"
#include "ui/framework/dialogs/maakkeuze.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/helpviewer.h"
#include "ui/screens/main/erfmain.h"

bool TErfAfdrukOmgeving::ToonControles() { return !hoofd_.StartControles(1).NaarMelding; }

// The office file of the storage area the start read from the settings:
// the cover sheet names the office without the office dialog having been
// opened in this run.
void TErfAfdrukOmgeving::LeesKantoorgegevens() { returndata::LeesKantoor(); }

std::string TErfAfdrukOmgeving::TekstenMap() { return hoofd_.DirTeksten(); }

bool TErfAfdrukOmgeving::EenvoudigValutaSymbool() { return hoofd_.EenvoudigValutaSymbool(); }

void TErfAfdrukOmgeving::SetEenvoudigValutaSymbool(bool aan) { hoofd_.SetEenvoudigValutaSymbool(aan); }

std::string TErfAfdrukOmgeving::KiesOpslaggebied(const std::string& sleutel, const std::string& titel) {
  // The stored folder goes into the chooser, and the same variable is the answer. A false result
  // gives an empty string; nothing is written here, that is left to ZetOpslaggebied.
  std::string map = hoofd_.GetIniBestand().ReadDirectory(hoofd_.IniConst().Sectie(), sleutel);
  if (!hoofd_.KiesOpslaggebied(map, titel)) return {};
  return map;
}

void TErfAfdrukOmgeving::ZetOpslaggebied(const std::string& sleutel, const std::string& map) {
  TTermijn termijn;
  hoofd_.GetIniBestand().WriteDirectory(hoofd_.IniConst().Sectie(), sleutel, map, termijn);
}

bool TErfAfdrukOmgeving::NetwerkInstelling(const std::string& sleutel) {
  // Without a network settings file the pointer is null and the answer is false.
  TIniFile* net = hoofd_.NetwerkIni();
  return net && net->ValueExists(hoofd_.IniConst().Sectie(), sleutel);
}

int TErfAfdrukOmgeving::MaakKeuzeUitTekst(const std::string& kop, const std::string& vraag,
                                          const std::vector<std::string>& keuzes) {
  std::string gekozen;
  // MaakKeuze takes the question before the heading, the reverse of this method; both are strings,
  // so a swap would compile unnoticed.
  return bbMaakKeuze::MaakKeuze(vraag, kop, keuzes, false, -1, gekozen);
}

std::string TErfAfdrukOmgeving::KiesBestand(const std::string& titel, const std::string& beginMap) {
  ZylForms::TBestandsDialoogVraag v;
  v.FilterNaam = titel;
  v.Patroon = "*.prs";
  v.StandaardExtensie = "prs";
  v.Map = beginMap;
  v.BestandMoetBestaan = true;
  std::string gekozen;
  if (!ZylForms::BestandsDialoog().Kies(v, gekozen)) return {};
  return gekozen;
}

bool TErfAfdrukOmgeving::Gewijzigd() { return GegevensGewijzigd; }

void TErfAfdrukOmgeving::ZetGewijzigd(bool gewijzigd) { GegevensGewijzigd = gewijzigd; }

void TErfAfdrukOmgeving::ToonHelp(const std::string& onderwerp, int context) {
  // The keyword wins: given one, a context of 12 is ignored. An empty keyword with context 0 opens
  // nothing.
  if (!onderwerp.empty())
    ZylForms::HelpViewer().ToonTrefwoord(onderwerp);
  else if (context != 0)
    ZylForms::HelpViewer().ToonContext(context);
}
