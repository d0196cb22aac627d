/*
 * Makes, resets and frees the storage of the return and lists the blocks of the file's section 9.
 * Most blocks lie inside the ReturnData object; the acquirer records and the specificatieregels
 * are separate heap areas that must be made before their entries can be reached. create()
 * therefore allocates the acquirers first, resets second and makes the lines last. The program's
 * one instance is made on the first call of aangifte() and published through an atomic pointer,
 * and the free functions at the end act on it.
 */
#include "returndata/records/returndata.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace returndata {

namespace {
// 2 lists x 200 numbers x 13,330 bytes = 5,332,000 bytes.
constexpr std::size_t kVerkrijgerBytes =
    static_cast<std::size_t>(VerkrijgerTabelBlok::kLijsten) * VerkrijgerTabelBlok::kNummers *
    VerkrijgerTabelBlok::kRecordSize;
constexpr std::size_t kRegelBytes =
    static_cast<std::size_t>(SpecificatieRegelsBlok::kCapaciteit) * SpecificatieRegelsBlok::kRecordSize;
// The acquirer table is 5 MB, and the start writes into nearly every page
// of it (each record's list and number, then the recalculation's results).
// Made of 4 KB pages that is some 1,300 page faults, a third of the
// program's start; asked for as huge pages where the system gives them, it
// is three. Zero-filled, as the records' fields start.
std::uint8_t* MaakVerkrijgerGeheugen() {
  constexpr std::size_t kGrotePagina = std::size_t{2} << 20;
  // Rounded up to whole 2 MB pages, because aligned_alloc wants a size that is a multiple of the
  // alignment: 5,332,000 bytes becomes 3 pages, 6,291,456 bytes.
  const std::size_t omvang = (kVerkrijgerBytes + kGrotePagina - 1) / kGrotePagina * kGrotePagina;
  void* p = std::aligned_alloc(kGrotePagina, omvang);
  if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(p, omvang, MADV_HUGEPAGE);  // only advice: without it the pages are small
#endif
  // The first write is what brings the pages in, so this has to follow the advice above. Only the
  // record bytes are cleared; the rest of the last page lies beyond the highest record that at()
  // can give.
  std::memset(p, 0, kVerkrijgerBytes);
  return static_cast<std::uint8_t*>(p);
}
}  // namespace

// Memory from aligned_alloc must go back through free; the default delete[] of the unique_ptr
// would not match it.
void VerkrijgerTabelBlok::GeefVrij::operator()(std::uint8_t* p) const { std::free(p); }

std::uint8_t* SpecificatieRegelsBlok::at(int n) const {
  if (n < 1 || n > kCapaciteit) rangeError("SpecificatieRegels", n);
  if (!lines_) rangeError("SpecificatieRegels not made", 0);
  return lines_.get() + static_cast<std::size_t>(n - 1) * kRecordSize;
}

ReturnData::ReturnData() = default;
ReturnData::~ReturnData() = default;

std::unique_ptr<ReturnData> ReturnData::create() {
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<ReturnData> rd(new ReturnData());
  rd->MaakVerkrijgers();
  // Needs the acquirer records, since the reset writes the template into each of them.
  rd->WisAangifte();
  rd->MaakSpecificatieregels();
  return rd;
}

void ReturnData::MaakVerkrijgers() {
  // The records stay where they are once made: controls are bound to them.
  if (!VerkrijgerTabel.recs_) VerkrijgerTabel.recs_.reset(MaakVerkrijgerGeheugen());
}

// Ends the life of all acquirer addresses, so no control may still be bound to them. Until
// MaakVerkrijgers runs again, access to a record is a range error, and so is WisAangifte.
void ReturnData::VrijVerkrijgers() { VerkrijgerTabel.recs_.reset(); }

// Allocates only on the first call but empties the lines on every call, unlike MaakVerkrijgers,
// which leaves existing records alone. The count is the next free line, so 1 means there are none.
void ReturnData::MaakSpecificatieregels() {
  CapaciteitSpecificatieregels = SpecificatieRegelsBlok::kCapaciteit;
  if (!SpecificatieRegels.lines_) SpecificatieRegels.lines_.reset(new std::uint8_t[kRegelBytes]());
  std::memset(SpecificatieRegels.lines_.get(), 0, kRegelBytes);
  AantalSpecificatieregels = 1;
}

