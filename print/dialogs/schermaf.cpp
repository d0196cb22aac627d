/*
 * Shows the chosen documents page by page in a print preview and prints them from there. The
 * choice is kept in the shared VoorbeeldSelectie: flags 1 to 8 mark documents, Huidig is the one
 * on view, and flag 9 is passed to the print helpers. Buttons, keys and wheel change page,
 * document or zoom and then call ToonHuidigePagina, which has the preview ask for a new drawing
 * through TekenPagina. Doel decides where output goes: at 0 the preview may draw, and the print
 * buttons set it to 2 for as long as they print.
 */
#include "print/dialogs/schermaf.h"

#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "print/dialogs/documenttabel.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/qt/canvasuitvoer.h"

// Made at the first call and kept until the program ends. Moving to another document in the window
// changes Huidig here, so that remains after the window is closed.
TVoorbeeldSelectie& VoorbeeldSelectie() {
  static TVoorbeeldSelectie s;
  return s;
}

namespace {

QToolButton* Knop(QWidget* ouder, const char* naam, const char* tekst, const char* hint) {
  auto* b = new QToolButton(ouder);
  b->setObjectName(naam);
  b->setText(tekst);
  b->setToolTip(hint);
  return b;
}

}  // namespace

TfrmErfSchermAf::TfrmErfSchermAf(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  setObjectName("frmErfSchermAf");
  setWindowTitle("Afdrukvoorbeeld");
  setMinimumSize(620, 460);
  // Has no parent object, so the destructor must delete it.
  printer_ = new QPrinter(QPrinter::HighResolution);
  printer_->setPageSize(QPageSize(QPageSize::A4));
  auto* l = new QVBoxLayout(this);
  voorbeeld_ = new QPrintPreviewWidget(printer_, this);
  voorbeeld_->setObjectName("imVoorbeeld");
  voorbeeld_->setViewMode(QPrintPreviewWidget::SinglePageView);
  l->addWidget(voorbeeld_, 1);
  auto* pOnder = new QWidget(this);
  pOnder->setObjectName("pOnder");
  pOnder->setFixedHeight(48);
  auto* o = new QHBoxLayout(pOnder);
  LHuidig = new QLabel("Pagina:", pOnder);
  LHuidigNum = new QLabel(pOnder);
  LHuidigNum->setObjectName("LHuidigNum");
  LLaatste = new QLabel("Document:", pOnder);
  LLaatsteNum = new QLabel(pOnder);
  LLaatsteNum->setObjectName("LLaatsteNum");
  spbVergroten = Knop(pOnder, "spbVergroten", "+", "Vergroten");
  spbSchaal100 = Knop(pOnder, "spbSchaal100", "100", "Defaultgrootte");
  spbVerkleinen = Knop(pOnder, "spbVerkleinen", "-", "Verkleinen");
  Printen1 = new QPushButton("&Printen", pOnder);
  Printen1->setObjectName("Printen1");
  Printen1->setToolTip("Afdrukken van het document");
  Printen2 = new QPushButton("&Document afdrukken", pOnder);
  Printen2->setObjectName("Printen2");
  Printen2->setVisible(false);
  Printen2->setEnabled(false);
  spbVorige = Knop(pOnder, "spbVorige", "< vorige", "Vorige pagina (Pg Up)");
  spbVolgende = Knop(pOnder, "spbVolgende", "volgende >", "Volgende pagina (Pg Dn)");
  QFont f("Arial", 8);
  f.setBold(true);
  spbVorige->setFont(f);
  spbVolgende->setFont(f);
  spbVorige->setFixedWidth(50);
  spbVolgende->setFixedWidth(66);
  ButPrnAnnuleer = new QPushButton("&Terug", pOnder);
  ButPrnAnnuleer->setObjectName("ButPrnAnnuleer");
  ButPrnAnnuleer->setToolTip("Terug naar het printmenu");
  for (QWidget* w : std::initializer_list<QWidget*>{LHuidig, LHuidigNum, LLaatste, LLaatsteNum,
                                                    spbVergroten, spbSchaal100, spbVerkleinen,
                                                    Printen2, Printen1, spbVorige, spbVolgende,
                                                    ButPrnAnnuleer})
    o->addWidget(w);
  l->addWidget(pOnder);

  const TVoorbeeldSelectie& s = VoorbeeldSelectie();
  HuidigDocument = 1;
  AantalDocumenten = 0;
  // With only flags 2 and 5 set the count is 2, and the second print button appears for printing
  // just the document on view.
  for (int i = 1; i <= 8; ++i) AantalDocumenten += s.Vlag[static_cast<std::size_t>(i)] ? 1 : 0;
  if (AantalDocumenten > 1) {
    Printen1->setText("alles &Printen");
    Printen1->setToolTip("Afdrukken van alle documenten");
    Printen2->setVisible(true);
    Printen2->setEnabled(true);
  }

  // The preview draws nothing by itself; each refresh comes in through this signal.
  connect(voorbeeld_, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* p) { TekenPagina(p); });
  connect(spbVolgende, &QToolButton::clicked, this, [this] { Volgende(); });
  connect(spbVorige, &QToolButton::clicked, this, [this] { Vorige(); });
  connect(spbVergroten, &QToolButton::clicked, this, [this] { Schalen(1); });
  connect(spbSchaal100, &QToolButton::clicked, this, [this] { Schalen(0); });
  connect(spbVerkleinen, &QToolButton::clicked, this, [this] { Schalen(-1); });
  // Prints all chosen documents. Doel must return to 0 afterwards, or TekenPagina would refuse
  // every later preview.
  connect(Printen1, &QPushButton::clicked, this, [this] {
    Doel = 2;
    ToonHuidigePagina();
    Doel = 0;
  });
  // Prints only the document on view, under the same rule for Doel.
  connect(Printen2, &QPushButton::clicked, this, [this] {
    Doel = 2;
    DrukDocument();
    Doel = 0;
  });
  connect(ButPrnAnnuleer, &QPushButton::clicked, this, [this] { ZetModalResult(1); });
  // Wheel events arrive at the view's viewport and not at this window, so the filter has to sit
  // there.
  if (QGraphicsView* v = Beeld()) v->viewport()->installEventFilter(this);

  Doel = 0;
  ToonPagina = 1;
  ToonHuidigePagina();
}

