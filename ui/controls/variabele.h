#pragma once
// A typed handle on a bound variable: a short string (address and
// capacity), a 32-bit integer, a 10-byte extended image or a 64-bit
// integer inside the return's byte images, or a variable of a form of its
// own. Handles never own what they point at; the return lives for the whole
// run and a form binds its own members only.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ext80.h"
#include "returndata/records/fields.h"
#include "returndata/records/returndata.h"

namespace wtAlg32 {

// A short string of a form's own: a length byte and N character bytes.
template <std::size_t N>
struct TKorteTekst {
  static_assert(N >= 1 && N <= 255);
  std::array<std::uint8_t, N + 1> bytes{};
  std::string get() const { return returndata::raw::loadShortStr(bytes.data(), N); }
  void set(std::string_view s) { returndata::raw::storeShortStr(bytes.data(), N, s); }
};

class TVariabele {
 public:
  enum class Soort : std::uint8_t { Geen, Tekst, I32, Ext80, ExtEigen, I64 };

  TVariabele() = default;

  // A field of a byte image, by its field kind.
  template <std::size_t N>
  static TVariabele Van(returndata::ShortStr<N>, std::uint8_t* p) {
    return TVariabele(Soort::Tekst, p, static_cast<int>(N));
  }
  static TVariabele Van(returndata::I32, std::uint8_t* p) { return TVariabele(Soort::I32, p, 0); }
  static TVariabele Van(returndata::Ext80, std::uint8_t* p) { return TVariabele(Soort::Ext80, p, 0); }
  static TVariabele Van(returndata::I64, std::uint8_t* p) { return TVariabele(Soort::I64, p, 0); }

  // A field of a record view (checked against the record's size).
  template <class F>
  static TVariabele Veld(returndata::RecordView r, F f) {
    return Van(f, r.ptr(f));
  }
  // Element i of a numbered block (AangifteKeuzes, AangifteTellers, ...),
  // counted as the block counts; the index is checked.
  template <class F, int C, int B, class I>
  static TVariabele Element(returndata::FieldArray<F, C, B, I>& blok, int i) {
    return Van(F{0}, blok.ptr(i));
  }
  template <class F, int C, int B, class I>
  static TVariabele Element(returndata::FieldArray<F, C, B, I>& blok, I i) {
    return Van(F{0}, blok.ptr(i));
  }

  // A form's own variables.
  static TVariabele Van(std::int32_t& v) { return TVariabele(Soort::I32, reinterpret_cast<std::uint8_t*>(&v), 0); }
  static TVariabele Van(std::int64_t& v) { return TVariabele(Soort::I64, reinterpret_cast<std::uint8_t*>(&v), 0); }
  static TVariabele Van(long double& v) {
    return TVariabele(Soort::ExtEigen, reinterpret_cast<std::uint8_t*>(&v), 0);
  }
  template <std::size_t N>
  static TVariabele Van(TKorteTekst<N>& t) {
    return TVariabele(Soort::Tekst, t.bytes.data(), static_cast<int>(N));
  }

  Soort soort() const { return soort_; }
  bool IsLeeg() const { return p_ == nullptr; }
  int Capaciteit() const { return capaciteit_; }
  const std::uint8_t* Adres() const { return p_; }
  // The number of bytes the variable takes (a short string: its length
  // byte and its capacity).
  std::size_t Grootte() const {
    switch (soort_) {
      case Soort::Tekst: return static_cast<std::size_t>(capaciteit_) + 1;
      case Soort::I32: return 4;
      case Soort::Ext80: return 10;
      case Soort::ExtEigen: return sizeof(long double);
      case Soort::I64: return 8;
      case Soort::Geen: break;
    }
    return 0;
  }
  // A copy of the variable's bytes, and their return.
  std::vector<std::uint8_t> Bytes() const {
    return p_ ? std::vector<std::uint8_t>(p_, p_ + Grootte()) : std::vector<std::uint8_t>{};
  }
  void ZetBytes(const std::vector<std::uint8_t>& b) const {
    if (p_ && b.size() == Grootte()) std::memcpy(p_, b.data(), b.size());
  }

  std::string LeesTekst() const { return returndata::raw::loadShortStr(p_, static_cast<std::size_t>(capaciteit_)); }
  void SchrijfTekst(std::string_view s) const {
    returndata::raw::storeShortStr(p_, static_cast<std::size_t>(capaciteit_), s);
  }
  std::int32_t LeesI32() const { return returndata::raw::loadI32(p_); }
  void SchrijfI32(std::int32_t v) const { returndata::raw::storeI32(p_, v); }
  std::int64_t LeesI64() const { return returndata::raw::loadI64(p_); }
  void SchrijfI64(std::int64_t v) const { returndata::raw::storeI64(p_, v); }
  long double LeesExt() const {
    if (soort_ == Soort::Ext80) return platform::loadExt80(p_);
    long double v;
    std::memcpy(&v, p_, sizeof v);
    return v;
  }
  void SchrijfExt(long double v) const {
    if (soort_ == Soort::Ext80) {
      platform::storeExt80(p_, v);
    } else {
      std::memcpy(p_, &v, sizeof v);
    }
  }

 private:
  TVariabele(Soort s, std::uint8_t* p, int cap) : soort_(s), p_(p), capaciteit_(cap) {}
  Soort soort_ = Soort::Geen;
  std::uint8_t* p_ = nullptr;
  int capaciteit_ = 0;
};

}  // namespace wtAlg32
