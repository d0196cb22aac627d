#pragma once
// The adviser's office details, kept once per office in the office data file
// "Kant2021" in the office storage area, and the fixed table of the 96 tax
// offices with the two lists the screens choose from.
//
// Text is Windows-1252. The storage-area folder is a program text too; it is
// turned into a UTF-8 file-system path when the file is opened.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace returndata {

// ---------------------------------------------------------------------------
// Office details. Each field is a string[50] unless said otherwise; the
// comment gives the field's line in the office data file.
struct TKantoorGegevens {
  std::string Naam1;                  //  1 office name, first line
  std::string Naam2;                  //  2 office name, second line
  std::string BezoekStraat;           //  3
  std::string BezoekLand;             //  4
  std::string BezoekPostcode;         //  5
  std::string BezoekPlaats;           //  6
  std::string PostStraat;             //  7
  std::string PostLand;               //  8
  std::string PostPostcode;           //  9
  std::string PostPlaats;             // 10
  std::string Beconnummer;            // 11 BECON number of the office
  std::string Telefoon;               // 12
  std::string Fax;                    // 13
  std::string Contactpersoon;         // 14 sending contact, full name (earlier layout)
  std::string ContactTelefoon;        // 15 sending contact, telephone
  std::string BelastingkantoorNaam;   // 16 default tax office, first list
  std::string BelastingkantoorNaamO;  // 17 default tax office, second list
  std::int32_t BelastingkantoorCode = 0;   // 18
  std::int32_t BelastingkantoorCodeO = 0;  // 19
  std::string Email;                  // 20
  std::string Protocolnummer;         // 21 notary protocol number, string[79]
  std::string ContactBeconnummer;     // 22 sending contact, BECON number
  std::string TweedePersoon;          // 23 second person, full name (earlier layout)
  std::string Tekst24;                // 24 further text
  std::string BezoekHuisnummer;       // 25
  std::string BezoekToevoeging;       // 26
  std::string PostHuisnummer;         // 27
  std::string PostToevoeging;         // 28
  std::string FiscaalNummerUitstel;   // 29 BSN or fiscal number for payment deferral
  std::string BezoekLocatie;          // 30
  std::string PostLocatie;            // 31
  std::string Tekst32;                // 32 further text
  std::string ContactVoorletters;     // 33
  std::string ContactTussenvoegsel;   // 34
  std::string ContactAchternaam;      // 35
  std::string TweedeVoorletters;      // 36
  std::string TweedeTussenvoegsel;    // 37
  std::string TweedeAchternaam;       // 38
  std::string Koepelorganisatie;      // 39 umbrella organisation
};

// The office fields of the running program.
extern TKantoorGegevens KantoorGegevens;
// The office storage area (a folder, UTF-8 file-system name: PadUtf8 of
// foundation/paths.h), set by the main window from the settings (a folder
// read as Windows-1252 text from a settings file is converted with
// TekstAlsPad first).
extern std::string KantoorOpslaggebied;

// Number of lines in the office data file and the width of its fields.
inline constexpr int kKantoorRegels = 39;
inline constexpr std::size_t kKantoorVeldLengte = 50;
inline constexpr std::size_t kKantoorProtocolLengte = 79;

// name := storage area + separator + "Kant2021" (UTF-8 path). Throws EZylFouten
// "Opslaggebied kantoorgegevens:" CR LF + the reason when the storage area
// cannot be used (the folder is created when missing).
void KantoorBestandsnaam(std::string& name);

