#include "ui/screens/checks/gui/erfletop.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyleHints>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <exception>

#include "foundation/dates.h"
#include "foundation/gui/screen.h"
#include "foundation/numberformatting.h"
#include "foundation/texts.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zylchecklist.h"
#include "ui/screens/checks/ruletable.h"

namespace {

// A link is followed on the release of a click: the dialog then closes,
// and when the click was the first of a double-click, its second press,
// its double-click and its release would reach whatever lies under the
// pointer in the main window (a node of the tree, a rubric of the list)
// and open another page than the warning's. Those three are dropped, and
// nothing else: a press that is no second click of that double-click (by
// the events' own times and places, as Qt tells a double-click) ends the
// watch and goes where it goes, and so does any press in a message box the
// jump shows (a page that may not be left says why).
class NaklikTegenhouder : public QObject {
 public:
  struct Druk {
    quint64 tijd = 0;
    QPointF plaats;
  };
  NaklikTegenhouder(QWidget* dialoog, Druk eerste) : QObject(qApp), dialoog_(dialoog), eerste_(eerste) {
    qApp->installEventFilter(this);
  }
  // The jump has ended; until then the one who follows the link owns this
  // watch (and ends it on any way out), after it the watch ends itself.
  void NaDeSprong() {
    inSprong_ = false;
    if (klaar_) deleteLater();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (klaar_) return false;
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
      return false;
    const auto* muis = static_cast<QMouseEvent*>(e);
    if (QWidget* modaal = QApplication::activeModalWidget(); modaal && modaal != dialoog_) return false;
    if (!tweede_) {
      if (t != QEvent::MouseButtonPress) return false;
      if (!IsTweedeKlik(*muis)) {
        Klaar();
        return false;
      }
      tweede_ = true;
      return true;
    }
    // The second click's double-click and release; its release ends it.
    if (muis->button() != Qt::LeftButton) return false;
    if (t == QEvent::MouseButtonRelease) Klaar();
    return true;
  }

 private:
  bool IsTweedeKlik(const QMouseEvent& muis) const {
    if (muis.button() != Qt::LeftButton || muis.timestamp() < eerste_.tijd) return false;
    const int afstand = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const QPointF verschil = muis.globalPosition() - eerste_.plaats;
    return muis.timestamp() - eerste_.tijd < static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
           std::abs(verschil.x()) <= afstand && std::abs(verschil.y()) <= afstand;
  }
  void Klaar() {
    klaar_ = true;
    if (!inSprong_) deleteLater();
  }

  QPointer<QWidget> dialoog_;
  Druk eerste_;
  bool tweede_ = false;
  bool klaar_ = false;
  bool inSprong_ = true;
};

// The severity icons by kind: 2 information (blue), 7 unusual (yellow),
// 8 warning (orange), 9 error (red); the other places stay empty.
TZylImageList MaakIconen() {
  TZylImageList lijst;
  struct Icoon {
    std::uint16_t soort;
    QColor kleur;
    const char* teken;
  };
  const Icoon iconen[] = {
      {checks::kSoortInfo, QColor(0, 90, 200), "i"},
      {checks::kSoortOngebruikelijk, QColor(230, 190, 0), "?"},
      {checks::kSoortWaarschuwing, QColor(240, 130, 0), "!"},
      {checks::kSoortFout, QColor(200, 0, 0), "X"},
  };
  for (int k = 0; k <= 9; ++k) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    for (const Icoon& i : iconen) {
      if (i.soort != k) continue;
      QPainter s(&p);
      s.setRenderHint(QPainter::Antialiasing);
      s.setBrush(i.kleur);
      s.setPen(Qt::NoPen);
      s.drawEllipse(0, 0, 15, 15);
      // The sign in white where that stands out from the disc (not on the
      // yellow and the orange).
      s.setPen(wtAlgAll::NaarQColor(wtAlgAll::LeesbareKleur(0xFFFFFF, wtAlgAll::VanQColor(i.kleur))));
      QFont f("Arial");
      f.setPixelSize(11);
      f.setBold(true);
      s.setFont(f);
      s.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, i.teken);
    }
    lijst.push_back(p);
  }
  return lijst;
}

// Splits a text at its line breaks (CR LF, or a lone LF).
std::vector<std::string> Regels(const std::string& tekst) {
  std::vector<std::string> uit(1);
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') continue;
    if (tekst[i] == '\n') {
      uit.emplace_back();
      continue;
    }
    uit.back() += tekst[i];
  }
  return uit;
}

}  // namespace

// The last press of the left button in the dialog's window: the first
// click of a double-click that opens a link.
class TdlgErfLetOp::DrukVolger : public QObject {
 public:
  using QObject::QObject;
  std::optional<NaklikTegenhouder::Druk> laatste;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) {
      const auto* muis = static_cast<QMouseEvent*>(e);
      if (muis->button() == Qt::LeftButton) laatste = NaklikTegenhouder::Druk{muis->timestamp(), muis->globalPosition()};
    }
    return false;
  }
};

