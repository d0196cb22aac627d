/*
 * Prints the statement that explains one person's inheritance tax, from personal details through
 * acquisition, exemptions and taxable sum to tax, credits, deferral and business entries.
 * PrintBerekeningPartner reads numbered amounts of the return, PrintBerekeningVerkrijger reads
 * byte offsets in an acquirer's record; both share the helpers for brackets, conserving assessment
 * and deferral. The tax is calculated beforehand: the code here chooses lines, writes labels and
 * takes a few differences. An acquirer and that acquirer's partner have the same index in groups 0
 * and 1, and their joint figures are read from group 0. The order of the print calls matters,
 * since rules and totals belong to the amounts above them.
 */
#include "print/documents/belastingberekening.h"

#include "foundation/dates.h"
#include "foundation/numberformatting.h"
#include "foundation/strtypes.h"
#include "platform/errors.h"
#include "print/documents/bedrijfsstaten.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/documents/vraag4.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/persons.h"

using documenten::Aangifte;
using documenten::Antwoord;
using documenten::Getal;
using documenten::Keuze;
using documenten::KeuzeIs;
using documenten::VeldTekst;
using returndata::ConstRecordView;

namespace {
namespace P = returndata::TPersoonRec;

// Reads amount n of the return. The numbers work as field keys, so two routines that use the same
// number print the same stored figure.
std::int64_t T(std::size_t n) { return documenten::Teller(n); }

// The statement's record (R) and the group-0 record of the same index (G).
struct Verkrijger {
  // Holds just the two indexes and looks the record up at each read. The indexes are not checked
  // here; PrintBerekeningVerkrijger has them checked before it builds one.
  int groep, index;
  ConstRecordView r() const { return Aangifte().Verkrijger(groep, index); }
  ConstRecordView g() const { return Aangifte().Verkrijger(0, index); }
  std::int64_t R(std::size_t n) const { return Getal(r(), n); }
  std::int64_t G(std::size_t n) const { return Getal(g(), n); }
};

// Accepts group 0 or 1 and index 0 to 199, and throws for other values before a record is fetched.
void ControleerVerkrijger(int groep, int index) {
  if (groep < 0 || groep > 1 || index < 0 || index > 199)
    throw platform::ERangeError("Range check error: acquirer " + std::to_string(groep) + "/" +
                                std::to_string(index));
}

// The amount is narrowed to 32 bits, so it must fit in that range. The padding to ten positions is
// trimmed off again, which lets the text stand inside a label.
std::string Punten(std::int64_t getal) {
  return StrTypes::TrimSpaties(StrTypes::IntMetPunten(static_cast<std::int32_t>(getal), 10));
}
// The fraction is not simplified: 2 and 4 give "2/4", just as the shares were stored.
std::string Breuk(std::int64_t teller, std::int64_t noemer) {
  return StrTypes::GetalStr(teller) + "/" + StrTypes::GetalStr(noemer);
}

// The index is the number of the kind, used both for FictiesPartner and for the four-byte fields
// of an acquirer's record. Position 0 is a filler, because the kinds count from 1; moving a name
// would put it beside another kind's amount.
constexpr const char* kFictieNamen[] = {"",
                                        "Levens- of ongevallenverzekering",
                                        "Pensioenen",
                                        "Lijfrenten",
                                        "Schenking binnen 180 dagen",
                                        "Voortgezet vruchtgebruik woning",
                                        "Vruchtgebruik overig vermogen",
                                        "Levering van zaken",
                                        "Overname/verblijvingsbeding",
                                        "Waardestijging vrijval pensioenuitkering",
                                        "Afgezonderd particulier vermogen",
                                        "Bovenmatige rente",
                                        "Eerdere erfenis"};

// The conserving-assessment table and the business effect share their
// lines between partner and acquirer.
struct Conserverend {
  // Callers fill this struct by position with braces. The six amounts have one type, so two
  // swapped values still compile and end up on the wrong lines.
  std::int64_t belastbaar, belasting, geconserveerd, verschil, direct, aanslag;
  bool elders, eerder, tweetraps;
  const char* eerderTekst;
};
// Nothing is calculated here. The minus rules present the figures as taxable less conserved value,
// and tax less the part due at once, so the caller's amounts must already fit: 500,000 - 200,000 =
// 300,000.
void PrintConserverend(const Conserverend& c) {
  PrintTekstTweeBedragen("Belastbaar bedrag en belasting", Kolom2, c.belastbaar, c.belasting);
  PrintTekstBedrag("Geconserveerde waarde", Kolom2, c.geconserveerd);
  PrintMinStreep(Kolom2);
  PrintTekstTweeBedragen("Verschil en belasting", Kolom2, c.verschil, c.direct);
  PrintMinStreep(Kolom3);
  PrintTekstBedrag("Bedrag conserverende aanslag", Kolom4, c.aanslag);
  PrintMinStreep(Kolom4);
  PrintTekstBedragOfNihil("Direct in te vorderen", Kolom4, c.direct);
  PrintLijnOpKolom(Kolom4);
  // The reservations come after the closing line, because they qualify the outcome and are no part
  // of the sum.
  if (c.elders) PrintRegel("Behoudens aftrek elders belast");
  if (c.eerder) PrintRegel(c.eerderTekst);
  if (c.tweetraps) PrintRegel("Behoudens tweetrapsmaking");
}
// The tax inside the exemption is the difference of the two stored amounts: 80,000 without and
// 30,000 after the exemption give 50,000.
void PrintBedrijfsEffect(std::int64_t zonder, std::int64_t na) {
  PrintTekstBedrag("Belasting zonder vrijstelling ondernemingsvermogen", Kolom4, zonder);
  PrintTekstBedragOfNihil("In de vrijstelling begrepen belastingbedrag", Kolom4, zonder - na);
  PrintMinStreep(Kolom4);
  PrintTekstBedrag("Belasting na vrijstelling ondernemingsvermogen", Kolom4, na);
}

struct Uitstel {
  // Also filled by position, with ten amounts of one type; the order here must stay the same as in
  // both callers.
  std::int64_t verkrijging, belasting, verkrijgingZonder, belastingZonder, woning, woningBelasting, overig,
      conserverend, eigen, rentedragend;
};
void PrintUitstel(const Uitstel& u) {
  PrintKop1("Uitstel van betaling");
  PrintTekstTweeBedragen("Verkrijging en belasting", Kolom3, u.verkrijging, u.belasting);
  PrintTekstTweeBedragen("Verkrijging zonder eigen woning en belasting", Kolom3, u.verkrijgingZonder,
                         u.belastingZonder);
  PrintMinStrepen(Kolom3, Kolom4);
  PrintTekstTweeBedragen("Waarde (blote eigendom) woning", Kolom3, u.woning, u.woningBelasting);
  PrintTekstBedrag("Waarde overige verkrijgingen", Kolom4, u.overig);
  PrintMinStreep(Kolom4);
  // Own means are set off against the conserving assessment. Without them the interest-bearing
  // deferral follows directly, as there is nothing to subtract.
  if (u.eigen > 0) {
    PrintTekstBedrag("Conserverende aanslag", Kolom4, u.conserverend);
    PrintTekstBedrag("Eigen middelen", Kolom4, u.eigen);
    PrintMinStreep(Kolom4);
  }
  PrintTekstBedrag("Rentedragend uitstel van betaling", Kolom4, u.rentedragend);
  PrintBuffer();
}
}  // namespace

