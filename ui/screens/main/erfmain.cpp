#include "ui/screens/main/erfmain.h"
#include "platform/messages.h"

#include "ui/screens/personalia/personaliahoofd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QEvent>
#include <QKeyEvent>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/settingspair.h"
#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/shellfolders.h"
#include "foundation/sysinfo.h"
#include "foundation/texts.h"
#include "platform/codec1252.h"
#include "print/output/printerinstellingen.h"
#include "returndata/records/returnfile.h"
#include "ui/framework/newsfeed/helpdeskmail.h"
#include "ui/framework/newsfeed/nieuwsfeed.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/screens/dialogs/convertdlg.h"
#include "ui/screens/main/aboutdlg.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfafdrukomgeving.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/personalia/personaliahoofd.h"
#include "ui/screens/bezit/bezitscherm.h"
#include "ui/screens/reference/core/karvelontitles.h"
#include "ui/screens/main/erfverkrijgersdiensten.h"

#ifndef BOEDIX_VERSIE
#define BOEDIX_VERSIE "0.0.0.0"
#endif

// The tree as the table of contents fills it: the path is kept in the
// item's user role, the second text in its tool tip.
class TfErfMain::TocBoomAdapter : public ITocBoom {
 public:
  TocBoomAdapter(QTreeWidget* t, QSplitter* s) : t_(t), s_(s) {}
  void* VoegKnoopToe(void* ouder, const std::string& tekst) override {
    auto* item = ouder ? new QTreeWidgetItem(static_cast<QTreeWidgetItem*>(ouder))
                       : new QTreeWidgetItem(t_);
    item->setText(0, QString::fromLatin1(tekst.c_str()));
    return item;
  }
  void ZetKnoopPad(void* knoop, const std::string& pad) override {
    static_cast<QTreeWidgetItem*>(knoop)->setData(0, Qt::UserRole, QString::fromLatin1(pad.c_str()));
  }
  void ZetKnoopTekst2(void* knoop, const std::string& tekst) override {
    static_cast<QTreeWidgetItem*>(knoop)->setToolTip(0, QString::fromLatin1(tekst.c_str()));
  }
  void ZetKnoopTekst2OpPad(const std::string& pad, const std::string& tekst) override {
    if (pad.empty()) return;
    const QString p = QString::fromLatin1(pad.c_str());
    const QString t = QString::fromLatin1(tekst.c_str());
    for (QTreeWidgetItemIterator it(t_); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toString() == p) {
        if ((*it)->toolTip(0) != t) (*it)->setToolTip(0, t);
        return;
      }
  }
  std::string GeselecteerdPad() const override {
    QTreeWidgetItem* item = t_->currentItem();
    return item ? item->data(0, Qt::UserRole).toString().toLatin1().toStdString() : std::string();
  }
  void SelecteerKnoop(const std::string& pad) override {
    const QString p = QString::fromLatin1(pad.c_str());
    for (QTreeWidgetItemIterator it(t_); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toString() == p) {
        t_->setCurrentItem(*it);
        return;
      }
  }
  void Verberg() override { t_->hide(); }
  void Toon() override { t_->show(); }
  int Breedte() const override { return t_->width(); }
  // Through the splitter, so that the user can still drag it. Before the
  // splitter is laid out its sizes are 0: the room is then its own width.
  // The screen area keeps its minimum; the tree gets the rest.
  void ZetBreedte(int b) override {
    QList<int> maten = s_->sizes();
    if (maten.size() < 2) return;
    int totaal = maten[0] + maten[1];
    if (totaal <= 0) totaal = std::max(0, s_->width() - s_->handleWidth());
    const int schermMin = s_->widget(1)->minimumWidth();
    if (totaal > schermMin) b = std::min(b, totaal - schermMin);
    maten[0] = std::max(b, t_->minimumWidth());
    maten[1] = std::max(0, totaal - maten[0]);
    s_->setSizes(maten);
  }

 private:
  QTreeWidget* t_;
  QSplitter* s_;
};

