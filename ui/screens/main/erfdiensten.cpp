// The main window's top bars, its overrides of the base, navigation and
// the services it offers the screens and dialogs.
#include <QShowEvent>
#include <QTimer>
#include <QButtonGroup>
#include <QSignalBlocker>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QIcon>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>

#include "foundation/fiscaldata.h"
#include "foundation/gui/screen.h"
#include "foundation/fileutils.h"
#include "foundation/paths.h"
#include "foundation/settingspair.h"
#include "foundation/valuekinds.h"
#include "platform/areafolder.h"
#include "platform/qt/qtcodec.h"
#include "returndata/calc/rubrictexts.h"
#include "returndata/records/office.h"
#include "returndata/records/persons.h"
#include "returndata/records/rubrics.h"
#include "returndata/records/returndata.h"
#include "ui/framework/forms/dialoogmaat.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/helpviewer.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfafdrukomgeving.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/paginatabel/tabelscherm.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

// euro_xpm: the euro picture of the currency indicator.
#include "ui/screens/main/euro.xpm"

namespace {
const char* const kSchermen[] = {"Personalia", "Bezit", "Totalen", "Verkrijgers", "Overig"};

// The tab set as the screens fill it.
class TabSetAdapter : public ZylForms::ITabSet {
 public:
  explicit TabSetAdapter(QTabBar* t) : t_(t) {}
  // The screens' own changes are no user's choice: no signal.
  // The bar tells its row its new size also while the window is hidden
  // (it does so itself only while shown): the row keeps no size it had
  // without tabs.
  void LeegTabs() override {
    const QSignalBlocker stil(t_);
    while (t_->count() > 0) t_->removeTab(0);
    vorige_ = -1;
    t_->updateGeometry();
  }
  void VoegTabToe(const std::string& naam) override {
    const QSignalBlocker stil(t_);
    t_->addTab(QString::fromLatin1(naam.c_str()));
    vorige_ = t_->currentIndex();
    t_->updateGeometry();
  }
  int AantalTabs() const override { return t_->count(); }
  std::string TabNaam(int i) const override {
    return i >= 0 && i < t_->count() ? t_->tabText(i).toLatin1().toStdString() : std::string();
  }
  int TabIndex() const override { return t_->currentIndex(); }
  void ZetTabIndex(int i) override {
    const QSignalBlocker stil(t_);
    t_->setCurrentIndex(i);
    vorige_ = t_->currentIndex();
  }
  // The tab before the user's change (to go back when it is refused).
  int vorige_ = -1;
  bool Zichtbaar() const override { return !t_->isHidden(); }
  void ZetZichtbaar(bool z) override { t_->setVisible(z); }
  bool Ingeschakeld() const override { return t_->isEnabled(); }
  void ZetIngeschakeld(bool aan) override { t_->setEnabled(aan); }
  void ZetTekstVeld(const std::string&) override {}
  void Herteken() override { t_->update(); }

 private:
  QTabBar* t_;
};

class InfoBarAdapter : public ZylForms::IInfoBar {
 public:
  explicit InfoBarAdapter(QLabel* l) : l_(l) {}
  std::string Speciaal() const override { return l_->text().toLatin1().toStdString(); }
  void ZetSpeciaal(const std::string& tekst) override { l_->setText(QString::fromLatin1(tekst.c_str())); }

 private:
  QLabel* l_;
};

// The calculator's picture: a pocket calculator with its display and keys.
QIcon RekenmachineIcoon() {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(60, 60, 60));
  p.setBrush(QColor(225, 225, 225));
  p.drawRoundedRect(QRectF(4.5, 1.5, 15, 21), 2, 2);
  p.setBrush(QColor(175, 215, 175));
  p.drawRect(QRectF(6.5, 3.5, 11, 5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 70, 70));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p.drawRect(QRectF(7 + c * 3.7, 10.5 + r * 3.7, 2.6, 2.6));
  return QIcon(pm);
}

// Capitalisation's picture: a stack of coins with a percent sign.
QIcon KapitalisatieIcoon() {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(120, 90, 10));
  p.setBrush(QColor(235, 195, 60));
  for (int i = 0; i < 4; ++i) p.drawEllipse(QRectF(1.5, 17.5 - i * 4, 13, 5));
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(12);
  p.setFont(f);
  p.setPen(QColor(20, 60, 140));
  p.drawText(QRectF(12, 0, 12, 14), Qt::AlignCenter, QStringLiteral("%"));
  return QIcon(pm);
}

