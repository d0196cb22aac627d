// The main window's menu "HoofdMenu", built from one table, and the
// handlers of its commands.
#include <QAbstractSpinBox>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "foundation/fileutils.h"
#include "foundation/paths.h"
#include "foundation/shellfolders.h"
#include "foundation/storageareas.h"
#include "foundation/sysinfo.h"
#include "foundation/valuekinds.h"
#include "platform/codec1252.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "print/dialogs/afdrukdiensten.h"
#include "print/output/qt/printerkeuze.h"
#include "returndata/calc/recalculation.h"
#include "returndata/records/returndata.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/framework/forms/bewerkcommando.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/screenprint.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/framework/newsfeed/nieuwsfeed.h"
#include "ui/screens/main/aboutdlg.h"
#include "xbrl/sending/gui/ftvmdownloaden.h"
#include <QTreeWidget>
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/reference/core/addresses.h"
#include "ui/screens/reference/zylupdate.h"

namespace {
// Gewoon, Vink and Radio are commands that first let the field being typed
// in finish its input, and do not act when it refuses (they use the
// return's data or show it anew). Naast is a command that acts beside the
// text being typed, which stays in its editor (help, the calculator, the
// search, the bookmarks); Bewerk acts on that text itself (the edit
// commands).
enum class Soort { Menu, Gewoon, Naast, Bewerk, Vink, Radio, Lijn, Sub, SubEinde, Recent };
}  // namespace

struct TfErfMain::MenuRegel {
  Soort soort;
  const char* naam;
  const char* tekst;
  const char* toets = "";
  void (TfErfMain::*handler)() = nullptr;
  const char* klasse = "";  // the dialog class from the factory table
  const char* data = "";    // the colour letter, feed mode or screen name
  const char* hint = "";
};

namespace {
using M = TfErfMain;

// The menu item's caption as the user reads it (Windows-1252), without the
// accelerator mark and the trailing dots, to name the command in a box.
std::string MenuOpdracht(const char* tekst) {
  std::string t = platform::utf8ToCp1252(tekst);
  t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
  while (!t.empty() && (t.back() == '.' || t.back() == ' ')) t.pop_back();
  return t;
}
}

