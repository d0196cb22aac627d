/*
 * Computes the debts to the heirs and the interest shown beside them, writing the results back
 * into the records of the return. BerekenSchuldenEerderOverledenPartner clears the overview line
 * and the rubric total, then walks the debts: it stores the value, has it split, adds both parts
 * to the totals, works out the fixed-rate lines and ends each debt with BerekenVariabeleRente.
 * Because the totals are cleared before the loop, a repeated run does not count a debt twice.
 */
#include "returndata/calc/heirdebts.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/deathdate.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/personchecks.h"
#include "returndata/calc/valuesplit.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrictotals.h"

using platform::checkedAdd;
using platform::checkedSub;
using returndata::RecordView;
namespace S = returndata::TSchuldErfgenamenRec;
namespace L = returndata::TSchuldRenteRegel;
namespace V = returndata::TVariabeleRenteRec;
namespace P = returndata::TRentePeriode;
namespace W = returndata::TWaardeSplitsing;

namespace {
constexpr int kRegelOverzicht = 31;
constexpr int kPerioden = 50;
}  // namespace

void BerekenVariabeleRente(int n) {
  auto& rd = returndata::aangifte();
  const RecordView schuld = rd.SchuldErfgenamenTabel.entry(n);
  const RecordView schema = schuld.sub(S::Schema);
  const std::string overlijden = Overlijdensdatum();
  // The sums kept with the debt go to 0 before any interest is computed, so they hold no figures
  // of an earlier run if a step below throws.
  for (auto veld : {S::SchemaHoofdsom, S::SchemaRente, S::SchemaTotaal, S::SchemaBovenmatig}) schuld.set(veld, 0);
  schema.set(V::EersteStartdatum, "");
  const std::int32_t hoofdsom = schema.get(V::Hoofdsom);

  // Keeps the fractions of the periods and is cut to whole euros once, after the loop: two periods
  // of 10.6 give 21, where cutting each one first would give 20.
  long double som = 0.0L;
  for (int i = 1; i <= kPerioden; ++i) {
    const RecordView periode = schema.sub(V::Perioden, static_cast<std::size_t>(i));
    // A period without a start date (most of the 50) is passed over without
    // a copy of the text.
    const std::string_view startTekst = periode.tekst(P::Startdatum);
    if (startTekst.empty()) continue;
    const std::string start(startTekst);
    const long double percentage = periode.get(P::Percentage);
    // The negated comparison also skips a percentage that is not a number, besides zero, negative
    // and negligible ones.
    if (!(percentage > 0.0000001L)) continue;
    if (i == 1) schema.set(V::EersteStartdatum, start);
    // A period runs to the start of the next entry, or to the date of death when that entry has no
    // start date or this is the last one. With starts in 2015 and 2018 and a death in 2020, the
    // first period stops in 2018 and the second in 2020.
    std::string eind = overlijden;
    if (i < kPerioden) {
      // The next entry's percentage is not looked at: an entry at 0 % still ends this period and
      // so marks a stretch without interest.
      const std::string volgende = schema.sub(V::Perioden, static_cast<std::size_t>(i + 1)).get(P::Startdatum);
      if (!volgende.empty()) eind = volgende;
    }
    periode.set(P::Einddatum, eind);
    long double jaren = 0.0L;
    // Each period's interest is on the schedule's principal.
    const long double rente = periode.is(P::Enkelvoudig, 'e')
                                  ? EnkelvoudigeRenteTussenDatumsReeel(start, eind, hoofdsom, percentage, jaren)
                                  : SamengesteldeRenteTussenDatumsReeel(start, eind, hoofdsom, percentage, jaren);
    periode.set(P::Jaren, jaren);
    periode.set(P::Rente, rente);
    som += rente;
  }
  const std::int32_t totaal = platform::checkedTrunc(som);
  schema.set(V::TotaleRente, totaal);
  schema.set(V::Einddatum, overlijden);
  // Separate from the jaren inside the loop: this one takes the years of the whole span, from the
  // first start date to the death.
  long double jaren = 0.0L;
  const std::int32_t zesProcent =
      SamengesteldeRenteTussenDatums(schema.get(V::EersteStartdatum), overlijden, hoofdsom, 6.0L, jaren);
  schema.set(V::ZesProcentJaren, jaren);
  schema.set(V::ZesProcentRente, zesProcent);
  // Interest below the 6 % figure gives 0, not a negative excess: 1200 against 1000 gives 200, 900
  // against 1000 gives 0.
  const std::int32_t bovenmatig = std::max(0, checkedSub(totaal, zesProcent));
  schema.set(V::BovenmatigeRente, bovenmatig);

  schuld.set(S::SchemaRente, totaal);
  schuld.set(S::SchemaHoofdsom, hoofdsom);
  schuld.set(S::SchemaBovenmatig, bovenmatig);
  schuld.set(S::SchemaTotaal, checkedAdd(hoofdsom, totaal));
}

