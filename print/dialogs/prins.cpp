/*
 * Builds the print settings dialog and keeps its controls, the global PrinterInstellingen record
 * and the settings file in step. The constructor makes the controls, reads the file, fills the
 * controls through LaadControls and only then connects the signals. Check boxes and grids store
 * through the bindings of InitVarList, the font list and radio groups through LeesControls; both
 * ways end in Ververs, which applies the record and refreshes what is shown. Closing writes
 * through TeBewaren, from SluitVraag or else from done, and geschreven_ keeps the second from
 * repeating the first. While laden_ is set, change handlers do nothing.
 */
#include "print/dialogs/prins.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/logfile.h"
#include "foundation/storageareas.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "print/dialogs/afdrukomgeving.h"
#include "print/dialogs/dialooggrid.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/qt/printerkeuze.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zylcheckbox.h"
#include "ui/framework/forms/formglobals.h"

using platform::qt::toQString;

namespace {

// The one key under which the storage area is asked for, chosen and stored; the calls in Ververs
// and bbWijzigAanmaakdirClick must agree on it.
const char* const kSleutel = "Afdrukinstellingen";

// A grid of one cell for a whole number of at most two digits, which is enough for the highest
// limit used here, 15.
TDialoogGrid* Getal(QWidget* ouder, const char* naam, int van, int tot) {
  auto* g = new TDialoogGrid(ouder);
  g->setObjectName(naam);
  g->MaakGetalKolom(2, van, tot, 32);
  return g;
}

TZylCheckBox* Vinkje(QWidget* ouder, const char* naam, const char* tekst) {
  auto* c = new TZylCheckBox(ouder);
  c->setText(tekst);
  c->setObjectName(naam);
  return c;
}

// The buttons get ids 0, 1, 2 and so on in the order of the texts, and LeesControls stores such an
// id in the record as it is. Reordering the texts would therefore change the meaning of existing
// settings: in the raster group "Donker" comes fourth and is stored as 3.
QButtonGroup* Radio(QGroupBox* box, const char* naam, std::initializer_list<const char*> teksten) {
  auto* groep = new QButtonGroup(box);
  groep->setObjectName(naam);
  box->setObjectName(naam);
  auto* l = new QHBoxLayout(box);
  int id = 0;
  for (const char* t : teksten) {
    auto* r = new QRadioButton(t, box);
    r->setObjectName(QString("%1_%2").arg(naam).arg(id));
    groep->addButton(r, id++);
    l->addWidget(r);
  }
  return groep;
}

QFont FontVan(const TLettertype& l) {
  QFont f(toQString(l.Naam));
  // Qt accepts only point sizes above zero, so a size of 0 or less from the settings becomes 1.
  f.setPointSize(std::max(l.Grootte, 1));
  f.setBold(l.Vet);
  f.setItalic(l.Cursief);
  f.setUnderline(l.Onderstreept);
  return f;
}

bool MapBruikbaar(const std::string& map) {
  return !map.empty() && wtAlg32::OpslaggebiedBestaat(map);
}

}  // namespace

