#include "foundation/storageareas.h"

#include <atomic>
#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/fileutils.h"
#include "foundation/meldingen_p.h"
#include "foundation/names.h"
#include "foundation/padhulp_p.h"
#include "foundation/shellfolders.h"
#include "foundation/strtypes.h"
#include "platform/areafolder.h"
#include "platform/filerights.h"
#include "platform/shownname.h"
#include "platform/folders.h"

namespace fs = std::filesystem;
using foundation_detail::utf8Pad;

namespace wtAlg32 {
namespace {

std::atomic<int> padNotatie{1};

// The area is there and this user may reach files in it, walked as OKdir
// walks it: a folder that keeps the user out is no usable area, and the
// box that follows says why in OKdir's words.
bool mapBestaat(const std::string& pad) {
  return platform::checkAreaFolder(utf8Pad(pad), false, platform::AreaNeed::Enter);
}

// Whether two paths name the same place, a trailing '/' aside.
bool zelfdePad(const std::string& a, const std::string& b) {
  const auto kaal = [](std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return fs::path(p).lexically_normal().string();
  };
  return kaal(a) == kaal(b);
}

// The drive part of a path for the message: "X:" for a Windows drive, else
// the root.
std::string stationVan(const std::string& pad) {
  if (pad.size() >= 2 && pad[1] == ':') return pad.substr(0, 2);
  if (pad.size() == 1) return pad + ":";
  return "/";
}

// The words of an area that must exist and could not be reached: missing
// only where nothing lies on the way; a file under its name, or under a
// folder on the way, named with its owner, as the area routine names it,
// for the user cannot tell it from a missing folder (the folder itself by
// its name once); anything else, a folder that keeps the user out or a
// link the rule refuses, in the words of the one refusal routine.
std::string nietBruikbaar(const std::string& pad, const std::string& wat, const platform::AreaFailure& waarom) {
  const std::string bestaatNiet = wat + " (" + foundation_detail::padTekst(pad) + ") bestaat niet";
  switch (waarom.kind) {
    case platform::AreaFailure::Kind::Missing: return bestaatNiet;
    case platform::AreaFailure::Kind::NotFolder:
      if (waarom.refusal.blocked.kind == platform::PathRefusal::Block::Kind::NotAFolder) {
        const platform::PathRefusal::Block& blok = waarom.refusal.blocked;
        if (zelfdePad(blok.path, utf8Pad(pad)))
          return bestaatNiet + ": onder die naam staat een bestand (eigenaar: " +
                 platform::utf8ToCp1252Shown(platform::ownerName(blok.st.st_uid)) +
                 ") en geen map; er is niets gemaakt.";
        return bestaatNiet + ":" + platform::blockText(blok, waarom.err);
      }
      return bestaatNiet;
    default: {
      // The folder named as the writers name it: without a trailing '/'.
      std::string map = pad;
      while (map.size() > 1 && map.back() == '/') map.pop_back();
      return platform::areaFailureText(waarom, foundation_detail::padTekst(map));
    }
  }
}

}  // namespace

int PadNotatieModus() { return padNotatie.load(); }
void ZetPadNotatieModus(int modus) { padNotatie.store(modus); }

bool OKdir(const std::string& pad, std::string& melding, bool moetBestaan, TTermijn* schrijfTest,
           const std::string& wat) {
  melding.clear();
  try {
    if (pad.empty()) {
      melding = wat + " is niet opgegeven";
      return false;
    }
    if (!StrTypes::PadGeldig(pad)) {
      melding = wat + " (" + foundation_detail::padTekst(pad) + ") is ongeldig";
      return false;
    }
    if (!IsGeldigeSchijf(pad)) {
      melding = "Station " + foundation_detail::padTekst(DisplayPath(stationVan(pad))) + " kon niet worden benaderd: ";
      return false;
    }
    if (moetBestaan) {
      // Walked as the writers walk it: "bestaat niet" only where nothing
      // lies under a name on the way; a folder that keeps the user out is
      // named as the user reached it, with the folder that refuses, its
      // owner and whom to ask.
      platform::AreaFailure waarom;
      if (!platform::checkAreaFolder(utf8Pad(pad), false, platform::AreaNeed::Enter, &waarom)) {
        melding = nietBruikbaar(pad, wat, waarom);
        return false;
      }
    }
    if (schrijfTest) return EnsureDir(pad, melding, *schrijfTest);
    // The area is the office's: used whoever made it when this user may
    // reach files in it; one that is missing is made, shared with the
    // group of the folder above.
    platform::AreaFailure waarom;
    if (platform::checkAreaFolder(utf8Pad(pad), true, platform::AreaNeed::Enter, &waarom)) return true;
    melding = platform::areaFailureText(waarom, foundation_detail::padTekst(pad));
    return false;
  } catch (const std::exception& e) {
    melding = wat + " " + foundation_detail::padTekst(pad) + " kon niet worden gecontroleerd: " +
              foundation_detail::foutTekst(e);
    return false;
  }
}

std::string GebiedMelding(const std::string& kop, const std::string& pad, const std::string& melding) {
  const std::string naam = foundation_detail::padTekst(pad);
  const bool genoemd = !naam.empty() && melding.find(naam) != std::string::npos;
  return kop + "\r\n" + (genoemd || naam.empty() ? std::string() : naam + "\r\n") + melding;
}

bool OpslaggebiedBestaat(const std::string& pad) {
  try {
    if (pad.empty() || !StrTypes::PadGeldig(pad) || !IsGeldigeSchijf(pad)) return false;
    return mapBestaat(pad);
  } catch (const std::exception&) {
    return false;
  }
}

bool OpslaggebiedBeschrijfbaar(const std::string& pad, TTermijn& termijn) {
  try {
    if (pad.empty() || !StrTypes::PadGeldig(pad) || !IsGeldigeSchijf(pad)) return false;
    if (!EnsureDirOk(pad, termijn)) return false;
    return mapBestaat(pad);
  } catch (const std::exception&) {
    return false;
  }
}

std::string GeldigeDirMetSlash(const std::string& dir) {
  if (OpslaggebiedBestaat(dir)) return StrTypes::VoegSlashToe(dir);
  return {};
}

bool IsGeldigeSchijf(const std::string& pad) {
  try {
    return GetPathDriveType(pad) != DRIVE_NO_ROOT_DIR;
  } catch (...) {
    return false;
  }
}

bool IsLokaleSchijf(const std::string& pad) {
  try {
    return GetPathDriveType(pad) == DRIVE_FIXED;
  } catch (...) {
    return false;
  }
}

bool ProgrammaOpLokaleSchijf() {
  std::string naam;
  UNCToDriveLetter(ZylSHFolder::ProgrammaBestand(), naam);
  return IsLokaleSchijf(naam);
}

std::string ZetOmNaarUNC(const std::string& invoer) {
  const std::string pad = StrTypes::Trim(invoer);
  std::string result = pad;
  try {
    if (!pad.empty() && StrTypes::PadGeldig(pad) && IsGeldigeSchijf(pad)) {
      // Network names are used as they stand: the long form is the result.
      LongPathName(pad, result);
    }
  } catch (const std::exception& e) {
    foundation_detail::meldFout("Fout bij omzetten naar UNC-pad: \r\n" + foundation_detail::padTekst(pad) + "\r\n" +
                                foundation_detail::foutTekst(e));
    result = pad;
  }
  return result;
}

std::string UNCZonderSlash(const std::string& pad) {
  std::string r = ZetOmNaarUNC(pad);
  if (r == "/") return r;
  return StrTypes::ZonderSlash(r);
}

std::string DisplayPath(const std::string& pad) {
  std::string result = pad;
  try {
    if (OpslaggebiedBestaat(pad)) {
      switch (PadNotatieModus()) {
        case 1: UNCToDriveLetter(pad, result); break;
        case 2: result = ZetOmNaarUNC(pad); break;
        default: break;
      }
    }
    if (result.size() >= 2 && result[1] == ':') result[0] = StrTypes::Hoofdletters(result.substr(0, 1))[0];
  } catch (const std::exception& e) {
    foundation_detail::meldFout("DisplayPath: " + foundation_detail::foutTekst(e), true);
  }
  return result;
}

bool IsZelfdePad(const std::string& padA, const std::string& padB) {
  const std::string a = UNCZonderSlash(padA);
  const std::string b = UNCZonderSlash(padB);
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  const fs::path pa = foundation_detail::fsPad(a);
  const fs::path pb = foundation_detail::fsPad(b);
  auto normaal = [](const fs::path& p) {
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  if (normaal(pa) == normaal(pb)) return true;
  std::error_code ec;
  bool gelijk = fs::equivalent(pa, pb, ec);
  return !ec && gelijk;
}

bool IsZelfdeBestand(const std::string& bestandA, const std::string& bestandB) {
  return IsZelfdePad(bestandA, bestandB);
}

std::string HuidigeDirectory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  if (ec) return {};
  return foundation_detail::fsNaarTekst(p);
}

}  // namespace wtAlg32
