#include "print/documents/specificatieverkrijger.h"

#include <cstdint>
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

using documenten::Aangifte;
using documenten::Antwoord;
using documenten::Datum;
using documenten::Getal;
using documenten::VeldTekst;
using returndata::ConstRecordView;

namespace {
ConstRecordView Item(ConstRecordView r, std::size_t begin, std::size_t grootte, int k) {
  return r.slice(begin + grootte * static_cast<std::size_t>(k - 1), grootte);
}
bool Geweigerd(ConstRecordView item, std::size_t offset) {
  return Antwoord(item, offset) == Aangifte().WeigeringsLetter;
}

// Legacies from the estate (10 items of 102 bytes at 566).
// soort: 1 free of duty, 0 not free, -1 refused (any). The heading, when
// given, comes with the first item printed, so a section whose items are
// all refused leaves nothing behind.
bool PrintLegaten(ConstRecordView r, int soort, const char* kop = nullptr) {
  bool geprint = false;
  for (int k = 1; k <= 10; ++k) {
    const ConstRecordView l = Item(r, 566, 102, k);
    if (Getal(l, 41) <= 0) continue;
    const bool geweigerd = Geweigerd(l, 65);
    if (soort < 0 ? !geweigerd : geweigerd || (Antwoord(l, 61) == "j") != (soort == 1)) continue;
    if (!geprint && kop) PrintKop1(kop);
    PrintLegaatRegel(l);
    geprint = true;
  }
  return geprint;
}

// Legacies charged to other acquirers (10 items of 113 bytes at 1586).
void PrintLegatenAnderen(ConstRecordView r, bool geweigerd) {
  for (int k = 1; k <= 10; ++k) {
    const ConstRecordView l = Item(r, 1586, 113, k);
    if (Getal(l, 93) <= 0 || Geweigerd(l, 111) != geweigerd) continue;
    PrintTekstBedrag(VeldTekst<40>(l, 0), Kolom3, Getal(l, 93));
    PrintRegel("Ten laste van " + VeldTekst<40>(l, 41) + " (" + FiscaalNummerAfdruk(VeldTekst<10>(l, 82)) + ")");
  }
}

void LegaatSectie(ConstRecordView r, const char* kop, int soort) {
  if (PrintLegaten(r, soort, kop)) PrintBuffer();
}

void PrintWoning(ConstRecordView r) {
  const ConstRecordView w = Aangifte().WoningOverdracht.view();
  const ConstRecordView d = r.slice(5547, 92);
  const auto W = [&](std::size_t n) -> std::int64_t { return Getal(w, n); };
  const auto D = [&](std::size_t n) -> std::int64_t { return Getal(d, n); };
  PrintKop1("Voortgezet vruchtgebruik woning");
  const std::string akte = VeldTekst<8>(w, 0);
  PrintTweeKolommen("Datum akte verkoop/schenking", Datum(akte), Kolom2);
  PrintTweeKolommen("Datum akte overdracht", Datum(akte), Kolom2);
  if (GemeenschapPriveVlag || Antwoord(w, 69) == "j") {
    PrintLegeRegel();
    PrintRegel("Bij gemeenschap van goederen of bij overlijden langstlevende, kolom 2 =kolom 1/2");
    PrintLegeRegel();
  }
  PrintTekstDrieGetallen("", "Werkelijk", Kolom2, "Erfenis", "Verkrijger");
  if (!StrTypes::DatumEerder(akte, "01012010")) {
    PrintTekstDrieBedragen("WOZ-waarde bij overlijden", Kolom2, W(33), W(37), D(42));
  } else {
    PrintTekstDrieBedragen("WEV-waarde bij datum/verkoop", Kolom2, W(9), W(13), D(30));
    PrintTekstDrieBedragen("WOZ-waarde 2010 ", Kolom2, W(17), W(21), D(34));
    PrintTekstDrieBedragen("WOZ-waarde bij overlijden", Kolom2, W(25), W(29), D(38));
    PrintRegel("In verband met overgangsrecht:");
    PrintTekstDrieBedragen("Waarde in verband met overgangsrecht", Kolom2, W(33), W(37), D(42));
  }
  const std::string soort = Antwoord(d, 0);
  if (soort == "e" && D(26) > 0) {
    PrintTekstTweeBedragen("Af: Waarde vruchtgebruik ander(en)", Kolom3, W(45), D(46));
    PrintMinStrepen(Kolom3, Kolom4);
    PrintTekstTweeBedragen("Waarde na vruchtgebruik ander(en)", Kolom3, W(53), D(50));
    if (D(18) > 0) {
      PrintTekstTweeBedragen("Koopsom", Kolom2, D(18), D(22));
      PrintTekstBedrag("Fictieve rente", Kolom3, D(54));
      PrintPlusStreep(Kolom3);
      PrintTekstBedrag("Fictieve koopsom", Kolom4, D(58));
      if (D(10) + D(14) > 0) {
        PrintTekstBedragNietNul("Betaald schenkingsrecht", Kolom4, D(10));
        PrintTekstBedragNietNul("Betaalde overdrachtsbelasting", Kolom4, D(14));
      }
      PrintMinStreep(Kolom4);
      PrintTekstBedragOfNihil("Waarde aangroei bloot eigendom", Kolom4, D(62));
    }
  }
  std::string vruchtgebruikers;
  if (W(61) > 1) vruchtgebruikers = " (bij " + StrTypes::GetalStr(W(61)) + " vruchtgebruikers)";
  if (soort == "j") {
    PrintLegeRegel();
    PrintFictieveInkomsten(D(66), Getal(r, 4082), Getal(r, 11493));
    PrintTekstBedrag("Waarde vruchtgebruik" + vruchtgebruikers, Kolom4, D(70));
  }
  PrintBuffer();
}

void PrintOverigVermogen(ConstRecordView r) {
  PrintKop1("Vruchtgebruik overig vermogen");
  int geteld = 0;
  for (int k = 1; k <= 12; ++k) {
    const ConstRecordView e = Aangifte().VermogensOverdrachtTabel.entry(k);
    const ConstRecordView a = Item(r, 5639, 18, k);
    const std::string soort = Antwoord(a, 0);
    if (soort == "e") {
      PrintTekstBedrag(VeldTekst<79>(e, 0), Kolom2, Getal(e, 89));
      PrintTekstBedragNietNul("Waarde vruchtgebruik", Kolom2, Getal(e, 121));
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
      PrintTekstBedragOfNihil("Waarde vruchtgebruik (factor =" + StrTypes::GetalStr(Getal(r, 11493)) + ")", Kolom3,
                              Getal(a, 2));
      PrintLegeRegel();
      ++geteld;
    }
  }
  if (geteld > 1) {
    PrintPlusStreep(Kolom3);
    PrintTekstBedrag("Totaal", Kolom3, Getal(r, 9704));
  }
  PrintBuffer();
}
}  // namespace

