#pragma once
// The records of send files being placed. Before a send file is placed, a
// record of it is written into PlaatsingenMap() under the message
// identifier: the file's path, what stood under that name before, the size
// and a checksum of the bytes being placed, the queue (with the
// processing list beside it) or status file that is to name the file, and
// which return it is. The sending process holds the record with a flock
// until it removes it again; a record that survives (a send killed while
// placing its file, or a file whose removal was refused) is looked at by
// the next clean-up (RuimVerweesdeVerzendbestandenOp), which keeps the
// returns whose send files it removed until a start tells the user.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/sharedfile.h"
#include "xbrl/sending/statusrec.h"

namespace Tvm {

// The folder of the placement records (in the settings folder, ends in '/').
std::string PlaatsingenMap();
// The folder where a clean-up keeps the sends it removed until a start has
// told the user of them (in the settings folder, ends in '/').
std::string AfgebrokenMap();
// The program's part of a message identifier: the text up to and with the
// last "_" when only digits follow it ("ErfBel2021_" of
// "ErfBel2021_12345678203"), else "".
std::string BerichtVoorvoegsel(const std::string& berichtID);
// A send cut off before its queue record was written, whose send file the
// clean-up removed: the return as its placing record names it (texts
// Windows-1252; empty in a record written before records named it).
struct TAfgebrokenVerzending {
  std::string berichtID;
  std::string naam;      // the deceased's name, as the queue would show it
  std::string fiNummer;  // the fiscal number
  std::string aangifte;  // the return file's name
  std::string bestand;   // the send file that was removed (a path, UTF-8)
  // A send of the same return in the queue when the user is told (its
  // identifier), or "".
  std::string wachtend;
};

// Finishes what a killed send of this program (identifier prefix
// voorvoegsel) left half-done: for each surviving placement record, the send
// file it names is removed (and the removal logged) when it still holds the
// bytes that send was placing, replaced what stood there before, and no
// queue (read under its lock) or status file names it; the record then goes.
// Each send whose file was removed so is kept in AfgebrokenMap(), whichever
// program of the user's cleaned up; a clean-up given afgebroken (the
// start's) adds every send kept there, with a send of the same return the
// queue holds now, and lets it go, for the start to tell the user once, who
// believes that return was sent.
// Only a record of a file this program places is trusted: the message's own
// name in the folder of files to send of the settings as read now, with the
// queue or status file used there; any other record is dropped untouched.
// A record whose queue cannot be read now is kept for a later run, and so
// is every record while no folder of files to send is known. A note of
// replaced files that outlived its send (TVervangNotitie) is finished too; a colleague's
// send file such a note names that nothing names now goes into
// achtergelaten (and the log) for the caller to tell the user, or, without
// achtergelaten, is said at once in a box.
// Every other file in the send folder is left alone. Returns the number of
// send files of cut-off placings removed; never raises.
struct TAchtergelatenBestand;
int RuimVerweesdeVerzendbestandenOp(const std::string& voorvoegsel,
                                    std::vector<TAfgebrokenVerzending>* afgebroken, TTermijn& termijn,
                                    std::vector<TAchtergelatenBestand>* achtergelaten = nullptr);
// What the user is told of the sends the clean-up removed: which returns
// were not queued, that their send files were removed, and that they can be
// sent again. One text for all of them (Windows-1252); "" for none.
std::string AfgebrokenVerzendingenMelding(const std::vector<TAfgebrokenVerzending>& afgebroken);
// The sending module's processing list named the message (the status
// update is about to drop that record): its send file is the module's, so a
// surviving placement record of it goes without touching the file. A
// record a running send holds stays.
void VergeetPlaatsing(const std::string& berichtID, TTermijn& termijn);

// Whether a send file under the message's identifier (status: its queue
// record; verzendbestand: the file's path) would replace what another send
// still needs: a placing record of it lies there (a send placing it now, or
// one cut off that the clean-up could not judge), the processing list names
// it (the sending module took it), or the queue names it, for whichever
// return: an earlier send of the same return (a copy's, say) keeps its file
// until the queue has replaced its record with the new send's, so the new
// send takes another name. A queue that another program holds now is
// looked at as it stands, without its lock (the append waits for it later
// and says so); where even that cannot be read whole, a file that lies
// under the name already may be one the queue names and is left alone. The
// processing list is waited for within the bound; Onbekend when it cannot
// be read. reden: why, as part of a Dutch sentence.
enum class TNaamGebruik { Vrij, Bezet, Onbekend };
TNaamGebruik BerichtNaamGebruik(const TStatusRec& status, const std::string& verzendbestand, std::string& reden,
                                TTermijn& termijn);

// One placing as its record holds it.
struct TPlaatsing {
  std::string bestand;  // the send file
  std::string eerder;   // Identiteit of what stood under its name before
  std::uint64_t grootte = 0;
  std::uint64_t controle = 0;
  std::string wachtrij;       // the queue that is to name it ('' with a status file)
  std::string verwerking;     // the processing list beside that queue
  std::string statusbestand;  // the status file that is to name it ('' with a queue)
  // The return being sent, for the user once the send was cut off (not
  // needed to judge the file: a record without them is read as well).
  std::string naam;
  std::string fiNummer;
  std::string aangifte;
};

// FNV-1a, 64 bits: tells the bytes a send was placing from other bytes
// under the same name.
std::uint64_t Controlegetal(std::string_view bytes);
// What stands under the name 'kaal' of the opened folder mapFd: "" when
// nothing does, "?" when that cannot be told, else its size and
// modification time, which a file placed over it changes. (Device and inode
// numbers are left out: on a network share they may differ after the share
// is mounted again.)
std::string Identiteit(int mapFd, const std::string& kaal);

// The record of one placing. Leg writes it durably under its name and holds
// it; Wis removes it. Dropped without Wis (a send that raised halfway, or a
// send file whose removal was refused), the record stays for the next
// clean-up, which looks at what the send left.
class TPlaatsingsRecord {
 public:
  TPlaatsingsRecord() = default;
  ~TPlaatsingsRecord();
  TPlaatsingsRecord(const TPlaatsingsRecord&) = delete;
  TPlaatsingsRecord& operator=(const TPlaatsingsRecord&) = delete;
  // False (nothing left behind) when the record cannot be written.
  bool Leg(const std::string& berichtID, const TPlaatsing& p, TTermijn& termijn);
  void Wis(TTermijn& termijn);

