#pragma once
// The print-settings dialog "Afdrukinstellingen": the font of all printed
// text, margins, currency sign, zero amounts, the nil text, rules and
// shading, sizes and styles of the four heading levels with a sample in
// each level's font, and the storage area of the settings file. Every
// change is applied to the line-print layer at once; the file is written
// when the dialog closes, and before another storage area is taken, each
// time only what was set otherwise since it was read.
#include <QString>
#include <map>
#include <string>

#include "print/output/printerinstellingen.h"
#include "ui/controls/variabele.h"
#include "ui/framework/forms/zyldlgform.h"

class QButtonGroup;
class TZylCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDialoogGrid;

class TfrmPrIns : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit TfrmPrIns(QWidget* eigenaar);

  // The update cycle after every change.
  void Ververs();
  // A group's box (hidden when its flag is off).
  QWidget* Groep(TInstellingGroep groep) const { return groepen_.at(groep); }
  // Whether the font check failed at the start (the dialog then closes).
  bool StartMislukt() const { return startMislukt_; }

  void ergValutaClick(int keuze);
  void bbWijzigAanmaakdirClick();
  void bbOpenClick();

  TZylCheckBox* cbWysiwyg;
  QComboBox* cmBxLettertype;
  // One-cell grids of two digits, bound to the margins.
  TDialoogGrid* kgLinkerM;
  TDialoogGrid* kgBovenM;
  TDialoogGrid* kgOnderM;
  QButtonGroup* ergValuta;
  TZylCheckBox* cbNulAfdruk;
  TZylCheckBox* cbKantNaam;
  TZylCheckBox* cbNihilPrint;
  QButtonGroup* ergLijnen;
  QButtonGroup* ErgAfln;
  QButtonGroup* ergRaster;
  // Two text rows of 40: the headings above the report and the accounts.
  TDialoogGrid* kgKopjeRappIB;
  QLabel* LKopOpslaggebied;
  QLabel* Lopslaggebied;
  QPushButton* bbWijzigAanmaakdir;
  QPushButton* bbOpen;
  QPushButton* bbHelp;
  QPushButton* bbClose;
  QLabel* LstandaardVB;
  QLabel* LKop1VB;
  QLabel* Lkop2VB;
  QLabel* LSubKopVB;
  QLabel* LPaginaKopVB;

  // The size grid of a level (kgStandaardGrootte, kgKop1Grootte, ...).
  TDialoogGrid* GrootteGrid(TInstellingGroep niveau) const;

  void done(int resultaat) override;
  // Writes the print settings; a refused write keeps the dialog open.
  bool SluitVraag() override;
  // Binds the grids' cells to the settings record (and the heading texts
  // to the dialog's own short strings).
  void InitVarList() override;
  // The update cycle after a bound cell stored its value.
  void UpdateOmgeving() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void LaadControls();
  void LeesControls();
  // The font check of the settings as read: a font this machine lacks is
  // used and shown as the stand-in the user is told of, and the file keeps
  // its own (ZetLettertypeInvulling). False where the user cancelled.
  bool ControleerFont();
  // The font the list showed after the settings were loaded: only another
  // one is the user's choice.
  QString getoondLettertype_;

  std::map<TInstellingGroep, QWidget*> groepen_;
  struct TKopControls {
    TDialoogGrid* Grootte;
    TZylCheckBox* Vet;
    TZylCheckBox* Cursief;
    TZylCheckBox* Onderstreept;
  };
  TKopControls standaard_{}, kop1_{}, kop2_{}, subKop_{}, paginaKop_{};
  TZylCheckBox* cbSubKopKapitaal;
  TZylCheckBox* cbSubKopRechts;
  bool startFase_ = true;
  bool laden_ = false;
  bool startMislukt_ = false;
  bool geschreven_ = false;
  // The settings as one text, for the dialog base's rule of what to store.
  std::string GetoondeTekst() const override;
  // Stores the settings by that rule, as the dialog's end does: nothing
  // where they are as read, refused where the file could not be read,
  // else only what was set otherwise since. False where refused or failed,
  // the reason ("Fout bij opslag afdrukinstellingen:" ...) in waarom.
  bool TeBewaren(TTermijn& termijn, std::string& waarom);
  // The heading texts as the grid's cells store them.
  wtAlg32::TKorteTekst<40> kopIB_;
  wtAlg32::TKorteTekst<40> kopVB_;
};
