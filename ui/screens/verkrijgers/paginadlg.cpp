#include "ui/screens/verkrijgers/paginadlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

#include "platform/codec1252.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/nbtabset.h"
#include "foundation/gui/screen.h"
#include "ui/framework/forms/dialoogmaat.h"
#include "ui/framework/forms/formglobals.h"
#include "returndata/records/returndata.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/screens/paginatabel/schermcontrols.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"

namespace {

using verkrijgers::VerkrijgersHoofd;

QString Q(const std::string& tekst1252) { return platform::qt::toQString(tekst1252); }

// The largest page each kind of paged dialog has shown in this run, by its
// class and font: a dialog opened again takes that size at once, without
// building all its pages first.
std::map<std::string, QSize>& GrootstePaginas() {
  static std::map<std::string, QSize> m;
  return m;
}

returndata::ReturnData& Rd() { return returndata::aangifte(); }

}  // namespace

TPaginaDlg::TPaginaDlg(QWidget* eigenaar, std::vector<paginatabel::TPaginaDef> paginas,
                       const std::vector<std::string>& tabTeksten, const char* boekNaam)
    : TZylDlgForm(eigenaar), paginas_(std::move(paginas)) {
  hoofdLayout_ = new QVBoxLayout(this);
  auto* boven = new QHBoxLayout;
  auto* karvelon = new QToolButton(this);
  karvelon->setObjectName("sbKarvelon");
  karvelon->setToolTip("Koppeling naar Dravik Karvelon (Shift F1)");
  // A book from the desktop's icon theme, or the style's own; a caption
  // of letters here read as a garbled "OK".
  karvelon->setIcon(QIcon::fromTheme("accessories-dictionary",
                                     style()->standardIcon(QStyle::SP_FileDialogContentsView, nullptr, this)));
  karvelon->setToolButtonStyle(Qt::ToolButtonIconOnly);
  karvelon->setAccessibleName("Dravik Karvelon");
  auto* help = new QToolButton(this);
  help->setObjectName("sbHelp");
  help->setToolTip("Help (F1)");
  help->setText("?");
  // Both act beside the text being typed: the field's help is what a user
  // asks for while a cell refuses its text.
  ZylForms::ZetCommando(karvelon, ZylForms::TCommandoInvoer::Laten);
  ZylForms::ZetCommando(help, ZylForms::TCommandoInvoer::Laten);
  boven->addStretch();
  boven->addWidget(karvelon);
  boven->addWidget(help);
  hoofdLayout_->addLayout(boven);
  tabSet_ = new TNbTabset(this);
  tabSet_->setObjectName("TabSet");
  QStringList tabs;
  for (const std::string& t : tabTeksten) tabs << Q(platform::W(t));
  tabSet_->SetTabActive(tabs);
  tabSet_->SetTabs(tabs);
  hoofdLayout_->addWidget(tabSet_);
  boek_ = new paginatabel::TSchermNotebook(this);
  boek_->setObjectName(boekNaam);
  for (const paginatabel::TPaginaDef& p : paginas_) {
    TPage* pagina = boek_->AddPage(Q(platform::W(p.naam)));
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
  }
  rollen_.assign(paginas_.size(), nullptr);
  // A page shown some other way than through the tabs is built then; each
  // built page's commands are connected once the dialog is built.
  bijNodig_ = std::make_unique<paginatabel::TPaginasBijNodig>(
      nullptr, *boek_, static_cast<int>(paginas_.size()), [this](int p) { BouwPagina(p); },
      [this](int p) { PaginaGebouwd(p, rollen_[static_cast<std::size_t>(p)]->widget()); });
  bijNodig_->EerstePaginasGemaakt();
  hoofdLayout_->addWidget(boek_, 1);
  onderLayout_ = new QHBoxLayout;
  vorigePag_ = OnderKnop("spbVorigePag", "< Vorige", "Vorige pagina (PgUp)");
  volgendePag_ = OnderKnop("spbVolgendePag", "Volgende >", "Volgende pagina (PgDn)");
  terug_ = OnderKnop("spbTerug", "Terug", "Deze dialoog sluiten");
  hoofdLayout_->addLayout(onderLayout_);

  connect(vorigePag_, &QPushButton::clicked, this, [this] { spbVorigePagClick(); });
  connect(volgendePag_, &QPushButton::clicked, this, [this] { spbVolgendePagClick(); });
  connect(terug_, &QPushButton::clicked, this, [this] { spbTerugClick(); });
  connect(help, &QToolButton::clicked, this, [this] { HelpKlik(); });
  connect(karvelon, &QToolButton::clicked, this, [] { VerkrijgersHoofd().Naslagwerk(); });
  tabSet_->OnClick = [this](TNbTabset* t) { TabSetChange(t->TabIndex()); };
  // A field that gets the focus (by Tab, Enter or the form's own moves) is
  // scrolled into view.
  focusVolger_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nu) {
    QScrollArea* rol = PaginaRol(Pagina());
    if (nu && rol && rol->widget() && rol->widget()->isAncestorOf(nu)) rol->ensureWidgetVisible(nu, 0, 0);
  });
}

