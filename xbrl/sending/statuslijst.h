#pragma once
// The sending module's queue files (waiting queue, processing list): plain
// sequences of 753-byte status records, shared with the module and other
// programs, changed only under the 5-byte lock file beside them (the queue's
// name with ".inf"). Besides that byte protocol this program holds a
// system write lock on the lock file for the whole read-modify-write, so two
// programs on this machine (or on a network folder that passes such locks
// on) can never both take the queue. Each mark "in use" it sets is noted in
// the user's settings folder (wachtrijnotities.h), so that a mark its own run
// left when it was killed is cleared at the next send or start instead of
// blocking the queue until it lapses. While the queue is marked, the
// program waits on no lock another program holds, nor on the user's answer
// to a box: what needs such a wait is done before the mark, or without it.
// Queue, lock and set-aside files are shared by design (another user's
// regular file is used as one's own), but a link, FIFO or folder under
// their names is never followed, opened, written or removed: the list
// refuses it with a message that names the entry.
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/sharedfile.h"
#include "xbrl/sending/statusrec.h"
#include "xbrl/sending/wachtrijnotities.h"

namespace Tvm {

// The results window of the form framework, as this code sees it.
class IResultatenVenster {
 public:
  virtual ~IResultatenVenster() = default;
  virtual void ToonResultaten(const std::string& titel, const std::vector<std::string>& regels) = 0;
};
// Installed by the form framework (not owned); nullptr: nothing is shown.
void ZetResultatenVenster(IResultatenVenster* venster);
IResultatenVenster* ResultatenVenster();

// A queue file larger than this is refused (and left as it is).
inline constexpr std::int64_t MaxWachtrijGrootte = 64LL * 1024 * 1024;

class TStatuslijst {
 public:
  // Every wait of the list on another program (its lock, its mark, a
  // writer that just emptied a file) spends the termijn of the command the
  // list is made for.
  explicit TStatuslijst(TTermijn& termijn) : termijn_(termijn) {}
  ~TStatuslijst();
  TStatuslijst(const TStatuslijst&) = delete;
  TStatuslijst& operator=(const TStatuslijst&) = delete;

  // Throws EZylFouten for an empty name. The queue's folder is checked
  // (made when missing) and kept open: the queue, its lock and set-aside
  // files are looked at, read, written and removed in that very folder,
  // never again through its path.
  void SetFileNaam(const std::string& naam);
  const std::string& FileName() const { return fileName_; }
  std::string LockNaam() const;
  // What lies under the name of a file of the queue's folder (the queue,
  // its lock), looked at in that folder as checked; nothing when the folder
  // could not be made, Onbekend when something else lies in its place.
  TOnderNaam OnderInMap(const std::string& pad) const;

  // modus 1: take the lock first; 2: read without looking at the lock;
  // 0: read and keep the lock as found. Never raises.
  bool LeesLijst(int modus, bool stil);
  // Writes all records (beside the list, made durable, then renamed over
  // it) and releases the lock; false when the write failed, the list is then
  // as it was.
  bool SchrijfLijst();
  // Takes the lock in one attempt (no retries, no question to the user),
  // reads the records as they stand and releases the lock again: only the
  // lock file is written, damaged records are reported in Beschadigd but not
  // set aside. A missing list reads as empty. False when the list is held by
  // another program or cannot be read.
  bool LeesOnderSlot();
  bool Vergrendel();
  void Ontgrendel();
  // The lock file's content (InGebruik cleared when older than 2 hours);
  // after a read error the user decides (Ignore: free, else taken).
  void LeesLock(std::uint8_t& inGebruik, std::int32_t& schrijfTeller);
  // Clears the mark "in use" that a run of this user's left when it ended
  // (the start's part); any other mark, and a queue that is free, stay as
  // they are. Nothing is made.
  void HefAchtergelatenMerkOp();
  void SchrijfLock();
  // False (with a message) when the folder cannot be written or something
  // other than a regular file lies under the queue's or lock's name; a
  // read-only queue or lock is made writable on the opened file itself.
  bool HeeftSchrijfRechten();
  // The list this list holds, left empty, goes with its lock file (and so
  // does the mark): the queue file as last read and the lock file, each
  // only while it is still that very file. The folder's lock that the
  // removal needs is tried once, never waited for while the queue is
  // marked: when another program holds it (or the queue file cannot be
  // removed), the list is written empty instead, so that nothing it held
  // stays in it, and its files go at a later run. The list is let go in
  // every case. True when nothing the list held is left in its file.
  bool VerwijderBestanden();

