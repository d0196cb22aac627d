#include "foundation/fileattributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "foundation/fileutils.h"
#include "foundation/meldingen_p.h"
#include "foundation/padhulp_p.h"
#include "foundation/sharedfile.h"
#include "platform/codec1252.h"
#include "platform/messages.h"

namespace wtAlgAll {

namespace fs = std::filesystem;

namespace {

// Logged and shown as an error box with an OK button.
void meldFout(const std::string& tekst) { foundation_detail::meldFout(tekst); }

bool isVerborgenNaam(const fs::path& deel) {
  const std::string n = deel.string();
  return !n.empty() && n[0] == '.' && n != "." && n != "..";
}

// Sets or clears the read-only attribute; throws a text (UTF-8) on failure.
// The mode is changed on the entry as looked at, never through a name: a
// link under the name is not followed (its target may be anyone's), and a
// FIFO or device is not opened.
void zetAlleenLezen(const std::string& bestand, bool aan) {
  const std::string naam = foundation_detail::utf8Pad(bestand);
  const TIngang ingang = BekijkIngang(naam);
  // A link on the way that the rule refused: named, with why.
  if (ingang.weigering) throw std::runtime_error(platform::cp1252ToUtf8(IngangMelding(naam, ingang)));
  if (ingang.soort == TIngang::Soort::Niets || ingang.soort == TIngang::Soort::Fout)
    throw std::runtime_error(platform::cp1252ToUtf8(SysteemFoutTekst(ingang.fout ? ingang.fout : ENOENT)));
  if (ingang.soort != TIngang::Soort::Bestand && ingang.soort != TIngang::Soort::Map)
    throw std::runtime_error(platform::cp1252ToUtf8(IngangMelding(naam, ingang)));
  // O_PATH opens nothing (no read right needed); the mode is then set on
  // that very entry through its descriptor.
  const int fd = ::open(naam.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error(platform::cp1252ToUtf8(SysteemFoutTekst(errno)));
  struct stat st {};
  int fout = 0;
  if (::fstat(fd, &st) != 0) {
    fout = errno;
  } else if (!ingang.isHetzelfde(st)) {
    ::close(fd);
    throw std::runtime_error(platform::cp1252ToUtf8(IngangMelding(naam, WisselendeIngang())));
  } else {
    mode_t mode = st.st_mode & 07777;
    mode = aan ? (mode & ~static_cast<mode_t>(S_IWUSR)) : (mode | S_IWUSR);
    const std::string doorFd = "/proc/self/fd/" + std::to_string(fd);
    if (::chmod(doorFd.c_str(), mode) != 0) fout = errno;
  }
  ::close(fd);
  if (fout != 0) throw std::runtime_error(platform::cp1252ToUtf8(SysteemFoutTekst(fout)));
}

bool wijzig(const std::string& bestand, std::initializer_list<int> kenmerken, bool plaats) {
  try {
    if (BestandsKenmerken(bestand) < 0)
      throw std::runtime_error("Het systeem kan het opgegeven bestand niet vinden.");
    int alle = 0;
    for (int k : kenmerken) alle |= k;
    if (alle & faReadOnly) zetAlleenLezen(bestand, plaats);
    return true;
  } catch (const std::exception& e) {
    const std::string fout = foundation_detail::foutTekst(e);
    if (plaats)
      meldFout("Kon bestandseigenschappen van " + foundation_detail::padTekst(bestand) + " niet plaatsen:\r\n" + fout);
    else
      meldFout("Kon bestandseigenschappen van " + foundation_detail::padTekst(bestand) + " niet verwijderen:\r\n" + fout);
    return false;
  }
}

}  // namespace

int BestandsKenmerken(const std::string& bestand) {
  struct stat st {};
  if (bestand.empty() || ::stat(foundation_detail::utf8Pad(bestand).c_str(), &st) != 0) return -1;
  int k = 0;
  if (!(st.st_mode & S_IWUSR)) k |= faReadOnly;
  if (isVerborgenNaam(foundation_detail::fsPad(bestand).filename())) k |= faHidden;
  if (S_ISDIR(st.st_mode)) k |= faDirectory;
  else k |= faArchive;
  return k;
}

bool IsAlleenLezen(const std::string& bestand) {
  const int k = BestandsKenmerken(bestand);
  return k >= 0 && (k & faReadOnly);
}

bool IsVerborgenMap(const std::string& dir) {
  std::error_code ec;
  if (dir.empty()) return false;
  const fs::path map = foundation_detail::fsPad(dir);
  if (!fs::is_directory(map, ec)) return false;
  const fs::path pad = fs::absolute(map, ec).lexically_normal();
  if (ec) return false;
  for (const fs::path& deel : pad)
    if (isVerborgenNaam(deel)) return true;
  return false;
}

bool PlaatsBestandsKenmerken(const std::string& bestand, std::initializer_list<int> kenmerken) {
  return wijzig(bestand, kenmerken, true);
}

bool VerwijderBestandsKenmerken(const std::string& bestand, std::initializer_list<int> kenmerken) {
  return wijzig(bestand, kenmerken, false);
}

void KorteNaarLangeNaam(const std::string& pad, std::string& result) { result = pad; }

}  // namespace wtAlgAll
