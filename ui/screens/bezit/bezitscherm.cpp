/*
 * Runs the estate screen: a list of rubrics above a notebook whose visible page depends on the
 * kind of the chosen rubric. KeuzeGewijzigd copies that rubric into rubriekKopie_, and binding
 * (InitVarList), computation (CalcPagina) and display (UpdateTekst) take the page kind from the
 * copy. All of them work on the one shared return, returndata::aangifte(). One kind shows a grid
 * of lines, the others a page of fixed controls. A snapshot taken after binding and after a good
 * computation lets an overflowing amount be undone. Pages can be made after the constructor, so
 * they are reached through Pagina(), which makes them first.
 */
#include "ui/screens/bezit/bezitscherm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QShowEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "foundation/zylfouten.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/business.h"
#include "returndata/calc/estate.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/heirdebts.h"
#include "returndata/calc/paper_gifts.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/personalia.h"
#include "returndata/calc/realestate.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/rubriclines.h"
#include "foundation/gui/screen.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/fixedfont.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/zyllistbox.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/tocrec.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/bezit/bezitpaginas.h"
#include "ui/screens/bezit/bezitrecords.h"
#include "ui/screens/bezit/bezitregels.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/paginatabel/paginaregels.h"
#include "ui/screens/personalia/personaliahoofd.h"

using returndata::TRegelKolomSoort;
using wtAlg32::TVariabele;
namespace L = returndata::TSpecRegelRec;

namespace {

// The header grid's cells: the column headings are no input that is off,
// so they are drawn in the screen's own colours (its background and the
// labels' text colour, which follow the colour scheme) and not greyed as
// the disabled grid would draw them.
class TKopCelTekenaar final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& optie, const QModelIndex& index) const override {
    // The header grid is disabled, so its current colour group would be the greyed one; the Active
    // group is therefore named in each colour lookup. The option's palette serves only when no
    // widget is given.
    const QPalette palet = optie.widget ? optie.widget->palette() : optie.palette;
    p->save();
    p->fillRect(optie.rect, palet.color(QPalette::Active, QPalette::Window));
    p->setPen(palet.color(QPalette::Active, QPalette::WindowText));
    p->setFont(optie.font);
    const int uitlijning = index.data(Qt::TextAlignmentRole).toInt();
    p->drawText(optie.rect.adjusted(2, 0, -2, 0), uitlijning, index.data().toString());
    p->restore();
  }
};

QString Q(const std::string& tekst1252) { return platform::qt::toQString(tekst1252); }

// The rubric n of the table (1-based, checked by the caller).
const returndata::TRubriekRec& Rubriek(int n) { return returndata::RubriekTabel[static_cast<std::size_t>(n - 1)]; }

// The smaller of the declared count and the table's real size, so a loop from 1 to this number can
// call Rubriek(n) without a check of its own.
int AantalRubrieken() {
  return std::min<int>(returndata::AantalRubrieken, static_cast<int>(returndata::RubriekTabel.size()));
}

// A plain field-by-field copy between the two rule types. An optional without a value stays
// without one, so a rule about enabling alone does not turn into one about visibility or caption.
std::vector<paginatabel::TToestand> AlsToestanden(const std::vector<bezit::TBezitToestand>& lijst) {
  std::vector<paginatabel::TToestand> t;
  t.reserve(lijst.size());
  for (const bezit::TBezitToestand& b : lijst) {
    paginatabel::TToestand x;
    x.id = b.id;
    x.ingeschakeld = b.ingeschakeld;
    x.zichtbaar = b.zichtbaar;
    x.tekst = b.tekst;
    t.push_back(std::move(x));
  }
  return t;
}

// Reads the partner globals at each call and keeps nothing. InitVarList and UpdateTekst ask for it
// anew, so a change made on the personal-data screen reaches the rules at the next binding or
// update.
bezit::TPartner Partner() {
  bezit::TPartner p;
  p.gehuwdOfGeregistreerd = PartnerGehuwdOfGeregistreerd;
  p.inGemeenschap = GemeenschapVanGoederen;
  // The personal-data step sets the two column headings by the partner
  // situation; the record pages use them for the correction and balance.
  p.correctieTekst = KopDeelKolom1;
  p.saldoTekst = KopDeelKolom2;
  return p;
}

// Re-entrancy guard of GaNaarRubriek's pending events.
struct Bezig {
  // The destructor clears the flag also when event handling throws. It sets false and not the
  // earlier value, so two of these must not be nested on one flag; GaNaarRubriek returns before it
  // could make a second.
  explicit Bezig(bool& v) : v_(v) { v_ = true; }
  ~Bezig() { v_ = false; }
  bool& v_;
};

}  // namespace

