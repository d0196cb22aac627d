#pragma once
// Document 2 of the print dialog ("&2 Nalatenschap (Bezit/schuld)"): the
// estate overview by category, the net-estate computation, a
// detail block per estate item and rubric, and the estate after
// contributions, legacies and the primary right. The composition is also
// the middle part of the combined documents.
#include "returndata/records/fields.h"

// Runs PrintDocNalatenschap as one print job; always 0. A program error
// (EZylFouten) ends the job and is shown as a message.
int AfdrukDocNalatenschap();
void PrintDocNalatenschap();
void PrintKopNalatenschap();
void PrintBetreftNalatenschap();
void PrintSamenstellingNalatenschap();
void PrintBoedelOverzicht();
void PrintVorderingenVraag();
void PrintZuiverSaldo();
void PrintRubriekSpecificatie();
void PrintEigenWoningNalatenschap();
void PrintAndereOnroerendeZaken();
void PrintAndereOnroerendeZaak(int n);
void PrintRoerendeZaken();
void PrintOnverdeeldeBoedels();
// Business entry k (1..40): a substantial-interest holding or an enterprise.
void PrintBedrijfsregel(int k);
void PrintHypotheken();
void PrintSchuldenEerderOverledenPartner();
void PrintSchenkingenOpPapier();
