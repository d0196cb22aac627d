#pragma once
// The program's toolbox of free routines on texts and numbers: texts
// (texts.h), number parsing (numberparsing.h) and number formatting
// (numberformatting.h). Texts are Windows-1252 bytes; positions count from
// 1; case folding is ASCII only. Number texts use the decimal comma and are
// parsed and formatted by hand: no locale function ever touches program
// data.
#include "foundation/numberformatting.h"
#include "foundation/numberparsing.h"
#include "foundation/texts.h"