// A speed button's picture: the desktop's icon theme first; on a machine
// without a theme our own picture, or else the Qt style's.
QIcon SnelIcoon(const QWidget* w, const char* themaNaam, QStyle::StandardPixmap reserve, const QIcon& eigen) {
  const QString thema = QString::fromLatin1(themaNaam);
  if (!thema.isEmpty() && QIcon::hasThemeIcon(thema)) return QIcon::fromTheme(thema);
  if (!eigen.isNull()) return eigen;
  // The style's picture at the button's size only: its full icon reads
  // every size it has (up to 128 pixels) for each button at the start.
  return QIcon(w->style()->standardPixmap(reserve, nullptr, w));
}

// A speed button shows only its picture; the hint is its tool tip. Its
// size comes from the style's button and icon metrics.
QToolButton* Snel(QWidget* ouder, QLayout* rij, const char* naam, QAction* actie, const char* hint,
                  const char* themaNaam, QStyle::StandardPixmap reserve, const QIcon& eigen = QIcon()) {
  auto* b = new QToolButton(ouder);
  b->setObjectName(naam);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  const QIcon icoon = SnelIcoon(b, themaNaam, reserve, eigen);
  // The button shows the action's tool tip and picture (the menu shows
  // neither).
  if (actie) {
    actie->setToolTip(QString::fromLatin1(hint));
    actie->setIcon(icoon);
    actie->setIconVisibleInMenu(false);
    b->setDefaultAction(actie);
  }
  b->setIcon(icoon);
  b->setToolTip(QString::fromLatin1(hint));
  rij->addWidget(b);
  return b;
}
}  // namespace

const char* const TfErfMain::MakerWebsite = "https://www.morvane.nl";

void TfErfMain::BouwKnoppen() {
  pButtons_ = new QFrame(this);
  pButtons_->setObjectName("pButtons");
  pButtons_->setFixedHeight(35);
  auto* rij = new QHBoxLayout(pButtons_);
  rij->setContentsMargins(2, 2, 2, 2);
  Snel(pButtons_, rij, "sbNew", Actie("mNieuw"), "Nieuwe aangifte maken", "document-new", QStyle::SP_FileIcon);
  Snel(pButtons_, rij, "sbFileOpen", Actie("mOpenen"), "Openen aangifte", "document-open",
       QStyle::SP_DialogOpenButton);
  Snel(pButtons_, rij, "sbBewaar", Actie("mOpslaan"), "Opslaan aangifte", "document-save",
       QStyle::SP_DialogSaveButton);
  Snel(pButtons_, rij, "sbPrinter", Actie("mAfdrukken"), "Afdrukken", "document-print",
       QStyle::SP_FileDialogDetailedView);
  auto* namen = new QVBoxLayout;
  namen->setSpacing(0);
  lTopFirst_ = new QLabel(QStringLiteral("Naam"), pButtons_);
  lTopFirst_->setObjectName("lTopFirst");
  lTopSecond_ = new QLabel(QStringLiteral("Jaar erfbelasting"), pButtons_);
  lTopSecond_->setObjectName("lTopSecond");
  for (QLabel* l : {lTopFirst_, lTopSecond_}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    namen->addWidget(l);
  }
  rij->addSpacing(8);
  rij->addLayout(namen, 1);
  schermKnoppen_ = new QButtonGroup(this);
  schermKnoppen_->setExclusive(true);
  for (const char* naam : kSchermen) {
    auto* b = new QPushButton(QString::fromLatin1(naam), pButtons_);
    b->setObjectName(QStringLiteral("b%1").arg(QString::fromLatin1(naam)));
    b->setCheckable(true);
    b->setFixedSize(77, 20);
    schermKnoppen_->addButton(b);
    rij->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, naam] {
      Commando("Scherm kiezen", [this, naam] { StartSubForm(naam, "", 0); });
    });
  }
  // No theme picture stands for capitalisation: always our own.
  Snel(pButtons_, rij, "sbKapitalisatie", Actie("Kapitalisatie1"), "Kapitalisatie (Alt+K)", "", QStyle::SP_CustomBase,
       KapitalisatieIcoon());
  Snel(pButtons_, rij, "sbRekenMachine", Actie("Rekenmachine1"), "Rekenmachine  (F5)", "accessories-calculator",
       QStyle::SP_CustomBase, RekenmachineIcoon());
  Snel(pButtons_, rij, "sbHelp", Actie("mHelpditscherm"), "Help (F1)", "help-contents", QStyle::SP_DialogHelpButton);
  Snel(pButtons_, rij, "sbWaarschuwingen", Actie("Waarschuwingen1"), "Waarschuwingen (F7)", "dialog-warning",
       QStyle::SP_MessageBoxWarning);
  // The link to the reference work's desktop program is never offered.
  Snel(pButtons_, rij, "sbKarvelon", nullptr, "Koppeling naar Dravik Karvelon", "help-browser",
       QStyle::SP_DialogHelpButton)->hide();

  pTabSet_ = new QFrame(this);
  pTabSet_->setObjectName("pTabSet");
  pTabSet_->setFixedHeight(23);
  auto* tabRij = new QHBoxLayout(pTabSet_);
  tabRij->setContentsMargins(0, 0, 0, 0);
  tabRij->setSpacing(2);
  bUndoBackward1_ = new QPushButton(QStringLiteral("<"), pTabSet_);
  bUndoBackward1_->setObjectName("bUndoBackward1");
  bUndoBackward1_->setToolTip(QStringLiteral("Terug"));
  bUndoBackward1_->setEnabled(false);
  tabRij->addWidget(bUndoBackward1_);
  Snel(pTabSet_, tabRij, "sbFind1", Actie("Zoeken1"), "Zoeken (F3)", "edit-find", QStyle::SP_FileDialogContentsView);
  bUndoForward1_ = new QPushButton(QStringLiteral(">"), pTabSet_);
  bUndoForward1_->setObjectName("bUndoForward1");
  bUndoForward1_->setToolTip(QStringLiteral("Verder"));
  bUndoForward1_->setEnabled(false);
  tabRij->addWidget(bUndoForward1_);
  connect(bUndoBackward1_, &QPushButton::clicked, this,
          [this] { Commando("Terug", [this] { HistorieTerug(); }); });
  connect(bUndoForward1_, &QPushButton::clicked, this,
          [this] { Commando("Verder", [this] { HistorieVerder(); }); });
}

