/*
 * Builds a fixed dialog from a table of text lines, one of which acts as a link, with a button
 * panel below. The constructor makes the widgets once; colours are applied at each show, because
 * they depend on the owner's scheme at that moment. showEvent looks up the scheme letter, turns it
 * into a colour pair, paints dialog and panel, and then picks a link colour that reads on the
 * result. Clicks on the link line arrive through the event filter, since a QLabel has no clicked
 * signal. A guard object lives from show to hide.
 */
#include "xbrl/sending/gui/ftvmdownloaden.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/gui/screen.h"
#include "foundation/sysinfo.h"
#include "foundation/valuekinds.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/zylhoofdform.h"

namespace {

// naam becomes the label's object name and also decides which line is the link, so it is more than
// a caption key.
struct TRegel {
  const char* naam;
  const char* tekst;  // UTF-8
};

// Top to bottom; NewLabel4 is the download line.
const TRegel kRegels[] = {
    {"lblKoppelen", "U kunt nu nog niet verzenden omdat de verzendmodule"},
    {"NewLabel1", "TVM niet wordt gedetecteerd door de aangiftesoftware."},
    {"NewLabel2", "Waarschijnlijk is TVM nog niet geïnstalleerd."},
    {"NewLabel3", "Om TVM te installeren moet TVM eerst worden gedownload."},
    {"NewLabel4", "Klik op deze regel om TVM te downloaden."},
    {"NewLabel5", "Na downloaden van TVM kunt u deze installeren door op het"},
    {"NewLabel6", "gedownloade bestand te (dubbel)klikken."},
    {"NewLabel7", "Kies bij voorkeur de Classic versie om te downloaden."},
    {"NewLabel8", "Na installatie van TVM moet u dit programma afsluiten en"},
    {"NewLabel9", "opnieuw opstarten om TVM te laten detecteren."},
    {"NewLabel10", "Vergeet niet uw certificaat in TVM bekend te maken."},
    {"NewLabel11", "Zie daarvoor de help in TVM zelf."},
};

// A background of the scheme's own; the texts on it keep their colour where
// it stands out from it, else take one that does.
void Achtergrond(QWidget* w, const QColor& c) {
  // Works on a copy of the widget's palette, so roles that are not set here keep their values.
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  wtAlgAll::ZetLeesbareKleur(p, QPalette::WindowText,
                             wtAlgAll::VanQColor(p.color(QPalette::Active, QPalette::WindowText)),
                             wtAlgAll::VanQColor(c));
  w->setPalette(p);
  // A child widget does not paint its Window colour by itself; without this the button panel would
  // show the dialog's colour.
  w->setAutoFillBackground(true);
}

}  // namespace

TfTVMdownloaden::TfTVMdownloaden(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  setObjectName("fTVMdownloaden");
  setWindowTitle("TVM niet gedetecteerd");
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
  auto* lay = new QVBoxLayout(this);
  for (const TRegel& r : kRegels) {
    auto* l = new QLabel(QString::fromUtf8(r.tekst), this);
    l->setObjectName(r.naam);
    lay->addWidget(l);
    // The link is found by its object name. If that name changes in the table, downloadRegel_
    // stays null and no line reacts to clicks.
    if (QString(r.naam) == "NewLabel4") {
      downloadRegel_ = l;
      QFont f = l->font();
      f.setUnderline(true);
      l->setFont(f);
      l->setCursor(Qt::PointingHandCursor);
      l->installEventFilter(this);
    }
  }
  pnlKnop_ = new QWidget(this);
  pnlKnop_->setObjectName("pnlKnop");
  auto* knoppen = new QHBoxLayout(pnlKnop_);
  auto* terug = new QPushButton("Terug", pnlKnop_);
  terug->setObjectName("spbTerug");
  terug->setToolTip("Deze dialoog sluiten");
  knoppen->addStretch();
  knoppen->addWidget(terug);
  lay->addWidget(pnlKnop_);
  // The button ends the dialog with Accepted, so that result means only that the notice was
  // closed, not that anything was downloaded.
  connect(terug, &QPushButton::clicked, this, [this] { ZetModalResult(QDialog::Accepted); });
}

// The first colour is for the dialog and the second for the button panel: 'B' gives navy with a
// silver panel. 'S' reads the application palette at the call, so it follows the current system
// colours. Letters are matched in upper case only.
std::optional<std::pair<QColor, QColor>> TfTVMdownloaden::SchemaKleuren(char letter) {
  const QColor aqua(0, 255, 255), teal(0, 128, 128), navy(0, 0, 128), silver(192, 192, 192),
      wit(255, 255, 255), grijs(128, 128, 128);
  switch (letter) {
    case 'A': return std::make_pair(aqua, teal);
    case 'B': return std::make_pair(navy, silver);
    case 'C': return std::make_pair(QColor(240, 240, 224), QColor(112, 128, 112));
    case 'G': return std::make_pair(silver, teal);
    case 'N': return std::make_pair(QColor(246, 246, 246), QColor(0, 0, 80));
    case 'S': {
      const QPalette p = QApplication::palette();
      return std::make_pair(p.color(QPalette::Button), p.color(QPalette::Window));
    }
    case 'T': return std::make_pair(teal, silver);
    case 'W': return std::make_pair(wit, grijs);
    default: return std::nullopt;
  }
}

// Looks at most one dialog up: for a dialog opened from a dialog on the main form it finds the
// main form, but one level deeper it returns 0. That 0, also given without an owner, has no
// colours in SchemaKleuren, so the palette is then left alone.
char TfTVMdownloaden::EigenaarSchema() const {
  QWidget* eigenaar = parentWidget();
  if (auto* dlg = qobject_cast<TZylDlgForm*>(eigenaar)) eigenaar = dlg->parentWidget();
  if (auto* hoofd = qobject_cast<TZylHoofdForm*>(eigenaar)) return hoofd->KleurSchema();
  return 0;
}

void TfTVMdownloaden::DownloadKlik() {
  // The outcome of the open is not looked at.
  wtAlg32::OpenInBrowser(Tvm::DownloadPaginaTVM);
}

void TfTVMdownloaden::showEvent(QShowEvent* e) {
  // Created before the base class handles the show, so that whatever this does is already covered
  // by the guard.
  gewijzigd_.emplace();
  TZylDlgForm::showEvent(e);
  if (const auto kleuren = SchemaKleuren(EigenaarSchema())) {
    Achtergrond(this, kleuren->first);
    Achtergrond(pnlKnop_, kleuren->second);
  }
  // The download line is blue where blue stands out from the dialog's
  // background; on a dark one it takes light blue, else what reads.
  if (downloadRegel_) {
    // Read after Achtergrond has run, so this is the scheme's background and not the one from
    // before the show.
    const TColor achter = wtAlgAll::VanQColor(palette().color(QPalette::Active, QPalette::Window));
    wtAlgAll::ZetLeesbareKleur(downloadRegel_, QPalette::WindowText, 0xFF0000, achter, 0xFFFF00);  // 0x00BBGGRR
  }
}

void TfTVMdownloaden::hideEvent(QHideEvent* e) {
  // The base class goes first, so the guard still stands while it handles the hide.
  TZylDlgForm::hideEvent(e);
  gewijzigd_.reset();
}

bool TfTVMdownloaden::eventFilter(QObject* object, QEvent* e) {
  // Acts on the release of the left button only. Returning true keeps that event from the label;
  // all other events go on to the base class.
  if (object == downloadRegel_ && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    DownloadKlik();
    return true;
  }
  return TZylDlgForm::eventFilter(object, e);
}
