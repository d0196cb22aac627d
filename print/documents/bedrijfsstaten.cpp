/*
 * Prints two statements for one business entry and one acquirer: how the conditional exemption is
 * built up, and which latent income tax may be taken into account. The amounts are read at fixed
 * byte offsets from the entry, the acquirer's share and the agreement item; apart from one
 * percentage and one subtraction they are printed as stored. Each routine first tests whether the
 * entry matters to this acquirer, so a caller can offer the entries one after another. S and X are
 * the same reader as E; the letter just shows which record is being read.
 */
#include "print/documents/bedrijfsstaten.h"

#include <cstdint>
#include <string>

#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/business.h"

using documenten::Antwoord;
using documenten::Extended;
using documenten::VeldTekst;
using returndata::ConstRecordView;

namespace {
std::int64_t E(ConstRecordView entry, std::size_t offset) { return documenten::Getal(entry, offset); }

// The field at 1130 is the percentage that is not exempt, so the exempt part is its complement: 17
// gives (1 - 0.17) x 100 = 83%, and 0 gives 100%.
std::string VoorwaardelijkPercentage(ConstRecordView entry) {
  const long double e1130 = Extended(entry, 1130);
  return PercentageTekst((1.0L - e1130 / 100.0L) * 100.0L) + "%";
}
}  // namespace

void PrintBORVrijstelling(int, ConstRecordView entry, ConstRecordView share) {
  const auto& S = E;
  // Both the objective business value and this acquirer's part of it must be at least 1; otherwise
  // not even the heading appears.
  if (E(entry, 256) < 1 || S(share, 8) < 1) return;
  PrintKop1("Berekening voorwaardelijke vrijstelling van de objectieve onderneming");
  PrintRegel(CursiefTekst("Bij toepassing van de Bedrijfsopvolgingsregeling (BOR)"));
  PrintRegel(VeldTekst<40>(entry, 843));
  // The way from whole business to business assets is shown when the two amounts differ. If they
  // are equal, these lines would only repeat the figure that follows.
  if (E(entry, 312) != E(entry, 8)) {
    PrintTekstBedrag("Waarde gehele onderneming", Kolom3, E(entry, 8));
    if (E(entry, 260) > 0) {
      PrintTekstBedrag("Beleggingsvermogen", Kolom3, E(entry, 260));
      PrintMinStreep(Kolom3);
    }
  }
  // The additions get their lines and plus rule only when they change the value; the objective
  // value below is printed in either case.
  if (E(entry, 312) != E(entry, 256)) {
    PrintTekstBedrag("Ondernemingsvermogen voor BOR", Kolom3, E(entry, 312));
    PrintTekstBedragNietNul("Voor BOR kwalificerend beleggingsvermogen (max 5%)", Kolom3, E(entry, 232));
    PrintTekstBedragNietNul("Ter beschikking gestelde panden i.v.m. BOR", Kolom3, E(entry, 244));
    PrintPlusStreep(Kolom3);
  }
  PrintTekstBedrag("Waarde objectieve onderneming", Kolom3, E(entry, 256));
  PrintTekstTweeBedragenNietNul("Excedent liquidatiewaarde a 100%", Kolom3, E(entry, 84), E(entry, 84));
  PrintTekstTweeBedragen("Voorwaardelijk vrijgesteld deel a 100%", Kolom3, E(entry, 228), E(entry, 228));
  PrintMinStreep(Kolom3);
  PrintTekstTweeBedragen("Restant, vrijgesteld a 83% ", Kolom3, E(entry, 96), E(entry, 100));
  PrintPlusStreep(Kolom4);
  // The exempt total is found from the other side, as the objective value less the amount at 104:
  // 1,000,000 - 150,000 = 850,000.
  PrintTekstBedrag("Totaal voorwaardelijk vrijgesteld van objectieve onderneming", Kolom4,
                   E(entry, 256) - E(entry, 104));
  PrintRegel("Voorwaardelijk vrijgesteld deel objectieve onderneming " + VoorwaardelijkPercentage(entry));
  PrintBuffer();

  PrintKop1("Berekening vrijstelling verkrijger");
  // If the acquired business assets already equal the qualifying total, one line replaces the sum.
  if (S(share, 0) != S(share, 8)) {
    PrintTekstBedrag("Verkregen objectief ondernemingsvermogen", Kolom3, S(share, 0));
    PrintTekstBedragNietNul("Verkregen kwalificerend beleggingsvermogen", Kolom3, S(share, 32));
    PrintTekstBedragNietNul("Verkregen ter beschikking gestelde panden", Kolom3, S(share, 4));
    PrintPlusStreep(Kolom3);
    PrintTekstBedrag("Totaal verkregen kwalificerend ondernemingsvermogen", Kolom3, S(share, 8));
  } else {
    PrintTekstBedrag("Waarde verkregen objectief ondernemingsvermogen", Kolom3, S(share, 8));
  }
  PrintTekstBedrag("Voorwaardelijk vrijgesteld " + VoorwaardelijkPercentage(entry), Kolom4, S(share, 36));
  PrintBuffer();
}

