/*
 * Runs the shared part of the CSV import: a file is decoded into an editable text box, split into
 * preview rows, validated and handed to the derived wizard's Importeren. Two flags steer this:
 * ingelezen_ says the preview matches the text and separator, gevalideerd_ that its rows passed
 * the check. Changing the text or separator clears the first, reading again or removing rows
 * clears the second, and bVolgendeClick redoes only what is needed. The model refers to voorbeeld_
 * itself, so changes to the rows are followed by Ververs.
 */
#include "ui/screens/tools/gui/csvwizard.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cerrno>

#include "foundation/sharedfile.h"
#include "foundation/texts.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "platform/systemerrors.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/waitcursor.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/helpviewer.h"
#include "ui/screens/tools/csv/csvtekst.h"
#include "ui/screens/tools/gui/csvvoorbeeldmodel.h"
#include "ui/screens/tools/gui/opmerkdlg.h"
#include "ui/controls/statusbalk.h"

namespace {

QString Q(const std::string& tekst) { return platform::qt::toQString(tekst); }

// Connects a button to a guarded step named by stap. Anything that is not a button, null included,
// is skipped without a message. The button is also the context object, so the connection ends with
// it.
template <class F>
void Klik(QObject* bron, const char* stap, F f) {
  if (auto* k = qobject_cast<QAbstractButton*>(bron))
    QObject::connect(k, &QAbstractButton::clicked, k, [stap, f] { ZylForms::Afgeschermd(stap, f); });
}

}  // namespace

