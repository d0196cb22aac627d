#pragma once
#include <cstdint>
// Each acquirer's share of the estate, acquisition, exemption, taxable
// amount, tax by tariff group and bracket, and the credits that reduce it.
// List 0 holds the acquirer, list 1 at the same number its own partner who
// acquires jointly: their balances are added, the tax is computed once on
// the joint acquisition and shared in proportion to their balances.
// Whole euros; overflow throws platform::EIntOverflow, a result outside the
// 32-bit range (or a division by a zero sum) platform::ERangeError.

// Share, usufruct deductions, acquisition and balance of record [g][n].
void BerekenErfdeelVerkrijger(int g, int n);
// The same; without metOndernemingsaandelen the record's business shares
// (which depend only on the share inputs and the business entries) keep
// the values of the previous computation in this pass, for the repeated
// computations of the primary right. With it, in a later pass of one
// recalculation while EersteRondeStaatNog() (recalculation.h), the shares
// valued in the first pass stand.
void BerekenErfdeelVerkrijger(int g, int n, bool metOndernemingsaandelen);
// Whether the business shares of record [g][n] were valued since the last
// WisGewaardeerdeOndernemingsaandelen (which a pass calls at its start): a
// later step of the same pass may leave them as they are, as nothing in a
// pass after the estate step changes the share inputs or the business
// entries they are valued against.
bool OndernemingsaandelenGewaardeerd(int g, int n);
void WisGewaardeerdeOndernemingsaandelen();
// Joint balance, exemption and taxable amount of [0][n], copied to [1][n]
// when that record has a balance.
void BerekenBelastbareSomVerkrijger(int n);
// Gift-tax credits of [g][n] for joint balance j and tax t.
void VerrekenSchenkbelastingVerkrijger(int g, int n, std::int32_t j, std::int32_t t);
// Tax and credits of [0][n] and the partner's shares in [1][n]; adds to the
// running totals [181] and [179].
void BerekenBelastingVerkrijger(int n);
