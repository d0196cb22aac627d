#pragma once
// The ini file: one settings file read and written with the rules the
// maker's programs rely on: section and key names compared without regard to
// ASCII case, the first match wins, values trimmed with one pair of outer
// quotes removed and cut at 2,047 characters, lines without '=' or starting
// with ';' ignored. Integers are decimal or "$"-hex, Booleans "1"/"0", floats
// use the decimal comma. Every write is on disk at once (temporary file +
// rename), read, changed and written under a lock that other programs on
// the same file take too (one user may run the program on two machines
// with one home); a change is never made without it, except on a file
// system that has no locks at all (flock answers ENOLCK or "not
// supported"), where nothing can guard it and the change is made unguarded.
// A lock that another program holds beyond the bound of the wait keeps the
// change in this program until a later write, or the end of the run, gets
// the lock; any other failure of the lock refuses the change (and keeps it
// alike). Every write takes the termijn of the command it is part of: the
// wait for the lock spends it, so the writes of one command wait one bound
// in all, and once it is spent each write tries the lock once. Files are read as UTF-8 when valid, else as Windows-1252, and
// written as UTF-8. A bare file name ("Morvane.ini") lives in the shared
// settings folder (ZylSHFolder::WindowsMap).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/zylfouten.h"

// Why a settings file could not be written, where the cause is one the
// user can act on.
enum class TIniOorzaak {
  Anders,       // what the message says
  MapDicht,     // nothing can be made in the file's folder (its rights, a
                // file system mounted read-only)
  SchijfVol,    // no room left on the disk, or the user's share of it
  AlleenLezen,  // the file itself may not be written by this user
};

// A settings file could not be written or a name was refused. The message
// names the file and the cause.
class EIniFileException : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
  // reden: the cause without the file's name (EZylFouten::Reden).
  EIniFileException(const std::string& melding, std::string reden, TIniOorzaak oorzaak, int fout)
      : EZylFouten(melding, std::move(reden)), oorzaak_(oorzaak), fout_(fout) {}
  TIniOorzaak Oorzaak() const { return oorzaak_; }
  // The system's error number that stopped the write; 0 when none did.
  int Fout() const { return fout_; }

 private:
  TIniOorzaak oorzaak_ = TIniOorzaak::Anders;
  int fout_ = 0;
};

// A change was refused because the file's lock could not be used
// (something that is not the lock lies under its name, or the lock
// failed). The message names that entry and what the user can do. The
// change stays in force in this program (reads of the file see it) and
// reaches the file with the first write that gets the lock again, or at the
// end of the run (SchrijfBewaardeInstellingen). A lock that another program
// holds beyond the bound of the wait refuses nothing: the change is kept
// the same way without a word.
class EIniSlotFout : public EIniFileException {
 public:
  using EIniFileException::EIniFileException;
};

// A change was refused because, in a folder that others may write in,
// what lies under the settings file's own name may not be replaced (a
// link, FIFO, folder, device, a file this user may not write or, in a
// sticky folder, another user's file; under a personal settings file's
// name any other user's file): it is neither followed nor replaced. The
// message names the entry, its owner and why.
class EIniIngangFout : public EIniFileException {
 public:
  using EIniFileException::EIniFileException;
};

// The report of a failed write of a settings file as the settings' callers
// show it: "Fout bij schrijven naar <file>" and why: the question whether
// the file is read-only where the file itself may not be written, else the
// cause the error names (the folder, a full disk, a refused lock, ...).
std::string IniSchrijffoutMelding(const std::string& bestandUtf8, const std::exception& fout);

// Reports a failed write of a settings file (a text as IniSchrijffoutMelding
// or the settings pair makes it): every one goes to the log, and only the
// first of the run is shown, in one box. A settings folder that cannot be
// written fails every write of a start alike; the user is told once.
void MeldIniSchrijffout(const std::string& tekst);

