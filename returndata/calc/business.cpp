/*
 * Turns the figures entered for a business entry into derived amounts, written back into the same
 * record so that later steps read what earlier steps stored. A full pass runs through
 * BerekenOndernemingen: the separated private assets, the holdings without the facility, the other
 * holdings and enterprises, the column totals, and last the copies into the return's own totals.
 * Holdings and enterprises share one routine that branches on the kind of entry. That routine and
 * BerekenAPV both fill the value fields before handing the entry to
 * BerekenOndernemingVerhoudingen. The real-estate amounts and the partner flags are only read
 * here, so they must be up to date beforehand.
 */
#include "returndata/calc/business.h"

#include <algorithm>
#include <string>

#include "foundation/names.h"
#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/personchecks.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrictotals.h"
#include "returndata/records/scalarfields.h"

using platform::checkedAdd;
using platform::checkedSub;
using platform::checkedTrunc;
using returndata::I32;
using returndata::RecordView;
namespace O = returndata::TOndernemingRec;
namespace Z = returndata::TOnroerendeZaakRec;

namespace {

void CheckNummer(int n, int laatste = 40) {
  if (n < 1 || n > laatste) returndata::rangeError("business entry", n);
}

// A view on the record, not a copy: a set through it changes the return itself, and that is how
// the steps pass results to each other.
RecordView Regel(int n) { return returndata::aangifte().OndernemingTabel.entry(n); }

// Half of a community amount for the deceased, rounded half up.
std::int32_t Helft(std::int32_t bedrag) { return checkedTrunc(static_cast<long double>(bedrag) / 2.0L + 0.5L); }

// The legal-form choice (the default when empty) and its code text; a choice
// outside the kind's list leaves the code text as it was.
void Rechtsvorm(RecordView r, char standaard, const std::string& toegestaan) {
  std::string keuze = r.get(O::ErgOndVorm);
  if (keuze.empty()) {
    keuze = std::string(1, standaard);
    r.set(O::ErgOndVorm, keuze);
  }
  if (keuze.size() != 1 || toegestaan.find(keuze[0]) == std::string::npos) return;
  const char* code = "";
  switch (keuze[0]) {
    case 'n': code = "nv"; break;
    case 'b': code = "bv"; break;
    case 'e': code = "eenmansz"; break;
    case 'v': code = "vof"; break;
    case 'm': code = "maatschap"; break;
    case 'c': code = "cv"; break;
    case 'o': code = "overig"; break;
    default: return;
  }
  r.set(O::RechtsvormCode, code);
}

// The real estate made available to entry n: link kind and number.
void TelTbsPandenOp(RecordView r, char soort, int nummer) {
  auto& rd = returndata::aangifte();
  // Adds to the three sums without clearing them. BerekenOndernemingsregel sets them to 0 first;
  // without that, each recalculation would add the same properties again.
  for (int z = 1; z <= static_cast<int>(Z::kAantal); ++z) {
    const auto pand = rd.OnroerendeZaakTabel.entry(z);
    // Kind and number must both match, because the numbers overlap: number 1 with kind '1' is
    // entry 1, number 1 with kind '2' is entry 6.
    if (!pand.is(Z::ErgTBSAAN, soort) || pand.get(Z::KgTbSPandNr) != nummer) continue;
    r.set(O::TbsPanden, checkedAdd(r.get(O::TbsPanden), pand.get(Z::KGTbsPandLiq)));
    r.set(O::TbsPriveDeel, checkedAdd(r.get(O::TbsPriveDeel), pand.get(Z::PriveDeel)));
    r.set(O::TbsGemeenschapDeel, checkedAdd(r.get(O::TbsGemeenschapDeel), pand.get(Z::GemeenschapDeel)));
  }
}

// Overwrites a negative amount in the record with 0, so every later reader sees the floored value
// too.
void Max0(RecordView r, I32 veld) { r.set(veld, std::max(0, r.get(veld))); }

}  // namespace

