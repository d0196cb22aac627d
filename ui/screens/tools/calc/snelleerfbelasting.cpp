/*
 * Computes the inheritance tax of one acquirer for a chosen year by switching the program's shared
 * tax year. EbInitialiseer keeps the current year, EbCalcPagina loads the chosen one and
 * EbHerstelTariefjaar puts the kept year back; TTariefjaarBewaarder does the same by scope. The
 * bracket labels use the limit of the loaded year, so they must be made after the computation and
 * before the year is put back.
 */
#include "ui/screens/tools/calc/snelleerfbelasting.h"

#include <algorithm>

#include "foundation/numberformatting.h"
#include "platform/checked.h"
#include "platform/errors.h"
#include "returndata/calc/tariff.h"

// Grandchildren take the child's exemption, great-grandchildren the
// exemption of other acquirers; both pay tariff group 1 plus 80 %.
const std::array<TEbRelatie, 9> EbRelaties = {{
    {"(geen) ", 0, "", TEbVrijstelling::Geen},
    {"partner", 1, "1", TEbVrijstelling::Partner},
    {"kind (ook pleeg-, stief-)", 1, "1", TEbVrijstelling::Kind},
    {"kind - gehandicapt", 1, "1", TEbVrijstelling::GehandicaptKind},
    {"ex-/aanstaande partner", 1, "1", TEbVrijstelling::Overigen},
    {"kleinkind", 3, "1a", TEbVrijstelling::Kind},
    {"achterkleinkind", 3, "1a", TEbVrijstelling::Overigen},
    {"ouder", 2, "2", TEbVrijstelling::Ouder},
    {"overig", 2, "2", TEbVrijstelling::Overigen},
}};

TErfbelastingGegevens& ErfbelastingGegevens() {
  static TErfbelastingGegevens gegevens;
  return gegevens;
}

namespace {

// Reads the amounts of the loaded tax year, so ZetTariefjaar has to run first.
std::int32_t Vrijstelling(TEbVrijstelling soort) {
  switch (soort) {
    case TEbVrijstelling::Partner: return VrijstellingPartner;
    case TEbVrijstelling::Kind: return VrijstellingKind;
    case TEbVrijstelling::GehandicaptKind: return VrijstellingKindMetBeperking;
    case TEbVrijstelling::Ouder: return VrijstellingOuder;
    case TEbVrijstelling::Overigen: return VrijstellingOverigen;
    case TEbVrijstelling::Geen: break;
  }
  return 0;
}

}  // namespace

void EbInitialiseer(TErfbelastingGegevens& g) {
  // Must happen before the first EbCalcPagina, which replaces Tariefjaar; a later call would keep
  // the calculator's year instead of the program's.
  g.EbBewaardJaar = Tariefjaar;
  g.EbJaar = 2021;
  g.EbVerkrijging = 0;
  g.EbRelatie = 0;
}

bool EbCalcPagina(TErfbelastingGegevens& g) {
  g.EbTariefgroep.clear();
  g.EbSchijf1 = 0;
  g.EbSchijf2 = 0;
  g.EbTotaal = 0;
  // Incomplete input gives no tax and counts as success. The range test also protects the index
  // into EbRelaties, where positions 1 to 8 compute.
  if (g.EbJaar == 0 || g.EbVerkrijging == 0 || g.EbRelatie < 1 ||
      g.EbRelatie >= static_cast<std::int32_t>(EbRelaties.size()))
    return true;
  try {
    ZetTariefjaar(g.EbJaar, false);
    const TEbRelatie& r = EbRelaties[static_cast<std::size_t>(g.EbRelatie)];
    g.EbGroep = r.groep;
    g.EbTariefgroep = r.tariefgroep;
    g.EbVrijstelling = Vrijstelling(r.vrijstelling);
    // An exemption above the acquisition leaves nothing to tax: 20000 less 25000 becomes 0, not
    // -5000.
    g.EbBelastbaar = std::max(platform::checkedSub(g.EbVerkrijging, g.EbVrijstelling), 0);
    const TErfbelasting uitkomst = BerekenErfbelasting(g.EbGroep, g.EbBelastbaar);
    g.EbTotaal = uitkomst.belasting;
    g.EbSchijf1 = uitkomst.deelEersteSchijf;
    g.EbSchijf2 = uitkomst.deelTweedeSchijf;
    return true;
  } catch (const platform::EIntOverflow&) {
  } catch (const platform::ERangeError&) {
  }
  g.EbBelastbaar = 0;
  g.EbSchijf1 = 0;
  g.EbSchijf2 = 0;
  g.EbTotaal = 0;
  return false;
}

// Needs EbInitialiseer to have run, as EbBewaardJaar starts at 0.
void EbHerstelTariefjaar(const TErfbelastingGegevens& g) { ZetTariefjaar(g.EbBewaardJaar, false); }

namespace {

// Group 3 would get the group 1 rates without its 80 % surcharge, which is why EbSchijvenZichtbaar
// hides the lines for it.
const char* Tarief(std::int32_t groep, bool tweede) {
  if (groep == 2) return tweede ? "40%" : "30%";
  return tweede ? "20%" : "10%";
}

}  // namespace

std::string EbLabelSchijf1(const TErfbelastingGegevens& g) {
  // With a limit of 100000 and 150000 taxable, this label shows 100000 and the second one the
  // remaining 50000.
  const std::int32_t deel = std::min(GrensEersteSchijf, g.EbBelastbaar);
  return std::string("Belasting schijf 1: ") + Tarief(g.EbGroep, false) + " over " +
         StrTypes::IntMetPunten(deel, 10);
}

std::string EbLabelSchijf2(const TErfbelastingGegevens& g) {
  const std::int32_t deel = std::max(0, g.EbBelastbaar - GrensEersteSchijf);
  if (deel < 1) return "Belasting schijf 2: n.v.t.";
  return std::string("Belasting schijf 2: ") + Tarief(g.EbGroep, true) + " over " +
         StrTypes::IntMetPunten(deel, 10);
}

bool EbSchijvenZichtbaar(const TErfbelastingGegevens& g) { return g.EbGroep != 3; }

// Create it before anything loads another year, since it keeps the year that is loaded at that
// moment.
TTariefjaarBewaarder::TTariefjaarBewaarder() : jaar_(Tariefjaar) {}

TTariefjaarBewaarder::~TTariefjaarBewaarder() {
  try {
    ZetTariefjaar(jaar_, false);
  } catch (...) {
    // A destructor must not throw; the year was a valid year when kept.
  }
}
