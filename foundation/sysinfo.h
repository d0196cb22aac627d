#pragma once
// System information, shell calls and document kinds: the program's name and
// version, the computer name and system version, opening a document or a web
// address with the program the desktop associates with it, a one-file open
// dialog, and recognising the kind of a document by its content.
//
// Opening is limited to http, https and mailto addresses and to existing
// regular files that are not executable; anything else is refused here,
// before the desktop sees it. The dialog and the opening itself go through
// a service that the Qt layer installs (foundation/gui) and tests replace.
#include <istream>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

namespace wtAlg32 {

// ------------------------------------------------------------ names, versions

std::string GetProgrammaNaam();
inline void GetProgrammaNaam(std::string& naam) { naam = GetProgrammaNaam(); }
// The sending module's version as the office's settings store it: a
// two-digit major version carries a "9" in front, which this drops
// ("912.7" -> "12.7"; "9.1" and "9" stay). A leading "9" is dropped when the
// text has at least two characters and its second one is not ".".
// Not StrTypes::NormaliseerVersie, which reduces a version to three numeric
// parts: the two share a name, each in its own unit.
std::string NormaliseerVersie(const std::string& versie);
// "%d.%d.%d" (major, minor, release), or "%d.%d" when release is 0. For ''
// the program's own version (never an error text); for another file, which
// carries no version resource on this system, the error text.
std::string GetBestandsVersie(const std::string& bestand = {});
inline void GetBestandsVersie(const std::string& bestand, std::string& v) { v = GetBestandsVersie(bestand); }
// The version text of the numbers of a version resource.
std::string VersieTekst(int major, int minor, int release);
// The computer name, at most 15 characters; '' when the system refuses.
std::string GetComputerNaam();
inline void GetComputerNaam(std::string& naam) { naam = GetComputerNaam(); }

// Windows versions, from the platform id (0 Win32s, 1 9x, 2 NT), major and
// minor version: 1..13, or 0 for anything else.
int WindowsVersieNummer(int platformId, int major, int minor);
std::string WindowsVersieNaam(int nummer, int major, int minor);
// This system is no Windows: 0.
int GetWindowsVersie();
// The system's name, release and build ("Linux 6.1.0 build #1 SMP ...").
std::string GetWindowsVersieTekst();
inline void GetWindowsVersieTekst(std::string& t) { t = GetWindowsVersieTekst(); }

// ---------------------------------------------------------------- shell calls

// What the desktop is asked to open, after the checks.
enum class OpenDoel { Geweigerd, Adres, Bestand };
// Judges a text: an http/https/mailto address (Adres, doel = the address),
// or a file given by path or file:// address that exists, is a regular file
// and is not executable (Bestand, doel = its absolute UTF-8 path).
// Everything else is Geweigerd.
OpenDoel BeoordeelOpenDoel(const std::string& tekst, std::string& doelUtf8);

// 0 on success, else an error number (ENOENT: not found, EACCES: refused,
// EIO: the desktop could not open it).
int OpenDocument(const std::string& bestand);
// Texts shorter than 5 characters and refused targets give false.
bool OpenInBrowser(const std::string& url);

// The open-file dialog's settings.
struct BestandsKeuze {
  std::string filter;        // "omschrijving (patroon) |patroon", Windows-1252
  std::string extensie;      // default extension, without "."
  std::string beginMap;      // start folder
  int helpContext = 0;
};

class SysteemDiensten {
 public:
  virtual ~SysteemDiensten() = default;
  // Hands a checked address or file to the desktop; true on success.
  virtual bool open(const std::string& doelUtf8, OpenDoel soort) = 0;
  // The open-file dialog (the file must exist); false on cancel.
  virtual bool kiesBestand(const BestandsKeuze& keuze, std::string& gekozen) = 0;
};
// The installed service; without one, nothing is opened and no file chosen.
SysteemDiensten& systeemDiensten();
// Installs a service (not owned); nullptr restores the silent default.
void ZetSysteemDiensten(SysteemDiensten* diensten);

// gekozen: the chosen file, or '' (cancel, or not the fixed name).
void KiesBestand(const std::string& vasteNaam, const std::string& omschrijving,
                 const std::string& extensie, const std::string& beginMap, int helpContext,
                 std::string& gekozen);

// ------------------------------------------------------------- document kinds

enum : int {
  DOC_GEEN = 0,
  DOC_XML = 1,
  DOC_XBRL = 2,
  DOC_EDI = 3,
  DOC_XBAPI = 4,
  DOC_TEKST = 5,
  DOC_RTF = 6,
  DOC_PDF = 7,
  DOC_HTML = 8,
  DOC_WORD = 9,
  DOC_ZIP = 10,
  DOC_ONBEKEND = 11,
};

int GetDocType(const std::string& tekst);
int GetDocTypeVanStrings(const std::vector<std::string>& lijst);
// Reads the stream from its start.
int GetDocTypeVanStream(std::istream& stream);
std::string GetDocExtensie(int soort);
inline void GetDocExtensie(int soort, std::string& ext) { ext = GetDocExtensie(soort); }

// Saves a document in map under naam plus the extension of its kind (unless
// naam already ends in it), replacing an existing file in one step.
// Failures are reported (logged and shown); false then.
bool SaveDocumentnaarBestand(const std::string& inhoud, const std::string& map,
                             const std::string& naam, TTermijn& termijn);
// A null or empty stream gives false.
bool SaveDocumentnaarBestand(std::istream* stream, const std::string& map, const std::string& naam,
                             TTermijn& termijn);
bool SaveDocumentStringsnaarBestand(const std::vector<std::string>& lijst, const std::string& map,
                                    const std::string& naam, TTermijn& termijn);

}  // namespace wtAlg32