TdlgErfLetOp::TdlgErfLetOp(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  setObjectName("dlgErfLetOp");
  setWindowTitle("Waarschuwingen");
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  QFont f("Arial");
  f.setPixelSize(13);
  setFont(f);
  resize(526, 443);

  ImageList1 = MaakIconen();

  ZylCheckList1 = new TZylCheckList(this);
  ZylCheckList1->setObjectName("ZylCheckList1");
  ZylCheckList1->SetBorderStyleSingle(false);
  ZylCheckList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ZylCheckList1->VerticalSpacing = 6;
  ZylCheckList1->HighlightedFontColor = 0xFF0000;  // blue
  ZylCheckList1->SetFont(f);
  ZylCheckList1->Images = &ImageList1;
  ZylCheckList1->ImageHints = {"", "Foutmelding en/of situatie waardoor elektronische aangifte niet mogelijk is",
                               "Waarschuwing", "Ongebruikelijke situatie", "Ter informatie"};
  ZylCheckList1->OnHyperLinkCall = [this](int id, const std::string& link) { ZylCheckList1HyperLinkCall(id, link); };

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::NoFrame);
  Panel1->setFixedHeight(41);

  sbPrint = new QToolButton(Panel1);
  sbPrint->setObjectName("sbPrint");
  sbPrint->setText("Afdrukken");
  QFont vet("Arial");
  vet.setPixelSize(11);
  vet.setBold(true);
  sbPrint->setFont(vet);
  sbPrint->setGeometry(215, 8, 96, 25);
  connect(sbPrint, &QToolButton::clicked, this, [this] { sbPrintClick(); });

  bbTerug = new TZylBitBtn(Panel1);
  bbTerug->setObjectName("bbTerug");
  bbTerug->SetCaption("Sluiten");
  bbTerug->SetKind(bkCancel);
  bbTerug->SetGlyphSoort(gsClose);
  bbTerug->setGeometry(400, 8, 96, 25);
  connect(bbTerug, &QPushButton::clicked, this, [this] { ZetModalResult(platform::mrCancel); });

  bbOk = new TZylBitBtn(Panel1);
  bbOk->setObjectName("bbOk");
  bbOk->SetCaption("OK");
  bbOk->SetKind(bkOK);
  bbOk->SetGlyphSoort(gsOK);
  bbOk->setGeometry(13, 8, 96, 25);
  connect(bbOk, &QPushButton::clicked, this, [this] { bbOkClick(); });

  bbCancel = new TZylBitBtn(Panel1);
  bbCancel->setObjectName("bbCancel");
  bbCancel->SetCaption("Annuleren");
  bbCancel->SetKind(bkCancel);
  bbCancel->SetGlyphSoort(gsCancel);
  bbCancel->setGeometry(115, 8, 96, 25);
  connect(bbCancel, &QPushButton::clicked, this, [this] { bbCancelClick(); });
  LegUit();
}

// The list fills the dialog above the bottom bar.
void TdlgErfLetOp::LegUit() {
  ZylCheckList1->setGeometry(0, 0, width(), height() - Panel1->height());
  Panel1->setGeometry(0, height() - Panel1->height(), width(), Panel1->height());
}

TdlgErfLetOp::~TdlgErfLetOp() = default;

void TdlgErfLetOp::Initialiseer(std::intptr_t parameter) {
  if (parameter != 0) parameters_ = *reinterpret_cast<const TLetOpParameters*>(parameter);
  setWindowTitle("Waarschuwingen");
  ControleerAangifte(parameters_.Modus);
}

void TdlgErfLetOp::ControleerAangifte(int modus) {
  modus_ = modus;
  checks::Uitkomst u;
  try {
    u = checks::Controleer(returndata::aangifte(), static_cast<checks::Modus>(modus), StrTypes::Vandaag());
  } catch (const std::exception& e) {
    // The engine guards its groups; what still escapes blocks the sending.
    checks::Melding m;
    m.nummer = 904;
    m.soort = checks::kSoortFout;
    m.tekst = e.what();
    u.meldingen.push_back(m);
    u.AantalWaarschuwingen = 1;
    u.BlokkerendeFout = true;
    u.MagVerzenden = modus != 2;
    checks::BlokkerendeFout = true;
    if (modus == 2) checks::MagVerzenden = false;
  }
  ToonUitkomst(std::move(u));
}

void TdlgErfLetOp::ToonUitkomst(checks::Uitkomst uitkomst) {
  uitkomst_ = std::move(uitkomst);
  const auto& m = uitkomst_.meldingen;
  const bool past = static_cast<int>(m.size()) <= TZylCheckList::kMaxItems;
  const std::size_t getoond = past ? m.size() : static_cast<std::size_t>(kZichtbaar);
  for (std::size_t i = 0; i < getoond; ++i) ZylCheckList1->Add(m[i].tekst, m[i].link, "", false, m[i].soort);
  if (!past) {
    const std::size_t rest = m.size() - getoond;
    const auto fouten = std::count_if(m.begin() + static_cast<std::ptrdiff_t>(getoond), m.end(),
                                      [](const checks::Melding& x) { return x.soort == checks::kSoortFout; });
    const std::string delen[] = {StrTypes::GetalStr(static_cast<long long>(rest)), StrTypes::GetalStr(fouten)};
    ZylCheckList1->Add(checks::RegelTekst(905, delen), "", "", false, checks::kSoortWaarschuwing);
  }
  ZetKnoppen();
}