QPushButton* TfErfMain::SchermKnop(const std::string& naam) const {
  return findChild<QPushButton*>(QString::fromLatin1(("b" + naam).c_str()));
}

QToolButton* TfErfMain::Snelknop(const std::string& naam) const {
  return findChild<QToolButton*>(QString::fromLatin1(naam.c_str()));
}

const std::string& TfErfMain::KantoorMap() { return returndata::KantoorOpslaggebied; }

void TfErfMain::ZetKantoorMap(const std::string& map) { returndata::KantoorOpslaggebied = map; }

// ---- Overrides of the base ----

void TfErfMain::VerwerkIniBestand(TTermijn& termijn) {
  TZylHoofdForm::VerwerkIniBestand(termijn);
  BepaalTvmStatus();
  TMorvaneINI& ini = GetIniBestand();
  const std::string& sectie = IniConst().Sectie();
  // An area never chosen is the data folder. One the settings name stays
  // that area also where no usable folder lies there now (a colleague's
  // file, a share that is down, a folder the user may not enter): the
  // command that needs it names what lies there, and nothing the office
  // expects in its folder is written into the user's own.
  auto map = [&](const char* sleutel) {
    std::string m = ini.LeesOpslaggebied(sectie, sleutel);
    if (m.empty()) m = GetDataMap();
    if (!m.empty() && m.back() != '/') m += '/';
    return m;
  };
  dirTeksten_ = map("Dir_Teksten");
  const bool kantoorGekozen = !ini.LeesOpslaggebied(sectie, "Dir_Kantoor").empty();
  ZetKantoorMap(map("Dir_Kantoor"));
  // The print settings' storage area: a setting that is empty becomes the
  // office folder, written back to the settings; the folder is made when
  // missing. The print settings find their folder through that setting.
  // A chosen office folder that cannot be used now is not made the print
  // settings' area: they keep their own place meanwhile (SetOpslagPrinter),
  // and the start goes on.
  if (kantoorGekozen && !platform::checkAreaFolder(KantoorMap(), false, platform::AreaNeed::Enter)) return;
  std::string afdrukMap;
  GetOpslaggebied("Afdrukinstellingen", KantoorMap(), afdrukMap, "");
}

void TfErfMain::RegistreerSubForms() {
  for (const char* naam : kSchermen)
    if (const ErfDialogen::SchermFabriek* f = ErfDialogen::SchermFabriekVan(naam))
      RegistreerSubForm(naam, *f, pSubForms_);
  TZylHoofdForm::RegistreerSubForms();
}

void TfErfMain::StartHetProgramma() {
  TZylHoofdForm::StartHetProgramma();
  if (QToolButton* k = Snelknop("sbKarvelon")) k->hide();
}

void TfErfMain::VulCaption() {
  TZylHoofdForm::VulCaption();
  const std::string bestand = GetHuidigBestand();
  // The deceased's name is program text; the file's name is a path (UTF-8).
  QString caption = platform::qt::toQString("Morvane Vadavizu ridaderorive 2021 " + VersieTekst() + "   " +
                                            returndata::NaamOverledene() + "   ") +
                    (bestand.empty() ? QStringLiteral("(naamloos)")
                                     : QString::fromUtf8(bestand + "." + GetExtensie()));
  if (AlleenLezen()) caption += QStringLiteral(" (Vergrendeld)");
  setWindowTitle(caption);
}

