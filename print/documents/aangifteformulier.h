#pragma once
// Document 1 of the print dialog ("&1 Aangifte / Verzendverslag"): the
// cover page, the return form question by question and its closing lines.
//
// Questions 4 and 8 to 14 are printed through the hooks below: a document
// unit that prints them installs its routine; an empty hook prints nothing.
#include <functional>
#include <string>

// Runs PrintDocAangifte as one print job; always 0. A program error
// (EZylFouten) ends the job and is shown as a message.
int AfdrukDocAangifte();
void PrintDocAangifte();
void PrintAangifteFormulier();
void PrintAangifteSlotregels();

// The question routines the form driver calls for questions 4 and 8 to 14.
struct TVraagRoutines {
  std::function<void()> Vraag4;
  std::function<void()> Vraag8;
  std::function<void()> Vraag9;
  std::function<void()> Vraag10;
  std::function<void()> Vraag11;
  std::function<void()> Vraag12;
  std::function<void()> Vraag13;
  std::function<void()> Vraag14;
};
TVraagRoutines& VraagRoutines();
