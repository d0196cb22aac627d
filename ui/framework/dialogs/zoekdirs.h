#pragma once
// The storage-area search: walks one mounted volume breadth-first for the
// folders that hold a file, lists them sorted and returns the one the user
// picks. The walk runs on a worker thread; the dialog stays responsive and
// the stop button ends it.
#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/zyldrivecombo.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ZylForms {

// The folders under start (breadth-first, in listing order) holding an
// entry that matches the mask, each with a closing '/', sorted. Symbolic
// links are never followed; folders that cannot be listed are skipped.
// voortgang gets each folder as it is visited (on the calling thread).
std::vector<std::string> ZoekMappenMet(const std::string& start, const std::string& masker,
                                       const std::atomic<bool>& stoppen,
                                       const std::function<void(const std::string&)>& voortgang);

// Prints plain text lines (UTF-8) in a font (name, points) on the default
// printer.
// Raises an error when nothing can be printed.
using TekstAfdrukker =
    std::function<void(const std::vector<std::string>& regels, const std::string& font, int punten)>;
// The installed printing (tests install their own); an empty function
// restores the default printer.
void ZetTekstAfdrukker(TekstAfdrukker afdrukker);
void DrukTekstAf(const std::vector<std::string>& regels, const std::string& font, int punten);

}  // namespace ZylForms

class TfrmZoekDirs : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmZoekDirs(QWidget* eigenaar,
                        std::unique_ptr<TZylDriveCombo::Bron> stations = nullptr);
  ~TfrmZoekDirs() override;

  void SetZoekBestand(const std::string& bestand) { zoekBestand_ = bestand; }
  std::string ZoekNaam;
  // The selected folder, or empty.
  void GetGekozenOpslaggebied(std::string& map) const;

  // Starts a search on the chosen volume (ignored while one runs).
  void Zoek();
  void Stop() { stoppen_ = true; }
  bool Bezig() const { return bezig_; }

  // Prints the list found ("Courier New", 10 points) on the default
  // printer; a printing error is reported.
  void PrintOpslaggebieden();

  // The result of the last search in this run.
  static const std::vector<std::string>& LaatsteResultaten();

  TZylDriveCombo* zkDrive;
  QPushButton* bbZoek;
  QPushButton* bbStop;
  QPushButton* bbOk;
  QPushButton* bbCancel;
  QPushButton* bbPrint;
  // Kept empty and hidden: the file to look for is always set.
  QGroupBox* rgPrograms;
  QLabel* LGevonden;
  QListWidget* DirListBox;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ZoekKlaar(const std::vector<std::string>& gevonden, const std::string& station);
  void Kies();
  void WachtOpZoeker();

  std::string zoekBestand_;
  std::atomic<bool> stoppen_{false};
  bool bezig_ = false;
  std::thread zoeker_;
};