// Builds the reading and preview pages; a wizard with more pages adds them through NieuwePagina,
// and paginas_ must equal the final number because bVolgendeClick derives the last page from it.
// The virtual parts are not called here, only from clicks, when the derived object is complete.
TCsvImportWizard::TCsvImportWizard(QWidget* eigenaar, const char* klasse, const char* titel, int paginas,
                                   std::vector<std::string> kolommen, std::vector<std::string> verwacht,
                                   const char* helpOnderwerp)
    : TZylDlgForm(eigenaar),
      kolommen_(std::move(kolommen)),
      verwacht_(std::move(verwacht)),
      help_(helpOnderwerp),
      paginas_(paginas) {
  setObjectName(klasse);
  setWindowTitle(Q(titel));
  resize(606, 395);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  setFont(f);

  nb1_ = new QStackedWidget(this);
  nb1_->setObjectName(QStringLiteral("nb1"));

  // Page "Inlezen".
  pagina0_ = NieuwePagina("Inlezen");
  auto* groep = new QGroupBox(QStringLiteral("Bestandsnaam"), pagina0_);
  eFilename_ = new QLineEdit(groep);
  eFilename_->setObjectName(QStringLiteral("eFilename"));
  eFilename_->setReadOnly(true);
  sbInlezen_ = new QToolButton(groep);
  sbInlezen_->setObjectName(QStringLiteral("sbInlezen"));
  sbInlezen_->setText(QStringLiteral("&Bladeren"));
  auto* gl = new QHBoxLayout(groep);
  gl->addWidget(eFilename_, 1);
  gl->addWidget(sbInlezen_);
  gl->addWidget(PaginaLabel(groep, 1));
  memo1_ = new QPlainTextEdit(pagina0_);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo1_->setFont(QFont(QStringLiteral("Courier New")));
  pScheidingtekens_ = new QWidget(pagina0_);
  pScheidingtekens_->setObjectName(QStringLiteral("pScheidingtekens"));
  // Stays disabled until a file has been loaded and its separator determined in NaBladeren.
  pScheidingtekens_->setEnabled(false);
  radioPuntkomma_ = new QRadioButton(QStringLiteral("Puntkomma"), pScheidingtekens_);
  radioPuntkomma_->setObjectName(QStringLiteral("Radiopuntkomma"));
  radioPuntkomma_->setChecked(true);
  radioKomma_ = new QRadioButton(QStringLiteral("Komma"), pScheidingtekens_);
  radioKomma_->setObjectName(QStringLiteral("radioKomma"));
  radioTab_ = new QRadioButton(QStringLiteral("Tab"), pScheidingtekens_);
  radioTab_->setObjectName(QStringLiteral("radiotab"));
  auto* sl = new QHBoxLayout(pScheidingtekens_);
  sl->addWidget(new QLabel(QStringLiteral("Scheidingsteken"), pScheidingtekens_));
  sl->addWidget(radioPuntkomma_);
  sl->addWidget(radioKomma_);
  sl->addWidget(radioTab_);
  sl->addStretch(1);
  auto* l0 = new QVBoxLayout(pagina0_);
  l0->addWidget(groep);
  l0->addWidget(memo1_, 1);
  l0->addWidget(pScheidingtekens_);

  // Page "Preview"; the wizard adds its own buttons.
  pagina1_ = NieuwePagina("Preview");
  listView1_ = new QTableView(pagina1_);
  listView1_->setObjectName(QStringLiteral("ListView1"));
  listView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView1_->setSelectionMode(QAbstractItemView::SingleSelection);
  // This does not block the check boxes: the item delegate handles those clicks itself, without an
  // edit trigger.
  listView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView1_->horizontalHeader()->setDefaultSectionSize(150);
  model_ = new TCsvVoorbeeldModel(voorbeeld_, this);
  listView1_->setModel(model_);
  auto* knoppen1 = new QHBoxLayout;
  // Derived wizards find the button row by this name to add buttons of their own.
  knoppen1->setObjectName(QStringLiteral("knoppenPreview"));
  for (auto [naam, tekst] : {std::pair{"sbVerwijderen", "Verwijderen"}, std::pair{"sbValideren", "Valideren"}}) {
    auto* k = new QToolButton(pagina1_);
    k->setObjectName(naam);
    k->setText(QString::fromLatin1(tekst));
    knoppen1->addWidget(k);
  }
  knoppen1->addStretch(1);
  knoppen1->addWidget(PaginaLabel(pagina1_, 2));
  auto* l1 = new QVBoxLayout(pagina1_);
  l1->addLayout(knoppen1);
  l1->addWidget(listView1_, 1);

  // Below the pages.
  bVorige_ = new QPushButton(QStringLiteral("Vorige"), this);
  bVorige_->setObjectName(QStringLiteral("bVorige"));
  bVorige_->setEnabled(false);
  bVolgende_ = new QPushButton(QStringLiteral("Volgende"), this);
  bVolgende_->setObjectName(QStringLiteral("bVolgende"));
  bVolgende_->setEnabled(false);
  bVolgende_->setDefault(true);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  help->setObjectName(QStringLiteral("BBHelp"));
  auto* annuleren = new QPushButton(QStringLiteral("Annuleren"), this);
  annuleren->setObjectName(QStringLiteral("BitBtn1"));
  progressBar1_ = new QProgressBar(this);
  progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar1_->hide();
  auto* onder = new QHBoxLayout;
  onder->addWidget(progressBar1_, 1);
  onder->addStretch(1);
  onder->addWidget(bVorige_);
  onder->addWidget(bVolgende_);
  onder->addWidget(help);
  onder->addWidget(annuleren);
  auto* statusBar = new TStatusBalk(this);
  statusBar->setObjectName(QStringLiteral("StatusBar1"));
  statusBar->setSizeGripEnabled(false);
  // Panel 0 shows the number of records, panel 1 the line of the current row.
  for (int i = 0; i < 2; ++i) {
    status_[i] = new QLabel(statusBar);
    status_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    status_[i]->setMinimumWidth(200);
    statusBar->addWidget(status_[i]);
  }
  auto* hoofd = new QVBoxLayout(this);
  hoofd->addWidget(nb1_, 1);
  hoofd->addLayout(onder);
  hoofd->addWidget(statusBar);

  Klik(sbInlezen_, "Inlezen", [this] { sbInlezenClick(); });
  Klik(bVolgende_, "Volgende", [this] { bVolgendeClick(true); });
  Klik(bVorige_, "Vorige", [this] { bVolgendeClick(false); });
  Klik(help, "Help", [this] { BBHelpClick(); });
  Klik(annuleren, "Annuleren", [this] { BitBtn1Click(); });
  Klik(pagina1_->findChild<QToolButton*>("sbVerwijderen"), "Verwijderen", [this] { sbVerwijderenClick(); });
  Klik(pagina1_->findChild<QToolButton*>("sbValideren"), "Valideren", [this] { sbValiderenClick(); });
  for (QRadioButton* r : {radioPuntkomma_, radioKomma_, radioTab_})
    Klik(r, "Scheidingsteken kiezen", [this] { RadiopuntkommaClick(); });
  connect(memo1_, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
  // setModel gives the view a new selection model, so this connection has to come after it.
  connect(listView1_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ListView1Change(); });
  nb1_->setCurrentIndex(0);
}

