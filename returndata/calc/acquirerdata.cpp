#include "returndata/calc/acquirerdata.h"

#include <algorithm>
#include <string>

#include "foundation/dates.h"
#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/counters_p.h"
#include "returndata/calc/deathdate.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/partneritems.h"
#include "returndata/calc/periodicbenefits.h"
#include "returndata/calc/personchecks.h"
#include "returndata/calc/tariff.h"
#include "returndata/calc/valuation.h"
#include "returndata/records/returndata.h"

using namespace returndata;
using platform::checkedAdd;
using platform::checkedSub;
using platform::checkedTrunc;

namespace {

namespace V = TVerkrijgerRec;
namespace W = TWoningOverdrachtRec;
namespace WV = TWoningVruchtgebruikRec;
namespace E = TVermogensOverdrachtRec;
namespace O = TOverdrachtDeelRec;
namespace OV = TOvernameRec;
namespace S = TBedrijfsopvolgingRec;

// geboren: the acquirer's birth date (kgGebDatVerk1). The pensions and
// the annuities each less a latent income tax of 30 %.
void WaardeerPeriodiekeUitkeringen(RecordView r, const std::string& geboren) {
  TUitkeringen tot;
  for (int k = 1; k <= 5; ++k) tot.Tel(WaardeerUitkering(r.sub(V::Pensioenen, k), kVerkrijgerUitkering, geboren));
  Tel(r, V::WaardePensioenen, tot.Pensioenen);
  Tel(r, V::WaardeLijfrenten, tot.Lijfrenten);
  Tel(r, V::JaarbedragZonderWaarde1, tot.GeweigerdePensioenen);
  Tel(r, V::JaarbedragZonderWaarde2, tot.GeweigerdeLijfrenten);
  Tel(r, V::PensioenJaarbedragen, tot.Jaarbedragen);
  r.set(V::clPensioenA70, checkedAdd(r.get(V::WaardePensioenen), r.get(V::WaardeLijfrenten)));
  r.set(V::LatentieLijfrenten, AfgerondOmhoog30Procent(r.get(V::WaardeLijfrenten), 1.0L));
  r.set(V::NettoLijfrenten, std::max(0, checkedSub(r.get(V::WaardeLijfrenten), r.get(V::LatentieLijfrenten))));
  r.set(V::LatentiePensioenen, AfgerondOmhoog30Procent(r.get(V::WaardePensioenen), 1.0L));
  r.set(V::NettoPensioenen, std::max(0, checkedSub(r.get(V::WaardePensioenen), r.get(V::LatentiePensioenen))));
  r.set(V::ClLatentiePensioen, checkedAdd(r.get(V::LatentieLijfrenten), r.get(V::LatentiePensioenen)));
  r.set(V::clPensioenWaarde, checkedAdd(r.get(V::NettoLijfrenten), r.get(V::NettoPensioenen)));
}

// Steps 9 and 10 of an acquirer: the usufruct of the transferred dwelling
// and of the other transferred assets. Both count into the dwelling's and
// the assets' records, which the estate step clears on every pass.
void WaardeerVruchtgebruikVerkrijger(ReturnData& rd, RecordView r, std::int32_t factor) {
  WaardeerWoningVruchtgebruik(rd, r.sub(V::Woning), factor);
  for (int k = 1; k <= static_cast<int>(O::kAantal); ++k) {
    RecordView item = r.sub(V::FictieBezit, k);
    RecordView e = rd.VermogensOverdrachtTabel.entry(k);
    WaardeerOverdrachtDeel(item, e, factor);
  }
}

}  // namespace

