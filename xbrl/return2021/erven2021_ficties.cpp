// The 2021 return writer: fictitious acquisitions, clauses, separated
// private assets, excess interest, fideicommissum and tax paid abroad, with
// the collecting routines that fill the per-acquirer work list.
#include <cstring>

#include "foundation/countries.h"
#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "xbrl/return2021/erven2021.h"
#include "xbrl/return2021/erven2021_p.h"

using namespace returndata;
using namespace erven2021;

namespace {

namespace V = TVerkrijgerRec;

// These counters hold the partner's figures. The collecting routines read the acquirers'
// counterparts from the acquirer records instead, except for the fideicommissum value, which is
// one figure for the whole return.
constexpr TellerIndex kSchenkingPartner = Teller::SchenkingPartner;    // +816
constexpr TellerIndex kAandelenWaarde = Teller::WaardeAandelen1;       // +936
constexpr TellerIndex kAandelenKoopsom = Teller::WaardeAandelen2;      // +940
constexpr TellerIndex kAandelenStijging = Teller::WaardeAandelen3;     // +944
constexpr TellerIndex kFideicommisWaarde = Teller::WaardeEerdereErfenis;  // +1296

void KopieerPersoon(ConstRecordView bron, TPersoonBuffer& doel) {
  // Copies the raw bytes of the person record, as many as the buffer holds, so the source must be
  // at least that long. The layout stays that of the record, which lets the writers read the
  // buffer back through PersoonView with the same field definitions.
  std::memcpy(doel.data(), bron.data(), doel.size());
}

}  // namespace

// The surviving partner takes part in these sections when it counts as an
// acquirer and is part of this return.
static bool PartnerGenomen(const ReturnData& rd) { return PartnerVerkrijgerVlag && LangstlevendeInAangifte(rd); }

