#pragma once
// The program's main window: menu bar, the top bar with the speed buttons,
// the deceased's name and year and the five screen buttons, the tab-set
// bar with the history buttons, navigation tree, the screen area
// pSubForms and the bottom bar with "Vorige", "Volgende" and the info bar.
//
// Dialogs of other parts (calculators, imports, conversion, office data,
// search, bookmarks, update check, the warnings dialog) and the five return
// screens come through the factory table of erfdialogen.h:
//   ErfDialogen::RegistreerDialoogFabriek("TfKapitaliseren", maker);
//   ErfDialogen::RegistreerSchermFabriek("Personalia", maker);
// A command whose class has no factory is disabled.
#include <QByteArrayList>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfnavigatie.h"
#include "ui/screens/main/ombrekendeboom.h"

class QFrame;
class QLabel;
class QSplitter;
class QTabBar;
class QTreeWidget;
class QToolButton;
class QActionGroup;
class QButtonGroup;
class QPrinter;
class TRSSNieuws;
class TAboutDlg;
class TZylKarvelon;
class TZylUpdate;
class TKarvelonTitels;
namespace ZylForms {
class ITabSet;
class IInfoBar;
}  // namespace ZylForms

class TfErfMain : public TZylHoofdForm {
  Q_OBJECT
 public:
  explicit TfErfMain(QWidget* parent = nullptr);
  ~TfErfMain() override;

  QMenu* BestandMenu() const { return mnuBestand_; }
  QMenu* BewerkenMenu() const { return mnuBewerken_; }
  QTreeWidget* Boom() const { return tvNavigatie_; }
  QFrame* SubFormPaneel() const { return pSubForms_; }
  QPushButton* VorigeKnop() const { return btnVorige_; }
  QPushButton* VolgendeKnop() const { return btnVolgende_; }

  // The version text of the program ("21.1.0.0").
  std::string VersieTekst() const override;
  void InitIniConst() override;
  // Rebuilds the recent-file items at the end of "&Bestand".
  void WijzigBestandsMenu() override;
  QAction* OpslaanActie() const { return mOpslaan_; }
  // The recent-file items 1..9.
  const std::vector<QAction*>& RecenteActies() const { return mBestand_; }
  QAction* RecentScheiding() const { return mBestandLijn3_; }
  // The application's arguments from a second start of the program; the
  // file flow opens a plain file given there. Arguments are the bytes the
  // start was given (a file name as the file system has it, UTF-8 or not).
  // While the window is asking whether it may close, what comes is kept: a
  // close that is cancelled takes it then, one that goes ahead leaves it
  // in NietOntvangen.
  void OntvangArgumenten(const QByteArrayList& argumenten);
  // The arguments of later starts that came while the window closed and
  // were not taken (the end of the run tells the user).
  QList<QByteArrayList> NietOntvangen() const { return naSluiten_; }
  void ZetArgumentenHandler(std::function<void(const QByteArrayList&)> h) {
    argumentenHandler_ = std::move(h);
  }
  // The program's arguments for the document step of the start-up; set
  // before the window is made.
  static void ZetProgrammaArgumenten(const QByteArrayList& argumenten);
  // Brings the window to the front (from minimised too).
  void NaarVoren();
  // The base's open, then the estate screen starts at its first rubric.
  bool OpenBestandNaVraag(const std::string& bestand, TTermijn& termijn) override;
  // Last year's return is named as such, with the way to convert it.
  std::string GeenAangifteTekst(const std::string& pad) const override;
  std::string GeenAangifteInhoud(const std::string& volledigeNaam) const override;

  // ---- News feed and support e-mail ----
  QMenu* HelpMenu() const { return mnuHelp_; }
  TRSSNieuws& Nieuws() const { return *nieuws_; }
  // The feed's keyword list for the program-only mode: the shared list
  // plus ";VrelWin2021;".
  std::string GetRSSKeywords() override;
  // "RSS Productservice": every item of the feed.
  void ShowRSSProductService(bool volgInstelling, bool alleenNieuw);
  // "Support desk e-mailen": the installation report with the text and
  // office storage areas; true when the mail program opened it.
  bool MailHelpDesk();
  // Replaces how the support e-mail is opened (tests).
  void ZetMailOpener(std::function<bool(const QUrl&)> open) { mailOpener_ = std::move(open); }

