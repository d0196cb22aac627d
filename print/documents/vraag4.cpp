/*
 * Prints one numbered block per heir or acquirer. PrintVraag4 resets the number, prints the
 * surviving partner first, then walks positions 1 to 199 of list 0 and follows an entry with the
 * one at the same position in list 1 when its partner status asks for it. The partner's block
 * reads the return's counters and tables, the other blocks read byte offsets in an acquirer
 * record, and both share PrintErfgenaamKop and PrintErfdeel. The block functions do their own skip
 * tests and raise ErfgenaamNummer only after passing them.
 */
#include "print/documents/vraag4.h"

#include <algorithm>

#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"

using namespace documenten;
using returndata::ConstRecordView;
namespace P = returndata::TPersoonRec;

// Raised just before PrintErfgenaamKop prints it, so skipped acquirers leave no gap in the
// numbering. PrintVraag4 sets it back to 0; a block printed without that reset counts on from the
// last value.
std::int32_t ErfgenaamNummer = 0;

namespace {
constexpr int kWaarde = 38;
// AangifteKeuzes entries.
constexpr int kTestament = 9;
constexpr int kGeslachtPartner = 10;
constexpr int kVerdeling = 20;
constexpr int kSamenwoning = 26;
constexpr int kNieuwePagina = 35;
constexpr int kGeenAangiftePartner = 56;
// AangifteTeksten entries.
constexpr int kDatumSamenlevingsakte = 9;
constexpr int kRelatieSoort = 12;
constexpr int kAlleenKop = 71;
// AangifteTellers offsets of the partner.
namespace T {
constexpr std::size_t Inbreng = 244, GeweigerdNalatenschap = 404, GeweigerdAnderen = 408, VrijVanRecht = 448,
                      NietVrij = 452, ErfdeelTeller = 464, ErfdeelNoemer = 468, VruchtgebruikSoort = 480,
                      VruchtgebruikWaarde = 516, LegatenAnderen = 544, Saldo = 600, Belasting = 624,
                      Leeg864 = 864, LegatenNalatenschap = 876, PositieAlles = 1256;
}
// The acquirer record.
namespace V {
// Byte offsets. The three tables of ten entries abut: Legaten runs from 566 to 566 + 10 * 102 =
// 1586, where LegatenAnderen starts, and that one runs to 1586 + 10 * 113 = 2716, where Inbreng
// starts. A wrong entry size or offset therefore reads a neighbouring table without any error
// here.
constexpr std::size_t Naam = 2, Voorletters = 125, Tussenvoegsel = 136, FiscaalNummer = 147,
                      Geboortedatum = 158, Achternaam = 180, Relatie = 507, GeenAangifte = 548, Code = 552,
                      Legitieme = 560, Legaten = 566, LegatenAnderen = 1586, Inbreng = 2716,
                      LegatenAnderenNietVrij = 4070, ErfdeelTeller = 4098, ErfdeelNoemer = 4102,
                      LegatenVrij = 4106, LegatenNietVrij = 4110, LegatenNalatenschap = 4114, Bedrag4118 = 4118,
                      Bedrag4174 = 4174, Bedrag4222 = 4222, InbrengAanwezig = 5896, PartnerStatus = 9680,
                      Geslacht = 11453, VruchtgebruikSoort = 11569, VruchtgebruikWaarde = 11573,
                      Legaten13322 = 13322, Legaten13326 = 13326;
}
// A legacy charged to the estate (102 bytes), to other acquirers (113) and a
// contribution (55).
namespace Legaat {
constexpr std::size_t kSize = 102, Tekst = 0, Bedrag = 41, Vrij = 61, Geweigerd = 65;
}
namespace LegaatAnder {
constexpr std::size_t kSize = 113, Tekst = 0, Verkrijger = 41, FiscaalNummer = 82, Bedrag = 93, Geweigerd = 111;
}
namespace Inbreng {
constexpr std::size_t kSize = 55, Tekst = 0, Bedrag = 49;
}

void JaNee(const std::string& label, bool ja) { PrintJaNeeRegel(label, ja, Kolom4); }
void TekstRegel(const std::string& label, const std::string& waarde, int breedte) {
  PrintTweeKolommen(label, GemarkeerdVeld(waarde, breedte), kWaarde);
}
// A kolom of 0 stands for Kolom4, so a caller cannot ask for column 0 itself.
void Bedrag(const std::string& label, std::int64_t bedrag, int kolom = 0) {
  PrintTekstGemarkeerdBedrag(label, kolom ? kolom : Kolom4, bedrag);
}
std::string TekstNr(int n) { return Aangifte().AangifteTeksten.get(returndata::TekstNr{n}); }
bool NieuwePaginaPerVerkrijger() { return KeuzeIs(kNieuwePagina, "j"); }
void VolgendeBlokNieuwePagina() {
  if (NieuwePaginaPerVerkrijger()) PrintBufferEnSluitPagina();
}

// i counts from 1: the third legacy in an acquirer record starts at 566 + 102 * 2 = 770. An i of 0
// must not be passed, because -1 cast to an unsigned type becomes a huge offset.
ConstRecordView Item(ConstRecordView rec, std::size_t begin, std::size_t grootte, int i) {
  return rec.slice(begin + grootte * static_cast<std::size_t>(i - 1), grootte);
}

void PrintRelatie(ConstRecordView v) {
  PrintTussenkop(" _Relatie met de overledene");
  // Only the text for the code is cut to 40 characters; the relation typed in the record is added
  // after a space, so the joined text can be longer than the field width of 40 passed along with
  // it.
  TekstRegel("c_Relatie met de overledene",
             StrTypes::Copy(RelatieCodeTekst(Antwoord(v, V::Code)), 1, 40) + " " + VeldTekst<40>(v, V::Relatie), 40);
}

void PrintPartnerVerkrijger(int lijst, int k) {
  // The partner has the same position k, in the list that VerkrijgerLijstIndex gives for this one.
  // The check and the record lookup must use the same list and position, or the name of someone
  // else is printed.
  const int ander = returndata::VerkrijgerLijstIndex(lijst);
  const bool ja = returndata::HeeftPartnerVerkrijger(Aangifte(), ander, k);
  JaNee(" _Heeft deze verkrijger een partner die ook verkrijger is?", ja);
  if (!ja) return;
  const ConstRecordView p = Aangifte().Verkrijger(ander, k);
  TekstRegel(" _Naam",
             DataTekst(StrTypes::VoegNaamSamen(p.get(returndata::ShortStr<10>{V::Voorletters}),
                                               p.get(returndata::ShortStr<10>{V::Tussenvoegsel}),
                                               p.get(returndata::ShortStr<40>{V::Achternaam}))),
             40);
  TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(VeldTekst<10>(p, V::FiscaalNummer)), 15);
}

