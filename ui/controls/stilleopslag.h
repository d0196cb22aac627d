#pragma once
// A store where nobody can answer a box: the end by the system takes the
// cell being typed in on the main window's page, and that store runs the
// page's recalculation, which may want to say something (a date it
// adjusts, a computation that overflowed, lines that are full). While a
// TStilleOpslag stands, every box asked of the message service is not
// shown: it is noted and gets the answer nobody can regret. A store that
// needed a box is not kept: ZetTerug gives the return in memory and the
// change marks back exactly as they were when the TStilleOpslag began.
#include <string>

#include "platform/messages.h"
#include "returndata/records/aangiftestand.h"

namespace ZylControls {

class TStilleOpslag : public platform::MessageService {
 public:
  TStilleOpslag();
  ~TStilleOpslag() override;
  TStilleOpslag(const TStilleOpslag&) = delete;
  TStilleOpslag& operator=(const TStilleOpslag&) = delete;

  int show(const std::string& tekst, platform::MsgKind soort, unsigned knoppen, int helpContext) override;

  // A box was asked since the start: what it would have said.
  bool MeldingGevraagd() const { return gevraagd_; }
  const std::string& EersteMelding() const { return eersteMelding_; }
  // The return in memory differs from what it was at the start.
  bool AangifteGewijzigd() const;
  // The return, GegevensGewijzigd and UpdateNodig as at the start.
  void ZetTerug();

 private:
  platform::MessageService* vorige_;
  returndata::AangifteStand stand_;
  bool gewijzigd_;
  bool updateNodig_;
  bool gevraagd_ = false;
  std::string eersteMelding_;
};

}  // namespace ZylControls
