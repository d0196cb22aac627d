#include "returndata/records/acquirer.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "returndata/records/returndata.h"

namespace returndata {

namespace {

template <class F>
struct IsTekstVeld : std::false_type {};
template <std::size_t N>
struct IsTekstVeld<ShortStr<N>> : std::true_type {};

// Collects the stretches of the fields the user fills in. With
// alleenLengte, a text field gives only its length byte: what stands after
// a text's length (a name or number erased or shortened in an earlier
// edition) is no input.
class InvoerBereiken {
 public:
  explicit InvoerBereiken(bool alleenLengte) : alleenLengte_(alleenLengte) {}
  // Field f of the record, or of the entry that starts at basis.
  template <class F>
  void Veld(F f, std::size_t basis = 0) {
    bereiken_.push_back({basis + f.off, alleenLengte_ && IsTekstVeld<F>::value ? 1 : F::kSize});
  }
  // Fields fs of every entry of table tabel.
  template <class T, class... F>
  void Tabel(T tabel, F... fs) {
    for (std::size_t k = 1; k <= T::kCount; ++k) (Veld(fs, tabel.at(k).off), ...);
  }
  // In offset order, adjoining and overlapping stretches joined.
  std::vector<TVeldBereik> Samengevoegd() && {
    std::sort(bereiken_.begin(), bereiken_.end(),
              [](const TVeldBereik& a, const TVeldBereik& b) { return a.off < b.off; });
    std::vector<TVeldBereik> uit;
    for (const TVeldBereik& b : bereiken_) {
      if (!uit.empty() && b.off <= uit.back().off + uit.back().lengte)
        uit.back().lengte = std::max(uit.back().lengte, b.off + b.lengte - uit.back().off);
      else
        uit.push_back(b);
    }
    return uit;
  }

