// The main window's helpers for bookmarks, the update check and the
// reference work: made when the window is made, set up at its start-up.
#include <QAction>
#include <QUrl>

#include "foundation/sysinfo.h"
#include "platform/qt/qtcodec.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "ui/screens/reference/core/addresses.h"
#include "ui/screens/reference/core/karvelontitles.h"
#include "ui/screens/reference/zylkarvelon.h"
#include "ui/screens/reference/zylupdate.h"

void TfErfMain::MaakHulpComponenten() {
  update_ = new TZylUpdate(this);
  update_->SetWebsite(KarvelonAdressen::MakerSite());
  update_->ProdID = 0;
  update_->Enabled = true;
  update_->ModuleID = 0;
  update_->ModuleName = "Dudidazadozaradaz";
  // Addresses reach the desktop through the window's opener when a test set
  // one, else through the shell's checked opening.
  update_->ZetOpener([this](const std::string& adres) {
    if (urlOpener_) return urlOpener_(QUrl(QString::fromStdString(adres)));
    return wtAlg32::OpenInBrowser(adres);
  });
  if (QAction* site = Actie("Website1"))
    site->setText(platform::qt::toQString(KarvelonAdressen::Host(update_->Website())));

  TKarvelonTitels* titels = &karvelonComponent_->Titels();
  titels->OfferColor = false;
  titels->CanShowAll = true;
  titels->OfferPlx = false;
  titels->OfferKwintor = true;
  titels->ShowName = true;
  titels->MaxLength = 0;
  titels->SetServerPath("Z:\\Karvelon link server");
  titels->SetXMLInhoudName("inhoud7.xml");
  titels->LoadTitles();
}

void TfErfMain::StartHulpComponenten() {
  update_->ProdIDStr = "KQ21";
  update_->ModuleID = 1;
  update_->SetVersie(VersieTekst());
  // The bookmark dialog lives for the whole run once it is made.
  if (!bladwijzerDlg_ && ErfDialogen::HeeftDialoogFabriek("TfBookmarkDlg")) {
    bladwijzerDlg_ = ErfDialogen::MaakDialoog("TfBookmarkDlg", this);
    if (bladwijzerDlg_) bladwijzerDlg_->Bouw();
  }
}
