#pragma once
// Writes the neutral model as rich text that the reader reads back to the
// same model: every paragraph with its own tab stops and rule, every piece
// with its full character style (background as \highlightN), the header
// group after the body.
#include <string>

#include "print/output/rtfmodel.h"

std::string SchrijfRtf(const TRtfDocument& document);
