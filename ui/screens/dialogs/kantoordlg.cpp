#include "ui/screens/dialogs/kantoordlg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "foundation/gui/screen.h"
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/paths.h"
#include "foundation/settingspair.h"
#include "foundation/sharedfile.h"
#include "foundation/storageareas.h"
#include "foundation/texts.h"
#include "foundation/valuekinds.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "ui/controls/grid/kolomgrid.h"
#include "ui/controls/pathlabel.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zyllabel.h"
#include "ui/controls/zylpanel.h"
#include "ui/framework/dialogs/dirdlg.h"
#include "ui/framework/forms/kleurschema.h"
#include "ui/framework/forms/opmaak.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/helpviewer.h"
#include "ui/screens/main/erfmain.h"

namespace {

using G = returndata::TKantoorGegevens;
constexpr int kLinks = 10;
constexpr int kGridX = 170;
constexpr int kRij = 22;

QString Q(const std::string& tekst1252) { return platform::qt::toQString(tekst1252); }

TfErfMain* Hoofd() { return dynamic_cast<TfErfMain*>(::HoofdForm); }

// The rows of the form: a label, then one or more grids side by side.
struct Regel {
  const char* label;
  std::vector<const char*> grids;
};

}  // namespace

const std::vector<TKantoorCel>& KantoorCellen() {
  static const std::vector<TKantoorCel> cellen = {
      {"kgKantoorNaam", 0, 35, 50, false, &G::Naam1},
      {"kgKantoorNaam", 1, 35, 50, false, &G::Naam2},
      {"kgKantoorBecon", 0, 10, 50, true, &G::Beconnummer},
      {"KgNotarisnummer", 0, 6, 79, false, &G::Protocolnummer},
      {"kgTelFax", 0, 25, 50, false, &G::Telefoon},
      {"Kgfax", 0, 25, 50, false, &G::Fax},
      {"kgEmail", 0, 40, 50, false, &G::Email},
      {"kgKoepelOrganisatie", 0, 20, 50, false, &G::Koepelorganisatie},
      {"kgStraat", 0, 35, 50, false, &G::BezoekStraat},
      {"kgHuisNr", 0, 5, 50, true, &G::BezoekHuisnummer},
      {"kgHuisNrExt", 0, 10, 50, false, &G::BezoekToevoeging},
      {"kgPostCode", 0, 10, 50, false, &G::BezoekPostcode},
      {"kgPlaats", 0, 29, 50, false, &G::BezoekPlaats},
      {"kgLocBezoek", 0, 50, 50, false, &G::BezoekLand},
      {"kgLocBezoek", 1, 50, 50, false, &G::BezoekLocatie},
      {"kgStraat2", 0, 35, 50, false, &G::PostStraat},
      {"kgHuisNr2", 0, 5, 50, true, &G::PostHuisnummer},
      {"kgHuisNrExt2", 0, 10, 50, false, &G::PostToevoeging},
      {"kgPostcode2", 0, 10, 50, false, &G::PostPostcode},
      {"kgPlaats2", 0, 29, 50, false, &G::PostPlaats},
      {"kgLocPost", 0, 50, 50, false, &G::PostLand},
      {"kgLocPost", 1, 50, 50, false, &G::PostLocatie},
      {"kgVerzend_VoorVoegsels", 0, 15, 50, false, &G::ContactVoorletters},
      {"kgVerzend_Tussenvoegsels", 0, 15, 50, false, &G::ContactTussenvoegsel},
      {"kgVerzend_Achternaam", 0, 40, 50, false, &G::ContactAchternaam},
      {"KgVerzend_Telefoon", 0, 25, 50, false, &G::ContactTelefoon},
      {"KgVerzend_Becon", 0, 10, 50, true, &G::ContactBeconnummer},
      {"kgBSNofFIvoorUitstel", 0, 9, 50, true, &G::FiscaalNummerUitstel},
  };
  return cellen;
}