// The total entries 14-19 and the unused 20 match none of these tests, so kind-specific branches
// pass them by.
bool IsABMetBOR(int n) { return n >= 1 && n <= 5; }
bool IsOndernemingsregel(int n) { return n >= 6 && n <= 10; }
bool IsAPV(int n) { return n >= 11 && n <= 13; }
bool IsABZonderBOR(int n) { return n >= 21 && n <= 40; }
bool IsABRegel(int n) { return IsABMetBOR(n) || IsABZonderBOR(n); }
bool IsBedrijfsregel1Tot13(int n) { return n >= 1 && n <= 13; }

void ControleerFiscaalNummerOnderneming(int n) {
  CheckNummer(n);
  const RecordView r = Regel(n);
  // Cleared first, so that a number that has been removed does not keep its old mark.
  r.set(O::RsinMerk, "");
  const std::string nummer = r.get(O::Rsin);
  if (!nummer.empty()) r.set(O::RsinMerk, ElfProefAlgemeen(nummer) ? "v" : "??");
}

void TelOndernemingsveldOp(int k) {
  if (k < 1 || k > 80) returndata::rangeError("business amount", k);
  const I32 veld = O::Bedragen.at(static_cast<std::size_t>(k));
  // The table is looked up once for the 40 entries.
  auto& tabel = returndata::aangifte().OndernemingTabel;
  // Reads detail entries only, never a total, so repeating the call overwrites the totals with the
  // same sums instead of piling them up.
  auto som = [&](int van, int tot) {
    std::int32_t s = 0;
    for (int n = van; n <= tot; ++n) s = checkedAdd(s, tabel.entry(n).get(veld));
    return s;
  };
  const std::int32_t t14 = som(1, 5);
  const std::int32_t t15 = som(6, 10);
  const std::int32_t t17 = som(11, 13);
  // 16 is holdings with the facility plus enterprises, and 18 adds the private assets to that. The
  // holdings without the facility stay outside both and are found only in 19.
  const std::int32_t t16 = checkedAdd(t14, t15);
  tabel.entry(14).set(veld, t14);
  tabel.entry(15).set(veld, t15);
  tabel.entry(16).set(veld, t16);
  tabel.entry(17).set(veld, t17);
  tabel.entry(18).set(veld, checkedAdd(t16, t17));
  tabel.entry(19).set(veld, som(21, 40));
}

// Reads WaardeOnderneming, ObjectiefGoing and ObjectiefLiquidatie, which the caller must have
// filled. With 400 going, 500 liquidation and a value of 500, the excess is 100 and 400 remains.
// If the limit is at least 400, that is fully exempt, nothing lies above it, and the total exempt
// amount is 500.
void BerekenOndernemingVerhoudingen(int n) {
  CheckNummer(n);
  const RecordView r = Regel(n);
  const std::int32_t overschot = std::max(0, checkedSub(r.get(O::ObjectiefLiquidatie), r.get(O::ObjectiefGoing)));
  r.set(O::Liquidatieoverschot, overschot);
  // Any excess gives "L", even when the going value is positive as well; with neither the mark is
  // empty.
  r.set(O::Waardemerk, overschot >= 1 ? "L" : r.get(O::ObjectiefGoing) >= 1 ? "G" : "");
  const std::int32_t bor = r.get(O::WaardeOnderneming);
  const std::int32_t zonder = std::max(0, checkedSub(bor, overschot));
  r.set(O::BorZonderOverschot, zonder);
  const std::int32_t vrij = std::min(zonder, GrensOndernemingsvrijstelling);
  r.set(O::VolledigVrijgesteld, vrij);
  const std::int32_t vrijPlus = checkedAdd(vrij, overschot);
  r.set(O::VrijPlusOverschot, vrijPlus);
  const std::int32_t boven = checkedSub(bor, vrijPlus);
  r.set(O::BorBovenVrijstelling, boven);
  // The exempt part above the limit is rounded up.
  const std::int32_t vrijBoven =
      checkedTrunc(static_cast<long double>(boven) * PercentageOndernemingsvrijstelling + 0.9999L);
  r.set(O::VrijBoven, vrijBoven);
  // Taken as the remainder rather than rounded by itself, so the exempt and taxable parts add up
  // exactly to the amount above the limit.
  r.set(O::BelastBoven, checkedSub(boven, vrijBoven));
  const std::int32_t totaal = checkedAdd(checkedAdd(overschot, vrij), vrijBoven);
  r.set(O::TotaalVrijgesteldBor, totaal);
  r.set(O::KGPercONDbijBof, PercentageMax100(r.get(O::BelastBoven), bor));
  r.set(O::AandeelVrijgesteld, BegrensdeVerhouding(totaal, bor));
  // These three are sums over the acquirers' shares. They restart at 0 here and
  // TelOndernemingAandelenOp fills them, so it has to run after this step.
  r.set(O::TotaalVerkregen, 0);
  r.set(O::TotaalVrijgesteld, 0);
  r.set(O::TotaalGeconserveerd, 0);
}