void PrintSpecificatieVerkrijger(int groep, int index) {
  const ConstRecordView r = Aangifte().Verkrijger(groep, index);
  const auto R = [&](std::size_t n) -> std::int64_t { return Getal(r, n); };
  if (R(4174) == 0 && R(4222) == 0 && R(5565) == 0 && FictieTellers[16] == 0) return;

  if (R(4106) != 0) LegaatSectie(r, "Legaten vrij van recht", 1);
  if (R(4110) != 0) LegaatSectie(r, "Legaten niet vrij van recht", 0);
  if (R(4070) != 0) {
    PrintKop1("Legaten ten laste van andere verkrijgers");
    PrintLegatenAnderen(r, false);
    PrintBuffer();
  }
  if (R(5896) != 0) {
    PrintKop1("In te brengen");
    for (int k = 1; k <= 10; ++k) {
      const ConstRecordView i = Item(r, 2716, 55, k);
      if (Getal(i, 49) > 0) PrintTekstBedrag(VeldTekst<40>(i, 0), Kolom3, Getal(i, 49));
    }
    PrintBuffer();
  }
  if (R(13322) + R(13326) > 0) {
    PrintKop1("Geweigerde legaten");
    PrintLegaten(r, -1);
    PrintLegatenAnderen(r, true);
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
  if (R(9700) != 0 || R(5565) >= 1) PrintWoning(r);
  if (R(9704) != 0 || R(11565) != 0) PrintOverigVermogen(r);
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