void BerekenVerkrijgerGegevens(int g, int n) {
  ReturnData& rd = aangifte();
  RecordView r = rd.Verkrijger(g, n);
  const std::string overlijden = Overlijdensdatum();

  // 1. The link to the acquirer's own partner in list 1.
  r.set(V::PartnerStatus, 0);
  r.set(V::GehuwdMet, "");
  if (g == 0) {
    if (VerkrijgerCodeNietHIK(rd, 0, n)) {
      const std::string naam = rd.Verkrijger(1, n).get(V::Naam);
      r.set(V::PartnerStatus, naam.empty() ? 1 : 2);
      r.set(V::GehuwdMet, naam);
    }
  } else if (rd.Verkrijger(0, n).get(V::PartnerStatus) == 2) {
    r.set(V::PartnerStatus, 2);
  }

  // 2. Age and the person and address checks.
  // Read once for the age and the periodic benefits: no step in between
  // writes it.
  const std::string geboren = r.get(V::kgGebDatVerk1);
  r.set(V::Leeftijd, LeeftijdOpDatum(geboren, overlijden));
  r.set(V::clFictiesVerk2, 0);
  r.set(V::VerzekeringenTotaal, 0);
  r.set(V::Levensverzekering, 0);
  ControleerPersoon(r.sub(V::Persoon));
  ControleerAdresMetPostcode(r.sub(V::Adres));

  // 3. Life insurance, never halved for an acquirer.
  std::int32_t verzekerd = 0;
  for (int k = 1; k <= 9; ++k)
    verzekerd = checkedAdd(verzekerd, r.sub(V::Uitkeringen, k).get(TVerzekeringRec::Uitkering));
  r.set(V::Levensverzekering, verzekerd);
  r.set(V::VerzekeringenTotaal, verzekerd);

  // 4. Shares in exempt country estates.
  r.set(V::WaardePensioenen, 0);
  r.set(V::WaardeLijfrenten, 0);
  r.set(V::clPensioenA70, 0);
  r.set(V::PensioenJaarbedragen, 0);
  r.set(V::LandgoedVrij, 0);
  r.set(V::JaarbedragZonderWaarde1, 0);
  r.set(V::JaarbedragZonderWaarde2, 0);
  for (int k = 1; k <= static_cast<int>(TLandgoedDeelRec::kAantal); ++k) {
    RecordView deel = r.sub(V::Landgoederen, k);
    const std::int32_t teller = deel.get(TLandgoedDeelRec::Teller);
    // The estate is looked up only for a share: most acquirers have none.
    const std::int32_t vrij =
        teller == 0 ? 0 : rd.OnroerendeZaakTabel.entry(k).get(TOnroerendeZaakRec::KgLandGoedVrij);
    // No share or nothing exempt: 0 (0 of a part, or a part of 0, rounded).
    if (teller == 0 || vrij == 0) {
      deel.set(TLandgoedDeelRec::Aandeel, 0);
      continue;
    }
    deel.set(TLandgoedDeelRec::Aandeel, DeelNaarVerhouding(vrij, teller, deel.get(TLandgoedDeelRec::Noemer)));
    Tel(r, V::LandgoedVrij, deel.get(TLandgoedDeelRec::Aandeel));
  }

  // 5, 6 and 7. The capitalisation factor and the periodic benefits.
  const std::int32_t factor = LeeftijdsFactor(r.get(V::Leeftijd));
  r.set(V::clFactorVrucht, factor);
  WaardeerPeriodiekeUitkeringen(r, geboren);

  // 8. Transfer tax with 6 % simple interest from its date.
  const ShortStr<70> datums[] = {V::DatumOverdrachtsbelasting1, V::DatumOverdrachtsbelasting2,
                                 V::DatumOverdrachtsbelasting3};
  std::int32_t belasting = 0, rente = 0;
  for (int k = 1; k <= 3; ++k) {
    r.set(V::RenteOverdrachtsbelasting.at(k), 0);
    const std::string_view datum = r.tekst(datums[k - 1]);
    if (!datum.empty()) {
      long double jaren = 0.0L;
      r.set(V::RenteOverdrachtsbelasting.at(k),
            EnkelvoudigeRenteTussenDatums(std::string(datum), overlijden, r.get(V::Overdrachtsbelasting.at(k)), 6.0L,
                                          jaren));
    }
    belasting = checkedAdd(belasting, r.get(V::Overdrachtsbelasting.at(k)));
    rente = checkedAdd(rente, r.get(V::RenteOverdrachtsbelasting.at(k)));
  }
  r.set(V::Som11529, belasting);
  r.set(V::Som11533, rente);
  r.set(V::VerrekeningOverdrachtsbelasting, checkedAdd(rente, belasting));

  // 9 and 10. The usufruct of the transferred dwelling and other assets.
  WaardeerVruchtgebruikVerkrijger(rd, r, factor);

  // 11. Deliveries and take-over clauses.
  r.set(V::ClFictieLeveringen, TelLeveringenOp([&](int k) { return r.sub(V::Leveringen, k); }));
  r.set(V::ClFictieOvernamebeding, TelLeveringenOp([&](int k) { return r.sub(V::Overnamebedingen, k); }));

  // 12. Further lines; the sum starts from 0 on every run.
  const std::string code = r.get(V::Categorie);
  const bool verwant = code.size() == 1 && code[0] >= 'a' && code[0] <= 'g';
  std::int32_t verder = 0;
  for (int k = 1; k <= static_cast<int>(OV::kAantal); ++k) {
    RecordView l = r.sub(V::Overnames, k);
    const std::int32_t fictie = std::max(0, checkedSub(l.get(OV::Overname), l.get(OV::Betaald)));
    l.set(OV::Fictie, fictie);
    l.set(OV::Vlag, verwant ? 1 : 0);
    verder = checkedAdd(verder, fictie);
  }
  r.set(V::ClFictieOVernameOnd, verder);

  // 13. Gifts within 180 days; half counts in a community of property.
  auto helft = [](std::int32_t x) { return checkedTrunc(static_cast<long double>(x) / 2 + 0.5L); };
  const std::int32_t schenking = r.get(V::SchenkingBedrag8c);
  const std::int32_t schenkbelasting = r.get(V::Schenkbelasting8c);
  r.set(V::SchenkingPartnerDeel8c, GemeenschapVanGoederen ? helft(schenking) : schenking);
  r.set(V::Schenking180Dagen1, GemeenschapVanGoederen ? helft(schenkbelasting) : schenkbelasting);

  // 14. Shares in a pension company: the value increase less its latent tax.
  if (r.is(V::LatentieAlleenWaardestijging, 'j'))
    r.set(V::LatentieAandelen, AfgerondOmhoogMaalJaarfactor(r.get(V::KgWaardeAandelen3), 1.0L));
  else
    r.set(V::LatentieAandelen, AfgerondOmhoogMaalJaarfactor(
                                   checkedSub(r.get(V::KgWaardeAandelen1), r.get(V::KgWaardeAandelen2)), 1.0L));
  const std::string_view rsin = r.tekst(V::PensioenBvRsin);
  r.set(V::RsinMerk, rsin.empty() ? "" : (BSNOk(std::string(rsin)) ? "v" : "?"));
  r.set(V::PensioenBvBedrag, std::max(0, checkedSub(r.get(V::KgWaardeAandelen3), r.get(V::LatentieAandelen))));

  // 15. Separated private assets: the acquired values of shares 11 to 13.
  std::int32_t apv = 0;
  for (int k = 11; k <= 13; ++k) apv = checkedAdd(apv, r.sub(V::Bedrijfsopvolging, k).get(S::Verkregen));
  r.set(V::APV, apv);

  // 16. The fictitious-acquisition items.
  r.set(V::Ficties.at(1), r.get(V::VerzekeringenTotaal));
  r.set(V::Ficties.at(2), r.get(V::NettoPensioenen));
  r.set(V::Ficties.at(3), r.get(V::NettoLijfrenten));
  r.set(V::Ficties.at(4), r.get(V::SchenkingPartnerDeel8c));
  r.set(V::Ficties.at(7), r.get(V::ClFictieLeveringen));
  r.set(V::Ficties.at(8), r.get(V::ClFictieOvernamebeding));
  r.set(V::Ficties.at(9), r.get(V::PensioenBvBedrag));
  r.set(V::Ficties.at(10), r.get(V::APV));
  r.set(V::Ficties.at(11), r.get(V::kgWaardeBovenRente));
  r.set(V::Ficties.at(15), checkedAdd(checkedAdd(r.get(V::ClFictieOVernameOnd), r.get(V::KgBijzFicties1)),
                                      r.get(V::SchenkingOpPapierF3)));
  std::int32_t rest = 0, bruto = 0;
  for (int k = 6; k <= 10; ++k) {
    rest = checkedAdd(rest, r.sub(V::Overnames, k).get(OV::Fictie));
    bruto = checkedAdd(bruto, r.sub(V::Overnames, k).get(OV::Overname));
  }
  r.set(V::OvernameSom1, rest);
  r.set(V::OvernameSom2, bruto);

  // 17. The tariff group; the partner in list 1 shares the relationship.
  if (g == 0) {
    r.set(V::Tariefgroep, Tariefgroep(code));
    rd.Verkrijger(1, n).set(V::Categorie, code);
  }
}

void HerhaalVerkrijgerGegevens(int g, int n) {
  ReturnData& rd = aangifte();
  RecordView r = rd.Verkrijger(g, n);
  // The fictions step sets the total again later in the pass; until then it
  // reads 0, as after a complete run.
  r.set(V::clFictiesVerk2, 0);
  WaardeerVruchtgebruikVerkrijger(rd, r, r.get(V::clFactorVrucht));
}
