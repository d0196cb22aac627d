#pragma once
// Which of the six free-text blocks of the return (AangifteTekstRegels, 18
// lines each) hold any text. The recalculation marks them after every run;
// the printed return reads the marks to decide whether a block is printed.
#include <array>

namespace returndata {

class ReturnData;

// Mark b - 1 belongs to block b (1..6); all false until the first marking.
extern std::array<bool, 6> GevuldeTekstblokken;

// Block b (1..6) holds at least one line that is not empty, as last marked.
// Another b throws platform::ERangeError.
bool TekstblokGevuld(int blok);

// Marks each block by whether any of its lines is not empty.
void MarkeerGevuldeTekstblokken(const ReturnData& rd);
void MarkeerGevuldeTekstblokken();

}  // namespace returndata
