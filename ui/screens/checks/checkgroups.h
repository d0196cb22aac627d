#pragma once
// The rule groups of the return checks, in the order they run. Each adds
// its findings to the run through TControle's add routines and changes
// nothing in the return.
#include "ui/screens/checks/checkcontext.h"

namespace checks {

// 1. Rules 1..4: date of death and edition (sets K after rule 1).
void ControleerOverlijdenEnEditie(TControle& c);
// 2. Rules 5..13: the deceased.
void ControleerOverledene(TControle& c);
// 3. Rules 14..25: the surviving partner and the cohabitation deed.
void ControleerLangstlevende(TControle& c);
// 4. Rules 26..43: the will, its content and the notary.
void ControleerTestamentEnNotaris(TControle& c);
// 5. Rules 44..66: sender, executor, three totals-screen questions, the
//    contact person.
void ControleerVerzenderEnContactpersoon(TControle& c);
// 6. Rules 67..82: the acquirers as a whole.
void ControleerVerkrijgersGeheel(TControle& c);
// 7. The estate items by rubric.
void ControleerBezittingen(TControle& c);
// 8. The fictions of the totals screen.
void ControleerFicties(TControle& c);
// 9. The surviving partner as acquirer.
void ControleerPartnerAlsVerkrijger(TControle& c);
// 10. Every acquirer in use, both groups (Kv rules).
void ControleerElkeVerkrijger(TControle& c);
// 11. The number of children.
void ControleerKinderen(TControle& c);

}  // namespace checks
