#pragma once
// Document 4 ("Overig"): the deceased's heading block, the situation in
// words, the adviser's free-text blocks and the list of attachments.

void PrintOverledeneKop();
void PrintSituatieAlgemeen();
void PrintLangstlevendeNaam();
void PrintDatumHuwelijksvoorwaarden(bool huwelijk);
// Block 1..6 of the free texts; block 2 never prints here.
void PrintVrijeTekstBlok(int n);
void PrintBijlagen();
void PrintDocOverig();
int AfdrukDocOverig();
