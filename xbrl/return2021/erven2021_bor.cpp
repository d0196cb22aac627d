// The 2021 return writer: the business-succession facilities, their
// applicants' work records and the buildings provided to the business.
#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "returndata/calc/partnerflags.h"
#include "xbrl/return2021/erven2021.h"
#include "xbrl/return2021/erven2021_p.h"

using namespace returndata;
using namespace erven2021;

namespace {

namespace BOR = TBedrijfsopvolgingRec;
namespace OND = TOndernemingRec;
namespace OZ = TOnroerendeZaakRec;

}  // namespace

const TBorWerkrecord& Terven2021::BorWerkrecord(int r) const {
  // Records are numbered from 1 and stored from 0, so record 1 sits in slot 0. The upper bound is
  // the number filled last, not the size of the array, which keeps blank slots out of reach.
  if (r < 1 || r > aantalBor_) returndata::rangeError("BorWerkrecord", r);
  return bor_[static_cast<std::size_t>(r - 1)];
}

// Collects everyone who applies for the facility of business n and returns how many there are. The
// partner comes first, then the acquirers. The records are shared by all businesses, so each call
// wipes the previous fill, and a caller has to finish with it before asking for another n.
int Terven2021::VulBorWerkrecords(int n) {
  for (auto& r : bor_) r = TBorWerkrecord{};
  aantalBor_ = 0;
  const ConstRecordView ond = rd_.OndernemingTabel.entry(n);
  // This choice holds for the whole business: each applicant's full value goes either to
  // LiquidatieDeel or to GoingConcernDeel, and the other one is 0.
  const bool liquidatie = OndBedrag(ond, 21) >= 1;
  auto voeg = [&](ConstRecordView persoon, ConstRecordView faciliteit, ConstRecordView beding, bool partner) {
    const bool vraagt = faciliteit.get(BOR::VerzoektVrijstelling) == "j" || faciliteit.get(BOR::Conserverend) == "j";
    const std::int32_t waarde = faciliteit.get(BOR::Totaal);
    // An applicant needs a "j" in at least one of the two requests and also a positive value. A
    // request over a value of 0 takes up no record.
    if (!vraagt || waarde <= 0) return;
    // Checked before the slot is taken, so a surplus applicant raises an error instead of writing
    // past the array.
    if (aantalBor_ >= kMaxRegels)
      throw EZylFouten("Bedrijfsopvolgingsfaciliteit onderneming " + std::to_string(n) + ": meer dan " +
                       std::to_string(kMaxRegels) + " verzoekers");
    TBorWerkrecord& r = bor_[static_cast<std::size_t>(aantalBor_++)];
    r.FiscaalNummer = StrTypes::FiscaalNummerNorm(persoon.get(TPersoonRec::BSN));
    r.Voorletters = persoon.get(TPersoonRec::Voorletters);
    r.Tussenvoegsel = persoon.get(TPersoonRec::Tussenvoegsel);
    r.Achternaam = persoon.get(TPersoonRec::Achternaam);
    r.NaamInstelling = partner ? std::string() : persoon.get(TPersoonRec::NaamInstelling);
    r.Geboortedatum = persoon.get(TPersoonRec::Geboortedatum);
    r.WaardeOvergedragen = waarde;
    r.LatentieOvergedragen = faciliteit.get(BOR::LatentieVoorBor);
    r.LatentieEvenredig = faciliteit.get(BOR::VerrekenbareLatentie);
    r.VrijstellingLetter = faciliteit.get(BOR::VerzoektVrijstelling);
    r.AanslagLetter = faciliteit.get(BOR::Conserverend);
    // The partner's share is rounded to the nearest unit, an acquirer's
    // only past a hair below it.
    const long double breuk = faciliteit.get(BOR::Verhouding1);
    // A fraction of 0.666666 gives 66666.6 before the addition. For the partner that becomes 67
    // thousandfold rounding to 66667, for an acquirer it stays 66666. The small addition for
    // acquirers only catches values such as 49999.99995, which become 50000.
    r.Teller = platform::checkedTrunc(breuk * 100000.0L + (partner ? 0.49999L : 0.0001L));
    r.Noemer = 100000;
    r.GoingConcernDeel = liquidatie ? 0 : waarde;
    r.LiquidatieDeel = liquidatie ? waarde : 0;
    r.Vergoeding = beding.get(TOvernameRec::Betaald);
    r.VoorwaardelijkVrijgesteld = faciliteit.get(BOR::Vrijgesteld);
    r.Geconserveerd = faciliteit.get(BOR::Geconserveerd);
  };
  if (PartnerVerkrijgerVlag)
    voeg(rd_.Persoon(PersoonNr::Langstlevende), rd_.BedrijfsopvolgingPartner.entry(n),
         rd_.OndernemingsbedingPartner.entry(n), true);
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g) {
      const ConstRecordView rec = rd_.Verkrijger(g, i);
      voeg(rec.sub(TVerkrijgerRec::Persoon), rec.sub(TVerkrijgerRec::Bedrijfsopvolging, static_cast<std::size_t>(n)),
           rec.sub(TVerkrijgerRec::Overnames, static_cast<std::size_t>(n)), false);
    }
  return aantalBor_;
}

