#pragma once
// The send-preparation lists: flat views of the return that the checks, the
// printed return and the electronic return walk from entry 1 to n.
//
//   SpecificatieLijst (also VerzameldeRegels): the specificatieregels of one
//     rubric at a time, or the movable property by kind; at most 999 entries.
//   VerkrijgerLijst (also Verkrijgerslijst): the partner and the acquirers
//     who take part in one question of the form (8d, 8e, 8j, 8k, 13).
//   LegatenLijst: the legacies of the surviving partner and the acquirers.
//
// Every collecting routine rebuilds its list from the return records; a list
// is valid until the next call that fills it, and none is ever stored. The
// per-acquirer lists have no fixed capacity: a return with many acquirers
// gets all of its entries.
//
// Amounts are whole euros; every sum is checked and an overflow throws
// platform::EIntOverflow. The collection of specificatieregels throws
// EZylFouten when a rubric has more lines than the caller allows. Entry
// numbers count from 1; a number outside the list throws platform::ERangeError.
//
// Each routine comes in two forms: one on a given return and list, and one
// on the program's one return (aangifte()) and the global lists below. The
// surviving partner counts as an acquirer when the personal-data step set
// PartnerIsVerkrijger.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "returndata/records/fields.h"
#include "returndata/records/persons.h"

namespace returndata {

class ReturnData;

// A copy of a person record (156 bytes, TPersoonRec layout).
using TPersoonBuffer = std::array<std::uint8_t, TPersoonRec::kSize>;

inline ConstRecordView PersoonView(const TPersoonBuffer& p) { return ConstRecordView(p.data(), p.size()); }

// A list whose entries count from 1.
template <class Regel>
class TGenummerdeLijst {
 public:
  // The number of entries (the highest entry number).
  int Aantal() const { return static_cast<int>(regels_.size()); }
  bool Leeg() const { return regels_.empty(); }

  // Entry n, 1..Aantal().
  Regel& operator[](int n) { return regels_[index(n)]; }
  const Regel& operator[](int n) const { return regels_[index(n)]; }

  void Wis() { regels_.clear(); }
  // A new empty entry at Aantal() + 1.
  Regel& VoegToe() { return regels_.emplace_back(); }
  // Entry n after making entries 1..n exist (new ones empty).
  Regel& Maak(int n) {
    if (n < 1) rangeError("list entry", n);
    if (n > Aantal()) regels_.resize(static_cast<std::size_t>(n));
    return regels_[static_cast<std::size_t>(n - 1)];
  }
  void VerwijderLaatste() {
    if (!regels_.empty()) regels_.pop_back();
  }

  auto begin() const { return regels_.begin(); }
  auto end() const { return regels_.end(); }

