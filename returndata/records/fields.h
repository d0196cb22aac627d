#pragma once
// Typed access to the fields of the return's byte images.
//
// Every block of the return is a byte image of a section of the return file,
// so fields are reached by their byte offset and read and written with
// memcpy (most offsets are unaligned). A field is a small constant object
// that knows its offset and its type; a record view applies it to a stretch
// of bytes and checks that the field lies inside that stretch.
//
//   ShortStr<N>  one length byte and N character bytes (Windows-1252)
//   Answer       a ShortStr<1>: "j", "n", a code letter, or empty
//   I32, I64     little-endian signed integers
//   Ext80        the 10-byte x87 extended value, read as long double
//   U8, U16      unsigned byte and word
//   Bytes<N>     a stretch kept as it stands (reserved or unnamed bytes)
//   Embedded<N>  a nested record of N bytes (a person, an address, ...)
//   Repeat<F, C> C fields of kind F one after the other; .at(k), k from 1
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/errors.h"
#include "platform/ext80.h"

namespace returndata {

static_assert(std::endian::native == std::endian::little,
              "the return's byte images are little endian");

// Thrown for an entry number, index or field outside its block.
[[noreturn]] void rangeError(const char* what, long long value);

// ---------------------------------------------------------------------------
// Raw loads and stores at a byte address.
namespace raw {

inline std::int32_t loadI32(const std::uint8_t* p) {
  std::int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void storeI32(std::uint8_t* p, std::int32_t v) { std::memcpy(p, &v, sizeof v); }

inline std::int64_t loadI64(const std::uint8_t* p) {
  std::int64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void storeI64(std::uint8_t* p, std::int64_t v) { std::memcpy(p, &v, sizeof v); }

inline std::uint16_t loadU16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void storeU16(std::uint8_t* p, std::uint16_t v) { std::memcpy(p, &v, sizeof v); }

// Called for a damaged short string (see loadShortStr) with the field and
// its capacity; the return file's reader logs the first one of each read.
using DamagedTextReporter = void (*)(const std::uint8_t* field, std::size_t capacity);
void setDamagedTextReporter(DamagedTextReporter reporter);
void reportDamagedText(const std::uint8_t* field, std::size_t capacity);

// A short string of capacity n at p. A length byte above n (a damaged file)
// is read as n: the read never leaves the field. A text never holds a 0
// byte: a damaged one is cut at its first 0 byte, so that no 0 byte reaches
// comparisons or print. Both are reported.
inline std::string_view viewShortStr(const std::uint8_t* p, std::size_t n) {
  std::size_t len = std::min<std::size_t>(p[0], n);
  const char* tekst = reinterpret_cast<const char*>(p + 1);
  // Codes, answers and dates are a few characters long: a plain scan costs
  // less than the library call for them.
  std::size_t eind = len;
  if (len <= 8) {
    for (std::size_t i = 0; i < len; ++i)
      if (tekst[i] == 0) {
        eind = i;
        break;
      }
  } else if (const void* nul = std::memchr(tekst, 0, len)) {
    eind = static_cast<std::size_t>(static_cast<const char*>(nul) - tekst);
  }
  if (eind < len || p[0] > n) reportDamagedText(p, n);
  return std::string_view(tekst, eind);
}
inline std::string loadShortStr(const std::uint8_t* p, std::size_t n) { return std::string(viewShortStr(p, n)); }

// The character of an answer field (room for one) at p, 0 when it is empty:
// what reading it as text gives.
inline char loadAnswerChar(const std::uint8_t* p) {
  if (p[0] == 0) return 0;
  if (p[0] == 1 && p[1] != 0) return static_cast<char>(p[1]);
  const std::string_view tekst = viewShortStr(p, 1);  // damaged: cut and reported
  return tekst.empty() ? 0 : tekst[0];
}

// Stores at most n bytes of s (already Windows-1252) and their count. A
// field that already holds that text is left as it is, byte for byte (a
// return read and written again keeps its image). Any other text clears the
// bytes after its new length: what stood there before (a name or number the
// user erased or shortened) does not stay in the file. Readers read up to
// the length byte only, so both images read the same.
inline void storeShortStr(std::uint8_t* p, std::size_t n, std::string_view s) {
  const std::size_t len = std::min(s.size(), n);
  if (p[0] == len && (len == 0 || std::memcmp(p + 1, s.data(), len) == 0)) return;
  p[0] = static_cast<std::uint8_t>(len);
  if (len) std::memcpy(p + 1, s.data(), len);
  std::memset(p + 1 + len, 0, n - len);
}

}  // namespace raw

// ---------------------------------------------------------------------------
// Field kinds.

template <std::size_t N>
struct ShortStr {
  static_assert(N >= 1 && N <= 255);
  std::size_t off;
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kSize = N + 1;
  using Value = std::string;
  using Arg = std::string_view;
  static Value load(const std::uint8_t* p) { return raw::loadShortStr(p, N); }
  static void store(std::uint8_t* p, Arg v) { raw::storeShortStr(p, N, v); }
  static std::string typeName() { return "string[" + std::to_string(N) + "]"; }
};

using Answer = ShortStr<1>;

struct I32 {
  std::size_t off;
  static constexpr std::size_t kSize = 4;
  using Value = std::int32_t;
  using Arg = std::int32_t;
  static Value load(const std::uint8_t* p) { return raw::loadI32(p); }
  static void store(std::uint8_t* p, Arg v) { raw::storeI32(p, v); }
  static std::string typeName() { return "i32"; }
};

struct I64 {
  std::size_t off;
  static constexpr std::size_t kSize = 8;
  using Value = std::int64_t;
  using Arg = std::int64_t;
  static Value load(const std::uint8_t* p) { return raw::loadI64(p); }
  static void store(std::uint8_t* p, Arg v) { raw::storeI64(p, v); }
  static std::string typeName() { return "i64"; }
};

struct Ext80 {
  std::size_t off;
  static constexpr std::size_t kSize = 10;
  using Value = long double;
  using Arg = long double;
  static Value load(const std::uint8_t* p) { return platform::loadExt80(p); }
  static void store(std::uint8_t* p, Arg v) { platform::storeExt80(p, v); }
  static std::string typeName() { return "ext"; }
};

struct U8 {
  std::size_t off;
  static constexpr std::size_t kSize = 1;
  using Value = std::uint8_t;
  using Arg = std::uint8_t;
  static Value load(const std::uint8_t* p) { return p[0]; }
  static void store(std::uint8_t* p, Arg v) { p[0] = v; }
  static std::string typeName() { return "byte"; }
};

struct U16 {
  std::size_t off;
  static constexpr std::size_t kSize = 2;
  using Value = std::uint16_t;
  using Arg = std::uint16_t;
  static Value load(const std::uint8_t* p) { return raw::loadU16(p); }
  static void store(std::uint8_t* p, Arg v) { raw::storeU16(p, v); }
  static std::string typeName() { return "word"; }
};

// Bytes without a field of their own; kept and stored as they stand.
template <std::size_t N>
struct Bytes {
  std::size_t off;
  static constexpr std::size_t kSize = N;
  static std::string typeName() { return std::to_string(N) + " bytes"; }
};

// A nested record of N bytes (reached with RecordView::sub).
template <std::size_t N>
struct Embedded {
  std::size_t off;
  static constexpr std::size_t kSize = N;
  static std::string typeName() { return "record(" + std::to_string(N) + ")"; }
};

// Count fields of kind F one after the other; element k (k from 1) lies at
// off + (k - 1) * F::kSize.
template <class F, std::size_t Count>
struct Repeat {
  std::size_t off;
  using Element = F;
  static constexpr std::size_t kCount = Count;
  static constexpr std::size_t kSize = F::kSize * Count;
  constexpr F at(std::size_t k) const {
    if (k < 1 || k > Count) rangeError("element", static_cast<long long>(k));
    return F{off + F::kSize * (k - 1)};
  }
  static std::string typeName() {
    return std::to_string(Count) + " x " + F::typeName();
  }
};

template <class F>
concept ValueField = requires(const std::uint8_t* p) {
  typename F::Value;
  F::load(p);
};

// ---------------------------------------------------------------------------
// A view on a record's bytes (not owning). Every access is checked against
// the record's size.

template <bool Const>
class BasicRecordView {
 public:
  using Byte = std::conditional_t<Const, const std::uint8_t, std::uint8_t>;

  BasicRecordView(Byte* data, std::size_t size) : p_(data), n_(size) {}
  template <bool C = Const, class = std::enable_if_t<C>>
  BasicRecordView(const BasicRecordView<false>& o) : p_(o.data()), n_(o.size()) {}

  Byte* data() const { return p_; }
  std::size_t size() const { return n_; }

  template <ValueField F>
  typename F::Value get(F f) const {
    check(f.off, F::kSize);
    return F::load(p_ + f.off);
  }

  template <ValueField F>
  void set(F f, typename F::Arg v) const
    requires(!Const)
  {
    check(f.off, F::kSize);
    F::store(p_ + f.off, v);
  }

  // A text field's characters in place, read as get() reads them; valid
  // while the record's bytes stay as they are. For comparisons in loops
  // that run for every record, where a copy would cost more than the test.
  template <std::size_t N>
  std::string_view tekst(ShortStr<N> f) const {
    check(f.off, ShortStr<N>::kSize);
    return raw::viewShortStr(p_ + f.off, N);
  }

  // The character of an answer field, 0 when it is empty (as get() reads it).
  char teken(Answer f) const {
    check(f.off, Answer::kSize);
    return raw::loadAnswerChar(p_ + f.off);
  }

  // True when the answer field holds exactly the one character c.
  bool is(Answer f, char c) const {
    check(f.off, Answer::kSize);
    return p_[f.off] == 1 && static_cast<char>(p_[f.off + 1]) == c;
  }

  // The address of a field, for binding controls and for block copies.
  template <class F>
  Byte* ptr(F f) const {
    check(f.off, F::kSize);
    return p_ + f.off;
  }

  template <std::size_t N>
  BasicRecordView sub(Embedded<N> f) const {
    check(f.off, N);
    return BasicRecordView(p_ + f.off, N);
  }

  // Element k (from 1) of a repeated nested record.
  template <std::size_t N, std::size_t C>
  BasicRecordView sub(Repeat<Embedded<N>, C> f, std::size_t k) const {
    return sub(f.at(k));
  }

  // Any stretch of the record as a view (checked).
  BasicRecordView slice(std::size_t off, std::size_t len) const {
    check(off, len);
    return BasicRecordView(p_ + off, len);
  }

  void clear() const
    requires(!Const)
  {
    std::memset(p_, 0, n_);
  }

  void copyFrom(BasicRecordView<true> src) const
    requires(!Const)
  {
    if (src.size() != n_) rangeError("record size", static_cast<long long>(src.size()));
    std::memmove(p_, src.data(), n_);
  }

 private:
  void check(std::size_t off, std::size_t len) const {
    if (off > n_ || len > n_ - off) rangeError("field offset", static_cast<long long>(off));
  }
  Byte* p_;
  std::size_t n_;
};

using RecordView = BasicRecordView<false>;
using ConstRecordView = BasicRecordView<true>;

// ---------------------------------------------------------------------------
// Field lists of a layout, for the offset listing and the layout checks.

// The number of extended values a field kind holds directly: 1 for an
// extended field, Count for a repeat of them, else 0.
template <class F>
inline constexpr std::size_t kExtValues = 0;
template <>
inline constexpr std::size_t kExtValues<Ext80> = 1;
template <std::size_t Count>
inline constexpr std::size_t kExtValues<Repeat<Ext80, Count>> = Count;

struct FieldInfo {
  const char* name;
  std::size_t off;
  std::size_t size;
  std::string (*typeName)();
  std::size_t extValues;  // kExtValues of the field's kind
};

// Every field lies inside the record, and two fields either do not overlap
// or one lies wholly inside the other (a named part of a nested record).
template <std::size_t N>
constexpr bool layoutOk(const FieldInfo (&f)[N], std::size_t recordSize) {
  for (std::size_t i = 0; i < N; ++i) {
    if (f[i].size == 0 || f[i].off + f[i].size > recordSize) return false;
  }
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      std::size_t a0 = f[i].off, a1 = f[i].off + f[i].size;
      std::size_t b0 = f[j].off, b1 = f[j].off + f[j].size;
      bool disjoint = a1 <= b0 || b1 <= a0;
      bool nested = (a0 <= b0 && b1 <= a1) || (b0 <= a0 && a1 <= b1);
      if (!disjoint && !nested) return false;
    }
  }
  return true;
}

// Layout headers list their fields once with an X-macro:
//   #define MY_FIELDS(F) F(Name, offset, Kind) ...
//   MY_FIELDS(RD_DECLARE_FIELD)
//   inline constexpr FieldInfo kFields[] = {MY_FIELDS(RD_FIELD_INFO)};
#define RD_DECLARE_FIELD(name, off, ...) inline constexpr __VA_ARGS__ name{off};
#define RD_FIELD_INFO(name, off, ...) \
  ::returndata::FieldInfo{#name, off, __VA_ARGS__::kSize, &__VA_ARGS__::typeName,  \
                          ::returndata::kExtValues<__VA_ARGS__>},

}  // namespace returndata