TdlgKantoor::TdlgKantoor(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  setObjectName("dlgKantoor");
  setWindowTitle(QStringLiteral("Kantoorgegevens"));
  // No system buttons: "Sluiten" closes the dialog.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  // The grids, one per control name, sized to their input limit.
  const auto& cellen = KantoorCellen();
  std::vector<std::pair<std::string, TKolomGrid*>> gemaakt;
  for (const TKantoorCel& c : cellen) {
    TKolomGrid* grid = nullptr;
    for (auto& [naam, g] : gemaakt)
      if (naam == c.grid) grid = g;
    if (!grid) {
      grid = new TKolomGrid(this);
      grid->setObjectName(c.grid);
      grid->Kolom(0).SetValidatie(valTekst);
      grid->Kolom(0).SetMaxKars(c.limiet);
      if (c.cijfers) grid->Kolom(0).SetSpecStr("0123456789");
      grid->SetColWidths(0, std::min(300, 16 + c.limiet * 7));
      gemaakt.emplace_back(c.grid, grid);
    }
    if (c.rij > 0) grid->SetRijCount(c.rij + 1);
    grids_.push_back(grid);
  }
  for (auto& [naam, g] : gemaakt) g->Loaded();

  auto label = [this](const char* tekst, int x, int y, const char* naam = "") {
    auto* l = new QLabel(Q(tekst), this);
    if (*naam) l->setObjectName(naam);
    l->move(x, y + 3);
    l->adjustSize();
    return l;
  };
  auto plaats = [this](const char* naam, int x, int y) {
    TKolomGrid* g = Grid(naam);
    g->move(x, y);
    return g->x() + g->width() + 6;
  };
  int y = 10;
  label("Kantoornaam", kLinks, y);
  plaats("kgKantoorNaam", kGridX, y);
  y += 2 * kRij + 4;
  label("Beconnummer", kLinks, y);
  int x = plaats("kgKantoorBecon", kGridX, y);
  lblBeconKantoorFout = label("BECONnummer ??", x, y, "lblBeconKantoorFout");
  NlNotarisProtocol = label("Of Notaris protocolnummer ", x + 110, y, "NlNotarisProtocol");
  plaats("KgNotarisnummer", NlNotarisProtocol->x() + NlNotarisProtocol->width() + 6, y);
  y += kRij + 4;
  label("Telefoonnummer", kLinks, y);
  x = plaats("kgTelFax", kGridX, y);
  label("Faxnr.", x + 4, y);
  plaats("Kgfax", x + 60, y);
  y += kRij + 4;
  label("E-mailadres", kLinks, y);
  plaats("kgEmail", kGridX, y);
  y += kRij + 4;
  label("Koepelorganisatie", kLinks, y);
  plaats("kgKoepelOrganisatie", kGridX, y);
  y += kRij + 8;
  auto adres = [&](const char* kop, const char* straat, const char* nr, const char* ext, const char* pc,
                   const char* plaatsnaam, const char* loc) {
    label(kop, kLinks, y);
    label("Adres | Huisnummer | Toev.", kGridX, y);
    y += kRij;
    int xx = plaats(straat, kGridX, y);
    xx = plaats(nr, xx, y);
    plaats(ext, xx, y);
    y += kRij + 2;
    label("Postcode | Woonplaats", kLinks, y);
    xx = plaats(pc, kGridX, y);
    plaats(plaatsnaam, xx, y);
    y += kRij + 2;
    label("Land", kLinks, y);
    label("Locatie", kLinks, y + kRij);
    plaats(loc, kGridX, y);
    y += 2 * kRij + 8;
  };
  adres("Bezoekadres", "kgStraat", "kgHuisNr", "kgHuisNrExt", "kgPostCode", "kgPlaats", "kgLocBezoek");
  adres("Postadres", "kgStraat2", "kgHuisNr2", "kgHuisNrExt2", "kgPostcode2", "kgPlaats2", "kgLocPost");

  pnlVerzend = new TZylPanel(this);
  pnlVerzend->setObjectName("pnlVerzend");
  pnlVerzend->setFrameShape(QFrame::StyledPanel);
  // The light colour of the program's coloured areas: the panel's own
  // default (a dark grey) left its black labels hard to read.
  pnlVerzend->SetColorHigh(ZylForms::KleurVlak);
  pnlVerzend->SetColorLow(ZylForms::KleurVlak);
  pnlVerzend->setGeometry(kLinks - 4, y, 700, 4 * kRij + 30);
  // The texts standing on the area write in the scheme's text colour where
  // it stands out from the area's light grey, else in a readable one: the
  // light text of a dark scheme would vanish there.
  const auto opVlak = [&label](const char* tekst, int x, int y, const char* naam = "") {
    QLabel* l = label(tekst, x, y, naam);
    wtAlgAll::ZetLeesbareKleur(l, QPalette::WindowText, KleurTekst, ZylForms::KleurVlak);
    return l;
  };
  opVlak("Contactpersoon t.b.v. verzending ", kLinks, y + 4);
  y += kRij + 6;
  opVlak("Voorletters | tussenvoegsels", kLinks, y);
  x = plaats("kgVerzend_VoorVoegsels", kGridX, y);
  plaats("kgVerzend_Tussenvoegsels", x, y);
  y += kRij + 2;
  opVlak("Achternaam", kLinks, y);
  plaats("kgVerzend_Achternaam", kGridX, y);
  y += kRij + 2;
  opVlak("Tel. contactpers.", kLinks, y);
  x = plaats("KgVerzend_Telefoon", kGridX, y);
  opVlak("Beconnummer", x + 4, y);
  x = plaats("KgVerzend_Becon", x + 90, y);
  lblBeconVerzendFout = label("BECON nummer niet correct", x, y, "lblBeconVerzendFout");
  y += kRij + 2;
  lblBsn_FiUit = opVlak("BSN of Fi-nr Uitstel", kLinks, y, "lblBsn_FiUit");
  x = plaats("kgBSNofFIvoorUitstel", kGridX, y);
  lblBsnFiUit_notOK = label("BSN of Fi-nr niet correct ", x, y, "lblBsnFiUit_notOK");
  y += kRij + 12;
  pnlVerzend->lower();

  // The warnings in red where it stands out from what they stand on (the
  // scheme's background, the area's light grey), else in a light red.
  for (QLabel* l : {lblBeconKantoorFout, lblBeconVerzendFout, lblBsnFiUit_notOK}) {
    const TColor achter = l == lblBeconKantoorFout ? KleurAchtergrond : ZylForms::KleurVlak;
    wtAlgAll::ZetLeesbareKleur(l, QPalette::WindowText, 0x0000FF, achter, 0x8080FF);  // 0x00BBGGRR
    l->hide();
  }

  pnlTerugKnop = new TZylPanel(this);
  pnlTerugKnop->setObjectName("pnlTerugKnop");
  pnlTerugKnop->setGeometry(0, y, 720, 40);
  auto* opslag = new QLabel(QStringLiteral("Opslaggebied"), pnlTerugKnop);
  opslag->setGeometry(kLinks, 10, 80, 20);
  sbDir_kantoor = new QPushButton(QStringLiteral("wijzigen..."), pnlTerugKnop);
  sbDir_kantoor->setObjectName("sbDir_kantoor");
  sbDir_kantoor->setGeometry(420, 8, 80, 25);
  // The folder has the room up to "wijzigen...": a longer one loses its
  // middle, its tooltip holds it whole.
  lbldir_Kantoor = new TNewLabel(pnlTerugKnop);
  lbldir_Kantoor->setObjectName("lbldir_Kantoor");
  lbldir_Kantoor->SetLabelOpmaak(loInfo);
  lbldir_Kantoor->SetAutoSize(false);
  lbldir_Kantoor->setGeometry(95, 10, sbDir_kantoor->x() - 8 - 95, 20);
  bbHelp = new QPushButton(QStringLiteral("&Help"), pnlTerugKnop);
  bbHelp->setObjectName("bbHelp");
  bbHelp->setGeometry(520, 8, 80, 25);
  bbOk = new QPushButton(QStringLiteral("&Sluiten"), pnlTerugKnop);
  bbOk->setObjectName("bbOk");
  bbOk->setGeometry(610, 8, 90, 25);
  resize(720, y + 40);

  connect(sbDir_kantoor, &QPushButton::clicked, this,
          [this] { ZylForms::Afgeschermd("Opslaggebied kantoorgegevens kiezen", [this] { sbDir_kantoorClick(); }); });
  connect(bbHelp, &QPushButton::clicked, this, [this] { ZylForms::Afgeschermd("Help", [this] { bbHelpClick(); }); });
  connect(bbOk, &QPushButton::clicked, this, [this] { ZylForms::Afgeschermd("Kantoorgegevens opslaan", [this] { bbOkClick(); }); });

  // The bindings hold short-string copies of the office fields with the
  // fields' capacity.
  for (std::size_t i = 0; i < cellen.size(); ++i)
    variabelen_.push_back(cellen[i].capaciteit == 79 ? wtAlg32::TVariabele::Van(tekst79_)
                                                     : wtAlg32::TVariabele::Van(tekst50_[i]));
}

