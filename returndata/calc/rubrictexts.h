#pragma once
// What the estate screen shows of a rubric: its list entry, its
// table-of-contents text and page path, the columns of its line
// grid and the two header rows above them. Texts are Windows-1252; nothing
// here touches the return.
#include <string>
#include <vector>

#include "returndata/records/rubrics.h"

namespace returndata {

// "code", two blanks, the title cut to 88 characters.
std::string RubriekTekst(const TRubriekRec& rubriek);
// The list entry: "code", two blanks and the title, padded with blanks and
// cut to 75 characters, then "**" when the rubric holds data, else two
// blanks.
std::string RubriekLijstTekst(const TRubriekRec& rubriek, bool heeftGegevens);
// The page path of the rubric: "\Bezit\" + the plain text. The text and the
// path stay plain whether the rubric holds data or not, so the path is
// found again by its plain text.
std::string RubriekPagina(const TRubriekRec& rubriek);

// The first header line of rubric n (1-based): its own header, and for the
// twelve rubrics of KopRubrieken the partner-dependent short headings: the
// first, then "~*" for a rubric with a one-letter column, else the second.
std::string RubriekKop1(int n, const std::string& kort1, const std::string& kort2);

// The kinds of the columns of the line grid.
enum class TRegelKolomSoort {
  Omschrijving,  // +14
  Tekst2,        // +60
  Tekst3,        // +86
  Datum1,        // +112
  Datum2,        // +121
  Bedrag,        // +130 (amount column 1)
  DeelAnderen,   // +134 (2)
  DeelPrive,     // +138 (3): the entered part
  DeelSamen,     // +142 (4): the remainder part
  Letter,        // +11
};

struct TRegelKolom {
  TRegelKolomSoort soort;
  int maxKars = 0;            // typed maximum of a text column
  bool geheelGetal = false;   // an amount column typed as a plain integer
  bool alleenLezen = false;
  int totaal = 0;             // index into RubriekTotalen shown under the column, 0 = none
};

// The grid's columns in their order: the description (always), the second
// and third text columns, the two dates, the amount columns (amount k when
// it has a total or is shown without one; the fourth needs both), the
// one-letter column. Only the first three amount columns show a total.
std::vector<TRegelKolom> RegelKolommen(const TRubriekRec& rubriek);

// A header line split into the texts of its columns: the parts between the
// separators, each trimmed; `ookHekje` also splits at '#' (the first header
// line), the second line only at '~'. At most `kolommen` parts.
std::vector<std::string> KopDelen(const std::string& kop, bool ookHekje, std::size_t kolommen);

}  // namespace returndata
