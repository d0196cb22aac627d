#pragma once
// The start-up timing log: one line per start-up step, each prefixed with
// the milliseconds its step took once the next step has begun.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

class TStartTijdLog {
 public:
  using Klok = std::function<std::chrono::steady_clock::time_point()>;
  // The first line is the given text; the clock is the steady clock unless
  // a test passes its own.
  explicit TStartTijdLog(std::string eersteRegel, Klok klok = {});

  // While the log is on: the previous line gets the elapsed milliseconds
  // (rounded, right-aligned in 8 characters, two blanks) and the text
  // becomes a new line.
  void LogTijd(const std::string& tekst);
  bool Aan() const { return aan_; }
  void ZetAan(bool aan) { aan_ = aan; }
  const std::vector<std::string>& Regels() const { return regels_; }

 private:
  Klok klok_;
  std::vector<std::string> regels_;
  std::chrono::steady_clock::time_point vorige_;
  bool aan_ = true;
};
