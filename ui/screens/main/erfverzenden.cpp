// The sending commands: the menu "Verzenden", the send file and the
// sending module's storage areas.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/valuekinds.h"
#include "foundation/dates.h"
#include "foundation/paths.h"
#include "foundation/settingspair.h"
#include "foundation/zylfouten.h"
#include "platform/areafolder.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "platform/messages.h"
#include "returndata/records/returndata.h"
#include "ui/framework/dialogs/resultaten.h"
#include "ui/screens/checks/checkengine.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylsubform.h"
#include "ui/screens/main/erfdialogen.h"
#include "ui/screens/main/erfmain.h"
#include "xbrl/return2021/dubbelerven.h"
#include "xbrl/return2021/verzendbestand.h"
#include "xbrl/sending/gui/frmbapiopslaggebieden.h"
#include "xbrl/sending/gui/terugroeprelais.h"
#include "xbrl/sending/overdracht.h"
#include "xbrl/sending/plaatsingen.h"
#include "xbrl/sending/statuslijst.h"
#include "xbrl/sending/tvmformdll.h"
#include "xbrl/sending/tvminstellingen.h"
#include "xbrl/sending/verzendstatus.h"

namespace {
constexpr const char* kMinimumVersie = "12.7";

// A version as the program writes numbers: decimal comma.
std::string MetKomma(std::string versie) {
  for (char& c : versie)
    if (c == '.') c = ',';
  return versie;
}

// Why the folder for files to send cannot be entered: None when it can;
// Missing or NotFolder where it is not there; anything else is a folder
// that keeps the user out (or a link the rule refuses), said in the
// refusal's own words by the send.
platform::AreaFailure VerzendMapFout(std::string map) {
  while (map.size() > 1 && map.back() == '/') map.pop_back();
  platform::AreaFailure waarom;
  if (map.empty()) waarom.kind = platform::AreaFailure::Kind::Missing;
  else (void)platform::checkAreaFolder(map, false, platform::AreaNeed::Enter, &waarom);
  return waarom;
}

bool IsAfwezig(const platform::AreaFailure& waarom) {
  return waarom.kind == platform::AreaFailure::Kind::Missing || waarom.kind == platform::AreaFailure::Kind::NotFolder;
}

// The folder is there: one that keeps the user out is there too, and the
// send command says why it cannot be used instead of offering the module's
// download.
bool MapBestaat(const std::string& map) { return !IsAfwezig(VerzendMapFout(map)); }

void Melding(const std::string& tekst, platform::MsgKind soort) {
  platform::messages().show(tekst, soort, platform::mbOK, 0);
}

// The builder's findings on values it had to change or leave out: the user
// sees them before the file is queued and may stop.
bool BevestigXbrlBevindingen(const std::vector<std::string>& bevindingen) {
  // A message box holds a screenful: the rest is counted.
  constexpr std::size_t kMaxRegels = 20;
  std::string tekst = "Bij het aanmaken van het verzendbestand is het volgende gevonden:";
  for (std::size_t i = 0; i < bevindingen.size() && i < kMaxRegels; ++i) tekst += "\r\n" + bevindingen[i];
  if (bevindingen.size() > kMaxRegels)
    tekst += "\r\n(en nog " + std::to_string(bevindingen.size() - kMaxRegels) + " meldingen)";
  tekst += "\r\n\r\nWilt u het verzendbestand toch aanmaken?";
  return platform::messages().show(tekst, platform::MsgKind::Warning, platform::mbYesNo, 0) == platform::mrYes;
}

// The limits of the electronic message for the checks in sending mode: the
// instance is built only, the return is not changed.
std::vector<std::string> XbrlLimieten(const returndata::ReturnData& rd) {
  TXbrl_Erven maker(const_cast<returndata::ReturnData&>(rd));
  TTermijn nietVerzonden = TTermijn::ZonderWachten();  // only made, not sent
  maker.MaakVerzendbestand(nullptr, false, nietVerzonden);
  return maker.LimietMeldingen();
}

// The sending code's lists go to the program's result window.
class ErfResultaten : public Tvm::IResultatenVenster {
 public:
  void ToonResultaten(const std::string& titel, const std::vector<std::string>& regels) override {
    bbResults::ToonResultaten(regels, titel);
  }
};
ErfResultaten& Resultaten() {
  static ErfResultaten r;
  return r;
}
}  // namespace

