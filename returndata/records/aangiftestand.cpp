/*
 * Copies the return's memory areas into one flat byte vector and writes them back. The constructor
 * and ZetTerug both walk the list from Gebieden, so a byte's place follows from the order and
 * sizes of the areas alone and no offsets are stored.
 */
#include "returndata/records/aangiftestand.h"

#include <cstring>
#include <stdexcept>

namespace returndata {

// The spans view rd's own memory and own nothing: writing through one changes the return, and
// freeing a table would leave its span dangling, so the list is fetched anew for each use.
std::vector<std::span<std::uint8_t>> AangifteStand::Gebieden(ReturnData& rd) {
  std::vector<std::span<std::uint8_t>> g;
  const auto blok = [&g](auto& b) { g.emplace_back(b.data(), b.size()); };
  const auto getal = [&g](std::int32_t& v) { g.emplace_back(reinterpret_cast<std::uint8_t*>(&v), sizeof v); };
  blok(rd.AangifteTeksten);
  blok(rd.AangifteTekstRegels);
  blok(rd.AangifteKeuzes);
  blok(rd.RubriekTotalen);
  blok(rd.AangifteTellers);
  blok(rd.AangifteBedragen);
  blok(rd.OndernemingTabel);
  // The acquirer records and the lines each lie in one piece.
  if (rd.VerkrijgerTabel.aangemaakt())
    g.emplace_back(rd.VerkrijgerTabel(0, 0).data(), static_cast<std::size_t>(VerkrijgerTabelBlok::kLijsten) *
                                                        VerkrijgerTabelBlok::kNummers *
                                                        VerkrijgerTabelBlok::kRecordSize);
  for (const BlockRef& b : rd.Sectie9Blokken()) g.emplace_back(b.data, b.size);
  if (rd.SpecificatieRegels.aangemaakt())
    g.emplace_back(rd.SpecificatieRegels.regel(1).data(),
                   static_cast<std::size_t>(SpecificatieRegelsBlok::kCapaciteit) * SpecificatieRegelsBlok::kRecordSize);
  getal(rd.AantalSpecificatieregels);
  getal(rd.CapaciteitSpecificatieregels);
  blok(rd.HuidigeSpecificatieregel);
  blok(rd.VerkrijgerWerkrecord);
  blok(rd.FictiesPartner);
  for (std::int32_t* v : {&rd.HuidigEigenWoningNummer, &rd.HuidigOnroerendeZaakNummer, &rd.HuidigBoedelNummer,
                          &rd.HuidigHypotheekNummer, &rd.HuidigSchuldErfgenaamNummer,
                          &rd.HuidigSchenkingOpPapierNummer, &rd.HuidigABNummer, &rd.HuidigOndernemingNummer,
                          &rd.HuidigABZonderNummer, &rd.HuidigAPVNummer, &rd.ABZonderToonNummer,
                          &rd.OndernemingToonNummer})
    getal(*v);
  return g;
}

AangifteStand::AangifteStand(ReturnData& rd) : weigeringsLetter_(rd.WeigeringsLetter) {
  for (const std::span<std::uint8_t> gebied : Gebieden(rd)) bytes_.insert(bytes_.end(), gebied.begin(), gebied.end());
}

void AangifteStand::ZetTerug(ReturnData& rd) const {
  const std::vector<std::span<std::uint8_t>> gebieden = Gebieden(rd);
  std::size_t omvang = 0;
  for (const std::span<std::uint8_t> gebied : gebieden) omvang += gebied.size();
  if (omvang != bytes_.size()) throw std::logic_error("AangifteStand: de aangifte is anders ingedeeld");
  // plek runs through the saved bytes in step with the areas: after areas of 4 and 10 bytes the
  // third is read from 14.
  std::size_t plek = 0;
  for (const std::span<std::uint8_t> gebied : gebieden) {
    std::memcpy(gebied.data(), bytes_.data() + plek, gebied.size());
    plek += gebied.size();
  }
  // A std::string manages its own storage, so it is assigned, not copied bytewise.
  rd.WeigeringsLetter = weigeringsLetter_;
}

}  // namespace returndata