// Never allocates: when the lines have not been made, only the two counters are set.
void ReturnData::WisSpecificatieregels() {
  CapaciteitSpecificatieregels = SpecificatieRegelsBlok::kCapaciteit;
  if (SpecificatieRegels.lines_) std::memset(SpecificatieRegels.lines_.get(), 0, kRegelBytes);
  AantalSpecificatieregels = 1;
}

void ReturnData::VulVerkrijgersMetSjabloon() {
  // The work record also serves as a read buffer, so it may hold old data and is emptied before it
  // is used as the template.
  VerkrijgerWerkrecord.clear();
  for (int n = 0; n < VerkrijgerTabelBlok::kNummers; ++n) {
    for (int g = 0; g < VerkrijgerTabelBlok::kLijsten; ++g) {
      RecordView r = VerkrijgerTabel(g, n);
      // Overwrites the whole record, so list and number can only be set afterwards. Record (1, 7)
      // ends up all zero except for Groep 1 and Nummer 7.
      std::memcpy(r.data(), VerkrijgerWerkrecord.data(), r.size());
      r.set(TVerkrijgerRec::Groep, static_cast<std::uint8_t>(g));
      r.set(TVerkrijgerRec::Nummer, static_cast<std::uint8_t>(n));
    }
  }
}

// Resets in place, so addresses bound by the screens stay valid. The acquirer records must exist.
// The specificatieregels and their counters are left alone; WisSpecificatieregels empties those.
// Element 0 of RubriekTotalen gets its value after the clear, which would otherwise wipe it.
void ReturnData::WisAangifte() {
  // 1. The flat blocks, the partner's blocks and the business entries.
  AangifteTeksten.clear();
  AangifteTekstRegels.clear();
  AangifteTellers.clear();
  AangifteBedragen.clear();
  AangifteKeuzes.clear();
  RubriekTotalen.clear();
  PensioenTabel.clear();
  FictiesPartner.clear();
  VerzekeringTabel.clear();
  OverdrachtDelenLangstlevende.clear();
  LeveringNaOverlijdenTabel.clear();
  OvernamebedingTabel.clear();
  BedrijfsopvolgingTabel.clear();
  OndernemingOvernameLangstlevende.clear();
  OndernemingTabel.clear();
  Gereserveerd1000.clear();
  LegatenLangstlevende.clear();
  LegatenLastLangstlevende.clear();
  InbrengLangstlevende.clear();
  LandgoedDelenLangstlevende.clear();

  // 2. The rubric totals' sentinel, the mark text and the acquirers.
  RubriekTotalen.set(0, 2147483647);
  WeigeringsLetter.assign(1, 'x');
  VulVerkrijgersMetSjabloon();

  // 3. The estate tables with their current entries, persons, addresses
  //    and the questions on transfers during life.
  EigenWoningTabel.clear();
  HuidigEigenWoningNummer = 1;
  OnroerendeZaakTabel.clear();
  HuidigOnroerendeZaakNummer = 1;
  HuidigABNummer = 1;
  HuidigOndernemingNummer = 6;
  HuidigABZonderNummer = 21;
  // The shown numbers must agree with the current entries set above: 21 - 20 = 1 for the holdings
  // without the facility and 6 - 5 = 1 for the enterprises.
  ABZonderToonNummer = 1;
  OndernemingToonNummer = 1;
  HuidigAPVNummer = 11;
  OnverdeeldeBoedelTabel.clear();
  HuidigBoedelNummer = 1;
  HypotheekTabel.clear();
  HuidigHypotheekNummer = 1;
  SchuldErfgenamenTabel.clear();
  HuidigSchuldErfgenaamNummer = 1;
  SchenkingOpPapierTabel.clear();
  HuidigSchenkingOpPapierNummer = 1;
  AdresTabel.clear();
  PersoonTabel.clear();
  VermogensOverdrachtTabel.clear();
  WoningVruchtgebruik.clear();
  BuitenlandseBelastingLangstlevende.clear();
  WoningOverdracht.clear();
  Gereserveerd4300.clear();
}

