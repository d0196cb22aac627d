/*
 * Shows the two pages of one reused dialog and hands web addresses to the desktop. Each Toon
 * method fills its page, selects it and then runs toonModaal_, so whatever the dialog must show is
 * set before that call. Addresses go through Open, which puts the address check in front of
 * opener_; both functions can be replaced after construction.
 */
#include "ui/screens/reference/zylupdate.h"

#include <QStackedWidget>

#include "foundation/sysinfo.h"
#include "foundation/texts.h"
#include "platform/messages.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/screens/reference/core/addresses.h"
#include "ui/screens/reference/dlgupdate.h"

TZylUpdate::TZylUpdate(QWidget* eigenaar)
    : QObject(eigenaar), eigenaar_(eigenaar), website_(KarvelonAdressen::MakerSite()) {
  dlg_ = new TDlgUpdate(this, eigenaar);
  opener_ = [](const std::string& adres) { return wtAlg32::OpenInBrowser(adres); };
  toonModaal_ = [](QDialog* d) { return d->exec(); };
}

// dlg_ is a plain pointer, so nothing else may delete the dialog before this runs.
TZylUpdate::~TZylUpdate() {
  // The dialog belongs to the owner's widgets; it goes with the component.
  delete dlg_;
}

void TZylUpdate::SetWebsite(const std::string& site) {
  const std::string s = StrTypes::Trim(site);
  website_ = s.empty() ? KarvelonAdressen::MakerSite() : site;
}

// Null when the owner is gone or is no TZylHoofdForm, so callers test it.
TZylHoofdForm* TZylUpdate::hoofd() const { return dynamic_cast<TZylHoofdForm*>(eigenaar_.data()); }

std::string TZylUpdate::Versie() const {
  if (versie_.empty())
    if (TZylHoofdForm* h = hoofd()) return StrTypes::NormaliseerVersie(StrTypes::Trim(h->VersieTekst()));
  return StrTypes::NormaliseerVersie(versie_);
}

std::string TZylUpdate::ProductNaam() const {
  if (!productNaam_.empty()) return productNaam_;
  if (TZylHoofdForm* h = hoofd()) {
    // The title from IniConst goes before ApplicatieTitel; the fixed name covers two empty titles
    // or no main form.
    if (!h->IniConst().Titel.empty()) return h->IniConst().Titel;
    if (!h->ApplicatieTitel().empty()) return h->ApplicatieTitel();
  }
  return "Vadavizu ridaderorive";
}

bool TZylUpdate::Open(const std::string& adres) {
  if (!KarvelonAdressen::MagOpenen(adres)) return false;
  // An empty opener_ gives false here instead of throwing std::bad_function_call.
  return opener_ && opener_(adres);
}

void TZylUpdate::OpenOfMeld(const std::string& adres) {
  if (Open(adres)) return;
  platform::messages().show("Deze pagina kan niet worden geopend: er is geen webbrowser gevonden.\r\n"
                            "Open het adres zelf in uw webbrowser:\r\n" +
                                adres,
                            platform::MsgKind::Information, platform::mbOK, 0);
}

void TZylUpdate::ToonEmailAlert() {
  if (!Enabled) return;
  dlg_->VulEmailPagina(ProductNaam(), KarvelonAdressen::Host(website_));
  dlg_->setWindowTitle(QStringLiteral("E-mail alertservice"));
  dlg_->Notebook()->setCurrentIndex(0);
  toonModaal_(dlg_);
}

void TZylUpdate::ToonUpdateCheck() {
  if (!Enabled) return;
  // Starts true, so a handler that leaves it alone lets the check go on; false skips both the
  // dialog and OnAfterCheckUpdate.
  bool verder = true;
  if (OnBeforeCheckUpdate) {
    OnBeforeCheckUpdate(this, verder);
    if (!verder) return;
  }
  dlg_->VulUpdatePagina();
  dlg_->setWindowTitle(QStringLiteral("Online updatecheck"));
  dlg_->Versie = Versie();
  dlg_->ModuleID = ModuleID;
  dlg_->ModuleName = ModuleName;
  dlg_->Notebook()->setCurrentIndex(1);
  toonModaal_(dlg_);
  if (OnAfterCheckUpdate) OnAfterCheckUpdate(this);
}

void TZylUpdate::OpenWebsite() { Open(website_); }

void TZylUpdate::OpenProfessioneleSite() { Open(KarvelonAdressen::ProfessioneleSite()); }
