/*
 * Prints the recurring blocks of an acquirer's statement, from the bytes of one record or from
 * amounts the caller passes. Every amount is printed as handed over or stored; the few sums made
 * here are differences, such as share value minus payment. Except for the other fictitious
 * acquisitions and the 6% income, a block first tests its deciding fields and prints nothing when
 * they are empty, so callers can offer unused places. The benefit, income and legacy printers do
 * not call PrintBuffer themselves, while the other three end with it.
 */
#include "print/documents/detailregels.h"

#include <algorithm>

#include "foundation/numberformatting.h"
#include "foundation/rounding.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"

using documenten::Antwoord;
using documenten::Datum;
using documenten::Getal;
using documenten::VeldTekst;
using returndata::ConstRecordView;

namespace {
namespace Uitkering {
// Byte offsets within one benefit item. A string takes one byte more than its length: 35
// characters from 0 end before 36, and 39 characters from 36 end before 76. Changing a length in a
// VeldTekst call therefore has to match the next offset.
constexpr std::size_t Instantie = 0, Polis = 36, Bedrag = 76, Looptijd = 80, Kapitaal = 84, Kolom = 92,
                      Soort = 108, Betaalwijze = 110, Start = 114, Einde = 123, Merk = 132;
}
namespace Overeenkomst {
constexpr std::size_t Omschrijving = 0, Waarde = 41, Betaald = 45, Fictief = 49;
}
namespace Legaat {
constexpr std::size_t Tekst = 0, Verkrijging = 41, VolleWaarde = 49, Code = 63;
}

// Text of spaces alone must return early: find_first_not_of then gives npos, and substr with that
// start would throw.
std::string Getrimd(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}
}  // namespace

void PrintUitkeringSpecificatie(ConstRecordView item, int volgnummer) {
  const std::int32_t perJaar = Getal(item, Uitkering::Bedrag);
  // An annual amount of 0 marks an empty item, even if a capital or policy number is filled in.
  if (perJaar == 0) return;
  const std::string soortWoord = Antwoord(item, Uitkering::Soort) == "p" ? "Pensioen" : "Lijfrente";
  const std::string betaalwijze = Antwoord(item, Uitkering::Betaalwijze);
  const std::string start = Datum(VeldTekst<8>(item, Uitkering::Start));
  const std::string einde = VeldTekst<8>(item, Uitkering::Einde);
  // The blank line separates blocks, so the first printed benefit gets none. This works only if
  // the caller counts printed items and not table places.
  if (volgnummer > 1) PrintKleineWitregel();
  const std::string instantie = VeldTekst<35>(item, Uitkering::Instantie);
  if (!instantie.empty()) PrintTweeKolommen("Uitkerende instantie ", instantie, Kolom2);
  PrintTweeKolommen("Polisnummer ", VeldTekst<39>(item, Uitkering::Polis), Kolom2);
  // Answer "a" means the benefit was bought off, so the capital appears as the surrender sum here
  // and again as capitalised value in the closing line.
  if (betaalwijze == "a") {
    PrintTweeKolommen(soortWoord + " afkoop op", start, Kolom2);
    PrintTekstBedrag("Bedrag afgekochte uitkering", Kolom3, Getal(item, Uitkering::Kapitaal));
  } else {
    PrintTweeKolommen(soortWoord + " gaat in op", start, Kolom2);
  }
  const std::int32_t looptijd = Getal(item, Uitkering::Looptijd);
  const std::string kolom = std::to_string(Getal(item, Uitkering::Kolom));
  if (looptijd > 0) {
    // The term is stored in ten-thousandths of a year: 125000 / 10000 = 12.5 years. Getrimd
    // removes padding so the number fits in the sentence.
    const std::string jaren = Getrimd(StrTypes::GetalMetKomma(static_cast<double>(looptijd) / 10000.0, 0, 4));
    PrintTweeKolommen("Eindigt na " + jaren + " jaren op", Datum(einde), Kolom2);
    if (Antwoord(item, Uitkering::Merk) == "j")
      PrintRegel("of bij overlijden (art. 6 UBSW " + kolom + "e kolom)");
    else
      PrintRegel("(art. 6 UBSW " + kolom + "e kolom)");
  } else if (!einde.empty() && einde == VeldTekst<8>(item, Uitkering::Start)) {
    PrintRegel("en eindigt op dezelfde dag.");
  }
  PrintTekstTweeBedragen(betaalwijze == "v" ? "Verhoging per jaar en gekapit.waarde"
                                            : "Uitkering per jaar en gekapit.waarde",
                         Kolom2, perJaar, Getal(item, Uitkering::Kapitaal));
}

