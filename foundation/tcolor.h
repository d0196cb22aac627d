#pragma once
// Colours as the Windows colour values the program keeps: 0x00BBGGRR (red
// in the lowest byte), or a system colour 0x80000000 | index.
#include <cstdint>

using TColor = std::uint32_t;

inline constexpr TColor clSysteemKleur = 0x80000000u;
inline constexpr TColor clBlack = 0x000000u;
inline constexpr TColor clWhite = 0xFFFFFFu;
inline constexpr TColor clNone = 0x1FFFFFFFu;
inline constexpr TColor clDefault = 0x20000000u;

inline constexpr bool IsSysteemKleur(TColor kleur) { return (kleur & clSysteemKleur) != 0; }
inline constexpr TColor MaakRGB(int rood, int groen, int blauw) {
  return static_cast<TColor>((rood & 0xFF) | ((groen & 0xFF) << 8) | ((blauw & 0xFF) << 16));
}
inline constexpr int RoodVan(TColor k) { return static_cast<int>(k & 0xFF); }
inline constexpr int GroenVan(TColor k) { return static_cast<int>((k >> 8) & 0xFF); }
inline constexpr int BlauwVan(TColor k) { return static_cast<int>((k >> 16) & 0xFF); }
