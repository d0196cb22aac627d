// Return checks: the fictions of the totals screen (rules 142-155).
#include <cstdint>
#include <string>

#include "foundation/dates.h"
#include "foundation/numberformatting.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "returndata/records/sendlists.h"
#include "ui/screens/checks/addresschecks.h"
#include "ui/screens/checks/checkgroups.h"

namespace checks {

using namespace returndata;
using StrTypes::DatumEerder;
using StrTypes::GetalStr;

namespace {

// The fiction kinds whose presence answers the fiction questions: the
// dwelling of question 8d and the earlier inheritance of a two-tier bequest.
constexpr int kFictieWoning = 5;
// Indexes FictieveTotalen, where rule 154 compares a total with zero, and not FictieveAanwezig
// like the other two kinds.
constexpr int kFictieAPV = 10;
constexpr int kFictieEerdereErfenis = 12;
// An entry number of OndernemingTabel, not a fiction kind.
constexpr int kApvTotaal = 17;

}  // namespace

// FictieveAanwezig and FictieveTotalen are not read from c.rd, so they must already hold the
// results for this same return when this runs.
void ControleerFicties(TControle& c) {
  const ReturnData& rd = c.rd;
  const std::string& overlijden = c.Overlijdensdatum();

  if (rd.AangifteKeuzes.get(Keuze::EerdereErfenis) == "j" && FictieveAanwezig[kFictieEerdereErfenis] &&
      rd.AangifteTellers.get(Teller::WaardeEerdereErfenis) == 0)
    c.Voeg(142);

  if (FictieveAanwezig[kFictieWoning]) {
    TVerkrijgerLijst lijst;
    int eigenaars = 0;
    int bewoners = 0;
    // Only the two counts are used here; the call also needs a list to fill. With 0 owners rule
    // 143 is added, 10 owners pass and 11 add rule 144.
    VerzamelWoningOverdrachten(rd, lijst, eigenaars, bewoners);
    if (eigenaars == 0) c.Voeg(143);
    if (eigenaars > 10) c.Voeg(144);
    if (bewoners > 10) c.Voeg(145);
  }

  namespace W = TWoningOverdrachtRec;
  const ConstRecordView woning = rd.WoningOverdracht.view();
  if (woning.get(W::Waarde) > 0) {
    // A purchase on the day of death passes; only a later one adds rule 147. The empty test comes
    // first, so a missing date gets rule 146 alone.
    const std::string aankoop = woning.get(W::KgDatumWoningFictie);
    if (aankoop.empty())
      c.Voeg(146);
    else if (DatumEerder(overlijden, aankoop))
      c.Voeg(147);
    ControleerAdresCompleet(c, 148, rd.Adres(AdresNr::Woning), "Adres woning i.v.m. vruchtgebruik");
  }

  namespace V = TVermogensOverdrachtRec;
  for (int n = 1; n <= static_cast<int>(V::kAantal); ++n) {
    const ConstRecordView o = rd.OverdrachtenMetVruchtgebruik.entry(n);
    if (o.get(V::Waarde) <= 0) continue;
    if (DatumEerder(overlijden, o.get(V::DatumAkte))) c.Voeg(149);
    if (o.get(V::Omschrijving).empty()) c.Voeg(150, {GetalStr(n)});
    if (o.get(V::BlootEigendomGeclaimd) == 0) c.Voeg(151, {GetalStr(n)});
    if (o.get(V::VruchtgebruikGeclaimd) == 0) c.Voeg(152, {GetalStr(n)});
    // A waiver equal to the price passes. A price of 100000 with a waiver of 120000 adds rule 153
    // with both amounts in its text.
    if (o.get(V::Kwijtschelding) > o.get(V::Koopsom))
      c.Voeg(153, {GetalStr(o.get(V::Koopsom)), GetalStr(o.get(V::Kwijtschelding))});
  }

  namespace O = TOndernemingRec;
  // This entry gates the whole block: unless its value is positive, entries 11 to 13 are not
  // looked at. Rule 155 is added once for each of those with a value but no name.
  if (rd.OndernemingTabel.entry(kApvTotaal).get(O::ApvWaarde) > 0) {
    if (FictieveTotalen[kFictieAPV] == 0) c.Voeg(154);
    for (int e = 11; e <= 13; ++e) {
      const ConstRecordView apv = rd.OndernemingTabel.entry(e);
      if (apv.get(O::ApvWaarde) > 0 && apv.get(O::Naam).empty()) c.Voeg(155);
    }
  }
}

}  // namespace checks