void PrintLegaat(const std::string& omschrijving, std::int32_t waarde, bool andereVerkrijger,
                 const std::string& fiscaalNummer, bool vrij, const std::string& weigering) {
  TekstRegel(" _Omschrijving", omschrijving, 40);
  Bedrag(" _Waarde", waarde, kWaarde);
  PrintJaNeeRegel(" _Tlv andere verkrijger?", andereVerkrijger, kWaarde);
  if (andereVerkrijger) TekstRegel(" _BSN andere verkrijger", FiscaalNummerAfdruk(fiscaalNummer), 9);
  PrintJaNeeRegel(" _Vrij van recht?", vrij, kWaarde);
  // The answer is stored as a refusal, so the row is inverted: the return's refusal letter prints
  // as not accepted, and a different answer prints as accepted.
  PrintJaNeeRegel(" _Aanvaard?", weigering != Aangifte().WeigeringsLetter, kWaarde);
}

void PrintLegatenVerkrijger(ConstRecordView v) {
  // The first operand is widened to 64 bits, which makes the whole left-to-right sum 64-bit. The
  // total only decides the answer to question e and whether the rest is printed; it is not itself
  // shown.
  const std::int64_t legaten = static_cast<std::int64_t>(Getal(v, V::LegatenVrij)) + Getal(v, V::LegatenNietVrij) +
                               Getal(v, V::LegatenAnderenNietVrij) + Getal(v, V::Legaten13322) +
                               Getal(v, V::Legaten13326);
  PrintRegel("e_Heeft deze verkrijger een of meer legaten ");
  JaNee(" _gekregen van de overledene?", legaten != 0);
  if (legaten == 0) return;
  // The amount at 13322 opens the table of legacies charged to the estate and the one at 13326 the
  // table charged to other acquirers, next to the regular totals. Both also count in the sum
  // above, so a legacy found only there still gets its rows.
  if (static_cast<std::int64_t>(Getal(v, V::LegatenNalatenschap)) + Getal(v, V::Legaten13322) != 0) {
    PrintLegeRegel();
    for (int i = 1; i <= 10; ++i) {
      const ConstRecordView l = Item(v, V::Legaten, Legaat::kSize, i);
      // The ten entries are fixed slots and a gap is possible, so an entry without a positive
      // amount is passed over and the loop goes on.
      if (Getal(l, Legaat::Bedrag) <= 0) continue;
      PrintLegaat(VeldTekst<40>(l, Legaat::Tekst), Getal(l, Legaat::Bedrag), false, "",
                  Antwoord(l, Legaat::Vrij) == "j", Antwoord(l, Legaat::Geweigerd));
    }
  }
  if (static_cast<std::int64_t>(Getal(v, V::LegatenAnderenNietVrij)) + Getal(v, V::Legaten13326) != 0) {
    PrintLegeRegel();
    for (int i = 1; i <= 10; ++i) {
      const ConstRecordView l = Item(v, V::LegatenAnderen, LegaatAnder::kSize, i);
      if (Getal(l, LegaatAnder::Bedrag) <= 0) continue;
      // A legacy charged to another acquirer has no free-of-tax answer in its entry, so false is
      // passed and its amount counts in the second total below.
      PrintLegaat(VeldTekst<40>(l, LegaatAnder::Tekst), Getal(l, LegaatAnder::Bedrag), true,
                  VeldTekst<10>(l, LegaatAnder::FiscaalNummer), false, Antwoord(l, LegaatAnder::Geweigerd));
    }
  }
  PrintLegeRegel();
  // These totals come from stored amounts in the record, not from the entries printed above, so a
  // change to the loops does not change them.
  Bedrag("f_Totaalbedrag legaten vrij van recht", Getal(v, V::LegatenVrij));
  Bedrag(" _Totaalbedrag legaten niet vrij van recht",
         static_cast<std::int64_t>(Getal(v, V::LegatenNietVrij)) + Getal(v, V::LegatenAnderenNietVrij));
  PrintLegeRegel();
}

