#pragma once
// The dialog of the update component: two pages, the e-mail alert
// ("EmailAlert") and the online update check ("UpdateOnSite"), each with a
// read-only text that follows no link, the button that opens the site's
// page and "Sluiten".
#include <QDialog>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class TZylUpdate;

class TDlgUpdate : public QDialog {
  Q_OBJECT
 public:
  TDlgUpdate(TZylUpdate* component, QWidget* eigenaar);

  // Fills a page with its template: "~01" becomes the product name (on the
  // e-mail page only), "~02" becomes "2021", any other "~" code of
  // three characters is removed.
  void VulEmailPagina(const std::string& productNaam, const std::string& siteHost);
  void VulUpdatePagina();
  // The filled line (Windows-1252) of a template line.
  static std::string VulPlaatshouders(const std::string& regel, const std::string& productNaam);

  void sbEmailAlertClick();
  void sbCheckUpdateClick();

  std::string Versie;
  std::int32_t ModuleID = 0;
  std::string ModuleName;

  QStackedWidget* Notebook() const { return nb_; }
  QTextBrowser* EmailTekst() const { return reEmailAlert_; }
  QTextBrowser* UpdateTekst() const { return reUpdate_; }
  QLabel* EmailLink() const { return linkEmail_; }
  QLabel* UpdateLink() const { return linkUpdate_; }

 private:
  TZylUpdate* component_;
  QStackedWidget* nb_;
  QTextBrowser* reEmailAlert_;
  QTextBrowser* reUpdate_;
  QLabel* linkEmail_;
  QLabel* linkUpdate_;
};
