/*
 * Works out which labels and fields of the estate pages are enabled or visible and which texts
 * they carry, as lists of TBezitToestand entries instead of calls on widgets. KoppelRegels derives
 * its entries from the page kind and the partner data; PaginaRegels first clamps the current
 * numbers in ReturnData and then reads the answers of the current record. Both collect through
 * Lijst, and the three lookups at the end read one property of one id back from such a list.
 */
#include "ui/screens/bezit/bezitregels.h"

#include <initializer_list>

#include "returndata/records/blocks.h"
#include "ui/screens/bezit/bezitrecords.h"

namespace bezit {

namespace {

namespace EW = returndata::TEigenWoningRec;
namespace OZ = returndata::TOnroerendeZaakRec;
namespace ON = returndata::TOndernemingRec;
namespace SP = returndata::TSchenkingOpPapierRec;

// Makes answer codes compare without regard to case, so "J" and "j" count alike. Only A to Z
// change; digits and an empty answer pass through.
std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Each entry states one property and leaves the other two empty, so enabling a label says nothing
// about its visibility. Entries are only appended, and their order matters to laatste.
class Lijst {
 public:
  void aan(std::initializer_list<const char*> ids, bool ja) {
    for (const char* id : ids) l_.push_back({id, ja, std::nullopt, std::nullopt});
  }
  void zicht(std::initializer_list<const char*> ids, bool ja) {
    for (const char* id : ids) l_.push_back({id, std::nullopt, ja, std::nullopt});
  }
  void tekst(const char* id, const std::string& t) { l_.push_back({id, std::nullopt, std::nullopt, t}); }
  // Moves the entries out, so it has to be the last call on the list.
  std::vector<TBezitToestand> take() { return std::move(l_); }

