#pragma once
// The status update from the sending module: the records of its processing
// list for messages of the previous tax year carry their outcome into the
// shared deferral file (see uitstel.h); other processed messages of that
// year leave the list. Runs at start-up and whenever the module calls back;
// on the user-interface thread only.
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "xbrl/sending/plaatsingen.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/statusrec.h"

namespace Tvm {

// The previous tax year of this edition.
inline constexpr int VorigJaar = 2020;

// Under the hourglass: ZoekUitstelBestand, then (only when found)
// VerwerkProcessing. True when both were true.
bool WerkVerzendstatusBij(TTermijn& termijn);
// What the start does once the settings are read: first the clean-up of
// what a killed send of this program (message prefix voorvoegsel) left
// half-placed, which must still see every record the module wrote into its
// processing list, then the status update, which drops some of them.
// Returns the status update's result; the sends whose files the clean-up
// removed are added to afgebroken (when given), and a colleague's send file
// that a cut-off send of the user's left named by no queue to achtergelaten
// (when given; else said at once), for the start to say.
bool RuimOpEnWerkVerzendstatusBij(const std::string& voorvoegsel,
                                  std::vector<TAfgebrokenVerzending>* afgebroken, TTermijn& termijn,
                                  std::vector<TAchtergelatenBestand>* achtergelaten = nullptr);
// The processing list is read under its lock and let go before the
// deferral file is updated, then taken again to write it back without the
// records handled (each as it was read), so that none is applied twice.
// What another program's hold kept from being done stays for a later run,
// with one line in the log. All its waits on others share one bound, and
// none comes while the list is marked in use: a list left empty goes only
// where its folder's lock is free at once, else it is written empty.
bool VerwerkProcessing(TTermijn& termijn);
bool WerkBij(TStatuslijst& lijst, TTermijn& termijn);
bool VerwerkStatus(const TStatusRec& rec, bool& verwijderen, TTermijn& termijn);

}  // namespace Tvm