  void Add(const TStatusRec& rec);
  void Clear();
  // Removes the records of rec's return; with bestanden, their files of
  // another name are collected there. No file is removed here: a replaced
  // send's file goes only once the list without it is in place, by the one
  // rule of ZetInWachtrij (the very file noted).
  bool VerwijderDubbele(const TStatusRec& rec, std::vector<std::string>* bestanden = nullptr);

  const std::vector<TStatusRec>& Records() const { return records_; }
  int Count() const { return static_cast<int>(records_.size()); }
  bool InGebruik() const { return inGebruik_ != 0; }
  std::int32_t SchrijfTeller() const { return schrijfTeller_; }
  bool Gewijzigd() const { return gewijzigd_; }
  bool Bezig() const { return bezig_; }
  bool Lijstgelezen() const { return lijstgelezen_; }
  // The last LeesLijst with modus 1 did not get the queue: another program
  // kept it until the bound of the start or command.
  bool Bezet() const { return bezet_; }
  // Why, as one Dutch sentence: "Het bestand <queue> is sinds <date> <time>
  // als in gebruik gemarkeerd; die markering vervalt op <date> om <time>."
  // for a mark "in use" that is not this user's ended run's (the mark says
  // no more), else that the lock file is locked by another program.
  std::string BezetMelding() const;
  int Overgeslagen() const { return overgeslagen_; }
  // What the last read found damaged (a record that fails its checks, a
  // cut-off last record): one Dutch line each. With modus 1 these bytes were
  // set aside in ApartNaam() before the list was taken; otherwise the file
  // stays as it is.
  const std::vector<std::string>& Beschadigd() const { return beschadigd_; }
  // The file beside the queue that receives its damaged bytes.
  std::string ApartNaam() const { return fileName_ + ".beschadigd"; }
  // With a list, the list's error messages are collected there (and logged)
  // instead of shown: for a caller that reports one failure in one message.
  // Questions to the user are still asked.
  void VangMeldingen(std::vector<std::string>* opvang) { opvang_ = opvang; }

 private:
  void meld(const std::string& tekst);
  // vast: the list is held by this program, so no writer that keeps to the
  // lock is at work on it and nothing is waited for.
  bool leesRecords(bool apartZetten, bool vast);
  // The lock file's mark, just read as set, is one that a run of this
  // user's left when it ended: said in the log.
  bool achtergelatenEigenMerk();
  // The question while another program holds the list: who holds it, and
  // what each answer does.
  std::string bezetVraag() const;
  // Clears another's mark "in use" under the lock file's system lock,
  // keeping its count of writes; false when a running program holds that
  // lock (nothing is changed then). May raise.
  bool breekMerk();
  // The user's Ignore on a mark "in use": it is cleared where it can be;
  // what stands in the way is said by the next try (the log has the rest).
  void hefMerkOp();
  // Says what waited for the list to be let go.
  void meldUitgesteld();
  void zetApart(const std::string& bytes);
  // wachten false: one try, for a look that has nothing to do while a
  // running program holds the lock.
  bool systeemSlotNemen(bool wachten = true);
  void systeemSlotLoslaten();
  void schrijfLockBytes();
  // The bare name of a file of the queue's folder (the queue, its lock,
  // its set-aside file) and its entry there.
  static std::string kaal(const std::string& pad) { return SplitsPad(pad).naam; }
  bool ietsOnder(const std::string& pad) const;
  TGedeeldBestand open(const std::string& pad, int flags, mode_t modus) const;
  int openLock(bool* nieuw = nullptr) const;