// The order matters throughout: value, deceased's and partner's parts, estate value, private and
// community split, latent tax, and then the facility base, each reading fields set just before it.
void BerekenOndernemingsregel(int n) {
  CheckNummer(n);
  const RecordView r = Regel(n);
  const bool houding = IsABRegel(n);
  const bool onderneming = IsOndernemingsregel(n);

  ControleerAdresMetPostcode(r.sub(O::Adres));
  ControleerFiscaalNummerOnderneming(n);

  // Some of these are sums and others are set only under a condition, so old values would
  // otherwise survive. Entries 21-40 skip the n <= 10 block below and keep 0 in the value fields.
  for (I32 veld : {O::TbsPanden, O::VijfProcentGoing, O::VijfProcentLiquidatie, O::ToeslagGoing,
                   O::ToeslagLiquidatie, O::ObjectiefGoing, O::ObjectiefLiquidatie, O::WaardeOnderneming,
                   O::TbsPriveDeel, O::TbsGemeenschapDeel})
    r.set(veld, 0);
  Max0(r, O::kgOndBeleggingsvermogenErfenis);
  Max0(r, O::kgOndBeleggingsvermogen);

  // The value used is taken before the holdings' values are clamped.
  r.set(O::Waarde, std::max(r.get(O::KgGoingOND), r.get(O::KgLiquidatieOND)));
  r.set(O::WaardeMinBelegging, checkedSub(r.get(O::Waarde), r.get(O::kgOndBeleggingsvermogen)));

  if (houding) {
    Rechtsvorm(r, 'b', "nb");
    for (I32 veld : {O::KgONDPartner, O::DeelOverledene, O::KgGoingOND, O::KgLiquidatieOND}) Max0(r, veld);
    if (IsABMetBOR(n)) TelTbsPandenOp(r, '1', n);
  } else if (onderneming) {
    Rechtsvorm(r, 'e', "evmco");
    // The whole value less what belongs to others; the partner's part comes off further down if
    // there is community property. Unlike a holding's, an enterprise's values are not floored at
    // 0.
    r.set(O::DeelOverledene, checkedSub(r.get(O::Waarde), r.get(O::KgONDDeelAnderen)));
    r.set(O::StilleReservesNaAnderen, checkedSub(r.get(O::KgOndStilleReserves1), r.get(O::KgOndStilleReserves2)));
    r.set(O::StilleReservesNalatenschap, r.get(O::StilleReservesNaAnderen));
    // Properties number the enterprises from 1, so entry 6 looks for number 1 and entry 10 for
    // number 5.
    TelTbsPandenOp(r, '2', n - 5);
  }

  if (n <= 10) {
    const bool metToeslag = IsABMetBOR(n);
    std::int32_t toeslag = 0;
    r.set(O::VijfProcentGoing,
          OverschotPlusVijfProcent(r.get(O::KgGoingOND), r.get(O::kgOndBeleggingsvermogen), metToeslag, toeslag));
    r.set(O::ToeslagGoing, toeslag);
    r.set(O::ObjectieveOnderneming, checkedSub(r.get(O::KgGoingOND), r.get(O::kgOndBeleggingsvermogen)));
    r.set(O::ObjectiefGoing, checkedAdd(r.get(O::VijfProcentGoing), r.get(O::TbsPanden)));
    r.set(O::WaardeOnderneming, r.get(O::ObjectiefGoing));
    r.set(O::BeleggingAlsOndernemingsvermogen, toeslag);
    // The going figures stand unless liquidation is strictly higher. On a tie the liquidation
    // fields keep the 0 set above.
    if (r.get(O::KgLiquidatieOND) > r.get(O::KgGoingOND)) {
      r.set(O::VijfProcentLiquidatie, OverschotPlusVijfProcent(r.get(O::KgLiquidatieOND),
                                                                r.get(O::kgOndBeleggingsvermogen), metToeslag, toeslag));
      r.set(O::ToeslagLiquidatie, toeslag);
      r.set(O::ObjectieveOnderneming, checkedSub(r.get(O::KgLiquidatieOND), r.get(O::kgOndBeleggingsvermogen)));
      r.set(O::ObjectiefLiquidatie, checkedAdd(r.get(O::VijfProcentLiquidatie), r.get(O::TbsPanden)));
      r.set(O::WaardeOnderneming, r.get(O::ObjectiefLiquidatie));
      r.set(O::BeleggingAlsOndernemingsvermogen, toeslag);
    }
  }

  // The outcome without community property: no partner's part and a fraction of 0 in 10000, so the
  // formulas below need no separate case.
  r.set(O::PartnerInGemeenschap, 0);
  r.set(O::DeelInclPartner, r.get(O::DeelOverledene));
  r.set(O::DeelInclPartner2, r.get(O::DeelOverledene));
  r.set(O::TellerPartner, 0);
  r.set(O::NoemerPartner, 10000);

  if (PartnerGehuwdOfGeregistreerd && GemeenschapVanGoederen) {
    r.set(O::PartnerInGemeenschap, r.get(O::KgONDPartner));
    // The two kinds work in opposite directions. An enterprise of 1000 with 200 for others and 300
    // for the partner gives 800 including the partner and 500 for the deceased. A holding starts
    // from the entered 500 and adds 300 to reach 800.
    if (onderneming) {
      r.set(O::StillePartnerKopie, r.get(O::KgOndStilPartner));
      r.set(O::StilleReservesNalatenschap,
            checkedSub(r.get(O::StilleReservesNaAnderen), r.get(O::StillePartnerKopie)));
      r.set(O::DeelInclPartner, checkedSub(r.get(O::Waarde), r.get(O::KgONDDeelAnderen)));
      r.set(O::DeelOverledene, checkedSub(r.get(O::DeelInclPartner), r.get(O::KgONDPartner)));
    } else if (houding) {
      r.set(O::DeelInclPartner, checkedAdd(r.get(O::DeelOverledene), r.get(O::PartnerInGemeenschap)));
    }
    r.set(O::DeelInclPartner2, r.get(O::DeelInclPartner));
    std::int32_t teller = 0, noemer = 0;
    BreukPer10000(teller, noemer, r.get(O::PartnerInGemeenschap), r.get(O::Waarde));
    r.set(O::TellerPartner, teller);
    r.set(O::NoemerPartner, noemer);
  }

  // Still includes the partner's part and can be negative, which the split and the facility base
  // below both test for.
  const std::int32_t inNalatenschap = checkedSub(r.get(O::DeelInclPartner2), r.get(O::KgONDOvergenomen));
  r.set(O::InNalatenschap, inNalatenschap);
  {
    std::int32_t teller = 0, noemer = 0;
    BreukPer10000(teller, noemer, r.get(O::DeelOverledene), r.get(O::Waarde));
    r.set(O::TellerOverledene, teller);
    r.set(O::NoemerOverledene, noemer);
  }

  // Split over private and community property.
  r.set(O::PriveDeel, inNalatenschap);
  r.set(O::TweedeKolom, inNalatenschap);
  r.set(O::GemeenschapDeel, 0);
  r.set(O::WaardeVoorErfenis, inNalatenschap);
  // The entered correction is the private part under community of property and the community part
  // otherwise. With 1000 in the estate and a correction of 300, the first gives 300 private plus
  // half of 700, so 650; the second gives 700 private plus half of 300, so 850.
  if (PartnerGehuwdOfGeregistreerd) {
    const std::int32_t eerste = r.get(O::KgONDCorrectieBEdrag);
    // Capped at the estate value unless that is negative; there the entered amount stands. The
    // rest is a subtraction, so the two parts always add up to the estate value: -100 with 30
    // leaves -130.
    const std::int32_t deel = inNalatenschap < 0 ? eerste : std::min(eerste, inNalatenschap);
    const std::int32_t rest = checkedSub(inNalatenschap, deel);
    r.set(O::TweedeKolom, rest);
    if (GemeenschapVanGoederen) {
      r.set(O::PriveDeel, deel);
      r.set(O::GemeenschapDeel, rest);
    } else {
      r.set(O::GemeenschapDeel, deel);
      r.set(O::PriveDeel, rest);
    }
    r.set(O::WaardeVoorErfenis, checkedAdd(r.get(O::PriveDeel), Helft(r.get(O::GemeenschapDeel))));
  }

  // Must be set before the latent tax, which is scaled by it further down.
  r.set(O::KGAAndeelErfenis, BegrensdeVerhouding(r.get(O::WaardeVoorErfenis), inNalatenschap));
  r.set(O::PercentageOverledene, PercentageTweeDecimalen(r.get(O::DeelOverledene), r.get(O::Waarde)));
  r.set(O::PercentagePartner, PercentageTweeDecimalen(r.get(O::PartnerInGemeenschap), r.get(O::Waarde)));
  r.set(O::KGPercONDbijBof, 0.0L);

  // This call sets KGPercONDbijBof again for entries 1-13, so the reset to 0 has to come before
  // it.
  if (IsBedrijfsregel1Tot13(n))
    BerekenOndernemingVerhoudingen(n);
  else if (IsABZonderBOR(n))
    r.set(O::Liquidatieoverschot, std::max(0, checkedSub(r.get(O::ObjectiefLiquidatie), r.get(O::ObjectiefGoing))));

  // Latent income tax.
  for (I32 veld : {O::Latentie, O::LatentieNalatenschap, O::KGFORKolom2, O::LatentiePlusFOR}) r.set(veld, 0);
  // Without 'j' the latent tax stays 0 for both kinds, though a holding's base is still recorded.
  const bool latentie = r.is(O::ErgVoortzettenOnderneming, 'j');
  if (houding) {
    const std::int32_t grondslag =
        std::max(0, checkedSub(checkedAdd(inNalatenschap, r.get(O::KgVerkrijgingprijs2)), r.get(O::KgVerkrijgingprijs1)));
    r.set(O::LatentieGrondslag, grondslag);
    if (latentie) r.set(O::Latentie, AfgerondOmhoogMaalJaarfactor(grondslag, 1.0L));
  }
  // Uses the hidden reserves after the partner's share has been taken off above, so it cannot move
  // ahead of the community block.
  if (onderneming && latentie) {
    r.set(O::Latentie, AfgerondOmhoog20Procent(r.get(O::StilleReservesNalatenschap), 1.0L));
    if (PartnerGehuwdOfGeregistreerd) r.set(O::KGFORKolom2, AfgerondOmhoog30Procent(r.get(O::KGFORKolom1), 1.0L));
  }
  // Rounded half up: 101 at a ratio of 0.65 is 65.65, plus 0.5 is 66.15, stored as 66.
  r.set(O::LatentieNalatenschap,
        checkedTrunc(static_cast<long double>(r.get(O::Latentie)) * r.get(O::KGAAndeelErfenis) + 0.5L));
  if (onderneming && latentie)
    r.set(O::LatentiePlusFOR, checkedAdd(r.get(O::LatentieNalatenschap), r.get(O::KGFORKolom2)));

  // Facility base.
  r.set(O::BorBasis, checkedSub(inNalatenschap, r.get(O::kgOndBeleggingsvermogenErfenis)));
  r.set(O::TbsAandeelOverledene, checkedAdd(r.get(O::TbsPriveDeel), Helft(r.get(O::TbsGemeenschapDeel))));
  // With a partner and a positive estate value, only the private part and half the community part
  // count. For 300 private, 700 community and 50 of investments, the base goes from 950 to 600.
  if (PartnerGehuwdOfGeregistreerd && inNalatenschap >= 1)
    r.set(O::BorBasis, checkedSub(checkedAdd(r.get(O::PriveDeel), Helft(r.get(O::GemeenschapDeel))),
                                  r.get(O::kgOndBeleggingsvermogenErfenis)));
  // The investments are added back for the helper because BorBasis already has them deducted.
  // Enterprises, and holdings without a positive base, keep 0.
  r.set(O::ToeslagBeleggingErfenis, 0);
  if (houding && r.get(O::BorBasis) > 0)
    r.set(O::ToeslagBeleggingErfenis,
          VijfProcentOverschot(checkedAdd(r.get(O::BorBasis), r.get(O::kgOndBeleggingsvermogenErfenis)),
                               r.get(O::kgOndBeleggingsvermogenErfenis)));
  r.set(O::BorGrondslag, checkedAdd(checkedAdd(r.get(O::BorBasis), r.get(O::ToeslagBeleggingErfenis)),
                                    r.get(O::TbsAandeelOverledene)));
}

