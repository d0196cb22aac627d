#include "returndata/calc/personalia.h"

#include <cstdint>

#include "foundation/countries.h"
#include "foundation/dates.h"
#include "foundation/strtypes.h"
#include "platform/checked.h"
#include "platform/codec1252.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/claiminterest.h"
#include "returndata/calc/deathdate.h"
#include "returndata/calc/lifetables.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/personchecks.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/calc/tariff.h"
#include "returndata/calc/transfers.h"
#include "returndata/records/returndata.h"

using namespace returndata;
using platform::checkedAdd;
using platform::checkedMul;

std::string KopDeelKolom1;
std::string KopDeelKolom2;
std::string KopDeelKort1;
std::string KopDeelKort2;

namespace {

constexpr std::int32_t kLaatsteJaar = 2021;

// The number in a text of digits; -1 when it holds anything else.
std::int32_t Getal(const std::string& tekst) {
  if (tekst.empty() || tekst.size() > 9) return -1;
  std::int32_t n = 0;
  for (char c : tekst) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The leading zero as a string of its own that the number is appended to:
// GCC 12 falsely warns (-Wrestrict) when a string is added to a literal.
std::string TweeCijfers(std::int32_t n) {
  std::string s(n < 10 ? 1 : 0, '0');
  s += std::to_string(n);
  return s;
}

// Step 1: decides whether the entered date of death can be used.
void ControleerOverlijdensdatum(const std::string& ingevoerd) {
  OverlijdensdatumOngeldig = false;
  if (ingevoerd.size() == 8 && StrTypes::DagNummer(ingevoerd) < StrTypes::DagNummer("01012010")) {
    OverlijdensdatumOngeldig = true;
    VoegHerberekeningWaarschuwingToe("Overlijdensdatum " + StrTypes::DatumMetScheiding(ingevoerd, '-') +
                                     " is ongeldig of ligt voor 1-1-2010; er is gerekend zonder overlijdensdatum.");
  }
}

void ZetKolomkoppen() {
  if (!PartnerGehuwdOfGeregistreerd) {
    KopDeelKolom1.clear();
    KopDeelKolom2 = "Waarde voor nalatenschap";
    KopDeelKort1 = " #N.v.t.";
    KopDeelKort2 = "#Saldo";
  } else if (GemeenschapVanGoederen) {
    KopDeelKolom1 = platform::W("Privé-deel overledene");
    KopDeelKolom2 = "Deel gemeenschap";
    KopDeelKort1 = platform::W(" #Privé-dl.");
    KopDeelKort2 = " #Gemeens.";
  } else {
    KopDeelKolom1 = "Deel gemeenschap";
    KopDeelKolom2 = platform::W("Privé-deel overledene");
    KopDeelKort1 = " #Gemeens.";
    KopDeelKort2 = platform::W(" #Privé-dl.");
  }
}

// Step 11: the settlement kind of the will and whether the statutory
// division applies.
void BepaalVerdelingsvorm(ReturnData& rd) {
  auto& k = rd.AangifteKeuzes;
  // The codes as chars: GCC 12 falsely warns (-Wrestrict) when a
  // one-character literal is assigned to a std::string and inlined.
  std::string vorm, heelVermogen;
  if (k.get(Keuze::TestamentJN) == "j") {
    vorm = '3';
    const std::string een = k.get(Keuze::HeelVermogenEen);
    if (een == "j" || een == "a") {
      heelVermogen = 'j';
      if (k.get(Keuze::Vordering) == "j") {
        const bool naarPartner = PartnerIsVerkrijger && een == "j";
        const bool wettelijk = rd.AangifteTeksten.get(Tekst::OBvOfWettelijk) == "w";
        vorm = naarPartner ? (wettelijk ? '4' : '1') : '5';
      }
    } else {
      heelVermogen = 'n';
      vorm = k.get(Keuze::AndereVorm) == "v" ? '2' : '3';
    }
  }
  k.set(Keuze::Verdelingsvorm, vorm);
  k.set(Keuze::HeelVermogenJN, heelVermogen);

  WettelijkeVerdelingVanToepassing =
      PartnerIsVerkrijger && rd.AangifteTellers.get(Teller::AlleKinderen) >= 1 &&
      (vorm == "4" || (PartnerGehuwdOfGeregistreerd && k.get(Keuze::TestamentJN) != "j" &&
                       k.get(Keuze::OngedaanGemaakt) != "j"));
}

}  // namespace

void BerekenPersonalia() {
  ReturnData& rd = aangifte();
  auto& teksten = rd.AangifteTeksten;
  auto& keuzes = rd.AangifteKeuzes;
  auto& tellers = rd.AangifteTellers;

  // 1. The date of death the computation reads from here on.
  ControleerOverlijdensdatum(teksten.get(Tekst::Overlijdensdatum));
  const std::string overlijden = Overlijdensdatum();

  // 2, 3 and 4. Ages and the partner's life expectancy (by the tax year
  // loaded before this run).
  tellers.set(Teller::LeeftijdOverledene,
              LeeftijdOpDatum(rd.Persoon(PersoonNr::Overledene).get(TPersoonRec::Geboortedatum), overlijden));
  tellers.set(Teller::LeeftijdLangstlevende,
              LeeftijdOpDatum(rd.Persoon(PersoonNr::Langstlevende).get(TPersoonRec::Geboortedatum), overlijden));
  const std::string geslacht = keuzes.get(Keuze::GeslachtPartner);
  const std::int32_t sekse = (geslacht == "m" || geslacht == "M") ? 0 : 1;
  rd.AangifteBedragen.set(Bedrag::OverlevingsJaren,
                          LevensverwachtingTariefjaar(sekse, keuzes.get(Keuze::LevensverwachtingCode),
                                                      tellers.get(Teller::LeeftijdLangstlevende)));

  // 5. The tax year and the date 180 days before the death.
  std::int32_t jaar = kLaatsteJaar;
  teksten.set(Tekst::Datum180Dagen, "");
  if (!overlijden.empty()) {
    const std::int32_t getal = Getal(overlijden.size() > 4 ? overlijden.substr(4, 4) : std::string());
    jaar = getal < 0 ? kLaatsteJaar : getal;
    const std::int32_t dagnummer = StrTypes::DagNummer(overlijden);
    if (dagnummer > 180) {
      std::int32_t dag = 0, maand = 0, j = 0;
      DagnummerNaarDatum(dagnummer - 180, dag, maand, j);
      teksten.set(Tekst::Datum180Dagen, TweeCijfers(dag) + TweeCijfers(maand) + std::to_string(j));
    }
    if (jaar > kLaatsteJaar)
      VoegHerberekeningWaarschuwingToe("Overlijdensdatum " + StrTypes::DatumMetScheiding(overlijden, '-') +
                                       " ligt na 2021; er is gerekend met de tarieven en vrijstellingen van 2021.");
  }

  // 6. The partner-situation flags.
  const std::string situatie = teksten.get(Tekst::Partnersituatie);
  PartnerGehuwdOfGeregistreerd = situatie == "1" || situatie == "2";
  PartnerIsVerkrijger = PartnerGehuwdOfGeregistreerd || situatie == "3";
  GemeenschapVanGoederen = PartnerGehuwdOfGeregistreerd && keuzes.get(Keuze::Huwelijksvoorwaarden) != "j";

  // 7 and 8.
  ZetTariefjaar(jaar);
  teksten.set(Tekst::Tekst91, "10");

  // 9. The period of cohabitation under a notarial deed.
  tellers.set(Teller::Maanden, 0);
  tellers.set(Teller::Dagen, 0);
  const std::string akte = teksten.get(Tekst::DatumAkte);
  if (situatie == "3" && keuzes.get(Keuze::Samenwoon) == "1" && !akte.empty() && !overlijden.empty()) {
    int jaren = 0, maanden = 0, dagen = 0;
    DatumVerschil(akte, overlijden, jaren, maanden, dagen);
    tellers.set(Teller::Maanden, checkedAdd(checkedMul(jaren, 12), maanden));
    tellers.set(Teller::Dagen, dagen);
  }

  // 10. Children.
  tellers.set(Teller::VooroverledenKinderen, checkedAdd(tellers.get(Teller::AantalVooroverledenKinderen),
                                                        tellers.get(Teller::AantalVerdereKinderen)));
  tellers.set(Teller::AlleKinderen,
              checkedAdd(tellers.get(Teller::AantalKinderen), tellers.get(Teller::VooroverledenKinderen)));
  PartnerEnKinderen = PartnerGehuwdOfGeregistreerd && tellers.get(Teller::AlleKinderen) > 0;

  // 11, 12 and 13. The will, the claim interest and its description.
  BepaalVerdelingsvorm(rd);
  BepaalVorderingsrente();
  std::string omschrijving;
  VerdelingsvormOmschrijving(keuzes.get(Keuze::Verdelingsvorm), omschrijving);
  teksten.set(Tekst::OmschrijvingVerdelingsvorm, omschrijving);

  // 14. The estate screens' column headings.
  ZetKolomkoppen();

  // 15 and 16. Addresses and persons.
  ControleerAdresMetPostcode(rd.Adres(AdresNr::Overledene));
  ControleerAdresMetPostcode(rd.Adres(AdresNr::Langstlevende));
  ControleerVestigingsadres(rd.Adres(AdresNr::Notaris));
  ControleerAdresMetPostcode(rd.Adres(AdresNr::Contactpersoon));
  ControleerAdresMetPostcode(rd.Adres(AdresNr::Verzender));
  for (int p = PersoonNr::Overledene; p <= PersoonNr::Executeur; ++p) ControleerPersoon(rd.Persoon(p));

  // 17. Identification numbers keep their digits only.
  for (TekstNr t : {Tekst::VerzendIDnummer1, Tekst::VerzendIDnummer2, Tekst::CorrIDnummer2, Tekst::CorrIDnummer1})
    teksten.set(t, StrTypes::AlleenCijfers(teksten.get(t)));

  // 18. The assets transferred during life.
  BerekenWoningOverdracht();
  BerekenVermogensOverdrachten();
  MarkeerEerdereErfenis();
}
