#pragma once
// The one open return: every block of the return as a byte image with the
// exact layout of the return file.
//
// There is one ReturnData for the whole run (aangifte()); it is created once
// and never moved, because the screens bind their controls to addresses
// inside it. WisAangifte resets it in place. Every block keeps its bytes in
// one contiguous area; fields are reached through the layouts of
// persons.h, acquirer.h, blocks.h and scalarfields.h, and every entry number
// or index is checked (indexing.h gives the counting conventions).
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "returndata/records/acquirer.h"
#include "returndata/records/blocks.h"
#include "returndata/records/fields.h"
#include "returndata/records/indexing.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"

namespace returndata {

// ---------------------------------------------------------------------------
// Block kinds.

// The bytes of one block: its image in the return file.
template <std::size_t N>
class ByteImage {
 public:
  std::uint8_t* data() { return b_.data(); }
  const std::uint8_t* data() const { return b_.data(); }
  static constexpr std::size_t size() { return N; }
  std::span<std::uint8_t, N> bytes() { return b_; }
  std::span<const std::uint8_t, N> bytes() const { return b_; }
  void clear() { b_.fill(0); }

 protected:
  std::array<std::uint8_t, N> b_{};
};

// Count fields of one kind, numbered from Base (0 or 1).
template <class Field, int Count, int Base, class Index>
class FieldArray : public ByteImage<Field::kSize * Count> {
 public:
  static constexpr std::size_t kSize = Field::kSize * Count;
  static constexpr int kCount = Count;
  static constexpr int kFirst = Base;
  static constexpr int kLast = Base + Count - 1;

  typename Field::Value get(int i) const { return Field::load(this->data() + offset(i)); }
  typename Field::Value get(Index i) const { return get(raw(i)); }
  void set(int i, typename Field::Arg v) { Field::store(this->data() + offset(i), v); }
  void set(Index i, typename Field::Arg v) { set(raw(i), v); }

  // The address of element i (for binding controls).
  std::uint8_t* ptr(int i) { return this->data() + offset(i); }
  const std::uint8_t* ptr(int i) const { return this->data() + offset(i); }
  std::uint8_t* ptr(Index i) { return ptr(raw(i)); }

  static std::size_t offset(int i) {
    if (i < Base || i > kLast) rangeError("element", i);
    return static_cast<std::size_t>(i - Base) * Field::kSize;
  }

 private:
  static int raw(Index i) {
    if constexpr (requires { i.n; }) {
      return i.n;
    } else {
      return i.k;
    }
  }
};

using AangifteTekstenBlok = FieldArray<ShortStr<40>, 150, 1, TekstNr>;
using AangifteKeuzesBlok = FieldArray<Answer, 80, 1, KeuzeNr>;
using AangifteTellersBlok = FieldArray<I32, 400, 0, TellerIndex>;
using AangifteBedragenBlok = FieldArray<Ext80, 201, 0, BedragIndex>;
using RubriekTotalenBlok = FieldArray<I32, 151, 0, TellerIndex>;

// The free-text blocks: 6 blocks of 18 lines of string[79].
class AangifteTekstRegelsBlok : public ByteImage<8640> {
 public:
  static constexpr std::size_t kSize = 8640;
  std::string get(int blok, int regel) const {
    return ShortStr<79>::load(this->data() + indexing::tekstRegelOffset(blok, regel));
  }
  void set(int blok, int regel, std::string_view v) {
    ShortStr<79>::store(this->data() + indexing::tekstRegelOffset(blok, regel), v);
  }
  std::uint8_t* ptr(int blok, int regel) { return this->data() + indexing::tekstRegelOffset(blok, regel); }
};
static_assert(AangifteTekstRegelsBlok::kSize == 6 * 18 * 80);

// A table of Count records of RecSize bytes; entry n counted from 1.
template <std::size_t RecSize, std::size_t Count>
class RecordTable : public ByteImage<RecSize * Count> {
 public:
  static constexpr std::size_t kRecordSize = RecSize;
  static constexpr std::size_t kCount = Count;
  static constexpr std::size_t kSize = RecSize * Count;

