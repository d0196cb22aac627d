/*
 * Decides for one key whether a save writes it, and takes the lock beside a shared settings file.
 * A save first constructs the lock object, which runs the test hook once the lock is settled, then
 * reads the file and compares key by key. The hook is the one piece of state shared by the whole
 * program.
 */
#include "foundation/perkeysave.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#include "foundation/paths.h"
#include "foundation/sharedfile.h"
#include "foundation/zylfouten.h"
#include "platform/ownedfd.h"
#include "platform/folders.h"

namespace {

// A static inside the function is built at first use, so the hook can be set whatever the order of
// static initialisation.
std::function<void(const std::string&)>& naSlot() {
  static std::function<void(const std::string&)> doe;
  return doe;
}

}  // namespace

void NaInstellingenSlot(const std::string& padUtf8) {
  if (naSlot()) naSlot()(padUtf8);
}

namespace test_hooks {
void ZetNaInstellingenSlot(std::function<void(const std::string& padUtf8)> doe) { naSlot() = std::move(doe); }
}  // namespace test_hooks

TSleutelBesluit BesluitPerSleutel(const std::string* gelezen, const std::string& mijn, const std::string* nu) {
  // Must come first, since the comparisons below dereference both pointers.
  if (!gelezen || !nu) return TSleutelBesluit::Schrijven;
  // An unchanged key is left alone even when the file now differs. Read "A", mine "B": a file with
  // "C" gives Vervangen, one with "A" or "B" Schrijven.
  if (mijn == *gelezen) return TSleutelBesluit::Laten;
  // Set otherwise since the read, and otherwise than here: the
  // colleague's value goes, and is said.
  if (*nu != *gelezen && *nu != mijn) return TSleutelBesluit::Vervangen;
  return TSleutelBesluit::Schrijven;
}

mode_t InstellingenSlotModus(const std::string& padUtf8, bool gedeeld) {
  if (!gedeeld) return 0600;
  struct stat st {};
  // Drops the execute bits: a file of 0755 gets a lock of 0644.
  if (::stat(padUtf8.c_str(), &st) == 0) return st.st_mode & 0666;
  const std::string map = SplitsPad(padUtf8).map;
  // O_PATH needs no read permission on the folder itself; a name without a folder part means the
  // current folder.
  const platform::OwnedFd mapFd{::open(map.empty() ? "." : map.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
  return platform::newFileRights(mapFd.fd).mode;
}

TInstellingenSlot::TInstellingenSlot(const std::string& padUtf8, TTermijn& termijn)
    : slot_(padUtf8 + ".lock", InstellingenSlotModus(padUtf8, true), TEigendom::OokVanAnderen, termijn) {
  switch (slot_.stand()) {
    case TVasteSlot::Stand::Vast:
    case TVasteSlot::Stand::ZonderSloten:
      NaInstellingenSlot(padUtf8);
      return;
    case TVasteSlot::Stand::NietVast:
      if (slot_.fout() == EWOULDBLOCK)
        throw EInstellingenSlotBezet("Het bestand " + PadInMelding(padUtf8) +
                         " bleef vergrendeld door een ander programma (een collega die het opslaat); er is niets "
                         "opgeslagen. Probeer het zo nog eens.");
      break;
    case TVasteSlot::Stand::Geweigerd:
    case TVasteSlot::Stand::Systeemfout:
      break;
  }
  // The lock's own message goes first; only when it is empty is one made from the error number.
  const std::string waarom = slot_.melding();
  throw EZylFouten(waarom.empty() ? VergrendelMelding(padUtf8 + ".lock", slot_.fout()) : waarom);
}