void TfErfMain::BepaalTvmStatus() {
  TTermijn termijn;  // the start's look at the sending module
  tvmStartbaar_ = false;
  tvmNietGestart_.clear();
  signKeyAanwezig_ = true;
  tvmVersieVoldoende_ = true;
  Tvm::ZetResultatenVenster(&Resultaten());
  std::string fout;
  const bool gevonden = Tvm::HaalTVMdirsUitINI(fout, termijn);
  if (GetIniBestand().ReadBool(IniConst().Sectie(), "StartTVM", gevonden)) {
    if (gevonden) {
      tvmVersieVoldoende_ = Tvm::TvmFormDLL().VersieVoldoende(kMinimumVersie);
      signKeyAanwezig_ = Tvm::HeeftSignKey();
      tvmStartbaar_ = LaadTvm(termijn);
    } else {
      Melding("Fout bij ophalen opslaggebied Telvaro\r\n" + fout, platform::MsgKind::Error);
    }
  }
  // A send file whose placing a killed send of this program interrupted
  // goes first, while the module's processing records still name what it
  // took; then the status update. The user who gave that send believes
  // the return was sent: told once the main window is up. So is a
  // colleague's send file that such a send left named by no queue, which
  // only the colleague or the area's keeper can remove.
  std::vector<Tvm::TAfgebrokenVerzending> afgebroken;
  std::vector<Tvm::TAchtergelatenBestand> achtergelaten;
  if (gevonden) Tvm::RuimOpEnWerkVerzendstatusBij(kErfBerichtVoorvoegsel, &afgebroken, termijn, &achtergelaten);
  for (const std::string& deel :
       {Tvm::AfgebrokenVerzendingenMelding(afgebroken), Tvm::AchtergelatenBestandenMelding(achtergelaten)})
    if (!deel.empty()) afgebrokenMelding_ += (afgebrokenMelding_.empty() ? "" : "\r\n\r\n") + deel;
  if (!afgebrokenMelding_.empty() && isVisible())
    QTimer::singleShot(0, this, [this] { MeldAfgebrokenVerzendingen(); });
  mnuVerzenden_->setEnabled(true);
  const bool verzendMap = gevonden && MapBestaat(Tvm::GetVerzendDir());
  Actie("DownloadenTVM1")->setVisible(!verzendMap);
  ErfDialogen::ZetActieAan(Actie("Verzendbestandaanmaken"), verzendMap);
  Actie("StartTelvaro1")->setEnabled(verzendMap);
}

void TfErfMain::MeldAfgebrokenVerzendingen() {
  if (afgebrokenMelding_.empty()) return;
  const std::string tekst = std::exchange(afgebrokenMelding_, std::string());
  platform::messages().show(tekst, platform::MsgKind::Warning, platform::mbOK, 0);
}

void TfErfMain::changeEvent(QEvent* e) {
  TZylHoofdForm::changeEvent(e);
  // The box about sends cut off waits for the main window to be the
  // user's: its owner then, it is centred on it. Shown from the event loop,
  // not inside the activation.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !afgebrokenMelding_.empty())
    QTimer::singleShot(0, this, [this] { MeldAfgebrokenVerzendingen(); });
}

bool TfErfMain::LaadTvm(TTermijn& termijn) {
  Tvm::InstalleerTvmRelais();
  // After each status update the current screen is refreshed; no other
  // events are handled inside the module's call.
  Tvm::ZetNaStatusUpdate([] {
    if (::HoofdForm) ::HoofdForm->UpdateHuidigeSubForm(false);
  });
  Tvm::TTvmFormDLL& tvm = Tvm::TvmFormDLL();
  const bool ok = tvm.Start(static_cast<std::intptr_t>(winId()), termijn);
  // Why it did not load, for "Start Telvaro" until the next load or until
  // the module is switched off.
  tvmNietGestart_ = ok ? std::string() : tvm.NietGestart;
  if (ok && !tvm.VersieVoldoende(kMinimumVersie))
    Melding("Voor digitale verzending heeft u een verouderde versie van Telvaro (" + MetKomma(tvm.VersieTekst) +
                ")\r\nDownload en/of installeer de meest recente versie.",
            platform::MsgKind::Warning);
  return ok;
}

void TfErfMain::SluitTvm() {
  Tvm::TvmFormDLL().Afsluiten();
  tvmStartbaar_ = false;
  tvmNietGestart_.clear();
}

void TfErfMain::ToonTvm() { Tvm::TvmFormDLL().Toon(); }