void TfErfMain::BouwZyl() {
  if (!tabSetAdapter_) {
    auto* adapter = new TabSetAdapter(tabSet_);
    tabSetAdapter_.reset(adapter);
    infoBarAdapter_ = std::make_unique<InfoBarAdapter>(infoBar_);
    // A change of tab by the user: allowed when the screen allows it, then
    // the screen shows the tab's page.
    connect(tabSet_, &QTabBar::currentChanged, this, [this, adapter](int index) {
      Commando("Tabblad kiezen", [this, adapter, index] {
        TZylSubForm* s = HuidigeSubForm();
        if (!s) return;
        if (!s->MagTabWisselen()) {
          const QSignalBlocker stil(tabSet_);
          tabSet_->setCurrentIndex(adapter->vorige_);
          return;
        }
        adapter->vorige_ = index;
        s->TabSetKlik();
      });
    });
  }
  TabSet = tabSetAdapter_.get();
  if (!afdrukOmgeving_) afdrukOmgeving_ = std::make_unique<TErfAfdrukOmgeving>(*this);
  ZetAfdrukOmgeving(afdrukOmgeving_.get());
  InfoBar = infoBarAdapter_.get();
  NavigatieBoom = tvNavigatie_;
  TZylHoofdForm::BouwZyl();
  StartHulpComponenten();
  ZetStartMenuStatus();
}

void TfErfMain::ZetStartMenuStatus() {
  GegevensGewijzigdGezet();
  Actie("mHints")->setChecked(GetHints());
  Actie("mAutoOpslag")->setChecked(AutomatischeOpslag());
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName().startsWith("mKleur") &&
        a->data().toString() == QString(QChar::fromLatin1(KleurSchema())))
      a->setChecked(true);
  Actie("mVersie")->setText(QStringLiteral("In&fo"));
  mnuVerzenden_->menuAction()->setVisible(true);
}

void TfErfMain::showEvent(QShowEvent* e) {
  // The screen it shows on (its available area) limits the tree's minimum.
  LaatBoomRuimte();
  // A window of its own size takes its width now, before it is on the
  // screen: the tree holds the first screen's pages (made after the
  // settings were read), and no width changes once it shows.
  if (nieuweMaat_ && !e->spontaneous()) {
    const int voor = width();
    KiesSchermGebied(true);
    if (width() != voor) move(x() - (width() - voor) / 2, y());
    // Laid out at that width, the splitter gives the tree the width the
    // rule gives it (as a later start with this width does) and what is
    // left to the screen area.
    if (QLayout* l = layout()) l->activate();
    boom_->ZetBreedte(HuidigeBoomBreedte());
  }
  TZylHoofdForm::showEvent(e);
  // A window of its own size is as tall as the first page asks once it is
  // laid out and framed.
  QTimer::singleShot(0, this, [this] {
    if (std::exchange(nieuweMaat_, false)) ToonEerstePaginaHeel();
  });
  if (!eersteKeer_) return;
  eersteKeer_ = false;
  // The box about sends cut off comes once the window is the user's
  // (changeEvent); a window manager that never gives it the focus does not
  // keep it from the user for good.
  if (!afgebrokenMelding_.empty())
    QTimer::singleShot(isActiveWindow() ? 0 : 3000, this, [this] { MeldAfgebrokenVerzendingen(); });
  // A stored placement keeps its width; the screen area takes what the
  // tree, now filled, leaves of it. A window of its own size chose both
  // before it showed.
  if (!nieuweMaat_) KiesSchermGebied(false);
  const returndata::ReturnData& rd = returndata::aangifte();
  QAction* personalia = Actie("ImporterenuitCSV1");
  personalia->setVisible(true);
  ErfDialogen::ZetActieAan(personalia, !rd.AangifteTeksten.get(returndata::Tekst::Overlijdensdatum).empty() &&
                                    !rd.AangifteTeksten.get(returndata::Tekst::Partnersituatie).empty());
  // Shown, with the same rule as the personal-data import: the estate
  // import is a finished dialog, and nothing else would ever show the item
  // (hidden it is a command the user can never reach).
  QAction* bezit = Actie("ImporterenBezituitCSV1");
  bezit->setVisible(true);
  ErfDialogen::ZetActieAan(bezit, personalia->property("eigenAan").toBool());
}

