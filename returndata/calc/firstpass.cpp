/*
 * Saves results of a recalculation's first pass and decides in later passes whether they may be
 * reused. Ronde takes a key of the inputs at the start of a pass; results stand only if that key
 * equals the saved one. The transfers and the share totals have a further byte comparison of their
 * own records. Within a pass, saving works only in the first and restoring depends on the flags
 * Ronde sets, so a Ronde must be alive around these calls.
 */
#include "returndata/calc/firstpass.h"

#include <cstring>
#include <utility>

#include "returndata/calc/deathdate.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/calc/valuation.h"

using namespace returndata;

// Sleutel and its loop in Neem count on 50 entries; a longer table would leave values out of the
// key.
static_assert(decltype(ReturnData::OnroerendeZaakTabel)::kCount == 50);

TEersteRonde::Sleutel TEersteRonde::Sleutel::Neem(const ReturnData& rd) {
  namespace B = TOndernemingRec;
  Sleutel s;
  s.overlijden = Overlijdensdatum();
  s.gemeenschap = GemeenschapVanGoederen;
  s.latentie = LatentiePercentage;
  for (int k = 1; k <= 50; ++k)
    s.landgoedVrij[k - 1] = rd.OnroerendeZaakTabel.entry(k).get(TOnroerendeZaakRec::KgLandGoedVrij);
  s.merk = rd.WeigeringsLetter;
  s.partnerVerkrijger = PartnerIsVerkrijger;
  // Raw bytes are copied in a fixed field order, so any changed bit makes the keys differ, without
  // conversion or rounding.
  std::uint8_t* p = s.ondernemingen.data();
  for (int k = 1; k <= 13; ++k) {
    ConstRecordView b = rd.OndernemingTabel.entry(k);
    for (I32 f : {B::WaardeOnderneming, B::TotaalVrijgesteldBor, B::BorBasis, B::LatentieNalatenschap}) {
      std::memcpy(p, b.data() + f.off, I32::kSize);
      p += I32::kSize;
    }
    std::memcpy(p, b.data() + B::AandeelVrijgesteld.off, Ext80::kSize);
    p += Ext80::kSize;
  }
  return s;
}

// Dropping the flags is enough: the buffers keep their old content until the next first pass
// overwrites it.
void TEersteRonde::Vergeet() {
  eerste_ = false;
  staat_ = false;
  verkrijgersBewaard_ = false;
  overdrachtenBewaard_ = false;
  overdrachtenStaan_ = false;
  aandeelTotalenBewaard_ = false;
}

TEersteRonde::Ronde::Ronde(TEersteRonde& e, const ReturnData& rd, bool eerste, bool volledig) : e_(e) {
  e.eerste_ = eerste;
  e.sleutelNu_ = Sleutel::Neem(rd);
  e.staat_ = !eerste && !volledig && e.verkrijgersBewaard_ && e.sleutelNu_ == e.sleutel_;
  e.overdrachtenStaan_ = false;
}

// Also runs when an exception ends the pass, so no pass state lingers; what was saved stays for
// the next pass.
TEersteRonde::Ronde::~Ronde() {
  e_.eerste_ = false;
  e_.staat_ = false;
  e_.overdrachtenStaan_ = false;
}

void TEersteRonde::BewaarVerkrijgers() {
  if (!eerste_) return;
  // Call once per pass: a second swap would bring the older key back. The next Ronde refills
  // sleutelNu_.
  std::swap(sleutel_, sleutelNu_);
  kapitalisatie_ = {KapitalisatieVruchtgebruik, KapitalisatieAfhankelijkheid, KapitalisatieBedrag,
                    KapitalisatieLeeftijd,      KapitalisatieJaarbedrag,      KapitalisatieFactor,
                    KapitalisatieWaarde,        KapitalisatieBlootEigendom,   KapitalisatieLooptijd};
  verkrijgersBewaard_ = true;
}

