// The main window's settings files: opening them, the run-state keys, the
// personal settings and their setters, the folder readers and the help file.
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>

#include "foundation/gui/screen.h"
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/paths.h"
#include "foundation/settingsfolder.h"
#include "foundation/settingspair.h"
#include "foundation/shellfolders.h"
#include "foundation/storageareas.h"
#include "foundation/sysinfo.h"
#include "foundation/texts.h"
#include "foundation/valuekinds.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "platform/qt/qtcodec.h"
#include "print/output/printerinstellingen.h"
#include "ui/controls/schermwandelingen.h"
#include "ui/framework/dialogs/dirdlg.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/controlinterfaces.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/huidigeprinter.h"
#include "ui/framework/forms/vensterpositie.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

const char* const kVersieMelding =
    "Het versienummer is lager dan dat van de laatst gebruikte of \r\ngeïnstalleerde versie van "
    "dit programma. \r\n\r\nControleer of het programmabestand  niet twee keer op deze "
    "\r\ncomputer voorkomt, bijvoorbeeld doordat de gebruikte \r\nsnelkoppeling geen echte "
    "snelkoppeling is maar een kopie van \r\nhet programmabestand.  ";

// Accented literals are written in UTF-8 here and shown as program text.
std::string Tekst(const char* utf8) {
  return platform::qt::fromQString(QString::fromUtf8(utf8));
}

// The folder of the running programs' marks: beside the settings file,
// one per program section.
std::string LoopMerkMap(const std::string& iniBestand, const std::string& sectie) {
  // The mark folder sits next to the settings file: "/home/u/app.ini" with section "Kantoor" gives
  // "/home/u/Kantoor-lopend". A bare file name has no parent folder and gives an empty string, so
  // no mark folder relative to the working directory is ever named.
  const std::filesystem::path map = std::filesystem::path(iniBestand).parent_path();
  return map.empty() ? std::string() : (map / (sectie + "-lopend")).string();
}

// Uses the error_code form, so a path that cannot be examined counts as not existing instead of
// throwing. A folder with the given name is not a file and gives false too.
bool BestaatBestand(const std::string& pad) {
  std::error_code ec;
  return !pad.empty() && std::filesystem::is_regular_file(pad, ec);
}

void MeldSchrijffout(const std::string& bestand, const std::exception& fout) {
  MeldIniSchrijffout(IniSchrijffoutMelding(bestand, fout));
}

// A local static is built at the first call, so the guard can be set before or after the statics
// of other files are initialised. The reference returned is what the setter assigns through. Until
// then the function is empty, which VerwerkIniBestand tests before calling it.
std::function<TAnderGetuige()>& AnderProgrammaGetuige() {
  static std::function<TAnderGetuige()> getuige;
  return getuige;
}

}  // namespace

// Must be set before VerwerkIniBestand, the one place here where the guard is asked. A later call
// replaces the earlier guard, and an empty function takes it away again.
void TZylHoofdForm::ZetAnderProgrammaGetuige(std::function<TAnderGetuige()> getuige) {
  AnderProgrammaGetuige() = std::move(getuige);
}

// ---------------------------------------------------------------------------
// Opening the settings files
// ---------------------------------------------------------------------------

TMorvaneINI& TZylHoofdForm::GetIniBestand() {
  // Throws instead of handing out a null, so callers need no test of their own. Code that must
  // also work without a settings file, such as SchrijfInstellingenSamen and GetVersienummer, looks
  // at inibestand_ itself.
  if (!inibestand_) throw EZylFouten("Inibestand nog niet gecreeerd");
  return *inibestand_;
}

// Has to run before anything that goes through GetIniBestand. A missing application name or
// version number is only reported; the start then goes on with the empty value.
void TZylHoofdForm::CreateIniBestanden(TTermijn& termijn) {
  LogTijd("TZylHoofdForm.CreateIniBestanden");
  HeropenNetwerkIni(wtAlg32::GetMorvaneNetwerkIniNaam(), termijn);
  inibestand_ = std::make_unique<TMorvaneINI>();
  InitIniConst();
  if (iniConst_.Toepassing.empty())
    platform::messages().show("Het programma is onvolledig: de naam van de toepassing voor het instellingenbestand ontbreekt.",
                              platform::MsgKind::Error, platform::mbOK, 0);
  if (iniConst_.pc_Versienummer.empty())
    platform::messages().show(
        "Het programma is onvolledig: het versienummer voor het instellingenbestand ontbreekt.",
        platform::MsgKind::Error, platform::mbOK, 0);
  startLog_.ZetAan(inibestand_->ReadBool(iniConst_.Sectie(), "LogTime", false));
}