// Writes the sections in a fixed order and stops at the first that reports false. Most are gated
// by a counter or flag for their item. Many go through lijst_, which one collecting routine after
// another empties and refills, so a section has to be written out completely before the next one
// collects.
bool Terven2021::SchrijfFicties() {
  auto lijstSectie = [&](const char* sectie, unsigned tupleId, int aantal,
                         bool (Terven2021::*schrijf)(int, unsigned)) {
    // The collecting call is an argument of this helper, so it has already run, inside the outer
    // section, when the number is checked here. The loop then hands out positions in lijst_.
    ControleerAantal(sectie, aantal);
    for (int n = 1; n <= aantal; ++n)
      if (!InSectie(sectie, n, [&] { return (this->*schrijf)(n, tupleId); })) return false;
    return true;
  };
  if (FictieTellers[1] != 0 && !InSectie("Levensverzekeringen", 0, [&] { return SchrijfLevensverzekeringen(); }))
    return false;
  if (FictieAanwezig[2] && !InSectie("Pensioenen", 0, [&] { return SchrijfPensioenen(); })) return false;
  if (FictieAanwezig[3] && !InSectie("Lijfrenten", 0, [&] { return SchrijfLijfrenten(); })) return false;
  if (FictieTellers[4] != 0 && !InSectie("Schenkingen binnen 180 dagen", 0, [&] {
        return lijstSectie("Schenkingen binnen 180 dagen", 16278, VerzamelSchenkingen180Dagen(),
                           &Terven2021::SchrijfSchenking180Dagen);
      }))
    return false;
  if (FictieAanwezig[5] && !InSectie("Woning geschonken of verkocht", 0, [&] {
        int eigenaars = 0, bewoners = 0;
        // The whole list goes into a single tuple, unlike the sections built on lijstSectie, so
        // the writer receives the number of lines and not a position.
        const int aantal = VerzamelWoningOverdrachten(rd_, lijst_, eigenaars, bewoners);
        ControleerAantal("Woning geschonken of verkocht", aantal);
        return aantal <= 0 || SchrijfWoningOverdracht(aantal, 16121);
      }))
    return false;
  if (FictieAanwezig[6] && !InSectie("Vermogensbestanddelen geschonken of verkocht", 0, [&] {
        const int aantal = VerzamelVermogensOverdrachten(rd_, lijst_);
        ControleerAantal("Vermogensbestanddelen geschonken of verkocht", aantal);
        if (aantal <= 0) return true;
        // The loop covers the fixed table and not the collected number; the list only supplies the
        // persons that belong to an entry. It must stay filled until the loop is done.
        for (int n = 1; n <= static_cast<int>(TVermogensOverdrachtRec::kAantal); ++n)
          if (!InSectie("Vermogensbestanddelen geschonken of verkocht", n,
                        [&] { return SchrijfVermogensOverdracht(n, 16231); }))
            return false;
        return true;
      }))
    return false;
  if (FictieTellers[7] != 0 && !InSectie("Uitgestelde leveringsplicht", 0, [&] {
        return lijstSectie("Uitgestelde leveringsplicht", 16420, VerzamelLeveringsplichten(),
                           &Terven2021::SchrijfLeveringsplicht);
      }))
    return false;
  if (FictieTellers[8] != 0 && !InSectie("Vermogensbedingen", 0, [&] {
        return lijstSectie("Vermogensbedingen", 16220, VerzamelVermogensbedingen(),
                           &Terven2021::SchrijfVermogensbeding);
      }))
    return false;
  if (OndernemingsbedingAanwezig)
    for (int n = 1; n <= 40; ++n) {
      // Entries 11 to 20 are left out of this section, so 30 of the 40 are tried.
      if (n >= 11 && n <= 20) continue;
      if (!InSectie("Ondernemingsbedingen", n, [&] { return SchrijfOndernemingsbeding(n, 16147); })) return false;
    }
  if (FictieTellers[9] != 0 && !InSectie("Periodieke uitkeringen BV/NV", 0, [&] {
        return lijstSectie("Periodieke uitkeringen BV/NV", 16443, VerzamelPeriodiekeUitkeringen(),
                           &Terven2021::SchrijfPeriodiekeUitkering);
      }))
    return false;
  // This section and the next have no counter in front of them. The collecting routine runs in any
  // case, and an empty list simply writes nothing.
  if (!InSectie("Afgezonderd particulier vermogen", 0, [&] {
        return lijstSectie("Afgezonderd particulier vermogen", 16532, VerzamelAPV(rd_, lijst_),
                           &Terven2021::SchrijfAPV);
      }))
    return false;
  if (!InSectie("Bovenmatige rente", 0, [&] {
        const int aantal = VerzamelBovenmatigeRente(rd_, lijst_);
        ControleerAantal("Bovenmatige rente", aantal);
        if (aantal < 1) return true;
        const auto& r = lijst_[1];
        // The variable-interest letter: "j" is variable interest.
        return Dec(*this, 16055, r.Percentage, false) && Txt(*this, 16056, RenteSoortCode(r.Tekst2)) &&
               Ind(*this, 16057, r.Tekst3 == "j");
      }))
    return false;
  if (FictieTellers[12] != 0 && !InSectie("Fideicommis", 0, [&] {
        return lijstSectie("Fideicommis", 16308, VerzamelFideicommissen(), &Terven2021::SchrijfFideicommis);
      }))
    return false;
  if (FictieTellers[13] != 0 && !InSectie("Buitenlandse belasting", 0, [&] {
        return lijstSectie("Buitenlandse belasting", 16482, VerzamelTeVerrekenenBelastingen(rd_, lijst_),
                           &Terven2021::SchrijfBuitenlandseBelasting);
      }))
    return false;
  return true;
}

// ---------------------------------------------------------------------------
// Life insurance, retirement benefits and annuities

bool Terven2021::SchrijfLevensverzekeringen() {
  static constexpr PersoonIds kIds{16417, 16416, 16413, 16418, 16410, 16415};
  // Writes one policy as a complete tuple, so the partner and the acquirers share the element ids
  // and differ only in person, record and flag. No list is involved: the policies are read
  // straight from the tables.
  auto schrijf = [&](ConstRecordView persoon, ConstRecordView v, bool natuurlijk) {
    return Push(16408) && SchrijfPersoon(persoon, kIds, false, natuurlijk) && Ind(*this, 16419, true) &&
           Bedr(*this, 16411, v.get(TVerzekeringRec::Uitkering)) &&
           Txt(*this, 16414, v.get(TVerzekeringRec::Instantie)) &&
           Txt(*this, 16409, v.get(TVerzekeringRec::Polisnummer)) &&
           Dec(*this, 16412, v.get(TVerzekeringRec::PercentageIB), false) && Pull(16408);
  };
  // The partner's policies precede those of the acquirers. Up to nine entries are read for each
  // person, and one without a positive benefit is skipped without ending the loop, so gaps between
  // entries do no harm.
  if (PartnerGenomen(rd_))
    for (int k = 1; k <= 9; ++k) {
      const ConstRecordView v = rd_.LevensverzekeringenPartner.entry(k);
      if (v.get(TVerzekeringRec::Uitkering) > 0 && !schrijf(rd_.Persoon(PersoonNr::Langstlevende), v, true))
        return false;
    }
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g) {
      // An acquirer outside this return is skipped before the record is opened.
      if (!VerkrijgerInAangifte(rd_, i, g)) continue;
      const ConstRecordView rec = rd_.Verkrijger(g, i);
      for (int k = 1; k <= 9; ++k) {
        const ConstRecordView v = rec.sub(V::Uitkeringen, static_cast<std::size_t>(k));
        if (v.get(TVerzekeringRec::Uitkering) > 0 && !schrijf(rec.sub(V::Persoon), v, false)) return false;
      }
    }
  return true;
}