TfBezit::TfBezit(QWidget* parent) : TZylSubForm(parent) {
  setObjectName("Bezit");
  auto* buiten = new QVBoxLayout(this);
  buiten->setContentsMargins(0, 0, 0, 0);
  nbSfBezit_ = new paginatabel::TSchermNotebook(this);
  nbSfBezit_->setObjectName("NbSfBezit");
  buiten->addWidget(nbSfBezit_);
  QWidget* hoofd = nbSfBezit_->AddPage("_Bezit");
  auto* kolom = new QVBoxLayout(hoofd);

  boxBezit_ = new TZylListBox(hoofd);
  boxBezit_->setObjectName("BoxBezit");
  boxBezit_->setFocusPolicy(Qt::ClickFocus);
  boxBezit_->setMaximumHeight(140);
  // Its entries are padded to one width and end in the data mark: in the
  // results window's fixed-pitch font the marks stand in one column.
  boxBezit_->setFont(VasteBreedteFont(boxBezit_->font()));
  // The main window's currency marker stands at the page's top right: the
  // list keeps clear of it.
  auto* lijstRij = new QHBoxLayout();
  lijstRij->addWidget(boxBezit_, 1);
  // Integer arithmetic: with a right layout margin of 11 pixels the space is 16 + 11 / 2 = 21
  // pixels.
  lijstRij->addSpacing(16 + style()->pixelMetric(QStyle::PM_LayoutRightMargin) / 2);
  kolom->addLayout(lijstRij);
  // itemClicked comes from the mouse and not from setCurrentRow. Code that selects a row itself
  // must therefore call BoxBezitClick as well, as NaOpenen does.
  connect(boxBezit_, &QListWidget::itemClicked, this, [this] { BoxBezitClick(); });

  auto* kop = new QHBoxLayout();
  lbIdent_ = new TNewLabel(hoofd);
  lbIdent_->setObjectName("lbIdent");
  lbKaartTitel_ = new TNewLabel(hoofd);
  lbKaartTitel_->setObjectName("lbKaartTitel");
  lbHuwelijks_ = new TNewLabel(hoofd);
  lbHuwelijks_->setObjectName("lbHuwelijks");
  kop->addWidget(lbIdent_);
  kop->addWidget(lbKaartTitel_, 1);
  kop->addWidget(lbHuwelijks_);
  kolom->addLayout(kop);

  nbBezit_ = new TZylNb(hoofd);
  nbBezit_->setObjectName("nbBezit");
  kolom->addWidget(nbBezit_, 1);
  lblVoorbeeld_ = new TNewLabel(hoofd);
  lblVoorbeeld_->setObjectName("lblVoorbeeld");
  lblVoorbeeld_->SetCaption("Voorbeeld");
  lblVoorbeeld_->hide();
  // All notebook pages are added empty and in the order of the kinds, so a page's index equals its
  // kind; Pagina and ToonRubriek depend on that. The row descriptions must be filled before
  // bijNodig_ makes a page, because MaakPagina reads them. The line page has no description, since
  // BouwRubriekPagina builds it by hand.
  rijen_.resize(bezit::kAantalPaginaSoorten);
  for (int soort = 0; soort < bezit::kAantalPaginaSoorten; ++soort) {
    nbBezit_->AddPage(QString::fromLatin1(bezit::PaginaNaam(soort)));
    if (soort != bezit::kRegels) rijen_[static_cast<std::size_t>(soort)] = bezit::PaginaRijen(soort);
  }
  bijNodig_ = std::make_unique<paginatabel::TPaginasBijNodig>(this, *nbBezit_, bezit::kAantalPaginaSoorten,
                                                              [this](int soort) { MaakPagina(soort); });
  // The line page holds the controls the screen works with on every
  // rubric: it is always made at once.
  const bool later = TZylHoofdForm::SchermenNaEersteTekening();
  for (int soort = 0; soort < bezit::kAantalPaginaSoorten; ++soort)
    if (!later || soort == bezit::kRegels) bijNodig_->Maak(soort);
  bijNodig_->EerstePaginasGemaakt();

  // The rubric list, the paths and the header lines.
  for (int n = 1; n <= AantalRubrieken(); ++n) {
    // The list box and the three vectors grow in step: index n - 1 belongs to rubric n in each of
    // them. Skipping a rubric in one of them would shift all later headings and paths.
    const returndata::TRubriekRec& r = Rubriek(n);
    boxBezit_->addItem(Q(returndata::RubriekLijstTekst(r, false)));
    tocPaden_.push_back(returndata::RubriekPagina(r));
    koptekst1_.push_back(r.Kop);
    koptekst2_.push_back(r.Kop2);
  }
  // Gives Soort() a real rubric to answer for before the first choice is made.
  if (AantalRubrieken() > 0) rubriekKopie_ = Rubriek(1);
}

// Const for the caller, yet it can build the page's controls. InitVarList asks for each page from
// kOverzicht on, so the first binding makes whatever was still postponed.
QWidget* TfBezit::Pagina(int soort) const {
  bijNodig_->Maak(soort);
  return nbBezit_->Page(soort);
}

bool TfBezit::PaginaGemaakt(int soort) const { return bijNodig_->Gemaakt(soort); }

// Runs as the callback of bijNodig_, on a notebook page that already exists but is still empty.
// The signal connections are made here and not in the constructor, because the buttons and links
// do not exist before this moment.
void TfBezit::MaakPagina(int soort) {
  QWidget* pagina = nbBezit_->Page(soort);
  if (soort == bezit::kRegels) {
    BouwRubriekPagina(pagina);
  } else {
    paginatabel::BouwRolPagina(pagina, rijen_[static_cast<std::size_t>(soort)]);
    const bezit::TRecordKnoppen k = bezit::RecordKnoppen(soort);
    // An empty name for the previous button means that the kind has no record buttons; the name of
    // the next button is then not looked at. A named button that is not found on the page is
    // skipped.
    if (*k.vorige != '\0') {
      if (auto* b = paginatabel::ZoekControl<QToolButton>(pagina, k.vorige))
        connect(b, &QToolButton::clicked, this, [this, soort] { RecordKnop(soort, -1); });
      if (auto* b = paginatabel::ZoekControl<QToolButton>(pagina, k.volgende))
        connect(b, &QToolButton::clicked, this, [this, soort] { RecordKnop(soort, +1); });
    }
    if (soort == bezit::kEigenWoning)
      if (auto* b = paginatabel::ZoekControl<QToolButton>(pagina, "btKopieerAdres"))
        connect(b, &QToolButton::clicked, this, [this] { CopyPersonaliaTbvEW(); });
    if (soort == bezit::kOverzicht)
      for (TZylCustomLabel* l : pagina->findChildren<TZylCustomLabel*>())
        if (!l->Hyperlink().empty())
          l->HyperlinkHandler = [this](TZylCustomLabel* label) { HyperlinkJumpClick(label->Hyperlink()); };
  }
}

bool TfBezit::MaakVolgendePagina() { return bijNodig_->MaakVolgende(); }

void TfBezit::MaakAllePaginas() { bijNodig_->MaakAlle(); }

