/*
 * Computes the lines of a rubric into its totals and manages the table of numbered lines that the
 * rubrics share. Lines count from 1, and AantalSpecificatieregels is the number of the spare line,
 * not of the last line in use. Collecting lines and closing gaps look only at the in-use mark, so
 * a filled spare line must get that mark first. The computation works through the program-wide
 * current rubric and current line, which a mere probe has to put back.
 */
#include "returndata/calc/rubriclines.h"

#include <algorithm>
#include <cstring>

#include "platform/checked.h"
#include "returndata/calc/partnerflags.h"

namespace returndata {

namespace L = TSpecRegelRec;

namespace {

// An empty string counts as blank too; characters other than spaces and tabs do not.
bool blanco(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The last line the table can hold.
int laatsteRegel(const ReturnData& rd) {
  // The smaller of the two limits holds, so a capacity set too high in the return cannot lead past
  // the end of the block.
  return std::min(rd.CapaciteitSpecificatieregels, SpecificatieRegelsBlok::kCapaciteit);
}

// Puts the program's current rubric, its number and the current line back
// when the probe of a rubric is done, also when it throws.
class BewaarHuidigeRubriek {
 public:
  explicit BewaarHuidigeRubriek(ReturnData& rd)
      : rd_(rd), rubriek_(HuidigeRubriek), nummer_(HuidigRubrieknummer) {
    std::memcpy(regel_, rd.HuidigeSpecificatieregel.data(), sizeof regel_);
  }
  ~BewaarHuidigeRubriek() {
    HuidigeRubriek = rubriek_;
    HuidigRubrieknummer = nummer_;
    std::memcpy(rd_.HuidigeSpecificatieregel.data(), regel_, sizeof regel_);
  }
  // A copy would put the saved state back a second time, at a moment of its own, so copying is
  // ruled out.
  BewaarHuidigeRubriek(const BewaarHuidigeRubriek&) = delete;
  BewaarHuidigeRubriek& operator=(const BewaarHuidigeRubriek&) = delete;

 private:
  ReturnData& rd_;
  TRubriekRec rubriek_;
  int nummer_;
  std::uint8_t regel_[SpecificatieRegelsBlok::kRecordSize];
};

}  // namespace

// Gives line numbers rather than views; they hold until lines are moved, as SluitGaten does. The
// code must match exactly.
std::vector<int> RegelsVanRubriek(const ReturnData& rd, const std::string& code) {
  std::vector<int> regels;
  const int laatste = laatsteRegel(rd);
  for (int i = 1; i <= laatste; ++i) {
    if (!rd.SpecificatieRegels.inGebruik(i)) continue;
    if (rd.SpecificatieRegels.regel(i).get(L::Rubriekcode) == code) regels.push_back(i);
  }
  return regels;
}

bool BerekenRubriekRegels(ReturnData& rd, const TRubriekRec& rubriek, const std::vector<int>& regels) {
  const I32 bedragen[7] = {L::Bedrag,    L::DeelAnderen,     L::IngevuldDeel, L::RestDeel,
                           L::PriveDeel, L::GemeenschapDeel, L::LageRente};
  // All indexes are checked before the first total is cleared, so a refusal changes nothing. Index
  // 0 means that the rubric keeps no total for that amount.
  for (std::uint16_t k : rubriek.Totalen)
    if (k > 150) return false;
  for (std::uint16_t k : rubriek.Totalen)
    if (k != 0) rd.RubriekTotalen.set(TellerIndex{k}, 0);
  // The totals the rubric sums, in the order of its seven entries, with the
  // address of each total and of the amount it takes looked up once. The
  // amounts are read from the program's current line, which holds the same
  // bytes as the line once it is copied back. Each addition still reads the
  // total from the return and writes it back, so two entries with the same
  // total add up as before.
  const RecordView huidig = rd.HuidigeSpecificatieregel.view();
  struct Optelling {
    std::uint8_t* totaal;
    const std::uint8_t* bedrag;
  };
  Optelling optellingen[7];
  std::size_t aantal = 0;
  for (std::size_t j = 0; j < 7; ++j) {
    const std::uint16_t k = rubriek.Totalen[j];
    // Entry j of Totalen belongs to entry j of bedragen, so the two orders must stay the same. If
    // entries 0 and 2 both name total 5, a line with Bedrag 100 and IngevuldDeel 40 adds 140 to
    // it.
    if (k != 0) optellingen[aantal++] = {rd.RubriekTotalen.ptr(TellerIndex{k}), huidig.ptr(bedragen[j])};
  }
  for (int i : regels) {
    const RecordView regel = rd.SpecificatieRegels.regel(i);
    // The line is computed as the program's current line and copied back.
    std::memcpy(huidig.data() + 1, regel.data() + 1, kSpecRegelDataGrootte);
    BerekenSpecificatieregel(huidig, rubriek.Regelsoort, PartnerGehuwdOfGeregistreerd, GemeenschapVanGoederen);
    // Both copies start at byte 1, so they leave the first byte of the stored line and of the
    // current line alone.
    std::memcpy(regel.data() + 1, huidig.data() + 1, kSpecRegelDataGrootte);
    for (std::size_t j = 0; j < aantal; ++j) {
      const Optelling& o = optellingen[j];
      // An overflow throws here with the line already copied back and earlier additions in place,
      // so the totals are then incomplete.
      raw::storeI32(o.totaal, platform::checkedAdd(raw::loadI32(o.totaal), raw::loadI32(o.bedrag)));
    }
  }
  return true;
}

void BerekenRubriek(ReturnData& rd, int n) {
  if (n < 1 || n > AantalRubrieken || n > static_cast<int>(RubriekTabel.size())) return;
  // The spare line must be marked before RegelsVanRubriek collects the lines, or its amounts would
  // be missing from the totals. The line count does not grow here; NieuweRegel does that.
  const int reserve = rd.AantalSpecificatieregels;
  if (reserve >= 1 && reserve <= laatsteRegel(rd)) {
    const RecordView regel = rd.SpecificatieRegels.regel(reserve);
    if (!RegelLeeg(regel)) regel.set(L::InGebruik, 1);
  }
  const TRubriekRec& rubriek = RubriekTabel[static_cast<std::size_t>(n - 1)];
  HuidigeRubriek = rubriek;
  // A rubric with its own page still becomes the current rubric, but no lines are computed and its
  // totals stay as they are.
  if (rubriek.Pagina != 0) return;
  BerekenRubriekRegels(rd, rubriek, RegelsVanRubriek(rd, rubriek.Code));
}

// The rubric code is not looked at, so a line that holds only a code is empty. A negative amount
// makes a line filled.
bool RegelLeeg(ConstRecordView regel) {
  return blanco(regel.get(L::Letterkolom)) && blanco(regel.get(L::Omschrijving)) &&
         blanco(regel.get(L::Kolom1Tekst)) && blanco(regel.get(L::Kolom2Tekst)) && blanco(regel.get(L::Tekst1)) &&
         blanco(regel.get(L::Tekst2)) && regel.get(L::Bedrag) == 0 && regel.get(L::DeelAnderen) == 0 &&
         regel.get(L::IngevuldDeel) == 0 && regel.get(L::RestDeel) == 0;
}

bool RubriekHeeftGegevens(ReturnData& rd, int n) {
  if (n < 1 || n > AantalRubrieken || n > static_cast<int>(RubriekTabel.size())) return false;
  const TRubriekRec& rubriek = RubriekTabel[static_cast<std::size_t>(n - 1)];
  if (rubriek.OmschrijvingLengteGezet == 0) {
    for (int i : RegelsVanRubriek(rd, rubriek.Code))
      if (!blanco(rd.SpecificatieRegels.regel(i).get(L::Omschrijving))) return true;
    return false;
  }
  {
    // The block ends the guard's life before the totals are read. Only the current rubric, its
    // number and the current line are put back: the recomputed lines and totals stay, and so does
    // the in-use mark of a filled spare line.
    BewaarHuidigeRubriek bewaar(rd);
    BerekenRubriek(rd, n);
  }
  for (std::size_t j = 0; j < 4; ++j) {
    const std::uint16_t k = rubriek.Totalen[j];
    if (k != 0 && k <= 150 && rd.RubriekTotalen.get(TellerIndex{k}) != 0) return true;
  }
  return false;
}

bool SluitGaten(ReturnData& rd) {
  const int laatste = laatsteRegel(rd);
  int naar = 1;
  bool verplaatst = false;
  for (int i = 1; i <= laatste; ++i) {
    if (!rd.SpecificatieRegels.inGebruik(i)) continue;
    if (i != naar) {
      std::memcpy(rd.SpecificatieRegels.regel(naar).data(), rd.SpecificatieRegels.regel(i).data(),
                  SpecificatieRegelsBlok::kRecordSize);
      verplaatst = true;
    }
    ++naar;
  }
  for (int i = naar; i <= laatste; ++i) rd.SpecificatieRegels.regel(i).clear();
  rd.AantalSpecificatieregels = naar;
  return verplaatst;
}

// With every line in use, closing the gaps leaves the count at one past the last line, which gives
// 0 here.
int ReserveRegel(ReturnData& rd) {
  const int laatste = laatsteRegel(rd);
  if (rd.AantalSpecificatieregels < 1) rd.AantalSpecificatieregels = 1;
  if (rd.AantalSpecificatieregels > laatste) SluitGaten(rd);
  return rd.AantalSpecificatieregels <= laatste ? rd.AantalSpecificatieregels : 0;
}

TNieuweRegel NieuweRegel(ReturnData& rd) {
  TNieuweRegel uitkomst;
  const int reserve = ReserveRegel(rd);
  if (reserve == 0) return uitkomst;
  const RecordView regel = rd.SpecificatieRegels.regel(reserve);
  if (RegelLeeg(regel)) return uitkomst;
  regel.set(L::InGebruik, 1);
  ++rd.AantalSpecificatieregels;
  uitkomst.toegevoegd = true;
  uitkomst.volGeworden = ReserveRegel(rd) == 0;
  return uitkomst;
}

// Leaves the gaps and the line count as they are; SluitGaten closes them later.
int OpschonenRegels(ReturnData& rd) {
  const int laatste = laatsteRegel(rd);
  int aantal = 0;
  for (int i = 1; i <= laatste; ++i) {
    const RecordView regel = rd.SpecificatieRegels.regel(i);
    if (!rd.SpecificatieRegels.inGebruik(i) || !RegelLeeg(regel)) continue;
    regel.clear();
    ++aantal;
  }
  return aantal;
}

}  // namespace returndata