// May be called again with another name. The old state is dropped first, so an early return leaves
// no network file and no right to write, never a remainder of the previous one.
void TZylHoofdForm::HeropenNetwerkIni(const std::string& naam, TTermijn& termijn) {
  netwerkSchrijfbaar_ = false;
  netwerkIni_.reset();
  // Without an existing file netwerkIni_ stays null, and LeesIniString and IniWaardeBestaat then
  // look in the personal settings file alone.
  if (naam.empty() || !BestaatBestand(TIniFile::VolledigeNaam(naam))) return;
  wtAlg32::SetMorvaneNetwerkIniNaam(naam, termijn);
  netwerkSchrijfbaar_ = wtAlg32::CanWriteToIniFile(naam);
  netwerkIni_ = std::make_unique<TIniFile>(naam, true);
  // Being able to write the file is not enough: with a ProviderType filled in and dbAuthentication
  // 3 or 4 the network settings count as read-only. Without a ProviderType the authentication
  // value is not looked at.
  if (!netwerkIni_->ReadString("Algemeen", "ProviderType", "").empty()) {
    const int auth = netwerkIni_->ReadInteger("Algemeen", "dbAuthentication", 0);
    if (auth == 3 || auth == 4) netwerkSchrijfbaar_ = false;
  }
}

void TZylHoofdForm::SchrijfInstellingenSamen(const std::function<void()>& schrijf, TTermijn& termijn) {
  // Without a settings file (not made, or a start that makes none) the
  // steps run as they are.
  if (!inibestand_) return schrijf();
  // The steps run inside one SchrijfSamen call. A failure of the settings file itself is reported
  // here and goes no further, while another exception thrown by a step passes on to the caller.
  TMorvaneINI& ini = *inibestand_;
  try {
    ini.SchrijfSamen(schrijf, termijn);
  } catch (const EIniFileException& e) {
    MeldSchrijffout(ini.FileName(), e);
  }
}