TfrmPrIns::TfrmPrIns(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  setObjectName("frmPrIns");
  setWindowTitle("Afdrukinstellingen");
  setWindowFlag(Qt::Tool);
  resize(642, 440);
  auto* g = new QGridLayout(this);
  // Enters each group in groepen_, the map through which Ververs shows or hides it. A group that
  // is not entered there is never hidden by ToonGroep.
  const auto groep = [this](TInstellingGroep soort, const char* naam, const char* titel) {
    auto* box = new QGroupBox(titel, this);
    box->setObjectName(naam);
    groepen_[soort] = box;
    return box;
  };

  cbWysiwyg = Vinkje(this, "cbWysiwyg", "De papierafmetingen van de printer gebruiken");
  g->addWidget(cbWysiwyg, 0, 0, 1, 2);

  QGroupBox* font = groep(TInstellingGroep::Lettertype, "grpLettertype", "Lettertype");
  cmBxLettertype = new QComboBox(font);
  cmBxLettertype->setObjectName("cmBxLettertype");
  (new QVBoxLayout(font))->addWidget(cmBxLettertype);
  g->addWidget(font, 1, 0);

  QGroupBox* marges = new QGroupBox("Marges", this);
  auto* ml = new QGridLayout(marges);
  // Each margin gets a widget of its own, so that one margin can be hidden while the others stay
  // in the shared box.
  const auto marge = [&](TInstellingGroep soort, const char* naam, const char* titel, int tot, int rij) {
    auto* w = new QWidget(marges);
    w->setObjectName(QString("grp") + naam);
    groepen_[soort] = w;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(titel, w));
    TDialoogGrid* s = Getal(w, naam, 0, tot);
    l->addWidget(s);
    ml->addWidget(w, rij, 0);
    return s;
  };
  kgLinkerM = marge(TInstellingGroep::LinkerMarge, "kgLinkerM", "Linkermarge", 15, 0);
  kgBovenM = marge(TInstellingGroep::BovenMarge, "kgBovenM", "Bovenmarge", 10, 1);
  kgOnderM = marge(TInstellingGroep::OnderMarge, "kgOnderM", "Ondermarge", 10, 2);
  g->addWidget(marges, 2, 0);

  QGroupBox* valuta = groep(TInstellingGroep::Valuta, "grpValuta", "Valutateken");
  // Radio gives its box a new object name and its own layout. The inner box takes those, so the
  // outer one keeps the name grpValuta and its title; the line and raster groups are built the
  // same way.
  auto* valutaBox = new QGroupBox(valuta);
  ergValuta = Radio(valutaBox, "ergValuta", {"Niet", "Letter", "Symbool"});
  (new QVBoxLayout(valuta))->addWidget(valutaBox);
  g->addWidget(valuta, 3, 0);

  QGroupBox* nul = groep(TInstellingGroep::NulBedragen, "grpNulAfdruk", "");
  cbNulAfdruk = Vinkje(nul, "cbNulAfdruk", "Druk nul af");
  (new QVBoxLayout(nul))->addWidget(cbNulAfdruk);
  g->addWidget(nul, 4, 0);
  QGroupBox* kantoor = groep(TInstellingGroep::KantoorNaam, "grpKantNaam", "");
  cbKantNaam = Vinkje(kantoor, "cbKantNaam", "Kantoornaam boven rapport");
  (new QVBoxLayout(kantoor))->addWidget(cbKantNaam);
  g->addWidget(kantoor, 5, 0);
  QGroupBox* nihil = groep(TInstellingGroep::NihilTekst, "grpNihilPrint", "");
  cbNihilPrint = Vinkje(nihil, "cbNihilPrint", "Tekst \"NIHIL\" afdrukken");
  (new QVBoxLayout(nihil))->addWidget(cbNihilPrint);
  g->addWidget(nihil, 6, 0);

  QGroupBox* lijnen = groep(TInstellingGroep::Lijnen, "grpLijnen", "Lijnen");
  auto* lijnenBox = new QGroupBox(lijnen);
  ergLijnen = Radio(lijnenBox, "ergLijnen", {"Geen", "Dun", "Vet"});
  (new QVBoxLayout(lijnen))->addWidget(lijnenBox);
  g->addWidget(lijnen, 1, 1);
  QGroupBox* afln = groep(TInstellingGroep::LijnenOnderTotalen, "grpAfln", "Lijnen onder totalen");
  auto* aflnBox = new QGroupBox(afln);
  ErgAfln = Radio(aflnBox, "ErgAfln", {"Geen", "Dun", "Vet"});
  (new QVBoxLayout(afln))->addWidget(aflnBox);
  g->addWidget(afln, 2, 1);
  QGroupBox* raster = groep(TInstellingGroep::Raster, "grpRaster", "Raster op aangiftebiljet");
  auto* rasterBox = new QGroupBox(raster);
  ergRaster = Radio(rasterBox, "ergRaster", {"Geen", "Licht", "Normaal", "Donker"});
  (new QVBoxLayout(raster))->addWidget(rasterBox);
  g->addWidget(raster, 3, 1);

  QGroupBox* koppen = groep(TInstellingGroep::KopTeksten, "grpKopjeRappIB",
                            "Kopje boven rapport en Jaarrekening");
  kgKopjeRappIB = new TDialoogGrid(koppen);
  kgKopjeRappIB->setObjectName("kgKopjeRappIB");
  // Row 0 holds the heading RKopIB and row 1 RKopVB, each of at most 40 characters, the same limit
  // as in the bindings of InitVarList.
  kgKopjeRappIB->MaakTekstKolom(2, 40, 280);
  (new QVBoxLayout(koppen))->addWidget(kgKopjeRappIB);
  g->addWidget(koppen, 4, 1, 3, 1);

  auto* niveaus = new QGroupBox("Grootte", this);
  auto* nl = new QGridLayout(niveaus);
  int rij = 0;
  // The rows' parts are lined up below each other once all are made.
  std::vector<QLabel*> titels;
  std::vector<QWidget*> vinkjes;
  QHBoxLayout* zonderVinkjes = nullptr;
  // Makes one row: title, size box, check boxes if any, and sample label. Without a name for vet
  // the three check box pointers stay null, and LaadControls and LeesControls test k.Vet to
  // recognise such a row. The label comes back through the reference, the other controls in the
  // result.
  const auto niveau = [&](TInstellingGroep soort, const char* groepNaam, const char* titel,
                          const char* grootte, const char* vet, const char* cursief,
                          const char* onder, const char* voorbeeld, QLabel*& label) {
    auto* w = new QWidget(niveaus);
    w->setObjectName(groepNaam);
    groepen_[soort] = w;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    titels.push_back(new QLabel(titel, w));
    l->addWidget(titels.back());
    TKopControls k{};
    k.Grootte = Getal(w, grootte, 6, 14);
    l->addWidget(k.Grootte);
    if (vet) {
      k.Vet = Vinkje(w, vet, "Vet");
      k.Cursief = Vinkje(w, cursief, "Cursief");
      k.Onderstreept = Vinkje(w, onder, "Onderstreept");
      for (QWidget* v : {static_cast<QWidget*>(k.Vet), static_cast<QWidget*>(k.Cursief),
                         static_cast<QWidget*>(k.Onderstreept)}) {
        l->addWidget(v);
        vinkjes.push_back(v);
      }
    } else {
      zonderVinkjes = l;
    }
    label = new QLabel("\"voorbeeld\" ", w);
    label->setObjectName(voorbeeld);
    l->addWidget(label);
    nl->addWidget(w, rij++, 0);
    return k;
  };
  standaard_ = niveau(TInstellingGroep::StandaardGrootte, "grpStandaard", "Standaardtekst",
                      "kgStandaardGrootte", nullptr, nullptr, nullptr, "LstandaardVB", LstandaardVB);
  kop1_ = niveau(TInstellingGroep::Kop1, "grpKop1", "Kopjes boven vragen bijlage / rapport",
                 "kgKop1Grootte", "cbKop1Vet", "cbKop1Cursief", "cbKop1Onderstreept", "LKop1VB",
                 LKop1VB);
  kop2_ = niveau(TInstellingGroep::Kop2, "grpKop2", "Kopjes boven vragen aangiftebiljet",
                 "kgKop2Grootte", "cbKop2vet", "cbKop2Cursief", "cbKop2Onderstreept", "Lkop2VB",
                 Lkop2VB);
  subKop_ = niveau(TInstellingGroep::SubKop, "grpSubKop", "Kop hoofdonderdelen bijlage / rapport",
                   "kgSubKopGrootte", "cbSubKopVet", "cbSubKopCursief", "cbSubKopOnderstreept",
                   "LSubKopVB", LSubKopVB);
  cbSubKopKapitaal = Vinkje(groepen_[TInstellingGroep::SubKop], "cbSubKopKapitaal", "Kapitaal");
  cbSubKopRechts = Vinkje(groepen_[TInstellingGroep::SubKop], "cbSubKopRechts", "Rechts plaatsen");
  // Added after niveau has finished the row, so these two stand to the right of the sample label.
  groepen_[TInstellingGroep::SubKop]->layout()->addWidget(cbSubKopKapitaal);
  groepen_[TInstellingGroep::SubKop]->layout()->addWidget(cbSubKopRechts);
  paginaKop_ = niveau(TInstellingGroep::PaginaKop, "grpPaginaKop", "Paginahoofd",
                      "kgPaginaKopGrootte", "cbPaginaKopVet", "cbPaginaKopCursief",
                      "cbPaginakopOnderstreept", "LPaginaKopVB", LPaginaKopVB);
  // Every row's size box and check boxes in the same columns: the titles
  // as wide as the widest, the check boxes as wide as the widest, and the
  // row without check boxes keeps their room free.
  int titelBreedte = 0, vinkBreedte = 0;
  for (QLabel* t : titels) titelBreedte = std::max(titelBreedte, t->sizeHint().width());
  for (QLabel* t : titels) t->setFixedWidth(titelBreedte);
  for (QWidget* v : vinkjes) vinkBreedte = std::max(vinkBreedte, v->sizeHint().width());
  for (QWidget* v : vinkjes) v->setFixedWidth(vinkBreedte);
  // These two are left out of vinkjes: they exist in one row only, and their longer texts would
  // otherwise widen the check boxes of every row.
  for (QWidget* v : {static_cast<QWidget*>(cbSubKopKapitaal), static_cast<QWidget*>(cbSubKopRechts)}) v->setFixedWidth(v->sizeHint().width());
  // Index 2 lies between the size box (1) and the sample label (2). With check boxes 90 wide and a
  // spacing of 6 the gap is 3 * 90 + 3 * 6 = 288. spacing() can be negative when the style sets no
  // single value, hence the lower bound of 0.
  if (zonderVinkjes) zonderVinkjes->insertSpacing(2, 3 * vinkBreedte + 3 * std::max(zonderVinkjes->spacing(), 0));
  // The stretch takes up the spare width at the end of each row, so the columns stay aligned at
  // the left. It has to come after the last widget is added, including the two extra check boxes.
  for (auto& [soort, w] : groepen_)
    if (w->parentWidget() == niveaus)
      if (auto* rijLayout = qobject_cast<QHBoxLayout*>(w->layout())) rijLayout->addStretch(1);
  g->addWidget(niveaus, 7, 0, 1, 2);

  LKopOpslaggebied = new QLabel(this);
  LKopOpslaggebied->setObjectName("LKopOpslaggebied");
  Lopslaggebied = new QLabel(this);
  Lopslaggebied->setObjectName("Lopslaggebied");
  bbWijzigAanmaakdir = new QPushButton("&Opslaggebied wijzigen...", this);
  bbWijzigAanmaakdir->setObjectName("bbWijzigAanmaakdir");
  bbOpen = new QPushButton("Ophalen uit ander bestand", this);
  bbOpen->setObjectName("bbOpen");
  bbOpen->setToolTip("Afdrukinstellingen in bestand openen");
  bbHelp = new QPushButton("&Help", this);
  bbHelp->setObjectName("bbHelp");
  bbClose = new QPushButton("&Sluiten", this);
  bbClose->setObjectName("bbClose");
  auto* onder = new QGridLayout;
  onder->addWidget(LKopOpslaggebied, 0, 0, 1, 2);
  onder->addWidget(Lopslaggebied, 1, 0, 1, 2);
  onder->addWidget(bbWijzigAanmaakdir, 2, 0);
  onder->addWidget(bbOpen, 2, 1);
  onder->addWidget(bbHelp, 2, 2);
  onder->addWidget(bbClose, 2, 3);
  g->addLayout(onder, 8, 0, 1, 2);

  // Start: the settings (read here, once: a file that cannot be read is
  // said in one box), the printer's fonts and the font check.
  const bool gelezen = WinPrinterLees();
  // The list must be filled before LaadControls, which looks up the font of the record in it.
  for (const std::string& f : BeschikbareLettertypen()) cmBxLettertype->addItem(toQString(f));
  if (!ControleerFont()) {
    // The end is set from the event loop, once the constructor has returned and the dialog can be
    // running. startMislukt_ makes SluitVraag and done skip the writing, so a failed start leaves
    // the file alone.
    startMislukt_ = true;
    QTimer::singleShot(0, this, [this] { ZetModalResult(2); });
  }
  LaadControls();
  if (gelezen) AlsGelezen();
  else OnleesbaarGelezen(PrinterMap + PrinterBestandsnaam);

  const auto gewijzigd = [this] {
    // LaadControls changes the font list too, and that is not a choice of the user.
    if (laden_) return;
    LeesControls();
    Ververs();
  };
  // The check boxes and the grids store through their binding; the
  // update cycle then runs Ververs (UpdateOmgeving).
  connect(cmBxLettertype, &QComboBox::currentTextChanged, this, gewijzigd);
  // The font shown chosen from the list, the stand-in too: the user's
  // choice from now on, written as the dialog ends.
  connect(cmBxLettertype, &QComboBox::activated, this, [this, gewijzigd] {
    if (laden_) return;
    gewijzigd();
    // The activated signal also comes when the user picks the item already shown, which
    // currentTextChanged does not report. The comparison admits only a name the record holds in
    // full: one that LeesControls cut at 40 characters differs and is not passed on.
    if (cmBxLettertype->currentText() == toQString(PrinterInstellingen.HetFont)) LettertypeGekozen();
  });
  for (QButtonGroup* b : {ergLijnen, ErgAfln, ergRaster})
    connect(b, &QButtonGroup::idClicked, this, gewijzigd);
  // idClicked comes from a click and not from setChecked, so loading the controls asks no
  // question. The choice is stored first; the question that follows concerns only the wider
  // currency setting.
  connect(ergValuta, &QButtonGroup::idClicked, this, [this, gewijzigd](int id) {
    gewijzigd();
    ergValutaClick(id);
  });
  connect(bbWijzigAanmaakdir, &QPushButton::clicked, this, [this] { bbWijzigAanmaakdirClick(); });
  connect(bbOpen, &QPushButton::clicked, this, [this] { bbOpenClick(); });
  connect(bbHelp, &QPushButton::clicked, this, [] { AfdrukOmgeving().ToonHelp({}, 2013); });
  connect(bbClose, &QPushButton::clicked, this, [this] { ZetModalResult(1); });
  Ververs();
  startFase_ = false;
}