namespace {
// The tree's width by the window's resize rule (the window's width less the
// minimum window width, plus the tree constant), within what the tree and
// the screen area can have.
int RegelBoomBreedte(const QWidget& venster, const QSplitter& splitter, const QWidget& boom) {
  const TVenstermaten& m = Venstermaten;
  const int ruimte = splitter.width() - splitter.handleWidth() - splitter.widget(1)->minimumWidth();
  const int extra = splitter.widget(1)->minimumWidth() - m.SchermBreedte;
  const int regel = std::max(m.BoomBreedte, venster.width() - m.MinVensterBreedte - std::max(0, extra) + m.BoomBreedte);
  return std::max(boom.minimumWidth(), std::min(regel, ruimte));
}

// Keeps the currency indicator at the top right of whatever holds it (the
// screen area, or the page a screen gives it), clear of the page's
// heading and first label at the left, and clear of the vertical scroll
// bar of a page that scrolls (where the bar shows or may come).
class ValutaPlaatser : public QObject {
 public:
  explicit ValutaPlaatser(QWidget* indicator) : QObject(indicator), indicator_(indicator) {
    indicator->installEventFilter(this);
    Volg(indicator->parentWidget());
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == indicator_ && e->type() == QEvent::ParentChange) Volg(indicator_->parentWidget());
    else if (o == ouder_ && e->type() == QEvent::Resize) Plaats();
    // The page's scroll area is laid out after its page's resize.
    else if (o != indicator_ && o != ouder_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move)) Plaats();
    else if (o == indicator_ && e->type() == QEvent::Show) Plaats();
    return false;
  }

 private:
  void Volg(QWidget* ouder) {
    if (ouder_) {
      ouder_->removeEventFilter(this);
      for (QScrollArea* rol : ouder_->findChildren<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
        rol->removeEventFilter(this);
    }
    ouder_ = ouder;
    if (ouder_) ouder_->installEventFilter(this);
    Plaats();
  }
  void Plaats() {
    if (!ouder_) return;
    const int marge = indicator_->style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, indicator_) / 2;
    int rechts = ouder_->width() - marge;
    for (QScrollArea* rol : ouder_->findChildren<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
      rol->installEventFilter(this);  // once: Qt keeps one entry per filter
      if (rol->isHidden() || rol->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) continue;
      const QRect r = rol->geometry();
      if (r.top() > marge + indicator_->height() || r.right() < rechts - indicator_->width()) continue;
      const int balk = rol->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rol) + rol->frameWidth();
      rechts = std::min(rechts, r.right() + 1 - balk - marge);
    }
    indicator_->move(std::max(0, rechts - indicator_->width()), marge);
    indicator_->raise();
  }
  QWidget* indicator_;
  QPointer<QWidget> ouder_;
};

// Return (or Enter) on the tree opens the highlighted node's page, as a
// click does; the view's own handling would only report the item.
class BoomReturn : public QObject {
 public:
  BoomReturn(QTreeWidget* boom, std::function<void()> open) : QObject(boom), open_(std::move(open)) {
    boom->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
        (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    open_();
    return true;
  }

 private:
  std::function<void()> open_;
};

QByteArrayList& programmaArgumenten() {
  static QByteArrayList a;
  return a;
}
}  // namespace

void TfErfMain::ZetProgrammaArgumenten(const QByteArrayList& argumenten) {
  programmaArgumenten() = argumenten;
}

class TErfPersonaliaDiensten final : public personalia::IPersonaliaHoofd {
 public:
  explicit TErfPersonaliaDiensten(TfErfMain& hoofd) : hoofd_(hoofd) {}
  void ToonSchermStatus() override { hoofd_.ToonSchermStatus(); }
  void ToonValuta() override { hoofd_.ToonValuta(); }
  QWidget* ValutaIndicator() override { return hoofd_.imValuta_; }
  void ZetVerzendenIngeschakeld(bool aan) override {
    if (hoofd_.mnuVerzenden_) hoofd_.mnuVerzenden_->menuAction()->setEnabled(aan);
  }
  void ZetImportPersonaliaIngeschakeld(bool aan) override { ZetActie("ImporterenuitCSV1", aan); }
  void ZetImportBezitIngeschakeld(bool aan) override { ZetActie("ImporterenBezituitCSV1", aan); }
  void StartSubForm(const std::string& naam, int pagina) override { hoofd_.StartSubForm(naam, "", pagina); }

