#pragma once
// The column definitions of the column grid: value kind, lengths, allowed
// characters, decimals, limits, currency display, header text and read-only
// state of one column, and the grid's ordered list of them. The setters keep
// the definitions consistent with each other; a stored form applies them in
// the order Validatie, Decs, KopRegel, MaxKars, MaxIntikLengte, SpecStr,
// MaxValueStr, MinValueStr, Readonly, DisplayNul, ValutaDisp, ValutaStr.
// Plain C++: the grid is reached through TKolomEigenaar.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/valuekinds.h"

class TColObject;

// What a column tells its grid.
class TKolomEigenaar {
 public:
  virtual ~TKolomEigenaar() = default;
  // The column's Readonly changed: tab stop, all-read-only state, repaint.
  virtual void KolomReadonlyGewijzigd(const TColObject& kolom) = 0;
};

class TColObject {
 public:
  explicit TColObject(int index = 0, TKolomEigenaar* grid = nullptr) : index_(index), grid_(grid) {}

  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  TKolomEigenaar* Grid() const { return grid_; }
  void SetGrid(TKolomEigenaar* grid) { grid_ = grid; }

  TvalType Validatie() const { return validatie_; }
  void SetValidatie(TvalType k);
  int Decs() const { return decs_; }
  void SetDecs(int d) { decs_ = static_cast<std::uint8_t>(d); }
  const std::string& KopRegel() const { return kopRegel_; }
  void SetKopRegel(const std::string& t) { kopRegel_ = t; }
  int MaxKars() const { return maxKars_; }
  void SetMaxKars(int n);
  int MaxIntikLengte() const { return maxIntikLengte_; }
  void SetMaxIntikLengte(int n);
  const std::string& SpecStr() const { return specStr_; }
  void SetSpecStr(const std::string& t);
  const std::string& MaxValueStr() const { return maxValueStr_; }
  void SetMaxValueStr(const std::string& t);
  const std::string& MinValueStr() const { return minValueStr_; }
  void SetMinValueStr(const std::string& t);
  long double MaxValue() const { return maxValue_; }
  long double MinValue() const { return minValue_; }
  bool Readonly() const { return readonly_; }
  void SetReadonly(bool w);
  bool DisplayNul() const { return displayNul_; }
  void SetDisplayNul(bool w) { displayNul_ = w; }
  TValutaDisp ValutaDisp() const { return valutaDisp_; }
  void SetValutaDisp(TValutaDisp v) { valutaDisp_ = v; }
  // The stored own currency text.
  const std::string& EigenValutaStr() const { return valutaStr_; }
  // The currency text the column shows: '' (vdGeen), the program's
  // (vdNormaal) or its own (vdSpeciaal).
  std::string ValutaStr() const;
  void SetValutaStr(const std::string& t);
  std::int32_t VertOffset() const { return vertOffset_; }
  void SetVertOffset(std::int32_t v) { vertOffset_ = v; }

  // Derived widths in characters.
  int MaxLengte() const;
  int InvoerLengte() const;
  int TekenKars() const;
  void SetTekenKars(int) {}
  int WeergaveWijdte() const;

 private:
  void ZetOndergrens(const std::string& t);
  void ZetBovengrens(const std::string& t);

  std::int16_t index_ = 0;
  std::uint8_t decs_ = 0;
  bool displayNul_ = false;
  std::int32_t vertOffset_ = 0;
  TKolomEigenaar* grid_ = nullptr;
  std::string kopRegel_;
  std::int16_t maxKars_ = 0;
  std::int16_t maxIntikLengte_ = 0;
  std::string maxValueStr_;
  std::string minValueStr_;
  long double maxValue_ = 2147483647.0L;
  long double minValue_ = -2147483647.0L;
  bool readonly_ = false;
  std::string specStr_;
  TvalType validatie_ = valInt;
  TValutaDisp valutaDisp_ = vdGeen;
  std::string valutaStr_;
};

// The grid's columns in column order; owns them.
class TColData {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError "List index out of bounds" outside 0 .. Count-1.
  TColObject& GetColObject(int index) const;
  TColObject& Add(std::unique_ptr<TColObject> kolom);
  void Delete(int index);
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TColObject>> items_;
};

namespace KolSGrid {
inline constexpr int EersteJaar = 1890;
inline constexpr int LaatsteJaar = 2090;
// Kind groups.
bool IsTekstMetMax(TvalType k);   // valTekst, valDatum, valTekstMetAcc
bool IsGetalMetMax(TvalType k);   // valPosInt, valInt, valPercExt, valPosExt, valExt, the 64-bit ones
bool HeeftGrenzen(TvalType k);    // valJaarStr .. and the number kinds above
bool IsDecimaalKind(TvalType k);  // valPercExt, valPosExt, valExt
bool IsGetalKind(TvalType k);     // valPosInt .. valInt64 (retired ones included)
}  // namespace KolSGrid