void PrintInbrengVerkrijger(int k, ConstRecordView v) {
  if (k < 1 || Getal(v, V::InbrengAanwezig) == 0) return;
  PrintLegeRegel();
  // The heading waits for the first entry with a positive amount and is printed once. The flag at
  // InbrengAanwezig alone is not enough for it, since it says nothing about the separate entries.
  bool eerste = true;
  for (int i = 1; i <= 10; ++i) {
    const ConstRecordView b = Item(v, V::Inbreng, Inbreng::kSize, i);
    if (Getal(b, Inbreng::Bedrag) <= 0) continue;
    if (eerste) PrintRegel("g_Inbreng schenkingen / legaten in de nalatenschap");
    eerste = false;
    TekstRegel(" _Omschrijving inbreng", VeldTekst<40>(b, Inbreng::Tekst), 40);
    Bedrag(" _Waarde inbreng", Getal(b, Inbreng::Bedrag));
  }
  PrintBuffer();
}

}  // namespace

std::string LegaatVrijMerk(const std::string& antwoord) { return antwoord == "j" ? " * " : ""; }
std::string LegaatGeweigerdMerk(const std::string& antwoord) {
  return antwoord == Aangifte().WeigeringsLetter ? " X " : "";
}

// PartnerVlag is tested first, so for a spouse or registered partner the cohabitation answer plays
// no part. Without it only relation kind "3" gives a text. Within that kind an answer other than
// "1" or "3", such as "2" or a blank, ends in the last line, without a notarial deed.
std::string RelatieLangstlevende() {
  if (PartnerVlag) return "Echtgenoot / geregistreerd partner";
  if (TekstNr(kRelatieSoort) != "3") return "";
  const std::string soort = Keuze(kSamenwoning);
  if (soort == "1") return "Samenwoner met notari\xEBle akte";
  if (soort == "3") return "?? Samenwonende mantelzorger ??";
  return "Samenwoner zonder notari\xEBle akte";
}