TPaginaDlg::~TPaginaDlg() { disconnect(focusVolger_); }

void TPaginaDlg::BouwVerder() {
  TZylDlgForm::BouwVerder();
  // The tab set draws its tabs one text line high plus their edges; it
  // asks the layout for nothing itself.
  tabSet_->setFixedHeight(tabSet_->fontMetrics().height() + 6);
  // The first page is built with the dialog, the others when first shown.
  bijNodig_->SchermGebouwd();
  BouwPaginaIndien(0);
}

bool TPaginaDlg::PaginaIsGebouwd(int pagina) const { return bijNodig_->Gemaakt(pagina); }

QScrollArea* TPaginaDlg::PaginaRol(int pagina) const {
  return PaginaIsGebouwd(pagina) ? rollen_[static_cast<std::size_t>(pagina)] : nullptr;
}

QWidget* TPaginaDlg::BouwPaginaIndien(int pagina) {
  if (pagina < 0 || pagina >= boek_->count()) return nullptr;
  bijNodig_->Maak(pagina);
  return boek_->widget(pagina);
}

void TPaginaDlg::BouwPagina(int pagina) {
  QWidget* p = boek_->widget(pagina);
  // The page's controls go on a widget of their own that is put into the
  // scroll area once complete: it shows with the page.
  auto* rol = new QScrollArea;
  rol->setObjectName("rol" + QString::number(pagina));
  rol->setFrameShape(QFrame::NoFrame);
  rol->setWidgetResizable(true);
  rol->setFocusPolicy(Qt::NoFocus);
  auto* inhoud = new QWidget;
  inhoud->setObjectName("inhoud" + QString::number(pagina));
  // The fonts, colours and borders the dialog gave its controls when it
  // was built, before the column headings are placed over the grids.
  paginatabel::BouwPagina(inhoud, paginas_[static_cast<std::size_t>(pagina)].rijen,
                          [this](QWidget* w) { MaakDialoogControlsOp(this, w); });
  rollen_[static_cast<std::size_t>(pagina)] = rol;
  rol->setWidget(inhoud);
  p->layout()->addWidget(rol);
}

void TPaginaDlg::PaginaGebouwd(int, QWidget* inhoud) {
  Verbind(inhoud, "bVorigeAB", [this] { WijzigABNummer(-1); });
  Verbind(inhoud, "bVolgendeAB", [this] { WijzigABNummer(1); });
  Verbind(inhoud, "bVorigeOnd", [this] { WijzigOndernemingNummer(-1); });
  Verbind(inhoud, "bVolgendeOnd", [this] { WijzigOndernemingNummer(1); });
}

QSize TPaginaDlg::GrootstePagina() {
  // Every built page counts, and every page this kind of dialog built
  // before in this run: the dialog keeps one size whatever page it shows.
  QSize& grootste = GrootstePaginas()[GrootteSleutel()];
  for (QScrollArea* r : rollen_)
    if (r && r->widget()) grootste = grootste.expandedTo(r->widget()->sizeHint().expandedTo(r->widget()->minimumSizeHint()));
  return grootste;
}

