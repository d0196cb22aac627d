#pragma once
// The one entry that recomputes the program's return (aangifte()) from its
// input fields: after every accepted edit, before printing, before the
// checks and before the electronic return is built. The steps run in one
// fixed order (each reads what earlier steps wrote) and the whole order is
// repeated until a pass changes none of the values a pass takes over from
// the previous one. Every call clears those values first, so its result
// depends on the input fields only: a second call changes no byte of the
// return, whatever ran before it.
//
// Rounding can make the passes go round between a few states that differ
// by a euro or so (a share rounded up gives a smaller primary right, which
// rounds the share down again). Such a cycle is no failure: the call ends
// on the state of the cycle with the lowest estate balance after legacies
// (AangifteTellers[82]), so that the shares never add up to more than that
// balance, and warns of nothing. Only passes that settle on neither a
// fixed state nor such a cycle within kMaxHerberekeningsrondes leave the
// warning "De herberekening is na ... rondes niet stabiel".
//
// The passes after the first compute again only what can change from one
// pass to the next: the acquirers' own data, their legacy totals, the
// charged legacies, their business shares and the entries' share totals
// of the first pass stand when everything they read besides input fields
// reads the same as then (EersteRondeStaatNog); so do the acquirers'
// usufructs and fictitious acquisitions of the transferred dwelling and
// assets when those records read the same and no dwelling usufruct was
// shared. TEersteRonde (firstpass.h) holds what is taken over and the key
// it is checked against. The bytes are those of passes that compute every
// step again.
//
// An amount outside the 32-bit range in any step ends the call with
// EHerberekeningFout; until the next complete call HerberekeningGeldig() is
// false and printing, the checks and sending must refuse the results.
// Warnings of the last pass are in HerberekeningWaarschuwingen().
#include <string>

#include "foundation/zylfouten.h"
#include "returndata/calc/acquirertax.h"
#include "returndata/calc/legacies.h"
#include "returndata/calc/partnertax.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/calc/returntotals.h"

// The recalculation was ended by an amount out of range. The message names
// the step.
class EHerberekeningFout : public EZylFouten {
 public:
  explicit EHerberekeningFout(const std::string& stap);
  const std::string& Stap() const { return stap_; }

 private:
  std::string stap_;
};

// The passes one recalculation may run to settle, and the passes it may add
// to end a rounding cycle on the state the fixed rule picks.
inline constexpr int kMaxHerberekeningsrondes = 16;
inline constexpr int kMaxExtraRondes = 2;

void HerberekenAangifte();
// False from a call that failed until the next complete call.
bool HerberekeningGeldig();
// The Dutch message of the call that made HerberekeningGeldig() false;
// empty while it is true.
const std::string& HerberekeningFoutmelding();
// The number of passes the last complete call ran.
int HerberekeningsRondes();
// True while a later pass of HerberekenAangifte runs in which everything the
// acquirers' own data, their legacy totals, the charged legacies and their
// business shares read besides their input fields (TEersteRonde::Sleutel)
// is as it was in the call's first pass: those results of the first pass
// still stand and are not computed again.
bool EersteRondeStaatNog();
// True while a pass after the first of HerberekenAangifte runs.
bool HerberekeningInLatereRonde();
// On: every pass runs every step in full, also where the first pass's
// results still stand (for comparing the two in the tests). Off by default.
void HerberekenAlleStappenElkeRonde(bool aan);

// One pass of the main computation.
void BerekenAangifte();
// Clears the acquirer counts of business entries 1..12 (offsets 200, 204).
void WisOndernemingWerkvelden();
// [186], [187]: the acquirers' conditionally exempt and conserved values.
void TelOndernemingTotalenOp();
// What the marked legacy lines change in the return's total tax:
// [320] with the marks, [315] without, [322] the difference, [323] at
// least 0. Afterwards every other result is that of the normal marks.
void BerekenKeuzeverschil();
void BerekenKeuzeverschilTotalen();
// The number of acquirers the screens show: the highest list-0 number with
// a name or a joint acquisition, plus 1 when the partner counts.
int AantalVerkrijgers();