// Decides whether an acquirer gets a statement at all: one non-zero amount out of six is enough.
// Negative amounts count as well.
bool HeeftVerkrijgerBerekening(int groep, int index) {
  ControleerVerkrijger(groep, index);
  const ConstRecordView r = Aangifte().Verkrijger(groep, index);
  for (std::size_t n : {4226u, 4134u, 4174u, 4194u, 4222u, 9744u})
    if (Getal(r, n) != 0) return true;
  return false;
}

// Stricter than HeeftVerkrijgerBerekening: the amounts at 4222 and 9744 count only together. With
// 0 and 500 there, and the other fields zero, a statement is possible but this test gives false.
bool VerkrijgerInRapport(int groep, int index) {
  ControleerVerkrijger(groep, index);
  const ConstRecordView r = Aangifte().Verkrijger(groep, index);
  for (std::size_t n : {4134u, 4226u, 4174u, 4194u})
    if (Getal(r, n) != 0) return true;
  return Getal(r, 4222) != 0 && Getal(r, 9744) != 0;
}

// An unknown code gives an empty name, so the label around it ends without a tariff instead of
// failing.
std::string TariefgroepNaam(int code) {
  switch (code) {
    case 0: return "vast 0% (ANBI/SBBI/...)";
    case 1: return "tariefgroep 1";
    case 2: return "tariefgroep 2";
    case 3: return "tariefgroep 1 + 80%";
    default: return "";
  }
}

// Code "3" takes the relation from RelatieLangstlevende, cut to 70 characters. Every other value,
// an empty one included, reads as no partner.
std::string PartnerRelatieTekst() {
  const std::string code = Aangifte().AangifteTeksten.get(returndata::TekstNr{12});
  if (code == "1") return "Echtgenoot";
  if (code == "2") return "Geregistreerd partner";
  if (code == "3") return StrTypes::Copy(RelatieLangstlevende(), 1, 70);
  return "Geen partner";
}

// Name and fiscal number are printed even when empty; address, place, birth date and relation go
// through the routine for filled lines. Each text is first cut to 70 characters.
void PrintPersoonsgegevens(const std::string& naam, const std::string& adres, const std::string& woonplaats,
                           const std::string& relatie, const std::string& bsn, const std::string& geboortedatum) {
  const auto k = [](const std::string& s) { return StrTypes::Copy(s, 1, 70); };
  PrintTweeKolommen("Naam", k(naam), 38);
  PrintTekstRegelAlsGevuld("Adres", k(adres), 38);
  PrintTekstRegelAlsGevuld("Woonplaats", k(woonplaats), 38);
  // An empty birth date serves as the sign of an organisation: the number is then labelled RSIN
  // instead of Burgerservicenummer. The date also has to be tested before the separators are put
  // in.
  const std::string datum = k(geboortedatum);
  PrintTekstRegelAlsGevuld("Geboortedatum", datum.empty() ? "" : StrTypes::DatumMetScheiding(datum, '-'), 38);
  PrintTweeKolommen(datum.empty() ? "RSIN" : "Burgerservicenummer", FiscaalNummerAfdruk(k(bsn)), 38);
  PrintTekstRegelAlsGevuld("Relatie tot overledene", k(relatie), 38);
}

