#include "returndata/calc/estate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/checked.h"
#include "platform/errors.h"
#include "returndata/calc/business.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/heirdebts.h"
#include "returndata/calc/paper_gifts.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/personchecks.h"
#include "returndata/calc/realestate.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/rubriclines.h"
#include "returndata/calc/valuesplit.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrics.h"
#include "returndata/records/rubrictotals.h"

using platform::checkedAdd;
using platform::checkedMul;
using platform::checkedSub;
using returndata::RecordView;
using returndata::TellerIndex;
namespace W = returndata::TWaardeSplitsing;
namespace RT = returndata::Rubriektotaal;

namespace {

// Adds the split record's parts to an overview line.
void TelDelen(int regel, RecordView splitsing) {
  Boedeloverzicht.telDelen(regel, splitsing.get(W::PriveDeel), splitsing.get(W::GemeenschapDeel));
}

void TelOp(returndata::ReturnData& rd, TellerIndex k, std::int32_t bedrag) {
  rd.RubriekTotalen.set(k, checkedAdd(rd.RubriekTotalen.get(k), bedrag));
}

// The totals of the rubrics with specificatieregels. True when at least
// one line was computed (through the program's current line).
bool BerekenRubrieken(returndata::ReturnData& rd) {
  namespace L = returndata::TSpecRegelRec;
  const int aantal = std::min<int>(returndata::AantalRubrieken, static_cast<int>(returndata::RubriekTabel.size()));
  const int laatste = std::min(aantal, returndata::kMaxRubrieken);
  auto telt = [](const returndata::TRubriekRec& rubriek) {
    return rubriek.Regelsoort != 0 && rubriek.OmschrijvingLengteGezet != 0;
  };

  // Every line's code is read once: the lines of each rubric, in line
  // order, are gathered first. The rubrics are then computed one after the
  // other as before (a total two rubrics share is cleared by the second).
  static std::vector<std::vector<int>> regelsVan;
  regelsVan.resize(static_cast<std::size_t>(std::max(laatste, 0)) + 1);
  // A code of up to seven characters is looked up as one number (its
  // bytes and its length), which compares in one step; a longer rubric
  // code, which the table does not have, falls back to comparing texts.
  auto sleutel = [](std::string_view s, std::uint64_t& k) {
    if (s.size() > 7) return false;
    k = static_cast<std::uint64_t>(s.size()) << 56;
    for (std::size_t b = 0; b < s.size(); ++b)
      k |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[b])) << (8 * b);
    return true;
  };
  std::vector<std::pair<std::string_view, int>> codes;
  std::vector<std::pair<std::uint64_t, int>> sleutels;
  codes.reserve(static_cast<std::size_t>(std::max(laatste, 0)));
  bool kort = true;
  for (int r = 1; r <= laatste; ++r) {
    regelsVan[static_cast<std::size_t>(r)].clear();
    const returndata::TRubriekRec& rubriek = returndata::RubriekTabel[static_cast<std::size_t>(r - 1)];
    if (!telt(rubriek)) continue;
    codes.emplace_back(rubriek.Code, r);
    std::uint64_t k = 0;
    if (sleutel(rubriek.Code, k))
      sleutels.emplace_back(k, r);
    else
      kort = false;
  }
  auto kleiner = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(codes.begin(), codes.end(), kleiner);
  std::stable_sort(sleutels.begin(), sleutels.end(), kleiner);
  for (int i = 1; !codes.empty() && i <= rd.CapaciteitSpecificatieregels; ++i) {
    const returndata::ConstRecordView regel = std::as_const(rd.SpecificatieRegels).regel(i);
    if (regel.get(L::InGebruik) == 0) continue;
    if (kort) {
      // A line's code longer than seven characters belongs to no rubric.
      std::uint64_t k = 0;
      if (!sleutel(regel.tekst(L::Rubriekcode), k)) continue;
      // The rubrics with this code, in rubric order (the sort is stable).
      auto [van, tot] =
          std::equal_range(sleutels.begin(), sleutels.end(), std::pair<std::uint64_t, int>(k, 0), kleiner);
      for (; van != tot; ++van) regelsVan[static_cast<std::size_t>(van->second)].push_back(i);
      continue;
    }
    const std::string code = regel.get(L::Rubriekcode);
    auto [van, tot] = std::equal_range(codes.begin(), codes.end(), std::pair<std::string_view, int>(code, 0), kleiner);
    for (; van != tot; ++van) regelsVan[static_cast<std::size_t>(van->second)].push_back(i);
  }

  bool verwerkt = false;
  for (int r = 1; r <= laatste; ++r) {
    const returndata::TRubriekRec& rubriek = returndata::RubriekTabel[static_cast<std::size_t>(r - 1)];
    if (!telt(rubriek)) continue;
    if (!returndata::BerekenRubriekRegels(rd, rubriek, regelsVan[static_cast<std::size_t>(r)]))
      throw platform::ERangeError("rubriek " + rubriek.Code + ": totaalnummer boven 150");
    verwerkt = verwerkt || !regelsVan[static_cast<std::size_t>(r)].empty();
  }
  return verwerkt;
}

