#pragma once
// The program's settings pair: the per-user settings file
// "MorvaneLokaal.ini" that falls back, on an empty value, to the all-users
// file and then to the shared "Morvane.ini".
#include <memory>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"
#include "foundation/inifile.h"

class TMorvaneINI : public TZylIniFile {
 public:
  TMorvaneINI();
  ~TMorvaneINI() override;

  std::string ReadString(const std::string& sectie, const std::string& sleutel,
                         const std::string& standaard) override;
  // Errors are reported (logged, and the first of the run shown:
  // MeldIniSchrijffout), never raised.
  void WriteString(const std::string& sectie, const std::string& sleutel,
                   const std::string& waarde, TTermijn& termijn) override;
  // Paths (see TIniFile::ReadPad) with the same fall-back and reporting.
  std::string ReadPad(const std::string& sectie, const std::string& sleutel,
                      const std::string& standaard) override;
  void WritePad(const std::string& sectie, const std::string& sleutel,
                const std::string& pad, TTermijn& termijn) override;
  void ReadSection(const std::string& sectie, std::vector<std::string>& lijst) override;
  void ReadSections(std::vector<std::string>& lijst) override;
  // A date and time stored as "dd-mm-yyyy hh:nn:ss" (days since
  // 30-12-1899); any other text, or a date that does not exist, gives the
  // default.
  double ReadDateTime(const std::string& sectie, const std::string& sleutel, double standaard);

  // The first usable existing folder of the three files, with a trailing
  // '/'; '' when none holds one. Folders are UTF-8 file-system names,
  // stored as paths (ReadPad/WritePad).
  void ReadDirectory(const std::string& sectie, const std::string& sleutel, std::string& dir);
  std::string ReadDirectory(const std::string& sectie, const std::string& sleutel);
  void WriteDirectory(const std::string& sectie, const std::string& sleutel,
                      const std::string& dir, TTermijn& termijn);
  // WriteString and WriteDirectory that raise what the write raises
  // (EIniFileException) instead of reporting it: for a caller that stores
  // several keys at once (SchrijfSamen) and says itself what was not stored.
  void SchrijfString(const std::string& sectie, const std::string& sleutel, const std::string& waarde,
                     TTermijn& termijn);
  void SchrijfDirectory(const std::string& sectie, const std::string& sleutel, const std::string& dir,
                        TTermijn& termijn);
  // The storage area the settings name, with a trailing '/': the folder
  // ReadDirectory finds, else the value as it stands, also where no usable
  // folder lies under that name (a file, a missing or a refused folder), so
  // that the command that needs the area names what lies there instead of
  // writing elsewhere; '' only when no file holds a value.
  std::string LeesOpslaggebied(const std::string& sectie, const std::string& sleutel);
  // The folder of one settings file by the rule of ReadDirectory, without
  // the fall-back to the other files: an existing folder with a trailing
  // '/', or ''. Raises what reading the file raises.
  static std::string LeesMap(TIniFile& bestand, const std::string& sectie, const std::string& sleutel);

  TIniFile* WindowsBestand() const { return windows_.get(); }
  TIniFile* AlleGebruikersBestand() const { return alleGebruikers_.get(); }
  bool Schrijfbaar() const { return schrijfbaar_; }

 private:
  std::unique_ptr<TIniFile> windows_;
  std::unique_ptr<TIniFile> alleGebruikers_;
  bool schrijfbaar_ = false;
};