void PrintVraag4() {
  ErfgenaamNummer = 0;
  VolgendeBlokNieuwePagina();
  PrintKop2("4 Gegevens erfgenamen");
  if (PartnerVerkrijgerVlag) {
    PrintErfgenaamLangstlevende();
    VolgendeBlokNieuwePagina();
  }
  for (int k = 1; k <= 199; ++k) {
    PrintErfgenaam(0, k);
    VolgendeBlokNieuwePagina();
    // The status is read from the list 0 record, also when PrintErfgenaam(0, k) has just skipped
    // that record. This keeps the two entries of one position next to each other in the numbering.
    if (Getal(Aangifte().Verkrijger(0, k), V::PartnerStatus) >= 1) {
      PrintErfgenaam(1, k);
      VolgendeBlokNieuwePagina();
    }
  }
}

void PrintErfgenaamKop(const std::string& naam, const std::string& fiscaalNummer, const std::string& geboortedatum,
                       const std::string& geslacht) {
  PrintKop1(" _Gegevens erfgenaam / verkrijger " + std::to_string(ErfgenaamNummer));
  TekstRegel("a_Naam ", naam, 40);
  // An empty birth date is taken as a sign that the acquirer is not a natural person, which is why
  // the same number then gets the label RSIN. The birth date row itself is printed in both cases.
  TekstRegel(geboortedatum.empty() ? " _RSIN" : " _Burgerservicenummer", FiscaalNummerAfdruk(fiscaalNummer), 15);
  TekstRegel("b_Geboortedatum ", Datum(geboortedatum), 15);
  PrintTweeKolommen(" _Geslacht ", GeslachtTekst(geslacht), kWaarde);
}

void PrintErfdeel(std::int32_t teller, std::int32_t noemer, std::int32_t vruchtgebruikSoort,
                  std::int32_t vruchtgebruikWaarde, const std::string& legitieme, bool hetHeleVermogen) {
  // Negative parts become 0, and the share is capped at the whole: 5 / 4 prints as "4 / 4" and -1
  // / 4 as "0 / 4". A numerator of exactly 0 gets denominator 1, so 0 / 4 prints as "0 / 1".
  std::int32_t n = std::max<std::int32_t>(0, teller);
  std::int32_t d = std::max<std::int32_t>(0, noemer);
  if (teller == 0) d = 1;
  n = std::min(n, d);
  PrintTussenkop(" _Erfdeel en legaten");
  PrintTweeKolommen("d_Erfdeel van deze erfgenaam/verkrijger",
                    GemarkeerdVeld("  " + std::to_string(n) + " / " + std::to_string(d), GetalLengte), Kolom4);
  JaNee(" _Krijgt deze erfgenaam het hele vermogen?", hetHeleVermogen);
  JaNee(" _Doet erfgenaam beroep op haar/zijn legitieme?", legitieme == "j");
  // Kind 1 prints the usufruct question and its value even when the value is 0. For another kind
  // only a value other than 0 gets a row, and a negative one also gets the note that it is netted
  // when the return is sent.
  if (vruchtgebruikSoort == 1) {
    JaNee(" _Is er sprake van vruchtgebruik?", true);
    Bedrag(" _Waarde vruchtgebruik", vruchtgebruikWaarde);
  } else if (vruchtgebruikWaarde != 0) {
    Bedrag(" _Verkrijgingswaarde i.v.m. vruchtgebruik", vruchtgebruikWaarde);
    if (vruchtgebruikWaarde < 0) PrintRegel(" _" + CursiefTekst("Bij verzending gesaldeerd met verkrijging uit breukdeel."));
  }
}

