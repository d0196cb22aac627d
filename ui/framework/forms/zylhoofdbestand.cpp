// The main window's return-file flow: reading, saving (under the present or
// a new name), the ask-to-save question, a new return, the recent-file list,
// automatic saving, the document of the start-up and the orderly end.
#include <QApplication>
#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/fileutils.h"
#include "foundation/logfile.h"
#include "foundation/names.h"
#include "foundation/paths.h"
#include "foundation/settingspair.h"
#include "foundation/sharedfile.h"
#include "foundation/storageareas.h"
#include "foundation/texts.h"
#include "foundation/valuekinds.h"
#include "foundation/zylfouten.h"
#include "platform/atomicfile.h"
#include "platform/beep.h"
#include "platform/codec1252.h"
#include "platform/errors.h"
#include "platform/filerights.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "platform/ownedfd.h"
#include "platform/qt/events.h"
#include "platform/shownname.h"
#include "ui/framework/forms/bestandsdialoog.h"
#include "ui/framework/forms/formglobals.h"
#include "ui/framework/forms/vensterpositie.h"
#include "ui/framework/forms/zyldlgform.h"
#include "ui/framework/forms/zylhoofdform.h"
#include "ui/framework/forms/zylsubform.h"

namespace {

// The automatic-saving timer is off while a file step runs and gets its
// state back afterwards, also when the step throws.
class TimerPauze {
 public:
  explicit TimerPauze(QTimer* t) : t_(t), aan_(t && t->isActive()) {
    if (t_) t_->stop();
  }
  ~TimerPauze() {
    if (t_ && aan_) t_->start();
  }
  TimerPauze(const TimerPauze&) = delete;
  TimerPauze& operator=(const TimerPauze&) = delete;

 private:
  QTimer* t_;
  bool aan_;
};

bool GelijkZonderHoofdletters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The folder of a full name, with '/' at the end ('' for a bare name).
std::string MapVan(const std::string& naam) {
  const auto p = naam.rfind('/');
  return p == std::string::npos ? std::string() : naam.substr(0, p + 1);
}

std::string Fout(const std::exception& e) { return e.what(); }

// The open return's file as the save writes it: the name without
// surrounding blanks, with the extension.
std::string OpslagBestand(const TZylHoofdForm& h) {
  return StrTypes::TrimSpaties(HuidigBestand) + "." + h.GetExtensie();
}

// The file a save of the open return writes, whole, as the box of a
// failed save names it.
std::string OpslagBestandInMelding(const TZylHoofdForm& h) { return h.EchteBestandsnaam(OpslagBestand(h)); }

// What the box of a save that wrote nothing adds to why: the return is
// still open with what was typed, and can be saved elsewhere.
const char* const kAangifteBlijftOpen =
    "De aangifte blijft open met wat u hebt ingevoerd; sla haar zo nodig met Opslaan als onder een andere naam "
    "of in een andere map op.";

// The box of a save that failed: the file, then why (without the file's
// name again). A save whose writer refused or failed before anything took
// the name says that nothing was saved and the way out this window has: the
// return, still open with what was typed, can be saved under another name
// or in another folder. A save that found another file under the name says
// that nothing was replaced in its own words.
void MeldOpslagfout(const std::string& bestand, const std::exception& e, int helpContext) {
  const auto* geweigerd = dynamic_cast<const platform::EFileWrite*>(&e);
  const std::string reden = geweigerd && geweigerd->replaceRefused()
                                ? platform::replaceRefusalText(geweigerd->refusedRight(), "",
                                                               geweigerd->refusedOwner())
                                : RedenZonderBestand(e);
  std::string verder;
  if (geweigerd || dynamic_cast<const ENietOpgeslagen*>(&e))
    verder = std::string("\r\nEr is niets opgeslagen. ") + kAangifteBlijftOpen;
  else if (dynamic_cast<const EAangifteVervangen*>(&e))
    verder = std::string("\r\n") + kAangifteBlijftOpen;
  wtAlg32::ErrorMessage("Fout bij het opslaan van " + PadInMelding(bestand) + "\n\r" + reden + verder,
                        platform::MsgKind::Error, platform::mbOK, helpContext, false);
}

// The box of an open that failed: the file, whole, then why (without its
// name again); a file that was read but not taken over whole may have left
// part of its data.
void MeldOpenfout(const std::string& bestand, const std::exception& e, bool gedeeltelijk, int helpContext) {
  wtAlg32::ErrorMessage("Fout bij openen van " + PadInMelding(bestand) + "\n\r" + RedenZonderBestand(e) +
                            (gedeeltelijk ? "\n\rLet op: Gegevens kunnen onjuist zijn." : ""),
                        platform::MsgKind::Error, platform::mbOK, helpContext, false);
}

// Why a save could not replace what lies under pad ('' where it could, or
// where nothing lies there): something other than a regular file, a link
// on the way that the one rule for links refuses (a colleague's
// link in an office folder: the save's writer would refuse it, and the
// file it leads to is not this path's to mark), the question its writer
// asks of the file's entry (its rights, the sticky rule), the right to
// make the new file in its folder, and a folder on the way (or the folder
// itself) that no longer lets the user in. Asked where the save would
// write: the folder reached by that rule (a link of the user's own set-up
// followed); a file that moves meanwhile is left to the save to judge.
std::string RedenNietVervangbaar(const std::string& pad) {
  // The folder as the user named it; the rights named are those of the
  // folder the walk reached, and of the one where it stopped.
  std::error_code ec;
  const std::filesystem::path boven = std::filesystem::path(pad).parent_path();
  std::string mapNaam =
      std::filesystem::absolute(boven.empty() ? std::filesystem::path(".") : boven, ec).lexically_normal().string();
  if (ec) mapNaam = boven.empty() ? std::string(".") : boven.string();
  while (mapNaam.size() > 1 && mapNaam.back() == '/') mapNaam.pop_back();
  const std::string nietOpslaan =
      " Een gewijzigde aangifte kan er daarom niet worden opgeslagen; sla haar zo nodig met Opslaan als in een "
      "andere map op.";
  std::string naam;
  platform::PathRefusal waarom;
  const platform::OwnedFd map{platform::openFolderOf(AT_FDCWD, pad, naam, nullptr, &waarom)};
  if (map.fd < 0) {
    const int fout = errno;
    if (waarom) return platform::pathRefusalText(waarom);
    // A folder on the way, or the folder itself, that no longer lets the
    // user in: where the walk stopped.
    if (waarom.blocked.kind == platform::PathRefusal::Block::Kind::NoPassage)
      return platform::folderRefusalText(-1, mapNaam, fout, false, &waarom) + nietOpslaan;
    return {};
  }
  struct stat st {};
  if (::fstatat(map.fd, naam.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    const int fout = errno;
    if (fout == EACCES || fout == EPERM) return platform::folderRefusalText(map.fd, mapNaam, fout) + nietOpslaan;
    return {};
  }
  // The writer replaces nothing but a regular file: what lies there, in
  // the words the open and the save's refusal use.
  if (!S_ISREG(st.st_mode)) return IngangReden(BekijkIngang(map.fd, naam.c_str()));
  if (const platform::ReplaceRight recht = platform::replaceRight(map.fd, naam.c_str(), st);
      recht != platform::ReplaceRight::Allowed)
    return platform::replaceRefusalText(recht, "", st.st_uid, true);
  // The new file is made beside it, as the user who saves: a folder that
  // refuses it in the words of every writer.
  if (::faccessat(map.fd, ".", W_OK | X_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM)) {
    const int fout = errno;
    return platform::folderRefusalText(map.fd, mapNaam, fout) + nietOpslaan;
  }
  return {};
}

// One name a line, as the message box shows them.
std::string NamenInMelding(const std::vector<std::string>& namen) {
  std::string t;
  for (const std::string& n : namen) t += PadInMelding(n) + "\r\n";
  return t;
}

}  // namespace

namespace ZylForms {

bool GeldigeBestandsnaam(const std::string& naam) {
  const auto slash = naam.rfind('/');
  const std::string kaal = slash == std::string::npos ? naam : naam.substr(slash + 1);
  if (Trim(kaal).empty()) {
    platform::messages().show("U heeft geen bestandsnaam opgegeven", platform::MsgKind::Warning,
                              platform::mbOK, 0);
    return false;
  }
  if (kaal.find('.') != std::string::npos) {
    platform::messages().show("U kunt geen punten in de bestandsnaam gebruiken",
                              platform::MsgKind::Warning, platform::mbOK, 0);
    return false;
  }
  return true;
}

std::string RedenNietTeVervangen(const std::string& pad) { return RedenNietVervangbaar(pad); }

}  // namespace ZylForms

// ---------------------------------------------------------------------------
// Names
// ---------------------------------------------------------------------------

std::string TZylHoofdForm::GetHuidigBestand() const { return HuidigBestand; }

std::string TZylHoofdForm::ZonderExtensie(const std::string& naam) const {
  const auto slash = naam.rfind('/');
  const auto punt = naam.rfind('.');
  const bool heeftPunt = punt != std::string::npos && (slash == std::string::npos || punt > slash);
  if (!heeftPunt) return naam;
  if (GetNegeerExtensie()) return naam.substr(0, punt);
  if (GelijkZonderHoofdletters(naam.substr(punt + 1), GetExtensie())) return naam.substr(0, punt);
  return naam;
}

std::string TZylHoofdForm::EchteBestandsnaam(const std::string& naamMetExtensie) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(naamMetExtensie, ec)) return naamMetExtensie;
  const fs::path p(naamMetExtensie);
  const std::string ext = p.extension().string();
  if (ext.size() < 2) return naamMetExtensie;
  const fs::path map = p.has_parent_path() ? p.parent_path() : fs::path(".");
  for (fs::directory_iterator it(map, ec), eind; !ec && it != eind; it.increment(ec)) {
    const fs::path n = it->path().filename();
    if (n.stem() == p.stem() && GelijkZonderHoofdletters(n.extension().string(), ext))
      return (p.has_parent_path() ? p.parent_path() / n : n).string();
  }
  return naamMetExtensie;
}