// The order is the rule here: read what the previous run left, set this run's mark and look at the
// others, write this run's values, and only then decide how to start. Moving a write forward would
// replace the very values the decision rests on. CreateIniBestanden must have run, or
// GetIniBestand throws.
void TZylHoofdForm::VerwerkIniBestand(TTermijn& termijn) {
  LogTijd("TZylHoofdForm.VerwerkIniBestand");
  TMorvaneINI& ini = GetIniBestand();
  const std::string& sectie = iniConst_.Sectie();
  const std::string versie = iniConst_.pc_Versienummer;
  // This program's own version is the default, so a first start without the key compares equal and
  // gives no warning.
  const std::string opgeslagen = ini.ReadString(sectie, "Versie", versie);
  // Only a program older than the stored version warns. The run goes on, and the write below
  // stores the lower number, so the next start of this same program finds equal versions and stays
  // quiet.
  if (opgeslagen != versie &&
      StrTypes::VergelijkVersie(StrTypes::NormaliseerVersie(versie + "..."),
                                StrTypes::NormaliseerVersie(opgeslagen + "...")) < 0)
    platform::messages().show(Tekst(kVersieMelding), platform::MsgKind::Warning, platform::mbOK, 0);

  // The screen of the previous run, before this run writes its own.
  opgeslagenPPI_ = ini.ReadInteger(sectie, "SchermPPI", wtAlgAll::HuidigScherm().PixelsPerInch());
  opgeslagenAfmeting_ = ini.ReadString(sectie, "SchermAfmeting", "");
  // Tells HaalPersoonlijkeInstellingen not to read these two again. By then the file holds this
  // run's screen, and comparing that with the current screen would find no change.
  afmetingGelezen_ = true;

  // This program's own mark, before the settings say that the run has not
  // ended yet: a start that stops in between is then seen to have ended
  // badly with no return open, not taken for the run the settings name.
  loopMerk_ = std::make_unique<TLoopMerk>(LoopMerkMap(ini.FileName(), sectie), termijn);
  const TLoopMerk::TBlik anderen = loopMerk_->BekijkAnderen(termijn);
  // Once per run, in the log only: the start then goes by the guard's word.
  if (!loopMerk_->Bruikbaar()) wtAlg32::ErrorMessage(loopMerk_->Reden(), platform::MsgKind::Warning, platform::mbOK, 0, true);
  bool correctAfgesloten = true;
  bool sleutelsMetMerk = false;
  std::string huidigBestand;

  // This run's program and screen, and the mark that it has not ended
  // yet: one replacement of the settings file (the first start adds them
  // all).
  try {
    // The lambda fills the locals above by reference, so what the previous run left comes out of
    // the same step that overwrites it.
    ini.SchrijfSamen([&] {
      ini.WriteString(sectie, "Naam", iniConst_.LangeTitel, termijn);
      ini.WritePad(sectie, "Programma_naam", ZylSHFolder::ProgrammaBestand(), termijn);
      ini.WriteInteger(sectie, "SchermPPI", wtAlgAll::HuidigScherm().PixelsPerInch(), termijn);
      std::string afmeting;
      wtAlgAll::GeefSchermAfmeting(afmeting);
      ini.WriteString(sectie, "SchermAfmeting", afmeting, termijn);
      ini.WriteString(sectie, "Versie", versie, termijn);
      // Read before the write of false a few lines below. The default true makes a first start,
      // with no key yet, count as following a proper end.
      correctAfgesloten = ini.ReadBool(sectie, "Correct_afgesloten", true);
      huidigBestand = ini.ReadPad(sectie, "Huidige_Bestand", "");
      sleutelsMetMerk = ini.ReadBool(sectie, "Met_loopmerk", false);
      ini.WriteBool(sectie, "Correct_afgesloten", false, termijn);
      // Whose false this is: a run with a mark is known by it at the next
      // start, also when its end cannot write true.
      ini.WriteBool(sectie, "Met_loopmerk", loopMerk_->Bruikbaar(), termijn);
    }, termijn);
  } catch (const std::exception& e) {
    // A failed write does not stop the start. If it failed before the reads, the locals keep their
    // starting values: ended properly, no file open and no mark.
    MeldSchrijffout(ini.FileName(), e);
  }
  // Set after a failed write as well: within the program this run counts as not ended yet,
  // whatever the file could store.
  correctAfgesloten_ = false;
  // The keys are shared by every program of the user: while another one
  // runs, their false is that program's and their return may be open
  // there. The guard is asked only when the marks leave it open.
  const bool vraagGetuige =
      !loopMerk_->Bruikbaar() || (anderen.stand == TLoopMerk::Anderen::Geen && !sleutelsMetMerk);
  // The guard is called only when the question is open and a guard has been set; in the other
  // cases the answer is Onbekend. With usable marks, no other run found and Met_loopmerk true, for
  // example, it is not asked.
  const TAnderGetuige getuige = vraagGetuige && AnderProgrammaGetuige() ? AnderProgrammaGetuige()()
                                                                        : TAnderGetuige::Onbekend;
  // All evidence comes together here: how the previous run ended, the file it had open, whether it
  // kept a mark, whether marks work now, what the other runs show and the guard's word.
  startBesluit_ = BeslisStart(correctAfgesloten, huidigBestand, sleutelsMetMerk, loopMerk_->Bruikbaar(), anderen,
                              getuige);
  SetHelpBestand();
  HaalHuidigePrinter();
  // This year's folder falls back on a standard folder under the user's documents. Last year's has
  // no default and stays empty until one is set.
  DirDitJaar = LeesIniString(sectie, "Dir_DitJaar", StandaardDirDitJaar());
  DirVorigJaar = LeesIniString(sectie, "Dir_VorigJaar", "");
}

// Without a stored choice KiesPrinterOpNaam gets an empty name. The result is true in every case,
// so it says nothing about whether the printer was found.
bool TZylHoofdForm::HaalHuidigePrinter() {
  ZylForms::KiesPrinterOpNaam(GetIniBestand().ReadString(iniConst_.Sectie(), "HuidigePrinter", ""));
  return true;
}