void TfrmPrIns::showEvent(QShowEvent* e) {
  // The base form handles the event first; the refresh then shows the record as it is at the
  // moment of showing.
  TZylDlgForm::showEvent(e);
  Ververs();
}

// Lets ControleerLettertype check a copy of the font name and passes on the name left in that
// copy. The constructor treats false as a failed start; the later callers ignore the result and go
// on with the dialog.
bool TfrmPrIns::ControleerFont() {
  std::vector<std::string> fonts = BeschikbareLettertypen();
  std::string naam = PrinterInstellingen.HetFont;
  if (!ControleerLettertype(fonts, naam, PrinterInstellingen.HetFont)) return false;
  // Used and shown; the file keeps its own font until the user chooses one.
  ZetLettertypeInvulling(naam);
  return true;
}

void TfrmPrIns::LaadControls() {
  // Setting the font list emits currentTextChanged at once. Without this flag gewijzigd would then
  // run LeesControls while the radio groups still show their former choice, and write that over
  // the values still to be loaded from the same record.
  laden_ = true;
  const TPrinterInstellingen& p = PrinterInstellingen;
  // Only 1 counts as on here, while the other check boxes take any value but 0 as on. A stored 2
  // is shown unchecked and stays 2 as long as the user leaves the box alone.
  cbWysiwyg->setChecked(p.Wysiwyg == 1);
  const int f = cmBxLettertype->findText(toQString(p.HetFont));
  if (f >= 0) cmBxLettertype->setCurrentIndex(f);
  else cmBxLettertype->setEditText(toQString(p.HetFont));
  kgLinkerM->ZetIntegerInCel(0, 0, p.LinkerM);
  kgBovenM->ZetIntegerInCel(0, 0, p.BovenM);
  kgOnderM->ZetIntegerInCel(0, 0, p.OnderM);
  // button() gives null for a number without a button, such as 3 in this group with ids 0 to 2, so
  // the pointer is tested before use.
  if (QAbstractButton* b = ergValuta->button(p.ValSymAfdruk)) b->setChecked(true);
  cbNulAfdruk->setChecked(p.NulAfdruk != 0);
  cbKantNaam->setChecked(p.KantNaamErboven != 0);
  cbNihilPrint->setChecked(p.Nihilprint != 0);
  if (QAbstractButton* b = ergLijnen->button(p.LijnSoort)) b->setChecked(true);
  if (QAbstractButton* b = ErgAfln->button(p.LijnOnderGetal)) b->setChecked(true);
  if (QAbstractButton* b = ergRaster->button(p.RasterZ)) b->setChecked(true);
  // The grid cells are bound to kopIB_ and kopVB_ and not to the record itself, so these must
  // follow the record before the cells are filled.
  kopIB_.set(p.RKopIB);
  kopVB_.set(p.RKopVB);
  kgKopjeRappIB->ZetTekstInCel(0, 0, kopIB_.get());
  kgKopjeRappIB->ZetTekstInCel(0, 1, kopVB_.get());
  const auto kop = [](const TKopControls& k, int gr, int vet, int cursief, int onder) {
    k.Grootte->ZetIntegerInCel(0, 0, gr);
    if (k.Vet) {
      k.Vet->setChecked(vet != 0);
      k.Cursief->setChecked(cursief != 0);
      k.Onderstreept->setChecked(onder != 0);
    }
  };
  // The zeros are ignored, since this row has no check boxes.
  kop(standaard_, p.StandaardGr, 0, 0, 0);
  kop(kop1_, p.Kop1Gr, p.Kop1Vet, p.Kop1Cursief, p.Kop1Onderstreept);
  kop(kop2_, p.Kop2Gr, p.Kop2Vet, p.Kop2Cursief, p.Kop2Onderstreept);
  kop(subKop_, p.SubKopGr, p.SubKopVet, p.SubKopCursief, p.SubKopOnderstreept);
  kop(paginaKop_, p.PaginaKopGr, p.PaginaKopVet, p.PaginaKopCursief, p.PaginaKopOnderstreept);
  cbSubKopKapitaal->setChecked(p.SubKopKapitaal != 0);
  cbSubKopRechts->setChecked(p.SubKopRechts != 0);
  // Taken after the font has been set: LeesControls stores a font only when the list shows
  // something other than this.
  getoondLettertype_ = cmBxLettertype->currentText();
  laden_ = false;
}

