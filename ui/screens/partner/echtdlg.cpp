#include "ui/screens/partner/echtdlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/optimisation.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/recalcwarnings.h"
#include "returndata/records/persons.h"
#include "ui/controls/nbtabset.h"
#include "foundation/gui/screen.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/paginatabel/paginabouwer.h"
#include "ui/screens/paginatabel/schermcontrols.h"
#include "ui/screens/partner/echtregels.h"
#include "ui/screens/partner/echttabel.h"
#include "ui/screens/verkrijgers/verkrijgershoofd.h"

namespace {

using verkrijgers::VerkrijgersHoofd;

QString Q(const std::string& tekst1252) { return platform::qt::toQString(tekst1252); }

returndata::ReturnData& Rd() { return returndata::aangifte(); }

}  // namespace

TfEchtDlg::TfEchtDlg(QWidget* eigenaar) : TZylDlgForm(eigenaar), paginas_(partner::EchtPaginas()) {
  setObjectName("fEchtDlg");
  setWindowTitle(QStringLiteral("Partner voor erfbelasting van de overledene"));
  auto* l = new QVBoxLayout(this);
  auto* boven = new QHBoxLayout;
  auto* karvelon = new QToolButton(this);
  karvelon->setObjectName("sbKarvelon");
  karvelon->setToolTip("Koppeling naar Dravik Karvelon (Shift F1)");
  karvelon->setText("?K");
  auto* help = new QToolButton(this);
  help->setObjectName("sbHelp");
  help->setToolTip("Help (F1)");
  help->setText("?");
  boven->addStretch();
  boven->addWidget(karvelon);
  boven->addWidget(help);
  l->addLayout(boven);
  tabSet_ = new TNbTabset(this);
  tabSet_->setObjectName("TabSet");
  QStringList tabs;
  for (const std::string& t : partner::EchtTabTeksten()) tabs << Q(platform::W(t));
  tabSet_->SetTabActive(tabs);
  tabSet_->SetTabs(tabs);
  l->addWidget(tabSet_);
  boek_ = new paginatabel::TSchermNotebook(this);
  boek_->setObjectName("NbSfEcht");
  for (const paginatabel::TPaginaDef& p : paginas_) {
    TPage* pagina = boek_->AddPage(Q(platform::W(p.naam)));
    paginatabel::BouwPagina(pagina, p.rijen);
  }
  l->addWidget(boek_, 1);
  auto* onder = new QHBoxLayout;
  auto knop = [this, onder](const char* naam, const char* tekst, const char* hint) {
    auto* k = new QPushButton(QString::fromUtf8(tekst), this);
    k->setObjectName(naam);
    k->setToolTip(QString::fromUtf8(hint));
    k->setAutoDefault(false);
    onder->addWidget(k);
    return k;
  };
  vorigePag_ = knop("spbVorigePag", "< Vorige", "Vorige pagina (PgUp)");
  volgendePag_ = knop("spbVolgendePag", "Volgende >", "Volgende pagina (PgDn)");
  terug_ = knop("spbTerug", "Terug", "Deze dialoog sluiten");
  onder->addStretch(1);
  l->addLayout(onder);

  connect(vorigePag_, &QPushButton::clicked, this, [this] { spbVorigePagClick(); });
  connect(volgendePag_, &QPushButton::clicked, this, [this] { spbVolgendePagClick(); });
  connect(terug_, &QPushButton::clicked, this, [this] { spbTerugClick(); });
  connect(help, &QToolButton::clicked, this, [this] { HelpKlik(); });
  connect(karvelon, &QToolButton::clicked, this, [] { VerkrijgersHoofd().Naslagwerk(); });
  tabSet_->OnClick = [this](TNbTabset* t) { TabSetChange(t->TabIndex()); };
  auto verbind = [this](const char* naam, auto actie) {
    if (auto* k = paginatabel::ZoekControl<QToolButton>(this, naam)) connect(k, &QToolButton::clicked, this, actie);
  };
  verbind("CopyPersonalia", [this] { CopyPersonalia(); });
  verbind("ebCalcAfvullegaat", [this] { ebCalcAfvullegaatClick(); });
  verbind("ebBetaaltVruchtgebruik", [this] { ebBetaaltVruchtgebruikClick(); });
  verbind("bVorigeAB", [this] { WijzigABNummer(-1); });
  verbind("bVolgendeAB", [this] { WijzigABNummer(1); });
  verbind("bVorigeOnd", [this] { WijzigOndernemingNummer(-1); });
  verbind("bVolgendeOnd", [this] { WijzigOndernemingNummer(1); });
  if (QWidget* w = paginatabel::ZoekControl(this, "lblFicties")) {
    w->installEventFilter(this);
    w->setCursor(Qt::PointingHandCursor);
  }
}

