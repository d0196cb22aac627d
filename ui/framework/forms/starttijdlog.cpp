/*
 * Times start-up steps backwards: a new step closes the one before it, so the newest line has no
 * time yet.
 */
#include "ui/framework/forms/starttijdlog.h"

#include <cmath>
#include <cstdio>

TStartTijdLog::TStartTijdLog(std::string eersteRegel, Klok klok)
    : klok_(klok ? std::move(klok) : Klok([] { return std::chrono::steady_clock::now(); })) {
  regels_.push_back(std::move(eersteRegel));
  vorige_ = klok_();
}

void TStartTijdLog::LogTijd(const std::string& tekst) {
  // vorige_ stays put while the log is off, so that pause counts towards the last line once
  // logging resumes.
  if (!aan_) return;
  const auto nu = klok_();
  const double ms = std::chrono::duration<double, std::milli>(nu - vorige_).count();
  char getal[32];
  std::snprintf(getal, sizeof getal, "%8lld  ", static_cast<long long>(std::llround(ms)));
  if (!regels_.empty()) regels_.back() = getal + regels_.back();
  regels_.push_back(tekst);
  vorige_ = nu;
}
