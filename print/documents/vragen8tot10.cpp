/*
 * Prints questions 8 to 10: fictitious acquisitions, the two-stage will, and pensions and
 * annuities. PrintVraag8 picks its sub-questions by flag, or prints them all, and each
 * sub-question then answers itself again from flags, counters or collected lists. Details run
 * through the surviving partner first and then the acquirers of both lists, and the lowest-level
 * print routines drop items with a zero amount. Several sub-questions fill and read the one shared
 * returndata::Verkrijgerslijst, so each must collect and print before the next collects. Question
 * 10 differs in order: annuities come before pensions.
 */
#include "print/documents/vragen8tot10.h"

#include <functional>

#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/numberformatting.h"
#include "foundation/strtypes.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"
#include "returndata/records/sendlists.h"

using namespace documenten;
using returndata::ConstRecordView;
namespace P = returndata::TPersoonRec;

namespace {
constexpr int kWaarde = 38;
// AangifteKeuzes entries.
constexpr int kVoorwaarden = 2;
// Answer "j" leaves out the sub-questions that do not apply; anything else, an empty answer
// included, prints them. Some "Ga naar" references test for an explicit "n" instead, so an empty
// answer prints the question there without the reference.
constexpr int kFictiesOverslaan = 25;
constexpr int kPensioenBv = 28;
constexpr int kTweetraps = 30;
// AangifteTeksten entries.
constexpr int kDatumSchenkingPartner = 94;
constexpr int kDatumAkteWoning = 24;
constexpr int kRsinPensioenBv = 120;
constexpr int kNaamPensioenBv = 121;
constexpr int kVergoedingInwoning = 142;
// AangifteTellers offsets.
namespace T {
constexpr std::size_t PensioenenPartner = 552, SchenkingPartner = 816, VerzekeringenPartner = 828,
                      AandelenWaarde = 936, AandelenBetaald = 940, AandelenStijging = 944, Bezwaarde = 1296;
}
// The acquirer record.
namespace V {
// Byte offsets that fit together with the item sizes below: nine insurance payouts of 90 bytes
// from 4657 end at 5467, where SchenkingDatum starts, and five items of 53 bytes from 5908 end at
// 6173, where Bedingen starts. A changed size or count must be carried through here.
constexpr std::size_t Naam = 2, Persoon = 125, FiscaalNummer = 147, Geboortedatum = 158,
                      Verzekeringen = 4348, Uitkeringen = 4657, SchenkingDatum = 5467, SchenkingBedrag = 5485,
                      Leveringen = 5908, Bedingen = 6173, AandelenBetaald = 6442, AandelenWaarde = 6446,
                      AandelenStijging = 6450, PensioenBvNaam = 6458, PensioenBvRsin = 6499,
                      PartnerStatus = 9680, Verwachter = 9728, Pensioenen = 9748, PensioenAantal = 11441;
// The number k counts from 1 while the base lies one item earlier: entry 1 is at 7973 + 41 = 8014
// and entry 40 at 9613, ending at 9654, before PartnerStatus. Passing 0 would point in front of
// the table.
constexpr std::size_t OndernemingsItem(int k) { return 7973 + 41 * static_cast<std::size_t>(k); }
}  // namespace V
// An insurance payout (90 bytes).
namespace Verzekering {
constexpr std::size_t kSize = 90, Instantie = 0, Polis = 36, Bedrag = 72, Percentage = 80;
}
// Agreement items (53 bytes: 8f, 8g) and business-agreement items (41: 8h).
namespace Overeenkomst {
// The description is read as 40 characters and takes 41 bytes, which puts Waarde at 41; the next
// amount follows four bytes later.
constexpr std::size_t kSize = 53, Omschrijving = 0, Waarde = 41, Betaald = 45;
}
namespace BedrijfsItem {
constexpr std::size_t kSize = 41, Overgenomen = 0, Betaald = 4, Familielid = 12;
}
// An acquirer's periodic benefit (337 bytes) and the partner's (120).
namespace Uitkering {
// The acquirer's layout differs from the partner's below in size and in the order of the fields
// after the amount. For that reason both are first converted to a TUitkering, and one print
// routine serves them.
constexpr std::size_t kSize = 337, Polis = 36, Bedrag = 76, Soort = 108, Betaalwijze = 110, Start = 114,
                      Einde = 123, Merk = 132;
}
namespace UitkeringPartner {
constexpr std::size_t Polis = 36, Bedrag = 76, Merk = 92, Soort = 94, Betaalwijze = 96, Start = 98, Einde = 107;
}
// A business entry (1,535 bytes) and its totals entry 17.
namespace Onderneming {
// ApvTotaal has meaning for the totals entry 17 alone and is read only there, in question 8j. The
// other offsets are used on the ordinary business entries.
constexpr std::size_t InGebruik = 8, Overgedragen = 32, Betaald = 76, Naam = 843, FiscaalNummer = 884,
                      Rechtsvorm = 925, ApvTotaal = 140;
}
// The transferred dwelling (71 bytes) and a transferred asset (161 bytes).
namespace Woning {
constexpr std::size_t DatumAkte = 0, Marktwaarde = 9, Woz2010 = 17, WozOverlijden = 25, Blijvers = 61;
}
namespace Vermogen {
constexpr std::size_t Omschrijving = 0, DatumAfspraak = 80, Waarde = 89, Koopsom = 93, Geschonken = 97,
                      Schenkbelasting = 101, Overdrachtsbelasting = 105, Vruchtgebruik = 121, Deel2 = 129,
                      Vergoeding = 147;
}

void JaNee(const std::string& label, bool ja) { PrintJaNeeRegel(label, ja, Kolom4); }
void TekstRegel(const std::string& label, const std::string& waarde, int breedte) {
  PrintTweeKolommen(label, GemarkeerdVeld(waarde, breedte), kWaarde);
}
// Column 0 stands for "not given" and becomes Kolom4, so a real column 0 cannot be asked for. The
// 64-bit amount also accepts the totals of the collected list.
void Bedrag(const std::string& label, std::int64_t bedrag, int kolom = 0) {
  PrintTekstGemarkeerdBedrag(label, kolom ? kolom : Kolom4, bedrag);
}
void Verwijzing(const std::string& tekst, int kolom) { PrintTweeKolommen("", CursiefTekst(tekst), kolom); }
// "Print all": the additional questions that do not apply are printed too.
bool AllesAfdrukken() { return !KeuzeIs(kFictiesOverslaan, "j"); }
bool Vlag(int k) { return AanvullendeVraagVlag(k); }
std::string TekstNr(int n) { return Aangifte().AangifteTeksten.get(returndata::TekstNr{n}); }

// Cuts item i, counted from 1, out of a row of equal items. For the benefits that start at 9748
// and are 337 bytes long, item 2 starts at 9748 + 337 = 10085. There is no check on i here; the
// loops of the callers keep it within the table.
ConstRecordView Item(ConstRecordView rec, std::size_t begin, std::size_t grootte, int i) {
  return rec.slice(begin + grootte * static_cast<std::size_t>(i - 1), grootte);
}
std::string Naam3(ConstRecordView p) {
  return DataTekst(StrTypes::VoegNaamSamen(p.get(P::Voorletters), p.get(P::Tussenvoegsel), p.get(P::Achternaam)));
}

// The surviving partner as the details name it.
struct TPartner {
  // Ready-to-print copies, so that the partner can be passed to the same routines as an acquirer's
  // name, number and birth date.
  std::string Naam, FiscaalNummer, Geboortedatum;
};
// The name comes from its own helper, which fills the string by reference, and only then goes
// through DataTekst; number and birth date come from the person record. Callers first check
// PartnerVerkrijgerVlag, because nothing is tested here.
TPartner Partner() {
  TPartner p;
  NaamLangstlevendeAlsVerkrijger(p.Naam);
  p.Naam = DataTekst(p.Naam);
  const ConstRecordView r = Aangifte().Persoon(returndata::PersoonNr::Langstlevende);
  p.FiscaalNummer = DataTekst(r.get(P::BSN));
  p.Geboortedatum = DataTekst(r.get(P::Geboortedatum));
  return p;
}

// The acquirers the details walk: for k = 1..199 the first-list record and,
// when that one marks it in use, the second-list record of the same number.
void VoorElkeVerkrijger(const std::function<void(int lijst, int k, ConstRecordView v)>& doe) {
  // The callback also gets records that are not filled in, up to 398 calls in all (199 numbers,
  // two lists). Each callback must therefore recognise an empty record itself, which the item
  // routines do by their zero amount.
  for (int k = 1; k <= 199; ++k) {
    const ConstRecordView v = Aangifte().Verkrijger(0, k);
    doe(0, k, v);
    // The status is read from the first-list record, and the second-list record follows directly
    // behind it. Two people under the same number thus stay together on the form.
    if (Getal(v, V::PartnerStatus) >= 1) doe(1, k, Aangifte().Verkrijger(1, k));
  }
}
std::string VNaam(ConstRecordView v) { return VeldTekst<40>(v, V::Naam); }
std::string VFiscaal(ConstRecordView v) { return VeldTekst<10>(v, V::FiscaalNummer); }
std::string VGeboorte(ConstRecordView v) { return VeldTekst<10>(v, V::Geboortedatum); }

// ---- 8a/8b ----
void PrintVerzekeringsuitkering(const std::string& instantie, const std::string& polis, const std::string& naam,
                                const std::string& fiscaalNummer, long double percentage, std::int32_t bedrag) {
  // A zero amount marks an unused slot. The callers rely on this and pass all their slots without
  // a check.
  if (bedrag == 0) return;
  TekstRegel(" _Naam uitkeringsinstantie ", instantie, 40);
  PrintTweeKolommen(" _Polisnummer", LinksVeld(polis, 20), kWaarde);
  Bedrag(" _Bedrag van de uitkering", bedrag, kWaarde);
  PrintTweeKolommen(" _Wie heeft de uitkering gekregen", LinksVeld(naam, 40), kWaarde);
  PrintTweeKolommen(" _Burgerservicenummer verkrijger", LinksVeld(FiscaalNummerAfdruk(fiscaalNummer), 15), kWaarde);
  // The small threshold avoids an exact comparison with zero: 0.0005 counts as no percentage. The
  // number is formatted to a fixed width and then trimmed, so that no blanks come before it in the
  // field.
  if (percentage > 0.001L)
    PrintTweeKolommen(" _Voor welk percentage in IB belast",
                      LinksVeld(StrTypes::Trim(StrTypes::GetalMetKomma(static_cast<double>(percentage), 8, 4)) + "%",
                                15),
                      kWaarde);
  PrintLegeRegel();
}
void PrintVerzekeringen(ConstRecordView rec, std::size_t begin, const std::string& naam, const std::string& fiscaal) {
  // All nine slots are visited, because an empty slot may lie between filled ones. Name and number
  // belong to the acquirer and are repeated for each payout.
  for (int i = 1; i <= 9; ++i) {
    const ConstRecordView u = Item(rec, begin, Verzekering::kSize, i);
    PrintVerzekeringsuitkering(VeldTekst<35>(u, Verzekering::Instantie), VeldTekst<35>(u, Verzekering::Polis), naam,
                               fiscaal, Extended(u, Verzekering::Percentage), Getal(u, Verzekering::Bedrag));
  }
}

// ---- 8c ----
void PrintSchenkingRegels(const std::string& naam, const std::string& fiscaalNummer, const std::string& geboortedatum,
                          std::int32_t bedrag, const std::string& datum) {
  // Without a gift amount nothing is printed, even if a date is stored.
  if (bedrag == 0) return;
  TekstRegel(" _Verkrijger", naam, 40);
  TekstRegel(" _Geboortedatum", Datum(geboortedatum), 40);
  TekstRegel(" _Burgerservicenummer/RSIN", FiscaalNummerAfdruk(fiscaalNummer), 15);
  TekstRegel(" _Datum schenking", Datum(datum), 15);
  Bedrag(" _Bedrag schenking", bedrag);
  PrintLegeRegel();
}
void PrintSchenking180Dagen() {
  PrintRegel("c_Heeft de overledene of zijn echtgenoot of geregistreerd partner");
  // The answer comes from the counter, not from Vlag(4), which only decides whether the
  // sub-question is printed. With "print all" the question can therefore appear with "nee" and no
  // details.
  const bool ja = FictieTellers[4] != 0;
  JaNee(" _een schenking gedaan binnen 180 dagen v\xF3\xF3r het overlijden?", ja);
  if (ja) {
    PrintLegeRegel();
    // Two conditions: the partner must be an acquirer and the partner's own amount for fiction 4
    // must be filled. PrintSchenkingRegels then checks the gift amount once more.
    if (PartnerVerkrijgerVlag && Aangifte().FictiesPartner.get(4) != 0) {
      const TPartner p = Partner();
      PrintSchenkingRegels(p.Naam, p.FiscaalNummer, p.Geboortedatum, Teller(T::SchenkingPartner),
                           TekstNr(kDatumSchenkingPartner));
    }
    VoorElkeVerkrijger([](int lijst, int k, ConstRecordView v) {
      // This walk leaves out acquirers who are not in the return. Mind the argument order: number
      // first and list second, the reverse of Aangifte().Verkrijger.
      if (!VerkrijgerInAangifte(k, lijst)) return;
      PrintSchenkingRegels(VNaam(v), VFiscaal(v), VGeboorte(v), Getal(v, V::SchenkingBedrag),
                           VeldTekst<8>(v, V::SchenkingDatum));
    });
  }
  PrintBuffer();
}

// ---- 8d ----
void PersoonRegels(const std::string& kop, ConstRecordView p) {
  PrintRegel(kop);
  TekstRegel(" _Naam ", Naam3(p), 40);
  TekstRegel(" _Geboortedatum", Datum(DataTekst(p.get(P::Geboortedatum))), 15);
  TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(DataTekst(p.get(P::BSN))), 15);
  PrintLegeRegel();
}
// Works in stages, each of which can end the question: the flag, then the date and address of the
// dwelling, then the collected transfers. Amounts printed afterwards are partly from the dwelling
// record and partly totals over the collected list.
void PrintWoningOverdracht() {
  PrintLegeRegel();
  PrintRegel("d_Heeft de overledene tijdens zijn leven zijn woning verkocht of geschonken");
  JaNee(" _en mocht hij toch in deze woning blijven wonen?", Vlag(5));
  if (!Vlag(5)) {
    PrintBuffer();
    return;
  }
  const ConstRecordView w = Aangifte().WoningOverdracht.view();
  const std::string akte = VeldTekst<8>(w, Woning::DatumAkte);
  PrintLegeRegel();
  TekstRegel(" _Datum opmaken notari\xEBle akte", Datum(akte), 15);
  const ConstRecordView adres = Aangifte().Adres(returndata::AdresNr::Woning);
  namespace A = returndata::TAdresRec;
  TekstRegel(" _Adres",
             DataTekst(StrTypes::AdresRegel(adres.get(A::Straat), adres.get(A::Huisnummer), adres.get(A::Toevoeging))),
             40);
  TekstRegel(" _Postcode en plaats", PostcodePlaatsRegel(adres), 40);
  int eigenaars = 0, blijvers = 0;
  const int n = returndata::VerzamelWoningOverdrachten(eigenaars, blijvers);
  // Without collected transfers there are no amounts or persons to show, so the question ends
  // after the address.
  if (n == 0) {
    PrintBuffer();
    return;
  }
  // The list's columns: amount paid, remitted, gift tax and transfer tax.
  returndata::TelVerkrijgerslijstOp(n);
  // A reference to shared totals, valid for this question only because the line above has just
  // computed them over the n collected rows. Reading them before that call would show the sums of
  // an earlier list.
  const returndata::TVerkrijgerLijstTotalen& t = returndata::VerkrijgerslijstTotalen;
  Bedrag(" _WOZ-waarde woning op moment van overlijden", Getal(w, Woning::WozOverlijden));
  // The 2010 value matters only for a deed dated before 1 January 2010. The empty test goes first,
  // so that a missing date is not compared; a deed of 31122009 gets the line, one of 01012010 does
  // not.
  if (!akte.empty() && StrTypes::DatumEerder(akte, "01012010"))
    Bedrag(" _WOZ-waarde in 2010", Getal(w, Woning::Woz2010));
  Bedrag(" _Marktwaarde op moment van overdracht", Getal(w, Woning::Marktwaarde));
  TekstRegel(" _Datum notari\xEBle akte van overdracht", Datum(Tekst(kDatumAkteWoning)), 15);
  JaNee(" _Betaalde overledene zakelijke vergoeding voor inwoning", TekstNr(kVergoedingInwoning) == "j");
  // No stored answer exists for this line; it follows from the total paid. A total of 50,000 gives
  // "ja" with that amount below it, a total of 0 gives "nee" with 0.
  JaNee(" _Is er destijds betaald voor de woning?", t.Kolom1 != 0);
  Bedrag(" _Voor de woning afgesproken te betalen bedrag", t.Kolom1);
  Bedrag(" _Kwijtgescholden bedrag", t.Kolom2);
  Bedrag(" _Betaalde schenkbelasting over verkochte/geschonken woning", t.Kolom3);
  Bedrag(" _Betaalde overdrachtsbelasting over verkochte/geschonken woning", t.Kolom4);
  PrintLegeRegel();
  PrintBuffer();
  const auto& lijst = returndata::Verkrijgerslijst;
  // Two passes over the same list put all buyers before all residents. Mark "e" selects rows whose
  // second person is printed, mark "j" rows whose first person is printed, so mark and person
  // field belong together.
  for (int i = 1; i <= lijst.Aantal(); ++i)
    if (lijst[i].Tekst1 == "e")
      PersoonRegels(" _De persoon die de woning kocht of kreeg:", returndata::PersoonView(lijst[i].Persoon2));
  for (int i = 1; i <= lijst.Aantal(); ++i)
    if (lijst[i].Tekst1 == "j")
      PersoonRegels(" _De persoon die in de woning mag blijven wonen:", returndata::PersoonView(lijst[i].Persoon));
  // With no resident counted, the form still needs an explicit "nee"; otherwise the persons
  // printed above are the answer.
  if (Getal(w, Woning::Blijvers) == 0) {
    PrintLegeRegel();
    JaNee(" _Mag iemand anders na het overlijden in de woning blijven wonen?", false);
  }
  PrintBuffer();
}