void TZylHoofdForm::SetOpslagPrinter() {
  LogTijd("TZylHoofdForm.SetOpslagPrinter");
  TMorvaneINI& ini = GetIniBestand();
  const std::string& sectie = iniConst_.Sectie();
  ZetOpslagPrinter(ini.ReadDirectory(sectie, "Afdrukinstellingen"),
                   ini.ReadDirectory(sectie, "Dir_Kantoor"), GetDataMap(), iniConst_.Toepassing);
}

// ---------------------------------------------------------------------------
// Folders
// ---------------------------------------------------------------------------

std::string TZylHoofdForm::GetDataMap() const {
  // The result ends in a slash, and StandaardDirDitJaar relies on that when it puts the
  // application name directly behind it.
  return StrTypes::VoegSlashToe(wtAlg32::GetMijnDocumentenDir()) + "Morvane/2021/";
}

// With "Kantoor" as application name this gives the documents folder followed by
// "Morvane/2021/Kantoor/".
std::string TZylHoofdForm::StandaardDirDitJaar() const {
  return GetDataMap() + iniConst_.Toepassing + "/";
}

// Meant for folders, in spite of its name. The network file goes first, then the personal settings
// file, then the default. A network value that GeldigeDirMetSlash turns into an empty string
// counts as not set, so the personal value still gets its turn.
std::string TZylHoofdForm::LeesIniString(const std::string& sectie, const std::string& sleutel,
                                         const std::string& standaard) {
  if (netwerkIni_) {
    const std::string map =
        wtAlg32::GeldigeDirMetSlash(netwerkIni_->ReadPad(sectie, sleutel, ""));
    if (!map.empty()) return map;
  }
  const std::string map = GetIniBestand().ReadDirectory(sectie, sleutel);
  return map.empty() ? standaard : map;
}

// Looks only at whether the key is there, in either file. A key with an empty value counts here,
// while LeesIniString would pass over it.
bool TZylHoofdForm::IniWaardeBestaat(const std::string& sectie, const std::string& sleutel) {
  if (netwerkIni_ && netwerkIni_->ValueExists(sectie, sleutel)) return true;
  return GetIniBestand().ValueExists(sectie, sleutel);
}

// Before CreateIniBestanden has made the settings file the version is not available, and callers
// get an empty string instead of an exception.
std::string TZylHoofdForm::GetVersienummer() const {
  return inibestand_ ? iniConst_.pc_Versienummer : std::string();
}

bool TZylHoofdForm::KiesOpslaggebied(std::string& map, const std::string& titel) {
  // The dialog works on a copy, so after a cancel the caller's folder is unchanged.
  std::string gekozen = map;
  if (!VraagDir(titel, gekozen, "")) return false;
  map = StrTypes::VoegSlashToe(gekozen);
  return true;
}

bool TZylHoofdForm::WijzigOpslaggebied(std::string& map, const std::string& sleutel,
                                       const std::string& titel, TTermijn& termijn) {
  // KiesOpslaggebied overwrites map, so the old value is kept for the comparison. Choosing the
  // same folder again returns true but writes nothing.
  const std::string oud = map;
  if (!KiesOpslaggebied(map, titel)) return false;
  if (!wtAlg32::IsZelfdePad(map, oud)) GetIniBestand().WriteDirectory(iniConst_.Sectie(), sleutel, map, termijn);
  return true;
}

// ---------------------------------------------------------------------------
// Help file: HTML pages beside the program
// ---------------------------------------------------------------------------

std::string TZylHoofdForm::GetHelpBestand() {
  // Looks beside the program first, then at the path kept in the settings, and asks the user only
  // when both give nothing. An empty result means that there is no help file.
  TTermijn termijn;
  if (HelpBestandsnaam.empty()) HelpBestandsnaam = iniConst_.Toepassing + ".htm";
  const std::string map =
      std::filesystem::path(ZylSHFolder::ProgrammaBestand()).parent_path().string();
  std::string naam = StrTypes::VoegSlashToe(map) + HelpBestandsnaam;
  if (!BestaatBestand(naam))
    naam = GetIniBestand().ReadPad(iniConst_.Sectie(), "Helpbestand", "");
  if (naam.empty() &&
      platform::messages().show("Kan het helpbestand niet vinden. \r\nWilt u het helpbestand zelf "
                                "zoeken? ",
                                platform::MsgKind::Warning, platform::mbYesNo,
                                0) == platform::mrYes) {
    ZylForms::TBestandsDialoogVraag v;
    v.FilterNaam = "Helpbestand (" + HelpBestandsnaam + ")";
    v.Patroon = HelpBestandsnaam;
    v.StandaardExtensie = "htm";
    v.Map = map;
    v.Naam = HelpBestandsnaam;
    v.BestandMoetBestaan = true;
    std::string gekozen;
    // A cancelled dialog stores an empty path, and an empty path makes the question come back at
    // the next call. Answering No to the question writes nothing at all.
    if (!ZylForms::BestandsDialoog().Kies(v, gekozen)) gekozen.clear();
    naam = gekozen;
    GetIniBestand().WritePad(iniConst_.Sectie(), "Helpbestand", naam, termijn);
  }
  return naam;
}

