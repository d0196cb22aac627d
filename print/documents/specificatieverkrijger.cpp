/*
 * Prints the details behind one acquirer's taxed acquisition, section by section, for an ordinary
 * acquirer or for the surviving partner. Both entry points fill a Bron with functions that fetch
 * an item by number, so the shared section printers can read either source at the same offsets
 * within an item. A section is printed when its total or counter, read from the acquirer's record
 * or the partner's counters, calls for it. Those totals are read and not added up here, so the
 * return must be calculated before printing. Both entry points end with LeegPaginaBuffer.
 */
#include "print/documents/specificatieverkrijger.h"

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/dates.h"
#include "foundation/numberformatting.h"
#include "foundation/strtypes.h"
#include "print/documents/detailregels.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"

using documenten::Aangifte;
using documenten::Antwoord;
using documenten::Datum;
using documenten::Getal;
using documenten::VeldTekst;
using returndata::ConstRecordView;

namespace {
// Where one statement's items lie: in the acquirer's record or in the
// partner's blocks.
struct Bron {
  // Each function takes an item number counted from 1. The two sources must keep the same layout
  // within an item, because the printers use fixed offsets without knowing where the item came
  // from.
  std::function<ConstRecordView(int)> legaat, legaatAnder, inbreng, verzekering, bezit, levering, beding;
  ConstRecordView woningDeel;
  // Selects the wording and the few tests that differ for the partner.
  bool partner;
};

// Items lie back to back and k starts at 1: legacy 3 begins at 566 + 102 * 2 = 770. With k = 0 the
// view would start one item before the list.
ConstRecordView Item(ConstRecordView r, std::size_t begin, std::size_t grootte, int k) {
  return r.slice(begin + grootte * static_cast<std::size_t>(k - 1), grootte);
}
// The letter that marks a refusal comes from the return itself, so it must not be replaced by a
// fixed answer.
bool Geweigerd(ConstRecordView item, std::size_t offset) {
  return Antwoord(item, offset) == Aangifte().WeigeringsLetter;
}

// Legacies from the estate (10 items of 102 bytes at 566).
// soort: 1 free of duty, 0 not free, -1 refused (any). The heading, when
// given, comes with the first item printed, so a section whose items are
// all refused leaves nothing behind.
bool PrintLegaten(const Bron& b, int soort, const char* kop = nullptr) {
  bool geprint = false;
  for (int k = 1; k <= 10; ++k) {
    const ConstRecordView l = b.legaat(k);
    // The partner's legacies count with any amount, an acquirer's above 0.
    if (b.partner ? Getal(l, 41) == 0 : Getal(l, 41) <= 0) continue;
    const bool geweigerd = Geweigerd(l, 65);
    // With soort -1 only refused items pass. Otherwise refused items drop out and the answer at 61
    // must agree with soort: for soort 0 an item with "j" gives true != false and is skipped, one
    // without "j" is printed.
    if (soort < 0 ? !geweigerd : geweigerd || (Antwoord(l, 61) == "j") != (soort == 1)) continue;
    if (!geprint && kop) PrintKop1(kop);
    PrintLegaatRegel(l);
    geprint = true;
  }
  return geprint;
}

// Legacies charged to other acquirers (10 items of 113 bytes at 1586).
void PrintLegatenAnderen(const Bron& b, bool geweigerd) {
  for (int k = 1; k <= 10; ++k) {
    const ConstRecordView l = b.legaatAnder(k);
    // The caller picks one side, refused or not, and prints the heading itself, so calling this
    // twice with opposite flags covers each positive item once.
    if (Getal(l, 93) <= 0 || Geweigerd(l, 111) != geweigerd) continue;
    PrintTekstBedrag(VeldTekst<40>(l, 0), Kolom3, Getal(l, 93));
    PrintRegel("Ten laste van " + VeldTekst<40>(l, 41) + " (" + FiscaalNummerAfdruk(VeldTekst<10>(l, 82)) + ")");
  }
}

void LegaatSectie(const Bron& b, const char* kop, int soort) {
  if (PrintLegaten(b, soort, kop)) PrintBuffer();
}

void PrintWoning(const Bron& b, int jaren, std::int64_t factor) {
  const ConstRecordView w = Aangifte().WoningOverdracht.view();
  const ConstRecordView d = b.woningDeel;
  // W reads the dwelling's record for the whole estate and D this person's share; in the value
  // table the first two columns come from W and the last from D.
  const auto W = [&](std::size_t n) -> std::int64_t { return Getal(w, n); };
  const auto D = [&](std::size_t n) -> std::int64_t { return Getal(d, n); };
  PrintKop1("Voortgezet vruchtgebruik woning");
  const std::string akte = VeldTekst<8>(w, 0);
  PrintTweeKolommen("Datum akte verkoop/schenking", Datum(akte), Kolom2);
  if (!b.partner) PrintTweeKolommen("Datum akte overdracht", Datum(akte), Kolom2);
  if (GemeenschapPriveVlag || Antwoord(w, 69) == "j") {
    PrintLegeRegel();
    PrintRegel(b.partner ? "Bij gemeenschap van goederen of bij overlijden langstlevende, kolom 2 =kolom 1 gedeeld door 2"
                         : "Bij gemeenschap van goederen of bij overlijden langstlevende, kolom 2 =kolom 1/2");
    PrintLegeRegel();
  }
  PrintTekstDrieGetallen("", "Werkelijk", Kolom2, "Erfenis", "Verkrijger");
  // The deed date picks the table: from 01-01-2010 on, one row with the value at death is enough,
  // while an earlier deed shows the transitional values first. The comparison needs DatumEerder
  // because the day comes first in the text, so "31122009" would sort after "01012010". Both
  // branches end with the same row, W(33), W(37) and D(42).
  if (!StrTypes::DatumEerder(akte, "01012010")) {
    PrintTekstDrieBedragen("WOZ-waarde bij overlijden", Kolom2, W(33), W(37), D(42));
  } else {
    PrintTekstDrieBedragen("WEV-waarde bij datum/verkoop", Kolom2, W(9), W(13), D(30));
    PrintTekstDrieBedragen(b.partner ? "WOZ-waarde 2010" : "WOZ-waarde 2010 ", Kolom2, W(17), W(21), D(34));
    PrintTekstDrieBedragen("WOZ-waarde bij overlijden", Kolom2, W(25), W(29), D(38));
    PrintRegel("In verband met overgangsrecht:");
    PrintTekstDrieBedragen("Waarde in verband met overgangsrecht", Kolom2, W(33), W(37), D(42));
  }
  // The letter "e" leads to the bare ownership calculation and "j" to the usufruct; with another
  // letter only the values above are printed. PrintOverigVermogen marks usufruct with "v" instead.
  const std::string soort = Antwoord(d, 0);
  if (soort == "e" && D(26) > 0) {
    const std::string ander = b.partner ? "ander" : "ander(en)";
    PrintTekstTweeBedragen("Af: Waarde vruchtgebruik " + ander, Kolom3, W(45), D(46));
    PrintMinStrepen(Kolom3, Kolom4);
    PrintTekstTweeBedragen("Waarde na vruchtgebruik " + ander, Kolom3, W(53), D(50));
    if (b.partner) PrintLegeRegel();
    // Without a purchase price the calculation stops at the value after usufruct. With one, the
    // price D(22) and interest D(54) are laid out as a sum giving D(58), which is set against
    // D(50) to end in D(62); all these amounts are read ready-made.
    if (D(18) > 0) {
      PrintTekstTweeBedragen("Koopsom", Kolom2, D(18), D(22));
      PrintTekstBedrag("Fictieve rente", Kolom3, D(54));
      PrintPlusStreep(Kolom3);
      PrintTekstBedrag("Fictieve koopsom", Kolom4, D(58));
      if (!b.partner && D(10) + D(14) > 0) {
        PrintTekstBedragNietNul("Betaald schenkingsrecht", Kolom4, D(10));
        PrintTekstBedragNietNul("Betaalde overdrachtsbelasting", Kolom4, D(14));
      }
      PrintMinStreep(Kolom4);
      PrintTekstBedragOfNihil("Waarde aangroei bloot eigendom", Kolom4, D(62));
    }
  }
  std::string vruchtgebruikers;
  // The number is mentioned only above one: 3 gives " (bij 3 vruchtgebruikers)", while 0 or 1
  // leaves the label plain.
  if (W(61) > 1) vruchtgebruikers = " (bij " + StrTypes::GetalStr(W(61)) + " vruchtgebruikers)";
  if (soort == "j") {
    PrintLegeRegel();
    PrintFictieveInkomsten(D(66), jaren, static_cast<long double>(factor));
    PrintTekstBedrag("Waarde vruchtgebruik" + vruchtgebruikers, Kolom4, D(70));
  }
  PrintBuffer();
}

void PrintOverigVermogen(const Bron& b, std::int64_t factor, std::int64_t totaal) {
  PrintKop1("Vruchtgebruik overig vermogen");
  int geteld = 0;
  for (int k = 1; k <= 12; ++k) {
    // Entry k of the estate's table and entry k of the person's share describe the same asset. The
    // letter in the share decides the layout, and an asset with neither "e" nor "v" is skipped and
    // not counted.
    const ConstRecordView e = Aangifte().VermogensOverdrachtTabel.entry(k);
    const ConstRecordView a = b.bezit(k);
    const std::string soort = Antwoord(a, 0);
    if (soort == "e") {
      PrintTekstBedrag(VeldTekst<79>(e, 0), Kolom2, Getal(e, 89));
      PrintTekstBedragNietNul("Waarde vruchtgebruik", Kolom2, Getal(e, 121));
      // The two addends stand 12 to the left of Kolom2, so that their sum can stand in Kolom2
      // below the asset's value.
      PrintTekstBedrag("Per saldo betaald", (Kolom2 - 12), Getal(e, 109));
      PrintTekstBedrag("Fictieve rente", (Kolom2 - 12), Getal(e, 113));
      PrintPlusStreep((Kolom2 - 12));
      PrintTekstBedrag("Fictieve koopsom", Kolom2, Getal(e, 117));
      PrintMinStreep(Kolom2);
      PrintTekstBedragOfNihil("Waarde bloot eigendom", Kolom3, Getal(a, 6));
      PrintLegeRegel();
      ++geteld;
    } else if (soort == "v") {
      PrintTekstBedrag(VeldTekst<79>(e, 0), Kolom2, Getal(e, 89));
      PrintTekstBedrag("Fictieve inkomsten hieruit (6 %)", Kolom2, Getal(a, 10));
      PrintTekstBedragOfNihil("Waarde vruchtgebruik (factor =" + StrTypes::GetalStr(factor) + ")", Kolom3,
                              Getal(a, 2));
      PrintLegeRegel();
      ++geteld;
    }
  }
  // A single item already shows its own result in Kolom3, so the total appears from two items on.
  // It is the caller's figure, not a sum of the lines printed.
  if (geteld > 1) {
    PrintPlusStreep(Kolom3);
    PrintTekstBedrag("Totaal", Kolom3, totaal);
  }
  PrintBuffer();
}
}  // namespace

