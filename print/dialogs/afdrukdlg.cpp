/*
 * Builds the print selection dialog, in which tick boxes choose the documents and buttons choose
 * where they go. A print command lets the active control finish, gathers the ticks with Keuze and
 * hands them to run_; the preview copies them into the shared VoorbeeldSelectie instead. The two
 * print options live in the return's own data (AangifteKeuzes 35 and AangifteTeksten 140):
 * InitVarList binds the grid to them, LaadOpties fills it, and OptiesInKleineLetters keeps the
 * stored letters in the lower case that their readers need.
 */
#include "print/dialogs/afdrukdlg.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "print/dialogs/afdrukomgeving.h"
#include "print/dialogs/dialooggrid.h"
#include "print/dialogs/prins.h"
#include "print/dialogs/schermaf.h"
#include "print/output/afdruklaag.h"
#include "print/output/printerinstellingen.h"
#include "print/output/qt/printerkeuze.h"
#include "returndata/records/returndata.h"
#include "ui/controls/varlist.h"
#include "ui/framework/forms/formglobals.h"

using platform::qt::toQString;

namespace {

// Only the document and its caption stand here; the box's object name comes from DocumentRegel.
// The & in a caption makes the character after it the keyboard shortcut.
struct TVinkjeRij {
  TAfdrukDocument Document;
  const char* Tekst;
};
// The constructor takes these rows by index, 0 to 7, to set headings between them. A row inserted
// or moved here puts boxes under another heading, and an added one shows only after its own call
// there.
const TVinkjeRij kVinkjes[] = {
    {TAfdrukDocument::Aangifte, "&1 Aangifte / Verzendverslag"},
    {TAfdrukDocument::Nalatenschap, "&2 Nalatenschap (Bezit/schuld)"},
    {TAfdrukDocument::Verkrijgers, "&3 Verkrijgers (berekening) "},
    {TAfdrukDocument::Overig, "&4 Overig"},
    {TAfdrukDocument::Controle, "&5 Controle"},
    {TAfdrukDocument::VA, "&6 VA (alleen voor eigen gebruik)"},
    {TAfdrukDocument::Rapport, "&7 Rapport (= 1 + 2 + 3)"},
    {TAfdrukDocument::Verzendaanvulling, "&8 Bijlage bij verzending"},
};

// The parent owns the button through Qt, so the members that point to it are never deleted by
// hand.
QToolButton* Knop(QWidget* ouder, const char* naam, const char* tekst, const char* hint) {
  auto* b = new QToolButton(ouder);
  b->setObjectName(naam);
  b->setText(tekst);
  b->setToolTip(hint);
  // A command looks like a button: raised with its frame, all of the
  // column's width so that the commands line up.
  b->setAutoRaise(false);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  return b;
}

QLabel* Label(QWidget* ouder, const char* tekst, bool cursief = false) {
  auto* l = new QLabel(tekst, ouder);
  if (cursief) {
    // A copy is changed and set back, so that only this label turns italic.
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
  }
  return l;
}

}  // namespace

