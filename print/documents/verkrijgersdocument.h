#pragma once
// Document 3 ("Verkrijgers") with a statement per acquirer, and document
// 7 (the report: cover page, return, estate and every statement).
#include <cstdint>

// Set by the print dialog: document 3 ends with the business computation
// aids.
extern bool PrintRekenhulpen;
// The statements started in the current run of document 3.
extern std::int32_t VerkrijgerTeller;

// The page heading of one statement: index 0 the surviving partner, else
// the acquirer record [groep][index].
void PrintVerkrijgerKop(int index, int groep);
void PrintDocVerkrijgers();
int AfdrukDocVerkrijgers();
void PrintAlleVerkrijgerBerekeningen();
void PrintRekenhulpenOnderneming();
void PrintDocRapport();
int AfdrukDocRapport();
