#pragma once
// The print dialog "Markeer af te drukken onderdelen": nine boxes for the
// eight documents and the business option, the two print options stored
// in the return, and the targets: preview, editor (or the user's own word
// processor), PDF files and the printer. Its runs go through
// TPrintCheckedItems; its editor receives the documents of the last run.
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "print/dialogs/afdrukrun.h"
#include "print/dialogs/rtfedit.h"
#include "ui/framework/forms/zyldlgform.h"

class QCheckBox;
class TDialoogGrid;
class QToolButton;
class QPushButton;
class TfrmPrIns;
class TfrmErfSchermAf;

class TAfdrukDlg : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit TAfdrukDlg(QWidget* eigenaar);
  ~TAfdrukDlg() override;

  void PrintCheckedItems(bool naarPdf, bool naarBestand, bool externeEditor);
  // Fills the preview selection from the boxes; false (with the message)
  // when no document is ticked.
  bool VulVoorbeeldSelectie();
  TAfdrukKeuze Keuze() const;
  QCheckBox* Vinkje(TAfdrukDocument document) const;

  TPrintCheckedItems& Run() { return run_; }
  TRTFEdit& RtfEdit() { return *rtfEdit_; }

  QCheckBox* ecbRekenhulpenOV;
  QCheckBox* UseExtEditor1;
  // Yes/no rows bound to AangifteKeuzes 35 and AangifteTeksten 140.
  TDialoogGrid* kgAfdrukOpties;
  QToolButton* sbvoorbeeld;
  QToolButton* sbBestand;
  QToolButton* sbPDF;
  QToolButton* sbPrinter;
  QToolButton* sbPrinterInst;
  QToolButton* sbOpMaak;
  QToolButton* sbHelp;
  QToolButton* spAllesSel;
  QToolButton* sbVerwijderVinkjes;
  QPushButton* spbTerug;

  // A stored option is brought to "j"/"n" before the update cycle runs.
  void WaardeGewijzigd() override;
  void Activeer() override;
  // Binds the two option rows.
  void InitVarList() override;
  // After a stored option: "J"/"N" become "j"/"n".
  void UpdateOmgeving() override;

 private:
  void UseExtEditor1Click();
  void ZetAlle(bool aan);
  void sbVoorbeeldClick();
  void sbOpMaakClick();
  // Shows the two options from the return.
  void LaadOpties();
  // The two options as the documents and the menu's print choices read
  // them: a yes/no cell's "J"/"N" become "j"/"n".
  void OptiesInKleineLetters();

  std::map<TAfdrukDocument, QCheckBox*> vinkjes_;
  QPointer<TRTFEdit> rtfEdit_;
  TPrintCheckedItems run_;
  TfrmPrIns* prIns_ = nullptr;
  TfrmErfSchermAf* voorbeeld_ = nullptr;
};
