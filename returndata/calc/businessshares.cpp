#include "returndata/calc/businessshares.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/counters_p.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"

using namespace returndata;
using platform::checkedAdd;
using platform::checkedSub;
using platform::checkedTrunc;

namespace S = TBedrijfsopvolgingRec;
namespace D = TOvernameRec;
namespace B = TOndernemingRec;

namespace {

namespace V = TVerkrijgerRec;

// Most records hold no share in most entries: without anything acquired
// every ratio is 0, and so is every figure that follows from one, whatever
// the business entry holds (its latent tax is a whole amount, so times the
// ratio 0 it gives 0). True when share s holds nothing and has been valued
// here; false, with nothing written, otherwise.
bool WaardeerLeegAandeel(RecordView deel, RecordView aandeel) {
  static_assert(std::is_same_v<decltype(B::LatentieNalatenschap), const I32>, "a whole amount");
  const RecordView d = deel.slice(0, D::kSize);
  const RecordView s = aandeel.slice(0, S::kSize);
  if (s.get(S::Verkregen) != 0 || s.get(S::BelegdKwalificerend) != 0 || s.get(S::TbsPanden) != 0) return false;
  const bool vrijstelling = s.is(S::VerzoektVrijstelling, 'j');
  const std::int32_t naAftrek = checkedSub(0, d.get(D::Betaald));
  // The image of +0.0 is ten zero bytes (stored without the extended
  // store, which stalls).
  std::memset(s.ptr(S::Aandeelverhouding), 0, Ext80::kSize);
  std::memset(s.ptr(S::LatentieVerhouding), 0, Ext80::kSize);
  s.set(S::Totaal, 0);
  s.set(S::NaAftrek, naAftrek);
  s.set(S::NaVrijstelling, naAftrek);
  s.set(S::Geconserveerd, 0);
  s.set(S::MaximaleVrijstelling, 0);
  s.set(S::Vrijgesteld, 0);
  s.set(S::VrijstellingsBasis, 0);
  s.set(S::Latentie, 0);
  const std::int32_t voorBor = std::max(0, checkedAdd(s.get(S::CorrectieLatentie), d.get(D::ClLatFOr)));
  s.set(S::LatentieVoorBor, voorBor);
  s.set(S::VerrekenbareLatentie, voorBor);
  if (vrijstelling) {
    d.set(D::Restwaarde, std::max(0, naAftrek));
    s.set(S::VerrekenbareLatentie, 0);
  }
  return true;
}

// The share that holds something.
void WaardeerAandeel(RecordView deel, ConstRecordView onderneming, RecordView aandeel) {
  const RecordView d = deel.slice(0, D::kSize);
  const ConstRecordView b = onderneming.slice(0, B::kSize);
  const RecordView s = aandeel.slice(0, S::kSize);
  const std::int32_t verkregen = s.get(S::Verkregen);
  const bool vrijstelling = s.is(S::VerzoektVrijstelling, 'j');

  s.set(S::Totaal, std::max(0, checkedAdd(checkedAdd(verkregen, s.get(S::BelegdKwalificerend)),
                                          s.get(S::TbsPanden))));
  s.set(S::Aandeelverhouding, BegrensdeVerhouding(s.get(S::Totaal), b.get(B::WaardeOnderneming)));

  s.set(S::NaAftrek, checkedSub(s.get(S::Totaal), d.get(D::Betaald)));
  s.set(S::NaVrijstelling, s.get(S::NaAftrek));
  s.set(S::Geconserveerd, 0);
  s.set(S::MaximaleVrijstelling, 0);
  s.set(S::Vrijgesteld, 0);
  s.set(S::VrijstellingsBasis, 0);

  if (s.get(S::Totaal) > 0) {
    if (vrijstelling) {
      // Rounded up: 0.9999 added before truncation.
      s.set(S::MaximaleVrijstelling,
            checkedTrunc(b.get(B::TotaalVrijgesteldBor) * s.get(S::Aandeelverhouding) + 0.9999L));
      s.set(S::Vrijgesteld, std::min(s.get(S::NaAftrek), s.get(S::MaximaleVrijstelling)));
      s.set(S::VrijstellingsBasis, checkedTrunc(verkregen * b.get(B::AandeelVrijgesteld) + 0.9999L));
    }
    if (s.is(S::Conserverend, 'j'))
      s.set(S::Geconserveerd, checkedSub(s.get(S::NaAftrek), s.get(S::Vrijgesteld)));
  }
  s.set(S::NaVrijstelling, checkedSub(s.get(S::NaAftrek), s.get(S::Vrijgesteld)));

  s.set(S::LatentieVerhouding, BegrensdeVerhouding(verkregen, b.get(B::BorBasis)));
  s.set(S::Latentie, checkedTrunc(b.get(B::LatentieNalatenschap) * s.get(S::LatentieVerhouding) + 0.5L));

  s.set(S::LatentieVoorBor,
        std::max(0, checkedAdd(checkedAdd(s.get(S::Latentie), s.get(S::CorrectieLatentie)), d.get(D::ClLatFOr))));
  s.set(S::VerrekenbareLatentie, s.get(S::LatentieVoorBor));
  if (vrijstelling) {
    d.set(D::Restwaarde,
          std::max(0, checkedSub(checkedSub(verkregen, s.get(S::VrijstellingsBasis)), d.get(D::Betaald))));
    // The latent tax in proportion to what the exemption leaves, rounded up
    // (0.999 added).
    s.set(S::VerrekenbareLatentie,
          checkedTrunc(s.get(S::LatentieVoorBor) * BegrensdeVerhouding(d.get(D::Restwaarde), std::max(0, verkregen)) +
                       0.999L));
  }
}

// Share s of entry k with its context d and entry b. Each step cuts the
// views it reads to their records' sizes (every caller passes such
// records), so its field checks are decided when compiling.
inline void Waardeer(int k, RecordView d, ConstRecordView b, RecordView s) {
  if (k >= 11) s.set(S::CorrectieLatentie, 0);
  if (!WaardeerLeegAandeel(d, s)) WaardeerAandeel(d, b, s);
}

}  // namespace

