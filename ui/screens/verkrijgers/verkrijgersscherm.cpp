/*
 * Shows the list of acquirers with the totals and the will caption beside it, and opens the dialog
 * for the chosen line. On entry the records are compacted before the base class starts the page;
 * InitVarList then ties the totals to their counters and VerversTeksten rebuilds the lines. The
 * chosen acquirer is kept as a number in VerkrijgersHoofd(), through which clicks, the rebuild and
 * the dialog agree. Turning a line into a number depends on PartnerIsVerkrijger, so the lines must
 * be rebuilt when that flag changes.
 */
#include "ui/screens/verkrijgers/verkrijgersscherm.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/codec1252.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/scalarfields.h"
#include "ui/controls/calclabel.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/screens/partner/echtdlg.h"
#include "ui/screens/personalia/personaliahoofd.h"
#include "ui/screens/verkrijgers/erfverkdlg.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"
#include "ui/screens/verkrijgers/verkrijgerslijst.h"

namespace {

namespace Tl = returndata::Teller;
namespace K = returndata::Keuze;
using verkrijgers::VerkrijgersHoofd;

// One total: its caption, the object name of its amount and the counter shown. The caption label
// is named "lbl" plus id, and later code finds both widgets by these names, so a changed id must
// be changed there too.
struct TTotaal {
  const char* caption;
  const char* id;
  returndata::TellerIndex teller;
};
// The totals beside the list (entry n of the counters is [n-1]).
const TTotaal kTotalen[] = {
    {"Nalatenschap", "clNalatenschap1", Tl::Nalatenschap},
    {"Erfenis", "clErfenis1", Tl::Erfenis},
    {"Inbreng e.d.", "ClInbreng", Tl::Inbreng},
    {"Legaten tlv Erf", "clLegaten1", Tl::LegatenTlvErfgenamen},
    {"Primair recht", "clPrimairRecht1", Tl::PrimairRecht},
    {"Resteert", "clResteert1", Tl::Resteert},
    {"Erven", "clErven1", Tl::Erven},
    {"Controle", "clControle1", Tl::Controle},
    {"Correcties", "clCorrecties1", Tl::Correcties},
    {"Belasting", "clBelasting1", Tl::Belasting},
    {"Bijz.situaties", "clBijzSituaties1", Tl::BijzondereSituaties},
    {"* = Overslaan in verzending ", "ClOverslaan", Tl::AantalOverslaan},
};

// The texts are in code page 1252; given straight to QString they would be read as UTF-8 and
// accented letters would be garbled.
QString Q(const std::string& tekst1252) { return platform::qt::toQString(tekst1252); }

}  // namespace

