#pragma once
// The registry as this system keeps it: a read-only settings file
// "Register.ini" in the settings folder, one section per key path
// ("[HKEY_CURRENT_USER\Software\Morvane\NfoPath\NET_ERF2021]"), the key's
// values as "name=value" lines and "@" for its default value. A key's
// sub-keys are the sections one level below its path; a key exists when
// its section or a section below it exists. Key paths and value names are
// compared without regard to ASCII case; the first matching section wins.
// The program never writes the file (the installer or the administrator
// does). Values are file-system paths and texts in UTF-8.
#include <string>
#include <vector>

#include "foundation/paths.h"

namespace wtRegister {

inline constexpr const char* HKEY_CURRENT_USER = "HKEY_CURRENT_USER";
inline constexpr const char* HKEY_LOCAL_MACHINE = "HKEY_LOCAL_MACHINE";

class TRegistry {
 public:
  // Reads the file once (at most 4 MiB; a missing, larger or unreadable
  // file reads as an empty registry).
  explicit TRegistry(const PadUtf8& bestand = StandaardBestand());
  // "Register.ini" in the settings folder.
  static PadUtf8 StandaardBestand();

  // root is "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE"; pad may start or
  // end with backslashes ("\Software\Morvane\NfoPath").
  bool KeyExists(const std::string& root, const std::string& pad) const;
  bool HasSubKeys(const std::string& root, const std::string& pad) const;
  // The names of the sub-keys one level down, in file order, each once.
  std::vector<std::string> GetKeyNames(const std::string& root, const std::string& pad) const;
  // The value ('' or "@" for the default value); false when the key or
  // the value is not there.
  bool ReadString(const std::string& root, const std::string& pad, const std::string& naam,
                  std::string& waarde) const;
  // The value, or '' when it is not there.
  std::string ReadString(const std::string& root, const std::string& pad,
                         const std::string& naam) const;

  // "HKEY_CURRENT_USER\Software\Morvane": single backslashes, none at the ends.
  static std::string Sleutelpad(const std::string& root, const std::string& pad);

 private:
  struct Sectie {
    std::string naam;  // normalised key path
    std::vector<std::pair<std::string, std::string>> waarden;
  };
  const Sectie* zoek(const std::string& sleutelpad) const;
  std::vector<Sectie> secties_;
};

}  // namespace wtRegister