void TfrmPrIns::LeesControls() {
  TPrinterInstellingen& p = PrinterInstellingen;
  // Only what the user set otherwise than it was shown: a value a control
  // cannot show as the file holds it (a 2 for "on", a font the list does
  // not hold) stays as read.
  const auto vink = [](const QAbstractButton* c, std::int32_t& waarde) {
    if (c->isChecked() != (waarde != 0)) waarde = c->isChecked() ? 1 : 0;
  };
  if (cbWysiwyg->isChecked() != (p.Wysiwyg == 1)) p.Wysiwyg = cbWysiwyg->isChecked() ? 1 : 0;
  const QString font = cmBxLettertype->currentText();
  if (!font.isEmpty() && font != getoondLettertype_) {
    // The record takes at most 40 characters of the converted name. The full name is remembered
    // below, so a name that was cut is not seen as a new choice at the next call.
    p.HetFont = platform::qt::fromQString(font).substr(0, 40);
    getoondLettertype_ = font;
  }
  // checkedId() is -1 while no button is checked; the value read from the file then stays.
  if (ergValuta->checkedId() >= 0) p.ValSymAfdruk = ergValuta->checkedId();
  vink(cbNulAfdruk, p.NulAfdruk);
  vink(cbKantNaam, p.KantNaamErboven);
  vink(cbNihilPrint, p.Nihilprint);
  if (ergLijnen->checkedId() >= 0) p.LijnSoort = ergLijnen->checkedId();
  if (ErgAfln->checkedId() >= 0) p.LijnOnderGetal = ErgAfln->checkedId();
  if (ergRaster->checkedId() >= 0) p.RasterZ = ergRaster->checkedId();
  // The grids' cells store into the record (and the heading texts) through
  // their binding.
  p.RKopIB = kopIB_.get();
  p.RKopVB = kopVB_.get();
  // The size parameter has no name because the size grids store through their binding. The null
  // pointers passed for standaard_ are never followed, as that row has no k.Vet.
  const auto kop = [&vink](const TKopControls& k, std::int32_t&, std::int32_t* vet, std::int32_t* cursief,
                           std::int32_t* onder) {
    if (k.Vet) {
      vink(k.Vet, *vet);
      vink(k.Cursief, *cursief);
      vink(k.Onderstreept, *onder);
    }
  };
  kop(standaard_, p.StandaardGr, nullptr, nullptr, nullptr);
  kop(kop1_, p.Kop1Gr, &p.Kop1Vet, &p.Kop1Cursief, &p.Kop1Onderstreept);
  kop(kop2_, p.Kop2Gr, &p.Kop2Vet, &p.Kop2Cursief, &p.Kop2Onderstreept);
  kop(subKop_, p.SubKopGr, &p.SubKopVet, &p.SubKopCursief, &p.SubKopOnderstreept);
  kop(paginaKop_, p.PaginaKopGr, &p.PaginaKopVet, &p.PaginaKopCursief, &p.PaginaKopOnderstreept);
  vink(cbSubKopKapitaal, p.SubKopKapitaal);
  vink(cbSubKopRechts, p.SubKopRechts);
}