  // ---- Commands ----
  // A menu item or button action by its name ("mNieuw", "Kapitalisatie1").
  QAction* Actie(const std::string& naam) const;
  QMenu* Menu(const std::string& naam) const;
  // The menu bar's menus in order.
  std::vector<QMenu*> HoofdMenus() const;
  // Enables each command whose dialog comes from the factory table exactly
  // when its class has a factory (also run when a menu opens).
  void VerversFabriekActies();
  // Enables cut, copy, paste and undo exactly when the control they act on
  // has something for them (run when the menu opens and the focus moves).
  void VerversBewerkActies();
  // Follows typing in the field that has the focus: a text typed and not
  // yet stored is a change of the return, so "O&pslaan" is on for it (the
  // command first lets the field finish its input).
  void VolgInvoer(QWidget* veld);
  bool InvoerGetypt() const { return invoerGetypt_; }
  // "O&pslaan" (its key and its button) is on exactly while the return has
  // unsaved changes or a field holds typed text; run at every write of
  // GegevensGewijzigd, whoever writes it.
  void GegevensGewijzigdGezet() override;
  // A blank return, or one read in the place of the last: what was typed
  // went with the return it was typed in, so "O&pslaan" is off until the
  // user types again.
  void ResetAlles(TTermijn& termijn) override;
  // Opens a web address (the web site, the reference service, a document);
  // tests record instead.
  void ZetUrlOpener(std::function<bool(const QUrl&)> open) { urlOpener_ = std::move(open); }
  // The platform's printer-setup dialog on the printer; true on OK (tests
  // answer instead).
  void ZetPrinterInstelling(std::function<bool(QWidget* eigenaar, QPrinter& printer)> toon) {
    printerInstelling_ = std::move(toon);
  }
  // The about box of "In&fo" while it is open.
  TAboutDlg* InfoBox() const;

  // ---- Services for the screens and dialogs ----
  // Goes to the page with the path ('' the first page); nothing when the
  // path is the page shown.
  void GaNaarPagina(const std::string& pad);
  const std::string& HuidigPad() const { return huidigPad_; }
  // The main window's controls for the current screen.
  void ToonSchermStatus() override;
  // The current entry follows the page shown, and with it the tree's
  // highlight, the page history and the page buttons.
  void KoppelTocAanPagina(TZylSubForm* scherm) override;
  // A screen made later brought pages before or after the one shown:
  // "Vorige", "Volgende" and the history buttons are set again.
  void PaginasToegevoegd() override;
  void SchermGebiedGewijzigd() override;
  // The window's least width: the screen area beside the tree and the top
  // bar's texts.
  int MinsteVensterBreedte() const;
  // The tree's minimum width: it holds the longest word of every caption
  // at its level, so that a caption that wraps stays whole.
  int MinsteBoomBreedte() const override;
  // The tree's minimum holds its longest word as far as the screen (its
  // available area once the window shows) leaves room beside the design
  // screen area: the window's minimum fits the screen.
  void LaatBoomRuimte();
  // The width the widest page of the created screens needs: a scrolling
  // page's contents at their smallest with the scroll area's frame, a
  // vertical scroll bar and the margins around it in its screen; a screen
  // that does not scroll at its smallest.
  int BreedstePagina() const;
  void ToonValuta() override;
  // The open return's file name without folder and extension, trimmed.
  std::string GetAangifteNaam() const;
  // After the conversion dialog converted a file.
  void OpenGeconverteerdBestand(const std::string& bestand);
  // The storage-area folder under the key of the program section; an empty
  // key gets the default folder + subfolder (written back, created); a
  // stored folder that does not exist is replaced for this run only.
  void GetOpslaggebied(const std::string& sleutel, const std::string& standaardMap,
                       std::string& map, const std::string& submap);
  int VerkrijgerGroep() const { return verkrijgerGroep_; }
  void SetVerkrijgerGroep(int g) { verkrijgerGroep_ = g; }
  int VerkrijgerNummer() const { return verkrijgerNummer_; }
  void SetVerkrijgerNummer(int n) { verkrijgerNummer_ = n; }
  const std::string& DirTeksten() const { return dirTeksten_; }
  // The office storage area: read from the settings at the start, changed by
  // the storage-area commands and the office data dialog. It lives with the
  // office file's reader, so that every command that reads or writes the
  // office data finds it without the dialog having been opened.
  static const std::string& KantoorMap();
  static void ZetKantoorMap(const std::string& map);
  ErfNavigatie::TPaginahistorie& Paginahistorie() { return historie_; }
  // The pages before and after the current one in the table of contents
  // (records with a path only); false when there is none.
  bool HeeftVorigePagina() const;
  bool HeeftVolgendePagina() const;
  void VorigePagina();
  void VolgendePagina();
  // PgUp and PgDn on a screen walk the table of contents as "Vorige" and
  // "Volgende" do.
  bool PaginaToets(int richting) override;
  void HistorieTerug();
  void HistorieVerder();
  // Help for the page shown (F1): its topic in the help viewer.
  void mHelpditschermClick();
  // The search dialog as "Zoeken ..." opens it, when no dialog is open.
  void OpenZoekDialoog() override;
  QPushButton* SchermKnop(const std::string& naam) const;
  QLabel* TopEerste() const { return lTopFirst_; }
  QLabel* TopTweede() const { return lTopSecond_; }
  // The currency indicator and its hidden source picture.
  QLabel* Valuta() const { return imValuta_; }
  QLabel* EuroBeeld() const { return imEuro_; }
  QToolButton* Snelknop(const std::string& naam) const;

