#pragma once
// Settings files and the settings folder.
//
// TIniFile reads and writes an ini file with the rules the maker's programs
// rely on: section and key names compared without regard to ASCII case, the
// first match wins, values trimmed with one pair of outer quotes removed and
// cut at 2,047 characters, lines without '=' or starting with ';' ignored.
// Integers are decimal or "$"-hex, Booleans "1"/"0", floats use the decimal
// comma. Every write is on disk at once (temporary file + rename); shared
// files are changed under a lock. Files are read as UTF-8 when valid, else as
// Windows-1252, and written as UTF-8. A bare file name ("Morvane.ini") lives
// in the shared settings folder (ZylSHFolder::WindowsMap).
//
// TMorvaneINI is the per-user settings file "MorvaneLokaal.ini" that falls
// back, on an empty value, to the all-users file and then to "Morvane.ini".
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/zylfouten.h"

// A settings file could not be written or a name was refused.
class EIniFileException : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

class TIniFile {
 public:
  // gedeeld: the file is shared with other users; writes take a lock.
  explicit TIniFile(const std::string& bestand, bool gedeeld = false);
  virtual ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return naam_; }

  virtual std::string ReadString(const std::string& sectie, const std::string& sleutel,
                                 const std::string& standaard);
  // CR, LF and NUL are removed from the value; a section or key with '=',
  // ']' or a line break is refused. Throws EIniFileException.
  virtual void WriteString(const std::string& sectie, const std::string& sleutel,
                           const std::string& waarde);
  // The keys of a section / the section names, in file order.
  virtual void ReadSection(const std::string& sectie, std::vector<std::string>& lijst);
  virtual void ReadSections(std::vector<std::string>& lijst);
  // "key=value" lines of a section.
  void ReadSectionValues(const std::string& sectie, std::vector<std::string>& lijst);

  int ReadInteger(const std::string& sectie, const std::string& sleutel, int standaard);
  void WriteInteger(const std::string& sectie, const std::string& sleutel, int waarde);
  bool ReadBool(const std::string& sectie, const std::string& sleutel, bool standaard);
  void WriteBool(const std::string& sectie, const std::string& sleutel, bool waarde);
  double ReadFloat(const std::string& sectie, const std::string& sleutel, double standaard);
  void WriteFloat(const std::string& sectie, const std::string& sleutel, double waarde);

  bool SectionExists(const std::string& sectie);
  bool ValueExists(const std::string& sectie, const std::string& sleutel);
  void DeleteKey(const std::string& sectie, const std::string& sleutel);
  void EraseSection(const std::string& sectie);
  // Writes are on disk at once; nothing is buffered.
  void UpdateFile() {}

  // The bare-name rule: a name without '/' is taken in the shared settings
  // folder; '' stays ''.
  static std::string VolledigeNaam(const std::string& bestand);

 protected:
  friend class TMorvaneINI;
  // The value of the key as the file holds it, without the fall-back rules.
  std::string leesWaarde(const std::string& sectie, const std::string& sleutel, bool& gevonden);
  void schrijfWaarde(const std::string& sectie, const std::string& sleutel,
                     const std::string& waarde);

 private:
  struct Inhoud;
  std::shared_ptr<const Inhoud> laad();
  template <class Wijziging>
  void wijzig(Wijziging&& wijziging);

  std::string naam_;  // UTF-8 file-system name (PadUtf8)
  bool gedeeld_;
  std::mutex mutex_;
  std::shared_ptr<const Inhoud> cache_;
};

class TZylIniFile : public TIniFile {
 public:
  using TIniFile::TIniFile;
};

class TMorvaneINI : public TZylIniFile {
 public:
  TMorvaneINI();
  ~TMorvaneINI() override;

  std::string ReadString(const std::string& sectie, const std::string& sleutel,
                         const std::string& standaard) override;
  // Errors are reported (logged and shown), never raised.
  void WriteString(const std::string& sectie, const std::string& sleutel,
                   const std::string& waarde) override;
  void ReadSection(const std::string& sectie, std::vector<std::string>& lijst) override;
  void ReadSections(std::vector<std::string>& lijst) override;

