#pragma once
// The return's totals of fictitious acquisitions per kind, over the
// surviving partner and all acquirers, as the last recalculation left them.
// Kinds 1..15 are the items of the fictitious-acquisition list (1 life
// insurance, 2 pensions, 3 annuities, 4 gifts within 180 days, 5 the
// transferred dwelling, 6 other transferred assets, ... 12 an earlier
// inheritance, 15 other fictions); 16 is their sum. The totals step of the
// recalculation fills them; the earlier-inheritance mark of the next run,
// printing and the electronic return read them. Out-of-range kinds throw
// platform::ERangeError.
#include <array>
#include <cstdint>

// Sixteen values numbered 1..16.
template <class T>
class TFictieReeks {
 public:
  static constexpr int kEerste = 1;
  static constexpr int kLaatste = 16;
  T& operator[](int k) { return v_[index(k)]; }
  const T& operator[](int k) const { return v_[index(k)]; }
  void Wis() { v_.fill(T{}); }

 private:
  // Inline, as the totals step reaches the kinds once per acquirer record.
  static std::size_t index(int k) {
    if (k < kEerste || k > kLaatste) BuitenBereik(k);
    return static_cast<std::size_t>(k - kEerste);
  }
  [[noreturn]] static void BuitenBereik(int k);
  std::array<T, 16> v_{};
};

// Per kind the total amount (16: the sum of 1..15).
extern TFictieReeks<std::int32_t> FictieveTotalen;
// Per kind: present in the return (16: any of 1..14).
extern TFictieReeks<bool> FictieveAanwezig;
// The acquirers' enterprise lines (further lines 6..10): the total of their
// remaining values (plus the partner's further lines) and of their gross
// values, and whether either is not 0.
extern std::int32_t OndernemingsregelsTotaal1;
extern std::int32_t OndernemingsregelsTotaal2;
extern bool OndernemingsbedingAanwezig;

// The same set under the names printing and the electronic return use.
inline TFictieReeks<std::int32_t>& FictieTellers = FictieveTotalen;
inline TFictieReeks<bool>& FictieAanwezig = FictieveAanwezig;

// Clears all of the above (the start of the totals step).
void WisFictieveTotalen();