void TfBezit::BouwRubriekPagina(QWidget* rubriekPagina) {
  // The lines, their totals and the hints scroll when the page has less
  // room than they need.
  auto* buiten = new QVBoxLayout(rubriekPagina);
  buiten->setContentsMargins(0, 0, 0, 0);
  auto* rol = new QScrollArea(rubriekPagina);
  rol->setFrameShape(QFrame::NoFrame);
  rol->setWidgetResizable(true);
  rol->setFocusPolicy(Qt::NoFocus);
  auto* pagina = new QWidget(rol);
  rol->setWidget(pagina);
  buiten->addWidget(rol);
  auto* kolom = new QVBoxLayout(pagina);
  dgHeader_ = new QTableWidget(2, 1, pagina);
  dgHeader_->setObjectName("dgHeader");
  dgHeader_->setEnabled(false);
  dgHeader_->horizontalHeader()->hide();
  dgHeader_->verticalHeader()->hide();
  // The header lines are one text line high each and stand over the
  // grid's own columns: no scroll bars, the size set by VulKoppen.
  dgHeader_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  dgHeader_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // VulKoppen copies the line grid's column widths and sets a row height from the font. A larger
  // minimum section size would overrule narrow values, and the headings would no longer stand over
  // their columns.
  dgHeader_->verticalHeader()->setMinimumSectionSize(1);
  dgHeader_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  dgHeader_->horizontalHeader()->setMinimumSectionSize(1);
  dgHeader_->setTextElideMode(Qt::ElideNone);
  // A view does not take ownership of its delegate; the header grid is passed as parent so that
  // the delegate is deleted with it.
  dgHeader_->setItemDelegate(new TKopCelTekenaar(dgHeader_));
  // The header grid stands right on top of the line grid.
  auto* tabel = new QVBoxLayout();
  tabel->setSpacing(0);
  kolom->addLayout(tabel);
  tabel->addWidget(dgHeader_, 0, Qt::AlignLeft);
  kgCommon_ = new paginatabel::TSchermGrid(pagina);
  kgCommon_->setObjectName("KgCommon");
  tabel->addWidget(kgCommon_, 0, Qt::AlignLeft);
  // The totals stand under their columns: placed when the rubric's
  // columns are known (PlaatsTotalen).
  totaalStrook_ = new QWidget(pagina);
  totaalStrook_->setObjectName("pnlTotalen");
  const char* totaalNamen[4] = {"ClTotal0", "clTotal1", "clTotal2", "clTotal3"};
  const char* lijnNamen[4] = {"ClLine0", "clLine1", "clLine2", "clLine3"};
  for (int k = 0; k < 4; ++k) {
    clLine_[k] = new TNewLabel(totaalStrook_);
    clLine_[k]->setObjectName(lijnNamen[k]);
    clLine_[k]->SetCaption("____________");
    clTotal_[k] = new TCalcLabel(totaalStrook_);
    clTotal_[k]->setObjectName(totaalNamen[k]);
    clTotal_[k]->SetHetType(valInt);
    clTotal_[k]->SetMaxLength(12);
    clLine_[k]->hide();
    clTotal_[k]->hide();
  }
  kolom->addWidget(totaalStrook_, 0, Qt::AlignLeft);
  lbNietInPrijs_ = new TNewLabel(pagina);
  lbNietInPrijs_->setObjectName("lbNietInPrijs");
  nlInfoString2_ = new TNewLabel(pagina);
  nlInfoString2_->setObjectName("NLINFOSTRING2");
  kolom->addWidget(lbNietInPrijs_);
  kolom->addWidget(nlInfoString2_);
  kolom->addStretch(1);
}

// Follows the copy and not huidigeRubriek_. Between setting the number and KeuzeGewijzigd the two
// can differ, and the page kind is still that of the rubric being left.
int TfBezit::Soort() const { return rubriekKopie_.Pagina; }

// Stores the number only; page, binding and list selection follow in KeuzeGewijzigd. A number
// outside 1 to AantalRubrieken() is ignored and the earlier choice stays.
void TfBezit::SetKeuze(std::int32_t n) {
  if (n > 0 && n <= AantalRubrieken()) huidigeRubriek_ = n;
}

// ---------------------------------------------------------------------------
// Binding

void TfBezit::InitVarList() {
  TZylSubForm::InitVarList();
  auto& rd = returndata::aangifte();
  // Comes before the pages are bound, since these show the current record of their table and need
  // a record number within range.
  bezit::BegrensNummers(rd);
  if (Soort() == bezit::kRegels) KoppelRubriekPagina();
  const bezit::TPartner partner = Partner();
  // The record pages are bound at each call, whatever kind is shown, while the line page is bound
  // only when it is the current one.
  for (int soort = bezit::kOverzicht; soort < bezit::kAantalPaginaSoorten; ++soort) {
    QWidget* pagina = Pagina(soort);
    paginatabel::KoppelPagina(pagina, rijen_[static_cast<std::size_t>(soort)], rd, {});
    paginatabel::PasToestandenToe(pagina, AlsToestanden(bezit::KoppelRegels(soort, partner)));
  }
  // Last, because binding can add a line to the table or correct a record number. An earlier
  // snapshot would put back a state that no longer fits the bound controls.
  Bewaar();
}

