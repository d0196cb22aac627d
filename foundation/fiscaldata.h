#pragma once
// The program's year constants: the edition is the inheritance-tax return
// for deaths in 2021; the base year is the year before.
//
// They are compile-time constants, so they hold before any window exists
// and no start-up order can observe them unset.

// Pivot of two-digit years in the date conversions and the year of the
// sending hand-over.
inline constexpr int BasisJaar = 2020;
// The year of the return.
inline constexpr int AangifteJaar = 2021;

// Year texts for the placeholders of screen texts ("###" followed by '#',
// '+', '-' or '2'), window captions, file names and the print settings.
inline constexpr char BasisJaarStr[] = "2020";     // "####"
inline constexpr char AangifteJaarStr[] = "2021";  // "###+"
inline constexpr char VorigJaarStr[] = "2019";     // "###-"
inline constexpr char VolgendJaarStr[] = "2022";   // "###2"
inline constexpr char AangifteJaarKort[] = "21";

// The product's letter in the notes file's name.
inline constexpr char ProductLetter = 'X';

static_assert(AangifteJaar == BasisJaar + 1);
