#pragma once
// Rounding and truncation of extended floats to 32-bit integers the way the
// tax computation expects, comparison within a margin, and powers.
#include <cstdint>

// Set by RondAf and KapAf when the value was out of the 32-bit range (or no
// number); cleared by every call.
extern bool RondAfOverloop;

// Nearest integer, exact halves upward (2.5 -> 3, -2.5 -> -2); 0 and
// RondAfOverloop when |x| > 2147483647.
std::int32_t RondAf(long double x);
// Truncates towards zero after moving x by 1E-8 away from zero; 0 and
// RondAfOverloop when |x| > 2147483647.
std::int32_t KapAf(long double x);
bool IsGelijkMarge(long double a, long double b, long double marge);
// Equal within 1E-8.
bool IsGelijk(long double a, long double b);
// grondtal to the power exponent, as Exp(Ln(grondtal) * exponent).
long double Macht(long double grondtal, long double exponent);
