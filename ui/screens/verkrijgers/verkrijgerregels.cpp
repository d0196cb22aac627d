/*
 * Works out what the pages of the acquirer dialog show, as captions, help keys and lists of
 * control id with state, without touching a widget or changing the return. A record is named by
 * groep and nummer: list 0 holds the acquirers, list 1 their partners, and the same number in both
 * lists belongs together. The page functions read that record, the counters and the choices, and
 * push one TToestand after another. Flags of the calculation come in through TDialoogVlaggen, so
 * the rules themselves read no globals for them.
 */
#include "ui/screens/verkrijgers/verkrijgerregels.h"

#include "foundation/numberformatting.h"
#include "foundation/texts.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/blocks.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/verkrijgers/verkrijgertabel.h"

namespace verkrijgers {

using namespace paginatabel;
namespace V = returndata::TVerkrijgerRec;
namespace Tl = returndata::Teller;
namespace K = returndata::Keuze;

// Takes a snapshot of three globals; a copy kept across a recalculation goes stale, so fetch it
// anew before running the page rules.
TDialoogVlaggen HuidigeDialoogVlaggen() {
  TDialoogVlaggen v;
  v.erfbelastingPartner = PartnerIsVerkrijger;
  v.wettelijkeVerdeling = WettelijkeVerdelingVanToepassing;
  v.inGemeenschap = GemeenschapVanGoederen;
  return v;
}

// The partner record is answered before any record is read; for an acquirer the category and birth
// date come from list 0. An empty category does not block, but an empty birth date does.
bool PartnerMogelijk(const returndata::ReturnData& rd, int groep, int nummer) {
  if (groep == 1) return true;
  returndata::ConstRecordView r = rd.Verkrijger(0, nummer);
  const std::string cat = r.get(V::Categorie);
  if (cat == "h" || cat == "i" || cat == "k") return false;
  return !r.get(V::kgGebDatVerk1).empty();
}

// The name is read from list 0 for a partner record too, so its caption names the acquirer it
// belongs to. With partnerTelt the surviving partner takes number 1 in the list, so record 2 is
// shown as "nr. 3". A name of blanks only leaves the brackets out.
std::string WieIsWie(const returndata::ReturnData& rd, int groep, int nummer, bool partnerTelt) {
  const std::string naam = StrTypes::Trim(rd.Verkrijger(0, nummer).get(V::Naam));
  const std::string t = naam.empty() ? "" : " (" + naam + ")";
  const int n = nummer + (partnerTelt ? 1 : 0);
  return (groep == 1 ? "Partner verkrijger nr. " : "Verkrijger nr. ") + std::to_string(n) + t;
}

// Page numbers need not be adjacent to share a topic: 7 and 9 do, while 8 between them has its
// own. A number outside 0..10 falls back to the general topic.
std::string HelpOnderwerp(int pagina) {
  switch (pagina) {
    case 0: return "Dudidazadozaradaz__Verkrijger__Scherm_1__Personalia";
    case 1: return "Dudidazadozaradaz__Verkrijger__Scherm_2__Verkrijging";
    case 2:
    case 3: return "EfbelastingVerkrijgers_Verkrij";
    case 4:
    case 5:
    case 6: return "Dudidazadozaradaz__Verkrijger__Scherm_3__Ficties";
    case 7:
    case 9: return "VerkrijgersOnderneming";
    case 8: return "Verkrijgers_Voortzetten_beding";
    case 10: return "ErfbelastingVerkrijgers_Verkri";
    default: return "Dudidazadozaradaz__Verkrijgers";
  }
}

std::string PaginaTitel(int pagina) {
  if (pagina == 0) return "Verkrijger, personalia";
  if (pagina >= 1 && pagina <= 3) return "Verkrijger, verkrijging";
  if (pagina >= 4 && pagina <= 6) return "Verkrijger, ficties";
  if (pagina >= 7 && pagina <= 9) return "Verkrijger, bijzonderheden - bedrijfsopvolging";
  if (pagina == 10) return "Verkrijger, tax";
  return "";
}

// Exactly one lower-case letter counts: "c" gives 'c', but an empty text, "C" or "cd" gives 'l'.
// There is therefore one letter to highlight whatever the field holds.
char GemarkeerdeCategorie(const std::string& categorie) {
  if (categorie.size() == 1 && categorie[0] >= 'a' && categorie[0] <= 'k') return categorie[0];
  return 'l';
}

// Acquirer and partner share this page, so nearly every state depends on groep: fields that make
// sense for one of them are switched per list, and shared labels get a caption for each.
std::vector<TToestand> PersoonRegels(const returndata::ReturnData& rd, int groep, int nummer) {
  std::vector<TToestand> t;
  returndata::ConstRecordView r = rd.Verkrijger(groep, nummer);
  t.push_back(Zichtbaar("lbFoutBSN", !::BSNOk(r.get(V::kgSofiVerk1))));
  const bool gehuwd = groep == 0 && r.get(V::PartnerStatus) == 2;
  VoegToe(t, {"kgGehuwdMetVerk1", "lblkgGehuwdMetVerk1"}, gehuwd, true);
  const bool acquirer = groep == 0;
  t.push_back(Zichtbaar("CopyPersonalia", acquirer));
  VoegToe(t, {"kgStraatVerk", "kgHuisnrVerk", "kgHuisnrToevVerk", "kgWoonplaatsVerk", "kgLandcodeVerk", "lbStraat",
              "lbPostcode"},
          true, true);
  // Joins the fixed category controls with the ids from CategorieLabels(), so a label added to
  // that table is hidden on the partner record without a change here. Only pointers are stored, so
  // the table's id texts must outlive this loop.
  std::vector<const char*> categorie = {"gbCategorie", "kgCatVerk1", "ErgLegitiemePortie", "lblErgLegitiemePortie",
                                        "lbLegitiemeHint", "lbCatX"};
  for (const TCategorieLabel& c : CategorieLabels()) categorie.push_back(c.id);
  for (const char* id : categorie) t.push_back(Zichtbaar(id, acquirer));
  // The category label itself stays: on the partner it names F4.
  t.push_back(Zichtbaar("lbCategorie", true));
  t.push_back(Tekst("lbVoorletters", acquirer ? "Voorletters en tussenvoegsel" : "Voorletters, en tussenvoegsel"));
  t.push_back(Tekst("lbAchternaam", acquirer ? "Achternaam of naam instelling" : "Achternaam"));
  t.push_back(Tekst("lbCategorie", acquirer ? "Verkrijgingscategorie (a..l)" : "Verkrijgingscategorie (via F4)"));
  VoegToe(t, {"lbPartnerVan", "lbPartnerVanNaam"}, !acquirer, true);
  // Read from list 0 under the same number: the partner page names the acquirer, not the partner
  // being edited.
  if (!acquirer) t.push_back(Tekst("lbPartnerVanNaam", rd.Verkrijger(0, nummer).get(V::Naam)));
  t.push_back(Zichtbaar("lbPersoonHint", acquirer));
  // Age and identification: an institution has no birth date.
  const bool instelling = r.get(V::kgGebDatVerk1).empty() && groep != 1;
  // An acquirer without a birth date is taken for an institution, so a person whose date is still
  // empty also loses the age and gets "BSN/RSIN". The partner record counts as a person even with
  // an empty date.
  t.push_back(Zichtbaar("lbLeeftijd", !instelling));
  if (!instelling) t.push_back(Tekst("lbLeeftijd", "(" + std::to_string(r.get(V::Leeftijd)) + " jr.)"));
  t.push_back(Tekst("lbBSN", instelling ? "BSN/RSIN" : "BSN"));
  return t;
}

namespace {
// Padded at the left as the amounts of the computed lines beside it are,
// so the digits end where theirs end.
std::string AlsBedrag(const std::string& s) {
  // A text already as wide as the column is returned whole, never cut; that test also keeps the
  // unsigned subtraction from wrapping round. At a width of 14, "1.250" would get nine blanks in
  // front.
  const std::size_t breedte = static_cast<std::size_t>(paginatabel::BedragTekens());
  return s.size() >= breedte ? s : std::string(breedte - s.size(), ' ') + s;
}
}  // namespace

std::string VrijstellingTekst(std::int32_t vrijstelling) {
  return AlsBedrag(StrTypes::PuntenInGetal(std::to_string(vrijstelling)));
}

// The category letter and the kind of division decide which blocks show; the tax lines follow only
// from the list. Texts for those tax lines are worked out for an acquirer alone, since the partner
// record hides them.
std::vector<TToestand> VerkrijgingRegels(const returndata::ReturnData& rd, int groep, int nummer,
                                          const TDialoogVlaggen& vlaggen) {
  std::vector<TToestand> t;
  returndata::ConstRecordView r = rd.Verkrijger(groep, nummer);
  // Both conditions are needed: an inheritance above 0 and a remainder below 0. A remainder of
  // exactly 0 raises no alarm.
  const bool sterren = rd.AangifteTellers.get(Tl::Erfenis) > 0 && rd.AangifteTellers.get(Tl::Resteert) < 0;
  t.push_back(Zichtbaar("pnlSterSter", sterren));
  t.push_back(Stijl("clWaardeTotVerk2", sterren ? loAlarm : loNormaal));
  const std::string cat = r.get(V::Categorie);
  const std::string verdeling = rd.AangifteKeuzes.get(K::Verdelingsvorm);
  // Letters b to g pass; "a", "h" and later letters, an empty value or a longer text do not. Both
  // blocks below depend on this.
  const bool kindEnz = cat.size() == 1 && cat[0] >= 'b' && cat[0] <= 'g';
  const bool vordering = vlaggen.erfbelastingPartner && kindEnz && (verdeling == "1" || vlaggen.wettelijkeVerdeling);
  VoegToe(t,
          {"lbVrucht", "clVrucht", "lbVruchtWaarvan", "kgVruchtBreukLinks", "lbVruchtStreep", "kgVruchtBreukRechts",
           "lbVruchtOf", "KgOverruleVorderingAf", "lbVruchtAf", "clAf"},
          vordering, true);
  // Tested apart from the claim block above, not as its alternative: with division "2" and
  // wettelijkeVerdeling set, both blocks show.
  const bool vruchtgebruik = vlaggen.erfbelastingPartner && kindEnz && verdeling == "2";
  VoegToe(t,
          {"lbBloot", "clBloot", "lbBlootWaarvan", "kgBlootBreukLinks", "lbBlootStreep", "kgBlootBreukRechts",
           "lbBlootOf", "KgOverruleVruchtgebruikAf", "clBij"},
          vruchtgebruik, true);
  VoegToe(t, {"KgCorrectieVG", "lblKgCorrectieVG"}, verdeling == "3" || verdeling == "5", true);
  const bool acquirer = groep == 0;
  t.push_back(Zichtbaar("lbZieVerkrijger", !acquirer));
  VoegToe(t,
          {"ClVrijONdern", "lblClVrijONdern", "clBelastbaar", "lblclBelastbaar", "lbVrijstelling", "lblToonVrijstel",
           "clVrijstIncCorr", "kgCorrVrijstelling", "lblkgCorrVrijstelling", "clBelVlgsTabel", "lblclBelVlgsTabel",
           "lblTariefGroep", "clTariefBel", "lblMarginaal", "lblCorrectieTekst", "lblToonGeheven",
           "clSaldo_Belasting", "lblclSaldo_Belasting", "clLatentieVerkr", "lblclLatentieVerkr"},
          acquirer, true);
  // Looks at the partner record with the same number, and a negative amount counts as well as a
  // positive one. On the partner's own page these controls stay hidden.
  const bool partnerVerkrijging = acquirer && rd.Verkrijger(1, nummer).get(V::Verkrijging) != 0;
  VoegToe(t, {"clVerkrEcht", "lbVerkrEcht"}, partnerVerkrijging, true);
  if (acquirer) {
    t.push_back(Tekst("lblToonVrijstel", VrijstellingTekst(r.get(V::Vrijstelling))));
    std::string groepTekst, marginaal;
    ::TariefgroepTekst(rd, 0, nummer, groepTekst);
    ::TariefTekstVerkrijger(rd, 0, nummer, marginaal);
    t.push_back(Tekst("lblTariefGroep", "Erfbelasting bij tariefgroep " + groepTekst));
    t.push_back(Tekst("lblMarginaal", marginaal));
    // Minus the settlements at 4218 and 4234, plus the earlier tax at 6554,
    // in 64 bits so no sum of three 32-bit fields can overflow.
    const std::int64_t correctie = -static_cast<std::int64_t>(r.get(V::Verrekening2)) - r.get(V::ClEldersAftrek) +
                                   r.get(V::ClTariefEERder);
    // Thousands points are added only while the sum fits 32 bits; beyond that the bare digits are
    // shown. With settlements of 1000 and 200 and earlier tax of 500 the sum is -1000 - 200 + 500
    // = -700.
    const std::string c = correctie > INT32_MAX || correctie < INT32_MIN
                              ? std::to_string(correctie)
                              : StrTypes::PuntenInGetal(std::to_string(correctie));
    t.push_back(Tekst("lblToonGeheven", AlsBedrag(c)));
  }
  return t;
}

std::vector<TToestand> Legaat2Regels(int groep) {
  std::vector<TToestand> t;
  VoegToe(t,
          {"KgVerkrijgerLandgoed", "lbLandgoed", "lbLandgoed1", "lbLandgoed2", "lbLandgoed3", "lbLandgoed4",
           "lbKopLandgoederen"},
          groep == 0, true);
  return t;
}

// The answer in d steers the house-purchase controls, while the block on earlier inheritance
// depends on the list alone. The community flag matters for one caption at the end.
std::vector<TToestand> FictieRegels(const returndata::ReturnData& rd, int groep, int nummer,
                                     const TDialoogVlaggen& vlaggen) {
  std::vector<TToestand> t;
  VoegToe(t,
          {"lbKopEerder", "KgEerderErven", "lbEerder1", "lbEerder2", "KGeerderTarief", "lblKGeerderTarief", "lbEerderTariefHint",
           "ClTariefEERder", "lblClTariefEERder"},
          groep == 0, true);
  returndata::ConstRecordView r = rd.Verkrijger(groep, nummer);
  const std::string d = r.get(returndata::Answer{5547});
  const std::initializer_list<const char*> koop = {
      "KgDeelWoning", "lbDeelWoning",    "ClBlootEigendom",   "KgkoopsomWOning",      "lbKoopsom",
      "ClFictieveRente", "lblClFictieveRente", "ClVermindering", "lblClVermindering", "KgSchenkingsrecht",
      "lbSchenkingsrecht", "lbOverdrachtsbelasting"};
  // The same ids are added twice because two properties follow different conditions: "e" meets
  // both, "j" meets neither, and any other answer, an empty one included, meets only the second.
  // Keep both calls when adding a control to the group.
  VoegToe(t, koop, d == "e", false);
  VoegToe(t, koop, d != "j", true);
  t.push_back(Ingeschakeld("lbInAanmerking", d == "j" || d == "e"));
  // At most one of these two amounts shows, as d cannot be both; with another answer neither does
  // and the caption before them is disabled.
  t.push_back(Zichtbaar("ClInAanmerkingWoning", d == "e"));
  t.push_back(Zichtbaar("ClInAanmerkingVol", d == "j"));
  const bool helft = rd.WoningOverdracht.view().get(returndata::Answer{69}) == "j";
  // Needs "e" plus either ground: community of property from the calculation, or "j" at answer 69
  // of the house transfer.
  t.push_back(Zichtbaar("lbHalfMin", d == "e" && (vlaggen.inGemeenschap || helft)));
  return t;
}

// Walks the page's own row table instead of a list of ids, so a row added to the table follows the
// acquirer/partner switch by itself.
std::vector<TToestand> BorRegels(TPaginaRijen rijen, int groep, const std::string& notitie) {
  std::vector<TToestand> t;
  const bool acquirer = groep == 0;
  for (const TPaginaRij& rij : rijen) {
    // The note is left out here because it gets the opposite state after the loop; with an entry
    // here as well the result would hold two conflicting states for it.
    if (rij.id.empty() || rij.id == notitie) continue;
    // Rows the table marks as hidden get no entry, otherwise the acquirer page would make them
    // visible.
    if (rij.verborgen) continue;
    t.push_back(Zichtbaar(rij.id, acquirer));
    // Captions, headings and buttons get no second entry; for the other kinds the label beside the
    // control must switch along with it, if the row has a label text.
    if (rij.soort != TRijSoort::Label && rij.soort != TRijSoort::Kop && rij.soort != TRijSoort::Knop &&
        !rij.label.empty())
      t.push_back(Zichtbaar(rij.LabelNaam(), acquirer));
  }
  t.push_back(Zichtbaar(notitie, !acquirer));
  return t;
}

}  // namespace verkrijgers