 private:
  void ZetActie(const char* naam, bool aan) {
    if (auto* actie = hoofd_.findChild<QAction*>(QString::fromLatin1(naam))) ErfDialogen::ZetActieAan(actie, aan);
  }
  TfErfMain& hoofd_;
};

TfErfMain::TfErfMain(QWidget* parent) : TZylHoofdForm(parent) {
  setObjectName("fErfMain");
  {
    std::vector<std::string> a;
    for (const QByteArray& s : programmaArgumenten()) a.push_back(s.toStdString());
    ZetOpstartArgumenten(std::move(a));
  }
  auto* midden = new QWidget(this);
  auto* kolom = new QVBoxLayout(midden);
  kolom->setContentsMargins(0, 0, 0, 0);
  kolom->setSpacing(0);
  auto* menu = new QMenuBar(midden);
  menu->setObjectName("HoofdMenu");
  kolom->setMenuBar(menu);
  // The news feed: "RSS Titel" lives in the program's section of the
  // per-user settings.
  {
    TRSSNieuws::Koppeling k;
    k.LeesTitel = [this] { return GetIniBestand().ReadString(IniConst().Sectie(), "RSS Titel", ""); };
    k.SchrijfTitel = [this](const std::string& titel) {
      TTermijn termijn;  // the news feed's note, a command of its own
      GetIniBestand().WriteString(IniConst().Sectie(), "RSS Titel", titel, termijn);
    };
    k.LogTijd = [this](const std::string& tekst) { LogTijd(tekst); };
    k.Eigenaar = [this]() -> QWidget* { return this; };
    nieuws_ = new TRSSNieuws(std::move(k), this);
  }
  BouwHoofdMenu(menu);
  BouwKnoppen();
  personaliaDiensten_ = std::make_unique<TErfPersonaliaDiensten>(*this);
  personalia::ZetPersonaliaHoofd(personaliaDiensten_.get());
  verkrijgersDiensten_ = std::make_unique<TErfVerkrijgersDiensten>(*this);
  verkrijgers::ZetVerkrijgersHoofd(verkrijgersDiensten_.get());
  BouwKarvelon();
  kolom->addWidget(pButtons_);
  kolom->addWidget(pTabSet_);

  splitter_ = new QSplitter(Qt::Horizontal, midden);
  tvNavigatie_ = new TOmbrekendeBoom(splitter_);
  tvNavigatie_->setObjectName("tvNavigatie");
  tvNavigatie_->setHeaderHidden(true);
  auto* rechts = new QFrame(splitter_);
  auto* rechtsKolom = new QVBoxLayout(rechts);
  rechtsKolom->setContentsMargins(0, 0, 0, 0);
  pSubForms_ = new QFrame(rechts);
  pSubForms_->setObjectName("pSubForms");
  pSubForms_->setFrameShape(QFrame::NoFrame);
  tabSet_ = new QTabBar(pTabSet_);
  tabSet_->setObjectName("TabSet");
  pTabSet_->layout()->addWidget(tabSet_);
  static_cast<QHBoxLayout*>(pTabSet_->layout())->addStretch(1);
  rechtsKolom->addWidget(pSubForms_, 1);
  // The currency marker: at the right end of the tab-set bar, clear of
  // the screens (a screen's page may take it over).
  imValuta_ = new QLabel(pTabSet_);
  imValuta_->setObjectName("imValuta");
  imValuta_->setGeometry(0, 0, 16, 16);
  imValuta_->setToolTip(QStringLiteral("In deze aangifte wordt de ... als valuta gebruikt!"));
  new ValutaPlaatser(imValuta_);
  MaakValutaBeelden();
  splitter_->addWidget(tvNavigatie_);
  splitter_->addWidget(rechts);
  // Extra width goes to the tree; the screens keep their size.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  // The style's own handle, so that the user sees where to drag.
  splitter_->setChildrenCollapsible(false);
  kolom->addWidget(splitter_, 1);

  pOnder_ = new QFrame(midden);
  pOnder_->setObjectName("pOnder");
  pOnder_->setFrameShape(QFrame::StyledPanel);
  auto* onder = new QHBoxLayout(pOnder_);
  btnVorige_ = new QPushButton(QStringLiteral("Vorige"), pOnder_);
  btnVorige_->setObjectName("spbVorigePagina");
  btnVorige_->setToolTip(QStringLiteral("Vorige pagina (PgUp)"));
  btnVolgende_ = new QPushButton(QStringLiteral("Volgende"), pOnder_);
  btnVolgende_->setObjectName("spbVolgendePagina");
  btnVolgende_->setToolTip(QStringLiteral("Volgende pagina (PgDn)"));
  infoBar_ = new QLabel(pOnder_);
  infoBar_->setObjectName("InfoBar");
  onder->addWidget(btnVorige_);
  onder->addWidget(btnVolgende_);
  onder->addWidget(infoBar_, 1);
  kolom->addWidget(pOnder_);
  connect(btnVorige_, &QPushButton::clicked, this,
          [this] { Commando("Vorige", [this] { VorigePagina(); }); });
  connect(btnVolgende_, &QPushButton::clicked, this,
          [this] { Commando("Volgende", [this] { VolgendePagina(); }); });

  // The base's host panel moves into pSubForms.
  QWidget* gastheer = GetSubFormPaneel();
  takeCentralWidget();
  gastheer->setParent(pSubForms_);
  auto* paneel = new QVBoxLayout(pSubForms_);
  paneel->setContentsMargins(0, 0, 0, 0);
  paneel->addWidget(gastheer);
  setCentralWidget(midden);

  // A click in the tree, or Return on the highlighted node, opens the
  // node's page; the arrow keys only move the highlight. The highlight,
  // the page history and "Vorige"/"Volgende" follow the page that is
  // shown (KoppelTocAanPagina), so a page that refuses to be left puts
  // the highlight back on itself.
  connect(tvNavigatie_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OpenBoomKnoop(item); });
  new BoomReturn(tvNavigatie_, [this] { OpenBoomKnoop(tvNavigatie_->currentItem()); });
  boom_ = std::make_unique<TocBoomAdapter>(tvNavigatie_, splitter_);
  ZetTocBoom(boom_.get());
  // The tree never disappears: at least a screen's name stays readable.
  // A longer word of a caption widens it, and the window's minimum follows.
  tvNavigatie_->ZetMinsteBreedte(
      tvNavigatie_->fontMetrics().horizontalAdvance(QStringLiteral("Verkrijgers")) + tvNavigatie_->indentation() +
          2 * tvNavigatie_->frameWidth(),
      [this] { SchermGebiedGewijzigd(); });
  LaatBoomRuimte();
  splitter_->setSizes({Venstermaten.BoomBreedte, Venstermaten.SchermBreedte});
  // A moved splitter gives the tree its new width and fits the window; a
  // width the tree or the screen area cannot have goes back to the width
  // the window's own size gives the tree.
  connect(splitter_, &QSplitter::splitterMoved, this, [this](int positie, int) {
    const QWidget* schermen = splitter_->widget(1);
    if (positie < tvNavigatie_->minimumWidth() ||
        positie > splitter_->width() - splitter_->handleWidth() - schermen->minimumWidth())
      positie = RegelBoomBreedte(*this, *splitter_, *tvNavigatie_);
    SetWijdteBoom(positie);
  });
  resize(Venstermaten.MinVensterBreedte, Venstermaten.MinVensterHoogte);
  MaakHulpComponenten();
}