// Gives the base one page with an empty row table and places the controls by hand. The signals are
// connected last, so no handler runs while the widgets are still being made.
TfVerkrijgers::TfVerkrijgers(QWidget* parent)
    : TTabelScherm(parent, {paginatabel::TPaginaDef{"Overzicht", {}}}) {
  setObjectName(verkrijgers::kSchermNaam);
  Boek()->setObjectName("NbSfVerkrijgersLijst");
  PaginaTeksten() = {"Overzicht verkrijgers"};
  // The page's controls go into its scrolled content, beside the table's.
  QWidget* pagina = PaginaWidget(0);
  if (auto* rol = pagina->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) pagina = rol->widget();
  auto* raster = qobject_cast<QGridLayout*>(pagina->layout());
  if (!raster) raster = new QGridLayout(pagina);
  // The screen's fixed captions are labels of the program's own, so the
  // text search (F3) finds them.
  auto* kop = new TNewLabel(pagina);
  kop->SetCaption("Verkrijgers, ficties, andere regelingen");
  kop->setObjectName("lbKopVerkrijgers");
  // Over the list only: the currency marker takes the page's top right
  // corner, where a heading across the page ran under it.
  raster->addWidget(kop, 0, 0);
  // Header and list must share this fixed-pitch font, because the columns line up by blanks alone.
  QFont vast("Courier New");
  vast.setPixelSize(13);
  vast.setStyleHint(QFont::Monospace);
  kop_ = new QLabel(Q(verkrijgers::KopRegel()), pagina);
  kop_->setObjectName("lbKopRegel");
  kop_->setFont(vast);
  raster->addWidget(kop_, 1, 0);
  box_ = new QListWidget(pagina);
  box_->setObjectName("BoxVerkrijgers");
  box_->setFont(vast);
  box_->installEventFilter(this);
  // Covers rows 2 to 15; row 15 is also the one given the stretch below, so the two must change
  // together.
  raster->addWidget(box_, 2, 0, 14, 1);
  auto* totalen = new QWidget(pagina);
  auto* tl = new QGridLayout(totalen);
  int rij = 0;
  for (const TTotaal& t : kTotalen) {
    auto* l = new TNewLabel(totalen);
    l->SetCaption(t.caption);
    l->setObjectName(QString("lbl") + t.id);
    auto* c = new TCalcLabel(totalen);
    c->setObjectName(t.id);
    tl->addWidget(l, rij, 0);
    tl->addWidget(c, rij, 1);
    ++rij;
  }
  testament1_ = new QLabel(totalen);
  testament1_->setObjectName("lbTestament1");
  testament2_ = new QLabel(totalen);
  testament2_->setObjectName("lbTestament2");
  tl->addWidget(testament1_, rij++, 0, 1, 2);
  tl->addWidget(testament2_, rij++, 0, 1, 2);
  raster->addWidget(totalen, 2, 1, 10, 1);
  bewerken_ = new QPushButton("Bewerken", pagina);
  bewerken_->setObjectName("bBewerken");
  bewerken_->setToolTip("Alle verkrijgings-gegevens");
  bewerken_->setAutoDefault(false);
  raster->addWidget(bewerken_, 12, 1);
  auto* hint = new QLabel(QString::fromUtf8("Gegevens bewerken: selecteer met \u2193 \u2191 en Enter (of dubbelklik)"), pagina);
  hint->setObjectName("lbHintBewerken");
  raster->addWidget(hint, 16, 0);
  auto* bijz = new TNewLabel(pagina);
  bijz->SetCaption("Bijz. situatie: Zie F1-help");
  bijz->setObjectName("lbBijzSituatie");
  raster->addWidget(bijz, 13, 1);
  // The height the window gives the page goes to the list (its last row),
  // the rest stays at the top (the empty table's own stretch row is the
  // heading's).
  for (int r = 0; r < raster->rowCount(); ++r) raster->setRowStretch(r, r == 15 ? 1 : 0);
  // Two signals lead to the same handler: a click on the line that is already current changes no
  // row, while the arrow keys give no click. Running it twice does no harm, as it just stores the
  // number.
  connect(box_, &QListWidget::itemClicked, this, [this] { BoxVerkrijgersClick(); });
  connect(box_, &QListWidget::currentRowChanged, this, [this] { BoxVerkrijgersClick(); });
  connect(box_, &QListWidget::itemDoubleClicked, this, [this] { BoxVerkrijgersDblClick(); });
  connect(bewerken_, &QPushButton::clicked, this, [this] { BoxVerkrijgersDblClick(); });
}

// Compacts before the base starts the page, so the list is built over records without gaps. The
// current number follows the returned table: with slot 3 empty, number 4 becomes 3, while number 3
// itself was closed and falls back to 1.
void TfVerkrijgers::StartOpPagina(int pagina) {
  VerkrijgersHoofd().ZetVerkrijgerGroep(0);
  const auto naar = verkrijgers::CompacteerVerkrijgers(returndata::aangifte(), PartnerIsVerkrijger);
  const int n = VerkrijgersHoofd().VerkrijgerNummer();
  if (n >= 1 && n <= 199 && naar[static_cast<std::size_t>(n)] != n)
    VerkrijgersHoofd().ZetVerkrijgerNummer(naar[static_cast<std::size_t>(n)] == 0 ? 1 : naar[static_cast<std::size_t>(n)]);
  TTabelScherm::StartOpPagina(pagina);
}

void TfVerkrijgers::InitVarList() {
  TTabelScherm::InitVarList();
  returndata::ReturnData& rd = Aangifte();
  for (const TTotaal& t : kTotalen)
    if (auto* c = findChild<TCalcLabel*>(t.id))
      wtAlg32::KoppelCalcLabelInteger(c, wtAlg32::TVariabele::Element(rd.AangifteTellers, t.teller));
  wtAlg32::KoppelControl(box_);
  // The constructor makes this row along with the other totals, so it is hidden here by name,
  // amount and caption both.
  for (const char* id : {"clBijzSituaties1", "lblclBijzSituaties1"})
    if (auto* w = findChild<QWidget*>(id)) w->hide();
  // Decided only when this method runs, which is why it is called again after the dialog closes: a
  // skip mark set there can make the row appear.
  const bool overslaan = rd.AangifteTellers.get(Tl::AantalOverslaan) >= 1;
  for (const char* id : {"ClOverslaan", "lblClOverslaan"})
    if (auto* w = findChild<QWidget*>(id)) w->setVisible(overslaan);
}