void BerekenSchuldenEerderOverledenPartner() {
  auto& rd = returndata::aangifte();
  rd.HuidigSchuldErfgenaamNummer = std::clamp(rd.HuidigSchuldErfgenaamNummer, 1, 10);
  Boedeloverzicht.wisRegel(kRegelOverzicht);
  rd.RubriekTotalen.set(returndata::Rubriektotaal::SchuldenErfgenamen, 0);
  const std::string overlijden = Overlijdensdatum();

  for (int n = 1; n <= static_cast<int>(S::kAantal); ++n) {
    const RecordView schuld = rd.SchuldErfgenamenTabel.entry(n);
    ControleerPersoon(schuld.sub(S::Persoon));
    schuld.set(S::Waarde, checkedAdd(schuld.get(S::KgSchuldBedragErfgenamen), schuld.get(S::kgOpgebouwdeRenteErfgenaam)));
    const RecordView splitsing = schuld.sub(S::Waardesplitsing);
    // Has to run before the two parts are read below, because it is what fills them.
    VerdeelWaardeGemeenschap(splitsing);
    const std::int32_t prive = splitsing.get(W::PriveDeel);
    const std::int32_t gemeenschap = splitsing.get(W::GemeenschapDeel);
    Boedeloverzicht.telDelen(kRegelOverzicht, prive, gemeenschap);
    rd.RubriekTotalen.set(returndata::Rubriektotaal::SchuldenErfgenamen,
                          checkedAdd(rd.RubriekTotalen.get(returndata::Rubriektotaal::SchuldenErfgenamen),
                                     checkedAdd(prive, gemeenschap)));

    std::int32_t hoofdsommen = 0, renteSom = 0, bovenmatigSom = 0;
    // Empty lines are computed and written like the others, so a line the user has cleared does
    // not keep results from an earlier run.
    for (int j = 1; j <= 10; ++j) {
      const RecordView regel = schuld.sub(S::KGOVerbedeling, static_cast<std::size_t>(j));
      const std::string start = regel.get(L::Startdatum);
      const std::int32_t hoofdsom = regel.get(L::Hoofdsom);
      const long double percentage = regel.get(L::Percentage);
      long double jaren = 0.0L;
      const std::int32_t rente = regel.is(L::Enkelvoudig, 'e')
                                     ? EnkelvoudigeRenteTussenDatums(start, overlijden, hoofdsom, percentage, jaren)
                                     : SamengesteldeRenteTussenDatums(start, overlijden, hoofdsom, percentage, jaren);
      // Uses the same start, end and principal as the line's own interest, so the two differ only
      // by the rate and, for an 'e' line, by simple against compound interest.
      const std::int32_t zesProcent = SamengesteldeRenteTussenDatums(start, overlijden, hoofdsom, 6.0L, jaren);
      const std::int32_t bovenmatig = std::max(0, checkedSub(rente, zesProcent));
      regel.set(L::Jaren, jaren);
      regel.set(L::Rente, rente);
      regel.set(L::ZesProcent, zesProcent);
      regel.set(L::Bovenmatig, bovenmatig);
      hoofdsommen = checkedAdd(hoofdsommen, hoofdsom);
      renteSom = checkedAdd(renteSom, rente);
      bovenmatigSom = checkedAdd(bovenmatigSom, bovenmatig);
    }
    schuld.set(S::SomHoofdsommen, hoofdsommen);
    schuld.set(S::SomRente, renteSom);
    schuld.set(S::SomBovenmatig, bovenmatigSom);
    schuld.set(S::SomTotaal, checkedAdd(hoofdsommen, renteSom));
    BerekenVariabeleRente(n);
  }
}
