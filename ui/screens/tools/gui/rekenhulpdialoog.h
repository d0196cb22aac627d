#pragma once
// The frame of the side calculators: a dialog whose lines are described by
// one table (label, control name, value kind, bound variable), built as
// one-cell column grids and calc labels placed line under line in a grid
// layout (label, control, the text after it, what stands beside the line),
// with the button panel pnlKnop and its button spbTerug at the bottom. The
// dialog takes the size its lines need from the fonts, also when a label's
// text changes.
//
// Every change runs the dialog's update cycle: the calculator's own step
// (Bereken) computes on its program-wide variables, the bound controls are
// reloaded, UpdateTekst adjusts labels and visibility. Text variables of the
// calculators are plain strings; the dialog binds a short-string copy of
// each and hands the values over around every computation.
//
// The shared show and hide step: on showing, the program's changed flag is
// kept and the dialog is coloured by the main window's scheme letter; on
// hiding (and at the latest when the dialog goes) the flag is put back, so
// a calculator never marks the return as changed (the savings calculator
// keeps its design colours but restores the flag too).
#include <QPointer>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/valuekinds.h"
#include "ui/controls/variabele.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/tools/calc/rekenhulpkleuren.h"

class QGridLayout;
class QLabel;
class QLayoutItem;
class TCalcLabel;
class TKolomGrid;
class TSpecBtn;
class TZylPanel;

// One line of a calculator. Lines with the same control name in a row are
// the rows of one grid; a line without a control name is a heading. A
// choice list (Keuze) is bound by the dialog itself.
struct TRekenhulpRegel {
  enum class Soort : std::uint8_t { Grid, CalcLabel, Keuze };
  Soort control = Soort::Grid;
  const char* label = "";      // the line's text
  const char* naam = "";       // the control's objectName
  const char* labelNaam = "";  // the label's objectName ("" : none needed by name)
  TvalType soort = valInt;
  int decimalen = 0;
  int maxKars = 0;             // 0: the kind's default
  const char* toegestaan = ""; // the characters a code column accepts
  const char* na = "";         // the text after the control ("%", "jaar")
  const char* hint = "";
  bool nulTonen = true;        // zero values are shown
  bool alleenLezen = false;
  const char* minWaarde = "";  // the bounds of a number column ("" : none)
  const char* maxWaarde = "";
  // The bound variable: exactly one of these.
  std::int32_t* geheel = nullptr;
  long double* drijvend = nullptr;
  std::string* tekst = nullptr;
};

class TRekenhulpDialoog : public TZylDlgForm {
  Q_OBJECT
 public:
  TRekenhulpDialoog(QWidget* eigenaar, const char* klasseNaam, const char* titel);
  ~TRekenhulpDialoog() override;

  // The colour letter the dialog takes: the main window's that owns the
  // dialog, or of the owner of the dialog that owns it.
  char KleurLetter() const;
  // The control of a line by its name (a grid, a calc label, a label).
  QWidget* Control(const char* naam) const;
  TKolomGrid* Grid(const char* naam) const;
  TCalcLabel* CalcLabel(const char* naam) const;
  QLabel* Label(const char* naam) const;
  TZylPanel* KnopPaneel() const { return pnlKnop_; }
  TSpecBtn* TerugKnop() const { return spbTerug_; }
  // The changed flag as it was when the dialog was shown.
  bool BewaardGewijzigd() const { return gewijzigd_ ? gewijzigd_->Bewaard() : GegevensGewijzigd; }

  void InitVarList() override;
  void CalcPagina() override;

  struct TTekstKopie {
    std::string* variabele;
    wtAlg32::TKorteTekst<10> kopie;
    int lengte;
  };
  struct TGebouwd {
    TRekenhulpRegel regel;
    QWidget* control = nullptr;
    int rij = 0;
    int lijn = 0;  // the line of the layout
    TTekstKopie* kopie = nullptr;
  };
  // The lines as built (control, grid row, text copy).
  const std::vector<TGebouwd>& Regels() const { return gebouwd_; }

 protected:
  // Builds the lines of the table from the top down.
  void BouwRegels(std::vector<TRekenhulpRegel> regels);
  // A line of its own under the lines built so far (an information line).
  QLabel* VoegRegelToe(const char* naam, const char* tekst);
  // A label in the dialog's lines that the caller places (ZetNaast).
  QLabel* NieuwLabel(const char* naam, const char* tekst);
  // Puts a widget or layout beside the line of the control naam, after the
  // text that follows the control (a legend, a button); takes the item.
  void ZetNaast(const char* naam, QLayoutItem* item);
  // The columns of the layout.
  static constexpr int kKolomLabel = 0, kKolomControl = 1, kKolomNa = 2, kKolomNaast = 3, kKolomRest = 4;
  QGridLayout* Rooster() const { return rooster_; }
  // The lines of the layout so far.
  int Lijnen() const { return lijnen_; }
  // The calculator's own computation on its variables; false after an
  // overflow (the results are zero then).
  virtual bool Bereken() = 0;
  // Hooks of the show and hide step.
  virtual void NaTonen() {}
  virtual void NaVerbergen() {}
  // Hands the text copies over before and after the computation.
  void KopieerNaarVariabelen();
  void KopieerNaarControls();
  // The values of the lines the user fills in (its grids' cells): the
  // record of what the dialog showed when it was shown, so a value left in
  // a cell and not kept counts as a change and one changed back does not.
  std::string GetoondeTekst() const override;
  bool VensterEvent(QEvent* e) override;
  void spbTerugClick();
  // The savings calculator keeps its design colours.
  bool DeeltKleuren = true;

  std::vector<TGebouwd> gebouwd_;

 private:
  void KleurDialoog();

  std::deque<TTekstKopie> kopieen_;
  TZylPanel* pnlKnop_ = nullptr;
  TSpecBtn* spbTerug_ = nullptr;
  QWidget* inhoud_ = nullptr;
  QGridLayout* rooster_ = nullptr;
  int lijnen_ = 0;
  std::optional<TGewijzigdBewaarder> gewijzigd_;
  bool rekenfoutGemeld_ = false;
};