  RecordView entry(int n) { return RecordView(this->data() + indexing::entryOffset(n, Count, RecSize), RecSize); }
  ConstRecordView entry(int n) const {
    return ConstRecordView(this->data() + indexing::entryOffset(n, Count, RecSize), RecSize);
  }
  RecordView operator[](int n) { return entry(n); }
  ConstRecordView operator[](int n) const { return entry(n); }
};

// One record of N bytes.
template <std::size_t N>
class SingleRecord : public ByteImage<N> {
 public:
  static constexpr std::size_t kSize = N;
  RecordView view() { return RecordView(this->data(), N); }
  ConstRecordView view() const { return ConstRecordView(this->data(), N); }
};

// Bytes that no field uses; zero after a reset, stored and read unchanged.
template <std::size_t N>
using Gereserveerd = SingleRecord<N>;

// The acquirer records: 2 lists x 200 numbers (0..199) of 13,330 bytes,
// allocated by MaakVerkrijgers and kept at the same address until
// VrijVerkrijgers.
class VerkrijgerTabelBlok {
 public:
  static constexpr std::size_t kRecordSize = TVerkrijgerRec::kSize;
  static constexpr int kLijsten = 2;
  static constexpr int kNummers = 200;

  bool aangemaakt() const { return static_cast<bool>(recs_); }
  // Record [g][n], g = 0..1, n = 0..199 (checked; throws when the records
  // have not been made).
  RecordView operator()(int g, int n) { return RecordView(at(g, n), kRecordSize); }
  ConstRecordView operator()(int g, int n) const { return ConstRecordView(at(g, n), kRecordSize); }
  RecordView record(int g, int n) { return (*this)(g, n); }
  ConstRecordView record(int g, int n) const { return (*this)(g, n); }

 private:
  friend class ReturnData;
  std::uint8_t* at(int g, int n) const {
    if (g < 0 || g >= kLijsten) rangeError("VerkrijgerTabel list", g);
    if (n < 0 || n >= kNummers) rangeError("VerkrijgerTabel number", n);
    if (!recs_) rangeError("VerkrijgerTabel not made", 0);
    return recs_.get() + (static_cast<std::size_t>(g) * kNummers + static_cast<std::size_t>(n)) * kRecordSize;
  }
  struct GeefVrij {
    void operator()(std::uint8_t* p) const;
  };
  std::unique_ptr<std::uint8_t[], GeefVrij> recs_;
};

// The specificatieregels: 1,000 records of 186 bytes (entries 1..1000);
// byte 0 of a line is its in-use flag, bytes 1..185 its data.
class SpecificatieRegelsBlok {
 public:
  static constexpr std::size_t kRecordSize = 186;
  static constexpr int kCapaciteit = 1000;

  bool aangemaakt() const { return static_cast<bool>(lines_); }
  RecordView regel(int n) { return RecordView(at(n), kRecordSize); }
  ConstRecordView regel(int n) const { return ConstRecordView(at(n), kRecordSize); }
  RecordView operator[](int n) { return regel(n); }
  ConstRecordView operator[](int n) const { return regel(n); }
  bool inGebruik(int n) const { return at(n)[0] != 0; }

 private:
  friend class ReturnData;
  std::uint8_t* at(int n) const;
  std::unique_ptr<std::uint8_t[]> lines_;
};

// A block of the return's stored part by name, for the file and listings.
struct BlockRef {
  const char* name;
  std::uint8_t* data;
  std::size_t size;
};
struct ConstBlockRef {
  const char* name;
  const std::uint8_t* data;
  std::size_t size;
};

// ---------------------------------------------------------------------------

class ReturnData {
 public:
  // The record sizes as stored.
  static_assert(TPersoonRec::kSize == 156);
  static_assert(TAdresRec::kSize == 185);
  static_assert(TVerkrijgerRec::kSize == 13330);

  // Created on the heap only, and never copied or moved.
  static std::unique_ptr<ReturnData> create();
  ReturnData(const ReturnData&) = delete;
  ReturnData& operator=(const ReturnData&) = delete;
  ReturnData(ReturnData&&) = delete;
  ReturnData& operator=(ReturnData&&) = delete;
  ~ReturnData();

