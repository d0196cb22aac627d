/*
 * Decides per thread what happens to an error report: wait, be shown without logging, or go on to
 * the wtAlg32 log and box routines. Two nesting counters, raised and lowered by the guard objects,
 * steer meld and logAlleen. The delay counter is tested first, so a report made under both guards
 * is queued. The end of the outermost delay replays the queue in order through the same two
 * functions.
 */
#include "foundation/meldingen_p.h"

#include <utility>
#include <vector>

#include "foundation/logfile.h"
#include "foundation/zylfouten.h"
#include "platform/errors.h"
#include "platform/shownname.h"
#include "platform/systemerrors.h"

namespace foundation_detail {
namespace {

struct Melding {
  std::string tekst;
  platform::MsgKind soort;
  unsigned knoppen;
  int helpContext;
  bool alleenLog;
  bool stil = false;  // logAlleen's: nothing shown, whatever happens
};

thread_local int uitstelDiepte = 0;
thread_local int logBronDiepte = 0;
thread_local std::vector<Melding> uitgesteld;

}  // namespace

std::string foutTekst(const std::exception& e) {
  // These two types already carry Windows-1252 text, so they must be caught before the UTF-8
  // conversion at the end, which would garble their accented letters.
  if (dynamic_cast<const EZylFouten*>(&e) || dynamic_cast<const platform::EFileWrite*>(&e)) return e.what();
  if (std::optional<std::string> systeem = platform::systeemFoutTekst(e)) return *systeem;
  return platform::utf8ToCp1252Shown(e.what());
}

std::string foutReden(const std::exception& e) {
  if (dynamic_cast<const EZylFouten*>(&e) || dynamic_cast<const platform::EFileWrite*>(&e))
    return RedenZonderBestand(e);
  return foutTekst(e);
}

MeldingenUitstel::MeldingenUitstel() { ++uitstelDiepte; }

MeldingenUitstel::~MeldingenUitstel() {
  if (--uitstelDiepte > 0) return;
  // The counter is already 0, so the replayed reports are not queued again. The queue is emptied
  // into a local list first, because a report may itself open and close a delay on this thread,
  // which would drain the same queue during the loop.
  std::vector<Melding> nu = std::move(uitgesteld);
  uitgesteld.clear();
  for (const auto& m : nu) {
    if (m.stil)
      logAlleen(m.tekst);
    else
      meld(m.tekst, m.soort, m.knoppen, m.helpContext, m.alleenLog);
  }
}

LogBronBewaking::LogBronBewaking() { ++logBronDiepte; }
LogBronBewaking::~LogBronBewaking() { --logBronDiepte; }

void logAlleen(const std::string& tekst) {
  if (uitstelDiepte > 0) {
    uitgesteld.push_back({tekst, platform::MsgKind::Error, platform::mbOK, 0, true, true});
    return;
  }
  // While the log's place is being worked out, it cannot be written.
  if (logBronDiepte > 0) return;
  wtAlg32::SchrijfInLog(tekst);
}

int meld(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int helpContext,
         bool alleenLog) {
  if (uitstelDiepte > 0) {
    uitgesteld.push_back({tekst, soort, knoppen, helpContext, alleenLog});
    // No box has been shown yet, so the caller gets 1 and cannot learn which button is chosen
    // later.
    return 1;
  }
  if (logBronDiepte > 0) {
    if (alleenLog) return 1;
    try {
      return platform::messages().show(tekst, soort, knoppen, helpContext);
    } catch (...) {
      return 1;
    }
  }
  return wtAlg32::ErrorMessage(tekst, soort, knoppen, helpContext, alleenLog);
}

}  // namespace foundation_detail