// The bracket lines appear only if the second bracket carries tax; otherwise the total says
// enough. With a limit of 100,000 and a taxable sum of 250,000 the labels name 100,000 and
// 150,000. The total is printed as passed, so it must equal schijf1 + schijf2.
void PrintSchijvenEnBelasting(std::int64_t belastbaar, const std::string& tariefnaam, std::int64_t belasting,
                              std::int64_t schijf1, std::int64_t schijf2, int kolom) {
  if (schijf2 > 0) {
    // Byte 80 hex is the euro sign in Windows-1252. The space after it also ends the hex escape; a
    // digit directly behind it would be read as part of the escape.
    PrintTekstBedrag("Erfbelasting over schijf 1 (\x80 " + Punten(::GrensEersteSchijf) + ")", kolom,
                     schijf1);
    PrintTekstBedrag("Erfbelasting over schijf 2 (\x80 " + Punten(belastbaar - ::GrensEersteSchijf) + ")",
                     kolom, schijf2);
    PrintPlusStreep(kolom);
  }
  PrintTekstBedragOfNihil("Verschuldigde erfbelasting bij " + tariefnaam, kolom, belasting);
}

// Statement of the surviving partner. Two settings steer it: whether the legal distribution
// applies, and choice 3, where "1" leads to the parental distribution and "2" to the usufruct
// block.
void PrintBerekeningPartner() {
  const bool wettelijk = ::WettelijkeVerdelingVanToepassing;
  const std::string afwikkeling = Keuze(3);
  PrintSubKop("Berekening verschuldigde erfbelasting");
  PrintLegeRegel();
  const ConstRecordView p = Aangifte().Persoon(returndata::PersoonNr::Langstlevende);
  PrintPersoonsgegevens(returndata::NaamLangstlevende(), returndata::StraatLangstlevende(),
                        returndata::PostcodePlaatsLangstlevende(), PartnerRelatieTekst(), DataTekst(p.get(P::BSN)),
                        DataTekst(p.get(P::Geboortedatum)));
  const std::string opmerking = documenten::Tekst(77);
  if (!opmerking.empty()) {
    PrintLegeRegel();
    PrintRegel(opmerking);
  }
  PrintLegeRegel();

  // Acquisition.
  PrintTekstBedragNietNul("Legaten vrij van recht", Kolom3, T(448));
  PrintTekstBedragNietNul("Primair recht", Kolom3, T(460));
  PrintTekstBedragNietNul("Legaten niet vrij van recht", Kolom3, T(452));
  if (T(472) != 0) {
    std::string label = "Erfdeel";
    // The fraction is added when both its parts are known, and the estate balance only when the
    // share is not the whole of it. Parts 1 and 4 with a share of 50,000 out of 200,000 name both
    // 1/4 and the 200,000.
    if (T(464) != 0 && T(468) != 0)
      label += " (" + Breuk(T(464), T(468)) + (T(472) != T(328) ? " van " + BedragTekst(T(328)) : "") + ")";
    PrintTekstBedrag(label, Kolom3, T(472));
  } else {
    PrintTekstBedragOfNihil("Erfdeel", Kolom3, 0);
  }
  PrintTekstBedragNietNul("Legaten ten laste van andere erfgenamen", Kolom3, T(544));
  // A line that starts with "Af:" says that its amount is taken off: the
  // amount itself is printed, without a minus sign that would turn the
  // deduction into an addition for the reader.
  PrintTekstBedragNietNul("Af: Legaten aan andere erfgenamen", Kolom3, T(564));
  PrintTekstBedragNietNul("Af: In te brengen ", Kolom3, T(244));
  PrintTekstBedragNietNul("Af: Kosten begrafenis of crematie", Kolom3, T(68));
  // The usufruct value has two sources: 504 for the legal or parental distribution, 508 for choice
  // "2". Unlike the lines around them, these do not use the variant that leaves out zero.
  if (afwikkeling == "1" || wettelijk) PrintTekstBedrag("Waarde vruchtgebruik", Kolom3, T(504));
  if (afwikkeling == "2") PrintTekstBedrag("Waarde vruchtgebruik", Kolom3, T(508));
  PrintTekstBedragNietNul(documenten::Tekst(90), Kolom3, T(664));
  // Counting starts at 1 for the share, whose line is printed in both branches above. Each further
  // amount raises the count, and from 2 on a total makes sense: a share plus funeral costs gives
  // 2. A new line in the block above needs its number in this list too, or the total may be
  // missing.
  int aantal = 1;
  for (std::size_t n : {448u, 452u, 504u, 460u, 544u, 564u, 508u, 244u, 664u})
    if (T(n) != 0) ++aantal;
  if (T(68) > 0) ++aantal;
  if (aantal > 1) {
    PrintPlusStreep(Kolom3);
    PrintTekstBedrag("Totale verkrijging", Kolom3, T(520));
  }

  // Fictitious acquisitions.
  if (T(536) != 0) {
    // The partner's statement names these eight kinds; slot 15 holds the remaining amount that
    // gets the general label.
    for (int k : {1, 4, 5, 6, 7, 8, 9, 10})
      PrintTekstBedragNietNul(kFictieNamen[k], Kolom2, Aangifte().FictiesPartner.get(k));
    PrintTekstBedragNietNul("Overige fictieve verkrijgingen", Kolom2, Aangifte().FictiesPartner.get(15));
    PrintPlusStreep(Kolom2);
    PrintTekstBedrag("Fictieve verkrijgingen", Kolom3, T(536));
    PrintPlusStreep(Kolom3);
    PrintTekstBedrag("Saldo", Kolom3, T(596));
  }
  // Latent tax.
  if (T(572) > 0) {
    PrintTekstBedrag("Af: Latente belasting", Kolom3, T(572));
    PrintMinStreep(Kolom3);
    PrintTekstBedrag("Saldo verkrijging", Kolom3, T(600));
  }

  // Exemptions and taxable sum.
  const std::int64_t vrijstelling = ::VrijstellingPartner;
  // T(252) is the exemption really applied. If it is below the full one, the full amount and the
  // reduction are shown first: 600,000 against 550,000 gives 50,000. When T(556) holds another
  // reduction, say 70,000, the label adds "(maximum)" to show that not all of it was applied.
  if (vrijstelling != T(252)) {
    PrintTekstBedrag("Vrijstelling echtgenoot", Kolom2, vrijstelling);
    const std::int64_t inkorting = vrijstelling - T(252);
    PrintTekstBedrag(std::string("Inkorting ivm pensioenen e.d. ") + (inkorting != T(556) ? "(maximum)" : ""), Kolom2,
                     inkorting);
    PrintMinStreep(Kolom2);
  }
  // An exemption equal to the minimum is labelled as such, so the reader sees why the reduction
  // stopped there.
  PrintTekstBedrag(T(252) == ::MinimumVrijstellingPartner ? "Saldo vrijstelling (minimum) "
                                                                     : "Af: Vrijstelling",
                   Kolom3, T(252));
  PrintTekstBedragNietNul("Af: Vrijgesteld landgoederen ", Kolom3, T(248));
  PrintTekstBedragNietNul("Af: Voorwaardelijk vrijgesteld ondernemingsvermogen", Kolom3, T(684));
  PrintMinStreep(Kolom3);
  // With a business exemption the taxable sum after that exemption is shown, otherwise the one at
  // 604. The bracket lines below use T(688) in both cases, so the two must agree when no business
  // exemption applies.
  PrintTekstBedragOfNihil("Belastbare som", Kolom3, T(684) != 0 ? T(688) : T(604));
  PrintLijnOpKolom(Kolom3);
  PrintBuffer();

  // Tax.
  PrintLegeRegel();
  PrintSchijvenEnBelasting(T(688), "tariefgroep 1", T(692), T(1244), T(1248), Kolom4);
  if (T(620) + T(680) != 0) {
    PrintTekstBedragNietNul("Te verrekenen belasting", Kolom4, T(620));
    PrintTekstBedragNietNul("Aftrek elders belast", Kolom4, T(680));
    PrintMinStreep(Kolom4);
    PrintTekstBedragOfNihil("Saldo", Kolom4, T(640));
  }
  // The acquisition under a two-stage will is taxed apart, with its own exemption and tariff. Its
  // tax is then added to the partner's own tax to reach T(624).
  if (T(980) != 0) {
    PrintLegeRegel();
    PrintTekstBedrag("Verkregen i.v.m. tweetrapsmaking", Kolom2, T(980));
    PrintTekstBedragNietNul("Eerder verkregen van insteller", Kolom2, T(1012));
    PrintTekstBedrag("Af: Vrijstelling", Kolom2, T(708));
    PrintTotaalStreep(Kolom2, ' ');
    PrintTekstBedrag("Belastbaar", Kolom2, T(712));
    PrintTekstBedrag("Erfbelasting bij " + TariefgroepNaam(static_cast<int>(T(984))) +
                         (T(1012) != 0 ? " (rato verkrijging nu / geheel)" : ""),
                     Kolom3, T(704));
    PrintPlusStreep(Kolom3);
    PrintTekstTweeBedragen("Totaal", Kolom3, T(624), T(624));
  }
  PrintLijnOpKolom(Kolom4);
  PrintBuffer();

  // Business effect and conserving assessment.
  if (T(684) != 0) {
    PrintKop1("Belastingeffect bij aanwezigheid ondernemingsvermogen");
    PrintBedrijfsEffect(T(616), T(692));
  }
  // The values follow the field order of Conserverend; the three comparisons switch on the
  // reservations for tax levied elsewhere, earlier levied tax and the two-stage will.
  if (T(736) != 0)
    PrintConserverend({T(688), T(692), T(736), T(732), T(696), T(740), T(680) != 0, T(620) != 0, T(704) != 0,
                       "Behoudens aftrek eerder geheven recht"});
  if (T(684) + T(736) != 0) PrintLijnOpKolom(Kolom4);
  PrintBuffer();

  // Usufruct of the estate.
  const auto leeftijdRegel = [] {
    PrintRegel("Bij leeftijd (" + StrTypes::GetalStr(T(444)) + ") horende kapitalisatiefactor = " +
               StrTypes::GetalStr(T(500)));
  };
  // Follows the estate down to the part under usufruct, taking off first what the partner owns in
  // full and then what the others own in full. With 200,000 left and a factor of 10, the label's
  // formula gives 200,000 x 10 x 6% = 120,000, which leaves 80,000 bare ownership.
  if (afwikkeling == "2") {
    PrintKop1("Vruchtgebruikvermogen");
    PrintTekstBedrag("Saldo nalatenschap na legaten", Kolom3, T(328));
    if (T(476) != 0) {
      PrintTekstBedrag("In volle eigendom verkregen", Kolom3, T(472));
      PrintMinStreep(Kolom3);
      PrintTekstBedrag("Resteert", Kolom3, T(492));
    }
    if (T(628) > 0) {
      PrintTekstBedrag("Vermogen in volle eigendom hoofdgerechtigden", Kolom3, T(628));
      PrintMinStreep(Kolom3);
      PrintTekstBedrag("Vermogen in vruchtgebruik", Kolom3, T(632));
    }
    leeftijdRegel();
    PrintTekstBedrag("Waarde vruchtgebruik (vermogen x factor x 6,00%)", Kolom3, T(508));
    PrintMinStreep(Kolom3);
    PrintTekstBedrag("Bloot eigendom hoofdgerechtigden", Kolom3, T(592));
    PrintLijnOpKolom(Kolom3);
    PrintBuffer();
  }
  // Legal or parental distribution.
  if (wettelijk || afwikkeling == "1") {
    // Formats a stored percentage or term for use inside a label; dec is 2 for the rates and 3 for
    // the number of years.
    const auto pct = [](std::size_t n, int dec) {
      return StrTypes::TrimSpaties(StrTypes::GetalMetKomma(static_cast<double>(documenten::Bedrag(n)), 3, dec));
    };
    if (wettelijk) PrintKop1("Wettelijke verdeling");
    if (afwikkeling == "1") PrintKop1("Ouderlijke boedelverdeling");
    PrintTekstBedrag("Saldo nalatenschap na legaten", Kolom3, T(328));
    PrintTekstBedrag("Erfdeel", Kolom3, T(472));
    PrintMinStreep(Kolom3);
    // The children's claim is the balance less the partner's share. The usufruct on that claim is
    // taken off again, which leaves its present value at T(592).
    PrintTekstBedrag("Vordering kinderen", Kolom3, T(496));
    PrintTekstBedrag("Waarde vruchtgebruik (vordering x factor x " + pct(60, 2) + "%)", Kolom3, T(504));
    leeftijdRegel();
    PrintMinStreep(Kolom3);
    PrintTekstBedrag("Contante waarde kinderen", Kolom3, T(592));
    PrintLijnOpKolom(Kolom3);
    // The origin of the rate is explained for a parental distribution, and for a legal one only
    // when an interest above 0.01% was agreed. An agreed compound rate of 2% gives 6% - 2% = 4%.
    if (afwikkeling == "1" || documenten::Bedrag(100) > 0.01L) {
      PrintRegel("Percentage: " + pct(60, 2) + "% = 6,00% - " + pct(50, 2) + "%");
      // With choice 21 on "S", in either case, the line that converts simple into compound
      // interest is left out.
      if (Keuze(21) != "S" && Keuze(21) != "s")
        PrintRegel("Enkelvoudig " + pct(100, 2) + "% over " + pct(1000, 3) + " jaar = " + pct(50, 2) +
                   "% samengesteld");
      // An agreed rate above 6% makes the usufruct percentage negative, such as 6 - 7.5 = -1.5;
      // the remark appears when answer 38 is "n".
      if (documenten::Bedrag(60) < 0 && KeuzeIs(38, "n")) PrintRegel("Negatief vruchtgebruik niet toegestaan");
    }
    PrintBuffer();
  }

  // Credit for gift tax.
  if (T(620) != 0 && T(820) != 0) {
    PrintLegeRegel();
    PrintTekstBedrag("Te verrekenen schenkbelasting", Kolom3, T(1252));
    // The formula is given as text when the two stored tax amounts differ. It takes the gift's
    // part of the acquisition times the tax: 50,000 / 200,000 x 20,000 would be 5,000, but that
    // result is not printed.
    if (T(820) != T(1252))
      PrintRegel(" _In beginsel hiervan verrekenbaar = (" + Punten(T(816)) + " / " + Punten(T(600)) + ") x " +
                 Punten(T(616)));
  }
  // Credit for transfer tax and interest.
  if (T(620) != 0 && T(1120) != 0) {
    PrintKop1("Te verrekenen overdrachtsbelasting en rente");
    // Three rows, each put together from parallel series: labels 127 to 129, dates 130 to 132, and
    // amounts four apart from 1088 and 1100. For j = 2 these are 129, 132, 1096 and 1108.
    for (int j = 0; j < 3; ++j) {
      std::string label = documenten::Tekst(127 + j);
      const std::string datum = documenten::Tekst(130 + j);
      if (!datum.empty()) label += " vanaf " + StrTypes::DatumMetScheiding(datum, '-');
      PrintTekstTweeBedragenNietNul(label, Kolom3, T(1088 + 4 * j), T(1100 + 4 * j));
    }
    if (T(1116) != 0) {
      PrintLegeRegel();
      PrintTekstBedrag("Totaal", Kolom3, T(1120));
    }
    PrintBuffer();
  }
  // Deferral of payment.
  if (KeuzeIs(12, "j") && T(1240) > 0)
    PrintUitstel({T(1216), T(1224), T(1220), T(1228), T(1200), T(1232), T(1204), T(1236), T(1212), T(1240)});
  // Business statements.
  if (T(684) >= 1 || T(572) >= 1) {
    // The three tables are read with the same number, counted from 1, so that entry, share and
    // agreement belong together. Entries without a part for the partner are passed over by the two
    // routines themselves.
    for (int n = 1; n <= 13; ++n) {
      const ConstRecordView entry = Aangifte().OndernemingTabel.entry(n);
      const ConstRecordView share = Aangifte().BedrijfsopvolgingPartner.entry(n);
      const ConstRecordView vervolg = Aangifte().OndernemingsbedingPartner.entry(n);
      PrintBORVrijstelling(n, entry, share);
      PrintLatenteBelasting(n, entry, share, vervolg);
    }
  }
  PrintBuffer();
}

