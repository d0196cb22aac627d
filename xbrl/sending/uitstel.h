#pragma once
// The shared deferral and estimate file "UitSchat.20": records of exactly
// 43,025 bytes, no header, numbered from 1, owned by the sibling programs
// that create them. This program changes only a few fields of a record (the
// deferral date and its day number, the estimate date, the provisional
// assessment's date and status code, the record's own position) and writes
// every other byte back as it read it.
//
// Record changes are guarded by a small lock registry of two files beside a
// shared file N: the guard N + "!" (its exclusive lock held while the list
// is changed, waited for at most the bound of a wait on others) and the
// lock list N + "#", 32-bit entries: 0 a free slot, -1 the whole file, any
// other value that record. Results of the registry are I/O codes: 0
// success, 5 held by someone else (or refused), 2 file missing, 3 folder
// missing, other codes the system's.
//
// The deferral folder lies in an area others may write in. The folder
// above it is opened as named; the deferral folder itself is opened from
// there without following a link (a link of the user's own in a folder only
// the user and the system may write in is followed to where it points, and
// that is checked alike), once per search, registry operation or open
// file, and the deferral file, the guard and the lock list are looked at,
// opened, made and locked in it through that descriptor, never again by
// path. A link or anything else but a folder in its place is refused with
// a message naming it, shown once in the run.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/boundedwait.h"

namespace Tvm {

inline constexpr std::size_t UitstelRecordGrootte = 43025;
inline constexpr int MaxUitstelRecords = 10000;

// ---- Lock registry ----
int VergrendelRecord(const std::string& naam, std::int32_t nummer, TTermijn& termijn);
int OntgrendelRecord(const std::string& naam, std::int32_t nummer, TTermijn& termijn);
int VergrendelBestand(const std::string& naam, TTermijn& termijn);
int OntgrendelBestand(const std::string& naam, TTermijn& termijn);

// ---- The deferral record ----
class TUitstelRecord {
 public:
  using Beeld = std::array<std::uint8_t, UitstelRecordGrootte>;
  enum Veld : std::size_t {
    oFiNummer = 1935,
    oSchattingDatum = 2309,
    oUitstelDatum = 2327,
    oEigenPositie = 3619,
    oUitstelDagNummer = 3631,
    oVAStatusCode = 20946,
    oVADatum = 27542,
  };
  TUitstelRecord() { beeld_.fill(0); }
  Beeld& Bytes() { return beeld_; }
  const Beeld& Bytes() const { return beeld_; }

  std::string FiNummer() const;
  std::string Tekst(std::size_t offset) const;
  // Length byte and at most 8 characters; the bytes after them stay.
  void SetDatum(std::size_t offset, const std::string& datum);
  std::int32_t Getal(std::size_t offset) const;
  void SetGetal(std::size_t offset, std::int32_t v);

 private:
  Beeld beeld_;
};

// ---- The deferral file (one open file per program) ----
// The deferral folder (at most 255 characters); empty at start.
std::string UitstelMap();
void ZetUitstelMap(const std::string& map);
std::string UitSchatNaam();
// Whether anything lies under the deferral file's name in the deferral
// folder as checked (a refused folder is said, and gives false).
bool BestaatUitstelBestand();
bool ZoekUitstelBestand();
// modus 2 takes the whole-file lock, 0 and 1 none, others -1. 0 on
// success, else minus the I/O code (shown in a box).
int OpenUitstelBestand(int modus, TTermijn& termijn);
int SluitUitstelBestand(int modus, TTermijn& termijn);
// Takes the record lock and reads the record into the buffer.
bool LeesUitstelRecord(std::int32_t nummer, TTermijn& termijn);
// Writes the buffer with one positioned write (fsync'ed) and releases the
// record lock, also when the write failed.
bool SchrijfUitstelRecord(std::int32_t nummer, TTermijn& termijn);
// status: 0 file not readable, 1 not found, 2 no fiscal number, 3 I/O error
// or locked. On success the file stays open and the record locked.
bool ZoekUitstelRecord(const std::string& fiNummer, std::int32_t& nummer, int& status, TTermijn& termijn);
// 1, 2, 3 as ZoekUitstelRecord; 10 written; 4 write failed; 10 + the
// close's result otherwise.
int ZetUitstelDatum(const std::string& fiNummer, const std::string& datum, TTermijn& termijn);
int ZetUitstelStatus(const std::string& fiNummer, const std::string& datum, int soort, std::int32_t code, TTermijn& termijn);

// The record buffer and the record count of the open file.
TUitstelRecord& UitstelBuffer();
std::int32_t AantalUitstelRecords();
// Closes what is open, releases a held record lock and forgets the folder.
void WisUitstelToestand();

}  // namespace Tvm
