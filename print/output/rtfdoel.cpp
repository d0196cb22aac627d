#include "print/output/rtfdoel.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "foundation/fileutils.h"
#include "foundation/logfile.h"
#include "foundation/sharedfile.h"
#include "foundation/strtypes.h"
#include "platform/atomicfile.h"
#include "platform/codec1252.h"
#include "platform/shownname.h"
#include "platform/errors.h"
#include "platform/filerights.h"
#include "platform/folders.h"
#include "platform/ownedfd.h"
#include "print/output/afdruklaag.h"
#include "print/output/documentbestand.h"
#include "print/output/metrieken.h"
#include "print/output/winrtf.h"

namespace fs = std::filesystem;

namespace {

std::string NaamZonderMap(const std::string& pad) {
  const std::size_t p = pad.find_last_of('/');
  return p == std::string::npos ? pad : pad.substr(p + 1);
}

enum class TDoelPlek { Vrij, Vervangbaar, Geweigerd };

// What lies under the target's name, looked at as the writer looks before
// it replaces anything: the folder reached by the one rule for links, and
// there the entry and the writer's one decision on it (TIngang::
// vervangbaar). A folder on the way that does not let the user in is
// said from where the way stopped; where the entry cannot be looked at
// otherwise, the folder check and the write that follow say why. reden:
// with Geweigerd, why, without the file's name.
TDoelPlek BekijkDoel(const std::string& pad, std::string& reden) {
  std::string kaal;
  platform::PathRefusal waarom;
  const platform::OwnedFd map{platform::openFolderOf(AT_FDCWD, pad, kaal, nullptr, &waarom)};
  if (waarom) {
    // "Deze koppeling" only for the file's own name; a link on the way by
    // its own path.
    reden = platform::pathRefusalReason(waarom, pad);
    return TDoelPlek::Geweigerd;
  }
  if (map.fd < 0) {
    const int fout = errno;
    // A folder that does not let the user in: named where the way stopped.
    if (waarom.blocked.kind == platform::PathRefusal::Block::Kind::NoPassage) {
      const fs::path boven = fs::path(pad).parent_path();
      reden = platform::folderRefusalText(-1, boven.empty() ? std::string(".") : boven.string(), fout, true, &waarom);
      return TDoelPlek::Geweigerd;
    }
    return TDoelPlek::Vrij;
  }
  const TIngang ingang = BekijkIngang(map.fd, kaal.c_str());
  switch (ingang.soort) {
    case TIngang::Soort::Niets:
    case TIngang::Soort::Fout:
    case TIngang::Soort::Wisselend: return TDoelPlek::Vrij;
    case TIngang::Soort::Bestand:
      if (ingang.vervangbaar) return TDoelPlek::Vervangbaar;
      break;
    default: break;
  }
  reden = IngangReden(ingang);
  return TDoelPlek::Geweigerd;
}

}  // namespace

TRtfUitvoer& RtfUitvoer() {
  static TRtfUitvoer uitvoer;
  return uitvoer;
}

