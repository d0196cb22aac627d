#pragma once
// SHA-256 (FIPS 180-4) of a stream of bytes: whether a file still holds
// the bytes this program read or wrote, without keeping those bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class TSha256 {
 public:
  using Uitkomst = std::array<std::uint8_t, 32>;
  TSha256();
  void Voeg(const void* bytes, std::size_t n);
  void Voeg(std::string_view bytes) { Voeg(bytes.data(), bytes.size()); }
  // The digest of everything added; the object is spent after it.
  Uitkomst Klaar();
  static Uitkomst Van(std::string_view bytes);

 private:
  void Blok(const std::uint8_t* blok);
  std::array<std::uint32_t, 8> h_;
  std::array<std::uint8_t, 64> buf_{};
  std::size_t inBuf_ = 0;
  std::uint64_t lengte_ = 0;
};