void TEersteRonde::HerstelKapitalisatie() const {
  const Kapitalisatie& k = kapitalisatie_;
  KapitalisatieVruchtgebruik = k.vruchtgebruik;
  KapitalisatieAfhankelijkheid = k.afhankelijkheid;
  KapitalisatieBedrag = k.bedrag;
  KapitalisatieLeeftijd = k.leeftijd;
  KapitalisatieJaarbedrag = k.jaarbedrag;
  KapitalisatieFactor = k.factor;
  KapitalisatieWaarde = k.waarde;
  KapitalisatieBlootEigendom = k.blootEigendom;
  KapitalisatieLooptijd = k.looptijd;
}

namespace {

// The transferred dwelling and the transferred assets (their records count
// the acquirers' usufructs and shares).
void NeemOverdrachten(const ReturnData& rd, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  bytes.insert(bytes.end(), rd.WoningOverdracht.data(), rd.WoningOverdracht.data() + rd.WoningOverdracht.size());
  bytes.insert(bytes.end(), rd.VermogensOverdrachtTabel.data(),
               rd.VermogensOverdrachtTabel.data() + rd.VermogensOverdrachtTabel.size());
}

constexpr I32 kAandeelTotaalVelden[5] = {TOndernemingRec::TotaalVerkregen, TOndernemingRec::TotaalVrijgesteld,
                                         TOndernemingRec::TotaalGeconserveerd, TOndernemingRec::AantalVrijstelling,
                                         TOndernemingRec::AantalConserverend};

}  // namespace

bool TEersteRonde::OverdrachtenStaan(const ReturnData& rd) {
  // Taken in the first pass too, although the answer is then false, because NaOverdrachten keeps
  // this copy as the state before the steps.
  NeemOverdrachten(rd, overdrachtenNu_);
  overdrachtenStaan_ = staat_ && overdrachtenBewaard_ && overdrachtenNu_ == overdrachtenVoor_;
  return overdrachtenStaan_;
}

void TEersteRonde::NaOverdrachten(ReturnData& rd, bool woonrechtGedeeld) {
  if (overdrachtenStaan_) {
    // The copy holds the dwelling first and the assets behind it, as NeemOverdrachten wrote them.
    const std::uint8_t* p = overdrachtenNa_.data();
    std::memcpy(rd.WoningOverdracht.data(), p, rd.WoningOverdracht.size());
    std::memcpy(rd.VermogensOverdrachtTabel.data(), p + rd.WoningOverdracht.size(),
                rd.VermogensOverdrachtTabel.size());
  } else if (eerste_) {
    std::swap(overdrachtenVoor_, overdrachtenNu_);
    NeemOverdrachten(rd, overdrachtenNa_);
    // A shared dwelling usufruct leaves this false, so later passes compute the steps again.
    overdrachtenBewaard_ = !woonrechtGedeeld;
  }
}

bool TEersteRonde::HerstelAandeelTotalen(ReturnData& rd) const {
  const std::size_t n = kAandeelEntries * TBedrijfsopvolgingRec::kSize;
  // The size is tested before memcmp reads the saved bytes. On false nothing has been written, and
  // the totals still have to be computed.
  if (!staat_ || !aandeelTotalenBewaard_ || partnerAandelen_.size() != n ||
      std::memcmp(rd.BedrijfsopvolgingTabel.data(), partnerAandelen_.data(), n) != 0)
    return false;
  for (int k = 1; k <= kAandeelEntries; ++k) {
    RecordView b = rd.OndernemingTabel.entry(k);
    for (int i = 0; i < 5; ++i) b.set(kAandeelTotaalVelden[i], aandeelTotalen_[k - 1][i]);
  }
  return true;
}

// Call once the share totals are in the entries: it pairs them with the partner's shares as they
// read at that moment.
void TEersteRonde::BewaarAandeelTotalen(const ReturnData& rd) {
  if (!eerste_) return;
  const std::uint8_t* p = rd.BedrijfsopvolgingTabel.data();
  partnerAandelen_.assign(p, p + kAandeelEntries * TBedrijfsopvolgingRec::kSize);
  for (int k = 1; k <= kAandeelEntries; ++k) {
    ConstRecordView b = rd.OndernemingTabel.entry(k);
    for (int i = 0; i < 5; ++i) aandeelTotalen_[k - 1][i] = b.get(kAandeelTotaalVelden[i]);
  }
  aandeelTotalenBewaard_ = true;
}
