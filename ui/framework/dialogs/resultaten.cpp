/*
 * Shows a list of text lines in a read-only window that opens at a size measured from those lines.
 * The entry points lead to ToonResultatenMetKop, which cleans and splits the lines, puts them in
 * the memo, measures them in the memo's own font and passes the measures to BerekenMaat. That
 * calculation uses plain numbers and touches no widget. The memo then holds the only copy the
 * window keeps, and both printing and copying read from it. Texts travel as Windows-1252 bytes and
 * are converted for Qt where needed.
 */
#include "ui/framework/dialogs/resultaten.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/texts.h"
#include "foundation/zylfouten.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/fixedfont.h"
#include "ui/controls/zylbutton.h"
#include "ui/controls/zylmemo.h"

namespace bbResults {

namespace {
std::function<void(TfrmResults&)> toonHaak_;
}

std::vector<std::string> BouwRegels(const std::vector<std::string>& lijst, const std::string& kop1,
                                    const std::string& kop2) {
  std::vector<std::string> regels;
  // The headings go in as they are; the filter and the split below apply to the entries of lijst
  // alone.
  if (!kop1.empty()) regels.push_back(kop1);
  if (!kop2.empty()) regels.push_back(kop2);
  StrTypes::TekenSet toegestaan = StrTypes::TekenSet::Bereik(32, 255);
  toegestaan.VoegToe('\r');
  for (const std::string& regel : lijst) {
    // LF falls outside the set, so CR LF inside an entry breaks the line once. "a\rb\r" gives "a",
    // "b" and "", and an empty entry still gives one empty line, which keeps blank rows in the
    // list.
    const std::string schoon = StrTypes::AlleenTekens(regel, toegestaan);
    std::size_t begin = 0;
    for (;;) {
      const std::size_t cr = schoon.find('\r', begin);
      if (cr == std::string::npos) {
        regels.push_back(schoon.substr(begin));
        break;
      }
      regels.push_back(schoon.substr(begin, cr - begin));
      begin = cr + 1;
    }
  }
  return regels;
}

Maat BerekenMaat(const MaatInvoer& in) {
  Maat m;
  // A text 600 wide with 9 for margins and cursor, 2 for the frame and 17 for the scroll bar gives
  // 600 + 9 + 2 + 17 + 3 = 631.
  m.width = in.randBreedte + in.frame + in.vScroll + in.tekstBreedte + 3;
  m.height = in.randHoogte + in.frame + in.hScrollPijl + in.paneel + in.tekstHoogte + 3;
  m.width = std::max(m.width, TfrmResults::MinBreedte);
  m.height = std::max(m.height, TfrmResults::MinHoogte);
  // The screen limit comes after the minimum and so wins over it: a screen 460 wide gives 380, not
  // 400. The dialog's own minimum size still holds when it is resized to that.
  if (in.schermBreedte - 80 <= m.width) m.width = in.schermBreedte - 80;
  if (in.schermHoogte - 80 <= m.height) m.height = in.schermHoogte - 80;
  return m;
}

}  // namespace bbResults

TfrmResults::TfrmResults(QWidget* eigenaar) : QDialog(eigenaar) {
  setObjectName(QStringLiteral("TFRMRESULTS"));
  setWindowTitle(QStringLiteral("Resultaten "));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  setMinimumSize(MinBreedte, MinHoogte);
  auto* lay = new QVBoxLayout(this);
  // BerekenMaat has no term for layout margins or spacing, so they have to stay 0 for the measured
  // size to fit.
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  memo_ = new TZylMemo(this);
  memo_->setObjectName(QStringLiteral("mResults"));
  memo_->setReadOnly(true);
  // Without wrapping each entry takes one row, as the measuring assumes: the widest line sets the
  // width and the number of lines the height.
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Always on, so the width reserved for this bar is in use for short texts too.
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #FFFBF0; }"));  // cream
  // The lists are columns padded with blanks (the queue's fields, the
  // log's times): shown, as printed, in a fixed-pitch font so they line up.
  memo_->setFont(VasteBreedteFont(memo_->font()));
  lay->addWidget(memo_, 1);
  auto* paneel = new QWidget(this);
  paneel->setObjectName(QStringLiteral("pOnder"));
  paneel->setFixedHeight(PaneelHoogte);
  auto* knoppen = new QHBoxLayout(paneel);
  knoppen->setContentsMargins(6, 4, 6, 4);
  const auto knop = [paneel](const char* naam, const std::string& caption, TBitBtnKind soort) {
    auto* b = new TZylBitBtn(paneel);
    b->setObjectName(QString::fromLatin1(naam));
    b->SetCaption(caption);
    b->SetKind(soort);
    b->Loaded();
    return b;
  };
  ok_ = knop("ZylBitBtn1", "Ok", bkOK);
  ok_->setDefault(true);
  printen_ = knop("bbPrinten", "Afdrukken", bkCustom);
  // \xEB is the e with diaeresis in Windows-1252; the escape ends at the r, which is no
  // hexadecimal digit.
  kopie_ = knop("bbKopieeren", "Kopi\xEBren naar klembord", bkCustom);
  knoppen->addWidget(ok_);
  knoppen->addWidget(printen_);
  knoppen->addWidget(kopie_);
  knoppen->addStretch(1);
  lay->addWidget(paneel);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(printen_, &QPushButton::clicked, this, [this] { Afdrukken(); });
  connect(kopie_, &QPushButton::clicked, this, [this] { Kopieer(); });
}