  // ---- The reference work ----
  TZylKarvelon* KarvelonComponent() const { return karvelonComponent_; }
  // The hidden reference-work button: the topics of the screen's page, when
  // the program's own link file is installed.
  void sbKarvelonClick();
  // Shift+F1: the topics of the open dialog's page, else as the button.
  void NaslagwerkVerzoek();

  // ---- The sending module ----
  bool TvmStartbaar() const { return tvmStartbaar_; }
  bool SignKeyAanwezig() const { return signKeyAanwezig_; }
  bool TvmVersieVoldoende() const { return tvmVersieVoldoende_; }
  void BepaalTvmStatus();
  // The sends of an earlier run cut off before their returns were queued
  // (found by BepaalTvmStatus at the start): said once, in one box, over
  // the main window once it is up and the user's.
  void MeldAfgebrokenVerzendingen();
  bool LaadTvm(TTermijn& termijn);
  void SluitTvm();
  void ToonTvm();
  // The duplicate-tuple check; true (after the message) when sending must stop.
  bool XbrlDblWaarschuwing();
  void VerzendbestandaanmakenClick();
  // The warnings dialog in a mode (0 warnings, 1 print, 2 sending) and how
  // it ended; without the dialog, as cancelled.
  ErfDialogen::TLetOpUitslag StartControles(int modus);
  // The version text of the program file ("21.1.0.0").
  static std::string ProgrammaVersie();
  // "Start Telvaro": shows the module when it is loaded; else says why it
  // is not (the load's reason where it was asked to load, else where to
  // switch it on).
  void mStartTvmClick();
  void OpslaggebiedenTVMwijzigen1Click();
  // The maker's web site named by the version warning.
  static const char* const MakerWebsite;

  void StartHetProgramma() override;
  void VulCaption() override;
  void BouwZyl() override;

  // ---- Bookmarks, update check and the reference work ----
  // The bookmark dialog (made at creation when its class has a factory).
  TZylDlgForm* BladwijzerDialoog() const { return bladwijzerDlg_; }
  // The update component: web site, update check, e-mail alert, Kwintor.
  TZylUpdate& Update() const { return *update_; }
  // The reference work's titles and the link component's settings.
  TKarvelonTitels& Karvelon() const;