// What the rubric totals were last computed from and what they gave. The
// totals read nothing but the specificatieregels, the program's current
// line, the two partner flags and the rubric table (the totals they sum are
// cleared first), so the same inputs, byte for byte, give the same lines,
// current line and totals again. The passes of one recalculation and a
// repeated recalculation of an unchanged return find them so and take the
// results over instead of computing every line again.
struct RubriekSleutel {
  std::string code;
  std::uint8_t regelsoort = 0;
  std::uint8_t lengteGezet = 0;
  std::array<std::uint16_t, 7> totalen{};
  bool operator==(const RubriekSleutel&) const = default;
};

struct RubriekenGeheugen {
  bool gevuld = false;
  int capaciteit = 0;
  bool gehuwd = false;
  bool gemeenschap = false;
  std::vector<RubriekSleutel> rubrieken;
  std::vector<std::uint8_t> regelsVoor, regelsNa;
  // The computation left the lines as they were (regelsNa is then empty).
  bool regelsOngewijzigd = false;
  // A line was computed through the program's current line: its bytes
  // after the in-use flag were then overwritten before they were read.
  bool regelVerwerkt = false;
  std::vector<std::uint8_t> huidigVoor, huidigNa;
  // The last run left the lines as regelsVoor holds them. Within one
  // recalculation nothing else writes the lines, so a later pass of it
  // finds them so without comparing them again.
  bool regelsAlsVoor = false;
  // The totals the rubrics set, with their values afterwards.
  std::vector<std::pair<std::uint16_t, std::int32_t>> totalen;
};

// The program's current line as the remembered computation found it: its
// in-use flag always, the rest only where no line overwrote it.
bool HuidigeRegelGelijk(const std::uint8_t* huidig, const RubriekenGeheugen& g) {
  const std::size_t n = g.regelVerwerkt ? 1 : returndata::SpecificatieRegelsBlok::kRecordSize;
  return g.huidigVoor.size() == returndata::SpecificatieRegelsBlok::kRecordSize &&
         std::memcmp(huidig, g.huidigVoor.data(), n) == 0;
}

RubriekenGeheugen& Geheugen() {
  static RubriekenGeheugen g;
  return g;
}

std::vector<RubriekSleutel> RubriekSleutels() {
  const int aantal = std::min<int>(returndata::AantalRubrieken, static_cast<int>(returndata::RubriekTabel.size()));
  const int laatste = std::min(aantal, returndata::kMaxRubrieken);
  std::vector<RubriekSleutel> sleutels;
  sleutels.reserve(static_cast<std::size_t>(std::max(laatste, 0)));
  for (int r = 1; r <= laatste; ++r) {
    const returndata::TRubriekRec& rubriek = returndata::RubriekTabel[static_cast<std::size_t>(r - 1)];
    sleutels.push_back({rubriek.Code, rubriek.Regelsoort, rubriek.OmschrijvingLengteGezet, rubriek.Totalen});
  }
  return sleutels;
}

// Lines 1..capaciteit are next to each other in the block.
bool RegelsGelijk(const returndata::ReturnData& rd, int capaciteit, const std::vector<std::uint8_t>& bytes) {
  if (capaciteit < 1) return bytes.empty();
  const std::size_t n = static_cast<std::size_t>(capaciteit) * returndata::SpecificatieRegelsBlok::kRecordSize;
  return bytes.size() == n && std::memcmp(rd.SpecificatieRegels.regel(1).data(), bytes.data(), n) == 0;
}