void TfrmResults::ZetRegels(const std::vector<std::string>& regels) {
  std::string tekst;
  for (std::size_t i = 0; i < regels.size(); ++i) {
    if (i > 0) tekst += "\r\n";
    tekst += regels[i];
  }
  memo_->SetTekst(tekst);
}

// Reverses ZetRegels: {"a", "b"} is stored as "a\r\nb" and split again at CR LF. An empty text
// gives one empty line, not an empty vector.
std::vector<std::string> TfrmResults::Regels() const {
  std::vector<std::string> regels;
  const std::string tekst = memo_->Tekst();
  std::size_t begin = 0;
  for (;;) {
    const std::size_t eind = tekst.find("\r\n", begin);
    if (eind == std::string::npos) {
      regels.push_back(tekst.substr(begin));
      break;
    }
    regels.push_back(tekst.substr(begin, eind - begin));
    begin = eind + 2;
  }
  return regels;
}

void TfrmResults::Afdrukken() { StrTypes::PrintStrings(Regels()); }

void TfrmResults::Kopieer() {
  // Takes the whole text, whatever part is selected.
  QGuiApplication::clipboard()->setText(memo_->toPlainText());
  StrTypes::ToonBericht(
      "De gehele tekst is gekopieerd naar het klembord. U kunt deze tekst \r\n"
      "plakken in een e-mail of ander tekstdocument (sneltoets: Ctrl+V)",
      StrTypes::mtInformation, platform::mbOK);
}

namespace bbResults {

void ZetToonHaak(std::function<void(TfrmResults&)> haak) { toonHaak_ = std::move(haak); }

void ToonResultatenMetKop(const std::vector<std::string>& lijst, const std::string& titel, const std::string& kop1,
                          const std::string& kop2) {
  QWidget* huidig = QApplication::activeWindow();
  TfrmResults dlg(huidig);
  QScreen* scherm = nullptr;
  if (huidig != nullptr) {
    const QRect g = huidig->frameGeometry();
    scherm = QGuiApplication::screenAt(QPoint((g.left() + g.width()) / 2, (g.top() + g.height()) / 2));
  }
  // Reached without an active window, or when no screen contains the point tried.
  if (scherm == nullptr) scherm = QGuiApplication::primaryScreen();
  dlg.setWindowTitle(platform::qt::toQString(titel));
  const std::vector<std::string> regels = BouwRegels(lijst, kop1, kop2);

  dlg.ZetRegels(regels);
  // Measured as the list shows its lines: in its own font, inside its
  // frame and the text's margins, beside its scroll bar.
  TZylMemo* memo = dlg.Memo();
  // Applies the style sheet and font to the memo, which has not been shown yet, so the metrics
  // below use the font it will really have.
  memo->ensurePolished();
  const QFontMetrics fm(memo->font());
  MaatInvoer in;
  for (const std::string& r : regels) {
    in.tekstBreedte = std::max(in.tekstBreedte, fm.horizontalAdvance(platform::qt::toQString(r)));
    in.tekstHoogte += fm.lineSpacing();
  }
  const int marge = static_cast<int>(std::ceil(memo->document()->documentMargin()));
  // A document margin of 4 and a cursor 1 wide give 2 * 4 + 1 = 9.
  in.randBreedte = 2 * marge + memo->cursorWidth();
  in.randHoogte = 2 * marge;
  in.frame = 2 * memo->frameWidth();
  // The size hint is used because the bars have no laid-out size before the window is shown.
  in.vScroll = memo->verticalScrollBar()->sizeHint().width();
  in.hScrollPijl = memo->horizontalScrollBar()->sizeHint().height();
  in.paneel = TfrmResults::PaneelHoogte;
  if (scherm != nullptr) {
    const QRect s = scherm->availableGeometry();
    in.schermBreedte = s.width();
    in.schermHoogte = s.height();
    // The limit of the screen less 80 is for the opening size only; by hand the window can grow to
    // the whole virtual desktop.
    dlg.setMaximumSize(scherm->virtualSize());
  } else {
    in.schermBreedte = 1024;
    in.schermHoogte = 768;
  }
  const Maat m = BerekenMaat(in);
  // Placed where every dialog opens, centred on its owner, as it shows.
  dlg.resize(m.width, m.height);
  // The hook gets the window already filled and sized. The dialog lives on the stack, so no
  // pointer to it may be kept after the hook returns.
  if (toonHaak_) {
    toonHaak_(dlg);
    return;
  }
  dlg.exec();
}

void ToonResultaten(const std::vector<std::string>& lijst, const std::string& titel) {
  ToonResultatenMetKop(lijst, titel, std::string(), std::string());
}

// The name is taken as UTF-8. Lines end at LF, and one CR before it is removed, so "a\r\nb" gives
// "a" and "b"; a last line without a break is kept. A CR elsewhere stays in the entry and becomes
// a line break later, in BouwRegels.
void ToonBestand(const std::string& bestand, const std::string& titel) {
  QFile f(QString::fromUtf8(bestand.c_str()));
  if (!f.open(QIODevice::ReadOnly)) throw EOpenFout("Kan bestand " + bestand + " niet openen.");
  const QByteArray inhoud = f.readAll();
  std::vector<std::string> lijst;
  std::string regel;
  for (char c : inhoud) {
    if (c == '\n') {
      if (!regel.empty() && regel.back() == '\r') regel.pop_back();
      lijst.push_back(regel);
      regel.clear();
    } else {
      regel.push_back(c);
    }
  }
  if (!regel.empty()) lijst.push_back(regel);
  ToonResultaten(lijst, titel);
}

}  // namespace bbResults