  // ---- The blocks, in the order of the return file. ----
  AangifteTekstenBlok AangifteTeksten;                  // 1
  AangifteTekstRegelsBlok AangifteTekstRegels;          // 2
  AangifteKeuzesBlok AangifteKeuzes;                    // 3
  RubriekTotalenBlok RubriekTotalen;                    // 4
  // The rubric totals by another name: some readers address them by byte
  // offset as the return's short amounts (offset 4k = [k]).
  RubriekTotalenBlok& AangifteBedragenKort = RubriekTotalen;
  AangifteTellersBlok AangifteTellers;                  // 5
  AangifteBedragenBlok AangifteBedragen;                // 6
  RecordTable<TOndernemingRec::kSize, 40> OndernemingTabel;  // 7
  VerkrijgerTabelBlok VerkrijgerTabel;                  // 8
  RecordTable<TPensioenRec::kSize, 10> PensioenTabel;   // 9
  RecordTable<TVerzekeringRec::kSize, 9> VerzekeringTabel;
  RecordTable<TOverdrachtDeelRec::kSize, 12> OverdrachtDelenLangstlevende;
  RecordTable<TLeveringRec::kSize, 5> LeveringNaOverlijdenTabel;
  RecordTable<TLeveringRec::kSize, 5> OvernamebedingTabel;
  RecordTable<TBedrijfsopvolgingRec::kSize, 18> BedrijfsopvolgingTabel;
  Gereserveerd<1000> Gereserveerd1000;
  RecordTable<TLegaatRec::kSize, 10> LegatenLangstlevende;
  RecordTable<TLegaatLastRec::kSize, 10> LegatenLastLangstlevende;
  RecordTable<TInbrengRec::kSize, 10> InbrengLangstlevende;
  RecordTable<TEigenWoningRec::kSize, 3> EigenWoningTabel;
  RecordTable<TOnroerendeZaakRec::kSize, 50> OnroerendeZaakTabel;
  RecordTable<TOnverdeeldeBoedelRec::kSize, 10> OnverdeeldeBoedelTabel;
  RecordTable<THypotheekRec::kSize, 10> HypotheekTabel;
  RecordTable<TSchuldErfgenamenRec::kSize, 10> SchuldErfgenamenTabel;
  RecordTable<TSchenkingOpPapierRec::kSize, 40> SchenkingOpPapierTabel;
  // The partner's part in the dwelling transferred during life (92 bytes,
  // also reached as WoningLangstlevende). Not the record of the dwelling
  // itself (question 8d: deed date at 0, values at 9..37, "j" at 69): that
  // is WoningOverdracht below, whatever name a screen gives it.
  SingleRecord<TWoningVruchtgebruikRec::kSize> WoningVruchtgebruik;
  RecordTable<TEldersRec::kSize, 5> BuitenlandseBelastingLangstlevende;
  // The dwelling sold or given away during life (question 8d, 71 bytes).
  SingleRecord<TWoningOverdrachtRec::kSize> WoningOverdracht;
  RecordTable<TVermogensOverdrachtRec::kSize, 12> VermogensOverdrachtTabel;
  RecordTable<TAdresRec::kSize, 10> AdresTabel;
  RecordTable<TPersoonRec::kSize, 10> PersoonTabel;
  Gereserveerd<4300> Gereserveerd4300;
  RecordTable<TLandgoedDeelRec::kSize, 50> LandgoedDelenLangstlevende;
  RecordTable<TOvernameRec::kSize, 40> OndernemingOvernameLangstlevende;
  SpecificatieRegelsBlok SpecificatieRegels;            // 10 (lines in use)

  // The number of the next free specificatieregel (1 = no lines), and
  // the number of line records.
  std::int32_t AantalSpecificatieregels = 1;
  std::int32_t CapaciteitSpecificatieregels = SpecificatieRegelsBlok::kCapaciteit;
  // The program-wide current line: same offsets as a line record.
  SingleRecord<SpecificatieRegelsBlok::kRecordSize> HuidigeSpecificatieregel;

  // ---- Module state that is not stored. ----
  // Read buffer of the return-file reader and empty template of the reset.
  SingleRecord<TVerkrijgerRec::kSize> VerkrijgerWerkrecord;
  // The surviving partner's fictitious-acquisition items 1..16 (filled by
  // the recalculation).
  FieldArray<I32, 16, 1, ItemNr> FictiesPartner;
  // Current entries of the estate screen.
  std::int32_t HuidigEigenWoningNummer = 1;
  std::int32_t HuidigOnroerendeZaakNummer = 1;
  std::int32_t HuidigBoedelNummer = 1;
  std::int32_t HuidigHypotheekNummer = 1;
  std::int32_t HuidigSchuldErfgenaamNummer = 1;
  std::int32_t HuidigSchenkingOpPapierNummer = 1;
  std::int32_t HuidigABNummer = 1;            // holdings with the facility
  std::int32_t HuidigOndernemingNummer = 6;   // enterprises
  std::int32_t HuidigABZonderNummer = 21;     // holdings without the facility
  std::int32_t HuidigAPVNummer = 11;          // separated private assets (11..13)
  // The numbers the estate screen shows for the holdings without the
  // facility (entry less 20) and the enterprises (entry less 5).
  std::int32_t ABZonderToonNummer = 1;
  std::int32_t OndernemingToonNummer = 1;
  // The mark text: "x" after a reset; the recalculation switches it.
  std::string WeigeringsLetter = "x";