// A shorter path than for other entries: no partner split, latent tax or real estate, and the
// deceased's entered part serves directly as the facility base. The value fields are set before
// the closing call, which reads them.
void BerekenAPV() {
  auto& rd = returndata::aangifte();
  rd.HuidigAPVNummer = std::clamp(rd.HuidigAPVNummer, 11, 13);
  for (int n = 11; n <= 13; ++n) {
    const RecordView r = Regel(n);
    Rechtsvorm(r, 'o', "evmcnbo");
    ControleerAdresMetPostcode(r.sub(O::Adres));
    r.set(O::Waarde, std::max(r.get(O::KgGoingOND), r.get(O::KgLiquidatieOND)));
    r.set(O::WaardeMinBelegging, r.get(O::Waarde));
    r.set(O::WaardeOnderneming, r.get(O::Waarde));
    r.set(O::ObjectiefGoing, r.get(O::KgGoingOND));
    r.set(O::ObjectiefLiquidatie, r.get(O::KgLiquidatieOND));
    r.set(O::BorBasis, r.get(O::DeelOverledeneAPV));
    r.set(O::BorGrondslag, r.get(O::DeelOverledeneAPV));
    ControleerFiscaalNummerOnderneming(n);
    BerekenOndernemingVerhoudingen(n);
  }
}

