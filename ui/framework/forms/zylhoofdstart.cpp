// The main window's start-up chain, its caption and the window-size check.
#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "foundation/gui/screen.h"
#include "foundation/logfile.h"
#include "platform/qt/qtcodec.h"
#include "platform/messages.h"
#include "ui/controls/waitcursor.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/venstermaten.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

namespace {
// The \xEF is a single byte, the i with diaeresis of Latin-1, so this text is not UTF-8. The
// escape ends there because the n after it is no hex digit; a letter from a to f in that place
// would be read as part of it.
const char* const kBureaubladMelding =
    "Het programma-bestand staat op het bureaublad. \r\n\r\nMogelijk heeft u abusievelijk het "
    "programma hierheen verplaatst \r\nin de veronderstelling een snelkoppeling te maken. In dat "
    "geval \r\nkunnen er storingen optreden. \r\n\r\nU maakt een snelkoppeling door tijdens het "
    "slepen en neerzetten\r\nzowel de Ctrl-toets als de Shift-toets ingedrukt te houden.\r\nMaak "
    "een goede snelkoppeling aan en start het programma via\r\ndeze snelkoppeling. Controleer "
    "a.d.h.v. het versienummer of een\r\nupdate opnieuw moet worden ge\xEFnstalleerd.";
}

void TZylHoofdForm::BouwZyl() {
  TTermijn termijn;  // the main window's start is one command
  // 1
  LogTijd("TZylHoofdForm.BouwZyl");
  InstalleerHoofdForm();
  // 2
  if (StaatOpBureaublad())
    platform::messages().show(kBureaubladMelding, platform::MsgKind::Warning, platform::mbOK, 0);
  // 3: the wait cursor until step 15, also when a step throws.
  std::optional<ZylControls::TWachtCursor> wacht;
  wacht.emplace();
  // 4-9 are not caught: an error there ends the construction.
  RegistreerSubForms();
  if (boom_) {
    boom_->Verberg();
    ResetTocIndex();
    boom_->Toon();
  }
  // Comes before the loop that creates screens, because it replaces Venstermaten and
  // TZylSubForm::InitSubForm takes the screen height from there.
  ControleerSchermResolutie();
  schermenLater_ = SchermenNaEersteTekening();
  // With schermenLater_ set at most one screen is made here: 12 registered screens give a bound of
  // 1, and an empty register gives 0. A screen that GetSubForm already finds is not made twice.
  for (int i = 0; i < (schermenLater_ ? std::min(1, AantalGeregistreerd()) : AantalGeregistreerd()); ++i)
    if (!GetSubForm(register_[i].naam)) CreateSubForm(register_[i].naam);
  // 10-13 under one handler.
  try {
    CreateIniBestanden(termijn);
    // What the start writes to the settings reaches the file in one
    // replacement (a first start adds a dozen keys).
    SchrijfInstellingenSamen([this, &termijn] {
      VerwerkIniBestand(termijn);
      // This leaves only the lambda; the same test after SchrijfInstellingenSamen skips the rest
      // of the block, and the one after step 15 ends the start.
      if (WordtAfgesloten()) return;
      HaalBestandsNamen();
      HaalPersoonlijkeInstellingen(termijn);
      SetOpslagPrinter();
      WinPrinterLees();
    }, termijn);
    if (!WordtAfgesloten()) {
      LogTijd(KlasseNaam() + ".InitInfoBalk");
      InitInfoBalk();
      VulCaption();
      OpenStartDocument();
      StartHetProgramma();
      autoTimer_->start();
    }
  } catch (const std::exception& e) {
    // After the message the start goes on with step 15, so opstartenKlaar_ is still set after a
    // failed step, unless the program is closing.
    wtAlg32::ErrorMessage(std::string("Fout bij opstarten:\r\n") + e.what(),
                          platform::MsgKind::Error, platform::mbOK, 0, false);
  }
  // 15
  wacht.reset();
  if (WordtAfgesloten()) return;
  // 16
  if (!CheckAutoOpenBestand()) {
    QApplication::processEvents();
    std::string product = ApplicatieTitel() + " 2021";
    // rfind with position 0 can match only at the very start of the title. At most one of the two
    // names is cut off, and the year at the end stays.
    for (const char* begin : {"Morvane ", "Dravik Desktop "})
      if (product.rfind(begin, 0) == 0) {
        product.erase(0, std::string(begin).size());
        break;
      }
    StartNieuwsFeed(product);
  }
  // 17
  opstartenKlaar_ = true;
  LogTijd("");
  // 18
  if (startLog_.Aan()) {
    startLog_.ZetAan(false);
    ToonOpstartresultaten(startLog_.Regels());
  }
}

void TZylHoofdForm::StartHetProgramma() {
  LogTijd("TZylHoofdForm.StartHetProgramma");
  StartEersteSubForm();
}

// The current Venstermaten go into the calculation and are replaced by its result, so a second
// call starts from sizes that were already adjusted.
void TZylHoofdForm::ControleerSchermResolutie() {
  const wtAlgAll::SchermInfo& scherm = wtAlgAll::HuidigScherm();
  const TVenstermaatUitkomst u =
      BerekenVenstermaten(scherm.Breedte(), scherm.Hoogte(), scherm.PixelsPerInch(), Venstermaten);
  Venstermaten = u.Maten;
  // The multiplication comes first because 84 / 100 alone is 0 in whole numbers. A window of 1000
  // by 701 becomes 840 by 588.
  if (u.KleineIndeling) resize(width() * 84 / 100, height() * 84 / 100);
  if (u.Waarschuwing)
    platform::messages().show(kSchermResolutieMelding, platform::MsgKind::Warning, platform::mbOK,
                              0);
}

// Title and version, two spaces, then the file or "(naamloos)", with " (Vergrendeld)" behind it
// when read-only. All of it is read at the moment of the call.
void TZylHoofdForm::VulCaption() {
  LogTijd("TZylHoofdForm.VulCaption");
  const std::string titel = ApplicatieTitel() + " " + VersieTekst();
  const std::string bestand = GetHuidigBestand();
  // The titles are program text; the file's name is a path (UTF-8).
  QString caption = platform::qt::toQString(titel + "  ") +
                    (bestand.empty() ? QStringLiteral("(naamloos)") : QString::fromUtf8(bestand));
  if (AlleenLezen()) caption += QStringLiteral(" (Vergrendeld)");
  setWindowTitle(caption);
}