void TfrmPrIns::Ververs() {
  // The record is applied first, before the sample labels below take over the global fonts.
  PasPrinterInstellingenToe();
  for (auto& [soort, w] : groepen_) w->setVisible(ToonGroep(soort));
  // setVisible on a hidden window records the wish; isHidden() tells it.
  LstandaardVB->setFont(FontVan(StandaardFont));
  LKop1VB->setFont(FontVan(Kop1Font));
  Lkop2VB->setFont(FontVan(Kop2Font));
  LSubKopVB->setFont(FontVan(SubKopFont));
  LPaginaKopVB->setFont(FontVan(PaginaKopFont));
  LSubKopVB->setText(cbSubKopKapitaal->isChecked() ? "\"VOORBEELD\" " : "\"voorbeeld\" ");
  LKopOpslaggebied->setText(toQString("Bestand afdrukinstellingen (" + PrinterBestandsnaam + ")"));
  // With a network setting the folder holds for all users, so it is not shown and the button to
  // change it is disabled.
  if (AfdrukOmgeving().NetwerkInstelling(kSleutel)) {
    Lopslaggebied->setText("Instelling geldt voor alle gebruikers");
    Lopslaggebied->setProperty("stijl", "attentie");
    bbWijzigAanmaakdir->setEnabled(false);
  } else {
    // Fails for an empty folder name as well as for a folder that no longer exists; in both cases
    // the user is asked to choose one.
    if (MapBruikbaar(PrinterMap)) {
      Lopslaggebied->setText(QString::fromStdString(PrinterMap));
      Lopslaggebied->setProperty("stijl", "info");
    } else {
      Lopslaggebied->setText("Klik op Opslaggebied wijzigen om een opslaggebied te kiezen");
      Lopslaggebied->setProperty("stijl", "attentie");
    }
    bbWijzigAanmaakdir->setEnabled(true);
  }
  HelpOnderwerp = "Opmaak_lettertypen";
}