bool Terven2021::SchrijfUitkering(ConstRecordView persoon, bool natuurlijk, bool lijfrente, const std::string& polis,
                                  std::int32_t waarde, const std::string& uitbetaling, const std::string& eindLetter,
                                  const std::string& start, const std::string& eind) {
  // Element ids: retirement benefit, annuity.
  const unsigned tuple = lijfrente ? 16101 : 16468;
  const PersoonIds ids = lijfrente ? PersoonIds{16102, 16109, 16113, 16104, 16114, 16110}
                                   : PersoonIds{16469, 16473, 16471, 16479, 16480, 16478};
  const unsigned polisId = lijfrente ? 16112 : 16474;
  const unsigned afkoop = lijfrente ? 16111 : 16477;
  const unsigned verhoging = lijfrente ? 16103 : 16470;
  const unsigned perJaar = lijfrente ? 16105 : 16472;
  const unsigned startId = lijfrente ? 16108 : 16475;
  const unsigned beeindiging = lijfrente ? 16106 : 16481;
  const unsigned eindId = lijfrente ? 16107 : 16476;
  // The kind of payment decides under which id the amount goes: "a" selects afkoop, "v" selects
  // verhoging, and any other text, an empty one included, selects perJaar. Exactly one of the
  // three is written.
  const unsigned waardeId = uitbetaling == "a" ? afkoop : uitbetaling == "v" ? verhoging : perJaar;
  std::string code;
  // A filled end date takes precedence over the kind of payment. With an end date the code is "4"
  // if the letter counts as yes and "2" otherwise; without one it is "3" for "a" and "1" for the
  // rest. So an "a" payment with an end date is sent under the afkoop id but with code "2" or "4".
  if (!eind.empty())
    code = IsJ(eindLetter) ? "4" : "2";
  else
    code = uitbetaling == "a" ? "3" : "1";
  // The end date is tied to codes "2" and "4", which arise only when that date is filled.
  return Push(tuple) && SchrijfPersoon(persoon, ids, false, natuurlijk) && Txt(*this, polisId, polis) &&
         Bedr(*this, waardeId, waarde) && Datum(*this, startId, start) && Txt(*this, beeindiging, code) &&
         Datum(*this, eindId, eind, code == "2" || code == "4") && Pull(tuple);
}

namespace {

// Retirement benefits (lijfrente false) or annuities (true) of the partner
// and of every acquirer in the return.
template <class Schrijf>
bool Uitkeringen(const ReturnData& rd, bool partner, bool lijfrente, Schrijf&& schrijf) {
  // The partner has a table of its own with ten entries; the acquirers further down have five
  // each, kept inside their records.
  if (partner)
    for (int k = 1; k <= 10; ++k) {
      const ConstRecordView u = rd.PeriodiekeUitkeringenPartner.entry(k);
      if (u.get(TPensioenRec::BedragPerJaar) < 1) continue;
      // Keeps the entry if its kind fits the current run. Soort "l" is an annuity, and anything
      // else, an empty text too, counts as a retirement benefit. For "l" in a run with lijfrente
      // false the comparison is true != false, so the entry is skipped and left for the other run.
      if ((u.get(TPensioenRec::Soort) == "l") != lijfrente) continue;
      if (!schrijf(rd.Persoon(PersoonNr::Langstlevende), lijfrente, u.get(TPensioenRec::Polisnummer),
                   u.get(TPensioenRec::BedragPerJaar), u.get(TPensioenRec::AOfV), u.get(TPensioenRec::J),
                   u.get(TPensioenRec::StartOp), u.get(TPensioenRec::EindigtOp)))
        return false;
    }
  namespace P = TVerkrijgerRec::Pensioen;
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd, i, g)) continue;
      const ConstRecordView rec = rd.Verkrijger(g, i);
      for (int k = 1; k <= 5; ++k) {
        const ConstRecordView u = rec.sub(TVerkrijgerRec::Pensioenen, static_cast<std::size_t>(k));
        // Amounts are whole numbers, so "less than 1" drops zero and negative amounts.
        if (u.get(P::BedragPerJaar) < 1) continue;
        if ((u.get(P::Soort) == "l") != lijfrente) continue;
        if (!schrijf(rec.sub(TVerkrijgerRec::Persoon), false, u.get(P::Polisnummer), u.get(P::BedragPerJaar),
                     u.get(P::AOfV), u.get(P::J), u.get(P::StartOp), u.get(P::EindigtOp)))
          return false;
      }
    }
  return true;
}

}  // namespace

