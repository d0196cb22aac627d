/*
 * Keeps the settings of a grid column consistent while they are changed one at a time, and holds
 * the list that owns the columns. The value kind leads: SetValidatie clears what the new kind
 * cannot use, and the other setters test the current kind before they store anything that depends
 * on it. Both limits exist as text and as number; ZetOndergrens and ZetBovengrens derive the
 * number from the text, or from the kind and length when the text is empty. The widths are not
 * stored but calculated on each call.
 */
#include "ui/controls/grid/coldata.h"

#include <algorithm>

#include "foundation/strtypes.h"
#include "ui/controls/grid/cellstore.h"

namespace KolSGrid {
bool IsTekstMetMax(TvalType k) { return k == valTekst || k == valDatum || k == valTekstMetAcc; }
bool IsGetalMetMax(TvalType k) {
  switch (k) {
    case valPosInt: case valInt: case valPercExt: case valPosExt: case valExt:
    case valPosInt64: case valInt64: return true;
    default: return false;
  }
}
bool HeeftGrenzen(TvalType k) { return k == valJaarStr || k == valJaarInt || IsGetalMetMax(k); }
bool IsDecimaalKind(TvalType k) { return k == valPercExt || k == valPosExt || k == valExt; }
bool IsGetalKind(TvalType k) { return k >= valPosInt && k <= valInt64; }
}  // namespace KolSGrid

using namespace KolSGrid;

