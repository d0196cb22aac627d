#pragma once
// The rubric table of the estate (built once at start-up, never stored) and
// the computation of one specificatieregel.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "returndata/records/fields.h"
#include "returndata/records/returndata.h"

namespace returndata {

struct TRubriekRec {
  std::string Code;          // string[7]: three digits, a point, two digits
  std::string WeergaveCode;  // string[7]: display code
  std::string Titel;         // string[79]
  std::string Kop;           // string[80]: column header line; '#' before an amount
                             // column's title, '~' before another numeric column's
  std::uint8_t OmschrijvingLengteGezet = 1;  // 1 = the rubric sets the description length
  std::uint8_t OmschrijvingLengte = 45;      // maximum length of the description column
  std::uint8_t Kolom1Lengte = 0;             // first '~' column, 0 = none
  std::uint8_t Kolom2Lengte = 0;             // second '~' column, 0 = none
  // Entries of RubriekTotalen that receive the sums of amount, share of
  // others, entered part, remainder part, private share, common share and
  // low-interest mark (0 = not summed).
  std::array<std::uint16_t, 7> Totalen{};
  std::string Letters;           // string[5]: allowed letters of the one-letter column
  std::uint8_t Regelsoort = 0;   // line kind 1..5; 0 = no specificatieregels
  std::uint8_t Pagina = 0;       // estate-screen page of a table rubric; 0 = lines
  std::string Hint1;             // string[79]
  std::string Hint2;             // string[79]
  // Column options that no rubric of this year uses; kept so that the
  // estate screen's column rules read them by name (all zero / empty).
  std::string Kop2;                           // second header line ('~' between columns)
  std::array<std::uint8_t, 2> DatumKolom{};   // first and second date column
  std::array<std::uint8_t, 4> ZonderTotaal{}; // amount column k shown although it has no total
  std::array<std::uint8_t, 4> GeheelGetal{};  // amount column k is a plain integer (1)
  std::array<std::uint8_t, 4> AlleenLezen{};  // amount column k is read-only
};

inline constexpr int kMaxRubrieken = 50;

// RubriekTabel[nr - 1] is rubric nr (1..AantalRubrieken).
extern std::vector<TRubriekRec> RubriekTabel;
extern int AantalRubrieken;
extern TRubriekRec HuidigeRubriek;
extern int HuidigRubrieknummer;
// Cursors of the collecting routines of the send-preparation lists; reset by
// ZoekRubriek.
extern int RubriekRegelCursor;
extern int RubriekBezochteRegels;

extern int RubriekVoertuigen;         // 5
extern int RubriekInboedel;           // 6
extern int RubriekKunstAntiek;        // 7
extern int RubriekRoerendOverig;      // 8
extern int RubriekBank;               // 9
extern int RubriekContant;            // 10
extern int RubriekEffecten;           // 11
extern int RubriekOverigeEffecten;    // 12
extern int RubriekDirectOpeisbaar;    // 13
extern int RubriekVorderingen;        // 14
extern int RubriekAndereBezittingen;  // 16
extern int RubriekAndereSchulden;     // 25
// The twelve rubrics whose first header line the estate screen completes
// with the partner-dependent short headings (the rubrics with a share
// split: 330.00 .. 360.20, 370.10, 630.20).
inline constexpr int kAantalKopRubrieken = 12;
extern std::array<int, kAantalKopRubrieken> KopRubrieken;

// Builds the table (and the start-up finishing step: display codes, titles
// without trailing blanks). Runs once at program start; calling it again
// rebuilds the same table.
void BouwRubriektabel();
void NieuweRubriek();
// Searches the rubrics for the code (up to 9 characters compared); on success
// HuidigeRubriek and HuidigRubrieknummer are set. The cursors are reset
// either way.
bool ZoekRubriek(const std::string& code);

// Reads a number written with a decimal comma: keeps only 0-9 , - . ; at most
// the first 9 of them; ',' counts as the decimal point. On failure the field
// becomes empty and the result is 0; otherwise the field holds the kept text
// (with ',') and the result is the number. A thousands separator makes the
// text invalid.
long double LeesGetalTekst(std::string& field);

// ---------------------------------------------------------------------------
// The specificatieregel: 186 bytes in the return, byte 0 the in-use flag;
// the file stores bytes 1..185 of each line in use. The program-wide current
// line has the same offsets.

inline constexpr std::size_t kSpecRegelGrootte = 186;
inline constexpr std::size_t kSpecRegelDataGrootte = 185;  // stored per line

namespace TSpecRegelRec {
inline constexpr std::size_t kSize = kSpecRegelGrootte;
#define RD_TSPECREGELREC_FIELDS(F)                                              \
  F(InGebruik, 0, U8)              /* 1 = the line exists (not stored) */      \
  F(Rubriekcode, 1, ShortStr<9>)                                               \
  F(Letterkolom, 11, ShortStr<1>)  /* interest kind "E" / "S" */               \
  F(Ongebruikt13, 13, U8)                                                      \
  F(Omschrijving, 14, ShortStr<45>)                                            \
  F(Kolom1Tekst, 60, ShortStr<25>) /* first '~' column */                      \
  F(Kolom2Tekst, 86, ShortStr<25>) /* second '~' column */                     \
  F(Tekst1, 112, ShortStr<8>)                                                  \
  F(Tekst2, 121, ShortStr<8>)                                                  \
  F(Bedrag, 130, I32)              /* amount (value, balance) */               \
  F(DeelAnderen, 134, I32)         /* share of others */                       \
  F(IngevuldDeel, 138, I32)        /* entered part of the deceased's share */  \
  F(RestDeel, 142, I32)            /* remainder part */                        \
  F(Netto, 146, I32)               /* amount minus share of others */          \
  F(PriveDeel, 150, I32)           /* private share of the deceased */         \
  F(GemeenschapDeel, 154, I32)     /* common share */                          \
  F(LageRente, 158, I32)           /* low-interest mark */                     \
  F(Ongebruikt162, 162, Bytes<4>)                                              \
  F(Kolom1Waarde, 166, Ext80)                                                  \
  F(Kolom2Waarde, 176, Ext80)
RD_TSPECREGELREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TSPECREGELREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TSpecRegelRec

// Computes the derived fields of one line (a 186-byte line record or the
// current line) by line kind; kind 0 or above 5 changes nothing. The deceased's partner
// situation decides the private and common shares. Integer subtraction that
// overflows throws platform::EIntOverflow.
void BerekenSpecificatieregel(RecordView regel, std::uint8_t kind, bool partnerGehuwdOfGeregistreerd,
                              bool gemeenschapVanGoederen);
// The same on the program's current line (HuidigeSpecificatieregel); the
// caller passes the deceased's partner situation of the personal-data step.
void BerekenSpecificatieregel(std::uint8_t kind, bool partnerGehuwdOfGeregistreerd, bool gemeenschapVanGoederen);

// Column 1: share of others not 0; 2: entered part not 0; 3: remainder part
// not 0; 4: the one-letter column not empty; any other column: false. A line
// outside 1..1000 is a range error.
bool SpecificatieregelKolomGevuld(const ReturnData& d, int line, int column);
bool SpecificatieregelKolomGevuld(int line, int column);

// The first line i > start whose rubric code equals the code of
// HuidigeRubriek and, when column is not 0, whose column is filled; when
// there is none, the first i that is not below AantalSpecificatieregels.
int VolgendeSpecificatieregel(const ReturnData& d, int start, int column);
int VolgendeSpecificatieregel(int start, int column);

}  // namespace returndata