QSize TPaginaDlg::GewensteMaat(const QRect& gebied) {
  QScrollArea* rol = PaginaRol(Pagina());
  if (!rol || !rol->widget()) return size();
  // What the largest page asks for, with room for the vertical scroll bar
  // when a page will not fit in height; the rest of the dialog as its
  // layout asks, the notebook held at that size.
  const QSize pagina = GrootstePagina();
  const int balk = rol->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rol);
  boek_->setMinimumSize(pagina);
  hoofdLayout_->invalidate();
  hoofdLayout_->activate();
  QSize gewenst = hoofdLayout_->sizeHint();
  if (!gebied.isEmpty() && gewenst.height() > gebied.height()) {
    boek_->setMinimumSize(pagina + QSize(balk, 0));
    hoofdLayout_->invalidate();
    hoofdLayout_->activate();
    gewenst = hoofdLayout_->sizeHint();
  }
  boek_->setMinimumSize(0, 0);
  hoofdLayout_->invalidate();
  hoofdLayout_->activate();
  return gebied.isEmpty() ? gewenst : gewenst.boundedTo(gebied.size());
}

void TPaginaDlg::PasMaatAan(const QRect& gebied) {
  if (isMaximized() || isFullScreen()) return;
  gepastVoor_ = GrootstePagina();
  QSize nieuw = GewensteMaat(gebied).expandedTo(size());
  if (!gebied.isEmpty()) nieuw = nieuw.boundedTo(gebied.size());
  if (nieuw != size()) resize(nieuw);
  PasDialoogInScherm(this, gebied);
}

void TPaginaDlg::PasMaatAan() { PasMaatAan(DialoogClientGebied(this)); }

std::string TPaginaDlg::GrootteSleutel() const {
  return std::string(metaObject()->className()) + "|" + font().toString().toStdString();
}

bool TPaginaDlg::VensterEvent(QEvent* e) {
  if (e->type() == QEvent::Show && !e->spontaneous()) {
    // The dialog has the size of its largest page from the start, so the
    // buttons below stay where they are from page to page: the first
    // dialog of its kind in a run builds every page to measure it.
    if (GrootstePaginas()[GrootteSleutel()].isEmpty())
      for (int p = 0; p < AantalPaginas(); ++p) BouwPaginaIndien(p);
    PasMaatAan();
  }
  return TZylDlgForm::VensterEvent(e);
}

QPushButton* TPaginaDlg::OnderKnop(const char* naam, const char* tekst, const char* hint) {
  auto* k = new QPushButton(QString::fromUtf8(tekst), this);
  k->setObjectName(naam);
  k->setToolTip(QString::fromUtf8(hint));
  k->setAutoDefault(false);
  onderLayout_->addWidget(k);
  return k;
}

void TPaginaDlg::OpenEerstePagina() {
  tabSet_->SetSelectedTextcolor(wtAlgAll::NaarQColor(KleurTekst));
  tabSet_->SetUnselectedColor(wtAlgAll::NaarQColor(KleurKnop));
  tabSet_->SetBackgroundColor(wtAlgAll::NaarQColor(KleurPaneel));
  tabSet_->SetTabIndex(0);
  boek_->setCurrentIndex(0);
  vorigePag_->setEnabled(false);
  vorigePag_->setToolTip({});
}

void TPaginaDlg::KleurTab(QWidget* pagina) {
  if (!pagina) return;
  const QColor kleur = pagina->palette().color(pagina->backgroundRole());
  if (tabSet_->SelectedColor() != kleur) tabSet_->SetSelectedColor(kleur);
}

int TPaginaDlg::Pagina() const { return boek_->currentIndex(); }

QWidget* TPaginaDlg::PaginaWidget(int pagina) const {
  if (pagina < 0 || pagina >= boek_->count()) return nullptr;
  if (IsGebouwd()) bijNodig_->Maak(pagina);
  return boek_->widget(pagina);
}