void TdlgErfLetOp::ZetKnoppen() {
  const int lijstBreedte = ZylCheckList1->width();
  bbTerug->setVisible(true);
  switch (modus_) {
    case 1:
      sbPrint->setText("Waarschuwingen afdrukken");
      sbPrint->setGeometry(10, 8, 200, 25);
      bbTerug->SetCaption("Verder met afdrukken aangifte");
      bbTerug->setGeometry(lijstBreedte - 210, 8, 200, 25);
      bbOk->setVisible(false);
      bbCancel->setVisible(false);
      break;
    case 2:
      sbPrint->setText("Afdrukken");
      bbTerug->SetCaption("Sluiten");
      bbOk->SetCaption("Verzenden");
      bbOk->setVisible(true);
      bbOk->setEnabled(!uitkomst_.BlokkerendeFout);
      bbCancel->SetCaption("Annuleren");
      bbCancel->setVisible(true);
      break;
    default:
      sbPrint->setText("Afdrukken");
      bbTerug->SetCaption("Sluiten");
      bbOk->setVisible(false);
      bbCancel->setVisible(false);
      break;
  }
}

std::vector<std::string> TdlgErfLetOp::AfdrukRegels() const {
  std::vector<std::string> regels;
  regels.emplace_back();
  regels.push_back("Datum afdruk: " + StrTypes::DatumMetScheiding(StrTypes::Vandaag(), '-'));
  for (const checks::Melding& m : uitkomst_.meldingen) {
    const std::vector<std::string> delen = Regels(m.tekst);
    regels.push_back(checks::SoortTeken(m.soort) + " " + delen.front());
    for (std::size_t i = 1; i < delen.size(); ++i) regels.push_back("  " + delen[i]);
    regels.emplace_back();
  }
  return regels;
}

void TdlgErfLetOp::sbPrintClick() {
  try {
    StrTypes::PrintStrings(AfdrukRegels());
  } catch (const std::exception& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
}

void TdlgErfLetOp::ZylCheckList1HyperLinkCall(int /*id*/, const std::string& link) {
  // Only a link opened with the mouse has the rest of a double-click to
  // come; an error of any kind that leaves the jump ends the watch with it.
  std::unique_ptr<NaklikTegenhouder> tegenhouder;
  if (drukVolger_ && drukVolger_->laatste) tegenhouder = std::make_unique<NaklikTegenhouder>(this, *drukVolger_->laatste);
  try {
    if (TZylHoofdForm* hoofd = GetHoofdForm()) hoofd->ZoekTocRecMetSubstring(link);
  } catch (const std::exception& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
  done(mrNaarMelding);
  if (tegenhouder) tegenhouder.release()->NaDeSprong();
}

void TdlgErfLetOp::bbOkClick() {
  checks::Geannuleerd = false;
  ZetModalResult(platform::mrOk);
}

void TdlgErfLetOp::bbCancelClick() {
  checks::Geannuleerd = true;
  ZetModalResult(platform::mrCancel);
}

int TdlgErfLetOp::MinLijstHoogte() const {
  return kMinRegels * (QFontMetrics(ZylCheckList1->Font()).height() + ZylCheckList1->VerticalSpacing);
}

void TdlgErfLetOp::PasHoogteAan() {
  if (inAanpassing_) return;
  inAanpassing_ = true;
  int scherm = 0;
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) scherm = s->availableGeometry().height();
  int gewenst = height() + ZylCheckList1->TotaleHoogte() - ZylCheckList1->height();
  if (scherm > 0) gewenst = std::min(gewenst, scherm);
  // A short list still gives a dialog of a few lines: one warning in a
  // strip of 61 px looked like a broken window.
  gewenst = std::max(gewenst, Panel1->height() + MinLijstHoogte());
  if (gewenst != height()) resize(width(), gewenst);
  inAanpassing_ = false;
}

void TdlgErfLetOp::showEvent(QShowEvent* e) {
  TZylDlgForm::showEvent(e);
  // The presses in the dialog's window, as the window gets them.
  if (!drukVolger_) drukVolger_ = new DrukVolger(this);
  if (QWindow* venster = windowHandle()) venster->installEventFilter(drukVolger_);
  checks::Geannuleerd = true;
  PasHoogteAan();
}

void TdlgErfLetOp::resizeEvent(QResizeEvent* e) {
  TZylDlgForm::resizeEvent(e);
  LegUit();
  if (isVisible()) PasHoogteAan();
}