// run_ gets a reference to the editor, so the editor must be made first: members are initialised
// in the order of the class's declaration, not in that of this list.
TAfdrukDlg::TAfdrukDlg(QWidget* eigenaar)
    : TZylDlgForm(eigenaar), rtfEdit_(new TRTFEdit(eigenaar)), run_(*rtfEdit_) {
  setObjectName("AfdrukDlg");
  setWindowTitle("Markeer af te drukken onderdelen");
  auto* g = new QGridLayout(this);
  // The next free row of the grid. It counts on through the whole left side, and its last value
  // gives the height of the command column and the row of the closing button.
  int r = 0;
  g->addWidget(Label(this, "Afdrukselectie  "), r++, 0, 1, 2);
  g->addWidget(Label(this, "In verzending:"), r++, 0, 1, 2);
  // Takes r by reference, so that a box moves the shared row on. The span 2 - kolom ends at column
  // 1: from column 0 a box covers two columns.
  const auto vinkje = [this, g, &r](const TVinkjeRij& rij, int kolom) {
    auto* c = new QCheckBox(rij.Tekst, this);
    c->setObjectName(DocumentRegel(rij.Document).Vinkje);
    vinkjes_[rij.Document] = c;
    g->addWidget(c, r++, kolom, 1, 2 - kolom);
  };
  vinkje(kVinkjes[0], 0);
  vinkje(kVinkjes[1], 0);
  g->addWidget(Label(this, "Voor eigen gebruik:"), r++, 0, 1, 2);
  vinkje(kVinkjes[2], 0);
  ecbRekenhulpenOV = new QCheckBox("Inclusief rekenhulpen Onderneming", this);
  ecbRekenhulpenOV->setObjectName("ecbRekenhulpenOV");
  // Column 1 indents this box under Verkrijgers. It is not in vinkjes_, so Keuze, ZetAlle and
  // VulVoorbeeldSelectie each handle it apart.
  g->addWidget(ecbRekenhulpenOV, r++, 1);
  vinkje(kVinkjes[3], 0);
  vinkje(kVinkjes[4], 0);
  vinkje(kVinkjes[5], 0);
  g->addWidget(Label(this, "Combinatierapporten:"), r++, 0, 1, 2);
  vinkje(kVinkjes[6], 0);
  vinkje(kVinkjes[7], 0);
  g->addWidget(Label(this, "8 = Brief + Overig +  Nalatenschap + Verkrijgers."), r++, 0, 1, 2);
  g->addWidget(Label(this, "Afdrukopties"), r++, 0, 1, 2);
  // The option grid: one yes/no column, a row per option, its label beside.
  auto* opties = new QWidget(this);
  auto* ol = new QGridLayout(opties);
  // The grid spans both layout rows, with a label beside each; space between the rows would push
  // the second label away from its option.
  ol->setVerticalSpacing(0);
  kgAfdrukOpties = new TDialoogGrid(opties);
  kgAfdrukOpties->setObjectName("kgAfdrukOpties");
  kgAfdrukOpties->MaakJaNeeKolom(2, 40);
  // The grid's left and top border lie a grid line outside it, on its
  // parent: a line of room there keeps them on screen.
  const int rand = kgAfdrukOpties->GridLineWidth();
  ol->setContentsMargins(rand, rand, 0, 0);
  ol->addWidget(kgAfdrukOpties, 0, 0, 2, 1, Qt::AlignTop);
  ol->addWidget(Label(opties, "Per verkrijger nieuwe pagina  (j/n)"), 0, 1);
  ol->addWidget(Label(opties, "BSN-onleesbaar afdrukken (geldt niet voor 8) (j/n)"), 1, 1);
  ol->setColumnStretch(1, 1);
  g->addWidget(opties, r++, 0, 1, 2);
  g->addWidget(Label(this, "Zie ook menu Overig/Afdrukkeuzes:  ", true), r++, 0, 1, 2);
  g->addWidget(Label(this, "Overslaan Aanvullende vragen  / niet verzonden posten", true), r++, 0, 1,
               2);

  auto* rechts = new QVBoxLayout;
  sbvoorbeeld = Knop(this, "sbvoorbeeld", "voorbeeld op scherm", "Afdrukvoorbeeld op het scherm");
  sbBestand = Knop(this, "sbBestand", "afdruk naar &editor",
                   "Bestand voor gebruik in tekstverwerker aanmaken");
  UseExtEditor1 = new QCheckBox("via externe editor", this);
  UseExtEditor1->setObjectName("UseExtEditor1");
  sbPDF = Knop(this, "sbPDF", "maak .pdf-bestand",
               "Afdrukken van de aangevinkte onderdelen naar PDF-bestand");
  sbPrinter = Knop(this, "sbPrinter", "direct naar &printer        ",
                   "Afdrukken van de aangevinkte onderdelen");
  sbPrinterInst = Knop(this, "sbPrinterInst", "printer&instellingen    ",
                       "Printer instellingen, selecteer printer");
  sbOpMaak = Knop(this, "sbOpMaak", "&afdrukinstellingen ",
                  "Instellen lettertype, lettergrootte, marge ");
  sbHelp = Knop(this, "sbHelp", "&help", "Help bij dit scherm");
  spAllesSel = Knop(this, "spAllesSel", "alles &selecteren", "Alles selecteren");
  sbVerwijderVinkjes = Knop(this, "sbVerwijderVinkjes", "vinkjes &verwijderen    ",
                            "Verwijdert alle aangebrachte vinkjes");
  for (QWidget* w : std::initializer_list<QWidget*>{sbvoorbeeld, sbBestand, UseExtEditor1, sbPDF,
                                                    sbPrinter, sbPrinterInst, sbOpMaak, sbHelp,
                                                    spAllesSel, sbVerwijderVinkjes})
    rechts->addWidget(w);
  rechts->addStretch();
  // Spans the r rows used so far, so it has to come after the last row of the left side.
  g->addLayout(rechts, 0, 2, r, 1);
  auto* pnlKnop = new QWidget(this);
  pnlKnop->setObjectName("pnlKnop");
  auto* pl = new QVBoxLayout(pnlKnop);
  spbTerug = new QPushButton("Terug", pnlKnop);
  spbTerug->setObjectName("spbTerug");
  spbTerug->setToolTip("Deze dialoog sluiten");
  pl->addWidget(spbTerug);
  g->addWidget(pnlKnop, r, 0, 1, 3);

  connect(UseExtEditor1, &QCheckBox::toggled, this, [this] { UseExtEditor1Click(); });
  connect(spAllesSel, &QToolButton::clicked, this, [this] { ZetAlle(true); });
  connect(sbVerwijderVinkjes, &QToolButton::clicked, this, [this] { ZetAlle(false); });
  // With both naarPdf and naarBestand false the run goes to the printer.
  connect(sbPrinter, &QToolButton::clicked, this, [this] { PrintCheckedItems(false, false, false); });
  // The box for the external editor is read at the click, so its latest state counts.
  connect(sbBestand, &QToolButton::clicked, this,
          [this] { PrintCheckedItems(false, true, UseExtEditor1->isChecked()); });
  connect(sbPDF, &QToolButton::clicked, this, [this] { PrintCheckedItems(true, false, false); });
  connect(sbvoorbeeld, &QToolButton::clicked, this, [this] { sbVoorbeeldClick(); });
  connect(sbOpMaak, &QToolButton::clicked, this, [this] { sbOpMaakClick(); });
  connect(sbPrinterInst, &QToolButton::clicked, this, [this] {
    if (!PrinterAanwezig()) {
      // Says so, as the editor's button does, instead of doing nothing.
      platform::messages().show(platform::W("Er is geen printer geïnstalleerd"), platform::MsgKind::Information,
                                platform::mbOK, 0);
      return;
    }
    // The dialog works on the shared printer itself. Its result is not looked at: the settings are
    // applied again after a cancel too.
    QPrintDialog d(&GeselecteerdePrinter(), this);
    d.exec();
    PasPrinterInstellingenToe();
  });
  connect(sbHelp, &QToolButton::clicked, this, [] {
    HelpOnderwerp = "Dudidazadozaradaz__Overige_gegevens";
    AfdrukOmgeving().ToonHelp(HelpOnderwerp, 0);
  });
  connect(spbTerug, &QPushButton::clicked, this, [this] { ZetModalResult(1); });

  AfdrukOpen = false;
  WinPrinterLees();
  PasPrinterInstellingenToe();
  // Called by hand because toggled comes only with a change; this gives sbPrinter the state that
  // fits the box from the start.
  UseExtEditor1Click();
  LaadOpties();
}