  // ---- The same blocks under the names other parts of the program use. ----
  RecordTable<TLegaatRec::kSize, 10>& LegatenPartner = LegatenLangstlevende;
  RecordTable<TLegaatRec::kSize, 10>& LegatenNalatenschapTabel = LegatenLangstlevende;
  RecordTable<TLegaatLastRec::kSize, 10>& LegatenAnderenLangstlevende = LegatenLastLangstlevende;
  RecordTable<TLegaatLastRec::kSize, 10>& LegatenAndereVerkrijgersTabel = LegatenLastLangstlevende;
  RecordTable<TInbrengRec::kSize, 10>& InTeBrengenLangstlevende = InbrengLangstlevende;
  RecordTable<TInbrengRec::kSize, 10>& InbrengTabel = InbrengLangstlevende;
  RecordTable<TPensioenRec::kSize, 10>& PensioenenLangstlevende = PensioenTabel;
  RecordTable<TPensioenRec::kSize, 10>& PeriodiekeUitkeringenPartner = PensioenTabel;
  RecordTable<TVerzekeringRec::kSize, 9>& LevensverzekeringenPartner = VerzekeringTabel;
  RecordTable<TOverdrachtDeelRec::kSize, 12>& FictieBezitLangstlevende = OverdrachtDelenLangstlevende;
  RecordTable<TLeveringRec::kSize, 5>& LeveringenLangstlevende = LeveringNaOverlijdenTabel;
  RecordTable<TLeveringRec::kSize, 5>& LeveringsplichtPartner = LeveringNaOverlijdenTabel;
  RecordTable<TLeveringRec::kSize, 5>& BedingPartner = OvernamebedingTabel;
  RecordTable<TBedrijfsopvolgingRec::kSize, 18>& BedrijfsopvolgingPartner = BedrijfsopvolgingTabel;
  RecordTable<TEldersRec::kSize, 5>& EldersLangstlevende = BuitenlandseBelastingLangstlevende;
  RecordTable<TLandgoedDeelRec::kSize, 50>& LandgoederenLangstlevende = LandgoedDelenLangstlevende;
  RecordTable<TOvernameRec::kSize, 40>& OvernamesLangstlevende = OndernemingOvernameLangstlevende;
  RecordTable<TOvernameRec::kSize, 40>& OndernemingsbedingPartner = OndernemingOvernameLangstlevende;
  SingleRecord<TWoningVruchtgebruikRec::kSize>& WoningLangstlevende = WoningVruchtgebruik;
  // The partner dialog's names for the partner's insurances, clauses on
  // the taking over of assets and business-succession shares.
  RecordTable<TVerzekeringRec::kSize, 9>& VerzekeringenLangstlevende = VerzekeringTabel;
  RecordTable<TLeveringRec::kSize, 5>& OvernamebedingenLangstlevende = OvernamebedingTabel;
  RecordTable<TBedrijfsopvolgingRec::kSize, 18>& OndernemingsvermogenLangstlevende = BedrijfsopvolgingTabel;
  RecordTable<TEigenWoningRec::kSize, 3>& EigenWoningen = EigenWoningTabel;
  RecordTable<TOnverdeeldeBoedelRec::kSize, 10>& OnverdeeldeBoedels = OnverdeeldeBoedelTabel;
  RecordTable<THypotheekRec::kSize, 10>& Hypotheken = HypotheekTabel;
  RecordTable<TSchuldErfgenamenRec::kSize, 10>& SchuldenErfgenamen = SchuldErfgenamenTabel;
  RecordTable<TSchuldErfgenamenRec::kSize, 10>& SchuldEerderOverledenPartnerTabel = SchuldErfgenamenTabel;
  RecordTable<TSchenkingOpPapierRec::kSize, 40>& SchenkingenOpPapier = SchenkingOpPapierTabel;
  RecordTable<TVermogensOverdrachtRec::kSize, 12>& OverdrachtenMetVruchtgebruik = VermogensOverdrachtTabel;