bool Terven2021::SchrijfPensioenen() {
  // The remaining arguments are passed on by position: policy number, amount, kind of payment, end
  // letter, start and end. That order in Uitkeringen has to match the parameters of
  // SchrijfUitkering, since several are texts and a swap would still compile.
  return Uitkeringen(rd_, PartnerGenomen(rd_), false, [&](ConstRecordView p, bool natuurlijk, auto&&... rest) {
    return SchrijfUitkering(p, natuurlijk, false, rest...);
  });
}

bool Terven2021::SchrijfLijfrenten() {
  // Runs over the same entries as SchrijfPensioenen with the opposite choice, so an entry is
  // written by one of the two methods and not by both.
  return Uitkeringen(rd_, PartnerGenomen(rd_), true, [&](ConstRecordView p, bool natuurlijk, auto&&... rest) {
    return SchrijfUitkering(p, natuurlijk, true, rest...);
  });
}

// ---------------------------------------------------------------------------
// Collecting routines

int Terven2021::VerzamelSchenkingen180Dagen() {
  const char* sectie = "Schenkingen binnen 180 dagen";
  // The list still holds the lines of whichever section collected last. The same reset opens the
  // other collecting routines below.
  lijst_.Wis();
  // The partner's gift needs a nonzero item 4. Its date and amount come from the general texts and
  // counters, whereas an acquirer has both in the record.
  if (PartnerGenomen(rd_) && rd_.FictiesPartner.get(ItemNr{4}) != 0) {
    auto& r = NieuweRegel(sectie);
    r.Datum = rd_.AangifteTeksten.get(Tekst::SchenkingDatumPartner);
    r.Bedrag1 = rd_.AangifteTellers.get(kSchenkingPartner);
    KopieerPersoon(rd_.Persoon(PersoonNr::Langstlevende), r.Persoon);
  }
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd_, i, g)) continue;
      const ConstRecordView rec = rd_.Verkrijger(g, i);
      if (rec.get(V::SchenkingBedrag8c) == 0) continue;
      auto& r = NieuweRegel(sectie);
      r.Datum = rec.get(V::SchenkingsDatum8c);
      r.Bedrag1 = rec.get(V::SchenkingBedrag8c);
      const ConstRecordView p = rec.sub(V::Persoon);
      // Without a date of birth only the surname is stored, at its own offset in the buffer, and
      // the other fields of the acquirer are not taken over. With one, the whole record is copied.
      if (!p.get(TPersoonRec::Geboortedatum).empty())
        KopieerPersoon(p, r.Persoon);
      else
        ShortStr<40>::store(r.Persoon.data() + TPersoonRec::Achternaam.off, p.get(TPersoonRec::Achternaam));
    }
  return lijst_.Aantal();
}

namespace {

// Entries 1 and 2 of a 53-byte area whose chosen integer is positive.
template <class Voeg>
void TweeLeveringen(ConstRecordView eerste, ConstRecordView tweede, bool laatste, Voeg&& voeg) {
  for (const ConstRecordView& e : {eerste, tweede}) {
    // The flag picks the field that is tested, not the one that is stored. An entry with Waarde 0
    // and Fictie 500 is taken when laatste is true and skipped when it is false.
    const std::int32_t toets = laatste ? e.get(TLeveringRec::Fictie) : e.get(TLeveringRec::Waarde);
    if (toets > 0) voeg(e);
  }
}

}  // namespace

int Terven2021::VerzamelLeveringsplichten() {
  const char* sectie = "Uitgestelde leveringsplicht";
  lijst_.Wis();
  auto voeg = [&](ConstRecordView persoon) {
    // The inner lambda is returned and runs after the outer call has ended, so it captures the
    // person view by value; a reference to that parameter would dangle.
    return [this, persoon, sectie](ConstRecordView e) {
      auto& r = NieuweRegel(sectie);
      KopieerPersoon(persoon, r.Persoon);
      r.Tekst1 = e.get(TLeveringRec::Omschrijving);
      r.Bedrag1 = e.get(TLeveringRec::Waarde);
      r.Bedrag2 = e.get(TLeveringRec::Koopsom);
    };
  };
  // Item 7 must be nonzero before the two deliveries are looked at, for the partner as for an
  // acquirer. The flag true makes Fictie the deciding field.
  if (PartnerGenomen(rd_) && rd_.FictiesPartner.get(ItemNr{7}) != 0)
    TweeLeveringen(rd_.LeveringsplichtPartner.entry(1), rd_.LeveringsplichtPartner.entry(2), true,
                   voeg(rd_.Persoon(PersoonNr::Langstlevende)));
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd_, i, g)) continue;
      const ConstRecordView rec = rd_.Verkrijger(g, i);
      // A zero here skips both entries of this acquirer, even if they contain amounts.
      if (rec.get(V::Ficties.at(7)) == 0) continue;
      TweeLeveringen(rec.sub(V::Leveringen, 1), rec.sub(V::Leveringen, 2), true, voeg(rec.sub(V::Persoon)));
    }
  return lijst_.Aantal();
}