TdlgKantoor::~TdlgKantoor() = default;

TKolomGrid* TdlgKantoor::Grid(const char* naam) const {
  return findChild<TKolomGrid*>(QString::fromLatin1(naam));
}

std::string TdlgKantoor::DirKantoor() { return TfErfMain::KantoorMap(); }

void TdlgKantoor::ZetDirKantoor(const std::string& map) { TfErfMain::ZetKantoorMap(map); }

void TdlgKantoor::KopieerNaarCellen() {
  const auto& cellen = KantoorCellen();
  for (std::size_t i = 0; i < cellen.size(); ++i)
    variabelen_[i].SchrijfTekst(returndata::KantoorGegevens.*(cellen[i].veld));
}

void TdlgKantoor::KopieerNaarVelden() {
  const auto& cellen = KantoorCellen();
  for (std::size_t i = 0; i < cellen.size(); ++i)
    returndata::KantoorGegevens.*(cellen[i].veld) = variabelen_[i].LeesTekst();
}

void TdlgKantoor::Initialiseer(std::intptr_t) {
  const std::string map = DirKantoor();
  if (!wtAlg32::OpslaggebiedBestaat(map)) {
    platform::messages().show("Geen (correct) opslaggebied kantoorgegevens opgegeven.", platform::MsgKind::Warning,
                              platform::mbOK, 0);
    afgebroken_ = true;
    QTimer::singleShot(0, this, [this] { done(platform::mrAbort); });
    return;
  }
  returndata::LeesKantoor();
  ToonPad(lbldir_Kantoor, Q(PadInMelding(wtAlg32::DisplayPath(map))));
  ZetFoutLabels();
  KopieerNaarCellen();
  if (returndata::LeesKantoorMislukt()) {
    std::string bestand = StrTypes::VoegSlashToe(map) + "Kant2021";
    try {
      returndata::KantoorBestandsnaam(bestand);
    } catch (const std::exception&) {
      // the area's own name serves the message
    }
    OnleesbaarGelezen(bestand);
  } else {
    AlsGelezen();
  }
  lblBsn_FiUit->hide();
  Grid("kgBSNofFIvoorUitstel")->hide();
  lblBsnFiUit_notOK->hide();
  NlNotarisProtocol->show();
  Grid("KgNotarisnummer")->show();
}

