#pragma once
// Document 5 ("Controle"): the adviser's own check of the whole return —
// situation and valuation parameters, the estate's distribution, the
// acquisitions and tax per acquirer, the net distribution and remarks.

void PrintControleTestamentDatum();
void PrintDocControle();
int AfdrukDocControle();
