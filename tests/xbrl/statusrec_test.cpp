/*
 * Pins the byte image of TStatusRec. Values go in through the setters and are read back from the
 * raw bytes at fixed offsets, so a field that moves fails here even if its getter still agrees
 * with its setter. The other tests cover text that is too long or shorter than before, and bytes
 * that belong to no field.
 */
#include "xbrl/sending/statusrec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string KorteTekst(const TStatusRec& r, std::size_t offset) {
  // The byte at offset holds the length and is not clamped, so offset must be the start of a text
  // field.
  const auto& b = r.Bytes();
  return std::string(reinterpret_cast<const char*>(b.data() + offset + 1), b[offset]);
}

std::int32_t Getal(const TStatusRec& r, std::size_t offset) {
  const auto& b = r.Bytes();
  // The top byte is widened to unsigned before the shift, so a negative number such as -2 (FE FF
  // FF FF) does not overflow an int.
  return static_cast<std::int32_t>(b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) |
                                   (static_cast<std::uint32_t>(b[offset + 3]) << 24));
}

TEST(StatusRec, VeldenOpHunPlaats) {
  static_assert(sizeof(TStatusRec::Beeld) == 753);
  TStatusRec r;
  r.SetNaam("J. de Vries");
  r.SetFiNummer("123456782");
  r.SetDatum("12122026");
  r.SetStatus(1);
  r.SetRunnummer(7);
  r.SetProgramID(202);
  r.SetBelastingNummer("123456782");
  r.SetJaar(2021);
  r.SetBerichtID("ERF21123456782R07");
  r.SetVerzendMedium("e");
  r.SetFoutCode(-2);

  EXPECT_EQ(KorteTekst(r, 0), "J. de Vries");
  EXPECT_EQ(KorteTekst(r, 82), "123456782");
  EXPECT_EQ(KorteTekst(r, 262), "12122026");
  EXPECT_EQ(r.Bytes()[276], 1);
  EXPECT_EQ(Getal(r, 277), 7);
  EXPECT_EQ(Getal(r, 281), -2);
  EXPECT_EQ(Getal(r, 541), 202);
  EXPECT_EQ(KorteTekst(r, 545), "123456782");
  EXPECT_EQ(Getal(r, 575), 2021);
  EXPECT_EQ(KorteTekst(r, 659), "ERF21123456782R07");
  EXPECT_EQ(KorteTekst(r, 687), "e");
  // Little-endian: 202 = 0xCA in the first byte.
  EXPECT_EQ(r.Bytes()[541], 0xCA);
  EXPECT_EQ(r.Bytes()[542], 0);
}

TEST(StatusRec, TekstWordtAfgekaptEnStaartGenuld) {
  TStatusRec r;
  // The field spans 659 to 681: one length byte and 22 characters, so 8 of the 30 are dropped.
  r.SetBerichtID(std::string(30, 'x'));
  EXPECT_EQ(r.BerichtID(), std::string(22, 'x'));
  r.SetBerichtID("ab");
  EXPECT_EQ(r.BerichtID(), "ab");
  // "ab" fills 660 and 661; 662 to 681 still held x from the longer text and must be cleared.
  for (std::size_t i = 659 + 3; i < 659 + 23; ++i) EXPECT_EQ(r.Bytes()[i], 0) << i;
  // Byte after the field (reserved) untouched by the write.
  EXPECT_EQ(r.Bytes()[682], 0);
}

TEST(StatusRec, GereserveerdeBytesBlijvenBewaard) {
  TStatusRec::Beeld b;
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  b[TStatusRec::oNaam] = 200;  // a length beyond the field reads as the full width
  TStatusRec r(b);
  EXPECT_EQ(r.Naam().size(), 40u);
  r.SetNaam("Nieuw");
  r.SetProgramID(202);
  const auto& n = r.Bytes();
  // Pairs of start and length: {133, 129} covers 133 to 261, ending just before the date at 262.
  const std::pair<std::size_t, std::size_t> gereserveerd[] = {{133, 129}, {573, 2}, {591, 4}, {599, 4},
                                                               {635, 5},   {642, 17}, {682, 5}, {689, 8}};
  for (const auto& [van, lengte] : gereserveerd)
    for (std::size_t i = van; i < van + lengte; ++i) EXPECT_EQ(n[i], b[i]) << i;
  TStatusRec terug = TStatusRec::VanBytes(n.data());
  EXPECT_EQ(terug.Naam(), "Nieuw");
  EXPECT_EQ(terug.Bytes(), n);
}

}  // namespace