// The end of the run: the changes that a lock kept from their settings
// files (held by another program beyond the wait, or refused) are made on
// each file as it stands now, all within the one termijn of the end. Files
// whose changes still could not be written are reported
// (MeldIniSchrijffout) and their changes forgotten. False when one was
// left.
bool SchrijfBewaardeInstellingen(TTermijn& termijn);

// Whether bytes read from a settings file cannot be one: at least a quarter
// of them are NUL bytes, or 512 NUL bytes follow each other (a disk block of
// zeros, as a power loss can leave; a file in UTF-16; another kind of file
// under its name). Nothing else counts against it: a settings file with
// odd lines, a stray control byte or NUL among its text, a Windows-1252
// one or one without any key is still one.
bool GeenInstellingenTekst(std::string_view bytes);
// The words for such a file: "Het bestand <file> is geen
// instellingenbestand: ..." and that it is neither used nor written.
std::string GeenInstellingenMelding(const std::string& bestandUtf8);
// A key a save set or took away that another program (a colleague's, the
// module) had set otherwise since the read the save started from, and to
// another text than the save's: the save's stands, and the caller says the
// other's. Section and key as the save names them, the text as the file
// held it (UTF-8, trimmed); nullopt where the other had taken the key away.
struct TIniVervangen {
  std::string sectie, sleutel;
  std::optional<std::string> waarde;
};

// A settings file of a program that knows no lock (the sending module's
// "TVM.INI", a send's status file), read into a copy, changed there and
// written back while others may change it too: the text 'nu' the file
// holds now, with only the changes made on it that turned 'gelezen' (the
// file as read) into 'gewijzigd' (the copy as changed). A key set to
// another value than read, or added, is set; a key taken away is taken
// away; a section taken away takes the keys read with it. Every other key
// keeps what 'nu' holds (a colleague's change since the read stays), and
// every line no change touches keeps its bytes and line end. The texts as
// the ini file reads them (UTF-8 when valid, else Windows-1252; a BOM
// allowed); a line made here is written in the encoding of 'nu' where each
// of its characters has a form in it, else the whole text becomes UTF-8.
// 'nu' itself when no key changed.
// Each key so set or taken away is decided by the one rule of a shared
// settings file (BesluitPerSleutel, foundation/perkeysave.h) against its
// text in 'basis', the file as the user's change started from it (an
// earlier read of the same file; 'gelezen' when none is given), a key not
// there counting as a text of its own: left as 'nu' holds it where the
// copy holds the text of 'basis', else made; one that 'nu' holds otherwise
// than both is made all the same and listed in 'vervangen'.
std::string IniMetWijzigingen(std::string_view gelezen, std::string_view gewijzigd, std::string_view nu,
                              std::vector<TIniVervangen>* vervangen = nullptr,
                              std::optional<std::string_view> basis = std::nullopt);

// The path a key's text stands for, as ReadPad reads it (a text of
// TIniVervangen, say).
std::string IniTekstAlsPad(const std::string& tekstUtf8);

namespace test_hooks {
// As at the start of a run: no failed settings write reported yet and no
// change kept from a settings file.
void BeginIniRun();
}  // namespace test_hooks

namespace foundation_detail {

// One change of a settings file's lines, as a bundle keeps it for its end.
struct IniWijziging {
  enum Soort { Schrijf, WisSleutel, WisSectie } soort = Schrijf;
  std::string sectie, sleutel;  // trimmed, UTF-8
  std::string waarde;           // UTF-8, as the line is to hold it
  std::uint64_t nummer = 0;     // its place among this program's changes
};

}  // namespace foundation_detail