TfErfMain::~TfErfMain() {
  // The tree's minimum no longer reaches the window while it closes.
  tvNavigatie_->ZetMinsteBreedte(tvNavigatie_->minimumWidth(), {});
  // The application's signals no longer reach this window: the focus moves
  // while the base classes close it, and the edit commands' refresh would
  // then run on a window that is already partly gone.
  if (qApp) disconnect(qApp, nullptr, this, nullptr);
  // A running fetch is killed; nothing more is shown.
  nieuws_->Stoppen();
  if (&personalia::PersonaliaHoofd() == personaliaDiensten_.get()) personalia::ZetPersonaliaHoofd(nullptr);
  if (&verkrijgers::VerkrijgersHoofd() == verkrijgersDiensten_.get()) verkrijgers::ZetVerkrijgersHoofd(nullptr);
  ZetTocBoom(nullptr);
  if (afdrukOmgeving_ && &AfdrukOmgeving() == afdrukOmgeving_.get()) ZetAfdrukOmgeving(nullptr);
  if (TabSet == tabSetAdapter_.get()) TabSet = nullptr;
  if (InfoBar == infoBarAdapter_.get()) InfoBar = nullptr;
  if (NavigatieBoom == tvNavigatie_) NavigatieBoom = nullptr;
  if (infoBox_) delete infoBox_.data();
}

