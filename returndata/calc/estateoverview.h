#pragma once
// The estate overview: for every overview line the private amount, the
// community amount and the deceased's share, with subtotals, the balance
// of the estate and the net estate. The estate step's item computations
// fill its lines of private and community amounts; BerekenBoedeloverzicht
// turns the estate totals into the rest.
//
// The table is not stored with the return. Whole euros; overflow throws
// platform::EIntOverflow, a column or line outside the table
// platform::ERangeError.
#include <array>
#include <cstdint>

// 4 columns x 45 lines of 32-bit amounts, column-major (column c, line l
// at byte offset 180c + 4l).
class TBoedelOverzicht {
 public:
  static constexpr int kKolommen = 4;
  static constexpr int kRegels = 45;
  // Columns: private, community, the deceased's share, private plus community.
  static constexpr int kPrive = 0;
  static constexpr int kGemeenschap = 1;
  static constexpr int kAandeel = 2;
  static constexpr int kSom = 3;

  std::int32_t get(int kolom, int regel) const { return v_[index(kolom, regel)]; }
  void set(int kolom, int regel, std::int32_t waarde) { v_[index(kolom, regel)] = waarde; }
  // Adds to one amount (checked).
  void tel(int kolom, int regel, std::int32_t bedrag);
  // Line l of the private and the community column := 0.
  void wisRegel(int regel);
  // Adds a private and a community part to line l.
  void telDelen(int regel, std::int32_t prive, std::int32_t gemeenschap);
  void clear() { v_.fill(0); }
  const std::array<std::int32_t, kKolommen * kRegels>& waarden() const { return v_; }
  // The address of one amount, for the estate screen's read-only binding.
  std::int32_t* adres(int kolom, int regel) { return &v_[index(kolom, regel)]; }

 private:
  static std::size_t index(int kolom, int regel);
  std::array<std::int32_t, kKolommen * kRegels> v_{};
};

extern TBoedelOverzicht Boedeloverzicht;
// The same table under the name the checks and the electronic return use.
extern TBoedelOverzicht& BoedelOverzichtTabel;

// Fills the estate overview from the estate totals (RubriekTotalen) and the
// business totals, with the deceased's share (private plus half the
// community, rounded half up per line), the subtotals and the balance;
// then the counters of the balances, the funeral costs and the net estate
// (AangifteTellers 18, 67 to 71, 163 to 165). Runs after BerekenBezit.
void BerekenBoedeloverzicht();
// The children's legitimate portion from the net estate (AangifteTellers
// 88 to 95). A statutory share with denominator 0 gives a portion of 0.
void BerekenLegitiemePortie();