void TfBezit::KoppelRubriekPagina() {
  auto& rd = returndata::aangifte();
  const returndata::TRubriekRec& r = rubriekKopie_;
  lbNietInPrijs_->SetCaption(r.Hint1);
  nlInfoString2_->SetCaption(r.Hint2);
  kolommen_ = returndata::RegelKolommen(r);

  // The numbers of this rubric's lines in the shared line table, in the order of the grid rows.
  // The table holds the lines of all rubrics together, so a row number is not a line number.
  gridRegels_ = returndata::RegelsVanRubriek(rd, r.Code);
  if (const int reserve = returndata::ReserveRegel(rd); reserve != 0) {
    // The lines may have moved up when the gaps were closed.
    gridRegels_ = returndata::RegelsVanRubriek(rd, r.Code);
    // The extra line becomes the rubric's by its code and gives the grid a last row to type in.
    // The list was fetched before the code was set, so the number is added by hand; fetching it
    // after this statement and adding it too would give two rows for one line.
    rd.SpecificatieRegels.regel(reserve).set(L::Rubriekcode, r.Code);
    gridRegels_.push_back(reserve);
  }
  const int kolommen = static_cast<int>(kolommen_.size());
  // The grid keeps at least one row, also when the rubric has no line at all. At most eight rows
  // are shown: with 12 lines there are 12 rows, of which 8 are in view.
  const int rijen = std::max<int>(1, static_cast<int>(gridRegels_.size()));
  // Read before the counts change, because the cell is put back further on once the new size is
  // known.
  const int kolomOud = kgCommon_->Col(), rijOud = kgCommon_->Row();
  kgCommon_->SetKolomCount(kolommen);
  kgCommon_->SetKolomCountShow(kolommen);
  kgCommon_->SetRijCount(rijen);
  kgCommon_->SetRijCountShow(std::min(rijen, 8));
  for (int c = 0; c < kolommen; ++c) {
    const returndata::TRegelKolom& k = kolommen_[static_cast<std::size_t>(c)];
    TColObject& kolom = kgCommon_->Kolom(c);
    // The validation chosen here must agree with the bindings further down: text, date and letter
    // columns are bound as strings, the amount columns of the default branch as integers.
    switch (k.soort) {
      case TRegelKolomSoort::Omschrijving:
      case TRegelKolomSoort::Tekst2:
      case TRegelKolomSoort::Tekst3:
        kolom.SetValidatie(valTekst);
        kolom.SetMaxKars(k.maxKars);
        break;
      case TRegelKolomSoort::Datum1:
      case TRegelKolomSoort::Datum2:
        kolom.SetValidatie(valDatumEE);
        break;
      case TRegelKolomSoort::Letter:
        kolom.SetValidatie(val1KarStr);
        kolom.SetSpecStr(r.Letters);
        break;
      default:
        kolom.SetValidatie(valInt);
        kolom.SetMaxKars(11);
        break;
    }
    kolom.SetReadonly(k.alleenLezen);
    // Set for each column, also with false: the same grid serves all rubrics, and a letter column
    // of the previous one would otherwise leave its setting behind.
    kgCommon_->ZetKleineLetter(c, k.soort == TRegelKolomSoort::Letter);
  }
  // The grid as wide as its columns and as high as its shown rows; the
  // page's layout and scroll area follow that size.
  kgCommon_->setMinimumSize(0, 0);
  // setFixedSize at the previous binding set both the minimum and the maximum. Without releasing
  // them first, the grid would be held to the size of the previous rubric.
  kgCommon_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  kgCommon_->Loaded();
  kgCommon_->setFixedSize(kgCommon_->size());
  // The old cell returns only if it still exists: row 5 is not restored in a grid of 3 rows.
  if (kolomOud < kolommen && rijOud < rijen) {
    kgCommon_->SetCol(kolomOud);
    kgCommon_->SetRow(rijOud);
  }

  for (std::size_t rij = 0; rij < gridRegels_.size(); ++rij) {
    const returndata::RecordView regel = rd.SpecificatieRegels.regel(gridRegels_[rij]);
    for (int c = 0; c < kolommen; ++c) {
      const int y = static_cast<int>(rij);
      switch (kolommen_[static_cast<std::size_t>(c)].soort) {
        case TRegelKolomSoort::Omschrijving:
          wtAlg32::KoppelKolomGridString(c, y, kgCommon_, TVariabele::Veld(regel, L::Omschrijving), 45);
          break;
        case TRegelKolomSoort::Tekst2:
          wtAlg32::KoppelKolomGridString(c, y, kgCommon_, TVariabele::Veld(regel, L::Kolom1Tekst), 25);
          break;
        case TRegelKolomSoort::Tekst3:
          wtAlg32::KoppelKolomGridString(c, y, kgCommon_, TVariabele::Veld(regel, L::Kolom2Tekst), 25);
          break;
        case TRegelKolomSoort::Datum1:
          wtAlg32::KoppelKolomGridString(c, y, kgCommon_, TVariabele::Veld(regel, L::Tekst1), 8);
          break;
        case TRegelKolomSoort::Datum2:
          wtAlg32::KoppelKolomGridString(c, y, kgCommon_, TVariabele::Veld(regel, L::Tekst2), 8);
          break;
        case TRegelKolomSoort::Bedrag:
          wtAlg32::KoppelKolomGridInteger(c, y, kgCommon_, TVariabele::Veld(regel, L::Bedrag));
          break;
        case TRegelKolomSoort::DeelAnderen:
          wtAlg32::KoppelKolomGridInteger(c, y, kgCommon_, TVariabele::Veld(regel, L::DeelAnderen));
          break;
        case TRegelKolomSoort::DeelPrive:
          wtAlg32::KoppelKolomGridInteger(c, y, kgCommon_, TVariabele::Veld(regel, L::IngevuldDeel));
          break;
        case TRegelKolomSoort::DeelSamen:
          wtAlg32::KoppelKolomGridInteger(c, y, kgCommon_, TVariabele::Veld(regel, L::RestDeel));
          break;
        case TRegelKolomSoort::Letter:
          wtAlg32::KoppelKolomGridString(c, y, kgCommon_, TVariabele::Veld(regel, L::Letterkolom), 1);
          break;
      }
    }
  }

  // The totals under the first three amount columns that keep one.
  for (int k = 0; k < 4; ++k) {
    // All are hidden first, because the previous rubric may have shown more totals than this one.
    clTotal_[k]->hide();
    clLine_[k]->hide();
  }
  int label = 0;
  std::array<int, 4> totaalKolom{};
  for (int c = 0; c < kolommen; ++c) {
    const returndata::TRegelKolom& k = kolommen_[static_cast<std::size_t>(c)];
    // Labels are handed out from the left to columns that have a total. With totals in columns 2
    // and 4 the first two labels are used, totaalKolom starts with 2, 4 and PlaatsTotalen gets the
    // count 2; its other elements are not read.
    if (k.totaal == 0 || label >= 4) continue;
    wtAlg32::KoppelCalcLabelInteger(clTotal_[label],
                                    TVariabele::Element(rd.RubriekTotalen, returndata::TellerIndex{k.totaal}));
    clTotal_[label]->show();
    clLine_[label]->show();
    totaalKolom[static_cast<std::size_t>(label)] = c;
    ++label;
  }
  // Placing the totals and filling the headings both read the grid's column widths, so they come
  // after the grid has been set up for this rubric.
  PlaatsTotalen(totaalKolom, label);
  // Four total labels for the rubric's first four totals: the fourth
  // (a rubric whose fourth column has a total) stays bound but hidden.
  VulKoppen();
}

