/*
 * Turns the answers of a return and the partner flags into lists of states for the controls of
 * five pages. PersonaliaRegels picks the page's function, which reads its answers, builds a fresh
 * list and returns it; nothing is kept between calls. The conditions mostly run from broad to
 * narrow: an answer such as the testament opens a group, and later answers open smaller groups
 * inside it. Control ids must agree with those in the page tables, where a row without its own
 * label id is addressed here as "lbl" plus the row's id.
 */
#include "ui/screens/personalia/personaliaregels.h"

#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/paginatabel/schermcontrols.h"

namespace personalia {

using namespace paginatabel;
namespace T = returndata::Tekst;
namespace K = returndata::Keuze;
namespace Tl = returndata::Teller;
namespace P = returndata::TPersoonRec;
namespace PersoonNr = returndata::PersoonNr;

// Filled by position, so the order must follow the fields of TPartnerVlaggen: three bools in
// another order would still compile.
TPartnerVlaggen HuidigeVlaggen() {
  return {PartnerIsVerkrijger, PartnerGehuwdOfGeregistreerd, PartnerEnKinderen};
}

std::string Antwoord(const returndata::ReturnData& rd, returndata::KeuzeNr n) {
  return KleineLetters(rd.AangifteKeuzes.get(n));
}

namespace {

std::string Situatie(const returndata::ReturnData& rd) { return rd.AangifteTeksten.get(T::Partnersituatie); }
std::string Overlijdensdatum(const returndata::ReturnData& rd) { return rd.AangifteTeksten.get(T::Overlijdensdatum); }
bool Testament(const returndata::ReturnData& rd) { return Antwoord(rd, K::TestamentJN) == "j"; }

// Zet adds enabling entries and Toon visibility entries; they differ only in the last argument to
// VoegToe.
void Zet(std::vector<TToestand>& l, std::initializer_list<const char*> ids, bool aan) { VoegToe(l, ids, aan); }
void Toon(std::vector<TToestand>& l, std::initializer_list<const char*> ids, bool aan) { VoegToe(l, ids, aan, true); }

}  // namespace

std::vector<TToestand> RegelsPagina0(const returndata::ReturnData& rd, const TPartnerVlaggen& v) {
  std::vector<TToestand> l;
  const std::string situatie = Situatie(rd);
  const std::string datum = Overlijdensdatum(rd);
  const std::string voorwaarden = Antwoord(rd, K::Huwelijksvoorwaarden);
  Zet(l, {"lbVoorwaarden", "lblkgVoorlettersPartner", "lblkgGeboortedatumEchtgenoot", "lblkgSofiEchtgenoot",
          "lblErgGeslachtPartner"},
      v.erfbelastingPartner);
  Zet(l, {"lblErgHuwelijksvoorwaarden"}, v.gehuwdOfGeregistreerd);
  Zet(l, {"lblKgDatumVoorwaarden"}, v.gehuwdOfGeregistreerd && (voorwaarden == "j" || voorwaarden == "a"));
  Zet(l, {"lblERgSamenwoon"}, situatie == "3");
  // Situation "3" opens the living-together question; the date of the deed also needs answer "1",
  // with a deed.
  Zet(l, {"lblkgDatumAkte"}, situatie == "3" && Antwoord(rd, K::Samenwoon) == "1");
  Toon(l, {"Invullen1"}, datum.empty());
  Toon(l, {"Invullen2"}, situatie.empty());
  // The year sits at positions 4 to 7: "15032020" gives "2020", so the label shows. The length is
  // tested first because substr throws when its start lies past the end of the text; an unfinished
  // date leaves this label hidden.
  Toon(l, {"lbSituatieDatum"}, datum.size() == 8 && datum.substr(4, 4) != "2021");

  const bool leeftijd1 = !rd.Persoon(PersoonNr::Overledene).get(P::Geboortedatum).empty() && !datum.empty();
  if (leeftijd1)
    l.push_back(Tekst("lbLeeftijd1", "Leeftijd = " + std::to_string(rd.AangifteTellers.get(Tl::LeeftijdOverledene))));
  Toon(l, {"lbLeeftijd1"}, leeftijd1);

  const bool leeftijd2 =
      !rd.Persoon(PersoonNr::Langstlevende).get(P::Geboortedatum).empty() && !datum.empty() && situatie != "4";
  if (leeftijd2) {
    const int jaren = rd.AangifteTellers.get(Tl::LeeftijdLangstlevende);
    std::string achter;
    TLabelOpmaak stijl = loNormaal;
    // The highest limit goes first, since 121 also satisfies the test for 101. So 17 gives "17 ?",
    // 45 gets no mark, 101 gives "101 ?" and 121 gives "121 ? ?" in the alarm style.
    if (jaren >= 121) {
      achter = " ? ?";
      stijl = loAlarm;
    } else if (jaren < 18 || jaren >= 101) {
      achter = " ?";
      stijl = loAttentie;
    }
    l.push_back(Stijl("lbLeeftijd2", stijl));
    l.push_back(Tekst("lbLeeftijd2", "Leeftijd = " + std::to_string(jaren) + achter));
  }
  Toon(l, {"lbLeeftijd2"}, leeftijd2);

  Toon(l, {"lbFoutSofi"}, !::BSNOk(rd.Persoon(PersoonNr::Overledene).get(P::BSN)));
  Toon(l, {"lbFoutSofiEch"},
       (situatie == "1" || situatie == "2") && !::BSNOk(rd.Persoon(PersoonNr::Langstlevende).get(P::BSN)));
  return l;
}

THoofdItems HoofdItemsPagina0(const returndata::ReturnData& rd, const TPartnerVlaggen& v) {
  THoofdItems h;
  h.importPersonalia = !Overlijdensdatum(rd).empty() && !Situatie(rd).empty();
  // A married or registered partner must first have answered the question about conditions. With
  // date and situation filled in and that answer empty, importPersonalia is true and importBezit
  // false.
  h.importBezit = h.importPersonalia && !(v.gehuwdOfGeregistreerd && Antwoord(rd, K::Huwelijksvoorwaarden).empty());
  return h;
}

bool VerzendenMogelijk(const returndata::ReturnData& rd) {
  const std::string datum = Overlijdensdatum(rd);
  return datum.size() >= 8 && datum.substr(4, 4) == "2021";
}

std::vector<TToestand> RegelsPagina1(const returndata::ReturnData& rd, const TPartnerVlaggen& v) {
  std::vector<TToestand> l;
  const bool geen = !Testament(rd);
  const bool ongedaan = Antwoord(rd, K::OngedaanGemaakt) == "j";
  const bool afspraak = Antwoord(rd, K::AfsprakenRente1) == "j";
  Toon(l, {"NlVulInHierna"}, !geen);
  Zet(l, {"Tla", "nlGeweigerdZonder", "ergVerworpenZonder"}, geen);
  Zet(l, {"Tle", "ErgOngedaanGemaakt"}, geen && v.partnerEnKinderen);
  // Answer "j" to the reversal opens its date; any other answer, including none, opens the
  // interest question instead.
  Zet(l, {"Tlf", "KgDatongedaan"}, geen && v.partnerEnKinderen && ongedaan);
  Zet(l, {"Tlg", "ERgAfsprakenRente1"}, geen && v.partnerEnKinderen && !ongedaan);
  const bool details = geen && v.gehuwdOfGeregistreerd && !ongedaan && afspraak;
  Zet(l, {"Tlh", "Tli", "Tlj", "KGDatumRente1", "kgNieuweRente1", "KgEnkelvoudig1", "ErgVariabel", "NlVariabel",
          "kgLEvensVErwachtingGeenTestament", "Nllevensverwachting"},
      details);
  // Same condition as the list above, but these are calculated values with their captions and
  // percent signs, which are hidden rather than disabled.
  Toon(l, {"NlSamengestRentZT", "NlFictVruchtgZT", "NlVermijdZT", "lblSamengestRentZT", "lblFictVruchtgZt",
           "lblVermijdzt", "NlProcentZT1", "NlProcentZT2", "NlProcentZT3"},
       details);
  return l;
}

std::vector<TToestand> RegelsPagina2(const returndata::ReturnData& rd, const TPartnerVlaggen& v) {
  std::vector<TToestand> l;
  const bool wel = Testament(rd);
  const std::string heel = Antwoord(rd, K::HeelVermogenEen);
  const bool vordering = Antwoord(rd, K::Vordering) == "j";
  // Shown on a contradiction: the testament leaves everything to the partner while the flags know
  // no partner for inheritance tax.
  Toon(l, {"NlGeenPartner"}, wel && heel == "j" && !v.erfbelastingPartner);
  Zet(l, {"NLa", "NlA1", "nLgeweigerd", "ErgHeelVermogenEen", "ERgVerworpen"}, wel);
  Toon(l, {"NlNummerandereVerkrijger", "kgAllesVerkrijgernr"}, wel && heel == "a");
  Zet(l, {"NLa3", "Nla4", "ErgVordering"}, wel && Antwoord(rd, K::HeelVermogenJN) == "j");
  // Base condition of the interest block. It includes the testament answer, so a claim still
  // stored as "j" opens nothing once the testament is set to no.
  const bool rente = wel && heel == "j" && vordering;
  Zet(l, {"Nlb", "Nlc", "Nlc2", "NewLabel8", "NewLabel15", "kgRentepercTestament", "kgEnkelSamenTestament",
          "NewLabel26", "ErgVariabelTestament", "ErgAfsprakenRente2", "NlLEvensverwachtingOBV",
          "kgLEvensVErwachtingOBV", "NlTestamentVorm", "ErgOBvOfWettelijk"},
      rente);
  Zet(l, {"Nld", "NlE", "Nlf", "KgDatumRente2", "KgNieuweRente2", "KgEnkelvoudig2", "NlVariabelTestamen",
          "ergVarRenteWelTest2"},
      rente && Antwoord(rd, K::AfsprakenRente2) == "j");
  Zet(l, {"NlAnderVorm", "ERgAndereVorm"}, wel && heel == "n");
  // The results need a partner for inheritance tax as well; the inputs above stay open without
  // one.
  Toon(l, {"NlSamengestRent", "NlFictVruchtg", "NlVermijd", "lblSamengestRent", "lblFictVruchtg", "lblVermijd",
           "NlProcent1", "NlProcent2", "NlProcent3"},
       rente && v.erfbelastingPartner);
  return l;
}

std::vector<TToestand> RegelsPagina3(const returndata::ReturnData& rd, const TPartnerVlaggen&) {
  std::vector<TToestand> l;
  const bool wel = Testament(rd);
  Zet(l, {"lblkgDatumTestament", "lblKgProtocolNummer", "lblkgCDRnummer", "lblkgNotarisNaam", "lblkgNotaris_adres",
          "lblkgNotaris_Postcode", "lblKgNotaris_land", "lblErgIsErExecuteur"},
      wel);
  Zet(l, {"lblKgNaamExecuteur", "lblkgExecuteurIDnummer", "lblkgExecuteurIDnummer1", "lblKgNaamKantoorExecuteur",
          "lblKgBSNExecuteur", "lblkgExecuteur_adres", "lblkgExecuteur_Postcode"},
      wel && Antwoord(rd, K::IsErExecuteur) == "j");
  return l;
}

// Hides the button that copies the surviving partner into the contact person when there is no such
// partner.
std::vector<TToestand> RegelsPagina4(const returndata::ReturnData&, const TPartnerVlaggen& v) {
  std::vector<TToestand> l;
  Toon(l, {"ZylSpeedButton3"}, v.erfbelastingPartner);
  return l;
}

std::vector<TToestand> PersonaliaRegels(int pagina, const returndata::ReturnData& rd, const TPartnerVlaggen& v) {
  switch (pagina) {
    case 0: return RegelsPagina0(rd, v);
    case 1: return RegelsPagina1(rd, v);
    case 2: return RegelsPagina2(rd, v);
    case 3: return RegelsPagina3(rd, v);
    case 4: return RegelsPagina4(rd, v);
    default: return {};
  }
}

}  // namespace personalia
