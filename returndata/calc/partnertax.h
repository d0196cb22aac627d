#pragma once
// The surviving partner's acquisition and tax, when the partner counts as
// an acquirer. Everything lives in the return's counters (AangifteTellers)
// and the partner's own tables: legacy lines, items to bring in, legacies
// charged to other heirs, country-estate shares, transferred-asset items and
// foreign-tax items. Whole euros; overflow throws platform::EIntOverflow, a
// result outside the 32-bit range platform::ERangeError.
//
// Each routine clears its results first, so a second run gives the same
// counters. A legacy charged by the partner's lines to an acquirer is not
// added to that acquirer here: the driver rebuilds every such charge once
// per pass (see legacies.h).

// Legacies, primary right, legacies charged to other heirs (names and the
// marked sums) and the partner's part of other transferred assets.
void BerekenVerkrijgingLangstlevende();
// [134]: the partner's fictitious items 1, 4..10 and 15.
void TelFictieveVerkrijgingenLangstlevendeOp();
// The partner's usufruct of the transferred dwelling divided by the number
// of persons who share it.
void DeelWoonrechtLangstlevende();
// Share of the estate, the children's claim and the usufruct values.
void BerekenErfdeelLangstlevende();
// Transfer-tax credits with interest, exemption and taxable amount.
void BerekenBelastbareSomLangstlevende();
// The tax, foreign credits, gift within 180 days and payment deferral.
void BerekenBelastingLangstlevende();