void BerekenOndernemingen() {
  auto& rd = returndata::aangifte();
  rd.HuidigABNummer = std::clamp(rd.HuidigABNummer, 1, 5);
  rd.HuidigABZonderNummer = std::clamp(rd.HuidigABZonderNummer, 21, 40);
  rd.HuidigOndernemingNummer = std::clamp(rd.HuidigOndernemingNummer, 6, 10);
  // Display numbers start at 1 within each kind, so entry 21 shows as 1 and entry 6 as 1. They
  // follow the clamps, which keeps them within 1-20 and 1-5.
  rd.ABZonderToonNummer = rd.HuidigABZonderNummer - 20;
  rd.OndernemingToonNummer = rd.HuidigOndernemingNummer - 5;
  BerekenAPV();
  for (int n = 21; n <= 40; ++n) BerekenOndernemingsregel(n);
  for (int n = 1; n <= 10; ++n) BerekenOndernemingsregel(n);
  // Runs once all entries are final, and before the lines below, which copy from the total entries
  // it fills.
  for (int k = 1; k <= 79; ++k) TelOndernemingsveldOp(k);

  namespace RT = returndata::Rubriektotaal;
  namespace T = returndata::Teller;
  rd.AangifteTellers.set(T::OndernemingInNalatenschap, Regel(16).get(O::InNalatenschap));
  // Adds 16 and 19, so this counter covers enterprises and both kinds of holdings, while the
  // private assets in 17 stay out.
  rd.AangifteTellers.set(T::OndernemingDeelInclPartner,
                         checkedAdd(Regel(16).get(O::DeelInclPartner2), Regel(19).get(O::DeelInclPartner2)));
  rd.RubriekTotalen.set(RT::ABMetBOR, Regel(14).get(O::Waarde));
  rd.RubriekTotalen.set(RT::ABZonderBOR, Regel(19).get(O::Waarde));
  rd.RubriekTotalen.set(RT::ABZonderBOROvergenomen, Regel(19).get(O::KgONDOvergenomen));
  rd.RubriekTotalen.set(RT::Ondernemingsvermogen, Regel(15).get(O::Waarde));
}
