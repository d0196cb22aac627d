/*
 * Turns the acquirer records into fixed-width lines, maps lines to record numbers and back, and
 * closes gaps between the records. The mapping holds because LijstRegels prints each slot up to
 * the highest one in use, empty ones included. partnerTelt shifts lines by one, so the build and
 * the mapping must get the same value. CompacteerVerkrijgers is the one function here that writes
 * to the return.
 */
#include "ui/screens/verkrijgers/verkrijgerslijst.h"

#include "foundation/texts.h"
#include "foundation/numberformatting.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"

namespace verkrijgers {

namespace V = returndata::TVerkrijgerRec;
namespace LL = returndata::TLegaatLastRec;
namespace Tl = returndata::Teller;
namespace K = returndata::Keuze;

// Width is counted in bytes, which fits texts with one byte per character. A text that is too long
// loses its end even when right-aligned, so an amount column must be wide enough or digits vanish.
std::string VulKolom(const std::string& tekst, int breedte, bool vanLinks) {
  if (breedte <= 0) return {};
  const std::size_t b = static_cast<std::size_t>(breedte);
  std::string deel = tekst.substr(0, b);
  const std::string vulling(b - deel.size(), ' ');
  return vanLinks ? vulling + deel : deel + vulling;
}

bool VerkrijgerInGebruik(const returndata::ReturnData& rd, int n) {
  returndata::ConstRecordView r = rd.Verkrijger(0, n);
  return !StrTypes::Trim(r.get(V::Naam)).empty() || r.get(V::Belastbaar) != 0;
}

// Searches from the top, so gaps do not matter: with slots 1 and 4 in use the answer is 4.
int HoogsteVerkrijger(const returndata::ReturnData& rd) {
  for (int n = kHoogsteNummer; n >= 1; --n)
    if (VerkrijgerInGebruik(rd, n)) return n;
  return 0;
}

namespace {

std::string Bedrag(std::int32_t waarde) {
  // The amount with its thousands points (the foundation's display text
  // of a bare integer has none).
  return VulKolom(StrTypes::PuntenInGetal(std::to_string(waarde)), kBedragBreedte, true);
}

// Five characters for every valid number: "  7. " and "199. ".
std::string NummerTekst(int nummer) { return VulKolom(std::to_string(nummer) + ". ", 5, true); }

}  // namespace

// The columns are split differently from the lines but add up the same: 21 + 7 here against 20 + 3
// + 5 there, so the first amount column starts after 33 characters in both. Change a width in both
// places.
std::string KopRegel() {
  // Number (5), name (20), mark (3) and partner (5), then the two amounts.
  return VulKolom("", 5, false) + VulKolom("Naam", kNaamBreedte + 1, false) + VulKolom("Partner", 7, false) +
         VulKolom("Verkregen", kBedragBreedte, true) + VulKolom("Tarief", kBedragBreedte, true);
}

std::vector<std::string> LijstRegels(const returndata::ReturnData& rd, bool partnerTelt) {
  std::vector<std::string> regels;
  int volgende = 1;
  if (partnerTelt) {
    const std::string merk = rd.AangifteKeuzes.get(K::OverslaanLangstlevende) == "j" ? " *" : "";
    // The prefix takes five characters like NummerTekst, and the mark is padded to 8 to cover the
    // mark (3) and partner (5) columns of the other lines.
    regels.push_back("  1P " + VulKolom(returndata::NaamPersoon(rd, returndata::PersoonNr::Langstlevende), 20, false) +
                     VulKolom(merk, 8, false) + Bedrag(rd.AangifteTellers.get(Tl::VerkregenLangstlevende)) +
                     Bedrag(rd.AangifteTellers.get(Tl::VerschuldigdLangstlevende)));
    volgende = 2;
  }
  // An unused slot below the highest still gets its line; skipping it would shift the later lines
  // away from their record numbers.
  const int m = HoogsteVerkrijger(rd);
  for (int i = 1; i <= m; ++i) {
    returndata::ConstRecordView r = rd.Verkrijger(0, i);
    const bool partner = !StrTypes::Trim(rd.Verkrijger(1, i).get(V::Naam)).empty();
    const std::string merk = r.is(V::Overslaan, 'j') ? " *" : "";
    regels.push_back(NummerTekst(volgende) + VulKolom(r.get(V::Naam), kNaamBreedte, false) + VulKolom(merk, 3, false) +
                     VulKolom(partner ? "Ja" : "Nee", 5, false) + Bedrag(r.get(V::Verkregen)) +
                     Bedrag(r.get(V::Verschuldigd)));
    ++volgende;
  }
  if (regels.size() < static_cast<std::size_t>(kHoogsteNummer)) regels.push_back(NummerTekst(volgende));
  return regels;
}

int RegelNaarNummer(int regel, bool partnerTelt) {
  if (regel < 0) return -1;
  return partnerTelt ? regel : regel + 1;
}

int NummerNaarRegel(int nummer, bool partnerTelt) { return partnerTelt ? nummer : nummer - 1; }

int SelectieNaBouwen(int vorigeRegel, int nummer, bool partnerTelt, int aantalRegels) {
  if (vorigeRegel == 0 && partnerTelt) return 0;
  if (nummer >= 1) {
    const int regel = NummerNaarRegel(nummer, partnerTelt);
    if (regel >= 0 && regel < aantalRegels) return regel;
  }
  return 0;
}

std::optional<std::pair<std::string, std::string>> TestamentTekst(const std::string& testament, bool gehuwd,
                                                                   const std::string& verdeling) {
  if (testament != "j") return std::pair<std::string, std::string>{"Geen Testament", ""};
  // This compares text, so an empty kind also sorts below "3" and ends in the case without a
  // value.
  if (gehuwd && verdeling < "3") {
    if (verdeling == "1") return std::pair<std::string, std::string>{"Testament ouderlijke", "boedelverdeling"};
    if (verdeling == "2") return std::pair<std::string, std::string>{"Vruchtgebruik testament", ""};
    return std::nullopt;
  }
  return std::pair<std::string, std::string>{"Testament", ""};
}

namespace {

// Exchanges two slots' records from byte 2 on: each slot keeps its own list
// and number bytes.
void WisselRecords(returndata::RecordView a, returndata::RecordView b) {
  // Both records must be equally long, since the size of a alone bounds the loop.
  std::uint8_t* pa = a.data();
  std::uint8_t* pb = b.data();
  for (std::size_t k = 2; k < a.size(); ++k) std::swap(pa[k], pb[k]);
}

// A position as the field writes it (record + verschuiving), renumbered.
std::int32_t Hernummer(std::int32_t waarde, int verschuiving, int hoogste, const std::array<int, 200>& naar) {
  // With a shift of 1, value 5 means record 4; if that moved to 3 the result is 4, and if it was
  // closed the result is 0. Value 1 gives record 0, the partner, and stays. The range check also
  // guards the index into naar.
  const std::int64_t record = static_cast<std::int64_t>(waarde) - verschuiving;
  if (record < 1 || record > hoogste) return waarde;  // the partner, or beyond the compacted range
  const int nieuw = naar[static_cast<std::size_t>(record)];
  return nieuw == 0 ? 0 : nieuw + verschuiving;
}

void HernummerLegaten(returndata::RecordView rec, returndata::Repeat<returndata::Embedded<LL::kSize>, 10> veld,
                      int verschuiving, int hoogste, const std::array<int, 200>& naar) {
  for (std::size_t k = 1; k <= 10; ++k) {
    returndata::RecordView l = rec.sub(veld, k);
    const std::int32_t oud = l.get(LL::NummerVerkrijger);
    const std::int32_t nieuw = Hernummer(oud, verschuiving, hoogste, naar);
    if (nieuw != oud) l.set(LL::NummerVerkrijger, nieuw);
  }
}

}  // namespace

// First moves the records and fills the table, then renumbers the references through it. With
// slots 1, 2 and 4 in use, slot 4 swaps with 3 and the table reads 1, 2, 0, 3: a reference to
// record 4 follows to 3, and one to record 3 becomes 0.
std::array<int, 200> CompacteerVerkrijgers(returndata::ReturnData& rd, bool partnerTelt) {
  std::array<int, 200> naar{};
  for (int i = 0; i < 200; ++i) naar[static_cast<std::size_t>(i)] = i;
  const int hoogste = HoogsteVerkrijger(rd);
  int doel = 0;
  bool verschoven = false;
  for (int i = 1; i <= hoogste; ++i) {
    // Earlier swaps touched only slots below i, so slot i still holds its original record when it
    // is tested here.
    if (!VerkrijgerInGebruik(rd, i)) {
      naar[static_cast<std::size_t>(i)] = 0;
      continue;
    }
    ++doel;
    naar[static_cast<std::size_t>(i)] = doel;
    if (doel == i) continue;
    // Slot doel holds an empty record: the acquirer and its partner record
    // move down, the empty pair goes to slot i.
    WisselRecords(rd.Verkrijger(0, doel), rd.Verkrijger(0, i));
    WisselRecords(rd.Verkrijger(1, doel), rd.Verkrijger(1, i));
    verschoven = true;
  }
  bool gesloten = false;
  for (int i = 1; i <= hoogste; ++i)
    if (naar[static_cast<std::size_t>(i)] != i) gesloten = true;
  // A list without gaps leaves before any reference is written, so a second run in a row changes
  // nothing.
  if (!verschoven && !gesloten) return naar;

  // An acquirer's line counts the partner as position 1 while it counts;
  // the partner's own lines always do.
  const int verschuivingVerkrijger = partnerTelt ? 1 : 0;
  // Runs after the moves and visits each record once; a second pass would send numbers that are
  // already new through the table again.
  for (int g = 0; g < 2; ++g)
    for (int n = 1; n <= kHoogsteNummer; ++n)
      HernummerLegaten(rd.Verkrijger(g, n), V::LegatenAnderen, verschuivingVerkrijger, hoogste, naar);
  for (int k = 1; k <= 10; ++k) {
    returndata::RecordView l = rd.LegatenAnderenLangstlevende.entry(k);
    const std::int32_t oud = l.get(LL::NummerVerkrijger);
    const std::int32_t nieuw = Hernummer(oud, 1, hoogste, naar);
    if (nieuw != oud) l.set(LL::NummerVerkrijger, nieuw);
  }
  const std::int32_t alles = rd.AangifteTellers.get(Tl::AllesVerkrijgernr);
  const std::int32_t allesNieuw = Hernummer(alles, verschuivingVerkrijger, hoogste, naar);
  if (allesNieuw != alles) rd.AangifteTellers.set(Tl::AllesVerkrijgernr, allesNieuw);
  return naar;
}

}  // namespace verkrijgers
