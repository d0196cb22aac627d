/*
 * Computes the fictitious acquisitions in the records of the current return, which carry all
 * intermediate results between the steps. BerekenWoningOverdracht and BerekenVermogensOverdrachten
 * come first: they value the assets and clear the counters. The steps per acquirer then read those
 * values and add to the same counters, so running one again without the clearing counts an
 * acquirer twice. DeelWoonrechtVerkrijger has to precede BerekenFictieveVerkrijgingenVerkrijger
 * for the same acquirer, because the latter adds the divided usufruct into its totals.
 */
#include "returndata/calc/transfers.h"

#include <algorithm>
#include <string>

#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/deathdate.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/personchecks.h"
#include "foundation/dates.h"
#include "returndata/records/returndata.h"

using namespace returndata;
using platform::checkedAdd;
using platform::checkedSub;
using platform::checkedTrunc;

namespace W = TWoningOverdrachtRec;
namespace E = TVermogensOverdrachtRec;
namespace T = TWoningVruchtgebruikRec;
namespace O = TOverdrachtDeelRec;
namespace V = TVerkrijgerRec;

namespace {

// Trunc(x / 2 + 0.5): half, rounded half up.
std::int32_t Helft(std::int32_t x) { return checkedTrunc(static_cast<long double>(x) / 2 + 0.5L); }

// Used both for the dwelling's amounts and for an acquirer's payment, so that the two are compared
// on the same basis.
bool Halveren(ConstRecordView d) { return GemeenschapVanGoederen || d.is(W::ErgHelftInAanmerkingNemen, 'j'); }

}  // namespace

void BerekenWoningOverdracht() {
  ReturnData& rd = aangifte();
  ControleerAdresMetPostcode(rd.Adres(AdresNr::Woning));
  RecordView d = rd.WoningOverdracht.view();

  // These four start at 0 on every recalculation; otherwise the shares and counts of the previous
  // run would be added to.
  d.set(W::TotaalDelen, 0);
  d.set(W::ClVruchtBijVerkrijgers, 0);
  d.set(W::ClAantalmetvrucht, 0);
  d.set(W::ClBlootBijverkrijgers, 0);
  d.set(W::Waarde, std::max(0, d.get(W::Waarde)));
  d.set(W::Betaald, std::max(0, d.get(W::Betaald)));
  d.set(W::Verder, std::max(0, d.get(W::Verder)));
  d.set(W::InAanmerking, d.get(W::Verder));

  // A transfer before 2010: the value on the transfer date plus what was
  // not paid caps the amount that counts.
  if (StrTypes::DatumEerder(d.get(W::KgDatumWoningFictie), "01012010")) {
    // With Verder 300, Betaald 100 and Waarde 50, 200 is unpaid and the cap is 250, so 250 counts
    // instead of 300. With Waarde 150 the cap of 350 has no effect and 300 counts.
    const std::int32_t onbetaald = std::max(0, checkedSub(d.get(W::Verder), d.get(W::Betaald)));
    d.set(W::InAanmerking, std::min(d.get(W::Verder), checkedAdd(onbetaald, d.get(W::Waarde))));
  }

  // The target fields are filled even without halving, then with the full amounts, so later steps
  // can read them without testing the condition again.
  const bool helft = Halveren(d);
  auto kopie = [&](I32 bron, I32 doel) {
    d.set(doel, helft ? Helft(d.get(bron)) : d.get(bron));
  };
  kopie(W::Waarde, W::WaardeHelft);
  kopie(W::Betaald, W::BetaaldHelft);
  kopie(W::Verder, W::VerderHelft);
  kopie(W::InAanmerking, W::ClInAanmerkingWoning);
  d.set(W::WaardeMinDelen, d.get(W::ClInAanmerkingWoning));
}