void TdlgKantoor::InitVarList() {
  TZylDlgForm::InitVarList();
  const auto& cellen = KantoorCellen();
  for (std::size_t i = 0; i < cellen.size(); ++i) {
    if (std::string(cellen[i].grid) == "kgVerzend_VoorVoegsels") wtAlg32::KoppelControl(pnlVerzend);
    wtAlg32::KoppelKolomGridString(0, cellen[i].rij, grids_[i], variabelen_[i], cellen[i].capaciteit);
  }
  wtAlg32::KoppelControl(pnlTerugKnop);
}

void TdlgKantoor::VulHelpOnderwerp() { HelpOnderwerp = "Kantoorgegevens"; }

void TdlgKantoor::CalcPagina() {
  TZylDlgForm::CalcPagina();
  KopieerNaarVelden();
  ZetFoutLabels();
  ZetBelastingkantoorNamen();
  KopieerNaarCellen();
}

void TdlgKantoor::ZetFoutLabels() {
  const returndata::TKantoorGegevens& g = returndata::KantoorGegevens;
  auto becon = [](QLabel* label, const std::string& tekst) {
    label->setVisible(!tekst.empty() && !returndata::BeconnummerOk(StrTypes::AlleenCijfers(tekst)));
  };
  becon(lblBeconKantoorFout, g.Beconnummer);
  becon(lblBeconVerzendFout, g.ContactBeconnummer);
  lblBsnFiUit_notOK->setVisible(!g.FiscaalNummerUitstel.empty() && !returndata::FiscaalNummerOk(g.FiscaalNummerUitstel));
  // The BSN row stays hidden in this program.
  lblBsnFiUit_notOK->hide();
}

