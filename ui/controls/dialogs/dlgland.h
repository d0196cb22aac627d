#pragma once
// "Landcode invoegen": the country chooser of a text cell that holds a
// three-letter country code. The 250 rows of the country table stand as
// radio buttons in 10 columns; a letter key jumps to the first country
// with that capital, OK gives the chosen row's code.
#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "foundation/zylfouten.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

// The chooser's list was never filled.
class ELandenLijst : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

struct TLandRec {
  std::string naam;
  std::string code;
  std::string extra;  // left empty
};

class TdlgLand : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgLand(QWidget* eigenaar = nullptr);

  // Kind 1: all countries of the country table; any other kind leaves the
  // list as it is.
  void VulLijst(int soort);
  // The first row with exactly this code; "(geen)" when no row has it.
  void ZetCode(const std::string& code);
  // The first row with this name in search form; the last row when none
  // has it; the first for an empty name.
  void ZetNaam(const std::string& naam);
  // Raise ELandenLijst "Landenlijst niet geset" while the list is empty.
  void GeefCode(std::string& code) const;
  void GeefNaam(std::string& naam) const;

  int Gekozen() const;
  void Kies(int index);
  int Aantal() const { return static_cast<int>(landen_.size()); }
  QRadioButton* Knop(int index) const;
  QGroupBox* RgLand() const { return rgLand_; }

  static constexpr int Kolommen = 10;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::vector<TLandRec> landen_;
  int soort_ = 0;
  int ontwerpBreedte_ = 0;
  QGroupBox* rgLand_;
  QButtonGroup* groep_;
};

// The program-wide chooser while the grid's "Land&code" command runs.
extern QPointer<TdlgLand> dlgLand;