void BerekenVermogensOverdrachten() {
  ReturnData& rd = aangifte();
  const std::string overlijden = Overlijdensdatum();
  for (int k = 1; k <= static_cast<int>(E::kAantal); ++k) {
    RecordView e = rd.VermogensOverdrachtTabel.entry(k);
    // A remission larger than the purchase price counts as nothing paid, not as a negative
    // payment.
    e.set(E::Betaald, std::max(0, checkedSub(e.get(E::Koopsom), e.get(E::Kwijtschelding))));
    long double jaren = 0.0L;
    e.set(E::FictieveRente,
          EnkelvoudigeRenteTussenDatums(e.get(E::DatumAkte), overlijden, e.get(E::Betaald), 6.0L, jaren));
    e.set(E::Jaren, jaren);
    e.set(E::BetaaldPlusRente, checkedAdd(e.get(E::Betaald), e.get(E::FictieveRente)));
    e.set(E::Vruchtgebruikwaarde, 0);
    const std::int32_t rest = std::max(0, checkedSub(e.get(E::Waarde), e.get(E::BetaaldPlusRente)));
    e.set(E::Restwaarde,
          checkedSub(checkedSub(rest, e.get(E::Schenkbelasting)), e.get(E::Overdrachtsbelasting)));
    // BerekenFictieveVerkrijgingenVerkrijger raises Aantal2 once for each acquirer who holds the
    // asset with code 'e'.
    e.set(E::Aantal2, 0);
    e.set(E::Aantal1, 0);
  }
}

void DeelWoonrechtVerkrijger(int g, int n) {
  ReturnData& rd = aangifte();
  RecordView d = rd.WoningOverdracht.view();
  RecordView t = rd.Verkrijger(g, n).sub(V::Woning);
  const std::int32_t personen = d.get(W::ClAantalmetvrucht);
  // With fewer than two persons there is nothing to divide and the amount stays as it is. The
  // share replaces the amount in the same field, so a second call would divide it again. For two
  // persons 50,001 becomes 25,001.
  if (personen >= 2 && t.get(T::ClWOningFictie) >= 1 && t.is(T::Rol, 'j')) {
    t.set(T::ClWOningFictie,
          checkedTrunc(t.get(T::ClWOningFictie) * BegrensdeVerhouding(1, personen) + 0.5L));
    d.set(W::TotaalDelen, checkedAdd(d.get(W::TotaalDelen), t.get(T::ClWOningFictie)));
  }
}