// Reads group 0 whatever statement it is called from, because the tax of two partners is
// calculated on their joint acquisition. Both statements therefore show the same tax and credits.
void PrintVerrekening(int index) {
  const Verkrijger v{0, index};
  PrintSchijvenEnBelasting(v.G(4190), TariefgroepNaam(static_cast<int>(v.G(4142))), v.G(4198), v.G(11545),
                           v.G(11549), Kolom4);
  if (v.G(4218) + v.G(4234) != 0) {
    PrintTekstBedragNietNul("Te verrekenen belasting", Kolom4, v.G(4218));
    PrintTekstBedragNietNul("Aftrek elders belast", Kolom4, v.G(4234));
    PrintMinStreep(Kolom4);
    PrintTekstBedragOfNihil("Saldo", Kolom4, v.G(6566));
  }
}

void PrintGezamenlijkeVerkrijging(int groep, int index) {
  const Verkrijger v{groep, index};
  const Verkrijger partner{1, index};
  // A split by ratio needs tax to divide, a partner, and two acquisitions that are not negative; a
  // negative part would make the fraction meaningless.
  if (v.G(4222) == 0 || v.G(9680) < 1 || v.G(4174) < 0 || partner.R(4174) < 0) return;
  if (!HeeftVerkrijgerBerekening(1, index)) return;
  PrintRegel("Bij gezamenlijke verkrijging door partners wordt de aanslag per partner naar ");
  // The fraction is this person's acquisition over the joint one: 30,000 out of 100,000 is printed
  // as 30000/100000.
  PrintRegel("rato van de verkrijgingen (" + Breuk(v.R(4174), v.G(4182)) + ") vastgesteld");
  PrintTekstBedragOfNihil("Verwachte eigen aanslag", Kolom4, v.R(11641));
  PrintBuffer();
}