std::string TfErfMain::GetRSSKeywords() {
  return TZylHoofdForm::GetRSSKeywords() + ";VrelWin2021;";
}

void TfErfMain::ShowRSSProductService(bool volgInstelling, bool alleenNieuw) {
  nieuws_->RSSModus = RSSProductserviceMode();
  nieuws_->Trefwoorden = GetRSSKeywords();
  nieuws_->ShowRSSProductService(volgInstelling, alleenNieuw);
}

void TfErfMain::StartNieuwsFeed(const std::string& product) {
  nieuws_->RSSModus = RSSProductserviceMode();
  nieuws_->Trefwoorden = GetRSSKeywords();
  nieuws_->ShowRSSProductServicePlus(true, true, product);
}

bool TfErfMain::MailHelpDesk() {
  TMorvaneINI& ini = GetIniBestand();
  const std::string& sectie = IniConst().Sectie();
  Helpdesk::Gegevens g;
  g.versie = VersieTekst();
  g.windowsVersie = wtAlg32::GetWindowsVersieTekst();
  g.programmaBestand = ZylSHFolder::ProgrammaBestand();
  g.lokaleIni = ini.FileName();
  if (NetwerkIni()) g.netwerkIni = NetwerkIni()->FileName();
  g.dirDitJaar = DirDitJaar;
  g.leesBapi = [this, &ini](const std::string& sleutel) {
    if (NetwerkIni()) {
      std::string w = NetwerkIni()->ReadString("Bapi", sleutel, "");
      if (!w.empty()) return w;
    }
    return ini.ReadString("Bapi", sleutel, "");
  };
  wtAlg32::GetLogBestandsNaam(g.logBestand);
  std::string teksten = ini.ReadDirectory(sectie, "Dir_Teksten");
  if (teksten.empty()) teksten = GetDataMap();
  if (!dirTeksten_.empty()) teksten = dirTeksten_;
  std::string kantoor = KantoorMap().empty() ? ini.ReadDirectory(sectie, "Dir_Kantoor") : KantoorMap();
  const std::vector<std::string> extra = {"Opslaggebied teksten: " + teksten,
                                          "Opslaggebied kantoor: " + kantoor};
  Helpdesk::Haken h;
  h.isNieuwsteVersie = [this](const std::string& versie) { return nieuws_->Reader().IsNieuwsteVersie(versie); };
  h.open = mailOpener_;
  return Helpdesk::MailHelpDesk(g, &extra, h);
}

void TfErfMain::BouwVerder() {
  TZylHoofdForm::BouwVerder();
  BouwZyl();
  SchermGebiedGewijzigd();
}

