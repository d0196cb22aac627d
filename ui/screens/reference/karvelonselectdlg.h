#pragma once
// The topic dialog: the reference-work topics that belong to the page on
// screen, one line each; the show command opens the chosen one, from the
// local document ("op cd-rom") or online. Not modal; made once and kept.
#include <string>

#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/reference/core/topiclist.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class TZylKarvelon;

class TKarvelonSelectDlg : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit TKarvelonSelectDlg(QWidget* eigenaar);

  void ZetKarvelon(TZylKarvelon* karvelon) { karvelon_ = karvelon; }
  // The keyword asked for (the page title).
  void ZetTrefwoord(const std::string& trefwoord) { gevraagd_ = trefwoord; }

  void WaardeGewijzigd() override {}
  // The list has no page of its own: the page title stays that of the
  // window it was asked from, so that asking again there lists the same
  // topics.
  void VulPaginaTitel() override { PaginaTitel = gevraagd_; }

  // ---- The handlers ----
  void FormShow();
  void FormHide();
  void lbBrqClick();
  void bbBrqOkClick();
  void cbAllesClick();
  void cbKleurenClick();
  void cbOpCdRomClick();
  void lbBrqExit();
  void bbTerugClick();
  // Rebuilds the list for the asked keyword.
  void VulLijst();
  // The show command is enabled exactly when a line is chosen.
  void ZetKnoppen();

  const TOnderwerpLijst& Lijst() const { return lijst_; }
  bool MeerdereTitels() const { return lijst_.MeerdereTitels; }
  // The chosen line's entry (nullptr when none).
  const TDispInfo* GekozenRegel() const;

 protected:
  bool VensterEvent(QEvent* e) override;
  bool ToetsVooraf(QWidget* ontvanger, QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QListWidget* lbBrq = nullptr;
  QCheckBox* cbAlles = nullptr;
  QCheckBox* cbKleuren = nullptr;
  QLabel* lbVerborgen = nullptr;
  QLabel* lbKarvelonName = nullptr;
  QPushButton* bbBrqOk = nullptr;
  QCheckBox* cbOpCdRom = nullptr;
  QPushButton* bbTerug = nullptr;

  TZylKarvelon* karvelon_ = nullptr;
  std::string gevraagd_;
  // The keyword and program key of the last build.
  std::string gebouwdTrefwoord_;
  std::string gebouwdProgramKey_;
  bool gebouwd_ = false;
  TOnderwerpLijst lijst_;
};