// ---------------------------------------------------------------------------
// Reset and the ask-to-save question
// ---------------------------------------------------------------------------

void TZylHoofdForm::ResetAlles(TTermijn& termijn) {
  HuidigBestand.clear();
  // Closed here: another program may open it to change it. Nothing on
  // screen is a copy of its file any more.
  aangifteMerk_ = TAangifteMerk();
  eldersOpen_ = false;
  vervangenGemeld_ = false;
  gelezen_ = {};
  documentNummer_ = 0;
  GegevensGewijzigd = false;
  geschiedenis_.clear();
  SetAlleenLezen(false);
  for (const auto& [naam, venster] : gemaakt_)
    if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr) {
      s->SetAlleenLezen(false);
      s->WisGegevens();
    }
  // The title names what is shown: the emptied return, not the one the
  // screens held a moment ago (the main window's title names the deceased).
  VulCaption();
  if (inibestand_) {
    try {
      inibestand_->WriteString(iniConst_.Sectie(), "Huidige_Bestand", "", termijn);
      inibestand_->WriteInteger(iniConst_.Sectie(), "Huidig_DocumentID", 0, termijn);
      if (loopMerk_) loopMerk_->ZetBestand(HuidigBestand);
    } catch (const std::exception& e) {
      wtAlg32::FoutMelding("Het instellingenbestand kon niet worden bijgewerkt:\r\n" + Fout(e), false);
    }
  }
  WisWaarschuwingen();
  for (TTocRec* rec : toc_) rec->WaarschuwingNiveau = rec->WaarschuwingNiveau2 = 0;
  UpdateNodig = true;
}

