#pragma once
// The folder chooser: the one dialog through which every storage area is
// chosen. A folder tree, an edit line with the chosen folder, the folders
// chosen before and an optional button back to a default folder; a typed
// folder that does not exist can be created on OK.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeView;
class TIniFile;

// Asks for a folder: true when one was chosen; map then holds it. False on
// cancel and on error, map unchanged. Goes through the installed chooser.
bool VraagDir(const std::string& titel, std::string& map, const std::string& standaard);

namespace ZylForms {

// The folder chooser: caption, the present folder (in: start, out: the
// chosen one, UTF-8) and a default folder ('' none). False on cancel.
using TMapKiezer = std::function<bool(const std::string& titel, std::string& map,
                                      const std::string& standaard)>;
// The installed chooser: the dialog unless a test installed a scripted one.
const TMapKiezer& MapKiezer();
// nullptr restores the dialog.
void ZetMapKiezer(TMapKiezer kiezer);
// The settings the chooser keeps its history in (not owned; nullptr: none).
void ZetMapKiezerInstellingen(TIniFile* ini);

// The dialog itself, used by the installed chooser.
bool VraagDirMetDialoog(const std::string& titel, std::string& map, const std::string& standaard,
                        TIniFile* ini, QWidget* eigenaar);

}  // namespace ZylForms

class TDirDlg : public QDialog {
  Q_OBJECT
 public:
  // ini: the per-user settings with the section "Directories"; nullptr
  // keeps no history.
  TDirDlg(QWidget* eigenaar, TIniFile* ini);
  ~TDirDlg() override;

  // Makes an existing folder current; an empty text clears it.
  void SetDirectory(const std::string& map);
  // Stores a usable default (else empty) and shows its button.
  void ZetStandaardwaarde(const std::string& standaard);
  void HaalPrevDirs();
  void SavePrevDirs(TTermijn& termijn);

  const std::string& HuidigeMap() const { return huidigeMap_; }
  const std::string& Standaardwaarde() const { return standaard_; }
  const std::vector<std::string>& Historie() const { return historie_; }
  bool Bezig() const { return bezig_; }

  QLineEdit* ESelectedDir;
  QTreeView* Boom;
  QListWidget* lbHist;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* btnStandaardwaarde;

  void done(int r) override;

 protected:
  // The placement stored under "DirDlg" in the settings, once per dialog;
  // closing stores it again.
  void showEvent(QShowEvent* e) override;
  // A click, key or wheel in the tree ends its following the current
  // folder (see volgHuidige_).
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  void TimerAfgelopen();
  void BoomGewijzigd();
  void HistorieGeklikt();
  bool MagSluiten();
  void HuidigeInBeeld();

  TIniFile* ini_;
  QFileSystemModel* model_;
  QTimer* timer_;
  std::string huidigeMap_;
  std::string standaard_;
  std::vector<std::string> historie_;
  bool bezig_ = false;
  bool plaatsingHersteld_ = false;
  // The model reads the folders in the background, and the current
  // folder's row moves as its neighbours come in: until the user acts in
  // the tree, the tree keeps the current folder in view.
  bool volgHuidige_ = true;
  QTimer* volgTimer_;
};