void NeemRegels(const returndata::ReturnData& rd, int capaciteit, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (capaciteit < 1) return;
  const std::uint8_t* van = rd.SpecificatieRegels.regel(1).data();
  bytes.assign(van, van + static_cast<std::size_t>(capaciteit) * returndata::SpecificatieRegelsBlok::kRecordSize);
}

void BerekenRubriekenOnthouden(returndata::ReturnData& rd) {
  const int capaciteit = rd.CapaciteitSpecificatieregels;
  RubriekenGeheugen& g = Geheugen();
  const bool regelsAlsVoor = g.regelsAlsVoor && HerberekeningInLatereRonde();
  g.regelsAlsVoor = false;
  // An unusual capacity or a table not made: computed as it is, unremembered.
  if (capaciteit > returndata::SpecificatieRegelsBlok::kCapaciteit || !rd.SpecificatieRegels.aangemaakt()) {
    g.gevuld = false;
    BerekenRubrieken(rd);
    return;
  }
  const int aantalRegels = std::max(capaciteit, 0);
  const std::uint8_t* huidig = rd.HuidigeSpecificatieregel.data();
  const std::size_t huidigGrootte = returndata::SpecificatieRegelsBlok::kRecordSize;
  std::vector<RubriekSleutel> sleutels = RubriekSleutels();
  if (g.gevuld && g.capaciteit == capaciteit && g.gehuwd == PartnerGehuwdOfGeregistreerd &&
      g.gemeenschap == GemeenschapVanGoederen && g.rubrieken == sleutels &&
      HuidigeRegelGelijk(huidig, g) && (regelsAlsVoor || RegelsGelijk(rd, aantalRegels, g.regelsVoor))) {
    if (!g.regelsOngewijzigd && aantalRegels > 0)
      std::memcpy(rd.SpecificatieRegels.regel(1).data(), g.regelsNa.data(), g.regelsNa.size());
    std::memcpy(rd.HuidigeSpecificatieregel.data(), g.huidigNa.data(), huidigGrootte);
    for (const auto& [k, waarde] : g.totalen) rd.RubriekTotalen.set(TellerIndex{k}, waarde);
    g.regelsAlsVoor = g.regelsOngewijzigd;
    return;
  }
  g.gevuld = false;
  g.capaciteit = capaciteit;
  g.gehuwd = PartnerGehuwdOfGeregistreerd;
  g.gemeenschap = GemeenschapVanGoederen;
  // Only lines as the last computation left them are remembered as input
  // (taken over without a copy): the next pass computes from those. Other
  // lines are computed unremembered; what they give is kept for the next
  // pass.
  bool voorBekend = false;
  if (!g.regelsOngewijzigd && RegelsGelijk(rd, aantalRegels, g.regelsNa)) {
    g.regelsVoor.swap(g.regelsNa);
    voorBekend = true;
  } else if (RegelsGelijk(rd, aantalRegels, g.regelsVoor)) {
    voorBekend = true;
  }
  g.huidigVoor.assign(huidig, huidig + huidigGrootte);
  g.regelVerwerkt = BerekenRubrieken(rd);
  // Lines that come out as they went in (a computed return) are kept once.
  g.regelsOngewijzigd = voorBekend && RegelsGelijk(rd, aantalRegels, g.regelsVoor);
  if (g.regelsOngewijzigd) {
    g.regelsNa.clear();
  } else {
    NeemRegels(rd, aantalRegels, g.regelsNa);
    if (!voorBekend) return;
  }
  g.huidigNa.assign(huidig, huidig + huidigGrootte);
  g.totalen.clear();
  for (const RubriekSleutel& s : sleutels) {
    if (s.regelsoort == 0 || s.lengteGezet == 0) continue;
    for (std::uint16_t k : s.totalen)
      if (k != 0) g.totalen.emplace_back(k, rd.RubriekTotalen.get(TellerIndex{k}));
  }
  g.rubrieken = std::move(sleutels);
  g.gevuld = true;
  g.regelsAlsVoor = g.regelsOngewijzigd;
}

}  // namespace