 private:
  bool alleenLengte_;
  std::vector<TVeldBereik> bereiken_;
};

std::vector<TVeldBereik> MaakInvoerBereiken(int lijst, bool alleenLengte) {
  using namespace TVerkrijgerRec;
  InvoerBereiken b(alleenLengte);
  // The person and address, the relationship in words and the answers of
  // the person page (the relationship code in list 0 only).
  for (auto f : {kgVoorlettersVerk, kgTussenvVerk, kgSofiVerk1, kgGebDatVerk1}) b.Veld(f);
  b.Veld(kgAchternaamVerk);
  b.Veld(kgStraatVerk);
  b.Veld(kgWoonplaatsVerk);
  b.Veld(kgPostcodeVerk);
  b.Veld(kgLandcodeVerk);
  b.Veld(kgHuisnrVerk);
  b.Veld(kgHuisnrToevVerk);
  b.Veld(Relatie);
  b.Veld(Geslacht);
  for (auto f : {Overslaan, LegitiemePortie, UitstelBetaling, CategorieEerder, LatentieAlleenWaardestijging,
                 kgEnkelSamenBovenRente, ErgVariabelBovenRente})
    b.Veld(f);
  if (lijst == 0) b.Veld(Categorie);
  // The share, the usufruct fractions and the corrections.
  for (auto f : {ErfdeelTeller, ErfdeelNoemer, VruchtgebruikTeller, VruchtgebruikNoemer, KgOverruleVorderingAf,
                 AfwijkendVruchtgebruik, KgCorrectieVG, CorrectieVrijstelling})
    b.Veld(f);
  b.Veld(ToelichtingErfdeel);
  // Legacies, legacies charged to others, contributions and estates.
  b.Tabel(Legaten, TLegaatRec::Omschrijving, TLegaatRec::Waarde, TLegaatRec::Bruto, TLegaatRec::VrijVanRechten,
          TLegaatRec::VruchtgebruikOfBloot, TLegaatRec::Geweigerd);
  b.Tabel(LegatenAnderen, TLegaatLastRec::Omschrijving, TLegaatLastRec::Waarde, TLegaatLastRec::NummerVerkrijger,
          TLegaatLastRec::Partner, TLegaatLastRec::Geweigerd);
  b.Tabel(InTeBrengen, TInbrengRec::Omschrijving, TInbrengRec::Waarde);
  b.Tabel(Landgoederen, TLandgoedDeelRec::Teller, TLandgoedDeelRec::Noemer);
  // The fictions: insurances, pensions, the gift within 180 days, the
  // dwelling, other assets, deliveries, takeover clauses, excessive
  // interest, the special fictions, the pension company and the earlier
  // inheritance.
  b.Tabel(Uitkeringen, TVerzekeringRec::Instantie, TVerzekeringRec::Polisnummer, TVerzekeringRec::Uitkering,
          TVerzekeringRec::PercentageIB);
  b.Tabel(Pensioenen, Pensioen::Instantie, Pensioen::Polisnummer, Pensioen::BedragPerJaar, Pensioen::Soort,
          Pensioen::AOfV, Pensioen::Geweigerd, Pensioen::StartOp, Pensioen::EindigtOp, Pensioen::J);
  b.Veld(SchenkingsDatum8c);
  for (auto f : {SchenkingBedrag8c, Schenkbelasting8c}) b.Veld(f);
  b.Veld(TWoningVruchtgebruikRec::Rol, Woning.off);
  for (auto f : {TWoningVruchtgebruikRec::Koopsom1, TWoningVruchtgebruikRec::Koopsom2,
                 TWoningVruchtgebruikRec::Schenkingsrecht, TWoningVruchtgebruikRec::Overdrachtsbelasting,
                 TWoningVruchtgebruikRec::Deel})
    b.Veld(f, Woning.off);
  b.Tabel(FictieBezit, TOverdrachtDeelRec::VruchtgebruikOfEigendom);
  b.Tabel(Leveringen, TLeveringRec::Omschrijving, TLeveringRec::Waarde, TLeveringRec::Koopsom);
  b.Tabel(Overnamebedingen, TLeveringRec::Omschrijving, TLeveringRec::Waarde, TLeveringRec::Koopsom);
  b.Veld(kgRentepercBovenRente);
  for (auto f : {kgWaardeBovenRente, KgBijzFicties1, SchenkingOpPapierF3, KgWaardeAandelen1, KgWaardeAandelen2,
                 KgWaardeAandelen3, TweetrapsVerkrijging, TweetrapsTotaal})
    b.Veld(f);
  b.Veld(PensioenBvNaam);
  b.Veld(PensioenBvRsin);
  // Business takeovers and succession.
  b.Tabel(Overnames, TOvernameRec::Overname, TOvernameRec::Betaald, TOvernameRec::DoorgeschovenVerkrijgingsprijs);
  b.Tabel(Bedrijfsopvolging, TBedrijfsopvolgingRec::Verkregen, TBedrijfsopvolgingRec::BelegdKwalificerend,
          TBedrijfsopvolgingRec::TbsPanden, TBedrijfsopvolgingRec::CorrectieLatentie,
          TBedrijfsopvolgingRec::VerzoektVrijstelling, TBedrijfsopvolgingRec::Conserverend);
  // Tax: taxed elsewhere, transfer tax on fictions and the deferral of
  // payment for the own dwelling.
  b.Tabel(Elders, TEldersRec::Tax, TEldersRec::Teller, TEldersRec::Noemer, TEldersRec::Landcode,
          TEldersRec::Omschrijving);
  b.Veld(Overdrachtsbelasting);
  for (auto f : {OmsOverdrachtsbelasting1, OmsOverdrachtsbelasting2, OmsOverdrachtsbelasting3,
                 DatumOverdrachtsbelasting1, DatumOverdrachtsbelasting2, DatumOverdrachtsbelasting3})
    b.Veld(f);
  b.Veld(KgUitstelWoning);
  return std::move(b).Samengevoegd();
}

}  // namespace

std::span<const TVeldBereik> VerkrijgerInvoerBereiken(int lijst) {
  static const std::vector<TVeldBereik> bereiken[2] = {MaakInvoerBereiken(0, false), MaakInvoerBereiken(1, false)};
  if (lijst != 0 && lijst != 1) rangeError("acquirer list", lijst);
  return bereiken[lijst];
}

bool VerkrijgerHeeftInvoer(ConstRecordView rec, int lijst) {
  if (rec.size() != TVerkrijgerRec::kSize) rangeError("acquirer record size", static_cast<long long>(rec.size()));
  if (lijst != 0 && lijst != 1) rangeError("acquirer list", lijst);
  // A text counts by its length byte alone.
  static const std::vector<TVeldBereik> tellend[2] = {MaakInvoerBereiken(0, true), MaakInvoerBereiken(1, true)};
  const std::uint8_t* p = rec.data();
  for (const TVeldBereik& b : tellend[lijst])
    if (std::any_of(p + b.off, p + b.off + b.lengte, [](std::uint8_t c) { return c != 0; })) return true;
  return false;
}

bool VerkrijgerWordtOpgeslagen(ConstRecordView rec, int lijst) {
  return VerkrijgerBevatGegevens(rec, lijst) || VerkrijgerHeeftInvoer(rec, lijst);
}

bool VerkrijgerBevatGegevens(ConstRecordView rec, int lijst) {
  using namespace TVerkrijgerRec;
  if (rec.size() != kSize) rangeError("acquirer record size", static_cast<long long>(rec.size()));
  if (rec.get(Verschuldigd) != 0) return true;
  if (lijst == 0) {
    return !rec.get(Naam).empty() || !rec.get(kgGebDatVerk1).empty() || !rec.get(Categorie).empty() ||
           rec.get(Belastbaar) != 0;
  }
  return !rec.get(Naam).empty() || rec.get(Verkrijging) != 0;
}

int VerkrijgerLijstIndex(int code) { return code == 1 ? 0 : 1; }

bool HeeftPartnerVerkrijger(ConstRecordView rec) {
  using namespace TVerkrijgerRec;
  if (rec.size() != kSize) rangeError("acquirer record size", static_cast<long long>(rec.size()));
  // The surname's length byte: a damaged length above 40 still means text.
  return *rec.ptr(kgAchternaamVerk) != 0 || rec.get(Verkrijging) != 0;
}

bool HeeftPartnerVerkrijger(const ReturnData& rd, int g, int n) { return HeeftPartnerVerkrijger(rd.Verkrijger(g, n)); }

bool HeeftPartnerVerkrijger(int g, int n) { return HeeftPartnerVerkrijger(aangifte(), g, n); }

}  // namespace returndata