TCsvImportWizard::~TCsvImportWizard() = default;

QWidget* TCsvImportWizard::NieuwePagina(const char* naam) {
  auto* p = new QWidget(nb1_);
  p->setObjectName(naam);
  nb1_->addWidget(p);
  return p;
}

QLabel* TCsvImportWizard::PaginaLabel(QWidget* pagina, int nummer) {
  return new QLabel(QStringLiteral("%1 van %2").arg(nummer).arg(paginas_), pagina);
}

int TCsvImportWizard::Pagina() const { return nb1_->currentIndex(); }

QString TCsvImportWizard::StatusTekst(int paneel) const { return status_[paneel]->text(); }

void TCsvImportWizard::ZetStatus(int paneel, const std::string& tekst) { status_[paneel]->setText(Q(tekst)); }

void TCsvImportWizard::ToonAantalRecords() { ZetStatus(0, csvimport::AantalRecordsTekst(voorbeeld_.rijen.size())); }

void TCsvImportWizard::MeldFoutVenster(const std::string& tekst) {
  StrTypes::ToonBericht(tekst, StrTypes::mtError, platform::mbOK);
}

// Lets the user choose a file and loads it. Cancelling the choice, or a failed load, leaves the
// current text and preview as they were.
void TCsvImportWizard::sbInlezenClick() {
  ZylForms::TBestandsDialoogVraag vraag;
  vraag.FilterNaam = "Import bestand (*.csv *.txt)";
  vraag.Patroon = "*.csv *.txt";
  vraag.Map = beginMap_;
  // The name shown is the file's own (UTF-8), not a Windows-1252 copy.
  vraag.Naam = eFilename_->text().toUtf8().toStdString();
  vraag.BestandMoetBestaan = true;
  std::string gekozen;
  if (!ZylForms::BestandsDialoog().Kies(vraag, gekozen)) return;
  // A file that cannot be read is said by the reading, why and all.
  if (LaadBestand(gekozen)) NaBladeren();
}

bool TCsvImportWizard::LaadBestand(const std::string& pad) {
  QFile bestand(QString::fromUtf8(pad.c_str()));
  const std::string naam = QFileInfo(bestand).fileName().toUtf8().toStdString();
  // Cleared first so that an error left by an earlier call is not reported as the reason for this
  // one.
  errno = 0;
  if (!bestand.open(QIODevice::ReadOnly)) {
    // Why, in Dutch: Qt's own text is the system's English one.
    const int fout = errno != 0 ? errno : EIO;
    // A folder on the way that keeps the user out, or the file's own
    // rights, named with whose they are; never as a file that is missing.
    const std::string onbereikbaar = OnbereikbaarReden(pad);
    if (!onbereikbaar.empty())
      MeldFoutVenster(onbereikbaar);
    else
      MeldFoutVenster("Het bestand " + platform::utf8ToCp1252Shown(naam) + " kan niet worden geopend: " +
                      platform::systeemFoutTekst(fout));
    return false;
  }
  // One byte more than the limit tells a file that is too large from one exactly at the limit,
  // without loading all of it.
  const QByteArray bytes = bestand.read(static_cast<qint64>(csvimport::kMaxBestandGrootte) + 1);
  const csvimport::TBestandTekst t =
      csvimport::DecodeerBestand(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), naam);
  if (!t.ok) {
    MeldFoutVenster(t.melding);
    return false;
  }
  QString tekst = QString::fromUtf8(t.utf8.data(), static_cast<qsizetype>(t.utf8.size()));
  // The pairs go first. Replacing single carriage returns first would turn one Windows line end
  // into two line feeds, and so add an empty line after each line.
  tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  tekst.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  eFilename_->setText(QString::fromUtf8(pad.c_str()));
  // Fires Memo1Change when the text changes, which marks the preview as outdated and enables
  // Volgende if there is text.
  memo1_->setPlainText(tekst);
  return true;
}