// Works like VerzamelLeveringsplichten, with item 8 as the gate, the clauses as the source, and
// Waarde as the field that must be positive.
int Terven2021::VerzamelVermogensbedingen() {
  const char* sectie = "Vermogensbedingen";
  lijst_.Wis();
  auto voeg = [&](ConstRecordView persoon) {
    return [this, persoon, sectie](ConstRecordView e) {
      auto& r = NieuweRegel(sectie);
      KopieerPersoon(persoon, r.Persoon);
      r.Tekst1 = e.get(TLeveringRec::Omschrijving);
      r.Bedrag1 = e.get(TLeveringRec::Waarde);
      r.Bedrag2 = e.get(TLeveringRec::Koopsom);
    };
  };
  if (PartnerGenomen(rd_) && rd_.FictiesPartner.get(ItemNr{8}) != 0)
    TweeLeveringen(rd_.BedingPartner.entry(1), rd_.BedingPartner.entry(2), false,
                   voeg(rd_.Persoon(PersoonNr::Langstlevende)));
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd_, i, g)) continue;
      const ConstRecordView rec = rd_.Verkrijger(g, i);
      if (rec.get(V::Ficties.at(8)) == 0) continue;
      TweeLeveringen(rec.sub(V::Overnamebedingen, 1), rec.sub(V::Overnamebedingen, 2), false,
                     voeg(rec.sub(V::Persoon)));
    }
  return lijst_.Aantal();
}

int Terven2021::VerzamelPeriodiekeUitkeringen() {
  const char* sectie = "Periodieke uitkeringen BV/NV";
  lijst_.Wis();
  if (PartnerGenomen(rd_) && rd_.FictiesPartner.get(ItemNr{9}) != 0) {
    auto& r = NieuweRegel(sectie);
    r.Tekst1 = rd_.AangifteTeksten.get(Tekst::NaamPensioenBvPartner);
    // Normalised on storing, so SchrijfPeriodiekeUitkering can send the number as it stands. The
    // acquirers' numbers are treated the same way.
    r.FiscaalNummer = StrTypes::FiscaalNummerNorm(rd_.AangifteTeksten.get(Tekst::RsinPensioenBvPartner));
    r.Bedrag1 = rd_.AangifteTellers.get(kAandelenWaarde);
    r.Bedrag2 = rd_.AangifteTellers.get(kAandelenKoopsom);
    r.Bedrag3 = rd_.AangifteTellers.get(kAandelenStijging);
    KopieerPersoon(rd_.Persoon(PersoonNr::Langstlevende), r.Persoon);
  }
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd_, i, g)) continue;
      const ConstRecordView rec = rd_.Verkrijger(g, i);
      if (rec.get(V::Ficties.at(9)) == 0) continue;
      auto& r = NieuweRegel(sectie);
      r.Tekst1 = rec.get(V::PensioenBvNaam);
      r.FiscaalNummer = StrTypes::FiscaalNummerNorm(rec.get(V::PensioenBvRsin));
      // The three share values keep their own order in Bedrag1 to Bedrag3, equal to the order used
      // for the partner. The writer relies on this, as it sends them from the third back to the
      // first.
      r.Bedrag1 = rec.get(V::KgWaardeAandelen1);
      r.Bedrag2 = rec.get(V::KgWaardeAandelen2);
      r.Bedrag3 = rec.get(V::KgWaardeAandelen3);
      KopieerPersoon(rec.sub(V::Persoon), r.Persoon);
    }
  return lijst_.Aantal();
}