namespace {

// The keys about the help folder are in this general section, while the path under Helpbestand is
// in the program's own section.
const char* const kHelpSectie = "Algemeen";

// The help file copied into the folder when the copy is missing or older;
// the copy's name, or the file where it is when the copy cannot be made
// (the reason goes to the log: help stays available).
std::string LokaleHelpKopie(const std::string& bestand, const std::string& map) {
  std::string kopie, fout;
  if (wtAlg32::KopieerIndienNieuwer(bestand, map, kopie, fout)) return kopie;
  wtAlg32::FoutMelding("Het helpbestand kon niet naar de lokale map " + PadInMelding(map) +
                           " worden gekopieerd; het wordt gebruikt waar het staat (" +
                           PadInMelding(bestand) + ").\r\n" + fout,
                       true);
  return bestand;
}

}  // namespace

void TZylHoofdForm::SetHelpBestand() {
  TTermijn termijn;
  try {
    std::string bestand = GetHelpBestand();
    // A help file on a local disk is used where it is. One on another disk is copied to a local
    // folder first, and the copy is what helpBestand_ then names.
    if (!bestand.empty() && !wtAlg32::IsLokaleSchijf(bestand)) {
      TMorvaneINI& ini = GetIniBestand();
      // Three sources in turn for the target folder: the one set under HelpDir, the folder of the
      // stored help file, and the standard help folder.
      std::string map = ini.ReadDirectory(kHelpSectie, "HelpDir");
      if (map.empty())
        map = StrTypes::PadVan(ini.ReadPad(iniConst_.Sectie(), "Helpbestand", ""));
      if (map.empty()) map = wtAlg32::GetHelpDir();
      // IgnoreNetwerkHelp allows a target that is not on a local disk. KiesLokaleHelpMap sets it
      // after the user has agreed, so the same question is not put at each start.
      if (wtAlg32::IsLokaleSchijf(map) || ini.ReadBool(kHelpSectie, "IgnoreNetwerkHelp", false)) {
        bestand = LokaleHelpKopie(bestand, map);
      } else {
        platform::messages().show(
            "Om de help te kunnen raadplegen moet het helpbestand (" +
                PadInMelding(StrTypes::NaamVan(bestand)) +
                ") \r\nop een lokale schijf staan. Selecteer in het volgende scherm een lokaal \r\n"
                "opslaggebied waarheen het helpbestand kan worden verplaatst. ",
            platform::MsgKind::Information, platform::mbOK, 0);
        std::string gekozen;
        // After a cancel bestand still names the file on the other disk, and that path is kept.
        if (KiesLokaleHelpMap(gekozen, termijn)) bestand = LokaleHelpKopie(bestand, gekozen);
      }
    }
    helpBestand_ = bestand;
  } catch (const std::exception& e) {
    platform::messages().show(std::string("Het helpbestand kon niet worden ingesteld:\r\n") + e.what() + "\r\n" +
                                  "Geen hulp beschikbaar.",
                              platform::MsgKind::Error, platform::mbOK, 0);
    // A failure here must not stop the start of the program: an empty helpBestand_ stands for no
    // help, and VerwerkIniBestand goes on.
    helpBestand_.clear();
  }
}