void TCsvImportWizard::NaBladeren() {
  // The separator from the counts, then the preview at once.
  const char sep = csvimport::BepaalScheidingsteken(memo1_->toPlainText().toUtf8().toStdString());
  radioPuntkomma_->setChecked(sep == ';');
  radioKomma_->setChecked(sep == ',');
  radioTab_->setChecked(sep == '\t');
  // setChecked does not emit clicked, so the handler is called by hand to take over the separator.
  // It also clears ingelezen_, which makes LeesInLijst below really read.
  RadiopuntkommaClick();
  pScheidingtekens_->setEnabled(true);
  LeesInLijst();
}

// An edit makes the preview outdated but does not rebuild it; that happens on the next Volgende.
// An empty text blocks Volgende on the first page.
void TCsvImportWizard::Memo1Change() {
  ingelezen_ = false;
  if (Pagina() == 0) bVolgende_->setEnabled(!memo1_->toPlainText().isEmpty());
}

void TCsvImportWizard::RadiopuntkommaClick() {
  scheidingsteken_ = radioPuntkomma_->isChecked() ? ';' : radioKomma_->isChecked() ? ',' : radioTab_->isChecked() ? '\t' : ',';
  ingelezen_ = false;
}

void TCsvImportWizard::ListView1Change() {
  const QModelIndex i = listView1_->currentIndex();
  if (!i.isValid() || static_cast<std::size_t>(i.row()) >= voorbeeld_.rijen.size()) return;
  // Shows the line number stored in the row, not its place in the list, which shifts when rows
  // above it are removed.
  ZetStatus(1, "Regel: " + std::to_string(voorbeeld_.rijen[static_cast<std::size_t>(i.row())].regel));
}

// Rebuilds the preview from the text box and returns whether a usable preview is there. The work
// runs inside a guarded step, so ok becomes true only when its last statement is reached.
bool TCsvImportWizard::LeesInLijst() {
  // Turns away a second reading while the first is still busy or showing its messages.
  if (bezig_) return false;
  // An unchanged text keeps the present preview, so going back and forward again preserves ticks
  // and removed rows.
  if (ingelezen_) return true;
  gevalideerd_ = false;
  ZetStatus(0, "");
  const bool volgendeAan = bVolgende_->isEnabled();
  bVolgende_->setEnabled(false);
  bezig_ = true;
  bool ok = false;
  ZylForms::Afgeschermd("Bestand inlezen", [&] {
    ZylControls::TWachtCursor wacht;
    // The separator is 0 until RadiopuntkommaClick has run for the first time.
    if (scheidingsteken_ == 0) {
      StrTypes::ToonBericht("Een karakter delimiter is nodig", StrTypes::mtError, platform::mbOK);
      return;
    }
    const std::string tekst = memo1_->toPlainText().toUtf8().toStdString();
    csvimport::TLeesUitslag u =
        csvimport::LeesInLijst(csvimport::Regels(tekst), scheidingsteken_, kolommen_, verwacht_);
    // Assigned into the existing member, because the model holds a reference to it.
    voorbeeld_ = std::move(u.voorbeeld);
    model_->Ververs();
    // Before the first reading the table has no columns, so the width can only be set after the
    // refresh.
    listView1_->setColumnWidth(0, 32);
    ingelezen_ = true;
    ToonAantalRecords();
    ZetStatus(1, "");
    ToonOpmerkingen(this, u.waarschuwingen);
    ok = true;
  });
  // Placed after the guarded step so that its early return also passes here; otherwise the wizard
  // would stay busy with Volgende disabled.
  bezig_ = false;
  bVolgende_->setEnabled(volgendeAan);
  return ok;
}