void BerekenFictieveVerkrijgingenVerkrijger(int g, int n) {
  ReturnData& rd = aangifte();
  RecordView d = rd.WoningOverdracht.view();
  RecordView r = rd.Verkrijger(g, n);
  RecordView t = r.sub(V::Woning);

  // The dwelling.
  t.set(T::Resultaat, 0);
  t.set(T::Rente, 0);
  t.set(T::BetaaldPlusRente, 0);
  // The two arrays are paired by index: each source field of the dwelling belongs to the target at
  // the same position, so they must be changed together.
  static constexpr I32 bron[] = {W::WaardeHelft,          W::BetaaldHelft,           W::VerderHelft,
                                 W::ClInAanmerkingWoning, W::ClVruchtBijVerkrijgers, W::WaardeMinDelen};
  static constexpr I32 deel[] = {T::DeelWaarde,       T::DeelBetaald,       T::DeelVerder,
                                 T::DeelInAanmerking, T::DeelVruchtgebruik, T::DeelWaardeMinDelen};
  // Every acquirer first receives the undivided amounts; only the branch for role 'e' replaces
  // them with shares.
  for (int i = 0; i < 6; ++i) t.set(deel[i], d.get(bron[i]));
  t.set(T::Betaald, std::max(0, checkedSub(t.get(T::Koopsom1), t.get(T::Koopsom2))));
  t.set(T::InAanmerking, t.get(T::Betaald));

  // Deel is the number to divide by here, so the test for at least 1 also prevents a division by
  // zero.
  if (t.is(T::Rol, 'e') && t.get(T::Deel) >= 1) {
    const std::int32_t delers = t.get(T::Deel);
    // Shares are truncated, not rounded: 100,001 divided by 3 gives 33,333. The small margin keeps
    // a quotient that should be whole from dropping to the euro below.
    for (int i = 0; i < 6; ++i)
      t.set(deel[i], checkedTrunc(static_cast<long double>(d.get(bron[i])) / delers + 0.0000001L));
    if (Halveren(d)) t.set(T::InAanmerking, Helft(t.get(T::Betaald)));
    long double jaren = 0.0L;
    t.set(T::Rente, EnkelvoudigeRenteTussenDatums(d.get(W::KgDatumWoningFictie), Overlijdensdatum(),
                                                 t.get(T::InAanmerking), 6.0L, jaren));
    t.set(T::Jaren, jaren);
    t.set(T::BetaaldPlusRente, checkedAdd(t.get(T::InAanmerking), t.get(T::Rente)));
    // A share of 100,000 with 40,000 paid and 24,000 interest leaves 36,000, from which both taxes
    // are then taken. The floor at 0 comes last, so an excess of payment or tax cannot lower the
    // acquirer's other fictitious acquisitions.
    std::int32_t rest = checkedSub(t.get(T::DeelWaardeMinDelen), t.get(T::BetaaldPlusRente));
    rest = checkedSub(checkedSub(rest, t.get(T::Schenkingsrecht)), t.get(T::Overdrachtsbelasting));
    t.set(T::Resultaat, std::max(0, rest));
    d.set(W::ClBlootBijverkrijgers, checkedAdd(d.get(W::ClBlootBijverkrijgers), 1));
  }
  t.set(T::Totaal, checkedAdd(t.get(T::ClWOningFictie), t.get(T::Resultaat)));
  r.set(V::Ficties.at(5), t.get(T::Totaal));

  // The other assets.
  std::int32_t som = 0;
  r.set(V::OverdrachtenSom, 0);
  r.set(V::AantalDelers, 0);
  for (int k = 1; k <= static_cast<int>(O::kAantal); ++k) {
    RecordView item = r.sub(V::FictieBezit, k);
    RecordView e = rd.VermogensOverdrachtTabel.entry(k);
    item.set(O::Bedrag2, 0);
    if (item.is(O::VruchtgebruikOfEigendom, 'e')) {
      // Relies on BetaaldPlusRente from BerekenVermogensOverdrachten; a stale value there would go
      // straight into this acquirer's amount.
      const std::int32_t rest =
          checkedSub(checkedSub(e.get(E::Waarde), e.get(E::Vruchtgebruikwaarde)), e.get(E::BetaaldPlusRente));
      item.set(O::Bedrag2, std::max(0, rest));
      e.set(E::Aantal2, checkedAdd(e.get(E::Aantal2), 1));
      r.set(V::AantalDelers, checkedAdd(r.get(V::AantalDelers), 1));
    }
    // Bedrag1 is only read here, so an item without code 'e' counts for that amount alone.
    item.set(O::Fictie, checkedAdd(item.get(O::Bedrag1), item.get(O::Bedrag2)));
    som = checkedAdd(som, item.get(O::Fictie));
  }
  r.set(V::OverdrachtenSom, som);
  r.set(V::Ficties.at(6), som);

  // Items 1 to 11 and 15.
  std::int32_t totaal = 0;
  // Entries 5 and 6 were stored just above and must be current before this sum; 12 to 14 are left
  // out.
  for (int k = 1; k <= 11; ++k) totaal = checkedAdd(totaal, r.get(V::Ficties.at(k)));
  totaal = checkedAdd(totaal, r.get(V::Ficties.at(15)));
  r.set(V::clFictiesVerk2, totaal);
}

void MarkeerEerdereErfenis() {
  ReturnData& rd = aangifte();
  ConstRecordView p = rd.Persoon(PersoonNr::EerdereErflater);
  // One filled name part or a date of death alone is enough to count as a person.
  const bool persoon = !p.get(TPersoonRec::Voorletters).empty() || !p.get(TPersoonRec::Tussenvoegsel).empty() ||
                       !p.get(TPersoonRec::Achternaam).empty() || !p.get(TPersoonRec::Overlijdensdatum).empty();
  const bool eerder = persoon || rd.AangifteTellers.get(Teller::WaardeEerdereErfenis) >= 1 ||
                      FictieveTotalen[12] >= 1;
  // The empty string also removes a "j" left from an earlier run once none of the conditions
  // holds.
  rd.AangifteKeuzes.set(Keuze::EerdereErfenis, eerder ? "j" : "");
}