 protected:
  std::string KlasseNaam() const override { return "TfErfMain"; }
  void VerwerkIniBestand(TTermijn& termijn) override;
  void RegistreerSubForms() override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void NieuweVenstermaat() override;
  // The screen area's width, once at the start: as wide as the widest page
  // (made or not: NodigePaginaBreedte) where the window has room for it
  // beside a tree that shows its captions whole. A window of its own size
  // (no stored placement) gets that room, within the screen's available
  // area; a stored width stays and the tree takes what the area leaves, so
  // it is as wide as at the start that stored it. Pages keep the window's
  // width: one wider than the area scrolls sideways.
  void KiesSchermGebied(bool eigenMaat);
  // At a start with a size of its own: as tall as the first page asks,
  // within the screen's available area, and centred there.
  void ToonEerstePaginaHeel();
  // Once every page is made: their need is kept for the next start; a page
  // wider than the start measured takes its room from the tree, never from
  // the window's width.
  void AlleSchermenGemaakt() override;
  // The width the widest page needs, whether it is made yet or not: as a
  // start in the same font measured it ("PaginaBreedte" in the settings,
  // valid for the circumstances in "PaginaBreedteBij"); without such a
  // measure the widest page is made now, measured and the measure kept.
  int NodigePaginaBreedte();
  int BewaardePaginaBreedte();
  void BewaarPaginaBreedte(int breedte);
  std::string PaginaBreedteBij() const;
  // The tree's width for the captions it shows at the start.
  int BoomBreedteVoorTeksten() const;
  void BouwVerder() override;
  bool MagSluiten() override {
    TTermijn termijn;  // the question before closing
    return VraagOmOpTeSlaan(termijn);
  }
  void WinPrinterLees() override;
  void StartNieuwsFeed(const std::string& product) override;