bool Terven2021::SchrijfBedrijfsopvolging(int n, unsigned tupleId) {
  const ConstRecordView ond = rd_.OndernemingTabel.entry(n);
  auto b = [&](int k) { return OndBedrag(ond, k); };
  if (!Push(tupleId)) return false;
  // As in SchrijfOnderneming, an amount 2 of 0 leaves an empty tuple.
  if (b(2) == 0) return Pull(tupleId);
  const std::string nummer = ond.get(OND::Rsin);
  // The element 16194 is calculated here as amount 65 less amount 58: 500000 and 120000 give
  // 380000. Amount 16 is tied to entries 1 to 5.
  if (!(Txt(*this, 16172, ond.get(OND::Naam)) &&
        Txt(*this, 16173, StrTypes::FiscaalNummerNorm(nummer), ElfProefAlgemeen(nummer)) &&
        Txt(*this, 16174, ond.get(OND::RechtsvormCode)) && Bedr(*this, 16193, b(2)) &&
        Bedr(*this, 16195, b(62), true) && Bedr(*this, 16192, b(63), true) &&
        Bedr(*this, 16187, b(16), false, n >= 1 && n <= 5) && Bedr(*this, 16188, b(5), true) &&
        Bedr(*this, 16186, b(65)) && Bedr(*this, 16189, b(58)) &&
        Bedr(*this, 16194, platform::checkedSub(b(65), b(58))) &&
        Ind(*this, 16191, ond.get(OND::ErgVooroverlegBOR) == "j") && Ind(*this, 16196, true) &&
        Ind(*this, 16197, ond.get(OND::ErgBinnen2jaarAnders) == "j") &&
        Ind(*this, 16190, ond.get(OND::ErgVoortzettenOnderneming) == "j")))
    return false;
  if (platform::checkedAdd(b(50), b(51)) != 0) {
    // The records are collected again for this n, so the method does not depend on what the caller
    // left in them.
    const int aantal = VulBorWerkrecords(n);
    for (int r = 1; r <= aantal; ++r)
      if (!SchrijfBorVerzoeker(r, 16202)) return false;
  }
  if (b(61) != 0)
    for (int k = 1; k <= 50; ++k) {
      const ConstRecordView oz = rd_.OnroerendeZaakTabel.entry(k);
      const std::string koppeling = oz.get(OZ::ErgTBSAAN);
      const std::int32_t nr = oz.get(OZ::KgTbSPandNr);
      // Reverses the shift made in SchrijfOnroerendeZaak. For business 8 a building matches with
      // link "1" and number 8, or with link "2" and number 3.
      if ((koppeling == "1" && nr == n) || (koppeling == "2" && nr == n - 5))
        if (!SchrijfTerBeschikkingGesteldPand(n, k, 16199)) return false;
    }
  // The business address: a failure here does not stop the tuple.
  SchrijfAdres(ond.sub(OND::Adres), 16198);
  return Pull(tupleId);
}

bool Terven2021::SchrijfBorVerzoeker(int r, unsigned tupleId) {
  const TBorWerkrecord& w = BorWerkrecord(r);
  if (!Push(tupleId)) return false;
  bool ok = true;
  // The date of birth decides the form: with one, the full name and the date are written; without
  // one, only Achternaam, under its own id 16218.
  if (!w.Geboortedatum.empty())
    ok = Txt(*this, 16213, w.Voorletters) && Txt(*this, 16212, w.Tussenvoegsel) &&
         Txt(*this, 16209, w.Achternaam) && Datum(*this, 16206, w.Geboortedatum);
  else
    ok = Txt(*this, 16218, w.Achternaam);
  // Numerator and denominator go together or not at all. VulBorWerkrecords sets the denominator to
  // 100000, so its records pass.
  const bool breuk = w.Noemer > 0;
  return ok && Txt(*this, 16216, w.FiscaalNummer, ElfProefAlgemeen(w.FiscaalNummer)) &&
         Ind(*this, 16203, w.VrijstellingLetter == "j") && Ind(*this, 16219, w.AanslagLetter == "j") &&
         Bedr(*this, 16215, w.Teller, true, breuk) && Bedr(*this, 16204, w.Noemer, false, breuk) &&
         Bedr(*this, 16207, w.GoingConcernDeel) && Bedr(*this, 16205, w.LiquidatieDeel) &&
         Bedr(*this, 16208, w.LatentieOvergedragen, true) && Bedr(*this, 16210, w.LatentieEvenredig, true) &&
         Bedr(*this, 16211, w.Vergoeding, true) && Bedr(*this, 16217, w.VoorwaardelijkVrijgesteld, true) &&
         Bedr(*this, 16214, w.Geconserveerd, true) && Pull(tupleId);
}

bool Terven2021::SchrijfTerBeschikkingGesteldPand(int /*n*/, int k, unsigned tupleId) {
  // k is the position in the real estate table; the caller has already matched that entry to the
  // business.
  const ConstRecordView oz = rd_.OnroerendeZaakTabel.entry(k);
  return Push(tupleId) && Bedr(*this, 16200, oz.get(OZ::KGTbsPandLiq)) &&
         Txt(*this, 16201, VoegNamenSamen(oz.get(OZ::KgKadastraal.at(1)), oz.get(OZ::KgKadastraal.at(2)))) &&
         SchrijfAdresIndienIngevuld(oz.sub(OZ::Adres), 0, false) && Pull(tupleId);
}