void PrintErfgenaam(int lijst, int k) {
  const ConstRecordView v = Aangifte().Verkrijger(lijst, k);
  // The sum and the separate zero tests answer different questions. Amounts of 100, -100 and 0 add
  // up to 0 but are not without amounts, so such a record still counts as filled in list 0, while
  // in list 1 a sum of 0 is enough to skip it.
  const std::int64_t bedragen =
      static_cast<std::int64_t>(Getal(v, V::Bedrag4118)) + Getal(v, V::Bedrag4174) + Getal(v, V::Bedrag4222);
  const bool zonderBedragen =
      Getal(v, V::Bedrag4118) == 0 && Getal(v, V::Bedrag4174) == 0 && Getal(v, V::Bedrag4222) == 0;
  const std::string naam = VeldTekst<40>(v, V::Naam);
  const std::string geboortedatum = VeldTekst<10>(v, V::Geboortedatum);
  // A slot counts as unused only when name, birth date, relation code and amounts are all missing.
  // One of them is enough to keep it in list 0.
  if (naam.empty() && geboortedatum.empty() && Antwoord(v, V::Code).empty() && zonderBedragen) return;
  if (lijst == 1 && bedragen == 0) return;
  if (Antwoord(v, V::GeenAangifte) == "j") return;
  ++ErfgenaamNummer;
  PrintErfgenaamKop(naam, VeldTekst<10>(v, V::FiscaalNummer), geboortedatum, Antwoord(v, V::Geslacht));
  PrintRelatie(v);
  // The stored position counts one further when the partner is an acquirer too: position 3 then
  // matches k = 2, and otherwise k = 3. It matters only with a will and division "a"; for the
  // partner that answer is "j", tested in PrintErfgenaamLangstlevende.
  const bool alles = Keuze(kTestament) == "j" && Keuze(kVerdeling) == "a" &&
                     Teller(T::PositieAlles) - (PartnerVerkrijgerVlag ? 1 : 0) == k;
  PrintErfdeel(Getal(v, V::ErfdeelTeller), Getal(v, V::ErfdeelNoemer), Getal(v, V::VruchtgebruikSoort),
               Getal(v, V::VruchtgebruikWaarde), Antwoord(v, V::Legitieme), alles);
  PrintPartnerVerkrijger(lijst, k);
  PrintLegatenVerkrijger(v);
  PrintInbrengVerkrijger(k, v);
  PrintBuffer();
}

void PrintErfgenaamLangstlevende() {
  if (!PartnerVerkrijgerVlag) return;
  std::string naam;
  NaamLangstlevendeAlsVerkrijger(naam);
  naam = DataTekst(naam);
  const ConstRecordView p = Aangifte().Persoon(returndata::PersoonNr::Langstlevende);
  const std::string geboortedatum = DataTekst(p.get(P::Geboortedatum));
  // The partner has no acquirer record, so the test for an empty block looks at name and birth
  // date together with four counters. One counter other than 0 keeps the block.
  if ((naam + geboortedatum).empty() && Teller(T::LegatenNalatenschap) == 0 && Teller(T::Saldo) == 0 &&
      Teller(T::Leeg864) == 0 && Teller(T::Belasting) == 0)
    return;
  if (Keuze(kGeenAangiftePartner) == "j") return;
  ++ErfgenaamNummer;
  PrintErfgenaamKop(naam, DataTekst(p.get(P::BSN)), geboortedatum, Keuze(kGeslachtPartner));
  // In this case the heading is the whole block. The number has already been used, so the next
  // acquirer counts on from it. A Saldo exactly equal to the exemption still falls under the short
  // form.
  if (TekstNr(kAlleenKop) == "j" && Teller(T::Saldo) <= VrijstellingOverigeVerkrijgers) {
    PrintBuffer();
    return;
  }
  PrintTussenkop(" _Relatie met de overledene");
  TekstRegel("c_De relatie met de overledene", RelatieLangstlevende(), 40);
  if (TekstNr(kRelatieSoort) == "3") {
    if (Keuze(kSamenwoning) == "1") {
      TekstRegel(" _Datum notari\xEBle akte", Datum(Tekst(kDatumSamenlevingsakte)), 15);
    } else if (Keuze(kSamenwoning) == "3") {
      PrintRegel(" _Is er een notarieel samenlevingscontract met wederzijdse  ");
      JaNee(" _zorgverplichting tussen de mantelzorger en de zorgvrager?", true);
    }
  }
  // The claim to a legitimate portion is passed as a fixed "n", so for the partner that row prints
  // as no.
  PrintErfdeel(Teller(T::ErfdeelTeller), Teller(T::ErfdeelNoemer), Teller(T::VruchtgebruikSoort),
               Teller(T::VruchtgebruikWaarde), "n", Keuze(kTestament) == "j" && Keuze(kVerdeling) == "j");
  PrintLegatenLangstlevende();
  PrintInbrengLangstlevende();
  PrintBuffer();
}

