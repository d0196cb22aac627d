#pragma once
// The conversion dialog: turns one return file of last year's edition
// ("E20A") into a return file of this year's edition ("E21A") in a storage
// area the user chooses, then opens the converted return in the main
// window. The main window starts it ("Converteren ...") once its ask-to-save
// question allows.
//
// Names inside the dialog are UTF-8 file-system paths; messages show them
// as program text.
#include <string>

#include "ui/framework/forms/zyldlgform.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TNewLabel;

class TConvertDlg : public TZylDlgForm {
  Q_OBJECT
 public:
  explicit TConvertDlg(QWidget* eigenaar);
  ~TConvertDlg() override;

  // The extension of last year's return files, which this dialog converts.
  static constexpr const char* VorigeExtensie = "E20A";

  // The chosen source file with its extension (after a show: the folder of
  // last year's files + "*.E20A").
  const std::string& BronBestand() const { return bronBestand_; }
  // The folder the open dialog starts in.
  const std::string& BeginMap() const { return beginMap_; }
  // The target storage area.
  const std::string& DoelMap() const { return doelMap_; }

  void InitVarList() override;
  void VulHelpOnderwerp() override;

  void btnSourceDirClick();
  void btnTargetDirClick();
  void StartStatusModified();
  void bStartClick();
  void Button3Click();

  QGroupBox* gbVoorJaar;
  QPushButton* btnSourceDir;
  QLabel* pSource;
  QGroupBox* gbDitJaar;
  QLabel* lblBestandsNaam;
  QLineEdit* eTargetFile;
  QLabel* lblLocatie;
  QLabel* pTargetDir;
  QPushButton* btnTargetDir;
  QPushButton* bStart;
  QPushButton* Button3;
  TNewLabel* lblGbKleur;
  TNewLabel* lblGewoonKleur;
  QLabel* NewLabel1;

 protected:
  bool VensterEvent(QEvent* e) override;

 private:
  void FormShow();
  // Places the controls over the dialog's whole width.
  void LegUit();
  // The target T (folder + name, no extension), or '' after a refusal.
  std::string Doel();

  std::string bronBestand_;
  std::string beginMap_;
  std::string doelMap_;  // the target storage area pTargetDir shows
};