// Applies to group 0 only, and prints nothing without an acquisition from a two-stage will.
void PrintTweetrapsmaking(int groep, int index) {
  const Verkrijger v{groep, index};
  if (groep != 0 || v.R(6546) == 0) return;
  PrintLegeRegel();
  PrintTekstBedrag("Verkregen i.v.m. tweetrapsmaking", Kolom2, v.R(6546));
  PrintTekstBedragNietNul("Eerder verkregen van insteller", Kolom2, v.R(11541));
  PrintTekstBedrag("Af: Vrijstelling", Kolom2, v.R(6562));
  PrintTotaalStreep(Kolom2, ' ');
  PrintTekstBedrag("Belastbaar", Kolom2, v.R(6558));
  const int code = static_cast<int>(v.R(6550));
  const std::string naam = TariefgroepNaam(code);
  // If something was received earlier from the same person, the tax is first shown over the whole
  // and then cut to the part acquired now. The amount at 6554 is already that part, which is why
  // the bracket sum is passed as the full tax. Tariff code 3 gets one line from 11653 instead of
  // brackets.
  if (v.R(11541) != 0) {
    if (code != 3)
      PrintSchijvenEnBelasting(v.R(6558), naam, v.R(11645) + v.R(11649), v.R(11645), v.R(11649), Kolom3);
    else
      PrintTekstBedrag("Verschuldigde erfbelasting " + naam, Kolom3, v.R(11653));
    PrintTekstBedrag("Erfbelasting " + naam + " (rato verkrijging nu / geheel)", Kolom4, v.R(6554));
  } else if (code != 3) {
    PrintSchijvenEnBelasting(v.R(6558), naam, v.R(6554), v.R(11645), v.R(11649), Kolom3);
  } else {
    PrintTekstBedrag("Verschuldigde erfbelasting " + naam, Kolom3, v.R(11653));
  }
  PrintPlusStreep(Kolom4);
  PrintTekstBedrag("Totaal", Kolom4, v.R(4222));
}

