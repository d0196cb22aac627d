/*
 * Prints the return form as one document: document kind and heading first, then the cover page,
 * the questions in form order and the closing lines. Questions 4 and 8 to 14 go through the shared
 * table behind VraagRoutines, so whoever changes that table changes every later print of the form.
 */
#include "print/documents/aangifteformulier.h"

#include "foundation/dates.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "print/documents/documenthulp.h"
#include "print/documents/documentstart.h"
#include "print/documents/printprimitieven.h"
#include "print/documents/voorblad.h"
#include "print/documents/vraag5.h"
#include "print/documents/vragen1tot3.h"
#include "print/documents/vragen6en7.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"

using namespace documenten;

namespace {
constexpr int kOverlijdensdatum = 4;  // AangifteTeksten: "ddmmyyyy"
constexpr int kAbOpBiljet = 139;      // AangifteTeksten: "a", "n" or "b"

// Calling an empty std::function throws std::bad_function_call, hence the test.
void Roep(const std::function<void()>& routine) {
  if (routine) routine();
}
}  // namespace

TVraagRoutines& VraagRoutines() {
  static TVraagRoutines routines;
  return routines;
}

// EZylFouten and types derived from it stop here; other exceptions pass on to the caller.
int AfdrukDocAangifte() {
  try {
    AfdrukTaak([](int) { PrintDocAangifte(); });
  } catch (const EZylFouten& e) {
    // The job is closed; the reason (such as a rubric with more lines than
    // the list holds) is shown instead of leaving the print command.
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
  return 0;
}

void PrintDocAangifte() {
  ZetDocumentSoort('g');
  StartDocumentKop();
  PrintVoorblad(1);
  PrintAangifteFormulier();
  PrintAangifteSlotregels();
}

void PrintAangifteFormulier() {
  const TVraagRoutines& v = VraagRoutines();
  PrintVraag1();
  PrintContactpersoon("2 ");
  PrintVraag3();
  Roep(v.Vraag4);
  PrintVraag5();
  PrintVraag6();
  PrintVraag7();
  Roep(v.Vraag8);
  Roep(v.Vraag9);
  Roep(v.Vraag10);
  // Just the exact answer "n" drops question 11; "a", "b" and an unanswered, empty text print it.
  if (Aangifte().AangifteTeksten.get(returndata::TekstNr{kAbOpBiljet}) != "n") Roep(v.Vraag11);
  Roep(v.Vraag12);
  Roep(v.Vraag13);
  Roep(v.Vraag14);
}

void PrintAangifteSlotregels() {
  const std::string overleden = Aangifte().AangifteTeksten.get(returndata::TekstNr{kOverlijdensdatum});
  std::string uitgave;
  // The earlier limit has to be tested first, since a death on 31122019 also lies before 01012021.
  // From 01012021 on, uitgave stays empty and no edition is named.
  if (StrTypes::DatumEerder(overleden, "01012020"))
    uitgave = " met Boedix2019 ";
  else if (StrTypes::DatumEerder(overleden, "01012021"))
    uitgave = " met Boedix2020 ";
  PrintLegeRegel();
  PrintRegel("  _Print voor EIGEN GEBRUIK");
  PrintRegel("  _Doe digitaal aangifte" + uitgave + "  OF  Neem over op uitgereikt biljet");
  PrintBuffer();
}
