#pragma once
// The start of every return document: which document is printed, the
// return-document mode of the print settings, the page label of the running
// header, and a flag counter. Loading this unit fixes the line width (77)
// and the amount columns 43, 55 and 67 for the whole run.
#include <cstdint>
#include <string>

// The kind letter of the document being printed.
extern char DocumentSoort;
// The running header's page label with the page-number place "###", and
// its printed width.
extern std::string PaginaLabel;
extern std::int32_t PaginaLabelLengte;

void ZetDocumentSoort(char soort);
void ZetPaginaLabel(const std::string& tekst);
std::int32_t TelAangevinkt(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e);
// The run-wide line width and amount columns (what loading the unit sets).
void ZetDocumentKolommen();