// Writes the office data file; false when it was not written, with the
// reason ("De kantoorgegevens konden niet worden opgeslagen in <file>:
// ...") in *waarom, or shown in one box without it. After a failed
// LeesKantoor an empty set of fields is never written over the file.
// The office shares the file, and it follows the one rule of every
// settings file the office shares (foundation/perkeysave.h): under the
// file's lock the file is read as it is then, and only the fields this
// program holds otherwise than it read them (an area it never read counts
// as read empty) are written onto it; every other line stays as it stands
// there (a colleague's change of another field, a name longer than its
// field, an older layout's line). A file made by the save gets every
// field. Where a colleague set a field this user changed to yet another
// value since the read, this user's value stands, and one information box
// names each such field and the value it replaced. A file that cannot be
// read (a link, FIFO or folder under the name, one this user may not read,
// one far too large) is refused, never replaced; a new file gets the
// office's rights where the office shares the folder, a replaced one keeps
// its mode and group; the file is whole at every instant (a temporary file
// renamed over it, only over the very file read under the lock).
bool SchrijfKantoor(std::string* waarom = nullptr);
// Whether the last SchrijfKantoor wrote nothing because the office file
// was replaced in the very instant of its write (by a program that does
// not take the file's lock), or its folder or name replaced meanwhile.
bool KantoorbestandGewijzigd();
// Reads the office data file into KantoorGegevens, and records the fields
// as read for SchrijfKantoor; false when the file does
// not exist (the fields are then emptied: the area holds no office data)
// or reading failed (the error is then shown: "De kantoorgegevens konden
// niet worden gelezen uit <file>: ..."; the fields are left as they were).
bool LeesKantoor();
// Whether the last LeesKantoor found the file but could not read it: it has
// said why already, so a caller adds no box of its own.
bool LeesKantoorMislukt();

// The file format itself, for the routines above and for tests: 39 lines of
// Windows-1252 text, CR LF after each.
std::string KantoorNaarTekst(const TKantoorGegevens& g);
// The same written over gelezen (the file's text as it was read): a line
// whose field g holds as gelezen reads it keeps gelezen's line as it
// stands, longer than the field or in an older layout; only a field
// changed since the read gets its new line.
std::string KantoorNaarTekst(const TKantoorGegevens& g, const std::string& gelezen);
// Parses the lines into g (which the caller has cleared). Older, shorter files
// read as well.
void KantoorUitTekst(const std::string& tekst, TKantoorGegevens& g);

// Empties every office field (the codes become 0: no tax office).
void WisKantoorgegevens();
bool BezoekadresGevuld();
bool PostadresGevuld();
bool KantoorgegevensLeeg();
void KantoorAdresregel(std::string& line);
void KantoorPostadresregel(std::string& line);

// BECON number test: exactly six digits, at least 100000, and the weighted
// sum 6 d1 + 5 d2 + 4 d3 + 3 d4 + 2 d5 modulo 11 equal to d6.
bool BeconnummerOk(const std::string& number);
// The fiscal-number eleven test (kind 3).
bool FiscaalNummerOk(const std::string& number);

// ---------------------------------------------------------------------------
// Tax offices.
struct TBelastingkantoor {
  std::int32_t Code;
  const char* Naam;            // string[25]
  const char* Soort;           // office kind: "P", "Po", "pO", "O", "GO"
  const char* Aangiftesoorten; // kinds of return the office handles
};
inline constexpr int kAantalBelastingkantoren = 96;
// Row r (1..96) is BelastingkantoorTabel[r - 1].
extern const TBelastingkantoor BelastingkantoorTabel[kAantalBelastingkantoren];

// A list item: the office's name and, as its object, its code.
using TBelastingkantoorLijst = std::vector<std::pair<std::string, std::int32_t>>;
// The first list: kinds "P" and "Po"; the second: kinds "O" and "pO".
extern TBelastingkantoorLijst BelastingkantoorLijst;
extern TBelastingkantoorLijst BelastingkantoorLijstO;

void VulBelastingkantoorLijsten();
// Row 1..96 of the first office with that code; -1 when absent.
int ZoekBelastingkantoor(std::int32_t code);
int PositieBelastingkantoor(std::int32_t code, const std::string& filter);
int KantoorIndexNaarPositie(int row, const std::string& filter);
int KantoorPositieNaarIndex(int position, const std::string& filter);
// The last 0-based index in the first (second) list whose code equals the
// default office of line 18 (19); -1 when there is none.
int IndexHuidigBelastingkantoor();
int IndexHuidigBelastingkantoorO();

}  // namespace returndata