int Terven2021::VerzamelFideicommissen() {
  const char* sectie = "Fideicommis";
  lijst_.Wis();
  // The earlier deceased is one person for the whole return. Every line gets a copy in Persoon2,
  // while Persoon holds the one who acquires.
  const ConstRecordView erflater = rd_.Persoon(PersoonNr::EerdereErflater);
  if (PartnerGenomen(rd_) && rd_.FictiesPartner.get(ItemNr{12}) != 0) {
    auto& r = NieuweRegel(sectie);
    KopieerPersoon(erflater, r.Persoon2);
    KopieerPersoon(rd_.Persoon(PersoonNr::Langstlevende), r.Persoon);
    // Item 12 serves as the gate and as the amount: any value other than 0 creates the line and is
    // stored in it.
    r.Bedrag1 = rd_.FictiesPartner.get(ItemNr{12});
  }
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd_, i, g)) continue;
      const ConstRecordView rec = rd_.Verkrijger(g, i);
      const std::int32_t waarde = rec.get(V::Ficties.at(12));
      if (waarde == 0) continue;
      auto& r = NieuweRegel(sectie);
      KopieerPersoon(erflater, r.Persoon2);
      KopieerPersoon(rec.sub(V::Persoon), r.Persoon);
      r.Bedrag1 = waarde;
    }
  return lijst_.Aantal();
}

// ---------------------------------------------------------------------------
// Writers of the list entries

bool Terven2021::SchrijfSchenking180Dagen(int n, unsigned tupleId) {
  // The person was copied when the list was filled; an acquirer without a date of birth has only a
  // surname in that buffer.
  const auto& r = lijst_[n];
  static constexpr PersoonIds kIds{16281, 16286, 16284, 16279, 16285, 16280};
  return Push(tupleId) && Bedr(*this, 16282, r.Bedrag1) && Datum(*this, 16283, r.Datum) &&
         SchrijfPersoon(PersoonView(r.Persoon), kIds, false, false) && Pull(tupleId);
}

// Writes one tuple for the transferred dwelling: the general data, the four column totals of the
// list, then the owners and the residents as nested tuples. The list must still hold the lines of
// VerzamelWoningOverdrachten, because both the totals and the persons come from it.
bool Terven2021::SchrijfWoningOverdracht(int aantal, unsigned tupleId) {
  const ConstRecordView w = rd_.WoningOverdracht.view();
  namespace W = TWoningOverdrachtRec;
  const TVerkrijgerLijstTotalen totalen = TelVerkrijgerslijstOp(lijst_, aantal);
  const std::string akte = w.get(W::KgDatumWoningFictie);
  const std::string zakelijk = rd_.AangifteTeksten.get(Tekst::ZakelijkeVergoeding);
  // The amount 16139 goes along only for a deed dated before 1 January 2010: one from 2009
  // qualifies, one from 2015 does not. The indicator 16124 is left out if the question was not
  // answered, so a blank is not reported as "no".
  if (!(Push(tupleId) && Datum(*this, 16125, akte) && SchrijfAdres(rd_.Adres(AdresNr::Woning), 0) &&
        Bedr(*this, 16122, w.get(W::Verder), true) &&
        Bedr(*this, 16139, w.get(W::Betaald), true, StrTypes::DatumEerder(akte, "01012010")) &&
        Bedr(*this, 16130, w.get(W::Waarde), true) &&
        Datum(*this, 16128, rd_.AangifteTeksten.get(Tekst::DatumWoningFictie)) &&
        Ind(*this, 16124, zakelijk == "j", !zakelijk.empty()) && Bedr(*this, 16131, totalen.Kolom1) &&
        Bedr(*this, 16123, totalen.Kolom2) && Bedr(*this, 16140, totalen.Kolom3) &&
        Bedr(*this, 16129, totalen.Kolom4)))
    return false;
  static constexpr PersoonIds kEigenaar{16135, 16134, 16137, 16138, 16133, 16136};
  // The fifth position is 0 where the other tables have an id. It has to stay, because the sixth
  // id would otherwise move up a place.
  static constexpr PersoonIds kBewoner{16142, 16146, 16144, 16143, 0, 16145};
  // Two passes over the same list put all owners ahead of all residents. Tekst1 tells them apart:
  // "e" takes the person from Persoon2, "j" takes the one from Persoon.
  for (int n = 1; n <= aantal; ++n)
    if (lijst_[n].Tekst1 == "e" &&
        !(Push(16132) && SchrijfPersoon(PersoonView(lijst_[n].Persoon2), kEigenaar, false, false) && Pull(16132)))
      return false;
  for (int n = 1; n <= aantal; ++n)
    if (lijst_[n].Tekst1 == "j" &&
        !(Push(16141) && SchrijfPersoon(PersoonView(lijst_[n].Persoon), kBewoner, false, true) && Pull(16141)))
      return false;
  return Pull(tupleId);
}