// Returns at once when the rows were already approved, so Volgende and the import can both call it
// without repeating the check. An empty preview is checked again each time.
bool TCsvImportWizard::Valideren() {
  if (gevalideerd_ && !voorbeeld_.rijen.empty()) return true;
  csvimport::TValidatie u;
  {
    ZylControls::TWachtCursor wacht;
    u = Valideer();
    // The check works on the preview itself and can change what the rows show, so the list is
    // refreshed whatever the outcome.
    model_->Ververs();
  }
  // A single message takes precedence over the list of remarks; either way gevalideerd_ stays
  // unset and the next call checks again.
  if (!u.melding.empty()) {
    MeldFoutVenster(u.melding);
    return false;
  }
  if (!u.ok) {
    ToonOpmerkingen(this, u.regels);
    return false;
  }
  gevalideerd_ = true;
  ToonAantalRecords();
  return true;
}

void TCsvImportWizard::sbValiderenClick() {
  if (Valideren()) StrTypes::ToonBericht(ValidatieOkTekst(), StrTypes::mtInformation, platform::mbOK);
}

// Removes the ticked rows after a question. The approval is dropped at the start, so even a
// cancelled removal leads to a new check. ingelezen_ stays set, so the removed rows do not return
// until the text or separator changes.
void TCsvImportWizard::sbVerwijderenClick() {
  gevalideerd_ = false;
  const int aantal = csvimport::AantalAangevinkt(voorbeeld_);
  if (aantal == 0) {
    StrTypes::ToonBericht(GeenSelectieTekst(), StrTypes::mtInformation, platform::mbOK);
    return;
  }
  if (StrTypes::ToonBericht(VerwijderVraag(aantal), StrTypes::mtConfirmation, platform::mbOKCancel) != platform::mrOk)
    return;
  csvimport::VerwijderAangevinkt(voorbeeld_);
  model_->Ververs();
  ToonAantalRecords();
}

// With 199 rows there is no question and the result is 199. With 250 the user is asked, and OK
// gives 199 while Cancel gives -1, which callers must treat as a stop and not as a count.
int TCsvImportWizard::AantalTeImporteren() {
  const int rijen = static_cast<int>(voorbeeld_.rijen.size());
  if (rijen <= 199) return rijen;
  const std::string vraag = "Omdat het maximum aantal regels 199 is, kunnen slechts 199 van de " +
                            std::to_string(rijen) + " regels worden ingelezen. Doorgaan?";
  if (StrTypes::ToonBericht(vraag, StrTypes::mtConfirmation, platform::mbOKCancel) != platform::mrOk) return -1;
  return 199;
}

// Shared by the last page's Volgende and by a wizard's own import button. When Importeren returns
// false the dialog stays open, and the wizard has already shown its reason or been cancelled.
void TCsvImportWizard::sbImportClick() {
  if (!Importeren()) return;
  StrTypes::ToonBericht(VoltooidTekst(), StrTypes::mtInformation, platform::mbOK);
  ZetModalResult(QDialog::Accepted);
}

// Moves one page and does the work that leaving the current page requires. With three pages, page
// 0 reads, page 1 validates and page 2 imports; with two pages, page 1 is the last and imports
// directly. When a step fails the page stays and only the buttons are refreshed.
void TCsvImportWizard::bVolgendeClick(bool vooruit) {
  const int laatste = paginas_ - 1;
  const int p = Pagina();
  if (!vooruit) {
    if (p > 0) nb1_->setCurrentIndex(p - 1);
  } else if (p == laatste) {
    sbImportClick();
    // After a successful import the dialog is closing, so the buttons need no update.
    if (geimporteerd_) return;
  } else if (p == 0) {
    if (LeesInLijst()) nb1_->setCurrentIndex(1);
  } else if (Valideren()) {
    nb1_->setCurrentIndex(p + 1);
  }
  ZetStatus(1, "");
  bVorige_->setEnabled(Pagina() > 0);
  bVolgende_->setEnabled(true);
  bVolgende_->setText(Pagina() == laatste ? QStringLiteral("Voltooien") : QStringLiteral("Volgende"));
}

void TCsvImportWizard::BBHelpClick() { ZylForms::HelpViewer().ToonOnderwerp(help_, ""); }

void TCsvImportWizard::BitBtn1Click() { ZetModalResult(QDialog::Rejected); }
