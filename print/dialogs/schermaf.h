#pragma once
// The page preview of the print dialog's documents: one page of one
// document at a time, drawn by the line-print layer's screen target on the
// preview's page; previous/next step across pages and across the selected
// documents, zoom by the layer's zoom arithmetic, printing of all selected
// documents or the shown one.
#include <array>

#include "ui/framework/forms/zyldlgform.h"

class QGraphicsView;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QToolButton;

// The print dialog's selection for the preview: flags 1..8 for the
// documents in the preview's numbering (1 return form, 2 estate,
// 3 acquirers, 4 other, 5 control, 6 combined report, 7 provisional-
// assessment request, 8 attachment to the electronic return), flag 9 the
// business option, and the shown document's flag number.
struct TVoorbeeldSelectie {
  std::array<bool, 10> Vlag{};
  int Huidig = 0;
};
TVoorbeeldSelectie& VoorbeeldSelectie();

class TfrmErfSchermAf : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit TfrmErfSchermAf(QWidget* eigenaar);
  ~TfrmErfSchermAf() override;

  int HuidigDocument = 1;
  int AantalDocumenten = 0;

  bool HeeftVolgendDocument() const;
  bool HeeftVorigDocument() const;
  void VolgendDocument();
  void VorigDocument();
  void ToonHuidigePagina();
  void DrukDocument();
  void Volgende();
  void Vorige();
  // factor: 0 = default size, -1 smaller, +1 larger.
  void Schalen(int richting);

  QPrintPreviewWidget* Voorbeeld() const { return voorbeeld_; }
  QLabel* LHuidig;
  QLabel* LHuidigNum;
  QLabel* LLaatste;
  QLabel* LLaatsteNum;
  QToolButton* spbVergroten;
  QToolButton* spbSchaal100;
  QToolButton* spbVerkleinen;
  QPushButton* Printen1;
  QPushButton* Printen2;
  QToolButton* spbVorige;
  QToolButton* spbVolgende;
  QPushButton* ButPrnAnnuleer;

  void WaardeGewijzigd() override {}
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;

 protected:
  bool eventFilter(QObject* object, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void TekenPagina(QPrinter* printer);
  void WerkNavigatieBij();
  QGraphicsView* Beeld() const;

  QPrintPreviewWidget* voorbeeld_;
  QPrinter* printer_;
  bool getoond_ = false;
};