void TfEchtDlg::BouwVerder() {
  TZylDlgForm::BouwVerder();
  // Opening: the tab set in the main window's colours, page 0, "< Vorige"
  // off, the recalculation.
  tabSet_->SetSelectedTextcolor(wtAlgAll::NaarQColor(KleurTekst));
  tabSet_->SetUnselectedColor(wtAlgAll::NaarQColor(KleurKnop));
  tabSet_->SetBackgroundColor(wtAlgAll::NaarQColor(KleurPaneel));
  tabSet_->SetTabIndex(0);
  boek_->setCurrentIndex(0);
  vorigePag_->setEnabled(false);
  vorigePag_->setToolTip({});
  ::HerberekenAangifte();
}

int TfEchtDlg::Pagina() const { return boek_->currentIndex(); }

QWidget* TfEchtDlg::PaginaWidget(int pagina) const {
  return pagina >= 0 && pagina < boek_->count() ? boek_->widget(pagina) : nullptr;
}

paginatabel::TPaginaRijen TfEchtDlg::Rijen(int pagina) const {
  if (pagina < 0 || pagina >= static_cast<int>(paginas_.size())) return {};
  return paginas_[static_cast<std::size_t>(pagina)].rijen;
}

void TfEchtDlg::InitVarList() {
  TZylDlgForm::InitVarList();
  const int p = Pagina();
  if (QWidget* w = PaginaWidget(p)) paginatabel::KoppelPagina(w, Rijen(p), Rd(), {});
}

void TfEchtDlg::CalcPagina() { ::HerberekenAangifte(); }

void TfEchtDlg::UpdateTekst() {
  TZylDlgForm::UpdateTekst();
  returndata::ReturnData& rd = Rd();
  const int p = Pagina();
  QWidget* pagina = PaginaWidget(p);
  // The selected tab takes the colour of the page under it.
  if (pagina) {
    const QColor kleur = pagina->palette().color(pagina->backgroundRole());
    if (tabSet_->SelectedColor() != kleur) tabSet_->SetSelectedColor(kleur);
  }
  switch (p) {
    case 0: paginatabel::PasToestandenToe(pagina, partner::EchtVerkrijgingRegels(rd, partner::HuidigeEchtVlaggen())); break;
    case 1: paginatabel::PasToestandenToe(pagina, partner::EchtLegaatRegels(rd)); break;
    case 5:
      paginatabel::PasToestandenToe(
          pagina, {paginatabel::Tekst("lblMarginaal",
                                      partner::MarginaalTekst(rd.AangifteTellers.get(returndata::TellerIndex{172})))});
      break;
    case 7:
      if (auto* l = paginatabel::ZoekControl<QLabel>(pagina, "lbNummerAB")) l->setText(QString::number(rd.HuidigABNummer));
      break;
    case 8:
      if (auto* l = paginatabel::ZoekControl<QLabel>(pagina, "lbNummerOnd"))
        l->setText(QString::number(rd.HuidigOndernemingNummer - 5));
      break;
    default: break;
  }
}

void TfEchtDlg::VulHelpOnderwerp() {
  TZylDlgForm::VulHelpOnderwerp();
  HelpOnderwerp = partner::EchtHelpOnderwerp(Pagina());
}

void TfEchtDlg::VulPaginaTitel() {
  TZylDlgForm::VulPaginaTitel();
  PaginaTitel = partner::EchtPaginaTitel(Pagina());
}

void TfEchtDlg::VerversNaWijziging() {
  // The update cycle recalculates the whole return (CalcPagina), refreshes
  // the texts, the help keyword and the page title and shows every bound
  // value.
  TZylDlgForm::VerversNaWijziging();
}

