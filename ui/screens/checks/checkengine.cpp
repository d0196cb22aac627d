#include "ui/screens/checks/checkengine.h"

#include <exception>

#include "foundation/numberformatting.h"
#include "returndata/calc/lifetables.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/checks/checkgroups.h"

namespace checks {

using namespace returndata;

std::int32_t AantalWaarschuwingen = 0;
bool BlokkerendeFout = false;
bool MagVerzenden = false;
bool Geannuleerd = true;

std::string SoortTeken(std::uint16_t soort) {
  switch (soort) {
    case kSoortInfo: return "i";
    case kSoortOngebruikelijk: return "?";
    case kSoortWaarschuwing: return "!";
    case kSoortFout: return "X";
    default: return "";
  }
}

namespace {

VerzendLimieten gVerzendLimieten = nullptr;

struct Groep {
  const char* naam;  // for the finding of a group that fails
  void (*regels)(TControle&);
};

// The order in which the groups run; the list shows the findings in this
// order.
constexpr Groep kGroepen[] = {
    {"overlijdensdatum", ControleerOverlijdenEnEditie},
    {"overledene", ControleerOverledene},
    {"langstlevende", ControleerLangstlevende},
    {"testament en notaris", ControleerTestamentEnNotaris},
    {"verzender en contactpersoon", ControleerVerzenderEnContactpersoon},
    {"verkrijgers (geheel)", ControleerVerkrijgersGeheel},
    {"bezittingen en schulden", ControleerBezittingen},
    {"ficties", ControleerFicties},
    {"langstlevende als verkrijger", ControleerPartnerAlsVerkrijger},
    {"verkrijgers", ControleerElkeVerkrijger},
    {"aantal kinderen", ControleerKinderen},
};

// A group that ends on an error leaves what it found so far, adds one
// blocking finding and lets the next group run: the return is then never
// taken for sound.
void VoerUit(TControle& c, const Groep& g) {
  try {
    g.regels(c);
  } catch (const std::exception& e) {
    c.Voeg(904, {g.naam, e.what()});
  } catch (...) {
    c.Voeg(904, {g.naam, "onbekende fout"});
  }
}

// The life expectancy of the surviving partner came from a table that is
// not a published one.
void ControleerLevenstabel(TControle& c) {
  if (!PartnerIsVerkrijger) return;
  const std::string code = c.rd.AangifteKeuzes.get(Keuze::LevensverwachtingCode);
  if (LevenstabelGepubliceerd(code, Tariefjaar)) return;
  c.Voeg(903, {BronLevensverwachting(code, Tariefjaar)});
}

// The electronic message's limits, before the sending file is made.
void ControleerVerzendLimieten(TControle& c) {
  if (c.modus != Modus::VoorVerzenden || !gVerzendLimieten) return;
  for (const std::string& m : gVerzendLimieten(c.rd)) c.Voeg(906, {m});
}

}  // namespace

void ZetVerzendLimieten(VerzendLimieten bron) { gVerzendLimieten = bron; }

Uitkomst Controleer(const ReturnData& rd, Modus modus, std::string vandaag) {
  TControle c(rd, modus, std::move(vandaag));
  if (!HerberekeningGeldig()) {
    std::string melding = HerberekeningFoutmelding();
    if (melding.empty()) melding = "De herberekening is afgebroken; de uitkomsten zijn niet geldig.";
    c.Voeg(901, {melding});
  } else {
    for (const Groep& g : kGroepen) VoerUit(c, g);
    for (const std::string& w : HerberekeningWaarschuwingen()) c.Voeg(902, {w});
    try {
      ControleerLevenstabel(c);
    } catch (const std::exception& e) {
      c.Voeg(904, {"levensverwachting", e.what()});
    }
    try {
      ControleerVerzendLimieten(c);
    } catch (const std::exception& e) {
      c.Voeg(904, {"elektronisch bericht", e.what()});
    }
    if (!c.uitkomst.BlokkerendeFout)
      c.Voeg(0, {StrTypes::IntMetPunten(rd.AangifteTellers.get(Teller::Belasting), 15)});
  }
  Uitkomst u = std::move(c.uitkomst);
  u.MagVerzenden = !(modus == Modus::VoorVerzenden && u.BlokkerendeFout);
  AantalWaarschuwingen = u.AantalWaarschuwingen;
  BlokkerendeFout = u.BlokkerendeFout;
  if (!u.MagVerzenden) MagVerzenden = false;
  return u;
}

}  // namespace checks
