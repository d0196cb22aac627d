/*
 * Derives what the partner dialog shows from the return: help keywords and titles by page number,
 * and lists of control states by settlement, legal division and birth date. The functions build
 * and return values; the dialog applies the lists to its controls. Control names here must match
 * the ids and label ids of the page tables. A list may hold two entries for one control, the later
 * one meant to win, so the order counts.
 */
#include "ui/screens/partner/echtregels.h"

#include "foundation/numberformatting.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/lifetables.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"

namespace partner {

using namespace paginatabel;
namespace K = returndata::Keuze;
namespace P = returndata::TPersoonRec;

// Copies the flags as they are at the call. UpdateTekst takes a new copy for page 0 each time, so
// a changed division shows at the next refresh.
TEchtVlaggen HuidigeEchtVlaggen() {
  TEchtVlaggen v;
  v.erfbelastingPartner = PartnerIsVerkrijger;
  v.wettelijkeVerdeling = WettelijkeVerdelingVanToepassing;
  return v;
}

std::string EchtHelpOnderwerp(int pagina) {
  // The help groups differ from the title groups below: page 0 has its own keyword but shares its
  // title with pages 1 and 2. Page 9 falls under default.
  switch (pagina) {
    case 0: return "Dudidazadozaradaz__Echtgenoot__Scherm_1__Verkrijging";
    case 1:
    case 2: return "ErfbelastingVerkrijgers_Partn2";
    case 3:
    case 4: return "Dudidazadozaradaz__Echtgenoot__Scherm_2__Ficties";
    case 5: return "Dudidazadozaradaz__Echtgenoot__Scherm_3__Recht";
    case 6:
    case 7:
    case 8: return "Dudidazadozaradaz__Echtgenoot__Scherm_4__Bijzonderheden";
    default: return "ErfbelastingVerkrijgers_Partne";
  }
}

std::string EchtPaginaTitel(int pagina) {
  switch (pagina) {
    case 0:
    case 1:
    case 2: return "Echtgenoot, verkrijging";
    case 3:
    case 4: return "Echtgenoot, ficties";
    case 5: return "Echtgenoot, recht";
    case 6:
    case 7:
    case 8: return "Echtgenoot, bijzonderheden";
    default: return "Echtgenoot, tax";
  }
}

std::vector<TToestand> EchtVerkrijgingRegels(const returndata::ReturnData& rd, const TEchtVlaggen& vlaggen) {
  std::vector<TToestand> t;
  returndata::ConstRecordView persoon = rd.Persoon(2);
  t.push_back(Zichtbaar("lbFoutBSN", !::BSNOk(persoon.get(P::BSN))));
  if (persoon.get(P::Geboortedatum).empty()) {
    t.push_back(Tekst("lbLeeftijd", ""));
    t.push_back(Stijl("lblkgGebDatEcht", loAttentie));
  } else {
    // Index 111 counts from 0, so this is counter entry 112. It is read just when a birth date is
    // present; without one the age is blanked and the date's caption gets the attention style.
    const std::int32_t leeftijd = rd.AangifteTellers.get(returndata::TellerIndex{111});
    t.push_back(Tekst("lbLeeftijd", "(" + std::to_string(leeftijd) + " jr.)"));
    t.push_back(Stijl("lblkgGebDatEcht", loNormaal));
  }
  // The captions first reset.
  t.push_back(Tekst("lbErfdeel", "Erfdeel partner"));
  t.push_back(Tekst("lbPanelKop", ""));
  // The list names a control and its caption separately. Where a row sets no label id, the caption
  // is "lbl" plus the control's id, hence lbllblSamengestRent beside lblSamengestRent.
  const char* panel[] = {"lbPanelKop",          "clWaardeVordering",  "lblclWaardeVordering", "clFactorUitvBesl",
                         "lblclFactorUitvBesl", "lblSamengestRent",   "lbllblSamengestRent",  "lbSamengestProcent",
                         "lblVermijd",          "lbllblVermijd",      "lbVermijdProcent",     "clOverlevingsJaren_Ext",
                         "lbOverJaren",         "lbJaren",            "ergVruchtgebruikNegatief",
                         "lblergVruchtgebruikNegatief"};
  const std::string v = rd.AangifteKeuzes.get(K::Verdelingsvorm);
  const bool wettelijk = vlaggen.wettelijkeVerdeling;
  // The lines the settlement shows.
  const bool fictief = v == "1" || wettelijk;
  VoegToe(t, {"clWaardeVruchtGebrOBV", "lblclWaardeVruchtGebrOBV"}, fictief, true);
  VoegToe(t, {"kgCorrTekst", "lblkgCorrTekst", "kgCorrBedrag", "lblkgCorrBedrag"}, v == "3" || v == "5", true);
  VoegToe(t,
          {"clBelastMetVrucht", "lblclBelastMetVrucht", "clFactorWrdByVrg", "lblclFactorWrdByVrg",
           "clWaardeVruchtGebrVrg", "KgCorrVruchtgebruik"},
          v == "2", true);
  VoegToe(t, {"clAantalkindLP", "lblclAantalkindLP", "lbKinderen", "clRestVoorKinderen"}, v == "1" || v == "2" || wettelijk,
          true);
  // The panel and its heading.
  bool panelZichtbaar = false;
  std::string kop;
  if (v == "1") {
    kop = "(Ouderlijke Boedelverdeling)";
    panelZichtbaar = true;
  }
  // Comes after settlement "1" so that its heading replaces the parental one: "1" with the legal
  // division ends as "Geen testament (wettelijk)".
  if (wettelijk) {
    kop = v == "4" ? "Testament met wettelijke verdeling" : "Geen testament (wettelijk)";
    panelZichtbaar = true;
  }
  // Settlement "2" replaces the heading and the share caption but leaves the panel's visibility as
  // decided above.
  if (v == "2") {
    kop = "(Vruchtgebruik)";
    t.push_back(Tekst("lbErfdeel", "Deel volle eigendom"));
  }
  for (const char* id : panel) t.push_back(Zichtbaar(id, panelZichtbaar));
  t.push_back(Tekst("lbPanelKop", kop));
  // The surviving years from a provisional table are marked beside them.
  const bool voorlopig = LevenstabelVoorlopig(rd.AangifteKeuzes.get(K::LevensverwachtingCode), Tariefjaar);
  t.push_back(Tekst("lbVoorlopigeTabel", voorlopig ? kVoorlopigeTabelTekst : ""));
  // This mark is not in the panel list, so it has to follow the panel's visibility itself.
  t.push_back(Zichtbaar("lbVoorlopigeTabel", panelZichtbaar && voorlopig));
  return t;
}

bool BetaaltBelastingMogelijk(const returndata::ReturnData& rd) {
  const std::string v = rd.AangifteKeuzes.get(K::Verdelingsvorm);
  return v == "2" || v == "3";
}

std::vector<TToestand> EchtLegaatRegels(const returndata::ReturnData& rd) {
  std::vector<TToestand> t;
  VoegToe(t, {"ebBetaaltVruchtgebruik", "ergVruchtgebruikOptimalisatie_tv"},
          BetaaltBelastingMogelijk(rd), true);
  return t;
}

std::string MarginaalTekst(std::int32_t belastbaar) {
  // An empty text clears the label, so the rate of an earlier amount does not stay behind.
  if (belastbaar < 1) return {};
  return "Marginaal tarief: " + std::to_string(Tariefpercentage(belastbaar, 1)) + "%";
}

}  // namespace partner
