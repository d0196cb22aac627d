/*
 * Maps each printable document to its table row and to a replaceable print routine, and runs that
 * routine as one print job. DrukDocument validates the document through DocumentRegel, fetches the
 * routine from Routines and hands it to AfdrukTaak. The routines and the switch for the
 * computation aids live in function-local statics, so they exist from their first use onward.
 */
#include "print/dialogs/documenttabel.h"

#include <stdexcept>

#include "print/documents/aangifteformulier.h"
#include "print/documents/brieven.h"
#include "print/documents/controle.h"
#include "print/documents/nalatenschap.h"
#include "print/documents/situatie.h"
#include "print/documents/verkrijgersdocument.h"
#include "print/output/afdruklaag.h"

// DocumentRegel finds a row by position, so row n must hold the document with enum value n. The
// last column has its own numbering: Verzendaanvulling is document 7 with preview number 8, VA is
// document 8 with preview number 7.
const std::array<TDocumentRegel, AantalAfdrukDocumenten> DocumentTabel = {{
    {TAfdrukDocument::Aangifte, "cbAangifte", "Aangiftebiljet", " Aangiftebiljet.pdf",
     TControleMoment::Altijd, 1},
    {TAfdrukDocument::Nalatenschap, "cbNalatenschap", "Nalatenschap", " Nalatenschap.pdf",
     TControleMoment::Nooit, 2},
    {TAfdrukDocument::Verkrijgers, "cbVerkrijgers", "Verkrijgers", " Verkrijgers.pdf",
     TControleMoment::Nooit, 3},
    {TAfdrukDocument::Overig, "cbOverig", "Overig", " Overig.pdf", TControleMoment::Nooit, 4},
    {TAfdrukDocument::Controle, "cbControle", "Controle", " Controle.pdf", TControleMoment::Nooit,
     5},
    {TAfdrukDocument::Rapport, "cbRapport", "Rapport", " Rapport.pdf",
     TControleMoment::ZonderAangifte, 6},
    {TAfdrukDocument::Verzendaanvulling, "cbVerzendaanvulling", "Verzendaanvulling",
     " VerzendAanvulling.pdf", TControleMoment::ZonderAangifte, 8},
    {TAfdrukDocument::VA, "cbVA", "VA", " VA.pdf", TControleMoment::Nooit, 7},
}};

namespace {

// The program's own routine for every document.
void VulStandaardRoutines(std::array<TDocumentRoutine, AantalAfdrukDocumenten + 1>& r) {
  const auto zet = [&r](TAfdrukDocument d, TDocumentRoutine routine) {
    r[static_cast<std::size_t>(static_cast<int>(d))] = std::move(routine);
  };
  zet(TAfdrukDocument::Aangifte, [] { PrintDocAangifte(); });
  zet(TAfdrukDocument::Nalatenschap, [] { PrintDocNalatenschap(); });
  zet(TAfdrukDocument::Verkrijgers, [] { PrintDocVerkrijgers(); });
  zet(TAfdrukDocument::Overig, [] { PrintDocOverig(); });
  zet(TAfdrukDocument::Controle, [] { PrintDocControle(); });
  zet(TAfdrukDocument::Rapport, [] { PrintDocRapport(); });
  zet(TAfdrukDocument::Verzendaanvulling, [] { PrintDocVerzendaanvulling(); });
  zet(TAfdrukDocument::VA, [] { PrintDocVA(); });
}

std::array<TDocumentRoutine, AantalAfdrukDocumenten + 1>& Routines() {
  // The enum value is the index, so slot 0 stays empty and one extra slot is needed.
  static std::array<TDocumentRoutine, AantalAfdrukDocumenten + 1> r;
  static bool gevuld = false;
  if (!gevuld) {
    gevuld = true;
    VulStandaardRoutines(r);
  }
  return r;
}

std::function<void(bool)>& Schakelaar() {
  static std::function<void(bool)> s;
  return s;
}

}  // namespace

const TDocumentRegel& DocumentRegel(TAfdrukDocument document) {
  const int i = static_cast<int>(document);
  // Guards every lookup that goes through here: a value outside 1 to 8 throws before it can index
  // the table or the routines.
  if (i < 1 || i > AantalAfdrukDocumenten) throw std::out_of_range("afdrukdocument");
  return DocumentTabel[static_cast<std::size_t>(i - 1)];
}

int VoorbeeldIndex(TAfdrukDocument document) { return DocumentRegel(document).VoorbeeldIndex; }

TAfdrukDocument DocumentVanVoorbeeldIndex(int index) {
  for (const TDocumentRegel& r : DocumentTabel)
    if (r.VoorbeeldIndex == index) return r.Document;
  throw std::out_of_range("voorbeeldindex");
}

// An empty routine is accepted; DrukDocument then throws EAfdrukFout for that document.
void ZetDocumentRoutine(TAfdrukDocument document, TDocumentRoutine routine) {
  Routines()[static_cast<std::size_t>(static_cast<int>(DocumentRegel(document).Document))] =
      std::move(routine);
}

void HerstelDocumentRoutines() {
  for (TDocumentRoutine& r : Routines()) r = nullptr;
  VulStandaardRoutines(Routines());
}

bool DrukDocument(TAfdrukDocument document) {
  // A copy, so the function being run stays alive even if its slot is replaced during the job.
  const TDocumentRoutine routine =
      Routines()[static_cast<std::size_t>(static_cast<int>(DocumentRegel(document).Document))];
  const std::string titel = DocumentRegel(document).Titel;
  return AfdrukTaak([&routine, &titel](int) {
    // Tested inside the job's body, so a document without a routine fails as a print job and not
    // before it.
    if (!routine) throw EAfdrukFout("Het document " + titel + " kan in deze versie niet worden afgedrukt.");
    routine();
  });
}

void ZetRekenhulpenSchakelaar(std::function<void(bool)> schakelaar) {
  Schakelaar() = std::move(schakelaar);
}

void ZetPrintRekenhulpen(bool aan) {
  // Without an installed switch the call does nothing.
  if (Schakelaar()) Schakelaar()(aan);
}