void PrintLatenteBelasting(int n, ConstRecordView entry, ConstRecordView share, ConstRecordView continuation) {
  const auto& S = E;
  const auto& X = E;
  if (S(share, 0) <= 0) return;
  // A correction of either sign is enough to go on, even when the entry itself has no relevant
  // latent amount.
  if (E(entry, 164) < 1 && S(share, 24) == 0) return;
  // Shared ending of both kinds of entry. The relevant value gets a line of its own only when it
  // differs from the amount at 160, which the lines above may already have shown.
  const auto relevanteWaarde = [&] {
    if (E(entry, 164) != E(entry, 160)) {
      PrintLegeRegel();
      PrintTekstBedrag("Relevante waarde voor erfenis", Kolom3, E(entry, 164));
    }
    PrintLegeRegel();
    PrintTekstBedrag("Aan verkrijger toe te rekenen", Kolom3, S(share, 48));
  };
  if (IsABPakket(n)) {
    PrintKop1("Berekening latente inkomstenbelasting over aanmerkelijk belang");
    PrintRegel(VeldTekst<40>(entry, 843));
    if (E(entry, 160) > 0) {
      PrintTekstBedrag("Waarde aanmerkelijk belang ", Kolom2, E(entry, 36));
      PrintTekstBedragNietNul("Correctie i.v.m. latentie ", Kolom2, E(entry, 136));
      PrintTekstBedragOfNihil("Af: Verkrijgingsprijs", Kolom2, E(entry, 64));
      PrintMinStreep(Kolom2);
      PrintTekstTweeBedragen("Latentie (6,25%) over", Kolom2, E(entry, 132), E(entry, 160));
    }
    relevanteWaarde();
  } else if (IsOnderneming(n)) {
    PrintKop1("Berekening latente inkomstenbelasting over ondernemingsvermogen");
    PrintRegel(VeldTekst<40>(entry, 843));
    if (E(entry, 160) > 0)
      PrintTekstTweeBedragen("Stille reserves en (20%) latentie", Kolom2, E(entry, 224), E(entry, 160));
    relevanteWaarde();
  }
  if (S(share, 24) != 0 || X(continuation, 24) != 0) {
    PrintTekstBedragNietNul("I.v.m. oudedagsreserve", Kolom3, X(continuation, 24));
    PrintTekstBedragNietNul("Correctiebedrag", Kolom3, S(share, 24));
    PrintPlusStreep(Kolom3);
    PrintTekstBedrag("Totaal in aanmerking te nemen", Kolom3, S(share, 28));
  }
  // Shows how the taxable part follows from the acquired business assets, less the exempt part and
  // the successor's purchase price. The outcome is the stored amount at 16, so it has to agree
  // with the three lines above it.
  if (Antwoord(share, 78) == "j") {
    PrintLegeRegel();
    PrintTekstBedrag("Ondernemingsvermogen", Kolom3, S(share, 0));
    PrintTekstBedrag("Vrijgesteld", Kolom3, S(share, 12));
    PrintTekstBedragNietNul("Koopsom voortzetter", Kolom3, X(continuation, 4));
    PrintMinStreep(Kolom3);
    PrintTekstBedrag("Belast deel verkregen ondernemingsvermogen", Kolom3, X(continuation, 16));
    PrintLegeRegel();
    PrintTekstBedrag("Evenredig deel latentie", Kolom3, S(share, 52));
  }
  PrintBuffer();
}