// The menu bar, in order. Separators are items of their own; the
// radio items that follow each other form one group.
void TfErfMain::BouwHoofdMenu(QMenuBar* balk) {
  const MenuRegel regels[] = {
      {Soort::Menu, "mnuBestand", "&Bestand"},
      {Soort::Gewoon, "mNieuw", "&Nieuw", "Ctrl+N", &M::mNieuwClick},
      {Soort::Gewoon, "mOpenen", "&Openen...", "Ctrl+O", &M::mOpenenClick},
      {Soort::Gewoon, "mOpslaan", "O&pslaan", "Ctrl+S", &M::mOpslaanClick},
      {Soort::Gewoon, "mOpslaanAls", "Ops&laan als...", "", &M::mOpslaanAlsClick},
      {Soort::Gewoon, "Converteren1", "Converteren ...", "", &M::Converteren1Click, "TConvertDlg", "",
       "Bestand van Boedix2020 overzetten naar Boedix2021"},
      {Soort::Gewoon, "ImporterenuitCSV1", "Importeren Personalia uit CSV ...", "",
       &M::ImporterenuitCSV1Click, "TCSVParser_Personalia_Dlg"},
      {Soort::Gewoon, "ImporterenBezituitCSV1", "Importeren Bezit uit CSV ...", "",
       &M::ImporterenBezituitCSV1Click, "TCSVParser_Bezit_Dlg"},
      {Soort::Lijn, "N4", "-"},
      {Soort::Gewoon, "mPrinterinstellingen", "Printerinstellingen...", "", &M::mPrinterinstellingenClick},
      {Soort::Gewoon, "mAfdrukinstellingen", "Afdrukinstellingen...", "", &M::mAfdrukinstellingenClick},
      {Soort::Gewoon, "mAfdrukken", "Af&drukken...", "Ctrl+P", &M::mPrintenClick},
      {Soort::Gewoon, "mPrintScreen", "&Schermafdruk", "Alt+F12", &M::mPrintScreenClick},
      {Soort::Lijn, "mLijnBestand", "-"},
      {Soort::Gewoon, "mAfsluiten", "&Afsluiten", "", &M::mAfsluitenClick},
      {Soort::Lijn, "mBestandLijn3", "-"},
      {Soort::Recent, "mBestand", ""},
      {Soort::Menu, "mnuBewerken", "Be&werken"},
      {Soort::Bewerk, "mHerstel", "&Herstel", "Ctrl+Z", &M::mHerstelClick},
      {Soort::Lijn, "mLijnBewerk", "-"},
      {Soort::Bewerk, "mKnippen", "K&nippen", "Ctrl+X", &M::mKnippenClick},
      {Soort::Bewerk, "mKopieren", "&Kopi\u00EBren", "Ctrl+C", &M::mKopierenClick},
      {Soort::Bewerk, "mPlakken", "&Plakken", "Ctrl+V", &M::mPlakkenClick},
      {Soort::Menu, "mnuAangifte", "&Aangifte"},
      {Soort::Gewoon, "mPersonalia", "&Personalia", "", &M::SchermCommando, "", "Personalia"},
      {Soort::Gewoon, "mBezit", "&Bezit", "", &M::SchermCommando, "", "Bezit"},
      {Soort::Gewoon, "mTotalen", "&Totalen", "", &M::SchermCommando, "", "Totalen"},
      {Soort::Gewoon, "mVerkrijgers", "&Verkrijgers", "", &M::SchermCommando, "", "Verkrijgers"},
      {Soort::Gewoon, "mOverig", "&Overig", "", &M::SchermCommando, "", "Overig"},
      {Soort::Menu, "mnuVerzenden", "Verzenden"},
      {Soort::Gewoon, "DownloadenTVM1", "Downloaden TVM", "", &M::DownloadenTVM1Click},
      {Soort::Gewoon, "Verzendbestandaanmaken", "Verzendbestand aanmaken", "",
       &M::VerzendbestandaanmakenClick, "TdlgErfLetOp"},
      {Soort::Gewoon, "StartTelvaro1", "Start Telvaro", "", &M::mStartTvmClick},
      {Soort::Menu, "mnuInstellingen", "&Instellingen"},
      {Soort::Gewoon, "mBewerkKantoorGegs", "&Kantoorgegevens bewerken", "", &M::mBewerkKantoorGegsClick,
       "TdlgKantoor"},
      {Soort::Lijn, "N6", "-"},
      {Soort::Sub, "mWijzigOpslagGebied", "Opslaggebieden &wijzigen"},
      {Soort::Gewoon, "mWijzigOpslagTeksten", "&Tekstbestanden (rtf-/pdf-bestanden)", "", &M::Teksten1Click},
      {Soort::Gewoon, "mWijzigOpslagKantoor", "&Kantoorgegevens", "", &M::mWijzigOpslagKantoorClick},
      {Soort::SubEinde, "", ""},
      {Soort::Gewoon, "OpslaggebiedenTVMwijzigen1", "Opslaggebieden TVM wijzigen", "",
       &M::OpslaggebiedenTVMwijzigen1Click},
      {Soort::Lijn, "N1", "-"},
      {Soort::Sub, "Kleur1", "K&leur"},
      {Soort::Radio, "mKleurCreme", "&Cr\u00E8me", "", &M::mKleurClick, "", "C"},
      {Soort::Radio, "mKleurGrijs", "&Grijs", "", &M::mKleurClick, "", "G"},
      {Soort::Radio, "mKleurBlauw", "&Blauw", "", &M::mKleurClick, "", "B"},
      {Soort::Radio, "mKleurZwart", "&Zwart", "", &M::mKleurClick, "", "Z"},
      {Soort::Radio, "mKleurWit", "&Wit", "", &M::mKleurClick, "", "W"},
      {Soort::Radio, "mKleurNevel", "&Nevel", "", &M::mKleurClick, "", "N"},
      {Soort::Radio, "mKleurAqua", "&Aqua", "", &M::mKleurClick, "", "A"},
      {Soort::Radio, "mKleurZeegroen", "Z&eegroen", "", &M::mKleurClick, "", "T"},
      {Soort::Radio, "mKleurSysteem", "&Systeem", "", &M::mKleurClick, "", "S"},
      {Soort::Radio, "mKleurMorvane", "&Morvane", "", &M::mKleurClick, "", "E"},
      {Soort::SubEinde, "", ""},
      {Soort::Vink, "mHints", "&Hints", "", &M::mHintsClick},
      {Soort::Vink, "mAutoOpslag", "Automatische &opslag", "", &M::mAutoOpslagClick},
      {Soort::Lijn, "N9", "-"},
      {Soort::Radio, "mRSSGeenberichten", "RSS Productservice bij opstarten: Geen berichten", "",
       &M::mRSSBerichtenClick, "", "0"},
      {Soort::Radio, "mRSSProgrammagerelateerdeberichten",
       "RSS Productservice bij opstarten: Alleen berichten voor dit programma", "", &M::mRSSBerichtenClick, "",
       "2"},
      {Soort::Radio, "mRSSAlleberichten", "RSS Productservice bij opstarten: Alle berichten", "",
       &M::mRSSBerichtenClick, "", "1"},
      {Soort::Menu, "mnuExtra", "E&xtra"},
      {Soort::Naast, "Zoeken1", "Zoeken ...", "F3", &M::sbFind1Click},
      {Soort::Naast, "Rekenmachine1", "&Rekenmachine", "F5", &M::sbRekenMachineClick},
      {Soort::Gewoon, "Waarschuwingen1", "Waarschuwingen", "F7", &M::sbWaarschuwingenClick, "TdlgErfLetOp"},
      {Soort::Lijn, "N10", "-"},
      {Soort::Gewoon, "Kapitalisatie1", "Kapitalisatie", "Alt+K", &M::RekenhulpClick, "TfKapitaliseren"},
      {Soort::Gewoon, "Bovenmatigerente1", "Bovenmatige rente", "", &M::RekenhulpClick, "TfBovenmatigeRente"},
      {Soort::Gewoon, "Renteberekening1", "Renteberekening", "", &M::RekenhulpClick, "TfRenteEnkelvSameng"},
      {Soort::Gewoon, "Fict1", "Fictie Schuldigerkenning", "", &M::RekenhulpClick,
       "TfFictieSchuldigErkenning"},
      {Soort::Gewoon, "Spaarcalculator1", "Spaarcalculator", "Shift+Ctrl+F5", &M::RekenhulpClick, "TfrmSparen"},
      {Soort::Gewoon, "Erfbelasting1", "Erfbelasting", "", &M::RekenhulpClick, "TfErfbelasting"},
      {Soort::Menu, "mnuBladwijzer", "B&ladwijzer"},
      {Soort::Naast, "Addbookmark1", "&Toevoegen bladwijzer", "", &M::Addbookmark1Click, "TfBookmarkDlg"},
      {Soort::Naast, "Editbookmark1", "&Organiseren bladwijzers", "", &M::Editbookmark1Click, "TfBookmarkDlg"},
      {Soort::Lijn, "N3", "-"},
      {Soort::Menu, "mnuHelp", "&Help"},
      {Soort::Naast, "mHelpditscherm", "&Help bij dit scherm", "F1", &M::mHelpditschermClick},
      {Soort::Lijn, "N7", "-"},
      {Soort::Naast, "Website1", "www.morvane.nl", "", &M::WebsiteClick},
      {Soort::Naast, "Onlineupdatecheck1", "Online updatecheck...", "", &M::Onlineupdatecheck1Click},
      {Soort::Naast, "RSSProductservice1", "RSS Productservice", "", &M::RSSProductservice1Click},
      {Soort::Naast, "Kwintornl1", "Kwintor - Professional", "", &M::Kwintornl1Click},
      {Soort::Naast, "Helpdeskemailen1", "Support desk e-mailen", "", &M::Helpdeskemailen1Click},
      {Soort::Lijn, "N2", "-"},
      {Soort::Naast, "Leesmij1", "Leesmij", "", &M::Leesmij1Click},
      {Soort::Naast, "mVersie", "In&fo", "Shift+Ctrl+F1", &M::mVersieClick},
  };
  QMenu* menu = nullptr;
  QMenu* hoofd = nullptr;
  QActionGroup* groep = nullptr;
  for (const MenuRegel& r : regels) {
    if (r.soort != Soort::Radio) groep = nullptr;
    switch (r.soort) {
      case Soort::Menu:
        hoofd = menu = balk->addMenu(QString::fromUtf8(r.tekst));
        menu->setObjectName(r.naam);
        menus_.push_back(menu);
        break;
      case Soort::Sub:
        menu = hoofd->addMenu(QString::fromUtf8(r.tekst));
        menu->setObjectName(r.naam);
        menu->menuAction()->setObjectName(r.naam);
        break;
      case Soort::SubEinde:
        menu = hoofd;
        break;
      case Soort::Lijn: {
        QAction* a = menu->addSeparator();
        a->setObjectName(r.naam);
        break;
      }
      case Soort::Recent:
        for (int i = 1; i <= 9; ++i) {
          QAction* a = menu->addAction(i <= 6 ? QStringLiteral("&%1.").arg(i) : QStringLiteral("&%1").arg(i));
          a->setObjectName(QStringLiteral("mBestand%1").arg(i));
          a->setVisible(false);
          a->setData(i);
          connect(a, &QAction::triggered, this, [this, a] {
            Commando("Bestand", [this, a] {
              const int i = a->data().toInt();
              if (i < 0 || i >= static_cast<int>(BestandsLijst().size())) return;
              const std::string naam = BestandsLijst()[i];
              TTermijn termijn;  // opening from the recent-files list
              if (OpenBestandNaVraag(naam, termijn)) GaNaarEerstePagina();
            });
          });
          mBestand_.push_back(a);
        }
        break;
      default: {
        QAction* a = MaakActie(menu, r);
        if (r.soort == Soort::Radio) {
          if (!groep) {
            groep = new QActionGroup(menu);
            groep->setExclusive(true);
          }
          groep->addAction(a);
        }
        break;
      }
    }
  }
  mnuBestand_ = Menu("mnuBestand");
  mnuBewerken_ = Menu("mnuBewerken");
  mnuHelp_ = Menu("mnuHelp");
  mnuInstellingen_ = Menu("mnuInstellingen");
  mnuBladwijzer_ = Menu("mnuBladwijzer");
  mnuVerzenden_ = Menu("mnuVerzenden");
  mOpslaan_ = Actie("mOpslaan");
  mOpslaan_->setEnabled(false);
  mBestandLijn3_ = Actie("mBestandLijn3");
  mBestandLijn3_->setVisible(false);
  Actie("mRSSAlleberichten")->setChecked(true);
  // The menu "Verzenden" appears at the end of the start-up.
  mnuVerzenden_->menuAction()->setVisible(false);
  connect(mnuInstellingen_, &QMenu::aboutToShow, this, [this] { Commando("Instellingen", [this] { mOptiesClick(); }); });
  connect(mnuBladwijzer_, &QMenu::aboutToShow, this, [this] { Commando("Bladwijzer", [this] { Bookmark1Click(); }); });
  for (QMenu* m : menus_) connect(m, &QMenu::aboutToShow, this, &TfErfMain::VerversFabriekActies);
  VerversFabriekActies();
  connect(mnuBewerken_, &QMenu::aboutToShow, this, &TfErfMain::VerversBewerkActies);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nu) {
    VerversBewerkActies();
    VolgInvoer(nu);
  });
  VerversBewerkActies();
}