 private:
  std::vector<TBezitToestand> l_;
};

// Scans to the end instead of stopping at the first match, so a later entry overrides an earlier
// one: visible true and then false gives false. Entries silent on the property are skipped; the
// result is empty when none states it.
template <class F>
std::optional<F> laatste(const std::vector<TBezitToestand>& lijst, const std::string& id,
                         std::optional<F> TBezitToestand::*veld) {
  std::optional<F> r;
  for (const TBezitToestand& t : lijst)
    if (t.id == id && (t.*veld).has_value()) r = t.*veld;
  return r;
}

}  // namespace

TCorrectieRij CorrectieRij(int soort) {
  switch (soort) {
    case kEigenWoning: return {"KgCorrectieBEdragWoning", "KgSaldoBEdragWoning"};
    case kOnroer: return {"KgCorrectieBEdragOnroer", "KgSaldoBEdragOnroer"};
    case kBoedel: return {"kgBoedelCorrectie", "kgBoedelSaldo"};
    case kAbZonder: return {"KgAbZonderCorrectieBEdrag", "KGSaldoABZonderDisplay"};
    case kAbNieuw: return {"KgAbCorrectieBEdrag", "KGSaldoABDisplay"};
    case kOnderneming: return {"KgONDCorrectieBEdrag", "KGSaldoONDDisplay"};
    case kHypotheken: return {"KgCorHypotheek", "KgSaldoHypotheek"};
    case kSchuldErfgenamen: return {"KgCorSchuldErfgenamen", "KgSaldoSchuldErfgenamen"};
    case kSchenking: return {"KgCorSchenkingOpPapier", "KgSaldoSchenkingOpPapier"};
    // The empty name tells KoppelRegels that the page has no correction and balance rows, as on
    // kLandgoederen and kSchulden.
    default: return {"", ""};
  }
}

std::vector<TBezitToestand> KoppelRegels(int soort, const TPartner& partner) {
  Lijst l;
  const TCorrectieRij rij = CorrectieRij(soort);
  if (*rij.correctie != '\0') {
    // The label's id is the field's id with "lbl" in front: "KgCorHypotheek" gives
    // "lblKgCorHypotheek".
    const std::string lblCorrectie = std::string("lbl") + rij.correctie;
    const std::string lblSaldo = std::string("lbl") + rij.saldo;
    l.tekst(lblCorrectie.c_str(), partner.gehuwdOfGeregistreerd ? partner.correctieTekst : std::string());
    l.tekst(lblSaldo.c_str(), partner.saldoTekst);
    l.zicht({rij.correctie}, partner.gehuwdOfGeregistreerd);
    // These four pages also hide the correction label; on the others it only loses its text when
    // there is no partner by marriage or registration.
    if (soort == kBoedel || soort == kHypotheken || soort == kSchuldErfgenamen || soort == kSchenking)
      l.zicht({lblCorrectie.c_str()}, partner.gehuwdOfGeregistreerd);
  }
  const bool gehuwd = partner.gehuwdOfGeregistreerd;
  switch (soort) {
    case kAbZonder:
      // Needs both conditions, while the next pair needs only the first: with inGemeenschap false,
      // a married partner still brings up the second pair.
      l.zicht({"lblKgAbPartnerZonder", "KgAbPartnerZonder"}, gehuwd && partner.inGemeenschap);
      l.zicht({"lblKgAbZonderWaardeErfenis", "KgAbZonderWaardeErfenis"}, gehuwd);
      break;
    case kAbNieuw:
      l.zicht({"lblKgAbPartner", "KgAbPartner"}, gehuwd && partner.inGemeenschap);
      l.zicht({"lblKgWaardeErfenisABmet", "KgWaardeErfenisABmet"}, gehuwd);
      break;
    case kOnderneming:
      l.zicht({"lblKgONDPartner", "KgONDPartner", "lblKgOndStilPartner", "KgOndStilPartner"},
              partner.inGemeenschap);
      l.zicht({"lblKGWaardeEfenisOnderneming", "KGWaardeEfenisOnderneming"}, gehuwd);
      break;
    default: break;
  }
  return l.take();
}

std::vector<TBezitToestand> PaginaRegels(returndata::ReturnData& rd, int soort, const TPartner& partner) {
  Lijst l;
  // Has to come before HuidigRecord, which throws for kinds 0 and 1. For a kind outside the range
  // rd stays untouched.
  if (soort < kEigenWoning || soort >= kAantalPaginaSoorten) return l.take();
  BegrensNummers(rd);
  const returndata::RecordView r = HuidigRecord(rd, soort);
  switch (soort) {
    case kEigenWoning:
      l.zicht({"lbDanSomsEconomisch"}, klein(r.get(EW::ErgServiceFlat)) == "j");
      l.aan({"lblKgEinddatumErfpacht"}, r.get(EW::Erfpachtcanon) > 0);
      break;
    case kOnroer: {
      const std::string t = klein(r.get(OZ::ErgTypeOnroer));
      const std::string v = klein(r.get(OZ::ErgVerhuurd));
      // Type "1" with answer "D" shows these and enables lblErgOnVerVreemdBaar below; with "G"
      // these stay hidden while that label is still enabled.
      l.zicht({"lblKgVierkantMeters", "KgVierkantMeters", "lblKgVierkantMeterstotaal", "KgVierkantMeterstotaal"},
              t == "1" && v == "d");
      l.aan({"lblKgHuurbedragOnroer", "lblErgVerhuurd", "lblERgPuntenSysteem"}, t == "1");
      l.aan({"lblErgOnVerVreemdBaar"}, t == "1" && (v == "d" || v == "g"));
      l.zicht({"lbVulOokVolgend"}, t == "3");
      l.aan({"lblKgErfpachtDatum"}, r.get(OZ::Erfpachtcanon) > 0);
      break;
    }
    case kLandgoederen: {
      const std::string a = klein(r.get(OZ::ErgTBSAAN));
      const std::string t = klein(r.get(OZ::ErgTypeOnroer));
      const std::string n = klein(r.get(OZ::ErgLandgoederen));
      const bool tbs = a == "1" || a == "2";
      l.aan({"lblKgTbSPandNr"}, tbs);
      // Narrower than the label above: an answer of "1" with KgTbSPandNr still 0 enables only the
      // number's label.
      l.aan({"lblKGTbsPandLiq"}, tbs && r.get(OZ::KgTbSPandNr) > 0);
      l.aan({"lbLandgoed", "lblErgLandgoederen"}, t == "3");
      l.aan({"lblKGDatumAanvraag"}, t == "3" && n == "2");
      l.aan({"lblKgNaamLandGoed", "lblKgBeschikkingsnummer", "lblKgLandGoedVrij", "lblErgLandgoedOpengesteld",
             "lblKgLandgoederen", "lbOpstallenLanderijen", "lbOpstallenLanderijen1",
             "lblErgKomtVOortAPV"},
            t == "3" && (n == "1" || n == "2"));
      // With type "3" and answer "1" this is enabled until ErgLandgoedOpengesteld is "j", so also
      // while that is empty. Answer "2" disables it but keeps the group above enabled.
      l.aan({"lblKgLandgoederen1"}, t == "3" && n == "1" && klein(r.get(OZ::ErgLandgoedOpengesteld)) != "j");
      break;
    }
    case kAbZonder: {
      const bool door = klein(r.get(ON::ErgVoortzettenOnderneming)) == "j";
      // Depends on its own amount alone, not on door, and any value other than zero counts.
      l.aan({"lblKgAbZonderVoortzetVergoeding"}, r.get(ON::Voortzettingsbeding) != 0);
      l.aan({"lblKgVerkrijgingprijsZonder", "lblKgVerkrijgingprijsZonder1", "lblKgAbZonderNalatenschap",
             "lblKgAbLatentieZonder", "lblKgAbLatentieZonder1", "lblKgAbLatentieZonder2"},
            door);
      l.zicht({"KGAAndeelErfenis"}, false);
      break;
    }
    case kAbNieuw: {
      const bool door = klein(r.get(ON::ErgVoortzettenOnderneming)) == "j";
      l.aan({"lblKgNalatenschapABmet", "lblKgVerkrijgingprijs", "lblKgVerkrijgingprijs1", "lblKgAbLatentie",
             "lblKgAbLatentie1", "lblKgAbLatentie2"},
            door);
      break;
    }
    case kOnderneming: {
      const bool door = klein(r.get(ON::ErgVoortzettenOnderneming)) == "j";
      l.aan({"lblKgOndVoortzetVergoeding"}, r.get(ON::Voortzettingsbeding) != 0);
      l.aan({"lblKgONDLatentie1", "lblKgONDLatentie"}, door);
      l.zicht({"lblKGFOR", "KGFOR"}, partner.gehuwdOfGeregistreerd);
      // States the enabling only when the label is visible; otherwise IngeschakeldVolgens finds no
      // entry for it in this list.
      if (partner.gehuwdOfGeregistreerd) l.aan({"lblKGFOR"}, door);
      break;
    }
    case kSchenking:
      // Tests for anything but "j", so an answer not yet given leaves these labels enabled.
      l.aan({"lblkgbedragFictie", "lblkgSchenkbelasting", "lblkgDatumBetaald", "lblkgVerrekSRSB"},
            klein(r.get(SP::ErgRenteBetaaldSchenkingOpPapier)) != "j");
      break;
    default: break;
  }
  return l.take();
}

std::optional<bool> IngeschakeldVolgens(const std::vector<TBezitToestand>& lijst, const std::string& id) {
  return laatste(lijst, id, &TBezitToestand::ingeschakeld);
}
std::optional<bool> ZichtbaarVolgens(const std::vector<TBezitToestand>& lijst, const std::string& id) {
  return laatste(lijst, id, &TBezitToestand::zichtbaar);
}
std::optional<std::string> TekstVolgens(const std::vector<TBezitToestand>& lijst, const std::string& id) {
  return laatste(lijst, id, &TBezitToestand::tekst);
}

}  // namespace bezit