// Returns false after a cancel, with map and the settings untouched. Answering No for a folder on
// another disk opens the dialog again, with that folder as the starting value.
bool TZylHoofdForm::KiesLokaleHelpMap(std::string& map, TTermijn& termijn) {
  TMorvaneINI& ini = GetIniBestand();
  const std::string standaard = wtAlg32::GetHelpDir();
  std::string gekozen = ini.ReadDirectory(kHelpSectie, "HelpDir");
  if (gekozen.empty()) gekozen = standaard;
  // The settings change only once the last question is answered: the
  // folder chosen, and for one on another disk Ja to using it.
  bool netwerk = false;
  for (;;) {
    if (!VraagDir("Lokaal opslaggebied helpbestand", gekozen, standaard)) return false;
    if (wtAlg32::IsLokaleSchijf(gekozen)) break;
    if (platform::messages().show(
            "Het gekozen opslaggebied bevindt zich niet op een lokale schijf. \r\n(" + PadInMelding(gekozen) +
                ")\r\nDe help kan dan alleen worden gebruikt in combinatie met een \r\n"
                "speciale systeeminstelling. Wil u dit opslaggebied gebruiken? ",
            platform::MsgKind::Confirmation, platform::mbYesNo, 0) == platform::mrYes) {
      netwerk = true;
      break;
    }
  }
  // The key is kept only while it is true. Choosing a local folder later removes it, and the
  // reading in SetHelpBestand then falls back on false.
  if (netwerk)
    ini.WriteBool(kHelpSectie, "IgnoreNetwerkHelp", true, termijn);
  else
    ini.DeleteKey(kHelpSectie, "IgnoreNetwerkHelp", termijn);
  // The standard folder is stored as no key at all, so an empty HelpDir stands for it when this
  // dialog opens again.
  if (wtAlg32::IsZelfdePad(gekozen, standaard))
    ini.DeleteKey(kHelpSectie, "HelpDir", termijn);
  else
    ini.WriteDirectory(kHelpSectie, "HelpDir", gekozen, termijn);
  map = gekozen;
  return true;
}

// ---------------------------------------------------------------------------
// Personal settings
// ---------------------------------------------------------------------------

void TZylHoofdForm::HaalPersoonlijkeInstellingen(TTermijn& termijn) {
  LogTijd("TZylHoofdForm.HaalPersoonlijkeInstellingen");
  const std::string& sectie = iniConst_.Sectie();
  const wtAlgAll::SchermInfo& scherm = wtAlgAll::HuidigScherm();
  // Only for a start in which VerwerkIniBestand has not run; otherwise its earlier reading holds.
  if (!afmetingGelezen_) {
    opgeslagenPPI_ = GetIniBestand().ReadInteger(sectie, "SchermPPI", scherm.PixelsPerInch());
    opgeslagenAfmeting_ = GetIniBestand().ReadString(sectie, "SchermAfmeting", "");
  }
  TMorvaneINI& ini = GetPersoonlijkeIni();
  std::string kleur = ini.ReadString(sectie, "Kleur", "C");
  // An empty scheme letter is the default scheme.
  if (kleur.empty()) kleur = "C";
  std::string font = ini.ReadString(sectie, "Font", Venstermaten.FontNaam);
  int grootte = ini.ReadInteger(sectie, "FontGrootte", Venstermaten.FontGrootte);
  hintPauze_ = ini.ReadInteger(sectie, "Hintpauze", 100);

  // The setters called here compare with their members first, so only a value that differs from
  // the current one is written to the settings file.
  SetAutomatischeOpslag(ini.ReadBool(sectie, "Automatische_opslag", false));
  SetHints(ini.ReadBool(sectie, "Hints", hints_));
  SetEenvoudigValutaSymbool(ini.ReadBool(sectie, "GebruikEenvoudigValutaSymbool", false));
  // SetEenvoudigValutaSymbool returns early when the value is unchanged and then leaves the
  // currency sign alone. This call sets it in that case too.
  ZetValutaSymbool();
  SetOverstrikeMode(ini.ReadBool(sectie, "Overstrikemode", false));
  SetRSSProductserviceMode(ini.ReadInteger(sectie, "RSS Productservice mode", 2));
  bool kaders = ini.ReadBool(sectie, "KadersOmInvulVelden", false);

  std::string afmeting;
  wtAlgAll::GeefSchermAfmeting(afmeting);
  // Window place and font are kept only when both size and resolution equal those of the previous
  // run. Stored 96 PPI against 144 now, for example, gives the standard font and a newly centred
  // window.
  const bool opgeslagen = opgeslagenAfmeting_ == afmeting && opgeslagenPPI_ == scherm.PixelsPerInch();
  if (opgeslagen) {
    ZylForms::HerstelVensterPositie(this, GetPersoonlijkeIni(), sectie);
  } else {
    // A maximised or minimised window goes back to normal first, because the new size and place
    // below are meant for the normal window.
    if (isMaximized() || isMinimized()) showNormal();
    font = Venstermaten.FontNaam;
    grootte = Venstermaten.FontGrootte;
  }
  // With 256 colours or fewer the scheme is G, whatever letter was stored.
  if (!wtAlgAll::MeerDan256Kleuren()) kleur = "G";
  fontNaam_ = font;
  fontGrootte_ = grootte;
  QFont f(QString::fromLatin1(font.c_str()));
  // Qt does not accept a point size of zero or less, so 9 takes its place in the font.
  // fontGrootte_ keeps the value as it was read.
  f.setPointSize(grootte > 0 ? grootte : 9);
  setFont(f);
  ZetGebruikersKleurSchema(kleur[0]);
  SetKleur(kleur[0]);
  // Schemes W and Z show the frames whatever the setting says, so this has to come after the
  // scheme is set and before the frames are applied.
  if (KleurSchema() == 'W' || KleurSchema() == 'Z') kaders = true;
  SetKadersOmInvulVelden(kaders);
  if (!opgeslagen) {
    // Sized in the font it shows, then centred.
    NieuweVenstermaat();
    // On a screen of 1920 by 1080 a window of 1200 by 800 goes to (360, 140).
    move((scherm.Breedte() - width()) / 2, (scherm.Hoogte() - height()) / 2);
    // Saved at once, so that the next start on this same screen has a position to restore.
    ZylForms::BewaarVensterPositie(this, GetPersoonlijkeIni(), sectie, termijn);
  }
}