void TdlgKantoor::ZetBelastingkantoorNamen() {
  using namespace returndata;
  if (BelastingkantoorLijst.empty() || BelastingkantoorLijstO.empty()) VulBelastingkantoorLijsten();
  auto naam = [](const TBelastingkantoorLijst& lijst, int i) {
    return StrTypes::LinksUitlijnen(lijst[static_cast<std::size_t>(i)].first, 22).substr(0, kKantoorVeldLengte);
  };
  // Every position found counts, the first entry of a list included.
  const int i = IndexHuidigBelastingkantoor();
  if (i >= 0 && i < static_cast<int>(BelastingkantoorLijst.size()))
    KantoorGegevens.BelastingkantoorNaam = naam(BelastingkantoorLijst, i);
  const int o = IndexHuidigBelastingkantoorO();
  if (o >= 0 && o < static_cast<int>(BelastingkantoorLijstO.size()))
    KantoorGegevens.BelastingkantoorNaamO = naam(BelastingkantoorLijstO, o);
}

void TdlgKantoor::sbDir_kantoorClick() {
  TTermijn termijn;
  const std::string oud = DirKantoor();
  std::string map = oud;
  if (!::VraagDir("Opslaggebied kantoorgegevens", map, "")) return;
  const std::string nieuw = StrTypes::VoegSlashToe(map);
  if (wtAlg32::IsZelfdePad(nieuw, oud)) return;
  // What was typed goes where the user was working: to the area that is
  // left, by the dialog's own rule (only what changed), before anything
  // of the new area is read; where that cannot be, the user chooses
  // whether to leave it anyway. What is on screen also goes to the new
  // area when that holds no office file.
  if (!ControleerGrid()) return;
  KopieerNaarVelden();
  if (!BewaarVoorVerlaten()) return;
  ZetDirKantoor(nieuw);
  std::string bestand;
  returndata::KantoorBestandsnaam(bestand);
  if (IetsOnder(bestand)) {
    Initialiseer(0);
    VolledigVerversen();
    QCoreApplication::processEvents();
  } else {
    // The new area holds no office file: what is on screen goes there.
    NietsGelezen();
  }
  if (TfErfMain* h = Hoofd()) h->GetIniBestand().WriteDirectory(h->IniConst().Sectie(), "Dir_Kantoor", nieuw, termijn);
  ToonPad(lbldir_Kantoor, Q(PadInMelding(wtAlg32::DisplayPath(nieuw))));
}

bool TdlgKantoor::BewaarVoorVerlaten() {
  const TBewaren bewaren = Bewaren();
  if (bewaren == TBewaren::Niets) return true;
  std::string waarom = "De kantoorgegevens konden niet worden opgeslagen:\r\n" + NietVervangen();
  if (bewaren == TBewaren::Schrijven && returndata::SchrijfKantoor(&waarom)) {
    AlsGelezen();
    return true;
  }
  const int knop = platform::messages().show(
      waarom +
          "\r\n\r\nWat u hebt ingevoerd, is niet opgeslagen in het opslaggebied dat u verlaat. Toch een ander "
          "opslaggebied kiezen?",
      platform::MsgKind::Error, platform::mbYesNo, 0, "", platform::mrNo);
  return knop == platform::mrYes;
}