void TfBezit::PlaatsTotalen(const std::array<int, 4>& kolom, int aantal) {
  // Each total and its rule end where the numbers of its column end.
  const int lijn = kgCommon_->GridLineWidth();
  int breedte = 0, hoogte = 0;
  for (int k = 0; k < aantal; ++k) {
    hoogte = std::max(hoogte, clLine_[k]->sizeHint().height() + clTotal_[k]->sizeHint().height());
  }
  for (int k = 0; k < aantal; ++k) {
    const int c = kolom[static_cast<std::size_t>(k)];
    int links = lijn;
    // Example with a grid line of 1, columns of 200, 90 and 90 pixels, a text margin of 3 and a
    // total in column 2: links becomes 1 + 201 + 91 = 293 and rechts 293 + 90 - 3 = 380.
    for (int i = 0; i < c; ++i) links += kgCommon_->GetColWidths(i) + lijn;
    const int rechts = links + kgCommon_->GetColWidths(c) - kgCommon_->TextMarge();
    // The total fills its column (its number is drawn at the right).
    const QSize l = clLine_[k]->sizeHint(), t = clTotal_[k]->sizeHint();
    // A number wider than its column grows to the left, so its right edge stays in place. With
    // links 293, rechts 380 and a label of 100 pixels the label starts at 280 instead of 293.
    const int totaalLinks = std::min(links, rechts - t.width());
    clLine_[k]->setGeometry(rechts - l.width(), 0, l.width(), l.height());
    clTotal_[k]->setGeometry(totaalLinks, l.height(), rechts - totaalLinks, t.height());
    breedte = std::max(breedte, rechts);
  }
  // Without totals both sizes are still 0 and the strip takes no room on the page.
  totaalStrook_->setFixedSize(breedte, hoogte);
}

void TfBezit::VulKoppen() {
  const int n = huidigeRubriek_;
  const int kolommen = static_cast<int>(kolommen_.size());
  dgHeader_->setColumnCount(kolommen);
  // The headings come from koptekst1_ and not from rubriekKopie_.Kop, because StartOpPagina
  // replaces some of them by texts that depend on the partner. An invalid rubric number gives
  // empty headings.
  const std::string kop1 = n >= 1 && n <= static_cast<int>(koptekst1_.size()) ? koptekst1_[n - 1] : std::string();
  const std::string kop2 = n >= 1 && n <= static_cast<int>(koptekst2_.size()) ? koptekst2_[n - 1] : std::string();
  const auto rij0 = returndata::KopDelen(kop1, true, static_cast<std::size_t>(kolommen));
  const auto rij1 = returndata::KopDelen(kop2, false, static_cast<std::size_t>(kolommen));
  for (int c = 0; c < kolommen; ++c) {
    dgHeader_->setColumnWidth(c, kgCommon_->GetColWidths(c));
    for (int r = 0; r < 2; ++r) {
      const auto& delen = r == 0 ? rij0 : rij1;
      // A heading with fewer parts than there are columns leaves the remaining cells empty.
      // setItem hands the item to the table, which deletes the one it replaces, so filling again
      // leaks nothing.
      auto* item = new QTableWidgetItem(c < static_cast<int>(delen.size()) ? Q(delen[c]) : QString());
      item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
      dgHeader_->setItem(r, c, item);
    }
  }
  // Without a second header line the grid sits at its design place; the
  // header grid then shows only its first row. Its height is that of the
  // rows it shows, its width that of the line grid under it.
  dgHeader_->setRowHidden(1, kop2.empty());
  // With a font height of 15 a row is 19 pixels; with a frame of 1 the header becomes 2 + 38 = 40
  // pixels high for two lines and 21 for one.
  const int regel = dgHeader_->fontMetrics().height() + 4;
  int hoogte = 2 * dgHeader_->frameWidth(), breedte = 2 * dgHeader_->frameWidth();
  for (int r = 0; r < 2; ++r) {
    dgHeader_->setRowHeight(r, regel);
    if (!dgHeader_->isRowHidden(r)) hoogte += regel;
  }
  for (int c = 0; c < kolommen; ++c) breedte += dgHeader_->columnWidth(c);
  dgHeader_->setFixedSize(std::max(breedte, kgCommon_->width()), hoogte);
}

// ---------------------------------------------------------------------------
// The update cycle

void TfBezit::CalcPagina() {
  TZylSubForm::CalcPagina();
  // Remembered before the computation, since BerekenPagina can bind the grid again and move its
  // current cell.
  const int kolom = kgCommon_->Col(), rij = kgCommon_->Row();
  try {
    BerekenPagina();
  } catch (const EHerberekeningFout& fout) {
    // The amount just stored made the computation overflow: the page's data
    // go back to what they were before it, the computation runs again and
    // the cell gets the focus back with the recalculation's message.
    ZetBewaardTerug();
    // Only the first run is guarded: an exception from this one goes on to the caller. It must
    // come before the message, so that the figures already agree with the restored data while the
    // message is open.
    BerekenPagina();
    platform::messages().show(fout.what(), platform::MsgKind::Error, platform::mbOK, 0);
    if (Soort() == bezit::kRegels && kgCommon_->IsInvoerbaar()) {
      TeFocussenControl = kgCommon_;
      // The focus is set from the event loop, after this update has ended. By then the grid may
      // have been deleted; the QPointer is null in that case and nothing happens.
      QPointer<paginatabel::TSchermGrid> grid = kgCommon_;
      QTimer::singleShot(0, this, [grid, kolom, rij] {
        if (grid) grid->FocusCell(kolom, rij, true);
      });
    }
    // Leaves without Bewaar: the snapshot that was just put back remains the one to return to.
    return;
  }
  Bewaar();
}