int TfErfMain::BoomBreedteVoorTeksten() const {
  // The captions the tree shows at the start on one line: the screens and
  // the pages of the first screen, as the font shows them (the design width
  // cut "Overledene" and "Testament of niet"). Longer captions wrap: the
  // tree's minimum width holds their longest words.
  // Styled as it shows (its frame and scroll bar as the style gives them).
  tvNavigatie_->ensurePolished();
  const QFontMetrics fm(tvNavigatie_->font());
  int tekst = 0;
  for (int i = 0; i < tvNavigatie_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* scherm = tvNavigatie_->topLevelItem(i);
    tekst = std::max(tekst, tvNavigatie_->indentation() + fm.horizontalAdvance(scherm->text(0)));
    if (i > 0) continue;
    for (int j = 0; j < scherm->childCount(); ++j)
      tekst = std::max(tekst, 2 * tvNavigatie_->indentation() + fm.horizontalAdvance(scherm->child(j)->text(0)));
  }
  if (tekst == 0) return 0;
  const int marge = 2 * tvNavigatie_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tvNavigatie_) + 4;
  int breedte = std::max(tvNavigatie_->WoordBreedte(),
                         tekst + marge + 2 * tvNavigatie_->frameWidth() +
                             tvNavigatie_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tvNavigatie_));
  // The estate's rubrics come into the tree once its screen is made, after
  // the window shows: their longest word (wrapped, the longest of the tree)
  // counts now, so that the tree's minimum never outgrows the width the
  // window shows with.
  QStringList rubrieken;
  for (const returndata::TRubriekRec& r : returndata::RubriekTabel)
    rubrieken.push_back(QString::fromLatin1(returndata::RubriekTekst(r).c_str()));
  return std::max(breedte, tvNavigatie_->WoordBreedte(rubrieken, 1));
}

namespace {
// The width a scrolling page needs in its screen: its contents at their
// smallest, the scroll area's frame and vertical scroll bar, and the
// margins and frames of what holds the scroll area in the screen.
int PaginaBreedte(const QScrollArea* rol, const QWidget* scherm) {
  const QWidget* inhoud = rol->widget();
  int breedte = std::max(inhoud->minimumSizeHint().width(), inhoud->minimumWidth()) + 2 * rol->frameWidth();
  if (rol->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    breedte += rol->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rol);
  for (const QWidget* w = rol->parentWidget(); w; w = w->parentWidget()) {
    if (const QLayout* l = w->layout()) {
      const QMargins m = l->contentsMargins();
      breedte += m.left() + m.right();
    }
    if (const auto* f = qobject_cast<const QFrame*>(w)) breedte += 2 * f->frameWidth();
    if (w == scherm) break;
  }
  return breedte;
}

// A scroll area that holds a page of the screen, not one inside a page.
bool IsPaginaRol(const QScrollArea* rol, const QWidget* scherm) {
  for (const QWidget* w = rol->parentWidget(); w && w != scherm; w = w->parentWidget())
    if (qobject_cast<const QScrollArea*>(w)) return false;
  return rol->widget() && !rol->isHidden() && rol->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}
}  // namespace

int TfErfMain::BreedstePagina() const {
  int breedte = 0;
  for (const auto& [naam, venster] : GemaakteSchermen()) {
    if (!venster) continue;
    breedte = std::max(breedte, venster->minimumSizeHint().width());
    for (const QScrollArea* rol : venster->findChildren<QScrollArea*>())
      if (IsPaginaRol(rol, venster)) breedte = std::max(breedte, PaginaBreedte(rol, venster));
  }
  return breedte;
}

void TfErfMain::KiesSchermGebied(bool eigenMaat) {
  const TVenstermaten& m = Venstermaten;
  // The splitter's handle and the margins beside the tree and the screens.
  const int rand = m.MinVensterBreedte - m.BoomBreedte - m.SchermBreedte;
  const int boom = std::max(BoomBreedteVoorTeksten(), tvNavigatie_->minimumWidth());
  int venster = width();
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    const QRect normaal = normalGeometry();
    if (normaal.isValid()) venster = std::min(venster, normaal.width());
  }
  if (eigenMaat) {
    venster = SchermBreedteVoorVenster();
    const QRect gebied = DialoogClientGebied(this);
    if (!gebied.isEmpty()) venster = std::min(venster, gebied.width());
  }
  const int gebied = std::min(NodigePaginaBreedte(), venster - rand - boom);
  VerbreedSchermGebied(gebied - SchermGebiedBreedte());
  // Of its own size: the tree as wide as its captions, the window as wide
  // as the tree and the screen area need.
  if (eigenMaat) SetWijdteBoom(boom);
}

void TfErfMain::NieuweVenstermaat() {
  nieuweMaat_ = true;
  KiesSchermGebied(true);
}