void TfErfMain::VolgInvoer(QWidget* veld) {
  // Only a move to another field of this window ends the typing: the
  // menus, the menu bar taken from the keyboard and the other windows (the
  // calculator, a message) are detours after which the field still holds
  // what was typed.
  if (!veld || veld->window() != this || qobject_cast<QMenuBar*>(veld) || veld == invoerVeld_) return;
  QObject::disconnect(invoerVolger_);
  invoerGetypt_ = false;
  invoerVeld_ = veld;
  const auto getypt = [this] {
    invoerGetypt_ = true;
    GegevensGewijzigdGezet();
  };
  QLineEdit* regel = qobject_cast<QLineEdit*>(veld);
  if (auto* c = qobject_cast<QComboBox*>(veld)) regel = c->lineEdit();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(veld)) regel = s->findChild<QLineEdit*>();
  QTextDocument* tekst = nullptr;
  if (auto* m = qobject_cast<QPlainTextEdit*>(veld)) tekst = m->document();
  if (auto* m = qobject_cast<QTextEdit*>(veld)) tekst = m->document();
  if (regel)
    invoerVolger_ = connect(regel, &QLineEdit::textEdited, this, getypt);
  else if (tekst)
    invoerVolger_ = connect(tekst, &QTextDocument::modificationChanged, this, [getypt](bool gewijzigd) {
      if (gewijzigd) getypt();
    });
}