bool TfErfMain::XbrlDblWaarschuwing() {
  TXbrlDblErven controle;
  controle.Check([](bool&, int, int) {});
  if (controle.Meldingen().empty()) return false;
  std::string tekst = "Het verzendbestand is niet aangemaakt: deze gegevens komen er dubbel in voor.";
  for (const std::string& m : controle.Meldingen()) tekst += "\r\n" + m;
  tekst += "\r\n\r\nLees de help onder \"Verzenden\"\r\nNeem anders contact op met onze TSD voor een oplossing";
  Melding(tekst, platform::MsgKind::Error);
  return true;
}

void TfErfMain::VerzendbestandaanmakenClick() {
  TTermijn termijn;
  // 1: the current screen finishes its input.
  TZylSubForm* scherm = HuidigeSubForm();
  if (scherm && !scherm->ControleerActieveControl()) return;
  // 2: whatever happens, the screen is refreshed at the end.
  struct Ververs {
    TfErfMain* h;
    ~Ververs() {
      if (TZylSubForm* s = h->HuidigeSubForm()) s->VerversNaWijziging();
    }
  } ververs{this};
  try {
    Calchoofdform();
    if (!StrTypes::DatumGeldig(returndata::aangifte().AangifteTeksten.get(returndata::Tekst::Overlijdensdatum))) return;
    // A read-only return is not saved, and a send file is made only of
    // the return as saved: a copy under another name can be sent.
    if (!HuidigBestand.empty() && OpslaanGeweigerd()) {
      Melding("Het bestand " + PadInMelding(EchteBestandsnaam(HuidigBestand + "." + GetExtensie())) +
                  " is alleen-lezen geopend en kan niet worden opgeslagen: er is geen verzendbestand aangemaakt."
                  "\r\n\r\n" +
                  platform::W("Sla de aangifte met Bestand › Opslaan als onder een andere naam op; van die kopie "
                              "kunt u een verzendbestand aanmaken."),
              platform::MsgKind::Warning);
      return;
    }
    if (!Opslaan(termijn)) return;
    std::string map = Tvm::GetVerzendDir();
    while (map.size() > 1 && map.back() == '/') map.pop_back();
    if (const platform::AreaFailure waarom = VerzendMapFout(map); waarom) {
      if (IsAfwezig(waarom))
        Melding("Opslaggebied XBRL-bestanden (" + map + ")\r\nvoor verzending met Digipoort niet gevonden.\r\n"
                "Het verzendbestand kan niet worden aangemaakt.",
                platform::MsgKind::Warning);
      else
        Melding("Opslaggebied XBRL-bestanden voor verzending met Digipoort:\r\n" +
                    platform::areaFailureText(waarom, platform::utf8ToCp1252Shown(map)) +
                    "\r\nHet verzendbestand kan niet worden aangemaakt.",
                platform::MsgKind::Warning);
      return;
    }
    if (!tvmVersieVoldoende_) {
      Tvm::TTvmFormDLL& tvm = Tvm::TvmFormDLL();
      tvm.GetVersie();
      Melding("Voor verzending is minimaal versie " + MetKomma(kMinimumVersie) +
                  " van\r\nTelvaro vereist. Uw huidige versie is " + MetKomma(tvm.VersieTekst) +
                  ".\r\nDownload de nieuwste versie via " + MakerWebsite +
                  " en installeer deze.\r\nHet verzendbestand wordt NIET aangemaakt. ",
              platform::MsgKind::Warning);
      return;
    }
    // 8: the checks in sending mode, with the message's limits.
    checks::ZetVerzendLimieten(XbrlLimieten);
    const ErfDialogen::LetOpStarter* letOp = ErfDialogen::LetOpStarterVan();
    if (!letOp) return;
    const ErfDialogen::TLetOpUitslag uitslag = (*letOp)(*this, 2);
    const bool geannuleerd = uitslag.Geannuleerd;
    const bool magVerzenden = uitslag.MagVerzenden;
    if (geannuleerd || !magVerzenden) return;
    SlaGegevensOp();
    std::vector<std::string> fouten;
    auto maker = std::make_unique<TXbrl_Erven>();
    maker->BevestigBevindingen = BevestigXbrlBevindingen;
    if (XbrlDblWaarschuwing()) return;
    if (!maker->MaakVerzendbestand(&fouten, true, termijn)) {
      // The user chose not to go on after the builder's findings, or the
      // hand-over failed and said why in its own box.
      if (maker->Afgebroken() || maker->OverdrachtGemeld()) return;
      std::string tekst = "Fout bij aanmaken verzendbestand: \r\n";
      for (std::size_t i = 0; i < fouten.size(); ++i) tekst += (i ? "\r\n" : "") + fouten[i];
      throw EZylFouten(tekst);
    }
    // The hand-over used the next run number and keeps it in the return,
    // which the command saved just before: saved with it now, the next
    // send file does not reuse the number and closing asks about no save
    // the command itself made.
    if (GegevensGewijzigd) Opslaan(termijn);
    if (tvmStartbaar_)
      ToonTvm();
    else
      Tvm::ToonTeVerzendenAangiften(termijn);
  } catch (const std::exception& e) {
    Melding(std::string("Fout bij aanmaken verzendbestand vadavizu ridaderorive:\r\n") + e.what(),
            platform::MsgKind::Error);
  }
}