void BerekenEigenWoningen() {
  namespace E = returndata::TEigenWoningRec;
  auto& rd = returndata::aangifte();
  rd.HuidigEigenWoningNummer = std::clamp(rd.HuidigEigenWoningNummer, 1, static_cast<int>(E::kAantal));
  constexpr int kNederland = 0, kBuitenland = 1;
  Boedeloverzicht.wisRegel(kNederland);
  Boedeloverzicht.wisRegel(kBuitenland);
  rd.RubriekTotalen.set(RT::EigenWoningen, 0);
  for (int n = 1; n <= static_cast<int>(E::kAantal); ++n) {
    const RecordView w = rd.EigenWoningTabel.entry(n);
    const RecordView adres = w.sub(E::Adres);
    ControleerAdresMetPostcode(adres);
    const std::int32_t woz = std::max(0, w.get(E::WozJaarOverlijden));
    const std::int32_t wozVolgend = std::max(0, w.get(E::WozVolgendJaar));
    w.set(E::WozJaarOverlijden, woz);
    w.set(E::WozVolgendJaar, wozVolgend);
    w.set(E::WozGebruikt, wozVolgend > 0 && wozVolgend < woz ? wozVolgend : woz);
    w.set(E::GekapitaliseerdeCanon, checkedMul(17, w.get(E::Erfpachtcanon)));
    w.set(E::Waarde, std::max(0, checkedSub(w.get(E::WozGebruikt), w.get(E::GekapitaliseerdeCanon))));
    const RecordView splitsing = w.sub(E::Waardesplitsing);
    VerdeelWaardeGemeenschap(splitsing);
    TelDelen(adres.get(returndata::TAdresRec::InNederland) != 0 ? kNederland : kBuitenland, splitsing);
    TelOp(rd, RT::EigenWoningen, w.get(E::Waarde));
  }
}

void BerekenOnverdeeldeBoedels() {
  namespace B = returndata::TOnverdeeldeBoedelRec;
  auto& rd = returndata::aangifte();
  rd.HuidigBoedelNummer = std::clamp(rd.HuidigBoedelNummer, 1, static_cast<int>(B::kAantal));
  constexpr int kRegel = 22;
  Boedeloverzicht.wisRegel(kRegel);
  rd.RubriekTotalen.set(RT::OnverdeeldeBoedels, 0);
  for (int n = 1; n <= static_cast<int>(B::kAantal); ++n) {
    const RecordView b = rd.OnverdeeldeBoedelTabel.entry(n);
    ControleerPersoon(b.sub(B::Persoon));
    const RecordView splitsing = b.sub(B::Waardesplitsing);
    VerdeelWaardeGemeenschap(splitsing);
    TelDelen(kRegel, splitsing);
    TelOp(rd, RT::OnverdeeldeBoedels, b.get(B::Waarde));
  }
}

void BerekenHypotheken() {
  namespace H = returndata::THypotheekRec;
  auto& rd = returndata::aangifte();
  rd.HuidigHypotheekNummer = std::clamp(rd.HuidigHypotheekNummer, 1, static_cast<int>(H::kAantal));
  constexpr int kRegel = 30;
  Boedeloverzicht.wisRegel(kRegel);
  rd.RubriekTotalen.set(RT::Hypotheken, 0);
  for (int n = 1; n <= static_cast<int>(H::kAantal); ++n) {
    const RecordView h = rd.HypotheekTabel.entry(n);
    const std::int32_t stand = std::max(0, h.get(H::Stand));
    h.set(H::Stand, stand);
    const std::int32_t plusRente = std::max(0, checkedAdd(stand, h.get(H::NogTeBetalenRente)));
    h.set(H::StandPlusRente, plusRente);
    const std::int32_t uitkering = std::max(0, h.get(H::Uitkering));
    h.set(H::Uitkering, uitkering);
    h.set(H::UitkeringAanwezig, uitkering > 0 ? "j" : "");
    // A payout above the debt leaves a negative value, split as it is.
    h.set(H::Waarde, checkedSub(plusRente, uitkering));
    const RecordView splitsing = h.sub(H::Waardesplitsing);
    VerdeelWaardeGemeenschap(splitsing);
    TelDelen(kRegel, splitsing);
    TelOp(rd, RT::Hypotheken, plusRente);
  }
}

void BerekenBezit() {
  BerekenRubriekenOnthouden(returndata::aangifte());
  BerekenEigenWoningen();
  BerekenOnroerendeZaken();
  BerekenOnverdeeldeBoedels();
  BerekenOndernemingen();
  BerekenHypotheken();
  BerekenSchuldenEerderOverledenPartner();
  BerekenSchenkingenOpPapier();
}