void TfErfMain::ToonEerstePaginaHeel() {
  TZylSubForm* scherm = HuidigeSubForm();
  if (!scherm || !isVisible() || Sluiten() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  // Its width was chosen before it showed; only its height follows the
  // page as laid out.
  int tekort = 0;
  for (QScrollArea* rol : scherm->findChildren<QScrollArea*>())
    if (rol->isVisible() && rol->widget()) tekort = std::max(tekort, rol->verticalScrollBar()->maximum());
  // Taller by what the page lacks, as far as the screen's available area
  // goes; centred there again.
  const QRect gebied = DialoogClientGebied(this);
  const int hoogte = gebied.isEmpty() ? height() + tekort : std::min(height() + tekort, gebied.height());
  if (hoogte > height()) resize(width(), hoogte);
  if (!gebied.isEmpty()) CentreerIn(this, gebied.marginsAdded(VensterRand(this)));
  PasDialoogInScherm(this, gebied);
}

void TfErfMain::AlleSchermenGemaakt() {
  // Every page made: what the widest needs is what the next start takes.
  const int nodig = BreedstePagina();
  BewaarPaginaBreedte(nodig);
  if (nodig <= SchermGebiedBreedte() || Sluiten()) return;
  // Wider than the start measured (a page wider than the one it made): the
  // screen area takes the room from the tree, down to the tree's minimum;
  // the window keeps its width.
  const TVenstermaten& m = Venstermaten;
  const int rand = m.MinVensterBreedte - m.BoomBreedte - m.SchermBreedte;
  const int ruimte = width() - rand - std::max(MinsteBoomBreedte(), m.BoomBreedte);
  VerbreedSchermGebied(std::min(nodig, ruimte) - SchermGebiedBreedte());
}

namespace {

// The page with the widest line of all: the contact person's name in its
// three fields beside the two buttons that copy it. A start that has not
// measured the pages in its font yet makes this one before the window
// shows (the window tests measure every page against it).
const char* const kBreedsteScherm = "Personalia";
const char* const kBreedstePagina = "Correspondentie";

// What that page needs in the program's own font at 96 pixels per inch (the
// metric-compatible face the system gives for Arial where the program is
// installed with it): a first start in it takes this width without making
// the page first (the window tests hold it against the measure). Measured
// at the end of that start, a need that differs replaces it for the starts
// after it.
const char* const kOntwerpOmstandigheden = "Liberation Sans 9, Liberation Sans 9, 96 ppi, ";
constexpr int kOntwerpPaginaBreedte = 990;

// The font the system gives for a name and size, as family and size: the
// same name is another face (and another width) where the fonts map it
// elsewhere.
std::string GegevenFont(const std::string& naam, int grootte) {
  QFont f(QString::fromLatin1(naam.c_str()));
  f.setPointSize(grootte > 0 ? grootte : 9);
  const QFontInfo gegeven(f);
  return gegeven.family().toStdString() + " " + std::to_string(gegeven.pointSize());
}

}  // namespace

std::string TfErfMain::PaginaBreedteBij() const {
  // What the pages' width follows: the screens' font, the window's font
  // (each as the system gives it), the screen's pixels per inch and the
  // program's version (its pages).
  return GegevenFont(Venstermaten.FontNaam, Venstermaten.FontGrootte) + ", " +
         GegevenFont(VensterFontNaam(), VensterFontGrootte()) + ", " +
         std::to_string(wtAlgAll::HuidigScherm().PixelsPerInch()) + " ppi, " + VersieTekst();
}

int TfErfMain::BewaardePaginaBreedte() {
  try {
    TMorvaneINI& ini = GetPersoonlijkeIni();
    const std::string& sectie = IniConst().Sectie();
    if (ini.ReadString(sectie, "PaginaBreedteBij", "") != PaginaBreedteBij()) return 0;
    return std::max(0, ini.ReadInteger(sectie, "PaginaBreedte", 0));
  } catch (const std::exception&) {
    // No settings file (yet): nothing measured.
    return 0;
  }
}

void TfErfMain::BewaarPaginaBreedte(int breedte) {
  TTermijn termijn;
  if (breedte <= 0 || breedte == BewaardePaginaBreedte()) return;
  try {
    TMorvaneINI& ini = GetPersoonlijkeIni();
    const std::string& sectie = IniConst().Sectie();
    ini.SchrijfSamen([&] {
      ini.WriteInteger(sectie, "PaginaBreedte", breedte, termijn);
      ini.WriteString(sectie, "PaginaBreedteBij", PaginaBreedteBij(), termijn);
    }, termijn);
  } catch (const std::exception&) {
    // No settings file, or one that cannot be written (the start reports
    // that itself): a measure only, the next start measures again.
  }
}

int TfErfMain::NodigePaginaBreedte() {
  const int bewaard = BewaardePaginaBreedte();
  if (bewaard > 0) return std::max(BreedstePagina(), bewaard);
  if (PaginaBreedteBij().rfind(kOntwerpOmstandigheden, 0) == 0) {
    BewaarPaginaBreedte(kOntwerpPaginaBreedte);
    return std::max(BreedstePagina(), kOntwerpPaginaBreedte);
  }
  // Not measured in this font yet: the widest page is made now, once, and
  // what it needs kept for the starts after this one.
  if (auto* scherm = dynamic_cast<paginatabel::TTabelScherm*>(GetSubForm(kBreedsteScherm))) {
    const std::vector<std::string>& paginas = scherm->PaginaLijst();
    const auto p = std::find(paginas.begin(), paginas.end(), kBreedstePagina);
    if (p != paginas.end()) scherm->PaginaWidget(static_cast<int>(p - paginas.begin()));
  }
  const int nodig = BreedstePagina();
  BewaarPaginaBreedte(nodig);
  return nodig;
}

// ---- Services ----

void TfErfMain::GaNaarPagina(const std::string& pad) {
  const std::string doel = pad.empty() ? std::string("\\Personalia\\Overledene") : pad;
  if (doel == huidigPad_) return;
  ZoekTocRecOpPad(doel);
}

void TfErfMain::ToonSchermStatus() {
  if (TZylSubForm* s = HuidigeSubForm())
    if (QPushButton* b = SchermKnop(s->SchermNaam())) b->setChecked(true);
  GegevensGewijzigdGezet();
  Actie("mOpslaanAls")->setEnabled(true);
  btnVorige_->setEnabled(HeeftVorigePagina());
  btnVolgende_->setEnabled(HeeftVolgendePagina());
  lTopFirst_->setText(QString::fromLatin1(returndata::NaamOverledene().c_str()));
  std::string datum = returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum);
  datum.erase(0, datum.find_first_not_of(' '));
  const std::string jaar = datum.empty() ? std::string() : std::string("Erfbelasting ") + AangifteJaarStr;
  lTopSecond_->setText(QString::fromLatin1(jaar.substr(0, 28).c_str()));
  // The window is never narrower than the top bar needs for these texts,
  // nor than the screen area beside the tree.
  if (centralWidget()) {
    const int nodig = MinsteVensterBreedte();
    if (nodig != minimumWidth()) setMinimumWidth(nodig);
  }
}