 private:
  friend class TErfPersonaliaDiensten;
  class TocBoomAdapter;
  struct MenuRegel;
  void BouwHoofdMenu(class QMenuBar* balk);
  void BouwKnoppen();
  QAction* MaakActie(QMenu* menu, const MenuRegel& r);
  // Runs a command with its errors shown (no exception leaves the handler).
  void Commando(const char* naam, const std::function<void()>& doe);
  // Starts the dialog of a class from the factory table modally; its
  // result, 0 without a factory. zet sees the dialog while it lives (and
  // nullptr just before it is released).
  int StartKlasse(const std::string& klasse, std::intptr_t parameter,
                  const std::function<void(TZylDlgForm*)>& zet = {});
  bool OpenUrl(const QUrl& adres);
  void GaNaarEerstePagina() { GaNaarPagina(""); }
  // A click or Return on a node of the tree: its page is opened (nothing
  // for a heading or the page shown); the highlight ends on the page
  // shown, also when the page left refused the move.
  void OpenBoomKnoop(QTreeWidgetItem* knoop);
  // The page shown names the highlighted node, the page history's entry
  // and the state of "Vorige"/"Volgende".
  void VolgGetoondePagina();
  void TreeViewNodeSelect(const std::string& pad);
  // The history buttons by the page history, "Vorige" and "Volgende" by
  // the pages of the table of contents around the page shown.
  void ZetNavigatieKnoppen();
  // One step through the page history (-1 back, +1 forward); a step the
  // page shown refuses leaves the history where it was.
  void HistorieStap(int richting);
  void ZetStartMenuStatus();
  // The hidden source picture imEuro of the currency indicator.
  void MaakValutaBeelden();
  // Handlers of the menu.
  void mNieuwClick();
  void mOpenenClick();
  void mOpslaanClick();
  void mOpslaanAlsClick();
  void Converteren1Click();
  void ImporterenuitCSV1Click();
  void ImporterenBezituitCSV1Click();
  void Importeren(const char* klasse);
  void mPrinterinstellingenClick();
  void mAfdrukinstellingenClick();
  void mPrintenClick();
  void mPrintScreenClick();
  void mAfsluitenClick();
  void mHerstelClick() { OngedaanMaken(); }
  void mKnippenClick() { Knippen(); }
  void mKopierenClick() { Kopieren(); }
  void mPlakkenClick() { Plakken(); }
  void SchermCommando();
  void mOptiesClick();
  void mRSSBerichtenClick();
  void mBewerkKantoorGegsClick();
  void Teksten1Click();
  void mWijzigOpslagKantoorClick();
  void mKleurClick();
  void mHintsClick();
  void mAutoOpslagClick();
  void sbFind1Click();
  void sbRekenMachineClick();
  void sbWaarschuwingenClick();
  void RekenhulpClick();
  void Bookmark1Click();
  void Addbookmark1Click();
  void Editbookmark1Click();
  void WebsiteClick();
  void Onlineupdatecheck1Click();
  void RSSProductservice1Click();
  void Kwintornl1Click();
  void Helpdeskemailen1Click();
  void Leesmij1Click();
  void mVersieClick();
  void DownloadenTVM1Click();
  std::unique_ptr<class TErfAfdrukOmgeving> afdrukOmgeving_;
  std::unique_ptr<ZylForms::ITabSet> tabSetAdapter_;
  std::unique_ptr<ZylForms::IInfoBar> infoBarAdapter_;
  QAction* bron_ = nullptr;  // the action whose handler runs
  std::function<bool(const QUrl&)> urlOpener_;
  std::function<bool(QWidget*, QPrinter&)> printerInstelling_;
  QPointer<TAboutDlg> infoBox_;
  TZylDlgForm* bladwijzerDlg_ = nullptr;
  QMenu* mnuBladwijzer_ = nullptr;
  QMenu* mnuInstellingen_ = nullptr;
  QMenu* mnuVerzenden_ = nullptr;
  std::vector<QMenu*> menus_;
  QFrame* pButtons_ = nullptr;
  QFrame* pTabSet_ = nullptr;
  QLabel* lTopFirst_ = nullptr;
  QLabel* lTopSecond_ = nullptr;
  QLabel* imValuta_ = nullptr;
  QLabel* imEuro_ = nullptr;
  QButtonGroup* schermKnoppen_ = nullptr;
  QPushButton* bUndoBackward1_ = nullptr;
  QPushButton* bUndoForward1_ = nullptr;
  std::string huidigPad_;
  ErfNavigatie::TPaginahistorie historie_;
  int verkrijgerGroep_ = 0;
  int verkrijgerNummer_ = 1;
  std::string dirTeksten_;
  bool tvmStartbaar_ = false;
  // Why the last load of the sending module failed ("Start Telvaro" says
  // it); empty while it is loaded or not asked to load.
  std::string tvmNietGestart_;
  bool signKeyAanwezig_ = true;
  bool tvmVersieVoldoende_ = true;
  // What the start found of sends cut off, until it is said ("" then).
  std::string afgebrokenMelding_;
  bool eersteKeer_ = true;
  // The window got a size of its own at this start (no stored placement
  // fitted): its width is chosen as it shows, its height once laid out.
  bool nieuweMaat_ = false;
  void OpenNaVraagWanneerVrij(const std::vector<std::string>& bestanden);
  QSplitter* splitter_;
  TOmbrekendeBoom* tvNavigatie_;
  QFrame* pSubForms_;
  QTabBar* tabSet_;
  QFrame* pOnder_;
  QPushButton* btnVorige_;
  QPushButton* btnVolgende_;
  QLabel* infoBar_;
  QMenu* mnuBestand_;
  QAction* mOpslaan_ = nullptr;
  QMetaObject::Connection invoerVolger_;
  QPointer<QWidget> invoerVeld_;
  bool invoerGetypt_ = false;
  QAction* mBestandLijn3_ = nullptr;
  std::vector<QAction*> mBestand_;
  QMenu* mnuBewerken_;
  std::unique_ptr<ITocBoom> boom_;
  std::function<void(const QByteArrayList&)> argumentenHandler_;
  // A close is being decided (sluitBezig_) or was made (gesloten_).
  bool sluitBezig_ = false;
  bool gesloten_ = false;
  QList<QByteArrayList> naSluiten_;
  // Files of later starts that wait for the windows over the program to
  // go, by the number of their wait: a close that goes ahead takes them
  // into naSluiten_.
  std::map<int, std::vector<std::string>> uitgesteld_;
  int uitstelNummer_ = 0;
  QMenu* mnuHelp_;
  TRSSNieuws* nieuws_;
  std::function<bool(const QUrl&)> mailOpener_;
  // What the personal-data screen asks of this window (status, currency,
  // the sending menu and the CSV import items), installed while it lives.
  std::unique_ptr<class TErfPersonaliaDiensten> personaliaDiensten_;
  // Creation steps 3 and 4 (update component, reference work), and at the
  // start-up the bookmark dialog and the update settings (erfreferentie.cpp).
  void MaakHulpComponenten();
  void StartHulpComponenten();
  TZylUpdate* update_ = nullptr;
  // What the acquirers screen and dialog ask of this window, installed
  // while it lives.
  std::unique_ptr<class TErfVerkrijgersDiensten> verkrijgersDiensten_;
  void BouwKarvelon();
  TZylKarvelon* karvelonComponent_ = nullptr;
};