void PrintSpecificatieVerkrijger(int groep, int index) {
  const ConstRecordView r = Aangifte().Verkrijger(groep, index);
  const auto R = [&](std::size_t n) -> std::int64_t { return Getal(r, n); };
  if (R(4174) == 0 && R(4222) == 0 && R(5565) == 0 && FictieTellers[16] == 0) return;
  // The initialisers follow the field order of Bron. The first seven share one type, so a swap
  // would compile and print the wrong list. The offsets are tied to the sizes: 566 + 10 * 102 =
  // 1586, where the next list starts.
  const Bron b{[r](int k) { return Item(r, 566, 102, k); },
               [r](int k) { return Item(r, 1586, 113, k); },
               [r](int k) { return Item(r, 2716, 55, k); },
               [r](int k) { return Item(r, 4657, 90, k); },
               [r](int k) { return Item(r, 5639, 18, k); },
               [r](int k) { return Item(r, 5908, 53, k); },
               [r](int k) { return Item(r, 6173, 53, k); },
               r.slice(5547, 92),
               false};

  if (R(4106) != 0) LegaatSectie(b, "Legaten vrij van recht", 1);
  if (R(4110) != 0) LegaatSectie(b, "Legaten niet vrij van recht", 0);
  if (R(4070) != 0) {
    PrintKop1("Legaten ten laste van andere verkrijgers");
    PrintLegatenAnderen(b, false);
    PrintBuffer();
  }
  if (R(5896) != 0) {
    PrintKop1("In te brengen");
    for (int k = 1; k <= 10; ++k) {
      // Offset and size repeat those given to inbreng in the Bron above; a change of layout has to
      // be made in both places. The same goes for the lists at 4657, 5908 and 6173 further down.
      const ConstRecordView i = Item(r, 2716, 55, k);
      if (Getal(i, 49) > 0) PrintTekstBedrag(VeldTekst<40>(i, 0), Kolom3, Getal(i, 49));
    }
    PrintBuffer();
  }
  if (R(13322) + R(13326) > 0) {
    PrintKop1("Geweigerde legaten");
    // No heading is passed because it is already printed and covers both kinds of refused legacy.
    PrintLegaten(b, -1);
    PrintLegatenAnderen(b, true);
    PrintBuffer();
  }
  if (R(9684) != 0) {
    PrintKop1("Levens- of ongevallenverzekering");
    for (int k = 1; k <= 9; ++k) {
      const ConstRecordView i = Item(r, 4657, 90, k);
      PrintTekstBedragNietNul(VeldTekst<35>(i, 0), Kolom2, Getal(i, 72));
    }
    PrintPlusStreep(Kolom2);
    PrintBedragOpKolom(Kolom2, R(4344));
    PrintBuffer();
  }
  if (R(9692) + R(9688) + R(13248) + R(13252) != 0) {
    PrintKop1("Lijfrenten en pensioenen");
    for (int k = 1; k <= 5; ++k) PrintUitkeringSpecificatie(Item(r, 9748, 337, k), k);
    PrintTekstBedrag("Af: Latente belastingschuld", Kolom3, R(11561));
    PrintMinStreep(Kolom3);
    PrintTekstBedrag("Fictieve verkrijging", Kolom3, R(11557));
    PrintBuffer();
  }
  // Offset 5565 lies inside the dwelling share: 5565 - 5547 = 18, the field PrintWoning reads as
  // D(18). A purchase price therefore brings up this section even when 9700 is zero.
  if (R(9700) != 0 || R(5565) >= 1) PrintWoning(b, static_cast<int>(R(4082)), R(11493));
  // The second test lets the section appear when the total is zero, so items worked out to nil can
  // still be shown.
  if (R(9704) != 0 || R(11565) != 0) PrintOverigVermogen(b, R(11493), R(9704));
  if (R(9708) != 0) {
    PrintKop1("Levering van zaken");
    for (int k = 1; k <= 5; ++k) PrintFictieveVerkrijgingItem(Item(r, 5908, 53, k));
    PrintBuffer();
  }
  if (R(9712) != 0) {
    PrintKop1("Overname/verblijvingsbeding");
    for (int k = 1; k <= 5; ++k) PrintFictieveVerkrijgingItem(Item(r, 6173, 53, k));
    PrintBuffer();
  }
  if (R(9716) != 0) {
    PrintKop1("Waardestijging vrijval pensioenuitkering");
    PrintPensioenBVVerkrijging(VeldTekst<40>(r, 6458), VeldTekst<38>(r, 6499), R(6446), Antwoord(r, 564), R(6438),
                               R(6454), R(6450), R(6442));
  }
  if (R(9740) != 0) PrintOverigeFictieveVerkrijgingen(R(9658), R(9676), R(11497), R(5900));
  LeegPaginaBuffer();
}

