#pragma once
// The person record (156 bytes) and the address record (185 bytes). The
// return's own persons and addresses are the tables PersoonTabel and
// AdresTabel; the same records are embedded in the acquirer records and in
// several asset blocks.
#include <string>

#include "returndata/records/fields.h"

namespace returndata {

namespace TPersoonRec {
inline constexpr std::size_t kSize = 156;
#define RD_TPERSOONREC_FIELDS(F)                                                   \
  F(Voorletters, 0, ShortStr<10>)        /* initials */                           \
  F(Tussenvoegsel, 11, ShortStr<10>)     /* surname prefix */                     \
  F(BSN, 22, ShortStr<10>)               /* citizen service number (or RSIN) */   \
  F(Geboortedatum, 33, ShortStr<10>)     /* ddmmyyyy */                           \
  F(Overlijdensdatum, 44, ShortStr<10>)  /* further date: date of death, or of */ \
                                         /* the earlier inheritance (entry 5) */  \
  F(Achternaam, 55, ShortStr<40>)        /* surname */                            \
  F(NaamInstelling, 96, ShortStr<40>)    /* name of the institution or office */  \
  F(BsnMerk, 137, ShortStr<2>)           /* derived: "??", " v" or empty */       \
  F(Ongebruikt140, 140, Bytes<10>)       /* not used */                           \
  F(InstellingJN, 150, Answer)           /* "j" = an institution */               \
  F(NaamGevuld, 152, U8)                 /* derived */                            \
  F(BsnGeldig, 153, U8)                  /* derived */                            \
  F(GeboortedatumGevuld, 154, U8)        /* derived */                            \
  F(IsInstelling, 155, U8)               /* derived: treated as institution */
RD_TPERSOONREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TPERSOONREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
// The screens call the BSN mark the BSN check.
inline constexpr ShortStr<2> BSNControle = BsnMerk;
}  // namespace TPersoonRec

// A person counts as a natural person unless the person check marked it as
// treated as an institution.
inline bool NatuurlijkPersoon(ConstRecordView persoon) {
  return persoon.get(TPersoonRec::IsInstelling) == 0;
}

namespace TAdresRec {
inline constexpr std::size_t kSize = 185;
#define RD_TADRESREC_FIELDS(F)                                     \
  F(InNederland, 0, U8)        /* derived */                      \
  F(LandcodeOk, 1, U8)         /* derived */                      \
  F(PostcodeOk, 2, U8)         /* derived */                      \
  F(Compleet, 3, U8)           /* derived */                      \
  F(Straat, 4, ShortStr<24>)                                      \
  F(Woonplaats, 29, ShortStr<50>)                                 \
  F(Postcode, 80, ShortStr<9>)                                    \
  F(Landcode, 90, ShortStr<3>)                                    \
  F(Huisnummer, 94, ShortStr<5>)                                  \
  F(Toevoeging, 100, ShortStr<4>)                                 \
  F(Ongebruikt105, 105, Bytes<28>)  /* not used */                \
  F(Melding, 133, ShortStr<40>)     /* derived: the problem text */ \
  F(Ongebruikt174, 174, Bytes<11>)  /* not used */
RD_TADRESREC_FIELDS(RD_DECLARE_FIELD)
inline constexpr FieldInfo kFields[] = {RD_TADRESREC_FIELDS(RD_FIELD_INFO)};
static_assert(layoutOk(kFields, kSize));
}  // namespace TAdresRec

// Entries of PersoonTabel and AdresTabel (from 1).
namespace PersoonNr {
inline constexpr int Overledene = 1;
inline constexpr int Langstlevende = 2;
inline constexpr int Notaris = 3;
inline constexpr int Contactpersoon = 4;
inline constexpr int EerdereErflater = 5;  // an earlier inheritance came from
inline constexpr int Verzender = 6;
inline constexpr int Executeur = 7;
}  // namespace PersoonNr

namespace AdresNr {
inline constexpr int Overledene = 1;
inline constexpr int Langstlevende = 2;
inline constexpr int Notaris = 3;  // place of establishment
inline constexpr int Contactpersoon = 4;
inline constexpr int Woning = 5;  // the dwelling of the transferred-dwelling question
inline constexpr int Verzender = 6;
inline constexpr int Executeur = 7;
}  // namespace AdresNr

class ReturnData;

// Name and address lines of the return's persons (entries 1..10; any other
// number is a range error). The forms taking a ReturnData work on that
// object; the others on the program's one return.
std::string NaamPersoon(const ReturnData& rd, int n);
std::string StraatPersoon(const ReturnData& rd, int n);
std::string PostcodePlaatsPersoon(const ReturnData& rd, int n);

// The same lines from a person or address record anywhere in the return.
std::string NaamVanPersoon(ConstRecordView persoon);
std::string StraatVanAdres(ConstRecordView adres);
std::string PostcodePlaatsVanAdres(ConstRecordView adres);

void NaamPersoon(int n, std::string& naam);
void NaamOverledene(std::string& naam);
void NaamLangstlevende(std::string& naam);
void StraatPersoon(int n, std::string& regel);
void StraatOverledene(std::string& regel);
void StraatLangstlevende(std::string& regel);
void PostcodePlaatsPersoon(int n, std::string& regel);
void PostcodePlaatsOverledene(std::string& regel);
void PostcodePlaatsLangstlevende(std::string& regel);

// The same lines as results, for callers that take the text directly.
std::string NaamPersoon(int n);
std::string NaamOverledene();
std::string NaamLangstlevende();
std::string StraatPersoon(int n);
std::string StraatOverledene();
std::string StraatLangstlevende();
std::string PostcodePlaatsPersoon(int n);
std::string PostcodePlaatsOverledene();
std::string PostcodePlaatsLangstlevende();

}  // namespace returndata