  std::vector<TStatusRec> records_;
  std::uint8_t inGebruik_ = 0;
  std::int32_t schrijfTeller_ = 0;
  std::string fileName_;
  bool naamGezet_ = false;
  bool heeftRechten_ = false;
  // Why the queue's folder may not be used (something else than a folder in
  // place of one of the program's own), or empty.
  std::string mapMelding_;
  TGedeeldeMap map_;  // the queue's folder as checked
  bool gewijzigd_ = false;
  bool bezig_ = false;
  bool lijstgelezen_ = false;
  // The last lock attempt met something under the lock's name that is no
  // lock file: no use trying again.
  bool geweigerd_ = false;
  // The last lock attempt found the queue held by another program; with
  // merkSinds_ set, by a mark "in use" written then.
  bool doorAnder_ = false;
  std::time_t merkSinds_ = 0;
  // The queue file as last read (for VerwijderBestanden: only that file goes).
  bool gelezen_ = false;
  struct stat gelezenSt_{};
  int overgeslagen_ = 0;
  std::vector<std::string> beschadigd_;
  int lockFd_ = -1;  // the lock file, held with a system write lock
  TMerkNotitie notitie_;  // of the mark this list set
  // Messages that came up while the list was marked, said once it is let go.
  std::vector<std::string> uitgesteld_;
  bool lockNieuw_ = false;  // made by this list's open of it, still empty
  // The last LeesLijst with modus 1 gave up because another program kept
  // the queue until the bound of the start or command.
  bool bezet_ = false;
  std::vector<std::string>* opvang_ = nullptr;
  TTermijn& termijn_;
};

bool ZelfdeAangifte(const TStatusRec& a, const TStatusRec& b);

// A waiting send of the same return that an append replaced: its record as
// the queue held it, and what became of its send file.
struct TVervangenVerzending {
  enum class Lot {
    GeenBestand,  // no file of it was found, or it bears the new send's name
    Verwijderd,   // this user's file: removed
    VanCollega,   // another user's file: it stays, and only its owner may remove it
    Gelaten,      // not removed: reden says why (a link, a refusal)
  };
  TStatusRec record;
  std::string bestand;   // its send file as found (UTF-8)
  std::string eigenaar;  // that file's owner, as the system names the user (Windows-1252)
  Lot lot = Lot::GeenBestand;
  std::string reden;
  // It bore the new send's name, so the file under it is the new send's.
  bool zelfdeNaam = false;
};
// What the sender is told of the sends its append replaced: whose send it
// was (the file's owner), which return and when it was made ready (from the
// queue's record), and what became of its file. "" for none.
std::string VervangenMelding(const std::vector<TVervangenVerzending>& vervangen);
// Whether what VervangenMelding says asks something of the user: a file
// that stays in the area unsent (a colleague's, or one that could not be
// removed). A replaced send whose file went is only information.
bool VraagtAandacht(const std::vector<TVervangenVerzending>& vervangen);

// Appends a record to the waiting queue, then removes the files of the older
// message of the same return that it replaces (only once the queue without
// that message is in place; this user's files alone, and a note in the
// settings folder lets the next clean-up finish that when the run is cut
// off). False when the queue was not written; the queue's error messages
// are shown together in one error box. Once written, the sends it replaced
// are said as information, or as a warning where something is left for the
// user (VraagtAandacht, or a message of the queue's own).
bool ZetInWachtrij(const TStatusRec& rec, TTermijn& termijn);
// The same for a caller that reports the failure itself: the error messages
// are logged and collected in meldingen, not shown (a question about a held
// queue is still asked); the sends replaced go into vervangen.
bool ZetInWachtrij(const TStatusRec& rec, std::vector<std::string>& meldingen, TTermijn& termijn,
                   std::vector<TVervangenVerzending>* vervangen = nullptr);
// The start's part: the marks "in use" of the waiting queue and the
// processing list that a run of this user's left when it ended are cleared
// (HefAchtergelatenMerkOp); what goes wrong is logged.
void HefAchtergelatenMerkenOp(TTermijn& termijn);
void ToonTeVerzendenAangiften(TTermijn& termijn);
// The status file of a message: folder of files to send + BerichtID + ".sts".
std::string StatusBestandsnaam(const TStatusRec& rec);
// On failure fout holds "Kon statusbestand niet schrijven: " + the name; nothing is shown.
bool SchrijfStatusBestand(const TStatusRec& rec, const std::string& berichtIDPartner, std::string& fout, TTermijn& termijn);

// Only "-", "_", digits and ASCII letters; an empty text is valid.
bool IsGeldigBerichtID(const std::string& tekst);

namespace test_hooks {
// Runs at each step of an append: "gelezen" (the queue is taken and read;
// at every append), and where it replaces waiting sends: "notitie"
// (the note of the files to remove is written), "geschreven" (the queue
// file is in place, the queue still marked), "vrijgegeven" (the queue let
// go), "verwijderd" (the replaced files removed, the note still there).
// Empty: nothing runs.
void ZetWachtrijStap(std::function<void(const std::string& stap)> stap);
}  // namespace test_hooks

}  // namespace Tvm
