/*
 * Values pension and annuity lines for both the surviving partner and the acquirers with one
 * routine. Each of the two constant layouts tells WaardeerUitkering which fields to read and write
 * and which page rules apply. WaardeerUitkering stores the derived fields in the line and returns
 * a small result, which TUitkeringen::Tel adds to the receiver's totals.
 */
#include "returndata/calc/periodicbenefits.h"

#include <algorithm>
#include <exception>

#include "foundation/dates.h"
#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/valuation.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/blocks.h"

using namespace returndata;
using platform::checkedAdd;
using platform::checkedTrunc;

namespace {

// The day after a ddmmyyyy date, or empty when there is no usable date.
std::string DagNa(const std::string& datum) {
  if (datum.empty()) return {};
  try {
    // A date that cannot be advanced throws; the empty result then makes the caller value the
    // benefit for life instead of ending the calculation.
    return StrTypes::VolgendeDag(datum);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

namespace P = TPensioenRec;
namespace PU = TVerkrijgerRec::Pensioen;

// The partner's grid names only pensions "P" and annuities "L"; a line
// without a kind counts with the pensions.
constinit const TUitkeringRegel kPartnerUitkering{
    .BedragPerJaar = P::BedragPerJaar,
    .Soort = P::Soort,
    .AOfV = P::AOfV,
    .J = P::J,
    .StartOp = P::StartOp,
    .EindigtOp = P::EindigtOp,
    .Leeftijd = P::LeeftijdStart,
    .Factor = P::Factor,
    .Klasse = P::Klasse,
    .JarenMaal10000 = P::DuurMaal10000,
    .Kapitalisatie = P::Kapitalisatie,
    .AndereSoort = TUitkeringSoort::Pensioen,
    .KlemJaarbedrag = true,
    .WisLeeftijd = true,
    .FactorTekst = P::FactorTekst,
    .Geweigerd = std::nullopt,
};

// An acquirer's line without a kind counts with the annuities; only an
// acquirer can refuse a benefit ("X").
constinit const TUitkeringRegel kVerkrijgerUitkering{
    .BedragPerJaar = PU::BedragPerJaar,
    .Soort = PU::Soort,
    .AOfV = PU::AOfV,
    .J = PU::J,
    .StartOp = PU::StartOp,
    .EindigtOp = PU::EindigtOp,
    .Leeftijd = PU::Leeftijd,
    .Factor = PU::Factor,
    .Klasse = PU::Klasse,
    .JarenMaal10000 = PU::JarenMaal10000,
    .Kapitalisatie = PU::Kapitalisatie,
    .AndereSoort = TUitkeringSoort::Lijfrente,
    .KlemJaarbedrag = false,
    .WisLeeftijd = false,
    .FactorTekst = std::nullopt,
    .Geweigerd = PU::Geweigerd,
};

// A refused line arrives with value 0 but keeps its yearly amount. A refused pension of 5,000
// therefore adds 1 to Aantal and 5,000 to both Jaarbedragen and GeweigerdePensioenen, and nothing
// to Pensioenen.
void TUitkeringen::Tel(const TUitkeringWaarde& regel) {
  if (!regel.Telt) return;
  Aantal = checkedAdd(Aantal, 1);
  Jaarbedragen = checkedAdd(Jaarbedragen, regel.Jaarbedrag);
  const bool pensioen = regel.Soort == TUitkeringSoort::Pensioen;
  std::int32_t& waarde = pensioen ? Pensioenen : Lijfrenten;
  waarde = checkedAdd(waarde, regel.Waarde);
  if (regel.Geweigerd) {
    std::int32_t& geweigerd = pensioen ? GeweigerdePensioenen : GeweigerdeLijfrenten;
    geweigerd = checkedAdd(geweigerd, regel.Jaarbedrag);
  }
}

// The value, factor and class are cleared before the amount is checked, so a line whose amount
// dropped to 0 does not keep its old value.
TUitkeringWaarde WaardeerUitkering(RecordView u, const TUitkeringRegel& v, const std::string& geboren) {
  if (v.WisLeeftijd) u.set(v.Leeftijd, 0);
  u.set(v.Kapitalisatie, 0);
  u.set(v.Factor, 0);
  u.set(v.Klasse, 0);
  if (v.FactorTekst) u.set(*v.FactorTekst, "");
  if (v.KlemJaarbedrag) u.set(v.BedragPerJaar, std::max(0, u.get(v.BedragPerJaar)));

  TUitkeringWaarde uit;
  uit.Jaarbedrag = u.get(v.BedragPerJaar);
  if (uit.Jaarbedrag <= 0) return uit;
  uit.Telt = true;
  uit.Soort = u.is(v.Soort, 'p') ? TUitkeringSoort::Pensioen
              : u.is(v.Soort, 'l') ? TUitkeringSoort::Lijfrente
                                   : v.AndereSoort;

  const std::string start = u.get(v.StartOp);
  const std::int32_t leeftijd = LeeftijdOpDatum(geboren, start);
  u.set(v.Leeftijd, leeftijd);
  u.set(v.Factor, LeeftijdsFactor(leeftijd));
  // Read back from the stored factor, so the text and the number cannot differ.
  if (v.FactorTekst) u.set(*v.FactorTekst, std::to_string(u.get(v.Factor)));
  // Without a usable end date the benefit has no term: valued for life.
  const std::string na = DagNa(u.get(v.EindigtOp));
  // Counting to the day after the end date includes the end date itself: 01012020 to 31122029
  // makes ten years, stored below as 100,000.
  const long double jaren = na.empty() ? 0.0L : JarenTussenDatums(start, na);
  u.set(v.JarenMaal10000, checkedTrunc(jaren * 10000 + 0.0000001L));
  // The class of the term table exists only for a temporary benefit; a benefit for life leaves it
  // at 0.
  if (jaren > 0) {
    std::int32_t klasse = 0;
    uit.Waarde = KapitaliseerTijdelijk(uit.Jaarbedrag, leeftijd, u.is(v.J, 'j') ? "j" : "n", jaren, klasse);
    u.set(v.Klasse, klasse);
  } else {
    uit.Waarde = KapitaliseerLevenslang(uit.Jaarbedrag, leeftijd);
  }
  // Replaces the capitalised value only; the age, factor, class and term written above stay in the
  // line.
  if (u.is(v.AOfV, 'a')) uit.Waarde = uit.Jaarbedrag;
  // Tested last so that a refusal also sets a lump sum to 0. The yearly amount stays in the result
  // because Tel needs it for the refused totals.
  if (v.Geweigerd && u.is(*v.Geweigerd, 'x')) {
    uit.Geweigerd = true;
    uit.Waarde = 0;
  }
  u.set(v.Kapitalisatie, uit.Waarde);
  return uit;
}