paginatabel::TPaginaRijen TPaginaDlg::Rijen(int pagina) const {
  if (pagina < 0 || pagina >= static_cast<int>(paginas_.size())) return {};
  return paginas_[static_cast<std::size_t>(pagina)].rijen;
}

bool TPaginaDlg::EersteKeer() {
  if (toetsGezien_) return false;
  toetsGezien_ = true;
  QTimer::singleShot(0, this, [this] { toetsGezien_ = false; });
  return true;
}

bool TPaginaDlg::ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) {
  const int k = e->key();
  if ((k == Qt::Key_PageDown || k == Qt::Key_PageUp) && !EersteKeer()) return true;
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  switch (k) {
    case Qt::Key_F1:
      if (mods == Qt::ShiftModifier) VerkrijgersHoofd().Naslagwerk();
      else HelpKlik();
      return true;
    case Qt::Key_PageDown: spbVolgendePagClick(); return true;
    case Qt::Key_PageUp: spbVorigePagClick(); return true;
    case Qt::Key_K:
      if (mods == Qt::AltModifier) {
        VerkrijgersHoofd().Kapitaliseren();
        return true;
      }
      break;
    default: break;
  }
  return TZylDlgForm::ToetsVooraf(ontvanger, e);
}

void TPaginaDlg::HelpKlik() {
  VulHelpOnderwerp();
  TZylDlgForm::ToonHelpOnderwerp();
}

bool TPaginaDlg::LaatInvoerAf() { return ControleerActieveControl(); }

void TPaginaDlg::TabSetChange(int tab) {
  const int laatste = static_cast<int>(paginas_.size()) - 1;
  if (tab < 0 || tab > laatste) return;
  if (!LaatInvoerAf()) return;
  volgendePag_->setEnabled(tab != laatste);
  volgendePag_->setToolTip(tab != laatste ? "Volgende pagina (PgDn)" : QString());
  vorigePag_->setEnabled(tab != 0);
  vorigePag_->setToolTip(tab != 0 ? "Vorige pagina (PgUp)" : QString());
  if (tabSet_->TabIndex() != tab) tabSet_->SetTabIndex(tab);
  BouwPaginaIndien(tab);
  boek_->setCurrentIndex(tab);
  InitVarList();
  VerversNaWijziging();
  // A page step keeps the dialog's size and place. Only a page that now
  // needs more room than the dialog was fitted for makes it fit again: the
  // room around it was weighed when it showed, and what changed there
  // since (the window manager's frame, known once the dialog is framed; a
  // move to another screen) is no reason to move it under the mouse.
  const QSize nodig = GrootstePagina();
  if (isVisible() && (nodig.width() > gepastVoor_.width() || nodig.height() > gepastVoor_.height())) PasMaatAan();
}

void TPaginaDlg::spbVorigePagClick() {
  if (Pagina() > 0) TabSetChange(Pagina() - 1);
}

void TPaginaDlg::spbVolgendePagClick() {
  if (Pagina() < static_cast<int>(paginas_.size()) - 1) TabSetChange(Pagina() + 1);
}

void TPaginaDlg::spbTerugClick() {
  // The close checks and stores the cell being typed in first.
  close();
}

void TPaginaDlg::WijzigABNummer(int stap) {
  if (!LaatInvoerAf()) return;
  returndata::ReturnData& rd = Rd();
  const int nieuw = rd.HuidigABNummer + stap;
  if (nieuw < 1 || nieuw > 5) return;
  rd.HuidigABNummer = nieuw;
  InitVarList();
  VerversNaWijziging();
}

void TPaginaDlg::WijzigOndernemingNummer(int stap) {
  if (!LaatInvoerAf()) return;
  returndata::ReturnData& rd = Rd();
  const int nieuw = rd.HuidigOndernemingNummer + stap;
  if (nieuw < 6 || nieuw > 10) return;
  rd.HuidigOndernemingNummer = nieuw;
  InitVarList();
  VerversNaWijziging();
}