void TfErfMain::VerversBewerkActies() {
  using C = ZylForms::TBewerkCommando;
  QWidget* doel = BewerkDoel();
  const std::pair<const char*, C> acties[] = {
      {"mHerstel", C::OngedaanMaken}, {"mKnippen", C::Knippen}, {"mKopieren", C::Kopieren}, {"mPlakken", C::Plakken}};
  for (const auto& [naam, commando] : acties)
    if (QAction* a = Actie(naam)) a->setEnabled(ZylForms::KanBewerkCommando(doel, commando));
}

QAction* TfErfMain::MaakActie(QMenu* menu, const MenuRegel& r) {
  QAction* a = menu->addAction(QString::fromUtf8(r.tekst));
  a->setObjectName(r.naam);
  if (*r.toets) a->setShortcut(QKeySequence(QString::fromLatin1(r.toets)));
  // A held key gives one command, as the menu's shortcuts did.
  a->setAutoRepeat(false);
  a->setCheckable(r.soort == Soort::Vink || r.soort == Soort::Radio);
  if (*r.hint) {
    a->setStatusTip(QString::fromUtf8(r.hint));
    a->setToolTip(QString::fromUtf8(r.hint));
  }
  if (*r.data) a->setData(QString::fromLatin1(r.data));
  if (*r.klasse) a->setProperty("klasse", QString::fromLatin1(r.klasse));
  // The window's own copy: the shortcut acts wherever the focus is.
  addAction(a);
  const auto handler = r.handler;
  // A failure names the command as the menu shows it.
  const std::string naam = MenuOpdracht(r.tekst);
  // The mark also tells the tool button that shows the action.
  const bool rondtAf = r.soort != Soort::Naast && r.soort != Soort::Bewerk;
  ZylForms::ZetCommando(a, rondtAf ? ZylForms::TCommandoInvoer::Afronden : ZylForms::TCommandoInvoer::Laten);
  connect(a, &QAction::triggered, this, [this, a, handler, naam, rondtAf] {
    if (!handler) return;
    bron_ = a;
    Commando(naam.c_str(), [this, handler, rondtAf] {
      if (rondtAf && !ZylForms::RondInvoerAf(BewerkDoel())) return;
      (this->*handler)();
    });
  });
  return a;
}