bool Terven2021::SchrijfVermogensOverdracht(int n, unsigned tupleId) {
  namespace VO = TVermogensOverdrachtRec;
  const ConstRecordView v = rd_.VermogensOverdrachtTabel.entry(n);
  if (!Push(tupleId)) return false;
  const std::int32_t deel1 = v.get(VO::Vruchtgebruikwaarde);
  const std::int32_t deel2 = v.get(VO::Aantal2);
  // Both a positive value and a positive sum of the two parts are needed; otherwise the tuple
  // stays empty.
  if (v.get(VO::Waarde) > 0 && platform::checkedAdd(deel1, deel2) > 0) {
    const TVerkrijgerLijstRegel leeg{};
    // The table can have more entries than the list has lines. Past the end of the list the blank
    // line stands in, so the person tuples are written from empty buffers instead of reading
    // beyond the lines.
    const auto& r = n <= lijst_.Aantal() ? lijst_[n] : leeg;
    static constexpr PersoonIds kEigenaar{16250, 16254, 16251, 16253, 16252, 16249};
    static constexpr PersoonIds kOntvanger{16244, 16245, 16243, 16246, 16242, 16247};
    const std::string akte = v.get(VO::DatumAkte);
    if (!(Bedr(*this, 16239, v.get(VO::Waarde)) && Datum(*this, 16235, akte) &&
          Bedr(*this, 16234, v.get(VO::Koopsom)) && Txt(*this, 16233, v.get(VO::Omschrijving)) &&
          Datum(*this, 16236, akte) && Bedr(*this, 16237, v.get(VO::Kwijtschelding)) &&
          Bedr(*this, 16238, v.get(VO::Schenkbelasting)) && Bedr(*this, 16232, v.get(VO::Overdrachtsbelasting)) &&
          Push(16248) && SchrijfPersoon(PersoonView(r.Persoon2), kEigenaar, false, false) && Pull(16248) &&
          Ind(*this, 16240, true, deel1 > 0 && v.get(VO::ZakelijkeVergoeding) == "j") && Push(16241) &&
          SchrijfPersoon(PersoonView(r.Persoon), kOntvanger, false, false) && Pull(16241)))
      return false;
  }
  return Pull(tupleId);
}

bool Terven2021::SchrijfLeveringsplicht(int n, unsigned tupleId) {
  // The amounts sit directly in the tuple and the person in a nested one, so the inner Pull has to
  // come before the outer.
  const auto& r = lijst_[n];
  static constexpr PersoonIds kIds{16426, 16430, 16428, 16427, 16425, 16429};
  return Push(tupleId) && Txt(*this, 16422, r.Tekst1) && Bedr(*this, 16421, r.Bedrag1) &&
         Bedr(*this, 16423, r.Bedrag2) && Push(16424) && SchrijfPersoon(PersoonView(r.Persoon), kIds, false, false) &&
         Pull(16424) && Pull(tupleId);
}

bool Terven2021::SchrijfVermogensbeding(int n, unsigned tupleId) {
  // The line has the same make-up as one for a delivery: Tekst1 is the description, Bedrag1 the
  // value and Bedrag2 the purchase price.
  const auto& r = lijst_[n];
  static constexpr PersoonIds kIds{16225, 16228, 16229, 16226, 16230, 16227};
  return Push(tupleId) && Txt(*this, 16221, r.Tekst1) && Bedr(*this, 16223, r.Bedrag1, true) &&
         Bedr(*this, 16222, r.Bedrag2, true) && Push(16224) &&
         SchrijfPersoon(PersoonView(r.Persoon), kIds, false, false) && Pull(16224) && Pull(tupleId);
}