void PrintLegatenLangstlevende() {
  PrintLegeRegel();
  // Refused legacies count too. With only a refused legacy of 5,000 the answer is yes, its table
  // is printed with the mark " X ", and the total of refused legacies follows at the end.
  const std::int64_t legaten = static_cast<std::int64_t>(Teller(T::VrijVanRecht)) + Teller(T::NietVrij) +
                               Teller(T::LegatenAnderen) + Teller(T::GeweigerdNalatenschap) +
                               Teller(T::GeweigerdAnderen);
  PrintRegel("e_Heeft deze verkrijger een of meer legaten ");
  JaNee(" _gekregen van de overledene?", legaten != 0);
  if (legaten == 0) {
    PrintTweeKolommen("", CursiefTekst("Ga naar 4g/4h"), Kolom4);
    PrintBuffer();
    return;
  }
  if (static_cast<std::int64_t>(Teller(T::LegatenNalatenschap)) + Teller(T::GeweigerdNalatenschap) != 0) {
    PrintLegeRegel();
    PrintRegel(" _Legaten ten laste van de nalatenschap");
    for (int i = 1; i <= 10; ++i) {
      const ConstRecordView l = Aangifte().LegatenNalatenschapTabel.entry(i);
      if (Getal(l, Legaat::Bedrag) <= 0) continue;
      // The free-of-tax mark stands inside the marked field, the refusal mark behind it. The
      // asterisk and the X return in the labels of the totals below, which makes those labels the
      // legend for the marks.
      PrintTekstGemarkeerdBedrag(" _" +
                                     GemarkeerdVeld(VeldTekst<40>(l, Legaat::Tekst) +
                                                        LegaatVrijMerk(Antwoord(l, Legaat::Vrij)),
                                                    40) +
                                     LegaatGeweigerdMerk(Antwoord(l, Legaat::Geweigerd)),
                                 Kolom3, Getal(l, Legaat::Bedrag));
    }
  }
  if (static_cast<std::int64_t>(Teller(T::LegatenAnderen)) + Teller(T::GeweigerdAnderen) != 0) {
    PrintLegeRegel();
    PrintRegel(" _Legaten ten laste van andere verkrijgers");
    for (int i = 1; i <= 10; ++i) {
      const ConstRecordView l = Aangifte().LegatenAndereVerkrijgersTabel.entry(i);
      if (Getal(l, LegaatAnder::Bedrag) <= 0) continue;
      PrintTekstGemarkeerdBedrag(" _" + GemarkeerdVeld(VeldTekst<40>(l, LegaatAnder::Tekst), 40) +
                                     LegaatGeweigerdMerk(Antwoord(l, LegaatAnder::Geweigerd)),
                                 Kolom3, Getal(l, LegaatAnder::Bedrag));
      PrintTweeKolommen(" _" + VeldTekst<40>(l, LegaatAnder::Verkrijger),
                        GemarkeerdVeld(FiscaalNummerAfdruk(VeldTekst<10>(l, LegaatAnder::FiscaalNummer)), 15),
                        kWaarde);
    }
  }
  PrintLegeRegel();
  Bedrag("f_Totaalbedrag legaten vrij van recht *", Teller(T::VrijVanRecht));
  Bedrag(" _Totaalbedrag andere legaten", static_cast<std::int64_t>(Teller(T::NietVrij)) + Teller(T::LegatenAnderen));
  // Refused amounts have counters of their own and are left out of the two totals above; they get
  // a separate row, and only when there are any.
  const std::int64_t geweigerd = static_cast<std::int64_t>(Teller(T::GeweigerdNalatenschap)) + Teller(T::GeweigerdAnderen);
  if (geweigerd != 0) {
    PrintLegeRegel();
    PrintTekstBedrag(" _Totaalbedrag geweigerde legaten X", Kolom3, geweigerd);
  }
  PrintLegeRegel();
  PrintBuffer();
}

void PrintInbrengLangstlevende() {
  if (Teller(T::Inbreng) != 0) {
    PrintLegeRegel();
    PrintRegel(" _Legaten in te brengen in de nalatenschap");
    for (int i = 1; i <= 10; ++i) {
      const ConstRecordView b = Aangifte().InbrengTabel.entry(i);
      if (Getal(b, Inbreng::Bedrag) <= 0) continue;
      PrintTekstGemarkeerdBedrag(" _" + GemarkeerdVeld(VeldTekst<40>(b, Inbreng::Tekst), 40), Kolom3,
                                 Getal(b, Inbreng::Bedrag));
    }
  }
  PrintBuffer();
}