void TfErfMain::LaatBoomRuimte() {
  // What the screen leaves the tree beside the design screen area.
  const TVenstermaten& m = Venstermaten;
  tvNavigatie_->ZetHoogsteMinimum(std::max(m.BoomBreedte, SchermBreedteVoorVenster() - m.MinVensterBreedte + m.BoomBreedte));
}

int TfErfMain::MinsteBoomBreedte() const {
  return std::max(TZylHoofdForm::MinsteBoomBreedte(), tvNavigatie_->minimumWidth());
}

void TfErfMain::SchermGebiedGewijzigd() {
  // The screens keep their size: the splitter never squeezes their area.
  splitter_->widget(1)->setMinimumWidth(SchermGebiedBreedte());
  setMinimumSize(MinsteVensterBreedte(), Venstermaten.MinVensterHoogte);
}

int TfErfMain::MinsteVensterBreedte() const {
  // Room for the screen area beside the tree, and never narrower than the
  // top bar's buttons and names need in this font. The tree's minimum
  // counts as it is now: it grows as screens made later bring their
  // captions, and the central widget's size hint has not caught up with
  // that (nor with a wider screen area) when this runs.
  const int extra = SchermGebiedBreedte() - Venstermaten.SchermBreedte;
  const int naastBoom = tvNavigatie_->minimumWidth() + splitter_->handleWidth() + SchermGebiedBreedte();
  const int midden = centralWidget() ? centralWidget()->minimumSizeHint().width() : 0;
  return std::max({Venstermaten.MinVensterBreedte + extra, naastBoom, midden});
}

std::string TfErfMain::VersieTekst() const { return ProgrammaVersie(); }
std::string TfErfMain::ProgrammaVersie() { return BOEDIX_VERSIE; }

void TfErfMain::WijzigBestandsMenu() {
  const std::vector<std::string>& lijst = BestandsLijst();
  mBestandLijn3_->setVisible(lijst.size() > 1);
  for (int i = 1; i <= static_cast<int>(mBestand_.size()); ++i) {
    QAction* a = mBestand_[i - 1];
    const bool zichtbaar = static_cast<int>(lijst.size()) > i;
    a->setVisible(zichtbaar);
    a->setData(i);
    if (zichtbaar)
      a->setText(QStringLiteral("&%1. ").arg(i) + QString::fromUtf8(lijst[i].c_str()));
  }
}

void TfErfMain::WinPrinterLees() { ::WinPrinterLees(); }

void TfErfMain::InitIniConst() {
  IniConst().Toepassing = "Boedix2021";
  TZylHoofdForm::InitIniConst();
  TIniConstanten& c = IniConst();
  c.Titel = "Vadavizu ridaderorive";
  c.LangeTitel = "Vadavizu ridaderorive 2021";
  c.VorigeEditie = "Boedix2020";
  c.Extensie = "E21A";
}

void TfErfMain::OntvangArgumenten(const QByteArrayList& argumenten) {
  if (sluitBezig_ || gesloten_) {
    naSluiten_ << argumenten;
    return;
  }
  NaarVoren();
  if (argumentenHandler_) {
    argumentenHandler_(argumenten);
    return;
  }
  // Started by an outside caller ("/s" first): the hand-over check.
  if (!argumenten.isEmpty() && argumenten[0].trimmed().compare("/s", Qt::CaseInsensitive) == 0) {
    std::vector<std::string> a;
    for (const QByteArray& s : argumenten) a.push_back(s.toStdString());
    ZylForms::Afgeschermd("Openen", [this, &a] { VerwerkTweedeStart(a); });
    return;
  }
  // Plain files given to a second start: the first is opened here after
  // the question whether to save, once no window is open over the program;
  // the user hears which others were not opened.
  std::vector<std::string> a;
  for (const QByteArray& s : argumenten) a.push_back(s.toStdString());
  const std::vector<std::string> bestanden = GegevenBestanden(a);
  if (!bestanden.empty()) OpenNaVraagWanneerVrij(bestanden);
}