// Asks only when the choice and the wider currency setting disagree: sign 1 or 2 while that
// setting is off, or 0 while it is on. Going from 1 to 2 with the setting on asks nothing. Any
// answer but yes leaves the wider setting as it was; the choice for printing has been stored
// already.
void TfrmPrIns::ergValutaClick(int keuze) {
  // Nothing is asked while the constructor is still running.
  if (startFase_) return;
  TAfdrukOmgeving& o = AfdrukOmgeving();
  const bool aan = o.EenvoudigValutaSymbool();
  if ((keuze == 1 || keuze == 2) && !aan) {
    if (platform::messages().show("Ook voor de schermweergave en aanbiedingsbrieven \r\n"
                                  "het gekozen valutateken gebruiken?",
                                  platform::MsgKind::Confirmation, platform::mbYesNo,
                                  0) == platform::mrYes)
      o.SetEenvoudigValutaSymbool(true);
  } else if (keuze == 0 && aan) {
    if (platform::messages().show("Ook voor de schermweergave en aanbiedingsbrieven \r\n"
                                  "geen valutateken meer gebruiken?",
                                  platform::MsgKind::Confirmation, platform::mbYesNo,
                                  0) == platform::mrYes)
      o.SetEenvoudigValutaSymbool(false);
  }
}

