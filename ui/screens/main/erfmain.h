#pragma once
// The program's main window: menu bar, navigation tree, the screen area
// pSubForms, the tab-set bar and the bottom bar with "Vorige", "Volgende"
// and the info bar.
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "ui/framework/forms/zylhoofdform.h"

class QFrame;
class QLabel;
class QSplitter;
class QTabBar;
class QTreeWidget;
class TRSSNieuws;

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
  // file flow opens a plain file given there.
  void OntvangArgumenten(const QStringList& argumenten);
  void ZetArgumentenHandler(std::function<void(const QStringList&)> h) {
    argumentenHandler_ = std::move(h);
  }
  // The program's arguments for the document step of the start-up; set
  // before the window is made.
  static void ZetProgrammaArgumenten(const QStringList& argumenten);
  // Brings the window to the front (from minimised too).
  void NaarVoren();
  // The base's open, then the estate screen starts at its first rubric.
  bool OpenBestandNaVraag(const std::string& bestand) override;

  // ---- News feed and support e-mail ----
  QMenu* HelpMenu() const { return mnuHelp_; }
  TRSSNieuws& Nieuws() const { return *nieuws_; }
  // The feed's keyword list for the program-only mode: the shared list
  // plus ";VrelWin2021;".
  std::string GetRSSKeywords();
  // "RSS Productservice": every item of the feed.
  void ShowRSSProductService(bool volgInstelling, bool alleenNieuw);
  // "Support desk e-mailen": the installation report with the text and
  // office storage areas; true when the mail program opened it.
  bool MailHelpDesk();
  // Replaces how the support e-mail is opened (tests).
  void ZetMailOpener(std::function<bool(const QUrl&)> open) { mailOpener_ = std::move(open); }

 protected:
  std::string KlasseNaam() const override { return "TfErfMain"; }
  void BouwVerder() override;
  bool MagSluiten() override { return VraagOmOpTeSlaan(); }
  void SetOpslagPrinter() override;
  void WinPrinterLees() override;
  void StartNieuwsFeed(const std::string& product) override;

 private:
  class TocBoomAdapter;
  void OpenNaVraagWanneerVrij(const std::string& naam);
  QSplitter* splitter_;
  QTreeWidget* tvNavigatie_;
  QFrame* pSubForms_;
  QTabBar* tabSet_;
  QFrame* pOnder_;
  QPushButton* btnVorige_;
  QPushButton* btnVolgende_;
  QLabel* infoBar_;
  QMenu* mnuBestand_;
  QAction* mOpslaan_ = nullptr;
  QAction* mBestandLijn3_ = nullptr;
  std::vector<QAction*> mBestand_;
  QMenu* mnuBewerken_;
  std::unique_ptr<ITocBoom> boom_;
  std::function<void(const QStringList&)> argumentenHandler_;
  QMenu* mnuHelp_;
  TRSSNieuws* nieuws_;
  std::function<bool(const QUrl&)> mailOpener_;
};
