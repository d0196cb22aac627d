/*
 * Turns start arguments and hand-over keys from the settings into an opened return or a window
 * brought to the front. Arguments become a TStartVerzoek, which Check carries out through the
 * hooks; start-up, activation and a later start all go through it. A request for the keys goes
 * through ReadNewAangifteUitINI, which yields a hand-over only once its keys are gone. The run's
 * own request is kept in eigen_ between checks, so ZetArgumenten has to come before StartPolling,
 * and activation is ignored until then. Exceptions caught on the way end in a message and a failed
 * check.
 */
#include "ui/framework/forms/buitenaanroep.h"

#include <QGuiApplication>
#include <QWidget>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <exception>

#include "foundation/inifile.h"
#include "foundation/logfile.h"

namespace ZylForms {
namespace {

constexpr auto kInterval = std::chrono::seconds(10);
// The limit itself is too old: keys written at 12:00:00 still count at 12:00:59 and no longer at
// 12:01:00.
constexpr auto kGeldig = std::chrono::seconds(60);

std::string Klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Interval and key age both take the time from here, so one hook moves them together.
TKlok::time_point Nu(const TBuitenAanroep::Haken& h) { return h.Nu ? h.Nu() : TKlok::now(); }

}  // namespace

std::string HandOverTijdTekst(TKlok::time_point moment) {
  const std::time_t t = TKlok::to_time_t(moment);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

// Strict reading of the time: moment is set only when the whole text is a real date and time.
bool LeesHandOverTijd(const std::string& tekst, TKlok::time_point& moment) {
  int d, m, j, u, n, s;
  char rest;
  // The extra %c catches trailing text: with anything behind the seconds sscanf gives 7 instead of
  // 6 and the text is refused.
  if (std::sscanf(tekst.c_str(), "%2d-%2d-%4d %2d:%2d:%2d%c", &d, &m, &j, &u, &n, &s, &rest) != 6)
    return false;
  if (d < 1 || d > 31 || m < 1 || m > 12 || j < 1900 || u > 23 || n > 59 || s > 59 || u < 0 ||
      n < 0 || s < 0)
    return false;
  std::tm tm{};
  tm.tm_mday = d;
  tm.tm_mon = m - 1;
  tm.tm_year = j - 1900;
  tm.tm_hour = u;
  tm.tm_min = n;
  tm.tm_sec = s;
  // -1 lets mktime find out itself whether summer time applied at that moment.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  // mktime rolls an impossible day over instead of failing: 31-02-2023 becomes 3 March, so tm_mday
  // is 3, not 31, and the text is refused.
  if (t == static_cast<std::time_t>(-1) || tm.tm_mday != d) return false;
  moment = TKlok::from_time_t(t);
  return true;
}

// Said before the reason when the hand-over keys of another start cannot be
// read or cleared.
constexpr const char* kVerzoekNietGelezen =
    "Het verzoek om een aangifte te openen kon niet uit het instellingenbestand worden gelezen:\r\n";

bool ReadNewAangifteUitINI(TIniFile& ini, const std::string& sectie, TKlok::time_point nu,
                           THandOver& uit, TTermijn& termijn) {
  try {
    THandOver gelezen;
    gelezen.Bestand = ini.ReadString(sectie, "OpenAangifteBestand", "");
    TKlok::time_point geschreven{};
    const bool leesbaar = LeesHandOverTijd(ini.ReadString(sectie, "OpenAangifteTijd", ""), geschreven);
    gelezen.SubformNaam = ini.ReadString(sectie, "SubformNaam", "");
    gelezen.PaginaNaam = ini.ReadString(sectie, "PaginaNaam", "");
    gelezen.Kenmerk = ini.ReadInteger(sectie, "Kenmerk", 0);
    // The keys go before their age is judged, so stale or unreadable ones do not stay behind. When
    // a removal throws, no hand-over is returned, as keys still in place could be carried out
    // again at a next check.
    for (const char* sleutel :
         {"OpenAangifteBestand", "OpenAangifteTijd", "SubformNaam", "PaginaNaam", "Kenmerk"})
      ini.DeleteKey(sectie, sleutel, termijn);
    if (!leesbaar || nu - geschreven >= kGeldig) return false;
    // The caller's hand-over stays untouched unless the keys are accepted.
    uit = gelezen;
    return true;
  } catch (const EIniFileException& e) {
    // Checked at every activation: a settings file that cannot be written
    // is said once a run, like every failed settings write.
    MeldIniSchrijffout(std::string(kVerzoekNietGelezen) + e.what());
    return false;
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(std::string(kVerzoekNietGelezen) + e.what(), false);
    return false;
  }
}

// Examples: "/S /G" gives Voorgrond, "/s" alone gives Sleutels, and "/s" with another second
// argument gives Bestand with that name in its own case. Later arguments are ignored; without "/s"
// in front the result is Geen.
TStartVerzoek LeesStartArgumenten(const std::vector<std::string>& args) {
  TStartVerzoek v;
  if (args.empty() || Klein(args[0]) != "/s") return v;
  if (args.size() >= 2) {
    if (Klein(args[1]) == "/g") {
      v.soort = TStartVerzoek::Voorgrond;
    } else {
      v.soort = TStartVerzoek::Bestand;
      v.bestand = args[1];
    }
    return v;
  }
  v.soort = TStartVerzoek::Sleutels;
  return v;
}

void BrengNaarVoorgrond(QWidget* venster) {
  if (!venster) return;
  // A minimized window has to be restored first; raising alone does not show it.
  if (venster->isMinimized()) venster->showNormal();
  venster->raise();
  venster->activateWindow();
}

TBuitenAanroep::TBuitenAanroep(TIniFile* ini, std::string sectie, Haken haken)
    : ini_(ini), sectie_(std::move(sectie)), haken_(std::move(haken)) {}

// The connected lambda holds this, so the connection must not outlive the object.
TBuitenAanroep::~TBuitenAanroep() { QObject::disconnect(verbinding_); }

bool TBuitenAanroep::Check(TStartVerzoek& verzoek) {
  TTermijn termijn;  // a start handed over is a command of its own
  try {
    // An open modal window ends the check before the request is touched: the keys stay unread and
    // a file request in eigen_ is kept for a later check.
    if (haken_.ModaalOpen && haken_.ModaalOpen()) return true;
    THandOver h;
    switch (verzoek.soort) {
      case TStartVerzoek::Geen:
        return false;
      case TStartVerzoek::Voorgrond:
        break;
      case TStartVerzoek::Bestand:
        // The name is taken before the request is overwritten below; that happens ahead of the
        // opening, so a failed file is not tried again.
        h.Bestand = verzoek.bestand;
        // Opened once: later checks read the hand-over keys instead.
        verzoek = TStartVerzoek{TStartVerzoek::Sleutels, {}};
        break;
      case TStartVerzoek::Sleutels:
        if (!ini_ || !ReadNewAangifteUitINI(*ini_, sectie_, Nu(haken_), h, termijn)) return false;
        break;
    }
    // Without a file name, as with Voorgrond, nothing is opened and the window only comes forward.
    // A name without an AutoOpen hook counts as failed.
    if (!h.Bestand.empty() && !(haken_.AutoOpen && haken_.AutoOpen(h, termijn))) return false;
    if (haken_.BrengNaarVoorgrond) haken_.BrengNaarVoorgrond();
    return true;
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(std::string("Het verzoek om een aangifte te openen kon niet worden afgehandeld:\r\n") + e.what(), false);
    return false;
  }
}

bool TBuitenAanroep::CheckAutoOpenBestand() { return Check(eigen_); }

bool TBuitenAanroep::StartPolling() {
  polling_ = true;
  // The start-up check counts as the first one, so an activation right after it waits out the
  // interval.
  laatsteCheck_ = Nu(haken_);
  return CheckAutoOpenBestand();
}

void TBuitenAanroep::OnApplicationActivate() {
  try {
    if (!polling_) return;
    const auto nu = Nu(haken_);
    if (nu - laatsteCheck_ < kInterval) return;
    // Set before the check runs, so an activation arriving during it falls within the interval and
    // returns.
    laatsteCheck_ = nu;
    // The screen's hook runs only when the check took nothing over, and so no more often than the
    // interval allows.
    if (!CheckAutoOpenBestand() && haken_.SchermActivatie) haken_.SchermActivatie();
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(e.what(), false);
  }
}

void TBuitenAanroep::VerwerkTweedeStart(const std::vector<std::string>& args) {
  TTermijn termijn;  // a second start's arguments are a command of their own
  TStartVerzoek v = LeesStartArgumenten(args);
  if (v.soort == TStartVerzoek::Geen) {
    // A plain file handed over: the usual opening with the save question.
    if (!args.empty() && haken_.OpenBestandNaVraag) haken_.OpenBestandNaVraag(args[0], termijn);
    return;
  }
  Check(v);
}

void TBuitenAanroep::KoppelAanApplicatie() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  // Drops an earlier connection, so that a second call does not make each activation arrive twice.
  QObject::disconnect(verbinding_);
  verbinding_ = QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                   [this](Qt::ApplicationState s) {
                     if (s == Qt::ApplicationActive) OnApplicationActivate();
                   });
}

}  // namespace ZylForms

#include <QCoreApplication>

#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

namespace ZylForms {

bool AutoOpen(TZylHoofdForm& hoofd, const THandOver& h, const std::function<bool()>& vraagOmOpTeSlaan,
              const std::function<bool(const std::string&)>& leesgegevens) {
  try {
    if (h.Bestand.empty()) return true;
    // Asked before reading, because the reading may replace unsaved data; a refusal leaves
    // everything as it is.
    if (vraagOmOpTeSlaan && !vraagOmOpTeSlaan()) return false;
    const bool gelezen = leesgegevens && leesgegevens(h.Bestand);
    if (TZylSubForm* s = hoofd.HuidigeSubForm()) s->VerversNaWijziging();
    if (!gelezen) return false;
    // Lets events still waiting after the refresh be handled before another screen starts.
    QCoreApplication::processEvents();
    if (!h.SubformNaam.empty())
      hoofd.StartSubForm(h.SubformNaam, h.PaginaNaam, h.Kenmerk);
    else
      hoofd.StartEersteSubForm();
    return true;
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(std::string("De aangifte die geopend moest worden, kon niet worden geopend:\r\n") + e.what(), false);
    return false;
  }
}

}  // namespace ZylForms