namespace {
// One of the partner's pension or annuity items (120 bytes).
void PrintPartnerUitkering(ConstRecordView u, int volgnummer) {
  // The number counts printed items rather than table positions, so white space comes only between
  // items and not before the first.
  if (volgnummer > 1) PrintKleineWitregel();
  const std::string woord = Antwoord(u, 94) == "l" ? "Lijfrente" : "Pensioen";
  PrintRegel(woord);
  const std::string instantie = VeldTekst<35>(u, 0);
  if (!instantie.empty()) PrintTweeKolommen("Uitkerende instantie ", instantie, Kolom2);
  PrintTweeKolommen("Polisnummer ", VeldTekst<39>(u, 36), Kolom2);
  const std::string start = VeldTekst<8>(u, 98);
  const std::string einde = VeldTekst<8>(u, 107);
  // The letter at 96 picks the form: "a" is a commuted benefit, where the start date serves as the
  // commutation date, "v" an increase, and the rest a yearly payment.
  if (Antwoord(u, 96) != "a") {
    PrintTweeKolommen(woord + " gaat in op", Datum(start), Kolom2);
    const std::int32_t duur = Getal(u, 88);
    const std::string kolom = StrTypes::GetalStr(Getal(u, 32));
    if (duur >= 1) {
      // The duration is stored in ten-thousandths of a year, so 125000 stands for 12.5 years.
      // Dividing by 10000.0 keeps the fraction, which an integer division would drop.
      const std::string jaren = StrTypes::TrimSpaties(StrTypes::GetalMetKomma(duur / 10000.0, 8, 4));
      PrintTweeKolommen("Eindigt na " + jaren + " jaren op", Datum(einde), Kolom2);
      PrintRegel(Antwoord(u, 92) == "j" ? "of bij overlijden (art. 6 UBSW " + kolom + "e kolom)"
                                        : "(art. 6 UBSW " + kolom + "e kolom)");
    } else if (!einde.empty() && einde == start) {
      PrintRegel("en eindigt dezelfde dag.");
    }
    PrintTekstTweeBedragen(Antwoord(u, 96) == "v" ? "Verhoging per jaar en gekapit.waarde"
                                                  : "Uitkering per jaar en gekapit.waarde",
                           Kolom2, Getal(u, 76), Getal(u, 84));
  } else {
    PrintTweeKolommen(woord + " afkoop op", Datum(start), Kolom2);
    PrintTekstBedrag("Bedrag afgekochte uitkering", Kolom3, Getal(u, 84));
    PrintBuffer();
  }
}
}  // namespace