bool TZylHoofdForm::VraagOmOpTeSlaan(TTermijn& termijn, TNaVraag na) {
  TZylSubForm* scherm = HuidigeSubForm();
  if (alleenLezen_ && (!scherm || scherm->GetAlleenLezen())) return true;
  if (BovensteDialoog()) {
    platform::beeper().beep();
    return false;
  }
  if (scherm && !doorSysteem_ && !scherm->ControleerActieveControl()) return false;
  if (!GegevensGewijzigd) return true;
  if (automatischeOpslag_) {
    Opslaan(termijn);
    return !GegevensGewijzigd;
  }
  const int antwoord = platform::messages().show(
      iniConst_.LangeTitel + " : U heeft gegevens gewijzigd" + "\n\r" +
          "maar het bestand nog niet opgeslagen." + "\n\r" + "Wilt u het bestand opslaan?",
      platform::MsgKind::Confirmation, platform::mbYesNoCancel, BestandsHelpContext);
  beantwoord_ = true;
  if (antwoord == platform::mrYes) {
    if (Opslaan(termijn)) return !GegevensGewijzigd;
    GegevensGewijzigd = true;
    return false;
  }
  if (antwoord == platform::mrNo) {
    if (na == TNaVraag::Sluiten) GegevensGewijzigd = false;
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

void TZylHoofdForm::SlaGegevensOp() {
  SlaGegevensOp(&aangifteMerk_, aangifteMerk_.OpSchijf());
}

void TZylHoofdForm::SlaGegevensOp(const TAangifteMerk* bewaker, const TAangifteOpSchijf& verwacht) {
  TimerPauze pauze(autoTimer_);
  UpdateNodig = true;
  if (TZylSubForm* scherm = HuidigeSubForm()) {
    scherm->CalcPagina();
    scherm->OpschonenGegevens();
  }
  Calchoofdform();
  const std::string bestand = OpslagBestand(*this);
  // A folder gone from the return's path is not made again by the save:
  // whatever is at that path now is not where the return was.
  if (const std::string map = MapVan(bestand); verwacht.bekend && !map.empty()) {
    struct stat st {};
    if (::stat(map.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) WeigerMapVervangen(bestand);
  }
  // The new file is marked before it is visible. As it takes the name, in
  // one step with the rename: it lands only in the folder the return came
  // from, and the name must still bear the file the guarding mark is on,
  // as this program read or last wrote it (another's file that came under
  // the name, or bytes another program wrote into it, are not replaced;
  // the same bytes with other rights or links are the same file).
  const TVoorPlaatsen voorPlaatsen = [this, bewaker, verwacht, &bestand](const TNieuwAangiftebestand& nieuw) {
    aangifteMerk_.VoorPlaatsen(nieuw, bestand);
    nieuw.voorVervangen = [bewaker, verwacht, mapFd = nieuw.mapFd, &bestand](const struct stat* onder) {
      if (bewaker)
        bewaker->ToetsVoorVervangen(verwacht, mapFd, onder, bestand);
      else
        ToetsAlsGevraagd(verwacht, mapFd, onder, bestand);
    };
  };
  // The mark and the record go with the file the save placed, whether the
  // save went on to fail or not; taken in the rename itself, so a file
  // another program puts under the name right after is never taken for it.
  try {
    SchrijfAlleGegevens(voorPlaatsen);
  } catch (...) {
    aangifteMerk_.NaOpslaan();
    throw;
  }
  aangifteMerk_.NaOpslaan();
  // A save that left no file behind is no save.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(EchteBestandsnaam(bestand), ec))
    throw EZylFouten("Het bestand " + PadInMelding(bestand) + " is niet geschreven.", "Het bestand is niet geschreven.");
  // What is on screen is now what that file holds.
  OnthoudGelezen(EchteBestandsnaam(bestand));
  GegevensGewijzigd = false;
  vervangenGemeld_ = false;
  // The title names the return as it was saved (the deceased's name).
  VulCaption();
}

bool TZylHoofdForm::KiesNaVervangenAangifte(TTermijn& termijn, const EAangifteVervangen& waarom) {
  const std::string bestand = OpslagBestandInMelding(*this);
  const bool map = dynamic_cast<const EAangiftemapVervangen*>(&waarom) != nullptr;
  const auto* koppeling = dynamic_cast<const EKoppelingOnderNaam*>(&waarom);
  // Bytes written into the very file cannot be told from a copy put back
  // over it: it was changed, not (known to be) replaced.
  const bool gewijzigd = dynamic_cast<const EAangifteGewijzigd*>(&waarom) != nullptr;
  const std::string wat =
      koppeling ? koppeling->Reden()
      : map     ? "De map waaruit u deze aangifte opende, is sindsdien verplaatst, verwijderd of door een andere map "
            "vervangen (door een ander programma of een andere gebruiker). Er is niets opgeslagen, ook niet in de "
            "map die nu onder die naam staat; uw wijzigingen zijn niet opgeslagen."
          : std::string("Deze aangifte is op schijf ") + (gewijzigd ? "gewijzigd" : "vervangen") +
                " sinds u haar hier opende (door een ander programma, een kopie of het terugzetten van een "
                "bestand). Het bestand is niet overschreven; uw wijzigingen zijn niet opgeslagen.";
  const int antwoord = platform::messages().show(
      PadInMelding(bestand) + "\r\n" + wat +
          "\r\n\r\n" + "Ja: uw wijzigingen opslaan onder een andere naam (Opslaan als)." + "\r\n" +
          "Nee: de aangifte opnieuw openen zoals ze nu op schijf staat; uw wijzigingen vervallen." + "\r\n" +
          "Annuleren: niets doen; uw wijzigingen staan dan alleen in dit venster.",
      platform::MsgKind::Warning, platform::mbYesNoCancel, BestandsHelpContext, "", platform::mrCancel);
  if (antwoord == platform::mrYes) return OpslaanAls(termijn);
  // Opened again as it is on disk: whether another program has it open is
  // asked as at any open.
  if (antwoord == platform::mrNo) Leesgegevens(bestand, termijn);
  return false;
}

bool TZylHoofdForm::OpslaanGeweigerd() const {
  const TZylSubForm* scherm = HuidigeSubForm();
  return alleenLezen_ && (!scherm || scherm->GetAlleenLezen());
}

bool TZylHoofdForm::Opslaan(TTermijn& termijn) {
  TZylSubForm* scherm = HuidigeSubForm();
  if (scherm && !doorSysteem_ && !scherm->ControleerActieveControl()) return false;
  if (HuidigBestand.empty()) return OpslaanAls(termijn);
  bool ok = false;
  if (OpslaanGeweigerd()) {
    platform::messages().show("Dit is een alleen-lezen bestand en kan niet worden opgeslagen",
                              platform::MsgKind::Warning, platform::mbOK, 0);
  } else {
    try {
      SlaGegevensOp();
      ok = true;
    } catch (const EAangifteVervangen& e) {
      vervangenGemeld_ = true;
      ok = KiesNaVervangenAangifte(termijn, e);
    } catch (const std::exception& e) {
      MeldOpslagfout(OpslagBestandInMelding(*this), e, BestandsHelpContext);
    }
  }
  if (TZylSubForm* s = HuidigeSubForm()) s->VerversNaWijziging();
  return ok;
}

bool TZylHoofdForm::OpslaanAls(TTermijn& termijn) {
  if (TZylSubForm* scherm = HuidigeSubForm(); scherm && !doorSysteem_ && !scherm->VerlaatPagOk()) return false;
  TimerPauze pauze(autoTimer_);
  const std::string ext = GetExtensie();
  ZylForms::TBestandsDialoogVraag vraag;
  vraag.Opslaan = true;
  vraag.FilterNaam = iniConst_.Titel + " (*." + ext + ")";
  vraag.Patroon = "*." + ext;
  vraag.StandaardExtensie = ext;
  // A name the save would refuse gets its refusal in place of the question
  // whether to replace it: never a promise the save then breaks.
  vraag.Weigering = [this, ext](const std::string& gekozen) {
    const std::string doel = EchteBestandsnaam(ZonderExtensie(gekozen) + "." + ext);
    const std::string reden = RedenNietVervangbaar(doel);
    return reden.empty() ? reden : PadInMelding(doel) + "\r\n" + reden;
  };
  vraag.HelpContext = BestandsHelpContext;
  vraag.Map = DirDitJaar;
  vraag.Naam = HuidigBestand.empty() ? "Naamloos." + ext : HuidigBestand + "." + ext;
  const std::string oudBestand = HuidigBestand;
  const std::string oudeMap = DirDitJaar;
  const int oudNummer = documentNummer_;
  const bool oudAlleenLezen = alleenLezen_;
  const bool oudElders = eldersOpen_;
  // Nothing saved: the return as it was, read-only state included.
  auto herstel = [&] {
    HuidigBestand = oudBestand;
    DirDitJaar = oudeMap;
    documentNummer_ = oudNummer;
    eldersOpen_ = oudElders;
    SetAlleenLezen(oudAlleenLezen);
  };
  bool gelukt = false;
  std::string gekozen;
  while (ZylForms::BestandsDialoog().Kies(vraag, gekozen)) {
    DirDitJaar = MapVan(gekozen);
    HuidigBestand = ZonderExtensie(gekozen);
    documentNummer_ = 0;
    vraag.Map = DirDitJaar;
    vraag.Naam = gekozen;
    if (!ZylForms::GeldigeBestandsnaam(HuidigBestand)) {
      herstel();
      continue;
    }
    const std::string doel = EchteBestandsnaam(OpslagBestand(*this));
    // A return open in another program is not written over; one that is
    // free is held while it is replaced, so that no program opens it in
    // between.
    TAangifteMerk doelMerk;
    // What lies under the name is looked at once, here, and the question
    // whether to replace it is asked from that record right after: the
    // save replaces only that file, as it was then, and nothing there only
    // by nothing (a file another program puts under the name, or writes
    // into, while the question is up or before the save's rename is not
    // replaced). The file dialog therefore asks nothing itself.
    const bool eigen = aangifteMerk_.IsOp(doel);
    TAangifteHouder houder;
    const bool elders = !eigen && doelMerk.Neem(doel, &houder) == TAangifteMerk::Uitkomst::Elders;
    const TAangifteOpSchijf doelOpSchijf = eigen ? aangifteMerk_.OpSchijfNu() : doelMerk.OpSchijf();
    if (elders) {
      platform::messages().show(PadInMelding(doel) + "\r\n" + "Deze aangifte is geopend " + InAnderProgramma(houder) +
                                    " en kan daarom niet worden overschreven." + "\r\n" +
                                    "Kies een andere naam, of sluit de aangifte eerst in dat programma.",
                                platform::MsgKind::Error, platform::mbOK, 0);
      herstel();
      continue;
    }
    // The file this screen was read from, saved or written since by
    // another program (also where it is still the one this program
    // marks): what is on screen may be older, and replaces it only when
    // the user says so (held meanwhile, and replaced only as it was asked
    // about).
    const bool gewijzigdSindsGelezen = doelOpSchijf.bestaat && GewijzigdSindsGelezen(doel);
    if (gewijzigdSindsGelezen &&
        platform::messages().show(
            PadInMelding(doel) + "\r\n" +
                "Dit bestand is gewijzigd nadat de aangifte op dit scherm eruit werd gelezen: wat hier staat, kan "
                "ouder zijn dan wat er nu in staat." +
                "\r\n" +
                "Wilt u het toch vervangen door de aangifte van dit scherm? Wat sindsdien in het bestand is "
                "opgeslagen, gaat dan verloren.",
            platform::MsgKind::Confirmation, platform::mbYesNo, BestandsHelpContext, "", platform::mrNo) !=
            platform::mrYes) {
      herstel();
      continue;
    }
    // Any other file there: the file dialog's question, asked only now
    // (the one above already asked it of a changed file). Where the look
    // could not tell what lies there, nothing is asked and the save takes
    // the name only while nothing bears it.
    if (doelOpSchijf.bestaat && !gewijzigdSindsGelezen &&
        !ZylForms::BestandsDialoog().MagVervangen(PadInMelding(doel), BestandsHelpContext)) {
      herstel();
      continue;
    }
    try {
      eldersOpen_ = false;
      if (alleenLezen_) SetAlleenLezen(false);
      // The file that may be replaced is the one held for it: the target's
      // own mark, or the open return's where that is the target.
      SlaGegevensOp(doelMerk.Vast() ? &doelMerk : eigen ? &aangifteMerk_ : nullptr,
                    doelOpSchijf);
      BijwerkenBestandsLijst(termijn);
      VulCaption();
      gelukt = true;
      break;
    } catch (const std::exception& e) {
      // Nothing was saved: the return is as it was (its name, its read-only
      // state) while the box says why.
      const std::string mislukt = OpslagBestandInMelding(*this);
      herstel();
      MeldOpslagfout(mislukt, e, BestandsHelpContext);
    }
  }
  // Cancelled or failed: the old name, folder and number, and the return
  // still counts as changed.
  if (!gelukt) herstel();
  if (TZylSubForm* s = HuidigeSubForm()) s->VerversNaWijziging();
  return gelukt;
}

void TZylHoofdForm::OnthoudGelezen(const std::string& pad) {
  gelezen_ = {};
  std::error_code ec;
  const std::filesystem::path echt = std::filesystem::canonical(pad, ec);
  // The file itself is the mark's record (taken from it before it was
  // read, or as the save placed it).
  if (ec || !aangifteMerk_.OpSchijf().bestaat) return;
  gelezen_.bekend = true;
  gelezen_.echtPad = echt.string();
}

bool TZylHoofdForm::GewijzigdSindsGelezen(const std::string& doel, bool status) const {
  if (!gelezen_.bekend) return false;
  struct stat nu {};
  if (::stat(doel.c_str(), &nu) != 0) return false;
  const struct stat& toen = aangifteMerk_.OpSchijf().bestand;
  const bool zelfdeBestand = nu.st_dev == toen.st_dev && nu.st_ino == toen.st_ino;
  // Under the same name another file (a save replaces the file), or the
  // same one under another name.
  std::error_code ec;
  const std::filesystem::path echt = std::filesystem::canonical(doel, ec);
  if (!zelfdeBestand && (ec || echt.string() != gelezen_.echtPad)) return false;
  if (!zelfdeBestand || nu.st_size != toen.st_size || nu.st_mtim.tv_sec != toen.st_mtim.tv_sec ||
      nu.st_mtim.tv_nsec != toen.st_mtim.tv_nsec)
    return true;
  // Only its change time may differ: its bytes as they were read are the
  // file as it was read.
  return status && !aangifteMerk_.OngewijzigdOpSchijf(nu);
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

bool TZylHoofdForm::Leesgegevens(const std::string& bestand, TTermijn& termijn) {
  return LeesBestand(bestand, termijn) == TLeesUitkomst::Gelezen;
}

TZylHoofdForm::TLeesUitkomst TZylHoofdForm::LeesBestand(const std::string& bestand, TTermijn& termijn) {
  using enum TLeesUitkomst;
  TimerPauze pauze(autoTimer_);
  LogTijd("TZylHoofdForm.Leesgegevens");
  // The open return stays as it is, name, changes and all, until the new
  // file has been looked at and read aside whole: a file that is refused
  // leaves it on screen, with one box that says why.
  const std::string naam = ZonderExtensie(bestand);
  const std::string volledig = EchteBestandsnaam(naam + "." + GetExtensie());
  TBestandsToets toets;
  try {
    toets = ToetsBestand(volledig);
  } catch (const std::exception& e) {
    wtAlg32::ErrorMessage("Fout bij controle bestand:\r\n" + Fout(e), platform::MsgKind::Error, platform::mbOK, 0,
                          false);
    return Geweigerd;
  }
  if (!toets.Weigering.empty()) {
    platform::messages().show(toets.Weigering, platform::MsgKind::Error, platform::mbOK, 0);
    return Geweigerd;
  }
  // A return that may be changed is marked as open here before it is read,
  // unless another program has it open; the open return's own file keeps
  // the mark it has. A file that is refused lets go of it again.
  // The record of what is read is taken from the file itself, before the
  // read: from the file marked (the open return's own, as it is now), or
  // from the one opened to be read only.
  TAangifteMerk merk;
  TAangifteHouder houder;
  const bool eigen = !toets.AlleenLezen && aangifteMerk_.IsOp(volledig);
  const TAangifteOpSchijf eigenNu = eigen ? aangifteMerk_.OpSchijfNu() : TAangifteOpSchijf{};
  if (toets.AlleenLezen) merk.NeemOpSchijf(volledig);
  const bool elders = !toets.AlleenLezen && !eigen &&
                      merk.Neem(volledig, &houder) == TAangifteMerk::Uitkomst::Elders;
  try {
    LeesAlleGegevensVooraf(naam);
  } catch (const EGeenAangifte& e) {
    // Not a damaged return: no return at all. Said as a file of another
    // kind is, by its name.
    platform::messages().show(GeenAangifteInhoudTekst(volledig, e.Waarom()), platform::MsgKind::Warning,
                              platform::mbOK, 0);
    return GeenAangifte;
  } catch (const std::exception& e) {
    MeldOpenfout(volledig, e, false, BestandsHelpContext);
    return Geweigerd;
  }
  // Sound: it replaces the open return.
  if (eigen) {
    merk = std::move(aangifteMerk_);
    merk.ZetOpSchijf(eigenNu);
  }
  ResetAlles(termijn);
  aangifteMerk_ = std::move(merk);
  DirDitJaar = MapVan(naam);
  HuidigBestand = naam;
  OnthoudGelezen(volledig);
  documentNummer_ = 0;
  // The window shows the return as it opens, read-only where it is, before
  // a box says why: never an unnamed, editable-looking window behind it.
  eldersOpen_ = elders;
  SetAlleenLezen(elders || toets.AlleenLezen);
  VulCaption();
  try {
    OpenAllesEnRekenDoor(termijn);
  } catch (const std::exception& e) {
    // Taken over, then a later step failed: part of it may be in, and the
    // return it replaced is gone; nothing of either is kept.
    VergeetAlleGegevensVooraf();
    MeldOpenfout(volledig, e, !dynamic_cast<const ENietGelezen*>(&e), BestandsHelpContext);
    ResetAlles(termijn);
    VulCaption();
    return Geweigerd;
  }
  if (elders)
    MeldEldersOpen(volledig, houder);
  else
    MeldAlleenLezen(volledig, toets.AlleenLezen);
  return Gelezen;
}

void TZylHoofdForm::OpenAllesEnRekenDoor(TTermijn& termijn) {
  LogTijd("TZylHoofdForm.OpenAllesEnRekenDoor");
  LeesAlleGegevens();
  Calchoofdform();
  if (TZylSubForm* scherm = HuidigeSubForm()) {
    scherm->OpschonenGegevens();
    scherm->CalcPagina();
  }
  BijwerkenBestandsLijst(termijn);
}

bool TZylHoofdForm::Openen(TTermijn& termijn) {
  // The file dialog may still be cancelled: the reading clears the flag.
  if (!VraagOmOpTeSlaan(termijn, TNaVraag::BlijftOpen)) return false;
  TimerPauze pauze(autoTimer_);
  const std::string ext = GetExtensie();
  ZylForms::TBestandsDialoogVraag vraag;
  vraag.FilterNaam = iniConst_.Titel + " (*." + ext + ") ";
  vraag.Patroon = "*." + ext;
  vraag.StandaardExtensie = ext;
  vraag.Map = DirDitJaar;
  vraag.BestandMoetBestaan = true;
  vraag.HelpContext = BestandsHelpContext;
  bool ok = false;
  std::string gekozen;
  for (;;) {
    if (!ZylForms::BestandsDialoog().Kies(vraag, gekozen)) {
      if (!HuidigBestand.empty()) ControleerHuidigBestand(HuidigBestand + "." + ext, termijn);
      break;
    }
    const std::string naam = gekozen.substr(gekozen.rfind('/') == std::string::npos
                                                ? 0
                                                : gekozen.rfind('/') + 1);
    const auto punt = naam.rfind('.');
    if (punt == std::string::npos || !GelijkZonderHoofdletters(naam.substr(punt + 1), ext)) {
      // Named as given, with what to do (a return of last year: convert it).
      platform::messages().show(GeenAangifteTekst(gekozen), platform::MsgKind::Warning, platform::mbOK, 0);
      vraag.Map = MapVan(gekozen);
      continue;
    }
    // A file that is refused leaves the open return as it was; one that
    // holds no return at all brings the dialog back, as one of another
    // kind does.
    const TLeesUitkomst uitkomst = LeesBestand(gekozen, termijn);
    if (uitkomst == TLeesUitkomst::GeenAangifte) {
      vraag.Map = MapVan(gekozen);
      continue;
    }
    ok = uitkomst == TLeesUitkomst::Gelezen;
    break;
  }
  if (TZylSubForm* s = HuidigeSubForm()) s->VerversNaWijziging();
  return ok;
}

bool TZylHoofdForm::OpenBestandNaVraag(const std::string& bestand, TTermijn& termijn) {
  // The file may still be refused: a sound one clears the flag as it
  // replaces the return.
  if (!VraagOmOpTeSlaan(termijn, TNaVraag::BlijftOpen)) return false;
  const bool ok = Leesgegevens(bestand, termijn);
  if (TZylSubForm* s = HuidigeSubForm()) s->VerversNaWijziging();
  return ok;
}

void TZylHoofdForm::OpenBestand(const std::string& bestand, TTermijn& termijn) {
  if (!bestand.empty()) Leesgegevens(bestand, termijn);
}

bool TZylHoofdForm::ControleerHuidigBestand(const std::string& volledigeNaam, TTermijn&) {
  // A cancelled open changes nothing: the open return stays on screen,
  // named as it is, also where its file can no longer be reached (the box
  // says why, and that it stays).
  return ControleerBestand(volledigeNaam);
}

TZylHoofdForm::TBestandsToets TZylHoofdForm::ToetsBestand(const std::string& volledigeNaam) const {
  TBestandsToets toets;
  const std::string pad = EchteBestandsnaam(volledigeNaam);
  const std::string tekst = PadInMelding(volledigeNaam);
  struct stat st;
  if (::stat(pad.c_str(), &st) != 0) {
    const int fout = errno;
    if (fout == ENOENT || fout == ENOTDIR) {
      toets.Weigering = "Bestand " + tekst + " niet gevonden";
    } else {
      // Not found only where it is not there: a folder on the way that
      // keeps the user out is named, with its owner and whom to ask.
      toets.Weigering = OnbereikbaarReden(volledigeNaam);
      if (toets.Weigering.empty())
        toets.Weigering = "Bestand " + tekst + " kan niet worden geopend:\r\n" + SysteemFoutTekst(fout);
    }
  } else if (S_ISDIR(st.st_mode)) {
    toets.Weigering = tekst + " is een map en geen bestand; er is niets geopend.";
  } else if (!S_ISREG(st.st_mode)) {
    toets.Weigering = tekst + " is geen gewoon bestand; er is niets geopend.";
  } else if (::access(pad.c_str(), R_OK) != 0) {
    // The right to read comes first: a file that cannot be read is not
    // opened at all, read-only or not.
    toets.Weigering = platform::readRefusalText(tekst, st) + " Er is niets geopend.";
  } else {
    // Read-only: no write permission in the file's mode (also for a user
    // whom the system would let write anyway), none for this user (or a
    // medium that is only read), or a save could not replace it.
    toets.Reden = RedenNietVervangbaar(pad);
    toets.AlleenLezen = (st.st_mode & 0222) == 0 || ::access(pad.c_str(), W_OK) != 0 || !toets.Reden.empty();
  }
  return toets;
}

void TZylHoofdForm::MeldAlleenLezen(const std::string& volledigeNaam, bool alleenLezen) {
  if (alleenLezen) {
    // Why a save could not replace it, where that is what makes it so.
    std::string reden;
    try {
      reden = ToetsBestand(volledigeNaam).Reden;
    } catch (const std::exception&) {
    }
    platform::messages().show(PadInMelding(volledigeNaam) + "\r\n" + "Dit is een alleen-lezen bestand." + "\r\n" +
                                  "Veranderingen die u maakt kunnen niet worden opgeslagen. " +
                                  (reden.empty() ? std::string() : "\r\n" + reden),
                              platform::MsgKind::Warning, platform::mbOK, 0);
  }
  SetAlleenLezen(alleenLezen);
}

void TZylHoofdForm::MeldEldersOpen(const std::string& volledigeNaam, const TAangifteHouder& houder) {
  platform::messages().show(PadInMelding(volledigeNaam) + "\r\n" + "Deze aangifte is al geopend " +
                                InAnderProgramma(houder) + "." + "\r\n" +
                                "Ze wordt hier daarom alleen-lezen geopend: veranderingen die u maakt kunnen niet "
                                "worden opgeslagen. Wilt u haar wijzigen, sluit haar dan in dat programma en open "
                                "haar hier opnieuw.",
                            platform::MsgKind::Warning, platform::mbOK, 0);
  SetAlleenLezen(true);
  eldersOpen_ = true;
}

bool TZylHoofdForm::ControleerBestand(const std::string& volledigeNaam) {
  try {
    const TBestandsToets toets = ToetsBestand(volledigeNaam);
    if (!toets.Weigering.empty()) {
      platform::messages().show(toets.Weigering + "\r\n" + kAangifteBlijftOpen, platform::MsgKind::Error,
                                platform::mbOK, 0);
      return false;
    }
    // Read while another program had it open: it stays read-only until it
    // is opened again, as what is on screen may be older than the file.
    if (eldersOpen_ && !toets.AlleenLezen) return true;
    const std::string pad = EchteBestandsnaam(volledigeNaam);
    if (toets.AlleenLezen) {
      // No save can replace it now: it keeps no one else from it either.
      aangifteMerk_.LaatLos();
    } else if (alleenLezen_ && !aangifteMerk_.IsOp(pad)) {
      // Read-only until now by its rights: it becomes this program's to
      // change only while no other program has it, and only when it is
      // still the file that was read (else what is on screen may be older
      // and it stays read-only until it is opened again). Looked at again
      // once marked, as nothing changes it after that.
      // Its rights changed (that is how it became writable): what a save
      // may replace is the file as it is now, taken from the file marked,
      // its bytes still the ones read.
      TAangifteMerk merk;
      if (GewijzigdSindsGelezen(pad, false) || merk.Neem(pad) == TAangifteMerk::Uitkomst::Elders ||
          !ZelfdeInhoud(aangifteMerk_.OpSchijf(), merk.OpSchijf()))
        return true;
      aangifteMerk_ = std::move(merk);
      OnthoudGelezen(pad);
    }
    MeldAlleenLezen(volledigeNaam, toets.AlleenLezen);
    return true;
  } catch (const std::exception& e) {
    wtAlg32::ErrorMessage("Fout bij controle bestand:\r\n" + Fout(e), platform::MsgKind::Error,
                          platform::mbOK, 0, false);
    return false;
  }
}

bool TZylHoofdForm::Nieuw(TTermijn& termijn) {
  TimerPauze pauze(autoTimer_);
  if (!VraagOmOpTeSlaan(termijn)) return false;
  ResetAlles(termijn);
  if (TZylSubForm* s = HuidigeSubForm()) s->VerversNaWijziging();
  BijwerkenBestandsLijst(termijn);
  return true;
}

// ---------------------------------------------------------------------------
// The recent-file list and the settings mirror
// ---------------------------------------------------------------------------

void TZylHoofdForm::BijwerkenBestandsLijst(TTermijn& termijn) {
  if (MaxBestandsIndex == 0) return;
  auto& l = bestandsLijst_;
  if (!HuidigBestand.empty()) {
    if (!l.empty() && l[0].empty())
      l[0] = HuidigBestand;
    else
      l.insert(l.begin(), HuidigBestand);
  } else if (!l.empty() && !l[0].empty()) {
    l.insert(l.begin(), std::string());
  }
  for (std::size_t i = 0; i < l.size(); ++i)
    for (std::size_t j = l.size() - 1; j > i; --j)
      if (l[j] == l[i]) l.erase(l.begin() + static_cast<std::ptrdiff_t>(j));
  WijzigBestandsMenu();
  if (!inibestand_) return;
  BewaarBestandsNamen(termijn);
  const std::string& sectie = iniConst_.Sectie();
  if (!wtAlg32::GeldigeDirMetSlash(DirDitJaar).empty())
    inibestand_->WriteDirectory(sectie, "Dir_DitJaar", StrTypes::VoegSlashToe(DirDitJaar), termijn);
  inibestand_->WritePad(sectie, "Huidige_Bestand", HuidigBestand, termijn);
  inibestand_->WriteInteger(sectie, "Huidig_DocumentID", documentNummer_, termijn);
  if (loopMerk_) loopMerk_->ZetBestand(HuidigBestand);
  VulCaption();
}

void TZylHoofdForm::HaalBestandsNamen() {
  LogTijd("TZylHoofdForm.HaalBestandsNamen");
  TMorvaneINI& ini = GetIniBestand();
  for (int i = 0; i <= MaxBestandsIndex; ++i) {
    const std::string w = ini.ReadPad(iniConst_.Sectie(), "Bestandsnaam" + std::to_string(i), "");
    if (!w.empty()) bestandsLijst_.push_back(w);
  }
}

void TZylHoofdForm::BewaarBestandsNamen(TTermijn& termijn) {
  TMorvaneINI& ini = GetIniBestand();
  for (int i = 0; i <= MaxBestandsIndex; ++i)
    ini.WritePad(iniConst_.Sectie(), "Bestandsnaam" + std::to_string(i),
                 i < static_cast<int>(bestandsLijst_.size()) ? bestandsLijst_[i] : std::string(), termijn);
}

int TZylHoofdForm::AantalBestanden() const {
  const std::string ext = GetExtensie();
  if (ext.empty()) return 0;
  int n = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(DirDitJaar.empty() ? "." : DirDitJaar, ec), eind;
       !ec && it != eind; it.increment(ec)) {
    const std::string e = it->path().extension().string();
    if (e.size() > 1 && GelijkZonderHoofdletters(e.substr(1), ext)) ++n;
  }
  return n;
}

// ---------------------------------------------------------------------------
// Automatic saving
// ---------------------------------------------------------------------------

bool TZylHoofdForm::AutomatischOpslaan() {
  TTermijn termijn;  // each automatic save is a command of its own
  if (alleenLezen_ || sluiten_ || !(GegevensGewijzigd && automatischeOpslag_ && !HuidigBestand.empty())) {
    autoWacht_ = false;
    return false;
  }
  // A window open over the program: the save waits until it has closed.
  if (QApplication::activeModalWidget() || BovensteDialoog()) {
    autoWacht_ = true;
    QTimer::singleShot(1000, this, [this] {
      if (autoWacht_) platform::qt::postMessage(this, platform::qt::Msg::AutoSave, 0, 0);
    });
    return false;
  }
  autoWacht_ = false;
  TimerPauze pauze(autoTimer_);
  try {
    SlaGegevensOp();
    return true;
  } catch (const EAangifteVervangen& e) {
    // Tried again at every turn (the name may bear the return's file again),
    // said once.
    if (vervangenGemeld_) return false;
    vervangenGemeld_ = true;
    return KiesNaVervangenAangifte(termijn, e);
  } catch (const std::exception& e) {
    MeldOpslagfout(OpslagBestandInMelding(*this), e, 0);
    return false;
  }
}

// ---------------------------------------------------------------------------
// The document of the start-up
// ---------------------------------------------------------------------------

std::vector<std::string> TZylHoofdForm::GegevenBestanden(const std::vector<std::string>& argumenten) {
  auto isSchakelaar = [](const std::string& a) {
    return GelijkZonderHoofdletters(a, "/s") || GelijkZonderHoofdletters(a, "/g");
  };
  std::vector<std::string> bestanden;
  if (argumenten.empty() || GelijkZonderHoofdletters(Trim(argumenten[0]), "/s")) return bestanden;
  for (const std::string& arg : argumenten) {
    const std::string a = Trim(arg);
    if (a.empty() || isSchakelaar(a)) continue;
    std::error_code ec;
    std::string pad = std::filesystem::absolute(a, ec).string();
    bestanden.push_back(ec ? a : pad);
  }
  return bestanden;
}

TZylHoofdForm::TGegevenBestand TZylHoofdForm::ToetsGegevenBestand(const std::string& pad) const {
  TGegevenBestand uit;
  const std::string ext = GetExtensie();
  const auto slash = pad.rfind('/');
  const auto punt = pad.rfind('.');
  const bool heeftExtensie = punt != std::string::npos && (slash == std::string::npos || punt > slash);
  const bool eigenExtensie = heeftExtensie && GelijkZonderHoofdletters(pad.substr(punt + 1), ext);
  std::string naam = pad;
  if (!eigenExtensie && !GetNegeerExtensie()) {
    struct stat st;
    const bool daar = ::stat(pad.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
    std::error_code ec;
    const bool aangifteDaar = std::filesystem::exists(EchteBestandsnaam(pad + "." + ext), ec);
    // A name with another extension is the file as given; one without is
    // the return of that name, unless only the file itself is there.
    if (daar && (heeftExtensie || !aangifteDaar)) {
      const TBestandsToets toets = ToetsBestand(pad);
      uit.Weigering = toets.Weigering.empty() ? GeenAangifteTekst(pad) : toets.Weigering;
      uit.Soort = toets.Weigering.empty() ? platform::MsgKind::Warning : platform::MsgKind::Error;
      return uit;
    }
    if (heeftExtensie && !aangifteDaar) {
      uit.Weigering = "Bestand " + PadInMelding(pad) + " niet gevonden";
      return uit;
    }
    // Else the return of that name (one whose name holds a dot, given
    // without its extension, included).
  } else {
    naam = ZonderExtensie(pad);
  }
  // The return's file: by the name as given when it carries the extension.
  const std::string volledig = EchteBestandsnaam(eigenExtensie ? pad : naam + "." + ext);
  const TBestandsToets toets = ToetsBestand(volledig);
  if (!toets.Weigering.empty()) {
    uit.Weigering = toets.Weigering;
  } else if (const std::string hoe = GeenAangifteInhoud(volledig); !hoe.empty()) {
    // Named as a return but holding none: said as a file of another kind
    // is, before the question whether to save the open one.
    uit.Weigering = GeenAangifteInhoudTekst(eigenExtensie ? pad : volledig, hoe);
    uit.Soort = platform::MsgKind::Warning;
  } else {
    uit.Naam = naam;
  }
  return uit;
}

std::string TZylHoofdForm::GeenAangifteTekst(const std::string& pad) const {
  return "Het bestand " + PadInMelding(pad) + " is geen aangiftebestand van " + iniConst_.LangeTitel +
         " en is niet geopend: de naam van een aangiftebestand eindigt op '." + GetExtensie() + "'.";
}

std::string TZylHoofdForm::GeenAangifteInhoud(const std::string&) const { return {}; }

std::string TZylHoofdForm::GeenAangifteInhoudTekst(const std::string& pad, const std::string& hoe) const {
  return "Het bestand " + PadInMelding(pad) + " is geen aangiftebestand van " + iniConst_.LangeTitel +
         " en is niet geopend: " + hoe + ".";
}

bool TZylHoofdForm::ZelfdeAangifte(const std::string& a, const std::string& b) const {
  namespace fs = std::filesystem;
  const std::string x = ZonderExtensie(a), y = ZonderExtensie(b);
  if (fs::path(x).lexically_normal() == fs::path(y).lexically_normal()) return true;
  // One file under two names (a link, a folder reached another way).
  std::error_code ec;
  const std::string ext = "." + GetExtensie();
  return fs::equivalent(EchteBestandsnaam(x + ext), EchteBestandsnaam(y + ext), ec) && !ec;
}

std::vector<std::string> TZylHoofdForm::AndereAangiften(const std::vector<std::string>& bestanden,
                                                        const std::string& geopend) const {
  std::vector<std::string> andere;
  for (const std::string& b : bestanden) {
    bool gezien = ZelfdeAangifte(b, geopend);
    for (const std::string& a : andere) gezien = gezien || ZelfdeAangifte(b, a);
    if (!gezien) andere.push_back(b);
  }
  return andere;
}

void TZylHoofdForm::MeldAlleenEersteGeopend(const std::vector<std::string>& bestanden) {
  if (bestanden.size() < 2) return;
  const std::vector<std::string> andere =
      AndereAangiften({bestanden.begin() + 1, bestanden.end()}, bestanden[0]);
  if (andere.empty()) return;
  // When the first could not be opened, its own message said why.
  const bool eersteOpen = !HuidigBestand.empty() && ZelfdeAangifte(HuidigBestand, bestanden[0]);
  static const std::string begin =
      platform::W("U heeft meer dan één bestand opgegeven. Het programma opent één aangifte tegelijk");
  static const std::string slot = platform::W("Open ze zo nodig via Bestand › Openen.");
  const std::string eerste =
      eersteOpen ? " en heeft alleen het eerste bestand geopend:\r\n" + PadInMelding(bestanden[0]) + "\r\n" : ".\r\n";
  platform::messages().show(begin + eerste + "\r\nNiet geopend:\r\n" + NamenInMelding(andere) + "\r\n" + slot,
                            platform::MsgKind::Warning, platform::mbOK, 0);
}

bool TZylHoofdForm::OpenDocumentViaParameter(TTermijn& termijn) {
  if (argumenten_.empty()) return false;
  LogTijd("BouwZyl.OpenDocumentViaParameter");
  // Started by an outside caller ("/s" first): that step handles the
  // arguments, and none are given here.
  const std::vector<std::string> bestanden = GegevenBestanden(argumenten_);
  if (bestanden.empty()) return false;
  const TGegevenBestand gegeven = ToetsGegevenBestand(bestanden[0]);
  bool gelezen = false;
  if (!gegeven.Weigering.empty())
    platform::messages().show(gegeven.Weigering, gegeven.Soort, platform::mbOK, 0);
  else
    gelezen = Leesgegevens(gegeven.Naam, termijn);
  MeldAlleenEersteGeopend(bestanden);
  return gelezen;
}

void TZylHoofdForm::OpenStartDocument() {
  TTermijn termijn;  // the document given at the start
  const std::string& vorig = startBesluit_.bestand;
  switch (startBesluit_.actie) {
    case TStartBesluit::Actie::Heropen: {
      // The return of the run that ended badly comes back first, so that
      // its user checks it; a file this start was given is not opened over
      // it, and the same notice names it. Both by their file's name,
      // extension included, so that the user tells them apart at a glance.
      const std::string heropen = EchteBestandsnaam(ZonderExtensie(vorig) + "." + GetExtensie());
      std::string tekst = iniConst_.LangeTitel + " werd niet correct afgesloten." + "\r\n" +
                          "Het desbetreffende bestand wordt nu heropend: " + "\r\n" + PadInMelding(heropen) +
                          "\r\n" + "Controleer of er gegevens verloren zijn gegaan.";
      const std::vector<std::string> nietGeopend = AndereAangiften(GegevenBestanden(argumenten_), vorig);
      if (nietGeopend.size() == 1) {
        static const std::string slot =
            platform::W("Open het via Bestand › Openen zodra u klaar bent met het heropende bestand.");
        tekst += "\r\n\r\nHet bestand dat bij het starten werd opgegeven, is daarom niet geopend:\r\n" +
                 NamenInMelding(nietGeopend) + slot;
      } else if (nietGeopend.size() > 1) {
        static const std::string slot =
            platform::W("Open ze via Bestand › Openen zodra u klaar bent met het heropende bestand.");
        tekst += "\r\n\r\nDe bestanden die bij het starten werden opgegeven, zijn daarom niet geopend:\r\n" +
                 NamenInMelding(nietGeopend) + slot;
      }
      platform::messages().show(tekst, platform::MsgKind::Warning, platform::mbOK, 0);
      OpenBestand(vorig, termijn);
      break;
    }
    case TStartBesluit::Actie::Noem: {
      // Whether the run before ended badly or still runs on another display
      // cannot be told: its return may be open there, and is not taken from
      // it. The user, who knows, opens it once that program has ended.
      const std::string bestand = EchteBestandsnaam(ZonderExtensie(vorig) + "." + GetExtensie());
      const std::string tekst =
          iniConst_.LangeTitel + " kan niet nagaan of het vorige programma correct werd afgesloten of nog op een " +
          "ander beeldscherm draait. Het bestand dat daar open was, wordt daarom niet heropend:" + "\r\n" +
          PadInMelding(bestand) + "\r\n\r\n" +
          platform::W("Draait dat programma niet meer, open het bestand dan via Bestand › Openen en controleer "
                      "of er gegevens verloren zijn gegaan.");
      platform::messages().show(tekst, platform::MsgKind::Warning, platform::mbOK, 0);
      [[fallthrough]];
    }
    case TStartBesluit::Actie::Gewoon:
      if (!OpenDocumentViaParameter(termijn)) {
        bestandsLijst_.insert(bestandsLijst_.begin(), std::string());
        LogTijd(KlasseNaam() + ".WijzigBestandsMenu");
        WijzigBestandsMenu();
      }
      break;
  }
  correctAfgesloten_ = false;
}

// ---------------------------------------------------------------------------
// The orderly end
// ---------------------------------------------------------------------------

void TZylHoofdForm::ZetCorrectAfgesloten(TTermijn& termijn) {
  autoTimer_->stop();
  if (inibestand_) {
    ZylForms::BewaarVensterPositie(this, GetPersoonlijkeIni(), iniConst_.Sectie(), termijn);
    inibestand_->WriteBool(iniConst_.Sectie(), "Correct_afgesloten", true, termijn);
  }
  // After the true: a program stopped in between is taken for one that
  // ended badly, never the reverse.
  if (loopMerk_) loopMerk_->Verwijder(termijn);
  correctAfgesloten_ = true;
}

TZylHoofdForm::TSysteemSluiting TZylHoofdForm::SluitDoorSysteem() {
  if (!isVisible()) return TSysteemSluiting::Gesloten;
  struct Terug {
    bool& door;
    ~Terug() { door = false; }
  } terug{doorSysteem_};
  doorSysteem_ = true;
  beantwoord_ = false;
  if (TZylSubForm* scherm = HuidigeSubForm(); scherm && scherm->NeemOpenInvoerZonderMelding(true))
    NoteerInvoerNietBewaard();
  if (close()) return TSysteemSluiting::Gesloten;
  if (!beantwoord_) return TSysteemSluiting::Geweigerd;
  // The run goes on: what the end did not keep is before the user, a
  // refused value still in its cell.
  invoerNietBewaard_ = false;
  return TSysteemSluiting::Gehouden;
}

bool TZylHoofdForm::WerkNietBewaard() const { return GegevensGewijzigd || invoerNietBewaard_; }

void TZylHoofdForm::LaatOpenInvoer() {
  if (TZylSubForm* scherm = HuidigeSubForm(); scherm && scherm->NeemOpenInvoerZonderMelding(false))
    NoteerInvoerNietBewaard();
}

void TZylHoofdForm::closeEvent(QCloseEvent* e) {
  // Closing the program is one command from the key to the end of the run:
  // the question to save, what the close writes and, once it goes ahead,
  // what the end of the run writes.
  TTermijn termijn;
  const QScopedValueRollback bezig(sluitingBezig_, true);
  bool magSluiten = true;
  ZylForms::Afgeschermd("Venster", [this, &magSluiten] { magSluiten = SluitVraag(); });
  if (!magSluiten) {
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
  if (!e->isAccepted()) return;
  termijn.BewaarTotEinde();
  // Typed text an end by the system did not keep: the run's mark stays.
  if (!invoerNietBewaard_)
    ZylForms::Afgeschermd("Afsluiten vastleggen", [this, &termijn] { ZetCorrectAfgesloten(termijn); });
  sluiten_ = true;
  for (const auto& [naam, venster] : gemaakt_)
    if (auto* s = venster ? dynamic_cast<TZylSubForm*>(TZylForm::VanVenster(venster)) : nullptr)
      s->ZetSluiten();
}