bool Terven2021::SchrijfOndernemingsbeding(int n, unsigned tupleId) {
  namespace OND = TOndernemingRec;
  const ConstRecordView ond = rd_.OndernemingTabel.entry(n);
  // Without a positive amount 8 the business has no clause to report, and no tuple is opened.
  if (OndBedrag(ond, 8) <= 0) return true;
  const bool partner = PartnerVerkrijgerVlag && LangstlevendeInAangifte(rd_) &&
                       rd_.OndernemingsbedingPartner.entry(n).get(TOvernameRec::Overname) > 0;
  // Only group 0 is considered here, unlike the collecting routines, which visit both groups. The
  // same test is used for the search and for the writing, so the persons written are the ones that
  // were found.
  auto ontvanger = [&](int i) {
    return VerkrijgerInAangifte(rd_, i, 0) &&
           rd_.Verkrijger(0, i).sub(V::Overnames, static_cast<std::size_t>(n)).get(TOvernameRec::Overname) > 0;
  };
  // Looks for at least one recipient before anything is written, and stops at the first. This way
  // a tuple with business data but no person cannot arise.
  bool iemand = partner;
  for (int i = 1; i <= 199 && !iemand; ++i) iemand = ontvanger(i);
  if (!iemand) return true;
  static constexpr PersoonIds kIds{16159, 16154, 16158, 16155, 16156, 16157};
  const std::string nummer = ond.get(OND::Rsin);
  if (!(Push(tupleId) && Txt(*this, 16149, ond.get(OND::Naam)) && Txt(*this, 16151, ond.get(OND::RechtsvormCode)) &&
        Txt(*this, 16148, StrTypes::FiscaalNummerNorm(nummer), ElfProefAlgemeen(nummer)) &&
        Bedr(*this, 16150, OndBedrag(ond, 8), true) && Bedr(*this, 16152, OndBedrag(ond, 19), true)))
    return false;
  if (partner && !(Push(16153) && SchrijfPersoon(rd_.Persoon(PersoonNr::Langstlevende), kIds, true, false) &&
                   Pull(16153)))
    return false;
  // The full range is walked again, since the search above ended at the first hit. The partner, if
  // taking part, has already been written.
  for (int i = 1; i <= 199; ++i)
    if (ontvanger(i) && !(Push(16153) && SchrijfPersoon(rd_.Verkrijger(0, i).sub(V::Persoon), kIds, true, false) &&
                          Pull(16153)))
      return false;
  return Pull(tupleId);
}

bool Terven2021::SchrijfPeriodiekeUitkering(int n, unsigned tupleId) {
  const auto& r = lijst_[n];
  static constexpr PersoonIds kIds{16453, 16449, 16452, 16450, 16455, 16456};
  // The amounts run backwards: 16448 takes Bedrag3, 16454 Bedrag2 and 16451 Bedrag1. They belong
  // to the person and therefore go inside the nested tuple.
  return Push(tupleId) && Txt(*this, 16446, r.FiscaalNummer) && Txt(*this, 16445, r.Tekst1) &&
         Ind(*this, 16444, true) && Push(16447) && SchrijfPersoon(PersoonView(r.Persoon), kIds, false, false) &&
         Bedr(*this, 16448, r.Bedrag3, true) && Bedr(*this, 16454, r.Bedrag2, true) &&
         Bedr(*this, 16451, r.Bedrag1, true) && Pull(16447) && Pull(tupleId);
}

bool Terven2021::SchrijfAPV(int n, unsigned tupleId) {
  const auto& r = lijst_[n];
  return Push(tupleId) &&
         Txt(*this, 16536, StrTypes::FiscaalNummerNorm(r.FiscaalNummer), ElfProefAlgemeen(r.FiscaalNummer)) &&
         Txt(*this, 16533, r.Tekst1) && Bedr(*this, 16537, r.Bedrag1) && Txt(*this, 16535, r.Tekst2) &&
         Txt(*this, 16534, r.Tekst3) && Pull(tupleId);
}

bool Terven2021::SchrijfFideicommis(int n, unsigned tupleId) {
  const auto& r = lijst_[n];
  const ConstRecordView erflater = PersoonView(r.Persoon2);
  static constexpr PersoonIds kIds{16319, 16316, 16322, 16320, 16318, 16317};
  // The value 16309 is read from a general counter and is the same in each tuple, while Bedrag1 is
  // what this one person acquires. The earlier deceased is written as loose elements; only the
  // acquirer gets a nested person tuple.
  return Push(tupleId) && Bedr(*this, 16309, rd_.AangifteTellers.get(kFideicommisWaarde)) &&
         Datum(*this, 16311, erflater.get(TPersoonRec::Overlijdensdatum)) &&
         Txt(*this, 16314, erflater.get(TPersoonRec::Voorletters)) &&
         Txt(*this, 16312, erflater.get(TPersoonRec::Tussenvoegsel)) &&
         Txt(*this, 16313, erflater.get(TPersoonRec::Achternaam)) && Push(16315) &&
         SchrijfPersoon(PersoonView(r.Persoon), kIds, false, false) && Bedr(*this, 16321, r.Bedrag1, true) &&
         Pull(16315) && Pull(tupleId);
}

bool Terven2021::SchrijfBuitenlandseBelasting(int n, unsigned tupleId) {
  const auto& r = lijst_[n];
  if (!Push(tupleId)) return false;
  // An amount of 0 leaves an empty tuple, without the country. With an amount, the country depends
  // on a valid code, but the amount is sent even if the code is rejected.
  if (r.Bedrag1 != 0)
    if (!(Txt(*this, 16484, r.Tekst1, IsGeldigeLandCode(r.Tekst1, false, true, true)) &&
          Bedr(*this, 16483, r.Bedrag1)))
      return false;
  return Pull(tupleId);
}