// ---- 8e ----
void PersoonRegels8e(const std::string& naamLabel, ConstRecordView p) {
  TekstRegel(naamLabel, Naam3(p), 40);
  TekstRegel(" _Geboortedatum", Datum(DataTekst(p.get(P::Geboortedatum))), 15);
  TekstRegel(" _Burgerservicenummer/RSIN", FiscaalNummerAfdruk(DataTekst(p.get(P::BSN))), 15);
}
void PrintVermogensOverdracht() {
  PrintLegeRegel();
  PrintRegel("e_Heeft de overledene andere vermogensbestanddelen dan zijn woning verkocht");
  JaNee(" _of geschonken en ontving hij daarvan toch de opbrengsten?", Vlag(6));
  // The collector runs only if the flag is set, since the left side is tested first. It fills the
  // shared list that the loop below reads, so it cannot be left out when the flag is already
  // known.
  if (!Vlag(6) || returndata::VerzamelVermogensOverdrachten() < 1) {
    PrintBuffer();
    return;
  }
  const auto& lijst = returndata::Verkrijgerslijst;
  for (int i = 1; i <= 12; ++i) {
    const ConstRecordView r = Aangifte().VermogensOverdrachtTabel.entry(i);
    // An entry needs a value and a positive sum of the two parts. The sum is taken in 64 bits
    // because two amounts of 1,500,000,000 make 3,000,000,000, more than a 32-bit integer holds.
    if (Getal(r, Vermogen::Waarde) <= 0 ||
        static_cast<std::int64_t>(Getal(r, Vermogen::Vruchtgebruik)) + Getal(r, Vermogen::Deel2) <= 0)
      continue;
    PrintLegeRegel();
    TekstRegel(" _Vermogensbestanddeel", VeldTekst<79>(r, Vermogen::Omschrijving), 40);
    TekstRegel(" _Datum afspraak", Datum(VeldTekst<8>(r, Vermogen::DatumAfspraak)), 15);
    Bedrag(" _Waarde vermogensbestanddeel overlijdensdatum", Getal(r, Vermogen::Waarde));
    JaNee(" _Betaalde overledene zakelijke vergoeding voor gebruik?", Antwoord(r, Vermogen::Vergoeding) == "j");
    JaNee(" _Heeft de ontvanger hiervoor betaald?", Getal(r, Vermogen::Koopsom) > 0);
    Bedrag(" _Afgesproken te betalen bedrag", Getal(r, Vermogen::Koopsom));
    Bedrag(" _Daarvan geschonken", Getal(r, Vermogen::Geschonken));
    Bedrag(" _Betaalde schenkbelasting", Getal(r, Vermogen::Schenkbelasting));
    Bedrag(" _Betaalde overdrachtsbelasting", Getal(r, Vermogen::Overdrachtsbelasting));
    // List row i is taken to belong to table entry i. Entries beyond the end of the list keep
    // their amounts on the form but get no persons, and the index stays within the list.
    if (i > lijst.Aantal()) continue;
    PersoonRegels8e(" _Naam ontvanger ", returndata::PersoonView(lijst[i].Persoon2));
    // The usufructuary is named only when that part has an amount; an entry that qualified through
    // the other part alone shows just the recipient.
    if (Getal(r, Vermogen::Vruchtgebruik) != 0) {
      PrintLegeRegel();
      PersoonRegels8e(" _Naam vruchtgebruiker ", returndata::PersoonView(lijst[i].Persoon));
    }
  }
  PrintBuffer();
}