  // ---- Lifecycle. ----
  void MaakVerkrijgers();
  void VrijVerkrijgers();
  void MaakSpecificatieregels();
  void WisSpecificatieregels();
  void WisAangifte();
  void VulVerkrijgersMetSjabloon();

  // ---- Convenience views. ----
  RecordView Persoon(int n) { return PersoonTabel.entry(n); }
  ConstRecordView Persoon(int n) const { return PersoonTabel.entry(n); }
  RecordView Adres(int n) { return AdresTabel.entry(n); }
  ConstRecordView Adres(int n) const { return AdresTabel.entry(n); }
  RecordView Verkrijger(int g, int n) { return VerkrijgerTabel(g, n); }
  ConstRecordView Verkrijger(int g, int n) const { return VerkrijgerTabel(g, n); }

  // The 25 blocks of the file's section 9, in their order.
  std::array<BlockRef, 25> Sectie9Blokken();
  std::array<ConstBlockRef, 25> Sectie9Blokken() const;
  // Total size of section 9 (165,610 bytes).
  static constexpr std::size_t kSectie9Grootte = 165610;

 private:
  ReturnData();
};

// The program's one return, made on first use (with its acquirer records
// and specificatieregels allocated and everything reset). Inline: every
// step of the recalculation asks for it, for each acquirer record.
namespace detail {
extern std::atomic<ReturnData*> gAangifte;
ReturnData& MaakAangifte();
}  // namespace detail
inline ReturnData& aangifte() {
  ReturnData* rd = detail::gAangifte.load(std::memory_order_acquire);
  return rd ? *rd : detail::MaakAangifte();
}

// The lifecycle operations on the program's one return.
void MaakVerkrijgers();
void VrijVerkrijgers();
void MaakSpecificatieregels();
void WisSpecificatieregels();
void WisAangifte();
void VulVerkrijgersMetSjabloon();

// ---- Sizes of the blocks as stored. ----
static_assert(AangifteTekstenBlok::kSize == 6150);
static_assert(AangifteTekstRegelsBlok::kSize == 8640);
static_assert(AangifteKeuzesBlok::kSize == 160);
static_assert(RubriekTotalenBlok::kSize == 604);
static_assert(AangifteTellersBlok::kSize == 1600);
static_assert(AangifteBedragenBlok::kSize == 2010);
static_assert(RecordTable<TOndernemingRec::kSize, 40>::kSize == 61400);
static_assert(RecordTable<TPensioenRec::kSize, 10>::kSize == 1200);
static_assert(RecordTable<TVerzekeringRec::kSize, 9>::kSize == 810);
static_assert(RecordTable<TOverdrachtDeelRec::kSize, 12>::kSize == 216);
static_assert(RecordTable<TLeveringRec::kSize, 5>::kSize == 265);
static_assert(RecordTable<TBedrijfsopvolgingRec::kSize, 18>::kSize == 1440);
static_assert(RecordTable<TLegaatRec::kSize, 10>::kSize == 1020);
static_assert(RecordTable<TLegaatLastRec::kSize, 10>::kSize == 1130);
static_assert(RecordTable<TInbrengRec::kSize, 10>::kSize == 550);
static_assert(RecordTable<TEigenWoningRec::kSize, 3>::kSize == 1374);
static_assert(RecordTable<TOnroerendeZaakRec::kSize, 50>::kSize == 60550);
static_assert(RecordTable<TOnverdeeldeBoedelRec::kSize, 10>::kSize == 6330);
static_assert(RecordTable<THypotheekRec::kSize, 10>::kSize == 6510);
static_assert(RecordTable<TSchuldErfgenamenRec::kSize, 10>::kSize == 41560);
static_assert(RecordTable<TSchenkingOpPapierRec::kSize, 40>::kSize == 28840);
static_assert(TWoningVruchtgebruikRec::kSize == 92);
static_assert(RecordTable<TEldersRec::kSize, 5>::kSize == 305);
static_assert(TWoningOverdrachtRec::kSize == 71);
static_assert(RecordTable<TVermogensOverdrachtRec::kSize, 12>::kSize == 1932);
static_assert(RecordTable<TAdresRec::kSize, 10>::kSize == 1850);
static_assert(RecordTable<TPersoonRec::kSize, 10>::kSize == 1560);
static_assert(RecordTable<TLandgoedDeelRec::kSize, 50>::kSize == 800);
static_assert(RecordTable<TOvernameRec::kSize, 40>::kSize == 1640);

}  // namespace returndata