void TfErfMain::Commando(const char* naam, const std::function<void()>& doe) {
  ZylForms::Afgeschermd(naam, doe);
}

QAction* TfErfMain::Actie(const std::string& naam) const {
  return findChild<QAction*>(QString::fromLatin1(naam.c_str()));
}

QMenu* TfErfMain::Menu(const std::string& naam) const {
  return findChild<QMenu*>(QString::fromLatin1(naam.c_str()));
}

std::vector<QMenu*> TfErfMain::HoofdMenus() const { return menus_; }

void TfErfMain::VerversFabriekActies() {
  for (QAction* a : findChildren<QAction*>()) {
    const QString klasse = a->property("klasse").toString();
    if (klasse.isEmpty()) continue;
    const bool fabriek = ErfDialogen::HeeftDialoogFabriek(klasse.toStdString());
    // Commands with a state of their own keep it while the factory is there.
    if (!fabriek)
      a->setEnabled(false);
    else if (!a->property("eigenStatus").toBool())
      a->setEnabled(true);
    else
      a->setEnabled(a->property("eigenAan").toBool());
  }
}


int TfErfMain::StartKlasse(const std::string& klasse, std::intptr_t parameter,
                           const std::function<void(TZylDlgForm*)>& zet) {
  if (!ErfDialogen::HeeftDialoogFabriek(klasse)) return 0;
  return StartModaal(
      [klasse](QWidget* eigenaar) -> TZylDlgForm* {
        TZylDlgForm* d = ErfDialogen::MaakDialoog(klasse, eigenaar);
        if (!d) throw EZylFouten("Dialoog " + klasse + " kon niet worden gemaakt");
        return d;
      },
      [&zet](TZylDlgForm* d) {
        if (zet) zet(d);
      },
      parameter);
}

bool TfErfMain::OpenUrl(const QUrl& adres) {
  if (urlOpener_) return urlOpener_(adres);
  return QDesktopServices::openUrl(adres);
}

// ---- File commands ----

void TfErfMain::ResetAlles(TTermijn& termijn) {
  TZylHoofdForm::ResetAlles(termijn);
  invoerGetypt_ = false;
  GegevensGewijzigdGezet();
}

void TfErfMain::GegevensGewijzigdGezet() {
  if (mOpslaan_) mOpslaan_->setEnabled(GegevensGewijzigd || invoerGetypt_);
}

void TfErfMain::mNieuwClick() {
  TTermijn termijn;
  if (Nieuw(termijn)) GaNaarEerstePagina();
}

void TfErfMain::mOpenenClick() {
  TTermijn termijn;
  const std::string oud = GetHuidigBestand();
  const int help = BestandsHelpContext;
  BestandsHelpContext = 0;
  struct Terug {
    int h;
    ~Terug() { BestandsHelpContext = h; }
  } terug{help};
  // Only a return that was opened goes to its first page: a refused file
  // leaves the page shown, which is not asked whether it may be left.
  if (Openen(termijn) && GetHuidigBestand() != oud) GaNaarEerstePagina();
}

void TfErfMain::mOpslaanClick() {
  TTermijn termijn;
  if (!Opslaan(termijn)) return;
  invoerGetypt_ = false;
  GegevensGewijzigdGezet();
}

void TfErfMain::mOpslaanAlsClick() {
  TTermijn termijn;
  const int help = BestandsHelpContext;
  BestandsHelpContext = 0;
  struct Terug {
    int h;
    ~Terug() { BestandsHelpContext = h; }
  } terug{help};
  if (!OpslaanAls(termijn)) return;
  invoerGetypt_ = false;
  GegevensGewijzigdGezet();
}

