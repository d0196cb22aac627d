#include "returndata/calc/realestate.h"

#include <algorithm>
#include <string>

#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/lifetables.h"
#include "returndata/calc/personchecks.h"
#include "returndata/calc/tariff.h"
#include "returndata/calc/valuesplit.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrictotals.h"

using platform::checkedAdd;
using platform::checkedMul;
using platform::checkedSub;
using platform::checkedTrunc;
using returndata::RecordView;
namespace Z = returndata::TOnroerendeZaakRec;
namespace A = returndata::TAdresRec;
namespace O = returndata::TOndernemingRec;
namespace W = returndata::TWaardeSplitsing;
namespace RT = returndata::Rubriektotaal;

namespace {

// Estate-overview lines of real estate.
constexpr int kWoningNL = 2;
constexpr int kWoningBuitenland = 3;
constexpr int kOverigNL = 4;
constexpr int kOverigBuitenland = 5;
constexpr int kTotaal = 16;

// Starts from the unrented outcome and replaces it for a rented dwelling. Unrented, a WOZ value of
// 300000 with a ground rent of 1000 gives 300000 - 17 x 1000 = 283000.
void Waardeer(RecordView z) {
  const std::int32_t woz = std::max(0, z.get(Z::WozWaarde));
  const std::int32_t canon = z.get(Z::Erfpachtcanon);
  z.set(Z::WaardeNietVerhuurd, woz);
  z.set(Z::WozNaBeperking, woz);
  // These are filled only for a rented dwelling, so an entry that no longer is one would otherwise
  // keep old amounts.
  for (auto veld : {Z::WaardeVerhuurdVoorCanon, Z::WaardeVerhuurdeWoning, Z::CanonVerhuurd,
                    Z::WaardeVerhuurdNaCanon, Z::AftrekVervreemdingsbeperking})
    z.set(veld, 0);
  z.set(Z::CanonNietVerhuurd, checkedMul(17, canon));
  z.set(Z::VerhuurdDeel, 0.0L);
  // Applies to the rented part; the unrented part is multiplied by 17 whatever the tax year.
  const std::int32_t factor = Tariefjaar > 2010 ? 20 : 17;
  z.set(Z::ErfpachtFactor, factor);

  // With 'g' the whole property is valued as rented, with 'd' a share by floor area. Type '2'
  // counts as a dwelling in the overview but does not get this valuation.
  const bool verhuurd = z.is(Z::ErgVerhuurd, 'g') || z.is(Z::ErgVerhuurd, 'd');
  if (z.is(Z::ErgTypeOnroer, '1') && verhuurd) {
    const std::int32_t aftrek = z.is(Z::ErgOnVerVreemdBaar, 'j') ? 20000 : 0;
    z.set(Z::AftrekVervreemdingsbeperking, aftrek);
    // Can drop below zero, as in 15000 - 20000 = -5000; the floors on naCanon and on Waarde deal
    // with that.
    const std::int32_t woz716 = checkedSub(woz, aftrek);
    z.set(Z::WozNaBeperking, woz716);
    z.set(Z::VerhuurdDeel, 1.0L);
    if (z.is(Z::ErgVerhuurd, 'g')) {
      z.set(Z::WaardeNietVerhuurd, 0);
      z.set(Z::CanonNietVerhuurd, 0);
      z.set(Z::WaardeVerhuurdVoorCanon, woz716);
      z.set(Z::CanonVerhuurd, checkedMul(factor, canon));
    } else {
      // With a share of 0.25, 300000 after the restriction, a ground rent of 1000 and factor 20,
      // the unrented part is 225000 less 12750 and the rented part 75000 less 5000, so naCanon is
      // 70000.
      const long double deel = BegrensdeVerhouding(z.get(Z::KgVierkantMeters), z.get(Z::KgVierkantMeterstotaal));
      z.set(Z::VerhuurdDeel, deel);
      // Only the rented part's value has an addend; the others truncate the
      // product as it is.
      z.set(Z::WaardeNietVerhuurd, checkedTrunc((1.0L - deel) * woz716));
      z.set(Z::CanonNietVerhuurd, checkedTrunc((1.0L - deel) * 17.0L * canon));
      // The addend keeps a product that lands a hair below a whole euro from losing that euro when
      // truncated.
      z.set(Z::WaardeVerhuurdVoorCanon, checkedTrunc(woz716 * deel + 0.0000001L));
      z.set(Z::CanonVerhuurd, checkedTrunc(factor * deel * canon));
    }
    const std::int32_t naCanon =
        std::max(0, checkedSub(z.get(Z::WaardeVerhuurdVoorCanon), z.get(Z::CanonVerhuurd)));
    z.set(Z::WaardeVerhuurdNaCanon, naCanon);
    // With 'n' the rent plays no part; otherwise the value follows from the rent and naCanon.
    z.set(Z::WaardeVerhuurdeWoning, z.is(Z::ERgPuntenSysteem, 'n')
                                        ? WaardeTweeenzestigProcent(naCanon)
                                        : WaardeVerhuurdeWoning(z.get(Z::KgHuurbedragOnroer), naCanon));
  }
  // The ground rent of the rented part is already in naCanon, so only that of the unrented part is
  // subtracted here.
  z.set(Z::Waarde, std::max(0, checkedAdd(checkedSub(z.get(Z::WaardeNietVerhuurd), z.get(Z::CanonNietVerhuurd)),
                                          z.get(Z::WaardeVerhuurdeWoning))));
}

void Koppel(RecordView z) {
  auto& rd = returndata::aangifte();
  // Cleared before the early returns, so a removed link leaves no old name or number behind.
  z.set(Z::NaamOnderneming, "");
  z.set(Z::FiscaalNummerOnderneming, "");
  std::int32_t nummer = z.get(Z::KgTbSPandNr);
  if (nummer < 0 || nummer > 5) {
    nummer = 0;
    z.set(Z::KgTbSPandNr, 0);
  }
  if (nummer <= 0) return;
  const bool ab = z.is(Z::ErgTBSAAN, '1');
  if (!ab && !z.is(Z::ErgTBSAAN, '2')) return;
  // The link counts 1 to 5 within its own group: '1' reads entries 1 to 5, '2' entries 6 to 10, so
  // link 3 with '2' reads entry 8.
  const auto regel = rd.OndernemingTabel.entry(ab ? nummer : nummer + 5);
  const std::string naam = regel.get(O::Naam);
  z.set(Z::FiscaalNummerOnderneming, regel.get(O::Rsin));
  // The prompt for a missing name shows the link number, not the table entry.
  if (!naam.empty())
    z.set(Z::NaamOnderneming, naam);
  else
    z.set(Z::NaamOnderneming, std::string(ab ? "Vul naam in bij AB-pakket met BOR " : "Vul naam in bij onderneming ") +
                                  std::to_string(nummer));
}

void Landgoed(RecordView z, std::int32_t& aantal) {
  z.set(Z::KgLandGoedVrij, 0);
  const auto adres = z.sub(Z::Adres);
  z.set(Z::KgAdresLanderij, adres.get(A::Straat) + " " + adres.get(A::Woonplaats));
  if (!z.is(Z::ErgTypeOnroer, '3')) return;
  // Counted before the classification test, so a type '3' property with a value counts even when
  // it is neither '1' nor '2'.
  if (z.get(Z::WozWaarde) > 0) aantal = checkedAdd(aantal, 1);
  if (!z.is(Z::ErgLandgoederen, '1') && !z.is(Z::ErgLandgoederen, '2')) return;
  const std::int32_t rij1 = checkedAdd(z.get(Z::LandgoedRij1a), z.get(Z::LandgoedRij1b));
  if (z.is(Z::ErgLandgoedOpengesteld, 'j')) {
    z.set(Z::KgLandGoedVrij, std::max(0, rij1));
  } else {
    const std::int32_t rij2 = std::max(0, checkedAdd(z.get(Z::LandgoedRij2a), z.get(Z::LandgoedRij2b)));
    // Half is rounded up: 30001 gives 15001, so a rij1 of 100000 leaves 84999 exempt.
    const std::int32_t helft = checkedTrunc(static_cast<long double>(rij2) / 2.0L + 0.5L);
    z.set(Z::KgLandGoedVrij, std::max(0, checkedSub(rij1, helft)));
  }
}

}  // namespace

