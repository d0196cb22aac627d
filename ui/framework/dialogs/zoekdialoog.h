#pragma once
// The plain search over the table of contents: the entries whose texts
// hold every typed word, shown at most once per 100 ms while typing; OK
// gives the chosen entry to the caller's record.
#include <QTimer>
#include <string>
#include <vector>

#include "ui/framework/forms/tocrec.h"
#include "ui/framework/forms/zyldlgform.h"

class QLineEdit;
class QListWidget;
class QPushButton;

struct TzoekenRec {
  const TTocList* TocLijst = nullptr;
  TTocRec* Gevonden = nullptr;
  std::string Zoektekst;
  int Index = -1;  // the row selected when the dialog closed
};

class TdlgZoeken : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit TdlgZoeken(QWidget* eigenaar);
  ~TdlgZoeken() override;

  // The start parameter is a TzoekenRec*.
  void Initialiseer(std::intptr_t parameter) override;
  // The entries of the list holding every word; the shown texts.
  std::vector<std::string> Zoek(const std::string& tekst);
  const TTocList& Resultaten() const { return resultaten_; }

  QLineEdit* SearchKey1;
  QListWidget* ZylListBox1;
  QPushButton* bbOk;
  QPushButton* bbAnnuleer;

  void done(int r) override;

 protected:
  // The search line takes part in the tab order and focus handling as a
  // control without a variable.
  void InitVarList() override;
  bool eventFilter(QObject* object, QEvent* e) override;

 private:
  void TekstGewijzigd();
  void ToonWachtrij();
  void Kies();

  TzoekenRec* rec_ = nullptr;
  TTocList resultaten_;
  std::vector<std::vector<std::string>> wachtrij_;
  QTimer timer_;
};