// The editor was made with the owner, not with this dialog, so it is removed here. Deleting a null
// pointer does nothing.
TAfdrukDlg::~TAfdrukDlg() { delete rtfEdit_.data(); }

// Throws when the document has no box; the constructor makes one for each row of kVinkjes.
QCheckBox* TAfdrukDlg::Vinkje(TAfdrukDocument document) const { return vinkjes_.at(document); }

// Reads the boxes at the moment of the call; a tick changed afterwards does not reach a choice
// already handed out.
TAfdrukKeuze TAfdrukDlg::Keuze() const {
  TAfdrukKeuze k;
  for (const auto& [doc, box] : vinkjes_) k[doc] = box->isChecked();
  k.Rekenhulpen = ecbRekenhulpenOV->isChecked();
  return k;
}

void TAfdrukDlg::WaardeGewijzigd() {
  // Not left to the update: a command finishes the cell being typed in
  // before it runs, and that store (the cell's "J" again, with the focus
  // still in the grid) comes while the check of the active control runs,
  // which recalculates but runs no update. The print would read "J" and
  // take the option as off.
  OptiesInKleineLetters();
  // Comes after the lower-casing, so that what the base does with the change already meets "j" or
  // "n".
  TZylDlgForm::WaardeGewijzigd();
}

// Loads the options again at each activation, so that a change made to them outside this dialog
// shows in the grid.
void TAfdrukDlg::Activeer() {
  TZylDlgForm::Activeer();
  LaadOpties();
}

void TAfdrukDlg::LaadOpties() {
  returndata::ReturnData& rd = returndata::aangifte();
  kgAfdrukOpties->ZetCharInCel(0, 0, rd.AangifteKeuzes.get(35));
  // Only the first character goes to the cell: "nee" gives "n". An empty text stays empty, as
  // substr(0, 1) accepts it.
  kgAfdrukOpties->ZetCharInCel(0, 1, rd.AangifteTeksten.get(140).substr(0, 1));
}

void TAfdrukDlg::InitVarList() {
  TZylDlgForm::InitVarList();
  using wtAlg32::TVariabele;
  returndata::ReturnData& rd = returndata::aangifte();
  // Row 0 and row 1 must name the same elements as in LaadOpties and follow the order of the
  // labels beside the grid; otherwise a cell would show one option and store another.
  wtAlg32::KoppelKolomGridString(0, 0, kgAfdrukOpties, TVariabele::Element(rd.AangifteKeuzes, 35), 1);
  wtAlg32::KoppelKolomGridString(0, 1, kgAfdrukOpties, TVariabele::Element(rd.AangifteTeksten, 140), 40);
}