bool TfEchtDlg::ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) {
  // A radio group hands a key on to the form once more: one press, one step.
  const int k = e->key();
  if (k == Qt::Key_PageDown || k == Qt::Key_PageUp) {
    if (toetsGezien_) return true;
    toetsGezien_ = true;
    QTimer::singleShot(0, this, [this] { toetsGezien_ = false; });
  }
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  switch (k) {
    case Qt::Key_F1:
      if (mods == Qt::ShiftModifier) VerkrijgersHoofd().Naslagwerk();
      else HelpKlik();
      return true;
    case Qt::Key_F2:
      if (mods == Qt::ShiftModifier) {
        if (Pagina() == 0) ZylForms::Afgeschermd("Kopieer adres overledene", [this] { CopyPersonalia(); });
        return true;
      }
      break;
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

void TfEchtDlg::HelpKlik() {
  VulHelpOnderwerp();
  TZylDlgForm::ToonHelpOnderwerp();
}

bool TfEchtDlg::LaatInvoerAf() { return ControleerActieveControl(); }

void TfEchtDlg::TabSetChange(int tab) {
  const int laatste = static_cast<int>(paginas_.size()) - 1;
  if (tab < 0 || tab > laatste) return;
  if (!LaatInvoerAf()) return;
  volgendePag_->setEnabled(tab != laatste);
  volgendePag_->setToolTip(tab != laatste ? "Volgende pagina (PgDn)" : QString());
  vorigePag_->setEnabled(tab != 0);
  vorigePag_->setToolTip(tab != 0 ? "Vorige pagina (PgUp)" : QString());
  if (tabSet_->TabIndex() != tab) tabSet_->SetTabIndex(tab);
  boek_->setCurrentIndex(tab);
  InitVarList();
  VerversNaWijziging();
}

void TfEchtDlg::spbVorigePagClick() {
  if (Pagina() > 0) TabSetChange(Pagina() - 1);
}

void TfEchtDlg::spbVolgendePagClick() {
  if (Pagina() < static_cast<int>(paginas_.size()) - 1) TabSetChange(Pagina() + 1);
}

void TfEchtDlg::spbTerugClick() {
  if (ControleerGrid()) close();
}

void TfEchtDlg::CopyPersonalia() {
  returndata::ReturnData& rd = Rd();
  returndata::RecordView adres = rd.Adres(2);
  returndata::ConstRecordView bron = rd.Adres(returndata::AdresNr::Overledene);
  const bool anders = std::memcmp(adres.data(), bron.data(), adres.size()) != 0;
  adres.copyFrom(bron);
  if (anders) GegevensGewijzigd = true;
  VerversNaWijziging();
}

void TfEchtDlg::Optimaliseer(const std::string& stap, void (*bereken)()) {
  if (!LaatInvoerAf()) return;
  returndata::ReturnData& rd = Rd();
  const std::vector<std::uint8_t> voor(rd.LegatenPartner.data(), rd.LegatenPartner.data() + rd.LegatenPartner.kSize);
  std::vector<std::string> waarschuwingen;
  // The search's warnings are those of its own last recalculation: the
  // refresh below recalculates once more and empties the list.
  const bool gelukt = ZylForms::Afgeschermd(stap, [&] {
    bereken();
    waarschuwingen = HerberekeningWaarschuwingen();
  });
  if (std::memcmp(voor.data(), rd.LegatenPartner.data(), voor.size()) != 0) GegevensGewijzigd = true;
  if (!gelukt) {
    // Reported once: the refresh would only fail again on the same amount.
    InitVarList();
    return;
  }
  ZylForms::Afgeschermd(stap, [this] {
    InitVarList();
    VerversNaWijziging();
  });
  if (waarschuwingen.empty()) return;
  std::string tekst;
  for (const std::string& w : waarschuwingen) tekst += (tekst.empty() ? "" : "\n") + w;
  platform::messages().show(tekst, platform::MsgKind::Information, platform::mbOK, 0);
}

void TfEchtDlg::ebCalcAfvullegaatClick() { Optimaliseer("Bereken afvullegaat", &::BerekenAfvullegaat); }

void TfEchtDlg::ebBetaaltVruchtgebruikClick() {
  if (!partner::BetaaltBelastingMogelijk(Rd())) return;
  Optimaliseer("Betaalt belasting van", &::VerdeelBelastingVruchtgebruik);
}

void TfEchtDlg::WijzigABNummer(int stap) {
  if (!LaatInvoerAf()) return;
  returndata::ReturnData& rd = Rd();
  const int nieuw = rd.HuidigABNummer + stap;
  if (nieuw < 1 || nieuw > 5) return;
  rd.HuidigABNummer = nieuw;
  InitVarList();
  VerversNaWijziging();
}

void TfEchtDlg::WijzigOndernemingNummer(int stap) {
  if (!LaatInvoerAf()) return;
  returndata::ReturnData& rd = Rd();
  const int nieuw = rd.HuidigOndernemingNummer + stap;
  if (nieuw < 6 || nieuw > 10) return;
  rd.HuidigOndernemingNummer = nieuw;
  InitVarList();
  VerversNaWijziging();
}

bool TfEchtDlg::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->isEnabled() && w->objectName() == "lblFicties") {
      lblFictiesClick();
      return true;
    }
  }
  return TZylDlgForm::eventFilter(o, e);
}

namespace partner {

void OpenEchtDlg(QWidget* eigenaar) {
  ZylForms::Afgeschermd("Partner bewerken", [eigenaar] {
    if (::HoofdForm) {
      TfEchtDlg* dlg = nullptr;
      ::HoofdForm->DoeModaleDialoog(dlg, 0);
    } else {
      TfEchtDlg d(eigenaar);
      d.Bouw();
      d.exec();
    }
  });
}

}  // namespace partner