// ---- 8f, 8g, 8h: one item with its person. ----
void ItemPersoon(const std::string& naamLabel, const std::string& bsnLabel, const std::string& naam,
                 const std::string& fiscaalNummer, const std::string& geboortedatum) {
  // The birth date separates people from institutions. Without one the labels passed in are
  // ignored and the fixed institution labels are used, so a caller must not pass an empty date for
  // a person.
  if (!geboortedatum.empty()) {
    TekstRegel(naamLabel, naam, 40);
    TekstRegel(bsnLabel, FiscaalNummerAfdruk(fiscaalNummer), 15);
    TekstRegel(" _Geboortedatum", Datum(geboortedatum), 15);
  } else {
    TekstRegel(" _Naam instelling", naam, 40);
    TekstRegel(" _RSIN instelling", FiscaalNummerAfdruk(fiscaalNummer), 15);
  }
}
// Prints one item of 8f. It has the signature of TItemRoutine, so that PrintItems can call it for
// partner and acquirers alike; the zero value marks an empty item.
void PrintVerkoopItem(ConstRecordView item, const std::string& naam, const std::string& fiscaal,
                      const std::string& geboorte) {
  if (Getal(item, Overeenkomst::Waarde) == 0) return;
  PrintLegeRegel();
  TekstRegel(" _Omschrijving vermogensbestanddeel", VeldTekst<40>(item, Overeenkomst::Omschrijving), 40);
  Bedrag(" _Waarde bij overlijden", Getal(item, Overeenkomst::Waarde));
  Bedrag(" _Tegenprestatie", Getal(item, Overeenkomst::Betaald));
  ItemPersoon(" _Naam rechthebbende", " _Burgerservicenummer", naam, fiscaal, geboorte);
  PrintBuffer();
}
// Same record layout as the 8f item, but with other labels and with the blank line after the block
// instead of before it.
void PrintGemeenschapItem(ConstRecordView item, const std::string& naam, const std::string& fiscaal,
                          const std::string& geboorte) {
  if (Getal(item, Overeenkomst::Waarde) == 0) return;
  TekstRegel(" _Omschrijving vermogensbestanddeel", VeldTekst<40>(item, Overeenkomst::Omschrijving), 40);
  Bedrag(" _Waarde bij overlijden", Getal(item, Overeenkomst::Waarde));
  Bedrag(" _Eventueel betaalde vergoeding", Getal(item, Overeenkomst::Betaald));
  ItemPersoon(" _Verkrijger vermogensbestanddeel", " _Burgerservicenummer", naam, fiscaal, geboorte);
  PrintLegeRegel();
  PrintBuffer();
}
// Reads the 41-byte layout and not the 53-byte one, so it must not be given to PrintItems, which
// steps by the larger size. PrintBedrijfsOvereenkomsten calls it directly, once for each person
// and business.
void PrintBedrijfsItem(ConstRecordView item, const std::string& naam, const std::string& fiscaal,
                       const std::string& geboorte) {
  if (Getal(item, BedrijfsItem::Overgenomen) == 0) return;
  // The stored value is a number, and anything from 1 up counts as a family member.
  JaNee(" _Overeenkomst gesloten met familielid overledene/partner", Getal(item, BedrijfsItem::Familielid) >= 1);
  PrintLegeRegel();
  Bedrag(" _Overgenomen deel", Getal(item, BedrijfsItem::Overgenomen));
  Bedrag(" _Eventueel betaalde vergoeding", Getal(item, BedrijfsItem::Betaald));
  ItemPersoon(" _Verkrijger (deel) onderneming", " _Burgerservicenummer (BSN)", naam, fiscaal, geboorte);
  PrintLegeRegel();
  PrintBuffer();
}
using TItemRoutine = void (*)(ConstRecordView, const std::string&, const std::string&, const std::string&);
// The five items of the partner's block and of every acquirer (from offset).
void PrintItems(TItemRoutine routine, const returndata::RecordTable<returndata::TLeveringRec::kSize, 5>& partner,
                std::size_t offset) {
  // The partner's items lie in a table of their own, the acquirers' items inside their records
  // from the given offset. For 8f that is 5908, with the second item at 5961. Unused items are
  // passed along too and are dropped by the routine.
  if (PartnerVerkrijgerVlag) {
    const TPartner p = Partner();
    for (int i = 1; i <= 5; ++i) routine(partner.entry(i), p.Naam, p.FiscaalNummer, p.Geboortedatum);
  }
  VoorElkeVerkrijger([&](int, int, ConstRecordView v) {
    for (int i = 1; i <= 5; ++i) routine(Item(v, offset, Overeenkomst::kSize, i), VNaam(v), VFiscaal(v), VGeboorte(v));
  });
}

