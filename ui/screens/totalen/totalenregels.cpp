/*
 * Works out which texts and enabled states the totals screen needs, without touching a control.
 * TotalenRegels gathers them as a list keyed by control id, which the screen then applies. The
 * partner flags come in as a parameter; only HuidigeVlaggen reads the globals.
 */
#include "ui/screens/totalen/totalenregels.h"

#include "foundation/dates.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/blocks.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/paginatabel/schermcontrols.h"

namespace totalen {

using paginatabel::Ingeschakeld;
using paginatabel::Tekst;
namespace K = returndata::Keuze;
namespace Tl = returndata::Teller;
namespace W = returndata::TWoningOverdrachtRec;

// Filled by position, so the order must match the fields of TTotalenVlaggen.
TTotalenVlaggen HuidigeVlaggen() {
  return {PartnerGehuwdOfGeregistreerd, GemeenschapVanGoederen, PartnerIsVerkrijger};
}

std::string PortieTekst(const returndata::ReturnData& rd) {
  return rd.AangifteTellers.get(Tl::KinderenEnVooroverleden) != 0 ? "kinderen" : "(groot)ouders";
}

// The second line is empty for a single person. Otherwise \"j\" and \"a\" have their own text, and
// any other answer, also an empty one, counts as community of property.
std::pair<std::string, std::string> BurgerlijkeStaat(const returndata::ReturnData& rd, const TTotalenVlaggen& v) {
  if (!v.gehuwdOfGeregistreerd)
    return {"De overledene was alleenstaand, de kolom gemeenschappelijk bezit is niet van toepassing", ""};
  const std::string voorwaarden = paginatabel::KleineLetters(rd.AangifteKeuzes.get(K::Huwelijksvoorwaarden));
  std::string tweede = "in gemeenschap van goederen";
  if (voorwaarden == "j") tweede = "op huwelijkse-/samenwoonvoorwaarden";
  else if (voorwaarden == "a") tweede = "huw.voorwaarden met finaal verrekenbeding";
  return {"De overledene was gehuwd/partner", tweede};
}

bool Waarde2010Ingeschakeld(const returndata::ReturnData& rd) {
  // Eight characters with the year last, as in the limit below.
  const std::string datum = rd.WoningOverdracht.view().get(W::KgDatumWoningFictie);
  // An empty or unfinished date is no date before 2010.
  if (datum.size() != 8) return false;
  return StrTypes::DatumEerder(datum, "01012010");
}

// The ids must match those in the page tables. Both marital labels get the same text, always with
// a line break, so they keep two lines for a single person too.
std::vector<paginatabel::TToestand> TotalenRegels(const returndata::ReturnData& rd, const TTotalenVlaggen& v) {
  std::vector<paginatabel::TToestand> l;
  l.push_back(Tekst("lbPortie", PortieTekst(rd)));
  const auto [eerste, tweede] = BurgerlijkeStaat(rd, v);
  l.push_back(Tekst("lbBurgStaat0", eerste + "\n" + tweede));
  l.push_back(Tekst("lbBurgStaat1", eerste + "\n" + tweede));
  paginatabel::VoegToe(l, {"ErgKostenTLVLangstlevende", "lblErgKostenTLVLangstlevende"}, v.erfbelastingPartner);
  paginatabel::VoegToe(l, {"ErgHelftInAanmerkingNemen", "lblErgHelftInAanmerkingNemen"}, !v.inGemeenschap);
  l.push_back(Ingeschakeld("lblKgWoningFictie", true));
  l.push_back(Ingeschakeld("lblKgWoningFictie1", Waarde2010Ingeschakeld(rd)));
  return l;
}

}  // namespace totalen