namespace {
constexpr long double kMax64 = 9223372036854775807.0L;

bool AlsGetal(const std::string& t, long double& waarde) {
  try {
    waarde = StrTypes::TekstNaarFloat(t);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

void TColObject::SetValidatie(TvalType k) {
  const TvalType o = validatie_;
  if (k == o) return;
  // The comparisons with >= and <= here, in SetMaxKars, SetSpecStr and IsGetalKind rest on the
  // order of TvalType, so moving or inserting a kind there changes these rules.
  if (k >= valJaarInt && k != valTekstMetAcc) specStr_.clear();
  // A length survives only a change within one group: valTekst to valDatum keeps it, valInt to
  // valTekst resets it to 0.
  if (!((IsTekstMetMax(o) && IsTekstMetMax(k)) || (IsGetalMetMax(o) && IsGetalMetMax(k)))) maxKars_ = 0;
  if (k != valTekst && k != valTekstMetAcc) maxIntikLengte_ = 0;
  if (!IsDecimaalKind(k)) decs_ = 0;
  if (!(HeeftGrenzen(k) && k != valJaarStr)) {
    minValueStr_.clear();
    maxValueStr_.clear();
    minValue_ = 0;
    maxValue_ = 0;
    valutaStr_.clear();
    valutaDisp_ = vdGeen;
    displayNul_ = false;
  }
  // The kind and maxKars_ must be final before the limits are recalculated, since the limit rules
  // read both. A limit that still has a text is kept.
  validatie_ = k;
  if (minValueStr_.empty()) ZetOndergrens("");
  if (maxValueStr_.empty()) ZetBovengrens("");
  if (maxIntikLengte_ > 0 && MaxLengte() >= maxIntikLengte_) maxIntikLengte_ = 0;
}

void TColObject::SetMaxKars(int n) {
  const bool houden = validatie_ == valTekst || validatie_ == valDatum || validatie_ >= valPosInt;
  const std::int16_t nieuw = houden ? static_cast<std::int16_t>(n) : 0;
  if (nieuw == maxKars_) return;
  maxKars_ = nieuw;
  // A lower limit without a text may be built from MaxLengte, so a new length can change it.
  ZetOndergrens(minValueStr_);
  // The upper rule ignores a text equal to the stored one; apply it afresh.
  const std::string boven = maxValueStr_;
  maxValueStr_.clear();
  ZetBovengrens(boven);
  if (MaxLengte() >= maxIntikLengte_) maxIntikLengte_ = 0;
}

void TColObject::SetMaxIntikLengte(int n) {
  // Only a length above MaxLengte is stored, and 0 means none. With a MaxLengte of 26, n = 40
  // makes InvoerLengte 40, while n = 20 leaves it at 26.
  if ((validatie_ == valTekst || validatie_ == valTekstMetAcc) && n > MaxLengte())
    maxIntikLengte_ = static_cast<std::int16_t>(n);
  else
    maxIntikLengte_ = 0;
}

void TColObject::SetSpecStr(const std::string& t) {
  if ((validatie_ >= val1KarStr && validatie_ <= valJaarStr) || validatie_ == valTekstMetAcc)
    specStr_ = t;
  else
    specStr_.clear();
}

void TColObject::SetMinValueStr(const std::string& t) { ZetOndergrens(t); }
void TColObject::SetMaxValueStr(const std::string& t) { ZetBovengrens(t); }

void TColObject::ZetOndergrens(const std::string& tekst) {
  const TvalType k = validatie_;
  if (!HeeftGrenzen(k)) return;
  const std::string t = StrTypes::TrimSpaties(tekst);
  if (t.empty()) {
    switch (k) {
      case valJaarStr: case valJaarInt: minValue_ = EersteJaar; break;
      case valPosInt: case valPercExt: case valPosExt: case valPosInt64: minValue_ = 0; break;
      default: {
        long double w = 0;
        // As many nines as the length allows: a MaxLengte of 3 gives -999.
        if (AlsGetal("-" + std::string(static_cast<std::size_t>(std::max(MaxLengte(), 1)), '9'), w))
          minValue_ = w;
      }
    }
    minValueStr_.clear();
  } else {
    long double w = 0;
    // An unreadable text leaves both the limit and its stored text as they were.
    if (!AlsGetal(t, w)) return;
    minValue_ = w;
    minValueStr_ = t;
  }
  // Only the number is clamped: "1800" for a year gives 1890, while minValueStr_ stays "1800".
  switch (k) {
    case valJaarStr: case valJaarInt: minValue_ = std::max<long double>(minValue_, EersteJaar); break;
    case valPosInt: case valPosExt: case valPosInt64: minValue_ = std::max<long double>(minValue_, 0); break;
    case valInt: minValue_ = std::max<long double>(minValue_, -2147483647.0L); break;
    case valInt64: minValue_ = std::max<long double>(minValue_, -kMax64); break;
    default: break;
  }
}

void TColObject::ZetBovengrens(const std::string& tekst) {
  const TvalType k = validatie_;
  if (!HeeftGrenzen(k)) return;
  const std::string t = StrTypes::TrimSpaties(tekst);
  if (t.empty()) {
    if (k == valJaarStr || k == valJaarInt)
      maxValue_ = LaatsteJaar;
    else if (k == valPercExt)
      maxValue_ = 100;
    else {
      long double w = 0;
      // Eighteen nines still fit a signed 64-bit integer, nineteen do not. For valInt a length of
      // 12 gives twelve nines, which the last switch brings down to 2147483647.
      const int n = std::clamp(MaxLengte(), 1, 18);
      if (AlsGetal(std::string(static_cast<std::size_t>(n), '9'), w)) maxValue_ = w;
    }
    maxValueStr_.clear();
  } else {
    if (t == maxValueStr_) return;
    long double w = 0;
    if (!AlsGetal(t, w)) return;
    maxValue_ = w;
    maxValueStr_ = t;
  }
  switch (k) {
    case valJaarStr: case valJaarInt: maxValue_ = std::min<long double>(maxValue_, LaatsteJaar); break;
    case valPosInt: case valInt: maxValue_ = std::min<long double>(maxValue_, 2147483647.0L); break;
    case valPosInt64: case valInt64: maxValue_ = std::min<long double>(maxValue_, kMax64); break;
    default: break;
  }
}

void TColObject::SetReadonly(bool w) {
  if (w == readonly_) return;
  readonly_ = w;
  // The new state is stored before the call, so the grid can already read it from the column.
  if (grid_) grid_->KolomReadonlyGewijzigd(*this);
}

std::string TColObject::ValutaStr() const {
  switch (valutaDisp_) {
    case vdNormaal: return wtAlgAll::ValutaTeken;
    case vdSpeciaal: return valutaStr_;
    default: return {};
  }
}

void TColObject::SetValutaStr(const std::string& t) { valutaStr_ = StrTypes::TrimSpaties(t).substr(0, 3); }

int TColObject::MaxLengte() const { return wtAlgAll::StandaardMaxKars(maxKars_, validatie_); }
int TColObject::InvoerLengte() const { return std::max<int>(MaxLengte(), maxIntikLengte_); }
int TColObject::TekenKars() const {
  const int t = wtAlgAll::BerekenTekenKars(validatie_, valutaDisp_ != vdGeen, ValutaStr(), decs_, MaxLengte());
  // The cast to int keeps the subtraction signed: an empty header gives -1 and loses to t, where
  // an unsigned size would wrap to a huge value.
  return std::max(t, static_cast<int>(kopRegel_.size()) - 1);
}
int TColObject::WeergaveWijdte() const { return std::max(TekenKars(), InvoerLengte()); }

TColObject& TColData::GetColObject(int index) const {
  if (index < 0 || index >= Count()) throw KolBGrid32::EListError("List index out of bounds");
  return *items_[static_cast<std::size_t>(index)];
}

TColObject& TColData::Add(std::unique_ptr<TColObject> kolom) {
  items_.push_back(std::move(kolom));
  // The reference stays valid when the vector grows, because the column itself stays in place on
  // the heap; Delete or Clear ends it.
  return *items_.back();
}

void TColData::Delete(int index) {
  if (index < 0 || index >= Count()) throw KolBGrid32::EListError("List index out of bounds");
  items_.erase(items_.begin() + index);
}