// Works from the page outward: first the part the page kind belongs to, then the estate overview,
// then the whole return. An exception in one step leaves the later ones undone, so CalcPagina has
// to run the full sequence again after restoring.
void TfBezit::BerekenPagina() {
  auto& rd = returndata::aangifte();
  switch (Soort()) {
    case bezit::kRegels: {
      try {
        returndata::BerekenRubriek(rd, huidigeRubriek_);
      } catch (const platform::EIntOverflow&) {
        // CalcPagina catches only EHerberekeningFout. The integer overflow is translated into it
        // here, with the rubric's code to tell where it happened.
        throw EHerberekeningFout("rubriek " + rubriekKopie_.Code);
      }
      const returndata::TNieuweRegel nieuw = returndata::NieuweRegel(rd);
      if (nieuw.toegevoegd) {
        const int kolom = kgCommon_->Col(), rij = kgCommon_->Row();
        InitVarList();
        if (kgCommon_->IsInvoerbaar()) TeFocussenControl = kgCommon_;
        // InitVarList puts the cell back only if both its column and its row still exist. Here
        // each is limited by itself: row 9 in a grid of 6 rows becomes row 5.
        kgCommon_->SetCol(std::min(kolom, kgCommon_->KolomCount() - 1));
        kgCommon_->SetRow(std::min(rij, kgCommon_->RijCount() - 1));
      }
      if (nieuw.volGeworden && !volGemeld_) {
        // Set before the message is shown, so a computation that runs while the message is open
        // does not show it a second time.
        volGemeld_ = true;
        platform::messages().show(returndata::kMeldingRegelsVol, platform::MsgKind::Information, platform::mbOK, 0);
      }
      break;
    }
    case bezit::kEigenWoning: BerekenEigenWoningen(); break;
    case bezit::kOnroer:
    case bezit::kLandgoederen:
      BerekenOnroerendeZaken();
      BerekenOndernemingen();
      break;
    case bezit::kBoedel: BerekenOnverdeeldeBoedels(); break;
    case bezit::kAbZonder:
    case bezit::kAbNieuw:
    case bezit::kOnderneming: BerekenOndernemingen(); break;
    case bezit::kHypotheken: BerekenHypotheken(); break;
    case bezit::kSchuldErfgenamen:
    case bezit::kSchulden:
    case bezit::kVarRente: BerekenSchuldenEerderOverledenPartner(); break;
    case bezit::kSchenking: BerekenSchenkingenOpPapier(); break;
    default: break;
  }
  try {
    BerekenBoedeloverzicht();
  } catch (const platform::EIntOverflow&) {
    throw EHerberekeningFout("boedeloverzicht");
  }
  HerberekenAangifte();
}

// The data the page's input can change: the lines and their count on a
// rubric of lines, the current record on a record page.
void TfBezit::Bewaar() {
  auto& rd = returndata::aangifte();
  // An empty snapshot means that there is nothing to put back. It stays empty for a kind that is
  // neither the line page nor kEigenWoning or higher, and ZetBewaardTerug then returns at once.
  bewaard_.clear();
  if (Soort() == bezit::kRegels) {
    const std::uint8_t* begin = rd.SpecificatieRegels.regel(1).data();
    bewaard_.assign(begin, begin + returndata::SpecificatieRegelsBlok::kRecordSize *
                                       static_cast<std::size_t>(returndata::SpecificatieRegelsBlok::kCapaciteit));
    bewaardAantal_ = rd.AantalSpecificatieregels;
  } else if (Soort() >= bezit::kEigenWoning) {
    bezit::BegrensNummers(rd);
    const returndata::RecordView r = bezit::HuidigRecord(rd, Soort());
    bewaard_.assign(r.data(), r.data() + r.size());
    // The address identifies the record the bytes came from; ZetBewaardTerug compares it with that
    // of the current record.
    bewaardRecord_ = r.data();
  }
}

void TfBezit::ZetBewaardTerug() {
  auto& rd = returndata::aangifte();
  if (bewaard_.empty()) return;
  if (Soort() == bezit::kRegels) {
    std::memcpy(rd.SpecificatieRegels.regel(1).data(), bewaard_.data(), bewaard_.size());
    rd.AantalSpecificatieregels = bewaardAantal_;
  } else if (Soort() >= bezit::kEigenWoning && bewaardRecord_ == bezit::HuidigRecord(rd, Soort()).data()) {
    // Reached only if the current record is still the one that was saved. After a step from record
    // 1 to record 2 the addresses differ, and copying would write the data of one record over the
    // other.
    std::memcpy(bewaardRecord_, bewaard_.data(), bewaard_.size());
  }
}

void TfBezit::UpdateTekst() {
  TZylSubForm::UpdateTekst();
  auto& rd = returndata::aangifte();
  // The marital property regime.
  if (PartnerGehuwdOfGeregistreerd) {
    const std::string v = rd.AangifteKeuzes.get(returndata::KeuzeNr{2});
    // The choice "j" or "a" selects the first or second caption; any other value, also an empty
    // one, gives community of property.
    lbHuwelijks_->SetCaption(v == "j"   ? "Huwelijks/partnervoorwaarden"
                             : v == "a" ? "Huw. vw. finaal verrekenbeding"
                                        : "Gemeenschap van goederen");
    lbHuwelijks_->show();
  } else {
    lbHuwelijks_->hide();
  }
  VerversLijstRegel(huidigeRubriek_);
  lbKaartTitel_->SetCaption(rubriekKopie_.Titel);
  lbIdent_->SetCaption(rubriekKopie_.Code);
  ToonRubriek();
  // These rules depend on the record's contents and are applied at each update, after those of
  // KoppelRegels, which are applied only at binding.
  paginatabel::PasToestandenToe(Pagina(Soort()), AlsToestanden(bezit::PaginaRegels(rd, Soort(), Partner())));
}

void TfBezit::ToonRubriek() {
  if (nbBezit_->PageIndex() != Soort()) nbBezit_->SetPageIndex(Soort());
}

void TfBezit::VulPaginaTitel() { PaginaTitel = rubriekKopie_.Code; }

