#pragma once
// The arithmetic of the pocket calculator, without a window: two operands
// kept as decimal texts (',' as separator, an optional leading '-'), one
// pending operator, a simple (left to right) or a scientific mode
// (multiplication and division before addition and subtraction), percent,
// euro/guilder conversion, rounding up and down and a one-number memory.
// Keys arrive as characters; the window only shows Scherm() and presses
// the operator button GedrukteOperator() names.
#include <string>

namespace KolSGrid {

class TRekenKern {
 public:
  enum Fout { fGeen = 0, fOnbekend = 1, fTeGroot = 2, fDelingDoorNul = 3 };

  // The conversion rate 2,20371 as an integer with five decimals.
  static constexpr int KoersGetal = 220371;
  static std::string KoersTekst();  // "2,20371"

  TRekenKern() { WisAlles(); }

  // One typed character (upper-cased first): 'E' guilder to euro, 'F' and
  // 'G' euro to guilder, digits, ',' and '.', the operators + - * X / : \,
  // '=', '%', backspace (8) and 'B', 'D' clear entry, 'C' clear all, 'M'
  // change sign, 'H' round up, 'L' round down. False: the key was refused
  // (the window beeps) or is not one of these.
  bool Toets(char c);
  // Preloads operand 0 with a text and applies the key as an operator
  // (the cell editor's take-over when an operator is typed in a cell).
  void Start(char toets, const std::string& tekst);

  // The memory.
  void GeheugenWissen();   // MC
  void GeheugenLezen();    // MR
  void GeheugenBewaren();  // MS
  void GeheugenPlus();     // M+
  bool HeeftGeheugen() const { return !geheugen_.empty(); }
  const std::string& Geheugen() const { return geheugen_; }

  // Hand-over: computes a pending operator first. False while an error is
  // shown; otherwise resultaat is the shown text.
  bool GeefResultaat(std::string& resultaat);

  bool Wetenschappelijk() const { return wetenschappelijk_; }
  void ZetWetenschappelijk(bool w);  // also clears everything

  // What the display shows.
  const std::string& Scherm() const { return scherm_; }
  Fout FoutStand() const { return fout_; }
  // The operator button shown pressed ('+', '-', '*', '/'), 0 for none.
  char GedrukteOperator() const { return gedrukt_; }

  void WisAlles();
  void WisInvoer();

 private:
  bool Cijfer(char c);
  bool OperatorWacht() const;
  std::string SchermTekst(const std::string& s, bool naBerekening);
  void Terug();
  void Teken();
  void Operator(char op);
  void Procent();
  void Gelijk();
  void Afronden(char hl);
  void Koers(char op);
  void BerekenLopend();
  void Bereken();  // operand 0 (op) operand 1 -> operand 0
  void Toon(bool naBerekening);
  std::string& Huidig() { return op_[index_]; }

  std::string op_[2];
  int index_ = 0;
  char bewerking_ = '+';
  bool uitgesteld_ = false;
  struct TCalcStack {
    std::string eerste, tweede;
    char bewerking = 0;
  } stapel_;
  char toegepast_ = 0;
  std::string geheugen_;
  Fout fout_ = fGeen;
  bool nieuwGetal_ = true;
  bool wetenschappelijk_ = false;
  char gedrukt_ = 0;
  std::string scherm_ = "0";
};

}  // namespace KolSGrid
