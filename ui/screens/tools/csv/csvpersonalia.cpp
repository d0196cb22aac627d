/*
 * Checks the rows of a persons import and turns them into pending writes for the deceased, the
 * partner and the acquirers. ValideerPersonalia must go first, because it lowercases and trims
 * down cells in place and MaakPlanPersonalia compares the relation words exactly. The plan is made
 * in two passes: the first gives the acquirer rows their places and checks the room, the second
 * fills scratch images and records. Every failure returns a plan with only a reason, so an import
 * is never half prepared. TRijVelden is the shared way to read a row, and it keeps a missing
 * column apart from an empty cell.
 */
#include "ui/screens/tools/csv/csvpersonalia.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>

#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/texts.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/tools/csv/csvwaarden.h"

namespace csvimport {

namespace {

using returndata::RecordView;
namespace P = returndata::TPersoonRec;
namespace A = returndata::TAdresRec;
namespace V = returndata::TVerkrijgerRec;
namespace L = returndata::TLegaatRec;

// Turns a column into its index in the result of KolomIndex, which follows PersonaliaKolommen; the
// enum and that list must therefore keep the same order.
std::size_t K(PKolom k) { return static_cast<std::size_t>(k); }

// Couples a relation word from the file to the category letter stored with an acquirer. The letter
// is empty for the deceased and the partner words, who do not become acquirers.
struct TRelatie {
  const char* woord;
  const char* categorie;
};
const TRelatie kRelaties[] = {
    {"overledene", ""}, {"gehuwd", ""},        {"geregistreerd", ""},   {"samenwonend", ""}, {"partner", ""},
    {"ouder", "a"},     {"kind", "b"},         {"kindinvalide", "c"},   {"stiefkind", "d"},  {"pleegkind", "e"},
    {"kleinkind", "f"}, {"achterkleinkind", "g"}, {"anbi", "h"},        {"sbbi", "i"},       {"aanstaande", "j"},
    {"voormalige", "j"}, {"vrijgesteld", "k"},  {"anders", "l"},
};

// Needed next to CategorieVan, whose empty result cannot tell an unknown word from the deceased or
// a partner.
bool BekendeRelatie(const std::string& v) {
  for (const TRelatie& r : kRelaties)
    if (v == r.woord) return true;
  return false;
}

// The word "partner" counts here but does not say which situation applies, so it takes no part in
// the situation check and does not change the stored situation.
bool IsPartner(const std::string& v) {
  return v == "gehuwd" || v == "geregistreerd" || v == "samenwonend" || v == "partner";
}

std::string Cijfers(const std::string& v) { return StrTypes::AlleenCijfers(v); }

// The text of the situation in the return, for the consistency message.
const char* SituatieNaam(const std::string& s) {
  // A null result, for a situation not filled in, switches the consistency check off. For "4" the
  // name exists while SituatieWoord gives an empty word, so each of the three partner words is
  // then reported as a conflict.
  if (s == "1") return "Gehuwd";
  if (s == "2") return "Geregistreerd";
  if (s == "3") return "Samenwonend";
  if (s == "4") return "Geen erbelastingpartner";
  return nullptr;
}
const char* SituatieWoord(const std::string& s) {
  if (s == "1") return "gehuwd";
  if (s == "2") return "geregistreerd";
  if (s == "3") return "samenwonend";
  return "";
}

// The row's share text: "erfdeel", else "erfdeelteller" "/" "erfdeelnoemer"
// (empty when neither holds anything).
std::string DeelTekst(const std::string& erfdeel, const std::string& teller, const std::string& noemer) {
  // A filled "erfdeel" wins over the pair. A half-filled pair is still joined, so a numerator 1
  // without a denominator becomes "1/" and LeesBreuk has to judge it.
  if (!erfdeel.empty()) return erfdeel;
  if (teller.empty() && noemer.empty()) return {};
  return teller + "/" + noemer;
}

}  // namespace

const std::vector<std::string>& PersonaliaKolommen() {
  static const std::vector<std::string> k = {
      "relatie",  "bsn_rsin", "voorletters",   "tussenvoegsel", "achternaam", "geboortedatum", "geslacht",
      "straat",   "huisnummer", "huisnrtoev",  "postcode",      "plaats",     "landcode",      "erfdeel",
      "erfdeelteller", "erfdeelnoemer", "legaat_oms", "legaat_waarde", "legaat_vvr", "bsnpartnervan"};
  return k;
}

const std::vector<std::string>& PersonaliaVerwacht() {
  static const std::vector<std::string> k = {"relatie", "bsn_rsin"};
  return k;
}

std::string CategorieVan(const std::string& relatie) {
  for (const TRelatie& r : kRelaties)
    if (relatie == r.woord) return r.categorie;
  return {};
}

TValidatie ValideerPersonalia(TVoorbeeld& v, const std::string& partnersituatie) {
  TValidatie u;
  if (v.rijen.empty()) {
    u.melding = "Geen data regels gevonden";
    return u;
  }
  const std::vector<int> kol = KolomIndex(v, PersonaliaKolommen());
  for (PKolom verplicht : {PKolom::relatie, PKolom::achternaam})
    if (kol[K(verplicht)] < 0) {
      u.melding = "Kan verplichte kolom \"" + PersonaliaKolommen()[K(verplicht)] + "\" niet vinden";
      return u;
    }
  TFoutLijst fouten(v);
  // Declared outside the try block so that the handler can name the row that was being checked.
  std::size_t r = 0;
  try {
    for (r = 0; r < v.rijen.size(); ++r)
      if (!v.rijen[r].leesFout.empty()) fouten.Meld(r, v.rijen[r].leesFout);

    std::string partnerTekst;
    // Cells are checked column by column, so all relations are handled before the first number or
    // name.
    for (std::size_t k = 0; k < kol.size(); ++k) {
      if (kol[k] < 0) continue;
      const auto c = static_cast<std::size_t>(kol[k]);
      for (r = 0; r < v.rijen.size(); ++r) {
        TRij& rij = v.rijen[r];
        if (c >= rij.cellen.size()) continue;
        std::string& cel = rij.cellen[c];
        switch (static_cast<PKolom>(k)) {
          case PKolom::relatie: {
            cel = Klein(cel);
            const std::string w = StrTypes::TrimSpaties(cel);
            if (!BekendeRelatie(w)) {
              fouten.Meld(r, "Relatie " + cel + " onbekend");
              // This text is not in kRelaties, so MaakPlanPersonalia refuses the import if the row
              // is among those taken.
              cel = "? Anders";
            } else if (w == "gehuwd" || w == "geregistreerd" || w == "samenwonend") {
              // Only the first row with one of the three words is compared with the return; each
              // later one is reported as a second partner, even when it has the same word.
              if (partnerTekst.empty()) {
                if (const char* naam = SituatieNaam(partnersituatie); naam && w != SituatieWoord(partnersituatie))
                  fouten.Meld(r, std::string("In dossier staat partnersituatie ") + naam +
                                     ", in importbestand staat: " + w);
                partnerTekst = w;
              } else {
                fouten.Meld(r, "Er was al een erfbelastingpartner (" + partnerTekst +
                                   ") in het importbestand; nu nog \xE9\xE9n (" + w + ")?");
              }
            }
            break;
          }
          case PKolom::bsn_rsin: {
            cel = Cijfers(cel);
            if (cel.size() > 9)
              fouten.Meld(r, "BSN " + cel + " te lang");
            else if (!BSNOk(cel))
              fouten.Meld(r, "Onjuist BSN/RSIN: " + cel);
            break;
          }
          case PKolom::voorletters:
          case PKolom::tussenvoegsel:
            // Longer text is cut without an error: "van der" becomes "van d".
            cel = cel.substr(0, 5);
            break;
          case PKolom::achternaam:
            cel = cel.substr(0, 24);
            break;
          case PKolom::geboortedatum: {
            const std::string d = Cijfers(cel);
            if (!d.empty() && !StrTypes::DatumGeldig(d))
              fouten.Meld(r, "Geboortedatum (" + cel + ") niet OK (vereist formaat: ddmmjjjj)");
            // The digits replace the cell only after the message has quoted the original text. An
            // empty date is accepted.
            cel = d;
            break;
          }
          case PKolom::geslacht: {
            std::string t = StrTypes::TrimSpaties(cel);
            // A longer word is judged by its first letter alone, so "Vrouw" becomes "v".
            if (t.size() > 1) t = Klein(t.substr(0, 1));
            if (t == "m" || t == "v" || t.empty())
              cel = t;
            else
              fouten.Meld(r, "Geslacht (" + cel + ") onjuist; moet m(an)/v(rouw) zijn");
            break;
          }
          case PKolom::erfdeel: {
            const std::string t = StrTypes::TrimSpaties(cel);
            // The parsed numbers are not kept; TRijVelden::Deel parses the share again when the
            // plan is made.
            std::int32_t a = 0, b = 0;
            if (!t.empty()) {
              if (std::string f = LeesBreuk(t, a, b); !f.empty()) fouten.Meld(r, f);
            }
            break;
          }
          case PKolom::erfdeelteller: {
            // Only used when "erfdeel" is empty: the pair must then form a share.
            const int ce = kol[K(PKolom::erfdeel)];
            const int cn = kol[K(PKolom::erfdeelnoemer)];
            const auto cell = [&](int i) {
              return i >= 0 && static_cast<std::size_t>(i) < rij.cellen.size()
                         ? StrTypes::TrimSpaties(rij.cellen[static_cast<std::size_t>(i)])
                         : std::string();
            };
            // A numerator 1 and a denominator 4 give "1/4". When both are empty the text is empty
            // and the row simply has no share, which is no error.
            const std::string s = DeelTekst(cell(ce), StrTypes::TrimSpaties(cel), cell(cn));
            std::int32_t a = 0, b = 0;
            if (cell(ce).empty() && !s.empty())
              if (std::string f = LeesBreuk(s, a, b); !f.empty()) fouten.Meld(r, f);
            break;
          }
          case PKolom::legaat_waarde: {
            std::int32_t w = 0;
            if (std::string f = LeesBedrag(cel, w); !f.empty()) fouten.Meld(r, f);
            break;
          }
          default:
            break;
        }
      }
    }
    // A denominator without a numerator column is checked on its own.
    if (kol[K(PKolom::erfdeelteller)] < 0 && kol[K(PKolom::erfdeelnoemer)] >= 0) {
      const auto cn = static_cast<std::size_t>(kol[K(PKolom::erfdeelnoemer)]);
      const int ce = kol[K(PKolom::erfdeel)];
      for (r = 0; r < v.rijen.size(); ++r) {
        const TRij& rij = v.rijen[r];
        const std::string e = ce >= 0 && static_cast<std::size_t>(ce) < rij.cellen.size()
                                  ? StrTypes::TrimSpaties(rij.cellen[static_cast<std::size_t>(ce)])
                                  : std::string();
        const std::string n = cn < rij.cellen.size() ? StrTypes::TrimSpaties(rij.cellen[cn]) : std::string();
        std::int32_t a = 0, b = 0;
        // Builds the same text that DeelTekst gives for an empty numerator, so the check sees what
        // Deel will parse later: a denominator 4 is tested as "/4".
        if (e.empty() && !n.empty())
          if (std::string f = LeesBreuk("/" + n, a, b); !f.empty()) fouten.Meld(r, f);
      }
    }
  } catch (const std::exception& e) {
    // When an exception comes after a row loop has finished, r equals the number of rows; the
    // minimum keeps it on an existing row. There is at least one, since an empty file has returned
    // above.
    const TRij& rij = v.rijen[std::min(r, v.rijen.size() - 1)];
    // The surname column is required above, so the index is not negative even when the file has no
    // number column.
    const int c = kol[K(PKolom::bsn_rsin)] >= 0 ? kol[K(PKolom::bsn_rsin)] : kol[K(PKolom::achternaam)];
    const std::string naam = static_cast<std::size_t>(c) < rij.cellen.size() ? rij.cellen[static_cast<std::size_t>(c)] : "";
    u.melding = "Het bestand kon niet worden gecontroleerd bij regel " + std::to_string(rij.regel) +
                (naam.empty() ? std::string() : " (" + naam + ")") + ":\r\n" + e.what();
    // Returns the general message in place of the errors collected so far.
    return u;
  }
  return fouten.Uitslag();
}

// Searches downward for the highest acquirer number that holds data in either list. Gaps below it
// are not reported as free: with 1, 2 and 7 filled the result is 7, and an import continues at 8.
// An empty return gives 0.
int HoogsteVerkrijgerInGebruik(const returndata::ReturnData& rd) {
  for (int n = 199; n >= 1; --n) {
    for (int g = 0; g < 2; ++g) {
      returndata::ConstRecordView r = rd.Verkrijger(g, n);
      returndata::ConstRecordView p = r.sub(V::Persoon);
      if (!StrTypes::Trim(r.get(V::Naam)).empty() || !StrTypes::Trim(p.get(P::Achternaam)).empty() ||
          !StrTypes::Trim(p.get(P::BSN)).empty() || (g == 0 && r.get(V::Belastbaar) != 0))
        return n;
    }
  }
  return 0;
}

namespace {

// The values of one row by known column; std::nullopt for a column the
// file does not have.
class TRijVelden {
 public:
  // Keeps references, so the row and the column index must outlive this object.
  TRijVelden(const TRij& rij, const std::vector<int>& kol) : rij_(rij), kol_(kol) {}
  std::optional<std::string> operator()(PKolom k) const {
    const int c = kol_[K(k)];
    if (c < 0) return std::nullopt;
    if (static_cast<std::size_t>(c) >= rij_.cellen.size()) return std::string();
    return StrTypes::TrimSpaties(rij_.cellen[static_cast<std::size_t>(c)]);
  }
  // Treats a missing column as an empty cell; use the call operator where that difference matters.
  std::string Of(PKolom k) const { return (*this)(k).value_or(std::string()); }
  // True as soon as one of the columns exists, even when the cell is empty. For the partner, an
  // empty share in such a file therefore replaces the stored one by 0/1.
  bool HeeftDeel() const {
    return (*this)(PKolom::erfdeel) || (*this)(PKolom::erfdeelteller) || (*this)(PKolom::erfdeelnoemer);
  }
  // The share: 0/1 when none is given.
  bool Deel(std::int32_t& teller, std::int32_t& noemer, std::string& fout) const {
    const std::string s = DeelTekst(Of(PKolom::erfdeel), Of(PKolom::erfdeelteller), Of(PKolom::erfdeelnoemer));
    // Set before parsing so that a row without a share returns 0/1 and success. When parsing
    // fails, the result is false and fout holds the reason.
    teller = 0;
    noemer = 1;
    if (s.empty()) return true;
    fout = LeesBreuk(s, teller, noemer);
    return fout.empty();
  }
  int regel() const { return rij_.regel; }

