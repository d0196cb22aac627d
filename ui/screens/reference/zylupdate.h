#pragma once
// The update check and the e-mail alert: no network code of our own. An
// explanation page in TDlgUpdate, whose buttons open a page of the maker's
// web site in the default browser with the program's identity and version
// in the query; the site answers there. The main window owns one
// component, sets its properties and calls its four operations from the
// help menu. Only "https://" and "http://" addresses are opened, through
// wtAlg32::OpenInBrowser.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

class QDialog;
class TDlgUpdate;
class TZylHoofdForm;

class TZylUpdate : public QObject {
  Q_OBJECT
 public:
  // eigenaar: the main window (it owns the component and the dialog).
  explicit TZylUpdate(QWidget* eigenaar);
  ~TZylUpdate() override;

  // The maker's site (scheme and host); a text that is empty after
  // trimming restores the default (the build's maker site).
  const std::string& Website() const { return website_; }
  void SetWebsite(const std::string& site);
  std::int32_t ProdID = 0;
  std::string ProdIDStr;
  bool Enabled = true;
  std::int32_t ModuleID = 0;
  std::string ModuleName;
  // The version to send: the stored text, or the main window's version text
  // when it is empty, reduced to digits and dots (at most three parts).
  std::string Versie() const;
  void SetVersie(const std::string& versie) { versie_ = versie; }
  // The stored product name, else the main window's application title,
  // else "Vadavizu ridaderorive".
  std::string ProductNaam() const;
  void SetProductNaam(const std::string& naam) { productNaam_ = naam; }

  std::function<void(QObject* sender, bool& ContinueUpdate)> OnBeforeCheckUpdate;
  std::function<void(QObject* sender)> OnAfterCheckUpdate;

  void ToonEmailAlert();
  void ToonUpdateCheck();
  void OpenWebsite();
  void OpenProfessioneleSite();
  // Opens a web address (false for any other and when the desktop fails).
  bool Open(const std::string& adres);
  // Opens a web address; when no browser opens it, the user gets the
  // address in a message to open it by hand.
  void OpenOfMeld(const std::string& adres);

  TDlgUpdate* Dialoog() const { return dlg_; }
  // Replaces how an address reaches the desktop and how the dialog is shown
  // modally (tests).
  void ZetOpener(std::function<bool(const std::string&)> open) { opener_ = std::move(open); }
  void ZetModaalToner(std::function<int(QDialog*)> toon) { toonModaal_ = std::move(toon); }

 private:
  TZylHoofdForm* hoofd() const;
  QPointer<QWidget> eigenaar_;
  TDlgUpdate* dlg_;
  std::string website_;
  std::string versie_;
  std::string productNaam_;
  std::function<bool(const std::string&)> opener_;
  std::function<int(QDialog*)> toonModaal_;
};