void TfErfMain::mStartTvmClick() {
  if (tvmStartbaar_) {
    ToonTvm();
    return;
  }
  // Switched on, but the module did not load: why, and what to do. The
  // way to switch it on would send the user to a tick already set.
  if (!tvmNietGestart_.empty()) {
    Melding(tvmNietGestart_, platform::MsgKind::Warning);
    return;
  }
  Melding("Om Telvaro te kunnen starten dient u naar\r\nhet menu 'Instellingen/Opslaggebieden TVM wijzigen' "
          "\r\nte gaan en dan een vinkje te plaatsen bij  'Telvaro \r\nkan worden gestart vanuit het huidige "
          "programma' ",
          platform::MsgKind::Information);
}

void TfErfMain::OpslaggebiedenTVMwijzigen1Click() {
  TTermijn termijn;
  TfrmBapiOpslaggebieden* dlg = nullptr;
  bool opstarten = false;
  TfrmBapiOpslaggebieden* laatste = nullptr;
  const int resultaat = StartModaal(
      [](QWidget* eigenaar) -> TZylDlgForm* { return new TfrmBapiOpslaggebieden(eigenaar); },
      [&](TZylDlgForm* d) {
        dlg = static_cast<TfrmBapiOpslaggebieden*>(d);
        if (dlg) {
          laatste = dlg;
          // The setting as stored, not whether the module runs now: one
          // that did not load stays switched on until the user switches it
          // off here. Not stored yet, it is what the start takes it for:
          // on where the areas are found.
          dlg->SetOpstarten(
              GetIniBestand().ReadBool(IniConst().Sectie(), "StartTVM", Tvm::Instellingen().TVMGevonden));
        } else if (laatste) {
          opstarten = laatste->GetOpstarten();
        }
      },
      0);
  if (resultaat != QDialog::Accepted) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Cursor {
    ~Cursor() { QApplication::restoreOverrideCursor(); }
  } cursor;
  SluitTvm();
  if (!opstarten) {
    GetIniBestand().WriteBool(IniConst().Sectie(), "StartTVM", false, termijn);
  } else {
    tvmStartbaar_ = LaadTvm(termijn);
    // A module that could not be loaded was said in one box, with why and
    // what to do.
    if (tvmStartbaar_) {
      platform::messages().show("Telvaro is geactiveerd", platform::MsgKind::Information, platform::mbOK, 0);
      GetIniBestand().WriteBool(IniConst().Sectie(), "StartTVM", true, termijn);
    }
  }
  // The new areas count at once: the send commands follow the new send
  // folder, and the module found there is judged as at the start (its
  // version, its signing key), not by what the old areas held.
  std::string fout;
  const bool gevonden = Tvm::HaalTVMdirsUitINI(fout, termijn);
  if (gevonden && GetIniBestand().ReadBool(IniConst().Sectie(), "StartTVM", gevonden)) {
    Tvm::TTvmFormDLL& tvm = Tvm::TvmFormDLL();
    tvm.Versie = 0;
    tvm.VersieTekst.clear();
    tvmVersieVoldoende_ = tvm.VersieVoldoende(kMinimumVersie);
    signKeyAanwezig_ = Tvm::HeeftSignKey();
  }
  const bool verzendMap = gevonden && MapBestaat(Tvm::GetVerzendDir());
  Actie("DownloadenTVM1")->setVisible(!verzendMap);
  ErfDialogen::ZetActieAan(Actie("Verzendbestandaanmaken"), verzendMap);
  Actie("StartTelvaro1")->setEnabled(verzendMap);
}