void PrintVerkoopOvereenkomsten() {
  PrintRegel("f_Heeft de overledene een overeenkomst gesloten waarin stond");
  PrintRegel(" _dat die een vermogensbestanddeel verkocht aan iemand");
  JaNee(" _die dit pas na het overlijden krijgt?", Vlag(7));
  // The flag gives both the answer and the decision to walk the items, so a "nee" never has
  // details below it.
  if (Vlag(7)) PrintItems(PrintVerkoopItem, Aangifte().LeveringsplichtPartner, V::Leveringen);
  PrintBuffer();
}

void PrintGemeenschapOvereenkomsten() {
  PrintRegel("g_Had de overledene een overeenkomst gesloten met iemand waardoor hun");
  PrintRegel(" _gezamenlijke bezittingen en schulden, na het overlijden volledig in het");
  JaNee(" _bezit van de ander komen?", Vlag(8));
  PrintRegel(" _" + CursiefTekst("Het gaat hier niet om ondernemingsvermogen."));
  PrintLegeRegel();
  if (Vlag(8)) PrintItems(PrintGemeenschapItem, Aangifte().BedingPartner, V::Bedingen);
  PrintBuffer();
}

// Entries 11 to 20 are left out, among them totals entry 17, which is no business of its own. The
// loop over 1 to 40 thus handles 30 entries.
bool IsBedrijfsregel(int k) { return (k >= 1 && k <= 10) || (k >= 21 && k <= 40); }