 private:
  const TRij& rij_;
  const std::vector<int>& kol_;
};

// Sets a text field when the column is present.
template <class F>
void Zet(RecordView r, F veld, const std::optional<std::string>& waarde) {
  // An empty cell in a column that exists does overwrite the field; only a missing column leaves
  // it alone.
  if (waarde) r.set(veld, *waarde);
}

// Meant for the deceased and the partner, whose records exist already, so fields without a column
// in the file keep their contents. Their sex is stored in other blocks and is handled by the
// caller.
void SchrijfPersoon(RecordView p, RecordView a, const TRijVelden& f) {
  Zet(p, P::BSN, f(PKolom::bsn_rsin));
  Zet(p, P::Voorletters, f(PKolom::voorletters));
  Zet(p, P::Tussenvoegsel, f(PKolom::tussenvoegsel));
  Zet(p, P::Achternaam, f(PKolom::achternaam));
  Zet(p, P::Geboortedatum, f(PKolom::geboortedatum));
  Zet(a, A::Straat, f(PKolom::straat));
  Zet(a, A::Huisnummer, f(PKolom::huisnummer));
  Zet(a, A::Toevoeging, f(PKolom::huisnrtoev));
  Zet(a, A::Postcode, f(PKolom::postcode));
  Zet(a, A::Woonplaats, f(PKolom::plaats));
  Zet(a, A::Landcode, f(PKolom::landcode));
}

// The first legacy of a row; false with a value that does not parse.
bool SchrijfLegaat(RecordView l, const TRijVelden& f, bool alles, std::string& fout) {
  // With alles the fields are written even without a column, as a newly made acquirer needs.
  // Without it, as for the partner, a missing column leaves the field untouched.
  if (alles || f(PKolom::legaat_oms)) l.set(L::Omschrijving, f.Of(PKolom::legaat_oms));
  if (alles || f(PKolom::legaat_waarde)) {
    std::int32_t w = 0;
    fout = LeesBedrag(f.Of(PKolom::legaat_waarde), w);
    if (!fout.empty()) return false;
    l.set(L::Waarde, w);
  }
  // Every answer other than "j" is stored as "n", including an empty one.
  if (alles || f(PKolom::legaat_vvr)) l.set(L::VrijVanRechten, f.Of(PKolom::legaat_vvr) == "j" ? "j" : "n");
  return true;
}

TPlan Weiger(std::string reden) {
  TPlan p;
  p.weigering = std::move(reden);
  return p;
}

}  // namespace

// Works on the first n rows and changes nothing in rd itself; the changes are gathered in the
// plan, which points into rd, so rd must outlive it.
TPlan MaakPlanPersonalia(const TVoorbeeld& v, std::size_t n, returndata::ReturnData& rd) {
  using returndata::Keuze::GeslachtPartner;
  using returndata::Teller::ErfdeelNoemerPartner;
  using returndata::Teller::ErfdeelTellerPartner;
  using returndata::Tekst::GeslachtOverledene;
  using returndata::Tekst::Partnersituatie;
  const std::vector<int> kol = KolomIndex(v, PersonaliaKolommen());
  n = std::min(n, v.rijen.size());
  if (kol[K(PKolom::relatie)] < 0) return Weiger("Kan verplichte kolom \"relatie\" niet vinden");

  // The acquirer rows: each either gets a free place of its own or becomes
  // the partner (list 1) of an earlier acquirer whose "bsnpartnervan" is
  // this row's number.
  struct TDoel {
    std::size_t rij;
    int plaats;  // index into the free places
    int groep;
  };
  std::vector<TDoel> doelen;
  std::map<std::string, int> partnerVan;  // "bsnpartnervan" -> place index
  // Indexed by place and extended together with plaatsen, so each place has exactly one entry.
  std::vector<bool> partnerGevuld;
  int plaatsen = 0;
  for (std::size_t r = 0; r < n; ++r) {
    const TRijVelden f(v.rijen[r], kol);
    const std::string rel = f.Of(PKolom::relatie);
    if (!BekendeRelatie(rel))
      return Weiger("Regel " + std::to_string(f.regel()) + ": relatie " + rel + " onbekend");
    // The second pass must skip exactly these rows too, or its walk through doelen would fall out
    // of step.
    if (rel == "overledene" || IsPartner(rel)) continue;
    const std::string bsn = f.Of(PKolom::bsn_rsin);
    // If an earlier acquirer at place 0 names 222 in "bsnpartnervan", a later row with number 222
    // becomes group 1 of place 0 and takes no place of its own. This works only in that order, and
    // only for the first such row; another row with 222 gets its own place.
    if (auto it = partnerVan.find(bsn); !bsn.empty() && it != partnerVan.end() &&
                                        !partnerGevuld[static_cast<std::size_t>(it->second)]) {
      partnerGevuld[static_cast<std::size_t>(it->second)] = true;
      doelen.push_back({r, it->second, 1});
      continue;
    }
    const int plaats = plaatsen++;
    partnerGevuld.push_back(false);
    doelen.push_back({r, plaats, 0});
    const std::string van = f.Of(PKolom::bsnpartnervan);
    // When two acquirers name the same number, the later one replaces the earlier in this lookup.
    if (!van.empty()) partnerVan[van] = plaats;
  }
  const int hoogste = HoogsteVerkrijgerInGebruik(rd);
  // Acquirers have numbers up to 199. With 197 as the highest in use there are 2 places, so three
  // new acquirers are refused; a partner in list 1 does not count as a place.
  const int vrij = 199 - hoogste;
  if (plaatsen > vrij)
    return Weiger("Er is plaats voor nog " + std::to_string(vrij) + " verkrijgers; het bestand bevat er " +
                  std::to_string(plaatsen) + ". Er is niets ge\xEFmporteerd.");

  TPlan plan;
  // Rows of the deceased and the partner edit these images, which become writes only at the end. A
  // refusal halfway thus leaves no trace of them in the plan.
  TKladBeeld persoon1(rd.Persoon(1).data(), P::kSize), persoon2(rd.Persoon(2).data(), P::kSize);
  TKladBeeld adres1(rd.Adres(1).data(), A::kSize), adres2(rd.Adres(2).data(), A::kSize);
  TKladBeeld legaat(rd.LegatenPartner.entry(1).data(), L::kSize);
  TKladBeeld teksten(rd.AangifteTeksten.data(), rd.AangifteTeksten.size());
  TKladBeeld keuzes(rd.AangifteKeuzes.data(), rd.AangifteKeuzes.size());
  TKladBeeld tellers(rd.AangifteTellers.data(), rd.AangifteTellers.size());
  // This helper and the next two store a single value at its offset in the image of its block, so
  // that several answers share one write per block.
  const auto tekst = [&](returndata::TekstNr t, const std::string& w) {
    returndata::ShortStr<40>::store(teksten.data() + returndata::AangifteTekstenBlok::offset(t.n), w);
  };
  const auto keuze = [&](returndata::KeuzeNr k, const std::string& w) {
    returndata::Answer::store(keuzes.data() + returndata::AangifteKeuzesBlok::offset(k.n), w);
  };
  const auto teller = [&](returndata::TellerIndex t, std::int32_t w) {
    returndata::I32::store(tellers.data() + returndata::AangifteTellersBlok::offset(t.k), w);
  };

  // The records of the places taken: which row fills each, and the
  // partner's number that an acquirer row presets in list 1.
  struct TRecordDoel {
    const TRij* rij = nullptr;
    std::string partnerBsn;
  };
  // Two records per place, with index place * 2 + group: place 3 with group 1 is record 7.
  std::vector<TRecordDoel> recs(static_cast<std::size_t>(plaatsen) * 2);
  std::size_t d = 0;
  for (std::size_t r = 0; r < n; ++r) {
    const TRijVelden f(v.rijen[r], kol);
    const std::string rel = f.Of(PKolom::relatie);
    std::string fout;
    const auto mislukt = [&]() { return Weiger("Regel " + std::to_string(f.regel()) + ": " + fout); };
    if (rel == "overledene") {
      SchrijfPersoon(persoon1.view(), adres1.view(), f);
      if (auto g = f(PKolom::geslacht); g && !g->empty()) tekst(GeslachtOverledene, *g);
      continue;
    }
    if (IsPartner(rel)) {
      RecordView p = persoon2.view();
      SchrijfPersoon(p, adres2.view(), f);
      if (auto g = f(PKolom::geslacht); g && !g->empty()) keuze(GeslachtPartner, *g);
      // The situation is set only when the partner record holds a number or surname after this
      // row's fields were written, so an empty partner row does not change it.
      if (rel != "partner" && (!p.get(P::BSN).empty() || !p.get(P::Achternaam).empty()))
        tekst(Partnersituatie, rel == "gehuwd" ? "1" : rel == "geregistreerd" ? "2" : "3");
      if (f.HeeftDeel()) {
        std::int32_t a = 0, b = 1;
        if (!f.Deel(a, b, fout)) return mislukt();
        teller(ErfdeelTellerPartner, a);
        teller(ErfdeelNoemerPartner, b);
      }
      if (!SchrijfLegaat(legaat.view(), f, false, fout)) return mislukt();
      continue;
    }
    // The targets were added in row order, so the next one belongs to this row.
    const TDoel& doel = doelen[d++];
    const std::size_t i = static_cast<std::size_t>(doel.plaats) * 2;
    recs[i + static_cast<std::size_t>(doel.groep)].rij = &v.rijen[r];
    if (doel.groep == 0) recs[i + 1].partnerBsn = f.Of(PKolom::bsnpartnervan);
  }

  // Each record made afresh in one scratch image; the plan keeps only the
  // stretches an import writes, after clearing the whole record.
  std::vector<std::uint8_t> klad(V::kSize);
  // The end of the first legacy, counted from the start of the record; a row fills no later
  // legacy.
  const std::size_t kop = V::Legaten.at(1).off + L::kSize;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    const int groep = static_cast<int>(i % 2);
    // The reverse of the index above: with 5 as the highest number in use, record 7 is group 1 of
    // number 9.
    const int nummer = hoogste + 1 + static_cast<int>(i / 2);
    RecordView rec(klad.data(), klad.size());
    // The image is reused for each record, so without this, values of the previous person would
    // remain.
    rec.clear();
    rec.set(V::Groep, static_cast<std::uint8_t>(groep));
    rec.set(V::Nummer, static_cast<std::uint8_t>(nummer));
    RecordView p = rec.sub(V::Persoon);
    RecordView a = rec.sub(V::Adres);
    // Goes before the row's own fields: if the partner also has a row, its number replaces this
    // one. Without a row, the list 1 record holds just its group, its number and this preset.
    if (groep == 1) p.set(P::BSN, recs[i].partnerBsn);
    if (const TRij* rij = recs[i].rij) {
      const TRijVelden f(*rij, kol);
      std::string fout;
      const auto mislukt = [&]() { return Weiger("Regel " + std::to_string(f.regel()) + ": " + fout); };
      p.set(P::BSN, f.Of(PKolom::bsn_rsin));
      p.set(P::Voorletters, f.Of(PKolom::voorletters));
      p.set(P::Tussenvoegsel, f.Of(PKolom::tussenvoegsel));
      p.set(P::Achternaam, f.Of(PKolom::achternaam));
      // Composed from the fields read back out of the record, so it matches the name parts as they
      // are stored.
      rec.set(V::Naam, StrTypes::VoegNaamSamen(p.get(P::Voorletters), p.get(P::Tussenvoegsel), p.get(P::Achternaam)));
      p.set(P::Geboortedatum, f.Of(PKolom::geboortedatum));
      rec.set(V::Geslacht, f.Of(PKolom::geslacht));
      a.set(A::Straat, f.Of(PKolom::straat));
      a.set(A::Huisnummer, f.Of(PKolom::huisnummer));
      a.set(A::Toevoeging, f.Of(PKolom::huisnrtoev));
      rec.set(V::Adresregel, StrTypes::AdresRegel(a.get(A::Straat), a.get(A::Huisnummer), a.get(A::Toevoeging)));
      a.set(A::Postcode, f.Of(PKolom::postcode));
      a.set(A::Woonplaats, f.Of(PKolom::plaats));
      rec.set(V::Woonplaatsregel, a.get(A::Woonplaats));
      a.set(A::Landcode, f.Of(PKolom::landcode));
      std::int32_t teller_ = 0, noemer = 1;
      if (!f.Deel(teller_, noemer, fout)) return mislukt();
      rec.set(V::ErfdeelTeller, teller_);
      rec.set(V::ErfdeelNoemer, noemer);
      if (!SchrijfLegaat(rec.sub(V::Legaten, 1), f, true, fout)) return mislukt();
      rec.set(V::Categorie, CategorieVan(f.Of(PKolom::relatie)));
    }
    std::uint8_t* doel = rd.Verkrijger(groep, nummer).data();
    // Copies the bytes out of the scratch image, because the next record overwrites it. A field
    // set above but outside the three stretches below does not reach the plan, so a new field
    // there needs a call of its own.
    const auto stuk = [&](std::size_t van, std::size_t lengte, std::size_t wis) {
      plan.schrijven.push_back(
          TSchrijf{doel + van, std::vector<std::uint8_t>(klad.begin() + van, klad.begin() + van + lengte), wis});
    };
    // Must come first, as it is the one that clears the whole record; after the other two it would
    // wipe the share and the sex.
    stuk(0, kop, V::kSize);
    // One stretch covers both numbers, which relies on the denominator directly following the
    // numerator in the record.
    stuk(V::ErfdeelTeller.off, 2 * returndata::I32::kSize, 0);
    stuk(V::Geslacht.off, returndata::Answer::kSize, 0);
  }
  // Counts all rows handled, including the deceased and the partner, not just the acquirers.
  plan.aantalGeimporteerd = static_cast<int>(n);

  // The images are moved from here and must not be used afterwards.
  for (TKladBeeld* k : {&persoon1, &persoon2, &adres1, &adres2, &legaat, &teksten, &keuzes, &tellers})
    plan.schrijven.push_back(std::move(*k).Schrijf());
  plan.ok = true;
  return plan;
}

}  // namespace csvimport