void TAfdrukDlg::UpdateOmgeving() { OptiesInKleineLetters(); }

void TAfdrukDlg::OptiesInKleineLetters() {
  // A yes/no cell stores "J" or "N"; the documents and the menu's print
  // choices read these two options as "j" and "n".
  returndata::ReturnData& rd = returndata::aangifte();
  // Lowers only a text that is exactly "J" or "N": for "J" the sum is 74 - 65 + 97 = 106, which is
  // "j". An empty text, "j" or "Ja" comes back unchanged.
  const auto klein = [](std::string t) {
    if (t == "J" || t == "N") t[0] = static_cast<char>(t[0] - 'A' + 'a');
    return t;
  };
  const std::string keuze = rd.AangifteKeuzes.get(35);
  // Stored only when it differs, so a repeated call, from WaardeGewijzigd and then UpdateOmgeving,
  // writes nothing the second time.
  if (klein(keuze) != keuze) rd.AangifteKeuzes.set(35, klein(keuze));
  const std::string tekst = rd.AangifteTeksten.get(140);
  if (klein(tekst) != tekst) rd.AangifteTeksten.set(140, klein(tekst));
}

// Only the direct way to the printer is closed while the external editor is chosen; PDF and
// preview stay open.
void TAfdrukDlg::UseExtEditor1Click() { sbPrinter->setEnabled(!UseExtEditor1->isChecked()); }

// Covers the documents and the box for the rekenhulpen. UseExtEditor1 chooses a destination, not a
// part to print, and keeps its state.
void TAfdrukDlg::ZetAlle(bool aan) {
  for (auto& [doc, box] : vinkjes_) box->setChecked(aan);
  ecbRekenhulpenOV->setChecked(aan);
}

// The active control is checked first, because an option cell may still hold typing that is not
// stored yet; when that check fails nothing is printed. A choice without any tick goes to run_ as
// it is.
void TAfdrukDlg::PrintCheckedItems(bool naarPdf, bool naarBestand, bool externeEditor) {
  if (!ControleerActieveControl()) return;
  run_.Voeruit(Keuze(), naarPdf, naarBestand, externeEditor);
  VolledigVerversen();
}

// Fills the shared selection that the preview works from. It is overwritten before the check for
// an empty choice, so the previous selection is gone also when this returns false.
bool TAfdrukDlg::VulVoorbeeldSelectie() {
  TVoorbeeldSelectie& s = VoorbeeldSelectie();
  s = TVoorbeeldSelectie{};
  for (const auto& [doc, box] : vinkjes_) s.Vlag[static_cast<std::size_t>(VoorbeeldIndex(doc))] = box->isChecked();
  s.Vlag[9] = ecbRekenhulpenOV->isChecked();
  // Huidig becomes the lowest ticked index: with 2 and 5 ticked the loop stops at 2. Index 9, the
  // rekenhulpen, is outside the loop, so that box alone leaves 0 and brings the message.
  s.Huidig = 0;
  for (int i = 1; i <= 8 && s.Huidig == 0; ++i)
    if (s.Vlag[static_cast<std::size_t>(i)]) s.Huidig = i;
  if (s.Huidig == 0) {
    platform::messages().show("Er is geen onderdeel geselecteerd om af te drukken...",
                              platform::MsgKind::Error, platform::mbOK, 0);
    return false;
  }
  return true;
}

// The order matters: finish the cell being typed in, fill the selection, then open the preview. A
// failure in either of the first two steps leaves the preview closed.
void TAfdrukDlg::sbVoorbeeldClick() {
  if (!ControleerActieveControl()) return;
  if (!VulVoorbeeldSelectie()) return;
  Doel = 0;
  DoeModaleDialoogZonderParam(voorbeeld_);
  // Emptied once the call is back, so the next click starts without the pointer of the previous
  // preview.
  voorbeeld_ = nullptr;
  VolledigVerversen();
}

// Switches off the same two groups as WisAfdrukRunVlaggen, before the dialog opens. Nothing is
// printed from here, and the active control is not checked.
void TAfdrukDlg::sbOpMaakClick() {
  // The settings dialog reads the settings as it opens (said there, once).
  ZetToonGroep(TInstellingGroep::KopTeksten, false);
  ZetToonGroep(TInstellingGroep::KantoorNaam, false);
  DoeModaleDialoogZonderParam(prIns_);
  prIns_ = nullptr;
}