void BerekenOnroerendeZaken() {
  auto& rd = returndata::aangifte();
  rd.HuidigOnroerendeZaakNummer = std::clamp(rd.HuidigOnroerendeZaakNummer, 1, static_cast<int>(Z::kAantal));
  // The loop adds to these lines property by property, so they have to start empty.
  for (int regel : {kWoningNL, kWoningBuitenland, kOverigNL, kOverigBuitenland, kTotaal})
    Boedeloverzicht.wisRegel(regel);
  Boedeloverzicht.set(TBoedelOverzicht::kSom, kTotaal, 0);
  std::int32_t totaal = 0;
  std::int32_t landgoederen = 0;

  for (int n = 1; n <= static_cast<int>(Z::kAantal); ++n) {
    const RecordView z = rd.OnroerendeZaakTabel.entry(n);
    // Has to precede the reading of InNederland below, which this check sets. With 'j' the
    // postcode is not tested and counts as valid.
    ControleerAdres(z.sub(Z::Adres), !z.is(Z::GeenPostcodeTest, 'j'));
    Waardeer(z);
    const std::int32_t waarde = z.get(Z::Waarde);
    Boedeloverzicht.tel(TBoedelOverzicht::kSom, kTotaal, waarde);

    const RecordView splitsing = z.sub(Z::Waardesplitsing);
    VerdeelWaardeGemeenschap(splitsing);
    const std::int32_t prive = splitsing.get(W::PriveDeel);
    const std::int32_t gemeenschap = splitsing.get(W::GemeenschapDeel);
    Boedeloverzicht.telDelen(kTotaal, prive, gemeenschap);
    const bool woning = z.is(Z::ErgTypeOnroer, '1') || z.is(Z::ErgTypeOnroer, '2');
    const bool nederland = z.sub(Z::Adres).get(A::InNederland) != 0;
    // A property without a country code lands on a Dutch line, since the address check counts an
    // empty code as the Netherlands.
    Boedeloverzicht.telDelen(nederland ? (woning ? kWoningNL : kOverigNL) : (woning ? kWoningBuitenland : kOverigBuitenland),
                             prive, gemeenschap);
    totaal = checkedAdd(totaal, waarde);

    Koppel(z);
    Landgoed(z, landgoederen);
  }
  // Stored after the loop, so an overflow halfway leaves the previous totals in place while
  // earlier entries are already rewritten.
  rd.RubriekTotalen.set(RT::OnroerendeZaken, totaal);
  rd.RubriekTotalen.set(RT::AantalLandgoederen, landgoederen);
}