void BerekenOndernemingAandeel(int k, RecordView d, ConstRecordView b, RecordView s) { Waardeer(k, d, b, s); }

void BerekenOndernemingsaandelenVerkrijger(ReturnData& rd, RecordView record) {
  const RecordView r = record.slice(0, V::kSize);  // checks decided when compiling
  r.set(V::ClVrijONdern, 0);
  r.set(V::Latentie, 0);
  r.set(V::LatentieTerug, 0);
  r.set(V::Geconserveerd, 0);
  for (int k = 1; k <= 13; ++k) {
    RecordView context = r.sub(V::Overnames, k);
    RecordView aandeel = r.sub(V::Bedrijfsopvolging, k);
    context.set(D::ClLatFOr, 0);
    Waardeer(k, context, rd.OndernemingTabel.entry(k), aandeel);
    Tel(r, V::ClVrijONdern, aandeel.get(S::Vrijgesteld));
    Tel(r, V::Latentie, aandeel.get(S::VerrekenbareLatentie));
    Tel(r, V::LatentieTerug, aandeel.get(S::Latentie));
    Tel(r, V::Geconserveerd, aandeel.get(S::Geconserveerd));
  }
}

namespace {

constexpr int kEntries = 13;

// The totals of one business entry over the shares held in it.
struct AandeelTotalen {
  std::int32_t verkregen = 0, vrijgesteld = 0, geconserveerd = 0, vrijstelling = 0, conserverend = 0;
};

void TelAandeelOp(AandeelTotalen& t, ConstRecordView aandeel) {
  const ConstRecordView s = aandeel.slice(0, S::kSize);  // checks decided when compiling
  const std::int32_t totaal = s.get(S::Totaal);
  t.verkregen = checkedAdd(t.verkregen, totaal);
  t.vrijgesteld = checkedAdd(t.vrijgesteld, s.get(S::Vrijgesteld));
  t.geconserveerd = checkedAdd(t.geconserveerd, s.get(S::Geconserveerd));
  if (totaal > 0) {
    if (s.is(S::VerzoektVrijstelling, 'j') && s.get(S::MaximaleVrijstelling) > 0)
      t.vrijstelling = checkedAdd(t.vrijstelling, 1);
    if (s.is(S::Conserverend, 'j')) t.conserverend = checkedAdd(t.conserverend, 1);
  }
}

// Adds the first thirteen records of a row of share records (the partner's
// table, or the list in an acquirer record) to the totals of entries
// 1..13, each to its own entry.
void TelAandelenOp(AandeelTotalen (&totalen)[kEntries + 1], ConstRecordView rij) {
  const ConstRecordView aandelen = rij.slice(0, kEntries * S::kSize);  // checks decided when compiling
  for (int k = 1; k <= kEntries; ++k)
    TelAandeelOp(totalen[k], aandelen.slice(static_cast<std::size_t>(k - 1) * S::kSize, S::kSize));
}

}  // namespace

void TelOndernemingAandelenOp() {
  ReturnData& rd = aangifte();
  AandeelTotalen totalen[kEntries + 1];
  // Each entry adds the partner's share first, then the records in their
  // order; the records are read once, each with all thirteen of its shares.
  if (PartnerIsVerkrijger)
    TelAandelenOp(totalen, ConstRecordView(rd.BedrijfsopvolgingTabel.data(), rd.BedrijfsopvolgingTabel.kSize));
  for (int n = 1; n < VerkrijgerTabelBlok::kNummers; ++n)
    for (int g = 0; g < VerkrijgerTabelBlok::kLijsten; ++g) {
      ConstRecordView r = rd.Verkrijger(g, n);
      TelAandelenOp(totalen, r.slice(V::Bedrijfsopvolging.off, V::Bedrijfsopvolging.kSize));
    }
  for (int k = 1; k <= kEntries; ++k) {
    RecordView b = rd.OndernemingTabel.entry(k);
    b.set(B::TotaalVerkregen, totalen[k].verkregen);
    b.set(B::TotaalVrijgesteld, totalen[k].vrijgesteld);
    b.set(B::TotaalGeconserveerd, totalen[k].geconserveerd);
    b.set(B::AantalVrijstelling, totalen[k].vrijstelling);
    b.set(B::AantalConserverend, totalen[k].conserverend);
  }
}