void TfrmPrIns::bbWijzigAanmaakdirClick() {
  TTermijn termijn;
  // The active control must be accepted before the settings are read from the dialog; if it is
  // refused, nothing changes.
  if (!ControleerActieveControl()) return;
  LeesControls();
  TAfdrukOmgeving& o = AfdrukOmgeving();
  const std::string oud = PrinterMap;
  // Nothing is written before the last question is answered: neither the
  // settings nor the user's setting of the area; the same folder, or a
  // question cancelled (or ended by the system), changes nothing.
  std::string nieuw = o.KiesOpslaggebied(kSleutel, "Opslaggebied afdrukinstellingen");
  if (nieuw.empty()) return;
  // The file name is appended directly to the folder, so "/data/print" has to become
  // "/data/print/".
  if (nieuw.back() != '/') nieuw += '/';
  if (wtAlg32::IsZelfdePad(nieuw, oud)) return;
  std::error_code ec;
  // Besides -1, k is 0 for using the file found there and 1 for overwriting it. Any other answer
  // ends the method before something has been changed.
  int k = -1;  // the new area holds no settings file
  // With ec the test does not throw; a folder that cannot be examined counts as one without a
  // settings file.
  if (std::filesystem::exists(std::filesystem::path(nieuw + PrinterBestandsnaam), ec)) {
    k = o.MaakKeuzeUitTekst(
        "In het gekozen opslaggebied is een bestand met printerinstellingen aanwezig",
        "Wat wilt u met dit bestand doen?",
        {"Openen en deze printerinstellingen gebruiken", "Overschrijven met de huidige instellingen"});
    if (k != 0 && k != 1) return;
  }
  // Chosen: the user's setting names the new area.
  o.ZetOpslaggebied(kSleutel, nieuw);
  // The area is left: what was set here goes to its file first, by the
  // dialog's own rule.
  std::string waarom;
  // Has to come before PrinterMap changes, or the settings would no longer go to the old area. A
  // failure is reported but does not stop the move.
  if (!TeBewaren(termijn, waarom)) wtAlg32::FoutMelding(waarom, false);
  PrinterMap = nieuw;
  if (k == 0) {
    // Reading replaces the current settings by those of the new area. The font is checked again
    // only after a successful read, since the other file can name another font.
    const bool gelezen = WinPrinterLees();
    if (gelezen) ControleerFont();
    if (gelezen) AlsGelezen();
    else OnleesbaarGelezen(PrinterMap + PrinterBestandsnaam);
  } else if (k == 1) {
    try {
      // AlsGelezen is reached only when the write raised no exception. After a failed write the
      // settings are treated as in the branch without a file, so they are still due when the
      // dialog ends.
      SchrijfPrinterBestand(termijn, true);
      AlsGelezen();
    } catch (const std::exception& e) {
      platform::messages().show(std::string("Fout bij opslag afdrukinstellingen:\r\n") + e.what(),
                                platform::MsgKind::Error, platform::mbOK, 0);
      NietsGelezen();
    }
  } else {
    // What is set goes to the new area when the dialog ends.
    NietsGelezen();
  }
  // Needed after every branch, because the record may now hold other values than the controls
  // show.
  LaadControls();
  VolledigVerversen();
  Ververs();
}

// Takes over the settings of another file without moving to it. The reading routine gets no path
// and works from PrinterMap and PrinterBestandsnaam, so these point to the chosen file for a
// moment and are put back afterwards.
void TfrmPrIns::bbOpenClick() {
  const std::string naam = PrinterBestandsnaam;
  const std::string map = PrinterMap;
  const std::string gekozen = AfdrukOmgeving().KiesBestand("Afdrukinstellingen", PrinterMap);
  std::error_code ec;
  if (!gekozen.empty() && std::filesystem::exists(std::filesystem::path(gekozen), ec)) {
    // Splits the path after its last slash: "/a/b/c.ini" gives the folder "/a/b/" and the name
    // "c.ini". Without a slash the folder is empty and the whole text is the name.
    const std::size_t p = gekozen.find_last_of('/');
    PrinterMap = p == std::string::npos ? std::string() : gekozen.substr(0, p + 1);
    PrinterBestandsnaam = p == std::string::npos ? gekozen : gekozen.substr(p + 1);
    try {
      LeesPrinterBestand();
      ControleerFont();
    } catch (const std::exception& e) {
      platform::messages().show(std::string("Fout bij inlezen afdrukinstellingen:\r\n") + e.what(),
                                platform::MsgKind::Error, platform::mbOK, 0);
    }
  }
  // Reached after a cancelled choice and after a reading error as well, so later writes go to the
  // dialog's own file again.
  PrinterBestandsnaam = naam;
  PrinterMap = map;
  LaadControls();
  VolledigVerversen();
  Ververs();
}

// Gives null for a group without a size box; the caller has to test for that.
TDialoogGrid* TfrmPrIns::GrootteGrid(TInstellingGroep niveau) const {
  switch (niveau) {
    case TInstellingGroep::StandaardGrootte: return standaard_.Grootte;
    case TInstellingGroep::Kop1: return kop1_.Grootte;
    case TInstellingGroep::Kop2: return kop2_.Grootte;
    case TInstellingGroep::SubKop: return subKop_.Grootte;
    case TInstellingGroep::PaginaKop: return paginaKop_.Grootte;
    default: return nullptr;
  }
}