void PrintBedrijfsOvereenkomsten() {
  PrintRegel("h_Had de overledene voor het ondernemingsvermogen een overeenkomst");
  JaNee(" _gesloten met verblijvings-, toedelings- of overnemingsbeding?", Vlag(20));
  if (Vlag(20)) {
    for (int k = 1; k <= 40; ++k) {
      if (!IsBedrijfsregel(k)) continue;
      const ConstRecordView o = Aangifte().OndernemingTabel.entry(k);
      if (Getal(o, Onderneming::InGebruik) == 0) continue;
      // Looks ahead whether anyone took over part of this business. Without this pass the name,
      // legal form and amounts of the business would be printed with no acquirer below them.
      bool iets = PartnerVerkrijgerVlag &&
                  Getal(Aangifte().OndernemingsbedingPartner.entry(k), BedrijfsItem::Overgenomen) > 0;
      VoorElkeVerkrijger([&](int, int, ConstRecordView v) {
        // The flag is only ever set here, so one hit is enough, whatever the records after it
        // contain.
        if (Getal(v.slice(V::OndernemingsItem(k), BedrijfsItem::kSize), BedrijfsItem::Overgenomen) > 0) iets = true;
      });
      if (!iets) continue;
      TekstRegel(" _Naam onderneming", VeldTekst<40>(o, Onderneming::Naam), 40);
      TekstRegel(" _BSN of RSIN onderneming",
                 StrTypes::FiscaalNummerOpmaak(VeldTekst<40>(o, Onderneming::FiscaalNummer)), 40);
      TekstRegel(" _Rechtsvorm onderneming", VeldTekst<40>(o, Onderneming::Rechtsvorm), 40);
      Bedrag(" _Waarde overgedragen deel van de onderneming", Getal(o, Onderneming::Overgedragen));
      Bedrag(" _Hiervoor betaald bedrag", Getal(o, Onderneming::Betaald));
      if (PartnerVerkrijgerVlag) {
        const TPartner p = Partner();
        PrintBedrijfsItem(Aangifte().OndernemingsbedingPartner.entry(k), p.Naam, p.FiscaalNummer, p.Geboortedatum);
      }
      // Second walk over the same acquirers, this time to print. PrintBedrijfsItem passes over
      // those without a share in this business.
      VoorElkeVerkrijger([&](int, int, ConstRecordView v) {
        PrintBedrijfsItem(v.slice(V::OndernemingsItem(k), BedrijfsItem::kSize), VNaam(v), VFiscaal(v), VGeboorte(v));
      });
      PrintBuffer();
    }
  }
  PrintBuffer();
}

// ---- 8i ----
void PrintPensioenBVRegels(const std::string& naam, const std::string& fiscaal, const std::string& geboorte,
                           const std::string& bv, const std::string& rsin, std::int32_t waarde, std::int32_t betaald,
                           std::int32_t stijging) {
  // The value of the shares decides: an amount paid or an increase without a value is not printed.
  if (waarde == 0) return;
  PrintLegeRegel();
  TekstRegel(" _Naam aandeelhouder", naam, 40);
  TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(fiscaal), 15);
  TekstRegel(" _Geboortedatum", Datum(geboorte), 15);
  TekstRegel(" _Naam pensioen-bv of nv", bv, 40);
  TekstRegel(" _RSIN pensioen-bv of nv", rsin, 15);
  Bedrag(" _Waarde van de aandelen", waarde);
  Bedrag(" _Bedrag dat aandeelhouder betaald heeft?", betaald);
  Bedrag(" _Waardestijging door vrijvallen van pensioenrechten?", stijging);
  PrintBuffer();
}
void PrintPensioenBV() {
  PrintRegel("i_Had de overledene recht op een pensioenuitkering, lijfrente-uitkering");
  PrintRegel(" _of andere periodieke uitkering omdat een bv of nv verplichtingen");
  JaNee(" _tegenover hem had?", Vlag(9));
  if (!Vlag(9)) {
    PrintBuffer();
    return;
  }
  PrintLegeRegel();
  // The follow-up question needs either a counted case or the stored answer "j". With "j" and a
  // counter of zero the question is printed and answered "nee", because the answer below looks at
  // the counter alone.
  if (FictieTellers[9] == 0 && !KeuzeIs(kPensioenBv, "j")) {
    PrintBuffer();
    return;
  }
  PrintRegel(" _Was een familielid van de overledene of zijn partner eigenaar van");
  const bool ja = FictieTellers[9] != 0;
  JaNee(" _de aandelen of winstbewijzen van deze bv of nv?", ja);
  if (ja) {
    // The partner's data is spread over text entries and counters, while the acquirers have it in
    // their records. The shared print routine takes loose values for that reason.
    if (PartnerVerkrijgerVlag) {
      const TPartner p = Partner();
      PrintPensioenBVRegels(p.Naam, p.FiscaalNummer, p.Geboortedatum, Tekst(kNaamPensioenBv), Tekst(kRsinPensioenBv),
                            Teller(T::AandelenWaarde), Teller(T::AandelenBetaald), Teller(T::AandelenStijging));
    }
    VoorElkeVerkrijger([](int, int, ConstRecordView v) {
      PrintPensioenBVRegels(VNaam(v), VFiscaal(v), VGeboorte(v), VeldTekst<40>(v, V::PensioenBvNaam),
                            VeldTekst<38>(v, V::PensioenBvRsin), Getal(v, V::AandelenWaarde),
                            Getal(v, V::AandelenBetaald), Getal(v, V::AandelenStijging));
    });
  }
  PrintBuffer();
}