void TfErfMain::OpenNaVraagWanneerVrij(const std::vector<std::string>& bestanden) {
  TTermijn termijn;
  if (sluitBezig_ || gesloten_) {
    QByteArrayList argumenten;
    for (const std::string& b : bestanden) argumenten << QByteArray::fromStdString(b);
    naSluiten_ << argumenten;
    return;
  }
  if (QApplication::activeModalWidget() || BovensteDialoog()) {
    const int nummer = ++uitstelNummer_;
    uitgesteld_[nummer] = bestanden;
    QTimer::singleShot(500, this, [this, nummer] {
      const auto wacht = uitgesteld_.find(nummer);
      if (wacht == uitgesteld_.end()) return;  // taken by the close
      const std::vector<std::string> nu = std::move(wacht->second);
      uitgesteld_.erase(wacht);
      OpenNaVraagWanneerVrij(nu);
    });
    return;
  }
  ZylForms::Afgeschermd("Openen", [this, &bestanden, &termijn] {
    // A file that cannot be opened at all is named without the question
    // whether to save first (the open return stays either way).
    const TGegevenBestand gegeven = ToetsGegevenBestand(bestanden.front());
    if (!gegeven.Weigering.empty()) {
      platform::messages().show(gegeven.Weigering, gegeven.Soort, platform::mbOK, 0);
    } else if (OpenBestandNaVraag(gegeven.Naam, termijn)) {
      StartEersteSubForm();
    }
    MeldAlleenEersteGeopend(bestanden);
  });
}

std::string TfErfMain::GeenAangifteTekst(const std::string& pad) const {
  const auto slash = pad.rfind('/');
  const auto punt = pad.rfind('.');
  const bool vorigJaar = punt != std::string::npos && (slash == std::string::npos || punt > slash) &&
                         StrTypes::Hoofdletters(pad.substr(punt + 1)) == TConvertDlg::VorigeExtensie;
  if (!vorigJaar) return TZylHoofdForm::GeenAangifteTekst(pad);
  static const std::string omzetten = platform::W(
      "Zet het om met Bestand › Converteren; de aangifte 2021 die daaruit ontstaat, wordt dan geopend.");
  return "Het bestand " + PadInMelding(pad) + " is een aangifte 2020 en is niet geopend: dit programma opent "
         "aangiften 2021.\r\n\r\n" + omzetten;
}

std::string TfErfMain::GeenAangifteInhoud(const std::string& volledigeNaam) const {
  return returndata::GeenAangifteBestand(volledigeNaam);
}

void TfErfMain::closeEvent(QCloseEvent* e) {
  // A later start's file that comes during the question whether to close
  // would open in a window that goes right after.
  sluitBezig_ = true;
  TZylHoofdForm::closeEvent(e);
  sluitBezig_ = false;
  if (e->isAccepted()) {
    gesloten_ = true;
    // What waited for a dialog to go is not opened either.
    for (const auto& [nummer, bestanden] : std::exchange(uitgesteld_, {})) {
      QByteArrayList argumenten;
      for (const std::string& b : bestanden) argumenten << QByteArray::fromStdString(b);
      naSluiten_ << argumenten;
    }
    return;
  }
  for (const QByteArrayList& argumenten : std::exchange(naSluiten_, {}))
    QTimer::singleShot(0, this, [this, argumenten] { OntvangArgumenten(argumenten); });
}

void TfErfMain::NaarVoren() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

bool TfErfMain::OpenBestandNaVraag(const std::string& bestand, TTermijn& termijn) {
  const bool ok = TZylHoofdForm::OpenBestandNaVraag(bestand, termijn);
  // Only a return that was opened starts at its first rubric: choosing it
  // moves to its page, and the page shown would first be asked whether it
  // may be left, with a warning of its own after the box about a file that
  // was not opened.
  if (ok)
    if (auto* bezit = dynamic_cast<TfBezit*>(GetSubForm("Bezit"))) bezit->NaOpenen();
  return ok;
}