  // The first usable existing folder of the three files, with a trailing
  // '/'; '' when none holds one.
  void ReadDirectory(const std::string& sectie, const std::string& sleutel, std::string& dir);
  std::string ReadDirectory(const std::string& sectie, const std::string& sleutel);
  void WriteDirectory(const std::string& sectie, const std::string& sleutel,
                      const std::string& dir);

  TIniFile* WindowsBestand() const { return windows_.get(); }
  TIniFile* AlleGebruikersBestand() const { return alleGebruikers_.get(); }
  bool Schrijfbaar() const { return schrijfbaar_; }

 private:
  std::unique_ptr<TIniFile> windows_;
  std::unique_ptr<TIniFile> alleGebruikers_;
  bool schrijfbaar_ = false;
};

namespace wtAlg32 {

// Folders end in '/'.
std::string GetMorvaneDir();
std::string GetInstellingenDir();
std::string GetHelpDir();
std::string GetLokaleIniNaam();
std::string GetAlleGebruikersIniNaam();
std::string GetProgrammaIniNaam();
std::string GetTuvrekIniNaam();
std::string GetBureaubladDir();
std::string GetMijnDocumentenDir();
// The full name of the shared "Morvane.ini".
std::string GetWindowsIniNaam();
inline void GetMorvaneDir(std::string& r) { r = GetMorvaneDir(); }
inline void GetInstellingenDir(std::string& r) { r = GetInstellingenDir(); }
inline void GetHelpDir(std::string& r) { r = GetHelpDir(); }
inline void GetLokaleIniNaam(std::string& r) { r = GetLokaleIniNaam(); }
inline void GetAlleGebruikersIniNaam(std::string& r) { r = GetAlleGebruikersIniNaam(); }
inline void GetProgrammaIniNaam(std::string& r) { r = GetProgrammaIniNaam(); }
inline void GetTuvrekIniNaam(std::string& r) { r = GetTuvrekIniNaam(); }
inline void GetBureaubladDir(std::string& r) { r = GetBureaubladDir(); }
inline void GetMijnDocumentenDir(std::string& r) { r = GetMijnDocumentenDir(); }

// The office-wide "MorvaneNetwerk.ini".
void GetMorvaneNetwerkIniNaam(std::string& naam);
std::string GetMorvaneNetwerkIniNaam();
void SetMorvaneNetwerkIniNaam(const std::string& naam);
bool ReadIniNetwerk(TIniFile& ini, std::string& naam);
bool ReadIniNetwerkUitBestand(const std::string& iniBestand, std::string& naam);
void BijwerkenNetwerkIniNaam(const std::string& iniBestand, const std::string& netwerkIniNaam);
void LeesCSIDL();
void BepaalNetwerkIniNaam();
// The shell-folder number of the settings folder (5, 26 or 28; -1 before
// it is determined).
int InstellingenCSIDL();

bool LeesProgrammaSectie(const std::string& sectie, std::string& programmaNaam,
                         std::string& versie);
bool LeesTuvrekSectie(std::string& programmaNaam, std::string& versie);
// Whether the file can be written, tested without writing into it.
bool CanWriteToIniFile(const std::string& iniBestand);
bool ZetInIniAdmin(const std::string& sectie, const std::string& sleutel,
                   const std::string& waarde);
bool IsPersoonlijkeMap(const std::string& pad);
bool StaatOpBureaublad();
bool IsNieuwer(const std::string& bestandA, const std::string& bestandB);
void KopieerIndienNieuwer(const std::string& bron, const std::string& doelmap, std::string& doel);
void BepaalStandaardStation();
// The folder used when the system names no settings base folder.
std::string StandaardStation();

// Where ZetInIniAdmin gets the program's per-user settings object. The
// form framework installs its own pair once its main window exists (the
// object is then not freed by the caller); the default makes a new
// TMorvaneINI and frees it again.
using OpenLokaleIniFunctie = TMorvaneINI* (*)();
using SluitLokaleIniFunctie = void (*)(TMorvaneINI*&);
void ZetLokaleIniBron(OpenLokaleIniFunctie open, SluitLokaleIniFunctie sluit);

namespace test_hooks {
// Forgets the determined settings CSIDL and network ini name.
void HerstelInstellingen();
}  // namespace test_hooks

}  // namespace wtAlg32