// ---- 8j, 8k ----
void PrintAPV() {
  // Refills the shared list, so the rows of 8d or 8e are gone from here on. The returned count
  // limits the loop below.
  const int n = returndata::VerzamelAPV();
  PrintLegeRegel();
  const auto& lijst = returndata::Verkrijgerslijst;
  for (int i = 1; i <= n; ++i) {
    const auto& e = lijst[i];
    // A row without an amount for the deceased's share is passed over; the other rows still
    // follow.
    if (e.Bedrag1 == 0) continue;
    TekstRegel(" _Naam APV", DataTekst(e.Tekst1), 40);
    TekstRegel(" _RSIN/Fiscaal identificatienummer", DataTekst(e.FiscaalNummer), GetalLengte);
    TekstRegel(" _Rechtsvorm APV", DataTekst(e.Tekst2), 40);
    TekstRegel(" _Landcode APV", DataTekst(e.Tekst3), 4);
    Bedrag(" _Waarde aandeel overledene in APV", e.Bedrag1);
  }
  PrintBuffer();
}
void PrintAPVVraag() {
  PrintKop1(" _Afgezonderd particulier vermogen");
  PrintRegel("j_Had de overledene of zijn echtgenoot of geregistreerd partner een aandeel");
  // The answer rests on the total in entry 17 and not on the flag that brought the question onto
  // the form.
  const bool ja = Getal(Aangifte().OndernemingTabel.entry(17), Onderneming::ApvTotaal) != 0;
  JaNee(" _in of een recht op een afgezonderd particulier vermogen (APV)?", ja);
  if (ja)
    PrintAPV();
  else if (KeuzeIs(kFictiesOverslaan, "n"))
    Verwijzing("Ga naar 8k", Kolom4);
  PrintBuffer();
}
void PrintBovenmatigeRente(int n) {
  const auto& lijst = returndata::Verkrijgerslijst;
  for (int i = 1; i <= n; ++i) {
    const auto& e = lijst[i];
    TekstRegel(" _Werkelijk betaalde rentepercentage", DataTekst(e.Tekst1), GetalLengte);
    // Both "s" and "S" mean compound interest; anything else, an empty text included, is printed
    // as simple interest.
    TekstRegel(" _Enkelvoudig/samengesteld",
               e.Tekst2 == "s" || e.Tekst2 == "S" ? "Samengesteld" : "Enkelvoudig", GetalLengte);
    JaNee(" _Is er sprake van variabele rente?", e.Tekst3 == "j");
    PrintLegeRegel();
  }
  PrintBuffer();
}
void PrintBovenmatigeRenteVraag() {
  PrintKop1(" _Bovenmatige rente");
  PrintRegel("k_Is er sprake van bovenmatige rente over schulden die de overledene");
  // Collecting comes before the answer, because the number of rows found is the answer. The same
  // rows are printed next, so no other collector may run in between.
  const int n = returndata::VerzamelBovenmatigeRente();
  JaNee(" _had aan de erfgenamen?", n > 0);
  if (n > 0)
    PrintBovenmatigeRente(n);
  else if (AllesAfdrukken())
    Verwijzing("Ga naar vraag 9", Kolom4 - 2);
  PrintBuffer();
}

// ---- 9 ----
void PrintVerwachter(ConstRecordView p, std::int32_t bedrag) {
  // An amount of zero means that this person is not an heir in expectancy. The caller can
  // therefore offer every acquirer.
  if (bedrag == 0) return;
  PrintLegeRegel();
  const std::string geboorte = DataTekst(p.get(P::Geboortedatum));
  // A birth date means a person, with initials and prefix in the name. An institution has its full
  // name in the surname field, so that field alone is printed.
  if (!geboorte.empty()) {
    TekstRegel("c_Naam verwachter", Naam3(p), 40);
    TekstRegel(" _Geboortedatum", Datum(geboorte), 15);
    TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(DataTekst(p.get(P::BSN))), 15);
  } else {
    TekstRegel("c_Naam verwachter", DataTekst(p.get(P::Achternaam)), 40);
    TekstRegel(" _RSIN", FiscaalNummerAfdruk(DataTekst(p.get(P::BSN))), 15);
  }
  Bedrag(" _Waarde die nu overgaat naar verwachter", bedrag);
  PrintBuffer();
}

// ---- 10 ----
TUitkering UitVerkrijger(ConstRecordView u) {
  // Brings the acquirer's record into the common form for PrintUitkering. Merk holds the answer to
  // whether the benefit also ends at the partner's death.
  TUitkering r;
  r.Soort = Antwoord(u, Uitkering::Soort);
  r.Bedrag = Getal(u, Uitkering::Bedrag);
  r.Polisnummer = VeldTekst<35>(u, Uitkering::Polis);
  r.Betaalwijze = Antwoord(u, Uitkering::Betaalwijze);
  r.TotOverlijdenPartner = Antwoord(u, Uitkering::Merk);
  r.EersteUitkering = VeldTekst<8>(u, Uitkering::Start);
  r.Einddatum = VeldTekst<8>(u, Uitkering::Einde);
  return r;
}
// The partner's benefit record: the payment kind is the answer at 96 and
// the partner mark the one at 92.
TUitkering UitPartner(ConstRecordView u) {
  TUitkering r;
  r.Soort = Antwoord(u, UitkeringPartner::Soort);
  r.Bedrag = Getal(u, UitkeringPartner::Bedrag);
  r.Polisnummer = VeldTekst<35>(u, UitkeringPartner::Polis);
  r.Betaalwijze = Antwoord(u, UitkeringPartner::Betaalwijze);
  r.TotOverlijdenPartner = Antwoord(u, UitkeringPartner::Merk);
  r.EersteUitkering = VeldTekst<8>(u, UitkeringPartner::Start);
  r.Einddatum = VeldTekst<8>(u, UitkeringPartner::Einde);
  return r;
}
void PrintUitkeringen(ConstRecordView v, const std::string& soort) {
  // Passes all five slots; PrintUitkering keeps those of the requested kind with an amount. That
  // lets question 10 call this twice, for "l" and for "p", on the same record.
  for (int i = 1; i <= 5; ++i)
    PrintUitkering(UitVerkrijger(Item(v, V::Pensioenen, Uitkering::kSize, i)), soort, VNaam(v), VFiscaal(v),
                   VGeboorte(v));
}

}  // namespace

