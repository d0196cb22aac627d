#pragma once
// The results of a recalculation's first pass that its later passes take
// over instead of computing them again: the acquirers' own data
// (BerekenVerkrijgerGegevens), their legacy totals
// (BerekenVerkrijgingVerkrijger), the charged legacies
// (HerbouwLegatenTenGunsteVanAnderen) and their business shares
// (BerekenOndernemingsaandelenVerkrijger) stand while their key (Sleutel)
// reads as in the first pass; the acquirers' usufructs and fictitious
// acquisitions of the transferred dwelling and assets stand while those
// records read as then and no dwelling usufruct was shared; the business
// entries' share totals while the partner's shares read as then. The key
// and every check live here alone: a step that comes to read something
// new besides its input fields adds it to Sleutel.
//
// Later passes leave the bytes that passes computing every step again
// leave (the recalculation's tests compare the two on many returns).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "returndata/records/returndata.h"

class TEersteRonde {
 public:
  // Everything the covered steps read besides the acquirers' input fields,
  // once the steps before the acquirers in a pass have run.
  struct Sleutel {
    std::string overlijden;          // the date of death
    bool gemeenschap = false;        // the community of property
    long double latentie = 0.0L;     // the year's latency rate
    std::array<std::int32_t, 50> landgoedVrij{};  // the country estates' exempt values
    std::string merk;                // the mark of the legacies
    bool partnerVerkrijger = false;  // whether the partner counts
    // The figures of business entries 1..13 that value a share: the value,
    // the exempt total, the base and the latency (whole euros) and the
    // exempt part (extended), as the record holds them.
    std::array<std::uint8_t, 13 * (4 * returndata::I32::kSize + returndata::Ext80::kSize)> ondernemingen{};
    bool operator==(const Sleutel&) const = default;

    static Sleutel Neem(const returndata::ReturnData& rd);
  };

  // A new recalculation: nothing of an earlier call stands.
  void Vergeet();

  // Marks one pass, from the point where the steps before the acquirers
  // have run to the pass's end: in the first pass the key is taken; in a
  // later pass the first pass's results stand (Staat()) when the key reads
  // as then, unless every step must run in full.
  class Ronde {
   public:
    Ronde(TEersteRonde& e, const returndata::ReturnData& rd, bool eerste, bool volledig);
    ~Ronde();
    Ronde(const Ronde&) = delete;
    Ronde& operator=(const Ronde&) = delete;

   private:
    TEersteRonde& e_;
  };
  bool Staat() const { return staat_; }

  // After the acquirers' own data of the first pass: keeps the key and
  // what the capitalisation helpers left (valuation.h); from here on a
  // later pass may find the first pass standing. In such a pass
  // HerstelKapitalisatie puts the helpers' values back.
  void BewaarVerkrijgers();
  void HerstelKapitalisatie() const;

  // Whether the acquirers' usufructs and fictitious acquisitions of the
  // transferred dwelling and assets of the first pass stand in this pass:
  // asked once per pass before those steps. In the first pass it keeps the
  // transfers' records as the acquirers find them.
  bool OverdrachtenStaan(const returndata::ReturnData& rd);
  // After those steps: where they stood, the records take the counts the
  // first pass left; after the first pass, those counts are kept (unless a
  // dwelling usufruct was shared, which a later pass computes again).
  void NaOverdrachten(returndata::ReturnData& rd, bool woonrechtGedeeld);

  // The business entries' share totals (TelOndernemingAandelenOp, fields
  // of entries 1..13): in a later pass in which the first pass stands and
  // the partner's shares read as then, HerstelAandeelTotalen writes the
  // totals of the first pass and is true; BewaarAandeelTotalen keeps those
  // of the first pass.
  bool HerstelAandeelTotalen(returndata::ReturnData& rd) const;
  void BewaarAandeelTotalen(const returndata::ReturnData& rd);

 private:
  struct Kapitalisatie {
    std::string vruchtgebruik, afhankelijkheid;
    std::int32_t bedrag = 0, leeftijd = 0, jaarbedrag = 0, factor = 0, waarde = 0, blootEigendom = 0;
    long double looptijd = 0.0L;
  };
  static constexpr int kAandeelEntries = 13;

  bool eerste_ = false;  // the pass that runs is the call's first
  bool staat_ = false;
  bool verkrijgersBewaard_ = false;
  Sleutel sleutel_, sleutelNu_;
  Kapitalisatie kapitalisatie_;
  // The first pass shared no dwelling usufruct; the transfers' records as
  // the acquirers found them and as the acquirers' fictions left them.
  bool overdrachtenBewaard_ = false;
  bool overdrachtenStaan_ = false;
  std::vector<std::uint8_t> overdrachtenVoor_, overdrachtenNa_, overdrachtenNu_;
  bool aandeelTotalenBewaard_ = false;
  std::vector<std::uint8_t> partnerAandelen_;
  std::array<std::array<std::int32_t, 5>, kAandeelEntries> aandeelTotalen_{};
};
