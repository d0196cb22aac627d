/*
 * Prints the tax statements of the acquirers, either as a document of their own or as the last
 * part of the full report, and the calculation aids for inherited businesses. For each acquirer
 * the calculation comes first and its specification directly after, with the partner ahead of the
 * others. Choice 35 decides whether every acquirer gets a page. The Afdruk functions run a
 * document as a print task and report an EZylFouten in a message box.
 */
#include "print/documents/verkrijgersdocument.h"

#include <string>

#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "print/documents/aangifteformulier.h"
#include "print/documents/belastingberekening.h"
#include "print/documents/documenthulp.h"
#include "print/documents/documentstart.h"
#include "print/documents/nalatenschap.h"
#include "print/documents/printprimitieven.h"
#include "print/documents/specificatieverkrijger.h"
#include "print/documents/voorblad.h"
#include "print/documents/vragen11tot14.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/business.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/persons.h"

using documenten::Aangifte;
using documenten::Getal;
using documenten::KeuzeIs;
using documenten::VeldTekst;
using returndata::ConstRecordView;

// Read at the end of PrintDocVerkrijgers and not reset there, so it stays in force for later runs
// until it is changed.
bool PrintRekenhulpen = false;
// Counts the acquirers in the current run, the partner included; a second statement for the same
// acquirer is not counted.
std::int32_t VerkrijgerTeller = 0;