void TfErfMain::MaakValutaBeelden() {
  imEuro_ = new QLabel(pSubForms_);
  imEuro_->setObjectName("imEuro");
  imEuro_->setGeometry(0, 0, 16, 16);
  imEuro_->setPixmap(QPixmap(euro_xpm));
  imEuro_->hide();
}

void TfErfMain::ToonValuta() {
  // Assigned only when the indicator shows another picture.
  const QPixmap euro = imEuro_->pixmap();
  if (imValuta_->pixmap().cacheKey() != euro.cacheKey()) imValuta_->setPixmap(euro);
  imValuta_->setToolTip(QStringLiteral("In deze aangifte wordt de EURO als valuta gebruikt"));
}

std::string TfErfMain::GetAangifteNaam() const {
  const std::string bestand = GetHuidigBestand();
  if (bestand.empty()) return {};
  std::string naam = std::filesystem::path(bestand + "." + GetExtensie()).filename().string();
  const auto punt = naam.rfind('.');
  if (punt != std::string::npos) naam.erase(punt);
  const auto begin = naam.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  naam.erase(0, begin);
  naam.erase(naam.find_last_not_of(' ') + 1);
  return naam;
}

void TfErfMain::OpenGeconverteerdBestand(const std::string& bestand) {
  TTermijn termijn;
  SetActieveDialoog(nullptr);
  GegevensGewijzigd = false;
  OpenBestandNaVraag(bestand, termijn);
  GaNaarPagina("\\Personalia\\Overledene");
}

void TfErfMain::GetOpslaggebied(const std::string& sleutel, const std::string& standaardMap, std::string& map,
                                const std::string& submap) {
  TTermijn termijn;
  TMorvaneINI& ini = GetIniBestand();
  const std::string& sectie = IniConst().Sectie();
  map = ini.ReadDirectory(sectie, sleutel);
  if (!map.empty()) return;
  const bool opgeslagen = !ini.ReadString(sectie, sleutel, "").empty();
  map = standaardMap;
  if (!map.empty() && map.back() != '/') map += '/';
  map += submap;
  if (!map.empty() && map.back() != '/') map += '/';
  // A storage area is the office's: used whoever made it, made when
  // missing (shared with the group of the folder above), a link on the way
  // only by the one rule for links. The start only needs to reach it; a
  // write into it says for itself why it cannot be made.
  platform::AreaFailure waarom;
  if (!platform::checkAreaFolder(map, true, platform::AreaNeed::Enter, &waarom))
    throw EZylFouten(platform::areaFailureText(waarom, PadInMelding(map)));
  // A stored folder that is missing now (a share that is down) stays the
  // user's setting; only an empty key gets the default.
  if (!opgeslagen) ini.WriteDirectory(sectie, sleutel, map, termijn);
}

// ---- Navigation ----

namespace {
int TocPositie(const TTocList& toc, const std::string& pad) {
  if (pad.empty()) return -1;
  for (int i = 0; i < static_cast<int>(toc.size()); ++i)
    if (toc[i]->Pad == pad) return i;
  return -1;
}
}  // namespace