 private:
  int fd_ = -1;
  TGedeeldeMap map_;  // the records' folder as opened when it was written
  std::string naam_;  // the record's bare name there
};

// The files of waiting sends that a queue append replaces: noted in
// PlaatsingenMap() under the new message's identifier before the queue is
// rewritten, the note removed once the files are gone. A note that
// survives (the run was cut off in between) is finished by the next
// clean-up (RuimVerweesdeVerzendbestandenOp, at a send or a start): each
// file goes when neither the queue nor the processing list (read under
// their locks) names its message, it is the very file noted
// (IsHetGenoteerdeBestand), and it lies where the program looks for that
// message's files now; then the note goes. While a list cannot be read the
// note stays for a later run. A colleague's file is noted too, never to be
// removed: a run cut off after the queue's rewrite leaves it in the area,
// named by no queue, and the next clean-up names it to the user
// (TAchtergelatenBestand).
struct TVervangenBestand {
  std::string berichtID;  // the replaced message
  std::string pad;        // its file (UTF-8)
  struct stat st {};      // the file as looked at when noted
  bool vanCollega = false;
};

// The one rule by which a replaced send's file goes, right after the
// queue's rewrite and at the clean-up after a kill alike: only the very
// file noted before the queue stopped naming it (GenoteerdeIdentiteit:
// device, inode, size and modification time), still a regular file of
// this user's. Anything put under its name since stays.
std::string GenoteerdeIdentiteit(const struct stat& st);
bool IsHetGenoteerdeBestand(const TIngang& nu, const std::string& genoteerd);

// A colleague's send file that a send of this user's replaced in the
// queue, left in the area named by no queue because that send was cut off
// before it could say so. It holds names and fiscal numbers; only its
// owner or whoever keeps the area may remove it.
struct TAchtergelatenBestand {
  std::string bestand;   // the file (UTF-8)
  std::string eigenaar;  // its owner, as the system names the user (Windows-1252)
};
// What the user is told of them: which file, whose, and whom to ask to
// remove it. "" for none.
std::string AchtergelatenBestandenMelding(const std::vector<TAchtergelatenBestand>& achtergelaten);
class TVervangNotitie {
 public:
  TVervangNotitie() = default;
  TVervangNotitie(const TVervangNotitie&) = delete;
  TVervangNotitie& operator=(const TVervangNotitie&) = delete;
  // False (nothing left behind) when it could not be written.
  bool Leg(const std::string& berichtID, const std::vector<TVervangenBestand>& bestanden);
  // Removes the note this object wrote, only while it is still that file.
  void Wis(TTermijn& termijn);

 private:
  TGedeeldeMap map_;
  std::string naam_;
  struct stat st_ {};
  bool gelegd_ = false;
};

}  // namespace Tvm
