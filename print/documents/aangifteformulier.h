#pragma once
// Document 1 of the print dialog ("&1 Aangifte / Verzendverslag"): the
// cover page, the return form question by question and its closing lines.
//
// Questions 4 and 8 to 14 are printed through the routines below; they
// start as the form's own question routines, and an empty one prints
// nothing.
#include <functional>
#include <string>

#include "print/documents/vraag4.h"
#include "print/documents/vragen11tot14.h"
#include "print/documents/vragen8tot10.h"

// Runs PrintDocAangifte as one print job; always 0. A program error
// (EZylFouten) ends the job and is shown as a message.
int AfdrukDocAangifte();
void PrintDocAangifte();
void PrintAangifteFormulier();
void PrintAangifteSlotregels();

// The question routines the form driver calls for questions 4 and 8 to 14.
struct TVraagRoutines {
  std::function<void()> Vraag4 = PrintVraag4;
  std::function<void()> Vraag8 = PrintVraag8;
  std::function<void()> Vraag9 = PrintVraag9;
  std::function<void()> Vraag10 = PrintVraag10;
  std::function<void()> Vraag11 = PrintVraag11;
  std::function<void()> Vraag12 = PrintVraag12;
  std::function<void()> Vraag13 = PrintVraag13;
  std::function<void()> Vraag14 = PrintVraag14;
};
TVraagRoutines& VraagRoutines();