class TIniFile {
 public:
  // A new file takes the one rule for a new file's rights (the office's
  // where the office shares its folder, else the user's alone).
  // gedeeld: the file is shared with other users: a bundle writes it at
  // each write, and in a folder others may
  // write in another user's file that this user may replace is written
  // (keeping the rights it gave), as the office's files are.
  explicit TIniFile(const std::string& bestand, bool gedeeld = false);
  virtual ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return naam_; }
  // A file whose bytes are no settings file's (GeenInstellingenTekst) is
  // then read as one that cannot be read: no key is found in it, and a
  // change is refused with GeenInstellingenMelding; it is never written
  // onto (a file a dialog shows and writes, such as the print settings).
  // Without it such a file is read and changed as it stands, as the user's
  // own settings file and the other ini files are.
  void AlleenInstellingen() { alleenInstellingen_ = true; }

  virtual std::string ReadString(const std::string& sectie, const std::string& sleutel,
                                 const std::string& standaard);
  // CR, LF and NUL are removed from the value; a section or key with '=',
  // ']' or a line break is refused. Throws EIniFileException.
  virtual void WriteString(const std::string& sectie, const std::string& sleutel,
                           const std::string& waarde, TTermijn& termijn);
  // A file-system path (UTF-8), stored so that it reads back byte for byte:
  // as UTF-8 text, in quotes when blanks or quotes at its ends would be lost,
  // and as "hex:" + its bytes in hexadecimal when it is no valid UTF-8 or
  // holds a line break. A path stored as Windows-1252 text by an older
  // edition reads as that text's characters. '' when the key is missing.
  virtual std::string ReadPad(const std::string& sectie, const std::string& sleutel,
                              const std::string& standaard);
  virtual void WritePad(const std::string& sectie, const std::string& sleutel,
                        const std::string& pad, TTermijn& termijn);
  // The keys of a section / the section names, in file order.
  virtual void ReadSection(const std::string& sectie, std::vector<std::string>& lijst);
  virtual void ReadSections(std::vector<std::string>& lijst);
  // "key=value" lines of a section.
  void ReadSectionValues(const std::string& sectie, std::vector<std::string>& lijst);

  int ReadInteger(const std::string& sectie, const std::string& sleutel, int standaard);
  void WriteInteger(const std::string& sectie, const std::string& sleutel, int waarde, TTermijn& termijn);
  bool ReadBool(const std::string& sectie, const std::string& sleutel, bool standaard);
  void WriteBool(const std::string& sectie, const std::string& sleutel, bool waarde, TTermijn& termijn);
  double ReadFloat(const std::string& sectie, const std::string& sleutel, double standaard);
  void WriteFloat(const std::string& sectie, const std::string& sleutel, double waarde, TTermijn& termijn);

  bool SectionExists(const std::string& sectie);
  bool ValueExists(const std::string& sectie, const std::string& sleutel);
  void DeleteKey(const std::string& sectie, const std::string& sleutel, TTermijn& termijn);
  void EraseSection(const std::string& sectie, TTermijn& termijn);
  // Writes are on disk at once; nothing is buffered.
  void UpdateFile() {}
  // Runs schrijf, whose writes to this file reach the disk together, in one
  // replacement of the file when schrijf ends; reads through this object
  // see the file as it will be then. The last write of a key wins, whoever
  // made it: a key that another object of this program writes or removes
  // after a write of the bundle keeps that later change. A shared file is
  // written at each write as always. Throws EIniFileException when the
  // file cannot be written. The writes inside, and the one at the end,
  // spend termijn.
  void SchrijfSamen(const std::function<void()>& schrijf, TTermijn& termijn);

  // Under the file's lock: 'bepaal' reads the file as it lies there then
  // (through the object it is handed; bestaat: whether a file lay there)
  // and gives the keys of 'sectie' to set or take away, in their order;
  // they are made on that very text and written once before the lock is
  // let go, so that the read, the decision and the write are one step no
  // other program's change of the file comes between (the one rule of a
  // shared settings file, foundation/perkeysave.h). Where another program
  // still holds the lock at the end of the wait nothing is written nor
  // kept for later: EIniSlotFout says so. Otherwise it throws as a write
  // does.
  struct TSleutelZet {
    std::string sleutel;
    std::optional<std::string> waarde;  // as WriteString takes it; none: the key is taken away
    bool pad = false;                   // waarde is a path, stored as WritePad stores it
  };
  using TTeSchrijven = std::vector<TSleutelZet>;
  void SchrijfOnderSlot(const std::string& sectie,
                        const std::function<TTeSchrijven(TIniFile& zoalsNu, bool bestaat)>& bepaal,
                        TTermijn& termijn);

  // The bare-name rule: a name without '/' is taken in the shared settings
  // folder; '' stays ''.
  static std::string VolledigeNaam(const std::string& bestand);

 protected:
  friend class TMorvaneINI;
  friend std::string IniTekstAlsPad(const std::string& tekstUtf8);
  // The value of the key as the file holds it, without the fall-back rules.
  std::string leesWaarde(const std::string& sectie, const std::string& sleutel, bool& gevonden);
  void schrijfWaarde(const std::string& sectie, const std::string& sleutel,
                     const std::string& waarde, TTermijn& termijn);
  // The same for a path: the stored form of ReadPad/WritePad.
  std::string leesPad(const std::string& sectie, const std::string& sleutel, bool& gevonden);
  void schrijfPad(const std::string& sectie, const std::string& sleutel, const std::string& pad,
                  TTermijn& termijn);
  // The stored form of a path and back (the value as the file holds it).
  static std::string PadAlsIniWaarde(const std::string& pad);
  static std::string IniWaardeAlsPad(const std::string& waarde);

  // The file lies in the user's own settings folder: it is written only
  // while that folder is the user's own (platform::openOwnFolder), never
  // through a link or into a folder another user put in its place.
  bool eigenMap_ = false;

 private:
  struct Inhoud;
  using Wijziging = foundation_detail::IniWijziging;
  // What reads see: the file, within a bundle with its changes made on it.
  std::shared_ptr<const Inhoud> laad();
  // The file as the disk holds it (under mutex_).
  std::shared_ptr<const Inhoud> leesSchijf();
  // Writes a value that is UTF-8 already, as the file is to hold it.
  void schrijfRuw(const std::string& sectie, const std::string& sleutel, const std::string& waardeUtf8,
                  TTermijn& termijn);
  void wijzig(Wijziging wijziging, TTermijn& termijn);
  // The name the changes are written to (a link's target); throws when
  // there is none.
  std::string doelNaam() const;
  // Makes the changes on the file under the lock and writes it once;
  // opnieuw: they are a bundle's, each made only when no later change of
  // another object overtook it. False when another program held the lock
  // beyond the wait: the changes are then kept for a later write.
  // bepaal, where given, decides the changes on the file as read under
  // the lock instead (SchrijfOnderSlot); they are not kept when the lock
  // stays another's.
  using Bepaal = std::function<std::vector<Wijziging>(const Inhoud& zoalsNu)>;
  bool schrijfNaarSchijf(const std::vector<Wijziging>& wijzigingen, bool opnieuw, TTermijn& termijn,
                         const Bepaal& bepaal = {});
  friend bool SchrijfBewaardeInstellingen(TTermijn& termijn);
  // Notes a change that left the file as it was.
  void noteerZonderSchrijven(const Wijziging& wijziging);

  std::string naam_;  // UTF-8 file-system name (PadUtf8)
  bool gedeeld_;
  bool alleenInstellingen_ = false;
  // A change of this object was kept from the file by its lock: the object
  // tries once to write what is kept when it ends (what is still kept then
  // is written by a later write or at the end of the run).
  std::atomic<bool> bewaardHier_{false};
  std::mutex mutex_;
  std::shared_ptr<const Inhoud> cache_;
  // Within SchrijfSamen (all under mutex_): how deep, the file's name in
  // the order of this program's changes, the bundle's writes in their
  // order (made again on the file at the end), and what reads see: the
  // file they were made on (samenBasis_) and the order's state then.
  int samen_ = 0;
  std::string samenBestand_;
  std::vector<Wijziging> samenWijzigingen_;
  std::shared_ptr<const Inhoud> samenInhoud_, samenBasis_;
  std::uint64_t samenVersie_ = 0;
};

class TZylIniFile : public TIniFile {
 public:
  using TIniFile::TIniFile;
};