// The order matters: first the output lets go of the device, then the preview goes, and last the
// printer it draws on. Left to the base class, the preview would outlive its printer.
TfrmErfSchermAf::~TfrmErfSchermAf() {
  SchermUitvoer().ZetApparaat(nullptr);
  delete voorbeeld_;
  delete printer_;
}

// QPrintPreviewWidget gives no access to its inner view, so it is looked up by type. The callers
// allow for null.
QGraphicsView* TfrmErfSchermAf::Beeld() const { return voorbeeld_->findChild<QGraphicsView*>(); }

void TfrmErfSchermAf::showEvent(QShowEvent* e) {
  TZylDlgForm::showEvent(e);
  // Only the first showing starts again at page 1; a later one keeps the page.
  if (!getoond_) {
    getoond_ = true;
    Doel = 0;
    ToonPagina = 1;
    ToonHuidigePagina();
  }
}

// Looks past the current document for any flag that is set. With flags 2 and 5 and Huidig at 2 the
// answer is true, while HeeftVorigDocument gives false.
bool TfrmErfSchermAf::HeeftVolgendDocument() const {
  const TVoorbeeldSelectie& s = VoorbeeldSelectie();
  for (int i = s.Huidig + 1; i <= 8; ++i)
    if (s.Vlag[static_cast<std::size_t>(i)]) return true;
  return false;
}

bool TfrmErfSchermAf::HeeftVorigDocument() const {
  const TVoorbeeldSelectie& s = VoorbeeldSelectie();
  for (int i = s.Huidig - 1; i >= 1; --i)
    if (s.Vlag[static_cast<std::size_t>(i)]) return true;
  return false;
}

// Call only after HeeftVolgendDocument has said yes: the counter goes up before the search, even
// when no flag is found.
void TfrmErfSchermAf::VolgendDocument() {
  TVoorbeeldSelectie& s = VoorbeeldSelectie();
  ToonPagina = 1;
  ++HuidigDocument;
  for (int i = s.Huidig + 1; i <= 8; ++i)
    if (s.Vlag[static_cast<std::size_t>(i)]) {
      s.Huidig = i;
      return;
    }
}

