// Return checks, rules 67..82: the acquirers as a whole (their number, the
// sum of the shares, legacies, the estate against the shares, interest, the
// usufruct of a will), the range of the date of death and an executor
// without a will.
#include <cmath>
#include <cstdlib>

#include "foundation/dates.h"
#include "foundation/numberformatting.h"
#include "foundation/texts.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/scalarfields.h"
#include "returndata/records/sendlists.h"
#include "ui/screens/checks/checkgroups.h"
#include "ui/screens/checks/derivedvalues.h"

namespace checks {

using namespace returndata;

namespace {

// Goes from the counts to the sum of the shares, the legacies and the balance. No rule ends the
// method, so a return without acquirers gets 67 and is still tested further.
void ControleerAantallenEnDelen(TControle& c) {
  const auto& tellers = c.rd.AangifteTellers;
  const std::int32_t aantal = tellers.get(Teller::AantalVerkrijgers);
  if (aantal == 0) c.Voeg(67);
  if (aantal > 99) c.Voeg(68, {StrTypes::GetalStr(99)});
  const std::int32_t overslaan = tellers.get(Teller::AantalOverslaan);
  if (overslaan > 0) c.Voeg(69, {StrTypes::GetalStr(overslaan)});

  const long double som = SomBreukdelen(c.rd);
  const std::string somTekst = StrTypes::Trim(StrTypes::GetalMetKomma(static_cast<double>(som), 6, 3));
  // Only an excess is reported here: 1.25 gives 70, 1.1 gives 71. The margin of 0.001 lets shares
  // such as three times 1/3 pass, and a sum below 1 gives no message.
  if (som > 1.2L)
    c.Voeg(70, {somTekst});
  else if (som - 1.0L > 0.001L)
    c.Voeg(71, {somTekst});

  if (tellers.get(Teller::AantalLegaten) > 0 && c.rd.AangifteKeuzes.get(Keuze::TestamentJN) != "j") c.Voeg(72);

  // One euro per acquirer is rounding; beyond fifty euros per acquirer the
  // difference is strong.
  const std::int64_t verschil = std::llabs(static_cast<std::int64_t>(tellers.get(Teller::Controle)));
  const std::string resteert = StrTypes::TrimLinks(StrTypes::IntMetPunten(tellers.get(Teller::Resteert), 15));
  const std::string erven = StrTypes::TrimLinks(StrTypes::IntMetPunten(tellers.get(Teller::Erven), 15));
  // The larger limit must be tested first, or 74 would take its cases. With 3 acquirers a
  // difference of 3 passes, 4 to 150 gives 74 and 151 gives 73. With none, every difference gives
  // 73.
  if (verschil > 50LL * aantal)
    c.Voeg(73, {resteert, erven});
  else if (verschil > static_cast<std::int64_t>(aantal))
    c.Voeg(74, {resteert, erven});
}

// VerzamelLegaten fills the list and returns the last index in use; entries count from 1. Two
// passes put all messages of rule 75 before those of rule 76.
void ControleerLegaten(TControle& c) {
  TLegatenLijst lijst;
  const int n = VerzamelLegaten(c.rd, lijst);
  for (int i = 1; i <= n; ++i)
    if (lijst[i].Omschrijving.empty()) c.Voeg(75, {StrTypes::IntMetPunten(lijst[i].Bedrag, 12), lijst[i].Naam});
  for (int i = 1; i <= n; ++i)
    if (lijst[i].LastVanAndere != 0 && lijst[i].BsnBelasteErfgenaam.empty())
      c.Voeg(76, {StrTypes::IntMetPunten(lijst[i].Bedrag, 12), lijst[i].Naam});
}

// Runs for form "1", for form "2" with a positive Bloot, or when the statutory division applies;
// otherwise neither 78 nor 79 can appear.
void ControleerVruchtgebruik(TControle& c) {
  const std::string vorm = c.rd.AangifteKeuzes.get(Keuze::Verdelingsvorm);
  const bool loopt = (vorm == "2" && c.rd.AangifteTellers.get(Teller::Bloot) > 0) || vorm == "1" ||
                     WettelijkeVerdelingVanToepassing;
  if (!loopt) return;
  const std::string label = vorm == "2" ? "Vruchtgebruik" : vorm == "1" ? "OBV" : "Wettelijke verdeling";
  long double som = 0.0L;
  bool afwijkend = false;
  for (int g = 0; g <= 1; ++g)
    for (int n = 1; n <= 199; ++n) {
      const ConstRecordView v = c.rd.Verkrijger(g, n);
      const std::int32_t noemer = v.get(TVerkrijgerRec::VruchtgebruikNoemer);
      // The test on the denominator prevents a division by zero. The cast comes before the
      // division, as whole numbers would make 1/2 zero.
      if (noemer > 0) som += static_cast<long double>(v.get(TVerkrijgerRec::VruchtgebruikTeller)) / noemer;
      if (v.get(TVerkrijgerRec::AfwijkendVruchtgebruik) != 0) afwijkend = true;
    }
  // The fractions of both groups together must make 1: 1/2 and 1/2 pass, 1/3 and 1/3 give 78, and
  // so does a sum of 0. One deviating acquirer replaces 78 by 79.
  if (std::fabs(som - 1.0L) > 0.001L && !afwijkend) c.Voeg(78, {label});
  if (afwijkend) c.Voeg(79, {label});
}

}  // namespace

void ControleerVerkrijgersGeheel(TControle& c) {
  ControleerAantallenEnDelen(c);
  ControleerLegaten(c);
  // A negative usufruct value: the claim's interest rate counts as high.
  if (c.rd.AangifteTellers.get(Teller::Vrucht) < 0)
    c.Voeg(77, {StrTypes::GetalMetKomma(static_cast<double>(c.rd.AangifteBedragen.get(Bedrag::RenteHoog)), 5, 2)});
  ControleerVruchtgebruik(c);

  // Dates are texts with the day first, so they need DatumEerder; comparing the strings would
  // order them by day. An empty date gives neither 80 nor 81.
  const std::string& overlijden = c.Overlijdensdatum();
  if (!overlijden.empty() && StrTypes::DatumEerder(overlijden, "01012010")) c.Voeg(80);
  if (!overlijden.empty() && StrTypes::DatumEerder("31122021", overlijden)) c.Voeg(81);
  if (c.rd.AangifteKeuzes.get(Keuze::TestamentJN) == "n" && c.rd.AangifteKeuzes.get(Keuze::IsErExecuteur) == "j")
    c.Voeg(82);
}

}  // namespace checks
