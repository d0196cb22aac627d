#pragma once
// The card box: a panel that shows a list of cards, each card one row of an
// embedded column grid whose cells are bound to the card's fields, with a
// total label and a rule line ready under each of up to 19 columns.
// Leaving the last row downwards adds a new card from the pool.
//
// No screen of the program holds a card box; the pool of cards, the column
// table and the code definition come from the owner (tests give them).
#include <QFrame>
#include <array>
#include <cstdint>
#include <vector>

#include "foundation/tcolor.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/zylgraphics.h"

// One card: a 16-bit state (0 free, 2 new; 1 is tested for) and its body.
// Texts are short strings (length byte first).
struct TKaart {
  std::int16_t status = 0;
  std::uint8_t code[8] = {};     // the definition's code, up to 7 characters
  std::uint8_t nieuw = 0;        // 0 for a new card
  std::uint8_t waarde = 0;       // the box's one-character value
  std::int32_t getallen[18] = {};
  std::uint8_t teken[2] = {};    // the one-character field
  std::uint8_t tekst1[80] = {};  // the main text (79)
  std::uint8_t tekst2[27] = {};  // the second text (26)
  std::uint8_t tekst4[10] = {};  // the fourth text (9)
  std::uint8_t tekst3[10] = {};  // the third text (9)
};

// Which card fields the box shows (a flag shows its field when not 0; the
// second text's when above 0).
struct TKaartCodeDef {
  std::uint8_t volgorde = 0;  // 3: the integers in their own order
  std::uint8_t code[8] = {};
  std::uint8_t toonTekst3 = 0;
  std::int8_t toonTekst2 = 0;
  std::uint8_t toonTekst4 = 0;
  std::uint8_t toonGetal[18] = {};
  std::uint8_t toonTeken = 0;
};

// The pool of cards the box takes new cards from.
struct TKaartPool {
  static constexpr int Max = 1600;
  std::array<TKaart*, Max> kaarten{};
  int aantal = 0;
};

class TDoos;

class TDsGrid : public TKolomGrid {
  Q_OBJECT
 public:
  TDsGrid(TDoos* doos, QWidget* parent);
  TDoos* Doos() const { return doos_; }
  void VoegRegelToe() override;
  bool VerlaatGrid(int richting) override;
  void SetSizeGridGoed() override;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool ShiftF1(QEvent* e) const;
  TDoos* doos_;
  bool bezigMetMaten_ = false;
};

class TDsCalc : public TCalcLabel {
  Q_OBJECT
 public:
  TDsCalc(TDoos* doos, QWidget* parent);
  TDoos* Doos() const { return doos_; }

 private:
  TDoos* doos_;
};

class TDsLijn : public TZylLijn {
  Q_OBJECT
 public:
  TDsLijn(TDoos* doos, QWidget* parent);
  TDoos* Doos() const { return doos_; }

 private:
  TDoos* doos_;
};

class TDoos : public QFrame {
  Q_OBJECT
 public:
  static constexpr int AantalKolommen = 19;

  explicit TDoos(QWidget* parent = nullptr);

  TDsGrid* Grid() const { return grid_; }
  TDsCalc* Calc(int i) const { return calcs_[static_cast<std::size_t>(i)]; }
  TDsLijn* Lijn(int i) const { return lijnen_[static_cast<std::size_t>(i)]; }

  int LeftMargin() const { return leftMargin_; }
  void SetLeftMargin(int m);
  int TopMargin() const { return topMargin_; }
  void SetTopMargin(int m);
  int MaxRijCount() const { return maxRijCount_; }
  void SetMaxRijCount(int n) { maxRijCount_ = n; }
  TColor TekstKleur() const { return tekstKleur_; }
  void SetTekstKleur(TColor k);
  TColor AchtergrondKleur() const { return achtergrondKleur_; }
  void SetAchtergrondKleur(TColor k) { achtergrondKleur_ = k; }
  void ZetAlleenLezen(bool alleenLezen);

  // What the owner supplies.
  void SetCodeDef(const TKaartCodeDef& def);
  const TKaartCodeDef& CodeDef() const { return codeDef_; }
  // The column table: integer numbers 1 .. 18 in the order to show them
  // when the definition's order byte is not 3.
  void SetKolomTabel(const std::array<int, AantalKolommen>& tabel) { kolomTabel_ = tabel; }
  void SetPool(TKaartPool* pool) { pool_ = pool; }
  void SetWaarde(char c) { waarde_ = static_cast<std::uint8_t>(c); }

  const std::vector<TKaart*>& Kaarten() const { return kaarten_; }
  // Takes a free card from the pool and gives it a row; false (after a
  // warning) when the pool is full.
  bool VoegKaartToe();
  // True when leaving the grid downwards adds a card.
  bool NieuweKaartBijVerlaten() const;
  // Empties the card list and hides and detaches the labels and lines.
  void Reset();
  // The box's size and the labels and lines after the grid sized itself.
  void Schik();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void RichtKolommenIn();
  void BindKaart(int rij, TKaart* kaart, bool nieuw);
  std::vector<int> GetalVolgorde() const;
  void PlaatsGrid();

  TDsGrid* grid_;
  std::array<TDsCalc*, AantalKolommen> calcs_{};
  std::array<TDsLijn*, AantalKolommen> lijnen_{};
  int leftMargin_ = 10;
  int topMargin_ = 24;
  int maxRijCount_ = 4;
  TColor tekstKleur_ = 0x000000;
  TColor achtergrondKleur_ = 0xFFFFFF;
  TKaartCodeDef codeDef_;
  std::array<int, AantalKolommen> kolomTabel_{};
  TKaartPool* pool_ = nullptr;
  std::uint8_t waarde_ = 0;
  std::vector<TKaart*> kaarten_;
};