// Lands on the first page of the earlier document, not its last. The same condition holds here,
// with HeeftVorigDocument.
void TfrmErfSchermAf::VorigDocument() {
  TVoorbeeldSelectie& s = VoorbeeldSelectie();
  ToonPagina = 1;
  --HuidigDocument;
  for (int i = s.Huidig - 1; i >= 1; --i)
    if (s.Vlag[static_cast<std::size_t>(i)]) {
      s.Huidig = i;
      return;
    }
}

// Lends the preview's printer to the screen output for one drawing and takes it back, so that
// later output does not land on it. Nothing is drawn while printing or when Huidig is outside 1 to
// 8.
void TfrmErfSchermAf::TekenPagina(QPrinter* printer) {
  const TVoorbeeldSelectie& s = VoorbeeldSelectie();
  if (Doel != 0 || s.Huidig < 1 || s.Huidig > 8) return;
  SchermUitvoer().ZetApparaat(printer);
  ZetPrintRekenhulpen(s.Vlag[9]);
  ::DrukDocument(DocumentVanVoorbeeldIndex(s.Huidig));
  SchermUitvoer().ZetApparaat(nullptr);
}

void TfrmErfSchermAf::ToonHuidigePagina() {
  const TVoorbeeldSelectie& s = VoorbeeldSelectie();
  if (Doel == 0) {
    voorbeeld_->updatePreview();
  } else {
    ZetPrintRekenhulpen(s.Vlag[9]);
    // Printing follows the order of DocumentTabel, which need not be that of the flag numbers.
    for (const TDocumentRegel& r : DocumentTabel)
      if (s.Vlag[static_cast<std::size_t>(r.VoorbeeldIndex)]) ::DrukDocument(r.Document);
  }
  WerkNavigatieBij();
}

void TfrmErfSchermAf::DrukDocument() {
  const TVoorbeeldSelectie& s = VoorbeeldSelectie();
  ZetPrintRekenhulpen(s.Vlag[9]);
  if (s.Huidig >= 1 && s.Huidig <= 8) ::DrukDocument(DocumentVanVoorbeeldIndex(s.Huidig));
  WerkNavigatieBij();
}

// The buttons look beyond the current document: on page 1 the previous button still works if an
// earlier document was chosen.
void TfrmErfSchermAf::WerkNavigatieBij() {
  spbVorige->setEnabled(ToonPagina >= 2 || HeeftVorigDocument());
  spbVolgende->setEnabled(ToonPagina < AantalPaginas || HeeftVolgendDocument());
  LHuidig->setText("Pagina");
  LHuidigNum->setText(QString("%1/%2").arg(ToonPagina).arg(AantalPaginas));
  LLaatste->setText("Document");
  LLaatsteNum->setText(QString("%1/%2").arg(HuidigDocument).arg(AantalDocumenten));
}

// Goes to the next page, and after the last one to the first page of the next chosen document. The
// view is scrolled to its top left corner first, so the new page is seen from its start. Does
// nothing while AfdrukOpen is set.
void TfrmErfSchermAf::Volgende() {
  if (AfdrukOpen) return;
  if (QGraphicsView* v = Beeld()) {
    v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->minimum());
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->minimum());
  }
  if (ToonPagina < AantalPaginas) {
    ++ToonPagina;
    ToonHuidigePagina();
  } else if (HeeftVolgendDocument()) {
    VolgendDocument();
    ToonHuidigePagina();
  }
}

void TfrmErfSchermAf::Vorige() {
  if (AfdrukOpen) return;
  if (QGraphicsView* v = Beeld()) {
    v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->minimum());
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->minimum());
  }
  if (ToonPagina >= 2) {
    --ToonPagina;
    ToonHuidigePagina();
  } else if (HeeftVorigDocument()) {
    VorigDocument();
    ToonHuidigePagina();
  }
}