// PartnerIsVerkrijger is among the flags a recalculation sets, so the meaning of a line can change
// here; rebuild the list before reading its row again.
void TfVerkrijgers::CalcPagina() {
  ::HerberekenAangifte();
  TTabelScherm::CalcPagina();
}

void TfVerkrijgers::UpdateTekst() {
  TTabelScherm::UpdateTekst();
  VerversTeksten();
}

void TfVerkrijgers::Herbereken() {
  // The main window's state after a change (its save item follows the
  // changed flag), its currency note on this screen's page, then the list.
  personalia::ToonStatusOpPagina(GetPaginaOuder());
  VerversTeksten();
}

void TfVerkrijgers::VorigeSubForm() { VerkrijgersHoofd().StartSubForm("Totalen", 0); }
void TfVerkrijgers::VolgendeSubForm() { VerkrijgersHoofd().StartSubForm("Overig", 0); }

void TfVerkrijgers::VerversTeksten() {
  returndata::ReturnData& rd = Aangifte();
  const bool partner = PartnerIsVerkrijger;
  // Must be read before clear(), which drops the current row. It is the one trace of a selected
  // partner line, as that line never sets the acquirer number.
  const int vorige = box_->currentRow();
  const std::vector<std::string> regels = verkrijgers::LijstRegels(rd, partner);
  {
    const QSignalBlocker stil(box_);
    box_->clear();
    for (const std::string& r : regels) box_->addItem(Q(r));
    box_->setCurrentRow(verkrijgers::SelectieNaBouwen(vorige, VerkrijgersHoofd().VerkrijgerNummer(), partner,
                                                      static_cast<int>(regels.size())));
  }
  // Without a value both labels keep the text they had.
  if (auto t = verkrijgers::TestamentTekst(rd.AangifteKeuzes.get(K::TestamentJN), PartnerGehuwdOfGeregistreerd,
                                           rd.AangifteKeuzes.get(K::Verdelingsvorm))) {
    testament1_->setText(Q(t->first));
    testament2_->setText(Q(t->second));
  }
  const bool correcties = rd.AangifteTellers.get(Tl::Correcties) != 0;
  for (const char* id : {"clCorrecties1", "lblclCorrecties1"})
    if (auto* w = findChild<QWidget*>(id)) w->setVisible(correcties);
}

// The partner line (0) and no selection (-1) leave the stored number alone, so the last chosen
// acquirer is remembered.
void TfVerkrijgers::BoxVerkrijgersClick() {
  const int nummer = verkrijgers::RegelNaarNummer(box_->currentRow(), PartnerIsVerkrijger);
  if (nummer >= 1) VerkrijgersHoofd().ZetVerkrijgerNummer(nummer);
}

// Double click, Enter and the button all end here. The number-only line at the end maps to the
// number after the highest one in use, so editing it starts a new acquirer.
void TfVerkrijgers::BoxVerkrijgersDblClick() {
  const int regel = box_->currentRow();
  if (regel < 0) return;
  const int nummer = verkrijgers::RegelNaarNummer(regel, PartnerIsVerkrijger);
  // Number 0 occurs only while the partner counts; otherwise the first line is already record 1.
  // An installed OpenPartnerDialoog goes before the dialog opened here.
  if (nummer == 0) {
    if (OpenPartnerDialoog) OpenPartnerDialoog();
    else partner::OpenEchtDlg(this);
  } else {
    // Number and list are set before the dialog is opened, as they tell which record is current.
    VerkrijgersHoofd().ZetVerkrijgerNummer(nummer);
    VerkrijgersHoofd().ZetVerkrijgerGroep(0);
    ZylForms::Afgeschermd("Verkrijger bewerken", [this] {
      if (::HoofdForm) {
        ::HoofdForm->DoeModaleDialoog(dialoog_, 0);
      } else {
        TErfVerkDlg d(this);
        d.Bouw();
        // dialoog_ points at a local object only while exec() runs, so it is cleared before d is
        // destroyed.
        dialoog_ = &d;
        d.exec();
        dialoog_ = nullptr;
      }
    });
  }
  // Runs after either dialog: the current record goes back to the acquirer list, then the totals
  // are bound again and the screen is refreshed with what was changed.
  VerkrijgersHoofd().ZetVerkrijgerGroep(0);
  InitVarList();
  VerversNaWijziging();
}

// Handles Enter without a modifier before the list widget sees it; returning true stops the list
// from acting on the same key. Other keys go on to the base class.
bool TfVerkrijgers::eventFilter(QObject* o, QEvent* e) {
  if (o == box_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
      BoxVerkrijgersDblClick();
      return true;
    }
  }
  return TTabelScherm::eventFilter(o, e);
}
