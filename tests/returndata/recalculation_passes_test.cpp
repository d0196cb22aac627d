// The later passes of one recalculation keep the acquirers' own data of the
// first pass where nothing they read has changed. That shortcut must leave
// every byte as the complete passes leave it: each return below is computed
// both ways and compared part by part, on returns that fill every kind of
// acquirer line (benefits, country estates, transfer tax, the usufruct of a
// transferred dwelling and assets, deliveries, further lines, gifts, a
// pension company).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "random_returns.h"
#include "recalc_fixtures.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/firstpass.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/calc/valuation.h"

using namespace returndata;

namespace {

namespace V = TVerkrijgerRec;
namespace PU = TVerkrijgerRec::Pensioen;

// Every byte one call leaves, part by part, and what it leaves beside the
// return.
struct Afdruk {
  // Parts are matched by position when two images are compared; the name serves to report where a
  // difference lies.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> delen;
  std::vector<std::string> overig;
};

// The bytes are copied, because the next build and recalculation overwrite the same global return.
void VoegDeel(Afdruk& a, std::string naam, const std::uint8_t* p, std::size_t n) {
  a.delen.emplace_back(std::move(naam), std::vector<std::uint8_t>(p, p + n));
}

// Reads the global return and the globals beside it, so it must be called right after the
// recalculation it is to record, before anything is built again.
Afdruk NeemAfdruk() {
  const ReturnData& rd = aangifte();
  Afdruk a;
  VoegDeel(a, "AangifteTeksten", rd.AangifteTeksten.data(), rd.AangifteTeksten.size());
  VoegDeel(a, "AangifteTekstRegels", rd.AangifteTekstRegels.data(), rd.AangifteTekstRegels.size());
  VoegDeel(a, "AangifteKeuzes", rd.AangifteKeuzes.data(), rd.AangifteKeuzes.size());
  VoegDeel(a, "RubriekTotalen", rd.RubriekTotalen.data(), rd.RubriekTotalen.size());
  VoegDeel(a, "AangifteTellers", rd.AangifteTellers.data(), rd.AangifteTellers.size());
  VoegDeel(a, "AangifteBedragen", rd.AangifteBedragen.data(), rd.AangifteBedragen.size());
  VoegDeel(a, "OndernemingTabel", rd.OndernemingTabel.data(), rd.OndernemingTabel.size());
  VoegDeel(a, "FictiesPartner", rd.FictiesPartner.data(), rd.FictiesPartner.size());
  for (const ConstBlockRef& blok : rd.Sectie9Blokken()) VoegDeel(a, blok.name, blok.data, blok.size);
  // Both loops start at 0, so the slots with number 0 are compared as well.
  for (int g = 0; g < VerkrijgerTabelBlok::kLijsten; ++g)
    for (int n = 0; n < VerkrijgerTabelBlok::kNummers; ++n) {
      ConstRecordView r = rd.Verkrijger(g, n);
      VoegDeel(a, "verkrijger " + std::to_string(g) + "." + std::to_string(n), r.data(), r.size());
    }
  for (int i = 1; i <= SpecificatieRegelsBlok::kCapaciteit; ++i) {
    ConstRecordView r = rd.SpecificatieRegels.regel(i);
    VoegDeel(a, "specificatieregel " + std::to_string(i), r.data(), r.size());
  }
  // The number of passes is compared too: the shortcut may make a pass shorter, but may not change
  // how many are needed.
  a.overig.push_back("geldig " + std::to_string(HerberekeningGeldig()) + ", rondes " +
                     std::to_string(HerberekeningsRondes()));
  // These totals and the capitalisation values below are globals outside the return, so the parts
  // above do not contain them.
  for (int k = 1; k <= 16; ++k) a.overig.push_back("fictie " + std::to_string(FictieveTotalen[k]));
  a.overig.push_back("kapitalisatie " + std::to_string(KapitalisatieFactor) + " " +
                     std::to_string(KapitalisatieWaarde) + " " + std::to_string(KapitalisatieJaarbedrag) + " " +
                     std::to_string(KapitalisatieLeeftijd) + " " + KapitalisatieVruchtgebruik);
  // Warnings go last. The lines before them are 18 in every image, so a difference in length can
  // only come from the warnings.
  for (const std::string& w : HerberekeningWaarschuwingen()) a.overig.push_back(w);
  return a;
}

// The first difference, as part name and byte offset, or empty.
std::string AfdrukVerschil(const Afdruk& a, const Afdruk& b) {
  // Bytes are compared before the text lines, so a difference in the return is reported by part
  // and offset even when a warning differs as well.
  if (a.delen.size() != b.delen.size()) return "number of parts";
  for (std::size_t i = 0; i < a.delen.size(); ++i) {
    const auto& x = a.delen[i].second;
    // Pairing by index relies on both images coming from NeemAfdruk, which adds the parts in one
    // fixed order.
    const auto& y = b.delen[i].second;
    for (std::size_t k = 0; k < x.size(); ++k)
      if (x[k] != y[k]) return a.delen[i].first + ", byte " + std::to_string(k);
  }
  if (a.overig != b.overig) {
    // A line that differs is shown from both images. When the shorter list equals the start of the
    // longer one, no pair differs and the text after the loop is returned.
    for (std::size_t i = 0; i < a.overig.size() && i < b.overig.size(); ++i)
      if (a.overig[i] != b.overig[i]) return a.overig[i] + " / " + b.overig[i];
    return "warnings";
  }
  return {};
}

// Acquirer n filled on every line its own data read.
void VulEigenGegevens(int n, bool gemarkeerd) {
  // Odd and even n get different values in many fields, so a caller that fills two neighbouring
  // numbers has both forms in one return. The amounts with n added also differ per acquirer, which
  // makes data kept for the wrong acquirer visible in the bytes.
  ReturnData& rd = aangifte();
  RecordView r = rd.Verkrijger(0, n);
  // Odd numbers are born on a leap day, 29 February 1952.
  r.set(V::kgGebDatVerk1, n % 2 ? "29021952" : "15061990");
  r.set(V::kgSofiVerk1, "12345678" + std::to_string(n % 10));
  r.set(V::kgPostcodeVerk, "1234 ab");
  r.set(V::kgLandcodeVerk, n % 2 ? "nl" : "BEL");
  r.set(V::kgWoonplaatsVerk, "Ergens");
  r.sub(V::Uitkeringen, 2).set(TVerzekeringRec::Uitkering, 25000 + n);

  // Three forms of benefit: one with a start and an end date, one without an end date, and, for
  // marked acquirers, one that carries the refusal mark.
  RecordView pen = r.sub(V::Pensioenen, 1);
  pen.set(PU::BedragPerJaar, 3000 + n);
  pen.set(PU::StartOp, "15062021");
  pen.set(PU::EindigtOp, "14062031");
  pen.set(PU::J, "j");
  pen.set(PU::Soort, "l");
  RecordView lijf = r.sub(V::Pensioenen, 2);
  lijf.set(PU::BedragPerJaar, 1800);
  lijf.set(PU::StartOp, "01072021");
  lijf.set(PU::Soort, "p");
  lijf.set(PU::AOfV, n % 3 == 0 ? "a" : "");
  if (gemarkeerd) {
    RecordView weg = r.sub(V::Pensioenen, 3);
    weg.set(PU::BedragPerJaar, 900);
    weg.set(PU::StartOp, "15062021");
    // none
    weg.set(PU::Geweigerd, "x");
  }

  RecordView land = r.sub(V::Landgoederen, 2);
  land.set(TLandgoedDeelRec::Teller, 1);
  land.set(TLandgoedDeelRec::Noemer, 3);

  r.set(V::DatumOverdrachtsbelasting1, "01012020");
  r.set(V::Overdrachtsbelasting.at(1), 4000 + n);
  r.set(V::Overdrachtsbelasting.at(2), 700);

  RecordView woning = r.sub(V::Woning);
  // Only acquirers 1 and 2 get the role, so that a return with more of them has two usufructuaries
  // beside others without one.
  woning.set(TWoningVruchtgebruikRec::Rol, n <= 2 ? "j" : "");
  r.sub(V::FictieBezit, 2).set(TOverdrachtDeelRec::VruchtgebruikOfEigendom, n % 2 ? "v" : "e");

  // The delivery has a price below its value, 20,000 against 5,001 for n = 1. The clause after it
  // has a price 1,000 above its value, so both signs of the difference occur.
  RecordView lev = r.sub(V::Leveringen, 1);
  lev.set(TLeveringRec::Waarde, 20000);
  lev.set(TLeveringRec::Koopsom, 5000 + n);
  RecordView beding = r.sub(V::Overnamebedingen, 2);
  beding.set(TLeveringRec::Waarde, 15000);
  beding.set(TLeveringRec::Koopsom, 16000);
  // Lines far apart, each with its own amount (30,001, 30,007 and 30,040), so that a skipped or
  // exchanged line changes the result.
  for (int k : {1, 7, 40}) {
    RecordView o = r.sub(V::Overnames, k);
    o.set(TOvernameRec::Overname, 30000 + k);
    o.set(TOvernameRec::Betaald, 10000);
  }

  r.set(V::SchenkingBedrag8c, 12001 + n);
  r.set(V::Schenkbelasting8c, 801);
  r.set(V::LatentieAlleenWaardestijging, n % 2 ? "j" : "n");
  r.set(V::KgWaardeAandelen1, 90000);
  r.set(V::KgWaardeAandelen2, 30000);
  r.set(V::KgWaardeAandelen3, 70000);
  // Nine digits for odd acquirers and only three for even ones, so both lengths pass through the
  // calculation.
  r.set(V::PensioenBvRsin, n % 2 ? "123456782" : "123");
  r.sub(V::Bedrijfsopvolging, 12).set(TBedrijfsopvolgingRec::Verkregen, 5000 + n);
  r.set(V::kgWaardeBovenRente, 2500);
  r.set(V::KgBijzFicties1, 1500);
  r.set(V::SchenkingOpPapierF3, 1000);
}

// A partner in community of property, a transferred dwelling whose usufruct
// two acquirers continue, a classified country estate, a transferred asset
// and six acquirers (and one partner of an acquirer) with all their own
// lines filled.
void AlleEigenGegevens() {
  // AlleWegen builds a whole return, so it comes first and everything below is added to it.
  recalcfix::AlleWegen();
  ReturnData& rd = aangifte();
  rd.AangifteKeuzes.set(Keuze::Huwelijksvoorwaarden, "n");

  RecordView w = rd.WoningOverdracht.view();
  w.set(TWoningOverdrachtRec::KgDatumWoningFictie, "01012005");
  w.set(TWoningOverdrachtRec::Waarde, 300000);
  w.set(TWoningOverdrachtRec::Betaald, 50000);
  w.set(TWoningOverdrachtRec::Verder, 280000);

  RecordView oz = rd.OnroerendeZaakTabel.entry(2);
  oz.set(TOnroerendeZaakRec::ErgTypeOnroer, "3");
  oz.set(TOnroerendeZaakRec::ErgLandgoederen, "1");
  oz.set(TOnroerendeZaakRec::ErgLandgoedOpengesteld, "n");
  oz.set(TOnroerendeZaakRec::WozWaarde, 400000);
  oz.set(TOnroerendeZaakRec::LandgoedRij1a, 250000);

  recalcfix::Vermogensoverdracht(2, "01012019", 120000, 20000);

  for (int n = 1; n <= 6; ++n) {
    // Only 4, 5 and 6 are set up here; acquirers 1 to 3 are used as AlleWegen leaves them. The
    // even ones get the marked benefit.
    if (n > 3) recalcfix::Verkrijger(n, n == 6 ? "j" : "b", 1, 8, 1, 3);
    VulEigenGegevens(n, n % 2 == 0);
  }
  recalcfix::Verkrijger(4, "b", 1, 8, 0, 0, 1);
  // A charged legacy that points at no acquirer: a warning on every pass.
  recalcfix::LegaatLast(rd.Verkrijger(0, 5), 2, 3000, 250);
}

// The build function is called twice per comparison, each time after other returns have been
// calculated, so it must set up its return completely. It is a plain function pointer, so a lambda
// given here cannot capture anything.
struct RondeGeval {
  const char* naam;
  void (*bouw)();
};

void VergelijkMetVolledigeRondes(const RondeGeval& geval) {
  SCOPED_TRACE(geval.naam);
  // The reference run: with the switch on, every pass carries out all steps.
  HerberekenAlleStappenElkeRonde(true);
  geval.bouw();
  HerberekenAangifte();
  const Afdruk volledig = NeemAfdruk();
  // The switch goes off again before the second run and stays off afterwards, so later tests start
  // with the shortcut in use.
  HerberekenAlleStappenElkeRonde(false);
  // The return is built anew because the recalculation writes its results into it; without this
  // the second run would start from other bytes than the first.
  geval.bouw();
  HerberekenAangifte();
  const Afdruk kort = NeemAfdruk();
  EXPECT_EQ(AfdrukVerschil(volledig, kort), "");
  // A second call, now starting from the results of the first.
  HerberekenAangifte();
  // Compared with the reference of a single call, so a result or a warning that piles up from call
  // to call shows here.
  EXPECT_EQ(AfdrukVerschil(volledig, NeemAfdruk()), "") << "second call";
}

TEST(HerberekeningRondes, LaterPassesLeaveTheSameBytesAsCompletePasses) {
  const RondeGeval gevallen[] = {
      {"every main path", [] { recalcfix::AlleWegen(); }},
      {"acquirers' own data on every line", [] { AlleEigenGegevens(); }},
      {"own data, marked legacies",
       [] {
         // The benefits keep their mark "x" while the letter becomes "y", so the same data is also
         // calculated with a letter that differs from the mark.
         AlleEigenGegevens();
         aangifte().WeigeringsLetter = "y";
       }},
      {"own data, no partner",
       [] {
         recalcfix::LegeAangifte();
         recalcfix::Bankrekening(1, 900000);
         for (int n = 1; n <= 3; ++n) {
           recalcfix::Verkrijger(n, "b", 1, 3);
           VulEigenGegevens(n, n == 3);
         }
       }},
      {"own data, the partner shares the dwelling's usufruct",
       [] {
         AlleEigenGegevens();
         aangifte().WoningVruchtgebruik.view().set(TWoningVruchtgebruikRec::Rol, "j");
       }},
      {"own data, one usufructuary of the dwelling",
       [] {
         // This must come before the changes below, since it gives acquirers 1 and 2 the role "j".
         // Acquirer 2 then becomes "e", which leaves acquirer 1 as the only one with "j".
         AlleEigenGegevens();
         RecordView w = aangifte().Verkrijger(0, 2).sub(V::Woning);
         w.set(TWoningVruchtgebruikRec::Rol, "e");
         w.set(TWoningVruchtgebruikRec::Deel, 2);
         w.set(TWoningVruchtgebruikRec::Koopsom1, 40000);
         w.set(TWoningVruchtgebruikRec::Koopsom2, 5000);
         w.set(TWoningVruchtgebruikRec::Overdrachtsbelasting, 900);
       }},
      {"largest return", [] { recalcfix::MaximaleAangifte(); }},
      {"largest return with own data",
       [] {
         recalcfix::MaximaleAangifte();
         // Steps of 7 give 1, 8, 15 up to 197. The step is odd, so odd and even numbers alternate
         // and both forms of the data occur among the 29 acquirers.
         for (int n = 1; n <= 199; n += 7) VulEigenGegevens(n, n % 2 == 0);
       }},
  };
  for (const RondeGeval& g : gevallen) VergelijkMetVolledigeRondes(g);
  // The case with marked legacies set the letter to "y"; it is put back before the shared
  // scenarios run.
  aangifte().WeigeringsLetter = "x";
  for (const recalcfix::Scenario& s : recalcfix::AlleScenarios()) VergelijkMetVolledigeRondes({s.naam, s.bouw});
}

TEST(HerberekeningRondes, GeneratedReturnsLeaveTheSameBytesAsCompletePasses) {
  // Sixty seeds in a row. The comparison depends on Bouw giving the same return both times for one
  // seed, and the trace names the seed to repeat.
  for (std::uint64_t zaad = 20210615; zaad < 20210615 + 60; ++zaad) {
    SCOPED_TRACE("zaad " + std::to_string(zaad));
    HerberekenAlleStappenElkeRonde(true);
    willekeurig::Bouw(zaad);
    // A generated return may be one that the recalculation refuses. The exception is then caught
    // in both runs, and the state left behind is compared like any other; an exception of another
    // type still fails the test.
    try {
      HerberekenAangifte();
    } catch (const EHerberekeningFout&) {
    }
    const Afdruk volledig = NeemAfdruk();
    HerberekenAlleStappenElkeRonde(false);
    willekeurig::Bouw(zaad);
    try {
      HerberekenAangifte();
    } catch (const EHerberekeningFout&) {
    }
    EXPECT_EQ(AfdrukVerschil(volledig, NeemAfdruk()), "");
  }
}

// The key must see every item it lists: a change the key missed would let a
// later pass keep results that read something else.
TEST(HerberekeningRondes, TheFirstPassKeyChangesWithEachItemItLists) {
  struct Geval {
    const char* waarom;
    void (*wijzig)();
  };
  // Each row changes one item. The flags are inverted and the rate is raised, so they differ
  // whatever they were; a row with a fixed value proves something only while the calculated return
  // holds another value there.
  const Geval gevallen[] = {
      {"date of death", [] { aangifte().AangifteTeksten.set(Tekst::Overlijdensdatum, "16062021"); }},
      {"community of property", [] { GemeenschapVanGoederen = !GemeenschapVanGoederen; }},
      {"latency rate", [] { LatentiePercentage += 0.01L; }},
      {"exempt value of the last country estate",
       [] { aangifte().OnroerendeZaakTabel.entry(50).set(TOnroerendeZaakRec::KgLandGoedVrij, 1); }},
      {"mark of the legacies", [] { aangifte().WeigeringsLetter = "y"; }},
      {"partner counts", [] { PartnerIsVerkrijger = !PartnerIsVerkrijger; }},
      {"value of business entry 13",
       [] { aangifte().OndernemingTabel.entry(13).set(TOndernemingRec::WaardeOnderneming, 1); }},
      {"latency of business entry 1",
       [] { aangifte().OndernemingTabel.entry(1).set(TOndernemingRec::LatentieNalatenschap, 7); }},
      {"exempt part of business entry 7",
       [] { aangifte().OndernemingTabel.entry(7).set(TOndernemingRec::AandeelVrijgesteld, 0.5L); }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.waarom);
    recalcfix::AlleWegen();
    HerberekenAangifte();
    // These three are globals outside the return, and a change to them would carry over into the
    // next case, so they are kept here and put back at the end of the turn.
    const bool partner = PartnerIsVerkrijger, gemeenschap = GemeenschapVanGoederen;
    const long double latentie = LatentiePercentage;
    const TEersteRonde::Sleutel voor = TEersteRonde::Sleutel::Neem(aangifte());
    // Taking the key twice without a change must give equal keys. Otherwise the inequality below
    // could come from the taking itself and would prove nothing.
    EXPECT_EQ(TEersteRonde::Sleutel::Neem(aangifte()), voor);
    g.wijzig();
    EXPECT_FALSE(TEersteRonde::Sleutel::Neem(aangifte()) == voor);
    PartnerIsVerkrijger = partner;
    GemeenschapVanGoederen = gemeenschap;
    LatentiePercentage = latentie;
  }
  // Put back so that the letter does not stay at "y" for what runs after this, where the same
  // change to "y" would be no change.
  aangifte().WeigeringsLetter = "x";
  // An acquirer's own input field is not part of the key.
  recalcfix::AlleWegen();
  HerberekenAangifte();
  // An equal key tells only that the listed items are the same. A changed field of an acquirer
  // does not show in it, so the key cannot be used to detect one.
  const TEersteRonde::Sleutel voor = TEersteRonde::Sleutel::Neem(aangifte());
  aangifte().Verkrijger(0, 1).set(V::Naam, "Anders");
  EXPECT_EQ(TEersteRonde::Sleutel::Neem(aangifte()), voor);
}

}  // namespace
