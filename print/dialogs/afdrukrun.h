#pragma once
// One run of the print dialog: the ticked documents are produced in the
// document table's order, each as one print job, after the return checks
// where the table says so, and delivered to the chosen target: PDF files
// in the texts storage area, or rich text that goes to the editor, to the
// printer (through the editor, one printer job per document) or to the
// user's own word processor. No widgets: ticks and target in, the outcome
// per document out, messages through the message service.
#include <array>
#include <string>
#include <vector>

#include "print/dialogs/documenttabel.h"

// One produced rich-text document, as the editor takes it.
struct TRtfDocumentGegevens {
  std::string Titel;                 // the tab caption (Windows-1252)
  bool KopVoetOpAllePaginas = true;  // false: no header on the first page
  std::string DocumentBestand;       // the name it is saved under (UTF-8 path)
  std::string RtfRegels;             // the document's rich text
};

// Where the rich text of a run goes when it does not go to files.
class TRtfAflevering {
 public:
  virtual ~TRtfAflevering() = default;
  // The editor is shown modally with the documents.
  virtual void ToonInEditor(const std::vector<TRtfDocumentGegevens>& documenten) = 0;
  // Every document is printed in turn, one printer job each.
  virtual void PrintAlle(const std::vector<TRtfDocumentGegevens>& documenten) = 0;
  // Whether a delivery is still busy (a new run is then refused).
  virtual bool Bezig() const { return false; }
};

struct TAfdrukKeuze {
  // Ticks by document (index = the document's number, 0 unused).
  std::array<bool, AantalAfdrukDocumenten + 1> Vinkjes{};
  bool Rekenhulpen = false;
  bool& operator[](TAfdrukDocument d) { return Vinkjes[static_cast<std::size_t>(d)]; }
  bool operator[](TAfdrukDocument d) const { return Vinkjes[static_cast<std::size_t>(d)]; }
};

struct TDocumentUitkomst {
  TAfdrukDocument Document;
  std::string Bestand;  // the PDF or rich-text file (UTF-8), '' for the printer/editor
  bool Gemaakt = false;
  int Paginas = 0;      // pages drawn (PDF); rich text pages itself: 0
};

class TPrintCheckedItems {
 public:
  explicit TPrintCheckedItems(TRtfAflevering& aflevering) : aflevering_(aflevering) {}

  // The run; the outcome of every document that was ticked.
  std::vector<TDocumentUitkomst> Voeruit(const TAfdrukKeuze& keuze, bool naarPdf, bool naarBestand,
                                         bool externeEditor);
  bool Bezig() const { return bezig_; }
  // The temporary file of the running job ('' outside a run).
  const std::string& TijdelijkBestand() const { return tijdelijk_; }

 private:
  void Run(const TAfdrukKeuze& keuze, bool naarPdf, bool naarBestand, bool externeEditor,
           std::vector<TDocumentUitkomst>& uitkomst);
  void NaarExterneEditor(const std::vector<TRtfDocumentGegevens>& documenten,
                         std::vector<TDocumentUitkomst>& uitkomst);

  TRtfAflevering& aflevering_;
  bool bezig_ = false;
  std::string tijdelijk_;
};