bool TRtfUitvoer::OpenUitvoer() {
  afgebroken_ = false;
  doelNaam_ = Bestandsnaam;
  const std::string naam1252 = platform::utf8ToCp1252Shown(doelNaam_);
  std::string reden;
  // What lies under the name now is all the write may replace: the file
  // asked about, or nothing where nothing was (taken before the look that
  // decides the question, so never older than what is asked about).
  gezien_ = doelNaam_.empty() ? TAangifteOpSchijf{} : NeemDocumentOpSchijf(doelNaam_);
  if (doelNaam_.empty()) {
    reden = "filenaam niet opgegeven";
  } else if (BekijkDoel(doelNaam_, reden) == TDoelPlek::Vervangbaar) {
    // The user is asked only about a file the write will replace: what it
    // would refuse (a link it does not follow, a FIFO, a file this user may
    // not replace) is said in place of the question (reden).
    const int r = platform::messages().show(
        "Het editor bestand is al aanwezig: \r\n" + NaamZonderMap(naam1252) +
            "\r\nWilt u dit bestand overschrijven? ",
        platform::MsgKind::Confirmation, platform::mbYesNo, 0);
    if (r != platform::mrYes) return false;
  }
  if (reden.empty() && !doelNaam_.empty()) {
    // The folder must take a new file now, not only when the job ends.
    // A folder that refuses it says why, with its owner and rights.
    // Reached by the one rule for links, as the writer reaches it; where
    // the way in stops, the words come from where it stopped.
    const fs::path map = fs::path(doelNaam_).parent_path();
    const std::string mapNaam = map.empty() ? std::string(".") : map.string();
    platform::PathRefusal waarom;
    const platform::OwnedFd mapFd{platform::openFolderByRule(AT_FDCWD, mapNaam, &waarom)};
    if (mapFd.fd < 0) {
      const int fout = errno ? errno : EACCES;
      reden = waarom ? platform::pathRefusalText(waarom) : platform::folderRefusalText(-1, mapNaam, fout, true, &waarom);
    } else if (::faccessat(mapFd.fd, ".", W_OK | X_OK, AT_EACCESS) != 0) {
      const int fout = errno ? errno : EACCES;
      reden = platform::folderRefusalText(mapFd.fd, mapNaam, fout, true);
    }
  }
  if (!reden.empty()) {
    wtAlg32::FoutMelding("Fout bij openen editor bestand\r\n" + naam1252 + "\r\n" + reden, false);
    geopend_ = false;
    return false;
  }
  bestand_.str(std::string());
  bestand_.clear();
  geopend_ = true;
  MeetPagina();
  return true;
}

bool TRtfUitvoer::StartDocument() {
  return WinRtf().StartDocument(bestand_, AantalKop, BovenRegels);
}

void TRtfUitvoer::SluitDocument() {
  TWinRtf& rtf = WinRtf();
  rtf.SchrijfKoptekst(KopArray.data() + 1, AantalKop, BovenRegels,
                      [](const std::string& regel, bool kop) { VerwerkRegel(regel, kop); });
  rtf.SluitDocument();
}

bool TRtfUitvoer::SluitUitvoer() {
  WinRtf().Uitvoer = nullptr;
  if (!geopend_) return false;
  geopend_ = false;
  const bool goed = static_cast<bool>(bestand_) && !afgebroken_;
  const std::string tekst = goed ? bestand_.str() : std::string();
  bestand_.str(std::string());
  bestand_.clear();
  if (!goed) return false;
  try {
    // A new file is the user's alone, or the office's in a folder the office
    // shares; one that is replaced keeps its mode and group, and a link
    // stays a link.
    SchrijfGekozenDocument(doelNaam_, tekst, gezien_);
  } catch (const platform::EFileWrite& e) {
    wtAlg32::FoutMelding("Fout bij opslaan editor bestand\r\n" + platform::utf8ToCp1252Shown(doelNaam_) +
                             "\r\n" + e.reason(),
                         false);
    return false;
  }
  return true;
}

void TRtfUitvoer::Afbreken() noexcept { afgebroken_ = true; }

void TRtfUitvoer::BeginRegel() { WinRtf().WisRegel(); }

void TRtfUitvoer::Veld(const TVeld& veld) {
  TWinRtf& rtf = WinRtf();
  if (veld.PaginaVeld) {
    rtf.VoegPaginaVeldToe(veld.Tekst, veld.Gemarkeerd, veld.Eind, veld.Begin);
    return;
  }
  std::uint8_t u = 0;
  switch (veld.Uitlijning) {
    case TUitlijning::Links: u = 0; break;
    case TUitlijning::Rechts: u = 1; break;
    case TUitlijning::Midden: u = 2; break;
    case TUitlijning::Lijn: u = 3; break;
  }
  rtf.VoegTekstToe(veld.Tekst, veld.Gemarkeerd, u, veld.Eind, veld.Begin);
}

void TRtfUitvoer::Stijl(char code) { WinRtf().VoegCodeToe(code); }
void TRtfUitvoer::EindeRegel() { WinRtf().SchrijfTabRegel(); }
void TRtfUitvoer::KleineWitregel() { WinRtf().KleineWitregel(); }
void TRtfUitvoer::NieuwePagina() { WinRtf().NieuwePagina(); }
