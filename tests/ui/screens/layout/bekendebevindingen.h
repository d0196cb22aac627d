#pragma once
// The layout walk's expected findings: rows of page, control and kind ("*"
// and "?" match any text) that do not fail the walk. A row names work that
// is still open; when that work is done the row goes, and the walk prints
// every row it no longer sees.
#include <vector>

namespace layoutwandeling {

struct BekendeBevinding {
  const char* pagina;
  const char* control;
  const char* soort;  // "overlap", "afgekapt", "onbereikbaar", "te groot"
};

inline const std::vector<BekendeBevinding>& BekendeBevindingen() {
  static const std::vector<BekendeBevinding> rijen = {
      // The acquirer and partner dialogs: their size, scrolling and
      // buttons are being reworked.
      {"TErfVerkDlg *", "*", "onbereikbaar"},
      {"TErfVerkDlg *", "*", "te groot"},
      {"TErfVerkDlg *", "*", "afgekapt"},
      {"TErfVerkDlg *", "*", "overlap"},
      {"TfEchtDlg *", "*", "onbereikbaar"},
      {"TfEchtDlg *", "*", "te groot"},
      {"TfEchtDlg *", "*", "afgekapt"},
      {"TfEchtDlg *", "*", "overlap"},
      // The screens' page content (estate, totals) and the calculators'
      // pages: being reworked.
      {"\\Bezit\\*", "*", "overlap"},
      {"\\Bezit\\*", "*", "afgekapt"},
      {"\\Bezit\\*", "*", "onbereikbaar"},
      {"\\Totalen\\Ficties 2", "kgVruchtgebruikBezit", "onbereikbaar"},
      {"TfKapitaliseren *", "pnlInhoud/QLabel*", "afgekapt"},
      {"TfBovenmatigeRente *", "pnlInhoud/QLabel*", "afgekapt"},
      {"TfRenteEnkelvSameng *", "clRenteresult", "afgekapt"},
      // The estate overview in the smallest window: its rows and grids.
      {"hoofdvenster op de kleinste maat", "lnkBezit*", "afgekapt"},
      {"hoofdvenster op de kleinste maat", "lnkKosten*", "afgekapt"},
      {"hoofdvenster op de kleinste maat", "lbOverzichtKop", "afgekapt"},
      {"hoofdvenster op de kleinste maat", "KgBEzit", "onbereikbaar"},
      {"hoofdvenster op de kleinste maat", "KgKostenNalatenschap", "onbereikbaar"},
      {"hoofdvenster op de kleinste maat", "KgBEzit | *", "overlap"},
      {"hoofdvenster op de kleinste maat", "KgKostenNalatenschap | *", "overlap"},
      // Open in the main window: the currency marker, taken onto the
      // personal-data page, still shows over the estate screen's rubric
      // list when the window is at its smallest.
      {"hoofdvenster op de kleinste maat", "BoxBezit | imValuta", "overlap"},
      // The sending module's storage-area dialog: its labels.
      {"TfrmBapiOpslaggebieden *", "LDir*", "afgekapt"},
      {"TfrmBapiOpslaggebieden *", "LTVM", "afgekapt"},
  };
  return rijen;
}

}  // namespace layoutwandeling