 private:
  std::size_t index(int n) const {
    if (n < 1 || n > Aantal()) rangeError("list entry", n);
    return static_cast<std::size_t>(n - 1);
  }
  std::vector<Regel> regels_;
};

// ---------------------------------------------------------------------------
// The collected specificatieregels.

struct TSpecificatieLijstRegel {
  std::string OmschrijvingLang;   // up to 79: a second copy of the description
  std::string Omschrijving;       // up to 45: the description
  std::string Kolom1Tekst;        // up to 45: text of the first '~' column (rate, count)
  std::string RenteKenmerken;     // up to 45: text of the second '~' column; in 360.10
                                  // and 360.20 "B" interest paid, "V" variable interest
  std::string Tekst1;             // up to 8: first further text of the line
  std::string Tekst2;             // up to 8: second further text
  std::int32_t Waarde = 0;        // the line's amount
  std::int32_t DeelAnderen = 0;   // share of others
  std::int32_t PriveDeel = 0;     // private share of the deceased
  std::int32_t GemeenschapDeel = 0;  // common share
  std::int32_t DirectOpeisbaar = 0;  // 1 for rubric "360.10" (receivable immediately due)
  std::string RenteSoort;         // up to 1: the one-letter column, "E" or "S"
  long double RentePercentage = 0.0L;  // value of the first '~' column
};

using TSpecificatieLijst = TGenummerdeLijst<TSpecificatieLijstRegel>;

struct TSpecificatieLijstTotalen {
  std::int32_t Waarde = 0;
  std::int32_t DeelAnderen = 0;
  std::int32_t PriveDeel = 0;
  std::int32_t GemeenschapDeel = 0;
  bool operator==(const TSpecificatieLijstTotalen&) const = default;
};

// The most entries one collection may hold.
inline constexpr int kMaxSpecificatieLijst = 999;

// ---------------------------------------------------------------------------
// The per-acquirer list.

struct TVerkrijgerLijstRegel {
  std::string FiscaalNummer;  // 9 digits (StrTypes::FiscaalNummerNorm)
  std::string Datum;          // "ddmmyyyy": first date
  std::string Datum2;         // "ddmmyyyy": second date
  TPersoonBuffer Persoon2{};  // the first person: who acquired, bought or owns
  TPersoonBuffer Persoon{};   // the second person: usufructuary, surviving partner, receiver
  std::string Tekst1;         // up to 70: code, name or description
  std::string Tekst2;         // up to 70: legal form, interest kind
  std::string Tekst3;         // up to 70: country code, letter or answer
  std::int32_t Bedrag1 = 0;
  std::int32_t Bedrag2 = 0;
  std::int32_t Bedrag3 = 0;
  std::int32_t Bedrag4 = 0;
  std::int32_t Kolom1 = 0;    // the four amount columns that TelVerkrijgerslijstOp sums
  std::int32_t Kolom2 = 0;
  std::int32_t Kolom3 = 0;
  std::int32_t Kolom4 = 0;
  long double Percentage = 0.0L;
};

using TVerkrijgerLijst = TGenummerdeLijst<TVerkrijgerLijstRegel>;

struct TVerkrijgerLijstTotalen {
  std::int32_t Kolom1 = 0;
  std::int32_t Kolom2 = 0;
  std::int32_t Kolom3 = 0;
  std::int32_t Kolom4 = 0;
  bool operator==(const TVerkrijgerLijstTotalen&) const = default;
};

// ---------------------------------------------------------------------------
// The legacies.

struct TLegatenLijstRegel {
  std::string FiscaalNummer;      // 9 digits: the acquirer or the surviving partner
  std::string Omschrijving;       // up to 40: the legacy's description
  std::string BsnBelasteErfgenaam;  // 9 digits: the heir who must pay the legacy
                                    // (legacies another heir must pay)
  std::string Naam;               // up to 40: the acquirer or the surviving partner
  std::int32_t Bedrag = 0;
  std::string Soort;              // the legacy's answer at offset 63 ("v"/"b")
  std::string VrijVanRechten;     // the legacy's answer at offset 61 ("j" = free of tax)
  std::int32_t LastVanAndere = 0; // 1 for a legacy that another heir must pay
  std::int32_t Gemarkeerd = 0;    // 1 when the legacy's mark equals the mark text
};

using TLegatenLijst = TGenummerdeLijst<TLegatenLijstRegel>;

// ---------------------------------------------------------------------------
// The program's lists (not stored), under both of their names.

extern TSpecificatieLijst SpecificatieLijst;
extern TSpecificatieLijstTotalen SpecificatieLijstTotalen;
extern TVerkrijgerLijst VerkrijgerLijst;
extern TVerkrijgerLijstTotalen VerkrijgerLijstTotalen;
extern TLegatenLijst LegatenLijst;

inline TSpecificatieLijst& VerzameldeRegels = SpecificatieLijst;
inline TSpecificatieLijstTotalen& VerzameldeRegelTotalen = SpecificatieLijstTotalen;
inline TVerkrijgerLijst& Verkrijgerslijst = VerkrijgerLijst;
inline TVerkrijgerLijstTotalen& VerkrijgerslijstTotalen = VerkrijgerLijstTotalen;

// ---------------------------------------------------------------------------
// Specificatieregels and movable property.

void WisSpecificatielijst(TSpecificatieLijst& lijst);
void WisSpecificatielijst();

// Appends the lines of one rubric whose amount, share of others, entered
// part or remainder is not 0 after entry n, raising n per line; n = 0
// empties the list first. Nothing is added for an unknown rubric. Each
// visited line is copied into the current line (HuidigeSpecificatieregel)
// and counted in RubriekBezochteRegels. When a line is about to be added
// while n has reached the limit: EZylFouten code + ": Niet meer dan " +
// limit + " specificaties toegestaan"; while the list holds 999 entries:
// EZylFouten code + ": Te veel specificatieregels". The entries added before
// stay.
void VerzamelSpecificatieregels(ReturnData& rd, TSpecificatieLijst& lijst, const std::string& code, int& n,
                                int limit);
void VerzamelSpecificatieregels(const std::string& code, int& n, int limit);

// Empties the list and adds one entry per kind of movable property whose
// amount (rubric total) is not 0: furniture, vehicles, art and antiques,
// other, named by the short code for kind 1 ("inb", ...) and by the full
// name for any other kind ("Inboedel", ...). Returns the number added.
int VerzamelRoerendeZaken(const ReturnData& rd, TSpecificatieLijst& lijst, int kind);
int VerzamelRoerendeZaken(int kind);

// The sums of the four amount columns over the whole list.
TSpecificatieLijstTotalen TelSpecificatielijstOp(const TSpecificatieLijst& lijst);
// SpecificatieLijstTotalen := the sums over SpecificatieLijst.
void TelSpecificatielijstOp();

// ---------------------------------------------------------------------------
// Persons.

// PersoonTabel entry 2 (the surviving partner).
void KopieerPersoonLangstlevende(const ReturnData& rd, TPersoonBuffer& buffer);
void KopieerPersoonLangstlevende(TPersoonBuffer& buffer);
// The person part (offset 125) of acquirer record [g][n], g 0..1, n 0..199.
void KopieerPersoonVerkrijger(const ReturnData& rd, TPersoonBuffer& buffer, int g, int n);
void KopieerPersoonVerkrijger(TPersoonBuffer& buffer, int g, int n);

// ---------------------------------------------------------------------------
// The per-acquirer lists. Each empties the list first and returns the number
// of entries it filled.

// The sums of Kolom1..Kolom4 over entries 1..n (entries past the list's end
// count as empty); all 0 when n < 1.
TVerkrijgerLijstTotalen TelVerkrijgerslijstOp(const TVerkrijgerLijst& lijst, int n);
void TelVerkrijgerslijstOp(int n);

// Question 8d, the dwelling sold or given away while the deceased kept living
// in it: the surviving partner (Tekst1 "j") and every acquirer with a share
// in it (Tekst1 its role: "e" acquired, Persoon2; "j" may keep living there,
// Persoon). eigenaars and vruchtgebruikers count the two roles.
int VerzamelWoningOverdrachten(const ReturnData& rd, TVerkrijgerLijst& lijst, int& eigenaars,
                               int& vruchtgebruikers);
int VerzamelWoningOverdrachten(int& eigenaars, int& vruchtgebruikers);

// Question 8e: entry k is asset k of VermogensOverdrachtTabel (1..12; the
// list always has 12 entries, those of assets not taken are empty); the
// result counts the assets taken. Persoon2 is the owner, Persoon the one who
// received the usufruct; a later person overwrites an earlier one.
int VerzamelVermogensOverdrachten(const ReturnData& rd, TVerkrijgerLijst& lijst);
int VerzamelVermogensOverdrachten();

// Separated private assets: business entries 11..13 with a positive value.
int VerzamelAPV(const ReturnData& rd, TVerkrijgerLijst& lijst);
int VerzamelAPV();

// Question 13, foreign taxes to be offset: one entry per country code
// (Tekst1) with the summed amount (Bedrag1).
int VerzamelTeVerrekenenBelastingen(const ReturnData& rd, TVerkrijgerLijst& lijst);
int VerzamelTeVerrekenenBelastingen();

// Question 8k, excess interest on debts to heirs: one entry per acquirer in
// the return with a positive excess-interest value. Trailing entries that
// repeat an earlier entry's value and percentage text are dropped.
int VerzamelBovenmatigeRente(const ReturnData& rd, TVerkrijgerLijst& lijst);
int VerzamelBovenmatigeRente();

// The legacies of the surviving partner (when in the return) and of every
// acquirer in the return, each followed by the legacies another heir must
// pay to it.
int VerzamelLegaten(const ReturnData& rd, TLegatenLijst& lijst);
int VerzamelLegaten();
// The same collection under the name the checks of the return use.
inline int VerzamelVerkrijgersControle() { return VerzamelLegaten(); }

// sum := sum + the amount paid of takeover item k (1..40) of the surviving
// partner (when the partner counts) and of every acquirer 1..199 of list 0.
void SomVerkrijgersPost(const ReturnData& rd, int k, std::int32_t& sum);
void SomVerkrijgersPost(int k, std::int32_t& sum);

}  // namespace returndata