void PrintFictieveVerkrijgingItem(ConstRecordView item) {
  const std::int32_t waarde = Getal(item, Overeenkomst::Waarde);
  if (waarde == 0) return;
  PrintTekstBedrag(VeldTekst<40>(item, Overeenkomst::Omschrijving), Kolom3, waarde);
  const std::int32_t betaald = Getal(item, Overeenkomst::Betaald);
  if (betaald != 0) {
    PrintTekstBedrag("Betaalde vergoeding", Kolom3, betaald);
    PrintMinStreep(Kolom3);
    // The stored result is printed, not waarde minus betaald recalculated here. Without a payment
    // these lines are left out and the value line stands alone.
    PrintTekstBedrag("Fictieve verkrijging", Kolom3, Getal(item, Overeenkomst::Fictief));
  }
  PrintLegeRegel();
  PrintBuffer();
}

void PrintPensioenBVVerkrijging(const std::string& naam, const std::string& rsin, std::int64_t waardeAandelen,
                                const std::string& betaaldAntwoord, std::int64_t fictief, std::int64_t latentie,
                                std::int64_t waardestijging, std::int64_t vergoeding) {
  // The share value decides for the whole block; the other amounts are not looked at when it is 0.
  if (waardeAandelen == 0) return;
  PrintTweeKolommen("Naam van de bv of nv", naam, 38);
  PrintTweeKolommen("RSIN pensioen bv/nv", rsin, 38);
  PrintTekstBedrag("Waardestijging door vrijval van pensioenrechten", Kolom4, waardestijging);
  // Any answer but "j", also an empty one, shows the comparison of share value and payment, with
  // the tax debt labelled as being over that difference.
  if (betaaldAntwoord != "j") {
    PrintTekstBedrag("Waarde van de aandelen", Kolom3, waardeAandelen);
    PrintTekstBedrag("Vergoeding voor de aandelen", Kolom3, vergoeding);
    PrintMinStreep(Kolom3);
    // A payment above the value shows 0 and not a negative difference: 100000 against 120000
    // prints 0.
    PrintTekstBedrag("Verschil ", Kolom3, std::max<std::int64_t>(0, waardeAandelen - vergoeding));
    PrintTekstBedrag("Latente belastingschuld over verschil", Kolom4, latentie);
  } else {
    PrintTekstBedrag("Latente belastingschuld over waardestijging", Kolom4, latentie);
  }
  PrintMinStreep(Kolom4);
  PrintTekstBedrag("Fictieve verkrijging", Kolom4, fictief);
  PrintBuffer();
}

// The second amount of the stored set has no line of its own here.
void PrintOverigeFictieveVerkrijgingen(std::int64_t overnamebeding, std::int64_t, std::int64_t lening,
                                       std::int64_t schenkingOpPapier) {
  // The heading is printed even if all amounts are 0, so the caller decides whether the block is
  // wanted.
  PrintKop1("Overige fictieve verkrijgingen");
  PrintTekstBedragNietNul("In verband met overnamebeding AB/ondernemingsvermogen", Kolom4, overnamebeding);
  PrintTekstBedragNietNul("In verband met renteloze/laagrenderende lening (artikel 15)", Kolom4, lening);
  PrintTekstBedragNietNul("Ivm niet voldoen eisen bij schenkingen op papier (art. 10)", Kolom4, schenkingOpPapier);
  PrintBuffer();
}

void PrintFictieveInkomsten(std::int64_t inkomsten, int jaren, long double factor) {
  PrintTekstBedrag("Fictieve inkomsten per jaar a 6%", Kolom3, inkomsten);
  PrintRegel("Vermenigvuldigingsfactor (bij " + std::to_string(jaren) + " jaar) : " + std::to_string(RondAf(factor)));
}

void PrintLegaatRegel(ConstRecordView record) {
  const std::string tekst = VeldTekst<40>(record, Legaat::Tekst);
  const std::int32_t verkrijging = Getal(record, Legaat::Verkrijging);
  // A legacy with a text but no amount still counts and ends as a bare text line below.
  if (tekst.empty() && verkrijging < 1) return;
  const std::int32_t volleWaarde = Getal(record, Legaat::VolleWaarde);
  // A full value above the acquisition means only part of the ownership was acquired. With 100000
  // full, 60000 acquired and code "b", the usufruct shown is 40000. Another code prints just the
  // two amounts.
  if (volleWaarde > verkrijging) {
    PrintTekstTweeBedragen(tekst, Kolom2, volleWaarde, verkrijging);
    const std::string code = Antwoord(record, Legaat::Code);
    // Widened before subtracting, because a negative acquisition could push the difference past 32
    // bits.
    const std::int64_t verschil = static_cast<std::int64_t>(volleWaarde) - verkrijging;
    if (code == "b")
      PrintRegel("_Bloot eigendom-legaat; vruchtgebruik = " + BedragTekst(verschil));
    else if (code == "v")
      PrintRegel("_Vruchtgebruik-legaat; bloot eigendom = " + BedragTekst(verschil));
  } else if (verkrijging > 0) {
    PrintTekstBedrag(tekst, Kolom3, verkrijging);
  } else {
    PrintRegel(tekst);
  }
}
