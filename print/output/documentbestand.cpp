#include "print/output/documentbestand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/sharedfile.h"
#include "platform/atomicfile.h"
#include "platform/shownname.h"
#include "platform/errors.h"
#include "platform/filerights.h"
#include "platform/folders.h"
#include "platform/ownedfd.h"
#include "platform/whomaywrite.h"

namespace {

// Whether the opened folder is one the office shares: there a document is
// the office's, and a colleague's one the user may replace is replaced as
// the user's own would be.
bool VanKantoor(int mapFd) { return platform::officeShare(mapFd).office; }

TDocumentPlek Plek(const TIngang& ingang, bool vanKantoor) {
  switch (ingang.soort) {
    case TIngang::Soort::Niets: return TDocumentPlek::Vrij;
    case TIngang::Soort::Bestand:
      if (ingang.eigen() || (vanKantoor && ingang.vervangbaar)) return TDocumentPlek::Eigen;
      break;
    case TIngang::Soort::Fout:
      // No folder yet: nothing lies there; making the file says the rest.
      if (ingang.fout == ENOENT || ingang.fout == ENOTDIR) return TDocumentPlek::Vrij;
      break;
    default: break;
  }
  return TDocumentPlek::Geweigerd;
}

}  // namespace

namespace {

// The folder that holds the document and its name there, reached by the
// program's one rule for links: a link of the user's own set-up (in a
// folder only the user may write in) is followed, as for every file the
// program writes; any other is refused and named (waarom).
struct TDocumentMap {
  int fd = -1;
  std::string kaal;
  platform::PathRefusal waarom;
  int fout = 0;
  explicit TDocumentMap(const std::string& pad) {
    const int bereikt = platform::openFolderOf(AT_FDCWD, pad, kaal, nullptr, &waarom);
    // A folder the user may write in but not list takes the document too.
    fd = bereikt < 0 ? -1 : platform::openFolderToWorkIn(bereikt, ".");
    fout = fd < 0 ? errno : 0;
    if (bereikt >= 0) ::close(bereikt);
  }
  ~TDocumentMap() {
    if (fd >= 0) ::close(fd);
  }
  TDocumentMap(const TDocumentMap&) = delete;
  TDocumentMap& operator=(const TDocumentMap&) = delete;
};

}  // namespace

TAangifteOpSchijf NeemDocumentOpSchijf(const std::string& pad) {
  TAangifteMerk merk;
  merk.NeemOpSchijf(pad);
  return merk.OpSchijf();
}

TDocumentPlek BekijkDocumentPlek(const std::string& pad, std::string& reden, TAangifteOpSchijf& gezien) {
  gezien = NeemDocumentOpSchijf(pad);
  const TDocumentMap map(pad);
  if (map.waarom) {
    reden = platform::pathRefusalText(map.waarom, false);
    return TDocumentPlek::Geweigerd;
  }
  if (map.fd < 0 && map.fout != ENOENT && map.fout != ENOTDIR) {
    // A folder that keeps the user out is named as every refused folder is.
    reden = platform::folderRefusalText(-1, SplitsPad(pad).map, map.fout);
    return TDocumentPlek::Geweigerd;
  }
  const TIngang ingang = map.fd >= 0 ? BekijkIngang(map.fd, map.kaal.c_str()) : IngangMetFout(map.fout);
  const TDocumentPlek plek = Plek(ingang, VanKantoor(map.fd));
  reden = plek == TDocumentPlek::Geweigerd ? IngangReden(ingang) : std::string();
  return plek;
}

platform::ReplaceCheck AlleenGezienDocument(const TAangifteOpSchijf& gezien, int mapFd, const std::string& naam,
                                            const std::string& pad) {
  return [gezien, mapFd, naam, pad](const struct stat* onder) {
    // The very file looked at, whose change time alone moved, is unchanged
    // where its bytes are still the ones looked at (read through it, only
    // then): the writer's own clean-up moves that time when it removes a
    // second name of the file that a killed write left, as a change of
    // rights or a link another program makes to it does. Bytes written
    // into it, also with its time put back, are a change.
    const bool zelfdeBestand = onder && gezien.bestaat && onder->st_dev == gezien.bestand.st_dev &&
                               onder->st_ino == gezien.bestand.st_ino;
    const platform::OwnedFd daar{
        zelfdeBestand ? ::openat(mapFd, naam.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC)
                      : -1};
    try {
      ToetsAlsGevraagd(gezien, mapFd, onder, pad, daar.fd);
    } catch (const EAangifteVervangen& e) {
      const bool map = dynamic_cast<const EAangiftemapVervangen*>(&e) != nullptr;
      const auto* koppeling = dynamic_cast<const EKoppelingOnderNaam*>(&e);
      const std::string reden =
          koppeling ? koppeling->Koppeling() + " Er is niets geschreven, ook niet waar de koppeling naar wijst."
          : map ? "De map is verplaatst, verwijderd of door een andere map vervangen nadat het programma keek wat "
                "er onder deze naam stond. Er is niets geschreven, ook niet in de map die nu onder die naam staat."
              : "Onder deze naam is een ander bestand gekomen, of er is in het bestand geschreven, nadat het "
                "programma keek wat er onder deze naam stond (door een ander programma of een andere gebruiker). "
                "Dat bestand is niet overschreven; er is niets in geschreven.";
      throw EDocumentVervangen("Het bestand " + platform::utf8ToCp1252Shown(pad) + " is niet geschreven.\r\n" + reden,
                               reden);
    }
  };
}

void SchrijfDocument(const std::string& pad, std::string_view bytes, const TAangifteOpSchijf& gezien) {
  const TDocumentMap map(pad);
  if (map.waarom)
    throw platform::EFileWrite(platform::pathRefusalText(map.waarom), platform::pathRefusalText(map.waarom, false),
                               platform::kPathRefused);
  // The writer's own words for a folder that cannot be opened.
  if (map.fd < 0) return SchrijfGekozenDocument(pad, bytes, gezien);
  const TIngang ingang = BekijkIngang(map.fd, map.kaal.c_str());
  const bool vanKantoor = VanKantoor(map.fd);
  if (Plek(ingang, vanKantoor) == TDocumentPlek::Geweigerd)
    throw platform::EFileWrite(IngangMelding(pad, ingang), IngangReden(ingang));
  // The writer looks once more, without following a link, as it replaces.
  // A new document holds names and citizen service numbers: the user's
  // alone, or the office's in a folder the office shares.
  SchrijfGedeeldAtomisch(map.fd, map.kaal, pad, bytes, -1, platform::kByFolderRule,
                         vanKantoor ? TEigendom::OokVanAnderen : TEigendom::AlleenEigen,
                         AlleenGezienDocument(gezien, map.fd, map.kaal, pad));
}

void SchrijfGekozenDocument(const std::string& pad, std::string_view bytes, const TAangifteOpSchijf& gezien) {
  platform::AtomicFileWriter schrijver(pad, -1, platform::kByFolderRule);
  schrijver.replaceOnlyIf(AlleenGezienDocument(gezien, schrijver.folderFd(), schrijver.targetName(), pad));
  schrijver.write(bytes);
  schrijver.commit();
}