void TfBezit::OpschonenGegevens() {
  TZylSubForm::OpschonenGegevens();
  // A hidden screen skips the refresh, because showEvent renews all list entries when it appears.
  if (returndata::OpschonenRegels(returndata::aangifte()) > 0 && isVisible())
    for (int n = 1; n <= AantalRubrieken(); ++n) VerversLijstRegel(n);
}

void TfBezit::Herbereken() {
  TZylSubForm::Herbereken();
  // As on the personal-data screen.
  personalia::ToonStatusOpPagina(GetPaginaOuder());
}

void TfBezit::VerversLijstRegel(int n) {
  if (n < 1 || n > boxBezit_->count()) return;
  const bool gegevens = returndata::RubriekHeeftGegevens(returndata::aangifte(), n);
  const QString tekst = Q(returndata::RubriekLijstTekst(Rubriek(n), gegevens));
  QListWidgetItem* item = boxBezit_->item(n - 1);
  if (item->text() != tekst) item->setText(tekst);
  // The list entry shows data whether or not a file is open; the mark in the table of contents
  // also needs an open file. RegistreerToc uses the same condition for the first marks.
  ZetTocMerk(n, gegevens && !HuidigBestand.empty());
}

void TfBezit::ZetTocMerk(int n, bool merk) {
  const std::string tekst = merk ? "**" : "";
  // The text is kept in the entry's record also when there is no main window or tree yet. An entry
  // that already has the text is skipped, which saves the tree needless updates.
  for (const std::unique_ptr<TTocRec>& rec : tocRecs_) {
    if (rec->KeuzeNr != n || rec->KnoopTekst == tekst) continue;
    rec->KnoopTekst = tekst;
    if (::HoofdForm && ::HoofdForm->TocBoom()) ::HoofdForm->TocBoom()->ZetKnoopTekst2OpPad(rec->Pad, tekst);
  }
}

// While the screen was hidden, other screens may have changed the return, so the marks of all
// rubrics are determined again.
void TfBezit::showEvent(QShowEvent* e) {
  TZylSubForm::showEvent(e);
  for (int n = 1; n <= AantalRubrieken(); ++n) VerversLijstRegel(n);
}

// ---------------------------------------------------------------------------
// Table of contents and navigation

void TfBezit::VulTocLijst() {}

void TfBezit::RegistreerToc() {
  // The base finds the screen's number; the entries are the screen's own
  // and one per rubric, whose choice number is the rubric's. Texts and
  // paths stay plain; a rubric holding data shows "**" as the entry's
  // second text.
  TZylSubForm::RegistreerToc();
  if (!::HoofdForm) return;
  const int nr = ::HoofdForm->SubFormNummer(SchermNaam());
  ::HoofdForm->VoegTocRecToe(TSchermTocRec{1, SchermNaam(), -1, ""}, nr);
  const bool open = !HuidigBestand.empty();
  for (int n = 1; n <= AantalRubrieken(); ++n) {
    // Each record has its own allocation and is owned by tocRecs_, so its address stays the same
    // when the vector grows. It is registered by reference and ZetTocMerk later changes the text
    // in it.
    auto rec = std::make_unique<TTocRec>();
    rec->Tekst = returndata::RubriekTekst(Rubriek(n));
    rec->Niveau = 2;
    rec->PaginaNr = 0;
    rec->KeuzeNr = n;
    rec->KnoopTekst = open && returndata::RubriekHeeftGegevens(returndata::aangifte(), n) ? "**" : "";
    ::HoofdForm->VoegTocRecToe(*rec, nr);
    tocRecs_.push_back(std::move(rec));
  }
}

// Renews the partner-dependent headings at each start, before the base class starts the page,
// since the partner data can have changed in the meantime. The first start chooses rubric 1; later
// ones keep the last choice.
void TfBezit::StartOpPagina(int pagina) {
  const bool eerste = huidigeRubriek_ < 1;
  if (eerste) huidigeRubriek_ = 1;
  // The twelve rubrics with the partner-dependent short headings.
  for (int n : returndata::KopRubrieken)
    if (n >= 1 && n <= static_cast<int>(koptekst1_.size()))
      koptekst1_[static_cast<std::size_t>(n - 1)] = returndata::RubriekKop1(n, KopDeelKort1, KopDeelKort2);
  TZylSubForm::StartOpPagina(0);
  (void)pagina;
  VerversLijstRegel(huidigeRubriek_);
  if (eerste) KeuzeGewijzigd();
  nbSfBezit_->setCurrentIndex(0);
  ZetVoorbeeldKleuren();
}

// Null for a number outside 0 to 3. The labels exist as soon as the constructor is done, because
// the line page is not postponed.
QLabel* TfBezit::TotaalLabel(int k) const { return k >= 0 && k < 4 ? clTotal_[static_cast<std::size_t>(k)] : nullptr; }
QLabel* TfBezit::LijnLabel(int k) const { return k >= 0 && k < 4 ? clLine_[static_cast<std::size_t>(k)] : nullptr; }

void TfBezit::ZetVoorbeeldKleuren() {
  // The colour scheme styles the hidden sample label like every label; the
  // notebook, the totals with their underlines and the one label of the
  // estates page that keeps no style of its own take its font colour.
  const TColor kleur = lblVoorbeeld_->FontKleur();
  QPalette p = nbBezit_->palette();
  wtAlgAll::ZetLeesbareKleur(p, QPalette::WindowText, kleur,
                             wtAlgAll::VanQColor(p.color(QPalette::Active, QPalette::Window)));
  // Setting a palette makes Qt pass the change on to the child widgets, so it is done only when
  // there is a difference.
  if (p != nbBezit_->palette()) nbBezit_->setPalette(p);
  for (std::size_t k = 0; k < clTotal_.size(); ++k) {
    clTotal_[k]->SetFontKleur(kleur);
    clLine_[k]->SetFontKleur(kleur);
  }
  // Pagina makes the estates page if needed; a label made after this call would otherwise miss the
  // colour.
  if (auto* l = paginatabel::ZoekControl<TZylCustomLabel>(Pagina(bezit::kLandgoederen), "lblClOnroerZaakNr"))
    l->SetFontKleur(kleur);
  lblVoorbeeld_->SetLabelOpmaak(loNormaal);
}