bool TfErfMain::HeeftVorigePagina() const {
  const int i = TocPositie(Toc(), huidigPad_);
  if (i < 0) return false;
  for (int j = i - 1; j >= 0; --j)
    if (!Toc()[j]->Pad.empty()) return true;
  return false;
}

bool TfErfMain::HeeftVolgendePagina() const {
  const int i = TocPositie(Toc(), huidigPad_);
  if (i < 0) return false;
  for (int j = i + 1; j < static_cast<int>(Toc().size()); ++j)
    if (!Toc()[j]->Pad.empty()) return true;
  return false;
}

void TfErfMain::VorigePagina() {
  const int i = TocPositie(Toc(), huidigPad_);
  if (i < 0) return;
  for (int j = i - 1; j >= 0; --j)
    if (!Toc()[j]->Pad.empty()) {
      ZoekTocRecOpPad(Toc()[j]->Pad);
      return;
    }
}

void TfErfMain::VolgendePagina() {
  const int i = TocPositie(Toc(), huidigPad_);
  if (i < 0) return;
  for (int j = i + 1; j < static_cast<int>(Toc().size()); ++j)
    if (!Toc()[j]->Pad.empty()) {
      ZoekTocRecOpPad(Toc()[j]->Pad);
      return;
    }
}

bool TfErfMain::PaginaToets(int richting) {
  Commando(richting < 0 ? "Vorige" : "Volgende", [this, richting] {
    if (richting < 0)
      VorigePagina();
    else
      VolgendePagina();
  });
  return true;
}

void TfErfMain::KoppelTocAanPagina(TZylSubForm* scherm) {
  TZylHoofdForm::KoppelTocAanPagina(scherm);
  VolgGetoondePagina();
}

void TfErfMain::VolgGetoondePagina() {
  const int i = TocIndex();
  const std::string pad = i >= 0 && i < static_cast<int>(Toc().size()) ? Toc()[i]->Pad : std::string();
  if (boom_ && !pad.empty() && boom_->GeselecteerdPad() != pad) boom_->SelecteerKnoop(pad);
  TreeViewNodeSelect(pad);
}

void TfErfMain::OpenBoomKnoop(QTreeWidgetItem* knoop) {
  const std::string pad = knoop ? knoop->data(0, Qt::UserRole).toString().toLatin1().toStdString() : std::string();
  const int getoond = TocIndex();
  const bool alGetoond = getoond >= 0 && getoond < static_cast<int>(Toc().size()) && Toc()[getoond]->Pad == pad;
  if (!pad.empty() && !alGetoond) Commando("Navigatie", [this, &pad] { ZoekTocRecOpPad(pad); });
  VolgGetoondePagina();
}

void TfErfMain::TreeViewNodeSelect(const std::string& pad) {
  historie_.Selecteer(pad);
  if (!pad.empty()) huidigPad_ = pad;
  ZetNavigatieKnoppen();
}

void TfErfMain::ZetNavigatieKnoppen() {
  bUndoBackward1_->setEnabled(historie_.KanTerug());
  bUndoForward1_->setEnabled(historie_.KanVerder());
  btnVorige_->setEnabled(HeeftVorigePagina());
  btnVolgende_->setEnabled(HeeftVolgendePagina());
}

void TfErfMain::PaginasToegevoegd() { ZetNavigatieKnoppen(); }

void TfErfMain::HistorieStap(int richting) {
  historie_.InHistorie = true;
  struct Uit {
    ErfNavigatie::TPaginahistorie& h;
    ~Uit() { h.InHistorie = false; }
  } uit{historie_};
  const int oud = historie_.Index();
  const std::string pad = richting < 0 ? historie_.Terug() : historie_.Verder();
  if (pad.empty() || !ZoekTocRecOpPad(pad)) historie_.HerstelIndex(oud);
  bUndoBackward1_->setEnabled(historie_.KanTerug());
  bUndoForward1_->setEnabled(historie_.KanVerder());
}

void TfErfMain::HistorieTerug() { HistorieStap(-1); }

void TfErfMain::HistorieVerder() { HistorieStap(+1); }

void TfErfMain::mHelpditschermClick() {
  // Without a help file the base says so; over a dialog the dialog's help.
  if (HelpBestand().empty() || BovensteDialoog()) {
    ToonHelp();
    return;
  }
  std::string scherm;
  int pagina = -1;
  if (TZylSubForm* s = HuidigeSubForm()) {
    scherm = s->SchermNaam();
    pagina = s->HuidigePagina();
    s->VulPaginaTitel();
  }
  HelpOnderwerp = ErfNavigatie::HelpOnderwerp(scherm, pagina, PaginaTitel);
  ZylForms::HelpViewer().ToonTrefwoord(HelpOnderwerp);
}
