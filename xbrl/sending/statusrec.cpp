#include "xbrl/sending/statusrec.h"

#include <algorithm>
#include <cstring>

namespace {

// The width (in characters) of the short string at an offset.
std::size_t breedte(std::size_t offset) {
  switch (offset) {
    case TStatusRec::oNaam:
    case TStatusRec::oAchternaam:
    case TStatusRec::oBestandsnaam:
      return 40;
    case TStatusRec::oFiNummer:
    case TStatusRec::oDatum:
    case TStatusRec::oAanmaakDatum:
      return offset == TStatusRec::oFiNummer ? 9 : 8;
    case TStatusRec::oTijd:
    case TStatusRec::oAanmaakTijd:
      return 4;
    case TStatusRec::oFoutTekst:
      return 255;
    case TStatusRec::oBelastingNummer:
    case TStatusRec::oExtraTekst:
    case TStatusRec::oBerichtID:
      return 22;
    case TStatusRec::oGebruikPin:
    case TStatusRec::oVerzendMedium:
      return 1;
    case TStatusRec::oStatusDatum:
      return 55;
    default:
      return 0;
  }
}

}  // namespace

TStatusRec TStatusRec::VanBytes(const std::uint8_t* p) {
  Beeld b;
  std::memcpy(b.data(), p, Grootte);
  return TStatusRec(b);
}

std::string TStatusRec::leesTekst(std::size_t offset) const {
  const std::size_t n = std::min<std::size_t>(beeld_[offset], breedte(offset));
  return std::string(reinterpret_cast<const char*>(beeld_.data() + offset + 1), n);
}

void TStatusRec::schrijfTekst(std::size_t offset, std::size_t max, const std::string& s) {
  const std::size_t n = std::min(max, s.size());
  beeld_[offset] = static_cast<std::uint8_t>(n);
  std::memset(beeld_.data() + offset + 1, 0, max);
  std::memcpy(beeld_.data() + offset + 1, s.data(), n);
}

std::int32_t TStatusRec::leesGetal(std::size_t offset) const {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | beeld_[offset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(v);
}

void TStatusRec::schrijfGetal(std::size_t offset, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) beeld_[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
