#include "print/output/rtfdoel.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "foundation/fileutils.h"
#include "foundation/logfile.h"
#include "foundation/strtypes.h"
#include "platform/codec1252.h"
#include "print/output/afdruklaag.h"
#include "print/output/metrieken.h"
#include "print/output/winrtf.h"

namespace fs = std::filesystem;

namespace {

std::string NaamZonderMap(const std::string& pad) {
  const std::size_t p = pad.find_last_of('/');
  return p == std::string::npos ? pad : pad.substr(p + 1);
}

}  // namespace

TRtfUitvoer& RtfUitvoer() {
  static TRtfUitvoer uitvoer;
  return uitvoer;
}

bool TRtfUitvoer::OpenUitvoer() {
  afgebroken_ = false;
  doelNaam_ = Bestandsnaam;
  const std::string naam1252 = platform::utf8ToCp1252(doelNaam_);
  std::error_code ec;
  if (!doelNaam_.empty() && fs::exists(fs::path(doelNaam_), ec)) {
    const int r = platform::messages().show(
        "Het editor bestand is al aanwezig: \r\n" + NaamZonderMap(naam1252) +
            "\r\nWilt u dit bestand overschrijven? ",
        platform::MsgKind::Confirmation, platform::mbYesNo, 0);
    if (r != platform::mrYes) return false;
  }
  std::string reden;
  if (doelNaam_.empty()) {
    reden = "filenaam niet opgegeven";
  } else {
    std::random_device rd;
    tijdelijk_ = doelNaam_ + ".~" + std::to_string(rd() % 1000000) + ".tmp";
    bestand_.close();
    bestand_.clear();
    bestand_.open(fs::path(tijdelijk_), std::ios::binary | std::ios::trunc);
    if (!bestand_) reden = SysteemFoutTekst(errno ? errno : EACCES);
  }
  if (!reden.empty()) {
    wtAlg32::FoutMelding("Fout bij openen editor bestand\r\n" + naam1252 + "\r\n" + reden, false);
    tijdelijk_.clear();
    return false;
  }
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
  if (tijdelijk_.empty()) return false;
  bestand_.flush();
  const bool goed = static_cast<bool>(bestand_) && !afgebroken_;
  bestand_.close();
  std::error_code ec;
  if (!goed) {
    fs::remove(fs::path(tijdelijk_), ec);
    tijdelijk_.clear();
    return false;
  }
  fs::rename(fs::path(tijdelijk_), fs::path(doelNaam_), ec);
  if (ec) {
    wtAlg32::FoutMelding("Fout bij opslaan editor bestand\r\n" + platform::utf8ToCp1252(doelNaam_) +
                             "\r\n" + SysteemFoutTekst(ec.value()),
                         false);
    fs::remove(fs::path(tijdelijk_), ec);
    tijdelijk_.clear();
    return false;
  }
  tijdelijk_.clear();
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