// Binds the check boxes and grid cells to the fields of the global record, so an edit lands there
// without LeesControls. The font list and the radio groups have no binding and depend on the
// signals connected in the constructor.
void TfrmPrIns::InitVarList() {
  TZylDlgForm::InitVarList();
  using wtAlg32::KoppelCheckBoxInteger;
  using wtAlg32::KoppelKolomGridInteger;
  using wtAlg32::TVariabele;
  TPrinterInstellingen& p = PrinterInstellingen;
  // In the order of the dialog: the binding order is the tab order.
  KoppelCheckBoxInteger(cbWysiwyg, TVariabele::Van(p.Wysiwyg));
  KoppelKolomGridInteger(0, 0, kgLinkerM, TVariabele::Van(p.LinkerM));
  KoppelKolomGridInteger(0, 0, kgBovenM, TVariabele::Van(p.BovenM));
  KoppelKolomGridInteger(0, 0, kgOnderM, TVariabele::Van(p.OnderM));
  KoppelCheckBoxInteger(cbNulAfdruk, TVariabele::Van(p.NulAfdruk));
  KoppelCheckBoxInteger(cbKantNaam, TVariabele::Van(p.KantNaamErboven));
  KoppelCheckBoxInteger(cbNihilPrint, TVariabele::Van(p.Nihilprint));
  // The headings are bound through these two texts; UpdateOmgeving and LeesControls copy them back
  // into the record.
  kopIB_.set(p.RKopIB);
  kopVB_.set(p.RKopVB);
  wtAlg32::KoppelKolomGridString(0, 0, kgKopjeRappIB, TVariabele::Van(kopIB_), 40);
  wtAlg32::KoppelKolomGridString(0, 1, kgKopjeRappIB, TVariabele::Van(kopVB_), 40);
  // Bound apart from the other rows: the kop helper below also binds three check boxes, which this
  // row does not have.
  KoppelKolomGridInteger(0, 0, standaard_.Grootte, TVariabele::Van(p.StandaardGr));
  const auto kop = [](const TKopControls& k, std::int32_t& gr, std::int32_t& vet, std::int32_t& cursief,
                      std::int32_t& onder) {
    KoppelKolomGridInteger(0, 0, k.Grootte, TVariabele::Van(gr));
    KoppelCheckBoxInteger(k.Vet, TVariabele::Van(vet));
    KoppelCheckBoxInteger(k.Cursief, TVariabele::Van(cursief));
    KoppelCheckBoxInteger(k.Onderstreept, TVariabele::Van(onder));
  };
  kop(kop1_, p.Kop1Gr, p.Kop1Vet, p.Kop1Cursief, p.Kop1Onderstreept);
  kop(kop2_, p.Kop2Gr, p.Kop2Vet, p.Kop2Cursief, p.Kop2Onderstreept);
  kop(subKop_, p.SubKopGr, p.SubKopVet, p.SubKopCursief, p.SubKopOnderstreept);
  KoppelCheckBoxInteger(cbSubKopKapitaal, TVariabele::Van(p.SubKopKapitaal));
  KoppelCheckBoxInteger(cbSubKopRechts, TVariabele::Van(p.SubKopRechts));
  kop(paginaKop_, p.PaginaKopGr, p.PaginaKopVet, p.PaginaKopCursief, p.PaginaKopOnderstreept);
}

// The headings must be copied before Ververs, since that applies the record. During LaadControls
// nothing may be copied, as the controls are then only partly filled.
void TfrmPrIns::UpdateOmgeving() {
  if (laden_) return;
  PrinterInstellingen.RKopIB = kopIB_.get();
  PrinterInstellingen.RKopVB = kopVB_.get();
  Ververs();
}

bool TfrmPrIns::SluitVraag() {
  // The button, Esc and the window frame ask here, after the cell being
  // typed in was stored: a refused write keeps the dialog open with what
  // was set, unless the user closes it anyway.
  if (!geschreven_ && !startMislukt_) {
    TTermijn termijn;
    std::string waarom;
    if (!TeBewaren(termijn, waarom)) {
      const int knop = platform::messages().show(
          waarom + "\r\n\r\nHet venster blijft open met wat u hebt ingesteld; u kunt een ander opslaggebied "
                   "kiezen. Toch sluiten zonder op te slaan?",
          platform::MsgKind::Error, platform::mbYesNo, 0, "", platform::mrNo);
      if (knop != platform::mrYes) return false;
    }
    // Also set when the user closes without saving, so that done does not try the refused write
    // again.
    geschreven_ = true;
  }
  // The base form can still keep the dialog open after the settings were written; later changes
  // then need a new write.
  if (TZylDlgForm::SluitVraag()) return true;
  geschreven_ = false;  // still open: written again when it closes
  return false;
}

// Gives the settings as text, one line per key: key A with text 1 becomes "A=1" and a line break.
std::string TfrmPrIns::GetoondeTekst() const {
  std::string t;
  for (const auto& [sleutel, tekst] : PrinterSleutels()) t += sleutel + '=' + tekst + '\n';
  return t;
}

// Returns true when the file needs no writing or was written, false with the reason in waarom when
// replacing it was refused or the write failed. The callers decide what a failure means:
// SluitVraag can keep the dialog open, done can only report it. AlsGelezen follows a successful
// write only.
bool TfrmPrIns::TeBewaren(TTermijn& termijn, std::string& waarom) {
  switch (Bewaren()) {
    case TBewaren::Niets:
      return true;
    case TBewaren::Geweigerd:
      waarom = "Fout bij opslag afdrukinstellingen:\r\n" + NietVervangen();
      return false;
    case TBewaren::Schrijven:
      break;
  }
  if (!WinPrinterSchrijf(termijn, &waarom)) return false;
  AlsGelezen();
  return true;
}

void TfrmPrIns::done(int resultaat) {
  TTermijn termijn;
  // Every way of closing ends here; one without the close query writes
  // here, once the dialog has ended: its end takes the cell being typed in.
  // An end without storing (the program's end by the system) writes nothing.
  TZylDlgForm::done(resultaat);
  if (!geschreven_ && !startMislukt_ && !EindigtZonderBewaren()) {
    // Set before the attempt, so a failed write is reported once and not tried again if done is
    // called a second time.
    geschreven_ = true;
    std::string waarom;
    if (!TeBewaren(termijn, waarom)) wtAlg32::FoutMelding(waarom, false);
  }
}