// Statement of an acquirer (group 0) or an acquirer's partner (group 1). The first test also
// checks the indexes, so it has to come before the record is read.
void PrintBerekeningVerkrijger(int groep, int index) {
  if (!HeeftVerkrijgerBerekening(groep, index)) return;
  const Verkrijger v{groep, index};
  const ConstRecordView r = v.r();
  PrintSubKop("Berekening verschuldigde erfbelasting");
  PrintLegeRegel();
  // A text field takes one byte more than its length: the 40-character fields at 2, 43 and 84 lie
  // 41 apart.
  PrintPersoonsgegevens(VeldTekst<40>(r, 2), VeldTekst<40>(r, 43), VeldTekst<40>(r, 84),
                        RelatieTekst(Antwoord(r, 552), VeldTekst<40>(r, 507)), VeldTekst<10>(r, 147),
                        VeldTekst<10>(r, 158));
  const std::string opmerking = VeldTekst<70>(r, 12296);
  if (!opmerking.empty()) {
    PrintLegeRegel();
    PrintRegel(opmerking);
  }
  // A partner without a relation text of their own is identified by the name of the acquirer at
  // the same index.
  if (groep == 1 && VeldTekst<40>(r, 507).empty())
    PrintTweeKolommen("", "(partner van " + VeldTekst<40>(v.g(), 2) + ")", 38);
  PrintLegeRegel();

  // Acquisition.
  const int voor = AantalHeap;
  PrintTekstBedragNietNul("Legaten vrij van recht", Kolom3, v.R(4106));
  PrintTekstBedragNietNul("Primair recht", Kolom3, v.R(4118));
  PrintTekstBedragNietNul("Legaten niet vrij van recht", Kolom3, v.R(4110));
  // One non-zero part is enough here to show the fraction; the estate balance is added when it
  // differs from the share itself.
  if (v.R(4098) != 0 || v.R(4102) != 0) {
    const std::int64_t saldo = T(328);
    PrintTekstBedrag("Erfdeel  (" + Breuk(v.R(4098), v.R(4102)) +
                         (saldo != v.R(4134) ? " van " + BedragTekst(saldo) : "") + ")",
                     Kolom3, v.R(4134));
  }
  PrintTekstBedragNietNul("Bij: Legaat ten laste van ander(en)", Kolom3, v.R(4070));
  // "Af:" lines print the amount taken off, without a minus sign.
  PrintTekstBedragNietNul("Af: In te brengen ", Kolom3, v.R(5896));
  PrintTekstBedragNietNul(::WettelijkeVerdelingVanToepassing
                              ? "Af: Fictief vruchtgebruik wettelijke verdeling"
                              : "Af: Fictief vruchtgebruik ouderlijke boedelverdeling",
                          Kolom3, v.R(4090));
  std::string vruchtgebruik = "Af: Waarde vruchtgebruik langstlevende";
  // The fraction shows which part of the survivor's usufruct weighs on this acquirer, and is left
  // out unless both parts are filled.
  if (v.R(4166) != 0 && v.R(4162) != 0) vruchtgebruik += " (" + Breuk(v.R(4166), v.R(4162)) + ")";
  PrintTekstBedragNietNul(vruchtgebruik, Kolom3, v.R(4094));
  PrintTekstBedragNietNul("Af: Waarde vruchtgebruik", Kolom3, v.R(5505));
  PrintTekstBedragNietNul("Af: Legaat ten gunste van ander(en)", Kolom3, v.R(4078));
  // AantalHeap is compared with its value from before the block, so the subtotal needs at least
  // two added amounts. A step in between that reset the counter would spoil the difference.
  if (AantalHeap - voor >= 2) {
    PrintPlusStreep(Kolom3);
    PrintTekstBedrag("Verkrijging", Kolom3, v.R(4138));
  }

  // Fictitious acquisitions.
  if (v.R(4340) != 0) {
    // Kind k is stored at 9680 + 4k, from 9684 for kind 1 to 9724 for kind 11. The general amount
    // at 9740 fits the same scheme as slot 15.
    for (int k = 1; k <= 11; ++k)
      PrintTekstBedragNietNul(kFictieNamen[k], Kolom2, v.R(9680 + 4 * static_cast<std::size_t>(k)));
    PrintTekstBedragNietNul("Overige fictieve verkrijgingen", Kolom2, v.R(9740));
    PrintPlusStreep(Kolom2);
    PrintTekstBedrag("Fictieve verkrijgingen", Kolom3, v.R(4340));
    // The balance line is useful only if there was an ordinary acquisition to add to; otherwise it
    // would repeat the fictitious total.
    if (v.R(4134) + v.R(4070) + v.R(4078) + v.R(4090) + v.R(4094) != 0) {
      PrintPlusStreep(Kolom3);
      PrintTekstBedragOfNihil("Saldo", Kolom3, v.R(4170));
    }
  }
  // Latent tax and joint acquisition.
  if (v.R(4254) > 0) {
    PrintTekstBedragNietNul("Af: Latente belasting ", Kolom3, v.R(4254));
    PrintMinStreep(Kolom3);
    PrintTekstBedrag("Saldo verkrijging", Kolom3, v.R(4174));
  }
  // When the joint acquisition exceeds the own one, the other partner's part is shown. For group 0
  // it is the difference, 100,000 - 60,000 = 40,000; for group 1 it is the acquirer's own amount
  // from group 0.
  if (v.R(4182) != v.R(4174)) {
    PrintTekstBedrag("Verkregen door partner", Kolom3, groep == 0 ? v.R(4182) - v.R(4174) : v.G(4174));
    PrintPlusStreep(Kolom3);
    PrintTekstBedrag("Gezamenlijke verkrijging", Kolom3, v.G(4182));
  }

  // Exemptions and taxable sum (of the group-0 record).
  if (v.R(4066) > 0) {
    PrintTekstBedrag("Vrijstelling", Kolom2, v.G(4150));
    PrintTekstBedrag("Vrijgesteld i.v.m. verkrijging landgoed", Kolom2, v.G(4066));
    PrintPlusStreep(Kolom2);
  }
  PrintTekstBedragOfNihil("Af: Vrijstelling", Kolom3, v.G(4158));
  PrintTekstBedragNietNul("Af: Voorwaardelijk vrijgesteld ondernemingsvermogen", Kolom3, v.G(9654));
  PrintMinStreep(Kolom3);
  PrintTekstBedragOfNihil("Belastbare som", Kolom3, v.G(4190));
  PrintLijnOpKolom(Kolom3);
  PrintBuffer();

  // Tax.
  PrintVerrekening(index);
  PrintGezamenlijkeVerkrijging(groep, index);
  PrintTweetrapsmaking(groep, index);
  PrintLijnOpKolom(Kolom4);
  PrintBuffer();
  // The partner's statement ends here. What follows is printed with the group 0 person, including
  // the credit for a gift to the partner.
  if (groep == 1) return;

  // Business effect and conserving assessment.
  if (v.R(9654) + v.R(4242) != 0) {
    PrintKop1("Belastingeffect bij aanwezigheid ondernemingsvermogen");
    if (v.R(9654) != 0) PrintBedrijfsEffect(v.R(4194), v.R(4198));
    // PrintConserverend draws its own closing line; without it the column still has to be closed
    // here.
    if (v.R(4242) != 0)
      PrintConserverend({v.R(4190), v.R(4198), v.R(4242), v.R(4246), v.R(4206), v.R(4202), v.R(4234) != 0,
                         v.R(4214) != 0, v.R(6554) != 0,
                         "Behoudens aftrek schenkingsrecht / schenkbelasting  / ander recht"});
    else
      PrintLijnOpKolom(Kolom4);
    PrintBuffer();
  }

  // Credit for gift tax.
  const Verkrijger partner{1, index};
  // An own gift counts here only if credit was really given, whereas the partner's gift needs the
  // value 2 at 9680 and gift tax of its own.
  const bool eigen = v.R(4214) != 0 && v.R(5493) != 0;
  const bool vanPartner = v.R(9680) == 2 && partner.R(5493) != 0;
  if (eigen || vanPartner) {
    PrintKop1("Te verrekenen schenkbelasting i.v.m. schenking binnen 180 dagen");
    // One layout for both persons. The amount to be taken into account gets a line when it differs
    // from the gift. The last line is the lower of gift tax and inheritance tax on the gift's
    // part: 4,000 and 3,000 give 3,000.
    const auto gift = [](const Verkrijger& w, const char* eerste) {
      PrintTekstTweeBedragen(eerste, Kolom2, w.R(5485), w.R(5493));
      if (w.R(5489) != w.R(5485)) PrintTekstTweeBedragen("In aanmerking te nemen ", Kolom2, w.R(5489), w.R(13232));
      PrintTekstBedrag("Erfbelasting op evenredig deel van de verkrijging", Kolom3, w.R(13236));
      PrintTekstBedrag("In beginsel verrekenbaar (laagste van beide bedragen)", Kolom4, w.R(5497));
    };
    // Looser than eigen: once the partner's gift has opened the block, the acquirer's own gift is
    // shown even without a credit at 4214.
    const bool eigenGeprint = v.R(5493) != 0;
    if (eigenGeprint) gift(v, "Schenking en schenkbelasting");
    if (vanPartner) {
      if (eigenGeprint) PrintLegeRegel();
      gift(partner, "Schenking aan partner en schenkbelasting");
    }
    PrintBuffer();
  }
  // Credit for transfer tax and interest.
  if (v.R(11537) != 0) {
    PrintKop1("Te verrekenen overdrachtsbelasting en rente");
    // Six texts of 71 bytes lie in a row: three labels from 11870, then three dates from 12083.
    // They end at 12296, where the remark printed under the personal details begins.
    for (std::size_t j = 0; j < 3; ++j) {
      std::string label = VeldTekst<70>(r, 11870 + 71 * j);
      const std::string datum = VeldTekst<70>(r, 11870 + 71 * (3 + j));
      if (!datum.empty()) label += " vanaf " + StrTypes::DatumMetScheiding(datum, '-');
      PrintTekstTweeBedragenNietNul(label, Kolom3, v.R(11505 + 4 * j), v.R(11517 + 4 * j));
    }
    if (v.R(11533) != 0) {
      PrintLegeRegel();
      PrintTekstBedrag("Totaal", Kolom3, v.R(11537));
    }
    PrintBuffer();
  }
  // Deferral of payment.
  if (Antwoord(r, 558) == "j" && v.R(13192) > 0)
    PrintUitstel({v.R(13168), v.R(13176), v.R(13172), v.R(13180), v.R(13152), v.R(13184), v.R(13156),
                  v.R(13188), v.R(13164), v.R(13192)});
  // Business statements.
  if (v.R(9654) >= 1 || v.R(4254) >= 1) {
    // The record holds its business items in a row, 80 bytes each from 6574 and 41 bytes each from
    // 8014. These offsets count from 0 while the entry table counts from 1, hence n - 1: entry 13
    // starts at 7534 and 8506.
    for (std::size_t n = 1; n <= 13; ++n) {
      const ConstRecordView entry = Aangifte().OndernemingTabel.entry(static_cast<int>(n));
      PrintBORVrijstelling(static_cast<int>(n), entry, r.slice(6574 + 80 * (n - 1), 80));
      PrintLatenteBelasting(static_cast<int>(n), entry, r.slice(6574 + 80 * (n - 1), 80),
                            r.slice(8014 + 41 * (n - 1), 41));
    }
  }
  PrintBuffer();
}
