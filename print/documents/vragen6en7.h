#pragma once
// Questions 6 (funeral and other costs) and 7 (distribution of the estate
// and its consequences for the tax computation) of the printed return.
void PrintVraag6();
void PrintVraag7();
void PrintVraag7MetTestament();
void PrintVraag7ZonderTestament();
