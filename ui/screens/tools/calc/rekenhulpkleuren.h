#pragma once
// What the calculators share when shown and hidden: the colours of the
// main window's colour-scheme letter, and the return's changed flag kept
// as it was, so that working with a calculator never marks the return as
// changed.
#include <optional>

#include "foundation/tcolor.h"

struct TRekenhulpKleuren {
  bool systeem = false;  // "S": the system window and desktop colours
  TColor dialoog = 0;
  TColor knoppenpaneel = 0;
};

// The colours of a scheme letter; none for a letter without an entry (the
// dialog keeps its design colours).
std::optional<TRekenhulpKleuren> RekenhulpKleuren(char letter);

// Keeps GegevensGewijzigd on construction and puts it back on destruction
// (every way the dialog ends).
class TGewijzigdBewaarder {
 public:
  TGewijzigdBewaarder();
  ~TGewijzigdBewaarder();
  TGewijzigdBewaarder(const TGewijzigdBewaarder&) = delete;
  TGewijzigdBewaarder& operator=(const TGewijzigdBewaarder&) = delete;
  bool Bewaard() const { return bewaard_; }

 private:
  bool bewaard_;
};
