#include "ui/screens/dialogs/convertdlg.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "foundation/sharedfile.h"
#include "foundation/gui/screen.h"
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/paths.h"
#include "foundation/returnmark.h"
#include "foundation/settingspair.h"
#include "foundation/texts.h"
#include "foundation/valuekinds.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "returndata/records/returnfile.h"
#include "ui/controls/pathlabel.h"
#include "ui/controls/varlist.h"
#include "ui/controls/zyllabel.h"
#include "ui/framework/dialogs/dirdlg.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/helpviewer.h"
#include "ui/screens/main/erfmain.h"

namespace {

const char* const kVorigJaarTitel = "vadavizu ridaderorive 2020";
const char* const kDitJaarTitel = "vadavizu ridaderorive 2021";
const char* const kExtensie = "E21A";

QString Q(const std::string& tekst1252) { return platform::qt::toQString(tekst1252); }
QString QPad(const std::string& pad) { return QString::fromUtf8(pad.c_str()); }

// The program-wide message box with dialog type information.
int InfoBericht(const std::string& tekst, unsigned knoppen = platform::mbOK) {
  return StrTypes::ToonBericht(tekst, StrTypes::mtInformation, knoppen);
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string HoofdlettersAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool BestandBestaat(const std::string& pad) {
  std::error_code ec;
  return !pad.empty() && std::filesystem::is_regular_file(pad, ec);
}

}  // namespace

TConvertDlg::TConvertDlg(QWidget* eigenaar) : TZylDlgForm(eigenaar) {
  setObjectName("ConvertDlg");
  setWindowTitle(Q(std::string("Converteren van ") + kVorigJaarTitel + " naar " + kDitJaarTitel));
  resize(460, 270);

  gbVoorJaar = new QGroupBox(Q(std::string(kVorigJaarTitel) + " bestand"), this);
  gbVoorJaar->setObjectName("gbVoorJaar");
  gbVoorJaar->setGeometry(10, 10, 440, 70);
  btnSourceDir = new QPushButton(QStringLiteral("Bladeren..."), gbVoorJaar);
  btnSourceDir->setObjectName("btnSourceDir");
  btnSourceDir->setGeometry(10, 28, 90, 25);
  // The folders are shown in sunken panels; a long one loses its middle
  // there and its tooltip holds it whole.
  auto paneel = [](QWidget* ouder, const char* naam, const QRect& plek) {
    auto* p = new QLabel(ouder);
    p->setObjectName(naam);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setGeometry(plek);
    return p;
  };
  pSource = paneel(gbVoorJaar, "pSource", QRect(110, 28, 320, 25));

  gbDitJaar = new QGroupBox(Q(std::string(kDitJaarTitel) + " bestand"), this);
  gbDitJaar->setObjectName("gbDitJaar");
  gbDitJaar->setGeometry(10, 90, 440, 100);
  lblBestandsNaam = new QLabel(QStringLiteral("Bestandsnaam:"), gbDitJaar);
  lblBestandsNaam->setObjectName("lblBestandsNaam");
  lblBestandsNaam->setGeometry(10, 28, 90, 22);
  eTargetFile = new QLineEdit(gbDitJaar);
  eTargetFile->setObjectName("eTargetFile");
  eTargetFile->setGeometry(110, 28, 220, 22);
  lblLocatie = new QLabel(QStringLiteral("Locatie:"), gbDitJaar);
  lblLocatie->setObjectName("lblLocatie");
  lblLocatie->setGeometry(10, 62, 90, 22);
  pTargetDir = paneel(gbDitJaar, "pTargetDir", QRect(110, 62, 220, 25));
  btnTargetDir = new QPushButton(QStringLiteral("Bladeren..."), gbDitJaar);
  btnTargetDir->setObjectName("btnTargetDir");
  btnTargetDir->setGeometry(340, 62, 90, 25);

  bStart = new QPushButton(QStringLiteral("Begin conversie"), this);
  bStart->setObjectName("bStart");
  bStart->setGeometry(250, 205, 110, 27);
  bStart->setEnabled(false);
  Button3 = new QPushButton(QStringLiteral("Help"), this);
  Button3->setObjectName("Button3");
  Button3->setGeometry(370, 205, 80, 27);

  lblGbKleur = new TNewLabel(this);
  lblGbKleur->setObjectName("lblGbKleur");
  lblGbKleur->SetLabelOpmaak(loKleineKop);
  lblGbKleur->hide();
  lblGewoonKleur = new TNewLabel(this);
  lblGewoonKleur->setObjectName("lblGewoonKleur");
  lblGewoonKleur->hide();
  NewLabel1 = new QLabel(QStringLiteral("GEEN CONVERSIE 2019-2020 "), this);
  NewLabel1->setObjectName("NewLabel1");
  NewLabel1->setGeometry(10, 240, 200, 20);

  ToonPad(pTargetDir, QPad(DirDitJaar));
  doelMap_ = DirDitJaar;

  auto verbind = [this](QPushButton* knop, const char* stap, void (TConvertDlg::*doe)()) {
    connect(knop, &QPushButton::clicked, this, [this, stap, doe] { ZylForms::Afgeschermd(stap, [&] { (this->*doe)(); }); });
  };
  verbind(btnSourceDir, "Bronbestand kiezen", &TConvertDlg::btnSourceDirClick);
  verbind(btnTargetDir, "Doelmap kiezen", &TConvertDlg::btnTargetDirClick);
  verbind(bStart, "Begin conversie", &TConvertDlg::bStartClick);
  verbind(Button3, "Help", &TConvertDlg::Button3Click);
  connect(eTargetFile, &QLineEdit::textChanged, this,
          [this] { ZylForms::Afgeschermd("Doelnaam controleren", [this] { StartStatusModified(); }); });
}

TConvertDlg::~TConvertDlg() = default;

void TConvertDlg::InitVarList() {
  TZylDlgForm::InitVarList();
  wtAlg32::KoppelControl(btnSourceDir);
  wtAlg32::KoppelControl(eTargetFile);
  wtAlg32::KoppelControl(btnTargetDir);
  wtAlg32::KoppelControl(bStart);
}

void TConvertDlg::VulHelpOnderwerp() { HelpOnderwerp = "Converteren"; }

bool TConvertDlg::VensterEvent(QEvent* e) {
  if (e->type() == QEvent::Show) FormShow();
  if (e->type() == QEvent::Resize) LegUit();
  return TZylDlgForm::VensterEvent(e);
}

void TConvertDlg::LegUit() {
  // The groups fill the dialog's width (it is widened for its long title);
  // the folders and the name take what the group has left, the buttons stay
  // at the right edge.
  const int binnen = std::max(width() - 20, 440);
  gbVoorJaar->setGeometry(10, 10, binnen, 70);
  pSource->setGeometry(110, 28, binnen - 120, 25);
  gbDitJaar->setGeometry(10, 90, binnen, 100);
  eTargetFile->setGeometry(110, 28, binnen - 220, 22);
  pTargetDir->setGeometry(110, 62, binnen - 220, 25);
  btnTargetDir->setGeometry(binnen - 100, 62, 90, 25);
  bStart->setGeometry(10 + binnen - 200, 205, 110, 27);
  Button3->setGeometry(10 + binnen - 80, 205, 80, 27);
}

void TConvertDlg::FormShow() {
  // The colour scheme reaches the group boxes and texts through the two
  // hidden labels, each where it stands out from what the text stands on
  // (and fainter when switched off).
  const TColor kop = wtAlgAll::VanQColor(lblGbKleur->palette().color(QPalette::Active, QPalette::WindowText));
  const TColor gewoon = wtAlgAll::VanQColor(lblGewoonKleur->palette().color(QPalette::Active, QPalette::WindowText));
  for (QWidget* w : {static_cast<QWidget*>(gbVoorJaar), static_cast<QWidget*>(gbDitJaar)})
    wtAlgAll::ZetLeesbareKleur(w, QPalette::WindowText, kop);
  for (QWidget* w : {static_cast<QWidget*>(pSource), static_cast<QWidget*>(lblBestandsNaam),
                     static_cast<QWidget*>(lblLocatie), static_cast<QWidget*>(pTargetDir)})
    wtAlgAll::ZetLeesbareKleur(w, QPalette::WindowText, gewoon);
  bronBestand_.clear();
  ToonPad(pSource, QString());
  eTargetFile->clear();
  // Last year's folder: this edition's own key, else the previous edition's
  // folder of its own returns, else this year's folder.
  DirVorigJaar.clear();
  if (auto* hoofd = dynamic_cast<TfErfMain*>(GetHoofdForm())) {
    TMorvaneINI& ini = hoofd->GetIniBestand();
    DirVorigJaar = ini.ReadPad(hoofd->IniConst().Sectie(), "Dir_VorigJaar", "");
    if (DirVorigJaar.empty())
      DirVorigJaar = ini.ReadPad(hoofd->IniConst().VorigeEditie, "Dir_DitJaar", "");
  }
  if (DirVorigJaar.empty()) DirVorigJaar = DirDitJaar;
  bronBestand_ = StrTypes::VoegSlashToeOokStation(DirVorigJaar) + "*." + VorigeExtensie;
  beginMap_ = DirVorigJaar;
  NewLabel1->hide();
  StartStatusModified();
}

void TConvertDlg::btnSourceDirClick() {
  beginMap_ = DirVorigJaar;
  ZylForms::TBestandsDialoogVraag vraag;
  vraag.Titel = std::string("Selecteer ") + kVorigJaarTitel + " (bron-)bestand";
  // Files copied from elsewhere may carry the extension in lower case.
  vraag.FilterNaam = std::string(kVorigJaarTitel) + " bestand (*." + VorigeExtensie + " *.e20a)";
  vraag.Patroon = std::string("*.") + VorigeExtensie;
  vraag.Map = beginMap_;
  vraag.BestandMoetBestaan = true;
  std::string gekozen;
  if (!ZylForms::BestandsDialoog().Kies(vraag, gekozen)) return;
  DirVorigJaar = StrTypes::PadVan(gekozen);
  bronBestand_ = gekozen;
  ToonPad(pSource, QPad(gekozen));
  beginMap_ = StrTypes::PadVan(gekozen);
  eTargetFile->setText(QPad(StrTypes::ZonderBepaaldeExtensie(StrTypes::NaamVan(gekozen), "E20")));
  StartStatusModified();
}

void TConvertDlg::btnTargetDirClick() {
  std::string map = doelMap_;
  if (!::VraagDir(std::string("Selecteer ") + kDitJaarTitel + " opslaggebied", map, "")) return;
  doelMap_ = map;
  ToonPad(pTargetDir, QPad(doelMap_));
}

void TConvertDlg::StartStatusModified() {
  const std::string naam = eTargetFile->text().trimmed().toUtf8().toStdString();
  bStart->setEnabled(!Trim(bronBestand_).empty() && !naam.empty());
}

std::string TConvertDlg::Doel() {
  // The name stays inside the chosen area: no folder steps, no extension.
  const std::string naam = Trim(eTargetFile->text().toUtf8().toStdString());
  if (naam.find('/') != std::string::npos || naam.find('\\') != std::string::npos) {
    InfoBericht("De bestandsnaam mag geen / of \\ bevatten.");
    return {};
  }
  if (!ZylForms::GeldigeBestandsnaam(naam)) return {};
  return StrTypes::VoegSlashToe(doelMap_) + naam;
}

void TConvertDlg::bStartClick() {
  TTermijn termijn;
  // The main window asked to save before the dialog started, but the open
  // return is replaced only by a converted one: until then it keeps its
  // unsaved changes and its changed flag.
  if (!BestandBestaat(bronBestand_)) {
    // One that is there but cannot be reached is said as such: the folder
    // that keeps the user out, or the file the user may not read.
    const std::string reden = OnbereikbaarReden(bronBestand_);
    InfoBericht(reden.empty() ? "Kan bestand " + PadInMelding(bronBestand_) + " niet vinden" : reden);
    return;
  }
  const std::string doel = Doel();
  if (doel.empty()) return;
  auto* hoofd = dynamic_cast<TfErfMain*>(GetHoofdForm());
  const std::string ext = std::string(".") + kExtensie;
  // The open return: by its name whatever the case, or as the same file on
  // disk under another spelling (a link, "./").
  const std::string huidig = HuidigBestand;
  bool inGebruik = !Trim(huidig).empty() && HoofdlettersAscii(Trim(doel)) == HoofdlettersAscii(Trim(huidig));
  if (!inGebruik && !Trim(huidig).empty() && hoofd) {
    const std::string a = hoofd->EchteBestandsnaam(doel + ext);
    const std::string b = hoofd->EchteBestandsnaam(Trim(huidig) + ext);
    std::error_code ec;
    inGebruik = BestandBestaat(a) && BestandBestaat(b) && std::filesystem::equivalent(a, b, ec) && !ec;
  }
  if (inGebruik) {
    InfoBericht("Doel bestand " + PadInMelding(doel) + " is in gebruik. Kies een andere bestandsnaam.");
    return;
  }
  const std::string doelBestand = hoofd ? hoofd->EchteBestandsnaam(doel + ext) : doel + ext;
  // What the write would refuse (a link, a pipe, a colleague's file) is
  // refused here, before it is held or asked about.
  if (const std::string reden = ZylForms::RedenNietTeVervangen(doelBestand); !reden.empty()) {
    InfoBericht("Doel bestand " + PadInMelding(doel) + " wordt niet overschreven; er is niets geconverteerd.\r\n" +
                reden);
    return;
  }
  // Nor a return that another program has open. One that is free is held
  // from here, through the question, to the write, so that no program opens
  // it in between; the new file is held before it takes the name, and the
  // converted return opens with that mark.
  TAangifteMerk doelMerk;
  TAangifteHouder houder;
  if (doelMerk.Neem(doelBestand, &houder) == TAangifteMerk::Uitkomst::Elders) {
    InfoBericht("Doel bestand " + PadInMelding(doel) + " is geopend " + InAnderProgramma(houder) +
                ". Kies een andere bestandsnaam.");
    return;
  }
  // What the question is about is what may be replaced: a file that comes
  // under the name, or is written into, while it is up is another's work.
  // Taken in that one look, from the file held where one is (or that
  // nothing was there), never from the name looked up again.
  const TAangifteOpSchijf doelOpSchijf = doelMerk.OpSchijf();
  if (doelOpSchijf.bestaat &&
      InfoBericht("Doel bestand " + PadInMelding(doel) + " bestaat al. Overschrijven?", platform::mbYes | platform::mbNo) !=
          platform::mrYes)
    return;
  // The file the conversion writes (the name as it is written, whatever the
  // case of an extension on disk before).
  const std::string geschreven = Trim(doel) + ext;
  try {
    returndata::ConverteerVorigJaarAangifte(
        StrTypes::ZonderBepaaldeExtensie(bronBestand_, "E20"), Trim(doel), [&](const TNieuwAangiftebestand& nieuw) {
          doelMerk.VoorPlaatsen(nieuw, geschreven);
          nieuw.voorVervangen = [&, mapFd = nieuw.mapFd](const struct stat* onder) {
            doelMerk.ToetsVoorVervangen(doelOpSchijf, mapFd, onder, geschreven);
          };
        });
  } catch (const EAangifteVervangen& e) {
    // Nothing converted, nothing replaced: the file there now stays.
    const auto* koppeling = dynamic_cast<const EKoppelingOnderNaam*>(&e);
    const std::string waarom =
        koppeling ? koppeling->Koppeling()
        : dynamic_cast<const EAangiftemapVervangen*>(&e)
            ? "De map " + PadInMelding(doelMap_) + " is verplaatst, verwijderd of door een andere map vervangen "
                  "nadat u het doel koos."
            : "Er is een ander bestand onder die naam gekomen, of er is in het bestand geschreven, nadat u het doel "
              "koos (door een ander programma of een andere gebruiker).";
    wtAlg32::FoutMelding("Doel bestand " + PadInMelding(doel) + " is niet overschreven; er is niets geconverteerd.\r\n" +
                             waarom + "\r\nKies zo nodig opnieuw een doel.",
                         false);
    return;
  } catch (const std::exception& e) {
    // One box: the source once, then why (without its name again).
    wtAlg32::FoutMelding("Kan bestand " + PadInMelding(bronBestand_) + " niet converteren:\r\n" + RedenZonderBestand(e),
                         false);
    return;
  }
  doelMerk.NaOpslaan();
  if (hoofd) {
    hoofd->ResetAlles(termijn);
    hoofd->NeemAangifteMerkOver(std::move(doelMerk));
  } else {
    HuidigBestand.clear();
    GegevensGewijzigd = false;
  }
  if (hoofd) hoofd->GetIniBestand().WriteDirectory(hoofd->IniConst().Sectie(), "Dir_VorigJaar", beginMap_, termijn);
  ZetModalResult(QDialog::Accepted);
  if (hoofd) {
    hoofd->OpenGeconverteerdBestand(doel);
    // Not opened (its box said why): the mark goes with the rest.
    if (Trim(HuidigBestand).empty()) hoofd->ResetAlles(termijn);
  }
}

void TConvertDlg::Button3Click() { ZylForms::HelpViewer().ToonOnderwerp("Menu_items", ""); }
