/*
 * Adds up the figures of the partner and the acquirers into the return's closing counters and into
 * the totals per kind of fictitious acquisition. Both counts clear their sums first, walk records
 * 1 to 199 of lists 0 and 1, and take the partner's figures from separate counters and tables when
 * PartnerIsVerkrijger is set. Results go to AangifteTellers and to globals outside the return, so
 * an overflow halfway leaves them partly filled.
 */
#include "returndata/calc/returntotals.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <string>

#include "platform/checked.h"
#include "returndata/calc/business.h"
#include "returndata/calc/counters_p.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"

using namespace returndata;
using platform::checkedAdd;
using platform::checkedSub;

long double SomErfdeelBreuken = 0.0L;

namespace {

namespace V = TVerkrijgerRec;

// Whether the listed name holds more than control characters and blanks:
// whether any of its characters lies above the blank.
bool HeeftNaam(ConstRecordView r) {
  const std::string_view naam = r.tekst(V::Naam);
  // The cast matters for bytes above 127, such as accented letters: as signed chars they would be
  // negative and compare below the blank. An empty name gives false.
  return std::any_of(naam.begin(), naam.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

// Counts one person in the person counters. A skipped person goes to 104 instead of 103 and stays
// out of 105, but the legacies and share fraction still count. Three persons with 1/3 each bring
// the fraction sum to about 1; a denominator of 0 adds nothing, which also avoids dividing by
// zero.
void TelPersoon(Tellers& t, ConstRecordView r) {
  const bool overslaan = r.is(V::Overslaan, 'j');
  t.plus(overslaan ? 104 : 103);
  if (r.get(V::clTotLegaat) > 0) t.plus(106);
  if (r.get(V::Legaten2) > 0) t.plus(108);
  if (r.is(V::HeeftGemarkeerdeLegaten, 'j')) t.plus(107);
  if (r.get(V::ErfdeelNoemer) > 0)
    SomErfdeelBreuken += static_cast<long double>(r.get(V::ErfdeelTeller)) / r.get(V::ErfdeelNoemer);
  if (!overslaan && checkedAdd(r.get(V::clTotLegaat), r.get(V::Legaten2)) > 0) t.plus(105);
}

}  // namespace


// Reads counters 82, 156 and 181, and for the partner also 116, 117, 133, 134, 136, 166 and 219,
// so the steps that write those must have run before.
void TelAangifteTotalenOp() {
  ReturnData& rd = aangifte();
  auto& tel = rd.AangifteTellers;
  Tellers t{tel};
  for (int k = 103; k <= 108; ++k) tel.set(k, 0);
  SomErfdeelBreuken = 0.0L;
  std::int32_t s2 = 0, s3 = 0, s4 = 0;

  if (PartnerIsVerkrijger) {
    s2 = tel.get(133);
    s3 = tel.get(166);
    s4 = tel.get(134);
    const bool overslaan = rd.AangifteKeuzes.get(Keuze::OverslaanLangstlevende) == "j";
    t.plus(overslaan ? 104 : 103);
    if (tel.get(219) > 0) t.plus(106);
    if (tel.get(136) > 0) t.plus(108);
    if (rd.AangifteKeuzes.get(Keuze::Keuze15) == "j") t.plus(107);
    if (tel.get(117) > 0) SomErfdeelBreuken += static_cast<long double>(tel.get(116)) / tel.get(117);
    if (!overslaan && checkedAdd(tel.get(219), tel.get(136)) > 0) t.plus(105);
  }

  for (int n = 1; n <= 199; ++n) {
    ConstRecordView a = rd.Verkrijger(0, n);
    ConstRecordView p = rd.Verkrijger(1, n);
    s2 = checkedAdd(s2, checkedAdd(a.get(V::Tussensom2), p.get(V::Tussensom2)));
    s3 = checkedAdd(s3, a.get(V::Vruchtgebruikaftrek));
    s4 = checkedAdd(s4, a.get(V::clFictiesVerk2));
    // A record without a name still counts as a person when its taxable amount and fictitious
    // acquisitions together exceed 0. Its partner counts only with status 2 and a name, although
    // the partner's Tussensom2 was added above whatever the status.
    if (HeeftNaam(a) || checkedAdd(a.get(V::Belastbaar), a.get(V::clFictiesVerk2)) > 0) {
      TelPersoon(t, a);
      if (a.get(V::PartnerStatus) == 2 && HeeftNaam(p)) TelPersoon(t, p);
    }
  }

  tel.set(85, s2);
  // What the shares leave of the balance: 100,000 in 82 and 99,999 in 85 give 1. Shares above the
  // balance give a negative figure.
  tel.set(86, checkedSub(tel.get(82), tel.get(85)));
  tel.set(109, s3);
  tel.set(188, s4);
  tel.set(182, checkedAdd(tel.get(156), tel.get(181)));
  for (int k = 35; k <= 40; ++k) TelOndernemingsveldOp(k);
}

void TelFictieveVerkrijgingenOp() {
  ReturnData& rd = aangifte();
  auto& tel = rd.AangifteTellers;
  tel.set(59, 0);
  tel.set(60, 0);
  WisFictieveTotalen();

  auto telRecord = [&](RecordView record) {
    const RecordView r = record.slice(0, V::kSize);  // checks decided when compiling
    // Slot 16 is the record's own total, rebuilt from 0: items of 100 and 250 with an OvernameSom1
    // of 50 give 400. FictieveTotalen leaves that 50 out; it goes to OndernemingsregelsTotaal1.
    const I32 totaal = V::Ficties.at(16);  // 9744
    r.set(totaal, 0);
    for (int k = 1; k <= 15; ++k) {
      const std::int32_t item = r.get(V::Ficties.at(k));
      if (item == 0) continue;  // adding 0 leaves both sums as they are
      FictieveTotalen[k] = checkedAdd(FictieveTotalen[k], item);
      r.set(totaal, checkedAdd(r.get(totaal), item));
    }
    OndernemingsregelsTotaal1 = checkedAdd(OndernemingsregelsTotaal1, r.get(V::OvernameSom1));
    OndernemingsregelsTotaal2 = checkedAdd(OndernemingsregelsTotaal2, r.get(V::OvernameSom2));
    r.set(totaal, checkedAdd(r.get(totaal), r.get(V::OvernameSom1)));
    tel.set(59, checkedAdd(tel.get(59), r.get(V::JaarbedragZonderWaarde1)));
    tel.set(60, checkedAdd(tel.get(60), r.get(V::JaarbedragZonderWaarde2)));
  };
  for (int n = 1; n <= 199; ++n) {
    RecordView a = rd.Verkrijger(0, n);
    telRecord(a);
    if (a.get(V::PartnerStatus) >= 1) telRecord(rd.Verkrijger(1, n));
  }

  if (PartnerIsVerkrijger) {
    for (int k = 1; k <= 15; ++k)
      FictieveTotalen[k] = checkedAdd(FictieveTotalen[k], rd.FictiesPartner.get(ItemNr{k}));
    for (int k = 1; k <= 40; ++k)
      OndernemingsregelsTotaal1 =
          checkedAdd(OndernemingsregelsTotaal1, rd.OndernemingOvernameLangstlevende.entry(k).get(TOvernameRec::Overname));
  }

  std::int32_t som = 0;
  for (int k = 1; k <= 15; ++k) {
    som = checkedAdd(som, FictieveTotalen[k]);
    // A negative total also marks the kind as present, while amounts that cancel out to 0 do not.
    FictieveAanwezig[k] = FictieveTotalen[k] != 0;
  }
  FictieveTotalen[16] = som;

  std::int32_t personen = 0;
  for (int k = 1; k <= 12; ++k)
    personen = checkedAdd(personen, rd.VermogensOverdrachtTabel.entry(k).get(TVermogensOverdrachtRec::Aantal2));
  tel.set(211, personen);

  // These tests only raise flags, so a kind can be present with a total of 0. They must follow the
  // loop that overwrites flags 1 to 15 and precede flag 16, which reads them.
  if (tel.get(59) > 0) FictieveAanwezig[2] = true;
  if (tel.get(60) > 0) FictieveAanwezig[3] = true;
  if (rd.WoningOverdracht.view().get(TWoningOverdrachtRec::ClBlootBijverkrijgers) > 0) FictieveAanwezig[5] = true;
  if (tel.get(211) > 0) FictieveAanwezig[6] = true;
  if (rd.AangifteKeuzes.get(Keuze::EerdereErfenis) == "j") FictieveAanwezig[12] = true;
  if (rd.AangifteKeuzes.get(Keuze::PensioenUitBV) == "j") FictieveAanwezig[9] = true;

  bool eenVan = false;
  for (int k = 1; k <= 14; ++k) eenVan = eenVan || FictieveAanwezig[k];
  FictieveAanwezig[16] = eenVan;
  OndernemingsbedingAanwezig = OndernemingsregelsTotaal1 != 0 || OndernemingsregelsTotaal2 != 0;
}