// Flags 1 to 16 come from the array, and 20 is a separate flag for the business agreements. Other
// numbers give false, which also keeps the index within the range used here.
bool AanvullendeVraagVlag(int k) {
  if (k >= 1 && k <= 16) return FictieAanwezig[k];
  if (k == 20) return OndernemingsbedingAanwezig;
  return false;
}

void PrintVraag8Verzekeringen() {
  PrintKop1(" _Verzekeringen");
  PrintRegel("a_Heeft de overledene een levens- of ongevallenverzekering afgesloten en");
  PrintRegel(" _wordt als gevolg van het overlijden de verzekeringsuitkering in \xE9\xE9n keer");
  const bool ja = FictieTellers[1] != 0;
  JaNee(" _aan iemand uitbetaald?", ja);
  // On "nee" the reference is to 8c, as part b is asked only about an existing insurance. That is
  // also why b can be printed with a fixed "ja" further on.
  if (!ja) {
    if (KeuzeIs(kFictiesOverslaan, "n")) Verwijzing("Ga naar 8c", Kolom4);
    PrintBuffer();
    return;
  }
  PrintLegeRegel();
  JaNee("b_Wordt de overledene genoemd als verzekerde?", true);
  PrintLegeRegel();
  PrintLegeRegel();
  // The total is checked first, so that an untouched table is not walked. The partner's payouts
  // come before those of the acquirers.
  if (PartnerVerkrijgerVlag && Teller(T::VerzekeringenPartner) != 0) {
    const TPartner p = Partner();
    for (int i = 1; i <= 9; ++i) {
      const ConstRecordView u = Aangifte().LevensverzekeringenPartner.entry(i);
      PrintVerzekeringsuitkering(VeldTekst<35>(u, Verzekering::Instantie), VeldTekst<35>(u, Verzekering::Polis),
                                 p.Naam, p.FiscaalNummer, Extended(u, Verzekering::Percentage),
                                 Getal(u, Verzekering::Bedrag));
    }
  }
  // Walks the lists in the same order as VoorElkeVerkrijger, with a check of each person's
  // insurance total before the nine slots are opened.
  for (int k = 1; k <= 199; ++k) {
    const ConstRecordView v = Aangifte().Verkrijger(0, k);
    if (Getal(v, V::Verzekeringen) > 0) PrintVerzekeringen(v, V::Uitkeringen, VNaam(v), VFiscaal(v));
    if (Getal(v, V::PartnerStatus) >= 1) {
      const ConstRecordView w = Aangifte().Verkrijger(1, k);
      if (Getal(w, V::Verzekeringen) > 0) PrintVerzekeringen(w, V::Uitkeringen, VNaam(w), VFiscaal(w));
    }
  }
  PrintBuffer();
}

void PrintVraag8() {
  PrintKop2("8 Aanvullende vragen");
  // The settlement clause from question 1, choice "a", counts as an agreement in its own right. It
  // makes the question apply even when none of the flags is set.
  const bool gemeenschap = PartnerVlag && KeuzeIs(kVoorwaarden, "a");
  bool van_toepassing = gemeenschap;
  // Flags 2 and 3 are missing on purpose from this list, since PrintVraag10 handles them. A flag
  // added to a sub-question below must be added here too, or the opening answer could be "nee"
  // above a filled sub-question.
  for (int k : {1, 4, 5, 6, 7, 8, 9, 20, 10, 11}) van_toepassing = van_toepassing || Vlag(k);
  PrintRegel(" _Heeft de overledene tijdens zijn leven afspraken gemaakt waardoor personen of");
  JaNee(" _instellingen na zijn dood vermogensbestanddelen van hem krijgen?", van_toepassing);
  if (van_toepassing) Verwijzing("Zie hierna", Kolom4);
  const bool alles = AllesAfdrukken();
  if (!van_toepassing && !alles) {
    PrintBuffer();
    return;
  }
  if (Vlag(1) || alles) PrintVraag8Verzekeringen();
  // The heading has its own condition, which must cover every sub-question under it. With flag 6
  // alone, the heading and 8e are printed and 8c and 8d are left out.
  if (Vlag(4) || Vlag(5) || Vlag(6) || alles) {
    PrintKop1(" _Schenkingen en voordelen uit verkoop of schenking");
    if (Vlag(4) || alles) PrintSchenking180Dagen();
    if (Vlag(5) || alles) PrintWoningOverdracht();
    if (Vlag(6) || alles) PrintVermogensOverdracht();
  }
  if (Vlag(7) || Vlag(8) || gemeenschap || Vlag(20) || Vlag(9) || alles) {
    PrintKop1(" _Overeenkomsten");
    if (Vlag(7) || alles) PrintVerkoopOvereenkomsten();
    if (Vlag(8) || gemeenschap || alles) PrintGemeenschapOvereenkomsten();
    if (Vlag(20) || alles) PrintBedrijfsOvereenkomsten();
    if (Vlag(9) || alles) PrintPensioenBV();
  }
  if (Vlag(10) || alles) PrintAPVVraag();
  if (Vlag(11) || alles) PrintBovenmatigeRenteVraag();
  PrintBuffer();
}

