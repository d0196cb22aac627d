#pragma once
// The program's main window: menu bar, navigation tree, the screen area
// pSubForms, the tab-set bar and the bottom bar with "Vorige", "Volgende"
// and the info bar.
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <memory>

#include "ui/framework/forms/zylhoofdform.h"

class QFrame;
class QLabel;
class QSplitter;
class QTabBar;
class QTreeWidget;

class TfErfMain : public TZylHoofdForm {
  Q_OBJECT
 public:
  explicit TfErfMain(QWidget* parent = nullptr);
  ~TfErfMain() override;

  QMenu* BestandMenu() const { return mnuBestand_; }
  QTreeWidget* Boom() const { return tvNavigatie_; }
  QFrame* SubFormPaneel() const { return pSubForms_; }
  QPushButton* VorigeKnop() const { return btnVorige_; }
  QPushButton* VolgendeKnop() const { return btnVolgende_; }

  // The version text of the program ("21.1.0.0").
  std::string VersieTekst() const override;
  void InitIniConst() override;
  // The application's arguments from a second start of the program; the
  // file flow opens a plain file given there.
  void OntvangArgumenten(const QStringList& argumenten);
  void ZetArgumentenHandler(std::function<void(const QStringList&)> h) {
    argumentenHandler_ = std::move(h);
  }
  // Brings the window to the front (from minimised too).
  void NaarVoren();

 protected:
  std::string KlasseNaam() const override { return "TfErfMain"; }
  void BouwVerder() override;

 private:
  class TocBoomAdapter;
  QSplitter* splitter_;
  QTreeWidget* tvNavigatie_;
  QFrame* pSubForms_;
  QTabBar* tabSet_;
  QFrame* pOnder_;
  QPushButton* btnVorige_;
  QPushButton* btnVolgende_;
  QLabel* infoBar_;
  QMenu* mnuBestand_;
  std::unique_ptr<ITocBoom> boom_;
  std::function<void(const QStringList&)> argumentenHandler_;
};