// The limits are left to GaNaarRubriek: from rubric 1, VorigePagina asks for 0, and from the last
// one VolgendePagina asks for one too many. Both then go to the base class instead of another
// rubric.
void TfBezit::VolgendePagina() { GaNaarRubriek(huidigeRubriek_ + 1); }
void TfBezit::VorigePagina() { GaNaarRubriek(huidigeRubriek_ - 1); }

void TfBezit::VorigeSubForm() {
  if (::HoofdForm) ::HoofdForm->StartSubForm("Personalia", "", 0);
}
void TfBezit::VolgendeSubForm() {
  if (::HoofdForm) ::HoofdForm->StartSubForm("Totalen", "", 0);
}

void TfBezit::GaNaarRubriek(int n) {
  // The event processing below can bring in another click on the list. It is dropped here, because
  // the first change of rubric is still halfway.
  if (bezig_) return;
  if (n < 1) {
    TZylSubForm::VorigePagina();
    return;
  }
  if (n > AantalRubrieken()) {
    TZylSubForm::VolgendePagina();
    return;
  }
  if (!VerlaatPagOk()) return;
  {
    Bezig bezig(bezig_);
    // Moving the focus to the list makes the field being edited lose it, and the pending events
    // are handled while huidigeRubriek_ still has the old number. Changing the number first would
    // let that input be processed under the wrong rubric.
    if (boxBezit_->isEnabled() && boxBezit_->isVisible()) boxBezit_->setFocus();
    QApplication::processEvents();
  }
  const int oud = huidigeRubriek_;
  huidigeRubriek_ = n;
  VerversLijstRegel(oud);
  KeuzeGewijzigd();
}

// Rows count from 0 and rubrics from 1: row 2 is rubric 3. Without a current row the result is 0,
// which GaNaarRubriek treats as a step before the first rubric.
void TfBezit::BoxBezitClick() { GaNaarRubriek(boxBezit_->currentRow() + 1); }

void TfBezit::NaOpenen() {
  if (boxBezit_->count() == 0) return;
  {
    QSignalBlocker stil(boxBezit_);
    boxBezit_->setCurrentRow(0);
  }
  BoxBezitClick();
}

void TfBezit::KeuzeGewijzigd() {
  TZylSubForm::KeuzeGewijzigd();
  if (huidigeRubriek_ < 1 || huidigeRubriek_ > AantalRubrieken()) return;
  rubriekKopie_ = Rubriek(huidigeRubriek_);
  if (huidigeRubriek_ != vorigeRubriek_) {
    // Recorded before the jump through the table of contents, which leads back into this method.
    // The second pass then finds equal numbers and does the binding; recorded later, each pass
    // would start a new jump.
    vorigeRubriek_ = huidigeRubriek_;
    // The page is reached through the table of contents, which ends in the
    // branch below; without a main window it is taken at once.
    if (::HoofdForm && ::HoofdForm->SubFormNummer(SchermNaam()) >= 0) {
      ::HoofdForm->ZoekTocRecMetSubstring(tocPaden_[static_cast<std::size_t>(huidigeRubriek_ - 1)]);
      if (boxBezit_->currentRow() < 0) {
        boxBezit_->setCurrentRow(0);
        BoxBezitClick();
      }
      return;
    }
  }
  returndata::HuidigeRubriek = rubriekKopie_;
  returndata::HuidigRubrieknummer = huidigeRubriek_;
  if (boxBezit_->currentRow() != huidigeRubriek_ - 1) {
    // The selection only follows the choice made here; its signals are held back so that it does
    // not count as a new choice.
    QSignalBlocker stil(boxBezit_);
    boxBezit_->setCurrentRow(huidigeRubriek_ - 1);
  }
  // In these three states no update is under way and a new one starts with the new focus. In any
  // other state the status is left to the update that is already running, and only the controls
  // are bound again.
  if (UpdateStatus == usInAanbouw || UpdateStatus == usRust || UpdateStatus == usGecontroleerd) {
    UpdateStatus = usNieuweFocus;
    HerkoppelControls();
  } else {
    HerkoppelControls();
  }
}

void TfBezit::HyperlinkJumpClick(const std::string& link) {
  std::string t = link;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  if (t.empty()) return;
  if (::HoofdForm && ::HoofdForm->SubFormNummer(SchermNaam()) >= 0) {
    ::HoofdForm->ZoekTocRecMetSubstring(t);
    return;
  }
  // Without a main window: the rubric whose path holds the text.
  for (std::size_t i = 0; i < tocPaden_.size(); ++i)
    if (tocPaden_[i].find(t) != std::string::npos) {
      // The first path that contains the text wins, so a text found in several paths leads to the
      // lowest rubric number. Index 0 is rubric 1.
      GaNaarRubriek(static_cast<int>(i) + 1);
      return;
    }
}

// ---------------------------------------------------------------------------
// Record pages

void TfBezit::RecordKnop(int soort, int richting) {
  // The active field must be accepted first: its control is still tied to the current record, and
  // after StapRecord another record is current. If the check fails, the record does not change.
  if (!ControleerActieveControl()) return;
  bezit::StapRecord(returndata::aangifte(), soort, richting);
  UpdateStatus = usRust;
  VerversNaWijziging();
  HerkoppelControls();
}

void TfBezit::CopyPersonaliaTbvEW() {
  try {
    auto& rd = returndata::aangifte();
    bezit::BegrensNummers(rd);
    // Overwrites the whole address of the home record now shown, whatever was filled in there. The
    // record number is limited just before, so that entry gets a valid one.
    const returndata::RecordView woning = rd.EigenWoningTabel.entry(rd.HuidigEigenWoningNummer);
    woning.sub(returndata::TEigenWoningRec::Adres).copyFrom(rd.Adres(1));
    // The copy goes to the data directly and not through the controls, so they must be told to
    // show it. The changed flag follows last and is not set if the copy throws.
    wtAlg32::ToonAlleVariabelen();
    GegevensGewijzigd = true;
  } catch (const std::exception& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
}