// Answer "j" opens parts b and c: first the person who made the will, then each heir in expectancy
// with an amount. Otherwise the question ends after part a.
void PrintVraag9() {
  PrintKop2("9 Tweetrapsmaking");
  PrintRegel("a_Had de overledene tijdens zijn leven een erfenis uit een");
  const bool ja = KeuzeIs(kTweetraps, "j");
  JaNee(" _tweetrapstestament?", ja);
  if (!ja) {
    if (KeuzeIs(kFictiesOverslaan, "n")) Verwijzing("Ga naar vraag 10", Kolom4 - 3);
    PrintBuffer();
    return;
  }
  PrintLegeRegel();
  PrintRegel("b_Wie heeft dat tweetrapstestament laten opmaken.");
  const ConstRecordView insteller = Aangifte().Persoon(returndata::PersoonNr::EerdereErflater);
  TekstRegel(" _Insteller", DataTekst(returndata::NaamPersoon(returndata::PersoonNr::EerdereErflater)), 40);
  const std::string bsn = DataTekst(insteller.get(P::BSN));
  if (!bsn.empty()) TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(bsn), 15);
  TekstRegel(" _Datum overlijden insteller", Datum(DataTekst(insteller.get(P::Overlijdensdatum))), 15);
  Bedrag(" _Waarde bij overlijden bezwaarde", Teller(T::Bezwaarde), kWaarde);
  if (PartnerVerkrijgerVlag)
    PrintVerwachter(Aangifte().Persoon(returndata::PersoonNr::Langstlevende), Aangifte().FictiesPartner.get(12));
  VoorElkeVerkrijger([](int, int, ConstRecordView v) {
    // The person data is embedded in the acquirer record, so a slice of it can be read with the
    // same fields as an entry of the person table, just as for the partner above.
    PrintVerwachter(v.slice(V::Persoon, P::kSize), Getal(v, V::Verwachter));
  });
  PrintBuffer();
}

// Prints in three stages: annuities of the acquirers, both kinds for the partner, then pensions of
// the acquirers. The letters b and c on the form follow from this, since PrintUitkering gives
// annuities b and pensions c.
void PrintVraag10() {
  const bool geldt = Vlag(2) || Vlag(3);
  PrintKop2("10 Pensioenen en lijfrenten");
  PrintRegel("a_Krijgt iemand door het overlijden een lijfrente- of pensioenuitkering");
  JaNee(" _of is deze uitkering door het overlijden verhoogd?", geldt);
  if (Vlag(3)) {
    PrintLegeRegel();
    for (int k = 1; k <= 199; ++k) {
      const ConstRecordView v = Aangifte().Verkrijger(0, k);
      if (Getal(v, V::PensioenAantal) > 0) {
        PrintUitkeringen(v, "l");
        PrintBuffer();
      }
      if (Getal(v, V::PartnerStatus) >= 1) {
        const ConstRecordView w = Aangifte().Verkrijger(1, k);
        if (Getal(w, V::PensioenAantal) > 0) {
          PrintUitkeringen(w, "l");
          PrintBuffer();
        }
      }
    }
  }
  if (PartnerVerkrijgerVlag && Teller(T::PensioenenPartner) != 0) {
    const TPartner p = Partner();
    // Two passes over the same ten records, annuities first. Each record is printed in one of them
    // at most.
    for (const bool lijfrente : {true, false}) {
      for (int i = 1; i <= 10; ++i) {
        const TUitkering u = UitPartner(Aangifte().PeriodiekeUitkeringenPartner.entry(i));
        // Any kind other than "l" falls in the second pass, so a partner's benefit without a kind
        // is treated as a pension.
        if (u.Bedrag == 0 || (u.Soort == "l") != lijfrente) continue;
        TUitkering als = u;
        // Sets the kind to the one of this pass. A record with an empty kind would otherwise be
        // refused by PrintUitkering, which compares the two; with "p" filled in it is printed
        // under c.
        als.Soort = lijfrente ? "l" : "p";
        PrintUitkering(als, als.Soort, p.Naam, p.FiscaalNummer, p.Geboortedatum);
        PrintLegeRegel();
        PrintBuffer();
      }
    }
  }
  // The second walk for the acquirers is needed to get the pensions behind all annuities. Here the
  // stored kind is not adjusted, so a benefit without a kind is not printed for them.
  for (int k = 1; k <= 199; ++k) {
    const ConstRecordView v = Aangifte().Verkrijger(0, k);
    if (Getal(v, V::PensioenAantal) > 0) {
      PrintLegeRegel();
      PrintUitkeringen(v, "p");
      PrintBuffer();
    }
    if (Getal(v, V::PartnerStatus) >= 1) {
      const ConstRecordView w = Aangifte().Verkrijger(1, k);
      if (Getal(w, V::PensioenAantal) > 0) {
        PrintUitkeringen(w, "p");
        PrintBuffer();
      }
    }
  }
  if (!geldt && AllesAfdrukken()) Verwijzing("Ga naar vraag 11", Kolom4 - 3);
  PrintBuffer();
}

void PrintUitkering(const TUitkering& u, const std::string& soort, const std::string& naam,
                    const std::string& fiscaalNummer, const std::string& geboortedatum) {
  // Filters on kind and amount, so callers may offer every slot of a record without looking into
  // it.
  if (u.Soort != soort || u.Bedrag == 0) return;
  const bool pensioen = soort == "p";
  PrintLegeRegel();
  // The first operand is made a std::string because two string literals cannot be joined with +.
  PrintRegel(std::string(pensioen ? "c" : "b") + "_Gegevens ontvanger " + (pensioen ? "pensioen" : "lijfrente") +
             "-uitkering");
  TekstRegel(" _Naam", naam, 40);
  TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(fiscaalNummer), 15);
  TekstRegel(" _Geboortedatum", Datum(geboortedatum), 15);
  TekstRegel(" _Polisnummer", u.Polisnummer, 40);
  TekstRegel(" _Datum eerste uitkering", Datum(u.EersteUitkering), 15);
  // With an end date, that date is printed, and the partner's death is added if marked "j".
  // Without one the benefit ends at death, but this is stated only if a first payment date is
  // known; otherwise the field stays empty.
  if (!u.Einddatum.empty()) {
    TekstRegel(" _De uitkering eindigt op datum ", Datum(u.Einddatum), 15);
    if (u.TotOverlijdenPartner == "j") TekstRegel("", "dan wel bij overlijden van de partner", 40);
  } else {
    TekstRegel(" _De uitkering eindigt", u.EersteUitkering.empty() ? "" : "Bij overlijden", 15);
  }
  // The one stored amount means something different for each payment kind: the surrender sum for
  // "a", the increase for "v" and the yearly gross amount for anything else. Exactly one of the
  // three lines is printed.
  if (u.Betaalwijze == "a")
    Bedrag(" _Als de uitkering is afgekocht, voor welk bedrag?", u.Bedrag);
  else if (u.Betaalwijze == "v")
    Bedrag(" _Als de uitkering omhoog gaat, met welk bedrag?", u.Bedrag);
  else
    Bedrag(" _Jaarlijks brutobedrag van de uitkering", u.Bedrag);
  PrintBuffer();
}
