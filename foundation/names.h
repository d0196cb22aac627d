#pragma once
// Names, fiscal numbers, addresses and paths.
//
// Texts are Windows-1252 bytes. Routines whose results the return stores in
// short fields cut them at that field's capacity, as noted per routine.
//
// Paths are the program's own folder and file names on this system: '/'
// separates the folders, there are no drive letters. A Windows form (a
// backslash, a drive such as C:) is not a valid path here (PadGeldig says
// so); the other helpers treat such a text as an ordinary name and never
// fail on it.
#include <array>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// The 11-test of a fiscal number (citizen service number or legal-entity
// number).

// Keeps only the digits of nummer (at most its first 40 characters are
// read); eight digits get one leading '0', seven two; then the number must
// have nine digits and be at least 1,000,000, and the sum of digits 1-8
// weighed 9..2 must equal digit 9 modulo 11. soort 0 and 3 add no test.
bool ElfProef(const std::string& nummer, int soort);
bool ElfProefAlgemeen(const std::string& nummer);  // soort 0
bool ElfProefSoort3(const std::string& nummer);    // soort 3

namespace StrTypes {

// ---------------------------------------------------------------------------
// Fiscal-number forms (results at most 15 characters).

// Only the digits (of the first 15 characters), left-padded with '0' to 9;
// empty when there are none.
std::string FiscaalNummerNorm(const std::string& nummer);
// Blanks trimmed; empty gives 11 blanks; else left-padded with '0' to 9 and
// shown as characters 1-4, a blank, 5-6, a blank, 7-9 ("0123 45 678").
std::string FiscaalNummerOpmaak(const std::string& nummer);
// "......" and the last three digits of the normalised number;
// "........." when the normalised number is not nine digits long.
std::string FiscaalNummerMasker(const std::string& nummer);
// Normalised number, '-', volgnummer with at least 2 digits, '-', tekst.
std::string FiscaalNummerSleutel(const std::string& nummer, int volgnummer, const std::string& tekst);

// ---------------------------------------------------------------------------
// Names and addresses.

// The 71 surname prefixes, in the table's order.
inline constexpr std::array<std::string_view, 71> TussenvoegselTabel{
    "af",   "aan",   "bij",   "de",   "den",     "der",   "d'",  "het",  "'t",   "in",   "onder", "op",
    "over", "'s",    "te",    "ten",  "ter",     "tot",   "uit", "uijtten", "uijtden", "uijt", "van", "vanden",
    "ver",  "voor",  "al",    "am",   "auf",     "aus",   "ben", "bin",  "da",   "dal",  "dalla", "della",
    "das",  "die",   "des",   "deca", "degli",   "dei",   "del", "di",   "do",   "don",  "dos",   "du",
    "el",   "im",    "l'",    "la",   "las",     "le",    "les", "lo",   "los",  "tho",  "thoe",  "thor",
    "to",   "toe",   "und",   "unter", "vd",     "vom",   "von", "vor",  "zu",   "zum",  "zur"};

// The word equals an entry of the prefix table, ASCII case ignored; an
// empty word is no prefix.
bool IsTussenvoegsel(const std::string& woord);
// The word contains '.' or is one character long.
bool IsVoorletter(const std::string& woord);

// Splits a person's name into initials, surname prefix and surname.
// "Jansen, J." is read as "J. Jansen". Initials and prefix are cut to
// maxLengte characters, the surname is not cut. A failure is shown as an
// error box "SplitsNaam (<naam>): <message>" and leaves the whole name as
// the surname.
void SplitsNaam(const std::string& naam, std::string& voorletters, std::string& tussenvoegsel,
                std::string& achternaam, int maxLengte);
// SplitsNaam with each part cut to 50 characters.
void SplitsNaamKort(const std::string& naam, std::string& voorletters, std::string& tussenvoegsel,
                    std::string& achternaam, int maxLengte);

// deel1 + blank + deel2 + blank + deel3; deel2 and its blank are left out
// when deel2 is empty; the whole trimmed of blanks.
std::string VoegNaamSamen(std::string_view deel1, std::string_view deel2, std::string_view deel3);
// straat + blank + huisnummer, then the addition without a blank.
std::string AdresRegel(const std::string& straat, const std::string& huisnummer, const std::string& toevoeging);

// After keeping only 0-9 and A-Z: a digit 1-9, three digits, two capitals.
bool PostcodeGeldig(const std::string& tekst);
// At least 6 characters, no blank, exactly one '@' at position 2 or later;
// after it a last '.' at position 2 or later of that part, followed by at
// least 2 characters.
bool EmailGeldig(const std::string& tekst);

// ---------------------------------------------------------------------------
// Paths and file names ('/' separates folders).

// The text after the last '.', when that '.' comes after the last '/' and
// is not the last character; else ''.
std::string Extensie(const std::string& naam);
// Deletes from the last '.' that comes after the last '/'.
std::string ZonderExtensie(const std::string& naam);
// Removes the extension only when it begins with the given one (a leading
// '.' of the given one optional, ASCII case ignored).
std::string ZonderBepaaldeExtensie(const std::string& naam, const std::string& extensie);
// Removes characters from the end until the text ends in '/' or is empty.
std::string PadVan(const std::string& naam);
// The text after the last '/' (at most 255 characters).
std::string NaamVan(const std::string& naam);
// A plausible path of this system: no control character (0-31, 127), none
// of " * < > ? | and no backslash; a double '/' only at the start; no
// Windows drive (a letter and ':' at the start). An empty path is valid.
bool PadGeldig(const std::string& pad);
// ':' when a drive letter is given, '' otherwise.
std::string StationScheiding(const std::string& station);
// '' stays ''; a text without a leading '/' gets one in front; a '/' is
// appended unless the text already ends in one.
std::string VoegSlashToe(const std::string& dir);
// As VoegSlashToe (this system has no bare drives that would need more).
std::string VoegSlashToeOokStation(const std::string& dir);
// Appends a '/' when the path is the bare root of a network share
// ("//server/share").
std::string StationMetSlash(const std::string& pad);
// Removes one trailing '/'.
std::string ZonderSlash(const std::string& pad);

}  // namespace StrTypes