void TfrmErfSchermAf::Schalen(int richting) {
  // Factors 0.9 and 1.1111, truncated: 100 -> 90 -> 81 -> 72; 100 -> 111
  // -> 123 -> 136.
  const auto pas = [richting](int z) {
    // The multiplication is done in long long, so it cannot overflow an int before the division.
    return richting < 0 ? static_cast<int>(z * 9LL / 10) : static_cast<int>(z * 11111LL / 10000);
  };
  const int grootte = StandaardFont.Grootte > 0 ? StandaardFont.Grootte : 10;
  if (richting == 0) {
    ZoomPercentage = 100;
  } else {
    ZoomPercentage = pas(ZoomPercentage);
  }
  const long double oud = Schaal;
  // The percentage that comes back replaces the one asked for, so the next step starts from what
  // was really set.
  TSchaalFont s = ZetCanvasFontSchaal(grootte, ZoomPercentage);
  Schaal = s.Schaal;
  ZoomPercentage = s.ZoomPercentage;
  // A step that leaves the scale the same would seem to do nothing, so one more is taken: from 100
  // by way of 111 to 123. It is not repeated when the percentage is back at 100.
  if (richting != 0 && std::fabs(static_cast<double>(Schaal - oud)) < 0.0001 && ZoomPercentage != 100) {
    ZoomPercentage = pas(ZoomPercentage);
    s = ZetCanvasFontSchaal(grootte, ZoomPercentage);
    Schaal = s.Schaal;
    ZoomPercentage = s.ZoomPercentage;
  }
  voorbeeld_->setZoomMode(QPrintPreviewWidget::CustomZoom);
  voorbeeld_->setZoomFactor(ZoomPercentage / 100.0);
  ToonHuidigePagina();
}

// Only key presses are dealt with here. True means that the key is used up.
bool TfrmErfSchermAf::ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) {
  if (e->type() != QEvent::KeyPress) return TZylDlgForm::ToetsVooraf(ontvanger, e);
  QGraphicsView* v = Beeld();
  switch (e->key()) {
    case Qt::Key_PageUp:
      Vorige();
      return true;
    case Qt::Key_PageDown:
      Volgende();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (v)
        v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->value() +
                                           (e->key() == Qt::Key_Left ? -1 : 1) *
                                               v->horizontalScrollBar()->singleStep());
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (v)
        v->verticalScrollBar()->setValue(v->verticalScrollBar()->value() +
                                         (e->key() == Qt::Key_Up ? -1 : 1) *
                                             v->verticalScrollBar()->singleStep());
      return true;
    case Qt::Key_Plus:
      Schalen(1);
      return true;
    // Plus shares a key with the equals sign on many keyboards: with Shift it enlarges, without it
    // the zoom returns to 100.
    case Qt::Key_Equal:
      Schalen((e->modifiers() & Qt::ShiftModifier) ? 1 : 0);
      return true;
    // Comes before the test on the buttons, so the space bar resets the zoom even when a button is
    // the receiver.
    case Qt::Key_Space:
      Schalen(0);
      return true;
    case Qt::Key_Minus:
      Schalen(-1);
      return true;
    case Qt::Key_Escape:
    case Qt::Key_F1:
      return TZylDlgForm::ToetsVooraf(ontvanger, e);
    default:
      // Other keys, such as Enter, go on to the base class only from one of these three buttons;
      // elsewhere they are swallowed.
      if (ontvanger == ButPrnAnnuleer || ontvanger == Printen1 || ontvanger == Printen2)
        return TZylDlgForm::ToetsVooraf(ontvanger, e);
      return true;
  }
}

bool TfrmErfSchermAf::eventFilter(QObject* object, QEvent* e) {
  if (e->type() == QEvent::Wheel) {
    auto* w = static_cast<QWheelEvent*>(e);
    QGraphicsView* v = Beeld();
    if (v) {
      QScrollBar* bar = v->verticalScrollBar();
      const int oud = bar->value();
      const int delta = w->angleDelta().y();
      // A usual wheel notch is 120, so it scrolls three single steps; a negative delta scrolls
      // down.
      bar->setValue(oud - delta / 40 * bar->singleStep());
      // A bar that did not move is at its end, and then the wheel turns the page.
      if (bar->value() == oud && delta != 0) {
        if (delta > 0) {
          // Vorige makes the same test, but it is needed here too: without a previous page the bar
          // must not jump to the bottom. After a real step back it does, so that reading goes on
          // upwards.
          if (ToonPagina >= 2 || HeeftVorigDocument()) {
            Vorige();
            bar->setValue(bar->maximum());
          }
        } else {
          Volgende();
        }
      }
    }
    // Used up in every case, so the view does not scroll a second time by itself.
    e->accept();
    return true;
  }
  return TZylDlgForm::eventFilter(object, e);
}