// The order here is the order in the file, so it must not follow a rearrangement of the members.
// The sizes add up to kSectie9Grootte: 1,200 + 810 + 216 and so on make 165,610. The entries point
// into this object, so writing through them changes the return itself.
std::array<BlockRef, 25> ReturnData::Sectie9Blokken() {
  return {{
      {"PensioenTabel", PensioenTabel.data(), PensioenTabel.size()},
      {"VerzekeringTabel", VerzekeringTabel.data(), VerzekeringTabel.size()},
      {"OverdrachtDelenLangstlevende", OverdrachtDelenLangstlevende.data(), OverdrachtDelenLangstlevende.size()},
      {"LeveringNaOverlijdenTabel", LeveringNaOverlijdenTabel.data(), LeveringNaOverlijdenTabel.size()},
      {"OvernamebedingTabel", OvernamebedingTabel.data(), OvernamebedingTabel.size()},
      {"BedrijfsopvolgingTabel", BedrijfsopvolgingTabel.data(), BedrijfsopvolgingTabel.size()},
      {"Gereserveerd1000", Gereserveerd1000.data(), Gereserveerd1000.size()},
      {"LegatenLangstlevende", LegatenLangstlevende.data(), LegatenLangstlevende.size()},
      {"LegatenLastLangstlevende", LegatenLastLangstlevende.data(), LegatenLastLangstlevende.size()},
      {"InbrengLangstlevende", InbrengLangstlevende.data(), InbrengLangstlevende.size()},
      {"EigenWoningTabel", EigenWoningTabel.data(), EigenWoningTabel.size()},
      {"OnroerendeZaakTabel", OnroerendeZaakTabel.data(), OnroerendeZaakTabel.size()},
      {"OnverdeeldeBoedelTabel", OnverdeeldeBoedelTabel.data(), OnverdeeldeBoedelTabel.size()},
      {"HypotheekTabel", HypotheekTabel.data(), HypotheekTabel.size()},
      {"SchuldErfgenamenTabel", SchuldErfgenamenTabel.data(), SchuldErfgenamenTabel.size()},
      {"SchenkingOpPapierTabel", SchenkingOpPapierTabel.data(), SchenkingOpPapierTabel.size()},
      {"WoningVruchtgebruik", WoningVruchtgebruik.data(), WoningVruchtgebruik.size()},
      {"BuitenlandseBelastingLangstlevende", BuitenlandseBelastingLangstlevende.data(),
       BuitenlandseBelastingLangstlevende.size()},
      {"WoningOverdracht", WoningOverdracht.data(), WoningOverdracht.size()},
      {"VermogensOverdrachtTabel", VermogensOverdrachtTabel.data(), VermogensOverdrachtTabel.size()},
      {"AdresTabel", AdresTabel.data(), AdresTabel.size()},
      {"PersoonTabel", PersoonTabel.data(), PersoonTabel.size()},
      {"Gereserveerd4300", Gereserveerd4300.data(), Gereserveerd4300.size()},
      {"LandgoedDelenLangstlevende", LandgoedDelenLangstlevende.data(), LandgoedDelenLangstlevende.size()},
      {"OndernemingOvernameLangstlevende", OndernemingOvernameLangstlevende.data(),
       OndernemingOvernameLangstlevende.size()},
  }};
}

std::array<ConstBlockRef, 25> ReturnData::Sectie9Blokken() const {
  // Reuses the one list so that the two forms cannot drift apart. Casting const away does no harm,
  // as the other form only takes addresses, and the result hands them out as const again.
  std::array<BlockRef, 25> b = const_cast<ReturnData*>(this)->Sectie9Blokken();
  std::array<ConstBlockRef, 25> r{};
  for (std::size_t i = 0; i < b.size(); ++i) r[i] = ConstBlockRef{b[i].name, b[i].data, b[i].size};
  return r;
}

namespace detail {
// Does not own the object; the static in MaakAangifte does. Null means that the return has not
// been made yet.
std::atomic<ReturnData*> gAangifte{nullptr};

// The static is initialised once, even when several threads arrive together; each of them then
// stores the same pointer. The release store pairs with the acquire load in aangifte(), so a
// reader that sees the pointer also sees the finished object. Nothing called from create() may use
// aangifte(), because that would enter this initialisation again.
ReturnData& MaakAangifte() {
  static std::unique_ptr<ReturnData> instance = ReturnData::create();
  gAangifte.store(instance.get(), std::memory_order_release);
  return *instance;
}
}  // namespace detail

// Each of these makes the return first if it does not exist yet.
void MaakVerkrijgers() { aangifte().MaakVerkrijgers(); }
void VrijVerkrijgers() { aangifte().VrijVerkrijgers(); }
void MaakSpecificatieregels() { aangifte().MaakSpecificatieregels(); }
void WisSpecificatieregels() { aangifte().WisSpecificatieregels(); }
void WisAangifte() { aangifte().WisAangifte(); }
void VulVerkrijgersMetSjabloon() { aangifte().VulVerkrijgersMetSjabloon(); }

}  // namespace returndata