namespace {
bool PaginaPerVerkrijger() { return KeuzeIs(35, "j"); }
std::string Vet(const std::string& tekst) {
  return std::string(1, Opmaak::VetAan) + Opmaak::VeldBegin + tekst + Opmaak::VeldEind + Opmaak::VetUit;
}
// The buffer is flushed before the page turns, so pending lines stay on the old page. The page
// number is set to 0 on both sides of the break.
void NieuweStatementPagina() {
  WisKopRegels();
  ZetPaginaNummer(0);
  PrintBuffer();
  NieuwePagina();
  ZetPaginaNummer(0);
}
void PrintMetFoutmelding(void (*routine)()) {
  try {
    AfdrukTaak([routine](int) { routine(); });
  } catch (const EZylFouten& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
}
}  // namespace

void PrintVerkrijgerKop(int index, int groep) {
  PrintRegel(LijnRegel());
  PrintLegeRegel();
  PrintLegeRegel();
  PrintDrieKolommen("", TariefjaarTekst, Vet("ERFBELASTING"), 32, 6);
  if (PaginaPerVerkrijger()) {
    // Index 0 stands for the partner, in which case groep is not used. Without a page per acquirer
    // both arguments are ignored.
    const std::string naam = index == 0 ? DataTekst(returndata::NaamLangstlevende())
                                        : VeldTekst<40>(Aangifte().Verkrijger(groep, index), 2);
    PrintTweeKolommen("", Vet(naam), 38);
  } else {
    PrintTweeKolommen("", Vet("VERKRIJGERS"), 38);
  }
  PrintBetreftNalatenschap();
  // The fixed date goes first to test for "later than": 31122021 itself gives no warning, 01012022
  // does.
  if (StrTypes::DatumEerder("31122021", Aangifte().AangifteTeksten.get(returndata::TekstNr{4})))
    PrintRegel("  ! !  Tarieven en vrijstellingen zijn van 2021 ! !");
  PrintBuffer();
}

void PrintDocVerkrijgers() {
  ZetDocumentSoort('v');
  StartDocumentKop();
  VerkrijgerTeller = 0;
  const bool perPagina = PaginaPerVerkrijger();
  if (PartnerVerkrijgerVlag) {
    PrintVerkrijgerKop(0, 0);
    PrintBerekeningPartner();
    PrintSpecificatiePartner();
    // The partner counts as the first statement, so the next acquirer gets number 2 and starts a
    // new page.
    VerkrijgerTeller = 1;
  } else if (!perPagina) {
    // The shared heading is printed once: here, or already above when the partner came first.
    PrintVerkrijgerKop(0, 0);
  }
  for (int index = 1; index <= 199; ++index) {
    if (!HeeftVerkrijgerBerekening(0, index)) continue;
    ++VerkrijgerTeller;
    if (perPagina) {
      WisKopRegels();
      // The first statement of the run stays on the page the document opened with. Its old heading
      // lines are still wiped, hence the steps written out here instead of a call to
      // NieuweStatementPagina.
      if (VerkrijgerTeller > 1) {
        ZetPaginaNummer(0);
        PrintBuffer();
        NieuwePagina();
        ZetPaginaNummer(0);
      }
      PrintVerkrijgerKop(index, 0);
    }
    PrintBerekeningVerkrijger(0, index);
    PrintSpecificatieVerkrijger(0, index);
    // An acquirer can have a second record in group 1 under the same index, printed only when the
    // first record points to it and it has a calculation.
    if (Getal(Aangifte().Verkrijger(0, index), 9680) >= 1 && HeeftVerkrijgerBerekening(1, index)) {
      if (perPagina) {
        NieuweStatementPagina();
        PrintVerkrijgerKop(index, 1);
      }
      PrintBerekeningVerkrijger(1, index);
      PrintSpecificatieVerkrijger(1, index);
    }
  }
  if (PrintRekenhulpen) {
    NieuwePagina();
    PrintRekenhulpenOnderneming();
  }
  PrintBuffer();
}

int AfdrukDocVerkrijgers() {
  PrintMetFoutmelding(PrintDocVerkrijgers);
  return 0;
}

void PrintAlleVerkrijgerBerekeningen() {
  if (PartnerVerkrijgerVlag) {
    PrintBerekeningPartner();
    PrintSpecificatiePartner();
  }
  for (int index = 1; index <= 199; ++index) {
    // The report picks its acquirers with VerkrijgerInRapport, not with the test used in
    // PrintDocVerkrijgers, and it neither prints acquirer headings nor touches VerkrijgerTeller.
    if (!VerkrijgerInRapport(0, index)) continue;
    if (PaginaPerVerkrijger()) NieuwePagina();
    PrintBerekeningVerkrijger(0, index);
    PrintSpecificatieVerkrijger(0, index);
    if (Getal(Aangifte().Verkrijger(0, index), 9680) >= 1) {
      PrintBerekeningVerkrijger(1, index);
      PrintSpecificatieVerkrijger(1, index);
    }
  }
  PrintBuffer();
}

void PrintRekenhulpenOnderneming() {
  for (int n = 1; n <= 10; ++n) {
    const ConstRecordView e = Aangifte().OndernemingTabel.entry(n);
    if (Getal(e, 248) == 0) continue;
    PrintTussenkop("Gegevens onderneming");
    PrintTweeKolommen("Naam onderneming", VeldTekst<40>(e, 843), 38);
    PrintTweeKolommen("Identificatienummer", StrTypes::FiscaalNummerOpmaak(VeldTekst<40>(e, 884)), 38);
    // Aid A or C is always printed for a business; B or D follows only when the amount at 252
    // exceeds the one at 248.
    if (IsABPakket(n)) {
      PrintRekenhulpA(e);
      if (Getal(e, 252) > Getal(e, 248)) PrintRekenhulpB(e);
    } else {
      PrintRekenhulpC(e);
      if (Getal(e, 252) > Getal(e, 248)) PrintRekenhulpD(e);
    }
    PrintRekenhulpE(e);
    NieuwePagina();
    const ConstRecordView partnerRegel = Aangifte().BedrijfsopvolgingPartner.entry(n);
    if (PartnerVerkrijgerVlag && documenten::Teller(684) + documenten::Teller(736) > 0 &&
        Getal(partnerRegel, 8) > 0) {
      std::string naam;
      NaamLangstlevendeAlsVerkrijger(naam);
      PrintTweeKolommen("Aanvrager", DataTekst(naam), 38);
      const ConstRecordView p = Aangifte().Persoon(returndata::PersoonNr::Langstlevende);
      PrintTweeKolommen("Identificatienummer", VeldTekst<10>(p, 22), 38);
      PrintRekenhulpF(e, partnerRegel);
      PrintRekenhulpG(e, partnerRegel, Aangifte().OndernemingsbedingPartner.entry(n));
      NieuwePagina();
      PrintBuffer();
    }
    for (int index = 1; index <= 199; ++index) {
      const ConstRecordView v = Aangifte().Verkrijger(0, index);
      const std::size_t k = static_cast<std::size_t>(n - 1);
      // Each acquirer's record holds one line per business, so business 3 is at 6574 + 80 * 2 =
      // 6734 and its clause below at 8014 + 41 * 2 = 8096.
      const ConstRecordView regel = v.slice(6574 + 80 * k, 80);
      if (Getal(regel, 8) <= 0) continue;
      PrintTweeKolommen("Aanvrager", VeldTekst<40>(v, 2), 38);
      PrintTweeKolommen("Identificatienummer", VeldTekst<10>(v, 147), 38);
      PrintRekenhulpF(e, regel);
      PrintRekenhulpG(e, regel, v.slice(8014 + 41 * k, 41));
      NieuwePagina();
      PrintBuffer();
    }
  }
}

void PrintDocRapport() {
  ZetDocumentSoort('r');
  StartDocumentKop();
  PrintVoorblad(2);
  PrintAangifteFormulier();
  NieuwePagina();
  PrintSubKop("Samenstelling nalatenschap");
  PrintSamenstellingNalatenschap();
  NieuwePagina();
  // Comes last and also flushes the report's remaining lines with its closing PrintBuffer.
  PrintAlleVerkrijgerBerekeningen();
}

int AfdrukDocRapport() {
  PrintMetFoutmelding(PrintDocRapport);
  return 0;
}