void PrintSpecificatiePartner() {
  if (!PartnerVerkrijgerVlag) return;
  const auto& a = Aangifte();
  // T reads the general counters and F the partner's totals per kind of fictitious acquisition;
  // they take the place of the fixed record offsets that PrintSpecificatieVerkrijger tests.
  const auto T = [](std::size_t n) -> std::int64_t { return documenten::Teller(n); };
  const auto F = [&a](int k) -> std::int64_t { return a.FictiesPartner.get(k); };
  const Bron b{[&a](int k) { return a.LegatenPartner.entry(k); },
               [&a](int k) { return a.LegatenAnderenLangstlevende.entry(k); },
               [&a](int k) { return a.InTeBrengenLangstlevende.entry(k); },
               [&a](int k) { return a.LevensverzekeringenPartner.entry(k); },
               [&a](int k) { return a.FictieBezitLangstlevende.entry(k); },
               [&a](int k) { return a.LeveringenLangstlevende.entry(k); },
               [&a](int k) { return a.BedingPartner.entry(k); },
               a.WoningLangstlevende.view(),
               true};

  if (T(448) != 0) LegaatSectie(b, "Legaten vrij van recht", 1);
  if (T(452) != 0) LegaatSectie(b, "Legaten niet vrij van recht", 0);
  if (T(544) != 0) {
    PrintKop1("Legaten ten laste van andere verkrijgers");
    PrintLegatenAnderen(b, false);
    PrintBuffer();
  }
  if (T(244) != 0) {
    PrintKop1("In te brengen");
    for (int k = 1; k <= 10; ++k) {
      const ConstRecordView i = b.inbreng(k);
      if (Getal(i, 49) > 0) PrintTekstBedrag(VeldTekst<40>(i, 0), Kolom3, Getal(i, 49));
    }
    PrintBuffer();
  }
  if (T(404) + T(408) > 0) {
    PrintKop1("Geweigerde legaten");
    PrintLegaten(b, -1);
    PrintLegatenAnderen(b, true);
    PrintBuffer();
  }
  if (T(552) != 0) {
    PrintKop1("Imputatie vrijstelling wegens pensioen/lijfrente");
    int volgnummer = 0;
    for (int k = 1; k <= 10; ++k) {
      const ConstRecordView u = a.PeriodiekeUitkeringenPartner.entry(k);
      // Entries without a yearly amount are passed over and take no number: if only entries 2 and
      // 5 are filled, they become 1 and 2.
      if (Getal(u, 76) == 0) continue;
      PrintPartnerUitkering(u, ++volgnummer);
    }
    if (T(768) > 1) {
      PrintPlusStreep(Kolom4);
      PrintTekstBedrag("Totaalbedrag gekapitaliseerde waarde", Kolom4, T(552));
    }
    PrintLegeRegel();
    // The asterisk on the tax debt line and the footnote below depend on this one flag, so neither
    // appears without the other.
    const bool ster = documenten::KeuzeIs(29, "j");
    PrintTekstBedrag("Vrijstelling partner erfbelasting", Kolom3, T(560));
    // The layout is a subtraction in two steps: half the capitalised value less the latent tax
    // debt gives the reduction, which then comes off the exemption. A half of 100000 with a debt
    // of 30000 would show a reduction of 70000.
    PrintTekstBedrag("De helft van gekapitaliseerde waarde", Kolom2, T(584));
    PrintTekstBedrag(std::string("Latente belastingschuld (30%)") + (ster ? " *" : ""), Kolom2, T(588));
    PrintMinStreep(Kolom2);
    PrintTekstBedrag("Inkortingswaarde", Kolom3, T(556));
    PrintMinStreep(Kolom3);
    PrintTekstBedrag(T(252) == MinimumVrijstellingPartner ? "Saldo vrijstelling (minimum) " : "Saldo vrijstelling ",
                     Kolom3, T(252));
    if (ster) PrintRegel("*_maximaal 30% over vrijstelling -/- minimumvrijstelling");
    PrintRegel("Bij leeftijd horende kapitalisatiefactor " + StrTypes::GetalStr(T(500)));
    PrintBuffer();
  }
  if (F(1) != 0) {
    PrintKop1("Levens- of ongevallenverzekering");
    for (int k = 1; k <= 9; ++k) {
      const ConstRecordView i = b.verzekering(k);
      PrintTekstBedragNietNul(VeldTekst<35>(i, 0), Kolom2, Getal(i, 72));
    }
    PrintPlusStreep(Kolom2);
    // With "j" (separate property conditions) the notional acquisition T(828) follows at once. For
    // every other answer, "a" included, the full total T(824) comes first and T(828) is presented
    // as half of it.
    if (documenten::KeuzeIs(2, "j")) {
      PrintTekstBedrag("Fictieve verkrijging", Kolom3, T(828));
    } else {
      PrintBedragOpKolom(Kolom2, T(824));
      PrintTekstBedrag("Waarvan de helft", Kolom3, T(828));
    }
    PrintBuffer();
  }
  if (F(5) != 0) PrintWoning(b, static_cast<int>(T(444)), T(500));
  if (F(6) != 0 || T(848) != 0) PrintOverigVermogen(b, T(500), F(6));
  if (F(7) != 0) {
    PrintKop1("Levering van zaken");
    for (int k = 1; k <= 5; ++k) PrintFictieveVerkrijgingItem(b.levering(k));
    PrintBuffer();
  }
  if (F(8) != 0) {
    PrintKop1("Overname/verblijvingsbeding");
    for (int k = 1; k <= 5; ++k) PrintFictieveVerkrijgingItem(b.beding(k));
    PrintBuffer();
  }
  if (F(9) != 0) {
    PrintKop1("Waardestijging vrijval pensioenuitkering");
    PrintPensioenBVVerkrijging(documenten::Tekst(121), documenten::Tekst(120), T(936), documenten::Keuze(39), T(932),
                               T(988), T(944), T(940));
  }
  // The partner has no figure for the last argument, where an ordinary acquirer passes the amount
  // at 5900.
  if (F(15) != 0) PrintOverigeFictieveVerkrijgingen(T(1004), T(1008), T(924), 0);
  if (T(668) != 0) {
    PrintLegeRegel();
    PrintKop1("Aftrek wegens dubbele belasting");
    PrintRegel("Verkrijger verzoekt om aftrek ter voorkoming van dubbele");
    PrintTekstBedrag("belasting over ", Kolom2, T(668));
    PrintTekstBedrag("Reeds geheven belasting", Kolom2, T(636));
    PrintTekstBedrag("Noemer elders belast", Kolom2, T(676));
    PrintBuffer();
  }
  LeegPaginaBuffer();
}
