#include "ui/screens/tools/bladwijzers/bladwijzerbestanden.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "foundation/inifile.h"
#include "foundation/settingsfolder.h"
#include "foundation/sharedfile.h"
#include "foundation/shellfolders.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filerights.h"
#include "platform/systemerrors.h"

namespace fs = std::filesystem;

namespace {

enum class Lees { Goed, Ontbreekt, TeGroot, Onleesbaar };

// Nothing lies under the name (or a folder on its way is missing): the one
// case that reads as no bookmarks.
bool Afwezig(const TIngang& ingang) {
  return ingang.soort == TIngang::Soort::Niets ||
         (ingang.soort == TIngang::Soort::Fout && (ingang.fout == ENOENT || ingang.fout == ENOTDIR));
}

// The folder that holds a bookmark file, checked as the settings file's
// folder is (OpenEigenMapVanBestand: the user's own, reached by the one
// rule for links), and the file's bare name in it: what is read or written
// goes through that folder, so nothing lands in, or is taken from, a folder
// another user put in its place.
struct TBladwijzerMap {
  TGedeeldeMap map;
  std::string naam;
};

TBladwijzerMap openMapVan(const PadUtf8& pad) {
  TBladwijzerMap uit;
  uit.map = OpenEigenMapVanBestand(pad, uit.naam);
  return uit;
}

// The folder to write a bookmark file in; EFileWrite naming what it refused
// otherwise.
TBladwijzerMap schrijfMapVan(const PadUtf8& pad) {
  TBladwijzerMap m = openMapVan(pad);
  if (!m.map) throw platform::EFileWrite(m.map.melding);
  return m;
}

void schrijf(const TBladwijzerMap& m, const PadUtf8& pad, const std::string& bytes) {
  platform::writeFileAtomicAt(m.map.fd, m.naam, pad, bytes, 0600);
}

// A regular file of the user's own under the name (a link is not followed),
// of at most 'max' bytes. Anything else that lies there, or a file that
// cannot be read, is Onleesbaar, with why (naming it) in *waarom.
Lees leesIn(const TBladwijzerMap& m, const PadUtf8& pad, std::string& bytes, std::string* waarom = nullptr,
            std::size_t max = kMaxBladwijzerBestand) {
  const auto onleesbaar = [&](const std::string& melding) {
    if (waarom) *waarom = melding;
    return Lees::Onleesbaar;
  };
  if (!m.map) return Afwezig(m.map.ingang) ? Lees::Ontbreekt : onleesbaar(m.map.melding);
  TGedeeldBestand f = OpenGedeeld(m.map.fd, m.naam, pad, O_RDONLY, 0, TEigendom::AlleenEigen);
  if (!f) {
    if (Afwezig(f.ingang)) return Lees::Ontbreekt;
    // A file the user may not read says whose it is and its rights.
    if (f.ingang.soort == TIngang::Soort::Bestand &&
        ::faccessat(m.map.fd, m.naam.c_str(), R_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
      return onleesbaar(platform::readRefusalText(PadInMelding(pad), f.ingang.st));
    return onleesbaar(f.melding);
  }
  // Read up to just past 'max': a file too large whose bytes are no
  // bookmark file's is said to be that.
  bytes.clear();
  bool teGroot = false;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      return onleesbaar("Het bestand " + PadInMelding(pad) + " kan niet worden gelezen: " +
                        platform::systeemFoutTekst(errno));
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    if (bytes.size() > max) {
      teGroot = true;
      break;
    }
  }
  // Bytes no bookmark file holds (zeros a power loss left): not read as
  // bookmarks, and never replaced.
  if (GeenInstellingenTekst(bytes)) return onleesbaar(GeenInstellingenMelding(pad));
  return teGroot ? Lees::TeGroot : Lees::Goed;
}

Lees leesBestand(const PadUtf8& pad, std::string& bytes, std::string* waarom) {
  return leesIn(openMapVan(pad), pad, bytes, waarom);
}

// Lines split at LF with a CR before it removed; the empty piece after a
// final line end is no line.
std::vector<std::string> regels(const std::string& bytes) {
  std::vector<std::string> r;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t eind = bytes.find('\n', begin);
    if (eind == std::string::npos) eind = bytes.size();
    std::string regel = bytes.substr(begin, eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    r.push_back(std::move(regel));
    begin = eind + 1;
  }
  return r;
}

void bewaarKopie(const PadUtf8& pad) {
  const TBladwijzerMap m = openMapVan(pad);
  std::string bytes;
  // Whole, also a file too large to be read as bookmarks.
  if (leesIn(m, pad, bytes, nullptr, static_cast<std::size_t>(-1)) != Lees::Goed) return;
  try {
    platform::writeFileAtomicAt(m.map.fd, m.naam + ".bak", pad + ".bak", bytes, 0600);
  } catch (const std::exception&) {
    // the copy is a courtesy; the files themselves stay untouched until the next save
  }
}

std::string schoon(const std::string& tekst) {
  std::string t = tekst;
  for (char& c : t)
    if (c == '\t' || c == '\r' || c == '\n' || c == '\0') c = ' ';
  return t;
}

}  // namespace

TBladwijzerBestanden TBladwijzerBestanden::Standaard() {
  const std::string programma = fs::path(ZylSHFolder::ProgrammaBestand()).stem().string();
  const std::string basis = wtAlg32::GetInstellingenDir() + (programma.empty() ? std::string("Boedix2021") : programma);
  return {basis + "_1.blz", basis + "_2.blz"};
}

TBladwijzerLaden LeesBladwijzers(const TBladwijzerBestanden& bestanden, std::vector<TBladwijzerKnoop>& knopen,
                                 TBladwijzerLeesfout* fout) {
  knopen.clear();
  std::string boom, data, waarom1, waarom2;
  const Lees l1 = leesBestand(bestanden.Boom, boom, &waarom1);
  const Lees l2 = leesBestand(bestanden.Data, data, &waarom2);
  // A file that lies there but cannot be read leaves both halves as they are.
  if (l1 == Lees::Onleesbaar || l2 == Lees::Onleesbaar) {
    if (fout)
      *fout = l1 == Lees::Onleesbaar ? TBladwijzerLeesfout{bestanden.Boom, waarom1}
                                     : TBladwijzerLeesfout{bestanden.Data, waarom2};
    return TBladwijzerLaden::Onleesbaar;
  }
  const auto laatVallen = [&](TBladwijzerLaden uitslag) {
    bewaarKopie(bestanden.Boom);
    bewaarKopie(bestanden.Data);
    knopen.clear();
    return uitslag;
  };
  if (l1 == Lees::Ontbreekt && l2 == Lees::Ontbreekt) return TBladwijzerLaden::Ontbreekt;
  if (l1 == Lees::TeGroot || l2 == Lees::TeGroot) return laatVallen(TBladwijzerLaden::Afwijkend);
  if (l1 == Lees::Ontbreekt || l2 == Lees::Ontbreekt) return laatVallen(TBladwijzerLaden::Ontbreekt);

  const std::vector<std::string> boomRegels = regels(boom);
  const std::vector<std::string> dataRegels = regels(data);
  if (boomRegels.size() != dataRegels.size()) return laatVallen(TBladwijzerLaden::Afwijkend);
  int vorige = -1;
  for (std::size_t i = 0; i < boomRegels.size(); ++i) {
    const std::string& r = boomRegels[i];
    std::size_t tabs = 0;
    while (tabs < r.size() && r[tabs] == '\t') ++tabs;
    TBladwijzerKnoop k;
    k.Diepte = i == 0 ? 0 : static_cast<int>(std::min<std::size_t>(tabs, static_cast<std::size_t>(vorige + 1)));
    k.Tekst = r.substr(tabs);
    const std::string& d = dataRegels[i];
    k.IsMap = !d.empty() && d[0] == 'F';
    k.Pad = d.empty() ? std::string() : d.substr(1);
    vorige = k.Diepte;
    knopen.push_back(std::move(k));
  }
  return TBladwijzerLaden::Geladen;
}

std::string BoomBytes(const std::vector<TBladwijzerKnoop>& knopen) {
  std::string b;
  for (const auto& k : knopen) b += std::string(static_cast<std::size_t>(std::max(0, k.Diepte)), '\t') + schoon(k.Tekst) + "\r\n";
  return b;
}

std::string DataBytes(const std::vector<TBladwijzerKnoop>& knopen) {
  std::string b;
  for (const auto& k : knopen) b += (k.IsMap ? "F" : "B") + schoon(k.Pad) + "\r\n";
  return b;
}

void SchrijfBladwijzers(const TBladwijzerBestanden& bestanden, const std::vector<TBladwijzerKnoop>& knopen) {
  // Both folders checked before either file is written.
  const TBladwijzerMap boom = schrijfMapVan(bestanden.Boom);
  const TBladwijzerMap data = schrijfMapVan(bestanden.Data);
  std::string oudeBoom;
  const bool hadBoom = leesIn(boom, bestanden.Boom, oudeBoom) == Lees::Goed;
  schrijf(boom, bestanden.Boom, BoomBytes(knopen));
  try {
    schrijf(data, bestanden.Data, DataBytes(knopen));
  } catch (...) {
    // Put the first file back so the pair still matches.
    try {
      if (hadBoom)
        schrijf(boom, bestanden.Boom, oudeBoom);
      else
        ::unlinkat(boom.map.fd, boom.naam.c_str(), 0);
    } catch (const std::exception&) {
      // the error below is the one to report
    }
    throw;
  }
}