void TfErfMain::Converteren1Click() {
  TTermijn termijn;
  // The conversion replaces the return only once it really starts (the
  // dialog resets it then); cancelled, the return stays as it was.
  if (VraagOmOpTeSlaan(termijn, TNaVraag::BlijftOpen)) StartKlasse("TConvertDlg", 0);
}

void TfErfMain::Importeren(const char* klasse) {
  bool geimporteerd = false;
  ErfDialogen::IErfImport* laatste = nullptr;
  StartKlasse(klasse, 0, [&](TZylDlgForm* d) {
    if (d) {
      laatste = dynamic_cast<ErfDialogen::IErfImport*>(d);
      if (laatste) laatste->ZetBeginMap("");
    } else if (laatste) {
      geimporteerd = laatste->Geimporteerd();
    }
  });
  if (geimporteerd) GegevensGewijzigd = true;
  if (TZylSubForm* s = HuidigeSubForm()) s->VerversNaWijziging();
}

void TfErfMain::ImporterenuitCSV1Click() { Importeren("TCSVParser_Personalia_Dlg"); }
void TfErfMain::ImporterenBezituitCSV1Click() { Importeren("TCSVParser_Bezit_Dlg"); }

void TfErfMain::mPrinterinstellingenClick() {
  QPrinter& printer = GeselecteerdePrinter();
  if (printerInstelling_) {
    printerInstelling_(this, printer);
    return;
  }
  // The printer's settings only: nothing is printed here, so the dialog's
  // buttons read OK and Annuleren, and it offers no pages or copies.
  QPrintDialog dlg(&printer, this);
  dlg.setWindowTitle(QStringLiteral("Printerinstellingen"));
  dlg.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  if (auto* knoppen = dlg.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = knoppen->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  dlg.exec();
}

void TfErfMain::mAfdrukinstellingenClick() {
  // Print settings never mark the return as changed.
  const TGewijzigdBewaarder bewaar;
  ZetPrinterInstellingenNaam(IniConst().Toepassing + ".prs");
  // The dialog reads the settings as it opens: a file that cannot be read
  // is said there, once.
  WisAfdrukRunVlaggen();
  TfrmPrIns* dlg = nullptr;
  DoeModaleDialoogZonderParam(dlg);
}

namespace {
// The print command ends before its dialog: the user hears that nothing
// was printed and why, after the box of whatever stopped it.
void NietsAfgedrukt(const std::string& waarom) {
  platform::messages().show("Er is niets afgedrukt: " + waarom, platform::MsgKind::Information, platform::mbOK, 0);
}
}  // namespace

void TfErfMain::mPrintenClick() {
  TTermijn termijn;
  TZylSubForm* scherm = HuidigeSubForm();
  if (scherm && !scherm->ControleerActieveControl()) {
    NietsAfgedrukt("de invoer in het veld is niet akkoord.\r\nVerbeter de invoer en druk daarna opnieuw af.");
    return;
  }
  HerberekenAangifte();
  // No (to the save question) prints without saving; the changes still
  // count as changed. Cancel, or a save that failed, prints nothing.
  if (!VraagOmOpTeSlaan(termijn, TNaVraag::BlijftOpen)) {
    if (!BovensteDialoog())
      NietsAfgedrukt(AutomatischeOpslag()
                         ? "de aangifte is niet opgeslagen."
                         : "de aangifte is niet opgeslagen.\r\nWilt u afdrukken zonder op te slaan, kies dan Nee bij "
                           "de vraag om het bestand op te slaan.");
    return;
  }
  // The print dialog is started over the page only when the page may be
  // left, as every dialog from the main window (the page's own box says
  // what is missing). The check of the field just made counts for no check
  // of the page: without this, the page would be checked after Ja (the
  // save leaves the field checked no longer) and not after Nee or without
  // a question.
  if (TZylSubForm* s = HuidigeSubForm()) {
    if (s->UpdateStatus == TZylBasisForm::usGecontroleerd) s->UpdateStatus = TZylBasisForm::usRust;
    if (!s->VerlaatPagOk()) {
      NietsAfgedrukt("deze pagina is nog niet volledig ingevuld.\r\nVul de pagina aan en druk daarna opnieuw af.");
      return;
    }
  }
  ZetAangifteNaam(QString::fromUtf8(GetAangifteNaam().c_str()).left(40).toLatin1().toStdString());
  TAfdrukDlg* dlg = nullptr;
  DoeModaleDialoogZonderParam(dlg);
}

void TfErfMain::mPrintScreenClick() {
  // The image first: the print dialog must not be on it.
  const QImage beeld = grab().toImage();
  QPrinter& printer = GeselecteerdePrinter();
  // The print dialog chooses the printer or a PDF file; cancelled, nothing.
  QPrintDialog dlg(&printer, this);
  dlg.setWindowTitle(QStringLiteral("Schermafdruk"));
  if (dlg.exec() != QDialog::Accepted) return;
  QPainter schilder;
  if (!schilder.begin(&printer)) {
    const std::string naam = printer.outputFileName().isEmpty()
                                 ? platform::qt::fromQString(printer.printerName())
                                 : PadInMelding(printer.outputFileName().toUtf8().toStdString());
    platform::messages().show("De schermafdruk kan niet worden gemaakt: de printer of het bestand \"" + naam +
                                  "\" kan niet worden gebruikt.\r\nKies in het afdrukvenster een andere printer "
                                  "of \"Afdrukken naar bestand (PDF)\".",
                              platform::MsgKind::Error, platform::mbOK, 0);
    return;
  }
  const QRect pagina = schilder.viewport();
  const double factor = ZylForms::SchaalNaarPagina(pagina.width(), pagina.height(), beeld.width(),
                                                   beeld.height(), 100.0);
  ZylForms::DrukBitmap(schilder, beeld, pagina.width() / 10, pagina.height() / 10, factor);
  schilder.end();
}

void TfErfMain::mAfsluitenClick() { close(); }

// ---- Screens ----

void TfErfMain::SchermCommando() {
  if (!bron_) return;
  StartSubForm(bron_->data().toString().toStdString(), "", 0);
}

// ---- Settings ----

void TfErfMain::mOptiesClick() {
  const char* naam = "mRSSProgrammagerelateerdeberichten";
  if (RSSProductserviceMode() == 0) naam = "mRSSGeenberichten";
  if (RSSProductserviceMode() == 1) naam = "mRSSAlleberichten";
  Actie(naam)->setChecked(true);
}

void TfErfMain::mRSSBerichtenClick() {
  if (!bron_) return;
  bron_->setChecked(true);
  SetRSSProductserviceMode(bron_->data().toString().toInt());
}

void TfErfMain::mBewerkKantoorGegsClick() {
  TTermijn termijn;
  if (!wtAlg32::OpslaggebiedBestaat(KantoorMap())) {
    // The chosen area is said first (a colleague's file under its name, a
    // share that is down): the chooser alone would not tell why it asks.
    std::string melding;
    if (!KantoorMap().empty() && !wtAlg32::OKdir(KantoorMap(), melding, true, nullptr))
      platform::messages().show("Opslaggebied kantoorgegevens:\r\n" + melding, platform::MsgKind::Warning,
                                platform::mbOK, 0);
    std::string map = KantoorMap();
    if (!WijzigOpslaggebied(map, "Dir_Kantoor", "Opslaggebied kantoornaam en afdrukinstellingen", termijn)) return;
    ZetKantoorMap(map);
    if (map.empty()) return;
  }
  StartKlasse("TdlgKantoor", 0);
}

void TfErfMain::Teksten1Click() {
  TTermijn termijn;
  WijzigOpslaggebied(dirTeksten_, "Dir_Teksten", "Opslaggebied tekst- (rtf- en pdf-) bestanden", termijn);
}

void TfErfMain::mWijzigOpslagKantoorClick() {
  TTermijn termijn;
  std::string map = KantoorMap();
  if (WijzigOpslaggebied(map, "Dir_Kantoor", "Opslaggebied kantoorgegevens", termijn)) ZetKantoorMap(map);
}

void TfErfMain::mKleurClick() {
  if (!bron_) return;
  bron_->setChecked(true);
  SetKleur(bron_->data().toString().toLatin1().at(0));
  if (TZylSubForm* s = HuidigeSubForm()) s->VerversNaWijziging();
}

void TfErfMain::mHintsClick() {
  QAction* a = Actie("mHints");
  // The click already turned the mark; the setting follows the mark.
  SetHints(a->isChecked());
  a->setChecked(GetHints());
}

void TfErfMain::mAutoOpslagClick() {
  QAction* a = Actie("mAutoOpslag");
  SetAutomatischeOpslag(a->isChecked());
  a->setChecked(AutomatischeOpslag());
}

// ---- Extra ----

void TfErfMain::sbFind1Click() {
  // The framework's text search: it makes every screen and page first, as
  // the start would have made them.
  OpenZoekDlgExt();
}

void TfErfMain::OpenZoekDialoog() {
  if (!BovensteDialoog()) sbFind1Click();
}

void TfErfMain::sbRekenMachineClick() { OpenRekenmachine(); }

void TfErfMain::sbWaarschuwingenClick() {
  TTermijn termijn;
  HerberekenAangifte();
  if (!VraagOmOpTeSlaan(termijn, TNaVraag::BlijftOpen)) return;
  StartControles(0);
}

ErfDialogen::TLetOpUitslag TfErfMain::StartControles(int modus) {
  const ErfDialogen::LetOpStarter* start = ErfDialogen::LetOpStarterVan();
  if (!start) return {};
  return (*start)(*this, modus);
}

void TfErfMain::RekenhulpClick() {
  if (!bron_) return;
  StartKlasse(bron_->property("klasse").toString().toStdString(), 0);
}

// ---- Bookmarks ----

namespace {
ErfDialogen::IErfBladwijzers* Bladwijzers(TZylDlgForm* d) {
  return dynamic_cast<ErfDialogen::IErfBladwijzers*>(d);
}
}  // namespace

void TfErfMain::Bookmark1Click() {
  if (!bladwijzerDlg_) {
    if (!ErfDialogen::HeeftDialoogFabriek("TfBookmarkDlg")) return;
    bladwijzerDlg_ = ErfDialogen::MaakDialoog("TfBookmarkDlg", this);
    if (!bladwijzerDlg_) return;
    bladwijzerDlg_->Bouw();
  }
  // The bookmarks follow the separator (position 3).
  const QList<QAction*> acties = mnuBladwijzer_->actions();
  for (int i = 3; i < acties.size(); ++i) {
    mnuBladwijzer_->removeAction(acties[i]);
    if (acties[i]->parent() == mnuBladwijzer_) acties[i]->deleteLater();
  }
  if (auto* b = Bladwijzers(bladwijzerDlg_)) b->VulMenu(mnuBladwijzer_, 3);
}

void TfErfMain::Addbookmark1Click() {
  QTreeWidgetItem* knoop = tvNavigatie_->currentItem();
  if (!knoop) return;
  Bookmark1Click();
  auto* b = Bladwijzers(bladwijzerDlg_);
  if (!b) return;
  b->ZetNieuweBladwijzer(knoop->text(0).toLatin1().toStdString(),
                         knoop->data(0, Qt::UserRole).toString().toLatin1().toStdString());
  b->ZetModus(1);
  ActiveerMet(bladwijzerDlg_, [](QWidget* e) -> TZylDlgForm* { return ErfDialogen::MaakDialoog("TfBookmarkDlg", e); },
              0, false);
}

void TfErfMain::Editbookmark1Click() {
  Bookmark1Click();
  auto* b = Bladwijzers(bladwijzerDlg_);
  if (!b) return;
  b->ZetModus(0);
  ActiveerMet(bladwijzerDlg_, [](QWidget* e) -> TZylDlgForm* { return ErfDialogen::MaakDialoog("TfBookmarkDlg", e); },
              0, false);
}

// ---- Help ----

void TfErfMain::WebsiteClick() { update_->OpenOfMeld(update_->Website()); }

void TfErfMain::Onlineupdatecheck1Click() { update_->ToonUpdateCheck(); }

void TfErfMain::RSSProductservice1Click() { ShowRSSProductService(true, false); }

void TfErfMain::Kwintornl1Click() { update_->OpenOfMeld(KarvelonAdressen::ProfessioneleSite()); }

void TfErfMain::Helpdeskemailen1Click() { MailHelpDesk(); }

void TfErfMain::Leesmij1Click() {
  const std::filesystem::path map = std::filesystem::path(ZylSHFolder::ProgrammaBestand()).parent_path();
  const std::string htm = (map / "Leesmij.htm").string();
  const std::string txt = (map / "Leesmij.txt").string();
  std::error_code ec;
  if (std::filesystem::is_regular_file(htm, ec) && OpenUrl(QUrl::fromLocalFile(QString::fromUtf8(htm.c_str()))))
    return;
  if (std::filesystem::is_regular_file(txt, ec)) {
    bbResults::ToonBestand(txt, "Leesmij");
    return;
  }
  platform::messages().show(
      "Leesmij.txt is niet aanwezig in de programma map (-directory) van " + IniConst().Toepassing,
      platform::MsgKind::Error, platform::mbOK, 0);
}

void TfErfMain::mVersieClick() {
  if (infoBox_) infoBox_->ReleaseAbout();
  infoBox_ = new TAboutDlg(this);
  infoBox_->ShowAbout("Vadavizu ridaderorive", VersieTekst(), false);
}

TAboutDlg* TfErfMain::InfoBox() const { return infoBox_; }

void TfErfMain::DownloadenTVM1Click() {
  TfTVMdownloaden* dlg = nullptr;
  DoeModaleDialoogZonderParam(dlg);
}