void TdlgKantoor::bbHelpClick() { ZylForms::HelpViewer().ToonContext(2030); }

void TdlgKantoor::bbOkClick() { ZetModalResult(QDialog::Accepted); }

std::string TdlgKantoor::GetoondeTekst() const {
  std::string t;
  for (const wtAlg32::TVariabele& v : variabelen_) t += v.LeesTekst() + '\0';
  return t;
}

bool TdlgKantoor::SluitVraag() {
  // Without a usable storage area nothing is written (the start said so).
  // The cell being typed in was stored before this query (the base's).
  if (getoond_ && !afgebroken_ && !zonderOpslaan_) {
    KopieerNaarVelden();
    const TBewaren bewaren = Bewaren();
    if (bewaren == TBewaren::Niets) return TZylDlgForm::SluitVraag();
    std::string waarom = "De kantoorgegevens konden niet worden opgeslagen:\r\n" + NietVervangen();
    if (bewaren == TBewaren::Geweigerd || !returndata::SchrijfKantoor(&waarom)) {
      // What was typed stays on screen; closing anyway keeps it for this
      // session only, so the user chooses (another area can be chosen
      // here first). A file replaced in the very instant of the write
      // (by a program that does not take its lock) stays as it is:
      // opened again, the dialog shows it.
      const char* verder = bewaren == TBewaren::Schrijven && returndata::KantoorbestandGewijzigd()
                               ? "\r\n\r\nHet venster blijft open met wat u hebt ingevoerd. Sluit het en open het "
                                 "opnieuw om de kantoorgegevens te zien zoals ze nu zijn opgeslagen. Toch sluiten "
                                 "zonder op te slaan?"
                               : "\r\n\r\nHet venster blijft open met wat u hebt ingevoerd; u kunt een ander "
                                 "opslaggebied kiezen. Toch sluiten zonder op te slaan?";
      const int knop = platform::messages().show(waarom + verder, platform::MsgKind::Error, platform::mbYesNo, 0, "",
                                                 platform::mrNo);
      if (knop != platform::mrYes) return false;
      zonderOpslaan_ = true;  // the hide that follows writes nothing more
      if (TZylDlgForm::SluitVraag()) return true;
      zonderOpslaan_ = false;
      return false;
    }
    geschreven_ = returndata::KantoorNaarTekst(returndata::KantoorGegevens);
  }
  return TZylDlgForm::SluitVraag();
}

bool TdlgKantoor::VensterEvent(QEvent* e) {
  if (e->type() == QEvent::Show && !getoond_) FormShow();
  const bool r = TZylDlgForm::VensterEvent(e);
  if (e->type() == QEvent::Hide && getoond_) FormClose();
  return r;
}

void TdlgKantoor::FormShow() {
  getoond_ = true;
  geschreven_.reset();
  zonderOpslaan_ = false;
  gewijzigd_.emplace();
  GegevensGewijzigd = false;
  pnlTerugKnop->setFrameShape(QFrame::NoFrame);
  lblBsn_FiUit->hide();
  Grid("kgBSNofFIvoorUitstel")->hide();
}

void TdlgKantoor::FormClose() {
  getoond_ = false;
  gewijzigd_.reset();
  // Without a usable storage area nothing is written (the start said so);
  // ended without storing (the program's end by the system), nothing is
  // taken over or written.
  if (afgebroken_ || zonderOpslaan_ || EindigtZonderBewaren()) return;
  KopieerNaarVelden();
  switch (Bewaren()) {
    case TBewaren::Niets:
      return;
    case TBewaren::Geweigerd:
      wtAlg32::FoutMelding("De kantoorgegevens konden niet worden opgeslagen:\r\n" + NietVervangen(), false);
      return;
    case TBewaren::Schrijven:
      break;
  }
  // Hidden without a close query (the chain of dialogs closed from above):
  // written here, unless the close query just wrote the same.
  if (geschreven_ != returndata::KantoorNaarTekst(returndata::KantoorGegevens)) returndata::SchrijfKantoor();
  geschreven_.reset();
}
