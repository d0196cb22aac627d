#pragma once
// The return file: one return in one file with the extension "E21A", the
// return's blocks one after the other as byte images. Files of the previous
// year's edition ("E20A") are read and converted.
//
// Names are Windows-1252 program text: the full path without extension. They
// are turned into UTF-8 file-system paths when the file is opened.
//
// Reading never trusts the file: it is read whole, parsed into a fresh
// return, and copied into the open return only when all of it parsed. A
// damaged file gives an EZylFouten with a Dutch message and leaves the open
// return as it was. Saving writes a temporary file and renames it over the
// old one. A new file is the user's alone (0600: it holds citizen service
// numbers), or the office's where the office shares the folder
// (platform::newFileRights); a replaced one keeps its rights.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/returnmark.h"
#include "returndata/records/returndata.h"

namespace returndata {

// While set, LeesAangiftebestand reads the previous year's layout from an
// "E20A" file.
extern bool ConversieVorigJaar;
// The return file's name without folder and extension, stored by the print
// command before printing (string[40]).
extern std::string AfdrukNaamAangifte;

// File names (name, station, oudeNaam, nieuweNaam) are UTF-8 file-system
// paths (PadUtf8, foundation/paths.h); messages show them as text.

// Writes the open return to name + ".E21A" (blanks around the name are
// removed first). Sets AangifteTellers[9] := 1, [189] := 199, [196] := 1.
// Returns true; a file that cannot be written gives an EZylFouten with the
// reason (the previous file then stays as it was). voorPlaatsen, when
// given, gets the new file just before it takes the name, with the folder
// and bare name of the file it replaces (platform::AtomicFileWriter::commit):
// the form that holds the return's mark checks there that the name still
// bears its file, and marks the new one; when it throws, nothing is placed
// and the exception passes on.
bool SchrijfAangiftebestand(const std::string& name, const std::string& station,
                            const TVoorPlaatsen& voorPlaatsen = {});

// Reads name + ".E21A" (".E20A" while ConversieVorigJaar is set) into the
// open return. status := 0. False, with nothing changed, when the file does
// not exist. A file that exists but cannot be opened or read, is too large,
// or is damaged gives an EZylFouten; the open return is then unchanged.
bool LeesAangiftebestand(const std::string& name, const std::string& station, int& status);
// The same into doel, a return of the caller's own: a file is read aside
// this way, and taken over by NeemGelezenAangifteOver only once it is known
// to be sound. Errors name the file; their Reden() says why without it.
bool LeesAangiftebestand(const std::string& name, const std::string& station, int& status, ReturnData& doel);
// Takes a return that was read whole (by the reader above) over into doel
// as a read into doel does: everything the file holds, and the current
// dwelling and real-estate entries back at the first.
void NeemGelezenAangifteOver(ReturnData& gelezen, ReturnData& doel);

// 0 when station + ":" (when given) + name is a regular file that can be
// opened for reading (it is closed again at once), else the system's error
// code: EISDIR for a folder, EINVAL for anything else that is no regular
// file (a FIFO, socket or device, which is never opened).
int OpenFoutBestand(const std::string& station, const std::string& name);

// The file holds no return at all when it is empty or its first bytes
// break the form of a return file's texts (sections 1 to 3: every length
// within its field and given twice): the file carries no header or
// signature, and this form is what marks it. The words that say how ("het
// is leeg"), or "" for bytes in that form, also when they end inside it (a
// return cut short is a damaged return). The reader refuses such a file
// with EGeenAangifte (foundation/zylfouten.h).
std::string GeenAangifteVorm(std::string_view begin);
// The same for the file pad (a UTF-8 path, the extension included), read
// as far as its texts go; "" also where it cannot be opened or read (the
// read says why).
std::string GeenAangifteBestand(const std::string& pad);

// Converts a previous year's file: reads oudeNaam + ".E20A" with the
// conversion into a return of its own, marks it as converted
// (Teller::ConversieMerk := -1) and writes it as nieuweNaam + ".E21A". The
// open return is never touched: the caller opens the new file. The
// conversion flag is cleared on every way out. Errors are EZylFouten:
// "De aangifte (" + oudeNaam + ") werd niet gevonden", a damaged file, or
// "De aangifte kon niet als " + nieuweNaam + " worden opgeslagen".
// voorPlaatsen, when given, gets the new file's descriptor just before it
// takes the name (as SchrijfAangiftebestand's).
void ConverteerVorigJaarAangifte(const std::string& oudeNaam, const std::string& nieuweNaam,
                                 const std::function<void(int fd)>& voorPlaatsen = {});
// The same with the whole new file (as SchrijfAangiftebestand's), so that
// the caller can look at what its name bears as it is replaced; what that
// look refuses (EAangifteVervangen) passes on as it is.
void ConverteerVorigJaarAangifte(const std::string& oudeNaam, const std::string& nieuweNaam,
                                 const TVoorPlaatsen& voorPlaatsen);

// ---------------------------------------------------------------------------
// The byte format itself (used by the routines above, the tests and tools).

// The bytes of the return file for d; sets the three counters in d.
std::string AangifteNaarBytes(ReturnData& d);

// Parses bytes of an "E21A" (vorigJaar false) or "E20A" file and, when the
// whole file is sound, copies the result into doel. naam is the file name
// shown in messages. Throws EZylFouten otherwise; doel is then untouched.
void AangifteUitBytes(std::string_view bytes, bool vorigJaar, ReturnData& doel, const std::string& naam = "");

// Sizes of the format.
inline constexpr std::size_t kE21AVerkrijgerGrootte = 13330;
inline constexpr std::size_t kE20AVerkrijgerGrootte = 9466;
inline constexpr std::size_t kSpecRegelBestandGrootte = 185;
inline constexpr int kMaxSpecificatieregelsInBestand = 1000;
// An empty return as written: 258,222 bytes; the previous year's: 223,407.
inline constexpr std::size_t kLegeE21AGrootte = 258222;
inline constexpr std::size_t kLegeE20AGrootte = 223407;
// The largest files the writer can produce (all 398 acquirer records, 1,000
// lines, every text at its full length); anything larger is refused unread.
std::size_t MaxAangiftebestandGrootte(bool vorigJaar);

// Copies everything a return file holds from bron into doel (the blocks, the
// acquirer records, the specificatieregels and their count).
void KopieerOpgeslagenAangifte(ReturnData& bron, ReturnData& doel);

}  // namespace returndata
