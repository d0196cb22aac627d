#pragma once
// The page tables of the estate screen: the overview (page kind 1) and the
// twelve record pages (kinds 2 to 13). Each record page binds the current
// record of its table (bezitrecords.h); the line grid of kind 0
// is built by the screen itself from the rubric's columns.
#include <vector>

#include "ui/screens/paginatabel/paginatabel.h"

namespace bezit {

// The rows of the notebook page of the kind (kind 0: none).
std::vector<paginatabel::TPaginaRij> PaginaRijen(int soort);

// The overview's rows of KgBEzit: per row the line of the estate results
// (from 1) and the rubric page its link opens.
struct TOverzichtRegel {
  const char* tekst;
  const char* link;
  int regel;
};
extern const TOverzichtRegel kOverzichtRegels[16];

// The record buttons' names of a record page ("" where the page has none).
struct TRecordKnoppen {
  const char* vorige;
  const char* volgende;
  const char* nummer;
};
TRecordKnoppen RecordKnoppen(int soort);

}  // namespace bezit
