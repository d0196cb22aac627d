#pragma once
// The eight documents of the print dialog, in the order in which a run
// produces them, with their titles, PDF names and when the return checks
// are shown first. The preview numbers them by its own selection flags, in
// which the attachment to the electronic return and the provisional-
// assessment request swap places; one table maps both.
#include <array>
#include <functional>
#include <string>

enum class TAfdrukDocument : int {
  Aangifte = 1,
  Nalatenschap,
  Verkrijgers,
  Overig,
  Controle,
  Rapport,
  Verzendaanvulling,
  VA,
};
inline constexpr int AantalAfdrukDocumenten = 8;

enum class TControleMoment { Altijd, Nooit, ZonderAangifte };

struct TDocumentRegel {
  TAfdrukDocument Document;
  const char* Vinkje;      // objectName of the dialog's check box
  const char* Titel;
  const char* PdfAchtervoegsel;
  TControleMoment Controles;
  int VoorbeeldIndex;      // the preview's flag number
};

// In run order.
extern const std::array<TDocumentRegel, AantalAfdrukDocumenten> DocumentTabel;

const TDocumentRegel& DocumentRegel(TAfdrukDocument document);
int VoorbeeldIndex(TAfdrukDocument document);
TAfdrukDocument DocumentVanVoorbeeldIndex(int index);  // 1..8

// A document's body, run inside one print job of the line-print layer.
using TDocumentRoutine = std::function<void()>;
// The documents' routines; the return form's is there from the start, the
// others are installed by the program when it starts (tests install
// fakes). A document without a routine ends its job with a message.
void ZetDocumentRoutine(TAfdrukDocument document, TDocumentRoutine routine);
void HerstelDocumentRoutines();
// Runs the document as one print job on the layer's current target; true
// when its output was made.
bool DrukDocument(TAfdrukDocument document);

// The document unit's switch for the business computation aids.
void ZetRekenhulpenSchakelaar(std::function<void(bool)> schakelaar);
void ZetPrintRekenhulpen(bool aan);
