/*
 * Prints a check document on the return: the situation, the balance of the estate, the
 * acquisitions with their tax, the net division and, if needed, a closing remark. The figures are
 * largely counters and record fields that are already stored; what is computed here are sums over
 * acquirers, where groups 0 and 1 with the same index count as one person. PrintVerkrijgingen must
 * run before PrintNettoVerdeling, which needs the two-step tax it returns. AfdrukDocControle runs
 * the whole as a print task and shows an EZylFouten as a message.
 */
#include "print/documents/controle.h"

#include <cstdint>
#include <string>

#include "foundation/dates.h"
#include "foundation/numberformatting.h"
#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "print/documents/belastingberekening.h"
#include "print/documents/documenthulp.h"
#include "print/documents/documentstart.h"
#include "print/documents/printprimitieven.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/lifetables.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/persons.h"

using documenten::Aangifte;
using documenten::Getal;
using documenten::Keuze;
using documenten::KeuzeIs;
using documenten::Tekst;
using documenten::VeldTekst;

namespace {
std::int64_t T(std::size_t n) { return documenten::Teller(n); }
// Padding from the formatter is trimmed, so the number can stand directly before a "%" or inside a
// sentence.
std::string Getal2(std::size_t n, int breedte = 0, int decimalen = 2) {
  return StrTypes::TrimSpaties(
      StrTypes::GetalMetKomma(static_cast<double>(documenten::Bedrag(n)), breedte, decimalen));
}
// Adds no separator: the label brings its own padding, with the underscore after 33 characters so
// that the values line up.
void Waarde(const std::string& label, const std::string& waarde) { PrintRegel(label + waarde); }

// Holds only with a testament, a tariff year of 2011 or later and an empty text 18; tariff year
// 2010 never asks for the date. Both the heading and the remark rely on this one test.
bool TestamentDatumOntbreekt() {
  return KeuzeIs(9, "j") && Tariefjaar >= 2011 && Tekst(18).empty();
}

// The partner's life expectancy with the table's source; a provisional
// table is marked on the line below.
void Levensverwachting() {
  const std::string jaren = StrTypes::Copy(Getal2(1000, 3, 3), 1, 40);
  const std::string bron = BronLevensverwachting(Keuze(23), Tariefjaar);
  // A source of 40 characters still fits behind the number; one of 41 moves to a line of its own.
  if (bron.size() <= 40) {
    Waarde("Levensverwachting in jaren       _", jaren + " (" + bron + ")");
  } else {
    Waarde("Levensverwachting in jaren       _", jaren);
    PrintRegel("(" + bron + ")");
  }
  if (LevenstabelVoorlopig(Keuze(23), Tariefjaar))
    PrintRegel(std::string("                                 _") + kVoorlopigeTabelTekst);
}

void PrintSituatie() {
  PrintKop1("Situatie");
  Waarde("Datum overlijden                 _", StrTypes::DatumMetScheiding(Tekst(4), '-'));
  Waarde("Partnersituatie                  _", PartnerRelatieTekst());
  const std::string regime = Keuze(2);
  if (PartnerVlag) {
    // Both "j" and "a" count as yes; "a" also gets the extra line below.
    Waarde("Huwelijksvoorwaarden             _", JaNeeTekst(regime == "j" || regime == "a"));
    if (regime == "a") PrintRegel("                                 _met finaal verrekenbeding");
  }
  const std::string code = Keuze(3);
  // Stays "Geen" without a testament, whatever the code says, and also with a testament whose code
  // is empty. The comparison with "3" is one of text, not of numbers.
  std::string afwikkeling = "Geen";
  if (KeuzeIs(9, "j")) {
    if (code == "1")
      afwikkeling = "Ouderlijke boedelverdeling";
    else if (code == "2")
      afwikkeling = "Vruchtgebruik";
    else if (code >= "3")
      afwikkeling = "Anders";
  }
  Waarde("Testament                        _", afwikkeling);
  if (PartnerVerkrijgerVlag) {
    // Compound interest is shown as a suffix behind the rate; otherwise the compound rate from
    // field 50 gets its own line.
    const bool samengesteld = KeuzeIs(21, "s") || KeuzeIs(21, "S");
    const std::string suffix = samengesteld ? " (samengesteld)" : "";
    const auto factor = [] { Waarde("Factor U.B.S.W.                  _", StrTypes::GetalStr(T(500))); };
    // Code "1" is tested before the statutory division, so it wins when both apply. Code "2" is
    // reached only when neither does, and reads its usufruct from counter 508 instead of 504.
    if (code == "1") {
      Waarde("Rente op vordering               _", Getal2(100) + "% " + suffix);
      Levensverwachting();
      if (!samengesteld) Waarde("Samengestelde rente              _", Getal2(50) + "%");
      factor();
      PrintTekstBedrag("Waarde vruchtgebruik", 35, T(504));
    } else if (WettelijkeVerdelingVanToepassing) {
      Levensverwachting();
      factor();
      // The small threshold keeps a rounding remainder from being printed as a deviating rate.
      if (documenten::Bedrag(30) > 0.0000001L) {
        Waarde("Afwijkende rente op vordering    _", Getal2(30) + "% " + suffix);
        if (!samengesteld) Waarde("Samengestelde rente              _", Getal2(50) + "%");
      }
      PrintTekstBedrag("Waarde vruchtgebruik", 35, T(504));
    } else if (code == "2") {
      PrintTekstBedrag("Vermogen waarover vruchtgebruik", 35, T(632));
      factor();
      Waarde("Percentage                       _", "6,00%");
      PrintTekstBedrag("Waarde vruchtgebruik", 35, T(508));
    }
  }
  if (T(368) != 0 && T(380) != 0) {
    Waarde("Aantal kinderen                  _", StrTypes::GetalStr(T(76)));
    if (T(364) != 0) Waarde("Vooroverleden kinderen           _", StrTypes::GetalStr(T(364)));
    PrintTekstBedrag("Legitieme portie kinderen", 35, T(380));
  }
  PrintBuffer();
}

void PrintControle() {
  PrintKop1("Controle");
  PrintTekstBedrag("Saldo nalatenschap", Kolom2, T(284));
  PrintTekstBedragNietNul("Inbreng e.d.", Kolom2, T(872));
  // Legacies and primary right are shown with their sign reversed, so a stored 10,000 appears as
  // -10,000 and the column reads as a sum. The outcome below the line is read from counter 328,
  // not added up here.
  PrintTekstBedrag("Legaten ten laste van erfenis", Kolom2, -T(884));
  PrintTekstBedrag("Primair recht", Kolom2, -T(332));
  PrintPlusStreep(Kolom2);
  PrintTekstBedrag("Resteert", Kolom2, T(328));
  PrintTekstBedrag("Erfgenamen", Kolom2, T(340));
  PrintMinStreep(Kolom2);
  PrintTekstBedrag("Verschil", Kolom2, T(344));
  PrintLijnOpKolom(Kolom2);
  PrintTekstBedragNietNul("Bijzonder vruchtgebruik", Kolom2, T(436));
  PrintBuffer();
}

// Section 3; returns the two-step tax of all acquirers.
std::int64_t PrintVerkrijgingen() {
  PrintKop1("Verkrijgingen");
  PrintTekstTweeGetallen("Verkrijger", "Verkrijging", Kolom2, "Belasting");
  if (PartnerVerkrijgerVlag) {
    PrintTekstTweeBedragen(DataTekst(returndata::NaamLangstlevende()), Kolom2, T(600), T(624));
    PrintTekstBedragNietNul(" _(incl. ficties)", Kolom2, T(536));
    PrintTekstBedragNietNul(" _latentie", Kolom2, T(572));
  }
  std::int64_t tweetraps = 0;
  for (int i = 1; i <= 199; ++i) {
    const auto v = Aangifte().Verkrijger(0, i);
    const auto p = Aangifte().Verkrijger(1, i);
    const auto V = [&](std::size_t n) -> std::int64_t { return Getal(v, n); };
    const auto Pn = [&](std::size_t n) -> std::int64_t { return Getal(p, n); };
    const std::int64_t verkrijging = V(4174) + Pn(4174);
    // Field 4222 includes the two-step tax in 6554, which is taken out here and shown on its own
    // line. With 5,000 in 4222 and 1,200 in 6554, the tax column shows 3,800.
    const std::int64_t belasting = (V(4222) - V(6554)) + (Pn(4222) - Pn(6554));
    const std::int64_t twee = V(6554) + Pn(6554);
    tweetraps += twee;
    const std::string naam = VeldTekst<40>(v, 2);
    // A named acquirer is listed even when all amounts are zero; only a nameless record without
    // amounts is skipped.
    if (verkrijging == 0 && belasting == 0 && twee == 0 && naam.empty()) continue;
    PrintTekstTweeBedragen(naam, Kolom2, verkrijging, belasting);
    PrintTekstBedragNietNul(" _(incl. ficties)", Kolom2, V(4340));
    PrintTekstBedragNietNul(" _latentie", Kolom2, V(4254));
    PrintTekstTweeBedragenNietNul("_Plus tweetrapsmaking", Kolom2, V(6546), twee);
  }
  if (T(724) != 0) {
    PrintPlusStreep(Kolom3);
    PrintTekstBedrag("Totale belasting erfenis", Kolom3, T(728));
    PrintTekstBedragNietNul("Belasting tweetrapsmaking(en)", Kolom3, tweetraps);
  }
  if (T(416) > 0) {
    PrintLegeRegel();
    PrintRegel("Aantal verkrijgers niet in deze aangifte: " + StrTypes::GetalStr(T(416)));
  }
  PrintLegeRegel();
  PrintBuffer();
  return tweetraps;
}

void PrintNettoVerdeling(std::int64_t tweetraps) {
  PrintKop1("Netto verdeling van de erfenis");
  std::int64_t netto = 0;
  if (PartnerVerkrijgerVlag) {
    netto = T(520) - T(624);
    PrintTekstBedrag(DataTekst(returndata::NaamLangstlevende()), Kolom2, netto);
  }
  for (int i = 1; i <= 199; ++i) {
    const auto v = Aangifte().Verkrijger(0, i);
    const auto p = Aangifte().Verkrijger(1, i);
    // Widened before adding, so the sum is formed in 64 bits. Unlike the section above, the tax
    // below keeps its two-step part, because the two-step amount in 6546 is part of this gross.
    const std::int64_t bruto = static_cast<std::int64_t>(Getal(v, 4138)) + Getal(p, 4138) + Getal(v, 6546) +
                               Getal(p, 6546);
    const std::int64_t belasting = static_cast<std::int64_t>(Getal(v, 4222)) + Getal(p, 4222);
    // Added before the skip test, which changes nothing for skipped records as their gross and tax
    // are both zero.
    netto += bruto - belasting;
    const std::string naam = VeldTekst<40>(v, 2);
    if (bruto == 0 && belasting == 0 && naam.empty()) continue;
    PrintTekstBedrag(naam, Kolom2, bruto - belasting);
  }
  PrintTekstBedrag("Belastingdienst (erfbelasting)", Kolom2, T(728) + tweetraps);
  PrintPlusStreep(Kolom2);
  // Adds the tax back to the net shares, which returns the gross. One acquirer with gross 50,000
  // and tax 5,000 nets 45,000; with 3,800 in counter 728 and 1,200 two-step tax the total is
  // 50,000 again.
  PrintTekstBedrag(std::string("Totaal erfenis") + (tweetraps != 0 ? " (incl. tweetrapsmakingen)" : ""), Kolom2,
                   T(728) + netto + tweetraps);
  PrintBuffer();
}
}  // namespace

void PrintControleTestamentDatum() {
  if (TestamentDatumOntbreekt()) PrintRegel("5 Vul de datum van de testamentaire akte in.");
}

void PrintDocControle() {
  ZetDocumentSoort('c');
  StartDocumentKop();
  PrintSituatie();
  PrintControle();
  // The argument is evaluated first, so the acquisitions are printed before the net division.
  PrintNettoVerdeling(PrintVerkrijgingen());
  // Tested here as well, so that the heading does not appear without a remark under it.
  if (TestamentDatumOntbreekt()) {
    PrintKop1("Opmerkingen");
    PrintControleTestamentDatum();
    PrintBuffer();
  }
}

// Only EZylFouten is turned into a message; other exceptions pass on to the caller. The result is
// 0 after a reported error too.
int AfdrukDocControle() {
  try {
    AfdrukTaak([](int) { PrintDocControle(); });
  } catch (const EZylFouten& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
  return 0;
}