void TZylHoofdForm::SetAutomatischeOpslag(bool aan) {
  TTermijn termijn;
  if (aan == automatischeOpslag_) return;
  automatischeOpslag_ = aan;
  GetIniBestand().WriteBool(iniConst_.Sectie(), "Automatische_opslag", aan, termijn);
}

void TZylHoofdForm::SetHints(bool aan) {
  TTermijn termijn;
  if (aan == hints_) return;
  hints_ = aan;
  GetIniBestand().WriteBool(iniConst_.Sectie(), "Hints", aan, termijn);
}

// The sign changes before the current screen is updated, so that the update already shows the
// amounts with the new one.
void TZylHoofdForm::SetEenvoudigValutaSymbool(bool aan) {
  TTermijn termijn;
  if (aan == eenvoudigValuta_) return;
  eenvoudigValuta_ = aan;
  GetIniBestand().WriteBool(iniConst_.Sectie(), "GebruikEenvoudigValutaSymbool", aan, termijn);
  ZetValutaSymbool();
  UpdateHuidigeSubForm(true);
}

void TZylHoofdForm::ZetValutaSymbool() { ZylForms::ZetValutaTeken(eenvoudigValuta_); }

void TZylHoofdForm::SetOverstrikeMode(bool aan) {
  TTermijn termijn;
  if (aan == overstrike_) return;
  overstrike_ = aan;
  GetIniBestand().WriteBool(iniConst_.Sectie(), "Overstrikemode", aan, termijn);
  // Windows already made are changed one by one; an entry whose window pointer is empty is passed
  // over.
  for (const auto& [naam, venster] : gemaakt_)
    if (venster) wtAlg32::ZetOverstrikeMode(venster, aan);
}

void TZylHoofdForm::SetRSSProductserviceMode(int mode) {
  TTermijn termijn;
  if (mode == rssMode_) return;
  rssMode_ = mode;
  GetIniBestand().WriteInteger(iniConst_.Sectie(), "RSS Productservice mode", mode, termijn);
}

// Unlike the setters above, this one neither compares nor writes: each call applies the frames
// again to all windows made so far, also when the value is the same.
void TZylHoofdForm::SetKadersOmInvulVelden(bool aan) {
  kaders_ = aan;
  for (const auto& [naam, venster] : gemaakt_)
    if (venster) ZylForms::SchermWandelingen().ZetKadersOmInvulVelden(venster, aan);
}
